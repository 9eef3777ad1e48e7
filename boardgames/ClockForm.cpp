/*
 * Implements the parts of the against-the-clock forms that do not depend on the family: building
 * the clock, decoration and frame, dealing and starting the game, ticking the clock and fitting
 * row texts. Form_Load runs startLoad, which deals or declines, then the form's layBoard, which
 * places the pairs and returns the keys, then startGame, which builds the againstclock::Game and
 * enables Timer1. Each Timer1 tick goes through game_.tick and updates Label3. Label3, Label4,
 * Label5 and Timer1 are used without null checks in the load and the game, so they have to exist
 * before Form_Load runs.
 */
#include "boardgames/ClockForm.h"
#include "platform/Basic.h"
#include "platform/Label.h"
#include "platform/Shape.h"
#include "platform/Timer.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/TextFitting.h"
#include <cmath>
#include <QPointer>

using namespace againstclock;

const QColor ClockForm::Orange = QColor(255, 128, 0);       // &H0080FF
const QColor ClockForm::PaleYellow = QColor(255, 255, 128); // &H80FFFF
const QColor ClockForm::DarkRed = QColor(128, 0, 0);        // &H000080
const QColor ClockForm::Brown = QColor(128, 64, 0);         // &H004080
const QColor ClockForm::FormBack = QColor(255, 192, 128);   // &H80C0FF
const QColor ClockForm::Pink = QColor(255, 192, 192);       // &HC0C0FF

// Only the picture and sound families set SteppedLayout; every family is a timed game.
ClockForm::ClockForm(const QString& name, Family family) : BoardForm(name), family_(family) {
    Move(0, 0, 12000, 8714);
    setBackColor(FormBack);
    TimedGame = true;
    SteppedLayout = family == Family::Picture || family == Family::Sound;
}

namespace {
// The same colour c goes to fill and back with border style 0, and the outline is chosen
// afterwards through setShape with style.
Shape* filled(Form* f, const char* name, int index, int style, double l, double t, double w, double h,
              const QColor& c) {
    auto* s = kit::MakeShape(f, name, index, l, t, w, h,
                             {.backStyle = 1, .fillStyle = 0, .fill = c, .back = c, .borderStyle = 0});
    s->setShape(style);
    return s;
}
} // namespace

Shape* ClockForm::rowShape(int i, double left, double top, double width, double height, const char* name) {
    return kit::MakeShape(this, name, i, left, top, width, height, {.backStyle = 1, .fillStyle = 0, .fill = PaleYellow, .back = PaleYellow});
}

Label* ClockForm::rowNumber(int i, double left, double top, double width, double height) {
    return kit::MakeLabel(this, "Label7", i, left, top, width, height,
                          {.caption = QByteArray::number(i + 1), .font = "Arial", .size = 15,
                           .fore = QColor(255, 0, 0), .align = 1, .backStyle = 0});
}

Label* ClockForm::coverLabel(const char* name, int i, double left, double top, double width, double height) {
    return kit::MakeLabel(this, name, i, left, top, width, height, {.backStyle = 0, .visible = false});
}

void ClockForm::buildDecoration(const Decoration& d) {
    // Back to front, in the order they are made.
    Shape4.add(filled(this, "Shape4", 1, 0, d.backLeft, d.backTop, d.backWidth, d.backHeight, QColor(254, 169, 105)));
    // The inner Shape4(0) sits 120 in on each side, so a back 6000 wide gives an inner shape 5760
    // wide starting 120 further right.
    Shape4.add(filled(this, "Shape4", 0, 4, d.backLeft + 120, d.backTop + 120, d.backWidth - 240,
                      d.backHeight - 240, QColor(253, 154, 81)));
    BigShape = filled(this, "BigShape", -1, 3, d.bigLeft, d.bigTop, d.bigWidth, d.bigHeight, QColor(252, 138, 63));
    Shape3.add(filled(this, "Shape3", 1, 2, d.ovalLeft, d.ovalTop, 4455, 1215, QColor(252, 138, 63)));
    Shape3.add(filled(this, "Shape3", 2, 2, d.ovalLeft, d.ovalTop + 240, 4455, 1215, d.oval2));
    Shape2.add(filled(this, "Shape2", 0, 3, d.dotLeft0, d.dotTop, d.dotWidth, d.dotHeight, d.dots));
    Shape2.add(filled(this, "Shape2", 1, 3, d.dotLeft1, d.dotTop, d.dotWidth, d.dotHeight, d.dots));
}

