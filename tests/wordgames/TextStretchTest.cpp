/*
 * Tests the word-game stretch helpers: building full words from a one-based word list, taking a
 * stretch of at most sixteen words or StretchMaxChars characters, writing and trimming the context
 * lines around it, fitting its font size, choosing and masking hidden letters, the per-game letter
 * tables and the decoy count. Random choices are checked by seeding basic::Random, computing the
 * expected draw with basic::Rnd, then reseeding with the same seed before calling the code, so
 * both read the same sequence. Widths come from a fake measure of 100 twips a character, so every
 * expected cut can be worked out by hand.
 */
#include "common/PeakMemory.h"
#include "common/TestRegistry.h"
#include "platform/Basic.h"
#include "platform/CodePage.h"
#include "wordgames/LetterTable.h"
#include "wordgames/RunningText.h"
#include "wordgames/TextStretch.h"
#include <QTest>

namespace wordgames {

namespace {
// Words 0..n: word i is `stem` and i (so that each word is findable).
TextList stretchWords(int n, const QByteArray& stem = "w") {
    // Index 0 holds an empty placeholder so word i sits at index i, matching the one-based indices
    // the stretch functions take; for n = 3 the list is {"", "w1", "w2", "w3"}.
    TextList list(1);
    for (int i = 1; i <= n; ++i) list.push_back(stem + QByteArray::number(i));
    return list;
}
// Joins w[from..to] inclusive; trailing also puts sep after the last word, as the before line ends
// with a blank: from 1 to 3 with trailing gives "w1 w2 w3 ".
QByteArray wordsJoined(const TextList& w, int from, int to, const QByteArray& sep = " ", bool trailing = false) {
    QByteArray s;
    for (int i = from; i <= to; ++i) {
        s += w[size_t(i)];
        if (i < to || trailing) s += sep;
    }
    return s;
}
// A width of 100 twips a character.
double stretchFakeWidth(const QByteArray& t) { return 100.0 * double(t.size()); }
} // namespace

class TextStretchTest : public QObject {
    Q_OBJECT
private slots:
    // A "|vbCrLf|" marker is removed and its two sides joined with no blank, so "two|vbCrLf|three"
    // becomes "twothree"; the size stays 4, the placeholder plus the three words.
    void fullWordsLoseTheirBreaks() {
        const TextList words = {"", "One|vbCrLf||vbCrLf|", "two|vbCrLf|three", "four"};
        const TextList full = BuildFullWords(words, 3);
        QCOMPARE(full.size(), size_t(4));
        QCOMPARE(full[1], QByteArray("One"));
        QCOMPARE(full[2], QByteArray("twothree"));
        QCOMPARE(full[3], QByteArray("four"));
    }

    // A field's own line breaks inside a word: the stretch and its context
    // lines are one line each, so a break parts the word as a blank would.
    void fullWordsPartAtFieldLineBreaks_data() {
        QTest::addColumn<QByteArray>("word");
        QTest::addColumn<QByteArray>("full");
        QTest::newRow("line feed") << QByteArray("big\ndog") << QByteArray("big dog");
        QTest::newRow("carriage return and line feed") << QByteArray("big\r\ndog") << QByteArray("big dog");
        QTest::newRow("several in a row") << QByteArray("big\n\n\ndog\rcat") << QByteArray("big dog cat");
        QTest::newRow("at both ends") << QByteArray("\nbig\n") << QByteArray("big");
        // A word made only of breaks ends up empty.
        QTest::newRow("only a break") << QByteArray("\n") << QByteArray();
        // Marked and raw breaks differ: the marker joins ("onetwo"), the raw line feed parts with
        // a blank.
        QTest::newRow("with a marked break") << QByteArray("one|vbCrLf|two\nthree") << QByteArray("onetwo three");
    }
    void fullWordsPartAtFieldLineBreaks() {
        QFETCH(QByteArray, word);
        QFETCH(QByteArray, full);
        TextList words = stretchWords(3);
        // Only word 2 is replaced, so words 1 and 3 must come through unchanged.
        words[2] = word;
        const TextList built = BuildFullWords(words, 3);
        QCOMPARE(built[2], full);
        QCOMPARE(built[1], words[1]);
        QCOMPARE(built[3], words[3]);
        // The stretch over it is one line.
        const TextStretch s = StretchAt(built, 3, 1);
        QVERIFY(!s.text.contains('\n') && !s.text.contains('\r'));
        // simplified() covers the empty case: for "only a break" the joined "w1  w3" collapses to
        // "w1 w3".
        QCOMPARE(s.text, QByteArray("w1 " + full + " w3").simplified());
    }

