/*
 * Checks the pure rule functions of the invaders word game against hand-worked numbers: fall
 * speed, grouping and landing blocks on column piles, shot homing, tile bar layout, tile
 * shuffling, block colours and figure cells. Each private slot is run by QTest as one test, and a
 * slot named X_data feeds rows to slot X through QFETCH. Tests that draw random numbers reseed
 * basic::Random first so every run sees the same values. Piles grow upwards, so a smaller top
 * value means a higher pile.
 */
#include "common/TestRegistry.h"
#include "platform/Basic.h"
#include "wordgames/InvadersRules.h"
#include <QTest>
#include <set>

namespace wordgames {

class InvadersRulesTest : public QObject {
    Q_OBJECT
private slots:
    // Reading the rows against the first: fewer letters fall faster (3 gives 95) and more fall
    // slower (40 gives 17), a larger fallStep gives 27, and a lower column 5 top (4560 instead of
    // 6360) gives 15. Doubling both scale and pileTop5 doubles the step to 50. Blocks stays at 10
    // once letters pass ten.
    void fallStepByLettersAndPile_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("fallStep");
        QTest::addColumn<int>("letters");
        QTest::addColumn<int>("blocks");
        QTest::addColumn<double>("pileTop5");
        QTest::addColumn<double>("step");
        QTest::newRow("10 letters") << 1.0 << 20 << 10 << 10 << 6360.0 << 25.0;
        QTest::newRow("3 letters") << 1.0 << 20 << 3 << 3 << 6360.0 << 95.0;
        QTest::newRow("11 letters") << 1.0 << 20 << 11 << 10 << 6360.0 << 23.0;
        QTest::newRow("14 letters") << 1.0 << 20 << 14 << 10 << 6360.0 << 23.0;
        QTest::newRow("15 letters") << 1.0 << 20 << 15 << 10 << 6360.0 << 22.0;
        QTest::newRow("40 letters") << 1.0 << 20 << 40 << 10 << 6360.0 << 17.0;
        QTest::newRow("after a won turn") << 1.0 << 22 << 10 << 10 << 6360.0 << 27.0;
        QTest::newRow("column 5 half full falls slower") << 1.0 << 20 << 10 << 10 << 4560.0 << 15.0;
        QTest::newRow("full screen, twice the size") << 2.0 << 20 << 10 << 10 << 12720.0 << 50.0;
    }
    void fallStepByLettersAndPile() {
        QFETCH(double, scale);
        QFETCH(int, fallStep);
        QFETCH(int, letters);
        QFETCH(int, blocks);
        QFETCH(double, pileTop5);
        QFETCH(double, step);
        // The well top is scaled along with everything else, so the twice-the-size row passes
        // doubled positions throughout.
        QCOMPARE(invaders::FallPerTick(scale, fallStep, letters, blocks, pileTop5, invaders::WellTop * scale), step);
    }

    void landingGroupTakesTheTouchingBlocks_data() {
        QTest::addColumn<QByteArray>("shown");   // '1' shown, '0' gone, blocks 0..9
        QTest::addColumn<int>("k");
        QTest::addColumn<QList<int>>("group");
        // The expected order walks right from k over touching shown blocks, then left from k-1; a
        // '0' ends the walk on that side.
        QTest::newRow("all ten") << QByteArray("1111111111") << 0 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        QTest::newRow("from the middle: right first, then left")
            << QByteArray("1111111111") << 4 << QList<int>{4, 5, 6, 7, 8, 9, 3, 2, 1, 0};
        // Block 3 is gone, so from 1 the walk goes right to 2, stops at the gap, then takes 0 on
        // the left.
        QTest::newRow("a shot gap splits the bar") << QByteArray("1110111111") << 1 << QList<int>{1, 2, 0};
        QTest::newRow("right of the gap") << QByteArray("1110111111") << 6 << QList<int>{6, 7, 8, 9, 5, 4};
        QTest::newRow("alone") << QByteArray("0010000000") << 2 << QList<int>{2};
    }
    void landingGroupTakesTheTouchingBlocks() {
        QFETCH(QByteArray, shown);
        QFETCH(int, k);
        QFETCH(QList<int>, group);
        std::array<bool, invaders::Columns> s{};
        // The string must hold at least Columns characters, and any character other than '1'
        // counts as gone.
        for (int i = 0; i < invaders::Columns; ++i) s[size_t(i)] = shown[i] == '1';
        const std::vector<int> g = invaders::LandingGroup(s, k);
        QCOMPARE(QList<int>(g.begin(), g.end()), group);
    }

