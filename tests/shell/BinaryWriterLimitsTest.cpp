// The binary form keeps every text in a field of fixed width. A text that
// does not fit is refused with the field named, never cut: a cut prompt is
// a teacher's text lost without a word.
#include "ReaderTestSupport.h"
#include "common/TestRegistry.h"
#include "shell/BinaryFormat.h"
#include "shell/Dispatch.h"
#include "shell/OpenActivityFile.h"
#include "shell/ReaderErrors.h"
#include <QFileInfo>
#include "common/ChildProcess.h"
#include <QTest>

namespace {
QByteArray longText(int n) {
    QByteArray t;
    for (int i = 0; i < n; ++i) t += char('a' + i % 26);
    return t;
}

// Puts text into the named field of what the fixture filled.
void setField(const QString& field, const QByteArray& text) {
    if (field == "prompt") PromptItems.set(1, text);
    else if (field == "instruction") MatchInstruction = text;
    else if (field == "cell") GridCells[1][0] = text;
    else if (field == "dialogue line") DialogueLinesB[0] = text;
    else if (field == "question") MultiChoiceQuestions[0] = text;
    else if (field == "answer") MultiChoiceAnswers[0][1] = text;
    else if (field == "word") MixGapWords[2] = text;
    else if (field == "Find it! answer") MixGapFindAnswers[1] = text;
}

// What the reader gives back for the field after a write and a read.
QByteArray fieldOf(const QString& field) {
    if (field == "prompt") return PromptItems[1];
    if (field == "instruction") return MatchInstruction;
    if (field == "cell") return GridCells[1][0];
    if (field == "dialogue line") return DialogueLinesB[0];
    if (field == "question") return MultiChoiceQuestions[0];
    if (field == "answer") return MultiChoiceAnswers[0][1];
    if (field == "word") return MixGapWords[2];
    if (field == "Find it! answer") return MixGapFindAnswers[1];
    return {};
}

// Reads a text-form fixture into the module state; its kind, or None.
ActivityKind readFixture(const QString& fixture) {
    const ActivityKind kind = KindByPathEnding(QFile::encodeName(fixture));
    ReadActivityOptions o;
    o.webFetch = false;
    const QByteArray path = QFile::encodeName(QStringLiteral(QL_TEST_DATA_DIR "/") + fixture);
    return ReadActivityFile(kind, path, o) == 0 ? kind : ActivityKind::None;
}
} // namespace

