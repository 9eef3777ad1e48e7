/*
 * Checks the click-and-fill letter game's rules: guessing from the caret, blocked keys, buying a
 * letter with an armed token, the seeded 50:50, the next-letter help, the counters and accented or
 * digit keys. Each test builds its own game from words through gameOf, sets up the masked text and
 * caret directly through the game's public fields, then drives guess, click, buy or a help and
 * compares the outcome, caret, counters and key states. The tests share no game; only
 * seededFiftyFifty relies on seeding the shared random generator right before each draw.
 */
#include "common/TestRegistry.h"
#include "platform/Basic.h"
#include "wordgames/ClickFillRules.h"
#include <QTest>

using namespace wordgames;

namespace {
// The list starts with one element before the words, and the word count passed is the number of
// words given; the same guessable-letter set goes both into the built text and into the game.
ClickFillGame gameOf(const QList<QByteArray>& words) {
    TextList list(1);
    for (const QByteArray& w : words) list.push_back(w);
    const QByteArray set = GuessableLetters(0);
    return ClickFillGame(BuildWordListText(list, int(words.size()), set), set);
}
// A press of the letter key for one character, used both as the key's label and as what is
// guessed.
KeyPress letter(char ch) { return PressOfKey(KeyGroup::Letter, QByteArray(1, ch), 0); }
// Maps a lowercase letter to its key's index, 'a' to 0 and 'h' to 7; only lowercase letters give
// indexes in the letter keys' range.
int letterIndex(char ch) { return ch - 'a'; }
ClickFillGame::Outcome typeLetter(ClickFillGame& g, char ch) {
    return g.guess(KeyGroup::Letter, letterIndex(ch), letter(ch));
}
// Replaces the hidden-letter mark with '#' so an expected masked text can be written plainly, as
// "##  cd".
QByteArray shown(const QByteArray& masked) { return QByteArray(masked).replace(HiddenLetterMark, '#'); }
} // namespace

class ClickFillRulesTest : public QObject {
    Q_OBJECT
private slots:
    // Each row sets which positions are uncovered first, where the caret starts, the key typed,
    // and the expected outcome, caret and attempt count.
    void scanFromCaret_data() {
        QTest::addColumn<QList<int>>("revealed");
        QTest::addColumn<int>("caret");
        QTest::addColumn<char>("key");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("caretAfter");
        QTest::addColumn<int>("attempts");
        using O = ClickFillGame::Outcome;
        // "Hello  world": H0 e1 l2 l3 o4, w7 o8 r9 l10 d11
        QTest::newRow("right at the first hidden") << QList<int>{} << 0 << 'h' << int(O::Right) << 1 << 1;
        // From caret 0 the hidden H is the target, so 'e' is wrong: the caret stays at 0 and one
        // attempt is counted.
        QTest::newRow("wrong leaves caret before target") << QList<int>{} << 0 << 'e' << int(O::Wrong) << 0 << 1;
        // With H uncovered, typing h reaches that visible H first, so the caret only moves past it
        // to 1 and no attempt is counted.
        QTest::newRow("visible match moves past it") << QList<int>{0} << 0 << 'h' << int(O::CaretMoved) << 1 << 0;
        // A visible letter that is not the key is passed over; the hidden e at 1 is the target,
        // and the right guess puts the caret at 2.
        QTest::newRow("visible other letter passed over") << QList<int>{0} << 0 << 'e' << int(O::Right) << 2 << 1;
        // The e at 1 is visible, but the hidden H at 0 comes first and is judged against 'e', so
        // the guess is wrong.
        QTest::newRow("hidden before visible match is the target") << QList<int>{1} << 0 << 'e' << int(O::Wrong) << 0 << 1;
        QTest::newRow("from the caret in the middle") << QList<int>{} << 7 << 'w' << int(O::Right) << 8 << 1;
        // From caret 3 the visible l and o and both spaces are passed over to the hidden w at 7,
        // and the caret ends at 8.
        QTest::newRow("spaces passed over") << QList<int>{0, 1, 2, 3, 4} << 3 << 'w' << int(O::Right) << 8 << 1;
        // l and d are uncovered, so from caret 10 there is neither a hidden letter nor a visible
        // x: nothing happens and no attempt counts.
        QTest::newRow("no target after the caret") << QList<int>{10, 11} << 10 << 'x' << int(O::Nothing) << 10 << 0;
    }
    void scanFromCaret() {
        QFETCH(QList<int>, revealed);
        QFETCH(int, caret);
        QFETCH(char, key);
        QFETCH(int, outcome);
        QFETCH(int, caretAfter);
        QFETCH(int, attempts);
        ClickFillGame g = gameOf({"Hello", "world"});
        for (int p : revealed) g.text.reveal(p);
        g.caret = caret;
        QCOMPARE(int(typeLetter(g, key)), outcome);
        QCOMPARE(g.caret, caretAfter);
        QCOMPARE(g.LetterAttempts, attempts);
        // A key ends blocked exactly when the guess was wrong; every other outcome leaves it free.
        QCOMPARE(g.keyState(KeyGroup::Letter, letterIndex(key)),
                 outcome == int(ClickFillGame::Outcome::Wrong) ? KeyState::Blocked : KeyState::Free);
    }

