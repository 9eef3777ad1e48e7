#pragma once
// The arithmetic every tile front page shares: boxes and tile places, the
// grid shape for a number of tiles, a tile's place on its grid, the cover
// and note over a tile, the direct launch's outcome and the title texts.
// Plain functions on plain values, checked without a window.
#include <QByteArray>
#include <initializer_list>

namespace fronts {

struct GridShape { int rows = 0; int columns = 0; };
// One row of a front's grid table: from `least` visible tiles on, rows x columns.
struct GridStep { int least; int rows; int columns; };
// The first step (largest first) whose least the count reaches; below every
// step the tiles stand in one row.
GridShape GridShapeFromSteps(int visibleTiles, std::initializer_list<GridStep> steps);

struct TileArea { double x0 = 0, y0 = 0, x1 = 0, y1 = 0; };

struct Box { double left = 0, top = 0, width = 0, height = 0;
             double right() const { return left + width; }
             double bottom() const { return top + height; } };
struct TilePlace { Box picture; Box band; };

// A laid-out grid: its top left, the cell pitch, the tile's offset in its
// cell and the tile box (its picture takes 0.95 of the height, its band the
// lowest 0.15).
struct TileCells {
    double left = 0, top = 0;
    long columnPitch = 0, rowPitch = 0;
    long offsetX = 0, offsetY = 0;
    long width = 0, height = 0;
    int columns = 0;
};
// Place of the k-th visible tile (k from 0), row by row.
TilePlace PlaceInCells(const TileCells& cells, int k);

// The cover over the picture area: down to the band's top plus 15.
Box CoverBox(const Box& picture, double bandTop);

// Note over a declined tile's cover, at the current LayoutScale.
struct NoteFit { int fitWidth; int fitHeight; int startSize; double width; double left; };
NoteFit NoteFitFor(const Box& cover, double bandTop, double layoutScale);
double NoteTop(const Box& cover, double noteHeight);

enum class DirectAction { ShowFront, Launch, UnloadFront };
struct DirectDecision { DirectAction action = DirectAction::ShowFront; int tile = -1; };

QByteArray FrontTitleCaption(const QByteArray& kindName, const QByteArray& programTitle, int unitCount);
QByteArray FrontWindowCaption(const QByteArray& kindName, const QByteArray& programTitle,
                              const QByteArray& fileName);

} // namespace fronts
