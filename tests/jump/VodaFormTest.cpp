/*
 * Checks VodaLevelForm, the window of the jumping game, through the board-form test helpers.
 * vodaOpen reads a fixture file, sets the KindCode and ItemsInPlay globals, starts afresh with a
 * fixed seed and opens frmJumping, and it usually stops every timer so that a test can fire each
 * timer by hand. Tests then reach into game() and its world engine to place the man, and they
 * check the form's labels, images and timers together with the globals JumpLives, JumpScore and
 * JumpRightAnswers, which carry the game from one level form to the next. OwnBoxReplies is given
 * its button answers before any action that shows a message box.
 */
#include "boardgames/BoardFormSupport.h"
#include "common/BuiltInTexts.h"
#include "common/TestRegistry.h"
#include "jump/JumpForms.h"
#include "jump/VodaLevelForm.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/Shape.h"
#include "platform/Timer.h"
#include "resources/Resources.h"
#include "shell/JumpState.h"
#include "shell/StartupTexts.h"
#include <QKeyEvent>

using namespace boardtest;
using voda::PieceKind;

namespace {

// A fixture file, its activity kind, the code set into KindCode, and the front form that should
// show on return.
struct VodaFixture {
    const char* file;
    ActivityKind kind;
    int code;
    const char* front;
};

// Returns null or an unloaded form when the file is refused, so callers check isLoaded before
// using the form.
VodaLevelForm* vodaOpen(const VodaFixture& f, std::uint64_t seed = 11, bool stopTimers = true) {
    readFixture(f.kind, f.file);
    KindCode = f.code;
    // Every item read from the fixture is put in play.
    ItemsInPlay = ItemCount;
    freshStart("fixture", seed);
    auto* form = open<VodaLevelForm>("frmJumping");
    // The timers are stopped only on a loaded form, and only when the caller asks for it.
    if (form && form->isLoaded() && stopTimers) form->StopAllTimers();
    return form;
}

VodaFixture vodaText() { return {"four.QDL", ActivityKind::TextMatch, 1001, "frmTextFront"}; }

int vodaShownBoxes(VodaLevelForm* f) {
    int n = 0;
    // Counts the visible answer labels over all BoxPlaces.
    for (int i = 0; i < voda::BoxPlaces; ++i) n += f->AnswerLabel(i)->Visible();
    return n;
}

// Gives the first shown box whose choice is right (or wrong, as asked), or -1 if there is none.
int vodaRightBox(VodaLevelForm* f, bool right) {
    voda::Game& g = f->game();
    for (int i = 0; i < voda::BoxPlaces; ++i)
        if (g.world.boxShown(i) && g.isRight(g.world.BoxChoice[size_t(i)]) == right) return i;
    return -1;
}

void vodaStandOn(VodaLevelForm* f, int box) {
    const QRectF b = f->game().world.box(PieceKind::Box, box);
    // Puts the man's top-left corner at the box's top-left, which lets the next AnswerTimer tick
    // score that box.
    f->game().world.placeMan(b.left(), b.top());
}

} // namespace

// Registered so that VodaFixture can fill a QTest data column.
Q_DECLARE_METATYPE(VodaFixture)

class VodaFormTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        qltest::loadBuiltInTexts();
        registerFronts();
        RegisterJumpForms();
        // Kept set for every test and cleared again in cleanupTestCase.
        basic::Random::clockSeedHeld = true;
    }
    void cleanupTestCase() {
        basic::Random::clockSeedHeld = false;
        Forms::unload("frmJumping");
    }

    void load_declinesFilesOfUnderFourDifferentAnswers_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("front");
        QTest::newRow("text") << 1001 << "frmTextFront";
        QTest::newRow("grid") << 99 << "frmVGFront";
        QTest::newRow("picture") << 1002 << "frmPicFront";
    }
    void load_declinesFilesOfUnderFourDifferentAnswers() {
        QFETCH(int, code);
        QFETCH(QString, front);
        // fourthree.QDL has fewer than four different answers, so the form declines to load and
        // the front form of that code shows instead; the empty front name in the fixture is not
        // used.
        VodaLevelForm* f = vodaOpen({"fourthree.QDL", ActivityKind::TextMatch, code, ""});
        QVERIFY(!f || !f->isLoaded());
        QVERIFY(Forms::find(front)->Visible());
        Forms::find(front)->Hide();
    }

    void load_laysOutThePanelByKind_data() {
        QTest::addColumn<VodaFixture>("fixture");
        QTest::newRow("text") << vodaText();
        QTest::newRow("text, binary") << VodaFixture{"binary/four.qdl3", ActivityKind::TextMatch, 1001, "frmTextFront"};
        QTest::newRow("two equal answers") << VodaFixture{"twoequal.QDL", ActivityKind::TextMatch, 1001, "frmTextFront"};
        QTest::newRow("grid") << VodaFixture{"grid.QGR", ActivityKind::GridMatch, 99, "frmVGFront"};
        QTest::newRow("picture") << VodaFixture{"pics5.QDP", ActivityKind::PictureMatch, 1002, "frmPicFront"};
        QTest::newRow("sound") << VodaFixture{"sounds5.QDS", ActivityKind::SoundMatch, 1003, "frmSoundFront"};
        QTest::newRow("picture and sound") << VodaFixture{"ps5.QSS", ActivityKind::PicSound, 1004, "frmPSFront"};
    }
    void load_laysOutThePanelByKind() {
        QFETCH(VodaFixture, fixture);
        // The timers are left running here to check which of them a fresh level starts.
        VodaLevelForm* f = vodaOpen(fixture, 11, false);
        QVERIFY(f && f->isLoaded());
        // The game runs from the start; the flash and the jump wait.
        for (Timer* t : f->gameTimers()) QVERIFY(t->Enabled());
        QVERIFY(f->Timer1->Enabled());
        QVERIFY(!f->FlashTimer->Enabled());
        QVERIFY(!f->JumpTimer->Enabled());
        QVERIFY(!f->floodtimer->Enabled());
        f->StopAllTimers();
        QVERIFY(f->Visible());
        // The caption joins LabelText(340), the program title and the fixture's name.
        QCOMPARE(f->Caption(), LabelText(340) + " - " + ProgramTitle + " - fixture");
        QCOMPARE(f->levellabel->Caption(), QByteArray("Level 1"));
        QCOMPARE(f->Command1Label->Caption(), LabelText(106));
        QCOMPARE(f->Command2Label->Caption(), LabelText(102));
        QCOMPARE(vodaShownBoxes(f), 8);
        QCOMPARE(f->ScoreLabel->Caption(), QByteArray("0"));
        const int q = f->game().currentQuestion();
        // Codes 1001 and 99 ask the question as text in Label4, 1002 shows it in Image2, and 1003
        // and up play it through the media player from the play button.
        const bool text = fixture.code == 1001 || fixture.code == 99;
        QCOMPARE(f->Label4->Visible(), text);
        QCOMPARE(f->Image2->Visible(), fixture.code == 1002);
        QCOMPARE(f->PlayButtonLabel->Visible(), fixture.code >= 1003);
        if (text) QCOMPARE(f->Label4->Caption(), JumpQuestions[size_t(q)]);
        if (fixture.code >= 1003) {
            QCOMPARE(f->PlayButtonLabel->Caption(), LabelText(191) + " (X)");
            QCOMPARE(f->MediaPlayer1->FileName(), JumpQuestions[size_t(q)]);
        }
        for (int c = 0; c < 4; ++c) {
            // Code 1004 shows its choices as images in Image3; every other code writes them as
            // text in Label3.
            QCOMPARE(f->Label3(c)->Visible(), fixture.code != 1004);
            QCOMPARE(f->Image3(c)->Visible(), fixture.code == 1004);
            if (fixture.code != 1004) {
                // The text of each choice comes from the answer of the pair dealt to that column.
                const int pair = f->game().LevelChoices.pair(c, q);
                QVERIFY(pair >= 0 && size_t(pair) < JumpAnswers.size());
                QCOMPARE(f->Label3(c)->Caption(), JumpAnswers[size_t(pair)]);
            }
            // Each choice frame lies inside the panel, below the play area.
            QVERIFY(f->Label3Shape(c)->Top() >= 6720);
            QVERIFY(f->Label3Shape(c)->Left() + f->Label3Shape(c)->Width() <= 10680);
        }
        f->ReturnToFront();
        QVERIFY(Forms::find(fixture.front)->Visible());
        Forms::find(fixture.front)->Hide();
    }

    void probe_agreesWithTheScreen() {
        VodaLevelForm* f = vodaOpen(vodaText());
        const QImage shot = f->clientWidget()->grab().toImage();
        const voda::Engine& w = f->game().world;
        int compared = 0;
        // Points are sampled every 45 units, and one screen pixel is 15 units, as the division
        // below shows.
        for (int y = 30; y < 6600; y += 45) {
            for (int x = 15; x < 10500; x += 45) {
                // Only where the model is the same a pixel around, so the
                // screen's rounding of edges does not count.
                const QColor c = w.colourAt(x, y);
                bool uniform = true;
                for (int dy : {-20, 20})
                    for (int dx : {-20, 20}) uniform = uniform && w.colourAt(x + dx, y + dy) == c;
                if (!uniform) continue;
                const QColor s = shot.pixelColor(int(x / 15.0), int(y / 15.0));
                // Spots where both the model and the screen class as Other are skipped, so only
                // colours that matter to the probe are compared.
                if (voda::Classify(c) != voda::ProbeClass::Other || voda::Classify(s) != voda::ProbeClass::Other) {
                    QVERIFY2(voda::Classify(s) == voda::Classify(c),
                             qPrintable(QStringLiteral("at %1,%2 model %3 screen %4").arg(x).arg(y).arg(c.name(), s.name())));
                    ++compared;
                }
            }
        }
        // More than 1000 compared spots ensure the comparison ran over a real part of the screen.
        QVERIFY(compared > 1000);
        f->ReturnToFront();
    }

    void keys_walkTheManOnScreen() {
        VodaLevelForm* f = vodaOpen(vodaText());
        const double left = f->FaceImage->Left();
        f->KeyDown(voda::KeyRight);
        // Two presses walk him two steps of 60, so 120.
        f->KeyDown(voda::KeyRight);
        QCOMPARE(f->FaceImage->Left(), left + 120);
        // The held arrow replays on every tick of the key timer.
        f->fire(f->Timer1);
        QCOMPARE(f->FaceImage->Left(), left + 180);
        // A repeated release is not a release.
        QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, QString(), true);
        // A release sent with auto-repeat set leaves him walking.
        QCoreApplication::sendEvent(f, &repeat);
        QVERIFY(f->game().world.WalkingRight);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
        QCoreApplication::sendEvent(f, &release);
        QVERIFY(!f->game().world.WalkingRight);
        // After the real release, a key timer tick no longer moves him.
        f->fire(f->Timer1);
        QCOMPARE(f->FaceImage->Left(), left + 180);
        f->ReturnToFront();
    }

    void lostLife_restartsTheClockFromTheStart() {
        VodaLevelForm* f = vodaOpen(vodaText());
        f->StartGameTimers();
        f->KeyDown(voda::KeyRight);
        f->game().world.setAir(500);
        // Starting the flash with him walking and the air at 500 shows that the lost life puts
        // everything back.
        f->game().world.startFlash();
        f->fire(f->SpikeTimer);   // any tick shows the flash
        // While the flash is shown the background is black.
        QCOMPARE(f->BackColor(), QColor(0, 0, 0));
        QVERIFY(f->FlashTimer->Enabled());
        // The message box that announces the lost life is answered with button 1.
        OwnBoxReplies::queueButton(1);
        f->fire(f->FlashTimer);
        QCOMPARE(OwnBoxReplies::last.prompt, LabelText(161));
        QCOMPARE(f->BackColor(), QColor(255, 255, 255));
        QCOMPARE(JumpLives, 2);
        // Of the three life images, number 2 is hidden once lives drop to 2.
        QVERIFY(!f->Image1(2)->Visible());
        QVERIFY(f->Image1(1)->Visible());
        // The man is back at 1800, the air bar at its full 9495, and the air timer runs again.
        QCOMPARE(f->FaceImage->Left(), 1800.0);
        QCOMPARE(f->AirLabel->Width(), 9495.0);
        QVERIFY(f->AirTimer->Enabled());
        QVERIFY(!f->game().world.WalkingRight);
        f->StopAllTimers();
        f->ReturnToFront();
    }

    void gameOver_refusesKeysPlayAndTimers() {
        VodaLevelForm* f = vodaOpen({"sounds5.QDS", ActivityKind::SoundMatch, 1003, "frmSoundFront"});
        // With one life left, the next lost life ends the game.
        JumpLives = 1;
        f->game().world.startFlash();
        f->fire(f->AirTimer);
        OwnBoxReplies::queueButton(1);
        f->fire(f->FlashTimer);
        // The game-over box shows LabelText(157) and no life images remain.
        QCOMPARE(OwnBoxReplies::last.prompt, LabelText(157));
        QCOMPARE(JumpLives, 0);
        QVERIFY(!f->Image1(0)->Visible());
        const double left = f->FaceImage->Left();
        f->KeyDown(voda::KeyLeft);
        QCOMPARE(f->FaceImage->Left(), left);
        // The file name is cleared first, so an empty name afterwards shows that neither X nor the
        // play button set one.
        f->MediaPlayer1->setFileName(QByteArray());
        f->KeyDown(voda::KeyX);
        f->PlayButtonCover->Click();
        QVERIFY(f->MediaPlayer1->FileName().isEmpty());
        f->StartGameTimers();
        for (Timer* t : f->gameTimers()) QVERIFY(!t->Enabled());
        // Help shows its box and starts no new game.
        const int shown = OwnBoxReplies::shownCount;
        // Help on a finished game shows one box, UI(-109), and leaves this form and zero lives as
        // they were.
        OwnBoxReplies::queueButton(1);
        f->HelpPic->Click();
        QCOMPARE(OwnBoxReplies::shownCount, shown + 1);
        QCOMPARE(OwnBoxReplies::last.prompt, UI(-109));
        QCOMPARE(Forms::find("frmJumping"), static_cast<Form*>(f));
        QCOMPARE(JumpLives, 0);
        f->ReturnToFront();
    }

    void help_startsANewGame() {
        VodaLevelForm* f = vodaOpen(vodaText());
        JumpScore = 500;
        // Help during a game asks through two boxes, so two answers are queued.
        OwnBoxReplies::queueButton(1);
        OwnBoxReplies::queueButton(1);
        f->HelpPic->Click();
        QCOMPARE(OwnBoxReplies::last.prompt, UI(477));
        QCOMPARE(OwnBoxReplies::last.title, UI(447));
        // The new game's form loads only once queued events have run.
        QCoreApplication::processEvents();
        auto* again = dynamic_cast<VodaLevelForm*>(Forms::find("frmJumping"));
        QVERIFY(again && again->isLoaded());
        QCOMPARE(JumpScore, 0L);
        QCOMPARE(JumpLives, 3);
        again->StopAllTimers();
        again->ReturnToFront();
    }

    void rightAndWrongBoxes_scoreAndCutTheAir() {
        VodaLevelForm* f = vodaOpen(vodaText());
        const int wrong = vodaRightBox(f, false);
        // A wrong box is hidden and costs 3000 of air, taking the bar from 9495 to 6495.
        vodaStandOn(f, wrong);
        f->fire(f->AnswerTimer);
        QVERIFY(!f->AnswerLabel(wrong)->Visible());
        QCOMPARE(f->AirLabel->Width(), 6495.0);
        const int right = vodaRightBox(f, true);
        vodaStandOn(f, right);
        f->fire(f->AnswerTimer);
        // The right answer after that wrong one scores 649, lights the first mark, and brings the
        // boxes back to eight.
        QCOMPARE(f->ScoreLabel->Caption(), QByteArray("649"));
        QVERIFY(f->Label7(0)->Visible());
        QVERIFY(!f->Label7(1)->Visible());
        QCOMPARE(vodaShownBoxes(f), 8);
        f->StopAllTimers();
        f->ReturnToFront();
    }

    void handOver_carriesTheGameThroughTheLevelsAndStages() {
        VodaLevelForm* f = vodaOpen(vodaText());
        // One life image is hidden to match two lives, to check that the next level form shows the
        // same.
        JumpLives = 2;
        f->Image1(2)->setVisible(false);
        for (int level = 1; level <= 4; ++level) {
            const voda::LevelValues v = voda::ValuesOfLevel(level);
            QCOMPARE(f->level(), level);
            QCOMPARE(bool(f->HelpPic), level == 1);
            // Setting the count to the level's endCount makes the next right answer complete the
            // level.
            JumpRightAnswers = v.endCount;
            // All sixteen marks are lit, and the next level must start with them all cleared.
            for (int i = 0; i < 16; ++i) f->Label7(i)->setVisible(true);
            // On level 2 the position runs out at the hand-over: the next level deals again.
            // The question moved to is asked, so it is dealt.
            if (level == 2) {
                // Position ItemCount - 1 makes the hand-over move to position 0.
                f->game().LevelPosition = ItemCount - 1;
                f->game().dealCurrentQuestion();
            }
            const int position = f->game().LevelPosition;
            const long score = JumpScore;
            vodaStandOn(f, vodaRightBox(f, true));
            OwnBoxReplies::queueButton(1);
            // QPointer tracks whether the old form is destroyed during the hand-over.
            QPointer<VodaLevelForm> old(f);
            f->fire(f->AnswerTimer);
            QCOMPARE(OwnBoxReplies::last.prompt, "Level " + QByteArray::number(level) + " completed!");
            QVERIFY(!old || !old->isLoaded());
            // The next level's form is found by its own form name from ValuesOfLevel.
            f = dynamic_cast<VodaLevelForm*>(Forms::find(voda::ValuesOfLevel(level + 1).form));
            QVERIFY(f && f->isLoaded() && f->Visible());
            f->StopAllTimers();
            QCOMPARE(JumpRightAnswers, v.endCount + 1);
            // A level ending on a right answer adds 949 for that answer plus 2000 for the level.
            QCOMPARE(JumpScore, score + 949 + 2000);
            QCOMPARE(f->ScoreLabel->Caption(), QByteArray::number(qlonglong(JumpScore)));
            QCOMPARE(f->game().LevelPosition, position + 1 == ItemCount ? 0 : position + 1);
            QCOMPARE(f->levellabel->Caption(), "Level " + QByteArray::number(level + 1));
            QVERIFY(!f->Image1(2)->Visible());
            QVERIFY(f->Image1(1)->Visible());
            for (int i = 0; i < 16; ++i) QVERIFY(!f->Label7(i)->Visible());
            QCOMPARE(vodaShownBoxes(f), 8);
            // Every level form's lift timer runs at an interval of 10.
            QCOMPARE(f->LiftTimer->Interval(), 10);
            // The first right answer of a level lights the first mark.
            vodaStandOn(f, vodaRightBox(f, true));
            f->fire(f->AnswerTimer);
            QVERIFY(f->Label7(0)->Visible());
            QCOMPARE(JumpRightAnswers, v.endCount + 2);
        }
        // Level 5 plays on in stages, leaving the man, platforms and lives alone.
        QCOMPARE(f->Label6->Top(), 1920.0);
        for (int stage = 5; stage <= 6; ++stage) {
            // From 79 right answers the next one ends a stage and leaves the count at 64, or at 65
            // when a new box lies under him and is scored too.
            JumpRightAnswers = 79;
            // Hiding platform 0 before a stage shows that the stage keeps the pieces as they are
            // and does not rebuild them.
            f->game().world.setVisible(PieceKind::Label2, 0, false);
            const int box = vodaRightBox(f, true);
            vodaStandOn(f, box);
            const QRectF man = f->game().world.man();
            const long score = JumpScore;
            OwnBoxReplies::queueButton(1);
            f->fire(f->AnswerTimer);
            QCOMPARE(OwnBoxReplies::last.prompt, "Level " + QByteArray::number(stage) + " completed!");
            f->StopAllTimers();
            QCOMPARE(f->levellabel->Caption(), "Level " + QByteArray::number(stage + 1));
            QCOMPARE(JumpScore, score + 949 + 2000);
            QVERIFY(JumpRightAnswers == 64 || JumpRightAnswers == 65);   // 65 when a new box lay under him
            QCOMPARE(JumpLives, 2);
            QVERIFY(!f->game().world.visible(PieceKind::Label2, 0));
            // A stage leaves the man exactly where he was.
            QCOMPARE(f->game().world.man(), man);
            QVERIFY(f->isLoaded());
        }
        f->ReturnToFront();
        QVERIFY(Forms::find("frmTextFront")->Visible());
        Forms::find("frmTextFront")->Hide();
    }

    void laterLevels_restartAtLevelOneAndPauseWhileMinimised() {
        VodaLevelForm* first = vodaOpen(vodaText());
        // These globals hand the first form's deal, order and progress to the next level form,
        // which loads once this one unloads and queued events run.
        JumpChoices = first->game().LevelChoices;
        JumpOrder = first->game().LevelOrder;
        JumpPosition = 0;
        JumpRightAnswers = 47;
        JumpLives = 3;
        JumpScore = 12345;
        first->Unload(1);
        QCoreApplication::processEvents();
        // With 47 right answers the level-4 form opens, and its flood timer is running.
        auto* f = dynamic_cast<VodaLevelForm*>(Forms::get("frmLevel4Jumping"));
        QVERIFY(f && f->isLoaded());
        QVERIFY(f->floodtimer->Enabled());
        f->StopAllTimers();
        // State 1 is minimised: neither the flood timer nor the air timer changes anything.
        f->setWindowState(1);
        const int water = f->game().world.WaterLevel;
        const double air = f->game().world.air();
        f->fire(f->floodtimer);
        f->fire(f->AirTimer);
        QCOMPARE(f->game().world.WaterLevel, water);
        QCOMPARE(f->game().world.air(), air);
        f->setWindowState(0);
        // Restored, each flood tick raises the water by one element, which lowers WaterLevel by 1.
        f->fire(f->floodtimer);
        QCOMPARE(f->game().world.WaterLevel, water - 1);
        // The surface element carries the line.
        QCOMPARE(f->waterlabel(water - 1)->BorderStyle(), 1);
        QVERIFY(!f->waterlabel(water)->Visible());
        // Restart closes the level-4 form and opens frmJumping afresh with score, lives and right
        // answers reset.
        f->RestartLabel->Click();
        QCoreApplication::processEvents();
        QVERIFY(!Forms::find("frmLevel4Jumping"));
        auto* again = dynamic_cast<VodaLevelForm*>(Forms::find("frmJumping"));
        QVERIFY(again && again->isLoaded());
        QCOMPARE(JumpScore, 0L);
        QCOMPARE(JumpLives, 3);
        QCOMPARE(JumpRightAnswers, 0);
        again->StopAllTimers();
        again->ReturnToFront();
        Forms::find("frmTextFront")->Hide();
    }

    void fullScreen_keepsMovedPiecesAndEndsAJump() {
        VodaLevelForm* f = vodaOpen(vodaText());
        f->StartGameTimers();
        f->KeyDown(voda::KeyRight);
        f->KeyDown(voda::KeyUp);
        // Two jump ticks leave the jump still running when the screen size changes.
        f->fire(f->JumpTimer);
        f->fire(f->JumpTimer);
        QVERIFY(f->JumpTimer->Enabled());
        const QRectF man = f->game().world.man();
        f->ResizePic->Click();
        QCOMPARE(FullScreen, 1);
        // The size change ends the jump and starts the fall.
        QVERIFY(!f->JumpTimer->Enabled());
        QVERIFY(f->DropTimer->Enabled());
        // In full screen every piece is drawn at LayoutOffsetX plus its model left times
        // LayoutScale, and sizes are scaled by LayoutScale.
        QCOMPARE(f->FaceImage->Left(), LayoutOffsetX + man.left() * LayoutScale);
        QCOMPARE(f->FaceImage->Top(), man.top() * LayoutScale);
        QCOMPARE(f->FaceImage->Width(), 375 * LayoutScale);
        // The second click restores scale 1, and the man is drawn at his model place again.
        f->ResizePic->Click();
        QCOMPARE(LayoutScale, 1.0);
        QCOMPARE(f->FaceImage->Left(), man.left());
        f->StopAllTimers();
        f->ReturnToFront();
    }

    void returnButton_closesTheFrontOnADirectLaunch() {
        VodaLevelForm* f = vodaOpen(vodaText());
        f->ReturnToFront();
        // A direct launch code set before the form opens again makes Command1 show LabelText(268).
        DirectActivityCode = "_jmp_";
        f = dynamic_cast<VodaLevelForm*>(Forms::get("frmJumping"));
        QVERIFY(f);
        f->StopAllTimers();
        QCOMPARE(f->Command1Label->Caption(), LabelText(268));
        f->CloseLabel->Click();
        // Closing on a direct launch removes the front form too.
        QVERIFY(!Forms::find("frmTextFront"));
        DirectActivityCode.clear();
        // The code is cleared and the fronts are registered again so that later tests find them.
        registerFronts();
    }
};

QL_REGISTER_TEST(VodaFormTest)
#include "VodaFormTest.moc"
