/*
 * Tests the picture, sound and picture-and-sound forms of three in a row. It checks board geometry
 * for 9, 12 and 16 items, and the move rules: a cell is selected, then a row or picture answers
 * it, a right pair claims the cell and a wrong one clears the selection. It also checks sound
 * playback and stopping, relayout at a larger scale with marks kept centred, Return to each front,
 * binary fixtures that unpack their media, and a refusal when too few pairs are available. Shared
 * boardtest helpers open forms, click controls and find the right and wrong answer for a cell.
 * init reseeds before each test, and cleanup unloads the three boards and their three fronts.
 */
#include "BoardFormSupport.h"
#include "boardgames/frmPS3inRow.h"
#include "boardgames/frmPic3inRow.h"
#include "boardgames/frmSound3inRow.h"
#include "common/TestRegistry.h"
#include "platform/Basic.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/MediaPlayer.h"
#include "platform/Shape.h"
#include "shell/LayoutTag.h"
#include <QFile>
#include <QTemporaryDir>

using namespace boardtest;
using threeinrow::Free;
using threeinrow::NoSelection;

// The picture, sound and picture-and-sound forms of three in a row.
class MediaThreeInARowTest : public QObject {
    Q_OBJECT

    template <class F> F* openForm(const char* name, int items) {
        // ItemsInPlay is set before open so the form is built for that board size.
        ItemsInPlay = items;
        return open<F>(name);
    }
    // Makes one right move on picture cell i (picture first, then its row's cover label) and
    // checks the cell gained an owner. A failed QVERIFY here returns only from this helper.
    static void claimPic(frmPic3inRow* f, int i) {
        const int row = rightRowFor(f, i);
        QVERIFY(row >= 0);
        click(f->Image1(i));
        click(f->coverlabel(row));
        QVERIFY(f->game().owner(i) != Free);
    }
    // Makes the same right move on the sound form: the cell's letter label, then the row's
    // CoverLabel2.
    static void claimSound(frmSound3inRow* f, int i) {
        const int row = rightRowFor(f, i);
        QVERIFY(row >= 0);
        click(f->Label1(i));
        click(f->CoverLabel2(row));
        QVERIFY(f->game().owner(i) != Free);
    }
    // On the picture-and-sound form the answer for a cell is a picture slot, so rightRowFor's
    // result is used as a slot index.
    static int slotFor(frmPS3inRow* f, int cell) { return rightRowFor(f, cell); }

private slots:
    // The fronts are registered too, because Return on each board shows one.
    void initTestCase() {
        ensureTexts();
        registerFronts();
        // Each form name maps to a factory so Forms can create it on demand.
        Forms::registerType("frmPic3inRow", [] { return new frmPic3inRow; });
        Forms::registerType("frmSound3inRow", [] { return new frmSound3inRow; });
        Forms::registerType("frmPS3inRow", [] { return new frmPS3inRow; });
    }
    // Every test starts from the same seed, so the deals repeat from run to run.
    void init() { freshStart("fixture", 11); }
    void cleanup() {
        // Fronts shown by Return are unloaded as well, so a later test's front check does not see
        // a leftover form.
        for (const char* n : {"frmPic3inRow", "frmSound3inRow", "frmPS3inRow", "frmPicFront", "frmSoundFront",
                              "frmPSFront"})
            Forms::unload(n);
        QCoreApplication::processEvents();
        FullScreen = 0;
    }

    // --- picture form ---------------------------------------------------------------------

