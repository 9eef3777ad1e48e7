/*
 * Implements AnagramGame. Construction marks which words of the table are blocked and builds
 * MaskedText once. choose finds the clicked word from the caret and shuffles its hidden letters
 * into blocks. press checks a block against the strip's first hidden letter and, when the strip is
 * full, writes the word back into MaskedText in place. Click, word and letter counts feed
 * counterText and percentText. Two free functions shrink a font point by point through a
 * TextMeasure until text fits.
 */
#include "wordgames/AnagramRules.h"
#include "platform/Basic.h"
#include "shell/TextFitting.h"
#include "wordgames/RunningText.h"
#include <algorithm>

namespace wordgames {

namespace {
// Whether a word has at least `least` guessable letters, counted where it lies.
bool hasGuessable(const QByteArray& word, const QByteArray& guessable, int least) {
    // Counting stops as soon as least is reached. With least 3, "cat" with all letters guessable
    // is true at the third letter, while a word with two guessable letters is false. least ≤ 0 is
    // true even for an empty word.
    int n = 0;
    for (char ch : word)
        if (guessable.contains(ch) && ++n >= least) return true;
    return least <= 0;
}
void appendHidden(QByteArray& to, const QByteArray& word, const QByteArray& guessable) {
    // The hidden form has the same length as the word, so position p in the shown word matches
    // position p in the full word. layOutCurrent and press rely on this.
    for (char ch : word) to += guessable.contains(ch) ? HiddenLetterMark : ch;
}
} // namespace

AnagramGame::AnagramGame(WordTable t, QByteArray g, int charset)
    : table(std::move(t)), guessable(std::move(g)), fontCharset(charset) {
    FullWords = table.words;
    WordHidden.assign(FullWords.size(), false);
    // The masked text sized first and filled in place: each word is read
    // where it lies and the text made once.
    MaskedText.reserve(table.joinedSize());
    // Each word is added as prefix, then the word hidden or plain, then suffix. Unblocked words
    // are counted in FreeWordCount, so blockedCount is the table size less that count.
    for (int i = 0; i < table.size(); ++i) {
        const QByteArray& w = FullWords[size_t(i)];
        MaskedText += table.prefix[size_t(i)];
        if (hasGuessable(w, guessable, AnagramMinLetters)) {
            WordHidden[size_t(i)] = true;
            appendHidden(MaskedText, w, guessable);
        } else {
            ++FreeWordCount;
            MaskedText += w;
        }
        MaskedText += table.suffix[size_t(i)];
    }
}

QByteArray AnagramGame::shownWord(int i) const {
    const QByteArray& w = FullWords[size_t(i)];
    if (!WordHidden[size_t(i)]) return w;
    QByteArray shown;
    shown.reserve(w.size());
    appendHidden(shown, w, guessable);
    return shown;
}

int AnagramGame::wordAtCaret(int caret) const {
    int s = 0;
    for (int i = 0; i < table.size(); ++i) {
        s += int(table.prefix[size_t(i)].size());
        const int len = int(FullWords[size_t(i)].size());
        // s is the offset of word i's first character, and a caret from one past that start to two
        // past the word's end selects it. For a word "house" at offset 0, carets 1 to 7 pick it
        // and caret 0 does not. Where ranges overlap, the earlier word wins.
        if (s < caret && caret <= s + len + 2) return i;
        s += len + int(table.suffix[size_t(i)].size());
    }
    return -1;
}

bool AnagramGame::choose(int caret) {
    // The blocks are cleared first, so a false return leaves none. A caret outside every word
    // keeps the current word and reshuffles it.
    blockCaptions.clear();
    blockShown.clear();
    ClickCaret = caret;
    const int i = wordAtCaret(caret);
    if (i >= 0) CurrentWord = i;
    else if (CurrentWord < 0) return false;
    layOutCurrent();
    return !blockCaptions.empty();
}

void AnagramGame::layOutCurrent() {
    const QByteArray& full = FullWords[size_t(CurrentWord)];
    const QByteArray shown = shownWord(CurrentWord);
    QByteArray letters;
    for (int p = 0; p < shown.size(); ++p)
        if (shown.at(p) == HiddenLetterMark) letters += full.at(p);
    // A word with no hidden letters, already solved or never blocked, sets CurrentWord to -1 and
    // empties the strip.
    if (letters.isEmpty()) {
        CurrentWord = -1;
        strip.clear();
        return;
    }
    strip = shown;
    const int n = int(letters.size());
    std::vector<bool> taken(size_t(n), false);
    blockCaptions.assign(size_t(n), QByteArray());
    blockShown.assign(size_t(n), true);
    // Letter k goes to a random free slot r, retrying until a free one is drawn; a free slot
    // always remains because k < n.
    for (int k = 0; k < n; ++k) {
        int r;
        do r = basic::Random::below(n);
        while (taken[size_t(r)]);
        taken[size_t(r)] = true;
        blockCaptions[size_t(r)] = " " + QByteArray(1, letters[k]) + " ";
    }
}

AnagramGame::Press AnagramGame::press(int block) {
    if (CurrentWord < 0 || block < 0 || block >= blockCount() || !blockShown[size_t(block)]) return Press::Ignored;
    // p is always the strip's first hidden position, so the letters must be pressed in the word's
    // order.
    const int p = int(strip.indexOf(HiddenLetterMark));
    if (p < 0) return Press::Ignored;
    // Every press that is not ignored counts, wrong or right.
    ++ClickCount;
    const QByteArray& full = FullWords[size_t(CurrentWord)];
    const QByteArray letter = basic::Trim(blockCaptions[size_t(block)]);
    // The comparison ignores case by the font charset. With a repeated letter, any block carrying
    // it is accepted.
    if (LowerByCharset(QByteArray(1, full.at(p)), fontCharset) != LowerByCharset(letter, fontCharset)) return Press::Wrong;
    blockShown[size_t(block)] = false;
    strip[p] = full.at(p);
    if (strip.contains(HiddenLetterMark)) return Press::Right;
    WordHidden[size_t(CurrentWord)] = false;
    const qsizetype at = table.startOf(CurrentWord, FullWords);
    // The solved word overwrites its hidden form in place; since both have the same length,
    // MaskedText keeps its size.
    std::copy(full.cbegin(), full.cend(), MaskedText.begin() + at);
    strip.clear();
    ++SolvedWordCount;
    // blockCount is this word's number of hidden letters.
    SolvedLetterCount += blockCount();
    anySolved_ = true;
    return Press::Solved;
}

QByteArray AnagramGame::counterText(const QByteArray& finishedLabel) const {
    if (anySolved_ && finished()) return finishedLabel;
    return QByteArray::number(SolvedWordCount) + "/" + QByteArray::number(blockedCount());
}

QByteArray AnagramGame::percentText() const {
    if (!anySolved_ || ClickCount <= 0) return QByteArray();
    // Only letters of solved words count, over all clicks. For example, 5 letters over 8 clicks
    // gives basic::Int(62.5) followed by "%".
    return QByteArray::number(basic::Int(double(SolvedLetterCount) / ClickCount * 100)) + "%";
}

double FitStripFont(TextMeasure& m, const QByteArray& text, double startSize, double limit) {
    double size = startSize;
    m.setSize(size);
    while (size > 1 && m.width(text) > limit) {
        size = std::max(1.0, size - 1);
        m.setSize(size);
    }
    return size;
}

BlockRowFit FitBlockRow(TextMeasure& m, const std::vector<QByteArray>& captions, double startSize, double scale) {
    BlockRowFit fit;
    fit.size = startSize;
    auto measure = [&] {
        m.setSize(fit.size);
        double w = 0;
        for (const QByteArray& c : captions) w += m.width(c);
        return w;
    };
    fit.width = measure();
    const double extra = 30 * scale * double(captions.size());
    // The gap allowance is 30 × scale per block. At scale 1 with 5 blocks it is 150, so the
    // captions must fit within 10850.
    while (fit.size > 1 && fit.width + extra > 11000 * scale) {
        fit.size = std::max(1.0, fit.size - 1);
        fit.width = measure();
        fit.shrunk = true;
    }
    return fit;
}

QByteArray StripShown(const QByteArray& strip) {
    QByteArray s = strip;
    // Each hidden letter is drawn as a low line.
    return s.replace(HiddenLetterMark, '_');
}

} // namespace wordgames
