#include "actiongames/SpinRules.h"
#include "common/TestRegistry.h"
#include "platform/Basic.h"
#include <QTest>
#include <set>

using namespace spin;

namespace {
// The design places of the two forms.
RockLayout spinTextRing(int n) { return LayoutRocks(n, 5940, 4740, 2800, 1935, 975, 375, 255); }
RockLayout spinPictureRing(int n) { return LayoutPictureRocks(n, 5940, 4140, 3100, 1455, 11910, 8235, 375, 255); }

// A game of n items, item i's answer on rock i, prompt `first`.
Game spinGame(std::vector<QByteArray> answers, int first, bool sound = false) {
    const int n = int(answers.size());
    Game::Setup s;
    s.itemAnswers = std::move(answers);
    const RockLayout ring = spinTextRing(n);
    for (int i = 0; i < n; ++i) s.rockOfItem.push_back(i);
    s.allowed = ring.allowed;
    s.startSlot = ring.startSlot;
    s.firstItem = first;
    s.readyAtStart = !sound;
    s.waitsForSound = sound;
    return Game(s);
}
std::vector<QByteArray> spinWords(int n) {
    std::vector<QByteArray> w;
    for (int i = 0; i < n; ++i) w.push_back("w" + QByteArray::number(i));
    return w;
}
void spinAimAt(Game& g, int rock) {
    for (int guard = 0; g.selectedRock() != rock && guard < 20; ++guard) QVERIFY(g.turn(true));
    QCOMPARE(g.selectedRock(), rock);
}
} // namespace

class SpinRulesTest : public QObject {
    Q_OBJECT
private slots:
    // Every rock gets a slot of its own, rock r + 1 is the next allowed
    // heading clockwise, and the ship starts on rock 0.
    void slotsAreUniqueAndFollowTheRocksClockwise_data() {
        QTest::addColumn<bool>("picture");
        QTest::addColumn<int>("n");
        for (bool picture : {false, true})
            for (int n = 1; n <= 16; ++n)
                QTest::newRow(qPrintable(QString("%1 %2").arg(picture ? "picture" : "text").arg(n))) << picture << n;
    }
    void slotsAreUniqueAndFollowTheRocksClockwise() {
        QFETCH(bool, picture);
        QFETCH(int, n);
        const RockLayout ring = picture ? spinPictureRing(n) : spinTextRing(n);
        QCOMPARE(int(ring.slotOf.size()), n);
        QCOMPARE(std::set<int>(ring.slotOf.begin(), ring.slotOf.end()).size(), size_t(n));
        int allowed = 0;
        for (bool a : ring.allowed) allowed += a ? 1 : 0;
        QCOMPARE(allowed, n);
        QCOMPARE(ring.startSlot, ring.slotOf[0]);
        for (int r = 0; r + 1 < n; ++r) {
            int next = (ring.slotOf[size_t(r)] + 1) % Slots;
            while (!ring.allowed[size_t(next)]) next = (next + 1) % Slots;
            QCOMPARE(next, ring.slotOf[size_t(r + 1)]);
        }
        // With an odd count one rock lies straight below the ship.
        if (n % 2 == 1) QVERIFY(std::count(ring.slotOf.begin(), ring.slotOf.end(), 9) == 1);
    }

    // The rock below the ship sits just left of the axis because of the 22/7
    // degrees; at dx = 0 exactly it would point the ship left.
    void rockBelowNeedsTheApproximatePi() {
        QCOMPARE(DirectionSlot(0, 2800), 18);
        QCOMPARE(DirectionSlot(-3, 2800), 9);
        const RockLayout one = spinTextRing(1);
        QCOMPARE(one.slotOf[0], 9);
        QVERIFY(one.rocks[0].centreX() < 5940);
    }

    void directionSlotsByQuadrant_data() {
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        QTest::addColumn<int>("slot");
        QTest::newRow("right") << 100.0 << 0.0 << 0;
        QTest::newRow("below right") << 100.0 << 100.0 << 4;   // 44 degrees, whole part of 44.98
        QTest::newRow("below left") << -100.0 << 100.0 << 14;
        QTest::newRow("above left") << -100.0 << -100.0 << 22;
        QTest::newRow("above right") << 100.0 << -100.0 << 32;
        QTest::newRow("straight up reads as left") << 0.0 << -100.0 << 18;
    }
    void directionSlotsByQuadrant() {
        QFETCH(double, dx);
        QFETCH(double, dy);
        QFETCH(int, slot);
        QCOMPARE(DirectionSlot(dx, dy), slot);
    }

