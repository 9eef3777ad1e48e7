#include "common/ChildProcess.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

namespace qltest {

namespace {
// QtTest's own time for a test function when QTEST_FUNCTION_TIMEOUT is unset.
constexpr qint64 kFunctionTimeoutMs = 5 * 60 * 1000;
// How long a group asked to end is given before it is killed.
constexpr int kEndGraceMs = 5000;

// The test program's end of its line to the watcher: a group's id
// registers it, its negation drops it. Not inherited past exec; a watcher
// gone does not end the test program (no SIGPIPE).
int watcherLine = -1;

bool writeAll(int fd, pid_t value) {
    for (;;) {
        const ssize_t n = ::send(fd, &value, sizeof value, MSG_NOSIGNAL);
        if (n == ssize_t(sizeof value)) return true;
        if (n < 0 && errno == EINTR) continue;
        return false;
    }
}

bool groupAlive(pid_t group) { return ::kill(-group, 0) == 0 || errno == EPERM; }

// The watcher: a copy of the test program that keeps only its end of the
// line (no lock of the run's folder, no output of the run's). When the line
// closes, the test program has gone, however it went: it ends the groups
// still registered, asked first, then killed. Only calls safe after a fork
// of a threaded program are made here.
[[noreturn]] void watch(int readEnd) {
    ::setpgid(0, 0);   // not ended with the test program's own group
    // A name of its own: a kill by the test program's name (killall) ends
    // the program, not the watcher that is to clean up after it.
    ::prctl(PR_SET_NAME, "ql-test-watcher");
    for (int sig : {SIGHUP, SIGINT, SIGTERM, SIGPIPE, SIGQUIT}) ::signal(sig, SIG_IGN);
    // (the line may have got any number, 0 to 2 among them)
    const int kept = ::fcntl(readEnd, F_DUPFD, 10);
    const int null = ::open("/dev/null", O_RDWR);
    if (kept < 0 || null < 0) ::_exit(1);
    for (int fd = 0; fd < 3; ++fd) ::dup2(null, fd);
    readEnd = 3;
    ::dup2(kept, readEnd);
    if (::close_range(4, ~0U, 0) != 0) {
        rlimit files {};
        const rlim_t top = ::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < 65536 ? files.rlim_cur : 65536;
        for (int fd = 4; fd < int(top); ++fd) ::close(fd);
    }
    ::fcntl(readEnd, F_SETFD, 0);

    static pid_t groups[4096];
    int count = 0;
    for (;;) {
        pid_t value = 0;
        const ssize_t n = ::recv(readEnd, &value, sizeof value, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n != ssize_t(sizeof value)) break;
        if (value < 0) {
            for (int i = 0; i < count; ++i)
                if (groups[i] == -value) groups[i--] = groups[--count];
            continue;
        }
        if (count == int(sizeof groups / sizeof groups[0])) {
            for (int i = 0; i < count; ++i)
                if (!groupAlive(groups[i])) groups[i--] = groups[--count];
        }
        if (value > 0 && count < int(sizeof groups / sizeof groups[0])) groups[count++] = value;
    }
    for (int i = 0; i < count; ++i) ::kill(-groups[i], SIGTERM);
    // The grace is counted on the clock: on a loaded machine each short
    // sleep can take several times its length.
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    const long long deadline = now.tv_sec * 1000LL + now.tv_nsec / 1000000 + kEndGraceMs;
    for (;;) {
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        if (now.tv_sec * 1000LL + now.tv_nsec / 1000000 >= deadline) break;
        bool any = false;
        for (int i = 0; i < count && !any; ++i) any = groupAlive(groups[i]);
        if (!any) break;
        const timespec step{0, 20 * 1000 * 1000};
        ::nanosleep(&step, nullptr);
    }
    for (int i = 0; i < count; ++i) ::kill(-groups[i], SIGKILL);
    ::_exit(0);
}

void startWatcher() {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) return;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ends[1]);
        watch(ends[0]);
    }
    ::close(ends[0]);
    if (pid < 0) {
        ::close(ends[1]);
        return;
    }
    watcherLine = ends[1];
}

void dropGroup(qint64 group) {
    if (watcherLine >= 0 && group > 0) writeAll(watcherLine, -pid_t(group));
}
} // namespace

int childTimeLimitMs(int defaultMs) {
    bool ok = false;
    const qint64 function = qEnvironmentVariable("QTEST_FUNCTION_TIMEOUT").toLongLong(&ok);
    if (!ok || function <= 0) return defaultMs;
    const qint64 scaled = qint64(defaultMs) * function / kFunctionTimeoutMs;
    return int(std::clamp<qint64>(scaled, 1, INT_MAX));
}

QList<qint64> runningInGroup(qint64 group) {
    QList<qint64> running;
    if (group <= 0) return running;
    const QStringList ids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& id : ids) {
        if (!id.at(0).isDigit()) continue;
        QFile stat(QStringLiteral("/proc/") + id + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly)) continue;
        // pid (name) state ppid pgrp ...: the name may hold blanks and brackets.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 3 || fields.at(0) == "Z" || fields.at(0) == "X") continue;
        if (fields.at(2).toLongLong() == group) running << id.toLongLong();
    }
    return running;
}

ChildProcess::ChildProcess(QObject* parent) : QProcess(parent) {
    static std::once_flag watcherStarted;
    std::call_once(watcherStarted, startWatcher);
    const pid_t parentId = ::getpid();
    const int line = watcherLine;
    setChildProcessModifier([parentId, line] {
        ::setpgid(0, 0);
        // Registered before the check below: a test program gone by then
        // leaves the watcher to end the group once this process has run
        // its program (and so let go of the line).
        if (line >= 0) writeAll(line, ::getpid());
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parentId) ::_exit(127);
    });
    connect(this, &QProcess::started, this, [this] { group_ = processId(); });
    // A group found empty as its program ends is forgotten at once: its id
    // is free from then on, and another program may take it later.
    connect(this, &QProcess::finished, this, [this] {
        if (group_ > 0 && runningInGroup(group_).isEmpty()) {
            dropGroup(group_);
            group_ = 0;
        }
    });
}

ChildProcess::~ChildProcess() { endGroup(); }

bool ChildProcess::endsWithin(int defaultMs) {
    if (waitForFinished(childTimeLimitMs(defaultMs))) return true;
    endGroup();
    return false;
}

void ChildProcess::endGroup() {
    if (state() == QProcess::Starting) waitForStarted();
    // (kept: the program's end, seen while waiting, forgets group_)
    const pid_t group = pid_t(group_);
    if (group > 0 && (state() != QProcess::NotRunning || !runningInGroup(group).isEmpty())) {
        ::kill(-group, SIGTERM);
        QElapsedTimer waited;
        waited.start();
        bool gone = false;
        while (!gone && waited.elapsed() < kEndGraceMs) {
            if (state() != QProcess::NotRunning) waitForFinished(20);
            else QThread::msleep(20);
            gone = state() == QProcess::NotRunning && runningInGroup(group).isEmpty();
        }
        if (!gone) ::kill(-group, SIGKILL);
    }
    if (state() != QProcess::NotRunning) {
        kill();
        waitForFinished();
    }
    dropGroup(group);
    group_ = 0;
}

int ChildProcess::execute(const QString& program, const QStringList& arguments, int defaultMs) {
    ChildProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(program, arguments);
    if (!p.endsWithin(defaultMs)) return -1;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace qltest
