#pragma once
// The rules of the text-rebuilding exercises of a mix-and-gap file: Mix -
// Single, Text Mix, the sliding tiles, Next Word and One in three. Plain
// functions on plain values (word lists are 0-based here), dealing through
// basic::Random and measuring through a TextMeasure, so that tests run them
// without a window.
#include <QByteArray>
#include <QList>
#include <QRectF>
#include <vector>

class TextMeasure;

namespace rebuild {

// --- line marks --------------------------------------------------------------------
// "|vbCrLf||vbCrLf|" becomes one mark, and each mark shows as "///".
QByteArray MarksAsSlashes(const QByteArray& word);
// The word with every mark taken out.
QByteArray WithoutMarks(const QByteArray& word);
// Longer than one mark and ending with one (a paragraph end counts).
bool EndsLine(const QByteArray& raw);
// Line breaks (CR LF) that follow the word in a rebuilt text: two after a
// paragraph mark, one after a line mark, none otherwise.
QByteArray BreaksAfter(const QByteArray& raw);

// --- words without a letter or digit --------------------------------------------------
// The shown and the stored form of each word, kept in step.
struct WordPair {
    QByteArray shown;
    QByteArray raw;
};
// A lone dash or a bare mark travels with a neighbour: joined to the word
// before it (both short, or the one before does not end a line), or to the
// front of the next one after a line end; a letterless word after a line end
// that ends a line itself, or at the end of the text, goes.
QList<WordPair> MergeLetterless(QList<WordPair> words, const QByteArray& letters);

// --- the word rule ------------------------------------------------------------------
// The text's words with each word that holds a line break (a field may hold
// a lone LF or CR) read by the word rule (wordrule::ForEachWord), as far as
// a text box shows its pieces; the others as they are, shared. No more than
// `most` words when it is not negative.
QList<QByteArray> WordsByRule(const QList<QByteArray>& words, qsizetype most = -1);

// --- deals ----------------------------------------------------------------------------
// Item k (0-based) goes to a slot drawn again and again until a free one comes
// up; result[slot] = k. Every order can come out, the solved one included.
std::vector<int> DealSlots(int n);

// --- near-equal parts (sliding tiles) ------------------------------------------------
// P parts of consecutive words, the first N mod P one word longer; every part
// is built as " word word ...".
QList<QByteArray> CutEqualParts(const QList<QByteArray>& words, int parts);

// --- Mix - Single -----------------------------------------------------------------
constexpr int MixMaxWords = 80;
// A word as Mix - Single plays it: the word itself (shared), or of a word
// longer than a label could show after its marks become "///", that much
// and the line mark it ends with; the joins of letterless words read no
// more than that.
QByteArray MixPlayedWord(const QByteArray& word);
// The words Mix - Single deals from the text's words, each as MixPlayedWord
// plays it: a word that holds a line break (a field may hold a lone line
// feed, or a carriage return) is read by the word rule (wordrule::
// SplitWords), so that every word label shows one line. A broken file's word of
// countless breaks gives no more than MixMostPieces words in all, more than
// the labels can ever show.
constexpr int MixMostPieces = 16 * MixMaxWords;
QList<QByteArray> MixPlayedWords(const QList<QByteArray>& words);
// One font size for all words, from the joined text (each word and a space).
int MixFontSize(const QList<QByteArray>& shownWords, TextMeasure& measure);
inline bool MixFontBold(int size) { return size < 14; }

// The flow of word labels in a box: next left and the top of the current line.
struct FlowState {
    long nextLeft = 0;
    long lineTop = 0;
};
struct FlowGeometry {
    double startLeft = 0;
    double startTop = 0;
    double rightLimit = 0;
    double lineStep = 0;    // 28 x size x scale
    double gap = 0;         // 10 x size x scale
};
// Places one label of the given width; returns its left and top and advances.
QPointF FlowOne(FlowState& state, const FlowGeometry& g, double width);

// The two groups of words, in slot order.
struct MixBoard {
    QList<QByteArray> placed; // the upper box, the rebuilt text
    QList<QByteArray> dealt;  // the lower box
};
enum class MixGroup { Placed, Dealt };
// Where a released word goes: a group and the word to stand before (-1: the end).
struct MixTarget {
    MixGroup group = MixGroup::Placed;
    int beforeWord = -1;
};
// Moves word `index` of group `from` to the target. A word dropped on itself
// or on the word right after it in its own group stays.
void ApplyMixDrop(MixBoard& board, MixGroup from, int index, const MixTarget& target);

// The release rule. centre: the dragged label's centre; boxes and words in
// form twips; moved: how far the label is from where it was pressed.
struct MixReleaseInput {
    QPointF centre;
    QRectF upperBox, lowerBox;
    QList<QRectF> placedWords, dealtWords;
    MixGroup from = MixGroup::Dealt;
    int index = 0;
    QPointF moved;           // (left, top) now less (left, top) at the press
    QSizeF size;             // the dragged label's size
};
MixTarget ResolveMixRelease(const MixReleaseInput& in);
// Strictly inside.
bool CentreInside(const QRectF& r, const QPointF& c);

// Leading words equal to the text, exact.
int LeadingRight(const QList<QByteArray>& placed, const QList<QByteArray>& answer);
// The Check message of Mix - Single: 208, n + 209, or 140 149.
QByteArray MixCheckMessage(int right, int total);

// --- Text Mix ---------------------------------------------------------------------------
// Cut after every apostrophe that is neither the first nor the last character
// of what is left of the word (marks not counted); marks stay with the last piece.
QList<QByteArray> CutApostrophes(const QByteArray& word);
// The text's words as the typed text is read: cut by the word rule (at
// blanks and line breaks) and at tabs, then each at its inner apostrophes. glued[k]:
// word k was cut off at an apostrophe, so the rebuilt text writes the next
// piece without a space between.
struct TextMixWords {
    QList<QByteArray> raw;
    QList<bool> glued;
};
TextMixWords TextMixRawWords(const QList<QByteArray>& words);
// The upper box read into words: the word rule (blanks and line ends part
// words), tabs as blanks, then apostrophes cut.
QList<QByteArray> ReadTypedWords(const QByteArray& typed);
// Right when equal ignoring case, or equal to the word less a final . , : ; ! -
bool TypedWordRight(const QByteArray& typed, const QByteArray& word);
struct TextMixResult {
    int right = 0;
    QByteArray upper;        // the right words as the text has them, with its breaks
};
TextMixResult TextMixCheck(const QList<QByteArray>& typed, const QList<QByteArray>& playWords,
                           const TextMixWords& text);
// The list after a check: dealt words not yet typed, in dealt order, each
// after three spaces, three spaces at the end. Every word shows in a text
// box (codepage::MostShownChars): a huge word is shortened so that it fits
// with the others.
QByteArray TextMixRemaining(const QList<QByteArray>& dealtWords, const std::vector<int>& origins, int right);
// The first list: each dealt word followed by three spaces; every word
// shows, as in TextMixRemaining.
QByteArray TextMixList(const QList<QByteArray>& dealtWords);

// --- sliding tiles -------------------------------------------------------------------
struct TileBoardSpec {
    int n = 3;               // squares a side
    int parts = 8;           // n x n - 1
    int captionLabel = 196;
    int helpText = -134;
    double squareW = 3315, squareH = 2100;
    std::vector<double> columnLefts, rowTops;
    double a = 0, b = 0, c = 0, d = 0, e = 0; // fitting constants
    unsigned backColour = 0; // &H00BBGGRR
    // the rest of the board
    double numberW = 375, numberOffset = 360, numberFont = 12;
    int numberAlign = 2;
    QRectF blankNote;        // Label2
    double blankNoteFont = 15.75;
    QRectF instruction;      // Label3
    double checkLeft = 0, restartLeft = 0, returnLeft = 0, buttonsTop = 0, checkWidth = 1095;
    QRectF player;
    double resizeLeft = 0, helpLeft = 0, picsTop = 0;
};
const TileBoardSpec& TileBoard(int n);
// The start size of a square's font (before the final fit to the box).
double TileStartSize(const QByteArray& text, const TileBoardSpec& b, double scale, TextMeasure& measure);
// The square a released tile lands on: the first blank square holding the
// centre strictly inside, or -1. squares by index 0..P.
int TileDropTarget(const QPointF& centre, const QList<QRectF>& squares, const QList<bool>& occupied);
// The message of a Check on the board.
QByteArray TileCheckMessage(int right, int parts);

// --- Next Word --------------------------------------------------------------------------
constexpr int NextWordChoices = 10;
int DistinctCount(const QList<QByteArray>& items);
// Ten different words, the right one at a random place, the others drawn by
// text position (case matters).
QList<QByteArray> DealNextWordChoices(const QList<QByteArray>& words, int next);
// Int(right / clicks x 100), 0 before any click.
int TruncatedPercent(int right, int clicks);

// --- One in three --------------------------------------------------------------------
constexpr int OneInThreeMaxParts = 100;
struct PartCut {
    QList<QByteArray> parts;     // shown, each word followed by a space
    QList<QByteArray> rawParts;  // with marks
    double limit = 0;            // the width limit that gave the cut
};
// Widest parts (narrower than L - 2000 at 16 pt bold) that give at least 10.
// A part is measured as far as a label shows it, a line only as far as the
// limit decides, and a part of several lines is as wide as its widest line
// (as the measuring surface gives it): each different line is measured once
// for all the widths tried.
PartCut CutByWidth(const QList<QByteArray>& shown, const QList<QByteArray>& raw, TextMeasure& measure);
// Three different candidates, the right one at a random place; the others by
// part position.
QList<QByteArray> DealCandidates(const QList<QByteArray>& parts, int part);
// The rebuilt text after a right choice.
QByteArray AppendRawPart(const QByteArray& text, const QByteArray& rawPart);

} // namespace rebuild
