#pragma once
// Rules of the grid game (three in a row, five counters, noughts and crosses
// on a grid file's cells): the typed-answer check, lines of three through a
// newly claimed cell, the five counters, the "first to" target, the random
// 3 x 3 part, the board arithmetic and the accent letters.
#include <QByteArray>
#include <QList>
#include <array>
#include <vector>

namespace gridgame {

constexpr int MaxRows = 12;
constexpr int MaxColumns = 5;

enum class Mode { ThreeInRow, FiveCounters, Oxo };
// "3inrow", "5counters" or "0X"; anything else plays three in a row.
Mode modeFromCode(const QByteArray& code);

// --- Answer check -----------------------------------------------------------
// Right when the trimmed typed text equals the trimmed cell text ignoring
// case; under charset 238 also letter by letter with the Polish capitals
// (the cp1250 codes 185, 179, 159, 191 pair with 165, 163, 143, 175).
bool answerIsRight(const QByteArray& cell, const QByteArray& typed, int charset);
// Length of the longest beginning of the typed text (as typed, untrimmed)
// that equals the beginning of the trimmed cell text ignoring case.
int rightBeginning(const QByteArray& typed, const QByteArray& cell, int charset);
// The text the box keeps after a wrong answer: that beginning as the cell writes it.
QByteArray keptBeginning(const QByteArray& typed, const QByteArray& cell, int charset);

// --- Board arithmetic (design twips) --------------------------------------------
int columnPitch(int columns);   // Int(7960 / C / 15) * 15
int rowPitch(int rows);        // Int((6255 - 240) / (R + 1) / 15) * 15
constexpr int BoardLeft = 3300;
constexpr int HeadTop = 1080;
inline int cellNumber(int row, int column, int columns) { return row * columns + column + 1; }

// --- Accent buttons ----------------------------------------------------------------
// Each distinct character of the cells that is not a plain letter, digit or
// blank, lower-cased, in order of first appearance. Cells are given in scan
// order (display columns, each top to bottom).
QList<QByteArray> accentLetters(const std::vector<QByteArray>& cellsInScanOrder, int charset);

// Where the accent buttons go, right to left from the hidden first button
// (firstLeft, firstTop, fullWidth x fullHeight): one row while buttons of at
// least MinAccentButtonWidth fit into room, else narrower buttons in up to
// three rows that share the first button's height. Every letter gets one.
constexpr double MinAccentButtonWidth = 240;
struct AccentButtonLayout {
    int count = 0;
    double width = 0, height = 0, fontSize = 11;
    std::vector<double> lefts, tops;  // of buttons 1..count
    int rows = 0;
};
AccentButtonLayout accentButtonLayout(int count, double firstLeft, double firstTop, double fullWidth,
                                      double fullHeight, double room);

// --- The target chooser of five counters -----------------------------------------
inline int targetDown(int t) { return t > 3 ? t - 1 : t; }
inline int targetUp(int t) { return t < 10 ? t + 1 : t; }

// --- Noughts and crosses part ------------------------------------------------------
// Three distinct rows and three distinct columns drawn through basic::Random;
// false (nothing drawn) for a grid smaller than 3 x 3.
bool pickOxoPart(int rows, int columns, std::array<int, 3>& pickedRows, std::array<int, 3>& pickedColumns);

// A permutation of 0..n-1 through basic::Random: display index -> file index.
std::vector<int> randomOrder(int n);

// --- Lines of three ----------------------------------------------------------------------
struct Cell {
    int row = -1, column = -1;
    bool valid() const { return row >= 0 && column >= 0; }
    bool operator==(const Cell& o) const { return row == o.row && column == o.column; }
};
enum class LineFamily { Vertical, Horizontal, Falling, Rising };
struct Line {
    LineFamily family;
    Cell other1, other2;
};

// --- One game ----------------------------------------------------------------------------
// Owners of the cells, the turn, the scores and the counters. Player 1 plays
// "X", player 2 "O". The form draws what the outcomes say.
class GridGame {
public:
    GridGame() = default;
    GridGame(Mode mode, int rows, int columns);