    void stretchTakesSixteenWordsOrFiftyCharacters_data() {
        QTest::addColumn<QList<QByteArray>>("words");
        QTest::addColumn<int>("start");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("afterStart");
        QList<QByteArray> shortWords;
        // Thirty two-letter words "ab", "bb", "cb" and so on; QList index i is list word i + 1.
        for (int i = 0; i < 30; ++i) shortWords << QByteArray(1, char('a' + i % 26)) + "b";
        // 16 words of two letters: 47 characters, the 17th is not taken.
        QByteArray sixteen;
        for (int i = 0; i < 16; ++i) sixteen += (i ? " " : "") + shortWords[i];
        // afterStart is the index of the first word not taken: words 1 to 16 are taken, so 17.
        QTest::newRow("sixteen short words") << shortWords << 1 << sixteen << 17;
        QByteArray tail;
        // Start 15 takes words 15 to 30, sixteen words, and ends at the text's end, so afterStart
        // is N + 1 = 31.
        for (int i = 14; i < 30; ++i) tail += (i > 14 ? " " : "") + shortWords[i];
        QTest::newRow("ends at the last word") << shortWords << 15 << tail << 31;
        QList<QByteArray> longWord = shortWords;
        // List word 3 becomes 45 characters: "ab bb " plus 45 is 51, over fifty, so taking stops
        // at word 2 and later short words are not reached.
        longWord[2] = QByteArray(45, 'x');
        QTest::newRow("a long word ends it though a later one fits")
            << longWord << 1 << QByteArray("ab bb") << 3;
        QList<QByteArray> exact = shortWords;
        exact[1] = QByteArray(47, 'y');   // "ab " + 47 = 50 characters
        // The next word would push past fifty, so afterStart is 3.
        QTest::newRow("fifty characters still fit") << exact << 1 << "ab " + QByteArray(47, 'y') << 3;
        QList<QByteArray> huge = shortWords;
        // List word 5 alone is 51 characters, so a stretch starting there is empty, afterStart
        // stays at the start and valid() is false.
        huge[4] = QByteArray(51, 'z');
        QTest::newRow("a first word over fifty gives nothing") << huge << 5 << QByteArray() << 5;
    }
    void stretchTakesSixteenWordsOrFiftyCharacters() {
        QFETCH(QList<QByteArray>, words);
        QFETCH(int, start);
        QFETCH(QByteArray, text);
        QFETCH(int, afterStart);
        TextList list(1);
        for (const QByteArray& w : words) list.push_back(w);
        // StretchAt takes the list, the word count N and a one-based start.
        const TextStretch s = StretchAt(list, int(words.size()), start);
        QCOMPARE(s.text, text);
        QCOMPARE(s.afterStart, afterStart);
        QVERIFY(s.text.size() <= StretchMaxChars);
        // valid() follows whether any text was taken.
        QCOMPARE(s.valid(), !text.isEmpty());
    }

    // Over 300 seeds the start is Int(Rnd * 15) + 1, so 1 to 15; start 15 still leaves sixteen
    // words up to word 30.
    void chosenStartFollowsTheGeneratorAndStaysInTheText() {
        const TextList words = stretchWords(30);
        for (quint64 seed = 1; seed <= 300; ++seed) {
            basic::Random::seed(seed);
            const int expected = int(basic::Int(basic::Rnd() * 15)) + 1;
            // Reseeding replays the sequence so ChooseStretch draws the same first number as the
            // expected value.
            basic::Random::seed(seed);
            const TextStretch s = ChooseStretch(words, 30, LetterTable());
            QCOMPARE(s.start, expected);
            QVERIFY(s.start >= 1 && s.start <= 15);
            // afterStart never passes N + 1.
            QVERIFY(s.afterStart <= 31);
            QVERIFY(s.text.startsWith(words[size_t(s.start)]));
        }
    }

