/*
 * Prints an empty grid sheet with the column headings across the top row and the row headings down
 * the first column. BlankGridBox sizes the grid from the page content area, trimming height and
 * width until they divide evenly into the rows and columns plus one heading row and column.
 * PrintBlankGridSheet then sets up the printer and draws the frame, the rules and the headings in
 * that order.
 */
#include "worksheets/BlankGridSheet.h"
#include "worksheets/CardSheets.h"
#include "worksheets/PrintServices.h"

namespace blankgrid {

namespace {
PrintSurface& P() { return printing::Printer(); }
} // namespace

// Example: size 1000, parts 7, slack 12: 1000 down to 995 leave remainders, and 994, which is 7
// times 142, is returned.
long DivisibleSize(long size, int parts, int slack) {
    for (long v = size; v >= size - slack && v > 0; --v)
        if (v % parts == 0) return v;
    return size;
}

GridBox BlankGridBox(long contentHeight, long contentWidth, int gridRows, int gridColumns) {
    GridBox b;
    // rows + 1 and columns + 1 cells make room for the heading row and column; the height may lose
    // up to 12 units and the width up to 5.
    b.height = DivisibleSize(contentHeight, gridRows + 1, 12);
    b.width = DivisibleSize(contentWidth, gridColumns + 1, 5);
    b.rowHeight = double(b.height) / (gridRows + 1);
    b.columnWidth = double(b.width) / (gridColumns + 1);
    return b;
}

void PrintBlankGridSheet(const QList<QByteArray>& rowHeads, const QList<QByteArray>& columnHeads) {
    PrinterSetUp();
    const double PS = PrintScale;
    PrintPageFrame(0, QByteArray());
    const int rows = int(rowHeads.size()), columns = int(columnHeads.size());
    const GridBox b = BlankGridBox(PageContentHeight, PageContentWidth, rows, columns);
    const double R = b.rowHeight, K = b.columnWidth;
    for (int r = 0; r <= rows; ++r) {
        const double y = PageContentTop + r * R;
        P().Line(PageLeftMargin, y, PageRightEdge, y);
        if (r == 1) {   // the rule under the headings, thick
            P().Line(PageLeftMargin, y + 10 * PS, PageRightEdge, y + 10 * PS);
            P().Line(PageLeftMargin, y - 10 * PS, PageRightEdge, y - 10 * PS);
        }
    }
    for (int c = 0; c <= columns; ++c) {
        const double x = PageLeftMargin + c * K;
        P().Line(x, PageContentTop, x, PageBottomEdge);
        if (c == 1) {
            P().Line(x + 10 * PS, PageContentTop, x + 10 * PS, PageBottomEdge);
            P().Line(x - 10 * PS, PageContentTop, x - 10 * PS, PageBottomEdge);
        }
    }
    // Row heading i goes in the first column of row i + 1, column heading j in the first row of
    // column j + 1, each fitted 100 * PS inside its cell from a start size of 10 * PS.
    for (int i = 0; i < rows; ++i)
        cardsheets::PrintCentredInBox(rowHeads[i], PageLeftMargin, PageContentTop + (i + 1) * R, K, R, K - 100 * PS,
                                      R - 100 * PS, 10 * PS);
    for (int j = 0; j < columns; ++j)
        cardsheets::PrintCentredInBox(columnHeads[j], PageLeftMargin + (j + 1) * K, PageContentTop, K, R,
                                      K - 100 * PS, R - 100 * PS, 10 * PS);
}

} // namespace blankgrid