void ClockForm::buildClock() {
    // The clock frame is given index 0 of Shape3, while buildDecoration gives the two ovals
    // indices 1 and 2.
    Shape3.add(filled(this, "Shape3", 0, 4, 10320, 120, 1455, 1455, Orange));
    Label3 = kit::MakeLabel(this, "Label3", -1, 10440, 240, 1215, 1215,
                            {.font = "Arial", .size = 48, .bold = true, .fore = QColor(255, 255, 255),
                             .back = Orange, .align = 2});
    Timer1 = new Timer(this, "Timer1");
    // One tick per 1000 ms makes each tick one second of the clock; the timer stays off until
    // startGame enables it.
    Timer1->setInterval(1000);
    Timer1->TimerEvent = [this] { Timer1_Timer(); };
}

void ClockForm::buildFrame(const Places& p) {
    // The "-" and "+" buttons and both pictures are 375 square, and Restart and Return share one
    // button size.
    BoardForm::buildFrame({p.lessLeft, p.moreLeft, p.lessTop, 375, p.resizeLeft, p.resizeTop, p.helpLeft, p.helpTop, 375,
                           p.restartLeft, p.restartTop, p.buttonWidth, p.buttonHeight, p.returnLeft, p.returnTop,
                           p.buttonWidth, p.buttonHeight},
                          {.name = QStringLiteral("Arial")}, "Timer2", ItemStep::ByOne);
}

bool ClockForm::dealPairs(boardgames::PairDeal& out) {
    PairCount = ItemsInPlay;
    // PairCount comes from ItemsInPlay, and a count outside LeastPairs..MaxPairs declines before
    // anything is drawn.
    if (PairCount < LeastPairs || PairCount > MaxPairs) return false;
    // The generator is reseeded before every deal, so each load draws afresh.
    basic::Random::randomize();
    out = boardgames::DealPairs(ItemCount, PairCount);
    return out.ok;
}

bool ClockForm::startLoad(boardgames::PairDeal& d) {
    if (!dealPairs(d)) {
        // declined_ lets declined() report the refusal after DeclineActivity has run; returning
        // false keeps Form_Load from laying a board.
        declined_ = true;
        DeclineActivity();
        return false;
    }
    FrameLoadStart(114);
    Label4->setCaption(LabelText(107));
    return true;
}

void ClockForm::Form_Load() {
    boardgames::PairDeal d;
    // The order matters: layBoard relies on PairCount from the deal, startGame needs the keys
    // layBoard returns, and FrameLoadEnd comes last.
    if (!startLoad(d)) return;
    Keys keys = layBoard(d);
    startGame(std::move(keys.prompts), std::move(keys.answers));
    FrameLoadEnd(false);
}

void ClockForm::placeScoreCaption() {
    Label4->setWordWrap(true);
    Label4->setAutoSize(true);
    // Centres Label4 on Label5 down: with Label5 at top 7300 and 600 high, and Label4 400 high,
    // Label4's top becomes 7400.
    Label4->setTop(Label5->Top() + (Label5->Height() - Label4->Height()) / 2);
}

void ClockForm::placeWordRow(int i, const Box& r) {
    Shape1(i)->Move(r.left, r.top, r.width, r.height);
    Label7(i)->setLeft(r.left);
    // The text is moved 540 in from the row's left and made 600 narrower, which leaves room for
    // the row number set at the row's left.
    Label2(i)->Move(r.left + 540, r.top, r.width - 600, r.height);
    CoverLabel2(i)->Move(r.left, r.top, r.width, r.height);
    // The cover spans the whole row and is made visible so that it takes the row's clicks.
    CoverLabel2(i)->setVisible(true);
    Label2(i)->setCaption(ShuffledAnswers[size_t(i)]);
}