    Mode mode() const { return mode_; }
    int rows() const { return rows_; }
    int columns() const { return columns_; }
    int owner(int row, int column) const;   // 0 free, 1 or 2
    int owner(Cell c) const { return owner(c.row, c.column); }
    bool isFree(Cell c) const { return owner(c) == 0; }

    void start(int firstPlayer);
    int currentPlayer() const { return current_; }
    int otherPlayer() const { return current_ == 1 ? 2 : 1; }
    void passTurn() { current_ = otherPlayer(); }

    int score(int player) const { return scores_[player]; }
    int countersPlaced(int player) const { return placed_[player]; }
    // Cell under counter k (1..5) of the player; invalid while not placed.
    Cell counterCell(int player, int k) const { return counters_[player][k]; }

    int target() const { return target_; }
    void setTarget(int t) { target_ = t; }
    bool over() const { return over_; }

    // Every line of three through the cell whose two other cells belong to
    // the player, in the order vertical, horizontal, falling, rising.
    std::vector<Line> linesThrough(Cell cell, int player) const;

    struct Claim {
        Cell cell;
        Cell freed;            // five counters: the cell under the oldest counter, taken back
        int counterShown = 0;  // five counters: the counter that now stands on the cell
        std::vector<Line> lines;
        int points = 0;        // new lines of this answer
        QByteArray oxoLine;    // "1v" "2v" "3v" "h" "dd" "ud": the line drawn; empty for none
        bool gameOver = false;
    };
    // A right answer for the current player: frees the oldest counter's cell
    // from the sixth answer on (five counters), claims the cell, scores the
    // lines through it and tells whether the game ends.
    Claim claim(Cell cell);

private:
    Mode mode_ = Mode::ThreeInRow;
    int rows_ = 0, columns_ = 0;
    std::array<std::array<int, MaxColumns>, MaxRows> owners_{};
    int current_ = 1;
    std::array<int, 3> scores_{};
    std::array<int, 3> placed_{};
    std::array<std::array<Cell, 6>, 3> counters_{};
    int target_ = 5;
    bool over_ = false;
};

// Ends of the line drawn through a noughts-and-crosses win, from the kind and
// the cell boxes: columns and rows through their middles, diagonals from 20
// to 80 per cent of their end cells.
struct CellBox { double left = 0, top = 0, width = 0, height = 0; };
struct LineEnds { double x1 = 0, y1 = 0, x2 = 0, y2 = 0; };
template <class BoxOf>
LineEnds oxoLineEnds(const QByteArray& kind, int takenRow, BoxOf boxOf) {
    LineEnds e;
    if (kind.size() == 2 && kind[1] == 'v') {
        const int k = kind[0] - '1';
        const CellBox a = boxOf(0, k), b = boxOf(2, k);
        e.x1 = e.x2 = a.left + a.width / 2;
        e.y1 = a.top + 0.2 * a.height;
        e.y2 = b.top + 0.8 * b.height;
    } else if (kind == "h") {
        const CellBox a = boxOf(takenRow, 0), b = boxOf(takenRow, 2);
        e.x1 = a.left + 0.2 * a.width;
        e.x2 = b.left + 0.8 * b.width;
        e.y1 = e.y2 = a.top + a.height / 2;
    } else if (kind == "dd") {
        const CellBox a = boxOf(0, 0), b = boxOf(2, 2);
        e.x1 = a.left + 0.2 * a.width;  e.y1 = a.top + 0.2 * a.height;
        e.x2 = b.left + 0.8 * b.width;  e.y2 = b.top + 0.8 * b.height;
    } else if (kind == "ud") {
        const CellBox a = boxOf(2, 0), b = boxOf(0, 2);
        e.x1 = a.left + 0.2 * a.width;  e.y1 = a.top + 0.8 * a.height;
        e.x2 = b.left + 0.8 * b.width;  e.y2 = b.top + 0.2 * b.height;
    }
    return e;
}

} // namespace gridgame
