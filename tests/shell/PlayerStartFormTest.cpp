/*
 * Qt test slots that load the player's start form with a chosen command line and check the result:
 * a recognised activity file goes to the reader hook and the page stays hidden, anything else
 * leaves the page shown, and reader errors, start values, special editions, exit confirmation,
 * screen resolution, translated texts and layout are each checked. initTestCase points settings,
 * TEMP and XDG_DATA_HOME at a private root, and cleanupTestCase restores them. init resets the
 * globals the form reads and replaces frmQLPlayStart::OpenFileWithReader with a recorder, and
 * message boxes take their answers from OwnBoxReplies. load sets CommandLine before the form is
 * fetched, and cleanup unloads every form so the next load builds it anew.
 */
#include "common/BuiltInTexts.h"
#include "common/TestRegistry.h"
#include "common/TempDir.h"
#include "NavTestSupport.h"
#include "platform/CodePage.h"
#include "platform/Label.h"
#include "resources/Resources.h"
#include "shell/OpenActivityFile.h"
#include "shell/PlayerConfig.h"
#include "shell/StartupTexts.h"
#include "shell/Startup.h"
#include "shell/frmQLPlayStart.h"
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(ActivityKind)

class PlayerStartFormTest : public QObject {
    Q_OBJECT
    qltest::TempDir root;
    // Values from before the run, put back in cleanupTestCase so later test classes see the user's
    // own settings.
    QByteArray savedProgram, savedDocs, savedDataHome;
    // One entry per reader call, giving the kind and the path the form extracted from the command
    // line.
    struct Call { ActivityKind kind; QByteArray path; };
    QList<Call> calls;
    // Returned by the recording hook; a nonzero value is treated as a reader error, for example 53
    // in the "missing file" row.
    int readerResult = 0;

    // CommandLine must be set before Forms::get, because the form acts on it while loading; the
    // tests inspect calls straight after this returns.
    frmQLPlayStart* load(const QByteArray& commandLine) {
        CommandLine = commandLine;
        return static_cast<frmQLPlayStart*>(Forms::get(QStringLiteral("frmQLPlayStart")));
    }

private slots:
    void initTestCase() {
        QVERIFY(root.isValid());
        savedProgram = ProgramFolder;
        savedDocs = MyDocumentsFolder;
        // Created once for the whole class; init points ProgramFolder and MyDocumentsFolder at
        // "program" and "docs" before every test.
        for (const char* d : {"program", "docs", "temp", "settings", "data"}) QDir().mkpath(root.path() + '/' + d);
        // Settings written by the player, such as the working folder in exitSavesWorkingFolder,
        // land under the root and not in the user's own settings.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, root.path() + "/settings");
        qputenv("TEMP", QFile::encodeName(root.path() + "/temp"));
        savedDataHome = qgetenv("XDG_DATA_HOME");
        // The desktop entry that startValues expects is written below this folder, under
        // applications/.
        qputenv("XDG_DATA_HOME", QFile::encodeName(root.path() + "/data"));
    }
    void cleanupTestCase() {
        ProgramFolder = savedProgram;
        MyDocumentsFolder = savedDocs;
        // The recorder captures this test object, so it is cleared before later classes can reach
        // it.
        frmQLPlayStart::OpenFileWithReader = nullptr;
        qunsetenv("TEMP");
        // The run's own data folder, or none: the classes after this one
        // must not write into the user's.
        if (savedDataHome.isEmpty()) qunsetenv("XDG_DATA_HOME");
        else qputenv("XDG_DATA_HOME", savedDataHome);
        CommandLine.clear();
    }
    void init() {
        RegisterShellForms();
        // Stub fronts let the special-edition tests see which front page the form opened.
        navtest::registerStubFront(QStringLiteral("frmSpecialUnitIndex"));
        navtest::registerStubFront(QStringLiteral("frmSpecialFront"));
        navtest::StubFront::log().clear();
        EditionCode = "qlplayer";
        LanguageBase = 10000;
        ProgramFolder = QFile::encodeName(root.path() + "/program");
        MyDocumentsFolder = QFile::encodeName(root.path() + "/docs");
        // UiText keys are LanguageBase plus a text number: 10497 is 10000 + 497, and startValues
        // uses 12497 for base 12000.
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
        // Stands in for the real reader: it records the call and returns readerResult as the error
        // code.
        frmQLPlayStart::OpenFileWithReader = [this](ActivityKind k, const QByteArray& p) {
            calls << Call{k, p};
            return readerResult;
        };
        // Clears replies left queued by an earlier test so they cannot answer this test's boxes.
        OwnBoxReplies::clear();
    }
    void cleanup() { navtest::unloadAllForms(); }

