/*
 * Implements the shared benchmark helpers: percentile summaries, running a child with its output
 * in a pipe and its messages in an in-memory file, reading the numbers a child printed, timing a
 * thing against its floor round by round, and printing the table. RunChild's result feeds ChildMs,
 * ChildValue and LastMessage. TimePair calls the caller's thing and floor, and its Pair is printed
 * by PrintRow after PrintHeader.
 */
#include "bench/BenchSupport.h"
#include <QDir>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

// Interpolated percentiles of a sorted copy: with 11 values, q=0.1 gives pos 1.0 and so v[1]; with
// 4 values the median's pos of 1.5 averages v[1] and v[2]. An empty vector gives all zeros.
Spread SpreadOf(std::vector<double> v) {
    Spread s;
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    auto at = [&](double q) {
        const double pos = q * double(v.size() - 1);
        const size_t i = size_t(std::floor(pos));
        const double f = pos - double(i);
        // For a single value, i+1 would run past the end, so v[i] is returned alone.
        return i + 1 < v.size() ? v[i] * (1 - f) + v[i + 1] * f : v[i];
    };
    s.median = at(0.5);
    s.low = at(0.1);
    s.high = at(0.9);
    return s;
}

namespace {
// A child's standard error, read back once it has ended.
QByteArray readBack(int fd) {
    QByteArray all;
    // The child wrote through the same open file, so its offset sits at the end; the read must
    // rewind first, and a failed rewind gives an empty result.
    if (lseek(fd, 0, SEEK_SET) != 0) return all;
    char buf[4096];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0) all.append(buf, n);
    return all;
}

void logMessages(const QByteArray& command, const QByteArray& messages) {
    if (messages.isEmpty()) return;
    QFile log(MessagesLog());
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    // Each child's messages follow a "== command" heading and always end in a newline, so the next
    // heading starts a line of its own.
    log.write("== " + command + "\n" + messages + (messages.endsWith('\n') ? "" : "\n"));
}
} // namespace

QString MessagesLog() {
    const QString named = qEnvironmentVariable("QL_BENCH_LOG");
    return named.isEmpty() ? QDir::tempPath() + QStringLiteral("/ql-bench-messages.log") : named;
}

QByteArray LastMessage(const ChildRun& run) {
    // Trimming first drops a trailing newline, so the last line returned has text; empty messages
    // give an empty result.
    const QList<QByteArray> lines = run.messages.trimmed().split('\n');
    return lines.isEmpty() ? QByteArray() : lines.last().trimmed();
}

ChildRun RunChild(const QString& program, const QStringList& args, int killAfterMs) {
    ChildRun r;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return r;
    // The child's messages go to a file of their own, not between the rows.
    const int errFd = memfd_create("ql-bench-messages", MFD_CLOEXEC);
    if (errFd < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        return r;
    }
    const QByteArray prog = QFile::encodeName(program);
    std::vector<QByteArray> argBytes{prog};
    for (const QString& a : args) argBytes.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    // argv points into argBytes, which must stay alive until execv; its first entry is the program
    // path itself.
    for (QByteArray& a : argBytes) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        close(errFd);
        return r;
    }
    if (pid == 0) {
        // In the child, stdout goes to the pipe and stderr goes to the memory file. The spare pipe
        // descriptors are closed so that only descriptor 1 keeps the pipe's write end open.
        dup2(pipeFds[1], 1);
        dup2(errFd, 2);
        close(pipeFds[0]);
        close(pipeFds[1]);
        execv(prog.constData(), argv.data());
        // Reached only when execv fails, so the parent sees exit status 127 rather than 0.
        _exit(127);
    }
    // The parent must close its write end, or the read loop below would never reach end-of-file.
    close(pipeFds[1]);
    if (killAfterMs > 0) {
        // The output is small: it fits the pipe while the child runs.
        QThread::msleep(static_cast<unsigned long>(killAfterMs));
        kill(pid, SIGTERM);
    }
    char buf[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buf, sizeof buf)) > 0) r.out.append(buf, n);
    close(pipeFds[0]);
    int status = 0;
    struct rusage use {};
    // wait4 collects the child and its resource use; the messages are read back and logged even
    // when the wait fails.
    const bool waited = wait4(pid, &status, 0, &use) == pid;
    r.messages = readBack(errFd);
    close(errFd);
    QByteArray command = prog;
    for (const QString& a : args) command += ' ' + QFile::encodeName(a);
    logMessages(command, r.messages);
    if (!waited) return r;
    // A ru_maxrss of 204800 KiB gives 209.7 MB.
    r.peakMb = double(use.ru_maxrss) * 1024.0 / 1e6;   // ru_maxrss is in KiB on Linux
    // A killed child counts as ok whenever it was collected, since SIGTERM ends it by design;
    // otherwise only exit status 0 is ok.
    r.ok = killAfterMs > 0 ? true : (WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return r;
}

