/*
 * Lays out the Gap Fill text with its numbered boxes, places the word list, shuffles the answers,
 * and checks and scores the boxes, all in twips through a Measurer, so no window is needed.
 * FlowGapText runs one layout closure at trial font sizes picked by FirstFittingSize, then runs it
 * once more at the chosen size. CheckGaps keeps solved boxes solved and adds each check's wrong
 * boxes to a running total, which ScorePercent then divides into. ScrollToBox steps a scroll value
 * until a box's foot is in view.
 */
#include "mixgap/GapFillRules.h"
#include "mixgap/MixGapRules.h"
#include "platform/Basic.h"
#include "shell/TextFitting.h"
#include "shell/WordRule.h"
#include <algorithm>

using basic::CLng;
using basic::Trim;

namespace gapfill {

double NumberFontSize(double textPoints) {
    // The half is truncated, then one is added. For example, 16 points gives 9 and 11 points gives
    // 5 + 1 = 6, while 9 points gives 4 + 1 = 5, which is raised to 6.
    const double size = static_cast<double>(static_cast<long long>(textPoints / 2)) + 1;
    return size < 6 ? 6 : size;
}

namespace {
constexpr double MaxCanvasTwips = 65500;
}

FlowResult FlowGapText(const FlowInput& in, Measurer& m) {
    FlowResult r;
    r.fontSize = in.fontSize;
    const gapprep::PreparedText& t = *in.text;
    // Indexed by shown word from 1 to wordCount, with index 0 unused; a gap whose word lies
    // outside that range is ignored.
    QList<bool> isGap(t.wordCount() + 1, false);
    for (const gapprep::PreparedGap& g : t.gaps)
        if (g.word >= 1 && g.word <= t.wordCount()) isGap[g.word] = true;
    const double s = in.scale;

    // The text laid out at one size; false when the canvas would outgrow
    // its limit and a smaller size is still to try.
    auto layOut = [&](double fontSize) {
        // Each call resets the shared result, so a failed trial leaves nothing behind and
        // whichever size ran last is what r holds.
        r.fontSize = fontSize;
        r.items.clear();
        r.canvasHeight = in.canvasHeight;
        r.grew = false;
        const double points = s * r.fontSize;
        const double numberPoints = NumberFontSize(points);
        const double xh = m.height("X", points);
        const double lineStep = 1.3 * xh;
        const double right = in.canvasWidth - 360 * s;
        const double boxWidth = m.width(in.longestGapText, points) + in.boxRoom;
        // Room for a letter or two, even beside texts that fill the line.
        const double minBoxWidth = std::min(boxWidth, m.width("XX", points) + in.boxRoom);
        const double space = m.width(" ", points);
        double x = 120 * s, y = 120 * s;
        int c = 0;
        bool restart = false;

        auto newLine = [&]() {
            y += lineStep;
            // The canvas grows 120 x scale at a time until the next line fits. A restart is asked
            // for only when the full-screen height would pass the limit and the font can still
            // shrink; at one point the canvas simply keeps growing.
            while (y + lineStep > r.canvasHeight) {
                if ((r.canvasHeight + 120) * in.fullScreenScale > MaxCanvasTwips && r.fontSize > 1) {
                    restart = true;
                    return;
                }
                r.canvasHeight += 120 * s;
                r.grew = true;
            }
            x = 120 * s;
        };
        auto print = [&](const QByteArray& text, bool solved) {
            if (text.isEmpty()) return;
            FlowItem it;
            it.kind = FlowItem::Text;
            it.x = x;
            it.y = y;
            it.text = text;
            it.width = m.width(text, points);
            it.height = xh;
            it.solvedColour = solved;
            r.items << it;
            x += it.width;
        };
        auto number = [&](int n) {
            FlowItem it;
            it.kind = FlowItem::Number;
            it.number = n;
            it.text = "(" + QByteArray::number(n) + ")";
            it.x = x + 30 * s;
            it.y = y;
            it.width = m.width(it.text, numberPoints);
            it.height = m.height(it.text, numberPoints);
            r.items << it;
            x += it.width + 60 * s;
        };

        for (int w = 1; w <= t.wordCount() && !restart; ++w) {
            QByteArray plain;
            const int breaks = mixgap::CountLineMarks(t.words[w - 1], &plain);
            // in.solved may be shorter than the word list; any word past its end counts as
            // unsolved.
            const bool solved = w < in.solved.size() && in.solved[w];
            // A solved gap takes this branch, so its answer prints as plain text in the solved
            // colour with its number in front.
            if (!isGap[w] || solved) {
                double e = 0;
                // The extra width is the width of the number the gap will get (c + 1) plus its 60
                // x scale spacing, so the break test counts the number too.
                if (isGap[w]) e = m.width("(" + QByteArray::number(c + 1) + ")", numberPoints) + 60 * s;
                if (x + e + m.width(plain, points) >= right) newLine();
                if (restart) break;
                if (isGap[w]) number(++c);
                print(plain, solved);
                x += space;
            } else {
                const QByteArray label = "(" + QByteArray::number(c + 1) + ")";
                const double around = m.width(label, numberPoints) + 60 * s + m.width(t.textBefore.value(w), points)
                                      + m.width(t.textAfter.value(w), points);
                // A box wider than a line would run past the canvas, and its
                // text and caret out of sight: it takes what a line leaves.
                const double width = std::max(std::min(boxWidth, right - 120 * s - around - 1), minBoxWidth);
                const double need = around + width;
                if (x + need >= right) newLine();
                if (restart) break;
                print(t.textBefore.value(w), false);
                number(++c);
                FlowItem box;
                box.kind = FlowItem::Box;
                box.word = w;
                box.x = x;
                box.width = width;
                // The whole line (descent included) inside the frame, so
                // that the tails of g, j, p and y show; half the room above
                // keeps the box's text on the line of the text around it.
                box.height = xh + in.boxHeightRoom;
                box.y = y - in.boxHeightRoom / 2;
                r.items << box;
                x += width;
                print(t.textAfter.value(w), false);
                x += space;
            }
            // Each line mark in the word adds one more line after it, so two marks leave a blank
            // line.
            for (int k = 0; k < breaks && !restart; ++k) newLine();
        }
        // False tells the size search that this size overflowed; endX and endY are set only by a
        // layout that finished.
        if (restart) return false;
        r.endX = x;
        r.endY = y;
        return true;
    };
    // A point smaller at a time while above one point, found by bisection:
    // a huge text costs a few layouts, each ending where the canvas is full.
    const double size = FirstFittingSize(in.fontSize, 1, StepsWhileAbove(in.fontSize, 1, 1), layOut);
    // Because r holds whichever trial ran last, the chosen size is laid out again so that r holds
    // its items.
    layOut(size);
    return r;
}

QByteArray LongestGapText(const gapprep::PreparedText& text, double points, Measurer& m) {
    QByteArray best;
    // Starting at -1 lets even a zero-width text be chosen, and the strict comparison keeps the
    // first of equal widths; with no gaps the result is empty.
    double widest = -1;
    for (const gapprep::PreparedGap& g : text.gaps) {
        const double w = m.width(g.text, points);
        if (w > widest) {
            widest = w;
            best = g.text;
        }
    }
    return best;
}

int GapBoxAlignment(const QByteArray& before, const QByteArray& after, int charset) {
    const QByteArray& letters = gapprep::GuessableLetters(charset);
    const bool hugsBefore = !before.isEmpty() && letters.contains(before.back());
    const bool hugsAfter = !after.isEmpty() && letters.contains(after.front());
    // Letters touching on both sides, or on neither, centre the box; otherwise the side that
    // touches decides.
    if (hugsBefore == hugsAfter) return 2;
    return hugsAfter ? 1 : 0;
}

WordListPlaces PlaceWordList(const QList<double>& widths, double labelHeight, double xHeight, double limitY) {
    WordListPlaces p;
    double x = WordListRowLeft, y0 = 6600;
    for (double w : widths) {
        double left = x;
        // A label that would reach 10200 starts a new row 1.3 x the X height lower. A very wide
        // first label therefore wraps at once, leaving the first row empty.
        if (x + w >= 10200) {
            left = WordListRowLeft;
            x = WordListRowLeft;
            y0 += static_cast<double>(CLng(1.3 * xHeight));
        }
        p.lefts << left;
        p.tops << y0;
        x += w + 480;
    }
    if (!p.tops.isEmpty()) {
        // Every top moves up by the same 60, so the rows keep their spacing and only the last one
        // is tested.
        while (p.tops.back() + labelHeight + 120 > limitY)
            for (double& t : p.tops) t -= 60;
        p.listTop = static_cast<double>(CLng(p.tops.front() - 120));
    }
    return p;
}

QList<QByteArray> ShuffledAnswers(const gapprep::PreparedText& text) {
    const int n = static_cast<int>(text.gaps.size());
    QList<QByteArray> order(n);
    QList<bool> taken(n, false);
    for (const gapprep::PreparedGap& g : text.gaps) {
        int place = 0;
        do {
            // Draws again until it finds a free place, so each answer takes a distinct slot; with
            // no gaps the list is empty.
            place = basic::Random::below(n);
        } while (taken[place]);
        taken[place] = true;
        order[place] = g.answer;
    }
    return order;
}

int ScorePercent(int right, int gapCount, int wrongTotal) {
    // Wrong tries enlarge the divisor. For example, 8 right of 10 gaps with 2 wrong in all gives
    // 100 x 8 / 12 = 66.7, which rounds to 67. A zero divisor scores 0.
    const int d = gapCount + wrongTotal;
    if (d <= 0) return 0;
    return static_cast<int>(CLng(100.0 * right / d));
}

namespace {
// A box's text or an answer as they are compared: a line break inside it
// is a blank (the word rule), since a box takes no line break.
QByteArray gapfillTyped(const QByteArray& text, const std::function<QByteArray(const QByteArray&)>& lowerCase) {
    // Both the box text and the answer pass through this, so case, blanks and line breaks are
    // treated alike on each side.
    return Trim(lowerCase(wordrule::BreaksAsBlanks(text)));
}
} // namespace

CheckResult CheckGaps(const gapprep::PreparedText& text, QList<BoxState>& boxes, int& wrongTotal,
                      const std::function<QByteArray(const QByteArray&)>& lowerCase) {
    CheckResult r;
    // Box i is matched with gap i. A solved box stays solved whatever its text now holds, and an
    // empty open box keeps its rejected flag unchanged.
    for (int i = 0; i < text.gaps.size() && i < boxes.size(); ++i) {
        BoxState& b = boxes[i];
        if (b.solved || gapfillTyped(b.text, lowerCase) == gapfillTyped(text.gaps[i].answer, lowerCase)) {
            b.solved = true;
            b.rejected = false;
            ++r.right;
        } else if (!b.text.isEmpty()) {
            b.rejected = true;
        }
    }
    // This counts over all boxes, including any beyond the gap count.
    for (int i = 0; i < boxes.size(); ++i)
        if (!boxes[i].solved && !boxes[i].text.isEmpty()) ++r.wrong;
    // The total carries over between checks, so the same wrong text counts again at each check.
    wrongTotal += r.wrong;
    r.percent = ScorePercent(r.right, static_cast<int>(text.gaps.size()), wrongTotal);
    return r;
}

ScrollTo ScrollToBox(double boxTop, double boxHeight, double canvasTop, double viewHeight, int value,
                     int maximum, double scale) {
    ScrollTo s{value, canvasTop};
    const int step = static_cast<int>(CLng(60 * scale));
    // A step of zero (a scale below about 1/120) leaves the value unchanged. Otherwise each step
    // of 60 x scale, stopping at the maximum, recomputes the canvas top from the new value.
    while (boxTop + boxHeight + s.canvasTop > viewHeight && s.value < maximum && step > 0) {
        s.value = s.value + step > maximum ? maximum : s.value + step;
        s.canvasTop = viewHeight - 2.0 * s.value;
    }
    return s;
}

} // namespace gapfill
