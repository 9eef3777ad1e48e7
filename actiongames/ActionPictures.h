#pragma once
// The pictures of the action games: the ship in 36 turns, the explosion
// frames, the life icon, the arrow keys and the invader. Drawn once as SVG
// (or generated) and rendered at twice their shown size.
#include <QPixmap>

namespace actionpictures {
// The ship turned k x 10 degrees clockwise from pointing right.
QPixmap Ship(int k);
// Explosion frame 0..6: a burst that grows and fades.
QPixmap Explosion(int frame);
QPixmap Life();
QPixmap KeyLeft();
QPixmap KeyRight();
QPixmap Invader();
// The Previous and Next picture buttons: 0 normal, 1 hover, 2 pressed.
QPixmap PageButton(int state);
// Picture Reveal's player icons: player 0 and player 1.
QPixmap Player(int p);
}
