#pragma once
// Find it! as plain rules: the text, the pairs whose answers occur in it,
// the dealt rows, widening a selection to whole words, Check with its
// scores and the choice of the next row and page. Both forms (mix-and-gap
// text, dialogue) play this; the dialogue differs in its text and in never
// selecting the first line's dash.
#include "shell/StateLists.h"
#include <QByteArray>
#include <functional>
#include <vector>

class TextMeasure;

namespace wordgames {

// " w1 w2 ... " with each word's line breaks (the box shows it without the
// leading blank), held no further than the box and the measuring label show
// it (codepage::shownPart): the answers are sought in the words themselves.
QByteArray FindItMixGapText(const TextList& words, int count);
// The search text of a mix-and-gap file (its whole text without line
// breaks) as pieces that share the words: a blank, then each word without
// its marks and a blank.
std::vector<QByteArray> FindItMixGapSearchPieces(const TextList& words, int count);
// Whether text occurs in the pieces one after another, read where they lie.
bool OccursInPieces(const std::vector<QByteArray>& pieces, QByteArrayView text);
// "- line" and CR LF for every line A0, B0, A1 ..., held no further than
// the box shows it: the answers are sought in the lines themselves.
QByteArray FindItDialogueText(const TextList& linesA, int countA, const TextList& linesB, int countB);
// The search text of a dialogue (its whole text without line breaks) as
// pieces that share the lines: "- " and each line.
std::vector<QByteArray> FindItDialogueSearchPieces(const TextList& linesA, int countA, const TextList& linesB,
                                                   int countB);
// The text answers are sought in: without its line breaks.
QByteArray FindItSearchText(const QByteArray& displayText);
// The marks at which a selection stops and which Check strips (the blank
// counts beside them).
QByteArray EdgePunctuation(int fontCharset);

// The Find it! pairs worth playing, as their indexes (from 1) in file
// order. The list ends at the first pair whose question or answer is empty
// after trimming blanks; a pair whose question or answer holds only line
// breaks (and blanks) shows nothing to find and is left out, the pairs
// after it stay. The front pages' tiles, the game and the sheets all count
// by this.
std::vector<int> UsableFindPairIndexes(const TextList& questions, const TextList& answers);
// Deletes in place the pairs that UsableFindPairIndexes leaves out before
// the list's end; later pairs move down. Returns the pairs deleted.
int DropUnseenPairs(TextList& questions, TextList& answers);
// Deletes in place every pair whose answer is not empty and does not occur
// (`occurs`, case-sensitive) in the text; later pairs move down. Returns
// the pairs deleted.
int DropMissingPairs(TextList& questions, TextList& answers, const std::function<bool(const QByteArray&)>& occurs);
// The usable pairs (UsableFindPairIndexes) in play.
int FindPairsInPlay(const TextList& questions, const TextList& answers);
// Pair index (1-based) of each play row: in file order when keepOrder is 1,
// else shuffled through basic::Random.
std::vector<int> DealFindRows(int pairsInPlay, int keepOrder);

// A selection widened to whole words; empty when nothing is left.
struct FindSelection {
    int start = 0;
    int length = 0;
    bool empty() const { return length <= 0; }
};
FindSelection WidenFindSelection(const QByteArray& text, int start, int length, const QByteArray& edge, bool dialogue);
// What a widened selection puts into the answer box.
QByteArray FindAnswerOfSelection(const QByteArray& text, const FindSelection& sel);
// Blanks and marks off both ends (never below one character).
QByteArray StripFindAnswer(const QByteArray& answer, const QByteArray& edge);

// The row scroll bar of more than five pairs.
struct FindScrollBar {
    bool shown = false;
    int min = 5;
    int max = 5;
    int largeChange = 5;
};
FindScrollBar FindScrollBarOf(int pairsInPlay);

// Row fonts: from 20 x scale down by 1 while wider than 80 % of the box,
// not below 10 x scale.
double FitFindRowFont(TextMeasure& m, const QByteArray& text, double boxWidth, double scale);
// Start size of the text by the mix-and-gap word count: 30, 20, 16, 15.
int FindItStartSize(int mixGapWordCount);

class FindItGame {
public:
    FindItGame() = default;
    FindItGame(std::vector<int> rowPairs, const TextList& questions, const TextList& answers, QByteArray edge,
               int fontCharset);

    std::vector<int> RowPairIndex;       // per play row (0-based rows)
    std::vector<QByteArray> RowQuestions;
    std::vector<QByteArray> PairAnswers; // the stored answer of each row's pair
    std::vector<QByteArray> RowAnswers;
    std::vector<bool> RowRight;
    std::vector<bool> RowWrong;
    QByteArray edge;
    int fontCharset = 0;
    int PageOffset = 0;
    int CurrentBox = 0;                  // -1: no row chosen (after the end)
    int AttemptCount = 0;
    int RightRows = 0;
    bool GameFinished = false;

    int pairsInPlay() const { return int(RowPairIndex.size()); }
    bool barShown() const { return pairsInPlay() > 5; }
    int currentRow() const { return CurrentBox < 0 ? -1 : PageOffset + CurrentBox; } // 0-based

    // A selection's answer into the current row; false when the row is
    // right already (nothing is copied).
    bool putAnswer(const QByteArray& answer);
    // Typed into an answer box.
    void setRowAnswer(int row, const QByteArray& answer) { RowAnswers[size_t(row)] = answer; }

    struct CheckResult {
        bool anyAnswer = false;
        bool finished = false;
        int target = -1;        // 0-based row made current
        int percent = 0;
    };
    // Judges every filled row, then moves to the next row and page; once
    // every row is right no row stays chosen.
    CheckResult check();
    int percent() const;
    // Counter text "1 - 5 of 16" (ofLabel carries its blanks).
    QByteArray counterText(const QByteArray& ofLabel) const;
};

} // namespace wordgames
