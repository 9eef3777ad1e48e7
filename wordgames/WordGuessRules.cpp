/*
 * Builds word tables that lay out a mix-and-gap text or a dialogue as prefix, word and suffix, and
 * plays Word Guess on them. WordGuessGame keeps one MaskedText in which every word sits at a fixed
 * start and is as long as its solution. Guesses, bought letters and the 50:50 therefore write
 * letters in place without moving any later word. The helps then call recountCompletedWords, and
 * guesses, helps and a look's end call updateFinished, keeping the found, given and findable
 * counts that the counter and both scores read. guess, armBuy, fiftyFifty and startLook refuse
 * while blocked or while a buy is armed.
 */
#include "wordgames/WordGuessRules.h"
#include "platform/Basic.h"
#include "platform/CodePage.h"
#include "shell/WordRule.h"
#include "wordgames/RunningText.h"
#include <algorithm>
#include <utility>

namespace wordgames {

namespace {
// The paragraph mark is made of two line marks, so it must be tested before the line mark.
const QByteArray GuessLineBreak = "|vbCrLf|";
const QByteArray GuessParagraphBreak = "|vbCrLf||vbCrLf|";

// With charset 238 the text is lowered one byte at a time: four byte values get fixed partners and
// every other byte goes through basic::LCase alone. Any other charset is lowered whole.
QByteArray guessLower(const QByteArray& s, int charset) {
    if (charset != 238) return basic::LCase(s, charset);
    QByteArray out;
    for (char ch : s) {
        switch (uchar(ch)) {
        case 165: out += char(185); break;
        case 163: out += char(179); break;
        case 143: out += char(159); break;
        case 175: out += char(191); break;
        default: out += basic::LCase(QByteArray(1, ch), charset); break;
        }
    }
    return out;
}

// Whether text has exactly n letters of the set, counted where it lies.
bool hasGuessableCount(const QByteArray& text, const QByteArray& guessable, qsizetype n) {
    // Stops as soon as the count passes n, so a long word is not scanned to its end. Example: with
    // a set of lower-case letters, text "it's" and n = 3 give true, since the apostrophe is not
    // counted.
    qsizetype count = 0;
    for (char ch : text)
        if (guessable.contains(ch) && ++count > n) return false;
    return count == n;
}

// The reverse of guessLower's four fixed pairs; any other byte goes to its basic::UCase form, or
// stays itself when that comes back empty.
char guessPartner(char ch, int charset) {
    switch (uchar(ch)) {
    case 185: return char(165);
    case 179: return char(163);
    case 159: return char(143);
    case 191: return char(175);
    default: break;
    }
    const QByteArray up = basic::UCase(QByteArray(1, ch), charset);
    return up.isEmpty() ? ch : up[0];
}
} // namespace

// shown needs at least size() entries; the reserve is exact only when each shown word is as long
// as its word.
QByteArray WordTable::join(const std::vector<QByteArray>& shown) const {
    // Sized first and filled in place: a huge word is copied once, not
    // into a temporary and a growing text as well.
    QByteArray out;
    out.reserve(joinedSize());
    for (int i = 0; i < size(); ++i) {
        out += prefix[size_t(i)];
        out += shown[size_t(i)];
        out += suffix[size_t(i)];
    }
    return out;
}

qsizetype WordTable::joinedSize() const {
    qsizetype total = 0;
    for (int i = 0; i < size(); ++i)
        total += prefix[size_t(i)].size() + words[size_t(i)].size() + suffix[size_t(i)].size();
    return total;
}

// Sums prefix, shown word and suffix of every word before i, then adds i's own prefix; with i at
// or past size() it gives the whole joined length. Example: prefixes "- " and none, words "ab" and
// "cd", first suffix two blanks: startOf(1) = 2 + 2 + 2 = 6.
int WordTable::startOf(int i, const std::vector<QByteArray>& shown) const {
    int pos = 0;
    for (int k = 0; k < i && k < size(); ++k)
        pos += int(prefix[size_t(k)].size() + shown[size_t(k)].size() + suffix[size_t(k)].size());
    if (i < size()) pos += int(prefix[size_t(i)].size());
    return pos;
}

WordTable MixGapWordTable(const TextList& words, int count) {
    WordTable t;
    // Word 0 of the list is never read (the loop runs from 1), so count is clamped to the last
    // index; an empty list yields no word.
    count = std::min(count, int(words.size()) - 1);
    qsizetype joined = 0;
    for (int i = 1; i <= count; ++i) {
        const QByteArray& stored = words[size_t(i)];
        // Two blanks follow every word but the last; a break mark in the stored word then adds CR
        // LF once or twice.
        QByteArray suffix = i < count ? QByteArray("  ") : QByteArray();
        if (stored.contains(GuessParagraphBreak)) suffix += "\r\n\r\n";
        else if (stored.contains(GuessLineBreak)) suffix += "\r\n";
        // A word without marks is shared, not copied. A word longer than the
        // text box shows is played only that far (one character more, to
        // cut where the box cuts): neither it nor its masked form is copied
        // whole.
        const QByteArray word =
            stored.contains(GuessLineBreak) ? QByteArray(stored).replace(GuessLineBreak, "") : stored;
        // joined keeps the running length of the table so far, which limits how many pieces a
        // broken word yields.
        const auto add = [&](const QByteArray& w, const QByteArray& after) {
            t.words.push_back(codepage::shownReach(w));
            t.prefix.push_back(QByteArray());
            t.suffix.push_back(after);
            joined += t.words.back().size() + after.size();
        };
        if (!wordrule::HoldsBreak(word)) {
            add(word, suffix);
            continue;
        }
        // A line break inside the word parts it as a blank does: each piece
        // is a word of its own, as far as the text box shows them.
        std::vector<QByteArray> pieces;
        // reach starts at the length so far and grows by each piece plus two blanks; the callback
        // answers false once reach gets to codepage::ShownReachChars. Each piece is also cut to
        // that many characters.
        qsizetype reach = joined;
        wordrule::ForEachWord(word, [&](qsizetype from, qsizetype length) {
            pieces.push_back(word.mid(from, std::min(length, codepage::ShownReachChars)));
            reach += pieces.back().size() + 2;
            return reach < codepage::ShownReachChars;
        });
        // A word that gives no piece still gets one empty entry, so its suffix, with any line
        // break, stays in the text.
        if (pieces.empty()) pieces.push_back(QByteArray());
        // Pieces are joined by two blanks; only the last carries the word's own suffix.
        for (size_t k = 0; k < pieces.size(); ++k) add(pieces[k], k + 1 < pieces.size() ? QByteArray("  ") : suffix);
    }
    return t;
}

WordTable DialogueWordTable(const TextList& linesA, int countA, const TextList& linesB, int countB) {
    WordTable t;
    const std::vector<DialogueLineRef> order = DialogueRunningOrder(countA, countB);
    // The text box shows only the text's first part: the table goes no
    // further, however many words a huge line holds.
    qsizetype joined = 0;
    // Lines come in DialogueRunningOrder's order; the running length is checked before each line
    // and, inside it, before each word.
    for (size_t l = 0; l < order.size() && joined < codepage::ShownReachChars; ++l) {
        const QByteArray line = basic::Trim(DialogueLineAt(order[l], linesA, linesB));
        // Words are read where they lie, by the word rule (a line break
        // inside the line parts words as a blank does). As in the mix-and-gap
        // table, a word longer than the text box shows is played only that
        // far; a line of one word is shared.
        std::vector<QByteArray> words;
        joined += 2;   // "- "
        wordrule::ForEachWord(line, [&](qsizetype from, qsizetype length) {
            if (joined >= codepage::ShownReachChars) return false;
            // A word that is the whole line is made by shownReach from the line itself; any other
            // word is a slice cut to codepage::ShownReachChars.
            if (length == line.size()) words.push_back(codepage::shownReach(line));
            else words.push_back(QByteArrayView(line).sliced(from, std::min(length, codepage::ShownReachChars)).toByteArray());
            // Two blanks are counted before every word but the line's first.
            joined += words.back().size() + (words.size() > 1 ? 2 : 0);
            return true;
        });
        // A blank line becomes one empty word, so it still gets "- " and its line break.
        if (words.empty()) words.push_back(QByteArray());
        if (l + 1 < order.size()) joined += 2;   // CR LF
        // Example: lines "Hi there" then "Yes" give words Hi, there, Yes with prefixes "- ", none,
        // "- " and suffixes two blanks, CR LF, none.
        for (size_t k = 0; k < words.size(); ++k) {
            t.words.push_back(words[k]);
            t.prefix.push_back(k == 0 ? QByteArray("- ") : QByteArray());
            if (k + 1 < words.size()) t.suffix.push_back("  ");
            else t.suffix.push_back(l + 1 < order.size() ? QByteArray("\r\n") : QByteArray());
        }
    }
    return t;
}

QByteArray LowerByCharset(const QByteArray& text, int fontCharset) { return guessLower(text, fontCharset); }

QByteArray KeepGuessable(const QByteArray& text, const QByteArray& guessable) {
    QByteArray out;
    for (char ch : text)
        if (guessable.contains(ch)) out += ch;
    return out;
}

bool GuessMatchesWord(const QByteArray& g, const QByteArray& w, int fontCharset) {
    // A word with no guessable letters never matches, so it can never be found.
    if (w.isEmpty()) return false;
    if (guessLower(g, fontCharset) == guessLower(w, fontCharset)) return true;
    // For charset 238 only, a guess of the same length may still match place by place, where each
    // word byte equals the guess byte or its guessPartner.
    if (fontCharset != 238 || g.size() != w.size()) return false;
    for (int j = 0; j < w.size(); ++j)
        if (w[j] != g[j] && w[j] != guessPartner(g[j], fontCharset)) return false;
    return true;
}

WordGuessGame::WordGuessGame(WordTable t, QByteArray g, int charset)
    : table(std::move(t)), guessable(std::move(g)), fontCharset(charset) {
    const int n = table.size();
    // WordCompleted starts all false, also for words with nothing guessable, until a recount marks
    // them.
    SolutionWords = table.words;
    WordCompleted.assign(size_t(n), false);
    // The masked text sized first and filled in place, each word masked as
    // it is read where it lies: a huge word is copied once.
    MaskedText.reserve(table.joinedSize());
    wordStarts_.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        MaskedText += table.prefix[size_t(i)];
        // The start is taken after the prefix; each masked word is exactly as long as its
        // solution, so the starts stay right while letters are written back.
        wordStarts_[size_t(i)] = int(MaskedText.size());
        bool findable = false;
        for (char ch : std::as_const(SolutionWords[size_t(i)])) {
            if (guessable.contains(ch)) {
                // Every guessable byte becomes HiddenLetterMark and is counted in
                // HiddenLetterCount, the base of the overall score's given-letter factor.
                ch = HiddenLetterMark;
                ++HiddenLetterCount;
                findable = true;
            }
            MaskedText += ch;
        }
        MaskedText += table.suffix[size_t(i)];
        // Only a word with at least one hidden letter is findable; the others count toward neither
        // the target nor the found words.
        if (findable) ++FindableWordCount;
    }
}

