/*
 * Moves the two Pool balls one timer tick at a time in whole twips. Strike sets the white ball's
 * velocity; each TickWhite or TickRed divides the velocity by PoolDivisor to get the tick's step,
 * searches the leading-edge arcs for a touch on the other ball, else moves the ball or rebounds it
 * from a cushion, then tests the pocket zones and the last tick. The table's s and x0 feed every
 * length, and the methods that change a velocity or centre refresh the design copies that rescale
 * rebuilds from.
 */
#include "quizgames/PoolPhysics.h"
#include "platform/Basic.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace pool {

long PoolNearest(double v) { return long(basic::CLng(v)); }

// At power 14, tick 1: 100 - 49 + 0.1 = 51.1; the t² term grows the divisor each tick, so the
// steps shrink.
double PoolDivisor(int power, long tick) {
    return 100.0 - double(power) * power / 4.0 + double(tick) * double(tick) / 10.0;
}

// Power 14 gives 19 ms; power 19 gives 11.5, rounded to 12.
int PoolTimerInterval(int power) { return int(PoolNearest(40.0 - 1.5 * power)); }

long PoolLastTick(int power) { return 6L * power + 26; }

// Power 14: 10000 / 51.1 = 195.7, so 196.
long PoolFirstStep(int power) { return PoolNearest(PoolStrikeSpeed / PoolDivisor(power, 1)); }

namespace {
long poolLength(double x, double y) {
    const long len = PoolNearest(std::sqrt(x * x + y * y));
    return len == 0 ? 1 : len;
}
// One twip towards zero; a zero becomes -1.
long poolTowardsZero(long v) { return v > 0 ? v - 1 : v < 0 ? v + 1 : -1; }
} // namespace

// At s = 1 with d = (100, 0): r2 = 61504, e = (247, -1) once each part steps towards zero, gap =
// 25; arc a runs from the front down to the lower side, arc b from the front up to the top.
PoolArcs LeadingEdgeArcs(PoolPoint n, PoolPoint d, double s) {
    const double r = PoolSampleRadius * s;
    const double r2 = double(PoolNearest(r * r));
    const long len = poolLength(double(d.x), double(d.y));
    PoolArcs arcs;
    arcs.e = {poolTowardsZero(PoolNearest(double(d.x) * r / double(len))),
              poolTowardsZero(PoolNearest(double(d.y) * r / double(len)))};
    const long ex = arcs.e.x, ey = arcs.e.y;
    // About ten points an arc: 248 / 10 rounds to 25.
    const long gap = std::max(1L, PoolNearest(double(std::labs(ex) + std::labs(ey)) / 10.0));
    auto root = [r2](long u) {
        const double uu = double(u) * double(u);
        return uu < r2 ? PoolNearest(std::sqrt(r2 - uu + 1)) : 0L;
    };
    // Each arc: u from..to in steps of gap, a point made from u.
    auto arc = [&](std::vector<PoolPoint>& out, long from, long to, auto point) {
        for (long u = from; u <= to; u += gap) out.push_back(point(u));
    };
    // The signs of e pick the quadrant; each branch runs u between components of e and places
    // root(u) on the other axis with that quadrant's signs.
    if (ex < 1 && ey < 1) {
        arc(arcs.a, ex, std::labs(ey), [&](long u) { return PoolPoint{n.x + u, n.y - root(u)}; });
        arc(arcs.b, ey, std::labs(ex), [&](long u) { return PoolPoint{n.x - root(u), n.y + u}; });
    } else if (ex < 0 && ey >= 1) {
        arc(arcs.a, -ey, std::labs(ex), [&](long u) { return PoolPoint{n.x - root(u), n.y - u}; });
        arc(arcs.b, ex, std::labs(ey), [&](long u) { return PoolPoint{n.x + u, n.y + root(u)}; });
    } else if (ex >= 1 && ey < 0) {
        arc(arcs.a, ey, std::labs(ex), [&](long u) { return PoolPoint{n.x + root(u), n.y + u}; });
        arc(arcs.b, -ex, std::labs(ey), [&](long u) { return PoolPoint{n.x - u, n.y - root(u)}; });
    } else {
        arc(arcs.a, -ex, ey, [&](long u) { return PoolPoint{n.x - u, n.y + root(u)}; });
        arc(arcs.b, -ey, ex, [&](long u) { return PoolPoint{n.x + root(u), n.y - u}; });
    }
    return arcs;
}

