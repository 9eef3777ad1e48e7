/*
 * Tests the player's start-up configuration: creating and reading ql.config in the program folder,
 * picking a hangman style, resolving the working and temporary folders, judging folder names, and
 * detecting another running player through lock files. Every case works on process-wide globals
 * such as EditionCode, ProgramFolder, MyDocumentsFolder, LanguageBase, WorkingFolder and
 * TempFolder. initTestCase saves them once, init points them at a fresh per-case folder tree
 * before each case or data row, and cleanupTestCase puts the saved values back. QSettings and the
 * TEMP variable are redirected into the same tree, so settings and temporary files never reach the
 * real user profile.
 */
#include "UserFilesSupport.h"
#include "common/TestRegistry.h"
#include "common/TempDir.h"
#include "shell/ModuleState.h"
#include "shell/PlayerConfig.h"
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLockFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Gives an empty array when the file cannot be opened, so a missing file reads the same as an
// empty one.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// Opening with WriteOnly truncates, so each call replaces the whole file content.
void writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}
} // namespace

class PlayerConfigTest : public QObject {
    Q_OBJECT
    qltest::TempDir root;
    QString program, documents, settings, temp;
    // Globals captured before any case runs so that cleanupTestCase can restore them.
    QByteArray savedEdition, savedDocs, savedProgram, savedTitle;
    long savedBase = 10000;

private slots:
    // Runs once before the first case, so it sees the globals as the process set them rather than
    // as init left them.
    void initTestCase() {
        QVERIFY(root.isValid());
        savedEdition = EditionCode;
        savedDocs = MyDocumentsFolder;
        savedProgram = ProgramFolder;
        savedTitle = ProgramTitle;
        savedBase = LanguageBase;
    }
    void init() {
        // The counter is never reset, so every case and every data row gets its own case<n>
        // folder, and one case cannot see another's ql.config, settings or lock files.
        static int n = 0;
        const QString base = root.path() + QStringLiteral("/case%1").arg(++n);
        program = base + "/program";
        documents = base + "/Documents";
        settings = base + "/settings";
        temp = base + "/tmp";
        for (const QString& d : {program, documents, settings, temp}) QVERIFY(QDir().mkpath(d));
        // Per-user INI settings, including the stored working folder, go into this case's own
        // settings folder.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings);
        // The fallback temporary root is expected at TEMP + "/Quillomat3Temp", so TEMP is pointed
        // at this case's tmp folder.
        qputenv("TEMP", QFile::encodeName(temp));
        ProgramFolder = QFile::encodeName(program);
        MyDocumentsFolder = QFile::encodeName(documents);
        EditionCode = "qlplayer";
        ProgramTitle = "Quillomat Play";
        LanguageBase = 10000;
        // Entry 10880 supplies the documents subfolder name that workingFolderUserProfile expects,
        // "My Quillomat Files".
        UiText[10880] = "My Quillomat Files";
        // Both folders start out empty so that each case sees only the values it sets itself.
        WorkingFolder.clear();
        TempFolder.clear();
        ResetInstanceRegistration();
    }
    // Restores TEMP by unsetting it, not by putting back an earlier value.
    void cleanupTestCase() {
        EditionCode = savedEdition;
        MyDocumentsFolder = savedDocs;
        ProgramFolder = savedProgram;
        ProgramTitle = savedTitle;
        LanguageBase = savedBase;
        ResetInstanceRegistration();
        qunsetenv("TEMP");
    }

    // Each language base decides the second line written into a new file: bases 10000 and 14000
    // give HANGMAN, and 12000 and 20000 give FLOWER.
    void newConfigFile_data() {
        QTest::addColumn<long>("base");
        QTest::addColumn<QByteArray>("hangmanLine");
        QTest::addColumn<QByteArray>("style");
        QTest::newRow("English") << 10000L << QByteArray("HANGMAN") << QByteArray("hang");
        QTest::newRow("Spanish") << 14000L << QByteArray("HANGMAN") << QByteArray("hang");
        QTest::newRow("German") << 12000L << QByteArray("FLOWER") << QByteArray("flow");
        QTest::newRow("Polish") << 20000L << QByteArray("FLOWER") << QByteArray("flow");
    }
    void newConfigFile() {
        QFETCH(long, base);
        QFETCH(QByteArray, hangmanLine);
        QFETCH(QByteArray, style);
        // Set before the read because the file created on a first start depends on the language
        // base.
        LanguageBase = base;
        // The program folder is fresh, so this call creates ql.config as three CRLF-ended lines:
        // the mode, the hangman word and a fixed third line.
        const PlayerConfigValues v = ReadPlayerConfig();
        QCOMPARE(readAll(program + "/ql.config"),
                 QByteArray("USERPROFILE\r\n") + hangmanLine + "\r\nATJLXAQGKM\r\n");
        QCOMPARE(v.workingFolderMode, QByteArray("USERPROFILE"));
        // The run that creates the file reports an empty hangman line, even though the file now
        // holds a word.
        QCOMPARE(v.hangmanLine, QByteArray());
        // The empty line of this run gives the style just written.
        QCOMPARE(ChooseHangmanStyle(v.hangmanLine), style);
        // A later start that reads the written word back must arrive at the same style.
        QCOMPARE(ChooseHangmanStyle(hangmanLine), style);
    }