bool WordGuessGame::wordHasHidden(int i) const {
    return QByteArrayView(MaskedText).sliced(wordStart(i), SolutionWords[size_t(i)].size()).contains(HiddenLetterMark);
}

WordGuessGame::GuessResult WordGuessGame::guess(const QByteArray& typed) {
    GuessResult r;
    // Nothing is counted while blocked, while a bought letter waits for its key, or for a blank
    // entry.
    if (blocked() || BuyLetterArmed) return r;
    const QByteArray trimmed = basic::Trim(typed);
    if (trimmed.isEmpty()) return r;
    const QByteArray g = KeepGuessable(trimmed, guessable);
    // A guess holding only characters outside guessable is Emptied and not counted.
    if (g.isEmpty()) {
        r.outcome = Guess::Emptied;
        return r;
    }
    r.outcome = Guess::Counted;
    // Every counted guess raises GuessCount, whether or not a word is found; both scores divide by
    // it.
    ++GuessCount;
    // All words are tried, so one guess finds every copy of a repeated word; newestWord ends as
    // the last of them in the text.
    for (int i = 0; i < wordCount(); ++i) {
        const QByteArray& full = SolutionWords[size_t(i)];
        // Only a word with as many letters can match: a huge word is not
        // copied to find that out.
        if (!hasGuessableCount(full, guessable, g.size())) continue;
        if (!GuessMatchesWord(g, KeepGuessable(full, guessable), fontCharset)) continue;
        // The solution is written back even over a complete word, which changes nothing. Only a
        // word not yet complete counts as found, so a word already completed by helps adds nothing
        // to FoundWordCount.
        std::copy(full.cbegin(), full.cend(), MaskedText.begin() + wordStart(i));
        if (WordCompleted[size_t(i)]) continue;
        WordCompleted[size_t(i)] = true;
        ++FoundWordCount;
        ++r.newlyFound;
        r.newestWord = i;
    }
    // The caret goes behind the newest found word and its two blanks (line
    // breaks counted, so that the box scrolls to the word), or to the end.
    if (r.newestWord >= 0) {
        const size_t k = size_t(r.newestWord);
        const QByteArray& suffix = table.suffix[k];
        // Example: a word starting at 10, 4 long, with two blanks after it puts the caret at 16;
        // with CR LF or no suffix after it the caret goes to 14.
        const int blanks = suffix.startsWith("  ") ? 2 : 0;
        r.caret = wordStart(r.newestWord) + int(SolutionWords[k].size()) + blanks;
    } else {
        r.caret = int(MaskedText.size());
    }
    updateFinished();
    return r;
}

