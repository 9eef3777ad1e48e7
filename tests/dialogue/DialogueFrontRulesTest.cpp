/*
 * Pins down the rules behind the dialogue front page with exact expected numbers. It covers the
 * tile grid FrontGridFor picks for a tile count, and the picture, band and text rectangles
 * DialogueFrontLayout derives from a fixed design frame. It also covers how many leading question
 * and answer pairs Find it! needs, how empty codes and a direct-launch code widen the activity
 * codes, which code launches which tile and gap level, and the nine-entry tile table. The two
 * helpers give every layout case the same frame and every pair case one-based lists, so each
 * expected value can be traced by hand.
 */
#include "common/TestRegistry.h"
#include "dialogue/DialogueFrontRules.h"
#include <QTest>

using namespace dialogue;
using namespace fronts;

namespace {
// The layout expectations read the area as left, top, right, bottom: three columns are (11655 -
// 240) / 3 = 3805 wide, four are about 2854, and three rows are (7320 - 2175) / 3 = 1715 high.
FrontFrame designFrame() {
    FrontFrame f;
    f.area = {240, 2175, 11655, 7320};
    f.textTop = 2295;
    f.topBarHeight = 2055;
    f.bottomBarTop = 7440;
    return f;
}
// A 1-based list of texts, padded with empty entries.
std::vector<QByteArray> oneBased(std::initializer_list<const char*> texts) {
    // Entry 0 stays empty so the first text sits at index 1; resize then pads or cuts to 20
    // entries, which leaves room for at most 19 texts.
    std::vector<QByteArray> v(1);
    for (const char* t : texts) v.emplace_back(t);
    v.resize(20);
    return v;
}
} // namespace

