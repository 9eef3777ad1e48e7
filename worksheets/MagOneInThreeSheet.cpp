/*
 * Cuts the exercise's words into parts for the One in Three worksheet and prints each part as a
 * numbered row of three choices, one of them the part itself. PrepareOneInThreeCut searches a part
 * width and font size that give 10 to 16 parts, lowers the size once more when three lines would
 * not fit a row, and drops the cut when fewer than three parts differ. PrintOneInThreeSheet turns
 * an empty cut into a SheetRefusal, draws the choices at random, rules the rows and fits each
 * choice to its place.
 */
#include "worksheets/MagOneInThreeSheet.h"
#include "platform/Basic.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/TextFitting.h"
#include "worksheets/PrintServices.h"
#include <algorithm>

namespace magsheets {

namespace {

// More parts than this are cut off and the cut marked incomplete.
constexpr int oneInThreeMaxParts = 50;

Width oneInThreeWidthAt(double size) {
    return [size](const QByteArray& t) {
        PrintSurface& p = printing::Printer();
        p.setFontBold(false);
        p.setFontSize(size);
        return p.TextWidth(t);
    };
}

double oneInThreeTextHeight(double size) {
    PrintSurface& p = printing::Printer();
    p.setFontSize(size);
    return p.TextHeight("X");
}

} // namespace

QList<QByteArray> CutOneInThreeParts(const std::vector<QByteArray>& words, int n, double limit, const Width& width) {
    QList<QByteArray> parts = {QByteArray()};
    // w advances only when its word is placed, so a full part is closed and the same word tried
    // again in a new part.
    for (int w = 1; w <= n && size_t(w) < words.size();) {
        const QByteArray next = parts.last() + " " + words[size_t(w)];
        // An empty part takes its word even when wider than the limit, so every part holds at
        // least one word and the loop always advances; each part starts with a blank.
        if (width(next) < limit || parts.last().isEmpty()) {
            parts.last() = next;
            ++w;
        } else {
            parts << QByteArray();
        }
    }
    if (parts.last().isEmpty()) parts.removeLast();
    return parts;
}

OneInThreeCut CutOneInThree(const std::vector<QByteArray>& words, int n, double ps, double contentWidth,
                            const std::function<Width(double)>& widthAt) {
    OneInThreeCut cut;
    cut.size = 12 * ps;
    cut.partWidth = contentWidth - 1500 * ps;
    const double lowest = 4 * ps;
    for (;;) {
        cut.parts = CutOneInThreeParts(words, n, cut.partWidth, widthAt(cut.size));
        const int k = static_cast<int>(cut.parts.size());
        // Fewer than 10 parts narrow the part width, by 1000 scaled twips while above 5000, else
        // by 200; more than 16 lower the size, by 2 from 25 parts on, else by 1, never below 4
        // times the scale.
        if (k >= 10 && k <= 16) break;
        if (k < 10) {
            // One word a part cannot give more parts.
            if (k >= n || cut.partWidth <= 0) {
                cut.complete = false;
                break;
            }
            cut.partWidth -= cut.partWidth > 5000 * ps ? 1000 * ps : 200 * ps;
            continue;
        }
        const double step = k >= 25 ? 2 : 1;
        if (cut.size - step < lowest) {
            cut.complete = false;
            break;
        }
        cut.size -= step;
    }
    if (cut.parts.size() > oneInThreeMaxParts) {
        cut.parts = cut.parts.mid(0, oneInThreeMaxParts);
        cut.complete = false;
    }
    return cut;
}

int DistinctOneInThreeParts(const QList<QByteArray>& parts) {
    if (parts.isEmpty()) return 0;
    int d = 1;
    for (int i = 1; i < parts.size(); ++i)
        if (!parts.mid(0, i).contains(parts[i])) ++d;
    return d;
}

QList<std::array<QByteArray, 3>> OneInThreeChoices(const QList<QByteArray>& parts,
                                                   const std::function<int(int)>& draw) {
    const int k = static_cast<int>(parts.size());
    QList<std::array<QByteArray, 3>> rows;
    for (int a = 0; a < k; ++a) {
        QList<bool> used(k, false);
        std::array<QByteArray, 3> row;
        std::array<bool, 3> filled{false, false, false};
        // Slot r holds the right part; each other slot takes a random part whose text differs from
        // the right part and from the slots filled so far.
        const int r = draw(3);
        for (int s = 0; s < 3; ++s) {
            if (s == r) {
                row[size_t(s)] = parts[a];
                filled[size_t(s)] = true;
                continue;
            }
            for (;;) {
                const int x = draw(k);
                // used marks every index drawn for this row, taken or refused. The search ends
                // only when two texts exist apart from parts[a] and from each other, which at
                // least three different parts ensure.
                if (x < 0 || x >= k || used[x]) continue;
                if (x == a || parts[x] == parts[a]) {
                    used[x] = true;
                    continue;
                }
                bool same = false;
                for (int t = 0; t < 3; ++t)
                    if (filled[size_t(t)] && row[size_t(t)] == parts[x]) same = true;
                used[x] = true;
                if (same) continue;
                row[size_t(s)] = parts[x];
                filled[size_t(s)] = true;
                break;
            }
        }
        rows << row;
    }
    return rows;
}

double OneInThreeRowSize(double size, int parts, double contentHeight, double textHeight) {
    // With 14000 twips of height and 16 parts a row is 875; a text height of 300 needs 3 × 1.15 ×
    // 300 = 1035, so the size drops by one, once only.
    if (parts > 0 && 3 * 1.15 * textHeight > contentHeight / parts) return size - 1;
    return size;
}

QSet<QByteArray> PartsOfLines(const QList<QByteArray>& parts, const std::vector<QByteArray>& sheetWords,
                              const std::vector<QByteArray>& fileWords, int count) {
    QSet<QByteArray> out;
    size_t w = 1;
    for (const QByteArray& part : parts) {
        // The part's words: as many as make up its length, each after a blank.
        qsizetype length = 0;
        bool lines = false;
        // Takes words in the order the parts were cut, a blank plus the word each, until their
        // length reaches the part's; the part is marked when any of them holds a line break in the
        // file's words.
        while (length < part.size() && w <= size_t(count) && w < sheetWords.size()) {
            length += 1 + sheetWords[w].size();
            lines = lines || (w < fileWords.size() && HoldsLineBreak(fileWords[w]));
            ++w;
        }
        if (lines) out.insert(part);
    }
    return out;
}

OneInThreeCut PrepareOneInThreeCut() {
    const std::vector<QByteArray> words = SheetWordsOf(MixGapWords, MixGapWordCount, true);
    OneInThreeCut cut = CutOneInThree(words, MixGapWordCount, PrintScale, PageContentWidth, oneInThreeWidthAt);
    const int k = static_cast<int>(cut.parts.size());
    if (k > 0) cut.size = OneInThreeRowSize(cut.size, k, double(PageContentHeight), oneInThreeTextHeight(cut.size));
    // With fewer than three different parts, no row could offer three different choices.
    if (DistinctOneInThreeParts(cut.parts) < 3) cut.parts.clear();
    return cut;
}

void PrintOneInThreeSheet() {
    PrinterSetUp();
    PrintPageFrame(1, QByteArray());
    const double PS = PrintScale;
    const OneInThreeCut cut = PrepareOneInThreeCut();
    if (cut.parts.isEmpty()) throw SheetRefusal{"Too much of the text is the same."};
    basic::Random::randomize();
    const QList<std::array<QByteArray, 3>> rows =
        OneInThreeChoices(cut.parts, [](int n) { return basic::Random::below(n); });
    PrintSurface& p = printing::Printer();
    const int k = static_cast<int>(rows.size());
    // The rows share the content height equally, with a rule between each pair.
    const double rh = double(PageContentHeight) / k;
    for (int i = 1; i < k; ++i) p.Line(PageLeftMargin, PageContentTop + i * rh, PageRightEdge, PageContentTop + i * rh);
    static const char* const oneInThreeLabels[3] = {"a) ", "b) ", "c) "};
    const QSet<QByteArray> ofLines =
        PartsOfLines(cut.parts, SheetWordsOf(MixGapWords, MixGapWordCount, true), MixGapWords, MixGapWordCount);
    double f = cut.size;
    // Rows lower than a line at 12 points (a text cut into the most parts)
    // take their numbers and labels smaller.
    p.setFontBold(false);
    p.setFontSize(12 * PS);
    // The labels start at 12 points times the scale and shrink, down to the smallest font, until a
    // text height is at most 0.95 of a row.
    const double labelSize = ShrinkPrintUntil(PrintSurface::MinFontSize, [&] { return !(p.TextHeight("X") > 0.95 * rh); });
    const double labelHeight = p.TextHeight("X");
    for (int a = 0; a < k; ++a) {
        const double y = PageContentTop + a * rh;
        p.setFontBold(false);
        p.setFontSize(labelSize);
        const QByteArray number = QByteArray::number(a + 1) + ".";
        {
            const PrintBox margin(PageLeftMargin, y, 1100 * PS - PageLeftMargin, rh);
            PrintTextAt(900 * PS - p.TextWidth(number), y + 0.05 * rh, number);
        }
        p.setFontSize(f);
        // A size above 16 stacks the three choices, each on a third of 0.9 of the row; otherwise
        // they stand side by side in three columns.
        if (f > 16) {
            const double t3 = 0.9 * rh / 3;
            const double th = p.TextHeight("X");
            // Each part on a third of the row.
            for (int s = 0; s < 3; ++s)
                PrintLinesIn({oneInThreeLabels[s] + rows[a][size_t(s)]}, 1100 * PS,
                             y + 0.05 * rh + s * t3 + (t3 - th) / 2,
                             QRectF(1100 * PS, y + 0.05 * rh + s * t3, PageRightEdge - 1100 * PS, t3));
            continue;
        }
        // f keeps this floor for the rows that follow.
        if (f < 9) f = 9;
        // With a content width of 9500 at scale 1, cw is 2500 and the columns start 500, 3500 and
        // 6500 past the left margin.
        const double cw = (PageContentWidth - 500 * PS) / 3 - 500 * PS;
        for (int s = 0; s < 3; ++s) {
            const QByteArray& alt = rows[a][size_t(s)];
            QList<QByteArray> lines;
            if (ofLines.contains(alt)) {
                // Never below the lines' floor, even where the parts' size
                // is (a large page's 9 points); cut after a whole line where
                // the row ends.
                const double start = std::max(double(basic::CLng(f)), PrintLinesFloor(12 * PS));
                lines = FitPrintLinesCut(alt, double(basic::CLng(cw)), double(basic::CLng(0.9 * rh)), start, rh, true)
                            .lines;
            } else {
                FitPrintFontToBox(alt, double(basic::CLng(cw)), double(basic::CLng(0.9 * rh)), double(basic::CLng(f)),
                                  0);
                // With no wrapped line counted by the fit, the part prints as one line.
                lines = WrappedLineCount > 0 ? FittedLines() : QList<QByteArray>{alt};
            }
            const double th = p.TextHeight("X");
            const double block = th * lines.size();
            const double x = PageLeftMargin + 500 * PS + s * (500 * PS + cw);
            // The label beside the first line stays in the row too.
            const double top = std::max(y, std::min(CentredStart(y, rh, block), y + rh - labelHeight));
            // The part's column of the row, up to the next part's label.
            const QRectF column(x + 100 * PS, y, cw + 400 * PS, rh);
            QList<QByteArray> shown;
            // Only lines that start inside the row are printed, trimmed of the blank each part
            // begins with.
            for (int l = 0; l < lines.size() && top + l * th < y + rh; ++l) shown << basic::Trim(lines[l]);
            PrintLinesIn(shown, x + 400 * PS, top, column);
            p.setFontSize(labelSize);
            PrintLinesIn({oneInThreeLabels[s]}, x + 100 * PS, top, column);
        }
    }
}

} // namespace magsheets
