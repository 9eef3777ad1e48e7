#include "quizgames/MultiMatchRules.h"
#include "platform/Basic.h"

namespace quiz {

QByteArray MultiScorePercent(int right, int attempts) {
    if (right == attempts) return "100%";
    return QByteArray::number(basic::Int(double(right) / attempts * 100)) + "%";
}

QuizRefusal MultiMatchGame::Deal(const QuizPairs& pairs, int n) {
    questions_.clear();
    current_ = 1;
    attempts_ = right_ = 0;
    const QuizRefusal refusal = CheckQuizData(pairs.answers, n, MultiLeastQuestions, MultiChoiceCount);
    if (refusal != QuizRefusal::Plays) return refusal;
    std::vector<Choices> choices = DrawChoices(pairs.answers, MultiChoiceCount);
    for (int r : DrawQuestions(pairs.count(), n)) {
        MultiQuestion q;
        q.prompt = pairs.prompts[size_t(r)];
        q.right = pairs.answers[size_t(r)];
        q.choices = std::move(choices[size_t(r)]);   // the pairs drawn are distinct
        questions_.push_back(std::move(q));
    }
    return refusal;
}

bool MultiMatchGame::choiceEnabled(int k) const {
    const MultiQuestion& q = shown();
    return !q.solved && !q.tried[size_t(k)];
}

bool MultiMatchGame::untried() const {
    for (bool t : shown().tried)
        if (t) return false;
    return true;
}

bool MultiMatchGame::Judge(int k) {
    MultiQuestion& q = questions_[size_t(current_ - 1)];
    ++attempts_;
    q.tried[size_t(k)] = true;
    if (!IsRightChoice(q.choices, k)) {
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
