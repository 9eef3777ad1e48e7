/*
 * Qt Test cases that drive a HangmanGame through its public calls and check the masked text, guess
 * outcomes, key states, stakes, scores and the animation tick sequences. Helpers in the anonymous
 * namespace convert Unicode strings to the game's byte code page, build a one-word game with deal
 * followed by prepare, and turn a short "kind:value" string into a pressKey or typeKey call. The
 * tests that play follow the order deal, prepare, guesses, then finishWord and next. Each of those
 * tests builds its own game. The dealing tests also seed basic::Random first so their draws
 * repeat.
 */
#include "common/PeakMemory.h"
#include "common/TestRegistry.h"
#include "platform/Basic.h"
#include "platform/CodePage.h"
#include "spellgames/HangmanRules.h"
#include "spellgames/SpellingKit.h"
#include <QTest>

using spelling::HangGuess;
using spelling::HangmanGame;
using spelling::HangOutcome;
using spelling::HangStyle;
using wordgames::KeyGroup;
using wordgames::KeyState;

// Registers HangOutcome with Qt's meta-type system so it can serve as a QTest data column and be
// read back with QFETCH.
Q_DECLARE_METATYPE(HangOutcome)

namespace {
// Charset 0 is what every game here uses unless a test passes another, such as 238 in the Polish
// accent test; expected texts must use the same charset as the game or comparisons fail.
QByteArray hrCp(const QString& s, int charset = 0) { return codepage::fromUnicode(s, charset); }
QByteArray hrCp(const char16_t* s, int charset = 0) { return hrCp(QString::fromUtf16(s), charset); }
// Works on a copy, so the game's masked text is left untouched, and shows each hidden-letter mark
// as '#' so expected rows can be written as plain strings.
QByteArray hrShown(const QByteArray& masked) { return QByteArray(masked).replace(spelling::HiddenLetterMark, '#'); }

// A one-word game on the given play text.
HangmanGame hrOneWord(const QByteArray& answer, HangStyle style = HangStyle::Flower, int charset = 0) {
    HangmanGame g(style, charset);
    // One empty prompt and one answer, dealt as one pair and one word with kind code 1001;
    // prepare's joined flag 0 makes the play text the answer alone, as the playTextAndMask rows
    // confirm.
    TextList answers{answer}, prompts{QByteArray()};
    g.deal(prompts, answers, 1, 1, 1001);
    g.prepare(1001, 0);
    return g;
}

// The accent key whose caption is the character.
int hrAccentIndex(const QString& c, int charset = 0) {
    // Only an uncovered key counts; if no such key has this caption the result is -1, and hrInput
    // passes that -1 to pressKey unchanged.
    const QByteArray want = hrCp(c, charset);
    for (int i = 0; i < wordgames::AccentKeyCount; ++i)
        if (wordgames::AccentKeyCaption(i, charset) == want && !wordgames::AccentKeyCovered(i, charset)) return i;
    return -1;
}

// One input: "key:x" letter key, "acc:é" accent key, "dig:7" digit key,
// or "type:65" a key code.
HangGuess hrInput(HangmanGame& g, const QString& input) {
    // The part before the first ':' picks the kind; section(':', 1) keeps everything after it, so
    // "type:65" yields "65".
    const QString kind = input.section(':', 0, 0);
    const QString what = input.section(':', 1);
    // The letter index is the code unit minus 'a', so "key:a" is 0 and "key:z" is 25; this only
    // works for lower-case letters.
    if (kind == "key") return g.pressKey(KeyGroup::Letter, what.at(0).unicode() - 'a', hrCp(what));
    if (kind == "dig") return g.pressKey(KeyGroup::Digit, what.toInt(), hrCp(what));
    if (kind == "acc") return g.pressKey(KeyGroup::Accent, hrAccentIndex(what), hrCp(what));
    // Any other kind, "type" included, is read as a key code; a non-numeric value would give
    // toInt's 0.
    return g.typeKey(what.toInt());
}
} // namespace

