#include "quizgames/TrueFalseRules.h"
#include "match/DragMatchRules.h"
#include "platform/Basic.h"
#include <algorithm>

namespace truefalse {

std::vector<int> FalseAnswerItems(const quiz::TextsView& answers) {
    const int n = int(answers.size());
    const std::vector<int> shuffled = dragmatch::drawPairs(n, n);
    std::vector<int> out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        int p = i;
        int looked = 0;
        while (answers[size_t(shuffled[size_t(p)])] == answers[size_t(i)]) {
            if (++looked >= n) return {};
            p = (p + 1) % n;
        }
        out[size_t(i)] = shuffled[size_t(p)];
    }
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
