// The real player, started as a process (offscreen): two players at once
// keep their own media, and a player ended by a signal leaves nothing in
// its temporary root.
#include "ReaderTestSupport.h"
#include "common/ChildProcess.h"
#include "common/TestRegistry.h"
#include "shell/BinaryFormat.h"
#include "shell/OpenActivityFile.h"
#include <QBuffer>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QImage>
#include <QMap>
#include <QTest>
#include <csignal>
#include <unistd.h>
#include <memory>
#include <vector>

namespace {
// A small picture of one colour, as PNG bytes.
QByteArray pngOf(Qt::GlobalColor colour) {
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The binary picture file of the fixture, its apple.png replaced by picture.
QString binaryPictureFile(ReaderTestEnv& env, const QString& folder, const QByteArray& picture) {
    const QString data = QStringLiteral(QL_TEST_DATA_DIR);
    QDir().mkpath(env.path(folder + "/pictures_pics"));
    QFile::copy(data + "/pictures.QDP", env.path(folder + "/pictures.QDP"));
    QFile::copy(data + "/pictures_pics/Pear.PNG", env.path(folder + "/pictures_pics/Pear.PNG"));
    env.write(folder + "/pictures_pics/apple.png", picture);
    ReadActivityOptions o;
    o.webFetch = false;
    if (ReadActivityFile(ActivityKind::PictureMatch, env.bytePath(folder + "/pictures.QDP"), o) != 0) return {};
    // Every item of a binary picture file carries a picture.
    for (int i = 0; i < ItemCount; ++i) {
        if (!PictureNames[size_t(i)].isEmpty()) continue;
        PictureNames[size_t(i)] = "plum.png";
        PicturePaths[size_t(i)] = env.write(folder + "/pictures_pics/plum.png", pngOf(Qt::darkMagenta));
    }
    if (WriteBinaryActivityFile(env.bytePath(folder + "/pictures.QDP"), "qdp") != 0) return {};
    return QFile::decodeName(BinaryWritePath(env.bytePath(folder + "/pictures.QDP")));
}

// Waits until no process runs on folder (names it in its command line), at
// most ms; false if one still does.
bool waitForProcessesOn(const QString& folder, int ms) {
    const QByteArray name = QFile::encodeName(folder);
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        bool running = false;
        const QStringList ids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& id : ids) {
            QFile commandLine(QStringLiteral("/proc/") + id + QStringLiteral("/cmdline"));
            if (!id.at(0).isDigit() || !commandLine.open(QIODevice::ReadOnly)) continue;
            if (commandLine.readAll().replace('\0', ' ').contains(name)) {
                running = true;
                break;
            }
        }
        if (!running) return true;
        if (waited.elapsed() > ms) return false;
        QTest::qSleep(20);
    }
}

// The player program as run from folder: a link to it there, or a copy
// where no link can be made. A player keeps its settings file beside its
// program, which must not be the build's folder.
QString programIn(const QString& folder, const QString& program) {
    const QString own = folder + QLatin1Char('/') + QFileInfo(program).fileName();
    if (QFileInfo::exists(own) || !QDir().mkpath(folder)) return own;
    if (::link(QFile::encodeName(program).constData(), QFile::encodeName(own).constData()) == 0 ||
        QFile::copy(program, own))
        return own;
    return program;
}