    void unplayableStartsAreNeverUsed() {
        // Only words 7 and 8 carry letters; every other start is empty or
        // punctuation, or begins with a word of 60 characters.
        TextList words(1);
        // Odd words are 60 characters, over the fifty limit, even words are "--"; words 7 and 8
        // and the "..." words 9 to 30 are set below.
        for (int i = 1; i <= 30; ++i) words.push_back(i % 2 ? QByteArray(60, 'q') : QByteArray("--"));
        words[7] = "--";
        words[8] = "ok";
        for (int i = 9; i <= 30; ++i) words[size_t(i)] = "...";
        for (quint64 seed = 1; seed <= 100; ++seed) {
            basic::Random::seed(seed);
            const TextStretch s = ChooseStretch(words, 30, LetterTable());
            // Starts 1, 3 and 5 begin with a 60-character word and starts 2 and 4 stop at one,
            // leaving only "--"; a start whose stretch reaches "ok" is the only kind accepted over
            // all 100 seeds.
            QVERIFY(s.valid());
            QVERIFY(StretchPlayable(s, LetterTable()));
            QVERIFY(s.text.contains("ok"));
        }
        // No start at all: no stretch, and no endless search.
        for (auto& w : words) w = w.isEmpty() ? w : QByteArray("?!");
        basic::Random::seed(5);
        QVERIFY(!ChooseStretch(words, 30, LetterTable()).valid());
        // Every word is 51 characters, so every start gives an empty stretch and ChooseStretch
        // must still return.
        TextList giants(1);
        for (int i = 1; i <= 30; ++i) giants.push_back(QByteArray(51, 'g'));
        QVERIFY(!ChooseStretch(giants, 30, LetterTable()).valid());
    }

    // The before line shows words from max(1, start - 20) to start - 1, each followed by a blank;
    // per these rows, "..." leads once start is past 20, and only with ellipsis on.
    void beforeLineShowsUpToTwentyWords_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("ellipsis");
        QTest::addColumn<int>("first");
        QTest::addColumn<QByteArray>("lead");
        QTest::newRow("start 1: empty") << 1 << true << 1 << QByteArray();
        QTest::newRow("start 20: words 1 to 19") << 20 << true << 1 << QByteArray();
        QTest::newRow("start 21: dots and words 1 to 20") << 21 << true << 1 << QByteArray("...");
        QTest::newRow("start 25: dots and words 5 to 24") << 25 << true << 5 << QByteArray("...");
        QTest::newRow("later turn of Invaders II: no dots") << 25 << false << 5 << QByteArray();
    }
    void beforeLineShowsUpToTwentyWords() {
        QFETCH(int, start);
        QFETCH(bool, ellipsis);
        QFETCH(int, first);
        QFETCH(QByteArray, lead);
        const TextList words = stretchWords(40);
        // Start 1 has no word before it, so the line is empty whatever the lead.
        const QByteArray expected = start == 1 ? QByteArray() : lead + wordsJoined(words, first, start - 1, " ", true);
        QCOMPARE(BeforeLineText(words, start, ellipsis), expected);
    }

    // The after line shows at most 21 words from afterStart up to N, joined with no trailing
    // blank; per these rows, "..." follows when the full 21 are shown, even when, as with
    // afterStart 10, word 30 is the text's last.
    void afterLineShowsTwentyOneWords_data() {
        QTest::addColumn<int>("afterStart");
        QTest::addColumn<bool>("ellipsis");
        QTest::addColumn<QByteArray>("expected");
        const TextList w = stretchWords(30);
        // afterStart N + 1 leaves no word after the stretch.
        QTest::newRow("stretch ends at word N: empty") << 31 << true << QByteArray();
        QTest::newRow("twenty words left: all, no dots") << 11 << true << wordsJoined(w, 11, 30);
        QTest::newRow("twenty-one words left: 21 and dots") << 10 << true << wordsJoined(w, 10, 30) + "...";
        QTest::newRow("early stretch: 21 and dots") << 3 << true << wordsJoined(w, 3, 23) + "...";
        QTest::newRow("later turn of Invaders II: no dots") << 3 << false << wordsJoined(w, 3, 23);
    }
    void afterLineShowsTwentyOneWords() {
        QFETCH(int, afterStart);
        QFETCH(bool, ellipsis);
        QFETCH(QByteArray, expected);
        QCOMPARE(AfterLineText(stretchWords(30), 30, afterStart, ellipsis), expected);
    }

