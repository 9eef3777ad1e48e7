#pragma once
// The multiple-choice exercise, the whole of its file kind: no front page,
// the reader loads this form and it shows itself. One question at a time
// with up to ten answers behind the letter buttons "a" to "j", feedback
// beside every answer clicked, the question's picture and sound, the quiz
// sound, a running score, the voice recorder and the worksheet.
#include "platform/ControlArray.h"
#include "shell/ActivityFrame.h"
#include "worksheets/MultiChoiceRules.h"
#include <functional>
#include <vector>

#include "platform/ControlsFwd.h"
class VoiceRecorder;

class frmMultiOutput : public ActivityForm {
    Q_OBJECT
public:
    frmMultiOutput();

    ControlArray<Shape> BGShape;
    ControlArray<Label> Label15;
    Shape* Shape3 = nullptr;
    Label* Label6 = nullptr;        // quiz title
    TextBox* Text2 = nullptr;       // how to play
    Label* quizlabel = nullptr;
    MediaPlayer* MediaPlayer1 = nullptr;   // quiz sound
    Label* Label7 = nullptr;        // the file's instruction
    Shape* Shape1 = nullptr;        // question band
    Image* Image1 = nullptr;
    Shape* Image1Shape = nullptr;
    TextBox* MainText = nullptr;    // long questions, scrolling
    Label* maintextlabel = nullptr; // short questions, centred
    Label* thisqlabel = nullptr;
    MediaPlayer* MediaPlayer2 = nullptr;   // question sound
    ::Line* Line1 = nullptr;
    Shape* Shape6 = nullptr;        // the answer area
    ControlArray<Shape> Label2Shape;
    ControlArray<Label> Label2;     // answers
    ControlArray<CommandButton> Command1;   // "a" .. "j"
    ControlArray<Shape> Label5Shape;
    ControlArray<Label> Label5;     // feedback
    Label* Label8 = nullptr;        // "Score:"
    Label* Label9 = nullptr;        // the score
    Label* Label10 = nullptr;       // "%"
    CommandButton* Command7 = nullptr;     // Worksheet
    VoiceRecorder* Recorder = nullptr;
    Label* CoverLabel = nullptr;
    CommandButton* Command3 = nullptr;     // "<"
    Label* Label4 = nullptr;               // counter
    CommandButton* Command4 = nullptr;     // ">"
    CommandButton* Command6 = nullptr;     // Restart
    CommandButton* Command2 = nullptr;     // Close
    Image* HelpPic = nullptr;
    Image* ResizePic = nullptr;
    Timer* Timer1 = nullptr;

    // Form state.
    int CurrentQuestion = 1;
    std::vector<std::vector<int>> AnswerOrder;       // [q - 1][position] -> answer
    std::vector<std::vector<bool>> AnswerClicked;    // [q - 1][position]
    std::vector<bool> QuestionSolved;                // [q - 1]
    mcq::QuizScore Score;

    // Handlers, also for tests.
    void AnswerClick(int position);
    void PreviousQuestion();
    void NextQuestion();
    void Restart();
    void OpenWorksheet();
    void CloseExercise();
    void ShowQuestion();

    // Tests: called instead of ending the program when the ordinary player's
    // exercise closes.
    static std::function<void()> EndProgramHook;

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_KeyDown(int& keyCode, int shift) override;
    void Form_KeyPress(int& keyAscii) override;
    void OnRelayout() override;
    void StopMedia() override;

private:
    void build();
    void placeArrows();
    void showCounter();
    void fitTitleLine();
    void fitQuizTitle(const QByteArray& title);
    void fitInstruction(const QByteArray& instruction);
    void afterClose();
    bool closing_ = false;
    double quizTitleRoom_ = 0;   // at design size
    static constexpr double QuizTitleSize = 15.75;
};
