/*
 * Checks the trainer's rules through Qt data-driven slots: answer checking, scoring, feedback
 * lines, practice hints, accent-letter collection, the data check, rounds, reports, dialog steps
 * and replies, and print-line breaking. The helper trainerCheck fills a CheckInput from flags and
 * passes the trimmed expected text as a separate core to CheckAnswer, and each row compares the
 * CheckResult's verdict, score, score parts or feedback text. Round tests call reset, drawFirst,
 * record and next in that order, with a fixed random seed and clockSeedHeld set so the draws
 * repeat. Several slots change shared globals (LanguageBase, FontCharset, FileLabelBase, UiText)
 * and put some of them back, and init clears FontCharset and FileLabelBase before each slot.
 */
#include "common/TestRegistry.h"
#include "common/StandIns.h"
#include "platform/Basic.h"
#include "shell/ModuleState.h"
#include "trainer/TrainerRules.h"
#include <QTest>
#include <set>

using namespace trainer;

namespace {
// Runs once from initTestCase, so the label and UI texts that the expectations are built from are
// in place before any slot compares against them.
void ensureTrainerTexts() {
    qltest::placeholderTexts({109, 342, 345, 346, 347, 348, 349},
                             {602, 603, 887, 888, 889, 890, 891, 892, 893, 894, 896, 897, 898, 903, 904, 905, 906,
                              907, 910, 911, 912, 913, 914, 927});
    // Writes into UiText at LanguageBase + 895 only when UI(895) is empty, so an existing text is
    // kept; the feedback rows put this text directly in front of a number.
    if (UI(895).isEmpty()) UiText[size_t(LanguageBase + 895)] = "- ui895 ";
}

// A run of n HiddenLetterMark bytes, which is how heads, patterns and hints show letters that are
// still hidden.
QByteArray trainerHidden(int n) { return QByteArray(n, HiddenLetterMark); }

// The flags come in the order test, case-sensitive, whole words, whole answer, hint, all false by
// default, so a call with two arguments is a plain practice check.
CheckResult trainerCheck(const QByteArray& typed, const QByteArray& expected, bool test = false, bool cs = false,
                  bool wholeWords = false, bool wholeAnswer = false, bool hint = false) {
    CheckInput in;
    in.typed = typed;
    in.expected = expected;
    in.test = test;
    in.caseSensitive = cs;
    in.wholeWordsOnly = wholeWords;
    in.wholeAnswerOnly = wholeAnswer;
    in.hintShown = hint;
    // CheckAnswer takes the core by reference and may strip it in place. Building a fresh local
    // core on every call keeps one row from affecting the next.
    QByteArray core = expected.trimmed();
    return CheckAnswer(in, core);
}

// Splits on CR and drops the empty pieces, so text whose lines end in CR CR becomes one entry per
// line; for example "a\r\rb\r\r" gives {"a", "b"}.
QList<QByteArray> trainerLines(const QByteArray& text) {
    QList<QByteArray> out;
    for (const QByteArray& l : text.split('\r'))
        if (!l.isEmpty()) out << l;
    return out;
}
} // namespace

class TrainerRulesTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before all slots; fills the texts the expected strings are built from.
    void initTestCase() { ensureTrainerTexts(); }
    // Several slots set FontCharset and FileLabelBase and do not restore FontCharset, so both are
    // cleared before each slot.
    void init() {
        FontCharset = 0;
        FileLabelBase = 0;
    }

    // The verdict column holds the CheckResult enum as an int so rows can list Right, Wrong and
    // Ignored.
    void rightOrWrong_data() {
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<int>("verdict");
        const int R = CheckResult::Right, W = CheckResult::Wrong, I = CheckResult::Ignored;
        QTest::newRow("same spelling") << QByteArray("Berlin") << QByteArray("Berlin") << false << R;
        QTest::newRow("case folded") << QByteArray("berlin") << QByteArray("Berlin") << false << R;
        QTest::newRow("case-sensitive miss") << QByteArray("berlin") << QByteArray("Berlin") << true << W;
        // The answer is compared word by word, so a doubled blank and the expected answer's
        // trailing punctuation make no difference.
        QTest::newRow("two blanks: right by words") << QByteArray("good  morning") << QByteArray("Good morning!") << false << R;
        QTest::newRow("apostrophe as blank") << QByteArray("l eau") << QByteArray("l'eau") << false << R;
        QTest::newRow("surrounding punctuation") << QByteArray("  \"vite!\" ") << QByteArray("vite") << false << R;
        QTest::newRow("accent differs") << QByteArray("ete") << QByteArray("\xe9t\xe9") << false << W;
        QTest::newRow("capital accent folded") << QByteArray("\xc9T\xc9") << QByteArray("\xe9t\xe9") << false << R;
        // A blank between words counts, so the same letters joined into one word are Wrong;
        // partialScore gives this case 70 rather than 0.
        QTest::newRow("joined words") << QByteArray("icecream") << QByteArray("ice cream") << false << W;
        // A line break inside an answer (a field may hold one) is a blank.
        QTest::newRow("answer of two lines") << QByteArray("very happy") << QByteArray("very\nhappy") << false << R;
        QTest::newRow("typed on two lines") << QByteArray("very\r\nhappy") << QByteArray("very happy") << false << R;
        QTest::newRow("answer of two lines, joined") << QByteArray("veryhappy") << QByteArray("very\nhappy") << false << W;
        // Typed text that has no letters at all, whether only marks or only blanks, is Ignored
        // rather than marked Wrong.
        QTest::newRow("no letters ignored") << QByteArray("?!") << QByteArray("Berlin") << false << I;
        QTest::newRow("blank ignored") << QByteArray("   ") << QByteArray("Berlin") << false << I;
    }
    void rightOrWrong() {
        QFETCH(QByteArray, typed);
        QFETCH(QByteArray, expected);
        QFETCH(bool, caseSensitive);
        QFETCH(int, verdict);
        QCOMPARE(int(trainerCheck(typed, expected, caseSensitive, caseSensitive).verdict), verdict);
    }

    // The first CheckAnswer call rewrites core to the expected text without its surrounding
    // punctuation. The second call, with another typed answer, leaves that already-stripped core
    // unchanged, so stripping again is harmless.
    void coreStaysStrippedAfterFirstCheck() {
        CheckInput in;
        in.typed = "xyz";
        in.expected = "\xbfQu\xe9 tal?";
        QByteArray core = in.expected;
        CheckAnswer(in, core);
        QCOMPARE(core, QByteArray("Qu\xe9 tal"));
        in.typed = "que tal";
        CheckAnswer(in, core);
        QCOMPARE(core, QByteArray("Qu\xe9 tal"));
    }

    // In a test, a right answer given while the hint was shown scores 50 instead of 100, and the
    // given text gets LabelText(342) appended in brackets.
    void rightInTestWithHintScoresHalf() {
        const CheckResult r = trainerCheck("Berlin", "Berlin", true, false, false, false, true);
        QCOMPARE(r.score, 50);
        QCOMPARE(r.given, "Berlin (+ " + LabelText(342) + ")");
    }

    // head is the expected answer with the letters the typed text did not match replaced by hidden
    // marks. good and bad are the lines expected in r.good and r.bad, one entry per line, both in
    // order.
    void feedbackLines_data() {
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QList<QByteArray>>("good");
        QTest::addColumn<QList<QByteArray>>("bad");
        // The good lines take three forms: the typed words found in the answer, separated by two
        // blanks; the common start followed by "..."; and a common piece wrapped in "...".
        QTest::newRow("missing middle word")
            << QByteArray("the car") << QByteArray("the red car")
            << (UI(889) + " the " + trainerHidden(3) + " car")
            << QList<QByteArray>{"+ " + UI(888) + "  the  car  ", "+ " + UI(890) + " the ...", "+ " + UI(891) + " ...car..."}
            << QList<QByteArray>{"- " + UI(602), UI(895) + "4" + UI(898)};
        // The only letter that differs is the last one, so the UI(893) line shows "Berli" and
        // hides just one letter.
        QTest::newRow("one letter wrong, same length")
            << QByteArray("berlim") << QByteArray("Berlin")
            << (UI(889) + " " + trainerHidden(6))
            << QList<QByteArray>{"+ " + UI(887), "+ " + UI(890) + " Berli...",
                                 "+ " + UI(893) + "  Berli" + trainerHidden(1)}
            << QList<QByteArray>{};
        // The punctuation stripped from the core still frames the hidden letters in the head and
        // in the UI(893) line.
        QTest::newRow("framed by stripped punctuation")
            << QByteArray("hallo") << QByteArray("\xa1hello!")
            << (UI(889) + " \xa1" + trainerHidden(5) + "!")
            << QList<QByteArray>{"+ " + UI(887), "+ " + UI(890) + " h...", "+ " + UI(891) + " ...llo...",
                                 "+ " + UI(893) + "  \xa1h" + trainerHidden(1) + "llo!"}
            << QList<QByteArray>{};
        // Typing the answer twice still counts as Wrong. The head shows the whole answer, and the
        // bad list has one UI(896) line for each repeat plus the UI(603) line.
        QTest::newRow("contains the answer twice")
            << QByteArray("oui oui") << QByteArray("oui")
            << (UI(889) + " oui")
            << QList<QByteArray>{"+ " + UI(888) + "  oui  ", "+ " + UI(890) + " oui..."}
            << QList<QByteArray>{"- " + UI(603), UI(895) + "4" + UI(896), UI(895) + "4" + UI(896)};
        // With nothing in common, the only good line is UI(887) and the only bad line is UI(894).
        QTest::newRow("nothing in common")
            << QByteArray("xyz") << QByteArray("abc")
            << (UI(889) + " " + trainerHidden(3))
            << QList<QByteArray>{"+ " + UI(887)}
            << QList<QByteArray>{"- " + UI(894)};
        // The first hidden occurrence of "car" runs into hidden letters: it stays hidden.
        QTest::newRow("found word inside a longer word stays hidden")
            << QByteArray("car") << QByteArray("carpet car")
            << (UI(889) + " " + trainerHidden(6) + " " + trainerHidden(3))
            << QList<QByteArray>{"+ " + UI(888) + "  car  ", "+ " + UI(890) + " car..."}
            << QList<QByteArray>{"- " + UI(602), UI(895) + "7" + UI(898)};
    }
    // Every row here is Wrong. r.text holds the head line, then the good lines, then the bad
    // lines, so its line count is 1 plus the sizes of the two lists.
    void feedbackLines() {
        QFETCH(QByteArray, typed);
        QFETCH(QByteArray, expected);
        QFETCH(QByteArray, head);
        QFETCH(QList<QByteArray>, good);
        QFETCH(QList<QByteArray>, bad);
        const CheckResult r = trainerCheck(typed, expected);
        QCOMPARE(int(r.verdict), int(CheckResult::Wrong));
        QCOMPARE(trainerLines(r.head), QList<QByteArray>{head});
        QCOMPARE(trainerLines(r.good), good);
        QCOMPARE(trainerLines(r.bad), bad);
        // The full text keeps the production order and ends every line with CR CR.
        QVERIFY(r.text.endsWith("\r\r"));
        QCOMPARE(trainerLines(r.text).size(), 1 + good.size() + bad.size());
    }

    // Each row lists typed, expected, then the test, whole-words, whole-answer and hint flags,
    // then the expected whole-percent score.
    void partialScore_data() {
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<bool>("test");
        QTest::addColumn<bool>("wholeWords");
        QTest::addColumn<bool>("wholeAnswer");
        QTest::addColumn<bool>("hint");
        QTest::addColumn<int>("score");
        // One wrong letter out of six scores 66; scorePartsOfWorkedExamples checks the parts this
        // score is built from.
        QTest::newRow("one letter wrong") << QByteArray("berlim") << QByteArray("Berlin") << false << false << false << false << 66;
        QTest::newRow("joined words") << QByteArray("icecream") << QByteArray("ice cream") << false << false << false << false << 70;
        // Below 25 in practice counts nothing: 23 and 21 before the cut.
        QTest::newRow("first half, 23 cut to 0") << QByteArray("Ber") << QByteArray("Berlin") << false << false << false << false << 0;
        QTest::newRow("first four letters, 21 cut to 0") << QByteArray("butt") << QByteArray("butterfly") << false << false << false << false << 0;
        // A result of exactly 25 is kept, so the cut applies only below 25.
        QTest::newRow("25 stays") << QByteArray("thezzzzzcar") << QByteArray("the red car") << false << false << false << false << 25;
        QTest::newRow("nothing in common") << QByteArray("xyz") << QByteArray("Berlin") << false << false << false << false << 0;
        // The same words in reverse order score 51; the position factor behind this is checked in
        // scorePartsOfWorkedExamples.
        QTest::newRow("words reversed") << QByteArray("car red the") << QByteArray("the red car") << false << false << false << false << 51;
        // With no extra options, a test scores the same as practice: 66 here, as in the first row.
        QTest::newRow("test, plain options") << QByteArray("berlim") << QByteArray("Berlin") << true << false << false << false << 66;
        // In a test, a shown hint halves the score: 66 becomes 33.
        QTest::newRow("test, hint halves") << QByteArray("berlim") << QByteArray("Berlin") << true << false << false << true << 33;
        // With whole answer only, anything short of the right answer scores 0.
        QTest::newRow("test, whole answer") << QByteArray("berlim") << QByteArray("Berlin") << true << false << true << false << 0;
        // Only the word coverage counts, scaled from 90 to 100: Int(90 * 8/11) = 65, then 100 * 65/90.
        QTest::newRow("test, whole words") << QByteArray("the car") << QByteArray("the red car") << true << true << false << false << 72;
        // With whole words only, a one-word answer that is not matched exactly has no word in
        // common and scores 0.
        QTest::newRow("test, whole words, no word") << QByteArray("berlim") << QByteArray("Berlin") << true << true << false << false << 0;
    }
    void partialScore() {
        QFETCH(QByteArray, typed);
        QFETCH(QByteArray, expected);
        QFETCH(bool, test);
        QFETCH(bool, wholeWords);
        QFETCH(bool, wholeAnswer);
        QFETCH(bool, hint);
        QFETCH(int, score);
        QCOMPARE(trainerCheck(typed, expected, test, false, wholeWords, wholeAnswer, hint).score, score);
    }

    // The score parts for three worked answers. For "berlim" against "Berlin", five of the six
    // positions agree and five letters overlap, with a bonus of 10. "car red the" against "the red
    // car" gives targets {3, 2, 1}, the place of each typed word in the answer counted from 1, and
    // a position factor that averages 0, 1/3 and 0.75.
    void scorePartsOfWorkedExamples() {
        const CheckResult b = trainerCheck("berlim", "Berlin");
        QCOMPARE(b.parts.bonus, 10);
        QCOMPARE(b.parts.positionCount, 5);
        QCOMPARE(b.parts.letterOverlap, 5);
        QVERIFY(qAbs(b.parts.similarityTotal - 48.0 / 11.0) < 1e-9);
        const CheckResult ic = trainerCheck("icecream", "ice cream");
        QVERIFY(ic.sameLetters);
        QCOMPARE(ic.parts.wordCap, 80);
        QCOMPARE(ic.parts.partLetters, 8);
        QCOMPARE(ic.parts.similarityPart, 52);
        QVERIFY(qAbs(ic.parts.similarityTotal - 0.7 * 16 * 5 / 15) < 1e-9);
        const CheckResult rc = trainerCheck("car red the", "the red car");
        QCOMPARE(rc.parts.targets, (std::vector<int>{3, 2, 1}));
        QVERIFY(qAbs(rc.parts.positionFactor - (0 + 1.0 / 3 + 0.75) / 3) < 1e-9);
    }

    // The two halvings of a one-word answer whose both ends differ.
    void oneWordBothEndsDifferHalvesItsParts() {
        // "xerlix" misses both the first and the last letter of "Berlin", so there is no bonus and
        // the position count is halved.
        const CheckResult r = trainerCheck("xerlix", "Berlin");
        QCOMPARE(r.parts.positionCount, 2);   // 4 positions agree, halved
        QCOMPARE(r.parts.bonus, 0);
    }

    // The hint and pattern are passed in and out. An empty hint comes back with every letter
    // hidden and the blanks kept, and each later call shows the next hidden letter from the left.
    // When the pattern already shows letters, they are merged into the hint and the pattern is
    // updated to match.
    void practiceHints() {
        QByteArray pattern;
        const QByteArray x = "la maison";
        QByteArray h = NextPracticeHint(x, QByteArray(), pattern);
        QCOMPARE(h, trainerHidden(2) + " " + trainerHidden(6));
        h = NextPracticeHint(x, h, pattern);
        QCOMPARE(h, "l" + trainerHidden(1) + " " + trainerHidden(6));
        h = NextPracticeHint(x, h, pattern);
        QCOMPARE(h, "la " + trainerHidden(6));
        // A wrong answer then finds "maison": the hint keeps "la" and reveals one more.
        pattern = trainerHidden(2) + " maison";
        h = NextPracticeHint(x, h, pattern);
        QCOMPARE(h, QByteArray("la maison"));
        QCOMPARE(pattern, QByteArray("la maison"));
        // Everything shown: nothing changes.
        QCOMPARE(NextPracticeHint(x, h, pattern), QByteArray("la maison"));
    }

    // A wrong answer's pattern shows the answer words the typed text matched, here "maison". A
    // hint built from that pattern and an empty hint shows one more letter, the first one that is
    // still hidden.
    void hintAfterWrongAnswerRevealsNextHiddenLetter() {
        const CheckResult r = trainerCheck("maison", "la maison");
        QCOMPARE(r.pattern, trainerHidden(2) + " maison");
        QByteArray pattern = r.pattern;
        QCOMPARE(NextPracticeHint("la maison", QByteArray(), pattern), "l" + trainerHidden(1) + " maison");
    }

    // A Polish file's answer under any interface: ł is a letter of the
    // file's code page, so a box that lost it, or another mark in its place,
    // is not the answer.
    void polishFileAnswerUnderAnyInterface_data() {
        // language is the LanguageBase value for the row. Rows at 20000 also set FontCharset to
        // 238, and every row sets FileLabelBase to 600 for the file's letters.
        QTest::addColumn<long>("language");
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<int>("verdict");
        QTest::addColumn<int>("score");
        const int R = CheckResult::Right, W = CheckResult::Wrong;
        QTest::newRow("l stroke typed") << 10000L << QByteArray("jab\xB3ko") << R << 100;
        QTest::newRow("capital L stroke") << 10000L << QByteArray("JAB\xA3KO") << R << 100;
        // A score of -1 means the exact value is not checked, only that it stays below 100.
        QTest::newRow("lost to a question mark") << 10000L << QByteArray("jab?ko") << W << -1;
        QTest::newRow("a hyphen in its place") << 10000L << QByteArray("jab-ko") << W << -1;
        QTest::newRow("plain l") << 10000L << QByteArray("jablko") << W << -1;
        QTest::newRow("Polish interface alike") << 20000L << QByteArray("jab?ko") << W << -1;
    }
    void polishFileAnswerUnderAnyInterface() {
        QFETCH(long, language);
        QFETCH(QByteArray, typed);
        QFETCH(int, verdict);
        QFETCH(int, score);
        // Both globals are restored before any QCOMPARE, because a failed compare leaves the slot
        // early; FontCharset is cleared by init instead.
        const long keepLanguage = LanguageBase, keepLabels = FileLabelBase;
        LanguageBase = language;
        FontCharset = language == 20000 ? 238 : 0;
        FileLabelBase = 600;
        const CheckResult r = trainerCheck(typed, "jab\xB3ko", true);
        LanguageBase = keepLanguage;
        FileLabelBase = keepLabels;
        QCOMPARE(int(r.verdict), verdict);
        if (score >= 0) QCOMPARE(r.score, score);
        else QVERIFY2(r.score < 100, QByteArray::number(r.score).constData());
    }

    // A French file under a Polish interface: the feedback's own words in
    // the file's code page, readable, beside the file's letters.
    void feedbackOfAWesternFileUnderAPolishInterface() {
        // LanguageBase 20000 puts the text for UI number 602 at UiText[20602]. That entry is
        // replaced for this call and put back before the checks.
        const long keepLanguage = LanguageBase;
        LanguageBase = 20000;
        FontCharset = 238;
        FileLabelBase = 0;
        const QByteArray keptText = UiText[20602];
        UiText[20602] = "Za ma\xB3o s\xB3\xF3w.";
        // One of the two answer words is missing, so the bad list holds the replaced 602 text. The
        // check expects each \xB3 byte in it to come out as a plain 'l' while \xF3 stays, so the
        // text is converted for the file's letters, not copied unchanged.
        const CheckResult r = trainerCheck("tr\xE8s", "tr\xE8s bien");
        UiText[20602] = keptText;
        LanguageBase = keepLanguage;
        QCOMPARE(int(r.verdict), int(CheckResult::Wrong));
        QVERIFY2(r.bad.contains("- Za malo sl\xF3w."), r.bad.constData());
    }

    // Each row lists the cores, one case flag shared by all of them, the charset, and the letters
    // expected in the order they are first met. Apostrophes, question marks and underscores are
    // never collected, while the inverted marks are.
    void accentLetters_data() {
        QTest::addColumn<QList<QByteArray>>("cores");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<int>("charset");
        QTest::addColumn<QByteArray>("letters");
        const QList<QByteArray> french{"\xe9t\xe9", "tr\xe8s", "\xc9" "cole", "l'eau", "o\xf9 ?"};
        QTest::newRow("folded") << french << false << 0 << QByteArray("\xe9\xe8\xf9");
        QTest::newRow("case-sensitive") << french << true << 0 << QByteArray("\xe9\xe8\xc9\xf9");
        QTest::newRow("only punctuation") << QList<QByteArray>{"don't", "why?"} << false << 0 << QByteArray();
        QTest::newRow("inverted marks kept") << QList<QByteArray>{"\xbfqu\xe9?", "\xa1s\xed!"} << false << 0
                                             << QByteArray("\xbf\xe9\xa1\xed");
        QTest::newRow("underscore dropped") << QList<QByteArray>{"a_b"} << false << 0 << QByteArray();
        QTest::newRow("polish") << QList<QByteArray>{"\xbf" "\xf3\xb3w", "\xa5"} << false << 238
                                << QByteArray("\xbf\xf3\xb3\xb9");
    }
    void accentLetters() {
        QFETCH(QList<QByteArray>, cores);
        QFETCH(bool, caseSensitive);
        QFETCH(int, charset);
        QFETCH(QByteArray, letters);
        // Rows at charset 238 use FileLabelBase 600, the same setting the Polish answer test uses
        // for the file's letters.
        FileLabelBase = charset == 238 ? 600 : 0;   // the file's letters
        // CollectAccentLetters takes one case flag per core; these rows give every core the same
        // flag.
        std::vector<bool> cs(size_t(cores.size()), caseSensitive);
        QCOMPARE(CollectAccentLetters(cores, cs, charset), letters);
    }

    // Items with and without the case rule in one file: a letter met first
    // folded still counts in its own case where the case matters.
    void accentLettersMixedCaseRules() {
        FontCharset = 0;
        const QList<QByteArray> cores{"\xc9t\xe9", "\xc9" "cole", "\xe9t\xc9"};
        QCOMPARE(CollectAccentLetters(cores, {false, true, false}, 0), QByteArray("\xe9\xc9"));
        QCOMPARE(CollectAccentLetters(cores, {true, false, false}, 0), QByteArray("\xc9\xe9"));
        QCOMPARE(CollectAccentLetters(cores, {false, false, false}, 0), QByteArray("\xe9"));
    }

    // The answers can be trained only if every answer has a letter or a digit; a single blank or
    // punctuation-only answer makes the whole set untrainable. A byte that is a letter under
    // charset 238 does not count under charset 0.
    void dataCheck_data() {
        QTest::addColumn<QList<QByteArray>>("answers");
        QTest::addColumn<int>("charset");
        QTest::addColumn<bool>("trainable");
        QTest::newRow("plain") << QList<QByteArray>{"one", "two"} << 0 << true;
        QTest::newRow("empty answer") << QList<QByteArray>{"one", "  "} << 0 << false;
        QTest::newRow("only punctuation") << QList<QByteArray>{"one", "?!"} << 0 << false;
        QTest::newRow("digits") << QList<QByteArray>{"42"} << 0 << true;
        QTest::newRow("polish letter, polish interface") << QList<QByteArray>{"\xb3"} << 238 << true;
        QTest::newRow("polish letter, western interface") << QList<QByteArray>{"\xb3"} << 0 << false;
    }
    void dataCheck() {
        QFETCH(QList<QByteArray>, answers);
        QFETCH(int, charset);
        QFETCH(bool, trainable);
        QCOMPARE(AnswersTrainable(answers, charset), trainable);
    }

    // Seed 5 with clockSeedHeld fixes the draw order. The first item is answered wrong and stays
    // undone, so the pass moves on to the other two. Once those are done, next brings the first
    // item back with timesAsked at 2, and once it is done next returns true with over set. Its
    // attempts keep the wrong answer first, then the score 100 stored as the text "100%".
    void wrongThenRightItemReturnsInNextPass() {
        basic::Random::seed(5);
        basic::Random::clockSeedHeld = true;
        Round r;
        r.reset(3);
        r.drawFirst();
        const int first = r.current;
        // A wrong answer records, a later right one does not complete.
        r.touched = true;
        r.record("wrong", 20);
        r.attemptRecorded = true;
        QVERIFY(!r.next());
        std::set<int> pass;
        pass.insert(first);
        for (int k = 0; k < 2; ++k) {
            pass.insert(r.current);
            Item& it = r.item(r.current);
            it.done = true;
            r.record("ok", 100);
            r.doneCount++;
            QVERIFY(!r.next());
        }
        // The set holds the first item and the two items asked after it, so size 3 shows that each
        // of the three items came up in the first pass.
        QCOMPARE(pass.size(), size_t(3));
        QCOMPARE(r.current, first);
        QCOMPARE(r.item(first).timesAsked, 2);
        r.item(first).done = true;
        r.record("ok", 100);
        r.doneCount++;
        QVERIFY(r.next());
        QVERIFY(r.over);
        QCOMPARE(r.item(first).attempts[0].answer, QByteArray("wrong"));
        QCOMPARE(r.item(first).attempts[1].score, QByteArray("100%"));
        basic::Random::clockSeedHeld = false;
    }

    // One item answered twelve times: timesAsked counts all 12, but the item's block lists only
    // ten attempts under its header, so it has 11 lines, the last being attempt 10. Prompts and
    // answers are numbered from 1, which is why each list starts with an empty entry.
    void twelvePresentationsKeepTenAttempts() {
        Round r;
        r.reset(1);
        r.drawFirst();
        for (int k = 1; k <= 12; ++k) {
            r.touched = true;
            r.record("try" + QByteArray::number(k), k);
            if (k < 12) QVERIFY(!r.next());
        }
        QCOMPARE(r.item(1).timesAsked, 12);
        ReportInput in;
        in.round = &r;
        in.prompts = {"", "p"};
        in.answers = {"", "a"};
        in.elapsed = "00:00:01";
        const auto blocks = ScoresBlocks(in);
        QCOMPARE(blocks.size(), 1);
        QCOMPARE(blocks[0].size(), 11);
        QCOMPARE(blocks[0][0], "1) p >>> a (x 12 " + UI(903) + ")");
        // record gets the int k, and the score shows as "10%" with the attempt number in square
        // brackets.
        QCOMPARE(blocks[0][10], QByteArray("    [10] try10 : 10%"));
        QVERIFY(PracticeEndReport(in).contains("(x 12 " + LabelText(109) + ")"));
    }

    // With labelBase 0 the count comes before the label: LabelText(345) for 12, and LabelText(346)
    // for both 1 and 0. With labelBase 600 the label comes first and the count after it.
    void remainingLine_data() {
        QTest::addColumn<int>("remaining");
        QTest::addColumn<long>("labelBase");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("plural") << 12 << 0L << ("P: 12" + LabelText(345));
        QTest::newRow("one") << 1 << 0L << ("P: 1" + LabelText(346));
        QTest::newRow("none") << 0 << 0L << ("P: 0" + LabelText(346));
        QTest::newRow("polish label first") << 3 << 600L << ("P: " + LabelText(345) + "3");
    }
    void remainingLine() {
        QFETCH(int, remaining);
        QFETCH(long, labelBase);
        QFETCH(QByteArray, line);
        const long keep = FileLabelBase;
        QCOMPARE(RemainingLine("P: ", remaining, labelBase), line);
        FileLabelBase = keep;
    }

    // Each note ends with CR CR. The first flag adds LabelText(347) and the third adds
    // LabelText(349). The second flag's LabelText(348) appears only when the first flag is false,
    // so (true, true, true) gives 347 then 349.
    void testNotes() {
        QCOMPARE(TestNotes(false, false, false), QByteArray());
        QCOMPARE(TestNotes(true, false, false), LabelText(347) + "\r\r");
        QCOMPARE(TestNotes(true, true, true), LabelText(347) + "\r\r" + LabelText(349) + "\r\r");
        QCOMPARE(TestNotes(false, true, false), LabelText(348) + "\r\r");
    }

    // The steps move a count between a floor and the file's count. Starting from 25, StepMuchLess
    // gives 15, then 5, then 2, and 2 stays 2 for StepLess. StepMuchMore from 5 gives 15, and from
    // 20 it is capped at 25.
    void dialogSteps() {
        int c = 25;
        QCOMPARE(StepMuchMore(c, 25), 25);
        c = StepMuchLess(c, 25);
        QCOMPARE(c, 15);
        c = StepMuchLess(c, 25);
        QCOMPARE(c, 5);
        c = StepMuchLess(c, 25);
        QCOMPARE(c, 2);
        QCOMPARE(StepLess(2), 2);
        QCOMPARE(StepMore(2, 2), 2);
        QCOMPARE(StepMuchMore(2, 2), 2);
        QCOMPARE(StepMuchMore(5, 25), 15);
        QCOMPARE(StepMuchMore(20, 25), 25);
        // One pair: never above the file.
        QCOMPARE(StepMuchLess(1, 1), 1);
        QCOMPARE(StepLess(1), 1);
        QCOMPARE(StepMore(1, 1), 1);
    }

    // The reply is three one-hot option digits, then a case digit, then the count with no padding.
    // Option 1 at count 7 without case gives "010" + "0" + "7". When parsed, option 1 sets
    // wholeWords and option 2 sets wholeAnswer.
    void dialogReplies_data() {
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<int>("count");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("wholeWords");
        QTest::addColumn<bool>("wholeAnswer");
        QTest::newRow("percent, case, 12") << 0 << true << 12 << QByteArray("100112") << false << false;
        QTest::newRow("words, 7") << 1 << false << 7 << QByteArray("01007") << true << false;
        QTest::newRow("whole answer, 25") << 2 << false << 25 << QByteArray("001025") << false << true;
    }
    void dialogReplies() {
        QFETCH(int, option);
        QFETCH(bool, caseSensitive);
        QFETCH(int, count);
        QFETCH(QByteArray, reply);
        QFETCH(bool, wholeWords);
        QFETCH(bool, wholeAnswer);
        QCOMPARE(TestReply(option, caseSensitive, count), reply);
        const ParsedReply p = ParseTestReply(reply);
        QCOMPARE(p.caseSensitive, caseSensitive);
        QCOMPARE(p.wholeWords, wholeWords);
        QCOMPARE(p.wholeAnswer, wholeAnswer);
        QCOMPARE(p.count, count);
    }

    // Before anything is recorded, the report shows 0 of 3 answered and a count of 0, each line
    // ending in CR LF CR LF. One recorded "#Hint#" with the text score "0%" makes the count 1 / 3
    // and lists that attempt line.
    void reportsListCountedAttemptsOnly() {
        Round r;
        r.reset(3);
        basic::Random::seed(1);
        basic::Random::clockSeedHeld = true;
        r.drawFirst();
        ReportInput in;
        in.round = &r;
        in.prompts = {"", "p1", "p2", "p3"};
        in.answers = {"", "a1", "a2", "a3"};
        in.elapsed = "00:05:23";
        // Nothing answered yet.
        QCOMPARE(ScoresReport(in), "0 / 3" + UI(904) + "\r\n\r\n" + UI(905) + " 0 / 3\r\n\r\n" + UI(906) +
                                       " 0\r\n\r\n" + UI(907) + " 00:05:23\r\n\r\n");
        // Hint recorded: now listed once.
        r.touched = true;
        r.record("#Hint#", "0%");
        const QByteArray rep = ScoresReport(in);
        QVERIFY(rep.contains(UI(905) + " 1 / 3"));
        QVERIFY(rep.contains("    #Hint# : 0%\r\n\r\n"));
        basic::Random::clockSeedHeld = false;
    }

    // The average of 100 and 45 is 72.5, which TestAverage truncates to 72. The report starts with
    // the average and the elapsed time. It ends with the last item's prompt, its expected answer,
    // and the given answer with its score.
    void testEndReport() {
        Round r;
        r.reset(2);
        r.item(1).expected = "one";
        r.item(1).given = "one";
        r.item(1).score = 100;
        r.item(2).expected = "two";
        r.item(2).given = "tow";
        r.item(2).score = 45;
        QCOMPARE(TestAverage(r), 72);
        ReportInput in;
        in.round = &r;
        in.prompts = {"", "1", "2"};
        in.elapsed = "00:00:09";
        TestOptions o{2, 20, false, true, true};
        const QByteArray rep = TestEndReport(in, o);
        QVERIFY(rep.startsWith(UI(927) + " 72%\r\n\r\n" + UI(907) + " 00:00:09\r\n\r\n"));
        QVERIFY(rep.contains(UI(910) + "2 / 20" + UI(911) + "\r\n" + UI(913) + "\r\n" + UI(914) + "\r\n\r\n"));
        QVERIFY(rep.endsWith("2) 2 >>> two\r\n   - tow : 45%\r\n"));
        // With testItemCount at 20, the line that showed "2 / 20" is left out of the report.
        o.testItemCount = 20;
        QVERIFY(!TestEndReport(in, o).contains(UI(910)));
    }

    // 247 seconds is 4 minutes and 7 seconds, so "00:04:07". 13 hours plus 61 seconds gives
    // "13:01:01". Every field has two digits.
    void elapsedText() {
        QCOMPARE(ElapsedText(247), QByteArray("00:04:07"));
        QCOMPARE(ElapsedText(3600 * 13 + 61), QByteArray("13:01:01"));
    }

    // The limit is 10 units, and a piece that carries on is indented by four blanks. A break goes
    // at the last blank that fits, or inside the word when there is none: "    klmnop" fills all
    // 10. An attempt line keeps its bracketed number and its " : score" tail on lines of their
    // own. CR, LF and CR LF each start a new line, and breaks at the very start or end make no
    // empty piece.
    void printLineBreaks_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("attempt");
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::newRow("fits") << QByteArray("short line") << false << QList<QByteArray>{"short line"};
        QTest::newRow("broken at blanks") << QByteArray("aaaa bbbb cccc dddd") << false
                                          << QList<QByteArray>{"aaaa bbbb", "    cccc", "    dddd"};
        QTest::newRow("no blank: broken inside the word") << QByteArray("abcdefghijklmnopqrstuvwxyz") << false
                                                          << QList<QByteArray>{"abcdefghij", "    klmnop", "    qrstuv", "    wxyz"};
        QTest::newRow("attempt line") << QByteArray("    [1] xxxxxxxxxxx : 0%") << true
                                      << QList<QByteArray>{"    [1]", "    xxxxxx", "    xxxxx", "    : 0%"};
        // A file's text of several lines: each of its lines starts a line.
        QTest::newRow("a text of two lines") << QByteArray("1) big\ndog") << false
                                             << QList<QByteArray>{"1) big", "    dog"};
        QTest::newRow("lines of CR LF and CR, one broken") << QByteArray("aa\r\nbb cc\rdd ee ff") << false
                                                           << QList<QByteArray>{"aa", "    bb cc", "    dd ee", "    ff"};
        // Breaks before the text's first line or after its last hold no line.
        QTest::newRow("a line feed after the text") << QByteArray("1) big dog\n") << false
                                                    << QList<QByteArray>{"1) big dog"};
        QTest::newRow("CR LF before and lone CR after") << QByteArray("\r\n1) big dog\r") << false
                                                        << QList<QByteArray>{"1) big dog"};
        QTest::newRow("two lines, then breaks") << QByteArray("1) big\ndog\r\n\n") << false
                                                << QList<QByteArray>{"1) big", "    dog"};
    }
    void printLineBreaks() {
        QFETCH(QByteArray, line);
        QFETCH(bool, attempt);
        QFETCH(QList<QByteArray>, pieces);
        // The width is the byte count, so the limit of 10 is a number of characters.
        auto width = [](const QByteArray& s) { return double(s.size()); };
        QCOMPARE(BreakPrintLine(line, 10, attempt, width), pieces);
    }
};

// The class is declared in this .cpp with Q_OBJECT, so the moc output included below is needed for
// its slots to exist.
QL_REGISTER_TEST(TrainerRulesTest)
#include "TrainerRulesTest.moc"
