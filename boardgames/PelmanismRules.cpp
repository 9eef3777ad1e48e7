/*
 * Implements the pelmanism rules and the text board's layout. PelmanismGame keeps the open attempt
 * in turned1_ and turned2_ and a left-open wrong pair in missed1_ and missed2_, with NoCard
 * meaning none. A click first turns back a left-open pair where the order allows, then opens an
 * attempt or completes it through judge. judge awards or records the pair, passes the turn and
 * counts the attempt. LayTextBoard sets the cards in two columns or in two blocks, with sizes cut
 * to multiples of 15.
 */
#include "boardgames/PelmanismRules.h"
#include <cmath>

namespace boardgames::pelmanism {

PelmanismGame::PelmanismGame(std::vector<QByteArray> pairAnswers, std::vector<QByteArray> answerCards, int players,
                             AttemptOrder order)
    : pairAnswers_(std::move(pairAnswers)), answerCards_(std::move(answerCards)), players_(players == 2 ? 2 : 1),
      order_(order) {
    // Answer cards are trimmed or padded with empty values to the pair count, so every index below
    // pairs() exists on both sides.
    answerCards_.resize(pairAnswers_.size());
    promptOwner_.assign(pairAnswers_.size(), -1);
    answerOwner_.assign(pairAnswers_.size(), -1);
}

CardState PelmanismGame::promptState(int i) const {
    if (!valid(i)) return CardState::Down;
    if (promptOwner_[size_t(i)] >= 0) return CardState::Matched;
    // The missed prompt reads as Turned only while no attempt is open.
    return i == turned1_ || (i == missed1_ && turned1_ == NoCard && turned2_ == NoCard) ? CardState::Turned
                                                                                          : CardState::Down;
}

CardState PelmanismGame::answerState(int k) const {
    if (!valid(k)) return CardState::Down;
    if (answerOwner_[size_t(k)] >= 0) return CardState::Matched;
    return k == turned2_ || (missed1_ != NoCard && k == missed2_ && turned1_ == NoCard && turned2_ == NoCard)
               ? CardState::Turned
               : CardState::Down;
}

void PelmanismGame::turnBackMissed(ClickOutcome& out) {
    // Does nothing while a card is turned or when there is no missed pair.
    if (turned1_ != NoCard || turned2_ != NoCard || missed1_ == NoCard) return;
    out.turnedBackPrompt = missed1_;
    out.turnedBackAnswer = missed2_;
    out.stopSound = true;
    out.ignored = false;
    // Forgotten once turned back, so that a card of it matched later is
    // never turned down again.
    missed1_ = NoCard;
    missed2_ = NoCard;
}

void PelmanismGame::judge(ClickOutcome& out) {
    out.judged = true;
    out.ignored = false;
    out.finder = current_;
    // Cards match by value. Any answer card showing the prompt's value is right, so two answer
    // cards with the same value each match either prompt of that value.
    if (answerCards_[size_t(turned2_)] == pairAnswers_[size_t(turned1_)]) {
        out.right = true;
        out.stopSound = true;
        promptOwner_[size_t(turned1_)] = current_;
        answerOwner_[size_t(turned2_)] = current_;
        ++won_[current_];
        missed1_ = NoCard;
        missed2_ = NoCard;
    } else {
        missed1_ = turned1_;
        missed2_ = turned2_;
    }
    // In a two-player game the turn passes after every attempt, right or wrong. With one player,
    // current_ stays 0.
    if (players_ == 2) current_ = 1 - current_;
    turned1_ = NoCard;
    turned2_ = NoCard;
    ++attempts_;
}

ClickOutcome PelmanismGame::clickPrompt(int i) {
    ClickOutcome out;
    if (!valid(i) || promptOwner_[size_t(i)] >= 0) return out;
    // An accepted prompt click in either order first turns back a left-open wrong pair.
    turnBackMissed(out);
    if (order_ == AttemptOrder::PromptFirst) {
        // Only one prompt may be open. Clicking the open prompt again falls through and sets
        // playSound, so its sound starts again.
        if (turned1_ != NoCard && turned1_ != i) return out;
        out.turnedPrompt = i;
        out.playSound = true;
        out.ignored = false;
        turned1_ = i;
        return out;
    }
    turnEitherSide(i, turned1_, turned2_, &ClickOutcome::turnedPrompt, out);
    return out;
}

ClickOutcome PelmanismGame::clickAnswer(int k) {
    ClickOutcome out;
    if (!valid(k) || answerOwner_[size_t(k)] >= 0) return out;
    if (order_ == AttemptOrder::PromptFirst) {
        // A text card never starts an attempt, nor turns a left-open pair back.
        if (turned1_ == NoCard) return out;
        turned2_ = k;
        out.turnedAnswer = k;
        judge(out);
        return out;
    }
    turnBackMissed(out);
    turnEitherSide(k, turned2_, turned1_, &ClickOutcome::turnedAnswer, out);
    return out;
}

void PelmanismGame::turnEitherSide(int card, int& mine, int other, int ClickOutcome::*shown, ClickOutcome& out) {
    if (other == NoCard && mine != NoCard) return;   // a second card of the same side
    mine = card;
    out.*shown = card;
    // With the other side empty, the card only opens the attempt; otherwise it completes one,
    // whichever side came first.
    if (other == NoCard)
        out.ignored = false;
    else
        judge(out);
}

std::vector<int> PelmanismGame::matchedPartnersOfPrompt(int i) const {
    std::vector<int> r;
    if (!valid(i) || promptOwner_[size_t(i)] < 0) return r;
    // Equal values let several matched answers be partners of one prompt.
    for (int k = 0; k < pairs(); ++k)
        if (answerOwner_[size_t(k)] >= 0 && answerCards_[size_t(k)] == pairAnswers_[size_t(i)]) r.push_back(k);
    return r;
}

std::vector<int> PelmanismGame::matchedPartnersOfAnswer(int k) const {
    std::vector<int> r;
    if (!valid(k) || answerOwner_[size_t(k)] < 0) return r;
    for (int i = 0; i < pairs(); ++i)
        if (promptOwner_[size_t(i)] >= 0 && pairAnswers_[size_t(i)] == answerCards_[size_t(k)]) r.push_back(i);
    return r;
}

// Rounds down to a multiple of 15; e.g. 2740 gives 2730. The 1e-9 keeps a quotient that should be
// whole, but lands just under it in floating point, from losing a step.
double CutTo15(double v) { return std::floor(v / 15 + 1e-9) * 15; }

bool ColumnsFor(int n) { return n == 2 || n == 3 || n == 5 || n == 7 || n == 11 || n == 13; }

int BlockColumnsFor(int n) {
    switch (n) {
    case 9: case 12: case 15: return 3;
    case 16: return 4;
    case 1: return 1;
    default: return 2;
    }
}

TextBoardLayout LayTextBoard(int n, double a, double h) {
    TextBoardLayout l;
    // No pairs gives an empty layout with columns false.
    if (n <= 0) return l;
    if (ColumnsFor(n)) {
        l.columns = true;
        // E.g. 5 pairs in 10800 x 7080: w = 5280, cards 1410 high (7080 / 5 = 1416, cut to 1410),
        // answers from left 5760, divider at x 5640.
        const double w = (a - 240) / 2;
        const double c = CutTo15(h / n);
        for (int i = 0; i < n; ++i) {
            l.prompts.push_back({240, 240 + i * (c - 15), w, c});
            l.answers.push_back({w + 480, 240 + i * (c - 15), w, c});
        }
        const CardBox& last = l.answers.back();
        l.line = {w + 360, 240, w + 360, last.top + last.height};
        l.cardTextWidth = w - 120;
        return l;
    }
    const int k = BlockColumnsFor(n);
    const int r = (n + k - 1) / k;
    l.perRow = k;
    // Each block gets half the height less 240. E.g. 8 pairs in 10800 x 7080: K = 2, 4 rows, w =
    // 5400, c = 855 (3420 / 4), prompts from 300, answers from 3900, divider at 3780.
    const double v = (h - 240) / 2;
    const double w = CutTo15(a / k);
    const double c = CutTo15(v / r);
    const double t1 = 240 + 15.0 * r;
    const double t2 = c * r + 480;
    for (int i = 0; i < n; ++i) {
        const double left = 240 + (i % k) * (w - 15);
        l.prompts.push_back({left, t1 + (i / k) * (c - 15), w, c});
        l.answers.push_back({left, t2 + (i / k) * (c - 15), w, c});
    }
    // The divider runs from the first column's left to the last column's right edge.
    l.line = {240, t2 - 120, 240 + (k - 1) * (w - 15) + w, t2 - 120};
    l.cardTextWidth = w - 120;
    return l;
}

} // namespace boardgames::pelmanism
