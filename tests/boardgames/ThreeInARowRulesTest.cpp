/*
 * Tests the rules and layout functions behind three-in-a-row without opening any form. The checks
 * cover board size from items in play, the lines each board scores, line counting, seeded pair
 * dealing, the Game click rules and the geometry of the text, picture, sound and picture-sound
 * layouts. Ownership is written as letters through ownersOf, with A for cell 0, so each table row
 * reads as board cells. DealPairs draws from basic::Random, so it is seeded before every call.
 */
#include "boardgames/BoardDeal.h"
#include "boardgames/ThreeInARowRules.h"
#include "common/TestRegistry.h"
#include "platform/Basic.h"
#include <QTest>
#include <set>

using namespace threeinrow;

namespace {
// Owners from letters: "ABC" for X, "DEF" for O.
Owners ownersOf(const QByteArray& x, const QByteArray& o) {
    // All cells start Free; letters in x become player 0 and letters in o player 1, so a letter in
    // both ends as player 1. For example, "P" is cell 15.
    Owners w;
    w.fill(Free);
    for (char c : x) w[size_t(c - 'A')] = 0;
    for (char c : o) w[size_t(c - 'A')] = 1;
    return w;
}
// Nine answer keys where cells 0 and 8 share "a"; keys9 copies them into the vector the moves
// tests pass as both prompt and answer keys.
const QByteArray Keys9[] = {"a", "b", "c", "d", "e", "f", "g", "h", "a"};
std::vector<QByteArray> keys9() { return std::vector<QByteArray>(std::begin(Keys9), std::end(Keys9)); }
} // namespace

class ThreeInARowRulesTest : public QObject {
    Q_OBJECT
private slots:
    void boardSizeFromItemsInPlay_data() {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("cells");
        // From these rows, 9 to 11 items give 9 cells, 12 to 15 give 12, and 16 or more give 16.
        for (auto [items, cells] : {std::pair{9, 9}, {11, 9}, {12, 12}, {15, 12}, {16, 16}, {40, 16}})
            QTest::newRow(qPrintable(QString::number(items))) << items << cells;
    }
    void boardSizeFromItemsInPlay() {
        QFETCH(int, items);
        QFETCH(int, cells);
        QCOMPARE(BoardSizeFor(items), cells);
        // Whatever the board, columns times rows must equal the cell count.
        QCOMPARE(BoardColumns(cells) * BoardRows(cells), cells);
    }

    void linesPerBoard() {
        // The 3x3 board has 3 rows, 3 columns and 2 diagonals, 8 lines in all; the 12-cell board
        // has 4 + 6 + 4 = 14; the 16-cell board has 8 + 8 + 8 = 24.
        QCOMPARE(int(LinesOf(9).size()), 8);
        QCOMPARE(int(LinesOf(12).size()), 14);
        QCOMPARE(int(LinesOf(16).size()), 24);
        // Every line is three distinct cells of its board, and no line twice.
        for (int size : {9, 12, 16}) {
            // A set of sets catches the same three cells listed twice in another order.
            std::set<std::set<int>> seen;
            for (const Line& l : LinesOf(size)) {
                const std::set<int> cells{l.a, l.b, l.c};
                QCOMPARE(int(cells.size()), 3);
                QVERIFY(*cells.rbegin() < size);
                QVERIFY(seen.insert(cells).second);
            }
        }
    }

