/*
 * Tests the typing game's rules. The rules covered are how an answer is masked by a code page's
 * guessable letters, how each key is judged against the next hidden character, how presses and the
 * cut percentage score are counted, how Enter walks down the lines, the row geometry for a given
 * line count, and how a huge answer is masked within a memory bound. Each test builds a Game from
 * answer lines and a GuessableLetters set, drives it through press, keyboardKey or select, and
 * checks its counters and line state. Data-driven slots pair a _data table with a body that
 * fetches its columns by name.
 */
#include "actiongames/TypeRules.h"
#include "common/PeakMemory.h"
#include "common/TestRegistry.h"
#include "platform/CodePage.h"
#include "wordgames/RunningText.h"
#include <QTest>

using namespace typing;
using wordgames::KeyGroup;

namespace {
// Code-page bytes from a Latin-1 literal written with \x escapes.
QByteArray typeCp(const char* s) { return QByteArray(s); }
// Builds n hidden marks in a row, which is how a masked run of n hidden characters looks.
QByteArray typeMarks(int n) { return QByteArray(n, char(wordgames::HiddenLetterMark)); }
// Feeds the upper-case character's code to keyboardKey and returns the Result it filled; whether
// the key was taken at all is dropped.
Game::Result typeLetter(Game& g, char upper) {
    Game::Result r;
    g.keyboardKey(int(upper), r);
    return r;
}
} // namespace

