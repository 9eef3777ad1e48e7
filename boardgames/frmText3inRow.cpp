/*
 * Builds and runs three in a row on a text or grid file. build() creates MaxCells cells, each a
 * box, a text label and a letter, plus the list, turn marks, scores and frame. Form_Load() sizes
 * the board, places the first BoardSize cells and deals texts to cells and list by
 * ThreeInARowSide. Presses go to game_ through CellClick, and markRow, claimCell and unmarkCell
 * are overrides that show selections and claims. A claimed cell keeps its owner, font size and
 * place in its text label's Tag, which CellOwnTag and OnRelayout read back.
 */
#include "boardgames/frmText3inRow.h"
#include "match/ExercisePictures.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Shape.h"
#include "shell/LayoutTag.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/TextFitting.h"
#include <cmath>

using namespace threeinrow;

frmText3inRow::frmText3inRow() : ThreeInARowForm(QStringLiteral("frmText3inRow")) { build(); }

void frmText3inRow::build() {
    setCaption("3 in a Row");
    buildBackground(120, 7455);

    for (int i = 0; i < MaxCells; ++i) {
        // Cells fill rows of four. For example, i = 6 gives left 600 + 2·1740 = 4080 and top 1320
        // + 1560 = 2880.
        const double left = 600 + (i % 4) * 1740, top = 1320 + (i / 4) * 1560;
        auto* back = kit::MakeLabel(this, "Label1Back", i, left, top, 1635, 1275,
                {.fore = kit::Grey, .back = kit::White});
        Label1Back.add(back);
        auto* text = kit::MakeLabel(this, "Label1", i, left, top, 1635, 1275,
                {.size = 9.75, .bold = true, .fore = kit::Grey, .align = 2, .backStyle = 0});
        Label1.add(text);
        // The letter sits 240 above its cell and reads "A" for cell 0, "B" for cell 1, and so on.
        auto* letter = kit::MakeLabel(this, "Label8", i, left, top - 240, 315, 375,
                {.caption = QByteArray(1, char('A' + i)), .size = 9.75, .bold = true, .fore = kit::White,
                 .backStyle = 0});
        Label8.add(letter);
        // The box forwards only while its cell is free. The text forwards every press and leaves
        // the decision to game_.clickCell, which may return Ignored.
        back->Click = [this, i] {
            if (game_.owner(i) == Free) CellClick(i);
        };
        text->Click = [this, i] { CellClick(i); };
    }
    buildList(7920, 1080, 3390, 345, 375);
    for (Label* l : Label2.members()) l->setFontSize(15);

    // Only the first two Label3s get a player's mark and colour. The third is moved with the
    // scores and painted in the panel's colour in Form_Load.
    for (int p = 0; p < 3; ++p) {
        auto* l = kit::MakeLabel(this, "Label3", p, 2640 + p * 1200, 240, 1095, 1095,
                {.size = 48, .bold = true, .back = kit::White, .align = 2});
        if (p < 2) {
            l->setCaption(PlayerMarks[size_t(p)]);
            l->setForeColor(PlayerColors[size_t(p)]);
        }
        Label3.add(l);
    }
    buildScores({5070, 540, 300, 495, 21.75, 5100, 540, 840, 420, 375, 18, true});

    buildFrame({120, 600, 7680, 375, 8400, 7680, 8880, 7680, 375, 9360, 7680, 1095, 375, 10560, 7680, 1215, 375});
    Command4 = new CommandButton(this, "Command4");
    Command4->Move(5880, 7680, 1095, 375);
    attachCaptionButton(Command4, 105);
    Command4->Click = [this] { Flip_Click(); };
    buildHideShow(7080, 7680);
    setFrontRule(FrontRule::TextOrGrid);
    HelpText = -145;
}

QByteArray frmText3inRow::CellOwnTag(int i) const { return GetOwnTag(Label1(i)->Tag); }

