/*
 * Checks how word lists and dialogue lines become running text: a solution string, a masked copy
 * of equal length with each guessable byte replaced by HiddenLetterMark, and the count of hidden
 * letters. It covers the guessable sets per charset, the |vbCrLf| markers, the cut at the most
 * characters a text box shows, the speaker order of dialogue lines, reveal, and the start sizes
 * and box shrink the forms use. Two slots measure peak memory to show that a huge word is never
 * copied whole.
 */
#include "common/PeakMemory.h"
#include "common/TestRegistry.h"
#include "platform/CodePage.h"
#include "wordgames/RunningText.h"
#include <QTest>

using namespace wordgames;

namespace {
// Encodes Unicode test text into the single-byte code page of the charset, 0 unless given.
QByteArray cp(const QString& s, int charset = 0) { return codepage::fromUnicode(s, charset); }
// Puts one default entry first, so the words start at index 1, where BuildWordListText reads them.
TextList words(const QList<QByteArray>& w) {
    TextList list(1);
    for (const QByteArray& x : w) list.push_back(x);
    return list;
}
// The masked text with the mark shown as '#', for readable expectations.
QByteArray shown(const QByteArray& masked) { return QByteArray(masked).replace(HiddenLetterMark, '#'); }
} // namespace

class RunningTextTest : public QObject {
    Q_OBJECT
private slots:
    // Charset 0 hides 121 bytes and 238 hides 89; Æ, Œ, Ð, ð, Þ, þ, × and ÷ stay shown under the
    // Western set, and the plain and vowel sets serve the next-letter games.
    void guessableSetsHaveTheirSizes() {
        const QByteArray west = GuessableLetters(0);
        const QByteArray pl = GuessableLetters(238);
        QCOMPARE(west.size(), 121);
        QCOMPARE(pl.size(), 89);
        for (const QString& kept : {QStringLiteral(u"Æ"), QStringLiteral(u"Œ"), QStringLiteral(u"Ð"), QStringLiteral(u"ð"),
                                    QStringLiteral(u"Þ"), QStringLiteral(u"þ"), QStringLiteral(u"×"), QStringLiteral(u"÷")})
            QVERIFY2(!west.contains(cp(kept)[0]), qPrintable(kept));
        for (const QString& hidden : {QStringLiteral(u"ą"), QStringLiteral(u"ł"), QStringLiteral(u"ź"), QStringLiteral(u"ż"),
                                      QStringLiteral(u"Ś")})
            QVERIFY2(pl.contains(cp(hidden, 238)[0]), qPrintable(hidden));
        // The Polish set ends with the 18 Polish letters in their order.
        QCOMPARE(uchar(pl[71]), uchar(165));
        QCOMPARE(uchar(pl[88]), uchar(191));
        QCOMPARE(PlainLetters().size(), 52);
        QCOMPARE(VowelLetters(), QByteArray("AEIOUWYaeiouwy"));
    }