void ClockForm::startGame(std::vector<QByteArray> promptKeys, std::vector<QByteArray> answerKeys) {
    // Text and picture games accept either side first; the others ignore an answer click until a
    // prompt is selected.
    const Order order = family_ == Family::Text || family_ == Family::Picture ? Order::Either : Order::TileFirst;
    // Example: eight pairs give 28 seconds on the text form and floor(7 * 4.5) = 31 on the sound
    // form.
    game_ = Game(std::move(promptKeys), std::move(answerKeys), order, StartSeconds(family_, PairCount));
    Label3->setCaption(QByteArray::number(game_.secondsLeft()));
    showScore();
    Timer1->setEnabled(true);
}

void ClockForm::showScore() { Label5->setCaption(QByteArray::number(game_.matchedCount())); }

void ClockForm::afterRight(const Game::Result& r) {
    showScore();
    // Only the pair that completes the board carries finished; earlier right pairs just update the
    // score.
    if (!r.finished) return;
    Timer1->setEnabled(false);
    ShowOwnMessageBox(this, FinishedText(game_.secondsLeft()), FinishedTitle(family_), "Okay", " ", " ", " ", "");
}

void ClockForm::Timer1_Timer() {
    const Game::Tick t = game_.tick(PausedWhileMinimised());
    // Stopped means the game is no longer running, so the timer is turned off for good.
    if (t == Game::Tick::Stopped) {
        Timer1->setEnabled(false);
        return;
    }
    // A skipped tick while minimised leaves the clock and its caption as they are.
    if (t == Game::Tick::Skipped) return;
    Label3->setCaption(QByteArray::number(game_.secondsLeft()));
    // A TimeUp tick has already shown 0 on the clock before the box below appears.
    if (t != Game::Tick::TimeUp) return;
    Timer1->setEnabled(false);
    // The QPointer turns null if the form is deleted while the box is up, so disableBoard runs
    // only on a form that still exists.
    QPointer<ClockForm> self(this);
    ShowOwnMessageBox(this, TimeUpText(), QByteArray(), "Okay", " ", " ", " ", "");
    if (self) disableBoard();
}

// Only Timer1 is reported as a game timer; PlacementTimer is not among them.
std::vector<Timer*> ClockForm::GameTimers() const { return {Timer1}; }

void ClockForm::Form_Unload(int& cancel) {
    (void)cancel;
    // Unload never cancels; Timer1 is checked because it stays null until buildClock has run.
    if (Timer1) Timer1->setEnabled(false);
}

void ClockForm::fitRowText(Label* text, Shape* box, double textWidth, int startSize) {
    const double s = LayoutScale;
    const double width = std::round(s * textWidth);
    // Width and start size are scaled by LayoutScale and rounded: at scale 1.5, a text width of
    // 3000 and a start of 20 become 4500 and 30.
    const int size = FitFontToBox(text->Caption(), width, std::round(box->Height()), std::round(s * startSize), 1);
    // A label that sizes itself lays its text out again at every setting:
    // it sizes itself once, when it has them all.
    text->setAutoSize(false);
    text->setWordWrap(true);
    text->setWidth(width);
    text->setFontSize(size);
    text->setAutoSize(true);
    // When the fitted text is still clipped, it is held to a box 15 scaled units shorter and
    // centred in that reduced room instead of the full box.
    if (text->Clipped()) {
        // A row shares its foot with the next row's top edge: lines cut at
        // the row are cut above that edge.
        const double room = box->Height() - 15 * s;
        HoldLabelToBox(text, width, room);
        text->setTop(box->Top() + (room - text->Height()) / 2);
        return;
    }
    centreDown(text, box);
}

void ClockForm::centreDown(Label* label, Shape* box) {
    // Example: a box at top 1000 and 600 high with a label 200 high puts the label's top at 1200.
    label->setTop(box->Top() + (box->Height() - label->Height()) / 2);
}

void ClockForm::rowLook(Label* text, Shape* box, bool selected) {
    // Selected rows show dark red on white, others black on pale yellow; back and fill change
    // together so that the box shows one colour.
    text->setForeColor(selected ? DarkRed : QColor(0, 0, 0));
    box->setBackColor(selected ? QColor(255, 255, 255) : PaleYellow);
    box->setFillColor(selected ? QColor(255, 255, 255) : PaleYellow);
}
