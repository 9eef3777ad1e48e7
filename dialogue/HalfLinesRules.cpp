/*
 * Works out Half Lines' rows, splits and checks without a window. BoxesFor spreads the rows over a
 * fixed band, FirstSplit picks a random split, and Rebalance shifts that split until the halves
 * fit. The drop helpers and CheckMessage then judge what the player did.
 */
#include "dialogue/HalfLinesRules.h"
#include <algorithm>
#include "dialogue/DialogueRows.h"
#include "platform/Basic.h"
#include "shell/ModuleState.h"
#include "shell/TextFitting.h"

using basic::CLng;

namespace halflines {

int BaseLineFont(int rows) { return std::min(29 - rows, 24); }

BoxTable BoxesFor(int n) {
    BoxTable t;
    if (n <= 0) return t;
    constexpr double u = 6615 - 240;
    // The pitch is 6435 twips over the rows, rounded down to whole 15s, and half of any remainder
    // goes above. For 7 rows, 6435 / 7 / 15 gives 61, so the pitch is 915 and the 30 left over
    // move top0 to 855. A pitch over 1260 gets a margin that keeps the box at 1200.
    t.pitch = 15 * static_cast<int>(basic::Int((u + 60) / n / 15));
    if (t.pitch * n < u + 60) t.top0 += static_cast<double>(CLng((u + 60 - t.pitch * n) / 2.0));
    t.margin = t.pitch - 60 > 1200 ? (t.pitch - 60 - 1200) / 2.0 : 0;
    return t;
}

int FirstSplit(int c) {
    if (c < 3) return 1;
    if (c <= 7) return 1 + static_cast<int>(basic::Int(basic::Rnd() * (c - 1)));
    // For 5 words the split falls after 1 to 4 words; for 10 words it falls after 5 to 8.
    return c / 2 + static_cast<int>(basic::Int(basic::Rnd() * 4));
}

QByteArray JoinWords(const QList<QByteArray>& words, int from, int to) {
    QByteArray s;
    for (int i = std::max(from, 0); i < to && i < words.size(); ++i) {
        if (!s.isEmpty()) s += ' ';
        s += basic::Trim(words[i]);
    }
    return s;
}

Halves Rebalance(TextMeasure& measure, const QList<QByteArray>& words, int h, double boxHeight,
                 double baseFont) {
    const int c = static_cast<int>(words.size());
    Halves out;
    h = std::clamp(h, 0, c);
    for (;;) {
        out.first = JoinWords(words, 0, h);
        out.second = JoinWords(words, h, c);
        out.firstWords = h;
        const double height = static_cast<double>(CLng(boxHeight));
        const double start = static_cast<double>(CLng(baseFont));
        const int f1 = FitFontToBox(measure, out.first, MeasureWidth, height, start, 1);
        const int f2 = FitFontToBox(measure, out.second, MeasureWidth, height, start, 1);
        const qsizetype l1 = out.first.size(), l2 = out.second.size();
        const bool firstShorter = l1 < l2;
        const int longerWords = firstShorter ? c - h : h;
        // Each pass moves one word from the longer half to the shorter. The longer half holds at
        // least two words before any move, so the split stays strictly inside the line.
        if ((f1 >= 10 && f2 >= 10) || out.moves > 19 || std::abs(l1 - l2) < 11 || longerWords < 2) break;
        h += firstShorter ? 1 : -1;
        ++out.moves;
    }
    return out;
}

bool MovedTowardRows(double boxLeft, double homeLeft, double offsetX, double scale) {
    return boxLeft < offsetX + 0.9 * homeLeft * scale;
}

int DropRow(double top, double height, const std::vector<Span>& boxes) {
    for (size_t r = 0; r < boxes.size(); ++r) {
        const double centre = boxes[r].top + boxes[r].height / 2;
        // The bounds are strict, so a centre on the answer box's edge does not count, and the
        // first matching row wins.
        if (top < centre && centre < top + height) return static_cast<int>(r);
    }
    return -1;
}

Message CheckMessage(int fixed, int b) {
    // Zero split lines count as full marks; 3 fixed of 4 shows 75%.
    if ((b > 0 && fixed >= b) || (fixed == 0 && b == 0)) return {"100%  " + LabelText(149), LabelText(140)};
    if (fixed == 0) return {"0% " + LabelText(150), LabelText(188)};
    return {LabelText(118) + " = " + QByteArray::number(dialogue::TruncatedPercent(fixed, b)) + "%.",
            LabelText(141)};
}

} // namespace halflines
