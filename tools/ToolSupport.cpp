/*
 * Helpers for command-line tools: turn argv into a byte-array list, choose the activity kind, read
 * option values and the charset, pick out the plain arguments, and print read failures to stderr.
 */
#include "tools/ToolSupport.h"
#include "shell/BinaryFormat.h"
#include "shell/ModuleState.h"
#include "shell/ReaderErrors.h"
#include <cstdio>

QList<QByteArray> ToolArguments(int argc, char** argv) {
    QList<QByteArray> args;
    for (int i = 0; i < argc; ++i) args << QByteArray(argv[i]);
    return args;
}

// A non-empty kind key wins; only an empty key falls back to the path ending.
ActivityKind ToolKindOf(const QByteArray& path, const QByteArray& kindKey) {
    if (!kindKey.isEmpty()) return KindOfFileKey(kindKey);
    return KindByPathEnding(path);
}

void ReportReadFailure(const char* tool, const QByteArray& path, int error) {
    std::fprintf(stderr, "%s: %s: error %d (%s): %s\n", tool, path.constData(), error,
                 ReaderErrorDescription(error).constData(), ReadFailureDetail.constData());
}

// Takes the word after the first match of the option; empty if the option is missing or last.
QByteArray OptionValue(const QList<QByteArray>& args, const QByteArray& option) {
    const qsizetype i = args.indexOf(option);
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : QByteArray();
}

// Only 238 is kept; any other or missing value becomes 0.
void ApplyCharsetOption(const QList<QByteArray>& args) {
    FontCharset = OptionValue(args, "--charset").toInt() == 238 ? 238 : 0;
}

// Skips argv[0], each value-taking option with its value, and other "--" flags: "tool --charset
// 238 a.txt --v" gives "a.txt".
QList<QByteArray> PlainArguments(const QList<QByteArray>& args, const QList<QByteArray>& optionsWithValues) {
    QList<QByteArray> plain;
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (optionsWithValues.contains(args[i])) {
            ++i;
            continue;
        }
        if (args[i].startsWith("--")) continue;
        plain << args[i];
    }
    return plain;
}
