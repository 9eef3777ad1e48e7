#include "common/TestRegistry.h"
#include "platform/Basic.h"
#include "platform/CodePage.h"
#include "wordgames/RunningText.h"
#include "wordgames/WordGuessRules.h"
#include "common/PeakMemory.h"
#include "UncutTables.h"
#include <QTest>

using namespace wordgames;

namespace {
TextList wordList(const QList<QByteArray>& words) {
    TextList list(1);
    for (const QByteArray& w : words) list.push_back(w);
    return list;
}
WordGuessGame guessGame(const QList<QByteArray>& words, int charset = 0) {
    return WordGuessGame(MixGapWordTable(wordList(words), int(words.size())), GuessableLetters(charset), charset);
}
QByteArray cp(const QString& s, int charset = 0) { return codepage::fromUnicode(s, charset); }
int hiddenIn(const QByteArray& s) { return int(s.count(HiddenLetterMark)); }
KeyPress letterKey(char ch) { return PressOfKey(KeyGroup::Letter, QByteArray(1, ch), 0); }
} // namespace

class WordGuessRulesTest : public QObject {
    Q_OBJECT
private slots:
    void guessTable_data() {
        QTest::addColumn<QByteArray>("guess");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("found");
        QTest::addColumn<int>("attempts");
        using G = WordGuessGame::Guess;
        QTest::newRow("DON'T") << QByteArray("DON'T") << int(G::Counted) << 2 << 1;
        QTest::newRow("Don't") << QByteArray("Don't") << int(G::Counted) << 2 << 1;
        QTest::newRow("dont") << QByteArray("dont") << int(G::Counted) << 2 << 1;
        QTest::newRow("don t") << QByteArray("don t") << int(G::Counted) << 2 << 1;
        QTest::newRow("padded guess") << QByteArray("  know ") << int(G::Counted) << 1 << 1;
        QTest::newRow("a miss counts") << QByteArray("cat") << int(G::Counted) << 0 << 1;
        QTest::newRow("?! counts nothing") << QByteArray("?!") << int(G::Emptied) << 0 << 0;
        QTest::newRow("blanks are ignored") << QByteArray("   ") << int(G::Ignored) << 0 << 0;
        QTest::newRow("part of a word is no match") << QByteArray("do") << int(G::Counted) << 0 << 1;
    }
    void guessTable() {
        QFETCH(QByteArray, guess);
        QFETCH(int, outcome);
        QFETCH(int, found);
        QFETCH(int, attempts);
        WordGuessGame g = guessGame({"I", "don't", "know,", "don't", "you?"});
        QCOMPARE(g.FindableWordCount, 5);
        const WordGuessGame::GuessResult r = g.guess(guess);
        QCOMPARE(int(r.outcome), outcome);
        QCOMPARE(g.FoundWordCount, found);
        QCOMPARE(g.GuessCount, attempts);
        // Every occurrence of a found word shows in full, punctuation kept.
        QCOMPARE(g.MaskedText.count("don't"), qsizetype(found == 2 ? 2 : 0));
        QCOMPARE(hiddenIn(g.MaskedText) + 0, g.HiddenLetterCount - (found == 2 ? 8 : found == 1 ? 4 : 0));
    }

    void polishGuessMatchesCapitalsByPartner() {
        const QByteArray lodz = cp(QStringLiteral(u"Łódź"), 238);
        WordGuessGame g = guessGame({lodz, "jest", lodz + ","}, 238);
        g.guess(cp(QStringLiteral(u"łódź"), 238));
        QCOMPARE(g.FoundWordCount, 2);
        QVERIFY(g.MaskedText.startsWith(lodz));
        // Under the Western set Ł and ź are no letters: the word is "dz" there.
        QVERIFY(GuessMatchesWord(KeepGuessable(cp(QStringLiteral(u"łódź"), 238), GuessableLetters(238)),
                                 KeepGuessable(lodz, GuessableLetters(238)), 238));
        QVERIFY(!GuessMatchesWord("lodz", KeepGuessable(lodz, GuessableLetters(238)), 238));
    }

