/*
 * Tests how embedded media are extracted into per-mode branches of the temporary folder and how
 * those branches are cleared. It also covers the check of other running players that can hold
 * clearing back, and the lookup of media names on disk. ExtractMediaFile writes into temp/play,
 * temp/view or temp/import and reports its paths through MediaFolderPath and MediaFilePath.
 * ClearPlayMediaFolders consults state files under temp/running, each naming a process, its start
 * time and its window titles, and sets OtherPlayerBusy. Each test builds a ReaderTestEnv whose
 * temp folder serves as TempFolder, and the helpers below fake other players and the interface
 * texts their titles are matched against.
 */
#include "ReaderTestSupport.h"
#include "common/TestRegistry.h"
#include "shell/MediaFolders.h"
#include "shell/ReaderErrors.h"
#include <QDateTime>
#include <QFileInfo>
#include "common/ChildProcess.h"
#include <QTest>
#include <cstdio>

namespace {
// A stand-in for another running player: a live process whose state file
// says what it shows.
struct OtherPlayer {
    // A real child process gives the state file a pid that exists for the whole row.
    qltest::ChildProcess process;
    // Writes the state file only after the child has started, so its pid and its /proc entry are
    // available.
    explicit OtherPlayer(const QList<QByteArray>& titles, bool wrongStart = false) {
        process.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        process.waitForStarted();
        write(process.processId(), titles, wrongStart);
    }
    ~OtherPlayer() { process.endGroup(); }
    // The file holds a pid line, a start line with the process start time and one window line per
    // title, and it is named player-<pid>.state in the running subfolder of TempFolder.
    static void write(qint64 pid, const QList<QByteArray>& titles, bool wrongStart = false) {
        QByteArray start = "0";
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (stat.open(QIODevice::ReadOnly)) {
            const QByteArray s = stat.readAll();
            // In /proc/<pid>/stat the command name sits in parentheses and may contain spaces, so
            // fields are counted from two bytes past the last ')', where index 19 is the process
            // start time; if the file can't be read, the start stays 0.
            start = s.mid(s.lastIndexOf(')') + 2).split(' ').value(19);
        }
        // A start that doesn't match the live process makes the file look like one left by an
        // ended player whose id was reused.
        if (wrongStart) start = QByteArray::number(start.toULongLong() + 12345);
        QByteArray text = "pid " + QByteArray::number(pid) + "\nstart " + start + "\n";
        for (const QByteArray& t : titles) text += "window " + t + "\n";
        const QString dir = QFile::decodeName(TempFolder) + QStringLiteral("/running");
        // Creates the running folder if no player has written one yet.
        QDir().mkpath(dir);
        QFile f(dir + QStringLiteral("/player-%1.state").arg(pid));
        f.open(QIODevice::WriteOnly);
        f.write(text);
    }
};

// Fills the three interface text slots that player titles are checked against, and empties them
// again when it goes out of scope.
struct UiTexts {
    UiTexts() {
        UiText[10497] = " : Front Page";
        UiText[10539] = "Text Match Worksheets";
        UiText[10165] = "Dialogue Worksheets";
    }
    ~UiTexts() {
        UiText[10497].clear();
        UiText[10539].clear();
        UiText[10165].clear();
    }
};

// Lists regular files only, so an emptied folder that still holds subfolders reads as empty.
QStringList filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files); }
} // namespace

class MediaFoldersTest : public QObject {
    Q_OBJECT
private slots:
    void extractWritesIntoTheModeBranch_data() {
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<QString>("branch");
        QTest::newRow("open") << QByteArray("open") << QStringLiteral("play");
        QTest::newRow("view") << QByteArray("view") << QStringLiteral("view");
        QTest::newRow("import") << QByteArray("import") << QStringLiteral("import");
    }
    void extractWritesIntoTheModeBranch() {
        QFETCH(QByteArray, mode);
        QFETCH(QString, branch);
        ReaderTestEnv env;
        // A return of 0 is success; the branch comes from the mode, with open mapped to play.
        QCOMPARE(ExtractMediaFile("picture bytes", "cat.png", "images", mode), 0);
        QCOMPARE(MediaFolderPath, env.bytePath("temp/" + branch + "/images"));
        QCOMPARE(MediaFilePath, env.bytePath("temp/" + branch + "/images/cat.png"));
        QCOMPARE(ReadAll(env.path("temp/" + branch + "/images/cat.png")), QByteArray("picture bytes"));
    }

