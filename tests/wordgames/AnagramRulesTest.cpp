/*
 * Checks the anagram game: which words become puzzles, how the masked text is built, how a caret
 * position maps to a word, how choosing a word and pressing letter blocks rebuild it, how clicks
 * are scored, and how block rows and strip fonts shrink to fit. anagramGame builds a game from a
 * word list through MixGapWordTable, and blockFor finds a shown block that does or does not match
 * the strip's next hidden letter, so the presses can be scripted. A game is driven by choose with
 * a caret position, then press with block indices until Solved, while strip, blockCaptions,
 * blockShown, CurrentWord, ClickCount and MaskedText are read between calls. The random seed is
 * fixed wherever the order of the blocks matters.
 */
#include "FakeMeasure.h"
#include "common/TestRegistry.h"
#include "platform/Basic.h"
#include "common/PeakMemory.h"
#include "UncutTables.h"
#include "wordgames/AnagramRules.h"
#include "wordgames/RunningText.h"
#include <QTest>

using namespace wordgames;

namespace {
AnagramGame anagramGame(const QList<QByteArray>& words) {
    TextList list(1);
    for (const QByteArray& w : words) list.push_back(w);
    // The word count is passed beside the list, so the table covers exactly the words given.
    return AnagramGame(MixGapWordTable(list, int(words.size())), GuessableLetters(0), 0);
}
// The block that holds the letter the strip needs next (or a wrong one).
int blockFor(const AnagramGame& g, bool right) {
    // p is the first hidden position in the strip, and the wanted letter is the current word's
    // letter at p, lowercased. Each caption holds its letter at index 1, like " a ". The function
    // returns -1 when no shown block meets the request.
    const int p = int(g.strip.indexOf(HiddenLetterMark));
    const char want = char(QChar::toLower(ushort(uchar(g.FullWords[size_t(g.CurrentWord)][p]))));
    for (int k = 0; k < g.blockCount(); ++k) {
        if (!g.blockShown[size_t(k)]) continue;
        const char c = char(QChar::toLower(ushort(uchar(g.blockCaptions[size_t(k)][1]))));
        if ((c == want) == right) return k;
    }
    return -1;
}
} // namespace

class AnagramRulesTest : public QObject {
    Q_OBJECT
private slots:
    void blockingTable_data() {
        QTest::addColumn<QByteArray>("word");
        QTest::addColumn<bool>("blocked");
        QTest::addColumn<QByteArray>("strip");
        QTest::newRow("it's") << QByteArray("it's") << true << QByteArray("__'_");
        QTest::newRow("I'm") << QByteArray("I'm") << false << QByteArray();
        QTest::newRow("to") << QByteArray("to") << false << QByteArray();
        QTest::newRow("1999") << QByteArray("1999") << true << QByteArray("____");
        QTest::newRow("well-known") << QByteArray("well-known") << true << QByteArray("____-_____");
        QTest::newRow("?!...") << QByteArray("?!...") << false << QByteArray();
    }
    void blockingTable() {
        QFETCH(QByteArray, word);
        QFETCH(bool, blocked);
        QFETCH(QByteArray, strip);
        AnagramGame g = anagramGame({word, "and"});
        QCOMPARE(g.blockedCount(), blocked ? 2 : 1);
        QCOMPARE(g.counterText("Finished!"), QByteArray("0/") + QByteArray::number(g.blockedCount()));
        // Caret 1 lies inside the first word, so choose returns true only when that word is a
        // puzzle; otherwise CurrentWord stays -1.
        QCOMPARE(g.choose(1), blocked);
        QCOMPARE(StripShown(g.strip), strip);
        // There is one block per hidden position in the strip.
        QCOMPARE(g.blockCount(), int(strip.count('_')));
        if (!blocked) QCOMPARE(g.CurrentWord, -1);
    }

