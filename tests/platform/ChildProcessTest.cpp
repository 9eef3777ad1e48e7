// The programs the tests start end with the test, whatever ends it: a
// child given up for taking too long goes with all it started (the X server
// under xvfb-run among them), and so does every child of a test program
// that is killed (as ctest's time limit kills it). A child's time grows
// with the time QtTest gives a test function.
#include "common/ChildProcess.h"
#include "common/TestRegistry.h"
#include "common/TempDir.h"
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>
#include <csignal>

namespace {
struct Process {
    qint64 pid = 0;
    QByteArray startTime;   // tells a process from a later one of the same id
    QByteArray name;
    bool operator==(const Process& o) const { return pid == o.pid && startTime == o.startTime; }
};

// What /proc tells of a live process (zombies not counted); pid 0 if none.
Process processOf(qint64 pid, qint64* parent = nullptr) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return {};
    const QByteArray line = stat.readAll();
    const int open = line.indexOf('('), close = line.lastIndexOf(')');
    // After the name: state, parent, group, ..., the start time the 20th.
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    if (open < 0 || close < open || fields.size() < 20 || fields.at(0) == "Z" || fields.at(0) == "X") return {};
    if (parent) *parent = fields.at(1).toLongLong();
    return {pid, fields.at(19), line.mid(open + 1, close - open - 1)};
}

// The live processes below pid, children first.
QList<Process> descendantsOf(qint64 pid) {
    QMap<qint64, QList<Process>> children;
    const QStringList ids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& id : ids) {
        qint64 parent = 0;
        const Process p = id.at(0).isDigit() ? processOf(id.toLongLong(), &parent) : Process{};
        if (p.pid) children[parent] << p;
    }
    QList<Process> found;
    QList<qint64> next{pid};
    while (!next.isEmpty()) {
        for (const Process& p : children.value(next.takeFirst())) {
            found << p;
            next << p.pid;
        }
    }
    return found;
}

QStringList stillRunning(const QList<Process>& processes) {
    QStringList running;
    for (const Process& p : processes)
        if (processOf(p.pid) == p) running << QStringLiteral("%1 (%2)").arg(QString::fromLocal8Bit(p.name)).arg(p.pid);
    return running;
}

// Waits up to ms for every one of processes to be gone; those left.
QStringList leftAfter(const QList<Process>& processes, int ms) {
    QStringList running = stillRunning(processes);
    for (int waited = 0; !running.isEmpty() && waited < ms; waited += 50) {
        QTest::qSleep(50);
        running = stillRunning(processes);
    }
    return running;
}

// The lock files of the X servers among processes that still name them:
// a server that was asked to end removes its own.
QStringList xServerLocksLeft(const QList<Process>& servers) {
    QStringList left;
    for (const QString& name : QDir(QStringLiteral("/tmp")).entryList({QStringLiteral(".X*-lock")}, QDir::Files | QDir::Hidden)) {
        QFile lock(QStringLiteral("/tmp/") + name);
        const qint64 owner = lock.open(QIODevice::ReadOnly) ? lock.readAll().trimmed().toLongLong() : 0;
        for (const Process& s : servers)
            if (s.pid == owner) left << name;
    }
    return left;
}

QList<Process> xServersIn(const QList<Process>& processes) {
    QList<Process> servers;
    for (const Process& p : processes)
        if (p.name == "Xvfb") servers << p;
    return servers;
}

// Sets QTEST_FUNCTION_TIMEOUT for the scope, as a run sets it for the tests.
class FunctionTimeout {
public:
    explicit FunctionTimeout(const QByteArray& value)
        : had_(qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")), before_(qgetenv("QTEST_FUNCTION_TIMEOUT")) {
        if (value.isNull()) qunsetenv("QTEST_FUNCTION_TIMEOUT");
        else qputenv("QTEST_FUNCTION_TIMEOUT", value);
    }
    ~FunctionTimeout() {
        if (had_) qputenv("QTEST_FUNCTION_TIMEOUT", before_);
        else qunsetenv("QTEST_FUNCTION_TIMEOUT");
    }
    FunctionTimeout(const FunctionTimeout&) = delete;
    FunctionTimeout& operator=(const FunctionTimeout&) = delete;

private:
    bool had_;
    QByteArray before_;
};

