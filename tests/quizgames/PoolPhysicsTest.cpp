#include "common/TestRegistry.h"
#include "platform/Basic.h"
#include "quizgames/PoolPhysics.h"
#include <QTest>
#include <cmath>

using pool::CushionRebound;
using pool::LeadingEdgeArcs;
using pool::PocketZones;
using pool::PoolArcs;
using pool::PoolFirstStep;
using pool::PoolLastTick;
using pool::PoolNearest;
using pool::PoolPoint;
using pool::PoolRebound;
using pool::PoolTable;
using pool::PoolTickEvent;
using pool::PoolTickResult;
using pool::PoolTimerInterval;
using pool::RedRespotLeft;
using pool::WhiteRespotLeft;

namespace {
// Ticks the white ball until something other than a plain move happens.
PoolTickResult poolRunWhite(PoolTable& t, int* ticks = nullptr, int limit = 1000) {
    for (int n = 1; n <= limit; ++n) {
        const PoolTickResult r = t.TickWhite();
        if (r.event != PoolTickEvent::Moved) {
            if (ticks) *ticks = n;
            return r;
        }
    }
    return {};
}
double poolLen(PoolPoint p) { return std::hypot(double(p.x), double(p.y)); }
} // namespace

class PoolPhysicsTest : public QObject {
    Q_OBJECT
private slots:
    // The timer interval, the first step and the last tick of every power.
    void powerTable_data() {
        QTest::addColumn<int>("power");
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("firstStep");
        QTest::addColumn<int>("lastTick");
        const int rows[10][3] = {{25, 133, 86},  {24, 143, 92},  {22, 156, 98},  {20, 173, 104}, {19, 196, 110},
                                 {18, 228, 116}, {16, 277, 122}, {14, 359, 128}, {13, 524, 134}, {12, 1015, 140}};
        for (int p = 10; p <= 19; ++p)
            QTest::addRow("power %d", p) << p << rows[p - 10][0] << rows[p - 10][1] << rows[p - 10][2];
    }
    void powerTable() {
        QFETCH(int, power);
        QFETCH(int, interval);
        QFETCH(int, firstStep);
        QFETCH(int, lastTick);
        QCOMPARE(PoolTimerInterval(power), interval);
        QCOMPARE(PoolFirstStep(power), long(firstStep));
        QCOMPARE(PoolLastTick(power), long(lastTick));
    }

    // Along the centre line from the white ball's start towards an aiming
    // ball on the left: the red ball goes on to the left at about the strike
    // speed, the white one comes back at about 3000, and the red ball slows
    // from the white ball's point of the law.
    void headOnShotPassesTheSpeedOn() {
        PoolTable t;
        t.Strike(2400, 3240);
        QCOMPARE(t.white.v, (PoolPoint{-10000, 0}));
        QCOMPARE(t.whiteInterval, 19);
        const PoolTickResult r = poolRunWhite(t);
        QCOMPARE(r.event, PoolTickEvent::Touched);
        QVERIFY(t.red.rolling);
        QVERIFY(t.red.v.x < -9000 && t.red.v.x > -11000);
        QVERIFY(std::abs(t.red.v.y) < 600);
        QVERIFY(t.white.v.x > 2500 && t.white.v.x < 3500);
        QVERIFY(std::abs(t.white.v.y) < 600);
        QCOMPARE(t.red.ticks, t.white.ticks);
        // The white ball stopped just short of the red one.
        const long gap = t.white.left - t.red.left;
        QVERIFY2(gap > 400 && gap < 520, QByteArray::number(qlonglong(gap)).constData());
        // Played on, the red ball runs left and the white ball right.
        const long redBefore = t.red.left, whiteBefore = t.white.left;
        for (int i = 0; i < 5; ++i) {
            t.TickRed();
            t.TickWhite();
        }
        QVERIFY(t.red.left < redBefore - 500);
        QVERIFY(t.white.left > whiteBefore);
    }