// BoardSize must be set from ItemsInPlay before startLoad deals. A failed startLoad leaves the
// form unplaced.
void frmText3inRow::Form_Load() {
    BoardSize = BoardSizeFor(ItemsInPlay);
    boardgames::PairDeal d;
    if (!startLoad(ItemCount, d)) return;
    if (FileLabelBase == 900) Command4->setFontSize(Command4->FontSize() - 1);

    geometry = TextLayout(BoardSize);
    const TextGeometry& g = geometry;
    // A nonzero buttonShift moves Flip and the show/hide pictures left together.
    if (g.buttonShift != 0)
        for (Control* c : std::initializer_list<Control*>{Command4, ShowStuffImage, HideStuffImage})
            c->setLeft(c->Left() - g.buttonShift);
    // Every cell is reset and its Tag cleared, so marks and owners from an earlier game go. Only
    // the first BoardSize cells are then shown and moved.
    for (int i = 0; i < MaxCells; ++i) {
        const bool shown = i < BoardSize;
        Label1Back(i)->setVisible(shown);
        Label1(i)->setVisible(shown);
        Label8(i)->setVisible(shown);
        Label1(i)->setBorderStyle(0);
        Label1(i)->setBackStyle(0);
        Label1(i)->Tag.clear();
        if (!shown) continue;
        const Box& b = g.cells[size_t(i)];
        Label1Back(i)->Move(b.left, b.top, b.width, b.height);
        Label1Back(i)->setCaption("");
        Label1(i)->Move(b.left, b.top, b.width, b.height);
        Label8(i)->Move(b.left, b.top - 240);
        // Bringing the box to the front and then the text keeps the text above its box.
        Label1Back(i)->ZOrder(0);
        Label1(i)->ZOrder(0);
    }
    placeRows(g.rows, 60, 120, 120);
    hideUnusedSlots();
    // Turn marks move by turnShift; score labels and the third Label3 move by scoreShift.
    Label3(0)->setLeft(Label3(0)->Left() + g.turnShift);
    Label3(1)->setLeft(Label3(1)->Left() + g.turnShift);
    for (ControlArray<Label>* a : {&Label4, &Label5})
        for (Label* l : a->members()) l->setLeft(l->Left() + g.scoreShift);
    Label3(2)->setLeft(Label3(2)->Left() + g.scoreShift);
    Label3(2)->setBackColor(Panel->BackColor());

    // The deal: cells and list by the side the front or Flip chose.
    boardgames::DealtEntries(d, BoardSize, PromptItems, AnswerItems, PromptTexts, AnswerTexts, ShuffledAnswers);
    // Any side but "right" counts as left. Left puts prompts on the cells and shuffled answers in
    // the list; right does the reverse.
    const bool left = ThreeInARowSide != "right";
    for (int i = 0; i < BoardSize; ++i) {
        Label1(i)->setCaption(left ? PromptTexts[size_t(i)] : ShuffledAnswers[size_t(i)]);
        Label2(i)->setCaption(left ? ShuffledAnswers[size_t(i)] : PromptTexts[size_t(i)]);
    }

    LayoutScale = 1;
    // List text gets the first row's width less 120.
    AnswerTextWidth = g.rows[0].width - 120;
    for (int j = 0; j < BoardSize; ++j) fitRow(j, AnswerTextWidth, TextListStartSize(BoardSize));
    for (int i = 0; i < BoardSize; ++i) fitCell(i, false);

    // The keys follow the side chosen above, so game_ compares what the cells and list actually
    // show.
    startGame(left ? AnswerTexts : ShuffledAnswers, left ? ShuffledAnswers : AnswerTexts, MoveOrder::Either);
    keepPanelBehind();
    FrameLoadEnd(false);
}

