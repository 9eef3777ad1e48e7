#pragma once
// Next Letter 1 and 2 as a plain class: only the first hidden letter can be
// filled; a wrong key blocks until the next right letter; Next letter
// (Next Letter 1 only) gives the letter for five attempts.
#include "wordgames/RunningText.h"
#include <array>

namespace wordgames {

class NextLetterGame {
public:
    NextLetterGame() = default;
    // vowelsOnly: Next Letter 2 (keys A E I O U W Y).
    NextLetterGame(RunningText text, bool vowelsOnly);

    RunningText text;
    bool vowelsOnly = false;
    int RightLetters = 0;
    int LetterAttempts = 0;
    // Position (from 1) of the letter revealed last; the caret stands after it.
    int RevealPosition = 0;
    bool nextButtonShown = false;

    // Whether key i (0 = A .. 25 = Z) is on this game's keypad.
    bool hasKey(int letter) const;
    bool blocked(int letter) const { return letter >= 0 && letter < 26 && blocked_[size_t(letter)]; }

    enum class Outcome { Nothing, Right, Wrong };
    Outcome press(int letter);
    // A keyboard key code; only A..Z (Next Letter 2: the seven vowels) act.
    Outcome key(int keyCode);
    // The position revealed (0-based), or -1.
    int nextLetter();

    bool finished() const { return text.firstHiddenFrom(0) < 0; }
    // Int(right / attempts x 100) & "%"; empty before the first judged key.
    QByteArray percentText() const;

private:
    std::array<bool, 26> blocked_{};
};

} // namespace wordgames
