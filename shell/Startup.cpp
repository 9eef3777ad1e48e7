#include "shell/Startup.h"
#include "platform/Forms.h"
#include "platform/PictureCache.h"
#include "platform/Printer.h"
#include "shell/EndCleanup.h"
#include "shell/ModuleState.h"
#include "shell/MediaFolders.h"
#include "shell/PlayerConfig.h"
#include "shell/frmSplash.h"
#include <QApplication>
#include <QLibraryInfo>
#include <QSocketNotifier>
#include <QThread>
#include <QTranslator>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <system_error>
#include <thread>
#include <fcntl.h>
#include <unistd.h>

void qlInitResources();
void RegisterShellForms();

QByteArray CommandLine;

namespace {
bool g_endRequested = false;
int g_exitCode = 0;
}

void EndProgram(int exitCode) {
    g_endRequested = true;
    g_exitCode = exitCode;
    for (Form* f : Forms::loaded()) f->hide();
    // Before the event loop runs, the flag is what ends the start-up; an
    // exit then would only spoil every later loop (the toolkit remembers it).
    if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(exitCode);
}

bool EndRequested() { return g_endRequested; }

// Here rather than beside the clean-up itself, which the readers' fuzz
// targets build without the toolkit's drawing part.
void WatchPrintPartFiles() {
    printing::PartFileHooks hooks;
    hooks.step = [](const std::function<void()>& step) {
        const EndWriteHold hold;
        if (hold) step();
        return bool(hold);
    };
    hooks.note = [](const QByteArray& path) { NoteEndLeftover(EndLeftover::PrintPart, path); };
    printing::SetPartFileHooks(std::move(hooks));
}

void ClearEndRequest() {
    g_endRequested = false;
    g_exitCode = 0;
}

namespace {
// The toolkit's own words (the file dialog's buttons and labels) in the
// interface language, when the system has the toolkit's translations.
void InstallToolkitTranslation(QApplication& app, long languageBase) {
    const char* language = languageBase == 12000 ? "de" : languageBase == 14000 ? "es" : languageBase == 20000 ? "pl" : nullptr;
    if (!language) return;
    static QTranslator translator;
    if (translator.load(QStringLiteral("qtbase_") + QLatin1String(language),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&translator);
}
} // namespace

namespace {
// The handler writes the signal to two pipes: one wakes the event loop,
// which ends the program the ordinary way; the other wakes a watcher thread
// that ends it when the loop does not get to it in time (a form busy in one
// handler for seconds, a reader unpacking a large file).
int loopSignalPipe[2] = {-1, -1};
int watcherSignalPipe[2] = {-1, -1};

// How long the event loop has to start the end before the watcher does it,
// how long the loop's clean-up may take, and what the rest of the program's
// own end may add.
constexpr auto LoopGrace = std::chrono::milliseconds(300);
constexpr auto LoopCleanupLimit = std::chrono::seconds(5);
constexpr auto ProgramEndLimit = std::chrono::seconds(2);
// How long the watcher waits for a write under way (one piece of an unpack,
// a file being made) before it removes the files all the same.
constexpr auto WriteStopLimit = std::chrono::milliseconds(2000);
// When, after a signal, the loop's end stops waiting for the drawing
// threads (fonts loading on a loaded machine), so that the player is gone
// within a second.
constexpr auto DrawingEndLimit = std::chrono::milliseconds(600);

// When the first end signal came (steady clock, nanoseconds; 0: none).
std::atomic<std::int64_t> endSignalAt{0};
static_assert(std::atomic<std::int64_t>::is_always_lock_free, "set in a signal handler");

// Who removes what the run leaves in the temporary root: exactly one of the
// loop's end and the watcher.
enum class EndCleaner { None, Loop, LoopDone, Watcher };
struct EndClaim {
    std::mutex lock;
    std::condition_variable changed;
    EndCleaner cleaner = EndCleaner::None;
};
// Never destroyed: the watcher may wait on it while static objects go.
EndClaim& endClaim() {
    static EndClaim* claim = new EndClaim;
    return *claim;
}

void onEndSignal(int signo) {
    const int saved = errno;
    timespec now {};
    if (::clock_gettime(CLOCK_MONOTONIC, &now) == 0) {
        std::int64_t none = 0;
        endSignalAt.compare_exchange_strong(none, std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec);
    }
    const unsigned char b = static_cast<unsigned char>(signo);
    for (const int* p : {loopSignalPipe, watcherSignalPipe}) {
        if (p[1] < 0) continue;
        [[maybe_unused]] const ssize_t n = ::write(p[1], &b, 1);
    }
    errno = saved;
}

void watchEndSignals() {
    unsigned char signo = 0;
    for (;;) {
        const ssize_t n = ::read(watcherSignalPipe[0], &signo, 1);
        if (n == 1) break;
        if (n < 0 && errno == EINTR) continue;
        return;
    }
    const int code = 128 + signo;
    EndClaim& claim = endClaim();
    std::unique_lock<std::mutex> hold(claim.lock);
    if (!claim.changed.wait_for(hold, LoopGrace, [&] { return claim.cleaner != EndCleaner::None; })) {
        // The loop is busy: the files go from here, then the process at
        // once, before a busy form can write anything after them.
        claim.cleaner = EndCleaner::Watcher;
        hold.unlock();
        // The busy thread's writing stops first (an unpack between two
        // pieces, a print's file made but not yet noted), so that the
        // removal finds everything noted and nothing comes after it.
        StopWritesForEnd(WriteStopLimit);
        RemoveEndLeftovers();
        ::_exit(code);
    }
    claim.changed.wait_for(hold, LoopCleanupLimit, [&] { return claim.cleaner == EndCleaner::LoopDone; });
    hold.unlock();
    std::this_thread::sleep_for(ProgramEndLimit);
    ::_exit(code);
}

bool openSignalPipe(int (&p)[2]) {
    if (::pipe2(p, O_CLOEXEC) != 0) return false;
    // The handler must never block on a full pipe.
    ::fcntl(p[1], F_SETFL, ::fcntl(p[1], F_GETFL) | O_NONBLOCK);
    return true;
}
} // namespace

void EndOnSignals() {
    if (loopSignalPipe[0] >= 0 || !qApp) return;
    if (!openSignalPipe(loopSignalPipe)) return;
    ::fcntl(loopSignalPipe[0], F_SETFL, ::fcntl(loopSignalPipe[0], F_GETFL) | O_NONBLOCK);
    // The ordinary end runs in the event loop, through the same path as
    // the Exit button, so that the state files and this player's media go.
    auto* notifier = new QSocketNotifier(loopSignalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        unsigned char b = 0, first = 0;
        while (::read(loopSignalPipe[0], &b, 1) == 1)
            if (!first) first = b;
        if (first) EndProgram(128 + first);
    });
    bool watched = false;
    if (openSignalPipe(watcherSignalPipe)) {
        try {
            std::thread(watchEndSignals).detach();
            watched = true;
        } catch (const std::system_error&) {
        }
    }
    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // Without a watcher a second signal ends the program at once, should
    // the first not get through.
    if (!watched) action.sa_flags |= SA_RESETHAND;
    for (int s : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction was {};
        // A player started to ignore a hang-up (nohup) keeps ignoring it.
        if (::sigaction(s, nullptr, &was) == 0 && was.sa_handler == SIG_IGN) continue;
        ::sigaction(s, &action, nullptr);
    }
}