    // Two spaces separate words; a |vbCrLf| marker at either end of a word becomes CR LF after the
    // word's spaces, and only the last word keeps its break with no spaces before it.
    void wordListText_data() {
        QTest::addColumn<QList<QByteArray>>("input");
        QTest::addColumn<int>("charset");
        QTest::addColumn<QByteArray>("solution");
        QTest::addColumn<QByteArray>("masked");
        QTest::newRow("markers after word and spaces")
            << QList<QByteArray>{"Hello,", "world.|vbCrLf|", "Bye"} << 0 << QByteArray("Hello,  world.  \r\nBye")
            << QByteArray("#####,  #####.  \r\n###");
        QTest::newRow("paragraph gives two breaks") << QList<QByteArray>{"One|vbCrLf||vbCrLf|", "two"} << 0
                                                    << QByteArray("One  \r\n\r\ntwo") << QByteArray("###  \r\n\r\n###");
        QTest::newRow("marker at the start of a word") << QList<QByteArray>{"|vbCrLf|Go", "on"} << 0
                                                       << QByteArray("Go  \r\non") << QByteArray("##  \r\n##");
        QTest::newRow("last word keeps its break, no spaces") << QList<QByteArray>{"a", "end.|vbCrLf|"} << 0
                                                              << QByteArray("a  end.\r\n") << QByteArray("#  ###.\r\n");
        // Digits are hidden along with letters, while punctuation and the kept Western letters
        // stay shown.
        QTest::newRow("digits hidden, AE OE and divide kept")
            << QList<QByteArray>{"In", cp(QStringLiteral(u"1999:Æ-Œ÷ok"))} << 0
            << (QByteArray("In  ") + cp(QStringLiteral(u"1999:Æ-Œ÷ok")))
            << (QByteArray("##  ####:") + cp(QStringLiteral(u"Æ-Œ÷")) + "##");
        QTest::newRow("Polish letters hidden under the Polish set")
            << QList<QByteArray>{cp(QStringLiteral(u"Łódź"), 238), cp(QStringLiteral(u"żą"), 238)} << 238
            << cp(QStringLiteral(u"Łódź  żą"), 238) << QByteArray("####  ##");
        // The same Polish bytes are not hidden under the Western set, so what hides depends on the
        // set passed, not on the text.
        QTest::newRow("Polish letters stay under the Western set")
            << QList<QByteArray>{cp(QStringLiteral(u"łąż"), 238), "x"} << 0
            << (cp(QStringLiteral(u"łąż"), 238) + "  x") << (cp(QStringLiteral(u"łąż"), 238) + "  #");
    }
    // Each case also checks that masking never changes the length and that the count matches the
    // marks.
    void wordListText() {
        QFETCH(QList<QByteArray>, input);
        QFETCH(int, charset);
        QFETCH(QByteArray, solution);
        QFETCH(QByteArray, masked);
        const RunningText t = BuildWordListText(words(input), int(input.size()), GuessableLetters(charset));
        QCOMPARE(t.SolutionText, solution);
        QCOMPARE(shown(t.MaskedText), masked);
        QCOMPARE(t.MaskedText.size(), t.SolutionText.size());
        QCOMPARE(t.HiddenLetterCount, int(masked.count('#')));
    }

    // A huge word is read where it is: the text holds only the part a text
    // box shows (masked), no copy of the whole word on the way.
    void hugeWordListTextHeldAsFarAsShown() {
        // With n at 16 million and w as the only guessable letter, the result is "one  " plus the
        // word cut at MostShownChars, masked after its first five characters, and the peak rise
        // during the build must stay under n / 4.
        const qsizetype n = 16'000'000;
        const qsizetype most = codepage::MostShownChars;
        const TextList words = {QByteArray(), "one", QByteArray(n, 'w')};
        RunningText t;
        const long long rise = peaktest::PeakRise([&] { t = BuildWordListText(words, 2, "w"); });
        QCOMPARE(t.SolutionText, ("one  " + words[2]).left(most));
        QCOMPARE(t.MaskedText, "one  " + QByteArray(most - 5, HiddenLetterMark));
        QCOMPARE(t.HiddenLetterCount, int(most - 5));
        QL_VERIFY_PEAK_BELOW(rise, n / 4);
    }

    // A text longer than a box shows ends where the box's text ends: never
    // between CR and LF; the marks of a long word go as in a short one.
    void longWordListTextCutWhereTheBoxCuts_data() {
        // Case one: most − 3 a's and two spaces make most − 1 characters, leaving no room for both
        // CR and LF, so the text stops before the break. Case two: a marker inside one word adds
        // no break there, so x and the y's run on to exactly most. Case three: most − 4 c's, two
        // spaces and dd come to exactly most, so nothing is cut.
        const qsizetype most = codepage::MostShownChars;
        QTest::addColumn<QList<QByteArray>>("input");
        QTest::addColumn<QByteArray>("solution");
        QTest::newRow("cut before a line break")
            << QList<QByteArray>{QByteArray(most - 3, 'a') + "|vbCrLf|", "b"} << QByteArray(most - 3, 'a') + "  ";
        QTest::newRow("marks inside a long word")
            << QList<QByteArray>{"x|vbCrLf|" + QByteArray(most, 'y') + "|vbCrLf|z"} << "x" + QByteArray(most - 1, 'y');
        QTest::newRow("just fits") << QList<QByteArray>{QByteArray(most - 4, 'c'), "dd"}
                                   << QByteArray(most - 4, 'c') + "  dd";
    }
    void longWordListTextCutWhereTheBoxCuts() {
        QFETCH(QList<QByteArray>, input);
        QFETCH(QByteArray, solution);
        const RunningText t = BuildWordListText(words(input), int(input.size()), GuessableLetters(0));
        QCOMPARE(t.SolutionText, solution);
        QCOMPARE(t.MaskedText.size(), solution.size());
        QCOMPARE(t.HiddenLetterCount, int(t.MaskedText.count(HiddenLetterMark)));
        // Every non-space byte in these cases is a letter, so hidden letters equal length minus
        // spaces.
        QCOMPARE(t.HiddenLetterCount, int(solution.size() - solution.count(' ')));
    }

