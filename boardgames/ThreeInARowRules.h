#pragma once
// Rules of three in a row, shared by its text, picture, sound and
// picture-and-sound forms: the board size, the lines of three of each board,
// the moves of a turn and the places of the cells and list rows. Plain
// values, so that every rule can be checked without a window.
#include <QByteArray>
#include <array>
#include <vector>

namespace threeinrow {

constexpr int MaxCells = 16;
constexpr int NoSelection = 100;
constexpr int Free = -1;   // owner of an unclaimed cell

// 9 cells below 12 pairs in play, 12 from 12 to 15, 16 from 16 on.
int BoardSizeFor(int itemsInPlay);
// 4 columns on the 16-cell board, 3 on the others.
int BoardColumns(int boardSize);
int BoardRows(int boardSize);

// --- lines of three -------------------------------------------------------------
struct Line { int a, b, c; };
// The lines of a board in reading-order cell numbers (A = 0 .. P = 15):
// 8 on 9 cells, 14 on 12, 24 on 16.
const std::vector<Line>& LinesOf(int boardSize);
using Owners = std::array<int, MaxCells>;   // Free, 0 (X) or 1 (O)
// A line counts for a player only when he owns all three of its cells.
int CountLinesOfThree3x3(const Owners& owners, int player);
int CountLinesOfThree12(const Owners& owners, int player);
int CountLinesOfThree4x4(const Owners& owners, int player);
int CountLines(const Owners& owners, int boardSize, int player);

// --- the moves ---------------------------------------------------------------------
// Either: a cell and a row in either order (text and picture forms).
// CellFirst: a row counts only while a cell is selected (sound forms).
enum class MoveOrder { Either, CellFirst };

class Game {
public:
    Game() { owners_.fill(Free); }
    // cellKeys[i] and rowKeys[j] are the values judged: a cell and a row
    // make a right pair when their keys are equal.
    Game(int boardSize, std::vector<QByteArray> cellKeys, std::vector<QByteArray> rowKeys, int firstPlayer,
         MoveOrder order);

    enum class Event { Ignored, CellSelected, RowSelected, Right, Wrong };
    struct Result {
        Event event = Event::Ignored;
        int cell = -1, row = -1;     // the cell and row involved
        int player = -1;             // whose move it was
        int previous = -1;           // the cell or row of the same kind that lost the selection
    };
    Result clickCell(int i);
    Result clickRow(int j);

    int boardSize() const { return size_; }
    int currentPlayer() const { return player_; }
    int selectedCell() const { return cell_; }
    int selectedRow() const { return row_; }
    int owner(int i) const { return i >= 0 && i < MaxCells ? owners_[size_t(i)] : Free; }
    const Owners& owners() const { return owners_; }
    bool rowUsed(int j) const { return j >= 0 && j < int(used_.size()) && used_[size_t(j)]; }
    int score(int player) const { return scores_[size_t(player & 1)]; }
    bool lastRight() const { return lastRight_; }
    int claimedCells() const;
    QByteArray cellKey(int i) const { return i >= 0 && i < int(cellKeys_.size()) ? cellKeys_[size_t(i)] : QByteArray(); }
    QByteArray rowKey(int j) const { return j >= 0 && j < int(rowKeys_.size()) ? rowKeys_[size_t(j)] : QByteArray(); }
    // A relayout or a test may need the board as the layout records hold it.
    void setOwners(const Owners& owners) { owners_ = owners; }

private:
    Result judge(int player);
    // A click on cell or row i: judged when the other kind is already
    // selected, else i becomes the selection of its kind (mine).
    Result select(int& mine, int other, int i, Event event, int Result::*slot);
    int size_ = 9;
    std::vector<QByteArray> cellKeys_, rowKeys_;
    std::vector<bool> used_;
    Owners owners_{};
    std::array<int, 2> scores_{0, 0};
    int player_ = 0;
    int cell_ = NoSelection, row_ = NoSelection;
    MoveOrder order_ = MoveOrder::Either;
    bool lastRight_ = false;
};

// --- places (twips of the 12000 x 8714 design area) --------------------------------
struct Box {
    double left = 0, top = 0, width = 0, height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
};
// Round to whole twips, halves to the even number.
double RoundTwips(double v);

// Text form: cells (Label1Back), letters above them, list rows (Shape1).
struct TextGeometry {
    int boardSize = 9, columns = 3;
    double cellWidth = 0, cellHeight = 0, pitch = 0;
    std::vector<Box> cells;
    std::vector<Box> rows;
    double buttonShift = 0;   // Flip and the list pictures move left by this on 12 cells
    double turnShift = 0;     // Label3(0), Label3(1) move by this
    double scoreShift = 0;    // Label3(2), Label4, Label5 move by this
};
TextGeometry TextLayout(int boardSize);
inline int TextListStartSize(int boardSize) { return 30 - boardSize; }
// The height a cell's text is fitted to. The text is centred in its box and
// the cell's letter reaches letterReach down into the box: a text of several
// lines (a field may hold line breaks) gets what the letter leaves free above
// and below it, so that none of its lines runs under the letter; a one-line
// text gets the whole box.
double CellTextRoom(const QByteArray& text, double boxHeight, double letterReach);

// Picture form: frames (Label1), pictures 120 inside, rows from list left L.
struct PicGeometry {
    int boardSize = 9, columns = 3;
    double boardLeft = 120, cellWidth = 0, cellHeight = 0, rowHeight = 0, listLeft = 0;
    double scoreShift = 0;    // Label6, Label4, Label5 move left on 12 cells
    std::vector<Box> frames, pictures, rows;
};
PicGeometry PicLayout(int boardSize);
inline int PicListStartSize(int boardSize) { return 31 - boardSize; }

// Sound form: squares (label1press) and rows from list left U.
struct SoundGeometry {
    int boardSize = 9, columns = 3;
    double boardTop = 0, side = 0, rowHeight = 0, listLeft = 0, listTop = 0;
    std::vector<Box> squares, rows;
    bool scoresOverList = false;   // 12 cells: the turn display and scores move over the list
    double score0Left = 1200, turn0Left = 2280, turn1Left = 3360, score1Left = 4560;
};
SoundGeometry SoundLayout(int boardSize);

// Picture-and-sound form: squares (Label1Image) and the fixed picture places.
struct PSGeometry {
    int boardSize = 9, columns = 3;
    double side = 0;
    std::vector<Box> squares, pictures;
    double lowered = 0;   // 720 on 9 cells: pictures and scores sit lower
};
PSGeometry PSLayout(int boardSize);
// The letter of picture slot i: reading order on screen (J to P along the
// bottom row of the 16-cell board).
QByteArray PSLetter(int boardSize, int slot);
inline int PSNumberFontSize(int boardSize) { return 34 - boardSize; }

} // namespace threeinrow
