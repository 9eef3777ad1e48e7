#include "jump/VodaDeck.h"
#include "boardgames/BoardDeal.h"
#include "platform/Basic.h"
#include "shell/MatchState.h"
#include <QSet>
#include <algorithm>
#include <climits>

namespace voda {

namespace {
// One text for every empty answer: a list holds it without a copy of its own.
const QByteArray& blankAnswer() {
    static const QByteArray blank(" ");
    return blank;
}

// The list sized to at least n entries, sharing the source's texts.
PackedTexts pairsOf(TextsRef source, int n) {
    PackedTexts out = source.packed();
    EnsureEntries(out, size_t(std::max(n, 0)));
    return out;
}
} // namespace

PackedTexts AnswersOfPairs(int kindCode, int itemCount) {
    PackedTexts out = kindCode == 1004 ? pairsOf(PicSoundPicturePaths, itemCount) : pairsOf(AnswerItems, itemCount);
    for (int q = 0; q < itemCount; ++q)
        if (out.lengthAt(size_t(q)) == 0) out.set(size_t(q), blankAnswer());
    return out;
}

PackedTexts QuestionsOfPairs(int kindCode, int itemCount) {
    switch (kindCode) {
    case 1002: return pairsOf(PicturePaths, itemCount);
    case 1003: return pairsOf(SoundPaths, itemCount);
    case 1004: return pairsOf(PicSoundSoundPaths, itemCount);
    default: return pairsOf(PromptItems, itemCount);
    }
}

int DistinctAnswers(TextsRef answers, int itemCount) {
    if (itemCount <= 0) return 0;
    QSet<QByteArray> seen;
    for (int q = 0; q < itemCount && size_t(q) < answers.size(); ++q) seen.insert(answers[size_t(q)]);
    return int(seen.size());
}

bool HasDistinctAnswers(TextsRef answers, int itemCount, int least) {
    return boardgames::DistinctTextsUpTo(answers, size_t(std::max(itemCount, 0)), least, false) >= least;
}

QByteArray ChoiceText(const PackedTexts& answers, const DealtChoices& choices, int c, int q) {
    const int k = choices.pair(c, q);
    return k >= 0 && size_t(k) < answers.size() ? answers[size_t(k)] : QByteArray();
}

std::array<int, 4> ChooseChoices(int q, TextsRef answers, int itemCount) {
    std::array<int, 4> pairs{NoChoice, NoChoice, NoChoice, NoChoice};
    const int n = std::min(itemCount, int(std::min(answers.size(), size_t(INT_MAX))));
    // Without four different answers the draw below would never end.
    if (q < 0 || q >= n || !HasDistinctAnswers(answers, n, 4)) return pairs;
    const int right = basic::Random::below(4);
    const QByteArray rightText = answers[size_t(q)];
    for (int c = 0; c < 4; ++c) {
        if (c == right) {
            pairs[size_t(c)] = q;
            continue;
        }
        // A pair tried before fails again on the same tests, so no table of
        // tried pairs is kept: the draws are the same without one.
        for (;;) {
            const int k = int(n * basic::Rnd());
            if (k == q) continue;
            const QByteArray text = answers[size_t(k)];
            // Judged by the texts: two pairs may share an answer.
            if (text == rightText) continue;
            bool taken = false;
            for (int d = 0; d < c && !taken; ++d) taken = pairs[size_t(d)] >= 0 && answers[size_t(pairs[size_t(d)])] == text;
            if (taken) continue;
            pairs[size_t(c)] = k;
            break;
        }
    }
    return pairs;
}

void DealQuestion(int q, TextsRef answers, int itemCount, DealtChoices& choices) {
    if (!choices.dealt(q)) choices.set(q, ChooseChoices(q, answers, itemCount));
}

void DrawOrder(int itemCount, OrderList& order) {
    // A fresh table: a copy handed to another level keeps the old order.
    // The old one goes first, so that the two are never held at once.
    order = OrderList();
    OrderList drawn(size_t(std::max(itemCount, 0)), uint32_t(std::max(itemCount - 1, 0)));
    std::vector<bool> taken(size_t(std::max(itemCount, 0)), false);
    for (int q = 0; q < itemCount; ++q) {
        int s;
        do s = int(itemCount * basic::Rnd());
        while (taken[size_t(s)]);
        drawn.set(size_t(s), q);
        taken[size_t(s)] = true;
    }
    order = std::move(drawn);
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
