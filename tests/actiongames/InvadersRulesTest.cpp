/*
 * Checks the Invaders rules without any form: the text and picture grid tables per cell count, the
 * fall step, difficulty and total possible, shots, shield wear, touches and the game-over flash. A
 * Game is built from item answers and tile answers. Nothing counts until start(), and after that
 * each check() of a tile gives a Kind of Ignored, Wrong or Right together with flags for a shield
 * gone, game over or a win. Tests that rely on the current item seed basic::Random first, so the
 * item order is fixed.
 */
#include "actiongames/InvadersRules.h"
#include "common/TestRegistry.h"
#include "platform/Basic.h"
#include <QTest>

using namespace invaders;

namespace {
// Builds a game whose tiles hold the answers in reverse order, so item i's answer is on tile tiles
// - 1 - i; with three answers, item 0 is on tile 2.
Game invadersGame(std::vector<QByteArray> answers) {
    std::vector<QByteArray> tiles(answers.rbegin(), answers.rend());
    return Game(answers, tiles);
}
// The tile showing item i's answer (tiles are the answers reversed).
int invadersTileOf(const Game& g, int item) { return g.tiles() - 1 - item; }

// One row of a grid table: how many cells, and what that count lays out.
struct TextGridRow {
    // One row of a text grid: the cell count, the columns used, each cell's size and the distance
    // between column and row starts.
    int n, columns;
    double width, height, columnPitch, rowPitch;
};
struct PictureGridRow {
    // One row of a picture grid: the cell count, the cells per row, the distance between cells in
    // both directions, the frame's side, and the first cell's left and top.
    int n, perRow;
    double pitch, frame, left, top;
};

// A grid table as one column, a row per cell count.
template <typename Row, size_t N>
void addGridRows(const Row (&rows)[N]) {
    // The row struct is a single column and each row is named by its cell count; the template
    // deduces N from the array, so every row given is added.
    QTest::addColumn<Row>("row");
    for (const Row& r : rows) QTest::newRow(qPrintable(QString::number(r.n))) << r;
}
} // namespace

// QTest columns of a custom struct need the metatype declared.
Q_DECLARE_METATYPE(TextGridRow)
Q_DECLARE_METATYPE(PictureGridRow)

class InvadersRulesTest : public QObject {
    Q_OBJECT
private slots:
    void textGridTable_data() {
        const TextGridRow rows[] = {
            {1, 2, 4980, 3330, 5025, 3375}, {2, 2, 4980, 3330, 5025, 3375}, {3, 2, 4980, 1635, 5025, 1680},
            {4, 2, 4980, 1635, 5025, 1680}, {5, 2, 4980, 1080, 5025, 1125}, {6, 3, 3300, 1620, 3345, 1665},
            {7, 2, 4980, 795, 5025, 840},   {8, 2, 4980, 795, 5025, 840},   {9, 3, 3300, 1065, 3345, 1110},
            {10, 2, 4980, 630, 5025, 675},  {11, 2, 4980, 510, 5025, 555},  {12, 3, 3300, 780, 3345, 825},
            {13, 2, 4980, 435, 5025, 480},  {14, 2, 4980, 435, 5025, 480},  {15, 3, 3300, 615, 3345, 660},
            {16, 2, 4980, 375, 5025, 420},
        };
        addGridRows(rows);
    }
    void textGridTable() {
        QFETCH(TextGridRow, row);
        // Binding by position relies on the field order of TextGridRow.
        const auto [n, columns, width, height, columnPitch, rowPitch] = row;
        const TextGrid g = TextGridFor(n);
        QCOMPARE(g.columns, columns);
        QCOMPARE(g.columnPitch, columnPitch);
        QCOMPARE(g.rowPitch, rowPitch);
        // The grid has exactly one cell per item in play.
        QCOMPARE(int(g.cells.size()), n);
        for (const Cell& c : g.cells) {
            QCOMPARE(c.width, width);
            QCOMPARE(c.height, height);
            // Every cell ends above Return's bottom.
            QVERIFY(c.top + c.height <= 7935);
        }
        // The text area in a cell is its width plus 60 minus 660, e.g. 4980 + 60 - 660 = 4380 for
        // two columns.
        QCOMPARE(g.textWidth, width + 60 - 660);
        // A single cell stands centred under the two columns.
        QCOMPARE(g.cells[0].left, n == 1 ? 120.0 + 2520 : 120.0);
        QCOMPARE(g.cells[0].top, 4560.0);
    }