class DialogueFrontRulesTest : public QObject {
    Q_OBJECT
private slots:
    void gridTableGivesCellsAndTextSpan_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("d");
        QTest::addColumn<int>("e");
        QTest::addColumn<QList<int>>("cells");
        QTest::addColumn<int>("c");
        QTest::addColumn<int>("b");
        // Free cells are row-major indices, row times columns plus column: with 3 columns and 2
        // rows, cells 2 and 5 are the right column, and for 4 tiles on a 4 by 3 grid cells 8 to 11
        // are the whole bottom row; the text takes the textColumns by textRows block left over.
        QTest::newRow("1") << 1 << 3 << 2 << QList<int>{2} << 2 << 2;
        QTest::newRow("2") << 2 << 3 << 2 << QList<int>{2, 5} << 2 << 2;
        QTest::newRow("3") << 3 << 3 << 3 << QList<int>{2, 5, 8} << 2 << 3;
        QTest::newRow("4") << 4 << 4 << 3 << QList<int>{8, 9, 10, 11} << 4 << 2;
        QTest::newRow("5") << 5 << 5 << 3 << QList<int>{10, 11, 12, 13, 14} << 5 << 2;
        QTest::newRow("6") << 6 << 4 << 3 << QList<int>{3, 7, 8, 9, 10, 11} << 3 << 2;
        QTest::newRow("7") << 7 << 5 << 3 << QList<int>{4, 9, 10, 11, 12, 13, 14} << 4 << 2;
        QTest::newRow("8") << 8 << 5 << 4 << QList<int>{4, 9, 14, 15, 16, 17, 18, 19} << 4 << 3;
        QTest::newRow("9") << 9 << 6 << 4 << QList<int>{5, 11, 17, 18, 19, 20, 21, 22, 23} << 5 << 3;
    }
    void gridTableGivesCellsAndTextSpan() {
        QFETCH(int, n);
        QFETCH(int, d);
        QFETCH(int, e);
        QFETCH(QList<int>, cells);
        QFETCH(int, c);
        QFETCH(int, b);
        const FrontGrid g = FrontGridFor(n);
        QCOMPARE(g.columns, d);
        QCOMPARE(g.rows, e);
        QCOMPARE(QList<int>(g.freeCells.begin(), g.freeCells.end()), cells);
        QCOMPARE(g.textColumns, c);
        QCOMPARE(g.textRows, b);
    }

    void twoTilesStandInTheRightColumnCappedAt3000By2250() {
        const FrontLayout l = DialogueFrontLayout(2, designFrame());
        QCOMPARE(l.tiles.size(), size_t(2));
        // The right column starts at 240 + 2 * 3805 = 7850 and the 3000-wide picture is centred in
        // it at 7850 + (3805 - 3000) / 2 = 8252.5; rows are (7320 - 2175) / 2 = 2572.5 high, so
        // the 2250-high cells start at 2336.25 and 4908.75, expected as 2336 and 4908.
        QCOMPARE(l.tiles[0].picture.left, 8252.0);
        QCOMPARE(l.tiles[0].picture.top, 2336.0);
        QCOMPARE(l.tiles[0].picture.width, 3000.0);
        QCOMPARE(l.tiles[0].picture.height, 0.95 * 2250);
        QCOMPARE(l.tiles[1].picture.left, 8252.0);
        QCOMPARE(l.tiles[1].picture.top, 4908.0);
        // The band is the bottom 15% of the 2250 cell, while the picture takes 95% of it.
        QCOMPARE(l.tiles[0].band.height, 0.15 * 2250);
        QCOMPARE(l.tiles[0].band.top, 2336.0 + 2250 - 0.15 * 2250);
        // Fewer than four tiles: the text runs down to the bottom bar.
        QCOMPARE(l.text.left, 660.0);
        // The text spans two columns less 480, and its height 4905 is 7440 - 2295 - 240, from
        // textTop to the bottom bar.
        QCOMPARE(l.text.width, 2 * 3805.0 - 480);
        QCOMPARE(l.text.height, 4905.0);
    }

    void fourTilesSitInTheBottomRowUnderAWideText() {
        const FrontLayout l = DialogueFrontLayout(4, designFrame());
        // L / K < 0.64: the width follows the height.
        QCOMPARE(l.tiles[0].picture.width, 2500.0);
        // With four tiles each cell is 1715 - 120 = 1595 high and starts 60 into its row; the last
        // picture is centred in column 4 with (2854 - 2500) / 2 = 177 on each side.
        QCOMPARE(l.tiles[0].picture.height, 0.95 * 1595);
        for (int k = 0; k < 4; ++k) QCOMPARE(l.tiles[size_t(k)].picture.top, 2175.0 + 2 * 1715 + 60);
        QCOMPARE(l.tiles[3].picture.left, 240.0 + 3 * 2854 + 177);
        QCOMPARE(l.text.width, 4 * 2854.0 - 480);
        QCOMPARE(l.text.height, 2 * 1715.0 - 120);
        // With no tiles no text is placed either.
        QVERIFY(!DialogueFrontLayout(0, designFrame()).textPlaced);
    }

    void findItNeedsCompletePairsFromPairOne() {
        // Two full pairs count 2; in the next case the blank question of pair 2 stops the count at
        // 1 even though pair 3 is full.
        QCOMPARE(CompleteFindPairs(oneBased({"Who?", "Where?"}), oneBased({"Tom", "Home"})), 2);
        QCOMPARE(CompleteFindPairs(oneBased({"Who?", "", "Why?"}), oneBased({"Tom", "Home", "So"})), 1);
        // A question with a blank answer in pair 1: none, whatever follows.
        QCOMPARE(CompleteFindPairs(oneBased({"Who?", "Where?"}), oneBased({"  ", "Home"})), 0);
        QCOMPARE(CompleteFindPairs(oneBased({}), oneBased({})), 0);
        // Even fully widened codes hide the Find it! tile when no pair is complete, and show it
        // with three.
        QVERIFY(!DialogueTilesAtLoad(CompleteDialogueCodes("", ""), 0)[FindItTile]);
        QVERIFY(DialogueTilesAtLoad(CompleteDialogueCodes("", ""), 3)[FindItTile]);
    }

    void codesAreWidenedWhenEmptyOrOnADirectLaunch() {
        // Empty codes widen to the full set: 18 underscores make nine five-character codes, one
        // for each entry of the nine-entry tile table.
        QCOMPARE(CompleteDialogueCodes("", "").count("_"), 18);
        // Codes that are set are kept as they are when nothing is launched directly; a direct code
        // is added to them.
        QCOMPARE(CompleteDialogueCodes("_lnj__spa_", ""), QByteArray("_lnj__spa_"));
        QVERIFY(CompleteDialogueCodes("_lnj_", "_hfl_").contains("_hfl_"));
        // Tiles 0 and 4 are the ones the direct-launch table gives "_lnj_" and "_spa_", and no
        // other tile shows.
        const auto v = DialogueTilesAtLoad("_lnj__spa_", 5);
        QCOMPARE(std::count(v.begin(), v.end(), true), 2);
        QVERIFY(v[0] && v[4]);
        // Only "_g13_" offers Gap Dialogue.
        QVERIFY(!DialogueTilesAtLoad("_gap__g23__g33_", 5)[GapDialogueTile]);
        QVERIFY(DialogueTilesAtLoad("_g13_", 5)[GapDialogueTile]);
    }

    void directLaunchPicksTileAndGapLevel_data() {
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<bool>("findIt");
        QTest::addColumn<int>("tile");
        QTest::addColumn<int>("level");
        // A tile of -1 means the front is shown; a level of -1 means no gap level is chosen, as
        // for "_gap_" and "_g13_", while "_g23_" and "_g33_" pick levels 2 and 3.
        QTest::newRow("none") << QByteArray() << true << -1 << -1;
        QTest::newRow("lnj") << QByteArray("_lnj_") << true << 0 << -1;
        QTest::newRow("hfl") << QByteArray("_hfl_") << true << 1 << -1;
        QTest::newRow("jum") << QByteArray("_jum_") << true << 2 << -1;
        QTest::newRow("gap") << QByteArray("_gap_") << true << 3 << -1;
        QTest::newRow("g13") << QByteArray("_g13_") << true << 3 << -1;
        QTest::newRow("g23") << QByteArray("_g23_") << true << 3 << 2;
        QTest::newRow("g33") << QByteArray("_g33_") << true << 3 << 3;
        QTest::newRow("spa") << QByteArray("_spa_") << true << 4 << -1;
        QTest::newRow("wgu") << QByteArray("_wgu_") << true << 7 << -1;
        QTest::newRow("fin shown") << QByteArray("_fin_") << true << 8 << -1;
        // "_fin_" launches tile 8 only while Find it! is offered; otherwise the front is shown.
        QTest::newRow("fin hidden") << QByteArray("_fin_") << false << -1 << -1;
        QTest::newRow("other") << QByteArray("_mat_") << true << -1 << -1;
    }
    void directLaunchPicksTileAndGapLevel() {
        QFETCH(QByteArray, code);
        QFETCH(bool, findIt);
        QFETCH(int, tile);
        QFETCH(int, level);
        const DialogueDirect d = DecideDialogueDirectLaunch(code, findIt);
        QCOMPARE(d.decision.action, tile < 0 ? DirectAction::ShowFront : DirectAction::Launch);
        // The tile is checked only when a launch is expected.
        if (tile >= 0) QCOMPARE(d.decision.tile, tile);
        QCOMPARE(d.gapLevel, level);
    }

    void tileTableNamesTheNineForms() {
        const auto& t = TileTable(FrontKind::Dialogue);
        QCOMPARE(t.size(), size_t(9));
        QCOMPARE(QByteArray(t[0].form), QByteArray("frmDialogueOut"));
        QCOMPARE(QByteArray(t[3].form), QByteArray("frmDialogueDDStart"));
        QCOMPARE(QByteArray(t[8].form), QByteArray("frmDialFindOutput"));
        // The Find it! entry carries UI text 346 as its reason and is shown by the front.
        QCOMPARE(t[8].reasonText, 346);
        QCOMPARE(t[8].shownBy, ShownBy::Front);
    }
};

QL_REGISTER_TEST(DialogueFrontRulesTest)
#include "DialogueFrontRulesTest.moc"
