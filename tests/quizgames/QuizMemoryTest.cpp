#include "QuizFormSupport.h"
#include "common/TestRegistry.h"
#include "quizgames/MultiMatchRules.h"
#include "quizgames/PoolRules.h"
#include "quizgames/QuizGameForms.h"
#include "quizgames/QuizKit.h"
#include "common/HeapInUse.h"
#include <QTest>
#include <functional>

using namespace quiztest;

// A quiz on a file of many pairs must not hold a copy of the file per
// game: what a deal or a game form keeps per pair is pair numbers, while
// the texts stay where the reader put them. Measured as the heap the
// allocator counts in use, not by time.
namespace {

constexpr int ManyPairs = 20000;
constexpr long long TextBytes = heaptest::TextBytes;

void manyPairs(int n) {
    heaptest::FillManyPairs(n);
}

// The heap that `keep` still holds after it ran.
long long heldBy(const std::function<void()>& keep) {
    const long long before = heaptest::HeapInUse();
    keep();
    return heaptest::HeapInUse() - before;
}

// The heap a game form holds while it is loaded on the pairs in module state.
long long heldByForm(const char* name, int itemsInPlay) {
    return heaptest::HeldWhileLoaded(name, [itemsInPlay] { ItemsInPlay = itemsInPlay; });
}

} // namespace

class QuizMemoryTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        ensureQuizTexts();
        registerQuizForms();
    }
    void init() {
        if (!heaptest::HeapCounted()) QSKIP("the heap in use is counted with glibc only");
        startQuizFixture("tower20.QDL", 1001, 5);
    }
    void cleanup() {
        unloadQuizForms({"frmTextPool", "frmMultiMatch", "frmTextPacMan", "frmTextTorF", "frmTextMillion",
                         "frmSoccer", "frmTextFront", "frmPicFront", "frmSoundFront", "frmPSFront"});
    }

    // The rules: the pairs of a kind are read in place, and the choices and
    // deals keep pair numbers, fewer bytes per pair than one shared text
    // per choice would take.
    void rulesKeepPairNumbers_data() {
        QTest::addColumn<int>("rule");
        QTest::addColumn<int>("textsPerPair");   // the bound, in shared texts per pair
        QTest::newRow("the pairs of a kind") << 0 << 0;
        QTest::newRow("three choices") << 1 << 3;
        QTest::newRow("six choices") << 2 << 6;
        QTest::newRow("Pool's deal") << 3 << 6;
        QTest::newRow("Multi-Match's deal") << 4 << 3;
    }
    void rulesKeepPairNumbers() {
        QFETCH(int, rule);
        QFETCH(int, textsPerPair);
        // A first deal on a few pairs makes whatever the rules make once.
        const std::vector<QByteArray> few = {"a", "b", "c", "d", "e", "f", "g", "h"};
        const quiz::QuizPairs fewPairs{few, few};
        manyPairs(ManyPairs);
        const quiz::QuizPairs pairs = quiz::PairsOfKind(1001);
        long long held = 0;
        switch (rule) {
        case 0: {
            decltype(quiz::PairsOfKind(1001)) kept;
            held = heldBy([&] { kept = quiz::PairsOfKind(1001); });
            QCOMPARE(kept.count(), ManyPairs);
            QCOMPARE(kept.answers[size_t(ManyPairs - 1)], AnswerItems[size_t(ManyPairs - 1)]);
            // Nothing per pair: a few bytes for the whole file.
            QVERIFY2(held < 1024, QByteArray::number(held).constData());
            return;
        }
        case 1:
        case 2: {
            const int k = rule == 1 ? 3 : 6;
            decltype(quiz::DrawChoices(pairs.answers, k)) kept;
            held = heldBy([&] { kept = quiz::DrawChoices(pairs.answers, k); });
            break;
        }
        case 3: {
            pool::PoolDeal deal;
            QCOMPARE(pool::PoolDealGame(fewPairs, 6, deal), quiz::QuizRefusal::Plays);
            held = heldBy([&] { QCOMPARE(pool::PoolDealGame(pairs, ManyPairs, deal), quiz::QuizRefusal::Plays); });
            QCOMPARE(deal.count(), ManyPairs);
            break;
        }
        case 4: {
            quiz::MultiMatchGame game;
            QCOMPARE(game.Deal(fewPairs, 3), quiz::QuizRefusal::Plays);
            held = heldBy([&] { QCOMPARE(game.Deal(pairs, ManyPairs), quiz::QuizRefusal::Plays); });
            QCOMPARE(game.count(), ManyPairs);
            break;
        }
        }
        QVERIFY2(held < ManyPairs * textsPerPair * TextBytes,
                 (QByteArray::number(double(held) / ManyPairs, 'f', 1) + " bytes a pair").constData());
    }

    // The game forms on every pair of a large file: what the form holds
    // beyond the same form on 20 pairs stays below a shared text per choice
    // per pair (below one text per pair for the games that show one answer).
    void formsKeepPairNumbers_data() {
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<int>("kindCode");
        QTest::addColumn<int>("textsPerPair");
        QTest::newRow("Pool") << QByteArray("frmTextPool") << 1001 << 6;
        QTest::newRow("Multi-Match") << QByteArray("frmMultiMatch") << 1001 << 3;
        QTest::newRow("Maze") << QByteArray("frmTextPacMan") << 1001 << 3;
        QTest::newRow("True or False") << QByteArray("frmTextTorF") << 1001 << 1;
        QTest::newRow("Tower Block") << QByteArray("frmTextMillion") << 1001 << 1;
        QTest::newRow("Football") << QByteArray("frmSoccer") << 10 << 1;
    }
    void formsKeepPairNumbers() {
        QFETCH(QByteArray, form);
        QFETCH(int, kindCode);
        QFETCH(int, textsPerPair);
        KindCode = kindCode;
        manyPairs(20);
        QVERIFY(heldByForm(form.constData(), 20) >= 0);   // its pictures and fonts made once
        const long long few = heldByForm(form.constData(), 20);
        manyPairs(ManyPairs);
        const long long many = heldByForm(form.constData(), ManyPairs);
        QVERIFY(few >= 0 && many >= 0);
        QVERIFY2(many - few < ManyPairs * textsPerPair * TextBytes,
                 (QByteArray::number(double(many - few) / ManyPairs, 'f', 1) + " bytes a pair").constData());
    }
};

QL_REGISTER_TEST(QuizMemoryTest)
#include "QuizMemoryTest.moc"
