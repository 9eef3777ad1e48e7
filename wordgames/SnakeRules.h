#pragma once
// The rules of the snake games on a 10 x 10 grid of letters: the path of
// the hidden letters, the decoys and filler, the one-second clock and
// points, and the crawl of a solved snake out of the grid. No windows;
// random draws go through the program's seedable generator.
#include <QByteArray>
#include <array>
#include <vector>

namespace wordgames::snake {

constexpr int GridSide = 10;
constexpr int GridCells = 100;
constexpr double CellSize = 435;
constexpr double CellPitch = 465;
constexpr double GridLeft = 3600;
constexpr double GridTop = 2700;
constexpr int TurnPoints = 400;
constexpr int DrainCell = 90;

// Whether b is a, one cell left, right, up or down of it (rows never wrap).
bool Orthogonal(int a, int b);

// A path of `length` cells (cell = 10 x row + column) that never enters a
// cell twice; laid again from a new first cell whenever it runs into a
// dead end. `restarts` counts those new starts.
struct SnakePath {
    std::vector<int> cells;
    int restarts = 0;
};
SnakePath LaySnakePath(int length);

// The grid of a turn: the letters along the path, `decoys` copies of each
// in free cells, and filler drawn from `table` by position in the rest.
struct SnakeGrid {
    std::array<char, GridCells> letters{};
    std::vector<int> path;
    int restarts = 0;
};
SnakeGrid BuildSnakeGrid(const QByteArray& snakeLetters, int decoys, const QByteArray& table);

// The clock of m:ss one second back ("0:10" -> "0:09", "1:00" -> "0:59").
QByteArray ClockBack(const QByteArray& clock);

// One second of a searching turn.
struct SnakeSecond {
    int points = 0;
    QByteArray clock;
    bool timeUp = false;       // the clock reached 0:00: reveal, then the end
    bool reveal = false;       // stop the second timer and reveal the snake
    bool showMap = false;      // the hint map appears
    int flash = -1;            // the first cell: 1 marked, 0 plain, -1 untouched
};
// `withClock` false: a game without a game clock (the clock is left alone).
SnakeSecond SnakeTick(int points, const QByteArray& clock, bool withClock = true);

// The solved snake leaving the grid: left along its row, up the left
// edge, right along the top, down the right edge and left along the
// bottom into cell 90, into which its body then drains. One move a tick.
class SnakeCrawl {
public:
    explicit SnakeCrawl(std::vector<int> cells);
    std::vector<int> cells;      // index 0 is the head
    std::vector<bool> shown;
    int state = 1;
    int interval = 500;          // the tick length for the next tick
    bool headRingShown = true;
    // One tick; false once the last circle has drained (the crawl ends).
    bool tick();
    bool finished() const { return finished_; }

private:
    void move(int step);
    bool finished_ = false;
};

} // namespace wordgames::snake
