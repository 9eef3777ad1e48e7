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

// The most characters of one text that a control converts, measures, lays
// out or draws. An activity's longest texts are a few thousand characters (a
// running text of 500 words), and the whole design area holds some 13,000 at
// the smallest size one can read; only a broken or hostile file has more, and
// then its beginning shows and the rest costs nothing. Controls keep the
// whole text: what they give back and what rules compare is never cut.
constexpr qsizetype MostShownChars = 65536;
// The part of a text that shows: the whole text, or its first MostShownChars
// (one fewer rather than part a CR LF). Shares the text when it is whole.
QByteArray shownPart(const QByteArray& text);
// As much of a text as decides what shows: shownPart looks one character
// past its cut (for a CR LF there), so a text cut here shows, measures and
// fits as the whole does. A caption built from a huge text need not copy
// more. Shares the text when it is no longer.
constexpr qsizetype ShownReachChars = MostShownChars + 1;
QByteArray shownReach(const QByteArray& text);
// What a control shows of a text: shownPart in Unicode.
QString toShownUnicode(const QByteArray& text, int charset);
// Characters outside the code page become '?'.
QByteArray fromUnicode(const QString& text, int charset);
char16_t toUnicodeChar(unsigned char c, int charset);
// 0 when the character has no place in the code page.
unsigned char fromUnicodeChar(char16_t c, int charset);
}
