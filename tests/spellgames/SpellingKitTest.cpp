#include "common/TestRegistry.h"
#include "platform/Basic.h"
#include "platform/CodePage.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/TextMetrics.h"
#include "platform/Twips.h"
#include "shell/TextFitting.h"
#include "spellgames/DoorsRules.h"
#include "spellgames/MazeRules.h"
#include "spellgames/SpellingKit.h"
#include "spellgames/TetrisWordRules.h"
#include "common/PeakMemory.h"
#include <QTest>

namespace {
QByteArray kitCp(const QString& s, int charset = 0) { return codepage::fromUnicode(s, charset); }
QByteArray kitCp(const char16_t* s, int charset = 0) { return kitCp(QString::fromUtf16(s), charset); }
char kitCh(const QString& s, int charset = 0) { return kitCp(s, charset).at(0); }
char kitCh(const char16_t* s, int charset = 0) { return kitCh(QString::fromUtf16(s), charset); }
QByteArray kitShown(const QByteArray& masked) { return QByteArray(masked).replace(spelling::HiddenLetterMark, '#'); }
} // namespace

class SpellingKitTest : public QObject {
    Q_OBJECT
    static constexpr int LongSize = 32'000'000;
private slots:
    // Which characters each game's set holds, and which it leaves showing.
    void setMembership_data() {
        QTest::addColumn<QString>("set");
        QTest::addColumn<int>("charset");
        QTest::addColumn<QString>("inside");
        QTest::addColumn<QString>("outside");
        QTest::addColumn<int>("size");
        QTest::newRow("western guessable") << "guess" << 0 << QString::fromUtf16(u"aZ09ÀŸßæœÿéñ") << QString::fromUtf16(u"ÆŒÐðÞþ×÷ -'.") << 121;
        QTest::newRow("polish guessable") << "guess" << 238 << QString::fromUtf16(u"ąĄźŹżŻłŁśŚÄüß7") << QString::fromUtf16(u"éčř -") << 89;
        QTest::newRow("maze western") << "maze" << 0 << QString::fromUtf16(u"aZ9ÆÐðÞþ÷æœŸ") << QString::fromUtf16(u"Œ× -") << 128;
        QTest::newRow("maze polish") << "maze" << 238 << QString::fromUtf16(u"ąŹżŁ0") << QString::fromUtf16(u"é -") << 89;
        QTest::newRow("typed panel western") << "typed" << 0 << QString::fromUtf16(u"0aZßæœÿŸ") << QString::fromUtf16(u"ÆŒÐ÷ ") << 121;
    }
    void setMembership() {
        QFETCH(QString, set);
        QFETCH(int, charset);
        QFETCH(QString, inside);
        QFETCH(QString, outside);
        QFETCH(int, size);
        const QByteArray s = set == "guess" ? spelling::GuessableLetters(charset)
                           : set == "maze"  ? spelling::MazeLetters(charset)
                                            : spelling::TypedPanelLetters(charset);
        QCOMPARE(s.size(), size);
        for (QChar c : inside) QVERIFY2(spelling::InSet(kitCh(QString(c), charset), s), qPrintable(QString(c)));
        for (QChar c : outside) QVERIFY2(!spelling::InSet(kitCh(QString(c), charset), s), qPrintable(QString(c)));
        // The counts in place hold every character of the set, its first
        // and last included, and no other.
        QCOMPARE(spelling::LetterCount(s, s), int(s.size()));
        QVERIFY(spelling::HoldsLetterOf(s.right(1), s));
        for (int b = 0; b < 256; ++b) {
            const QByteArray one(1, char(b));
            const bool in = s.contains(char(b));
            QVERIFY2(spelling::LetterCount(one + " " + one, s) == (in ? 2 : 0), qPrintable(QString::number(b)));
            QVERIFY2(spelling::HoldsLetterOf(one, s) == in, qPrintable(QString::number(b)));
        }
    }

    void mazeTableKeepsItsOrderForFillers() {
        // Fillers are drawn by position, so the doubled æ and the order count.
        const QByteArray t = spelling::MazeLetters(0);
        QCOMPARE(t.count(kitCh(u"æ")), 2);
        QCOMPARE(t.left(3), QByteArray("abc"));
        QCOMPARE(t.right(10), QByteArray("0123456789"));
        QCOMPARE(t.indexOf(kitCh(u"÷")), t.indexOf(kitCh(u"ö")) + 1);
    }

