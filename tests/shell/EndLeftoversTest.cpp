// What a player keeps in its temporary root is noted as it is made, so that
// a signal's watcher thread can remove it while the forms are busy: the
// media folder with its lock, the lock and the state file among the running
// players; no link is followed. The files it writes elsewhere (a PDF's part
// file, a file replaced through a temporary name) are noted too, and the
// watcher stops the writing before it removes anything.
#include "UserFilesSupport.h"
#include "ReaderTestSupport.h"
#include "common/TestRegistry.h"
#include "platform/Printer.h"
#include "shell/EndCleanup.h"
#include "shell/InstanceFolder.h"
#include "shell/MediaFolders.h"
#include "shell/PlayerConfig.h"
#include "shell/PrivateFolders.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QTest>
#include <atomic>
#include <thread>

namespace {
QString thisPlayer() { return QString::number(QCoreApplication::applicationPid()); }

bool present(const QString& path) { return QFileInfo(path).exists() || QFileInfo(path).isSymLink(); }
bool present(const QByteArray& path) { return present(QFile::decodeName(path)); }

void removeFromAnotherThread() { std::thread(RemoveEndLeftovers).join(); }

// The watcher's first step, from another thread; writes are allowed again
// when the test ends.
struct WritesStopped {
    WritesStopped() {
        std::thread([] { StopWritesForEnd(std::chrono::milliseconds(0)); }).join();
    }
    ~WritesStopped() { AllowWritesAgain(); }
};

// Ends the job as a print run does: a failed end abandons it. True when
// the end failed.
bool endJobFails(PrintSurface& printer) {
    try {
        printer.EndDoc();
        return false;
    } catch (const PrintError&) {
        printer.KillDoc();
        return true;
    }
}

// The PDF file at path made the current printer, the real one again after.
struct PdfTarget {
    explicit PdfTarget(const QString& path) {
        WatchPrintPartFiles();
        printing::SetPrinterOverride(nullptr);
        printing::SelectPdfFile(path);
    }
    ~PdfTarget() {
        printing::Printer().KillDoc();
        printing::SelectPdfFile(QString());
    }
};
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

    // A PDF job's part file is noted while it is written and forgotten once
    // it has become the document; the watcher's removal takes it, and the
    // job's end afterwards makes no document of it.
    void printPartFileIsNotedWhileWritten() {
        ReaderTestEnv env;
        QDir().mkpath(env.path("Documents"));
        PdfTarget target(env.path("Documents/sheet.pdf"));
        PrintSurface& printer = printing::Printer();
        printer.Print("A first page");
        printer.NewPage();
        const QStringList parts = QDir(env.path("Documents")).entryList(QDir::Files);
        QCOMPARE(parts.size(), 1);
        QVERIFY(parts.first().endsWith(".part"));
        QCOMPARE(NotedEndLeftover(EndLeftover::PrintPart), QFile::encodeName(env.path("Documents/" + parts.first())));
        removeFromAnotherThread();
        QVERIFY(!present(env.path("Documents/" + parts.first())));
        QVERIFY(endJobFails(printer));
        QCOMPARE(QDir(env.path("Documents")).entryList(QDir::Files), QStringList());

        printer.Print("A page of its own");
        QVERIFY(!endJobFails(printer));
        QCOMPARE(QDir(env.path("Documents")).entryList(QDir::Files), QStringList{QStringLiteral("sheet.pdf")});
        QVERIFY(NotedEndLeftover(EndLeftover::PrintPart).isEmpty());
    }

    // A disk that fills up while the document is written leaves the one
    // that was there before, whole, and no part file: the job fails.
    void fullDiskKeepsThePreviousDocument() {
        ReaderTestEnv env;
        const QByteArray before = "%PDF-1.4\n% the sheet printed last week\n%%EOF\n";
        env.write("Documents/sheet.pdf", before);
        PdfTarget target(env.path("Documents/sheet.pdf"));
        PrintSurface& printer = printing::Printer();
        printer.Print("A page");
        bool failed = false;
        {
            FullDisk disk(4096);
            if (disk.active()) {
                printer.NewPage();
                printer.Print("A second page");
                failed = endJobFails(printer);
            }
        }
        QCOMPARE(ReadAll(env.path("Documents/sheet.pdf")), before);
        QCOMPARE(QDir(env.path("Documents")).entryList(QDir::Files), QStringList{QStringLiteral("sheet.pdf")});
        QVERIFY(failed);
        QVERIFY(NotedEndLeftover(EndLeftover::PrintPart).isEmpty());
    }

    // Once the watcher has stopped the writing, nothing is made: no part
    // file, no replaced file, no media file or folder. A job under way goes
    // on into its file, which the removal takes.
    void nothingIsMadeOnceWritesStop() {
        ReaderTestEnv env;
        QDir().mkpath(env.path("Documents"));
        PdfTarget target(env.path("Documents/sheet.pdf"));
        {
            WritesStopped stopped;
            bool refused = false;
            try {
                printing::Printer().Print("A page");
            } catch (const PrintError&) {
                refused = true;
            }
            QVERIFY(refused);
            QVERIFY(!WriteFileReplacing(env.path("settings.ini"), QByteArray("a=1\n")));
            QVERIFY(ExtractMediaFile(QByteArray("apple"), "apple.png", "images", "open") != 0);
            QCOMPARE(EntriesBelow(env.path("Documents")), QStringList());
            QVERIFY(!present(env.path("settings.ini")));
            for (const QString& e : EntriesBelow(env.path("temp"))) QVERIFY2(!e.contains("apple"), qPrintable(e));
        }
        QVERIFY(WriteFileReplacing(env.path("settings.ini"), QByteArray("a=1\n")));
        QVERIFY(NotedEndLeftover(EndLeftover::ReplacingFile).isEmpty());

        printing::Printer().Print("A page");
        const QString part = QFile::decodeName(NotedEndLeftover(EndLeftover::PrintPart));
        QVERIFY(present(part));
        {
            WritesStopped stopped;
            printing::Printer().NewPage();
            printing::Printer().Print("A page after the stop");
            removeFromAnotherThread();
            QVERIFY(!present(part));
            QVERIFY(endJobFails(printing::Printer()));
        }
        QCOMPARE(EntriesBelow(env.path("Documents")), QStringList());
    }

    // The watcher waits for a write under way (a file made but not yet
    // noted, one piece of an unpack) before it goes on, within its limit.
    void theStopWaitsForTheWriteUnderWay() {
        std::atomic<bool> returned{false}, clear{false};
        std::thread watcher;
        {
            const EndWriteHold hold;
            QVERIFY(bool(hold));
            watcher = std::thread([&] {
                clear = StopWritesForEnd(std::chrono::seconds(20));
                returned = true;
            });
            QTest::qWait(200);
            QVERIFY(!returned);
            const EndWriteHold refused;
            QVERIFY(!refused);
        }
        watcher.join();
        QVERIFY(clear);
        AllowWritesAgain();
        {
            const EndWriteHold stuck;
            QVERIFY(bool(stuck));
            std::thread([&] { clear = StopWritesForEnd(std::chrono::milliseconds(50)); }).join();
            QVERIFY(!clear);
        }
        AllowWritesAgain();
        QVERIFY(bool(EndWriteHold()));
    }
};
QL_REGISTER_TEST(EndLeftoversTest)
#include "EndLeftoversTest.moc"
