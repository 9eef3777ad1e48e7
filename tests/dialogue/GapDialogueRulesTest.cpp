/*
 * Checks the gapdialogue rules through Qt Test: splitting a line into words and the punctuation
 * tails around them, refusing lines past twenty words, choosing gaps per level, stepping the
 * level, swallowing a retyped first letter, finding the next open gap, marking answers, picking a
 * gap for a freed word, and laying out boxes and labels. initTestCase writes the UiText labels
 * that the expected check prompts and titles are built from, so it has to run before the check
 * cases. Layout cases use FakeMeasure, whose widths are whole multiples of 0.6 × size × 20 twips,
 * so every expected position is an exact sum. Data rows pass lists as '|'-joined byte strings that
 * list() splits back.
 */
#include "FakeMeasure.h"
#include "common/TestRegistry.h"
#include "dialogue/GapDialogueRules.h"
#include "shell/ModuleState.h"
#include <QTest>
#include <set>

using namespace gapdialogue;

namespace {
// Writes each label at FileLabelBase plus its number; the expected prompts and titles in the check
// cases are built from exactly these texts, so changing one here changes what CheckGaps must be
// shown to return.
void ensureLabels() {
    // Grows UiText only when index UiTextMax is missing, so a larger table is never shrunk and
    // repeated calls are harmless.
    if (UiText.size() <= size_t(UiTextMax)) UiText.resize(size_t(UiTextMax) + 1);
    const std::pair<int, const char*> labels[] = {{118, "Score"}, {140, "Well done!"}, {141, "Some answers incorrect."},
                                                  {144, "Finished!"}, {149, "All Correct!"},
                                                  {150, "No correct answers!"},
                                                  {222, "Incorrect answers have been removed."}};
    for (const auto& [n, t] : labels) UiText[size_t(FileLabelBase + n)] = t;
}
// Splits on every '|' and keeps empty pieces, so "|, | | |? " gives five tails with an empty first
// one; an expected list can therefore hold empty entries.
QList<QByteArray> list(const char* joined) {
    QList<QByteArray> l;
    for (const QByteArray& p : QByteArray(joined).split('|')) l << p;
    return l;
}
// Joins n copies of "ab" with sep, the first having none: manyWords(3, "'") is "ab'ab'ab", which
// the splitter sees as three pieces.
QByteArray manyWords(int n, const char* sep) {
    QByteArray s;
    for (int i = 0; i < n; ++i) s += (i ? QByteArray(sep) : QByteArray()) + "ab";
    return s;
}
} // namespace

class GapDialogueRulesTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before every case, so the labels are in place for all CheckGaps comparisons.
    void initTestCase() { ensureLabels(); }

    // Each row gives the line, whether the line before ended in punctuation, the charset passed to
    // SplitGapLine, and the expected words and tails. Tails always has one more entry than words:
    // the first holds what comes before the first word, each later one what follows a word, and
    // the last ends in a space even where the line has none ("you?" gives "? ").
    void splittingGivesWordsAndTails_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("afterPunct");
        QTest::addColumn<int>("charset");
        QTest::addColumn<QByteArray>("words");
        QTest::addColumn<QByteArray>("tails");
        QTest::newRow("comma and question") << QByteArray("Hello, how are you?") << false << 0
                                            << QByteArray("Hello|how|are|you") << QByteArray("|, | | |? ");
        QTest::newRow("spaced hyphen") << QByteArray("Fine - thanks.") << false << 0 << QByteArray("Fine|thanks")
                                       << QByteArray("| - |. ");
        QTest::newRow("apostrophe splits") << QByteArray("I'm here.") << false << 0 << QByteArray("I|m|here")
                                           << QByteArray("|'| |. ");
        // The two rows for the same line differ only in afterPunct: with false the leading tail
        // starts with a blank before the mark, with true it does not.
        QTest::newRow("leading punctuation") << QByteArray("\xBFQu\xE9 tal?") << false << 0
                                             << QByteArray("Qu\xE9|tal") << QByteArray(" \xBF| |? ");
        QTest::newRow("carried punctuation") << QByteArray("\xBFQu\xE9 tal?") << true << 0
                                             << QByteArray("Qu\xE9|tal") << QByteArray("\xBF| |? ");
        // The replace collapses the doubled blank, so the expected tails are "", " ", the byte
        // that splits "c" from "d", and a single space.
        QTest::newRow("division sign is a letter, times sign is not")
            << QByteArray("a\xF7" "b c\xD7" "d") << false << 0 << QByteArray("a\xF7" "b|c|d")
            << QByteArray("| |\xD7|  ").replace("  ", " ");
        // With charset 238 these bytes stay inside words, while the next row shows a byte that
        // charset 0 keeps in a word becoming a tail that splits "gar" from "on".
        QTest::newRow("Polish letters") << QByteArray("\xA5\xB9\xC6\xE6 \x8C\x9C\x8F\x9F \xAF\xBF\xA3\xB3.") << false
                                        << 238 << QByteArray("\xA5\xB9\xC6\xE6|\x8C\x9C\x8F\x9F|\xAF\xBF\xA3\xB3")
                                        << QByteArray("| | |. ");
        QTest::newRow("Western letters break in Polish") << QByteArray("gar\xE7on") << false << 238
                                                         << QByteArray("gar|on") << QByteArray("|\xE7| ");
        QTest::newRow("dots and quotes") << QByteArray("\"Wait...\" she said") << false << 0
                                         << QByteArray("Wait|she|said") << QByteArray(" \"|...\" | | ");
        // The CR takes the LF after it, so the pair yields one blank tail and nothing from the LF
        // reaches "two".
        QTest::newRow("CR swallows the next character") << QByteArray("one\r\ntwo") << false << 0
                                                        << QByteArray("one|two") << QByteArray("| | ");
        // A line break inside a line is a blank (the word rule): no tail
        // holds it, and nothing after it goes unread.
        QTest::newRow("lone LF is a blank") << QByteArray("very\nhappy.") << false << 0 << QByteArray("very|happy")
                                            << QByteArray("| |. ");
        QTest::newRow("lone CR is a blank") << QByteArray("one\rtwo") << false << 0 << QByteArray("one|two")
                                            << QByteArray("| | ");
        QTest::newRow("LF after punctuation") << QByteArray("Yes,\nplease.") << false << 0
                                              << QByteArray("Yes|please") << QByteArray("|, |. ");
    }
    void splittingGivesWordsAndTails() {
        QFETCH(QByteArray, line);
        QFETCH(bool, afterPunct);
        QFETCH(int, charset);
        QFETCH(QByteArray, words);
        QFETCH(QByteArray, tails);
        // Every row here is short enough that tooManyWords must stay false before the lists are
        // compared.
        const SplitLine s = SplitGapLine(line, afterPunct, charset);
        QVERIFY(!s.tooManyWords);
        QCOMPARE(s.words, list(words));
        QCOMPARE(s.tails, list(tails));
    }

    void aLineStartsAfterPunctuationOnlyWhenTheOneBeforeEndedInIt() {
        const std::vector<SplitLine> l =
            SplitGapLines({"Hi!", "\"Yes\" he said", "-No-", "Ok"}, 0);
        QCOMPARE(l[0].tails[0], QByteArray());
        QCOMPARE(l[1].tails[0], QByteArray("\""));     // "Hi!" ended in punctuation
        QCOMPARE(l[2].tails[0], QByteArray(" -"));     // "said" did not
        QCOMPARE(l[3].tails[0], QByteArray());
    }

    // The limit counts pieces after splitting, so words joined by apostrophes or hyphens count one
    // by one: twenty pass, twenty-one set tooManyWords.
    void moreThanTwentyWordsIsRefused_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("refused");
        QTest::newRow("20 words") << manyWords(20, " ") << false;
        QTest::newRow("21 words") << manyWords(21, " ") << true;
        QTest::newRow("20 pieces joined by apostrophes") << manyWords(20, "'") << false;
        QTest::newRow("21 pieces joined by apostrophes") << manyWords(21, "'") << true;
        QTest::newRow("21 pieces joined by hyphens") << manyWords(21, "-") << true;
    }
    void moreThanTwentyWordsIsRefused() {
        QFETCH(QByteArray, line);
        QFETCH(bool, refused);
        QCOMPARE(SplitGapLine(line, false, 0).tooManyWords, refused);
    }

    // Level 0 gaps nothing, level 3 every eligible word; level 1 gaps every third word starting at
    // the first (10010010), level 2 all but those in between (11011011).
    void gapsFollowTheLevelPattern_data() {
        QTest::addColumn<QByteArray>("words");
        QTest::addColumn<int>("level");
        QTest::addColumn<QByteArray>("gaps");
        const QByteArray seven("aa|bb|cc|dd|ee|ff|gg|hh");
        QTest::newRow("level 0") << seven << 0 << QByteArray("00000000");
        QTest::newRow("level 1") << seven << 1 << QByteArray("10010010");
        QTest::newRow("level 2") << seven << 2 << QByteArray("11011011");
        QTest::newRow("level 3") << seven << 3 << QByteArray("11111111");
        // The one-letter word at index 3 would be a level-1 gap but is skipped, and index 6 is
        // still gapped, so the count of positions runs on past it rather than restarting.
        QTest::newRow("one-letter words keep their place") << QByteArray("aa|bb|cc|a|ee|ff|gg") << 1
                                                           << QByteArray("1000001");
        // "I" and "m" are one letter each and never become gaps, even at level 3; at level 1
        // "here" sits at index 2, off the pattern.
        QTest::newRow("I'm here has no gap at level 1") << QByteArray("I|m|here") << 1 << QByteArray("000");
        QTest::newRow("I'm here at level 3") << QByteArray("I|m|here") << 3 << QByteArray("001");
    }
    void gapsFollowTheLevelPattern() {
        QFETCH(QByteArray, words);
        QFETCH(int, level);
        QFETCH(QByteArray, gaps);
        const std::vector<bool> g = ChooseGaps(list(words), level);
        QByteArray got;
        for (bool b : g) got += b ? '1' : '0';
        QCOMPARE(got, gaps);
    }

    // Traces the level with its held flag. Stepping down from 1 to 0 sets held to -1, and
    // LevelOnEntry then keeps 0; with held 0 a level of 0 opens at 1. NextLevel and PreviousLevel
    // keep the level within 0 to 3, returning false and leaving it as is at either end.
    // LevelsOnReturn sets both to 0.
    void levelsMoveAndHoldZero() {
        int level = 0, held = 0;
        LevelOnEntry(level, held);
        QCOMPARE(level, 1);                    // a fresh start opens at 1
        QVERIFY(PreviousLevel(level, held));   // 1 -> 0, held
        QCOMPARE(level, 0);
        QCOMPARE(held, -1);
        LevelOnEntry(level, held);
        QCOMPARE(level, 0);                    // the reload (and Restart) keep 0
        QVERIFY(!PreviousLevel(level, held));  // nothing below 0
        QCOMPARE(level, 0);
        QVERIFY(NextLevel(level, held));
        QCOMPARE(level, 1);
        QCOMPARE(held, 0);
        for (int i = 0; i < 2; ++i) QVERIFY(NextLevel(level, held));
        QCOMPARE(level, 3);
        QVERIFY(!NextLevel(level, held));      // nothing above 3
        QCOMPARE(level, 3);
        QVERIFY(PreviousLevel(level, held));
        QCOMPARE(held, 0);                     // only leaving 1 holds 0
        QVERIFY(PreviousLevel(level, held));
        QVERIFY(PreviousLevel(level, held));
        QCOMPARE(held, -1);
        LevelsOnReturn(level, held);
        QCOMPARE(level, 0);
        QCOMPARE(held, 0);
        LevelOnEntry(level, held);
        QCOMPARE(level, 1);                    // after Return the next start is at 1
        level = 3;
        LevelOnEntry(level, held);
        QCOMPARE(level, 3);                    // a direct "_g33_" keeps 3
    }

    // text is what the box holds, caret the insertion point, word the key. Only a second letter
    // typed right after the first, matching it in either case, is swallowed, and only when the
    // word's own second letter is not that same letter, as in "Llama" and "aardvark".
    void retypedFirstLetterIsSwallowed_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QByteArray>("word");
        QTest::addColumn<bool>("swallowed");
        QTest::newRow("Hello, h typed") << QByteArray("Hh") << 2 << QByteArray("Hello") << true;
        QTest::newRow("Hello, H typed") << QByteArray("HH") << 2 << QByteArray("Hello") << true;
        QTest::newRow("Llama keeps its l") << QByteArray("Ll") << 2 << QByteArray("Llama") << false;
        QTest::newRow("aardvark keeps its a") << QByteArray("aa") << 2 << QByteArray("aardvark") << false;
        QTest::newRow("other letter") << QByteArray("He") << 2 << QByteArray("Hello") << false;
        QTest::newRow("caret before the second") << QByteArray("hH") << 1 << QByteArray("Hello") << false;
        QTest::newRow("three letters") << QByteArray("Hhe") << 3 << QByteArray("Hello") << false;
        QTest::newRow("Polish capital") << QByteArray("\xA3\xB3") << 2 << QByteArray("\xA3\xF3" "d\xBF") << true;
    }
    void retypedFirstLetterIsSwallowed() {
        QFETCH(QByteArray, text);
        QFETCH(int, caret);
        QFETCH(QByteArray, word);
        QFETCH(bool, swallowed);
        const long labels = FileLabelBase;
        // Only this row swaps FileLabelBase, and it is restored right after the call so later
        // cases still find the labels written by ensureLabels.
        if (QByteArray(QTest::currentDataTag()) == "Polish capital") FileLabelBase = 600;
        QCOMPARE(SwallowsRepeatedLetter(text, caret, word), swallowed);
        FileLabelBase = labels;
    }

    void focusSearchGoesOnInReadingOrderAndNeverWraps() {
        std::set<std::pair<int, int>> open = {{0, 1}, {0, 4}, {2, 2}, {3, 1}};
        auto visible = [&](int l, int i) { return open.count({l, i}) != 0; };
        auto next = [&](int l, int i) {
            const GapPlace p = NextOpenGap(visible, l, i);
            return std::make_pair(p.line, p.index);
        };
        QCOMPARE(next(0, 1), std::make_pair(0, 4));
        QCOMPARE(next(0, 4), std::make_pair(2, 2));   // line 1 has none
        QCOMPARE(next(2, 2), std::make_pair(3, 1));
        QCOMPARE(next(3, 1), std::make_pair(-1, -1)); // the last gap: no wrap to line 0
        open.erase({2, 2});                           // a right or freed gap is hidden
        QCOMPARE(next(0, 4), std::make_pair(3, 1));
    }

    // Answers are trimmed of spaces and then must match the key exactly, case and punctuation
    // included. The percentage is truncated: 2 of 3 is 66, 1 of 3 is 33. All right gives the
    // full-marks prompt with the "Finished!" title, none right the zero prompt with an empty
    // title, and anything between "Score = N%" with a CR before the removal notice.
    void checkMarksExactTrimmedAnswersAndReportsTruncatedPercent_data() {
        QTest::addColumn<QByteArray>("answers");
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<QByteArray>("right");
        QTest::addColumn<QByteArray>("prompt");
        QTest::addColumn<QByteArray>("title");
        QTest::newRow("all right, spaces trimmed") << QByteArray(" Hello|you ") << QByteArray("Hello|you")
                                                   << QByteArray("11")
                                                   << QByteArray("100%  Well done! All Correct!")
                                                   << QByteArray("Finished!");
        QTest::newRow("2 of 3 is 66") << QByteArray("Hello|you|ar") << QByteArray("Hello|you|are")
                                      << QByteArray("110")
                                      << QByteArray("Score = 66%\rIncorrect answers have been removed.")
                                      << QByteArray("Some answers incorrect.");
        QTest::newRow("1 of 3 is 33") << QByteArray("Hello|yo|ar") << QByteArray("Hello|you|are")
                                      << QByteArray("100")
                                      << QByteArray("Score = 33%\rIncorrect answers have been removed.")
                                      << QByteArray("Some answers incorrect.");
        QTest::newRow("case and punctuation count") << QByteArray("hello|you?") << QByteArray("Hello|you")
                                                    << QByteArray("00") << QByteArray("0%  No correct answers!")
                                                    << QByteArray("");
    }
    void checkMarksExactTrimmedAnswersAndReportsTruncatedPercent() {
        QFETCH(QByteArray, answers);
        QFETCH(QByteArray, keys);
        QFETCH(QByteArray, right);
        QFETCH(QByteArray, prompt);
        QFETCH(QByteArray, title);
        std::vector<GapEntry> gaps;
        const QList<QByteArray> a = list(answers), k = list(keys);
        // Every gap starts Open, so marking depends on the answer text alone.
        for (qsizetype i = 0; i < a.size(); ++i) gaps.push_back({a[i], k[i], GapState::Open});
        const GapCheck c = CheckGaps(gaps);
        QByteArray got;
        for (bool b : c.right) got += b ? '1' : '0';
        QCOMPARE(got, right);
        QCOMPARE(c.prompt, prompt);
        QCOMPARE(c.title, title);
        // A second Check of the same answers gives the same score.
        QCOMPARE(CheckGaps(gaps).prompt, prompt);
    }

    // With no gaps the total is 0 and the prompt is still the full-marks one.
    void noGapsIsFullMarks() {
        const GapCheck c = CheckGaps({});
        QCOMPARE(c.total, 0);
        QCOMPARE(c.prompt, QByteArray("100%  Well done! All Correct!"));
    }

    // Gap 0 already holds its key, so the freed word goes to gap 1; once gap 1 is Freed no open
    // gap lacks its word and the result is -1. A freed gap is marked wrong, so 1 of 2 gives 50%.
    void aFreedGapCostsFullMarks() {
        std::vector<GapEntry> gaps = {{"Hello", "Hello", GapState::Open}, {"y", "you", GapState::Open}};
        const int target = FreeWordTarget(gaps);
        QCOMPARE(target, 1);
        gaps[1].state = GapState::Freed;
        QCOMPARE(FreeWordTarget(gaps), -1); // the other holds its word: passed over
        const GapCheck c = CheckGaps(gaps);
        QCOMPARE(c.rightCount, 1);
        QCOMPARE(c.total, 2);
        QCOMPARE(c.prompt, QByteArray("Score = 50%\rIncorrect answers have been removed."));
        // Even a freed box that somehow holds the word stays wrong.
        gaps[1].answer = "you";
        QVERIFY(!CheckGaps(gaps).right[1]);
    }

    // Gap 0 is Right and gap 2 Freed, and gap 1 counts as holding "are" despite its trailing
    // space, so index 3 is the first gap to take the word.
    void freeWordTakesTheFirstOpenGapNotHoldingItsWord() {
        const std::vector<GapEntry> gaps = {{"Hello", "Hello", GapState::Right},
                                            {"are ", "are", GapState::Open},
                                            {"x", "xylophone", GapState::Freed},
                                            {"t", "today", GapState::Open}};
        QCOMPARE(FreeWordTarget(gaps), 3);
    }

    // Arguments are the leading tail, the words, the left edge 1200, the right limit 11000, the
    // starting size 10 and the floor 8. In each LineWord the flag marks a box, the number is the
    // box width and the text is what follows it. Tracing: the two-character leading tail ends at
    // 1440 where box 0 starts, its 600 width puts label 0 at 2040, and ", " adds 240. Word 1 has
    // no box, so its label "how " begins there at 2280 and the next box follows 480 later.
    void lineLayoutPlacesBoxesAndTailsAndShrinks() {
        FakeMeasure m;
        // 0.6 * size * 20 twips per character: 120 at 10 points.
        const std::vector<LineWord> words = {{true, 600, ", "}, {false, 0, "how "}, {true, 400, "? "}};
        LinePlacement p = LayoutLine(QByteArray(" \xBF"), words, 1200, 11000, 10, 8, m);
        QCOMPARE(p.size, 10.0);
        QCOMPARE(p.boxLefts[0], 1200.0 + 240);  // after label 0
        QCOMPARE(p.labelLefts[0], 1440.0 + 600);
        QCOMPARE(p.labelLefts[1], 2040.0 + 240);
        QCOMPARE(p.boxLefts[2], 2280.0 + 480);
        QCOMPARE(p.labelLefts[2], 2760.0 + 400);
        QCOMPARE(p.right, 3160.0 + 240);
        // Too wide at 10 points: one point smaller at a time until it fits.
        p = LayoutLine(QByteArray(), words, 1200, 3000, 10, 1, m);
        QVERIFY(p.size < 10);
        QVERIFY(p.right <= 3000);
        const LinePlacement bigger = LayoutLine(QByteArray(), words, 1200, 3000, p.size + 1, p.size + 1, m);
        QVERIFY(bigger.right > 3000);
        // A line that cannot fit stops at the floor and runs on.
        p = LayoutLine(QByteArray(), words, 1200, 1300, 10, 8, m);
        QCOMPARE(p.size, 8.0);
        QVERIFY(p.right > 1300);
    }

    // A first word without a box carries the leading tail in its own label, so the label starts at
    // the left edge and the tail passed in is not placed again: " \xBFHola, " is eight characters,
    // 960 twips, putting box 1 at 2160.
    void aFirstWordNoLongerOpenStandsAtTheStart() {
        FakeMeasure m;
        const std::vector<LineWord> words = {{false, 600, " \xBFHola, "}, {true, 400, " "}};
        const LinePlacement p = LayoutLine(QByteArray(" \xBF"), words, 1200, 11000, 10, 8, m);
        QCOMPARE(p.labelLefts[0], 1200.0);
        QCOMPARE(p.boxLefts[1], 1200.0 + 8 * 120);
    }

    // Every eligible word is a gap at level 3. Starting at 20 points with a floor of 8, the short
    // line keeps 20 while the long one is shrunk, but never below the floor.
    void firstPlacementShrinksALongLineOnly() {
        FakeMeasure m;
        const SplitLine shortLine = SplitGapLine("Hello there.", false, 0);
        QCOMPARE(FirstPlacementFont(shortLine, ChooseGaps(shortLine.words, 3), 20, 8, m), 20.0);
        const SplitLine longLine =
            SplitGapLine("Well, I usually take the number twelve bus, but on sunny days I walk along the river.", false, 0);
        const double s = FirstPlacementFont(longLine, ChooseGaps(longLine.words, 3), 20, 8, m);
        QVERIFY(s < 20);
        QVERIFY(s >= 8);
    }
};

QL_REGISTER_TEST(GapDialogueRulesTest)
#include "GapDialogueRulesTest.moc"