// Cushions are tested left, right, top, bottom, each on the values the earlier ones left, so a
// corner move can meet two. At s = 1, x0 = 0: left 1000 with step (-200, 50) reaches 800 <= 840;
// share nearest(160 / -200) gives 1, so the ball sits at 840, its top gains 50 and v.x turns
// positive.
PoolRebound CushionRebound(long left, long top, long size, PoolPoint step, PoolPoint v, double s, double x0) {
    // The share of the step that reaches the cushion; a ball lying on the
    // cushion line with no move across it takes none.
    auto share = [](double gapToCushion, long across) {
        return across == 0 ? 0L : std::labs(PoolNearest(gapToCushion / double(across)));
    };
    PoolRebound r{left, top, v};
    if (double(r.left + step.x) <= x0 + PoolClothLeft * s) {
        const long k = share(double(r.left) - x0 - PoolClothLeft * s, step.x);
        r.left = PoolNearest(x0 + PoolClothLeft * s);
        r.top += k * step.y;
        r.v.x = std::labs(r.v.x);
    }
    if (double(r.left + step.x + size) >= x0 + PoolClothRight * s) {
        const double rightmost = (PoolClothRight - PoolBallSize) * s;
        const long k = share(double(r.left) - x0 - rightmost, step.x);
        r.left = PoolNearest(x0 + rightmost);
        r.top += k * step.y;
        r.v.x = -r.v.x;
    }
    if (double(r.top + step.y) <= PoolClothTop * s) {
        const long k = share(double(r.top) - PoolClothTop * s, step.y);
        r.top = PoolNearest(PoolClothTop * s);
        r.left += k * step.x;
        r.v.y = std::labs(r.v.y);
    }
    if (double(r.top + step.y + size) >= PoolClothBottom * s) {
        const double lowest = (PoolClothBottom - PoolBallSize) * s;
        const long k = share(double(r.top) - lowest, step.y);
        r.top = PoolNearest(lowest);
        r.left += k * step.x;
        r.v.y = -r.v.y;
    }
    return r;
}

// Top takes no x0. At s = 1, left 500 and top 6000 are west and south: pocket 0.
int PocketZones(long left, long top, double s, double x0) {
    const double l = double(left) - x0, t = double(top);
    const bool west = l < 1000 * s, east = l > 9360 * s, middle = l > 4860 * s && l < 5600 * s;
    const bool north = t < 1400 * s, south = t > 5360 * s;
    if (west && south) return 0;
    if (west && north) return 1;
    if (east && north) return 2;
    if (east && south) return 3;
    if (middle && north) return 5;
    if (middle && south) return 4;
    return -1;
}

// Red at 6000 (s = 1, x0 = 0) gives 10000, past 9600, so 2000.
long WhiteRespotLeft(long redLeft, double s, double x0) {
    double left = double(redLeft) + 4000 * s;
    if (left > x0 + 9600 * s) left -= 8000 * s;
    return PoolNearest(left);
}

// With rnd in [0, 1) the distance runs from 1000 s to under 4000 s, and is mirrored when the first
// place is past the limit: white 1500, side 1, rnd 0.5 gives dist 2500 and -1000 < 900, so 4000.
long RedRespotLeft(long whiteLeft, int side, double rnd, double s, double x0) {
    const long dist = long(basic::Int(s * (rnd * 3000 + 1000)));
    long left = 0;
    if (side == 1) {
        left = whiteLeft - dist;
        if (double(left) < x0 + 900 * s) left += 2 * dist;
    } else {
        left = whiteLeft + dist;
        if (double(left) > x0 + 9600 * s) left -= 2 * dist;
    }
    return left;
}

// --- the table -------------------------------------------------------------------

PoolTable::PoolTable() { placeAtStart(1, 0); }

PoolPoint PoolTable::centreOf(const PoolBall& b) const {
    const double half = double(size()) / 2.0;
    return {PoolNearest(double(b.left) + half), PoolNearest(double(b.top) + half)};
}

// Fresh PoolBall values clear velocity, ticks and rolling before the places are set.
void PoolTable::placeAtStart(double scale, double offset) {
    s = scale;
    x0 = offset;
    white = PoolBall{};
    red = PoolBall{};
    white.left = PoolNearest(x0 + 8280 * s);
    red.left = PoolNearest(x0 + 5220 * s);
    white.top = red.top = PoolNearest(PoolSpotTop * s);
    white.centre = centreOf(white);
    red.centre = centreOf(red);
    keepDesignCopies();
}

// The aim runs box corner to box corner; (3000, 4000) at s = 1 has length 5000, so v = (6000,
// 8000).
void PoolTable::Strike(long aimLeft, long aimTop) {
    const double ax = double(aimLeft - white.left), ay = double(aimTop - white.top);
    const long len = poolLength(ax, ay);
    white.v = {PoolNearest(ax * PoolStrikeSpeed * s / double(len)), PoolNearest(ay * PoolStrikeSpeed * s / double(len))};
    whiteInterval = PoolTimerInterval(power);
    white.rolling = true;
    white.ticks = 1;
    white.centre = centreOf(white);
    keepDesignCopies();
}

