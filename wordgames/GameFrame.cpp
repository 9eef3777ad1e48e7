/*
 * Builds the controls that the word game forms share: the corner pictures, Return and Restart, the
 * media player and the game timers. A form's own build places each one, and the attach calls hand
 * the controls to the ActivityForm base, which wires their behaviour.
 */
#include "wordgames/GameFrame.h"
#include "match/ExercisePictures.h"
#include "platform/Colors.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/Timer.h"
#include "wordgames/WordGamePictures.h"

// Both pictures are stretched into 375-twip squares at the places the caller gives.
void GameFrameForm::buildCornerPictures(FramePlace help, FramePlace resize) {
    HelpPic = new Image(this, "HelpPic");
    ResizePic = new Image(this, "ResizePic");
    HelpPic->setStretch(true);
    ResizePic->setStretch(true);
    HelpPic->setPicture(exercisepictures::Help());
    ResizePic->setPicture(exercisepictures::Resize());
    HelpPic->Move(help.left, help.top, 375, 375);
    ResizePic->Move(resize.left, resize.top, 375, 375);
    attachHelpPic(HelpPic);
    attachResizePic(ResizePic);
}

void GameFrameForm::buildCommandButtons(CommandButton*& restart, FramePlace restartPlace, CommandButton*& ret,
                                        FramePlace returnPlace, double width, double height) {
    // Restart gets the control name Command2 and Return gets Command1; both share one size, 1095
    // by 375 twips unless the caller gives another.
    restart = new CommandButton(this, "Command2");
    restart->Move(restartPlace.left, restartPlace.top, width, height);
    ret = new CommandButton(this, "Command1");
    ret->Move(returnPlace.left, returnPlace.top, width, height);
    attachRestartButton(restart);
    attachReturnButton(ret);
}

void GameFrameForm::buildMediaPlayer(FramePlace place) {
    MediaPlayer1 = new MediaPlayer(this, "MediaPlayer1");
    MediaPlayer1->Move(place.left, place.top, 3255, 615);
}

// Every timer starts disabled. The tick handler is set only when one is given.
Timer* GameFrameForm::makeTimer(int number, int interval, std::function<void()> onTick) {
    auto* t = new Timer(this, QStringLiteral("Timer%1").arg(number));
    t->setInterval(interval);
    t->setEnabled(false);
    if (onTick) t->TimerEvent = std::move(onTick);
    return t;
}

void GameFrameForm::StopMedia() {
    // Forms that never built a media player leave MediaPlayer1 null, and the check skips them.
    if (MediaPlayer1) MediaPlayer1->Stop();
}

void PictureButtonFrameForm::buildPictureButtons(FramePlace returnPlace, FramePlace restartPlace, double width,
                                                 double height, const QString& captionFont,
                                                 std::function<void()> onReturn, std::function<void()> onRestart) {
    // Each button gets three faces at one place, taken from the same ButtonFace(i) picture for
    // both buttons; only face 0 starts visible.
    for (int i = 0; i < 3; ++i) {
        auto* r = new Image(this, "Image7", i);
        auto* s = new Image(this, "Image8", i);
        for (Image* img : {r, s}) {
            img->setStretch(true);
            img->setPicture(wordgames::pictures::ButtonFace(i));
            img->setVisible(i == 0);
        }
        r->Move(returnPlace.left, returnPlace.top, width, height);
        s->Move(restartPlace.left, restartPlace.top, width, height);
        Image7.add(r);
        Image8.add(s);
    }
    for (Label** cap : {&Image7Label, &Image8Label}) {
        *cap = new Label(this, cap == &Image7Label ? "Image7Label" : "Image8Label");
        if (!captionFont.isEmpty()) (*cap)->setFontName(captionFont);
        (*cap)->setBackStyle(0);
        (*cap)->setFontBold(true);
        (*cap)->setFontSize(9.75);
        (*cap)->setForeColor(RGB(255, 255, 255));
        (*cap)->setAutoSize(true);
    }
    attachPictureButton(&Image7, Image7Label, std::move(onReturn));
    attachPictureButton(&Image8, Image8Label, std::move(onRestart));
}

// Face 0 is the reference for centring. AutoSize is set again before the caption's size is read,
// and ZOrder(0) puts the caption in front of the faces.
void PictureButtonFrameForm::centrePictureCaptions() {
    for (auto [pics, cap] : {std::pair{&Image7, Image7Label}, std::pair{&Image8, Image8Label}}) {
        Image* img = (*pics)(0);
        if (!img || !cap) continue;
        cap->setAutoSize(true);
        cap->Move(img->Left() + (img->Width() - cap->Width()) / 2, img->Top() + (img->Height() - cap->Height()) / 2);
        cap->ZOrder(0);
    }
}
