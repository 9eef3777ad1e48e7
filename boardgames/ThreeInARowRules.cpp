/*
 * Holds the plain-value rules of three in a row: the board size chosen from the pairs in play, the
 * fixed lines of three for 9, 12 and 16 cells, the turn logic in Game, and the twip places of each
 * form's cells and list rows. Game takes the cell and row keys when it is built. clickCell and
 * clickRow both go through select, which either records a selection or, once a cell and a row are
 * both selected, calls judge. judge claims the cell on a right pair, recounts both scores and
 * passes the turn. The layout functions build each Box from fixed design measures and the board's
 * column count, sharing pitchOf and RoundTwips.
 */
#include "boardgames/ThreeInARowRules.h"
#include <algorithm>
#include <cmath>

namespace threeinrow {

// Example: 11 pairs in play give 9 cells, 14 give 12, and 16 or more give 16.
int BoardSizeFor(int itemsInPlay) {
    if (itemsInPlay < 12) return 9;
    if (itemsInPlay < 16) return 12;
    return 16;
}

// Only the 12-cell board has different column and row counts, 3 by 4; 9 cells is 3 by 3 and 16
// cells is 4 by 4.
int BoardColumns(int boardSize) { return boardSize == 16 ? 4 : 3; }
int BoardRows(int boardSize) { return boardSize == 9 ? 3 : 4; }

// --- lines ---------------------------------------------------------------------------

const std::vector<Line>& LinesOf(int boardSize) {
    static const std::vector<Line> nine = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 3, 6},
                                           {1, 4, 7}, {2, 5, 8}, {0, 4, 8}, {2, 4, 6}};
    static const std::vector<Line> twelve = {
        {0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {9, 10, 11},                         // rows
        {0, 3, 6}, {3, 6, 9}, {1, 4, 7}, {4, 7, 10}, {2, 5, 8}, {5, 8, 11},   // columns
        {0, 4, 8}, {3, 7, 11},                                                // down to the right
        {2, 4, 6}, {5, 7, 9}};                                                // down to the left
    // On the 4-wide board each row and each column holds two overlapping lines of three. Only four
    // diagonals of three fit in each direction, which gives 24 lines.
    static const std::vector<Line> sixteen = {
        {0, 1, 2}, {1, 2, 3}, {4, 5, 6}, {5, 6, 7}, {8, 9, 10}, {9, 10, 11}, {12, 13, 14}, {13, 14, 15},
        {0, 4, 8}, {4, 8, 12}, {1, 5, 9}, {5, 9, 13}, {2, 6, 10}, {6, 10, 14}, {3, 7, 11}, {7, 11, 15},
        {1, 6, 11}, {0, 5, 10}, {5, 10, 15}, {4, 9, 14},
        {2, 5, 8}, {3, 6, 9}, {6, 9, 12}, {7, 10, 13}};
    // Any size other than 16 or 12 falls back to the 9-cell lines.
    if (boardSize == 16) return sixteen;
    if (boardSize == 12) return twelve;
    return nine;
}

int CountLines(const Owners& owners, int boardSize, int player) {
    int n = 0;
    // Free is -1, so an unclaimed cell never matches player 0 or 1.
    for (const Line& l : LinesOf(boardSize))
        if (owners[size_t(l.a)] == player && owners[size_t(l.b)] == player && owners[size_t(l.c)] == player) ++n;
    return n;
}

int CountLinesOfThree3x3(const Owners& owners, int player) { return CountLines(owners, 9, player); }
int CountLinesOfThree12(const Owners& owners, int player) { return CountLines(owners, 12, player); }
int CountLinesOfThree4x4(const Owners& owners, int player) { return CountLines(owners, 16, player); }

// --- moves ---------------------------------------------------------------------------

Game::Game(int boardSize, std::vector<QByteArray> cellKeys, std::vector<QByteArray> rowKeys, int firstPlayer,
           MoveOrder order)
    : size_(boardSize), cellKeys_(std::move(cellKeys)), rowKeys_(std::move(rowKeys)), player_(firstPlayer & 1),
      order_(order) {
    owners_.fill(Free);
    // Both key lists are padded or cut to the board size, so judge can index them with any cell or
    // row below size_. firstPlayer & 1 keeps the player at 0 or 1 for any int.
    cellKeys_.resize(size_t(size_));
    rowKeys_.resize(size_t(size_));
    // There is one used flag per list row; a row is marked used once it has made a right pair.
    used_.assign(size_t(size_), false);
}

