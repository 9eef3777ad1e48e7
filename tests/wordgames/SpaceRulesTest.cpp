/*
 * Tests the space-restoring word game. SpaceLetters gives the letter sets. SpaceGame splits words
 * into joined letters plus space and mark breaks, and presses put breaks back. SpaceLine does the
 * same for one dialogue line. SizeSpaceRows picks row font sizes, and a point-by-point reference
 * shows its results are exact. The fake measures make widths and heights predictable. CountingFake
 * and peak-memory checks show that huge text is neither copied whole nor measured past what its
 * box can show.
 */
#include "FakeMeasure.h"
#include "common/PeakMemory.h"
#include "common/TestRegistry.h"
#include "common/PeakMemory.h"
#include "platform/CodePage.h"
#include "wordgames/SpaceRules.h"
#include <QTest>

using namespace wordgames;

namespace {
// The row sizing as it was: every round a point smaller, each line a point
// smaller at a time while wider than its row, marks kept from round to round.
double steppedSpaceRows(TextMeasure& m, std::vector<SpaceRowSize>& rows, double startSize, double scale,
                        double panelHeight) {
    // The round size starts at no less than 1, so the inner loops always step down from a positive
    // size.
    double s = std::max(1.0, startSize);
    double total = 0;
    for (;;) {
        total = 0;
        for (SpaceRowSize& row : rows) {
            // Each row starts again from the round size, not from the size it reached in the last
            // round.
            double size = s;
            for (;;) {
                m.setSize(size);
                // Shrinking stops once the row is no wider than 8800 × scale or has reached 1
                // point. For example, 50 glyphs at 10 units each fit at 17 (500 × 17 = 8500) but
                // not at 18.
                if (!(m.width(row.text) > 8800 * scale) || !(size > 1)) break;
                size -= 1;
            }
            row.size = std::max(1.0, size);
            m.setSize(row.size);
            // An empty row is measured as "W", so it still gets a line's height; every box gets 30
            // × scale of padding.
            const double h = m.height(row.text.isEmpty() ? QByteArray("W") : row.text) + 30 * scale;
            row.boxHeight = h;
            // The mark height only follows the box while the row stays above 15 × scale; at or
            // below that size it keeps the value from an earlier round.
            if (row.size > 15 * scale) row.markHeight = h;
            total += row.markHeight;
        }
        // Rounds stop when the marks fit the panel, or the round size reaches 15 × scale, or it
        // reaches 1 point.
        if (total <= panelHeight || s <= 15 * scale || s <= 1) break;
        s -= 1;
    }
    return total;
}

// Counts the characters it measures.
class CountingFake : public FakeMeasure {
public:
    using FakeMeasure::FakeMeasure;
    // A running total across every width and height call; it is never reset.
    long long characters = 0;
    double width(const QByteArray& t) override {
        characters += t.size();
        return FakeMeasure::width(t);
    }
    double height(const QByteArray& t) override {
        characters += t.size();
        return FakeMeasure::height(t);
    }
};
// Turns test strings into the game's single-byte text through codepage::fromUnicode with code page
// argument 0.
QByteArray w1252(const QString& s) { return codepage::fromUnicode(s, 0); }
// Builds a game from the given words, with a word count equal to their number and the letter set
// SpaceLetters(0, false).
SpaceGame spaceGame(const QList<QByteArray>& words) {
    TextList list(1);
    for (const QByteArray& w : words) list.push_back(w);
    return SpaceGame(list, int(words.size()), SpaceLetters(0, false));
}
// She said: "Go - now!"
SpaceGame sheSaid() {
    // The quotes and the dash only become marks and spaces; the letters left are "ShesaidGonow".
    return spaceGame({"She", "said:", w1252(QStringLiteral(u"“Go")), "-", w1252(QStringLiteral(u"now!”"))});
}
} // namespace

