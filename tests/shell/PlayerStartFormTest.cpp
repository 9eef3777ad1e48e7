#include "common/TestRegistry.h"
#include "NavTestSupport.h"
#include "shell/PlayerConfig.h"
#include "shell/Startup.h"
#include "shell/frmQLPlayStart.h"
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(ActivityKind)

class PlayerStartFormTest : public QObject {
    Q_OBJECT
    QTemporaryDir root;
    QByteArray savedProgram, savedDocs;
    struct Call { ActivityKind kind; QByteArray path; };
    QList<Call> calls;
    int readerResult = 0;

    frmQLPlayStart* load(const QByteArray& commandLine) {
        CommandLine = commandLine;
        return static_cast<frmQLPlayStart*>(Forms::get(QStringLiteral("frmQLPlayStart")));
    }

private slots:
    void initTestCase() {
        QVERIFY(root.isValid());
        savedProgram = ProgramFolder;
        savedDocs = MyDocumentsFolder;
        for (const char* d : {"program", "docs", "temp", "settings", "data"}) QDir().mkpath(root.path() + '/' + d);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, root.path() + "/settings");
        qputenv("TEMP", QFile::encodeName(root.path() + "/temp"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(root.path() + "/data"));
    }
    void cleanupTestCase() {
        ProgramFolder = savedProgram;
        MyDocumentsFolder = savedDocs;
        frmQLPlayStart::OpenFileWithReader = nullptr;
        qunsetenv("TEMP");
        qunsetenv("XDG_DATA_HOME");
        CommandLine.clear();
    }
    void init() {
        RegisterShellForms();
        navtest::registerStubFront(QStringLiteral("frmSpecialUnitIndex"));
        navtest::registerStubFront(QStringLiteral("frmSpecialFront"));
        navtest::StubFront::log().clear();
        EditionCode = "qlplayer";
        LanguageBase = 10000;
        ProgramFolder = QFile::encodeName(root.path() + "/program");
        MyDocumentsFolder = QFile::encodeName(root.path() + "/docs");
        UiText[10497] = " : Front Page";
        UiText[10205] = "File Not Found";
        UiText[10161] = "Device not available";
        UiText[10397] = "Please Try Again";
        UiText[10753] = "Are you sure you want to exit Quillomat?";
        UiText[10623] = "Yes";
        UiText[10343] = "No";
        UiText[10880] = "My Quillomat Files";
        WindowTop = 0;
        WindowLeft = 0;
        calls.clear();
        readerResult = 0;
        frmQLPlayStart::OpenFileWithReader = [this](ActivityKind k, const QByteArray& p) {
            calls << Call{k, p};
            return readerResult;
        };
        OwnBoxReplies::clear();
    }
    void cleanup() { navtest::unloadAllForms(); }