    void pictureBoard_data() {
        QTest::addColumn<int>("items");
        QTest::addColumn<double>("frameLeft");
        QTest::addColumn<double>("frameWidth");
        QTest::addColumn<double>("frameHeight");
        QTest::addColumn<double>("rowHeight");
        // The 12-item frame starts at 480 and the others at 120. Row height shrinks as items grow:
        // 630, 480, 360.
        QTest::newRow("9") << 9 << 120.0 << 2295.0 << 2255.0 << 630.0;
        QTest::newRow("12") << 12 << 480.0 << 1665.0 << 1665.0 << 480.0;
        QTest::newRow("16") << 16 << 120.0 << 1665.0 << 1665.0 << 360.0;
    }
    // Checks the first cell's frame, its picture inset and the row height, then the colours and
    // pictures of every cell in play.
    void pictureBoard() {
        QFETCH(int, items);
        QFETCH(double, frameLeft);
        QFETCH(double, frameWidth);
        QFETCH(double, frameHeight);
        QFETCH(double, rowHeight);
        readFixture(ActivityKind::PictureMatch, "colours16.QDP");
        auto* f = openForm<frmPic3inRow>("frmPic3inRow", items);
        QVERIFY(f && f->isLoaded());
        QCOMPARE(f->Label1(0)->Left(), frameLeft);
        QCOMPARE(f->Label1(0)->Width(), frameWidth);
        QCOMPARE(f->Label1(0)->Height(), frameHeight);
        // The picture is set 120 inside its frame on each side: for 9 items, left 120 + 120 = 240
        // and width 2295 - 240 = 2055.
        QCOMPARE(f->Image1(0)->Left(), frameLeft + 120);
        QCOMPARE(f->Image1(0)->Width(), frameWidth - 240);
        QCOMPARE(f->Shape1(0)->Height(), rowHeight);
        // Each row's Label3 is aligned with its Shape1.
        QCOMPARE(f->Label3(0)->Left(), f->Shape1(0)->Left());
        // Every cell in play starts with a loaded picture, a frame in the panel colour and a
        // highlight label ready in PicHighlight.
        for (int i = 0; i < items; ++i) {
            QVERIFY(!f->Image1(i)->Picture().isNull());
            QCOMPARE(f->Label1(i)->BackColor(), kit::PanelColour);
            QCOMPARE(f->Label8(i)->BackColor(), kit::PicHighlight);
        }
        // The first unused cell must be hidden, for example Image1(9) on a 9-item board; with 16
        // items no cell is unused and the check passes.
        QVERIFY(!f->Image1(items < 16 ? items : 15)->Visible() || items == 16);
    }

    // On the picture form either the row or the picture may come first. After a claim the turn
    // passes, and a wrong pair passes it back.
    void pictureMovesAndClaim() {
        readFixture(ActivityKind::PictureMatch, "colours16.QDP");
        auto* f = openForm<frmPic3inRow>("frmPic3inRow", 16);
        QVERIFY(f);
        const int first = f->CurrentPlayer();
        // Row first, then the picture: one highlight colour for both.
        const int row = rightRowFor(f, 5);
        // A row picked first takes the same highlight as a picture, and its caption turns white.
        click(f->Label7(row));
        QCOMPARE(f->Shape1(row)->BackColor(), kit::PicHighlight);
        QCOMPARE(f->Label2(row)->ForeColor(), kit::White);
        // The picture's highlight label then completes the pair and claims cell 5 for the current
        // player.
        click(f->Label8(5));
        QCOMPARE(f->game().owner(5), first);
        QVERIFY(f->Image1(5)->Picture().isNull() && !f->Image1(5)->Enabled());
        QVERIFY(!f->Label8(5)->Visible());
        // The claimed picture is cleared and disabled, and its frame takes the owner's colour. The
        // owner's number is stored in the image's Tag.
        QCOMPARE(f->Label1(5)->BackColor(), kit::PlayerColour(first));
        QCOMPARE(GetOwnTag(f->Image1(5)->Tag), QByteArray::number(first));
        // The mark is X for player 0 and O otherwise. It is grown to fit the cell, centred within
        // 1 unit, and never taller than the frame.
        Label* mark = f->Label1Mark(5);
        QVERIFY(mark->Visible());
        QCOMPARE(mark->Caption(), first == 0 ? QByteArray("X") : QByteArray("O"));
        QVERIFY(mark->FontSize() >= 71);    // grown from 70 to the picture's height
        QVERIFY(qAbs(centreX(mark) - centreX(f->Label1(5))) <= 1);
        QVERIFY(qAbs(centreY(mark) - centreY(f->Label1(5))) <= 1);
        QVERIFY(mark->Height() <= f->Label1(5)->Height());
        // The used row is hidden and its label disabled, so it cannot answer again.
        QVERIFY(!f->Shape1(row)->Visible() && !f->Label7(row)->Visible() && !f->Label2(row)->Enabled());
        // Claimed picture and used row ignore clicks.
        click(f->Image1(5));
        click(f->Label8(5));
        // Neither click on the claimed cell left a selection.
        QCOMPARE(f->SelectedCell(), NoSelection);
        // A wrong pair: frame back to the panel's colour, row unmarked.
        click(f->Image1(6));
        // Selecting picture 6 highlights its frame; selecting 7 next moves the selection and
        // returns 6 to the panel colour.
        QCOMPARE(f->Label1(6)->BackColor(), kit::PicHighlight);
        click(f->Image1(7));
        QCOMPARE(f->Label1(6)->BackColor(), kit::PanelColour);
        // A wrong row leaves cell 7 free and clears both highlights.
        const int wrong = wrongRowFor(f, 7);
        click(f->coverlabel(wrong));
        QCOMPARE(f->game().owner(7), Free);
        QCOMPARE(f->Label1(7)->BackColor(), kit::PanelColour);
        QCOMPARE(f->Shape1(wrong)->BackColor(), kit::White);
        // The claim passed the turn and the wrong pair passed it back, so the first player is to
        // move again.
        QCOMPARE(f->CurrentPlayer(), first);
    }

