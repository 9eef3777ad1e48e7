#pragma once
// How a matched picture looks in both Click and Match forms: the picture sits
// inside a white border, its frame is disabled, and the letter tag at the
// corner shows the number of the text or sound it was matched with. The new
// boxes go into the layout records so a relayout keeps them.
#include <QColor>

#include "platform/ControlsFwd.h"

// tagFontSize 0 keeps the tag's font (picture-and-sound form).
void MarkMatchedPicture(Image* picture, Label* frame, Label* tag, int number, const QColor& tagTextColour,
                        double tagFontSize);
