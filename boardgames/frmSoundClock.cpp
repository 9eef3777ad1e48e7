/*
 * Builds and runs the against-the-clock board for a sound file. build() creates MaxPairs sets of
 * tiles and answer rows once. layBoard() shows and places the first PairCount of them for a deal.
 * The click handlers pass presses to game_ and show its results. TileClick selects a tile and
 * plays its sound. AnswerClick judges an answer row against the selected tile, and a right pair
 * clears both tile and row before afterRight runs. OnRelayout refits letters, rows and the score
 * caption, and disableBoard freezes the board.
 */
#include "boardgames/frmSoundClock.h"
#include "boardgames/BoardKit.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/Shape.h"
#include "platform/Timer.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include <QPainter>
#include <QRadialGradient>
#include <cmath>

using namespace againstclock;

frmSoundClock::frmSoundClock() : ClockForm(QStringLiteral("frmSoundClock"), Family::Sound) { build(); }

// The gradient is centred at (75,75) with radius 106, about the half-diagonal of the 150-pixel
// square (75·√2 ≈ 106), so the deeper pink reaches the corners.
QPixmap frmSoundClock::TilePicture() {
    QPixmap p(150, 150);
    QPainter g(&p);
    QRadialGradient shade(75, 75, 106);
    shade.setColorAt(0, QColor(255, 232, 238));
    shade.setColorAt(1, QColor(236, 120, 160));
    g.fillRect(p.rect(), shade);
    return p;
}

void frmSoundClock::build() {
    setCaption("Against The Clock");
    buildDecoration({1560, 720, 6975, 6855, 2760, 4440, 3360, 5880, 2400, 615, 615, 360, 240, 10815, 7695,
                     QColor(253, 154, 81), QColor(253, 154, 81)});
    // Rows step down by 360 from 1680, so row 3 starts at 2760; each row is 375 high.
    for (int i = 0; i < MaxPairs; ++i) Shape1.add(rowShape(i, 6600, 1680 + 360 * i, 4995, 375));
    Label4 = kit::MakeLabel(this, "Label4", -1, 7680, 660, 1455, 570,
                            {.font = "Arial", .size = 12, .bold = true, .fore = Brown, .align = 1, .backStyle = 0});
    Label5 = kit::MakeLabel(this, "Label5", -1, 9240, 720, 615, 495,
                            {.caption = "0", .font = "Arial", .size = 20.25, .fore = Brown, .align = 2,
                             .backStyle = 0});
    for (int i = 0; i < MaxPairs; ++i) {
        auto* word = kit::MakeLabel(this, "Label2", i, 7050, 1680 + 360 * i, 4455, 255,
                                    {.font = "Arial", .size = 9.75, .back = QColor(255, 255, 192), .backStyle = 0});
        Label2.add(word);
        // AnswerClick does its own range and Enabled checks, so the word label forwards the press
        // without testing.
        word->Click = [this, i] { AnswerClick(i); };
        Label7.add(rowNumber(i, 6600, 1680 + 360 * i, 375, 375));
    }
    buildClock();
    for (int i = 0; i < MaxPairs; ++i) {
        auto* c = coverLabel("CoverLabel2", i, 6480, 0, 2415, 855);
        CoverLabel2.add(c);
        c->Click = [this, i] {
            // A cleared row has its Label2 disabled, so its cover stops forwarding presses.
            if (Label2(i)->Enabled()) AnswerClick(i);
        };
    }
    const QPixmap tile = TilePicture();
    for (int i = 0; i < MaxPairs; ++i) {
        // Tiles fill columns of four, right to left, and top to bottom within a column. For
        // example, i = 5 gives left 4920 − 1560 = 3360 and top 360 + 1560 = 1920.
        const double left = 4920 - 1560 * (i / 4), top = 360 + 1560 * (i % 4);
        // Covers and pictures start hidden; layBoard makes them visible only for the dealt tiles.
        auto* cover = kit::MakeLabel(this, "Label1Cover", i, left, top, 1515, 1515,
                {.back = Pink, .visible = false});
        Label1Cover.add(cover);
        cover->Click = [this, i] { TileClick(i); };
        auto* pic = new Image(this, "Label1Image", i);
        pic->setStretch(true);
        pic->Move(left, top, 1515, 1515);
        pic->setPicture(tile);
        pic->setVisible(false);
        Label1Image.add(pic);
        pic->Click = [this, i] { TileClick(i); };
        auto* letter = kit::MakeLabel(this, "Label1", i, left, top, 1515, i % 4 == 0 ? 1485.0 : 1515.0,
                                      {.font = "Arial", .size = 18, .bold = true, .back = Pink, .align = 2,
                                       .backStyle = 0});
        Label1.add(letter);
        // A matched tile's letter is disabled in AnswerClick, so a press on it is ignored here.
        letter->Click = [this, i] {
            if (Label1(i)->Enabled()) TileClick(i);
        };
    }
    // The player stays hidden: TileClick plays prompt sounds through it, and a right answer stops
    // it.
    MediaPlayer1 = new MediaPlayer(this, "MediaPlayer1");
    MediaPlayer1->Move(4200, 240, 735, 135);
    MediaPlayer1->setVisible(false);
    buildFrame({7560, 8040, 7560, 8520, 7560, 9000, 7560, 9480, 7560, 10560, 7560, 975, 375});
    PlacementTimer->Name = QStringLiteral("Timer3");
    setFrontRule(FrontRule::Fixed, "frmSoundFront");
    HelpText = -156;
}

