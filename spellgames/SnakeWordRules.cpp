#include "spellgames/SnakeWordRules.h"
#include "platform/Basic.h"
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
    const HiddenRun run = ChooseHiddenRun(w.answer, alphabet, SnakeWindow);
    w.letterCount = run.letterCount;
    w.positions = run.positions;
    for (int p : w.positions) w.letters += UpperOf(w.answer[p], fontCharset);
    // Filler by position from the alphabet, raised: the same draw as
    // raising a drawn character.
    w.grid = wordgames::snake::BuildSnakeGrid(w.letters, wordgames::DecoysPerLetter(w.letterCount, SnakeWindow),
                                              UpperText(alphabet, fontCharset));
    w.masked = MaskPositions(w.answer, w.positions);
    return w;
}

bool SnakeSpellsAnswer(const QByteArray& display, const QByteArray& answer, int fontCharset) {
    if (basic::LCase(display, fontCharset) == basic::LCase(answer, fontCharset)) return true;
    if (fontCharset != 238 || display.size() != answer.size()) return false;
    for (int i = 0; i < answer.size(); ++i)
        if (display[i] != answer[i] && display[i] != UpperOf(answer[i], fontCharset)) return false;
    return true;
}

int SnakeNextMark(const QByteArray& display, int from) {
    return int(display.indexOf(HiddenLetterMark, std::max(0, from)));
}

} // namespace spelling::snakeword