    void typedPanelTestIsCaseBlind() {
        const QByteArray s = spelling::TypedPanelLetters(0);
        // Æ and Œ are not in the set but count through their small letters.
        QVERIFY(!spelling::InSet(kitCh(u"Æ"), s));
        QVERIFY(spelling::InSetCaseBlind(kitCh(u"Æ"), s, 0));
        QVERIFY(spelling::InSetCaseBlind(kitCh(u"Œ"), s, 0));
        QVERIFY(!spelling::InSetCaseBlind('-', s, 0));
        QVERIFY(!spelling::AnswerUnusableCaseBlind(kitCp(u"ÆŒ"), s, 0));
        QVERIFY(spelling::AnswerUnusable(kitCp(u"ÆŒ"), spelling::GuessableLetters(0)));
    }

    void caseOfOneCharacter_data() {
        QTest::addColumn<int>("charset");
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("upper");
        QTest::newRow("ascii") << 0 << "q" << "Q";
        QTest::newRow("accent") << 0 << QString::fromUtf16(u"é") << QString::fromUtf16(u"É");
        QTest::newRow("y diaeresis") << 0 << QString::fromUtf16(u"ÿ") << QString::fromUtf16(u"Ÿ");
        QTest::newRow("oe") << 0 << QString::fromUtf16(u"œ") << QString::fromUtf16(u"Œ");
        QTest::newRow("ą") << 238 << QString::fromUtf16(u"ą") << QString::fromUtf16(u"Ą");
        QTest::newRow("ł") << 238 << QString::fromUtf16(u"ł") << QString::fromUtf16(u"Ł");
        QTest::newRow("ż") << 238 << QString::fromUtf16(u"ż") << QString::fromUtf16(u"Ż");
        QTest::newRow("ś") << 238 << QString::fromUtf16(u"ś") << QString::fromUtf16(u"Ś");
        QTest::newRow("digit") << 0 << "7" << "7";
    }
    void caseOfOneCharacter() {
        QFETCH(int, charset);
        QFETCH(QString, lower);
        QFETCH(QString, upper);
        const char lo = kitCh(lower, charset);
        const char up = kitCh(upper, charset);
        QCOMPARE(uchar(spelling::UpperOf(lo, charset)), uchar(up));
        QCOMPARE(uchar(spelling::LowerOf(up, charset)), uchar(lo));
        QCOMPARE(uchar(spelling::UpperOf(up, charset)), uchar(up));
    }

    void polishPairsByHand() {
        // The four hand-made pairs, by code: ź raises to Ź and lowers to itself.
        QCOMPARE(uchar(spelling::UpperOf(char(159), 238)), uchar(143));
        QCOMPARE(uchar(spelling::LowerOf(char(159), 238)), uchar(159));
        QCOMPARE(uchar(spelling::LowerOf(char(143), 238)), uchar(159));
        QCOMPARE(uchar(spelling::UpperOf(char(185), 238)), uchar(165));
        QCOMPARE(uchar(spelling::UpperOf(char(179), 238)), uchar(163));
        QCOMPARE(uchar(spelling::UpperOf(char(191), 238)), uchar(175));
        // The same codes are other characters in the Western page.
        QCOMPARE(uchar(spelling::UpperOf(char(185), 0)), uchar(185));   // superscript one
        // ß stays one character in upper case.
        QCOMPARE(spelling::UpperText(kitCp(u"Straße"), 0), kitCp(u"STRAßE"));
        QCOMPARE(spelling::UpperText(kitCp(u"żółw", 238), 238), kitCp(u"ŻÓŁW", 238));
    }

    void maskHidesOnlyTheSet() {
        const QByteArray set = spelling::GuessableLetters(0);
        QCOMPARE(kitShown(spelling::MaskText(kitCp(u"Café au lait"), set)), QByteArray("#### ## ####"));
        QCOMPARE(kitShown(spelling::MaskText(kitCp(u"ice-cream!"), set)), QByteArray("###-#####!"));
        // Capital Æ and Œ are not guessable: they show from the start.
        QCOMPARE(kitShown(spelling::MaskText(kitCp(u"Æsop Œuvre"), set)), kitCp(u"Æ### Œ####"));
        QCOMPARE(spelling::MeasuredMaskText(spelling::MaskText("ab c", set)), QByteArray("XX X"));
        QCOMPARE(kitShown(spelling::MaskPositions("abcdef", {1, 3, 9, -1})), QByteArray("a#c#ef"));
    }

