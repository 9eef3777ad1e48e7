#include "actiongames/RevealRules.h"
#include "common/TestRegistry.h"
#include "platform/Basic.h"
#include <QTest>
#include <set>

namespace {
using RevealKind = reveal::Game::Outcome::Kind;

// Highlight, Reveal, the next tick and the opening: the clock runs.
void revealOpenTile(reveal::Game& g) {
    QVERIFY(g.phase() == reveal::Game::Phase::Highlight);
    g.highlightTick();
    g.requestReveal();
    const reveal::Game::Hop h = g.highlightTick();
    QVERIFY(h.stopped);
    QVERIFY(g.openTick() >= 0);
    QVERIFY(g.answersCount());
}
void revealTicks(reveal::Game& g, int n) {
    for (int i = 0; i < n; ++i) QCOMPARE(g.clockTick().kind, RevealKind::Step);
}
reveal::Game revealStarted(int players, int pictures = 3) {
    reveal::Game g(pictures, "right");
    g.choosePlayers(players);
    g.start();
    return g;
}
} // namespace

class RevealRulesTest : public QObject {
    Q_OBJECT
private slots:
    void init() { basic::Random::seed(11); }

    // Rows Int(listHeight / n / 15) x 15 high; the list band holds
    // 6135 - 480 + 15 n twips.
    void rowHeights_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("height");
        QTest::newRow("16") << 16 << 360;
        QTest::newRow("9") << 9 << 630;
        QTest::newRow("8") << 8 << 720;
        QTest::newRow("1") << 1 << 5670;
    }
    void rowHeights() {
        QFETCH(int, n);
        QFETCH(int, height);
        QCOMPARE(reveal::RowHeight(6135 - 480 + 15 * n, n), height);
        QCOMPARE(reveal::AnswerStartSize(16), 15);
        QCOMPARE(reveal::AnswerStartSize(8), 23);
    }

    void digits_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("width");
        QTest::addColumn<QByteArray>("shown");
        QTest::newRow("points 950") << 950 << 4 << QByteArray("0950");
        QTest::newRow("points 0") << 0 << 4 << QByteArray("0000");
        QTest::newRow("points 1000") << 1000 << 4 << QByteArray("1000");
        QTest::newRow("score 985") << 985 << 5 << QByteArray("00985");
        QTest::newRow("score too long") << 123456 << 5 << QByteArray("123456");
    }
    void digits() {
        QFETCH(int, value);
        QFETCH(int, width);
        QFETCH(QByteArray, shown);
        QCOMPARE(reveal::Digits(value, width), shown);
    }

    // Twelve moves take the tip once round the face, through 3, 6 and 9.
    void handWalk() {
        double x = 0, y = -1;
        for (int k = 1; k <= 12; ++k) {
            x += reveal::HandStep(k).dx;
            y += reveal::HandStep(k).dy;
            if (k == 3) QVERIFY(qFuzzyCompare(x, 1.0) && qFuzzyIsNull(y));
            if (k == 6) QVERIFY(qFuzzyIsNull(x) && qFuzzyCompare(y, 1.0));
            if (k == 9) QVERIFY(qFuzzyCompare(x, -1.0) && qFuzzyIsNull(y));
        }
        QVERIFY(qFuzzyIsNull(x) && qFuzzyCompare(y, -1.0));
    }

    // The points: 5 a tick while the clock runs; a miss leaves 100 less
    // than at the last Reveal, whatever the ticks; ten misses lose the picture.
    void pointsTable_data() {
        QTest::addColumn<QList<int>>("misses");   // ticks before each wrong answer (-1: a time-out)
        QTest::addColumn<int>("ticksBeforeRight");   // -1: no right answer
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("pointsShown");
        QTest::newRow("right after three ticks") << QList<int>{} << 3 << 985 << 985;
        QTest::newRow("900 then 890") << QList<int>{4} << 2 << 890 << 890;
        QTest::newRow("time-out then right at once") << QList<int>{-1} << 0 << 900 << 900;
        QTest::newRow("eleven ticks") << QList<int>{} << 11 << 945 << 945;
        QTest::newRow("ten failures") << QList<int>{0, 5, -1, 1, 2, -1, 3, 0, 11, -1} << -1 << 0 << 0;
    }
    void pointsTable() {
        QFETCH(QList<int>, misses);
        QFETCH(int, ticksBeforeRight);
        QFETCH(int, score);
        QFETCH(int, pointsShown);
        reveal::Game g = revealStarted(1);
        reveal::Game::Outcome o;
        for (int i = 0; i < misses.size(); ++i) {
            revealOpenTile(g);
            if (misses[i] < 0) {
                revealTicks(g, 11);
                o = g.clockTick();
                QCOMPARE(o.kind, RevealKind::TimeUp);
            } else {
                revealTicks(g, misses[i]);
                o = g.answer("wrong");
                QCOMPARE(o.kind, RevealKind::Wrong);
            }
            QCOMPARE(g.points(), 1000 - 100 * (i + 1));
            QCOMPARE(g.misses(), i + 1);
        }
        if (ticksBeforeRight >= 0) {
            revealOpenTile(g);
            revealTicks(g, ticksBeforeRight);
            o = g.answer("right");
            QCOMPARE(o.kind, RevealKind::Right);
            QVERIFY(!o.pictureLost);
        } else {
            QVERIFY(o.pictureLost);
            QVERIFY(!o.again);
        }
        QVERIFY(o.pictureOver);
        QCOMPARE(g.coveredCount(), 0);
        QCOMPARE(g.score(0), long(score));
        QCOMPARE(g.points(), pointsShown);
        QVERIFY(g.phase() == reveal::Game::Phase::PictureOver);
    }

    // Two players: a miss passes the turn (also the one that loses the
    // picture), a right answer keeps it for the next picture.
    void turnPassing() {
        reveal::Game g = revealStarted(2);
        const int first = g.currentPlayer();
        revealOpenTile(g);
        reveal::Game::Outcome o = g.answer("wrong");
        QVERIFY(o.turnPassed);
        QCOMPARE(g.currentPlayer(), 1 - first);
        revealOpenTile(g);
        revealTicks(g, 11);
        o = g.clockTick();
        QVERIFY(o.turnPassed);
        QCOMPARE(g.currentPlayer(), first);
        revealOpenTile(g);
        o = g.answer("right");
        QVERIFY(!o.turnPassed);
        QCOMPARE(g.score(first), 800L);
        QCOMPARE(g.score(1 - first), 0L);
        QVERIFY(g.next("right"));
        QCOMPARE(g.currentPlayer(), first);
        QCOMPARE(g.points(), 1000);
        QCOMPARE(g.coveredCount(), 16);
        // Ten misses: the tenth passes the turn and that player scores 0.
        for (int i = 0; i < 10; ++i) {
            revealOpenTile(g);
            o = g.answer("wrong");
        }
        QVERIFY(o.pictureLost && o.turnPassed);
        QCOMPARE(g.currentPlayer(), first);   // ten passes: back to the first
        QCOMPARE(g.score(first), 800L);
    }

    // One player: the turn never changes; the first Start draws nobody.
    void onePlayerKeepsTheTurn() {
        for (std::uint64_t seed = 1; seed < 20; ++seed) {
            basic::Random::seed(seed);
            reveal::Game g = revealStarted(1);
            QCOMPARE(g.currentPlayer(), 0);
            revealOpenTile(g);
            QVERIFY(!g.answer("wrong").turnPassed);
            QCOMPARE(g.currentPlayer(), 0);
        }
        std::set<int> firsts;
        for (std::uint64_t seed = 1; seed < 40; ++seed) {
            basic::Random::seed(seed);
            firsts.insert(revealStarted(2).currentPlayer());
        }
        QCOMPARE(firsts.size(), size_t(2));
    }

    // Clicks count only while the clock runs; Reveal only during the hops;
    // the highlight lights covered tiles only.
    void answersOnlyWhileTheClockRuns() {
        reveal::Game g(2, "right");
        QCOMPARE(g.answer("right").kind, RevealKind::None);   // before the choice
        g.choosePlayers(1);
        QCOMPARE(g.answer("right").kind, RevealKind::None);   // before Start
        g.start();
        QCOMPARE(g.answer("right").kind, RevealKind::None);   // during the highlight
        g.highlightTick();
        g.requestReveal();
        const int saved = g.savedPoints();
        g.requestReveal();
        QCOMPARE(g.savedPoints(), saved);
        g.highlightTick();
        QCOMPARE(g.answer("right").kind, RevealKind::None);   // while the tile goes
        const int opened = g.openTick();
        QVERIFY(!g.covered(opened));
        QCOMPARE(g.answer("right").kind, RevealKind::Right);
        QCOMPARE(g.answer("right").kind, RevealKind::None);   // the picture is over
        // The highlight never lands on an open tile.
        QVERIFY(g.next("right"));
        for (int i = 0; i < 15; ++i) {
            for (int hop = 0; hop < 30; ++hop) {
                const int lit = g.highlightTick().lit;
                QVERIFY(g.covered(lit));
            }
            g.requestReveal();
            g.highlightTick();
            g.openTick();
            revealTicks(g, 11);
            if (i < 9) QVERIFY(g.clockTick().again);
            else break;
        }
    }

    // The last picture ends the game; Next then has nothing to start.
    void gameOverAfterTheLastPicture() {
        reveal::Game g = revealStarted(1, 2);
        revealOpenTile(g);
        reveal::Game::Outcome o = g.answer("right");
        QVERIFY(o.pictureOver && !o.gameOver);
        QVERIFY(g.next("other"));
        QCOMPARE(g.picturesShown(), 2);
        revealOpenTile(g);
        o = g.answer("other");
        QVERIFY(o.gameOver);
        QVERIFY(g.phase() == reveal::Game::Phase::GameOver);
        QVERIFY(!g.next("x"));
        QCOMPARE(g.score(0), 2000L);
    }

    // The list always holds the picture's pair, never a pair twice, and
    // shows each drawn answer once.
    void listHoldsThePicture() {
        for (std::uint64_t seed = 1; seed <= 300; ++seed) {
            basic::Random::seed(seed);
            const int picture = basic::Random::below(20);
            const reveal::AnswerList l = reveal::DrawAnswerList(20, 8, picture);
            QVERIFY(l.ok);
            QVERIFY(l.holds(picture));
            QCOMPARE(std::set<int>(l.items.begin(), l.items.end()).size(), size_t(8));
            QCOMPARE(std::set<int>(l.shown.begin(), l.shown.end()).size(), size_t(8));
            // The first picture is one of the list's pairs, by index.
            const reveal::AnswerList first = reveal::DrawAnswerList(20, 8);
            QVERIFY(first.holds(reveal::DrawListedPicture(first)));
        }
        QVERIFY(!reveal::DrawAnswerList(5, 8).ok);
    }

    void unusedPictures() {
        std::vector<bool> used(6, true);
        QCOMPARE(reveal::DrawUnusedPicture(used), -1);
        used[4] = false;
        for (int i = 0; i < 10; ++i) QCOMPARE(reveal::DrawUnusedPicture(used), 4);
    }
};

QL_REGISTER_TEST(RevealRulesTest)
#include "RevealRulesTest.moc"
