// What another local user can plant in the player's temporary folders:
// links at every level, foreign or hostile state files. Nothing may be
// written, emptied or deleted outside the player's own root.
#include "ReaderTestSupport.h"
#include "common/TestRegistry.h"
#include "shell/MediaFolders.h"
#include "shell/PrivateFolders.h"
#include "shell/StartupTexts.h"
#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {
void sharedLink(const QString& target, const QString& link) {
    QDir().mkpath(QFileInfo(link).path());
    QVERIFY2(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0,
             qPrintable(link));
}

qint64 sharedMode(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? qint64(st.st_mode & 07777) : -1;
}
} // namespace

class SharedMachineTest : public QObject {
    Q_OBJECT
private slots:
    // A link planted at any level between the root and the medium makes
    // the write fail; the folder it points at stays as it was.
    void mediaWriteThroughNoLink_data() {
        QTest::addColumn<QString>("level");
        QTest::addColumn<bool>("written");
        QTest::newRow("temporary root") << "temp" << false;
        QTest::newRow("branch") << "temp/play" << false;
        QTest::newRow("media folder") << "temp/play/images" << false;
        // A link at the medium's own name is replaced, not written through.
        QTest::newRow("medium") << "temp/play/images/pear.png" << true;
    }
    void mediaWriteThroughNoLink() {
        QFETCH(QString, level);
        QFETCH(bool, written);
        ReaderTestEnv env;
        env.write("victim/pear.png", "victim's own file");
        env.write("victim/keep.txt", "keep");
        const QMap<QString, QByteArray> before = FilesBelow(env.path("victim"));
        QDir(env.path("temp")).removeRecursively();
        QDir().mkpath(QFileInfo(env.path(level)).path());
        sharedLink(env.path(level.endsWith(".png") ? "victim/pear.png" : "victim"), env.path(level));

        const int e = ExtractMediaFile(QByteArray("PNG bytes"), "pear.png", "images", "open");
        QCOMPARE(e == 0, written);
        QCOMPARE(FilesBelow(env.path("victim")), before);
        if (written) {
            const QFileInfo medium(env.path("temp/play/images/pear.png"));
            QVERIFY(!medium.isSymLink());
            QCOMPARE(ReadAll(medium.filePath()), QByteArray("PNG bytes"));
        }
    }

    // The emptying of the media folders deletes nothing through a link.
    void clearingFollowsNoLink_data() {
        QTest::addColumn<QString>("level");
        QTest::newRow("temporary root") << "temp";
        QTest::newRow("branch") << "temp/play";
        QTest::newRow("audio folder") << "temp/play/audio";
        QTest::newRow("images folder") << "temp/play/images";
    }
    void clearingFollowsNoLink() {
        QFETCH(QString, level);
        ReaderTestEnv env;
        // The victim looks like a media tree, so that every level matches.
        for (const char* f : {"victim/a.wav", "victim/play/audio/a.wav", "victim/play/images/a.png",
                              "victim/audio/a.wav", "victim/images/a.png"})
            env.write(QString::fromLatin1(f), "victim");
        const QMap<QString, QByteArray> before = FilesBelow(env.path("victim"));
        QDir(env.path("temp")).removeRecursively();
        QDir().mkpath(QFileInfo(env.path(level)).path());
        sharedLink(env.path("victim"), env.path(level));

        ClearPlayMediaFolders();
        QCOMPARE(FilesBelow(env.path("victim")), before);
    }

