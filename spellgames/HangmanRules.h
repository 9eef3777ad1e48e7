#pragma once
// The rules Flower and Hangman share, as a plain class: the words of a
// game (distinct pairs in random order), the text to guess and its mask,
// what each key press or typed key reveals or refuses, misses and the
// points at stake, finishing a word, the result tokens and Next. The
// picture of each game and its animations are the forms'; the tick-by-tick
// steps of those animations are plain functions below.
#include "shell/StateLists.h"
#include "wordgames/KeypadRules.h"
#include <QByteArray>
#include <array>
#include <bitset>
#include <vector>

namespace spelling {

enum class HangStyle { Flower, Gallows };

constexpr int HangMaxWords = 16;
constexpr int HangMissesToLose = 6;
constexpr long HangLossPenalty = 500;

// Points at stake after m misses (0..6).
int HangStake(HangStyle style, int misses);
// The gallows step after m misses: -1, 1, 3, 4, 5, 7, 9.
int GallowsStepAfter(int misses);

// Distinct items 0..itemCount-1 in the order drawn (Int(Rnd x itemCount)
// again until unused), wordCount of them.
std::vector<int> DrawDistinctItems(int wordCount, int itemCount);

// The parts of the text to guess, in order: prompt, " " and answer for a
// joined text file, the untrimmed answer otherwise; none for a joined flag
// other than 0 or 1.
std::vector<QByteArray> HangPlayParts(const QByteArray& prompt, const QByteArray& answer, int kindCode,
                                      int joinedFlag);
// The text to guess, its parts one after another, as far as a label shows
// it (codepage::shownReach): a huge prompt or answer is not copied whole.
QByteArray HangPlayText(const QByteArray& prompt, const QByteArray& answer, int kindCode, int joinedFlag);

// What of a play text shows, without a masked copy of it: a guess reveals
// every occurrence of its character, so which characters show says where
// the marks are (a huge text is not held twice).
class WordMask {
public:
    WordMask() = default;
    // Every character of `guessable` hidden, in the text the parts make.
    WordMask(const std::vector<QByteArray>& parts, const QByteArray& guessable);
    // The character as the masked text shows it.
    char shown(char c) const { return shows_[uchar(c)] ? c : hiddenMark(); }
    qsizetype occurrences(char c) const { return counts_[uchar(c)]; }
    qsizetype hidden() const { return hidden_; }
    // Shows every hidden occurrence of c; how many positions that reveals.
    qsizetype reveal(char c);
    // The masked text of `play` (a text the mask was made for, or as much
    // of its start as is wanted).
    QByteArray text(const QByteArray& play) const;

private:
    static char hiddenMark();
    std::array<qsizetype, 256> counts_{};
    std::bitset<256> shows_;
    qsizetype hidden_ = 0;
};

// Where a guess came from.
enum class HangInput { Keyboard, LetterKey, AccentKey, DigitKey };

enum class HangOutcome {
    Ignored,   // nothing changes
    Hit,       // letters revealed
    Solved,    // the last letters revealed: the win animation starts
    Miss,      // nothing revealed: the key turns red
    Lost,      // the sixth miss: the loss animation starts
};

struct HangGuess {
    HangOutcome outcome = HangOutcome::Ignored;
    // The on-screen key that changed colour (none for Ignored).
    bool hasKey = false;
    wordgames::KeyGroup group = wordgames::KeyGroup::Letter;
    int index = 0;
    int revealed = 0;   // positions revealed
};

class HangmanGame {
public:
    HangmanGame() = default;
    HangmanGame(HangStyle style, int fontCharset);

    HangStyle style = HangStyle::Flower;
    int charset = 0;
    QByteArray guessable;

    // --- the words --------------------------------------------------------------
    int WordCount = 0;
    // (the play texts as far as they show; their masks count them whole)
    TextList Prompts, Answers, PlayTexts;
    std::vector<WordMask> Masks;
    std::vector<int> DrawnItems;
    std::vector<bool> WordPlayed;
    int CurrentWord = 0;

    // Draws wordCount distinct pairs of the file (prompts taken for text
    // and grid files).
    void deal(TextsRef prompts, TextsRef answers, int itemCount, int wordCount, int kindCode);
    // The first drawn word that cannot be played, or -1: only drawn
    // answers are tested, and the answer alone, also when joined.
    int unusableWord() const;
    // Play texts and masks; then the first word in play.
    void prepare(int kindCode, int joinedFlag);
    // Int(Rnd x n) again while that word has been played.
    void chooseCurrentWord();

