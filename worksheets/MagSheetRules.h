#pragma once
// The rules of the mix-and-gap worksheets as plain functions: which sheet
// kinds a file offers, the running text cut into printed lines and fitted
// onto pages, the Space and Anagrams tokens, and the sheets of the optional
// gap sections (items, gaps, answer blocks, page fitting). Widths come from
// a measuring function so that tests run without a printer.
#include "worksheets/FindItSheet.h"
#include <QByteArray>
#include <QList>
#include <functional>
#include <vector>

namespace magsheets {

constexpr int KindCount = 13;
enum Kind {
    Tile3x3 = 0, Tile4x4, Tile5x5, GapFill, OneInThree, Space, Anagrams, FindIt,
    MultiGaps, WriteGaps, PromptGaps, LongGaps, Comprehension
};

struct KindText {
    int caption, description, instruction;
};
const KindText& KindTexts(int kind);

// What the disabling looks at.
struct MagFacts {
    int words = 0;
    int gapCount = 0;
    int usableFindPairs = 0;
    int multiGaps = 0, writeGaps = 0, promptGaps = 0, longGaps = 0, comprehension = 0;
};
// True when the kind is greyed at load.
bool KindDisabled(int kind, const MagFacts& f);
// The Find It! pair rules are the dialogue sheet's too.
using findit::UsableFindPairs;
// The Gap Fill instruction: the author's own, or the sheet's by the word list.
// defaultLabel: label 248 in the file's language.
int GapFillInstructionText(const QByteArray& gapInstruction, const QByteArray& defaultLabel, int wordListShown,
                           QByteArray* own);

using Width = std::function<double(const QByteArray&)>;

// ---- running text ---------------------------------------------------------------

// Words without their break marks ("///" when breaksAsSlashes), index 0 unused.
std::vector<QByteArray> SheetWordsOf(const std::vector<QByteArray>& words, int count, bool breaksAsSlashes);
// Line ends after a word: 2 for a paragraph mark, 1 for a line mark, else 0.
int BreaksAfter(const QByteArray& word);

// The line builder: tokens per word, breaks per word; a token that does not
// fit starts a new line even when the running one is empty. Lines trimmed.
QList<QByteArray> BuildLines(const QList<QList<QByteArray>>& tokensPerWord, const QList<int>& breaks,
                             const QByteArray& separator, double limit, const Width& width);

// The Find It! text's rows: each part of a word (followed by its blank)
// joins the row while the row with it is narrower than the limit, else it
// starts a row (even after an empty one); each line end after a word starts
// a row. A text longer than `most` rows with the empty row that follows it
// is laid out only until the row that no longer fits starts, and is cut
// after its last row that holds words (*over then tells so). A row holding
// a very long word is measured only as far as it takes to tell. Rows are
// not trimmed; the empty row after the text is not among them.
QList<QByteArray> FindItTextRows(const QList<QList<QByteArray>>& partsPerWord, const QList<int>& breaks,
                                 double limit, const Width& width, int most, bool* over = nullptr);

struct RunningFit {
    double size = 0;      // points (already scaled)
    int pages = 1;
    int linesPerPage = 0;
    double blockHeight = 0;
    double pitch = 0;
    QList<QByteArray> lines;
};
// Fits the lines from 16·PS down to the first size not above 9·PS, then one
// page more. lines(size) builds the lines at a size; textHeight(size) is TH.
RunningFit FitRunningText(double ps, double contentHeight, double factor, double reserve,
                          const std::function<QList<QByteArray>(double)>& linesAt,
                          const std::function<double(double)>& textHeight);
// The same with a reserve that depends on the size (a block measured at it).
RunningFit FitRunningText(double ps, double contentHeight, double factor,
                          const std::function<double(double)>& reserveAt,
                          const std::function<QList<QByteArray>(double)>& linesAt,
                          const std::function<double(double)>& textHeight);
// Spreads the rows: grows the block by step while it is 1000·PS short of the
// content height, the pitch following until it has passed cap × TH.
void SpreadRows(RunningFit& fit, double ps, double contentHeight, double reserve, double step, double cap,
                double textHeight);

// Space: the letters and digits of a word, one token each.
QList<QByteArray> SpaceTokens(const QByteArray& word, const QByteArray& letters);
// The parts a word of the text prints as: the word, or when the file's word
// (raw) held a line break, read as a blank, each part on its own, so that a
// row can end between them.
QList<QByteArray> WordParts(const QByteArray& word, const QByteArray& raw);
// Anagrams: the word's characters in random order, each followed by a blank.
QByteArray Anagram(const QByteArray& word, const std::function<int(int)>& draw);

// ---- tile sheets -----------------------------------------------------------------

struct TileShape {
    int parts = 8, rows = 4, columns = 2;
    double startSize = 16;   // points before PrintScale
};
TileShape TileShapeOf(int kind);
// Words per part: the first N mod P parts one word more.
QList<int> TilePartLengths(int words, int parts);
// The parts in text order, each word after one blank. words: 1..count.
QList<QByteArray> TileParts(const std::vector<QByteArray>& words, int count, int parts);
// The parts dealt into the boxes in random order.
QList<QByteArray> DealTiles(const QList<QByteArray>& parts, const std::function<int(int)>& draw);

// ---- optional-section sheets ----------------------------------------------------

struct SheetItem {
    QList<QByteArray> texts;   // compacted; texts[0] is sought in the text
    QByteArray prompt;         // Prompt Gaps prompt, Comprehension question
    int position = 0;
};

struct SectionText {
    QList<SheetItem> items;     // the gaps' items in text order (Comprehension: every kept item)
    QList<QByteArray> words;    // the words of the text with its gaps, breaks removed
    QList<int> breaks;          // line ends after each word
};
// Places the items in the running text (not for Comprehension, which keeps
// its brackets and has no gaps) and cuts the text into words again.
SectionText PrepareSectionText(const std::vector<QByteArray>& mixWords, int count, const QList<SheetItem>& items,
                               bool placeGaps, int charset);

// "(A) text": the letter is the character 64 + place.
QByteArray Entry(int place, const QByteArray& text);
// Lays entries into lines narrower than limit, five blanks apart.
QList<QByteArray> LayEntries(const QList<QByteArray>& entries, double limit, const Width& width);
// Breaks a text by characters at its last blank that fits.
QList<QByteArray> BreakByCharacters(const QByteArray& text, double limit, const Width& width);
// The first line prefixed with "n.  ", the others with five blanks.
QList<QByteArray> NumberBlock(int n, const QList<QByteArray>& lines);

// Write Gaps rows: "###2lines###m" per pair, "###1line###n" for an odd last.
QList<QList<QByteArray>> WriteGapRows(int gaps);
// Prompt Gaps: one gap per line when any prompt is too wide or too long.
bool PromptGapsOneALine(const QList<SheetItem>& items, double contentWidth, double ps, const Width& width);
QList<QList<QByteArray>> PromptGapBlocks(const QList<SheetItem>& items, double contentWidth, double ps,
                                         const Width& width);

struct SectionPage {
    QList<QByteArray> lines;
};
struct SectionFit {
    bool ok = false;
    QByteArray failure;       // why the sheet cannot be laid out
    double size = 0;
    QList<SectionPage> pages;
};
// Wraps the text and the blocks and fits them from 16·PS down to the first
// size not above 10·PS, then a page more; blocks never split. blocksAt(size)
// builds the answer blocks at a size; the limits are checked on the fitted
// layout.
SectionFit FitSectionSheet(const SectionText& text, double ps, double contentWidth, double contentHeight,
                           const std::function<QList<QList<QByteArray>>(double)>& blocksAt,
                           const std::function<Width(double)>& widthAt,
                           const std::function<double(double)>& textHeight);
// Line spacing on a page: (PCH − 300·PS) / lines, at most 2 × TH.
double SectionLineSpacing(double contentHeight, double ps, int lines, double textHeight);

} // namespace magsheets
