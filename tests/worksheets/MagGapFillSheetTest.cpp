/*
 * Tests the gap-fill worksheet of the mix-and-gap activity. Small helpers build word and gap slots
 * in the shape the preparation code reads, and data-driven cases check how prepared gaps become
 * numbered blanks, answers and line breaks, and how the word list is wrapped and dealt. Later
 * cases set the shared gap state directly, run PrepareGapFillSheet and KindDisabled on it, and
 * then open the worksheet form against a fake printer to print a file whose gaps all fail.
 * initTestCase must run first: it loads the texts, points the temp folder at the test's own
 * directory and registers the forms that later cases fetch.
 */
#include "common/TestRegistry.h"
#include "common/TempDir.h"
#include "WorksheetTestSupport.h"
#include "mixgap/MixGapForms.h"
#include "platform/FakePrinter.h"
#include "shell/MixGapState.h"
#include "shell/OpenActivityFile.h"
#include "worksheets/MagGapFillSheet.h"
#include "worksheets/MagSheetRules.h"
#include "worksheets/frmMagWS.h"
#include <QPointer>
#include <QTest>
#include <numeric>

namespace {

// Slot 0 stays empty so that words are numbered from 1, and runs of blanks give no empty words.
// For example, "The cat sat." gives {"", "The", "cat", "sat."}, so the word count passed on is
// size minus one, 3.
std::vector<QByteArray> gapFillWordsOf(const QByteArray& text) {
    std::vector<QByteArray> v(1);
    for (const QByteArray& w : text.split(' '))
        if (!w.isEmpty()) v.push_back(w);
    return v;
}

// "text@word;text@word" into slots 1..60.
void gapFillGapsOf(const QByteArray& gapList, std::vector<QByteArray>& texts, std::vector<int>& positions) {
    // The 61 slots make indexes 1..60 usable, with slot 0 unused; every call clears all of them,
    // so nothing from an earlier gap list survives.
    texts.assign(61, QByteArray());
    positions.assign(61, 0);
    int i = 1;
    for (const QByteArray& g : gapList.split(';')) {
        if (g.isEmpty()) continue;
        // The split is at the last '@', so "un|gapleft|happy|gapright|@3" gives the text
        // "un|gapleft|happy|gapright|" and the position 3.
        const int at = static_cast<int>(g.lastIndexOf('@'));
        texts[size_t(i)] = g.left(at);
        positions[size_t(i)] = g.mid(at + 1).toInt();
        // Only non-empty entries advance the slot, so a trailing ';' takes no slot.
        ++i;
    }
}

// Ten units per character, so a limit of 200 holds 20 characters.
double gapFillCharWidth(const QByteArray& t) { return 10.0 * t.size(); }

// hill.QTX with every word of its text made "la", line marks kept; its gap
// lines, none of which matches a word any more, stay as they are.
QByteArray gapFillAllLaCopy(const QString& folder) {
    QFile in(QStringLiteral(QL_TEST_DATA_DIR "/../../mixgap/data/hill.QTX"));
    if (!in.open(QIODevice::ReadOnly)) return QByteArray();
    QList<QByteArray> lines = in.readAll().split('\n');
    // The first line gives how many word lines follow; the loop also stops at the end of the file,
    // so a short file is not read past its last line.
    const int n = lines.value(0).trimmed().toInt();
    for (int i = 1; i <= n && i < lines.size(); ++i) {
        QByteArray& l = lines[i];
        // The marker and everything after it are kept, so line ends survive; a line without a mark
        // ends in "\r", because splitting on '\n' leaves the CR of a CR LF behind.
        const int mark = static_cast<int>(l.indexOf("|vbCrLf|"));
        l = "la" + (mark >= 0 ? l.mid(mark) : QByteArray("\r"));
    }
    const QString path = folder + QStringLiteral("/hill_la.QTX");
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return QByteArray();
    out.write(lines.join('\n'));
    // An empty result means the copy failed, which the caller checks.
    return QFile::encodeName(path);
}

} // namespace

