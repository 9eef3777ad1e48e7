/*
 * Sets up the frame shared by quiz windows and the steps they call while loading and laying out.
 * The constructor applies a QuizLook and makes a hidden media player that starts on its own, so
 * PlayPrompt only stops the old sound and hands over a path. QuizLoadStart sets the help text
 * before the frame's load starts, and DeclinesFor turns a refusal from the quiz rules into a
 * declined activity.
 */
#include "quizgames/QuizForm.h"
#include "boardgames/BoardKit.h"
#include "match/ExercisePictures.h"
#include "platform/CommandButton.h"
#include "platform/Basic.h"
#include "platform/Colors.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "shell/CornerControls.h"
#include "shell/LayoutTag.h"
#include "shell/ModuleState.h"
#include "shell/TextFitting.h"

namespace quiz {

Label* ClearLabel(Form* form, const QString& name, int index, double left, double top, double width, double height) {
    auto* label = new Label(form, name, index);
    label->setBackStyle(0);
    label->Move(left, top, width, height);
    return label;
}

QuizForm::QuizForm(const QString& name, const HelpTexts& help, const QuizLook& look)
    : ActivityForm(name), help_(help) {
    setFrontRule(FrontRule::ByKindCode, "frmTextFront");
    MediaPlayer1 = new MediaPlayer(this, "MediaPlayer1");
    MediaPlayer1->setVisible(false);
    // PlayPrompt has no play call of its own and depends on this setting.
    MediaPlayer1->setAutoStart(true);
    setCaption(look.caption);
    Move(0, 0, 12000, look.height);
    setBackColor(LongToColor(look.backColour));
    KeyPreview = look.keyPreview;
    TimedGame = look.timed;
    SteppedLayout = look.stepped;
}

void QuizForm::PlayPrompt(const QByteArray& path) {
    MediaPlayer1->Stop();
    // An empty path leaves the player stopped.
    if (path.isEmpty()) return;
    MediaPlayer1->setFileName(path);
}

void QuizForm::ShowPicture(Image* image, const QByteArray& path) { kit::LoadCellPicture(image, path); }

void QuizForm::QuizLoadStart(int activityLabel) {
    // The help text is set first, so it is in place when the frame's start runs.
    HelpText = HelpTextFor(KindCode, help_);
    FrameLoadStart(activityLabel);
}

void QuizForm::StopMedia() { MediaPlayer1->Stop(); }

bool QuizForm::DeclinesFor(QuizRefusal refusal, int fewestQuestions, int fewestAnswers) {
    switch (refusal) {
    case QuizRefusal::TooFewQuestions:
        DeclineActivity("fewer than " + QByteArray::number(fewestQuestions) + " questions");
        return true;
    case QuizRefusal::TooFewDistinctAnswers:
        DeclineActivity("fewer than " + QByteArray::number(fewestAnswers) + " different answers");
        return true;
    // Plays declines nothing and gives false, so the caller goes on loading.
    case QuizRefusal::Plays: break;
    }
    return false;
}

void QuizForm::FitTextToBox(Label* text, const Label* box, int largest) {
    const double s = LayoutScale;
    text->setAutoSize(true);
    text->setWordWrap(true);
    // The margins are equal: a 3000-wide box at scale 1 gives a 2880-wide text that starts 60 in
    // from the box's left.
    const double width = box->Width() - 120 * s;
    text->setWidth(width);
    text->setFontSize(FitFontToBox(text->Caption(), basic::CInt(width), basic::CInt(box->Height()),
                                   basic::CInt(largest * s), 1));
    text->setWidth(width);
    // A box 1200 high with a text 400 high puts the text 400 below the box top.
    text->setTop(box->Top() + (box->Height() - text->Height()) / 2);
    text->setLeft(box->Left() + 60 * s);
    text->Tag = SetTagFontSize(
        SetTagLeftTop(SetTagSize(text->Tag, text->Width(), text->Height()), text->Left(), text->Top()),
        text->FontSize());
}

void QuizForm::buildCorner(const CornerPlaces& p) {
    cmdless = new CommandButton(this, "cmdless");
    cmdless->setCaption("-");
    cmdless->Move(p.lessLeft, p.buttonTop, 375, 375);
    cmdmore = new CommandButton(this, "cmdmore");
    cmdmore->setCaption("+");
    cmdmore->Move(p.moreLeft, p.buttonTop, 375, 375);
    // The pair is unpacked into HelpPic and then ResizePic, whatever order resizeFirst makes them
    // in.
    std::tie(HelpPic, ResizePic) =
        MakeCornerPictures(this, {p.helpLeft, p.picturesTop, p.resizeLeft, p.picturesTop, p.resizeFirst},
                           exercisepictures::Help(), exercisepictures::Resize());
}

} // namespace quiz
