#pragma once
// What the activity-file tools share: the kind of a path, the reading of a
// file without a window, and failure reports.
#include "shell/Dispatch.h"
#include <QByteArray>
#include <QStringList>

// The kind named by --kind (a key such as "qdl" or "_dp"), or else by the
// path's ending as the player's dispatch decides it.
ActivityKind ToolKindOf(const QByteArray& path, const QByteArray& kindKey);
// Prints "<tool>: <path>: error <n> (<description>): <detail>" to stderr.
void ReportReadFailure(const char* tool, const QByteArray& path, int error);
// Texts of the file in the Polish code page when --charset 238 is given.
void ApplyCharsetOption(const QStringList& args);
// The value following an option, or "" when absent.
QString OptionValue(const QStringList& args, const QString& option);
// The arguments that are neither options nor option values.
QStringList PlainArguments(const QStringList& args, const QStringList& optionsWithValues);
