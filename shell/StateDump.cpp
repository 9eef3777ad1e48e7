#include "shell/StateDump.h"
#include "platform/CodePage.h"
#include "shell/DialogueState.h"
#include "shell/MatchState.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/MultiChoiceState.h"

namespace {
QByteArray shown(const QByteArray& text) {
    QByteArray utf8 = codepage::toUnicode(text, FontCharset).toUtf8();
    QByteArray out;
    out.reserve(utf8.size());
    for (char c : utf8) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default: out += c;
        }
    }
    return out;
}

void line(QByteArray& out, const char* name, const QByteArray& index, const QByteArray& value) {
    out += name;
    out += '\t';
    out += index;
    out += '\t';
    out += value;
    out += '\n';
}
} // namespace

void DumpStateVariable(QByteArray& out, const char* name, int value) {
    line(out, name, "-", QByteArray::number(value));
}
void DumpStateVariable(QByteArray& out, const char* name, long value) {
    line(out, name, "-", QByteArray::number(value));
}
void DumpStateVariable(QByteArray& out, const char* name, const QByteArray& value) {
    line(out, name, "-", shown(value));
}
void DumpStateVariable(QByteArray& out, const char* name, const TextList& value) {
    for (size_t i = 0; i < value.size(); ++i)
        if (!value[i].isEmpty()) line(out, name, QByteArray::number(qulonglong(i)), shown(value[i]));
}
void DumpStateVariable(QByteArray& out, const char* name, const NumberList& value) {
    for (size_t i = 0; i < value.size(); ++i)
        if (value[i] != 0) line(out, name, QByteArray::number(qulonglong(i)), QByteArray::number(value[i]));
}
void DumpStateVariable(QByteArray& out, const char* name, const TextTable& value) {
    for (size_t i = 0; i < value.size(); ++i)
        for (size_t j = 0; j < value[i].size(); ++j)
            if (!value[i][j].isEmpty())
                line(out, name, QByteArray::number(qulonglong(i)) + ',' + QByteArray::number(qulonglong(j)),
                     shown(value[i][j]));
}
void DumpStateVariable(QByteArray& out, const char* name, const NumberTable& value) {
    for (size_t i = 0; i < value.size(); ++i)
        for (size_t j = 0; j < value[i].size(); ++j)
            if (value[i][j] != 0)
                line(out, name, QByteArray::number(qulonglong(i)) + ',' + QByteArray::number(qulonglong(j)),
                     QByteArray::number(value[i][j]));
}

QByteArray DumpMatchState() {
    QByteArray out;
    QL_MATCH_STATE(QL_STATE_DUMP)
    return out;
}
QByteArray DumpDialogueState() {
    QByteArray out;
    QL_DIALOGUE_STATE(QL_STATE_DUMP)
    return out;
}
QByteArray DumpMixGapState() {
    QByteArray out;
    QL_MIXGAP_STATE(QL_STATE_DUMP)
    return out;
}
QByteArray DumpMultiChoiceState() {
    QByteArray out;
    QL_MULTICHOICE_STATE(QL_STATE_DUMP)
    return out;
}

QByteArray DumpOpenedFileState() {
    QByteArray out;
    DumpStateVariable(out, "ActivityFolder", ActivityFolder);
    DumpStateVariable(out, "OpenedFileName", OpenedFileName);
    DumpStateVariable(out, "OpenedFilePath", OpenedFilePath);
    DumpStateVariable(out, "OpenedFileStem", OpenedFileStem);
    DumpStateVariable(out, "DirectActivityCode", DirectActivityCode);
    DumpStateVariable(out, "EnabledActivityCodes", EnabledActivityCodes);
    DumpStateVariable(out, "FileLabelBase", FileLabelBase);
    return out;
}

QByteArray DumpKindState(ActivityKind kind) {
    QByteArray out = DumpOpenedFileState();
    switch (kind) {
    case ActivityKind::TextMatch:
    case ActivityKind::PictureMatch:
    case ActivityKind::SoundMatch:
    case ActivityKind::PicSound:
    case ActivityKind::GridMatch: out += DumpMatchState(); break;
    case ActivityKind::Dialogue: out += DumpDialogueState(); break;
    case ActivityKind::MixAndGap: out += DumpMixGapState(); break;
    case ActivityKind::MultiChoice: out += DumpMultiChoiceState(); break;
    case ActivityKind::None: break;
    }
    return out;
}
