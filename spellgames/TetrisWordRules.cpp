#include "spellgames/TetrisWordRules.h"
#include "platform/Basic.h"
#include "spellgames/SpellingKit.h"
#include "wordgames/InvadersRules.h"

namespace spelling::tetrisword {

int FirstTetrisItem(std::vector<bool>& played) {
    const int n = int(played.size());
    if (n <= 0) return -1;
    bool any = false;
    for (bool p : played) any = any || !p;
    if (!any) played.assign(played.size(), false);
    int r = basic::Random::below(n);
    while (played[size_t(r)]) r = basic::Random::below(n);
    played[size_t(r)] = true;
    return r;
}

int NextTetrisItem(std::vector<bool>& played, int& cycleCount) {
    ++cycleCount;
    if (cycleCount >= int(played.size())) {
        played.assign(played.size(), false);
        cycleCount = 0;
    }
    return FirstTetrisItem(played);
}

TetrisWord SetUpTetrisWord(const QByteArray& answer, int fontCharset) {
    TetrisWord w;
    const QByteArray alphabet = GuessableLetters(fontCharset);
    w.answer = basic::Trim(answer);
    // A huge answer (a broken file's) hides its letters where a label shows
    // it, and its display holds no more: nothing else of it is ever seen.
    const HiddenRun run = ChooseShownRun(w.answer, alphabet, TetrisWindow);
    w.letterCount = run.letterCount;
    w.positions = run.positions;
    w.blockCount = int(w.positions.size());
    w.tileTexts.assign(size_t(w.blockCount) + 1, QByteArray());
    // Read through at(): a writable index would copy the answer, which shares the file's text.
    for (int k = 1; k <= w.blockCount; ++k)
        w.tileTexts[size_t(k)] = ' ' + QByteArray(1, LowerOf(w.answer.at(w.positions[size_t(k - 1)]), fontCharset)) + ' ';
    w.slotLetter = wordgames::invaders::ShuffleTileSlots(w.blockCount);
    w.firstColumn = 0;
    if (w.blockCount < TetrisWindow) w.firstColumn = basic::Random::below(11 - w.blockCount);
    w.masked = MaskShown(w.answer, w.positions);
    return w;
}

bool TetrisTileRight(const QByteArray& tileText, char answerChar, int fontCharset) {
    return tileText.size() >= 2 && tileText[1] == LowerOf(answerChar, fontCharset);
}

} // namespace spelling::tetrisword
