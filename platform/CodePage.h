#pragma once
// Texts are kept as single-byte strings (code page 1252, or 1250 for Polish
// texts). They become Unicode only where a control shows them or takes typed
// text; the control's font charset decides which table applies.
#include <QByteArray>
#include <QString>

namespace codepage {
constexpr int CharsetWestern = 0;   // code page 1252
constexpr int CharsetEastEurope = 238; // code page 1250

QString toUnicode(const QByteArray& text, int charset);
// Characters outside the code page become '?'.
QByteArray fromUnicode(const QString& text, int charset);
char16_t toUnicodeChar(unsigned char c, int charset);
// 0 when the character has no place in the code page.
unsigned char fromUnicodeChar(char16_t c, int charset);
}
