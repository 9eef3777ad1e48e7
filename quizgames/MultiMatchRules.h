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
    // n distinct pairs with three choices each, each question drawn when it
    // is first reached (basic::Random).
    QuizRefusal Deal(const QuizPairs& pairs, int n);

    int count() const { return run_.count(); }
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
    bool nextEnabled() const { return stateOf(current_ - 1).solved; }
    // The question shown has no choice tried yet.
    bool untried() const;
    // False (nothing moves) at the last or first question.
    bool Next();
    bool Previous();

private:
    // The pupil's clicks on a question reached; the question's pair and
    // choices are the run's, the texts stay in the file's pairs.
    struct State {
        std::array<bool, MultiChoiceCount> tried{};
        std::array<ChoiceMark, MultiChoiceCount> marks{};
        bool solved = false;
    };
    // A question not reached yet has no clicks.
    State stateOf(int q) const { return size_t(q) < states_.size() ? states_[size_t(q)] : State(); }
    QuizPairs pairs_;
    QuestionRun run_;             // questions drawn as they are reached
    std::vector<State> states_;   // by question reached
    int current_ = 1;
    int attempts_ = 0;
    int right_ = 0;
};

} // namespace quiz
