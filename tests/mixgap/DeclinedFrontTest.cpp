/*
 * Opens activity files written to a temporary folder through OpenActivityFile and checks what
 * happens when the file's front cannot take it. Each declined row expects exactly one message box
 * carrying the UI text for its note, answered from a queued reply, the front form not left loaded,
 * and then either an end request (ordinary player) or the unit page shown again (special edition,
 * chosen by EditionCode). Files come from the test data folder, with the word list or one line
 * rewritten to make them too thin. A second test checks that the same contents without an activity
 * code open on their front without any box. Shared globals are reset after each row.
 */
#include "common/BuiltInTexts.h"
#include "common/TestRegistry.h"
#include "common/StandIns.h"
#include "common/TempDir.h"
#include "match/FrontPage.h"
#include "match/MatchForms.h"
#include "mixgap/MixGapForms.h"
#include "platform/Forms.h"
#include "resources/Resources.h"
#include "shell/FrontPageLoader.h"
#include "shell/ModuleState.h"
#include "shell/OpenActivityFile.h"
#include "shell/OwnBoxes.h"
#include "shell/Startup.h"
#include "shell/StartupTexts.h"
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// A file opened for one activity (its name starts with the activity's code)
// that its front cannot offer, or a file too thin for its front: the user is
// told why, then the ordinary player ends and a special edition goes back to
// its unit page. Never a front that silently vanishes.

namespace {

// Registered under "frmSpecialFront" only when no such type exists, so a special edition has a
// unit page to go back to.
class DeclineUnitPage : public Form {
public:
    DeclineUnitPage() : Form("frmSpecialFront") {}
};

QByteArray declineData(const char* name) { return QByteArray(QL_TEST_DATA_DIR) + "/" + name; }

// Returns an empty list when the file cannot be read; lines keep any trailing '\r', hence the
// trimmed() calls.
QList<QByteArray> declineLines(const QByteArray& path) {
    QFile f(QString::fromLocal8Bit(path));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().split('\n');
}

// The short mix-and-gap text with its word list changed: `words` words.
QByteArray hillWithWords(int words) {
    QList<QByteArray> lines = declineLines(declineData("hill.QTX"));
    // The first line holds the count n of word lines that follow it.
    const int n = lines.value(0).trimmed().toInt();
    // '\r' then join('\n') gives CRLF line ends again.
    QList<QByteArray> out{QByteArray::number(words) + '\r'};
    for (int i = 0; i < words; ++i) out << lines.value(1 + (i % n)).trimmed() + '\r';
    // Lines after the original word list are copied unchanged, keeping their own '\r'.
    for (int i = n + 1; i < lines.size(); ++i) out << lines[i];
    return out.join('\n');
}

// The three-pair text match file, its prompts and answers not one sentence.
QByteArray lessonNotJoined() {
    QList<QByteArray> lines = declineLines(QByteArray(QL_TEST_DATA_DIR) + "/../../shell/data/lesson.QDL");
    const int n = lines.value(0).trimmed().toInt();
    lines[2 * n + 3] = "0\r";
    return lines.join('\n');
}

} // namespace

class DeclinedFrontTest : public QObject {
    Q_OBJECT
    qltest::TempDir temp_;
    QByteArray savedEdition_;

    QByteArray write(const QByteArray& name, const QByteArray& content) {
        // Returns an empty path when the file cannot be written, which the tests check before
        // opening it.
        const QByteArray path = QFile::encodeName(temp_.path()) + "/" + name;
        QFile f(QString::fromLocal8Bit(path));
        if (!f.open(QIODevice::WriteOnly)) return {};
        f.write(content);
        return path;
    }

private slots:
    void initTestCase() {
        QVERIFY(temp_.isValid());
        // TempFolder is global and set once for the whole class.
        TempFolder = QFile::encodeName(temp_.path());
        savedEdition_ = EditionCode;
        qltest::loadBuiltInTexts();
        RegisterMixGapForms();
        RegisterMatchForms();
        // Guarded because registering the same form type twice in one run is avoided.
        if (!Forms::hasType("frmSpecialFront"))
            Forms::registerType("frmSpecialFront", [] { return new DeclineUnitPage; });
    }
    void cleanupTestCase() { EditionCode = savedEdition_; }
    // Forms and activity globals would otherwise carry one row's state into the next.
    void cleanup() {
        qltest::unloadForms();
        DirectActivityCode.clear();
        EnabledActivityCodes.clear();
        ClearEndRequest();
    }

