#pragma once
// The letters the snake-like letter games hide and lay out: the Polish
// guessable letters under charset 238, otherwise a 128-character Western
// table of their own ("æ" twice, "÷" in it). Order matters: fillers are
// drawn from it by position.
#include <QByteArray>

namespace wordgames {

QByteArray LetterTable(int fontCharset);

} // namespace wordgames
