#pragma once
// Pool: a question with six answers, one beside each pocket of a pool
// table. The right answer marks its pocket and gives time to pot the red
// ball there with the white one: 30 seconds at the first try, 15 after a
// miss, none after two. The ball physics live in PoolPhysics, the quiz
// rules in PoolRules; this form mirrors them onto the table's controls.
#include "platform/ControlArray.h"
#include "quizgames/PoolPhysics.h"
#include "quizgames/PoolRules.h"
#include "quizgames/QuizForm.h"

#include "platform/ControlsFwd.h"

class frmTextPool : public quiz::QuizForm {
    Q_OBJECT
public:
    frmTextPool();

    Shape* Shape8 = nullptr;           // band behind the table
    Shape* Shape1 = nullptr;           // table frame
    ControlArray<Shape> Shape2;        // cushions, cloth
    ControlArray<Shape> Shape3;        // pockets
    Shape* whiteball = nullptr;
    Label* image2label = nullptr;      // click area of the white ball
    Shape* Shape4 = nullptr;           // red ball
    Image* Image1 = nullptr;           // aiming ball
    Shape* Shape6 = nullptr;           // red disc of the pocket animation
    Shape* Shape7 = nullptr;           // white disc of the pocket animation
    ControlArray<Shape> Shape5;        // power scale
    Label* Label1 = nullptr;           // panel behind the power scale
    CommandButton* Command2 = nullptr; // power "-"
    CommandButton* Command3 = nullptr; // power "+"
    Label* Label4 = nullptr;           // clock
    Label* Label5 = nullptr;           // "Score"
    Label* Label6 = nullptr;           // score
    Label* Label8 = nullptr;           // question counter
    CommandButton* Command4 = nullptr; // Restart
    CommandButton* Command1 = nullptr; // Return
    Label* Label3 = nullptr;           // text prompt
    Label* l3cover = nullptr;          // its backing
    Image* Image33 = nullptr;          // picture prompt
    Label* Image33bg = nullptr;        // its white backing
    CommandButton* Command5 = nullptr; // Play
    CommandButton* Command50 = nullptr; // plays the prompt at a new question
    ControlArray<Label> Label2;        // text answers
    ControlArray<Label> l2back;        // their backings
    ControlArray<Label> l2cover;       // their click areas
    ControlArray<Image> Image3;        // picture answers
    ControlArray<Label> Image3bg;      // their white backings
    ControlArray<Label> Label7;        // pocket numbers
    Timer* Timer1 = nullptr;           // white ball
    Timer* Timer2 = nullptr;           // red ball
    Timer* Timer3 = nullptr;           // red pocket animation
    Timer* Timer4 = nullptr;           // white pocket animation
    Timer* Timer5 = nullptr;           // clock
    Timer* Timer6 = nullptr;           // pause before the next question
    Timer* Timer7 = nullptr;           // placement

    // --- game state ------------------------------------------------------------
    const pool::PoolDeal& deal() const { return deal_; }
    pool::PoolTable& table() { return table_; }
    int PoolQuestionIndex = 0;
    int PoolClock = pool::PoolStartClock;
    int PoolScore = 0;   // 32 bits: a long game cannot run it over
    int ShotPower = pool::PoolStartPower;
    int MarkedPocket = -1;
    // The question shown now (as the deal numbers it) and the pocket of its
    // right answer.
    int CurrentPair() const;
    int RightPocket() const;

    // --- what the pupil does -----------------------------------------------------------
    void ChooseAnswer(int pocket);
    void StrikeWhite();
    void PowerDown();
    void PowerUp();
    void DragAim(double left, double top);   // the aiming ball's new box, if on the cloth
    void PoolHelp();
    void PlayPoolPrompt();

    // --- the timers' work (tests call them tick by tick) ---------------------------------
    void WhiteTick();
    void RedTick();
    void RedPotTick();
    void WhitePotTick();
    void ClockTick();
    void NextQuestionTick();
    void ShowPoolQuestion(bool fit = true);

    // 1 to 6 answer by the pocket numbers, "-" and "+" set the power, the
    // arrows move the aiming ball and the space bar strikes.
    void Form_KeyPress(int& keyAscii) override;
    void Form_KeyDown(int& keyCode, int shift) override;

protected:
    void Form_Load() override;
    void OnRelayout() override;
    std::vector<Timer*> GameTimers() const override;

private:
    void build();
    void buildAnswers();
    void layOutPictureAnswers();
    void fitAnswers();
    void fitPrompt();
    void showPrompt(bool on);
    void hideAnswer(int i);
    void placeBalls();
    void syncBallTimers();
    void redPotted(int pocket);
    void whitePotted(int pocket);
    void showScore();
    void stopPlay();
    void bandToBack();

    pool::PoolDeal deal_;
    pool::PoolTable table_;
    quiz::PromptKind promptKind_ = quiz::PromptKind::Text;
    bool pictureAnswers_ = false;
    int redPotPocket_ = 0, redPotFrame_ = 0;
    int whitePotPocket_ = 0, whitePotFrame_ = 0;
    bool aimDragging_ = false;
    bool gameOver_ = false;
};
