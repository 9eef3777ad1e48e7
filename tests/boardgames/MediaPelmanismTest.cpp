/*
 * Tests the Pelmanism forms for picture, sound and picture-and-sound files at two levels. Layout
 * tests call LayMediaBoard and SquareOnCard directly and compare card rectangles, the divider line
 * and the picture square. Game tests load a fixture, open a form through openMediaPelmanism and
 * play it with fireClick, MouseDown and MouseUp on the cover and face labels. The helpers
 * mediaPartner and mediaWrongAnswer read the form's AnswerCards, PairAnswers and game state, so a
 * test can pick a right or wrong answer card whatever the seeded deal. cleanup unloads all three
 * forms and resets FullScreen and LayoutScale, so each test starts with no form open.
 */
#include "BoardFormSupport.h"
#include "PelmanismSupport.h"
#include "boardgames/BoardGameForms.h"
#include "boardgames/PelmanismLayouts.h"
#include "boardgames/frmPSPel1.h"
#include "boardgames/frmPicPel1.h"
#include "boardgames/frmSoundPel1.h"
#include "common/TestRegistry.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Line.h"
#include "platform/MediaPlayer.h"
#include "platform/Shape.h"

// Pelmanism on picture, sound and picture-and-sound files: the board
// layouts, and games played by clicks on the cards.
namespace {
using boardgames::pelmanism::CardState;
using boardgames::pelmanism::MediaBoard;

// Unloads any earlier instance of the form and runs pending events before freshStart reseeds with
// seed. Returns null when the form is not a PelmanismForm, and returns a loaded form unshown only
// if it failed to load.
PelmanismForm* openMediaPelmanism(const char* form, const char* file, int pairs, int players, std::uint64_t seed) {
    Forms::unload(form);
    QCoreApplication::processEvents();
    boardtest::freshStart(file, seed);
    // These globals are set before Forms::get so the form sees the pair and player counts when it
    // is created.
    ItemsInPlay = pairs;
    PelmanismPlayers = players;
    KindCode = 1001;   // not consulted by these forms
    auto* f = dynamic_cast<PelmanismForm*>(Forms::get(form));
    // A form that did not load is returned without Show, so callers that check Visible() fail on
    // it.
    if (f && f->isLoaded()) f->Show();
    return f;
}
// An answer card that holds prompt card i's value and is not matched.
int mediaPartner(const PelmanismForm* f, int i) {
    // Scans answer cards in deal order and returns the first that holds prompt i's value and is
    // not yet matched, or -1. Skipping matched cards matters when two pairs share a value: if
    // cards 3 and 7 both hold it and 3 is matched, the result is 7.
    for (int k = 0; k < f->PairsInPlay; ++k)
        if (f->AnswerCards[size_t(k)] == f->PairAnswers[size_t(i)] && f->game->answerState(k) != CardState::Matched)
            return k;
    return -1;
}
// Returns the first answer card whose value differs from prompt i's, or -1 only when every card in
// play holds that value. It ignores card state, so the card it returns may already be matched.
int mediaWrongAnswer(const PelmanismForm* f, int i) {
    for (int k = 0; k < f->PairsInPlay; ++k)
        if (f->AnswerCards[size_t(k)] != f->PairAnswers[size_t(i)]) return k;
    return -1;
}
// Expected frame and text colours for held and highlighted cards, compared with the forms'
// BackColor and ForeColor.
const QColor mediaRed = LongToColor(0x0000FF);
const QColor mediaYellow = LongToColor(0x00FFFF);
} // namespace

class MediaPelmanismTest : public QObject {
    Q_OBJECT
private slots:
    // One-time setup shared by the Pelmanism tests, run before the first test slot.
    void initTestCase() {
        boardtest::setUpPelmanism();
    }
    // Clears basic::Random::clockSeedHeld after the last test so the flag is not left set for
    // later test classes in the same process.
    void cleanupTestCase() { basic::Random::clockSeedHeld = false; }
    void cleanup() {
        // Unloads all three forms, including any the test never opened. FullScreen and LayoutScale
        // are reset because the forms can change them.
        for (const char* f : {"frmPicPel1", "frmSoundPel1", "frmPSPel1"}) Forms::unload(f);
        QCoreApplication::processEvents();
        FullScreen = 0;
        LayoutScale = 1;
    }

