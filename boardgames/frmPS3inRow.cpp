/*
 * Runs three in a row on a picture-and-sound file. build makes everything once: 16 numbered
 * squares, a selection square, 16 lettered answer pictures, a hidden sound player, the turn marks,
 * the scores and the frame. Form_Load picks the board size, deals the pairs, shows and places only
 * the slots in play, and starts a CellFirst game. A square click selects the square, moves the
 * selection square over it and plays its sound. A picture click counts only while the selection
 * square shows; the shared game judges it, and handleRowResult turns the result into claims,
 * removed pictures and scores.
 */
#include "boardgames/frmPS3inRow.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/Shape.h"
#include "shell/LayoutTag.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"

using namespace threeinrow;

frmPS3inRow::frmPS3inRow() : ThreeInARowForm(QStringLiteral("frmPS3inRow")) { build(); }

void frmPS3inRow::build() {
    setCaption("3 in a Row");
    buildBackground(180, 7755, "Shape1");

    for (int i = 0; i < MaxCells; ++i) {
        // These are design places on a 4 by 4 grid, 1500 apart; Form_Load moves the squares in
        // play to the board's own layout.
        const double left = 240 + (i % 4) * 1500, top = 300 + (i / 4) * 1500;
        auto* square = new Label(this, "Label1Image", i);
        square->Move(left, top, 1440, 1440);
        square->setBackColor(kit::White);
        Label1Image.add(square);
        square->Click = [this, i] { CellClick(i); };
    }
    // One selection square serves every cell; it starts hidden, and CellClick moves it over the
    // chosen square.
    label1press = kit::MakeLabel(this, "label1press", -1, 240, 300, 1440, 1440,
            {.back = kit::FormColour, .visible = false});
    label1press->Click = [this] { SelectionSquare_Click(); };
    for (int i = 0; i < MaxCells; ++i) {
        const double left = 240 + (i % 4) * 1500, top = 300 + (i / 4) * 1500;
        auto* number = kit::MakeLabel(this, "Label1", i, left, top, 1440, 1440,
                {.bold = true, .fore = kit::Grey, .align = 2, .backStyle = 0});
        Label1.add(number);
        number->Click = [this, i] { CellClick(i); };
    }
    // The pictures are built at the 16-cell places. PSLayout's picture places differ only in their
    // tops on 9 cells.
    const PSGeometry places = PSLayout(16);
    for (int i = 0; i < MaxCells; ++i) {
        const Box& b = places.pictures[size_t(i)];
        auto* pic = new Image(this, "Image1", i);
        pic->setStretch(true);
        pic->Move(b.left, b.top, b.width, b.height);
        Image1.add(pic);
        pic->Click = [this, i] { PictureClick(i); };
        auto* letter = new Label(this, "Label2", i);
        letter->Move(b.left, b.top, 255, 255);
        letter->setAlignment(2);
        Label2.add(letter);
        letter->Click = [this, i] { PictureClick(i); };
    }
    MediaPlayer1 = new MediaPlayer(this, "MediaPlayer1");
    MediaPlayer1->Move(240, 7320, 615, 375);
    MediaPlayer1->setVisible(false);

    Label6 = new Label(this, "Label6");
    Label6->Move(9510, 300, 1290, 1290);
    Label6->setBackColor(kit::FormColour);
    for (int p = 0; p < 2; ++p) Label3.add(playerMark(p, 6420 + p * 1545, 300, 1290, 1290, 56.25));
    buildScores({9615, 610, 420, 495, 26.25, 9615, 610, 1020, 495, 495, 20.25, true});

    buildFrame({11040, 11460, 5760, 375, 11040, 6240, 11460, 6240, 375, 11040, 6720, 795, 495, 11040, 7320, 795, 495});
    for (CommandButton* b : {Command2, Command3}) b->setFontSize(8.25);
    setFrontRule(FrontRule::Fixed, "frmPSFront");
    HelpText = -169;
}

QByteArray frmPS3inRow::CellOwnTag(int i) const { return GetOwnTag(Label1(i)->Tag); }