    // Leading and trailing spaces are trimmed, so "  App.Path " reads as App.Path. The hangman
    // word keeps its case ("flower"), and the third line plays no part in these values.
    void existingConfigFile() {
        writeFile(program + "/ql.config", "  App.Path \r\n flower\r\nXYZ\r\n");
        const PlayerConfigValues v = ReadPlayerConfig();
        QCOMPARE(v.workingFolderMode, QByteArray("App.Path"));
        QCOMPARE(v.hangmanLine, QByteArray("flower"));
        QCOMPARE(ChooseHangmanStyle(v.hangmanLine), QByteArray("flow"));
        // A file of one line has no hangman line.
        writeFile(program + "/ql.config", "USERPROFILE");
        QCOMPARE(ReadPlayerConfig().hangmanLine, QByteArray());
        // Lines ended by line feeds alone are read as lines too.
        writeFile(program + "/ql.config", "app.path\nHangMan\n");
        QCOMPARE(ReadPlayerConfig().hangmanLine, QByteArray("HangMan"));
    }

    // A new configuration file that the disk has no room for is not left
    // cut short for the next start to read as a mode of its own: the next
    // start with room makes it whole.
    void fullDiskLeavesNoCutConfigFile() {
        {
            // Scoped so that the full-disk condition ends before any of the checks below.
            FullDisk disk(8);
            QVERIFY(disk.active());
            // The result is ignored; only what this run leaves on disk is checked.
            ReadPlayerConfig();
        }
        QVERIFY(!QFileInfo::exists(program + "/ql.config"));
        // Both calls give the same mode: the first, with room, writes the file whole, and the
        // second reads that file back.
        QCOMPARE(ReadPlayerConfig().workingFolderMode, QByteArray("USERPROFILE"));
        QCOMPARE(ReadPlayerConfig().workingFolderMode, QByteArray("USERPROFILE"));
        QCOMPARE(readAll(program + "/ql.config"), QByteArray("USERPROFILE\r\nHANGMAN\r\nATJLXAQGKM\r\n"));
    }

    void specialEditionReadsNothing() {
        // This edition skips the configuration file altogether: it returns an empty mode and
        // creates no file.
        EditionCode = "vazovodid";
        const PlayerConfigValues v = ReadPlayerConfig();
        QVERIFY(v.workingFolderMode.isEmpty());
        QVERIFY(!QFile::exists(program + "/ql.config"));
    }

    void unwritableProgramFolderRunsOnDefaults() {
        // A folder that does not exist cannot take ql.config, yet the default USERPROFILE mode is
        // still returned.
        ProgramFolder = QFile::encodeName(root.path() + "/no/such/folder");
        const PlayerConfigValues v = ReadPlayerConfig();
        QCOMPARE(v.workingFolderMode, QByteArray("USERPROFILE"));
    }