int WordGuessGame::keySlot(KeyGroup group, int index) {
    switch (group) {
    // Keys share one flat slot list, letters first, then accents, then digits: accent index 2 is
    // slot LetterKeyCount + 2. Out of range gives -1.
    case KeyGroup::Letter: return index >= 0 && index < LetterKeyCount ? index : -1;
    case KeyGroup::Accent: return index >= 0 && index < AccentKeyCount ? LetterKeyCount + index : -1;
    case KeyGroup::Digit: return index >= 0 && index < DigitKeyCount ? LetterKeyCount + AccentKeyCount + index : -1;
    }
    return -1;
}

KeyState WordGuessGame::keyState(KeyGroup group, int index) const {
    const int s = keySlot(group, index);
    // A key with no slot reads as Free.
    return s < 0 ? KeyState::Free : keyStates_[size_t(s)];
}

bool WordGuessGame::armBuy(int icon) {
    // The icon is spent on arming, before any key is chosen; a second arm while one waits is
    // refused.
    if (icon < 0 || icon >= BuyIconCount || buyUsed[icon] || blocked() || BuyLetterArmed) return false;
    buyUsed[icon] = true;
    BuyLetterArmed = true;
    return true;
}

bool WordGuessGame::buyKey(KeyGroup group, int index, const KeyPress& press) {
    if (!BuyLetterArmed || blocked()) return false;
    const int slot = keySlot(group, index);
    // An invalid or already bought key leaves the buy armed, so the pupil can choose another.
    if (slot < 0 || keyStates_[size_t(slot)] == KeyState::Bought) return false;
    keyStates_[size_t(slot)] = KeyState::Bought;
    BuyLetterArmed = false;
    char* masked = MaskedText.data();
    for (int i = 0; i < wordCount(); ++i) {
        const QByteArray& full = SolutionWords[size_t(i)];
        const qsizetype at = wordStart(i);
        for (qsizetype p = 0; p < full.size(); ++p) {
            // Only hidden places are filled and counted, so GivenLetters counts each revealed
            // letter once.
            if (masked[at + p] != HiddenLetterMark) continue;
            const char L = full.at(p);
            // Accent keys match the exact byte of press.c or press.C; other keys compare the
            // solution byte, lowered by basic::LCase, with press.c, so both cases of a letter
            // show.
            const bool hit = group == KeyGroup::Accent
                                 ? ((press.c.size() == 1 && L == press.c[0]) || (press.C.size() == 1 && L == press.C[0]))
                                 : basic::LCase(QByteArray(1, L), fontCharset) == press.c;
            if (!hit) continue;
            masked[at + p] = L;
            ++GivenLetters;
        }
    }
    // Recounting before updateFinished turns a word completed by the bought letter into a given
    // word, which lowers the target.
    recountCompletedWords();
    updateFinished();
    return true;
}

