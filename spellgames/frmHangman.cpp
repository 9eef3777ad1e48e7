/*
 * Builds the Flower hangman form on top of HangmanForm. Eight stage drawings are loaded twice: as
 * off-screen picture boxes that are painted from, and as small images used for the tokens.
 * PaintStage scales one stage into Picture1 and records it in painted_. Misses, new words and
 * relayouts all repaint from HangMisses. Timer1 steps the win animation and then hands over to
 * Timer2, which finishes the word as won. Timer3 steps the loss, shows the answer in red, paints
 * the black stage and finishes the word as lost.
 */
#include "spellgames/frmHangman.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/PictureBox.h"
#include "platform/Timer.h"
#include "spellgames/SpellGamePictures.h"

using namespace spelling;

namespace {
const QColor FlowerBack(0x26, 0x2E, 0x55);   // &H552E26
}

frmHangman::frmHangman() : HangmanForm(QStringLiteral("frmHangman"), HangStyle::Flower) {
    setCaption("Flower");
    Picture1 = new PictureBox(this, "Picture1");
    Picture1->Move(1080, 720, 3165, 4980);
    Picture1->setBackColor(FlowerBack);
    Picture1->setBorderStyle(0);
    // Stage i and token i are loaded from the same drawing, so the tokens always match the flower
    // stages.
    for (int i = 0; i < 8; ++i) {
        auto* stage = new PictureBox(this, "Picture2", i);
        // A top of -8000 keeps the source boxes off screen while their pictures stay available for
        // painting.
        stage->Move(1080, -8000, 6000, 9000);
        stage->setBorderStyle(0);
        stage->setBackColor(FlowerBack);
        stage->setPicture(pictures::FlowerStage(i));
        stage->setVisible(false);
        Picture2.add(stage);
        auto* token = new Image(this, "flowerpic", i);
        token->setStretch(true);
        token->Move(0, -8000, 375, 555);
        token->setPicture(pictures::FlowerStage(i));
        token->setVisible(false);
        flowerpic.add(token);
    }
    build({339, -110, FlowerBack, 5040, 3120, 6495, 1455, 0, 5040, 4680, 1575, 615,
           {405, 375, 555, 120, 375, 555, 120, 375, 555, 120}});
    Timer1->setInterval(50);
    Timer2->setInterval(20);
    Timer3->setInterval(50);
}

void frmHangman::PaintStage(int stage) {
    PictureBox* src = Picture2(stage);
    // A stage that has no box paints nothing and leaves painted_ as it was.
    if (!src) return;
    Picture1->Cls();
    // The stage is stretched to Picture1's whole scale area, so it fills the box whatever its size
    // after a relayout.
    Picture1->PaintPicture(src->Picture(), 0, 0, Picture1->ScaleWidth(), Picture1->ScaleHeight());
    painted_ = stage;
}

void frmHangman::PaintFirstPicture() {
    HangMisses = 0;
    PaintStage(0);
}

void frmHangman::OnMiss() {
    // The stage follows the game's miss count, so after three misses stage 3 is shown.
    HangMisses = game.Misses;
    PaintStage(HangMisses);
}

void frmHangman::OnNext() {
    HangMisses = 0;
    PaintStage(0);
}

// A relayout repaints the stage already shown rather than starting from stage 0.
void frmHangman::OnRelayoutPicture() { PaintStage(HangMisses); }

void frmHangman::Timer1_Timer() {
    if (PausedWhileMinimised()) return;
    const FlowerWinTick t = FlowerWinStep(HangWinCountdown);
    if (t.paintStage >= 0) PaintStage(t.paintStage);
    if (t.done) {
        Timer1->setEnabled(false);
        // When the win steps are done, Timer2 takes over and finishes the word on its next tick.
        Timer2->setEnabled(true);
    }
}

void frmHangman::Timer2_Timer() {
    if (PausedWhileMinimised()) return;
    HangMisses = 0;
    Timer2->setEnabled(false);
    // HangMisses is reset before the word is finished, so the next word starts from the white
    // flower.
    FinishWord(true);
}

void frmHangman::Timer3_Timer() {
    if (PausedWhileMinimised()) return;
    const FlowerLossTick t = FlowerLossStep(HangLossTicks);
    Label* word = currentWordLabel();
    if (t.showAnswerRed) {
        word->setCaption(game.playText());
        word->setForeColor(QColor(255, 0, 0));
        FitWordLabel(word);
    }
    if (!t.done) return;
    // HangMisses is set to the black stage too, so a relayout after a loss repaints black and not
    // the last miss.
    HangMisses = FlowerBlackStage;
    PaintStage(FlowerBlackStage);
    word->setForeColor(QColor(0, 0, 0));
    Timer3->setEnabled(false);
    FinishWord(false);
}

// Stage 6 marks a word still to play, stage 0 a solved word and stage 7 a lost one.
QPixmap frmHangman::PendingToken() const { return flowerpic(6)->Picture(); }
QPixmap frmHangman::WonToken() const { return flowerpic(0)->Picture(); }
QPixmap frmHangman::LostToken() const { return flowerpic(7)->Picture(); }
