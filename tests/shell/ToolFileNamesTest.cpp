// The tools open every file the player opens, whatever bytes its name holds:
// a text-form file whose name is no valid UTF-8 reads as it does under a
// plain name.
#include "ReaderTestSupport.h"
#include "common/TestRegistry.h"
#include "common/ChildProcess.h"
#include <QRegularExpression>
#include <QTest>
#include <cstdio>
#include <dirent.h>
#include <sys/stat.h>

namespace {
// A stem that is no valid UTF-8: a Latin-1 "c cedilla" on its own.
const QByteArray OddStem = QByteArray("le\xe7on");

bool toolsBuilt() {
    return QFileInfo(QStringLiteral(QL_DUMP_PROGRAM)).isExecutable() &&
           QFileInfo(QStringLiteral(QL_BINARIZE_PROGRAM)).isExecutable();
}

// Copies a file, or a folder and its files, to a destination named by bytes.
bool copyByBytes(const QString& from, const QByteArray& to) {
    if (QFileInfo(from).isDir()) {
        if (::mkdir(to.constData(), 0700) != 0) return false;
        for (const QString& name : QDir(from).entryList(QDir::Files))
            if (!copyByBytes(from + '/' + name, to + '/' + QFile::encodeName(name))) return false;
        return true;
    }
    const QByteArray data = ReadAll(from);
    FILE* out = std::fopen(to.constData(), "wb");
    if (!out) return false;
    const bool written = std::fwrite(data.constData(), 1, size_t(data.size()), out) == size_t(data.size());
    return std::fclose(out) == 0 && written;
}

// Removes a folder whose entries' names a QDir cannot spell.
struct RemovedByBytes {
    QString folder;
    ~RemovedByBytes() { qltest::ChildProcess::execute(QStringLiteral("/bin/rm"), {QStringLiteral("-rf"), folder}); }
};

struct ToolRun {
    int exitCode = -1;
    QByteArray out, err;
};

// Runs a tool on the one file of folder that ends in extension, handing its
// name over as bytes (a shell's glob), as a file manager or a shell does.
ToolRun runOnFileIn(const QString& tool, const QString& folder, const QString& extension) {
    qltest::ChildProcess p;
    p.setWorkingDirectory(folder);
    p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exec \"$0\" ./*\"$1\""), tool, extension});
    ToolRun r;
    if (!p.endsWithin(60000)) return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// The state without what names the file or its folders.
QByteArray comparable(const QByteArray& dump) {
    static const QRegularExpression named(QStringLiteral("^(ActivityFolder|Opened[A-Za-z]*|[A-Za-z]*Paths?)\t"));
    QByteArray kept;
    for (const QByteArray& line : dump.split('\n'))
        if (!named.match(QString::fromLatin1(line)).hasMatch()) kept += line + '\n';
    return kept;
}

QList<QByteArray> entriesOf(const QByteArray& folder) {
    QList<QByteArray> names;
    if (DIR* d = ::opendir(folder.constData())) {
        while (const dirent* e = ::readdir(d))
            if (e->d_name[0] != '.') names << QByteArray(e->d_name);
        ::closedir(d);
    }
    return names;
}
} // namespace

class ToolFileNamesTest : public QObject {
    Q_OBJECT
private slots:
    void nameThatIsNoUtf8_data() {
        QTest::addColumn<QString>("stem");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("companion");
        QTest::newRow("text match") << "lesson" << ".QDL" << "_sounds";
        QTest::newRow("picture match") << "pictures" << ".QDP" << "_pics";
        QTest::newRow("sound match") << "sounds" << ".QDS" << "_sounds";
        QTest::newRow("picture and sound") << "picsound" << ".QSS" << "_files";
        QTest::newRow("grid match") << "grid" << ".QGR" << "";
        QTest::newRow("dialogue") << "dialogue" << ".QDD" << "_dialsound";
        QTest::newRow("mix and gap") << "text" << ".QTX" << "_sounds";
        QTest::newRow("multiple choice") << "quiz" << ".QDM" << "_files";
    }
    void nameThatIsNoUtf8() {
        QFETCH(QString, stem);
        QFETCH(QString, extension);
        QFETCH(QString, companion);
        if (!toolsBuilt()) QSKIP("the tools are not built");
        ReaderTestEnv env;
        const QString data = QStringLiteral(QL_TEST_DATA_DIR) + '/';
        RemovedByBytes cleanUp{env.path("odd")};
        for (const QString& folder : {QStringLiteral("plain"), QStringLiteral("odd")}) QDir().mkpath(env.path(folder));
        const QByteArray plain = env.bytePath("plain/") + QFile::encodeName(stem);
        const QByteArray odd = env.bytePath("odd/") + OddStem;
        QVERIFY(copyByBytes(data + stem + extension, plain + QFile::encodeName(extension)));
        QVERIFY(copyByBytes(data + stem + extension, odd + QFile::encodeName(extension)));
        if (!companion.isEmpty()) {
            QVERIFY(copyByBytes(data + stem + companion, plain + QFile::encodeName(companion)));
            QVERIFY(copyByBytes(data + stem + companion, odd + QFile::encodeName(companion)));
        }

        const ToolRun reference = runOnFileIn(QStringLiteral(QL_DUMP_PROGRAM), env.path("plain"), extension);
        QCOMPARE(reference.exitCode, 0);
        const ToolRun dumped = runOnFileIn(QStringLiteral(QL_DUMP_PROGRAM), env.path("odd"), extension);
        QVERIFY2(dumped.exitCode == 0, dumped.err.constData());
        QVERIFY(!dumped.out.isEmpty());
        QCOMPARE(comparable(dumped.out), comparable(reference.out));
        // The media of the companion folder were found under the odd stem too.
        if (!companion.isEmpty()) QVERIFY2(dumped.out.contains(companion.toLatin1() + '/'), dumped.out.constData());

        const ToolRun binarized = runOnFileIn(QStringLiteral(QL_BINARIZE_PROGRAM), env.path("odd"), extension);
        QVERIFY2(binarized.exitCode == 0, binarized.err.constData());
        const QByteArray written = binarized.out.trimmed();
        QVERIFY(written.endsWith('3'));
        QVERIFY(entriesOf(env.bytePath("odd")).contains(written.mid(written.lastIndexOf('/') + 1)));
        // The binary form, under the odd name too, reads as the text form does.
        const ToolRun binary = runOnFileIn(QStringLiteral(QL_DUMP_PROGRAM), env.path("odd"), extension.toLower() + '3');
        QVERIFY2(binary.exitCode == 0, binary.err.constData());
        QVERIFY(binary.out.contains("ItemCount\t-\t") || binary.out.contains("Count\t-\t"));
    }
};
QL_REGISTER_TEST(ToolFileNamesTest)
#include "ToolFileNamesTest.moc"
