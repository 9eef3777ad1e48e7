#include "quizgames/TrueFalseRules.h"
#include "platform/Basic.h"
#include <algorithm>

namespace truefalse {

FalseAnswers::FalseAnswers(const quiz::TextsView& answers)
    : answers_(answers), shuffled_(int(answers.size()), int(answers.size())) {
    const QByteArray first = answers[0];
    for (size_t i = 1; i < answers.size() && !plays_; ++i) plays_ = answers[i] != first;
}

int FalseAnswers::itemFor(int i) const {
    const int n = int(answers_.size());
    const QByteArray own = answers_[size_t(i)];
    int p = i;
    // Some answer differs (plays()), so the search ends within n places.
    for (int looked = 0; answers_[size_t(shuffled_.at(p))] == own && looked < n; ++looked) p = (p + 1) % n;
    return shuffled_.at(p);
}

std::vector<int> FalseAnswerItems(const quiz::TextsView& answers) {
    // Items taken in order reach the places of the shuffle in order, so the
    // draws are those of shuffling every answer first.
    const FalseAnswers f(answers);
    if (!f.plays()) return {};
    std::vector<int> out(answers.size());
    for (size_t i = 0; i < out.size(); ++i) out[i] = f.itemFor(int(i));
    return out;
}

TrueFalseGame::TrueFalseGame(int n) : n_(n), caught_(size_t(std::max(n, 0)), false) {}

Pair TrueFalseGame::NextPair() {
    answered_ = false;
    for (;;) {
        const bool truePair = basic::Random::below(2) == 0;
        if (truePair && uncaught() > 0) {
            int item;
            do {
                item = basic::Random::below(n_);
            } while (caught_[size_t(item)] || (item == lastTrue_ && uncaught() > 1));
            if (item == lastTrue_) continue;   // the only one left was just shown true
            shown_ = {true, item};
            lastTrue_ = item;
            return shown_;
        }
        if (truePair) continue;
        int item = 0;
        // (A single item could never differ from itself.)
        if (n_ > 1) {
            do {
                item = basic::Random::below(n_);
            } while (item == lastFalse_);
        }
        shown_ = {false, item};
        lastFalse_ = item;
        lastTrue_ = -1;
        return shown_;
    }
}

Click TrueFalseGame::ClickTrue() {
    if (answered_ || n_ <= 0) return Click::Ignored;
    answered_ = true;
    if (shown_.truePair) {
        ++right_;
        caught_[size_t(shown_.item)] = true;
        return Click::Correct;
    }
    ++wrong_;
    return Click::Wrong;
}

int SpeedLevelAt(double x, const std::vector<double>& markLefts, int current) {
    for (int i = int(markLefts.size()) - 1; i >= 0; --i)
        if (x > markLefts[size_t(i)]) return i + 1;
    return current;
}

} // namespace truefalse
