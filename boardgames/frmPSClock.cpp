/*
 * Runs an against-the-clock board where numbered tiles play prompt sounds and lettered pictures
 * answer them. build() creates every control array once with MaxPairs slots. layBoard then fills
 * the first PairCount slots from a deal, hides the rest, places them from PSLayout and returns the
 * answer pictures with the order they are shown in. TileClick and PictureClick leave selection and
 * judging to game_ and only restyle controls according to the event in the Result it returns.
 * disableBoard closes play by disabling the two controls that every click handler checks.
 */
#include "boardgames/frmPSClock.h"
#include "boardgames/BoardKit.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/Shape.h"
#include "platform/Timer.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"

using namespace againstclock;

// Passes the form name and the PictureSound family to ClockForm, then builds all controls so that
// every array slot exists before layBoard indexes it.
frmPSClock::frmPSClock() : ClockForm(QStringLiteral("frmPSClock"), Family::PictureSound) { build(); }

void frmPSClock::build() {
    setCaption("Against the Clock");
    buildDecoration({2355, 720, 6975, 6855, 3555, 4440, 4200, 6795, 2400, 615, 615, 360, 240, 10935, 7815,
                     QColor(253, 154, 81), QColor(253, 154, 81)});
    buildClock();
    Label4 = kit::MakeLabel(this, "Label4", -1, 6720, 150, 2670, 285,
                            {.font = "Arial", .size = 12, .bold = true, .fore = Brown, .align = 1, .backStyle = 0});
    Label5 = kit::MakeLabel(this, "Label5", -1, 9600, 90, 615, 615,
                            {.caption = "0", .font = "Arial", .size = 20.25, .bold = true, .fore = Brown,
                             .backStyle = 0});
    // ZOrder(0) is used throughout to raise a control; this raises Label3 above the two labels
    // just created.
    Label3->ZOrder(0);
    // All images start at one spot; layBoard moves the used ones and hides the others, so these
    // positions only hold until a board is laid.
    for (int i = 0; i < MaxPairs; ++i) {
        auto* pic = new Image(this, "Image1", i);
        pic->setStretch(true);
        pic->Move(7440 + 120, 1080 + 120, 1335, 1335);
        Image1.add(pic);
        // The Enabled check means a picture removed by a right answer, or disabled by
        // disableBoard, no longer reacts.
        pic->Click = [this, i] {
            if (Image1(i)->Enabled()) PictureClick(i);
        };
    }
    for (int i = 0; i < MaxPairs; ++i) {
        // Letters belong to slots, not to pictures: slot 0 is always A and slot 3 is always D,
        // whatever picture the deal puts there.
        auto* letter = kit::MakeLabel(this, "Label2", i, 7440, 1080, 330, 330,
                                      {.caption = QByteArray(1, char('A' + i)), .font = "Arial", .size = 14.25,
                                       .bold = true, .back = PaleYellow, .align = 2});
        Label2.add(letter);
    }
    for (int i = 0; i < MaxPairs; ++i) {
        // Bodies start hidden; layBoard makes visible only the first PairCount of them.
        auto* body = kit::MakeShape(this, "ShapeLabel1", i, 6480, 360, 735, 735,
                                    {.backStyle = 1, .fillStyle = 0, .fill = PaleYellow, .back = PaleYellow,
                                     .borderStyle = 0, .visible = false});
        body->setShape(4);
        ShapeLabel1.add(body);
        // Starting grid of four rows, with columns stepping leftwards: i=5 gives left
        // 4560-1440=3120 and top 600+1440=2040.
        auto* number = kit::MakeLabel(this, "Label1", i, 4560.0 - 1440 * (i / 4), 600.0 + 1440 * (i % 4), 1395, 1365,
                                      {.font = "Arial", .size = 24, .bold = true, .back = Pink, .align = 2,
                                       .backStyle = 0, .borderStyle = 0});
        Label1.add(number);
        number->Click = [this, i] {
            if (Label1(i)->Enabled()) TileClick(i);
        };
        // Gated on the tile's number label, so once a right answer disables that label its catcher
        // stops working too.
        auto* c1 = coverLabel("CoverLabel1", i, 6120, 1080, 1095, 735);
        CoverLabel1.add(c1);
        c1->Click = [this, i] {
            if (Label1(i)->Enabled()) TileClick(i);
        };
        // Gated on the picture rather than on the catcher itself, which keeps it in step with the
        // picture's own click.
        auto* c2 = coverLabel("CoverLabel2", i, 7440, 1080, 1095, 735);
        CoverLabel2.add(c2);
        c2->Click = [this, i] {
            if (Image1(i)->Enabled()) PictureClick(i);
        };
    }
    MediaPlayer1 = new MediaPlayer(this, "MediaPlayer1");
    MediaPlayer1->Move(0, 8040, 735, 135);
    MediaPlayer1->setVisible(false);
    buildFrame({11040, 11460, 5880, 11040, 6360, 11460, 6360, 11040, 6840, 11040, 7440, 795, 495});
    setFrontRule(FrontRule::Fixed, "frmPSFront");
    HelpText = -168;
}

