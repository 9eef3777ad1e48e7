/*
 * Tests the snake word game's rules on its 10 × 10 grid of cells 0 to 99: which cell pairs are
 * neighbours, random snake paths over many seeds, the grid of snake letters, decoy copies and
 * filler, the countdown clock and points per second, and the closing crawl of the snake round the
 * edges into its drain cell. Random results are pinned by seeding basic::Random before each build,
 * and snakePathValid checks every path the same way.
 */
#include "common/TestRegistry.h"
#include "platform/Basic.h"
#include "wordgames/LetterTable.h"
#include "wordgames/SnakeRules.h"
#include <QTest>
#include <set>

namespace wordgames {

namespace {
// A path is valid when it enters no cell twice and every step goes one
// cell left, right, up or down without leaving its row sideways.
bool snakePathValid(const std::vector<int>& cells) {
    std::set<int> seen;
    for (size_t i = 0; i < cells.size(); ++i) {
        // A cell outside 0 to 99 or met a second time fails at once; set::insert reports a repeat
        // with false in second.
        if (cells[i] < 0 || cells[i] >= 100 || !seen.insert(cells[i]).second) return false;
        if (i > 0 && !snake::Orthogonal(cells[i - 1], cells[i])) return false;
    }
    return true;
}
} // namespace

class SnakeRulesTest : public QObject {
    Q_OBJECT
private slots:
    // Cells run row by row, ten to a row, so 9 and 10 differ by one yet lie in different rows and
    // are not neighbours.
    void neighboursNeverWrapRows_data() {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<bool>("orthogonal");
        QTest::newRow("right") << 0 << 1 << true;
        QTest::newRow("down") << 5 << 15 << true;
        QTest::newRow("up") << 55 << 45 << true;
        QTest::newRow("left") << 38 << 37 << true;
        QTest::newRow("end of a row to the next") << 9 << 10 << false;
        QTest::newRow("start of a row to the last") << 20 << 19 << false;
        QTest::newRow("diagonal") << 0 << 11 << false;
        QTest::newRow("off the grid") << 99 << 100 << false;
        QTest::newRow("two cells away") << 3 << 5 << false;
        QTest::newRow("the same cell") << 7 << 7 << false;
    }
    void neighboursNeverWrapRows() {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(bool, orthogonal);
        QCOMPARE(snake::Orthogonal(a, b), orthogonal);
    }

    // Over 400 seeds each short path must have exactly the length asked and be valid; 45-cell
    // paths must be valid too, and over all seeds at least one needs a restart.
    void pathsAreValidOverManySeeds() {
        int restarts = 0;
        for (quint64 seed = 1; seed <= 400; ++seed) {
            basic::Random::seed(seed);
            for (int length : {1, 2, 7, 15, 30}) {
                const snake::SnakePath p = snake::LaySnakePath(length);
                QCOMPARE(int(p.cells.size()), length);
                QVERIFY2(snakePathValid(p.cells), qPrintable(QString("seed %1 length %2").arg(seed).arg(length)));
            }
            // Long paths run into dead ends and are laid again.
            const snake::SnakePath longPath = snake::LaySnakePath(45);
            QVERIFY(snakePathValid(longPath.cells));
            QCOMPARE(int(longPath.cells.size()), 45);
            restarts += longPath.restarts;
        }
        QVERIFY(restarts > 0);
    }