int Game::claimedCells() const {
    int n = 0;
    for (int i = 0; i < size_; ++i) n += owners_[size_t(i)] != Free;
    return n;
}

Game::Result Game::clickCell(int i) {
    Result r;
    // An out-of-range or already claimed cell gives a Result with event Ignored and changes
    // nothing.
    if (i < 0 || i >= size_ || owners_[size_t(i)] != Free) return r;
    return select(cell_, row_, i, Event::CellSelected, &Result::cell);
}

Game::Result Game::clickRow(int j) {
    Result r;
    if (j < 0 || j >= size_ || used_[size_t(j)]) return r;
    // Under CellFirst a row is never selected on its own. Any row click that gets past this check
    // is judged at once.
    if (order_ == MoveOrder::CellFirst && cell_ == NoSelection) return r;
    return select(row_, cell_, j, Event::RowSelected, &Result::row);
}

Game::Result Game::select(int& mine, int other, int i, Event event, int Result::*slot) {
    Result r;
    r.player = player_;
    if (other != NoSelection) {
        // mine is cell_ or row_, so it must be set before judge reads both selections.
        mine = i;
        return judge(player_);
    }
    r.event = event;
    r.*slot = i;
    // Example: with cell 2 selected, clicking cell 5 returns CellSelected with previous 2.
    // Clicking cell 2 again returns previous -1, so the caller has nothing to unmark.
    r.previous = mine != NoSelection && mine != i ? mine : -1;
    mine = i;
    return r;
}

Game::Result Game::judge(int player) {
    Result r;
    r.cell = cell_;
    r.row = row_;
    r.player = player;
    // A right pair needs equal keys. Both indices are below size_ because clicks are range-checked
    // and the key lists were resized to size_.
    lastRight_ = cellKeys_[size_t(cell_)] == rowKeys_[size_t(row_)];
    if (lastRight_) {
        r.event = Event::Right;
        owners_[size_t(cell_)] = player;
        used_[size_t(row_)] = true;
        // Scores are counted again only after a right pair.
        for (int p = 0; p < 2; ++p) scores_[size_t(p)] = CountLines(owners_, size_, p);
    } else {
        r.event = Event::Wrong;
    }
    // The turn passes after a wrong pair as well as a right one, and both selections are cleared
    // for the next move.
    player_ = player_ == 0 ? 1 : 0;
    cell_ = row_ = NoSelection;
    return r;
}

// --- places --------------------------------------------------------------------------

double RoundTwips(double v) { return std::nearbyint(v); }

namespace {
// Gives the row pitch rounded down to a multiple of 15 twips. Example: 6000 over 9 rows is 666.7,
// giving 660; over 16 rows it is exactly 375.
double pitchOf(double listHeight, int n) { return std::floor(listHeight / n / 15) * 15; }
}

double CellTextRoom(const QByteArray& text, double boxHeight, double letterReach) {
    // A one-line text gets the whole box. With line breaks, a letter reaching 200 into a 2000 box
    // leaves 1600. A negative reach counts as 0, and the room never drops below 0.
    if (!text.contains('\n') && !text.contains('\r')) return boxHeight;
    return std::max(0.0, boxHeight - 2 * std::max(0.0, letterReach));
}