    void sameContentIsLeftAloneOtherContentWins() {
        ReaderTestEnv env;
        QCOMPARE(ExtractMediaFile("first", "a.wav", "audio", "open"), 0);
        const QString path = env.path("temp/play/audio/a.wav");
        QFile f(path);
        f.open(QIODevice::ReadWrite);
        // Backdates the file by three days, so a rewrite would show in its modification time.
        const QDateTime old = QDateTime::currentDateTime().addDays(-3);
        f.setFileTime(old, QFileDevice::FileModificationTime);
        f.close();
        QCOMPARE(ExtractMediaFile("first", "a.wav", "audio", "open"), 0);
        // Identical bytes are not written again, so the old time survives, compared to the second.
        QCOMPARE(QFileInfo(path).lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch());
        // Another file's medium of the same name shows its own content.
        QCOMPARE(ExtractMediaFile("second file's sound", "a.wav", "audio", "open"), 0);
        QCOMPARE(ReadAll(path), QByteArray("second file's sound"));
        // The new content replaces the file in place, and no second copy is made.
        QCOMPARE(filesIn(env.path("temp/play/audio")), QStringList{QStringLiteral("a.wav")});
    }

    void emptyNameWritesNothing() {
        ReaderTestEnv env;
        // An empty name is not an error, but it produces no path and no file.
        QCOMPARE(ExtractMediaFile("bytes", "", "images", "open"), 0);
        QVERIFY(MediaFilePath.isEmpty());
        QVERIFY(filesIn(env.path("temp/play/images")).isEmpty());
    }

