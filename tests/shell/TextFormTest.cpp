/*
 * Checks the reading of activity text files: ReadActivityText splits the bytes into fields and
 * stores them, by ActivityKind, in module-wide variables. The checks read those variables back
 * through DumpKindState, whose lines have the form name, tab, index or '-', tab, value.
 * SplitActivityText is also checked on its own: the line form, where CR or CRLF ends a field; the
 * one-line form, where LF does; UTF-8 files that start with a byte-order mark; and a bound on the
 * field count. Helpers in the anonymous namespace build field lists, which LineForm and
 * OneLineForm turn into file bytes. Checks that write shared variables make a ReaderTestEnv first,
 * and every SetCompanionMediaPaths call comes after a read, turning the stored media names into
 * paths under a folder.
 */
#include "ReaderTestSupport.h"
#include "common/PeakMemory.h"
#include "common/TestRegistry.h"
#include "platform/CodePage.h"
#include "shell/ModuleState.h"
#include "shell/ReaderErrors.h"
#include "shell/StateDump.h"
#include "shell/TextFields.h"
#include "shell/TextReaders.h"
#include <QTest>

// ActivityKind is used as a column type in the data tables, and QTest::addColumn and QFETCH only
// take types registered with Qt's metatype system.
Q_DECLARE_METATYPE(ActivityKind)

namespace {
// Keeps the order given, and a "" entry becomes an empty field, so positions in the list are
// positions in the file.
QList<QByteArray> fields(std::initializer_list<const char*> list) {
    QList<QByteArray> out;
    for (const char* f : list) out << f;
    return out;
}
QList<QByteArray> repeat(const QByteArray& text, int n) {
    QList<QByteArray> out;
    for (int i = 0; i < n; ++i) out << text + QByteArray::number(i + 1);
    return out;
}
// 16 Find it! pairs, the first `used` of them filled.
QList<QByteArray> findBlock(int used) {
    // The pairs are interleaved, question first: findBlock(2) gives "question 1", "answer 1",
    // "question 2", "answer 2" and then 28 empty fields, 32 in all.
    QList<QByteArray> out;
    for (int i = 1; i <= 16; ++i) {
        out << (i <= used ? "question " + QByteArray::number(i) : QByteArray());
        out << (i <= used ? "answer " + QByteArray::number(i) : QByteArray());
    }
    return out;
}
// Twelve fixed fields; the checks expect a1 to a3 among the A lines and b1 to b3 among the B
// lines. They are followed by the first tailFields of a 36-field tail: "300", "talk.wav", the 32
// block fields with two pairs filled, "1" and "find". So dialogue(2) ends after the recording
// name, dialogue(3) after the first block field, and dialogue(36) holds the whole tail.
QList<QByteArray> dialogue(int tailFields) {
    QList<QByteArray> f = fields({"3", "3", "lj", "hl", "wj", "gd", "a1", "a2", "a3", "b1", "b2", "b3"});
    const QList<QByteArray> tail = QList<QByteArray>{"300", "talk.wav"} + findBlock(2) + QList<QByteArray>{"1", "find"};
    return f + tail.mid(0, tailFields);
}
// Four words, then three more fields, then the gap count, then one quoted text and position per
// gap, e.g. "\"gap 1\",1". The instruction field exists only when there is at least one gap, so
// with gaps == 0 the tail follows the count directly.
QList<QByteArray> mixGap(int gaps, const QList<QByteArray>& tail) {
    QList<QByteArray> f = fields({"4", "One", "two", "three", "four.", "tiles", "mix", "rec.wav"});
    f << QByteArray::number(gaps);
    for (int i = 1; i <= gaps; ++i) f << "\"gap " + QByteArray::number(i) + "\"," + QByteArray::number(i);
    if (gaps) f << "gap instruction";
    return f + tail;
}
// Expected lines are searched in this dump. A scalar has '-' as its index, and a two-dimensional
// slot has "row,column", as in "GridCells\t1,2\tcell12".
QByteArray dumpOf(ActivityKind kind) { return DumpKindState(kind); }
} // namespace

