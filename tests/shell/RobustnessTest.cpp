/*
 * Feeds saved crash inputs, plus one input built here, to the text and binary activity readers.
 * Each input must either read or fail, and a failure must leave the kind's state dump exactly as
 * it was before the read.
 */
#include "ReaderTestSupport.h"
#include "common/TestRegistry.h"
#include "shell/BinaryFormat.h"
#include "shell/ReaderErrors.h"
#include "shell/StateDump.h"
#include "shell/TextReaders.h"
#include <QDirIterator>
#include <QTest>

// The inputs that once broke a reader (tests/shell/data/fuzz/<target>/, named
// after the fuzz target that found them) must read or fail cleanly.
class RobustnessTest : public QObject {
    Q_OBJECT
private slots:
    void savedFuzzInputs_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("binary");
        QTest::addColumn<QByteArray>("key");
        QDirIterator it(QStringLiteral(QL_TEST_DATA_DIR "/fuzz"), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString target = QFileInfo(path).dir().dirName();   // ql-fuzz-<form>-<key>
            const QStringList parts = target.split('-');
            // Folder names have four dash-separated parts: the third says whether the input is
            // binary and the fourth gives the file key; any other folder is skipped.
            if (parts.size() != 4) continue;
            QTest::newRow(qPrintable(target + '/' + it.fileName()))
                << path << (parts[2] == QLatin1String("binary")) << parts[3].toLatin1();
        }
        // And one made here, so that the table is never empty.
        QTest::newRow("number too large for its field") << QString() << false << QByteArray("qdl");
    }
    void savedFuzzInputs() {
        QFETCH(QString, path);
        QFETCH(bool, binary);
        QFETCH(QByteArray, key);
        ReaderTestEnv env;
        const ActivityKind kind = KindOfFileKey(key);
        // The built row is a line-form file whose last field is a number too large for its field.
        const QByteArray bytes = path.isEmpty() ? LineForm({"0", "T", "o", "99999999999999999999999999"}) : ReadAll(path);
        const QByteArray before = DumpKindState(kind);
        const int e = binary ? ReadBinaryActivityBytes(bytes.constData(), bytes.size(), key, "open")
                             : ReadActivityText(kind, bytes);
        // After a successful binary read, copying the field list for the key must also succeed
        // with 0.
        if (e) QCOMPARE(DumpKindState(kind), before);
        else if (binary) QCOMPARE(CopyActivityFieldList(key), 0);
    }
};
QL_REGISTER_TEST(RobustnessTest)
#include "RobustnessTest.moc"
