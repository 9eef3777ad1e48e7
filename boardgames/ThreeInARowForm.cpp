/*
 * Provides the window side of a three-in-a-row game whose rules live in game_. It builds the
 * background panel, the player marks and scores, and a list of up to MaxCells clickable text rows.
 * Each row has a box, a number and a transparent cover. It then places, fits and relayouts these
 * rows. startLoad deals the items and declines the activity if the deal fails. startGame creates
 * the game with a random first player. A row click goes to game_.clickRow; the result either moves
 * the row highlight or, once judged, claims or clears a cell, removes a used row and refreshes
 * turn and scores. The hide and show pictures toggle listHidden_, which blocks row clicks.
 */
#include "boardgames/ThreeInARowForm.h"
#include "match/ExercisePictures.h"
#include "platform/Basic.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Shape.h"
#include "shell/LayoutTag.h"
#include "shell/ModuleState.h"
#include "shell/TextFitting.h"
#include <cmath>

using namespace threeinrow;

// The two player colours are used by playerMark, showTurn and markSquare.
ThreeInARowForm::ThreeInARowForm(const QString& name) : BoardForm(name) {
    PlayerColors = {kit::PlayerColour(0), kit::PlayerColour(1)};
}

void ThreeInARowForm::buildBackground(double panelTop, double panelHeight, const char* panelName) {
    // The form is fixed at 12000 x 8714, and the panel spans its whole width at the given top and
    // height.
    Move(0, 0, 12000, 8714);
    setBackColor(kit::FormColour);
    Panel = kit::MakeShape(this, panelName, -1, 0, panelTop, 12000, panelHeight,
                           {.backStyle = 1, .back = kit::PanelColour, .borderStyle = 0});
}

// Creates player p's mark as a control named Label3 with index p. It shows the letter in the
// player's colour on white, the look showTurn gives the current player.
Label* ThreeInARowForm::playerMark(int p, double left, double top, double width, double height, double points) {
    return kit::MakeLabel(this, "Label3", p, left, top, width, height,
                          {.caption = PlayerMarks[size_t(p)], .size = points, .bold = true,
                           .fore = PlayerColors[size_t(p)],
                           .back = kit::White, .align = 2});
}

void ThreeInARowForm::buildScores(const ScorePlaces& s) {
    for (int p = 0; p < 2; ++p) {
        // Player 1's head and score stand headStep and scoreStep right of player 0's.
        Label4.add(kit::MakeLabel(this, "Label4", p, s.headLeft + p * s.headStep, s.headTop, s.headSide, s.headSide,
                                  {.caption = PlayerMarks[size_t(p)], .size = s.headPoints, .bold = true,
                                   .fore = kit::White, .align = 2, .backStyle = 0}));
        Label5.add(kit::MakeLabel(this, "Label5", p, s.scoreLeft + p * s.scoreStep, s.scoreTop, s.scoreWidth,
                                  s.scoreHeight,
                                  {.caption = "0", .size = s.scorePoints,
                                   .bold = s.scoreBold ? std::optional<bool>(true) : std::nullopt, .fore = kit::White,
                                   .align = 2, .backStyle = 0}));
    }
}

void ThreeInARowForm::buildList(double firstLeft, double firstTop, double width, double height, double pitch) {
    // Every slot up to MaxCells is built; hideUnusedSlots hides those from BoardSize on.
    for (int i = 0; i < MaxCells; ++i) {
        auto* box = new Shape(this, "Shape1", i);
        box->Move(firstLeft, firstTop + i * pitch, width, height);
        box->setBackStyle(1);
        box->setBackColor(kit::White);
        box->setBorderStyle(0);
        Shape1.add(box);
        // The text sits 60 inside each side of its box. The number stands 400 left of the box, and
        // the cover spans from 360 left of the box to its right edge.
        auto* text = kit::MakeLabel(this, "Label2", i, firstLeft + 60, firstTop + i * pitch, width - 120, height,
                {.size = 9.75, .fore = kit::Grey, .backStyle = 0});
        Label2.add(text);
        auto* number = kit::MakeLabel(this, "Label7", i, firstLeft - 400, firstTop + i * pitch, 300, height,
                {.caption = QByteArray::number(i + 1), .size = 9.75, .bold = true, .fore = kit::White, .align = 1,
                 .backStyle = 0});
        number->setAutoSize(true);
        Label7.add(number);
        auto* cover = new Label(this, "coverlabel", i);
        cover->Move(firstLeft - 360, firstTop + i * pitch, width + 360, height);
        cover->setBackStyle(0);
        coverlabel.add(cover);
        // Clicks on the cover or the text are dropped for a disabled (used) or hidden row.
        cover->Click = [this, i] {
            if (Label2(i)->Enabled() && Label2(i)->Visible()) RowClick(i);
        };
        text->Click = [this, i] {
            if (Label2(i)->Enabled() && Label2(i)->Visible()) RowClick(i);
        };
    }
}

