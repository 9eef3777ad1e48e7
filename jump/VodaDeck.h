#pragma once
// The four-choice deck of the platform game, as plain functions over the
// seedable random numbers: the answers of a file, the count of different
// answers, the four choices of a question, the question order and the eight
// oxygen-box places. The questions and answers share the items' texts, and
// choices are dealt a question at a time, so a file of many pairs costs the
// deck little beyond its order.
#include "shell/JumpState.h"
#include "shell/StateLists.h"
#include <array>
#include <vector>

namespace voda {

// The right answer of each pair by kind (1004: the choice pictures); an empty
// answer becomes " ". Shares the texts of the items.
PackedTexts AnswersOfPairs(int kindCode, int itemCount);
// The question of each pair by kind: prompt text, picture or sound path.
PackedTexts QuestionsOfPairs(int kindCode, int itemCount);
// 1 plus each answer equal to none before it (exact comparison).
int DistinctAnswers(TextsRef answers, int itemCount);
// Whether the first itemCount answers hold at least `least` different ones;
// stops counting once they do.
bool HasDistinctAnswers(TextsRef answers, int itemCount, int least);

// A choice is kept as the number of the pair whose answer it offers, so a
// deck of many pairs holds no copy of their texts; NoChoice is a cleared one.
constexpr int NoChoice = DealtChoices::None;
// The text of a choice: the answer of its pair, empty when cleared or not
// dealt.
QByteArray ChoiceText(const PackedTexts& answers, const DealtChoices& choices, int c, int q);

// The choices of question q: the right answer (q) at column Int(Rnd * 4),
// three other answers different from it and from one another elsewhere.
// Needs at least four different answers among the first itemCount; all
// NoChoice without them, or when q is not one of those pairs.
std::array<int, 4> ChooseChoices(int q, TextsRef answers, int itemCount);
// Deals question q into the table unless it is dealt already.
void DealQuestion(int q, TextsRef answers, int itemCount, DealtChoices& choices);
// order[s] := q for a free slot s drawn at random, q = 0 .. itemCount - 1.
void DrawOrder(int itemCount, OrderList& order);

// Eight different places of 48; with refuse set, a place whose box shows is
// drawn again as well.
std::array<int, 8> DrawBoxPlaces(const std::vector<bool>& shown, bool refuse);

} // namespace voda
