#pragma once
// Reading the built-in text resources the way the player does, for the tests
// of this folder.
#include "platform/CodePage.h"
#include "resources/Resources.h"
#include "resources/TextTableLayout.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QMap>
#include <QString>
#include <utility>

namespace tabletest {

inline QByteArray resourceBytes(int resource) {
    qlInitResources();
    QFile f(QStringLiteral(":/texts/%1").arg(resource));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// Lines of a resource that must end every line with CR LF; false when a line
// end is missing or a lone CR or LF occurs.
inline bool splitCrLfLines(const QByteArray& data, QList<QByteArray>& lines) {
    lines.clear();
    qsizetype start = 0;
    while (start < data.size()) {
        const qsizetype cr = data.indexOf("\r\n", start);
        if (cr < 0) return false;
        const QByteArray line = data.mid(start, cr - start);
        if (line.contains('\r') || line.contains('\n')) return false;
        lines.append(line);
        start = cr + 2;
    }
    return true;
}

struct Entry {
    int id = 0;
    QByteArray text;
};

// The load rule of a text table: blank lines are skipped, trailing TABs are
// removed, the line is split at its last TAB; the id is the leading decimal
// number of the part before it (blanks and TABs ignored), the text is the
// whole part after it. A line with no TAB left stores nothing.
inline QList<Entry> loadEntries(const QByteArray& data) {
    QList<Entry> out;
    for (QByteArray line : data.split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        if (line.trimmed().isEmpty()) continue;
        while (line.endsWith('\t')) line.chop(1);
        const qsizetype tab = line.lastIndexOf('\t');
        if (tab < 0) continue;
        QByteArray idPart;
        for (char c : line.left(tab))
            if (c != ' ' && c != '\t') idPart.append(c);
        qsizetype digits = 0;
        while (digits < idPart.size() && idPart[digits] >= '0' && idPart[digits] <= '9') ++digits;
        out.append({idPart.left(digits).toInt(), line.mid(tab + 1)});
    }
    return out;
}

// Every table loaded in order into one map, later lines replacing earlier ones.
inline QMap<int, QByteArray> loadAllTables() {
    QMap<int, QByteArray> texts;
    for (const texttables::TableLayout& t : texttables::Tables)
        for (const Entry& e : loadEntries(resourceBytes(t.resource))) texts[e.id] = e.text;
    return texts;
}

// The charset an absolute text id is written in.
inline int charsetOfId(int id) {
    for (const texttables::TableLayout& t : texttables::Tables)
        if (texttables::idBelongsTo(t, id)) return texttables::charsetFor(t, id);
    return texttables::CharsetWestern;
}

inline QString decodeText(int id, const QByteArray& bytes) {
    return codepage::toUnicode(bytes, charsetOfId(id));
}

}