int WordGuessGame::fiftyFifty() {
    // -1 when refused; once used the 50:50 stays refused.
    if (blocked() || BuyLetterArmed || fiftyUsed) return -1;
    const int n = int(MaskedText.count(HiddenLetterMark));
    const int h = n / 2;
    // With fewer than two hidden letters nothing is shown and fiftyUsed stays false, so the help
    // is kept.
    if (h == 0) return 0;
    int uncovered = 0;
    // Draws a word, then a place in it, and retries until h + 1 hidden places are filled, so a
    // letter in a short word is likelier to be drawn than one in a long word. Example: 7 hidden
    // gives h = 3, so 4 are shown and 3 stay hidden.
    while (uncovered < h + 1) {
        const int w = basic::Random::below(wordCount());
        const QByteArray& full = SolutionWords[size_t(w)];
        if (full.isEmpty()) continue;
        const int p = basic::Random::below(int(full.size()));
        const qsizetype at = wordStart(w) + p;
        if (MaskedText.at(at) != HiddenLetterMark) continue;
        MaskedText[at] = full.at(p);
        ++GivenLetters;
        ++uncovered;
    }
    fiftyUsed = true;
    recountCompletedWords();
    updateFinished();
    return uncovered;
}

void WordGuessGame::recountCompletedWords() {
    int completed = 0;
    for (int i = 0; i < wordCount(); ++i) {
        WordCompleted[size_t(i)] = !wordHasHidden(i);
        if (WordCompleted[size_t(i)]) ++completed;
    }
    // Complete words, less those found by guessing and those with nothing guessable (complete from
    // the start), are the words given by helps. Example: 10 words, 8 findable, 6 complete, 3 found
    // gives 6 - 3 - 2 = 1.
    GivenWordCount = completed - FoundWordCount - (wordCount() - FindableWordCount);
}

