// ql-dump: reads activity files through the player's readers and prints the
// module state they fill, one variable a line: name, index, value.
//
//   ql-dump [--kind KEY] [--fields] [--charset 238] [--media DIR] FILE...
//
// --fields   also prints ActivityFieldList of a binary file
// --media    unpacks media under DIR instead of a temporary folder
// A browser-cache copy is read with local media paths; nothing is fetched.
// Texts print in UTF-8 from the file's code page; paths print as the player
// hands them to the file system, a byte that is no UTF-8 as \xNN.
#include "shell/BinaryFormat.h"
#include "shell/ModuleState.h"
#include "shell/OpenActivityFile.h"
#include "shell/ReaderMessages.h"
#include "shell/StateDump.h"
#include "tools/ToolSupport.h"
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QList<QByteArray> args = ToolArguments(argc, argv);
    const QList<QByteArray> files = PlainArguments(args, {"--kind", "--charset", "--media"});
    if (files.isEmpty()) {
        std::fprintf(stderr, "usage: ql-dump [--kind KEY] [--fields] [--charset 238] [--media DIR] FILE...\n");
        return 2;
    }
    ApplyCharsetOption(args);
    QTemporaryDir temp;
    const QByteArray media = OptionValue(args, "--media");
    TempFolder = media.isEmpty() ? QFile::encodeName(temp.path()) : media;
    ReaderMessageHook = [](const QByteArray& m) { std::fprintf(stderr, "ql-dump: message: %s\n", m.constData()); };
    const QByteArray kindKey = OptionValue(args, "--kind");
    const bool fields = args.contains("--fields");

    int failures = 0;
    for (const QByteArray& path : files) {
        const ActivityKind kind = ToolKindOf(path, kindKey);
        if (kind == ActivityKind::None) {
            std::fprintf(stderr, "ql-dump: %s: no activity kind (name it with --kind)\n", path.constData());
            ++failures;
            continue;
        }
        ActivityFieldList.clear();
        ReadActivityOptions options;
        options.webFetch = false;
        if (const int e = ReadActivityFile(kind, path, options)) {
            ReportReadFailure("ql-dump", path, e);
            ++failures;
            continue;
        }
        if (files.size() > 1) std::printf("# %s\n", path.constData());
        const QByteArray state = DumpKindState(kind);
        std::fwrite(state.constData(), 1, size_t(state.size()), stdout);
        if (fields) {
            QByteArray out;
            for (size_t i = 1; i < ActivityFieldList.size(); ++i)
                out += "ActivityFieldList\t" + QByteArray::number(qulonglong(i)) + '\t' +
                       ActivityFieldList[i].toByteArray() + '\n';
            std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
        }
    }
    return failures ? 1 : 0;
}
