#pragma once
// Preparing the author's gaps of a mix-and-gap text for play or print.
//
// The author's gap list (text and word number per slot) may not fit the text
// exactly. ValidateGaps checks every slot against the words, repairs its
// position or drops it, keeps only the links ("++") between adjacent gaps
// marked on both sides and never across a line end, and writes the result
// back to the shared lists, so that every later reader (Gap Fill again, the
// worksheets) finds the same gaps. PrepareGapText then works on copies:
// linked runs become one answer on one shown word, "|gapleft|"/"|gapright|"
// cut a gap down to part of its word, gaps without a letter or digit go, and
// punctuation at the edges of an answer moves out into the text around it.
#include <QByteArray>
#include <QList>
#include <vector>

namespace gapprep {

// Characters that count as letters or digits, by charset (238: Polish).
const QByteArray& GuessableLetters(int charset);
// Punctuation moved out of an answer's edges, the double quote included.
const QByteArray& GapEdgeCharacters(int charset);
bool HasGuessableLetter(const QByteArray& text, int charset);

// A word without its line marks.
QByteArray PlainWord(const QByteArray& word);

// Validation and links. words: 1..wordCount (index 0 unused); gapTexts and
// gapPositions: slots 1..60, rewritten in place (the kept gaps first, in
// order, the rest emptied). Returns the number of gaps kept.
int ValidateGaps(const std::vector<QByteArray>& words, int wordCount,
                 std::vector<QByteArray>& gapTexts, std::vector<int>& gapPositions);

struct PreparedGap {
    int word = 0;        // number of its shown word (1-based)
    QByteArray answer;   // what the pupil must give, without edge punctuation, a line break as a blank
    QByteArray text;     // the gap as measured for the box width, punctuation kept
};

struct PreparedText {
    QList<QByteArray> words;       // shown words 1..M at [w - 1], line marks kept, line breaks as blanks
    QList<PreparedGap> gaps;       // in text order
    QList<QByteArray> textBefore;  // by shown word (index w, 0 unused): printed in front of the box
    QList<QByteArray> textAfter;   // by shown word: printed behind the box
    int wordCount() const { return static_cast<int>(words.size()); }
    bool hasGaps() const { return !gaps.isEmpty(); }
};

// The whole preparation: ValidateGaps on the shared lists, then the form's
// own copies. No gap left: hasGaps() is false and the words are the text's.
PreparedText PrepareGapText(const std::vector<QByteArray>& words, int wordCount,
                            std::vector<QByteArray>& gapTexts, std::vector<int>& gapPositions,
                            int charset);

} // namespace gapprep