    void oneGuessFindsEveryOccurrenceAndScores() {
        WordGuessGame g = guessGame({"the", "cat", "and", "the", "dog", "and", "the", "bird", "the", "end", "the"});
        const auto r = g.guess("THE");
        QCOMPARE(r.newlyFound, 5);
        QCOMPARE(g.counterText("Finished!"), QByteArray("5/11"));
        QCOMPARE(g.guessScoreText("Correct words", "Attempts"),
                 QByteArray("Correct words: 5  /  Attempts: 1   (500%)"));
        QCOMPARE(g.overallScoreText(), QByteArray("500%"));
        // Guessing it again counts an attempt and finds nothing new.
        const auto again = g.guess("the");
        QCOMPARE(again.newlyFound, 0);
        QCOMPARE(again.caret, int(g.MaskedText.size()));
        QCOMPARE(g.GuessCount, 2);
        QCOMPARE(g.FoundWordCount, 5);
    }

    void caretGoesBehindTheNewestWord() {
        WordGuessGame g = guessGame({"Hello", "big|vbCrLf|", "world", "big"});
        // "Hello  big  \r\nworld  big": the newest (last) "big" ends the text.
        auto r = g.guess("big");
        QCOMPARE(r.newestWord, 3);
        QCOMPARE(r.caret, int(g.MaskedText.size()));
        r = g.guess("hello");
        QCOMPARE(r.caret, 7);   // after "Hello" and its two blanks
        QCOMPARE(g.MaskedText.left(7), QByteArray("Hello  "));
    }

    void finishedIgnoresGuessesAndHelps() {
        WordGuessGame g = guessGame({"ab", "ab."});
        g.guess("ab");
        QVERIFY(g.finished());
        QCOMPARE(g.counterText("Finished!"), QByteArray("Finished!"));
        QCOMPARE(int(g.guess("ab").outcome), int(WordGuessGame::Guess::Ignored));
        QVERIFY(!g.armBuy(0));
        QCOMPARE(g.fiftyFifty(), -1);
        QVERIFY(!g.startLook(0));
        QCOMPARE(g.GuessCount, 1);
    }

    void buyingRecountsGivenWords() {
        WordGuessGame g = guessGame({"a", "an", "cat", "a."});
        QCOMPARE(g.FindableWordCount, 4);
        QVERIFY(g.armBuy(2));
        QVERIFY(!g.armBuy(3));   // one buy at a time
        QCOMPARE(int(g.guess("cat").outcome), int(WordGuessGame::Guess::Ignored));
        QVERIFY(g.buyKey(KeyGroup::Letter, 0, letterKey('a')));
        QCOMPARE(g.keyState(KeyGroup::Letter, 0), KeyState::Bought);
        // "a" twice completed by the buy: they leave the target.
        QCOMPARE(g.GivenLetters, 4);
        QCOMPARE(g.GivenWordCount, 2);
        QCOMPARE(g.counterText("Finished!"), QByteArray("0/2"));
        QCOMPARE(g.overallScoreText(), QByteArray());   // no guess yet
        // A word completed by helps is not counted when guessed later.
        g.guess("a");
        QCOMPARE(g.FoundWordCount, 0);
        g.guess("cat");
        QCOMPARE(g.counterText("Finished!"), QByteArray("1/2"));
        // 1 of 2 guesses, 4 of 7 letters given: Int(50 * 3 / 7) = 21.
        QCOMPARE(g.overallScoreText(), QByteArray("21%"));
        // A second buy: a bought key is ignored and the buy stays armed.
        QVERIFY(g.armBuy(0));
        QVERIFY(!g.buyKey(KeyGroup::Letter, 0, letterKey('a')));
        QVERIFY(g.BuyLetterArmed);
        // A letter with no hidden occurrence: green key, nothing given.
        const int given = g.GivenLetters;
        QVERIFY(g.buyKey(KeyGroup::Letter, 25, letterKey('z')));
        QCOMPARE(g.GivenLetters, given);
        QVERIFY(!g.BuyLetterArmed);
    }

