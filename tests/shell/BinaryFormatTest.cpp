/*
 * Tests the binary activity file format. WriteBinaryActivityFile saves one kind's module state and
 * its media under a lower-cased name ending in "3". ReadBinaryActivityFile reads such a file into
 * ActivityFieldList, a flat list of text and number fields, and CopyActivityFieldList copies that
 * list into the module state; ReadBinaryIntoState reads a file straight into the state. The
 * helpers fill each kind with a small activity whose media sit in a ReaderTestEnv folder, dump the
 * state without media paths and collect media contents, so that a round trip can be compared entry
 * by entry.
 */
#include "ReaderTestSupport.h"
#include "common/TestRegistry.h"
#include "shell/BinaryFormat.h"
#include "shell/MediaFolders.h"
#include "shell/ReaderErrors.h"
#include "shell/StateDump.h"
#include <QFileInfo>
#include <QTest>
#include <climits>
#include <string>

// Lets ActivityKind serve as a QTest data column type.
Q_DECLARE_METATYPE(ActivityKind)

namespace {
// The state without the local media paths, which a read points elsewhere.
QByteArray dumpWithoutPaths(ActivityKind kind) {
    // Keeps each non-empty line whose first tab-separated field does not contain "Path", because a
    // read unpacks media into its own temporary folder.
    QByteArray out;
    for (const QByteArray& line : DumpKindState(kind).split('\n'))
        if (!line.split('\t').first().contains("Path") && !line.isEmpty()) out += line + '\n';
    return out;
}

void resetAll() {
    // Clears every kind's module state, the activity codes and the label base between a write and
    // a read, so any value seen afterwards can only have come from the file.
    ResetMatchState();
    ResetDialogueState();
    ResetMixGapState();
    ResetMultiChoiceState();
    EnabledActivityCodes.clear();
    FileLabelBase = 0;
}

// Fills the module variables of a kind with a small activity whose media
// lie in the test's folder.
void fillKind(ActivityKind kind, ReaderTestEnv& env) {
    // Writes a file under media/ in the test folder and returns its path, which becomes the kind's
    // media path.
    auto media = [&](const QString& name, const QByteArray& content) { return env.write("media/" + name, content); };
    switch (kind) {
    case ActivityKind::TextMatch:
        ItemCount = 2;
        MatchInstruction = "Match them";
        // "\xE9" is split from "2" so that the hex escape does not swallow the following digit.
        PromptItems = {"p1", "p\xE9" "2"};
        AnswerItems = {"a1", "a2"};
        EnabledActivityCodes = "_mat_ _3ir_";
        JoinedTextFlag = 1;
        WholeFileSoundName = "whole.wav";
        WholeFileSoundPath = media("whole.wav", "RIFF whole sound");
        // Each kind stores its own label base (300, 600, 900 or 1200). For a text match the field
        // list carries it as the last entry.
        FileLabelBase = 300;
        break;
    case ActivityKind::PictureMatch:
    case ActivityKind::SoundMatch: {
        // Picture and sound matches share this branch. They differ in the lists they fill, and
        // only the sound match sets the joined-text flag and the sound option.
        const bool sound = kind == ActivityKind::SoundMatch;
        ItemCount = 3;
        MatchInstruction = "Pictures";
        TextList& names = sound ? SoundNames : PictureNames;
        TextList& paths = sound ? SoundPaths : PicturePaths;
        for (int i = 0; i < 3; ++i) {
            names[size_t(i)] = "m" + QByteArray::number(i) + (sound ? ".wav" : ".png");
            paths[size_t(i)] = media(QString::fromLatin1(names[size_t(i)]), "content " + QByteArray::number(i));
            AnswerItems.set(size_t(i), "answer " + QByteArray::number(i));
        }
        EnabledActivityCodes = "_fla_";
        if (sound) {
            JoinedTextFlag = 1;
            SoundFileOption = 2;
        }
        FileLabelBase = 600;
        break;
    }
    case ActivityKind::PicSound:
        ItemCount = 2;
        PicSoundInstruction = "Listen";
        for (int i = 0; i < 2; ++i) {
            PicSoundSoundNames[size_t(i)] = "s" + QByteArray::number(i) + ".wav";
            PicSoundPictureNames[size_t(i)] = "p" + QByteArray::number(i) + ".png";
            PicSoundSoundPaths[size_t(i)] = media(QStringLiteral("s%1.wav").arg(i), "sound " + QByteArray::number(i));
            PicSoundPicturePaths[size_t(i)] = media(QStringLiteral("p%1.png").arg(i), "picture " + QByteArray::number(i));
        }
        FileLabelBase = 900;
        break;
    case ActivityKind::GridMatch:
        GridRows = 2;
        GridColumns = 3;
        MatchInstruction = "Grid";
        // The heads are sized to the grid's maximum rows and columns before the first 2 row heads
        // and 3 column heads are set.
        GridRowHeads = TextListOf(GridMaxRows);
        GridColumnHeads = TextListOf(GridMaxColumns);
        for (int r = 0; r < 2; ++r) GridRowHeads[size_t(r)] = "row " + QByteArray::number(r);
        for (int c = 0; c < 3; ++c) GridColumnHeads[size_t(c)] = "col " + QByteArray::number(c);
        // The cell in row r, column c holds "cell " followed by r × 10 + c, so cell (1, 2) reads
        // "cell 12".
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) GridCells[size_t(r)][size_t(c)] = "cell " + QByteArray::number(r * 10 + c);
        GridShuffleRowsText = "True";
        GridShuffleColumnsText = "False";
        GridShuffleRows = -1;
        EnabledActivityCodes = "_vgg_";
        FileLabelBase = 1200;
        break;
    case ActivityKind::Dialogue:
        // Dialogue lines are indexed from 0, while the find pairs below are indexed from 1.
        DialogueLineCountA = 2;
        DialogueLineCountB = 1;
        DialogueLinesA[0] = "Hello";
        DialogueLinesA[1] = "Bye";
        DialogueLinesB[0] = "Hi";
        LineJumbleInstruction = "lj";
        HalfLinesInstruction = "hl";
        WordJumbleInstruction = "wj";
        GapDialogueInstruction = "gd";
        DialogueSoundName = "talk.wav";
        DialogueSoundPath = media("talk.wav", "talking");
        FileLabelBase = 300;
        DialogueFindPairCount = 2;
        DialogueFindQuestions[1] = "q1";
        DialogueFindAnswers[1] = "a1";
        DialogueFindQuestions[2] = "q2";
        DialogueFindAnswers[2] = "a2";
        DialogueFindKeepOrder = 1;
        DialogueFindInstruction = "find";
        EnabledActivityCodes = "_lnj_";
        break;
    case ActivityKind::MultiChoice:
        MultiChoiceTitle = "Quiz";
        MultiChoiceInstruction = "Choose";
        MultiChoiceQuestionCount = 2;
        MultiChoiceQuestions[0] = "First?";
        MultiChoiceQuestions[1] = "Second?";
        MultiChoiceAnswerCounts[0] = 2;
        MultiChoiceAnswerCounts[1] = 1;
        MultiChoiceAnswers[0][0] = "yes";
        MultiChoiceAnswers[0][1] = "no";
        MultiChoiceAnswers[1][0] = "maybe";
        MultiChoiceFeedback[0][1] = "wrong";
        MultiChoiceCorrect[0][0] = "True";
        MultiChoiceCorrect[0][1] = "False";
        MultiChoiceCorrect[1][0] = "True";
        MultiChoiceSoundName = "quiz.wav";
        MultiChoiceSoundPath = media("quiz.wav", "quiz sound");
        MultiChoiceQuestionSounds[1] = "q1.wav";
        MultiChoiceQuestionSoundPaths[1] = media("q1.wav", "first sound");
        MultiChoiceQuestionPictures[2] = "q2.png";
        MultiChoiceQuestionPicturePaths[2] = media("q2.png", "second picture");
        FileLabelBase = 600;
        break;
    case ActivityKind::MixAndGap:
        MixGapWordCount = 5;
        // Words are indexed from 1, entry 0 stays empty, and each length matches its word, e.g. 11
        // for "sat|vbCrLf|".
        MixGapWords = {"", "The", "cat", "sat|vbCrLf|", "on", "mats."};
        MixGapWordLengths = {0, 3, 3, 11, 2, 5};
        TileInstruction = "tiles";
        MixInstruction = "mix";
        MixGapSoundName = "story.wav";
        MixGapSoundPath = media("story.wav", "story");
        GapCount = 2;
        GapTexts[1] = "cat";
        GapPositions[1] = 2;
        GapTexts[2] = "on mats.";
        GapPositions[2] = 4;
        GapWordListShown = 0;
        GapInstruction = "fill";
        FileLabelBase = 900;
        MixGapFindPairCount = 1;
        MixGapFindQuestions[1] = "Who sat?";
        MixGapFindAnswers[1] = "The cat";
        MixGapFindKeepOrder = 1;
        MixGapFindInstruction = "find";
        EnabledActivityCodes = "_mix_";
        MultiGapCount = 1;
        // Fills options 1 to 4 of the first multi-gap, prompt-gap and comprehension item. Option 1
        // is right for the multi-gap and option 2 for the comprehension question.
        for (int j = 1; j <= 4; ++j) {
            MultiGapOptions[size_t(j)][1] = "opt" + QByteArray::number(j);
            MultiGapOptionRight[size_t(j)][1] = j == 1;
            PromptGapAnswers[size_t(j)][1] = "pa" + QByteArray::number(j);
            RCompOptions[size_t(j)][1] = "ro" + QByteArray::number(j);
            RCompOptionRight[size_t(j)][1] = j == 2;
        }
        MultiGapPositions[1] = 7;
        MultiGapShowSound = 1;
        MultiGapInstruction = "multi";
        PromptGapCount = 1;
        PromptGapPositions[1] = 9;
        PromptGapPrompts[1] = "prompt";
        PromptGapShowSound = 1;
        PromptGapInstruction = "prompts";
        LongGapCount = 2;
        LongGapAnswers[1] = "the cat";
        LongGapAnswers[2] = "sat on";
        LongGapPositions[1] = 1;
        LongGapPositions[2] = 9;
        LongGapShowSound = 0;
        LongGapInstruction = "long";
        RCompCount = 1;
        RCompQuestions[1] = "Where?";
        RCompShowSound = 1;
        RCompSecondFlag = 1;
        RCompInstruction = "comp";
        break;
    case ActivityKind::None: break;
    }
}

