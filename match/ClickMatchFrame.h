#pragma once
// What the picture and picture-sound click-match forms build alike: the
// band behind the exercise, the lettered picture tiles and the bar of "-",
// "+" and the number of items.
#include "platform/ControlArray.h"
#include <QColor>

#include "platform/ControlsFwd.h"

namespace clickmatch {

// The band behind the exercise, in colour back.
Shape* MakeBand(Form* form, const QColor& back);
// Picture tile i: its frame (named frameName), its stretched picture and
// its letter tag, all at the first tile's place until the load lays them out.
void MakePictureTile(Form* form, int i, const char* frameName, ControlArray<Label>& frames,
                     ControlArray<Image>& pictures, ControlArray<Label>& tags);
// "-", "+" and the number of items (in colour fore) along the bar at top.
Label* MakeItemBar(Form* form, double top, const QColor& fore, CommandButton*& less, CommandButton*& more);

} // namespace clickmatch
