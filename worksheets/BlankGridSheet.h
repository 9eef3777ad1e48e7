#pragma once
// The blank grid of a grid file: an empty table with the column headings
// along the top row and the row headings down the first column.
#include <QByteArray>
#include <QList>

namespace blankgrid {

// The first of size, size - 1, ... size - slack that divides by parts
// (size itself when none does).
long DivisibleSize(long size, int parts, int slack);
// Grid height and width for rows x columns headed cells.
struct GridBox {
    long height = 0, width = 0;
    double rowHeight = 0, columnWidth = 0;
};
GridBox BlankGridBox(long contentHeight, long contentWidth, int gridRows, int gridColumns);

void PrintBlankGridSheet(const QList<QByteArray>& rowHeads, const QList<QByteArray>& columnHeads);

} // namespace blankgrid