void LeaveTemporaryRoot() {
    EndClaim& claim = endClaim();
    {
        std::unique_lock<std::mutex> hold(claim.lock);
        // A signal's watcher is removing the files and ends the process.
        if (claim.cleaner == EndCleaner::Watcher)
            for (;;) claim.changed.wait(hold);
        claim.cleaner = EndCleaner::Loop;
    }
    claim.changed.notify_all();
    WithdrawPlayerWindows();
    ResetInstanceRegistration();
    {
        std::lock_guard<std::mutex> hold(claim.lock);
        claim.cleaner = EndCleaner::LoopDone;
    }
    claim.changed.notify_all();
}

int RunPlayer(QApplication& app, const StartupOptions& options) {
    // However the run ends, no drawing task outlives it: the caller's
    // application object, and the fonts with it, go next. (After the
    // temporary root is left: a long drawing must not keep its files.)
    struct DrawingEnd {
        ~DrawingEnd() { EndDrawingThreads(); }
    } drawingEnd;
    qlInitResources();
    app.setQuitOnLastWindowClosed(false);
    EditionCode = options.editionCode;
    LanguageBase = options.languageBase;
    CommandLine = options.commandLine;
    // (a special edition runs in English whatever the build says)
    const bool special = EditionCode == "vazovodid" || EditionCode == "qldraftel" || EditionCode == "lexhaus";
    if (!special) InstallToolkitTranslation(app, LanguageBase);
    ProgramFolder = QCoreApplication::applicationDirPath().toLocal8Bit();
    Forms::registerType("frmSplash", [] { return new frmSplash; });
    RegisterShellForms();
    WatchPrintPartFiles();
    EndOnSignals();
    Forms::get("frmSplash");
    PrepareDrawingThreads();
    const int code = g_endRequested ? g_exitCode : app.exec();
    LeaveTemporaryRoot();
    if (const std::int64_t signalled = endSignalAt.load()) {
        // A drawing task still busy at the limit ends with the process,
        // whose files are gone by now: it must not find the application
        // object gone, and the player must not wait for it.
        timespec now {};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        const std::int64_t since = std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec - signalled;
        const std::int64_t left = std::chrono::nanoseconds(DrawingEndLimit).count() - since;
        if (!EndDrawingThreads(int(std::max<std::int64_t>(0, left / 1000000)))) ::_exit(code);
    }
    return code;
}
