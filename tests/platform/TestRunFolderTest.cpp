// Each test program runs in a temporary folder of its own, which it removes
// as it ends; a run whose tests left anything there fails. A run ended
// before it could remove it (a crash, a time limit) leaves it to a later
// run, which removes it once it is old enough and nobody holds its lock: a
// live run's folder is never taken. What the libraries keep for the user
// lies in the run's folder too, so that a run on a new machine (an empty
// HOME and TMPDIR, no XDG_* folders: a root shell, a container, CI) leaves
// nothing in either.
#include "common/TestRegistry.h"
#include <QDir>
#include <QDirIterator>
#include "common/ChildProcess.h"
#include <QTemporaryDir>
#include <QTest>

namespace {
// A new machine's user: a HOME and TMPDIR of the test's own and none of the
// session's folders.
struct NewMachine {
    QTemporaryDir home, temp;
    QProcessEnvironment environment() const {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        for (const QString& name : e.keys())
            if (name.startsWith(QLatin1String("XDG_")) || name.startsWith(QLatin1String("QL_"))) e.remove(name);
        e.insert(QStringLiteral("HOME"), home.path());
        e.insert(QStringLiteral("TMPDIR"), temp.path());
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // No debugger run and no core written for a crash that is meant.
        e.insert(QStringLiteral("QTEST_DISABLE_STACK_DUMP"), QStringLiteral("1"));
        e.insert(QStringLiteral("QTEST_DISABLE_CORE_DUMP"), QStringLiteral("1"));
        return e;
    }
};

// Everything below folder, as paths inside it.
QStringList everythingIn(const QString& folder) {
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) found << QDir(folder).relativeFilePath(it.next());
    found.sort();
    return found;
}

QStringList runFoldersIn(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("ql-crashing-tests-run-??????")},
                                  QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

void start(qltest::ChildProcess& program, const QProcessEnvironment& e, const QString& testClass) {
    program.setProcessEnvironment(e);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(QL_CRASHING_TESTS_PROGRAM), {testClass});
}

// Runs one class of the child program to its end; false if it did not end.
bool run(qltest::ChildProcess& program, const QProcessEnvironment& e, const QString& testClass) {
    start(program, e, testClass);
    return program.endsWithin(60000);
}
} // namespace