class SpaceRulesTest : public QObject {
    Q_OBJECT
private slots:
    void letterSets() {
        const QByteArray y = w1252(QStringLiteral(u"Ÿ")), div = w1252(QStringLiteral(u"÷"));
        // The second argument adds exactly one letter, which the next lines show is Ÿ.
        QCOMPARE(SpaceLetters(0, false).size(), qsizetype(129));
        QCOMPARE(SpaceLetters(0, true).size(), qsizetype(130));
        QCOMPARE(SpaceLetters(238, true).size(), qsizetype(89));
        QVERIFY(!SpaceLetters(0, false).contains(y));
        QVERIFY(SpaceLetters(0, true).contains(y));
        QVERIFY(SpaceLetters(0, false).contains(div));
        QVERIFY(!SpaceLetters(0, false).contains(w1252(QStringLiteral(u"×"))));
    }

    void breaksComeFromTheWords() {
        const SpaceGame g = sheSaid();
        // Letter text keeps only the letters, with every space and mark taken out.
        QCOMPARE(g.LetterText, QByteArray("ShesaidGonow"));
        QCOMPARE(g.spaceBreaks.size(), size_t(2));
        QCOMPARE(g.markBreaks.size(), size_t(2));
        // Positions count letters: "She" ends at 3, "said" at 7, "Go" at 9 and "now" at 12. Breaks
        // of plain spaces and a dash go to spaceBreaks, and breaks with punctuation go to
        // markBreaks.
        QCOMPARE(g.spaceBreaks[0].pos, 3);
        QCOMPARE(g.spaceBreaks[0].text, QByteArray(" "));
        QCOMPARE(g.markBreaks[0].pos, 7);
        QCOMPARE(g.markBreaks[0].text, QByteArray(": ") + w1252(QStringLiteral(u"“")));
        QCOMPARE(g.spaceBreaks[1].pos, 9);
        QCOMPARE(g.spaceBreaks[1].text, QByteArray(" - "));
        QCOMPARE(g.markBreaks[1].pos, 12);
        QCOMPARE(g.markBreaks[1].text, w1252(QStringLiteral(u"!” ")));
        // Two space breaks and two mark breaks make four to find.
        QCOMPARE(g.score.BreakTotal, 4);
    }

    void pressesPutBreaksBackAndShiftLaterOnes() {
        SpaceGame g = sheSaid();
        // A right press inserts the break's text (here one space) and moves the caret past it,
        // from 3 to 4.
        auto r = g.press(3);
        QCOMPARE(r.inserted, 1);
        QCOMPARE(r.caret, 4);
        QCOMPARE(g.LetterText, QByteArray("She saidGonow"));
        // The earlier insert moved every later position on by one.
        r = g.press(8);   // the old 7
        QCOMPARE(g.LetterText, QByteArray("She said: ") + w1252(QStringLiteral(u"“")) + "Gonow");
        // Two breaks found out of four.
        QCOMPARE(g.score.counterText("out of", "Finished!"), QByteArray("2 out of 4"));
        // A press on a place already found finds nothing and is counted.
        r = g.press(3);
        QCOMPARE(r.inserted, 0);
        // ClickCount counts misses too: three presses so far, two of them hits.
        QCOMPARE(g.score.ClickCount, 3);
        // "She said: “" is 11 bytes, so "Go" ends at 13 and the " - " goes there.
        g.press(13);
        // After that insert the text is 19 bytes long; a press at 19 adds "!” ".
        g.press(19);   // the end of the text: the closing marks
        QCOMPARE(g.LetterText, w1252(QStringLiteral(u"She said: “Go - now!”")));
        QVERIFY(g.score.finished());
        QCOMPARE(g.score.counterText("out of", "Finished!"), QByteArray("Finished!"));
        // Four hits out of five counted presses (3, 8, 3, 13, 19) give 80%.
        QCOMPARE(g.score.percentText(), QByteArray("80%"));
        // After the end presses are neither counted nor acted on.
        QVERIFY(!g.press(0).counted);
        // The press after the finish leaves the count at five.
        QCOMPARE(g.score.ClickCount, 5);
    }

