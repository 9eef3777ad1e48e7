#pragma once
// The pictures of the spelling games, drawn as SVG and rendered at their
// pixel size: the eight flower stages, the hangman figures and tokens, and
// the numbered token bitmaps the hangman game loads by number.
#include <QPixmap>

namespace spelling::pictures {

void InitPictures();
// Flower stages 0 (white) to 7 (black), 400 x 600 pixels.
QPixmap FlowerStage(int stage);
// The freed (white) and condemned (red) figure, 126 x 237 pixels.
QPixmap WhiteFigure();
QPixmap RedFigure();
// The pending token: a dark grey figure on black.
QPixmap GreyFigureToken();
// Bitmaps 111 (red figure on a rope, 48 x 75) and 112 (white figure,
// 37 x 64); a null pixmap for any other number.
QPixmap TokenBitmap(int number);
// Maze II: chaser 1 to 4 (33 x 33), a life, and the arrows of the
// on-screen keys (direction 37 left, 38 up, 39 right, 40 down).
QPixmap Chaser(int number);
QPixmap Life();
QPixmap Arrow(int keyCode);

} // namespace spelling::pictures
