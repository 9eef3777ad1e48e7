/*
 * Checks the pure rules behind the dialogue worksheets without opening a form: how A and B lines
 * interleave, how lines and words are jumbled, how half lines are cut, and how words are counted
 * and turned into gaps. It also covers how rows are counted for the Space and Anagram sheets.
 * Every test that draws random numbers reseeds basic::Random first, so its deals and cuts repeat
 * from run to run.
 */
#include "common/TestRegistry.h"
#include "platform/Basic.h"
#include "worksheets/DialogueSheetRules.h"
#include "worksheets/PrintServices.h"
#include <QTest>
#include <set>

using namespace dialsheets;

namespace {
// Gives a width of 100 per byte, so under a row limit of 1000 a row holds at most ten characters
// of width.
double sheetCharWidth(const QByteArray& s) { return 100.0 * double(s.size()); }
// Runs the whole gap path: tokenise with letter set 0, mark gaps for the level, then join the
// leading text and every word's token into the text a sheet prints.
QByteArray gapTokens(const QByteArray& line, int level) {
    GapLine g = TokeniseGapLine(line, SheetLetterSet(0));
    MarkGaps(g, level);
    QByteArray out = g.before;
    for (const GapWord& w : g.words) out += GapToken(w);
    return out;
}
} // namespace

class DialogueSheetRulesTest : public QObject {
    Q_OBJECT
private slots:
    void dialogueOrder() {
        const TextList a = {"A0", "A1", "A2"}, b = {"B0"};
        const std::vector<SheetLine> lines = DialogueSheetLines(a, 3, b, 1);
        QCOMPARE(int(lines.size()), 4);
        const QList<QByteArray> texts = {lines[0].text, lines[1].text, lines[2].text, lines[3].text};
        QCOMPARE(texts, (QList<QByteArray>{"A0", "B0", "A1", "A2"}));
        // The lines alternate starting with A, and once B runs out the rest of A follows in order,
        // each line keeping its speaker flag.
        QVERIFY(lines[0].speakerA && !lines[1].speakerA && lines[3].speakerA);
        // More lines of B than of A: none is lost, none read past its list.
        const std::vector<SheetLine> more = DialogueSheetLines(b, 1, a, 3);
        QCOMPARE(int(more.size()), 4);
        QCOMPARE(more[3].text, QByteArray("A2"));
        // speakerA marks the first list passed, not the letter in the text, so "A2", which comes
        // from the second list here, is not speakerA.
        QVERIFY(!more[3].speakerA);
    }

