#pragma once
// The line markers ("1 A:", "1 B:", ...) of the word exercises: set at
// 28 - n points, drawn together round the middle of their column while the
// rows stand far apart, each shrunk until it stays clear of its row's
// first word.
#include "dialogue/DialogueRows.h"
#include "dialogue/WordJumbleRules.h"
#include "platform/ControlArray.h"

#include "platform/ControlsFwd.h"

namespace dialogue {

struct MarkerColumn {
    double bottom = 7335;    // lower end of the marker column
    double markerGap = 60;   // room kept below a marker's caption
    double rowStart = 1200;  // x of each row's first word
    double floor = 8;        // points: a marker shrinks no further
};

// Shows and captions markers 0..n-1, hides the rest, and places them.
// checker measures a marker's height at the base font (28 - n).
wordjumble::RowSpacing PlaceRowMarkers(ControlArray<Label>& markers, Label* checker,
                                       const std::vector<DialogueRow>& rows, const MarkerColumn& column);

} // namespace dialogue