// One player started on a file, with a home and temporary folder of the
// test's own, so that nothing of the user's is read or written.
struct Player {
    qltest::ChildProcess process;
    QString sandbox;
    qint64 pid = 0;   // kept: the process forgets it once it has ended
    Player(const QString& sandboxFolder, const QString& file,
           const QString& program = QStringLiteral(QL_PLAYER_PROGRAM), const QString& busyMarker = {},
           const QMap<QString, QString>& busyEnvironment = {})
        : sandbox(sandboxFolder) {
        QDir().mkpath(sandbox + "/home");
        QDir().mkpath(sandbox + "/tmp");
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        e.insert(QStringLiteral("HOME"), sandbox + "/home");
        e.insert(QStringLiteral("TEMP"), sandbox + "/tmp");
        e.insert(QStringLiteral("XDG_CONFIG_HOME"), sandbox + "/home/.config");
        e.insert(QStringLiteral("XDG_DATA_HOME"), sandbox + "/home/.local/share");
        e.insert(QStringLiteral("XDG_CACHE_HOME"), sandbox + "/home/.cache");
        e.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        if (!busyMarker.isEmpty()) e.insert(QStringLiteral("QL_BUSY_MARKER"), busyMarker);
        for (auto it = busyEnvironment.begin(); it != busyEnvironment.end(); ++it) e.insert(it.key(), it.value());
        process.setProcessEnvironment(e);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(programIn(programFolder(), program), {file});
        if (process.waitForStarted()) pid = process.processId();
    }
    ~Player() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
        // The tools the player leaves running on its sandbox (the refresh
        // of the MIME database) end before the sandbox goes: one writing
        // there while it was removed kept part of it.
        waitForProcessesOn(sandbox, 30000);
    }
    // Where the player runs from: beside the sandbox (what runs on the
    // sandbox is the player's tools).
    QString programFolder() const {
        const QFileInfo box(sandbox);
        return box.path() + "/program of " + box.fileName();
    }
    // The player's own media folder ("" until it exists).
    QString ownFolder() const {
        const QString tail = QStringLiteral("/instances/%1").arg(pid);
        QDirIterator it(sandbox, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            if (p.endsWith(tail)) return p;
        }
        return {};
    }
    QString apple() const {
        const QString own = ownFolder();
        return own.isEmpty() ? QString() : own + "/play/images/apple.png";
    }
    // Files of the temporary root that name this player's process.
    QStringList leftBehind() const {
        QStringList found;
        const QString id = QString::number(pid);
        QDirIterator it(sandbox, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            const QString name = QFileInfo(p).fileName();
            if (name == id || name.startsWith(id + '.') || name.contains('-' + id + '.')) found << p;
        }
        return found;
    }
};

// A binary sound file of many sounds (count sounds of size bytes each), so
// that unpacking it makes file after file in the player's media folder.
QString binarySoundFile(ReaderTestEnv& env, int count, int size) {
    QDir().mkpath(env.path("big"));
    QFile::copy(QStringLiteral(QL_TEST_DATA_DIR "/sounds.QDS"), env.path("big/sounds.QDS"));
    ReadActivityOptions o;
    o.webFetch = false;
    if (ReadActivityFile(ActivityKind::SoundMatch, env.bytePath("big/sounds.QDS"), o) != 0) return {};
    ItemCount = count;
    SoundNames.resize(size_t(count + 1));
    SoundPaths.resize(size_t(count + 1));
    AnswerItems.resize(size_t(count + 1));
    for (int i = 0; i < count; ++i) {
        const QByteArray name = "sound" + QByteArray::number(i) + ".wav";
        SoundNames[size_t(i)] = name;
        AnswerItems.set(size_t(i), "answer " + QByteArray::number(i));
        SoundPaths[size_t(i)] = env.write("big/media/" + QString::fromLatin1(name), QByteArray(size, char('a' + i % 26)));
    }
    if (WriteBinaryActivityFile(env.bytePath("big/sounds.QDS"), "qds") != 0) return {};
    return QFile::decodeName(BinaryWritePath(env.bytePath("big/sounds.QDS")));
}


// One player of many signalled at its own moment after its marker.
struct SignalledRun {
    std::unique_ptr<Player> player;
    QString marker;
    int delayMs = 0;
    int signalNumber = 0;
    QElapsedTimer sinceMarker;
    bool signalled = false;
};

// Loops that keep cores busy while they live, as other programs do on a
// loaded machine. Each also ends by itself after a minute, should the test
// never get to stop it.
struct BusyLoops {
    std::vector<std::unique_ptr<qltest::ChildProcess>> loops;
    explicit BusyLoops(int count) {
        for (int i = 0; i < count; ++i) {
            auto loop = std::make_unique<qltest::ChildProcess>();
            loop->start(QStringLiteral("timeout"),
                        {QStringLiteral("60"), QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
            if (loop->waitForStarted()) loops.push_back(std::move(loop));
        }
    }
    ~BusyLoops() {
        for (auto& loop : loops) loop->endGroup();
    }
    BusyLoops(const BusyLoops&) = delete;
    BusyLoops& operator=(const BusyLoops&) = delete;
};

bool playerBuilt() { return QFileInfo(QStringLiteral(QL_PLAYER_PROGRAM)).isExecutable(); }
bool busyPlayerBuilt() { return QFileInfo(QStringLiteral(QL_BUSY_PLAYER_PROGRAM)).isExecutable(); }

// Generous: the splash alone stays three seconds, and the machine may be busy.
constexpr int StartWait = 90000;
} // namespace

class PlayerProcessTest : public QObject {
    Q_OBJECT

