#pragma once
// Multi-Match: a three-choice quiz on every pair of a match file. A wrong
// choice turns red and stays off, the right one green and the next question
// follows at once; the score is right questions against clicks. Previous
// goes back over any question, Next only as far as the first unsolved one.
#include "platform/ControlArray.h"
#include "quizgames/MultiMatchRules.h"
#include "quizgames/QuizForm.h"

#include "platform/ControlsFwd.h"

class frmMultiMatch : public quiz::QuizForm {
    Q_OBJECT
public:
    frmMultiMatch();

    ControlArray<Shape> Shape1;        // the two nested panels
    Label* Label5 = nullptr;           // title
    Label* Label6 = nullptr;           // instruction
    Label* Label7 = nullptr;           // legend: "Correct answers ... in"
    Label* Label8 = nullptr;           //   "green"
    Label* Label9 = nullptr;           //   "and incorrect answers ... in"
    Label* Label10 = nullptr;          //   "red"
    Label* Label3 = nullptr;           // "Question n of N"
    Label* Label4 = nullptr;           // score line
    Label* Label1 = nullptr;           // prompt box
    Shape* Label1Shape = nullptr;      // dotted outline of a text prompt
    Label* Label1Text = nullptr;       // prompt text
    Image* Image1 = nullptr;           // prompt picture
    CommandButton* Command1 = nullptr; // Play
    ControlArray<CommandButton> Command4; // a, b, c
    ControlArray<Label> Label2;        // choice boxes
    ControlArray<Label> Label2Text;    // choice texts
    ControlArray<Image> Image2;        // choice pictures
    CommandButton* Command2 = nullptr; // Previous
    CommandButton* Command3 = nullptr; // Next
    CommandButton* Command5 = nullptr; // Restart
    CommandButton* Command6 = nullptr; // Return
    Timer* Timer1 = nullptr;           // placement

    const quiz::MultiMatchGame& game() const { return game_; }

    void JudgeMultiChoice(int k);
    void ChooseMultiChoice(int k);
    void NextMultiQuestion();
    void PreviousMultiQuestion();
    void ShowMultiQuestion();
    void PlayMultiSound();

protected:
    void Form_Load() override;
    void Form_KeyPress(int& keyAscii) override;
    void OnRelayout() override;

private:
    void build();
    void layOutByKind();
    void layOutLegend();
    void fitInto(Label* text, const Label* box, bool shrinkToBox);
    void fitPrompt();
    void fitChoices();
    void showScore();
    void anchorScore();

    quiz::MultiMatchGame game_;
    quiz::PromptKind promptKind_ = quiz::PromptKind::Text;
    bool pictureChoices_ = false;
    double scoreRight_ = 11145;   // the score line ends here (design twips)
};
