#pragma once
// The frame every quiz form on a match file's pairs shares: Return to the
// front of KindCode, the help text chosen by kind, the hidden player of the
// sound prompts, and showing a picture prompt or choice.
#include "quizgames/QuizKit.h"
#include "shell/ActivityFrame.h"

#include "platform/ControlsFwd.h"

namespace quiz {

// A quiz form's window: caption, design height, background colour and the
// frame's switches.
struct QuizLook {
    const char* caption;
    long backColour;
    bool keyPreview = false;
    bool timed = false;
    bool stepped = false;
    double height = 8714;
};

// A label with no background of its own at the place given.
Label* ClearLabel(Form* form, const QString& name, int index, double left, double top, double width, double height);

class QuizForm : public ActivityForm {
    Q_OBJECT
public:
    QuizForm(const QString& name, const HelpTexts& help, const QuizLook& look);

    MediaPlayer* MediaPlayer1 = nullptr;
    CommandButton* cmdless = nullptr;
    CommandButton* cmdmore = nullptr;
    Image* HelpPic = nullptr;
    Image* ResizePic = nullptr;

    // Stops what plays, then plays the sound file (nothing for an empty path).
    void PlayPrompt(const QByteArray& path);
    // A picture file into an image; a missing or unreadable one shows the
    // placeholder picture.
    static void ShowPicture(Image* image, const QByteArray& path);

protected:
    // The first step of the load once the data is known to be usable: the
    // help text of the kind, then the frame's own start.
    void QuizLoadStart(int activityLabel);
    void StopMedia() override;
    // Declines the activity when the data refuses play (fewer questions or
    // different answers than the game needs); true when it did.
    bool DeclinesFor(QuizRefusal refusal, int fewestQuestions, int fewestAnswers);
    // Fits a text's font to its box (up to `largest` points) and centres it
    // there, recording the place for relayout.
    static void FitTextToBox(Label* text, const Label* box, int largest);
    struct CornerPlaces {
        double lessLeft, moreLeft, buttonTop, helpLeft, resizeLeft, picturesTop;
        bool resizeFirst = false;   // the resize picture made before the help one
    };
    // "-" and "+", then the help and resize pictures.
    void buildCorner(const CornerPlaces& p);

private:
    HelpTexts help_;
};

} // namespace quiz
