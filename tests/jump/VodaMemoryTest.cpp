#include "boardgames/BoardFormSupport.h"
#include "common/BuiltInTexts.h"
#include "common/TestRegistry.h"
#include "jump/JumpForms.h"
#include "jump/VodaLevelForm.h"
#include "platform/Label.h"
#include "shell/JumpState.h"
#include "common/HeapInUse.h"
#include <QSet>
#include <QTest>
#include <algorithm>

using namespace boardtest;

// Voda! on every pair of a large file (the fronts start it with all pairs in
// play) must not hold a copy of an answer per choice: its questions and
// answers share the items' texts, and only the questions asked hold choices,
// on every level. Measured as the heap the allocator counts in use, not by
// time.
namespace {

constexpr int VodaManyPairs = 20000;

void vodaManyPairs(int n) {
    heaptest::FillManyPairs(n);
    KindCode = 1001;
    ItemsInPlay = n;
}

VodaLevelForm* vodaLoadLevel(const char* name) {
    Forms::unload(name);
    QCoreApplication::processEvents();
    auto* f = dynamic_cast<VodaLevelForm*>(Forms::get(QString::fromLatin1(name)));
    if (f && f->isLoaded()) f->StopAllTimers();
    return f && f->isLoaded() ? f : nullptr;
}

// The heap that the level form holds while it is loaded on the pairs in
// module state. A later level first gets the deck of a level 1 game, as a
// finished level hands it over.
long long vodaHeldByLevel(int level) {
    const char* name = level == 1 ? "frmJumping" : "frmLevel2Jumping";
    if (level != 1) {
        VodaLevelForm* first = vodaLoadLevel("frmJumping");
        if (!first) return -1;
        JumpChoices = first->game().LevelChoices;
        JumpOrder = first->game().LevelOrder;
        JumpPosition = 0;
        Forms::unload("frmJumping");
        QCoreApplication::processEvents();
    }
    Forms::unload(name);
    QCoreApplication::processEvents();
    // Level 1 builds the carried questions and answers: they count.
    if (level == 1) ResetJumpState();
    const long long before = heaptest::HeapInUse();
    VodaLevelForm* f = vodaLoadLevel(name);
    QCoreApplication::processEvents();
    const long long held = heaptest::HeapInUse() - before;
    return f ? held : -1;
}

} // namespace

class VodaMemoryTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        qltest::loadBuiltInTexts();
        registerFronts();
        RegisterJumpForms();
        basic::Random::clockSeedHeld = true;
    }
    void cleanupTestCase() { basic::Random::clockSeedHeld = false; }
    void init() {
        if (!heaptest::HeapCounted()) QSKIP(heaptest::UncountedWhy());
        freshStart("fixture", 17);
    }
    void cleanup() {
        for (const char* name : {"frmJumping", "frmLevel2Jumping"}) Forms::unload(name);
        QCoreApplication::processEvents();
    }

    // What a level holds on many pairs beyond the same level on 20 pairs
    // stays within a few bytes a pair: level 1 its question order (the
    // questions and answers it builds share the items' texts), a later level
    // nothing beyond the order it shares with the one handed over. The
    // choices it shows are four different answers of the file, one right.
    void levelsKeepPairNumbers_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("bytesPerPair");   // the bound
        QTest::newRow("level 1 deals the deck") << 1 << 3;
        QTest::newRow("level 2 takes it over") << 2 << 2;
    }
    void levelsKeepPairNumbers() {
        QFETCH(int, level);
        QFETCH(int, bytesPerPair);
        vodaManyPairs(20);
        QVERIFY(vodaHeldByLevel(level) >= 0);   // its pictures and fonts made once
        const long long few = vodaHeldByLevel(level);
        vodaManyPairs(VodaManyPairs);
        const long long many = vodaHeldByLevel(level);
        QVERIFY(few >= 0 && many >= 0);
        QVERIFY2(many - few < (long long)VodaManyPairs * bytesPerPair,
                 (QByteArray::number(double(many - few) / VodaManyPairs, 'f', 1) + " bytes a pair").constData());
        auto* f = dynamic_cast<VodaLevelForm*>(Forms::find(level == 1 ? "frmJumping" : "frmLevel2Jumping"));
        QVERIFY(f && f->isLoaded());
        const int q = f->game().currentQuestion();
        int right = 0;
        QSet<QByteArray> shownTexts;
        for (int c = 0; c < 4; ++c) {
            const QByteArray shown = f->Label3(c)->Caption();
            QVERIFY(std::find(AnswerItems.begin(), AnswerItems.begin() + VodaManyPairs, shown) != AnswerItems.begin() + VodaManyPairs);
            right += shown == AnswerItems[size_t(q)];
            shownTexts.insert(shown);
        }
        QCOMPARE(right, 1);
        QCOMPARE(shownTexts.size(), 4);
    }
};

QL_REGISTER_TEST(VodaMemoryTest)
#include "VodaMemoryTest.moc"
