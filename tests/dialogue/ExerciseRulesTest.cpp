/*
 * Checks the layout, dragging and scoring rules of three dialogue exercises without any window.
 * For Line Jumble it covers the slot table, drop row, line moves and line check. For Half Lines it
 * covers the box table, split point, word rebalancing against FakeMeasure, drop tests and score
 * messages. For Word Jumble it covers tiles, deals, row spacing, font fitting, drop decisions,
 * word moves and the row check. ensureLabels puts English labels into UiText before any test runs,
 * so message expectations read as plain text, and rules drawing on basic::Random run over many
 * seeds to reach every outcome.
 */
#include "FakeMeasure.h"
#include "common/TestRegistry.h"
#include "dialogue/HalfLinesRules.h"
#include "dialogue/LineJumbleRules.h"
#include "dialogue/WordJumbleRules.h"
#include "platform/Basic.h"
#include "shell/ModuleState.h"
#include <QTest>
#include <set>

namespace {
void ensureLabels() {
    // UiText is grown to hold index UiTextMax before writing, and each label goes at FileLabelBase
    // plus its number, where the message checks look their wording up.
    if (UiText.size() <= size_t(UiTextMax)) UiText.resize(size_t(UiTextMax) + 1);
    const std::pair<int, const char*> labels[] = {{118, "Score"}, {140, "Well done!"}, {141, "Some answers incorrect."},
                                                  {144, "Finished!"}, {149, "All Correct!"},
                                                  {150, "No correct answers!"}, {188, "Wrong !!"}, {209, " correct."}};
    for (const auto& [n, t] : labels) UiText[size_t(FileLabelBase + n)] = t;
}
// Splits at single spaces only, which is enough for the space-separated test lines.
QList<QByteArray> words(const char* line) { return QByteArray(line).split(' '); }
} // namespace

class ExerciseRulesTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before all tests, so every message check sees the labels.
    void initTestCase() { ensureLabels(); }

    // --- Line Jumble ---------------------------------------------------------
    void lineJumbleSlotsFollowTheTable_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("top0");
        QTest::addColumn<double>("pitch");
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("gap");
        QTest::addColumn<int>("font");
        // The slot height is the pitch less the gap: 1463 - 480 = 983 for one line, 1323 - 340 =
        // 983 for five, 1102.5 - 120 = 982.5 for six. For 6, 10 and 14 lines the slots start at
        // 720 and n pitches add up to 6615, as 10 * 661.5 and 14 * 472.5 show, while up to four
        // lines keep a pitch near 1463 and start lower.
        QTest::newRow("1") << 1 << 3536.0 << 1463.0 << 983.0 << 480 << 24;
        QTest::newRow("2") << 2 << 2805.0 << 1462.5 << 982.5 << 480 << 24;
        QTest::newRow("4") << 4 << 1342.0 << 1462.75 << 982.75 << 480 << 24;
        QTest::newRow("5") << 5 << 890.0 << 1323.0 << 983.0 << 340 << 23;
        QTest::newRow("6") << 6 << 720.0 << 1102.5 << 982.5 << 120 << 22;
        QTest::newRow("10") << 10 << 720.0 << 661.5 << 541.5 << 120 << 18;
        QTest::newRow("14") << 14 << 720.0 << 472.5 << 352.5 << 120 << 14;
    }
    void lineJumbleSlotsFollowTheTable() {
        QFETCH(int, n);
        QFETCH(double, top0);
        QFETCH(double, pitch);
        QFETCH(double, height);
        QFETCH(int, gap);
        QFETCH(int, font);
        const linejumble::SlotTable t = linejumble::SlotsFor(n);
        QCOMPARE(t.top0, top0);
        QCOMPARE(t.pitch, pitch);
        QCOMPARE(t.slotHeight(), height);
        QCOMPARE(t.gap, gap);
        // The base font falls with the line count, 24 points up to four lines and 14 at fourteen.
        QCOMPARE(linejumble::BaseLineFont(n), font);
    }

    void lineJumbleDropTargetsByVerticalCentre() {
        // Spans are top and height, so the rows cover 720..1020, 1200..1500 and 1680..1980.
        const std::vector<linejumble::Span> spans{{720, 300}, {1200, 300}, {1680, 300}};
        // A centre at 1350 lies inside row 1 only; the third argument is the row being dragged,
        // here row 0.
        QCOMPARE(linejumble::DropTargetRow(1350, spans, 0), 1);
        QCOMPARE(linejumble::DropTargetRow(1100, spans, 0), -1);  // between rows
        QCOMPARE(linejumble::DropTargetRow(870, spans, 0), -1);   // its own place is skipped
        QCOMPARE(linejumble::DropTargetRow(1200, spans, 0), -1);  // edges do not count
        QCOMPARE(linejumble::DropTargetRow(5000, spans, 0), -1);
    }

    void lineJumbleMovesLines_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QByteArray>("after");
        // Moving up puts the line at the target: d from 3 to 1 gives adbce. Moving down puts it
        // just above the target, so a from 0 to 2 lands at index 1, and one row down leaves the
        // order as it was.
        QTest::newRow("up lands on the target") << 3 << 1 << QByteArray("adbce");
        QTest::newRow("down two lands above it") << 0 << 2 << QByteArray("bacde");
        QTest::newRow("down to the last row") << 1 << 4 << QByteArray("acdbe");
        QTest::newRow("one row down stays") << 1 << 2 << QByteArray("abcde");
        QTest::newRow("own row stays") << 2 << 2 << QByteArray("abcde");
    }
    void lineJumbleMovesLines() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QByteArray, after);
        std::vector<char> rows{'a', 'b', 'c', 'd', 'e'};
        // MoveLine works on any vector of rows, here one char per row.
        linejumble::MoveLine(rows, from, to);
        QCOMPARE(QByteArray(rows.data(), int(rows.size())), after);
    }

    void lineJumbleCheckMessages_data() {
        QTest::addColumn<QList<QByteArray>>("shown");
        QTest::addColumn<QByteArray>("prompt");
        QTest::addColumn<QByteArray>("title");
        // All right gives 100% with the label text, one of three gives 33% since the percentage is
        // truncated, and none gives 0% with the "Wrong !!" title; "A" against "a" is a wrong line.
        QTest::newRow("all") << QList<QByteArray>{"a", "b", "c"} << QByteArray("100% All Correct!") << QByteArray("Well done!");
        QTest::newRow("one of three") << QList<QByteArray>{"a", "c", "b"} << QByteArray("Score = 33%")
                                      << QByteArray("Some answers incorrect.");
        QTest::newRow("none") << QList<QByteArray>{"b", "c", "a"} << QByteArray("0% No correct answers!")
                              << QByteArray("Wrong !!");
        QTest::newRow("case counts") << QList<QByteArray>{"A", "b", "c"} << QByteArray("Score = 66%")
                                     << QByteArray("Some answers incorrect.");
    }
    void lineJumbleCheckMessages() {
        QFETCH(QList<QByteArray>, shown);
        QFETCH(QByteArray, prompt);
        QFETCH(QByteArray, title);
        // The second list is the key in solved order; each shown line is judged against the key
        // line at the same index.
        const auto c = linejumble::CheckLines({shown.begin(), shown.end()}, {"a", "b", "c"});
        QCOMPARE(c.prompt, prompt);
        QCOMPARE(c.title, title);
    }

    // Lines are compared exactly: a space or a capital more is a wrong line.
    void lineJumbleComparesLinesExactly_data() {
        QTest::addColumn<QList<QByteArray>>("shown");
        QTest::addColumn<QList<QByteArray>>("answers");
        QTest::addColumn<QList<bool>>("right");
        QTest::addColumn<QByteArray>("prompt");
        QTest::newRow("trailing space") << QList<QByteArray>{"Hi ", "b"} << QList<QByteArray>{"Hi", "b"}
                                        << QList<bool>{false, true} << QByteArray("Score = 50%");
        QTest::newRow("leading space") << QList<QByteArray>{"a", " b"} << QList<QByteArray>{"a", "b"}
                                       << QList<bool>{true, false} << QByteArray("Score = 50%");
        QTest::newRow("space missing") << QList<QByteArray>{"Hi", "b"} << QList<QByteArray>{"Hi ", "b"}
                                       << QList<bool>{false, true} << QByteArray("Score = 50%");
        QTest::newRow("case") << QList<QByteArray>{"hi", "b"} << QList<QByteArray>{"Hi", "b"}
                              << QList<bool>{false, true} << QByteArray("Score = 50%");
    }
    void lineJumbleComparesLinesExactly() {
        QFETCH(QList<QByteArray>, shown);
        QFETCH(QList<QByteArray>, answers);
        QFETCH(QList<bool>, right);
        QFETCH(QByteArray, prompt);
        const auto c = linejumble::CheckLines({shown.begin(), shown.end()}, {answers.begin(), answers.end()});
        // correct must equal the number of true flags, and right holds one flag per line in order.
        QCOMPARE(c.correct, int(right.count(true)));
        QCOMPARE(QList<bool>(c.right.begin(), c.right.end()), right);
        QCOMPARE(c.prompt, prompt);
    }

    void lineJumbleEqualLinesCountInEitherRow() {
        // The two "   " lines are equal text, so each matches in row 0 or row 2 and all three
        // count.
        const auto c = linejumble::CheckLines({"   ", "x", "   "}, {"   ", "x", "   "});
        QCOMPARE(c.correct, 3);
    }

    // --- Half Lines -------------------------------------------------------------
    void halfLinesBoxesFollowTheTable_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("pitch");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("font");
        // Box height is capped at 1200 up to five lines; from six on it is the pitch less 60, as
        // 1065 - 60 = 1005 and 450 - 60 = 390 show.
        QTest::newRow("1") << 1 << 6435 << 3427.5 << 1200.0 << 24;
        QTest::newRow("2") << 2 << 3210 << 1823.0 << 1200.0 << 24;
        QTest::newRow("4") << 4 << 1605 << 1020.5 << 1200.0 << 24;
        QTest::newRow("5") << 5 << 1275 << 877.5 << 1200.0 << 24;
        QTest::newRow("6") << 6 << 1065 << 862.0 << 1005.0 << 23;
        QTest::newRow("7") << 7 << 915 << 855.0 << 855.0 << 22;
        QTest::newRow("10") << 10 << 630 << 908.0 << 570.0 << 19;
        QTest::newRow("14") << 14 << 450 << 908.0 << 390.0 << 15;
    }
    void halfLinesBoxesFollowTheTable() {
        QFETCH(int, n);
        QFETCH(int, pitch);
        QFETCH(double, top);
        QFETCH(double, height);
        QFETCH(int, font);
        const halflines::BoxTable t = halflines::BoxesFor(n);
        QCOMPARE(t.pitch, pitch);
        QCOMPARE(t.boxTop(0), top);
        QCOMPARE(t.boxHeight(), height);
        // The base font stays at 24 points up to five lines, then falls to 15 at fourteen.
        QCOMPARE(halflines::BaseLineFont(n), font);
    }

    void halfLinesSplitPointsStayInTheirRanges() {
        std::set<int> three, seven, eight;
        for (int seed = 1; seed < 300; ++seed) {
            basic::Random::seed(seed);
            // One or two words always split after the first word.
            QCOMPARE(halflines::FirstSplit(1), 1);
            QCOMPARE(halflines::FirstSplit(2), 1);
            three.insert(halflines::FirstSplit(3));
            seven.insert(halflines::FirstSplit(7));
            eight.insert(halflines::FirstSplit(8));
        }
        // Over seeds 1 to 299, three words split after word 1 or 2 and seven words anywhere from 1
        // to 6, but eight words only from 4 to 7.
        QCOMPARE(three, (std::set<int>{1, 2}));
        QCOMPARE(seven, (std::set<int>{1, 2, 3, 4, 5, 6}));
        QCOMPARE(eight, (std::set<int>{4, 5, 6, 7}));
    }

    void halfLinesRebalanceMovesOneWordAtATime() {
        FakeMeasure m;
        // Halves within 10 characters stay as dealt.
        auto h = halflines::Rebalance(m, words("aaa bbb ccc ddd"), 1, 390, 15);
        QCOMPARE(h.first, QByteArray("aaa"));
        QCOMPARE(h.moves, 0);
        // Both halves fit at 10 pt in 3300 twips: no move, however uneven.
        h = halflines::Rebalance(m, words("a bbbbbbbbbbbbbbbb"), 1, 1200, 24);
        QCOMPARE(h.moves, 0);
        // A long second half in a low box moves words over until near even.
        const auto line = words("I really think that we should go to the cinema together tonight after dinner");
        h = halflines::Rebalance(m, line, 1, 390, 15);
        QVERIFY(h.moves > 0);
        // Each move shifts one word from the second half to the first, so firstWords is the
        // starting 1 plus the moves.
        QCOMPARE(h.firstWords, 1 + h.moves);
        // Moving stops once the halves differ by fewer than 11 characters, or after 20 moves.
        QVERIFY(std::abs(h.first.size() - h.second.size()) < 11 || h.moves == 20);
        // Joining the halves with a space must give back the whole line, so no word is lost or
        // doubled.
        QCOMPARE(h.first + " " + h.second, line.join(' '));
        // The longer half of one word stops the moves.
        h = halflines::Rebalance(m, words("a b cccccccccccccccccccccccccccccccccccccccccccccccccccccccc"), 1, 390, 15);
        // "b" moves over and the second half is left as the long word alone.
        QCOMPARE(h.second, QByteArray("b cccccccccccccccccccccccccccccccccccccccccccccccccccccccc").split(' ').last());
    }

    void halfLinesDropsCountOnlyLeftOfNinetyPercentOnARowCentre() {
        // The cases agree with a drop counting only when the first argument less the third lies
        // left of 90% of the second: 0.9 * 8000 = 7200, so 7000 counts, 7300 does not, and 7250 -
        // 100 = 7150 does.
        QVERIFY(halflines::MovedTowardRows(7000, 8000, 0, 1));
        QVERIFY(!halflines::MovedTowardRows(7300, 8000, 0, 1));
        QVERIFY(halflines::MovedTowardRows(7250, 8000, 100, 1));
        // Boxes are top and height; a dropped half goes to the row whose box holds its vertical
        // centre, its top plus half its height.
        const std::vector<halflines::Span> boxes{{900, 400}, {1500, 400}};
        QCOMPARE(halflines::DropRow(1000, 400, boxes), 0);   // centre 1100 inside 1000..1400
        QCOMPARE(halflines::DropRow(1320, 400, boxes), 1);   // centre 1700 inside 1320..1720
        QCOMPARE(halflines::DropRow(1101, 300, boxes), -1);  // misses both centres
    }

    void halfLinesCheckMessages_data() {
        QTest::addColumn<int>("fixed");
        QTest::addColumn<int>("split");
        QTest::addColumn<QByteArray>("prompt");
        QTest::addColumn<QByteArray>("title");
        // Half Lines uses its own wording, with two spaces before "All Correct!" and a full stop
        // after the score, unlike Line Jumble; with nothing to split it gives full marks rather
        // than dividing by zero.
        QTest::newRow("all") << 3 << 3 << QByteArray("100%  All Correct!") << QByteArray("Well done!");
        QTest::newRow("nothing to split") << 0 << 0 << QByteArray("100%  All Correct!") << QByteArray("Well done!");
        QTest::newRow("one of three") << 1 << 3 << QByteArray("Score = 33%.") << QByteArray("Some answers incorrect.");
        // Two of three is 66.67, truncated to 66.
        QTest::newRow("two of three, one short of full marks")
            << 2 << 3 << QByteArray("Score = 66%.") << QByteArray("Some answers incorrect.");
        QTest::newRow("none") << 0 << 3 << QByteArray("0% No correct answers!") << QByteArray("Wrong !!");
    }
    void halfLinesCheckMessages() {
        QFETCH(int, fixed);
        QFETCH(int, split);
        QFETCH(QByteArray, prompt);
        QFETCH(QByteArray, title);
        const auto m = halflines::CheckMessage(fixed, split);
        QCOMPARE(m.prompt, prompt);
        QCOMPARE(m.title, title);
    }

    // --- Word Jumble -------------------------------------------------------------
    void wordJumbleTilesKeepPunctuation() {
        // Each tile is two spaces and a word, punctuation included; a line of only spaces gives no
        // tiles.
        QCOMPARE(wordjumble::WordTiles("Yes, please."), (QList<QByteArray>{"  Yes,", "  please."}));
        QVERIFY(wordjumble::WordTiles("   ").isEmpty());
    }

    void wordJumbleFirstWordIsNeverDealtFirst() {
        bool otherStayed = false;
        for (int seed = 1; seed < 300; ++seed) {
            basic::Random::seed(seed);
            // Each deal of five must be a permutation whose first entry is never 0, while other
            // words may keep their place, as otherStayed checks for word 2.
            const auto five = wordjumble::DealWordPlaces(5);
            QVERIFY(five[0] != 0);
            QCOMPARE(std::set<int>(five.begin(), five.end()).size(), size_t(5));
            otherStayed = otherStayed || five[2] == 2;
            // With two words the only deal that moves the first word is the reverse, and a single
            // word has to stay put.
            QCOMPARE(wordjumble::DealWordPlaces(2), (std::vector<int>{1, 0})); // always reversed
            QCOMPARE(wordjumble::DealWordPlaces(1), std::vector<int>{0});
        }
        QVERIFY(otherStayed);
    }

    void wordJumbleRowsDrawTogetherWhileFarApart() {
        // 14 rows: 472.5 apart, not more than two markers of 300: no shrink.
        auto s = wordjumble::SpaceRows(14, 300);
        QCOMPARE(s.pitch, 6615.0 / 14);
        QCOMPARE(s.firstTop, double(basic::CLng(720 + (6615.0 / 14 - 60 - 300) / 2)));
        // 2 rows with markers 400 high: the band shrinks 120 a side until the
        // pitch is no more than 800.
        s = wordjumble::SpaceRows(2, 400);
        // The shrink goes in steps of 120, so the pitch ends at most 800 and above 680.
        QVERIFY(s.pitch <= 800);
        QVERIFY(s.pitch > 800 - 120);
    }

    void wordJumbleRowShrinksToAReadableFloor() {
        // The width function charges 12 twips per character per point.
        auto width = [](double size, const QByteArray& caption) { return caption.size() * size * 12; };
        const QList<QByteArray> row{"  aaaaaaaa", "  bbbbbbbb", "  cccccccc"};
        // 30 characters: fits 1200..10500 at 25 points (9000 twips).
        QCOMPARE(wordjumble::FitRowFont(row, 26, 1200, 10500, 8, width), 25.0);
        QCOMPARE(wordjumble::FitRowFont(row, 20, 1200, 10500, 8, width), 20.0);
        QList<QByteArray> longRow;
        for (int i = 0; i < 20; ++i) longRow << "  abcdefghijkl";
        // Twenty 14-character tiles are 280 characters, 26880 twips even at 8 points, yet the size
        // stops at the floor of 8.
        QCOMPARE(wordjumble::FitRowFont(longRow, 14, 1200, 10500, 8, width), 8.0);
    }

    void wordJumbleDropTable_data() {
        QTest::addColumn<bool>("onBand");
        QTest::addColumn<double>("centre");
        QTest::addColumn<int>("dropped");
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("target");
        // Tiles: 1200..2200 (locked), 2200..3200, 3200..4200, 4200..5200.
        QTest::newRow("on a word") << true << 3700.0 << 3 << int(wordjumble::DropAction::InsertBefore) << 2;
        // A locked tile, or the dropped tile itself, sends the tile back; past the row's right
        // end, left of its start or off its band, it goes to the end.
        QTest::newRow("on a locked word") << true << 1500.0 << 3 << int(wordjumble::DropAction::Back) << 0;
        QTest::newRow("on itself") << true << 4700.0 << 3 << int(wordjumble::DropAction::Back) << -1;
        QTest::newRow("right of the row") << true << 6000.0 << 1 << int(wordjumble::DropAction::ToEnd) << -1;
        QTest::newRow("left of the start") << true << 1000.0 << 2 << int(wordjumble::DropAction::ToEnd) << -1;
        QTest::newRow("off its band") << false << 3700.0 << 1 << int(wordjumble::DropAction::ToEnd) << -1;
    }
    void wordJumbleDropTable() {
        QFETCH(bool, onBand);
        QFETCH(double, centre);
        QFETCH(int, dropped);
        QFETCH(int, action);
        QFETCH(int, target);
        const std::vector<wordjumble::TileSpan> tiles{{1200, 1000, true}, {2200, 1000}, {3200, 1000}, {4200, 1000}};
        const auto d = wordjumble::DecideDrop(onBand, centre, dropped, tiles, 1200);
        QCOMPARE(int(d.action), action);
        if (target >= 0) QCOMPARE(d.target, target);
    }

    void wordJumbleInsertsBeforeTheTarget_data() {
        QTest::addColumn<int>("s");
        QTest::addColumn<int>("t");
        QTest::addColumn<QByteArray>("after");
        // Moving left puts word s at t: d from 3 to 1 gives adbce. Moving right puts it just
        // before t, so b from 1 to 4 lands before e, and b to 2 stays where it is.
        QTest::newRow("left") << 3 << 1 << QByteArray("adbce");
        QTest::newRow("left neighbour swaps") << 2 << 1 << QByteArray("acbde");
        QTest::newRow("right") << 1 << 4 << QByteArray("acdbe");
        QTest::newRow("right neighbour stays") << 1 << 2 << QByteArray("abcde");
        QTest::newRow("itself stays") << 2 << 2 << QByteArray("abcde");
        QTest::newRow("first word") << 4 << 0 << QByteArray("eabcd");
    }
    void wordJumbleInsertsBeforeTheTarget() {
        QFETCH(int, s);
        QFETCH(int, t);
        QFETCH(QByteArray, after);
        QList<QByteArray> w{"a", "b", "c", "d", "e"};
        // The last argument is the count of leading locked words; 0 leaves every place open.
        wordjumble::InsertBefore(w, s, t, 0);
        QCOMPARE(w.join(), after);
        QList<QByteArray> e{"a", "b", "c"};
        // MoveToEnd takes word 0 out and appends it, giving bca.
        wordjumble::MoveToEnd(e, 0);
        QCOMPARE(e.join(), QByteArray("bca"));
        QList<QByteArray> locked{"a", "b", "c"};
        // With one locked word, inserting before word 0 is refused and reported by a false return.
        QVERIFY(!wordjumble::InsertBefore(locked, 2, 0, 1)); // a locked target
    }

    void wordJumbleCheckLocksRightPrefixesAndMarksFinishedLinesOnce() {
        std::vector<QList<QByteArray>> key{{"  We", "  went", "  home."}, {"  a", "  b", "  c", "  d", "  e"}};
        std::vector<QList<QByteArray>> rows{{"  We", "  went", "  home."}, {"  a", "  b", "  d", "  c", "  e"}};
        // Row 0 matches its key whole, so all 3 words lock; row 1 matches "a b" before d stands
        // where c belongs, so 2 lock and only row 0 is a correct line.
        auto r = wordjumble::CheckRows(rows, key);
        QCOMPARE(r.lockedWords, (std::vector<int>{3, 2}));
        QCOMPARE(r.correctLines, 1);
        QCOMPARE(r.prompt, QByteArray("1 correct."));
        QCOMPARE(r.title, QByteArray("Some answers incorrect."));
        // A finished line's last word gets two trailing spaces in both the key and the row, and
        // the second check must not add them again.
        QCOMPARE(key[0][2], QByteArray("  home.  "));
        QCOMPARE(rows[0][2], QByteArray("  home.  "));
        r = wordjumble::CheckRows(rows, key);
        QCOMPARE(key[0][2], QByteArray("  home.  ")); // only once
        QCOMPARE(r.correctLines, 1);
        rows[1] = {"  a", "  b", "  c", "  d", "  e"};
        // With every row right, the prompt and title switch to the finished wording.
        r = wordjumble::CheckRows(rows, key);
        QCOMPARE(r.prompt, QByteArray("Well done! All Correct!"));
        QCOMPARE(r.title, QByteArray("Finished!"));
        std::vector<QList<QByteArray>> wrong{{"  went", "  We"}}, wkey{{"  We", "  went"}};
        r = wordjumble::CheckRows(wrong, wkey);
        QCOMPARE(r.prompt, QByteArray("No correct answers!"));
        QCOMPARE(r.title, QByteArray("Wrong !!"));
        // Case counts; an empty line is always right.
        std::vector<QList<QByteArray>> c1{{"  we", "  We"}, {}}, k1{{"  We", "  we"}, {}};
        r = wordjumble::CheckRows(c1, k1);
        QCOMPARE(r.lockedWords, (std::vector<int>{0, 0}));
        QCOMPARE(r.correctLines, 1);
    }
};

QL_REGISTER_TEST(ExerciseRulesTest)
#include "ExerciseRulesTest.moc"
