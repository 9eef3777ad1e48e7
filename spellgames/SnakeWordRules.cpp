#include "spellgames/SnakeWordRules.h"
#include "platform/Basic.h"
#include "platform/CodePage.h"
#include "spellgames/SpellingKit.h"
#include "wordgames/TextStretch.h"
#include <algorithm>

namespace spelling::snakeword {

PackedIndices DrawSnakeItems(int wordCount, int itemCount) {
    if (itemCount <= 0) return PackedIndices();
    wordCount = std::clamp(wordCount, 0, itemCount);
    PackedIndices items(size_t(wordCount), uint32_t(itemCount - 1));
    std::vector<bool> drawn(size_t(itemCount), false);
    for (int k = 0; k < wordCount; ++k) {
        int r = basic::Random::below(itemCount);
        while (drawn[size_t(r)]) r = basic::Random::below(itemCount);
        drawn[size_t(r)] = true;
        items.set(size_t(k), r);
    }
    return items;
}

std::vector<int> ChooseSnakeItems(int wordCount, int itemCount) {
    return DrawSnakeItems(wordCount, itemCount).toVector();
}

int NextSnakeWord(std::vector<bool>& used) {
    bool any = false;
    for (bool u : used) any = any || !u;
    if (!any) return -1;
    const int n = int(used.size());
    int r = basic::Random::below(n);
    while (used[size_t(r)]) r = basic::Random::below(n);
    used[size_t(r)] = true;
    return r;
}

SnakeWord SetUpSnakeWord(const QByteArray& answer, int fontCharset) {
    SnakeWord w;
    const QByteArray alphabet = GuessableLetters(fontCharset);
    w.answer = basic::Trim(answer);
    // A huge answer (a broken file's) hides its letters where the display
    // shows it, and the display holds no more.
    const HiddenRun run = ChooseShownRun(w.answer, alphabet, SnakeWindow);
    w.letterCount = run.letterCount;
    w.positions = run.positions;
    // Read through at(): a writable index would copy the answer, which shares the file's text.
    for (int p : w.positions) w.letters += UpperOf(w.answer.at(p), fontCharset);
    // Filler by position from the alphabet, raised: the same draw as
    // raising a drawn character.
    w.grid = wordgames::snake::BuildSnakeGrid(w.letters, wordgames::DecoysPerLetter(w.letterCount, SnakeWindow),
                                              UpperText(alphabet, fontCharset));
    w.masked = MaskShown(w.answer, w.positions);
    return w;
}

bool SnakeSpellsAnswer(const QByteArray& display, const QByteArray& answer, int fontCharset) {
    // The display is what shows of the answer: only so much is compared, so
    // that a huge answer is not lowered whole at every release.
    const QByteArray shown = codepage::shownPart(answer);
    if (display.size() != shown.size()) return false;
    if (basic::LCase(display, fontCharset) == basic::LCase(shown, fontCharset)) return true;
    if (fontCharset != 238) return false;
    for (int i = 0; i < shown.size(); ++i)
        if (display.at(i) != shown.at(i) && display.at(i) != UpperOf(shown.at(i), fontCharset)) return false;
    return true;
}

int SnakeNextMark(const QByteArray& display, int from) {
    return int(display.indexOf(HiddenLetterMark, std::max(0, from)));
}

} // namespace spelling::snakeword