    // Card sizes and places by pair count and area width (one player 10920,
    // two players 9960; height 7440).
    void boardsAreLaidOutByPairs_data() {
        // The board kind is stored as int and cast back to MediaBoard in the test.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("pairs");
        QTest::addColumn<double>("area");
        QTest::addColumn<QList<double>>("prompt0");   // left, top, width, height
        QTest::addColumn<QList<double>>("answer0");
        QTest::addColumn<double>("lineY");
        QTest::addColumn<double>("square");            // picture side, 0 for none
        const int pic = int(MediaBoard::Picture), snd = int(MediaBoard::Sound), ps = int(MediaBoard::PictureAndSound);
        // Answer cards for 16 pairs are a quarter of the area wide: 10920 / 4 = 2730, and 9960 / 4
        // = 2490 in the two-player row. In every row the line sits 120 above the first answer
        // card, for example 4380 - 120 = 4260.
        QTest::newRow("picture 16") << pic << 16 << 10920.0 << QList<double>{2040, 240, 1815, 1290}
                                    << QList<double>{240, 4380, 2730, 765} << 4260.0 << 1170.0;
        QTest::newRow("picture 16, two players") << pic << 16 << 9960.0 << QList<double>{1875, 240, 1650, 1290}
                                                 << QList<double>{240, 4380, 2490, 765} << 4260.0 << 1170.0;
        // In every row the square is the card's shorter side less 120: picture 12 gives 1800 - 120
        // = 1680, and picture and sound 5 gives min(2175, 4545) - 120 = 2055.
        QTest::newRow("picture 12") << pic << 12 << 10920.0 << QList<double>{240, 240, 1815, 1800}
                                    << QList<double>{240, 4080, 3630, 840} << 3960.0 << 1680.0;
        QTest::newRow("picture 12, two players") << pic << 12 << 9960.0 << QList<double>{240, 240, 1650, 1650}
                                                 << QList<double>{240, 3780, 3315, 915} << 3660.0 << 1530.0;
        QTest::newRow("picture 8") << pic << 8 << 10920.0 << QList<double>{240, 240, 2730, 1800}
                                   << QList<double>{240, 4080, 5460, 840} << 3960.0 << 1680.0;
        QTest::newRow("picture 4") << pic << 4 << 10920.0 << QList<double>{240, 240, 2730, 2730}
                                   << QList<double>{240, 3210, 5460, 2115} << 3090.0 << 2610.0;
        // Sound rows have no pictures, so square is 0 and the test takes that value from the empty
        // picture list.
        QTest::newRow("sound 16") << snd << 16 << 10920.0 << QList<double>{2040, 240, 1815, 1065}
                                  << QList<double>{240, 3680, 2730, 930} << 3560.0 << 0.0;
        QTest::newRow("sound 8") << snd << 8 << 10920.0 << QList<double>{240, 240, 2730, 1590}
                                 << QList<double>{240, 3680, 5460, 930} << 3560.0 << 0.0;
        QTest::newRow("sound 5") << snd << 5 << 10920.0 << QList<double>{240, 240, 2175, 2175}
                                 << QList<double>{240, 2655, 3630, 2385} << 2535.0 << 0.0;
        QTest::newRow("picture and sound 16") << ps << 16 << 10920.0 << QList<double>{2040, 240, 1815, 1065}
                                              << QList<double>{240, 3680, 1815, 1245} << 3560.0 << 1125.0;
        QTest::newRow("picture and sound 8") << ps << 8 << 10920.0 << QList<double>{240, 240, 2730, 1590}
                                             << QList<double>{240, 3680, 2730, 1875} << 3560.0 << 1755.0;
        QTest::newRow("picture and sound 5") << ps << 5 << 10920.0 << QList<double>{240, 240, 2175, 2175}
                                             << QList<double>{240, 2655, 2175, 4545} << 2535.0 << 2055.0;
        // With one pair the single card of each row fills the whole 10920 width.
        QTest::newRow("picture and sound 1") << ps << 1 << 10920.0 << QList<double>{240, 240, 10920, 3200}
                                             << QList<double>{240, 3680, 10920, 3510} << 3560.0 << 3390.0;
    }
    // Checks the card counts, the first prompt and answer rectangles, the line's height and right
    // end, and the first picture square against one data row.
    void boardsAreLaidOutByPairs() {
        QFETCH(int, kind);
        QFETCH(int, pairs);
        QFETCH(double, area);
        QFETCH(QList<double>, prompt0);
        QFETCH(QList<double>, answer0);
        QFETCH(double, lineY);
        QFETCH(double, square);
        // The area height is always 7440 here, so only the width and the pair count vary between
        // rows.
        const auto board = boardgames::pelmanism::LayMediaBoard(MediaBoard(kind), pairs, area, 7440);
        QCOMPARE(int(board.prompts.size()), pairs);
        QCOMPARE(int(board.answers.size()), pairs);
        const auto& p = board.prompts.front();
        const auto& a = board.answers.front();
        QCOMPARE((QList<double>{p.left, p.top, p.width, p.height}), prompt0);
        QCOMPARE((QList<double>{a.left, a.top, a.width, a.height}), answer0);
        QCOMPARE(board.line.y1, lineY);
        // The line ends at the area's right edge: 240 + 10920 = 11160 for one player.
        QCOMPARE(board.line.x2, 240 + area);
        // The picture board puts its pictures on the prompt cards; the sound and picture-and-sound
        // boards are checked on the answer row.
        const auto& squares = kind == int(MediaBoard::Picture) ? board.promptPictures : board.answerPictures;
        QCOMPARE(squares.empty() ? 0.0 : squares.front().width, square);
        if (!squares.empty()) QCOMPARE(squares.front().height, squares.front().width);
        // Every card stays inside the area.
        for (const auto& c : board.answers) {
            // The extra unit allows for rounding in the laid-out widths.
            QVERIFY(c.left + c.width <= 240 + area + 1);
            QVERIFY(c.top + c.height <= 7440 + 240);
        }
    }