    // Each snake letter gets decoys extra copies; the letter with an repeated letter case checks
    // copies per occurrence.
    void gridHoldsSnakeDecoysAndFiller_data() {
        QTest::addColumn<QByteArray>("letters");
        QTest::addColumn<int>("decoys");
        QTest::newRow("one letter: 15 more copies") << QByteArray("q") << 15;
        QTest::newRow("four letters: 3 copies each") << QByteArray("qrst") << 3;
        QTest::newRow("fifteen: 1 copy each") << QByteArray("abcdefghijklmno") << 1;
        QTest::newRow("a repeated letter") << QByteArray("noon") << 3;
    }
    void gridHoldsSnakeDecoysAndFiller() {
        QFETCH(QByteArray, letters);
        QFETCH(int, decoys);
        // Filler drawn from a table without the snake's letters, so every
        // copy can be counted.
        const QByteArray filler = "XYZ";
        for (quint64 seed = 1; seed <= 30; ++seed) {
            basic::Random::seed(seed);
            const snake::SnakeGrid g = snake::BuildSnakeGrid(letters, decoys, filler);
            QVERIFY(snakePathValid(g.path));
            QCOMPARE(int(g.path.size()), int(letters.size()));
            for (int i = 0; i < letters.size(); ++i) QCOMPARE(g.letters[size_t(g.path[size_t(i)])], letters[i]);
            int fillerCells = 0;
            for (char c : g.letters) {
                QVERIFY(c != 0);
                if (filler.contains(c)) ++fillerCells;
            }
            // Every cell not holding the snake or a copy holds filler: four letters with 3 decoys
            // leave 100 − 4 × 4 = 84.
            QCOMPARE(fillerCells, 100 - int(letters.size()) * (1 + decoys));
            // A repeated letter counts once per occurrence, so in noon n and o each appear 2 × 4 =
            // 8 times.
            for (char c : letters)
                QCOMPARE(int(std::count(g.letters.begin(), g.letters.end(), c)),
                         int(letters.count(c)) * (1 + decoys));
        }
    }

    void fillerFollowsTheTableByPosition() {
        // The snake's table draws "æ" twice as often as any other letter.
        const QByteArray table = LetterTable();
        std::array<int, 256> counts{};
        for (quint64 seed = 1; seed <= 200; ++seed) {
            basic::Random::seed(seed);
            // A one-letter snake of "!" with no decoys leaves 99 filler cells per seed; the
            // snake's own cell is skipped so only filler is counted, and "!" must never come up as
            // filler.
            const snake::SnakeGrid g = snake::BuildSnakeGrid("!", 0, table);
            for (size_t i = 0; i < 100; ++i)
                if (int(i) != g.path[0]) ++counts[size_t(uchar(g.letters[i]))];
        }
        const double ae = counts[0xE6];
        const double a = counts[size_t('a')];
        // Requiring 1.5 times rather than twice leaves room for chance over 200 seeds.
        QVERIFY2(ae > 1.5 * a, qPrintable(QString("æ %1, a %2").arg(ae).arg(a)));
        QCOMPARE(counts[size_t('!')], 0);
    }

