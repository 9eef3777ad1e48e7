/*
 * Lays out and prints the dialogue worksheets on the program's printer: Line Jumble, Half Lines,
 * Word Jumble, Gap Dialogue, Space, Anagrams and Find It!. Most kinds have a Prepare step that
 * turns the SheetLines into printable text with the DialogueSheetRules functions, and a Print step
 * that calls PrinterSetUp and PrintPageFrame and places text in the page's content box, scaling
 * every distance by PrintScale. Gap Dialogue, Space and Anagrams share fitLineRows, which shrinks
 * the font until the counted rows fit, then print with RowsOfLine so the printed breaks match the
 * count. Boxed text goes through FitPrintFontToBox and FittedLines, which leave the printer at the
 * size found.
 */
#include "worksheets/DialogueSheets.h"
#include "platform/Basic.h"
#include "shell/TextFitting.h"
#include "worksheets/FindItSheet.h"
#include "worksheets/PrintServices.h"
#include <algorithm>
#include <map>
#include <cmath>

namespace dialsheets {

namespace {

PrintSurface& dialSheetPrinter() { return printing::Printer(); }

double dialSheetWidth(const QByteArray& t) { return dialSheetPrinter().TextWidth(t); }

QByteArray dialSheetJoin(const QList<QByteArray>& items) {
    QByteArray out;
    for (const QByteArray& i : items) out += i;
    return out;
}

// One point smaller, unless the floor is reached; false at the floor.
double dialSheetFloor() { return std::max(DialogueSheetFloorSize * PrintScale, PrintSurface::MinFontSize); }

// Four lines round a box.
void dialSheetBox(double x1, double y1, double x2, double y2) {
    PrintSurface& p = dialSheetPrinter();
    p.Line(x1, y1, x2, y1);
    p.Line(x1, y2, x2, y2);
    p.Line(x1, y1, x1, y2);
    p.Line(x2, y1, x2, y2);
}

// A text fitted into a box: the lines to print, the printer left at the size.
QList<QByteArray> dialSheetFitted(const QByteArray& text, double width, double height, double start) {
    // Width, height and start size go through CLng before fitting; FittedLines then gives the
    // wrapped lines of that fit.
    const int size = FitPrintFontToBox(text, double(basic::CLng(width)), double(basic::CLng(height)),
                                       double(basic::CLng(start)), 0);
    dialSheetPrinter().setFontSize(size);
    QList<QByteArray> lines = FittedLines();
    // When fitting gives no lines, the text prints as one line.
    if (lines.isEmpty()) lines << text;
    return lines;
}

} // namespace

// Relies on the kinds from HalfLinesKind to Gap3Kind being numbered in a run; only those and
// Anagrams are held to the word limit.
bool KindHasWordLimit(int kind) { return (kind >= HalfLinesKind && kind <= Gap3Kind) || kind == AnagramsKind; }

// --- Line Jumble ------------------------------------------------------------------------------

void PrintLineJumbleSheet(const std::vector<QByteArray>& dealt) {
    PrinterSetUp();
    PrintPageFrame(0, "dom");
    PrintSurface& p = dialSheetPrinter();
    const double PS = PrintScale;
    // At least one band, so an empty list divides by one.
    const int n = std::max(1, int(dealt.size()));
    // Each line gets an equal band H; its box is inset 100 from the band's top and bottom, and the
    // 500-wide square is centred in the band, e.g. a content height of 9000 and 10 lines give
    // bands of 900 and boxes of 700 at PrintScale 1.
    const double H = double(PageContentHeight) / n;
    const double h = H - 200 * PS;
    const double f = 0.85 * h;
    for (int i = 0; i < int(dealt.size()); ++i) {
        const double top = PageContentTop + 100 * PS + i * H;
        dialSheetBox(PageLeftMargin, top, PageRightEdge, top + h);
        const double sq = PageContentTop + i * H + (H - 500 * PS) / 2;
        dialSheetBox(PageLeftMargin + 100 * PS, sq, PageLeftMargin + 600 * PS, sq + 500 * PS);
        // The text gets the width left of the square and margins, 85 per cent of the box height,
        // and starts at 14 points.
        const QList<QByteArray> lines = dialSheetFitted(dealt[size_t(i)], PageContentWidth - 1000 * PS, f, 14 * PS);
        const double th = p.TextHeight("X");
        // Inside the line's box, right of its square.
        PrintLinesIn(lines, 1200 * PS, CentredStart(top, h, lines.size() * th),
                     QRectF(1200 * PS, top, PageRightEdge - 1200 * PS, h));
    }
}

// --- Half Lines ---------------------------------------------------------------------------------

HalfLinesSheet PrepareHalfLines(const std::vector<SheetLine>& lines) {
    HalfLinesSheet s;
    QList<QByteArray> seconds;
    for (const SheetLine& l : lines) {
        const QList<QByteArray> words = BlankRuleWords(l.text);
        const HalfCut c = CutHalfLine(int(words.size()));
        s.beginnings << JoinHalf(words, 0, c.first);
        // cut tells the printing whether this beginning gets a box for an end's number.
        s.cut.push_back(c.second > 0);
        seconds << JoinHalf(words, c.first, c.second);
    }
    // The second halves are drawn in random order; uncut lines have empty second halves and are
    // left out, so there can be fewer ends than beginnings.
    const int n = int(lines.size());
    std::vector<bool> used(size_t(n), false);
    for (int k = 0; k < n; ++k) {
        int r;
        do r = basic::Random::below(n);
        while (used[size_t(r)]);
        used[size_t(r)] = true;
        if (!seconds[r].isEmpty()) s.ends << seconds[r];
    }
    return s;
}

namespace {
// One row of a Half Lines column; returns the printed width of its text.
double halfLinesRow(const QByteArray& label, const QByteArray& text, double X, double R, int r, double boxWidth) {
    PrintSurface& p = dialSheetPrinter();
    const double PS = PrintScale;
    // The text fits the column width and 85 per cent of the row height, starting at 12 points.
    const QList<QByteArray> lines = dialSheetFitted(text, boxWidth, 0.85 * R, 12 * PS);
    const double th = p.TextHeight("X");
    const double rowTop = PageContentTop + r * R;
    const double y = CentredStart(rowTop, R, lines.size() * th);
    const double right = std::min(X + 700 * PS + boxWidth, double(PageRightEdge));
    // The label is centred in a 300-wide slot that starts 100 left of X.
    PrintLinesIn({label}, CentredStart(X - 100 * PS, 300 * PS, p.TextWidth(label)), y,
                 QRectF(X - 100 * PS, rowTop, 400 * PS, R));
    double widest = 0;
    QList<QByteArray> shown;
    // Fitted lines that would start below the row's bottom are not printed.
    for (int j = 0; j < lines.size() && y + j * th < rowTop + R; ++j) {
        shown << basic::Trim(lines[j]);
        widest = std::max(widest, p.TextWidth(lines[j]));
    }
    PrintLinesIn(shown, X + 300 * PS, y, QRectF(X + 300 * PS, rowTop, right - X - 300 * PS, R));
    // A line wider than its column still ends in it.
    return std::min(widest, boxWidth);
}
} // namespace

void PrintHalfLinesSheet(const HalfLinesSheet& sheet) {
    PrinterSetUp();
    PrintPageFrame(1, QByteArray());
    PrintSurface& p = dialSheetPrinter();
    const double PS = PrintScale;
    const int n = int(sheet.beginnings.size());
    const int m = int(sheet.ends.size());
    // A sheet with no beginnings or no ends prints only its frame.
    if (n == 0 || m == 0) return;
    double wf = 0, ws = 0;
    for (const QByteArray& b : sheet.beginnings) wf = std::max(wf, p.TextWidth(b));
    for (const QByteArray& e : sheet.ends) ws = std::max(ws, p.TextWidth(e));
    // The width left after labels and gutters is split by the widest texts, within 40 to 60 per
    // cent.
    const double W = PageContentWidth - 1200 * PS;
    const double c1 = FirstColumnWidth(W, wf, ws);
    const double c2 = W - c1;

    const double R1 = double(PageContentHeight) / n;
    const double X1 = 700 * PS;
    for (int r = 0; r < n; ++r) {
        const double w = halfLinesRow(r % 2 == 0 ? "A:" : "B:", sheet.beginnings[r], X1, R1, r, c1 - 300 * PS);
        if (!sheet.cut[size_t(r)]) continue;
        // The box for an end's number follows the printed width of the beginning, so short
        // beginnings get their box close by.
        const double x = PageLeftMargin + 500 * PS + w + 100 * PS;
        const double y = PageContentTop + r * R1 + (R1 - 400 * PS) / 2;
        dialSheetBox(x, y, x + 400 * PS, y + 400 * PS);
    }
    const double R2 = double(PageContentHeight) / m;
    // The second column starts after the first column's share and its gutters.
    const double X2 = PageLeftMargin + 1000 * PS + c1;
    for (int r = 0; r < m; ++r)
        halfLinesRow(QByteArray::number(r + 1) + ".", sheet.ends[r], X2, R2, r, c2 - 300 * PS);
}

// --- Word Jumble ----------------------------------------------------------------------------------

WordJumbleSheet PrepareWordJumble(const std::vector<SheetLine>& lines) {
    WordJumbleSheet out;
    for (const SheetLine& l : lines) {
        const QList<QByteArray> words = BlankRuleWords(l.text);
        // Each jumbled line travels with whether its source held a line break;
        // PrintWordJumbleSheet passes that on to PrintJumbledRow.
        out.lines << JumbledLine(words, JumbleOrder(int(words.size())));
        out.ofLines << HoldsLineBreak(l.text);
    }
    return out;
}

void PrintWordJumbleSheet(const WordJumbleSheet& sheet) {
    const QList<QByteArray>& jumbled = sheet.lines;
    PrinterSetUp();
    PrintPageFrame(1, QByteArray());
    PrintSurface& p = dialSheetPrinter();
    const double PS = PrintScale;
    const int n = int(jumbled.size());
    if (n == 0) return;
    // Row heights are whole units: a content height of 9000 and 7 lines give R = 1285 and B =
    // 1092.
    const double R = double(basic::Int(double(PageContentHeight) / n));
    const double B = double(basic::Int(0.85 * R));
    for (int r = 0; r < n; ++r) {
        // Rules part the rows; none is drawn below the last.
        if (r < n - 1) p.Line(PageLeftMargin, PageContentTop + R * (r + 1), PageRightEdge, PageContentTop + R * (r + 1));
        // The label is printed at 12 points on every row, whatever size the previous row left.
        p.setFontSize(12 * PS);
        const QByteArray label = r % 2 == 0 ? "A:  " : "B:  ";
        const double rowTop = PageContentTop + R * r + (R - B) / 2;
        const QRectF row(PageLeftMargin, PageContentTop + R * r, PageContentWidth, R);
        // The label is centred in the upper half of the row's band.
        PrintLinesIn({label}, 600 * PS, rowTop + (B / 2 - p.TextHeight("X")) / 2, row);
        const double L = p.TextWidth(label);
        PrintJumbledRow(jumbled[r], sheet.ofLines.value(r), 600 * PS + L, rowTop, B / 2,
                        PageContentWidth - 1000 * PS, dialSheetFloor(), row);
    }
}

// --- Gap Dialogue ----------------------------------------------------------------------------------

std::vector<QList<QByteArray>> PrepareGapDialogue(const std::vector<SheetLine>& lines, int level,
                                                  const QByteArray& letters) {
    std::vector<QList<QByteArray>> out;
    for (const SheetLine& l : lines) {
        GapLine g = TokeniseGapLine(l.text, letters);
        MarkGaps(g, level);
        QList<QByteArray> items;
        for (const GapWord& w : g.words) items << GapToken(w);
        // Marks before the first word join the first token; a line of marks only becomes one item.
        if (!g.before.isEmpty()) {
            if (items.isEmpty()) items << g.before;
            else items[0].prepend(g.before);
        }
        out.push_back(items);
    }
    return out;
}

namespace {
// Where the rows of a sheet of dialogue lines go: each line starts a row,
// its items run on in rows limit wide.
struct LineRows {
    double limit = 0;   // a row's width
    double th = 0;      // the text height
    double P = 0;       // from one row to the next
    int rows = 0;       // the rows the page holds at that pitch
};

// A new page with its frame, then the largest size up to 16 points at which
// the rows of the items (tail counted after each item) take no more than
// the page's room divided by spread.
LineRows fitLineRows(const std::vector<QList<QByteArray>>& items, const QByteArray& tail, double spread) {
    PrinterSetUp();
    PrintPageFrame(1, QByteArray());
    PrintSurface& p = dialSheetPrinter();
    const double PS = PrintScale;
    LineRows r;
    r.limit = PageContentWidth - 800 * PS;
    // The rows get the content height less 400.
    const double room = PageContentHeight - 400 * PS;
    p.setFontSize(16 * PS);
    // Rows past what the page holds at a size are never counted.
    auto rowsAtSize = [&] {
        // most is the rows that fit at this size once the room is divided by spread; counting
        // stops past it, so long texts are not measured in full.
        const int most = int(room / spread / p.TextHeight("X"));
        return std::max(1, CountSheetRows(items, r.limit, dialSheetWidth, tail, std::max(0, most)));
    };
    int rows = 1;
    // ShrinkPrintUntil steps the size down until the rows fit or the floor is reached.
    ShrinkPrintUntil(dialSheetFloor(), [&] {
        rows = rowsAtSize();
        return !(p.TextHeight("X") * rows > room / spread);
    });
    // Counted again at the size the shrink leaves.
    rows = rowsAtSize();
    r.th = p.TextHeight("X");
    // Lines too long for the page even at the smallest size keep their rows
    // apart; the rows past the page's bottom are left out.
    r.P = std::max(std::min(room / rows, 6 * r.th), std::min(spread * r.th, room));
    // The small addition keeps a whole quotient such as 8000 / 200 from rounding down to 39.
    r.rows = std::max(1, int(room / r.P + 1e-9));
    return r;
}
} // namespace

void PrintGapDialogueSheet(const std::vector<QList<QByteArray>>& items) {
    const LineRows fit = fitLineRows(items, QByteArray(), 1);
    const double PS = PrintScale;
    const double limit = fit.limit, th = fit.th, P = fit.P;
    int q = 1;
    // q counts printed rows from 1; a line starts only while rows remain, and its rows are capped
    // to those left.
    for (size_t k = 0; k < items.size() && q <= fit.rows; ++k) {
        const QList<QList<QByteArray>> lineRows = RowsOfLine(items[k], limit, dialSheetWidth, {}, fit.rows - q + 1);
        const double y0 = PageContentTop + 200 * PS + (q - 1) * P;
        // The speaker label goes on the line's first row, centred at the text height.
        PrintRowAt(600 * PS, y0 + (P - th) / 2, P - (P - th) / 2, k % 2 == 0 ? "A: " : "B: ");
        for (const QList<QByteArray>& row : lineRows) {
            const QByteArray text = dialSheetJoin(row);
            const double top = PageContentTop + 200 * PS + (q - 1) * P;
            if (!text.isEmpty()) PrintRowAt(1200 * PS, top + (P - th) / 2, P - (P - th) / 2, text);
            ++q;
        }
    }
}

// --- Space and Anagrams -----------------------------------------------------------------------------

RewriteSheet PrepareSpace(const std::vector<SheetLine>& lines, const QByteArray& letters) {
    RewriteSheet s;
    for (const SheetLine& l : lines) s.items.push_back(SpaceSheetItems(l.text, letters));
    return s;
}

RewriteSheet PrepareAnagrams(const std::vector<SheetLine>& lines) {
    RewriteSheet s;
    for (const SheetLine& l : lines) s.items.push_back(AnagramSheetItems(l.text));
    // Counting with five blanks and printing with four breaks the rows with a little width to
    // spare.
    s.countTail = "     ";
    s.printTail = "    ";
    return s;
}

void PrintRewriteSheet(const RewriteSheet& sheet) {
    // Each row has room below it for the rewritten line.
    const LineRows fit = fitLineRows(sheet.items, sheet.countTail, 2.5);
    PrintSurface& p = dialSheetPrinter();
    const double PS = PrintScale;
    const double limit = fit.limit, P = fit.P;
    int q = 1;
    for (size_t k = 0; k < sheet.items.size() && q <= fit.rows; ++k) {
        // Labels alternate by line index, so the order from DialogueSheetLines decides A and B.
        PrintRowAt(600 * PS, PageContentTop + 200 * PS + (q - 1) * P, P, k % 2 == 0 ? "A: " : "B: ");
        for (const QList<QByteArray>& row :
             RowsOfLine(sheet.items[k], limit, dialSheetWidth, sheet.printTail, fit.rows - q + 1)) {
            const double top = PageContentTop + 200 * PS + (q - 1) * P;
            QByteArray text;
            for (const QByteArray& item : row) text += item + sheet.printTail;
            // The row's text above the line it is rewritten on.
            if (!text.isEmpty()) PrintRowAt(1200 * PS, top, 0.8 * P, text);
            p.Line(1200 * PS, top + 0.8 * P, PageRightEdge - 100 * PS, top + 0.8 * P, true);
            ++q;
        }
    }
}

// --- Find It! ---------------------------------------------------------------------------------------

void PrintDialogueFindItSheet(const std::vector<SheetLine>& lines, const QList<QByteArray>& questions) {
    PrinterSetUp();
    PrintPageFrame(1, QByteArray());
    PrintSurface& p = dialSheetPrinter();
    const double PS = PrintScale;
    const double textLimit = PageContentWidth - 800 * PS;
    const double questionLimit = PageContentWidth - 1000 * PS;
    std::vector<QList<QByteArray>> words;
    for (const SheetLine& l : lines) {
        QList<QByteArray> items;
        // Each word carries a trailing blank, so a joined row prints its words apart.
        for (const QByteArray& w : BlankRuleWords(l.text)) items << w + " ";
        words.push_back(items);
    }
    p.setFontSize(findit::FindItSmallestSize(PS));
    // The most question lines are found at the smallest size.
    const int mostLines = findit::FindItMostLines(PageContentHeight, PS, p.TextHeight("X"));
    findit::FindItMeasures m;
    // The plan tries a size on several numbers of pages: what a size lays
    // out is measured once.
    std::map<std::pair<double, int>, int> rowsMeasured;
    std::map<double, std::vector<int>> linesMeasured;
    m.setSize = [&p](double size) { p.setFontSize(size); };
    m.textHeight = [&p] { return p.TextHeight("X"); };
    // Every row of a dialogue holds its line's label or words.
    m.textRows = [&](int most) {
        // Cached by size and row cap, since the plan asks for the same pair more than once.
        const auto key = std::make_pair(p.FontSize(), most);
        auto it = rowsMeasured.find(key);
        if (it == rowsMeasured.end())
            it = rowsMeasured.emplace(key, CountSheetRows(words, textLimit, dialSheetWidth, {}, most)).first;
        // Every dialogue row counts as a text row.
        return std::vector<bool>(size_t(it->second), true);
    };
    m.questionLines = [&](int q) {
        auto it = linesMeasured.find(p.FontSize());
        if (it == linesMeasured.end()) {
            std::vector<int> counts;
            for (const QByteArray& question : questions)
                counts.push_back(int(findit::WrapFindItQuestion(question, questionLimit, dialSheetWidth, mostLines).size()));
            it = linesMeasured.emplace(p.FontSize(), std::move(counts)).first;
        }
        return it->second[size_t(q)];
    };
    // The content box of later pages is that of the first, so the plan holds for all.
    const findit::FindItPagePlan plan = findit::PlanFindItPages(m, int(questions.size()), PageContentHeight, PS);
    // The dialogue's rows at the size printed: a line's label on its first.
    p.setFontSize(plan.fontSize);
    struct Row {
        QByteArray label, text;
    };
    std::vector<Row> rows;
    for (size_t k = 0; k < words.size(); ++k) {
        // No row cap here: the plan already chose the size and the pages.
        const QList<QList<QByteArray>> ofLine = RowsOfLine(words[k], textLimit, dialSheetWidth);
        for (int r = 0; r < ofLine.size(); ++r)
            rows.push_back({r == 0 ? QByteArray(k % 2 == 0 ? "A:" : "B:") : QByteArray(), dialSheetJoin(ofLine[r])});
    }
    findit::PrintFindItPages(
        plan,
        [&](int row, double top, double rh) {
            // Row numbers past the dialogue's rows print nothing.
            if (size_t(row) >= rows.size()) return;
            const Row& r = rows[size_t(row)];
            if (!r.label.isEmpty()) PrintRowAt(700 * PS, top, rh, r.label);
            if (!r.text.isEmpty()) PrintRowAt(1200 * PS, top, rh, r.text);
        },
        [&](int q) { return findit::WrapFindItQuestion(questions[q], questionLimit, dialSheetWidth, mostLines); });
}

} // namespace dialsheets