double ChildMs(const ChildRun& run) {
    if (!run.ok) return -1;
    // The last "ms=" wins, and only the rest of its line is parsed: "cpu=3.1\nms=12.5\n" gives
    // 12.5. A missing or unparsable value gives -1.
    const qsizetype at = run.out.lastIndexOf("ms=");
    if (at < 0) return -1;
    bool ok = false;
    const double v = run.out.mid(at + 3).trimmed().split('\n').first().toDouble(&ok);
    return ok ? v : -1;
}

double ChildValue(const ChildRun& run, const char* name) {
    if (!run.ok) return -1;
    const QByteArray key = QByteArray(name) + '=';
    // Unlike ChildMs, the first line starting with name= is used.
    for (const QByteArray& line : run.out.split('\n'))
        if (line.startsWith(key)) {
            bool ok = false;
            const double v = line.mid(key.size()).trimmed().toDouble(&ok);
            return ok ? v : -1;
        }
    return -1;
}

Pair TimePair(int warmups, int rounds, const std::function<double()>& thing, const std::function<double()>& floor) {
    Pair p;
    std::vector<double> t, f, r;
    // Warm-up rounds alternate the same way, but their times are dropped. A negative thing or a
    // non-positive floor abandons the whole pair with failed set. A thing of 30 against a floor of
    // 20 adds a ratio of 1.5.
    for (int i = 0; i < warmups + rounds; ++i) {
        double a, b;
        // Alternate which goes first, so neither always meets the warmer cache.
        if (i % 2 == 0) {
            a = thing();
            b = floor();
        } else {
            b = floor();
            a = thing();
        }
        if (a < 0 || b <= 0) {
            p.failed = true;
            return p;
        }
        if (i < warmups) continue;
        t.push_back(a);
        f.push_back(b);
        r.push_back(a / b);
    }
    p.thing = SpreadOf(t);
    p.floor = SpreadOf(f);
    p.ratio = SpreadOf(r);
    p.rounds = rounds;
    return p;
}

// The widths match printRow's formats so each heading sits over its column; more adds a title
// after the verdict.
void PrintHeader(const char* more) {
    if (more)
        std::printf("%-44s %22s   %-26s %22s   %-18s %-9s %-10s  %s\n", "benchmark", "median [p10..p90]", "floor",
                    "median [p10..p90]", "ratio [p10..p90]", "goal", "verdict", more);
    else
        std::printf("%-44s %22s   %-26s %22s   %-18s %-9s %s\n", "benchmark", "median [p10..p90]", "floor",
                    "median [p10..p90]", "ratio [p10..p90]", "goal", "verdict");
}

namespace {
void printRow(const char* what, const Spread& thing, const char* unit, const char* floorName, const Spread& floor,
              const Spread& ratio, const char* goal, const char* verdict, const char* more = nullptr) {
    // Each cell is formatted first so that the row's widths apply to the whole cell, such as "12.3
    // ms [11.0..14.2]".
    char a[64], b[64], c[64];
    std::snprintf(a, sizeof a, "%.1f %s [%.1f..%.1f]", thing.median, unit, thing.low, thing.high);
    std::snprintf(b, sizeof b, "%.1f %s [%.1f..%.1f]", floor.median, unit, floor.low, floor.high);
    std::snprintf(c, sizeof c, "%.2fx [%.2f..%.2f]", ratio.median, ratio.low, ratio.high);
    if (more)
        std::printf("%-44s %22s   %-26s %22s   %-18s %-9s %-10s  %s\n", what, a, floorName, b, c, goal, verdict, more);
    else
        std::printf("%-44s %22s   %-26s %22s   %-18s %-9s %s\n", what, a, floorName, b, c, goal, verdict);
    std::fflush(stdout);
}
} // namespace

void PrintRow(const char* what, const Spread& thing, const char* unit, const char* floorName, const Spread& floor,
              const Spread& ratio, const char* goal) {
    // The empty verdict keeps the column as padding.
    printRow(what, thing, unit, floorName, floor, ratio, goal, "");
}

void PrintRow(const char* what, const Spread& thing, const char* unit, const char* floorName, const Spread& floor,
              const Spread& ratio, const char* goal, bool met) {
    printRow(what, thing, unit, floorName, floor, ratio, goal, met ? "meets goal" : "misses");
}

void PrintRow(const char* what, const Spread& thing, const char* unit, const char* floorName, const Spread& floor,
              const Spread& ratio, const char* goal, bool met, const char* more) {
    printRow(what, thing, unit, floorName, floor, ratio, goal, met ? "meets goal" : "misses", more);
}

bool AnswersHelp(int argc, char** argv, const char* usage) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(usage, stdout);
            return true;
        }
    return false;
}

QString OptionValue(const QStringList& args, const char* name, const QString& fallback) {
    const qsizetype i = args.indexOf(QLatin1String(name));
    // The value must follow the name; a name given last, with nothing after it, gives the
    // fallback.
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : fallback;
}

QByteArray LoadNote() {
    QFile f(QStringLiteral("/proc/loadavg"));
    // Keeps only the first field of /proc/loadavg, the 1-minute average, or "?" when the file
    // cannot be opened.
    QByteArray load = f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').value(0) : QByteArray("?");
    return "load average " + load + " on " + QByteArray::number(QThread::idealThreadCount()) + " cores";
}

} // namespace bench
