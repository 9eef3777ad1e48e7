#pragma once
// The cut-out sheets: Pelmanism cards in a grid and dominoes that close into
// one ring. The order of the pieces and the places on the page are plain
// functions (the picture sheets share them); the two print functions print
// text pieces.
#include "worksheets/CardsPerPage.h"
#include <QByteArray>
#include <QList>
#include <QRectF>

namespace cardsheets {

// Pelmanism: the prompts then the answers, never shuffled.
QList<QByteArray> PelmanismCards(const QList<QByteArray>& prompts, const QList<QByteArray>& answers);

// Domino i joins answer i to prompt (i + 1) mod n: laid end to end they
// close into one ring. Indices only, so pictures can use it too.
struct Domino {
    int left = 0;    // the answer of this item
    int right = 0;   // the prompt of this item
};
QList<Domino> DominoRing(int n);
// The ring drawn into print order (draw an unused index for every place).
QList<Domino> ShuffleDominoes(const QList<Domino>& ring);

// The cell of card k (0-based over the page) on a grid of rows x columns
// over the content box.
struct CardGrid {
    double cellWidth = 0, cellHeight = 0, boxWidth = 0, boxHeight = 0;
};
CardGrid PelmanismGrid(long contentWidth, long contentHeight, int rows, int columns);
QRectF CardCell(const CardGrid& g, long left, long top, int k, int columns);

// The domino places of a page: with 2 columns one domino a row, with 4 two
// (the left column top to bottom, then the right one).
struct DominoPlace {
    double x0 = 0, y1 = 0, y2 = 0, width = 0;
};
QList<DominoPlace> DominoPlaces(long left, long top, long contentWidth, long contentHeight, int rows,
                                int columns, double printScale);

// Start font sizes (points, scaled).
double PelmanismStartSize(int perPage, double printScale);
double DominoStartSize(int perPage, double printScale);

// The sheets, printed on the current printer (set-up made first).
void PrintPelmanismSheet(const QList<QByteArray>& cards, const cards::Layout& layout);
struct DominoText {
    QByteArray left, right;
};
void PrintDominoSheet(const QList<DominoText>& dominoes, const cards::Layout& layout);

// Prints a text centred in a box: on one line at the start size when it
// fits, else fitted and wrapped, each line centred, the block centred.
void PrintCentredInBox(const QByteArray& text, double x, double y, double width, double height,
                       double boxWidth, double boxHeight, double startSize);

} // namespace cardsheets
