#pragma once
// The gap text of the optional gap sections (Multi Gaps, Write Gaps, Prompt
// Gaps, Long Gaps) and the rules of playing it, as plain functions and
// classes so that the exercises and the worksheets share them and tests
// call them without a window.
//
// The running text keeps its line ends as CR LF, so every position here is
// the position a TextBox selection uses (CR LF counts two characters).
#include <QByteArray>
#include <QList>
#include <functional>
#include <vector>

namespace sectiongaps {

// ---- building the text and placing the gaps ------------------------------------

// The punctuation that, with the space, ends a word when gaps are sought and
// that the typed-gap check strips from the ends of answers: the grave accent,
// the charset's set, then the double quote. Multi Gaps leaves "#" out.
QByteArray PunctuationChars(int charset, bool withHash = true);

// Words 1..count (index 0 unused) joined with one space after each; a word
// with a paragraph mark is followed by two CR LF, a line mark by one (after
// its space), the marks removed. Leading spaces go, square brackets become
// round ones, so that brackets stand only in markers.
QByteArray RunningText(const std::vector<QByteArray>& words, int count);

// Whole-word occurrences of answer in text (1-based positions), at most 100:
// a separator (space or punctuation) or a line feed, or the text's start,
// before; a separator after, or the answer ends at the last or last but one
// character. Case-sensitive; overlapping hits count.
QList<int> WholeWordCandidates(const QByteArray& text, const QByteArray& answer, const QByteArray& punctuation);
// The candidate nearest the target; the earlier of two equally near.
int NearestCandidate(const QList<int>& candidates, int target);

// "01" .. "09", "10" ...
QByteArray TwoDigits(int n);
// "[01......]"
QByteArray Marker(int n);

struct Placement {
    QByteArray text;        // the running text with numbered markers
    QList<int> kept;        // indexes (0-based) of the items placed, in order
    QList<int> brackets;    // 1-based position of each marker's "["
    int count() const { return static_cast<int>(kept.size()); }
};

// Places the items' search texts in the running text in item order: each at
// the whole-word occurrence nearest its stored position, never before the
// previous gap. An item that cannot be placed is dropped and the placing
// starts again from the first item. Then the markers are numbered in text
// order.
Placement PlaceGaps(const QByteArray& running, const QList<QByteArray>& searchTexts,
                    const QList<int>& storedPositions, const QByteArray& punctuation);

// ---- the markers while the exercise is played ------------------------------------

// The text with its markers and, per gap (1..count), where its bracket stands
// and what selection shows it: the eight characters between the brackets of
// an open marker, the answer of a filled one.
class MarkedText {
public:
    MarkedText() = default;
    explicit MarkedText(const Placement& p);

    QByteArray text;
    int count() const { return static_cast<int>(bracket_.size()); }
    // 1-based position of gap's "[" (gap 1-based).
    int bracket(int gap) const { return bracket_.value(gap - 1); }
    // 0-based selection start and length that show the gap.
    int selStart(int gap) const { return selStart_.value(gap - 1); }
    int selLength(int gap) const { return selLength_.value(gap - 1); }
    bool filled(int gap) const { return filled_.value(gap - 1); }

    // The open marker becomes "[nn" + tag + "] " + answer (tag "" for Write
    // Gaps and Multi Gaps, "=A" for Long Gaps); later markers move by the
    // change in length. Filling a filled gap does nothing.
    void fill(int gap, const QByteArray& tag, const QByteArray& answer);

