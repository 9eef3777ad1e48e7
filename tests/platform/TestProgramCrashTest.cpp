// A test program whose test crashes ends at once, failed, whichever of its
// classes crashes: a continuous integration run reports the crash instead
// of running into its time limit.
#include "common/TestRegistry.h"
#include <QProcess>
#include <QTest>

class TestProgramCrashTest : public QObject {
    Q_OBJECT
private slots:
    void crashEndsTheProgram_data() {
        QTest::addColumn<QString>("crashClass");
        QTest::addColumn<QString>("kind");
        for (const char* cls : {"FirstClass", "LaterClass"})
            for (const char* kind : {"null", "abort", "divide", "thread"})
                QTest::addRow("%s, %s", cls, kind) << QString::fromLatin1(cls) << QString::fromLatin1(kind);
    }
    void crashEndsTheProgram() {
        QFETCH(QString, crashClass);
        QFETCH(QString, kind);
        QProcess program;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        e.insert(QStringLiteral("QL_CRASH_CLASS"), crashClass);
        e.insert(QStringLiteral("QL_CRASH_KIND"), kind);
        // No debugger run and no core written for a crash that is meant.
        e.insert(QStringLiteral("QTEST_DISABLE_STACK_DUMP"), QStringLiteral("1"));
        e.insert(QStringLiteral("QTEST_DISABLE_CORE_DUMP"), QStringLiteral("1"));
        program.setProcessEnvironment(e);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QStringLiteral(QL_CRASHING_TESTS_PROGRAM), {});
        QVERIFY(program.waitForStarted());
        // Far beyond what the two small classes take, even instrumented.
        const bool ended = program.waitForFinished(30000);
        if (!ended) {
            program.kill();
            program.waitForFinished();
        }
        const QByteArray output = program.readAll();
        QVERIFY2(ended, output.right(2000).constData());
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
