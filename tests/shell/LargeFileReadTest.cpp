// Large binary files are read piece by piece rather than whole. These tests
// force that path on the small fixtures (a read limit of 0, a buffer of a
// few dozen bytes) and check that it reads exactly what the whole read
// reads, and that a file shrinking while it is read fails cleanly.
#include "ReaderTestSupport.h"
#include "common/TestRegistry.h"
#include "shell/BinaryFormat.h"
#include "shell/OpenActivityFile.h"
#include "shell/ReaderErrors.h"
#include "shell/StateDump.h"
#include <QDirIterator>
#include <QMap>
#include <QTest>

namespace {
// Restores the reader's piecewise settings when a test ends.
struct PiecewiseRead {
    qint64 limit = BinaryReadWholeLimit, chunk = BinaryReadChunk;
    PiecewiseRead(qint64 newChunk) {
        BinaryReadWholeLimit = 0;
        BinaryReadChunk = newChunk;
    }
    ~PiecewiseRead() {
        BinaryReadWholeLimit = limit;
        BinaryReadChunk = chunk;
        BinaryReadHook = nullptr;
    }
};

// The binary form of a text-form fixture, written from what the text reader read.
QByteArray binaryOfFixture(ReaderTestEnv& env, ActivityKind kind, const QString& fixture) {
    ReadActivityOptions o;
    o.webFetch = false;
    if (ReadActivityFile(kind, QFile::encodeName(QStringLiteral(QL_TEST_DATA_DIR "/") + fixture), o) != 0) return {};
    const QByteArray path = env.bytePath("big." + QString::fromLatin1(KindFileKey(kind)));
    if (WriteBinaryActivityFile(path, KindFileKey(kind)) != 0) return {};
    return BinaryWritePath(path);
}

// Every unpacked medium under the temporary root, by its path below it.
QMap<QString, QByteArray> unpackedMedia(const ReaderTestEnv& env) {
    QMap<QString, QByteArray> out;
    const QString root = env.path("temp");
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        out.insert(p.mid(root.size()), ReadAll(p));
    }
    return out;
}

void clearUnpackedMedia(const ReaderTestEnv& env) { QDir(env.path("temp/play")).removeRecursively(); }

// The fixtures, each with the read buffers given (in bytes): a row per pair.
void addFixtures(std::initializer_list<qint64> chunks) {
    QTest::addColumn<int>("kindNumber");   // an ActivityKind
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<qint64>("chunk");
    const struct {
        const char* name;
        ActivityKind kind;
        const char* file;
    } fixtures[] = {
        {"picture and sound", ActivityKind::PicSound, "picsound.QSS"},
        {"sounds", ActivityKind::SoundMatch, "sounds.QDS"},
        {"text match", ActivityKind::TextMatch, "lesson.QDL"},
        {"dialogue", ActivityKind::Dialogue, "dialogue.QDD"},
        {"multiple choice", ActivityKind::MultiChoice, "quiz.QDM"},
        {"mix and gap", ActivityKind::MixAndGap, "text.QTX"},
        {"grid", ActivityKind::GridMatch, "grid.QGR"},
    };
    for (const auto& f : fixtures)
        for (const qint64 chunk : chunks) {
            const QByteArray row = f.name + QByteArray(", buffer ") + QByteArray::number(chunk);
            QTest::newRow(row.constData()) << int(f.kind) << QString::fromLatin1(f.file) << chunk;
        }
}
} // namespace

