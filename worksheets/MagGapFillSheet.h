#pragma once
// The Gap Fill worksheet: the text with numbered gap lines and, when the file
// shows a word list, the answers in bold at the foot of every page. The gaps
// are prepared as the Gap Fill exercise prepares them.
#include "mixgap/GapPreparation.h"
#include "worksheets/MagSheetRules.h"

namespace magsheets {

// The printed line of a gap: fourteen underscores.
inline constexpr const char* GapFillLine = "______________";

struct GapFillText {
    QList<QList<QByteArray>> tokens;   // one token per shown word
    QList<int> breaks;                 // line ends after each shown word
    QList<QByteArray> answers;         // in gap order
};
// The tokens of the shown words: a gap word gives its text before, "(n)",
// any opening punctuation moved out of the answer, the line and its text
// after. Gaps are numbered in text order without holes.
GapFillText GapFillSheetText(const gapprep::PreparedText& prepared);

// The answers dealt to random places: place k is drawn (draw(n) in 0..n-1)
// until a free one comes up.
QList<QByteArray> DealWordList(const QList<QByteArray>& answers, const std::function<int(int)>& draw);
// The word list lines: entries ten blanks apart, lines narrower than limit,
// trimmed. No entry: one empty line.
QList<QByteArray> WordListLines(const QList<QByteArray>& entries, double limit, const Width& width);

struct GapFillSheet {
    GapFillText text;
    QList<QByteArray> wordList;   // dealt order
    bool listShown = true;
};
// Prepares the shared gap list (writing back the valid gaps and GapCount)
// and deals the word list.
GapFillSheet PrepareGapFillSheet();
// Prints the sheet inside a print job.
void PrintGapFillSheet(const GapFillSheet& sheet);

} // namespace magsheets