    // Words found by a guess before a buy stay out of the words the buy gave.
    void guessThenBuyRecounts_data() {
        QTest::addColumn<QList<QByteArray>>("words");
        QTest::addColumn<QByteArray>("guess");
        QTest::addColumn<char>("bought");
        QTest::addColumn<int>("given");
        QTest::addColumn<QByteArray>("counter");
        QTest::newRow("guessed word completed again by the buy")
            << QList<QByteArray>{"a", "an", "cat", "a."} << QByteArray("cat") << 'a' << 2 << QByteArray("1/2");
        QTest::newRow("two guessed words, buy completes nothing new")
            << QList<QByteArray>{"a", "an", "cat", "a."} << QByteArray("a") << 'a' << 0 << QByteArray("2/4");
        QTest::newRow("a word of punctuation counts as neither")
            << QList<QByteArray>{"a", "...", "cat"} << QByteArray("cat") << 'a' << 1 << QByteArray("Finished!");
        QTest::newRow("buy leaves a word half shown")
            << QList<QByteArray>{"aa", "b", "ab"} << QByteArray("b") << 'a' << 1 << QByteArray("1/2");
    }
    void guessThenBuyRecounts() {
        QFETCH(QList<QByteArray>, words);
        QFETCH(QByteArray, guess);
        QFETCH(char, bought);
        QFETCH(int, given);
        QFETCH(QByteArray, counter);
        WordGuessGame g = guessGame(words);
        QCOMPARE(int(g.guess(guess).outcome), int(WordGuessGame::Guess::Counted));
        QVERIFY(g.armBuy(0));
        QVERIFY(g.buyKey(KeyGroup::Letter, bought - 'a', letterKey(bought)));
        QCOMPARE(g.GivenWordCount, given);
        QCOMPARE(g.counterText("Finished!"), counter);
    }

    void helpsCanFinishWithoutAGuess() {
        WordGuessGame g = guessGame({"aa", "a-a"});
        g.armBuy(0);
        g.buyKey(KeyGroup::Letter, 0, letterKey('a'));
        QVERIFY(g.finished());
        QCOMPARE(g.counterText("Finished!"), QByteArray("Finished!"));
    }

    void fiftyFiftyUncoversHalfPlusOne_data() {
        QTest::addColumn<QList<QByteArray>>("words");
        QTest::addColumn<int>("uncovered");
        QTest::newRow("7 hidden: 4") << QList<QByteArray>{"abc", "defg"} << 4;
        QTest::newRow("2 hidden: both") << QList<QByteArray>{"a", "b!"} << 2;
        QTest::newRow("1 hidden: nothing") << QList<QByteArray>{"a", "?"} << 0;
    }
    void fiftyFiftyUncoversHalfPlusOne() {
        QFETCH(QList<QByteArray>, words);
        QFETCH(int, uncovered);
        for (std::uint64_t seed : {1u, 7u, 42u}) {
            basic::Random::seed(seed);
            WordGuessGame g = guessGame(words);
            const int before = hiddenIn(g.MaskedText);
            QCOMPARE(g.fiftyFifty(), uncovered);
            QCOMPARE(hiddenIn(g.MaskedText), before - uncovered);
            QCOMPARE(g.GivenLetters, uncovered);
            // Nothing uncovered leaves the icon usable.
            QCOMPARE(g.fiftyUsed, uncovered > 0);
            // Whatever showed is the solution's letter at that place.
            const QByteArray solution = g.solutionText();
            for (int p = 0; p < g.MaskedText.size(); ++p)
                if (g.MaskedText[p] != HiddenLetterMark) QCOMPARE(g.MaskedText[p], solution[p]);
        }
    }

