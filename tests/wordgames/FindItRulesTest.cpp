/*
 * Checks the Find it! rules: how the mix-and-gap and dialogue texts are built and searched, how a
 * selection widens to an answer and loses its edge marks, which question and answer pairs stay in
 * play, and how rows are dealt, scrolled, checked and paged, down to fitting a row's font. Helpers
 * build lists with an unused first element, so items start at index 1, padded to 20 slots as the
 * rules expect. Most tests are data-driven and build everything they use; the shared state is the
 * seeded random generator and the measuring form's surface, whose size and bold setting the font
 * test changes.
 */
#include "FakeMeasure.h"
#include "common/TestRegistry.h"
#include "platform/Basic.h"
#include "common/PeakMemory.h"
#include "platform/CodePage.h"
#include "wordgames/FindItRules.h"
#include "shell/TextFitting.h"
#include <QSet>
#include <QTest>

using namespace wordgames;

namespace {
// The word list starts with an empty element and counts 7 words; the word marked |vbCrLf| is
// followed by a line break after its blank. mid(1) drops the built text's first character, so the
// positions used below are T=0, the blank after "sat" at 16, CR at 17, "on" at 19 and the full
// stop at 29.
QByteArray shownMixGapText() {
    TextList words = {"", "The", "old", "cat,", "sat|vbCrLf|", "on", "the", "mat."};
    return FindItMixGapText(words, 7).mid(1);
}
// Element 0 stays empty, the items follow from 1, and the list is padded with empty texts to 20
// elements.
TextList listOf(const QList<QByteArray>& items) {
    TextList l(1);
    for (const QByteArray& s : items) l.push_back(s);
    l.resize(20);
    return l;
}
// Questions "Question i" and answers "answeri" for i from 1, dealt in order since the deal mode 1
// gives rows 1 to n unshuffled.
FindItGame gameOf(int pairs) {
    QList<QByteArray> qs, as;
    for (int i = 1; i <= pairs; ++i) {
        qs << "Question " + QByteArray::number(i);
        as << "answer" + QByteArray::number(i);
    }
    TextList q = listOf(qs), a = listOf(as);
    return FindItGame(DealFindRows(pairs, 1), q, a, EdgePunctuation(0), 0);
}
} // namespace

class FindItRulesTest : public QObject {
    Q_OBJECT
private slots:
    void mixGapText() {
        // The mix-and-gap text ends every word with a blank; the search text is the same text with
        // its CR LF taken out.
        QCOMPARE(shownMixGapText(), QByteArray("The old cat, sat \r\non the mat. "));
        QCOMPARE(FindItSearchText(shownMixGapText()), QByteArray("The old cat, sat on the mat. "));
        TextList a = {"Hi"}, b = {"Yes.", "Bye"};
        // B's lines past A's are kept, each line with its break.
        QCOMPARE(FindItDialogueText(a, 1, b, 2), QByteArray("- Hi\r\n- Yes.\r\n- Bye\r\n"));
    }

