#include "common/TestRegistry.h"
#include "platform/Basic.h"
#include "platform/CodePage.h"
#include "spellgames/MazeRules.h"
#include "spellgames/SpellingKit.h"
#include <QTest>

using maze::MazeGame;
using maze::Walls;

namespace {
QByteArray mzShown(const QByteArray& masked) { return QByteArray(masked).replace(spelling::HiddenLetterMark, '#'); }

// Letters laid per caption (fillers excluded).
QMap<QByteArray, int> mzLaid(const maze::WordBoard& b) {
    QMap<QByteArray, int> m;
    for (int i = 0; i < maze::CellCount; ++i)
        if (b.taken[size_t(i)]) m[b.captions[size_t(i)]]++;
    return m;
}

// A game on the answers with its first word fixed and nothing random
// left to chance: no walls, the lock released.
MazeGame mzGame(const TextList& answers, std::uint64_t seed = 1) {
    basic::Random::seed(seed);
    MazeGame g(answers, int(answers.size()), 0);
    g.start();
    g.walls = Walls{};
    g.lockTick();
    return g;
}

// Walks the player to a cell over an open board (no walls).
void mzWalkTo(MazeGame& g, int cell) {
    while (maze::ColumnOf(g.playerCell) < maze::ColumnOf(cell)) g.key(39);
    while (maze::ColumnOf(g.playerCell) > maze::ColumnOf(cell)) g.key(37);
    while (maze::RowOf(g.playerCell) < maze::RowOf(cell)) g.key(40);
    while (maze::RowOf(g.playerCell) > maze::RowOf(cell)) g.key(38);
}

int mzCellShowing(const MazeGame& g, const QByteArray& caption, int avoid = -1) {
    for (int i = 0; i < maze::CellCount; ++i)
        if (i != avoid && g.board.captions[size_t(i)] == caption && i != g.chaserCells[0]) return i;
    return -1;
}
} // namespace

class MazeRulesTest : public QObject {
    Q_OBJECT
private slots:
    // Word changes reseed from the clock; keep the tests' seeds.
    void initTestCase() { basic::Random::clockSeedHeld = true; }
    void cleanupTestCase() { basic::Random::clockSeedHeld = false; }

    void wallTablesAndTheirPromises() {
        QCOMPARE(int(maze::VerticalWallCells().size()), 69);
        QCOMPARE(int(maze::HorizontalWallCells().size()), 57);
        for (int c : maze::VerticalWallCells()) QVERIFY(maze::ColumnOf(c) != 0);
        for (int c : maze::HorizontalWallCells()) QVERIFY(maze::RowOf(c) != 0);
        const Walls all = maze::AllListedWalls();
        QVERIFY(maze::MazeConnected(all));
        QCOMPARE(maze::OpenPassages(all), 178);
        for (int c = 0; c < maze::CellCount; ++c) QVERIFY2(all.openSides(c) > 0, qPrintable(QString::number(c)));
        QCOMPARE(maze::CellLeft(0), 2400.0);
        QCOMPARE(maze::CellTop(164), 2520.0 + 4800);
        QCOMPARE(maze::CellLeft(164), 2400.0 + 480 * 14);
    }

    // How often a listed wall stays, over many mazes.
    void wallKeepRates_data() {
        QTest::addColumn<int>("words");       // -1: the first maze
        QTest::addColumn<double>("expected");
        QTest::newRow("first maze") << -1 << 1.0 / 3;
        QTest::newRow("after one word") << 1 << 100.0 / 297;
        QTest::newRow("after 33 words") << 33 << 100.0 / 201;
        QTest::newRow("after 50 words") << 50 << 100.0 / 150;
        QTest::newRow("after 67 words") << 67 << 1.0;
        QTest::newRow("after 120 words") << 120 << 1.0;
    }
    void wallKeepRates() {
        QFETCH(int, words);
        QFETCH(double, expected);
        basic::Random::seed(99);
        const int listed = int(maze::VerticalWallCells().size() + maze::HorizontalWallCells().size());
        int kept = 0, mazes = 300;
        for (int m = 0; m < mazes; ++m) {
            const Walls w = words < 0 ? maze::BuildFirstMaze() : maze::BuildLaterMaze(words);
            for (int c = 0; c < maze::CellCount; ++c) kept += int(w.vert[size_t(c)]) + int(w.hor[size_t(c)]);
            // Only listed walls ever show, and the maze stays joined.
            QVERIFY(maze::MazeConnected(w));
        }
        const double rate = double(kept) / (listed * mazes);
        QVERIFY2(std::abs(rate - expected) < 0.02, qPrintable(QString::number(rate)));
    }

