#pragma once
// Word Guess's own pictures: the clock of the look at the whole text and
// the small OK picture on the OK key.
#include <QPixmap>

namespace wordgames::pictures {
QPixmap LookClock();
QPixmap OkTick();
}
