#include "worksheets/DialogueSheets.h"
#include "platform/Basic.h"
#include "worksheets/FindItSheet.h"
#include "worksheets/PrintServices.h"
#include <algorithm>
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

void dialSheetAt(double x, double y, const QByteArray& text) {
    PrintSurface& p = dialSheetPrinter();
    p.CurrentX = x;
    p.CurrentY = y;
    p.Print(text);
}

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
    const int size = FitPrintFontToBox(text, double(basic::CLng(width)), double(basic::CLng(height)),
                                       double(basic::CLng(start)), 0);
    dialSheetPrinter().setFontSize(size);
    QList<QByteArray> lines = FittedLines();
    if (lines.isEmpty()) lines << text;
    return lines;
}

} // namespace

bool KindHasWordLimit(int kind) { return (kind >= HalfLinesKind && kind <= Gap3Kind) || kind == AnagramsKind; }

// --- Line Jumble ------------------------------------------------------------------------------

void PrintLineJumbleSheet(const std::vector<QByteArray>& dealt) {
    PrinterSetUp();
    PrintPageFrame(0, "dom");
    PrintSurface& p = dialSheetPrinter();
    const double PS = PrintScale;
    const int n = std::max(1, int(dealt.size()));
    const double H = double(PageContentHeight) / n;
    const double h = H - 200 * PS;
    const double f = 0.85 * h;
    for (int i = 0; i < int(dealt.size()); ++i) {
        const double top = PageContentTop + 100 * PS + i * H;
        dialSheetBox(PageLeftMargin, top, PageRightEdge, top + h);
        const double sq = PageContentTop + i * H + (H - 500 * PS) / 2;
        dialSheetBox(PageLeftMargin + 100 * PS, sq, PageLeftMargin + 600 * PS, sq + 500 * PS);
        const QList<QByteArray> lines = dialSheetFitted(dealt[size_t(i)], PageContentWidth - 1000 * PS, f, 14 * PS);
        const double th = p.TextHeight("X");
        const double block = lines.size() * th;
        for (int j = 0; j < lines.size(); ++j)
            dialSheetAt(1200 * PS, PageContentTop + i * H + (H - block) / 2 + j * th, lines[j]);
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
        s.cut.push_back(c.second > 0);
        seconds << JoinHalf(words, c.first, c.second);
    }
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
    const QList<QByteArray> lines = dialSheetFitted(text, boxWidth, 0.85 * R, 12 * PS);
    const double th = p.TextHeight("X");
    const double block = lines.size() * th;
    const double y = PageContentTop + r * R + (R - block) / 2;
    dialSheetAt(X - 100 * PS + (300 * PS - p.TextWidth(label)) / 2, y, label);
    double widest = 0;
    for (int j = 0; j < lines.size(); ++j) {
        dialSheetAt(X + 300 * PS, y + j * th, basic::Trim(lines[j]));
        widest = std::max(widest, p.TextWidth(lines[j]));
    }
    return widest;
}
} // namespace

void PrintHalfLinesSheet(const HalfLinesSheet& sheet) {
    PrinterSetUp();
    PrintPageFrame(1, QByteArray());
    PrintSurface& p = dialSheetPrinter();
    const double PS = PrintScale;
    const int n = int(sheet.beginnings.size());
    const int m = int(sheet.ends.size());
    if (n == 0 || m == 0) return;
    double wf = 0, ws = 0;
    for (const QByteArray& b : sheet.beginnings) wf = std::max(wf, p.TextWidth(b));
    for (const QByteArray& e : sheet.ends) ws = std::max(ws, p.TextWidth(e));
    const double W = PageContentWidth - 1200 * PS;
    const double c1 = FirstColumnWidth(W, wf, ws);
    const double c2 = W - c1;

    const double R1 = double(PageContentHeight) / n;
    const double X1 = 700 * PS;
    for (int r = 0; r < n; ++r) {
        const double w = halfLinesRow(r % 2 == 0 ? "A:" : "B:", sheet.beginnings[r], X1, R1, r, c1 - 300 * PS);
        if (!sheet.cut[size_t(r)]) continue;
        const double x = PageLeftMargin + 500 * PS + w + 100 * PS;
        const double y = PageContentTop + r * R1 + (R1 - 400 * PS) / 2;
        dialSheetBox(x, y, x + 400 * PS, y + 400 * PS);
    }
    const double R2 = double(PageContentHeight) / m;
    const double X2 = PageLeftMargin + 1000 * PS + c1;
    for (int r = 0; r < m; ++r)
        halfLinesRow(QByteArray::number(r + 1) + ".", sheet.ends[r], X2, R2, r, c2 - 300 * PS);
}

// --- Word Jumble ----------------------------------------------------------------------------------

QList<QByteArray> PrepareWordJumble(const std::vector<SheetLine>& lines) {
    QList<QByteArray> out;
    for (const SheetLine& l : lines) {
        const QList<QByteArray> words = BlankRuleWords(l.text);
        out << JumbledLine(words, JumbleOrder(int(words.size())));
    }
    return out;
}

