/*
 * Checks the deck functions that count distinct answers, deal four choices to each question, draw
 * the question order and place the answer boxes. Each randomised test reseeds basic::Random first,
 * so a run always sees the same draws, and some tests reseed on purpose to replay the same stream.
 * vodaChoiceTexts deals every question in turn into one shared DealtChoices and then reads the
 * texts back through PackedTexts, in the same order the game uses. Each slot named with a _data
 * suffix supplies the QFETCH rows for the slot of the same name.
 */
#include "common/TestRegistry.h"
#include "jump/VodaDeck.h"
#include "platform/Basic.h"
#include <QSet>
#include <QTest>
#include <algorithm>

using namespace voda;

namespace {
// Builds a TextList from string literals so that the data rows stay on one line each.
TextList vodaDeckList(std::initializer_list<const char*> items) {
    TextList out;
    for (const char* i : items) out.push_back(i);
    return out;
}

// The texts of every question's choices, [column][question], each question
// dealt in turn as the game deals them when first asked.
TextTable vodaChoiceTexts(const TextList& answers, int n) {
    // One DealtChoices collects the deals for all questions, which are dealt from 0 upwards.
    DealtChoices dealt;
    for (int q = 0; q < n; ++q) DealQuestion(q, answers, n, dealt);
    const PackedTexts packed(answers);
    // One list per choice column; each of the four then gets one text per question.
    TextTable out(4);
    for (int c = 0; c < 4; ++c)
        for (int q = 0; q < n; ++q) out[size_t(c)].push_back(ChoiceText(packed, dealt, c, q));
    return out;
}
} // namespace

class VodaDeckTest : public QObject {
    Q_OBJECT
private slots:
    void distinctAnswers_countsExactTexts_data() {
        QTest::addColumn<TextList>("answers");
        QTest::addColumn<int>("count");
        QTest::newRow("four") << vodaDeckList({"a", "b", "c", "d"}) << 4;
        // Answers are compared as exact bytes: a repeated "a" counts once, "a" and "A" count
        // twice, and two blanks count as one answer.
        QTest::newRow("two equal") << vodaDeckList({"a", "b", "a", "c", "d"}) << 4;
        QTest::newRow("case counts") << vodaDeckList({"a", "A", "b", "B"}) << 4;
        QTest::newRow("three") << vodaDeckList({"x", "y", "z", "y"}) << 3;
        QTest::newRow("blanks are one answer") << vodaDeckList({" ", " ", "a", "b"}) << 3;
    }
    void distinctAnswers_countsExactTexts() {
        QFETCH(TextList, answers);
        QFETCH(int, count);
        QCOMPARE(DistinctAnswers(answers, int(answers.size())), count);
        // For the "three" row the check must hold for least 1 to 3 and fail for 4 to 6, so each
        // threshold is tried up to 6.
        for (int least = 1; least <= 6; ++least)
            QCOMPARE(HasDistinctAnswers(answers, int(answers.size()), least), count >= least);
        // Only the first itemCount answers count.
        QCOMPARE(DistinctAnswers(answers, 1), 1);
        // With one item in play only one distinct answer exists, so asking for two must fail.
        QCOMPARE(HasDistinctAnswers(answers, 1, 2), false);
    }

    void choices_areFourDistinctTextsWithTheRightOneOnce_data() {
        QTest::addColumn<TextList>("answers");
        QTest::newRow("exactly four") << vodaDeckList({"chien", "chat", "cheval", "vache"});
        QTest::newRow("two equal answers") << vodaDeckList({"chien", "chien", "chat", "cheval", "vache"});
        QTest::newRow("many") << vodaDeckList({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                               "n", "o", "p", "q", "r", "s", "t"});
    }
    void choices_areFourDistinctTextsWithTheRightOneOnce() {
        QFETCH(TextList, answers);
        const int n = int(answers.size());
        QSet<QByteArray> all;
        for (const QByteArray& a : answers) all.insert(a);
        QList<int> columns(4, 0);
        // Three hundred seeds give the random deal enough runs to put the right answer in every
        // column.
        for (std::uint64_t seed = 1; seed <= 300; ++seed) {
            basic::Random::seed(seed);
            const TextTable choices = vodaChoiceTexts(answers, n);
            for (int q = 0; q < n; ++q) {
                QSet<QByteArray> seen;
                int right = 0;
                for (int c = 0; c < 4; ++c) {
                    const QByteArray t = choices[size_t(c)][size_t(q)];
                    // Every offered text must be one of the deck's answers.
                    QVERIFY(all.contains(t));
                    seen.insert(t);
                    if (t == answers[size_t(q)]) {
                        ++right;
                        ++columns[c];
                    }
                }
                // Four different texts per question, so in the "two equal answers" row "chien" is
                // offered only once.
                QCOMPARE(seen.size(), 4);
                QCOMPARE(right, 1);   // an equal answer is never offered as wrong
                // When the deck has exactly four different texts, those four are precisely the
                // choices.
                if (all.size() == 4) QCOMPARE(seen, all);
            }
        }
        // The right answer lands in every column.
        for (int c = 0; c < 4; ++c) QVERIFY(columns[c] > 0);
    }