    // The gap a click selects: markers visited in text order, the first hit
    // wins; 0 when none. selStart 0-based, selLength the selected length.
    int hit(int selStart, int selLength) const;

private:
    QList<int> bracket_, selStart_, selLength_;
    QList<bool> filled_;
};

// ---- scores --------------------------------------------------------------------------

// part / whole as a whole per cent, halves up; 0 when whole is 0.
int Percent(int part, int whole);
// label 118 ": " p "%"
QByteArray ScoreText(const QByteArray& scoreLabel, int percent);
// label 360 " : " right "/" of " = " p "%"
QByteArray FirstTimeText(const QByteArray& label, int right, int of);

// ---- multiple choice (Multi Gaps, Comprehension) -----------------------------------

enum class OptionState { Open, Right, Wrong, Given };

struct ChoiceItem {
    QList<QByteArray> options;   // the non-blank choices in file order; choice 1 is right
    QList<int> flags;            // the file's flag per kept choice (1: right too)
    QList<QByteArray> shown;     // the choices in screen order (place 1 is A)
    QList<OptionState> states;   // per shown place
    int wrongTries = 0;
    bool done = false;
    QByteArray question;         // Comprehension
    int storedPosition = 0;      // Multi Gaps
};

// Valid when at least two of the four choices are not blank after trimming.
// choices and flags are the file's four (index 0..3).
bool MakeChoiceItem(const QList<QByteArray>& choices, const QList<int>& flags, ChoiceItem& item);
// Deals the kept choices into screen order with draw(n) giving 0..n-1.
void ShuffleChoices(ChoiceItem& item, const std::function<int(int)>& draw);

struct ChoiceTally {
    int clicks = 0, rightClicks = 0, firstTimeRight = 0, done = 0;
};

struct ChoiceOutcome {
    bool judged = false;
    bool right = false;
    int fillChoice = 0;   // the kept choice (1-based) the gap takes; 0 when the item goes on
    int givenPlace = 0;   // the place (1-based) given with the arrow
};

// A click on shown place (1-based): crossed places, any item with a right
// place, and finished items ignore it. Exact comparison; a flagged choice is
// right as itself. The last open place is given when all others are wrong.
ChoiceOutcome ChooseOption(ChoiceItem& item, int place, ChoiceTally& tally);

// ---- the option boxes --------------------------------------------------------------

struct Box {
    double left = 0, top = 0, width = 0, height = 0;
};
struct OptionLayout {
    QList<Box> boxes;       // one per option
    QList<Box> letters;     // the letter's top left (width and height unused)
    QList<Box> icons;       // square beside the box
};
// n options (2..4) between top and bottom; text1back's left and width bound
// the area, the first box's left sets the left column; s the layout scale.
OptionLayout LayOutOptions(int n, double top, double bottom, double backLeft, double backWidth,
                           double firstBoxLeft, double s);

// ---- typed gaps (Write Gaps, Prompt Gaps) -------------------------------------------

// Trailing spaces and punctuation first, then the leading ones when that run
// ended on another character; one character always stays.
QByteArray StripAnswer(const QByteArray& text, const QByteArray& punctuation);
// Stripped alike and through lower, a line break in either read as a blank
// (the word rule).
bool AnswersMatch(const QByteArray& typed, const QByteArray& accepted, const QByteArray& punctuation,
                  const std::function<QByteArray(const QByteArray&)>& lower);

enum class TypedColour { Normal, Right, Wrong, Given };

struct TypedGap {
    QList<QByteArray> accepted;  // the non-blank accepted answers, as written
    QByteArray typed;
    TypedColour colour = TypedColour::Normal;
    int attempts = 0;
    bool right = false, wrong = false, revealed = false, done = false;
    QByteArray prompt;           // Prompt Gaps: "(prompt)" or empty
};

struct TypedTally {
    int clicks = 0, rightClicks = 0, firstTimeRight = 0, done = 0;
};

struct CheckOutcome {
    bool judged = false;
    QList<std::pair<int, int>> fills;  // (gap, accepted answer), 1-based, in order
    int target = 0;                    // 0: every gap done
    bool allFilled = false;
};

// Judges every typed gap that is not done. currentGap: the gap of the
// current row; pageFirst: the first gap on the rows. gaps is 0-based.
CheckOutcome CheckTypedGaps(QList<TypedGap>& gaps, TypedTally& tally, int currentGap, int pageFirst,
                            const QByteArray& punctuation,
                            const std::function<QByteArray(const QByteArray&)>& lower);
// Gaps tried at least once.
int TriedGaps(const QList<TypedGap>& gaps);
// The result strip of a done gap: "0/3 " or "1/n ".
QByteArray ResultStrip(const TypedGap& g);

// ---- rows and paging --------------------------------------------------------------

constexpr int RowCount = 5;
struct ScrollSetup {
    bool shown = false;
    int min = 5, max = 5, smallChange = 1, largeChange = 1;
};
ScrollSetup RowScroll(int total);
// "1 - 5 of 16" (of: label 174 with its spaces)
QByteArray RowRange(int first, int last, const QByteArray& of);
QByteArray FirstRowRange(int total, const QByteArray& of);

struct RowPlace {
    int pageOffset = 0;
    int row = 0;
};
// Brings gap (1-based) into the rows: above them it becomes row 0, below
// them row 4; otherwise the page stays.
RowPlace SelectGapRow(int gap, int pageOffset, bool scrollShown);

// ---- Long Gaps --------------------------------------------------------------------

// The list letter of the n-th answer: A..Z, then AA, AB ...
QByteArray ListLetter(int n);

struct LongCandidate {
    QByteArray text;
    int tries = 0;
    QByteArray gapTried;          // two digits of the gap last tried
    bool placed = false, missed = false;
};

struct LongOutcome {
    bool judged = false;
    bool right = false;
};
// Row answer a (1-based) tried on the current gap: nothing when the gap is
// filled or the answer placed. Right compares trimmed, lower-cased texts.
LongOutcome TryLongAnswer(QList<LongCandidate>& candidates, int a, int currentGap, const QByteArray& gapAnswer,
                          bool gapFilled, ChoiceTally& tally,
                          const std::function<QByteArray(const QByteArray&)>& lower);
int TriedCandidates(const QList<LongCandidate>& candidates);

} // namespace sectiongaps