void ThreeInARowForm::buildFrame(const kit::FramePlaces& p, const ItemButtonFont& font) {
    BoardForm::buildFrame(p, font, "Timer1", ItemStep::BoardSize);
}

void ThreeInARowForm::showTurn() {
    const int current = game_.currentPlayer();
    for (int p = 0; p < 2; ++p) {
        Label* l = Label3(p);
        if (!l) continue;
        // The current player's mark shows its colour on white. The other's takes the panel colour
        // with the form colour as text, so it blends into the panel.
        if (p == current) {
            l->setBackColor(kit::White);
            l->setForeColor(PlayerColors[size_t(p)]);
        } else {
            l->setBackColor(Panel->BackColor());
            l->setForeColor(BackColor());
        }
    }
}

bool ThreeInARowForm::deal(int itemCount, boardgames::PairDeal& out) {
    // Reseeds the random source before each deal.
    basic::Random::randomize();
    out = boardgames::DealPairs(itemCount, BoardSize);
    return out.ok;
}

bool ThreeInARowForm::startLoad(int itemCount, boardgames::PairDeal& d) {
    // A failed deal sets declined_ and declines the activity; the false return tells the caller to
    // stop loading.
    if (!deal(itemCount, d)) {
        declined_ = true;
        DeclineActivity();
        return false;
    }
    FrameLoadStart(104);
    return true;
}

void ThreeInARowForm::buildHideShow(double left, double top) {
    exercisepictures::MakeHideShow(this, left, top, HideStuffImage, ShowStuffImage);
    HideStuffImage->Click = [this] { HideStuff_Click(); };
    ShowStuffImage->Click = [this] { ShowStuff_Click(); };
}

void ThreeInARowForm::startGame(std::vector<QByteArray> cellKeys, std::vector<QByteArray> rowKeys,
                                MoveOrder order) {
    // The first player is 0 or 1 at random. Turn and score labels are refreshed at once to match
    // the new game.
    const int first = basic::Random::below(2);
    game_ = Game(BoardSize, std::move(cellKeys), std::move(rowKeys), first, order);
    showTurn();
    showScores();
}

void ThreeInARowForm::showScores() {
    for (int p = 0; p < 2; ++p)
        if (Label5(p)) Label5(p)->setCaption(scoreText(p));
}

void ThreeInARowForm::removeRow(int j) {
    // Disabling the text marks the row as used; the click handlers and ShowStuff_Click test
    // Enabled.
    Label2(j)->setCaption("");
    Label2(j)->setEnabled(false);
    Label2(j)->setVisible(false);
    Shape1(j)->setVisible(false);
    Label7(j)->setVisible(false);
}

void ThreeInARowForm::placeRows(const std::vector<Box>& rows, double textInset, double textWidthLess,
                                double numberGap) {
    for (int i = 0; i < int(rows.size()); ++i) {
        const Box& b = rows[size_t(i)];
        Shape1(i)->Move(b.left, b.top, b.width, b.height);
        Label2(i)->Move(b.left + textInset, b.top, b.width - textWidthLess, b.height);
        // Auto-size comes before reading Width, so the number's right edge stands numberGap left
        // of the box for any caption width.
        Label7(i)->setAutoSize(true);
        Label7(i)->Move(b.left - numberGap - Label7(i)->Width(), b.top);
        coverlabel(i)->Move(b.left - 360, b.top, b.width + 360, b.height);
        coverlabel(i)->ZOrder(0);
    }
}

void ThreeInARowForm::hideUnusedSlots() {
    // The null checks skip slots missing from the arrays.
    for (int i = BoardSize; i < MaxCells; ++i) {
        for (ControlArray<Label>* a : {&Label2, &Label7, &coverlabel})
            if (Label* l = (*a)(i)) l->setVisible(false);
        if (Shape* s = Shape1(i)) s->setVisible(false);
    }
}

void ThreeInARowForm::fitRow(int j, double textWidth, int startSize) {
    const double s = LayoutScale;
    Label* text = Label2(j);
    Shape* box = Shape1(j);
    // The text width and the start size are scaled by LayoutScale and rounded. FitFontToBox picks
    // the size that fits the caption in that width and the box height.
    const double width = std::round(s * textWidth);
    text->setWordWrap(true);
    text->setAutoSize(true);
    text->setWidth(width);
    text->setFontSize(FitFontToBox(text->Caption(), width, std::round(box->Height()), std::round(s * startSize), 1));
    // The width is set again after the font changes, since auto-size may have resized the label.
    // The text is then centred vertically in its box.
    text->setWidth(width);
    text->setTop(box->Top() + (box->Height() - text->Height()) / 2);
}

