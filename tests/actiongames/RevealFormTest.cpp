/*
 * Drives the picture-reveal form through its controls and timer callbacks by hand, checking the
 * list layout, the scoring, turn passing, help, the count buttons and relayout. The helpers fill
 * shared globals such as UiText, PictureRevealCount, KindCode and ItemsInPlay before the form
 * opens, because the form reads them while it loads. Each test then ticks Timer1 (the highlight
 * hops), Timer2 (the tile opening) and Timer3 (the answer clock) directly, so no real time passes
 * and each step can be checked. Cleanup unloads the form after every test, so each test starts
 * from a fresh load.
 */
#include "ActionFormSupport.h"
#include "actiongames/frmPicReveal.h"
#include "common/TestRegistry.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Line.h"
#include "platform/OptionButton.h"
#include "platform/Shape.h"
#include "platform/Timer.h"
#include "shell/MatchState.h"

using namespace actiontest;

namespace {
// Gives every caption and message the form looks up a known text, so tests can tell which box was
// shown by its text alone.
void revealFormTexts() {
    setTexts();
    const std::pair<int, const char*> labels[] = {{167, "Next"}, {277, "Choose the correct answer >>>"},
                                                  {294, "Pic Reveal"}, {295, "Reveal"}, {296, "One Player"},
                                                  {297, "Two Players"}};
    // The file labels get their real English captions, which the tests compare against, such as
    // "Next".
    for (const auto& [n, t] : labels) UiText[size_t(FileLabelBase + n)] = t;
    // Language entries get a placeholder of "ui" and their own offset, so offset -130 reads
    // "ui-130" and offset 478 reads "ui478" in the help test.
    for (int n : {-130, 284, 447, 478}) UiText[size_t(LanguageBase + n)] = "ui" + QByteArray::number(n);
}

// Opens the form through the shared helper with a fixed fixture and kind code, varying only the
// answer count and the seed.
frmPicReveal* revealOpen(int answers, std::uint64_t seed) {
    return openOn<frmPicReveal>("frmPicReveal", ActivityKind::PictureMatch, "missing/reveal20.QDP", 1002, answers,
                                seed);
}

// Opens the form with a chosen picture count as well as an answer count, doing the setup steps one
// at a time instead of through openOn.
frmPicReveal* revealOpenWithPictures(int answers, int pictures, std::uint64_t seed = 5) {
    ResetMatchState();
    // The count is set both before and after readFixture, so the form opens with the requested
    // count whatever the read leaves there.
    PictureRevealCount = pictures;
    boardtest::readFixture(ActivityKind::PictureMatch, "missing/reveal20.QDP");
    PictureRevealCount = pictures;
    boardtest::freshStart("fixture", seed);
    basic::Random::clockSeedHeld = true;
    KindCode = 1002;
    ItemsInPlay = answers;
    return boardtest::open<frmPicReveal>("frmPicReveal");
}

// Highlight, Reveal, the next hop and the opening: the clock runs.
void revealTakeTile(frmPicReveal* f) {
    // Each call goes from the highlight phase to a running clock, uncovering exactly one tile;
    // callers rely on this to count tiles and ticks.
    QVERIFY(f->Timer1->Enabled());
    f->Timer1_Timer();
    QVERIFY(f->Command1->Visible());
    f->Command1->Click();
    f->Timer1_Timer();
    QVERIFY(!f->Command1->Visible());
    QVERIFY(f->Timer2->Enabled());
    f->Timer2_Timer();
    QVERIFY(f->Timer3->Enabled());
    QVERIFY(f->Label11->Visible() && f->Line1->Visible());
}

// Returns the first row that is visible, enabled and whose caption matches the current picture's
// answer (right = true) or differs from it (right = false). It returns -1 when no row qualifies.
int revealRow(const frmPicReveal* f, bool right) {
    const QByteArray want = AnswerItems[size_t(f->CurrentPicture)];
    for (int i = 0; i < f->AnswerCount; ++i)
        if (f->Label2(i)->Visible() && f->Label2(i)->Enabled() && (f->Label2(i)->Caption() == want) == right)
            return i;
    return -1;
}

// Each Timer3 call is one clock step; three steps take the points from 1000 to 985, so each step
// costs 5.
void revealTicks(frmPicReveal* f, int n) {
    for (int i = 0; i < n; ++i) f->Timer3_Timer();
}

// 16 means every tile is still covered and 0 means the whole picture is shown.
int revealCoveredTiles(const frmPicReveal* f) {
    int n = 0;
    for (int t = 0; t < 16; ++t) n += f->Label1(t)->Visible() ? 1 : 0;
    return n;
}
} // namespace