    // Signals a busy player, which must end by its signal within moments
    // (far below its handler's two minutes, far above what it takes),
    // leaving nothing in its temporary root.
    static void endBusyPlayer(Player& player, int signalNumber) {
        QElapsedTimer sinceSignal;
        sinceSignal.start();
        QCOMPARE(::kill(pid_t(player.pid), signalNumber), 0);
        QVERIFY(player.process.waitForFinished(10000));
        qInfo("ended %lld ms after the signal", sinceSignal.elapsed());
        QCOMPARE(player.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(player.process.exitCode(), 128 + signalNumber);
        QCOMPARE(player.leftBehind(), QStringList());
    }

    // Signals each player once its marker has stood for its delay; each
    // must then end by its signal, not crash, and leave nothing behind.
    static void signalAfterMarkers(std::vector<SignalledRun>& runs) {
        QElapsedTimer all;
        all.start();
        for (size_t left = runs.size(); left > 0 && all.elapsed() < StartWait;) {
            QTest::qWait(5);
            for (SignalledRun& r : runs) {
                if (r.signalled) continue;
                if (!r.sinceMarker.isValid()) {
                    if (QFileInfo::exists(r.marker)) r.sinceMarker.start();
                    continue;
                }
                if (r.sinceMarker.elapsed() < r.delayMs) continue;
                QCOMPARE(::kill(pid_t(r.player->pid), r.signalNumber), 0);
                r.signalled = true;
                --left;
            }
        }
        for (SignalledRun& r : runs) {
            const QString what = QStringLiteral("signal %1 after %2 ms").arg(r.signalNumber).arg(r.delayMs);
            QVERIFY2(r.signalled, "the marker never came");
            QVERIFY2(r.player->process.state() == QProcess::NotRunning || r.player->process.waitForFinished(10000),
                     qPrintable(what));
            QVERIFY2(r.player->process.exitStatus() == QProcess::NormalExit, qPrintable(what + ": crashed"));
            QCOMPARE(r.player->process.exitCode(), 128 + r.signalNumber);
        }
    }

private slots:
    void twoPlayersKeepTheirOwnMedia() {
        if (!playerBuilt()) QSKIP("the player is not built");
        ReaderTestEnv env;
        const QByteArray red = pngOf(Qt::red), green = pngOf(Qt::green);
        const QString a = binaryPictureFile(env, "a", red);
        const QString b = binaryPictureFile(env, "b", green);
        QVERIFY(!a.isEmpty() && !b.isEmpty());
        // One home for both: they share the temporary root, as two players of one user do.
        Player first(env.path("sandbox"), a);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(first.apple()), StartWait);
        Player second(env.path("sandbox"), b);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(second.apple()), StartWait);
        QCOMPARE(ReadAll(second.apple()), green);
        QCOMPARE(ReadAll(first.apple()), red);
        for (Player* p : {&first, &second}) {
            ::kill(pid_t(p->pid), SIGTERM);
            QVERIFY(p->process.waitForFinished(StartWait));
        }
        QCOMPARE(first.leftBehind(), QStringList());
        QCOMPARE(second.leftBehind(), QStringList());
    }

