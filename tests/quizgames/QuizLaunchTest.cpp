/*
 * Opens quiz games along their launch paths, either a file opened under a direct-launch name or a
 * tile chosen on the text front, and checks which form comes up, which note the message box shows,
 * and whether the player ends or returns to the special edition's unit page. The tests work on
 * shared globals: edition code, full-screen flag, direct activity codes and the end request. init
 * resets them and cleanup unloads every form a test may load, so each case starts alike.
 * OwnBoxReplies answers each message box from a queued button and lets a test inspect a box while
 * it is shown.
 */
#include "QuizFormSupport.h"
#include "common/BuiltInTexts.h"
#include "common/StandIns.h"
#include "common/LaunchCopy.h"
#include "common/TestRegistry.h"
#include "match/TileRules.h"
#include "match/frmTextFront.h"
#include "quizgames/QuizGameForms.h"
#include "resources/Resources.h"
#include "shell/Dispatch.h"
#include "shell/FrontPageLoader.h"
#include "shell/OpenActivityFile.h"
#include "shell/OwnBoxes.h"
#include "shell/Startup.h"
#include "shell/StartupTexts.h"
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace quiztest;

namespace {
// A bare form registered as "frmSpecialFront", only when no other type holds that name, so a
// special edition has a unit page to return to.
class LaunchUnitPage : public Form {
public:
    LaunchUnitPage() : Form("frmSpecialFront") {}
};

using qltest::FormShowCounter;
} // namespace

// The text front's tiles open the quiz games by name; a game that finds the
// file unusable leaves the tile with its note.
class QuizLaunchTest : public QObject {
    Q_OBJECT
    QByteArray savedEdition_;
private slots:
    void initTestCase() {
        qltest::loadBuiltInTexts();
        ensureQuizTexts();
        RegisterQuizGameForms();
        // Kept because the tests switch EditionCode between an ordinary and a special edition;
        // cleanup and cleanupTestCase put it back.
        savedEdition_ = EditionCode;
        if (!Forms::hasType("frmSpecialFront"))
            Forms::registerType("frmSpecialFront", [] { return new LaunchUnitPage; });
        // Makes "frmSplash" available so the splash test can show it.
        qltest::addFrontStubs({"frmSplash"});
    }
    void cleanupTestCase() { EditionCode = savedEdition_; }
    void init() {
        // Registered afresh before each test, after the previous cleanup called registerFronts.
        Forms::registerType("frmTextFront", [] { return new frmTextFront; });
        FullScreen = 0;
        DirectActivityCode.clear();
        EnabledActivityCodes.clear();
        OpenedFileName = "quiz.QDL";
        basic::Random::seed(5);
    }
    void cleanup() {
        // The inspect callback captures a finished test's locals, so it is dropped before the next
        // test.
        OwnBoxReplies::inspect = nullptr;
        for (const char* n : {"frmTextMillion", "frmMultiMatch", "frmTextTorF", "frmTextFront", "frmSpecialFront", "frmSplash"})
            Forms::unload(n);
        QCoreApplication::processEvents();
        registerFronts();
        DirectActivityCode.clear();
        EditionCode = savedEdition_;
        ClearEndRequest();
    }

    // A file named for True or False alone whose answers are all the same:
    // the game declines while it loads, the front never comes on screen,
    // the box gives the tile's reason, then the ordinary player ends and a
    // special edition goes back to its unit page.
    void directTrueOrFalseThatDeclinesLeavesUnseen_data() {
        QTest::addColumn<bool>("special");
        QTest::addColumn<QByteArray>("fixture");
        QTest::addColumn<QByteArray>("name");   // the direct-launch name it is opened under
        for (bool special : {false, true}) {
            const QByteArray edition = special ? "special edition, " : "ordinary player, ";
            // The text and binary forms of the same fixture, each opened under a "_tof_" name
            // whose ending picks the file kind.
            QTest::newRow(edition + "text form") << special << QByteArray("same8.QDL") << QByteArray("_tof_same8._DL");
            QTest::newRow(edition + "binary form") << special << QByteArray("binary/same8.qdl3")
                                                   << QByteArray("_tof_same8.qdl3");
        }
    }
    void directTrueOrFalseThatDeclinesLeavesUnseen() {
        QFETCH(bool, special);
        QFETCH(QByteArray, fixture);
        QFETCH(QByteArray, name);
        // The copy goes into a temporary folder under the launch name, because the path ending
        // decides the kind through KindByPathEnding.
        QTemporaryDir dir;
        const QByteArray path = QFile::encodeName(dir.path()) + "/" + name;
        QVERIFY(QFile::copy(QString::fromLocal8Bit(dataPath(fixture.constData())), QString::fromLocal8Bit(path)));
        EditionCode = special ? "vazovodid" : "qlplayer";
        Form* unitPage = nullptr;
        if (special) {
            unitPage = Forms::get("frmSpecialFront");
            // Hidden first, so that Visible afterwards shows the decline brought the unit page
            // back.
            unitPage->Hide();
        }
        const int boxes = OwnBoxReplies::shownCount;
        // Queues the button press that dismisses the one box expected.
        OwnBoxReplies::queueButton(1);
        FormShowCounter frontShows("frmTextFront");
        // OpenActivityFile returns 0 even though the game declines.
        QCOMPARE(OpenActivityFile(KindByPathEnding(path), path), 0);
        QCoreApplication::processEvents();
        QCOMPARE(frontShows.count, 0);
        QCOMPARE(OwnBoxReplies::shownCount, boxes + 1);
        QCOMPARE(OwnBoxReplies::last.prompt, UI(788));
        Form* front = Forms::find("frmTextFront");
        QVERIFY(!front || !front->isLoaded());
        QVERIFY(!Forms::find("frmTextTorF"));
        if (special) {
            QVERIFY(unitPage->Visible());
            QVERIFY(!EndRequested());
        } else {
            QVERIFY(EndRequested());
        }
    }