// The media paths of a kind, paired with the content they must hold.
QList<QByteArray> mediaPaths(ActivityKind kind) {
    // Returns the kind's media paths in a fixed order, and nothing for the grid and None, so that
    // contentsOf can compare the lists from before and after a read.
    switch (kind) {
    case ActivityKind::TextMatch: return {WholeFileSoundPath};
    case ActivityKind::PictureMatch: return {PicturePaths[0], PicturePaths[1], PicturePaths[2]};
    case ActivityKind::SoundMatch: return {SoundPaths[0], SoundPaths[1], SoundPaths[2]};
    case ActivityKind::PicSound:
        return {PicSoundSoundPaths[0], PicSoundSoundPaths[1], PicSoundPicturePaths[0], PicSoundPicturePaths[1]};
    case ActivityKind::Dialogue: return {DialogueSoundPath};
    case ActivityKind::MultiChoice:
        return {MultiChoiceSoundPath, MultiChoiceQuestionSoundPaths[1], MultiChoiceQuestionPicturePaths[2]};
    case ActivityKind::MixAndGap: return {MixGapSoundPath};
    default: return {};
    }
}

QList<QByteArray> contentsOf(const QList<QByteArray>& paths) {
    QList<QByteArray> out;
    // decodeName turns the byte path into the QString that ReadAll takes.
    for (const QByteArray& p : paths) out << ReadAll(QFile::decodeName(p));
    return out;
}

void addKinds() {
    // Adds every kind except None as rows of one column named "kind".
    QTest::addColumn<ActivityKind>("kind");
    QTest::newRow("text match") << ActivityKind::TextMatch;
    QTest::newRow("picture match") << ActivityKind::PictureMatch;
    QTest::newRow("sound match") << ActivityKind::SoundMatch;
    QTest::newRow("picture and sound") << ActivityKind::PicSound;
    QTest::newRow("grid") << ActivityKind::GridMatch;
    QTest::newRow("dialogue") << ActivityKind::Dialogue;
    QTest::newRow("multiple choice") << ActivityKind::MultiChoice;
    QTest::newRow("mix and gap") << ActivityKind::MixAndGap;
}

// Writes the kind's activity and returns the written file's path.
QByteArray writeKind(ActivityKind kind, ReaderTestEnv& env) {
    fillKind(kind, env);
    // The name passed to the writer uses the kind's file key upper-cased; the file actually
    // written is the lower-cased name with "3" that BinaryWritePath returns.
    const QByteArray path = env.bytePath("Activity." + QString::fromLatin1(KindFileKey(kind)).toUpper());
    // A nonzero write result gives an empty path, which callers check with isEmpty.
    if (WriteBinaryActivityFile(path, KindFileKey(kind)) != 0) return {};
    return BinaryWritePath(path);
}
} // namespace