// Each private slot is a test, and a slot ending in _data supplies the rows for the slot of the
// same name, which QTest then runs once per row.
class HangmanRulesTest : public QObject {
    Q_OBJECT
private slots:
    // The input table: which inputs reveal what, which are ignored, which miss.
    void guessTable_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("before");   // inputs played first
        QTest::addColumn<QString>("input");
        QTest::addColumn<HangOutcome>("outcome");
        QTest::addColumn<QString>("shown");       // masked text after, '#' for marks
        // Short aliases keep the rows on one line each.
        const HangOutcome hit = HangOutcome::Hit, miss = HangOutcome::Miss, ign = HangOutcome::Ignored;
        // In "Aha" the a key uncovers both the capital A and the final a while h stays hidden,
        // giving "A#a".
        QTest::newRow("letter key reveals both cases") << "Aha" << QStringList{} << "key:a" << hit << "A#a";
        QTest::newRow("typed letter reveals both cases") << "Aha" << QStringList{} << "type:65" << hit << "A#a";
        // Plain e finds no bare e in the answer, so it is a miss; the spaces are never masked.
        QTest::newRow("letter key never reveals an accent") << QString::fromUtf16(u"Café au lait") << QStringList{} << "key:e"
                                                              << miss << QString::fromUtf16(u"#### ## ####");
        QTest::newRow("accent key reveals its letter") << QString::fromUtf16(u"Café au lait") << QStringList{} << QString::fromUtf16(u"acc:é")
                                                         << hit << QString::fromUtf16(u"###é ## ####");
        // The à key also uncovers the capital À, while b stays hidden.
        QTest::newRow("accent key raises to its partner") << QString::fromUtf16(u"Ààb") << QStringList{} << QString::fromUtf16(u"acc:à") << hit
                                                            << QString::fromUtf16(u"Àà#");
        // Per the row names, 50 is the main-row 2, 98 the keypad 2, 107 a keypad operator and 37
        // an arrow; only the digit codes reach a key.
        QTest::newRow("typed digit") << "r2d2" << QStringList{} << "type:50" << hit << "#2#2";
        QTest::newRow("keypad digit") << "r2d2" << QStringList{} << "type:98" << hit << "#2#2";
        QTest::newRow("digit key") << "r2d2" << QStringList{} << "dig:2" << hit << "#2#2";
        QTest::newRow("keypad operator ignored") << "r2d2" << QStringList{} << "type:107" << ign << "####";
        QTest::newRow("arrow ignored") << "r2d2" << QStringList{} << "type:37" << ign << "####";
        // Typing D (68) after the d key has shown it is ignored and adds no miss.
        QTest::newRow("shown letter again ignored") << "dog" << QStringList{"key:d"} << "type:68" << ign << "d##";
        // x missed once, so its key is blocked; pressing or typing it again is refused rather than
        // counted as a second miss.
        QTest::newRow("red key refused") << "dog" << QStringList{"key:x"} << "key:x" << ign << "###";
        QTest::newRow("red key refused when typed") << "dog" << QStringList{"key:x"} << "type:88" << ign << "###";
        QTest::newRow("shown digit again ignored") << "a1" << QStringList{"dig:1"} << "type:49" << ign << "#1";
        QTest::newRow("shown accent again ignored") << QString::fromUtf16(u"éte") << QStringList{QString::fromUtf16(u"acc:é")}
                                                     << QString::fromUtf16(u"acc:é") << ign << QString::fromUtf16(u"é##");
        // With æ, ß or œ showing, a shown letter counts again (as a miss).
        QTest::newRow("repeat after sharp s misses") << QString::fromUtf16(u"aßb") << QStringList{"key:a", QString::fromUtf16(u"acc:ß")}
                                                      << "key:a" << miss << QString::fromUtf16(u"aß#");
        // Typing F (70) after f is already showing counts as a miss once œ shows.
        QTest::newRow("repeat typed after oe misses") << QString::fromUtf16(u"œuf") << QStringList{QString::fromUtf16(u"acc:œ"), "key:f"}
                                                       << "type:70" << miss << QString::fromUtf16(u"œ#f");
        // With æ and é both shown, pressing é again is still ignored, so the repeat-as-miss rows
        // only involve plain letters.
        QTest::newRow("accents keep their test with ae") << QString::fromUtf16(u"æéx") << QStringList{QString::fromUtf16(u"acc:æ"), QString::fromUtf16(u"acc:é")}
                                                          << QString::fromUtf16(u"acc:é") << ign << QString::fromUtf16(u"æé#");
        // Capital Æ is not hidden; showing, it answers the æ key's occurrence test.
        QTest::newRow("capital AE shows, ae key ignored") << QString::fromUtf16(u"Ægir") << QStringList{} << QString::fromUtf16(u"acc:æ") << ign
                                                           << QString::fromUtf16(u"Æ###");
        // An accent key whose character is absent is a miss like any letter.
        QTest::newRow("oe key misses a word without it") << QString::fromUtf16(u"gir") << QStringList{} << QString::fromUtf16(u"acc:œ") << miss
                                                          << QString::fromUtf16(u"###");
    }
    void guessTable() {
        QFETCH(QString, answer);
        QFETCH(QStringList, before);
        QFETCH(QString, input);
        QFETCH(HangOutcome, outcome);
        QFETCH(QString, shown);
        HangmanGame g = hrOneWord(hrCp(answer));
        // Every setup input must take effect, so a row cannot silently rest on a refused step.
        for (const QString& b : before) QVERIFY(hrInput(g, b).outcome != HangOutcome::Ignored);
        const int missesBefore = g.Misses;
        const HangGuess r = hrInput(g, input);
        QCOMPARE(r.outcome, outcome);
        QCOMPARE(hrShown(g.masked()), hrCp(shown));
        // Misses grows by exactly one on a Miss and stays put on Hit or Ignored.
        QCOMPARE(g.Misses, missesBefore + (outcome == HangOutcome::Miss ? 1 : 0));
        // The key reported back by the guess changes state: a miss blocks it, a hit marks it
        // Bought; Ignored rows check no key.
        if (outcome == HangOutcome::Miss) QCOMPARE(g.keyState(r.group, r.index), KeyState::Blocked);
        if (outcome == HangOutcome::Hit) QCOMPARE(g.keyState(r.group, r.index), KeyState::Bought);
    }

    // A typed guess reports the on-screen key it maps to, so Z (90) lands on letter 25 and keypad
    // 7 (103) on digit 7, and both keys become blocked.
    void typedMissMarksItsOnScreenKey() {
        HangmanGame g = hrOneWord("dog");
        const HangGuess r = g.typeKey(90);   // Z
        QCOMPARE(r.outcome, HangOutcome::Miss);
        QCOMPARE(r.group, KeyGroup::Letter);
        QCOMPARE(r.index, 25);
        QCOMPARE(g.keyState(KeyGroup::Letter, 25), KeyState::Blocked);
        // Once typing has blocked the key, pressing that key is refused.
        QCOMPARE(g.pressKey(KeyGroup::Letter, 25, "z").outcome, HangOutcome::Ignored);
        const HangGuess d = g.typeKey(103);  // keypad 7
        QCOMPARE(d.group, KeyGroup::Digit);
        QCOMPARE(d.index, 7);
        QCOMPARE(g.keyState(KeyGroup::Digit, 7), KeyState::Blocked);
    }

    // Charset 238 supplies the Polish captions; here, unlike hrAccentIndex, the covered check is
    // skipped.
    void polishAccentKeysRaiseByHand() {
        HangmanGame g = hrOneWord(hrCp(u"Żaba", 238), HangStyle::Gallows, 238);
        int zDot = -1;
        for (int i = 0; i < wordgames::AccentKeyCount; ++i)
            if (wordgames::AccentKeyCaption(i, 238) == hrCp(u"ż", 238)) zDot = i;
        // Checks the key was found and is not the first accent key.
        QVERIFY(zDot > 0);
        const HangGuess r = g.pressKey(KeyGroup::Accent, zDot, hrCp(u"ż", 238));
        QCOMPARE(r.outcome, HangOutcome::Hit);
        // The ż key uncovers the capital Ż; the a's and b stay hidden, giving "Ż###".
        QCOMPARE(hrShown(g.masked()), hrCp(u"Ż###", 238));
    }

    // A huge answer or joined prompt (a broken file's): the game keeps no
    // masked or joined copy of it, its label gets what shows of the mask,
    // and guesses still reveal every occurrence and solve the word at its
    // last hidden letter.
    void hugeTextIsMaskedWithoutCopy_data() {
        QTest::addColumn<QByteArray>("prompt");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("joined");
        // n is 32 million; the huge answer is all 'w' except a final 'x', so one letter press and
        // one typed key solve it.
        const qsizetype n = 32'000'000;
        QByteArray huge(n, 'w');
        huge[n - 1] = 'x';
        // Rows cover a huge answer alone, a huge prompt joined to a short answer, and a short
        // prompt joined to a huge answer.
        QTest::newRow("answer") << QByteArray("dog") << huge << 0;
        QTest::newRow("joined prompt") << QByteArray(n, 'w') << QByteArray("x") << 1;
        QTest::newRow("joined answer") << QByteArray("w") << huge << 1;
    }
    void hugeTextIsMaskedWithoutCopy() {
        QFETCH(QByteArray, prompt);
        QFETCH(QByteArray, answer);
        QFETCH(int, joined);
        // The larger of the two texts sets the memory bound checked at the end.
        const qsizetype n = std::max(prompt.size(), answer.size());
        HangmanGame g(HangStyle::Flower, 0);
        QByteArray shown;
        // Only deal, prepare and the first masked() call are measured, so later guesses may
        // allocate freely.
        const long long rise = peaktest::PeakRise([&] {
            g.deal({prompt}, {answer}, 1, 1, 1001);
            g.prepare(1001, joined);
            shown = g.masked();
        });
        // The expected play text is prompt, space and answer when joined, else the answer, passed
        // through codepage::shownReach; both playText and the mask are compared against it.
        const QByteArray play = codepage::shownReach(joined ? prompt + " " + answer : answer);
        QCOMPARE(g.playText(), play);
        QCOMPARE(shown, QByteArray(play).replace('w', spelling::HiddenLetterMark));
        // Letter 22 is 'w'; one press uncovers every occurrence, after which the mask equals the
        // play text.
        QCOMPARE(g.pressKey(KeyGroup::Letter, 22, "w").outcome, HangOutcome::Hit);
        QCOMPARE(g.masked(), play);
        QCOMPARE(g.pressKey(KeyGroup::Letter, 22, "w").outcome, HangOutcome::Ignored);
        // Typing X (88) uncovers the last hidden letter and returns Solved instead of Hit.
        QCOMPARE(g.typeKey(88).outcome, HangOutcome::Solved);   // X
        // A quarter of n leaves no room for a full-length copy of the huge text during the
        // measured calls.
        QL_VERIFY_PEAK_BELOW(rise, n / 4);
    }

    // A key caption of several characters is looked for in the masked text
    // across the joined prompt and answer, without regard to case.
    void severalCharactersAreLookedForAcrossTheParts() {
        HangmanGame g(HangStyle::Flower, 0);
        g.deal({"dog"}, {"Hund"}, 1, 1, 1001);
        // Joined flag 1 makes the play text "dog Hund", so guesses reach both the prompt and the
        // answer.
        g.prepare(1001, 1);
        // Letter 6 is 'g' and letter 7 is 'h'; h also uncovers the capital H of Hund.
        QCOMPARE(g.pressKey(KeyGroup::Letter, 6, "g").outcome, HangOutcome::Hit);
        QCOMPARE(g.pressKey(KeyGroup::Letter, 7, "h").outcome, HangOutcome::Hit);
        QCOMPARE(hrShown(g.masked()), QByteArray("##g H###"));
        // The accent indexes are arbitrary here because the caption is passed in directly; "G h"
        // finds only letters already showing and is ignored, while "o h" is a hit that uncovers
        // only the o.
        QCOMPARE(g.pressKey(KeyGroup::Accent, 1, "G h").outcome, HangOutcome::Ignored);
        QCOMPARE(g.pressKey(KeyGroup::Accent, 2, "o h").outcome, HangOutcome::Hit);
        QCOMPARE(hrShown(g.masked()), QByteArray("#og H###"));
    }

    void playTextAndMask_data() {
        QTest::addColumn<int>("kindCode");
        QTest::addColumn<int>("joined");
        QTest::addColumn<QByteArray>("play");
        QTest::addColumn<QByteArray>("shown");
        // Kind 1001 is a text file and 1003 a sound file, per the row names; the answer's trailing
        // space is kept and never masked, a sound file plays the answer even when joined, and flag
        // 2 yields empty play text and mask.
        QTest::newRow("joined text file") << 1001 << 1 << QByteArray("dog Hund ") << QByteArray("### #### ");
        QTest::newRow("plain text file") << 1001 << 0 << QByteArray("Hund ") << QByteArray("#### ");
        QTest::newRow("joined sound file") << 1003 << 1 << QByteArray("Hund ") << QByteArray("#### ");
        QTest::newRow("odd flag") << 1001 << 2 << QByteArray() << QByteArray();
    }
    void playTextAndMask() {
        QFETCH(int, kindCode);
        QFETCH(int, joined);
        QFETCH(QByteArray, play);
        QFETCH(QByteArray, shown);
        HangmanGame g(HangStyle::Flower, 0);
        g.deal({"dog"}, {"Hund "}, 1, 1, kindCode);
        g.prepare(kindCode, joined);
        QCOMPARE(g.playText(), play);
        QCOMPARE(hrShown(g.masked()), shown);
        // Only text and grid files carry prompts.
        QCOMPARE(g.Prompts[0], kindCode == 1001 ? QByteArray("dog") : QByteArray());
    }

    void stakes_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<QList<int>>("stakes");
        // Stake after each miss count from 0 to 6; style 0 is the flower and 1 the gallows.
        QTest::newRow("flower") << 0 << QList<int>{1000, 900, 800, 700, 600, 500, 400};
        QTest::newRow("hangman") << 1 << QList<int>{1000, 800, 600, 500, 400, 200, 0};
    }
    void stakes() {
        QFETCH(int, style);
        QFETCH(QList<int>, stakes);
        // Played through misses, not only by the formula.
        HangmanGame g = hrOneWord("q", style ? HangStyle::Gallows : HangStyle::Flower);
        QCOMPARE(g.stake(), stakes[0]);
        for (int m = 1; m <= 6; ++m) {
            const HangGuess r = g.pressKey(KeyGroup::Letter, m, QByteArray(1, char('a' + m)));
            QCOMPARE(r.outcome, m == 6 ? HangOutcome::Lost : HangOutcome::Miss);
            QCOMPARE(g.stake(), stakes[m]);
        }
        QVERIFY(g.wordLost());
        // After a loss even the right letter (index 16, q) is refused; the gallows then stands at
        // step 9.
        QCOMPARE(g.pressKey(KeyGroup::Letter, 16, "q").outcome, HangOutcome::Ignored);
        QCOMPARE(g.gallowsStep(), 9);
    }

    void winEarnsStakeAtLastGuessLossCostsFiveHundred() {
        HangmanGame g(HangStyle::Gallows, 0);
        g.deal({"", ""}, {"ab", "cd"}, 2, 2, 1001);
        g.prepare(1001, 0);
        // Lose the first word in play: the total goes below zero.
        for (int m = 0; m < 6; ++m) g.typeKey(int('Q') + (m % 10) - (m > 3 ? 10 : 0));
        QVERIFY(g.wordLost());
        HangmanGame::Finish f = g.finishWord(false);
        // A lost word costs 500 from a total of 0.
        QCOMPARE(g.TotalScore, -500L);
        // Token slots fill in finishing order, so the first finished word takes slot 0.
        QCOMPARE(f.tokenSlot, 0);
        QVERIFY(!f.gameOver);
        // next clears the misses and frees every key, including the blocked Q.
        g.next();
        QCOMPARE(g.Misses, 0);
        QCOMPARE(g.keyState(KeyGroup::Letter, int('Q' - 'A')), KeyState::Free);
        // Two misses, then solved: 600 at stake when solved.
        const QByteArray word = g.playText();
        g.typeKey('X');
        g.typeKey('Y');
        g.typeKey(word[0] - 32);
        QCOMPARE(g.typeKey(word[1] - 32).outcome, HangOutcome::Solved);
        QVERIFY(!g.inputTaken());
        f = g.finishWord(true);
        // Two misses leave 600 at stake in the gallows table, so the total goes from -500 to 100.
        QCOMPARE(g.TotalScore, 100L);
        QCOMPARE(f.tokenSlot, 1);
        QVERIFY(f.gameOver);
        QVERIFY(g.gameOver());
        // Nothing after the last word.
        QCOMPARE(g.typeKey('A').outcome, HangOutcome::Ignored);
    }

    // Seed 7 fixes the draw order; each one-letter word is solved by typing its letter in upper
    // case.
    void tokensFillInFinishingOrder() {
        basic::Random::seed(7);
        HangmanGame g(HangStyle::Flower, 0);
        g.deal(TextList(5), {"a", "b", "c", "d", "e"}, 5, 5, 1001);
        g.prepare(1001, 0);
        QList<int> played;
        for (int k = 0; k < 5; ++k) {
            played << g.CurrentWord;
            g.typeKey(int(uchar(g.playText()[0])) - 32);
            QVERIFY(g.WordSolved);
            // The slot equals the count of words finished before, whichever word was drawn.
            QCOMPARE(g.finishWord(true).tokenSlot, k);
            g.next();
        }
        // Every word once, in an order that is not simply the drawn order.
        QList<int> sorted = played;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(sorted, (QList<int>{0, 1, 2, 3, 4}));
        QCOMPARE(g.counterText(), QByteArray("5/5"));
    }

    void wordsAreDistinctPairsAndOnlyDrawnOnesDecline() {
        // Over many seeds: distinct items, and a bad answer declines only
        // when drawn.
        TextList answers{"one", "two", " ?! ", "four", "five", "six", "seven", "eight", "nine", "ten"};
        int declined = 0, played = 0;
        for (int seed = 1; seed <= 200; ++seed) {
            basic::Random::seed(seed);
            HangmanGame g(HangStyle::Flower, 0);
            // Ten pairs with eight words asked; WordCount must come out at 8 and the drawn items
            // must hold no duplicate.
            g.deal(TextList(10), answers, 10, 8, 1002);
            QCOMPARE(g.WordCount, 8);
            QList<int> items(g.DrawnItems.begin(), g.DrawnItems.end());
            std::sort(items.begin(), items.end());
            QVERIFY(std::adjacent_find(items.begin(), items.end()) == items.end());
            const bool drawnBad = items.contains(2);
            // unusableWord reports a word only when item 2 was among those drawn.
            QCOMPARE(g.unusableWord() >= 0, drawnBad);
            (drawnBad ? declined : played)++;
        }
        // Across 200 seeds both cases must happen, so each branch of the check is exercised.
        QVERIFY(declined > 0);
        QVERIFY(played > 0);
        // A file smaller than the words asked for plays all its pairs.
        HangmanGame small(HangStyle::Flower, 0);
        // Asking for 8 words from 3 pairs gives 3 words, not an error.
        small.deal(TextList(3), {"a", "b", "c"}, 3, 8, 1001);
        QCOMPARE(small.WordCount, 3);
    }

    // Steps the flower win animation from its start value until done: 21 ticks, painting stage 0
    // on the first, -1 for the next 13, then stages 6 down to 0; the 100-tick guard stops a
    // runaway loop.
    void flowerWinAndLossTicks() {
        int c = spelling::FlowerWinStart;
        QList<int> painted;
        int ticks = 0;
        for (;;) {
            ++ticks;
            const spelling::FlowerWinTick t = spelling::FlowerWinStep(c);
            painted << t.paintStage;
            if (t.done) break;
            QVERIFY(ticks < 100);
        }
        QCOMPARE(ticks, 21);
        QList<int> expected{0};
        for (int i = 0; i < 13; ++i) expected << -1;
        expected << 6 << 5 << 4 << 3 << 2 << 1 << 0;
        QCOMPARE(painted, expected);

        int t = 0, lossTicks = 0, red = 0;
        for (;;) {
            ++lossTicks;
            const spelling::FlowerLossTick l = spelling::FlowerLossStep(t);
            red += l.showAnswerRed;
            if (l.done) break;
        }
        // The flower loss also lasts 21 ticks and shows the answer in red on exactly one of them.
        QCOMPARE(lossTicks, 21);
        QCOMPARE(red, 1);
    }

    // Take-down runs 6 ticks with the last only ending; each of the other five hides one line from
    // 4 down to 0 and draws one from 5 to 9, with a single head.
    void hangmanTakeDownHopAndLossTicks() {
        int c = spelling::TakeDownStart;
        QList<int> hidden, drawn;
        int ticks = 0, heads = 0;
        for (;;) {
            ++ticks;
            const spelling::TakeDownTick t = spelling::TakeDownStep(c);
            if (t.done) break;
            hidden << t.hideLine;
            drawn << t.drawLine;
            heads += t.drawHead;
        }
        QCOMPARE(ticks, 6);
        QCOMPARE(hidden, (QList<int>{4, 3, 2, 1, 0}));
        QCOMPARE(drawn, (QList<int>{5, 6, 7, 8, 9}));
        QCOMPARE(heads, 1);

        // The hop: 30 ticks, the figure 5800 left in a zigzag, the box 1110
        // left and 1500 up.
        int v = spelling::HopStart;
        double fx = 0, fy = 0, bx = 0, by = 0;
        QList<int> runs;   // lengths of runs of down (+) and up (-) moves
        int hops = 0;
        for (;;) {
            ++hops;
            const spelling::HopTick h = spelling::HopStep(v);
            fx += h.figureDx;
            fy += h.figureDy;
            bx += h.boxDx;
            by += h.boxDy;
            if (h.figureDy != 0) {
                const int sign = h.figureDy > 0 ? 1 : -1;
                // Consecutive moves of the same sign add to one run and zero moves leave the
                // current run open, so the runs list records the zigzag's shape.
                if (!runs.isEmpty() && (runs.last() > 0) == (sign > 0)) runs.last() += sign;
                else runs << sign;
            }
            if (h.done) break;
        }
        QCOMPARE(hops, 30);
        QCOMPARE(fx, -5800.0);
        QCOMPARE(runs, (QList<int>{2, -5, 5, -5, 5, -5, 2}));
        QCOMPARE(bx, -1110.0);
        QCOMPARE(by, -1500.0);

        int t = 0, lossTicks = 0;
        double dy = 0, lbx = 0, lby = 0;
        for (;;) {
            ++lossTicks;
            const spelling::GallowsLossTick l = spelling::GallowsLossStep(t);
            // The gallows loss turns red only on its first tick and lasts 31 ticks.
            QCOMPARE(l.turnRed, lossTicks == 1);
            dy += l.figureDy;
            lbx += l.boxDx;
            lby += l.boxDy;
            if (l.done) break;
        }
        QCOMPARE(lossTicks, 31);
        QCOMPARE(dy, 0.0);      // trembles and ends where it began
        QCOMPARE(lbx, -1110.0);
        QCOMPARE(lby, -480.0);
    }

    void gallowsPiecesPerMiss() {
        QList<int> lines;
        int heads = 0;
        for (int m = 1; m <= 6; ++m) {
            const spelling::GallowsPieces p = spelling::GallowsPiecesOfMiss(m);
            for (int l : p.lines) lines << l;
            heads += p.head;
            QCOMPARE(lines.last(), spelling::GallowsStepAfter(m));
        }
        QCOMPARE(lines, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        QCOMPARE(heads, 1);
        QVERIFY(spelling::GallowsPiecesOfMiss(3).head);
    }
};

// Adds the test to the project's registry; the moc include is needed because a Q_OBJECT class is
// declared in this .cpp file.
QL_REGISTER_TEST(HangmanRulesTest)
#include "HangmanRulesTest.moc"
