#include "boardgames/BoardFormSupport.h"
#include "common/BuiltInTexts.h"
#include "common/TestRegistry.h"
#include "jump/JumpForms.h"
#include "jump/VodaLevelForm.h"
#include "platform/Label.h"
#include "shell/JumpState.h"
#include "common/HeapInUse.h"
#include <QTest>
#include <algorithm>

using namespace boardtest;

// Voda! on every pair of a large file (the fronts start it with all pairs in
// play) must not hold a copy of an answer per choice: its choice tables keep
// the pair numbers of the answers they offer, on every level. Measured as
// the heap the allocator counts in use, not by time.
namespace {

constexpr int VodaManyPairs = 20000;
constexpr long long VodaTextBytes = heaptest::TextBytes;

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
        if (!heaptest::HeapCounted()) QSKIP("the heap in use is counted with glibc only");
        freshStart("fixture", 17);
    }
    void cleanup() {
        for (const char* name : {"frmJumping", "frmLevel2Jumping"}) Forms::unload(name);
        QCoreApplication::processEvents();
    }

    // What a level holds on many pairs beyond the same level on 20 pairs
    // stays below one shared text per choice (level 1 also fills the
    // questions and answers of the pairs), and the choices it shows are
    // the file's answers.
    void levelsKeepPairNumbers_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("textsPerPair");   // the bound, in shared texts per pair
        QTest::newRow("level 1 deals the deck") << 1 << 4;
        QTest::newRow("level 2 takes it over") << 2 << 1;
    }
    void levelsKeepPairNumbers() {
        QFETCH(int, level);
        QFETCH(int, textsPerPair);
        vodaManyPairs(20);
        QVERIFY(vodaHeldByLevel(level) >= 0);   // its pictures and fonts made once
        const long long few = vodaHeldByLevel(level);
        vodaManyPairs(VodaManyPairs);
        const long long many = vodaHeldByLevel(level);
        QVERIFY(few >= 0 && many >= 0);
        QVERIFY2(many - few < VodaManyPairs * textsPerPair * VodaTextBytes,
                 (QByteArray::number(double(many - few) / VodaManyPairs, 'f', 1) + " bytes a pair").constData());
        auto* f = dynamic_cast<VodaLevelForm*>(Forms::find(level == 1 ? "frmJumping" : "frmLevel2Jumping"));
        QVERIFY(f && f->isLoaded());
        const int q = f->game().currentQuestion();
        int right = 0;
        for (int c = 0; c < 4; ++c) {
            const QByteArray shown = f->Label3(c)->Caption();
            QVERIFY(std::find(AnswerItems.begin(), AnswerItems.begin() + VodaManyPairs, shown) != AnswerItems.begin() + VodaManyPairs);
            right += shown == AnswerItems[size_t(q)];
        }
        QCOMPARE(right, 1);
    }
};

QL_REGISTER_TEST(VodaMemoryTest)
#include "VodaMemoryTest.moc"