    // Without four different answers among the pairs in play, or for a
    // question that is not one of them, nothing is dealt (a level loaded on
    // such a deck would otherwise draw for ever).
    void choices_needFourDifferentAnswers_data() {
        QTest::addColumn<TextList>("answers");
        QTest::addColumn<int>("itemCount");
        QTest::addColumn<int>("question");
        QTest::newRow("three different") << vodaDeckList({"a", "b", "a", "c"}) << 4 << 0;
        // With itemCount 3 only "a", "b" and "c" are in play, so "d" cannot be used as the fourth
        // choice.
        QTest::newRow("fourth beyond the pairs in play") << vodaDeckList({"a", "b", "c", "d"}) << 3 << 1;
        // Question 4 equals itemCount, one past the last pair in play.
        QTest::newRow("question beyond the pairs") << vodaDeckList({"a", "b", "c", "d"}) << 4 << 4;
        QTest::newRow("no pairs") << TextList() << 0 << 0;
    }
    void choices_needFourDifferentAnswers() {
        QFETCH(TextList, answers);
        QFETCH(int, itemCount);
        QFETCH(int, question);
        // NoChoice in all four slots marks a question that got no deal.
        const std::array<int, 4> none{NoChoice, NoChoice, NoChoice, NoChoice};
        QVERIFY(ChooseChoices(question, answers, itemCount) == none);
        DealtChoices dealt;
        DealQuestion(question, answers, itemCount, dealt);
        // An undealt question reads back as an empty text in every column.
        for (int c = 0; c < 4; ++c) QCOMPARE(ChoiceText(PackedTexts(answers), dealt, c, question), QByteArray());
    }

    void order_isAPermutation() {
        // Sizes run from a single pair up to 300.
        for (int n : {1, 4, 17, 300}) {
            basic::Random::seed(std::uint64_t(n));
            OrderList order;
            DrawOrder(n, order);
            QCOMPARE(int(order.size()), n);
            QSet<int> seen(order.begin(), order.end());
            QCOMPARE(seen.size(), n);
            // With n distinct values, a least of 0 and a greatest of n - 1, the order is a
            // permutation of 0 .. n - 1.
            QCOMPARE(*std::min_element(order.begin(), order.end()), 0);
            QCOMPARE(*std::max_element(order.begin(), order.end()), n - 1);
        }
    }

    void decksLargerThanTheOldTables_fit() {
        // More pairs than the fixed tables of old held.
        const int n = 10050;
        // Answers "0" to "10049", so every pair has a different answer.
        TextList answers = TextListOf(size_t(n));
        for (int i = 0; i < n; ++i) answers[size_t(i)] = QByteArray::number(i);
        basic::Random::seed(5);
        const std::array<int, 4> last = ChooseChoices(n - 1, answers, n);
        // The last question's own pair must be among its choices, and every choice must be a valid
        // pair index.
        QVERIFY(std::find(last.begin(), last.end(), n - 1) != last.end());
        for (int k : last) QVERIFY(k >= 0 && k < n);
        OrderList order;
        DrawOrder(n, order);
        QCOMPARE(int(order.size()), n);
    }

    // The question order over every pair of a large file is the draw as
    // made one slot at a time (each pair to a free slot drawn at random),
    // each pair number in the 17 bits that 100,000 pairs need.
    void orderOfEveryPairOfALargeFile() {
        const int n = 100000;
        basic::Random::seed(11);
        OrderList order;
        DrawOrder(n, order);
        // The same seed again makes the reference loop below see the same random stream as
        // DrawOrder did.
        basic::Random::seed(11);
        std::vector<int> drawn(size_t(n), -1);
        // Question q goes to slot int(n * Rnd()), and the draw is repeated while that slot is
        // taken, so drawn[s] holds the question placed at slot s.
        for (int q = 0; q < n; ++q) {
            int s;
            do s = int(n * basic::Rnd());
            while (drawn[size_t(s)] >= 0);
            drawn[size_t(s)] = q;
        }
        QCOMPARE(int(order.size()), n);
        QVERIFY(order.toVector() == drawn);
        // 2^16 is 65,536 and 2^17 is 131,072, so 100,000 pair numbers need 17 bits each.
        QCOMPARE(order.bits(), 17);
        // 100,000 numbers of 17 bits make 1,700,000 bits, which round up to 26,563 words of 64
        // bits, or 212,504 bytes.
        QVERIFY(order.bytes() <= (size_t(n) * 17 + 63) / 64 * 8);
    }

    void boxPlaces_areEightDistinctAndRefuseShownOnes() {
        // Forty-eight places, of which the eight listed are marked as already shown.
        std::vector<bool> shown(48, false);
        for (int i : {3, 7, 11, 20, 31, 40, 41, 47}) shown[size_t(i)] = true;
        for (std::uint64_t seed = 1; seed <= 500; ++seed) {
            basic::Random::seed(seed);
            // With the refusal on, none of the eight drawn places may be one of the shown ones.
            const auto p = DrawBoxPlaces(shown, true);
            QSet<int> seen(p.begin(), p.end());
            QCOMPARE(seen.size(), 8);
            for (int s : p) {
                QVERIFY(s >= 0 && s < 48);
                QVERIFY(!shown[size_t(s)]);
            }
        }
        // Without the refusal the shown places can come again.
        bool reused = false;
        // Up to 200 seeds, stopping at the first draw that lands on a shown place.
        for (std::uint64_t seed = 1; seed <= 200 && !reused; ++seed) {
            basic::Random::seed(seed);
            for (int s : DrawBoxPlaces(shown, false)) reused = reused || shown[size_t(s)];
        }
        QVERIFY(reused);
    }
};

QL_REGISTER_TEST(VodaDeckTest)
#include "VodaDeckTest.moc"
