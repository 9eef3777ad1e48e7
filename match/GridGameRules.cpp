/*
 * Implements the grid game's rules as free functions and one class. The answer checks trim both
 * texts and compare them ignoring case, with a letter-by-letter pass added under charset 238. The
 * board pitches and the accent-button layout are plain arithmetic on twips, and random draws go
 * through basic::Rnd. GridGame holds cell owners, per-player scores, counter queues and the turn.
 * start() picks the first player and zeroes the counter counts; claim() is the only method here
 * that changes owners, scores and counters; the turn moves only through passTurn(). Players 1 and
 * 2 index three-slot arrays directly, so slot 0 is never used.
 */
#include "match/GridGameRules.h"
#include "platform/Basic.h"
#include <algorithm>
#include <cmath>

using basic::Int;

namespace gridgame {

// Exact, case-sensitive byte compare; "3inrow", an empty code and any unknown code all fall
// through to three in a row.
Mode modeFromCode(const QByteArray& code) {
    if (code == "5counters") return Mode::FiveCounters;
    if (code == "0X") return Mode::Oxo;
    return Mode::ThreeInRow;
}

namespace {
// The capital a typed or stored letter counts as under charset 238: the four
// Polish letters whose case pairs the code page's own mapping may miss, and
// the ordinary upper case for everything else.
unsigned char polishCapital(unsigned char c) {
    switch (c) {
    case 185: return 165;  // ą Ą
    case 179: return 163;  // ł Ł
    case 159: return 143;  // ź Ź
    case 191: return 175;  // ż Ż
    default: break;
    }
    return static_cast<unsigned char>(basic::UCase(QByteArray(1, static_cast<char>(c)), 238)[0]);
}

// Counts the positions where the bytes are equal or share a capital. It is true only when every
// position matched and both texts have the same length: "ab" against "abc" matches 2 of 3 and
// fails.
bool lettersMatch(const QByteArray& typed, const QByteArray& cell) {
    int matching = 0;
    for (int k = 0; k < typed.size() && k < cell.size(); ++k) {
        const unsigned char t = static_cast<unsigned char>(typed[k]);
        const unsigned char s = static_cast<unsigned char>(cell[k]);
        if (t == s || polishCapital(t) == polishCapital(s)) ++matching;
    }
    return matching == typed.size() && matching == cell.size();
}
}

// Under charset 238 a failed letter pass is not final, because the case-insensitive compare
// through basic::LCase still runs; for any other charset that compare is the only test.
bool answerIsRight(const QByteArray& cell, const QByteArray& typed, int charset) {
    // Blanks stored around a cell would make it unanswerable; both sides are trimmed.
    const QByteArray c = basic::Trim(cell);
    const QByteArray t = basic::Trim(typed);
    if (charset == 238 && lettersMatch(t, c)) return true;
    return basic::LCase(c, charset) == basic::LCase(t, charset);
}

// Walks k down from the typed length, so the first hit is the longest; lengths past the trimmed
// cell are skipped, and an empty typed text gives 0. Typed "hosue" against " House " fails at 5, 4
// and 3, then "ho" matches, giving 2. The typed text is not trimmed, so one starting with a blank
// gives 0.
int rightBeginning(const QByteArray& typed, const QByteArray& cell, int charset) {
    const QByteArray c = basic::Trim(cell);
    for (int k = static_cast<int>(typed.size()); k >= 1; --k) {
        if (k > c.size()) continue;
        if (basic::LCase(typed.left(k), charset) == basic::LCase(c.left(k), charset)) return k;
    }
    return 0;
}

// The kept text takes the cell's own letters and case: typed "HOUSx" against "house" keeps "hous".
QByteArray keptBeginning(const QByteArray& typed, const QByteArray& cell, int charset) {
    return basic::Trim(cell).left(rightBeginning(typed, cell, charset));
}

// Columns below 1 count as 1, and the share of 7960 is cut down to a whole multiple of 15. For
// example, 3 columns give 7960/3 = 2653.3, /15 = 176.9, Int 176, pitch 2640.
int columnPitch(int columns) {
    return static_cast<int>(Int(7960.0 / std::max(columns, 1) / 15) * 15);
}

// Negative row counts count as 0. R rows share 6015 among R + 1 pitches, again cut to a multiple
// of 15: 4 rows give 6015/5 = 1203, /15 = 80.2, pitch 1200.
int rowPitch(int rows) {
    return static_cast<int>(Int((6255.0 - 240) / (std::max(rows, 0) + 1) / 15) * 15);
}

// Every byte outside `plain` is collected, so punctuation is listed too. Duplicates left after
// lower-casing are dropped by a linear search, keeping the order of first appearance.
QList<QByteArray> accentLetters(const std::vector<QByteArray>& cellsInScanOrder, int charset) {
    static const QByteArray plain =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";
    QList<QByteArray> out;
    for (const QByteArray& text : cellsInScanOrder) {
        for (char ch : text) {
            if (plain.contains(ch)) continue;
            QByteArray letter(1, ch);
            const unsigned char u = static_cast<unsigned char>(ch);
            // The capitals 165, 163 and 175 go to the small letters that polishCapital pairs them
            // with; 143 falls to the last branch and 159 is already small, so both give 159.
            if (charset == 238 && (u == 165 || u == 163 || u == 143 || u == 175 || u == 159)) {
                const unsigned char low = u == 165 ? 185 : u == 163 ? 179 : u == 175 ? 191 : 159;
                letter = QByteArray(1, static_cast<char>(low));
            } else {
                letter = basic::LCase(letter, charset);
            }
            if (!out.contains(letter)) out.append(letter);
        }
    }
    return out;
}

namespace {
// Each pick is redrawn until it differs from the earlier ones. A third distinct value therefore
// needs n of at least 3, which pickOxoPart ensures.
void drawDistinct(int n, std::array<int, 3>& picked) {
    for (int i = 0; i < 3; ++i) {
        int v;
        do {
            v = static_cast<int>(Int(basic::Rnd() * n));
        } while (std::find(picked.begin(), picked.begin() + i, v) != picked.begin() + i);
        picked[i] = v;
    }
}
}

// On false the two arrays are left untouched.
bool pickOxoPart(int rows, int columns, std::array<int, 3>& pickedRows, std::array<int, 3>& pickedColumns) {
    if (rows < 3 || columns < 3) return false;
    drawDistinct(rows, pickedRows);
    drawDistinct(columns, pickedColumns);
    return true;
}

// Each i goes into a randomly drawn slot, redrawn while that slot is taken, so every slot ends
// with exactly one value; a negative n gives an empty vector.
std::vector<int> randomOrder(int n) {
    std::vector<int> order(static_cast<size_t>(std::max(n, 0)), -1);
    for (int i = 0; i < n; ++i) {
        int d;
        do {
            d = static_cast<int>(Int(basic::Rnd() * n));
        } while (order[d] >= 0);
        order[d] = i;
    }
    return order;
}

// Clamping keeps every index into the fixed MaxRows x MaxColumns owner array in range.
GridGame::GridGame(Mode mode, int rows, int columns)
    : mode_(mode), rows_(std::clamp(rows, 0, MaxRows)), columns_(std::clamp(columns, 0, MaxColumns)) {}

int GridGame::owner(int row, int column) const {
    // Off-board cells read as free (0), so lines that would run past an edge never count. Columns
    // up to MaxColumns read the array, and its cells past columns_ stay 0 because claim() refuses
    // them.
    if (row < 0 || row >= rows_ || column < 0 || column >= MaxColumns) return 0;
    return owners_[row][column];
}

// Any value other than 2 starts player 1. Owners, scores and counter cells are not reset here.
void GridGame::start(int firstPlayer) {
    current_ = firstPlayer == 2 ? 2 : 1;
    placed_ = {};
}

std::vector<Line> GridGame::linesThrough(Cell cell, int player) const {
    struct Dir { LineFamily family; int dr, dc; };
    static const Dir dirs[] = {{LineFamily::Vertical, 1, 0},
                               {LineFamily::Horizontal, 0, 1},
                               {LineFamily::Falling, 1, 1},
                               {LineFamily::Rising, -1, 1}};
    std::vector<Line> out;
    for (const Dir& d : dirs) {
        // The taken cell first, in the middle and last of the line.
        for (int pos = 0; pos < 3; ++pos) {
            Cell others[2];
            int n = 0;
            // pos puts the claimed cell at offset 0, 1 or 2 of the line: for pos 1 the steps are
            // -1 and +1, for pos 2 they are -2 and -1. Each direction yields up to three lines, so
            // one cell yields up to twelve.
            for (int step = -pos; step <= 2 - pos; ++step) {
                if (step == 0) continue;
                others[n++] = {cell.row + step * d.dr, cell.column + step * d.dc};
            }
            if (owner(others[0]) == player && owner(others[1]) == player)
                out.push_back({d.family, others[0], others[1]});
        }
    }
    return out;
}

// When the game is over or the cell is off the board, the Claim only echoes the cell. The turn is
// not changed here; that is left to passTurn().
GridGame::Claim GridGame::claim(Cell cell) {
    Claim r;
    r.cell = cell;
    if (over_ || cell.row < 0 || cell.row >= rows_ || cell.column < 0 || cell.column >= columns_) return r;
    const int p = current_;
    if (mode_ == Mode::FiveCounters) {
        // The count rises first, so the sixth claim takes the other branch. Slots 1 to 5 of
        // counters_ form the player's queue, oldest first, and shifting them down drops the
        // oldest.
        ++placed_[p];
        if (placed_[p] > 5) {
            // Counter 1 is always the oldest: its cell is given back first.
            r.freed = counters_[p][1];
            // The freed cell is emptied before the new one is scored, so it no longer counts in
            // any line through the new cell.
            if (r.freed.valid()) owners_[r.freed.row][r.freed.column] = 0;
            for (int k = 1; k <= 4; ++k) counters_[p][k] = counters_[p][k + 1];
            counters_[p][5] = cell;
            r.counterShown = 5;
        } else {
            counters_[p][placed_[p]] = cell;
            r.counterShown = placed_[p];
        }
    }
    owners_[cell.row][cell.column] = p;
    r.lines = linesThrough(cell, p);
    r.points = static_cast<int>(r.lines.size());
    // Scores add up over the game; points is the number of lines found now, so a cell that closes
    // two lines scores 2.
    scores_[p] += r.points;
    switch (mode_) {
    case Mode::ThreeInRow:
        break;
    case Mode::FiveCounters:
        // Five counters ends once the player's total reaches the target, which is 5 unless
        // setTarget changed it. Three in a row never ends here.
        r.gameOver = scores_[p] >= target_;
        break;
    case Mode::Oxo:
        // A later family draws over an earlier one.
        for (const Line& l : r.lines) {
            switch (l.family) {
            // The vertical kind carries the column as a digit, cell.column + 1, which oxoLineEnds
            // turns back into a column with kind[0] - '1'.
            case LineFamily::Vertical: r.oxoLine = QByteArray::number(cell.column + 1) + "v"; break;
            case LineFamily::Horizontal: r.oxoLine = "h"; break;
            case LineFamily::Falling: r.oxoLine = "dd"; break;
            case LineFamily::Rising: r.oxoLine = "ud"; break;
            }
        }
        // Any scoring line ends noughts and crosses.
        r.gameOver = scores_[p] > 0;
        break;
    }
    // Once over_ is set, every later claim returns the empty outcome.
    over_ = r.gameOver;
    return r;
}

// Tries one, two and then three rows. perRow is count divided by the rows, rounded up, and the
// width is room shared among perRow, capped at fullWidth. Take 10 letters, room 1500, fullWidth
// 400 and fullHeight 360. One row gives 150, too narrow; two rows give 5 per row at 300, which is
// accepted. That makes height 180 and scale min(0.75, 0.5) = 0.5, so the font is floor(5.5) = 5,
// raised to the minimum 6. Buttons run leftward, the first at firstLeft - width.
AccentButtonLayout accentButtonLayout(int count, double firstLeft, double firstTop, double fullWidth,
                                      double fullHeight, double room) {
    AccentButtonLayout out;
    out.count = std::max(0, count);
    out.width = fullWidth;
    out.height = fullHeight;
    if (out.count == 0) return out;
    int perRow = out.count;
    for (int rows = 1; rows <= 3; ++rows) {
        perRow = (out.count + rows - 1) / rows;
        out.width = std::min(fullWidth, std::floor(std::max(room, 0.0) / perRow));
        if (out.width >= MinAccentButtonWidth || rows == 3) break;
    }
    // (a room too small for even that still gives every letter a button)
    out.width = std::max(out.width, 60.0);
    // rows is recomputed from perRow because fewer rows may be enough: 4 letters tried on three
    // rows give 2 per row, which fill only 2 rows.
    out.rows = (out.count + perRow - 1) / perRow;
    out.height = std::floor(fullHeight / out.rows);
    const double scale = std::min(out.width / fullWidth, out.height / fullHeight);
    out.fontSize = std::max(6.0, std::min(11.0, std::floor(11 * scale)));
    for (int i = 0; i < out.count; ++i) {
        const int row = i / perRow, column = i % perRow;
        out.lefts.push_back(firstLeft - (column + 1) * out.width);
        out.tops.push_back(firstTop + row * out.height);
    }
    return out;
}

} // namespace gridgame
