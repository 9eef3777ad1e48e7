/*
 * Captions, shows and stacks the word exercises' row markers. The hidden checker measures the last
 * marker at the base font, SpaceRows turns that height into a pitch and a first top, and each
 * marker is then shrunk and placed.
 */
#include "dialogue/RowMarkers.h"
#include "platform/Label.h"
#include "shell/TextFitting.h"

namespace dialogue {

wordjumble::RowSpacing PlaceRowMarkers(ControlArray<Label>& markers, Label* checker,
                                       const std::vector<DialogueRow>& rows, const MarkerColumn& column) {
    const int n = static_cast<int>(rows.size());
    for (int k = 0; k < MaxRows; ++k) {
        if (Label* m = markers(k)) {
            m->setVisible(k < n);
            if (k < n) m->setCaption(rows[size_t(k)].label);
        }
    }
    // With no rows, every marker is already hidden, and a zero spacing returns before the checker
    // is touched.
    if (n == 0) return {};
    const double base = 28 - n;
    checker->setFontSize(base);
    checker->setCaption(rows[size_t(n - 1)].label);
    const wordjumble::RowSpacing spacing =
        wordjumble::SpaceRows(n, checker->Height(), column.bottom, column.markerGap);
    for (int k = 0; k < n; ++k) {
        Label* m = markers(k);
        m->setAutoSize(true);
        m->setFontSize(base);
        // A large marker would reach under the row's first word.
        ShrinkLabelToWidth(m, m->Caption(), column.rowStart - 60 - m->Left(), 1, column.floor);
        m->setTop(spacing.firstTop + k * spacing.pitch);
    }
    return spacing;
}

} // namespace dialogue
