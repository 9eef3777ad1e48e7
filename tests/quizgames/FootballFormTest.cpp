#include "QuizFormSupport.h"
#include "common/TestRegistry.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Line.h"
#include "platform/MediaPlayer.h"
#include "platform/OptionButton.h"
#include "platform/PictureBox.h"
#include "quizgames/QuizGameForms.h"
#include "quizgames/frmSoccer.h"
#include "shell/TextFitting.h"
#include <QTest>

using namespace quiztest;
using football::Side;

namespace {
frmSoccer* openFootball() {
    auto* f = open<frmSoccer>("frmSoccer");
    return f && f->isLoaded() ? f : nullptr;
}

// Opens the game, chooses the first goal target and starts the match.
frmSoccer* startFootball() {
    frmSoccer* f = openFootball();
    if (!f) return nullptr;
    click(f->Label8);
    click(f->Command2);
    return f;
}

// The slot that holds the right answer (by text, or by picture path), or
// one that does not; -1 when there is none.
int footballSlot(const frmSoccer* f, bool right) {
    const QByteArray& answer = f->FootballAnswers[size_t(f->FootballQuestion)];
    for (int i = 0; i < f->FootballChoiceCount; ++i) {
        if (!f->pbtextLabel2(i)->Visible()) continue;
        const QByteArray shown = KindCode == 1004 ? f->FootballChoices[size_t(i)] : f->pbtextLabel2(i)->Caption();
        if ((shown == answer) == right) return i;
    }
    return -1;
}

// The pause before a question ends and the question opens.
void footballAsk(frmSoccer* f) {
    QVERIFY(f->Timer7->Enabled());
    f->Timer7->TimerEvent();
    QVERIFY(!f->Timer7->Enabled());
    QVERIFY(f->PanelShown);
}

void footballAnswerRight(frmSoccer* f) {
    const int slot = footballSlot(f, true);
    QVERIFY(slot >= 0);
    click(KindCode == 1004 ? static_cast<Control*>(f->pbtextImage1(slot)) : f->pbtextLabel2(slot));
    QVERIFY(!f->PanelShown);
}

// Runs the ball's flight to its end.
void footballFly(frmSoccer* f) {
    QVERIFY(f->Timer1->Enabled());
    QCOMPARE(runWhileOn(f->Timer1), 10);
}

bool footballBallBeside(const frmSoccer* f, Side side, int player) {
    const Image* p = f->PlayerOf(side, player);
    const football::Point at = football::BallBeside(side, p->Left(), p->Top(), LayoutScale);
    return qAbs(f->Image3->Left() - at.x) < 1 && qAbs(f->Image3->Top() - at.y) < 1;
}

// Puts the ball at a player who may shoot (not a kick-off), as after a
// right answer.
void footballGiveBall(frmSoccer* f, Side side, int player) {
    f->BallSide = side;
    f->BallHolder = player;
    f->KickOff = false;
    f->Image3->Move(f->PlayerOf(side, player)->Left(), f->PlayerOf(side, player)->Top());
    f->EnablePitch(true);
}

// Shoots with the striker until the shot goes in; true when one did.
bool footballScore(frmSoccer* f, Side side) {
    for (int attempt = 0; attempt < 50; ++attempt) {
        footballGiveBall(f, side, 10);
        click(side == Side::Blue ? f->Label2 : f->Label1);
        if (f->BallHolder == -1) return true;
        runWhileOn(f->Timer1);
        f->Timer2->setEnabled(false);
        f->Timer7->setEnabled(false);
    }
    return false;
}
} // namespace

class FootballFormTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        ensureQuizTexts();
        UiText[size_t(FileLabelBase + 257)] = "Football";
        UiText[size_t(FileLabelBase + 258)] = "First to ";
        UiText[size_t(FileLabelBase + 259)] = "Minutes ";
        UiText[size_t(FileLabelBase + 121)] = "Difficulty";
        UiText[size_t(FileLabelBase + 122)] = "Start";
        UiText[size_t(LanguageBase + 447)] = "Restarting Game.";
        UiText[size_t(LanguageBase + 478)] = "Since you have a timer running, your game will now restart from the beginning.";
        UiText[size_t(LanguageBase + 9842 - 10000)] = "football rules";
        UiText[size_t(LanguageBase + 9854 - 10000)] = "text panel help";
        registerQuizForms();
    }
    void init() {
        startQuizFixture("football14.QDL", 10, 21);
    }
    void cleanup() {
        unloadQuizForms({"frmSoccer", "frmTextFront", "frmPicFront", "frmSoundFront", "frmPSFront", "frmVGFront"});
    }

    // The 22 players and their turned twins share four drawings, rendered
    // once: a pitch loads without rendering each player again.
    void playersShareTheirDrawings() {
        frmSoccer* f = openFootball();
        QVERIFY(f);
        for (int i = 1; i <= 10; ++i) {
            QCOMPARE(f->Image1(i)->Picture().cacheKey(), f->Image1(0)->Picture().cacheKey());
            QCOMPARE(f->Image2(i)->Picture().cacheKey(), f->Image2(0)->Picture().cacheKey());
            QCOMPARE(f->Image4(i)->Picture().cacheKey(), f->Image4(0)->Picture().cacheKey());
            QCOMPARE(f->Image5(i)->Picture().cacheKey(), f->Image5(0)->Picture().cacheKey());
        }
        // The turned twin is the player mirrored.
        const QImage plain = f->Image1(0)->Picture().toImage(), turned = f->Image4(0)->Picture().toImage();
        QCOMPARE(turned, plain.mirrored(true, false));
        QVERIFY(turned != plain);
    }

    // Start stays hidden until an option is chosen; the arrows keep their
    // ranges but always choose their option.
    void optionsShowStartAndKeepTheirRanges() {
        frmSoccer* f = openFootball();
        QVERIFY(f && f->Visible());
        QVERIFY(!f->Command2->Visible());
        QCOMPARE(f->Label6->Caption(), QByteArray("5"));
        f->StartMatch();                                  // nothing chosen: nothing happens
        QVERIFY(f->MatchMode.isEmpty() && f->Timer7->Enabled() == false);
        for (int i = 0; i < 7; ++i) click(f->Command4);
        QVERIFY(f->Option1->Value());
        QVERIFY(f->Command2->Visible());
        QCOMPARE(f->GoalTarget, 10);
        QCOMPARE(f->Label6->Caption(), QByteArray("10"));
        for (int i = 0; i < 12; ++i) click(f->Command5);
        QVERIFY(f->Option2->Value() && !f->Option1->Value());
        QCOMPARE(f->MatchTimeLeft, 1);
        QCOMPARE(f->Label7->Caption(), QByteArray("1"));
        for (int i = 0; i < 4; ++i) click(f->Command9);
        QCOMPARE(f->Label13->Caption(), QByteArray("5"));
        QCOMPARE(f->Label9->ForeColor(), LongToColor(0xFFFFFF));
        QCOMPARE(f->Label8->ForeColor(), LongToColor(0xC0C0C0));
        // A timed match of one minute: 60 s, goals never end it.
        click(f->Command2);
        QCOMPARE(f->MatchMode, QByteArray("timedgame"));
        QCOMPARE(f->MatchTimeLeft, 60);
        QCOMPARE(f->GoalTarget, 1000);
        QVERIFY(f->Timer5->Enabled() && f->Timer7->Enabled());
        QVERIFY(!f->Command2->Visible() && !f->Option1->Visible() && !f->Command9->Visible());
        QVERIFY(f->BallSide != Side::None);
        QVERIFY(footballBallBeside(f, f->BallSide, 5));
        QVERIFY(f->KickOff);
        // "05:00"-style text a second after Start, then counting down.
        f->Timer5->TimerEvent();
        QCOMPARE(f->Label11->Caption(), QByteArray("01:00"));
        QVERIFY(f->Label11->Visible());
        f->Timer5->TimerEvent();
        QCOMPARE(f->Label11->Caption(), QByteArray("00:59"));
    }

    // Players k and 10 - k of the two sides stand near each other, and each
    // turns to face the ball.
    void playersFaceTheBall() {
        frmSoccer* f = openFootball();
        QVERIFY(f);
        for (int k = 0; k <= 10; ++k) {
            const double d = std::hypot(f->Image1(k)->Left() - f->Image2(10 - k)->Left(),
                                        f->Image1(k)->Top() - f->Image2(10 - k)->Top());
            QVERIFY2(d < 1600, qPrintable(QString::number(k)));
        }
        QVERIFY(f->Timer4->Enabled());
        f->Image3->Move(6000, 3420);
        f->Timer4->TimerEvent();
        QVERIFY(f->Image4(10)->Visible());               // blue striker, right of the ball
        QVERIFY(!f->Image4(0)->Visible());
        QVERIFY(f->Image5(10)->Visible());               // red striker, left of the ball
        QVERIFY(!f->Image5(0)->Visible());
        QCOMPARE(f->Image4(10)->Left(), f->Image1(10)->Left());
    }

    // Fourteen pairs: 12 slots of distinct pairs, rows sharing the height
    // to Return; a wrong answer hides its slot and hands the same question
    // to the other side, whose opposite player now holds the ball.
    void questionSlotsAndWrongAnswers() {
        frmSoccer* f = startFootball();
        QVERIFY(f);
        const Side first = f->BallSide;
        footballAsk(f);
        QCOMPARE(f->FootballChoiceCount, 12);
        std::set<QByteArray> shown;
        for (int i = 0; i < 12; ++i) {
            QVERIFY(f->pbtextLabel2(i)->Visible() && f->pbtextLabel3(i)->Visible());
            shown.insert(f->pbtextLabel2(i)->Caption());
            QCOMPARE(f->pbtextLabel2Cover(i)->Height(), 410.0);
            QCOMPARE(f->pbtextLabel2Cover(i)->Top(), 1440.0 + i * 530);
        }
        QCOMPARE(int(shown.size()), 12);
        QCOMPARE(f->pbtextLabel1->Caption(), f->FootballPrompts[size_t(f->FootballQuestion)]);
        QVERIFY(f->pbtextLabel1->FontSize() <= 20);
        const double bigBallLeft = f->pbtextbigball->Left();
        QCOMPARE(bigBallLeft, first == Side::Blue ? 120.0 + 1800 : 9360.0 - 600);

        const int wrong = footballSlot(f, false);
        click(f->pbtextLabel2(wrong));
        QCOMPARE(f->BallSide, football::OtherSide(first));
        QCOMPARE(f->BallHolder, 5);
        QVERIFY(!f->pbtextLabel2(wrong)->Visible() && !f->pbtextLabel3(wrong)->Visible());
        QVERIFY(f->pbtextbigball->Left() != bigBallLeft);
        QCOMPARE(f->AnswerClockStep, 0);
        QVERIFY(f->pbtextTimer1->Enabled());
        QVERIFY(f->PanelShown);
        // Right: the ball goes beside the holder of the side that answered.
        footballAnswerRight(f);
        QVERIFY(footballBallBeside(f, football::OtherSide(first), 5));
        QVERIFY(!f->pbtext->Visible());
    }

    // Five pairs, two of which share "chien": five slots with every pair's
    // answer, and either "chien" slot is right for a "chien" question.
    void fivePairsAndASharedAnswer() {
        readFixture(ActivityKind::TextMatch, "football5.QDL");
        bool sawShared = false;
        for (int round = 0; round < 10 && !sawShared; ++round) {
            frmSoccer* f = startFootball();
            QVERIFY(f);
            footballAsk(f);
            QCOMPARE(f->FootballChoiceCount, 5);
            for (int i = 5; i < 12; ++i) QVERIFY(!f->pbtextLabel2(i)->Visible());
            std::multiset<QByteArray> offered;
            for (int i = 0; i < 5; ++i) offered.insert(f->pbtextLabel2(i)->Caption());
            std::multiset<QByteArray> answers;
            for (size_t i = 0; i < f->FootballAnswers.size(); ++i) answers.insert(f->FootballAnswers[i]);
            QCOMPARE(offered, answers);
            QCOMPARE(f->pbtextLabel2Cover(0)->Height(), 1152.0);
            if (f->FootballAnswers[size_t(f->FootballQuestion)] != "chien") continue;
            sawShared = true;
            // The second "chien" slot is right as well.
            int second = -1;
            for (int i = 4; i >= 0; --i)
                if (f->pbtextLabel2(i)->Caption() == "chien") {
                    second = i;
                    break;
                }
            const Side side = f->BallSide;
            click(f->pbtextLabel2(second));
            QVERIFY(!f->PanelShown);
            QCOMPARE(f->BallSide, side);
        }
        QVERIFY(sawShared);
    }

    // The answer clock at difficulty 5: 200 ms steps; step 0 enables the
    // slots, time up after 13 ticks gives the question to the other side
    // with the slots off for one step; another 13 ticks bring it back.
    void answerClockStepsAndTimeUp() {
        frmSoccer* f = openFootball();
        QVERIFY(f);
        for (int i = 0; i < 2; ++i) click(f->Command9);
        click(f->Label8);
        click(f->Command2);
        const Side first = f->BallSide;
        footballAsk(f);
        QCOMPARE(f->pbtextTimer1->Interval(), 200);
        const double tipX = f->pbtextLine1->X2(), tipY = f->pbtextLine1->Y2();
        QCOMPARE(tipX, 10980.0);
        QCOMPARE(tipY, 180.0);
        for (int tick = 1; tick <= 12; ++tick) {
            f->pbtextTimer1->TimerEvent();
            QCOMPARE(f->BallSide, first);
        }
        QCOMPARE(f->pbtextLine1->X2(), 10980.0 - 250);
        QCOMPARE(f->pbtextLine1->Y2(), 180.0 + 50);
        f->pbtextTimer1->TimerEvent();                 // the 13th: time up
        QCOMPARE(f->BallSide, football::OtherSide(first));
        QCOMPARE(f->pbtextLine1->X2(), 10980.0);
        QCOMPARE(f->pbtextLine1->Y2(), 180.0);
        QVERIFY(!f->pbtextLabel2(0)->Enabled() && !f->pbtextLabel3(0)->Enabled());
        QVERIFY(f->PanelShown);
        f->pbtextTimer1->TimerEvent();                 // step 0 again
        QVERIFY(f->pbtextLabel2(0)->Enabled() && f->pbtextLabel3(0)->Enabled());
        for (int tick = 1; tick <= 12; ++tick) f->pbtextTimer1->TimerEvent();
        QCOMPARE(f->BallSide, first);
    }

    // A pass at kick-off, a refused shot at kick-off, clicks refused during
    // the flight, and the next question for whoever has the ball.
    void passesAndRefusedClicks() {
        frmSoccer* f = startFootball();
        QVERIFY(f);
        footballAsk(f);
        footballAnswerRight(f);
        const Side side = f->BallSide;
        // No shot from kick-off, no pass to the holder or to the other side.
        click(side == Side::Blue ? f->Label2 : f->Label1);
        click(f->PlayerOf(side, 5));
        click(f->PlayerOf(football::OtherSide(side), 3));
        QVERIFY(!f->Timer1->Enabled());
        click(f->PlayerOf(side, 4));
        QVERIFY(f->Timer1->Enabled());
        QVERIFY(!f->KickOff);
        QCOMPARE(f->Timer1->Interval(), 50);
        const int holder = f->BallHolder;
        const Side after = f->BallSide;
        QCOMPARE(holder, after == side ? 4 : 6);
        click(f->PlayerOf(after, holder == 4 ? 2 : 1));  // refused while the ball flies
        QCOMPARE(f->BallHolder, holder);
        footballFly(f);
        QVERIFY(footballBallBeside(f, after, holder));
        QVERIFY(f->Timer7->Enabled());
        footballAsk(f);
        QCOMPARE(f->pbtextbigball->Left(), after == Side::Blue ? 1920.0 : 8760.0);
    }

    // An intercepted pass flies to the opponent 10 - k, whose side answers.
    void interceptionGoesToTheOpponent() {
        frmSoccer* f = nullptr;
        for (int seed = 1; seed < 200; ++seed) {
            f = startFootball();
            footballAsk(f);
            footballAnswerRight(f);
            const Side side = f->BallSide;
            basic::Random::seed(std::uint64_t(seed));
            click(f->PlayerOf(side, 10));                // 20 per cent at kick-off
            if (f->BallSide == side) continue;
            QCOMPARE(f->BallHolder, 0);
            footballFly(f);
            QVERIFY(footballBallBeside(f, f->BallSide, 0));
            footballAsk(f);
            QCOMPARE(f->pbtextbigball->Left(), f->BallSide == Side::Blue ? 1920.0 : 8760.0);
            return;
        }
        QFAIL("no interception in 200 seeds");
    }

    // Shots that miss: wide rests 3 s then the defending keeper has it;
    // saved flies to the keeper.
    void missedShotsEndWithTheKeeper() {
        frmSoccer* f = startFootball();
        QVERIFY(f);
        f->Timer7->setEnabled(false);
        bool sawWide = false, sawSaved = false;
        for (int attempt = 0; attempt < 300 && !(sawWide && sawSaved); ++attempt) {
            footballGiveBall(f, Side::Blue, 0);           // the keeper misses 98 of 100
            click(f->Label2);
            if (f->BallHolder == -1) {
                f->Timer1->setEnabled(false);
                continue;
            }
            QCOMPARE(f->BallSide, Side::Red);
            if (f->BallHolder == -2) {
                QVERIFY(f->Timer1->Interval() > 50);
                footballFly(f);
                QVERIFY(f->Timer2->Enabled());
                QCOMPARE(f->Timer2->Interval(), 3000);
                QVERIFY(!f->Timer7->Enabled());
                click(f->Image2(4));                     // refused during the wide pause
                QVERIFY(!f->Timer1->Enabled());
                f->Timer2->TimerEvent();
                QVERIFY(footballBallBeside(f, Side::Red, 0));
                sawWide = true;
            } else {
                QCOMPARE(f->BallHolder, 0);
                footballFly(f);
                QVERIFY(footballBallBeside(f, Side::Red, 0));
                sawSaved = true;
            }
            QVERIFY(f->Timer7->Enabled());
            f->Timer7->setEnabled(false);
        }
        QVERIFY(sawWide && sawSaved);
    }

    // "First to 1": the goal celebration counts the goal after 30 ticks;
    // the winners then jump on, no question follows and no box shows.
    void firstToOneEndsWithTheFirstGoal() {
        frmSoccer* f = openFootball();
        QVERIFY(f);
        for (int i = 0; i < 5; ++i) click(f->Command3);
        QCOMPARE(f->GoalTarget, 1);
        click(f->Command2);
        f->Timer7->setEnabled(false);
        QVERIFY(footballScore(f, Side::Blue));
        footballFly(f);
        QVERIFY(f->Timer3->Enabled());
        const double top0 = f->Image1(0)->Top(), top1 = f->Image1(1)->Top();
        f->Timer3->TimerEvent();
        QCOMPARE(f->Image1(0)->Top(), top0 - 60);
        QCOMPARE(f->Image1(1)->Top(), top1 + 60);
        const int shownBefore = OwnBoxReplies::shownCount;
        for (int i = 1; i < 30; ++i) f->Timer3->TimerEvent();
        QCOMPARE(f->BlueGoals, 1);
        QCOMPARE(f->Label3->Caption(), QByteArray("1"));
        QCOMPARE(f->Image1(0)->Top(), top0);
        QVERIFY(f->Timer3->Enabled());                  // jumping on
        QVERIFY(!f->Timer4->Enabled());
        QVERIFY(!f->Timer7->Enabled());
        for (int i = 0; i < 60; ++i) f->Timer3->TimerEvent();
        QCOMPARE(f->BlueGoals, 1);
        QVERIFY(!f->Timer7->Enabled() && !f->PanelShown);
        QCOMPARE(OwnBoxReplies::shownCount, shownBefore);
    }

    // A goal that does not win: the side that conceded kicks off.
    void concededSideKicksOff() {
        frmSoccer* f = startFootball();
        QVERIFY(f);
        f->Timer7->setEnabled(false);
        QVERIFY(footballScore(f, Side::Red));
        footballFly(f);
        QCOMPARE(runWhileOn(f->Timer3), 30);
        QCOMPARE(f->RedGoals, 1);
        QCOMPARE(f->Label5->Caption(), QByteArray("1"));
        QCOMPARE(f->BallSide, Side::Blue);
        QCOMPARE(f->BallHolder, 5);
        QVERIFY(f->KickOff);
        QVERIFY(footballBallBeside(f, Side::Blue, 5));
        QVERIFY(f->Timer7->Enabled());
    }

    // At 00:00 a goal still in flight is lost, and a level match ends with
    // nobody jumping.
    void goalInFlightLostAtTheEnd() {
        frmSoccer* f = openFootball();
        QVERIFY(f);
        click(f->Label9);
        click(f->Command5);                              // 4 minutes
        click(f->Command2);
        f->Timer7->setEnabled(false);
        QVERIFY(footballScore(f, Side::Blue));
        f->Timer1->TimerEvent();                         // the ball is on its way in
        f->MatchTimeLeft = 0;
        f->Timer5->TimerEvent();
        QCOMPARE(f->Label11->Caption(), QByteArray("00:00"));
        QVERIFY(f->TimeUp);
        QVERIFY(!f->Timer1->Enabled() && !f->Timer5->Enabled() && !f->Timer4->Enabled());
        QVERIFY(f->Timer6->Enabled());
        std::vector<double> tops;
        for (int i = 0; i <= 10; ++i) tops.push_back(f->Image1(i)->Top());
        for (int i = 0; i < 10; ++i) f->Timer6->TimerEvent();
        QCOMPARE(f->BlueGoals, 0);
        QCOMPARE(f->FinalTicks, 0);
        for (int i = 0; i <= 10; ++i) QCOMPARE(f->Image1(i)->Top(), tops[size_t(i)]);
        // Every click is refused now.
        f->EnablePitch(true);
        click(f->Image1(3));
        QVERIFY(!f->Timer1->Enabled());
    }

    // A celebration running at 00:00 counts its goal first; then the
    // leader jumps in the final, which also closes a question still open.
    void runningCelebrationCountsFirst() {
        frmSoccer* f = openFootball();
        QVERIFY(f);
        click(f->Command6);
        click(f->Command2);
        f->Timer7->setEnabled(false);
        QVERIFY(footballScore(f, Side::Red));
        footballFly(f);
        for (int i = 0; i < 10; ++i) f->Timer3->TimerEvent();
        f->MatchTimeLeft = 0;
        f->Timer5->TimerEvent();
        QVERIFY(f->TimeUp && !f->Timer6->Enabled() && f->Timer3->Enabled());
        runWhileOn(f->Timer3);
        QCOMPARE(f->RedGoals, 1);
        QVERIFY(f->Timer6->Enabled());
        QVERIFY(!f->Timer7->Enabled());
        const double top0 = f->Image2(0)->Top();
        f->Timer6->TimerEvent();
        QCOMPARE(f->BallSide, Side::Red);
        QCOMPARE(f->FinalTicks, 1);
        const Image* moved = f->Image5(0)->Visible() ? f->Image5(0) : f->Image2(0);
        QCOMPARE(moved->Top(), top0 - 60);
        // A question opened by a pause that was already running closes again.
        f->NewFootballQuestion();
        QVERIFY(f->PanelShown);
        f->Timer6->TimerEvent();
        QVERIFY(!f->PanelShown && !f->pbtext->Visible());
    }

    // A long prompt shrinks a point at a time until it fits the width of
    // the prompt box; one too long for any size stops at the smallest size
    // rather than vanishing at 0 pt.
    void longPromptsShrinkToTheirBox_data() {
        QTest::addColumn<int>("repeat");
        QTest::addColumn<bool>("fits");
        QTest::newRow("a short prompt") << 1 << true;
        QTest::newRow("a long prompt") << 12 << true;
        QTest::newRow("too long for any size") << 400 << false;
    }
    void longPromptsShrinkToTheirBox() {
        QFETCH(int, repeat);
        QFETCH(bool, fits);
        frmSoccer* f = startFootball();
        QVERIFY(f);
        // The form reads the file's prompts where they lie.
        for (size_t i = 0; i < f->FootballPrompts.size(); ++i)
            PromptItems.set(i, QByteArray("a school ").repeated(repeat).trimmed());
        footballAsk(f);
        const double size = f->pbtextLabel1->FontSize();
        QVERIFY(size >= FitFontFloor);
        QVERIFY(size <= 20);
        QCOMPARE(f->pbtextLabel1->Width(), 7815.0);
        if (repeat == 1) QCOMPARE(size, 20.0);
        if (repeat > 1 && fits) QVERIFY(size < 20);
        // Measured as the label draws it: it fits exactly when it can, and
        // a prompt that fits at no size is cut to the box where it is drawn.
        f->pbtextLabel1->setAutoSize(true);
        QVERIFY(f->pbtextLabel1->Width() <= 7815);
        QCOMPARE(f->pbtextLabel1->Clipped(), !fits);
        if (!fits) QCOMPARE(size, FitFontFloor);
    }

    // Time runs out while the kick-off question after a goal is open: the
    // question closes and the side ahead jumps on, tick after tick.
    void finalAfterAnOpenQuestion() {
        frmSoccer* f = openFootball();
        QVERIFY(f);
        click(f->Label9);
        click(f->Command2);
        f->Timer7->setEnabled(false);
        QVERIFY(footballScore(f, Side::Red));
        footballFly(f);
        runWhileOn(f->Timer3);
        QCOMPARE(f->RedGoals, 1);
        footballAsk(f);
        f->MatchTimeLeft = 0;
        f->Timer5->TimerEvent();
        QVERIFY(!f->PanelShown);
        QVERIFY(f->Timer6->Enabled());
        std::vector<double> tops;
        for (int i = 0; i <= 10; ++i) tops.push_back(f->Image2(i)->Top() + f->Image5(i)->Top());
        for (int tick = 1; tick <= 3; ++tick) {
            f->Timer6->TimerEvent();
            QCOMPARE(f->FinalTicks, tick);
            for (int i = 0; i <= 10; ++i) {
                const double moved = f->Image2(i)->Top() + f->Image5(i)->Top() - tops[size_t(i)];
                QCOMPARE(std::abs(moved), tick % 2 == 1 ? 60.0 : 0.0);
            }
        }
    }

    // A larger window during a flight: the flight goes on at the new scale and
    // ends exactly beside its receiver; the timers that ran go on.
    void fullScreenMidFlightCarriesOn() {
        frmSoccer* f = startFootball();
        QVERIFY(f);
        footballAsk(f);
        footballAnswerRight(f);
        const Side side = f->BallSide;
        basic::Random::seed(4);
        click(f->PlayerOf(side, 6));
        const Side to = f->BallSide;
        const int holder = f->BallHolder;
        for (int i = 0; i < 3; ++i) f->Timer1->TimerEvent();
        f->Move(0, 0, 18000, 13072);                     // as a larger screen would
        f->RelayoutForm();
        QVERIFY(LayoutScale > 1.2);
        QVERIFY(f->Timer1->Enabled() && f->Timer4->Enabled());
        QCOMPARE(runWhileOn(f->Timer1), 7);
        QVERIFY(footballBallBeside(f, to, holder));
        f->Move(0, 0, 12000, 8715);
        f->RelayoutForm();
        QCOMPARE(LayoutScale, 1.0);
        QVERIFY(footballBallBeside(f, to, holder));
    }

    // Return: the front by KindCode; the grid keeps 99, the others go to 0.
    void kindCodeAfterReturn_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("front");
        QTest::addColumn<int>("after");
        QTest::newRow("text") << 10 << "frmTextFront" << 0;
        QTest::newRow("picture") << 20 << "frmPicFront" << 0;
        QTest::newRow("sound") << 30 << "frmSoundFront" << 0;
        QTest::newRow("picture and sound") << 1004 << "frmPSFront" << 0;
        QTest::newRow("grid") << 99 << "frmVGFront" << 99;
    }
    void kindCodeAfterReturn() {
        QFETCH(int, kind);
        QFETCH(QString, front);
        QFETCH(int, after);
        KindCode = kind;
        frmSoccer* f = startFootball();
        QVERIFY(f);
        footballAsk(f);
        click(f->pbtextCommand7);                        // Return from the panel
        QVERIFY(!Forms::find("frmSoccer"));
        QVERIFY(Forms::find(front) && Forms::find(front)->Visible());
        QCOMPARE(KindCode, after);
    }

    // Help during a match: the rules, then "Restarting Game." and a fresh
    // form; before Start only the rules.
    void helpRestartsARunningMatch() {
        frmSoccer* f = openFootball();
        QVERIFY(f);
        f->HelpPic->Click();
        QCOMPARE(OwnBoxReplies::last.prompt, QByteArray("football rules"));
        QVERIFY(f->Timer4->Enabled());
        click(f->Label8);
        click(f->Command2);
        f->HelpPic->Click();
        QCOMPARE(OwnBoxReplies::last.prompt, QByteArray("Restarting Game."));
        frmSoccer* again = dynamic_cast<frmSoccer*>(Forms::find("frmSoccer"));
        QVERIFY(again && again->MatchMode.isEmpty() && again->Option1->Visible());
        // The panel's help: its kind's text, then the timer notice.
        click(again->Label8);
        click(again->Command2);
        footballAsk(again);
        again->pbtextHelpPic->Click();
        QCOMPARE(OwnBoxReplies::last.prompt, UI(478));
        QCOMPARE(OwnBoxReplies::last.title, QByteArray("Restarting Game."));
        frmSoccer* third = dynamic_cast<frmSoccer*>(Forms::find("frmSoccer"));
        QVERIFY(third && !third->PanelShown && third->MatchMode.isEmpty());
    }

    // Sound prompts: the clock waits for the end of the sound; a wrong
    // answer disables every slot and plays the sound again.
    void soundPromptsWaitForTheirSound() {
        KindCode = 30;
        readFixture(ActivityKind::SoundMatch, "sounds9.QDS");
        frmSoccer* f = startFootball();
        QVERIFY(f);
        footballAsk(f);
        QVERIFY(f->pbtextCommand2->Visible() && !f->pbtextLabel1->Visible());
        QVERIFY(!f->pbtextTimer1->Enabled());
        QCOMPARE(f->FootballChoiceCount, 9);
        f->MediaPlayer1->EndOfStream();
        QVERIFY(f->pbtextTimer1->Enabled());
        f->pbtextTimer1->TimerEvent();
        const int wrong = footballSlot(f, false);
        click(f->pbtextLabel2(wrong));
        QVERIFY(!f->pbtextTimer1->Enabled());
        QVERIFY(!f->pbtextLabel2(footballSlot(f, true))->Enabled());
        f->MediaPlayer1->EndOfStream();
        f->pbtextTimer1->TimerEvent();
        QVERIFY(f->pbtextLabel2(footballSlot(f, true))->Enabled());
        footballAnswerRight(f);
    }

    // Picture-and-sound: the answers are pictures in the grid for their
    // count, each in a white frame with its number at the corner.
    void pictureAnswersInTheirGrid_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("slotCount");
        QTest::addColumn<int>("columns");
        QTest::newRow("three") << "footballps3.QSS" << 3 << 1;
        QTest::newRow("six") << "footballps6.QSS" << 6 << 2;
        QTest::newRow("nine") << "ps9.QSS" << 9 << 3;
    }
    void pictureAnswersInTheirGrid() {
        QFETCH(QString, fixture);
        QFETCH(int, slotCount);
        QFETCH(int, columns);
        KindCode = 1004;
        readFixture(ActivityKind::PicSound, fixture.toLatin1().constData());
        frmSoccer* f = startFootball();
        QVERIFY(f);
        footballAsk(f);
        QCOMPARE(f->FootballChoiceCount, slotCount);
        std::set<long long> lefts;
        for (int i = 0; i < slotCount; ++i) {
            const Image* pic = f->pbtextImage1(i);
            QVERIFY(pic->Visible());
            lefts.insert(std::llround(pic->Left()));
            QCOMPARE(f->pbtextLabel2(i)->Left(), pic->Left() - 120);
            QCOMPARE(f->pbtextLabel2(i)->Width(), pic->Width() + 240);
            QCOMPARE(f->pbtextLabel3(i)->Left(), f->pbtextLabel2(i)->Left());
            QVERIFY(!f->pbtextLabel2Cover(i)->Visible());
        }
        QCOMPARE(int(lefts.size()), columns);
        f->MediaPlayer1->EndOfStream();
        f->pbtextTimer1->TimerEvent();
        footballAnswerRight(f);
    }
};

QL_REGISTER_TEST(FootballFormTest)
#include "FootballFormTest.moc"
