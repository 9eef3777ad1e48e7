#pragma once
// The balls of Pool on whole twips: a strike gives a fixed speed that
// decays by a law set with the power; a ball rebounds from the cushions,
// knocks the other ball on with fixed speeds when its leading edge touches
// it, and drops into a pocket when it reaches a pocket's zone. Plain
// functions and one table state that the form mirrors onto its controls,
// so that tests play shots without a window.
//
// Lengths are form twips: a design length is used as length x s, and a left
// edge also gets the offset x0 of a form centred in a wider window.
#include <vector>

namespace pool {

struct PoolPoint {
    long x = 0, y = 0;
    bool operator==(const PoolPoint&) const = default;
};

// To the nearest whole number, halves to the even one.
long PoolNearest(double v);

// The design constants of the table (twips at scale 1).
constexpr double PoolClothLeft = 840, PoolClothRight = 10095, PoolClothTop = 1080, PoolClothBottom = 6135;
constexpr double PoolBallSize = 495;
constexpr double PoolStrikeSpeed = 10000, PoolHitterSpeed = 3000;
constexpr double PoolSampleRadius = 248, PoolReach = 250, PoolNear = 510;
constexpr int PoolSubSteps = 20;
constexpr double PoolSpotTop = 3240;
constexpr int PoolLeastPower = 10, PoolMostPower = 19, PoolStartPower = 14;

// The slow-down divisor D = 100 - p^2/4 + t^2/10 at power p and tick t.
double PoolDivisor(int power, long tick);
// The white ball's timer interval in ms: nearest(40 - 1.5 p).
int PoolTimerInterval(int power);
// The tick at which the white ball stops: 6 p + 26.
long PoolLastTick(int power);
// The first step of a strike in design twips: nearest(10000 / D at tick 1).
long PoolFirstStep(int power);

// The sample points on the leading half of a ball moving by d, around its
// next centre n: e points from n to the foremost point; arcs a and b run
// from there round to the sides.
struct PoolArcs {
    PoolPoint e;
    std::vector<PoolPoint> a, b;
};
PoolArcs LeadingEdgeArcs(PoolPoint n, PoolPoint d, double s);

// A cushion rebound of a move that would leave the cloth.
struct PoolRebound {
    long left = 0, top = 0;
    PoolPoint v;
};
PoolRebound CushionRebound(long left, long top, long size, PoolPoint step, PoolPoint v, double s, double x0);

// The pocket (0 .. 5) whose zone holds a ball at left, top, or -1; the
// zones are tried in the order 0, 1, 2, 3, 5, 4.
int PocketZones(long left, long top, double s, double x0);

// Where a potted ball goes back on the spot line.
long WhiteRespotLeft(long redLeft, double s, double x0);
long RedRespotLeft(long whiteLeft, int side, double rnd, double s, double x0);

struct PoolBall {
    long left = 0, top = 0;   // the ball's box
    PoolPoint v;              // velocity
    PoolPoint centre;         // centre as last computed
    PoolPoint step;           // the move of the current tick
    long ticks = 1;           // ticks since it was set moving
    bool rolling = false;     // its timer runs
    // Velocity and centre in design units, for a change of scale.
    double vxDesign = 0, vyDesign = 0, cxDesign = 0, cyDesign = 0;
};

enum class PoolTickEvent { Moved, Touched, Stopped, Potted };
struct PoolTickResult {
    PoolTickEvent event = PoolTickEvent::Moved;
    int pocket = -1;
};

// Both balls, the power and the scale they are measured at.
struct PoolTable {
    double s = 1, x0 = 0;
    PoolBall white, red;
    int power = PoolStartPower;
    int whiteInterval = PoolTimerInterval(PoolStartPower);

    PoolTable();
    long size() const { return PoolNearest(PoolBallSize * s); }
    PoolPoint centreOf(const PoolBall& b) const;
    // Puts both balls at their start places at scale s and offset x0.
    void placeAtStart(double scale, double offset);

    // Strikes the white ball towards the aiming ball's box at aimLeft,
    // aimTop; the distance does not change the speed.
    void Strike(long aimLeft, long aimTop);
    PoolTickResult TickWhite();
    PoolTickResult TickRed();
    // The clock ran out: both balls stop where they are.
    void StopBoth();

    // Whether a point lies on the coloured face of a ball (inside its
    // border of borderTwips).
    bool Touches(const PoolBall& other, PoolPoint p) const;
    // The first of the 20 sub-steps at which the moving ball touches the
    // other one, or 0.
    int ContactSearch(bool whiteMoves, PoolPoint c, PoolPoint d, PoolPoint n, const PoolArcs& arcs) const;
    void ContactResponse(bool whiteMoves, int j, PoolPoint c, PoolPoint d, PoolPoint e);

    // The design copies follow every change of velocity or centre; a new
    // scale takes the whole-twip values back from them.
    void keepDesignCopies();
    void rescale(double scale, double offset);

    // The drawn border of a ball (2 pixels), which is not its colour.
    long borderTwips = 30;

private:
    PoolTickResult tick(bool white);
    void potWhite();
    void potRed();
};

} // namespace pool