void PoolTable::StopBoth() {
    white.rolling = red.rolling = false;
    white.ticks = red.ticks = 1;
}

// At s = 1 the face radius is 247.5 - 30 = 217.5.
bool PoolTable::Touches(const PoolBall& other, PoolPoint p) const {
    const double half = double(size()) / 2.0;
    const double dx = double(p.x) - (double(other.left) + half);
    const double dy = double(p.y) - (double(other.top) + half);
    const double face = half - double(borderTwips);
    return face > 0 && dx * dx + dy * dy < face * face;
}

// Returns 0 unless the other ball's box meets a window around n reaching at least 250 s each way,
// farther for a longer step; then walks 20 sub-steps from c, skips those more than 510 s off the
// other centre on an axis, and tests the arcs moved from n to the sub-step's centre.
int PoolTable::ContactSearch(bool whiteMoves, PoolPoint c, PoolPoint d, PoolPoint n, const PoolArcs& arcs) const {
    const PoolBall& t = whiteMoves ? red : white;
    const long w = size();
    // Rounded, so 20 sub-steps need not add up to d: d.x = 30 gives 1.5, rounded to 2.
    const PoolPoint sub{PoolNearest(double(d.x) / PoolSubSteps), PoolNearest(double(d.y) / PoolSubSteps)};
    const double reachX = std::max(double(std::labs(d.x)), PoolReach * s);
    const double reachY = std::max(double(std::labs(d.y)), PoolReach * s);
    const bool near = double(t.left + w) > double(n.x) - reachX && double(n.x) + reachX > double(t.left) &&
                      double(t.top + w) > double(n.y) - reachY && double(n.y) + reachY > double(t.top);
    if (!near) return 0;
    const double tcx = double(t.left) + double(w) / 2.0, tcy = double(t.top) + double(w) / 2.0;
    for (int j = 1; j <= PoolSubSteps; ++j) {
        const double cjx = double(c.x + j * sub.x), cjy = double(c.y + j * sub.y);
        if (std::fabs(cjx - tcx) >= PoolNear * s || std::fabs(cjy - tcy) >= PoolNear * s) continue;
        for (const std::vector<PoolPoint>* arc : {&arcs.a, &arcs.b})
            for (const PoolPoint& p : *arc)
                if (Touches(t, {p.x - d.x + j * sub.x, p.y - d.y + j * sub.y})) return j;
    }
    return 0;
}

// At s = 1, e = (247, -1) and n = (400, 0) give back (-153, -1), k = nearest(19.6) = 20 and hitter
// v (-3060, -20); k2 = 25 gives the struck ball (10000, 0).
void PoolTable::ContactResponse(bool whiteMoves, int j, PoolPoint c, PoolPoint d, PoolPoint e) {
    PoolBall& b = whiteMoves ? white : red;
    PoolBall& t = whiteMoves ? red : white;
    const double half = double(size()) / 2.0;
    const PoolPoint sub{PoolNearest(double(d.x) / PoolSubSteps), PoolNearest(double(d.y) / PoolSubSteps)};
    b.left = PoolNearest(double(c.x) - half + double(j * sub.x));
    b.top = PoolNearest(double(c.y) - half + double(j * sub.y));
    ++b.ticks;
    b.centre = centreOf(b);
    // The line of centres from the hitting ball to the one it hits.
    const PoolPoint n{t.left - b.left, t.top - b.top};
    const PoolPoint back{e.x - n.x, e.y - n.y};
    const long k = PoolNearest(PoolHitterSpeed * s / double(poolLength(double(back.x), double(back.y))));
    b.v = {back.x * k, back.y * k};
    const long k2 = PoolNearest(PoolStrikeSpeed * s / double(poolLength(double(n.x), double(n.y))));
    if (whiteMoves) {
        // The struck ball takes the hitter's tick count, so its slow-down goes on from the same
        // tick.
        red.ticks = white.ticks;
        red.v = {n.x * k2, n.y * k2};
        red.rolling = true;
    } else if (!white.rolling) {
        // Only a white ball not already rolling is set moving by the red; a rolling white keeps
        // its velocity.
        white.ticks = red.ticks;
        white.v = {n.x * k2, n.y * k2};
        white.centre = centreOf(white);
        white.rolling = true;
    }
    keepDesignCopies();
}

PoolTickResult PoolTable::TickWhite() { return tick(true); }
PoolTickResult PoolTable::TickRed() { return tick(false); }