    void blockedKeyWaitsForRightGuessOrClick() {
        ClickFillGame g = gameOf({"Hello"});
        // The wrong guess blocks x, so typing it again is ignored and adds no attempt.
        QCOMPARE(typeLetter(g, 'x'), ClickFillGame::Outcome::Wrong);
        QCOMPARE(typeLetter(g, 'x'), ClickFillGame::Outcome::Nothing);
        QCOMPARE(g.LetterAttempts, 1);
        // A right guess with another key frees the blocked x.
        QCOMPARE(typeLetter(g, 'h'), ClickFillGame::Outcome::Right);
        QCOMPARE(g.keyState(KeyGroup::Letter, letterIndex('x')), KeyState::Free);
        typeLetter(g, 'x');
        // Placing the caret by hand frees a key blocked again by the wrong guess above.
        g.placeCaret(0);
        QCOMPARE(g.keyState(KeyGroup::Letter, letterIndex('x')), KeyState::Free);
    }

    void buyingRevealsEveryCaseAndStaysGreen() {
        ClickFillGame g = gameOf({"Eve", "sees", "eels"});
        // The total of hidden letters before any is bought, used to check the counter's total
        // below.
        const int h = g.text.HiddenLetterCount;
        QVERIFY(g.useToken(2));
        QVERIFY(g.BuyLetterArmed);
        QVERIFY(!g.useToken(3));           // one token armed at a time
        QVERIFY(!g.useToken(2));
        typeLetter(g, 'x');                // keyboard still guesses while armed
        QCOMPARE(g.LetterAttempts, 1);
        QVERIFY(g.BuyLetterArmed);
        // While a token is armed a click buys the letter instead of guessing it; "Eve sees eels"
        // holds two e's per word, six in all.
        QCOMPARE(g.click(KeyGroup::Letter, letterIndex('e'), letter('e')), ClickFillGame::Outcome::Bought);
        QCOMPARE(g.GivenLetters, 6);        // every e and E
        // The counter's total drops by the six bought letters: no right guess yet over the hidden
        // count minus what was given.
        QCOMPARE(g.counterText("Finished!"), QByteArray("0/") + QByteArray::number(h - 6));
        QCOMPARE(g.caret, 0);
        QVERIFY(!g.BuyLetterArmed);
        QCOMPARE(g.keyState(KeyGroup::Letter, letterIndex('e')), KeyState::Bought);
        // A wrong guess with a bought key counts nothing and stays green.
        g.caret = 2;                        // a visible e comes first
        const int before = g.LetterAttempts;
        // From caret 2 the visible e comes before any hidden letter, so the caret moves to 3
        // without an attempt.
        QCOMPARE(typeLetter(g, 'e'), ClickFillGame::Outcome::CaretMoved);
        QCOMPARE(g.caret, 3);
        g.caret = 1;                        // the hidden v comes first
        QCOMPARE(typeLetter(g, 'e'), ClickFillGame::Outcome::Wrong);
        QCOMPARE(g.LetterAttempts, before);
        QCOMPARE(g.keyState(KeyGroup::Letter, letterIndex('e')), KeyState::Bought);
        // A blocked key can be bought; a letter no longer hidden spends the token.
        QVERIFY(g.useToken(0));
        // x was blocked by the wrong guess earlier and is not in the text at all, yet buying it
        // still spends the token and marks it bought.
        QCOMPARE(g.buy(KeyGroup::Letter, letterIndex('x'), letter('x')), ClickFillGame::Outcome::Bought);
        QCOMPARE(g.keyState(KeyGroup::Letter, letterIndex('x')), KeyState::Bought);
        // Buying a bought key does nothing and keeps the token armed.
        QVERIFY(g.useToken(1));
        QCOMPARE(g.click(KeyGroup::Letter, letterIndex('e'), letter('e')), ClickFillGame::Outcome::Nothing);
        QVERIFY(g.BuyLetterArmed);
        QVERIFY(!g.fiftyFifty());           // nothing while armed
        QCOMPARE(g.nextLetter(), -1);
    }

