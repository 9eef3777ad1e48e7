#pragma once
// The small picture buttons of the matching exercises and the grid game:
// help, full screen, and hiding or showing the answer column. Drawn once
// here so that every exercise uses the same look.
#include <QPixmap>

#include "platform/ControlsFwd.h"

namespace exercisepictures {
QPixmap Help();
QPixmap Resize();
QPixmap HideAnswers();
QPixmap ShowAnswers();
// The hide and show answers pictures, one on the other at (left, top); the
// show picture starts hidden. The form wires their clicks.
void MakeHideShow(Form* form, double left, double top, Image*& hide, Image*& show);
}