    // A line counts only when one player owns all three of its cells; on the larger boards a run
    // of four holds two overlapping lines, such as ABC and BCD in ABCD.
    void scorers_data() {
        QTest::addColumn<int>("board");
        QTest::addColumn<QByteArray>("x");
        QTest::addColumn<QByteArray>("o");
        QTest::addColumn<int>("xLines");
        QTest::addColumn<int>("oLines");
        QTest::newRow("9 empty") << 9 << QByteArray() << QByteArray() << 0 << 0;
        QTest::newRow("9 row") << 9 << QByteArray("ABC") << QByteArray("DE") << 1 << 0;
        QTest::newRow("9 both diagonals") << 9 << QByteArray("ACEGI") << QByteArray("BD") << 2 << 0;
        QTest::newRow("9 mixed line counts for nobody") << 9 << QByteArray("AB") << QByteArray("C") << 0 << 0;
        // X holds the top row ABC and O the bottom row GHI; X's diagonals and columns each end on
        // an O cell, so each player scores 1.
        QTest::newRow("9 full board scores both") << 9 << QByteArray("ABCDE") << QByteArray("FGHI") << 1 << 1;
        QTest::newRow("12 empty") << 12 << QByteArray() << QByteArray() << 0 << 0;
        QTest::newRow("12 column of four") << 12 << QByteArray("ADGJ") << QByteArray() << 2 << 0;
        QTest::newRow("12 no line across four") << 12 << QByteArray("DEF") << QByteArray("GHI") << 1 << 1;
        QTest::newRow("12 diagonals") << 12 << QByteArray("DHL") << QByteArray("FJ") << 1 << 0;
        QTest::newRow("12 both diagonal kinds") << 12 << QByteArray("CEGFHJ") << QByteArray() << 2 << 0;
        QTest::newRow("16 empty") << 16 << QByteArray() << QByteArray() << 0 << 0;
        QTest::newRow("16 row of four") << 16 << QByteArray("ABCD") << QByteArray() << 2 << 0;
        QTest::newRow("16 column of four") << 16 << QByteArray() << QByteArray("DHLP") << 0 << 2;
        QTest::newRow("16 long diagonal") << 16 << QByteArray("AFKP") << QByteArray() << 2 << 0;
        // X's ABC and AEI and O's DGJ and GJM give two lines each.
        QTest::newRow("16 mixed") << 16 << QByteArray("ABCEI") << QByteArray("DGJM") << 2 << 2;
        // A free cell lettered O never completes a line of O.
        QTest::newRow("16 free O in M N O") << 16 << QByteArray() << QByteArray("MNP") << 0 << 0;
        QTest::newRow("16 free O in G K O") << 16 << QByteArray() << QByteArray("GK") << 0 << 0;
        QTest::newRow("16 free O in E J O") << 16 << QByteArray("EJ") << QByteArray() << 0 << 0;
    }
    void scorers() {
        QFETCH(int, board);
        QFETCH(QByteArray, x);
        QFETCH(QByteArray, o);
        QFETCH(int, xLines);
        QFETCH(int, oLines);
        const Owners w = ownersOf(x, o);
        QCOMPARE(CountLines(w, board, 0), xLines);
        QCOMPARE(CountLines(w, board, 1), oLines);
        // Each board has its own counter, and each counter must agree with the general CountLines.
        const auto scorer = board == 9 ? CountLinesOfThree3x3 : board == 12 ? CountLinesOfThree12 : CountLinesOfThree4x4;
        QCOMPARE(scorer(w, 0), xLines);
        QCOMPARE(scorer(w, 1), oLines);
    }

    // Every line of every board, written out as the boards' tables give
    // them, owned alone by one player: exactly one line, for him only.
    void everyLineScoresAlone_data() {
        // Each board's lines are listed by letter and split on spaces, and every line becomes a
        // data row named by board and letters.
        QTest::addColumn<int>("board");
        QTest::addColumn<QByteArray>("line");
        const std::pair<int, const char*> tables[] = {
            {9, "ABC DEF GHI ADG BEH CFI AEI CEG"},
            {12, "ABC DEF GHI JKL ADG DGJ BEH EHK CFI FIL AEI DHL CEG FHJ"},
            {16, "ABC BCD EFG FGH IJK JKL MNO NOP AEI EIM BFJ FJN CGK GKO DHL HLP "
                 "BGL AFK FKP EJO CFI DGJ GJM HKN"},
        };
        for (const auto& [board, lines] : tables)
            for (const QByteArray& l : QByteArray(lines).split(' '))
                QTest::newRow(qPrintable(QString("%1 %2").arg(board).arg(QString::fromLatin1(l)))) << board << l;
    }
    void everyLineScoresAlone() {
        QFETCH(int, board);
        QFETCH(QByteArray, line);
        const auto scorer = board == 9 ? CountLinesOfThree3x3 : board == 12 ? CountLinesOfThree12 : CountLinesOfThree4x4;
        for (int player : {0, 1}) {
            // One player owns exactly the line's three cells, so that player scores 1 and the
            // other 0.
            const Owners w = player == 0 ? ownersOf(line, {}) : ownersOf({}, line);
            QCOMPARE(scorer(w, player), 1);
            QCOMPARE(scorer(w, 1 - player), 0);
            QCOMPARE(CountLines(w, board, player), 1);
        }
    }

