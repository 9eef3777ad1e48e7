/*
 * Runs a Multi-Match game over a QuestionRun: Deal resets it and draws the run, Judge records each
 * click on the shown question in a per-question State, and Next and Previous move the 1-based
 * current_ within count(). States grow only when Judge runs, and stateOf gives a blank one past
 * their end.
 */
#include "quizgames/MultiMatchRules.h"
#include "platform/Basic.h"

namespace quiz {

// With no clicks both counts are 0, so this test also keeps the division from running; 2 right in
// 3 clicks gives Int(66.66…).
QByteArray MultiScorePercent(int right, int attempts) {
    if (right == attempts) return "100%";
    return QByteArray::number(basic::Int(double(right) / attempts * 100)) + "%";
}

// Everything is reset before the check, so a refused deal leaves the default run and no clicks.
QuizRefusal MultiMatchGame::Deal(const QuizPairs& pairs, int n) {
    states_.clear();
    run_ = QuestionRun();
    pairs_ = pairs;
    current_ = 1;
    attempts_ = right_ = 0;
    const QuizRefusal refusal = CheckQuizData(pairs.answers, n, MultiLeastQuestions, MultiChoiceCount);
    if (refusal != QuizRefusal::Plays) return refusal;
    run_ = QuestionRun(pairs.answers, n, MultiChoiceCount);
    return refusal;
}

MultiQuestion MultiMatchGame::question(int q) const {
    const State s = stateOf(q);
    const int pair = run_.pair(q);
    MultiQuestion out;
    out.prompt = pairs_.prompts[size_t(pair)];
    out.right = pairs_.answers[size_t(pair)];
    out.choices = run_.choices(q);
    out.tried = s.tried;
    out.marks = s.marks;
    out.solved = s.solved;
    return out;
}

bool MultiMatchGame::choiceEnabled(int k) const {
    const State q = stateOf(current_ - 1);
    return !q.solved && !q.tried[size_t(k)];
}

bool MultiMatchGame::untried() const {
    for (bool t : stateOf(current_ - 1).tried)
        if (t) return false;
    return true;
}

bool MultiMatchGame::Judge(int k) {
    // States grow to cover the question shown; attempts_ counts every click, right_ only the
    // clicks that solve.
    if (states_.size() < size_t(current_)) states_.resize(size_t(current_));
    State& q = states_[size_t(current_ - 1)];
    ++attempts_;
    q.tried[size_t(k)] = true;
    if (run_.right(current_ - 1) != k) {
        q.marks[size_t(k)] = ChoiceMark::Red;
        return false;
    }
    q.marks[size_t(k)] = ChoiceMark::Green;
    q.solved = true;
    ++right_;
    return true;
}

bool MultiMatchGame::Next() {
    if (current_ >= count()) return false;
    ++current_;
    return true;
}

bool MultiMatchGame::Previous() {
    if (current_ <= 1) return false;
    --current_;
    return true;
}

} // namespace quiz