    // Every picture path points at a file that is not an image; each cell must still show some
    // picture.
    void unreadablePictureShowsThePlaceholder() {
        readFixture(ActivityKind::PictureMatch, "colours16.QDP");
        // The temporary directory and file are removed when the test returns.
        QTemporaryDir dir;
        const QByteArray junk = QFile::encodeName(dir.path() + "/broken.png");
        QFile file(QString::fromLocal8Bit(junk));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        file.close();
        // All 16 paths are replaced, so whichever pictures the deal uses, each is the unreadable
        // file.
        for (int i = 0; i < 16; ++i) PicturePaths[size_t(i)] = junk;
        auto* f = openForm<frmPic3inRow>("frmPic3inRow", 9);
        QVERIFY(f);
        for (int i = 0; i < 9; ++i) QVERIFY(!f->Image1(i)->Picture().isNull());
    }

    // After a claim, hide, full screen and a larger window, the relayout must keep the rows
    // touching and the claimed cell's mark centred.
    void pictureRelayoutKeepsRowsTouchingAndMarks() {
        readFixture(ActivityKind::PictureMatch, "colours16.QDP");
        auto* f = openForm<frmPic3inRow>("frmPic3inRow", 12);
        QVERIFY(f);
        f->Show();
        const int used = rightRowFor(f, 4);
        // Row `used` is the one the claim consumes; it is looked up before the claim.
        claimPic(f, 4);
        click(f->HideStuffImage);
        click(f->ResizePic);
        // A larger form makes RelayoutForm choose a scale above 1.3.
        f->Move(0, 0, 17000, 12300);
        f->RelayoutForm();
        QVERIFY(LayoutScale > 1.3);
        // The scale moves in steps of 1/15; the 1e-9 keeps an exact step such as 21/15 from
        // flooring to 20/15.
        QCOMPARE(LayoutScale, std::floor(LayoutScale * 15 + 1e-9) / 15);   // stepped
        // Each row starts where the previous one ends, heights are whole multiples of 15, and the
        // rows stay hidden while the stuff is hidden.
        for (int j = 1; j < 12; ++j) {
            QCOMPARE(f->Shape1(j)->Top(), f->Shape1(j - 1)->Top() + f->Shape1(j)->Height());
            QCOMPARE(std::fmod(f->Shape1(j)->Height(), 15.0), 0.0);
            QVERIFY(!f->Shape1(j)->Visible());
        }
        // Showing the stuff again brings back every row except the one used by the claim.
        click(f->ShowStuffImage);
        QVERIFY(!f->Shape1(used)->Visible());
        // Picks a row other than the used one to check it is visible again.
        QVERIFY(f->Shape1(used == 0 ? 1 : 0)->Visible());
        QCOMPARE(GetOwnTag(f->Image1(4)->Tag), QByteArray::number(f->game().owner(4)));
        QVERIFY(qAbs(centreX(f->Label1Mark(4)) - centreX(f->Label1(4))) <= 1);
        QVERIFY(qAbs(centreY(f->Label1Mark(4)) - centreY(f->Label1(4))) <= 1);
    }

    // Return from the picture board always opens the picture front.
    void pictureReturnsToItsFront() {
        readFixture(ActivityKind::PictureMatch, "colours16.QDP");
        KindCode = 1001;   // plays no part
        auto* f = openForm<frmPic3inRow>("frmPic3inRow", 9);
        QVERIFY(f);
        click(f->Command3);
        QVERIFY(Forms::find("frmPicFront")->Visible());
    }

    // --- sound form -----------------------------------------------------------------------

