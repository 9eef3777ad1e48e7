#pragma once
// The frame the word and spelling game forms build alike: the help and
// resize pictures, Return and Restart as command buttons and the media
// player that plays a prompt or the text's recording.
#include "platform/ControlArray.h"
#include "shell/ActivityFrame.h"
#include <QString>
#include <functional>

#include "platform/ControlsFwd.h"

// Where a control of the frame sits, in twips.
struct FramePlace {
    double left;
    double top;
};

class GameFrameForm : public ActivityForm {
    Q_OBJECT
public:
    using ActivityForm::ActivityForm;

    Image* HelpPic = nullptr;
    Image* ResizePic = nullptr;
    MediaPlayer* MediaPlayer1 = nullptr;

protected:
    // The help picture, then the resize picture, 375 twips square; the help
    // picture restarts a timed game or shows the help, the other toggles
    // full screen.
    void buildCornerPictures(FramePlace help, FramePlace resize);
    // Restart, then Return, as command buttons of one size.
    void buildCommandButtons(CommandButton*& restart, FramePlace restartPlace, CommandButton*& ret,
                             FramePlace returnPlace, double width = 1095, double height = 375);
    // The media player, at its usual size.
    void buildMediaPlayer(FramePlace place);
    // A game timer named Timer<number>, stopped: the game turns on what
    // runs once it has loaded.
    Timer* makeTimer(int number, int interval, std::function<void()> onTick = {});

    void StopMedia() override;
};

// A game frame whose Return and Restart are picture buttons: three faces
// each (normal, hover, pressed) with a white caption over them.
class PictureButtonFrameForm : public GameFrameForm {
    Q_OBJECT
public:
    using GameFrameForm::GameFrameForm;

    ControlArray<Image> Image7;     // Return picture button (normal, hover, pressed)
    ControlArray<Image> Image8;     // Restart picture button
    Label* Image7Label = nullptr;
    Label* Image8Label = nullptr;

protected:
    // The two buttons' faces and captions (an empty font keeps the label's
    // own); Return runs onReturn, Restart onRestart.
    void buildPictureButtons(FramePlace returnPlace, FramePlace restartPlace, double width, double height,
                             const QString& captionFont, std::function<void()> onReturn,
                             std::function<void()> onRestart);
    // Puts a picture button's caption in the middle of its picture.
    void centrePictureCaptions();
};
