#pragma once
// Word Guess as a plain class: the words of the text, each shown with its
// guessable letters hidden until found; guesses of whole words, the three
// helps (buy a letter, 50:50, a 15-second look at the whole text) and the
// counter and scores. Both forms (mix-and-gap text, dialogue) play this;
// they differ only in how the words are laid out, which the word table
// carries. The tables grow with the text: no word limit.
#include "shell/StateLists.h"
#include "wordgames/KeypadRules.h"
#include <QByteArray>
#include <vector>

namespace wordgames {

// The words of a running text with what stands before and after each, so
// that joining prefix + word + suffix for every word gives the text.
struct WordTable {
    std::vector<QByteArray> words;
    std::vector<QByteArray> prefix;
    std::vector<QByteArray> suffix;
    int size() const { return int(words.size()); }
    // Joins the table with the given shown words.
    QByteArray join(const std::vector<QByteArray>& shown) const;
    // The joined text's length (a shown word is as long as its word).
    qsizetype joinedSize() const;
    // Offset of word i's first character in the joined text.
    int startOf(int i, const std::vector<QByteArray>& shown) const;
};
// Mix-and-gap words 1..count: two blanks after every word but the last,
// then the word's line breaks; a word longer than a text box shows is held
// only that far. A word that holds a line break is read by the word rule
// (wordrule::ForEachWord): its pieces are words of their own, two blanks
// apart, as far as the text box shows them.
WordTable MixGapWordTable(const TextList& words, int count);
// Dialogue lines A0, B0, A1 ...: "- " and the trimmed words (read by the
// word rule: a line break inside a line parts words) joined by two blanks,
// lines joined by CR LF; a blank line is one empty word.
WordTable DialogueWordTable(const TextList& linesA, int countA, const TextList& linesB, int countB);

// Lower case by charset; Polish capitals that a Western lower-casing
// misses (Ą Ł Ź Ż) by their partners.
QByteArray LowerByCharset(const QByteArray& text, int fontCharset);
// The guessable letters of a text, in order.
QByteArray KeepGuessable(const QByteArray& text, const QByteArray& guessable);
// A guess matches a word: equal in lower case, or (Polish) place by place
// where the word's letter is the guess's letter or its capital partner.
bool GuessMatchesWord(const QByteArray& guessLetters, const QByteArray& wordLetters, int fontCharset);

constexpr int BuyIconCount = 5;
constexpr int LookIconCount = 3;
constexpr int LookSeconds = 15;
constexpr int LookPenalty = 5;

class WordGuessGame {
public:
    WordGuessGame() = default;
    WordGuessGame(WordTable table, QByteArray guessable, int fontCharset);

    WordTable table;
    QByteArray guessable;
    int fontCharset = 0;
    std::vector<QByteArray> SolutionWords;
    // Word i as shown lies in MaskedText from wordStart(i), as long as its
    // solution: found letters are written there, so a huge text is held
    // once rather than as words and a joined text.
    int wordStart(int i) const { return wordStarts_[size_t(i)]; }
    QByteArray maskedWord(int i) const { return MaskedText.mid(wordStart(i), SolutionWords[size_t(i)].size()); }
    std::vector<bool> WordCompleted;
    QByteArray MaskedText;
    int HiddenLetterCount = 0;
    int FindableWordCount = 0;
    int FoundWordCount = 0;
    int GivenWordCount = 0;
    int GuessCount = 0;
    int GivenLetters = 0;
    bool BuyLetterArmed = false;
    int LookSecondsLeft = 0;
    bool looking = false;
    bool buyUsed[BuyIconCount] = {};
    bool fiftyUsed = false;
    bool lookUsed[LookIconCount] = {};

    int wordCount() const { return table.size(); }
    // Finished once the counter shows it: after a counted guess, a help or
    // a look that ran out made the found figure equal the target.
    bool finished() const { return finished_; }
    // Guesses and helps wait while the game is finished or a look runs.
    bool blocked() const { return finished() || looking; }

    enum class Guess { Ignored, Emptied, Counted };
    struct GuessResult {
        Guess outcome = Guess::Ignored;
        int newlyFound = 0;
        int newestWord = -1;   // 0-based; -1 when nothing new was found
        int caret = 0;         // where the text box's caret goes
    };
    // A guess from the guess box (untrimmed). Ignored while blocked or a
    // letter is being bought, and when blank; Emptied when no guessable
    // letter is left after dropping the rest.
    GuessResult guess(const QByteArray& typed);

    // Buy a letter: arming spends the icon (false when nothing happens).
    bool armBuy(int icon);
    // The key chosen while armed: its state goes to bought and every hidden
    // occurrence shows. False when the key was ignored (blocked game, or a
    // key already bought: the buy stays armed).
    bool buyKey(KeyGroup group, int index, const KeyPress& press);
    KeyState keyState(KeyGroup group, int index) const;

    // 50:50: h + 1 letters with h = half the hidden letters, drawn word
    // first through basic::Random; nothing (and the icon stays) when h is 0.
    // Returns the letters uncovered, or -1 when the click is ignored.
    int fiftyFifty();

    // The look: starts (false when ignored), one tick per second, and
    // whether it ran out on this tick (then 5 attempts are charged).
    bool startLook(int icon);
    bool lookTick();
    // The help box during a look: the game restarts without the charge.
    void abandonLook() { looking = false; }

    // The text with every word shown: made when a look shows it, not kept
    // beside the masked one (a huge text would be held twice).
    QByteArray solutionText() const { return table.join(SolutionWords); }
    // What Text1 shows now.
    QByteArray shownText() const { return looking ? solutionText() : MaskedText; }

    QByteArray counterText(const QByteArray& finishedLabel) const;
    QByteArray guessScoreText(const QByteArray& correctWordsLabel, const QByteArray& attemptsLabel) const;
    // Empty before the first counted guess. With nothing guessable in the
    // text the given-letter factor is 1 rather than a division by zero.
    QByteArray overallScoreText() const;

    void recountCompletedWords();

private:
    bool wordHasHidden(int i) const;
    std::vector<int> wordStarts_;
    void updateFinished() { finished_ = FoundWordCount == FindableWordCount - GivenWordCount; }
    bool finished_ = false;
    std::vector<KeyState> keyStates_ = std::vector<KeyState>(LetterKeyCount + AccentKeyCount + DigitKeyCount, KeyState::Free);
    static int keySlot(KeyGroup group, int index);
};

} // namespace wordgames