    void soundBoard_data() {
        QTest::addColumn<int>("items");
        QTest::addColumn<double>("side");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("rowHeight");
        // The 9- and 16-item boards share a top of 1455; the 12-item board starts at 360.
        QTest::newRow("9") << 9 << 1950.0 << 1455.0 << 780.0;
        QTest::newRow("12") << 12 << 1725.0 << 360.0 << 495.0;
        QTest::newRow("16") << 16 << 1440.0 << 1455.0 << 435.0;
    }
    // Checks the first cell's size and place, the row height, the cell letters, the score captions
    // and some label positions that depend on the item count.
    void soundBoard() {
        QFETCH(int, items);
        QFETCH(double, side);
        QFETCH(double, top);
        QFETCH(double, rowHeight);
        readFixture(ActivityKind::SoundMatch, "numbers16.QDS");
        // Side is set to "left" before opening so the check below shows the form sets it to
        // "right".
        ThreeInARowSide = "left";
        auto* f = openForm<frmSound3inRow>("frmSound3inRow", items);
        QVERIFY(f);
        QCOMPARE(ThreeInARowSide, QByteArray("right"));
        QCOMPARE(f->label1press(0)->Width(), side);
        QCOMPARE(f->label1press(0)->Left(), 360.0);
        QCOMPARE(f->label1press(0)->Top(), top);
        QCOMPARE(f->Shape1(0)->Height(), rowHeight);
        // Cells are lettered from A: cell i shows 'A' + i, and each letter is centred on its press
        // label.
        for (int i = 0; i < items; ++i) {
            QCOMPARE(f->Label1(i)->Caption(), QByteArray(1, char('A' + i)));
            QVERIFY(qAbs(centreX(f->Label1(i)) - centreX(f->label1press(i))) <= 1);
        }
        // Both scores start at zero, written as the mark, " = " and the count.
        QCOMPARE(f->Label5(0)->Caption(), QByteArray("X = 0"));
        QCOMPARE(f->Label5(1)->Caption(), QByteArray("O = 0"));
        // The 12-item board moves the score and row labels; the other sizes keep Label3(0) at
        // 2280.
        if (items == 12) {
            QCOMPARE(f->Label5(0)->Left(), 6870.0);
            QCOMPARE(f->Label3(1)->Left(), 8940.0);
        } else {
            QCOMPARE(f->Label3(0)->Left(), 2280.0);
        }
    }

    // On the sound form only a cell can open a move. The test covers playback, replay, a right
    // claim, a used row, help and a wrong pair.
    void soundCellFirstPlaysAndStops() {
        readFixture(ActivityKind::SoundMatch, "numbers16.QDS");
        auto* f = openForm<frmSound3inRow>("frmSound3inRow", 16);
        QVERIFY(f);
        const int first = f->CurrentPlayer();
        // A row without a cell does nothing.
        click(f->CoverLabel2(0));
        // Clicking a row first selects nothing, keeps the turn and leaves the row white.
        QCOMPARE(f->SelectedAnswer(), NoSelection);
        QCOMPARE(f->CurrentPlayer(), first);
        QCOMPARE(f->Shape1(0)->BackColor(), kit::White);
        // A cell plays its sound, again on a second click; another cell moves.
        click(f->label1press(2));
        // Clicking a cell selects it, plays its own sound and highlights it.
        QCOMPARE(f->MediaPlayer1->FileName(), f->PromptSounds[2]);
        QCOMPARE(f->MediaPlayer1->PlayState(), int(MediaPlayer::mpPlaying));
        QCOMPARE(f->label1press(2)->BackColor(), kit::SoundHighlight);
        // Stopping first shows that the second click itself restarts playback.
        f->MediaPlayer1->Stop();
        click(f->Label1(2));
        QCOMPARE(f->MediaPlayer1->PlayState(), int(MediaPlayer::mpPlaying));
        // Another cell takes over the selection and the sound, and the old cell returns to white.
        click(f->Label1(3));
        QCOMPARE(f->MediaPlayer1->FileName(), f->PromptSounds[3]);
        QCOMPARE(f->label1press(2)->BackColor(), kit::White);
        // A right pair stops the sound and claims the square.
        const int row = rightRowFor(f, 3);
        // The right row stops the sound and claims cell 3 for the current player.
        click(f->CoverLabel2(row));
        QCOMPARE(f->MediaPlayer1->PlayState(), int(MediaPlayer::mpStopped));
        QCOMPARE(f->game().owner(3), first);
        QCOMPARE(f->label1press(3)->BackColor(), kit::PlayerColour(first));
        // The claimed cell's letter label becomes its white mark, grown to at least 51 points but
        // kept within the cell and centred.
        Label* mark = f->Label1(3);
        QCOMPARE(mark->ForeColor(), kit::White);
        QVERIFY(mark->FontSize() >= 51);
        QVERIFY(mark->Height() <= f->label1press(3)->Height());
        QVERIFY(qAbs(centreY(mark) - centreY(f->label1press(3))) <= 1);
        // The owner's number is kept as the cell's tag.
        QCOMPARE(f->CellOwnTag(3), QByteArray::number(first));
        // The claimed square neither selects nor plays.
        click(f->label1press(3));
        // Clicks on a claimed cell select nothing and play nothing.
        click(f->Label1(3));
        QCOMPARE(f->SelectedCell(), NoSelection);
        QCOMPARE(f->MediaPlayer1->PlayState(), int(MediaPlayer::mpStopped));
        // A used row ignores clicks even while a cell is selected: the turn
        // stays and no second cell is claimed with its answer.
        click(f->Label1(4));
        // Both cover labels of the used row are clicked; neither may answer cell 4.
        click(f->CoverLabel2(row));
        click(f->coverlabel(row));
        // Cell 4 stays selected, and the turn is still the one passed on by the earlier claim.
        QCOMPARE(f->SelectedCell(), 4);
        QCOMPARE(f->CurrentPlayer(), 1 - first);
        // Help stops the sound.
        OwnBoxReplies::queue("Okay");
        // "Okay" is queued as the reply to the help message box; showing help stops the sound.
        click(f->HelpPic);
        QCOMPARE(OwnBoxReplies::last.prompt, UI(-157));
        QCOMPARE(f->MediaPlayer1->PlayState(), int(MediaPlayer::mpStopped));
        // A wrong pair passes, unmarks both and keeps the scores.
        const int wrong = wrongRowFor(f, 4);
        // The wrong row passes the turn back and clears both marks. The scores are not changed.
        click(f->CoverLabel2(wrong));
        QCOMPARE(f->CurrentPlayer(), first);
        QCOMPARE(f->label1press(4)->BackColor(), kit::White);
        QCOMPARE(f->Shape1(wrong)->BackColor(), kit::White);
        QCOMPARE(f->Label2(wrong)->BackStyle(), 0);
    }