    void seededFiftyFifty_data() {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("revealed");
        // The expected counts in these rows follow left / 2 + 1 in integer division: 5 hidden
        // letters left gives 3 revealed, 2 left gives 2.
        QTest::newRow("1 of 1") << 1 << 1;
        QTest::newRow("2 of 2") << 2 << 2;
        QTest::newRow("2 of 3") << 3 << 2;
        QTest::newRow("3 of 4") << 4 << 3;
        QTest::newRow("3 of 5") << 5 << 3;
    }
    void seededFiftyFifty() {
        QFETCH(int, left);
        QFETCH(int, revealed);
        ClickFillGame g = gameOf({"abcde", "--"});
        // Uncovers positions left to 4 of "abcde", so exactly the first `left` letters stay
        // hidden; "--" adds no letter.
        for (int p = left; p < 5; ++p) g.text.reveal(p);
        // Keeps the given count in step with the letters uncovered by hand.
        g.GivenLetters = 5 - left;
        // 'z' is not in the text, so this wrong guess blocks it before the 50:50.
        typeLetter(g, 'z');                 // a blocked key is freed by the 50:50
        basic::Random::seed(1234);
        QCOMPARE(g.fiftyFifty(), revealed);
        QCOMPARE(g.text.hiddenLeft(), left - revealed);
        QCOMPARE(g.keyState(KeyGroup::Letter, letterIndex('z')), KeyState::Free);
        // The game counts as finished exactly when the 50:50 uncovered every letter left.
        QCOMPARE(g.finished(), left == revealed);
        QCOMPARE(g.fiftyFifty(), 0);        // once per game
        // The same seed draws the same letters.
        ClickFillGame again = gameOf({"abcde", "--"});
        for (int p = left; p < 5; ++p) again.text.reveal(p);
        basic::Random::seed(1234);
        again.fiftyFifty();
        QCOMPARE(again.text.MaskedText, g.text.MaskedText);
    }

    void nextLetterCostsFiveAndDoesNotWrap() {
        ClickFillGame g = gameOf({"ab", "cd"});
        // The text is "ab  cd", so caret 4 stands on c, which the help uncovers before moving the
        // caret to 5.
        g.caret = 4;                        // after "ab  "
        QCOMPARE(g.nextLetter(), 4);
        QCOMPARE(g.caret, 5);
        QCOMPARE(g.LetterAttempts, 5);
        QCOMPARE(g.GivenLetters, 1);
        // The help's five attempts count against the ratio: none right of 5, 0%.
        QCOMPARE(g.attemptsText("Correct attempts"), QByteArray("Correct attempts: 0 / 5 (0%)"));
        g.nextLetter();
        // The second call took d; a and b lie before the caret and the help does not wrap round to
        // them.
        QCOMPARE(g.nextLetter(), -1);       // a and b lie before the caret
        QCOMPARE(shown(g.text.MaskedText), QByteArray("##  cd"));
    }

    void displays() {
        ClickFillGame g;
        g.text.HiddenLetterCount = 40;
        g.RightLetters = 20;
        g.LetterAttempts = 25;
        g.GivenLetters = 10;
        // Right letters over hidden minus given: 20 over 40 − 10 gives "20/30".
        QCOMPARE(g.counterText("Finished!"), QByteArray("20/30"));
        QCOMPARE(g.percentText(), QByteArray("60%"));
        // Right letters over attempts: 20 of 25 is 80%.
        QCOMPARE(g.attemptsText("Correct attempts"), QByteArray("Correct attempts: 20 / 25 (80%)"));
        ClickFillGame fresh = gameOf({"Hi"});
        QCOMPARE(fresh.counterText("Finished!"), QByteArray("0/2"));
        // A game with no attempt yet shows no percentage.
        QVERIFY(!fresh.percentShown());
    }

    void finishedStateStopsHelps() {
        ClickFillGame g = gameOf({"Hi"});
        typeLetter(g, 'h');
        QVERIFY(!g.finished());
        typeLetter(g, 'i');
        QVERIFY(g.finished());
        QCOMPARE(g.counterText("Finished!"), QByteArray("Finished!"));
        QVERIFY(!g.useToken(0));
        QCOMPARE(g.fiftyFifty(), 0);
        QCOMPARE(g.nextLetter(), -1);
        g.caret = 0;
        // After finishing, typing still moves the caret over a visible matching letter.
        QCOMPARE(typeLetter(g, 'h'), ClickFillGame::Outcome::CaretMoved);

        // No hidden letter: 0/0, and the 50:50 finishes it.
        ClickFillGame none = gameOf({"--", "!"});
        // Neither word holds a guessable letter, so both parts of the counter are 0.
        QCOMPARE(none.counterText("Finished!"), QByteArray("0/0"));
        QVERIFY(!none.finished());
        QCOMPARE(none.fiftyFifty(), 0);
        QVERIFY(none.finished());
    }

    void accentKeysAndDigits() {
        ClickFillGame g = gameOf({"Caf\xe9", "42"});
        const KeyPress e = PressOfKey(KeyGroup::Accent, "\xe9", 0);
        g.caret = 3;
        // With the caret on the accented letter at 3, the accent key at index 10 is right; the
        // separator spaces are then passed over to the 4.
        QCOMPARE(g.guess(KeyGroup::Accent, 10, e), ClickFillGame::Outcome::Right);
        QCOMPARE(g.guess(KeyGroup::Digit, 4, PressOfKey(KeyGroup::Digit, "4", 0)), ClickFillGame::Outcome::Right);
        // After the 4 at 6 is guessed, the caret stands at 7.
        QCOMPARE(g.caret, 7);
        // Capital É is found by the accent key é.
        ClickFillGame cap = gameOf({"\xc9t\xe9"});
        QCOMPARE(cap.guess(KeyGroup::Accent, 10, e), ClickFillGame::Outcome::Right);
    }
};

// Registers the test class with the test runner and pulls in the generated meta-object code.
QL_REGISTER_TEST(ClickFillRulesTest)
#include "ClickFillRulesTest.moc"
