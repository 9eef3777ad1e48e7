/*
 * Plays the next-letter game rules on small word lists with no form: the helper builds the running
 * text from the words and a letter set (all letters, or vowels only) and hands it to
 * NextLetterGame. The slots then press keys by index (0 for A) or by character and check each
 * press's outcome, blocked keys, the next button, the reveal position and the percentage text.
 */
#include "common/TestRegistry.h"
#include "wordgames/NextLetterRules.h"
#include <QTest>

using namespace wordgames;

namespace {
// The list starts with one default entry, so the words follow from index 1 while their count is
// passed on its own; vowels picks both the hidden set and the game's mode.
NextLetterGame gameOf(const QList<QByteArray>& words, bool vowels) {
    TextList list(1);
    for (const QByteArray& w : words) list.push_back(w);
    return NextLetterGame(BuildWordListText(list, int(words.size()), vowels ? VowelLetters() : PlainLetters()), vowels);
}
// Turns a capital into the 0-based key index that press and blocked take.
int key(char upper) { return upper - 'A'; }
} // namespace

class NextLetterRulesTest : public QObject {
    Q_OBJECT
private slots:
    // Hello and world join with two spaces into 12 characters, 10 of them hidden; a wrong W blocks
    // that key and shows the next button until a right letter clears both.
    void helloWorldInOrder() {
        NextLetterGame g = gameOf({"Hello", "world"}, false);
        QCOMPARE(g.text.length(), 12);
        QCOMPARE(g.text.HiddenLetterCount, 10);
        QCOMPARE(g.press(key('W')), NextLetterGame::Outcome::Wrong);
        QVERIFY(g.blocked(key('W')));
        QVERIFY(g.nextButtonShown);
        QCOMPARE(g.percentText(), QByteArray("0%"));
        QCOMPARE(g.press(key('W')), NextLetterGame::Outcome::Nothing);   // blocked costs nothing
        QCOMPARE(g.key('W'), NextLetterGame::Outcome::Nothing);
        QCOMPARE(g.press(key('H')), NextLetterGame::Outcome::Right);
        QVERIFY(!g.blocked(key('W')));
        QVERIFY(!g.nextButtonShown);
        QCOMPARE(g.percentText(), QByteArray("50%"));
        QCOMPARE(g.RevealPosition, 1);
        for (char c : QByteArray("ELLOWORLD")) QCOMPARE(g.key(c), NextLetterGame::Outcome::Right);
        QVERIFY(g.finished());
        QCOMPARE(g.RevealPosition, 12);
        QCOMPARE(g.text.MaskedText, g.text.SolutionText);
        // Once the game is finished, any press gives Nothing and nextLetter returns -1.
        QCOMPARE(g.press(key('A')), NextLetterGame::Outcome::Nothing);
        QCOMPARE(g.nextLetter(), -1);
        QCOMPARE(g.percentText(), QByteArray("90%"));  // 10 right of 11 judged
    }

    // nextLetter shows position 0 and adds five attempts with no right letter, so after the wrong
    // Z the score is 0 of 6, and it clears the block on Z; one right E then makes 1 of 7, about
    // 14.3, shown as 14%.
    void nextLetterCostsFive() {
        NextLetterGame g = gameOf({"Hello", "world"}, false);
        g.press(key('Z'));
        QCOMPARE(g.nextLetter(), 0);
        QCOMPARE(g.RightLetters, 0);
        QCOMPARE(g.LetterAttempts, 6);
        QCOMPARE(g.percentText(), QByteArray("0%"));
        QVERIFY(!g.blocked(key('Z')));
        QCOMPARE(g.press(key('E')), NextLetterGame::Outcome::Right);
        QCOMPARE(g.percentText(), QByteArray("14%"));
    }

    // Only bytes in the plain set are hidden, so the accented é and both digits stay shown and
    // just C, a and f are hidden; a digit key then has nothing to find.
    void accentsDigitsAndCaseStayAsTheyAre() {
        NextLetterGame g = gameOf({"Caf\xe9", "42"}, false);
        QCOMPARE(g.text.HiddenLetterCount, 3);
        QCOMPARE(g.key('C'), NextLetterGame::Outcome::Right);   // capital C by the key C
        QCOMPARE(g.key('A'), NextLetterGame::Outcome::Right);
        QCOMPARE(g.key('F'), NextLetterGame::Outcome::Right);
        QVERIFY(g.finished());
        QCOMPARE(g.key(48 + 4), NextLetterGame::Outcome::Nothing);
    }

    // With the vowel set only y, e, o and w are hidden, so B is no key at all and costs no
    // attempt; in this mode a wrong E shows no next button and nextLetter does nothing.
    void nextLetterTwoTakesVowelsOnly() {
        NextLetterGame g = gameOf({"Bye", "now"}, true);
        QCOMPARE(g.text.HiddenLetterCount, 4);   // y e o w
        QCOMPARE(g.key('B'), NextLetterGame::Outcome::Nothing);
        QCOMPARE(g.LetterAttempts, 0);
        QVERIFY(!g.hasKey(key('B')));
        QCOMPARE(g.key('E'), NextLetterGame::Outcome::Wrong);
        QVERIFY(!g.nextButtonShown);
        QCOMPARE(g.nextLetter(), -1);
        for (char c : QByteArray("YEOW")) QCOMPARE(g.key(c), NextLetterGame::Outcome::Right);
        QVERIFY(g.finished());
        // Words with no vowel leave nothing hidden, so the game is finished at once and the
        // percentage text is empty.
        NextLetterGame none = gameOf({"Thr", "pst"}, true);
        QVERIFY(none.finished());
        QCOMPARE(none.percentText(), QByteArray());
    }
};

QL_REGISTER_TEST(NextLetterRulesTest)
#include "NextLetterRulesTest.moc"
