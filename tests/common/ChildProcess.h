#pragma once
// A program a test starts. It runs in a process group of its own, which goes
// whole when the test ends it, times it out or is done with it, so that
// what the program started in turn (the X server xvfb-run starts, the test
// program it runs) goes too. Should the test program itself be killed, the
// program dies with it (the system signals it as its parent goes), and a
// watcher outside the test program, which sees the test program go, ends
// what is left of every group the test program started. The watcher has a
// name of its own ("ql-test-watcher"), so a kill by the test program's name
// leaves it.
#include <QProcess>

namespace qltest {

// The time a child of the tests is given where a quiet machine needs far
// less (defaultMs): it grows and shrinks with the time QtTest gives a test
// function (QTEST_FUNCTION_TIMEOUT, five minutes unless set), so that a
// slow run (an instrumented build, a loaded machine) gives its children
// the longer time it gives its functions.
int childTimeLimitMs(int defaultMs);

class ChildProcess : public QProcess {
public:
    explicit ChildProcess(QObject* parent = nullptr);
    ~ChildProcess() override;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Waits for the program to end within childTimeLimitMs(defaultMs); if
    // it has not, ends its group and returns false.
    bool endsWithin(int defaultMs);
    // Ends the program and everything of its group: asked to end first
    // (the X server removes its lock files then), then killed.
    void endGroup();
    // Runs program to its end within childTimeLimitMs(defaultMs); its exit
    // code, or -1 if it crashed or did not end.
    static int execute(const QString& program, const QStringList& arguments, int defaultMs = 60000);

private:
    qint64 group_ = 0;   // the program's process id while its group may live
};

// The processes still running in a process group (zombies not counted).
QList<qint64> runningInGroup(qint64 group);

} // namespace qltest
