/*
 * Plays three in a row on sound entries: lettered squares play the dealt sounds, and a numbered
 * list shows their answers shuffled. build() creates every control for MaxCells once. Form_Load
 * sets the side, sizes the board, places the first BoardSize squares and rows from SoundLayout,
 * deals sounds and answers and starts the game with the square chosen first. CellClick selects a
 * square and plays its sound, and claimCell stops the sound and marks the square. A cell's owner
 * lives in its letter label's Tag, which CellOwnTag reads.
 */
#include "boardgames/frmSound3inRow.h"
#include "match/ExercisePictures.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/Shape.h"
#include "shell/LayoutTag.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include <cmath>

using namespace threeinrow;

frmSound3inRow::frmSound3inRow() : ThreeInARowForm(QStringLiteral("frmSound3inRow")) { build(); }

void frmSound3inRow::build() {
    setCaption("3 in a Row");
    buildBackground(240, 7275);

    selectlabel = kit::MakeLabel(this, "selectlabel", -1, 6600, 120, 855, 615,
            {.back = kit::SoundHighlight, .visible = false});

    for (int i = 0; i < MaxCells; ++i) {
        // Four columns with a 1560 step: i=5 gives left 240+1560=1800 and top 1320+1560=2880.
        const double left = 240 + (i % 4) * 1560, top = 1320 + (i / 4) * 1560;
        auto* square = new Label(this, "label1press", i);
        square->Move(left, top, 1515, 1515);
        square->setBackColor(kit::White);
        label1press.add(square);
        auto* letter = kit::MakeLabel(this, "Label1", i, left, top, 1515, 1515,
                {.bold = true, .fore = kit::Grey, .align = 2, .backStyle = 0});
        Label1.add(letter);
        square->Click = [this, i] {
            const QColor c = label1press(i)->BackColor();
            // Only a white (free) or highlighted (selected) square passes its click on; any other
            // back colour makes the click do nothing.
            if (c == kit::White || c == selectlabel->BackColor()) CellClick(i);
        };
        letter->Click = [this, i] { CellClick(i); };
    }
    buildList(6975, 360, 4560, 435, 435);
    for (int i = 0; i < MaxCells; ++i) {
        Shape1(i)->setBorderStyle(1);
        Shape1(i)->setBorderColor(kit::PanelColour);
        Label2(i)->setBackColor(kit::SoundRowBack);
        auto* cover = new Label(this, "CoverLabel2", i);
        cover->Move(6495, 360 + i * 435, 5160, 435);
        cover->setBackStyle(0);
        CoverLabel2.add(cover);
        // A row cover only reacts while its answer label is enabled and visible.
        cover->Click = [this, i] {
            if (Label2(i)->Enabled() && Label2(i)->Visible()) RowClick(i);
        };
    }

    for (int p = 0; p < 2; ++p) {
        // Two player marks, 1080 apart, with a score label on each side.
        Label3.add(playerMark(p, 2280 + p * 1080, 360, 975, 975, 42));
        auto* score = kit::MakeLabel(this, "Label5", p, p == 0 ? 1200 : 4560, 1080, 855, 255,
                {.size = 12, .bold = true, .fore = kit::White, .align = p == 0 ? 1 : 0, .backStyle = 0});
        Label5.add(score);
    }
    MediaPlayer1 = new MediaPlayer(this, "MediaPlayer1");
    MediaPlayer1->Move(240, 7320, 615, 375);
    MediaPlayer1->setVisible(false);

    buildFrame({360, 840, 7680, 375, 8040, 7680, 8520, 7680, 375, 9000, 7680, 1215, 375, 10320, 7680, 1215, 375});
    buildHideShow(7560, 7680);
    setFrontRule(FrontRule::Fixed, "frmSoundFront");
    HelpText = -157;
    SteppedLayout = true;
}

QByteArray frmSound3inRow::CellOwnTag(int i) const { return GetOwnTag(Label1(i)->Tag); }

QByteArray frmSound3inRow::scoreText(int player) const {
    // Each score reads as the player's mark, " = ", then the score, so a score of 3 ends in " =
    // 3".
    return PlayerMarks[size_t(player)] + " = " + QByteArray::number(game_.score(player));
}