    // A huge word (a broken file's) is held as far as the box shows it, not
    // copied whole; the breaks past what shows are not played (no click
    // could reach them), one in the shown part is found as before.
    void hugeWordHeldAsFarAsShown() {
        const qsizetype n = 16'000'000;
        const QByteArray word(n, 'w');
        SpaceGame g;
        // PeakRise reports how far peak memory rose while the game was built.
        const long long rise = peaktest::PeakRise([&] { g = spaceGame({"Go,", word, "now!"}); });
        // The letter text stops at MostShownChars bytes, so "now" never enters it.
        QCOMPARE(g.LetterText, "Go" + word.left(codepage::MostShownChars - 2));
        // The break between the huge word and "now!" lies past the shown part, so it is not
        // counted.
        QCOMPARE(g.score.BreakTotal, 1);   // ", "
        const SpaceGame::PressResult r = g.press(2);
        // The comma and the space go in together: two bytes.
        QCOMPARE(r.inserted, 2);
        QVERIFY(g.LetterText.startsWith("Go, www"));
        // A rise under a quarter of the word's size shows that the word was never copied whole.
        QL_VERIFY_PEAK_BELOW(rise, n / 4);
    }

    void tidyKeepsPositions() {
        // The words join to "Hellohowareyou" (14 letters).
        SpaceGame g = spaceGame({"Hello,", "how", "are|vbCrLf|", "you?"});
        // A letter-ending word with a line marker is a mark break of its bars.
        QCOMPARE(g.markBreaks.size(), size_t(3));
        QCOMPARE(g.markBreaks[1].text, QByteArray("|| "));
        // The presses are worked out from the growing text. The press at 5 adds ", " (16 bytes)
        // and the press at 10 adds " " (17). At 14 come three bytes of tidied line break, and 20
        // is the end, where "?" goes.
        const QList<int> presses = {5, 10, 14, 20};
        for (int c : presses) {
            const int before = int(g.LetterText.size());
            const auto r = g.press(c);
            QVERIFY2(r.inserted > 0, QByteArray::number(c).constData());
            // Tidying changes no length but (at most) the end's blank.
            QVERIFY(g.LetterText.size() >= before + r.inserted - 1);
        }
        // The stored bars and marker come out as a CR LF after a space.
        QCOMPARE(g.LetterText, QByteArray("Hello, how are \r\nyou?"));
        QVERIFY(g.score.finished());
    }

    void halfThePressesRight() {
        // The presses at 1 and 2 fall inside "Hello" and miss. The press at 5 finds ", " and then
        // 10 finds the space after "how".
        SpaceGame g = spaceGame({"Hello,", "how", "are", "you?"});
        g.press(1);
        g.press(5);
        g.press(2);
        g.press(10);
        QCOMPARE(g.score.FoundCount, 2);
        // Two of four presses right gives 50%.
        QCOMPARE(g.score.percentText(), QByteArray("50%"));
    }

    void punctuationAtTheEnds() {
        SpaceGame g = spaceGame({w1252(QStringLiteral(u"¿Qué")), "tal?"});
        // The leading "¿" is a mark break at position 0, before any letter.
        QCOMPARE(g.markBreaks.front().pos, 0);
        g.press(0);
        QVERIFY(g.LetterText.startsWith(w1252(QStringLiteral(u"¿"))));
        // The end position takes the closing "?". The space between the words is never pressed, so
        // it stays out of the final text.
        const auto r = g.press(int(g.LetterText.size()));
        QVERIFY(r.inserted > 0);
        QCOMPARE(g.LetterText, w1252(QStringLiteral(u"¿Quétal?")));
    }

