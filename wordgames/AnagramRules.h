#pragma once
// Anagrams as a plain class: every word of three or more guessable letters
// is blocked; choosing one by the caret puts it, hidden, into the strip and
// its letters into shuffled blocks; pressing the blocks in the word's order
// fills the strip. Both forms (mix-and-gap text, dialogue) play this on
// their word table. Fitting the strip and the row is measured through a
// TextMeasure, so tests can use a fake one.
#include "wordgames/WordGuessRules.h"
#include <QByteArray>
#include <vector>

class TextMeasure;

namespace wordgames {

constexpr int AnagramMinLetters = 3;
constexpr int NoWordChosen = -2;

class AnagramGame {
public:
    AnagramGame() = default;
    AnagramGame(WordTable table, QByteArray guessable, int fontCharset);

    WordTable table;
    QByteArray guessable;
    int fontCharset = 0;
    std::vector<QByteArray> FullWords;
    // Word i shows with its letters hidden (blocked and not yet solved).
    // The hidden form is made when asked for, not kept beside the text.
    std::vector<bool> WordHidden;
    QByteArray shownWord(int i) const;
    // The text as the box shows it; a solved word is written into it where
    // it stands, so a huge text is held once.
    QByteArray MaskedText;
    int FreeWordCount = 0;
    int CurrentWord = NoWordChosen;  // -1 after a click on a word without hidden letters
    int ClickCaret = 0;
    QByteArray strip;                // the chosen word as the strip shows it
    std::vector<QByteArray> blockCaptions; // " x " per block, in row order
    std::vector<bool> blockShown;
    int ClickCount = 0;
    int SolvedWordCount = 0;
    int SolvedLetterCount = 0;

    int blockedCount() const { return table.size() - FreeWordCount; }
    int blockCount() const { return int(blockCaptions.size()); }
    bool finished() const { return SolvedWordCount == blockedCount(); }

    // The word whose first character stands at s with s < caret <= s + len + 2.
    int wordAtCaret(int caret) const;
    // A click in the text with the caret at c: the old blocks go; the word
    // there (or the current one again) gets a fresh strip and shuffle
    // through basic::Random. False when nothing is shown.
    bool choose(int caret);

    enum class Press { Ignored, Wrong, Right, Solved };
    Press press(int block);

    QByteArray counterText(const QByteArray& finishedLabel) const;
    QByteArray percentText() const;   // empty until a word is solved

private:
    void layOutCurrent();
    bool anySolved_ = false;
};

// The strip's font: from startSize down by 1 point while the text is wider
// than limit; never below 1 point.
double FitStripFont(TextMeasure& m, const QByteArray& text, double startSize, double limit);

// The row of blocks: from startSize down by 1 point while the captions side
// by side plus 30 x scale per block are wider than 11000 x scale; never
// below 1 point, so a word too long to fit ends at the floor.
struct BlockRowFit {
    double size = 0;
    double width = 0;     // captions side by side at that size
    bool shrunk = false;  // the row then begins at the left margin
};
BlockRowFit FitBlockRow(TextMeasure& m, const std::vector<QByteArray>& captions, double startSize, double scale);

// The strip's text as drawn: hidden letters as a low line.
QByteArray StripShown(const QByteArray& strip);

} // namespace wordgames
