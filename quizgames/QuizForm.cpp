#include "quizgames/QuizForm.h"
#include "boardgames/BoardKit.h"
#include "platform/Image.h"
#include "platform/MediaPlayer.h"
#include "shell/ModuleState.h"

namespace quiz {

QuizForm::QuizForm(const QString& name, const HelpTexts& help) : ActivityForm(name), help_(help) {
    setFrontRule(FrontRule::ByKindCode, "frmTextFront");
    MediaPlayer1 = new MediaPlayer(this, "MediaPlayer1");
    MediaPlayer1->setVisible(false);
    MediaPlayer1->setAutoStart(true);
}

void QuizForm::PlayPrompt(const QByteArray& path) {
    MediaPlayer1->Stop();
    if (path.isEmpty()) return;
    MediaPlayer1->setFileName(path);
}

void QuizForm::ShowPicture(Image* image, const QByteArray& path) { kit::LoadCellPicture(image, path); }

void QuizForm::QuizLoadStart(int activityLabel) {
    HelpText = HelpTextFor(KindCode, help_);
    FrameLoadStart(activityLabel);
}

void QuizForm::StopMedia() { MediaPlayer1->Stop(); }

} // namespace quiz
