#pragma once
// The letter table of the snake games: the characters a snake may hide and
// the filler of its grid is drawn from, by position. Code page 1252; for a
// Polish text (charset 238) the 89 guessable letters of code page 1250.
#include <QByteArray>

namespace wordgames {

// 128 characters in a fixed order ("æ" twice, so it is drawn twice as
// often; "÷" among them), or the Polish 89.
QByteArray LetterTable(int fontCharset = 0);

} // namespace wordgames