TextGeometry TextLayout(int boardSize) {
    TextGeometry g;
    g.boardSize = boardSize;
    g.columns = BoardColumns(boardSize);
    const int rows = BoardRows(boardSize);
    const double T = 480, H = 6855, G = 285;
    // Example for 9 cells: R 7335 gives a cell width of (7335 - 120) / 3 = 2405 and a height of
    // (6855 - 2 * 285) / 3 = 2095. Cells are 60 apart across and 285 apart down, starting at (120,
    // 480).
    const double R = boardSize == 12 ? 6855 : 7335;
    g.buttonShift = boardSize == 12 ? 480 : 0;
    g.cellWidth = RoundTwips(boardSize == 16 ? (R - 180) / 4 : (R - 120) / 3);
    g.cellHeight = RoundTwips((H - (rows - 1) * G) / rows);
    for (int i = 0; i < boardSize; ++i) {
        const int c = i % g.columns, r = i / g.columns;
        g.cells.push_back({120 + c * (g.cellWidth + 60), T + r * (g.cellHeight + G), g.cellWidth, g.cellHeight});
    }
    g.pitch = pitchOf(6000, boardSize);
    // On 9 cells the last column ends at 120 + 2 * 2465 + 2405 = 7455, so the rows start at 7935
    // and are 3840 wide. Each row is 30 shorter than the pitch, which leaves a gap.
    const double left = g.cells[size_t(g.columns - 1)].right() + 480;
    const double right = 10560 + 1215;   // the right edge of Return
    for (int i = 0; i < boardSize; ++i) g.rows.push_back({left, 1455 + i * g.pitch, right - left, g.pitch - 30});
    g.turnShift = left - 2640;
    g.scoreShift = right - (5040 + 1095);
    return g;
}

PicGeometry PicLayout(int boardSize) {
    PicGeometry g;
    g.boardSize = boardSize;
    g.columns = BoardColumns(boardSize);
    const int rows = BoardRows(boardSize);
    const double top = 480, height = 6975, gap = 105, listTop = 1695, listHeight = 5760;
    g.boardLeft = boardSize == 12 ? 480 : 120;
    const double width = 7215 - g.boardLeft;
    if (boardSize == 9) {
        // Example for 9 cells: a width of 7095 gives cells (7095 - 210) / 3 = 2295 wide and (6975
        // - 210) / 3 = 2255 high. The 12- and 16-cell boards use square cells of (6975 - 315) / 4
        // = 1665.
        g.cellWidth = RoundTwips((width - 2 * gap) / 3);
        g.cellHeight = RoundTwips((height - 2 * gap) / 3);
    } else {
        g.cellWidth = g.cellHeight = RoundTwips((height - 3 * gap) / 4);
    }
    g.rowHeight = pitchOf(listHeight, boardSize);
    // The list begins 120 right of the board and the rows a further 540 in; on 9 cells that is
    // 7335 and 7875.
    g.listLeft = g.boardLeft + (g.columns - 1) * gap + g.columns * g.cellWidth + 120;
    g.scoreShift = boardSize == 12 ? -360 : 0;
    for (int i = 0; i < boardSize; ++i) {
        const int c = i % g.columns, r = i / g.columns;
        const Box f{g.boardLeft + c * (g.cellWidth + gap), top + r * (g.cellHeight + gap), g.cellWidth,
                    g.cellHeight};
        g.frames.push_back(f);
        // Each picture sits 120 inside its frame on every side.
        g.pictures.push_back({f.left + 120, f.top + 120, f.width - 240, f.height - 240});
    }
    (void)rows;
    const double right = 10440 + 1335 + g.scoreShift;   // the right edge of Label6
    for (int i = 0; i < boardSize; ++i)
        g.rows.push_back({g.listLeft + 540, listTop + i * g.rowHeight, right - (g.listLeft + 540), g.rowHeight});
    return g;
}

