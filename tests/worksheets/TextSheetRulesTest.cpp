/*
 * Checks the rules behind text worksheets without opening a form. These rules cover the item
 * counter driven by button presses, which items a run takes and in what order, how empty items are
 * blanked, and how Matching answers are split over pages. They also cover where the answer column
 * starts and how Multi-Match is refused, built and drawn. Each test that depends on chance seeds
 * basic::Random before every call, so its runs repeat. Several tests loop over many seeds and
 * check a rule that must hold for each seed. Some of them also require at least one seed to give
 * an order other than file order.
 */
#include "WorksheetTestSupport.h"
#include "common/TestRegistry.h"
#include "platform/Basic.h"
#include "worksheets/TextSheetRules.h"
#include <QSet>
#include <QTest>
#include <cmath>

using namespace textsheets;

// The counter, the items of a run and the Multi-Match options, without a window.
class TextSheetRulesTest : public QObject {
    Q_OBJECT

    static QList<QByteArray> numbered(const char* stem, int n) {
        // Builds stem1 … stemn; for example, numbered("p", 3) gives p1, p2, p3. Prompts and
        // answers built with the same n share their number suffixes, which the tests use to check
        // that pairs stay together.
        QList<QByteArray> out;
        for (int i = 0; i < n; ++i) out << QByteArray(stem) + QByteArray::number(i + 1);
        return out;
    }

private slots:
    void counter_data() {
        QTest::addColumn<int>("itemCount");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("presses");   // < > { } for <, >, <<, >>; digits choose a kind
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("limitMessages");
        // Each row gives the item count, the kind chosen before the presses, the presses, the
        // expected CounterShown and the expected number of limit messages. A << lowers 9 and 10
        // items to 2 but lowers 11 items to 3.
        QTest::newRow("<< from 9") << 9 << 0 << QByteArray("{") << 2 << 0;
        QTest::newRow("<< from 10") << 10 << 0 << QByteArray("{") << 2 << 0;
        QTest::newRow("<< from 11") << 11 << 0 << QByteArray("{") << 3 << 0;
        QTest::newRow("< stops at 2") << 4 << 0 << QByteArray("<<<<<") << 2 << 0;
        QTest::newRow("> stops at count") << 5 << 0 << QByteArray("{>>>>>>>") << 5 << 0;
        QTest::newRow(">> stops at count") << 20 << 0 << QByteArray("{}}}") << 20 << 0;
        // With 40 items, kind 5 shows 16 (next row); choosing kind 0 afterwards brings the count
        // back to all 40.
        QTest::newRow("snake lowers and gives back") << 40 << 5 << QByteArray("0") << 40 << 0;
        QTest::newRow("snake shows 16") << 40 << 5 << QByteArray("") << 16 << 0;
        // A press in kind 5 changes the count, and that changed count is kept when kind 0 is
        // chosen: < gives 15 and << gives 8, not 40.
        QTest::newRow("snake < forgets") << 40 << 5 << QByteArray("<0") << 15 << 0;
        QTest::newRow("snake << forgets") << 40 << 5 << QByteArray("{0") << 8 << 0;
        QTest::newRow("snake 10 items stop") << 10 << 5 << QByteArray(">>>}}") << 10 << 0;
        // With 20 items in kind 5, a > or >> past 16 stays at 16 and yields one limit message;
        // with exactly 16 items, no message is given.
        QTest::newRow("snake 20 items limit >") << 20 << 5 << QByteArray(">") << 16 << 1;
        QTest::newRow("snake 20 items limit >>") << 20 << 5 << QByteArray("}") << 16 << 1;
        QTest::newRow("snake 16 items no message") << 16 << 5 << QByteArray(">}") << 16 << 0;
        // Kind 7 ignores every press and keeps the full item count.
        QTest::newRow("blank grid frozen") << 12 << 7 << QByteArray("<{<{") << 12 << 0;
        QTest::newRow("one item <<") << 1 << 0 << QByteArray("{") << 1 << 0;
        QTest::newRow("one item all") << 1 << 0 << QByteArray("<{>}") << 1 << 0;
    }
    void counter() {
        QFETCH(int, itemCount);
        QFETCH(int, kind);
        QFETCH(QByteArray, presses);
        QFETCH(int, shown);
        QFETCH(int, limitMessages);
        // The counter starts with every item to print; ChooseKind then applies the kind's own
        // limit.
        Counter c;
        c.itemCount = itemCount;
        c.itemsToPrint = itemCount;
        ChooseKind(c, kind);
        int messages = 0;
        for (char p : presses) {
            switch (p) {
            case '<': Less(c); break;
            // More and BigMore return how many limit messages they gave; these are summed over the
            // presses.
            case '>': messages += More(c); break;
            case '{': BigLess(c); break;
            case '}': messages += BigMore(c); break;
            // Any other character is a digit, and it chooses the kind given by its value.
            default: ChooseKind(c, p - '0');
            }
            // After each press, the count to print never exceeds the item count, or 1 when there
            // are no items.
            QVERIFY(c.itemsToPrint <= std::max(itemCount, 1));
        }
        QCOMPARE(CounterShown(c), shown);
        QCOMPARE(messages, limitMessages);
    }