    // Each block sits in the group's first column plus its block index, so blocks 0..2 stand over
    // columns 2..4. All three land at 5880, the top of the pile block 1 met, even though column 4
    // is lower. Then columns 2..4 rise by one 240 layer to 5640, while column 5 is untouched. The
    // cells keep the given group order.
    void groupLandsFlatOnItsFirstColumn() {
        std::array<double, invaders::Columns> tops;
        tops.fill(invaders::FirstPileTop);
        tops[3] = 5880;   // column 3 already two layers high
        tops[4] = 6120;
        // Blocks 0..2 stand in columns 2..4; block 1 (column 3) met its pile.
        const invaders::GroupLanding l = invaders::LandBlockGroup(tops, 2, {1, 2, 0}, 1);
        QVERIFY(!l.gameOver);
        QCOMPARE(int(l.cells.size()), 3);
        for (const auto& c : l.cells) QCOMPARE(c.top, 5880.0);
        QCOMPARE(l.cells[0].block, 1);
        for (int c : {2, 3, 4}) QCOMPARE(tops[size_t(c)], 5640.0);
        QCOMPARE(tops[5], invaders::FirstPileTop);
    }

    void fifteenLayersStandTheSixteenthEnds() {
        std::array<double, invaders::Columns> tops;
        tops.fill(invaders::FirstPileTop);
        for (int layer = 1; layer <= 15; ++layer) {
            // First column 0 plus block 7 puts this single block in column 7 every time, stacking
            // one 240-high layer per landing.
            const invaders::GroupLanding l = invaders::LandBlockGroup(tops, 0, {7}, 7);
            QVERIFY2(!l.gameOver, qPrintable(QString("layer %1").arg(layer)));
            QCOMPARE(l.cells.front().top, invaders::FirstPileTop - 240.0 * (layer - 1));
        }
        // The sixteenth landing, at 2760, ends the game after its first cell, so blocks 8 and 9
        // never land.
        const invaders::GroupLanding last = invaders::LandBlockGroup(tops, 0, {7, 8, 9}, 7);
        QVERIFY(last.gameOver);
        QCOMPARE(last.cells.front().top, 2760.0);
        QCOMPARE(int(last.cells.size()), 1);            // the landing stops at once
    }

    void shotClimbsTowardsItsBlock() {
        // Tile right of the block's middle: up 500 and a fifth of the way left.
        invaders::ShotStep s = invaders::StepShot(6000, 7000, 4000, 495, 3000, 1);
        QVERIFY(!s.reached);
        QCOMPARE(s.top, 6500.0);
        QCOMPARE(s.left, 5600.0);
        // Left of it: a fifth of the way right.
        s = invaders::StepShot(3000, 7000, 4000, 495, 3000, 1);
        QCOMPARE(s.left, 3200.0);
        // At scale 2 it climbs 1000.
        QCOMPARE(invaders::StepShot(3000, 7000, 4000, 495, 3000, 2).top, 6000.0);
        // Met when the block's top is at or below the tile's.
        QVERIFY(invaders::StepShot(3000, 3000, 4000, 495, 3000, 1).reached);
        QVERIFY(invaders::StepShot(3000, 2900, 4000, 495, 6360, 1).reached);
    }

    void shotReachesAnyBlockOfTheWell() {
        // From top 7000 to 3500 takes seven 500 climbs, so reaching within 8 ticks allows one
        // spare. The 100-tick cap stops a shot that never arrives from hanging the test.
        for (int c = 0; c < invaders::Columns; ++c)
            for (double startLeft : {0.0, 5000.0, 11500.0}) {
                double left = startLeft, top = 7000;
                int ticks = 0;
                invaders::ShotStep s;
                while (!(s = invaders::StepShot(left, top, invaders::ColumnLeft(c), 495, 3500, 1)).reached &&
                       ticks < 100) {
                    left = s.left;
                    top = s.top;
                    ++ticks;
                }
                QVERIFY(s.reached);
                QVERIFY(ticks <= 8);
            }
    }