    // --- a word in play --------------------------------------------------------------
    bool WordSolved = false;
    int Misses = 0;
    int WordsFinished = 0;
    long TotalScore = 0;
    // The stake the word earns, fixed at its last guess.
    int WonStake = 0;

    // A word's masked text as far as a label shows it.
    QByteArray maskedText(int word) const;
    QByteArray masked() const { return maskedText(CurrentWord); }
    const QByteArray& playText() const { return PlayTexts[size_t(CurrentWord)]; }
    bool wordLost() const { return Misses >= HangMissesToLose; }
    bool inputTaken() const { return !WordSolved && !wordLost() && !gameOver(); }
    int stake() const { return HangStake(style, Misses); }
    int gallowsStep() const { return GallowsStepAfter(Misses); }
    bool gameOver() const { return WordCount > 0 && WordsFinished >= WordCount; }

    // On-screen key colours (the wrong-guess face is the only record of a miss).
    wordgames::KeyState keyState(wordgames::KeyGroup group, int index) const;
    void setKeyState(wordgames::KeyGroup group, int index, wordgames::KeyState s);

    // A click on an on-screen key; the caption is what the key shows.
    HangGuess pressKey(wordgames::KeyGroup group, int index, const QByteArray& caption);
    // A typed key (key code of the key-down event).
    HangGuess typeKey(int keyCode);

    // The end of a word's animation: token slot, score, played mark.
    struct Finish {
        int tokenSlot = 0;
        bool won = false;
        bool gameOver = false;   // "Game Over!" shows now, once
    };
    Finish finishWord(bool won);

    // Next: a new unplayed word, fresh keys, misses cleared.
    void next();
    // "n/count" of the word counter.
    QByteArray counterText() const;

private:
    HangGuess reveal(HangInput input, wordgames::KeyGroup group, int index, const QByteArray& c,
                     const QByteArray& C, bool markKey);
    bool occursIgnoringCase(const QByteArray& c) const;
    bool maskedHolds(const QByteArray& needle, bool lowerCased) const;
    std::vector<QByteArray> playParts(int word) const;
    bool maskedHoldsLigature() const;

    std::array<wordgames::KeyState, wordgames::LetterKeyCount> letters_{};
    std::array<wordgames::KeyState, wordgames::AccentKeyCount> accents_{};
    std::array<wordgames::KeyState, wordgames::DigitKeyCount> digits_{};
    bool gameOverShown_ = false;
    int kindCode_ = 0, joinedFlag_ = 0;
};

// --- the animations, one tick at a time --------------------------------------------

// Flower's win: countdown from 20; returns the stage painted (-1: none) and
// whether the animation is over (the one end tick of Timer2 follows).
struct FlowerWinTick {
    int paintStage = -1;
    bool done = false;
};
FlowerWinTick FlowerWinStep(int& countdown);
constexpr int FlowerWinStart = 20;

// Flower's loss: ticks from 0; the first shows the answer red, the 21st
// paints the black flower and ends.
struct FlowerLossTick {
    bool showAnswerRed = false;
    bool done = false;
};
FlowerLossTick FlowerLossStep(int& ticks);
constexpr int FlowerBlackStage = 7;

// Hangman's take-down: countdown from 4; each tick hides line c and draws
// line 9 - c (and the head at c = 4); below 0 the hop starts.
struct TakeDownTick {
    int hideLine = -1;
    int drawLine = -1;
    bool drawHead = false;
    bool done = false;
};
TakeDownTick TakeDownStep(int& countdown);
constexpr int TakeDownStart = 4;

// The hop: v from 6000 down by 200. The first tick swaps the drawn figure
// for the picture; the others move the picture left 200 and down or up 300
// (design twips); every tick moves the word box left 37 and up 50.
struct HopTick {
    bool showPicture = false;
    double figureDx = 0, figureDy = 0;
    double boxDx = -37, boxDy = -50;
    bool done = false;
};
HopTick HopStep(int& v);
constexpr int HopStart = 6000;

// Hangman's loss: ticks from 0; the first turns the drawing red and shows
// the red figure; ticks 1..30 tremble it and move the word box; the 31st
// ends (head 120 to the right, whole answer red).
struct GallowsLossTick {
    bool turnRed = false;
    double figureDy = 0;
    double boxDx = 0, boxDy = 0;
    bool done = false;
};
GallowsLossTick GallowsLossStep(int& ticks);

// Which gallows pieces a miss draws: line indices, and the head.
struct GallowsPieces {
    std::vector<int> lines;
    bool head = false;
};
GallowsPieces GallowsPiecesOfMiss(int miss);

} // namespace spelling
