/*
 * Draws the gallows-style hangman stage: ten lines and a round head start faint grey, and each
 * miss repaints in white the pieces that GallowsPiecesOfMiss gives for the miss count. Three
 * timers run the endings. Timer1 takes the gallows down and then starts Timer2, which swaps the
 * drawn figure for a picture, hops it and the word box, and calls FinishWord(true). Timer3 turns
 * everything red, shakes the red figure and the word, then shows the play text and calls
 * FinishWord(false). Each move made during play is written back into the control's Tag, and OnNext
 * puts every moved or hidden piece back before the next word.
 */
#include "spellgames/frmOLDHangman.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Line.h"
#include "platform/Shape.h"
#include "platform/Timer.h"
#include "shell/LayoutTag.h"
#include "shell/ModuleState.h"
#include "spellgames/SpellGamePictures.h"

using namespace spelling;

const QColor frmOLDHangman::Faint = QColor(0x40, 0x40, 0x40);

namespace {
struct GallowsLineEnds { double x1, y1, x2, y2; };
// Ends of Line1(0) to Line1(9) in design twips, in the same index order that paintPiece and the
// pieces returned by GallowsPiecesOfMiss use.
constexpr GallowsLineEnds GallowsLines[10] = {
    {360, 5880, 2160, 5880},  {960, 5760, 960, 480},   {360, 480, 5160, 480},   {960, 1680, 2160, 480},
    {4680, 480, 4680, 1320},  {4680, 2040, 4680, 3360}, {4560, 2160, 3840, 3000}, {4800, 2160, 5520, 3000},
    {4680, 3360, 3840, 4680}, {4680, 3360, 5400, 4680},
};
const QColor GallowsWhite(255, 255, 255);
const QColor GallowsRed(255, 0, 0);
} // namespace

frmOLDHangman::frmOLDHangman() : HangmanForm(QStringLiteral("frmOLDHangman"), HangStyle::Gallows) {
    setCaption("Hangman");
    for (int i = 0; i < 10; ++i) {
        // Each line joins the "Line1" array under index i, so Line1(i) later finds the ends from
        // GallowsLines[i].
        auto* l = new ::Line(this, "Line1", i);
        const GallowsLineEnds& e = GallowsLines[i];
        l->setEnds(e.x1, e.y1, e.x2, e.y2);
        l->setBorderWidth(10);
        l->setBorderStyle(1);
        l->setBorderColor(Faint);
        Line1.add(l);
    }
    Shape1 = new Shape(this, "Shape1");
    Shape1->setShape(3);
    Shape1->Move(4320, 1320, 735, 735);
    Shape1->setBorderStyle(6);
    Shape1->setBorderWidth(10);
    Shape1->setBorderColor(Faint);
    // Both figures share one rectangle and start hidden: Image1 is shown by the hop, Image2 by the
    // loss.
    Image1 = new Image(this, "Image1");
    Image1->setStretch(true);
    Image1->Move(3720, 1200, 1890, 3555);
    Image1->setPicture(pictures::WhiteFigure());
    Image1->setVisible(false);
    Image2 = new Image(this, "Image2");
    Image2->setStretch(true);
    Image2->Move(3720, 1200, 1890, 3555);
    Image2->setPicture(pictures::RedFigure());
    Image2->setVisible(false);
    build({308, -127, QColor(0, 0, 0), 3120, 5280, 7935, 1095, 2, 5040, 5760, 1575, 495,
           {360, 315, 555, 120, 315, 555, 120, 375, 615, 0}});
    // Intervals for the three endings: the take-down steps slowest and the hop fastest.
    Timer1->setInterval(200);
    Timer2->setInterval(20);
    Timer3->setInterval(50);
}

void frmOLDHangman::paintPiece(int line, const QColor& c) {
    // An index with no line in the array is ignored rather than dereferenced.
    if (::Line* l = Line1(line)) l->setBorderColor(c);
}

void frmOLDHangman::paintHead(const QColor& c) { Shape1->setBorderColor(c); }

void frmOLDHangman::moveKept(Control* c, double dx, double dy) {
    // dx and dy are design twips, so at a LayoutScale of 1.5 a dx of 120 moves the control 180
    // units right.
    const double s = LayoutScale;
    c->Move(c->Left() + dx * s, c->Top() + dy * s);
    c->Tag = SetTagLeftTop(c->Tag, c->Left(), c->Top());
}