    void tileBarShrinksUntilItFits_data() {
        QTest::addColumn<int>("tiles");
        QTest::addColumn<double>("perPoint");   // a tile's width per point
        QTest::addColumn<double>("size");
        QTest::newRow("three tiles fit at once") << 3 << 30.0 << 27.75;
        QTest::newRow("ten wide tiles shrink") << 10 << 60.0 << 18.75;
    }
    void tileBarShrinksUntilItFits() {
        QFETCH(int, tiles);
        QFETCH(double, perPoint);
        QFETCH(double, size);
        // The width callback makes a tile perPoint times its point size wide. Ten tiles at 27.75
        // points give 60 + 10 * (1665 + 60) = 17310, which is too wide. At 18.75 points they give
        // 60 + 10 * (1125 + 60) = 11910, which fits in 12000.
        const invaders::TileBar bar = invaders::LayTileBar(
            tiles, [perPoint](int, double pt) { return pt * perPoint; }, 27.75, 12000, 12000);
        QCOMPARE(bar.fontSize, size);
        QVERIFY(bar.width <= 12000);
        QCOMPARE(bar.width, 60 + tiles * (size * perPoint + 60));
        // The bar is centred on the 12000-wide screen, with a 60 margin before the first tile and
        // after the last.
        QCOMPARE(bar.left, (12000 - bar.width) / 2);
        QCOMPARE(int(bar.tileLefts.size()), tiles);
        QCOMPARE(bar.tileLefts.front(), bar.left + 60);
        QCOMPARE(bar.tileLefts.back() + size * perPoint + 60, bar.left + bar.width);
    }

    void tileSlotsShuffleEveryLetterOnce() {
        for (quint64 seed = 1; seed <= 50; ++seed) {
            basic::Random::seed(seed);
            for (int n : {1, 3, 10}) {
                const std::vector<int> slotOf = invaders::ShuffleTileSlots(n);
                // Element 0 is skipped, and the remaining n slots must be distinct and span 1..n,
                // which makes them a permutation.
                std::set<int> letters(slotOf.begin() + 1, slotOf.end());
                QCOMPARE(int(letters.size()), n);
                QCOMPARE(*letters.begin(), 1);
                QCOMPARE(*letters.rbegin(), n);
            }
        }
    }

    void blockColourAlwaysChanges() {
        // Starting from the first palette colour, a hundred seeded draws never repeat the previous
        // colour and together reach five distinct colours.
        long colour = invaders::BlockColours()[0];
        std::set<long> seen;
        for (quint64 seed = 1; seed <= 100; ++seed) {
            basic::Random::seed(seed);
            const long next = invaders::NextBlockColour(colour);
            QVERIFY(next != colour);
            seen.insert(next);
            colour = next;
        }
        QCOMPARE(int(seen.size()), 5);
    }

    void figureCellsAndPlaces() {
        QCOMPARE(int(invaders::FigureCells().size()), 82);
        // Cells are numbered from 1 in rows of ten, from the bottom up. Each row is 255 higher and
        // each column 480 further right: cell 160 is in row 16, so its top is 6345 - 15 * 255 =
        // 2520.
        QVERIFY(invaders::IsFigureCell(14) && invaders::IsFigureCell(137) && !invaders::IsFigureCell(13));
        // Cell 14: the fourth of the second row from the bottom.
        QCOMPARE(invaders::FigureCellTop(14), 6600.0 - 510);
        QCOMPARE(invaders::FigureCellLeft(14), 3480.0 + 3 * 480);
        QCOMPARE(invaders::FigureCellTop(1), 6345.0);
        QCOMPARE(invaders::FigureCellLeft(10), 3480.0 + 9 * 480);
        QCOMPARE(invaders::FigureCellTop(160), 2520.0);
        for (int n : invaders::FigureCells()) QVERIFY(n >= 1 && n <= invaders::FigureCellCount);
    }
};

// This adds the class to the shared test registry, and the moc include below supplies the Q_OBJECT
// code for a class declared in a .cpp file.
QL_REGISTER_TEST(InvadersRulesTest)

} // namespace wordgames

#include "InvadersRulesTest.moc"
