#pragma once
// The rules of the printed dialogue sheets, without a printer: the lines in
// dialogue order with their speakers, the blank word rule and the 20-word
// limit, Half Lines cuts and column widths, Word Jumble orders, the Gap
// Dialogue tokens of a line at each level, the Space and Anagrams items,
// and counting the rows that items take at a width. Random draws go
// through basic::Random.
#include "shell/StateLists.h"
#include <QByteArray>
#include <QList>
#include <functional>
#include <limits>
#include <vector>

namespace dialsheets {

struct SheetLine {
    QByteArray text;
    bool speakerA = true;
};
// A0, B0, A1, B1 ... and whichever speaker has lines left after the other.
std::vector<SheetLine> DialogueSheetLines(const TextList& linesA, int countA, const TextList& linesB, int countB);

// Line Jumble: the lines of A in their order, then those of B, each to a
// random free slot; the sheet prints the slots in order.
std::vector<QByteArray> DealLineJumble(const std::vector<SheetLine>& lines);

// Words by the blank word rule: runs without a blank or a line break (CR
// or LF).
QList<QByteArray> BlankRuleWords(const QByteArray& line);
constexpr int MaxWordsPerLine = 20;
// The first line (0-based) with more than 20 words, or -1.
int LineWithTooManyWords(const std::vector<SheetLine>& lines);

// Half Lines: where a line is cut.
struct HalfCut {
    int first = 0;    // words in the first half
    int second = 0;   // words in the second half; 0: the line is not cut
};
// Fewer than two words: not cut; two: after the first; more: at random
// until the halves differ by fewer than four words.
HalfCut CutHalfLine(int wordCount);
// The words joined two blanks apart (each word with two blanks in front).
QByteArray JoinHalf(const QList<QByteArray>& words, int from, int count);
// The first column's share of the width: by the widest texts, kept
// within 40 to 60 per cent.
double FirstColumnWidth(double width, double widestFirst, double widestEnd);

// Word Jumble: the new place (0-based) of each word; any order, the
// word's own place included.
std::vector<int> JumbleOrder(int wordCount);
// The words in their new places, three blanks apart.
QByteArray JumbledLine(const QList<QByteArray>& words, const std::vector<int>& order);

// Gap Dialogue.
struct GapWord {
    QByteArray word;
    QByteArray after;   // punctuation up to the next word
    bool gapped = false;
};
struct GapLine {
    QByteArray before;  // punctuation before the first word
    std::vector<GapWord> words;
};
// Letters are those of the sheet's letter set (digits too); every other
// character is a separator, and all but blanks and line breaks punctuation.
// A mark keeps one blank before it when a blank stood before it ("yes - no"),
// and hugs its word otherwise ("Hello,"). Each line starts afresh.
GapLine TokeniseGapLine(const QByteArray& line, const QByteArray& letters);
// Level 0 none, 1 words 1, 4, 7 ..., 2 all but every third, 3 all; never a
// word of fewer than two letters.
void MarkGaps(GapLine& line, int level);
// What a word prints as: "i__" and its after text for a gap, or a blank,
// the word and its after text; each followed by a blank.
QByteArray GapToken(const GapWord& w);

// Space: each letter followed by a blank, all else dropped.
QList<QByteArray> SpaceSheetItems(const QByteArray& line, const QByteArray& letters);
// Anagrams: each word (by the blank word rule) with its characters in
// random order, each followed by a blank.
QList<QByteArray> AnagramSheetItems(const QByteArray& line);

// Rows that items take: every line starts a row; an item that would make
// its row as wide as the limit or wider starts the next one. `tail` is
// added after each item while counting (Anagrams counts five blanks).
using SheetTextWidth = std::function<double(const QByteArray&)>;
// Counting stops once it is past maxRows (a page cannot take more): the
// count is then maxRows + 1.
int CountSheetRows(const std::vector<QList<QByteArray>>& lines, double limit, const SheetTextWidth& width,
                   const QByteArray& tail = QByteArray(), int maxRows = std::numeric_limits<int>::max() - 1);
// The rows of each line, in the same way; no more than maxRows of them.
QList<QList<QByteArray>> RowsOfLine(const QList<QByteArray>& items, double limit, const SheetTextWidth& width,
                                    const QByteArray& tail = QByteArray(),
                                    int maxRows = std::numeric_limits<int>::max());

} // namespace dialsheets
