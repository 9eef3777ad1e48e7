#pragma once
// Tower Block on the pairs of a match file: fifteen questions at most, four
// choices each; every right answer adds a storey that the crane lowers onto
// the tower, the first unprotected wrong one brings the tower down. The
// play-safe faces each protect one answer.
#include "platform/ControlArray.h"
#include "quizgames/QuizForm.h"
#include "quizgames/TowerQuizRules.h"
#include "wordgames/TowerSite.h"
#include <QColor>
#include <memory>

#include "platform/ControlsFwd.h"

class frmTextMillion : public quiz::QuizForm {
    Q_OBJECT
public:
    frmTextMillion();

    Shape* Shape4 = nullptr;          // prompt box
    Label* Label1 = nullptr;          // prompt text
    Image* Image3 = nullptr;          // prompt picture
    CommandButton* Command5 = nullptr; // Play
    Label* Label5 = nullptr;          // "Question n of N"
    ControlArray<Shape> Shape1;       // answer boxes A..D
    ControlArray<Shape> Shape2;       // orange frames behind the chosen box
    ControlArray<Label> Label4;       // letters
    ControlArray<Label> Label2;       // choice texts
    ControlArray<Image> Image4;       // choice pictures (picture and sound)
    ControlArray<Label> coverlabel;   // click areas over the boxes
    Shape* Shape3 = nullptr;          // panel behind the faces
    ControlArray<Image> Image1;       // play-safe faces
    ControlArray<Image> Image2;       // crosses over used faces
    CommandButton* Command1 = nullptr; // Restart
    CommandButton* Command4 = nullptr; // Return
    Timer* Timer9 = nullptr;           // placement
    std::unique_ptr<tower::TowerSite> site;

    int TowerQuestionCount = 0;
    quiz::TowerDeal deal;
    int ChosenAnswer = 0;
    QColor SavedBoxColour;
    int LostQuestion = -1;

    int TowerQuestion() const { return site->storey; }
    // The question shown now (its place in the deal).
    int AskedQuestion() const;
    bool PlaySafeArmed() const { return playSafe_.armed(); }
    const quiz::TowerPlaySafe& playSafe() const { return playSafe_; }

    void ChooseTowerAnswer(int k);
    void ArmPlaySafe(int k);
    void ShowNextTowerQuestion();
    void PlayTowerSound();
    // The box holding the right answer of the question asked at place i.
    int RightBox(int asked) const;

protected:
    void Form_Load() override;
    void Form_KeyPress(int& keyAscii) override;
    void OnRelayout() override;
    std::vector<Timer*> GameTimers() const override;

private:
    void build();
    void layOutByKind();
    void showChoices();
    void fitChoice(int k);
    void fitPrompt();
    void showPrompt(bool playSound);
    void setAnswersEnabled(bool on);
    void setIconsEnabled(bool on);
    void placeIconsForScale();
    bool answerPlaysOut() const;

    quiz::TowerPlaySafe playSafe_{15};
    quiz::PromptKind promptKind_ = quiz::PromptKind::Text;
    bool pictureChoices_ = false;
};
