#include "quizgames/QuizKit.h"
#include "boardgames/BoardDeal.h"
#include "match/DragMatchRules.h"
#include "platform/Basic.h"
#include "shell/MatchState.h"
#include <algorithm>
#include <QSet>

namespace quiz {

int MatchKindOf(int kindCode) {
    switch (kindCode) {
    case 10: return 1001;
    case 20: return 1002;
    case 30: return 1003;
    default: return kindCode;
    }
}

PromptKind PromptKindOf(int kindCode) {
    switch (MatchKindOf(kindCode)) {
    case 1002: return PromptKind::Picture;
    case 1003:
    case 1004: return PromptKind::Sound;
    default: return PromptKind::Text;
    }
}

AnswerKind AnswerKindOf(int kindCode) {
    return MatchKindOf(kindCode) == 1004 ? AnswerKind::Picture : AnswerKind::Text;
}

namespace {
const std::vector<QByteArray>& noTexts() {
    static const std::vector<QByteArray> none;
    return none;
}
} // namespace

TextsView::TextsView() : list_(noTexts()) {}
TextsView::TextsView(const std::vector<QByteArray>& list) : list_(list), count_(list.size()) {}
TextsView::TextsView(TextsRef list, size_t count) : list_(list), count_(count) {}

const QByteArray TextsView::operator[](size_t i) const {
    return i < count_ && i < list_.size() ? list_[i] : QByteArray();
}

QuizPairs PairsOfKind(int kindCode) {
    TextsRef prompts = PromptItems;
    TextsRef answers = AnswerItems;
    switch (MatchKindOf(kindCode)) {
    case 1002: prompts = PicturePaths; break;
    case 1003: prompts = SoundPaths; break;
    case 1004:
        prompts = PicSoundSoundPaths;
        answers = PicSoundPicturePaths;
        break;
    default: break;
    }
    const size_t n = size_t(std::max(ItemCount, 0));
    return {TextsView(prompts, n), TextsView(answers, n)};
}

int DistinctAnswerCount(const TextsView& answers) {
    QSet<QByteArray> seen;
    for (size_t i = 0; i < answers.size(); ++i)
        if (!answers[i].isEmpty()) seen.insert(answers[i]);
    return int(seen.size());
}

QuizRefusal CheckQuizData(const TextsView& answers, int questions, int leastQuestions, int leastDistinct) {
    if (questions < leastQuestions) return QuizRefusal::TooFewQuestions;
    // Entries past the end of the list read empty, and empty ones do not count.
    if (boardgames::DistinctTextsUpTo(answers.list(), answers.size(), leastDistinct, true) < leastDistinct)
        return QuizRefusal::TooFewDistinctAnswers;
    return QuizRefusal::Plays;
}

int ChoiceTable::right(int i) const {
    for (int p = 0; p < k_; ++p)
        if (pick(i, p) == i) return p;
    return 0;
}

Choices ChoiceTable::at(int i, const TextsView& answers) const {
    Choices c;
    c.texts.resize(size_t(k_));
    for (int p = 0; p < k_; ++p) {
        const int r = pick(i, p);
        if (r >= 0) c.texts[size_t(p)] = answers[size_t(r)];
    }
    c.right = right(i);
    return c;
}

ChoiceTable DrawChoices(const TextsView& answers, int k) {
    const int n = int(answers.size());
    ChoiceTable table;
    table.k_ = std::max(k, 1);
    const size_t places = size_t(table.k_);
    table.picks_.assign(size_t(n) * places, -1);
    // takenBy[r] == i: pair r was tried for pair i. One table for all
    // pairs: a fresh one per pair would clear n * n entries.
    std::vector<int> takenBy(size_t(n), -1);
    for (int i = 0; i < n; ++i) {
        int* picks = table.picks_.data() + size_t(i) * places;
        int untaken = n;
        auto take = [&](int r) {
            takenBy[size_t(r)] = i;
            --untaken;
        };
        // A place not filled yet shows the empty text.
        auto shown = [&](const QByteArray& a) {
            for (size_t p = 0; p < places; ++p)
                if (picks[p] >= 0 ? answers[size_t(picks[p])] == a : a.isEmpty()) return true;
            return false;
        };
        const int right = basic::Random::below(k);
        for (int place = 0; place < k; ++place) {
            if (place == right) {
                picks[place] = i;
                continue;
            }
            while (untaken > 0) {
                const int r = int(basic::Int(n * basic::Rnd()));
                if (takenBy[size_t(r)] == i) continue;
                const QByteArray& a = answers[size_t(r)];
                // The places not filled yet are still empty, so an empty
                // answer is refused here as well.
                if (r == i || a == answers[size_t(i)] || shown(a)) {
                    take(r);
                    continue;
                }
                picks[place] = r;
                take(r);
                break;
            }
        }
    }
    return table;
}

std::vector<int> DrawQuestions(int itemCount, int n) { return dragmatch::drawPairs(itemCount, n); }

std::vector<int> AskingOrder(int n) {
    // Question q goes to the place drawn for it.
    const std::vector<int> places = dragmatch::drawPairs(n, n);
    std::vector<int> order(places.size());
    for (size_t q = 0; q < places.size(); ++q) order[size_t(places[q])] = int(q);
    return order;
}

int HelpTextFor(int kindCode, const HelpTexts& ids) {
    int english = 0;
    switch (kindCode) {
    case 1001:
    case 99: english = ids.text; break;
    case 1002: english = ids.picture; break;
    case 1003: english = ids.sound; break;
    case 1004: english = ids.picSound; break;
    default: return 0;
    }
    // Help texts sit below the interface texts of the language.
    return english - 10000;
}

} // namespace quiz
