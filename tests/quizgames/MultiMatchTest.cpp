/*
 * Tests the multiple-choice matching game through its form: score percentages, a full game's score
 * line, moving between questions, sound prompts, declined files, picture layout, text fitting, and
 * the item-count buttons and keys. Each test opens the game with `openMulti`, which sets the
 * shared `ItemsInPlay` before loading the form. It then drives the form by firing clicks or
 * calling its judge and navigation methods, and reads back captions, colours and enabled states.
 * `init` reloads the default fixture before every test, so a test that needs another activity kind
 * sets `KindCode` and reads its own fixture before opening. `cleanup` unloads the game form after
 * each test.
 */
#include "QuizFormSupport.h"
#include "common/TestRegistry.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/Shape.h"
#include "quizgames/QuizGameForms.h"
#include "quizgames/frmMultiMatch.h"
#include "shell/TextFitting.h"
#include <QTest>

using namespace quiztest;

namespace {
// `ItemsInPlay` is read when the form loads, so it must be set before `open`. A declined game can
// still return a form, which is why callers check `isLoaded` as well as null.
frmMultiMatch* openMulti(int itemsInPlay) {
    ItemsInPlay = itemsInPlay;
    return open<frmMultiMatch>("frmMultiMatch");
}
int rightChoice(const frmMultiMatch* f) { return f->game().shown().choices.right; }
// `nth` is decremented only for enabled wrong choices, because the `&&` stops before it otherwise.
// For example, with the right choice at 1 and choices 0 and 2 enabled, nth 0 gives 0 and nth 1
// gives 2. The result is -1 when no such choice is left.
int wrongChoice(const frmMultiMatch* f, int nth = 0) {
    for (int k = 0; k < 3; ++k)
        if (k != rightChoice(f) && f->Command4(k)->Enabled() && nth-- == 0) return k;
    return -1;
}
// Marks on a choice's frame: green for the solved right choice, red for a tried wrong one, white
// for untried.
const QColor Green = LongToColor(0x80FF80);
const QColor Red = LongToColor(0x8080FF);
const QColor White = LongToColor(0xFFFFFF);
} // namespace

class MultiMatchTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        ensureQuizTexts();
        registerQuizForms();
    }
    void init() {
        startQuizFixture("tower20.QDL", 1001, 3);
    }
    void cleanup() {
        unloadTextMatchGame("frmMultiMatch");
    }

    // The percentage is truncated, not rounded: 2 of 3 is 66.67, shown as 66%.
    void scorePercent_data() {
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("attempts");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("first click right") << 1 << 1 << QByteArray("100%");
        QTest::newRow("first click wrong") << 0 << 1 << QByteArray("0%");
        QTest::newRow("2 of 3") << 2 << 3 << QByteArray("66%");
        QTest::newRow("1 of 3") << 1 << 3 << QByteArray("33%");
        QTest::newRow("16 right, 4 wrong") << 16 << 20 << QByteArray("80%");
        QTest::newRow("no wrong click") << 16 << 16 << QByteArray("100%");
    }
    void scorePercent() {
        QFETCH(int, right);
        QFETCH(int, attempts);
        QFETCH(QByteArray, text);
        QCOMPARE(quiz::MultiScorePercent(right, attempts), text);
    }

    // Sixteen questions with four wrong clicks on the way: the score line
    // follows every click and ends on the final score.
    void aGameToItsFinalScore() {
        // Wrong clicks come on questions 4, 8, 12 and 16, so there are 16 right answers in 20
        // attempts, which is 80%.
        frmMultiMatch* f = openMulti(16);
        QVERIFY(f && f->isLoaded() && f->Visible());
        QCOMPARE(f->game().count(), 16);
        QCOMPARE(f->Label4->Caption(), QByteArray("Your score so far is 0%"));
        QCOMPARE(f->Label3->Caption(), QByteArray("Question 1 of 16"));
        // On question 1 only Previous is enabled, because Next needs the current question solved.
        QVERIFY(!f->Command3->Enabled() && f->Command2->Enabled());
        for (int q = 1; q <= 16; ++q) {
            QCOMPARE(f->game().current(), q);
            if (q % 4 == 0) {
                const int w = wrongChoice(f);
                f->Command4(w)->fireClick();
                QCOMPARE(f->Label2(w)->BackColor(), Red);
                QVERIFY(!f->Command4(w)->Enabled());
                QCOMPARE(f->game().current(), q);
                // Clicking a spent choice adds no attempt; the final count of 20 confirms this.
                f->Label2(w)->fireClick();            // spent: nothing more counts
            }
            // Clicking a choice's text label answers just as its button does.
            f->Label2Text(rightChoice(f))->fireClick();
            if (q == 2) QCOMPARE(f->Label4->Caption(), QByteArray("Your score so far is 100%"));
            // After question 4 the count is 4 right in 5 attempts, which is 80%.
            if (q == 4) QCOMPARE(f->Label4->Caption(), QByteArray("Your score so far is 80%"));
        }
        QCOMPARE(f->game().attempts(), 20);
        QCOMPARE(f->Label4->Caption(), QByteArray("Your final score is 80%"));
        // The last question stays, solved, in green.
        QCOMPARE(f->game().current(), 16);
        QCOMPARE(f->Label2(rightChoice(f))->BackColor(), Green);
        for (int k = 0; k < 3; ++k) QVERIFY(!f->Command4(k)->Enabled());
    }

    // Previous goes anywhere back; Next only as far as the first unsolved
    // question; each question keeps its own marks.
    void navigationKeepsMarksWithTheirQuestion() {
        frmMultiMatch* f = openMulti(20);
        const int w1 = wrongChoice(f);
        const int r1 = rightChoice(f);
        f->JudgeMultiChoice(w1);
        // A right answer advances at once, and the new question starts with every choice white.
        f->JudgeMultiChoice(r1);                   // on to question 2 at once
        QCOMPARE(f->game().current(), 2);
        QVERIFY(!f->Command3->Enabled());
        for (int k = 0; k < 3; ++k) QCOMPARE(f->Label2(k)->BackColor(), White);
        const int w2 = wrongChoice(f);
        f->JudgeMultiChoice(w2);
        f->Command2->fireClick();
        QCOMPARE(f->game().current(), 1);
        QCOMPARE(f->Label3->Caption(), QByteArray("Question 1 of 20"));
        QCOMPARE(f->Label2(w1)->BackColor(), Red);
        QCOMPARE(f->Label2(r1)->BackColor(), Green);
        for (int k = 0; k < 3; ++k) QVERIFY(!f->Command4(k)->Enabled());
        QVERIFY(f->Command3->Enabled());
        // Previous on the first question leaves it there.
        f->Command2->fireClick();                   // nothing before the first
        QCOMPARE(f->game().current(), 1);
        f->Command3->fireClick();
        QCOMPARE(f->game().current(), 2);
        QCOMPARE(f->Label2(w2)->BackColor(), Red);
        QVERIFY(!f->Command4(w2)->Enabled());
        QVERIFY(f->Command4(rightChoice(f))->Enabled());
        QVERIFY(!f->Command3->Enabled());           // unsolved: no further
        // Two judgements on question 1 and one on question 2 make 3 attempts; moving back and
        // forth adds none.
        QCOMPARE(f->game().attempts(), 3);
    }

    // Sound prompts: question 1 waits for Play; Next plays a question only
    // while none of its choices was tried.
    void soundPlaysOnlyOnUntriedQuestions() {
        KindCode = 1003;
        readFixture(ActivityKind::SoundMatch, "sounds9.QDS");
        frmMultiMatch* f = openMulti(9);
        QVERIFY(f && f->isLoaded());
        // For sound prompts, `Command1` is the play button and the text and picture prompts are
        // hidden.
        QVERIFY(f->Command1->Visible() && !f->Label1->Visible() && !f->Image1->Visible());
        QCOMPARE(f->Command4(0)->Left(), 4800.0);
        // Nothing is loaded until Play is pressed.
        QVERIFY(f->MediaPlayer1->FileName().isEmpty());
        f->Command1->fireClick();
        QCOMPARE(f->MediaPlayer1->FileName(), f->game().question(0).prompt);
        f->JudgeMultiChoice(rightChoice(f));
        // Solving question 1 moves to question 2 and loads its prompt, index 1, without waiting
        // for Play.
        QCOMPARE(f->MediaPlayer1->FileName(), f->game().question(1).prompt);
        f->JudgeMultiChoice(wrongChoice(f));
        f->PreviousMultiQuestion();
        // The file name is cleared so that the check below would see any new load made by Next.
        f->MediaPlayer1->setFileName(QByteArray());
        f->NextMultiQuestion();
        QVERIFY(f->MediaPlayer1->FileName().isEmpty());
        f->JudgeMultiChoice(rightChoice(f));
        QCOMPARE(f->MediaPlayer1->FileName(), f->game().question(2).prompt);
    }

    // The game reads the file's pairs and leaves them as they were, except
    // that an empty answer is a blank from then on; the blank is a choice.
    void pairsUnchangedAfterAGameButEmptyAnswersBlank() {
        // The blank is set before opening, so the game sees an empty answer among its pairs.
        AnswerItems.set(5, QByteArray());
        const TextList prompts = PromptItems.toList();
        TextList answers = AnswerItems.toList();
        frmMultiMatch* f = openMulti(20);
        for (int q = 0; q < 20; ++q) f->JudgeMultiChoice(rightChoice(f));
        QCOMPARE(f->game().right(), 20);
        bool blankShown = false;
        for (int q = 0; q < 20; ++q)
            for (const QByteArray& c : f->game().question(q).choices.texts) blankShown = blankShown || c == " ";
        QVERIFY(blankShown);
        Forms::unload("frmMultiMatch");
        // The only change the game makes is that the empty answer becomes a single space.
        answers[5] = " ";
        QCOMPARE(PromptItems.toList(), prompts);
        QCOMPARE(AnswerItems.toList(), answers);
    }

    void declines_data() {
        QTest::addColumn<QByteArray>("fixture");
        QTest::addColumn<bool>("binary");
        QTest::addColumn<int>("items");
        QTest::addColumn<bool>("plays");
        // Each case runs against both the text and the binary form of its fixture.
        for (bool binary : {false, true}) {
            const QByteArray form = binary ? " (binary)" : "";
            QTest::newRow("3 distinct answers" + form) << QByteArray("three9.QDL") << binary << 9 << true;
            QTest::newRow("2 questions" + form) << QByteArray("tower8.QDL") << binary << 2 << false;
        }
    }
    void declines() {
        QFETCH(QByteArray, fixture);
        QFETCH(bool, binary);
        QFETCH(int, items);
        QFETCH(bool, plays);
        readFixture(ActivityKind::TextMatch, fixtureName(fixture.constData(), binary));
        frmMultiMatch* f = openMulti(items);
        QCOMPARE(bool(f && f->isLoaded()), plays);
        // When the game declines, the front form is shown instead.
        QCOMPARE(Forms::find("frmTextFront")->Visible(), !plays);
    }

    // Two distinct answers in the whole file cannot make three choices.
    void twoDistinctAnswersDecline() {
        // Alternating answers leave only two distinct values across the file.
        for (int i = 0; i < ItemCount; ++i) AnswerItems.set(size_t(i), i % 2 ? "odd" : "even");
        frmMultiMatch* f = openMulti(20);
        QVERIFY(!(f && f->isLoaded()));
        QVERIFY(Forms::find("frmTextFront")->Visible());
    }

    // Picture and sound: framed pictures with their buttons at the frames'
    // corners; the missing picture is a blank choice that can be won.
    void picturesAndSoundsLayoutAndAMissingPicture() {
        KindCode = 1004;
        readFixture(ActivityKind::PicSound, fixtureName("ps9.QSS", true));
        frmMultiMatch* f = openMulti(9);
        QVERIFY(f && f->isLoaded());
        for (int k = 0; k < 3; ++k) {
            QVERIFY(f->Image2(k)->Visible() && !f->Label2Text(k)->Visible());
            // Each frame extends 120 past its picture on both sides, so it is 240 wider than the
            // picture.
            QCOMPARE(f->Label2(k)->Left(), f->Image2(k)->Left() - 120);
            QCOMPARE(f->Label2(k)->Width(), f->Image2(k)->Width() + 240);
            QCOMPARE(f->Command4(k)->Left(), f->Label2(k)->Left());
            QCOMPARE(f->Command4(k)->Top(), f->Label2(k)->Top());
        }
        // The play button is 360 narrower than 2175, which gives 1815.
        QCOMPARE(f->Command1->Width(), 2175.0 - 360);
        QCOMPARE(f->Command3->Left(), f->Label2(0)->Left());
        // The ninth pair has no picture, so its path is a single space.
        QCOMPARE(PicSoundPicturePaths[8], QByteArray(" "));
        // Nine right clicks, including the one on the blank picture, give a perfect score.
        for (int q = 0; q < 9; ++q) f->Image2(rightChoice(f))->fireClick();
        QCOMPARE(f->Label4->Caption(), QByteArray("Your final score is 100%"));
    }

    // A long legend breaks its line; an endless choice shrinks only down to
    // the fitting's floor.
    void legendBreaksAndChoicesShrinkToTheFloor() {
        // The legend is replaced only while the form opens, because its layout is taken at load;
        // restoring it afterwards keeps later tests on the real text.
        const QByteArray keep = LabelText(171);
        UiText[size_t(FileLabelBase + 171)] = QByteArray(150, 'x');
        AnswerItems.set(0, QByteArray(4000, 'w'));
        frmMultiMatch* f = openMulti(20);
        UiText[size_t(FileLabelBase + 171)] = keep;
        QVERIFY(f && f->isLoaded());
        QCOMPARE(f->Label9->Left(), f->Label7->Left());
        // The long legend wraps: Label9 drops below Label7 at the same left, and Label10 follows
        // it.
        QVERIFY(f->Label9->Top() > f->Label7->Top());
        QCOMPARE(f->Label10->Top(), f->Label9->Top());
        for (int k = 0; k < 3; ++k) QVERIFY(f->Label2Text(k)->FontSize() >= FitFontFloor);
    }

    // "-" and "+" step by eight above sixteen pairs; keys a to c answer.
    void itemButtonsAndKeys() {
        frmMultiMatch* f = openMulti(20);
        QVERIFY(f->cmdless->Visible());
        // Keys a, b and c answer choices 0, 1 and 2.
        QTest::keyClick(f, char('a' + rightChoice(f)));
        QCOMPARE(f->game().current(), 2);
        // The button reloads the form, so `f` must be looked up again before use.
        f->cmdless->fireClick();
        QCOMPARE(ItemsInPlay, 16);
        f = dynamic_cast<frmMultiMatch*>(Forms::find("frmMultiMatch"));
        QVERIFY(f && f->isLoaded());
        QCOMPARE(f->game().count(), 16);
        f->cmdmore->fireClick();
        QCOMPARE(ItemsInPlay, 20);
        Forms::unload("frmMultiMatch");
        // With only nine pairs, the item-count buttons are hidden.
        readFixture(ActivityKind::TextMatch, "four9.QDL");
        f = openMulti(9);
        QVERIFY(!f->cmdless->Visible() && !f->cmdmore->Visible());
    }
};

QL_REGISTER_TEST(MultiMatchTest)
#include "MultiMatchTest.moc"