    void seededDealIsDistinctAndRepeatable_data() {
        // Each row gives the number of items in the file and the number of pairs drawn.
        QTest::addColumn<int>("itemCount");
        QTest::addColumn<int>("n");
        QTest::newRow("9 of 9") << 9 << 9;
        QTest::newRow("12 of 20") << 20 << 12;
        QTest::newRow("16 of 16") << 16 << 16;
        QTest::newRow("16 of 200") << 200 << 16;
    }
    void seededDealIsDistinctAndRepeatable() {
        QFETCH(int, itemCount);
        QFETCH(int, n);
        basic::Random::seed(77);
        // A good deal holds n distinct item indexes in [0, itemCount) and an order that is a
        // permutation of 0 to n - 1.
        const boardgames::PairDeal d = boardgames::DealPairs(itemCount, n);
        QVERIFY(d.ok);
        QCOMPARE(int(d.pairs.size()), n);
        QCOMPARE(int(d.order.size()), n);
        const std::set<int> pairs(d.pairs.begin(), d.pairs.end());
        QCOMPARE(int(pairs.size()), n);
        QVERIFY(*pairs.begin() >= 0 && *pairs.rbegin() < itemCount);
        const std::set<int> order(d.order.begin(), d.order.end());
        QCOMPARE(int(order.size()), n);   // a permutation of 0 .. n-1
        QVERIFY(*order.begin() == 0 && *order.rbegin() == n - 1);
        // Reseeding with 77 must give the same deal, so the deal depends only on the seed.
        basic::Random::seed(77);
        const boardgames::PairDeal again = boardgames::DealPairs(itemCount, n);
        QCOMPARE(again.pairs, d.pairs);
        QCOMPARE(again.order, d.order);
        // Seeds differ, deals differ (over a few tries the order changes).
        bool differs = false;
        // Up to five other seeds are tried, and the test passes once any deal differs; when every
        // item is drawn, as in 9 of 9, only the arrangement can change.
        for (int s = 1; s <= 5 && !differs; ++s) {
            basic::Random::seed(77 + s);
            const boardgames::PairDeal other = boardgames::DealPairs(itemCount, n);
            differs = other.pairs != d.pairs || other.order != d.order;
        }
        QVERIFY(differs);
    }

    void dealDeclinesWhenPairsAreShort() {
        // A deal is declined when the file holds fewer items than n or when n is negative, while
        // zero of zero succeeds as an empty deal.
        QVERIFY(!boardgames::DealPairs(8, 9).ok);
        QVERIFY(!boardgames::DealPairs(0, 9).ok);
        QVERIFY(!boardgames::DealPairs(5, -1).ok);
        QVERIFY(boardgames::DealPairs(0, 0).ok);
    }

