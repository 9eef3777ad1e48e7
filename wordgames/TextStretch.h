#pragma once
// The text stretch of Snake and Invaders II: a run of up to 16 words and
// 50 characters of a mix-and-gap text, shown with some letters hidden
// between a line of the words before it and a line of the words after it.
// Plain functions on the program's seedable generator; the differences
// between the games (how many letters hide, where the run starts, the
// width the line is fitted to) come in as a StretchGameRule.
#include "shell/StateLists.h"
#include <QByteArray>
#include <functional>
#include <vector>

namespace wordgames {

constexpr int StretchMaxWords = 16;
constexpr int StretchMaxChars = 50;

// How a game hides letters of its stretch: every letter when there are no
// more than `hiddenRun`, else `hiddenRun` letters in a row, the walk
// starting after character Int(Rnd x (letters - startSpreadLess)) +
// startOffset.
struct StretchGameRule {
    int hiddenRun = 15;
    int startSpreadLess = 17;
    int startOffset = 2;
    double lineLimit = 11300;   // the stretch line shrinks until it is no wider
    double lineTop = 1020;
    double beforeTop = 600;
};
extern const StretchGameRule SnakeStretchRule;
extern const StretchGameRule InvadersStretchRule;

// Invaders II's own table of hideable letters (127, no "÷"), or the Polish 89.
QByteArray InvadersLetterTable(int fontCharset);

// Words 0..N of the text with every line and paragraph break taken out;
// word 0 is empty. A line break a field holds inside a word (a lone LF or
// CR) is a blank, by the word rule (wordrule::BreaksAsBlanks): the stretch
// and its context lines are read as one line each.
TextList BuildFullWords(const TextList& mixGapWords, int count);

struct TextStretch {
    int start = 0;          // first word, 1..N; 0 when no stretch could be found
    int afterStart = 0;     // the word after the last one taken
    QByteArray text;
    bool valid() const { return start > 0 && !text.isEmpty(); }
};

// The stretch that starts at word `start`: words joined by one space until
// 16 are taken or the next would pass 50 characters.
TextStretch StretchAt(const TextList& fullWords, int wordCount, int start);
// 1-based positions of the characters of `text` found in `table`.
std::vector<int> LetterPositions(const QByteArray& text, const QByteArray& table);
// A stretch a game can play: not empty and holding a letter.
bool StretchPlayable(const TextStretch& s, const QByteArray& table);
// Starts at Int(Rnd x (N - 15)) + 1. A start that gives no playable
// stretch is never used: another playable start is drawn instead; when
// the text has none the result is not valid.
TextStretch ChooseStretch(const TextList& fullWords, int wordCount, const QByteArray& table);

// The context lines before trimming. `ellipsis` false leaves out the
// "..." of a long line (Invaders II after its first turn).
QByteArray BeforeLineText(const TextList& fullWords, int stretchStart, bool ellipsis = true);
QByteArray AfterLineText(const TextList& fullWords, int wordCount, int afterStart, bool ellipsis = true);

using TextWidthFn = std::function<double(const QByteArray&)>;
// While wider than maxWidth: the before-line loses its first word and
// starts with "...", the after-line loses its last word and ends with
// "...". A line with no space left to cut at stays as it is.
QByteArray TrimBeforeLine(QByteArray line, const TextWidthFn& width, double maxWidth);
QByteArray TrimAfterLine(QByteArray line, const TextWidthFn& width, double maxWidth);
// Right edge and limits of the context lines at design size.
constexpr double BeforeLineRight = 11745;
constexpr double BeforeLineLeftLimit = 600;
constexpr double AfterLineLeft = 120;
constexpr double AfterLineRightLimit = 11295;
constexpr double StretchLineCentre = 5962;
constexpr double StretchStartSize = 28;

// From `startSize` down by 1 pt while the line at that size is wider than
// `limit` (never below 1 pt).
double FitStretchSize(const std::function<double(double size)>& widthAt, double startSize, double limit);

// 1-based positions of the letters the game hides (see StretchGameRule).
// The run always lies inside the stretch and holds exactly
// min(letters, hiddenRun) letters.
std::vector<int> ChooseHiddenPositions(const QByteArray& text, const QByteArray& table, const StretchGameRule& rule);
// The stretch with every hidden position as HiddenLetterMark.
QByteArray MaskStretch(const QByteArray& text, const std::vector<int>& positions);
// 0-based index of the first mark at or after `from`, or -1.
int NextMarkFrom(const QByteArray& masked, int from = 0);

// Copies of every hidden letter laid as decoys: Int(window / letters) when
// the letters fit the window, else one.
int DecoysPerLetter(int letterCount, int window = 15);

} // namespace wordgames