    // A caret counts as standing after the character to its left. Caret 0 and the start of a line
    // belong to no word. A caret in the blanks after a word, or just before the next word, belongs
    // to the word before.
    void caretToWord_data() {
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("word");
        // "ab  cat  dogs  \r\nend"
        QTest::newRow("start of text") << 0 << -1;
        QTest::newRow("after first letter") << 1 << 0;
        QTest::newRow("in the two blanks") << 3 << 0;
        QTest::newRow("just before a word: the word before") << 4 << 0;
        QTest::newRow("inside cat") << 5 << 1;
        QTest::newRow("two blanks after cat") << 9 << 1;
        QTest::newRow("dogs") << 12 << 2;
        QTest::newRow("start of a line") << 17 << -1;
        QTest::newRow("after the line's first letter") << 18 << 3;
    }
    void caretToWord() {
        QFETCH(int, caret);
        QFETCH(int, word);
        AnagramGame g = anagramGame({"ab", "cat", "dogs|vbCrLf|", "end"});
        // The "|vbCrLf|" marker becomes CR LF, and words are separated by two blanks:
        // 2+2+3+2+4+2+2+3 = 20.
        QCOMPARE(g.MaskedText.size(), qsizetype(20));
        QCOMPARE(g.wordAtCaret(caret), word);
    }

    // In dialogue text each line starts with "- ", which belongs to no word: 2+2+2+5+2+2+3 = 18
    // characters.
    void dialogueCaretSkipsTheDash_data() {
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("word");
        // "- Hi  there\r\n- Yes"
        QTest::newRow("after the dash") << 1 << -1;
        QTest::newRow("after the dash and blank") << 2 << -1;
        QTest::newRow("in Hi") << 3 << 0;
        QTest::newRow("start of the next line: the word before") << 13 << 1;
        QTest::newRow("next line's dash") << 14 << -1;
        QTest::newRow("in Yes") << 16 << 2;
    }
    void dialogueCaretSkipsTheDash() {
        QFETCH(int, caret);
        QFETCH(int, word);
        TextList a = {"Hi there"}, b = {"Yes"};
        AnagramGame g(DialogueWordTable(a, 1, b, 1), GuessableLetters(0), 0);
        QCOMPARE(g.MaskedText.size(), qsizetype(18));
        QCOMPARE(g.wordAtCaret(caret), word);
    }

    // A dialogue line of one huge word (a broken file's): the game holds
    // the masked text once beside the file's line, and solving another
    // word writes it into that text where it stands, without a copy.
    void hugeLineIsMaskedOnceAndSolvedInPlace() {
        // The masked text is "- ", the n-letter word, CR LF, "- " and "cat", so its length is n +
        // 9. FullWords[0] shares its data with the line, and the memory rises measured while
        // building and solving are held under 1.25 n and 0.25 n. Caret n + 7 falls inside "cat",
        // which starts at n + 6.
        const qsizetype n = 32'000'000;
        TextList a = {QByteArray(n, 'w')}, b = {"cat"};
        basic::Random::seed(5);
        AnagramGame g;
        const long long built = peaktest::PeakRise([&] { g = AnagramGame(UncutDialogueTable({{a[0]}, {b[0]}}), GuessableLetters(0), 0); });
        QCOMPARE(g.blockedCount(), 2);
        QCOMPARE(g.MaskedText.size(), n + 9);
        QVERIFY(g.MaskedText.startsWith("- " + QByteArray(3, HiddenLetterMark)));
        QVERIFY(g.MaskedText.endsWith("\r\n- " + QByteArray(3, HiddenLetterMark)));
        QCOMPARE(g.FullWords[0].constData(), a[0].constData());
        QVERIFY(g.choose(int(n) + 7));
        QCOMPARE(g.CurrentWord, 1);
        AnagramGame::Press last = AnagramGame::Press::Ignored;
        const long long solved = peaktest::PeakRise([&] {
            while ((last = g.press(blockFor(g, true))) == AnagramGame::Press::Right) {}
        });
        QCOMPARE(int(last), int(AnagramGame::Press::Solved));
        QVERIFY(g.MaskedText.endsWith("\r\n- cat"));
        QCOMPARE(g.MaskedText.size(), n + 9);
        QCOMPARE(g.MaskedText.count(HiddenLetterMark), n);
        // PeakRise gives a negative value when it cannot measure, so the memory checks are skipped
        // instead of failing.
        if (built < 0 || solved < 0) QSKIP(peaktest::UntoldWhy());
        QVERIFY2(built < 1.25 * n, qPrintable(QStringLiteral("building rose by %1 MB").arg(built / 1e6)));
        QVERIFY2(solved < 0.25 * n, qPrintable(QStringLiteral("solving rose by %1 MB").arg(solved / 1e6)));
    }