    void seededFiftyFiftyIsRepeatable() {
        auto run = [] {
            basic::Random::seed(99);
            WordGuessGame g = guessGame({"Repeatable", "draws", "come", "from", "the", "seed"});
            g.fiftyFifty();
            return g.MaskedText;
        };
        QCOMPARE(run(), run());
    }

    void lookShowsTextForFifteenTicksThenCharges() {
        WordGuessGame g = guessGame({"one", "two"});
        QVERIFY(g.startLook(1));
        QVERIFY(!g.startLook(2));   // one look at a time
        QCOMPARE(g.shownText(), g.solutionText());
        QCOMPARE(int(g.guess("one").outcome), int(WordGuessGame::Guess::Ignored));
        QVERIFY(!g.armBuy(0));
        for (int t = 1; t < LookSeconds; ++t) QVERIFY(!g.lookTick());
        QCOMPARE(g.LookSecondsLeft, 1);
        QVERIFY(g.lookTick());
        QCOMPARE(g.GuessCount, 5);
        QCOMPARE(g.shownText(), g.MaskedText);
        QCOMPARE(g.guessScoreText("Correct words", "Attempts"), QByteArray("Correct words: 0  /  Attempts: 5   (0%)"));
        QVERIFY(!g.startLook(1));   // a spent clock stays spent
        QVERIFY(g.startLook(0));
        g.abandonLook();            // the help box restarts the game: no charge
        QCOMPARE(g.GuessCount, 5);
    }

    void nothingGuessableScoresZero() {
        WordGuessGame g = guessGame({"...", "?!"});
        QCOMPARE(g.HiddenLetterCount, 0);
        QCOMPARE(g.FindableWordCount, 0);
        QVERIFY(!g.finished());
        QCOMPARE(int(g.guess("abc").outcome), int(WordGuessGame::Guess::Counted));
        QCOMPARE(g.overallScoreText(), QByteArray("0%"));
        QCOMPARE(g.counterText("Finished!"), QByteArray("Finished!"));
    }

    void noWordLimit() {
        QList<QByteArray> words;
        for (int i = 0; i < 700; ++i) words << "word";
        words << "last";
        WordGuessGame g = guessGame(words);
        QCOMPARE(g.wordCount(), 701);
        QCOMPARE(g.guess("last").newestWord, 700);
        QCOMPARE(g.guess("word").newlyFound, 700);
        QVERIFY(g.finished());
    }

    // A line break a field holds inside a word (word 4 of the file is
    // "very", LF, "happy"): the text reads "I am the very happy little
    // painter tonight.", and guessing those words one by one finishes.
    void wordOfTwoLinesIsGuessedAsTwo_data() {
        QTest::addColumn<bool>("dialogue");
        QTest::addColumn<QByteArray>("breaks");
        QTest::newRow("mix-and-gap, LF") << false << QByteArray("\n");
        QTest::newRow("mix-and-gap, CR LF") << false << QByteArray("\r\n");
        QTest::newRow("dialogue, LF") << true << QByteArray("\n");
        QTest::newRow("dialogue, CR and a blank") << true << QByteArray("\r ");
    }
    void wordOfTwoLinesIsGuessedAsTwo() {
        QFETCH(bool, dialogue);
        QFETCH(QByteArray, breaks);
        const QList<QByteArray> fields = {"I", "am", "the", "very" + breaks + "happy", "little", "painter", "tonight."};
        TextList a = {QList<QByteArray>(fields).join(' ')}, b = {"Yes."};
        const WordTable t =
            dialogue ? DialogueWordTable(a, 1, b, 1) : MixGapWordTable(wordList(fields), int(fields.size()));
        WordGuessGame g(t, GuessableLetters(0), 0);
        const QByteArray read = "I am the very happy little painter tonight." + QByteArray(dialogue ? " Yes." : "");
        for (const QByteArray& w : read.split(' ')) {
            QVERIFY(!g.finished());
            QCOMPARE(g.guess(w).newlyFound, 1);
        }
        QVERIFY(g.finished());
        QCOMPARE(g.FoundWordCount, int(read.split(' ').size()));
        QVERIFY(!g.MaskedText.contains(HiddenLetterMark));
        QVERIFY(!g.MaskedText.contains("very" + breaks));
    }