    // Right claims alternate turns, so the first player takes cells 0, 1 and 2, and the other
    // player takes 12 and 13.
    void soundScoresAndLetterO() {
        readFixture(ActivityKind::SoundMatch, "numbers16.QDS");
        auto* f = openForm<frmSound3inRow>("frmSound3inRow", 16);
        QVERIFY(f);
        const int first = f->CurrentPlayer();
        // The other player takes M and N beside the free square lettered O:
        // no line for him.
        claimSound(f, 0);
        // Cells 12, 13 and 14 carry the letters M, N and O ('A' + 14 = 'O'). The free cell
        // lettered O must not count as a mark, so the other player has no line.
        claimSound(f, 12);
        claimSound(f, 1);
        claimSound(f, 13);
        claimSound(f, 2);
        QCOMPARE(f->Label1(14)->Caption(), QByteArray("O"));
        // Only the first player's three cells make a line.
        QCOMPARE(f->LineScore(1 - first), 0);
        QCOMPARE(f->LineScore(first), 1);
        // The score captions follow the pattern "<mark> = <count>".
        QCOMPARE(f->Label5(first)->Caption(), f->PlayerMarks[size_t(first)] + " = 1");
        QCOMPARE(f->Label5(1 - first)->Caption(), f->PlayerMarks[size_t(1 - first)] + " = 0");
    }

    void soundReturnStopsAndShowsItsFront() {
        readFixture(ActivityKind::SoundMatch, "numbers16.QDS");
        auto* f = openForm<frmSound3inRow>("frmSound3inRow", 9);
        QVERIFY(f);
        // A sound is playing when Return is clicked.
        click(f->Label1(0));
        // QPointer becomes null if the player is deleted with the form, so the check below passes
        // either when it is gone or when it has stopped.
        QPointer<MediaPlayer> player(f->MediaPlayer1);
        click(f->Command3);
        QVERIFY(Forms::find("frmSoundFront")->Visible());
        QVERIFY(!player || player->PlayState() == MediaPlayer::mpStopped);
    }

    // After a claim and a relayout at a larger scale, the sound board's mark must stay centred and
    // its rows touching.
    void soundRelayoutKeepsMarksCentred() {
        readFixture(ActivityKind::SoundMatch, "numbers16.QDS");
        auto* f = openForm<frmSound3inRow>("frmSound3inRow", 12);
        QVERIFY(f);
        f->Show();
        claimSound(f, 7);
        click(f->ResizePic);
        // The larger form makes RelayoutForm pick a scale above 1.3.
        f->Move(0, 0, 17000, 12300);
        f->RelayoutForm();
        QVERIFY(LayoutScale > 1.3);
        QCOMPARE(f->CellOwnTag(7), QByteArray::number(f->game().owner(7)));
        // After scaling, the tolerance is 2 rather than the 1 used at normal size.
        QVERIFY(qAbs(centreX(f->Label1(7)) - centreX(f->label1press(7))) <= 2);
        QVERIFY(qAbs(centreY(f->Label1(7)) - centreY(f->label1press(7))) <= 2);
        for (int j = 1; j < 12; ++j) QCOMPARE(f->Shape1(j)->Top(), f->Shape1(j - 1)->Top() + f->Shape1(j)->Height());
    }

