/*
 * Plays three in a row on picture entries: cells show dealt pictures with letters, and a numbered
 * list shows their answers shuffled. build() creates every control for MaxCells once. Form_Load
 * sizes the board from ItemsInPlay, starts the load, places the first BoardSize cells and rows
 * from PicLayout, deals pictures and answers and passes both to startGame. CellClick and the
 * markRow, unmarkCell and claimCell overrides restyle controls from the results game_ gives. A
 * claimed cell's owner is written into its picture's Tag and read back by CellOwnTag, and
 * OnRelayout refits rows and recentres marks after a scale change.
 */
#include "boardgames/frmPic3inRow.h"
#include "match/ExercisePictures.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Shape.h"
#include "shell/LayoutTag.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include <cmath>

using namespace threeinrow;

frmPic3inRow::frmPic3inRow() : ThreeInARowForm(QStringLiteral("frmPic3inRow")) { build(); }

void frmPic3inRow::build() {
    setCaption("3 in a Row");
    buildBackground(360, 7215);

    // Label9 is never shown; its back colour is the highlight read by Form_Load, CellClick and
    // markRow.
    Label9 = kit::MakeLabel(this, "Label9", -1, 5760, 7440, 735, 495,
            {.back = kit::PicHighlight, .visible = false});

    for (int i = 0; i < MaxCells; ++i) {
        // Four columns with a 1800 step: i=6 gives left 120+2*1800=3720 and top 240+1800=2040.
        const double left = 120 + (i % 4) * 1800, top = 240 + (i / 4) * 1800;
        auto* frame = kit::MakeLabel(this, "Label1", i, left, top, 1695, 1695,
                {.size = 9.75, .bold = true, .align = 2});
        Label1.add(frame);
        auto* mark = kit::MakeLabel(this, "Label1Mark", i, left, top, 1695, 1695,
                {.backStyle = 0, .visible = false});
        Label1Mark.add(mark);
        auto* pic = new Image(this, "Image1", i);
        pic->setStretch(true);
        pic->Move(left + 120, top + 120, 1455, 1455);
        Image1.add(pic);
        auto* letter = kit::MakeLabel(this, "Label8", i, left, top, 330, 330,
                {.caption = QByteArray(1, char('A' + i)), .size = 14.25, .bold = true, .align = 2});
        Label8.add(letter);
        // claimCell disables the picture, so a claimed cell's picture stops reacting.
        pic->Click = [this, i] {
            if (Image1(i)->Enabled()) CellClick(i);
        };
        // The letter click has no gate of its own; claimCell hides the letter instead.
        letter->Click = [this, i] { CellClick(i); };
    }
    buildList(7320, 1800, 4500, 375, 360);
    for (int i = 0; i < MaxCells; ++i) {
        Label7(i)->setFontSize(12);
        Label7(i)->Click = [this, i] {
            // A row number only reacts while its answer label is both enabled and visible.
            if (Label2(i)->Enabled() && Label2(i)->Visible()) RowClick(i);
        };
    }

    Label6 = new Label(this, "Label6");
    Label6->Move(10440, 360, 1335, 1305);
    Label6->setBackStyle(0);
    // Two player marks, 1200 apart.
    for (int p = 0; p < 2; ++p) Label3.add(playerMark(p, 7320 + p * 1200, 480, 1095, 1095, 48));
    buildScores({10560, 600, 480, 615, 24, 10560, 540, 1140, 675, 495, 18, false});

    buildFrame({120, 600, 7680, 375, 8760, 7680, 9240, 7680, 375, 9720, 7680, 975, 375, 10800, 7680, 975, 375},
               {.size = 14.25, .bold = false});
    buildHideShow(8280, 7680);
    setFrontRule(FrontRule::Fixed, "frmPicFront");
    HelpText = -182;
    SteppedLayout = true;
}

