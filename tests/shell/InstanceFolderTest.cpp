// Every running player keeps its media in a folder of its own below the
// temporary root; the clean-up at start and end removes only the folders of
// players that have ended.
#include "ReaderTestSupport.h"
#include "common/TestRegistry.h"
#include "shell/InstanceFolder.h"
#include "shell/MediaFolders.h"
#include "shell/PlayerConfig.h"
#include "shell/ReaderErrors.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QTest>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Another player that is running: it holds the lock of its folder through
// an open file of its own (a lock of the same file opened twice conflicts,
// as between two processes).
struct LivePlayer {
    int fd = -1;
    LivePlayer(const ReaderTestEnv& env, const QString& name) {
        QDir().mkpath(env.path("temp/instances/" + name));
        fd = ::open(env.bytePath("temp/instances/" + name + ".lock").constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ~LivePlayer() {
        if (fd >= 0) ::close(fd);
    }
};

// Whatever the test leaves open is closed, so that no later test writes
// into a folder of this one.
struct OpenedInstance {
    ~OpenedInstance() { CloseInstanceFolder(); }
};

QString ownName() { return QString::number(QCoreApplication::applicationPid()); }

// The private places a player knows besides its temporary root (the system
// temp folder, the runtime and cache folders), inside the test's folder.
struct PrivatePlaces {
    QMap<QByteArray, QByteArray> saved;
    explicit PrivatePlaces(const ReaderTestEnv& env) {
        for (const char* d : {"tmp", "runtime", "cache"}) {
            QDir().mkpath(env.path(QString::fromLatin1(d)));
            QFile::setPermissions(env.path(QString::fromLatin1(d)),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        set("TEMP", env.bytePath("tmp"));
        set("XDG_RUNTIME_DIR", env.bytePath("runtime"));
        set("XDG_CACHE_HOME", env.bytePath("cache"));
    }
    void set(const QByteArray& name, const QByteArray& value) {
        saved.insert(name, qgetenv(name.constData()));
        qputenv(name.constData(), value);
    }
    ~PrivatePlaces() {
        for (auto it = saved.cbegin(); it != saved.cend(); ++it) {
            if (it.value().isEmpty()) qunsetenv(it.key().constData());
            else qputenv(it.key().constData(), it.value());
        }
    }
};

// What keeps a root from holding the players' own folders.
void plantAt(const ReaderTestEnv& env, const QString& root, const QString& trigger) {
    const QString instances = env.path(root + "/instances");
    QDir().mkpath(env.path(root));
    if (trigger == "file") {
        env.write(root + "/instances", "not a folder");
    } else if (trigger == "link") {
        QVERIFY(QFile::link(env.path("victim"), instances));
    } else if (trigger == "read-only") {
        QVERIFY(QDir().mkpath(instances));
        QVERIFY(QFile::setPermissions(instances, QFile::ReadOwner | QFile::ExeOwner));
    }
}

bool exists(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

qint64 modeOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? qint64(st.st_mode & 07777) : -1;
}
} // namespace

class InstanceFolderTest : public QObject {
    Q_OBJECT
private slots:
    // Every branch of every read mode lies in the player's own folder.
    void mediaGoToTheOwnFolder_data() {
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<QString>("branch");
        QTest::newRow("open") << QByteArray("open") << "play";
        QTest::newRow("view") << QByteArray("view") << "view";
        QTest::newRow("import") << QByteArray("import") << "import";
    }
    void mediaGoToTheOwnFolder() {
        QFETCH(QByteArray, mode);
        QFETCH(QString, branch);
        ReaderTestEnv env;
        OpenedInstance opened;
        QVERIFY(OpenInstanceFolder());
        const QString own = "temp/instances/" + ownName();
        QCOMPARE(InstanceFolder, env.bytePath(own));
        QCOMPARE(ExtractMediaFile(QByteArray("apple of A"), "apple.png", "images", mode), 0);
        QCOMPARE(MediaFilePath, env.bytePath(own + '/' + branch + "/images/apple.png"));
        QCOMPARE(ReadAll(env.path(own + '/' + branch + "/images/apple.png")), QByteArray("apple of A"));
        QVERIFY(!exists(env.path("temp/" + branch)));
        // Root and every level below it are this user's alone.
        for (const QString& level : {QStringLiteral("temp"), QStringLiteral("temp/instances"), own})
            QCOMPARE(modeOf(env.path(level)), qint64(0700));
    }

    // Two players side by side: each shows its own picture of one name, and
    // the emptying of one never touches the other's.
    void twoPlayersSideBySide() {
        ReaderTestEnv env;
        OpenedInstance opened;
        LivePlayer other(env, QStringLiteral("424242"));
        QVERIFY(other.fd >= 0);
        env.write("temp/instances/424242/play/images/apple.png", "apple of B");
        QVERIFY(OpenInstanceFolder());
        QCOMPARE(ExtractMediaFile(QByteArray("apple of A"), "apple.png", "images", "open"), 0);
        QCOMPARE(ReadAll(QFile::decodeName(MediaFilePath)), QByteArray("apple of A"));
        QCOMPARE(ReadAll(env.path("temp/instances/424242/play/images/apple.png")), QByteArray("apple of B"));
        ClearPlayMediaFolders();
        QCOMPARE(OtherPlayerBusy, 0);
        QVERIFY(!exists(env.path("temp/instances/" + ownName() + "/play/images/apple.png")));
        QCOMPARE(ReadAll(env.path("temp/instances/424242/play/images/apple.png")), QByteArray("apple of B"));
    }

    // The first player's emptying also takes what earlier versions left
    // directly below the root.
    void emptyingTakesOldSharedMedia() {
        ReaderTestEnv env;
        OpenedInstance opened;
        env.write("temp/play/images/old.png", "left by an earlier version");
        QVERIFY(OpenInstanceFolder());
        ClearPlayMediaFolders();
        QVERIFY(!exists(env.path("temp/play/images/old.png")));
    }

    // What the clean-up does with each kind of entry of the instances folder.
    void cleanUpRemovesOnlyEndedPlayers_data() {
        QTest::addColumn<QString>("plant");
        QTest::addColumn<bool>("removed");
        QTest::newRow("ended player: lock nobody holds") << "ended" << true;
        QTest::newRow("ended player whose id a live process has now") << "reused" << true;
        QTest::newRow("folder without a lock") << "nolock" << true;
        QTest::newRow("lock without a folder") << "lockonly" << true;
        QTest::newRow("live player") << "live" << false;
        QTest::newRow("no player's folder") << "foreign" << false;
        QTest::newRow("link under an ended player's name") << "link" << true;
    }
    void cleanUpRemovesOnlyEndedPlayers() {
        QFETCH(QString, plant);
        QFETCH(bool, removed);
        ReaderTestEnv env;
        env.write("victim/keep.png", "victim");
        // Process 1 is always alive: a name is no proof that a player runs.
        const QString name = plant == "reused" ? QStringLiteral("1")
                             : plant == "foreign" ? QStringLiteral("notes")
                                                  : QStringLiteral("4194301");
        const QString folder = env.path("temp/instances/" + name);
        const QString lock = folder + ".lock";
        std::unique_ptr<LivePlayer> live;
        if (plant == "live") {
            live = std::make_unique<LivePlayer>(env, name);
            QVERIFY(live->fd >= 0);
        } else if (plant == "link") {
            QDir().mkpath(env.path("temp/instances"));
            QVERIFY(QFile::link(env.path("victim"), folder));
            env.write("temp/instances/" + name + ".lock", "");
        } else if (plant != "lockonly") {
            QDir().mkpath(folder);
            if (plant != "nolock" && plant != "foreign") env.write("temp/instances/" + name + ".lock", "");
        } else {
            env.write("temp/instances/" + name + ".lock", "");
        }
        if (plant != "link" && plant != "lockonly") env.write("temp/instances/" + name + "/play/images/a.png", "a");

        RemoveEndedInstanceFolders();
        QCOMPARE(!exists(folder) && !exists(lock), removed);
        if (!removed) QCOMPARE(ReadAll(folder + "/play/images/a.png"), QByteArray("a"));
        QCOMPARE(ReadAll(env.path("victim/keep.png")), QByteArray("victim"));
    }

    // The start takes the folders of ended players and the end takes the
    // player's own folder as well; a live player's folder stays throughout.
    void startAndEndCleanUp() {
        ReaderTestEnv env;
        OpenedInstance opened;
        LivePlayer live(env, QStringLiteral("424242"));
        QVERIFY(live.fd >= 0);
        env.write("temp/instances/424242/play/images/a.png", "live");
        env.write("temp/instances/4194301/play/images/a.png", "ended");
        env.write("temp/instances/4194301.lock", "");
        QVERIFY(OpenInstanceFolder());
        QVERIFY(!exists(env.path("temp/instances/4194301")));
        QCOMPARE(ExtractMediaFile(QByteArray("own"), "a.png", "images", "open"), 0);
        env.write("temp/instances/4194302/play/images/a.png", "ended meanwhile");
        CloseInstanceFolder();
        QVERIFY(InstanceFolder.isEmpty());
        QVERIFY(!exists(env.path("temp/instances/" + ownName())));
        QVERIFY(!exists(env.path("temp/instances/" + ownName() + ".lock")));
        QVERIFY(!exists(env.path("temp/instances/4194302")));
        QCOMPARE(ReadAll(env.path("temp/instances/424242/play/images/a.png")), QByteArray("live"));
    }

    // An ended player of the same process id left its folder: it is taken
    // over empty, not shown.
    void ownNameLeftByAnEndedPlayer() {
        ReaderTestEnv env;
        OpenedInstance opened;
        env.write("temp/instances/" + ownName() + "/play/images/apple.png", "apple of an ended player");
        QVERIFY(OpenInstanceFolder());
        QVERIFY(!exists(env.path("temp/instances/" + ownName() + "/play/images/apple.png")));
    }

    // A player of another process namespace holds our process id's name.
    void nameHeldElsewhere() {
        ReaderTestEnv env;
        OpenedInstance opened;
        LivePlayer twin(env, ownName());
        QVERIFY(twin.fd >= 0);
        env.write("temp/instances/" + ownName() + "/play/images/apple.png", "twin's");
        QVERIFY(OpenInstanceFolder());
        QCOMPARE(InstanceFolder, env.bytePath("temp/instances/" + ownName() + "-1"));
        QCOMPARE(ReadAll(env.path("temp/instances/" + ownName() + "/play/images/apple.png")), QByteArray("twin's"));
    }

    // The folder belongs to the root it was taken in: with another root the
    // media go below that root, as for the tools.
    void folderBelongsToItsRoot() {
        ReaderTestEnv env;
        OpenedInstance opened;
        QVERIFY(OpenInstanceFolder());
        TempFolder = env.bytePath("other");
        QCOMPARE(ExtractMediaFile(QByteArray("p"), "p.png", "images", "open"), 0);
        QCOMPARE(MediaFilePath, env.bytePath("other/play/images/p.png"));
        TempFolder = env.bytePath("temp");
    }

    // A link planted on the way to the media: nothing is written, emptied or
    // removed where it leads. One planted before the folder is taken sends
    // the folder to another private place; one planted below a folder
    // already taken stops the write.
    void noLinkOnTheWay_data() {
        QTest::addColumn<QString>("level");
        QTest::addColumn<bool>("plantedFirst");
        QTest::newRow("instances folder") << "instances" << true;
        QTest::newRow("own folder") << "own" << false;
        QTest::newRow("own branch") << "own/play" << false;
        QTest::newRow("own media folder") << "own/play/images" << false;
    }
    void noLinkOnTheWay() {
        QFETCH(QString, level);
        QFETCH(bool, plantedFirst);
        ReaderTestEnv env;
        PrivatePlaces places(env);
        OpenedInstance opened;
        for (const char* f : {"victim/a.png", "victim/play/images/a.png", "victim/images/a.png", "victim/4194301/a.png"})
            env.write(QString::fromLatin1(f), "victim");
        const QMap<QString, QByteArray> before = FilesBelow(env.path("victim"));
        QString at = "temp/" + level;
        at.replace(QLatin1String("own"), "instances/" + ownName());
        if (!plantedFirst) {
            QVERIFY(OpenInstanceFolder());
            QDir(env.path(at)).removeRecursively();
            QDir().mkpath(QFileInfo(env.path(at)).path());
        }
        QVERIFY(QFile::link(env.path("victim"), env.path(at)));
        QVERIFY(OpenInstanceFolder());
        QCOMPARE(ExtractMediaFile(QByteArray("new"), "a.png", "images", "open") == 0, plantedFirst);
        ClearPlayMediaFolders();
        RemoveEndedInstanceFolders();
        CloseInstanceFolder();
        QCOMPARE(FilesBelow(env.path("victim")), before);
    }

    // When the temporary root cannot hold the players' own folders, the
    // player takes one in the next private place it knows, never the media
    // folders that all players share.
    void ownFolderInTheNextPrivatePlace_data() {
        QTest::addColumn<QString>("trigger");
        QTest::newRow("instances is a plain file") << "file";
        QTest::newRow("instances is a link") << "link";
        QTest::newRow("instances is read-only") << "read-only";
    }
    void ownFolderInTheNextPrivatePlace() {
        QFETCH(QString, trigger);
        ReaderTestEnv env;
        PrivatePlaces places(env);
        OpenedInstance opened;
        env.write("victim/keep.png", "victim");
        plantAt(env, "temp", trigger);
        QVERIFY(OpenInstanceFolder());
        const QString own = "tmp/Quillomat3Temp/instances/" + ownName();
        QCOMPARE(InstanceFolder, env.bytePath(own));
        QCOMPARE(ExtractMediaFile(QByteArray("apple of A"), "apple.png", "images", "open"), 0);
        QCOMPARE(MediaFilePath, env.bytePath(own + "/play/images/apple.png"));
        QCOMPARE(ReadAll(env.path(own + "/play/images/apple.png")), QByteArray("apple of A"));
        QVERIFY(!exists(env.path("temp/play")));
        QCOMPARE(modeOf(env.path(own)), qint64(0700));
        // The end gives the folder back where it was taken.
        CloseInstanceFolder();
        QVERIFY(!exists(env.path(own)));
        QVERIFY(!exists(env.path(own + ".lock")));
        QCOMPARE(FilesBelow(env.path("victim")).keys(), QStringList{QStringLiteral("/keep.png")});
        QFile::setPermissions(env.path("temp/instances"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // With no private place at all, the player unpacks nothing and says why,
    // rather than share its media folders with other players.
    void noPrivatePlaceRefusesToUnpack_data() { ownFolderInTheNextPrivatePlace_data(); }
    void noPrivatePlaceRefusesToUnpack() {
        QFETCH(QString, trigger);
        ReaderTestEnv env;
        PrivatePlaces places(env);
        OpenedInstance opened;
        env.write("victim/keep.png", "victim");
        for (const char* root : {"temp", "tmp/Quillomat3Temp", "runtime/Quillomat3Temp"})
            plantAt(env, QString::fromLatin1(root), trigger);
        QVERIFY(!OpenInstanceFolder());
        QVERIFY(InstanceFolder.isEmpty());
        QCOMPARE(ExtractMediaFile(QByteArray("apple of A"), "apple.png", "images", "open"),
                 int(readerr::NoOwnMediaFolder));
        for (const char* root : {"temp", "tmp/Quillomat3Temp", "runtime/Quillomat3Temp"})
            QVERIFY(!exists(env.path(QString::fromLatin1(root) + "/play")));
        QCOMPARE(FilesBelow(env.path("victim")).keys(), QStringList{QStringLiteral("/keep.png")});
        const QByteArray message = NoOwnMediaFolderMessage();
        QVERIFY2(message.startsWith("The pictures and sounds of this file cannot be unpacked"), message.constData());
        QVERIFY2(message.contains(env.bytePath("temp/instances")), message.constData());
        // Another temporary root is not refused: the refusal belongs to its root.
        TempFolder = env.bytePath("other");
        QCOMPARE(ExtractMediaFile(QByteArray("p"), "p.png", "images", "open"), 0);
        TempFolder = env.bytePath("temp");
        CloseInstanceFolder();
        QCOMPARE(ExtractMediaFile(QByteArray("p"), "p.png", "images", "open"), 0);
        for (const char* root : {"temp", "tmp/Quillomat3Temp", "runtime/Quillomat3Temp"})
            QFile::setPermissions(env.path(QString::fromLatin1(root) + "/instances"),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // A list of running players that cannot be kept (its folder is a link)
    // does not keep the player from its own media folder.
    void registrationWithoutTheRunningList() {
        ReaderTestEnv env;
        PrivatePlaces places(env);
        env.write("victim/keep.txt", "victim");
        QVERIFY(QFile::link(env.path("victim"), env.path("temp/running")));
        ResetInstanceRegistration();
        QVERIFY(!PreviousInstanceRunning());
        QCOMPARE(InstanceFolder, env.bytePath("temp/instances/" + ownName()));
        QCOMPARE(ExtractMediaFile(QByteArray("apple of A"), "apple.png", "images", "open"), 0);
        QCOMPARE(MediaFilePath, env.bytePath("temp/instances/" + ownName() + "/play/images/apple.png"));
        ResetInstanceRegistration();
        QCOMPARE(FilesBelow(env.path("victim")).keys(), QStringList{QStringLiteral("/keep.txt")});
    }

    // The player's registration takes the folder; its reset (the program's
    // end) gives it back.
    void registrationHoldsTheFolder() {
        ReaderTestEnv env;
        ResetInstanceRegistration();
        PreviousInstanceRunning();
        QCOMPARE(InstanceFolder, env.bytePath("temp/instances/" + ownName()));
        QVERIFY(QFileInfo(env.path("temp/instances/" + ownName())).isDir());
        ResetInstanceRegistration();
        QVERIFY(InstanceFolder.isEmpty());
        QVERIFY(!exists(env.path("temp/instances/" + ownName())));
        QVERIFY(!exists(env.path("temp/running/player-" + ownName() + ".lock")));
    }
};
QL_REGISTER_TEST(InstanceFolderTest)
#include "InstanceFolderTest.moc"
