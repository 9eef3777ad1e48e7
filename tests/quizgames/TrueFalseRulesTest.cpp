#include "common/TestRegistry.h"
#include "platform/Basic.h"
#include "quizgames/TrueFalseRules.h"
#include <QTest>
#include <set>

using namespace truefalse;

namespace {
std::vector<QByteArray> texts(std::initializer_list<const char*> list) {
    std::vector<QByteArray> out;
    for (const char* t : list) out.emplace_back(t);
    return out;
}
} // namespace

class TrueFalseRulesTest : public QObject {
    Q_OBJECT
private slots:
    // Each item's false answer differs from its own answer; items sharing
    // an answer are never each other's false pair; all equal declines.
    void falseAnswers_data() {
        QTest::addColumn<std::vector<QByteArray>>("answers");
        QTest::addColumn<bool>("plays");
        QTest::newRow("two items") << texts({"un", "deux"}) << true;
        QTest::newRow("two equal of five") << texts({"a", "b", "a", "c", "d"}) << true;
        QTest::newRow("only case differs") << texts({"Oui", "oui", "oui"}) << true;
        QTest::newRow("all equal") << texts({"x", "x", "x"}) << false;
        QTest::newRow("one item") << texts({"x"}) << false;
    }
    void falseAnswers() {
        QFETCH(std::vector<QByteArray>, answers);
        QFETCH(bool, plays);
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            basic::Random::seed(seed);
            const std::vector<int> f = FalseAnswerItems(answers);
            QCOMPARE(!f.empty(), plays);
            if (!plays) continue;
            QCOMPARE(f.size(), answers.size());
            for (size_t i = 0; i < f.size(); ++i) {
                QVERIFY(f[i] >= 0 && size_t(f[i]) < answers.size());
                QVERIFY(answers[size_t(f[i])] != answers[i]);
            }
        }
        if (answers.size() == 2 && plays) QCOMPARE(FalseAnswerItems(answers), std::vector<int>({1, 0}));
    }

    // Long seeded runs keep the repeat rules: two true pairs in a row never
    // show one item, two false pairs in turn never show one item, a caught
    // item is never shown true again; the game ends when all are caught.
    void pairSequencesKeepTheRepeatRules_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("seed");
        QTest::newRow("2 items") << 2 << 1;
        QTest::newRow("5 items") << 5 << 2;
        QTest::newRow("20 items") << 20 << 3;
    }
    void pairSequencesKeepTheRepeatRules() {
        QFETCH(int, n);
        QFETCH(int, seed);
        basic::Random::seed(std::uint64_t(seed));
        TrueFalseGame g(n);
        QCOMPARE(g.shown().item, 0);
        QVERIFY(!g.shown().truePair);
        Pair before = g.shown();
        int lastFalse = 0;
        int pairs = 0;
        while (!g.finished() && pairs < 100000) {
            const Pair p = g.NextPair();
            ++pairs;
            if (p.truePair) {
                QVERIFY(!g.caught(p.item));
                if (before.truePair) QVERIFY(p.item != before.item);
                g.ClickTrue();                       // catch every true pair
            } else {
                QVERIFY(p.item != lastFalse);
                lastFalse = p.item;
            }
            before = p;
        }
        QVERIFY(g.finished());
        QCOMPARE(g.right(), n);
        QCOMPARE(g.wrong(), 0);
    }

    // One click counts per pair; a click on a false pair (the opening one
    // included) is wrong; the score is right less wrong.
    void clicksAndScore() {
        basic::Random::seed(9);
        TrueFalseGame g(20);
        QCOMPARE(g.ClickTrue(), Click::Wrong);           // the opening false pair
        QCOMPARE(g.ClickTrue(), Click::Ignored);
        int right = 0, wrong = 1;
        while (right < 5 || wrong < 7) {
            const Pair p = g.NextPair();
            if (p.truePair && right < 5) {
                QCOMPARE(g.ClickTrue(), Click::Correct);
                ++right;
            } else if (!p.truePair && wrong < 7) {
                QCOMPARE(g.ClickTrue(), Click::Wrong);
                ++wrong;
            }
        }
        QCOMPARE(g.right(), 5);
        QCOMPARE(g.wrong(), 7);
        QCOMPARE(g.score(), -2);
    }

    // When the one item left was just shown true, a false pair follows
    // (over many seeds, so that a coin flip cannot pass for the rule).
    void lastItemLeftComesFalseNext() {
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            basic::Random::seed(seed);
            TrueFalseGame g(3);
            for (int guard = 0; guard < 10000 && g.right() < 2; ++guard)
                if (g.NextPair().truePair) g.ClickTrue();
            QCOMPARE(g.right(), 2);
            bool shownTrue = false;
            for (int guard = 0; guard < 10000 && !shownTrue; ++guard) shownTrue = g.NextPair().truePair;
            QVERIFY(shownTrue);
            QVERIFY(!g.NextPair().truePair);
        }
    }

    void speedBar_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("level");
        QTest::newRow("over the third mark") << 5400.0 + 240 + 30 << 3;
        QTest::newRow("past the last") << 9000.0 << 10;
        QTest::newRow("left of the first") << 5300.0 << 5;
        QTest::newRow("on the first edge") << 5400.0 << 5;
        QTest::newRow("just right of it") << 5401.0 << 1;
    }
    void speedBar() {
        QFETCH(double, x);
        QFETCH(int, level);
        std::vector<double> lefts;
        for (int i = 0; i < SpeedMarks; ++i) lefts.push_back(5400 + 120 * i);
        QCOMPARE(SpeedLevelAt(x, lefts, StartLevel), level);
        QCOMPARE(PairInterval(3), 2200);
        QCOMPARE(PairInterval(1), 1400);
        QCOMPARE(PairInterval(10), 5000);
    }
};

QL_REGISTER_TEST(TrueFalseRulesTest)
#include "TrueFalseRulesTest.moc"
