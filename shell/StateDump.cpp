#include "shell/StateDump.h"
#include "platform/CodePage.h"
#include "shell/DialogueState.h"
#include "shell/MatchState.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/MultiChoiceState.h"

namespace {
// The escape of an ASCII character that the dump's format reserves, or null.
const char* escapeOf(char ch) {
    switch (ch) {
    case '\\': return "\\\\";
    case '\t': return "\\t";
    case '\r': return "\\r";
    case '\n': return "\\n";
    default: return nullptr;
    }
}

// Appends the text in UTF-8 with backslash, tab, CR and LF escaped, in one
// pass from the code page straight into the dump: a text of 100 MB is not
// turned into a QString, nor copied into the dump from a buffer of its own.
void appendShown(QByteArray& out, const QByteArray& text) {
    qsizetype used = out.size();
    out.resize(used + text.size() + 16);
    char* o = out.data();
    for (const char ch : text) {
        if (out.size() - used < 4) {
            out.resize(out.size() + out.size() / 8 + 16);
            o = out.data();
        }
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            if (const char* e = escapeOf(ch)) {
                o[used++] = e[0];
                o[used++] = e[1];
            } else {
                o[used++] = ch;
            }
            continue;
        }
        const char16_t u = codepage::toUnicodeChar(c, FontCharset);
        if (u < 0x80) {
            o[used++] = char(u);
        } else if (u < 0x800) {
            o[used++] = char(0xC0 | (u >> 6));
            o[used++] = char(0x80 | (u & 0x3F));
        } else {
            o[used++] = char(0xE0 | (u >> 12));
            o[used++] = char(0x80 | ((u >> 6) & 0x3F));
            o[used++] = char(0x80 | (u & 0x3F));
        }
    }
    out.truncate(used);
}

// Appends a path as the player hands it to the file system: its bytes are
// the file system's encoding (UTF-8) already and are not converted from the
// code page again. A byte that is no part of valid UTF-8 (a name kept in
// the code page's own bytes) shows as \xNN.
void appendPath(QByteArray& out, const QByteArray& path) {
    static const char hex[] = "0123456789abcdef";
    for (qsizetype i = 0; i < path.size();) {
        const char ch = path[i];
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            if (const char* e = escapeOf(ch)) out.append(e, 2);
            else out += ch;
            ++i;
            continue;
        }
        const qsizetype n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (n > 1 && i + n <= path.size() && QByteArrayView(path.constData() + i, n).isValidUtf8()) {
            out.append(path.constData() + i, n);
            i += n;
            continue;
        }
        out += "\\x";
        out += hex[c >> 4];
        out += hex[c & 0xF];
        ++i;
    }
}

// The variables that hold file-system paths rather than code page texts.
bool holdsPaths(const char* name) {
    const QByteArrayView n(name);
    return n == "ActivityFolder" || n.endsWith("Path") || n.endsWith("Paths");
}

void head(QByteArray& out, const char* name, const QByteArray& index) {
    out += name;
    out += '\t';
    out += index;
    out += '\t';
}

void line(QByteArray& out, const char* name, const QByteArray& index, const QByteArray& value) {
    head(out, name, index);
    out += value;
    out += '\n';
}

void textLine(QByteArray& out, const char* name, const QByteArray& index, const QByteArray& text) {
    head(out, name, index);
    if (holdsPaths(name)) appendPath(out, text);
    else appendShown(out, text);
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
    textLine(out, name, "-", value);
}
void DumpStateVariable(QByteArray& out, const char* name, const TextList& value) {
    for (size_t i = 0; i < value.size(); ++i)
        if (!value[i].isEmpty()) textLine(out, name, QByteArray::number(qulonglong(i)), value[i]);
}
void DumpStateVariable(QByteArray& out, const char* name, const PackedTexts& value) {
    for (size_t i = 0; i < value.size(); ++i)
        if (value.lengthAt(i) > 0) textLine(out, name, QByteArray::number(qulonglong(i)), value[i]);
}
void DumpStateVariable(QByteArray& out, const char* name, const NumberList& value) {
    for (size_t i = 0; i < value.size(); ++i)
        if (value[i] != 0) line(out, name, QByteArray::number(qulonglong(i)), QByteArray::number(value[i]));
}
void DumpStateVariable(QByteArray& out, const char* name, const TextTable& value) {
    for (size_t i = 0; i < value.size(); ++i)
        for (size_t j = 0; j < value[i].size(); ++j)
            if (!value[i][j].isEmpty())
                textLine(out, name, QByteArray::number(qulonglong(i)) + ',' + QByteArray::number(qulonglong(j)),
                         value[i][j]);
}
void DumpStateVariable(QByteArray& out, const char* name, const NumberTable& value) {
    for (size_t i = 0; i < value.size(); ++i)
        for (size_t j = 0; j < value[i].size(); ++j)
            if (value[i][j] != 0)
                line(out, name, QByteArray::number(qulonglong(i)) + ',' + QByteArray::number(qulonglong(j)),
                     QByteArray::number(value[i][j]));
}

namespace {
void dumpMatchState(QByteArray& out) { QL_MATCH_STATE(QL_STATE_DUMP) }
void dumpDialogueState(QByteArray& out) { QL_DIALOGUE_STATE(QL_STATE_DUMP) }
void dumpMixGapState(QByteArray& out) { QL_MIXGAP_STATE(QL_STATE_DUMP) }
void dumpMultiChoiceState(QByteArray& out) { QL_MULTICHOICE_STATE(QL_STATE_DUMP) }
} // namespace

namespace {
QByteArray dumped(void (*dump)(QByteArray&)) {
    QByteArray out;
    dump(out);
    return out;
}
} // namespace

QByteArray DumpMatchState() { return dumped(dumpMatchState); }
QByteArray DumpDialogueState() { return dumped(dumpDialogueState); }
QByteArray DumpMixGapState() { return dumped(dumpMixGapState); }
QByteArray DumpMultiChoiceState() { return dumped(dumpMultiChoiceState); }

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
    // One buffer for the whole dump: a large text is appended once, not
    // copied again from a part's own dump.
    QByteArray out = DumpOpenedFileState();
    switch (kind) {
    case ActivityKind::TextMatch:
    case ActivityKind::PictureMatch:
    case ActivityKind::SoundMatch:
    case ActivityKind::PicSound:
    case ActivityKind::GridMatch: dumpMatchState(out); break;
    case ActivityKind::Dialogue: dumpDialogueState(out); break;
    case ActivityKind::MixAndGap: dumpMixGapState(out); break;
    case ActivityKind::MultiChoice: dumpMultiChoiceState(out); break;
    case ActivityKind::None: break;
    }
    return out;
}
