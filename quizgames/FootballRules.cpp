/*
 * Pure football rules with no window. Pass and shot chances are tabled by team line, and the draws
 * take basic::Rnd to pick goals, misses or interceptions. A ball flight moves in ten rounded steps
 * and snaps to its target, and it can be converted to design values and back when the layout
 * changes. The question deck and the slot drawing pick pairs and answers at random. The rest
 * converts clock, option and layout values.
 */
#include "quizgames/FootballRules.h"
#include "platform/Basic.h"
#include <algorithm>
#include <cmath>

namespace football {

namespace {
// The rows and columns of the pass table: keeper, defence, midfield,
// forwards, striker.
int footballLine(int player) {
    // Players 0 and below are the keeper, 1-3 defence, 4-6 midfield, 7-9 forwards, and 10 and up
    // the striker.
    if (player <= 0) return 0;
    if (player <= 3) return 1;
    if (player <= 6) return 2;
    if (player <= 9) return 3;
    return 4;
}
// When Rnd lies in [0, 1), this gives 1 .. 100, so r <= chance succeeds chance times in 100.
int footballDraw100() { return int(basic::Int(basic::Rnd() * 100)) + 1; }
} // namespace

Side OtherSide(Side s) {
    if (s == Side::Blue) return Side::Red;
    if (s == Side::Red) return Side::Blue;
    return Side::None;
}

QByteArray SideName(Side s) {
    if (s == Side::Blue) return "blue";
    if (s == Side::Red) return "red";
    return QByteArray();
}

int PassChance(int holder, int receiver, bool kickOff) {
    // A keeper passing to himself or the striker to himself never happens
    // (the holder cannot be clicked); 0 keeps the table total.
    static const int table[5][5] = {
        {0, 90, 50, 25, 10},
        {90, 90, 90, 50, 25},
        {50, 90, 90, 90, 50},
        {25, 50, 90, 90, 90},
        {10, 25, 50, 90, 0},
    };
    const int h = footballLine(holder), k = footballLine(receiver);
    // For example, midfielder 5 passing to striker 10 at kick-off has 20 instead of 50.
    if (h == 2 && k == 4 && kickOff) return 20;
    return table[h][k];
}

int ShotChance(int shooter) {
    static const int chances[5] = {2, 10, 25, 50, 90};
    return chances[footballLine(shooter)];
}

PassOutcome DrawPass(int holder, int k, bool kickOff) {
    PassOutcome o;
    o.chance = PassChance(holder, k, kickOff);
    const int r = footballDraw100();
    // With a chance of 90, draws of 91-100 are intercepted. A pass aimed at 8 then goes to
    // opponent 2.
    o.intercepted = r > o.chance;
    o.receiver = o.intercepted ? 10 - k : k;
    return o;
}

ShotOutcome DrawShot(int shooter) {
    ShotOutcome o;
    o.chance = ShotChance(shooter);
    const int r = footballDraw100();
    if (r <= o.chance) {
        o.result = ShotResult::Goal;
        return o;
    }
    // A miss picks one of its three kinds with equal weight.
    const int m = int(basic::Int(basic::Rnd() * 3));
    o.result = m == 0 ? ShotResult::WideBelow : m == 1 ? ShotResult::WideAbove : ShotResult::Saved;
    return o;
}

Point BallBeside(Side side, double playerLeft, double playerTop, double s) {
    // Red faces left, so its ball lies to the player's left.
    if (side == Side::Red) return {playerLeft - 240 * s, playerTop + 150 * s};
    return {playerLeft + 320 * s, playerTop + 150 * s};
}

Point ShotTarget(ShotResult r, double goalLeft, double goalTop, double s) {
    switch (r) {
    case ShotResult::Goal: return {goalLeft + 60 * s, goalTop + 400 * s};
    case ShotResult::WideBelow: return {goalLeft + 60 * s, goalTop + 1600 * s};
    case ShotResult::WideAbove: return {goalLeft + 60 * s, goalTop - 800 * s};
    case ShotResult::Saved: break;
    }
    // A saved shot ends at the label's corner.
    return {goalLeft, goalTop};
}

Flight LaunchFlight(double fromX, double fromY, double toX, double toY) {
    Flight f;
    f.targetX = toX;
    f.targetY = toY;
    f.deltaX = toX - fromX;
    f.deltaY = toY - fromY;
    // The steps are rounded, so ten of them can miss the target. For example, a delta of 1234
    // gives steps of 123; nine steps reach 1107 and the tenth snaps to 1234.
    f.stepX = basic::CInt(f.deltaX / 10);
    f.stepY = basic::CInt(f.deltaY / 10);
    f.stepCount = 0;
    return f;
}

bool FlightTick(Flight& f, double& x, double& y) {
    x += f.stepX;
    y += f.stepY;
    ++f.stepCount;
    if (f.stepCount < FlightTicks) return false;
    x = f.targetX;
    y = f.targetY;
    return true;
}

int FlightInterval(const Flight& f, int ballHolder) {
    if (ballHolder >= 0) return 50;
    // A shot that hardly moves sideways still ticks.
    return std::max(1, int(basic::CLng(std::fabs(f.deltaX) / 120)));
}

// x is taken relative to x0 so a new offset keeps the flight in place within the layout; y has no
// offset. An s of zero or less counts as 1.
FlightDesign DesignOf(const Flight& f, double s, double x0) {
    if (s <= 0) s = 1;
    return {(f.targetX - x0) / s, f.targetY / s, f.deltaX / s, f.deltaY / s, f.stepX / s, f.stepY / s};
}

void Rescale(Flight& f, const FlightDesign& d, double s, double x0) {
    f.targetX = x0 + s * d.targetX;
    f.targetY = s * d.targetY;
    f.deltaX = s * d.deltaX;
    f.deltaY = s * d.deltaY;
    f.stepX = s * d.stepX;
    f.stepY = s * d.stepY;
}

int QuestionDeck::NextQuestion() {
    const int n = int(used.size());
    // Returns -1 for an empty deck. Once every pair has been asked, all are cleared and a new
    // cycle begins, so the retry loop always finds an unused pair.
    if (n == 0) return -1;
    if (asked >= n) {
        std::fill(used.begin(), used.end(), false);
        asked = 0;
    }
    int q = 0;
    do {
        q = int(basic::Int(n * basic::Rnd()));
    } while (used[size_t(q)]);
    used[size_t(q)] = true;
    ++asked;
    return q;
}

int ChoiceCountFor(int itemCount) { return std::max(0, std::min(12, itemCount)); }

Slots DrawSlots(const quiz::TextsView& answers, int q) {
    const int n = int(answers.size());
    Slots s;
    const int count = ChoiceCountFor(n);
    // Gives empty slots when there are no answers or q is out of range. Since count is at most n,
    // there are always enough other pairs to fill the slots.
    if (count == 0 || q < 0 || q >= n) return s;
    s.choices.assign(size_t(count), QByteArray());
    std::vector<bool> taken(size_t(n), false);
    s.right = int(basic::Int(basic::Rnd() * count));
    s.choices[size_t(s.right)] = answers[size_t(q)];
    taken[size_t(q)] = true;
    for (int i = 0; i < count; ++i) {
        int p = int(basic::Int(n * basic::Rnd()));
        if (i == s.right) continue;
        while (taken[size_t(p)] || p == q) p = int(basic::Int(n * basic::Rnd()));
        s.choices[size_t(i)] = answers[size_t(p)];
        taken[size_t(p)] = true;
    }
    return s;
}

// Difficulty 1 gives 1000 ms and 5 gives 200 ms; other values are clamped to that range.
int AnswerClockInterval(int difficulty) { return 1200 - 200 * std::clamp(difficulty, 1, 5); }

Point HandOffset(int step) {
    static const int offsets[12][2] = {
        {250, 50}, {300, 300}, {50, 250}, {-50, 250}, {-300, 300}, {-250, 50},
        {-250, -50}, {-300, -300}, {-50, -250}, {50, -250}, {300, -300}, {250, -50},
    };
    // A step outside 1 .. 12 does not move the hand.
    if (step < 1 || step > 12) return {0, 0};
    return {double(offsets[step - 1][0]), double(offsets[step - 1][1])};
}

QByteArray MatchClockText(int secondsLeft) {
    // For example, 125 gives "02:05" and a negative value gives "00:00". Beyond 99 minutes the
    // minutes take more digits.
    secondsLeft = std::max(0, secondsLeft);
    const int m = secondsLeft / 60;
    const int sec = secondsLeft - 60 * m;
    const QByteArray mm = m < 10 ? "0" + QByteArray::number(m) : QByteArray::number(m);
    const QByteArray ss = sec < 10 ? "0" + QByteArray::number(sec) : QByteArray::number(sec);
    return mm + ":" + ss;
}

int JumpOffset(int tick, int player) {
    // Even and odd players move opposite ways and swap every tick. On tick 1, player 0 goes up
    // (-60) and player 1 goes down.
    const bool up = (tick % 2 == 1) == (player % 2 == 0);
    return up ? -60 : 60;
}

Side Leader(int blueGoals, int redGoals) {
    if (blueGoals == redGoals) return Side::None;
    return blueGoals < redGoals ? Side::Red : Side::Blue;
}

int StepOption(int value, int delta) {
    // A delta of 0 counts as a step up.
    if (delta < 0) return value >= 2 ? value - 1 : value;
    return value <= 9 ? value + 1 : value;
}

int StepDifficulty(int value, int delta) {
    if (delta < 0) return value >= 2 ? value - 1 : value;
    return value <= 4 ? value + 1 : value;
}

Box PictureSlotBox(int n, int i, double s, double x0, double available, const Box& design, double playLeft,
                   double playWidth) {
    // The scaled design box is used as it is for n below 2. Ten or more change only the width and
    // left of the three columns. Seven to nine make a 3 by 3 grid, five and six two columns of
    // three rows, and four a 2 by 2 grid set lower. Two or three make a column of squares centred
    // on Play.
    Box b{x0 + design.left * s, design.top * s, design.width * s, design.height * s};
    if (n >= 10) {
        b.width = (5175 * s - 720 * s) / 3;
        b.left = x0 + 3360 * s + (i % 3) * (b.width + 360 * s);
    } else if (n >= 7) {
        b.width = (5175 * s - 720 * s) / 3;
        b.left = x0 + 3360 * s + (i % 3) * (b.width + 360 * s);
        b.height = (available - 720 * s) / 3;
        b.top = 1440 * s + (i / 3) * (b.height + 360 * s);
    } else if (n >= 5) {
        b.width = (4455 * s - 360 * s) / 2;
        b.left = x0 + 3720 * s + (i % 2) * (b.width + 360 * s);
        b.height = (available - 720 * s) / 3;
        b.top = 1440 * s + (i / 2) * (b.height + 360 * s);
    } else if (n == 4) {
        b.width = (4455 * s - 360 * s) / 2;
        b.left = x0 + 3720 * s + (i % 2) * (b.width + 360 * s);
        b.height = (available - 360 * s) / 3;
        b.top = 1440 * s + (i / 2) * (b.height + 360 * s) + b.height / 2 - 360 * s;
    } else if (n >= 2) {
        b.height = (available - 360 * s * (n - 1)) / n;
        b.width = b.height;
        b.left = playLeft + (playWidth - b.height) / 2;
        b.top = 1440 * s + i * (b.height + 360 * s);
    }
    return b;
}

int TextRowHeight(double returnTop, double listTop, int n, double s) {
    if (n < 1) return 0;
    // Rows are separated by gaps of 120 s. For example, a span of 3480 with n = 3 and s = 1 gives
    // 3600 / 3 - 120 = 1080.
    return basic::CInt((returnTop - listTop + 120 * s) / n - 120 * s);
}

} // namespace football