    void dispatch_data() {
        QTest::addColumn<QByteArray>("commandLine");
        QTest::addColumn<ActivityKind>("kind");
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("plain") << QByteArray(" /home/p/lesson.QDL ") << ActivityKind::TextMatch
                               << QByteArray("/home/p/lesson.QDL");
        QTest::newRow("quoted") << QByteArray("\"/home/p/my files/x.qds3\"") << ActivityKind::SoundMatch
                                << QByteArray("/home/p/my files/x.qds3");
        QTest::newRow("pic-sound") << QByteArray("/p/a.qss3") << ActivityKind::PicSound << QByteArray("/p/a.qss3");
        QTest::newRow("dialogue copy") << QByteArray("/p/_lnj_a._DD") << ActivityKind::Dialogue
                                       << QByteArray("/p/_lnj_a._DD");
    }
    void dispatch() {
        QFETCH(QByteArray, commandLine);
        QFETCH(ActivityKind, kind);
        QFETCH(QByteArray, path);
        frmQLPlayStart* page = load(commandLine);
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].kind, kind);
        QCOMPARE(calls[0].path, path);
        QVERIFY(!page->Visible());
    }

    void pageShowsWithoutFile_data() {
        QTest::addColumn<QByteArray>("commandLine");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("unknown kind") << QByteArray("/home/p/notes.txt");
        QTest::newRow("quoted too short") << QByteArray("\"a.dl\"");
    }
    void pageShowsWithoutFile() {
        QFETCH(QByteArray, commandLine);
        frmQLPlayStart* page = load(commandLine);
        QVERIFY(calls.isEmpty());
        QVERIFY(page->Visible());
        QCOMPARE(page->Caption(), QByteArray("Quillomat Play : Front Page"));
        QCOMPARE(ProgramTitle, QByteArray("Quillomat Play"));
    }

    void failures_data() {
        QTest::addColumn<int>("error");
        QTest::addColumn<QByteArray>("prompt");
        QTest::addColumn<QByteArray>("title");
        QTest::newRow("missing file") << 53 << QByteArray("File Not Found") << QByteArray();
        QTest::newRow("device") << 68 << QByteArray("Device not available") << QByteArray("Please Try Again");
        QTest::newRow("bad file") << 321 << QByteArray("Run-time error 321\r\nInvalid file format")
                                  << QByteArray("Quillomat");
    }
    void failures() {
        QFETCH(int, error);
        QFETCH(QByteArray, prompt);
        QFETCH(QByteArray, title);
        readerResult = error;
        OwnBoxReplies::queue("OK");
        frmQLPlayStart* page = load("/home/p/lesson.qdl3");
        QCOMPARE(OwnBoxReplies::last.prompt, prompt);
        QCOMPARE(OwnBoxReplies::last.title, title);
        // The player goes on on its front page.
        QVERIFY(page->Visible());
        QVERIFY(!EndRequested());
    }

    void startValues() {
        LanguageBase = 12000;
        UiText[12497] = " : Startseite";
        UiText[12880] = "Meine Quillomat-Dateien";
        FullScreen = 1;
        DirectActivityCode = "_mat_";
        QFile::remove(root.path() + "/program/ql.config");   // written anew for German: FLOWER
        load("");
        QCOMPARE(FileLabelBase, 900L);
        QCOMPARE(FullScreen, 0);
        QVERIFY(DirectActivityCode.isEmpty());
        QCOMPARE(HangmanStyle, QByteArray("flow"));
        QVERIFY(QFile::exists(root.path() + "/program/ql.config"));
        QCOMPARE(TempFolder, QFile::encodeName(root.path() + "/docs/Meine Quillomat-Dateien/Temp"));
        QVERIFY(QFile::exists(root.path() + "/data/applications/quillomat-play.desktop"));
    }

    void specialEditionOneUnit() {
        EditionCode = "vazovodid";
        navtest::makeUnits("French course", {4});
        SelectedUnit = 0;
        frmQLPlayStart* page = load("");
        QVERIFY(!page->Visible());
        QCOMPARE(SelectedUnit, 1);
        QVERIFY(Forms::find(QStringLiteral("frmSpecialFront")));
        QVERIFY(!Forms::find(QStringLiteral("frmSpecialUnitIndex")));
        QCOMPARE(MyDocumentsFolder, QByteArray("/////"));
        QCOMPARE(TempFolder, QFile::encodeName(root.path() + "/temp/Quillomat3Temp"));
        QCOMPARE(ProgramTitle, QByteArray("French course"));
    }
    void specialEditionDemonstration() {
        EditionCode = "vazovodid";
        navtest::makeUnits("Draftel DEMO", {36});
        load("");
        QVERIFY(Forms::find(QStringLiteral("frmSpecialUnitIndex")));
        QVERIFY(!Forms::find(QStringLiteral("frmSpecialFront")));
    }

    void exitDeclined() {
        frmQLPlayStart* page = load("");
        OwnBoxReplies::queue("No");
        QVERIFY(!page->ExitPlayer());
        QCOMPARE(page->ExitDeclined, -1);
        QCOMPARE(OwnBoxReplies::last.prompt, QByteArray("Are you sure you want to exit Quillomat?"));
        OwnBoxReplies::queueClose();
        QVERIFY(!page->Unload(0));
        QVERIFY(page->isLoaded());
    }
};
QL_REGISTER_TEST(PlayerStartFormTest)
#include "PlayerStartFormTest.moc"