    // Word 4 of the file is "very", LF, "happy": two words to solve, each
    // of its own letters, as the text reads "the very happy painter".
    void wordOfTwoLinesIsTwoAnagrams() {
        // "very\nhappy" counts as two puzzles, so four in all, and the table has one entry per
        // word read. Choosing one past each word's start selects that word.
        AnagramGame g = anagramGame({"the", "very\nhappy", "painter"});
        QCOMPARE(g.blockedCount(), 4);
        basic::Random::seed(3);
        const QList<QByteArray> read = QByteArray("the very happy painter").split(' ');
        QCOMPARE(g.table.size(), int(read.size()));
        for (int i = 0; i < g.table.size(); ++i) {
            QVERIFY(g.choose(g.table.startOf(i, g.table.words) + 1));
            QCOMPARE(g.FullWords[size_t(g.CurrentWord)], read[i]);
            QCOMPARE(g.blockCount(), int(read[i].size()));
            AnagramGame::Press last;
            while ((last = g.press(blockFor(g, true))) == AnagramGame::Press::Right) {}
            QCOMPARE(int(last), int(AnagramGame::Press::Solved));
        }
        QVERIFY(g.finished());
    }

    // Five letters in seven presses is 5/7, shown as 71%. After "big" is solved in three more
    // presses it is 8/10, or 80%. "is" is not a puzzle, so the counter reads 1/2 after "house".
    // Caret 13 lies inside "big", which starts at 11.
    void fiveLettersInSevenPressesScores71() {
        basic::Random::seed(3);
        AnagramGame g = anagramGame({"house", "is", "big"});
        QVERIFY(g.choose(2));
        QCOMPARE(g.blockCount(), 5);
        QCOMPARE(int(g.press(blockFor(g, false))), int(AnagramGame::Press::Wrong));
        QCOMPARE(int(g.press(blockFor(g, true))), int(AnagramGame::Press::Right));
        QCOMPARE(int(g.press(blockFor(g, false))), int(AnagramGame::Press::Wrong));
        QCOMPARE(g.percentText(), QByteArray());   // empty until a word is solved
        for (int i = 0; i < 3; ++i) QCOMPARE(int(g.press(blockFor(g, true))), int(AnagramGame::Press::Right));
        QCOMPARE(int(g.press(blockFor(g, true))), int(AnagramGame::Press::Solved));
        QCOMPARE(g.ClickCount, 7);
        QCOMPARE(g.percentText(), QByteArray("71%"));
        QCOMPARE(g.counterText("Finished!"), QByteArray("1/2"));
        QVERIFY(g.MaskedText.startsWith("house  is  "));
        QCOMPARE(g.MaskedText, "house  is  " + QByteArray(3, HiddenLetterMark));   // solved where it stands
        QVERIFY(g.strip.isEmpty());
        // A solved word shows nothing when chosen again.
        QVERIFY(!g.choose(2));
        QCOMPARE(g.CurrentWord, -1);
        // Solving the last word finishes; the percentage keeps going.
        QVERIFY(g.choose(13));
        // Three letters: a right step that does not move on fails here, not in a loop.
        QCOMPARE(int(g.press(blockFor(g, true))), int(AnagramGame::Press::Right));
        QCOMPARE(int(g.press(blockFor(g, true))), int(AnagramGame::Press::Right));
        QCOMPARE(int(g.press(blockFor(g, true))), int(AnagramGame::Press::Solved));
        QCOMPARE(g.MaskedText, QByteArray("house  is  big"));
        QCOMPARE(g.counterText("Finished!"), QByteArray("Finished!"));
        QCOMPARE(g.percentText(), QByteArray("80%"));
    }

