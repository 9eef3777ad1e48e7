#include "SpellFormSupport.h"
#include "common/TestRegistry.h"
#include "platform/Basic.h"
#include "shell/MatchState.h"
#include "spellgames/frmSnake.h"
#include "common/HeapInUse.h"
#include <QTest>
#include <algorithm>

using namespace spelltest;

// Word Snake on every pair of a large file (the fronts start it with all
// pairs in play) must not hold a copy of the file's texts: it keeps the pair
// numbers of its words. Measured as the heap the allocator counts in use,
// not by time.
namespace {

constexpr int ManyPairs = 20000;

void manyPairs(int n) {
    heaptest::FillManyPairs(n);
    ItemsInPlay = n;
}

long long heldBySnake() {
    Forms::unload("frmSnake");
    QCoreApplication::processEvents();
    const long long before = heaptest::HeapInUse();
    Form* f = Forms::get("frmSnake");
    QCoreApplication::processEvents();
    const long long held = heaptest::HeapInUse() - before;
    const bool loaded = f && f->isLoaded();
    Forms::unload("frmSnake");
    QCoreApplication::processEvents();
    return loaded ? held : -1;
}

} // namespace

class SnakeMemoryTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        ensureTexts();
        if (LabelText(311).isEmpty()) UiText[size_t(FileLabelBase + 311)] = "Snake";
        registerFronts();
        Forms::registerType("frmSnake", [] { return new frmSnake; });
    }
    void init() {
        if (!heaptest::HeapCounted()) QSKIP(heaptest::UncountedWhy());
        freshStart(17);
    }
    void cleanup() { unloadAll({"frmSnake"}); }

    // What the game holds on many pairs beyond the same game on 20 pairs
    // stays within a pair number and a flag a pair (no text, no spare
    // room), and the first word is one of the file's answers.
    void keepsPairNumbers_data() {
        QTest::addColumn<int>("kindCode");
        QTest::newRow("text") << 1001;
        QTest::newRow("grid") << 99;
    }
    void keepsPairNumbers() {
        QFETCH(int, kindCode);
        KindCode = kindCode;
        manyPairs(20);
        QVERIFY(heldBySnake() >= 0);   // its pictures and fonts made once
        const long long few = heldBySnake();
        manyPairs(ManyPairs);
        const long long many = heldBySnake();
        QVERIFY(few >= 0 && many >= 0);
        QVERIFY2(many - few < ManyPairs * 5,
                 (QByteArray::number(double(many - few) / ManyPairs, 'f', 1) + " bytes a pair").constData());
        auto* f = dynamic_cast<frmSnake*>(Forms::get("frmSnake"));
        QVERIFY(f && f->isLoaded());
        QCOMPARE(f->SnakeWordCount, ManyPairs);
        QVERIFY(std::find(AnswerItems.begin(), AnswerItems.end(), f->Word.answer) != AnswerItems.end());
    }

    // On every pair of a file of 100,000 pairs the game keeps each word's
    // pair number in the 17 bits that count needs, well under three bytes
    // a pair with its used flags; its words are the file's own pairs, in
    // the order drawn one item at a time until one not yet drawn.
    void everyPairOfALargeFile() {
        KindCode = 1001;
        manyPairs(20);
        QVERIFY(heldBySnake() >= 0);   // its pictures and fonts made once
        const long long few = heldBySnake();
        constexpr int Pairs = 100000;
        manyPairs(Pairs);
        const long long many = heldBySnake();
        QVERIFY(few >= 0 && many >= 0);
        QVERIFY2(many - few < Pairs * 3,
                 (QByteArray::number(double(many - few) / Pairs, 'f', 2) + " bytes a pair").constData());
        basic::Random::seed(23);
        auto* f = dynamic_cast<frmSnake*>(Forms::get("frmSnake"));
        QVERIFY(f && f->isLoaded());
        QCOMPARE(f->SnakeWordCount, Pairs);
        QCOMPARE(f->SnakeItems.bits(), 17);
        QVERIFY(f->SnakeItems.bytes() <= (size_t(Pairs) * 17 + 63) / 64 * 8);
        basic::Random::seed(23);
        std::vector<bool> drawn(size_t(Pairs), false);
        for (int w = 0; w < Pairs; ++w) {
            int r = basic::Random::below(Pairs);
            while (drawn[size_t(r)]) r = basic::Random::below(Pairs);
            drawn[size_t(r)] = true;
            // The file's pair r: "word r" and "meaning r".
            QCOMPARE(f->SnakePrompt(size_t(w)), "word " + QByteArray::number(r));
            QCOMPARE(f->SnakeAnswer(size_t(w)), "meaning " + QByteArray::number(r));
        }
    }
};

QL_REGISTER_TEST(SnakeMemoryTest)
#include "SnakeMemoryTest.moc"
