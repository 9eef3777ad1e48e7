#pragma once
// True or False without a window: each item's false answer fixed at load,
// the stream of true and false pairs with its repeat rules, the TRUE click
// with its counts, and the speed bar's level and pace.
#include "quizgames/QuizKit.h"
#include <QByteArray>
#include <vector>

namespace truefalse {

// Each item's false answer: the first text different from its own answer,
// from the item's place in a shuffle of all answers (basic::Random) onward,
// wrapping; given as the item whose answer it is, so that no text is
// copied. Empty when every answer is the same: the game cannot be played.
std::vector<int> FalseAnswerItems(const quiz::TextsView& answers);

// The same false answers found only for the items asked about: the shuffle
// is drawn place by place as the search reaches a place (the same chances
// as shuffling every answer at load), so that a game on a large file holds
// only the places looked at.
class FalseAnswers {
public:
    FalseAnswers() = default;
    explicit FalseAnswers(const quiz::TextsView& answers);
    // False when every answer is the same (or there are fewer than two):
    // the game cannot be played.
    bool plays() const { return plays_; }
    // The item whose answer is item i's false answer (plays() only).
    int itemFor(int i) const;

private:
    quiz::TextsView answers_;
    quiz::LazyPairDraw shuffled_;   // place p of the shuffle holds item shuffled_.at(p)'s answer
    bool plays_ = false;
};

struct Pair {
    bool truePair = false;
    int item = 0;
};

enum class Click { Ignored, Correct, Wrong };

class TrueFalseGame {
public:
    // n items in play; the opening pair is item 0 with its false answer.
    explicit TrueFalseGame(int n = 0);

    int count() const { return n_; }
    const Pair& shown() const { return shown_; }
    bool caught(int item) const { return caught_[size_t(item)]; }
    int right() const { return right_; }
    int wrong() const { return wrong_; }
    int score() const { return right_ - wrong_; }
    bool finished() const { return n_ > 0 && right_ == n_; }
    bool answered() const { return answered_; }

    // The next pair: true or false with chance 1/2. A true pair shows an
    // item not caught and not the last true one (unless it is the only one
    // left, which makes it a false pair instead); a false pair never
    // repeats the last false item.
    Pair NextPair();
    // The TRUE button: counts once per pair.
    Click ClickTrue();

private:
    int uncaught() const { return n_ - right_; }
    int n_ = 0;
    std::vector<bool> caught_;
    Pair shown_;
    int lastTrue_ = 0;
    int lastFalse_ = 0;
    int right_ = 0, wrong_ = 0;
    bool answered_ = false;
};

constexpr int SpeedMarks = 10;
constexpr int StartLevel = 5;
// Timer1's interval for a level of the speed bar.
inline int PairInterval(int level) { return level * 400 + 1000; }
// The level for a pointer at x: the number of marks whose left edge lies
// left of it; at or left of the first edge the level stays as it was.
int SpeedLevelAt(double x, const std::vector<double>& markLefts, int current);

} // namespace truefalse
