#pragma once
// How many lines of a label a user reads whole, and how many lines of the
// smallest readable size a room holds: what the checks of a text of
// several lines at design size, full screen and back compare.
#include "common/DrawnText.h"
#include "platform/Label.h"
#include "platform/TextMetrics.h"
#include "shell/TextFitting.h"
#include <QWidget>
#include <cmath>

namespace qltest {

// The lines the label draws that lie whole inside the part of it that shows.
inline int LinesSeenWhole(Label* l) {
    QWidget* w = l->widget();
    const QRect seen = qltest::SeenPart(w, w->window());
    int n = 0;
    for (const qltest::DrawnLine& d : qltest::DrawnLines(w))
        if (d.top >= seen.top() && d.bottom <= seen.top() + seen.height()) ++n;
    return n;
}

// The lines of the label's font at the readable floor that a room of
// `height` twips holds.
inline int LinesHeldAtTheFloor(const Label* l, double height) {
    FontSpec floor = l->fontSpec();
    floor.size = LinesFloorPoints;
    return int(std::floor(height / textmetrics::lineHeight(textmetrics::font(floor))));
}

} // namespace qltest