bool xvfbRunPresent() { return !QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty(); }

// Generous for a loaded machine: a server to start, a group to be asked to
// end and then killed.
constexpr int kUpWaitMs = 60000;
constexpr int kGoneWaitMs = 20000;
} // namespace

class ChildProcessTest : public QObject {
    Q_OBJECT
    qltest::TempDir temp;

    // The row's command, which writes the file `up` names once all it
    // starts runs.
    QStringList command(const QString& up) const {
        QFETCH(QString, script);
        QFETCH(bool, underX);
        const QStringList shell{QStringLiteral("/bin/sh"), QStringLiteral("-c"), script, up};
        if (!underX) return shell;
        return QStringList{QStringLiteral("xvfb-run"), QStringLiteral("-a"), QStringLiteral("-s"),
                           QStringLiteral("-screen 0 320x240x24")} + shell;
    }

    // A child ended by a signal leaves what it wrote in its temporary
    // folder (xvfb-run its own folder there): this test's.
    QProcessEnvironment environment() const {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("TMPDIR"), temp.path());
        return e;
    }

    // The rows' children. Each starts its last process before it writes
    // `up`, so that all are counted.
    struct Group {
        const char* name;
        QString script;   // $0 names the file to write once up
        bool underX;      // run under xvfb-run
        int atLeast;      // processes of the child's, itself counted
    };
    static QList<Group> groupRows() {
        return {{"a shell and the program it started", QStringLiteral("sleep 300 & echo up >\"$0\"; wait"), false, 2},
                {"one that does not end when asked",
                 QStringLiteral("trap '' TERM HUP INT; sleep 300 & echo up >\"$0\"; wait"), false, 2},
                {"xvfb-run, its X server and its program", QStringLiteral("sleep 300 & echo up >\"$0\"; wait"), true, 4}};
    }
    static void groupColumns() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("underX");
        QTest::addColumn<int>("atLeast");
    }

