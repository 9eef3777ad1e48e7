/*
 * Tower Block's quiz rules, with no window. It caps the question count and chooses how many
 * play-safe icons are usable. It deals distinct questions with four choices each and a shuffled
 * asking order, and it runs the play-safe icons as a small state machine: Arm, then Judge, then
 * NextQuestion.
 */
#include "quizgames/TowerQuizRules.h"
#include <algorithm>

namespace quiz {

// 20 items in play give 15 questions.
int TowerQuestionCount(int itemsInPlay) { return std::min(itemsInPlay, TowerMostQuestions); }

// 9 questions give 2 icons, 12 give 3 and 13 give 4.
int TowerPlaySafeIcons(int questions) {
    if (questions < 10) return 2;
    if (questions < 13) return 3;
    return 4;
}

TowerDeal DealTowerQuiz(const QuizPairs& pairs, int questions) {
    TowerDeal d;
    d.refusal = CheckQuizData(pairs.answers, questions, TowerLeastQuestions, TowerChoiceCount);
    // A refused deal returns with no questions and no order.
    if (d.refusal != QuizRefusal::Plays) return d;
    // Only the questions' own choices are drawn: the chances are those of
    // choices for every pair, without a table for the whole file.
    const QuestionRun run(pairs.answers, questions, TowerChoiceCount);
    for (int k = 0; k < run.count(); ++k) {
        const int r = run.pair(k);
        TowerQuestion q;
        q.prompt = pairs.prompts[size_t(r)];
        q.right = pairs.answers[size_t(r)].isEmpty() ? QByteArray(" ") : pairs.answers[size_t(r)];
        q.choices = run.choices(k);
        d.questions.push_back(std::move(q));
    }
    d.order = AskingOrder(int(d.questions.size()));
    return d;
}

TowerPlaySafe::TowerPlaySafe(int questions) {
    const int usable = TowerPlaySafeIcons(questions);
    // 11 questions make 3 icons usable, so icon 3 starts crossed out.
    for (int k = 0; k < 4; ++k) crossed_[size_t(k)] = k >= usable;
}

bool TowerPlaySafe::Arm(int icon) {
    // The icon is crossed out when it is armed, so each icon can be armed only once.
    if (icon < 0 || icon > 3 || armed_ || !enabled_ || crossed_[size_t(icon)]) return false;
    crossed_[size_t(icon)] = true;
    armed_ = true;
    return true;
}

wordgames::TowerJudgement TowerPlaySafe::Judge(bool right) {
    using wordgames::TowerJudgement;
    const bool wasArmed = armed_;
    armed_ = false;
    // A wrong answer while armed spends the arming but leaves the icons on, so the same question
    // can go on.
    if (!right && wasArmed) return TowerJudgement::RemoveBox;
    enabled_ = false;
    return right ? TowerJudgement::Land : TowerJudgement::Fall;
}

// Called once per question, this turns the icons back on after a Land or Fall.
void TowerPlaySafe::NextQuestion() {
    armed_ = false;
    enabled_ = true;
}

} // namespace quiz
