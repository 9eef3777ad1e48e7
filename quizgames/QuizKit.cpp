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

QuizPairs PairsOfKind(int kindCode) {
    const TextList* prompts = &PromptItems;
    const TextList* answers = &AnswerItems;
    switch (MatchKindOf(kindCode)) {
    case 1002: prompts = &PicturePaths; break;
    case 1003: prompts = &SoundPaths; break;
    case 1004:
        prompts = &PicSoundSoundPaths;
        answers = &PicSoundPicturePaths;
        break;
    default: break;
    }
    QuizPairs p;
    for (int i = 0; i < ItemCount; ++i) {
        p.prompts.push_back(boardgames::EntryAt(*prompts, i));
        p.answers.push_back(boardgames::EntryAt(*answers, i));
    }
    return p;
}

int DistinctAnswerCount(const std::vector<QByteArray>& answers) {
    QSet<QByteArray> seen;
    for (const QByteArray& a : answers)
        if (!a.isEmpty()) seen.insert(a);
    return int(seen.size());
}

QuizRefusal CheckQuizData(const std::vector<QByteArray>& answers, int questions, int leastQuestions,
                          int leastDistinct) {
    if (questions < leastQuestions) return QuizRefusal::TooFewQuestions;
    if (boardgames::DistinctTextsUpTo(answers, answers.size(), leastDistinct, true) < leastDistinct)
        return QuizRefusal::TooFewDistinctAnswers;
    return QuizRefusal::Plays;
}

std::vector<Choices> DrawChoices(const std::vector<QByteArray>& answers, int k) {
    const int n = int(answers.size());
    std::vector<Choices> all;
    all.reserve(size_t(n));
    // takenBy[r] == i: pair r was tried for pair i. One table for all
    // pairs: a fresh one per pair would clear n * n entries.
    std::vector<int> takenBy(size_t(n), -1);
    for (int i = 0; i < n; ++i) {
        Choices c;
        c.texts.assign(size_t(std::max(k, 1)), QByteArray());
        int untaken = n;
        auto take = [&](int r) {
            takenBy[size_t(r)] = i;
            --untaken;
        };
        c.right = basic::Random::below(k);
        for (int place = 0; place < k; ++place) {
            if (place == c.right) {
                c.texts[size_t(place)] = answers[size_t(i)];
                continue;
            }
            while (untaken > 0) {
                const int r = int(basic::Int(n * basic::Rnd()));
                if (takenBy[size_t(r)] == i) continue;
                const QByteArray& a = answers[size_t(r)];
                // The places not filled yet are still empty, so an empty
                // answer is refused here as well.
                const bool shown = std::find(c.texts.begin(), c.texts.end(), a) != c.texts.end();
                if (r == i || a == answers[size_t(i)] || shown) {
                    take(r);
                    continue;
                }
                c.texts[size_t(place)] = a;
                take(r);
                break;
            }
        }
        all.push_back(std::move(c));
    }
    return all;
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
