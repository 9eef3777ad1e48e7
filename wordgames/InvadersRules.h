#pragma once
// The rules of Invaders II's well: how far the blocks fall a tick, which
// blocks land together and where, the flight of a shot tile, the tile bar,
// the block colours and the game-over figure. No windows; distances in
// design twips unless a scale is passed.
#include <QByteArray>
#include <array>
#include <functional>
#include <vector>

namespace wordgames::invaders {

constexpr int Columns = 10;
constexpr double ColumnLeft0 = 3480;
constexpr double ColumnPitch = 480;
constexpr double WellTop = 2760;
constexpr double WellHeight = 3600;     // the empty well a block falls through
constexpr double FirstPileTop = 6360;
constexpr double LayerHeight = 240;
constexpr double TopOutLimit = 2800;    // a landing this high ends the game
constexpr double BlockStartTop = 2520;
constexpr double BarLimit = 12000;
constexpr int FigureCellCount = 160;
constexpr int StartFallStep = 20;
constexpr int FallStepPerWin = 2;

inline double ColumnLeft(int c) { return ColumnLeft0 + ColumnPitch * c; }

// Twips a block falls in one tick at scale s: 5s + p x F, with F the free
// share of well column 5 and p from the fall step, the letters of the
// stretch and the blocks of the turn.
double FallPerTick(double s, double baseFallStep, int letterCount, int blockCount, double pileTop5, double wellTop);

// The blocks that land with block k: k and the shown blocks to its right
// up to the first hidden one, then those to its left.
std::vector<int> LandingGroup(const std::array<bool, Columns>& shown, int k);

// A group landing on the pile (design units): the cells laid, in order,
// with the pile tops of the group's columns raised one layer. `gameOver`
// when the group met the pile at the top of the well; the landing stops
// after the first cell then.
struct PileCell {
    int block = 0;
    double top = 0;
};
struct GroupLanding {
    std::vector<PileCell> cells;
    bool gameOver = false;
};
GroupLanding LandBlockGroup(std::array<double, Columns>& pileTopDesign, int columnShift, const std::vector<int>& group,
                            int k);

// One tick of a shot: the tile meets its block when the block's top is at
// or below the tile's; otherwise it goes up 500 (x s) and a fifth of the
// way sideways.
struct ShotStep {
    bool reached = false;
    double left = 0;
    double top = 0;
};
ShotStep StepShot(double tileLeft, double tileTop, double blockLeft, double blockWidth, double blockTop, double s);

// The tile bar: each tile's font shrinks 1 pt at a time until the bar
// (60 + every tile's width + 60) fits `limit`; the bar is centred in
// `areaWidth` and the tiles stand 60 apart from its left + 60.
struct TileBar {
    double fontSize = 0;
    double width = 0;
    double left = 0;
    std::vector<double> tileLefts;
};
TileBar LayTileBar(int tiles, const std::function<double(int tile, double size)>& widthAt, double fontSize,
                   double limit, double areaWidth, double gap = 60);

// Slots 1..count of the tiles, shuffled: slot s holds hidden letter
// result[s] (1-based; index 0 unused).
std::vector<int> ShuffleTileSlots(int count);

// The five block colours (&HBBGGRR); the next one always differs.
const std::array<long, 5>& BlockColours();
long NextBlockColour(long current);

// The cells of the game-over figure (82 of the 160) and where cell n
// (1..160) stands: rows from the bottom, ten cells a row from the left.
const std::vector<int>& FigureCells();
bool IsFigureCell(int n);
double FigureCellTop(int n);
double FigureCellLeft(int n);

} // namespace wordgames::invaders
