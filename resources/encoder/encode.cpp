// Build-time tool: turns one UTF-8 text-table source into the single-byte
// resource the player loads (code page 1252, Polish texts 1250, CR LF line
// ends). Any character without a place in its code page, a malformed table
// line or an id outside the table's ranges fails the build, so that no text
// reaches the program as a '?'.
//
//   ql_text_encoder <resource number> <source.txt> <output>
//
// Resource numbers 400..410 are text tables ("id TAB text TAB" per line,
// blank lines allowed); 999 is the unit index (plain lines, code page 1252).
#include "platform/CodePage.h"
#include "resources/TextTableLayout.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QSaveFile>
#include <QString>
#include <QStringDecoder>
#include <cstdio>

namespace {

int fail(const QString& message) {
    std::fprintf(stderr, "ql_text_encoder: %s\n", qPrintable(message));
    return 1;
}

bool isBlank(const QString& line) {
    for (QChar c : line)
        if (c != u' ') return false;
    return true;
}

// Encodes one line; on failure returns false and names the offending character.
bool encodeLine(const QString& line, int charset, QByteArray& out, QString& why) {
    for (QChar ch : line) {
        const char16_t c = ch.unicode();
        if (c == u'\t') { out.append('\t'); continue; }
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F) || ch.isSurrogate()) {
            why = QStringLiteral("control or unpaired character U+%1").arg(int(c), 4, 16, QLatin1Char('0'));
            return false;
        }
        const unsigned char b = codepage::fromUnicodeChar(c, charset);
        if (b == 0) {
            why = QStringLiteral("character '%1' (U+%2) has no place in code page %3")
                      .arg(ch)
                      .arg(int(c), 4, 16, QLatin1Char('0'))
                      .arg(charset == codepage::CharsetEastEurope ? 1250 : 1252);
            return false;
        }
        out.append(char(b));
    }
    return true;
}

// A table line is the decimal id, a TAB, the text (no TAB) and a closing TAB.
bool parseEntry(const QString& line, int& id, QString& why) {
    const int firstTab = line.indexOf(u'\t');
    if (firstTab <= 0) { why = QStringLiteral("no id and TAB at the start"); return false; }
    const QString idText = line.left(firstTab);
    for (QChar c : idText)
        if (!c.isDigit() || c.unicode() > 0x7F) { why = QStringLiteral("id '%1' is not a decimal number").arg(idText); return false; }
    bool ok = false;
    id = idText.toInt(&ok);
    if (!ok) { why = QStringLiteral("id '%1' is out of range").arg(idText); return false; }
    if (!line.endsWith(u'\t') || line.size() - firstTab < 3) {
        why = QStringLiteral("text missing or not closed by a TAB");
        return false;
    }
    const QString text = line.mid(firstTab + 1, line.size() - firstTab - 2);
    if (text.contains(u'\t')) { why = QStringLiteral("text holds a TAB"); return false; }
    return true;
}

}

int main(int argc, char** argv) {
    if (argc != 4) return fail(QStringLiteral("usage: ql_text_encoder <resource number> <source.txt> <output>"));
    bool ok = false;
    const int resource = QByteArray(argv[1]).toInt(&ok);
    const texttables::TableLayout* table = ok ? texttables::findTable(resource) : nullptr;
    if (!ok || (!table && resource != texttables::UnitIndexResource))
        return fail(QStringLiteral("unknown resource number '%1'").arg(QString::fromLocal8Bit(argv[1])));

    const QString sourcePath = QString::fromLocal8Bit(argv[2]);
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly)) return fail(QStringLiteral("cannot read %1").arg(sourcePath));
    QByteArray raw = source.readAll();
    if (raw.startsWith("\xEF\xBB\xBF")) raw.remove(0, 3);

    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(raw);
    if (utf8.hasError()) return fail(QStringLiteral("%1: not valid UTF-8").arg(sourcePath));

    QList<QString> lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // final line end

    QByteArray out;
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r')) line.chop(1);
        const QString where = QStringLiteral("%1:%2").arg(sourcePath).arg(i + 1);
        QString why;
        int charset = codepage::CharsetWestern;
        if (table) {
            if (isBlank(line)) {
                line.clear();
            } else {
                int id = 0;
                if (!parseEntry(line, id, why)) return fail(QStringLiteral("%1: %2").arg(where, why));
                if (!texttables::idBelongsTo(*table, id))
                    return fail(QStringLiteral("%1: id %2 does not belong in table %3").arg(where).arg(id).arg(resource));
                charset = texttables::charsetFor(*table, id);
            }
        }
        if (!encodeLine(line, charset, out, why)) return fail(QStringLiteral("%1: %2").arg(where, why));
        out.append("\r\n");
    }

    const QString outputPath = QString::fromLocal8Bit(argv[3]);
    QSaveFile output(outputPath);
    if (!output.open(QIODevice::WriteOnly) || output.write(out) != out.size() || !output.commit())
        return fail(QStringLiteral("cannot write %1").arg(outputPath));
    return 0;
}
