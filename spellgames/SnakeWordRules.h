#pragma once
// The rules of Word Snake on the pairs of a match file: which answers come
// in what order, how one answer becomes a snake in the letter grid (the
// path, decoys and filler come from the running-text snake's core), and
// when a traced snake spells the answer. No windows.
#include "shell/PackedIndices.h"
#include "wordgames/SnakeRules.h"
#include <QByteArray>
#include <vector>

namespace spelling::snakeword {

// The snake never holds more letters than this; longer answers play a
// window of it and show the rest.
constexpr int SnakeWindow = 30;
constexpr int SnakeWordPoints = 400;

// The items of a game: `wordCount` different items of `itemCount`, each
// drawn again until it is one not yet drawn. Each takes the bits a pair
// number of the file needs: a game on every pair of a large file holds
// about two bytes a pair.
PackedIndices DrawSnakeItems(int wordCount, int itemCount);
// The same draw as a plain list.
std::vector<int> ChooseSnakeItems(int wordCount, int itemCount);
// The next word to play: drawn again until unused; marked used. -1 when
// every word is used.
int NextSnakeWord(std::vector<bool>& used);

// One answer laid into the grid.
struct SnakeWord {
    QByteArray answer;            // trimmed
    int letterCount = 0;          // letters of the alphabet in the whole answer
    std::vector<int> positions;   // 0-based places in the answer of snake letters 1..n
    QByteArray letters;           // the snake letters in upper case
    QByteArray masked;            // the answer display as set up: what shows of the answer
    wordgames::snake::SnakeGrid grid;
};
// Window (for long answers), path, Int(30 / letters) decoys of each snake
// letter (one beyond 30) and upper-case filler from the alphabet.
SnakeWord SetUpSnakeWord(const QByteArray& answer, int fontCharset);

// The display after a drag spells the answer (as far as it shows,
// codepage::shownPart): compared in lower case, so decoys serve as well as
// the path; under the Polish charset also when every character is the
// answer's own or its upper case.
bool SnakeSpellsAnswer(const QByteArray& display, const QByteArray& answer, int fontCharset);

// The 0-based place of the first mark at or after `from` in the display, or -1.
int SnakeNextMark(const QByteArray& display, int from = 0);

} // namespace spelling::snakeword
