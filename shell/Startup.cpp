#include "shell/Startup.h"
#include "platform/Forms.h"
#include "platform/PictureCache.h"
#include "shell/ModuleState.h"
#include "shell/MediaFolders.h"
#include "shell/PlayerConfig.h"
#include "shell/frmSplash.h"
#include <QApplication>
#include <QLibraryInfo>
#include <QSocketNotifier>
#include <QThread>
#include <QTranslator>
#include <cerrno>
#include <csignal>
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
int endSignalPipe[2] = {-1, -1};

void onEndSignal(int signo) {
    const int saved = errno;
    const unsigned char b = static_cast<unsigned char>(signo);
    [[maybe_unused]] const ssize_t n = ::write(endSignalPipe[1], &b, 1);
    errno = saved;
}
} // namespace

void EndOnSignals() {
    if (endSignalPipe[0] >= 0 || !qApp) return;
    if (::pipe2(endSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    // The handler only writes a byte: the end itself runs in the event
    // loop, through the same path as the Exit button, so that the state
    // files and this player's media go.
    auto* notifier = new QSocketNotifier(endSignalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        unsigned char b = 0, first = 0;
        while (::read(endSignalPipe[0], &b, 1) == 1)
            if (!first) first = b;
        if (first) EndProgram(128 + first);
    });
    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    // A second signal ends the program at once, should the first not get
    // through (a form stuck in a loop).
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int s : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction was {};
        // A player started to ignore a hang-up (nohup) keeps ignoring it.
        if (::sigaction(s, nullptr, &was) == 0 && was.sa_handler == SIG_IGN) continue;
        ::sigaction(s, &action, nullptr);
    }
}

void LeaveTemporaryRoot() {
    WithdrawPlayerWindows();
    ResetInstanceRegistration();
}

int RunPlayer(QApplication& app, const StartupOptions& options) {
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
    EndOnSignals();
    Forms::get("frmSplash");
    PrepareDrawingThreads();
    const int code = g_endRequested ? g_exitCode : app.exec();
    LeaveTemporaryRoot();
    return code;
}
