/*
 * Converts between single-byte text and UTF-16. Bytes below 128 map to the same code points, and
 * the upper 128 go through a table chosen by charset: 238 picks the 1250 table, and any other
 * value picks 1252.
 */
#include "platform/CodePage.h"
#include <array>

namespace codepage_tables {
extern const std::array<char16_t, 128> Cp1252;
extern const char16_t Cp1250[128];
}

namespace codepage {
namespace {
const char16_t* table(int charset) {
    return charset == CharsetEastEurope ? codepage_tables::Cp1250 : codepage_tables::Cp1252.data();
}
}

char16_t toUnicodeChar(unsigned char c, int charset) {
    if (c < 128) return c;
    return table(charset)[c - 128];
}

unsigned char fromUnicodeChar(char16_t c, int charset) {
    if (c < 128) return static_cast<unsigned char>(c);
    const char16_t* t = table(charset);
    // Reverse lookup is a linear search of the table, where the first match wins; a character
    // found nowhere gives 0.
    for (int i = 0; i < 128; ++i)
        if (t[i] == c) return static_cast<unsigned char>(i + 128);
    return 0;
}

QString toUnicode(const QByteArray& text, int charset) {
    // One QChar per byte, so the Unicode text has the same length as the bytes.
    QString out(text.size(), Qt::Uninitialized);
    QChar* to = out.data();
    for (char ch : text) *to++ = QChar(toUnicodeChar(static_cast<unsigned char>(ch), charset));
    return out;
}

QByteArray shownPart(const QByteArray& text) {
    if (text.size() <= MostShownChars) return text;
    qsizetype n = MostShownChars;
    // When the last kept byte is CR and the first dropped byte is LF, one character fewer is kept,
    // so the CR is not shown without its LF.
    if (text[n - 1] == '\r' && text[n] == '\n') --n;
    return text.left(n);
}

QByteArray shownReach(const QByteArray& text) { return text.size() <= ShownReachChars ? text : text.left(ShownReachChars); }

QString toShownUnicode(const QByteArray& text, int charset) { return toUnicode(shownPart(text), charset); }

QByteArray fromUnicode(const QString& text, int charset) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar ch : text) {
        unsigned char b = fromUnicodeChar(ch.unicode(), charset);
        // Unmappable characters become '?', while a real NUL maps legitimately to 0 and stays NUL.
        out.append(b || ch.unicode() == 0 ? char(b) : '?');
    }
    return out;
}
}
