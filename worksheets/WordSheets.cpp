/*
 * Builds and prints the Jumbled Words and Type list sheets. Each Prepare function turns prompts
 * and answers into a sheet struct: jumbled lines or dash patterns, plus the item count of each
 * page from ListSheetPages. Each Print function hands printListPages a lambda that draws one
 * page's rows. The lambda captures the item counter c by reference, so item indices and numbers
 * carry on from page to page. The Type sheet also measures its page's widest prompt and pattern to
 * split the row into its two columns.
 */
#include "worksheets/WordSheets.h"
#include "platform/Basic.h"
#include "shell/TextFitting.h"
#include <algorithm>
#include <functional>
#include <vector>

using basic::CLng;

namespace wordsheets {

namespace {
PrintSurface& P() { return printing::Printer(); }

// One page of a list sheet: its rows, the print scale, the content width,
// a row's height and the height of the box inside a row.
struct ListPage {
    // Rows on this page; the body loops j from 1 to n and draws a rule under every row but the
    // last.
    int n;
    // R is the content height shared by n rows, rounded down; B is 85% of R, rounded down. For
    // example, a content height of 10000 over 7 rows gives R = 1428 and B = 1213.
    double PS, W, R, B;
};

// Sets the printer up and prints the pages in turn, each started with its
// frame (and its number, when there are more).
void printListPages(const QList<int>& pages, const std::function<void(const ListPage&)>& body) {
    PrinterSetUp();
    const double PS = PrintScale;
    for (int p = 0; p < pages.size(); ++p) {
        const int n = pages[p];
        // A new page only comes before the second and later pages, so the job does not start with
        // a blank page.
        if (p > 0) P().NewPage();
        PrintPageFrame(0, QByteArray());
        // Page numbers are only printed when the sheet has more than one page.
        if (pages.size() > 1) PrintPageNumber(p + 1, int(pages.size()));
        const double R = double(basic::Int(double(PageContentHeight) / n));
        // The body runs once per page, in page order, after the frame and number are drawn.
        body({n, PS, double(PageContentWidth), R, double(basic::Int(0.85 * R))});
    }
}

} // namespace

bool TooManyWords(const QList<QByteArray>& prompts, const QList<QByteArray>& answers) {
    // Only pairs present in both lists are checked, and the first line over MaxJumbledWords
    // returns true at once. Empty lists give false.
    for (int i = 0; i < prompts.size() && i < answers.size(); ++i)
        if (SplitWords(JumbledSource(prompts[i], answers[i])).size() > MaxJumbledWords) return true;
    return false;
}

QByteArray JumbledLine(const QByteArray& source) {
    const QList<QByteArray> words = SplitWords(source);
    const QList<int> place = JumblePlaces(int(words.size()));
    QList<QByteArray> placed(words.size());
    // place[k] is the new slot of word k. Each word gets two trailing blanks, and the join below
    // adds one more in front. For example, "a b c" with places {2,0,1} gives the slots "b  ", "c
    // ", "a  ".
    for (int k = 0; k < words.size(); ++k) placed[place[k]] = words[k] + "  ";
    QByteArray line;
    for (const QByteArray& w : placed) line += " " + w;
    // Joined, the slots read " b   c   a  ", so words stand three blanks apart; Trim drops the
    // outer blanks to leave "b   c   a".
    return basic::Trim(line);
}

JumbledSheet PrepareJumbled(const QList<QByteArray>& prompts, const QList<QByteArray>& answers) {
    JumbledSheet s;
    for (int i = 0; i < prompts.size() && i < answers.size(); ++i) {
        s.lines << JumbledLine(JumbledSource(prompts[i], answers[i]));
        // ofLines runs parallel to lines. It is true when either text had a line break, which
        // JumbledSource turned into a blank.
        s.ofLines << (HoldsLineBreak(prompts[i]) || HoldsLineBreak(answers[i]));
    }
    // Pages are split by the number of lines made, which is the count of the shorter input list.
    s.pages = ListSheetPages(int(s.lines.size()));
    return s;
}

void PrintJumbledSheet(const JumbledSheet& sheet) {
    int c = 0;
    printListPages(sheet.pages, [&](const ListPage& page) {
        const auto [n, PS, W, R, B] = page;
        for (int j = 1; j <= n; ++j, ++c) {
            if (j < n) P().Line(PageLeftMargin, PageContentTop + j * R, PageRightEdge, PageContentTop + j * R);
            const double rowTop = PageContentTop + (j - 1) * R + (R - B) / 2;
            P().setFontSize(12 * PS);
            const QRectF row(PageLeftMargin, PageContentTop + (j - 1) * R, W, R);
            double X = P().TextHeight("X");
            const QByteArray number = QByteArray::number(c + 1) + ".  ";
            // The number is centred in the upper half of the row's box: its top is (B/2 - X)/2
            // below rowTop.
            PrintLinesIn({number}, 600 * PS, rowTop + (B / 2 - X) / 2, row);
            const double N = P().TextWidth(number);
            // The jumbled line may shrink to the larger of the scaled floor and the surface's
            // smallest size.
            const double floor = std::max(JumbledFloorSize * PS, PrintSurface::MinFontSize);
            // The line starts just after the number's printed width and gets the top half of the
            // box (B/2) as its height; ofLines.value gives false for an index it lacks.
            PrintJumbledRow(sheet.lines[c], sheet.ofLines.value(c), 600 * PS + N, rowTop, B / 2, W - 1000 * PS,
                            floor, row);
        }
    });
}

double TypeColumnSplit(double W, double P_, double A) {
    // The prompt column's width is proportional to the two widths. When both are zero, the split
    // is half the width.
    double S = P_ + A > 0 ? double(basic::Int(W * P_ / (P_ + A))) : 0.5 * W;
    if (S < 0.35 * W) S = 0.35 * W;
    // For example, W = 10000 with widths 3000 and 1000 gives 7500, which is cut to 6500.
    if (S > 0.65 * W) S = 0.65 * W;
    return S;
}

TypeSheet PrepareType(const QList<QByteArray>& prompts, const QList<QByteArray>& answers, int charset) {
    TypeSheet s;
    s.prompts = prompts;
    for (const QByteArray& a : answers) s.patterns << MakeDashPattern(a, charset, true);
    s.itemsToPrint = int(prompts.size());
    // itemsToPrint counts prompts. PrintTypeSheet indexes both prompts and patterns by it, so the
    // two lists are expected to be equally long.
    s.pages = ListSheetPages(s.itemsToPrint);
    return s;
}

void PrintTypeSheet(const TypeSheet& sheet) {
    int c = 0;
    printListPages(sheet.pages, [&](const ListPage& page) {
        const auto [n, PS, W, R, B] = page;
        P().setFontSize(12 * PS);
        double widestP = 0, widestA = 0;
        // The column split is measured over this page's items only, from c before the row loop
        // moves it on, at the 12-point print size.
        for (int i = c; i < c + n; ++i) {
            widestP = std::max(widestP, double(CLng(P().TextWidth(sheet.prompts[i]))));
            widestA = std::max(widestA, double(CLng(P().TextWidth(sheet.patterns[i].measuring))));
        }
        const double S = TypeColumnSplit(W, widestP, widestA);
        const double Rw = W - S;
        for (int j = 1; j <= n; ++j, ++c) {
            const double rowTop = PageContentTop + (j - 1) * R;
            if (j < n) P().Line(PageLeftMargin, rowTop + R, PageRightEdge, rowTop + R);
            P().Line(PageLeftMargin + S, rowTop, PageLeftMargin + S, rowTop + R);
            // Prompt with its number, inside the left column.
            const QByteArray& prompt = sheet.prompts[c];
            const QList<QByteArray> pl = FitPrintLines(prompt, S - 600 * PS, B, 12 * PS);
            double h = P().TextHeight("X") * pl.size();
            double y = CentredStart(rowTop + (R - B) / 2, B, h);
            // From 100 items on, the number restarts on each page (j); below that, the numbers run
            // through the whole sheet.
            const int number = sheet.itemsToPrint < 100 ? c + 1 : j;
            const QRectF left(PageLeftMargin, rowTop, S, R);
            PrintLinesIn({QByteArray::number(number) + "."}, PageLeftMargin + 100 * PS, y, left);
            PrintLinesIn(pl, PageLeftMargin + 500 * PS, y, left);
            // The answer's dashes in the right column.
            const QByteArray& measuring = sheet.patterns[c].measuring;
            const QList<QByteArray> al = FitPrintLines(measuring, Rw - 400 * PS, B, 12 * PS);
            h = P().TextHeight("X") * al.size();
            y = CentredStart(rowTop + (R - B) / 2, B, h);
            // Only the lines the column can show are turned into dashes.
            const int shown = int(std::min<qsizetype>(al.size(), qsizetype(R / P().TextHeight("X")) + 2));
            QList<QByteArray> dashes;
            for (int m = 0; m < shown; ++m) dashes << PrintedFromMeasuring(al[m]);
            PrintLinesIn(dashes, PageLeftMargin + S + 200 * PS, y, QRectF(PageLeftMargin + S, rowTop, Rw, R));
        }
    });
}

} // namespace wordsheets