    // --- picture-and-sound form ----------------------------------------------------------------

    void picSoundBoard_data() {
        QTest::addColumn<int>("items");
        QTest::addColumn<double>("side");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("lowered");
        QTest::addColumn<int>("numberSize");
        // The 9-item board is lowered by 720; the 12- and 16-item boards are not lowered.
        QTest::newRow("9") << 9 << 1900.0 << 240.0 << 1020.0 << 720.0 << 25;
        QTest::newRow("12") << 12 << 1781.0 << 480.0 << 300.0 << 0.0 << 22;
        QTest::newRow("16") << 16 << 1395.0 << 240.0 << 300.0 << 0.0 << 18;
    }
    // Checks the first cell, the picture and label heights with the lowering, the numbering and
    // font size, and for 16 items the order of the slot letters.
    void picSoundBoard() {
        QFETCH(int, items);
        QFETCH(double, side);
        QFETCH(double, left);
        QFETCH(double, top);
        QFETCH(double, lowered);
        QFETCH(int, numberSize);
        readFixture(ActivityKind::PicSound, "colours16ps.QSS");
        // The fixture holds 16 pairs, so every board size can be dealt.
        QCOMPARE(ItemCount, 16);
        auto* f = openForm<frmPS3inRow>("frmPS3inRow", items);
        QVERIFY(f);
        QCOMPARE(f->Label1Image(0)->Width(), side);
        QCOMPARE(f->Label1Image(0)->Left(), left);
        QCOMPARE(f->Label1Image(0)->Top(), top);
        // Pictures start at 1860 and labels at 300, both moved down by the same lowering.
        QCOMPARE(f->Image1(0)->Top(), 1860 + lowered);
        QCOMPARE(f->Label3(0)->Top(), 300 + lowered);
        QCOMPARE(f->Label6->Top(), 300 + lowered);
        // Each slot's letter label starts 60 left of its picture.
        QCOMPARE(f->Label2(0)->Left(), f->Image1(0)->Left() - 60);
        for (int i = 0; i < items; ++i) {
            // Cells are numbered from 1, and the font shrinks as the board grows: 25, 22, 18.
            QCOMPARE(f->Label1(i)->Caption(), QByteArray::number(i + 1));
            QCOMPARE(f->Label1(i)->FontSize(), double(numberSize));
            QVERIFY(!f->Image1(i)->Picture().isNull());
        }
        if (items == 16) {
            QByteArray bottom;
            // Read in this order, the bottom slot letters spell J to P, which fixes the order of
            // slots along the bottom.
            for (int i : {15, 14, 13, 12, 9, 10, 11}) bottom += f->Label2(i)->Caption();
            QCOMPARE(bottom, QByteArray("JKLMNOP"));
        }
    }

    // On the picture-and-sound form a cell must come first: a single selection square marks it and
    // can replay it, and a picture answers it.
    void picSoundMoves() {
        readFixture(ActivityKind::PicSound, "colours16ps.QSS");
        auto* f = openForm<frmPS3inRow>("frmPS3inRow", 16);
        QVERIFY(f);
        const int first = f->CurrentPlayer();
        // A picture before any cell does nothing.
        click(f->Image1(0));
        // A picture clicked before any cell changes nothing.
        QCOMPARE(f->CurrentPlayer(), first);
        // A cell plays and shows the selection square on it.
        click(f->Label1Image(6));
        // One press label is moved over the selected cell instead of each cell having its own.
        QVERIFY(f->label1press->Visible());
        QCOMPARE(f->label1press->Left(), f->Label1Image(6)->Left());
        QCOMPARE(f->Label1(6)->ForeColor(), kit::White);
        QCOMPARE(f->MediaPlayer1->FileName(), f->PromptSounds[6]);
        // Stopping first shows that the click on the selection square restarts playback.
        f->MediaPlayer1->Stop();
        // The selection square replays it.
        click(f->label1press);
        // The replay keeps cell 6 selected.
        QCOMPARE(f->MediaPlayer1->PlayState(), int(MediaPlayer::mpPlaying));
        QCOMPARE(f->SelectedCell(), 6);
        // The right picture claims the cell and stops the sound.
        const int slot = slotFor(f, 6);
        // The right slot's letter label answers the cell: the sound stops, the cell is claimed,
        // and that picture and its letter are hidden.
        click(f->Label2(slot));
        QCOMPARE(f->MediaPlayer1->PlayState(), int(MediaPlayer::mpStopped));
        QCOMPARE(f->game().owner(6), first);
        // The used picture and the selection square disappear.
        QVERIFY(!f->Image1(slot)->Visible() && !f->Label2(slot)->Visible());
        QVERIFY(!f->label1press->Visible());
        QCOMPARE(f->Label1Image(6)->BackColor(), kit::PlayerColour(first));
        QCOMPARE(f->CellOwnTag(6), QByteArray::number(first));
        QVERIFY(qAbs(centreX(f->Label1(6)) - centreX(f->Label1Image(6))) <= 1);
        QVERIFY(f->Label1(6)->Height() <= f->Label1Image(6)->Height());
        // A picture right after a judged pair does nothing; a claimed cell
        // neither selects nor plays.
        click(f->Image1(slot == 0 ? 1 : 0));
        // Once a pair has been judged, a picture click does nothing, and the turn already passed
        // by the claim stays.
        QCOMPARE(f->CurrentPlayer(), 1 - first);
        // Clicking the claimed cell shows no selection square.
        click(f->Label1(6));
        QVERIFY(!f->label1press->Visible());
        // A wrong picture passes the turn.
        click(f->Label1(7));
        // A wrong picture for cell 7 leaves it free, greys its number and passes the turn back to
        // the first player.
        const int wrong = wrongRowFor(f, 7);
        click(f->Image1(wrong));
        QCOMPARE(f->game().owner(7), Free);
        QCOMPARE(f->Label1(7)->ForeColor(), kit::Grey);
        QCOMPARE(f->CurrentPlayer(), first);
        // Help and Return.
        OwnBoxReplies::queue("Okay");
        // "Okay" is queued as the reply to the help box, whose prompt is checked.
        click(f->HelpPic);
        QCOMPARE(OwnBoxReplies::last.prompt, UI(-169));
        // KindCode is set here to show that Return does not depend on it.
        KindCode = 1001;
        click(f->Command3);
        QVERIFY(Forms::find("frmPSFront")->Visible());
    }

