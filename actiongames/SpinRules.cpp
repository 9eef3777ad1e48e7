/*
 * Places a ring of rocks round the ship for the text and picture forms, maps each rock to one of
 * the 36 ten-degree ship pictures that points at it, and runs one game as a state machine. The
 * layout functions fill a RockLayout whose allowed and startSlot match the fields of Game::Setup.
 * In Game, turn and shoot answer keys, and bonusTick counts the bonus down and may start a
 * time-out. hitTick, wrongTick and timeOutTick play an explosion through nextFrame and, at its
 * end, store the outcome in after_ through finishHit or loseLife. nextPrompt, resume and
 * soundEnded decide when ready_ lets keys in again.
 */
#include "actiongames/SpinRules.h"
#include "platform/Basic.h"
#include <algorithm>
#include <cmath>

namespace spin {

// Works on the quotient rounded through float. When dx is within 0.0001 of zero the result is 0
// rather than plus or minus pi/2, so DirectionSlot sees a point straight above or below as lying
// on the horizontal.
double HeadingAngle(double dy, double dx) {
    if (std::fabs(dx) < 0.0001) return 0;
    // Single precision, as the heading was always kept.
    return double(float(std::atan(float(dy / dx))));
}

int DirectionSlot(double dx, double dy) {
    // Converts radians to degrees with the game's own pi, so the slot for a given point stays
    // fixed.
    const double k = 180 / PiForSlots;
    // The first-quadrant angle of the absolute offsets; the branches below place it in its
    // quadrant, with degrees growing clockwise because dy > 0 means below the ship.
    const double a = std::fabs(HeadingAngle(std::fabs(dy), std::fabs(dx)));
    long long degrees = 0;
    // dx = 0 with dy > 0 takes the second branch: a is 0, so degrees = 180 and the rock straight
    // below lands on slot 18.
    if (dx > 0 && dy > 0) degrees = basic::Int(a * k);
    else if (dx <= 0 && dy > 0) degrees = basic::Int(-a * k) + 180;
    else if (dx > 0) degrees = basic::Int(-a * k) + 360;
    else degrees = basic::Int(a * k) + 180;
    // Rounds to the nearest 10-degree slot. For dx = 100, dy = 0 the third branch gives 360, and
    // 36 + 0.5 becomes slot 36.
    const long long slot = basic::Int(double(degrees) / 10 + 0.5);
    // Wraps into 0..35, so slot 36 from 360 degrees becomes 0, and a negative value would also
    // wrap.
    return int(((slot % Slots) + Slots) % Slots);
}

namespace {

// One offset for one rock: it applies only when the ring has n rocks, and only to rock index rock.
struct SpinNudge { int n, rock; double dx, dy; };
// Single rocks moved for the crowded rings, so that neighbours do not touch.
constexpr SpinNudge SpinNudges[] = {
    {16, 2, 240, -240}, {16, 7, 240, 240}, {16, 10, -240, 240}, {16, 15, -240, -240},
    {15, 2, 240, -240}, {15, 6, 480, 120}, {15, 10, -480, 120}, {15, 14, -240, -240},
    {14, 2, 360, -120}, {14, 6, 360, 120}, {14, 9, -360, 120}, {14, 13, -360, -120},
    {13, 2, 600, -120}, {13, 6, 240, 240}, {13, 8, -240, 240}, {13, 12, -600, -120},
    {12, 2, 840, -120}, {12, 5, 840, 120}, {12, 8, -840, 120}, {12, 11, -840, -120},
    {11, 2, 960, 0}, {11, 4, 120, 0}, {11, 5, 600, 90}, {11, 7, -600, 90}, {11, 8, -120, 0}, {11, 10, -960, 0},
    {10, 2, 360, 240}, {10, 4, 360, -240}, {10, 7, -360, -240}, {10, 9, -360, 240},
};

// Odd n: rock (n+1)/2 lands on 90 degrees, straight below; for n = 3, start 210 gives 210, 330 and
// 90. Even n: rocks 0 and n-1 sit step/2 either side of straight above; for n = 4 they are at 225
// and 315.
double spinStartAngle(int n) {
    const double step = 360.0 / n;
    return n % 2 == 1 ? 90 + step * double(n / 2) : 270 - step / 2;
}

// Two rocks in one slot both set it to allowed, and the slot keeps the later rock's index only in
// slotOf.
void spinFlag(RockLayout& out, int i, int slot) {
    out.slotOf[size_t(i)] = slot;
    out.allowed[size_t(slot)] = true;
    if (i == 0) out.startSlot = slot;
}

} // namespace

RockLayout LayoutRocks(int n, double shipX, double shipY, double radius, double rockWidth, double rockHeight,
                       double numberWidth, double numberHeight) {
    RockLayout out;
    // With no rocks the layout stays empty and no slot is allowed.
    if (n < 1) return out;
    out.rocks.resize(size_t(n));
    out.numbers.resize(size_t(n));
    out.slotOf.resize(size_t(n));
    const double step = 360.0 / n;
    const double start = spinStartAngle(n);
    for (int i = 0; i < n; ++i) {
        const double theta = (start + i * step) / DegreesPerRadian;
        Box& num = out.numbers[size_t(i)];
        num.width = numberWidth;
        num.height = numberHeight;
        // Labels sit at 0.7 of the radius, stretched sideways by a factor that grows with n: 1.84
        // at 16 rocks, 1.48 at 10.
        num.left = shipX + radius * 0.7 * std::cos(theta) * (1.84 - 0.06 * (16 - n)) - numberWidth / 2;
        num.top = shipY + radius * 0.7 * std::sin(theta) - numberHeight / 2;
        Box& r = out.rocks[size_t(i)];
        r.width = rockWidth;
        r.height = rockHeight;
        const double x = shipX + radius * std::cos(theta);
        const double y = shipY + radius * std::sin(theta);
        r.left = x - rockWidth / 2;
        r.top = y - rockHeight / 2;
        // Stretch the circle sideways into an ellipse.
        const double d = std::fabs(r.centreX() - shipX);
        // Moves the rock outward by d / 1.25, so its horizontal distance from the ship grows 1.8
        // times: 1000 becomes 1800.
        if (r.centreX() > shipX) r.left += d / 1.25;
        else r.left -= d / 1.25;
        // Applied after the stretch, so the offsets are relative to the elliptical position.
        for (const SpinNudge& nudge : SpinNudges)
            if (nudge.n == n && nudge.rock == i) {
                r.left += nudge.dx;
                r.top += nudge.dy;
            }
        // The slot is taken from the rounded final centre, after the stretch and the nudges.
        const double cx = double(basic::CLng(r.centreX()));
        const double cy = double(basic::CLng(r.centreY()));
        spinFlag(out, i, DirectionSlot(cx - shipX, cy - shipY));
    }
    // With a single rock there is no neighbour to widen towards.
    if (n < 2) return out;
    // Free space between rock 0's right edge plus 30 and rock 1's left edge. A ring where they
    // overlap keeps its rocks unwidened and gap stays 0.
    double gap = out.rocks[1].left - (out.rocks[0].left + out.rocks[0].width + 30);
    gap = std::min(gap, 1000.0);
    if (gap <= 0) return out;
    out.gap = gap;
    // The stretched distance of a rock level with the ship, 1.8 x radius (1800 for radius 1000),
    // used to scale each rock's shift.
    const double h = double(basic::CLng(radius + radius / 1.25));
    for (Box& r : out.rocks) {
        const double t = r.centreX();
        const double d = std::fabs(t - shipX);
        const double half = r.width / 2;
        r.width += gap;
        // Every rock grows by gap toward the ship's x. A rock over the ship's x grows evenly on
        // both sides. For gap 600 and h 1800, a left rock at d = 1800 does not move left and grows
        // right, one at d = 900 moves 300 left, and a right rock at d = 1800 moves a full 600
        // left.
        if (half > d) r.left -= gap / 2;
        else if (t < shipX) r.left -= gap * (h - d) / h;
        else r.left -= gap * d / h;
    }
    return out;
}

RockLayout LayoutPictureRocks(int n, double shipX, double shipY, double radius, double rockSize,
                              double scaleWidth, double scaleHeight, double numberWidth, double numberHeight) {
    RockLayout out;
    if (n < 1) return out;
    out.rocks.resize(size_t(n));
    out.numbers.resize(size_t(n));
    out.slotOf.resize(size_t(n));
    // Rings under 11 rocks get larger rocks, 90 per missing rock: 8 rocks add 270.
    const double size = n < 11 ? rockSize + (11 - n) * 90 : rockSize;
    const double step = 360.0 / n;
    const double start = spinStartAngle(n);
    // The horizontal radius factor is 1 + w, which is 1.4 below 11 rocks and 1.64 at 16.
    // Vertically the factor is f, 1.32 at 16.
    const double w = n < 11 ? 0.4 : 0.04 * n;
    const double f = 1 + 0.02 * n;
    // Labels are kept inside a narrower inner box whose margins grow as the ring shrinks below 11
    // rocks.
    const double marginX = n > 10 ? 1560 : 1560 + (11 - n) * 180;
    const double marginY = n > 10 ? 1560 : 1560 + (11 - n) * 90;
    for (int i = 0; i < n; ++i) {
        const double theta = (start + i * step) / DegreesPerRadian;
        Box& r = out.rocks[size_t(i)];
        r.width = r.height = size;
        const double x = shipX + radius * (1 + w) * std::cos(theta);
        const double y = shipY + radius * f * std::sin(theta);
        // Keeps the rock 240 from the left and right edges, 500 from the top and 480 from the
        // bottom. When the rock cannot fit, the right and bottom limits are applied last and win.
        r.left = std::max(x - size / 2, 240.0);
        if (r.left + size > scaleWidth - 240) r.left = scaleWidth - 240 - size;
        r.top = std::max(y - size / 2, 500.0);
        if (r.top + size > scaleHeight - 480) r.top = scaleHeight - 480 - size;
        Box& num = out.numbers[size_t(i)];
        num.width = numberWidth;
        num.height = numberHeight;
        // Labels sit at 0.76 of the rock's horizontal offset and 0.5 of its vertical offset,
        // clamped inside the margin box.
        num.left = std::max(shipX + radius * (1 + w) * std::cos(theta) * 0.76 - numberWidth / 2, marginX + 240);
        if (num.left + numberWidth > scaleWidth - marginX - 240) num.left = scaleWidth - marginX - 240 - numberWidth;
        num.top = std::max(shipY + radius * f * std::sin(theta) * 0.5 - numberHeight / 2, marginY + 500);
        if (num.top + numberHeight > scaleHeight - marginY - 480) num.top = scaleHeight - marginY - 480 - numberHeight;
        // Unlike LayoutRocks, the slot comes from the unrounded centre after clamping.
        spinFlag(out, i, DirectionSlot(r.centreX() - shipX, r.centreY() - shipY));
    }
    return out;
}

// --- the game ----------------------------------------------------------------------

Game::Game(const Setup& s)
    : n_(int(s.itemAnswers.size())), answers_(s.itemAnswers), rockOf_(s.rockOfItem), allowed_(s.allowed),
      ship_(s.startSlot), current_(s.firstItem), ready_(s.readyAtStart), waitsForSound_(s.waitsForSound),
      waiting_(!s.readyAtStart) {
    // Inverts rockOf_. Entries outside 0..n-1 are skipped, and a rock that no item names keeps -1,
    // so rockAnswer gives an empty value for it.
    itemOnRock_.assign(size_t(n_), -1);
    for (int i = 0; i < n_ && i < int(rockOf_.size()); ++i)
        if (rockOf_[size_t(i)] >= 0 && rockOf_[size_t(i)] < n_) itemOnRock_[size_t(rockOf_[size_t(i)])] = i;
    hit_.assign(size_t(n_), false);
    done_.assign(size_t(n_), false);
    // For 10 items the first bonus is 10 x 500 + 3000 = 8000.
    bonus_ = FullBonus(n_, 0);
}

// Empty for a rock out of range or a rock that holds no item.
QByteArray Game::rockAnswer(int r) const {
    if (r < 0 || r >= n_) return QByteArray();
    const int i = itemOnRock_[size_t(r)];
    return i < 0 ? QByteArray() : answers_[size_t(i)];
}

bool Game::turn(bool clockwise) {
    // The check that some slot is allowed keeps the do-while below from looping forever.
    if (!ready_ || n_ < 1) return false;
    bool any = false;
    for (bool a : allowed_) any = any || a;
    if (!any) return false;
    // Steps past slots with no rock. Counter-clockwise from slot 0 gives 35.
    do {
        ship_ = clockwise ? (ship_ + 1) % Slots : (ship_ + Slots - 1) % Slots;
    } while (!allowed_[size_t(ship_)]);
    previous_ = selected_;
    // The selection moves one rock, separately from the slot walk, and previous_ keeps the rock
    // selected before this turn.
    selected_ = clockwise ? (selected_ + 1) % n_ : (selected_ + n_ - 1) % n_;
    return true;
}

Game::Shot Game::shoot() {
    // Refused while input is locked, once every rock is hit, during an animation or after a win.
    if (!ready_ || hits_ >= n_ || anim_ != Anim::None || won_) return Shot::Ignored;
    target_ = selected_;
    // Shooting a rock already hit changes no state, and input stays ready.
    if (hit_[size_t(target_)]) return Shot::LineOnly;
    ready_ = false;
    step_ = 0;
    // Answers are compared as exact bytes, so any rock carrying the same value as the current item
    // counts as a hit.
    if (rockAnswer(target_) != answers_[size_t(current_)]) {
        anim_ = Anim::Wrong;
        return Shot::Wrong;
    }
    anim_ = Anim::Hit;
    return Shot::Hit;
}

bool Game::bonusTick() {
    // Does not count down while an explosion runs or once the game has ended.
    if (anim_ != Anim::None || over_ || won_) return false;
    bonus_ -= 500;
    // From 8000 it takes 16 ticks to reach 0. The bonus is clamped at 0 before the time-out
    // starts.
    if (bonus_ > 0) return false;
    bonus_ = 0;
    ready_ = false;
    anim_ = Anim::TimeOut;
    step_ = 0;
    return true;
}

bool Game::nextFrame(Step& s, int first) {
    // With first = 0, steps 0..6 show frames 0..6, each hiding the one before (-1 at first); step
    // 7 hides frame 6 and ends. timeOutTick passes 2, so its frames run on steps 2..8.
    if (step_ <= first + 6) {
        s.hideFrame = step_ - first - 1;
        s.showFrame = step_ - first;
        ++step_;
        return true;
    }
    s.hideFrame = 6;
    s.done = true;
    return false;
}

Game::Step Game::hitTick() {
    Step s;
    // Returns a default Step when no hit animation runs.
    if (anim_ != Anim::Hit || nextFrame(s, 0)) return s;
    anim_ = Anim::None;
    step_ = 0;
    after_ = finishHit();
    return s;
}

Game::After Game::finishHit() {
    ++hits_;
    // The bonus left at the moment of the hit is added before the win check.
    score_ += bonus_;
    hit_[size_t(target_)] = true;
    done_[size_t(current_)] = true;
    if (hits_ >= n_) {
        won_ = true;
        ready_ = false;
        // Each remaining life adds 3000 on a win: 3 lives add 9000.
        score_ += long(lives_) * 3000;
        return After::Won;
    }
    nextPrompt();
    return After::NextPrompt;
}

void Game::nextPrompt() {
    int k = 0;
    // Draws until it finds an item not yet done. finishHit calls this only while hits_ < n_, so
    // such an item exists.
    do {
        k = basic::Random::below(n_);
    } while (done_[size_t(k)]);
    current_ = k;
    // The bonus shrinks with each hit: 10 rocks after 3 hits give 6500.
    bonus_ = FullBonus(n_, hits_);
    // With sounds, keys stay locked until soundEnded.
    ready_ = !waitsForSound_;
    waiting_ = waitsForSound_;
}

Game::Step Game::wrongTick() {
    Step s;
    // A wrong shot costs a life only after its seven frames, and the target rock is not marked
    // hit.
    if (anim_ != Anim::Wrong || nextFrame(s, 0)) return s;
    loseLife();
    return s;
}

Game::Step Game::timeOutTick() {
    Step s;
    if (anim_ != Anim::TimeOut) return s;
    // Steps 0 and 1 only ask for the beam, so the beam is drawn for two ticks before the explosion
    // frames start.
    if (step_ <= 1) {
        s.beam = true;
        ++step_;
        return s;
    }
    if (nextFrame(s, 2)) return s;
    loseLife();
    return s;
}

void Game::loseLife() {
    anim_ = Anim::None;
    step_ = 0;
    // Lives never drop below 0. Keys stay locked in both outcomes until resume or soundEnded.
    lives_ = std::max(0, lives_ - 1);
    ready_ = false;
    if (lives_ == 0) {
        over_ = true;
        after_ = After::GameOver;
    } else {
        after_ = After::LifeLost;
    }
}

int Game::beamRock() const {
    // Looks up the value on the current item's rock, then returns the first rock not yet hit that
    // carries it, or 0 when none does.
    const QByteArray want = rockAnswer(rockOf_[size_t(current_)]);
    for (int r = 0; r < n_; ++r)
        if (!hit_[size_t(r)] && rockAnswer(r) == want) return r;
    return 0;
}

void Game::resume() {
    // After game over this does nothing. Otherwise the prompt stays the same and gets the full
    // bonus for the hits so far.
    if (over_) return;
    bonus_ = FullBonus(n_, hits_);
    ready_ = !waitsForSound_;
    waiting_ = waitsForSound_;
}

bool Game::soundEnded() {
    // A sound that ends during an explosion or after the game must not
    // start the countdown: the explosion's own end decides what follows.
    if (anim_ != Anim::None || over_ || won_) return false;
    waiting_ = false;
    ready_ = true;
    return true;
}

void Game::startFlyOff() {
    // Every slot becomes allowed so that the fly-off can turn the ship through all 36 pictures.
    allowed_.fill(true);
    ready_ = true;
    flySteps_ = 0;
    turnRun_ = 0;
    turnClockwise_ = false;
}

Game::Fly Game::flyTick(double& centreX, double& centreY, double halfWidth, double halfHeight, double formWidth,
                        double formHeight, double scale) {
    Fly f;
    ++flySteps_;
    // The 200th call stops without moving the ship.
    if (flySteps_ >= 200) {
        flySteps_ = 0;
        f.stop = true;
        return f;
    }
    // When a run ends, a new run length is drawn and the turning direction flips, so the ship
    // weaves.
    if (turnRun_ == 0) {
        turnRun_ = int(basic::Int(basic::Rnd() * 9) + 5);
        turnClockwise_ = !turnClockwise_;
    }
    // Turns one slot (10 degrees) and then moves along the new heading.
    ship_ = turnClockwise_ ? (ship_ + 1) % Slots : (ship_ + Slots - 1) % Slots;
    --turnRun_;
    centreX += std::cos(heading()) * 240 * scale;
    centreY += std::sin(heading()) * 240 * scale;
    f.moved = true;
    // Stops only once the ship's box lies entirely outside the form.
    f.stop = centreX + halfWidth < 0 || centreX - halfWidth > formWidth || centreY + halfHeight < 0 ||
             centreY - halfHeight > formHeight;
    return f;
}

} // namespace spin