void PrintWordJumbleSheet(const QList<QByteArray>& jumbled) {
    PrinterSetUp();
    PrintPageFrame(1, QByteArray());
    PrintSurface& p = dialSheetPrinter();
    const double PS = PrintScale;
    const int n = int(jumbled.size());
    if (n == 0) return;
    const double R = double(basic::Int(double(PageContentHeight) / n));
    const double B = double(basic::Int(0.85 * R));
    for (int r = 0; r < n; ++r) {
        if (r < n - 1) p.Line(PageLeftMargin, PageContentTop + R * (r + 1), PageRightEdge, PageContentTop + R * (r + 1));
        p.setFontSize(12 * PS);
        const QByteArray label = r % 2 == 0 ? "A:  " : "B:  ";
        const double rowTop = PageContentTop + R * r + (R - B) / 2;
        dialSheetAt(600 * PS, rowTop + (B / 2 - p.TextHeight("X")) / 2, label);
        const double L = p.TextWidth(label);
        ShrinkPrintToWidth(jumbled[r], PageContentWidth - 1000 * PS, dialSheetFloor());
        dialSheetAt(600 * PS + L, rowTop + (B / 2 - p.TextHeight("X")) / 2, jumbled[r]);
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
    const double room = PageContentHeight - 400 * PS;
    p.setFontSize(16 * PS);
    int rows = 1;
    ShrinkPrintUntil(dialSheetFloor(), [&] {
        rows = std::max(1, CountSheetRows(items, r.limit, dialSheetWidth, tail));
        return !(p.TextHeight("X") * rows > room / spread);
    });
    rows = std::max(1, CountSheetRows(items, r.limit, dialSheetWidth, tail));
    r.th = p.TextHeight("X");
    r.P = std::min(room / rows, 6 * r.th);
    return r;
}
} // namespace

void PrintGapDialogueSheet(const std::vector<QList<QByteArray>>& items) {
    const LineRows fit = fitLineRows(items, QByteArray(), 1);
    const double PS = PrintScale;
    const double limit = fit.limit, th = fit.th, P = fit.P;
    int q = 1;
    for (size_t k = 0; k < items.size(); ++k) {
        const QList<QList<QByteArray>> lineRows = RowsOfLine(items[k], limit, dialSheetWidth);
        const double y0 = PageContentTop + 200 * PS + (q - 1) * P + (P - th) / 2;
        dialSheetAt(600 * PS, y0, k % 2 == 0 ? "A: " : "B: ");
        for (const QList<QByteArray>& row : lineRows) {
            const QByteArray text = dialSheetJoin(row);
            if (!text.isEmpty())
                dialSheetAt(1200 * PS, PageContentTop + 200 * PS + (q - 1) * P + (P - th) / 2, text);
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
    for (size_t k = 0; k < sheet.items.size(); ++k) {
        dialSheetAt(600 * PS, PageContentTop + 200 * PS + (q - 1) * P, k % 2 == 0 ? "A: " : "B: ");
        for (const QList<QByteArray>& row : RowsOfLine(sheet.items[k], limit, dialSheetWidth, sheet.printTail)) {
            const double top = PageContentTop + 200 * PS + (q - 1) * P;
            QByteArray text;
            for (const QByteArray& item : row) text += item + sheet.printTail;
            if (!text.isEmpty()) dialSheetAt(1200 * PS, top, text);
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
        for (const QByteArray& w : basic::Trim(l.text).split(' '))
            if (!w.isEmpty()) items << w + " ";
        words.push_back(items);
    }
    findit::FindItMeasures m;
    m.setSize = [&p](double size) { p.setFontSize(size); };
    m.textHeight = [&p] { return p.TextHeight("X"); };
    m.textRows = [&] { return 1 + CountSheetRows(words, textLimit, dialSheetWidth); };
    m.questionLines = [&](int q) {
        return int(findit::WrapFindItQuestion(questions[q], questionLimit, dialSheetWidth).size());
    };
    const int count = int(questions.size());
    // The content box of later pages is that of the first, so the plan holds for all.
    const findit::FindItPagePlan plan = findit::PlanFindItPages(m, count, PageContentHeight, PS);
    const int pages = int(plan.pageRows.size());
    int next = 0;
    for (int pg = 0; pg < pages; ++pg) {
        StartSheetPage(pg + 1, pages);
        p.setFontSize(plan.fontSize);
        const int used = std::max(1, plan.pageRows[size_t(pg)]);
        const double H = (PageContentHeight - 400 * PS) / used;
        auto T = [&](int q) { return PageContentTop + 200 * PS + (q - 1) * H; };
        int q = 1;
        if (pg == 0) {
            for (size_t k = 0; k < words.size(); ++k) {
                dialSheetAt(700 * PS, T(q), k % 2 == 0 ? "A:" : "B:");
                for (const QList<QByteArray>& row : RowsOfLine(words[k], textLimit, dialSheetWidth)) {
                    const QByteArray text = dialSheetJoin(row);
                    if (!text.isEmpty()) dialSheetAt(1200 * PS, T(q), text);
                    ++q;
                }
            }
            ++q;   // the empty row after the dialogue
        }
        const int last = pg + 1 < pages && plan.firstQuestion[size_t(pg + 1)] >= 0
                             ? plan.firstQuestion[size_t(pg + 1)]
                             : count;
        if (plan.firstQuestion[size_t(pg)] >= 0) next = plan.firstQuestion[size_t(pg)];
        for (; next < last && q <= used; ++next) {
            dialSheetAt(600 * PS, T(q), QByteArray::number(next + 1) + ".");
            for (const QByteArray& line : findit::WrapFindItQuestion(questions[next], questionLimit, dialSheetWidth)) {
                // A question too tall for any page is cut at the page's bottom.
                if (q + 1 > used) break;
                dialSheetAt(1200 * PS, T(q), line);
                ++q;
                p.Line(1200 * PS, T(q) + 0.8 * H, PageRightEdge - 200 * PS, T(q) + 0.8 * H, true);
                ++q;
            }
        }
    }
}

} // namespace dialsheets
