#pragma once
// The printed sheets of picture-match files: the layout arithmetic as plain
// functions, and the pages printed on the current printer. Every picture is
// printed stretched into a square; a picture file that cannot be loaded is
// a printer failure (the print run abandons or retries the job).
#include "worksheets/CardSheets.h"
#include "worksheets/PrintServices.h"
#include "worksheets/SnakeSheet.h"
#include "worksheets/TextSheetRules.h"
#include <QByteArray>
#include <QLineF>
#include <QList>

namespace picsheets {

// Sheet kinds of the picture worksheet form.
enum PicSheetKind { PicMatching = 0, PicMultiMatch = 1, PicPelmanism = 2, PicType = 3, PicSnake = 4,
                    PicDominoes = 5 };

// Loads the picture file and paints it stretched into the square; throws
// PrintError naming the file when it cannot be loaded.
void PrintPictureSquare(const QByteArray& path, double x, double y, double side);

// The number printed beside item i (0-based over the run) that is k-th
// (0-based) on its page: positions over the sheet, per page above 99 items.
QByteArray PicItemNumber(int i, int k, int itemsToPrint);

// --- Matching -----------------------------------------------------------------------------
// Grid of a page of m items; rows 0 means the list layout (6 or fewer).
struct PicGrid {
    int rows = 0, columns = 0;
};
PicGrid PicMatchingGrid(int m);
// The lines of the grid layout on the upper half of the content box.
QList<QLineF> PicMatchingGridLines(int m, long left, long top, long width, long height);

struct PicMatchingSheet {
    QList<QByteArray> pictures;
    QList<QByteArray> answers;   // as printed, page by page (each page its own)
    QList<int> pages;
    int itemsToPrint = 0;
};
PicMatchingSheet PreparePicMatching(const textsheets::RunItems& run);
void PrintPicMatchingSheet(const PicMatchingSheet& sheet);

// --- The list layout of Multi-Match and Type ------------------------------------------------
struct PicListLayout {
    int columns = 1, rows = 0;
    double pictureColumn = 0, textColumn = 0;
    double rowHeight = 0, band = 0, side = 0;
};
PicListLayout PicListLayoutFor(int m, long width, long height, double printScale);

struct PicMultiMatchSheet {
    QList<textsheets::MultiMatchItem> items;   // prompt = picture path
    QList<int> pages;
};
void PrintPicMultiMatchSheet(const PicMultiMatchSheet& sheet);

struct PicTypeSheet {
    QList<QByteArray> pictures;
    QList<DashPattern> patterns;
    QList<int> pages;
    int itemsToPrint = 0;
};
PicTypeSheet PreparePicType(const textsheets::RunItems& run, int charset);
void PrintPicTypeSheet(const PicTypeSheet& sheet);

// --- Cards ------------------------------------------------------------------------------------
// Pelmanism: the pictures first, then the answers.
void PrintPicPelmanismSheet(const QList<QByteArray>& pictures, const QList<QByteArray>& answers,
                            const cards::Layout& layout);
// Dominoes: the answer on the left half, the picture on the right.
void PrintPicDominoSheet(const QList<cardsheets::DominoText>& dominoes, const cards::Layout& layout);

// --- Snake --------------------------------------------------------------------------------------
snakesheet::SnakeLimits PicSnakeLimits();
// Prepared with the picture paths in place of the prompts.
snakesheet::SnakeSheet PreparePicSnake(const QList<QByteArray>& pictures, const QList<QByteArray>& answers,
                                       int charset);
void PrintPicSnakeSheet(const snakesheet::SnakeSheet& sheet, bool solution);

} // namespace picsheets
