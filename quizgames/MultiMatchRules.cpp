#include "quizgames/MultiMatchRules.h"
#include "platform/Basic.h"

namespace quiz {

QByteArray MultiScorePercent(int right, int attempts) {
    if (right == attempts) return "100%";
    return QByteArray::number(basic::Int(double(right) / attempts * 100)) + "%";
}

QuizRefusal MultiMatchGame::Deal(const QuizPairs& pairs, int n) {
    states_.clear();
    choices_ = ChoiceTable();
    pairs_ = pairs;
    current_ = 1;
    attempts_ = right_ = 0;
    const QuizRefusal refusal = CheckQuizData(pairs.answers, n, MultiLeastQuestions, MultiChoiceCount);
    if (refusal != QuizRefusal::Plays) return refusal;
    choices_ = DrawChoices(pairs.answers, MultiChoiceCount);
    const std::vector<int> drawn = DrawQuestions(pairs.count(), n);
    states_.resize(drawn.size());
    for (size_t q = 0; q < drawn.size(); ++q) states_[q].pair = drawn[q];
    return refusal;
}

MultiQuestion MultiMatchGame::question(int q) const {
    const State& s = states_[size_t(q)];
    MultiQuestion out;
    out.prompt = pairs_.prompts[size_t(s.pair)];
    out.right = pairs_.answers[size_t(s.pair)];
    out.choices = choices_.at(s.pair, pairs_.answers);
    out.tried = s.tried;
    out.marks = s.marks;
    out.solved = s.solved;
    return out;
}

bool MultiMatchGame::choiceEnabled(int k) const {
    const State& q = states_[size_t(current_ - 1)];
    return !q.solved && !q.tried[size_t(k)];
}

bool MultiMatchGame::untried() const {
    for (bool t : states_[size_t(current_ - 1)].tried)
        if (t) return false;
    return true;
}

bool MultiMatchGame::Judge(int k) {
    State& q = states_[size_t(current_ - 1)];
    ++attempts_;
    q.tried[size_t(k)] = true;
    if (choices_.right(q.pair) != k) {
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