    // Clicks "c0 r1 ..." on a 9-cell game whose cell 0 and cell 8 share the
    // answer "a" (as do rows 0 and 8).
    void moves_data() {
        // Each row gives the move order, the click tokens, the last event, the owners after the
        // clicks, the turns passed and the final selections.
        QTest::addColumn<bool>("cellFirst");
        QTest::addColumn<QByteArray>("clicks");
        QTest::addColumn<int>("lastEvent");
        QTest::addColumn<QByteArray>("owners");     // cells claimed: X/O/- for cells 0..8
        QTest::addColumn<int>("turnsPassed");
        QTest::addColumn<int>("selectedCell");
        QTest::addColumn<int>("selectedRow");
        using E = Game::Event;
        auto ev = [](E e) { return int(e); };
        QTest::newRow("cell then row") << false << QByteArray("c0 r0") << ev(E::Right) << QByteArray("X--------") << 1 << NoSelection << NoSelection;
        QTest::newRow("row then cell") << false << QByteArray("r4 c4") << ev(E::Right) << QByteArray("----X----") << 1 << NoSelection << NoSelection;
        QTest::newRow("wrong pair passes") << false << QByteArray("c0 r1") << ev(E::Wrong) << QByteArray("---------") << 1 << NoSelection << NoSelection;
        QTest::newRow("cell selection moves") << false << QByteArray("c0 c1") << ev(E::CellSelected) << QByteArray("---------") << 0 << 1 << NoSelection;
        QTest::newRow("row selection moves") << false << QByteArray("r0 r3 c3") << ev(E::Right) << QByteArray("---X-----") << 1 << NoSelection << NoSelection;
        QTest::newRow("claimed cell ignored") << false << QByteArray("c0 r0 c0") << ev(E::Ignored) << QByteArray("X--------") << 1 << NoSelection << NoSelection;
        // After the claim, cell 1 is selected, and a click on the used row 0 is ignored and keeps
        // that selection.
        QTest::newRow("used row ignored") << false << QByteArray("c0 r0 c1 r0") << ev(E::Ignored) << QByteArray("X--------") << 1 << 1 << NoSelection;
        // Rows 0 and 8 both answer "a", so crossed pairs claim both cells, X at 0 and O at 8.
        QTest::newRow("equal answers") << false << QByteArray("c0 r8 c8 r0") << ev(E::Right) << QByteArray("X-------O") << 2 << NoSelection << NoSelection;
        // When the cell must come first, a row clicked with no cell selected is ignored and the
        // turn stays.
        QTest::newRow("sound: row first does nothing") << true << QByteArray("r0") << ev(E::Ignored) << QByteArray("---------") << 0 << NoSelection << NoSelection;
        QTest::newRow("sound: cell then row") << true << QByteArray("c2 r2") << ev(E::Right) << QByteArray("--X------") << 1 << NoSelection << NoSelection;
        QTest::newRow("sound: cell again stays") << true << QByteArray("c2 c2") << ev(E::CellSelected) << QByteArray("---------") << 0 << 2 << NoSelection;
        // Cell 8 shares row 0's answer, but row 0 is already used, so the click is ignored and
        // cell 8 stays selected.
        QTest::newRow("sound: used row ignored") << true << QByteArray("c0 r0 c8 r0") << ev(E::Ignored) << QByteArray("X--------") << 1 << 8 << NoSelection;
        QTest::newRow("sound: wrong passes") << true << QByteArray("c0 r5") << ev(E::Wrong) << QByteArray("---------") << 1 << NoSelection << NoSelection;
    }
    void moves() {
        QFETCH(bool, cellFirst);
        QFETCH(QByteArray, clicks);
        QFETCH(int, lastEvent);
        QFETCH(QByteArray, owners);
        QFETCH(int, turnsPassed);
        QFETCH(int, selectedCell);
        QFETCH(int, selectedRow);
        // The check against turnsPassed % 2 relies on player 0 being on turn at the start.
        Game g(9, keys9(), keys9(), 0, cellFirst ? MoveOrder::CellFirst : MoveOrder::Either);
        Game::Result r;
        for (const QByteArray& c : clicks.split(' ')) {
            // A token is "c" or "r" followed by an index, and only the last click's result is kept
            // for the event check.
            const int k = c.mid(1).toInt();
            r = c[0] == 'c' ? g.clickCell(k) : g.clickRow(k);
        }
        QCOMPARE(int(r.event), lastEvent);
        QByteArray got;
        for (int i = 0; i < 9; ++i) got += g.owner(i) == Free ? '-' : g.owner(i) == 0 ? 'X' : 'O';
        QCOMPARE(got, owners);
        // Right and Wrong pairs pass the turn, while selections and ignored clicks do not.
        QCOMPARE(g.currentPlayer(), turnsPassed % 2);
        QCOMPARE(g.selectedCell(), selectedCell);
        QCOMPARE(g.selectedRow(), selectedRow);
    }