    // reveal(1) copies the solution byte at 1 into the mask; in "ab  c" the a and c stay hidden,
    // and the first hidden at or after 1 is c at 4.
    void revealCopiesOneCharacter() {
        RunningText t = BuildWordListText(words({"ab", "c"}), 2, GuessableLetters(0));
        t.reveal(1);
        QCOMPARE(shown(t.MaskedText), QByteArray("#b  #"));
        QCOMPARE(t.hiddenLeft(), 2);
        QCOMPARE(t.firstHiddenFrom(1), 4);
    }

    // A and B lines alternate from A while both last; the longer side's remaining lines then
    // follow in order.
    void dialogueOrder_data() {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<QByteArray>("order");
        QTest::newRow("equal") << 2 << 2 << QByteArray("A0 B0 A1 B1");
        QTest::newRow("A one more") << 2 << 1 << QByteArray("A0 B0 A1");
        QTest::newRow("B more than A") << 1 << 3 << QByteArray("A0 B0 B1 B2");
        QTest::newRow("only B") << 0 << 2 << QByteArray("B0 B1");
        QTest::newRow("none") << 0 << 0 << QByteArray("");
    }
    void dialogueOrder() {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(QByteArray, order);
        QList<QByteArray> got;
        for (const DialogueLineRef& r : DialogueRunningOrder(a, b))
            got << (QByteArray(r.speakerA ? "A" : "B") + QByteArray::number(r.index));
        QCOMPARE(got.join(' '), order);
    }

    // Each line becomes "- " plus the line, joined by CR LF in running order; a line of only
    // spaces is kept as written, ending the text in "-    " with nothing hidden.
    void dialogueLinesAsWritten() {
        const TextList a = {"Hi Bo!", "   ", "", "", "", "", "", ""};
        const TextList b = {"Hello.", "", "", "", "", "", "", ""};
        const RunningText t = BuildDialogueLinesAsWritten(a, 2, b, 1, GuessableLetters(0));
        QCOMPARE(t.SolutionText, QByteArray("- Hi Bo!\r\n- Hello.\r\n-    "));
        QCOMPARE(shown(t.MaskedText), QByteArray("- ## ##!\r\n- #####.\r\n-    "));
        // More B lines than A lines: nothing dropped, nothing read past A's count.
        const TextList a1 = {"Yes?", "never read", "", "", "", "", "", ""};
        const TextList b3 = {"One.", "Two.", "Six.", "", "", "", "", ""};
        // An empty guessable set hides nothing, so only the solution's order is checked here.
        const RunningText m = BuildDialogueLinesAsWritten(a1, 1, b3, 3, QByteArray());
        QCOMPARE(m.SolutionText, QByteArray("- Yes?\r\n- One.\r\n- Two.\r\n- Six."));
    }

