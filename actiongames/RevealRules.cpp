/*
 * Holds the window-free rules of Picture Reveal: helpers for row height, zero-padded digits, the
 * clock hand's 12 moves and drawing answer lists and pictures, plus Game, a phase machine for
 * uncovering one picture tile by tile. A picture runs Highlight (a random covered tile lit each
 * tick), then requestReveal, Opening, and Clock, where points drop each step, until an answer or
 * time up. A miss returns to Highlight or loses the picture; endPicture leads to PictureOver,
 * where next() starts another picture, or to GameOver. With two players the turn passes on each
 * miss.
 */
#include "actiongames/RevealRules.h"
#include "boardgames/BoardDeal.h"
#include "platform/Basic.h"
#include <algorithm>

namespace reveal {

int RowHeight(double listHeight, int n) {
    if (n <= 0) return 0;
    // Floored to a multiple of 15: a list 1000 high with 3 rows gives 1000 / 3 / 15 = 22.2, so 22
    // x 15 = 330.
    return int(basic::Int(listHeight / n / 15)) * 15;
}

QByteArray Digits(long v, int width) {
    QByteArray s = QByteArray::number(qlonglong(v));
    while (s.size() < width) s.prepend('0');
    return s;
}

HandMove HandStep(int k) {
    static const HandMove moves[ClockSteps] = {
        {0.5, 0.15},   {0.35, 0.35},   {0.15, 0.5},   {-0.15, 0.5},  {-0.35, 0.35}, {-0.5, 0.15},
        {-0.5, -0.15}, {-0.35, -0.35}, {-0.15, -0.5}, {0.15, -0.5},  {0.35, -0.35}, {0.5, -0.15}};
    // k counts 1..ClockSteps; anything else returns a default HandMove.
    if (k < 1 || k > ClockSteps) return {};
    return moves[k - 1];
}

bool AnswerList::holds(int item) const { return std::find(items.begin(), items.end(), item) != items.end(); }

AnswerList DrawAnswerList(int itemCount, int n, int mustHold) {
    AnswerList l;
    // n distinct items need n <= itemCount; mustHold, when not negative, must be below itemCount.
    if (n < 1 || n > itemCount || (mustHold >= itemCount)) return l;
    // Redeals until the list holds mustHold; with mustHold < 0 the first deal is kept.
    for (;;) {
        const boardgames::PairDeal d = boardgames::DealPairs(itemCount, n);
        l.items = d.pairs;
        l.shown = d.order;
        if (mustHold < 0 || l.holds(mustHold)) break;
    }
    l.ok = true;
    return l;
}

int DrawUnusedPicture(const std::vector<bool>& used) {
    const int count = int(used.size());
    // Returns -1 when every picture is used, and also for an empty vector, instead of drawing
    // forever.
    if (std::all_of(used.begin(), used.end(), [](bool u) { return u; })) return -1;
    int p;
    do p = basic::Random::below(count);
    while (used[size_t(p)]);
    return p;
}

int DrawListedPicture(const AnswerList& list) {
    if (list.items.empty()) return -1;
    return list.items[size_t(basic::Random::below(int(list.items.size())))];
}

Game::Game(int pictureCount, const QByteArray& rightAnswer)
    : pictureCount_(std::max(pictureCount, 1)), right_(rightAnswer) {
    covered_.fill(true);
}

int Game::coveredCount() const { return int(std::count(covered_.begin(), covered_.end(), true)); }

void Game::choosePlayers(int n) {
    if (phase_ != Phase::ChoosingPlayers && phase_ != Phase::ReadyToStart) return;
    // Any value other than 2 means one player.
    players_ = n == 2 ? 2 : 1;
    phase_ = Phase::ReadyToStart;
}

bool Game::start() {
    if (phase_ != Phase::ReadyToStart) return false;
    // With two players a random one starts.
    if (players_ == 2) current_ = basic::Random::below(2);
    phase_ = Phase::Highlight;
    return true;
}

Game::Hop Game::highlightTick() {
    Hop h;
    if (phase_ != Phase::Highlight) return h;
    h.unlit = highlight_;
    // A pending request is served on the next tick: the last lit tile is opened and the highlight
    // is switched off.
    if (requested_ && candidate_ >= 0) {
        highlight_ = -1;
        requested_ = false;
        toOpen_ = candidate_;
        phase_ = Phase::Opening;
        h.stopped = true;
        return h;
    }
    // With nothing covered, no new tile is lit.
    if (coveredCount() == 0) return h;
    int t;
    do t = basic::Random::below(TileCount);
    while (!covered_[size_t(t)]);
    candidate_ = highlight_ = h.lit = t;
    return h;
}

void Game::requestReveal() {
    if (phase_ != Phase::Highlight || requested_ || candidate_ < 0) return;
    requested_ = true;
    // The points at the request are saved; a miss restarts from them less MissCost, so clock steps
    // taken before the miss are not charged.
    saved_ = points_;
}

int Game::openTick() {
    if (phase_ != Phase::Opening) return -1;
    covered_[size_t(toOpen_)] = false;
    clockStep_ = 1;
    phase_ = Phase::Clock;
    return toOpen_;
}

Game::Outcome Game::clockTick() {
    Outcome o;
    if (phase_ != Phase::Clock) return o;
    o.step = clockStep_;
    // Each step below ClockSteps costs TickCost; reaching the last step counts as time up and as a
    // miss.
    if (clockStep_ < ClockSteps) {
        o.kind = Outcome::Kind::Step;
        points_ -= TickCost;
        ++clockStep_;
        return o;
    }
    clockStep_ = 0;
    o.kind = Outcome::Kind::TimeUp;
    ++misses_;
    return fail(o);
}

Game::Outcome Game::answer(const QByteArray& caption) {
    Outcome o;
    if (phase_ != Phase::Clock) return o;
    clockStep_ = 0;
    if (caption == right_) {
        o.kind = Outcome::Kind::Right;
        covered_.fill(false);
        // The current player receives the points left.
        scores_[size_t(current_)] += points_;
        endPicture(o);
        return o;
    }
    o.kind = Outcome::Kind::Wrong;
    ++misses_;
    return fail(o);
}

Game::Outcome Game::fail(Outcome o) {
    // Points fall back to the value saved at the request, less MissCost.
    points_ = saved_ - MissCost;
    if (players_ == 2) {
        current_ = 1 - current_;
        o.turnPassed = true;
    }
    // Play goes on while points are nonzero and misses are fewer than tiles. Otherwise the picture
    // is lost, and the points are added to the player whose turn it now is.
    if (points_ != 0 && misses_ < TileCount) {
        requested_ = false;
        phase_ = Phase::Highlight;
        o.again = true;
        return o;
    }
    o.pictureLost = true;
    covered_.fill(false);
    scores_[size_t(current_)] += points_;
    endPicture(o);
    return o;
}

void Game::endPicture(Outcome& o) {
    o.pictureOver = true;
    // The game ends once shown_ has reached the picture count; next() raises shown_ as each new
    // picture begins.
    if (shown_ >= pictureCount_) {
        phase_ = Phase::GameOver;
        o.gameOver = true;
    } else {
        phase_ = Phase::PictureOver;
    }
}

bool Game::next(const QByteArray& rightAnswer) {
    if (phase_ != Phase::PictureOver) return false;
    ++shown_;
    right_ = rightAnswer;
    // Each picture starts with fresh points, no misses and all tiles covered; the candidate
    // resets, so requestReveal waits for a new highlight.
    points_ = saved_ = StartPoints;
    misses_ = 0;
    requested_ = false;
    highlight_ = candidate_ = toOpen_ = -1;
    covered_.fill(true);
    phase_ = Phase::Highlight;
    return true;
}

} // namespace reveal