    void scoresRecountedOnlyAfterRightPair() {
        Game g(9, keys9(), keys9(), 0, MoveOrder::Either);
        // X: A B C; O answers wrong or claims elsewhere in between.
        for (const auto& [x, o] : {std::pair{0, 3}, {1, 4}, {2, 5}}) {
            // X selects each cell and then pairs it with its own row, which is right because both
            // key lists are the same.
            QCOMPARE(int(g.clickCell(x).event), int(Game::Event::CellSelected));
            QCOMPARE(int(g.clickRow(x).event), int(Game::Event::Right));
            g.clickCell(o);
            g.clickRow(o == 5 ? 6 : o);   // O's last pair is wrong
        }
        // O's final wrong pair leaves the scores as X's top row made them and clears lastRight;
        // X's three cells and O's two make five claims.
        QCOMPARE(g.score(0), 1);
        QCOMPARE(g.score(1), 0);
        QVERIFY(!g.lastRight());
        QCOMPARE(g.claimedCells(), 5);
    }

    void textGeometry_data() {
        QTest::addColumn<int>("board");
        QTest::addColumn<double>("cellWidth");
        QTest::addColumn<double>("cellHeight");
        QTest::addColumn<double>("pitch");
        QTest::newRow("9") << 9 << 2405.0 << 2095.0 << 660.0;
        QTest::newRow("12") << 12 << 2245.0 << 1500.0 << 495.0;
        QTest::newRow("16") << 16 << 1789.0 << 1500.0 << 375.0;
    }
    void textGeometry() {
        QFETCH(int, board);
        QFETCH(double, cellWidth);
        QFETCH(double, cellHeight);
        QFETCH(double, pitch);
        // For example, on the 9-cell board cell 1 starts at 120 + 2405 + 60 = 2585 and cell 3 at
        // top 480 + 2095 + 285 = 2860.
        const TextGeometry g = TextLayout(board);
        QCOMPARE(g.cellWidth, cellWidth);
        QCOMPARE(g.cellHeight, cellHeight);
        QCOMPARE(g.pitch, pitch);
        QCOMPARE(int(g.cells.size()), board);
        QCOMPARE(g.cells[0].left, 120.0);
        QCOMPARE(g.cells[0].top, 480.0);
        QCOMPARE(g.cells[1].left, 120 + cellWidth + 60);
        QCOMPARE(g.cells[size_t(g.columns)].top, 480 + cellHeight + 285);
        const Box& row = g.rows[1];
        // The list begins 480 to the right of the last column and ends at 11775; row 0 sits at
        // 1455, so row 1 is one pitch lower.
        QCOMPARE(row.left, g.cells[size_t(g.columns - 1)].right() + 480);
        QCOMPARE(row.right(), 11775.0);
        QCOMPARE(row.top, 1455 + pitch);
        QCOMPARE(row.height, pitch - 30);
        // Only the 12-cell board moves its buttons by 480.
        QCOMPARE(g.buttonShift, board == 12 ? 480.0 : 0.0);
        // Nothing of the board reaches under the list or below the panel.
        QVERIFY(g.cells.back().right() < g.rows[0].left);
        // The board and the list must stay within 120 + 7455 = 7575.
        QVERIFY(g.cells.back().bottom() <= 120 + 7455);
        QVERIFY(g.rows.back().bottom() <= 120 + 7455);
    }

    void cellTextRoom_data() {
        // Each row gives the cell text, how far the letter reaches into a box 1500 high, and the
        // height left for the text.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("letterReach");
        QTest::addColumn<double>("room");
        QTest::newRow("one line, the whole box") << QByteArray("big dog") << 135.0 << 1500.0;
        QTest::newRow("empty, the whole box") << QByteArray() << 135.0 << 1500.0;
        QTest::newRow("LF, below the letter") << QByteArray("big\ndog") << 135.0 << 1230.0;
        QTest::newRow("CR LF, below the letter") << QByteArray("big\r\ndog") << 135.0 << 1230.0;
        QTest::newRow("CR, below the letter") << QByteArray("big\rdog") << 135.0 << 1230.0;
        QTest::newRow("a line break at the end") << QByteArray("big dog\n") << 135.0 << 1230.0;
        QTest::newRow("a letter at full screen") << QByteArray("a\nb\nc") << 202.5 << 1095.0;
        QTest::newRow("a letter that stays above the box") << QByteArray("a\nb") << -15.0 << 1500.0;
        // Text with no line break gets the whole box; any LF, CR LF or CR makes room 1500 - 2 *
        // reach, as in 1500 - 270 = 1230. A negative reach still gives only 1500, and a reach past
        // the middle gives 0 rather than -300.
        QTest::newRow("a letter past the middle leaves nothing") << QByteArray("a\nb") << 900.0 << 0.0;
    }
    void cellTextRoom() {
        QFETCH(QByteArray, text);
        QFETCH(double, letterReach);
        QFETCH(double, room);
        QCOMPARE(CellTextRoom(text, 1500, letterReach), room);
    }