// Each slot opens its own form; cleanup unloads it so that no slot sees state left by another.
class RevealFormTest : public QObject {
    Q_OBJECT
private slots:
    // Texts and form registration are needed once for the whole class, not once per test.
    void initTestCase() {
        revealFormTexts();
        registerForms();
    }
    void cleanup() {
        Forms::unload("frmPicReveal");
        // FullScreen is reset because relayoutResumesTheClock toggles it, and a later load would
        // otherwise lay out at full-screen size.
        FullScreen = 0;
    }

    // The load: rows of 360 (16 answers) or 720 (8), overlapping 15; the
    // counter; only the player options offered; count buttons by pairs.
    void loadLaysTheListOut_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("rowHeight");
        QTest::addColumn<double>("startSize");
        QTest::newRow("16 answers") << 16 << 360 << 15.0;
        QTest::newRow("8 answers") << 8 << 720 << 23.0;
    }
    void loadLaysTheListOut() {
        QFETCH(int, n);
        QFETCH(int, rowHeight);
        QFETCH(double, startSize);
        auto* f = revealOpenWithPictures(n, 20);
        QVERIFY(f && f->isLoaded());
        for (int i = 0; i < 16; ++i) QCOMPARE(f->Shape1(i)->Visible(), i < n);
        for (int i = 0; i < n; ++i) {
            QCOMPARE(f->Shape1(i)->Height(), double(rowHeight));
            // Each row starts rowHeight - 15 below the one before, for example 345 twips apart for
            // 360-twip rows, so neighbouring shapes share their 15-twip border.
            if (i > 0) QCOMPARE(f->Shape1(i)->Top() - f->Shape1(i - 1)->Top(), double(rowHeight - 15));
            // The font may only shrink from its start size to fit the caption, so this is an upper
            // bound, not an equality.
            QVERIFY(f->Label2(i)->FontSize() <= startSize);
        }
        QCOMPARE(f->Shape1(0)->Top(), 1425.0);
        QCOMPARE(f->Label13->Caption(), QByteArray("1/20"));
        QCOMPARE(f->Label5->Caption(), QByteArray("1000"));
        QVERIFY(f->Option1->Visible() && f->Option2->Visible());
        QVERIFY(!f->Command5->Visible() && !f->Command1->Visible() && !f->Command4->Visible());
        QVERIFY(f->cmdless->Visible() && f->cmdmore->Visible());
        QVERIFY(f->cmdlessvis->Visible());
        QCOMPARE(revealCoveredTiles(f), 16);
        // Clicks before Start do nothing.
        f->AnswerClick(revealRow(f, true));
        QCOMPARE(f->game().score(0), 0L);
    }

    // The mend: the picture under the tiles is chosen by pair index, so its
    // answer is always listed, even with pictures missing (shared paths).
    void listHoldsThePictureOverSeeds() {
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            auto* f = revealOpen(8, seed);
            QVERIFY(f && f->isLoaded());
            QVERIFY(revealRow(f, true) >= 0);
            QVERIFY(f->List.holds(f->CurrentPicture));
        }
    }

    // One player to "Game Over!": a right answer after three ticks scores
    // 985; a picture lost by ten time-outs scores nothing and shows only the
    // right answer; Next starts the next picture at 1000.
    void onePlayerToGameOver() {
        // Two pictures, so the game ends after the second one.
        auto* f = revealOpenWithPictures(8, 2);
        QVERIFY(f && f->isLoaded());
        // Clicking the label selects Option1 (one player), and only then is Command5 (Start)
        // offered.
        f->Option1Label->Click();
        QVERIFY(f->Option1->Value());
        QVERIFY(f->Command5->Visible());
        QVERIFY(f->Label6(0)->Visible() && !f->Label6(1)->Visible() && !f->Label9(0)->Visible());
        QCOMPARE(f->Label6(0)->Left(), f->Label6(1)->Left());
        f->Command5->Click();
        QVERIFY(!f->Option1->Visible() && !f->Command5->Visible());
        revealTakeTile(f);
        QCOMPARE(revealCoveredTiles(f), 15);
        // 1000 - 3 × 5 = 985, padded to four digits.
        revealTicks(f, 3);
        QCOMPARE(f->Label5->Caption(), QByteArray("0985"));
        // The hand tip is recorded so the test can see that it moves back once the answer is
        // given.
        const double tipX = f->Line1->X1();
        f->AnswerClick(revealRow(f, true));
        // The score field is five digits wide, so 985 reads "00985".
        QCOMPARE(f->Label6(0)->Caption(), QByteArray("00985"));
        QVERIFY(f->Label8->Visible());
        QCOMPARE(f->Label8->Caption(), AnswerItems[size_t(f->CurrentPicture)]);
        QCOMPARE(revealCoveredTiles(f), 0);
        QVERIFY(f->Command4->Visible());
        QVERIFY(!f->Line1->Visible());
        QVERIFY(tipX != f->Line1->X1());   // back at 12 o'clock
        QCOMPARE(f->Line1->X1(), f->Line1->X2());

        const int firstPicture = f->CurrentPicture;
        f->Command4->Click();
        QVERIFY(f->CurrentPicture != firstPicture);
        QCOMPARE(f->Label13->Caption(), QByteArray("2/2"));
        QCOMPARE(f->Label5->Caption(), QByteArray("1000"));
        QCOMPARE(revealCoveredTiles(f), 16);
        QVERIFY(!f->Label8->Visible());
        QVERIFY(revealRow(f, true) >= 0);
        // Each pass opens a tile and lets 12 clock steps expire, so the points shown fall by 100
        // per miss: "0900" after the first miss and "0000" after the tenth.
        for (int miss = 1; miss <= 10; ++miss) {
            revealTakeTile(f);
            revealTicks(f, 12);
            QCOMPARE(f->Label5->Caption(), reveal::Digits(1000 - 100 * miss, 4));
        }
        QCOMPARE(revealCoveredTiles(f), 0);
        // The lost picture adds nothing, so the score stays at what the first picture earned.
        QCOMPARE(f->Label6(0)->Caption(), QByteArray("00985"));
        int shownRows = 0;
        for (int i = 0; i < f->AnswerCount; ++i) shownRows += f->Label2(i)->Visible() ? 1 : 0;
        QCOMPARE(shownRows, 1);
        QCOMPARE(OwnBoxReplies::last.prompt, QByteArray("Game Over!"));
        QCOMPARE(OwnBoxReplies::last.title, ProductTitle);
        QVERIFY(!f->Command4->Visible() && !f->Command1->Visible());
        for (int i = 0; i < 16; ++i) QVERIFY(!f->Label2(i)->Enabled());
    }

    // Two players: a wrong answer hides its row and passes the turn (white
    // for the player on turn); the winner keeps the turn.
    void twoPlayersPassTheTurn() {
        // Three pictures and seed 9; the game does not end within this test.
        auto* f = revealOpenWithPictures(8, 3, 9);
        QVERIFY(f && f->isLoaded());
        f->Option2->setValue(true);
        f->ChoosePlayers(2);
        QVERIFY(f->Label6(0)->Visible() && f->Label6(1)->Visible() && f->Label9(1)->Visible());
        f->StartClick();
        const int first = f->game().currentPlayer();
        QCOMPARE(f->Label6(first)->ForeColor(), QColor(255, 255, 255));
        // Only the player on turn is drawn in white; the other player's score takes the colour of
        // darklabel's background.
        QCOMPARE(f->Label6(1 - first)->ForeColor(), f->darklabel->BackColor());
        revealTakeTile(f);
        revealTicks(f, 4);
        const int wrong = revealRow(f, false);
        f->AnswerClick(wrong);
        QVERIFY(!f->Label2(wrong)->Visible() && !f->Label2(wrong)->Enabled() && !f->Shape1(wrong)->Visible());
        // Four steps had brought the points to 980, but a miss leaves 1000 - 100 = 900, counted
        // from the points at Reveal and not from the current points.
        QCOMPARE(f->Label5->Caption(), QByteArray("0900"));
        QCOMPARE(f->game().currentPlayer(), 1 - first);
        QCOMPARE(f->Label9(1 - first)->ForeColor(), QColor(255, 255, 255));
        // The highlight hops start again for the next player.
        QVERIFY(f->Timer1->Enabled());
        // Hiding the list leaves nothing to click; showing it again keeps the
        // wrong row away.
        f->HideList();
        for (int i = 0; i < f->AnswerCount; ++i) QVERIFY(!f->Label2(i)->Visible() && !f->CoverLabel2(i)->Visible());
        QVERIFY(f->ShowStuffImage->Visible() && !f->HideStuffImage->Visible());
        f->ShowList();
        QVERIFY(!f->Label2(wrong)->Visible());
        revealTakeTile(f);
        // Two more steps from 900 give 890, credited to the player who now has the turn.
        revealTicks(f, 2);
        f->AnswerClick(revealRow(f, true));
        QCOMPARE(f->Label6(1 - first)->Caption(), QByteArray("00890"));
        QCOMPARE(f->Label6(first)->Caption(), QByteArray("00000"));
        // The winner keeps the turn, and the next picture restores every row that earlier misses
        // had hidden.
        f->NextClick();
        QCOMPARE(f->game().currentPlayer(), 1 - first);
        for (int i = 0; i < f->AnswerCount; ++i) QVERIFY(f->Label2(i)->Visible() && f->Label2(i)->Enabled());
    }

    // A real mouse click on an answer row while the clock runs counts.
    void mouseClickOnARowCounts() {
        auto* f = revealOpenWithPictures(8, 20);
        f->ChoosePlayers(1);
        f->StartClick();
        // Show is needed so the cover widget is really visible and can receive a synthetic mouse
        // click.
        f->Show();
        revealTakeTile(f);
        const int right = revealRow(f, true);
        QWidget* w = f->CoverLabel2(right)->widget();
        QVERIFY(w && w->isVisible());
        // The click lands in the middle of the widget covering the right row; no clock steps have
        // passed, so it scores the full 1000.
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
        QCOMPARE(f->Label6(0)->Caption(), QByteArray("01000"));
        QVERIFY(f->Command4->Visible());
    }

    // Help while the clock runs restarts the game; at other times the game
    // goes on.
    void helpRestartsOnlyARunningClock() {
        auto* f = revealOpenWithPictures(8, 20);
        f->ChoosePlayers(1);
        f->StartClick();
        // One highlight hop: the game is running but the clock is not.
        f->Timer1_Timer();
        OwnBoxReplies::clear();
        f->HelpPic->Click();
        // Outside the clock, help shows message -130 and the highlight keeps running.
        QCOMPARE(OwnBoxReplies::last.prompt, QByteArray("ui-130"));
        QVERIFY(f->Timer1->Enabled());
        revealTakeTile(f);
        f->HelpPic->Click();
        // With the clock running, help shows message 478 under title 447 and reloads the form,
        // which is back at the player choice with the clock stopped.
        QCOMPARE(OwnBoxReplies::last.prompt, QByteArray("ui478"));
        QCOMPARE(OwnBoxReplies::last.title, QByteArray("ui447"));
        auto* again = dynamic_cast<frmPicReveal*>(Forms::find("frmPicReveal"));
        QVERIFY(again && again->isLoaded());
        QVERIFY(again->Option1->Visible());
        QVERIFY(!again->Timer3->Enabled());
    }

    // Pictures by eight above 16 pairs, answers by one; Return to the
    // picture front.
    void countButtonsAndReturn() {
        auto* f = revealOpenWithPictures(8, 20);
        // Each count button reloads the form, so the pointer is looked up again before the form is
        // used further.
        f->cmdless->Click();
        // 20 pictures drop to 16, and a second press leaves them at 16, the lowest count these
        // buttons reach here.
        QCOMPARE(PictureRevealCount, 16);
        f = dynamic_cast<frmPicReveal*>(Forms::find("frmPicReveal"));
        QCOMPARE(f->Label13->Caption(), QByteArray("1/16"));
        f->cmdless->Click();
        QCOMPARE(PictureRevealCount, 16);
        f->cmdmore->Click();
        QCOMPARE(PictureRevealCount, 20);
        f = dynamic_cast<frmPicReveal*>(Forms::find("frmPicReveal"));
        // The answer buttons move by one: 8 becomes 9, and the form reloads with nine rows.
        f->cmdmorevis->Click();
        QCOMPARE(ItemsInPlay, 9);
        f = dynamic_cast<frmPicReveal*>(Forms::find("frmPicReveal"));
        QCOMPARE(f->AnswerCount, 9);
        f->cmdlessvis->Click();
        f = dynamic_cast<frmPicReveal*>(Forms::find("frmPicReveal"));
        f->cmdlessvis->Click();
        QCOMPARE(ItemsInPlay, 8);
        f = dynamic_cast<frmPicReveal*>(Forms::find("frmPicReveal"));
        // Command3 returns to the picture front form.
        f->Command3->Click();
        QVERIFY(Forms::find("frmPicFront")->Visible());
    }

    // A relayout mid-clock keeps the step and the hand.
    void relayoutResumesTheClock() {
        auto* f = revealOpenWithPictures(16, 20);
        f->ChoosePlayers(1);
        f->StartClick();
        revealTakeTile(f);
        // The points stand at 990 after these two steps, and both toggles must leave the clock
        // step and the points unchanged.
        revealTicks(f, 2);
        f->FullScreenToggle();
        QVERIFY(f->Timer3->Enabled());
        QCOMPARE(f->game().clockStep(), 3);
        f->FullScreenToggle();
        QVERIFY(f->Timer3->Enabled());
        QCOMPARE(f->Label5->Caption(), QByteArray("0990"));
    }
};

// Registers the class with the shared test registry so the runner can find it.
QL_REGISTER_TEST(RevealFormTest)
#include "RevealFormTest.moc"
