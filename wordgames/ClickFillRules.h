#pragma once
// Click + Fill play as a plain class: the caret, guesses from on-screen and
// keyboard keys, buying a letter with a token, the 50:50, Next letter, the
// three displays and the end. The form only shows what this holds.
#include "wordgames/KeypadRules.h"
#include "wordgames/RunningText.h"
#include <array>

namespace wordgames {

constexpr int TokenCount = 5;

class ClickFillGame {
public:
    ClickFillGame() = default;
    ClickFillGame(RunningText text, QByteArray guessable);

    RunningText text;
    QByteArray guessable;
    int RightLetters = 0;
    int LetterAttempts = 0;
    int GivenLetters = 0;
    bool BuyLetterArmed = false;
    // Position 0 is before the first character, p after the p-th.
    int caret = 0;
    std::array<bool, TokenCount> tokenUsed{};
    bool fiftyUsed = false;

    KeyState keyState(KeyGroup group, int index) const;
    void setKeyState(KeyGroup group, int index, KeyState s);
    void freeBlockedKeys();

    enum class Outcome { Nothing, CaretMoved, Right, Wrong, Bought };
    // A press that guesses (keyboard, or on-screen while not armed).
    Outcome guess(KeyGroup group, int index, const KeyPress& press);
    // A press of an on-screen key: buys while armed, else guesses.
    Outcome click(KeyGroup group, int index, const KeyPress& press);
    Outcome buy(KeyGroup group, int index, const KeyPress& press);
    // A token click; false when it does nothing.
    bool useToken(int token);
    // Letters revealed by the 50:50 (draws through basic::Random).
    int fiftyFifty();
    // The position revealed, or -1.
    int nextLetter();
    // A click in the text box: the caret moves there and blocked keys free.
    void placeCaret(int position);

    int lettersLeft() const { return text.HiddenLetterCount - RightLetters - GivenLetters; }
    bool finished() const { return finished_; }

    // The three displays. The percentage and the attempts line are only
    // written while LetterAttempts is above 0 (percentShown()).
    QByteArray counterText(const QByteArray& finishedLabel) const;
    bool percentShown() const { return LetterAttempts > 0; }
    QByteArray percentText() const;
    QByteArray attemptsText(const QByteArray& correctAttemptsLabel) const;

private:
    void endTest();
    bool finished_ = false;
    std::array<KeyState, LetterKeyCount> letters_{};
    std::array<KeyState, AccentKeyCount> accents_{};
    std::array<KeyState, DigitKeyCount> digits_{};
};

} // namespace wordgames