bool WordGuessGame::startLook(int icon) {
    // Same refusals as the other helps; each clock icon starts one look.
    if (icon < 0 || icon >= LookIconCount || lookUsed[icon] || blocked() || BuyLetterArmed) return false;
    lookUsed[icon] = true;
    looking = true;
    LookSecondsLeft = LookSeconds;
    return true;
}

bool WordGuessGame::lookTick() {
    if (!looking) return false;
    // Fifteen ticks run a look out; the tick that reaches zero ends it and adds LookPenalty to
    // GuessCount, so a look costs five attempts in both scores.
    --LookSecondsLeft;
    if (LookSecondsLeft > 0) return false;
    looking = false;
    GuessCount += LookPenalty;
    updateFinished();
    return true;
}

QByteArray WordGuessGame::counterText(const QByteArray& finishedLabel) const {
    // The target drops by each word given by helps. Example: 8 findable, 1 given and 3 found show
    // "3/7"; with 7 found, finishedLabel shows.
    const int target = FindableWordCount - GivenWordCount;
    if (FoundWordCount == target) return finishedLabel;
    return QByteArray::number(FoundWordCount) + "/" + QByteArray::number(target);
}

QByteArray WordGuessGame::guessScoreText(const QByteArray& correctWordsLabel, const QByteArray& attemptsLabel) const {
    // Empty until a guess is counted or a look has charged its penalty, which also keeps the
    // division off zero.
    if (GuessCount <= 0) return QByteArray();
    // Example: 3 found in 8 attempts gives 37.5, made a whole number by basic::Int.
    const long long pct = basic::Int(double(FoundWordCount) / GuessCount * 100);
    return correctWordsLabel + ": " + QByteArray::number(FoundWordCount) + "  /  " + attemptsLabel + ": " +
           QByteArray::number(GuessCount) + "   (" + QByteArray::number(pct) + "%)";
}

QByteArray WordGuessGame::overallScoreText() const {
    if (GuessCount <= 0) return QByteArray();
    // Example: 6 found in 8 attempts with 10 of 40 hidden letters given: 75 times 0.75 gives 56.25
    // before basic::Int.
    const double factor = HiddenLetterCount > 0 ? 1.0 - double(GivenLetters) / HiddenLetterCount : 1.0;
    const long long pct = basic::Int(double(FoundWordCount) / GuessCount * 100 * factor);
    return QByteArray::number(pct) + "%";
}

} // namespace wordgames
