#include "common/TestRegistry.h"
#include "match/DragMatchRules.h"
#include "platform/Basic.h"
#include <QTest>
#include <algorithm>
#include <set>

using namespace dragmatch;

class DragMatchRulesTest : public QObject {
    Q_OBJECT
private slots:
    void textRows_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("sound");
        QTest::addColumn<double>("top0");
        QTest::addColumn<double>("pitch");
        QTest::addColumn<int>("gap");
        QTest::addColumn<double>("font");
        QTest::newRow("16 rows, no sound") << 16 << false << 720.0 << 390.0 << 30 << 12.0;
        QTest::newRow("16 rows below the player") << 16 << true << 1200.0 << 360.0 << 30 << 12.0;
        QTest::newRow("4 rows centred") << 4 << false << 1100.0 << 1490.0 << 480 << 20.0;
        // 6240 / 5 = 1248 -> 1245; gap 1245 - 1040 + 30 = 235; top 720 + 117.5 -> 838 (half to even)
        QTest::newRow("5 rows, odd half gap") << 5 << false << 838.0 << 1245.0 << 235 << 20.0;
        QTest::newRow("6 rows, base gap") << 6 << false << 720.0 << 1035.0 << 30 << 20.0;
        QTest::newRow("9 rows, font below cap") << 9 << false << 720.0 << 690.0 << 30 << 19.0;
    }
    void textRows() {
        QFETCH(int, rows);
        QFETCH(bool, sound);
        const RowLayout l = textRowLayout(rows, sound);
        QTEST(l.top0, "top0");
        QTEST(l.pitch, "pitch");
        QTEST(l.gap, "gap");
        QTEST(l.startFontSize, "font");
    }
    void textRowsWorkedExample() {
        // 4 rows without a whole-file sound: 1100, 2590, 4080, 5570, 1010 high.
        const RowLayout l = textRowLayout(4, false);
        const double tops[] = {1100, 2590, 4080, 5570};
        for (int k = 0; k < 4; ++k) QCOMPARE(l.rowTop(k), tops[k]);
        QCOMPARE(l.boxHeight(), 1010.0);
        const RowLayout full = textRowLayout(16, false);
        QCOMPARE(full.rowTop(15), 720.0 + 390 * 15);
        QCOMPARE(full.boxHeight(), 360.0);
        QCOMPARE(textRowLayout(16, true).boxHeight(), 330.0);
    }
    void soundRows() {
        const RowLayout l16 = soundRowLayout(16);
        QCOMPARE(l16.top0, 600.0);
        QCOMPARE(l16.pitch, 7035.0 / 16);   // the fraction is kept
        QCOMPARE(l16.gap, 60);
        QCOMPARE(l16.startFontSize, 14.0);
        // 3 rows: pitch 2345, gap 2345 - 1172.5 + 60 = 1232.5 -> 1232, then
        // limited to 480: top 600 + 3 * 752 / 2 = 1728, + 240 = 1968.
        const RowLayout l3 = soundRowLayout(3);
        QCOMPARE(l3.gap, 480);
        QCOMPARE(l3.pitch, 2345.0 - 752);
        QCOMPARE(l3.top0, 1968.0);
        QCOMPARE(l3.startFontSize, 24.0);
        // The rows never run past the shared span.
        for (int n = 1; n <= 16; ++n) {
            const RowLayout t = textRowLayout(n, false);
            QVERIFY2(t.rowTop(n - 1) + t.boxHeight() <= 6960, qPrintable(QString::number(n)));
            const RowLayout s = soundRowLayout(n);
            QVERIFY2(s.rowTop(n - 1) + s.boxHeight() <= 7635 + 1e-9, qPrintable(QString::number(n)));
            QVERIFY(t.boxHeight() > 0 && s.boxHeight() > 0);
        }
    }
    void solvedLefts() {
        const SolvedLefts t = textSolvedLefts(420, 3615, 4080, 3615);
        QCOMPARE(t.prompt, 2408L);
        QCOMPARE(t.slot, 6068L);
        // Sound form: the group 120..6555 centred in 12000, slot after number and Play.
        const SolvedLefts s = soundSolvedLefts(12000, 120, 600, 1095, 2040, 4515);
        QCOMPARE(s.prompt, 2782L);
        QCOMPARE(s.slot, 2782L + 600 + 1095 + 120);
    }
    void dealing() {
        basic::Random::seed(7);
        // All pairs in play: the text form keeps file order.
        const std::vector<int> same = rowPairs(FormKind::Text, 6, 6);
        QCOMPARE(same, (std::vector<int>{0, 1, 2, 3, 4, 5}));
        for (int seed = 1; seed <= 20; ++seed) {
            basic::Random::seed(seed);
            const std::vector<int> sel = rowPairs(FormKind::Text, 20, 9);
            QCOMPARE(int(sel.size()), 9);
            QCOMPARE(int(std::set<int>(sel.begin(), sel.end()).size()), 9);
            QVERIFY(*std::max_element(sel.begin(), sel.end()) < 20);
            const std::vector<int> snd = rowPairs(FormKind::Sound, 6, 6);
            std::vector<int> sorted = snd;
            std::sort(sorted.begin(), sorted.end());
            QCOMPARE(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5}));
            const std::vector<int> order = shuffleOrder(12);
            QCOMPARE(int(std::set<int>(order.begin(), order.end()).size()), 12);
        }
        // More rows asked than pairs exist: no endless draw.
        QCOMPARE(int(drawPairs(3, 5).size()), 3);
        QVERIFY(drawPairs(0, 4).empty());
    }
    void randomSelectionVaries() {
        // Over many deals the sound form does not always keep file order.
        bool moved = false;
        for (int seed = 1; seed <= 30 && !moved; ++seed) {
            basic::Random::seed(seed);
            moved = rowPairs(FormKind::Sound, 5, 5) != std::vector<int>{0, 1, 2, 3, 4};
        }
        QVERIFY(moved);
    }
    void rowHit_data() {
        QTest::addColumn<double>("top");
        QTest::addColumn<int>("row");
        // rows of 360 at 720 + 390 k; a 360-high box
        QTest::newRow("on row 0") << 720.0 << 0;
        QTest::newRow("centre in row 2") << 1500.0 << 2;
        QTest::newRow("centre in the gap") << 1080.0 - 180 + 15 << -1;   // centre 1095, gap 1080..1110
        QTest::newRow("centre on a top edge") << 1110.0 - 180 << -1;     // strictly inside only
        QTest::newRow("above all rows") << 0.0 << -1;
        QTest::newRow("below all rows") << 8000.0 << -1;
    }
    void rowHit() {
        QFETCH(double, top);
        QFETCH(int, row);
        std::vector<Span> boxes;
        for (int k = 0; k < 16; ++k) boxes.push_back({720.0 + 390 * k, 360});
        QCOMPARE(dragmatch::rowHit(top, 360, boxes), row);
    }
    void columnTest_data() {
        QTest::addColumn<double>("left");
        QTest::addColumn<bool>("passes");
        // slot column at 4080, 3615 wide: middle 5887.5
        QTest::newRow("on the slot") << 4080.0 << true;
        QTest::newRow("far left") << 100.0 << true;
        QTest::newRow("just left of middle") << 5887.0 << true;
        QTest::newRow("at the middle") << 5887.5 << false;
        QTest::newRow("in the answer column") << 8160.0 << false;
    }
    void columnTest() {
        QFETCH(double, left);
        QTEST(dragmatch::columnTest(left, 4080, 3615), "passes");
    }
    void dropsNeverSwap() {
        // rows want a, b, c; the column shows c, a, b
        DragBoard board({"a", "b", "c"}, {"c", "a", "b"});
        QCOMPARE(board.dropFromColumn(1, 0, true), DropResult::PlacedInSlot);   // a -> slot 0
        QVERIFY(!board.answerAtHome(1));
        QCOMPARE(board.slotText(0), QByteArray("a"));
        // onto a filled slot from the column: back home
        QCOMPARE(board.dropFromColumn(0, 0, true), DropResult::SentHome);
        QVERIFY(board.answerAtHome(0));
        // a missed drop and a failed column test send it home too
        QCOMPARE(board.dropFromColumn(0, -1, true), DropResult::SentHome);
        QCOMPARE(board.dropFromColumn(0, 1, false), DropResult::SentHome);
        QVERIFY(board.answerAtHome(0));
        // c into slot 1, then slot 1 onto the filled slot 0: c goes home, slot 1 empties
        QCOMPARE(board.dropFromColumn(0, 1, true), DropResult::PlacedInSlot);
        QCOMPARE(board.dropFromSlot(1, 0, true), DropResult::SentHome);
        QVERIFY(board.answerAtHome(0));
        QVERIFY(!board.slotFilled(1));
        QCOMPARE(board.slotText(0), QByteArray("a"));
        // onto its own slot: nothing changes
        QCOMPARE(board.dropFromSlot(0, 0, true), DropResult::StayedInSlot);
        QCOMPARE(board.slotContent(0), 1);
        // onto an empty slot: moves
        QCOMPARE(board.dropFromSlot(0, 2, true), DropResult::PlacedInSlot);
        QVERIFY(!board.slotFilled(0));
        QCOMPARE(board.slotOfAnswer(1), 2);
        // dragging from an empty slot or an answer that is away does nothing
        QCOMPARE(board.dropFromSlot(0, 1, true), DropResult::Ignored);
        QCOMPARE(board.dropFromColumn(1, 1, true), DropResult::Ignored);
        // every answer is in exactly one place
        for (int h = 0; h < 3; ++h)
            QCOMPARE(int(board.answerAtHome(h)) + int(board.slotOfAnswer(h) >= 0), 1);
    }
    void checkScores() {
        DragBoard board({"cat", "dog", "Cow"}, {"dog", "cow", "cat"});
        DragBoard::CheckResult r = board.check();
        QCOMPARE(r.correct, 0);
        QCOMPARE(checkTitleLabel(r.correct, 3), 150);
        QCOMPARE(scoreLine("Score", r.correct, 3), QByteArray("Score = 0%"));
        board.dropFromColumn(2, 0, true);   // cat -> row 0, right
        board.dropFromColumn(0, 1, true);   // dog -> row 1, right
        board.dropFromColumn(1, 2, true);   // cow -> row 2: wrong by case
        r = board.check();
        QCOMPARE(r.correct, 2);
        QCOMPARE(r.returned, std::vector<int>{2});
        QVERIFY(board.answerAtHome(1));
        QVERIFY(board.slotFixed(0) && board.slotFixed(1) && !board.slotFixed(2));
        QCOMPARE(checkTitleLabel(r.correct, 3), 141);
        QCOMPARE(scoreLine("Score", r.correct, 3), QByteArray("Score = 66%"));
        // fixed rows cannot be dragged and take no further answers
        QCOMPARE(board.dropFromSlot(0, 2, true), DropResult::Ignored);
        QCOMPARE(board.dropFromColumn(1, 0, true), DropResult::SentHome);
        // a second Check keeps counting the fixed rows
        QCOMPARE(board.check().correct, 2);
    }
    void checkEdgeCases() {
        // the same answer twice: either copy is right in either row
        DragBoard twins({"yes", "yes", "no"}, {"yes", "no", "yes"});
        twins.dropFromColumn(2, 0, true);
        twins.dropFromColumn(0, 1, true);
        twins.dropFromColumn(1, 2, true);
        const DragBoard::CheckResult r = twins.check();
        QCOMPARE(r.correct, 3);
        QVERIFY(twins.allRight());
        QCOMPARE(checkTitleLabel(r.correct, 3), 140);
        QCOMPARE(scoreLine("Score", 3, 3), QByteArray("Score = 100%"));
        // an empty answer is right while its slot is empty, and the fixed
        // empty slot takes nothing afterwards
        DragBoard empty({"", "x"}, {"x", ""});
        QCOMPARE(empty.check().correct, 1);
        QVERIFY(empty.slotFixed(0));
        QCOMPARE(empty.dropFromColumn(0, 0, true), DropResult::SentHome);
        QCOMPARE(scorePercent(1, 3), 33);
        QCOMPARE(scorePercent(0, 0), 0);
    }
};

QL_REGISTER_TEST(DragMatchRulesTest)
#include "DragMatchRulesTest.moc"