    void dialogueLineRuns() {
        // The letter set with Ÿ counted is used for dialogue lines.
        SpaceLine line("Hello, how are you?", SpaceLetters(0, true));
        QCOMPARE(line.text, QByteArray("Hellohowareyou"));
        QCOMPARE(line.letterRunPos, (std::vector<int>{1, 6, 9, 12}));
        // Four breaks: ", ", two spaces and the final "?".
        QCOMPARE(line.breakCount(), 4);
        // A hit returns how many bytes it put in.
        QCOMPARE(line.press(5), 2);
        QCOMPARE(line.text, QByteArray("Hello, howareyou"));
        // Position 3 lies inside "Hello", so it returns 0 and the text is unchanged.
        QCOMPARE(line.press(3), 0);      // a miss
        QCOMPARE(line.press(10), 1);
        QCOMPARE(line.text, QByteArray("Hello, how areyou"));
        // The end mark can be found before a space break further in.
        QCOMPARE(line.press(int(line.text.size())), 1);
        QCOMPARE(line.text, QByteArray("Hello, how areyou?"));
        // Position 14 now lies between "are" and "you".
        QCOMPARE(line.press(14), 1);
        QCOMPARE(line.text, QByteArray("Hello, how are you?"));
        QVERIFY(line.complete());
        // Once every break is found, presses return -1.
        QCOMPARE(line.press(2), -1);     // a complete line does not count
    }

    // A press before the last letter is no press at the end: the end mark
    // waits for the caret after the last letter.
    void dialogueLineEndMarkOnlyAtTheEnd_data() {
        QTest::addColumn<QList<int>>("before");   // presses that find breaks first
        QTest::addColumn<int>("caret");
        // Position 13 is between the last two letters of "Hellohowareyou". After the three space
        // presses the text is "Hello, how are you" (18 bytes), so the same spot is 17.
        QTest::newRow("between o and u of you") << QList<int>{} << 13;
        QTest::newRow("the same after the other breaks") << QList<int>{5, 10, 14} << 17;
    }
    void dialogueLineEndMarkOnlyAtTheEnd() {
        QFETCH(QList<int>, before);
        QFETCH(int, caret);
        SpaceLine line("Hello, how are you?", SpaceLetters(0, true));
        for (int c : before) QVERIFY(line.press(c) > 0);
        const QByteArray text = line.text;
        QCOMPARE(text.right(2), QByteArray("ou"));
        QCOMPARE(caret, int(text.size()) - 1);
        // A press one before the end is only a miss: the text stays the same, nothing is found and
        // the end is not shown.
        QCOMPARE(line.press(caret), 0);
        QCOMPARE(line.text, text);
        QVERIFY(!line.endShown);
        QCOMPARE(line.found, int(before.size()));
        // Only the caret after the last letter shows the "?".
        QCOMPARE(line.press(caret + 1), 1);
        QCOMPARE(line.text, text + "?");
    }

