#pragma once
// The frame many exercises share: the help and resize pictures, the hidden
// media player and the placement timer, each made where the form asks and
// wired as on every form. Each form builds its own board and buttons.
#include "shell/ActivityFrame.h"

#include "platform/ControlsFwd.h"

// The front pages' resize picture, which some exercises show as well.
inline constexpr const char* FrontResizePicture = ":/pictures/front_resize.svg";

class ExerciseFrameForm : public ActivityForm {
    Q_OBJECT
public:
    explicit ExerciseFrameForm(const QString& name) : ActivityForm(name) {}

    Image* HelpPic = nullptr;
    Image* ResizePic = nullptr;
    MediaPlayer* MediaPlayer1 = nullptr;
    Timer* Timer1 = nullptr;   // placement

protected:
    // Help, Return and closing stop the recording.
    void StopMedia() override;
    struct PicturePlaces {
        double helpLeft, helpTop, resizeLeft, resizeTop;
        bool resizeFirst = false;   // the resize picture made before the help one
        const char* resizeFile = nullptr;   // a picture of its own for resizing
    };
    void buildHelpAndResize(const PicturePlaces& p);
    void buildPlayer(double left, double top);
    void buildPlacementTimer();
    // Restart, Return and Check (its caption label 101) as on every form.
    void attachExerciseButtons(CommandButton* restart, CommandButton* ret, CommandButton* check);
    // The instruction of the sound exercises above their band: word-wrapped
    // at width and at startSize while its lines fit the band, else made
    // smaller until they do, and held to width by band when they fit there
    // at no size.
    static void fitInstructionAbove(Label* instruction, double width, double band, double startSize);
};