// Fits a cell's text into its box. The start size is 18, or 48 for a claimed cell, times
// LayoutScale. The text may use 90% of the box width, e.g. 0.9 × 1635 rounds to 1472. Its height
// is limited by the room CellTextRoom gives below the letter's reach.
void frmText3inRow::fitCell(int i, bool claimed) {
    const double s = LayoutScale;
    Label* t = Label1(i);
    Label* b = Label1Back(i);
    const double start = std::round(s * (claimed ? 48 : 18));
    const double reach = Label8(i)->Top() + Label8(i)->Height() - b->Top();
    const double room = CellTextRoom(t->Caption(), b->Height(), reach);
    t->setAutoSize(false);
    t->setFontSize(FitFontToBox(t->Caption(), std::round(0.9 * b->Width()), std::round(room), start, 1));
    t->setWordWrap(true);
    // Narrowing by 60·s and insetting by 30·s centres the wrapped text across the box; the last
    // line centres it down.
    t->setWidth(b->Width() - 60 * s);
    t->setAutoSize(true);
    t->setLeft(b->Left() + 30 * s);
    t->setTop(b->Top() + (b->Height() - t->Height()) / 2);
}

// Presses game_ ignores change nothing. Otherwise the previous selection is reset and the cell's
// text takes the current player's colour. Any result beyond a plain selection goes to
// handleRowResult.
void frmText3inRow::CellClick(int i) {
    const Game::Result r = game_.clickCell(i);
    if (r.event == Game::Event::Ignored) return;
    if (r.previous >= 0) unmarkCell(r.previous);
    Label1(i)->setForeColor(PlayerColors[size_t(r.player)]);
    if (r.event != Game::Event::CellSelected) handleRowResult(r);
}

void frmText3inRow::unmarkCell(int cell) {
    // Owned cells keep their claimed colours.
    if (game_.owner(cell) != Free) return;
    Label1(cell)->setForeColor(kit::Grey);
    Label1Back(cell)->setBackColor(kit::White);
}

void frmText3inRow::markRow(int j, bool selected) {
    Label2(j)->setBackStyle(0);
    Shape1(j)->setBackColor(kit::White);
    Label2(j)->setForeColor(selected ? PlayerColors[size_t(game_.currentPlayer())] : kit::Grey);
}

// The text is hidden while it becomes the player's mark at 48·LayoutScale and the box takes the
// player's colour. Font size, owner, place and size are written into the Tag so OnRelayout and
// CellOwnTag can recover them.
void frmText3inRow::claimCell(int cell, int, int player) {
    const double s = LayoutScale;
    Label* t = Label1(cell);
    Label* b = Label1Back(cell);
    t->setVisible(false);
    kit::SetMark(t, PlayerMarks[size_t(player)], 48 * s);
    b->setBackColor(PlayerColors[size_t(player)]);
    t->setAutoSize(false);
    t->setWidth(b->Width() - 60 * s);
    kit::CentreOn(t, b->Left(), b->Top(), b->Width(), b->Height());
    Label8(cell)->setVisible(false);
    t->Tag = SetTagFontSize(t->Tag, t->FontSize());
    t->Tag = SetOwnTag(t->Tag, QByteArray::number(player));
    t->Tag = SetTagLeftTop(t->Tag, t->Left(), t->Top());
    t->Tag = SetTagSize(t->Tag, t->Width(), t->Height());
    t->setVisible(true);
}

// A side that is not "left" becomes "left", and "left" becomes "right"; RestartActivity then
// starts the activity again.
void frmText3inRow::Flip_Click() {
    ThreeInARowSide = ThreeInARowSide == "left" ? "right" : "left";
    RestartActivity();
}

void frmText3inRow::OnRelayout() {
    for (int j = 0; j < BoardSize; ++j) fitRow(j, AnswerTextWidth, TextListStartSize(BoardSize));
    // A cell whose own tag is anything but "-1" is fitted as claimed, starting from 48.
    for (int i = 0; i < BoardSize; ++i) fitCell(i, GetOwnTag(Label1(i)->Tag) != "-1");
    keepPanelBehind();
}