// Fills the sound and answer lists for PairCount pairs, places the dealt tiles and rows from
// SoundLayout, and hides the row controls beyond them. It returns the answer texts and their
// shuffled order as the keys for ClockForm.
ClockForm::Keys frmSoundClock::layBoard(const boardgames::PairDeal& d) {
    const int n = PairCount;
    placeScoreCaption();

    boardgames::DealtEntries(d, n, SoundPaths, AnswerItems, PromptSounds, AnswerTexts, ShuffledAnswers);

    geometry = SoundLayout(n);
    const SoundGeometry& g = geometry;
    for (int i = 0; i < n; ++i) {
        const Box& c = g.grid.cells[size_t(i)];
        // Picture and cover are 120 smaller than their grid cell in each direction, which leaves a
        // gap between neighbouring tiles.
        Label1Image(i)->Move(c.left, c.top, c.width - 120, c.height - 120);
        Label1Cover(i)->Move(c.left, c.top, c.width - 120, c.height - 120);
        for (Control* t : std::initializer_list<Control*>{Label1Cover(i), Label1Image(i), Label1(i)})
            t->setVisible(true);
        // Tiles are lettered in order: tile 0 is "A", tile 3 is "D".
        Label1(i)->setCaption(QByteArray(1, char('A' + i)));
        placeWordRow(i, g.words.rows[size_t(i)]);
    }
    for (int i = n; i < MaxPairs; ++i)
        for (Control* c : std::initializer_list<Control*>{Label1(i), Label2(i), Label7(i), Shape1(i)})
            c->setVisible(false);
    // The answer text gets the row box width less 600, rounded.
    AnswerTextWidth = std::round(g.words.boxWidth - 600);
    LayoutScale = 1;
    centreLetters();
    fitRows();

    setMousePointer(0);
    return {AnswerTexts, ShuffledAnswers};
}

// With word wrap off and auto size on, each letter takes its caption's own size. It is then
// centred on its tile picture's box.
void frmSoundClock::centreLetters() {
    for (int i = 0; i < PairCount; ++i) {
        Label1(i)->setWordWrap(false);
        Label1(i)->setAutoSize(true);
        Image* pic = Label1Image(i);
        kit::CentreOn(Label1(i), pic->Left(), pic->Top(), pic->Width(), pic->Height());
    }
}

// The starting font size falls as pairs rise: 8 pairs start fitting at 31 − 8 = 23. Each row
// number is put at its row box's left and centred down it.
void frmSoundClock::fitRows() {
    for (int i = 0; i < PairCount; ++i) {
        fitRowText(Label2(i), Shape1(i), AnswerTextWidth, 31 - PairCount);
        Label7(i)->setWordWrap(true);
        Label7(i)->setLeft(Shape1(i)->Left());
        Label7(i)->setAutoSize(true);
        centreDown(Label7(i), Shape1(i));
    }
}

// Repeats the fitting that closes layBoard, so text follows a new size.
void frmSoundClock::OnRelayout() {
    centreLetters();
    fitRows();
    placeScoreCaption();
}

// A selected tile hides its picture and turns its letter and cover opaque pale yellow with a dark
// red letter. Deselecting restores the transparent pink look and the picture.
void frmSoundClock::tileLook(int i, bool selected) {
    Label1(i)->setForeColor(selected ? DarkRed : QColor(0, 0, 0));
    for (Label* l : {Label1(i), Label1Cover(i)}) {
        l->setBackColor(selected ? PaleYellow : Pink);
        l->setBackStyle(selected ? 1 : 0);
    }
    Label1Image(i)->setVisible(!selected);
}

// Out-of-range presses are ignored, and the look changes only when game_ reports a prompt
// selected. A previous tile is reset unless it is the one pressed again. The new tile's sound then
// plays.
void frmSoundClock::TileClick(int p) {
    if (p < 0 || p >= PairCount) return;
    const Game::Result r = game_.clickPrompt(p);
    if (r.event != Game::Event::PromptSelected) return;
    if (r.previous >= 0 && r.previous != p) tileLook(r.previous, false);
    tileLook(p, true);
    kit::PlayCellSound(MediaPlayer1, PromptSounds[size_t(p)]);
}

// Any judged press deselects the tile, right or wrong. On a right pair the sound stops, and tile
// and row are emptied, disabled or hidden so no later press reaches them. Then afterRight takes
// over.
void frmSoundClock::AnswerClick(int a) {
    if (a < 0 || a >= PairCount || !Label2(a)->Enabled()) return;
    const Game::Result r = game_.clickAnswer(a);
    if (r.event == Game::Event::Ignored) return;   // no tile selected
    tileLook(r.prompt, false);
    if (r.event == Game::Event::Right) {
        MediaPlayer1->Stop();
        Label1(r.prompt)->setEnabled(false);
        Label1(r.prompt)->setCaption("");
        Label1Image(r.prompt)->setVisible(false);
        Label1Cover(r.prompt)->setVisible(false);
        Label2(a)->setCaption("");
        Label2(a)->setEnabled(false);
        Label7(a)->setVisible(false);
        Shape1(a)->setVisible(false);
        afterRight(r);
    }
}

// Row numbers and shapes stay enabled; every press path goes through the five controls disabled
// here.
void frmSoundClock::disableBoard() {
    for (int i = 0; i < PairCount; ++i)
        for (Control* c : std::initializer_list<Control*>{Label1(i), Label2(i), Label1Cover(i), Label1Image(i),
                                                          CoverLabel2(i)})
            c->setEnabled(false);
}
