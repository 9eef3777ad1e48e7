#pragma once
// Multi-Match without a window: three choices a question, a wrong choice
// marked red and spent, a right one green and the question solved, moving
// back over any question and forward only as far as the first unsolved
// one, and the score of right questions against clicks.
#include "quizgames/QuizKit.h"
#include <array>

namespace quiz {

constexpr int MultiChoiceCount = 3;
constexpr int MultiLeastQuestions = 3;

enum class ChoiceMark : unsigned char { Blank, Green, Red };

// A question as shown: its texts read from the file's pairs.
struct MultiQuestion {
    QByteArray prompt;
    QByteArray right;
    Choices choices;                    // a, b, c
    std::array<bool, MultiChoiceCount> tried{};
    std::array<ChoiceMark, MultiChoiceCount> marks{};
    bool solved = false;
};

// The score line's figure: "100%" while every click was right, else the
// whole per cent of right questions per click.
QByteArray MultiScorePercent(int right, int attempts);

class MultiMatchGame {
public:
    // At least 3 questions and 3 distinct answers, else the refusal; then
    // three choices for every pair and n distinct pairs (basic::Random).
    QuizRefusal Deal(const QuizPairs& pairs, int n);

    int count() const { return int(states_.size()); }
    int current() const { return current_; }   // 1-based
    MultiQuestion question(int q) const;
    MultiQuestion shown() const { return question(current_ - 1); }
    int attempts() const { return attempts_; }
    int right() const { return right_; }
    bool finished() const { return right_ == count(); }

    // A click on choice k of the question shown (an enabled one); true
    // when it was right. A right answer does not move on by itself.
    bool Judge(int k);
    // Whether choice k can still be clicked, and whether Next leads on.
    bool choiceEnabled(int k) const;
    bool nextEnabled() const { return states_[size_t(current_ - 1)].solved; }
    // The question shown has no choice tried yet.
    bool untried() const;
    // False (nothing moves) at the last or first question.
    bool Next();
    bool Previous();

private:
    // What a question keeps: its pair (the texts stay in the file's pairs,
    // the choices in the table) and the pupil's clicks.
    struct State {
        int pair = 0;
        std::array<bool, MultiChoiceCount> tried{};
        std::array<ChoiceMark, MultiChoiceCount> marks{};
        bool solved = false;
    };
    QuizPairs pairs_;
    ChoiceTable choices_;   // by pair of the file
    std::vector<State> states_;
    int current_ = 1;
    int attempts_ = 0;
    int right_ = 0;
};

} // namespace quiz