    void pictureGeometry_data() {
        QTest::addColumn<int>("board");
        QTest::addColumn<double>("boardLeft");
        QTest::addColumn<double>("cellWidth");
        QTest::addColumn<double>("cellHeight");
        QTest::addColumn<double>("rowHeight");
        QTest::addColumn<double>("listLeft");
        QTest::addColumn<double>("listRight");
        QTest::newRow("9") << 9 << 120.0 << 2295.0 << 2255.0 << 630.0 << 7335.0 << 11775.0;
        QTest::newRow("12") << 12 << 480.0 << 1665.0 << 1665.0 << 480.0 << 5805.0 << 11415.0;
        QTest::newRow("16") << 16 << 120.0 << 1665.0 << 1665.0 << 360.0 << 7215.0 << 11775.0;
    }
    void pictureGeometry() {
        QFETCH(int, board);
        QFETCH(double, boardLeft);
        QFETCH(double, cellWidth);
        QFETCH(double, cellHeight);
        QFETCH(double, rowHeight);
        QFETCH(double, listLeft);
        QFETCH(double, listRight);
        const PicGeometry g = PicLayout(board);
        // The board's left edge, the cell size and the list's row height vary by board; the list's
        // right edge varies too.
        QCOMPARE(g.boardLeft, boardLeft);
        QCOMPARE(g.cellWidth, cellWidth);
        QCOMPARE(g.cellHeight, cellHeight);
        QCOMPARE(g.rowHeight, rowHeight);
        QCOMPARE(g.listLeft, listLeft);
        QCOMPARE(g.frames[0].left, boardLeft);
        QCOMPARE(g.frames[0].top, 480.0);
        // Frames step by the cell width plus 105, as in 120 + 2295 + 105 = 2520 on the 9-cell
        // board.
        QCOMPARE(g.frames[1].left, boardLeft + cellWidth + 105);
        QCOMPARE(g.pictures[0].left, boardLeft + 120);
        // Pictures sit 120 inside each side of their frame, so they are 240 narrower.
        QCOMPARE(g.pictures[0].width, cellWidth - 240);
        QCOMPARE(g.rows[0].left, listLeft + 540);
        QCOMPARE(g.rows[0].top, 1695.0);
        // List rows start 540 to the right of listLeft at top 1695 and stack one row height apart.
        QCOMPARE(g.rows[2].top, 1695 + 2 * rowHeight);
        QCOMPARE(g.rows[0].right(), listRight);
        QVERIFY(g.frames.back().bottom() <= 360 + 7215);
    }

    void soundGeometry_data() {
        // Only the 12-cell board swaps the board and list tops and puts the score and turn labels
        // over the list, at fixed left edges.
        QTest::addColumn<int>("board");
        QTest::addColumn<double>("side");
        QTest::addColumn<double>("rowHeight");
        QTest::addColumn<double>("listLeft");
        QTest::addColumn<double>("boardTop");
        QTest::addColumn<double>("listTop");
        QTest::newRow("9") << 9 << 1950.0 << 780.0 << 6540.0 << 1455.0 << 360.0;
        QTest::newRow("12") << 12 << 1725.0 << 495.0 << 5865.0 << 360.0 << 1455.0;
        QTest::newRow("16") << 16 << 1440.0 << 435.0 << 6495.0 << 1455.0 << 360.0;
    }
    void soundGeometry() {
        QFETCH(int, board);
        QFETCH(double, side);
        QFETCH(double, rowHeight);
        QFETCH(double, listLeft);
        QFETCH(double, boardTop);
        QFETCH(double, listTop);
        const SoundGeometry g = SoundLayout(board);
        QCOMPARE(g.side, side);
        QCOMPARE(g.rowHeight, rowHeight);
        QCOMPARE(g.listLeft, listLeft);
        QCOMPARE(g.squares[0].left, 360.0);
        QCOMPARE(g.squares[0].top, boardTop);
        // Squares start at 360 and step by the side plus 45.
        QCOMPARE(g.squares[1].left, 360 + side + 45);
        QCOMPARE(g.rows[0].left, listLeft + 480);
        QCOMPARE(g.rows[0].top, listTop);
        // List rows begin 480 to the right of listLeft and always end at 11535.
        QCOMPARE(g.rows[0].right(), 11535.0);
        QCOMPARE(g.scoresOverList, board == 12);
        if (board == 12) {
            QCOMPARE(g.score0Left, 6870.0);
            QCOMPARE(g.turn0Left, 7845.0);
            QCOMPARE(g.turn1Left, 8940.0);
            QCOMPARE(g.score1Left, 10035.0);
        }
        // No square may reach below 240 + 7275 = 7515.
        QVERIFY(g.squares.back().bottom() <= 240 + 7275);
    }

