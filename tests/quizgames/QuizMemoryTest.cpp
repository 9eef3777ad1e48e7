#include "QuizFormSupport.h"
#include "common/TestRegistry.h"
#include "quizgames/MultiMatchRules.h"
#include "quizgames/PoolRules.h"
#include "quizgames/QuizGameForms.h"
#include "quizgames/QuizKit.h"
#include "quizgames/TowerQuizRules.h"
#include "quizgames/TrueFalseRules.h"
#include "common/HeapInUse.h"
#include <QTest>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <optional>

// The most the C++ heap held at once: the vectors a deal builds and drops
// during a load count as much as what it keeps, so every allocation through
// new is counted (glibc tells a block's size back).
#if defined(__GLIBC__)
#include <malloc.h>
namespace {
std::atomic<long long> newInUse{0};
std::atomic<long long> newPeak{0};
void* countedNew(std::size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    const long long now = newInUse += static_cast<long long>(malloc_usable_size(p));
    long long peak = newPeak.load(std::memory_order_relaxed);
    while (now > peak && !newPeak.compare_exchange_weak(peak, now)) {
    }
    return p;
}
void countedDelete(void* p) noexcept {
    if (!p) return;
    newInUse -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}
} // namespace
void* operator new(std::size_t n) { return countedNew(n); }
void* operator new[](std::size_t n) { return countedNew(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return countedNew(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return countedNew(n);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept { countedDelete(p); }
void operator delete[](void* p) noexcept { countedDelete(p); }
void operator delete(void* p, std::size_t) noexcept { countedDelete(p); }
void operator delete[](void* p, std::size_t) noexcept { countedDelete(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { countedDelete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { countedDelete(p); }
#endif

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

// The most that `run` added to the C++ heap at any moment while it ran.
long long peakDuring(const std::function<void()>& run) {
#if defined(__GLIBC__)
    const long long before = newInUse.load();
    newPeak = before;
    run();
    return newPeak.load() - before;
#else
    run();
    return 0;
#endif
}

// The same for the load of a game form on the pairs in module state; -1
// when the form did not load.
long long peakWhileLoading(const char* name, int itemsInPlay) {
    Forms::unload(name);
    QCoreApplication::processEvents();
    ItemsInPlay = itemsInPlay;
    Form* f = nullptr;
    const long long peak = peakDuring([&] {
        f = Forms::get(QString::fromLatin1(name));
        QCoreApplication::processEvents();
    });
    const bool loaded = f && f->isLoaded();
    Forms::unload(name);
    QCoreApplication::processEvents();
    return loaded ? peak : -1;
}

// The heap a game form holds while it is loaded on the pairs in module state.
long long heldByForm(const char* name, int itemsInPlay) {
    return heaptest::HeldWhileLoaded(name, [itemsInPlay] { ItemsInPlay = itemsInPlay; });
}

// What a form's figure (its peak or what it holds) grows by from 20 pairs to
// every pair of a large file, after a first load that makes its pictures and
// fonts once; none when a load fails.
std::optional<long long> moreOnManyPairs(const char* form, long long (*measure)(const char*, int)) {
    manyPairs(20);
    if (measure(form, 20) < 0) return std::nullopt;
    const long long few = measure(form, 20);
    manyPairs(ManyPairs);
    const long long many = measure(form, ManyPairs);
    if (few < 0 || many < 0) return std::nullopt;
    return many - few;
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
        if (!heaptest::HeapCounted()) QSKIP(heaptest::UncountedWhy());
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

    // A deal on every pair of a large file draws only what is shown: at
    // no moment does it take a table or a list for the whole file, only a
    // bit or so a pair.
    void dealsPeakBelowAByteAPair_data() {
        QTest::addColumn<int>("rule");
        QTest::newRow("Pool's deal") << 0;
        QTest::newRow("Multi-Match's deal") << 1;
        QTest::newRow("Tower Block's deal") << 2;
        QTest::newRow("the false answers of True or False") << 3;
    }
    void dealsPeakBelowAByteAPair() {
        QFETCH(int, rule);
        manyPairs(ManyPairs);
        const quiz::QuizPairs pairs = quiz::PairsOfKind(1001);
        pool::PoolDeal pool;
        quiz::MultiMatchGame multi;
        quiz::TowerDeal tower;
        truefalse::FalseAnswers falses;
        quiz::LazyPairDraw items;
        basic::Random::seed(7);
        const long long peak = peakDuring([&] {
            switch (rule) {
            case 0:
                QCOMPARE(pool::PoolDealGame(pairs, ManyPairs, pool), quiz::QuizRefusal::Plays);
                QCOMPARE(pool.optionsOf(0).texts[size_t(pool.rightPocket(0))], pool.right(0));
                break;
            case 1:
                QCOMPARE(multi.Deal(pairs, ManyPairs), quiz::QuizRefusal::Plays);
                QCOMPARE(multi.shown().choices.texts[size_t(multi.shown().choices.right)], multi.shown().right);
                break;
            case 2:
                tower = quiz::DealTowerQuiz(pairs, quiz::TowerMostQuestions);
                QCOMPARE(int(tower.questions.size()), quiz::TowerMostQuestions);
                break;
            case 3: {
                falses = truefalse::FalseAnswers(pairs.answers);
                items = quiz::LazyPairDraw(pairs.count(), ManyPairs);
                QVERIFY(falses.plays());
                const int pair = items.at(0);
                QVERIFY(pairs.answers[size_t(falses.itemFor(pair))] != pairs.answers[size_t(pair)]);
                break;
            }
            }
        });
        QVERIFY2(peak < ManyPairs, (QByteArray::number(double(peak) / ManyPairs, 'f', 1) + " bytes a pair").constData());
    }

    // The game forms that ask every pair of a large file: loading one takes,
    // at its most, under two bytes a pair more than the same form on 20
    // pairs (a table or a list over the file takes four or more).
    void formsPeakBelowTwoBytesAPair_data() {
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<int>("kindCode");
        QTest::newRow("Pool") << QByteArray("frmTextPool") << 1001;
        QTest::newRow("Multi-Match") << QByteArray("frmMultiMatch") << 1001;
        QTest::newRow("Maze") << QByteArray("frmTextPacMan") << 1001;
        QTest::newRow("True or False") << QByteArray("frmTextTorF") << 1001;
        QTest::newRow("Tower Block") << QByteArray("frmTextMillion") << 1001;
        QTest::newRow("Football") << QByteArray("frmSoccer") << 10;
    }
    void formsPeakBelowTwoBytesAPair() {
        QFETCH(QByteArray, form);
        QFETCH(int, kindCode);
        KindCode = kindCode;
        const std::optional<long long> more = moreOnManyPairs(form.constData(), peakWhileLoading);
        QVERIFY(more);
        QVERIFY2(*more < 2 * ManyPairs, (QByteArray::number(double(*more) / ManyPairs, 'f', 1) + " bytes a pair").constData());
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
        const std::optional<long long> more = moreOnManyPairs(form.constData(), heldByForm);
        QVERIFY(more);
        QVERIFY2(*more < ManyPairs * textsPerPair * TextBytes,
                 (QByteArray::number(double(*more) / ManyPairs, 'f', 1) + " bytes a pair").constData());
    }
};

QL_REGISTER_TEST(QuizMemoryTest)
#include "QuizMemoryTest.moc"
