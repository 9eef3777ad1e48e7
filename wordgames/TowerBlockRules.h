#pragma once
// Tower Block on a running text, without a window: the text cut into 16
// parts, their choice and text-box forms, the four choices of every part
// and the play-safe rule.
#include "shell/StateLists.h"
#include <QByteArray>
#include <array>
#include <vector>

namespace wordgames {

constexpr int TowerPartCount = 16;

struct TowerText {
    std::vector<QByteArray> words;                   // TowerWords, 0-based
    std::array<int, TowerPartCount> sizes{};         // TowerPartSizes
    std::array<QByteArray, TowerPartCount> texts;    // TowerPartTexts: what a choice shows
    std::array<QByteArray, TowerPartCount> displays; // TowerPartDisplays: what the text box gets
    long length = 0;                                 // TowerTextLength
};

// The word as a choice shows it: a paragraph mark first becomes a line mark,
// then every line mark becomes "///"; a line break a field holds inside it
// is a blank (wordrule::BreaksAsBlanks).
QByteArray TowerWord(const QByteArray& word);
// Cuts words 1..count of a mix-and-gap text into the 16 parts.
TowerText CutTowerText(const TextList& words, int count);
// Parts whose texts differ, compared exactly.
int DistinctPartCount(const TowerText& t);
// Below four different parts no four different choices exist: the game declines.
bool TowerDeclines(const TowerText& t);
// The text box's font base by the number of words.
int TowerFontBase(int wordCount);

// choices[k][c]: choice c (A..D) offered for part k; exactly one is right.
using TowerChoices = std::array<std::array<QByteArray, 4>, TowerPartCount>;
// Draws the choices of every part through basic::Random. Four different
// choices need four different parts; with fewer, the places left over stay
// empty.
TowerChoices DrawTowerChoices(const TowerText& t);

// What a judged choice does.
enum class TowerJudgement { Land, RemoveBox, Fall };
TowerJudgement JudgeTowerChoice(const QByteArray& chosen, const QByteArray& right, bool playSafeArmed);

} // namespace wordgames