    void dialogueWordsIgnoreDoubleBlanks() {
        TextList a = {"Hello  there ", "   "};
        TextList b = {"Fine, thanks."};
        const WordTable t = DialogueWordTable(a, 2, b, 1);
        QCOMPARE(t.size(), 5);
        QCOMPARE(t.join(t.words), QByteArray("- Hello  there\r\n- Fine,  thanks.\r\n- "));
        WordGuessGame g(t, GuessableLetters(0), 0);
        QCOMPARE(g.FindableWordCount, 4);
        const auto r = g.guess("fine");
        QCOMPARE(r.caret, int(QByteArray("- Hello  there\r\n- Fine,  ").size()));
    }

    // A dialogue line of one huge word (a broken file's): joining the table
    // copies it once into the joined text, never into a temporary and a
    // growing text as well, and the join is still every part in order.
    void joiningAHugeWordCopiesItOnce() {
        const qsizetype n = 32'000'000;
        const WordTable t = UncutDialogueTable({{QByteArray(n, 'w')}, {"Yes."}});
        QByteArray joined;
        const long long rise = peaktest::PeakRise([&] { joined = t.join(t.words); });
        QCOMPARE(joined.size(), n + qsizetype(QByteArray("- \r\n- Yes.").size()));
        QVERIFY(joined.startsWith("- www"));
        QVERIFY(joined.endsWith("w\r\n- Yes."));
        QL_VERIFY_PEAK_BELOW(rise, 1.25 * n);
    }

    // A dialogue game on a huge word keeps the masked text only: its
    // masked words are places in it, and the solution's text is made when
    // a look shows it. A guess of another word writes that word into the
    // text where it stands, without a copy of the text or of the huge word.
    void hugeDialogueWordGameKeepsTheMaskedTextOnly() {
        const qsizetype n = 16'000'000;
        const WordTable t = UncutDialogueTable({{"one", QByteArray(n, 'w'), "end"}, {"yes."}});
        const QByteArray solution = t.join(t.words);
        WordGuessGame g;
        const long long rise = peaktest::PeakRise([&] { g = WordGuessGame(t, "abcdefghijklmnopqrstuvwxyz", 0); });
        QCOMPARE(g.MaskedText.size(), solution.size());
        QCOMPARE(g.MaskedText.count(HiddenLetterMark), n + 9);
        QCOMPARE(g.HiddenLetterCount, int(n) + 9);
        QCOMPARE(g.solutionText(), solution);
        QCOMPARE(g.shownText().left(codepage::MostShownChars), g.MaskedText.left(codepage::MostShownChars));
        WordGuessGame::GuessResult r;
        const long long guessed = peaktest::PeakRise([&] { r = g.guess("end"); });
        QCOMPARE(r.newlyFound, 1);
        const qsizetype at = solution.indexOf(" end") + 1;
        QCOMPARE(r.caret, int(at + 3));
        QCOMPARE(g.MaskedText.mid(at, 3), QByteArray("end"));
        QCOMPARE(g.MaskedText.count(HiddenLetterMark), n + 6);
        if (rise < 0 || guessed < 0) QSKIP(peaktest::UntoldWhy());
        QVERIFY2(rise < 1.25 * n, qPrintable(QStringLiteral("peak rose by %1 MB").arg(rise / 1e6)));
        QVERIFY2(guessed < 0.25 * n, qPrintable(QStringLiteral("the guess rose by %1 MB").arg(guessed / 1e6)));
    }