// Each data row feeds the slot of the same name without _data, once per row.
class TextFormTest : public QObject {
    Q_OBJECT
private slots:
    // Every variable line listed must be in the state after the read, in the
    // line form, the one-line form and with lines ended by CR alone.
    void layouts_data() {
        QTest::addColumn<ActivityKind>("kind");
        QTest::addColumn<QList<QByteArray>>("file");
        QTest::addColumn<QList<QByteArray>>("expected");
        using K = ActivityKind;
        // N = 2 gives 10 fields: count, title, N prompts, N answers, options, joined flag, sound
        // name and label base, i.e. 2N + 6. The title lands in MatchInstruction, and PromptItems
        // and AnswerItems are indexed from 0.
        QTest::newRow("text match, label base last")
            << K::TextMatch << fields({"2", "Title", "p1", "p2", "a1", "a2", "opts", "1", "s.wav", "300"})
            << fields({"ItemCount\t-\t2", "PromptItems\t1\tp2", "AnswerItems\t0\ta1", "JoinedTextFlag\t-\t1",
                       "WholeFileSoundName\t-\ts.wav", "FileLabelBase\t-\t300", "MatchInstruction\t-\tTitle"});
        // Nine fields, 2N + 5: with no last field FileLabelBase reads as 0, and the empty
        // sound-name field gives an empty value rather than a failure.
        QTest::newRow("text match without label base")
            << K::TextMatch << fields({"2", "Title", "p1", "p2", "a1", "a2", "opts", "0", ""})
            << fields({"FileLabelBase\t-\t0", "WholeFileSoundName\t-\t"});
        // Text fields keep their blanks on both sides, unlike number fields, where "numberFields"
        // shows that leading blanks are skipped.
        QTest::newRow("text match keeps blanks of a text field")
            << K::TextMatch << fields({"1", "  spaced  ", " p ", "a", "opts", "0", ""})
            << fields({"MatchInstruction\t-\t  spaced  ", "PromptItems\t0\t p "});
        // No joined flag here: count, title, 3 picture names (the third empty), 3 answers,
        // options, then the label base, 10 fields for N = 3.
        QTest::newRow("picture match")
            << K::PictureMatch << fields({"3", "Fruit", "a.png", "b.png", "", "apple", "pear", "plum", "o", "600"})
            << fields({"PictureNames\t0\ta.png", "PictureNames\t1\tb.png", "AnswerItems\t2\tplum", "FileLabelBase\t-\t600"});
        // Like the text match, but "3" between the joined flag and the label base goes to
        // SoundFileOption.
        QTest::newRow("sound match")
            << K::SoundMatch << fields({"2", "Listen", "1.wav", "2.wav", "one", "two", "o", "1", "3", "900"})
            << fields({"SoundNames\t1\t2.wav", "AnswerItems\t1\ttwo", "JoinedTextFlag\t-\t1", "SoundFileOption\t-\t3",
                       "FileLabelBase\t-\t900"});
        // Instruction, then 16 pairs of sound and picture. Slots 0 to 5 have sounds, and all of
        // them but slot 4 have pictures, so slot 5 has a picture after a gap.
        QList<QByteArray> ps{"Instruction"};
        for (int i = 0; i < 16; ++i) {
            ps << (i < 6 ? "s" + QByteArray::number(i) + ".wav" : QByteArray());
            ps << (i < 6 && i != 4 ? "p" + QByteArray::number(i) + ".png" : QByteArray());
        }
        // The names are stored slot by slot whatever gaps come before: slot 4 keeps its sound and
        // slot 5 its picture. "2" and "1200" become SoundFileOption and FileLabelBase.
        QTest::newRow("picture and sound: sixteen slots")
            << K::PicSound << (ps + fields({"2", "1200"}))
            << fields({"PicSoundInstruction\t-\tInstruction", "PicSoundSoundNames\t4\ts4.wav", "PicSoundPictureNames\t5\tp5.png",
                       "SoundFileOption\t-\t2", "FileLabelBase\t-\t1200"});
        // Rows, columns, instruction, 3 row heads and 4 column heads take 10 fields, and the cells
        // follow row by row. Cell (r, c) is field 10 + 4r + c counted from 0, so (1, 2) is field
        // 16, the 17th.
        QList<QByteArray> grid = fields({"3", "4", "Grid", "r0", "r1", "r2", "c0", "c1", "c2", "c3"});
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c) grid << "cell" + QByteArray::number(r) + QByteArray::number(c);
        // Of the three fields after the cells, "True" gives GridShuffleRows -1 while "true" gives
        // GridShuffleColumns 0, with the text kept as written in GridShuffleColumnsText: only the
        // exact spelling reads as set.
        QTest::newRow("grid: cell (1, 2) at position 17")
            << K::GridMatch << (grid + fields({"0", "True", "true"}))
            << fields({"GridCells\t1,2\tcell12", "GridRowHeads\t2\tr2", "GridColumnHeads\t3\tc3", "GridShuffleRows\t-\t-1",
                       "GridShuffleColumns\t-\t0", "GridShuffleColumnsText\t-\ttrue"});
        // With no tail, the label base, the recording name and the keep-order flag all take their
        // defaults: 0, empty and 0.
        QTest::newRow("dialogue without tail")
            << K::Dialogue << dialogue(0)
            << fields({"DialogueLinesA\t2\ta3", "DialogueLinesB\t0\tb1", "FileLabelBase\t-\t0", "DialogueSoundName\t-\t",
                       "DialogueFindKeepOrder\t-\t0"});
        QTest::newRow("dialogue with label base and recording")
            << K::Dialogue << dialogue(2) << fields({"FileLabelBase\t-\t300", "DialogueSoundName\t-\ttalk.wav"});
        // The Find it! arrays are indexed from 1 here: "question 2" sits at index 2 and "answer 1"
        // at index 1.
        QTest::newRow("dialogue with Find it! block")
            << K::Dialogue << dialogue(36)
            << fields({"DialogueFindQuestions\t2\tquestion 2", "DialogueFindAnswers\t1\tanswer 1", "DialogueFindKeepOrder\t-\t1",
                       "DialogueFindInstruction\t-\tfind"});
        // Each question is its text, its answer count, then answer, feedback and correct flag per
        // answer. Questions and answers are indexed from 0, so "1,1" is y, the second answer of
        // the second question. A single field after the questions is the label base, and the
        // recording name stays empty.
        QTest::newRow("quiz: single tail field is the label base")
            << K::MultiChoice
            << fields({"T", "I", "2", "q1", "1", "a", "fb", "True", "q2", "2", "x", "", "False", "y", "", "True", "300"})
            << fields({"FileLabelBase\t-\t300", "MultiChoiceSoundName\t-\t", "MultiChoiceAnswerCounts\t1\t2",
                       "MultiChoiceAnswers\t1,1\ty", "MultiChoiceCorrect\t1,1\tTrue", "MultiChoiceFeedback\t0,0\tfb"});
        // A longer tail holds the recording name, one sound per question, one picture per question
        // and the label base: 1 + 2 + 2 + 1 fields for two questions. These per-question media are
        // indexed from 1, so s2.wav is at 2 and p1.png at 1.
        QTest::newRow("quiz: media tail")
            << K::MultiChoice
            << fields({"T", "I", "2", "q1", "1", "a", "", "True", "q2", "1", "b", "", "True", "rec.wav", "", "s2.wav", "p1.png",
                       "", "600"})
            << fields({"MultiChoiceSoundName\t-\trec.wav", "MultiChoiceQuestionSounds\t2\ts2.wav",
                       "MultiChoiceQuestionPictures\t1\tp1.png", "FileLabelBase\t-\t600"});
        // MixGapWords is indexed from 1, and "four." at index 4 has length 5, punctuation
        // included. With no field for it, GapWordListShown reads as 1.
        QTest::newRow("mix and gap without gaps: label base follows the gap count")
            << K::MixAndGap << mixGap(0, fields({"300"}))
            << fields({"MixGapWordCount\t-\t4", "MixGapWords\t4\tfour.", "MixGapWordLengths\t4\t5", "GapCount\t-\t0",
                       "FileLabelBase\t-\t300", "GapWordListShown\t-\t1"});
        // After the gaps and their instruction come the label base "0", the 32 block fields, the
        // keep-order flag, the block instruction and the word-list flag "0". Gap texts and
        // positions are indexed from 1.
        QTest::newRow("mix and gap with gaps and Find it! block")
            << K::MixAndGap << mixGap(2, QList<QByteArray>{"0"} + findBlock(1) + fields({"1", "find", "0"}))
            << fields({"GapTexts\t2\tgap 2", "GapPositions\t2\t2", "GapInstruction\t-\tgap instruction",
                       "MixGapFindQuestions\t1\tquestion 1", "MixGapFindKeepOrder\t-\t1", "GapWordListShown\t-\t0"});
    }
    void layouts() {
        QFETCH(ActivityKind, kind);
        QFETCH(QList<QByteArray>, file);
        QFETCH(QList<QByteArray>, expected);
        // The same fields as three byte streams: lines ended by CRLF (as LineForm gives them by
        // default), one line of LF-separated fields, and lines ended by CR alone.
        const QByteArray forms[] = {LineForm(file), OneLineForm(file), LineForm(file, "\r")};
        QByteArray first;
        for (const QByteArray& bytes : forms) {
            // A fresh environment for each form, so a value found in the dump must have come from
            // this read.
            ReaderTestEnv env;
            TextReadInfo info;
            QCOMPARE(ReadActivityText(kind, bytes, &info), 0);
            // Comparing addresses tells which element of forms the loop is on; only forms[1] is
            // the one-line form.
            QCOMPARE(info.oneLine, &bytes == &forms[1]);
            const QByteArray dump = dumpOf(kind);
            // The '\n' is part of the match, so "FileLabelBase\t-\t30" would not pass on a dump
            // that holds 300.
            for (const QByteArray& line : expected) QVERIFY2(dump.contains(line + '\n'), line.constData());
            // The first dump is kept and each later one must equal it, so the three forms give the
            // same whole state, not just the listed lines.
            if (first.isEmpty()) first = dump;
            QCOMPARE(dump, first);
        }
    }

    // A read keeps the file's bytes once: the texts share them rather than
    // being copied (a field of 100 MB is not held twice), yet each text is
    // still a text of its own: it ends in a zero, and changing it leaves the
    // others as they were.
    void textsShareTheFileBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("shared");   // false: converted from UTF-8 first
        // 1 << 20 is 1,048,576 bytes, large enough that a copy of the field is not a matter of a
        // few bytes.
        const QByteArray longPrompt(1 << 20, 'x');
        // N = 3, so 12 fields, 2N + 6, with the long field as the first prompt.
        const QList<QByteArray> file{"3", "Title", longPrompt, "p2", "p3", "a1", "a2", "a3", "opts", "1", "s.wav", "300"};
        QTest::newRow("line form") << LineForm(file) << true;
        QTest::newRow("one-line form") << OneLineForm(file) << true;
        QTest::newRow("CR alone") << LineForm(file, "\r") << true;
        // With the mark, the bytes are converted first, so the fields cannot lie in the caller's
        // buffer; only their contents and zero ends are checked.
        QTest::newRow("UTF-8 with its mark") << QByteArray("\xEF\xBB\xBF") + LineForm(file) << false;
    }
    void textsShareTheFileBytes() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, shared);
        ReaderTestEnv env;
        // Bytes of the caller's own, as the file's read gives them.
        QByteArray own(bytes.constData(), bytes.size());
        const char* begin = own.constData();
        const char* end = begin + own.size();
        // The buffer is handed over by move; a QByteArray move keeps the same data pointer, which
        // is what makes the range check meaningful.
        QCOMPARE(ReadActivityText(ActivityKind::TextMatch, std::move(own)), 0);
        const QByteArray prompt = PromptItems[0];
        QCOMPARE(prompt.size(), qsizetype(1 << 20));
        QCOMPARE(prompt.count('x'), qsizetype(1 << 20));
        // A field inside [begin, end) was not copied out of the file's bytes.
        if (shared) QVERIFY2(prompt.constData() >= begin && prompt.constData() < end, "the long field was copied");
        const std::vector<QByteArray> texts{PromptItems[0], PromptItems[1], PromptItems[2], AnswerItems[0],
                                            AnswerItems[2], MatchInstruction, WholeFileSoundName};
        // The byte right after each text's last byte must be zero, even for texts that lie within
        // the shared buffer.
        for (const QByteArray& t : texts) QCOMPARE(t.constData()[t.size()], '\0');
        // The copy is made longer than "p2" before being stored, so a write in place would run
        // into "p3"; the checks below show it did not.
        QByteArray changed = PromptItems[1];
        changed += "changed";
        changed[0] = 'P';
        PromptItems.set(1, changed);
        changed = AnswerItems[0];
        // replace turns "a1" into "answer 1", again longer than the field it came from.
        changed.replace("a", "answer ");
        AnswerItems.set(0, changed);
        QCOMPARE(PromptItems[1], QByteArray("P2changed"));
        QCOMPARE(PromptItems[2], QByteArray("p3"));
        QCOMPARE(AnswerItems[0], QByteArray("answer 1"));
        QCOMPARE(AnswerItems[1], QByteArray("a2"));
        QCOMPARE(MatchInstruction, QByteArray("Title"));
        QCOMPARE(PromptItems[0], prompt);
        QCOMPARE(WholeFileSoundName, QByteArray("s.wav"));
    }

    // The optional trailing fields, by the number of lines or fields.
    void optionalFields_data() {
        QTest::addColumn<ActivityKind>("kind");
        QTest::addColumn<QList<QByteArray>>("file");
        QTest::addColumn<bool>("oneLine");
        QTest::addColumn<int>("error");
        QTest::addColumn<QByteArray>("expected");
        using K = ActivityKind;
        // Ten fields for N = 2, so 2N + 6; the rows below cut it to 9 and 8.
        const QList<QByteArray> tm = fields({"2", "T", "p", "q", "a", "b", "o", "0", "", "300"});
        QTest::newRow("10 lines: label base") << K::TextMatch << tm << false << 0 << QByteArray("FileLabelBase\t-\t300");
        QTest::newRow("9 lines: no label base") << K::TextMatch << tm.mid(0, 9) << false << 0 << QByteArray("FileLabelBase\t-\t0");
        // Eight fields leave no sound name: only the label base may be missing, and anything
        // before it is required.
        QTest::newRow("8 lines: sound name missing") << K::TextMatch << tm.mid(0, 8) << false << int(readerr::PastEnd) << QByteArray();
        QTest::newRow("one-line S = 2N+5") << K::TextMatch << tm.mid(0, 9) << true << 0 << QByteArray("FileLabelBase\t-\t0");
        QTest::newRow("one-line S = 2N+6") << K::TextMatch << tm << true << 0 << QByteArray("FileLabelBase\t-\t300");
        // In the line form a field after the recording name starts the Find it! block, which must
        // then be complete.
        QTest::newRow("dialogue line form: recording then one line")
            << K::Dialogue << dialogue(3) << false << int(readerr::PastEnd) << QByteArray();
        // The one-line form ignores a single field after the recording name instead of failing.
        QTest::newRow("dialogue one-line: one stray field after the recording is ignored")
            << K::Dialogue << dialogue(3) << true << 0 << QByteArray("DialogueSoundName\t-\ttalk.wav");
        // Two such fields do count as a block start, and the block is then incomplete.
        QTest::newRow("dialogue one-line: two fields start the block")
            << K::Dialogue << dialogue(4) << true << int(readerr::PastEnd) << QByteArray();
        // For one question the media tail is recording, one sound and one picture; here the
        // picture is missing.
        QTest::newRow("quiz media names incomplete")
            << K::MultiChoice << fields({"T", "I", "1", "q", "1", "a", "", "True", "rec.wav", "s.wav"}) << false
            << int(readerr::PastEnd) << QByteArray();
        // With the picture present, the missing label base is accepted.
        QTest::newRow("quiz media names without label base")
            << K::MultiChoice << fields({"T", "I", "1", "q", "1", "a", "", "True", "rec.wav", "s.wav", "p.png"}) << true << 0
            << QByteArray("MultiChoiceQuestionPictures\t1\tp.png");
        // Label base and the 32 block fields are there, but the fields after the block are
        // missing.
        QTest::newRow("mix and gap block cut short")
            << K::MixAndGap << mixGap(1, QList<QByteArray>{"0"} + findBlock(1)) << false << int(readerr::PastEnd)
            << QByteArray();
        // A 1 x 1 grid ending two fields after its cell fails instead of taking a default for the
        // third.
        QTest::newRow("grid label base is mandatory")
            << K::GridMatch << fields({"1", "1", "G", "r", "c", "cell", "0", "True"}) << false << int(readerr::PastEnd)
            << QByteArray();
    }
    void optionalFields() {
        QFETCH(ActivityKind, kind);
        QFETCH(QList<QByteArray>, file);
        QFETCH(bool, oneLine);
        QFETCH(int, error);
        QFETCH(QByteArray, expected);
        ReaderTestEnv env;
        // Each row chooses its form explicitly; the dump is only looked at when the read succeeds.
        QCOMPARE(ReadActivityText(kind, oneLine ? OneLineForm(file) : LineForm(file)), error);
        if (!error) QVERIFY2(dumpOf(kind).contains(expected + '\n'), expected.constData());
    }

    // Every field reads back whole, in order, as a place in the file's
    // bytes: empty lines, a last line without its line end, either line
    // end, lines longer than a byte can count, and bytes of every value.
    void fieldsReadBackWhole_data() {
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::addColumn<QByteArray>("eol");
        QTest::addColumn<bool>("lastEnded");   // the last line has its line end
        QByteArray everyByte;
        // 255 bytes, zero and LF included; only CR is left out, since it ends a line in the line
        // form.
        for (int c = 0; c < 256; ++c)
            if (c != '\r') everyByte += char(c);
        QList<QByteArray> lengths;
        // 254, 255 and 256 lie on both sides of the largest value one byte holds, and 70000 on the
        // far side of 16 bits; the two zeros make empty lines among them.
        for (int n : {0, 1, 254, 255, 256, 0, 70000, 3, 511})
            lengths << QByteArray(n, char('a' + n % 26));
        QList<QByteArray> many;
        // 3000 lines of varied length: line i has (i * 37) % 300 letters, e.g. i = 9 gives 333 %
        // 300 = 33.
        for (int i = 0; i < 3000; ++i) many << QByteArray((i * 37) % 300, char('a' + i % 26));
        QTest::newRow("CR LF") << QList<QByteArray>{"a", "bb", "ccc"} << QByteArray("\r\n") << true;
        QTest::newRow("CR alone") << QList<QByteArray>{"a", "bb", "ccc"} << QByteArray("\r") << true;
        QTest::newRow("empty lines") << QList<QByteArray>{"", "", "x", "", ""} << QByteArray("\r\n") << true;
        QTest::newRow("last line without its end") << QList<QByteArray>{"a", "", "last"} << QByteArray("\r\n") << false;
        QTest::newRow("last line without its end, CR") << QList<QByteArray>{"a", "last"} << QByteArray("\r") << false;
        // The file has CRs, so it is the line form, where LF is an ordinary byte inside a field.
        QTest::newRow("line feeds inside lines") << QList<QByteArray>{"a\nb", "c\n", "d"} << QByteArray("\r") << true;
        QTest::newRow("long lines") << lengths << QByteArray("\r\n") << true;
        QTest::newRow("long lines, last without its end") << lengths << QByteArray("\r") << false;
        QTest::newRow("every byte but CR") << QList<QByteArray>{everyByte, "", everyByte} << QByteArray("\r\n") << true;
        QTest::newRow("3000 lines") << many << QByteArray("\r\n") << true;
        // With "\n" as the separator this is the one-line form; the blank in "b c" stays inside
        // its field.
        QTest::newRow("one-line form") << QList<QByteArray>{"a", "", "b c"} << QByteArray("\n") << true;
        QTest::newRow("one-line form, long fields") << lengths << QByteArray("\n") << true;
        QTest::newRow("one-line form, 3000 fields") << many << QByteArray("\n") << true;
    }
    void fieldsReadBackWhole() {
        QFETCH(QList<QByteArray>, lines);
        QFETCH(QByteArray, eol);
        QFETCH(bool, lastEnded);
        QByteArray file = LineForm(lines, eol);
        // Drops the final line end when the row asks for an unended last line.
        if (!lastEnded) file.chop(eol.size());
        ActivityText t;
        QCOMPARE(SplitActivityText(file, t), 0);
        // The one-line form is chosen exactly when LF is the separator.
        QCOMPARE(t.oneLine, eol == "\n");
        const std::vector<QByteArray> want(lines.begin(), lines.end());
        QCOMPARE(t.size(), want.size());
        QCOMPARE(t.fields(), want);
        const char* end = nullptr;
        for (size_t i = 0; i < want.size(); ++i) {
            const QByteArray field = t.next();
            QCOMPARE(field, want[i]);
            // A slice of the bytes, right after the one before, ending in a zero.
            if (end) QCOMPARE(field.constData() - end, qptrdiff(eol.size()));
            end = field.constData() + field.size();
            // The byte after each field reads as zero, at the place of the line end's first byte.
            QCOMPARE(*end, '\0');
        }
        // After the last field next() gives a null QByteArray.
        QVERIFY(t.next().isNull());
        // fields() gives the whole list whatever next() has consumed.
        QCOMPARE(t.fields(), want);   // whatever next() has read
    }

    void lineRules() {
        ActivityText t;
        // Any CR makes it the line form: CR and CRLF both end a line, a lone LF stays in the field
        // ("c\nd"), and the final CRLF adds no empty field.
        QCOMPARE(SplitActivityText("a\r\nb\rc\nd\r\n", t), 0);
        QCOMPARE(t.oneLine, false);
        QCOMPARE(t.fields(), (std::vector<QByteArray>{"a", "b", "c\nd"}));
        QCOMPARE(SplitActivityText("a\r\nb", t), 0);   // the last line needs no line end
        QCOMPARE(t.fields(), (std::vector<QByteArray>{"a", "b"}));
        // In the one-line form each field ends in an LF, so the last LF closes "b" rather than
        // opening an empty field.
        QCOMPARE(SplitActivityText("a\n\nb\n", t), 0);  // two separators give an empty field
        QCOMPARE(t.oneLine, true);
        QCOMPARE(t.fields(), (std::vector<QByteArray>{"a", "", "b"}));
        // Unlike the line form, the one-line form needs an LF after its last field; "b" with none
        // is refused.
        QCOMPARE(SplitActivityText("a\nb", t), int(readerr::BadFormat));
        // A single CRLF after the last LF of a one-line file is accepted and adds no field.
        QCOMPARE(SplitActivityText("a\nb\n\r\n", t), 0);  // one line ending at the end of the file
        QCOMPARE(t.fields(), (std::vector<QByteArray>{"a", "b"}));
        // The mark is dropped and the two-byte UTF-8 é becomes the single byte 0xE9.
        QCOMPARE(SplitActivityText("\xEF\xBB\xBF" "caf\xC3\xA9\r\nx\r\n", t), 0);   // UTF-8 with its mark
        QCOMPARE(t.fields(), (std::vector<QByteArray>{"caf\xE9", "x"}));
    }

    // A UTF-8 file reads as the code page as the whole text converted at
    // once would: across the slices it is converted in, whatever its bytes
    // (broken sequences, four-byte characters, marks inside the text).
    void utf8ReadsAsConvertedWhole_data() {
        QTest::addColumn<int>("charset");
        QTest::addColumn<QByteArray>("text");
        QByteArray mixed;
        // A line with two-, three- and four-byte UTF-8 sequences, repeated 1 to 7 times by i % 7,
        // until there are at least 300,000 bytes.
        for (int i = 0; mixed.size() < 300'000; ++i)
            mixed += QByteArray("caf\xC3\xA9 \xC5\xBC\xC3\xB3\xC5\x82w \xE2\x82\xAC \xF0\x9F\x98\x80\r\n").repeated(1 + i % 7);
        // Pseudo-random bytes from a fixed seed, the same on every run, so broken sequences fall
        // at random places.
        QByteArray noise(300'000, 0);
        quint32 x = 7;
        for (char& c : noise) {
            x = x * 1103515245u + 12345u;
            c = char(x >> 23);
        }
        // Five bytes repeated 60,000 times, 300,000 bytes with a byte-order mark every five bytes.
        QByteArray marks = QByteArray("ab\xEF\xBB\xBF").repeated(60'000);
        for (int charset : {0, 238}) {
            const QByteArray cs = QByteArray::number(charset);
            QTest::newRow("mixed " + cs) << charset << mixed;
            QTest::newRow("noise " + cs) << charset << noise;
            QTest::newRow("marks inside " + cs) << charset << marks;
            // Eight bytes: a lead byte with no continuation, a three-byte sequence missing its
            // last byte and a four-byte sequence missing its last byte; 40,000 copies make 320,000
            // bytes.
            QTest::newRow("cut sequences " + cs) << charset << QByteArray("x\xC3\xE2\x82 \xF0\x9F\x98").repeated(40'000);
        }
    }
    void utf8ReadsAsConvertedWhole() {
        QFETCH(int, charset);
        QFETCH(QByteArray, text);
        const int before = FontCharset;
        // The code page the text is converted to follows FontCharset, so it is set around both
        // splits.
        FontCharset = charset;
        ActivityText got, expected;
        // got converts the bytes itself; expected splits text converted whole by Qt and
        // codepage::fromUnicode, and even the error codes must agree.
        const int e = SplitActivityText("\xEF\xBB\xBF" + text, got);
        QCOMPARE(e, SplitActivityText(codepage::fromUnicode(QString::fromUtf8(text), charset), expected));
        // Restored before the comparisons, since a failing QCOMPARE returns at once and would
        // leave FontCharset changed.
        FontCharset = before;
        QCOMPARE(got.oneLine, expected.oneLine);
        QVERIFY(got.fields() == expected.fields());
    }

    // A huge UTF-8 file is converted in its own bytes: neither a Unicode
    // copy of it nor a second text is made.
    void utf8IsConvertedWithoutCopies() {
        const qsizetype n = 32'000'000;
        // 16,000,000 copies of the two-byte é make 32,000,000 bytes after the mark and the first
        // line.
        QByteArray bytes = "\xEF\xBB\xBF" "1\r\n" + QByteArray("\xC3\xA9").repeated(n / 2);
        ActivityText t;
        // PeakRise reports how far memory peaks above its level when the lambda starts; the bytes
        // are moved in so the split may work in them.
        const long long rise = peaktest::PeakRise([&] { QCOMPARE(SplitActivityText(std::move(bytes), t), 0); });
        const std::vector<QByteArray> f = t.fields();
        QCOMPARE(f.size(), size_t(2));
        QCOMPARE(f[1], QByteArray(n / 2, '\xE9'));
        // n / 4 is 8,000,000 bytes, while a UTF-16 copy of 16,000,000 characters takes 32,000,000
        // and the converted field 16,000,000, so neither copy fits under it.
        QL_VERIFY_PEAK_BELOW(rise, n / 4);
    }

    // The bound on fields: the line form counts its CRs plus one, the
    // one-line form its LFs; a file beyond it names its whole count.
    void fieldBound_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("bound");
        QTest::addColumn<QByteArray>("refusal");   // empty: the file splits
        // Two CRs plus one gives 3, within a bound of 3.
        QTest::newRow("line form at its bound") << QByteArray("a\rb\rc") << 3 << QByteArray();
        QTest::newRow("line form one over") << QByteArray("a\rb\rc") << 2 << QByteArray("3 fields");
        // Two CRs plus one counts 3, although the split gives only 2 fields.
        QTest::newRow("line ends count") << QByteArray("a\r\nb\r\n") << 2 << QByteArray("3 fields");
        // Ten CRs plus one: the refusal names all 11, not just the first count past 4.
        QTest::newRow("far over, all counted") << QByteArray("x\r").repeated(10) << 4 << QByteArray("11 fields");
        QTest::newRow("one-line form at its bound") << QByteArray("a\nb\n") << 2 << QByteArray();
        QTest::newRow("one-line form one over") << QByteArray("a\nb\n") << 1 << QByteArray("2 fields");
        // Three LFs, the one in the final CRLF included, count 3, though the split gives 2 fields.
        QTest::newRow("one-line form ending in CRLF") << QByteArray("a\nb\n\r\n") << 2 << QByteArray("3 fields");
    }
    void fieldBound() {
        QFETCH(QByteArray, file);
        QFETCH(int, bound);
        QFETCH(QByteArray, refusal);
        ReaderTestEnv env;
        ActivityText t;
        ActivityText unbounded;
        // The same file split with no bound is the reference for the bounded result.
        QCOMPARE(SplitActivityText(file, unbounded), 0);
        const int e = SplitActivityText(file, t, bound);
        if (refusal.isEmpty()) {
            QCOMPARE(e, 0);
            QCOMPARE(t.fields(), unbounded.fields());
        } else {
            QCOMPARE(e, int(readerr::BadFormat));
            // The detail starts with the counted fields and a comma, e.g. "3 fields,".
            QVERIFY2(ReadFailureDetail.startsWith(refusal + ","), ReadFailureDetail.constData());
            // A refused split leaves nothing in t.
            QVERIFY(t.empty());
        }
    }

    void numberFields_data() {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<int>("countError");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << QByteArray("12") << 0 << 12;
        QTest::newRow("blanks before") << QByteArray("  7") << 0 << 7;
        QTest::newRow("ends at a comma") << QByteArray("300,5") << 0 << 300;
        QTest::newRow("ends at a blank") << QByteArray("1 2") << 0 << 1;
        QTest::newRow("text after the number") << QByteArray("4abc") << int(readerr::TypeMismatch) << 4;
        QTest::newRow("no number") << QByteArray("abc") << int(readerr::TypeMismatch) << 0;
        QTest::newRow("empty") << QByteArray("") << int(readerr::TypeMismatch) << 0;
        QTest::newRow("negative") << QByteArray("-3") << 0 << -3;
        QTest::newRow("fraction") << QByteArray("2.5") << int(readerr::TypeMismatch) << 2;
        QTest::newRow("hexadecimal is no number here") << QByteArray("&H10") << int(readerr::TypeMismatch) << 0;
        QTest::newRow("long hexadecimal") << QByteArray("&he3333333333333333333333333333333") << int(readerr::TypeMismatch)
                                          << 0;
    }
    void numberFields() {
        QFETCH(QByteArray, field);
        QFETCH(int, countError);
        QFETCH(int, value);
        // -99 shows any read that leaves v untouched.
        long v = -99;
        // ReadNumberField takes the leading number and stops at the first byte that cannot
        // continue it, with no error: "4abc" gives 4, "abc" and the empty field give 0.
        QCOMPARE(ReadNumberField(field, v), 0);
        QCOMPARE(v, long(value));
        // ReadCountField fails on the same fields unless the number ends the field or is followed
        // by a blank or a comma; "2.5" and "&H10" are refused.
        QCOMPARE(ReadCountField(field, v), countError);
        // Eleven nines give Overflow rather than a cut value.
        QCOMPARE(ReadNumberField("99999999999", v), int(readerr::Overflow));
    }

    void gapFields_data() {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<bool>("oneLine");
        QTest::addColumn<int>("error");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("position");
        // In the one-line form a gap field is a quoted text, a comma and a position.
        QTest::newRow("one-line") << QByteArray("\"the cat\",12") << true << 0 << QByteArray("the cat") << 12;
        // In the line form a comma inside the quotes belongs to the text, and the position comes
        // after the closing quote.
        QTest::newRow("line form, comma inside quotes") << QByteArray("\"a, b\",3") << false << 0 << QByteArray("a, b") << 3;
        // The line form also takes an unquoted text, ended by the first comma.
        QTest::newRow("line form, unquoted") << QByteArray("word,5") << false << 0 << QByteArray("word") << 5;
        QTest::newRow("one-line without closing quote") << QByteArray("\"the cat,12") << true << int(readerr::BadFormat)
                                                       << QByteArray() << 0;
        QTest::newRow("line form without closing quote") << QByteArray("\"the cat,12") << false << int(readerr::BadFormat)
                                                        << QByteArray() << 0;
        // A text with no comma and position after it is refused.
        QTest::newRow("line form without a number") << QByteArray("\"x\"") << false << int(readerr::BadFormat)
                                                   << QByteArray() << 0;
    }
    void gapFields() {
        QFETCH(QByteArray, field);
        QFETCH(bool, oneLine);
        QFETCH(int, error);
        QFETCH(QByteArray, text);
        QFETCH(int, position);
        QByteArray t;
        long p = 0;
        QCOMPARE(ReadGapField(field, oneLine, t, p), error);
        // On failure the outputs are not checked, since nothing is promised for them.
        if (!error) {
            QCOMPARE(t, text);
            QCOMPARE(p, long(position));
        }
    }

    // A bad file fails and leaves every variable as it was.
    void badInputChangesNothing_data() {
        QTest::addColumn<ActivityKind>("kind");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("error");
        using K = ActivityKind;
        // With no bytes there is no count field at all.
        QTest::newRow("empty file") << K::TextMatch << QByteArray() << int(readerr::PastEnd);
        QTest::newRow("count holds no number") << K::TextMatch << LineForm(fields({"two", "T"})) << int(readerr::TypeMismatch);
        QTest::newRow("negative count") << K::PictureMatch << LineForm(fields({"-1", "T", "o"})) << int(readerr::OutOfRange);
        // An over-large count is refused as out of range before any reading past the end.
        QTest::newRow("huge count") << K::SoundMatch << LineForm(fields({"2000000000", "T"})) << int(readerr::OutOfRange);
        // The count asks for far more fields than follow.
        QTest::newRow("count past the end") << K::TextMatch << LineForm(fields({"1000", "T", "a", "b"})) << int(readerr::PastEnd);
        QTest::newRow("101 questions") << K::MultiChoice << LineForm(fields({"T", "I", "101"})) << int(readerr::OutOfRange);
        QTest::newRow("11 answers") << K::MultiChoice << LineForm(fields({"T", "I", "1", "q", "11"})) << int(readerr::OutOfRange);
        // Word count 1, word, three more fields, then 61 as the gap count.
        QTest::newRow("61 gaps") << K::MixAndGap << LineForm(fields({"1", "w", "t", "m", "", "61"})) << int(readerr::OutOfRange);
        QTest::newRow("14 grid rows") << K::GridMatch << LineForm(fields({"14", "1"})) << int(readerr::OutOfRange);
        QTest::newRow("7 grid columns") << K::GridMatch << LineForm(fields({"1", "7"})) << int(readerr::OutOfRange);
        // The first 8 fields of a gap-free file, a gap count of 1, a gap with no closing quote,
        // the instruction and "0".
        QTest::newRow("one-line gap without closing quote")
            << K::MixAndGap << OneLineForm(mixGap(0, {}).mid(0, 8) + fields({"1", "\"open,2", "gi", "0"})) << int(readerr::BadFormat);
        // A byte after the last LF is refused, as in "lineRules".
        QTest::newRow("one-line with characters after the last separator")
            << K::Dialogue << OneLineForm(dialogue(0)) + "x" << int(readerr::BadFormat);
        // dialogue(20) stops after 18 of the 32 block fields.
        QTest::newRow("dialogue cut in the Find it! block")
            << K::Dialogue << LineForm(dialogue(20)) << int(readerr::PastEnd);
    }
    void badInputChangesNothing() {
        QFETCH(ActivityKind, kind);
        QFETCH(QByteArray, bytes);
        QFETCH(int, error);
        ReaderTestEnv env;
        // A good file first, so that there is something to keep.
        const QList<QByteArray> good = kind == ActivityKind::MultiChoice
                                           ? fields({"T", "I", "1", "q", "1", "a", "", "True", "300"})
                                       : kind == ActivityKind::MixAndGap ? mixGap(1, fields({"600"}))
                                       : kind == ActivityKind::Dialogue  ? dialogue(2)
                                       : kind == ActivityKind::GridMatch
                                           ? fields({"1", "1", "G", "r", "c", "cell", "900", "True", "True"})
                                           : fields({"1", "T", "p", "a", "o", "0", "1", "300"});
        // Each kind first reads a file it accepts, so the state to be kept is not just the empty
        // state of the environment.
        QCOMPARE(ReadActivityText(kind, LineForm(good)), 0);
        const QByteArray before = dumpOf(kind);
        // After the bad read the dump must equal the one taken before, so nothing of a failed read
        // stays in the variables.
        QCOMPARE(ReadActivityText(kind, bytes), error);
        QVERIFY(!ReadFailureDetail.isEmpty());
        QCOMPARE(dumpOf(kind), before);
    }

    void pictureFileClearsOtherSlots() {
        ReaderTestEnv env;
        // Old values in slots the picture file does not fill.
        PromptItems.set(0, "old prompt");
        PicturePaths[5] = "old path";
        PictureNames[7] = "old.png";
        QCOMPARE(ReadActivityText(ActivityKind::PictureMatch, LineForm(fields({"3", "T", "a", "b", "c", "1", "2", "3", "o"}))), 0);
        // Paths are set only after the read, from the names it stored, under the given folder.
        QCOMPARE(SetCompanionMediaPaths(ActivityKind::PictureMatch, env.bytePath("x_pics")), 0);
        // Three pictures fill slots 0 to 2; the rest of the 16 slots lose both names and paths,
        // old ones included.
        for (int i = 3; i < 16; ++i) {
            QVERIFY(PicturePaths[size_t(i)].isEmpty());
            QVERIFY(PictureNames[size_t(i)].isEmpty());
        }
        // A picture file has no prompts, so every prompt slot ends empty.
        for (int i = 0; i < 16; ++i) QVERIFY(PromptItems[size_t(i)].isEmpty());
    }

    void picSoundCountsCompleteLeadingSlots() {
        ReaderTestEnv env;
        QList<QByteArray> f{"I"};
        for (int i = 0; i < 16; ++i) {
            // Sounds in slots 0 to 5 and pictures in all of them but slot 4.
            f << (i <= 5 ? "s.wav" : "");
            f << (i <= 5 && i != 4 ? "p.png" : "");
        }
        f << "0";
        QCOMPARE(ReadActivityText(ActivityKind::PicSound, LineForm(f)), 0);
        QCOMPARE(SetCompanionMediaPaths(ActivityKind::PicSound, env.bytePath("x_files")), 0);
        // The count is the run of leading slots that have both a sound and a picture: slots 0 to
        // 3, since slot 4 has no picture.
        QCOMPARE(ItemCount, 4);
        QVERIFY(!PicSoundPicturePaths[5].isEmpty());   // later slots keep their names and paths
    }

    void quizClearsUnusedAnswersAndQuestions() {
        ReaderTestEnv env;
        // Indexes up to MaxAnswers itself, so each question has MaxAnswers + 1 slots.
        for (int k = 0; k <= MaxAnswers; ++k) MultiChoiceAnswers[0][size_t(k)] = "old";
        MultiChoiceQuestions[5] = "old question";
        MultiChoiceAnswerCounts[5] = 4;
        // One question with three answers, the second and third with empty feedback and correct
        // fields.
        QCOMPARE(ReadActivityText(ActivityKind::MultiChoice,
                                  LineForm(fields({"T", "I", "1", "q", "3", "a", "", "True", "b", "", "", "c", "", ""}))),
                 0);
        // Answers past the three read are cleared, as are questions past the one read, with their
        // answer counts set to 0.
        for (int k = 3; k <= MaxAnswers; ++k) QVERIFY(MultiChoiceAnswers[0][size_t(k)].isEmpty());
        QVERIFY(MultiChoiceQuestions[5].isEmpty());
        QCOMPARE(MultiChoiceAnswerCounts[5], 0);
    }

    void mixGapTextLeavesSections() {
        ReaderTestEnv env;
        // Values the mix-and-gap read does not touch; both must survive it.
        MultiGapCount = 2;
        RCompInstruction = "kept";
        QCOMPARE(ReadActivityText(ActivityKind::MixAndGap, LineForm(mixGap(1, {}))), 0);
        QCOMPARE(MultiGapCount, 2);
        QCOMPARE(RCompInstruction, QByteArray("kept"));
    }

    void emptyMediaNameGivesEmptyPath() {
        ReaderTestEnv env;
        QCOMPARE(ReadActivityText(ActivityKind::SoundMatch,
                                  LineForm(fields({"2", "T", "", "b.wav", "x", "y", "o", "0", "0"}))), 0);
        // An empty name gives an empty path rather than the folder itself; b.wav is joined onto
        // the folder.
        QCOMPARE(SetCompanionMediaPaths(ActivityKind::SoundMatch, env.bytePath("s_sounds")), 0);
        QVERIFY(SoundPaths[0].isEmpty());
        QCOMPARE(SoundPaths[1], env.bytePath("s_sounds/b.wav"));
    }

    void unsafeMediaNamesAreRefused_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("parent folder") << QByteArray("../../etc/passwd");
        QTest::newRow("dot dot") << QByteArray("..");
        QTest::newRow("backslash") << QByteArray("..\\win.ini");
        QTest::newRow("root") << QByteArray("/tmp/x.wav");
        QTest::newRow("drive") << QByteArray("C:x.wav");
    }
    void unsafeMediaNamesAreRefused() {
        QFETCH(QByteArray, name);
        ReaderTestEnv env;
        // Count 0, title, options, flag, then the name as the sound name: the read stores it
        // without complaint, and the refusal comes only when paths are made.
        QCOMPARE(ReadActivityText(ActivityKind::TextMatch, LineForm(fields({"0", "T", "o", "0"}) + QList<QByteArray>{name})), 0);
        // Set after the read, so the check below shows the refused call left the path as it was.
        WholeFileSoundPath = "before";
        QCOMPARE(SetCompanionMediaPaths(ActivityKind::TextMatch, env.bytePath("t_sounds")), int(readerr::BadFileName));
        QCOMPARE(WholeFileSoundPath, QByteArray("before"));
    }
};
QL_REGISTER_TEST(TextFormTest)
#include "TextFormTest.moc"