    void wideContextLinesLoseWholeWords() {
        // Before: trimmed from the front, always starting with "...".
        QCOMPARE(TrimBeforeLine("...alpha beta gamma ", stretchFakeWidth, 1000), QByteArray("...gamma "));
        // 17 characters is 1700 > 1500; one cut gives "...beta gamma " at 1400.
        QCOMPARE(TrimBeforeLine("alpha beta gamma ", stretchFakeWidth, 1500), QByteArray("...beta gamma "));
        // 1100 fits under 2000, so no word is dropped and no dots are added.
        QCOMPARE(TrimBeforeLine("alpha beta ", stretchFakeWidth, 2000), QByteArray("alpha beta "));
        // After: cut at the last space, ending with "...".
        QCOMPARE(TrimAfterLine("alpha beta gamma...", stretchFakeWidth, 1400), QByteArray("alpha beta..."));
        // 1600, then "alpha beta..." at 1300, both over 900; a second cut gives "alpha..." at 800.
        QCOMPARE(TrimAfterLine("alpha beta gamma", stretchFakeWidth, 900), QByteArray("alpha..."));
        // Nowhere left to cut: the line stays as it is.
        QCOMPARE(TrimAfterLine("unbreakableword", stretchFakeWidth, 100), QByteArray("unbreakableword"));
        QCOMPARE(TrimBeforeLine("...", stretchFakeWidth, 100), QByteArray("..."));
    }

    // A context line of thousands of words (a huge "word" holding blanks,
    // from a broken file) trims to what the word-by-word cut gives, without
    // being measured once per word.
    void manyWordLineTrimsAsWordByWord_data() {
        // Word counts on both sides of 64, and widths from under one word to effectively
        // unlimited.
        QTest::addColumn<int>("words");
        QTest::addColumn<double>("maxWidth");
        for (int words : {3, 64, 65, 5000})
            for (double maxWidth : {50.0, 700.0, 2500.0, 1e9}) {
                const QByteArray name = QByteArray::number(words) + " words, " + QByteArray::number(maxWidth);
                QTest::newRow(name.constData()) << words << maxWidth;
            }
    }
    void manyWordLineTrimsAsWordByWord() {
        QFETCH(int, words);
        QFETCH(double, maxWidth);
        QByteArray line;
        // Words "w0" to "w96", with a double blank after every fifth, so cuts also meet empty
        // pieces between two blanks.
        for (int i = 0; i < words; ++i) line += "w" + QByteArray::number(i % 97) + (i % 5 == 0 ? "  " : " ");
        int measured = 0;
        // Counts every call to the width measure.
        const TextWidthFn counted = [&](const QByteArray& t) {
            ++measured;
            return stretchFakeWidth(t);
        };
        // The cut as the context lines have always made it, word by word.
        QByteArray before = line, after = line;
        // Reference cut: while too wide and a blank remains, drop everything through the first
        // blank and put "..." in front.
        while (stretchFakeWidth(before) > maxWidth && before.indexOf(' ') >= 0)
            before = "..." + before.mid(before.indexOf(' ') + 1);
        // The mirror cut: keep everything before the last blank and append "...".
        while (stretchFakeWidth(after) > maxWidth && after.lastIndexOf(' ') >= 0)
            after = after.left(after.lastIndexOf(' ')) + "...";
        QCOMPARE(TrimBeforeLine(line, counted, maxWidth), before);
        QCOMPARE(TrimAfterLine(line, counted, maxWidth), after);
        // Past 64 words the trim must finish in under 100 measurements in all, so it cannot
        // measure again after each dropped word.
        if (words > 64) QVERIFY2(measured < 100, qPrintable(QStringLiteral("measured %1 times").arg(measured)));
    }