    void itemsInFileOrderWhenAllAndAtMost16() {
        // When all items are asked for and there are at most 16, prompts and answers keep file
        // order; only the shuffled list holds the answers in another order, each answer once.
        basic::Random::seed(1);
        const RunItems run = ChooseItems(numbered("p", 10), numbered("a", 10), 10, 10);
        QCOMPARE(run.prompts, numbered("p", 10));
        QCOMPARE(run.answers, numbered("a", 10));
        QSet<QByteArray> a(run.shuffled.begin(), run.shuffled.end());
        QCOMPARE(int(a.size()), 10);
    }

    void itemsDrawnOtherwise_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("toPrint");
        // The rows cover fewer than all items, all items above 16, and more asked for than exist,
        // where the run holds min(count, toPrint) items.
        QTest::newRow("9 of 10") << 10 << 9;
        QTest::newRow("20 of 20") << 20 << 20;
        QTest::newRow("120 of 120") << 120 << 120;
        QTest::newRow("2 of 1 asked") << 1 << 2;
    }
    void itemsDrawnOtherwise() {
        QFETCH(int, count);
        QFETCH(int, toPrint);
        bool someOtherOrder = false;
        // Twenty seeds are tried. Every seed must keep pairs and leave out duplicates, and at
        // least one seed must give an order other than file order.
        for (int seed = 1; seed <= 20; ++seed) {
            basic::Random::seed(seed);
            const RunItems run = ChooseItems(numbered("p", count), numbered("a", count), count, toPrint);
            const int n = std::min(count, toPrint);
            QCOMPARE(int(run.prompts.size()), n);
            QSet<QByteArray> seen;
            for (int i = 0; i < n; ++i) {
                // Prompt and answer stay a pair; no item twice.
                QCOMPARE(run.prompts[i].mid(1), run.answers[i].mid(1));
                QVERIFY(!seen.contains(run.prompts[i]));
                seen.insert(run.prompts[i]);
            }
            if (run.prompts != numbered("p", count).mid(0, n)) someOtherOrder = true;
            // The shuffled list holds the same answers as the run, only reordered.
            QCOMPARE(QSet<QByteArray>(run.shuffled.begin(), run.shuffled.end()),
                     QSet<QByteArray>(run.answers.begin(), run.answers.end()));
        }
        // A single item has only one possible order, so no reordering is demanded for it.
        if (count > 1) QVERIFY(someOtherOrder);
    }

    void blankItems() {
        QList<QByteArray> items{"a", "", "  ", "b"};
        // Empty and whitespace-only items become three spaces, and the other items are left as
        // they are.
        BlankEmptyItems(items, 4);
        QCOMPARE(items, (QList<QByteArray>{"a", "   ", "   ", "b"}));
    }

    void matchingAnswersStayOnTheirPage() {
        for (int seed = 1; seed <= 10; ++seed) {
            basic::Random::seed(seed);
            // With 20 items on two pages of 10, the answers printed for a page are exactly the
            // answers of that page's own prompts, whatever the seed.
            const RunItems run = ChooseItems(numbered("p", 20), numbered("a", 20), 20, 20);
            const QList<int> pages{10, 10};
            const QList<QByteArray> printed = MatchingAnswersByPage(run, pages);
            for (int page = 0; page < 2; ++page) {
                const QList<QByteArray> own = run.answers.mid(page * 10, 10);
                const QList<QByteArray> shown = printed.mid(page * 10, 10);
                QCOMPARE(QSet<QByteArray>(shown.begin(), shown.end()), QSet<QByteArray>(own.begin(), own.end()));
            }
        }
        // One page keeps the run's shuffle.
        basic::Random::seed(3);
        const RunItems run = ChooseItems(numbered("p", 7), numbered("a", 7), 7, 7);
        QCOMPARE(MatchingAnswersByPage(run, {7}), run.shuffled);
    }

    void answerColumn_data() {
        QTest::addColumn<double>("P");
        QTest::addColumn<double>("A");
        QTest::addColumn<double>("expected");
        // W = 10500 at PS 1.
        QTest::newRow("short texts right") << 2000.0 << 1500.0 << 11000 - 1200 - 1500.0;
        QTest::newRow("exactly fits") << 5000.0 << 4300.0 << 11000 - 1200 - 4300.0;
        QTest::newRow("proportional") << 6000.0 << 4000.0 << 500 + 0.6 * 10500;
        QTest::newRow("at least a fifth") << 9900.0 << 100.0 << 500 + 0.8 * 10500;
        QTest::newRow("at most four fifths") << 100.0 << 9900.0 << 500 + 0.2 * 10500;
    }
    void answerColumn() {
        QFETCH(double, P);
        QFETCH(double, A);
        QFETCH(double, expected);
        QCOMPARE(AnswerColumnX(P, A, 500, 11000, 1.0), expected);
    }

    void multiMatchRefusal() {
        // Two answers that differ give 650. Four answers with only two distinct values give 649.
        // Three distinct answers among four pass, giving 0.
        QCOMPARE(MultiMatchRefusal({"a", "b"}, 2), 650);
        QCOMPARE(MultiMatchRefusal({"a", "b", "a", "b"}, 4), 649);
        QCOMPARE(MultiMatchRefusal({"a", "A", "a "}, 3), 0);   // compared exactly, as stored
        QCOMPARE(MultiMatchRefusal({"a", "b", "a", "c"}, 4), 0);
    }

    void multiMatchOptionsOverManySeeds_data() {
        QTest::addColumn<QList<QByteArray>>("answers");
        QTest::newRow("3 items") << QList<QByteArray>{"one", "two", "three"};
        QTest::newRow("repeated answers") << QList<QByteArray>{"x", "x", "y", "x", "z", "y"};
        QTest::newRow("20 items") << numbered("a", 20);
    }
    void multiMatchOptionsOverManySeeds() {
        QFETCH(QList<QByteArray>, answers);
        const int n = int(answers.size());
        const QList<QByteArray> prompts = numbered("p", n);
        // rightAt counts how often the right answer lands at options 0, 1 and 2 over 300 seeds.
        QList<int> rightAt(3, 0);
        for (int seed = 1; seed <= 300; ++seed) {
            basic::Random::seed(seed);
            const QList<MultiMatchItem> all = MultiMatchOptions(prompts, answers, n);
            QCOMPARE(int(all.size()), n);
            for (int r = 0; r < n; ++r) {
                const MultiMatchItem& it = all[r];
                QCOMPARE(it.prompt, prompts[r]);
                // it.right is the index of the right option, and that option equals the answer of
                // row r.
                QCOMPARE(it.options[size_t(it.right)], answers[r]);
                int right = 0;
                for (const QByteArray& o : it.options) {
                    QVERIFY(answers.contains(o));
                    // Exactly one option matches the row's answer, even when the same answer
                    // belongs to several rows.
                    right += o == answers[r];
                }
                QCOMPARE(right, 1);
                // The three options are pairwise different, so the repeated-answers row still
                // needs three distinct values (x, y, z).
                QVERIFY(it.options[0] != it.options[1] && it.options[1] != it.options[2] &&
                        it.options[0] != it.options[2]);
                ++rightAt[it.right];
            }
            // The draw takes at most 16 items and never the same prompt twice.
            const QList<MultiMatchItem> drawn = MultiMatchDraw(all, std::min(n, 16));
            QSet<QByteArray> seen;
            for (const MultiMatchItem& d : drawn) seen.insert(d.prompt);
            QCOMPARE(int(seen.size()), int(drawn.size()));
        }
        // The right answer stands at each place about a third of the time.
        const int total = rightAt[0] + rightAt[1] + rightAt[2];
        // The bound of a quarter of the total is looser than the expected third, so that seed
        // noise does not fail the test.
        for (int k = 0; k < 3; ++k) QVERIFY2(rightAt[k] > total / 4, "right answer not spread over a), b), c)");
    }

    void multiMatchDrawsInRandomOrder() {
        const QList<QByteArray> prompts = numbered("p", 5);
        basic::Random::seed(9);
        const QList<MultiMatchItem> all = MultiMatchOptions(prompts, numbered("a", 5), 5);
        bool reordered = false;
        // The options are built once; the draw is then repeated under new seeds until one seed
        // reorders the five prompts.
        for (int seed = 1; seed <= 10 && !reordered; ++seed) {
            basic::Random::seed(seed);
            const QList<MultiMatchItem> d = MultiMatchDraw(all, 5);
            for (int i = 0; i < 5; ++i)
                if (d[i].prompt != prompts[i]) reordered = true;
        }
        QVERIFY(reordered);
    }
};

// Registers the class with the test registry; the .moc include supplies the Q_OBJECT code.
QL_REGISTER_TEST(TextSheetRulesTest)
#include "TextSheetRulesTest.moc"
