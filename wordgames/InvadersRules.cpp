/*
 * Pure rules for Invaders II's well, in design twips. They cover the fall step of a tick, the
 * group of blocks that lands with a block and the pile tops it raises, one step of a shot tile,
 * the tile bar's font size and places, the tile shuffle, the block colours and the game-over
 * figure's cells. The caller owns the pile-top array, and LandBlockGroup changes it in place. The
 * tables are function-local statics, so no other state lasts between calls.
 */
#include "wordgames/InvadersRules.h"
#include "shell/TextFitting.h"
#include "platform/Basic.h"
#include <algorithm>

namespace wordgames::invaders {

// The free share f shrinks as column 5's pile rises, so blocks slow down; with the pile at wellTop
// only 5s is left. E.g. s=1, step 20, 8 letters, 8 blocks, pile 6360, well 2760: f=1,
// p=20-80+100=40, fall 45.
double FallPerTick(double s, double baseFallStep, int letterCount, int blockCount, double pileTop5, double wellTop) {
    const double f = (pileTop5 - wellTop) / (WellHeight * s);
    // Past ten letters, p loses 2 plus one for every whole five extra letters: 17 letters give
    // 20-3=17.
    const double p = letterCount > 10 ? baseFallStep * s - (2 + basic::Int((letterCount - 10) / 5.0))
                                      : baseFallStep * s - blockCount * 10 + 100;
    return 5 * s + p * f;
}

// The order matters to LandBlockGroup: k first, then rightwards, then leftwards, each run stopping
// at the first hidden block. With shown 3..6 and k=4 the group is 4,5,6,3. An out-of-range k gives
// an empty group.
std::vector<int> LandingGroup(const std::array<bool, Columns>& shown, int k) {
    std::vector<int> g;
    if (k < 0 || k >= Columns) return g;
    g.push_back(k);
    for (int i = k + 1; i < Columns && shown[size_t(i)]; ++i) g.push_back(i);
    for (int i = k - 1; i >= 0 && shown[size_t(i)]; --i) g.push_back(i);
    return g;
}

// Every cell is laid at k's pile top, not at its own column's, and the other columns' tops are set
// to that top minus one layer: a top of 6360 makes them 6120. col clamps the shifted column into
// 0..9.
GroupLanding LandBlockGroup(std::array<double, Columns>& pileTopDesign, int columnShift, const std::vector<int>& group,
                            int k) {
    GroupLanding r;
    auto col = [columnShift](int i) { return size_t(std::clamp(columnShift + i, 0, Columns - 1)); };
    const double top = pileTopDesign[col(k)];
    for (int i : group) {
        r.cells.push_back({i, top});
        if (i != k) pileTopDesign[col(i)] = top - LayerHeight;
        // When the group starts with k, as LandingGroup's does, a game-over return leaves every
        // pile top as it was.
        if (top <= TopOutLimit) {
            r.gameOver = true;
            return r;
        }
    }
    // k's own top drops last because the loop reads it for every cell.
    pileTopDesign[col(k)] = top - LayerHeight;
    return r;
}

// The position is unchanged on reaching. Otherwise the sideways test uses the block's centre but
// closes a fifth of the gap to its left edge: a tile at 5000 and a block at 4000, 480 wide, give
// 4800.
ShotStep StepShot(double tileLeft, double tileTop, double blockLeft, double blockWidth, double blockTop, double s) {
    ShotStep r{false, tileLeft, tileTop};
    if (blockTop >= tileTop) {
        r.reached = true;
        return r;
    }
    r.top = tileTop - 500 * s;
    if (tileLeft > blockLeft + blockWidth / 2) r.left = tileLeft - (tileLeft - blockLeft) / 5;
    else r.left = tileLeft + (blockLeft - tileLeft) / 5;
    return r;
}

// The width is recomputed at the chosen size, and left goes negative when the bar is wider than
// areaWidth. E.g. three 400-wide tiles: 60+3x460=1440, centred in 12000 at 5280, tiles at 5340,
// 5800 and 6260.
TileBar LayTileBar(int tiles, const std::function<double(int, double)>& widthAt, double fontSize, double limit,
                   double areaWidth, double gap) {
    TileBar bar;
    auto widthOfBar = [&](double size) {
        double w = gap;
        for (int t = 1; t <= tiles; ++t) w += widthAt(t, size) + gap;
        return w;
    };
    bar.fontSize = FirstFittingSize(fontSize, 1, StepsWhileAbove(fontSize, 1, 1),
                                    [&](double size) { return widthOfBar(size) <= limit; });
    bar.width = widthOfBar(bar.fontSize);
    bar.left = (areaWidth - bar.width) / 2;
    double x = bar.left + gap;
    for (int t = 1; t <= tiles; ++t) {
        bar.tileLefts.push_back(x);
        x += widthAt(t, bar.fontSize) + gap;
    }
    return bar;
}

// A slot is redrawn until a free one turns up, so each letter 1..count gets its own slot. A count
// of 0 or less returns just the unused index 0.
std::vector<int> ShuffleTileSlots(int count) {
    std::vector<int> slotOf(size_t(std::max(0, count)) + 1, 0);
    for (int i = 1; i <= count; ++i) {
        int s = basic::Random::below(count) + 1;
        while (slotOf[size_t(s)] != 0) s = basic::Random::below(count) + 1;
        slotOf[size_t(s)] = i;
    }
    return slotOf;
}

const std::array<long, 5>& BlockColours() {
    static const std::array<long, 5> colours = {0xC000C0, 0xFF00FF, 0xC00000, 0x0000C0, 0x008000};
    return colours;
}

// If current is not one of the five, the first draw is kept.
long NextBlockColour(long current) {
    long c = current;
    while (c == current) c = BlockColours()[size_t(basic::Random::below(5))];
    return c;
}

const std::vector<int>& FigureCells() {
    static const std::vector<int> cells = {
        14,  15,  16,  17,  23,  24,  25,  26,  27,  28,  32,  33,  34,  35,  36,  37,  38,  39,  42,  44,  45,
        46,  47,  49,  52,  53,  58,  59,  62,  63,  64,  65,  66,  67,  68,  69,  72,  73,  74,  75,  76,  77,
        78,  79,  82,  83,  84,  85,  86,  87,  88,  89,  92,  93,  95,  96,  98,  99,  102, 103, 104, 105, 106,
        107, 108, 109, 113, 114, 115, 116, 117, 118, 123, 124, 125, 126, 127, 128, 134, 135, 136, 137};
    return cells;
}

bool IsFigureCell(int n) {
    const auto& c = FigureCells();
    return std::find(c.begin(), c.end(), n) != c.end();
}

// Row r counts from the bottom, 255 a row: cell 1 stands at 6345, and cell 137, in row 13, at
// 3030.
double FigureCellTop(int n) {
    const int r = int(basic::Int((n - 1) / 10.0));
    return 6600 - 255.0 * (r + 1);
}

// Cell 137: r=13, c=7, so left is 3480+480x6=6360.
double FigureCellLeft(int n) {
    const int r = int(basic::Int((n - 1) / 10.0));
    const int c = n - 10 * r;
    return ColumnLeft0 + ColumnPitch * (c - 1);
}

} // namespace wordgames::invaders
