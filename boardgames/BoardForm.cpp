/*
 * Builds the frame shared by the board-game forms and stops their sound player. buildFrame first
 * creates every control as a child of the form at its given place, and only then hands each to the
 * activity frame's matching attach call, so no attach call sees a control that is not yet made.
 */
#include "boardgames/BoardForm.h"
#include "match/ExercisePictures.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/MediaPlayer.h"
#include "platform/Timer.h"

void BoardForm::buildFrame(const kit::FramePlaces& p, const ItemButtonFont& font, const char* timerName,
                           ItemStep step) {
    cmdless = new CommandButton(this, "cmdless");
    cmdless->Move(p.lessLeft, p.lessTop, p.sizeButton, p.sizeButton);
    cmdless->setCaption("-");
    cmdmore = new CommandButton(this, "cmdmore");
    cmdmore->Move(p.moreLeft, p.lessTop, p.sizeButton, p.sizeButton);
    cmdmore->setCaption("+");
    // Both buttons take the same font: a name or bold left unset keeps the button's default, while
    // the size is always applied, 14.25 unless given.
    for (CommandButton* b : {cmdless, cmdmore}) {
        if (font.name) b->setFontName(*font.name);
        if (font.bold) b->setFontBold(*font.bold);
        b->setFontSize(font.size);
    }
    ResizePic = new Image(this, "ResizePic");
    ResizePic->setStretch(true);
    ResizePic->Move(p.resizeLeft, p.resizeTop, p.picSize, p.picSize);
    ResizePic->setPicture(exercisepictures::Resize());
    HelpPic = new Image(this, "HelpPic");
    HelpPic->setStretch(true);
    HelpPic->Move(p.helpLeft, p.helpTop, p.picSize, p.picSize);
    HelpPic->setPicture(exercisepictures::Help());
    Command2 = new CommandButton(this, "Command2");
    Command2->Move(p.restartLeft, p.restartTop, p.restartWidth, p.restartHeight);
    Command3 = new CommandButton(this, "Command3");
    Command3->Move(p.returnLeft, p.returnTop, p.returnWidth, p.returnHeight);
    // The timer is named by the caller, so each form keeps its own timer name.
    PlacementTimer = new Timer(this, timerName);

    // The step passed through decides how "-" and "+" change the number of pairs.
    attachHelpPic(HelpPic);
    attachResizePic(ResizePic);
    attachRestartButton(Command2);
    attachReturnButton(Command3);
    attachPlacementTimer(PlacementTimer);
    attachItemButtons(cmdless, cmdmore, step);
}

// MediaPlayer1 is never created here and stays null on forms without sound, where stopping does
// nothing.
void BoardForm::StopMedia() {
    if (MediaPlayer1) MediaPlayer1->Stop();
}
