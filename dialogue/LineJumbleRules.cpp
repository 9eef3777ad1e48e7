/*
 * Window-free rules for Line Jumble. BaseLineFont and SlotsFor give the starting font and the slot
 * geometry for n rows. DropTargetRow turns a dragged line's vertical centre into the row it lands
 * on. CheckLines compares the shown lines with the answers and builds the message. The functions
 * share no state: callers pass in measured spans and texts.
 */
#include "dialogue/LineJumbleRules.h"
#include <algorithm>
#include "dialogue/DialogueRows.h"
#include "platform/Basic.h"
#include "shell/ModuleState.h"

using basic::CLng;

namespace linejumble {

// For 3 rows, 28 - 3 = 25 is capped to 24; from 4 rows on, the font is 28 - n.
int BaseLineFont(int rows) { return std::min(28 - rows, 24); }

SlotTable SlotsFor(int n) {
    SlotTable t;
    if (n <= 0) return t;
    constexpr double bandTop = 720, bandHeight = 7335 - 720;
    double top = bandTop;
    t.pitch = bandHeight / n;
    // Six or more rows keep a 120 gap. Fewer rows widen the gap by how far the pitch exceeds a
    // sixth of the band. For 2 rows: the pitch is 3307.5, a sixth is 1102.5, so the gap is 2325.
    t.gap = n > 5 ? 120 : static_cast<int>(CLng(t.pitch - bandHeight / 6 + 120));
    // Any gap above 480 is cut off every pitch, and the block moves down by half the total cut, so
    // the rows stay centred. For 2 rows the excess is 1845: top gains 1845, and the pitch falls to
    // 1462.5.
    if (t.gap > 480) {
        top += static_cast<double>(CLng(n * (t.gap - 480) / 2.0));
        t.pitch -= t.gap - 480;
        t.gap = 480;
    }
    // A widened gap is split, so half of it sits above the first slot. For 2 rows, top0 ends at
    // 720 + 1845 + 240 = 2805.
    if (t.gap != 120) top += static_cast<double>(CLng(t.gap / 2.0));
    t.top0 = top;
    return t;
}

int DropTargetRow(double centre, const std::vector<Span>& spans, int draggedRow) {
    for (size_t r = 0; r < spans.size(); ++r) {
        if (static_cast<int>(r) == draggedRow) continue;
        if (spans[r].top < centre && centre < spans[r].top + spans[r].height) return static_cast<int>(r);
    }
    return -1;
}

CheckResult CheckLines(const std::vector<QByteArray>& shown, const std::vector<QByteArray>& answers) {
    CheckResult c;
    const size_t n = std::min(shown.size(), answers.size());
    c.right.assign(n, false);
    for (size_t r = 0; r < n; ++r) {
        c.right[r] = shown[r] == answers[r];
        c.correct += c.right[r] ? 1 : 0;
    }
    const int total = static_cast<int>(n);
    // With no rows, correct and total are both 0, so the full-marks message is chosen.
    if (c.correct == total) {
        c.prompt = "100% " + LabelText(149);
        c.title = LabelText(140);
    } else if (c.correct == 0) {
        c.prompt = "0% " + LabelText(150);
        c.title = LabelText(188);
    } else {
        c.prompt = LabelText(118) + " = " + QByteArray::number(dialogue::TruncatedPercent(c.correct, total)) + "%";
        c.title = LabelText(141);
    }
    return c;
}

} // namespace linejumble