class MagGapFillSheetTest : public QObject {
    Q_OBJECT
    qltest::TempDir temp_;

private slots:
    void initTestCase() {
        wstest::loadTexts();
        TempFolder = QFile::encodeName(temp_.path());
        RegisterMixGapForms();
        RegisterWorksheetForms();
    }

    void gapTokens_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("gaps");
        QTest::addColumn<QByteArray>("tokens");
        QTest::addColumn<QByteArray>("answers");
        QTest::newRow("whole word") << QByteArray("The cat sat.") << QByteArray("cat@2")
                                    << QByteArray("The (1)______________ sat.") << QByteArray("cat");
        QTest::newRow("end of a word") << QByteArray("It was unhappy") << QByteArray("un|gapleft|happy|gapright|@3")
                                       << QByteArray("It was un(1)______________") << QByteArray("happy");
        QTest::newRow("full stop goes behind the line")
            << QByteArray("a big house.") << QByteArray("house.@3") << QByteArray("a big (1)______________.")
            << QByteArray("house");
        QTest::newRow("opening quote between number and line")
            << QByteArray("he said \"yes\" loudly") << QByteArray("\"yes\"@3")
            << QByteArray("he said (1)\"______________\" loudly") << QByteArray("yes");
        QTest::newRow("linked pair is one gap")
            << QByteArray("The big house stood") << QByteArray("big++@2;++house@3")
            << QByteArray("The (1)______________ stood") << QByteArray("big house");
        QTest::newRow("punctuation gap dropped, numbers without holes")
            << QByteArray("Stop ! now") << QByteArray("Stop@1;!@2;now@3")
            << QByteArray("(1)______________ ! (2)______________") << QByteArray("Stop|now");
        QTest::newRow("left mark without right mark: whole word")
            << QByteArray("It was unhappy") << QByteArray("un|gapleft|happy@3")
            << QByteArray("It was (1)______________") << QByteArray("unhappy");
        QTest::newRow("no gap left: plain text") << QByteArray("one , two") << QByteArray(",@2")
                                                 << QByteArray("one , two") << QByteArray("");
    }
    void gapTokens() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, gaps);
        QFETCH(QByteArray, tokens);
        QFETCH(QByteArray, answers);
        const auto words = gapFillWordsOf(text);
        std::vector<QByteArray> texts;
        std::vector<int> positions;
        gapFillGapsOf(gaps, texts, positions);
        // The word count excludes the empty slot 0.
        const auto prepared =
            gapprep::PrepareGapText(words, static_cast<int>(words.size()) - 1, texts, positions, 0);
        const magsheets::GapFillText t = magsheets::GapFillSheetText(prepared);
        QList<QByteArray> flat;
        for (const auto& w : t.tokens) {
            // In these cases each token holds a single word, so the tokens flatten to one string.
            QCOMPARE(w.size(), 1);
            flat << w[0];
        }
        // Numbers go only to the gaps that are kept, so a dropped punctuation gap leaves no hole:
        // "Stop ! now" gives (1) and (2).
        QCOMPARE(flat.join(' '), tokens);
        QCOMPARE(t.answers.join('|'), answers);
    }

    // Line ends come from the marked copy; a merged run keeps its last word's.
    void lineEndsFollowTheMarkedWords() {
        // There are six words, and "house" carries two marks and "there" one. The breaks are {0,
        // 2, 0, 1, 0}: the merged "big house" token takes the two marks of "house", and the second
        // mark gives the empty line.
        const auto words = gapFillWordsOf("The big house|vbCrLf||vbCrLf| stood there|vbCrLf| alone");
        std::vector<QByteArray> texts;
        std::vector<int> positions;
        gapFillGapsOf("big++@2;++house@3", texts, positions);
        const auto t = magsheets::GapFillSheetText(gapprep::PrepareGapText(words, 6, texts, positions, 0));
        QCOMPARE(t.breaks, (QList<int>{0, 2, 0, 1, 0}));
        const QList<QByteArray> lines =
            magsheets::BuildLines(t.tokens, t.breaks, " ", 100000, gapFillCharWidth);
        QCOMPARE(lines, (QList<QByteArray>{"The (1)______________", "", "stood there", "alone"}));
    }

    void wordListLines_data() {
        QTest::addColumn<QList<QByteArray>>("entries");
        QTest::addColumn<double>("limit");
        QTest::addColumn<QList<QByteArray>>("lines");
        // Entries are joined by ten blanks: "cat" plus ten blanks plus "dog" is 16 characters, 160
        // units, which is within 1000.
        QTest::newRow("ten blanks apart") << QList<QByteArray>{"cat", "dog"} << 1000.0
                                          << QList<QByteArray>{"cat          dog"};
        QTest::newRow("wraps when the entry does not fit")
            << QList<QByteArray>{"aaaa", "bbbb", "cccc"} << 200.0
            << QList<QByteArray>{"aaaa          bbbb", "cccc"};
        QTest::newRow("no answers: one empty line") << QList<QByteArray>{} << 200.0 << QList<QByteArray>{""};
        // An entry wider than the limit is put after an empty first line.
        QTest::newRow("over-wide first entry") << QList<QByteArray>{"abcdefghij"} << 50.0
                                               << QList<QByteArray>{"", "abcdefghij"};
    }
    void wordListLines() {
        QFETCH(QList<QByteArray>, entries);
        QFETCH(double, limit);
        QFETCH(QList<QByteArray>, lines);
        QCOMPARE(magsheets::WordListLines(entries, limit, gapFillCharWidth), lines);
    }

    void wordListDrawsUntilAPlaceIsFree() {
        // The draws are fed in order, and one out of range becomes 0. The result fits one where
        // each entry takes the drawn place if it is free and draws again otherwise: "a" goes to 2,
        // "b" draws 2 then 0, "c" draws 0 then 1, which uses five draws and gives b, c, a.
        QList<int> draws{2, 2, 0, 0, 1};
        int at = 0;
        const QList<QByteArray> dealt =
            magsheets::DealWordList({"a", "b", "c"}, [&](int n) {
                const int r = draws.value(at++);
                return r < n ? r : 0;
            });
        QCOMPARE(dealt, (QList<QByteArray>{"b", "c", "a"}));
        QCOMPARE(at, 5);
    }

    // The shared list keeps the valid gaps and their number; a second run
    // finds the same gaps, and a file whose gaps all failed offers no Gap Fill.
    void preparationWritesTheValidGapsBack() {
        ResetMixGapState();
        // The words are numbered 1 The, 2 cat, 3 sat, 4 on, 5 the, 6 mat, 7 ".". "dog@4" fails,
        // and "mat@5" points at "the", while the written-back slot holds 6, where "mat" stands.
        MixGapWords = gapFillWordsOf("The cat sat on the mat .");
        MixGapWordCount = 7;
        gapFillGapsOf("cat@2;dog@4;mat@5", GapTexts, GapPositions);
        GapCount = 3;
        const magsheets::GapFillSheet first = magsheets::PrepareGapFillSheet();
        QCOMPARE(GapCount, 2);
        QCOMPARE(GapTexts[1], QByteArray("cat"));
        QCOMPARE(GapPositions[2], 6);
        // The slots are copied so the second run can be compared against the first.
        const auto texts = GapTexts;
        const auto positions = GapPositions;
        const magsheets::GapFillSheet again = magsheets::PrepareGapFillSheet();
        QCOMPARE(GapTexts, texts);
        QCOMPARE(GapPositions, positions);
        QCOMPARE(again.text.tokens, first.text.tokens);
        // The word list is dealt at random, so it is sorted before the comparison.
        QList<QByteArray> sorted = again.wordList;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(sorted, (QList<QByteArray>{"cat", "mat"}));

        // "dog" does not stand at word 2 and "," is punctuation, so no gap survives and the kind
        // is disabled.
        gapFillGapsOf("dog@2;,@7", GapTexts, GapPositions);
        GapCount = 2;
        magsheets::PrepareGapFillSheet();
        magsheets::MagFacts f;
        f.words = MixGapWordCount;
        f.gapCount = GapCount;
        QVERIFY(magsheets::KindDisabled(magsheets::GapFill, f));
    }

    // A file whose gaps all fail: the sheet prints the whole text without a
    // gap, and with the word list shown its rule above one empty list line.
    void noValidGapPrintsTheTextWithoutGaps_data() {
        QTest::addColumn<int>("listShown");
        QTest::newRow("no word list") << 0;
        QTest::newRow("word list shown") << 1;
    }
    void noValidGapPrintsTheTextWithoutGaps() {
        QFETCH(int, listShown);
        // Every word of this copy is "la", so no gap line matches any word.
        const QByteArray path = gapFillAllLaCopy(temp_.path());
        QVERIFY(!path.isEmpty());
        ResetMixGapState();
        QCOMPARE(ReadActivityFile(ActivityKind::MixAndGap, path), 0);
        QCOMPARE(MixGapWordCount, 38);
        QCOMPARE(GapCount, 15);
        GapWordListShown = listShown;
        // Unloading first makes Forms::get build a fresh form that reads the current state.
        Forms::unload("frmMagWS");
        auto* f = dynamic_cast<frmMagWS*>(Forms::get("frmMagWS"));
        QVERIFY(f);
        QVERIFY(f->Option1(magsheets::GapFill)->Enabled());
        f->Option1(magsheets::GapFill)->setValue(true);
        // The guard becomes null when the form is destroyed after printing, which QTRY_VERIFY
        // waits for.
        QPointer<frmMagWS> guard(f);
        FakePrinter fake;
        wstest::answerPrintDialog(temp_.filePath(QStringLiteral("unused.pdf")), "1");
        f->Command1->fireClick();
        QTRY_VERIFY(!guard);
        // These are cleared so that no later test uses the dialog drivers.
        PrintDialogDriver = nullptr;
        PdfFileQuestion = nullptr;
        QCOMPARE(int(fake.printed().size()), 1);
        const FakePrinter::Page page = fake.printed().first().pages.first();   // a copy: printed() is a temporary
        QCOMPARE(int(fake.printed().first().pages.size()), 1);
        // The text's lines: every word, the line ends where the marks were.
        QList<int> wordsPerLine;
        for (const FakePrinter::Text& t : page.texts) {
            QVERIFY2(!t.text.contains("______________") && !t.text.contains("(1)"), t.text.constData());
            // Texts that are empty or begin with a blank are not counted as lines of the text.
            if (t.text.isEmpty() || t.text.startsWith(' ')) continue;
            bool allLa = true;
            const QList<QByteArray> words = t.text.split(' ');
            for (const QByteArray& w : words) allLa = allLa && w == "la";
            // Only lines made wholly of "la" count, which leaves out headings and footers.
            if (allLa) wordsPerLine << int(words.size());
        }
        QVERIFY(wordsPerLine.size() >= 3);
        QCOMPARE(wordsPerLine[0], 6);    // "hill|vbCrLf|"
        QCOMPARE(wordsPerLine[1], 9);    // "years.|vbCrLf||vbCrLf|"
        QCOMPARE(std::accumulate(wordsPerLine.begin(), wordsPerLine.end(), 0), 38);
        // The rule of the word list: across the page above the footer, or none.
        bool rule = false;
        // The rule is a horizontal line from the left margin to the right edge, lying below the
        // top of the content plus 1000 and above the bottom edge minus 150.
        for (const FakePrinter::LineRec& l : page.lines)
            rule = rule || (qAbs(l.x1 - PageLeftMargin) < 1 && qAbs(l.x2 - PageRightEdge) < 1 &&
                            qAbs(l.y1 - l.y2) < 1 && l.y1 > PageContentTop + 1000 && l.y1 < PageBottomEdge - 150);
        QCOMPARE(rule, listShown == 1);
        // No gap is left in the shared list: the next opening greys the kind.
        QCOMPARE(GapCount, 0);
        auto* again = dynamic_cast<frmMagWS*>(Forms::get("frmMagWS"));
        QVERIFY(again);
        QVERIFY(!again->Option1(magsheets::GapFill)->Enabled());
        Forms::unload("frmMagWS");
    }
};

QL_REGISTER_TEST(MagGapFillSheetTest)
#include "MagGapFillSheetTest.moc"
