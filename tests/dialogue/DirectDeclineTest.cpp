#include "common/BuiltInTexts.h"
#include "common/StandIns.h"
#include "common/LaunchCopy.h"
#include "common/TestRegistry.h"
#include "dialogue/DialogueForms.h"
#include "match/MatchForms.h"
#include "platform/Forms.h"
#include "shell/Dispatch.h"
#include "shell/ModuleState.h"
#include "shell/OpenActivityFile.h"
#include "shell/OwnBoxes.h"
#include "shell/Startup.h"
#include "wordgames/WordGameForms.h"
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Named: the test class keeps members of these types, which a unity batch
// would otherwise warn about as internal-linkage subobjects.
namespace direct_decline_test_local {
QByteArray fixtureBytes(const QString& relative) {
    QFile f(QStringLiteral(QL_TEST_DATA_DIR "/../../") + relative);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What one own box showed, and whether the start-up splash stood under it.
struct ShownBox {
    QByteArray prompt;
    bool overSplash = false;
};
} // namespace direct_decline_test_local
using namespace direct_decline_test_local;

// A file opened straight into one activity that declines it: the user is
// told why once. An activity that says why in its own box gets no second
// box of the front's; one that declines quietly gets the front's note. The
// front never comes on screen and closes (the ordinary player ends, a
// special edition goes back to its unit page), and the splash of a
// command-line start is gone before the first box.
class DirectDeclineTest : public QObject {
    Q_OBJECT
    QByteArray savedEdition_;

private slots:
    void initTestCase() {
        qltest::loadBuiltInTexts();
        RegisterMatchForms();
        RegisterWordGameForms();
        savedEdition_ = EditionCode;
        qltest::registerFrontStubs({"frmSpecialFront", "frmSplash"});
    }
    void init() {
        // Other classes of this program stand in for some of these.
        RegisterDialogueForms();
        RegisterWordGameForms();
        qltest::freshForm();
        qltest::placeWindow(600, 600);
    }
    void cleanup() {
        OwnBoxReplies::inspect = nullptr;
        Forms::unloadAll();
        QCoreApplication::processEvents();
        OwnBoxReplies::clear();
        DirectActivityCode.clear();
        EditionCode = savedEdition_;
        ClearEndRequest();
    }
    void cleanupTestCase() { EditionCode = savedEdition_; }

    void aDeclinedDirectLaunchSaysWhyOnce_data() {
        QTest::addColumn<QString>("fixture");    // under tests/
        QTest::addColumn<QByteArray>("from");    // a change made to the fixture's text, if any
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QByteArray>("name");    // the direct-launch name it is opened under
        QTest::addColumn<QByteArray>("front");
        QTest::addColumn<QByteArray>("activity");
        QTest::addColumn<int>("note");           // the one box: UI text
        QTest::addColumn<bool>("special");
        const QString tooLong = QStringLiteral("dialogue/data/toolong.QDD");
        // The word exercises refuse a line of 21 words in their own box.
        for (bool special : {false, true}) {
            const QByteArray edition = special ? ", special edition" : "";
            QTest::newRow("Word Jumble" + edition) << tooLong << QByteArray() << QByteArray() << QByteArray("_jum_toolong._DD")
                                                   << QByteArray("frmDialFront2") << QByteArray("frmDialogueSepMix") << 552
                                                   << special;
        }
        QTest::newRow("Half Lines") << tooLong << QByteArray() << QByteArray() << QByteArray("_hfl_toolong._DD")
                                    << QByteArray("frmDialFront2") << QByteArray("frmDialogueHalves") << 552 << false;
        for (const char* code : {"_g13_", "_gap_", "_g23_", "_g33_"})
            QTest::newRow(QByteArray("Gap Dialogue ") + code)
                << tooLong << QByteArray() << QByteArray() << QByteArray(code) + "toolong._DD" << QByteArray("frmDialFront2")
                << QByteArray("frmDialogueDDStart") << 552 << false;
        // Noughts and crosses says that the grid is too small.
        QTest::newRow("grid game, noughts and crosses")
            << QStringLiteral("worksheets/data/grid3x2.QGR") << QByteArray() << QByteArray()
            << QByteArray("_oxo_grid3x2._GR") << QByteArray("frmVGFront") << QByteArray("frmVerbGridOut") << 940 << false;
        // Find it! declines quietly: the tile's note is the one box.
        QTest::newRow("Find it!, no answer in the text")
            << tooLong << QByteArray("\r\nin a small hotel\r\n") << QByteArray("\r\nby the lake\r\n") << QByteArray("_fin_toolong._DD")
            << QByteArray("frmDialFront2") << QByteArray("frmDialFindOutput") << 346 << false;
    }
    void aDeclinedDirectLaunchSaysWhyOnce() {
        QFETCH(QString, fixture);
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, front);
        QFETCH(QByteArray, activity);
        QFETCH(int, note);
        QFETCH(bool, special);
        QVERIFY(!UI(note).isEmpty());
        QTemporaryDir dir;
        const QByteArray path = WriteLaunchCopy(fixtureBytes(fixture), from, to, dir, name);
        QVERIFY(!path.isEmpty());
        EditionCode = special ? "vazovodid" : "qlplayer";
        Form* unitPage = nullptr;
        if (special) {
            unitPage = Forms::get("frmSpecialFront");
            unitPage->Hide();
        }
        // A command-line start: the splash is still up when the file opens.
        Form* splash = Forms::get("frmSplash");
        splash->Show();
        std::vector<ShownBox> boxes;
        OwnBoxReplies::inspect = [&boxes, splash](Form*) {
            boxes.push_back({OwnBoxReplies::last.prompt, splash->Visible()});
        };
        qltest::FormShowCounter frontShows(front.constData());
        OwnBoxReplies::queueButton(1);
        QCOMPARE(OpenActivityFile(KindByPathEnding(path), path), 0);
        QCoreApplication::processEvents();

        QCOMPARE(int(boxes.size()), 1);
        QCOMPARE(boxes[0].prompt, UI(note));
        QVERIFY2(!boxes[0].overSplash, "the box stands over the splash");
        QCOMPARE(frontShows.count, 0);
        Form* f = Forms::find(QString::fromLatin1(front));
        QVERIFY(!f || !f->isLoaded());
        Form* a = Forms::find(QString::fromLatin1(activity));
        QVERIFY(!a || !a->isLoaded());
        if (special) {
            QVERIFY(unitPage->Visible());
            QVERIFY(!EndRequested());
        } else {
            QVERIFY(EndRequested());
        }
    }
};

QL_REGISTER_TEST(DirectDeclineTest)
#include "DirectDeclineTest.moc"