    void dialogueLineOddities_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("shown");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QByteArray>("after");
        // A line of blanks or of one mark shows no letters, and a press at 0 brings all of it
        // back. "¡Hola!" shows "Hola", and a press at 0 adds only the opening mark. Ÿ counts as a
        // letter, so the press at 3 restores the space.
        QTest::newRow("blank line") << QByteArray("   ") << QByteArray() << 0 << QByteArray("   ");
        QTest::newRow("one mark") << QByteArray("!") << QByteArray() << 0 << QByteArray("!");
        QTest::newRow("leading mark") << w1252(QStringLiteral(u"¡Hola!")) << QByteArray("Hola") << 0
                                      << w1252(QStringLiteral(u"¡Hola"));
        QTest::newRow("Y diaeresis is a letter") << w1252(QStringLiteral(u"aŸb c")) << w1252(QStringLiteral(u"aŸbc"))
                                                 << 3 << w1252(QStringLiteral(u"aŸb c"));
    }
    void dialogueLineOddities() {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, shown);
        QFETCH(int, caret);
        QFETCH(QByteArray, after);
        SpaceLine line(stored, SpaceLetters(0, true));
        QCOMPARE(line.text, shown);
        QVERIFY(line.press(caret) > 0);
        QCOMPARE(line.text, after);
    }

    // A dialogue line of one huge word (a broken file's): its one run of
    // letters is the line itself, shared, not grown a letter at a time; a
    // mark past what shows is not played. A line of very many runs makes
    // them no further than it shows.
    void hugeRunSharesTheLine() {
        const qsizetype n = 32'000'000;
        const QByteArray stored = QByteArray(n, 'w');
        const QByteArray marked = stored + "!";
        SpaceLine line, withMark;
        const long long rise = peaktest::PeakRise([&] {
            line = SpaceLine(stored, SpaceLetters(0, true));
            withMark = SpaceLine(marked, SpaceLetters(0, true));
        });
        QCOMPARE(int(line.letterRuns.size()), 1);
        QCOMPARE(line.breakCount(), 0);
        // The single run's text shares the stored line's data: the pointers are equal.
        QCOMPARE(line.text.constData(), stored.constData());
        QCOMPARE(withMark.text.size(), n);
        // The "!" lies past what shows, so the marked line has no break to play.
        QCOMPARE(withMark.breakCount(), 0);
        QByteArray manyRuns;
        // Each "ab, " is one run of two letters and four stored bytes.
        for (int i = 0; i < 1'000'000; ++i) manyRuns += "ab, ";
        const SpaceLine many(manyRuns, SpaceLetters(0, true));
        // Runs are made only as far as ShownReachChars reaches: one per four bytes, rounded up.
        QCOMPARE(int(many.letterRuns.size()), int(codepage::ShownReachChars + 3) / 4);
        QCOMPARE(many.text, QByteArray("ab").repeated(int(many.letterRuns.size())));
        // The construction may raise peak memory by less than 1.25 × n.
        QL_VERIFY_PEAK_BELOW(rise, 1.25 * n);
    }

    void longLinesHaveNoRunLimit() {
        QByteArray stored;
        // 45 runs of "ab, " are 180 bytes, and every run and break is kept.
        for (int i = 0; i < 45; ++i) stored += "ab, ";
        SpaceLine line(stored, SpaceLetters(0, true));
        QCOMPARE(int(line.letterRuns.size()), 45);
        QCOMPARE(line.breakCount(), 45);
    }

    void rowSizingEnds_data() {
        QTest::addColumn<double>("lineFactor");
        QTest::addColumn<int>("rows");
        QTest::addColumn<double>("size");
        QTest::addColumn<bool>("fits");
        // 14 rows of a tall font (a line 40 x size high) never fit 5535 at 16 pt.
        QTest::newRow("14 tall rows stop at 15 pt") << 40.0 << 14 << 15.0 << false;
        // Ordinary rows of 14 × size fit at the start size of 24.
        QTest::newRow("14 ordinary rows") << 14.0 << 14 << 24.0 << true;
        QTest::newRow("3 ordinary rows") << 14.0 << 3 << 24.0 << true;
    }
    void rowSizingEnds() {
        QFETCH(double, lineFactor);
        QFETCH(int, rows);
        QFETCH(double, size);
        QFETCH(bool, fits);
        // The fake's two arguments set the width per glyph and the line-height factor used in the
        // expected values.
        FakeMeasure m(5, lineFactor);
        std::vector<SpaceRowSize> r(static_cast<size_t>(rows));
        for (SpaceRowSize& row : r) row.text = "Hellohowareyou";
        const double h = SizeSpaceRows(m, r, 24, 1.0, 5535);
        // Only the case that ends at 15 points reports a total above the panel.
        QCOMPARE(h <= 5535, fits);
        for (const SpaceRowSize& row : r) QCOMPARE(row.size, size);
    }

    void wideRowShrinksToTheRowWidth() {
        FakeMeasure m(10, 14);
        std::vector<SpaceRowSize> r(1);
        r[0].text = QByteArray(50, 'x');
        SizeSpaceRows(m, r, 24, 1.0, 5535);
        QCOMPARE(r[0].size, 17.0);   // 500 x 17 <= 8800
        // Mark height is the line height at 17 points plus 30 × scale of padding.
        QCOMPARE(r[0].markHeight, 14 * 17 + 30.0);
        r[0].text += QByteArray(20, 'x');
        // The text grows to 70 glyphs, so 12 points fit (8400 ≤ 8800) and 13 do not (9100).
        RefitSpaceRow(m, r[0], 1.0);
        QCOMPARE(r[0].size, 12.0);
        // After a refit the box height has no padding added.
        QCOMPARE(r[0].boxHeight, 14 * 12.0);
    }

    // The rounds are bisected; sizes, boxes, marks and the total are those
    // of the point-by-point rounds, marks carried from round to round.
    void rowSizingAsStepped_data() {
        QTest::addColumn<QList<int>>("lengths");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("panel");
        QTest::addColumn<double>("lineFactor");
        // The rows cover fitting at once, several rounds, a stop at 15 with kept marks, and long
        // lines below 15 early. They also cover a smaller scale, a half-point start, a start below
        // 15, empty rows and a line too wide for any size.
        QTest::newRow("fits at once") << QList<int>{10, 20, 5} << 24.0 << 1.0 << 5535.0 << 14.0;
        QTest::newRow("a few rounds") << QList<int>{10, 20, 5, 8, 12, 9, 14, 3, 11} << 24.0 << 1.0 << 5535.0
                                      << 30.0;
        QTest::newRow("stops at 15, marks kept") << QList<int>{10, 20, 5, 8, 12, 9, 14, 3, 11, 4, 6, 7, 13, 2}
                                                 << 24.0 << 1.0 << 5535.0 << 40.0;
        QTest::newRow("long lines below 15 early") << QList<int>{150, 200, 5, 8, 12, 9, 14} << 24.0 << 1.0
                                                   << 2000.0 << 30.0;
        QTest::newRow("small scale") << QList<int>{10, 120, 5, 8, 12, 9} << 20.0 << 0.6 << 2500.0 << 30.0;
        QTest::newRow("half-point start") << QList<int>{10, 60, 5, 8, 12, 9, 40} << 22.5 << 1.0 << 3000.0
                                          << 25.0;
        QTest::newRow("start below 15") << QList<int>{10, 60, 5} << 12.0 << 1.0 << 100.0 << 25.0;
        QTest::newRow("empty rows") << QList<int>{0, 0, 30, 0} << 24.0 << 1.0 << 1500.0 << 30.0;
        QTest::newRow("line wider than any size") << QList<int>{3000, 10, 20} << 24.0 << 1.0 << 1200.0 << 25.0;
    }
    void rowSizingAsStepped() {
        QFETCH(QList<int>, lengths);
        QFETCH(double, start);
        QFETCH(double, scale);
        QFETCH(double, panel);
        QFETCH(double, lineFactor);
        std::vector<SpaceRowSize> want, got;
        for (int n : lengths) {
            SpaceRowSize row;
            row.text = QByteArray(n, 'x');
            want.push_back(row);
        }
        // Both vectors start from identical rows, so any difference comes from the sizing alone.
        got = want;
        FakeMeasure m(5, lineFactor);
        const double wantTotal = steppedSpaceRows(m, want, start, scale, panel);
        // The total must match exactly, not just approximately.
        QCOMPARE(SizeSpaceRows(m, got, start, scale, panel), wantTotal);
        for (size_t i = 0; i < want.size(); ++i) {
            QCOMPARE(got[i].size, want[i].size);
            QCOMPARE(got[i].boxHeight, want[i].boxHeight);
            QCOMPARE(got[i].markHeight, want[i].markHeight);
        }
    }

    // A line of megabytes is measured only as far as its row can show it.
    void hugeRowIsMeasuredByWhatShows() {
        CountingFake m(5, 30);
        std::vector<SpaceRowSize> rows(3);
        // A 4 MiB row with ten units per glyph at 1 point is still far wider than 8800.
        rows[0].text = QByteArray(4 << 20, 'x');
        rows[1].text = "Hellohowareyou";
        rows[2].text = QByteArray(5000, 'y');
        SizeSpaceRows(m, rows, 24, 1.0, 1500);
        // The huge row ends at the 1-point floor.
        QCOMPARE(rows[0].size, 1.0);
        // Fewer than a quarter of that row's bytes were ever passed to the measure.
        QVERIFY(m.characters < (4 << 20) / 4);
    }
};

// Registers the test class with the shared test registry.
QL_REGISTER_TEST(SpaceRulesTest)
#include "SpaceRulesTest.moc"
