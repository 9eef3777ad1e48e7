#pragma once
// Space as plain rules: the text shows only its letters run together, and
// a press at a place where blanks or punctuation belong (a break) puts them
// back. The mix-and-gap text is one box (SpaceGame); a dialogue is one box
// per line, each cut into letter and mark runs (SpaceLine). Both count
// presses and found breaks the same way (SpaceScore). Row sizing of the
// dialogue is measured through a TextMeasure.
#include "shell/StateLists.h"
#include <QByteArray>
#include <vector>

class TextMeasure;

namespace wordgames {

// The characters that count as letters: 129 Western (the dialogue form adds
// Ÿ: 130), or the 89 Polish ones.
QByteArray SpaceLetters(int fontCharset, bool dialogue);

// Found breaks against presses; the counter and the percentage.
struct SpaceScore {
    int BreakTotal = 0;
    int FoundCount = 0;
    int ClickCount = 0;
    bool finished() const { return FoundCount >= BreakTotal; }
    QByteArray counterText(const QByteArray& outOfLabel, const QByteArray& finishedLabel) const;
    int percent() const;
    QByteArray percentText() const { return QByteArray::number(percent()) + "%"; }
};

struct SpaceBreak {
    int pos = 0;          // letters before it in the text as it stands
    QByteArray text;      // what it puts back
    bool hidden = true;
};

// The mix-and-gap text.
class SpaceGame {
public:
    SpaceGame() = default;
    SpaceGame(const TextList& words, int count, const QByteArray& letters);

    QByteArray LetterText;   // the letters, later with the found breaks back
    std::vector<SpaceBreak> spaceBreaks;
    std::vector<SpaceBreak> markBreaks;
    SpaceScore score;

    struct PressResult {
        bool counted = false;
        int inserted = 0;   // characters put back by this press
        int caret = 0;
    };
    // A press with the caret at c (0 before the first character).
    PressResult press(int c);
};

// Blanks runs cut to one, "|| " and "||" to line breaks, blanks at both
// ends removed; lengths before the last character stay.
QByteArray TidySpaceText(const QByteArray& text);

// One dialogue line.
struct SpaceRun {
    int start = 0;      // 1-based in the stored line
    QByteArray text;
};
class SpaceLine {
public:
    SpaceLine() = default;
    SpaceLine(const QByteArray& stored, const QByteArray& letters);

    std::vector<SpaceRun> letterRuns;
    std::vector<SpaceRun> markRuns;
    std::vector<int> letterRunPos;   // 1-based start in the box's text
    std::vector<bool> letterRunShown;
    bool endShown = false;
    QByteArray text;                 // the box's text
    int found = 0;

    int breakCount() const { return int(markRuns.size()); }
    bool complete() const { return found >= breakCount(); }
    bool beginsWithLetter() const { return !letterRuns.empty() && letterRuns.front().start == 1; }
    bool endsWithMark() const;
    // A press with the caret at c. Returns the characters put back (0 for
    // a miss) or -1 when the line is complete and the press does not count.
    int press(int c);
};

// Sizing the dialogue rows. Rows come in the order all A lines, then all B
// lines; a row keeps its mark height between rounds when its font is 15
// points or less.
struct SpaceRowSize {
    QByteArray text;
    double size = 0;
    double boxHeight = 0;
    double markHeight = 375;
};
// Rounds from startSize down by 1 point while the rows are taller than the
// panel, and not past the first round at 15 x scale points or less (further
// rounds would change no height). Returns the height of all rows.
double SizeSpaceRows(TextMeasure& m, std::vector<SpaceRowSize>& rows, double startSize, double scale,
                     double panelHeight);
// A line refitted after a press: bold measure, down while wider than the
// row; the box takes the text's height.
void RefitSpaceRow(TextMeasure& m, SpaceRowSize& row, double scale);

} // namespace wordgames
