/*
 * Table-driven checks of the rules in the frame namespace that the activity frame uses for its
 * item-count buttons, its item counter text and the choice of front form to return to. Each _data
 * slot adds typed columns and rows, and the slot of the same name fetches them by column name.
 * Every row must therefore supply values of the column types in the order the columns were added.
 */
#include "common/TestRegistry.h"
#include "shell/ActivityFrameRules.h"
#include <QTest>

using namespace frame;

class ActivityFrameRulesTest : public QObject {
    Q_OBJECT
private slots:
    void byOne_data() {
        QTest::addColumn<int>("itemCount");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("cap");
        QTest::addColumn<int>("afterPlus");
        QTest::addColumn<int>("afterMinus");
        // Columns are item count, items in play, cap, result of plus and result of minus. Plus
        // never goes past the item count or the cap: 12 of 12 items stays at 12, 16 of 30 stays at
        // 16 under a cap of 16, and 15 stays at 15 under a cap of 15.
        QTest::newRow("12 items stop at 12") << 12 << 12 << 16 << 12 << 11;
        QTest::newRow("12 items grow") << 12 << 11 << 16 << 12 << 10;
        QTest::newRow("30 items stop at 16") << 30 << 16 << 16 << 16 << 15;
        // Minus stops at 8: from 8 it stays at 8, while plus from 8 gives 9.
        QTest::newRow("minus stops at 8") << 30 << 8 << 16 << 9 << 8;
        QTest::newRow("exactly 16") << 16 << 15 << 16 << 16 << 14;
        QTest::newRow("tower block caps at 15") << 30 << 15 << 15 << 15 << 14;
        QTest::newRow("tower block with 10") << 10 << 9 << 15 << 10 << 8;
    }
    void byOne() {
        QFETCH(int, itemCount);
        QFETCH(int, start);
        QFETCH(int, cap);
        QFETCH(int, afterPlus);
        QFETCH(int, afterMinus);
        QCOMPARE(ByOnePlus(start, itemCount, cap), afterPlus);
        // Minus depends only on the current count, so the item count and the cap do not affect it.
        QCOMPARE(ByOneMinus(start), afterMinus);
    }
    void byOneButtons() {
        // The one-step buttons are hidden for 8 items and shown for 9.
        QVERIFY(!ByOneButtonsShown(8));
        QVERIFY(ByOneButtonsShown(9));
    }

    void byEight_data() {
        QTest::addColumn<int>("itemCount");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("afterMinus");
        QTest::addColumn<int>("afterPlus");
        // Columns are item count, current count, result of minus and result of plus. In every row
        // plus is the count + 8, capped at the item count: 13 of 20 gives 20 and 5 of 40 gives 13.
        // Minus drops 24 to 16 and 20 to 16, yet keeps 16 at 16, drops 13 to 8, and keeps a count
        // under 8 such as 5.
        QTest::newRow("20 down to 16, up to all") << 20 << 20 << 16 << 20;
        QTest::newRow("16 stays") << 20 << 16 << 16 << 20;
        QTest::newRow("13 down to 8") << 20 << 13 << 8 << 20;
        QTest::newRow("24 minus 8") << 40 << 24 << 16 << 32;
        QTest::newRow("8 stays") << 40 << 8 << 8 << 16;
        QTest::newRow("32 of 40") << 40 << 32 << 24 << 40;
        QTest::newRow("30 of 30") << 30 << 30 << 24 << 30;
        QTest::newRow("never to nothing") << 40 << 5 << 5 << 13;
    }
    void byEight() {
        QFETCH(int, itemCount);
        QFETCH(int, count);
        QFETCH(int, afterMinus);
        QFETCH(int, afterPlus);
        QCOMPARE(ByEightMinus(count), afterMinus);
        QCOMPARE(ByEightPlus(count, itemCount), afterPlus);
        // The eight-step buttons show exactly when there are more than 16 items.
        QCOMPARE(ByEightButtonsShown(itemCount), itemCount > 16);
    }