private slots:
    void groups_data() {
        groupColumns();
        for (const Group& g : groupRows()) QTest::newRow(g.name) << g.script << g.underX << g.atLeast;
    }

    // A child taking too long is ended with everything it started.
    void timedOutChildEndsWithItsGroup_data() { groups_data(); }
    void timedOutChildEndsWithItsGroup() {
        QFETCH(bool, underX);
        QFETCH(int, atLeast);
        if (underX && !xvfbRunPresent()) QSKIP("no xvfb-run");
        QVERIFY(temp.isValid());
        const QString up = temp.filePath(QStringLiteral("up"));
        QFile::remove(up);
        qltest::ChildProcess child;
        child.setProcessEnvironment(environment());
        const QStringList c = command(up);
        child.start(c.first(), c.mid(1));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(up), kUpWaitMs);
        QList<Process> all = descendantsOf(child.processId());
        all.prepend(processOf(child.processId()));
        QVERIFY2(all.size() >= atLeast, qPrintable(stillRunning(all).join(u' ')));
        const QList<Process> servers = xServersIn(all);
        QCOMPARE(servers.size(), underX ? 1 : 0);
        QVERIFY(!child.endsWithin(100));
        const QStringList left = leftAfter(all, kGoneWaitMs);
        QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("still running: ") + left.join(u' ')));
        QCOMPARE(xServerLocksLeft(servers), QStringList());
    }

    // A test program killed outright takes every child it started with it,
    // and what they started: killed by its id, or by its name as killall
    // kills (every process of that name at once; here only those below the
    // program and itself, so as to spare other runs of it).
    void childrenEndWithAKilledTestProgram_data() {
        groupColumns();
        QTest::addColumn<bool>("byName");
        for (const Group& g : groupRows())
            for (const bool byName : {false, true})
                QTest::addRow("%s, killed by %s", g.name, byName ? "name" : "id")
                    << g.script << g.underX << g.atLeast << byName;
    }
    void childrenEndWithAKilledTestProgram() {
        QFETCH(bool, underX);
        QFETCH(int, atLeast);
        QFETCH(bool, byName);
        if (underX && !xvfbRunPresent()) QSKIP("no xvfb-run");
        QVERIFY(temp.isValid());
        const QString up = temp.filePath(QStringLiteral("up")), id = temp.filePath(QStringLiteral("id"));
        QFile::remove(up);
        QFile::remove(id);
        QProcessEnvironment e = environment();
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        e.insert(QStringLiteral("QL_CHILD_COMMAND"), command(up).join(u'\n'));
        e.insert(QStringLiteral("QL_CHILD_ID"), id);
        e.insert(QStringLiteral("QTEST_DISABLE_STACK_DUMP"), QStringLiteral("1"));
        qltest::ChildProcess program;
        program.setProcessEnvironment(e);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QStringLiteral(QL_CRASHING_TESTS_PROGRAM), {QStringLiteral("StartingClass")});
        QVERIFY(program.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(up), kUpWaitMs);
        QFile idFile(id);
        QVERIFY(idFile.open(QIODevice::ReadOnly));
        const qint64 childId = idFile.readAll().toLongLong();
        QVERIFY(childId > 0);
        // Everything below the test program: its child and what that
        // started, and the watcher that ends them.
        const QList<Process> all = descendantsOf(program.processId());
        QList<Process> family = descendantsOf(childId);
        family.prepend(processOf(childId));
        QVERIFY2(family.size() >= atLeast, qPrintable(stillRunning(all).join(u' ')));
        const QList<Process> servers = xServersIn(all);
        QCOMPARE(servers.size(), underX ? 1 : 0);

        const Process self = processOf(program.processId());
        QList<Process> named;
        if (byName) {
            for (const Process& p : QList<Process>{self} + all)
                if (p.name == self.name) named << p;
        } else {
            named << self;
        }
        // (the watcher, outside every child's group, is there to end them)
        QVERIFY2(all.size() > family.size(), qPrintable(stillRunning(all).join(u' ')));
        for (const Process& p : named) QCOMPARE(::kill(pid_t(p.pid), SIGKILL), 0);
        QVERIFY(program.waitForFinished(kGoneWaitMs));
        QCOMPARE(program.exitStatus(), QProcess::CrashExit);
        const QStringList left = leftAfter(all, kGoneWaitMs);
        QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("still running: ") + left.join(u' ')));
        QCOMPARE(xServerLocksLeft(servers), QStringList());
    }

    // The time a child is given is the default's share of QtTest's five
    // minutes for a function, taken of the time the run gives instead.
    void limitGrowsWithTheFunctionTimeout_data() {
        QTest::addColumn<QByteArray>("functionTimeout");   // null: unset
        QTest::addColumn<int>("defaultMs");
        QTest::addColumn<int>("limitMs");
        QTest::addColumn<int>("childMs");                  // what the child takes
        QTest::addColumn<bool>("ends");                    // within its limit
        QTest::newRow("unset: the default") << QByteArray() << 1000 << 1000 << 3000 << false;
        QTest::newRow("not a number: the default") << QByteArray("soon") << 1000 << 1000 << 3000 << false;
        QTest::newRow("a full run's fifteen minutes") << QByteArray("900000") << 1000 << 3000 << 1500 << true;
        QTest::newRow("the instrumented run's 55 minutes") << QByteArray("3300000") << 1000 << 11000 << 3000 << true;
        QTest::newRow("half a minute") << QByteArray("30000") << 3000 << 300 << 1500 << false;
    }
    void limitGrowsWithTheFunctionTimeout() {
        QFETCH(QByteArray, functionTimeout);
        QFETCH(int, defaultMs);
        QFETCH(int, limitMs);
        QFETCH(int, childMs);
        QFETCH(bool, ends);
        const FunctionTimeout run(functionTimeout);
        QCOMPARE(qltest::childTimeLimitMs(defaultMs), limitMs);
        qltest::ChildProcess child;
        child.start(QStringLiteral("sleep"), {QString::number(childMs / 1000.0)});
        QCOMPARE(child.endsWithin(defaultMs), ends);
        if (ends) QCOMPARE(child.exitCode(), 0);
    }
};
QL_REGISTER_TEST(ChildProcessTest)
#include "ChildProcessTest.moc"
