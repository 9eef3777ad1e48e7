#pragma once
// Tower Block on a match file's pairs, without a window: how many questions
// and play-safe icons a game has, the deal of its questions and choices,
// and the play-safe rule of an answer.
#include "quizgames/QuizKit.h"
#include "wordgames/TowerBlockRules.h"
#include <array>

namespace quiz {

constexpr int TowerMostQuestions = 15;
constexpr int TowerLeastQuestions = 8;
constexpr int TowerChoiceCount = 4;

// The number of questions for the items in play: at most 15.
int TowerQuestionCount(int itemsInPlay);
// Usable play-safe icons: four for 13 to 15 questions, three for 10 to 12,
// two below; the others start crossed out.
int TowerPlaySafeIcons(int questions);

struct TowerQuestion {
    QByteArray prompt;
    QByteArray right;   // the right answer; an empty one is kept as one blank
    Choices choices;    // A..D
};
struct TowerDeal {
    QuizRefusal refusal = QuizRefusal::Plays;
    std::vector<TowerQuestion> questions;  // N distinct pairs of the file
    std::vector<int> order;                // order[k]: the question asked k-th
};
// At least 8 questions and 4 distinct answers, else the refusal; then N
// pairs drawn from the whole file, four choices for each, and a shuffled
// asking order (all through basic::Random).
TowerDeal DealTowerQuiz(const QuizPairs& pairs, int questions);

// The play-safe icons and what a judged answer does with them.
class TowerPlaySafe {
public:
    explicit TowerPlaySafe(int questions);
    bool crossed(int icon) const { return crossed_[size_t(icon)]; }
    bool armed() const { return armed_; }
    bool iconsEnabled() const { return enabled_; }
    // Arms icon k; false (nothing happens) while one is armed, when the icon
    // is used up or while the icons are off.
    bool Arm(int icon);
    // A judged answer: a right one lands (and spends the arming), a wrong
    // one removes its box while armed, else drops the storey. Landing and
    // falling turn the icons off until the next question.
    wordgames::TowerJudgement Judge(bool right);
    // A new question: the icons come back and nothing is armed.
    void NextQuestion();

private:
    std::array<bool, 4> crossed_{};
    bool armed_ = false;
    bool enabled_ = true;
};

} // namespace quiz
