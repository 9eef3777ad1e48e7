/*
 * Builds the controls that exercise forms share, at the places each form passes in: the help and
 * resize pictures, the media player and the placement timer. Each control is then handed to the
 * base form's attach calls, which wire it. It also fits a sound exercise's instruction label into
 * a band, using word wrap and then font size.
 */
#include "match/ExerciseFrameForm.h"
#include "match/ExercisePictures.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/Timer.h"
#include "shell/TextFitting.h"

void ExerciseFrameForm::buildHelpAndResize(const PicturePlaces& p) {
    auto help = [&] {
        HelpPic = new Image(this, "HelpPic");
        HelpPic->Move(p.helpLeft, p.helpTop, 375, 375);
    };
    auto resize = [&] {
        ResizePic = new Image(this, "ResizePic");
        ResizePic->Move(p.resizeLeft, p.resizeTop, 375, 375);
    };
    // Only the creation order follows resizeFirst; the places and the 375 by 375 size are the same
    // either way.
    if (p.resizeFirst) {
        resize();
        help();
    } else {
        help();
        resize();
    }
    for (Image* i : {HelpPic, ResizePic}) i->setStretch(true);
    HelpPic->setPicture(exercisepictures::Help());
    // A given resizeFile, such as FrontResizePicture, replaces the drawn resize picture; it is
    // read as a Latin-1 path.
    if (p.resizeFile) ResizePic->setPictureFile(QString::fromLatin1(p.resizeFile));
    else ResizePic->setPicture(exercisepictures::Resize());
    attachHelpPic(HelpPic);
    attachResizePic(ResizePic);
}

void ExerciseFrameForm::StopMedia() {
    // Does nothing until buildPlayer has made the player.
    if (MediaPlayer1) MediaPlayer1->Stop();
}

void ExerciseFrameForm::buildPlayer(double left, double top) {
    MediaPlayer1 = new MediaPlayer(this, "MediaPlayer1");
    MediaPlayer1->Move(left, top, 3255, 615);
}

void ExerciseFrameForm::buildPlacementTimer() {
    Timer1 = new Timer(this, "Timer1");
    attachPlacementTimer(Timer1);
}

void ExerciseFrameForm::attachExerciseButtons(CommandButton* restart, CommandButton* ret, CommandButton* check) {
    attachRestartButton(restart);
    attachReturnButton(ret);
    // The Check button is attached with caption label 101, which sets its text.
    attachCaptionButton(check, 101);
}

void ExerciseFrameForm::fitInstructionAbove(Label* instruction, double width, double band, double startSize) {
    instruction->setWordWrap(true);
    instruction->setAutoSize(true);
    instruction->setWidth(width);
    // Judged in this layout's band: a hold from another size of the form
    // would hide that the text no longer fits at the start.
    FreeLabelFromBox(instruction);
    instruction->setFontSize(startSize);
    // The fit runs only when the wrapped text is taller than band at startSize; bold text is
    // passed as 1 so its wider glyphs are measured.
    if (instruction->Height() > band)
        instruction->setFontSize(
            FitFontToBox(instruction->Caption(), width, band, startSize, instruction->FontBold() ? 1 : 0));
    // The hold comes last so that later relayouts start from this width and band.
    HoldLabelToBox(instruction, width, band);
}
