// What a player keeps in its temporary root is noted as it is made, so that
// a signal's watcher thread can remove it while the forms are busy: the
// media folder with its lock, the lock and the state file among the running
// players; no link is followed.
#include "ReaderTestSupport.h"
#include "common/TestRegistry.h"
#include "shell/EndCleanup.h"
#include "shell/InstanceFolder.h"
#include "shell/MediaFolders.h"
#include "shell/PlayerConfig.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QTest>
#include <thread>

namespace {
QString thisPlayer() { return QString::number(QCoreApplication::applicationPid()); }

bool present(const QString& path) { return QFileInfo(path).exists() || QFileInfo(path).isSymLink(); }

void removeFromAnotherThread() { std::thread(RemoveEndLeftovers).join(); }
} // namespace

class EndLeftoversTest : public QObject {
    Q_OBJECT
private slots:
    // A registered player with media and a published window list leaves
    // nothing of its own once the watcher's removal has run; the other
    // players' folders and what links point at stay.
    void removalTakesWhatTheRunMade() {
        ReaderTestEnv env;
        ResetInstanceRegistration();
        QVERIFY(!PreviousInstanceRunning());
        QCOMPARE(ExtractMediaFile(QByteArray("apple"), "apple.png", "images", "open"), 0);
        PublishPlayerWindows({"Quillomat Play : Picture Match"});
        const QString own = env.path("temp/instances/" + thisPlayer());
        const QString runningLock = env.path("temp/running/player-" + thisPlayer() + ".lock");
        const QString state = env.path("temp/running/player-" + thisPlayer() + ".state");
        for (const QString& p : {own + "/play/images/apple.png", own + ".lock", runningLock, state})
            QVERIFY2(present(p), qPrintable(p));
        QCOMPARE(NotedEndLeftover(EndLeftover::MediaFolder), QFile::encodeName(own));
        QCOMPARE(NotedEndLeftover(EndLeftover::RunningLock), QFile::encodeName(runningLock));
        QCOMPARE(NotedEndLeftover(EndLeftover::StateFile), QFile::encodeName(state));
        // A link in the media folder and another player's folder beside it.
        env.write("victim/keep.png", "victim");
        env.write("victim/sub/keep.png", "victim");
        QVERIFY(QFile::link(env.path("victim"), own + "/play/images/linked"));
        QVERIFY(QFile::link(env.path("victim/keep.png"), own + "/play/images/keep.png"));
        env.write("temp/instances/1/play/images/other.png", "other");
        env.write("temp/running/player-1.state", "pid 1\n");

        removeFromAnotherThread();
        for (const QString& p : {own, own + ".lock", runningLock, state}) QVERIFY2(!present(p), qPrintable(p));
        QCOMPARE(FilesBelow(env.path("victim")).keys(),
                 (QStringList{QStringLiteral("/keep.png"), QStringLiteral("/sub/keep.png")}));
        QVERIFY(present(env.path("temp/instances/1/play/images/other.png")));
        QVERIFY(present(env.path("temp/running/player-1.state")));
        ResetInstanceRegistration();
    }

    // The ordinary end forgets what it removed: a removal afterwards (a
    // signal during the program's last moments) touches nothing, not even
    // a folder that took the same name since.
    void theOrdinaryEndForgetsTheNotes() {
        ReaderTestEnv env;
        ResetInstanceRegistration();
        PreviousInstanceRunning();
        PublishPlayerWindows({"Quillomat Play : Front Page"});
        WithdrawPlayerWindows();
        ResetInstanceRegistration();
        for (EndLeftover what : {EndLeftover::MediaFolder, EndLeftover::RunningLock, EndLeftover::StateFile})
            QVERIFY(NotedEndLeftover(what).isEmpty());
        env.write("temp/instances/" + thisPlayer() + "/play/images/new.png", "new");
        env.write("temp/running/player-" + thisPlayer() + ".state", "pid\n");
        removeFromAnotherThread();
        QVERIFY(present(env.path("temp/instances/" + thisPlayer() + "/play/images/new.png")));
        QVERIFY(present(env.path("temp/running/player-" + thisPlayer() + ".state")));
    }
};
QL_REGISTER_TEST(EndLeftoversTest)
#include "EndLeftoversTest.moc"
