#pragma once
// The small picture buttons of the matching exercises and the grid game:
// help, full screen, and hiding or showing the answer column. Drawn once
// here so that every exercise uses the same look.
#include <QPixmap>

namespace exercisepictures {
QPixmap Help();
QPixmap Resize();
QPixmap HideAnswers();
QPixmap ShowAnswers();
}
