#pragma once
// The pictures of the word games, drawn as SVG: the Buy a letter token, the
// red cross over a used token, the 50:50 button and the three faces of the
// Return and Restart picture buttons.
#include <QPixmap>

namespace wordgames::pictures {
void InitPictures();
QPixmap Token();
QPixmap Cross();
QPixmap FiftyFifty();
// 0 normal, 1 hover, 2 pressed.
QPixmap ButtonFace(int state);
// Tower Block: the upper and ground storeys (open panes), the sun's face,
// the rubble and the play-safe face.
QPixmap TowerStorey();
QPixmap TowerGroundStorey();
QPixmap TowerSunFace();
QPixmap TowerRubble();
QPixmap TowerPlaySafe();
// Snake: the ring round the head of the hint map and of the crawl.
QPixmap Ring();
}