class BinaryFormatTest : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data() { addKinds(); }
    void roundTrip() {
        QFETCH(ActivityKind, kind);
        ReaderTestEnv env;
        // The state is filled, the media contents are read and the state is dumped before writing,
        // so every comparison after the read is made against these.
        fillKind(kind, env);
        const QList<QByteArray> media = contentsOf(mediaPaths(kind));
        // Multiple-choice files carry no codes, so the codes are cleared before the dump to match
        // what a read gives back.
        const QByteArray codes = kind == ActivityKind::MultiChoice ? QByteArray() : EnabledActivityCodes;
        if (kind == ActivityKind::MultiChoice) EnabledActivityCodes.clear();
        const QByteArray before = dumpWithoutPaths(kind);
        const QByteArray path = env.bytePath("Activity." + QString::fromLatin1(KindFileKey(kind)).toUpper());
        QCOMPARE(WriteBinaryActivityFile(path, KindFileKey(kind)), 0);
        const QByteArray written = BinaryWritePath(path);
        // The written name is the lower-cased file key with "3" appended, e.g. "activity.qdl3".
        QVERIFY(written.endsWith("activity." + KindFileKey(kind) + "3"));
        QVERIFY(QFileInfo::exists(QFile::decodeName(written)));

        resetAll();
        QCOMPARE(ReadBinaryIntoState(written, KindFileKey(kind), "open"), 0);
        // A mix-and-gap read adds the section markers to the codes. They are compared here, then
        // set back so that the dump matches.
        if (kind == ActivityKind::MixAndGap) {
            // The writer announces the sections by their markers.
            QCOMPARE(EnabledActivityCodes, codes + " multigap promptgap longgap rcomp");
            EnabledActivityCodes = codes;
        }
        QL_COMPARE_DUMPS(dumpWithoutPaths(kind), before);
        const QList<QByteArray> paths = mediaPaths(kind);
        // An open read unpacks each media file under the temporary folder's play branch, with the
        // same bytes as before.
        for (const QByteArray& p : paths) QVERIFY2(p.startsWith(TempFolder + "/play/"), p.constData());
        QCOMPARE(contentsOf(paths), media);
        // FileKindKey records the key of the kind just read.
        QCOMPARE(FileKindKey, KindFileKey(kind));
    }

    // The texts of a read are texts of their own, however they are stored:
    // each ends in a zero, and changing a copy of one (the module state's)
    // changes neither it nor its neighbours.
    void textsReadAreTextsOfTheirOwn_data() { addKinds(); }
    void textsReadAreTextsOfTheirOwn() {
        QFETCH(ActivityKind, kind);
        ReaderTestEnv env;
        const QByteArray written = writeKind(kind, env);
        QVERIFY(!written.isEmpty());
        resetAll();
        QCOMPARE(ReadBinaryIntoState(written, KindFileKey(kind), "open"), 0);
        std::vector<QByteArray> before;
        // Every field's text has a zero byte right after its last byte.
        for (const ActivityField& f : ActivityFieldList) {
            const QByteArray t = f.toByteArray();
            QCOMPARE(t.constData()[t.size()], '\0');
            // These deep copies do not share the fields' own buffers.
            before.emplace_back(t.constData(), t.size());
        }
        int texts = 0;
        // Entry 0 is skipped. Every other non-empty text is copied and the copy changed at both
        // ends, after which every field must still read as before.
        for (size_t i = 1; i < ActivityFieldList.size(); ++i) {
            if (ActivityFieldList[i].isNumber() || before[i].isEmpty()) continue;
            ++texts;
            QByteArray t = ActivityFieldList[i].toByteArray();
            t += "!";
            t[0] = '#';
            for (size_t j = 1; j < ActivityFieldList.size(); ++j)
                QCOMPARE(ActivityFieldList[j].toByteArray(), before[j]);
        }
        // At least four texts must have been changed, so the check cannot pass on an almost empty
        // list.
        QVERIFY(texts > 3);
    }

    // Every prefix of a valid file is refused and changes nothing.
    void truncatedFilesFailCleanly_data() { addKinds(); }
    void truncatedFilesFailCleanly() {
        QFETCH(ActivityKind, kind);
        ReaderTestEnv env;
        const QByteArray written = writeKind(kind, env);
        QVERIFY(!written.isEmpty());
        // Holds the whole file's bytes, whose prefixes are fed to the reader.
        const QByteArray whole = ReadAll(QFile::decodeName(written));
        resetAll();
        QCOMPARE(ReadBinaryIntoState(written, KindFileKey(kind), "open"), 0);
        const QByteArray state = DumpKindState(kind);
        // Keeps the field list of the good read; each refused read must leave the list equal to
        // it.
        const std::vector<ActivityField> list = ActivityFieldList;
        // The media unpacked by the good read are removed, so that any file unpacked by a
        // truncated read would show.
        QDir(env.path("temp/play/audio")).removeRecursively();
        QDir(env.path("temp/play/images")).removeRecursively();
        for (qsizetype n = 0; n < whole.size(); ++n) {
            // Every prefix from memory; a sample of them through a file as well.
            int e = ReadBinaryActivityBytes(whole.constData(), n, KindFileKey(kind), "open");
            if (n % 97 == 0) {
                const QByteArray cut = env.write("cut.bin", whole.left(n));
                e = e ? ReadBinaryIntoState(cut, KindFileKey(kind), "open") : 0;
            }
            QVERIFY2(e != 0, qPrintable(QStringLiteral("a file cut at %1 of %2 bytes was read").arg(n).arg(whole.size())));
            QVERIFY(ActivityFieldList == list);
        }
        // After all the refusals the state is still that of the good read.
        QCOMPARE(DumpKindState(kind), state);
        // Nothing was unpacked from the cut files.
        QVERIFY(QDir(env.path("temp/play/audio")).entryList(QDir::Files).isEmpty());
        QVERIFY(QDir(env.path("temp/play/images")).entryList(QDir::Files).isEmpty());
    }

    void fieldListPositions() {
        ReaderTestEnv env;
        // A text-match file with no items: 6 entries.
        ItemCount = 0;
        MatchInstruction = "Instr";
        EnabledActivityCodes = "codes";
        JoinedTextFlag = 1;
        WholeFileSoundName.clear();
        FileLabelBase = 300;
        QCOMPARE(WriteBinaryActivityFile(env.bytePath("empty.qdl"), "qdl"), 0);
        // The writer appends "3", so "empty.qdl" is read back as "empty.qdl3".
        QCOMPARE(ReadBinaryActivityFile(env.bytePath("empty.qdl3"), "qdl", "open"), 0);
        QCOMPARE(ActivityFieldList.size(), size_t(7));
        QCOMPARE(ActivityFieldList[1].toInt(), 0);
        QCOMPARE(ActivityFieldList[2].toByteArray(), QByteArray("Instr"));
        QCOMPARE(ActivityFieldList[3].toByteArray(), QByteArray("codes"));
        QCOMPARE(ActivityFieldList[4].toInt(), 1);
        QCOMPARE(ActivityFieldList[5].toByteArray(), QByteArray());
        QCOMPARE(ActivityFieldList[6].toInt(), 300);

        // A grid of 2 rows and 3 columns: cell (1, 2) at 14, codes at 15, 18 entries.
        resetAll();
        const QByteArray grid = writeKind(ActivityKind::GridMatch, env);
        QCOMPARE(ReadBinaryActivityFile(grid, "qgr", "open"), 0);
        // The size of 19 counts entry 0, and the label base 1200 closes the list at entry 18.
        QCOMPARE(ActivityFieldList.size(), size_t(19));
        QCOMPARE(ActivityFieldList[14].toByteArray(), QByteArray("cell 12"));
        QCOMPARE(ActivityFieldList[15].toByteArray(), QByteArray("_vgg_"));
        QCOMPARE(ActivityFieldList[18].toInt(), 1200);

        // Multiple choice: 4Q + 3A + S + V + 7 with a quiz recording; a
        // question without a sound has an empty entry.
        resetAll();
        const QByteArray quiz = writeKind(ActivityKind::MultiChoice, env);
        QCOMPARE(ReadBinaryActivityFile(quiz, "qdm", "open"), 0);
        // With two questions and three answers this gives 8 + 9 + 1 + 1 + 7 + 1 = 27 entries.
        QCOMPARE(ActivityFieldList.size(), size_t(4 * 2 + 3 * 3 + 1 + 1 + 7 + 1));
        const size_t names = 2 * 2 + 4 + 3 * 3;   // after the questions, counts, answers, feedback, flags
        // The names start at entry 17 with the quiz recording. The empty entries in between stand
        // for question media that were never set.
        QCOMPARE(ActivityFieldList[names].toByteArray(), QByteArray("quiz.wav"));
        QCOMPARE(ActivityFieldList[names + 1].toByteArray(), QByteArray("q1.wav"));
        QCOMPARE(ActivityFieldList[names + 2].toByteArray(), QByteArray());
        QCOMPARE(ActivityFieldList[names + 3].toByteArray(), QByteArray());
        QCOMPARE(ActivityFieldList[names + 4].toByteArray(), QByteArray("q2.png"));

        // Mix and gap: sections in their fixed order whatever the order of
        // the markers, a section of count 0 is its count alone.
        resetAll();
        fillKind(ActivityKind::MixAndGap, env);
        PromptGapCount = 0;
        EnabledActivityCodes = "_mix_ rcomp promptgap altgap";
        QCOMPARE(WriteBinaryActivityFile(env.bytePath("sections.qtx"), "qtx"), 0);
        QCOMPARE(ReadBinaryActivityFile(env.bytePath("sections.qtx3"), "qtx", "open"), 0);
        // Five words, two gaps and one find pair put the recording's path at entry 24.
        const size_t core = 5 + 2 * 2 + 2 * 1 + 13;   // N + 2G + 2P + 13 with the recording's path
        QCOMPARE(ActivityFieldList[core].toByteArray(), MixGapSoundPath);
        size_t s = core + 1;
        QCOMPARE(ActivityFieldList[s].toInt(), 1);                 // multigap first
        QCOMPARE(ActivityFieldList[s + 1].toByteArray(), QByteArray("opt1"));
        QCOMPARE(ActivityFieldList[s + 9].toInt(), 7);             // its word position
        QCOMPARE(ActivityFieldList[s + 11].toByteArray(), QByteArray("multi"));
        // A multigap section of one item takes 12 entries, so the next section starts at entry 37.
        s += 9 + 3;
        QCOMPARE(ActivityFieldList[s].toInt(), 0);                 // altgap: marker, no items
        QCOMPARE(ActivityFieldList[s + 1].toInt(), 0);             // promptgap: count 0 alone
        QCOMPARE(ActivityFieldList[s + 2].toInt(), 2);             // longgap
        QCOMPARE(ActivityFieldList[s + 3].toByteArray(), QByteArray("the cat"));
        // The rcomp section starts 9 entries after the altgap marker, at 37 + 9 = 46.
        s += 2 + 2 * 2 + 3;
        QCOMPARE(ActivityFieldList[s].toInt(), 1);                 // rcomp last
        QCOMPARE(ActivityFieldList[s + 9].toByteArray(), QByteArray("Where?"));
        // With one rcomp item the list ends at 46 + 13 = 59 entries.
        QCOMPARE(ActivityFieldList.size(), s + 9 + 3 + 1);
        resetAll();
        // Copying the list fills the state again, and the altgap marker reads as a count of 0.
        QCOMPARE(CopyActivityFieldList("qtx"), 0);
        QCOMPARE(LongGapAnswers[2], QByteArray("sat on"));
        QCOMPARE(RCompOptionRight[2][1], 1);
        QCOMPARE(AltGapCount, 0);
    }

    // A list that does not add up is refused before anything is copied.
    void doctoredFieldList() {
        ReaderTestEnv env;
        const QByteArray dlg = writeKind(ActivityKind::Dialogue, env);
        QCOMPARE(ReadBinaryActivityFile(dlg, "qdd", "open"), 0);
        resetAll();
        const QByteArray before = DumpKindState(ActivityKind::Dialogue);
        // good is the list of a good dialogue read. The state was reset after that read, so every
        // refused copy is checked against an empty dialogue dump.
        const std::vector<ActivityField> good = ActivityFieldList;
        // Dropping the last entry leaves a list that does not add up.
        ActivityFieldList.pop_back();
        QCOMPARE(CopyActivityFieldList("qdd"), int(readerr::BadFormat));
        ActivityFieldList = good;
        // Writes a negative count at entry 1.
        ActivityFieldList[1] = ActivityField(-2);
        QCOMPARE(CopyActivityFieldList("qdd"), int(readerr::OutOfRange));
        ActivityFieldList = good;
        ActivityFieldList[2 + 1 + 9] = ActivityField(3);   // more Find it! pairs than entries
        QCOMPARE(CopyActivityFieldList("qdd"), int(readerr::BadFormat));
        // None of the refused copies changed the state; the unchanged list then copies and fills
        // the find pairs.
        QCOMPARE(DumpKindState(ActivityKind::Dialogue), before);
        ActivityFieldList = good;
        QCOMPARE(CopyActivityFieldList("qdd"), 0);
        QCOMPARE(DialogueFindQuestions[2], QByteArray("q2"));
    }

    void importModeSkipsRecordings() {
        ReaderTestEnv env;
        const QByteArray tm = writeKind(ActivityKind::TextMatch, env);
        QCOMPARE(ReadBinaryActivityFile(tm, "qdl", "import"), 0);
        // In import mode the text-match list still has all 11 entries, but the recording is not
        // unpacked.
        QCOMPARE(ActivityFieldList.size(), size_t(2 * 2 + 6 + 1));
        QVERIFY(!QFileInfo::exists(env.path("temp/import/audio/whole.wav")));
        // The sections behind a mix-and-gap recording are still read.
        resetAll();
        const QByteArray mg = writeKind(ActivityKind::MixAndGap, env);
        resetAll();
        QCOMPARE(ReadBinaryActivityFile(mg, "qtx", "import"), 0);
        QCOMPARE(CopyActivityFieldList("qtx"), 0);
        QCOMPARE(RCompInstruction, QByteArray("comp"));
        // The mix-and-gap recording path stays empty, yet the sections stored after it are still
        // copied.
        QVERIFY(MixGapSoundPath.isEmpty());
    }

    void viewModeUsesItsBranch() {
        ReaderTestEnv env;
        const QByteArray pic = writeKind(ActivityKind::PictureMatch, env);
        QCOMPARE(ReadBinaryActivityFile(pic, "_dp", "view"), 0);
        // In view mode the media go to the temporary folder's view branch, and MediaFolderPath
        // points at its images folder.
        QVERIFY(QFileInfo::exists(env.path("temp/view/images/m1.png")));
        QCOMPARE(MediaFolderPath, env.bytePath("temp/view/images"));
    }

    // The worksheet viewer reads what the player reads: the lists of a view
    // and an open read differ only in the folder of the media they unpacked,
    // in that order too. A text that reads like the view read's own media
    // path is a text, kept as it is in both.
    void viewReadsWhatOpenReads_data() { addKinds(); }
    void viewReadsWhatOpenReads() {
        QFETCH(ActivityKind, kind);
        ReaderTestEnv env;
        fillKind(kind, env);
        // A prompt text is made to look like the view read's media path, to show that a text is
        // never rewritten as media.
        const QByteArray viewed = TempFolder + "/view/audio/whole.wav";
        if (kind == ActivityKind::TextMatch) PromptItems.set(0, viewed);
        const QByteArray path = env.bytePath("Activity." + QString::fromLatin1(KindFileKey(kind)));
        QCOMPARE(WriteBinaryActivityFile(path, KindFileKey(kind)), 0);
        resetAll();
        // The same file is read in view mode and then in open mode, and the two lists are compared
        // entry by entry.
        QCOMPARE(ReadBinaryActivityFile(BinaryWritePath(path), KindFileKey(kind), "view"), 0);
        const std::vector<ActivityField> view = ActivityFieldList;
        QCOMPARE(ReadBinaryActivityFile(BinaryWritePath(path), KindFileKey(kind), "open"), 0);
        const std::vector<ActivityField>& open = ActivityFieldList;
        QCOMPARE(open.size(), view.size());
        int media = 0;
        for (size_t i = 0; i < open.size(); ++i) {
            // Equal entries are skipped. Each differing entry must be a media path that differs
            // only in the branch, where "/play/" and "/view/" are both 6 characters after the
            // temporary folder.
            if (open[i] == view[i]) continue;
            const QByteArray o = open[i].toByteArray(), v = view[i].toByteArray();
            QVERIFY2(o.startsWith(TempFolder + "/play/") && v.startsWith(TempFolder + "/view/") &&
                         o.mid(TempFolder.size() + 6) == v.mid(TempFolder.size() + 6),
                     (o + " | " + v).constData());
            ++media;
        }
        QCOMPARE(media > 0, kind != ActivityKind::GridMatch);   // a grid has no media
        if (kind == ActivityKind::TextMatch) {
            // Entry 3 is the first prompt, which keeps the view-like path in the open read too.
            QCOMPARE(open[3].toByteArray(), viewed);
            QCOMPARE(CopyActivityFieldList(KindFileKey(kind)), 0);
            QCOMPARE(PromptItems[0], viewed);
        }
    }

    void placeholdersAreDropped() {
        ReaderTestEnv env;
        fillKind(ActivityKind::PictureMatch, env);
        // A picture with this name is unpacked, but the read drops both its name and its path from
        // the state, while the next picture is kept.
        PictureNames[1] = "temppic.ico";
        const QByteArray path = env.bytePath("ph.qdp");
        QCOMPARE(WriteBinaryActivityFile(path, "qdp"), 0);
        resetAll();
        QCOMPARE(ReadBinaryIntoState(path + "3", "qdp"), 0);
        QVERIFY(QFileInfo::exists(env.path("temp/play/images/temppic.ico")));
        QVERIFY(PictureNames[1].isEmpty());
        QVERIFY(PicturePaths[1].isEmpty());
        QCOMPARE(PictureNames[2], QByteArray("m2.png"));
    }

    void recordingOfEarlierFileDoesNotStay_data() {
        QTest::addColumn<ActivityKind>("kind");
        QTest::newRow("text match") << ActivityKind::TextMatch;
        QTest::newRow("dialogue") << ActivityKind::Dialogue;
        QTest::newRow("mix and gap") << ActivityKind::MixAndGap;
    }
    void recordingOfEarlierFileDoesNotStay() {
        QFETCH(ActivityKind, kind);
        ReaderTestEnv env;
        const QByteArray with = writeKind(kind, env);
        QCOMPARE(ReadBinaryIntoState(with, KindFileKey(kind)), 0);
        // The first read sets a recording path. The second file is written without a recording,
        // and reading it must leave the path empty rather than keep the first one.
        QVERIFY(!mediaPaths(kind).first().isEmpty());
        fillKind(kind, env);
        (kind == ActivityKind::TextMatch ? WholeFileSoundName
         : kind == ActivityKind::Dialogue ? DialogueSoundName
                                          : MixGapSoundName).clear();
        QCOMPARE(WriteBinaryActivityFile(env.bytePath("without.x"), KindFileKey(kind)), 0);
        QCOMPARE(ReadBinaryIntoState(env.bytePath("without.x3"), KindFileKey(kind)), 0);
        QVERIFY(mediaPaths(kind).first().isEmpty());
    }

    void magicIgnoresCase() {
        ReaderTestEnv env;
        const QByteArray grid = writeKind(ActivityKind::GridMatch, env);
        QByteArray bytes = ReadAll(QFile::decodeName(grid));
        // The first 16 bytes are the magic, matched regardless of case. Changing one character
        // gives BadFormat and leaves the field list untouched.
        bytes.replace(0, 16, "QUILLOMAT BINARY");
        const QByteArray upper = env.write("upper.qgr3", bytes);
        resetAll();
        QCOMPARE(ReadBinaryIntoState(upper, "qgr"), 0);
        QCOMPARE(GridCells[1][2], QByteArray("cell 12"));
        bytes.replace(0, 16, "Quillomat Binar!");
        const std::vector<ActivityField> list = ActivityFieldList;
        QCOMPARE(ReadBinaryActivityFile(env.write("bad.qgr3", bytes), "qgr", "open"), int(readerr::BadFormat));
        QVERIFY(ActivityFieldList == list);
        // An unknown kind key or mode gives BadArgument, and a missing file gives FileNotFound.
        QCOMPARE(ReadBinaryActivityFile(upper, "xyz", "open"), int(readerr::BadArgument));
        QCOMPARE(ReadBinaryActivityFile(upper, "qgr", "edit"), int(readerr::BadArgument));
        QCOMPARE(ReadBinaryActivityFile(env.bytePath("missing.qgr3"), "qgr", "open"), int(readerr::FileNotFound));
    }

    // Counts that contradict the file or the lists are refused.
    void inconsistentCounts_data() {
        QTest::addColumn<ActivityKind>("kind");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("error");
        // Columns are kind, byte offset of the patch (-1 for the media-block row), bytes written
        // there and expected error. Patches start at offset 16, and the values named in the row
        // titles are written low byte first.
        QTest::newRow("negative item count") << ActivityKind::TextMatch << 16 << QByteArray("\xFF\xFF\xFF\xFF", 4)
                                             << int(readerr::OutOfRange);
        QTest::newRow("item count past the end") << ActivityKind::PictureMatch << 16 << QByteArray("\x00\x00\x01\x00", 4)
                                                 << int(readerr::PastEnd);
        QTest::newRow("14 rows") << ActivityKind::GridMatch << 16 << QByteArray("\x0E\x00", 2) << int(readerr::OutOfRange);
        QTest::newRow("7 columns") << ActivityKind::GridMatch << 18 << QByteArray("\x07\x00", 2) << int(readerr::OutOfRange);
        QTest::newRow("101 questions") << ActivityKind::MultiChoice << 16 + 400 << QByteArray("\x65\x00", 2)
                                       << int(readerr::OutOfRange);
        QTest::newRow("11 answers") << ActivityKind::MultiChoice << 16 + 400 + 2 + 2000 << QByteArray("\x0B\x00", 2)
                                    << int(readerr::OutOfRange);
        QTest::newRow("61 gaps") << ActivityKind::MixAndGap << 16 + 2 + 250 + 600 << QByteArray("\x3D\x00", 2)
                                 << int(readerr::OutOfRange);
        QTest::newRow("negative word count") << ActivityKind::MixAndGap << 16 << QByteArray("\x00\x80", 2)
                                             << int(readerr::OutOfRange);
        QTest::newRow("media block of length 0") << ActivityKind::SoundMatch << -1 << QByteArray() << int(readerr::BadFormat);
    }
    void inconsistentCounts() {
        QFETCH(ActivityKind, kind);
        QFETCH(int, offset);
        QFETCH(QByteArray, bytes);
        QFETCH(int, error);
        ReaderTestEnv env;
        const QByteArray written = writeKind(kind, env);
        QByteArray file = ReadAll(QFile::decodeName(written));
        if (offset >= 0) {
            file.replace(offset, bytes.size(), bytes);
        } else {
            // The first block follows the label offset: make its length 0.
            const qsizetype at = 16 + 4 + 200 + 3 * 200 * 2 + 200 + 6;
            // Four zero bytes overwrite the length field of the first media block at the computed
            // offset.
            file.replace(at, 4, QByteArray(4, '\0'));
        }
        resetAll();
        // The dump taken after the reset must still match after the refused read, so nothing was
        // copied in part.
        const QByteArray before = DumpKindState(kind);
        QCOMPARE(ReadBinaryIntoState(env.write("patched.bin", file), KindFileKey(kind)), error);
        QCOMPARE(DumpKindState(kind), before);
    }

    void unsafeMediaNamesAreRefused() {
        ReaderTestEnv env;
        fillKind(ActivityKind::PictureMatch, env);
        // A name with parent-directory steps is written, but the read refuses it with BadFileName.
        // No file appears outside the temporary folder, and ItemCount keeps its reset value of 0.
        PictureNames[1] = "../../outside.png";
        QCOMPARE(WriteBinaryActivityFile(env.bytePath("evil.qdp"), "qdp"), 0);
        resetAll();
        QCOMPARE(ReadBinaryIntoState(env.bytePath("evil.qdp3"), "qdp"), int(readerr::BadFileName));
        QVERIFY(!QFileInfo::exists(env.path("outside.png")));
        QVERIFY(!QFileInfo::exists(env.path("temp/outside.png")));
        QCOMPARE(ItemCount, 0);
    }

    void writerPathAndPreviousVersion() {
        ReaderTestEnv env;
        fillKind(ActivityKind::GridMatch, env);
        // Files already exist under the upper-case name, the lower-case target and a "_tmp0" name.
        // The write replaces only the lower-case target, leaves the other two as they were and
        // leaves no "_tmp1" behind.
        env.write("Sub/Lesson.QGR3", "previous version");
        env.write("Sub/lesson.qgr3", "previous version");
        env.write("Sub/lesson.qgr3_tmp0", "someone else's");
        QCOMPARE(WriteBinaryActivityFile(env.bytePath("Sub/Lesson.QGR"), "qgr"), 0);
        QVERIFY(HasBinaryMagic(ReadAll(env.path("Sub/lesson.qgr3"))));
        QCOMPARE(ReadAll(env.path("Sub/Lesson.QGR3")), QByteArray("previous version"));
        QCOMPARE(ReadAll(env.path("Sub/lesson.qgr3_tmp0")), QByteArray("someone else's"));
        QVERIFY(!QFileInfo::exists(env.path("Sub/lesson.qgr3_tmp1")));
        // Backslashes become slashes, only the file name is lower-cased, and "3" is appended.
        QCOMPARE(BinaryWritePath("C:\\Units\\Unit 1\\Lesson.QDL"), QByteArray("C:/Units/Unit 1/lesson.qdl3"));

        // A failed write leaves the previous version as it was.
        fillKind(ActivityKind::SoundMatch, env);
        // Two writes fail, one on a missing media file and one on an empty one, and both leave the
        // earlier file's bytes in place.
        env.write("keep.qds3", "previous version");
        SoundPaths[1] = env.bytePath("media/missing.wav");
        QCOMPARE(WriteBinaryActivityFile(env.bytePath("keep.qds"), "qds"), int(readerr::FileNotFound));
        QCOMPARE(ReadAll(env.path("keep.qds3")), QByteArray("previous version"));
        SoundPaths[1] = env.write("media/empty.wav", QByteArray());
        QCOMPARE(WriteBinaryActivityFile(env.bytePath("keep.qds"), "qds"), int(readerr::BadFormat));
        QCOMPARE(ReadAll(env.path("keep.qds3")), QByteArray("previous version"));
    }

    void writerSectionMarkers() {
        ReaderTestEnv env;
        fillKind(ActivityKind::MixAndGap, env);
        EnabledActivityCodes.clear();
        // A mix-and-gap write needs codes. With none it gives BadArgument, and with 180 characters
        // there is no room for the section markers, so it gives Overflow. Neither case leaves a
        // file.
        QCOMPARE(WriteBinaryActivityFile(env.bytePath("a.qtx"), "qtx"), int(readerr::BadArgument));
        EnabledActivityCodes = QByteArray(180, 'x');   // the markers would be cut off
        QCOMPARE(WriteBinaryActivityFile(env.bytePath("a.qtx"), "qtx"), int(readerr::Overflow));
        QVERIFY(!QFileInfo::exists(env.path("a.qtx3")));
        // A marker without items still gets its section, so that the file reads back.
        fillKind(ActivityKind::MixAndGap, env);
        // An altgap marker with no altgap items still gets a section, and the sections after it
        // read back.
        EnabledActivityCodes = "_mix_ altgap";
        QCOMPARE(WriteBinaryActivityFile(env.bytePath("b.qtx"), "qtx"), 0);
        resetAll();
        QCOMPARE(ReadBinaryIntoState(env.bytePath("b.qtx3"), "qtx"), 0);
        QCOMPARE(RCompInstruction, QByteArray("comp"));
        QCOMPARE(AltGapCount, 0);
        // Multiple-choice files carry no activity codes.
        fillKind(ActivityKind::MultiChoice, env);
        EnabledActivityCodes = "_xyz_";
        QCOMPARE(WriteBinaryActivityFile(env.bytePath("c.qdm"), "qdm"), 0);
        // A multiple-choice write also clears the codes in the state itself.
        QVERIFY(EnabledActivityCodes.isEmpty());
    }

    // A field keeps the text or number it was given, through copies, moves
    // and the end of the text it came from, however the text was held.
    void fieldValuesKeepWhatTheyHold_data() {
        QTest::addColumn<QByteArray>("text");
        // The rows cover a null and an empty array, a slice of a larger buffer, raw data over a
        // static array, a long text and digits. Each field must keep its text after its source is
        // gone.
        static const char outside[] = "outside bytes";
        const QByteArray block = QByteArray("   a word in a block   ");
        QTest::newRow("null") << QByteArray();
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("plain") << QByteArray("the cat");
        QTest::newRow("slice of a block") << block.mid(4, 6);
        QTest::newRow("raw data") << QByteArray::fromRawData(outside, 7);
        QTest::newRow("long") << QByteArray(100000, 'x');
        QTest::newRow("digits") << QByteArray("12");
    }
    void fieldValuesKeepWhatTheyHold() {
        QFETCH(QByteArray, text);
        std::vector<ActivityField> fields;
        {
            QByteArray source = text;   // the field's own reference goes when this does
            fields.emplace_back(source);
            fields.emplace_back(QByteArray(source));
        }
        const std::string own(text.constData(), size_t(text.size()));
        // This field is built from a plain C string whose bytes live in a std::string that
        // outlives the checks.
        fields.emplace_back(own.c_str());
        fields.emplace_back(-70000);
        for (int k = 0; k < 3; ++k) {
            const ActivityField& f = fields[size_t(k)];
            QVERIFY(!f.isNumber());
            const QByteArray back = f.toByteArray();
            QCOMPARE(back, text);
            if (k < 2) {
                // The first two fields also keep whether the text was null or empty.
                QCOMPARE(back.isNull(), text.isNull());
                QCOMPARE(back.constData()[back.size()], text.isNull() ? '\0' : text.constData()[text.size()]);
            }
            // toInt of a text field parses the text, so "12" gives 12 and other texts give 0. A
            // text field still never equals the number field 12.
            QCOMPARE(f.toInt(), text.toInt());
            QVERIFY(f == fields[0]);
            QVERIFY(!(f == ActivityField(12)));
        }
        QVERIFY(fields[3].isNumber());
        QCOMPARE(fields[3].toInt(), -70000);
        QCOMPARE(fields[3].toByteArray(), QByteArray("-70000"));
        // A number field and a text field with the same digits are not equal.
        QVERIFY(!(fields[3] == ActivityField("-70000")));

        // Copies, moves and assignments, across a growth of the list.
        std::vector<ActivityField> copy = fields;
        // Appending 100 more copies makes the vector reallocate several times; the copy at 4 + i
        // is of entry i % 4.
        for (int i = 0; i < 100; ++i) copy.push_back(copy[size_t(i % 4)]);
        ActivityField moved(std::move(copy[0]));
        ActivityField assigned;
        assigned = copy[1];
        const ActivityField& same = assigned;
        // Assigns the field to itself through a reference.
        assigned = same;
        copy[2] = std::move(copy[3]);
        // The original vector is cleared before the checks, so the copies must not depend on it.
        fields.clear();
        QCOMPARE(moved.toByteArray(), text);
        QCOMPARE(assigned.toByteArray(), text);
        QCOMPARE(copy[2].toInt(), -70000);
        // Entries with i % 4 == 3 are copies of the number, which reads as "-70000".
        for (int i = 0; i < 100; ++i) QCOMPARE(copy[size_t(4 + i)].toByteArray(), i % 4 == 3 ? QByteArray("-70000") : text);
    }

    // Texts of every length in a fixed field, with blanks around and inside
    // them, read back with the blanks around them dropped.
    void fixedFieldsAreTrimmed_data() {
        QTest::addColumn<QByteArray>("text");
        // Lengths lie around 16, 32 and 48 and go up to 50. Words longer than 2 get a blank in the
        // middle, and those under 50 also get a row with a leading blank.
        for (int n : {1, 2, 15, 16, 17, 31, 32, 33, 47, 48, 49, 50}) {
            QByteArray t(n, 'w');
            if (n > 2) t[n / 2] = ' ';
            QTest::addRow("word of %d", n) << t;
            if (n < 50) QTest::addRow("word of %d after a blank", n) << ' ' + t;
        }
        QTest::newRow("blanks only") << QByteArray("   ");
    }
    void fixedFieldsAreTrimmed() {
        QFETCH(QByteArray, text);
        ReaderTestEnv env;
        fillKind(ActivityKind::MixAndGap, env);
        // The find question has 240 leading blanks before the text and its "?".
        const QByteArray question = QByteArray(240, ' ') + text + "?";
        MixGapWords[1] = text;
        MixGapFindQuestions[1] = question;
        QCOMPARE(WriteBinaryActivityFile(env.bytePath("t.qtx"), "qtx"), 0);
        resetAll();
        QCOMPARE(ReadBinaryIntoState(env.bytePath("t.qtx3"), "qtx"), 0);
        const QByteArray trimmed = text.trimmed();
        // A word made only of blanks reads back empty, and each stored length is the length of the
        // trimmed word.
        QCOMPARE(MixGapWords[1], trimmed.isEmpty() ? QByteArray() : trimmed);
        QCOMPARE(MixGapWordLengths[1], int(trimmed.size()));
        QCOMPARE(MixGapFindQuestions[1], question.trimmed());
    }

    // A file at the limits copies far more texts than a small one: runs of
    // them fill several blocks, each text must come back whole and in its
    // place, the word lengths beside the words, the Find it! questions and
    // answers each in their own list; and the texts kept by the state must
    // outlive the field list and the reads after it.
    void longRunsOfTexts_data() {
        QTest::addColumn<int>("wordWidth");   // 0: short words of varied length
        QTest::addColumn<int>("pairWidth");
        QTest::addColumn<int>("pairs");
        // The first two rows fill every find slot; the last uses 777 short pairs.
        QTest::newRow("full-width words and pairs") << 50 << 300 << MixGapFindSlots;
        QTest::newRow("short words, some blank, full-width pairs") << 0 << 300 << MixGapFindSlots;
        QTest::newRow("short words and short pairs") << 0 << 0 << 777;
    }
    void longRunsOfTexts() {
        QFETCH(int, wordWidth);
        QFETCH(int, pairWidth);
        QFETCH(int, pairs);
        // Texts that differ at both ends, so that a text moved, cut or
        // mixed up with another shows.
        auto filled = [](const QByteArray& head, int width) {
            // Pads the head with letters chosen by position up to the width, then cuts it there.
            QByteArray t = head;
            while (t.size() < width) t += char('a' + t.size() % 26);
            t.truncate(width);
            return t;
        };
        auto word = [&](int w) {
            // Full-width words start with their number and end in a letter chosen by w. Short
            // words are empty for every seventh w and otherwise get w % 5 extra letters.
            if (wordWidth) return filled("w" + QByteArray::number(w) + '.', wordWidth - 1) + char('A' + w % 26);
            return w % 7 == 0 ? QByteArray() : "w" + QByteArray::number(w) + QByteArray(w % 5, char('a' + w % 26));
        };
        auto question = [&](int k) {
            return pairWidth ? filled("q" + QByteArray::number(k) + '?', pairWidth - 1) + char('A' + k % 26)
                             : "q" + QByteArray::number(k) + '?';
        };
        auto answer = [&](int k) {
            return pairWidth ? filled("a" + QByteArray::number(k) + '!', pairWidth - 1) + char('Z' - k % 26)
                             : "a" + QByteArray::number(k);
        };
        ReaderTestEnv env;
        resetAll();
        // SHRT_MAX (32767) is the largest count a signed 16-bit value holds; the list has one more
        // entry because words start at 1.
        MixGapWordCount = SHRT_MAX;
        MixGapWords = TextListOf(size_t(SHRT_MAX) + 1);
        for (int w = 1; w <= SHRT_MAX; ++w) MixGapWords[size_t(w)] = word(w);
        MixGapFindPairCount = pairs;
        for (int k = 1; k <= pairs; ++k) {
            MixGapFindQuestions[size_t(k)] = question(k);
            MixGapFindAnswers[size_t(k)] = answer(k);
        }
        MixGapFindInstruction = "Find";
        QCOMPARE(WriteBinaryActivityFile(env.bytePath("long.qtx"), "qtx"), 0);
        // A small file is also written for the later reads into fresh blocks.
        fillKind(ActivityKind::MixAndGap, env);
        QCOMPARE(WriteBinaryActivityFile(env.bytePath("small.qtx"), "qtx"), 0);

        resetAll();
        QCOMPARE(ReadBinaryIntoState(env.bytePath("long.qtx3"), "qtx"), 0);
        QCOMPARE(MixGapWordCount, int(SHRT_MAX));
        QCOMPARE(MixGapFindPairCount, pairs);
        for (int w = 1; w <= SHRT_MAX; ++w) {
            QCOMPARE(MixGapWords[size_t(w)], word(w));
            QCOMPARE(MixGapWordLengths[size_t(w)], int(word(w).size()));
            // Word w sits at entry 1 + w, right after the word count at entry 1.
            QCOMPARE(ActivityFieldList[size_t(1 + w)].toByteArray(), word(w));
        }
        for (int k = 1; k <= pairs; ++k) {
            QCOMPARE(MixGapFindQuestions[size_t(k)], question(k));
            QCOMPARE(MixGapFindAnswers[size_t(k)], answer(k));
        }

        // What the state gave out stays when the list and the state go and
        // further files are read into fresh blocks.
        const TextList words = MixGapWords, questions = MixGapFindQuestions, answers = MixGapFindAnswers;
        ActivityFieldList.clear();
        resetAll();
        for (int again = 0; again < 2; ++again) QCOMPARE(ReadBinaryIntoState(env.bytePath("small.qtx3"), "qtx"), 0);
        QCOMPARE(MixGapWords[1], QByteArray("The"));
        for (int w = 1; w <= SHRT_MAX; ++w) QCOMPARE(words[size_t(w)], word(w));
        for (int k = 1; k <= pairs; ++k) {
            QCOMPARE(questions[size_t(k)], question(k));
            QCOMPARE(answers[size_t(k)], answer(k));
        }
    }

    void countsTooLargeForTheirFields() {
        ReaderTestEnv env;
        fillKind(ActivityKind::TextMatch, env);
        // 40000 does not fit the flag's field, so the write gives Overflow.
        JoinedTextFlag = 40000;
        QCOMPARE(WriteBinaryActivityFile(env.bytePath("o.qdl"), "qdl"), int(readerr::Overflow));
        fillKind(ActivityKind::TextMatch, env);
        // Five items against the two-entry lists give OutOfRange, and neither failed write leaves
        // a file.
        ItemCount = 5;   // more items than the lists hold
        QCOMPARE(WriteBinaryActivityFile(env.bytePath("o.qdl"), "qdl"), int(readerr::OutOfRange));
        QVERIFY(!QFileInfo::exists(env.path("o.qdl3")));
    }
};
QL_REGISTER_TEST(BinaryFormatTest)
#include "BinaryFormatTest.moc"