    // A shot that touches nothing stops at its last tick; at power 14
    // that is the 110th, and the red ball's own stop comes one tick later.
    void quietShotStopsAtTheLastTick_data() {
        QTest::addColumn<int>("power");
        QTest::addColumn<int>("ticks");
        QTest::newRow("power 14") << 14 << 110;
        QTest::newRow("power 10") << 10 << 86;
        QTest::newRow("power 19") << 19 << 140;
    }
    void quietShotStopsAtTheLastTick() {
        QFETCH(int, power);
        QFETCH(int, ticks);
        PoolTable t;
        t.power = power;
        t.red.left = 1200;   // out of the way, by the left cushion
        t.red.top = 1500;
        t.Strike(t.white.left, 4000);   // straight down
        int n = 0;
        const PoolTickResult r = poolRunWhite(t, &n);
        QCOMPARE(r.event, PoolTickEvent::Stopped);
        QCOMPARE(n, ticks);
        QVERIFY(!t.white.rolling);
        QCOMPARE(t.white.ticks, 1L);
        // The same law on the red ball runs one tick longer.
        PoolTable red;
        red.power = power;
        red.red.left = 3000;
        red.white.left = 1200;
        red.white.top = 1500;
        red.red.v = {0, 10000};
        red.red.rolling = true;
        int m = 0;
        for (; m < 1000; ++m)
            if (red.TickRed().event == PoolTickEvent::Stopped) break;
        QCOMPARE(m + 1, ticks + 1);
    }

    // A rolling red ball that reaches a resting white ball starts it with
    // its own tick count; a rolling white ball only loses the red one.
    void redBallStartsARestingWhiteBall() {
        PoolTable t;
        t.red.left = 5220;
        t.white.left = 2400;
        t.red.v = {-10000, 0};
        t.red.rolling = true;
        t.red.ticks = 5;
        PoolTickResult r;
        for (int n = 0; n < 200 && r.event != PoolTickEvent::Touched; ++n) r = t.TickRed();
        QCOMPARE(r.event, PoolTickEvent::Touched);
        QVERIFY(t.white.rolling);
        QCOMPARE(t.white.ticks, t.red.ticks);
        QVERIFY(t.white.v.x < -9000);
        QVERIFY(t.red.v.x > 2500);

        PoolTable rolling;
        rolling.red.left = 5220;
        rolling.white.left = 2400;
        rolling.red.v = {-10000, 0};
        rolling.red.rolling = true;
        rolling.white.v = {50, 0};
        rolling.white.rolling = true;
        rolling.white.ticks = 40;
        r = {};
        for (int n = 0; n < 200 && r.event != PoolTickEvent::Touched; ++n) r = rolling.TickRed();
        QCOMPARE(r.event, PoolTickEvent::Touched);
        QCOMPARE(rolling.white.v, (PoolPoint{50, 0}));
        QCOMPARE(rolling.white.ticks, 40L);
    }

    // The sample points lie on the circle of radius 248 around the next
    // centre, on the half that faces the move, whatever the direction.
    void leadingEdgeFacesTheMove_data() {
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::addColumn<double>("scale");
        QTest::newRow("left") << -196 << 1 << 1.0;
        QTest::newRow("right") << 196 << 1 << 1.0;
        QTest::newRow("up") << 1 << -300 << 1.0;
        QTest::newRow("down") << 1 << 300 << 1.0;
        QTest::newRow("up and left") << -150 << -90 << 1.0;
        QTest::newRow("down and left") << -150 << 90 << 1.0;
        QTest::newRow("up and right") << 150 << -90 << 1.0;
        QTest::newRow("down and right") << 120 << 200 << 1.0;
        QTest::newRow("down and right, scaled") << 120 << 200 << 1.6;
    }
    void leadingEdgeFacesTheMove() {
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(double, scale);
        const PoolPoint n{5000, 3000};
        const PoolArcs arcs = LeadingEdgeArcs(n, {dx, dy}, scale);
        const double r = 248 * scale;
        QVERIFY(poolLen(arcs.e) > r - 3 && poolLen(arcs.e) < r + 1);
        QVERIFY(arcs.e.x * dx + arcs.e.y * dy > 0);
        QVERIFY(!arcs.a.empty() && !arcs.b.empty());
        QVERIFY(arcs.a.size() <= 12 && arcs.b.size() <= 12);
        for (const auto* arc : {&arcs.a, &arcs.b})
            for (const PoolPoint& p : *arc) {
                const PoolPoint rel{p.x - n.x, p.y - n.y};
                QVERIFY2(std::fabs(poolLen(rel) - r) < 3, qPrintable(QString("%1,%2").arg(rel.x).arg(rel.y)));
                // On the leading half (a twip or two of rounding allowed).
                QVERIFY(double(rel.x) * dx + double(rel.y) * dy > -3.0 * poolLen({dx, dy}));
            }
    }