    void dispatch_data() {
        QTest::addColumn<QByteArray>("commandLine");
        QTest::addColumn<ActivityKind>("kind");
        QTest::addColumn<QByteArray>("path");
        // Surrounding spaces are trimmed, and the upper-case ".QDL" still maps to TextMatch.
        QTest::newRow("plain") << QByteArray(" /home/p/lesson.QDL ") << ActivityKind::TextMatch
                               << QByteArray("/home/p/lesson.QDL");
        // The quotes are stripped and the space inside the path is kept.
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
        // Exactly one reader call, and the page stays hidden because a file was opened.
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].kind, kind);
        QCOMPARE(calls[0].path, path);
        QVERIFY(!page->Visible());
    }

    void pageShowsWithoutFile_data() {
        QTest::addColumn<QByteArray>("commandLine");
        QTest::newRow("empty") << QByteArray();
        // An unknown extension, or the short quoted name "a.dl", starts no reader.
        QTest::newRow("unknown kind") << QByteArray("/home/p/notes.txt");
        QTest::newRow("quoted too short") << QByteArray("\"a.dl\"");
    }
    void pageShowsWithoutFile() {
        QFETCH(QByteArray, commandLine);
        frmQLPlayStart* page = load(commandLine);
        QVERIFY(calls.isEmpty());
        QVERIFY(page->Visible());
        // The caption is ProgramTitle followed by UiText[10497].
        QCOMPARE(page->Caption(), QByteArray("Quillomat Play : Front Page"));
        QCOMPARE(ProgramTitle, QByteArray("Quillomat Play"));
    }

    void failures_data() {
        QTest::addColumn<int>("error");
        QTest::addColumn<QByteArray>("prompt");
        QTest::addColumn<QByteArray>("title");
        // Each row pairs a reader error code with the prompt and title of the box shown; error 53
        // shows a box with an empty title.
        QTest::newRow("missing file") << 53 << QByteArray("File Not Found") << QByteArray();
        QTest::newRow("device") << 68 << QByteArray("Device not available") << QByteArray("Please Try Again");
        QTest::newRow("bad file") << 321 << QByteArray("Run-time error 321\r\nInvalid file format")
                                  << QByteArray("Quillomat");
        // Said plainly, without a run-time error number: the file is sound.
        QTest::newRow("no media folder of its own")
            << 70 << QByteArray("The pictures and sounds of this file cannot be unpacked: the player has no "
                                "temporary folder of its own for them, and it does not share one with other "
                                "players.\r\n\r\nCorrect this and open the file again.")
            << QByteArray("Quillomat");
    }
    void failures() {
        QFETCH(int, error);
        QFETCH(QByteArray, prompt);
        QFETCH(QByteArray, title);
        readerResult = error;
        // One "OK" answers the error box; OwnBoxReplies::last then holds that box's prompt and
        // title.
        OwnBoxReplies::queue("OK");
        frmQLPlayStart* page = load("/home/p/lesson.qdl3");
        QCOMPARE(OwnBoxReplies::last.prompt, prompt);
        QCOMPARE(OwnBoxReplies::last.title, title);
        // The player goes on on its front page.
        QVERIFY(page->Visible());
        QVERIFY(!EndRequested());
    }

    void startValues() {
        // Base 12000 makes the form read German texts at 12000 plus each text number.
        LanguageBase = 12000;
        UiText[12497] = " : Startseite";
        UiText[12880] = "Meine Quillomat-Dateien";
        // Set to nonzero values first so the test can show that loading resets them.
        FullScreen = 1;
        DirectActivityCode = "_mat_";
        QFile::remove(root.path() + "/program/ql.config");   // written anew for German: FLOWER
        load("");
        QCOMPARE(FileLabelBase, 900L);
        QCOMPARE(FullScreen, 0);
        QVERIFY(DirectActivityCode.isEmpty());
        QCOMPARE(HangmanStyle, QByteArray("flow"));
        QVERIFY(QFile::exists(root.path() + "/program/ql.config"));
        // The temp folder is MyDocumentsFolder, then UiText[12880], then Temp.
        QCOMPARE(TempFolder, QFile::encodeName(root.path() + "/docs/Meine Quillomat-Dateien/Temp"));
        // Written below XDG_DATA_HOME, which initTestCase pointed at root/data.
        QVERIFY(QFile::exists(root.path() + "/data/applications/quillomat-play.desktop"));
    }

    void specialEditionOneUnit() {
        // In this edition, a single unit is selected as unit 1 and its front page opens directly,
        // with no unit index.
        EditionCode = "vazovodid";
        navtest::makeUnits("French course", {4});
        SelectedUnit = 0;
        frmQLPlayStart* page = load("");
        QVERIFY(!page->Visible());
        QCOMPARE(SelectedUnit, 1);
        QVERIFY(Forms::find(QStringLiteral("frmSpecialFront")));
        QVERIFY(!Forms::find(QStringLiteral("frmSpecialUnitIndex")));
        QCOMPARE(MyDocumentsFolder, QByteArray("/////"));
        // Built from the TEMP variable that initTestCase set to root/temp.
        QCOMPARE(TempFolder, QFile::encodeName(root.path() + "/temp/Quillomat3Temp"));
        QCOMPARE(ProgramTitle, QByteArray("French course"));
    }
    void specialEditionDemonstration() {
        EditionCode = "vazovodid";
        // With this title and unit list, the unit index opens instead of a unit's front page.
        navtest::makeUnits("Draftel DEMO", {36});
        load("");
        QVERIFY(Forms::find(QStringLiteral("frmSpecialUnitIndex")));
        QVERIFY(!Forms::find(QStringLiteral("frmSpecialFront")));
    }

    // The media folders are emptied before the command line's file is read.
    void commandLineStartEmptiesMediaFolders() {
        // The English folder name comes from UiText[10880] under MyDocumentsFolder.
        const QString play = root.path() + "/docs/My Quillomat Files/Temp/play";
        for (const char* f : {"/audio/old.wav", "/images/old.png"}) {
            QDir().mkpath(QFileInfo(play + f).path());
            QFile file(play + f);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("left over");
        }
        QList<bool> leftOverAtRead;
        // Records whether any left-over file still exists at the moment of the read; the expected
        // {false} also proves there was exactly one read.
        frmQLPlayStart::OpenFileWithReader = [&](ActivityKind, const QByteArray&) {
            leftOverAtRead << (QFile::exists(play + "/audio/old.wav") || QFile::exists(play + "/images/old.png"));
            return 0;
        };
        load("/home/p/lesson.qdl3");
        QCOMPARE(leftOverAtRead, QList<bool>{false});
    }

    // Yes to the exit question keeps the folder of the last file for the
    // next start.
    void exitSavesWorkingFolder() {
        // The trailing slash is part of the value the setting must give back byte for byte.
        const QByteArray folder = QFile::encodeName(root.path() + "/lessons/");
        QDir().mkpath(root.path() + "/lessons");
        frmQLPlayStart* page = load("");
        ActivityFolder = folder;
        OwnBoxReplies::queue("Yes");
        // A "Yes" makes ExitPlayer return true and request the program's end.
        QVERIFY(page->ExitPlayer());
        QVERIFY(EndRequested());
        QCOMPARE(LoadWorkingFolderSetting(), folder);
        // The end request and ActivityFolder are cleared so later tests start from a running
        // player.
        ClearEndRequest();
        ActivityFolder.clear();
    }

    // A screen of fewer than 96 dots per inch (more than 15 twips a pixel)
    // is refused with the display-settings message and the program ends.
    void screenCheck_data() {
        QTest::addColumn<double>("dpiX");
        QTest::addColumn<double>("dpiY");
        QTest::addColumn<bool>("refused");
        QTest::newRow("96 dpi") << 96.0 << 96.0 << false;
        QTest::newRow("120 dpi") << 120.0 << 120.0 << false;
        QTest::newRow("72 dpi wide") << 72.0 << 96.0 << true;
        QTest::newRow("72 dpi high") << 96.0 << 72.0 << true;
    }
    void screenCheck() {
        QFETCH(double, dpiX);
        QFETCH(double, dpiY);
        QFETCH(bool, refused);
        UiText[10597] = "Incorrect display settings!";
        Screen::overrideLogicalDpi(dpiX, dpiY);
        // Twips per pixel is 1440 / dpi: 96 gives 15 and 120 gives 12, both accepted; 72 gives 20,
        // which is refused.
        QCOMPARE(Screen::TwipsPerPixelX(), 1440.0 / dpiX);
        QCOMPARE(Screen::TwipsPerPixelY(), 1440.0 / dpiY);
        OwnBoxReplies::queue("Okay");
        frmQLPlayStart* page = load("");
        // The override is undone before any check, because a failed QCOMPARE returns early and
        // would leave the fake dpi for later tests.
        Screen::overrideLogicalDpi(0, 0);
        QCOMPARE(EndRequested(), refused);
        // The title tells whether the display-settings box was shown at all.
        QCOMPARE(OwnBoxReplies::last.title == "Incorrect display settings!", refused);
        if (!refused) QVERIFY(page->Visible());
        ClearEndRequest();
    }

    // A kind whose front page this player does not have: a message, and the
    // start page stays, so the program never runs without a window.
    void kindWithoutFrontPageShowsStartPage() {
        UiText[10941] = "This kind of activity is not available in this player yet.";
        // The real OpenActivityFile is used here, so the actual reader and dispatch run on the
        // fixture file.
        frmQLPlayStart::OpenFileWithReader = OpenActivityFile;
        // This test needs frmDialFront2 to be unregistered, so the dialogue file has no front page
        // to open.
        QVERIFY(!Forms::hasType(QStringLiteral("frmDialFront2")));
        OwnBoxReplies::queue("Okay");
        frmQLPlayStart* page = load(QByteArray(QL_TEST_DATA_DIR "/dialogue.QDD"));
        QCOMPARE(OwnBoxReplies::last.prompt, QByteArray("This kind of activity is not available in this player yet."));
        QVERIFY(page->Visible());
        QVERIFY(!Forms::find(QStringLiteral("frmDialFront2")));
        QVERIFY(!EndRequested());
    }

    // Every text of the page comes from the tables of the interface language.
    void pageTextsInEveryLanguage_data() {
        QTest::addColumn<int>("languageBase");
        QTest::addColumn<QString>("textMatch");
        QTest::addColumn<QString>("exitCaption");
        QTest::addColumn<QString>("allFiles");
        QTest::newRow("English") << 10000 << "Text Match" << "Exit" << "All files (*)";
        QTest::newRow("German") << 12000 << "Textzuordnung" << "Beenden" << "Alle Dateien (*)";
        QTest::newRow("Spanish") << 14000 << "Emparejar textos" << "Salir" << "Todos los archivos (*)";
        QTest::newRow("Polish") << 20000 << QString::fromUtf8("Dopasowanie tekst\u00F3w") << QString::fromUtf8("Wyj\u015Bcie")
                                << "Wszystkie pliki (*)";
    }
    void pageTextsInEveryLanguage() {
        QFETCH(int, languageBase);
        QFETCH(QString, textMatch);
        QFETCH(QString, exitCaption);
        QFETCH(QString, allFiles);
        // Loads the text tables of every language; LanguageBase then chooses which one the page
        // reads.
        qltest::loadBuiltInTexts();
        LanguageBase = languageBase;
        ::FontCharset = languageBase == 20000 ? 238 : 0;
        frmQLPlayStart* page = load("");
        const int cs = ::FontCharset;
        auto shown = [cs](const QByteArray& b) { return codepage::toUnicode(b, cs); };
        auto* caption = qobject_cast<Label*>(page->control(QStringLiteral("KindCaption"), 0));
        QVERIFY(caption);
        QCOMPARE(shown(caption->Caption()), textMatch);
        QCOMPARE(shown(page->Command1->Caption()), exitCaption);
        auto* hint = qobject_cast<Label*>(page->control(QStringLiteral("HintLabel")));
        QVERIFY(hint);
        // The hint is compared with UI(936) for the current base; for non-English bases it must
        // also differ from UiText[10936].
        QCOMPARE(hint->Caption(), UI(936));
        QVERIFY(!hint->Caption().isEmpty());
        // The filter for one kind starts with its translated name followed by its extension list,
        // starting with *.qdl.
        QVERIFY(page->BrowseFilter(ActivityKind::TextMatch).startsWith(textMatch + " (*.qdl "));
        QVERIFY(page->BrowseFilter(ActivityKind::None).endsWith(";;" + allFiles));
        // The filter for all kinds starts with UI(937) and ends with the translated "All files"
        // entry.
        QVERIFY(page->BrowseFilter(ActivityKind::None).startsWith(shown(UI(937)) + " ("));
        if (languageBase != 10000) {
            // nothing of the English page is left
            QVERIFY(!page->BrowseFilter(ActivityKind::None).contains("All files"));
            QVERIFY(hint->Caption() != UiText[10936]);
        }
        // every kind's name fits its panel: the caption lies inside the panel
        for (int n = 0; n < 9; ++n) {
            auto* c = qobject_cast<Label*>(page->control(QStringLiteral("KindCaption"), n));
            auto* panel = page->control(QStringLiteral("KindPanel"), n);
            QVERIFY(c && panel);
            QVERIFY(!c->Caption().isEmpty());
            // Only vertical containment is checked: the caption's top and bottom both lie within
            // the panel.
            QVERIFY2(c->Top() >= panel->Top() && c->Top() + c->Height() <= panel->Top() + panel->Height(),
                     qPrintable(shown(c->Caption())));
        }
        // Put back because the other tests assume English at base 10000 and charset 0.
        LanguageBase = 10000;
        ::FontCharset = 0;
    }

    // The door and Exit keep clear of the last row of panels and of the
    // window's bottom edge.
    void doorAndExitStandClear() {
        frmQLPlayStart* page = load("");
        double panelsBottom = 0;
        for (int n = 0; n < 9; ++n) {
            Control* panel = page->control(QStringLiteral("KindPanel"), n);
            QVERIFY(panel);
            panelsBottom = std::max(panelsBottom, panel->Top() + panel->Height());
        }
        for (Control* c : {static_cast<Control*>(page->Image4), static_cast<Control*>(page->Command1)}) {
            // Each of the two controls needs a gap of at least 240 scale units below the lowest
            // panel and above the form's bottom edge.
            QVERIFY2(c->Top() - panelsBottom >= 240, qPrintable(c->Name));
            QVERIFY2(page->ScaleHeight() - (c->Top() + c->Height()) >= 240, qPrintable(c->Name));
        }
    }

    void exitDeclined() {
        frmQLPlayStart* page = load("");
        OwnBoxReplies::queue("No");
        QVERIFY(!page->ExitPlayer());
        // A "No" returns false and sets ExitDeclined to -1.
        QCOMPARE(page->ExitDeclined, -1);
        QCOMPARE(OwnBoxReplies::last.prompt, QByteArray("Are you sure you want to exit Quillomat?"));
        // Closing the exit question without an answer counts as declining: Unload returns false
        // and the form stays loaded.
        OwnBoxReplies::queueClose();
        QVERIFY(!page->Unload(0));
        QVERIFY(page->isLoaded());
    }
};
QL_REGISTER_TEST(PlayerStartFormTest)
#include "PlayerStartFormTest.moc"