    void widening_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QByteArray>("answer");
        // Positions refer to shownMixGapText. One letter of "cat" widens to the whole word but
        // leaves out the comma outside the selection.
        QTest::newRow("letters inside a word") << 9 << 1 << QByteArray("cat");
        // Selecting from c through the comma keeps the comma.
        QTest::newRow("word with its comma") << 8 << 4 << QByteArray("cat,");
        // Positions 5 to 9 hold "d ca", which widens to the two whole words "old cat".
        QTest::newRow("from one word into another") << 5 << 5 << QByteArray("old cat");
        // Positions 14 to 20 run from "at" over the blank and CR LF into "on"; the answer joins
        // the words with one blank and no break.
        QTest::newRow("across a line break") << 14 << 7 << QByteArray("sat on");
        QTest::newRow("word at a line start") << 19 << 2 << QByteArray("on");
        // A selection of only a blank widens to no answer at all.
        QTest::newRow("a blank alone") << 3 << 1 << QByteArray();
        // The full stop and the final blank give "mat." with its mark.
        QTest::newRow("up to the end") << 29 << 2 << QByteArray("mat.");
        QTest::newRow("from the start") << 0 << 2 << QByteArray("The");
    }
    void widening() {
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QByteArray, answer);
        const QByteArray text = shownMixGapText();
        // false marks the text as not a dialogue; the dialogue case below passes true.
        const FindSelection sel = WidenFindSelection(text, start, length, EdgePunctuation(0), false);
        QCOMPARE(FindAnswerOfSelection(text, sel), answer);
    }

    void dialogueSelectionNeverTakesTheFirstDash_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QByteArray>("answer");
        // The text is "- Hello there\r\n- Fine.\r\n": the dash is at 0, "Hello" at 2 to 6 and F at
        // 17.
        QTest::newRow("dash and word") << 0 << 7 << QByteArray("Hello");
        QTest::newRow("the dash alone") << 0 << 1 << QByteArray();
        // "el" inside the word widens to the whole word.
        QTest::newRow("inside the first word") << 3 << 2 << QByteArray("Hello");
        // Positions 16 to 18 are the blank before F and "Fi"; the full stop outside the selection
        // is left out.
        QTest::newRow("blank before the word") << 16 << 3 << QByteArray("Fine");
    }
    void dialogueSelectionNeverTakesTheFirstDash() {
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QByteArray, answer);
        TextList a = {"Hello there"}, b = {"Fine."};
        const QByteArray text = FindItDialogueText(a, 1, b, 1);
        const FindSelection sel = WidenFindSelection(text, start, length, EdgePunctuation(0), true);
        // Any non-empty selection starts past the dash at 0.
        QVERIFY(sel.empty() || sel.start >= 1);
        QCOMPARE(FindAnswerOfSelection(text, sel), answer);
    }

    void stripping_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("stripped");
        // Marks at either end go, a mark inside a word stays, and a text of marks alone keeps one
        // of them.
        QTest::newRow("comma") << QByteArray("cat,") << QByteArray("cat");
        QTest::newRow("quotes both ends") << QByteArray("\"Go!\"") << QByteArray("Go");
        QTest::newRow("apostrophe inside stays") << QByteArray("don't.") << QByteArray("don't");
        QTest::newRow("marks only keep one") << QByteArray("...") << QByteArray(".");
        QTest::newRow("dash alone") << QByteArray("-") << QByteArray("-");
    }
    void stripping() {
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, stripped);
        QCOMPARE(StripFindAnswer(answer, EdgePunctuation(0)), stripped);
    }

    // Answers are sought in the text where it lies, as if its line breaks
    // were taken out: the same verdict as a search in the copy without them.
    void searchSkipsLineBreaks_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("found");
        QTest::newRow("inside a line") << QByteArray("- Hello\r\n- Bye\r\n") << QByteArray("ell") << true;
        QTest::newRow("across a break") << QByteArray("- Hello\r\n- Bye\r\n") << QByteArray("Hello- B") << true;
        QTest::newRow("the break itself") << QByteArray("- Hello\r\n- Bye\r\n") << QByteArray("\r\n") << false;
        // Only a CR LF pair is taken out, so a lone LF stays in the search text.
        QTest::newRow("a lone line feed stays") << QByteArray("a\nb\r\nc") << QByteArray("a\nbc") << true;
        QTest::newRow("a lone return stays") << QByteArray("a\r\r\nb") << QByteArray("a\rb") << true;
        // Taking out the middle CR LF of CR CR LF LF brings a CR next to an LF, so the search text
        // does hold a CR LF.
        QTest::newRow("break inside the break") << QByteArray("a\r\r\n\nb") << QByteArray("\r\n") << true;
        // "ab\r\nab" searches as "abab", which holds "bab" across the break.
        QTest::newRow("first letter in the text only") << QByteArray("ab\r\nab") << QByteArray("bab") << true;
        QTest::newRow("runs past the end") << QByteArray("- Hi\r\n") << QByteArray("Hi!") << false;
        QTest::newRow("case counts") << QByteArray("- Hi\r\n") << QByteArray("hi") << false;
        QTest::newRow("at the very end") << QByteArray("x\r\nyz") << QByteArray("xyz") << true;
    }
    void searchSkipsLineBreaks() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, answer);
        QFETCH(bool, found);
        QCOMPARE(FindItSearchText(text).contains(answer), found);
    }

    // The dialogue's answers are sought in its lines as in its whole text
    // without line breaks: across lines, at the ends, never the breaks.
    void dialoguePiecesSearchAsTheText_data() {
        QTest::addColumn<QByteArray>("answer");
        // Each answer names its own row; the dialogue interleaves lines of a and b, including one
        // that ends in a lone CR and empty ones.
        for (const char* a : {"Hi", "Hi!- Yes", "!- Y", "Yes.- Bye\r", "Bye\r- ", "\r\n", "- Hi", "e\r- o", "ok",
                              "Hi!\r\n", "- ok- ", "x"})
            QTest::newRow(a) << QByteArray(a);
    }
    void dialoguePiecesSearchAsTheText() {
        QFETCH(QByteArray, answer);
        const TextList a = {"Hi!", "Bye\r", ""}, b = {"Yes.", "ok", ""};
        const QByteArray text = FindItDialogueText(a, 3, b, 2);
        // The search over the separate line pieces must agree with a search in the whole dialogue
        // text without its breaks, for every answer.
        QCOMPARE(OccursInPieces(FindItDialogueSearchPieces(a, 3, b, 2), answer), FindItSearchText(text).contains(answer));
    }

    // A huge dialogue line (a broken file's): the text is held as far as
    // the box shows it, and the answers are sought in the lines without a
    // copy, also across lines and past what shows.
    void hugeLineIsSearchedWithoutCopies() {
        // A line of 32 million characters, far past what a text box shows.
        const qsizetype n = 32'000'000;
        TextList a = {QByteArray(n, 'w')}, b = {"Bye now"};
        TextList q = listOf({"Q1", "Q2", "Q3", "Q4"});
        // "zebra" and "wx" are in neither line, "ww- Bye" runs across from a's line into b's, and
        // "now" lies in b's line.
        TextList ans = listOf({"zebra", "ww- Bye", "now", "wx"});
        QByteArray text;
        int dropped = -1;
        // PeakRise reports how far peak memory rose while the lambda ran, so the check below
        // catches any full copy of the long line.
        const long long rise = peaktest::PeakRise([&] {
            text = FindItDialogueText(a, 1, b, 1);
            const std::vector<QByteArray> pieces = FindItDialogueSearchPieces(a, 1, b, 1);
            dropped = DropMissingPairs(q, ans, [&](const QByteArray& x) { return OccursInPieces(pieces, x); });
        });
        // The built text keeps only as many characters as the box can reach.
        QCOMPARE(text, ("- " + a[0]).left(codepage::ShownReachChars));
        // The first and last pairs are dropped, so pair 2 moves up to 1 and pair 3 to 2.
        QCOMPARE(dropped, 2);
        QCOMPARE(ans[1], QByteArray("ww- Bye"));
        QCOMPARE(ans[2], QByteArray("now"));
        QCOMPARE(q[1], QByteArray("Q2"));
        QCOMPARE(q[2], QByteArray("Q3"));
        // A rise under a quarter of the line's length shows the line was searched in place.
        QL_VERIFY_PEAK_BELOW(rise, 0.25 * n);
    }

    void pairsMissingTheTextAreDropped() {
        TextList q = listOf({"Q1", "Q2", "Q3", "Q4", "", "Q6"});
        TextList a = listOf({"Cat", "sat", "dog", "the cat", "mat", "zebra"});
        const QByteArray text = "the cat sat on the mat";
        // "Cat" misses only by its capital, "dog" and "zebra" are not in the text; the third drop
        // is zebra, which stands behind the empty question.
        const int dropped = DropMissingPairs(q, a, [&](const QByteArray& x) { return text.contains(x); });
        // A case-only miss is dropped; an empty question ends play but the
        // pair behind it stays when its answer is in the text.
        QCOMPARE(dropped, 3);
        QCOMPARE(q[1], QByteArray("Q2"));
        QCOMPARE(a[2], QByteArray("the cat"));
        QCOMPARE(q[3], QByteArray());
        QCOMPARE(a[3], QByteArray("mat"));
        QCOMPARE(a[4], QByteArray());
        // Dropping shifts the later pairs up but leaves the list's length at 20.
        QCOMPARE(q.size(), size_t(20));
        // Play stops at the empty question, so only "Q2" and "Q4" stay in play.
        QCOMPARE(FindPairsInPlay(q, a), 2);
    }

    // The pairs worth playing: a pair whose question or answer is line
    // breaks alone (with or without blanks) is left out and the list goes
    // on; a text empty after trimming blanks ends it. Deleting the left-out
    // ones moves the later pairs up, the pairs past the end staying behind
    // it.
    void usablePairsLeaveOutBreaksAlone_data() {
        QTest::addColumn<QList<QByteArray>>("questions");
        QTest::addColumn<QList<QByteArray>>("answers");
        // usable holds the 1-based indexes of the pairs left in play.
        QTest::addColumn<QList<int>>("usable");
        const QList<QByteArray> a = {"a1", "a2", "a3", "a4"};
        for (const char* br : {"\n", "\r\n", "\r", "\n\n", " \r\n "}) {
            const QByteArray b(br);
            // Row names show CR and LF as letters so they stay readable on one line.
            const QByteArray shown = QByteArray(b).replace("\r", "CR").replace("\n", "LF");
            QTest::addRow("%s as question 1", shown.constData())
                << QList<QByteArray>{b, "q2", "q3", "q4"} << a << QList<int>{2, 3, 4};
            QTest::addRow("%s as answer 2", shown.constData())
                << QList<QByteArray>{"q1", "q2", "q3", "q4"} << QList<QByteArray>{"a1", b, "a3", "a4"} << QList<int>{1, 3, 4};
            QTest::addRow("%s as question 4", shown.constData())
                << QList<QByteArray>{"q1", "q2", "q3", b} << a << QList<int>{1, 2, 3};
        }
        QTest::newRow("empty question 3 ends the list")
            << QList<QByteArray>{"q1", "q2", "", "q4"} << a << QList<int>{1, 2};
        // A text of blanks alone counts as empty and ends the list like an empty question.
        QTest::newRow("blank answer 2 ends the list")
            << QList<QByteArray>{"q1", "q2", "q3", "q4"} << QList<QByteArray>{"a1", "  ", "a3", "a4"} << QList<int>{1};
        QTest::newRow("breaks, then an empty question")
            << QList<QByteArray>{"q1", "\n", "q3", "", "q5"} << QList<QByteArray>{"a1", "a2", "a3", "a4", "a5"}
            << QList<int>{1, 3};
        QTest::newRow("breaks round a text keep the pair")
            << QList<QByteArray>{"\r\nq1", "q2\n"} << QList<QByteArray>{"a1\r\n", "\na2"} << QList<int>{1, 2};
        // When every pair is left out, no pair is usable and nothing is in play.
        QTest::newRow("every pair breaks alone")
            << QList<QByteArray>{"\n", "\r"} << QList<QByteArray>{"a1", "a2"} << QList<int>{};
    }
    void usablePairsLeaveOutBreaksAlone() {
        QFETCH(QList<QByteArray>, questions);
        QFETCH(QList<QByteArray>, answers);
        QFETCH(QList<int>, usable);
        TextList q = listOf(questions), a = listOf(answers);
        const std::vector<int> got = UsableFindPairIndexes(q, a);
        QCOMPARE(QList<int>(got.begin(), got.end()), usable);
        QCOMPARE(FindPairsInPlay(q, a), int(usable.size()));
        // Deleting the left-out pairs keeps the usable ones, in order, from 1.
        const TextList q0 = q, a0 = a;
        // The list's end: the first question or answer empty after trimming.
        size_t end = 1;
        while (end < q0.size() && !basic::Trim(q0[end]).isEmpty() && !basic::Trim(a0[end]).isEmpty()) ++end;
        const int dropped = DropUnseenPairs(q, a);
        // Every pair before the end that is not usable is dropped; with an empty question 3 of
        // four, end is 3 and 3 − 1 − 2 = 0 pairs go.
        QCOMPARE(dropped, int(end) - 1 - int(usable.size()));
        for (int k = 0; k < usable.size(); ++k) {
            QCOMPARE(q[size_t(k + 1)], q0[size_t(usable[k])]);
            QCOMPARE(a[size_t(k + 1)], a0[size_t(usable[k])]);
        }
        const std::vector<int> after = UsableFindPairIndexes(q, a);
        QCOMPARE(int(after.size()), int(usable.size()));
        // What stood past the list's end follows the kept pairs.
        for (size_t i = end; i < q0.size() && i - size_t(dropped) >= 1; ++i) {
            QCOMPARE(q[i - size_t(dropped)], q0[i]);
            QCOMPARE(a[i - size_t(dropped)], a0[i]);
        }
        // Deleting pairs never changes the list's length.
        QCOMPARE(q.size(), q0.size());
    }

    // The mix-and-gap answers are sought in the words as they lie: found
    // where the whole search text has them, within a word or across words
    // and blanks, and nowhere else.
    void answersSoughtInTheWords_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("found");
        QTest::newRow("in a word") << QByteArray("ol") << true;
        QTest::newRow("across two words") << QByteArray("cat, sat") << true;
        QTest::newRow("across three words") << QByteArray("d cat, sat o") << true;
        QTest::newRow("blank before the first word") << QByteArray(" The") << true;
        QTest::newRow("blank after the last") << QByteArray("mat. ") << true;
        // The line-break mark is in the word list but never in the text searched.
        QTest::newRow("marks are not in it") << QByteArray("vbCrLf") << false;
        QTest::newRow("no line breaks in it") << QByteArray("sat\r\non") << false;
        // The words are joined by a single blank each, so two blanks are never found.
        QTest::newRow("two blanks are not") << QByteArray("old  cat") << false;
        QTest::newRow("case counts") << QByteArray("the old") << false;
        // The answer is one blank longer than the whole text and so cannot be in it.
        QTest::newRow("longer than the text") << QByteArray(" The old cat, sat on the mat.  ") << false;
    }
    void answersSoughtInTheWords() {
        QFETCH(QByteArray, answer);
        QFETCH(bool, found);
        const TextList words = listOf({"The", "old", "cat,", "sat|vbCrLf|", "on", "the", "mat."});
        const std::vector<QByteArray> pieces = FindItMixGapSearchPieces(words, 7);
        QCOMPARE(OccursInPieces(pieces, answer), found);
        // The pieces search and the whole search text must give the same verdict for every answer.
        QCOMPARE(FindItSearchText(FindItMixGapText(words, 7)).contains(answer), found);
    }

    void shuffledDealUsesEveryPairOnce() {
        basic::Random::seed(4);
        // Deal mode 0 shuffles: after seeding with 4, the 12 rows hold each of 1 to 12 once, but
        // not in order.
        std::vector<int> rows = DealFindRows(12, 0);
        std::vector<int> sorted = rows;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < 12; ++i) QCOMPARE(sorted[size_t(i)], i + 1);
        QVERIFY(rows != sorted);
        // Deal mode 1 keeps the rows in order.
        QCOMPARE(DealFindRows(3, 1), (std::vector<int>{1, 2, 3}));
    }

    void scrollBar_data() {
        QTest::addColumn<int>("pairs");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("largeChange");
        // Five pairs fit on one page, so no bar is shown; from six on, the maximum is the pair
        // count and the large change is pairs − 5, at most 5, as 9 gives 4 and 16 gives 5.
        QTest::newRow("5") << 5 << false << 5 << 5;
        QTest::newRow("6") << 6 << true << 6 << 1;
        QTest::newRow("9") << 9 << true << 9 << 4;
        QTest::newRow("10") << 10 << true << 10 << 5;
        QTest::newRow("16") << 16 << true << 16 << 5;
    }
    void scrollBar() {
        QFETCH(int, pairs);
        QFETCH(bool, shown);
        QFETCH(int, max);
        QFETCH(int, largeChange);
        const FindScrollBar b = FindScrollBarOf(pairs);
        QCOMPARE(b.shown, shown);
        QCOMPARE(b.min, 5);
        QCOMPARE(b.max, max);
        QCOMPARE(b.largeChange, largeChange);
    }

    void scoreGoesFrom75To80() {
        FindItGame g = gameOf(4);
        QCOMPARE(g.counterText(" of "), QByteArray("1 - 4 of 4"));
        FindItGame::CheckResult r = g.check();
        // A check with no answer in any row counts no attempt.
        QVERIFY(!r.anyAnswer);                 // no answer anywhere: nothing
        QCOMPARE(g.AttemptCount, 0);
        for (int row = 0; row < 4; ++row) {
            g.CurrentBox = row;
            // Rows 0, 2 and 3 get the right answer with a capital and a trailing comma; row 1 gets
            // a wrong one.
            QVERIFY(g.putAnswer(row == 1 ? QByteArray("answer9") : "Answer" + QByteArray::number(row + 1) + ","));
        }
        r = g.check();
        QCOMPARE(g.AttemptCount, 4);
        QCOMPARE(g.RightRows, 3);
        // Three right of four attempts is 75%, and the wrong row 1 becomes the current box.
        QCOMPARE(r.percent, 75);
        QCOMPARE(r.target, 1);
        QCOMPARE(g.CurrentBox, 1);
        QCOMPARE(g.RowAnswers[0], QByteArray("answer1"));   // the stored answer
        // A right row takes no new answer.
        g.CurrentBox = 0;
        QVERIFY(!g.putAnswer("answer2"));
        // An unchanged wrong row does not count again.
        g.check();
        QCOMPARE(g.AttemptCount, 4);
        g.CurrentBox = 1;
        QVERIFY(g.putAnswer("answer2"));
        // Only the fixed row counts a new attempt: 4 right of 5 attempts is 80%.
        r = g.check();
        QVERIFY(r.finished);
        QCOMPARE(r.percent, 80);
        QVERIFY(g.GameFinished);
        QCOMPARE(g.CurrentBox, -1);    // no row stays chosen
        QCOMPARE(g.currentRow(), -1);
        QVERIFY(!g.putAnswer("answer3"));
        QVERIFY(g.check().finished);   // the end shows again
    }

    // Check compares both answers without case and without edge marks; the
    // row then shows the stored answer as it is.
    void checkIgnoresCaseOnBothSides_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("given");
        QTest::addColumn<bool>("right");
        QTest::newRow("stored with a capital") << QByteArray("Anna") << QByteArray("anna") << true;
        QTest::newRow("given with a capital") << QByteArray("anna") << QByteArray("Anna") << true;
        QTest::newRow("stored all capitals, given with a mark") << QByteArray("ANNA") << QByteArray("anna,") << true;
        QTest::newRow("stored with its full stop") << QByteArray("Anna.") << QByteArray("anna") << true;
        QTest::newRow("another name") << QByteArray("Anna") << QByteArray("Anne") << false;
    }
    void checkIgnoresCaseOnBothSides() {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, given);
        QFETCH(bool, right);
        TextList q = listOf({"Who is it?"}), a = listOf({stored});
        FindItGame g(DealFindRows(1, 1), q, a, EdgePunctuation(0), 0);
        QVERIFY(g.putAnswer(given));
        const FindItGame::CheckResult r = g.check();
        QCOMPARE(bool(g.RowRight[0]), right);
        QCOMPARE(r.finished, right);
        // A right row shows the stored answer as stored; a wrong row keeps what was given.
        QCOMPARE(g.RowAnswers[0], right ? stored : given);
    }

    void nextRowAndPaging_data() {
        QTest::addColumn<QList<int>>("rightRows");
        QTest::addColumn<int>("wrongRow");
        QTest::addColumn<int>("pageBefore");
        QTest::addColumn<int>("boxBefore");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("pageAfter");
        QTest::addColumn<int>("boxAfter");
        // Twelve pairs, five boxes per page. Rows 0 to 4 are right, so the first empty row 5
        // becomes the target and the page scrolls by one so it sits in the last box.
        QTest::newRow("first page done: next row ends the page") << QList<int>{0, 1, 2, 3, 4} << -1 << 0 << 4 << 5 << 1 << 4;
        // The wrong row 8 lies past the first page, so the page moves to 4 and row 8 sits in box
        // 4.
        QTest::newRow("wrong row far down becomes the last") << QList<int>{} << 8 << 0 << 0 << 8 << 4 << 4;
        // The wrong row 2 lies above page 6, so the page goes back to 0 and the row sits in box 2.
        QTest::newRow("wrong row near the top: back to the top") << QList<int>{} << 2 << 6 << 0 << 2 << 0 << 2;
        QTest::newRow("empty row on the page: page stays") << QList<int>{3} << -1 << 3 << 0 << 4 << 3 << 1;
        QTest::newRow("earlier empty row on the page") << QList<int>{3, 5, 6, 7, 8, 9, 10, 11} << -1 << 3 << 2 << 4 << 3 << 1;
        // The only empty rows 0 to 2 lie above page 7, so the page goes back to the top with row 0
        // in box 0.
        QTest::newRow("only rows above the page empty") << QList<int>{3, 4, 5, 6, 7, 8, 9, 10, 11} << -1 << 7 << 4 << 0 << 0 << 0;
    }
    void nextRowAndPaging() {
        QFETCH(QList<int>, rightRows);
        QFETCH(int, wrongRow);
        QFETCH(int, pageBefore);
        QFETCH(int, boxBefore);
        QFETCH(int, target);
        QFETCH(int, pageAfter);
        QFETCH(int, boxAfter);
        FindItGame g = gameOf(12);
        // Writes the right answer for each listed row, as gameOf's answer for row r is "answer"
        // with r + 1.
        for (int r : rightRows) g.RowAnswers[size_t(r)] = "answer" + QByteArray::number(r + 1);
        if (wrongRow >= 0) g.RowAnswers[size_t(wrongRow)] = "nonsense";
        g.PageOffset = pageBefore;
        g.CurrentBox = boxBefore;
        const FindItGame::CheckResult res = g.check();
        QCOMPARE(res.target, target);
        QCOMPARE(g.PageOffset, pageAfter);
        QCOMPARE(g.CurrentBox, boxAfter);
        // After the check the counter shows the page's five rows out of 12.
        QCOMPARE(g.counterText(" of "), QByteArray::number(pageAfter + 1) + " - " +
                                            QByteArray::number(pageAfter + 5) + " of 12");
    }

    // A question of many lines is as wide as the widest line its box shows
    // (what the measuring form measures of a text of lines): the size is
    // the one the slow way finds (WiderThan on the whole text, at every
    // length it tries), each different line measured once a size. Lines
    // that repeat, that all differ, a wide line first, ending exactly where
    // a box stops showing, cut there, or just past it; a line exactly as
    // wide as the room; CR LF, CR and LF; texts just at and over the length
    // where the search changes.
    void rowFontOfManyLinesAsMeasuredWhole_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("boxWidth");   // 0: as wide as the wide line at 15 points
        const QByteArray wide(30, 'W');
        // Joins n copies of a line, putting the end text between them but not after the last.
        auto lines = [](int n, const char* line, const char* end) {
            QByteArray t;
            for (int i = 0; i < n; ++i) t += (i ? QByteArray(end) : QByteArray()) + line;
            return t;
        };
        QByteArray different;
        // 20,000 distinct lines, each ended by CR LF.
        for (int i = 0; i < 20000; ++i) different += "line " + QByteArray::number(100000 + i) + "\r\n";
        // 65,496 characters of lines, then one of 9 letters, so that a line
        // after them begins 30 characters before what a box shows ends.
        const QByteArray filler = lines(10916, "wwwww", "\n") + "\n" + QByteArray(9, 'w') + "\n";
        QCOMPARE(filler.size() + 30, codepage::MostShownChars);
        // Each row's box width is in twips; 0 stands for a box computed in the test from the wide
        // line.
        QTest::newRow("200,000 lines the same") << lines(200000, "wwwww", "\n") << 5295.0;
        QTest::newRow("20,000 lines all different, CR LF") << different << 5100.0;
        QTest::newRow("a wide line first") << wide + "\n" + lines(20000, "wwwww", "\n") << 5295.0;
        QTest::newRow("a wide line ending where the box shows") << filler + wide + "\n" + lines(1000, "w", "\n")
                                                                << 5295.0;
        QTest::newRow("a wide line cut where the box shows") << filler + "ww" + wide + "\n" + lines(1000, "w", "\n")
                                                             << 5295.0;
        QTest::newRow("a wide line past what the box shows") << filler + QByteArray(30, 'w') + "\n" + wide
                                                             << 5295.0;
        QTest::newRow("a line exactly as wide as the room") << wide + "\r" + lines(2000, "wwwww", "\r") << 0.0;
        // The wide line, its CR LF and 993 more characters make 1,025; the next row's 992 make
        // 1,024, the length at which the measuring check below starts to apply.
        QTest::newRow("1,025 characters") << wide + "\r\n" + lines(165, "wwwww", "\r\n").left(993) << 5295.0;
        QTest::newRow("1,024 characters") << wide + "\r\n" + lines(165, "wwwww", "\r\n").left(992) << 5295.0;
        QTest::newRow("one wide line of 2,000 characters") << QByteArray(2000, 'W') << 5295.0;
    }
    void rowFontOfManyLinesAsMeasuredWhole() {
        QFETCH(QByteArray, text);
        QFETCH(double, boxWidth);
        // Counts what is measured, on the measuring form's surface.
        struct Counting : TextMeasure {
            // Forwards to the measuring form's surface while adding up every character measured.
            TextMeasure& m = FontsMeasure();
            long long chars = 0;
            void setBold(bool b) override { m.setBold(b); }
            void setSize(double p) override { m.setSize(p); }
            double width(const QByteArray& t) override {
                chars += t.size();
                return m.width(t);
            }
            double height(const QByteArray& t) override { return m.height(t); }
        } counting;
        TextMeasure& m = FontsMeasure();
        if (boxWidth == 0) {
            m.setBold(false);
            m.setSize(15);
            // At 15 points the 30 W's fill exactly 0.8 of this box, so the line is exactly as wide
            // as the room.
            boxWidth = m.width(QByteArray(30, 'W')) / 0.8;
        }
        // The slow way.
        m.setBold(false);
        // Tries sizes from 20 down to 1 with the given steps and keeps the first at which the
        // whole text fits in 0.8 of the box.
        double slow = FirstFittingSize(20, 1, StepsDownTo(20, 1, 10), [&](double v) {
            m.setSize(v);
            return !WiderThan(m, text, 0.8 * boxWidth);
        });
        m.setSize(slow);
        // If even that size is too wide, the expected size is 10.
        if (WiderThan(m, text, 0.8 * boxWidth)) slow = 10;
        // The fast fitting must reach the same size as the slow way, measuring through the
        // counting surface.
        QCOMPARE(FitFindRowFont(counting, text, boxWidth, 1.0), slow);
        // A few sizes, each different line of what a box shows once.
        const QByteArray shown = codepage::shownPart(text);
        QSet<QByteArray> different;
        long long differentChars = 0;
        // CR LF, then a lone CR, become LF so every kind of break splits the shown part into
        // lines; each distinct line counts its length plus one.
        for (const QByteArray& l : QByteArray(shown).replace("\r\n", "\n").replace('\r', '\n').split('\n'))
            if (!different.contains(l)) {
                different.insert(l);
                differentChars += l.size() + 1;
            }
        // Only long texts with a break are checked: at most eight times the distinct characters
        // may be measured, which allows a few sizes.
        if (text.size() > 1024 && HoldsLineBreak(text))
            QVERIFY2(counting.chars <= 8 * differentChars, QByteArray::number(counting.chars) + " characters measured");
    }

    void rowFontsAndTextSizes() {
        FakeMeasure m;
        // FakeMeasure makes a character 10 twips wide per point, and the room is 0.8 × 5295 ≈
        // 4236: 10 characters at 20 points are 2000 twips and fit.
        QCOMPARE(FitFindRowFont(m, QByteArray(10, 'x'), 5295, 1.0), 20.0);
        // 30 characters are 4200 twips at 14 points and 4500 at 15, so 14 is the largest size that
        // fits.
        QCOMPARE(FitFindRowFont(m, QByteArray(30, 'x'), 5295, 1.0), 14.0);
        // 100 characters are 10000 twips even at 10 points, yet the expected size stays 10, as in
        // the slow way's fallback.
        QCOMPARE(FitFindRowFont(m, QByteArray(100, 'x'), 5295, 1.0), 10.0);
        // With a last argument of 0.5 the same text's expected size halves to 5.
        QCOMPARE(FitFindRowFont(m, QByteArray(100, 'x'), 5295, 0.5), 5.0);
        // The expected starting sizes shrink as the number given grows: 30 for 0 down to 15 for
        // 450.
        QCOMPARE(FindItStartSize(0), 30);
        QCOMPARE(FindItStartSize(150), 20);
        QCOMPARE(FindItStartSize(250), 16);
        QCOMPARE(FindItStartSize(450), 15);
    }
};

// Registers the test class with the test runner and pulls in the generated meta-object code.
QL_REGISTER_TEST(FindItRulesTest)
#include "FindItRulesTest.moc"
