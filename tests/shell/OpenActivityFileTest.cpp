/*
 * Exercises the opening of activity files of every kind through the OpenActivityFile family, from
 * name and path handling to which front page is loaded and what state results. Each test builds a
 * ReaderTestEnv folder and copies files from QL_TEST_DATA_DIR into it, with their media folders
 * where needed. It also holds a FrontPages object whose hook records the front pages asked for and
 * answers with a chosen result. DumpKindState turns a kind's module state into tab-separated
 * lines, so whole states can be compared before and after an open and single lines checked after
 * it.
 */
#include "ReaderTestSupport.h"
#include "common/TestRegistry.h"
#include "platform/Diagnostics.h"
#include "platform/Forms.h"
#include "shell/BinaryFormat.h"
#include "shell/FrontPageLoader.h"
#include "shell/OpenActivityFile.h"
#include "shell/ReaderErrors.h"
#include "shell/StateDump.h"
#include <QDirIterator>
#include <QFileInfo>
#include <QTest>

Q_DECLARE_METATYPE(ActivityKind)

namespace {
// Copies a fixture and its media folder into the test's folder, under a
// new name when asked.
QByteArray copyFixture(ReaderTestEnv& env, const QString& name, const QString& as = QString(),
                       const QString& mediaFolder = QString()) {
    // The copy keeps the file's name unless `as` gives another one, as the direct-launch tests
    // need.
    const QString data = QStringLiteral(QL_TEST_DATA_DIR);
    const QString target = as.isEmpty() ? name : as;
    QFile::copy(data + '/' + name, env.path(target));
    if (!mediaFolder.isEmpty()) {
        const QString to = env.path(mediaFolder);
        QDir().mkpath(to);
        // The source media folder is the file's stem plus the part of mediaFolder from its first
        // underscore: for lesson.QDL with lesson_sounds that is data/lesson_sounds. It is copied
        // to lesson_sounds in the test folder whatever name the file itself is copied under.
        QDirIterator it(data + '/' + QFileInfo(name).completeBaseName() + mediaFolder.mid(mediaFolder.indexOf('_')),
                        QDir::Files);
        while (it.hasNext()) {
            it.next();
            QFile::copy(it.filePath(), to + '/' + it.fileName());
        }
    }
    // Callers get the byte path of the copy, the form the open functions below take.
    return env.bytePath(target);
}

// While alive, it replaces the front page loader: each name asked for is appended to loaded, and
// result is what the loader answers, so a test can make the front page fail.
struct FrontPages {
    QList<QByteArray> loaded;
    int result = 0;
    FrontPages() {
        FrontPageLoaderHook = [this](const QByteArray& name) {
            loaded << name;
            return result;
        };
    }
    // The hook captures this, so it is cleared here before the object goes; a later test without a
    // FrontPages then reaches the loader with no hook set.
    ~FrontPages() { FrontPageLoaderHook = nullptr; }
};
} // namespace

