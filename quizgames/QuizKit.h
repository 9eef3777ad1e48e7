#pragma once
// What every quiz game on a match file's pairs shares before a form is
// involved: the pairs of the kind in play, the decline counts, the choices
// of every pair (one right among k different texts), the distinct pairs
// drawn for the questions and a shuffled asking order. Plain functions over
// basic::Random, so that a seeded generator repeats a game.
#include "shell/PackedTexts.h"
#include <QByteArray>
#include <unordered_map>
#include <vector>

namespace quiz {

// What a prompt or an answer of the kind in play is.
enum class PromptKind { Text, Picture, Sound };
enum class AnswerKind { Text, Picture };

// Football's own codes (10, 20, 30) stand for the text, picture and sound
// fronts; every other code is kept.
int MatchKindOf(int kindCode);
PromptKind PromptKindOf(int kindCode);
AnswerKind AnswerKindOf(int kindCode);

// A list of texts read where it lies, up to a count: an entry past the end
// of the list reads as empty. Games keep views of the module state rather
// than copies of it, so that a file of many pairs is not held again per
// game; the list must outlive the view (the module state does).
class TextsView {
public:
    TextsView();
    // Implicit, so that a rule can be handed a list of texts as it is.
    TextsView(const std::vector<QByteArray>& list);
    TextsView(TextsRef list, size_t count);
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const QByteArray operator[](size_t i) const;
    // The list itself, which may be shorter or longer than size().
    TextsRef list() const { return list_; }

private:
    TextsRef list_;
    size_t count_ = 0;
};

// The prompt and the answer of every pair of the loaded match file.
struct QuizPairs {
    TextsView prompts;
    TextsView answers;
    int count() const { return int(prompts.size()); }
};
// From the module state by kind: text and grid: prompt and answer texts;
// picture: picture path and answer text; sound: sound path and answer
// text; picture and sound: sound path and picture path. ItemCount pairs,
// read in place; a list that ends early gives empty entries.
QuizPairs PairsOfKind(int kindCode);

// Answers that differ from every answer before them, compared exactly.
// Empty answers (a picture-and-sound pair whose picture is missing) do not
// count: no choice can ever show one, so they cannot make a choice set.
int DistinctAnswerCount(const TextsView& answers);

// Why a quiz cannot be played on the file, or Plays.
enum class QuizRefusal { Plays, TooFewQuestions, TooFewDistinctAnswers };
// leastQuestions questions at least, and leastDistinct distinct non-empty
// answers in the whole file (the number of choices a question shows, so
// that every choice draw ends).
QuizRefusal CheckQuizData(const TextsView& answers, int questions, int leastQuestions,
                          int leastDistinct);

// k choices for one pair, as shown; exactly one of them is the pair's own
// answer.
struct Choices {
    std::vector<QByteArray> texts;  // place 0 .. k - 1
    int right = 0;                  // the place of the pair's own answer
};
// The k choices of every pair of a file, kept as the numbers of the pairs
// whose answers they show: a file of many pairs would otherwise hold k
// texts more per pair.
class ChoiceTable {
public:
    int pairCount() const { return k_ > 0 ? int(picks_.size()) / k_ : 0; }
    int choiceCount() const { return k_; }
    // The pair whose answer place p of pair i shows; -1 for a place that
    // could not be filled (it shows empty).
    int pick(int i, int place) const { return picks_[size_t(i) * size_t(k_) + size_t(place)]; }
    // The place of pair i's own answer (no other place shows pair i).
    int right(int i) const;
    // Pair i's choices as texts, the answers read from `answers`.
    Choices at(int i, const TextsView& answers) const;

private:
    friend ChoiceTable DrawChoices(const TextsView& answers, int k);
    int k_ = 0;
    std::vector<int> picks_;   // k per pair
};
// k choices for every pair of the file: the right one at Int(Rnd * k), each
// other place drawn from the whole file until an answer is found that is
// not the pair's own, not equal to its answer, not empty and not shown yet;
// rejected pairs are marked and not tried again for this pair. Needs k
// distinct non-empty answers (CheckQuizData); with fewer, a place that can
// not be filled stays empty rather than drawing for ever.
ChoiceTable DrawChoices(const TextsView& answers, int k);

// The questions of a game asked one after another: question q is a pair of
// the file not asked before, drawn Int(itemCount * Rnd) until an unasked
// one comes, with its k choices drawn as DrawChoices draws them. Nothing is
// drawn before a question is first looked at, so that a game on every pair
// of a large file holds only the questions reached so far (and one bit a
// pair): the same chances as drawing every question and every choice at
// load, as each draw takes fresh numbers of its own.
class QuestionRun {
public:
    QuestionRun() = default;
    // `questions` questions (cut to the pairs of the file), k choices each
    // (0: pairs only).
    QuestionRun(const TextsView& answers, int questions, int k);
    int count() const { return count_; }
    int choiceCount() const { return k_; }
    // Questions drawn so far.
    int reached() const { return int(pairs_.size()); }
    // The pair of question q, 0 <= q < count().
    int pair(int q) const;
    // The pair whose answer place p of question q shows (-1: shows empty).
    int pick(int q, int place) const;
    // The place of question q's own answer.
    int right(int q) const;
    Choices choices(int q) const;

private:
    void reach(int q) const;
    TextsView answers_;
    int count_ = 0;
    int k_ = 0;
    // Drawn on first look, so a const look may draw; once drawn a question
    // never changes.
    mutable std::vector<bool> asked_;   // by pair of the file
    mutable std::vector<int> pairs_;    // by question reached
    mutable std::vector<int> picks_;    // k per question reached
};

// Distinct pairs of the file at places 0 .. places - 1, a place drawn only
// when it is first read: Int(pairCount * Rnd) until a pair not drawn yet
// comes. Read in order 0, 1, 2 ... it draws exactly as DrawQuestions does;
// read in any other order it gives the same chances, holding only the
// places read (and one bit a pair).
class LazyPairDraw {
public:
    LazyPairDraw() = default;
    LazyPairDraw(int pairCount, int places);
    int size() const { return places_; }
    int at(int place) const;

private:
    int pairCount_ = 0;
    int places_ = 0;
    mutable std::vector<bool> drawn_;
    mutable std::unordered_map<int, int> at_;
};

// n distinct pair indexes of itemCount, in the order drawn (n is cut to
// itemCount).
std::vector<int> DrawQuestions(int itemCount, int n);
// The asking order of n questions: order[k] is the question asked k-th.
std::vector<int> AskingOrder(int n);

// Judging by the place the pupil chose, so that a right answer that is
// empty (a missing picture) can still be found and won.
inline bool IsRightChoice(const Choices& c, int place) { return place == c.right; }

// The help text (a UI text number) of a quiz game by kind: text and grid,
// picture, sound, picture and sound, given by their English ids (9801 ..);
// 0 (no help) for any other kind.
struct HelpTexts {
    int text, picture, sound, picSound;
};
int HelpTextFor(int kindCode, const HelpTexts& ids);

} // namespace quiz