    void declinedStartSaysWhyThenLeaves_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("special");
        QTest::addColumn<int>("note");
        QTest::addColumn<QByteArray>("front");
        const QByteArray hill = declineLines(declineData("hill.QTX")).join('\n');
        const QByteArray lesson = lessonNotJoined();
        // Tiles that need a binary file's sections, which a text file lacks.
        for (const char* code : {"_lgp_", "_mgp_", "_pgp_", "_wgp_"})
            QTest::newRow(code) << QByteArray(code) + "hill._TX" << hill << false << 345 << QByteArray("frmExampPupStart");
        QTest::newRow("_com_") << QByteArray("_com_hill._TX") << hill << false << 346 << QByteArray("frmExampPupStart");
        // Mix - Single takes 80 words at most and has no note of its own.
        QTest::newRow("_msi_, 81 words") << QByteArray("_msi_long._TX") << hillWithWords(81) << false
                                          << DeclinedFrontFallbackNote << QByteArray("frmExampPupStart");
        QTest::newRow("one word") << QByteArray("alone.QTX") << hillWithWords(1) << false << 348
                                  << QByteArray("frmExampPupStart");
        QTest::newRow("_jum_, not joined") << QByteArray("_jum_lesson._DL") << lesson << false << 799
                                           << QByteArray("frmTextFront");
        // The trainer needs the binary file's right match data.
        QTest::newRow("_tra_, text file") << QByteArray("_tra_lesson._DL") << lesson << false << 800
                                          << QByteArray("frmTextFront");
        // 3 in a row needs 9 pairs and has no note of its own.
        QTest::newRow("_3ir_, 3 pairs") << QByteArray("_3ir_lesson._DL") << lesson << false
                                        << DeclinedFrontFallbackNote << QByteArray("frmTextFront");
        QTest::newRow("special, _lgp_") << QByteArray("_lgp_hill._TX") << hill << true << 345
                                        << QByteArray("frmExampPupStart");
        QTest::newRow("special, one word") << QByteArray("alone.QTX") << hillWithWords(1) << true << 348
                                           << QByteArray("frmExampPupStart");
        QTest::newRow("special, _jum_") << QByteArray("_jum_lesson._DL") << lesson << true << 799
                                        << QByteArray("frmTextFront");
    }
    void declinedStartSaysWhyThenLeaves() {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, special);
        QFETCH(int, note);
        QFETCH(QByteArray, front);
        // The edition code decides the ending: a special edition returns to its unit page instead
        // of ending.
        EditionCode = special ? "vazovodid" : "qlplayer";
        Form* unitPage = nullptr;
        if (special) {
            unitPage = Forms::get("frmSpecialFront");
            // Hidden first, so that Visible() afterwards proves the decline showed it again.
            unitPage->Hide();
        }
        const QByteArray path = write(name, content);
        QVERIFY(!path.isEmpty());
        const int boxes = OwnBoxReplies::shownCount;
        // A queued reply answers the box so opening the file does not wait on a user.
        OwnBoxReplies::queueButton(1);
        // Returns 0 even when the front declines the file; the decline is seen only in the box and
        // the ending.
        QCOMPARE(OpenActivityFile(KindByPathEnding(path), path), 0);
        // Lets queued events run before the checks.
        QCoreApplication::processEvents();

        QCOMPARE(OwnBoxReplies::shownCount, boxes + 1);
        // The queued reply was used, so exactly this one box took it.
        QVERIFY(!OwnBoxReplies::pending());
        QVERIFY(!UI(note).isEmpty());
        QCOMPARE(OwnBoxReplies::last.prompt, UI(note));
        Form* f = Forms::find(QString::fromLatin1(front));
        // The front may never have been created, or created and unloaded.
        QVERIFY(!f || !f->isLoaded());
        if (special) {
            QVERIFY(unitPage->Visible());
            QVERIFY(!EndRequested());
        } else {
            QVERIFY(EndRequested());
        }
    }

    // The same file without a code opens on its front as always.
    void withoutCodeTheFrontShows_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("front");
        QTest::newRow("mix and gap") << QByteArray("hill.QTX") << declineLines(declineData("hill.QTX")).join('\n')
                                     << QByteArray("frmExampPupStart");
        QTest::newRow("text match") << QByteArray("lesson.QDL") << lessonNotJoined() << QByteArray("frmTextFront");
    }
    void withoutCodeTheFrontShows() {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, front);
        EditionCode = "qlplayer";
        const QByteArray path = write(name, content);
        const int boxes = OwnBoxReplies::shownCount;
        QCOMPARE(OpenActivityFile(KindByPathEnding(path), path), 0);
        QCoreApplication::processEvents();
        // No box at all: the count is unchanged from before opening.
        QCOMPARE(OwnBoxReplies::shownCount, boxes);
        Form* f = Forms::find(QString::fromLatin1(front));
        QVERIFY(f && f->Visible());
        QVERIFY(!EndRequested());
    }
};

QL_REGISTER_TEST(DeclinedFrontTest)
#include "DeclinedFrontTest.moc"