class OpenActivityFileTest : public QObject {
    Q_OBJECT
private slots:
    void displayNames_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("directLaunch");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("code");
        // The code is the leading _mat_, and the display name turns ._DL into .QDL on the rest;
        // the cached row keeps its [1] in the display name.
        QTest::newRow("direct-launch copy") << QByteArray("_mat_lesson._DL") << true << QByteArray("lesson.QDL")
                                            << QByteArray("_mat_");
        QTest::newRow("cached direct-launch copy") << QByteArray("_mat_lesson[1]._DL") << true
                                                   << QByteArray("lesson[1].QDL") << QByteArray("_mat_");
        // Only a ._DL extension marks a direct-launch copy; a code before an ordinary extension is
        // not enough.
        QTest::newRow("code with an ordinary extension") << QByteArray("_mat_lesson.QDL") << false << QByteArray()
                                                         << QByteArray();
        QTest::newRow("plain name") << QByteArray("lesson.QDL") << false << QByteArray() << QByteArray();
        // _a_._DL is refused as too short despite its ._DL extension.
        QTest::newRow("too short") << QByteArray("_a_._DL") << false << QByteArray() << QByteArray();
    }
    void displayNames() {
        QFETCH(QByteArray, name);
        QFETCH(bool, directLaunch);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, code);
        // The outputs are compared only when the name is taken as a direct-launch copy; what they
        // hold otherwise is left open.
        QByteArray d, c;
        QCOMPARE(DirectLaunchDisplayName(name, d, c), directLaunch);
        if (directLaunch) {
            QCOMPARE(d, display);
            QCOMPARE(c, code);
        }
    }

    void namesAndStems() {
        // _mat_lesson.qdl3 yields _mat_; a name with no leading code yields nothing, and so does
        // the three-character _ma.
        QCOMPARE(ActivityCodeOfName("_mat_lesson.qdl3"), QByteArray("_mat_"));
        QCOMPARE(ActivityCodeOfName("lesson.qdl3"), QByteArray());
        QCOMPARE(ActivityCodeOfName("_ma"), QByteArray());
        // The stem drops only the final extension, whether .QDL, .qdl3 or .QDP, and keeps a suffix
        // such as [1].
        QCOMPARE(ActivityFileStem("lesson.QDL"), QByteArray("lesson"));
        QCOMPARE(ActivityFileStem("lesson.qdl3"), QByteArray("lesson"));
        QCOMPARE(ActivityFileStem("lesson[1].QDP"), QByteArray("lesson[1]"));
    }

    void pathSplitting() {
        ReaderTestEnv env;
        // Given a path with backslashes, the split gives a slash-separated folder ending in a
        // slash, the bare name, and a disk path joining the two.
        const QByteArray windows = env.bytePath("Units") + "\\Unit 1\\lesson.QDL";
        const SplitPath p = SplitActivityPath(windows);
        QCOMPARE(p.folder, env.bytePath("Units/Unit 1/"));
        QCOMPARE(p.name, QByteArray("lesson.QDL"));
        QCOMPARE(p.diskPath, env.bytePath("Units/Unit 1/lesson.QDL"));
        // A bare name is resolved against the current directory, so the test moves into its folder
        // and moves back before comparing. A failed QCOMPARE returns at once and would otherwise
        // leave the directory changed for later tests.
        const QString cwd = QDir::currentPath();
        QDir::setCurrent(env.path(QString()));
        const SplitPath bare = SplitActivityPath("lesson.QDL");
        QDir::setCurrent(cwd);
        QCOMPARE(bare.folder, env.bytePath(QString()));
    }

    // Every kind's fixture opens on its front page with its media found in
    // the companion folder.
    void eachKindOpens_data() {
        // Expected is one DumpKindState line with tab-separated fields: name, an index or - for a
        // single value, then the value; %1 is replaced by the test folder, which ends in a slash.
        QTest::addColumn<ActivityKind>("kind");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("mediaFolder");
        QTest::addColumn<QByteArray>("front");
        QTest::addColumn<QByteArray>("expected");
        using K = ActivityKind;
        QTest::newRow("text match") << K::TextMatch << "lesson.QDL" << "lesson_sounds" << QByteArray("frmTextFront")
                                    << QByteArray("WholeFileSoundPath\t-\t%1lesson_sounds/hello.wav");
        // Per the row name, the media name is given in another case than on disk, and the dump
        // must show the path as Pear.PNG.
        QTest::newRow("picture match (name in other case)") << K::PictureMatch << "pictures.QDP" << "pictures_pics"
                                                            << QByteArray("frmPicFront")
                                                            << QByteArray("PicturePaths\t1\t%1pictures_pics/Pear.PNG");
        QTest::newRow("sound match") << K::SoundMatch << "sounds.QDS" << "sounds_sounds" << QByteArray("frmSoundFront")
                                     << QByteArray("SoundPaths\t1\t%1sounds_sounds/two.wav");
        QTest::newRow("picture and sound") << K::PicSound << "picsound.QSS" << "picsound_files" << QByteArray("frmPSFront")
                                           << QByteArray("ItemCount\t-\t3");
        // The grid has no media folder; its line checks the cell indexed 2,3.
        QTest::newRow("grid") << K::GridMatch << "grid.QGR" << QString() << QByteArray("frmVGFront")
                              << QByteArray("GridCells\t2,3\tr2c3");
        QTest::newRow("dialogue") << K::Dialogue << "dialogue.QDD" << "dialogue_dialsound" << QByteArray("frmDialFront2")
                                  << QByteArray("DialogueSoundPath\t-\t%1dialogue_dialsound/talk.wav");
        QTest::newRow("multiple choice") << K::MultiChoice << "quiz.QDM" << "quiz_files" << QByteArray("frmMultiOutput")
                                         << QByteArray("MultiChoiceQuestionPicturePaths\t1\t%1quiz_files/q1.png");
        QTest::newRow("mix and gap") << K::MixAndGap << "text.QTX" << "text_sounds" << QByteArray("frmExampPupStart")
                                     << QByteArray("GapTexts\t1\ta time, there");
    }
    void eachKindOpens() {
        QFETCH(ActivityKind, kind);
        QFETCH(QString, file);
        QFETCH(QString, mediaFolder);
        QFETCH(QByteArray, front);
        QFETCH(QByteArray, expected);
        ReaderTestEnv env;
        FrontPages fronts;
        const QByteArray path = copyFixture(env, file, QString(), mediaFolder);
        // These are values left by an earlier open; the open must leave EnabledActivityCodes
        // empty.
        EnabledActivityCodes = "left over";
        FileLabelBase = 1200;
        QCOMPARE(OpenActivityFile(kind, path), 0);
        // Exactly one front page, the kind's own, is loaded for the successful open.
        QCOMPARE(fronts.loaded, QList<QByteArray>{front});
        QCOMPARE(ActivityFolder, env.bytePath(QString()));
        QCOMPARE(OpenedFileName, QFile::encodeName(file));
        QCOMPARE(OpenedFilePath, path);
        QCOMPARE(OpenedFileStem, QFile::encodeName(QFileInfo(file).completeBaseName()));
        QVERIFY(EnabledActivityCodes.isEmpty());
        QVERIFY(DirectActivityCode.isEmpty());
        // Appending the newline makes this a whole-line match: ItemCount\t-\t3 would otherwise
        // also match a dump line ending in 30.
        const QByteArray line = QByteArray(expected).replace("%1", env.bytePath(QString()));
        QVERIFY2(DumpKindState(kind).contains(line + '\n'), line.constData());
    }

    // The copy _mat_lesson._DL opens as lesson.QDL in the same folder. OpenedFilePath names
    // lesson.QDL although only the ._DL copy is on disk, and the media are found in lesson_sounds,
    // the display stem's folder.
    void directLaunchCopyInTextForm() {
        ReaderTestEnv env;
        FrontPages fronts;
        const QByteArray path = copyFixture(env, "lesson.QDL", "_mat_lesson._DL", "lesson_sounds");
        QCOMPARE(OpenTextMatchFile(path), 0);
        QCOMPARE(DirectActivityCode, QByteArray("_mat_"));
        QCOMPARE(OpenedFileName, QByteArray("lesson.QDL"));
        QCOMPARE(OpenedFileStem, QByteArray("lesson"));
        QCOMPARE(OpenedFilePath, env.bytePath("lesson.QDL"));
        QCOMPARE(WholeFileSoundPath, env.bytePath("lesson_sounds/hello.wav"));

        // With an ordinary extension the name is only a name.
        const QByteArray plain = copyFixture(env, "lesson.QDL", "_mat_lesson.QDL");
        // This copy has no media folder, and the code left by the previous open must be cleared.
        QCOMPARE(OpenTextMatchFile(plain), 0);
        QVERIFY(DirectActivityCode.isEmpty());
        QCOMPARE(OpenedFileName, QByteArray("_mat_lesson.QDL"));
    }

    void binaryFileKeepsItsNameAndCode() {
        ReaderTestEnv env;
        FrontPages fronts;
        const QByteArray text = copyFixture(env, "lesson.QDL", QString(), "lesson_sounds");
        QCOMPARE(ReadActivityFile(ActivityKind::TextMatch, text), 0);
        // These are set after the text read, which empties the codes, so they are the codes in
        // force when the binary is written.
        EnabledActivityCodes = "_mat_ _fla_";
        // The writer adds 3 to the extension, so this call makes _mat_lesson.qdl3, the name opened
        // below, just as binary.qdp becomes binary.qdp3 in the next test.
        QCOMPARE(WriteBinaryActivityFile(env.bytePath("_mat_lesson.qdl"), "qdl"), 0);
        OpenedFileStem = "kept";
        QCOMPARE(OpenTextMatchFile(env.bytePath("_mat_lesson.qdl3")), 0);
        QCOMPARE(DirectActivityCode, QByteArray("_mat_"));
        QCOMPARE(OpenedFileName, QByteArray("_mat_lesson.qdl3"));
        QCOMPARE(OpenedFileStem, QByteArray("kept"));   // a binary read leaves the stem
        QCOMPARE(EnabledActivityCodes, QByteArray("_mat_ _fla_"));
        // Media of a binary file come out under temp/play in the test folder, sounds in audio,
        // rather than from a companion folder.
        QCOMPARE(WholeFileSoundPath, env.bytePath("temp/play/audio/hello.wav"));
    }

    void binaryFileIsReadUnderItsOwnName() {
        ReaderTestEnv env;
        FrontPages fronts;
        const QByteArray text = copyFixture(env, "pictures.QDP", QString(), "pictures_pics");
        QCOMPARE(ReadActivityFile(ActivityKind::PictureMatch, text), 0);
        // A third item is built from the first picture under another name, so the binary holds
        // three items and ItemCount 3 below shows it was read.
        PictureNames[2] = "apple.png";
        PicturePaths[2] = PicturePaths[0];
        QCOMPARE(WriteBinaryActivityFile(env.bytePath("binary.qdp"), "qdp"), 0);
        // A binary file under the text form's name, with no "3" twin beside it.
        QVERIFY(QFile::rename(env.path("binary.qdp3"), env.path("binary.QDP")));
        // Clears the state so that what the checks see comes from the binary file alone.
        ResetMatchState();
        // The .QDP extension is the text form's; the open must still read the binary content and
        // report the path as given.
        QCOMPARE(OpenPictureMatchFile(env.bytePath("binary.QDP")), 0);
        QCOMPARE(ItemCount, 3);
        QCOMPARE(OpenedFilePath, env.bytePath("binary.QDP"));
        // Extracted pictures go to temp/play/images, under the lower-case name pear.png.
        QCOMPARE(PicturePaths[1], env.bytePath("temp/play/images/pear.png"));
    }

    void sniffing() {
        ReaderTestEnv env;
        // It starts true so that the first check shows a file shorter than the header is reported
        // as not binary, without an error.
        bool binary = true;
        QCOMPARE(SniffActivityFile(env.write("short.qdl", "Quillomat Bin"), binary), 0);
        QVERIFY(!binary);
        // The header is matched regardless of case, and bytes after it do not matter.
        QCOMPARE(SniffActivityFile(env.write("caps.qdl", "QUILLOMAT BINARY and more"), binary), 0);
        QVERIFY(binary);
        QCOMPARE(SniffActivityFile(env.bytePath("missing.qdl"), binary), int(readerr::FileNotFound));
        QDir().mkpath(env.path("folder.qdl"));
        // A folder bearing a file's name fails differently from a path that does not exist.
        QCOMPARE(SniffActivityFile(env.bytePath("folder.qdl"), binary), int(readerr::PathFileAccess));
    }

    // A file that cannot be read fails with a number and changes nothing.
    void failuresChangeNothing_data() {
        QTest::addColumn<ActivityKind>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("error");
        using K = ActivityKind;
        // A content of - means no file is written, so the path is missing.
        QTest::newRow("missing") << K::TextMatch << "missing.QDL" << QByteArray("-") << int(readerr::FileNotFound);
        QTest::newRow("empty") << K::TextMatch << "empty.QDL" << QByteArray() << int(readerr::PastEnd);
        // Too short for the binary header, so it is read as text and refused as badly formed; the
        // empty file above instead runs past its end.
        QTest::newRow("shorter than the magic") << K::PictureMatch << "short.QDP" << QByteArray("Quillomat")
                                                << int(readerr::BadFormat);
        QTest::newRow("binary of nothing") << K::Dialogue << "x.QDD" << QByteArray("Quillomat Binary")
                                           << int(readerr::PastEnd);
        // A text file built by LineForm that is not a grid, so the grid reader reports
        // TypeMismatch.
        QTest::newRow("text of another kind") << K::GridMatch << "other.QGR" << LineForm({"3", "Title", "a"})
                                              << int(readerr::TypeMismatch);
    }
    void failuresChangeNothing() {
        QFETCH(ActivityKind, kind);
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(int, error);
        ReaderTestEnv env;
        FrontPages fronts;
        // A good file of the same kind is opened first, so there is state for the failed open to
        // spoil.
        const QString good = kind == ActivityKind::TextMatch      ? QStringLiteral("lesson.QDL")
                             : kind == ActivityKind::PictureMatch ? QStringLiteral("pictures.QDP")
                             : kind == ActivityKind::Dialogue     ? QStringLiteral("dialogue.QDD")
                                                                  : QStringLiteral("grid.QGR");
        QCOMPARE(OpenActivityFile(kind, copyFixture(env, good)), 0);
        const QByteArray before = DumpKindState(kind);
        const QByteArray path = content == "-" ? env.bytePath(name) : env.write(name, content);
        QCOMPARE(OpenActivityFile(kind, path), error);
        QCOMPARE(DumpKindState(kind), before);
        // Only the good open reached a front page.
        QCOMPARE(fronts.loaded.size(), 1);
        // Opening missing.QDL does not create it.
        QVERIFY(!QFileInfo::exists(env.path("missing.QDL")));
    }

    // A read that fails after its texts are in (a media name that is no
    // plain file name is refused once the file is read) leaves the state of
    // every kind as it was: its own kind's and the others', each holding a
    // file of its own.
    void failedReadKeepsEveryKindsState_data() {
        QTest::addColumn<ActivityKind>("kind");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QByteArray>("mediaName");
        using K = ActivityKind;
        QTest::newRow("text match") << K::TextMatch << "lesson.QDL" << QByteArray("hello.wav");
        QTest::newRow("picture match") << K::PictureMatch << "pictures.QDP" << QByteArray("pear.png");
        QTest::newRow("sound match") << K::SoundMatch << "sounds.QDS" << QByteArray("two.wav");
        QTest::newRow("picture and sound") << K::PicSound << "picsound.QSS" << QByteArray("p2.png");
        QTest::newRow("dialogue") << K::Dialogue << "dialogue.QDD" << QByteArray("talk.wav");
        QTest::newRow("multiple choice") << K::MultiChoice << "quiz.QDM" << QByteArray("q1.png");
        QTest::newRow("mix and gap") << K::MixAndGap << "text.QTX" << QByteArray("story.wav");
    }
    void failedReadKeepsEveryKindsState() {
        QFETCH(ActivityKind, kind);
        QFETCH(QString, fixture);
        QFETCH(QByteArray, mediaName);
        ReaderTestEnv env;
        FrontPages fronts;
        using K = ActivityKind;
        // Four kinds each hold a file of their own before the refused open, and the dump of all
        // four together is the state compared.
        const std::pair<K, const char*> held[] = {
            {K::TextMatch, "lesson.QDL"}, {K::Dialogue, "dialogue.QDD"}, {K::MultiChoice, "quiz.QDM"},
            {K::MixAndGap, "text.QTX"}};
        const auto everyKind = [&] {
            QByteArray all;
            for (const auto& h : held) all += DumpKindState(h.first);
            return all;
        };
        for (const auto& h : held) QCOMPARE(OpenActivityFile(h.first, copyFixture(env, h.second)), 0);
        const QByteArray before = everyKind();
        // The file is edited in memory so its media name gets a media/ prefix, which is no plain
        // file name. The text is written under refused/ so that none of the held files is
        // overwritten.
        QByteArray text = ReadAll(QStringLiteral(QL_TEST_DATA_DIR "/") + fixture);
        // This guards against a file that lacks the name, where the replace would change nothing.
        QVERIFY(text.contains(mediaName));
        text.replace(mediaName, "media/" + mediaName);
        QCOMPARE(OpenActivityFile(kind, env.write("refused/" + fixture, text)), int(readerr::BadFileName));
        QL_COMPARE_DUMPS(everyKind(), before);
        // Four front pages were loaded, all by the held opens; the refused open loaded none.
        QCOMPARE(fronts.loaded.size(), 4);
    }

    void labelBaseDefaultsToEnglish() {
        ReaderTestEnv env;
        FrontPages fronts;
        FileLabelBase = 900;
        QCOMPARE(OpenSoundMatchFile(copyFixture(env, "sounds.QDS", QString(), "sounds_sounds")), 0);
        // A successful sounds read sets FileLabelBase to 0 whatever it held before.
        QCOMPARE(FileLabelBase, 0L);
    }

    void frontPageFailureIsTheReadersFailure() {
        ReaderTestEnv env;
        FrontPages fronts;
        fronts.result = 91;
        // A front page's failure number passes through as the open's own result.
        QCOMPARE(OpenGridMatchFile(copyFixture(env, "grid.QGR")), 91);
    }

    void oneLineFileWithItsMediaFolderStaysLocal() {
        ReaderTestEnv env;
        FrontPages fronts;
        QByteArray oneLine = ReadAll(QStringLiteral(QL_TEST_DATA_DIR "/pictures.QDP"));
        // CRLF line ends become bare LF before the file is written back.
        oneLine.replace("\r\n", "\n");
        const QByteArray path = env.write("pictures.QDP", oneLine);
        // The file is copied under another name, since only its pictures_pics folder is wanted
        // beside the rewritten pictures.QDP.
        copyFixture(env, "pictures.QDP", "unused.QDP", "pictures_pics");
        QCOMPARE(OpenPictureMatchFile(path), 0);
        QVERIFY(env.messages.isEmpty());
        QCOMPARE(PicturePaths[0], env.bytePath("pictures_pics/apple.png"));
    }

    // A kind whose front page is not part of the player is refused: no
    // stand-in window is made, and the log says why.
    void kindWithoutFrontPageIsRefused() {
        // There is no FrontPages here, so the loader runs without the hook and meets a name with
        // no registered form type.
        ReaderTestEnv env;
        diag::LogCapture log;
        const QByteArray name = "frmReaderTestFront";
        QVERIFY(!Forms::hasType(QString::fromLatin1(name)));
        QCOMPARE(LoadFrontPageForm(name), int(readerr::FrontPageMissing));
        QVERIFY(!Forms::find(QString::fromLatin1(name)));
        QVERIFY(log.lines().contains("quillomat.activity: declined frmReaderTestFront: not available yet"));
        // a whole open stops before it hides anything
        const QByteArray path = copyFixture(env, "dialogue.QDD");
        // frmDialFront2 has no registered type in this test either, so the dialogue open fails the
        // same way and creates no window.
        QCOMPARE(OpenDialogueFile(path), int(readerr::FrontPageMissing));
        QVERIFY(!Forms::find(QStringLiteral("frmDialFront2")));
    }

    // Each read logs its kind, its path and how it ended.
    void readsAreLogged() {
        ReaderTestEnv env;
        FrontPages fronts;
        diag::LogCapture log;
        const QByteArray path = copyFixture(env, "lesson.QDL");
        QCOMPARE(OpenTextMatchFile(path), 0);
        const QByteArray missing = env.bytePath("absent.qgr");
        QCOMPARE(OpenGridMatchFile(missing), int(readerr::FileNotFound));
        const QStringList lines = log.lines();
        QVERIFY2(lines.contains("quillomat.file: read text-match \"" + QFile::decodeName(path) + "\": ok"),
                 qPrintable(lines.join('\n')));
        bool failureLogged = false;
        // The failure line is matched by its start only, since the text after the number is not
        // fixed here.
        for (const QString& l : lines)
            if (l.startsWith("quillomat.file: read grid-match \"" + QFile::decodeName(missing) + "\": failed 53: "))
                failureLogged = true;
        QVERIFY2(failureLogged, qPrintable(lines.join('\n')));
    }
};
QL_REGISTER_TEST(OpenActivityFileTest)
#include "OpenActivityFileTest.moc"