    void unsafeNamesAreRefused_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("parent") << QByteArray("../escape.png");
        QTest::newRow("deep parent") << QByteArray("../../../escape.png");
        QTest::newRow("dot dot") << QByteArray("..");
        QTest::newRow("dot") << QByteArray(".");
        QTest::newRow("absolute") << QByteArray("/tmp/escape.png");
        QTest::newRow("backslash") << QByteArray("..\\escape.png");
        QTest::newRow("drive") << QByteArray("C:\\escape.png");
        QTest::newRow("stream") << QByteArray("a.png:stream");
        QTest::newRow("control") << QByteArray("a\nb.png");
        // A 300-byte name is refused for its length.
        QTest::newRow("too long") << QByteArray(300, 'x');
    }
    void unsafeNamesAreRefused() {
        QFETCH(QByteArray, name);
        ReaderTestEnv env;
        QVERIFY(!IsSafeMediaName(name));
        // Each name fails the check, the extraction returns BadFileName, and no file appears where
        // the name could reach: the test root, temp, temp/play or the images folder.
        QCOMPARE(ExtractMediaFile("bytes", name, "images", "open"), int(readerr::BadFileName));
        QVERIFY(!QFileInfo::exists(env.path("escape.png")));
        QVERIFY(!QFileInfo::exists(env.path("temp/escape.png")));
        QVERIFY(!QFileInfo::exists(env.path("temp/play/escape.png")));
        QVERIFY(filesIn(env.path("temp/play/images")).isEmpty());
    }

    void noTemporaryRootWritesNothing() {
        ReaderTestEnv env;
        // With no temporary root, nothing may be written at a path built from an empty prefix,
        // such as /play/images.
        TempFolder.clear();
        QCOMPARE(ExtractMediaFile("bytes", "a.png", "images", "open"), int(readerr::PathNotFound));
        QVERIFY(!QFileInfo::exists(QStringLiteral("/play/images/a.png")));
        TempFolder = env.bytePath("temp");
        // An unknown mode, or a kind that holds a parent reference, returns BadArgument.
        QCOMPARE(ExtractMediaFile("bytes", "a.png", "images", "edit"), int(readerr::BadArgument));
        QCOMPARE(ExtractMediaFile("bytes", "a.png", "../x", "open"), int(readerr::BadArgument));
    }

    void linkInTheFolderIsNotFollowed() {
        ReaderTestEnv env;
        const QString outside = env.path("outside.txt");
        env.write("outside.txt", "precious");
        QDir().mkpath(env.path("temp/play/images"));
        // A symbolic link already stands where the file goes.
        QVERIFY(QFile::link(outside, env.path("temp/play/images/a.png")));
        QCOMPARE(ExtractMediaFile("picture", "a.png", "images", "open"), 0);
        QCOMPARE(ReadAll(outside), QByteArray("precious"));
        // The link is replaced by a regular file, and the file it pointed at keeps its content.
        QVERIFY(!QFileInfo(env.path("temp/play/images/a.png")).isSymLink());
        QCOMPARE(ReadAll(env.path("temp/play/images/a.png")), QByteArray("picture"));
    }

    void clearingEmptiesThePlayBranchOnly() {
        ReaderTestEnv env;
        // Fills all three branches, then adds an empty subfolder to the play branch.
        for (const char* mode : {"open", "view", "import"}) {
            QCOMPARE(ExtractMediaFile("s", "s.wav", "audio", mode), 0);
            QCOMPARE(ExtractMediaFile("p", "p.png", "images", mode), 0);
        }
        QDir().mkpath(env.path("temp/play/audio/sub"));
        // Clearing the play branch removes its files but keeps its folders, its subfolders and the
        // other branches.
        ClearPlayMediaFolders();
        QCOMPARE(OtherPlayerBusy, 0);
        QVERIFY(filesIn(env.path("temp/play/audio")).isEmpty());
        QVERIFY(filesIn(env.path("temp/play/images")).isEmpty());
        QVERIFY(QFileInfo(env.path("temp/play/audio")).isDir());
        QVERIFY(QFileInfo(env.path("temp/play/audio/sub")).isDir());
        QCOMPARE(filesIn(env.path("temp/view/audio")).size(), 1);
        QCOMPARE(filesIn(env.path("temp/import/images")).size(), 1);
        ClearViewMediaFolders();
        ClearImportMediaFolders();
        QVERIFY(filesIn(env.path("temp/view/audio")).isEmpty());
        QVERIFY(filesIn(env.path("temp/import/images")).isEmpty());
    }

    void clearingWithoutThePlayFolderDoesNothing() {
        ReaderTestEnv env;
        ClearPlayMediaFolders();
        // Clearing does not create the play folder.
        QVERIFY(!QFileInfo::exists(env.path("temp/play")));
        QCOMPARE(OtherPlayerBusy, 0);
    }

    void linkedMediaFolderIsNotEmptied() {
        ReaderTestEnv env;
        env.write("elsewhere/keep.txt", "keep");
        QDir().mkpath(env.path("temp/play"));
        // The audio folder of the play branch is a link to a folder outside temp, and clearing
        // must not delete through it.
        QVERIFY(QFile::link(env.path("elsewhere"), env.path("temp/play/audio")));
        ClearPlayMediaFolders();
        QVERIFY(QFileInfo::exists(env.path("elsewhere/keep.txt")));
    }

    // What other players show decides whether the media may go.
    void busyPlayers_data() {
        QTest::addColumn<QList<QByteArray>>("titles");
        QTest::addColumn<bool>("wrongStart");
        QTest::addColumn<bool>("busy");
        // A player showing only its front page doesn't block clearing; an activity, another
        // edition's title or a worksheet does. No titles or an unrelated title don't block it, nor
        // does a state file whose start time doesn't match its live process.
        QTest::newRow("front page") << QList<QByteArray>{"Quillomat Play : Front Page"} << false << false;
        QTest::newRow("activity") << QList<QByteArray>{"Gap Fill - Quillomat Play - story.QTX"} << false << true;
        QTest::newRow("other edition") << QList<QByteArray>{"Aulamira Actividades - x"} << false << true;
        QTest::newRow("worksheet") << QList<QByteArray>{"Dialogue Worksheets"} << false << true;
        QTest::newRow("nothing shown") << QList<QByteArray>{} << false << false;
        QTest::newRow("unrelated window") << QList<QByteArray>{"Notes"} << false << false;
        QTest::newRow("ended player whose id was reused")
            << QList<QByteArray>{"Gap Fill - Quillomat Play - story.QTX"} << true << false;
    }
    void busyPlayers() {
        QFETCH(QList<QByteArray>, titles);
        QFETCH(bool, wrongStart);
        QFETCH(bool, busy);
        ReaderTestEnv env;
        UiTexts texts;
        // The medium is extracted before the other player's state is written, so the row decides
        // only whether clearing removes it.
        QCOMPARE(ExtractMediaFile("s", "s.wav", "audio", "open"), 0);
        OtherPlayer other(titles, wrongStart);
        ClearPlayMediaFolders();
        // A busy player sets OtherPlayerBusy to -1 and leaves the play files in place.
        QCOMPARE(OtherPlayerBusy, busy ? -1 : 0);
        QCOMPARE(filesIn(env.path("temp/play/audio")).isEmpty(), !busy);
    }

    void endedPlayersDoNotCount() {
        ReaderTestEnv env;
        UiTexts texts;
        qint64 pid = 0;
        {
            // Runs a process that exits at once, to get a pid with no live process behind it.
            qltest::ChildProcess p;
            p.start(QStringLiteral("true"), {});
            p.endsWithin(60000);
            // If no pid was reported, 999999 is used instead.
            pid = p.processId() ? p.processId() : 999999;
        }
        OtherPlayer::write(pid > 0 ? pid : 999999, {"Gap Fill - Quillomat Play"});
        // A second state file for pid 999999, which the test expects to belong to no running
        // process.
        OtherPlayer::write(999999, {"Gap Fill - Quillomat Play"});
        QCOMPARE(ExtractMediaFile("s", "s.wav", "audio", "open"), 0);
        ClearPlayMediaFolders();
        QCOMPARE(OtherPlayerBusy, 0);
        QVERIFY(filesIn(env.path("temp/play/audio")).isEmpty());
        // Clearing also removes the state file for 999999.
        QVERIFY(!QFileInfo::exists(env.path("temp/running/player-999999.state")));
    }

    void ownWindowsDoNotCount() {
        ReaderTestEnv env;
        UiTexts texts;
        // This process publishes its own window titles under its own pid.
        PublishPlayerWindows({"Gap Fill - Quillomat Play - story.QTX"});
        QVERIFY(ReadAll(env.path(QStringLiteral("temp/running/player-%1.state").arg(QCoreApplication::applicationPid())))
                    .contains("window Gap Fill - Quillomat Play - story.QTX\n"));
        // Its own state file is skipped when the titles of other players are gathered, so its busy
        // title does not block clearing.
        QVERIFY(OtherPlayersWindowTitles().isEmpty());
        QCOMPARE(ExtractMediaFile("s", "s.wav", "audio", "open"), 0);
        ClearPlayMediaFolders();
        QCOMPARE(OtherPlayerBusy, 0);
        WithdrawPlayerWindows();
        // WithdrawPlayerWindows removes this process's state file, leaving no files in the running
        // folder.
        QVERIFY(QDir(env.path("temp/running")).entryList(QDir::Files).isEmpty());
    }

    void titlesWithoutLoadedTexts() {
        // With no interface texts loaded, an empty text must not match every title.
        QVERIFY(!IsBusyPlayerTitle("Notes"));
        QVERIFY(IsBusyPlayerTitle("Gap Fill - Quillomat Play"));
    }

    void splitFileExtension_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("tail");
        // Part 1 is the name before the last dot and part 2 is the extension with its dot; any
        // other part number gives an empty result.
        QTest::newRow("one dot") << QByteArray("cat.png") << QByteArray("cat") << QByteArray(".png");
        QTest::newRow("two dots") << QByteArray("a.b.wav") << QByteArray("a.b") << QByteArray(".wav");
        QTest::newRow("no dot") << QByteArray("README") << QByteArray("README") << QByteArray();
        QTest::newRow("leading dot") << QByteArray(".wav") << QByteArray() << QByteArray(".wav");
    }
    void splitFileExtension() {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, tail);
        QCOMPARE(SplitFileExtension(name, 1), head);
        QCOMPARE(SplitFileExtension(name, 2), tail);
        QCOMPARE(SplitFileExtension(name, 3), QByteArray());
    }

    void mediaNamesIgnoreLetterCase() {
        ReaderTestEnv env;
        env.write("lesson_pics/Pear.PNG", "p");
        // A file found in another letter case comes back with its spelling on disk.
        QCOMPARE(FindMediaFile(env.bytePath("lesson_pics"), "pear.png"), env.bytePath("lesson_pics/Pear.PNG"));
        // A missing file gives back the folder and the name as asked.
        QCOMPARE(FindMediaFile(env.bytePath("lesson_pics"), "plum.png"), env.bytePath("lesson_pics/plum.png"));
        // A folder in the wrong case is not corrected, so the name can't be found and comes back
        // as asked.
        QCOMPARE(FindMediaFile(env.bytePath("Lesson_Pics"), "pear.png"), env.bytePath("Lesson_Pics/pear.png"));
        // Folders are matched too, so LESSON_PICS finds the lesson_pics directory.
        QCOMPARE(FindMediaFile(env.bytePath(""), "LESSON_PICS"), env.bytePath("lesson_pics"));
    }

    // A name of the file's code page (m\xe9\xff.png in 1252) is looked for
    // as the file system writes it (UTF-8) and, when that is missing, as the
    // code page's own bytes that an old archive unpacked here leaves.
    void mediaNamesInTheCodePagesOwnBytes_data() {
        QTest::addColumn<QList<QByteArray>>("onDisk");
        QTest::addColumn<QByteArray>("found");   // the entry the path names
        // The same name, once as UTF-8 and once as code page bytes.
        const QByteArray utf8 = "m\xc3\xa9\xc3\xbf.png", raw = "m\xe9\xff.png";
        QTest::newRow("UTF-8 name") << QList<QByteArray>{utf8} << utf8;
        QTest::newRow("code page bytes") << QList<QByteArray>{raw} << raw;
        // The code page bytes in another letter case are still found.
        QTest::newRow("code page bytes in other letter case")
            << QList<QByteArray>{"M\xc9\x9f.PNG"} << QByteArray("M\xc9\x9f.PNG");
        // When both spellings exist, the UTF-8 one wins.
        QTest::newRow("both: the UTF-8 name first") << QList<QByteArray>{raw, utf8} << utf8;
        // An exact match in code page bytes beats a UTF-8 name that matches only in another case.
        QTest::newRow("the exact bytes before a UTF-8 name in other case")
            << QList<QByteArray>{QByteArray("M\xc3\x89\xc5\xb8.PNG"), raw} << raw;
        QTest::newRow("a UTF-8 name in other case") << QList<QByteArray>{QByteArray("M\xc3\x89\xc5\xb8.PNG")}
                                                   << QByteArray("M\xc3\x89\xc5\xb8.PNG");
        // When nothing matches, the path is built with the UTF-8 name.
        QTest::newRow("missing: the UTF-8 path") << QList<QByteArray>{QByteArray("m.png")} << utf8;
    }
    void mediaNamesInTheCodePagesOwnBytes() {
        QFETCH(QList<QByteArray>, onDisk);
        QFETCH(QByteArray, found);
        ReaderTestEnv env;
        const QByteArray folder = env.bytePath("lesson_pics");
        QVERIFY(QDir().mkpath(QFile::decodeName(folder)));
        for (const QByteArray& name : onDisk) {
            // By its bytes: QFile would write a name that is no UTF-8 otherwise.
            const QByteArray p = folder + '/' + name;
            // Creates each empty file through its raw bytes, and a failed open fails the row.
            FILE* f = std::fopen(p.constData(), "wb");
            QVERIFY(f);
            std::fclose(f);
        }
        // The name is passed as code page bytes, and the result names the entry actually on disk.
        QCOMPARE(FindMediaFile(folder, "m\xe9\xff.png"), folder + '/' + found);
    }
};
QL_REGISTER_TEST(MediaFoldersTest)
#include "MediaFoldersTest.moc"
