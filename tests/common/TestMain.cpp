#include "common/TestRegistry.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <dlfcn.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qltest {
std::vector<Entry>& registry() {
    static std::vector<Entry> r;
    return r;
}
}

namespace {
// QtTest's crash handler stays behind after a class when it found a signal's
// default action there, and the next class then takes it for the action to
// fall back on: a crash in that class ran the handler over and over, and
// the program never ended. Each class therefore starts from the actions the
// program had before the first, wherever QtTest's handler was left.
class FatalSignalActions {
public:
    FatalSignalActions() {
        for (size_t i = 0; i < signals_.size(); ++i) ::sigaction(signals_[i], nullptr, &before_[i]);
    }
    void restoreLeftByQtTest() const {
        for (size_t i = 0; i < signals_.size(); ++i) {
            struct sigaction now {};
            if (::sigaction(signals_[i], nullptr, &now) == 0 && isQtTests(now)) ::sigaction(signals_[i], &before_[i], nullptr);
        }
    }

private:
    static bool isQtTests(const struct sigaction& action) {
        void* handler = (action.sa_flags & SA_SIGINFO) ? reinterpret_cast<void*>(action.sa_sigaction)
                                                       : reinterpret_cast<void*>(action.sa_handler);
        if (handler == reinterpret_cast<void*>(SIG_DFL) || handler == reinterpret_cast<void*>(SIG_IGN)) return false;
        Dl_info in {}, qtTest {};
        const auto exec = static_cast<int (*)(QObject*, int, char**)>(&QTest::qExec);
        return ::dladdr(handler, &in) && ::dladdr(reinterpret_cast<void*>(exec), &qtTest) && in.dli_fname &&
               qtTest.dli_fname && std::strcmp(in.dli_fname, qtTest.dli_fname) == 0;
    }
    // The signals QtTest may catch.
    static constexpr std::array signals_{SIGHUP, SIGINT, SIGQUIT, SIGILL, SIGTRAP, SIGABRT,
                                         SIGBUS, SIGFPE, SIGSEGV, SIGPIPE, SIGTERM, SIGXCPU};
    std::array<struct sigaction, signals_.size()> before_{};
};

// What the tests put in the temporary folder lies in a folder of this
// run's own, which the run removes as it ends, also where QtTest ends it
// by exit() (a listing of functions or rows). The programs the tests start
// take it as their temporary folder too, so what one of them leaves (ended
// by a crash or a kill) goes with it. Whatever a test left there when the
// program ends, once the tests' own objects are gone, fails the run, a
// listing as well. A run that was ended before it could remove its folder
// (a crash, a time limit) leaves it to the next run of the program.
char runFolder[4096];    // no destructor: it is read at exit

QString runFolderPath() { return QFile::decodeName(QByteArray(runFolder)); }

// Held on the run's folder while the run lives: the system drops it however
// the run ends, and programs the tests start do not inherit it.
int lockFolder(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Seconds a folder of this program's runs must have been there before a
// run may take it for ended: one only just made is not locked yet. The test
// of the run folders sets it lower to try a live run's lock without a wait.
long endedRunAge() {
    bool ok = false;
    const long seconds = qEnvironmentVariable("QL_TEST_ENDED_RUN_AGE").toLong(&ok);
    return ok && seconds >= 0 ? seconds : 60;
}

// Removes the folders of ended runs of this program beside this run's: a
// folder old enough whose lock can be taken.
void removeEndedRuns(const QString& parent, const QString& prefix) {
    const QDir dir(parent);
    const long age = endedRunAge();
    const QStringList names =
        dir.entryList({prefix + QLatin1String("??????")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
            std::time(nullptr) - st.st_ctime < age)
            continue;
        const int fd = lockFolder(path.constData());
        if (fd < 0) continue;
        QDir(dir.filePath(name)).removeRecursively();
        ::close(fd);
    }
}

// What the libraries under test keep for the user lies in the run's folder
// too, so that a run writes nothing into HOME: the file dialog's history and
// the sound system's client settings in a config folder of the run's own,
// and a data folder beside it. Without a session's runtime folder (a root
// shell, a container, CI) the sound system's client makes its runtime folder
// in TMPDIR and links it from HOME: the run then has a runtime folder of its
// own, private as the session's would be. Caches are kept from run to run,
// in the build's own folder when the build names one.
const char* const kConfigFolder = "xdg-config";
const char* const kDataFolder = "xdg-data";
const char* const kRuntimeFolder = "xdg-runtime";
bool ownRuntime = false;

bool makeUserFolder(const char* name, const char* variable) {
    const QByteArray path = QByteArray(runFolder) + '/' + name;
    if (::mkdir(path.constData(), 0700) != 0) {
        std::fprintf(stderr, "no %s of this run's own: %s\n", name, std::strerror(errno));
        return false;
    }
    qputenv(variable, path);
    return true;
}

void takeUserFolders() {
    makeUserFolder(kConfigFolder, "XDG_CONFIG_HOME");
    makeUserFolder(kDataFolder, "XDG_DATA_HOME");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) ownRuntime = makeUserFolder(kRuntimeFolder, "XDG_RUNTIME_DIR");
#ifdef QL_TEST_CACHE_DIR
    const QByteArray cache = QFile::encodeName(QStringLiteral(QL_TEST_CACHE_DIR));
    if (QDir().mkpath(QFile::decodeName(cache))) qputenv("XDG_CACHE_HOME", cache);
#endif
}

void takeRunFolder(const char* argv0) {
    const QString parent = QDir::tempPath();
    const QString prefix = QFileInfo(QFile::decodeName(argv0)).fileName() + QLatin1String("-run-");
    removeEndedRuns(parent, prefix);
    const QByteArray name = QFile::encodeName(parent + QLatin1Char('/') + prefix + QLatin1String("XXXXXX"));
    if (size_t(name.size()) >= sizeof runFolder) return;
    std::memcpy(runFolder, name.constData(), size_t(name.size()) + 1);
    if (!::mkdtemp(runFolder) || lockFolder(runFolder) < 0) {
        std::fprintf(stderr, "no temporary folder of this run's own: %s\n", std::strerror(errno));
        if (runFolder[0] && QFileInfo::exists(runFolderPath())) QDir(runFolderPath()).removeRecursively();
        runFolder[0] = 0;
        return;
    }
    qputenv("TMPDIR", runFolder);
    takeUserFolders();
}

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// What the tests left in the run's folder. Not counted: the folders the
// libraries keep for the user there (the sound system's, the file dialog's
// history), and the runtime folder that Qt makes for a program started
// without XDG_RUNTIME_DIR.
QStringList leftInRunFolder() {
    if (!runFolder[0]) return {};
    const QString run = runFolderPath();
    const passwd* user = ::getpwuid(::geteuid());
    const QString qtRuntime = user ? QLatin1String("runtime-") + QFile::decodeName(user->pw_name) : QString();
    const QString config = QLatin1String(kConfigFolder), data = QLatin1String(kDataFolder),
                  runtime = QLatin1String(kRuntimeFolder);
    const QString pulse = QStringLiteral("pulse");
    QStringList left;
    for (const QString& name : entriesOf(run))
        if (name != qtRuntime && name != config && name != data && !(ownRuntime && name == runtime)) left << name;
    for (const QString& name : entriesOf(run + QLatin1Char('/') + config))
        if (name != pulse && name != QLatin1String("QtProject.conf")) left << config + QLatin1Char('/') + name;
    for (const QString& name : entriesOf(run + QLatin1Char('/') + data)) left << data + QLatin1Char('/') + name;
    if (ownRuntime)
        for (const QString& name : entriesOf(run + QLatin1Char('/') + runtime))
            if (name != pulse) left << runtime + QLatin1Char('/') + name;
    return left;
}

void removeRunFolder() {
    if (runFolder[0]) QDir(runFolderPath()).removeRecursively();
    runFolder[0] = 0;
}

// Runs after the objects made since main began (the tests' own kept
// folders among them) are gone.
void endOfRun() {
    const QStringList left = leftInRunFolder();
    removeRunFolder();
    if (left.isEmpty()) return;
    std::fprintf(stderr, "FAIL!  : the tests left in the temporary folder: %s\n",
                 qPrintable(left.join(QLatin1String(", "))));
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(1);
}
} // namespace

// Usage: test_x [ClassName] [QtTest arguments...]
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    takeRunFolder(argv[0]);
    std::atexit(endOfRun);
    QApplication app(argc, argv);
    QString only;
    QStringList args;
    args << QString::fromLocal8Bit(argv[0]);
    for (int i = 1; i < argc; ++i) {
        QString a = QString::fromLocal8Bit(argv[i]);
        if (i == 1 && !a.startsWith('-')) { only = a; continue; }
        args << a;
    }
    const FatalSignalActions signalActions;
    int failedClasses = 0, ran = 0;
    for (auto& e : qltest::registry()) {
        if (!only.isEmpty() && only != QLatin1String(e.name)) continue;
        std::unique_ptr<QObject> t(e.make());
        ++ran;
        if (QTest::qExec(t.get(), args) != 0) ++failedClasses;
        signalActions.restoreLeftByQtTest();
    }
    // A class asked for by name that is not here is a failure, not an empty run.
    if (!only.isEmpty() && ran == 0) {
        std::fprintf(stderr, "no test class %s\n", qPrintable(only));
        return 1;
    }
    std::printf("%d passed, %d failed\n", ran - failedClasses, failedClasses);
    return failedClasses == 0 ? 0 : 1;
}
