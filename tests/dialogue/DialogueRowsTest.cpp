/*
 * Checks how the two speakers' lines become numbered rows and front text, and the word rules the
 * exercises share. BuildDialogueRows interleaves speakers A and B up to a row cap, DialogueText
 * joins the rows under an optional character limit, and BlankLinesToThreeSpaces cleans lines
 * before they are shown. LineWords, CountLineWords and wordjumble::WordTiles must split a line
 * into the same words, FirstTooLongRow refuses a line past 20 words, and TruncatedPercent and
 * DealPositions cover scores and seeded deals. The helpers turn inputs and rows into short strings
 * so whole orders compare at once.
 */
#include "common/TestRegistry.h"
#include "dialogue/DialogueRows.h"
#include "dialogue/WordJumbleRules.h"
#include "common/PeakMemory.h"
#include "platform/Basic.h"
#include "platform/CodePage.h"
#include <QTest>
#include <set>

using namespace dialogue;

namespace {
// lines("a", 3) gives a0, a1, a2.
std::vector<QByteArray> lines(const QByteArray& prefix, int n) {
    std::vector<QByteArray> v;
    for (int i = 0; i < n; ++i) v.push_back(prefix + QByteArray::number(i));
    return v;
}
// Each row becomes label, text and a bar, so one A line reads "1 A:a0|".
QByteArray order(const std::vector<DialogueRow>& rows) {
    QByteArray s;
    for (const auto& r : rows) s += r.label + r.text + "|";
    return s;
}
} // namespace

class DialogueRowsTest : public QObject {
    Q_OBJECT
private slots:
    void rowsAlternateThenTheLongerSpeakerGoesOn_data() {
        QTest::addColumn<int>("na");
        QTest::addColumn<int>("nb");
        QTest::addColumn<QByteArray>("expected");
        // Rows alternate A then B under the same exchange number; once the shorter speaker runs
        // out the other goes on numbering, as "3 B:b2" follows "2 B:b1".
        QTest::newRow("3+3") << 3 << 3 << QByteArray("1 A:a0|1 B:b0|2 A:a1|2 B:b1|3 A:a2|3 B:b2|");
        QTest::newRow("3+2") << 3 << 2 << QByteArray("1 A:a0|1 B:b0|2 A:a1|2 B:b1|3 A:a2|");
        QTest::newRow("B longer") << 2 << 4 << QByteArray("1 A:a0|1 B:b0|2 A:a1|2 B:b1|3 B:b2|4 B:b3|");
        QTest::newRow("A much longer") << 3 << 1 << QByteArray("1 A:a0|1 B:b0|2 A:a1|3 A:a2|");
        QTest::newRow("only B") << 0 << 2 << QByteArray("1 B:b0|2 B:b1|");
        QTest::newRow("none") << 0 << 0 << QByteArray();
    }
    void rowsAlternateThenTheLongerSpeakerGoesOn() {
        QFETCH(int, na);
        QFETCH(int, nb);
        QFETCH(QByteArray, expected);
        QCOMPARE(order(BuildDialogueRows(lines("a", na), na, lines("b", nb), nb)), expected);
    }

    void countsBeyondTheListsAndRowsBeyondFourteenAreLeftOut() {
        // A count larger than the list reads no line that is not there.
        QCOMPARE(BuildDialogueRows(lines("a", 2), 7, lines("b", 1), 5).size(), size_t(3));
        const auto rows = BuildDialogueRows(lines("a", 10), 10, lines("b", 10), 10);
        // With no cap given, 10 lines a side stop at 14 rows, ending on the seventh exchange's B
        // line; a fifth argument of 1000 lets all 20 through.
        QCOMPARE(rows.size(), size_t(14));
        QCOMPARE(rows.back().label, QByteArray("7 B:"));
        QCOMPARE(BuildDialogueRows(lines("a", 10), 10, lines("b", 10), 10, 1000).size(), size_t(20));
    }

