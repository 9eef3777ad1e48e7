/*
 * Checks the pure rules behind card, jumbled word, type, snake and blank grid sheets by calling
 * their functions directly with fixed inputs, with no form or printer. Where a function draws on
 * basic::Random, the test runs it over a range of seeds and checks properties that must hold for
 * every seed instead of one exact output. Each _data slot supplies the rows for the test slot of
 * the same name, which QTest runs once per row.
 */
#include "common/TestRegistry.h"
#include "platform/Basic.h"
#include "worksheets/BlankGridSheet.h"
#include "worksheets/CardSheets.h"
#include "worksheets/SnakeSheet.h"
#include "worksheets/WordSheets.h"
#include <QSet>
#include <QTest>

using namespace cardsheets;

// The rules of the cut-out, word and grid sheets, without a window.
class SheetKindRulesTest : public QObject {
    Q_OBJECT
private slots:
    void pelmanismCardsPromptsThenAnswers() {
        // Cards list all prompts first, in order, then all answers in order, so card i and card i
        // + n make a pair.
        const QList<QByteArray> cards = PelmanismCards({"p1", "p2", "p3"}, {"a1", "a2", "a3"});
        QCOMPARE(cards, (QList<QByteArray>{"p1", "p2", "p3", "a1", "a2", "a3"}));
        // Start sizes pinned at these card counts: 32 cards start at 12, 16 at 20, 15 at 21, so
        // fewer cards start larger.
        QCOMPARE(PelmanismStartSize(32, 1.0), 12.0);
        QCOMPARE(PelmanismStartSize(16, 1.0), 20.0);
        QCOMPARE(PelmanismStartSize(15, 1.0), 21.0);
        QCOMPARE(DominoStartSize(16, 1.0), 12.0);
        // Half the scale with a quarter of the cards lands on the same start size of 12 as 16
        // cards at full scale.
        QCOMPARE(DominoStartSize(4, 0.5), 12.0);
    }

    void pelmanismCellsRunRowByRow() {
        const CardGrid g = PelmanismGrid(1000, 2001, 4, 2);
        QCOMPARE(g.cellHeight, 500.0);
        QCOMPARE(g.cellWidth, 500.0);
        // The drawn box is lower than its 500-unit cell, leaving 75 units of the cell free.
        QCOMPARE(g.boxHeight, 425.0);
        QCOMPARE(CardCell(g, 10, 20, 0, 2), QRectF(10, 20, 500, 500));
        // Card index 1 with 2 columns sits one cell width to the right of the first.
        QCOMPARE(CardCell(g, 10, 20, 1, 2), QRectF(510, 20, 500, 500));
        // Card index 2 wraps to the next row: back to x 10 and one cell height down, at y 520.
        QCOMPARE(CardCell(g, 10, 20, 2, 2), QRectF(10, 520, 500, 500));
    }

    void dominoRingCloses_data() {
        QTest::addColumn<int>("n");
        // Includes 1, where the ring is a single domino joined to itself, and 2, where two
        // dominoes join each other both ways.
        for (int n : {1, 2, 3, 7, 16, 40}) QTest::newRow(qPrintable(QString::number(n))) << n;
    }
    void dominoRingCloses() {
        QFETCH(int, n);
        const QList<Domino> ring = DominoRing(n);
        QCOMPARE(int(ring.size()), n);
        for (int i = 0; i < n; ++i) {
            QCOMPARE(ring[i].left, i);
            // Domino i joins item i to item i + 1, and the last wraps to item 0: with n 7, domino
            // 6 is 6 to 0.
            QCOMPARE(ring[i].right, (i + 1) % n);
        }
        // Laid end to end from any domino, the chain visits every item and
        // comes back to where it started.
        for (quint64 seed = 1; seed <= 20; ++seed) {
            basic::Random::seed(seed);
            const QList<Domino> shuffled = ShuffleDominoes(ring);
            QSet<int> lefts;
            for (const Domino& d : shuffled) lefts << d.left;
            // Distinct left ends, as many as dominoes, show the shuffle kept every domino exactly
            // once.
            QCOMPARE(int(lefts.size()), n);   // a permutation
            int at = shuffled.first().left, steps = 0;
            do {
                // Every item is some domino's left end, so the search always finds the next domino
                // in the chain.
                const auto it = std::find_if(shuffled.begin(), shuffled.end(),
                                             [at](const Domino& d) { return d.left == at; });
                at = it->right;
                ++steps;
            } while (at != shuffled.first().left && steps <= n);
            // Exactly n steps back to the start: every domino was visited and the chain is a
            // single ring.
            QCOMPARE(steps, n);
        }
    }

