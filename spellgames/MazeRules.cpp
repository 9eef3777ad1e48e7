/*
 * Holds the rules of a 15-by-11 maze spelling game without drawing anything. It builds wall sets
 * from two fixed cell tables, lays a word's hidden letters and random filler letters over the
 * cells, and moves up to four chasers toward the player. MazeGame holds all the shared state, and
 * a form drives it through key() and the tick methods. start() must run first: it picks the first
 * word, builds the board and the maze, and sets the flags that say which timers run. Every catch,
 * whether from a key, a chaser step or the time bar, goes through startCatch(), and flashTick()
 * then sends everyone home and takes a life.
 */
#include "spellgames/MazeRules.h"
#include "platform/Basic.h"
#include "spellgames/SpellingKit.h"
#include <algorithm>
#include <cmath>

namespace maze {

namespace {
// The wall tables as stored: cell numbers, each followed by a space.
const char* const MazeVerticalTable =
    "2 3 5 6 8 11 13 18 19 21 23 24 26 29 34 38 40 41 43 47 50 52 53 55 58 59 62 64 66 67 68 71 74 76 78 84 87 93 "
    "94 95 96 97 98 100 101 104 106 108 110 113 116 118 119 125 126 130 131 133 137 138 139 142 143 151 153 157 "
    "159 161 162 ";
const char* const MazeHorizontalTable =
    "18 25 27 30 31 34 37 38 41 43 45 47 50 52 54 55 57 61 62 63 66 68 72 75 79 85 86 88 89 91 93 99 103 105 107 "
    "110 114 117 119 121 124 126 128 129 132 135 138 141 143 146 149 151 154 155 158 159 162 ";

// Reads a number at each space, at most `limit` of them.
std::vector<int> mazeReadTable(const char* text, int limit) {
    std::vector<int> cells;
    int value = 0;
    bool inNumber = false;
    // The size check stops the scan once `limit` numbers are read, so any text after them is
    // ignored. Only a space ends a number, so a final number with no space after it is never
    // stored.
    for (const char* p = text; *p && int(cells.size()) < limit; ++p) {
        if (*p == ' ') {
            if (inNumber) cells.push_back(value);
            value = 0;
            inNumber = false;
        } else if (*p >= '0' && *p <= '9') {
            value = value * 10 + (*p - '0');
            inNumber = true;
        }
    }
    return cells;
}

// Int(Rnd x n) for any n, as the arithmetic gives it (n may be 0 or below).
int mazeIntRnd(double n) { return int(std::floor(basic::Rnd() * n)); }
} // namespace

// Cells sit 480 design units apart from an origin of 2400 left and 2520 top. For example, cell 16
// (column 1, row 1) has left 2880 and top 3000.
double CellLeft(int cell) { return 2400 + 480 * ColumnOf(cell); }
double CellTop(int cell) { return 2520 + 480 * RowOf(cell); }

// The function-local static parses the table on the first call only, and every later caller shares
// the same read-only list.
const std::vector<int>& VerticalWallCells() {
    static const std::vector<int> cells = mazeReadTable(MazeVerticalTable, 70);
    return cells;
}
const std::vector<int>& HorizontalWallCells() {
    static const std::vector<int> cells = mazeReadTable(MazeHorizontalTable, 57);
    return cells;
}

// The wall right of a cell is the left wall of the next cell, hence vert[cell + 1]. The column
// check stops cell 14 from reading cell 15, which starts the next row.
bool Walls::canGoRight(int cell) const { return ColumnOf(cell) < Columns - 1 && !vert[size_t(cell + 1)]; }
bool Walls::canGoLeft(int cell) const { return ColumnOf(cell) > 0 && !vert[size_t(cell)]; }
bool Walls::canGoUp(int cell) const { return RowOf(cell) > 0 && !hor[size_t(cell)]; }
// The wall below a cell is the top wall of the cell beneath it. The row check keeps the index
// inside the 165 entries: cell 150 would otherwise read hor[165].
bool Walls::canGoDown(int cell) const { return RowOf(cell) < Rows - 1 && !hor[size_t(cell + Columns)]; }
int Walls::openSides(int cell) const {
    return int(canGoRight(cell)) + int(canGoLeft(cell)) + int(canGoUp(cell)) + int(canGoDown(cell));
}

// Table entries index the arrays directly, so each must be below CellCount. Walls not in a table
// stay off in every maze built from this.
Walls AllListedWalls() {
    Walls w;
    for (int c : VerticalWallCells()) w.vert[size_t(c)] = true;
    for (int c : HorizontalWallCells()) w.hor[size_t(c)] = true;
    return w;
}

// A listed wall is removed when the draw gives 1 or 2, so each survives with chance one in three.
// Connectivity is not checked here.
Walls BuildFirstMaze() {
    Walls w = AllListedWalls();
    for (int i = 0; i < CellCount; ++i) {
        if (w.vert[size_t(i)] && mazeIntRnd(3) > 0) w.vert[size_t(i)] = false;
        if (w.hor[size_t(i)] && mazeIntRnd(3) > 0) w.hor[size_t(i)] = false;
    }
    return w;
}

Walls BuildLaterMaze(int wordsSolved) {
    Walls w = AllListedWalls();
    // The draw range shrinks by 3 per solved word. At 0 words the range is 300 and a wall stays
    // only on draws 1..100, one in three. At 50 words the range is 150, two in three. At 67 words
    // the range is 99, so draws reach at most 99 and every listed wall stays.
    const double range = 300 - 3.0 * wordsSolved;
    for (int i = 0; i < CellCount; ++i) {
        if (w.vert[size_t(i)] && mazeIntRnd(range) + 1 > 100) w.vert[size_t(i)] = false;
        if (w.hor[size_t(i)] && mazeIntRnd(range) + 1 > 100) w.hor[size_t(i)] = false;
    }
    return w;
}

// Runs a flood fill from cell 0 using a stack. Each cell is counted the first time it is seen, so
// the count reaches 165 only when every cell is reachable.
bool MazeConnected(const Walls& w) {
    std::array<bool, CellCount> seen{};
    std::vector<int> todo{0};
    seen[0] = true;
    int reached = 1;
    while (!todo.empty()) {
        const int c = todo.back();
        todo.pop_back();
        const int next[4] = {w.canGoRight(c) ? c + 1 : -1, w.canGoLeft(c) ? c - 1 : -1,
                             w.canGoUp(c) ? c - Columns : -1, w.canGoDown(c) ? c + Columns : -1};
        for (int n : next)
            if (n >= 0 && !seen[size_t(n)]) {
                seen[size_t(n)] = true;
                ++reached;
                todo.push_back(n);
            }
    }
    return reached == CellCount;
}

int OpenPassages(const Walls& w) {
    int n = 0;
    // Looking only right and down counts each open passage once. The passage between cells 0 and 1
    // is counted from cell 0 only.
    for (int c = 0; c < CellCount; ++c) n += int(w.canGoRight(c)) + int(w.canGoDown(c));
    return n;
}

int CopiesOfEachLetter(int letterCount) {
    // Int(12 / n x 10) taken in whole numbers, so no rounding of the
    // quotient can cost a copy.
    if (letterCount <= 0) return 0;
    // Whole-number division caps the letters laid at 120. For example, 7 letters give 17 copies
    // (119 cells) and 12 letters give 10. This leaves free cells in the 165, so the retry loop in
    // SetUpWord always finds one.
    return 120 / std::min(letterCount, spelling::MazeWindow);
}

// Picks the played positions, masks them in the display, and lays `copies` upper-case copies of
// each played letter on distinct random cells. Every remaining cell then gets a random alphabet
// letter.
WordBoard SetUpWord(const QByteArray& rawAnswer, const QByteArray& alphabet, int fontCharset) {
    WordBoard b;
    b.answer = basic::Trim(rawAnswer);
    // A huge answer (a broken file's) is played and shown as far as the
    // answer's label shows it.
    const spelling::HiddenRun run = spelling::ChooseShownRun(b.answer, alphabet, spelling::MazeWindow);
    b.playedPositions = run.positions;
    b.display = spelling::MaskShown(b.answer, run.positions);
    b.copies = CopiesOfEachLetter(int(run.positions.size()));
    for (int pos : run.positions) {
        const QByteArray letter(1, spelling::UpperOf(b.answer.at(pos), fontCharset));
        for (int k = 0; k < b.copies; ++k) {
            int r;
            // Redraws until the cell is free. This always ends because at most 120 of the 165
            // cells are taken.
            do r = basic::Random::below(CellCount);
            while (b.taken[size_t(r)]);
            b.taken[size_t(r)] = true;
            b.captions[size_t(r)] = letter;
        }
    }
    for (int i = 0; i < CellCount; ++i) {
        // With an empty alphabet, filler cells keep empty captions, and the draw below never
        // indexes an empty array.
        if (b.taken[size_t(i)] || alphabet.isEmpty()) continue;
        const char c = alphabet[mazeIntRnd(double(alphabet.size()))];
        b.captions[size_t(i)] = QByteArray(1, spelling::UpperOf(c, fontCharset));
    }
    // This is -1 when the run hid nothing, so a zap on such a word does nothing.
    b.nextMark = int(b.display.indexOf(spelling::HiddenLetterMark));
    return b;
}

// --- chasers ----------------------------------------------------------------------

namespace {
// MazeNone makes mazeOpen false and mazeTarget return the same cell, so a chaser with no direction
// stays put.
enum MazeDir { MazeNone = -1, MazeUp = 0, MazeDown = 1, MazeLeft = 2, MazeRight = 3 };

bool mazeOpen(const Walls& w, int cell, int d) {
    switch (d) {
    case MazeUp: return w.canGoUp(cell);
    case MazeDown: return w.canGoDown(cell);
    case MazeLeft: return w.canGoLeft(cell);
    case MazeRight: return w.canGoRight(cell);
    default: return false;
    }
}
int mazeTarget(int cell, int d) {
    switch (d) {
    case MazeUp: return cell - Columns;
    case MazeDown: return cell + Columns;
    case MazeLeft: return cell - 1;
    case MazeRight: return cell + 1;
    default: return cell;
    }
}
} // namespace

// Each chaser heads toward the player's column and row by its own rule, moves one open step at
// random when that is blocked, and stays put when it has no open side.
int ChaserStep(int chaser, const std::array<int, 4>& cells, int playerCell, const Walls& w) {
    const int cell = cells[size_t(chaser)];
    const int col = ColumnOf(cell), row = RowOf(cell);
    const int pc = ColumnOf(playerCell), pr = RowOf(playerCell);
    const int dx = std::abs(pc - col), dy = std::abs(pr - row);
    // The direction is MazeNone when the chaser already shares the player's column (or row, for
    // vertical).
    const int horizontal = pc > col ? MazeRight : pc < col ? MazeLeft : MazeNone;
    const int vertical = pr > row ? MazeDown : pr < row ? MazeUp : MazeNone;
    bool useH = false, useV = false;
    switch (chaser) {
    case 0:
    case 1: useH = useV = true; break;
    // Chaser 2 always tries sideways and tries vertical only once it shares the player's column.
    // Chaser 3 mirrors this with rows.
    case 2: useH = true; useV = pc == col; break;
    default: useV = true; useH = pr == row; break;
    }
    const bool hOpen = useH && mazeOpen(w, cell, horizontal);
    const bool vOpen = useV && mazeOpen(w, cell, vertical);
    int d = MazeNone;
    if (hOpen && vOpen) {
        // On a tie only chaser 0 goes sideways. For example, with dx = dy = 3, chaser 0 moves
        // right or left while the others move up or down. At cell 0 chasing cell 82 (dx 7, dy 5),
        // the move is right.
        const bool sideways = chaser == 0 ? dx >= dy : dx > dy;
        d = sideways ? horizontal : vertical;
    } else if (hOpen) {
        d = horizontal;
    } else if (vOpen) {
        d = vertical;
    } else if (w.openSides(cell) > 0) {
        // openSides > 0 guarantees an open direction exists, so the redraw ends.
        do d = basic::Random::below(4);
        while (!mazeOpen(w, cell, d));
    }
    const int target = mazeTarget(cell, d);
    // Every other chaser blocks the target, including ones that have not joined and still wait at
    // home. The chaser then keeps its cell for this tick.
    for (int k = 0; k < 4; ++k)
        if (k != chaser && cells[size_t(k)] == target) return cell;
    return target;
}

int SpedUpInterval(int interval, int wordsSolved) {
    if (wordsSolved <= 25) return interval;
    // Each call starts from the interval left by the previous word. For 800 this gives 824 at 26
    // words and 842 at 27. The change is zero at 30 words and shortens the interval from 31 on.
    const int next = interval - 6 * wordsSolved + 180;
    // The rule runs below zero after enough words: keep the last interval.
    return next < 1 ? interval : next;
}

// --- the game --------------------------------------------------------------------

MazeGame::MazeGame(TextsRef list, int count, int fontCharset)
    : charset(fontCharset), alphabet(spelling::MazeLetters(fontCharset)), answers(list.packed()),
      itemCount(std::min(count, int(list.size()))) {
    // max keeps a negative count from turning into a huge size_t. The vector holds itemCount + 1
    // marks.
    wordUsed.assign(size_t(std::max(itemCount, 0)) + 1, false);
}

int MazeGame::unusableItem() const {
    // With no items, item 0 is reported as unusable.
    if (itemCount <= 0) return 0;
    // An answer is unusable when it is empty after trimming or holds no letter of the alphabet.
    for (int i = 0; i < itemCount; ++i)
        if (spelling::AnswerUnusable(answers[size_t(i)], alphabet)) return i;
    return -1;
}

void MazeGame::chooseWord() {
    int r;
    // This needs an unused word among the first itemCount. start() clears the marks, and
    // completeWord() clears them again once every word has been played.
    do r = basic::Random::below(itemCount);
    while (wordUsed[size_t(r)]);
    wordUsed[size_t(r)] = true;
    wordIndex = r;
}

void MazeGame::start() {
    // A new game starts a new cycle of words.
    std::fill(wordUsed.begin(), wordUsed.end(), false);
    score = 0;
    lives = 3;
    gameOver = false;
    wordsSolved = 0;
    wordsSinceReset = 0;
    // chooseWord() sets wordIndex, so it must come before SetUpWord reads the answer.
    chooseWord();
    board = SetUpWord(answers[size_t(wordIndex)], alphabet, charset);
    walls = BuildFirstMaze();
    playerCell = PlayerHome;
    chaserCells = ChaserHomes;
    // Only chaser 0 is joined and running at the start. The others join through joinChasers() as
    // words are solved.
    chaserJoined = {true, false, false, false};
    intervals = ChaserStartIntervals;
    barTop = 0;
    barHeight = BarFull;
    chaserRunning = {true, false, false, false};
    barRunning = true;
    // The opening lock keeps keys ignored until lockTick() clears it.
    lockRunning = true;
    flashRunning = false;
    redCell = -1;
    wordChanged = true;
}

bool MazeGame::caughtByVisibleChaser() const {
    // The first chaser by index on the player's cell decides the result. A catch counts only if
    // that chaser has joined.
    for (int k = 0; k < 4; ++k)
        if (chaserCells[size_t(k)] == playerCell) return chaserJoined[size_t(k)];
    return false;
}

MazeGame::KeyResult MazeGame::key(int keyCode) {
    // Keys are ignored during a lock, during the catch flash, and after the game is over.
    if (!keysTaken()) return KeyResult::Ignored;
    KeyResult result = KeyResult::Other;
    switch (keyCode) {
    case 37:
    case 38:
    case 39:
    case 40: {
        const bool ok = keyCode == 39 ? walls.canGoRight(playerCell)
                      : keyCode == 37 ? walls.canGoLeft(playerCell)
                      : keyCode == 38 ? walls.canGoUp(playerCell)
                                      : walls.canGoDown(playerCell);
        if (ok) {
            // The cell offsets match the checks above: ±1 for right and left, ±15 for up and down.
            playerCell += keyCode == 39 ? 1 : keyCode == 37 ? -1 : keyCode == 38 ? -Columns : Columns;
            result = KeyResult::Moved;
        } else {
            result = KeyResult::Refused;
        }
        break;
    }
    case 90: {
        // With no hidden letter left there is nothing to zap, and the result stays Other.
        if (board.nextMark < 0) break;
        // Read through at(): a writable index would copy the answer, which shares the file's text.
        const QByteArray needed(1, spelling::UpperOf(board.answer.at(board.nextMark), charset));
        QByteArray& caption = board.captions[size_t(playerCell)];
        // Only the next hidden letter in display order counts. A cell holding a later letter of
        // the word is a wrong zap.
        if (caption == needed) {
            // Clearing the caption keeps the same cell from being zapped again for a later copy of
            // that letter.
            caption.clear();
            board.display[board.nextMark] = board.answer.at(board.nextMark);
            score += 10;
            board.nextMark = int(board.display.indexOf(spelling::HiddenLetterMark));
            result = KeyResult::RightZap;
            if (board.nextMark < 0) {
                completeWord();
                result = KeyResult::WordDone;
            }
        } else {
            // A wrong zap shows the cell red and locks the keys until the next lockTick().
            redCell = playerCell;
            lockRunning = true;
            result = KeyResult::WrongZap;
        }
        break;
    }
    default: break;
    }
    // The catch check runs after every key, including refused moves and completed words, since a
    // chaser may already stand on the cell. Caught then replaces the other results.
    if (caughtByVisibleChaser()) {
        startCatch();
        return KeyResult::Caught;
    }
    return result;
}

void MazeGame::lockTick() {
    redCell = -1;
    lockRunning = false;
}

void MazeGame::completeWord() {
    wordsSinceReset += 1;
    wordsSolved += 1;
    // Once as many words as there are items have been solved since the last reset, every mark is
    // cleared, so chooseWord() never runs out.
    if (wordsSinceReset >= itemCount) {
        std::fill(wordUsed.begin(), wordUsed.end(), false);
        wordsSinceReset = 0;
    }
    // The bonus is the fill left, in units of 35. A full bar of 5295 gives 151, and a bar worn
    // down to 700 gives 20.
    lastBonus = int(std::floor(barHeight / 35));
    score += lastBonus;
    barTop = 0;
    barHeight = BarFull;
    // Chasers join against the updated word count, before the new maze and word are set up.
    joinChasers();
    if (wordsSolved > 25)
        for (int& iv : intervals) iv = SpedUpInterval(iv, wordsSolved);
    // The new maze uses the new word count, so walls thin out less as the game goes on.
    walls = BuildLaterMaze(wordsSolved);
    basic::Random::randomize();
    chooseWord();
    board = SetUpWord(answers[size_t(wordIndex)], alphabet, charset);
    wordChanged = true;
}

void MazeGame::joinChasers() {
    std::array<int, 4>& c = chaserCells;
    // A chaser joins once the word count passes its ChaserJoinAfter value, which is at 7, 13 and
    // 19 words. Each join check runs again after every later word.
    if (wordsSolved > ChaserJoinAfter[1]) {
        chaserRunning[1] = true;
        // If the player stands on chaser 1's waiting cell, it moves so that joining does not catch
        // at once. It takes chaser 2's cell, or chaser 3's when chaser 2 shares chaser 0's cell.
        if (playerCell == c[1]) c[1] = c[2] == c[0] ? c[3] : c[2];
        chaserJoined[1] = true;
    }
    if (wordsSolved > ChaserJoinAfter[2]) {
        chaserRunning[2] = true;
        if (playerCell == c[2]) {
            if (c[3] == c[0] || c[3] == c[1]) {
                // The redraw avoids chasers 0 and 1 and the player, so chaser 2 does not join on
                // an occupied cell.
                do c[2] = basic::Random::below(CellCount);
                while (c[2] == c[0] || c[2] == c[1] || c[2] == playerCell);
            } else {
                c[2] = c[3];
            }
        }
        chaserJoined[2] = true;
    }
    if (wordsSolved > ChaserJoinAfter[3]) {
        chaserRunning[3] = true;
        if (playerCell == c[3]) {
            do c[3] = basic::Random::below(CellCount);
            while (c[3] == c[0] || c[3] == c[1] || c[3] == playerCell || c[3] == c[2]);
        }
        chaserJoined[3] = true;
    }
}

bool MazeGame::chaserTick(int k) {
    // Steps are ignored while the flash runs or after game over. chaserRunning is not consulted
    // here.
    if (k < 0 || k > 3 || flashRunning || gameOver) return false;
    chaserCells[size_t(k)] = ChaserStep(k, chaserCells, playerCell, walls);
    // Any chaser landing on the player catches, whether or not chaserJoined is set for it.
    if (chaserCells[size_t(k)] == playerCell) {
        startCatch();
        return true;
    }
    return false;
}

bool MazeGame::barTick() {
    if (flashRunning || gameOver) return false;
    // With a full bar of 5295 and steps of 18, the bar shrinks 294 times to a height of 3. The
    // next tick finds 3 − 18 not above 1 and times out.
    if (barHeight - BarStep > 1) {
        barTop += BarStep;
        barHeight -= BarStep;
        return false;
    }
    barTop = 0;
    barHeight = BarFull;
    // The bar stays hidden from the time-out until flashTick() ends the catch.
    barShown = false;
    startCatch();
    return true;
}

void MazeGame::startCatch() {
    // Stopping the chasers and the bar here freezes play. The lock flag is left as it was.
    flashTicks = 1;
    flashRunning = true;
    chaserRunning = {false, false, false, false};
    barRunning = false;
}

int MazeGame::flashTick() {
    if (!flashRunning) return -1;
    // The flash shows colours on ticks 1 through 59, and the 60th tick ends it.
    if (flashTicks <= FlashTickCount) {
        flashTicks += 1;
        return basic::Random::below(5);
    }
    chaserCells = ChaserHomes;
    playerCell = PlayerHome;
    lives -= 1;
    flashRunning = false;
    // On the last life the timers stay stopped, and gameOverNow tells the form once.
    if (lives < 1) {
        gameOver = true;
        gameOverNow = true;
        return -1;
    }
    // Chasers restart by the word count alone. Chaser 0's threshold of -1 always restarts it.
    for (int k = 0; k < 4; ++k) chaserRunning[size_t(k)] = wordsSolved > ChaserJoinAfter[size_t(k)];
    barTop = 0;
    barHeight = BarFull;
    barShown = true;
    barRunning = true;
    return -1;
}

} // namespace maze