    void frontTextShowsEveryLineWithoutTrailingBreak() {
        const auto rows = BuildDialogueRows(lines("a", 3), 3, lines("b", 1), 1);
        // Each row shows as "- " and its text in row order, joined by CR LF with none after the
        // last.
        QCOMPARE(DialogueText(rows), QByteArray("- a0\r\n- b0\r\n- a1\r\n- a2"));
        QCOMPARE(DialogueText({}), QByteArray());
        // at most `limit` characters, the lines that fit whole as before
        QCOMPARE(DialogueText(rows, 12), QByteArray("- a0\r\n- b0\r\n"));
        QCOMPARE(DialogueText(rows, 100), DialogueText(rows));
        const auto huge = BuildDialogueRows({QByteArray(1'000'000, 'w')}, 1, {"b"}, 1);
        // A single line longer than the limit is cut: the 9 characters are "- " and seven of the
        // million w's.
        QCOMPARE(DialogueText(huge, 9), QByteArray("- wwwwwww"));
    }

    void blankLinesBecomeThreeSpaces() {
        std::vector<QByteArray> v{"Hi", "  ", "", "\t x"};
        BlankLinesToThreeSpaces(v, 3);
        // Lines of only spaces, and empty ones, become three spaces, while index 3 lies past the
        // count of 3 and keeps its tab.
        QCOMPARE(v[1], QByteArray("   "));
        QCOMPARE(v[2], QByteArray("   "));
        QCOMPARE(v[3], QByteArray("\t x")); // beyond the count: untouched
        QCOMPARE(v[0], QByteArray("Hi"));
    }