    // Gives pairs 0 and 1 the same picture file and claims their two cells with the two slots
    // crosswise.
    void picSoundSharedPictureIsInterchangeable() {
        readFixture(ActivityKind::PicSound, "colours16ps.QSS");
        // Pairs 0 and 1 share one picture file.
        PicSoundPicturePaths[1] = PicSoundPicturePaths[0];
        // The path is changed before the form opens, so the deal already sees the shared picture.
        auto* f = openForm<frmPS3inRow>("frmPS3inRow", 16);
        QVERIFY(f);
        int cells[2], k = 0, picSlots[2], m = 0;
        // Finds the two cells whose answer is the shared picture, and the two slots keyed by it.
        for (int i = 0; i < 16; ++i)
            if (f->AnswerPictures[size_t(i)] == PicSoundPicturePaths[0]) cells[k++] = i;
        for (int a = 0; a < 16; ++a)
            if (f->game().rowKey(a) == PicSoundPicturePaths[0]) picSlots[m++] = a;
        // Exactly two of each are expected for the crosswise pairing.
        QCOMPARE(k, 2);
        QCOMPARE(m, 2);
        // Each cell is answered by the slot the deal did not pair with it, and both still get
        // claimed.
        click(f->Label1(cells[0]));
        click(f->Image1(picSlots[1]));
        click(f->Label1(cells[1]));
        click(f->Image1(picSlots[0]));
        QVERIFY(f->game().owner(cells[0]) != Free && f->game().owner(cells[1]) != Free);
    }

    // Font sizes scale with LayoutScale on relayout; Restart keeps full screen; in a window the
    // form keeps the scale it finds.
    void picSoundKeepsLayoutScaleAndRelayoutKeepsMarks() {
        readFixture(ActivityKind::PicSound, "colours16ps.QSS");
        auto* f = openForm<frmPS3inRow>("frmPS3inRow", 9);
        QVERIFY(f);
        // Cell 4 is claimed before the resize so its mark can be checked after the relayout.
        f->Show();
        click(f->Label1(4));
        click(f->Image1(slotFor(f, 4)));
        // The mark's font size is recorded at scale 1 for comparison after the relayout.
        const double size = f->Label1(4)->FontSize();
        click(f->ResizePic);
        f->Move(0, 0, 18000, 13071);
        f->RelayoutForm();
        const double s = LayoutScale;
        QVERIFY(s > 1.3);
        // The new size must be the old one times the scale, to within 0.6 of a point.
        QVERIFY(qAbs(f->Label1(4)->FontSize() - size * s) < 0.6);
        QVERIFY(qAbs(centreX(f->Label1(4)) - centreX(f->Label1Image(4))) <= 2);
        QVERIFY(qAbs(centreY(f->Label1(4)) - centreY(f->Label1Image(4))) <= 2);
        QCOMPARE(f->CellOwnTag(4), QByteArray::number(f->game().owner(4)));
        // Restart deals afresh in the same mode.
        click(f->Command2);
        // Restart reloads the form, so a fresh pointer is found by name.
        auto* g = dynamic_cast<frmPS3inRow*>(Forms::find("frmPS3inRow"));
        QVERIFY(g && g->Visible());
        // Full screen set by ResizePic survives Restart, and the new deal has no claims.
        QCOMPARE(FullScreen, 1);
        QCOMPARE(g->game().claimedCells(), 0);
        // In a window the form keeps the factor it finds.
        click(g->ResizePic);
        // A second ResizePic leaves full screen.
        QCOMPARE(FullScreen, 0);
        // In a window the form keeps the factor it finds, so the value 1.25 set here is still 1.25
        // after opening.
        LayoutScale = 1.25;
        auto* h = openForm<frmPS3inRow>("frmPS3inRow", 9);
        QVERIFY(h);
        QCOMPARE(LayoutScale, 1.25);
    }

