#pragma once
// The pictures of the quiz games, drawn as SVG: the maze's two monsters,
// its life icon and arrow keys, and the pace clock of True or False. None
// uses the maze's wall red, which the maze finds by colour.
#include <QPixmap>

namespace quiz::pictures {
QPixmap Monster(int which);
QPixmap Life();
// An arrow key pointing up, turned by quarter turns clockwise.
QPixmap ArrowKey(int quarterTurns);
QPixmap PaceClock();
// Pool's aiming ball: a ring of black dots on a transparent ground.
QPixmap AimingBall();
}