    // A tool the player started and left running (the refresh of the MIME
    // database, slow on a busy machine) still writes in the sandbox after
    // the player has ended: the sandbox goes only after it, whole.
    void sandboxGoesAfterThePlayersTools() {
        if (!playerBuilt()) QSKIP("the player is not built");
        QTemporaryDir tools;
        QVERIFY(tools.isValid());
        const QString playerEnded = tools.filePath(QStringLiteral("player-ended"));
        {
            QFile refresh(tools.filePath(QStringLiteral("update-mime-database")));
            QVERIFY(refresh.open(QIODevice::WriteOnly));
            refresh.write("#!/bin/sh\n"
                          "i=0\n"
                          "while [ ! -e \"$QL_PLAYER_ENDED\" ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i + 1)); done\n"
                          "sleep 0.2\n"
                          "mkdir -p \"$1\" && echo late >\"$1/late\"\n");
            refresh.close();
            QVERIFY(refresh.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        QString envFolder;
        {
            ReaderTestEnv env;
            envFolder = env.dir.path();
            const QString file = binaryPictureFile(env, "a", pngOf(Qt::blue));
            QVERIFY(!file.isEmpty());
            const QMap<QString, QString> toolsFirst{
                {QStringLiteral("PATH"), tools.path() + QLatin1Char(':') + qEnvironmentVariable("PATH")},
                {QStringLiteral("QL_PLAYER_ENDED"), playerEnded}};
            Player player(env.path("sandbox"), file, QStringLiteral(QL_PLAYER_PROGRAM), QString(), toolsFirst);
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(player.apple()), StartWait);
            QCOMPARE(::kill(pid_t(player.pid), SIGTERM), 0);
            QVERIFY(player.process.waitForFinished(StartWait));
            QFile ended(playerEnded);
            QVERIFY(ended.open(QIODevice::WriteOnly));
        }
        // Whatever the tool does, it has done it.
        QVERIFY(waitForProcessesOn(envFolder, 30000));
        QVERIFY2(!QFileInfo::exists(envFolder), qPrintable(FilesBelow(envFolder).keys().join(QLatin1Char(' '))));
    }

    // Two players on a temporary root that cannot hold their own folders
    // each take one in another private place: neither unpacks into the
    // media folders of the root, which both would share.
    void twoPlayersWithoutTheirFoldersInTheRoot_data() {
        QTest::addColumn<QString>("trigger");
        QTest::newRow("instances is a plain file") << "file";
        QTest::newRow("instances is a link") << "link";
        QTest::newRow("instances is read-only") << "read-only";
        QTest::newRow("running is a link") << "running";
    }
    void twoPlayersWithoutTheirFoldersInTheRoot() {
        QFETCH(QString, trigger);
        if (!playerBuilt()) QSKIP("the player is not built");
        ReaderTestEnv env;
        const QByteArray red = pngOf(Qt::red), green = pngOf(Qt::green);
        const QString a = binaryPictureFile(env, "a", red);
        const QString b = binaryPictureFile(env, "b", green);
        QVERIFY(!a.isEmpty() && !b.isEmpty());
        // The root both players choose: the sandbox's temp folder has no documents folder beside it.
        const QString root = env.path("sandbox/tmp/Quillomat3Temp");
        QVERIFY(QDir().mkpath(root));
        QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.write("victim/keep.txt", "victim");
        if (trigger == "file") env.write("sandbox/tmp/Quillomat3Temp/instances", "not a folder");
        if (trigger == "link") QVERIFY(QFile::link(env.path("victim"), root + "/instances"));
        if (trigger == "running") QVERIFY(QFile::link(env.path("victim"), root + "/running"));
        if (trigger == "read-only") {
            QVERIFY(QDir().mkpath(root + "/instances"));
            QFile::setPermissions(root + "/instances", QFile::ReadOwner | QFile::ExeOwner);
        }
        const QString shared = root + "/play/images/apple.png";
        Player first(env.path("sandbox"), a);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(first.apple()) || QFileInfo::exists(shared), StartWait);
        Player second(env.path("sandbox"), b);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(second.apple()) || QFileInfo::exists(shared), StartWait);
        QVERIFY(!QFileInfo::exists(shared));
        QCOMPARE(ReadAll(second.apple()), green);
        QCOMPARE(ReadAll(first.apple()), red);
        QVERIFY(first.ownFolder() != second.ownFolder());
        for (Player* p : {&first, &second}) {
            ::kill(pid_t(p->pid), SIGTERM);
            QVERIFY(p->process.waitForFinished(StartWait));
        }
        QCOMPARE(first.leftBehind(), QStringList());
        QCOMPARE(second.leftBehind(), QStringList());
        QVERIFY(!QFileInfo::exists(root + "/play"));
        QCOMPARE(FilesBelow(env.path("victim")).keys(), QStringList{QStringLiteral("/keep.txt")});
        QFile::setPermissions(root + "/instances", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Logging out, kill and Ctrl+C end the player through its own end: its
    // media folder, lock and state files go.
    void endSignalsCleanUp_data() {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }
    void endSignalsCleanUp() {
        QFETCH(int, signalNumber);
        if (!playerBuilt()) QSKIP("the player is not built");
        ReaderTestEnv env;
        const QString file = binaryPictureFile(env, "a", pngOf(Qt::blue));
        QVERIFY(!file.isEmpty());
        Player player(env.path("sandbox"), file);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(player.apple()), StartWait);
        QVERIFY(!player.leftBehind().isEmpty());
        // Its settings file lies beside the program it ran, in the test's
        // folder: the build's folder stays as it was.
        QVERIFY(QFileInfo(player.programFolder() + "/ql.config").isFile());
        QCOMPARE(::kill(pid_t(player.pid), signalNumber), 0);
        QVERIFY(player.process.waitForFinished(StartWait));
        QCOMPARE(player.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(player.process.exitCode(), 128 + signalNumber);
        QCOMPARE(player.leftBehind(), QStringList());
    }

    // The same signals while a form is busy in one handler for two minutes:
    // the player still ends within moments, its files gone, rather than
    // when the handler returns.
    void endSignalsWhileBusy_data() { endSignalsCleanUp_data(); }
    void endSignalsWhileBusy() {
        QFETCH(int, signalNumber);
        if (!busyPlayerBuilt()) QSKIP("the busy player is not built");
        ReaderTestEnv env;
        const QString file = binaryPictureFile(env, "a", pngOf(Qt::blue));
        QVERIFY(!file.isEmpty());
        const QString marker = env.path("busy");
        Player player(env.path("sandbox"), file, QStringLiteral(QL_BUSY_PLAYER_PROGRAM), marker);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(marker), StartWait);
        QVERIFY(QFileInfo::exists(player.apple()));
        QVERIFY(!player.leftBehind().isEmpty());
        endBusyPlayer(player, signalNumber);
    }