class BinaryWriterLimitsTest : public QObject {
    Q_OBJECT
private slots:
    void textsLongerThanTheirField_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("width");
        QTest::addColumn<QByteArray>("named");
        QTest::newRow("prompt") << "lesson.QDL" << "prompt" << 200 << QByteArray("prompt of item 2 is 201 characters long");
        QTest::newRow("instruction") << "pictures.QDP" << "instruction" << 200 << QByteArray("instruction is 201");
        QTest::newRow("grid cell") << "grid.QGR" << "cell" << 200 << QByteArray("cell in row 2, column 1 is 201");
        QTest::newRow("dialogue line") << "dialogue.QDD" << "dialogue line" << 300 << QByteArray("line of B 1 is 301");
        QTest::newRow("quiz question") << "quiz.QDM" << "question" << 1000 << QByteArray("question 1 is 1001");
        QTest::newRow("quiz answer") << "quiz.QDM" << "answer" << 200 << QByteArray("question 1, answer 2 is 201");
        QTest::newRow("mix-and-gap word") << "text.QTX" << "word" << 50 << QByteArray("word 2 is 51");
        QTest::newRow("Find it! answer") << "text.QTX" << "Find it! answer" << 300
                                         << QByteArray("Find it! answer of pair 1 is 301");
    }
    // One character over: refused, the field and item named, nothing written.
    void textsLongerThanTheirField() {
        QFETCH(QString, fixture);
        QFETCH(QString, field);
        QFETCH(int, width);
        QFETCH(QByteArray, named);
        ReaderTestEnv env;
        const ActivityKind kind = readFixture(fixture);
        QVERIFY(kind != ActivityKind::None);
        if (field == "Find it! answer") MixGapFindPairCount = 1;
        setField(field, longText(width + 1));
        const QByteArray out = env.bytePath("out." + QString::fromLatin1(KindFileKey(kind)));
        QCOMPARE(WriteBinaryActivityFile(out, KindFileKey(kind)), readerr::Overflow);
        QVERIFY2(ReadFailureDetail.contains(named), ReadFailureDetail.constData());
        QVERIFY2(ReadFailureDetail.contains("holds " + QByteArray::number(width)), ReadFailureDetail.constData());
        QVERIFY(!QFileInfo::exists(QFile::decodeName(BinaryWritePath(out))));
    }

    // The first fault in file order is the one named: a long prompt before
    // a missing recording.
    void firstFaultIsNamed() {
        ReaderTestEnv env;
        QCOMPARE(readFixture("lesson.QDL"), ActivityKind::TextMatch);
        setField("prompt", longText(201));
        WholeFileSoundPath = env.bytePath("missing.wav");
        QCOMPARE(WriteBinaryActivityFile(env.bytePath("out.qdl"), "qdl"), readerr::Overflow);
        QVERIFY2(ReadFailureDetail.contains("prompt of item 2"), ReadFailureDetail.constData());
    }

    // A text that fills its field exactly, or is longer only by blanks that
    // a reader drops anyway, is written and read back whole.
    void textsThatFit_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("blanks");
        QTest::newRow("prompt, full") << "lesson.QDL" << "prompt" << 200 << 0;
        QTest::newRow("prompt, trailing blanks") << "lesson.QDL" << "prompt" << 200 << 40;
        QTest::newRow("quiz question, full") << "quiz.QDM" << "question" << 1000 << 0;
        QTest::newRow("mix-and-gap word, trailing blanks") << "text.QTX" << "word" << 50 << 3;
    }
    void textsThatFit() {
        QFETCH(QString, fixture);
        QFETCH(QString, field);
        QFETCH(int, width);
        QFETCH(int, blanks);
        ReaderTestEnv env;
        const ActivityKind kind = readFixture(fixture);
        QVERIFY(kind != ActivityKind::None);
        const QByteArray text = longText(width);
        setField(field, text + QByteArray(blanks, ' '));
        const QByteArray out = env.bytePath("out." + QString::fromLatin1(KindFileKey(kind)));
        QCOMPARE(WriteBinaryActivityFile(out, KindFileKey(kind)), 0);
        ReadActivityOptions o;
        o.webFetch = false;
        QCOMPARE(ReadActivityFile(kind, BinaryWritePath(out), o), 0);
        QCOMPARE(fieldOf(field), text);
    }

    // The tool refuses the text file with a message that names the field and
    // exits non-zero; no binary file appears.
    void binarizeRefusesACutPrompt() {
        const QString tool = QStringLiteral(QL_BINARIZE_PROGRAM);
        if (!QFileInfo(tool).isExecutable()) QSKIP("ql-binarize is not built");
        ReaderTestEnv env;
        QByteArray lesson = ReadAll(QStringLiteral(QL_TEST_DATA_DIR "/lesson.QDL"));
        const QByteArray prompt = "Listen to the whole dialogue and then " + longText(220);
        lesson.replace("\r\ncat\r\n", "\r\n" + prompt + "\r\n");
        QVERIFY(lesson.contains(prompt));
        env.write("long.QDL", lesson);
        env.write("long_sounds/hello.wav", ReadAll(QStringLiteral(QL_TEST_DATA_DIR "/lesson_sounds/hello.wav")));
        qltest::ChildProcess run;
        run.start(tool, {env.path("long.QDL")});
        QVERIFY(run.endsWithin(60000));
        const QByteArray err = run.readAllStandardError();
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QVERIFY(run.exitCode() != 0);
        QVERIFY2(err.contains("prompt of item 2 is 258 characters long"), err.constData());
        QVERIFY2(err.contains("long.QDL"), err.constData());
        QVERIFY(!QFileInfo::exists(env.path("long.qdl3")));
    }
};
QL_REGISTER_TEST(BinaryWriterLimitsTest)
#include "BinaryWriterLimitsTest.moc"