class TypeRulesTest : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the charset, the answer, the expected masked form and the hidden count;
    // spaces and punctuation stay in clear. Worked row: in "It's 2, ok?" the characters I, t, s,
    // 2, o and k are hidden, which makes 6.
    void maskTable_data() {
        QTest::addColumn<int>("charset");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("masked");
        QTest::addColumn<int>("hidden");
        const QByteArray m = QByteArray(1, char(wordgames::HiddenLetterMark));
        QTest::newRow("accents") << 0 << typeCp("caf\xE9 \xC9t\xE9") << typeMarks(4) + " " + typeMarks(3) << 7;
        QTest::newRow("sharp s, oe, y diaeresis") << 0 << typeCp("\xDF\x9C\xFF") << typeMarks(3) << 3;
        QTest::newRow("digits and punctuation") << 0 << QByteArray("It's 2, ok?") << m + m + "'" + m + " " + m + ", " + m + m + "?" << 6;
        QTest::newRow("nothing to hide") << 0 << QByteArray("?!") << QByteArray("?!") << 0;
        // Under charset 238 the guessable set differs from charset 0: the last row keeps in clear
        // a character that charset 0 hides, so only 3 are hidden.
        QTest::newRow("Polish letters") << 238 << typeCp("\xBF\xF3\xB3w") << typeMarks(4) << 4;
        QTest::newRow("Polish keeps e acute") << 238 << typeCp("caf\xE9") << typeMarks(3) + "\xE9" << 3;
    }
    void maskTable() {
        QFETCH(int, charset);
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, masked);
        QFETCH(int, hidden);
        // The line keeps the full answer next to its mask, and checking full proves masking leaves
        // the answer unchanged.
        const TypeLine l = MaskAnswer(answer, wordgames::GuessableLetters(charset));
        QCOMPARE(l.masked(), masked);
        QCOMPARE(l.hidden, hidden);
        QCOMPARE(l.full, answer);
    }

    // Which key reveals the next hidden character.
    void keyJudging_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("index");
        QTest::addColumn<QByteArray>("c");
        QTest::addColumn<QByteArray>("partner");
        QTest::addColumn<bool>("right");
        // Index is the key's place within its group. The first two rows show one letter key with
        // its capital partner revealing either case. "E on e acute" shows a plain letter key does
        // not reveal an accented letter, which needs its key in the Accent group.
        QTest::newRow("letter key for capital") << QByteArray("Ant") << int(KeyGroup::Letter) << 0 << QByteArray("a") << QByteArray("A") << true;
        QTest::newRow("letter key for small") << QByteArray("ant") << int(KeyGroup::Letter) << 0 << QByteArray("a") << QByteArray("A") << true;
        QTest::newRow("E on e acute") << typeCp("\xE9t\xE9") << int(KeyGroup::Letter) << 4 << QByteArray("e") << QByteArray("E") << false;
        QTest::newRow("accent key for its capital") << typeCp("\xC9t\xE9") << int(KeyGroup::Accent) << 10 << typeCp("\xE9") << typeCp("\xC9") << true;
        QTest::newRow("digit") << QByteArray("7a") << int(KeyGroup::Digit) << 7 << QByteArray("7") << QByteArray() << true;
        QTest::newRow("wrong digit") << QByteArray("7a") << int(KeyGroup::Digit) << 1 << QByteArray("1") << QByteArray() << false;
    }
    void keyJudging() {
        QFETCH(QByteArray, answer);
        QFETCH(int, group);
        QFETCH(int, index);
        QFETCH(QByteArray, c);
        QFETCH(QByteArray, partner);
        QFETCH(bool, right);
        Game g({answer}, wordgames::GuessableLetters(0));
        const Game::Result r = g.press(KeyGroup(group), index, c, partner);
        QCOMPARE(r.outcome, right ? Game::Outcome::Right : Game::Outcome::Wrong);
        // A press counts once whether right or wrong; only a wrong key is left blocked.
        QCOMPARE(g.keyPresses(), 1);
        QCOMPARE(g.blocked(KeyGroup(group), index), !right);
        // The revealed character keeps the answer's own case.
        if (right) QCOMPARE(g.line(0).masked().left(1), answer.left(1));
    }

    // The keyboard stands for letters and digits only, keypad digits as
    // digits; a blocked key and a line with nothing hidden count nothing.
    void keyboardAndUncountedKeys() {
        Game g({"B2", "?!"}, wordgames::GuessableLetters(0));
        Game::Result r;
        // Keys outside letters and digits, such as 32 (the space code) and 106, return false and
        // leave the game untouched.
        QVERIFY(!g.keyboardKey(32, r));
        QVERIFY(!g.keyboardKey(106, r));   // keypad "*"
        // The first C is wrong and blocks its key, so the repeat is Ignored and the press count
        // stays at 1.
        QCOMPARE(typeLetter(g, 'C').outcome, Game::Outcome::Wrong);
        QCOMPARE(typeLetter(g, 'C').outcome, Game::Outcome::Ignored);   // blocked
        QCOMPARE(g.keyPresses(), 1);
        QCOMPARE(typeLetter(g, 'B').outcome, Game::Outcome::Right);
        QVERIFY(!g.blocked(KeyGroup::Letter, 2));   // a right key frees them all
        QVERIFY(g.select(1, true));
        QCOMPARE(typeLetter(g, 'A').outcome, Game::Outcome::Ignored);   // nothing hidden
        QVERIFY(g.select(0, false));
        // Keypad code 98 counts as the digit 2 and reveals the last hidden character of the game,
        // so both lineComplete and finished are set.
        QVERIFY(g.keyboardKey(98, r));              // keypad 2
        QCOMPARE(r.outcome, Game::Outcome::Right);
        QVERIFY(r.lineComplete);
        QVERIFY(r.finished);
        QCOMPARE(typeLetter(g, 'A').outcome, Game::Outcome::Ignored);   // complete line
        // The three counted presses are the wrong C, the right B and the keypad 2; no Ignored
        // press counts.
        QCOMPARE(g.keyPresses(), 3);
        QVERIFY(!g.select(1, true));   // no line is chosen after the finish
    }

    // Five right and one wrong: 83 per cent.
    void scoreIsTheWholePercent() {
        // Trace: A is right, X is wrong, and B to E are right, giving 5 right of 6 presses; 500 /
        // 6 = 83.33, which is cut to 83. ScorePercent(0, 0) yields 0 instead of dividing by zero.
        Game g({"abcde"}, wordgames::GuessableLetters(0));
        typeLetter(g, 'A');
        typeLetter(g, 'X');
        for (char c : {'B', 'C', 'D', 'E'}) typeLetter(g, c);
        QCOMPARE(g.rightKeys(), 5);
        QCOMPARE(g.keyPresses(), 6);
        QCOMPARE(g.score(), 83);
        QCOMPARE(ScorePercent(0, 0), 0);
    }

    // The percentage is cut, never rounded: 2 of 3 is 66.
    void scorePercentIsCut_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("presses");
        QTest::addColumn<int>("score");
        // Keys are fed in order. For "AXB", 200 / 3 = 66.67 is cut to 66; for "AXY", only A is
        // right, giving 33.
        QTest::newRow("2 right of 3") << QByteArray("ab") << QByteArray("AXB") << 2 << 3 << 66;
        QTest::newRow("1 right of 3") << QByteArray("abc") << QByteArray("AXY") << 1 << 3 << 33;
        QTest::newRow("5 right of 6") << QByteArray("abcde") << QByteArray("AXBCDE") << 5 << 6 << 83;
        QTest::newRow("all right") << QByteArray("ab") << QByteArray("AB") << 2 << 2 << 100;
    }
    void scorePercentIsCut() {
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, keys);
        QFETCH(int, right);
        QFETCH(int, presses);
        QFETCH(int, score);
        Game g({answer}, wordgames::GuessableLetters(0));
        for (char c : keys) typeLetter(g, c);
        QCOMPARE(g.rightKeys(), right);
        QCOMPARE(g.keyPresses(), presses);
        QCOMPARE(g.score(), score);
        // Game::score must agree with ScorePercent over the same right and press counts.
        QCOMPARE(ScorePercent(right, presses), score);
    }

    // Nothing hidden at all: 0 out of 0, never finished.
    void nothingToHideNeverFinishes() {
        Game g({"?!", "..."}, wordgames::GuessableLetters(0));
        QCOMPARE(g.totalHidden(), 0);
        QVERIFY(!g.finished());
        // No line has a hidden character, so every letter is Ignored.
        QCOMPARE(typeLetter(g, 'A').outcome, Game::Outcome::Ignored);
    }

    // Enter walks down while armed: armed at load, by a prompt click and by
    // a completed line; every accepted key disarms, also on a complete line;
    // a click on the answer leaves the arming as it was.
    void armingSequences() {
        Game g({"a", "b", "c", "d"}, wordgames::GuessableLetters(0));
        QVERIFY(g.armed());
        QVERIFY(g.next());
        QCOMPARE(g.current(), 1);
        typeLetter(g, 'X');
        QVERIFY(!g.armed());
        QVERIFY(!g.next());
        QVERIFY(g.select(2, false));
        QVERIFY(!g.armed());
        QVERIFY(!g.next());
        QCOMPARE(typeLetter(g, 'C').outcome, Game::Outcome::Right);
        QVERIFY(g.armed());
        typeLetter(g, 'Q');   // complete line: not counted, but disarms
        QVERIFY(!g.armed());
        QVERIFY(g.select(2, true));
        QVERIFY(g.next());
        QCOMPARE(g.current(), 3);
        QVERIFY(!g.next());   // the last line
    }

    void rowGeometryTable_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("pitch");
        QTest::addColumn<int>("gap");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("font");
        // Up to 4 lines the pitch and gap stay fixed and top0 rises by 705 (half of 1410) per line
        // removed. From 6 lines on, top0 stays at 600 and the gap at 30, and the pitch shares 5760
        // among the lines: 960 × 6 = 720 × 8 = 480 × 12 = 360 × 16. The font size shrinks from 8
        // lines on.
        const struct { int n; double pitch; int gap; double top, font; } rows[] = {
            {1, 1410, 480, 3015, 24}, {2, 1410, 480, 2310, 24}, {3, 1410, 480, 1605, 24}, {4, 1410, 480, 900, 24},
            {5, 1152, 222, 711, 24},  {6, 960, 30, 600, 24},    {8, 720, 30, 600, 22},    {12, 480, 30, 600, 18},
            {16, 360, 30, 600, 14},
        };
        for (const auto& r : rows)
            QTest::newRow(qPrintable(QString::number(r.n))) << r.n << r.pitch << r.gap << r.top << r.font;
    }
    void rowGeometryTable() {
        QFETCH(int, n);
        QFETCH(double, pitch);
        QFETCH(int, gap);
        QFETCH(double, top);
        QFETCH(double, font);
        const RowGeometry g = RowsFor(n);
        QCOMPARE(g.pitch, pitch);
        QCOMPARE(g.gap, gap);
        QCOMPARE(g.top0, top);
        QCOMPARE(g.fontSize, font);
        // In each row with n ≤ 6, pitch minus gap is 930 (1410 − 480, 1152 − 222, 960 − 30), and
        // the box height is checked against that value.
        if (n <= 6) QCOMPARE(g.boxHeight(), 930.0);
    }

    // A huge answer (a broken file's): the game keeps no marked copy of
    // it, and the label gets what it shows of it; the marks still count
    // every letter, and a found letter shows in the answer's place.
    void hugeAnswerIsMaskedWithoutCopy() {
        // PeakRise measures the peak memory growth inside the lambda. The bound of n / 4 (8
        // million bytes) is below the answer's own size, so keeping a masked copy of all n
        // characters would fail the test.
        const qsizetype n = 32'000'000;
        const QByteArray answer(n, 'w');
        Game g;
        QByteArray shown;
        const long long rise = peaktest::PeakRise([&] {
            g = Game({answer}, wordgames::GuessableLetters(0));
            shown = ShownMask(g.line(0).masked());
        });
        QCOMPARE(g.line(0).hidden, int(n));
        QCOMPARE(g.line(0).firstHidden(), 0);
        // ShownMask yields MostShownChars marks, and masked() itself holds only ShownReachChars
        // characters rather than n, while hidden still counts every letter.
        QCOMPARE(shown, QByteArray(codepage::MostShownChars, char(0x95)));
        QCOMPARE(g.line(0).masked().size(), codepage::ShownReachChars);
        // Letter index 22 is w when a is 0, matching the index use in keyJudging; one press
        // reveals the first w and moves firstHidden to 1.
        QCOMPARE(g.press(KeyGroup::Letter, 22, "w", "W").outcome, Game::Outcome::Right);
        QCOMPARE(g.line(0).firstHidden(), 1);
        // The found letter shows as "w" in the first place, followed by the remaining marks.
        QCOMPARE(ShownMask(g.line(0).masked()), "w" + QByteArray(codepage::MostShownChars - 1, char(0x95)));
        QL_VERIFY_PEAK_BELOW(rise, n / 4);
    }
};

// Registers the class with the test registry; the moc include supplies the meta-object code that
// Q_OBJECT declares.
QL_REGISTER_TEST(TypeRulesTest)
#include "TypeRulesTest.moc"
