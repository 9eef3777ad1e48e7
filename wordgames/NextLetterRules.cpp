/*
 * Judges presses against the first hidden position of the running text. A right letter reveals it,
 * counts it and clears every block; a wrong one blocks that key and shows the Next button unless
 * in vowel mode. Both count as an attempt.
 */
#include "wordgames/NextLetterRules.h"
#include <cmath>

namespace wordgames {

namespace {
constexpr int VowelIndexes[] = {0, 4, 8, 14, 20, 22, 24};
}

NextLetterGame::NextLetterGame(RunningText t, bool vowels) : text(std::move(t)), vowelsOnly(vowels) {}

bool NextLetterGame::hasKey(int letter) const {
    if (letter < 0 || letter >= 26) return false;
    if (!vowelsOnly) return true;
    for (int v : VowelIndexes)
        if (v == letter) return true;
    return false;
}

NextLetterGame::Outcome NextLetterGame::press(int letter) {
    if (!hasKey(letter) || blocked(letter)) return Outcome::Nothing;
    const int p = text.firstHiddenFrom(0);
    if (p < 0) return Outcome::Nothing;
    const char ch = text.SolutionText[p];
    Outcome result;
    // The match ignores case, so letter 4 fits either 'E' or 'e'.
    if (ch == char('A' + letter) || ch == char('a' + letter)) {
        text.reveal(p);
        ++RightLetters;
        ++LetterAttempts;
        // A right letter unblocks every key and hides the Next button.
        blocked_.fill(false);
        nextButtonShown = false;
        RevealPosition = p + 1;
        result = Outcome::Right;
    } else {
        blocked_[size_t(letter)] = true;
        nextButtonShown = !vowelsOnly;
        ++LetterAttempts;
        result = Outcome::Wrong;
    }
    return result;
}

NextLetterGame::Outcome NextLetterGame::key(int keyCode) {
    if (keyCode < 65 || keyCode > 90) return Outcome::Nothing;
    return press(keyCode - 65);
}

int NextLetterGame::nextLetter() {
    if (vowelsOnly) return -1;
    const int p = text.firstHiddenFrom(0);
    if (p < 0) return -1;
    text.reveal(p);
    // A given letter counts as five attempts and no right one, so 3 right in 3 attempts followed
    // by Next letter reads 3/8 = 37%.
    LetterAttempts += 5;
    blocked_.fill(false);
    nextButtonShown = false;
    RevealPosition = p + 1;
    return p;
}

QByteArray NextLetterGame::percentText() const {
    if (LetterAttempts <= 0) return {};
    // The ratio is rounded down, so 2 of 3 shows "66%".
    return QByteArray::number((long long)std::floor(double(RightLetters) / double(LetterAttempts) * 100.0)) + "%";
}

} // namespace wordgames