// Reads the owner that claimCell writes as the player number in the picture's Tag.
QByteArray frmPic3inRow::CellOwnTag(int i) const { return GetOwnTag(Image1(i)->Tag); }

void frmPic3inRow::Form_Load() {
    BoardSize = BoardSizeFor(ItemsInPlay);
    boardgames::PairDeal d;
    // If startLoad fails, nothing below runs and the layout is left untouched.
    if (!startLoad(ItemCount, d)) return;

    geometry = PicLayout(BoardSize);
    const PicGeometry& g = geometry;
    // A nonzero shift moves Label6 and every Label4 and Label5 member by the same amount.
    if (g.scoreShift != 0) {
        Label6->setLeft(Label6->Left() + g.scoreShift);
        for (ControlArray<Label>* a : {&Label4, &Label5})
            for (Label* l : a->members()) l->setLeft(l->Left() + g.scoreShift);
    }
    // Loops over all MaxCells so that unused cells are hidden and every Tag is cleared, leaving no
    // owner recorded before claimCell writes one.
    for (int i = 0; i < MaxCells; ++i) {
        const bool shown = i < BoardSize;
        for (Control* c : std::initializer_list<Control*>{Label1(i), Image1(i), Label8(i)}) {
            c->setVisible(shown);
            c->Tag.clear();
        }
        if (!shown) continue;
        const Box& f = g.frames[size_t(i)];
        const Box& p = g.pictures[size_t(i)];
        Label1(i)->Move(f.left, f.top, f.width, f.height);
        // Frames start in the panel colour; unmarkCell restores this colour for free cells.
        Label1(i)->setBackColor(Panel->BackColor());
        Label1Mark(i)->Move(f.left, f.top, f.width, f.height);
        Label8(i)->Move(f.left, f.top);
        Label8(i)->setForeColor(kit::White);
        // Letters are white on the highlight colour held by Label9.
        Label8(i)->setBackColor(Label9->BackColor());
        Image1(i)->Move(p.left, p.top, p.width, p.height);
    }
    for (int j = 0; j < BoardSize; ++j) {
        const Box& b = g.rows[size_t(j)];
        Shape1(j)->Move(b.left, b.top, b.width, b.height);
        // The answer text starts 600 right of the list edge, leaving room for the number Label7
        // placed at listLeft.
        Label2(j)->Move(g.listLeft + 600, b.top, b.width - 690, b.height);
        Label2(j)->setForeColor(kit::Grey);
        Label7(j)->setHeight(255);
        Label7(j)->setLeft(g.listLeft);
        // The cover label reaches 360 left of the row and is raised so that it sits above the row.
        coverlabel(j)->Move(b.left - 360, b.top, b.width + 360, b.height);
        coverlabel(j)->ZOrder(0);
    }
    hideUnusedSlots();
    // The first player mark lines up with the first row; the second sits 120 to the right of it.
    Label3(0)->setLeft(Shape1(0)->Left());
    Label3(1)->setLeft(Label3(0)->Left() + Label3(0)->Width() + 120);

    // The deal: pictures on the cells, their answers down the list.
    boardgames::DealtEntries(d, BoardSize, PicturePaths, AnswerItems, PromptPictures, AnswerTexts, ShuffledAnswers);
    for (int i = 0; i < BoardSize; ++i) {
        Label2(i)->setCaption(ShuffledAnswers[size_t(i)]);
        kit::LoadCellPicture(Image1(i), PromptPictures[size_t(i)]);
    }

    // Scale is reset to 1 before fitting, and the answer width is taken from the first row after
    // the move above (its row width minus 690).
    LayoutScale = 1;
    AnswerTextWidth = Label2(0)->Width();
    // Every row is fitted from the same starting size, chosen by board size.
    for (int j = 0; j < BoardSize; ++j) fitRowAndNumber(j, PicListStartSize(BoardSize));
    // Stacking, top first: cover labels, letters, pictures, frames.
    for (int i = 0; i < BoardSize; ++i) Label1(i)->ZOrder(0);
    for (int i = 0; i < BoardSize; ++i) Label1Mark(i)->ZOrder(0);
    for (int i = 0; i < BoardSize; ++i) Image1(i)->ZOrder(0);
    for (int i = 0; i < BoardSize; ++i) Label8(i)->ZOrder(0);
    for (int j = 0; j < BoardSize; ++j) coverlabel(j)->ZOrder(0);

    // Either lets a pair be started from a cell or from a row.
    startGame(AnswerTexts, ShuffledAnswers, MoveOrder::Either);
    keepPanelBehind();
    FrameLoadEnd(false);
}

