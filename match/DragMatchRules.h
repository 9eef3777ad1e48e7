#pragma once
// Rules of the Drag and Match exercise, shared by its text form and its sound
// form: the row arithmetic, the deal of pairs and answers, the drop test and
// Check. The forms keep a DragBoard as the truth of where every answer is and
// only draw it.
#include <QByteArray>
#include <vector>

namespace dragmatch {

enum class FormKind { Text, Sound };

constexpr int MaxRows = 16;

// Vertical layout of the rows in design twips (scale 1).
struct RowLayout {
    int rowCount = 0;
    double top0 = 0;       // top of row 0
    double pitch = 0;      // top of row k is top0 + pitch * k
    int gap = 0;           // free space between rows
    double startFontSize = 0;
    double rowTop(int k) const { return top0 + pitch * k; }
    double boxHeight() const { return pitch - gap; }
};

// Text form: rows start at 720, or at 1200 below a visible whole-file sound
// player; pitches are whole multiples of 15 twips.
RowLayout textRowLayout(int rowCount, bool wholeFileSound);
// Sound form: rows share 600..7635 with a fractional pitch.
RowLayout soundRowLayout(int rowCount);

// Design lefts the prompt and slot columns take once every row is right.
struct SolvedLefts { long prompt = 0; long slot = 0; };
// Text form: each column moves to the middle of its own box plus 180.
SolvedLefts textSolvedLefts(double promptLeft, double promptWidth, double slotLeft, double slotWidth);
// Sound form: the number box, Play button and slot are centred as one group.
SolvedLefts soundSolvedLefts(double formWidth, double numberLeft, double numberWidth,
                             double playWidth, double slotLeft, double slotWidth);

// --- Dealing (through basic::Random) ---------------------------------------
// `count` distinct pair indexes of 0..itemCount-1 in random order.
std::vector<int> drawPairs(int itemCount, int count);
// The pairs the rows take: the text form keeps file order when every pair is
// in play; otherwise, and always in the sound form, a random selection.
std::vector<int> rowPairs(FormKind kind, int itemCount, int itemsInPlay);
// Permutation of 0..n-1: position p of the answer column shows row order[p]'s answer.
std::vector<int> shuffleOrder(int n);

// --- Drop test ----------------------------------------------------------------
struct Span { double top = 0; double height = 0; };
// First row whose prompt box holds the vertical centre strictly inside; -1 for none.
int rowHit(double boxTop, double boxHeight, const std::vector<Span>& promptBoxes);
// Only the left edge counts: it must lie left of the middle of the slot column.
bool columnTest(double boxLeft, double slotColumnLeft, double slotWidth);

enum class DropResult {
    PlacedInSlot,  // the answer now stands in the hit slot
    SentHome,      // the answer went back to its home box in the answer column
    StayedInSlot,  // dropped on its own slot: nothing changed
    Ignored,       // nothing to drag (empty slot, answer away, fixed row)
};

// --- The board ----------------------------------------------------------------
// Where each answer is. Answer i (0-based home index) is shown in answer box i
// while at home; slot k holds at most one answer. Every answer is in exactly
// one place. Answers are never swapped.
class DragBoard {
public:
    DragBoard() = default;
    // rowAnswers(k) is the answer that belongs to row k; shuffled(i) the
    // answer shown in answer box i. Both have the same length.
    DragBoard(std::vector<QByteArray> rowAnswers, std::vector<QByteArray> shuffled);

    int rowCount() const { return static_cast<int>(rowAnswers_.size()); }
    const QByteArray& rowAnswer(int row) const { return rowAnswers_[row]; }
    const QByteArray& answerText(int home) const { return shuffled_[home]; }

    bool answerAtHome(int home) const { return atHome_[home]; }
    // Home index of the answer in the slot, -1 when empty.
    int slotContent(int row) const { return slot_[row]; }
    bool slotFilled(int row) const { return slot_[row] >= 0; }
    QByteArray slotText(int row) const;
    // A slot made right by Check is fixed for the rest of the game.
    bool slotFixed(int row) const { return fixed_[row]; }
    // The row that holds answer `home` in its slot, -1 when at home.
    int slotOfAnswer(int home) const;

    // An answer dragged out of the answer column and released.
    DropResult dropFromColumn(int home, int hitRow, bool columnOk);
    // An answer dragged out of slot `sourceRow` and released.
    DropResult dropFromSlot(int sourceRow, int hitRow, bool columnOk);

    struct CheckResult {
        int correct = 0;
        std::vector<int> returned;   // rows whose wrong answer went home
    };
    // Exact, case-sensitive comparison of each slot's text with its row's
    // answer; right rows become fixed, wrong answers go home. Rows fixed
    // earlier keep counting.
    CheckResult check();
    bool allRight() const;

private:
    // A slot fixed by Check takes no more answers, even when it was fixed
    // empty (a row whose answer text is empty).
    bool slotFree(int row) const { return slot_[row] < 0 && !fixed_[row]; }
    std::vector<QByteArray> rowAnswers_;
    std::vector<QByteArray> shuffled_;
    std::vector<bool> atHome_;
    std::vector<int> slot_;
    std::vector<bool> fixed_;
};

// --- Scoring --------------------------------------------------------------------
// Whole per cent, the fraction dropped (2 of 3 give 66).
int scorePercent(int correct, int rowCount);
// Activity label of the message title: 140 "Well done!", 150 "No correct
// answers!", 141 "Some answers incorrect.".
int checkTitleLabel(int correct, int rowCount);
// "<score label> = n%".
QByteArray scoreLine(const QByteArray& scoreLabel, int correct, int rowCount);

} // namespace dragmatch