class TestRunFolderTest : public QObject {
    Q_OBJECT
private slots:
    void newMachineKeepsNothing_data() {
        QTest::addColumn<QString>("userFiles");   // what UserFilesClass does
        QTest::newRow("the sound engine started") << QStringLiteral("sound");
        QTest::newRow("a file dialog closed") << QStringLiteral("dialog");
    }
    void newMachineKeepsNothing() {
        QFETCH(QString, userFiles);
        NewMachine machine;
        QVERIFY(machine.home.isValid() && machine.temp.isValid());
        QProcessEnvironment e = machine.environment();
        e.insert(QStringLiteral("QL_USER_FILES"), userFiles);
        qltest::ChildProcess program;
        const bool ended = run(program, e, QStringLiteral("UserFilesClass"));
        const QByteArray output = program.readAll();
        QVERIFY2(ended, output.right(2000).constData());
        QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0,
                 output.right(2000).constData());
        QCOMPARE(everythingIn(machine.home.path()), QStringList());
        QCOMPARE(everythingIn(machine.temp.path()), QStringList());
    }

    void aTestsOwnFileFailsTheRun_data() {
        QTest::addColumn<QString>("where");   // where LeavingClass leaves its file
        QTest::addColumn<QString>("named");   // as the failure names it
        QTest::newRow("the temporary folder") << QStringLiteral("temp") << QStringLiteral("left-by-test");
        QTest::newRow("the config folder") << QStringLiteral("config") << QStringLiteral("xdg-config/left-by-test");
        QTest::newRow("the data folder") << QStringLiteral("data") << QStringLiteral("xdg-data/left-by-test");
        QTest::newRow("the runtime folder") << QStringLiteral("runtime")
                                            << QStringLiteral("xdg-runtime/left-by-test");
    }
    void aTestsOwnFileFailsTheRun() {
        QFETCH(QString, where);
        QFETCH(QString, named);
        NewMachine machine;
        QVERIFY(machine.home.isValid() && machine.temp.isValid());
        QProcessEnvironment e = machine.environment();
        e.insert(QStringLiteral("QL_LEAVE"), where);
        qltest::ChildProcess program;
        const bool ended = run(program, e, QStringLiteral("LeavingClass"));
        const QByteArray output = program.readAll();
        QVERIFY2(ended, output.right(2000).constData());
        // The class passed, the run fails on what it left, and the folder
        // goes all the same.
        QVERIFY2(output.contains("1 passed, 0 failed"), output.right(2000).constData());
        QVERIFY2(output.contains("FAIL!  : the tests left in the temporary folder: " + named.toUtf8() + '\n'),
                 output.right(2000).constData());
        QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 1,
                 output.right(2000).constData());
        QCOMPARE(everythingIn(machine.home.path()), QStringList());
        QCOMPARE(everythingIn(machine.temp.path()), QStringList());
    }

    void laterRunRemovesOnlyEndedRuns_data() {
        QTest::addColumn<bool>("firstLives");      // else it crashed
        QTest::addColumn<QString>("endedRunAge");  // the second run's, in seconds; empty: its own
        QTest::addColumn<bool>("firstKept");
        QTest::newRow("a crashed run's folder, old enough") << false << QStringLiteral("0") << false;
        QTest::newRow("a crashed run's folder, only just made") << false << QString() << true;
        QTest::newRow("a live run's folder, old enough") << true << QStringLiteral("0") << true;
    }
    void laterRunRemovesOnlyEndedRuns() {
        QFETCH(bool, firstLives);
        QFETCH(QString, endedRunAge);
        QFETCH(bool, firstKept);
        NewMachine machine;
        QTemporaryDir flags;
        QVERIFY(machine.home.isValid() && machine.temp.isValid() && flags.isValid());
        const QString goOn = flags.filePath(QStringLiteral("go-on"));

        qltest::ChildProcess first;
        QProcessEnvironment e = machine.environment();
        if (firstLives) {
            e.insert(QStringLiteral("QL_WAIT_FOR"), goOn);
            start(first, e, QStringLiteral("WaitingClass"));
            QVERIFY(first.waitForStarted());
            QTRY_VERIFY_WITH_TIMEOUT(runFoldersIn(machine.temp.path()).size() == 1 &&
                                         QFile::exists(machine.temp.filePath(runFoldersIn(machine.temp.path()).at(0) +
                                                                             QStringLiteral("/kept-while-waiting"))),
                                     30000);
        } else {
            e.insert(QStringLiteral("QL_CRASH_CLASS"), QStringLiteral("FirstClass"));
            e.insert(QStringLiteral("QL_CRASH_KIND"), QStringLiteral("abort"));
            QVERIFY(run(first, e, QStringLiteral("FirstClass")));
            QVERIFY(first.exitStatus() == QProcess::CrashExit || first.exitCode() != 0);
        }
        const QStringList firstFolder = runFoldersIn(machine.temp.path());
        QCOMPARE(firstFolder.size(), 1);

        QProcessEnvironment later = machine.environment();
        if (!endedRunAge.isEmpty()) later.insert(QStringLiteral("QL_TEST_ENDED_RUN_AGE"), endedRunAge);
        qltest::ChildProcess second;
        const bool secondEnded = run(second, later, QStringLiteral("LaterClass"));
        const QByteArray secondOutput = second.readAll();
        QVERIFY2(secondEnded && second.exitStatus() == QProcess::NormalExit && second.exitCode() == 0,
                 secondOutput.right(2000).constData());
        // The second run's own folder is gone; the first's as expected.
        QCOMPARE(runFoldersIn(machine.temp.path()), firstKept ? firstFolder : QStringList());

        if (firstLives) {
            QVERIFY(QFile::exists(machine.temp.filePath(firstFolder.at(0) + QStringLiteral("/kept-while-waiting"))));
            QFile go(goOn);
            QVERIFY(go.open(QIODevice::WriteOnly));
            go.close();
            const bool ended = first.endsWithin(60000);
            const QByteArray output = first.readAll();
            QVERIFY2(ended && first.exitStatus() == QProcess::NormalExit && first.exitCode() == 0,
                     output.right(2000).constData());
            QCOMPARE(everythingIn(machine.temp.path()), QStringList());
        }
        QCOMPARE(everythingIn(machine.home.path()), QStringList());
    }
};
QL_REGISTER_TEST(TestRunFolderTest)
#include "TestRunFolderTest.moc"
