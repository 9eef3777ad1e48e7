/*
 * Runs an against-the-clock board on picture entries: lettered picture tiles in a grid and a
 * numbered column of shuffled answer words, matched in either order. build() creates MaxPairs of
 * every control once. layBoard deals entries, places the first PairCount from PictureLayout, hides
 * the rest and returns the answer texts with the shuffled list. PictureClick and WordClick pass
 * clicks to game_ and move the highlights, and judged clears or restores both sides once an
 * attempt is complete. A tile counts as selected while its frame's BackStyle is 1, which shows the
 * red back.
 */
#include "boardgames/frmPicClock.h"
#include "boardgames/BoardKit.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Shape.h"
#include "platform/Timer.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include <cmath>

using namespace againstclock;

frmPicClock::frmPicClock() : ClockForm(QStringLiteral("frmPicClock"), Family::Picture) { build(); }

void frmPicClock::build() {
    setCaption("Against The Clock - Picture Exercise");
    buildDecoration({1560, 720, 6975, 6855, 2760, 4440, 3360, 6000, 2400, 615, 615, 360, 240, 10815, 7695,
                     QColor(253, 154, 81), QColor(253, 154, 81)});
    for (int i = 0; i < MaxPairs; ++i) Shape1.add(rowShape(i, 7320, 1800 + 360 * i, 4500, 375));
    Label4 = kit::MakeLabel(this, "Label4", -1, 8160, 660, 1095, 570,
                            {.font = "Arial", .size = 12, .bold = true, .fore = Brown, .align = 1, .backStyle = 0});
    Label5 = kit::MakeLabel(this, "Label5", -1, 9360, 720, 615, 495,
                            {.caption = "0", .font = "Arial", .size = 20.25, .fore = Brown, .align = 2,
                             .backStyle = 0});
    for (int i = 0; i < MaxPairs; ++i) {
        // Starting grid of four rows, with columns stepping leftwards: i=5 gives left
        // 5520-1800=3720 and top 120+1800=1920.
        auto* frame = kit::MakeLabel(this, "Label1", i, 5520 - 1800 * (i / 4), 120 + 1800 * (i % 4), 1695, 1695,
                {.back = QColor(255, 0, 0), .backStyle = 0});
        Label1.add(frame);
        auto* pic = new Image(this, "Image1", i);
        pic->setStretch(true);
        // The picture sits 120 inside its frame on each side.
        pic->Move(frame->Left() + 120, frame->Top() + 120, 1455, 1455);
        Image1.add(pic);
        pic->Click = [this, i] {
            if (Image1(i)->Enabled()) PictureClick(i);
        };
        auto* letter = kit::MakeLabel(this, "Label8", i, frame->Left(), frame->Top(), 330, 330,
                                      {.font = "Arial", .size = 14.25, .bold = true, .fore = QColor(255, 0, 0),
                                       .back = PaleYellow, .align = 2});
        Label8.add(letter);
        letter->Click = [this, i] {
            if (Image1(i)->Enabled()) PictureClick(i);
        };
    }
    for (int i = 0; i < MaxPairs; ++i) {
        auto* word = kit::MakeLabel(this, "Label2", i, 7800, 1800 + 360 * i, 3975, 255,
                                    {.font = "Arial", .size = 9.75, .backStyle = 0});
        Label2.add(word);
        // No gate here; WordClick checks Enabled itself.
        word->Click = [this, i] { WordClick(i); };
        Label7.add(rowNumber(i, 7320, 1800 + 360 * i, 375, 375));
    }
    buildClock();
    for (int i = 0; i < MaxPairs; ++i) {
        auto* c = coverLabel("CoverLabel2", i, 7560, 0, 2415, 855);
        CoverLabel2.add(c);
        // Gated on the word label, so a matched word's cover stops reacting.
        c->Click = [this, i] {
            if (Label2(i)->Enabled()) WordClick(i);
        };
    }
    buildFrame({8040, 8520, 7680, 9000, 7680, 9480, 7680, 9960, 7680, 10920, 7680, 855, 375});
    setFrontRule(FrontRule::Fixed, "frmPicFront");
    HelpText = -180;
}