void ThreeInARowForm::fitRowAndNumber(int j, int startSize) {
    fitRow(j, AnswerTextWidth, startSize);
    Label* n = Label7(j);
    n->setAutoSize(true);
    n->setTop(Shape1(j)->Top() + (Shape1(j)->Height() - n->Height()) / 2);
}

void ThreeInARowForm::relayoutRows(int startSize) {
    for (int j = 0; j < BoardSize; ++j) {
        Shape* box = Shape1(j);
        // Heights are cut down to multiples of 15; e.g. 500 becomes 495. Each later box's top is
        // the previous box's top plus its own height. The cover then follows the box before text
        // and number are refitted.
        box->setHeight(std::floor(box->Height() / 15) * 15);
        if (j > 0) box->setTop(Shape1(j - 1)->Top() + box->Height());
        coverlabel(j)->Move(coverlabel(j)->Left(), box->Top(), coverlabel(j)->Width(), box->Height());
        fitRowAndNumber(j, startSize);
    }
}

void ThreeInARowForm::markSquare(Label* mark, Label* square, int player) {
    const double s = LayoutScale;
    // The mark stays hidden while it is resized and centred. It starts at 50 scaled points and
    // grows to the square's height less 240 scaled. Its font size goes into Tag before centring;
    // owner, position and size go in after, so Tag holds the final placement.
    mark->setVisible(false);
    kit::SetMark(mark, PlayerMarks[size_t(player)], 50 * s);
    square->setBackColor(PlayerColors[size_t(player)]);
    kit::GrowMark(mark, 50 * s, square->Height() - 240 * s);
    mark->Tag = SetTagFontSize(mark->Tag, mark->FontSize());
    kit::CentreOn(mark, square->Left(), square->Top(), square->Width(), square->Height());
    mark->setVisible(true);
    mark->Tag = SetOwnTag(mark->Tag, QByteArray::number(player));
    mark->Tag = SetTagLeftTop(mark->Tag, mark->Left(), mark->Top());
    mark->Tag = SetTagSize(mark->Tag, mark->Width(), mark->Height());
}

void ThreeInARowForm::RowClick(int j) {
    // Clicks are ignored while the list is hidden, out of range, or on a used or hidden row.
    // RowSelected only moves the highlight from the previous row. A judged click highlights the
    // row before its result is handled.
    if (listHidden_ || j < 0 || j >= BoardSize) return;
    if (!Label2(j)->Enabled() || !Label2(j)->Visible()) return;
    const Game::Result r = game_.clickRow(j);
    if (r.event == Game::Event::Ignored) return;
    if (r.event == Game::Event::RowSelected) {
        if (r.previous >= 0) markRow(r.previous, false);
        markRow(j, true);
        return;
    }
    markRow(j, true);
    handleRowResult(r);
}

void ThreeInARowForm::handleRowResult(const Game::Result& r) {
    // A right answer claims the cell for r.player and removes the row. A wrong one clears the cell
    // mark and the row highlight. The turn display is refreshed either way, the scores only on a
    // right answer, and afterJudged runs last.
    if (r.event == Game::Event::Right) {
        claimCell(r.cell, r.row, r.player);
        removeRow(r.row);
    } else {
        unmarkCell(r.cell);
        markRow(r.row, false);
    }
    showTurn();
    if (r.event == Game::Event::Right) showScores();
    afterJudged(r);
}

void ThreeInARowForm::HideStuff_Click() {
    // listHidden_ makes RowClick ignore clicks. The covers stay in place, but their handlers test
    // the text's visibility.
    listHidden_ = true;
    ShowStuffImage->setVisible(true);
    HideStuffImage->setVisible(false);
    for (int i = 0; i < BoardSize; ++i) {
        Label2(i)->setVisible(false);
        Shape1(i)->setVisible(false);
        Label7(i)->setVisible(false);
    }
}

void ThreeInARowForm::ShowStuff_Click() {
    listHidden_ = false;
    HideStuffImage->setVisible(true);
    ShowStuffImage->setVisible(false);
    for (int i = 0; i < BoardSize; ++i) {
        if (!Label2(i)->Enabled()) continue;   // a used row stays gone
        Label2(i)->setVisible(true);
        Shape1(i)->setVisible(true);
        Label7(i)->setVisible(true);
    }
}

void ThreeInARowForm::keepPanelBehind() {
    // The panel keeps its top and is stretched to the form's current width.
    Panel->Move(0, Panel->Top(), Width());
    Panel->ZOrder(1);
}

void ThreeInARowForm::Form_Unload(int& cancel) {
    (void)cancel;
    StopMedia();
}
