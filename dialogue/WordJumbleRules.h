#pragma once
// Rules of Word Jumble: word tiles, the deal, row spacing, the shrink of a
// row that runs too far right, where a dropped word goes, and Check. No
// window: widths come from callers, random numbers from basic::Random.
#include <QByteArray>
#include <QList>
#include <functional>
#include <vector>

namespace wordjumble {

constexpr double RowStart = 1200;   // x of a row's first tile
constexpr double RowLimit = 10500;  // a row ending right of this shrinks
constexpr double ReadableFloor = 8; // points: a row shrinks no further

// "  " + word for every word of the line.
QList<QByteArray> WordTiles(const QByteArray& line);

// Place (0-based) of every word: the first word never takes place 0 when
// the line has two words or more; the others fall where they fall.
std::vector<int> DealWordPlaces(int words);

// Row spacing for n rows: markers at firstTop + k * pitch. markerHeight is
// the measured height of a marker caption at 28 - n points. The column runs
// from top (720) to bottom and is drawn together while the pitch exceeds two
// marker heights; markerGap is the room a marker keeps below its caption.
struct RowSpacing { double pitch = 0; double firstTop = 0; };
RowSpacing SpaceRows(int rows, double markerHeight, double bottom = 7335, double markerGap = 60, double top = 720);

// The font a row of tiles takes: from startFont down by 1 point while the
// row's right end passes limitX, but not below the floor (the row may then
// run on). widthAt(size, caption) is a tile's width.
double FitRowFont(const QList<QByteArray>& captions, double startFont, double rowLeft, double limitX,
                  double floor, const std::function<double(double, const QByteArray&)>& widthAt);

// Where a dropped tile goes.
enum class DropAction { InsertBefore, Back, ToEnd };
struct DropDecision { DropAction action = DropAction::ToEnd; int target = -1; };
struct TileSpan { double left = 0, width = 0; bool locked = false; };
// onRowBand: the tile overlaps its row's marker vertically. i: the dropped
// tile (0-based). rowStart: the x of the row's start at the current scale.
DropDecision DecideDrop(bool onRowBand, double centre, int i, const std::vector<TileSpan>& tiles, double rowStart);

// The row's captions after s is dropped before t (a locked target, its own
// place or its right neighbour: unchanged, false).
bool InsertBefore(QList<QByteArray>& captions, int s, int t, int lockedPrefix);
// The word at s goes to the end of its row.
bool MoveToEnd(QList<QByteArray>& captions, int s);

// Check of all rows: each row's locked prefix grows to the right words, a
// finished line's last word gets "  " once (in the key and the caption).
struct CheckResult {
    std::vector<int> lockedWords;
    int correctLines = 0;
    QByteArray prompt, title;
};
CheckResult CheckRows(std::vector<QList<QByteArray>>& captions, std::vector<QList<QByteArray>>& key);

} // namespace wordjumble