// n is the number of pairs in play; slots from n up to MaxPairs stay hidden for this board.
ClockForm::Keys frmPSClock::layBoard(const boardgames::PairDeal& d) {
    const int n = PairCount;

    std::vector<QByteArray> shown;
    boardgames::DealtEntries(d, n, PicSoundSoundPaths, PicSoundPicturePaths, PromptSounds, AnswerPictures, shown);
    // Sized one past MaxPairs and filled with -1, so any position without a dealt picture reads
    // -1.
    PictureOrder.assign(size_t(MaxPairs + 1), -1);
    for (int a = 0; a < n; ++a) {
        // Position a shows the picture of tile d.order[a].
        PictureOrder[size_t(a)] = d.order[size_t(a)];
        kit::LoadCellPicture(Image1(a), shown[size_t(a)]);
    }
    for (int i = n; i < MaxPairs; ++i)
        for (Control* c : std::initializer_list<Control*>{Image1(i), Label1(i), Label2(i)}) c->setVisible(false);

    geometry = PSLayout(n);
    const PSGeometry& g = geometry;
    for (int i = 0; i < n; ++i) {
        const Box& t = g.tiles[size_t(i)];
        ShapeLabel1(i)->Move(t.left, t.top, t.width, t.height);
        CoverLabel1(i)->Move(t.left, t.top, t.width, t.height);
        Label* number = Label1(i);
        number->setCaption(QByteArray::number(i + 1));
        number->setLeft(t.left);
        number->setWidth(t.width);
        number->setWordWrap(true);
        // Auto-size runs after word wrap is set, so Height reflects the wrapped caption before it
        // is used for centring.
        number->setAutoSize(true);
        // Centres the number vertically: a tile at top 600 with height 1365 and a label 555 high
        // gets top 600+405=1005.
        number->setTop(t.top + (t.height - number->Height()) / 2);
        const Box& c = g.pictures.cells[size_t(i)];
        // The catcher is 120 smaller than the cell; the image is inset by 120 and shrunk by 360,
        // so a 1695 cell gives a 1335 image.
        CoverLabel2(i)->Move(c.left, c.top, c.width - 120, c.height - 120);
        Label2(i)->Move(c.left, c.top);
        Image1(i)->Move(c.left + 120, c.top + 120, c.width - 360, c.height - 360);
    }
    // Stacking: each tile's body, number and catcher, then its picture's catcher.
    for (int i = 0; i < n; ++i) {
        // Each ZOrder(0) raises a control above the ones before it, so the order listed puts the
        // catcher on top of the number and the number on top of the body.
        for (Control* c : std::initializer_list<Control*>{ShapeLabel1(i), Label1(i), CoverLabel1(i), CoverLabel2(i)}) {
            c->setVisible(true);
            c->ZOrder(0);
        }
    }
    // The player needs no setting of its own; the call is kept for the files
    // and callers that expect it.
    MediaPlayer1->setDispatchProperty(19, 0);

    return {AnswerPictures, shown};
}

void frmPSClock::OnRelayout() {
    Label4->setAutoSize(true);
}

// Back and fill colours are both set so the shape shows one even colour in either state.
void frmPSClock::tileLook(int i, bool selected) {
    Label1(i)->setForeColor(selected ? QColor(255, 0, 0) : QColor(0, 0, 0));
    const QColor body = selected ? QColor(255, 255, 255) : PaleYellow;
    ShapeLabel1(i)->setBackColor(body);
    ShapeLabel1(i)->setFillColor(body);
}

void frmPSClock::TileClick(int p) {
    // Controls exist for MaxPairs slots, so indices past the dealt pairs are turned away here.
    if (p < 0 || p >= PairCount) return;
    const Game::Result r = game_.clickPrompt(p);
    // Only a fresh tile selection changes the board; any other event leaves it as it is.
    if (r.event != Game::Event::PromptSelected) return;
    // Stopping first keeps the previous prompt from overlapping the new one.
    MediaPlayer1->Stop();
    if (r.previous >= 0) tileLook(r.previous, false);
    tileLook(p, true);
    kit::PlayCellSound(MediaPlayer1, PromptSounds[size_t(p)]);
}

void frmPSClock::PictureClick(int a) {
    if (a < 0 || a >= PairCount) return;
    const Game::Result r = game_.clickAnswer(a);
    if (r.event == Game::Event::Ignored) return;   // no tile selected
    MediaPlayer1->Stop();
    // The tile loses its highlight whether the answer was right or wrong; a wrong answer stops at
    // the next line with both sides still in play.
    tileLook(r.prompt, false);
    if (r.event != Game::Event::Right) return;
    // On a right answer the tile and the picture are both taken off the board; disabling the
    // number also closes its catcher's gate.
    Label1(r.prompt)->setEnabled(false);
    Label1(r.prompt)->setCaption("");
    Label1(r.prompt)->setVisible(false);
    ShapeLabel1(r.prompt)->setVisible(false);
    CoverLabel1(r.prompt)->setVisible(false);
    Image1(a)->setVisible(false);
    Label2(a)->setVisible(false);
    CoverLabel2(a)->setVisible(false);
    afterRight(r);
}

// Every click handler checks either Label1 or Image1, so disabling both shuts all click paths.
void frmPSClock::disableBoard() {
    for (int i = 0; i < PairCount; ++i) {
        Label1(i)->setEnabled(false);
        Image1(i)->setEnabled(false);
    }
}
