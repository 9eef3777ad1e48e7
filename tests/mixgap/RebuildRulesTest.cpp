/*
 * Checks the rules of the word-rebuilding exercises through a Qt Test class whose private slots
 * QTest runs in declaration order, each data-driven slot fed one row at a time by its _data slot.
 * Simple TextMeasure subclasses give widths from plain formulas (per character and point size, per
 * character alone, or per character and line as a label shows text), so expected font sizes, cuts
 * and positions can be worked out by hand. Two local reference routines measure every word, or
 * every growing part, at every size or width tried, and the library's quicker routines must return
 * exactly what they return. Tests on a 16-million-character word wrap the calls in
 * peaktest::PeakRise and require the peak memory rise to stay under a quarter of the word's size,
 * so the word must be shared or cut to what shows rather than copied. Tests that deal at random
 * seed basic::Random first, so their rounds repeat from run to run.
 */
#include "common/BuiltInTexts.h"
#include "common/PeakMemory.h"
#include "common/TestRegistry.h"
#include "mixgap/GapPreparation.h"
#include "mixgap/RebuildRules.h"
#include "platform/CodePage.h"
#include "platform/Basic.h"
#include "resources/Resources.h"
#include "shell/ModuleState.h"
#include "shell/StartupTexts.h"
#include "shell/TextFields.h"
#include "shell/TextFitting.h"
#include <QSet>
#include <QTest>
#include <cmath>
#include <set>

using namespace rebuild;

// Named: the test class keeps members of these types, which a unity batch
// would otherwise warn about as internal-linkage subobjects.
namespace rebuild_rules_test_local {

// Every character is perChar x size twips wide, bold or not.
class RebuildCharMeasure : public TextMeasure {
public:
    explicit RebuildCharMeasure(double perChar) : perChar_(perChar) {}
    void setBold(bool) override {}
    void setSize(double points) override { size_ = points; }
    // Width is characters × perChar × current size: "abc" with perChar 25 at size 20 measures 3 ×
    // 25 × 20 = 1500, so doubling the size doubles every width.
    double width(const QByteArray& text) override { return double(text.size()) * perChar_ * size_; }
    // Height depends on the size alone, 24 per point, whatever the text holds.
    double height(const QByteArray&) override { return size_ * 24; }

private:
    double perChar_;
    // Size 10 until setSize is called, so a width taken before any setSize uses 10.
    double size_ = 10;
};

// The tile's starting size as first written: every word measured at every
// size, kept as the reference of the quicker search.
double everyWordTileStartSize(const QByteArray& text, const TileBoardSpec& b, TextMeasure& measure) {
    // First stage: starts at 20 and returns as soon as the whole text measures below b.a; while it
    // is not, and it is below b.b or has fewer than two words, the size drops by one. Size 1 is
    // returned rather than going lower.
    double f = 20;
    measure.setSize(f);
    // Empty strings from doubled blanks, or from the blank a part starts with, are dropped, so
    // only real words count for the two-word test and the per-word check below.
    QList<QByteArray> words;
    for (const QByteArray& w : text.split(' '))
        if (!w.isEmpty()) words << w;
    for (;;) {
        const double w = measure.width(text);
        if (w < b.a) return f;
        // A single word is shrunk here however wide it is, never handed to the second stage.
        if (w < b.b || words.size() < 2) {
            if (f - 1 < 1) return f;
            f -= 1;
            measure.setSize(f);
            continue;
        }
        // Reached only with two or more words and a text width of at least b.b.
        break;
    }
    // The second stage restarts at 18, not at the size the first stage reached.
    f = 18;
    measure.setSize(f);
    for (;;) {
        // Size 1 is returned without any check, so the loop always ends.
        if (f - 1 < 1) return f;
        bool wide = false;
        // Every word is measured again at every size; this repeated work is what the quicker
        // search must avoid while giving the same answer.
        for (const QByteArray& word : words)
            if (measure.width(word) > b.c) wide = true;
        // A size is accepted when no single word exceeds b.c and 30 × f × (floor(width / b.d) + 1)
        // is at most b.e; otherwise the size drops by one and both checks run again.
        if (!wide && 30 * f * (std::floor(measure.width(text) / b.d) + 1) <= b.e) return f;
        f -= 1;
        measure.setSize(f);
    }
}

// Every character is a fixed width, whatever the size.
class RebuildFixedMeasure : public TextMeasure {
public:
    explicit RebuildFixedMeasure(double perChar) : perChar_(perChar) {}
    void setBold(bool) override {}
    void setSize(double) override {}
    // Width is characters × perChar with no size factor: "ab ab ab" at 100 per character measures
    // 800 at any size, which keeps the part-cut arithmetic below exact.
    double width(const QByteArray& text) override { return double(text.size()) * perChar_; }
    double height(const QByteArray&) override { return 240; }

private:
    double perChar_;
};

// Splits on each single blank; doubled blanks give empty words, kept as they are.
QList<QByteArray> rbSplit(const QByteArray& text) { return text.split(' '); }

// Pairs each raw word with its shown form (line marks turned into slashes), the form
// MergeLetterless takes; raw keeps the word untouched.
QList<WordPair> rbPairs(const QByteArray& text) {
    QList<WordPair> out;
    for (const QByteArray& w : rbSplit(text)) out << WordPair{MarksAsSlashes(w), w};
    return out;
}

// Joins the raw halves with '|' so a merged list compares as one string; raw words holding
// "|vbCrLf|" marks therefore show as in "a|vbCrLf||- b".
QByteArray rbJoinedRaw(const QList<WordPair>& words) {
    QList<QByteArray> raw;
    for (const WordPair& w : words) raw << w.raw;
    return raw.join('|');
}

// The same '|' join for plain word lists, such as the pieces of CutApostrophes or MixPlayedWords.
QByteArray rbJoined(const QList<QByteArray>& l) { return QList<QByteArray>(l).join('|'); }


// Measures as the program's surface does: no more of a text than a label
// shows (codepage::shownPart), the widest of its lines (CR LF, CR or LF
// ends one), each character at its own width; counts what it measured.
class RebuildLinesMeasure : public TextMeasure {
public:
    void setBold(bool) override {}
    void setSize(double points) override { size_ = points; }
    // Only codepage::shownPart of the text is measured; its length is added to measured, so a test
    // can compare how many characters two routines fed to the measure.
    double width(const QByteArray& text) override {
        const QByteArray shown = codepage::shownPart(text);
        measured += shown.size();
        double best = 0, line = 0;
        for (qsizetype i = 0; i < shown.size(); ++i) {
            const char c = shown[i];
            if (c != '\r' && c != '\n') {
                // Blank, dot, i, l and apostrophe count 4, m and w in either case 13, anything
                // else 8, each times the size: "il\nmw" at size 10 gives lines of 80 and 260, so
                // the width is 260.
                line += (QByteArray(" .il'").contains(c) ? 4 : QByteArray("mwMW").contains(c) ? 13 : 8) * size_;
                continue;
            }
            best = std::max(best, line);
            // A line end closes the current line; only the widest line counts.
            line = 0;
            // A CR followed by LF counts as one line end, so the LF does not close a second, empty
            // line.
            if (c == '\r' && i + 1 < shown.size() && shown[i + 1] == '\n') ++i;
        }
        // The last line has no ending, so it is compared here.
        return std::max(best, line);
    }
    double height(const QByteArray&) override { return size_ * 24; }
    qsizetype measured = 0;

private:
    double size_ = 10;
};

// The part cut as it was first written: every growing part measured whole
// at every width tried. The cut must come out the same, part for part.
PartCut rbCutMeasuringEveryPart(const QList<QByteArray>& shown, const QList<QByteArray>& raw, TextMeasure& measure) {
    // Shown parts and probes are capped at reach characters; raw parts at four times reach.
    const qsizetype reach = codepage::ShownReachChars;
    // Rebuilds the words of indices from to to − 1, a blank after each, capped at most characters
    // through AppendUpTo.
    auto joined = [](const QList<QByteArray>& words, int from, int to, qsizetype most) {
        QByteArray out;
        for (int k = from; k < to; ++k) {
            AppendUpTo(out, words.value(k), most);
            AppendUpTo(out, " ", most);
        }
        return out;
    };
    // Widths are tried from 10000 down, measuring bold at 16 points, until a cut has at least ten
    // parts or the width is down to 2000.
    double limit = 10000;
    measure.setBold(true);
    measure.setSize(16);
    for (;;) {
        std::vector<int> starts{0};
        QByteArray part;
        for (int k = 0; k < shown.size(); ++k) {
            // A part's first word is always taken whatever its width, so a word wider than the
            // limit still forms a part of its own.
            if (!part.isEmpty()) {
                QByteArray probe = part;
                AppendUpTo(probe, " ", reach);
                AppendUpTo(probe, shown[k], reach);
                // The probe is the part (already ending in a blank) plus one more blank and the
                // next word; that word starts a new part once the probe plus 2000 reaches the
                // limit. At 100 a character, "ab ab " + " ab" is 9 characters, 900, so a third
                // word breaks off at limits of 2900 or less.
                if (measure.width(probe) + 2000 >= limit) {
                    starts.push_back(k);
                    part.clear();
                }
            }
            AppendUpTo(part, shown[k], reach);
            AppendUpTo(part, " ", reach);
        }
        // starts counts parts. Thirty "ab" words at 100 a character: a part of k words breaks when
        // 300k + 2300 reaches the limit, giving parts of four (8 parts) at 3400 and of three (10
        // parts) at 3200, where the cut stops.
        if (starts.size() >= 10 || limit <= 2000) {
            PartCut cut;
            cut.limit = limit;
            // The closing index lets each pair of neighbouring starts give one part.
            starts.push_back(int(shown.size()));
            for (size_t i = 0; i + 1 < starts.size(); ++i) {
                cut.parts << joined(shown, starts[i], starts[i + 1], reach);
                // Raw parts share the shown parts' boundaries, so the two lists stay the same
                // length and in step.
                cut.rawParts << joined(raw, starts[i], starts[i + 1], 4 * reach);
            }
            return cut;
        }
        // Steps of 1000 while above 5000, then 200: 10000, 9000, …, 5000, 4800, 4600, …
        limit -= limit > 5000 ? 1000 : 200;
    }
}

// n lines of `line`, each ended by `end` but the last.
QByteArray rbLines(const QByteArray& line, int n, const QByteArray& end = "\n") {
    QByteArray t;
    // rbLines("ab", 3) gives "ab\nab\nab"; n of 0 gives an empty text.
    for (int i = 0; i < n; ++i) t += (i ? end : QByteArray()) + line;
    return t;
}
} // namespace rebuild_rules_test_local
using namespace rebuild_rules_test_local;

