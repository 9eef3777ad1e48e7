#pragma once
// What the spelling games share: the letter sets they hide (exact or
// case-blind membership), upper and lower case of one character with the
// Polish pairs, the masked answer, the run of letters a game plays from a
// long answer, the test that makes a game decline its data, and shrinking
// a text from its start size until it is narrow enough (and, with several
// lines, low enough). No windows here except the label overloads of the
// shrink.
#include "shell/TextFitting.h"
#include "wordgames/RunningText.h"
#include "wordgames/WordGameKit.h"
#include <QByteArray>
#include <functional>
#include <vector>

#include "platform/ControlsFwd.h"

namespace spelling {

// Stands for a letter still to find; a label shows it as a box and the
// font fitting measures it as "X".
constexpr char HiddenLetterMark = wordgames::HiddenLetterMark;

// --- letter sets -------------------------------------------------------------
// The 121 Western characters (no capital Æ or Œ), or the Polish 89.
QByteArray GuessableLetters(int fontCharset);
// Maze II's alphabet: the snake's letter table (128 Western, Polish 89).
QByteArray MazeLetters(int fontCharset);
// The Doors typed-letters panel: the guessable letters, digits first; it
// tests membership without regard to case (so Æ and Œ count).
QByteArray TypedPanelLetters(int fontCharset);

// Exact, case-sensitive membership.
bool InSet(char c, const QByteArray& set);
// Membership of the character or of its lower or upper case.
bool InSetCaseBlind(char c, const QByteArray& set, int fontCharset);
// The characters of text that are in the set, in order.
QByteArray LettersOf(const QByteArray& text, const QByteArray& set);
// How many there are, and whether there is one: counted in place, so that a
// huge answer is not copied to be counted.
int LetterCount(const QByteArray& text, const QByteArray& set);
bool HoldsLetterOf(const QByteArray& text, const QByteArray& set);

// --- case --------------------------------------------------------------------
// Upper and lower case of one character. Under charset 238 the code page
// 1250 letters ą ł ź ż and Ą Ł Ź Ż pair by hand (ź lowers to itself);
// every other character takes the code page's case; ß stays one character.
char UpperOf(char c, int fontCharset);
char LowerOf(char c, int fontCharset);
QByteArray UpperText(const QByteArray& text, int fontCharset);

// --- the masked answer -----------------------------------------------------------
// Every character of the set becomes the mark; the rest shows.
QByteArray MaskText(const QByteArray& text, const QByteArray& set);
// Only the given 0-based positions become the mark.
QByteArray MaskPositions(const QByteArray& text, const std::vector<int>& positions);
// The text as the font fitting measures it: each mark as "X".
QByteArray MeasuredMaskText(const QByteArray& masked);

// --- the run of letters played from a long answer --------------------------------
// Whole answers (no more letters than the window) play all their letters.
// Longer ones play `window` consecutive letters: offset Int(Rnd x (letters
// - window)) characters from the start, then the next `window` characters
// of the set, others skipped. Draws a random number only for a long answer.
struct HiddenRun {
    int letterCount = 0;          // letters of the set in the whole text
    bool windowed = false;        // a window of a longer answer
    int offset = 0;               // the drawn offset (0 when not windowed)
    std::vector<int> positions;   // 0-based positions of the played letters
};
HiddenRun ChooseHiddenRun(const QByteArray& text, const QByteArray& set, int window);
// The run for a drawn offset (the deterministic half of the above).
HiddenRun HiddenRunAt(const QByteArray& text, const QByteArray& set, int window, int offset);

// The same for an answer a label shows: the letters are played where it
// shows (codepage::shownPart), so a huge answer (a broken file's) hides none
// out of sight; letterCount still counts the whole answer. An answer that
// shows whole plays as above.
HiddenRun ChooseShownRun(const QByteArray& answer, const QByteArray& set, int window);
// The display of such a run: the part that shows, masked at its positions.
QByteArray MaskShown(const QByteArray& answer, const std::vector<int>& positions);

// Window sizes of the games that play a window of a long answer.
constexpr int MazeWindow = 12;
constexpr int InvadersWindow = 10;
constexpr int WordSnakeWindow = 30;

// --- declining ------------------------------------------------------------------
// An answer a spelling game cannot play: empty once trimmed, or without a
// character of the set.
bool AnswerUnusable(const QByteArray& answer, const QByteArray& set);
// With a case-blind set (the Doors typed panel).
bool AnswerUnusableCaseBlind(const QByteArray& answer, const QByteArray& set, int fontCharset);

// --- shrinking a line to a width ---------------------------------------------------
// The shell's shrink (from startSize down by one point, never below the
// fitting floor).
using ::ShrinkToWidth;
// The same on a self-sizing label; a text too wide at every size is cut to
// the width where it is drawn, never in its caption.
double ShrinkLabelToWidth(Label* label, double maxWidth, double startSize);
// The same in a box: a text of several lines (a field may hold line breaks)
// is made smaller still, a point at a time, until its lines fit the height
// too, and is held to the box and cut there when they fit at no size. A
// one-line text is only shrunk to the width, whatever the height.
double ShrinkLabelToBox(Label* label, double maxWidth, double height, double startSize);

// --- places ---------------------------------------------------------------------
using wordgames::KeepPlaceInTag;

} // namespace spelling