    // A huge word (a broken file's) is read where it is: the stretch stops
    // before it and the context lines take no copy of it, yet trim to what
    // they would show of the whole word.
    void hugeWordInTheContextNotCopied() {
        // Sixteen million bytes, so any copy of word 5 would show in the peak rise checked at the
        // end.
        const qsizetype n = 16'000'000;
        TextList words = stretchWords(30);
        words[5] = QByteArray(n, 'w');
        TextList full;
        TextStretch s;
        QByteArray before, after;
        const long long rise = peaktest::PeakRise([&] {
            full = BuildFullWords(words, 30);
            // The stretch from word 1 stops before the huge word 5: "w1 w2 w3 w4", afterStart 5.
            s = StretchAt(full, 30, 1);
            // The before line for start 10 holds words 1 to 9 with the huge word among them;
            // trimming to 2000, twenty characters, cuts through word 5 and leaves "...w6 w7 w8 w9
            // ", 15 characters.
            before = TrimBeforeLine(BeforeLineText(full, 10, true), stretchFakeWidth, 2000);
            // The after line from word 2 runs into the huge word; cutting from the end to twenty
            // characters leaves "w2 w3 w4...".
            after = TrimAfterLine(AfterLineText(full, 30, 2, true), stretchFakeWidth, 2000);
        });
        QCOMPARE(full[5], words[5]);
        QCOMPARE(s.text, QByteArray("w1 w2 w3 w4"));
        QCOMPARE(s.afterStart, 5);
        QCOMPARE(before, QByteArray("...w6 w7 w8 w9 "));
        QCOMPARE(after, QByteArray("w2 w3 w4..."));
        // The rise over all four calls must stay below a quarter of the huge word's size.
        QL_VERIFY_PEAK_BELOW(rise, n / 4);
    }

    void stretchLineShrinksAPointAtATime() {
        // 40 twips a point: 28 pt is 1120 wide.
        auto width = [](double size) { return size * 40; };
        // Starting at the given size, the size drops a point at a time until the width fits: 28 is
        // 1120, within 1200, so it stays.
        QCOMPARE(FitStretchSize(width, 28, 1200), 28.0);
        // 1120, 1080 and 1040 are over 1000; 25 gives exactly 1000.
        QCOMPARE(FitStretchSize(width, 28, 1000), 25.0);
        // Starting at 56 lands on the same 25, the largest size that fits.
        QCOMPARE(FitStretchSize(width, 56, 1000), 25.0);
        // A width that never fits stops at 1 point.
        QCOMPARE(FitStretchSize([](double) { return 1e9; }, 28, 10), 1.0);
    }

    void hiddenRunLiesInsideTheStretch_data() {
        QTest::addColumn<int>("letters");
        QTest::addColumn<bool>("snake");
        // Letter counts around the games' hidden run lengths, so both fewer and more letters than
        // a run are tried.
        for (int n : {1, 4, 10, 11, 12, 15, 16, 17, 19, 20, 21, 30, 40}) {
            QTest::addRow("snake, %d letters", n) << n << true;
            QTest::addRow("invaders, %d letters", n) << n << false;
        }
    }
    void hiddenRunLiesInsideTheStretch() {
        QFETCH(int, letters);
        QFETCH(bool, snake);
        const StretchGameRule& rule = snake ? SnakeStretchRule : InvadersStretchRule;
        // Letters in pairs with punctuation between, so the walk has to skip.
        QByteArray text;
        // Letters run 'a' onward with ", " after every second letter: "ab, cd, ef".
        for (int i = 0; i < letters; ++i) text += QByteArray(1, char('a' + i % 26)) + (i % 2 ? ", " : "");
        const std::vector<int> all = LetterPositions(text, LetterTable());
        QCOMPARE(int(all.size()), letters);
        // A stretch with fewer letters than the rule's run hides all of them.
        const int want = std::min(letters, rule.hiddenRun);
        for (quint64 seed = 1; seed <= 200; ++seed) {
            basic::Random::seed(seed);
            const std::vector<int> hidden = ChooseHiddenPositions(text, LetterTable(), rule);
            QCOMPARE(int(hidden.size()), want);
            // A run of consecutive letters of the stretch.
            const auto first = std::find(all.begin(), all.end(), hidden.front());
            QVERIFY(first != all.end());
            QVERIFY(first + want <= all.end());
            for (int i = 0; i < want; ++i) QCOMPARE(hidden[size_t(i)], *(first + i));
        }
    }

