/*
 * Lays a snake of letters on the 10 x 10 grid and runs its turn, numbering cells 10 x row + column
 * throughout. LaySnakePath draws a random path that never reuses a cell. BuildSnakeGrid writes the
 * snake's letters along that path and adds decoys and filler. SnakeTick steps points and clock
 * once a second, and SnakeCrawl walks a solved snake round the grid edges and drains it into cell
 * 90. Every random draw here goes through basic::Random::below.
 */
#include "wordgames/SnakeRules.h"
#include "platform/Basic.h"
#include <algorithm>

namespace wordgames::snake {

// Vertical neighbours differ by 10. A difference of 1 counts only within one row, so 19 and 20
// (rows 1 and 2) are not neighbours, and a cell outside 0..99 is never a neighbour.
bool Orthogonal(int a, int b) {
    if (a < 0 || b < 0 || a >= GridCells || b >= GridCells) return false;
    const int d = b - a;
    if (d == 10 || d == -10) return true;
    if (d == 1 || d == -1) return a / GridSide == b / GridSide;
    return false;
}

SnakePath LaySnakePath(int length) {
    SnakePath p;
    if (length <= 0) return p;
    // A length of zero or less returns an empty path with no restarts; anything above the grid
    // size is cut to 100 cells.
    length = std::min(length, GridCells);
    for (;;) {
        // Each attempt starts with a clear taken map and a new random first cell; only a path that
        // reaches full length leaves the outer loop.
        std::array<bool, GridCells> taken{};
        p.cells.assign(1, basic::Random::below(GridCells));
        taken[size_t(p.cells[0])] = true;
        bool deadEnd = false;
        while (int(p.cells.size()) < length && !deadEnd) {
            const int at = p.cells.back();
            std::array<bool, 4> tried{};
            int triedCount = 0;
            for (;;) {
                if (triedCount == 4) {
                    deadEnd = true;
                    break;
                }
                // The redraw below repeats until it finds a direction not yet tried from this
                // cell, so the four are tried in random order.
                int d = basic::Random::below(4);
                while (tried[size_t(d)]) d = basic::Random::below(4);
                int target = -1;
                // Directions 0 to 3 are up, down, left and right. A move off the grid leaves
                // target at -1, which is rejected just like a taken cell.
                if (d == 0 && at >= 10) target = at - 10;
                if (d == 1 && at <= 89) target = at + 10;
                if (d == 2 && at % 10 != 0) target = at - 1;
                if (d == 3 && at % 10 != 9) target = at + 1;
                if (target >= 0 && !taken[size_t(target)]) {
                    taken[size_t(target)] = true;
                    p.cells.push_back(target);
                    break;
                }
                tried[size_t(d)] = true;
                ++triedCount;
            }
        }
        // When all four directions were blocked, the whole path is thrown away and laid again,
        // counting the restart.
        if (!deadEnd) return p;
        ++p.restarts;
    }
}

SnakeGrid BuildSnakeGrid(const QByteArray& snakeLetters, int decoys, const QByteArray& table) {
    SnakeGrid g;
    // Letters past the hundredth are dropped, matching the clamp in LaySnakePath.
    const int length = std::min(int(snakeLetters.size()), GridCells);
    SnakePath path = LaySnakePath(length);
    g.path = path.cells;
    g.restarts = path.restarts;
    for (int i = 0; i < length; ++i) g.letters[size_t(g.path[size_t(i)])] = snakeLetters[i];
    int used = length;
    // Each snake letter gets up to `decoys` copies in random empty cells. Stopping once used
    // reaches 100 also keeps the redraw loop from searching a grid with no free cell.
    for (int i = 0; i < length; ++i)
        for (int k = 0; k < decoys && used < GridCells; ++k) {
            int c = basic::Random::below(GridCells);
            while (g.letters[size_t(c)] != 0) c = basic::Random::below(GridCells);
            g.letters[size_t(c)] = snakeLetters[i];
            ++used;
        }
    // Every cell still empty gets a random letter from table; with an empty table those cells stay
    // 0.
    for (char& cell : g.letters)
        if (cell == 0 && !table.isEmpty()) cell = table[basic::Random::below(int(table.size()))];
    return g;
}

QByteArray ClockBack(const QByteArray& clock) {
    const int colon = int(clock.indexOf(':'));
    // Anything without a colon followed by at least two characters reads as "0:00".
    if (colon < 0 || clock.size() < colon + 3) return "0:00";
    int minutes = clock.left(colon).toInt();
    int tens = clock[colon + 1] - '0';
    int ones = clock[colon + 2] - '0';
    // Borrows as in subtraction: "1:00" has tens and ones at 0, so a minute is taken and the
    // seconds become 59.
    if (ones > 0) {
        --ones;
    } else if (tens > 0) {
        --tens;
        ones = 9;
    } else if (minutes > 0) {
        --minutes;
        tens = 5;
        ones = 9;
    } else {
        return "0:00";
    }
    return QByteArray::number(minutes) + ':' + char('0' + tens) + char('0' + ones);
}

SnakeSecond SnakeTick(int points, const QByteArray& clock, bool withClock) {
    SnakeSecond s;
    s.points = points;
    s.clock = clock;
    // Points drop 10 a second, and at 0 or less the snake is revealed without moving the clock.
    // Reaching "0:00" returns early, so that second sets no map or flash.
    if (points > 0) {
        s.points = points - 10;
        if (withClock) {
            s.clock = ClockBack(clock);
            if (s.clock == "0:00") {
                s.timeUp = true;
                s.reveal = true;
                return s;
            }
        }
    } else {
        s.reveal = true;
    }
    if (s.points == 200) s.showMap = true;
    // From 300 points down, the first cell alternates: 300 marked, 290 plain, 280 marked, because
    // points fall by 10.
    if (s.points > 0 && s.points <= 300) s.flash = s.points % 20 == 0 ? 1 : 0;
    return s;
}

// An empty snake is finished before its first tick, so move never runs on it.
SnakeCrawl::SnakeCrawl(std::vector<int> c) : cells(std::move(c)), shown(cells.size(), true) {
    if (cells.empty()) finished_ = true;
}

// Each body cell takes the place of the one ahead, then the head moves by step: {23,24,25} with -1
// gives {22,23,24}.
void SnakeCrawl::move(int step) {
    for (size_t i = cells.size() - 1; i >= 1; --i) cells[i] = cells[i - 1];
    cells[0] += step;
}

bool SnakeCrawl::tick() {
    if (finished_) return false;
    // The crawl speeds up: the first tick drops 500 to 50, then 40, 30, 20, and it stays at 10.
    if (interval >= 101) interval = 50;
    else if (interval > 10) interval -= 10;
    const int h = cells[0];
    // A head already in the top row skips straight to the rightward run along the top.
    if (h < 10) state = 3;
    if (state == 1) {
        if (h % 10 == 0) state = 2;
        else {
            move(-1);
            return true;
        }
    }
    if (state == 2) {
        if (h < 1) state = 3;
        else {
            move(-10);
            return true;
        }
    }
    if (state == 3) {
        if (h > 8) state = 4;
        else {
            move(1);
            return true;
        }
    }
    if (state == 4) {
        if (h > 98) state = 5;
        else {
            move(10);
            return true;
        }
    }
    // Along the bottom into the corner, then the body drains into it.
    if (h >= DrainCell + 1) {
        move(-1);
        return true;
    }
    // From here the head stays in cell 90. Each tick, a shown segment takes its predecessor's
    // place, and if that place is cell 90 the predecessor is hidden.
    headRingShown = false;
    const size_t n = cells.size();
    if (n == 1) {
        shown[0] = false;
        finished_ = true;
        interval = 500;
        return false;
    }
    // After the segment before the tail has been hidden, the tail is hidden on the next tick,
    // which ends the crawl below.
    if (!shown[n - 2]) shown[n - 1] = false;
    for (size_t i = n - 1; i >= 1; --i) {
        if (!shown[i]) continue;
        cells[i] = cells[i - 1];
        if (cells[i] == DrainCell) shown[i - 1] = false;
    }
    if (!shown[n - 1]) {
        finished_ = true;
        interval = 500;
        return false;
    }
    return true;
}

} // namespace wordgames::snake