void frmPS3inRow::Form_Load() {
    // This form keeps the layout factor it finds; a claimed cell's mark is
    // sized with it.
    const double keptScale = LayoutScale;
    BoardSize = BoardSizeFor(ItemsInPlay);
    boardgames::PairDeal d;
    if (!startLoad(ItemCount, d)) return;
    // The scale is put back after startLoad, so whatever factor startLoad leaves is replaced; if
    // the form declined, it returned before this.
    LayoutScale = keptScale;

    geometry = PSLayout(BoardSize);
    const PSGeometry& g = geometry;
    for (int i = 0; i < MaxCells; ++i) {
        const bool shown = i < BoardSize;
        // Slots past BoardSize are hidden but still reset below, so a smaller board loaded after a
        // larger one keeps nothing from it.
        for (Control* c : std::initializer_list<Control*>{Label1Image(i), Label1(i), Image1(i), Label2(i)})
            c->setVisible(shown);
        Label1(i)->Tag.clear();
        Label1(i)->setBorderStyle(0);
        Label1(i)->setBackStyle(0);
        if (!shown) continue;
        const Box& b = g.squares[size_t(i)];
        Label1Image(i)->Move(b.left, b.top, b.width, b.height);
        const Box& p = g.pictures[size_t(i)];
        Image1(i)->Move(p.left, p.top, p.width, p.height);
        Label* letter = Label2(i);
        letter->Move(p.left - 60, p.top - 60, 255, 255);
        letter->setFontName(QStringLiteral("Arial"));
        letter->setFontBold(true);
        letter->setFontSize(10);
        letter->setForeColor(kit::White);
        letter->setBackColor(BackColor());
        letter->setBackStyle(1);
        letter->setBorderStyle(0);
        letter->setCaption(PSLetter(BoardSize, i));
    }
    // The ZOrder calls run in this order: squares, selection square, numbers, then letters.
    // CellClick repeats a number's call after showing the selection square, keeping the same
    // stacking.
    for (int i = 0; i < BoardSize; ++i) Label1Image(i)->ZOrder(0);
    label1press->ZOrder(0);
    for (int i = 0; i < BoardSize; ++i) Label1(i)->ZOrder(0);
    for (int i = 0; i < BoardSize; ++i) Label2(i)->ZOrder(0);
    // Only the 9-cell layout is lowered; the marks, heads, scores and score box move down 720
    // along with the pictures.
    if (g.lowered != 0)
        for (Control* c : std::initializer_list<Control*>{Label3(0), Label3(1), Label4(0), Label4(1), Label5(0),
                                                          Label5(1), Label6})
            c->setTop(c->Top() + g.lowered);

    // The deal: the squares play the sounds, the pictures answer them.
    std::vector<QByteArray> slotPictures;
    boardgames::DealtEntries(d, BoardSize, PicSoundSoundPaths, PicSoundPicturePaths, PromptSounds, AnswerPictures,
                             slotPictures);
    // PictureOrder has one more entry than there are cells, all -1; the first BoardSize entries
    // come from the deal's order.
    PictureOrder.assign(size_t(MaxCells + 1), -1);
    for (int a = 0; a < BoardSize; ++a) {
        PictureOrder[size_t(a)] = d.order[size_t(a)];
        kit::LoadCellPicture(Image1(a), slotPictures[size_t(a)]);
    }
    for (int i = 0; i < BoardSize; ++i) {
        Label* number = Label1(i);
        number->setFontSize(PSNumberFontSize(BoardSize));
        number->setCaption(QByteArray::number(i + 1));
        number->setWordWrap(false);
        number->setAutoSize(true);
        const Box& b = g.squares[size_t(i)];
        kit::CentreOn(number, b.left, b.top, b.width, b.height);
    }

    ThreeInARowSide = "right";
    // Each square's key is its answer picture and each slot's key is the picture dealt to it, so a
    // square and a slot pair rightly when the two are equal.
    startGame(AnswerPictures, slotPictures, MoveOrder::CellFirst);
    keepPanelBehind();
    FrameLoadEnd(false);
}

void frmPS3inRow::CellClick(int i) {
    // Under CellFirst no row is selected before a cell, so clickCell never judges here; it returns
    // only CellSelected or Ignored.
    const Game::Result r = game_.clickCell(i);
    if (r.event != Game::Event::CellSelected) return;   // a claimed cell
    label1press->setVisible(false);
    // Example: with square 2 selected, clicking square 5 returns previous 2, whose number goes
    // back to grey if it is still free.
    if (r.previous >= 0) unmarkCell(r.previous);
    Label* square = Label1Image(i);
    label1press->Move(square->Left(), square->Top(), square->Width(), square->Height());
    // The tag records the selection square's new place and size.
    label1press->Tag = SetTagLeftTop(label1press->Tag, label1press->Left(), label1press->Top());
    label1press->Tag = SetTagSize(label1press->Tag, label1press->Width(), label1press->Height());
    label1press->setVisible(true);
    Label1(i)->setForeColor(kit::White);
    Label1(i)->ZOrder(0);
    kit::PlayCellSound(MediaPlayer1, PromptSounds[size_t(i)]);
}

void frmPS3inRow::SelectionSquare_Click() {
    // This repeats CellClick on the same cell. clickCell returns CellSelected with previous -1, so
    // nothing is unmarked and the sound plays again.
    if (game_.selectedCell() != NoSelection) CellClick(game_.selectedCell());
}

void frmPS3inRow::PictureClick(int a) {
    // A picture counts only while a square is selected and only if its slot is in range and still
    // shown; the sound stops before judging.
    if (!label1press->Visible() || a < 0 || a >= BoardSize || !Image1(a)->Visible()) return;
    label1press->setVisible(false);
    MediaPlayer1->Stop();
    // A cell is selected here, so clickRow judges at once and returns Right or Wrong.
    const Game::Result r = game_.clickRow(a);
    if (r.event == Game::Event::Ignored) return;
    handleRowResult(r);
}

void frmPS3inRow::unmarkCell(int cell) {
    // A claimed cell's number has become its mark, so only free cells go back to grey.
    if (game_.owner(cell) == Free) Label1(cell)->setForeColor(kit::Grey);
}

void frmPS3inRow::removeRow(int a) {
    // Once its pair is made, both the picture and its letter are hidden.
    Image1(a)->setVisible(false);
    Label2(a)->setVisible(false);
}

// The row is not needed; the cell's number label becomes the mark on its own square.
void frmPS3inRow::claimCell(int cell, int, int player) { markSquare(Label1(cell), Label1Image(cell), player); }

void frmPS3inRow::OnRelayout() {
    // Fonts keep their recorded sizes; a number or mark that sized itself at
    // the new scale is put back in the middle of its square.
    for (int i = 0; i < BoardSize; ++i) {
        Label* square = Label1Image(i);
        kit::CentreOn(Label1(i), square->Left(), square->Top(), square->Width(), square->Height());
    }
    keepPanelBehind();
}