// A contact ends the tick with the ball at the touching sub-step, before the cushion and pocket
// tests.
PoolTickResult PoolTable::tick(bool whiteMoves) {
    PoolBall& b = whiteMoves ? white : red;
    const PoolBall& t = whiteMoves ? red : white;
    const long w = size();
    const long k = b.left - t.left, l = b.top - t.top;
    const double dv = PoolDivisor(power, b.ticks);
    b.step = {PoolNearest(double(b.v.x) / dv), PoolNearest(double(b.v.y) / dv)};
    const PoolPoint n{PoolNearest(double(b.left + b.step.x) + double(w) / 2.0),
                      PoolNearest(double(b.top + b.step.y) + double(w) / 2.0)};
    // The red ball measures its move from where it stands at the tick.
    if (!whiteMoves) b.centre = centreOf(b);
    const PoolPoint c = b.centre;
    PoolPoint d{n.x - c.x, n.y - c.y};
    if (d.x == 0) d.x = 1;
    if (d.y == 0) d.y = 1;
    const PoolArcs arcs = LeadingEdgeArcs(n, d, s);

    const double reach = PoolReach * s;
    const double newK = double(n.x) - reach - double(t.left), newL = double(n.y) - reach - double(t.top);
    // Contact is searched unless the offset from the other ball, measured with n less 250 s as the
    // new corner, grows on both axes.
    const bool awayX = (k < 0 && newK < double(k)) || (k >= 0 && newK > double(k));
    const bool awayY = (l < 0 && newL < double(l)) || (l >= 0 && newL > double(l));
    if (!(awayX && awayY)) {
        if (const int j = ContactSearch(whiteMoves, c, d, n, arcs)) {
            ContactResponse(whiteMoves, j, c, d, arcs.e);
            return {PoolTickEvent::Touched, -1};
        }
    }

    const long nl = b.left + b.step.x, nt = b.top + b.step.y;
    // Only a box strictly inside the cloth moves freely; touching an edge goes to the rebound.
    if (double(nl) > x0 + PoolClothLeft * s && double(nl + w) < x0 + PoolClothRight * s &&
        double(nt) > PoolClothTop * s && double(nt + w) < PoolClothBottom * s) {
        b.left = nl;
        b.top = nt;
    } else {
        const PoolRebound r = CushionRebound(b.left, b.top, w, b.step, b.v, s, x0);
        b.left = r.left;
        b.top = r.top;
        b.v = r.v;
    }

    const int pocket = PocketZones(b.left, b.top, s, x0);
    if (pocket >= 0) {
        if (whiteMoves) potWhite();
        else potRed();
        keepDesignCopies();
        return {PoolTickEvent::Potted, pocket};
    }

    const long last = PoolLastTick(power);
    // Power 14: the white stops on tick 110, the red only after its count passes 110.
    if (whiteMoves ? b.ticks >= last : b.ticks > last) {
        b.rolling = false;
        b.ticks = 1;
        b.centre = centreOf(b);
        keepDesignCopies();
        return {PoolTickEvent::Stopped, -1};
    }
    ++b.ticks;
    b.centre = centreOf(b);
    keepDesignCopies();
    return {PoolTickEvent::Moved, -1};
}

// Only the white's tick count is reset; the red's is left as it was.
void PoolTable::potWhite() {
    white.rolling = false;
    red.rolling = false;
    white.ticks = 1;
    white.left = WhiteRespotLeft(red.left, s, x0);
    white.top = PoolNearest(PoolSpotTop * s);
    white.centre = centreOf(white);
}

void PoolTable::potRed() {
    white.rolling = red.rolling = false;
    red.ticks = 1;
    // The side (0 or 1) is drawn before the distance fraction.
    const int side = int(basic::Int(basic::Rnd() * 2));
    const double rnd = basic::Rnd();
    red.left = RedRespotLeft(white.left, side, rnd, s, x0);
    red.top = PoolNearest(PoolSpotTop * s);
    red.centre = centreOf(red);
    white.ticks = 1;
}

// The copies divide by s, so s must not be 0.
void PoolTable::keepDesignCopies() {
    for (PoolBall* b : {&white, &red}) {
        b->vxDesign = double(b->v.x) / s;
        b->vyDesign = double(b->v.y) / s;
        b->cxDesign = (double(b->centre.x) - x0) / s;
        b->cyDesign = double(b->centre.y) / s;
    }
}

// Left and top are not rebuilt; only velocity and centre come from the copies.
void PoolTable::rescale(double scale, double offset) {
    s = scale;
    x0 = offset;
    for (PoolBall* b : {&white, &red}) {
        b->v = {PoolNearest(b->vxDesign * s), PoolNearest(b->vyDesign * s)};
        b->centre = {PoolNearest(b->cxDesign * s + x0), PoolNearest(b->cyDesign * s)};
    }
}

} // namespace pool