    void picSoundGeometry_data() {
        QTest::addColumn<int>("board");
        QTest::addColumn<double>("side");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("lowered");
        // The 9-cell board puts its squares at top 1020 and its pictures 720 lower than the other
        // boards do.
        QTest::newRow("9") << 9 << 1900.0 << 240.0 << 1020.0 << 720.0;
        QTest::newRow("12") << 12 << 1781.0 << 480.0 << 300.0 << 0.0;
        QTest::newRow("16") << 16 << 1395.0 << 240.0 << 300.0 << 0.0;
    }
    void picSoundGeometry() {
        QFETCH(int, board);
        QFETCH(double, side);
        QFETCH(double, left);
        QFETCH(double, top);
        QFETCH(double, lowered);
        const PSGeometry g = PSLayout(board);
        QCOMPARE(g.side, side);
        QCOMPARE(g.squares[0].left, left);
        QCOMPARE(g.squares[0].top, top);
        // Squares step by the side plus 120, as in 240 + 1900 + 120 = 2260 on the 9-cell board.
        QCOMPARE(g.squares[1].left, left + side + 120);
        QCOMPARE(g.pictures[0].left, 6420.0);
        QCOMPARE(g.pictures[0].top, 1860 + lowered);
        // Pictures are indexed up to 15 for every board, and their positions do not change with
        // the board size.
        QCOMPARE(g.pictures[12].left, 4875.0);
        QCOMPARE(g.pictures[15].left, 240.0);
        QCOMPARE(g.pictures[15].top, 6495.0);
        // The board never runs under the pictures it shows.
        for (int i = 0; i < board; ++i)
            for (int k = 0; k < board; ++k) {
                const Box& s = g.squares[size_t(i)];
                const Box& p = g.pictures[size_t(k)];
                // Two boxes are apart when one lies wholly left of, right of, above or below the
                // other, and touching edges count as apart.
                const bool apart = s.right() <= p.left || p.right() <= s.left || s.bottom() <= p.top || p.bottom() <= s.top;
                QVERIFY2(apart, qPrintable(QString("square %1 and picture %2").arg(i).arg(k)));
            }
    }

    void picSoundLetters() {
        QByteArray nine, sixteen, bottomRow;
        for (int i = 0; i < 9; ++i) nine += PSLetter(9, i);
        for (int i = 0; i < 16; ++i) sixteen += PSLetter(16, i);
        QCOMPARE(nine, QByteArray("ABCDEFGHI"));
        QCOMPARE(sixteen, QByteArray("ABCDEFGHINOPMLKJ"));
        // The bottom row from the left: pictures 15, 14, 13, 12, 9, 10, 11.
        for (int i : {15, 14, 13, 12, 9, 10, 11}) bottomRow += PSLetter(16, i);
        QCOMPARE(bottomRow, QByteArray("JKLMNOP"));
        // The number font is 25 points on the 9-cell board and 18 on the 16-cell board.
        QCOMPARE(PSNumberFontSize(9), 25);
        QCOMPARE(PSNumberFontSize(16), 18);
    }
};

QL_REGISTER_TEST(ThreeInARowRulesTest)
#include "ThreeInARowRulesTest.moc"
