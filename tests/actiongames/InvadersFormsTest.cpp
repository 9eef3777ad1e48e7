/*
 * Drives the Invaders forms through their public handlers, with no clock running, and checks what
 * they show: the tile layout from the grid tables, difficulty and total possible, the fall of the
 * prompt per timer tick, shots, shield wear, the game-over flash and the sound-first turn of the
 * picture-and-sound twin. Each test opens a form with openOn, which reads a fixture, seeds the
 * dealer and sets the kind code and items in play, so deals repeat from run to run. A shot needs
 * two calls, TileMouseDown and then shoottimer_Timer, and the helpers below keep that order.
 * cleanup unloads both forms so that each test loads afresh.
 */
#include "ActionFormSupport.h"
#include "actiongames/frmPSInvaders.h"
#include "actiongames/frmTextInvaders.h"
#include "common/TestRegistry.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/KeyCodes.h"
#include "platform/Label.h"
#include "platform/Line.h"
#include "platform/MediaPlayer.h"
#include "platform/Shape.h"
#include "platform/Timer.h"

using namespace actiontest;

namespace {
// Returns the first standing tile whose answer equals the current item's answer (right true) or
// differs from it (right false), or -1 if none is left. A tile that is gone is skipped, so after a
// right shot the next call finds another tile.
int invadersTileFor(const InvadersForm* f, bool right) {
    const QByteArray want = f->game().itemAnswer(f->game().currentItem());
    for (int t = 0; t < f->TileCount; ++t)
        if (!f->game().tileGone(t) && (f->game().tileAnswer(t) == want) == right) return t;
    return -1;
}
// A whole shot: the mouse-down aims at tile t and the shoot timer's tick lands it. Only after the
// tick does the score change and the tile go.
template <class F> void invadersShoot(F* f, int t) {
    f->TileMouseDown(t, vbLeftButton);
    f->shoottimer_Timer();
}
// The picture-and-sound form on five pairs, or the text form on seven.
InvadersForm* openEither(bool pictureSound) {
    // Text and picture-and-sound fixtures need different readers and kind codes, so each form is
    // opened on its own fixture.
    if (pictureSound)
        return openOn<frmPSInvaders>("frmPSInvaders", ActivityKind::PicSound, "ps16.QSS", 1004, 5);
    return openOn<frmTextInvaders>("frmTextInvaders", ActivityKind::TextMatch, "seven.QDL", 1001, 7);
}
} // namespace

class InvadersFormsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        setUpActionForms();
    }
    void cleanup() {
        unloadForms({"frmTextInvaders", "frmPSInvaders"});
    }

    // The load lays the tiles out by the grid table and waits for Start:
    // no click counts before it; "<" and ">" change the total possible.
    void loadWaitsForStart() {
        auto* f = openOn<frmTextInvaders>("frmTextInvaders", ActivityKind::TextMatch, "seven.QDL", 1001, 7);
        QVERIFY(f);
        const invaders::TextGrid g = invaders::TextGridFor(7);
        for (int t = 0; t < 7; ++t) {
            // Each tile's frame sits where TextGridFor(7) puts cell t, and its caption is the
            // dealt answer for that tile.
            QCOMPARE(f->LabelShape1(t)->Left(), g.cells[size_t(t)].left);
            QCOMPARE(f->LabelShape1(t)->Top(), g.cells[size_t(t)].top);
            QCOMPARE(f->Label1(t)->Caption(), f->TileAnswers[size_t(t)]);
            // Before Start the answer labels are disabled, which is why the click further down is
            // not a shot.
            QVERIFY(!f->Label1(t)->Enabled());
            QCOMPARE(f->Label4(t)->Caption(), QByteArray::number(t + 1));
        }
        // Only seven tiles are in play, so the eighth label stays hidden.
        QVERIFY(!f->Label1(7)->Visible());
        // The total possible at the default difficulty 3 is 7 x 30 + 90 = 300.
        QCOMPARE(f->Label6->Caption(), QByteArray("300"));
        QCOMPARE(f->Label9->Caption(), QByteArray("Score:"));
        QCOMPARE(f->Label5->Caption(), QByteArray("Total Possible:"));
        f->TileMouseDown(0, vbLeftButton);
        QVERIFY(!f->shootline->Visible());
        QCOMPARE(f->game().score(), 0);
        f->LowerDifficulty();
        QCOMPARE(f->Label7->Caption(), QByteArray("2"));
        // One step down gives difficulty 2, so 7 x 20 + 90 = 230.
        QCOMPARE(f->Label6->Caption(), QByteArray("230"));
        // Five steps up from 2 stop at the top level 5, which gives 7 x 50 + 90 = 440.
        for (int i = 0; i < 5; ++i) f->RaiseDifficulty();
        QCOMPARE(f->Label7->Caption(), QByteArray("5"));
        QCOMPARE(f->Label6->Caption(), QByteArray("440"));
        f->StartClick();
        // Start disables the three buttons, so the "<" after it leaves the difficulty at 5.
        QVERIFY(!f->Command1->Enabled() && !f->Command2->Enabled() && !f->Command3->Enabled());
        f->LowerDifficulty();
        QCOMPARE(f->Label7->Caption(), QByteArray("5"));
        QVERIFY(f->Timer1->Enabled());
        QVERIFY(f->Label2->Visible());
        // Once started, the falling prompt shows the text of the item now in play.
        QCOMPARE(f->Label2->Caption(), f->PromptTexts[size_t(f->game().currentItem())]);
    }

    // Played by mouse to the win: every answer right scores L x 10, the
    // shields add 90, and the prompt falls by the step of the items left.
    void mousePlayToAWin_data() {
        actiontest::fixtureColumns();
        QTest::newRow("text 7") << int(ActivityKind::TextMatch) << QByteArray("seven.QDL") << 1001 << 7;
        QTest::newRow("text 16") << int(ActivityKind::TextMatch) << QByteArray("twenty.QDL") << 1001 << 16;
        // Grid fixtures use kind code 99 and picture files 1002; the prompt of a picture file is
        // Image1, not Label2.
        QTest::newRow("grid") << int(ActivityKind::GridMatch) << QByteArray("grid3x3.QGR") << 99 << 9;
        QTest::newRow("pictures") << int(ActivityKind::PictureMatch) << QByteArray("missing/pics20.QDP") << 1002 << 12;
        // The single pair checks the smallest game: 1 x 30 + 90 = 120.
        QTest::newRow("one pair") << int(ActivityKind::TextMatch) << QByteArray("one.QDL") << 1001 << 1;
        QTest::newRow("binary grid") << int(ActivityKind::GridMatch) << QByteArray("binary/grid3x3.qgr3") << 99 << 9;
    }
    void mousePlayToAWin() {
        QFETCH(int, kind);
        QFETCH(QByteArray, fixture);
        QFETCH(int, kindCode);
        QFETCH(int, n);
        auto* f = openOn<frmTextInvaders>("frmTextInvaders", ActivityKind(kind), fixture.constData(), kindCode, n);
        QVERIFY(f && f->isLoaded());
        f->StartClick();
        // A picture prompt is an image and falls with factor 5; a text prompt falls with factor 4.
        Control* prompt = kindCode == 1002 ? static_cast<Control*>(f->Image1) : f->Label2;
        for (int left = n; left > 0; --left) {
            const double top = prompt->Top();
            // Each tick moves the prompt down by FallStep for the items still left at difficulty
            // 3, so it falls faster as items run out.
            f->Timer1_Timer();
            QVERIFY(std::fabs(prompt->Top() - top - invaders::FallStep(left, 3, kindCode == 1002 ? 5 : 4)) < 0.01);
            const int t = invadersTileFor(f, true);
            QVERIFY(t >= 0);
            f->TileMouseDown(t, vbLeftButton);
            QVERIFY(f->shootline->Visible());
            // A second click within the same 50 ms is not a shot.
            const int score = f->game().score();
            // A second mouse-down before the shoot timer fires, on another right tile if one is
            // left, must not score.
            f->TileMouseDown(invadersTileFor(f, true) >= 0 ? invadersTileFor(f, true) : t, vbLeftButton);
            QCOMPARE(f->game().score(), score);
            f->shoottimer_Timer();
            // The tick lands the shot, and the hit tile's frame and label both go.
            QVERIFY(!f->LabelShape1(t)->Visible() && !f->Label1(t)->Visible());
        }
        // Every item right at difficulty 3 plus the three shields gives n x 30 + 90, e.g. 300 for
        // seven and 510 for sixteen.
        QCOMPARE(f->Label3->Caption(), QByteArray::number(n * 30 + 90));
        QCOMPARE(f->Label3->Caption(), f->Label6->Caption());
        QCOMPARE(OwnBoxReplies::last.prompt, QByteArray("You have survived!"));
        QVERIFY(!f->Timer1->Enabled());
        QVERIFY(!f->Label2->Visible() && !f->Image1->Visible());
    }

    // The prompt that reaches the top shield destroys it and falls again
    // from the top; wrong answers wear the next one away; the last shield
    // gone flashes the window 30 ticks, then darkens it and says so.
    void shieldsToGameOver() {
        auto* f = openOn<frmTextInvaders>("frmTextInvaders", ActivityKind::TextMatch, "seven.QDL", 1001, 7);
        f->StartClick();
        int ticks = 0;
        while (f->Line1(2)->Visible() && ticks++ < 500) f->Timer1_Timer();
        QVERIFY(!f->Line1(2)->Visible());
        // The touch takes one whole shield, leaving two, and the prompt starts again from near the
        // top.
        QCOMPARE(f->game().shields(), 2);
        QVERIFY(f->Label2->Top() < 200);
        for (int w = 0; w < 5; ++w) {
            // Each wrong shot thins the next shield, Line1(1), by one from its full width of 6.
            invadersShoot(f, invadersTileFor(f, false));
            QCOMPARE(f->Line1(1)->BorderWidth(), 5 - w);
        }
        // The sixth wrong shot takes that shield away.
        invadersShoot(f, invadersTileFor(f, false));
        QVERIFY(!f->Line1(1)->Visible());
        // Six more wrong shots wear the last shield away and end the game.
        for (int w = 0; w < 6; ++w) invadersShoot(f, invadersTileFor(f, false));
        QVERIFY(f->game().over());
        // Twelve wrong shots at 15 each give -180; the score is allowed to go below zero.
        QCOMPARE(f->Label3->Caption(), QByteArray("-180"));
        const QColor before = f->BackColor();
        (void)before;
        // For FlashTicks ticks the window flashes and the timer keeps running; the next tick stops
        // it and sets the final colour.
        for (int i = 0; i < invaders::FlashTicks; ++i) f->Timer1_Timer();
        QVERIFY(f->Timer1->Enabled());
        QVERIFY(!f->Label1(0)->Enabled());
        f->Timer1_Timer();
        QVERIFY(!f->Timer1->Enabled());
        QCOMPARE(f->BackColor(), LongToColor(0x40));
        QCOMPARE(OwnBoxReplies::last.prompt, QByteArray("Game Over!"));
        QVERIFY(!f->Label2->Visible());
        // Nothing counts any more.
        invadersShoot(f, 0);
        QCOMPARE(f->Label3->Caption(), QByteArray("-180"));
    }

    void seededDealsRepeat() {
        // Opens the form with the given seed and joins the sixteen tile captions in order, so that
        // two deals can be compared.
        auto deal = [](std::uint64_t seed) {
            auto* f = openOn<frmTextInvaders>("frmTextInvaders", ActivityKind::TextMatch, "twenty.QDL", 1001, 16, seed);
            QByteArray d;
            for (int t = 0; t < 16; ++t) d += f->Label1(t)->Caption() + "|";
            return d;
        };
        // The same seed deals the same order; seed 6 deals another.
        QCOMPARE(deal(5), deal(5));
        QVERIFY(deal(5) != deal(6));
    }

    // The picture-and-sound twin: each sound plays with the pictures hidden
    // and the frames black; at its end they show and the invader falls.
    void soundTwinWaitsForEachSound() {
        auto* f = openOn<frmPSInvaders>("frmPSInvaders", ActivityKind::PicSound, "ps16.QSS", 1004, 5);
        QVERIFY(f && f->isLoaded());
        const invaders::PictureGrid g = invaders::PictureGridFor(5);
        QCOMPARE(f->Label1(0)->Left(), g.cells[0].left);
        QCOMPARE(f->Label1(0)->Top(), g.cells[0].top);
        QCOMPARE(f->Label2->Caption(), QByteArray("Score :"));
        f->StartClick();
        // Start does not run the fall timer on this form; it waits for the prompt's sound to end
        // first.
        QVERIFY(!f->Timer1->Enabled());
        for (int n = 5; n > 0; --n) {
            QVERIFY(f->WaitingForSound);
            // The player is loaded with the current item's prompt, which here names the sound.
            QCOMPARE(f->MediaPlayer1->FileName(), f->PromptTexts[size_t(f->game().currentItem())]);
            for (int t = 0; t < 5; ++t)
                if (f->Label1(t)->Visible()) {
                    QVERIFY(!f->Image2(t)->Visible());
                    QCOMPARE(f->Label1(t)->BackColor(), QColor(0, 0, 0));
                }
            const int t = invadersTileFor(f, true);
            f->TileMouseDown(t, vbLeftButton);
            // A click during the sound is not a shot, so no shot line appears.
            QVERIFY(!f->Line2->Visible());
            // The end of the sound starts the fall, shows the pictures and turns the frames white.
            f->MediaPlayer1_EndOfStream();
            QVERIFY(f->Timer1->Enabled());
            QVERIFY(f->Image2(t)->Visible());
            QCOMPARE(f->Label1(t)->BackColor(), QColor(255, 255, 255));
            // Each item has its own invader image, picked by the current item.
            Image* invader = f->Image1(f->game().currentItem());
            const double top = invader->Top();
            f->Timer1_Timer();
            // The invader falls with factor 6, unlike the text and picture prompts.
            QVERIFY(std::fabs(invader->Top() - top - invaders::FallStep(n, 3, 6)) < 0.01);
            invadersShoot(f, t);
            QVERIFY(!invader->Visible());
            QVERIFY(!f->Image2(t)->Visible());
            // After a hit the timer stays off until the next sound has ended; after the last hit
            // the game is won.
            if (n > 1) QVERIFY(!f->Timer1->Enabled());
        }
        QVERIFY(f->game().won());
        // Five items right plus the shields: 5 x 30 + 90 = 240.
        QCOMPARE(f->Label3->Caption(), QByteArray("240"));
    }

    // The column's captions keep to one line, within the window, at design
    // size and at full screen: the total and "Difficulty" keep their room.
    void columnCaptionsOnOneLine_data() {
        QTest::addColumn<bool>("pictureSound");
        QTest::newRow("picture and sound") << true;
        QTest::newRow("text") << false;
    }
    void columnCaptionsOnOneLine() {
        QFETCH(bool, pictureSound);
        InvadersForm* f = openEither(pictureSound);
        QVERIFY(f && f->isLoaded());
        // Pass 0 is design size, pass 1 full screen and pass 2 design size again after a second
        // toggle.
        for (int pass = 0; pass < 3; ++pass) {
            if (pass) f->FullScreenToggle();
            QCOMPARE(f->Label5->Height(), f->Label8->Height());
            QVERIFY(f->Label5->Left() >= 0);
            // The total's caption must end within Command2's right edge, allowing one unit for
            // rounding.
            QVERIFY(f->Label5->Left() + f->Label5->Width() <= f->Command2->Left() + f->Command2->Width() + 1);
            QVERIFY(f->Label6->Top() >= f->Label5->Top() + f->Label5->Height());
            // The total's value sits between its caption and Label8, so neither overlaps the
            // other.
            QVERIFY(f->Label6->Top() + f->Label6->Height() <= f->Label8->Top());
        }
    }

    // Restart is the frame's button: it reads label 102 in the file's label
    // language, as Return does, and deals a fresh game.
    void restartInTheFilesLabelLanguage_data() {
        QTest::addColumn<bool>("pictureSound");
        QTest::newRow("picture and sound") << true;
        QTest::newRow("text") << false;
    }
    void restartInTheFilesLabelLanguage() {
        QFETCH(bool, pictureSound);
        const char* name = pictureSound ? "frmPSInvaders" : "frmTextInvaders";
        InvadersForm* f = openEither(pictureSound);
        QVERIFY(f && f->isLoaded());
        QCOMPARE(f->Command5->Caption(), QByteArray("Restart"));
        f->LowerDifficulty();
        QCOMPARE(f->Label7->Caption(), QByteArray("2"));
        // The labels are switched to another language only after the form has loaded, so a restart
        // that shows them must have read them again.
        qltest::LanguageScope polish(LanguageBase, 600);
        UiText[size_t(FileLabelBase + 102)] = "Od nowa";
        UiText[size_t(FileLabelBase + 106)] = "Powr\xf3t";
        f->Command5->Click();
        // Events are processed before the form is looked up again, so the restart has finished.
        QCoreApplication::processEvents();
        auto* again = dynamic_cast<InvadersForm*>(Forms::find(name));
        QVERIFY(again && again->isLoaded());
        // The difficulty is back at 3 after the restart, though it was lowered to 2 before, which
        // shows a fresh game.
        QCOMPARE(again->Label7->Caption(), QByteArray("3"));
        QCOMPARE(again->Command5->Caption(), QByteArray("Od nowa"));
        QCOMPARE(again->Command6->Caption(), QByteArray("Powr\xf3t"));
    }

    void soundTwinGrid_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<QByteArray>("fixture");
        QTest::newRow("5") << 5 << QByteArray("ps16.QSS");
        QTest::newRow("16") << 16 << QByteArray("ps16.QSS");
        QTest::newRow("16, binary") << 16 << QByteArray("binary/ps16.qss3");
    }
    void soundTwinGrid() {
        QFETCH(int, n);
        QFETCH(QByteArray, fixture);
        auto* f = openOn<frmPSInvaders>("frmPSInvaders", ActivityKind::PicSound, fixture.constData(), 1004, n);
        QVERIFY(f && f->isLoaded());
        const invaders::PictureGrid g = invaders::PictureGridFor(n);
        for (int t = 0; t < n; ++t) {
            QCOMPARE(f->Label1(t)->Left(), g.cells[size_t(t)].left);
            // Each tile's picture is 60 narrower than its grid cell.
            QCOMPARE(f->Image2(t)->Width(), g.cells[size_t(t)].width - 60);
            QVERIFY(f->Image1(t)->Visible());
        }
        // With fewer than 16 in play, the tile just past the last one is hidden; with 16 the check
        // always passes.
        QVERIFY(!f->Label1(n < 16 ? n : 15)->Visible() || n == 16);
    }
};

QL_REGISTER_TEST(InvadersFormsTest)
#include "InvadersFormsTest.moc"