    // The binary forms carry their media: the games play them alike.
    void binaryFixturesPlay_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("form");
        // Each row pairs a binary fixture with the form that plays it.
        QTest::newRow("picture") << int(ActivityKind::PictureMatch) << "binary/colours16.qdp3" << "frmPic3inRow";
        QTest::newRow("sound") << int(ActivityKind::SoundMatch) << "binary/numbers16.qds3" << "frmSound3inRow";
        QTest::newRow("pic-sound") << int(ActivityKind::PicSound) << "binary/colours16ps.qss3" << "frmPS3inRow";
    }
    // Reads each binary fixture into a temporary folder and checks the 16-cell board gets its
    // pictures or sound files. The sound board is also played to the end.
    void binaryFixturesPlay() {
        QFETCH(int, kind);
        QFETCH(QString, file);
        QFETCH(QString, form);
        // The directory lives until the test returns, so the unpacked files stay available while
        // the form uses them.
        QTemporaryDir media;   // the binary form unpacks its media here
        const QByteArray keptTemp = TempFolder;
        // TempFolder points at the new directory only while the fixture is read; the saved value
        // is restored right after.
        TempFolder = QFile::encodeName(media.path());
        readFixture(ActivityKind(kind), file.toLatin1().constData());
        TempFolder = keptTemp;
        QCOMPARE(ItemCount, 16);
        // ItemsInPlay is set here because the generic open does not go through openForm.
        ItemsInPlay = 16;
        auto* f = open<ThreeInARowForm>(form.toLatin1().constData());
        QVERIFY(f && f->isLoaded());
        QCOMPARE(f->BoardSize, 16);
        // Only the check for the form actually opened runs: pictures for the picture form,
        // existing sound files for the other two.
        if (auto* p = dynamic_cast<frmPic3inRow*>(f))
            for (int i = 0; i < 16; ++i) QVERIFY(!p->Image1(i)->Picture().isNull());
        if (auto* p = dynamic_cast<frmPS3inRow*>(f))
            for (int i = 0; i < 16; ++i) QVERIFY(QFile::exists(QString::fromLocal8Bit(p->PromptSounds[size_t(i)])));
        if (auto* p = dynamic_cast<frmSound3inRow*>(f)) {
            for (int i = 0; i < 16; ++i) QVERIFY(QFile::exists(QString::fromLocal8Bit(p->PromptSounds[size_t(i)])));
            // A whole board by the mouse's way, square by square.
            for (int i = 0; i < 16; ++i) claimSound(p, i);
            // Claiming all 16 cells one by one fills the board and gives some player at least one
            // line.
            QCOMPARE(p->game().claimedCells(), 16);
            QCOMPARE(p->LineScore(0) + p->LineScore(1) > 0, true);
        }
    }

    // With only five pairs available, the picture-and-sound board must not open and the front must
    // be shown again.
    void declinesWithTooFewPairs() {
        readFixture(ActivityKind::PicSound, "colours16ps.QSS");
        ItemCount = 5;
        // The front is hidden first, so its visibility afterwards shows the board returned to it.
        Forms::get("frmPSFront")->Hide();
        auto* f = openForm<frmPS3inRow>("frmPS3inRow", 5);
        // The form may be absent or present but not loaded.
        QVERIFY(!f || !f->isLoaded());
        QVERIFY(Forms::find("frmPSFront")->Visible());
    }
};

// Registers the test class; the .moc include is needed because a Q_OBJECT class is declared in
// this .cpp file.
QL_REGISTER_TEST(MediaThreeInARowTest)
#include "MediaThreeInARowTest.moc"
