#pragma once
// What the benchmarks share. The machine they run on may be busy, so a
// figure is never one time: each round times the thing and its floor back
// to back (in alternating order), the ratio is taken per round, and the
// summary gives the median and the spread (the 10th to 90th percentile) of
// the times and of the ratios. Rounds that warm caches up come first and
// are not counted. Work that a user meets once per process (the first read
// of a file, the first page opened) runs in a fresh child process per round,
// so the memory reused by earlier rounds cannot hide its first-touch cost.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace bench {

struct Spread {
    double median = 0, low = 0, high = 0;   // 50th, 10th and 90th percentile
};
Spread SpreadOf(std::vector<double> values);

// A child run of a program: what it printed, its own messages (its
// standard error: the toolkit's and the sound system's warnings) and its
// peak resident memory in MB (10^6 bytes, as every memory figure of the
// benchmarks).
struct ChildRun {
    bool ok = false;
    QByteArray out;
    QByteArray messages;
    double peakMb = 0;
};
// Runs program with args, waits for it (killing it with SIGTERM after
// killAfterMs when that is > 0, as for a player that never ends by itself).
// The child's messages never reach the table: they are kept in the run and
// appended to the messages log (MessagesLog).
ChildRun RunChild(const QString& program, const QStringList& args, int killAfterMs = 0);
// Where the children's messages go: the file named by QL_BENCH_LOG, else
// ql-bench-messages.log in the temporary folder.
QString MessagesLog();
// The last line of a failed child's messages, for the line that reports it.
QByteArray LastMessage(const ChildRun& run);
// The number a child printed after "ms=" (or "-1").
double ChildMs(const ChildRun& run);
// The number a child printed after "name=" on a line of its own (or "-1").
double ChildValue(const ChildRun& run, const char* name);

// Times `thing` against `floor` for warm-up + rounds rounds; each returns
// its time in ms (or a negative number on failure).
struct Pair {
    Spread thing, floor, ratio;
    int rounds = 0;
    bool failed = false;
};
Pair TimePair(int warmups, int rounds, const std::function<double()>& thing, const std::function<double()>& floor);

// One line of the summary table, and the table's header (with the title of
// the columns after the verdict, when a table has more).
void PrintHeader(const char* more = nullptr);
void PrintRow(const char* what, const Spread& thing, const char* unit, const char* floorName, const Spread& floor,
              const Spread& ratio, const char* goal);
// The same with the row's verdict after its goal: "meets goal" or "misses".
void PrintRow(const char* what, const Spread& thing, const char* unit, const char* floorName, const Spread& floor,
              const Spread& ratio, const char* goal, bool met);
// The same with further columns after the verdict.
void PrintRow(const char* what, const Spread& thing, const char* unit, const char* floorName, const Spread& floor,
              const Spread& ratio, const char* goal, bool met, const char* more);
// Prints usage and answers true when the arguments ask for help (--help or
// -h); the caller then ends with 0 before it runs anything.
bool AnswersHelp(int argc, char** argv, const char* usage);
// The value after option `name` in args, or fallback.
QString OptionValue(const QStringList& args, const char* name, const QString& fallback);
// The load of the machine (1-minute average and cores) for the report.
QByteArray LoadNote();

} // namespace bench
