/*
 * Tests the grid game's rules without any form. It covers answer checking with case folding chosen
 * by a charset number, the kept beginning of a wrong answer, board pitches and cell numbering,
 * accent-letter collection, target stepping, and random picks. It also covers GridGame scoring in
 * the three modes. A GridGame is built with a mode and a board size, started with start(player),
 * then driven by claim(cell). Each claim returns a Claim carrying points, a freed cell, the
 * counter shown, the noughts-and-crosses line kind and gameOver. Successive claims count for the
 * same player until passTurn() is called, so a test can build a whole line for one side.
 */
#include "common/TestRegistry.h"
#include "match/GridGameRules.h"
#include "platform/Basic.h"
#include <QTest>
#include <set>

using namespace gridgame;

class GridGameRulesTest : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a stored cell, a typed answer and a charset number, with whether the answer
    // is right and what beginning is kept when it is wrong.
    void answerCheck_data() {
        QTest::addColumn<QByteArray>("cell");
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<int>("charset");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QByteArray>("kept");
        QTest::newRow("same") << QByteArray("Paris") << QByteArray("Paris") << 0 << true << QByteArray("Paris");
        QTest::newRow("other case") << QByteArray("Paris") << QByteArray("pARIS") << 0 << true << QByteArray("Paris");
        // The kept column is only compared for wrong answers, so the empty value on this right row
        // is never checked.
        QTest::newRow("blanks around typed") << QByteArray("Paris") << QByteArray("  paris ") << 0 << true << QByteArray();
        QTest::newRow("blanks stored around the cell") << QByteArray(" Paris ") << QByteArray("paris") << 0 << true << QByteArray("Paris");
        // Typing past the end of the cell is wrong; "cats" against "cat" keeps the whole cell,
        // "cat".
        QTest::newRow("longer than the cell keeps the cell") << QByteArray("cat") << QByteArray("cats") << 0 << false << QByteArray("cat");
        QTest::newRow("only a beginning") << QByteArray("House") << QByteArray("hou") << 0 << false << QByteArray("Hou");
        // Comparing "hOuze" with "House" case-blind, H, o and u match and z differs from s. The
        // three matched letters come back in the cell's own spelling, "Hou".
        QTest::newRow("wrong letter inside") << QByteArray("House") << QByteArray("hOuze") << 0 << false << QByteArray("Hou");
        QTest::newRow("wrong first letter") << QByteArray("House") << QByteArray("mouse") << 0 << false << QByteArray();
        QTest::newRow("empty answer") << QByteArray("House") << QByteArray("") << 0 << false << QByteArray();
        // Leading blanks are not skipped when the beginning is kept: the blank against "H" fails
        // at once, so nothing is kept.
        QTest::newRow("wrong with a leading blank keeps nothing") << QByteArray("House") << QByteArray(" Hoz") << 0 << false << QByteArray();
        QTest::newRow("accented capitals, western") << QByteArray("\xC9t\xE9") << QByteArray("\xE9T\xC9") << 0 << true << QByteArray("\xC9t\xE9");
        // cp1250: 165 Ą/185 ą, 163 Ł/179 ł, 143 Ź/159 ź, 175 Ż/191 ż
        QTest::newRow("polish capitals typed small") << QByteArray("\xA5\xA3\x8F\xAF") << QByteArray("\xB9\xB3\x9F\xBF") << 238 << true << QByteArray();
        QTest::newRow("polish small typed as capitals") << QByteArray("\xBF\xF3\xB3w") << QByteArray("\xAF\xD3\xA3W") << 238 << true << QByteArray();
        QTest::newRow("polish, a different letter") << QByteArray("\xB3\xF3\x64\xBC") << QByteArray("lod\xBC") << 238 << false << QByteArray();
        QTest::newRow("polish, one letter short") << QByteArray("\xA5\x62") << QByteArray("\xB9") << 238 << false << QByteArray("\xA5");
    }
    void answerCheck() {
        QFETCH(QByteArray, cell);
        QFETCH(QByteArray, typed);
        QFETCH(int, charset);
        QFETCH(bool, right);
        QFETCH(QByteArray, kept);
        // keptBeginning takes the typed text first and the cell second, the reverse of
        // answerIsRight.
        QCOMPARE(answerIsRight(cell, typed, charset), right);
        if (!right) QCOMPARE(keptBeginning(typed, cell, charset), kept);
    }
    void polishPairsNeedTheCharset() {
        // 185/165 are ą/Ą only in cp1250; under 1252 they are other signs.
        QVERIFY(answerIsRight("\xA5", "\xB9", 238));
        QVERIFY(!answerIsRight("\xA5", "\xB9", 0));
    }
    void boardPitches() {
        // columnPitch(5) is 1590 and columnPitch(3) is 2640, the column spacings the form test
        // also measures on its boards.
        QCOMPARE(columnPitch(5), 1590);
        QCOMPARE(rowPitch(12), 450);
        QCOMPARE(columnPitch(3), 2640);
        QCOMPARE(rowPitch(3), 1500);
        QCOMPARE(cellNumber(0, 0, 5), 1);
        // Cells are numbered row by row from 1: row 2, column 1 on a 3-wide board gives 2 * 3 + 1
        // + 1 = 8.
        QCOMPARE(cellNumber(2, 1, 3), 8);
    }
    void accentLetters_data() {
        QTest::addColumn<QList<QByteArray>>("cells");
        QTest::addColumn<int>("charset");
        QTest::addColumn<QList<QByteArray>>("letters");
        // Plain letters, digits and blanks never get a button, so an all-ASCII grid yields an
        // empty list.
        QTest::newRow("plain letters, digits and blanks") << QList<QByteArray>{"Paris", "London 2"} << 0 << QList<QByteArray>{};
        // Letters are listed once each, lower case, in the order they first appear. A capital
        // whose lower case was already seen adds nothing new, so only "!" is added from the second
        // cell.
        QTest::newRow("order of first appearance, lower case, once each")
            << QList<QByteArray>{"caf\xE9", "\xC9t\xE9!", "na\xEFve"} << 0
            << QList<QByteArray>{"\xE9", "!", "\xEF"};
        QTest::newRow("polish capitals lowered")
            << QList<QByteArray>{"\xA5\xA3", "\x8F\xAF\x9F", "\xB3"} << 238
            << QList<QByteArray>{"\xB9", "\xB3", "\x9F", "\xBF"};
    }
    void accentLetters() {
        QFETCH(QList<QByteArray>, cells);
        QFETCH(int, charset);
        // The cells are copied into a std::vector because accentLetters takes one, and the result
        // is compared with the "letters" column by QTEST.
        QTEST(gridgame::accentLetters(std::vector<QByteArray>(cells.begin(), cells.end()), charset), "letters");
    }
    // Stepping down ten times from 5 stops at 3, and stepping up ten times stops at 10, so the
    // target stays within 3 to 10.
    void target() {
        int t = 5;
        for (int i = 0; i < 10; ++i) t = targetDown(t);
        QCOMPARE(t, 3);
        for (int i = 0; i < 10; ++i) t = targetUp(t);
        QCOMPARE(t, 10);
    }
    void oxoPart() {
        std::array<int, 3> r{}, c{};
        // A part is refused whenever either side of the grid is below three, whether the rows or
        // the columns are short.
        QVERIFY(!pickOxoPart(2, 5, r, c));
        QVERIFY(!pickOxoPart(12, 2, r, c));
        // Each seed gives a different random pick. Each pick must be three distinct rows and three
        // distinct columns, all inside the 4 by 3 grid.
        for (int seed = 1; seed <= 20; ++seed) {
            basic::Random::seed(seed);
            QVERIFY(pickOxoPart(4, 3, r, c));
            QCOMPARE(int(std::set<int>(r.begin(), r.end()).size()), 3);
            QCOMPARE(int(std::set<int>(c.begin(), c.end()).size()), 3);
            for (int v : r) QVERIFY(v >= 0 && v < 4);
            for (int v : c) QVERIFY(v >= 0 && v < 3);
        }
        basic::Random::seed(3);
        const std::vector<int> order = randomOrder(12);
        // Only distinctness of the twelve values is checked, not their range or order.
        QCOMPARE(int(std::set<int>(order.begin(), order.end()).size()), 12);
    }
    void threeInRowScoresThroughTheNewCell() {
        GridGame g(Mode::ThreeInRow, 4, 5);
        g.start(1);
        // player 1 owns (1,0),(1,1) and (1,3),(1,4); taking (1,2) scores three
        for (int c : {0, 1, 3, 4}) QCOMPARE(g.claim({1, c}).points, 0);
        GridGame::Claim r = g.claim({1, 2});
        // The new cell completes one horizontal line of three, (1,1)-(1,2)-(1,3), yet scores 3, as
        // the test's comment states, while the row holds five cells.
        QCOMPARE(r.points, 3);
        QCOMPARE(g.score(1), 3);
        QVERIFY(!r.gameOver);
        // the other player's cells never count for player 1
        g.passTurn();
        QCOMPARE(g.claim({0, 0}).points, 0);
        QCOMPARE(g.claim({2, 2}).points, 0);
        g.passTurn();
        // diagonal (0,1) (1,2) (2,3): player 1 owns (1,2) only
        QCOMPARE(g.claim({2, 3}).points, 0);
        // The earlier (2,3) claim scored nothing, and this one scores only 1, so player 2's (2,2)
        // is not counted in the diagonal's lines.
        QCOMPARE(g.claim({0, 1}).points, 1);
    }
    void linesEveryDirection_data() {
        // owned is a flat list of row, column pairs claimed in turn for player 2 before the tested
        // claim.
        QTest::addColumn<QList<int>>("owned");    // pairs of row, column
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("lines");
        QTest::newRow("vertical first") << QList<int>{1, 2, 2, 2} << 0 << 2 << 1;
        QTest::newRow("vertical last") << QList<int>{3, 4, 4, 4} << 5 << 4 << 1;
        QTest::newRow("horizontal middle") << QList<int>{6, 0, 6, 2} << 6 << 1 << 1;
        QTest::newRow("falling middle") << QList<int>{2, 1, 4, 3} << 3 << 2 << 1;
        QTest::newRow("rising first") << QList<int>{10, 1, 9, 2} << 11 << 0 << 1;
        QTest::newRow("rising last") << QList<int>{1, 3, 2, 2} << 0 << 4 << 1;
        QTest::newRow("cross of four lines") << QList<int>{0, 1, 2, 1, 1, 0, 1, 2, 0, 0, 2, 2, 2, 0, 0, 2} << 1 << 1 << 4;
        // On a 5-column board, (0,3), (0,4) and (1,0) would be consecutive in row-major order. A
        // result of 0 shows lines follow rows and columns, not a flat index.
        QTest::newRow("no wrap across rows") << QList<int>{0, 3, 0, 4} << 1 << 0 << 0;
        // Row 12 is outside a 12-row board; the claim is refused and scores nothing even though
        // (10,0) and (11,0) are owned.
        QTest::newRow("bottom edge") << QList<int>{10, 0, 11, 0} << 12 << 0 << 0;
    }
    void linesEveryDirection() {
        QFETCH(QList<int>, owned);
        QFETCH(int, row);
        QFETCH(int, column);
        GridGame g(Mode::ThreeInRow, 12, 5);
        g.start(2);
        for (int i = 0; i + 1 < owned.size(); i += 2) g.claim({owned[i], owned[i + 1]});
        // cells beyond the board are refused and score nothing
        const GridGame::Claim r = g.claim({row, column});
        QTEST(r.points, "lines");
    }
    void fiveCountersRecycleTheOldest() {
        GridGame g(Mode::FiveCounters, 6, 5);
        g.setTarget(10);
        g.start(1);
        const Cell cells[] = {{0, 0}, {2, 4}, {4, 0}, {5, 2}, {3, 3}};
        for (int k = 0; k < 5; ++k) {
            const GridGame::Claim r = g.claim(cells[k]);
            // counterShown counts up 1 to 5 as counters are placed, and no cell is freed while a
            // player has fewer than five.
            QCOMPARE(r.counterShown, k + 1);
            QVERIFY(!r.freed.valid());
        }
        QCOMPARE(g.countersPlaced(1), 5);
        // the sixth frees the cell under counter 1 and shifts the others down
        const GridGame::Claim sixth = g.claim({1, 1});
        QCOMPARE(sixth.freed, (Cell{0, 0}));
        QCOMPARE(sixth.counterShown, 5);
        QVERIFY(g.isFree({0, 0}));
        QCOMPARE(g.counterCell(1, 1), (Cell{2, 4}));
        QCOMPARE(g.counterCell(1, 4), (Cell{3, 3}));
        QCOMPARE(g.counterCell(1, 5), (Cell{1, 1}));
        // the freed cell can be taken again, by anyone
        g.passTurn();
        // A freed cell can be claimed again by either player. Player 2's first counter goes there,
        // so counterShown is 1.
        QCOMPARE(g.claim({0, 0}).counterShown, 1);
        QCOMPARE(g.owner(0, 0), 2);
        // never more than five cells of one player on the board
        g.passTurn();
        g.claim({0, 4});
        int owned = 0;
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 5; ++c) owned += g.owner(r, c) == 1;
        QCOMPARE(owned, 5);
    }
    void fiveCountersLineScoresAgainAndKeepsPoints() {
        GridGame g(Mode::FiveCounters, 5, 5);
        g.setTarget(10);
        g.start(1);
        // the falling line (2,2) (3,3) (4,4) placed as counters 1, 4 and 5
        for (const Cell c : {Cell{2, 2}, Cell{0, 0}, Cell{0, 4}, Cell{3, 3}}) QCOMPARE(g.claim(c).points, 0);
        // The fifth counter, (4,4), completes the falling line (2,2)-(3,3)-(4,4) for one point.
        QCOMPARE(g.claim({4, 4}).points, 1);
        // the sixth answer breaks the line; the point stays
        QCOMPARE(g.claim({1, 0}).freed, (Cell{2, 2}));
        QCOMPARE(g.score(1), 1);
        // taking (2,2) again completes the line again, and it scores again
        const GridGame::Claim again = g.claim({2, 2});
        QCOMPARE(again.freed, (Cell{0, 0}));
        QCOMPARE(again.points, 1);
        QCOMPARE(g.score(1), 2);
    }
    void fiveCountersEndAtTheTarget() {
        GridGame g(Mode::FiveCounters, 3, 5);
        g.setTarget(3);
        g.start(2);
        QCOMPARE(g.currentPlayer(), 2);
        g.claim({2, 3});
        g.claim({0, 1});
        // (2,3), (0,1) and (1,2) form a rising diagonal, so the third claim scores 1.
        QCOMPARE(g.claim({1, 2}).points, 1);
        g.claim({1, 0});
        g.claim({2, 1});
        QVERIFY(!g.over());
        // the sixth answer frees (2,3) and completes a column and a row at once
        const GridGame::Claim last = g.claim({1, 1});
        QCOMPARE(last.freed, (Cell{2, 3}));
        QCOMPARE(last.points, 2);
        QVERIFY(last.gameOver);
        QVERIFY(g.over());
        QCOMPARE(g.score(2), 3);
        // Once the game is over, claims score nothing and leave the cell free.
        QCOMPARE(g.claim({0, 0}).points, 0);   // nothing more after the end
        QVERIFY(g.isFree({0, 0}));
    }
    void oxoFirstLineEnds_data() {
        QTest::addColumn<QList<int>>("owned");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QByteArray>("kind");
        // The kind names the line drawn: "2v" and "3v" are verticals, "h" horizontal, "dd" falling
        // and "ud" rising.
        QTest::newRow("no line") << QList<int>{0, 0} << 1 << 2 << QByteArray();
        QTest::newRow("column 2") << QList<int>{0, 1, 2, 1} << 1 << 1 << QByteArray("2v");
        QTest::newRow("column 3") << QList<int>{0, 2, 1, 2} << 2 << 2 << QByteArray("3v");
        QTest::newRow("row") << QList<int>{2, 0, 2, 1} << 2 << 2 << QByteArray("h");
        QTest::newRow("falling") << QList<int>{0, 0, 1, 1} << 2 << 2 << QByteArray("dd");
        QTest::newRow("rising") << QList<int>{2, 0, 1, 1} << 0 << 2 << QByteArray("ud");
        // When one claim completes both a vertical and a horizontal line, the kind reported is
        // "h".
        QTest::newRow("vertical and horizontal: horizontal drawn")
            << QList<int>{0, 0, 1, 0, 2, 1, 2, 2} << 2 << 0 << QByteArray("h");
    }
    void oxoFirstLineEnds() {
        QFETCH(QList<int>, owned);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QByteArray, kind);
        GridGame g(Mode::Oxo, 3, 3);
        g.start(1);
        // set up the cells without passing through the end: the other player
        // cannot complete anything with scattered cells
        for (int i = 0; i + 1 < owned.size(); i += 2) QVERIFY(!g.claim({owned[i], owned[i + 1]}).gameOver);
        const GridGame::Claim r = g.claim({row, column});
        QCOMPARE(r.oxoLine, kind);
        QCOMPARE(r.gameOver, !kind.isEmpty());
    }
    void oxoLineEnds() {
        // The box mirrors the form's layout: column c starts at 3300 + 2640c and row r at 1080 +
        // 1500(r + 1), each cell 2595 by 1455.
        auto box = [](int r, int c) { return CellBox{3300.0 + c * 2640, 1080.0 + (r + 1) * 1500, 2595, 1455}; };
        LineEnds e = gridgame::oxoLineEnds("2v", 0, box);
        QCOMPARE(e.x1, 3300 + 2640 + 2595 / 2.0);
        QCOMPARE(e.x2, e.x1);
        // The "2v" line runs down the centre of the second column, from 20% into the top row (top
        // 2580) to 80% into the bottom row (top 5580).
        QCOMPARE(e.y1, 2580 + 0.2 * 1455);
        QCOMPARE(e.y2, 5580 + 0.8 * 1455);
        e = gridgame::oxoLineEnds("h", 1, box);
        QCOMPARE(e.y1, 4080 + 1455 / 2.0);
        // The horizontal line for row 1 runs across that row's middle, ending 80% into the third
        // column.
        QCOMPARE(e.x2, 3300 + 2 * 2640 + 0.8 * 2595);
        e = gridgame::oxoLineEnds("ud", 0, box);
        QCOMPARE(e.x1, 3300 + 0.2 * 2595);
        // The rising line starts low at the left, 80% down the bottom row and 20% into the first
        // column, and ends 20% down the top row.
        QCOMPARE(e.y1, 5580 + 0.8 * 1455);
        QCOMPARE(e.y2, 2580 + 0.2 * 1455);
    }
    void modes() {
        // "3inrow", "5counters" and "0X" are the same mode codes the form test passes to open the
        // game form.
        QCOMPARE(modeFromCode("3inrow"), Mode::ThreeInRow);
        QCOMPARE(modeFromCode("5counters"), Mode::FiveCounters);
        QCOMPARE(modeFromCode("0X"), Mode::Oxo);
    }
};

QL_REGISTER_TEST(GridGameRulesTest)
#include "GridGameRulesTest.moc"