    // The gaps: 16 leaves both ends of the upper prompt row empty (and of the
    // lower picture row on the picture-and-sound board), odd 7 to 13 the end
    // of the upper prompt row (and of the lower picture row).
    void gapsSitAtTheRowEnds_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("pairs");
        QTest::addColumn<int>("prompt");
        QTest::addColumn<double>("promptLeft");
        QTest::addColumn<double>("promptTop");
        QTest::addColumn<int>("answer");
        QTest::addColumn<double>("answerLeft");
        QTest::addColumn<double>("answerTop");
        const int pic = int(MediaBoard::Picture), ps = int(MediaBoard::PictureAndSound);
        // Picture 7: three in the upper row, the fourth card opens the lower row.
        QTest::newRow("picture 7") << pic << 7 << 3 << 240.0 << 2025.0 << 6 << 240.0 << 6555.0;
        // Prompt 4 at left 240 shows the upper row held only four cards, set in from both ends.
        // 1515 - 240 = 1275 is the step to the second prompt row.
        QTest::newRow("picture 16") << pic << 16 << 4 << 240.0 << 1515.0 << 15 << 8385.0 << 6630.0;
        // Picture-and-sound 16: the last picture row holds places 13 to 16.
        QTest::newRow("picture and sound 16") << ps << 16 << 3 << 7440.0 << 240.0 << 12 << 2040.0 << 6140.0;
        // With 7 pairs the gap is at the end of the upper prompt row, so prompt 3 opens the next
        // row at the left edge.
        QTest::newRow("picture and sound 7") << ps << 7 << 3 << 240.0 << 1815.0 << 6 << 5670.0 << 5540.0;
    }
    // Lays out a board at one-player width and checks one prompt and one answer position that show
    // where the gaps fall.
    void gapsSitAtTheRowEnds() {
        QFETCH(int, kind);
        QFETCH(int, pairs);
        QFETCH(int, prompt);
        QFETCH(double, promptLeft);
        QFETCH(double, promptTop);
        QFETCH(int, answer);
        QFETCH(double, answerLeft);
        QFETCH(double, answerTop);
        // The gap rows above are all derived for the one-player area 10920 wide and 7440 high.
        const auto board = boardgames::pelmanism::LayMediaBoard(MediaBoard(kind), pairs, 10920, 7440);
        QCOMPARE(board.prompts[size_t(prompt)].left, promptLeft);
        QCOMPARE(board.prompts[size_t(prompt)].top, promptTop);
        QCOMPARE(board.answers[size_t(answer)].left, answerLeft);
        QCOMPARE(board.answers[size_t(answer)].top, answerTop);
    }

    // The square's side is the card's shorter side less 120. It is centred along the longer side
    // and set in 60 along the shorter one.
    void wideOrTallPictureIsSqueezedIntoASquare_data() {
        QTest::addColumn<QList<double>>("card");
        QTest::addColumn<QList<double>>("square");
        // Wide: side 1800 - 120 = 1680, left 240 + (2730 - 1680) / 2 = 765, top 240 + 60 = 300.
        QTest::newRow("wide") << QList<double>{240, 240, 2730, 1800} << QList<double>{765, 300, 1680, 1680};
        // Tall: side 2175 - 120 = 2055, left 240 + 60 = 300, top 2655 + (4545 - 2055) / 2 = 3900.
        QTest::newRow("tall") << QList<double>{240, 2655, 2175, 4545} << QList<double>{300, 3900, 2055, 2055};
    }
    void wideOrTallPictureIsSqueezedIntoASquare() {
        QFETCH(QList<double>, card);
        QFETCH(QList<double>, square);
        const auto s = boardgames::pelmanism::SquareOnCard({card[0], card[1], card[2], card[3]});
        QCOMPARE((QList<double>{s.left, s.top, s.width, s.height}), square);
    }

    // Plays five pairs for one player: one wrong attempt, then every pair right. It then checks
    // the final counts, the red highlight while a matched card is held, and Return.
    void picturesPlayToTheLastPairForOnePlayer() {
        boardtest::readFixture(ActivityKind::PictureMatch, "colours16.QDP");
        // Seed 4 fixes the deal, but the test finds cards through the helpers rather than by fixed
        // indices.
        PelmanismForm* f = openMediaPelmanism("frmPicPel1", "colours16.QDP", 5, 1, 4);
        QVERIFY(f && f->Visible());
        QCOMPARE(f->helpTextNumber(), -176);
        // Width 2175 is the prompt width of a five-pair board, as in the "sound 5" and "picture
        // and sound 5" layout rows.
        QCOMPARE(f->ShapeLabel1(0)->Width(), 2175.0);
        QCOMPARE(f->Label1(0)->FontSize(), 26.0);
        // Only five prompts are in play, so index 5 is hidden; the picture on prompt 0 stays
        // hidden until its card is turned.
        QVERIFY(!f->Image1(0)->Visible());
        QVERIFY(!f->Label1(5)->Visible());
        // An answer card may start an attempt; a second answer card is ignored.
        const int wrong = mediaWrongAnswer(f, 0);
        // Here an answer card may open an attempt, and the second answer click must leave that
        // card face down.
        f->Label2(wrong)->fireClick();
        f->CoverLabel2((wrong + 1) % 5)->fireClick();
        QVERIFY(!f->Label6((wrong + 1) % 5)->Visible());
        // The picture control has a Click handler, so a click on the picture itself can turn its
        // card.
        QVERIFY(f->Image1(0)->Click);
        f->Image1(0)->Click();                           // a click on the picture turns its card
        QVERIFY(f->Image1(0)->Visible() && f->Label6(wrong)->Visible());
        QCOMPARE(f->ShapeLabel1(0)->BackColor(), mediaYellow);
        // Label5(1) counts attempts: 1 after this wrong pair, and 6 at the end after five right
        // pairs.
        QCOMPARE(f->Label5(1)->Caption(), QByteArray("1"));
        // Each prompt is paired with its partner in turn; the first prompt click also turns the
        // wrong pair back face down.
        for (int i = 0; i < 5; ++i) {
            f->CoverLabel1(i)->fireClick();
            // The check passes when the wrong answer card is hidden again or has since been
            // matched.
            if (i == 0) QVERIFY(!f->Label6(wrong)->Visible() || f->game->answerState(wrong) == CardState::Matched);
            // The partner is looked up after the prompt click, so it reflects the cards matched so
            // far.
            f->CoverLabel2(mediaPartner(f, i))->fireClick();
        }
        // Five matched pairs finish the game; 1 wrong plus 5 right attempts gives the 6 in
        // Label5(1).
        QVERIFY(f->game->finished());
        QCOMPARE(f->Label4(0)->Caption(), QByteArray("5"));
        QCOMPARE(f->Label4(1)->Caption(), QByteArray("0"));
        QCOMPARE(f->Label5(1)->Caption(), QByteArray("6"));
        // A matched picture stays shown but no longer takes clicks, and its frame returns to
        // plain.
        QVERIFY(f->Image1(2)->Visible() && !f->Image1(2)->Enabled());
        QCOMPARE(f->ShapeLabel1(2)->BackColor(), LongToColor(0xFFFFFF));
        // Holding a matched picture: red frame and red partner text, restored on release.
        f->CoverLabel1(2)->MouseDown(1, 0, 10, 10);
        // While the matched picture is held, its frame turns red and exactly one answer text, its
        // partner, turns red.
        QCOMPARE(f->ShapeLabel1(2)->BackColor(), mediaRed);
        int red = 0;
        for (int k = 0; k < 5; ++k) red += f->Label6(k)->ForeColor() == mediaRed ? 1 : 0;
        QCOMPARE(red, 1);
        // Release restores the frame and every answer text colour.
        f->CoverLabel1(2)->MouseUp(1, 0, 10, 10);
        QCOMPARE(f->ShapeLabel1(2)->BackColor(), LongToColor(0xFFFFFF));
        for (int k = 0; k < 5; ++k) QCOMPARE(f->Label6(k)->ForeColor(), LongToColor(0));
        // Holding a matched answer reddens its picture card's frame.
        int answerOf2 = -1;
        // Finds the answer card of pair 2 by value, since the deal moves it.
        for (int k = 0; k < 5; ++k)
            if (f->AnswerCards[size_t(k)] == f->PairAnswers[2]) answerOf2 = k;
        // Holding the answer colours both the answer's own text and the prompt 2 frame red.
        f->CoverLabel2(answerOf2)->MouseDown(1, 0, 10, 10);
        QCOMPARE(f->ShapeLabel1(2)->BackColor(), mediaRed);
        QCOMPARE(f->Label6(answerOf2)->ForeColor(), mediaRed);
        f->CoverLabel2(answerOf2)->MouseUp(1, 0, 10, 10);
        QCOMPARE(f->ShapeLabel1(2)->BackColor(), LongToColor(0xFFFFFF));
        // Return always leads to the picture front.
        KindCode = 99;
        // KindCode is set to an unrelated value to show that Return does not depend on it.
        f->Command3->fireClick();
        // Events are run so the unload has happened before Forms::find is checked.
        QCoreApplication::processEvents();
        QVERIFY(!Forms::find("frmPicPel1"));
        QVERIFY(Forms::find("frmPicFront")->Visible());
    }

    // Two players on 16 pairs: one right attempt and then one wrong attempt, checking the scores
    // and the turn labels.
    void picturesTwoPlayersTakeTurns() {
        boardtest::readFixture(ActivityKind::PictureMatch, "colours16.QDP");
        // Prompt width 1650 and left 1875 match the "picture 16, two players" layout row.
        PelmanismForm* f = openMediaPelmanism("frmPicPel1", "colours16.QDP", 16, 2, 6);
        QVERIFY(f);
        QCOMPARE(f->helpTextNumber(), -175);
        QCOMPARE(f->ShapeLabel1(0)->Width(), 1650.0);
        QCOMPARE(f->ShapeLabel1(0)->Left(), 1875.0);
        // In two-player mode the turn labels show and the one-player attempt counter is hidden.
        QVERIFY(f->BigXOLabel(0)->Visible() && !f->Label5(0)->Visible());
        f->CoverLabel1(0)->fireClick();
        f->CoverLabel2(mediaPartner(f, 0))->fireClick();
        // A right pair colours the prompt frame with the colour for the player who matched it, and
        // that player's score becomes 1.
        QCOMPARE(f->ShapeLabel1(0)->BackColor(), LongToColor(0xFFC0C0));
        QCOMPARE(f->ScoreLabel(0)->Caption(), QByteArray("1"));
        // The turn labels take BackStyle 1 in turn, first the other player's label and then player
        // 0's again after the second attempt.
        QCOMPARE(f->BigXOLabel(1)->BackStyle(), 1);
        f->CoverLabel1(1)->fireClick();
        f->CoverLabel2(mediaWrongAnswer(f, 1))->fireClick();
        // The wrong pair leaves this score at 0.
        QCOMPARE(f->ScoreLabel(1)->Caption(), QByteArray("0"));
        QCOMPARE(f->BigXOLabel(0)->BackStyle(), 1);
    }
    // Sound board with eight pairs for one player: only a sound card can open an attempt, sounds
    // replay on a second click, a wrong pair keeps playing, and a right pair stops.
    void soundCardStartsEveryAttemptAndPlays() {
        boardtest::readFixture(ActivityKind::SoundMatch, "numbers16.QDS");
        // MediaPlayer1 must exist for the sound checks that follow.
        PelmanismForm* f = openMediaPelmanism("frmSoundPel1", "numbers16.QDS", 8, 1, 9);
        QVERIFY(f && f->MediaPlayer1);
        QCOMPARE(f->helpTextNumber(), -153);
        // Height 1590 is the prompt height of the "sound 8" layout row.
        QCOMPARE(f->ShapeLabel1(0)->Height(), 1590.0);
        // A text card before any sound card does nothing.
        f->CoverLabel2(0)->fireClick();
        // The ignored text card is not turned and not counted as an attempt.
        QVERIFY(!f->Label6(0)->Visible());
        QCOMPARE(f->Label5(1)->Caption(), QByteArray("0"));
        // A sound card plays and keeps its number; another sound card is ignored.
        f->CoverLabel1(2)->fireClick();
        // The turned sound card loads its own file into the player and starts it.
        QCOMPARE(f->MediaPlayer1->FileName(), f->PromptCards[2]);
        QCOMPARE(f->MediaPlayer1->PlayState(), int(MediaPlayer::mpPlaying));
        QVERIFY(f->Label1(2)->Visible());
        QCOMPARE(f->ShapeLabel1(2)->BackColor(), mediaYellow);
        // While card 2 is turned, a second sound card is ignored: its frame stays the card back
        // colour and the player keeps card 2's file.
        f->CoverLabel1(3)->fireClick();
        QCOMPARE(f->ShapeLabel1(3)->BackColor(), f->CardBackColor1);
        QCOMPARE(f->MediaPlayer1->FileName(), f->PromptCards[2]);
        // A second click on the turned card plays it again.
        f->MediaPlayer1->Stop();
        // Stopping first shows that the face-label click itself starts playback again.
        f->Label1(2)->fireClick();
        QCOMPARE(f->MediaPlayer1->PlayState(), int(MediaPlayer::mpPlaying));
        // Wrong: both stay face up and the sound plays on.
        const int wrong = mediaWrongAnswer(f, 2);
        // Neither card of the wrong pair is turned back yet, and the sound is not stopped.
        f->Label2(wrong)->fireClick();
        QVERIFY(f->Label6(wrong)->Visible());
        QCOMPARE(f->MediaPlayer1->PlayState(), int(MediaPlayer::mpPlaying));
        // A text card now does nothing; the next sound card turns the pair back first.
        f->CoverLabel2((wrong + 1) % 8)->fireClick();
        // The wrong pair still blocks answer clicks, so the text card stays as it was.
        QVERIFY(f->Label6(wrong)->Visible());
        // A new sound card turns the wrong pair back first and then plays its own file.
        f->CoverLabel1(4)->fireClick();
        // The check passes when the wrong card is hidden or its state reads Turned.
        QVERIFY(!f->Label6(wrong)->Visible() || f->game->answerState(wrong) == CardState::Turned);
        QCOMPARE(f->ShapeLabel1(2)->BackColor(), f->CardBackColor1);
        QCOMPARE(f->MediaPlayer1->FileName(), f->PromptCards[4]);
        // Right: the sound stops at once.
        f->CoverLabel2(mediaPartner(f, 4))->fireClick();
        // A right pair stops playback at once.
        QCOMPARE(f->MediaPlayer1->PlayState(), int(MediaPlayer::mpStopped));
        // Prompt 4 is already matched, so the loop skips it and matches the other seven.
        for (int i = 0; i < 8; ++i) {
            if (i == 4) continue;
            f->CoverLabel1(i)->fireClick();
            f->CoverLabel2(mediaPartner(f, i))->fireClick();
        }
        // Eight right pairs plus the one wrong attempt give 9 attempts.
        QVERIFY(f->game->finished());
        QCOMPARE(f->Label4(0)->Caption(), QByteArray("8"));
        QCOMPARE(f->Label4(1)->Caption(), QByteArray("0"));
        QCOMPARE(f->Label5(1)->Caption(), QByteArray("9"));
        // Pressing a matched sound card replays it and reddens its text.
        f->CoverLabel1(5)->MouseDown(1, 0, 10, 10);
        // Holding a matched sound card replays it, reddens its number and reddens exactly one
        // text, its partner.
        QCOMPARE(f->MediaPlayer1->FileName(), f->PromptCards[5]);
        QCOMPARE(f->Label1(5)->ForeColor(), mediaRed);
        int red = 0;
        for (int k = 0; k < 8; ++k) red += f->Label6(k)->ForeColor() == mediaRed ? 1 : 0;
        QCOMPARE(red, 1);
        // Release restores the number and every text to LongToColor(0).
        f->CoverLabel1(5)->MouseUp(1, 0, 10, 10);
        QCOMPARE(f->Label1(5)->ForeColor(), LongToColor(0));
        for (int k = 0; k < 8; ++k) QCOMPARE(f->Label6(k)->ForeColor(), LongToColor(0));
        // Pressing a matched text card reddens the one number and plays it.
        f->MediaPlayer1->Stop();
        // Finds the text card of pair 1 by value, since the deal moves it.
        int textOf1 = -1;
        for (int k = 0; k < 8; ++k)
            if (f->AnswerCards[size_t(k)] == f->PairAnswers[1]) textOf1 = k;
        // The player was stopped just before, so mpPlaying here shows the press started prompt 1's
        // sound.
        f->CoverLabel2(textOf1)->MouseDown(1, 0, 10, 10);
        QCOMPARE(f->Label1(1)->ForeColor(), mediaRed);
        QCOMPARE(f->MediaPlayer1->FileName(), f->PromptCards[1]);
        QCOMPARE(f->MediaPlayer1->PlayState(), int(MediaPlayer::mpPlaying));
        f->CoverLabel2(textOf1)->MouseUp(1, 0, 10, 10);
        QCOMPARE(f->Label1(1)->ForeColor(), LongToColor(0));
        // Return stops the sound and shows the sound front.
        f->Command3->fireClick();
        // Return unloads the form; events are run so Forms::find no longer finds it.
        QCoreApplication::processEvents();
        QVERIFY(!Forms::find("frmSoundPel1"));
        QVERIFY(Forms::find("frmSoundFront")->Visible());
    }

    // Two pairs share a picture: either picture card matches either sound
    // card, and pressing such a picture with both sounds matched marks both
    // numbers and plays nothing.
    void sharedPicturesAreInterchangeable() {
        // The fixture gives two pairs one picture file; the test plays the whole board with two
        // players.
        boardtest::readFixture(ActivityKind::PicSound, "sharedpic16ps.QSS");
        PelmanismForm* f = openMediaPelmanism("frmPSPel1", "sharedpic16ps.QSS", 16, 2, 3);
        QVERIFY(f && f->MediaPlayer1);
        QCOMPARE(f->helpTextNumber(), -164);
        // On this board the sound and picture rows share one card width.
        QCOMPARE(f->ShapeLabel2(0)->Width(), f->ShapeLabel1(0)->Width());
        // A picture card before a sound card does nothing.
        f->CoverLabel2(0)->fireClick();
        // The picture card is neither turned nor shows its image without a sound card turned
        // first.
        QVERIFY(!f->Image1(0)->Visible());
        // Match every sound card with the first unmatched picture of its path,
        // taking the shared pictures in the opposite order.
        for (int i = 0; i < 16; ++i) {
            // Searches the answer cards from the end, the opposite of mediaPartner, so the two
            // cards with the shared picture are taken in reverse deal order.
            int k = -1;
            for (int c = f->PairsInPlay - 1; c >= 0; --c)
                if (f->AnswerCards[size_t(c)] == f->PairAnswers[size_t(i)] && f->game->answerState(c) != CardState::Matched) {
                    k = c;
                    break;
                }
            QVERIFY(k >= 0);
            // Each sound card loads its own file as it is turned.
            f->CoverLabel1(i)->fireClick();
            QCOMPARE(f->MediaPlayer1->FileName(), f->PromptCards[size_t(i)]);
            f->CoverLabel2(k)->fireClick();
            // A matched picture card keeps its image shown.
            QVERIFY(f->Image1(k)->Visible());
            QCOMPARE(f->game->answerState(k), CardState::Matched);
        }
        QVERIFY(f->game->finished());
        // Sixteen right attempts give 8 and 8 only if the turn passes after every attempt.
        QCOMPARE(f->ScoreLabel(0)->Caption(), QByteArray("8"));
        QCOMPARE(f->ScoreLabel(1)->Caption(), QByteArray("8"));
        // Prompt 0 was matched on the first attempt and prompt 1 on the second, so their frames
        // take different players' colours.
        QCOMPARE(f->ShapeLabel1(0)->BackColor(), LongToColor(0xFFC0C0));
        QCOMPARE(f->ShapeLabel1(1)->BackColor(), LongToColor(0xFFFFFF));
        int shared = -1;
        // The last picture card whose file ends in "p2.png" is taken as the shared picture.
        for (int k = 0; k < 16; ++k)
            if (f->AnswerCards[size_t(k)].endsWith("p2.png")) shared = k;
        QVERIFY(shared >= 0);
        // The frame colour before the press depends on who matched the card, so it is saved for
        // the comparison after release.
        const QColor before = f->ShapeLabel2(shared)->BackColor();
        f->MediaPlayer1->Stop();
        // With both sounds of the shared picture matched, the press reddens two numbers and starts
        // no sound.
        f->CoverLabel2(shared)->MouseDown(1, 0, 10, 10);
        QCOMPARE(f->ShapeLabel2(shared)->BackColor(), mediaRed);
        int redNumbers = 0;
        for (int i = 0; i < 16; ++i) redNumbers += f->Label1(i)->ForeColor() == mediaRed ? 1 : 0;
        QCOMPARE(redNumbers, 2);
        QCOMPARE(f->MediaPlayer1->PlayState(), int(MediaPlayer::mpStopped));
        f->CoverLabel2(shared)->MouseUp(1, 0, 10, 10);
        // Release restores the saved frame colour and every number colour.
        QCOMPARE(f->ShapeLabel2(shared)->BackColor(), before);
        for (int i = 0; i < 16; ++i) QCOMPARE(f->Label1(i)->ForeColor(), LongToColor(0));
        // Pressing a matched sound card paints its pictures red; release restores them.
        int sharedSound = -1;
        // Picks a sound whose pair answer is the shared picture; the last such index wins.
        for (int i = 0; i < 16; ++i)
            if (f->PairAnswers[size_t(i)].endsWith("p2.png")) sharedSound = i;
        // Pressing that sound reddens the shared picture's frame and replays the sound.
        f->CoverLabel1(sharedSound)->MouseDown(1, 0, 10, 10);
        QCOMPARE(f->ShapeLabel2(shared)->BackColor(), mediaRed);
        QCOMPARE(f->MediaPlayer1->FileName(), f->PromptCards[size_t(sharedSound)]);
        f->CoverLabel1(sharedSound)->MouseUp(1, 0, 10, 10);
        QCOMPARE(f->ShapeLabel2(shared)->BackColor(), before);
        // A matched card never turns back.
        f->CoverLabel2(shared)->fireClick();
        // A click on a matched card leaves it Matched.
        QCOMPARE(f->game->answerState(shared), CardState::Matched);
        // Return on this board leads to the picture-and-sound front.
        f->Command3->fireClick();
        QCoreApplication::processEvents();
        QVERIFY(Forms::find("frmPSFront")->Visible());
    }
};

// Registers the test class. The .moc include is needed because a Q_OBJECT class is declared in
// this .cpp file.
QL_REGISTER_TEST(MediaPelmanismTest)
#include "MediaPelmanismTest.moc"