    void oddLastCellStandsCentred() {
        const TextGrid g = TextGridFor(7);
        // With seven cells the last one is alone in the fourth row; it is centred like a single
        // cell at 120 + 2520 and sits 3 row pitches of 840 below 4560.
        QCOMPARE(g.cells[6].left, 120.0 + 2520);
        QCOMPARE(g.cells[6].top, 4560.0 + 3 * 840);
        // Sixteen cells in two columns end at 7875, inside the bound of 7935.
        QCOMPARE(TextGridFor(16).cells[15].top + TextGridFor(16).cells[15].height, 7875.0);
        // Three columns have no odd cell to move.
        QCOMPARE(TextGridFor(9).cells[8].left, 120.0 + 2 * 3345);
    }

    void pictureGridTable_data() {
        const PictureGridRow rows[] = {
            {1, 1, 2655, 2535, 4012, 4920},  {2, 2, 2655, 2535, 2685, 4920},  {3, 3, 2655, 2535, 1358, 4920},
            {4, 4, 2550, 2430, 240, 4972},   {5, 5, 2040, 1920, 240, 5228},   {6, 6, 1695, 1575, 240, 5398},
            {7, 4, 1800, 1680, 1725, 4440},  {8, 4, 1800, 1680, 1725, 4440},  {9, 5, 1800, 1680, 821, 4440},
            {10, 5, 1800, 1680, 821, 4440},  {11, 6, 1710, 1590, 188, 4530},  {12, 6, 1710, 1590, 188, 4530},
            {13, 7, 1440, 1320, 274, 4800},  {14, 7, 1440, 1320, 274, 4800},  {15, 8, 1260, 1140, 270, 4980},
            {16, 8, 1260, 1140, 270, 4980},
        };
        addGridRows(rows);
    }
    void pictureGridTable() {
        QFETCH(PictureGridRow, row);
        // Binding by position relies on the field order of PictureGridRow.
        const auto [n, perRow, pitch, frame, left, top] = row;
        const PictureGrid g = PictureGridFor(n);
        QCOMPARE(g.perRow, perRow);
        QCOMPARE(g.pitchX, pitch);
        QCOMPARE(g.pitchY, pitch);
        QCOMPARE(g.cells[0].width, frame);
        QCOMPARE(g.cells[0].height, frame);
        QCOMPARE(g.cells[0].left, left);
        QCOMPARE(g.cells[0].top, top);
        // From seven cells on the grid has two rows, and the second row starts one pitch below the
        // first.
        if (n >= 7) QCOMPARE(g.cells[size_t(perRow)].top, top + pitch);
    }

    void fallStepTable_data() {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("difficulty");
        QTest::addColumn<int>("factor");
        QTest::addColumn<double>("step");
        QTest::newRow("16 left at 3, text") << 16 << 3 << 4 << 34.6667;
        QTest::newRow("1 left at 5, text") << 1 << 5 << 4 << 160.6667;
        QTest::newRow("16 left at 1, text") << 16 << 1 << 4 << 14.6667;
        QTest::newRow("16 left at 3, picture") << 16 << 3 << 5 << 40.6667;
        // These rows show the step growing with difficulty and with the factor: 16 left at 3 move
        // 34.6667 with factor 4 and 40.6667 with factor 5, and 1 left at 5 moves 160.6667.
        QTest::newRow("7 left at 2, invader") << 7 << 2 << 6 << 110.0 / 3 + 10 + 18;
        QTest::newRow("7 left at 4, text") << 7 << 4 << 4 << 110.0 / 3 + 10 + 40;
    }
    void fallStepTable() {
        QFETCH(int, left);
        QFETCH(int, difficulty);
        QFETCH(int, factor);
        QFETCH(double, step);
        // Compares within 0.001 because the steps are not whole numbers; on a failure the message
        // shows the value computed.
        QVERIFY2(std::fabs(FallStep(left, difficulty, factor) - step) < 0.001,
                 qPrintable(QString::number(FallStep(left, difficulty, factor))));
    }

    // "<" and ">" stay within 1..5 and stop working at Start.
    void difficultyAndTotalPossible() {
        Game g = invadersGame({"a", "b", "c", "d"});
        // The default difficulty is 3, so four items give 4 x 30 + 90 = 210.
        QCOMPARE(g.totalPossible(), 4 * 30 + 90);
        QVERIFY(g.lower());
        QVERIFY(g.lower());
        // Two steps down reach 1, and the third fails and changes nothing.
        QVERIFY(!g.lower());
        QCOMPARE(g.totalPossible(), 4 * 10 + 90);
        for (int i = 0; i < 4; ++i) QVERIFY(g.higher());
        // Four steps up reach 5 and the fifth fails.
        QVERIFY(!g.higher());
        QCOMPARE(g.totalPossible(), 4 * 50 + 90);
        // The free function agrees with the game: 16 x 30 + 90 = 570.
        QCOMPARE(TotalPossible(16, 3), 570);
        g.start();
        // After start the difficulty is fixed at its level, here 5.
        QVERIFY(!g.lower());
        QCOMPARE(g.difficulty(), 5);
    }

