/*
 * Drives the text Spin form and its picture-and-sound twin, both SpinForm subclasses, with key
 * presses and direct timer callbacks, checking the deal, bonus and score, lives, layout, seeding,
 * Return and the sound-gated twin. The helpers aim with the right arrow and fire with Z, then step
 * Timer1 (a hit), Timer3 (a wrong shot), Timer4 (the bonus countdown) and Timer5 (the run-out
 * after the bonus reaches zero) until each one stops. Message boxes are read back through
 * OwnBoxReplies.last instead of being shown. Cleanup unloads both forms and clears
 * DirectActivityCode, so every test opens fresh and not in direct mode.
 */
#include "ActionFormSupport.h"
#include "actiongames/frmAsteroids.h"
#include "actiongames/frmPSAsteroids.h"
#include "common/TestRegistry.h"
#include "platform/Image.h"
#include "platform/KeyCodes.h"
#include "platform/Label.h"
#include "platform/Line.h"
#include "platform/MediaPlayer.h"
#include "platform/Shape.h"
#include "platform/Timer.h"
#include <QPointer>
#include <set>

using namespace actiontest;

namespace {
// Counts the visible ship images: one during play and none after game over.
int spinVisibleShips(const SpinForm* f) {
    int n = 0;
    for (Image* s : f->Image1) n += s->Visible() ? 1 : 0;
    return n;
}
// Turns to the rock of the current prompt and fires; the hit runs its 8 ticks.
void spinShootRight(SpinForm* f) {
    const int target = f->game().rockOfItem(f->game().currentItem());
    // The guard caps the turning at 20 presses, so a target that is never reached fails the
    // comparison below instead of hanging the test.
    for (int guard = 0; f->game().selectedRock() != target && guard < 20; ++guard) f->KeyPressed(vbKeyRight);
    QCOMPARE(f->game().selectedRock(), target);
    f->KeyPressed(vbKeyZ);
    QVERIFY(f->Line1->Visible());
    QVERIFY(f->Timer1->Enabled());
    // The countdown is paused while the shot and its hit run.
    QVERIFY(!f->Timer4->Enabled());
    // The shot timer hides the beam line before the eight Timer1 steps of the hit animation.
    f->shottimer_Timer();
    QVERIFY(!f->Line1->Visible());
    for (int t = 0; t < 8; ++t) f->Timer1_Timer();
    QVERIFY(!f->Timer1->Enabled());
}
void spinShootWrong(SpinForm* f) {
    const int target = f->game().rockOfItem(f->game().currentItem());
    int r = f->game().selectedRock();
    // Skips the target, rocks already hit and any rock whose answer text equals the prompt's
    // answer, since a duplicate answer would not count as a wrong shot.
    while (r == target || f->game().rockHit(r) || f->game().rockAnswer(r) == f->game().itemAnswer(f->game().currentItem())) {
        f->KeyPressed(vbKeyRight);
        r = f->game().selectedRock();
    }
    f->KeyPressed(vbKeyZ);
    QVERIFY(f->Timer3->Enabled());
    for (int t = 0; t < 8; ++t) f->Timer3_Timer();
}
void spinRunOut(SpinForm* f) {
    int guard = 0;
    while (!f->Timer5->Enabled() && guard++ < 100) f->Timer4_Timer();
    QVERIFY(f->Timer5->Enabled());
    QCOMPARE(f->Label3->Caption(), QByteArray("0"));
    // Ten Timer5 steps complete the run-out, after which the timer stops itself.
    for (int t = 0; t < 10; ++t) f->Timer5_Timer();
    QVERIFY(!f->Timer5->Enabled());
}
} // namespace

class SpinFormsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        setUpActionForms();
    }
    void cleanup() {
        unloadForms({"frmAsteroids", "frmPSAsteroids"});
        DirectActivityCode.clear();
    }

    // The load: one answer a rock, numbered in rock order, the aimed rock
    // red, the prompt of a drawn pair at the top, the bonus counting.
    void loadDealsAnswersOntoTheRocks() {
        // Seven pairs, so seven rocks out of the sixteen slots.
        auto* f = openOn<frmAsteroids>("frmAsteroids", ActivityKind::TextMatch, "seven.QDL", 1001, 7);
        QVERIFY(f);
        QCOMPARE(f->RockCount, 7);
        // Compared as multisets, so duplicate answer texts are allowed, but every dealt answer
        // must appear on exactly one rock.
        std::multiset<QByteArray> shown, dealt(f->AnswerTexts.begin(), f->AnswerTexts.end());
        for (int r = 0; r < 16; ++r) {
            QCOMPARE(f->Label1(r)->Visible(), r < 7);
            // The rock shape array may not have slots beyond the rocks in play, so existence is
            // checked before visibility.
            QCOMPARE(f->rockshape.exists(r) && f->rockshape(r)->Visible(), r < 7);
            if (r < 7) {
                shown.insert(f->Label1(r)->Caption());
                QCOMPARE(f->Label6(r)->Caption(), QByteArray::number(r + 1));
            }
        }
        QVERIFY(shown == dealt);
        QCOMPARE(f->Label1(0)->ForeColor(), SpinForm::Vb(0xFF));
        QCOMPARE(f->Label1(1)->ForeColor(), SpinForm::Vb(0x80FF));
        QCOMPARE(f->Label2->Caption(), f->PromptTexts[size_t(f->game().currentItem())]);
        QVERIFY(f->Label2->Visible());
        // A fresh prompt shows the full bonus for seven rocks.
        QCOMPARE(f->Label3->Caption(), QByteArray("6500"));
        QVERIFY(f->Timer4->Enabled());
        QCOMPARE(spinVisibleShips(f), 1);
        QVERIFY(f->Image1(f->layout.startSlot)->Visible());
        QCOMPARE(f->Caption(), QByteArray("Spin - ") + ProgramTitle + " - fixture");
        QVERIFY(f->cmdLessLabel->Visible() == false);   // 7 pairs: no "-"/"+"
    }

    // Played by keyboard to the win on text, grid, picture and one-pair
    // files: each hit adds the bonus left, the win the lives, then the ship
    // flies off the window.
    void keyboardPlayToAWin_data() {
        // Adds the kind, fixture, kindCode and n columns that keyboardPlayToAWin fetches.
        actiontest::fixtureColumns();
        QTest::newRow("text 7") << int(ActivityKind::TextMatch) << QByteArray("seven.QDL") << 1001 << 7;
        // Twenty pairs in the file, played with sixteen rocks.
        QTest::newRow("text 20 at 16") << int(ActivityKind::TextMatch) << QByteArray("twenty.QDL") << 1001 << 16;
        QTest::newRow("grid 3x3") << int(ActivityKind::GridMatch) << QByteArray("grid3x3.QGR") << 99 << 9;
        QTest::newRow("one pair") << int(ActivityKind::TextMatch) << QByteArray("one.QDL") << 1001 << 1;
        QTest::newRow("pictures, one missing") << int(ActivityKind::PictureMatch) << QByteArray("missing/pics20.QDP") << 1002
                                               << 16;
        // A binary-format file of twenty pairs played with twelve rocks.
        QTest::newRow("binary text 20") << int(ActivityKind::TextMatch) << QByteArray("binary/twenty.qdl3") << 1001
                                        << 12;
    }
    void keyboardPlayToAWin() {
        QFETCH(int, kind);
        QFETCH(QByteArray, fixture);
        QFETCH(int, kindCode);
        QFETCH(int, n);
        auto* f = openOn<frmAsteroids>("frmAsteroids", ActivityKind(kind), fixture.constData(), kindCode, n);
        QVERIFY(f && f->isLoaded());
        QCOMPARE(f->RockCount, n);
        long expected = 0;
        for (int hit = 0; hit < n; ++hit) {
            // One countdown step before each shot, so the bonus credited is less than full.
            f->Timer4_Timer();
            // The bonus left when the shot is fired is what the hit adds to the score.
            expected += f->game().bonus();
            QCOMPARE(f->Label3->Caption(), QByteArray::number(f->game().bonus()));
            spinShootRight(f);
            if (hit + 1 < n) {
                QCOMPARE(f->Label4->Caption(), QByteArray::number(expected));
                QVERIFY(f->Timer4->Enabled());
                // The next prompt starts with the full bonus for n rocks after hit + 1 hits.
                QCOMPARE(f->Label3->Caption(), QByteArray::number(spin::FullBonus(n, hit + 1)));
                // Picture files show the prompt in Image4 instead of as text in Label2.
                if (kindCode == 1002) QVERIFY(f->Image4->Visible());
                else QCOMPARE(f->Label2->Caption(), f->PromptTexts[size_t(f->game().currentItem())]);
            }
        }
        QVERIFY(f->game().won());
        QCOMPARE(OwnBoxReplies::last.prompt, QByteArray("You have survived!"));
        QCOMPARE(OwnBoxReplies::last.title, QByteArray("Congratulations!"));
        // The win adds 3000 for each of the three lives still held.
        QCOMPARE(f->Label4->Caption(), QByteArray::number(expected + 3 * 3000));
        QVERIFY(!f->Timer4->Enabled());
        QVERIFY(!f->Label2->Visible());
        QVERIFY(f->propeltimer->Enabled());
        int ticks = 0;
        // The ship's flight stops its own timer; the 250-step cap only keeps a stuck timer from
        // hanging the test, and the check below then fails.
        while (f->propeltimer->Enabled() && ticks < 250) {
            f->propeltimer_Timer();
            ++ticks;
        }
        QVERIFY(ticks < 200);
        const Image* ship = f->Image1(f->game().shipImage());
        // After the flight the ship lies wholly outside the form on at least one side.
        QVERIFY(ship->Left() + ship->Width() < 0 || ship->Left() > f->ScaleWidth() ||
                ship->Top() + ship->Height() < 0 || ship->Top() > f->ScaleHeight());
    }

    // Three run-outs: each draws the beam twice and costs a life; the last
    // freezes the game with the ship gone. The beam stays on the form.
    void timeOutsToGameOver() {
        auto* f = openOn<frmAsteroids>("frmAsteroids", ActivityKind::TextMatch, "seven.QDL", 1001, 7);
        const int prompt = f->game().currentItem();
        spinRunOut(f);
        QCOMPARE(OwnBoxReplies::last.title, QByteArray("You need to be quicker!"));
        QCOMPARE(OwnBoxReplies::last.prompt, QByteArray("2 lives left\r\rClick OK to restart the clock."));
        // A run-out keeps the same prompt and refills its bonus.
        QCOMPARE(f->game().currentItem(), prompt);
        QCOMPARE(f->Label3->Caption(), QByteArray("6500"));
        QVERIFY(f->Timer4->Enabled());
        // The third life icon goes first.
        QVERIFY(!f->Image3(2)->Visible() && f->Image3(1)->Visible());
        QCOMPARE(spinVisibleShips(f), 1);
        spinRunOut(f);
        QCOMPARE(OwnBoxReplies::last.prompt, QByteArray("1 life left\r\rClick OK to restart the clock."));
        spinRunOut(f);
        QCOMPARE(OwnBoxReplies::last.title, QByteArray("Game Over!"));
        QCOMPARE(OwnBoxReplies::last.prompt, QByteArray("Better luck next time!"));
        // Three run-outs with two beams each.
        QCOMPARE(f->beamsDrawn(), 6);
        QCOMPARE(spinVisibleShips(f), 0);
        QVERIFY(!f->Timer4->Enabled());
        const int ship = f->game().shipImage();
        f->KeyPressed(vbKeyRight);
        f->KeyPressed(vbKeyZ);
        // After game over, the keys neither turn the ship nor start a shot or an explosion.
        QCOMPARE(f->game().shipImage(), ship);
        QVERIFY(!f->Timer1->Enabled() && !f->Timer3->Enabled());
        // The yellow beam is drawn on the form's own surface.
        const QImage& drawn = f->canvasImage();
        bool yellow = false;
        // Samples every second pixel in both directions and stops at the first pure yellow one.
        for (int y = 0; y < drawn.height() && !yellow; y += 2)
            for (int x = 0; x < drawn.width() && !yellow; x += 2)
                yellow = drawn.pixelColor(x, y) == QColor(255, 255, 0);
        QVERIFY(yellow);
    }

    // A wrong shot explodes the ship and costs a life; the prompt stays and
    // its bonus is full again.
    void wrongShotKeepsThePrompt() {
        auto* f = openOn<frmAsteroids>("frmAsteroids", ActivityKind::TextMatch, "seven.QDL", 1001, 7);
        const int prompt = f->game().currentItem();
        // One countdown step first, so the test can see that the bonus returns to full after the
        // wrong shot.
        f->Timer4_Timer();
        spinShootWrong(f);
        QCOMPARE(OwnBoxReplies::last.title, QByteArray("You shot the wrong one."));
        QCOMPARE(f->game().lives(), 2);
        QCOMPARE(f->game().currentItem(), prompt);
        QCOMPARE(f->Label3->Caption(), QByteArray("6500"));
        // A wrong shot scores nothing.
        QCOMPARE(f->Label4->Caption(), QByteArray("0"));
        QVERIFY(f->game().inputReady());
    }

    // A relayout mid-explosion keeps the step and the running timer; the
    // game timers stand still while the window is minimised.
    void relayoutAndMinimisingKeepTheGame() {
        auto* f = openOn<frmAsteroids>("frmAsteroids", ActivityKind::TextMatch, "twenty.QDL", 1001, 16);
        const int target = f->game().rockOfItem(f->game().currentItem());
        while (f->game().selectedRock() != target) f->KeyPressed(vbKeyLeft);
        f->KeyPressed(vbKeyZ);
        // Three of the eight hit steps run before the relayout.
        for (int t = 0; t < 3; ++t) f->Timer1_Timer();
        QCOMPARE(f->game().animationStep(), 3);
        f->FullScreenToggle();
        QVERIFY(f->Timer1->Enabled());
        QCOMPARE(f->game().animationStep(), 3);
        // Full screen scales the layout, and returning to normal size must bring the scale back to
        // exactly 1.0.
        QVERIFY(LayoutScale > 0);
        f->FullScreenToggle();
        QCOMPARE(LayoutScale, 1.0);
        // The remaining five steps finish the eight-step hit, whatever happened to the layout
        // between them.
        for (int t = 0; t < 5; ++t) f->Timer1_Timer();
        QVERIFY(!f->Timer1->Enabled());
        const int bonus = f->game().bonus();
        // State 1 stands for the minimised window; a countdown step then leaves the bonus
        // unchanged.
        f->setWindowState(1);
        f->Timer4_Timer();
        QCOMPARE(f->game().bonus(), bonus);
        f->setWindowState(0);
        f->Timer4_Timer();
        // Back at state 0, one countdown step takes 500 off the bonus.
        QCOMPARE(f->game().bonus(), bonus - 500);
    }

    // At design size no rock comes within 30 twips of a drawn button or a
    // corner picture, whatever the number of rocks, in either form; the
    // buttons stay inside the window.
    void rocksClearTheFrame_data() {
        QTest::addColumn<bool>("pictures");
        QTest::addColumn<int>("n");
        // Text rows start at two rocks and picture rows at one.
        for (int n = 2; n <= 16; ++n) QTest::newRow(qPrintable(QString("text, %1").arg(n))) << false << n;
        for (int n = 1; n <= 16; ++n) QTest::newRow(qPrintable(QString("pictures, %1").arg(n))) << true << n;
    }
    void rocksClearTheFrame() {
        QFETCH(bool, pictures);
        QFETCH(int, n);
        SpinForm* f = pictures
            ? static_cast<SpinForm*>(openOn<frmPSAsteroids>("frmPSAsteroids", ActivityKind::PicSound, "ps16.QSS", 1004, n))
            : static_cast<SpinForm*>(openOn<frmAsteroids>("frmAsteroids", ActivityKind::TextMatch, "twenty.QDL", 1001, n));
        QVERIFY(f && f->isLoaded());
        QCOMPARE(LayoutScale, 1.0);
        // Turns a control into its rectangle in form units.
        auto box = [](const Control* c) { return QRectF(c->Left(), c->Top(), c->Width(), c->Height()); };
        const std::pair<const char*, const Control*> frame[] = {
            {"Restart", f->Command2ShapeBot}, {"Return", f->Command1ShapeBot}, {"-", f->cmdLessBot},
            {"+", f->cmdMoreBot}, {"help", f->HelpPic}, {"resize", f->ResizePic}};
        QStringList covered;
        for (int r = 0; r < n; ++r) {
            // The rock's box is grown by 30 on every side, so any control within 30 twips counts
            // as overlapping.
            const QRectF rock = box(f->rockshape(r)).adjusted(-30, -30, 30, 30);
            for (const auto& [name, c] : frame)
                if (c->Visible() && rock.intersects(box(c)))
                    covered << QString("rock %1 under %2").arg(r).arg(QString::fromLatin1(name));
        }
        QVERIFY2(covered.isEmpty(), qPrintable(covered.join(", ")));
        for (const auto& [name, c] : frame) {
            // Each frame control must end within the form's scale width and height.
            QVERIFY2(box(c).right() <= f->ScaleWidth() && box(c).bottom() <= f->ScaleHeight(), name);
        }
    }

    // The same seed deals the same rocks and prompt.
    void seededDealsRepeat() {
        auto deal = [](std::uint64_t seed) {
            auto* f = openOn<frmAsteroids>("frmAsteroids", ActivityKind::TextMatch, "twenty.QDL", 1001, 16, seed);
            QByteArray d;
            // Every rock caption, separated by "|", followed by the prompt, forms a fingerprint of
            // one deal.
            for (int r = 0; r < 16; ++r) d += f->Label1(r)->Caption() + "|";
            return d + f->Label2->Caption();
        };
        QCOMPARE(deal(42), deal(42));
        // A different seed must give a different deal for this fixture.
        QVERIFY(deal(42) != deal(43));
    }

    // Opened straight into the game: Return also closes the matching form
    // of the kind and the front.
    void directReturnClosesTheKindsForms() {
        // Loads the matching form first, so that there is something for Return to close.
        Forms::get("frmSoundMatchOut");
        auto* f = openOn<frmAsteroids>("frmAsteroids", ActivityKind::TextMatch, "seven.QDL", 1001, 7);
        // Setting DirectActivityCode marks the game as opened straight into play, which makes
        // Return close more than its own form.
        DirectActivityCode = "_ast_";
        // QPointer turns null if the form object is deleted, so each check accepts either a
        // deleted form or one that is no longer loaded.
        QPointer<Form> match = Forms::find("frmSoundMatchOut");
        QPointer<Form> front = Forms::find("frmTextFront");
        QVERIFY(match && front);
        f->ReturnClick();
        // Lets queued events run, so closes requested by Return take effect before the checks.
        QCoreApplication::processEvents();
        QVERIFY(!match || !match->isLoaded());
        QVERIFY(!front || !front->isLoaded());
        QVERIFY(!Forms::find("frmAsteroids"));
        // Registers the front forms again after Return closed frmTextFront, for the tests that
        // follow.
        boardtest::registerFronts();
    }

    // The picture-and-sound twin: no key and no countdown before the end of
    // the first play; each new prompt waits for its sound again; X replays.
    void soundTwinWaitsForTheEndOfPlay() {
        auto* f = openOn<frmPSAsteroids>("frmPSAsteroids", ActivityKind::PicSound, "ps16.QSS", 1004, 16);
        QVERIFY(f && f->isLoaded());
        // For this kind the prompt text is the sound file that the player loads.
        QCOMPARE(f->MediaPlayer1->FileName(), f->PromptTexts[size_t(f->game().currentItem())]);
        QVERIFY(!f->Timer4->Enabled());
        const int ship = f->game().shipImage();
        f->KeyPressed(vbKeyRight);
        // Before the first play ends, the arrow key does not turn the ship.
        QCOMPARE(f->game().shipImage(), ship);
        f->MediaPlayer1_EndOfStream();
        QVERIFY(f->Timer4->Enabled());
        QVERIFY(f->game().inputReady());
        // Once the sound has played, the aimed rock's shape is drawn with back style 1.
        QCOMPARE(f->rockshape(f->game().selectedRock())->BackStyle(), 1);
        const int target = f->game().rockOfItem(f->game().currentItem());
        // The rock to hit carries the picture that is the current prompt's answer.
        QCOMPARE(f->RockPictures[size_t(target)], f->AnswerTexts[size_t(f->game().currentItem())]);
        spinShootRight(f);
        QVERIFY(!f->Image5(target)->Visible());
        QVERIFY(!f->Timer4->Enabled());
        // After a hit, the countdown and the input wait for the next prompt's sound to finish.
        QVERIFY(!f->game().inputReady());
        QCOMPARE(f->MediaPlayer1->FileName(), f->PromptTexts[size_t(f->game().currentItem())]);
        f->MediaPlayer1_EndOfStream();
        QVERIFY(f->Timer4->Enabled());
        // 88 is the key code of X, which replays the sound without taking away input.
        f->KeyPressed(88);
        QVERIFY(f->game().inputReady());
        f->Timer4_Timer();
        f->MediaPlayer1_EndOfStream();
        QVERIFY(f->Timer4->Enabled());
        // A wrong shot: after the box the sound plays again and the
        // countdown waits.
        spinShootWrong(f);
        QCOMPARE(f->game().lives(), 2);
        QVERIFY(!f->Timer4->Enabled());
        QVERIFY(!f->game().inputReady());
        f->MediaPlayer1_EndOfStream();
        QVERIFY(f->Timer4->Enabled());
    }

    // With 11 and 16 pairs the picture twin lays out every rock; with four
    // they grow and stay inside the margins.
    void soundTwinLayout_data() {
        QTest::addColumn<int>("n");
        QTest::newRow("4") << 4;
        QTest::newRow("11") << 11;
        QTest::newRow("16") << 16;
    }
    void soundTwinLayout() {
        QFETCH(int, n);
        auto* f = openOn<frmPSAsteroids>("frmPSAsteroids", ActivityKind::PicSound, "ps16.QSS", 1004, n);
        for (int r = 0; r < n; ++r) {
            QVERIFY(f->Image5(r)->Visible());
            // Each picture is 120 narrower than its rock, and each rock stays at least 240 from
            // the left edge.
            QCOMPARE(f->Image5(r)->Width(), f->rockshape(r)->Width() - 120);
            QVERIFY(f->rockshape(r)->Left() >= 240);
        }
        QCOMPARE(f->Label5(3)->Caption(), QByteArray("Play = X"));
    }
};

// Registers the class with the shared test registry so the runner can find it.
QL_REGISTER_TEST(SpinFormsTest)
#include "SpinFormsTest.moc"
