/*
 * Implements the Click + Fill rules on a RunningText. A guess scans forward from the caret, either
 * stepping over visible characters that match the key or judging the first hidden position it
 * reaches. Buying, the 50:50 and Next letter reveal positions and count them as given. Every
 * revealing action ends with endTest, which sets finished_ once right plus given letters equal the
 * hidden count. Per-group key states record Blocked after a wrong guess and Bought after a buy.
 * Blocked keys are freed again by a right guess, the 50:50, Next letter or a caret click.
 */
#include "wordgames/ClickFillRules.h"
#include "platform/Basic.h"
#include <algorithm>
#include <cmath>

namespace wordgames {

namespace {
bool isAsciiAlnum(char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
}
// A press counts when its c or its C string is exactly one character and that character equals ch;
// longer strings never match.
bool matches(char ch, const KeyPress& p) {
    return (p.c.size() == 1 && ch == p.c[0]) || (p.C.size() == 1 && ch == p.C[0]);
}
QByteArray num(long long v) { return QByteArray::number(v); }
} // namespace

ClickFillGame::ClickFillGame(RunningText t, QByteArray g) : text(std::move(t)), guessable(std::move(g)) {}

KeyState ClickFillGame::keyState(KeyGroup group, int index) const {
    switch (group) {
    // An index outside a group's range reads as Free instead of failing, and setKeyState below
    // ignores it.
    case KeyGroup::Letter: return index >= 0 && index < LetterKeyCount ? letters_[size_t(index)] : KeyState::Free;
    case KeyGroup::Accent: return index >= 0 && index < AccentKeyCount ? accents_[size_t(index)] : KeyState::Free;
    case KeyGroup::Digit: return index >= 0 && index < DigitKeyCount ? digits_[size_t(index)] : KeyState::Free;
    }
    return KeyState::Free;
}

void ClickFillGame::setKeyState(KeyGroup group, int index, KeyState s) {
    switch (group) {
    case KeyGroup::Letter: if (index >= 0 && index < LetterKeyCount) letters_[size_t(index)] = s; break;
    case KeyGroup::Accent: if (index >= 0 && index < AccentKeyCount) accents_[size_t(index)] = s; break;
    case KeyGroup::Digit: if (index >= 0 && index < DigitKeyCount) digits_[size_t(index)] = s; break;
    }
}

void ClickFillGame::freeBlockedKeys() {
    for (KeyState& s : letters_) if (s == KeyState::Blocked) s = KeyState::Free;
    for (KeyState& s : accents_) if (s == KeyState::Blocked) s = KeyState::Free;
    for (KeyState& s : digits_) if (s == KeyState::Blocked) s = KeyState::Free;
}

ClickFillGame::Outcome ClickFillGame::guess(KeyGroup group, int index, const KeyPress& press) {
    if (keyState(group, index) == KeyState::Blocked) return Outcome::Nothing;
    int target = -1;
    // Visible characters that match the press move the caret just past them, so typing a letter
    // already shown steps over it. The first hidden position ends the scan and is the one judged.
    // Accent keys consider only characters in guessable; the other groups consider ASCII letters
    // and digits. Example: masked "c_t" with the caret at 0: pressing c sets the caret to 1 and
    // returns CaretMoved.
    for (int p = std::max(0, caret); p < text.length(); ++p) {
        if (text.isHidden(p)) {
            target = p;
            break;
        }
        const char ch = text.MaskedText[p];
        const bool considered = group == KeyGroup::Accent ? guessable.contains(ch) : isAsciiAlnum(ch);
        if (considered && matches(ch, press)) {
            caret = p + 1;
            return Outcome::CaretMoved;
        }
    }
    // With no hidden letter at or after the caret, nothing happens, even if letters behind the
    // caret are still hidden.
    if (target < 0) return Outcome::Nothing;
    Outcome result;
    if (matches(text.SolutionText[target], press)) {
        text.reveal(target);
        caret = target + 1;
        ++RightLetters;
        ++LetterAttempts;
        freeBlockedKeys();
        result = Outcome::Right;
    } else {
        // A wrong press on a bought key costs no attempt and is not blocked. Any other wrong key
        // is blocked, so pressing it again returns Nothing until something frees the blocked keys.
        // The caret stays just before the judged letter.
        if (keyState(group, index) != KeyState::Bought) {
            ++LetterAttempts;
            setKeyState(group, index, KeyState::Blocked);
        }
        caret = target;
        result = Outcome::Wrong;
    }
    endTest();
    return result;
}

ClickFillGame::Outcome ClickFillGame::click(KeyGroup group, int index, const KeyPress& press) {
    return BuyLetterArmed ? buy(group, index, press) : guess(group, index, press);
}

ClickFillGame::Outcome ClickFillGame::buy(KeyGroup group, int index, const KeyPress& press) {
    // Every hidden occurrence of the pressed character is revealed at once and counted as given.
    // This consumes the arming set by useToken and sends the caret back to the start.
    if (keyState(group, index) == KeyState::Bought) return Outcome::Nothing;
    for (int p = 0; p < text.length(); ++p) {
        if (text.isHidden(p) && matches(text.SolutionText[p], press)) {
            text.reveal(p);
            ++GivenLetters;
        }
    }
    caret = 0;
    setKeyState(group, index, KeyState::Bought);
    BuyLetterArmed = false;
    endTest();
    return Outcome::Bought;
}

bool ClickFillGame::useToken(int token) {
    // Each token works once, and only while the game runs and no other token is already armed.
    if (finished_ || BuyLetterArmed || token < 0 || token >= TokenCount || tokenUsed[size_t(token)]) return false;
    tokenUsed[size_t(token)] = true;
    BuyLetterArmed = true;
    return true;
}

int ClickFillGame::fiftyFifty() {
    if (finished_ || BuyLetterArmed || fiftyUsed) return 0;
    const int left = text.hiddenLeft();
    // Reveals half of the hidden letters, rounded down, plus one: 7 hidden gives 4, 1 gives 1.
    // Since n never exceeds the letters left, each random redraw loop always has a hidden position
    // to land on.
    const int n = left > 0 ? left / 2 + 1 : 0;
    for (int k = 0; k < n; ++k) {
        int p;
        do p = basic::Random::below(text.length());
        while (!text.isHidden(p));
        text.reveal(p);
        ++GivenLetters;
    }
    freeBlockedKeys();
    caret = 0;
    fiftyUsed = true;
    endTest();
    return n;
}

int ClickFillGame::nextLetter() {
    if (finished_ || BuyLetterArmed) return -1;
    const int p = text.firstHiddenFrom(caret);
    if (p < 0) return -1;
    text.reveal(p);
    caret = p + 1;
    freeBlockedKeys();
    ++GivenLetters;
    // Next letter counts its letter as given and also adds five attempts, which lowers both the
    // percentage and the attempts rate.
    LetterAttempts += 5;
    endTest();
    return p;
}

void ClickFillGame::placeCaret(int position) {
    freeBlockedKeys();
    // The caret is kept between 0 and the text length.
    caret = std::clamp(position, 0, text.length());
}

void ClickFillGame::endTest() {
    if (text.HiddenLetterCount == RightLetters + GivenLetters) finished_ = true;
}

QByteArray ClickFillGame::counterText(const QByteArray& finishedLabel) const {
    if (finished_) return finishedLabel;
    // The counter reads right/(hidden − given): 10 hidden, 3 right and 2 given show "3/8".
    return num(RightLetters) + "/" + num(text.HiddenLetterCount - GivenLetters);
}

QByteArray ClickFillGame::percentText() const {
    if (LetterAttempts <= 0) return {};
    const double H = text.HiddenLetterCount > 0 ? double(text.HiddenLetterCount) : 1.0;
    // The rate of right attempts is scaled by the share of hidden letters that were not given.
    // Example: 10 hidden, 4 right, 5 attempts and 2 given give 0.8 × 80 = 64, shown as "64%". A
    // hidden count of 0 divides by 1.
    const double v = (double(RightLetters) / double(LetterAttempts)) * (100.0 * (1.0 - double(GivenLetters) / H));
    return num((long long)std::floor(v)) + "%";
}

QByteArray ClickFillGame::attemptsText(const QByteArray& label) const {
    if (LetterAttempts <= 0) return {};
    // This is the plain rate without the given-letter factor: 4 right in 5 attempts shows "label:
    // 4 / 5 (80%)".
    const double pct = double(RightLetters) / double(LetterAttempts) * 100.0;
    return label + ": " + num(RightLetters) + " / " + num(LetterAttempts) + " (" + num((long long)std::floor(pct)) +
           "%)";
}

} // namespace wordgames
