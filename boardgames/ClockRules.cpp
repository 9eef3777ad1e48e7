/*
 * Holds the rules and geometry of the against-the-clock game: the starting seconds and closing
 * texts of each family, the Game state machine that judges clicks and counts down, and the layout
 * of each family's board in twips. Game owns the prompt and answer keys; a click on either side
 * selects or judges a pair, and tick is called once a second by the form. The layout functions
 * build boxes through MakeGrid and Words, with sizes cut down to multiples of 15.
 */
#include "boardgames/ClockRules.h"
#include "platform/Basic.h"
#include "shell/ModuleState.h"
#include <cmath>

using basic::CLng;

namespace againstclock {

namespace {
double Int(double v) { return std::floor(v); }
// Cuts down to a multiple of 15: 1513 becomes 1500.
double Cut15(double v) { return Int(v / 15) * 15; }

// Picture tiles (picture and sound forms): empty cells by the number of pairs.
std::vector<int> TileGridEmpty(int n) {
    // Cell indices count across each row of the grid; they are the cells left out so that n tiles
    // sit in the grid.
    switch (n) {
    case 2: return {0, 2};
    case 3: return {2};
    case 5: return {4};
    case 7: return {0, 6};
    case 8: return {6};
    case 10: return {0, 9};
    case 11: return {9};
    case 13: return {8, 12, 13};
    case 14: return {0, 12};
    case 15: return {12};
    default: return {};
    }
}
// The picture grid of the picture-and-sound form leaves the end cells empty.
std::vector<int> PSGridEmpty(int n) {
    switch (n) {
    case 2: return {1, 3};
    case 3: return {3};
    case 5: return {5};
    case 7: return {2, 8};
    case 8: return {8};
    case 10: return {2, 11};
    case 11: return {11};
    case 13: return {11, 14, 15};
    case 14: return {3, 15};
    case 15: return {15};
    default: return {};
    }
}
// Counts of 7 to 9 and 13 or more fill a square grid across the whole board, so their tiles start
// at 240.
bool Wide(int n) { return (n >= 7 && n <= 9) || n >= 13; }

WordColumn Words(int n, double left, double margin, double firstTop, double span) {
    WordColumn w;
    w.left = left;
    w.margin = margin;
    w.boxWidth = 11775 - left - margin / 2;   // to the clock frame's right edge
    // Adding 15 per row before dividing makes up for the 15 each row overlaps the next. Example: 4
    // rows over 5895 give Cut15(1488.75) = 1485, with tops 1680, 3150, 4620 and 6090, so the last
    // bottom lands on 1680 + 5895 = 7575.
    w.rowHeight = Cut15((span + 15.0 * n) / n);
    for (int i = 0; i < n; ++i) w.rows.push_back({left, firstTop + i * (w.rowHeight - 15), w.boxWidth, w.rowHeight});
    return w;
}
} // namespace

int StartSeconds(Family family, int pairs) {
    // Text and picture games get 4 seconds per pair after the first, so 6 pairs give 20; the other
    // families get 4.5 per pair after the first, rounded down, so 6 give 22.
    if (family == Family::Text || family == Family::Picture) return 4 * pairs - 4;
    return int(Int((pairs - 1) * 4.5));
}

QByteArray FinishedText(int secondsLeft) {
    // Exactly one second left uses a separate closing label text.
    if (secondsLeft == 1) return LabelText(144) + " " + LabelText(145) + " 1 " + LabelText(146);
    return LabelText(144) + " " + LabelText(145) + " " + QByteArray::number(secondsLeft) + " " + LabelText(147);
}

QByteArray FinishedTitle(Family family) {
    // Text and picture games close with an empty title.
    return family == Family::Sound || family == Family::PictureSound ? LabelText(140) : QByteArray();
}

QByteArray TimeUpText() { return LabelText(148); }

// --- the game ------------------------------------------------------------------------

Game::Game(std::vector<QByteArray> promptKeys, std::vector<QByteArray> answerKeys, Order order, int startSeconds)
    : prompts_(std::move(promptKeys)), answers_(std::move(answerKeys)), order_(order), seconds_(startSeconds) {
    // Every prompt and answer starts unmatched, and the game runs from construction on.
    promptGone_.assign(prompts_.size(), false);
    answerGone_.assign(answers_.size(), false);
    running_ = true;
}

Game::Result Game::clickPrompt(int i) {
    Result r;
    // A click after the end, out of range or on a matched prompt returns the default result
    // without changing any selection.
    if (over() || i < 0 || i >= pairCount() || promptGone(i)) return r;
    r.prompt = i;
    if (selAnswer_ == NoSelection) {
        // previous reports the prompt that was selected before, or -1 when there was none.
        r.previous = selPrompt_ == NoSelection ? -1 : selPrompt_;
        selPrompt_ = i;
        r.event = Event::PromptSelected;
        return r;
    }
    selPrompt_ = i;
    r.answer = selAnswer_;
    return judge(r);
}

Game::Result Game::clickAnswer(int j) {
    Result r;
    if (over() || j < 0 || j >= int(answers_.size()) || answerGone(j)) return r;
    if (selPrompt_ == NoSelection) {
        // Sound and picture-and-sound games ignore an answer clicked before a prompt.
        if (order_ == Order::TileFirst) return r;
        r.answer = j;
        r.previous = selAnswer_ == NoSelection ? -1 : selAnswer_;
        selAnswer_ = j;
        r.event = Event::AnswerSelected;
        return r;
    }
    selAnswer_ = j;
    r.prompt = selPrompt_;
    r.answer = j;
    return judge(r);
}

Game::Result Game::judge(Result r) {
    // Keys are compared by value, so an answer matches any prompt with an equal key, not only the
    // one it was dealt with.
    const bool right = prompts_[size_t(r.prompt)] == answers_[size_t(r.answer)];
    if (right) {
        promptGone_[size_t(r.prompt)] = true;
        answerGone_[size_t(r.answer)] = true;
        ++matched_;
        r.event = Event::Right;
        // The game finishes when every pair is matched, which stops the clock through running_.
        if (matched_ == pairCount()) {
            running_ = false;
            finished_ = true;
            r.finished = true;
        }
    } else {
        r.event = Event::Wrong;
    }
    // Both selections are cleared after a right or a wrong pair alike, so the next pair starts
    // from a fresh click.
    selPrompt_ = selAnswer_ = NoSelection;
    return r;
}

Game::Tick Game::tick(bool minimised) {
    if (!running_) return Tick::Stopped;
    // Minimised ticks do not count down.
    if (minimised) return Tick::Skipped;
    --seconds_;
    // Example: from 3 seconds, ticks give Counted at 2, Counted at 1, TimeUp at 0, then Stopped on
    // every later call.
    if (seconds_ == 0) {
        running_ = false;
        timedOut_ = true;
        return Tick::TimeUp;
    }
    return Tick::Counted;
}

// --- layouts -----------------------------------------------------------------------

TextGeometry TextLayout(int n) {
    TextGeometry g;
    // Rows fill from the first box's top (480) down to the score (7230).
    g.rowHeight = Cut15(double(7230 - 480) / n);
    for (int i = 0; i < n; ++i) {
        const double top = 480 + i * (g.rowHeight - 15);
        g.promptRows.push_back({240, top, 4760, g.rowHeight});
        g.answerRows.push_back({5280, top, 4760, g.rowHeight});
    }
    // Fewer rows start from a larger font: 8 rows start at 23 points.
    g.startSize = 31 - n;
    return g;
}

Grid MakeGrid(int columns, int rows, double cellWidth, double cellHeight, double left, double top,
              std::vector<int> empty, int tiles) {
    Grid g{columns, rows, cellWidth, cellHeight, left, top, std::move(empty), {}};
    // Cells fill across each row, skip the empty indices and stop at tiles. Example: 4 by 4 with
    // 13 tiles and empty 8, 12 and 13 uses cells 0 to 7, 9 to 11, 14 and 15.
    for (int cell = 0; cell < columns * rows && int(g.cells.size()) < tiles; ++cell) {
        bool skip = false;
        for (int e : g.empty) skip = skip || e == cell;
        if (skip) continue;
        g.cells.push_back({left + cellWidth * (cell % columns), top + cellHeight * (cell / columns), cellWidth,
                           cellHeight});
    }
    return g;
}

PictureGeometry PictureLayout(int n) {
    PictureGeometry p;
    const std::vector<int> empty = TileGridEmpty(n);
    // The word boxes span from 120 above the first box to the last box's bottom.
    const double span = 5895;
    if (n <= 4) {
        const double cell = Cut15(6360.0 / 2);
        // With two pairs the grid moves left by half a cell: left 240 - 1590 = -1350, and with
        // cells 0 and 2 empty the two tiles sit in the right column at 1830, centred on the
        // 6360-wide area.
        p.grid = MakeGrid(2, 2, cell, cell, n == 2 ? 240 - cell / 2 : 240, 1440, empty, n);
        p.words = n == 2 ? Words(n, 6360 + 240 - 960 / 2, 960, 1680, span) : Words(n, 6360 + 240 + 120, 240, 1680, span);
    } else if (n <= 6) {
        const double cell = Cut15(7260.0 / 3);
        p.grid = MakeGrid(2, 3, cell, cell, 420, 600, empty, n);
        p.words = Words(n, 4840 + 240 + 300, 600, 1680, span);
    } else if (n <= 9 || n >= 13) {
        // Square grids use 3 by 3 up to nine pairs and 4 by 4 from thirteen; ten to twelve take
        // the 3 by 4 branch below.
        const int k = n <= 9 ? 3 : 4;
        p.grid = MakeGrid(k, k, Cut15(7200.0 / k), Cut15(7260.0 / k), 120, 600, empty, n);
        p.words = Words(n, 7200 + 240, 0, 1680, span);
    } else {
        p.grid = MakeGrid(3, 4, Cut15(5400.0 / 3), Cut15(7260.0 / 4), 360, 600, empty, n);
        p.words = Words(n, 5400 + 240 + 240, 480, 1680, span);
    }
    return p;
}

SoundGeometry SoundLayout(int n) {
    SoundGeometry s;
    int cols = 4, rows = 4;
    double V = 6320;
    if (n <= 4) {
        cols = rows = 2;
        s.block = 4680;
        s.gap = 480;
        V = 4680;
    } else if (n <= 6) {
        cols = 2, rows = 3;
        // The tile block narrows to two thirds for two columns: CLng(4213.33) gives 4213.
        s.block = double(CLng(6320.0 / 3 * 2));
        s.gap = 600;
    } else if (n <= 9) {
        cols = rows = 3;
        s.block = 6320;
    } else if (n <= 12) {
        cols = 3, rows = 4;
        s.block = double(CLng(6320.0 / 4 * 3));
        s.gap = 480;
    } else {
        s.block = 6320;
    }
    const double pitchW = Cut15(s.block / cols), pitchH = Cut15(V / rows);
    // Boards of five or more pairs start at 895, higher than the 1680 of the smaller ones.
    const double y0 = n <= 4 ? 1680 : 6720 + 375 - 6200;
    double x0 = Wide(n) ? 240 : 120 + s.gap / 2;
    // Two pairs move the grid half a pitch left and widen the gap to 960 only after x0 has used
    // the 480 gap.
    if (n == 2) {
        x0 -= pitchW / 2;
        s.gap = 960;
    }
    s.grid = MakeGrid(cols, rows, pitchW, pitchH, x0, y0, TileGridEmpty(n), n);
    // Example: four pairs give a pitch of 2340, tiles from 360, and words starting at 4680 + 240 +
    // 240 = 5160.
    const double x = double(CLng(n == 2 ? s.block + 240 - s.gap / 2 : s.block + 240 + s.gap / 2));
    s.words = Words(n, x, s.gap, 1680, 5775);
    return s;
}

PSGeometry PSLayout(int n) {
    PSGeometry g;
    const double Xc = 10320, Ws = 11910;
    // F and E are the board's height and top; fewer than five pairs start with a shorter board
    // placed lower.
    g.F = n < 5 ? 6120 : 7320;
    g.E = n < 5 ? 1260 : 720;
    // Seven or more tiles fill two columns of R rows: 8 pairs give R = floor(3.5) + 1 = 4.
    const int R = n < 7 ? n : int(Int((n - 1) / 2.0)) + 1;
    for (;;) {
        ++g.passes;
        if (n < 7) {
            g.C = double(CLng((g.F - 240) / n));
            g.G = 0;
            // In one column a tile is at most 1440; any excess becomes G, the space between tiles.
            if (g.C > 1440) {
                g.G = g.C - 1440;
                g.C = 1440;
            }
            g.K = g.C;
        } else {
            g.C = double(CLng((g.F - 240) / R));
            g.G = 0;
            g.K = 2 * g.C;
        }
        if (n == 5 || n == 6) g.D = double(CLng(g.F / 3 * 2));
        else if (n >= 10 && n <= 12) g.D = double(CLng(g.F / 4 * 3));
        else g.D = g.F;
        g.T = g.K + g.D + 120;
        // A board too wide for the room left of the clock shrinks; the area
        // never shrinks to nothing.
        if (g.T - 120 > Xc - 600 && g.F > 1200) {
            // Each pass makes the board 120 shorter and 60 lower. Example: 8 pairs start with T =
            // 10980; each pass lowers T by 180, so after seven shrinks F = 6480, C = 1560, T =
            // 9720 and passes is 8.
            g.F -= 120;
            g.E += 60;
            continue;
        }
        break;
    }
    g.L = double(basic::CInt((Ws - g.T) / 2));
    // A centred board that would run past 120 left of the clock is pushed left: in the 8-pair
    // example L goes from 1095 to 10320 - 9720 = 600.
    if (g.L + g.T - 120 > Xc - 120) g.L = Xc - g.T;
    // Tiles are square and 120 smaller than their pitch, leaving a 120 gap between tiles.
    const double side = g.C - 120;
    for (int i = 0; i < n; ++i) {
        if (n < 7) {
            // Two tiles in one column move three quarters of a tile right, and the pictures below
            // move to match.
            const double left = g.L + 60 + (n == 2 ? 0.75 * g.C : 0);
            if (i == 0) g.tileColumns.push_back(left);
            g.tiles.push_back({left, g.E + 120 + g.G / 2 + i * (g.C + g.G), side, side});
        } else {
            // Tile i goes to column i / R and row i % R; tileColumns gets each column's left once,
            // from its first row.
            const int u = i / R, row = i - u * R;
            const double left = g.L + 60 + u * g.C;
            if (row == 0) g.tileColumns.push_back(left);
            g.tiles.push_back({left, g.E + 120 + row * g.C, side, side});
        }
    }
    int cols = 4, rows = 4;
    if (n <= 4) cols = rows = 2;
    else if (n <= 6) cols = 2, rows = 3;
    else if (n <= 9) cols = rows = 3;
    else if (n <= 12) cols = 3, rows = 4;
    const double A = Cut15(g.D / cols), B = Cut15(g.F / rows);
    double W = g.K + g.L + 180;
    if (n == 2) W += double(CLng(0.75 * A));
    // The picture grid starts 180 right of the tile columns, at the board's top E, with the end
    // cells left empty.
    g.pictures = MakeGrid(cols, rows, A, B, W, g.E, PSGridEmpty(n), n);
    return g;
}

} // namespace againstclock
