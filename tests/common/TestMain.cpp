#include "common/TestRegistry.h"
#include <QApplication>
#include <QTest>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <dlfcn.h>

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
} // namespace

// Usage: test_x [ClassName] [QtTest arguments...]
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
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