void frmOLDHangman::OnMiss() {
    const GallowsPieces p = GallowsPiecesOfMiss(game.Misses);
    for (int line : p.lines) paintPiece(line, GallowsWhite);
    if (p.head) paintHead(GallowsWhite);
}

// Resets the stage: lines hidden by the take-down are shown again, the head goes back from the
// loss's 120-twip shift, and the figure and word box return from the hop.
void frmOLDHangman::OnNext() {
    const double s = LayoutScale;
    for (int i = 0; i < 10; ++i) {
        paintPiece(i, Faint);
        Line1(i)->setVisible(true);
        Line1(i)->Tag = SetTagVisible(Line1(i));
    }
    paintHead(Faint);
    Shape1->setVisible(true);
    Shape1->setLeft(LayoutOffsetX + 4320 * s);
    Shape1->Tag = SetTagLeftTop(Shape1->Tag, Shape1->Left(), Shape1->Top());
    Image1->setVisible(false);
    Image1->Move(LayoutOffsetX + 3720 * s, 1200 * s);
    Image1->Tag = SetTagLeftTop(Image1->Tag, Image1->Left(), Image1->Top());
    l5back->Move(LayoutOffsetX + 3120 * s, 5280 * s);
    l5back->Tag = SetTagLeftTop(l5back->Tag, l5back->Left(), l5back->Top());
    if (Label* word = currentWordLabel()) {
        FitWordLabel(word);
        word->Tag = SetTagLeftTop(word->Tag, word->Left(), word->Top());
    }
}

// The take-down: the gallows goes piece by piece while the figure is drawn whole.
void frmOLDHangman::Timer1_Timer() {
    // While minimised the tick is skipped, not stopped, so the ending resumes where it was.
    if (PausedWhileMinimised()) return;
    const TakeDownTick t = TakeDownStep(HangWinCountdown);
    if (t.done) {
        Timer1->setEnabled(false);
        // HopCountdown must be reset before Timer2 starts, or the hop would begin from the last
        // word's finished count.
        HopCountdown = HopStart;
        Timer2->setEnabled(true);
        return;
    }
    Line1(t.hideLine)->setVisible(false);
    paintPiece(t.drawLine, GallowsWhite);
    if (t.drawHead) paintHead(GallowsWhite);
}

// The hop of the freed figure.
void frmOLDHangman::Timer2_Timer() {
    if (PausedWhileMinimised()) return;
    const HopTick t = HopStep(HopCountdown);
    if (t.showPicture) {
        Image1->setVisible(true);
        for (int i = 5; i <= 9; ++i) Line1(i)->setVisible(false);
        Shape1->setVisible(false);
    } else {
        moveKept(Image1, t.figureDx, t.figureDy);
    }
    Image1->Tag = SetTagLeftTop(Image1->Tag, Image1->Left(), Image1->Top());
    if (Label* word = currentWordLabel()) moveKept(word, t.boxDx, t.boxDy);
    moveKept(l5back, t.boxDx, t.boxDy);
    if (t.done) {
        Timer2->setEnabled(false);
        Image1->setVisible(false);
        FinishWord(true);
    }
}

// The loss: all red, the red figure trembling.
void frmOLDHangman::Timer3_Timer() {
    if (PausedWhileMinimised()) return;
    const GallowsLossTick t = GallowsLossStep(HangLossTicks);
    Label* word = currentWordLabel();
    if (t.turnRed) {
        Image2->setVisible(true);
        for (int i = 0; i < 10; ++i) paintPiece(i, GallowsRed);
        paintHead(GallowsRed);
    }
    // Until done, the red figure moves only vertically while the word turns red and shakes
    // together with its box.
    if (!t.done) {
        moveKept(Image2, 0, t.figureDy);
        word->setForeColor(GallowsRed);
        moveKept(word, t.boxDx, t.boxDy);
        moveKept(l5back, t.boxDx, t.boxDy);
        return;
    }
    Image2->setVisible(false);
    // OnNext later puts the head back at its design left.
    moveKept(Shape1, 120, 0);
    word->setCaption(game.playText());
    FitWordLabel(word);
    word->Tag = SetTagLeftTop(word->Tag, word->Left(), word->Top());
    Timer3->setEnabled(false);
    FinishWord(false);
}

QPixmap frmOLDHangman::PendingToken() const { return pictures::GreyFigureToken(); }
QPixmap frmOLDHangman::WonToken() const { return pictures::TokenBitmap(112); }
QPixmap frmOLDHangman::LostToken() const { return pictures::TokenBitmap(111); }