class LargeFileReadTest : public QObject {
    Q_OBJECT
private slots:
    // Piecewise and whole reads give the same field list, module state and
    // unpacked media, into empty media folders and with the media in place.
    // A buffer smaller than the widest text field, so that fields straddle
    // refills; and one that holds several fields and part of the next.
    void piecewiseReadMatchesWholeRead_data() { addFixtures({37, 1111}); }
    void piecewiseReadMatchesWholeRead() {
        QFETCH(int, kindNumber);
        const auto kind = ActivityKind(kindNumber);
        QFETCH(QString, fixture);
        ReaderTestEnv env;
        const QByteArray file = binaryOfFixture(env, kind, fixture);
        QVERIFY2(!file.isEmpty(), ReadFailureDetail.constData());
        const QByteArray key = KindFileKey(kind);
        clearUnpackedMedia(env);
        QCOMPARE(ReadBinaryIntoState(file, key, "open"), 0);
        const std::vector<ActivityField> list = ActivityFieldList;
        const QByteArray state = DumpKindState(kind);
        const QMap<QString, QByteArray> media = unpackedMedia(env);

        QFETCH(qint64, chunk);
        PiecewiseRead piecewise(chunk);
        int reads = 0;
        BinaryReadHook = [&] { ++reads; };
        for (const bool inPlace : {false, true}) {
            if (!inPlace) clearUnpackedMedia(env);
            ActivityFieldList.clear();
            QCOMPARE(ReadBinaryIntoState(file, key, "open"), 0);
            QVERIFY(ActivityFieldList == list);
            QL_COMPARE_DUMPS(DumpKindState(kind), state);
            QCOMPARE(unpackedMedia(env), media);
        }
        QVERIFY2(reads > 2, "the file was not read piece by piece");
    }

    // A file cut short between two of its reads fails as a truncated file
    // does and leaves the field list and the module state as they were.
    void fileShrinkingWhileRead_data() {
        QTest::addColumn<int>("kindNumber");   // an ActivityKind
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("atRead");     // 1 the first read, -1 the last
        QTest::addColumn<qint64>("cutTo");   // new size; negative counts from the end
        QTest::newRow("texts cut after the first read") << int(ActivityKind::PicSound) << QStringLiteral("picsound.QSS") << 2 << qint64(100);
        QTest::newRow("emptied while the texts are read") << int(ActivityKind::MixAndGap) << QStringLiteral("text.QTX") << 3 << qint64(0);
        QTest::newRow("last medium one byte short") << int(ActivityKind::PicSound) << QStringLiteral("picsound.QSS") << -1 << qint64(-1);
        QTest::newRow("recording cut while it is copied") << int(ActivityKind::MixAndGap) << QStringLiteral("text.QTX") << -1 << qint64(-200);
        QTest::newRow("question medium cut") << int(ActivityKind::MultiChoice) << QStringLiteral("quiz.QDM") << -1 << qint64(-1);
    }
    void fileShrinkingWhileRead() {
        QFETCH(int, kindNumber);
        const auto kind = ActivityKind(kindNumber);
        QFETCH(QString, fixture);
        QFETCH(int, atRead);
        QFETCH(qint64, cutTo);
        ReaderTestEnv env;
        const QByteArray file = binaryOfFixture(env, kind, fixture);
        QVERIFY2(!file.isEmpty(), ReadFailureDetail.constData());
        const QByteArray key = KindFileKey(kind);
        const QString path = QFile::decodeName(file);
        const QByteArray whole = ReadAll(path);

        PiecewiseRead piecewise(64);
        int reads = 0;
        BinaryReadHook = [&] { ++reads; };
        QCOMPARE(ReadBinaryIntoState(file, key, "open"), 0);
        const int total = reads;
        const int cutAt = atRead > 0 ? atRead : total + 1 + atRead;
        QVERIFY(cutAt >= 1 && cutAt <= total);
        const std::vector<ActivityField> list = ActivityFieldList;
        const QByteArray state = DumpKindState(kind);

        const qint64 newSize = cutTo >= 0 ? cutTo : whole.size() + cutTo;
        clearUnpackedMedia(env);
        reads = 0;
        BinaryReadHook = [&] {
            if (++reads == cutAt) QVERIFY(QFile::resize(path, newSize));
        };
        QCOMPARE(ReadBinaryIntoState(file, key, "open"), int(readerr::PastEnd));
        QCOMPARE(reads, cutAt);   // nothing more is read after the failure
        QVERIFY(ActivityFieldList == list);
        QCOMPARE(DumpKindState(kind), state);
    }
};
QL_REGISTER_TEST(LargeFileReadTest)
#include "LargeFileReadTest.moc"
