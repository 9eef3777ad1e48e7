#pragma once
// The four-choice deck of the platform game, as plain functions over the
// seedable random numbers: the answers of a file, the count of different
// answers, the four choices of a question, the question order and the eight
// oxygen-box places. Tables are sized by the number of pairs.
#include "shell/StateLists.h"
#include <array>
#include <vector>

namespace voda {

// The right answer of each pair by kind (1004: the choice pictures); an empty
// answer becomes " ".
TextList AnswersOfPairs(int kindCode, int itemCount);
// The question of each pair by kind: prompt text, picture or sound path.
TextList QuestionsOfPairs(int kindCode, int itemCount);
// 1 plus each answer equal to none before it (exact comparison).
int DistinctAnswers(const TextList& answers, int itemCount);
// Whether the first itemCount answers hold at least `least` different ones;
// stops counting once they do.
bool HasDistinctAnswers(const TextList& answers, int itemCount, int least);

// A choice is kept as the number of the pair whose answer it offers, so a
// deck of many pairs holds no copy of their texts; NoChoice is a cleared one.
constexpr int NoChoice = -1;
// The text of a choice: the answer of its pair, empty when cleared.
const QByteArray& ChoiceText(const TextList& answers, const NumberTable& choices, int c, int q);

// choices[c][q] for c = 0..3: the right answer at column Int(Rnd * 4), three
// other answers different from it and from one another elsewhere. Needs at
// least four different answers.
void ChooseChoices(int q, const TextList& answers, int itemCount, NumberTable& choices);
// All questions' choices afresh (tables sized to itemCount).
void ChooseAllChoices(const TextList& answers, int itemCount, NumberTable& choices);
// order[s] := q for a free slot s drawn at random, q = 0 .. itemCount - 1.
void DrawOrder(int itemCount, NumberList& order);

// Eight different places of 48; with refuse set, a place whose box shows is
// drawn again as well.
std::array<int, 8> DrawBoxPlaces(const std::vector<bool>& shown, bool refuse);

} // namespace voda
