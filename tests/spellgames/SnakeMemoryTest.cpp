#include "SpellFormSupport.h"
#include "common/TestRegistry.h"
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
        if (!heaptest::HeapCounted()) QSKIP("the heap in use is counted with glibc only");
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
};

QL_REGISTER_TEST(SnakeMemoryTest)
#include "SnakeMemoryTest.moc"