    void longStretchStartsAfterTheDrawnCharacter() {
        // 40 letters, no gaps: the run starts right after character o.
        const QByteArray text = QByteArray("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN");
        for (quint64 seed = 1; seed <= 50; ++seed) {
            basic::Random::seed(seed);
            // For the snake rule o is Int(Rnd * 23) + 2; with no gaps in the text the run's first
            // position is o + 1.
            const int o = int(basic::Int(basic::Rnd() * (40 - 17))) + 2;
            basic::Random::seed(seed);
            QCOMPARE(ChooseHiddenPositions(text, LetterTable(), SnakeStretchRule).front(), o + 1);
            basic::Random::seed(seed);
            // For the invaders rule the draw is Int(Rnd * 20) + 10, and the run again starts at
            // the position after it.
            const int oi = int(basic::Int(basic::Rnd() * (40 - 20))) + 10;
            basic::Random::seed(seed);
            QCOMPARE(ChooseHiddenPositions(text, LetterTable(), InvadersStretchRule).front(), oi + 1);
        }
    }

    void maskingHidesExactlyThePositions() {
        // Positions are one-based: 1 and 4 are the 'I' and 'i' of "It is.", each replaced by the
        // mark byte 0x0c.
        const QByteArray masked = MaskStretch("It is.", {1, 4});
        QCOMPARE(masked, QByteArray("\x0ct \x0cs."));
        // NextMarkFrom gives a zero-based index: the marks sit at 0 and 3, and from 4 on there are
        // none, so -1.
        QCOMPARE(NextMarkFrom(masked), 0);
        QCOMPARE(NextMarkFrom(masked, 1), 3);
        QCOMPARE(NextMarkFrom(masked, 4), -1);
    }

    void letterTablesByGameAndLanguage() {
        // The argument selects the table; 0 gives the 128-byte table checked here.
        const QByteArray snake = LetterTable(0);
        QCOMPARE(snake.size(), 128);
        QCOMPARE(snake.count(char(0xE6)), 2);        // æ twice
        QVERIFY(snake.contains(char(0xF7)));          // ÷
        QVERIFY(snake.startsWith("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"));
        QVERIFY(snake.endsWith("0123456789"));
        QCOMPARE(snake.indexOf(char(0xC0)), 52);      // À follows the capitals
        const QByteArray invaders = InvadersLetterTable(0);
        QCOMPARE(invaders.size(), 127);
        QVERIFY(!invaders.contains(char(0xF7)));
        QVERIFY(invaders.contains(char(0xDE)));       // Þ ends it
        QCOMPARE(invaders.indexOf('1'), 52);
        const QByteArray polish = LetterTable(238);
        QCOMPARE(polish.size(), 89);
        // For 238 both games use one table.
        QCOMPARE(InvadersLetterTable(238), polish);
        QVERIFY(polish.endsWith(QByteArray("\xB3\xF1\xF3\x9C\x9F\xBF")));
        // Case matters: "a" and "A" are both letters, a space and a mark are not.
        QCOMPARE(LetterPositions(QByteArray("aA \x0c-9"), snake), (std::vector<int>{1, 2, 6}));
    }

    void decoysPerLetter_data() {
        QTest::addColumn<int>("letters");
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("decoys");
        // The rows match window / letters rounded down, but never below 1, with 0 letters giving
        // 0: 15 / 4 is 3, 15 / 16 rounds to 0 and is raised to 1.
        const int table[][3] = {{1, 15, 15}, {2, 15, 7}, {3, 15, 5}, {4, 15, 3}, {5, 15, 3}, {6, 15, 2},
                                {7, 15, 2}, {8, 15, 1}, {15, 15, 1}, {16, 15, 1}, {40, 15, 1},
                                {1, 30, 30}, {8, 30, 3}, {30, 30, 1}, {31, 30, 1}, {0, 15, 0}};
        for (const auto& r : table) QTest::addRow("%d letters, window %d", r[0], r[1]) << r[0] << r[1] << r[2];
    }
    void decoysPerLetter() {
        QFETCH(int, letters);
        QFETCH(int, window);
        QFETCH(int, decoys);
        QCOMPARE(DecoysPerLetter(letters, window), decoys);
    }
};

// Adds this class to the test runner.
QL_REGISTER_TEST(TextStretchTest)

} // namespace wordgames

#include "TextStretchTest.moc"
