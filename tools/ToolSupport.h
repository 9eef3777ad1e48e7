#pragma once
// What the activity-file tools share: the kind of a path, the reading of a
// file without a window, and failure reports.
#include "shell/Dispatch.h"
#include <QByteArray>
#include <QList>

// The command line as the program got it, each argument's bytes unchanged:
// a file name that is no valid text in the locale's encoding still names
// its file, as it does on the player's command line.
QList<QByteArray> ToolArguments(int argc, char** argv);
// The kind named by --kind (a key such as "qdl" or "_dp"), or else by the
// path's ending as the player's dispatch decides it.
ActivityKind ToolKindOf(const QByteArray& path, const QByteArray& kindKey);
// Prints "<tool>: <path>: error <n> (<description>): <detail>" to stderr.
void ReportReadFailure(const char* tool, const QByteArray& path, int error);
// Texts of the file in the Polish code page when --charset 238 is given.
void ApplyCharsetOption(const QList<QByteArray>& args);
// The value following an option, or "" when absent.
QByteArray OptionValue(const QList<QByteArray>& args, const QByteArray& option);
// The arguments after the program's name that are neither options nor
// option values.
QList<QByteArray> PlainArguments(const QList<QByteArray>& args, const QList<QByteArray>& optionsWithValues);