void frmSound3inRow::Form_Load() {
    // Set before startLoad, so it is in place while the load runs.
    ThreeInARowSide = "right";
    BoardSize = BoardSizeFor(ItemsInPlay);
    boardgames::PairDeal d;
    if (!startLoad(ItemCount, d)) return;

    geometry = SoundLayout(BoardSize);
    const SoundGeometry& g = geometry;
    // Every Tag is cleared, so no cell has a recorded owner until a claim writes one.
    for (int i = 0; i < MaxCells; ++i) {
        const bool shown = i < BoardSize;
        label1press(i)->setVisible(shown);
        Label1(i)->setVisible(shown);
        Label1(i)->Tag.clear();
        if (!shown) continue;
        const Box& b = g.squares[size_t(i)];
        label1press(i)->Move(b.left, b.top, b.width, b.height);
        // Squares are reset to white so that their click gate lets them through.
        label1press(i)->setBackColor(kit::White);
        label1press(i)->ZOrder(0);
        Label1(i)->setBorderStyle(0);
        Label1(i)->setBackStyle(0);
    }
    // Letters are raised after all the squares, which puts every letter above every square.
    for (int i = 0; i < BoardSize; ++i) Label1(i)->ZOrder(0);
    for (int j = 0; j < BoardSize; ++j) {
        const Box& b = g.rows[size_t(j)];
        Shape1(j)->Move(b.left, b.top, b.width, b.height);
        // The answer text starts 600 right of the list edge, where the number sits.
        Label2(j)->Move(g.listLeft + 600, b.top, b.width - 240, b.height);
        Label7(j)->setLeft(g.listLeft);
        Label7(j)->setTop(b.top);
        coverlabel(j)->Move(b.left - 360, b.top, b.width + 360, b.height);
        coverlabel(j)->ZOrder(0);
    }
    hideUnusedSlots();
    // The row covers belong to this form, so their unused slots are hidden here as well.
    for (int i = BoardSize; i < MaxCells; ++i) CoverLabel2(i)->setVisible(false);
    if (g.scoresOverList) {
        Label5(0)->setLeft(g.score0Left);
        Label3(0)->setLeft(g.turn0Left);
        Label3(1)->setLeft(g.turn1Left);
        Label5(1)->setLeft(g.score1Left);
    }

    // The deal: sounds behind the squares, their answers down the list.
    boardgames::DealtEntries(d, BoardSize, SoundPaths, AnswerItems, PromptSounds, AnswerTexts, ShuffledAnswers);
    for (int i = 0; i < BoardSize; ++i) {
        Label2(i)->setCaption(ShuffledAnswers[size_t(i)]);
        Label* letter = Label1(i);
        // Letters are auto-sized at 18 points and then centred on their square; OnRelayout does
        // the centring again after a scale change.
        letter->setFontSize(18);
        letter->setCaption(QByteArray(1, char('A' + i)));
        letter->setWordWrap(false);
        letter->setAutoSize(true);
        const Box& b = g.squares[size_t(i)];
        kit::CentreOn(letter, b.left, b.top, b.width, b.height);
    }

    LayoutScale = 1;
    // The answer width comes from the first row after the move above, which is its row width minus
    // 240.
    AnswerTextWidth = Label2(0)->Width();
    for (int j = 0; j < BoardSize; ++j) {
        fitRowAndNumber(j, PicListStartSize(BoardSize));
        const Box& b = g.rows[size_t(j)];
        // Each cover spans from the list edge over the number and row, 600 wider than the row, and
        // is raised after fitting so that it stays on top.
        CoverLabel2(j)->Move(g.listLeft, b.top, b.width + 600, b.height);
        CoverLabel2(j)->setVisible(true);
        CoverLabel2(j)->ZOrder(0);
    }

    // CellFirst means an answer can only be taken after a square has been chosen.
    startGame(AnswerTexts, ShuffledAnswers, MoveOrder::CellFirst);
    keepPanelBehind();
    FrameLoadEnd(false);
}

void frmSound3inRow::CellClick(int i) {
    const Game::Result r = game_.clickCell(i);
    if (r.event != Game::Event::CellSelected) return;   // a claimed square
    // The previous square goes back to white and grey unless it is owned.
    if (r.previous >= 0) unmarkCell(r.previous);
    label1press(i)->setBackColor(selectlabel->BackColor());
    Label1(i)->setForeColor(kit::White);
    // The square shows the highlight with a white letter while its prompt sound plays.
    kit::PlayCellSound(MediaPlayer1, PromptSounds[size_t(i)]);
}

void frmSound3inRow::unmarkCell(int cell) {
    // Owned squares keep their mark's look.
    if (game_.owner(cell) != Free) return;
    Label1(cell)->setForeColor(kit::Grey);
    label1press(cell)->setBackColor(kit::White);
}

void frmSound3inRow::markRow(int j, bool selected) {
    Label2(j)->setForeColor(selected ? kit::White : kit::Grey);
    Label2(j)->setBackStyle(selected ? 1 : 0);
    // Selection shows as white text on the highlight colour; otherwise grey text on white.
    Shape1(j)->setBackColor(selected ? selectlabel->BackColor() : kit::White);
}

void frmSound3inRow::claimCell(int cell, int, int player) {
    // The prompt sound stops before the square is marked.
    MediaPlayer1->Stop();
    markSquare(Label1(cell), label1press(cell), player);
}

void frmSound3inRow::OnRelayout() {
    relayoutRows(PicListStartSize(BoardSize));
    // Letters, and marks on claimed squares, are recentred on their squares at the new scale.
    for (int i = 0; i < BoardSize; ++i)
        kit::CentreOn(Label1(i), label1press(i)->Left(), label1press(i)->Top(), label1press(i)->Width(),
                      label1press(i)->Height());
    keepPanelBehind();
}
