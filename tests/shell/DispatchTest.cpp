/*
 * Checks how a path is mapped to an activity kind, both by its ending alone and after a raw
 * command line has been trimmed and resolved into a kind and a path. The data-driven slots feed
 * each row through QFETCH, and a last slot spot-checks per-kind facts such as the file key and the
 * front form.
 */
#include "common/TestRegistry.h"
#include "shell/Dispatch.h"
#include <QTest>

// Registering the enum as a metatype lets addColumn and QFETCH carry ActivityKind values.
Q_DECLARE_METATYPE(ActivityKind)

class DispatchTest : public QObject {
    Q_OBJECT
private slots:
    void kindByEnding_data() {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<ActivityKind>("kind");
        // Endings match regardless of case and with or without a trailing 3, as QDL and _dl3 show.
        // The "handl" row shows no dot is needed, while qdl4 shows other trailing digits match
        // nothing.
        QTest::newRow("QDL") << QByteArray("/x/lesson.QDL") << ActivityKind::TextMatch;
        QTest::newRow("_dl3") << QByteArray("/x/_mat_lesson._dl3") << ActivityKind::TextMatch;
        QTest::newRow("qdp3") << QByteArray("/x/a.qdp3") << ActivityKind::PictureMatch;
        QTest::newRow("._DM") << QByteArray("/x/a._DM") << ActivityKind::MultiChoice;
        QTest::newRow("ds3 sound") << QByteArray("/x/a.qds3") << ActivityKind::SoundMatch;
        QTest::newRow("ss3 pic-sound") << QByteArray("/x/a.qss3") << ActivityKind::PicSound;
        QTest::newRow("QTX") << QByteArray("/x/a.QTX") << ActivityKind::MixAndGap;
        QTest::newRow("._DD dialogue") << QByteArray("/x/a._DD") << ActivityKind::Dialogue;
        QTest::newRow("qgr3") << QByteArray("/x/a.qgr3") << ActivityKind::GridMatch;
        QTest::newRow("txt") << QByteArray("/x/notes.txt") << ActivityKind::None;
        QTest::newRow("any word ending dl") << QByteArray("/x/handl") << ActivityKind::TextMatch;
        QTest::newRow("qdl4") << QByteArray("/x/a.qdl4") << ActivityKind::None;
        QTest::newRow("empty") << QByteArray() << ActivityKind::None;
    }
    void kindByEnding() {
        QFETCH(QByteArray, path);
        QFETCH(ActivityKind, kind);
        QCOMPARE(KindByPathEnding(path), kind);
    }

    void commandLine_data() {
        QTest::addColumn<QByteArray>("commandLine");
        QTest::addColumn<ActivityKind>("kind");
        QTest::addColumn<QByteArray>("path");
        // Together, TrimCommandLine and ResolveActivityPath drop surrounding blanks and one pair
        // of enclosing quotes, then need at least five characters: "a.dl" fails and "ab.dl"
        // resolves, quoted or not. Every None row here expects an empty path.
        QTest::newRow("empty") << QByteArray("") << ActivityKind::None << QByteArray();
        QTest::newRow("blanks only") << QByteArray("   ") << ActivityKind::None << QByteArray();
        QTest::newRow("plain") << QByteArray("  /home/p/lesson.QDL ") << ActivityKind::TextMatch
                               << QByteArray("/home/p/lesson.QDL");
        QTest::newRow("quoted with blanks")
            << QByteArray("\"/home/p/my files/story.qtx3\"") << ActivityKind::MixAndGap
            << QByteArray("/home/p/my files/story.qtx3");
        QTest::newRow("quoted inner too short") << QByteArray("\"a.dl\"") << ActivityKind::None << QByteArray();
        QTest::newRow("too short") << QByteArray("a.dl") << ActivityKind::None << QByteArray();
        QTest::newRow("five letters") << QByteArray("ab.dl") << ActivityKind::TextMatch << QByteArray("ab.dl");
        QTest::newRow("quoted unknown") << QByteArray("\"/x/readme.txt\"") << ActivityKind::None << QByteArray();
        // Only one pair of quotes is removed, leaving "/x/a.qdd" with a closing quote that no
        // ending matches.
        QTest::newRow("quotes only once")
            << QByteArray("\"\"/x/a.qdd\"\"") << ActivityKind::None << QByteArray();
        // A lone opening quote is not stripped and stays in the path, yet the qdd ending still
        // resolves to Dialogue.
        QTest::newRow("open quote") << QByteArray("\"/x/a.qdd") << ActivityKind::Dialogue
                                    << QByteArray("\"/x/a.qdd");
    }
    void commandLine() {
        QFETCH(QByteArray, commandLine);
        QFETCH(ActivityKind, kind);
        QFETCH(QByteArray, path);
        const DispatchTarget t = ResolveActivityPath(TrimCommandLine(commandLine));
        QCOMPARE(t.kind, kind);
        QCOMPARE(t.path, path);
    }

    void kindFacts() {
        QCOMPARE(KindFileKey(ActivityKind::SoundMatch), QByteArray("qds"));
        QCOMPARE(KindFrontForm(ActivityKind::MixAndGap), QByteArray("frmExampPupStart"));
        QCOMPARE(KindFrontForm(ActivityKind::Dialogue), QByteArray("frmDialFront2"));
        // A kind with no front form gives an empty name.
        QCOMPARE(KindFrontForm(ActivityKind::None), QByteArray());
        QVERIFY(!KindAppendsThree(ActivityKind::TextMatch));
        QVERIFY(KindAppendsThree(ActivityKind::GridMatch));
    }
};
QL_REGISTER_TEST(DispatchTest)
#include "DispatchTest.moc"