    // A teacher's Enter before or after a line holds no line of it: the
    // front page takes it off, so that no dash nor game parts the line from
    // its text; breaks alone leave a blank line.
    void breaksRoundALineAreTakenOff_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("kept");
        // Every case runs once for each break style: LF, CR LF and CR.
        for (const auto& [name, br] : {std::pair<const char*, QByteArray>{"LF", "\n"}, {"CR LF", "\r\n"}, {"CR", "\r"}}) {
            const QByteArray n(name);
            QTest::newRow((n + " before").constData()) << br + "Where is it?" << QByteArray("Where is it?");
            QTest::newRow((n + " after").constData()) << "Where is it?" + br << QByteArray("Where is it?");
            QTest::newRow((n + " round").constData()) << br + "Where is it?" + br + br << QByteArray("Where is it?");
            QTest::newRow((n + " inside kept").constData()) << br + "Where" + br + "is it?" << "Where" + br + "is it?";
            QTest::newRow((n + " only").constData()) << br + br << QByteArray("   ");
        }
        QTest::newRow("plain") << QByteArray(" Hi  there ") << QByteArray(" Hi  there ");
    }
    void breaksRoundALineAreTakenOff() {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, kept);
        // Two copies of the line with a count of 1 show that only the first is cleaned.
        std::vector<QByteArray> v{line, line};
        BlankLinesToThreeSpaces(v, 1);
        QCOMPARE(v[0], kept);
        QCOMPARE(v[1], line);   // beyond the count: untouched
        // The cleaned line reaches the front text unchanged after its dash; the cap of 7 is passed
        // as the fifth argument.
        QCOMPARE(DialogueText(BuildDialogueRows(v, 1, {}, 0, 7)), "- " + kept);
    }

    void wordsSplitAtSpacesAndLineBreaksKeepingPunctuation_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("words");
        QTest::newRow("comma stays") << QByteArray("Hello, Tom.") << QByteArray("Hello,|Tom.|");
        QTest::newRow("runs of spaces") << QByteArray("  a   b ") << QByteArray("a|b|");
        QTest::newRow("CR LF separates") << QByteArray("one\r\ntwo") << QByteArray("one|two|");
        // A line break inside a word counts as a blank (the word rule).
        QTest::newRow("lone LF separates") << QByteArray("one\ntwo") << QByteArray("one|two|");
        QTest::newRow("lone CR separates") << QByteArray("very\rhappy") << QByteArray("very|happy|");
        QTest::newRow("breaks and blanks in a run") << QByteArray("I'm very \n\n happy.\n")
                                                    << QByteArray("I'm|very|happy.|");
        QTest::newRow("three spaces") << QByteArray("   ") << QByteArray();
    }
    void wordsSplitAtSpacesAndLineBreaksKeepingPunctuation() {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, words);
        QByteArray got;
        for (const auto& w : LineWords(line)) got += w + "|";
        QCOMPARE(got, words);
        QCOMPARE(CountLineWords(line), int(LineWords(line).size()));
        // Word Jumble's tiles are the same words.
        QByteArray tiles;
        // Each tile starts with two spaces, which mid(2) drops before the words are compared.
        for (const auto& t : wordjumble::WordTiles(line)) tiles += t.mid(2) + "|";
        QCOMPARE(tiles, words);
    }

    // A huge line (a broken file's): its words are taken whole from it, so
    // that a line of one word shares it, and the jumble's tiles hold a huge
    // word only as far as a tile shows it.
    void hugeLineIsCutWithoutCopies() {
        const qsizetype n = 32'000'000;
        // 32 million w's between two leading spaces and " ok\r\nyes" split into three tiles.
        const QByteArray line = "  " + QByteArray(n, 'w') + " ok\r\nyes";
        const QByteArray one(n, 'w');
        QList<QByteArray> words, tiles;
        const long long rise = peaktest::PeakRise([&] {
            words = LineWords(one);
            tiles = wordjumble::WordTiles(line);
        });
        QCOMPARE(words.size(), 1);
        // Equal data pointers show the one word shares the line's buffer instead of holding a
        // copy.
        QCOMPARE(words[0].constData(), one.constData());
        QCOMPARE(tiles.size(), 3);
        // The first tile is the two-space prefix plus the huge word cut so that the tile is
        // ShownReachChars long.
        QCOMPARE(tiles[0], "  " + one.left(codepage::ShownReachChars - 2));
        QCOMPARE(tiles[1], QByteArray("  ok"));
        QCOMPARE(tiles[2], QByteArray("  yes"));
        // The peak rise must stay under a quarter of n bytes, far less than one copy of the word.
        QL_VERIFY_PEAK_BELOW(rise, 0.25 * n);
    }

    void twentyWordsPassAndTheTwentyFirstIsRefused() {
        QByteArray twenty, more;
        for (int i = 0; i < 20; ++i) twenty += "w" + QByteArray::number(i) + " ";
        more = twenty + "last";
        const auto ok = BuildDialogueRows({"short", twenty}, 2, {"x"}, 1);
        QCOMPARE(FirstTooLongRow(ok), -1);
        const auto bad = BuildDialogueRows({"short", more}, 2, {"x"}, 1);
        // Rows run "1 A:short", "1 B:x", then "2 A:" with the 21-word line, so the first too-long
        // row is index 2; -1 means none.
        QCOMPARE(FirstTooLongRow(bad), 2);
        // With a limit of 20 the count stops at 21, which is enough to tell that a line is too
        // long.
        QCOMPARE(CountLineWords(more, 20), 21); // counting stops at the 21st
    }

    void percentIsCutNeverRaised() {
        // Percentages are truncated: 2 of 3 gives 66, 13 of 14 is 92.86 and gives 92, and a total
        // of 0 gives 0 rather than dividing by zero.
        QCOMPARE(TruncatedPercent(1, 3), 33);
        QCOMPARE(TruncatedPercent(2, 3), 66);
        QCOMPARE(TruncatedPercent(3, 5), 60);
        QCOMPARE(TruncatedPercent(13, 14), 92);
        QCOMPARE(TruncatedPercent(1, 0), 0);
    }

    void dealIsAPermutationAndTheSolvedOrderCanComeOut() {
        bool sawSolved = false;
        // Over seeds 1 to 399 each deal of 3 must hold three different positions, and at least one
        // deal must come out in the solved order 0, 1, 2.
        for (int seed = 1; seed < 400; ++seed) {
            basic::Random::seed(seed);
            const std::vector<int> d = DealPositions(3);
            QCOMPARE(std::set<int>(d.begin(), d.end()).size(), size_t(3));
            sawSolved = sawSolved || d == std::vector<int>{0, 1, 2};
        }
        QVERIFY(sawSolved);
        basic::Random::seed(7);
        // Reseeding with 7 must repeat the same 14-position deal.
        const auto a = DealPositions(14);
        basic::Random::seed(7);
        QCOMPARE(DealPositions(14), a); // seeded deals repeat
    }
};

QL_REGISTER_TEST(DialogueRowsTest)
#include "DialogueRowsTest.moc"
