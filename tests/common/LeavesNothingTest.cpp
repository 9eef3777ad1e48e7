// Every test program runs in a temporary folder of its own, which it
// removes as it ends, and a run whose tests left something there fails
// (TestMain). QtTest ends a listing of a class's functions or rows by
// exit(), before any destructor runs: a class that made its folder as it
// was made left it behind on every listing (the row shares of test_app list
// every class a dozen times a run). Each class of this program is listed
// here in a program of its own, in a temporary folder of this test's own.
#include "common/TestRegistry.h"
#include <QCoreApplication>
#include <QDir>
#include "common/ChildProcess.h"
#include <QTemporaryDir>
#include <QTest>

class LeavesNothingTest : public QObject {
    Q_OBJECT

    static QStringList entriesOf(const QString& folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
    }

private slots:
    void listingAClassLeavesNothing_data() {
        QTest::addColumn<QString>("testClass");
        for (const qltest::Entry& e : qltest::registry())
            if (qstrcmp(e.name, "LeavesNothingTest") != 0) QTest::newRow(e.name) << QString::fromLatin1(e.name);
    }
    void listingAClassLeavesNothing() {
        QFETCH(QString, testClass);
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QStringList before = entriesOf(temp.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), temp.path());
        env.remove(QStringLiteral("QL_TEST_SHARD"));
        qltest::ChildProcess program;
        program.setProcessEnvironment(env);
        program.start(QCoreApplication::applicationFilePath(), {testClass, QStringLiteral("-datatags")});
        QVERIFY2(program.endsWithin(120000), "the listing did not end");
        const QByteArray err = program.readAllStandardError();
        QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0, err.right(2000).constData());
        QCOMPARE(entriesOf(temp.path()), before);
    }
};

QL_REGISTER_TEST(LeavesNothingTest)
#include "LeavesNothingTest.moc"