SoundGeometry SoundLayout(int boardSize) {
    SoundGeometry g;
    g.boardSize = boardSize;
    g.columns = BoardColumns(boardSize);
    const int rows = BoardRows(boardSize);
    const double gap = 45;
    const bool twelve = boardSize == 12;
    // On 12 cells the board and the list swap their tops and heights, so the taller 7035 goes to
    // the 4-row board.
    g.boardTop = twelve ? 360 : 1455;
    const double boardHeight = twelve ? 7035 : 5940;
    g.listTop = twelve ? 1455 : 360;
    const double listHeight = twelve ? 5940 : 7035;
    // The side is rounded down to a multiple of 15: on 9 cells (5940 - 90) / 3 = 1950, on 12 cells
    // (7035 - 135) / 4 = 1725.
    g.side = std::floor((boardHeight - (rows - 1) * gap) / rows / 15) * 15;
    g.rowHeight = pitchOf(listHeight, boardSize);
    g.listLeft = (g.columns - 1) * gap + g.columns * g.side + 600;
    for (int i = 0; i < boardSize; ++i) {
        const int c = i % g.columns, r = i / g.columns;
        g.squares.push_back({360 + c * (g.side + gap), g.boardTop + r * (g.side + gap), g.side, g.side});
    }
    const double right = 10320 + 1215;   // the right edge of Return
    for (int i = 0; i < boardSize; ++i)
        g.rows.push_back({g.listLeft + 480, g.listTop + i * g.rowHeight, right - (g.listLeft + 480), g.rowHeight});
    if (twelve) {
        g.scoresOverList = true;
        const Box& first = g.rows[0];
        // The score and turn block is 2 * (855 + 120 + 975 + 120) = 4140 wide and centred on the
        // first row. Left to right it holds score 0, turn 0, turn 1 and score 1, with 120 between
        // them.
        const double blockLeft = first.left + (first.width - 2 * (855 + 120 + 975 + 120)) / 2;
        g.score0Left = blockLeft;
        g.turn0Left = g.score0Left + 855 + 120;
        g.turn1Left = g.turn0Left + 975 + 120;
        g.score1Left = g.turn1Left + 975 + 120;
    }
    return g;
}

PSGeometry PSLayout(int boardSize) {
    PSGeometry g;
    g.boardSize = boardSize;
    g.columns = BoardColumns(boardSize);
    double left0 = 240, top0 = 300, pitch = 0;
    if (boardSize == 16) {
        // Square sides: 16 cells give floor((5940 - 360) / 4 / 15) * 15 = 1395, and 12 cells give
        // (7485 - 360) / 4 = 1781.25, rounded to 1781. 9 cells give 1900 unrounded. Every pitch
        // leaves 120 between squares.
        g.side = std::floor((5940 - 360) / 4.0 / 15) * 15;
        pitch = g.side + 120;
    } else if (boardSize == 12) {
        g.side = RoundTwips((7485 - 360) / 4.0);
        left0 = 480;
        pitch = g.side + 120;
    } else {
        g.side = (5940 - 240) / 3.0;
        top0 = 1020;
        pitch = g.side + 120;
        g.lowered = 720;
    }
    for (int i = 0; i < boardSize; ++i) {
        const int c = i % g.columns, r = i / g.columns;
        g.squares.push_back({left0 + c * pitch, top0 + r * pitch, g.side, g.side});
    }
    static const double gridLefts[3] = {6420, 7965, 9510};
    static const double gridTops[3] = {1860, 3405, 4950};
    static const double bottomLefts[4] = {4875, 3330, 1785, 240};
    // Picture places do not depend on the board size. Slots 0 to 8 form a 3 by 3 grid, lowered on
    // 9 cells. Slots 9 to 11 run rightwards along the row at 6495, and slots 12 to 15 run
    // leftwards on that row from 4875 to 240.
    for (int i = 0; i < MaxCells; ++i) {
        Box b{0, 0, 1290, 1290};
        if (i < 9) {
            b.left = gridLefts[i % 3];
            b.top = gridTops[i / 3] + g.lowered;
        } else if (i < 12) {
            b.left = gridLefts[i - 9];
            b.top = 6495;
        } else {
            b.left = bottomLefts[i - 12];
            b.top = 6495;
        }
        g.pictures.push_back(b);
    }
    return g;
}

QByteArray PSLetter(int boardSize, int slot) {
    // On 16 cells the bottom row holds slots 15, 14, 13, 12, 9, 10, 11 from left to right. So slot
    // 15 gets J, slot 12 M and slot 9 N, and the row reads J to P. Every other slot and board uses
    // A plus the slot.
    if (boardSize == 16 && slot >= 9) {
        static const char sixteen[] = "NOPMLKJ";
        return QByteArray(1, sixteen[slot - 9]);
    }
    return QByteArray(1, char('A' + slot));
}

} // namespace threeinrow