// QTest runs every private slot as a test in declaration order, initTestCase first; a slot named
// with _data supplies the rows for the slot of the same name, which reads each row through QFETCH.
class RebuildRulesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Loaded once before any test; the message checks below compare against built-in wording
        // such as the success and "started correctly" texts.
        qltest::loadBuiltInTexts();
        // Set once so every test runs under the same FontCharset value.
        FontCharset = 0;
    }

    void lineMarksShowAsOneSlashRun_data() {
        QTest::addColumn<QByteArray>("word");
        QTest::addColumn<QByteArray>("slashes");
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<bool>("endsLine");
        QTest::addColumn<QByteArray>("breaks");
        // A word without marks is the same in all three forms and ends no line.
        QTest::newRow("plain") << QByteArray("cat") << QByteArray("cat") << QByteArray("cat") << false << QByteArray();
        // One "|vbCrLf|" becomes three slashes, is dropped from the plain form, and gives back one
        // CR LF.
        QTest::newRow("line") << QByteArray("cat.|vbCrLf|") << QByteArray("cat.///") << QByteArray("cat.") << true
                              << QByteArray("\r\n");
        // Two marks still show as one run of three slashes, while BreaksAfter returns both CR LF
        // pairs.
        QTest::newRow("paragraph") << QByteArray("cat.|vbCrLf||vbCrLf|") << QByteArray("cat.///")
                                   << QByteArray("cat.") << true << QByteArray("\r\n\r\n");
        // A mark with no word before it does not end a line by EndsLine, though it still gives a
        // break.
        QTest::newRow("bare mark") << QByteArray("|vbCrLf|") << QByteArray("///") << QByteArray() << false
                                   << QByteArray("\r\n");
    }
    void lineMarksShowAsOneSlashRun() {
        QFETCH(QByteArray, word);
        QFETCH(QByteArray, slashes);
        QFETCH(QByteArray, plain);
        QFETCH(bool, endsLine);
        QFETCH(QByteArray, breaks);
        QCOMPARE(MarksAsSlashes(word), slashes);
        QCOMPARE(WithoutMarks(word), plain);
        QCOMPARE(EndsLine(word), endsLine);
        QCOMPARE(BreaksAfter(word), breaks);
    }

    void letterlessWordsJoinANeighbour_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("raw");
        // After a short word a dash joins the word before, so "cat -" becomes one raw word.
        QTest::newRow("dash between short words joins the one before") << QByteArray("The cat - sat")
                                                                        << QByteArray("The|cat -|sat");
        // After a line end the dash joins forward instead: the mark stays on "a" and "- b" forms a
        // word.
        QTest::newRow("dash after a line end joins the next word")
            << QByteArray("a|vbCrLf| - b") << QByteArray("a|vbCrLf||- b");
        QTest::newRow("dash after a long word joins it") << QByteArray("elephants - run")
                                                         << QByteArray("elephants -|run");
        // A dash first in the text has no word before it, so it joins the first word.
        QTest::newRow("leading dash joins the first word") << QByteArray("- hello world")
                                                          << QByteArray("- hello|world");
        QTest::newRow("two leading dashes") << QByteArray("- ... hello") << QByteArray("- ... hello");
        // A word of punctuation only, standing between two line ends, is dropped together with its
        // own mark.
        QTest::newRow("a line of punctuation disappears")
            << QByteArray("end|vbCrLf| ---|vbCrLf| next") << QByteArray("end|vbCrLf||next");
        QTest::newRow("leading line of punctuation disappears")
            << QByteArray("***|vbCrLf| Hello there") << QByteArray("Hello|there");
        QTest::newRow("last dash joins the word before") << QByteArray("a word -") << QByteArray("a|word -");
        // A last dash after a line end has nothing to join, so it goes.
        QTest::newRow("last dash after a line end goes")
            << QByteArray("a word|vbCrLf| -") << QByteArray("a|word|vbCrLf|");
        // Digits count as letters, so "1999" stands as a word and the lone "!" joins it.
        QTest::newRow("digits count as letters") << QByteArray("in 1999 !") << QByteArray("in|1999 !");
    }
    void letterlessWordsJoinANeighbour() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, raw);
        // GuessableLetters(0) gives the letter set the merge judges words by; "digits count as
        // letters" shows it holds digits.
        const QList<WordPair> merged = MergeLetterless(rbPairs(text), gapprep::GuessableLetters(0));
        QCOMPARE(rbJoinedRaw(merged), raw);
        // The shown forms are joined alike.
        for (const WordPair& w : merged) QCOMPARE(w.shown, MarksAsSlashes(w.raw));
    }

    void dealsAreFreeSlotPermutationsAndCanComeOutSolved() {
        // A fixed seed makes the 600 deals the same on every run.
        basic::Random::seed(7);
        int solved = 0;
        std::set<std::vector<int>> orders;
        for (int round = 0; round < 600; ++round) {
            const std::vector<int> dealtSlots = DealSlots(3);
            std::vector<int> sorted = dealtSlots;
            std::sort(sorted.begin(), sorted.end());
            // Each deal must be a permutation of the three free slots.
            QCOMPARE(sorted, (std::vector<int>{0, 1, 2}));
            orders.insert(dealtSlots);
            if (dealtSlots == std::vector<int>{0, 1, 2}) ++solved;
        }
        // 3! = 6: over 600 rounds every order must appear.
        QCOMPARE(int(orders.size()), 6);
        // The identity order, already solved, must still be dealt sometimes.
        QVERIFY(solved > 0);
    }

    void partsOfNearEqualWordCount_data() {
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("parts");
        QTest::addColumn<QList<int>>("sizes");
        // 20 = 8 × 2 + 4, so the first four parts take one extra word.
        QTest::newRow("20 in 8") << 20 << 8 << QList<int>{3, 3, 3, 3, 2, 2, 2, 2};
        QTest::newRow("N = P") << 15 << 15 << QList<int>(15, 1);
        // 49 = 24 × 2 + 1: only the first part takes three.
        QList<int> fortyNine(24, 2);
        fortyNine[0] = 3;
        QTest::newRow("49 in 24") << 49 << 24 << fortyNine;
        QList<int> fiveHundred(24, 20);
        // 500 = 24 × 20 + 20: the first twenty parts take 21, the last four 20.
        for (int i = 0; i < 20; ++i) fiveHundred[i] = 21;
        QTest::newRow("500 in 24") << 500 << 24 << fiveHundred;
    }
    void partsOfNearEqualWordCount() {
        QFETCH(int, words);
        QFETCH(int, parts);
        QFETCH(QList<int>, sizes);
        QList<QByteArray> text;
        for (int i = 1; i <= words; ++i) text << "w" + QByteArray::number(i);
        const QList<QByteArray> cut = CutEqualParts(text, parts);
        QCOMPARE(cut.size(), parts);
        QList<QByteArray> back;
        for (int i = 0; i < parts; ++i) {
            // Each part has one blank before every word, so mid(1) split on blanks gives the words
            // back.
            QVERIFY(cut[i].startsWith(' '));
            const QList<QByteArray> w = cut[i].mid(1).split(' ');
            QCOMPARE(int(w.size()), sizes[i]);
            back << w;
        }
        QCOMPARE(back, text); // in text order, nothing lost
    }

    void mixFontFollowsTheJoinedWidth_data() {
        QTest::addColumn<int>("chars");     // characters of the joined text, in words of four
        QTest::addColumn<int>("longWord");  // a word of this many characters, 0 none
        QTest::addColumn<int>("size");
        // 25 twips a character a point
        QTest::newRow("narrow: 20 regular") << 20 << 0 << 20;
        QTest::newRow("11000 to 11200: one less") << 22 << 0 << 19;
        QTest::newRow("five lines at 18, 17 and 16: 16") << 100 << 0 << 16;
        QTest::newRow("a word wider than 11000 at 18 shrinks it") << 0 << 30 << 14;
    }
    void mixFontFollowsTheJoinedWidth() {
        QFETCH(int, chars);
        QFETCH(int, longWord);
        QFETCH(int, size);
        QList<QByteArray> words;
        // chars / 5 words of four letters, then chars % 5 empty words; 22 gives four words and two
        // empties.
        for (int i = 0; i < chars / 5; ++i) words << "abcd";
        for (int i = 0; i < chars % 5; ++i) words << QByteArray();
        // The long word alone, with no short words, tests the single-word limit.
        if (longWord > 0) words << QByteArray(longWord, 'x');
        RebuildCharMeasure m(25);
        // At 25 twips a character a point, 22 characters measure 22 × 25 × 20 = 11000 at size 20,
        // inside the row's 11000 to 11200, giving 19; 20 characters measure 10000 and keep 20.
        QCOMPARE(MixFontSize(words, m), size);
        // Bold is asserted exactly for sizes under 14, so the long-word row, at 14, is regular.
        QCOMPARE(MixFontBold(size), size < 14);
    }

    // A word of very many blanks (a broken file's): the size comes out as
    // for its shown part, each different piece measured once a size.
    void mixFontMeasuresEachPieceOnce() {
        // Counts every width call while keeping RebuildCharMeasure's widths at 25 a character.
        class CountingMeasure : public RebuildCharMeasure {
        public:
            CountingMeasure() : RebuildCharMeasure(25) {}
            double width(const QByteArray& text) override {
                ++calls;
                return RebuildCharMeasure::width(text);
            }
            int calls = 0;
        };
        QByteArray many;
        // 100000 pieces alternating "fgh " and "abcde ": two distinct pieces, repeated.
        for (int i = 0; i < 100'000; ++i) many += (i % 2 ? "abcde " : "fgh ");
        CountingMeasure m;
        QCOMPARE(MixFontSize({"One", many, QByteArray(30, 'x')}, m), 1);   // many lines: the smallest size
        // Under 200 calls across every size tried leaves room only for measuring each distinct
        // piece once per size, not each copy.
        QVERIFY2(m.calls < 200, qPrintable(QStringLiteral("measured %1 times").arg(m.calls)));
    }

    void flowBreaksBeforeTheRightLimit() {
        // Design geometry at size 20: row end 11265, line step 560, gap 200.
        const FlowGeometry g{520, 4700, 11265, 28.0 * 20, 10.0 * 20};
        // FlowState starts at the first label's left and top; each FlowOne call returns where a
        // label of the given width goes and moves nextLeft past it plus the gap.
        FlowState s{520, 4700};
        QCOMPARE(FlowOne(s, g, 5000), QPointF(520, 4700));
        // 520 + 5000 + 200 = 5720 for the second label, then 5720 + 5000 + 200 = 10920 after it.
        QCOMPARE(FlowOne(s, g, 5000), QPointF(5720, 4700));
        QCOMPARE(s.nextLeft, 10920L);
        // 10920 + 345 = 11265 is not below the limit: a new line.
        QCOMPARE(FlowOne(s, g, 345), QPointF(520, 5260));
        FlowState t{520, 4700};
        FlowOne(t, g, 10400);
        // After a 10400 label nextLeft is 520 + 10400 + 200 = 11120; 11120 + 144 = 11264 is just
        // below 11265, so the label stays on the row.
        QCOMPARE(FlowOne(t, g, 144), QPointF(11120, 4700));
        // Positions beyond 16 bits stay exact on wide screens.
        const FlowGeometry wide{40000, 1000, 90000, 560, 200};
        FlowState w{40000, 1000};
        FlowOne(w, wide, 30000);
        // 40000 + 30000 + 200 = 70200, beyond what 16 bits hold.
        QCOMPARE(FlowOne(w, wide, 100), QPointF(70200, 1000));
    }

    void mixDropsCloseBothGroupsUp_data() {
        QTest::addColumn<QByteArray>("placed");
        QTest::addColumn<QByteArray>("dealt");
        QTest::addColumn<bool>("fromPlaced");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("toPlaced");
        QTest::addColumn<int>("before");
        QTest::addColumn<QByteArray>("placedAfter");
        QTest::addColumn<QByteArray>("dealtAfter");
        QTest::newRow("dealt on the upper box: appended") << QByteArray("A B") << QByteArray("x y z") << false << 1
                                                          << true << -1 << QByteArray("A B y") << QByteArray("x z");
        QTest::newRow("placed on the upper box: to the end") << QByteArray("A B C") << QByteArray("x") << true << 0
                                                             << true << -1 << QByteArray("B C A") << QByteArray("x");
        QTest::newRow("dealt on the lower box: to the end") << QByteArray("A") << QByteArray("x y z") << false << 0
                                                            << false << -1 << QByteArray("A") << QByteArray("y z x");
        QTest::newRow("placed on the lower box: given back") << QByteArray("A B C") << QByteArray("x") << true << 1
                                                             << false << -1 << QByteArray("A C") << QByteArray("x B");
        QTest::newRow("dealt before placed word k") << QByteArray("A B C") << QByteArray("x y") << false << 1 << true
                                                    << 1 << QByteArray("A y B C") << QByteArray("x");
        // D moved before B: the words after B shift along, giving A D B C.
        QTest::newRow("placed moved forward") << QByteArray("A B C D") << QByteArray() << true << 3 << true << 1
                                              << QByteArray("A D B C") << QByteArray();
        // A moved before D: before counts places in the list as it was, so A lands between C and
        // D.
        QTest::newRow("placed moved back") << QByteArray("A B C D") << QByteArray() << true << 0 << true << 3
                                           << QByteArray("B C A D") << QByteArray();
        // Dropping a word on itself, or on the word right after it, leaves the order alone, since
        // it already stands before that word.
        QTest::newRow("placed on itself") << QByteArray("A B C") << QByteArray() << true << 1 << true << 1
                                          << QByteArray("A B C") << QByteArray();
        QTest::newRow("placed on the word after it") << QByteArray("A B C") << QByteArray() << true << 1 << true << 2
                                                     << QByteArray("A B C") << QByteArray();
        // A placed word given back before dealt word 1 lands between x and y.
        QTest::newRow("placed given back before dealt word k") << QByteArray("A B") << QByteArray("x y") << true << 0
                                                               << false << 1 << QByteArray("B") << QByteArray("x A y");
        // A dealt word moved within dealt before word 0 goes first.
        QTest::newRow("dealt moved before dealt word k") << QByteArray() << QByteArray("x y z") << false << 2 << false
                                                         << 0 << QByteArray() << QByteArray("z x y");
    }
    void mixDropsCloseBothGroupsUp() {
        QFETCH(QByteArray, placed);
        QFETCH(QByteArray, dealt);
        QFETCH(bool, fromPlaced);
        QFETCH(int, index);
        QFETCH(bool, toPlaced);
        QFETCH(int, before);
        QFETCH(QByteArray, placedAfter);
        QFETCH(QByteArray, dealtAfter);
        // An empty text must give an empty list; split(' ') on an empty QByteArray would give one
        // empty word.
        auto list = [](const QByteArray& t) { return t.isEmpty() ? QList<QByteArray>() : t.split(' '); };
        // MixBoard holds placed then dealt words; ApplyMixDrop moves word index of the from-group
        // to the target group before beforeWord, or to that group's end when it is -1.
        MixBoard b{list(placed), list(dealt)};
        ApplyMixDrop(b, fromPlaced ? MixGroup::Placed : MixGroup::Dealt, index,
                     MixTarget{toPlaced ? MixGroup::Placed : MixGroup::Dealt, before});
        QCOMPARE(b.placed, list(placedAfter));
        QCOMPARE(b.dealt, list(dealtAfter));
    }

    void mixReleasePicksTheTargetByTheCentre_data() {
        QTest::addColumn<QPointF>("centre");
        QTest::addColumn<bool>("fromPlaced");
        QTest::addColumn<int>("index");
        QTest::addColumn<QPointF>("moved");
        QTest::addColumn<bool>("toPlaced");
        QTest::addColumn<int>("before");
        // words 1000 x 400: placed at (520,1000) (1720,1000); dealt at (520,4700) (1720,4700)
        QTest::newRow("dealt over placed word 2") << QPointF(2000, 1200) << false << 0 << QPointF(1480, -3500) << true
                                                  << 1;
        // Inside the upper box but on no word: the word goes to the end of placed.
        QTest::newRow("dealt over empty upper space") << QPointF(8000, 2000) << false << 0 << QPointF(7000, -2900)
                                                      << true << -1;
        // Centre (6000, 4000) lies between the boxes (upper ends at y 3375, lower starts at 4560),
        // so the word returns to the end of its own group.
        QTest::newRow("outside both boxes: a dealt word to its group's end")
            << QPointF(6000, 4000) << false << 1 << QPointF(0, -900) << false << -1;
        QTest::newRow("outside both boxes: a placed word to its group's end")
            << QPointF(6000, 4000) << true << 0 << QPointF(0, 2800) << true << -1;
        // A move of (80, 50) counts as no move: the word targets itself.
        QTest::newRow("barely moved: on itself") << QPointF(1100, 1250) << true << 0 << QPointF(80, 50) << true << 0;
        // A move of 500, half the 1000 width, counts as a real move, and the word lands before
        // word 1.
        QTest::newRow("moved half its width: own label passed over")
            << QPointF(1800, 1200) << true << 0 << QPointF(500, 0) << true << 1;
        // x 360 is the boxes' left edge exactly; a centre on the edge counts as outside.
        QTest::newRow("on the box edge is outside") << QPointF(360, 2000) << true << 1 << QPointF(-2000, 0) << true
                                                    << -1;
    }
    void mixReleasePicksTheTargetByTheCentre() {
        QFETCH(QPointF, centre);
        QFETCH(bool, fromPlaced);
        QFETCH(int, index);
        QFETCH(QPointF, moved);
        QFETCH(bool, toPlaced);
        QFETCH(int, before);
        MixReleaseInput in;
        in.centre = centre;
        // Upper box spans x 360 to 11535 and y 840 to 3375; the lower box the same x and y 4560 to
        // 7095.
        in.upperBox = QRectF(360, 840, 11175, 2535);
        in.lowerBox = QRectF(360, 4560, 11175, 2535);
        in.placedWords = {QRectF(520, 1000, 1000, 400), QRectF(1720, 1000, 1000, 400)};
        in.dealtWords = {QRectF(520, 4700, 1000, 400), QRectF(1720, 4700, 1000, 400)};
        in.from = fromPlaced ? MixGroup::Placed : MixGroup::Dealt;
        in.index = index;
        // the dragged label stands where its centre is now
        (fromPlaced ? in.placedWords : in.dealtWords)[index] =
            QRectF(centre.x() - 500, centre.y() - 200, 1000, 400);
        in.moved = moved;
        // Every label is 1000 × 400, the same size as the word rectangles.
        in.size = QSizeF(1000, 400);
        const MixTarget t = ResolveMixRelease(in);
        QCOMPARE(t.group == MixGroup::Placed, toPlaced);
        QCOMPARE(t.beforeWord, before);
    }

    void mixCheckCountsTheLeadingExactWords_data() {
        QTest::addColumn<QByteArray>("placed");
        QTest::addColumn<int>("right");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("nothing placed") << QByteArray() << 0 << QByteArray("Sorry. You have not started correctly.");
        QTest::newRow("wrong first word") << QByteArray("cat The") << 0
                                          << QByteArray("Sorry. You have not started correctly.");
        QTest::newRow("case matters") << QByteArray("the") << 0 << QByteArray("Sorry. You have not started correctly.");
        // Only the run of matches from the first word counts: "The" matches, "sat" does not, and
        // nothing after it is counted.
        QTest::newRow("right after wrong not counted") << QByteArray("The sat cat") << 1 << QByteArray("1 correct.");
        // A word is right when it equals the answer word at its own place, even if it also appears
        // elsewhere.
        QTest::newRow("repeated word at its place") << QByteArray("The cat sat on The") << 4
                                                    << QByteArray("4 correct.");
        QTest::newRow("one short") << QByteArray("The cat sat on the") << 5 << QByteArray("5 correct.");
        // All six right gives the success text instead of a count.
        QTest::newRow("all") << QByteArray("The cat sat on the mat.") << 6 << QByteArray("Well done! All Correct!");
    }
    void mixCheckCountsTheLeadingExactWords() {
        QFETCH(QByteArray, placed);
        QFETCH(int, right);
        QFETCH(QByteArray, message);
        const QList<QByteArray> answer = rbSplit("The cat sat on the mat.");
        // An empty placement must give an empty list, not one empty word.
        const int j = LeadingRight(placed.isEmpty() ? QList<QByteArray>() : rbSplit(placed), answer);
        QCOMPARE(j, right);
        // 0 right gives the "not started correctly" text, all right the success text, anything
        // between "j correct.".
        QCOMPARE(MixCheckMessage(j, int(answer.size())), message);
    }

    void textMixCutsEveryInnerApostropheOnBothSides_data() {
        QTest::addColumn<QByteArray>("word");
        QTest::addColumn<QByteArray>("pieces");
        // An inner apostrophe cuts after itself, staying on the piece before.
        QTest::newRow("don't") << QByteArray("don't") << QByteArray("don'|t");
        // Marks at the word's end go with the last piece.
        QTest::newRow("marks stay with the last piece") << QByteArray("don't|vbCrLf|")
                                                        << QByteArray("don'|t|vbCrLf|");
        QTest::newRow("rock'n'roll") << QByteArray("rock'n'roll") << QByteArray("rock'|n'|roll");
        // Apostrophes at either end do not cut.
        QTest::newRow("leading and closing apostrophes stay") << QByteArray("'tis'") << QByteArray("'tis'");
        QTest::newRow("players'") << QByteArray("players'") << QByteArray("players'");
    }
    void textMixCutsEveryInnerApostropheOnBothSides() {
        QFETCH(QByteArray, word);
        QFETCH(QByteArray, pieces);
        QCOMPARE(rbJoined(CutApostrophes(word)), pieces);
        // The typed word is read into the same pieces, so it can be right.
        QCOMPARE(rbJoined(ReadTypedWords(WithoutMarks(word))), rbJoined(CutApostrophes(WithoutMarks(word))));
    }

    void textMixCheck_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<int>("right");
        QTest::addColumn<QByteArray>("upper");
        // Case is ignored and "cat." may be typed "cat"; upper keeps the text's own "cat." with a
        // blank after each right word.
        QTest::newRow("case ignored, final stop may go") << QByteArray("The cat. sat") << QByteArray("the Cat")
                                                         << 2 << QByteArray("The cat. ");
        // A missing "?" makes "home" wrong, so only "go" counts.
        QTest::newRow("question mark must be typed") << QByteArray("go home?") << QByteArray("go home") << 1
                                                     << QByteArray("go ");
        QTest::newRow("each of . , : ; ! - may go") << QByteArray("a. b, c: d; e! f-") << QByteArray("a b c d e f")
                                                    << 6 << QByteArray("a. b, c: d; e! f- ");
        // A missing closing quote makes the word wrong.
        QTest::newRow("a quote must be typed") << QByteArray("said \"no\"") << QByteArray("said \"no") << 1
                                               << QByteArray("said ");
        QTest::newRow("wrong first word") << QByteArray("The cat") << QByteArray("A cat") << 0 << QByteArray();
        // Blanks and a line end alone read as no words, so nothing is right.
        QTest::newRow("empty box") << QByteArray("The cat") << QByteArray("  \r\n ") << 0 << QByteArray();
        QTest::newRow("apostrophe words typed whole") << QByteArray("it's rock'n'roll") << QByteArray("It's rock'n'roll")
                                                      << 5 << QByteArray("it's rock'n'roll ");
        // Marks in the text come back in upper as CR LF after a word's blank; the typed line end
        // and doubled blank are only separators.
        QTest::newRow("line and paragraph breaks come back")
            << QByteArray("one|vbCrLf| two|vbCrLf||vbCrLf| three") << QByteArray("one\r\ntwo  three")
            << 3 << QByteArray("one \r\ntwo \r\n\r\nthree ");
        // Typed words past the text's end are ignored.
        QTest::newRow("extra words ignored") << QByteArray("a b") << QByteArray("a b c d") << 2 << QByteArray("a b ");
        // "c" typed right after a wrong word does not count.
        QTest::newRow("stops at the first wrong word") << QByteArray("a b c") << QByteArray("a x c") << 1
                                                       << QByteArray("a ");
        // A field's own line break inside a word: the list shows two words,
        // typed apart by a blank or an Enter, both read as the text's words.
        const QByteArray happy = "I am the very\nhappy little painter tonight.";
        const QByteArray sentence = "I am the very happy little painter tonight. ";
        QTest::newRow("break in a word, typed with a blank") << happy << QByteArray("I am the very happy little painter tonight.")
                                                           << 8 << sentence;
        QTest::newRow("break in a word, typed with an Enter")
            << happy << QByteArray("I am the very\r\nhappy little painter tonight.") << 8 << sentence;
        QTest::newRow("break in a word, typed with a line feed")
            << happy << QByteArray("I am the very\nhappy little painter tonight") << 8 << sentence;
        QTest::newRow("break in a word, its second half wrong")
            << happy << QByteArray("I am the very sad little painter") << 4 << QByteArray("I am the very ");
        // A tab inside a word (a hand-made file) parts it as a blank: the
        // pupil, who cannot type a tab, types the two words apart.
        const QByteArray tabbed = "I am the very\thappy little painter tonight.";
        QTest::newRow("tab in a word, typed with a blank") << tabbed << QByteArray("I am the very happy little painter tonight.")
                                                         << 8 << sentence;
        QTest::newRow("tab in a word, typed with blanks and an Enter")
            << tabbed << QByteArray("I am the very  \r\n happy little painter tonight") << 8 << sentence;
        // Tabs typed by the pupil count as separators too.
        QTest::newRow("tabs around a word, typed with tabs")
            << QByteArray("I am\t the\t\tvery happy") << QByteArray("I\tam the\tvery happy") << 5
            << QByteArray("I am the very happy ");
        // The CR LF inside the text word parts "we" from "don't", and the apostrophe then cuts
        // "don'" and "t": we, don', t and go make the 4 right words.
        QTest::newRow("carriage return in a word, apostrophe after it")
            << QByteArray("we\r\ndon't go") << QByteArray("We don't go") << 4 << QByteArray("we don't go ");
    }
    void textMixCheck() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, typed);
        QFETCH(int, right);
        QFETCH(QByteArray, upper);
        // TextMixRawWords cuts the text words into the pieces played; their plain forms, marks
        // removed, are what typed words are compared with.
        const TextMixWords words = TextMixRawWords(rbSplit(text));
        QList<QByteArray> play;
        for (const QByteArray& w : words.raw) play << WithoutMarks(w);
        const TextMixResult r = TextMixCheck(ReadTypedWords(typed), play, words);
        QCOMPARE(r.right, right);
        QCOMPARE(r.upper, upper);
    }

    void textMixListKeepsOnlyTheWordsNotYetTyped() {
        const QList<QByteArray> dealt = {"sat", "The", "mat", "cat"};
        const std::vector<int> origins = {2, 0, 3, 1};
        // Every word is followed by three blanks.
        QCOMPARE(TextMixList(dealt), QByteArray("sat   The   mat   cat   "));
        // With origins 2, 0, 3, 1 and two words right, only words with origin 2 or more remain
        // ("sat", "mat"), in dealt order after three leading blanks.
        QCOMPARE(TextMixRemaining(dealt, origins, 2), QByteArray("   sat   mat   "));
        // All four right leaves only the three leading blanks.
        QCOMPARE(TextMixRemaining(dealt, origins, 4), QByteArray("   "));
    }

    void tileStartSize_data() {
        QTest::addColumn<int>("board");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("perChar"); // twips a character a point
        // " abcdefgh" is 9 characters: 9 × 10 × 20 = 1800 at size 20.
        QTest::newRow("5x5 short part keeps 20") << 5 << QByteArray(" abcdefgh") << 1.0 << 20.0 << 10.0;
        QTest::newRow("5x5 one long word shrinks below A") << 5 << QByteArray(" abcdefghijk") << 1.0 << 16.0 << 10.0;
        QTest::newRow("5x5 two words between A and B: one less, not 18") << 5 << QByteArray(" abcd efgh") << 1.0
                                                                         << 19.0 << 9.8;
        QTest::newRow("5x5 many words: 18, then by lines")
            << 5 << QByteArray(" abc abc abc abc abc abc abc abc abc abc") << 1.0 << 11.0 << 10.0;
        QTest::newRow("3x3 many words fit three lines at 18")
            << 3 << QByteArray(" abc abc abc abc abc abc abc abc abc abc") << 1.0 << 18.0 << 10.0;
        // Scale 0.5 halves the result: 20 becomes 10.
        QTest::newRow("at half scale the sizes halve") << 5 << QByteArray(" abcdefgh") << 0.5 << 10.0 << 10.0;
        // An empty text keeps the starting 20.
        QTest::newRow("blank square stops at once") << 4 << QByteArray() << 1.0 << 20.0 << 10.0;
    }
    void tileStartSize() {
        QFETCH(int, board);
        QFETCH(QByteArray, text);
        QFETCH(double, scale);
        QFETCH(double, size);
        QFETCH(double, perChar);
        RebuildCharMeasure m(perChar);
        QCOMPARE(TileStartSize(text, TileBoard(board), scale, m), size);
    }

    // A long part repeats its words: the tile's size is found measuring each
    // different word once a size, and is the size measuring every word gives.
    void tileStartSizeMeasuresEachWordOnce_data() {
        QTest::addColumn<int>("board");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("a short word many times") << 4 << QByteArray(" abc").repeated(3000);
        QTest::newRow("a wide word many times") << 4 << QByteArray(" abcdefghijklmnopq").repeated(3000);
        QTest::newRow("the one wide word last") << 5 << QByteArray(" ab cd").repeated(2000) + " abcdefghijklmnopqrstu";
        QTest::newRow("the one wide word first") << 3 << " abcdefghijklmnopqrstu" + QByteArray(" ab cd").repeated(2000);
        QTest::newRow("two words between A and B") << 5 << QByteArray(" abcd efgh");
        QTest::newRow("one word") << 5 << QByteArray(" abcdefghijk");
    }
    void tileStartSizeMeasuresEachWordOnce() {
        QFETCH(int, board);
        QFETCH(QByteArray, text);
        // The same widths as RebuildCharMeasure at 10 a character, with every call counted.
        struct Counting : RebuildCharMeasure {
            using RebuildCharMeasure::RebuildCharMeasure;
            double width(const QByteArray& t) override {
                ++calls;
                return RebuildCharMeasure::width(t);
            }
            int calls = 0;
        };
        const TileBoardSpec spec = TileBoard(board);
        // The reference measures every word at every size; its answer is the one the quicker
        // routine must equal.
        RebuildCharMeasure slow(10);
        const double expected = everyWordTileStartSize(text, spec, slow);
        Counting m(10);
        QCOMPARE(TileStartSize(text, spec, 1.0, m), expected);
        // Sizes tried from 20 and from 18 down to 1, each measuring the
        // text (a few times as it grows) and the different words.
        QSet<QByteArray> distinct;
        for (const QByteArray& w : text.split(' '))
            if (!w.isEmpty()) distinct.insert(w);
        // " abc" repeated 3000 times has one distinct word, so the bound is 40 × 9 = 360 calls,
        // far below the 3000 word measures a single size of the reference takes.
        const int bound = 40 * (int(distinct.size()) + 8);
        QVERIFY2(m.calls <= bound, qPrintable(QStringLiteral("%1 measures, at most %2").arg(m.calls).arg(bound)));
    }

    void tileMovesOnlyIntoTheBlankSquare_data() {
        QTest::addColumn<QPointF>("centre");
        QTest::addColumn<int>("target");
        QTest::newRow("inside the blank square, from anywhere") << QPointF(10000, 6500) << 0;
        QTest::newRow("over an occupied square") << QPointF(1000, 1000) << -1;
        QTest::newRow("between squares") << QPointF(2400, 1000) << -1;
        QTest::newRow("on the blank square's edge") << QPointF(9645, 6500) << -1;
        QTest::newRow("outside the grid") << QPointF(11900, 8500) << -1;
        QTest::newRow("the blank elsewhere") << QPointF(3000, 700) << 2;
    }
    void tileMovesOnlyIntoTheBlankSquare() {
        QFETCH(QPointF, centre);
        QFETCH(int, target);
        const TileBoardSpec& b = TileBoard(5);
        QList<QRectF> squares;
        QList<bool> occupied;
        // square k in reading order is index k; the bottom-right one is index 0
        for (int k = 0; k <= b.parts; ++k) {
            // Index 0 takes the last place, b.parts (bottom right on the 5 board); index k of 1 or
            // more takes place k − 1, so index 1 is the top-left square.
            const int place = k == 0 ? b.parts : k - 1;
            // place modulo b.n indexes columnLefts and place divided by b.n indexes rowTops.
            squares << QRectF(b.columnLefts[size_t(place % b.n)], b.rowTops[size_t(place / b.n)], b.squareW,
                              b.squareH);
            occupied << true;
        }
        const bool blankElsewhere = QTest::currentDataTag() == QByteArray("the blank elsewhere");
        // One square only is blank: index 0 normally; the "blank elsewhere" row frees index 2 and
        // keeps index 0 occupied.
        occupied[blankElsewhere ? 2 : 0] = false;
        if (blankElsewhere) occupied[0] = true;
        // Only a centre strictly inside the blank square gives its index; occupied squares, gaps,
        // edges and points off the grid give -1.
        QCOMPARE(TileDropTarget(centre, squares, occupied), target);
    }

    void tileCheckMessages_data() {
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("parts");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("5 of 8") << 5 << 8 << QByteArray("5") + LabelText(200);
        QTest::newRow("one short") << 7 << 8 << QByteArray("7") + LabelText(200);
        QTest::newRow("all of 24") << 24 << 24 << QByteArray("Well done! All Correct!");
    }
    void tileCheckMessages() {
        QFETCH(int, right);
        QFETCH(int, parts);
        QFETCH(QByteArray, message);
        QCOMPARE(TileCheckMessage(right, parts), message);
        // Board 4 has 15 parts; the tile test's loop builds parts + 1 squares, the 16th left for
        // the blank.
        QCOMPARE(TileBoard(4).parts, 15);
        QCOMPARE(TileBoard(5).helpText, -132);
    }

    void nextWordChoicesAreTenDifferentWords() {
        const QList<QByteArray> words = rbSplit("The cat saw the dog and a big red fox ran");
        basic::Random::seed(11);
        std::set<int> places;
        bool lowerTheSeen = false;
        std::set<QByteArray> othersSeen;
        for (int round = 0; round < 400; ++round) {
            // Position 0, whose right word is "The".
            const QList<QByteArray> c = DealNextWordChoices(words, 0);
            QCOMPARE(c.size(), 10);
            QCOMPARE(DistinctCount(c), 10);
            // The right word appears exactly once among the ten.
            QCOMPARE(c.count("The"), 1);
            places.insert(int(c.indexOf("The")));
            lowerTheSeen |= c.contains("the");
            for (const QByteArray& w : c) othersSeen.insert(w);
        }
        QCOMPARE(int(places.size()), 10);   // the right word anywhere
        QVERIFY(lowerTheSeen);              // another case is another word
        // The text holds 11 distinct words, "The" and "the" counted apart; every one must turn up
        // over the rounds.
        QCOMPARE(int(othersSeen.size()), 11);
    }

    void nextWordFrequentWordsComeUpMoreOften() {
        // "a" holds half of the text positions: it is drawn far more often than "k".
        QList<QByteArray> words = rbSplit("b c d e f g h i j k");
        // 41 positions: "start" prepended, b to k once each, and 30 copies of "a".
        for (int i = 0; i < 30; ++i) words << "a";
        words.prepend("start");
        basic::Random::seed(3);
        // Twelve different words and ten choices: two are left out each deal.
        int aLeftOut = 0, kLeftOut = 0;
        for (int round = 0; round < 500; ++round) {
            const QList<QByteArray> c = DealNextWordChoices(words, 0);
            aLeftOut += c.contains("a") ? 0 : 1;
            kLeftOut += c.contains("k") ? 0 : 1;
        }
        // "a" must be left out under a fifth as often as "k".
        QVERIFY2(aLeftOut * 5 < kLeftOut, qPrintable(QString("%1 %2").arg(aLeftOut).arg(kLeftOut)));
    }

    void scoresAreTruncated_data() {
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("score");
        // 2 / 3 is 66.67, cut down to 66 rather than rounded to 67.
        QTest::newRow("2 of 3") << 2 << 3 << 66;
        QTest::newRow("1 of 3") << 1 << 3 << 33;
        QTest::newRow("3 of 5") << 3 << 5 << 60;
        QTest::newRow("all") << 7 << 7 << 100;
        // No clicks gives 0 rather than a division by zero.
        QTest::newRow("no click") << 0 << 0 << 0;
    }
    void scoresAreTruncated() {
        QFETCH(int, right);
        QFETCH(int, clicks);
        QFETCH(int, score);
        QCOMPARE(TruncatedPercent(right, clicks), score);
    }

    void partCutNarrowsUntilTenParts_data() {
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("parts");
        QTest::addColumn<double>("limit");
        // 100 twips a character; words "ab": a part "ab ab " with one more is 9 characters
        QTest::newRow("ten short words: one word a part") << 10 << 10 << 2600.0;
        // At 10000 a part breaks when 300k + 2300 reaches it, at 26 words; 300 words give 12
        // parts, so the first limit already passes.
        QTest::newRow("long text: the first limit") << 300 << 12 << 10000.0;
        // 3400 gives parts of four (8 parts), 3200 parts of three (10), reached by 1000s down to
        // 5000 then 200s.
        QTest::newRow("thirty words: narrowed by 1000, then by 200") << 30 << 10 << 3200.0;
    }
    void partCutNarrowsUntilTenParts() {
        QFETCH(int, words);
        QFETCH(int, parts);
        QFETCH(double, limit);
        QList<QByteArray> shown(words, "ab");
        RebuildFixedMeasure m(100);
        // Shown and raw are the same list, so only the shown side is checked here.
        const PartCut cut = CutByWidth(shown, shown, m);
        QCOMPARE(int(cut.parts.size()), parts);
        QCOMPARE(cut.limit, limit);
        for (const QByteArray& p : cut.parts) {
            QVERIFY(p.endsWith(' '));
            // each part narrower than the limit less 2000, or a single word
            QVERIFY(m.width(p.trimmed()) + 2000 < limit || !p.trimmed().contains(' '));
        }
    }

    // The cut measures every line of a part once rather than the whole part
    // at every width and for every word added to it; it comes out as the
    // cut that measured every part whole, on ordinary words and on words of
    // several lines (a field may hold line breaks), on the program's own
    // measuring surface as on a measure that reads lines as it does.
    void partCutSameAsMeasuringEveryPart_data() {
        QTest::addColumn<QList<QByteArray>>("words");
        QTest::addColumn<bool>("surface");
        QTest::addColumn<bool>("fewerMeasured");   // a word of many lines: far fewer characters measured
        const QByteArray story =
            "Tom's dog ran - fast|vbCrLf| down the long road to the old farm.|vbCrLf||vbCrLf| It didn't stop until "
            "it saw the river, where children played and sang songs about summer days; nobody knew why the dog "
            "was so happy that morning! Grandmother's extraordinarily uncomfortable armchair creaked.";
        const QByteArray happy = "I am the very\nhappy little painter tonight.|vbCrLf| My brushes are ready and the "
                                 "paint is wet.";
        QByteArray everyWord;
        // Every story word repeated on three lines, words joined by one blank.
        for (const QByteArray& w : rbSplit(story)) everyWord += (everyWord.isEmpty() ? "" : " ") + rbLines(w, 3);
        const QByteArray breaks = "\nbig dog\r\nran\r fast.\n\n down the\r\n\r\nroad to-\nthe old\n farm. we "
                                  "saw it go by the gate";
        const QByteArray wideSecond = "a b c d e\n" + QByteArray(40, 'm') + " f g h i j k l n o p q r s t u";
        // The widest line closed before the words that follow it.
        const QByteArray wideFirst = QByteArray(40, 'm') + "\na b c d e f g h i j k l m n o p q r s t u";
        QList<QByteArray> manyLines = rbSplit("one two three four five six seven eight nine ten eleven");
        // A word of 2000 lines of "wwwww" in fifth place; the quick cut must feed the line-reading
        // measure over 20 times fewer characters than the reference.
        manyLines.insert(4, rbLines("wwwww", 2000));
        QList<QByteArray> pastTheReach = manyLines;
        // 20000 lines reach past what codepage::shownPart keeps.
        pastTheReach[4] = rbLines("wwwww", 20000);
        // A CR LF pair just where what shows of a part ends: the probe "ab" +
        // two blanks + the word, or the part "ab" + one blank + the word,
        // has its CR at the last character shown.
        auto straddling = [](qsizetype at) {
            // at / 3 lines of "ww" joined by LF, padded with w's to at characters, put the CR at
            // index at. At MostShownChars − 5 the probe "ab" + two blanks puts it at
            // MostShownChars − 1; at MostShownChars − 4 the part "ab" + one blank does.
            QByteArray w = rbLines("ww", int(at / 3));
            while (w.size() < at) w += 'w';
            return QList<QByteArray>{"ab", w + "\r\nmore", "c", "d", "e", "f", "g", "h", "i", "j", "k"};
        };
        // Each of these rows runs twice, on RebuildLinesMeasure and on the program's FontsMeasure.
        for (bool surface : {false, true}) {
            const char* on = surface ? ", surface" : "";
            QTest::addRow("thirty short words%s", on) << QList<QByteArray>(30, "ab") << surface << false;
            QTest::addRow("a story%s", on) << rbSplit(story) << surface << false;
            QTest::addRow("a word of two lines%s", on) << rbSplit(happy) << surface << false;
            QTest::addRow("every word on three lines%s", on) << rbSplit(everyWord) << surface << false;
            QTest::addRow("breaks of every kind%s", on) << rbSplit(breaks) << surface << false;
            QTest::addRow("a wide second line%s", on) << rbSplit(wideSecond) << surface << false;
            QTest::addRow("a wide first line%s", on) << rbSplit(wideFirst) << surface << false;
            // Character counts exist only on RebuildLinesMeasure, so fewer measured characters are
            // required only in its row.
            QTest::addRow("a word of 2,000 lines%s", on) << manyLines << surface << !surface;
        }
        QTest::addRow("a word of 20,000 lines, past what shows") << pastTheReach << false << true;
        QTest::addRow("CR LF where a probe's shown part ends") << straddling(codepage::MostShownChars - 5) << false << false;
        QTest::addRow("CR LF where a part's shown part ends") << straddling(codepage::MostShownChars - 4) << false << false;
    }
    void partCutSameAsMeasuringEveryPart() {
        QFETCH(QList<QByteArray>, words);
        QFETCH(bool, surface);
        QFETCH(bool, fewerMeasured);
        QList<QByteArray> shown;
        for (const QByteArray& w : words) shown << MarksAsSlashes(w);
        RebuildLinesMeasure before, after;
        // Separate measures for the two cuts keep their counts apart.
        const PartCut expected = rbCutMeasuringEveryPart(shown, words, surface ? FontsMeasure() : before);
        const PartCut cut = CutByWidth(shown, words, surface ? FontsMeasure() : after);
        QCOMPARE(cut.limit, expected.limit);
        QCOMPARE(cut.parts, expected.parts);
        QCOMPARE(cut.rawParts, expected.rawParts);
        // The count check runs only where the row expects far fewer characters measured.
        if (fewerMeasured)
            QVERIFY2(after.measured * 20 < before.measured,
                     qPrintable(QStringLiteral("%1 characters measured, %2 before").arg(after.measured).arg(before.measured)));
    }

    void partCutKeepsMarksInTheRawParts() {
        QList<QByteArray> raw;
        // w3 carries two line marks.
        for (int i = 1; i <= 12; ++i) raw << "w" + QByteArray::number(i) + (i == 3 ? "|vbCrLf||vbCrLf|" : "");
        QList<QByteArray> shown;
        for (const QByteArray& w : raw) shown << MarksAsSlashes(w);
        RebuildFixedMeasure m(5000); // every word its own part
        const PartCut cut = CutByWidth(shown, raw, m);
        // The shown part has the marks as slashes; the raw part keeps them.
        QCOMPARE(cut.parts[2], QByteArray("w3/// "));
        QCOMPARE(cut.rawParts[2], QByteArray("w3|vbCrLf||vbCrLf| "));
        QByteArray text;
        // AppendRawPart joins raw parts with the marks turned into CR LF: w3's two marks give
        // "\r\n\r\n", which replaces the blank after it.
        for (int i = 0; i < 4; ++i) text = AppendRawPart(text, cut.rawParts[i]);
        QCOMPARE(text, QByteArray("w1 w2 w3\r\n\r\nw4 "));
    }

    // A huge word (a broken file's) is handed on shared when it has no line
    // marks, and a tile holding it is measured only as far as its size is
    // decided: the same size as for a word merely too wide, without a copy.
    void hugeWordKeptWithoutCopies_data() {
        QTest::addColumn<QByteArray>("use");
        QTest::addColumn<QByteArray>("others");
        QTest::newRow("marks as slashes") << QByteArray("slashes") << QByteArray();
        QTest::newRow("without marks") << QByteArray("without") << QByteArray();
        QTest::newRow("tile of the word and others") << QByteArray("tile") << QByteArray(" abc de");
        QTest::newRow("tile of the word alone") << QByteArray("tile") << QByteArray();
    }
    void hugeWordKeptWithoutCopies() {
        QFETCH(QByteArray, use);
        QFETCH(QByteArray, others);
        // The peak check at the end allows a rise under n / 4, 4 million bytes, far less than one
        // copy of the 16 MB word.
        const qsizetype n = 16'000'000;
        // Measures as a surface does: the text made Unicode first.
        class WideningMeasure : public RebuildCharMeasure {
        public:
            WideningMeasure() : RebuildCharMeasure(10) {}
            double width(const QByteArray& text) override {
                longest = std::max(longest, text.size());
                // The round trip through QString makes wider and narrower copies of whatever it is
                // given, so measuring the whole word would show in the peak.
                return RebuildCharMeasure::width(QString::fromLatin1(text).toLatin1());
            }
            qsizetype longest = 0;
        };
        const QByteArray word(n, 'w');
        const QByteArray text = ' ' + word + others;
        WideningMeasure m;
        QByteArray got;
        double size = 0;
        const long long rise = peaktest::PeakRise([&] {
            if (use == "slashes") got = MarksAsSlashes(word);
            else if (use == "without") got = WithoutMarks(word);
            else size = TileStartSize(text, TileBoard(4), 1.0, m);
        });
        if (use == "tile") {
            RebuildCharMeasure whole(10);
            // The size must equal that for a 300-character word of w in the huge word's place.
            QCOMPARE(size, TileStartSize(' ' + QByteArray(300, 'w') + others, TileBoard(4), 1.0, whole));
            // longest under n / 100, 160000 characters, shows the huge word was never measured
            // whole.
            QVERIFY2(m.longest < n / 100, qPrintable(QStringLiteral("measured %1 characters").arg(m.longest)));
        } else {
            // The word has no marks, so both forms return it unchanged.
            QCOMPARE(got, word);
        }
        QL_VERIFY_PEAK_BELOW(rise, n / 4);
    }

    // A huge word (a broken file's) is measured as far as a surface looks
    // and held in its part as far as a choice shows it (its raw part as far
    // as the text box shows it once the marks are line breaks), not copied
    // whole, nor again for every width the cut tries.
    void partCutHoldsAHugeWordAsFarAsShown() {
        const qsizetype n = 16'000'000;
        // The huge part is expected to be the word cut to MostShownChars + 1 characters, its raw
        // part to four times that.
        const qsizetype shownChars = codepage::MostShownChars + 1;
        QList<QByteArray> shown(12, "ab");
        shown[4] = QByteArray(n, 'w');
        QList<QByteArray> raw = shown;
        raw[4] = QByteArray(n, 'r');
        RebuildFixedMeasure m(100);
        PartCut cut;
        const long long rise = peaktest::PeakRise([&] { cut = CutByWidth(shown, raw, m); });
        // Part 0 holds "ab", so a found index is above 0.
        const qsizetype huge = cut.parts.indexOf(shown[4].left(shownChars));
        QVERIFY(huge > 0);
        QCOMPARE(cut.rawParts[huge], raw[4].left(4 * shownChars));
        QCOMPARE(cut.parts.size(), cut.rawParts.size());
        // Every other part as before.
        QList<QByteArray> parts = cut.parts, rawParts = cut.rawParts;
        // Putting the whole words back in the huge part must rebuild both full texts, showing no
        // word lost or moved.
        parts[huge] = shown[4] + ' ';
        rawParts[huge] = raw[4] + ' ';
        QCOMPARE(parts.join(), shown.join(' ') + ' ');
        QCOMPARE(rawParts.join(), raw.join(' ') + ' ');
        QL_VERIFY_PEAK_BELOW(rise, n / 4);
    }

    // Text Mix on a huge word (a broken file's): the words are handed on
    // shared, the lists hold no more than the lower box shows, and the
    // words past what it shows are not played.
    void textMixKeepsAHugeWordShared() {
        const qsizetype n = 16'000'000;
        const qsizetype most = codepage::MostShownChars;
        const QByteArray word(n, 'w');
        const QList<QByteArray> words = {"The", word, "cat's|vbCrLf|"};
        TextMixWords cut;
        QByteArray list, remaining;
        const long long rise = peaktest::PeakRise([&] {
            cut = TextMixRawWords(words);
            QList<QByteArray> play;
            for (const QByteArray& w : cut.raw) play << WithoutMarks(w);
            list = TextMixList({play[1], play[0]});
            remaining = TextMixRemaining({play[0], play[1]}, {0, 1}, 0);
        });
        // The third word lies past what the box shows and is not played.
        QCOMPARE(cut.raw, (QList<QByteArray>{"The", word}));
        // The same data pointer: the huge word is the one passed in, not a copy.
        QCOMPARE(cut.raw[1].constData(), word.constData());
        QCOMPARE(cut.glued, (QList<bool>{false, false}));
        // The huge word is shortened so that the short one shows after it.
        QCOMPARE(list, word.left(most - 9) + "   The   ");
        // Three leading blanks, "The" and its three, and the word's three take 12, leaving most −
        // 12 for it.
        QCOMPARE(remaining, "   The   " + word.left(most - 12) + "   ");
        QCOMPARE(TextMixList({"cat", word.left(most - 9)}), "cat   " + word.left(most - 9) + "   ");
        // most − 8 + 3 + 6 is most + 1, one past the box, so the word is cut back to most − 9.
        QCOMPARE(TextMixList({"cat", word.left(most - 8)}), "cat   " + word.left(most - 9) + "   ");

        // A text of very many words: those that fill the box are played.
        QByteArray many;
        for (int i = 0; i < 1'000'000; ++i) many += "abcd ";
        const TextMixWords manyCut = TextMixRawWords({"It's", many});
        // "It'" and "s" take 4 and 2, each "abcd" 5 while room is left.
        QCOMPARE(manyCut.raw.size(), 2 + int(codepage::ShownReachChars - 4 - 2 + 4) / 5);
        QCOMPARE(manyCut.raw.mid(0, 3), (QList<QByteArray>{"It'", "s", "abcd"}));
        // glued is true only for "It'", the piece the apostrophe cut from "s".
        QCOMPARE(manyCut.glued.mid(0, 3), (QList<bool>{true, false, false}));
        QL_VERIFY_PEAK_BELOW(rise, n / 4);
    }

    // Text Mix's list names every played word however long one of them is
    // (a broken file's): the long word is shortened just so far that the
    // list shows whole in the lower box, wherever the deal put it; the
    // other words stand as they are, in dealt order, before and after a check.
    void textMixListsEveryPlayedWord_data() {
        QTest::addColumn<qsizetype>("longSize");
        QTest::addColumn<int>("longAt");      // its place in dealt order
        QTest::addColumn<int>("right");       // words right at the check
        QTest::newRow("70,000 first") << qsizetype(70'000) << 0 << 5;
        QTest::newRow("70,000 in the middle") << qsizetype(70'000) << 17 << 12;
        QTest::newRow("70,000 last") << qsizetype(70'000) << 30 << 0;
        QTest::newRow("16 MB second") << qsizetype(16'000'000) << 1 << 30;
        QTest::newRow("just over the box") << qsizetype(codepage::MostShownChars - 200) << 3 << 2;
        QTest::newRow("no long word") << qsizetype(40) << 8 << 3;
    }
    void textMixListsEveryPlayedWord() {
        QFETCH(qsizetype, longSize);
        QFETCH(int, longAt);
        QFETCH(int, right);
        const qsizetype most = codepage::MostShownChars;
        // 30 short words of 4 to 12 characters and the long one; origin k is
        // the word's place in the text, dealt in a mixed order.
        QList<QByteArray> dealt;
        // Short words: "word", i % 9 copies of one letter, and the number i.
        for (int i = 0; i < 30; ++i) dealt << "word" + QByteArray(i % 9, char('a' + i % 26)) + QByteArray::number(i);
        dealt.insert(longAt, QByteArray(longSize, 'w'));
        std::vector<int> origins;
        // 7 and 31 share no factor, so (s × 7) % 31 is a permutation of the 31 places.
        for (int s = 0; s < dealt.size(); ++s) origins.push_back((s * 7) % int(dealt.size()));

        auto checkListed = [&](const QByteArray& list, const QList<QByteArray>& words, bool leading) {
            QVERIFY(list.size() <= most);
            // The list must already be its own shown part: nothing cut when it shows.
            QCOMPARE(codepage::shownPart(list), list);
            QVERIFY(list.endsWith("   "));
            QList<QByteArray> pieces = list.split(' ');
            // Three blanks between words split into empty strings, removed so only words remain.
            pieces.removeAll(QByteArray());
            QCOMPARE(pieces.size(), words.size());
            qsizetype shortChars = 0;
            for (const QByteArray& w : words)
                if (w.size() < 100) shortChars += w.size();
            for (int i = 0; i < words.size(); ++i) {
                // A word must be listed whole when it, all short words and three blanks per word
                // (plus the leading three) fit in most characters; otherwise it is the long word,
                // cut to a prefix that fills the list exactly to most.
                if (words[i].size() + shortChars + 3 * (words.size() + (leading ? 1 : 0)) <= most) {
                    QCOMPARE(pieces[i], words[i]);
                } else {
                    // shortened, and as long as the box lets it be
                    QVERIFY(words[i].startsWith(pieces[i]));
                    QCOMPARE(list.size(), most);
                }
            }
        };
        checkListed(TextMixList(dealt), dealt, false);
        // A failure in the first list stops the test before the remaining list is checked.
        if (QTest::currentTestFailed()) return;
        QList<QByteArray> left;
        for (int s = 0; s < dealt.size(); ++s)
            if (origins[size_t(s)] + 1 > right) left << dealt[s];
        const QByteArray remaining = TextMixRemaining(dealt, origins, right);
        QVERIFY(remaining.startsWith("   "));
        checkListed(remaining, left, true);
    }

    // A sliding tile's part holds no more than its label shows: a huge word
    // (a broken file's) is neither copied whole nor copied twice on the way.
    void tilePartsHoldWhatALabelShows() {
        const qsizetype n = 16'000'000;
        const qsizetype most = codepage::MostShownChars;
        const QByteArray word(n, 'w');
        QList<QByteArray> parts;
        // Four words in three parts: the first takes two, the others one each.
        const long long rise = peaktest::PeakRise([&] { parts = CutEqualParts({"a", "b", word, "c"}, 3); });
        QCOMPARE(parts.size(), 3);
        QCOMPARE(parts[0], QByteArray(" a b"));
        // The huge word's part is a blank and the word, cut to MostShownChars + 1 characters.
        QCOMPARE(parts[1], (' ' + word).left(most + 1));
        QCOMPARE(parts[2], QByteArray(" c"));
        QL_VERIFY_PEAK_BELOW(rise, n / 4);
    }

    // Mix - Single on a huge word (a broken file's): the word is played as
    // far as a label shows it, its line end kept for the joins, and the
    // font size is found without a copy, as for a word merely too wide.
    void mixSingleHugeWordHeldAsFarAsShown_data() {
        QTest::addColumn<QByteArray>("end");
        QTest::newRow("no mark") << QByteArray();
        QTest::newRow("ends a line") << QByteArray("|vbCrLf|");
        QTest::newRow("ends a paragraph") << QByteArray("|vbCrLf||vbCrLf|");
    }
    void mixSingleHugeWordHeldAsFarAsShown() {
        QFETCH(QByteArray, end);
        const qsizetype n = 16'000'000;
        const qsizetype most = codepage::MostShownChars;
        const QByteArray word = QByteArray(n, 'w') + end;
        RebuildCharMeasure m(10);
        QByteArray played;
        QList<WordPair> merged;
        int size = 0;
        const long long rise = peaktest::PeakRise([&] {
            // The played word is cut to what a label shows while keeping its end mark, as EndsLine
            // below checks.
            played = MixPlayedWord(word);
            // "!" has none of the given letters, so it joins the huge word as "! …", leaving two
            // pairs.
            merged = MergeLetterless({{"!", "!"}, {MarksAsSlashes(played), played}, {"ok", "ok"}},
                                     "abcdefghijklmnopqrstuvwxyz");
            QList<QByteArray> shown;
            for (const WordPair& w : merged) shown << w.shown;
            size = MixFontSize(shown, m);
        });
        QCOMPARE(EndsLine(played), !end.isEmpty());
        QCOMPARE(merged.size(), 2);
        QCOMPARE(merged[0].shown.left(most), ("! " + MarksAsSlashes(word)).left(most));
        // The size must match that for "! " and 2 × most w's, a word wider than a label shows.
        QCOMPARE(size, MixFontSize({"! " + QByteArray(2 * most, 'w'), "ok"}, m));
        // A short word with a mark is returned unchanged.
        QCOMPARE(MixPlayedWord("short|vbCrLf|"), QByteArray("short|vbCrLf|"));
        QL_VERIFY_PEAK_BELOW(rise, n / 4);
    }

    // Mix - Single parts a word at its line breaks (a field may hold a lone
    // line feed): every label shows one line, and the pieces keep the text's
    // order and their marks.
    void mixSingleWordsPartAtLineBreaks_data() {
        QTest::addColumn<QByteArray>("words");
        QTest::addColumn<QByteArray>("played");
        QTest::newRow("no break") << QByteArray("big dog|vbCrLf| ran") << QByteArray("big|dog|vbCrLf||ran");
        QTest::newRow("a line feed") << QByteArray("big\ndog ran") << QByteArray("big|dog|ran");
        QTest::newRow("a carriage return and line feed") << QByteArray("big\r\ndog ran")
                                                       << QByteArray("big|dog|ran");
        QTest::newRow("a carriage return") << QByteArray("big\rdog ran") << QByteArray("big|dog|ran");
        QTest::newRow("breaks at the ends and in a row")
            << QByteArray("\nbig\n\n\ndog\n ran") << QByteArray("big|dog|ran");
        QTest::newRow("the mark stays with its piece")
            << QByteArray("big\ndog|vbCrLf| ran\nfast|vbCrLf||vbCrLf|")
            << QByteArray("big|dog|vbCrLf||ran|fast|vbCrLf||vbCrLf|");
        QTest::newRow("a word of breaks only") << QByteArray("big \n\n dog") << QByteArray("big|dog");
        QTest::newRow("the same word on 20 lines")
            << QByteArray("one dog\ndog\ndog\ndog\ndog\ndog\ndog\ndog\ndog\ndog\ndog\ndog\ndog\ndog\ndog\ndog\ndog\ndog\ndog\ndog")
            << QByteArray("one|dog|dog|dog|dog|dog|dog|dog|dog|dog|dog|dog|dog|dog|dog|dog|dog|dog|dog|dog|dog");
    }
    void mixSingleWordsPartAtLineBreaks() {
        QFETCH(QByteArray, words);
        QFETCH(QByteArray, played);
        const QList<QByteArray> out = MixPlayedWords(rbSplit(words));
        QCOMPARE(rbJoined(out), played);
        // No piece keeps a CR or LF and none is empty: runs of breaks and breaks at word ends give
        // no empty words.
        for (const QByteArray& w : out) QVERIFY(!w.contains('\n') && !w.contains('\r') && !w.isEmpty());
    }
    // A broken file's word of countless breaks: the pieces stop where the
    // labels could never reach, and a word without breaks is still shared.
    void mixSingleWordOfCountlessBreaksIsBounded() {
        QByteArray word;
        // 100000 lines of "w", each ended by LF.
        for (int i = 0; i < 100000; ++i) word += "w\n";
        const QList<QByteArray> out = MixPlayedWords({"first", word, "last"});
        // Pieces stop at MixMostPieces, which must exceed MixMaxWords.
        QCOMPARE(out.size(), qsizetype(MixMostPieces));
        QVERIFY(out.size() > MixMaxWords);
        QCOMPARE(out.first(), QByteArray("first"));
        // The last piece kept is one of the w's, so "last" is never reached.
        QCOMPARE(out.last(), QByteArray("w"));
        const QByteArray plain(1000, 'p');
        // A word without breaks comes back with the same data pointer, shared.
        QCOMPARE(MixPlayedWords({plain}).first().constData(), plain.constData());
    }

    void candidatesAreThreeDifferentParts() {
        const QList<QByteArray> parts = {"a ", "b ", "a ", "c ", "a ", "a ", "b ", "a ", "a ", "a "};
        basic::Random::seed(5);
        std::set<int> places;
        for (int round = 0; round < 300; ++round) {
            // p cycles through every index, including repeats of "a ".
            const int p = round % 10;
            const QList<QByteArray> c = DealCandidates(parts, p);
            // Three distinct candidates, the right part among them exactly once.
            QCOMPARE(DistinctCount(c), 3);
            QCOMPARE(c.count(parts[p]), 1);
            if (p == 0) places.insert(int(c.indexOf(parts[p])));
        }
        // Over the rounds for p = 0 the right part must take each of the three places.
        QCOMPARE(int(places.size()), 3);
        QCOMPARE(DistinctCount(parts), 3);
        QCOMPARE(DistinctCount({"x ", "y ", "x "}), 2); // declined by the form
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in this source file, where
// moc generates its meta-object code.
QL_REGISTER_TEST(RebuildRulesTest)
#include "RebuildRulesTest.moc"