    void maskShowsAsABoxInALabel() {
        Form f("kitMaskForm");
        auto* lab = new Label(&f, "Label1");
        lab->setAutoSize(true);
        lab->setCaption(QByteArray("a") + spelling::HiddenLetterMark + "b");
        const QStringList lines = lab->drawnLines();
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.at(0), QString::fromUtf8("a\u25A1b"));
        // The caption keeps the mark itself.
        QCOMPARE(lab->Caption(), QByteArray("a\x0c" "b"));
    }

    // Whole answers play all their letters; long ones a window that always
    // finds its letters, whatever the offset.
    void hiddenRun_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("played");
        QTest::newRow("whole") << QByteArray("ice-cream") << 12 << 0 << QByteArray("icecream");
        QTest::newRow("exactly the window") << QByteArray("abcdefghijkl") << 12 << 0 << QByteArray("abcdefghijkl");
        QTest::newRow("offset 0") << QByteArray("abcdefghijklmn") << 12 << 0 << QByteArray("abcdefghijkl");
        QTest::newRow("last offset") << QByteArray("abcdefghijklmn") << 12 << 1 << QByteArray("bcdefghijklm");
        // The offset counts characters: spaces before it push it on.
        QTest::newRow("skips spaces") << QByteArray("a b c d e f g h i j k l m") << 12 << 1
                                      << QByteArray("bcdefghijklm");
        QTest::newRow("starts on a space") << QByteArray("ab  cdefghijklmnop") << 10 << 2 << QByteArray("cdefghijkl");
        QTest::newRow("invaders window") << QByteArray("abcdefghijk") << 10 << 0 << QByteArray("abcdefghij");
    }
    void hiddenRun() {
        QFETCH(QByteArray, text);
        QFETCH(int, window);
        QFETCH(int, offset);
        QFETCH(QByteArray, played);
        const spelling::HiddenRun run = spelling::HiddenRunAt(text, spelling::GuessableLetters(0), window, offset);
        QByteArray got;
        for (int p : run.positions) got += text[p];
        QCOMPARE(got, played);
        QCOMPARE(run.windowed, run.letterCount > window);
    }

    void hiddenRunAlwaysFindsItsLetters() {
        // Every drawn offset of every window size finds a full run, also
        // when punctuation crowds the end.
        const QByteArray set = spelling::GuessableLetters(0);
        const QByteArray text = "a,b;c d-e f.g h!i j?k l m n o p q r s t u v w x y z A B C D E F G H I J K L - - - - -";
        const int letters = int(spelling::LettersOf(text, set).size());
        for (int window : {spelling::InvadersWindow, spelling::MazeWindow, spelling::WordSnakeWindow}) {
            for (int offset = 0; offset < letters - window; ++offset) {
                const spelling::HiddenRun run = spelling::HiddenRunAt(text, set, window, offset);
                QCOMPARE(int(run.positions.size()), window);
                for (size_t k = 1; k < run.positions.size(); ++k) QVERIFY(run.positions[k] > run.positions[k - 1]);
            }
        }
        // The draw stays below letters - window over many seeds.
        int highest = 0;
        for (int seed = 1; seed <= 300; ++seed) {
            basic::Random::seed(seed);
            const spelling::HiddenRun run = spelling::ChooseHiddenRun(text, set, spelling::MazeWindow);
            QVERIFY(run.offset >= 0 && run.offset < letters - spelling::MazeWindow);
            QCOMPARE(int(run.positions.size()), spelling::MazeWindow);
            highest = std::max(highest, run.offset);
        }
        QCOMPARE(highest, letters - spelling::MazeWindow - 1);
    }

    // On an answer longer than a label shows, every drawn run lies in the
    // part that shows, while the letters counted are all of the answer's.
    // The words hold more letters than the shown part has characters: an
    // offset drawn among all the answer's letters and taken as a character
    // index would then often start past what shows.
    void shownRunLiesWhereTheAnswerShows_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("window");
        const qsizetype length = codepage::MostShownChars + codepage::MostShownChars / 8;
        const QByteArray letters(length, 'w');
        const qsizetype wordsLength = 2 * codepage::MostShownChars;
        const QByteArray words = QByteArray("wawa, ").repeated(wordsLength / 6 + 1).left(wordsLength);
        for (int window : {spelling::MazeWindow, spelling::WordSnakeWindow, spelling::InvadersWindow}) {
            QTest::newRow(qPrintable(QStringLiteral("letters, window %1").arg(window))) << letters << window;
            QTest::newRow(qPrintable(QStringLiteral("words, window %1").arg(window))) << words << window;
        }
    }
    void shownRunLiesWhereTheAnswerShows() {
        QFETCH(QByteArray, answer);
        QFETCH(int, window);
        const QByteArray set = spelling::GuessableLetters(0);
        const qsizetype shown = codepage::shownPart(answer).size();
        QVERIFY(shown < answer.size());
        const int letters = spelling::LetterCount(answer, set);
        QVERIFY2(letters > shown, "the answer's letters must outnumber the characters that show");
        for (int seed = 1; seed <= 100; ++seed) {
            basic::Random::seed(seed);
            const spelling::HiddenRun run = spelling::ChooseShownRun(answer, set, window);
            QCOMPARE(run.letterCount, letters);
            QVERIFY(run.windowed);
            QCOMPARE(int(run.positions.size()), window);
            QVERIFY2(run.positions.back() < shown,
                     qPrintable(QStringLiteral("seed %1: a letter at %2 of %3 shown").arg(seed).arg(run.positions.back()).arg(shown)));
        }
    }

    void declineTest_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("unusable");
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("blanks") << QByteArray("   ") << true;
        QTest::newRow("punctuation") << QByteArray(" ?!-. ") << true;
        QTest::newRow("capital AE only") << kitCp(u"Æ") << true;
        QTest::newRow("digit") << QByteArray(" 7 ") << false;
        QTest::newRow("word") << QByteArray("dog") << false;
        QTest::newRow("sharp s") << kitCp(u"ß") << false;
    }
    void declineTest() {
        QFETCH(QByteArray, answer);
        QFETCH(bool, unusable);
        QCOMPARE(spelling::AnswerUnusable(answer, spelling::GuessableLetters(0)), unusable);
    }

    // A huge answer (a broken file's) is judged and counted where it lies:
    // the rules give the same verdict and counts as on any answer, and the
    // memory they take on the way is well under a copy of the answer. Maze,
    // Doors and Tetris keep one masked copy to show; nothing more.
    void longAnswerJudgedWithoutCopies_data() {
        QTest::addColumn<QByteArray>("rule");
        QTest::addColumn<char>("fill");
        QTest::addColumn<int>("result");
        QTest::addColumn<double>("copiesAllowed");
        QTest::newRow("usable: letters") << QByteArray("unusable") << 'w' << 0 << 0.25;
        QTest::newRow("unusable: no letter") << QByteArray("unusable") << '-' << 1 << 0.25;
        QTest::newRow("hidden run counts every letter") << QByteArray("run") << 'w' << LongSize << 0.25;
        QTest::newRow("maze word: one shown copy") << QByteArray("maze") << 'w' << spelling::MazeWindow << 1.25;
        QTest::newRow("doors unscramble: one shown copy") << QByteArray("doors") << 'w' << LongSize << 1.25;
        QTest::newRow("tetris word: one shown copy") << QByteArray("tetris") << 'w' << LongSize << 1.25;
    }
    void longAnswerJudgedWithoutCopies() {
        QFETCH(QByteArray, rule);
        QFETCH(char, fill);
        QFETCH(int, result);
        QFETCH(double, copiesAllowed);
        const QByteArray answer(LongSize, fill);
        const QByteArray set = spelling::GuessableLetters(0);
        int got = -1;
        const long long rise = peaktest::PeakRise([&] {
            if (rule == "unusable") got = spelling::AnswerUnusable(answer, set) ? 1 : 0;
            else if (rule == "run") got = spelling::ChooseHiddenRun(answer, set, 10).letterCount;
            else if (rule == "maze") got = int(maze::SetUpWord(answer, spelling::MazeLetters(0), 0).playedPositions.size());
            else if (rule == "tetris") got = spelling::tetrisword::SetUpTetrisWord(answer, 0).letterCount;
            else got = doors::UnscrambleAt(answer, 1, 0, 0).guessableCount;
        });
        QCOMPARE(got, result);
        QL_VERIFY_PEAK_BELOW(rise, copiesAllowed * LongSize);
    }

    void shrinkStepsDownAndStopsAtTheFloor() {
        // 100 twips a point: 28 pt is 2800 wide.
        QList<double> asked;
        auto widthAt = [&asked](double size) {
            asked << size;
            return size * 100;
        };
        QCOMPARE(spelling::ShrinkToWidth(widthAt, 2500, 28), 25.0);
        // Bisected over 28 ... 1: the start, then halves down to 25 fits, 26 not.
        QCOMPARE(asked, (QList<double>{28, 15, 22, 25, 27, 26}));
        QCOMPARE(spelling::ShrinkToWidth(widthAt, 5000, 28), 28.0);
        // Too wide at any size: it stops at the floor instead of looping.
        asked.clear();
        const double s = spelling::ShrinkToWidth([](double) { return 1e9; }, 100, 28);
        QCOMPARE(s, FitFontFloor);
        QVERIFY(s >= FitFontFloor);
        // A caller's own floor holds from a fractional start too (31.2 pt
        // stops at 4.2, not 3.2).
        QCOMPARE(ShrinkToWidth([](double) { return 1e9; }, 100, 31.2, 4), 31.2 - 27);
    }

    void shrinkALabelToAWidth() {
        Form f("kitShrinkForm");
        auto* lab = new Label(&f, "Label2");
        lab->setAutoSize(true);
        lab->setFontBold(true);
        lab->setCaption(QByteArray(60, 'W'));
        const double size = spelling::ShrinkLabelToWidth(lab, 6000, 28);
        QVERIFY(size < 28);
        QVERIFY(lab->Width() <= 6000);
        lab->setFontSize(size + 1);
        QVERIFY(lab->Width() > 6000);
    }

    // A prompt or answer of several lines (a field may hold line breaks)
    // shows whole inside its box, smaller if need be; only lines that fit
    // at no size are held to the box and cut. One line keeps the width's
    // shrinking alone.
    void shrinkALabelToABox_data() {
        QTest::addColumn<QByteArray>("caption");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<bool>("held");
        QTest::newRow("one short line lower than the box") << QByteArray("WORD") << 6000.0 << 300.0 << false;
        QTest::newRow("one long line") << QByteArray(60, 'W') << 6000.0 << 300.0 << false;
        QTest::newRow("two lines") << QByteArray("BIG\nDOG") << 6000.0 << 700.0 << false;
        QTest::newRow("two lines with CR LF") << QByteArray("BIG\r\nDOG") << 6000.0 << 700.0 << false;
        QTest::newRow("lines that fit as they are") << QByteArray("BIG\nDOG") << 6000.0 << 3000.0 << false;
        QTest::newRow("wide lines") << QByteArray(30, 'W') + "\n" + QByteArray(30, 'W') << 6000.0 << 3000.0
                                    << false;
        QTest::newRow("lines too wide at the floor") << QByteArray(60, 'W') + "\n" + QByteArray(60, 'W') << 6000.0
                                                     << 3000.0 << true;
        QByteArray twenty = "line 1";
        for (int i = 2; i <= 20; ++i) twenty += "\nline " + QByteArray::number(i);
        QTest::newRow("twenty lines") << twenty << 6000.0 << 4000.0 << false;
        QTest::newRow("twenty lines in a low box") << twenty << 6000.0 << 2000.0 << true;
        QTest::newRow("lines that fit at no size") << twenty << 6000.0 << 200.0 << true;
    }
    void shrinkALabelToABox() {
        QFETCH(QByteArray, caption);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(bool, held);
        Form f("kitBoxForm");
        auto makeLabel = [&](const char* name) {
            auto* lab = new Label(&f, name);
            lab->setAutoSize(true);
            lab->setFontBold(true);
            lab->setCaption(caption);
            return lab;
        };
        Label* widthOnly = makeLabel("Label3");
        const double wide = spelling::ShrinkLabelToWidth(widthOnly, width, 28);
        Label* lab = makeLabel("Label2");
        const double size = spelling::ShrinkLabelToBox(lab, width, height, 28);
        QCOMPARE(lab->FontSize(), size);
        QCOMPARE(lab->Caption(), caption);
        QVERIFY(lab->Width() <= width);
        const qsizetype lines = caption.count('\n') + 1;
        if (lines == 1) {
            QCOMPARE(size, wide);
            QVERIFY(!lab->Clipped());
            return;
        }
        QVERIFY2(lab->Height() <= height, qPrintable(QStringLiteral("%1 high at %2 points").arg(lab->Height()).arg(size)));
        QCOMPARE(lab->Clipped(), held);
        if (held) {
            // Never smaller than a reader can read: cut at the floor.
            QCOMPARE(size, ScreenLinesFloor(28));
            return;
        }
        QVERIFY(size <= wide);
        QVERIFY(size >= ScreenLinesFloor(28));
        QCOMPARE(lab->drawnLines().size(), lines);
        // The largest size that fits: a point more is too high (or too wide).
        if (size < wide) {
            lab->setFontSize(size + 1);
            QVERIFY(lab->Height() > height);
        }
    }

    // Lines fitted from a start the floor is no whole number of steps below
    // (28 points at a full-screen scale of 1.6 is 44.8) still reach 7 points:
    // they are not cut at the last step above it, which holds fewer lines.
    void linesFromAScaledStartReachTheFloor_data() {
        QTest::addColumn<double>("start");
        QTest::addColumn<bool>("fitsAtTheFloor");
        for (double start : {28.0, 42.0, 44.8, 30.8}) {
            QTest::addRow("from %s points, lines that fit at 7", qPrintable(QString::number(start))) << start << true;
            QTest::addRow("from %s points, lines that fit at no size", qPrintable(QString::number(start)))
                << start << false;
        }
    }
    void linesFromAScaledStartReachTheFloor() {
        QFETCH(double, start);
        QFETCH(bool, fitsAtTheFloor);
        Form f("kitFloorForm");
        auto* lab = new Label(&f, "Label2");
        lab->setAutoSize(true);
        lab->setFontBold(true);
        QByteArray twenty = "line 1";
        for (int i = 2; i <= 20; ++i) twenty += "\nline " + QByteArray::number(i);
        lab->setCaption(twenty);
        FontSpec floor = lab->fontSpec();
        floor.size = LinesFloorPoints;
        const double line = pxToTwips(textmetrics::lineHeightPx(textmetrics::font(floor)));
        const double border = pxToTwips(2 * lab->borderPx());
        // Room for the twenty lines at 7 points, or for ten and a half.
        const int held = fitsAtTheFloor ? 20 : 10;
        const double height = (fitsAtTheFloor ? 20 * line : 10.5 * line) + border + 1;
        const double size = spelling::ShrinkLabelToBox(lab, 6000, height, start);
        QCOMPARE(size, LinesFloorPoints);
        QCOMPARE(lab->Clipped(), !fitsAtTheFloor);
        QVERIFY(lab->Height() <= height);
        const double linesShown = lab->Clipped() ? lab->MostLines() : lab->drawnLines().size();
        QCOMPARE(int(linesShown), held);
    }

    // A label held to a box its lines fit at no size is fitted afresh into
    // a larger box (the answer's room at another size of the form): where
    // its lines fit there, it shows every one of them.
    void aHeldLabelIsFittedAfreshInALargerBox() {
        QByteArray twenty = "line 1";
        for (int i = 2; i <= 20; ++i) twenty += "\nline " + QByteArray::number(i);
        Form f("kitBoxForm");
        auto* lab = new Label(&f, "Label2");
        lab->setAutoSize(true);
        lab->setFontBold(true);
        lab->setCaption(twenty);
        spelling::ShrinkLabelToBox(lab, 6000, 2000, 28);
        QVERIFY(lab->Clipped());
        QVERIFY(lab->drawnLines().size() > lab->MostLines());
        const double size = spelling::ShrinkLabelToBox(lab, 6000, 4000, 28);
        QVERIFY(!lab->Clipped());
        QCOMPARE(lab->drawnLines().size(), 20);
        QVERIFY(lab->Height() <= 4000);
        QVERIFY(size >= ScreenLinesFloor(28));
    }
};

QL_REGISTER_TEST(SpellingKitTest)
#include "SpellingKitTest.moc"
