#include "common/TestRegistry.h"
#include "common/StandIns.h"
#include "platform/Basic.h"
#include "platform/Forms.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "trainer/FlashcardRules.h"
#include "trainer/frmTextPres.h"
#include "trainer/frmVocabTest.h"
#include "common/HeapInUse.h"
#include <QTest>

// The trainer and the flashcards on every pair of a large file must not hold
// a copy of the file per item: what they keep per pair is pair numbers, while
// the texts stay where the reader put them. Measured as the heap the
// allocator counts in use, not by time.
namespace {

constexpr int ManyPairs = 20000;
constexpr long long TextBytes = heaptest::TextBytes;

void manyPairs(int n) {
    heaptest::FillManyPairs(n);
    KindCode = 1001;
}

// The same pairs with blanks around every text, all in one block as the
// reader leaves them: trimming them must not copy them.
void manyPaddedPairs(int n) {
    heaptest::FillPairsInOneBlock(n, [](int i) { return "  word " + QByteArray::number(i) + " "; },
                                  [](int i) { return "\tmeaning " + QByteArray::number(i) + "  "; });
    KindCode = 1001;
}

class MemoryFrontStub : public Form {
public:
    explicit MemoryFrontStub(const QString& n) : Form(n) {}
};
const char* const MemoryFronts[] = {"frmTextFront", "frmPicFront", "frmSoundFront", "frmVGFront", "frmPSFront"};

// The heap a form holds while it is loaded on the pairs in module state.
long long heldByForm(const char* name) {
    return heaptest::HeldWhileLoaded(name, [] { TrainerMode = 3; });
}

} // namespace

class TrainerMemoryTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (UiText.size() <= size_t(UiTextMax)) UiText.resize(size_t(UiTextMax) + 1);
        Forms::registerType("frmVocabTest", [] { return new frmVocabTest; });
        Forms::registerType("frmTextPres", [] { return new frmTextPres; });
        for (const char* n : MemoryFronts) {
            const QString name = QString::fromLatin1(n);
            Forms::registerType(name, [name] { return new MemoryFrontStub(name); });
        }
    }
    void init() {
        if (!heaptest::HeapCounted()) QSKIP(heaptest::UncountedWhy());
        qltest::freshForm("many.qdl");
        basic::Random::seed(5);
        basic::Random::clockSeedHeld = true;
        FontCharset = 0;
    }
    void cleanup() {
        Forms::unload("frmVocabTest");
        Forms::unload("frmTextPres");
        for (const char* n : MemoryFronts) Forms::unload(QString::fromLatin1(n));
        QCoreApplication::processEvents();
        OwnBoxReplies::clear();
        ResetMatchState();
        // The round tables outlive the form: the next row starts without them.
        TrainerPrompts = {};
        TrainerAnswers = {};
    }

    // The form on every pair of a large file: what it holds beyond the same
    // form on 20 pairs. The trainer's prompt and answer tables read the
    // file's lists in place (trimmed texts too), its options are three bits
    // a pair, and it makes no item record before the pupil reaches the item:
    // under 2 bytes a pair in all, where a table of texts alone takes 24. The
    // flashcards keep below one text per pair.
    void formsKeepPairNumbers_data() {
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<bool>("padded");
        QTest::addColumn<long long>("bytesPerPair");
        QTest::newRow("Trainer") << QByteArray("frmVocabTest") << false << 2LL;
        QTest::newRow("Trainer, texts with blanks around") << QByteArray("frmVocabTest") << true << 2LL;
        QTest::newRow("Flashcards") << QByteArray("frmTextPres") << false << TextBytes;
    }
    void formsKeepPairNumbers() {
        QFETCH(QByteArray, form);
        QFETCH(bool, padded);
        QFETCH(long long, bytesPerPair);
        auto fill = [padded](int n) { padded ? manyPaddedPairs(n) : manyPairs(n); };
        fill(20);
        QVERIFY(heldByForm(form.constData()) >= 0);   // its pictures and fonts made once
        const long long few = heldByForm(form.constData());
        fill(ManyPairs);
        const long long many = heldByForm(form.constData());
        QVERIFY(few >= 0 && many >= 0);
        QVERIFY2(many - few < ManyPairs * bytesPerPair,
                 (QByteArray::number(double(many - few) / ManyPairs, 'f', 1) + " bytes a pair").constData());
        if (form == "frmVocabTest") {
            // The report tables hold the trimmed texts of the file's pairs.
            QCOMPARE(TrainerPrompts.size(), size_t(ManyPairs) + 1);
            QCOMPARE(TrainerPrompts[1], QByteArray("word 0"));
            QCOMPARE(TrainerAnswers[1], QByteArray("meaning 0"));
            QCOMPARE(TrainerPrompts[size_t(ManyPairs)], "word " + QByteArray::number(ManyPairs - 1));
            QCOMPARE(TrainerAnswers[size_t(ManyPairs)], "meaning " + QByteArray::number(ManyPairs - 1));
        }
    }

    // A deck read in place, jumbled and crossed: what it holds per card is
    // card numbers, and a crossed card still shows its own two sides.
    void deckKeepsCardNumbers() {
        manyPairs(ManyPairs);
        flashcards::Deck deck;
        const long long before = heaptest::HeapInUse();
        deck = flashcards::Deck(flashcards::CardSidesInPlace(1001));
        QVERIFY(deck.start(true));
        QVERIFY(deck.stepDone());
        QVERIFY(deck.next());
        QVERIFY(deck.stepDone());
        const int first = deck.currentCard();
        QVERIFY(deck.cross());
        const long long held = heaptest::HeapInUse() - before;
        QCOMPARE(deck.count(), ManyPairs);
        QCOMPARE(deck.prompt(deck.cardAt(ManyPairs)), PromptItems[size_t(first)]);
        QCOMPARE(deck.answer(deck.cardAt(ManyPairs)), AnswerItems[size_t(first)]);
        QVERIFY2(held < ManyPairs * TextBytes, (QByteArray::number(double(held) / ManyPairs, 'f', 1) + " bytes a pair").constData());
    }
};

QL_REGISTER_TEST(TrainerMemoryTest)
#include "TrainerMemoryTest.moc"