    // An explicit line decides whatever the language base is, as with hangman at base 12000. An
    // empty line falls back on title and base: a plain English title gives hang, "Tarvelo!" gives
    // flow, Practorium at base 14000 gives flow, and a lowercase "tarvelo!" does not match, so it
    // gives hang.
    void hangmanStyle_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<long>("base");
        QTest::addColumn<QByteArray>("title");
        QTest::addColumn<QByteArray>("style");
        QTest::newRow("FLOWER in English") << QByteArray("FLOWER") << 10000L << QByteArray("x") << QByteArray("flow");
        QTest::newRow("hangman in German") << QByteArray("hangman") << 12000L << QByteArray("x") << QByteArray("hang");
        QTest::newRow("empty English") << QByteArray() << 10000L << QByteArray("Quillomat Play") << QByteArray("hang");
        QTest::newRow("Tarvelo title") << QByteArray() << 10000L << QByteArray("Tarvelo! 1") << QByteArray("flow");
        QTest::newRow("Practorium Spanish") << QByteArray() << 14000L << QByteArray("Practorium") << QByteArray("flow");
        QTest::newRow("title marker case") << QByteArray() << 10000L << QByteArray("tarvelo!") << QByteArray("hang");
        QTest::newRow("other word") << QByteArray("gallows") << 20000L << QByteArray("x") << QByteArray("flow");
    }
    void hangmanStyle() {
        QFETCH(QByteArray, line);
        QFETCH(long, base);
        QFETCH(QByteArray, title);
        QFETCH(QByteArray, style);
        LanguageBase = base;
        ProgramTitle = title;
        QCOMPARE(ChooseHangmanStyle(line), style);
    }

    void workingFolderUserProfile() {
        // Creates documents/My Quillomat Files and stores it in the settings, where
        // LoadWorkingFolderSetting finds it.
        InitWorkingFolder("USERPROFILE");
        const QString expected = documents + "/My Quillomat Files";
        QVERIFY(QDir(expected).exists());
        QCOMPARE(WorkingFolder, QFile::encodeName(expected));
        QCOMPARE(LoadWorkingFolderSetting(), QFile::encodeName(expected));
        // A setting that holds a folder already wins.
        SaveWorkingFolderSetting("/somewhere/else");
        InitWorkingFolder("USERPROFILE");
        QCOMPARE(WorkingFolder, QByteArray("/somewhere/else"));
    }
    void workingFolderAppPath() {
        // App.Path takes the program folder itself.
        InitWorkingFolder("App.Path");
        QCOMPARE(WorkingFolder, QFile::encodeName(program));
    }
    void workingFolderNamedFolder() {
        // The named folder sits directly under the shared root, not in a case folder, so the
        // counter keeps its name unique across cases.
        const QString named = root.path() + "/named-" + QString::number(nextNumber());
        InitWorkingFolder(QFile::encodeName(named));
        QVERIFY(QDir(named).exists());
        QCOMPARE(WorkingFolder, QFile::encodeName(named));
    }
    void workingFolderNamedFolderWithoutParent() {
        // Stays false when no exception is thrown, or when one is thrown with another number, so
        // either outcome fails the case.
        bool failed = false;
        try {
            InitWorkingFolder(QFile::encodeName(root.path() + "/missing/parent/folder"));
        } catch (const PlayerError& e) {
            failed = e.number == ErrPathNotFound;
        }
        QVERIFY(failed);
    }
    // Too short and empty documents paths are replaced by "/////", while a well-formed path that
    // does not exist is kept as given.
    void missingDocumentsFolder_data() {
        QTest::addColumn<QByteArray>("docs");
        QTest::addColumn<QByteArray>("docsAfter");
        QTest::newRow("short") << QByteArray("/d") << QByteArray("/////");
        QTest::newRow("empty") << QByteArray() << QByteArray("/////");
        QTest::newRow("missing") << QByteArray("/no/such/documents") << QByteArray("/no/such/documents");
    }
    void missingDocumentsFolder() {
        QFETCH(QByteArray, docs);
        QFETCH(QByteArray, docsAfter);
        MyDocumentsFolder = docs;
        // In every row the working folder falls back to the program folder.
        InitWorkingFolder("userprofile");
        QCOMPARE(WorkingFolder, QFile::encodeName(program));
        QCOMPARE(MyDocumentsFolder, docsAfter);
        // With no usable documents folder, the temporary folder goes under TEMP.
        ChooseTempFolder();
        QCOMPARE(TempFolder, QFile::encodeName(temp + "/Quillomat3Temp"));
        QVERIFY(QDir(temp + "/Quillomat3Temp").exists());
    }

    void tempFolderInDocuments() {
        // App.Path leaves the documents subfolder uncreated: the temporary
        // folder makes its parent itself.
        InitWorkingFolder("App.Path");
        ChooseTempFolder();
        QCOMPARE(TempFolder, QFile::encodeName(documents + "/My Quillomat Files/Temp"));
        QVERIFY(QDir(documents + "/My Quillomat Files/Temp").exists());
    }
    void tempFolderSpecialEdition() {
        // This edition combined with the "/////" documents value sends the temporary folder to
        // TEMP.
        EditionCode = "vazovodid";
        MyDocumentsFolder = "/////";
        ChooseTempFolder();
        QCOMPARE(TempFolder, QFile::encodeName(temp + "/Quillomat3Temp"));
    }

    // The temporary root is this user's alone: a shared temp folder sends
    // it to the user's own runtime folder, and a root that another user
    // could have planted is refused with the reason.
    void tempRootIsPrivate_data() {
        QTest::addColumn<QString>("plant");
        // In the "shared+link" row a symbolic link is planted but not followed, because the root
        // moves to the runtime folder. In the "link" row alone the call throws.
        QTest::addColumn<QString>("expected");   // "temp", "runtime" or "" for refused
        QTest::newRow("private temp folder") << "" << "temp";
        QTest::newRow("shared temp folder") << "shared" << "runtime";
        QTest::newRow("shared temp folder with a planted link") << "shared+link" << "runtime";
        QTest::newRow("link in a private temp folder") << "link" << "";
        QTest::newRow("open root in a private temp folder") << "open" << "temp";
    }
    void tempRootIsPrivate() {
        QFETCH(QString, plant);
        QFETCH(QString, expected);
        // Both folders sit in the case folder, beside tmp. victim is the target that a planted
        // link points at.
        const QString runtime = temp + "/../runtime", victim = temp + "/../victim";
        QVERIFY(QDir().mkpath(runtime) && QDir().mkpath(victim));
        // Owner-only permissions make this a valid private runtime folder.
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(QDir(runtime).absolutePath()));
        // 0x7777 sets every read, write and execute flag in Qt's permission layout, which opens
        // TEMP to all users.
        if (plant.startsWith("shared")) QFile::setPermissions(temp, QFile::Permissions(0x7777));
        if (plant.endsWith("link"))
            QVERIFY(QFile::link(victim, temp + "/Quillomat3Temp"));
        if (plant == "open") {
            QVERIFY(QDir().mkdir(temp + "/Quillomat3Temp"));
            // The root is pre-created and open to everyone. It is still accepted, and the check
            // further down requires that group and other read/write bits have been taken away.
            QFile::setPermissions(temp + "/Quillomat3Temp", QFile::Permissions(0x7777));
        }
        EditionCode = "vazovodid";
        MyDocumentsFolder = "/////";
        bool refused = false;
        try {
            ChooseTempFolder();
        } catch (const PlayerError& e) {
            refused = true;
            QVERIFY(e.description.contains("link"));
        }
        // Restored before the comparisons, so a failing QCOMPARE cannot leave the variable
        // changed.
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
        QCOMPARE(refused, expected.isEmpty());
        if (expected == "temp") QCOMPARE(TempFolder, QFile::encodeName(temp + "/Quillomat3Temp"));
        if (expected == "runtime")
            QCOMPARE(TempFolder, QFile::encodeName(QDir(runtime).absolutePath() + "/Quillomat3Temp"));
        if (!refused) {
            QCOMPARE(QFileInfo(QFile::decodeName(TempFolder)).permissions() &
                         (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                     QFile::Permissions());
            QVERIFY(!QFileInfo(QFile::decodeName(TempFolder)).isSymLink());
        }
        // Must hold in every row: nothing was ever created through the planted link.
        QVERIFY(QDir(victim).isEmpty());
        QDir(runtime).removeRecursively();
    }

    // Absolute paths, both POSIX and drive-letter, are usable. The "/////" value, empty, relative
    // and network (UNC) names are not.
    void usableFolderNames_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("usable");
        QTest::newRow("mark") << QByteArray("/////") << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("absolute") << QByteArray("/home/u/Documents") << true;
        QTest::newRow("drive") << QByteArray("C:\\Users\\u\\Documents") << true;
        QTest::newRow("relative") << QByteArray("Documents") << false;
        QTest::newRow("network") << QByteArray("\\\\server\\share") << false;
    }
    void usableFolderNames() {
        QFETCH(QByteArray, name);
        QFETCH(bool, usable);
        QCOMPARE(IsUsableFolderName(name), usable);
    }

    void firstInstance() {
        // The lock file goes to TempFolder/running/player-<pid>.lock, and the running folder is
        // made by the call itself.
        TempFolder = QFile::encodeName(temp);
        QVERIFY(!PreviousInstanceRunning());
        // The second call must give the same answer, even though the first call has created this
        // process's own lock file.
        QVERIFY(!PreviousInstanceRunning());   // fixed for the run
        QVERIFY(QFile::exists(temp + QStringLiteral("/running/player-%1.lock").arg(QCoreApplication::applicationPid())));
    }
    void secondInstance() {
        TempFolder = QFile::encodeName(temp);
        QDir().mkpath(temp + "/running");
        // Another live player holds its lock file.
        QLockFile other(temp + "/running/player-1.lock");
        // A zero timeout takes the lock only if it is free at once; holding it here stands in for
        // a second live player.
        QVERIFY(other.tryLock(0));
        QVERIFY(PreviousInstanceRunning());
    }
    void staleLockIsNoInstance() {
        TempFolder = QFile::encodeName(temp);
        QDir().mkpath(temp + "/running");
        // A lock file left by a player that has ended (no such process).
        writeFile(temp + "/running/player-4194303.lock", "4194303\nquillomat\n\n");
        QVERIFY(!PreviousInstanceRunning());
    }

private:
    // Keeps its own count, separate from the one in init.
    static int nextNumber() {
        static int n = 0;
        return ++n;
    }
};
// Registers the class with the test registry. The moc include is needed because Q_OBJECT appears
// in a .cpp file.
QL_REGISTER_TEST(PlayerConfigTest)
#include "PlayerConfigTest.moc"
