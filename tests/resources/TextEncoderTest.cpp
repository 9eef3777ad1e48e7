/*
 * Runs the build-time text encoder as a child process on small sources, checking the exact bytes
 * it writes for accepted input and, for refused input, a nonzero exit with no output file. run
 * writes the source into a temporary directory, starts the encoder with the resource number and
 * the input and output paths, and returns its exit code. Failures of the harness itself come back
 * as -100 to -102, so refuses can tell them apart from a refusal by the encoder.
 */
#include "common/TestRegistry.h"

#include <QFile>
#include "common/ChildProcess.h"
#include <QTemporaryDir>
#include <QTest>

// The build-time encoder on small inputs: what it writes for good sources
// and that it stops the build for bad ones.
class TextEncoderTest : public QObject {
    Q_OBJECT

    static int run(int resource, const QByteArray& source, QByteArray& output, bool& written) {
        // The temporary directory and its files are removed when run returns, so the output is
        // read before then.
        QTemporaryDir dir;
        const QString in = dir.filePath(QStringLiteral("in.txt"));
        const QString out = dir.filePath(QStringLiteral("out"));
        QFile f(in);
        // The negative codes mark harness failures, which no encoder refusal is taken to use.
        if (!f.open(QIODevice::WriteOnly)) return -100;
        f.write(source);
        f.close();
        qltest::ChildProcess p;
        p.start(QStringLiteral(QL_TEXT_ENCODER), {QString::number(resource), in, out});
        // The encoder gets at most 60 s; a hang is reported as -101.
        if (!p.endsWithin(60000)) return -101;
        QFile o(out);
        // Whether the file exists is kept apart from its content, so that refusals can be checked
        // for leaving nothing behind.
        written = o.exists();
        if (written && o.open(QIODevice::ReadOnly)) output = o.readAll();
        // A crash gives -102, which refuses rejects, so only a normal nonzero exit counts as a
        // refusal.
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -102;
    }

private slots:
    void encodes_data() {
        QTest::addColumn<int>("resource");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("expected");
        // Each LF in the source becomes CR LF, the blank line included, and the UTF-8 text comes
        // out in a single-byte code page.
        QTest::newRow("English and Polish labels") << 400
            << QByteArray("101\tCheck\t\n\n701\tSprawd\xC5\xBA\t\n")
            << QByteArray("101\tCheck\t\r\n\r\n701\tSprawd\x9F\t\r\n");
        QTest::newRow("Welsh vowel in 1252") << 400 << QByteArray("406\tYn \xC3\xB4l\t\n")
            << QByteArray("406\tYn \xF4l\t\r\n");
        // A last line without a line end still gets CR LF, and the blank before the closing TAB is
        // kept.
        QTest::newRow("German table") << 405 << QByteArray("12001\tPr\xC3\xBC" "fen \t") << QByteArray("12001\tPr\xFC" "fen \t\r\n");
        QTest::newRow("Polish interface") << 409 << QByteArray("20343\tNie \xC5\x82\xC4\x85" "ka\t\n")
            << QByteArray("20343\tNie \xB3\xB9ka\t\r\n");
        // The BOM is dropped and an existing CR LF is not doubled.
        QTest::newRow("source with BOM and CR LF") << 403 << QByteArray("\xEF\xBB\xBF" "10623\tYes\t\r\n")
            << QByteArray("10623\tYes\t\r\n");
        // Resource 999 holds plain lines without ids or TABs, and it is encoded all the same.
        QTest::newRow("unit index lines") << 999 << QByteArray("L'\xC3\xA9" "ducation\n1\n")
            << QByteArray("L'\xE9" "ducation\r\n1\r\n");
    }
    void encodes() {
        QFETCH(int, resource);
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, expected);
        QByteArray output;
        bool written = false;
        QCOMPARE(run(resource, source, output, written), 0);
        QVERIFY(written);
        QCOMPARE(output, expected);
    }

    void refuses_data() {
        QTest::addColumn<int>("resource");
        QTest::addColumn<QByteArray>("source");
        QTest::newRow("w circumflex has no place in 1252") << 400 << QByteArray("406\tD\xC5\xB5r\t\n");
        QTest::newRow("Polish letter in a German text") << 405 << QByteArray("12001\t\xC4\x85\t\n");
        QTest::newRow("snowman in a Polish label")
            << 400 << QByteArray("701\t\xE2\x98\x83\t\n");
        QTest::newRow("id outside its table") << 403 << QByteArray("9801\tx\t\n");
        QTest::newRow("closing TAB missing") << 403 << QByteArray("10001\tx\n");
        QTest::newRow("empty text") << 403 << QByteArray("10001\t\t\n");
        QTest::newRow("TAB inside the text") << 403 << QByteArray("10001\ta\tb\t\n");
        QTest::newRow("id not a number") << 403 << QByteArray("1000x\ta\t\n");
        QTest::newRow("C1 control") << 403 << QByteArray("10001\ta\xC2\x81\t\n");
        QTest::newRow("not UTF-8") << 403 << QByteArray("10001\t\xFF\t\n");
        QTest::newRow("unknown resource") << 411 << QByteArray("10001\ta\t\n");
    }
    void refuses() {
        QFETCH(int, resource);
        QFETCH(QByteArray, source);
        QByteArray output;
        bool written = false;
        const int code = run(resource, source, output, written);
        // Requiring a code above -100 keeps a harness failure from passing as a refusal.
        QVERIFY(code != 0 && code > -100);
        QVERIFY2(!written, "a refused source must leave no output behind");
    }
};

QL_REGISTER_TEST(TextEncoderTest)
#include "TextEncoderTest.moc"
