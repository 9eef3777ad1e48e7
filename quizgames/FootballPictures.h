#pragma once
// Football's pictures, drawn as SVG: a blue player facing right, a red one
// facing left, each also turned the other way, the ball, and the big
// players and big ball of the question panel.
#include <QPixmap>

namespace football::pictures {
// blue: facing right unless turned; red: facing left unless turned.
QPixmap Player(bool blue, bool turned);
QPixmap BigPlayer(bool blue);
QPixmap Ball();
QPixmap BigBall();
}
