#pragma once
// Rules of Gap Dialogue: splitting a line into words and the punctuation
// between them, which words are gaps at each level, the level buttons, the
// typing rules of a gap, the focus search, Check and Free word, and the
// left-to-right arithmetic of a line. No window: widths come from a
// TextMeasure, the boxes' state from the caller.
#include <QByteArray>
#include <QList>
#include <functional>
#include <vector>

class TextMeasure;

namespace gapdialogue {

constexpr int MaxWords = 20;
constexpr int MaxLines = 14;
constexpr double LineStart = 1200;   // design x of a line's first word
constexpr double LineLimit = 11000;  // a line ending right of this shrinks
constexpr double FontFloor = 8;      // points: a line shrinks no further

// Whether a byte is a letter of the splitting: the Western set, or the
// Polish one when charset is 238.
bool IsWordLetter(char c, int charset);
// Whether the byte is neither a separator nor a letter.
bool IsPunctuation(char c, int charset);

// A line split into words and tails. tails[0] is what stands before the
// first word; tails[w] (w >= 1) follows word w and is never empty.
struct SplitLine {
    QList<QByteArray> words;   // words[w - 1] is word w
    QList<QByteArray> tails;   // words.size() + 1 entries
    bool tooManyWords = false; // more than MaxWords: the exercise declines
    bool endsInPunctuation = false;
};
// afterPunctuation: the line before ended in punctuation.
SplitLine SplitGapLine(const QByteArray& line, bool afterPunctuation, int charset);
// All lines in order, each knowing how the one before it ended.
std::vector<SplitLine> SplitGapLines(const std::vector<QByteArray>& lines, int charset);

// Gap flags of a line's words at a level (0..3); one-character words are
// never gaps but keep their place in the pattern.
std::vector<bool> ChooseGaps(const QList<QByteArray>& words, int level);

// The level buttons on (GapLevel, GapLevelZeroHeld). Each returns whether
// the form reloads.
void LevelOnEntry(int& level, int zeroHeld);
bool NextLevel(int& level, int& zeroHeld);
bool PreviousLevel(int& level, int& zeroHeld);
void LevelsOnReturn(int& level, int& zeroHeld);

// The box holds two characters, the caret after them, and the second
// repeats the given first letter (compared lower-cased) where the word
// itself does not: the box goes back to its first letter.
bool SwallowsRepeatedLetter(const QByteArray& boxText, int caret, const QByteArray& word);

// The next visible box after (line, index) in reading order, lines 0..13,
// indexes 0..20; never wraps round. {-1, -1} when there is none.
struct GapPlace { int line = -1; int index = -1; };
GapPlace NextOpenGap(const std::function<bool(int line, int index)>& visible, int line, int index);

// A gap as Check and Free word see it.
enum class GapState { Open, Right, Freed };
struct GapEntry {
    QByteArray answer;   // the box's text
    QByteArray key;      // the word
    GapState state = GapState::Open;
};
// Check: every gap counts; trimmed, exact and case-sensitive; a freed gap
// is always wrong.
struct GapCheck {
    std::vector<bool> right;
    int total = 0;
    int rightCount = 0;
    QByteArray prompt, title;
};
GapCheck CheckGaps(const std::vector<GapEntry>& gaps);
// The message of a Check with `right` of `total` gaps right.
void CheckMessage(int right, int total, QByteArray& prompt, QByteArray& title);
// The gap Free word fills: the first open one not holding its word, or -1.
int FreeWordTarget(const std::vector<GapEntry>& gaps);

// One word of a line as the layout sees it.
struct LineWord {
    bool openGap = false;   // box shown, label holds only the tail
    double boxWidth = 0;
    QByteArray caption;     // the label's caption
};
struct LinePlacement {
    double size = 0;
    double label0Left = 0;
    std::vector<double> boxLefts, labelLefts;
    double right = 0;       // x after the last label
};
// Lays a line out from x0 at startSize, one point smaller while it ends
// right of limit, never below floor (a line still too wide runs on).
// label0 stands first when word 1 is an open gap and it has a caption.
LinePlacement LayoutLine(const QByteArray& label0, const std::vector<LineWord>& words, double x0, double limit,
                         double startSize, double floor, TextMeasure& measure);

// The font of a line's first placement at load: boxes 30 twips clear of
// their neighbours and as wide as the word + 100.
double FirstPlacementFont(const SplitLine& line, const std::vector<bool>& gaps, double startSize, double floor,
                          TextMeasure& measure);
// The caption of word w (1-based) shown whole: the word and its tail, with
// what stands before the line in front of word 1.
QByteArray WholeWordCaption(const SplitLine& line, int w, const QByteArray& word);

} // namespace gapdialogue
