/*
 * Turns the loaded match file into quiz data that can be played. It maps kind codes, reads bounded
 * views of the module state's lists, and checks whether there are enough questions and distinct
 * answers. It draws choices in one of two ways: all at once with DrawChoices, or question by
 * question with QuestionRun. Both ways use drawChoiceRow and TriedMarks. Every draw goes through
 * basic::Random, so the order of the calls fixes the game that a seeded generator repeats.
 */
#include "quizgames/QuizKit.h"
#include "boardgames/BoardDeal.h"
#include "match/DragMatchRules.h"
#include "platform/Basic.h"
#include "shell/MatchState.h"
#include <algorithm>
#include <QSet>

namespace quiz {

// For example, 20 gives 1002, which PromptKindOf treats as a picture prompt.
int MatchKindOf(int kindCode) {
    switch (kindCode) {
    case 10: return 1001;
    case 20: return 1002;
    case 30: return 1003;
    default: return kindCode;
    }
}

// Both 1003 and 1004 give sound prompts, and any unknown code gives a text prompt.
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

// A view of count 5 over a list of 3 reads index 4 as empty.
const QByteArray TextsView::operator[](size_t i) const {
    return i < count_ && i < list_.size() ? list_[i] : QByteArray();
}

QuizPairs PairsOfKind(int kindCode) {
    TextsRef prompts = PromptItems;
    TextsRef answers = AnswerItems;
    // Only 1004 also swaps the answer list; every other kind keeps AnswerItems.
    switch (MatchKindOf(kindCode)) {
    case 1002: prompts = PicturePaths; break;
    case 1003: prompts = SoundPaths; break;
    case 1004:
        prompts = PicSoundSoundPaths;
        answers = PicSoundPicturePaths;
        break;
    default: break;
    }
    // A negative ItemCount becomes 0, so the size_t cast cannot wrap to a huge count.
    const size_t n = size_t(std::max(ItemCount, 0));
    return {TextsView(prompts, n), TextsView(answers, n)};
}

// The answers "a", "", "a", "b" give 2.
int DistinctAnswerCount(const TextsView& answers) {
    QSet<QByteArray> seen;
    for (size_t i = 0; i < answers.size(); ++i)
        if (!answers[i].isEmpty()) seen.insert(answers[i]);
    return int(seen.size());
}

QuizRefusal CheckQuizData(const TextsView& answers, int questions, int leastQuestions, int leastDistinct) {
    // The question count is checked first, so a file short of both is reported as TooFewQuestions.
    if (questions < leastQuestions) return QuizRefusal::TooFewQuestions;
    // Entries past the end of the list read empty, and empty ones do not count.
    if (boardgames::DistinctTextsUpTo(answers.list(), answers.size(), leastDistinct, true) < leastDistinct)
        return QuizRefusal::TooFewDistinctAnswers;
    return QuizRefusal::Plays;
}

// Gives 0 when no place holds i, for example when k_ is 0.
int ChoiceTable::right(int i) const {
    for (int p = 0; p < k_; ++p)
        if (pick(i, p) == i) return p;
    return 0;
}

namespace {
// The texts of k choices from the pair at each place (-1: none), then the
// right place (asked after, so that lazy draws come in their old order).
template <class PairAt, class Right>
Choices choicesOf(int k, PairAt pairAt, const TextsView& answers, Right right) {
    Choices c;
    c.texts.resize(size_t(k));
    for (int p = 0; p < k; ++p) {
        const int r = pairAt(p);
        if (r >= 0) c.texts[size_t(p)] = answers[size_t(r)];
    }
    c.right = right();
    return c;
}
} // namespace

Choices ChoiceTable::at(int i, const TextsView& answers) const {
    return choicesOf(k_, [&](int p) { return pick(i, p); }, answers, [&] { return right(i); });
}

namespace {
// The pairs tried for one pair's choices: one bit a pair of the file,
// cleared in the time of what was marked.
struct TriedMarks {
    // clear resets only the bits it marked, so each row costs as much as its own tries and not n;
    // one set of marks can be reused across rows.
    explicit TriedMarks(size_t n) : bits(n, false) {}
    bool has(int r) const { return bits[size_t(r)]; }
    void mark(int r) {
        bits[size_t(r)] = true;
        set.push_back(r);
    }
    void clear() {
        for (int r : set) bits[size_t(r)] = false;
        set.clear();
    }
    std::vector<bool> bits;
    std::vector<int> set;
};

// The k choices of pair i into picks[0 .. k - 1].
void drawChoiceRow(const TextsView& answers, int k, int i, int* picks, TriedMarks& tried) {
    const int n = int(answers.size());
    // At least one place is filled with -1, matching the max(k, 1) places a row gets in
    // DrawChoices.
    const size_t places = size_t(std::max(k, 1));
    std::fill(picks, picks + places, -1);
    tried.clear();
    int untaken = n;
    auto take = [&](int r) {
        tried.mark(r);
        --untaken;
    };
    // A place not filled yet shows the empty text.
    auto shown = [&](const QByteArray& a) {
        for (size_t p = 0; p < places; ++p)
            if (picks[p] >= 0 ? answers[size_t(picks[p])] == a : a.isEmpty()) return true;
        return false;
    };
    const QByteArray own = answers[size_t(i)];
    // The right place is drawn before any other place, so the order of random numbers is fixed:
    // with k 4 and right 2, pair i goes to place 2 and places 0, 1 and 3 are drawn.
    const int right = basic::Random::below(k);
    for (int place = 0; place < k; ++place) {
        if (place == right) {
            picks[place] = i;
            continue;
        }
        // untaken counts the pairs not yet tried. When it reaches 0, the place keeps -1 rather
        // than drawing for ever. A repeated r is skipped without counting down.
        while (untaken > 0) {
            const int r = int(basic::Int(n * basic::Rnd()));
            if (tried.has(r)) continue;
            const QByteArray a = answers[size_t(r)];
            // The places not filled yet are still empty, so an empty
            // answer is refused here as well.
            if (r == i || a == own || shown(a)) {
                take(r);
                continue;
            }
            picks[place] = r;
            // An accepted pair is marked too, so a later place of the same row cannot take it
            // again.
            take(r);
            break;
        }
    }
}
} // namespace

ChoiceTable DrawChoices(const TextsView& answers, int k) {
    const int n = int(answers.size());
    ChoiceTable table;
    table.k_ = std::max(k, 1);
    const size_t places = size_t(table.k_);
    // Every place starts at -1. A row has k_ places, at least 1, but drawChoiceRow gets the raw k.
    table.picks_.assign(size_t(n) * places, -1);
    TriedMarks tried{size_t(n)};
    for (int i = 0; i < n; ++i) drawChoiceRow(answers, k, i, table.picks_.data() + size_t(i) * places, tried);
    return table;
}

QuestionRun::QuestionRun(const TextsView& answers, int questions, int k)
    : answers_(answers), count_(std::clamp(questions, 0, int(answers.size()))), k_(std::max(k, 0)),
      asked_(answers.size(), false) {}

void QuestionRun::reach(int q) const {
    const int n = int(answers_.size());
    // Draws in order up to q: calling pair(1) first draws questions 0 and 1, and a later pair(0)
    // reuses the draw. Nothing is drawn at or past count_.
    while (int(pairs_.size()) <= q && int(pairs_.size()) < count_) {
        int r;
        do {
            r = int(basic::Int(n * basic::Rnd()));
        } while (asked_[size_t(r)]);
        asked_[size_t(r)] = true;
        pairs_.push_back(r);
        if (k_ == 0) continue;
        picks_.resize(pairs_.size() * size_t(k_));
        // The marks of one question, thrown away after it: a game keeps
        // only what the questions show.
        TriedMarks tried{size_t(n)};
        drawChoiceRow(answers_, k_, r, picks_.data() + (pairs_.size() - 1) * size_t(k_), tried);
    }
}

int QuestionRun::pair(int q) const {
    reach(q);
    return pairs_[size_t(q)];
}

int QuestionRun::pick(int q, int place) const {
    reach(q);
    return picks_[size_t(q) * size_t(k_) + size_t(place)];
}

int QuestionRun::right(int q) const {
    const int own = pair(q);
    for (int p = 0; p < k_; ++p)
        if (pick(q, p) == own) return p;
    return 0;
}

Choices QuestionRun::choices(int q) const {
    return choicesOf(k_, [&](int p) { return pick(q, p); }, answers_, [&] { return right(q); });
}

LazyPairDraw::LazyPairDraw(int pairCount, int places)
    : pairCount_(std::max(pairCount, 0)), places_(std::clamp(places, 0, std::max(pairCount, 0))),
      drawn_(size_t(pairCount_), false) {}

// Each place is drawn on its first read and kept after that. If at(5) is read before at(0), place
// 5 takes the first random draw.
int LazyPairDraw::at(int place) const {
    const auto found = at_.find(place);
    if (found != at_.end()) return found->second;
    int r;
    do {
        r = int(basic::Int(pairCount_ * basic::Rnd()));
    } while (drawn_[size_t(r)]);
    drawn_[size_t(r)] = true;
    at_.emplace(place, r);
    return r;
}

std::vector<int> DrawQuestions(int itemCount, int n) { return dragmatch::drawPairs(itemCount, n); }

std::vector<int> AskingOrder(int n) {
    // Question q goes to the place drawn for it.
    const std::vector<int> places = dragmatch::drawPairs(n, n);
    std::vector<int> order(places.size());
    // This inverts the drawn permutation: places {2, 0, 1} put question 0 at place 2, which gives
    // an order of {1, 2, 0}.
    for (size_t q = 0; q < places.size(); ++q) order[size_t(places[q])] = int(q);
    return order;
}

int HelpTextFor(int kindCode, const HelpTexts& ids) {
    int english = 0;
    // The raw kind code is used here, not MatchKindOf, so 10, 20 and 30 return 0. Kind 99 shares
    // the text id with 1001.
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
