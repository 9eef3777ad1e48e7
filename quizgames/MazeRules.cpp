/*
 * Rules for a maze game played by a box and monsters. The walls are a fixed table, and the arrow
 * keys map to directions. Movement is tested by sampling a colour callback at probe points just
 * past the side being moved toward, and squares can let the box pass over wall colour. The file
 * also holds the monsters' chase choice, the catch test, the speed-up of intervals and the flash
 * colours.
 */
#include "quizgames/MazeRules.h"
#include "platform/Basic.h"
#include <cmath>

namespace maze {

// The table is built once and returned by reference.
const std::array<std::array<double, 4>, WallCount>& WallBoxes() {
    static const std::array<std::array<double, 4>, WallCount> walls{{
        {0, 0, 375, 1695},        {0, 1680, 375, 3375},     {0, 6360, 135, 255},      {0, 6600, 135, 1695},
        {3720, 1680, 975, 135},   {600, 5040, 375, 135},    {4440, 4800, 135, 255},   {3000, 3240, 135, 375},
        {1800, 7680, 3015, 615},  {6600, 5280, 1215, 135},  {10080, 6600, 1815, 1695}, {11760, 5400, 135, 1215},
        {9840, 3120, 135, 375},   {360, 0, 1695, 975},      {4800, 3240, 135, 255},   {6480, 0, 2295, 255},
        {6600, 3240, 15, 135},    {4440, 4800, 255, 135},   {6600, 2760, 135, 735},   {8400, 1800, 1575, 135},
        {4800, 8040, 5295, 255},  {6600, 3120, 135, 375},   {11760, 0, 255, 3135},    {8400, -120, 1695, 735},
        {2040, -120, 4455, 375},  {0, 5040, 975, 1455},     {120, 7920, 1935, 375},   {8760, 6600, 1335, 255},
        {360, 2160, 855, 1335},   {2880, 3480, 255, 135},   {3720, 1680, 135, 375},   {9720, 5160, 135, 255},
        {11640, 3120, 255, 2295}, {6480, 6720, 255, 135},   {4440, 6360, 375, 135},   {2640, 4800, 135, 255},
        {6720, 3120, 255, 135},   {6600, 1440, 135, 135},   {2640, 6240, 135, 255},   {9600, 3120, 255, 135},
        {6600, 6600, 135, 255},   {4800, 240, 135, 255},    {1200, 2160, 135, 135},   {10080, -120, 1695, 375},
    }};
    return walls;
}

Dir DirOfKey(int keyCode) {
    // The Windows virtual-key codes for the left, up, right and down arrows.
    switch (keyCode) {
    case 37: return Dir::Left;
    case 38: return Dir::Up;
    case 39: return Dir::Right;
    case 40: return Dir::Down;
    default: return Dir::None;
    }
}

// Samples points 50 s beyond the leading side, every 50 units along it. That gives 23 points
// moving across (50 .. 1150) and 33 moving up or down (50 .. 1650).
std::vector<QPointF> BoxProbe(Dir d, const QRectF& box, double s) {
    std::vector<QPointF> pts;
    const double l = box.left(), t = box.top();
    const bool across = d == Dir::Left || d == Dir::Right;
    const int last = across ? 1150 : 1650;
    for (int i = 50; i <= last; i += 50) {
        switch (d) {
        case Dir::Left: pts.emplace_back(l - 50 * s, t + i * s); break;
        case Dir::Right: pts.emplace_back(l + 1745 * s, t + i * s); break;
        case Dir::Up: pts.emplace_back(l + i * s, t - 50 * s); break;
        case Dir::Down: pts.emplace_back(l + i * s, t + 1265 * s); break;
        case Dir::None: return pts;
        }
    }
    return pts;
}

namespace {
// Level: the same place, allowing for the rounding of scaled positions.
bool mazeLevel(double a, double b) { return std::abs(a - b) < 1; }
} // namespace

// A square lets the box through when it is a visible square the box is entering along d, aligned
// within 1 unit, or when the probe point lies strictly inside the square, whether visible or not.
bool SquareLetsThrough(Dir d, const QRectF& box, const QPointF& p, const std::vector<Square>& squares) {
    for (const Square& sq : squares) {
        const QRectF& q = sq.box;
        if (sq.visible) {
            bool entering = false;
            switch (d) {
            case Dir::Left:
                entering = mazeLevel(box.top(), q.top()) && q.left() < box.left() && box.left() < q.left() + q.width();
                break;
            case Dir::Right:
                entering = mazeLevel(box.top(), q.top()) && box.left() < q.left() && q.left() < box.left() + box.width();
                break;
            case Dir::Up:
                entering = mazeLevel(box.left(), q.left()) && q.top() < box.top() && box.top() < q.top() + q.height();
                break;
            case Dir::Down:
                entering = mazeLevel(box.left(), q.left()) && box.top() < q.top() && q.top() < box.top() + box.height();
                break;
            case Dir::None: break;
            }
            if (entering) return true;
        }
        if (p.x() > q.left() && p.x() < q.left() + q.width() && p.y() > q.top() && p.y() < q.top() + q.height())
            return true;
    }
    return false;
}

// A step is blocked only by a probe point of wall colour that no square lets through.
bool BoxMayStep(Dir d, const QRectF& box, const std::vector<Square>& squares, const ColourAt& colour, double s) {
    if (d == Dir::None) return false;
    for (const QPointF& p : BoxProbe(d, box, s))
        if (colour(p.x(), p.y()) == Wall && !SquareLetsThrough(d, box, p, squares)) return false;
    return true;
}

QRectF StepBox(Dir d, const QRectF& box, double s) {
    const double step = 120 * s;
    switch (d) {
    case Dir::Left: return box.translated(-step, 0);
    case Dir::Right: return box.translated(step, 0);
    case Dir::Up: return box.translated(0, -step);
    case Dir::Down: return box.translated(0, step);
    case Dir::None: break;
    }
    return box;
}

// Returns the first visible square whose top-left is within 50 units of the box's top-left, or -1.
// The tolerance is not scaled.
int ArrivedSquare(const QRectF& box, const std::vector<Square>& squares) {
    for (size_t j = 0; j < squares.size(); ++j) {
        const Square& sq = squares[j];
        if (sq.visible && std::abs(box.top() - sq.box.top()) <= 50 && std::abs(box.left() - sq.box.left()) <= 50)
            return int(j);
    }
    return -1;
}

bool MonsterSideOpen(Dir d, const QRectF& m, const ColourAt& colour, double s) {
    // There are 19 probes on the side, and the side is open only if every one is floor, white or
    // yellow.
    for (int k = 50; k <= 950; k += 50) {
        double x = 0, y = 0;
        switch (d) {
        case Dir::Left: x = m.left() - 50 * s; y = m.top() + k * s; break;
        case Dir::Right: x = m.left() + 1025 * s; y = m.top() + k * s; break;
        case Dir::Up: x = m.left() + k * s; y = m.top() - 50 * s; break;
        case Dir::Down: x = m.left() + k * s; y = m.top() + 1025 * s; break;
        case Dir::None: return false;
        }
        const long c = colour(x, y);
        if (c != Floor && c != White && c != Yellow) return false;
    }
    return true;
}

// The monster heads toward the box along the axis with the larger gap. Monster 0 weights the
// horizontal gap by 4, and the others weight the vertical one. If neither preferred move is open,
// random open moves are tried; the result is None once all four are blocked. open is indexed by
// the Dir value 1 .. 4, as Dir(r) assumes.
Dir MonsterMove(int monster, const QRectF& m, const QRectF& box, const std::array<bool, 5>& open) {
    const double dx = double(basic::CLng(m.center().x() - box.center().x()));
    const double dy = m.center().y() - box.center().y();
    const bool acrossFirst =
        monster == 0 ? std::abs(4 * dx) >= std::abs(dy) : std::abs(dx) >= std::abs(4 * dy);
    const Dir across = dx < 0 ? Dir::Right : Dir::Left;
    // A vertical gap of 0 counts as Down.
    const Dir along = dy <= 0 ? Dir::Down : Dir::Up;
    const Dir first = acrossFirst ? across : along;
    const Dir second = acrossFirst ? along : across;
    if (open[size_t(first)]) return first;
    if (open[size_t(second)]) return second;
    std::array<bool, 5> tried{};
    for (;;) {
        if (tried[1] && tried[2] && tried[3] && tried[4]) return Dir::None;
        const int r = basic::Random::below(4) + 1;
        if (open[size_t(r)]) return Dir(r);
        tried[size_t(r)] = true;
    }
}

QRectF StepMonster(Dir d, const QRectF& m, double s) { return StepBox(d, m, s); }

// The box is caught when points 240 s in from either horizontal edge, and 120 s in from either
// vertical edge, of the monster fall strictly inside it.
bool Catches(const QRectF& m, const QRectF& box, double s) {
    auto between = [](double v, double lo, double hi) { return v > lo && v < hi; };
    const double right = m.left() + m.width(), bottom = m.top() + m.height();
    const bool across = between(right - 240 * s, box.left(), box.left() + box.width()) ||
                        between(m.left() + 240 * s, box.left(), box.left() + box.width());
    const bool down = between(bottom - 120 * s, box.top(), box.top() + box.height()) ||
                      between(m.top() + 120 * s, box.top(), box.top() + box.height());
    return across && down;
}

// Each call takes 12% off, for example 500 becomes 440.
int FasterInterval(int ms) { return basic::CInt(ms * 0.88); }

long FlashColour(int draw) {
    static const long colours[5] = {0x0000FF, 0x00FFFF, 0x0080FF, 0x000080, 0xFFFFFF};
    // Draws outside 0 .. 4 are clamped to the nearest end.
    return colours[draw < 0 ? 0 : draw > 4 ? 4 : draw];
}

} // namespace maze
