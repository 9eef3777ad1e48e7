// A test program whose test crashes ends at once, failed, whichever of its
// classes crashes: a continuous integration run reports the crash instead
// of running into its time limit. A class asked for by name that the
// program lacks fails it too: a misspelt ctest entry is no empty pass.
#include "common/TestRegistry.h"
#include "common/ChildProcess.h"
#include <QTemporaryDir>
#include <QTest>

class TestProgramCrashTest : public QObject {
    Q_OBJECT
private slots:
    void crashEndsTheProgram_data() {
        QTest::addColumn<QString>("askedClass");   // on the command line; empty runs every class
        QTest::addColumn<QString>("crashClass");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("exitCode");         // of a program that ends without a crash; -1 crashes
        for (const char* cls : {"FirstClass", "LaterClass"})
            for (const char* kind : {"null", "abort", "divide", "thread"})
                QTest::addRow("%s, %s", cls, kind)
                    << QString() << QString::fromLatin1(cls) << QString::fromLatin1(kind) << -1;
        QTest::newRow("a class asked for by name") << QStringLiteral("LaterClass") << QString() << QString() << 0;
        QTest::newRow("a class the program lacks") << QStringLiteral("NoSuchClass") << QString() << QString() << 1;
    }
    void crashEndsTheProgram() {
        QFETCH(QString, askedClass);
        QFETCH(QString, crashClass);
        QFETCH(QString, kind);
        QFETCH(int, exitCode);
        // A program that crashes leaves its temporary folder: it lies in
        // one of this test's own.
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        qltest::ChildProcess program;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("TMPDIR"), temp.path());
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        e.insert(QStringLiteral("QL_CRASH_CLASS"), crashClass);
        e.insert(QStringLiteral("QL_CRASH_KIND"), kind);
        // No debugger run and no core written for a crash that is meant.
        e.insert(QStringLiteral("QTEST_DISABLE_STACK_DUMP"), QStringLiteral("1"));
        e.insert(QStringLiteral("QTEST_DISABLE_CORE_DUMP"), QStringLiteral("1"));
        program.setProcessEnvironment(e);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QStringLiteral(QL_CRASHING_TESTS_PROGRAM),
                      askedClass.isEmpty() ? QStringList() : QStringList{askedClass});
        QVERIFY(program.waitForStarted());
        // Far beyond what the two small classes take, even instrumented.
        const bool ended = program.endsWithin(30000);
        const QByteArray output = program.readAll();
        QVERIFY2(ended, output.right(2000).constData());
        if (exitCode >= 0) {
            QVERIFY2(program.exitStatus() == QProcess::NormalExit, output.constData());
            QVERIFY2(program.exitCode() == exitCode, output.constData());
            return;
        }
        QVERIFY2(!output.contains("no crash of kind"), output.constData());
        // Ended by the crash's signal, or by a sanitizer's report of it.
        QVERIFY2(program.exitStatus() == QProcess::CrashExit || program.exitCode() != 0, output.constData());
        // Told once, not over and over (a sanitizer's abort after its own
        // report may be told as well).
        QVERIFY2(output.count("Received signal") <= 2, output.right(2000).constData());
    }
};
QL_REGISTER_TEST(TestProgramCrashTest)
#include "TestProgramCrashTest.moc"