    // A dialogue line of one huge word is read where it is: the text holds
    // only what the box shows, masked; the lines after it add nothing, and
    // a cut never falls between CR and LF.
    void hugeDialogueTextHeldAsFarAsShown() {
        // The head of the three short lines is 16 characters; the huge second A line fills the
        // rest up to most, masked after the head, and B's "Bye." is never reached.
        const qsizetype n = 16'000'000;
        const qsizetype most = codepage::MostShownChars;
        const TextList a = {"Hi.", QByteArray(n, 'w'), "", ""};
        const TextList b = {"Yo.", "Bye.", "", ""};
        RunningText t;
        const long long rise = peaktest::PeakRise([&] { t = BuildDialogueLinesAsWritten(a, 2, b, 2, "w"); });
        const QByteArray head = "- Hi.\r\n- Yo.\r\n- ";
        QCOMPARE(t.SolutionText, (head + a[1]).left(most));
        QCOMPARE(t.MaskedText, head + QByteArray(most - head.size(), HiddenLetterMark));
        QCOMPARE(t.HiddenLetterCount, int(most - head.size()));

        // "- " and most − 3 a's come to most − 1, one character short of room for CR LF, so the
        // text ends after the a's and line b is dropped.
        const TextList breakAtCut = {QByteArray(most - 3, 'a'), "b"};
        const RunningText c = BuildDialogueLinesAsWritten(breakAtCut, 2, {}, 0, GuessableLetters(0));
        QCOMPARE(c.SolutionText, "- " + QByteArray(most - 3, 'a'));
        QCOMPARE(c.MaskedText.size(), c.SolutionText.size());
        QCOMPARE(c.HiddenLetterCount, int(most - 3));
        QL_VERIFY_PEAK_BELOW(rise, n / 4);
    }

    // Word-spaced lines lose leading and trailing spaces and rejoin their words with two spaces; a
    // line of only spaces becomes a bare "- ".
    void dialogueWordSpaced() {
        const TextList a = {"  Hi   there ", "   ", "", "", "", "", "", ""};
        const TextList b = {"Yo.", "", "", "", "", "", "", ""};
        const RunningText t = BuildDialogueWordSpaced(a, 2, b, 1, QByteArray());
        QCOMPARE(t.SolutionText, QByteArray("- Hi  there\r\n- Yo.\r\n- "));
    }

    // Running text starts at 30 below 100 words, 20 below 200 and 18 from 200; the next-letter
    // size starts the same way but keeps falling: 16 at 200, 12 at 300, 10 at 400.
    void startSizes_data() {
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("running");
        QTest::addColumn<int>("nextLetter");
        QTest::newRow("99") << 99 << 30 << 30;
        QTest::newRow("100") << 100 << 20 << 20;
        QTest::newRow("199") << 199 << 20 << 20;
        QTest::newRow("200") << 200 << 18 << 16;
        QTest::newRow("300") << 300 << 18 << 12;
        QTest::newRow("400") << 400 << 18 << 10;
    }
    void startSizes() {
        QFETCH(int, words);
        QFETCH(int, running);
        QFETCH(int, nextLetter);
        QCOMPARE(RunningTextStartSize(words), running);
        QCOMPARE(NextLetterStartSize(words), nextLetter);
    }

    // A text 1695 high in a box 3495 high leaves 1800 spare; a third of it comes off the top side
    // (1920 + 600) and half off the height (3495 − 900), while a text taller than its box leaves
    // the box as it is.
    void boxShrinksByThirdAndHalf() {
        const BoxTopHeight b = ShrinkBoxToText(1920, 3495, 1695);
        QCOMPARE(b.top, 1920 + 600.0);
        QCOMPARE(b.height, 3495 - 900.0);
        const BoxTopHeight same = ShrinkBoxToText(100, 500, 800);
        QCOMPARE(same.top, 100.0);
        QCOMPARE(same.height, 500.0);
        // MeasuredText puts W in place of each mark, so a hidden letter is measured as a W.
        QCOMPARE(MeasuredText(QByteArray("a") + HiddenLetterMark), QByteArray("aW"));
    }

    // A huge running text (a broken file's) is measured as far as a label
    // shows it: the measured text is that part, marks as "W", not a copy
    // of the whole.
    void measuredTextIsWhatShows() {
        // Only the first MostShownChars bytes are measured, and the one mark at position 1 comes
        // back as W.
        QByteArray masked(16'000'000, 'a');
        masked[1] = HiddenLetterMark;
        const QByteArray measured = MeasuredText(masked);
        QCOMPARE(measured.size(), codepage::MostShownChars);
        QCOMPARE(measured, "aW" + QByteArray(codepage::MostShownChars - 2, 'a'));
    }
};

QL_REGISTER_TEST(RunningTextTest)
#include "RunningTextTest.moc"