    void board_data() {
        QTest::addColumn<int>("itemCount");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("cells");
        QTest::addColumn<int>("afterPlus");
        QTest::addColumn<int>("afterMinus");
        // Columns are item count, items, expected board cells, items after plus and items after
        // minus. In these rows the board has 9, 12 or 16 cells, and a count between two sizes
        // takes the smaller: 11 gives 9 and 13 gives 12. Plus moves to the next size only when
        // enough items exist, so 9 of 14 becomes 12 but 12 of 14 stays at 12.
        QTest::newRow("14 items: 9 to 12") << 14 << 9 << 9 << 12 << 9;
        QTest::newRow("14 items: no further") << 14 << 12 << 12 << 12 << 9;
        QTest::newRow("20 items: 12 to 16") << 20 << 13 << 12 << 16 << 9;
        QTest::newRow("16 cells down to 12") << 20 << 16 << 16 << 16 << 12;
        QTest::newRow("11 items") << 11 << 11 << 9 << 11 << 11;
    }
    void board() {
        QFETCH(int, itemCount);
        QFETCH(int, items);
        QFETCH(int, cells);
        QFETCH(int, afterPlus);
        QFETCH(int, afterMinus);
        QCOMPARE(BoardCells(items), cells);
        QCOMPARE(BoardPlus(items, itemCount), afterPlus);
        QCOMPARE(BoardMinus(items), afterMinus);
        // The board buttons show from 12 items up.
        QCOMPARE(BoardButtonsShown(itemCount), itemCount >= 12);
    }

    // The counter text is the number in play, " / ", then the total.
    void counterText() { QCOMPARE(ItemCounterText(12, 20), QByteArray("12 / 20")); }

    void returnMap_data() {
        QTest::addColumn<int>("kindCode");
        QTest::addColumn<QByteArray>("front");
        QTest::addColumn<QByteArray>("textOrGrid");
        // Columns are kind code, FrontForKindCode result and TextOrGridFront result. Codes 99 and
        // 1001 to 1004 each map to their own front, while 0 and 10 give an empty name.
        // TextOrGridFront sends every listed code except 99 to the text front.
        QTest::newRow("grid") << 99 << QByteArray("frmVGFront") << QByteArray("frmVGFront");
        QTest::newRow("text") << 1001 << QByteArray("frmTextFront") << QByteArray("frmTextFront");
        QTest::newRow("picture") << 1002 << QByteArray("frmPicFront") << QByteArray("frmTextFront");
        QTest::newRow("sound") << 1003 << QByteArray("frmSoundFront") << QByteArray("frmTextFront");
        QTest::newRow("pic-sound") << 1004 << QByteArray("frmPSFront") << QByteArray("frmTextFront");
        QTest::newRow("none") << 0 << QByteArray() << QByteArray("frmTextFront");
        QTest::newRow("football code") << 10 << QByteArray() << QByteArray("frmTextFront");
    }
    void returnMap() {
        QFETCH(int, kindCode);
        QFETCH(QByteArray, front);
        QFETCH(QByteArray, textOrGrid);
        QCOMPARE(FrontForKindCode(kindCode), front);
        QCOMPARE(TextOrGridFront(kindCode), textOrGrid);
    }

    void football_data() {
        QTest::addColumn<int>("kindCode");
        QTest::addColumn<QByteArray>("front");
        QTest::addColumn<bool>("reset");
        // Columns are kind code, expected front and expected reset flag. FootballFront also maps
        // 10, 20 and 30 to the text, picture and sound fronts, although FrontForKindCode leaves 10
        // without a front.
        QTest::newRow("10") << 10 << QByteArray("frmTextFront") << true;
        QTest::newRow("20") << 20 << QByteArray("frmPicFront") << true;
        QTest::newRow("30") << 30 << QByteArray("frmSoundFront") << true;
        QTest::newRow("1004") << 1004 << QByteArray("frmPSFront") << true;
        QTest::newRow("99") << 99 << QByteArray("frmVGFront") << false;
    }
    void football() {
        QFETCH(int, kindCode);
        QFETCH(QByteArray, front);
        QFETCH(bool, reset);
        // The flag starts as the opposite of the expected value, so the comparison proves that
        // FootballFront wrote it. It is set for 10, 20, 30 and 1004 and cleared for 99.
        bool r = !reset;
        QCOMPARE(FootballFront(kindCode, &r), front);
        QCOMPARE(r, reset);
    }
};
QL_REGISTER_TEST(ActivityFrameRulesTest)
#include "ActivityFrameRulesTest.moc"