    // A command-line start opens the file while the splash is still up: the
    // note of a direct launch that cannot go on never stands over it, be the
    // game loaded before it declines or its tile hidden by the file.
    void aDirectLaunchNoteHidesTheSplash_data() {
        QTest::addColumn<QByteArray>("name");   // the direct-launch name same8.QDL is opened under
        QTest::addColumn<QByteArray>("from");   // a change made to its text, if any
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<int>("note");
        QTest::newRow("True or False, every answer the same")
            << QByteArray("_tof_same8._DL") << QByteArray() << QByteArray() << 788;
        QTest::newRow("Multi-Match, two different answers")
            << QByteArray("_mul_two8._DL") << QByteArray("eight\r\nyes") << QByteArray("eight\r\nno") << 789;
        QTest::newRow("3 in a row, tile hidden for 8 pairs")
            << QByteArray("_3ir_same8._DL") << QByteArray() << QByteArray() << int(DeclinedFrontFallbackNote);
    }
    void aDirectLaunchNoteHidesTheSplash() {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(int, note);
        QFile fixture(QString::fromLocal8Bit(dataPath("same8.QDL")));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        QTemporaryDir dir;
        // WriteLaunchCopy writes the fixture under the given name, with from replaced by to when a
        // change is given; the Multi-Match row turns one "yes" into "no" to leave two different
        // answers.
        const QByteArray path = WriteLaunchCopy(fixture.readAll(), from, to, dir, name);
        QVERIFY(!path.isEmpty());
        EditionCode = "qlplayer";
        Form* splash = Forms::get("frmSplash");
        splash->Show();
        QList<QByteArray> prompts;
        int overSplash = 0;
        // Runs while each box is shown, recording its prompt and whether the splash was still
        // visible then.
        OwnBoxReplies::inspect = [&](Form*) {
            prompts << OwnBoxReplies::last.prompt;
            if (splash->Visible()) ++overSplash;
        };
        OwnBoxReplies::queueButton(1);
        QCOMPARE(OpenActivityFile(KindByPathEnding(path), path), 0);
        QCoreApplication::processEvents();
        // Exactly one box appeared, and it carried the row's note.
        QCOMPARE(prompts, QList<QByteArray>{UI(note)});
        QCOMPARE(overSplash, 0);
        QVERIFY(EndRequested());
    }

    void tilesOpenOrDecline_data() {
        QTest::addColumn<QByteArray>("fixture");
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<int>("note");   // 0: the game opens
        QTest::newRow("Tower Block, 12 pairs") << QByteArray("tower12.QDL") << QByteArray("_tow_")
                                               << QByteArray("frmTextMillion") << 0;
        QTest::newRow("Tower Block, 3 distinct answers") << QByteArray("three9.QDL") << QByteArray("_tow_")
                                                         << QByteArray("frmTextMillion") << 797;
        QTest::newRow("Multi-Match, 3 distinct answers") << QByteArray("three9.QDL") << QByteArray("_mul_")
                                                         << QByteArray("frmMultiMatch") << 0;
    }
    void tilesOpenOrDecline() {
        QFETCH(QByteArray, fixture);
        QFETCH(QByteArray, code);
        QFETCH(QByteArray, form);
        QFETCH(int, note);
        // Loads the fixture as text-match data, which the front reads to decide which tiles it
        // offers.
        readFixture(ActivityKind::TextMatch, fixture.constData());
        auto* front = dynamic_cast<frmTextFront*>(Forms::get("frmTextFront"));
        QVERIFY(front);
        front->Show();
        // The tile's index is the position of its code among the text front's tile codes.
        const int tile = int(fronts::TileCodes(fronts::FrontKind::Text).indexOf(code));
        QVERIFY(tile >= 0);
        QVERIFY(front->tileOffered(tile));
        const bool opened = front->LaunchActivity(tile);
        QCOMPARE(opened, note == 0);
        Form* game = Forms::find(QString::fromLatin1(form));
        QCOMPARE(game && game->isLoaded() && game->Visible(), note == 0);
        // The front hides when the game opens and stays visible when the game declines.
        QCOMPARE(front->Visible(), note != 0);
        if (note) {
            // After a decline the tile is withdrawn and carries the row's note.
            QVERIFY(!front->tileOffered(tile));
            QCOMPARE(front->tileNote(tile), UI(note));
        } else {
            // A game opened from this front leaves KindCode at 1001, the code the kit tests use
            // for the text kind.
            QCOMPARE(KindCode, 1001);
            QVERIFY(front->tileNote(tile) != UI(789));
        }
    }
};

QL_REGISTER_TEST(QuizLaunchTest)
#include "QuizLaunchTest.moc"