    // A click before Start does nothing.
    void noShotBeforeStart() {
        Game g = invadersGame({"a", "b"});
        QCOMPARE(g.check(0).kind, Game::Check::Kind::Ignored);
        QCOMPARE(g.score(), 0);
    }

    // Wrong answers thin the top shield: six take a full one; the last one
    // going ends the game at once, and the score may fall below 0.
    void shieldWear() {
        basic::Random::seed(1);
        Game g = invadersGame({"a", "b", "c"});
        g.start();
        // The tile of the next item's answer is always wrong for the current item, because the
        // three answers differ.
        const int wrong = invadersTileOf(g, (g.currentItem() + 1) % 3);
        for (int w = 5; w >= 1; --w) {
            const Game::Check c = g.check(wrong);
            QCOMPARE(c.kind, Game::Check::Kind::Wrong);
            QVERIFY(!c.shieldGone);
            // Shield 2 is the top one; its width falls 5, 4, 3, 2, 1 as the wrong shots come.
            QCOMPARE(g.shieldWidth(2), w);
        }
        // The sixth wrong shot takes shield 2 away; shield 1 is now the top one, at full width 6,
        // and six shots at -15 give -90.
        QVERIFY(g.check(wrong).shieldGone);
        QCOMPARE(g.shields(), 2);
        QCOMPARE(g.shieldWidth(2), 0);
        QCOMPARE(g.shieldWidth(1), 6);
        QCOMPARE(g.score(), -6 * 15);
        // Six shots take shield 1 and five more thin shield 0, and none of these ends the game.
        for (int i = 0; i < 11; ++i) QVERIFY(!g.check(wrong).gameOver);
        const Game::Check last = g.check(wrong);
        // The eighteenth wrong shot takes the last shield, and that ends the game on the same
        // check.
        QVERIFY(last.shieldGone && last.gameOver);
        QVERIFY(g.over());
        // Once the game is over, even the right tile is ignored.
        QCOMPARE(g.check(invadersTileOf(g, g.currentItem())).kind, Game::Check::Kind::Ignored);
    }

    // A touch destroys the top standing shield at any width.
    void touchDestroysAShieldAtAnyWidth() {
        Game g = invadersGame({"a", "b"});
        g.start();
        QCOMPARE(g.shieldWidth(2), 6);
        // A game starts with three shields; the first two touches each take one, and the third
        // takes the last and ends the game.
        QVERIFY(!g.touch());
        QCOMPARE(g.shields(), 2);
        QVERIFY(!g.touch());
        QVERIFY(g.touch());
        QVERIFY(g.over());
    }

    // Right answers score L x 10, the tile goes, the next unanswered prompt
    // comes; the last adds 30 a shield left. Equal answers serve both prompts.
    void rightAnswersToAWin() {
        basic::Random::seed(9);
        // "same" is the answer of two items and of two tiles, so either tile serves either item;
        // the items are answered in the order the seeded game brings them.
        Game g({"x", "same", "same", "y"}, {"same", "y", "x", "same"});
        g.start();
        int expected = 0;
        std::vector<bool> seen(4, false);
        while (!g.won()) {
            const int item = g.currentItem();
            // Each item comes once only; an item already answered is never brought back.
            QVERIFY(!seen[size_t(item)]);
            seen[size_t(item)] = true;
            int tile = -1;
            for (int t = 0; t < 4 && tile < 0; ++t)
                if (!g.tileGone(t) && g.tileAnswer(t) == g.itemAnswer(item)) tile = t;
            QVERIFY(tile >= 0);
            const Game::Check c = g.check(tile);
            QCOMPARE(c.kind, Game::Check::Kind::Right);
            QVERIFY(g.tileGone(tile));
            expected += 30;
            // Only the check that clears the last item reports the win.
            QCOMPARE(c.won, g.itemsLeft() == 0);
        }
        // Four right at 30 each plus 90 for the three shields left equals the total possible, 210.
        QCOMPARE(g.score(), expected + 90);
        QCOMPARE(g.score(), g.totalPossible());
    }

    void gameOverFlashesThirtyTimes() {
        basic::Random::seed(2);
        Game g = invadersGame({"a"});
        g.start();
        // Three touches end the one-item game, which starts the flash.
        for (int i = 0; i < 3; ++i) g.touch();
        for (int i = 0; i < FlashTicks; ++i) {
            const int c = g.flashTick();
            // Each flash tick gives a colour index from 0 to 4; after FlashTicks of them it gives
            // -1.
            QVERIFY(c >= 0 && c <= 4);
        }
        QCOMPARE(g.flashTick(), -1);
    }
};

QL_REGISTER_TEST(InvadersRulesTest)
#include "InvadersRulesTest.moc"
