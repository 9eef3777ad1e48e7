/*
 * The shared rules of Flower and Hangman: drawing distinct words, building each play text and a
 * per-character mask, judging on-screen and typed keys as hits, misses, solves or losses, scoring,
 * and the tick-by-tick animation steps. A form calls deal, then prepare, which needs the words
 * deal stored and picks the first word. Each guess goes through pressKey or typeKey into reveal,
 * which updates the mask, the key colour and the misses. finishWord and then next close one word
 * and open another. Each animation step function takes its counter by reference and advances it
 * itself.
 */
#include "spellgames/HangmanRules.h"
#include "platform/Basic.h"
#include "platform/CodePage.h"
#include "spellgames/SpellingKit.h"
#include <algorithm>
#include <cmath>

namespace spelling {

using wordgames::KeyGroup;
using wordgames::KeyState;

int HangStake(HangStyle style, int misses) {
    // Misses are clamped to 0..6. Flower loses 100 per miss (3 misses: 700). Gallows uses the
    // gallows step: 2 misses give step 3, so 900 - 300 = 600; 6 misses give step 9, so 0.
    misses = std::clamp(misses, 0, HangMissesToLose);
    if (style == HangStyle::Flower) return 1000 - 100 * misses;
    return misses == 0 ? 1000 : 900 - 100 * GallowsStepAfter(misses);
}

int GallowsStepAfter(int misses) {
    static constexpr int steps[7] = {-1, 1, 3, 4, 5, 7, 9};
    // The clamp keeps the index inside the table for any miss count.
    return steps[std::clamp(misses, 0, 6)];
}

std::vector<int> DrawDistinctItems(int wordCount, int itemCount) {
    std::vector<int> drawn;
    // Capping the count at itemCount lets the redraw loop always find an unused item; otherwise it
    // would never end. A zero or negative itemCount draws nothing.
    wordCount = std::min(wordCount, itemCount);
    // One slot more than the items; a negative itemCount still gives a size of 1.
    std::vector<bool> taken(size_t(std::max(itemCount, 0)) + 1, false);
    for (int i = 0; i < wordCount; ++i) {
        int r;
        do r = basic::Random::below(itemCount);
        while (taken[size_t(r)]);
        taken[size_t(r)] = true;
        drawn.push_back(r);
    }
    return drawn;
}

std::vector<QByteArray> HangPlayParts(const QByteArray& prompt, const QByteArray& answer, int kindCode,
                                      int joinedFlag) {
    // Only kind 1001 with joined flag 1 gives three parts. Any flag other than 0 or 1 gives no
    // parts, hence an empty play text and a mask with nothing hidden.
    if (joinedFlag == 1 && kindCode == 1001) return {prompt, " ", answer};
    if (joinedFlag == 0 || joinedFlag == 1) return {answer};
    return {};
}

QByteArray HangPlayText(const QByteArray& prompt, const QByteArray& answer, int kindCode, int joinedFlag) {
    const std::vector<QByteArray> parts = HangPlayParts(prompt, answer, kindCode, joinedFlag);
    // With several parts, each is shortened and appended until the text reaches ShownReachChars.
    // The joined text is shortened once more, because the last append can pass the limit.
    if (parts.size() == 1) return codepage::shownReach(parts[0]);
    QByteArray text;
    for (const QByteArray& part : parts) {
        if (text.size() >= codepage::ShownReachChars) break;
        text += codepage::shownReach(part);
    }
    return codepage::shownReach(text);
}

WordMask::WordMask(const std::vector<QByteArray>& parts, const QByteArray& guessable) {
    for (const QByteArray& part : parts)
        for (char c : part) ++counts_[uchar(c)];
    shows_.set();
    for (char c : guessable) {
        // Skips a character listed twice in `guessable`, so its occurrences are added to hidden_
        // only once.
        if (!shows_[uchar(c)]) continue;
        shows_.reset(uchar(c));
        hidden_ += counts_[uchar(c)];
    }
}

char WordMask::hiddenMark() { return HiddenLetterMark; }

qsizetype WordMask::reveal(char c) {
    // Returns 0 for a character already showing. A guessable character absent from the text also
    // returns 0, but it is marked as showing from then on.
    if (shows_[uchar(c)]) return 0;
    shows_.set(uchar(c));
    hidden_ -= counts_[uchar(c)];
    return counts_[uchar(c)];
}

QByteArray WordMask::text(const QByteArray& play) const {
    QByteArray out = play;
    // The mask is kept per character, not per position, so any prefix of the play text masks
    // correctly.
    for (char& c : out) c = shown(c);
    return out;
}

HangmanGame::HangmanGame(HangStyle s, int fontCharset) : style(s), charset(fontCharset) {
    guessable = GuessableLetters(fontCharset);
}

void HangmanGame::deal(TextsRef prompts, TextsRef answers, int itemCount, int wordCount, int kindCode) {
    // Limits drawn indices to the answers. Prompts are bounds-checked separately below, since that
    // list may be shorter.
    itemCount = std::min(itemCount, int(answers.size()));
    DrawnItems = DrawDistinctItems(std::clamp(wordCount, 0, HangMaxWords), itemCount);
    // WordCount is what was actually drawn, which can be fewer than asked.
    WordCount = int(DrawnItems.size());
    Prompts.assign(size_t(WordCount), QByteArray());
    Answers.assign(size_t(WordCount), QByteArray());
    const bool withPrompts = kindCode == 1001 || kindCode == 99;
    for (int i = 0; i < WordCount; ++i) {
        const size_t r = size_t(DrawnItems[size_t(i)]);
        Answers[size_t(i)] = answers[r];
        if (withPrompts && r < prompts.size()) Prompts[size_t(i)] = prompts[r];
    }
}

int HangmanGame::unusableWord() const {
    for (int i = 0; i < WordCount; ++i)
        if (AnswerUnusable(Answers[size_t(i)], guessable)) return i;
    return -1;
}

// Needs deal first: it reads WordCount, Prompts and Answers.
void HangmanGame::prepare(int kindCode, int joinedFlag) {
    kindCode_ = kindCode;
    joinedFlag_ = joinedFlag;
    PlayTexts.assign(size_t(WordCount), QByteArray());
    Masks.assign(size_t(WordCount), WordMask());
    for (int i = 0; i < WordCount; ++i) {
        PlayTexts[size_t(i)] = HangPlayText(Prompts[size_t(i)], Answers[size_t(i)], kindCode, joinedFlag);
        Masks[size_t(i)] = WordMask(HangPlayParts(Prompts[size_t(i)], Answers[size_t(i)], kindCode, joinedFlag),
                                    guessable);
    }
    // WordPlayed has one slot more than there are words.
    WordPlayed.assign(size_t(WordCount) + 1, false);
    WordSolved = false;
    Misses = 0;
    WordsFinished = 0;
    TotalScore = 0;
    gameOverShown_ = false;
    letters_.fill(KeyState::Free);
    accents_.fill(KeyState::Free);
    digits_.fill(KeyState::Free);
    chooseCurrentWord();
}

void HangmanGame::chooseCurrentWord() {
    // The redraw loop ends only if some word is still unplayed. This check stops it once every
    // word has finished; with no words, CurrentWord is left as it was.
    if (WordCount <= 0 || gameOver()) return;
    int r;
    do r = basic::Random::below(WordCount);
    while (WordPlayed[size_t(r)]);
    CurrentWord = r;
}

KeyState HangmanGame::keyState(KeyGroup g, int i) const {
    switch (g) {
    // An index outside a group reads as Free; setKeyState below ignores it.
    case KeyGroup::Letter: return i >= 0 && i < wordgames::LetterKeyCount ? letters_[size_t(i)] : KeyState::Free;
    case KeyGroup::Accent: return i >= 0 && i < wordgames::AccentKeyCount ? accents_[size_t(i)] : KeyState::Free;
    case KeyGroup::Digit: return i >= 0 && i < wordgames::DigitKeyCount ? digits_[size_t(i)] : KeyState::Free;
    }
    return KeyState::Free;
}

void HangmanGame::setKeyState(KeyGroup g, int i, KeyState s) {
    switch (g) {
    case KeyGroup::Letter: if (i >= 0 && i < wordgames::LetterKeyCount) letters_[size_t(i)] = s; break;
    case KeyGroup::Accent: if (i >= 0 && i < wordgames::AccentKeyCount) accents_[size_t(i)] = s; break;
    case KeyGroup::Digit: if (i >= 0 && i < wordgames::DigitKeyCount) digits_[size_t(i)] = s; break;
    }
}

QByteArray HangmanGame::maskedText(int word) const {
    // An out-of-range word, or a call before prepare, yields an empty text.
    if (word < 0 || size_t(word) >= Masks.size() || size_t(word) >= PlayTexts.size()) return {};
    return Masks[size_t(word)].text(PlayTexts[size_t(word)]);
}

std::vector<QByteArray> HangmanGame::playParts(int word) const {
    if (word < 0 || size_t(word) >= Answers.size() || size_t(word) >= Prompts.size()) return {};
    return HangPlayParts(Prompts[size_t(word)], Answers[size_t(word)], kindCode_, joinedFlag_);
}

// Whether the masked text (lower-cased when asked) holds `needle`, read
// through the mask: each character stands for all its occurrences.
bool HangmanGame::maskedHolds(const QByteArray& needle, bool lowerCased) const {
    if (needle.isEmpty()) return true;
    if (size_t(CurrentWord) >= Masks.size() || size_t(CurrentWord) >= PlayTexts.size()) return false;
    const WordMask& m = Masks[size_t(CurrentWord)];
    // What each byte shows as under the mask, lower-cased in the game's charset when asked, so a
    // shown "A" matches "a".
    std::array<char, 256> shown{};
    for (int x = 0; x < 256; ++x) {
        const char s = m.shown(char(x));
        shown[size_t(x)] = lowerCased ? basic::LCase(QByteArray(1, s), charset).at(0) : s;
    }
    if (needle.size() == 1) {
        // A single character is held when some character that occurs in the text shows as it.
        for (int x = 0; x < 256; ++x)
            if (m.occurrences(char(x)) > 0 && shown[size_t(x)] == needle[0]) return true;
        return false;
    }
    // (the last characters read, across the parts)
    QByteArray window;
    // Longer needles slide a window of the needle's length over the full parts, not the shortened
    // play text, comparing shown forms. For "ab" in "xab", the windows are "x", "xa" and then
    // "ab".
    for (const QByteArray& part : playParts(CurrentWord))
        for (char c : part) {
            window.append(shown[uchar(c)]);
            if (window.size() > needle.size()) window.remove(0, 1);
            if (window == needle) return true;
        }
    return false;
}

bool HangmanGame::occursIgnoringCase(const QByteArray& c) const {
    // An empty caption is never held, so such an accent press still goes on to reveal.
    if (c.isEmpty()) return false;
    return maskedHolds(basic::LCase(c, charset), true);
}

bool HangmanGame::maskedHoldsLigature() const {
    // æ, ß and œ as this charset writes them (Polish has only ß).
    const QByteArray lig = codepage::fromUnicode(QStringLiteral(u"æßœ"), charset);
    for (char c : lig)
        if (c != '?' && maskedHolds(QByteArray(1, c), false)) return true;
    return false;
}

HangGuess HangmanGame::pressKey(KeyGroup g, int i, const QByteArray& caption) {
    // Solved, lost or finished games ignore keys: the result is Ignored, with no key changed.
    if (!inputTaken() || WordCount <= 0) return {};
    // A red key is refused, so one wrong key cannot count twice.
    if (keyState(g, i) == KeyState::Blocked) return {};
    switch (g) {
    case KeyGroup::Letter: {
        const QByteArray c(1, char('a' + i)), C(1, char('A' + i));
        // A letter already showing in either case is ignored, unless the shown text holds a
        // ligature.
        if (occursIgnoringCase(c) && !maskedHoldsLigature()) return {};
        // Key i stands for both cases, e.g. index 2 reveals 'c' and 'C'.
        return reveal(HangInput::LetterKey, g, i, c, C, true);
    }
    case KeyGroup::Accent: {
        if (occursIgnoringCase(caption)) return {};
        return reveal(HangInput::AccentKey, g, i, caption, wordgames::AccentPartner(caption, charset), true);
    }
    case KeyGroup::Digit: {
        const QByteArray d(1, char('0' + i));
        // The digit is passed as both cases; the second reveal then finds it showing and adds
        // nothing.
        if (maskedHolds(d, false)) return {};
        return reveal(HangInput::DigitKey, g, i, d, d, true);
    }
    }
    return {};
}

HangGuess HangmanGame::typeKey(int keyCode) {
    if (!inputTaken() || WordCount <= 0) return {};
    const wordgames::KeyRef key = wordgames::KeypadKeyOfKeyCode(keyCode);
    if (!key.valid) return {};
    if (keyState(key.group, key.index) == KeyState::Blocked) return {};
    QByteArray c, C;
    if (key.group == KeyGroup::Letter) {
        c = QByteArray(1, char('a' + key.index));
        C = QByteArray(1, char('A' + key.index));
    } else {
        // Any typed key outside the letter group is taken as the digit '0' + index.
        c = C = QByteArray(1, char('0' + key.index));
    }
    if (occursIgnoringCase(c) && !maskedHoldsLigature()) return {};
    return reveal(HangInput::Keyboard, key.group, key.index, c, C, true);
}

HangGuess HangmanGame::reveal(HangInput, KeyGroup g, int i, const QByteArray& c, const QByteArray& C, bool markKey) {
    HangGuess out;
    // Assumes CurrentWord indexes Masks; both callers return earlier when there are no words.
    WordMask& m = Masks[size_t(CurrentWord)];
    if (!c.isEmpty()) out.revealed += int(m.reveal(c[0]));
    if (!C.isEmpty()) out.revealed += int(m.reveal(C[0]));
    out.hasKey = markKey;
    out.group = g;
    out.index = i;
    // Nothing revealed in either case is a miss: the key turns red and the sixth miss loses.
    if (out.revealed == 0) {
        setKeyState(g, i, KeyState::Blocked);
        ++Misses;
        out.outcome = Misses >= HangMissesToLose ? HangOutcome::Lost : HangOutcome::Miss;
        return out;
    }
    setKeyState(g, i, KeyState::Bought);
    if (m.hidden() == 0) {
        WordSolved = true;
        // The stake is fixed at this guess's miss count; finishWord adds it to the score.
        WonStake = stake();
        out.outcome = HangOutcome::Solved;
    } else {
        out.outcome = HangOutcome::Hit;
    }
    return out;
}

HangmanGame::Finish HangmanGame::finishWord(bool won) {
    Finish f;
    // Slots fill 0, 1, 2… in the order words finish, whatever word was played.
    f.tokenSlot = WordsFinished;
    f.won = won;
    WordsFinished += 1;
    if (CurrentWord >= 0 && size_t(CurrentWord) < WordPlayed.size()) WordPlayed[size_t(CurrentWord)] = true;
    // A loss subtracts 500, so the total can go negative.
    TotalScore += won ? WonStake : -HangLossPenalty;
    // gameOverShown_ makes only the first finish past the last word report gameOver.
    if (gameOver() && !gameOverShown_) {
        gameOverShown_ = true;
        f.gameOver = true;
    }
    return f;
}

void HangmanGame::next() {
    if (gameOver()) return;
    WordSolved = false;
    // finishWord must come first: the word is marked played there, or it could be chosen again.
    chooseCurrentWord();
    letters_.fill(KeyState::Free);
    accents_.fill(KeyState::Free);
    digits_.fill(KeyState::Free);
    Misses = 0;
    WonStake = 0;
}

QByteArray HangmanGame::counterText() const {
    // Finished + 1, capped at the count: 3 of 5 finished shows "4/5", all 5 show "5/5", and no
    // words show "1/0".
    return QByteArray::number(std::min(WordsFinished + 1, std::max(WordCount, 1))) + "/" + QByteArray::number(WordCount);
}

// --- animations -----------------------------------------------------------------------

FlowerWinTick FlowerWinStep(int& c) {
    FlowerWinTick t;
    // From 20 or above: paint stage 0 and go to 19. Ticks 19 down to 7 only count (stage -1),
    // ticks 6 to 1 paint stage c, and 0 paints 0 and ends.
    if (c >= FlowerWinStart) {
        t.paintStage = 0;
        c = FlowerWinStart - 1;
    } else if (c > 6) {
        c -= 1;
    } else if (c >= 1) {
        t.paintStage = c;
        c -= 1;
    } else {
        t.paintStage = 0;
        t.done = true;
    }
    return t;
}

FlowerLossTick FlowerLossStep(int& ticks) {
    FlowerLossTick t;
    // Ticks 0 to 19 advance; the call at 20 ends without advancing, making 21 calls in all.
    if (ticks == 0) t.showAnswerRed = true;
    if (ticks < 20) {
        ticks += 1;
        return t;
    }
    t.done = true;
    return t;
}

TakeDownTick TakeDownStep(int& c) {
    TakeDownTick t;
    if (c < 0) {
        t.done = true;
        return t;
    }
    t.hideLine = c;
    t.drawLine = 9 - c;
    t.drawHead = c == TakeDownStart;
    c -= 1;
    return t;
}

HopTick HopStep(int& v) {
    HopTick t;
    if (v >= HopStart) {
        t.showPicture = true;
    } else {
        t.figureDx = -200;
        // Round half to even, as the original arithmetic does.
        const long r = std::lrint(double(v) / 1000.0);
        t.figureDy = r % 2 == 0 ? 300 : -300;
    }
    v -= 200;
    // From 6000, the 30th tick reaches 0 and ends.
    t.done = v <= 0;
    return t;
}

GallowsLossTick GallowsLossStep(int& t) {
    GallowsLossTick out;
    if (t == 0) out.turnRed = true;
    if (t <= 29) {
        // Tick 0 moves the figure +30, odd ticks -30 and even ticks +30; the box moves on every
        // tick 0..29.
        out.figureDy = t % 2 == 1 ? -30 : 30;
        out.boxDx = -37;
        out.boxDy = -16;
        t += 1;
        return out;
    }
    out.done = true;
    return out;
}

GallowsPieces GallowsPiecesOfMiss(int miss) {
    switch (miss) {
    case 1: return {{0, 1}, false};
    case 2: return {{2, 3}, false};
    case 3: return {{4}, true};
    case 4: return {{5}, false};
    case 5: return {{6, 7}, false};
    case 6: return {{8, 9}, false};
    default: return {};
    }
}

} // namespace spelling
