// Test classes run by the shared test main for the tests of that main, each
// doing its part only when asked, so that a run of every class stays quiet.
// FirstClass and LaterClass crash: QL_CRASH_CLASS names the class,
// QL_CRASH_KIND how ("null" a write through a null pointer, "abort",
// "divide" an integer division by zero, "thread" a null write on another
// thread). LeavingClass leaves a file behind in the place QL_LEAVE names.
// WaitingClass keeps a file of its own in its temporary folder until the
// file QL_WAIT_FOR names is there. UserFilesClass does what writes into the
// user's folders: QL_USER_FILES "sound" starts the sound engine, "dialog"
// closes a file dialog, which keeps its history. StartingClass starts the
// program QL_CHILD_COMMAND names (its arguments one a line) as the tests
// start theirs, writes the child's process id to the file QL_CHILD_ID
// names, and waits a minute for its own end.
#include "common/ChildProcess.h"
#include "common/TestRegistry.h"
#include <QAudioSink>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMediaDevices>
#include <QStandardPaths>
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

class LeavingClass : public QObject {
    Q_OBJECT
private slots:
    void leaveAFileWhenAsked() {
        const QString where = qEnvironmentVariable("QL_LEAVE");
        if (where.isEmpty()) return;
        QString folder;
        if (where == QLatin1String("temp")) folder = QDir::tempPath();
        if (where == QLatin1String("config"))
            folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        if (where == QLatin1String("data"))
            folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        if (where == QLatin1String("runtime")) folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        QVERIFY2(!folder.isEmpty() && QDir().mkpath(folder), qPrintable("no place " + where));
        QFile left(folder + QStringLiteral("/left-by-test"));
        QVERIFY(left.open(QIODevice::WriteOnly));
        QCOMPARE(left.write("left"), qint64(4));
    }
};

class WaitingClass : public QObject {
    Q_OBJECT
private slots:
    void waitWhenAsked() {
        const QString until = qEnvironmentVariable("QL_WAIT_FOR");
        if (until.isEmpty()) return;
        QFile own(QDir::temp().filePath(QStringLiteral("kept-while-waiting")));
        QVERIFY(own.open(QIODevice::WriteOnly));
        own.close();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(until), 60000);
        // The file is gone if another run took this run's folder for an
        // ended one's.
        QVERIFY(own.exists());
        QVERIFY(own.remove());
    }
};

class UserFilesClass : public QObject {
    Q_OBJECT
private slots:
    void writeWhenAsked() {
        const QString what = qEnvironmentVariable("QL_USER_FILES");
        if (what == QLatin1String("sound")) {
            // A short silence on the default output, whether the machine
            // has one or not: the sound system's client starts either way.
            QAudioFormat format;
            format.setSampleRate(8000);
            format.setChannelCount(1);
            format.setSampleFormat(QAudioFormat::Int16);
            QByteArray silence(1600, '\0');
            QBuffer buffer(&silence);
            QVERIFY(buffer.open(QIODevice::ReadOnly));
            QAudioSink sink(QMediaDevices::defaultAudioOutput(), format);
            sink.start(&buffer);
            QTest::qWait(300);
            sink.stop();
        }
        if (what == QLatin1String("dialog")) {
            QFileDialog dialog(nullptr, QStringLiteral("Open"), QDir::tempPath());
            dialog.setOption(QFileDialog::DontUseNativeDialog);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            dialog.reject();
        }
    }
};

class StartingClass : public QObject {
    Q_OBJECT
private slots:
    void startWhenAsked() {
        const QStringList command = qEnvironmentVariable("QL_CHILD_COMMAND").split(u'\n', Qt::SkipEmptyParts);
        if (command.isEmpty()) return;
        qltest::ChildProcess child;
        child.start(command.first(), command.mid(1));
        QVERIFY(child.waitForStarted());
        QFile id(qEnvironmentVariable("QL_CHILD_ID"));
        QVERIFY(id.open(QIODevice::WriteOnly));
        id.write(QByteArray::number(child.processId()));
        id.close();
        QTest::qWait(60000);
    }
};

QL_REGISTER_TEST(FirstClass)
QL_REGISTER_TEST(LaterClass)
QL_REGISTER_TEST(LeavingClass)
QL_REGISTER_TEST(WaitingClass)
QL_REGISTER_TEST(UserFilesClass)
QL_REGISTER_TEST(StartingClass)
#include "CrashingTests.moc"