    void dominoPlaces_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::newRow("4 x 2") << 4 << 2;
        QTest::newRow("8 x 2") << 8 << 2;
        QTest::newRow("5 x 4") << 5 << 4;
        QTest::newRow("8 x 4") << 8 << 4;
    }
    void dominoPlaces() {
        QFETCH(int, rows);
        QFETCH(int, columns);
        const double PS = 0.9;
        const long left = 450, top = 2000, W = 9450, H = 11000;
        const QList<DominoPlace> places = DominoPlaces(left, top, W, H, rows, columns, PS);
        // Four columns mean two domino columns side by side, so each row holds two places.
        const bool two = columns == 4;
        QCOMPARE(int(places.size()), two ? 2 * rows : rows);
        // With 4 rows, each row is 11000 / 4 = 2750 units; with 8 rows 1375, and the fraction from
        // other counts is kept.
        const double R = double(H) / rows;   // not rounded
        for (int i = 0; i < places.size(); ++i) {
            const DominoPlace& d = places[i];
            // Places run down the first column, then down the second: index i is in column i /
            // rows and row i % rows + 1.
            const int col = i / rows, r = i % rows + 1;
            // Each place is inset 150 * 0.9 = 135 units from its row's top and bottom: with 4
            // rows, row 1 runs from 2135 to 4615.
            QVERIFY(std::abs(d.y1 - (top + (r - 1) * R + 150 * PS)) < 1e-6);
            QVERIFY(std::abs(d.y2 - (top + r * R - 150 * PS)) < 1e-6);
            QVERIFY(std::abs((d.y2 - d.y1) - (R - 300 * PS)) < 1e-6);
            // Two columns share the width less one 270-unit gap: (9450 - 270) / 2 = 4590 each, the
            // second starting at 450 + 4590 + 270 = 5310.
            const double D = two ? (W - 300 * PS) / 2 : double(W);
            QCOMPARE(d.width, D);
            QCOMPARE(d.x0, col == 0 ? double(left) : left + D + 300 * PS);
        }
        // The right column ends on the content box's right edge.
        if (two) QVERIFY(std::abs(places.last().x0 + places.last().width - (left + W)) < 1e-6);
    }
    // --- Jumbled Words ---------------------------------------------------------------------
    void splitWords_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("words");
        QTest::newRow("two and two") << QByteArray("the dog sleeps well") << 4;
        // Runs of blanks and blanks at either end yield no empty words.
        QTest::newRow("several blanks") << QByteArray("  the   dog  ") << 2;
        // A line break separates words just as a blank does.
        QTest::newRow("line break") << QByteArray("the\r\ndog\r\nsleeps") << 3;
        QTest::newRow("one word") << QByteArray("dog") << 1;
        // Text of blanks alone splits into no words at all.
        QTest::newRow("nothing") << QByteArray("   ") << 0;
    }
    void splitWords() {
        QFETCH(QByteArray, text);
        QFETCH(int, words);
        QCOMPARE(int(wordsheets::SplitWords(text).size()), words);
        for (const QByteArray& w : wordsheets::SplitWords(text)) {
            // No word keeps a separator inside it.
            QVERIFY(!w.contains(' '));
            QVERIFY(!w.contains('\r') && !w.contains('\n'));
        }
    }

    void twentyWordLimit() {
        const QByteArray twelve = "one two three four five six seven eight nine ten eleven twelve";
        // The words of both lists are added together and the limit is 20: twelve and nine make 21
        // and are refused, twelve and eight make 20 and pass.
        QVERIFY(wordsheets::TooManyWords({twelve}, {"a b c d e f g h i"}));            // 21
        QVERIFY(!wordsheets::TooManyWords({twelve}, {"a b c d e f g h"}));             // 20
        // Repeated blanks and line breaks do not make more words.
        QVERIFY(!wordsheets::TooManyWords({twelve + "    "}, {"a  b\r\nc   d e\r\nf g h"}));
        // One word in each list is well under the limit.
        QVERIFY(wordsheets::TooManyWords({"x"}, {"y"}) == false);
    }

    void jumbleNeverKeepsTheFirstWord() {
        for (int m = 1; m <= 20; ++m) {
            for (quint64 seed = 1; seed <= 200; ++seed) {
                // The seed mixes in m, so each word count sees its own 200 shuffles.
                basic::Random::seed(seed * 31 + quint64(m));
                const QList<int> place = wordsheets::JumblePlaces(m);
                QCOMPARE(int(place.size()), m);
                QSet<int> seen(place.begin(), place.end());
                QCOMPARE(int(seen.size()), m);
                // Places are a permutation of 0 to m - 1, checked by count, distinctness and
                // range.
                for (int r : place) QVERIFY(r >= 0 && r < m);
                // With more than one word, the first word always moves; a single word can only
                // stay where it is.
                if (m > 1) QVERIFY(place[0] != 0);
            }
        }
        // Other words may keep their place.
        bool secondKept = false;
        for (quint64 seed = 1; seed <= 200 && !secondKept; ++seed) {
            basic::Random::seed(seed);
            // Only the first word is forced to move: some seed leaves word 1 in place, so the
            // shuffle is not required to move every word.
            secondKept = wordsheets::JumblePlaces(4)[1] == 1;
        }
        QVERIFY(secondKept);
    }

    void jumbledLineThreeBlanksApart() {
        basic::Random::seed(3);
        const QByteArray line = wordsheets::JumbledLine("the dog  sleeps\r\nwell");
        // Splitting on single blanks leaves empty parts between the blanks, which the next loop
        // drops.
        const QList<QByteArray> parts = line.split(' ');
        QList<QByteArray> words;
        for (const QByteArray& w : parts)
            if (!w.isEmpty()) words << w;
        // The double blank and the line break separate words, leaving four.
        QCOMPARE(int(words.size()), 4);
        QVERIFY(words.first() != "the");
        QVERIFY(!line.startsWith(' ') && !line.endsWith(' '));
        // Four words give three gaps, each of exactly three blanks, and no run of four.
        QCOMPARE(line.count("   "), 3);   // three blanks between words
        QVERIFY(!line.contains("    "));
        // A single word has nothing to jumble and comes back unchanged.
        QCOMPARE(wordsheets::JumbledLine("alone"), QByteArray("alone"));
    }

    // --- Type ---------------------------------------------------------------------------------
    void dashPattern_data() {
        // The charset decides which bytes count as letters: the same bytes are dashed under one
        // charset and kept as they are under the other.
        QTest::addColumn<int>("charset");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("printed");
        QTest::addColumn<QByteArray>("measuring");
        // In every row, letters and digits print as "_ " and measure as "Xl", a blank becomes two
        // blanks in both, and any other byte c stays as "c " and "cl".
        QTest::newRow("hyphen") << 0 << QByteArray("abc-defgh") << QByteArray("_ _ _ - _ _ _ _ _ ")
                                << QByteArray("XlXlXl-lXlXlXlXlXl");
        QTest::newRow("two words") << 0 << QByteArray("abc defg") << QByteArray("_ _ _   _ _ _ _ ")
                                   << QByteArray("XlXlXl  XlXlXlXl");
        QTest::newRow("apostrophe") << 0 << QByteArray("it's") << QByteArray("_ _ ' _ ")
                                    << QByteArray("XlXl'lXl");
        QTest::newRow("western accents") << 0 << QByteArray("\xE9t\xE9 \xDF") << QByteArray("_ _ _   _ ")
                                         << QByteArray("XlXlXl  Xl");
        QTest::newRow("polish letters, western set") << 0 << QByteArray("\xB9\xBF") << QByteArray("\xB9 \xBF ")
                                                     << QByteArray("\xB9l\xBFl");
        QTest::newRow("polish letters") << 238 << QByteArray("\xB9\xBF\xB3") << QByteArray("_ _ _ ")
                                        << QByteArray("XlXlXl");
        QTest::newRow("polish set has no western accents") << 238 << QByteArray("\xE9") << QByteArray("\xE9 ")
                                                           << QByteArray("\xE9l");
        QTest::newRow("digits") << 0 << QByteArray("42!") << QByteArray("_ _ ! ") << QByteArray("XlXl!l");
    }
    void dashPattern() {
        QFETCH(int, charset);
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, printed);
        QFETCH(QByteArray, measuring);
        const DashPattern d = MakeDashPattern(answer, charset, true);
        QCOMPARE(d.printed, printed);
        QCOMPARE(d.measuring, measuring);
        // The printed form is the measuring form with each X turned to an underscore and each l to
        // a blank, so it can be rebuilt from the measuring form alone.
        QCOMPARE(PrintedFromMeasuring(d.measuring), printed);
    }

    void typeColumnSplit_data() {
        QTest::addColumn<double>("P");
        QTest::addColumn<double>("A");
        QTest::addColumn<double>("S");
        QTest::newRow("even") << 1000.0 << 1000.0 << 5000.0;
        // The split follows the prompt share of P + A: 1000 / 2500 of 10000 is 4000.
        QTest::newRow("in proportion") << 1000.0 << 1500.0 << 4000.0;
        // The share is kept between 35 % and 65 % of the width: 100 / 5100 would give about 196,
        // raised to 3500.
        QTest::newRow("raised to 35 %") << 100.0 << 5000.0 << 3500.0;
        QTest::newRow("lowered to 65 %") << 5000.0 << 100.0 << 6500.0;
        // A third of 10000, about 3333, is also under 35 % and comes back as 3500.
        QTest::newRow("truncated") << 1.0 << 2.0 << 3500.0;
        // 1299 / 2000 of 10000 is 6495, just under 65 %, so it is kept as it is.
        QTest::newRow("nearly 65") << 1299.0 << 701.0 << 6495.0;
    }
    void typeColumnSplit() {
        QFETCH(double, P);
        QFETCH(double, A);
        QFETCH(double, S);
        QCOMPARE(wordsheets::TypeColumnSplit(10000, P, A), S);
    }

    // --- Snake --------------------------------------------------------------------------------
    void snakeLetters_data() {
        QTest::addColumn<int>("charset");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("letters");
        // Blanks, apostrophes and hyphens are dropped, and the letters left are upper-cased.
        QTest::newRow("two words") << 0 << QByteArray(" abc defg ") << QByteArray("ABCDEFG");
        QTest::newRow("apostrophe and hyphen") << 0 << QByteArray("it's well-known") << QByteArray("ITSWELLKNOWN");
        QTest::newRow("western") << 0 << QByteArray("\xE9t\xE9") << QByteArray("\xC9T\xC9");
        // Upper-casing follows the charset, so bytes above the ASCII range change by that set's
        // rules.
        QTest::newRow("polish") << 238 << QByteArray("\xB9\xB3\x9F\xBF") << QByteArray("\xA5\xA3\x8F\xAF");
    }
    void snakeLetters() {
        QFETCH(int, charset);
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, letters);
        QCOMPARE(snakesheet::SnakeLetters(answer, charset), letters);
    }

    void snakeRefusal() {
        QVERIFY(!snakesheet::SnakeRefused({"dog", "it's", " a "}, 0));
        // An answer with no letters refuses the whole sheet, even when other answers are fine.
        QVERIFY(snakesheet::SnakeRefused({"dog", "?!..."}, 0));
        QVERIFY(snakesheet::SnakeRefused({"dog", "   "}, 0));
        // A digit alone is enough for an answer to be accepted.
        QVERIFY(!snakesheet::SnakeRefused({"7"}, 0));   // digits count as letters
    }

    void snakeInvariants() {
        const QList<QByteArray> answers = {"sich kuemmern um", "die Kueche", "es ist", "regnerisch",
                                           "Donaudampfschifffahrtskapitaene", "weltbekannt", "zwanzig",
                                           "der Garten", "Montag", "laufen", "Warte darauf", "die Schule",
                                           "der Apfel", "froh", "das Meer", "schnell"};
        for (quint64 seed = 1; seed <= 300; ++seed) {
            basic::Random::seed(seed);
            QList<QByteArray> words;
            for (const QByteArray& a : answers) words << snakesheet::SnakeLetters(a, 0);
            // The grid has 600 cells in rows of 30, the width the neighbour test below assumes.
            const snakesheet::SnakeGrid g = snakesheet::PlaceSnakeWords(words, 0);
            QCOMPARE(int(g.cells.size()), 600);
            QSet<int> used;
            for (const snakesheet::PlacedWord& w : g.placed) {
                // No placed answer is longer than a row's 30 cells.
                QVERIFY(w.letters.size() <= 30);
                QCOMPARE(w.letters, words[w.item]);
                QCOMPARE(int(w.cells.size()), int(w.letters.size()));
                for (int m = 0; m < w.cells.size(); ++m) {
                    const int k = w.cells[m];
                    QVERIFY(k >= 0 && k < 600);
                    // Cells are never shared: the set of used cells grows across all placed
                    // answers.
                    QVERIFY2(!used.contains(k), "a cell holds letters of two answers");
                    used << k;
                    QCOMPARE(g.cells[k], w.letters[m]);
                    if (m > 0) {
                        const int a = w.cells[m - 1];
                        // Neighbours are one row apart (30 cells) or side by side in the same row,
                        // so a path never jumps from a row's end to the next row's start.
                        const bool neighbours = (std::abs(a - k) == 30) || (std::abs(a - k) == 1 && a / 30 == k / 30);
                        QVERIFY2(neighbours, "letters of a path are neighbours");
                    }
                }
            }
            // The 31-letter answer (item 4) is never placed; the others are.
            QCOMPARE(int(g.placed.size()), 15);
            for (const snakesheet::PlacedWord& w : g.placed) QVERIFY(w.item != 4);
            // Filler cells are upper-case characters of the set.
            const QByteArray upperSet = basic::UCase(SheetLetterSet(0));
            // Every cell, filler or placed, is an upper-case character of the set for charset 0.
            for (char c : g.cells) QVERIFY(upperSet.contains(c) && basic::UCase(QByteArray(1, c)) == QByteArray(1, c));
        }
    }

    void snakeGivesUpSilently() {
        // A full row of long words cannot all fit: once one gives up, it and
        // every later word are dropped, the earlier ones stay.
        QList<QByteArray> words;
        // Forty 30-letter words need 1200 cells, twice the 600 the grid has.
        for (int i = 0; i < 40; ++i) words << QByteArray(30, 'A' + i % 26);
        for (quint64 seed = 1; seed <= 5; ++seed) {
            basic::Random::seed(seed);
            const snakesheet::SnakeGrid g = snakesheet::PlaceSnakeWords(words, 0);
            QVERIFY(g.placed.size() < 40);
            // Placed items are numbered 0, 1, 2 and so on with no gap, so placing stops at the
            // first word that fails.
            for (int i = 0; i < g.placed.size(); ++i) QCOMPARE(g.placed[i].item, i);   // a prefix
        }
        // Small limits: a grid of 3 x 1 takes one word of 3 letters, then gives up.
        snakesheet::SnakeLimits tiny;
        tiny.columns = 3;
        tiny.rows = 1;
        tiny.firstCellTries = 5;
        tiny.restarts = 5;
        basic::Random::seed(2);
        const snakesheet::SnakeGrid g = snakesheet::PlaceSnakeWords({"ABC", "DE", "F"}, 0, tiny);
        // "ABC" fills all three cells of the 3 by 1 grid, so "DE" cannot be placed and "F" after
        // it is dropped too.
        QCOMPARE(int(g.placed.size()), 1);
    }

    void solutionFileName() {
        // " solution" goes before the extension.
        QCOMPARE(snakesheet::SolutionPdfPath(QStringLiteral("/tmp/x/snake.pdf")), QStringLiteral("/tmp/x/snake solution.pdf"));
        // Only the last dot starts the extension, so earlier dots stay in the name.
        QCOMPARE(snakesheet::SolutionPdfPath(QStringLiteral("/tmp/x/my.sheet.pdf")),
                 QStringLiteral("/tmp/x/my.sheet solution.pdf"));
        // A path with no extension has the word added at its end.
        QCOMPARE(snakesheet::SolutionPdfPath(QStringLiteral("/tmp/x/snake")), QStringLiteral("/tmp/x/snake solution"));
    }

    // --- Blank Grid ---------------------------------------------------------------------------
    void blankGridDivisors() {
        // Heights and widths mix values that some counts divide and values none of them divide.
        for (long height : {12000L, 12345L, 13999L, 9001L}) {
            for (long width : {9000L, 9451L, 10003L}) {
                for (int rows = 1; rows <= 12; ++rows) {
                    for (int columns = 1; columns <= 5; ++columns) {
                        const blankgrid::GridBox b = blankgrid::BlankGridBox(height, width, rows, columns);
                        // With at most 12 rows, rows + 1 is at most 13, so the height loses at
                        // most 12 units; the width, divided by at most 6, loses at most 5.
                        QVERIFY(b.height <= height && b.height >= height - 12);
                        QVERIFY(b.width <= width && b.width >= width - 5);
                        // Height 12345 with 3 rows: 12345 % 4 = 1, so the box is 12344; with 4
                        // rows, 5 divides 12345 and the height is kept.
                        QCOMPARE(b.height % (rows + 1), 0L);
                        QCOMPARE(b.width % (columns + 1), 0L);
                        // The first such value: none above it divides.
                        for (long v = b.height + 1; v <= height; ++v) QVERIFY(v % (rows + 1) != 0);
                        for (long v = b.width + 1; v <= width; ++v) QVERIFY(v % (columns + 1) != 0);
                        // Row height is exactly the box height over rows + 1, with no rounding
                        // left over.
                        QCOMPARE(b.rowHeight * (rows + 1), double(b.height));
                    }
                }
            }
        }
    }
};

QL_REGISTER_TEST(SheetKindRulesTest)
#include "SheetKindRulesTest.moc"
