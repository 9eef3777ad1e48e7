/*
 * Lays out and prints card sheets: pelmanism cards in a grid of cells, and dominoes as two-halved
 * boxes in rows. The helpers for card lists, the domino ring and its shuffle, the cell and place
 * geometry and the start font sizes feed the two print routines. Those routines page through the
 * texts in order and hand each one to PrintCentredInBox, which shrinks and wraps a text that does
 * not fit and centres it in its cell.
 */
#include "worksheets/CardSheets.h"
#include "platform/Basic.h"
#include "platform/Label.h"
#include "shell/TextFitting.h"
#include "worksheets/PrintServices.h"
#include <vector>

namespace cardsheets {

namespace {
PrintSurface& P() { return printing::Printer(); }
} // namespace

QList<QByteArray> PelmanismCards(const QList<QByteArray>& prompts, const QList<QByteArray>& answers) {
    // Pairs beyond the shorter list are dropped; prompts come first, then their answers in the
    // same order.
    const int n = int(std::min(prompts.size(), answers.size()));
    return prompts.mid(0, n) + answers.mid(0, n);
}

QList<Domino> DominoRing(int n) {
    QList<Domino> ring;
    // Domino i joins i and i + 1, and the last wraps to 0, so the set closes into a ring: n = 3
    // gives (0,1), (1,2), (2,0).
    for (int i = 0; i < n; ++i) ring << Domino{i, (i + 1) % n};
    return ring;
}

QList<Domino> ShuffleDominoes(const QList<Domino>& ring) {
    const int n = int(ring.size());
    std::vector<bool> used(size_t(n), false);
    QList<Domino> out;
    for (int k = 0; k < n; ++k) {
        // Redraws until an unused index comes up, so the output holds each domino of the ring
        // once.
        int r;
        do r = basic::Random::below(n);
        while (used[size_t(r)]);
        used[size_t(r)] = true;
        out << ring[r];
    }
    return out;
}

CardGrid PelmanismGrid(long contentWidth, long contentHeight, int rows, int columns) {
    CardGrid g;
    g.cellHeight = double(basic::Int(double(contentHeight) / rows));
    // Cells take whole units of the content size, and the text box keeps 85 percent of each cell.
    g.boxHeight = double(basic::Int(0.85 * g.cellHeight));
    g.cellWidth = double(basic::Int(double(contentWidth) / columns));
    g.boxWidth = double(basic::Int(0.85 * g.cellWidth));
    return g;
}

QRectF CardCell(const CardGrid& g, long left, long top, int k, int columns) {
    // Cards fill the grid row by row: with 4 columns, card 6 sits in row 1, column 2.
    const int r = k / columns, c = k % columns;
    return QRectF(left + c * g.cellWidth, top + r * g.cellHeight, g.cellWidth, g.cellHeight);
}

QList<DominoPlace> DominoPlaces(long left, long top, long contentWidth, long contentHeight, int rows,
                                int columns, double PS) {
    QList<DominoPlace> places;
    const double R = double(contentHeight) / rows;
    // Unless columns is 2, places come in two columns of width D with a 300 * PS gap; with 2 a
    // single column takes the full width. Each place is its row band less 150 * PS above and
    // below.
    const bool two = columns != 2;
    const double D = two ? (contentWidth - 300 * PS) / 2 : double(contentWidth);
    for (int col = 0; col < (two ? 2 : 1); ++col) {
        const double x0 = col == 0 ? double(left) : left + D + 300 * PS;
        for (int r = 1; r <= rows; ++r)
            places << DominoPlace{x0, top + (r - 1) * R + 150 * PS, top + r * R - 150 * PS, D};
    }
    return places;
}

// perPage / 2 is integer division: 12 per page starts pelmanism text at 22 * PS and domino text at
// 16 * PS.
double PelmanismStartSize(int perPage, double PS) { return PS * (28 - perPage / 2); }
double DominoStartSize(int perPage, double PS) { return PS * (28 - perPage); }

void PrintCentredInBox(const QByteArray& text, double x, double y, double width, double height,
                       double boxWidth, double boxHeight, double startSize) {
    PrintSurface& p = P();
    const PrintBox cell(x, y, width, height);
    p.setFontSize(startSize);
    // Only a text with a line break or wider than the box is refitted; any other prints once at
    // startSize.
    if (HoldsLineBreak(text) || PrintWiderThan(text, boxWidth)) {
        p.setFontSize(FitPrintFontToBox(text, boxWidth, boxHeight, startSize, 0));
        // The fit leaves its lines in WrappedLineCount and FittedLines, so they are read right
        // after it. When nothing was wrapped, the fitted size is kept for the single print below.
        if (WrappedLineCount > 0) {
            const QList<QByteArray> lines = FittedLines();
            const double lh = p.TextHeight("X");
            const double blockTop = CentredStart(y, height, lines.size() * lh);
            // Lines are centred as a block; a line whose top falls below the cell is not printed.
            for (int m = 0; m < lines.size() && blockTop + m * lh < y + height; ++m) {
                p.CurrentX = CentredStart(x, width, p.TextWidth(lines[m]));
                p.CurrentY = blockTop + m * lh;
                p.Print(lines[m]);
            }
            return;
        }
    }
    // Blank lines before or after the text hold no line of the card.
    const QByteArray shown = WithoutOuterBlankLines(text);
    p.CurrentX = CentredStart(x, width, p.TextWidth(shown));
    p.CurrentY = CentredStart(y, height, p.TextHeight(shown));
    p.Print(shown);
}

void PrintPelmanismSheet(const QList<QByteArray>& cards, const cards::Layout& layout) {
    PrinterSetUp();
    const double PS = PrintScale;
    const double F = PelmanismStartSize(layout.perPage, PS);
    // The grid has rows x columns cells per page, while the start size comes from layout.perPage.
    const int perPage = layout.rows * layout.columns;
    // card runs on across pages, so each page goes on where the last stopped, and printing ends
    // when the cards run out.
    int card = 0;
    for (int page = 0; page < layout.pages; ++page) {
        if (page > 0) P().NewPage();
        PrintPageFrame(0, QByteArray());
        // Page numbers appear only when the sheet has more than one page.
        if (layout.pages > 1) PrintPageNumber(page + 1, layout.pages);
        const CardGrid g = PelmanismGrid(PageContentWidth, PageContentHeight, layout.rows, layout.columns);
        // Only the lines between cells are drawn here.
        for (int r = 1; r < layout.rows; ++r)
            P().Line(PageLeftMargin, PageContentTop + r * g.cellHeight, PageRightEdge,
                     PageContentTop + r * g.cellHeight);
        for (int c = 1; c < layout.columns; ++c)
            P().Line(PageLeftMargin + c * g.cellWidth, PageContentTop, PageLeftMargin + c * g.cellWidth,
                     PageBottomEdge);
        for (int k = 0; k < perPage && card < cards.size(); ++k, ++card) {
            const QRectF cell = CardCell(g, PageLeftMargin, PageContentTop, k, layout.columns);
            PrintCentredInBox(cards[card], cell.x(), cell.y(), cell.width(), cell.height(), g.boxWidth,
                              g.boxHeight, F);
        }
    }
}

void PrintDominoSheet(const QList<DominoText>& dominoes, const cards::Layout& layout) {
    PrinterSetUp();
    const double PS = PrintScale;
    const double F = DominoStartSize(layout.perPage, PS);
    int next = 0;
    for (int page = 0; page < layout.pages; ++page) {
        if (page > 0) P().NewPage();
        PrintPageFrame(0, "dom");
        const QList<DominoPlace> places = DominoPlaces(PageLeftMargin, PageContentTop, PageContentWidth,
                                                       PageContentHeight, layout.rows, layout.columns, PS);
        for (const DominoPlace& d : places) {
            const double Hw = d.width / 2;
            P().Line(d.x0, d.y1, d.x0 + d.width, d.y1);
            P().Line(d.x0, d.y2, d.x0 + d.width, d.y2);
            // Upright lines at 0, Hw and 2 Hw split each domino into a left and a right half.
            for (int k = 0; k <= 2; ++k) P().Line(d.x0 + k * Hw, d.y1, d.x0 + k * Hw, d.y2);
            if (next >= dominoes.size()) continue;   // the empty outline stays
            const double h = d.y2 - d.y1;
            const DominoText& dt = dominoes[next++];
            // Each half's text is fitted to a box of 85 percent of the half.
            PrintCentredInBox(dt.left, d.x0, d.y1, Hw, h, 0.85 * Hw, 0.85 * h, F);
            PrintCentredInBox(dt.right, d.x0 + Hw, d.y1, Hw, h, 0.85 * Hw, 0.85 * h, F);
        }
    }
}

} // namespace cardsheets