    // ClockBack takes one second off an m:ss string, borrowing a minute at :00, and leaves 0:00 as
    // it is.
    void clockGoesBackBySecondDigits_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("3:00") << QByteArray("3:00") << QByteArray("2:59");
        QTest::newRow("1:00") << QByteArray("1:00") << QByteArray("0:59");
        QTest::newRow("0:10") << QByteArray("0:10") << QByteArray("0:09");
        QTest::newRow("2:41") << QByteArray("2:41") << QByteArray("2:40");
        QTest::newRow("0:01") << QByteArray("0:01") << QByteArray("0:00");
        QTest::newRow("0:00 stays") << QByteArray("0:00") << QByteArray("0:00");
    }
    void clockGoesBackBySecondDigits() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QCOMPARE(snake::ClockBack(before), after);
    }

    // From TurnPoints each tick takes 10 points (400 − 10 × second); flash is −1 above 300 and at
    // 0, else 1 on a multiple of 20 and 0 between, and the map shows once, at 200. After 40 ticks
    // the points are 0 and the clock reads 2:20; the 41st tick reveals.
    void pointsFlashMapAndRevealBySeconds() {
        int points = snake::TurnPoints;
        QByteArray clock = "3:00";
        int maps = 0;
        for (int second = 1; second <= 41; ++second) {
            const snake::SnakeSecond r = snake::SnakeTick(points, clock);
            QVERIFY(!r.timeUp);
            if (second == 41) {
                QVERIFY(r.reveal);                   // one second after the points reach 0
                QCOMPARE(r.points, 0);
                QCOMPARE(r.clock, clock);           // the clock stands during the reveal
                break;
            }
            QVERIFY(!r.reveal);
            QCOMPARE(r.points, 400 - 10 * second);
            if (r.points > 300 || r.points == 0) QCOMPARE(r.flash, -1);
            else QCOMPARE(r.flash, r.points % 20 == 0 ? 1 : 0);
            if (r.showMap) {
                ++maps;
                QCOMPARE(r.points, 200);
            }
            points = r.points;
            clock = r.clock;
        }
        QCOMPARE(maps, 1);
        QCOMPARE(clock, QByteArray("2:20"));
        // flash follows the points after the tick: 310 drops to 300, a multiple of 20, so 1; 300
        // drops to 290, so 0.
        QCOMPARE(snake::SnakeTick(310, "0:05").flash, 1);
        QCOMPARE(snake::SnakeTick(300, "0:05").flash, 0);
    }

    // A tick that takes the clock to 0:00 sets both timeUp and reveal; with the clock off (false)
    // the clock string is not used and the points still fall by 10.
    void clockAtZeroRevealsAndEnds() {
        const snake::SnakeSecond r = snake::SnakeTick(300, "0:01");
        QVERIFY(r.timeUp && r.reveal);
        QCOMPARE(r.clock, QByteArray("0:00"));
        QCOMPARE(r.flash, -1);                       // nothing more in that tick
        // Without a game clock only the points run.
        const snake::SnakeSecond free = snake::SnakeTick(300, "", false);
        QVERIFY(!free.timeUp && !free.reveal);
        QCOMPARE(free.points, 290);
    }

    // Over 300 seeds, snakes of 1 to 15 cells crawl until tick returns false, with 2000 ticks as a
    // cap; each crawl must end with the head in DrainCell, every cell hidden and the interval back
    // at 500.
    void crawlEndsInCellNinetyFromAnySnake() {
        for (quint64 seed = 1; seed <= 300; ++seed) {
            basic::Random::seed(seed);
            const int length = int(seed % 15) + 1;
            snake::SnakeCrawl crawl(snake::LaySnakePath(length).cells);
            std::vector<int> heads{crawl.cells[0]};
            std::vector<int> intervals;
            int ticks = 0;
            while (crawl.tick() && ticks < 2000) {
                ++ticks;
                intervals.push_back(crawl.interval);
                // The head can stay put for some ticks, so only a change of head is recorded.
                if (crawl.cells[0] != heads.back()) {
                    // The head moves one cell at a time and never wraps.
                    QVERIFY(snake::Orthogonal(heads.back(), crawl.cells[0]));
                    heads.push_back(crawl.cells[0]);
                }
            }
            QVERIFY2(crawl.finished(), qPrintable(QString("seed %1").arg(seed)));
            QCOMPARE(heads.back(), snake::DrainCell);
            for (bool shown : crawl.shown) QVERIFY(!shown);
            QCOMPARE(crawl.interval, 500);
            // 500 first, then 50, 40, 30, 20 and 10 from then on.
            const std::vector<int> speeds = {50, 40, 30, 20, 10, 10};
            // A short crawl may have fewer ticks than the list, so only the recorded intervals are
            // compared.
            for (size_t i = 0; i < std::min(intervals.size(), speeds.size()); ++i) QCOMPARE(intervals[i], speeds[i]);
        }
    }

    void crawlRunsRoundTheEdges() {
        // A head in the middle goes left, up, right along the top, down
        // the right edge and left along the bottom.
        snake::SnakeCrawl crawl({44, 45});
        std::vector<int> heads{44};
        while (crawl.tick())
            if (crawl.cells[0] != heads.back()) heads.push_back(crawl.cells[0]);
        const std::vector<int> expected = {44, 43, 42, 41, 40, 30, 20, 10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9,
                                           19, 29, 39, 49, 59, 69, 79, 89, 99, 98, 97, 96, 95, 94, 93, 92, 91, 90};
        QCOMPARE(heads, expected);
        // A single cell goes the whole way round too, then vanishes in the corner.
        snake::SnakeCrawl one({90});
        int ticks = 0;
        while (one.tick()) ++ticks;
        QCOMPARE(ticks, 36);
        QCOMPARE(one.cells[0], snake::DrainCell);
        QVERIFY(!one.shown[0]);
    }
};

QL_REGISTER_TEST(SnakeRulesTest)

} // namespace wordgames

#include "SnakeRulesTest.moc"
