#include "jump/VodaDeck.h"
#include "boardgames/BoardDeal.h"
#include "platform/Basic.h"
#include "shell/MatchState.h"
#include <QSet>
#include <algorithm>

namespace voda {

namespace {
QByteArray deckEntry(TextsRef list, int i) {
    return i >= 0 && size_t(i) < list.size() ? list[size_t(i)] : QByteArray();
}
} // namespace

TextList AnswersOfPairs(int kindCode, int itemCount) {
    TextList out(size_t(std::max(itemCount, 0)));
    for (int q = 0; q < itemCount; ++q) {
        QByteArray a = kindCode == 1004 ? deckEntry(PicSoundPicturePaths, q) : deckEntry(AnswerItems, q);
        if (a.isEmpty()) a = " ";
        out[size_t(q)] = a;
    }
    return out;
}

TextList QuestionsOfPairs(int kindCode, int itemCount) {
    TextList out(size_t(std::max(itemCount, 0)));
    for (int q = 0; q < itemCount; ++q) {
        switch (kindCode) {
        case 1002: out[size_t(q)] = deckEntry(PicturePaths, q); break;
        case 1003: out[size_t(q)] = deckEntry(SoundPaths, q); break;
        case 1004: out[size_t(q)] = deckEntry(PicSoundSoundPaths, q); break;
        default: out[size_t(q)] = deckEntry(PromptItems, q); break;
        }
    }
    return out;
}

int DistinctAnswers(const TextList& answers, int itemCount) {
    if (itemCount <= 0) return 0;
    QSet<QByteArray> seen;
    for (int q = 0; q < itemCount && size_t(q) < answers.size(); ++q) seen.insert(answers[size_t(q)]);
    return int(seen.size());
}

bool HasDistinctAnswers(const TextList& answers, int itemCount, int least) {
    return boardgames::DistinctTextsUpTo(answers, size_t(std::max(itemCount, 0)), least, false) >= least;
}

const QByteArray& ChoiceText(const TextList& answers, const NumberTable& choices, int c, int q) {
    static const QByteArray none;
    if (c < 0 || size_t(c) >= choices.size() || q < 0 || size_t(q) >= choices[size_t(c)].size()) return none;
    const int k = choices[size_t(c)][size_t(q)];
    return k >= 0 && size_t(k) < answers.size() ? answers[size_t(k)] : none;
}

namespace {
// usedBy[k] == q: pair k was tried for question q.
void chooseChoices(int q, const TextList& answers, int itemCount, NumberTable& choices, std::vector<int>& usedBy) {
    const int right = basic::Random::below(4);
    for (int c = 0; c < 4; ++c) choices[size_t(c)][size_t(q)] = NoChoice;
    for (int c = 0; c < 4; ++c) {
        if (c == right) {
            choices[size_t(c)][size_t(q)] = q;
            continue;
        }
        for (;;) {
            const int k = int(itemCount * basic::Rnd());
            if (usedBy[size_t(k)] == q) continue;
            usedBy[size_t(k)] = q;
            if (k == q || answers[size_t(k)] == answers[size_t(q)]) continue;
            // Judged by the texts: two pairs may share an answer.
            bool taken = false;
            for (int d = 0; d <= c; ++d) taken = taken || ChoiceText(answers, choices, d, q) == answers[size_t(k)];
            if (taken) continue;
            choices[size_t(c)][size_t(q)] = k;
            break;
        }
    }
}
} // namespace

void ChooseChoices(int q, const TextList& answers, int itemCount, NumberTable& choices) {
    std::vector<int> usedBy(size_t(itemCount), -1);
    chooseChoices(q, answers, itemCount, choices, usedBy);
}

void ChooseAllChoices(const TextList& answers, int itemCount, NumberTable& choices) {
    choices.assign(4, NumberList(size_t(itemCount), NoChoice));
    // One table for every question: a fresh one each would clear
    // itemCount * itemCount entries.
    std::vector<int> usedBy(size_t(itemCount), -1);
    for (int q = 0; q < itemCount; ++q) chooseChoices(q, answers, itemCount, choices, usedBy);
}

void DrawOrder(int itemCount, NumberList& order) {
    order.assign(size_t(itemCount), 0);
    std::vector<bool> taken(size_t(itemCount), false);
    for (int q = 0; q < itemCount; ++q) {
        int s;
        do s = int(itemCount * basic::Rnd());
        while (taken[size_t(s)]);
        order[size_t(s)] = q;
        taken[size_t(s)] = true;
    }
}

std::array<int, 8> DrawBoxPlaces(const std::vector<bool>& shown, bool refuse) {
    std::array<int, 8> p{};
    for (int j = 0; j < 8; ++j) {
        for (;;) {
            const int s = basic::Random::below(48);
            if (std::find(p.begin(), p.begin() + j, s) != p.begin() + j) continue;
            if (refuse && size_t(s) < shown.size() && shown[size_t(s)]) continue;
            p[size_t(j)] = s;
            break;
        }
    }
    return p;
}

} // namespace voda
