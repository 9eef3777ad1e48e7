#include "WordGameFormSupport.h"
#include "common/HeapInUse.h"
#include "common/StandIns.h"
#include "common/TestRegistry.h"
#include "platform/CodePage.h"
#include "platform/TextBox.h"
#include "shell/MixGapState.h"
#include "shell/TextFields.h"
#include "wordgames/ClickFillForm.h"
#include "wordgames/FindItForm.h"
#include "wordgames/NextLetterForm.h"
#include <QTest>

using namespace wordgames;

// Next Letter 1 and 2, Click + Fill and Find it! on a mix-and-gap file with
// one huge word hold no copy of it: the file's bytes are the only whole copy. Measured
// as the heap the allocator counts in use while the form is loaded.
namespace {

constexpr qsizetype HugeWord = 8'000'000;

// Words as the reader leaves them: slices of the file's bytes.
void setWordsInOneBlock(const QList<QByteArray>& words) {
    ResetMixGapState();
    QByteArray block;
    for (const QByteArray& w : words) block += w + "\r\n";
    MixGapWordCount = int(words.size());
    MixGapWords = TextListOf(size_t(words.size()) + 1);
    qsizetype from = 0;
    for (int i = 0; i < words.size(); ++i) {
        MixGapWords[size_t(i) + 1] = SharedSlice(block, from, words[i].size());
        from += words[i].size() + 2;
    }
}

TextBox* runningTextBox(Form* f) {
    if (auto* n = dynamic_cast<NextLetterForm*>(f)) return n->Label1Text;
    if (auto* c = dynamic_cast<ClickFillForm*>(f)) return c->Text1;
    return nullptr;
}

} // namespace

class WordGameMemoryTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        qltest::placeholderTexts({102, 106, 144, 186, 251, 252, 268, 319, 320, 321, 322},
                                 {80, 284, 362, 444, -117, -191, -192});
        wordgametest::registerFormsAndFronts();
        FullScreen = 0;
    }
    void init() {
        if (!heaptest::HeapCounted()) QSKIP(heaptest::UncountedWhy());
        FontCharset = 0;
        DirectActivityCode.clear();
    }
    void cleanup() { wordgametest::unloadFormsAndFronts(); }

    // What the form holds with the huge word beyond what it holds with a
    // short one stays below half the word (the box's shown part is laid out,
    // no copy of the word is kept); the box shows the word's first part,
    // every letter hidden.
    void hugeWordNotCopied_data() {
        QTest::addColumn<QByteArray>("form");
        QTest::newRow("Next Letter 1") << QByteArray("frmLetters");
        QTest::newRow("Next Letter 2") << QByteArray("frmLetters2");
        QTest::newRow("Click + Fill") << QByteArray("frmOneWord");
    }
    void hugeWordNotCopied() {
        QFETCH(QByteArray, form);
        const QList<QByteArray> shortWords = {"We", "walk", "away"};
        QList<QByteArray> hugeWords = shortWords;
        hugeWords[1] = QByteArray(HugeWord, 'w');
        // its pictures and fonts made once
        QVERIFY(heaptest::HeldWhileLoaded(form.constData(), [&] { setWordsInOneBlock(shortWords); }) >= 0);
        const long long few = heaptest::HeldWhileLoaded(form.constData(), [&] { setWordsInOneBlock(shortWords); });
        const long long many = heaptest::HeldWhileLoaded(form.constData(), [&] { setWordsInOneBlock(hugeWords); });
        QVERIFY(few >= 0 && many >= 0);
        QVERIFY2(many - few < HugeWord / 2, qPrintable(QStringLiteral("held %1 MB more").arg((many - few) / 1e6)));

        Form* f = Forms::get(QString::fromLatin1(form));
        QVERIFY(f && f->isLoaded());
        TextBox* box = runningTextBox(f);
        QVERIFY(box);
        const qsizetype most = codepage::MostShownChars;
        QCOMPARE(box->Text(), QByteArray(2, HiddenLetterMark) + "  " + QByteArray(most - 4, HiddenLetterMark));
    }

    // Find it! on the huge word holds the text only as far as its box shows
    // it, yet keeps every pair whose answer occurs in the whole text (across
    // words, or past the shown part) and drops the others.
    void findItKeepsAnswersPastWhatShows() {
        const QList<QByteArray> shortWords = {"We", "walk", "away"};
        QList<QByteArray> hugeWords = shortWords;
        hugeWords[1] = QByteArray(HugeWord, 'w') + "z";
        const QList<QByteArray> answers = {"wz away", "nowhere", "We w", "We"};
        auto prepare = [&](const QList<QByteArray>& words) {
            setWordsInOneBlock(words);
            for (int i = 0; i < answers.size(); ++i) {
                MixGapFindQuestions[size_t(i) + 1] = "Where " + QByteArray::number(i) + "?";
                MixGapFindAnswers[size_t(i) + 1] = answers[i];
            }
            MixGapFindPairCount = int(answers.size());
        };
        QVERIFY(heaptest::HeldWhileLoaded("frmFindOutput", [&] { prepare(shortWords); }) >= 0);
        const long long few = heaptest::HeldWhileLoaded("frmFindOutput", [&] { prepare(shortWords); });
        const long long many = heaptest::HeldWhileLoaded("frmFindOutput", [&] { prepare(hugeWords); });
        QVERIFY(few >= 0 && many >= 0);
        QVERIFY2(many - few < HugeWord / 2, qPrintable(QStringLiteral("held %1 MB more").arg((many - few) / 1e6)));
        QCOMPARE(MixGapFindPairCount, 3);
        QCOMPARE(MixGapFindAnswers[1], QByteArray("wz away"));
        QCOMPARE(MixGapFindAnswers[2], QByteArray("We w"));
        QCOMPARE(MixGapFindAnswers[3], QByteArray("We"));
        QVERIFY(MixGapFindAnswers[4].isEmpty());

        prepare(hugeWords);
        auto* f = dynamic_cast<FindItForm*>(Forms::get("frmFindOutput"));
        QVERIFY(f && f->isLoaded());
        QVERIFY(f->Text1->Text().startsWith("We www"));
        QVERIFY(f->Text1->Text().size() <= codepage::MostShownChars + 1);
    }
};

QL_REGISTER_TEST(WordGameMemoryTest)
#include "WordGameMemoryTest.moc"
