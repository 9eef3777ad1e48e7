// Two test classes run by the shared test main, either of which crashes
// when asked: QL_CRASH_CLASS names the class, QL_CRASH_KIND how ("null" a
// write through a null pointer, "abort", "divide" an integer division by
// zero, "thread" a null write on another thread).
#include "common/TestRegistry.h"
#include <QTest>
#include <cstdlib>
#include <thread>

namespace {
void writeThroughNull() {
    volatile int* volatile nowhere = nullptr;
    *nowhere = 1;
}

void crashIfAsked(const char* className) {
    if (qEnvironmentVariable("QL_CRASH_CLASS") != QLatin1String(className)) return;
    const QString kind = qEnvironmentVariable("QL_CRASH_KIND");
    if (kind == QLatin1String("null")) writeThroughNull();
    if (kind == QLatin1String("abort")) std::abort();
    if (kind == QLatin1String("divide")) {
        volatile int one = 1, zero = 0, quotient = 0;
        quotient = one / zero;
    }
    if (kind == QLatin1String("thread")) std::thread(writeThroughNull).join();
    QFAIL(qPrintable("no crash of kind " + kind));
}
} // namespace

class FirstClass : public QObject {
    Q_OBJECT
private slots:
    void crashWhenAsked() { crashIfAsked("FirstClass"); }
};

class LaterClass : public QObject {
    Q_OBJECT
private slots:
    void crashWhenAsked() { crashIfAsked("LaterClass"); }
};

QL_REGISTER_TEST(FirstClass)
QL_REGISTER_TEST(LaterClass)
#include "CrashingTests.moc"