    void copiesTable() {
        const QList<int> copies{120, 60, 40, 30, 24, 20, 17, 15, 13, 12, 10, 10};
        for (int n = 1; n <= 12; ++n) QCOMPARE(maze::CopiesOfEachLetter(n), copies[n - 1]);
    }

    void lettersLaidPerAnswer_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("shown");
        QTest::addColumn<int>("laidCells");
        QTest::newRow("one letter") << QByteArray(" a ") << QByteArray("#") << 120;
        QTest::newRow("seven letters") << QByteArray("giraffe") << QByteArray("#######") << 119;
        QTest::newRow("twelve letters") << QByteArray("abcdefghijkl") << QByteArray("############") << 120;
        QTest::newRow("ice-cream") << QByteArray("ice-cream") << QByteArray("###-#####") << 120;
        QTest::newRow("digits") << QByteArray("R2-D2") << QByteArray("##-##") << 120;
    }
    void lettersLaidPerAnswer() {
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, shown);
        QFETCH(int, laidCells);
        basic::Random::seed(5);
        const maze::WordBoard b = maze::SetUpWord(answer, maze::MazeGame({}, 0, 0).alphabet, 0);
        QCOMPARE(mzShown(b.display), shown);
        QCOMPARE(int(std::count(b.taken.begin(), b.taken.end(), true)), laidCells);
        // Each occurrence laid in upper case, the same number of times.
        QMap<QByteArray, int> expected;
        for (int p : b.playedPositions) expected[QByteArray(1, char(std::toupper(b.answer[p])))] += b.copies;
        QCOMPARE(mzLaid(b), expected);
        // Every cell shows something: laid letters or fillers in upper case.
        for (const QByteArray& c : b.captions) {
            QCOMPARE(c.size(), 1);
            QCOMPARE(c, spelling::UpperText(c, 0));
        }
    }

    void iceCreamNeedsItsLettersInOrder() {
        MazeGame g = mzGame({"ice-cream"});
        QCOMPARE(g.board.copies, 15);
        QCOMPARE(mzLaid(g.board).value("C"), 30);
        QCOMPARE(mzLaid(g.board).value("E"), 30);
        QByteArray needed;
        while (g.board.nextMark >= 0) {
            const QByteArray letter(1, char(std::toupper(g.board.answer[g.board.nextMark])));
            needed += letter;
            const int cell = mzCellShowing(g, letter);
            QVERIFY(cell >= 0);
            mzWalkTo(g, cell);
            g.flashRunning = false;   // a chaser met on the way does not matter here
            g.gameOver = false;
            const MazeGame::KeyResult r = g.key(90);
            QVERIFY(r == MazeGame::KeyResult::RightZap || r == MazeGame::KeyResult::WordDone ||
                    r == MazeGame::KeyResult::Caught);
            if (r == MazeGame::KeyResult::WordDone) break;
        }
        QCOMPARE(needed, QByteArray("ICECREAM"));
        QCOMPARE(g.wordsSolved, 1);
    }

    void longAnswerPlaysAWindowOfTwelve() {
        for (int seed = 1; seed <= 40; ++seed) {
            basic::Random::seed(seed);
            const QByteArray answer = "the quick brown fox jumps";   // 21 letters
            const maze::WordBoard b = maze::SetUpWord(answer, maze::MazeGame({}, 0, 0).alphabet, 0);
            QCOMPARE(int(b.playedPositions.size()), 12);
            QCOMPARE(b.copies, 10);
            QCOMPARE(int(b.display.count(spelling::HiddenLetterMark)), 12);
            QVERIFY(b.playedPositions.front() < int(answer.size()));
            // Letters outside the window show, so some letters remain visible.
            int shownLetters = 0;
            for (char c : b.display) shownLetters += std::isalpha(uchar(c)) ? 1 : 0;
            QCOMPARE(shownLetters, 21 - 12);
        }
    }

    void fillerAndEmptyCellZaps() {
        MazeGame g = mzGame({"q"});
        // Put a filler Q beside the player and zap it: right.
        const int beside = g.playerCell + 1;
        g.board.taken[size_t(beside)] = false;
        g.board.captions[size_t(beside)] = "Q";
        g.key(39);
        QCOMPARE(g.key(90), MazeGame::KeyResult::WordDone);
        QCOMPARE(g.score, 10L + 151);
        // A cell emptied by a zap is wrong, and the keys lock for a second.
        MazeGame h = mzGame({"ab"});
        h.board.captions[size_t(h.playerCell)].clear();
        QCOMPARE(h.key(90), MazeGame::KeyResult::WrongZap);
        QCOMPARE(h.redCell, h.playerCell);
        QVERIFY(h.lockRunning);
        QCOMPARE(h.key(39), MazeGame::KeyResult::Ignored);
        QCOMPARE(h.score, 0L);
        h.lockTick();
        QCOMPARE(h.redCell, -1);
        QCOMPARE(h.key(39), MazeGame::KeyResult::Moved);
    }

    void keysLockedInTheFirstSecondAndAfterTheGame() {
        basic::Random::seed(3);
        MazeGame g({"cat"}, 1, 0);
        g.start();
        QVERIFY(g.lockRunning);
        for (int code : {37, 38, 39, 40, 90}) QCOMPARE(g.key(code), MazeGame::KeyResult::Ignored);
        QCOMPARE(g.playerCell, maze::PlayerHome);
        g.lockTick();
        g.gameOver = true;
        QCOMPARE(g.key(39), MazeGame::KeyResult::Ignored);
    }

    void movesStopAtWallsAndEdges() {
        MazeGame g = mzGame({"cat"});
        g.walls.vert[size_t(g.playerCell + 1)] = true;
        QCOMPARE(g.key(39), MazeGame::KeyResult::Refused);
        g.playerCell = 14;   // top right corner; chaser 2 sleeps there harmlessly
        QCOMPARE(g.key(39), MazeGame::KeyResult::Refused);
        QCOMPARE(g.key(38), MazeGame::KeyResult::Refused);
        QCOMPARE(g.playerCell, 14);
        QVERIFY(!g.flashRunning);
        g.playerCell = 150;
        QCOMPARE(g.key(40), MazeGame::KeyResult::Refused);
        QCOMPARE(g.key(37), MazeGame::KeyResult::Refused);
    }

    void barTicksAndBonus() {
        MazeGame g = mzGame({"cat"});
        int ticks = 0;
        while (!g.barTick()) ++ticks;
        QCOMPARE(ticks + 1, 295);
        QVERIFY(g.flashRunning);
        QVERIFY(!g.barShown);
        QVERIFY(!g.barRunning);
        // Bonus: the fill's height over 35.
        MazeGame h = mzGame({"cat", "dog"});
        for (int i = 0; i < 100; ++i) h.barTick();
        h.completeWord();
        QCOMPARE(h.lastBonus, int((5295 - 1800) / 35));
        QCOMPARE(h.barHeight, MazeGame::BarFull);
    }

    void catchAndLives() {
        MazeGame g = mzGame({"cat"});
        g.playerCell = 1;
        g.chaserCells[0] = 0;
        QCOMPARE(g.key(37), MazeGame::KeyResult::Caught);
        int flashes = 0;
        while (g.flashTick() >= 0) ++flashes;
        QCOMPARE(flashes, 59);
        QCOMPARE(g.lives, 2);
        QCOMPARE(g.playerCell, maze::PlayerHome);
        QCOMPARE(g.chaserCells, maze::ChaserHomes);
        QVERIFY(g.barRunning);
        QVERIFY(g.chaserRunning[0]);
        QVERIFY(!g.chaserRunning[1]);
        // Two more: game over, once.
        for (int life = 0; life < 2; ++life) {
            QVERIFY(g.barTick() || [&] {
                while (!g.barTick()) {}
                return true;
            }());
            while (g.flashTick() >= 0) {}
        }
        QCOMPARE(g.lives, 0);
        QVERIFY(g.gameOver);
        QVERIFY(g.gameOverNow);
        QCOMPARE(g.key(39), MazeGame::KeyResult::Ignored);
        QVERIFY(!g.chaserTick(0));
    }

    // One chaser tick on an open board.
    void chaserStepTable_data() {
        QTest::addColumn<int>("chaser");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("player");
        QTest::addColumn<QList<int>>("walls");   // +n: vertical wall of cell n, -n: horizontal wall of cell n
        QTest::addColumn<int>("to");             // -2: any open neighbour (random)
        // Player two right and two down: chaser 1 goes sideways, 2 down.
        QTest::newRow("1 tie sideways") << 0 << 32 << 64 << QList<int>{} << 33;
        QTest::newRow("2 tie down") << 1 << 32 << 64 << QList<int>{} << 47;
        QTest::newRow("1 farther down") << 0 << 32 << 78 << QList<int>{} << 47;
        QTest::newRow("2 farther right") << 1 << 32 << 50 << QList<int>{} << 33;
        QTest::newRow("1 right blocked, goes down") << 0 << 32 << 64 << QList<int>{33} << 47;
        QTest::newRow("3 sideways only") << 2 << 32 << 64 << QList<int>{} << 33;
        QTest::newRow("3 same column goes down") << 2 << 32 << 77 << QList<int>{} << 47;
        QTest::newRow("4 up or down only") << 3 << 32 << 64 << QList<int>{} << 47;
        QTest::newRow("4 same row sideways") << 3 << 32 << 36 << QList<int>{} << 33;
        QTest::newRow("3 wall on its side, random") << 2 << 32 << 64 << QList<int>{33} << -2;
        QTest::newRow("4 left toward player") << 3 << 36 << 32 << QList<int>{} << 35;
        QTest::newRow("1 up") << 0 << 77 << 2 << QList<int>{} << 62;
    }
    void chaserStepTable() {
        QFETCH(int, chaser);
        QFETCH(int, from);
        QFETCH(int, player);
        QFETCH(QList<int>, walls);
        QFETCH(int, to);
        Walls w;
        for (int x : walls) (x > 0 ? w.vert : w.hor)[size_t(std::abs(x))] = true;
        std::array<int, 4> cells = {0, 14, 150, 164};
        cells[size_t(chaser)] = from;
        for (int seed = 1; seed <= 20; ++seed) {
            basic::Random::seed(seed);
            const int got = maze::ChaserStep(chaser, cells, player, w);
            if (to == -2) {
                // A random step through an open side (never through the wall).
                QVERIFY(got == from - 1 || got == from - 15 || got == from + 15);
            } else {
                QCOMPARE(got, to);
            }
        }
    }

    void chasersBlockAndSleepersStillBlock() {
        Walls w;
        // Chaser 1 next to sleeping chaser 2's corner, player beyond it.
        std::array<int, 4> cells = {13, 14, 150, 164};
        QCOMPARE(maze::ChaserStep(0, cells, 14, w), 13);   // cannot step onto a sleeper, even onto the player there
        cells = {13, 44, 150, 164};
        QCOMPARE(maze::ChaserStep(0, cells, 43, w), 13 + 15);
        // Over many random walks chaser 1 never enters the corners.
        basic::Random::seed(11);
        MazeGame g = mzGame({"cat"});
        g.walls = maze::BuildFirstMaze();
        for (int i = 0; i < 3000; ++i) {
            g.playerCell = basic::Random::below(maze::CellCount);
            g.flashRunning = false;
            g.chaserTick(0);
            QVERIFY(g.chaserCells[0] != 14 && g.chaserCells[0] != 150 && g.chaserCells[0] != 164);
        }
    }

    void chaserCatchesOnThePlayersCell() {
        MazeGame g = mzGame({"cat"});
        g.playerCell = 1;
        QVERIFY(g.chaserTick(0));
        QVERIFY(g.flashRunning);
        QVERIFY(!g.barRunning);
        QVERIFY(!g.chaserRunning[0]);
    }

    void joiningMovesChasersOffThePlayer() {
        MazeGame g = mzGame({"a"});
        // Word 7 solved with the player on cell 14: chaser 2 starts from 150.
        g.wordsSolved = 6;
        g.playerCell = 14;
        g.completeWord();
        QVERIFY(g.chaserJoined[1]);
        QVERIFY(g.chaserRunning[1]);
        QCOMPARE(g.chaserCells[1], 150);
        QCOMPARE(g.playerCell, 14);
        // Chaser 3 takes chaser 4's corner when that is free of others.
        g.wordsSolved = 12;
        g.playerCell = 150;
        g.chaserCells = {0, 40, 150, 164};
        g.completeWord();
        QCOMPARE(g.chaserCells[2], 164);
        // ... or a drawn cell when chaser 4 shares a cell with chaser 1 or 2.
        g.wordsSolved = 12;
        g.chaserJoined[2] = false;
        g.playerCell = 150;
        g.chaserCells = {164, 40, 150, 164};
        for (int seed = 1; seed < 30; ++seed) {
            basic::Random::seed(seed);
            MazeGame h = g;
            h.completeWord();
            QVERIFY(h.chaserCells[2] != 164 && h.chaserCells[2] != 40 && h.chaserCells[2] != 150);
        }
        // Chaser 4 is drawn off the player too.
        g.wordsSolved = 18;
        g.playerCell = 164;
        g.chaserCells = {0, 14, 150, 164};
        g.completeWord();
        QVERIFY(g.chaserCells[3] != 164 && g.chaserCells[3] != 0 && g.chaserCells[3] != 14 && g.chaserCells[3] != 150);
        QVERIFY(g.chaserRunning[3]);
    }

    void intervalSequenceAndFloor() {
        MazeGame g = mzGame({"a"});
        QList<int> chaser1;
        for (int w = 1; w <= 60; ++w) {
            g.completeWord();
            chaser1 << g.intervals[0];
            // The steps between the chasers hold until the rule runs out.
            if (w <= 46) QCOMPARE(g.intervals[1] - g.intervals[0], 100);
        }
        QCOMPARE(chaser1.mid(25, 6), (QList<int>{824, 842, 854, 860, 860, 854}));
        QCOMPARE(chaser1[39], 530);
        QCOMPARE(chaser1[44], 140);
        QCOMPARE(chaser1[45], 44);
        // The rule would give -58 at word 47: the interval stays.
        QCOMPARE(chaser1[46], 44);
        for (int v : chaser1) QVERIFY(v >= 1);
        // A catch keeps the intervals; a new game restores them.
        g.barTick();
        while (!g.barTick()) {}
        while (g.flashTick() >= 0) {}
        QCOMPARE(g.intervals[0], chaser1.last());
        g.start();
        QCOMPARE(g.intervals, maze::ChaserStartIntervals);
    }

    void wordsComeInCycles() {
        basic::Random::seed(21);
        MazeGame g({"aa", "bb", "cc"}, 3, 0);
        g.start();
        for (int cycle = 0; cycle < 4; ++cycle) {
            QSet<int> seen{g.wordIndex};
            for (int k = 0; k < 2; ++k) {
                g.completeWord();
                seen << g.wordIndex;
            }
            QCOMPARE(seen.size(), 3);
            g.completeWord();
        }
        // One pair: the same word after every completion, with a new maze.
        MazeGame one({"ox"}, 1, 0);
        one.start();
        one.completeWord();
        QCOMPARE(one.wordIndex, 0);
        QCOMPARE(one.board.answer, QByteArray("ox"));
    }

    void unusableAnswerAnywhereDeclines() {
        QCOMPARE(MazeGame({"cat", "dog"}, 2, 0).unusableItem(), -1);
        QCOMPARE(MazeGame({"cat", "  ", "dog"}, 3, 0).unusableItem(), 1);
        QCOMPARE(MazeGame({"cat", "dog", "?!"}, 3, 0).unusableItem(), 2);
        QCOMPARE(MazeGame({"7"}, 1, 0).unusableItem(), -1);
        // The maze's own alphabet: Æ counts here.
        QCOMPARE(MazeGame({codepage::fromUnicode(QStringLiteral(u"Æ"), 0)}, 1, 0).unusableItem(), -1);
    }
};

QL_REGISTER_TEST(MazeRulesTest)
#include "MazeRulesTest.moc"
