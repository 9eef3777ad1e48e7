#pragma once
// The rules of Invaders II on the pairs of a match file: the items in
// random cycles, how one answer becomes blocks and tiles (a window of ten
// letters for longer answers), which tile is right, and the fall step that
// grows with each word won. The well itself (fall, landing, flight, tile
// bar, figure) is the running-text game's core.
#include <QByteArray>
#include <vector>

namespace spelling::tetrisword {

constexpr int TetrisWindow = 10;
// The fall step in design units: kept unscaled so a relayout keeps the
// speed the won words gave.
constexpr int TetrisStartFallStep = 20;
constexpr int TetrisFallStepPerWin = 3;

// The next item: when `cycleCount` (raised first) reaches the item count
// every item becomes unplayed again; then an unplayed item is drawn.
int NextTetrisItem(std::vector<bool>& played, int& cycleCount);
// The first item of a game (no cycle step).
int FirstTetrisItem(std::vector<bool>& played);

struct TetrisWord {
    QByteArray answer;             // trimmed
    int letterCount = 0;           // letters of the alphabet in the whole answer
    int blockCount = 0;            // min(letters, 10)
    std::vector<int> positions;    // 0-based places in the answer of letters 1..blockCount
    QByteArray masked;             // the answer display as set up
    std::vector<QByteArray> tileTexts;  // 1-based: " x " with the letter in lower case
    std::vector<int> slotLetter;   // 1-based: the letter shown on tile slot s
    int firstColumn = 0;           // column of block 0
};
TetrisWord SetUpTetrisWord(const QByteArray& answer, int fontCharset);

// A tile is right when its letter is the lower case of the answer's next
// letter, so "a" serves for "A".
bool TetrisTileRight(const QByteArray& tileText, char answerChar, int fontCharset);

} // namespace spelling::tetrisword