    // The block captions are lowercase, yet pressing the lowercase block for a capital letter is
    // Right, and the strip shows the word's own capital.
    void eitherCaseOfALetterIsRight() {
        basic::Random::seed(11);
        AnagramGame g = anagramGame({"Anna"});
        QVERIFY(g.choose(1));
        int small = -1;
        for (int k = 0; k < g.blockCount(); ++k)
            if (g.blockCaptions[size_t(k)] == " a ") small = k;
        QVERIFY(small >= 0);
        QCOMPARE(int(g.press(small)), int(AnagramGame::Press::Right));
        QCOMPARE(StripShown(g.strip), QByteArray("A___"));   // the word's own capital
    }

    // Choosing another word clears the strip, but the presses already made stay in ClickCount. In
    // "house  to  mouse", caret 12 is inside "mouse" and caret 8 is inside "to", a word that is
    // not a puzzle.
    void choosingAnotherWordDiscardsProgress() {
        basic::Random::seed(5);
        AnagramGame g = anagramGame({"house", "to", "mouse"});
        g.choose(1);
        g.press(blockFor(g, true));
        g.press(blockFor(g, true));
        QVERIFY(g.choose(12));
        QCOMPARE(StripShown(g.strip), QByteArray("_____"));
        QCOMPARE(g.ClickCount, 2);
        // A click on a free word removes the blocks and shows nothing.
        QVERIFY(!g.choose(8));
        QCOMPARE(g.blockCount(), 0);
        QVERIFY(g.strip.isEmpty());
        // A click that chooses no word with no current word: nothing at all.
        QVERIFY(!g.choose(0));
    }

    // "ab" is not a puzzle, and caret 6 is inside "house". With a current word, choose(0) deals
    // that word again with every letter hidden. Right after loading, choose(0) returns false.
    void clickingNoWordReshufflesTheCurrent() {
        basic::Random::seed(8);
        AnagramGame g = anagramGame({"ab", "house"});
        QVERIFY(!g.choose(0));              // right after loading: nothing
        QVERIFY(g.choose(6));
        g.press(blockFor(g, true));
        QVERIFY(g.choose(0));               // no word there: the current again, afresh
        QCOMPARE(StripShown(g.strip), QByteArray("_____"));
        QCOMPARE(g.blockCount(), 5);
    }

    // With the fake measure, a block is 30 × size wide and each block adds 30 more, all within
    // 11000. Twenty letters at size 17 take 10200 + 600 = 10800, while size 18 would take 11400.
    // Five letters at 28 fit without shrinking, and 400 letters stop at the 1-point floor even
    // though they overflow.
    void rowFitsOrShrinksToTheMargin_data() {
        QTest::addColumn<int>("letters");
        QTest::addColumn<bool>("shrunk");
        QTest::addColumn<double>("size");
        // fake: 3 characters " x " x 10 x size per block, + 30 per block
        QTest::newRow("short word centred") << 5 << false << 28.0;
        QTest::newRow("long word shrinks") << 20 << true << 17.0;
        QTest::newRow("400 letters stop at 1 pt") << 400 << true << 1.0;
    }
    void rowFitsOrShrinksToTheMargin() {
        QFETCH(int, letters);
        QFETCH(bool, shrunk);
        QFETCH(double, size);
        FakeMeasure m;
        const std::vector<QByteArray> captions(size_t(letters), QByteArray(" x "));
        const BlockRowFit fit = FitBlockRow(m, captions, 28, 1.0);
        QCOMPARE(fit.shrunk, shrunk);
        QCOMPARE(fit.size, size);
        QCOMPARE(fit.width, 30.0 * size * letters);
        if (letters < 400) QVERIFY(fit.width + 30 * letters <= 11000);
    }

    // The strip font keeps 28 while the text fits, shrinks as the text gets longer, and stops at 1
    // for 4000 characters.
    void stripShrinksAgainstItsWidth() {
        FakeMeasure m;
        QCOMPARE(FitStripFont(m, QByteArray(10, 'x'), 28, 11535 - 500), 28.0);
        QCOMPARE(FitStripFont(m, QByteArray(50, 'x'), 28, 11535 - 500), 22.0);
        QCOMPARE(FitStripFont(m, QByteArray(400, 'x'), 28, 11535 - 240), 2.0);
        QCOMPARE(FitStripFont(m, QByteArray(4000, 'x'), 28, 11535 - 240), 1.0);
    }
};

QL_REGISTER_TEST(AnagramRulesTest)
#include "AnagramRulesTest.moc"
