#include "QuizFormSupport.h"
#include "common/TestRegistry.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Line.h"
#include "platform/MediaPlayer.h"
#include "platform/Shape.h"
#include "quizgames/QuizGameForms.h"
#include "quizgames/TowerQuizRules.h"
#include "quizgames/frmTextMillion.h"
#include "shell/LayoutTag.h"
#include <QTest>

using namespace quiztest;
using wordgames::TowerJudgement;

namespace {
frmTextMillion* openTower(int itemsInPlay) {
    ItemsInPlay = itemsInPlay;
    auto* f = open<frmTextMillion>("frmTextMillion");
    if (f && f->isLoaded()) f->Show();
    return f;
}
int rightBox(const frmTextMillion* f) { return f->RightBox(f->TowerQuestion()); }
int wrongBox(const frmTextMillion* f) {
    const int r = rightBox(f);
    for (int k = 0; k < 4; ++k)
        if (k != r && f->Shape1(k)->Visible()) return k;
    return -1;
}
// Answers the question right and lets the storey land and the cable wind up.
void buildStorey(frmTextMillion* f) {
    f->ChooseTowerAnswer(rightBox(f));
    runWhileOn(f->site->Timer6);
    runWhileOn(f->site->Timer8);
}
} // namespace

class TowerBlockTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        ensureQuizTexts();
        registerQuizForms();
    }
    void init() {
        startQuizFixture("tower20.QDL", 1001, 7);
    }
    void cleanup() {
        unloadTextMatchGame("frmTextMillion");
    }

    // The items in play decide the questions (at most 15, written back),
    // the storeys filling the same band, and the usable play-safe faces.
    void questionsStoreysAndFacesByCount_data() {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("faces");
        QTest::newRow("8") << 8 << 8 << 782 << 2;
        QTest::newRow("9") << 9 << 9 << 682 << 2;
        QTest::newRow("10") << 10 << 10 << 602 << 3;
        QTest::newRow("11") << 11 << 11 << 536 << 3;
        QTest::newRow("12") << 12 << 12 << 481 << 3;
        QTest::newRow("13") << 13 << 13 << 435 << 4;
        QTest::newRow("14") << 14 << 14 << 395 << 4;
        QTest::newRow("15") << 15 << 15 << 361 << 4;
        QTest::newRow("16 from the front") << 16 << 15 << 361 << 4;
    }
    void questionsStoreysAndFacesByCount() {
        QFETCH(int, items);
        QFETCH(int, questions);
        QFETCH(int, height);
        QFETCH(int, faces);
        frmTextMillion* f = openTower(items);
        QVERIFY(f && f->isLoaded());
        QCOMPARE(ItemsInPlay, questions);
        QCOMPARE(f->TowerQuestionCount, questions);
        QCOMPARE(int(f->deal.questions.size()), questions);
        QCOMPARE(f->site->storeyCount(), questions);
        for (int k = 0; k < questions; ++k) {
            QCOMPARE(f->site->Label3(k)->Height(), double(height));
            QCOMPARE(f->site->Label3(k)->Top(), double(7815 - 120 * k - height * (k + 1)));
            QVERIFY(!f->site->Label3(k)->Visible());
        }
        // The top storey always ends near 720.
        QVERIFY(qAbs(f->site->Label3(questions - 1)->Top() - 720) <= 8);
        for (int k = 0; k < 4; ++k) QCOMPARE(f->Image2(k)->Visible(), k >= faces);
        QCOMPARE(f->Label5->Caption(), "Question 1 of " + QByteArray::number(questions));
        QCOMPARE(f->Image1(0)->ToolTipText(), LabelText(282));
        // "+" stops at fifteen: nothing changes and the same form stays.
        if (questions == 15) {
            f->cmdmore->fireClick();
            QCOMPARE(ItemsInPlay, 15);
            QCOMPARE(Forms::find("frmTextMillion"), static_cast<Form*>(f));
        }
    }

    // The questions are distinct pairs of the file; each shows its own
    // answer once among four different texts.
    void questionsAreDistinctPairsWithFourChoices() {
        frmTextMillion* f = openTower(15);
        QSet<QByteArray> prompts;
        for (const quiz::TowerQuestion& q : f->deal.questions) {
            prompts.insert(q.prompt);
            const int i = int(std::find(PromptItems.begin(), PromptItems.end(), q.prompt) - PromptItems.begin());
            QVERIFY(i < ItemCount);
            QCOMPARE(q.right, AnswerItems[size_t(i)]);
            QCOMPARE(q.choices.texts[size_t(q.choices.right)], q.right);
            QCOMPARE(QSet<QByteArray>(q.choices.texts.begin(), q.choices.texts.end()).size(), 4);
        }
        QCOMPARE(prompts.size(), 15);
        // The first question on screen: its prompt and its four choices.
        const quiz::TowerQuestion& q = f->deal.questions[size_t(f->deal.order[0])];
        QCOMPARE(f->Label1->Caption(), q.prompt);
        for (int k = 0; k < 4; ++k) {
            QCOMPARE(f->Label2(k)->Caption(), q.choices.texts[size_t(k)]);
            QVERIFY(f->Label2(k)->FontSize() <= 24);
            QCOMPARE(f->Label2(k)->Left(), f->Label4(k)->Left() + 375 + 120);
            QCOMPARE(f->Label4(k)->Left(), f->Shape1(k)->Left() + 15);
        }
        QVERIFY(f->Label1->FontSize() <= 28);
        QVERIFY(f->Label1->Top() >= f->Shape4->Top() && f->Label1->Top() + f->Label1->Height() <= f->Shape4->Top() + f->Shape4->Height());
    }

    void declinesShowTheFront_data() {
        QTest::addColumn<QByteArray>("fixture");
        QTest::addColumn<bool>("binary");
        QTest::addColumn<int>("items");
        QTest::addColumn<bool>("plays");
        for (bool binary : {false, true}) {
            const QByteArray form = binary ? " (binary)" : "";
            QTest::newRow("8 pairs" + form) << QByteArray("tower8.QDL") << binary << 8 << true;
            QTest::newRow("7 in play" + form) << QByteArray("tower8.QDL") << binary << 7 << false;
            QTest::newRow("12 pairs" + form) << QByteArray("tower12.QDL") << binary << 12 << true;
            QTest::newRow("4 distinct answers" + form) << QByteArray("four9.QDL") << binary << 9 << true;
            QTest::newRow("3 distinct answers" + form) << QByteArray("three9.QDL") << binary << 9 << false;
        }
    }
    void declinesShowTheFront() {
        QFETCH(QByteArray, fixture);
        QFETCH(bool, binary);
        QFETCH(int, items);
        QFETCH(bool, plays);
        readFixture(ActivityKind::TextMatch, fixtureName(fixture.constData(), binary));
        frmTextMillion* f = openTower(items);
        QCOMPARE(bool(f && f->isLoaded()), plays);
        QCOMPARE(Forms::find("frmTextMillion") != nullptr, plays);
        QCOMPARE(Forms::find("frmTextFront")->Visible(), !plays);
    }

    // The face rule alone: one arming at a time, spent by the next judged
    // answer, a protected wrong answer removes its box, and the faces are
    // off while an answer plays out.
    void playSafeSequences() {
        quiz::TowerPlaySafe p(12);
        QVERIFY(p.crossed(3) && !p.crossed(2));
        QVERIFY(!p.Arm(3));                  // crossed from the start
        QVERIFY(p.Arm(0));
        QVERIFY(!p.Arm(1));                  // one at a time
        QCOMPARE(p.Judge(false), TowerJudgement::RemoveBox);
        QVERIFY(!p.armed() && p.iconsEnabled());
        QCOMPARE(p.Judge(false), TowerJudgement::Fall);   // unprotected now
        QVERIFY(!p.iconsEnabled());
        QVERIFY(!p.Arm(1));                  // nothing while it plays out
        p.NextQuestion();
        QVERIFY(p.Arm(1));
        QCOMPARE(p.Judge(true), TowerJudgement::Land);     // spent by a right answer
        p.NextQuestion();
        QVERIFY(!p.armed());
        QVERIFY(!p.Arm(0) && !p.Arm(1));     // used up
        QVERIFY(p.Arm(2));
        p.NextQuestion();                    // an unused arming ends with its question
        QVERIFY(!p.armed());
        QVERIFY(!p.Arm(2));
    }

    // On the form: the cross and the hand pointer, a protected wrong box
    // going alone, then a second wrong answer bringing the tower down.
    void protectedWrongAnswerRemovesOnlyItsBox() {
        frmTextMillion* f = openTower(15);
        buildStorey(f);
        f->ArmPlaySafe(2);
        QVERIFY(f->Image2(2)->Visible());
        QCOMPARE(f->MousePointer(), 99);
        f->ArmPlaySafe(3);
        QVERIFY(!f->Image2(3)->Visible());
        const int w = wrongBox(f);
        f->ChooseTowerAnswer(w);
        QCOMPARE(f->MousePointer(), 0);
        QVERIFY(!f->Shape1(w)->Visible() && !f->Label2(w)->Visible() && !f->Label4(w)->Visible() &&
                !f->Shape2(w)->Visible());
        QVERIFY(!f->PlaySafeArmed());
        QVERIFY(!f->site->Timer7->Enabled() && !f->site->Timer6->Enabled());
        f->coverlabel(w)->fireClick();       // a removed box takes no click
        QVERIFY(!f->site->Timer7->Enabled());
        QCOMPARE(f->TowerQuestion(), 1);
        f->ChooseTowerAnswer(wrongBox(f));
        QVERIFY(f->site->Timer7->Enabled());
        QVERIFY(!f->Image1(0)->Enabled());
    }

    // At scale 1 a low storey lands in 26 ticks and the fifteenth in 31;
    // after the last storey the celebration runs and no question follows.
    void landingTicksAndTheWin() {
        frmTextMillion* f = openTower(15);
        for (int s = 0; s < 15; ++s) {
            QCOMPARE(f->TowerQuestion(), s);
            QCOMPARE(f->Label5->Caption(), "Question " + QByteArray::number(s + 1) + " of 15");
            const int r = rightBox(f);
            f->ChooseTowerAnswer(r);
            QVERIFY(f->Shape2(r)->Visible());
            f->ChooseTowerAnswer((r + 1) % 4);      // ignored while the storey moves
            QCOMPARE(f->ChosenAnswer, r);
            const int ticks = runWhileOn(f->site->Timer6);
            if (s == 0) QCOMPARE(ticks, 26);
            if (s == 14) QCOMPARE(ticks, 31);
            QVERIFY(f->site->Label3(s)->Visible());
            QCOMPARE(f->Shape1(r)->FillColor(), LongToColor(0x00FF00));
            QVERIFY(!f->Label2(0)->Enabled());
            if (s > 0) QCOMPARE(f->site->Label3(s - 1)->BackColor(), LongToColor(0xFFFFFF));
            runWhileOn(f->site->Timer8);
            if (s < 14) QCOMPARE(f->Shape1(r)->FillColor(), LongToColor(0x934444));
        }
        QCOMPARE(f->TowerQuestion(), 14);
        QVERIFY(f->site->Timer1->Enabled());
        for (int k = 0; k < 4; ++k) QVERIFY(!f->Label2(k)->Enabled());
        f->site->Timer1->TimerEvent();
        QCOMPARE(f->TowerQuestion(), 14);
    }

    // A wrong answer on question 4: the fall, four collapse ticks, the
    // rubble, and the right box flashing until night.
    void wrongAnswerCollapsesAndFlashesTheRightBox() {
        frmTextMillion* f = openTower(15);
        for (int s = 0; s < 3; ++s) buildStorey(f);
        const int r = rightBox(f);
        const int w = wrongBox(f);
        f->ChooseTowerAnswer(w);
        runWhileOn(f->site->Timer7);
        QCOMPARE(f->LostQuestion, 3);
        QCOMPARE(f->Shape1(w)->FillColor(), LongToColor(0x0000FF));
        QCOMPARE(runWhileOn(f->site->Timer2), 4);
        QVERIFY(f->site->Image4->Visible());
        f->site->Timer5->TimerEvent();
        QCOMPARE(f->Shape1(r)->BorderColor(), LongToColor(0x00FF00));
        f->site->Timer5->TimerEvent();
        QCOMPARE(f->Shape1(r)->BorderColor(), LongToColor(0xFFFFFF));
        QCOMPARE(runWhileOn(f->site->Timer5) + 2, 45);
        QCOMPARE(f->BackColor(), LongToColor(0x404040));
        QCOMPARE(f->Shape1(r)->BorderColor(), LongToColor(0x00FF00));
        f->ChooseTowerAnswer(r);
        QVERIFY(!f->site->Timer6->Enabled());
    }

    // Keys A to D choose like a click; 1 to 4 arm a face.
    void keysChooseAndArm() {
        frmTextMillion* f = openTower(15);
        QTest::keyClick(f, '1');
        QVERIFY(f->PlaySafeArmed());
        const int w = wrongBox(f);
        QTest::keyClick(f, char('a' + w));
        QVERIFY(!f->Shape1(w)->Visible());
        QTest::keyClick(f, char('A' + rightBox(f)));
        QVERIFY(f->site->Timer6->Enabled());
    }

    // Sound prompts: question 1 waits for Play, the next ones play when
    // shown, and after a loss Play gives the lost question again.
    void soundPromptsWaitThenPlay() {
        KindCode = 1003;
        readFixture(ActivityKind::SoundMatch, "sounds9.QDS");
        frmTextMillion* f = openTower(9);
        QVERIFY(f && f->isLoaded());
        QVERIFY(f->Command5->Visible() && !f->Label1->Visible() && !f->Image3->Visible());
        QCOMPARE(f->Command5->Caption(), LabelText(191));
        QVERIFY(f->MediaPlayer1->FileName().isEmpty());
        f->Command5->fireClick();
        QCOMPARE(f->MediaPlayer1->FileName(), f->deal.questions[size_t(f->deal.order[0])].prompt);
        buildStorey(f);
        const QByteArray second = f->deal.questions[size_t(f->deal.order[1])].prompt;
        QCOMPARE(f->MediaPlayer1->FileName(), second);
        f->ChooseTowerAnswer(wrongBox(f));
        runWhileOn(f->site->Timer7);
        f->MediaPlayer1->setFileName(QByteArray());
        f->Command5->fireClick();
        QCOMPARE(f->MediaPlayer1->FileName(), second);
        // The faces moved beside the prompt.
        QCOMPARE(f->Shape3->Left(), 6600.0);
        QCOMPARE(f->Image1(1)->Left(), 6720.0 + 720);
    }

    // A picture-and-sound pair without its picture. The text form shows the
    // placeholder picture it names; the binary form reads as no picture: the game still plays, that question can
    // be won, and lost on it the right box still flashes.
    void missingPictureQuestionCanBeWonAndFound_data() {
        QTest::addColumn<bool>("binary");
        QTest::addColumn<bool>("loseOnIt");
        QTest::newRow("text form") << false << false;
        QTest::newRow("binary form, won") << true << false;
        QTest::newRow("binary form, lost") << true << true;
    }
    void missingPictureQuestionCanBeWonAndFound() {
        QFETCH(bool, binary);
        QFETCH(bool, loseOnIt);
        KindCode = 1004;
        readFixture(ActivityKind::PicSound, fixtureName("ps9.QSS", binary));
        QCOMPARE(ItemCount, 9);
        QCOMPARE(PicSoundPicturePaths[8].isEmpty(), binary);
        frmTextMillion* f = openTower(9);
        QVERIFY(f && f->isLoaded());
        for (int k = 0; k < 4; ++k) {
            QVERIFY(f->Image4(k)->Visible() && !f->Label2(k)->Visible());
            QCOMPARE(f->Shape1(k)->Width(), f->Image4(k)->Width() + 480);
        }
        int blank = -1;
        for (int s = 0; s < 9; ++s)
            if (f->deal.questions[size_t(f->deal.order[size_t(s)])].right == " ") blank = s;
        QCOMPARE(blank >= 0, binary);
        if (blank < 0) blank = 8;
        for (int s = 0; s < blank; ++s) buildStorey(f);
        const int r = rightBox(f);
        if (binary) QVERIFY(f->deal.questions[size_t(f->AskedQuestion())].choices.texts[size_t(r)].isEmpty());
        if (loseOnIt) {
            f->ChooseTowerAnswer(wrongBox(f));
            runWhileOn(f->site->Timer7);
            runWhileOn(f->site->Timer2);
            f->site->Timer5->TimerEvent();
            QCOMPARE(f->Shape1(r)->BorderColor(), LongToColor(0x00FF00));
            return;
        }
        f->Image4(r)->fireClick();
        QVERIFY(f->site->Timer6->Enabled());
        runWhileOn(f->site->Timer6);
        runWhileOn(f->site->Timer8);
        for (int s = blank + 1; s < 9; ++s) buildStorey(f);
        QVERIFY(f->site->Timer1->Enabled());
    }

    // A full-screen switch in the middle of a landing carries it on at the
    // new scale, with the faces at 632 when the scale is exactly 1.28.
    void relayoutMidLandingCarriesOn() {
        frmTextMillion* f = openTower(15);
        f->ChooseTowerAnswer(rightBox(f));
        for (int i = 0; i < 10; ++i) f->site->Timer6->TimerEvent();
        const long designTop = GetTagTop(f->site->Label3(15)->Tag);
        // A client 1.28 times as wide as the design's.
        f->Move(0, 0, (12000 - 90) * 1.28 + 90, 11520);
        f->RelayoutForm();
        QVERIFY(qAbs(LayoutScale - 1.28) < 1e-9);
        QVERIFY(f->site->Timer6->Enabled());
        QVERIFY(qAbs(f->site->Label3(15)->Top() - designTop * LayoutScale) < 2);
        QCOMPARE(f->Image1(0)->Width(), 632.0);
        for (int k = 0; k < 4; ++k) QVERIFY(f->Label2(k)->FontSize() <= 31);   // from 24 x 1.28, whole points
        runWhileOn(f->site->Timer6);
        QVERIFY(f->site->Label3(0)->Visible());
        runWhileOn(f->site->Timer8);
        QCOMPARE(f->TowerQuestion(), 1);
    }

    // Help shows the kind's text and stops no timer.
    void helpLeavesTheTimersRunning() {
        frmTextMillion* f = openTower(15);
        f->ChooseTowerAnswer(rightBox(f));
        OwnBoxReplies::queue(QByteArray("Okay"));
        f->HelpPic->fireClick();
        QCOMPARE(OwnBoxReplies::last.prompt, UI(9858 - 10000));
        QVERIFY(f->site->Timer6->Enabled());
    }

    // "-" and "+" step by one between 8 and the smaller of 15 and the
    // file's pairs, and are hidden for files below 9 pairs.
    void itemButtons() {
        frmTextMillion* f = openTower(12);
        QVERIFY(f->cmdless->Visible());
        f->cmdless->fireClick();
        QCOMPARE(ItemsInPlay, 11);
        f = dynamic_cast<frmTextMillion*>(Forms::find("frmTextMillion"));
        QVERIFY(f && f->isLoaded());
        QCOMPARE(f->TowerQuestionCount, 11);
        QCOMPARE(f->site->Label3(0)->Height(), 536.0);
        Forms::unload("frmTextMillion");
        readFixture(ActivityKind::TextMatch, "tower8.QDL");
        f = openTower(8);
        QVERIFY(!f->cmdless->Visible() && !f->cmdmore->Visible());
    }
};

QL_REGISTER_TEST(TowerBlockTest)
#include "TowerBlockTest.moc"