    // A game on a huge mix-and-gap word holds it as far as the text box
    // shows it: no copy of the whole word, masked or not.
    void hugeWordGameHeldAsFarAsShown() {
        const qsizetype n = 16'000'000;
        const qsizetype most = codepage::MostShownChars;
        const TextList words = {QByteArray(), "one", QByteArray(n, 'w'), "end"};
        WordGuessGame g;
        const long long rise = peaktest::PeakRise(
            [&] { g = WordGuessGame(MixGapWordTable(words, 3), "abcdefghijklmnopqrstuvwxyz", 0); });
        QCOMPARE(g.MaskedText.left(most), (QByteArray(3, HiddenLetterMark) + "  " + QByteArray(n, HiddenLetterMark)).left(most));
        QCOMPARE(g.solutionText().left(most), ("one  " + words[2]).left(most));
        QVERIFY(g.MaskedText.size() < most + 16);
        QCOMPARE(g.shownText(), g.MaskedText);
        QL_VERIFY_PEAK_BELOW(rise, n / 4);
    }

    // A dialogue's huge word goes into the table as far as a box shows it,
    // as a mix-and-gap one does, and the table ends with it.
    void dialogueTableHoldsAHugeWordAsFarAsShown() {
        const qsizetype n = 16'000'000;
        const TextList a = {"Hi " + QByteArray(n, 'w') + " end"};
        const TextList b = {"Yes."};
        WordTable t;
        const long long rise = peaktest::PeakRise([&] { t = DialogueWordTable(a, 1, b, 1); });
        QCOMPARE(t.size(), 2);
        QCOMPARE(t.words[1], QByteArray(codepage::ShownReachChars, 'w'));
        QCOMPARE(t.join(t.words), "- Hi  " + t.words[1] + "\r\n");
        QL_VERIFY_PEAK_BELOW(rise, 0.25 * n);
    }

    // A dialogue line of very many words: the table holds them as far as
    // the text box shows their joined text, no further.
    void dialogueTableOfManyWordsHeldAsFarAsShown() {
        QByteArray line;
        for (int i = 0; i < 400'000; ++i) line += "abcde ";
        const TextList a = {"Hi there", line}, b = {"Yes."};
        const WordTable t = DialogueWordTable(a, 2, b, 1);
        const QByteArray joined = t.join(t.words);
        QVERIFY(joined.size() >= codepage::ShownReachChars);
        QVERIFY(joined.size() < codepage::ShownReachChars + 16);
        QByteArray whole = "- Hi  there\r\n- Yes.\r\n- abcde";
        while (whole.size() < joined.size()) whole += "  abcde";
        QCOMPARE(joined, whole.left(joined.size()));
    }

    // A huge mix-and-gap word without line marks goes into the table as far
    // as a box shows it, with no copy of the whole; a marked word still
    // loses its marks.
    void mixGapTableHoldsAHugeWordAsFarAsShown() {
        const qsizetype n = 16'000'000;
        const TextList words = {QByteArray(), "One.|vbCrLf|", QByteArray(n, 'w'), "end"};
        WordTable t;
        const long long rise = peaktest::PeakRise([&] { t = MixGapWordTable(words, 3); });
        QCOMPARE(t.words[0], QByteArray("One."));
        QCOMPARE(t.suffix[0], QByteArray("  \r\n"));
        QCOMPARE(t.words[1], words[2].left(codepage::MostShownChars + 1));
        QCOMPARE(t.words[2], QByteArray("end"));
        QCOMPARE(t.suffix[1], QByteArray("  "));
        QCOMPARE(t.suffix[2], QByteArray());
        QL_VERIFY_PEAK_BELOW(rise, 0.25 * n);
    }
};

QL_REGISTER_TEST(WordGuessRulesTest)
#include "WordGuessRulesTest.moc"
