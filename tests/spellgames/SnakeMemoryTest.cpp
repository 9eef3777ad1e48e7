#include "SpellFormSupport.h"
#include "common/TestRegistry.h"
#include "shell/MatchState.h"
#include "spellgames/frmSnake.h"
#include <QTest>
#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace spelltest;

// Word Snake on every pair of a large file (the fronts start it with all
// pairs in play) must not hold a copy of the file's texts: it keeps the pair
// numbers of its words. Measured as the heap the allocator counts in use,
// not by time.
namespace {

constexpr int ManyPairs = 20000;
constexpr long long TextBytes = sizeof(QByteArray);

bool heapCounted() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    return true;
#else
    return false;
#endif
}

long long heapInUse() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 m = mallinfo2();
    return static_cast<long long>(m.uordblks + m.hblkhd);
#else
    return 0;
#endif
}

void manyPairs(int n) {
    ResetMatchState();
    ItemCount = n;
    ItemsInPlay = n;
    PromptItems.assign(size_t(n) + 1, QByteArray());
    AnswerItems.assign(size_t(n) + 1, QByteArray());
    for (int i = 0; i < n; ++i) {
        PromptItems[size_t(i)] = "word " + QByteArray::number(i);
        AnswerItems[size_t(i)] = "meaning " + QByteArray::number(i);
    }
}

long long heldBySnake() {
    Forms::unload("frmSnake");
    QCoreApplication::processEvents();
    const long long before = heapInUse();
    Form* f = Forms::get("frmSnake");
    QCoreApplication::processEvents();
    const long long held = heapInUse() - before;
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
        if (!heapCounted()) QSKIP("the heap in use is counted with glibc only");
        freshStart(17);
    }
    void cleanup() { unloadAll({"frmSnake"}); }

    // What the game holds on many pairs beyond the same game on 20 pairs
    // stays below one shared text per pair, and the first word is one of
    // the file's answers.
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
        QVERIFY2(many - few < ManyPairs * TextBytes,
                 (QByteArray::number(double(many - few) / ManyPairs, 'f', 1) + " bytes a pair").constData());
        auto* f = dynamic_cast<frmSnake*>(Forms::get("frmSnake"));
        QVERIFY(f && f->isLoaded());
        QCOMPARE(f->SnakeWordCount, ManyPairs);
        QVERIFY(std::find(AnswerItems.begin(), AnswerItems.end(), f->Word.answer) != AnswerItems.end());
    }
};

QL_REGISTER_TEST(SnakeMemoryTest)
#include "SnakeMemoryTest.moc"
