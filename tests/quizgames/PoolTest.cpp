#include "QuizFormSupport.h"
#include "common/TestRegistry.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/Shape.h"
#include "quizgames/QuizGameForms.h"
#include "quizgames/frmTextPool.h"
#include <QTest>
#include <set>

using quiztest::ensureQuizTexts;
using quiztest::freshStart;
using quiztest::open;
using quiztest::readFixture;
using quiztest::registerFronts;
using quiztest::runWhileOn;
using quiztest::useTemporaryMediaFolder;

namespace {
// A point inside each pocket's zone (design twips), for a ball put there.
constexpr long PoolZoneSpot[6][2] = {{900, 5500}, {900, 1200}, {9450, 1200}, {9450, 5500}, {5200, 5500}, {5200, 1200}};

frmTextPool* poolOpen(int itemsInPlay = -1) {
    ItemsInPlay = itemsInPlay < 0 ? ItemCount : itemsInPlay;
    return open<frmTextPool>("frmTextPool");
}
frmTextPool* poolFind() {
    auto* f = dynamic_cast<frmTextPool*>(Forms::find("frmTextPool"));
    return f && f->isLoaded() ? f : nullptr;
}
int poolWrong(const frmTextPool* f, int nth = 0) {
    for (int i = 0; i < 6; ++i)
        if (i != f->RightPocket() && f->Label2(i)->Visible() && nth-- == 0) return i;
    return -1;
}
// The red ball rolls into pocket q on its next tick.
void poolSendRedTo(frmTextPool* f, int q) {
    pool::PoolTable& t = f->table();
    t.red.left = PoolZoneSpot[q][0];
    t.red.top = PoolZoneSpot[q][1];
    t.red.v = {0, 0};
    t.red.rolling = true;
    f->RedTick();
}
void poolSendWhiteTo(frmTextPool* f, int q) {
    pool::PoolTable& t = f->table();
    t.white.left = PoolZoneSpot[q][0];
    t.white.top = PoolZoneSpot[q][1];
    t.white.centre = t.centreOf(t.white);
    t.white.v = {0, 0};
    t.white.rolling = true;
    f->WhiteTick();
}
} // namespace

class PoolTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        ensureQuizTexts();
        UiText[size_t(FileLabelBase + 118)] = "Score";
        UiText[size_t(FileLabelBase + 157)] = "Game Over!";
        UiText[size_t(FileLabelBase + 254)] = "Pool";
        for (int n : {447, 477, 9863 - 10000, 9826 - 10000, 9849 - 10000, 9837 - 10000})
            if (UI(n).isEmpty()) UiText[size_t(LanguageBase + n)] = "ui" + QByteArray::number(n);
        registerQuizForms();
    }
    void init() {
        startQuizFixture("tower20.QDL", 1001, 5);
    }
    void cleanup() {
        unloadTextMatchGame("frmTextPool");
    }

    // --- the deal ------------------------------------------------------------------

    // Six different options for every question, one of them the pair's own
    // answer at the pocket the deal names, even where answers repeat across
    // pairs; over many seeds.
    void optionsAreSixDistinctWithOneRight() {
        readFixture(ActivityKind::TextMatch, "pool6.QDL");
        const quiz::QuizPairs pairs = quiz::PairsOfKind(1001);
        std::set<int> rightPockets;
        for (std::uint64_t seed = 1; seed <= 60; ++seed) {
            basic::Random::seed(seed);
            pool::PoolDeal deal;
            QCOMPARE(pool::PoolDealGame(pairs, 8, deal), quiz::QuizRefusal::Plays);
            QCOMPARE(deal.count(), 8);
            std::set<QByteArray> prompts;
            for (int q = 0; q < deal.count(); ++q) prompts.insert(deal.prompt(q));
            QCOMPARE(int(prompts.size()), 8);
            for (int q = 0; q < deal.count(); ++q) {
                const quiz::Choices c = deal.optionsOf(q);
                QCOMPARE(int(c.texts.size()), 6);
                QCOMPARE(int(std::set<QByteArray>(c.texts.begin(), c.texts.end()).size()), 6);
                QCOMPARE(c.right, deal.rightPocket(q));
                QCOMPARE(c.texts[size_t(c.right)], deal.right(q));
                QCOMPARE(int(std::count(c.texts.begin(), c.texts.end(), deal.right(q))), 1);
                for (const QByteArray& t : c.texts) QVERIFY(!t.isEmpty());
                rightPockets.insert(c.right);
            }
            // Every question asked is a different pair of the file.
            std::set<int> asked;
            for (int q = 0; q < deal.count(); ++q) asked.insert(deal.run.pair(q));
            QCOMPARE(int(asked.size()), 8);
            QVERIFY(*asked.rbegin() < pairs.count());
        }
        QCOMPARE(int(rightPockets.size()), 6);
    }

    // Too few questions or too few different answers: the front shows again
    // and the form unloads; a missing picture never counts as an answer.
    void declines_data() {
        QTest::addColumn<QByteArray>("fixture");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("emptyPicture");
        QTest::addColumn<bool>("plays");
        QTest::newRow("six different answers") << QByteArray("pool6.QDL") << 1001 << -1 << -1 << true;
        QTest::newRow("six different, binary") << QByteArray("binary/pool6.qdl3") << 1001 << -1 << -1 << true;
        QTest::newRow("five different answers") << QByteArray("pool5.QDL") << 1001 << -1 << -1 << false;
        QTest::newRow("five different, binary") << QByteArray("binary/pool5.qdl3") << 1001 << -1 << -1 << false;
        QTest::newRow("five questions") << QByteArray("pool6.QDL") << 1001 << 5 << -1 << false;
        QTest::newRow("grid kind") << QByteArray("pool6.QDL") << 99 << -1 << -1 << true;
        QTest::newRow("picture and sound") << QByteArray("poolps8.QSS") << 1004 << -1 << -1 << true;
        QTest::newRow("picture and sound, binary") << QByteArray("binary/poolps8.qss3") << 1004 << -1 << -1 << true;
        QTest::newRow("six pictures, one missing") << QByteArray("poolps8.QSS") << 1004 << 6 << 2 << false;
    }
    void declines() {
        QFETCH(QByteArray, fixture);
        QFETCH(int, kind);
        QFETCH(int, items);
        QFETCH(int, emptyPicture);
        QFETCH(bool, plays);
        readFixture(kind == 1004 ? ActivityKind::PicSound : ActivityKind::TextMatch, fixture.constData());
        if (emptyPicture >= 0) {
            // Six pairs whose six different pictures include a missing one.
            ItemCount = 6;
            PicSoundPicturePaths[size_t(emptyPicture)].clear();
        }
        KindCode = kind;
        Form* front = Forms::get(kind == 1004 ? "frmPSFront" : kind == 99 ? "frmVGFront" : "frmTextFront");
        front->Hide();
        frmTextPool* f = poolOpen(items);
        QCOMPARE(poolFind() != nullptr, plays);
        QCOMPARE(front->Visible(), !plays);
        if (plays) QVERIFY(f->Visible());
    }

    // The counter reads "1/n" without blanks; "-" and "+" show only above
    // 16 pairs and step by eight: 30, 24, 16, 16 and back 24, 30, 30.
    void itemButtonsStepByEight() {
        readFixture(ActivityKind::TextMatch, "pool30.QDL");
        frmTextPool* f = poolOpen();
        QCOMPARE(f->deal().count(), 30);
        QCOMPARE(f->Label8->Caption(), QByteArray("1/30"));
        QVERIFY(f->cmdless->Visible() && f->cmdmore->Visible());
        for (int want : {24, 16, 16}) {
            poolFind()->cmdless->fireClick();
            QCOMPARE(ItemsInPlay, want);
            QVERIFY(poolFind());
            QCOMPARE(poolFind()->deal().count(), want);
            QCOMPARE(poolFind()->Label8->Caption(), "1/" + QByteArray::number(want));
        }
        for (int want : {24, 30, 30}) {
            poolFind()->cmdmore->fireClick();
            QCOMPARE(ItemsInPlay, want);
            QCOMPARE(poolFind()->deal().count(), want);
        }
        Forms::unload("frmTextPool");
        readFixture(ActivityKind::TextMatch, "pool6.QDL");
        f = poolOpen();
        QVERIFY(!f->cmdless->Visible() && !f->cmdmore->Visible());
        QCOMPARE(f->Label8->Left(), f->cmdless->Left());
        QCOMPARE(f->Label8->Caption(), QByteArray("1/8"));
    }

    // The first question on the table: the prompt and the six options of
    // its pair, the balls hidden, the power scale at 14 and the clock at 30.
    void firstQuestionOnTheTable() {
        frmTextPool* f = poolOpen(16);
        const int j = f->CurrentPair();
        QCOMPARE(f->Label3->Caption(), f->deal().prompt(j));
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(f->Label2(i)->Caption(), f->deal().optionsOf(j).texts[size_t(i)]);
            QVERIFY(f->Label2(i)->Visible() && f->l2back(i)->Visible());
            // Fitted from 20 points into the backing less its margins.
            QVERIFY(f->Label2(i)->FontSize() <= 20 && f->Label2(i)->FontSize() > 6);
        }
        QVERIFY(f->Label3->FontSize() <= 24);
        QCOMPARE(f->Label4->Caption(), QByteArray("30"));
        QCOMPARE(f->Label8->Caption(), QByteArray("1/16"));
        for (Control* c : std::initializer_list<Control*>{f->whiteball, f->image2label, f->Shape4, f->Image1})
            QVERIFY(!c->Visible());
        int shown = 0;
        for (int i = 0; i < 10; ++i) shown += f->Shape5(i)->Visible();
        QCOMPARE(shown, 5);
    }

    // --- answering and scoring ------------------------------------------------------

    // A right answer at once: the ring turns yellow, the balls show and the
    // clock runs from 30; the red ball in the marked pocket at 25 adds 250,
    // and its disc shrinks 495, 475, 435, 375, 295 into the pocket.
    void rightAnswerThenPotInTheMarkedPocket() {
        frmTextPool* f = poolOpen(16);
        const int right = f->RightPocket();
        f->ChooseAnswer(right);
        QCOMPARE(f->Shape3(right)->BorderColor(), LongToColor(0x00FFFF));
        QCOMPARE(f->Shape3(right)->BorderWidth(), 5);
        QVERIFY(!f->Label3->Visible());
        for (int i = 0; i < 6; ++i) QVERIFY(!f->Label2(i)->Visible() && !f->l2back(i)->Visible() && !f->Label7(i)->Visible());
        for (Control* c : std::initializer_list<Control*>{f->whiteball, f->image2label, f->Shape4, f->Image1})
            QVERIFY(c->Visible());
        QVERIFY(f->Timer5->Enabled());
        for (int k = 0; k < 5; ++k) f->ClockTick();
        QCOMPARE(f->Label4->Caption(), QByteArray("25"));
        poolSendRedTo(f, right);
        QCOMPARE(f->PoolScore, 250);
        QCOMPARE(f->Label6->Caption(), QByteArray("250"));
        QVERIFY(!f->Timer5->Enabled() && !f->Timer2->Enabled());
        QVERIFY(f->Timer6->Enabled() && f->Timer3->Enabled());
        QVERIFY(!f->Shape4->Visible());
        QList<double> sizes;
        while (f->Timer3->Enabled()) {
            f->RedPotTick();
            sizes << f->Shape6->Width();
        }
        QCOMPARE(sizes, (QList<double>{495, 475, 435, 375, 295}));
        QVERIFY(!f->Shape6->Visible() && f->Shape4->Visible());
        // Put back on the spot line, away from the white ball.
        QCOMPARE(f->Shape4->Top(), 3240.0);
        QVERIFY(std::abs(f->Shape4->Left() - f->image2label->Left()) >= 1000);
    }

    // After one miss the clock shows 15 and play starts from there; potting
    // elsewhere costs 100, and the score may go below 0.
    void missThenRightThenWrongPocket() {
        frmTextPool* f = poolOpen(16);
        const int wrong = poolWrong(f);
        f->ChooseAnswer(wrong);
        QVERIFY(!f->Label2(wrong)->Visible() && !f->l2back(wrong)->Visible() && !f->l2cover(wrong)->Visible());
        QCOMPARE(f->PoolClock, 15);
        QCOMPARE(f->Label4->Caption(), QByteArray("15"));
        QVERIFY(!f->Timer5->Enabled());
        f->ChooseAnswer(f->RightPocket());
        QVERIFY(f->Timer5->Enabled());
        f->ClockTick();
        QCOMPARE(f->Label4->Caption(), QByteArray("14"));
        poolSendRedTo(f, (f->MarkedPocket + 1) % 6);
        QCOMPARE(f->PoolScore, -100);
        QCOMPARE(f->Label6->Caption(), QByteArray("-100"));
        QVERIFY(f->Timer6->Enabled());
    }

    // Two misses: the right answer stays on white and disabled, no ball
    // shows, and the next question comes with the score unchanged.
    void doubleMissShowsTheAnswerAndMovesOn() {
        frmTextPool* f = poolOpen(16);
        const int right = f->RightPocket();
        f->ChooseAnswer(poolWrong(f));
        f->ChooseAnswer(poolWrong(f));
        for (int i = 0; i < 6; ++i) QCOMPARE(f->Label2(i)->Visible(), i == right);
        QCOMPARE(f->Label2(right)->BackColor(), LongToColor(0xFFFFFF));
        QCOMPARE(f->l2back(right)->BackColor(), LongToColor(0xFFFFFF));
        QVERIFY(!f->Label2(right)->Enabled());
        f->l2cover(right)->fireClick();   // a disabled answer takes no click
        QVERIFY(!f->Timer5->Enabled());
        QVERIFY(!f->image2label->Visible() && !f->Shape4->Visible());
        QVERIFY(f->Label3->Visible());
        QVERIFY(f->Timer6->Enabled());
        f->NextQuestionTick();
        QCOMPARE(f->PoolScore, 0);
        QCOMPARE(f->PoolQuestionIndex, 1);
        QCOMPARE(f->Label8->Caption(), QByteArray("2/16"));
        QVERIFY(!f->Timer6->Enabled());
        for (int i = 0; i < 6; ++i) {
            QVERIFY(f->Label2(i)->Visible() && f->Label2(i)->Enabled() && f->l2cover(i)->Visible());
            QCOMPARE(f->l2back(i)->BackColor(), LongToColor(0x80FF80));
            QCOMPARE(f->Shape3(i)->BorderWidth(), 1);
        }
        QCOMPARE(f->Label3->Caption(), f->deal().prompt(f->CurrentPair()));
    }

    // The white ball potted: its disc drops, then 100 is lost and the pause
    // begins; the white ball is back on the spot line.
    void whitePotCosts100() {
        frmTextPool* f = poolOpen(16);
        f->ChooseAnswer(f->RightPocket());
        poolSendWhiteTo(f, 3);
        QVERIFY(!f->whiteball->Visible() && !f->image2label->Visible());
        QVERIFY(f->Timer4->Enabled());
        QCOMPARE(f->PoolScore, 0);
        QCOMPARE(runWhileOn(f->Timer4), 5);
        QCOMPARE(f->PoolScore, -100);
        QVERIFY(f->whiteball->Visible() && f->Shape4->Visible());
        QCOMPARE(f->image2label->Top(), 3240.0);
        QVERIFY(!f->image2label->Enabled() && !f->Timer5->Enabled());
        QVERIFY(f->Timer6->Enabled());
    }

    // The clock at 0 stops both balls where they are; the score stays and
    // the next question follows the pause.
    void runOutStopsTheBallsWhereTheyAre() {
        frmTextPool* f = poolOpen(16);
        f->ChooseAnswer(f->RightPocket());
        f->DragAim(2400, 1800);
        f->StrikeWhite();
        QVERIFY(f->Timer1->Enabled());
        QVERIFY(!f->Command2->Enabled() && !f->Image1->Visible());
        for (int k = 0; k < 4; ++k) f->WhiteTick();
        for (int k = 0; k < 30; ++k) f->ClockTick();
        QCOMPARE(f->Label4->Caption(), QByteArray("0"));
        QVERIFY(!f->Timer1->Enabled() && !f->Timer2->Enabled() && !f->Timer5->Enabled());
        QVERIFY(f->Timer6->Enabled());
        QVERIFY(!f->image2label->Enabled());
        const double left = f->whiteball->Left(), top = f->whiteball->Top();
        f->WhiteTick();   // a late tick moves nothing
        QCOMPARE(f->whiteball->Left(), left);
        QCOMPARE(f->whiteball->Top(), top);
        QCOMPARE(f->PoolScore, 0);
    }

    // A quiet shot at power 14 ends after 110 ticks at 19 ms; then the
    // white ball can be struck again and the aiming ball shows again.
    void quietShotHandsTheCueBack() {
        frmTextPool* f = poolOpen(16);
        f->ChooseAnswer(f->RightPocket());
        f->DragAim(8280, 5500);   // straight down, away from the red ball
        f->StrikeWhite();
        QCOMPARE(f->Timer1->Interval(), 19);
        QCOMPARE(runWhileOn(f->Timer1), 110);
        QVERIFY(f->image2label->Enabled() && f->Image1->Visible() && f->Command2->Enabled());
        QCOMPARE(f->whiteball->Left(), f->image2label->Left());
    }

    // Power 10 to 19; the scale shows one segment more per step; locked
    // while the white ball rolls.
    void powerScale() {
        frmTextPool* f = poolOpen(16);
        for (int k = 0; k < 8; ++k) f->Command3->fireClick();
        QCOMPARE(f->ShotPower, 19);
        for (int i = 0; i < 10; ++i) QVERIFY(f->Shape5(i)->Visible());
        for (int k = 0; k < 12; ++k) f->Command2->fireClick();
        QCOMPARE(f->ShotPower, 10);
        for (int i = 0; i < 10; ++i) QCOMPARE(f->Shape5(i)->Visible(), i == 0);
        f->ChooseAnswer(f->RightPocket());
        f->StrikeWhite();
        QCOMPARE(f->Timer1->Interval(), 25);
        int key = '+';
        f->Form_KeyPress(key);
        QCOMPARE(f->ShotPower, 10);
    }

    // The aiming ball moves only strictly inside the cloth.
    void aimingStaysOnTheCloth_data() {
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        QTest::addColumn<bool>("moves");
        QTest::newRow("inside") << 3000.0 << 2000.0 << true;
        QTest::newRow("on the left edge") << 840.0 << 2000.0 << false;
        QTest::newRow("just inside left") << 841.0 << 2000.0 << true;
        QTest::newRow("touching the right edge") << 9600.0 << 2000.0 << false;
        QTest::newRow("touching the bottom") << 3000.0 << 5640.0 << false;
        QTest::newRow("above the cloth") << 3000.0 << 1000.0 << false;
    }
    void aimingStaysOnTheCloth() {
        QFETCH(double, left);
        QFETCH(double, top);
        QFETCH(bool, moves);
        frmTextPool* f = poolOpen(16);
        f->ChooseAnswer(f->RightPocket());
        f->DragAim(left, top);
        QCOMPARE(f->Image1->Left() == left && f->Image1->Top() == top, moves);
    }

    // After the last question "Score = n" titled "Game Over!" shows once,
    // and the table stays as it is.
    void lastQuestionShowsTheScoreOnce() {
        readFixture(ActivityKind::TextMatch, "pool6.QDL");
        frmTextPool* f = poolOpen(6);
        f->ChooseAnswer(f->RightPocket());
        poolSendRedTo(f, f->MarkedPocket);
        QCOMPARE(f->PoolScore, 300);
        for (int q = 1; q < 6; ++q) {
            f->NextQuestionTick();
            f->ChooseAnswer(poolWrong(f));
            f->ChooseAnswer(poolWrong(f));
        }
        const int before = OwnBoxReplies::shownCount;
        f->NextQuestionTick();
        QCOMPARE(OwnBoxReplies::shownCount, before + 1);
        QCOMPARE(OwnBoxReplies::last.prompt, QByteArray("Score = 300"));
        QCOMPARE(OwnBoxReplies::last.title, QByteArray("Game Over!"));
        QVERIFY(!f->Timer6->Enabled());
        QCOMPARE(f->Label8->Caption(), QByteArray("6/6"));
        QVERIFY(f->Label2(f->RightPocket())->Visible());
        f->ChooseAnswer(f->RightPocket());
        QVERIFY(!f->Timer5->Enabled());
    }

    // --- the frame --------------------------------------------------------------------

    // Help while a question is open shows only the help box; in the pause
    // after a second miss the pause goes on; during play the game restarts.
    void helpByStateOfTheGame() {
        frmTextPool* f = poolOpen(16);
        int before = OwnBoxReplies::shownCount;
        f->HelpPic->fireClick();
        QCOMPARE(OwnBoxReplies::shownCount, before + 1);
        QCOMPARE(OwnBoxReplies::last.prompt, UI(9863 - 10000));
        QCOMPARE(poolFind(), f);

        f->ChooseAnswer(poolWrong(f));
        f->ChooseAnswer(poolWrong(f));
        before = OwnBoxReplies::shownCount;
        f->HelpPic->fireClick();
        QCOMPARE(OwnBoxReplies::shownCount, before + 1);
        QCOMPARE(poolFind(), f);
        QVERIFY(f->Timer6->Enabled());
        f->NextQuestionTick();
        QCOMPARE(f->PoolQuestionIndex, 1);

        f->ChooseAnswer(f->RightPocket());
        f->ClockTick();
        before = OwnBoxReplies::shownCount;
        f->HelpPic->fireClick();
        QCOMPARE(OwnBoxReplies::shownCount, before + 2);
        QCOMPARE(OwnBoxReplies::last.prompt, UI(477));
        QCOMPARE(OwnBoxReplies::last.title, UI(447));
        frmTextPool* again = poolFind();
        QVERIFY(again);
        QCOMPARE(again->PoolQuestionIndex, 0);
        QCOMPARE(again->PoolClock, 30);
        QVERIFY(again->Label3->Visible());
    }

    // A sound prompt plays at each question and again with help; the help
    // text is the sound kind's.
    void soundPromptPlaysAndHelpReplaysIt() {
        KindCode = 1003;
        readFixture(ActivityKind::SoundMatch, "poolsounds8.QDS");
        frmTextPool* f = poolOpen();
        QVERIFY(f);
        QVERIFY(f->Command5->Visible() && !f->Label3->Visible() && !f->Image33->Visible());
        QCOMPARE(f->MediaPlayer1->FileName(), f->deal().prompt(f->CurrentPair()));
        f->MediaPlayer1->setFileName(QByteArray());
        f->HelpPic->fireClick();
        QCOMPARE(OwnBoxReplies::last.prompt, UI(9849 - 10000));
        QCOMPARE(f->MediaPlayer1->FileName(), f->deal().prompt(f->CurrentPair()));
        f->ChooseAnswer(poolWrong(f));
        f->ChooseAnswer(poolWrong(f));
        f->NextQuestionTick();
        QCOMPARE(f->MediaPlayer1->FileName(), f->deal().prompt(f->CurrentPair()));
    }

    // Picture answers: the text answers stay hidden, the six pictures and
    // their backings show, the numbers sit at the outer corners at 14 pt.
    void pictureAnswersMoveTheNumbers() {
        KindCode = 1004;
        readFixture(ActivityKind::PicSound, "poolps8.QSS");
        frmTextPool* f = poolOpen();
        QVERIFY(f);
        for (int i = 0; i < 6; ++i) {
            QVERIFY(!f->Label2(i)->Visible() && !f->l2back(i)->Visible());
            QVERIFY(f->Image3(i)->Visible() && f->Image3bg(i)->Visible());
            QCOMPARE(f->Label7(i)->FontSize(), 14.0);
        }
        QCOMPARE(f->Label7(0)->Left(), 480.0);
        QCOMPARE(f->Label7(0)->Top(), 6120.0);
        QCOMPARE(f->Label7(2)->Left(), 10080.0);
        QCOMPARE(f->Label7(5)->Top(), 720.0);
        const int right = f->RightPocket();
        f->ChooseAnswer((right + 1) % 6);
        f->ChooseAnswer((right + 2) % 6);
        QVERIFY(f->Image3(right)->Visible() && !f->Image3(right)->Enabled());
        QVERIFY(f->Timer6->Enabled());
    }

    // A relayout at a larger size during a shot: the game timers pause and
    // resume, and the ball keeps its speed relative to the table.
    void relayoutMidShotKeepsTheRelativeSpeed() {
        frmTextPool* f = poolOpen(16);
        f->ChooseAnswer(f->RightPocket());
        f->DragAim(2400, 1800);
        f->StrikeWhite();
        for (int k = 0; k < 3; ++k) f->WhiteTick();
        const pool::PoolPoint v = f->table().white.v;
        const double designLeft = f->image2label->Left();
        f->Move(0, 0, 18000, 13100);
        f->RelayoutForm();
        const double s = LayoutScale;
        QVERIFY(s > 1.2);
        QVERIFY(f->Timer1->Enabled() && f->Timer5->Enabled());
        QCOMPARE(f->table().white.v.x, pool::PoolNearest(v.x * s));
        QCOMPARE(f->table().white.left, long(basic::CLng(f->image2label->Left())));
        QVERIFY(std::abs(f->image2label->Left() - (LayoutOffsetX + designLeft * s)) <= 1);
        // The ball rolls on from where the relayout put it.
        const double before = f->image2label->Left();
        f->WhiteTick();
        QVERIFY(f->image2label->Left() < before);
        QCOMPARE(f->whiteball->Left(), f->image2label->Left());
        QCOMPARE(f->Shape8->Width(), f->ScaleWidth());
    }

    // The keys: 1 to 6 answer by the pocket numbers, space strikes.
    void keyboardPlays() {
        frmTextPool* f = poolOpen(16);
        const int right = f->RightPocket();
        int key = '0' + pool::PoolPocketNumber(right);
        f->Form_KeyPress(key);
        QCOMPARE(key, 0);
        QCOMPARE(f->MarkedPocket, right);
        key = ' ';
        f->Form_KeyPress(key);
        QVERIFY(f->Timer1->Enabled());
    }
};

QL_REGISTER_TEST(PoolTest)
#include "PoolTest.moc"
