#include "tools/ToolSupport.h"
#include "shell/BinaryFormat.h"
#include "shell/ModuleState.h"
#include "shell/ReaderErrors.h"
#include <QFile>
#include <cstdio>

ActivityKind ToolKindOf(const QByteArray& path, const QByteArray& kindKey) {
    if (!kindKey.isEmpty()) return KindOfFileKey(kindKey);
    return KindByPathEnding(path);
}

void ReportReadFailure(const char* tool, const QByteArray& path, int error) {
    std::fprintf(stderr, "%s: %s: error %d (%s): %s\n", tool, path.constData(), error,
                 ReaderErrorDescription(error).constData(), ReadFailureDetail.constData());
}

QString OptionValue(const QStringList& args, const QString& option) {
    const qsizetype i = args.indexOf(option);
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : QString();
}

void ApplyCharsetOption(const QStringList& args) {
    FontCharset = OptionValue(args, QStringLiteral("--charset")).toInt() == 238 ? 238 : 0;
}

QStringList PlainArguments(const QStringList& args, const QStringList& optionsWithValues) {
    QStringList plain;
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (optionsWithValues.contains(args[i])) {
            ++i;
            continue;
        }
        if (args[i].startsWith(QLatin1String("--"))) continue;
        plain << args[i];
    }
    return plain;
}