    // A signal while a worksheet is saved as a PDF, the print keeping the
    // user-interface thread busy: the part file in the teacher's folder goes
    // with the player, and no document takes the target's name.
    void endSignalsDuringPdfSave_data() { endSignalsCleanUp_data(); }
    void endSignalsDuringPdfSave() {
        QFETCH(int, signalNumber);
        if (!busyPlayerBuilt()) QSKIP("the busy player is not built");
        ReaderTestEnv env;
        const QString file = binaryPictureFile(env, "a", pngOf(Qt::blue));
        QVERIFY(!file.isEmpty());
        const QString documents = env.path("Documents");
        QVERIFY(QDir().mkpath(documents));
        const QString marker = env.path("busy");
        Player player(env.path("sandbox"), file, QStringLiteral(QL_BUSY_PLAYER_PROGRAM), marker,
                      {{QStringLiteral("QL_BUSY_MODE"), QStringLiteral("print")},
                       {QStringLiteral("QL_BUSY_PDF"), documents + "/big.pdf"}});
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(marker), StartWait);
        const QStringList writing = QDir(documents).entryList(QDir::Files);
        QCOMPARE(writing.size(), 1);
        QVERIFY2(writing.first().startsWith("big.pdf.") && writing.first().endsWith(".part"), qPrintable(writing.first()));
        QTest::qWait(300);   // pages go on being written
        endBusyPlayer(player, signalNumber);
        QCOMPARE(EntriesBelow(documents), QStringList());
    }

    // Signals at varied moments of a long unpack, which makes file after
    // file in the player's media folder: the unpack stops before the folder
    // is removed, so that neither the folder nor its lock is ever left.
    void endSignalsMidUnpack() {
        if (!busyPlayerBuilt()) QSKIP("the busy player is not built");
        ReaderTestEnv env;
        const QString file = binarySoundFile(env, 240, 48 * 1024);
        QVERIFY(!file.isEmpty());
        const int endSignals[] = {SIGTERM, SIGINT, SIGHUP};
        std::vector<SignalledRun> runs(21);
        for (size_t i = 0; i < runs.size(); ++i) {
            SignalledRun& r = runs[i];
            r.marker = env.path(QStringLiteral("unpacking%1").arg(i));
            r.delayMs = int(i) * 40;   // 0 to 800 ms into an unpack of about 1.5 s
            r.signalNumber = endSignals[i % 3];
            r.player = std::make_unique<Player>(env.path(QStringLiteral("sandbox%1").arg(i)), file,
                                                QStringLiteral(QL_BUSY_PLAYER_PROGRAM), r.marker,
                                                QMap<QString, QString>{{QStringLiteral("QL_BUSY_MODE"), QStringLiteral("unpack")},
                                                                       {QStringLiteral("QL_BUSY_PAUSE_US"), QStringLiteral("1500")}});
        }
        signalAfterMarkers(runs);
        if (QTest::currentTestFailed()) return;
        for (SignalledRun& r : runs) {
            const QString what = QStringLiteral("signal %1 after %2 ms").arg(r.signalNumber).arg(r.delayMs);
            const QString own = r.player->ownFolder();
            QVERIFY2(own.isEmpty(), qPrintable(what + ": " + own + " holds " + EntriesBelow(own).join(' ')));
            QVERIFY2(r.player->leftBehind().isEmpty(), qPrintable(what + ": " + r.player->leftBehind().join(' ')));
        }
    }

    // Signals early in the start-up, while the drawing threads' first
    // tasks are held (a loaded machine): its fonts never go while they run,
    // and it ends by its signal rather than crashing.
    void endSignalsWhileDrawingTasksRun() {
        if (!busyPlayerBuilt()) QSKIP("the busy player is not built");
        ReaderTestEnv env;
        const QString file = binaryPictureFile(env, "a", pngOf(Qt::blue));
        QVERIFY(!file.isEmpty());
        const int endSignals[] = {SIGTERM, SIGINT, SIGHUP};
        const int holdMs = 1000;
        std::vector<SignalledRun> runs(16);
        for (size_t i = 0; i < runs.size(); ++i) {
            SignalledRun& r = runs[i];
            r.marker = env.path(QStringLiteral("drawing%1").arg(i));
            r.delayMs = int(i) * holdMs / int(runs.size());   // all within the hold
            r.signalNumber = endSignals[i % 3];
            r.player = std::make_unique<Player>(env.path(QStringLiteral("sandbox%1").arg(i)), file,
                                                QStringLiteral(QL_BUSY_PLAYER_PROGRAM), r.marker,
                                                QMap<QString, QString>{{QStringLiteral("QL_BUSY_MODE"), QStringLiteral("drawing")},
                                                                       {QStringLiteral("QL_BUSY_HOLD_MS"), QString::number(holdMs)}});
        }
        signalAfterMarkers(runs);
        if (QTest::currentTestFailed()) return;
        for (SignalledRun& r : runs)
            QVERIFY2(r.player->leftBehind().isEmpty(), qPrintable(r.player->leftBehind().join(' ')));
    }

    // A signal at the splash on a loaded machine, the drawing threads' first
    // task slow to get to its fonts: the player is gone soon after it all
    // the same, well before the task is done, by its signal and leaving
    // nothing behind, and the task never outlives the application object
    // (the busy player aborts if it does).
    void endSignalsAtTheSplashEndSoon_data() { endSignalsCleanUp_data(); }
    void endSignalsAtTheSplashEndSoon() {
        QFETCH(int, signalNumber);
        if (!busyPlayerBuilt()) QSKIP("the busy player is not built");
        ReaderTestEnv env;
        const QString file = binaryPictureFile(env, "a", pngOf(Qt::blue));
        QVERIFY(!file.isEmpty());
        const BusyLoops load(3);
        QCOMPARE(int(load.loops.size()), 3);
        for (int run = 0; run < 4; ++run) {
            const QString marker = env.path(QStringLiteral("splash%1").arg(run));
            Player player(env.path(QStringLiteral("sandbox%1").arg(run)), file, QStringLiteral(QL_BUSY_PLAYER_PROGRAM), marker,
                          {{QStringLiteral("QL_BUSY_MODE"), QStringLiteral("drawing")},
                           {QStringLiteral("QL_BUSY_HOLD_MS"), QStringLiteral("8000")}});
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(marker), StartWait);
            QTest::qWait(run * 150);   // the splash shows three seconds
            QElapsedTimer sinceSignal;
            sinceSignal.start();
            QCOMPARE(::kill(pid_t(player.pid), signalNumber), 0);
            QVERIFY(player.process.waitForFinished(10000));
            const qint64 took = sinceSignal.elapsed();
            qInfo("run %d ended %lld ms after the signal", run, took);
            // The player gives its tasks up 0.6 s after the signal; waiting
            // for the task took over 2 s. The rest is room for a loaded
            // two-core machine to see the process go.
            QVERIFY2(took < 1500, qPrintable(QStringLiteral("run %1 ended %2 ms after the signal").arg(run).arg(took)));
            QVERIFY2(player.process.exitStatus() == QProcess::NormalExit, "crashed");
            QCOMPARE(player.process.exitCode(), 128 + signalNumber);
            QCOMPARE(player.leftBehind(), QStringList());
        }
    }
};
QL_REGISTER_TEST(PlayerProcessTest)
#include "PlayerProcessTest.moc"