    // Few rocks widen by the full 1000; a crowded ring hardly at all; a
    // single rock has no neighbour and is left as it is.
    void wideningWidths_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("least");
        QTest::addColumn<double>("most");
        for (int n = 2; n <= 9; ++n) QTest::newRow(qPrintable(QString::number(n))) << n << 2935.0 << 2935.0;
        QTest::newRow("16") << 16 << 1936.0 << 1945.0;
        QTest::newRow("1") << 1 << 1935.0 << 1935.0;
    }
    void wideningWidths() {
        QFETCH(int, n);
        QFETCH(double, least);
        QFETCH(double, most);
        const RockLayout ring = spinTextRing(n);
        for (const Box& b : ring.rocks) {
            QVERIFY2(b.width >= least && b.width <= most, qPrintable(QString::number(b.width)));
            QCOMPARE(b.height, 975.0);
        }
    }

    void pictureRocksGrowBelowElevenAndStayInside_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("size");
        QTest::newRow("4") << 4 << 2085.0;
        QTest::newRow("10") << 10 << 1545.0;
        QTest::newRow("1") << 1 << 2355.0;
        QTest::newRow("11") << 11 << 1455.0;
        QTest::newRow("16") << 16 << 1455.0;
    }
    void pictureRocksGrowBelowElevenAndStayInside() {
        QFETCH(int, n);
        QFETCH(double, size);
        const RockLayout ring = spinPictureRing(n);
        for (const Box& b : ring.rocks) {
            QCOMPARE(b.width, size);
            QVERIFY(b.left >= 240 && b.left + b.width <= 11910 - 240 + 1e-6);
            QVERIFY(b.top >= 500 && b.top + b.height <= 8235 - 480 + 1e-6);
        }
    }

    void bonusOfAPrompt() {
        QCOMPARE(FullBonus(16, 0), 11000);
        QCOMPARE(FullBonus(8, 0), 7000);
        for (int n = 1; n <= 16; ++n) QCOMPARE(FullBonus(n, n - 1), 3500);
        // The first prompt of 16 runs out after 22 ticks.
        Game g = spinGame(spinWords(16), 0);
        int ticks = 0;
        while (!g.bonusTick()) ++ticks;
        QCOMPARE(ticks + 1, 22);
    }

    // A right shot: seven frames at 50 ms, then the bonus is scored and a
    // new unanswered prompt comes with the bonus for the rocks left.
    void hitSequence() {
        basic::Random::seed(7);
        Game g = spinGame(spinWords(4), 2);
        QVERIFY(!g.bonusTick());   // 5000 -> 4500, not out
        QCOMPARE(g.bonus(), 4500);
        spinAimAt(g, 2);
        QCOMPARE(g.shoot(), Game::Shot::Hit);
        QVERIFY(!g.inputReady());
        QVERIFY(!g.turn(true));
        for (int f = 0; f < 7; ++f) {
            const Game::Step s = g.hitTick();
            QCOMPARE(s.showFrame, f);
            QCOMPARE(s.hideFrame, f - 1);
            QVERIFY(!s.done);
        }
        const Game::Step last = g.hitTick();
        QVERIFY(last.done);
        QCOMPARE(g.score(), 4500L);
        QCOMPARE(g.hits(), 1);
        QVERIFY(g.rockHit(2) && g.itemDone(2));
        QCOMPARE(g.lastAfter(), Game::After::NextPrompt);
        QVERIFY(!g.itemDone(g.currentItem()));
        QCOMPARE(g.bonus(), 4500);   // (4 - 1) x 500 + 3000
        QVERIFY(g.inputReady());
        // The rock already hit only shows the line and changes nothing.
        QCOMPARE(g.shoot(), Game::Shot::LineOnly);
        QVERIFY(g.inputReady());
        QCOMPARE(g.animation(), Game::Anim::None);
    }

    // A wrong shot explodes the ship over 7 ticks and costs a life; after the
    // box the same prompt is worth its full bonus again.
    void wrongShotSequence() {
        Game g = spinGame(spinWords(5), 3);
        g.bonusTick();
        g.bonusTick();
        spinAimAt(g, 1);
        QCOMPARE(g.shoot(), Game::Shot::Wrong);
        for (int f = 0; f < 7; ++f) QCOMPARE(g.wrongTick().showFrame, f);
        QVERIFY(g.wrongTick().done);
        QCOMPARE(g.lives(), 2);
        QCOMPARE(g.lastAfter(), Game::After::LifeLost);
        QVERIFY(!g.inputReady());
        g.resume();
        QCOMPARE(g.currentItem(), 3);
        QCOMPARE(g.bonus(), 5500);
        QVERIFY(g.inputReady());
        QCOMPARE(g.score(), 0L);
    }

    // The run-out: the countdown reaches 0, two ticks draw the beam, seven
    // show the explosion, the tenth costs the life.
    void timeOutSequence() {
        Game g = spinGame(spinWords(3), 1);
        int ticks = 1;
        while (!g.bonusTick()) ++ticks;
        QCOMPARE(ticks, 9);   // 4500 / 500
        QVERIFY(!g.inputReady());
        QCOMPARE(g.shoot(), Game::Shot::Ignored);
        QVERIFY(g.timeOutTick().beam);
        QVERIFY(g.timeOutTick().beam);
        for (int f = 0; f < 7; ++f) {
            const Game::Step s = g.timeOutTick();
            QVERIFY(!s.beam);
            QCOMPARE(s.showFrame, f);
            QCOMPARE(s.hideFrame, f - 1);
        }
        QVERIFY(g.timeOutTick().done);
        QCOMPARE(g.lives(), 2);
        QCOMPARE(g.beamRock(), 1);
    }

    // Three lost lives freeze the game: no key acts any more.
    void thirdLostLifeEndsTheGame() {
        Game g = spinGame(spinWords(3), 0);
        for (int life = 0; life < 3; ++life) {
            spinAimAt(g, 1);
            QCOMPARE(g.shoot(), Game::Shot::Wrong);
            while (!g.wrongTick().done) {}
            if (life < 2) g.resume();
        }
        QVERIFY(g.over());
        QCOMPARE(g.lastAfter(), Game::After::GameOver);
        g.resume();
        QVERIFY(!g.inputReady());
        QVERIFY(!g.turn(true));
        QCOMPARE(g.shoot(), Game::Shot::Ignored);
        QVERIFY(!g.bonusTick());
    }

    // Two items with the same answer: either rock is right, and the beam
    // comes from the first of them still standing.
    void equalAnswersAreInterchangeable() {
        Game g = spinGame({"a", "same", "b", "same"}, 3);
        QCOMPARE(g.beamRock(), 1);
        spinAimAt(g, 1);
        QCOMPARE(g.shoot(), Game::Shot::Hit);
        while (!g.hitTick().done) {}
        QVERIFY(g.itemDone(3));
        QCOMPARE(g.lastAfter(), Game::After::NextPrompt);
    }

    // A shot is judged by the rock's text exactly, case and all.
    void shotIsJudgedExactly_data() {
        QTest::addColumn<int>("rock");
        QTest::addColumn<bool>("right");
        QTest::newRow("\"red\" at \"Red\"") << 0 << false;
        QTest::newRow("\"red\" at \"red\"") << 1 << true;
    }
    void shotIsJudgedExactly() {
        QFETCH(int, rock);
        QFETCH(bool, right);
        Game g = spinGame({"Red", "red", "blue"}, 1);
        spinAimAt(g, rock);
        QCOMPARE(g.shoot(), right ? Game::Shot::Hit : Game::Shot::Wrong);
        QCOMPARE(g.animation(), right ? Game::Anim::Hit : Game::Anim::Wrong);
    }

    // Two items with the same answer, the first rock hit: when the other
    // item runs out, the beam comes from the rock still shown.
    void runOutBeamSkipsARockAlreadyHit() {
        Game g = spinGame({"same", "same"}, 1);
        spinAimAt(g, 0);
        QCOMPARE(g.shoot(), Game::Shot::Hit);
        while (!g.hitTick().done) {}
        QVERIFY(g.rockHit(0));
        QCOMPARE(g.currentItem(), 0);
        while (!g.bonusTick()) {}
        QVERIFY(g.timeOutTick().beam);
        QCOMPARE(g.beamRock(), 1);
    }

    // A scripted game: the score is the bonus left at each hit plus 3000 a
    // life at the end.
    void scriptedScore() {
        basic::Random::seed(11);
        Game g = spinGame(spinWords(3), 0);
        long expected = 0;
        int countdown = 2;
        while (!g.won()) {
            for (int t = 0; t < countdown; ++t) QVERIFY(!g.bonusTick());
            expected += g.bonus();
            spinAimAt(g, g.rockOfItem(g.currentItem()));
            QCOMPARE(g.shoot(), Game::Shot::Hit);
            while (!g.hitTick().done) {}
            ++countdown;
        }
        QCOMPARE(g.lastAfter(), Game::After::Won);
        QCOMPARE(expected, 4500L - 1000 + 4000 - 1500 + 3500 - 2000);
        QCOMPARE(g.score(), expected + 3 * 3000);
        QCOMPARE(g.shoot(), Game::Shot::Ignored);
    }

    // After the win every heading is allowed and the ship flies off in runs
    // of 5 to 13 turns until it leaves the window or 200 ticks pass.
    void flyOffTurnsInRunsAndStops() {
        basic::Random::seed(3);
        Game g = spinGame({"x"}, 0);
        QCOMPARE(g.shoot(), Game::Shot::Hit);
        while (!g.hitTick().done) {}
        QVERIFY(g.won());
        g.startFlyOff();
        for (int k = 0; k < Slots; ++k) QVERIFY(g.allowed(k));
        // A window too big to leave: the run lengths show over 199 moves.
        double x = 0, y = 0;
        int moves = 0, run = 0, lastDir = 0;
        std::vector<int> runs;
        for (;;) {
            const int before = g.shipImage();
            const Game::Fly f = g.flyTick(x, y, 360, 360, 1e9, 1e9, 0);
            if (!f.moved) break;
            ++moves;
            const int dir = (g.shipImage() - before + Slots) % Slots == 1 ? 1 : -1;
            if (dir != lastDir && lastDir != 0) {
                runs.push_back(run);
                run = 0;
            }
            lastDir = dir;
            ++run;
            QVERIFY(!f.stop);
        }
        QCOMPARE(moves, 199);
        QVERIFY(runs.size() >= 10);
        for (int r : runs) QVERIFY2(r >= 5 && r <= 13, qPrintable(QString::number(r)));
        // In a real window it leaves soon and stops on that tick.
        g.startFlyOff();
        double cx = 5940, cy = 4740;
        int ticks = 0;
        Game::Fly f;
        do {
            f = g.flyTick(cx, cy, 360, 360, 12000, 8714, 1);
            ++ticks;
        } while (!f.stop);
        QVERIFY(f.moved);
        QVERIFY(ticks < 200);
        QVERIFY(cx + 360 < 0 || cx - 360 > 12000 || cy + 360 < 0 || cy - 360 > 8714);
    }

    // The picture-and-sound twin: no key before the first sound ends, and
    // each new prompt waits for its sound; an end of play during an
    // explosion changes nothing.
    void soundTwinWaitsForTheEndOfPlay() {
        basic::Random::seed(5);
        Game g = spinGame(spinWords(3), 0, true);
        QVERIFY(!g.inputReady());
        QVERIFY(!g.turn(true));
        QCOMPARE(g.shoot(), Game::Shot::Ignored);
        QVERIFY(g.soundEnded());
        QVERIFY(g.inputReady());
        QCOMPARE(g.shoot(), Game::Shot::Hit);
        QVERIFY(!g.soundEnded());
        QVERIFY(!g.inputReady());
        while (!g.hitTick().done) {}
        QCOMPARE(g.lastAfter(), Game::After::NextPrompt);
        QVERIFY(!g.inputReady());
        QVERIFY(g.soundEnded());
        QVERIFY(g.inputReady());
        // A lost life waits for the sound again.
        spinAimAt(g, 0);
        QCOMPARE(g.shoot(), Game::Shot::LineOnly);
        spinAimAt(g, g.rockOfItem(g.currentItem()) == 1 ? 2 : 1);
        QCOMPARE(g.shoot(), Game::Shot::Wrong);
        while (!g.wrongTick().done) {}
        g.resume();
        QVERIFY(!g.inputReady());
        QVERIFY(g.soundEnded());
        QVERIFY(g.inputReady());
    }
};

QL_REGISTER_TEST(SpinRulesTest)
#include "SpinRulesTest.moc"
