#pragma once
// Maze: the pupil steers the yellow prompt box with the arrow keys through
// red walls onto the green square with the right answer while two monsters
// chase it; 60 seconds a question and three lives. Walls, squares and
// monsters are found by the colour the form shows ahead of a piece.
#include "platform/ControlArray.h"
#include "quizgames/MazeRules.h"
#include "quizgames/QuizForm.h"
#include <memory>

#include "platform/ControlsFwd.h"
class ShownColours;

class frmTextPacMan : public quiz::QuizForm {
    Q_OBJECT
public:
    frmTextPacMan();

    ControlArray<Label> Label2;        // walls
    Shape* Shape1 = nullptr;           // margin below
    Shape* Shape2 = nullptr;           // margin right
    Shape* Shape2copy = nullptr;       // margin left
    ControlArray<Label> Label3;        // answer squares
    ControlArray<Label> Label3Text;
    ControlArray<Image> Image3;        // answer pictures
    Label* Label1 = nullptr;           // the prompt box
    Label* Label1Text = nullptr;
    Image* Image2 = nullptr;           // prompt picture
    Label* Label20 = nullptr;          // "Play (X)"
    ControlArray<Image> Monster1;
    Shape* Shape5 = nullptr;           // score box
    Label* Label5 = nullptr;           // score
    Shape* Shape3 = nullptr;           // clock box
    Label* Label4 = nullptr;           // clock
    ControlArray<Image> Image1;        // lives
    Label* Label7 = nullptr;           // "n/N"
    Shape* cmdLessBot = nullptr;
    Shape* cmdLessTop = nullptr;
    Label* cmdLessLabel = nullptr;
    Shape* cmdMoreBot = nullptr;
    Shape* cmdMoreTop = nullptr;
    Label* cmdMoreLabel = nullptr;
    Shape* Command2ShapeBot = nullptr; // Restart
    Shape* Command2ShapeTop = nullptr;
    Label* Command2Label = nullptr;
    Label* Command2Cover = nullptr;
    Shape* Command1ShapeBot = nullptr; // Return
    Shape* Command1ShapeTop = nullptr;
    Label* Command1Label = nullptr;
    Label* Command1Cover = nullptr;
    ControlArray<Shape> Shape4;        // arrow-key picture
    ControlArray<Image> ArrowImages;
    Timer* Timer1 = nullptr;           // monsters
    Timer* Timer2 = nullptr;           // clock
    Timer* Timer3 = nullptr;           // flash
    Timer* Timer4 = nullptr;           // placement
    ShownColours* shown = nullptr;   // owned by the form

    // Game state.
    int MazeQuestionCount = 0;
    // The file's pairs are read where they lie; question k (in the order
    // asked) is drawn with its three choices when it is first shown.
    quiz::QuizPairs MazePairs;
    quiz::QuestionRun MazeRun;
    QByteArray MazePrompt(int k) const { return MazePairs.prompts[size_t(MazeRun.pair(k))]; }
    quiz::Choices MazeChoicesOf(int k) const { return MazeRun.choices(k); }
    int MazeQuestion = 0;
    int HiddenSquare = 0;
    std::array<int, 4> SquareSlot{};   // the choice each square shows (-1 hidden)
    std::array<QByteArray, 4> SquarePictures;
    int SecondsLeft = 60;
    int LivesLeft = 3;
    long MazeScore = 0;
    int FlashTicks = 0;
    bool MazeOver = false;
    int MonsterTurn = 0;
    bool KeysOn = true;

    // The board as the rules see it.
    QRectF boxRect() const;
    QRectF monsterRect(int m) const;
    std::vector<maze::Square> squares() const;
    long ColourAt(double x, double y);

    void MazeKey(int keyCode);
    void MonsterTick();
    void ClockTick();
    void FlashTick();
    void LoseMazeLife();
    void ShowMazeQuestion();
    void ShowQuestionCounter();
    // The choice slot the square shows is the right one.
    bool SquareIsRight(int j) const;

protected:
    void Form_Load() override;
    void Form_KeyDown(int& keyCode, int shift) override;
    void OnRelayout() override;
    std::vector<Timer*> GameTimers() const override;
    bool GameUnderway(bool) const override { return true; }

private:
    void build();
    void buildDrawnButton(const QString& stem, Shape*& bot, Shape*& upper, Label*& caption, Label** cover,
                          double left, double top, double width, double height);
    void centreCaption(Label* caption, const Shape* bot, const Shape* top);
    void fitCaption(Label* text, const Label* box);
    void moveBoxTo(double left, double top);
    void rightAnswer(int j);
    void placeLifeIcons();
    void fillMargins();
    void changed();

    quiz::PromptKind promptKind_ = quiz::PromptKind::Text;
    bool pictureSquares_ = false;
};