ClockForm::Keys frmPicClock::layBoard(const boardgames::PairDeal& d) {
    const int n = PairCount;
    // The score caption is placed before laying the board and again on each relayout.
    placeScoreCaption();

    boardgames::DealtEntries(d, n, PicturePaths, AnswerItems, PromptPictures, AnswerTexts, ShuffledAnswers);

    geometry = PictureLayout(n);
    const PictureGeometry& g = geometry;
    for (int i = 0; i < n; ++i) {
        const Box& c = g.grid.cells[size_t(i)];
        // The frame is 120 smaller than its cell; the image is inset by 120 and shrunk by 360.
        Label1(i)->Move(c.left, c.top, c.width - 120, c.height - 120);
        Label8(i)->Move(c.left, c.top);
        Image1(i)->Move(c.left + 120, c.top + 120, c.width - 360, c.height - 360);
        kit::LoadCellPicture(Image1(i), PromptPictures[size_t(i)]);
        Label8(i)->setCaption(QByteArray(1, char('A' + i)));
        placeWordRow(i, g.words.rows[size_t(i)]);
    }
    for (int i = n; i < MaxPairs; ++i)
        for (Control* c : std::initializer_list<Control*>{Label1(i), Label2(i), Label7(i), Image1(i), Label8(i),
                                                          Shape1(i)})
            c->setVisible(false);
    // Rounds the box width less 600: 3975.4 gives 3375.
    AnswerTextWidth = std::round(g.words.boxWidth - 600);
    LayoutScale = 1;
    fitRows();

    return {AnswerTexts, ShuffledAnswers};
}

void frmPicClock::fitRows() {
    for (int i = 0; i < PairCount; ++i) {
        // The starting font size shrinks as pairs grow: 16 pairs start at 15 and 8 pairs at 23.
        fitRowText(Label2(i), Shape1(i), AnswerTextWidth, 31 - PairCount);
        // The number is auto-sized first so that its own height is used when centring it on the
        // row shape.
        Label7(i)->setAutoSize(true);
        centreDown(Label7(i), Shape1(i));
    }
}

void frmPicClock::OnRelayout() {
    fitRows();
    placeScoreCaption();
}

// Checks that the slot exists before reading its style.
bool frmPicClock::TileSelected(int i) const { return Label1(i) && Label1(i)->BackStyle() == 1; }

void frmPicClock::tileLook(int i, bool selected) { Label1(i)->setBackStyle(selected ? 1 : 0); }

void frmPicClock::PictureClick(int i) {
    if (i < 0 || i >= PairCount) return;
    const Game::Result r = game_.clickPrompt(i);
    // Only an Ignored result leaves the highlights alone.
    if (r.event == Game::Event::Ignored) return;
    if (r.previous >= 0) tileLook(r.previous, false);
    tileLook(i, true);
    // Any event beyond a plain selection means a word was already chosen, so the attempt is
    // judged.
    if (r.event != Game::Event::PromptSelected) judged(r);
}

void frmPicClock::WordClick(int a) {
    // The Enabled check turns away words already matched, whose labels judged disabled.
    if (a < 0 || a >= PairCount || !Label2(a)->Enabled()) return;
    const Game::Result r = game_.clickAnswer(a);
    if (r.event == Game::Event::Ignored) return;
    if (r.previous >= 0) rowLook(Label2(r.previous), Shape1(r.previous), false);
    rowLook(Label2(a), Shape1(a), true);
    if (r.event != Game::Event::AnswerSelected) judged(r);
}

void frmPicClock::judged(const Game::Result& r) {
    tileLook(r.prompt, false);
    // Both sides lose their highlight whatever the verdict; a wrong pair stops at the next line
    // with both still in play.
    rowLook(Label2(r.answer), Shape1(r.answer), false);
    if (r.event != Game::Event::Right) return;
    // A right pair is cleared on both sides: the tile loses its caption and picture, and the word
    // row is emptied and hidden.
    Label1(r.prompt)->setEnabled(false);
    Label1(r.prompt)->setCaption("");
    Image1(r.prompt)->setEnabled(false);
    Image1(r.prompt)->setPicture(QPixmap());
    Label8(r.prompt)->setVisible(false);
    Label2(r.answer)->setCaption("");
    Label2(r.answer)->setEnabled(false);
    Shape1(r.answer)->setVisible(false);
    Label7(r.answer)->setVisible(false);
    afterRight(r);
}

// Letter clicks check the picture and word covers check the word label, so disabling these two
// closes every click path.
void frmPicClock::disableBoard() {
    for (int i = 0; i < PairCount; ++i) {
        Image1(i)->setEnabled(false);
        Label2(i)->setEnabled(false);
    }
}
