#pragma once
// The word-search sheet: each answer hidden letter by letter as a "snake"
// of neighbouring cells (up, down, left, right; never through a taken cell)
// in a grid filled with random letters, the list of placed items under it,
// and on request a solution sheet with every path drawn in.
#include "worksheets/PrintServices.h"
#include <QByteArray>
#include <QList>

namespace snakesheet {

// Grid size and give-up limits (the picture sheets pass their own).
struct SnakeLimits {
    int columns = 30;
    int rows = 20;
    int maxLetters = 30;         // longer words are left out
    int firstCellTries = 300;    // draws hitting taken cells before giving up
    int restarts = 500;          // restarts of one word before giving up
};

// Refused when an answer, trimmed, is empty or holds no letter.
bool SnakeRefused(const QList<QByteArray>& answers, int charset);
// The letters of an answer as hidden: the letters of the trimmed answer,
// upper-cased by the code page (Polish: the 1250 capitals).
QByteArray SnakeLetters(const QByteArray& answer, int charset);
QByteArray SnakeUpper(const QByteArray& letters, int charset);

struct PlacedWord {
    int item = 0;           // index into the items handed in
    QByteArray letters;     // as hidden
    QList<int> cells;       // cell of each letter
};
struct SnakeGrid {
    int columns = 30, rows = 20;
    QByteArray cells;       // columns x rows characters, row by row
    QList<PlacedWord> placed;   // in placement order
};
// Places the words (already in placement order: one entry per item, empty
// entries are never placed) and fills the rest from the letter set. A word
// with more letters than the limit is skipped; giving up on one word drops
// it and all after it.
SnakeGrid PlaceSnakeWords(const QList<QByteArray>& words, int charset, const SnakeLimits& limits = {});
// The items drawn into placement order (an unused index for every turn).
QList<int> SnakeOrder(int n);

struct SnakeSheet {
    SnakeGrid grid;
    QList<QByteArray> prompts;        // of the placed items, in placement order
    QList<DashPattern> patterns;
};
SnakeSheet PrepareSnake(const QList<QByteArray>& prompts, const QList<QByteArray>& answers, int charset,
                        const SnakeLimits& limits = {});
// Where the grid went on the page.
struct SnakeGridPlace {
    double left = 0, gridTop = 0, cell = 0;
};
// The grid with its border and letters (printer set-up and page frame made
// first), and the solution's strokes along every placed word.
SnakeGridPlace PrintSnakeGrid(const SnakeGrid& grid);
void PrintSnakeStrokes(const SnakeGrid& grid, const SnakeGridPlace& place);
// Prints the sheet; with solution the paths are drawn over the grid.
void PrintSnakeSheet(const SnakeSheet& sheet, bool solution);
// The second PDF file beside the first: " solution" added to its name.
QString SolutionPdfPath(const QString& path);

} // namespace snakesheet
