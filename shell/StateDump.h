#pragma once
// The module state as text, one variable a line: name, index, value,
// separated by tabs. Lists show only their non-empty entries, so two states
// that hold the same data dump alike whatever the lists' sizes. Texts are
// turned from the code page of FontCharset into UTF-8; paths (ActivityFolder
// and every variable named ...Path or ...Paths) are already in the file
// system's encoding and show as they are, a byte that is no valid UTF-8 as
// \xNN; tabs, line ends and backslashes are escaped.
#include "shell/Dispatch.h"
#include "shell/PackedTexts.h"
#include "shell/StateLists.h"

void DumpStateVariable(QByteArray& out, const char* name, int value);
void DumpStateVariable(QByteArray& out, const char* name, long value);
void DumpStateVariable(QByteArray& out, const char* name, const QByteArray& value);
void DumpStateVariable(QByteArray& out, const char* name, const TextList& value);
void DumpStateVariable(QByteArray& out, const char* name, const PackedTexts& value);
void DumpStateVariable(QByteArray& out, const char* name, const NumberList& value);
void DumpStateVariable(QByteArray& out, const char* name, const TextTable& value);
void DumpStateVariable(QByteArray& out, const char* name, const NumberTable& value);

QByteArray DumpMatchState();
QByteArray DumpDialogueState();
QByteArray DumpMixGapState();
QByteArray DumpMultiChoiceState();
// The opened file's shared variables (folder, names, codes, label base).
QByteArray DumpOpenedFileState();
// The shared variables followed by the variables of the kind.
QByteArray DumpKindState(ActivityKind kind);