    void lineJumbleDealsEveryLineOnce() {
        const TextList a = {"A0", "A1"}, b = {"B0", "B1"};
        const std::vector<SheetLine> lines = DialogueSheetLines(a, 2, b, 2);
        std::set<QByteArray> firsts;
        // Over 40 seeds, each deal must hold every line exactly once, and the first dealt line
        // must take all four values, so no line is fixed in the lead.
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            basic::Random::seed(seed);
            std::vector<QByteArray> dealt = DealLineJumble(lines);
            firsts.insert(dealt[0]);
            std::sort(dealt.begin(), dealt.end());
            QCOMPARE(dealt, (std::vector<QByteArray>{"A0", "A1", "B0", "B1"}));
        }
        QCOMPARE(int(firsts.size()), 4);   // any line may come first
    }

    void blankWordRule_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("words");
        QTest::newRow("single blanks") << QByteArray("I like tea.") << 3;
        QTest::newRow("runs of blanks") << QByteArray("  I   like tea.  ") << 3;
        // The "\r\n" counts as a separator like a blank, so "one" and "two" are two words and no
        // word keeps the '\n'.
        QTest::newRow("a line break inside") << QByteArray("one\r\ntwo") << 2;
        QTest::newRow("three blanks") << QByteArray("   ") << 0;
        // A dash standing alone counts as a word, and a comma stays with its word: Well, -, fine,
        // and thanks! make 4.
        QTest::newRow("punctuation is part of a word") << QByteArray("Well - fine, thanks!") << 4;
    }
    void blankWordRule() {
        QFETCH(QByteArray, line);
        QFETCH(int, words);
        QCOMPARE(int(BlankRuleWords(line).size()), words);
        QVERIFY(!BlankRuleWords(line).join().contains('\n'));
    }

    void twentyWordsAreTheLimit() {
        QByteArray twenty, twentyOne;
        for (int i = 0; i < 20; ++i) twenty += "w ";
        twentyOne = twenty + "x";
        // Twenty "w " tokens are exactly at the limit and give -1, meaning no line is over; adding
        // "x" makes 21 words, and the index of that line, 1, comes back.
        QCOMPARE(LineWithTooManyWords({{twenty, true}, {"short", false}}), -1);
        QCOMPARE(LineWithTooManyWords({{"short", true}, {twentyOne, false}}), 1);
    }

    void halfLinesOverManySeeds() {
        for (int w = 0; w <= 20; ++w) {
            for (std::uint64_t seed = 1; seed <= 60; ++seed) {
                basic::Random::seed(seed);
                // For every word count from 0 to 20 over 60 seeds: below 2 words nothing is cut
                // (second is 0); otherwise both halves are non-empty, add up to w and differ by
                // fewer than 4, and 2 words split 1 + 1.
                const HalfCut c = CutHalfLine(w);
                if (w < 2) {
                    QCOMPARE(c.second, 0);
                    continue;
                }
                QCOMPARE(c.first + c.second, w);
                QVERIFY(c.first >= 1 && c.second >= 1);
                QVERIFY(std::abs(c.first - c.second) < 4);
                if (w == 2) QCOMPARE(c.first, 1);
            }
        }
        // JoinHalf takes 2 words from index 1 and puts two blanks before each.
        QCOMPARE(JoinHalf({"Good", "morning", "Tom"}, 1, 2), QByteArray("  morning  Tom"));
    }

    void halfLinesColumnsStayWithin40To60() {
        for (double first : {1.0, 100.0, 5000.0, 9000.0})
            for (double end : {1.0, 300.0, 8000.0}) {
                const double c1 = FirstColumnWidth(10000, first, end);
                // Whatever the widths of the first half and the end, the first column of a
                // 10000-wide page stays between 40 and 60 percent, and equal widths split it
                // exactly in half.
                QVERIFY(c1 >= 4000 && c1 <= 6000);
            }
        QCOMPARE(FirstColumnWidth(10000, 100, 100), 5000.0);
    }

    void wordJumblePermutations() {
        const QList<QByteArray> words = {"one", "two", "three", "four"};
        std::set<QByteArray> seen;
        for (std::uint64_t seed = 1; seed <= 200; ++seed) {
            basic::Random::seed(seed);
            const std::vector<int> order = JumbleOrder(4);
            std::vector<int> sorted = order;
            std::sort(sorted.begin(), sorted.end());
            QCOMPARE(sorted, (std::vector<int>{0, 1, 2, 3}));
            const QByteArray line = JumbledLine(words, order);
            // Splitting on single blanks, each three-blank gap leaves two empty pieces, so four
            // words give 2 × 3 = 6.
            QCOMPARE(line.split(' ').count(QByteArray()), 2 * 3);   // three blanks between words
            seen.insert(line);
        }
        // More than 12 of the 24 orders must appear, and the unchanged order is one of them, so
        // the jumble does not force the first word to move.
        QVERIFY(seen.size() > 12);                          // many orders come out
        QVERIFY(seen.count("one   two   three   four"));   // the first word may stay
        QCOMPARE(JumbledLine({"alone"}, JumbleOrder(1)), QByteArray("alone"));
    }

    void gapDialogueOneThird() {
        // At level 1 words 1, 4 and 7 are gapped. "I" has one letter and stays, "it" becomes "i__"
        // and "very" becomes "v____": the first letter, then one "_" per letter. A kept word
        // prints with a blank on each side, while a gap prints with a trailing blank only.
        QCOMPARE(gapTokens("I think that it is a very good idea.", 1),
                 QByteArray(" I  think  that i__  is  a v____  good  idea. "));
    }

    void gapFlags_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("level");
        QTest::addColumn<QByteArray>("printed");
        QTest::newRow("level 0 prints plain") << QByteArray("We go.") << 0 << QByteArray(" We  go. ");
        // Level 2 keeps only every third word, so "cc" stays and the other three are gapped.
        QTest::newRow("2/3 gaps all but every third") << QByteArray("aa bb cc dd") << 2
                                                     << QByteArray("a__ b__  cc d__ ");
        QTest::newRow("3/3 keeps one-letter words") << QByteArray("I am a cat") << 3
                                                   << QByteArray(" I a__  a c___ ");
        // The apostrophe ends "don" and sticks to its gap, and the one-letter "t" after it stays
        // plain.
        QTest::newRow("apostrophe splits a word") << QByteArray("don't") << 3 << QByteArray("d___'  t ");
        // "150" is the third word and is not gapped at level 1, but it counts as a word, so
        // "euros" is the fourth and is gapped.
        QTest::newRow("digits are letters") << QByteArray("It costs 150 euros") << 1
                                           << QByteArray("I__  costs  150 e_____ ");
        QTest::newRow("a comma hugs, a dash keeps its blank") << QByteArray("Yes, well - no") << 0
                                                             << QByteArray(" Yes,  well -  no ");
        QTest::newRow("marks before the first word") << QByteArray("\"Hi!\"") << 0 << QByteArray(" \" Hi!\" ");
        // A line with no letter prints only its leading text: " ...", with no trailing blank.
        QTest::newRow("no letter at all") << QByteArray("...") << 3 << QByteArray(" ...");
    }
    void gapFlags() {
        QFETCH(QByteArray, line);
        QFETCH(int, level);
        QFETCH(QByteArray, printed);
        QCOMPARE(gapTokens(line, level), printed);
    }

    void gapLinesDoNotCarryPunctuationOver() {
        // The same line prints the same after any line before it.
        const QByteArray after = gapTokens(" - fine", 0);
        // Tokenising a line that ends in "?!" in between must not change the next result, so no
        // punctuation state is kept from one call to the next.
        TokeniseGapLine("Really?!", SheetLetterSet(0));
        QCOMPARE(gapTokens(" - fine", 0), after);
        QCOMPARE(after, QByteArray(" - fine "));
    }

    void spaceAndAnagramRows() {
        const QList<QByteArray> space = SpaceSheetItems("Hi, 2 you!", SheetLetterSet(0));
        // Only letters and digits become Space items, each followed by a blank, and the comma, the
        // "!" and the blanks are dropped.
        QCOMPARE(space.join(), QByteArray("H i 2 y o u "));
        basic::Random::seed(9);
        const QList<QByteArray> anagrams = AnagramSheetItems("  Good day, Tom. ");
        QCOMPARE(anagrams.size(), 3);
        QByteArray second = anagrams[1];
        second.replace(" ", "");
        std::sort(second.begin(), second.end());
        // The anagrams are split at blanks, so "day," is the second item, and after seed 9 its
        // letters and the comma come out in some order.
        QCOMPARE(second, QByteArray(",ady"));   // the comma is scrambled with its word
        // Rows: limit 1000 at 100 a character.
        const std::vector<QList<QByteArray>> lines = {space, {}, {"abcd ", "efgh ", "ijkl "}};
        // "H i 2 y o u " is 12 characters: two rows; an empty line keeps its row.
        QCOMPARE(CountSheetRows(lines, 1000, sheetCharWidth), 2 + 1 + 3);
        // Anagrams counts five blanks after each item.
        QCOMPARE(CountSheetRows({{"ab ", "cd "}}, 1000, sheetCharWidth, "     "), 2);
        // With five extra blanks each item counts as 8 characters, 800 in width, so two items need
        // two rows; without them, 3 + 3 characters (600) fit in one row.
        QCOMPARE(CountSheetRows({{"ab ", "cd "}}, 1000, sheetCharWidth), 1);
    }
};

QL_REGISTER_TEST(DialogueSheetRulesTest)
#include "DialogueSheetRulesTest.moc"