    // A ball that would leave the cloth is put on the cushion line: its
    // velocity is made positive at the left and top, turned at the right
    // and bottom; a ball lying on the line with no move across it takes no
    // share of the step.
    void cushionRebound_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("offset");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("stepX");
        QTest::addColumn<int>("stepY");
        QTest::addColumn<int>("vx");
        QTest::addColumn<int>("vy");
        QTest::addColumn<int>("wantLeft");
        QTest::addColumn<int>("wantTop");
        QTest::addColumn<int>("wantVx");
        QTest::addColumn<int>("wantVy");
        QTest::newRow("left") << 1.0 << 0.0 << 900 << 3000 << -100 << 20 << -5000 << 1000 << 840 << 3020 << 5000 << 1000;
        QTest::newRow("left, already positive") << 1.0 << 0.0 << 850 << 3000 << -20 << 0 << 300 << 0 << 840 << 3000 << 300 << 0;
        QTest::newRow("right") << 1.0 << 0.0 << 9540 << 3000 << 100 << -20 << 5000 << -1000 << 9600 << 2980 << -5000 << -1000;
        QTest::newRow("right, moving left") << 1.0 << 0.0 << 9610 << 3000 << 5 << 0 << -7 << 0 << 9600 << 3000 << 7 << 0;
        QTest::newRow("top") << 1.0 << 0.0 << 3000 << 1140 << 40 << -80 << 2000 << -4000 << 3040 << 1080 << 2000 << 4000;
        QTest::newRow("bottom") << 1.0 << 0.0 << 3000 << 5580 << -40 << 80 << -2000 << 4000 << 2960 << 5640 << -2000 << -4000;
        QTest::newRow("bottom right corner") << 1.0 << 0.0 << 9580 << 5620 << 40 << 40 << 3000 << 3000 << 9600 << 5640 << -3000 << -3000;
        QTest::newRow("zero step across the top") << 1.0 << 0.0 << 3000 << 1080 << 50 << 0 << 3000 << 0 << 3000 << 1080 << 3000 << 0;
        QTest::newRow("right, scaled and offset") << 1.5 << 600.0 << 15000 << 3000 << 100 << 0 << 5000 << 0 << 15000 << 3000 << -5000 << 0;
    }
    void cushionRebound() {
        QFETCH(double, scale);
        QFETCH(double, offset);
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(int, stepX);
        QFETCH(int, stepY);
        QFETCH(int, vx);
        QFETCH(int, vy);
        QFETCH(int, wantLeft);
        QFETCH(int, wantTop);
        QFETCH(int, wantVx);
        QFETCH(int, wantVy);
        const long size = PoolNearest(495 * scale);
        const PoolRebound r = CushionRebound(left, top, size, {stepX, stepY}, {vx, vy}, scale, offset);
        QCOMPARE(r.left, long(wantLeft));
        QCOMPARE(r.top, long(wantTop));
        QCOMPARE(r.v, (PoolPoint{wantVx, wantVy}));
    }

    // The zone a ball's box is in after its move, whichever way it was
    // moving; the middle pockets only between 4860 and 5600.
    void pocketZones_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("offset");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("pocket");
        QTest::newRow("bottom left") << 1.0 << 0.0 << 999 << 5361 << 0;
        QTest::newRow("top left") << 1.0 << 0.0 << 840 << 1399 << 1;
        QTest::newRow("top right") << 1.0 << 0.0 << 9361 << 1080 << 2;
        QTest::newRow("bottom right") << 1.0 << 0.0 << 9600 << 5640 << 3;
        QTest::newRow("top middle") << 1.0 << 0.0 << 4861 << 1100 << 5;
        QTest::newRow("bottom middle") << 1.0 << 0.0 << 5599 << 5600 << 4;
        QTest::newRow("left edge, middle height") << 1.0 << 0.0 << 840 << 3240 << -1;
        QTest::newRow("just right of the left zone") << 1.0 << 0.0 << 1000 << 5640 << -1;
        QTest::newRow("beside the middle pocket") << 1.0 << 0.0 << 4860 << 1080 << -1;
        QTest::newRow("just above the bottom zone") << 1.0 << 0.0 << 840 << 5360 << -1;
        QTest::newRow("offset: left zone moves") << 1.0 << 500.0 << 1300 << 5600 << 0;
        QTest::newRow("offset: not yet") << 1.0 << 500.0 << 1500 << 5600 << -1;
        QTest::newRow("scaled top middle") << 2.0 << 0.0 << 10000 << 2700 << 5;
    }
    void pocketZones() {
        QFETCH(double, scale);
        QFETCH(double, offset);
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(int, pocket);
        QCOMPARE(PocketZones(left, top, scale, offset), pocket);
    }

    // A ball rolling into a corner drops into that pocket: the white ball
    // goes back 4000 from the red one on the spot line, both stop.
    void whiteBallDropsIntoACorner() {
        PoolTable t;
        t.red.left = 5220;
        t.red.top = 4500;
        t.white.left = 1300;
        t.white.top = 1500;
        t.Strike(1000, 1200);   // up and left, into the top left pocket
        int n = 0;
        const PoolTickResult r = poolRunWhite(t, &n);
        QCOMPARE(r.event, PoolTickEvent::Potted);
        QCOMPARE(r.pocket, 1);
        QVERIFY(!t.white.rolling && !t.red.rolling);
        QCOMPARE(t.white.left, 9220L);
        QCOMPARE(t.white.top, 3240L);
        // Past 9600 it comes back by 8000.
        QCOMPARE(WhiteRespotLeft(6000, 1, 0), 2000L);
    }

    // The red ball put back after a pot lies on the spot line between 900
    // and 9600, 1000 to 4000 from the white ball, for any seed and any
    // place of the white ball on the cloth.
    void redRespotStaysOnTheTable() {
        for (double scale : {1.0, 1.4}) {
            const double x0 = scale == 1.0 ? 0 : 700;
            for (int white : {840, 1500, 4000, 5300, 8000, 9600}) {
                const long whiteLeft = PoolNearest(x0 + white * scale);
                for (std::uint64_t seed = 1; seed <= 200; ++seed) {
                    basic::Random::seed(seed);
                    const int side = int(basic::Int(basic::Rnd() * 2));
                    const long left = RedRespotLeft(whiteLeft, side, basic::Rnd(), scale, x0);
                    const double design = (double(left) - x0) / scale;
                    const double apart = std::fabs(double(left - whiteLeft)) / scale;
                    QVERIFY2(design >= 900 - 1 && design <= 9600 + 1, qPrintable(QString::number(design)));
                    QVERIFY2(apart >= 1000 - 1 && apart <= 4000 + 1, qPrintable(QString::number(apart)));
                }
            }
        }
    }

    // A point in the ball's border is not the ball's colour; one just
    // inside it is.
    void touchNeedsTheBallsFace() {
        PoolTable t;
        const double cx = double(t.red.left) + 247.5, cy = double(t.red.top) + 247.5;
        QVERIFY(t.Touches(t.red, {PoolNearest(cx + 200), PoolNearest(cy)}));
        QVERIFY(!t.Touches(t.red, {PoolNearest(cx + 230), PoolNearest(cy)}));
        QVERIFY(!t.Touches(t.red, {PoolNearest(cx), PoolNearest(cy - 240)}));
    }

    // A new scale takes velocity and centre from their design copies, so a
    // ball keeps its speed relative to the table.
    void rescaleKeepsTheSpeedRelativeToTheTable() {
        PoolTable t;
        t.Strike(2400, 1500);
        for (int i = 0; i < 5; ++i) t.TickWhite();
        const PoolPoint v = t.white.v;
        const double cx = (double(t.white.centre.x)), cy = double(t.white.centre.y);
        t.rescale(1.5, 900);
        QCOMPARE(t.white.v, (PoolPoint{PoolNearest(v.x * 1.5), PoolNearest(v.y * 1.5)}));
        QCOMPARE(t.white.centre, (PoolPoint{PoolNearest(cx * 1.5 + 900), PoolNearest(cy * 1.5)}));
        t.rescale(1, 0);
        QCOMPARE(t.white.v, v);
    }
};
QL_REGISTER_TEST(PoolPhysicsTest)
#include "PoolPhysicsTest.moc"
