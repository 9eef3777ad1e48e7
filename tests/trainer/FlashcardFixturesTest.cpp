/*
 * Reads each fixture activity file in its text and its binary form and checks the prompt and
 * answer sides that CardSides builds from it. Each read clears the match state and FileLabelBase
 * first, so one file's cards cannot leak into the next. Reader messages reach the test through
 * ReaderMessageHook, and each test ends by requiring that no message came. The data rows pick the
 * form, and only the binary file names end in 3.
 */
#include "common/TestRegistry.h"
#include "common/TempDir.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/OpenActivityFile.h"
#include "shell/ReaderMessages.h"
#include "trainer/FlashcardRules.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace flashcards;

// The flashcard fixtures in both their forms: every file reads into the
// cards it was written for.
class FlashcardFixturesTest : public QObject {
    Q_OBJECT
    qltest::TempDir temp;
    // Filled by ReaderMessageHook and emptied in init, so the check at the end of a test sees only
    // that test's messages.
    QList<QByteArray> messages;

    // The kind code goes only to CardSides. A nonzero reader result gives an empty Sides, so the
    // count check after it fails instead of reading stale cards.
    Sides read(ActivityKind kind, const QString& name, int kindCode) {
        ResetMatchState();
        FileLabelBase = 0;
        const int r = ReadActivityFile(kind, QFile::encodeName(QStringLiteral(QL_TEST_DATA_DIR "/") + name));
        if (r != 0) return {};
        return CardSides(kindCode);
    }
    // An empty path counts as missing. This is how a card with no picture shows up.
    static bool exists(const QByteArray& path) { return !path.isEmpty() && QFile::exists(QFile::decodeName(path)); }

private slots:
    void initTestCase() {
        QVERIFY(temp.isValid());
        // Gives the reader a scratch folder before any file is read.
        TempFolder = QFile::encodeName(temp.path());
        // The hook captures this. cleanupTestCase clears it so it never outlives the test object.
        ReaderMessageHook = [this](const QByteArray& m) { messages << m; };
    }
    void cleanupTestCase() {
        ReaderMessageHook = nullptr;
        ResetMatchState();
    }
    void init() { messages.clear(); }

    // The tests only check whether suffix is empty: empty means the text form and "3" means the
    // binary form.
    void forms_data() {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("text form") << QString();
        QTest::newRow("binary form") << QStringLiteral("3");
    }

    void textAndGridCards_data() { forms_data(); }
    void textAndGridCards() {
        QFETCH(QString, suffix);
        const bool binary = !suffix.isEmpty();
        // Kind code 1001 goes with TextMatch here and 99 with GridMatch below, each passed through
        // to CardSides.
        Sides one = read(ActivityKind::TextMatch, binary ? "house.qdl3" : "house.QDL", 1001);
        QCOMPARE(one.count(), 1);
        QCOMPARE(one.prompts[0], QByteArray("the house"));
        QCOMPARE(one.answers[0], QByteArray("das Haus"));
        Sides five = read(ActivityKind::TextMatch, binary ? "animals.qdl3" : "animals.QDL", 1001);
        QCOMPARE(five.count(), 5);
        QCOMPARE(five.prompts[4], QByteArray("the fish"));
        QCOMPARE(five.answers[1], QByteArray("die Katze"));
        Sides grid = read(ActivityKind::GridMatch, binary ? "verbs.qgr3" : "verbs.QGR", 99);
        QCOMPARE(grid.count(), 6);
        // Grid cells come verb by verb: indices 0 and 1 belong to sein, index 5 to haben, six
        // cells in all.
        QCOMPARE(grid.prompts[0], QByteArray("[sein] [ich]"));
        QCOMPARE(grid.answers[0], QByteArray("bin"));
        QCOMPARE(grid.prompts[1], QByteArray("[sein] [du]"));
        QCOMPARE(grid.answers[1], QByteArray("bist"));
        QCOMPARE(grid.prompts[5], QByteArray("[haben] [er]"));
        QCOMPARE(grid.answers[5], QByteArray("hat"));
        QVERIFY2(messages.isEmpty(), messages.join('\n').constData());
    }

    void mediaCards_data() { forms_data(); }
    void mediaCards() {
        QFETCH(QString, suffix);
        const bool binary = !suffix.isEmpty();
        Sides fruit = read(ActivityKind::PictureMatch, binary ? "fruit.qdp3" : "fruit.QDP", 1002);
        QCOMPARE(fruit.count(), 5);
        // Cards 0, 1, 2 and 4 must name picture files that exist; card 3 is checked on its own
        // below.
        for (int i : {0, 1, 2, 4}) QVERIFY2(exists(fruit.prompts[size_t(i)]), fruit.prompts[size_t(i)].constData());
        // the lemon has no picture
        QVERIFY(!exists(fruit.prompts[3]));
        QCOMPARE(fruit.answers[3], QByteArray("lemon"));

        for (const char* name : {"numbers", "numbers2"}) {
            const QString file = QString::fromLatin1(name) + (binary ? ".qds3" : ".QDS");
            Sides numbers = read(ActivityKind::SoundMatch, file, 1003);
            QCOMPARE(numbers.count(), 5);
            // JoinedTextFlag is set by the read itself: 1 for numbers2 and 0 for numbers.
            QCOMPARE(JoinedTextFlag, name == QByteArray("numbers2") ? 1 : 0);
            for (int i = 0; i < 5; ++i) QVERIFY(exists(numbers.prompts[size_t(i)]));
            QCOMPARE(numbers.answers[2], QByteArray("three"));
        }

        Sides colours = read(ActivityKind::PicSound, binary ? "colours.qss3" : "colours.QSS", 1004);
        QCOMPARE(colours.count(), 5);
        for (int i = 0; i < 5; ++i) {
            QVERIFY(exists(colours.prompts[size_t(i)]));
            QVERIFY(colours.prompts[size_t(i)].endsWith(".wav"));
            QVERIFY(exists(colours.answers[size_t(i)]));
            QVERIFY(colours.answers[size_t(i)].endsWith(".png"));
        }
        QVERIFY2(messages.isEmpty(), messages.join('\n').constData());
    }
};

QL_REGISTER_TEST(FlashcardFixturesTest)
#include "FlashcardFixturesTest.moc"