    void privateFolderRefusesWhatOthersControl_data() {
        QTest::addColumn<QString>("plant");
        QTest::addColumn<bool>("fit");
        QTest::newRow("missing: made") << "missing" << true;
        QTest::newRow("open to all: closed") << "mode777" << true;
        QTest::newRow("link to a folder") << "link" << false;
        QTest::newRow("a file") << "file" << false;
        QTest::newRow("another user's folder") << "foreign" << false;
    }
    void privateFolderRefusesWhatOthersControl() {
        QFETCH(QString, plant);
        QFETCH(bool, fit);
        QTemporaryDir dir;
        const QString root = dir.path() + "/Quillomat3Temp";
        QDir().mkpath(dir.path() + "/elsewhere");
        if (plant == "mode777") {
            QDir().mkdir(root);
            ::chmod(QFile::encodeName(root).constData(), 0777);
        } else if (plant == "link") {
            sharedLink(dir.path() + "/elsewhere", root);
        } else if (plant == "file") {
            QFile f(root);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (plant == "foreign") {
            if (::geteuid() != 0) QSKIP("giving a folder to another user needs root");
            QDir().mkdir(root);
            QCOMPARE(::chown(QFile::encodeName(root).constData(), 65534, 65534), 0);
        }
        const QString why = MakePrivateFolder(root);
        QCOMPARE(why.isEmpty(), fit);
        if (fit) QCOMPARE(sharedMode(root), qint64(0700));
        else QVERIFY(why.contains(root));
        QVERIFY(QDir(dir.path() + "/elsewhere").isEmpty());
    }

    // The placeholder picture goes into the private root, and a dangling
    // link planted at its name is not followed.
    void placeholderInsidePrivateRoot() {
        ReaderTestEnv env;
        const QByteArray path = PlaceholderFilePath("temppic.ico");
        QCOMPARE(path, env.bytePath("temp/temppic.ico"));
        sharedLink(env.path("victim/created-by-player"), env.path("temp/temppic.ico"));
        LoadDataIntoFile(501, path);
        QVERIFY(!QFileInfo::exists(env.path("victim/created-by-player")));
        const QFileInfo placeholder(QFile::decodeName(path));
        QVERIFY(placeholder.isFile() && !placeholder.isSymLink());
        QByteArray icon;
        QVERIFY(ReadBuiltInResource(501, icon));
        QCOMPARE(ReadAll(placeholder.filePath()), icon);
    }

    // State files other players leave: only this user's regular files
    // count, and one without a start time is stale.
    void hostileStateFiles_data() {
        QTest::addColumn<QString>("plant");
        QTest::addColumn<bool>("fileStays");
        QTest::newRow("start 0 claiming pid 1") << "start0" << false;
        QTest::newRow("no start line") << "nostart" << false;
        QTest::newRow("link to a busy state file") << "link" << true;
        QTest::newRow("FIFO") << "fifo" << true;
        QTest::newRow("another user's file") << "foreign" << true;
    }
    void hostileStateFiles() {
        QFETCH(QString, plant);
        QFETCH(bool, fileStays);
        ReaderTestEnv env;
        UiText[10539] = "Text Match Worksheets";
        const QByteArray busy = "pid 1\nstart 1\nwindow Text Match Worksheets\n";
        const QString state = env.path("temp/running/player-1.state");
        QDir().mkpath(env.path("temp/running"));
        if (plant == "start0") {
            env.write("temp/running/player-1.state", "pid 1\nstart 0\nwindow Text Match Worksheets\n");
        } else if (plant == "nostart") {
            env.write("temp/running/player-1.state", "pid 1\nwindow Text Match Worksheets\n");
        } else if (plant == "link") {
            env.write("elsewhere/busy.state", busy);
            sharedLink(env.path("elsewhere/busy.state"), state);
        } else if (plant == "fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(state).constData(), 0600), 0);
        } else if (plant == "foreign") {
            if (::geteuid() != 0) QSKIP("giving a file to another user needs root");
            env.write("temp/running/player-1.state", busy);
            QCOMPARE(::chown(QFile::encodeName(state).constData(), 65534, 65534), 0);
        }
        env.write("temp/play/images/old.png", "left from before");

        QElapsedTimer clock;
        clock.start();
        QVERIFY(OtherPlayersWindowTitles().isEmpty());
        ClearPlayMediaFolders();
        QVERIFY(clock.elapsed() < 2000);
        QCOMPARE(OtherPlayerBusy, 0);
        QVERIFY(!QFileInfo::exists(env.path("temp/play/images/old.png")));
        QCOMPARE(QFileInfo(state).exists() || QFileInfo(state).isSymLink(), fileStays);
        if (plant == "link") QCOMPARE(ReadAll(env.path("elsewhere/busy.state")), busy);
        UiText[10539].clear();
    }

    // Links planted at the names this player writes its window list under:
    // the list is written beside them and renamed into place, and what they
    // point at is never written.
    void stateFileWrittenThroughNoLink_data() {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("link at the part file") << ".part";
        QTest::newRow("link at the state file") << "";
    }
    void stateFileWrittenThroughNoLink() {
        QFETCH(QString, suffix);
        ReaderTestEnv env;
        env.write("elsewhere/precious.txt", "precious");
        const QString state = env.path(QStringLiteral("temp/running/player-%1.state").arg(QCoreApplication::applicationPid()));
        sharedLink(env.path("elsewhere/precious.txt"), state + suffix);
        PublishPlayerWindows({"Gap Fill - Quillomat Play - story.QTX"});
        QCOMPARE(ReadAll(env.path("elsewhere/precious.txt")), QByteArray("precious"));
        QVERIFY(!QFileInfo(state).isSymLink());
        QVERIFY(ReadAll(state).contains("window Gap Fill - Quillomat Play - story.QTX\n"));
        // A second list replaces the first whole.
        PublishPlayerWindows({"Quillomat Play : Front Page"});
        QVERIFY(!ReadAll(state).contains("Gap Fill"));
        QCOMPARE(ReadAll(env.path("elsewhere/precious.txt")), QByteArray("precious"));
        WithdrawPlayerWindows();
        QVERIFY(!QFileInfo::exists(state));
        // Nothing of the writing is left beside the list.
        const QStringList left = QDir(env.path("temp/running")).entryList(QDir::Files | QDir::System | QDir::Hidden);
        QCOMPARE(left, suffix.isEmpty() ? QStringList() : QStringList{QFileInfo(state + suffix).fileName()});
    }

    // A running folder that is a link: the files where it leads are
    // neither read nor deleted.
    void runningFolderLinkDeletesNothing() {
        ReaderTestEnv env;
        env.write("elsewhere/player-999999.state", "pid 999999\nstart 5\n");
        env.write("elsewhere/player-1.state", "pid 1\nstart 0\n");
        const QMap<QString, QByteArray> before = FilesBelow(env.path("elsewhere"));
        sharedLink(env.path("elsewhere"), env.path("temp/running"));
        QVERIFY(OtherPlayersWindowTitles().isEmpty());
        PublishPlayerWindows({"Quillomat Play"});
        WithdrawPlayerWindows();
        QCOMPARE(FilesBelow(env.path("elsewhere")), before);
    }
};
QL_REGISTER_TEST(SharedMachineTest)
#include "SharedMachineTest.moc"