void frmPic3inRow::CellClick(int i) {
    // Ignored results change nothing, so a claimed cell's letter click ends here.
    const Game::Result r = game_.clickCell(i);
    if (r.event == Game::Event::Ignored) return;
    if (r.previous >= 0) unmarkCell(r.previous);
    // The new cell is highlighted before judging, and claimCell overwrites this colour if the
    // click completes a claim.
    Label1(i)->setBackColor(Label9->BackColor());
    // Any event other than a plain selection means a row was already chosen, so the result goes to
    // the shared row handling.
    if (r.event != Game::Event::CellSelected) handleRowResult(r);
}

void frmPic3inRow::unmarkCell(int cell) {
    // Owned cells keep their player colour; only free cells return to the panel colour.
    if (game_.owner(cell) == Free) Label1(cell)->setBackColor(Panel->BackColor());
}

void frmPic3inRow::markRow(int j, bool selected) {
    // The text's back is made transparent so the shape behind it shows the highlight or white.
    Label2(j)->setBackStyle(0);
    Label2(j)->setForeColor(selected ? kit::White : kit::Grey);
    Shape1(j)->setBackColor(selected ? Label9->BackColor() : kit::White);
}

// The row argument is not needed here. The picture is disabled and emptied, the letter hidden, and
// the frame takes the player's colour.
void frmPic3inRow::claimCell(int cell, int, int player) {
    const double s = LayoutScale;
    Image* pic = Image1(cell);
    Label* frame = Label1(cell);
    Label* mark = Label1Mark(cell);
    pic->setEnabled(false);
    pic->setPicture(QPixmap());
    Label8(cell)->setVisible(false);
    frame->setBackColor(PlayerColors[size_t(player)]);
    frame->setForeColor(kit::White);
    mark->setVisible(false);
    // The mark is sized at 70 scaled by LayoutScale, then grown to the picture's height while it
    // is hidden.
    kit::SetMark(mark, PlayerMarks[size_t(player)], 70 * s);
    kit::GrowMark(mark, 70 * s, pic->Height());
    // Font size, position and size are written to the mark's Tag after centring, so they record
    // the final centred values.
    mark->Tag = SetTagFontSize(mark->Tag, mark->FontSize());
    kit::CentreOn(mark, frame->Left(), frame->Top(), frame->Width(), frame->Height());
    mark->Tag = SetTagLeftTop(mark->Tag, mark->Left(), mark->Top());
    mark->Tag = SetTagSize(mark->Tag, mark->Width(), mark->Height());
    mark->setVisible(true);
    mark->ZOrder(0);
    // The owner is stored as the player number, for example "1", which CellOwnTag reads back.
    pic->Tag = SetOwnTag(pic->Tag, QByteArray::number(player));
}

void frmPic3inRow::OnRelayout() {
    relayoutRows(PicListStartSize(BoardSize));
    // Marks stay centred on their frames whatever the rounding of the scale.
    for (int i = 0; i < BoardSize; ++i)
        if (game_.owner(i) != Free)
            kit::CentreOn(Label1Mark(i), Label1(i)->Left(), Label1(i)->Top(), Label1(i)->Width(), Label1(i)->Height());
    // Relayout can change stacking, so the panel is sent behind again.
    keepPanelBehind();
}
