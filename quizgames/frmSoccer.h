#pragma once
// Football: two sides of eleven on a pitch share one mouse. The side with
// the ball answers a question on a panel that covers the pitch; a right
// answer lets it pass to a team-mate or shoot at the other goal. A match is
// "First to" N goals or N minutes on the clock.
#include "platform/ControlArray.h"
#include "quizgames/FootballRules.h"
#include "quizgames/QuizForm.h"

#include "platform/ControlsFwd.h"

class frmSoccer : public quiz::QuizForm {
    Q_OBJECT
public:
    frmSoccer();

    // --- the pitch -------------------------------------------------------------------
    ControlArray<Image> Image1, Image2, Image4, Image5;  // blue, red, turned blue, turned red
    Image* Image3 = nullptr;                            // the ball
    Label* Label1 = nullptr;                            // left (blue) goal
    Label* Label2 = nullptr;                            // right (red) goal
    Label *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr, *Label10 = nullptr;  // score
    CommandButton* Command2 = nullptr;                  // Start
    OptionButton *Option1 = nullptr, *Option2 = nullptr;
    Label *Label8 = nullptr, *Label9 = nullptr, *Label6 = nullptr, *Label7 = nullptr;
    CommandButton *Command3 = nullptr, *Command4 = nullptr, *Command5 = nullptr, *Command6 = nullptr;
    Label *Label12 = nullptr, *Label13 = nullptr;
    CommandButton *Command8 = nullptr, *Command9 = nullptr;
    Label* Label11 = nullptr;                           // match clock
    CommandButton *Command1 = nullptr, *Command7 = nullptr;
    Image *HelpPic = nullptr, *ResizePic = nullptr;
    Timer *Timer1 = nullptr, *Timer2 = nullptr, *Timer3 = nullptr, *Timer4 = nullptr, *Timer5 = nullptr,
          *Timer6 = nullptr, *Timer7 = nullptr, *Timer8 = nullptr;

    // --- the question panel ---------------------------------------------------------
    PictureBox* pbtext = nullptr;
    Label* pbtextLabel1 = nullptr;
    Image* pbtextLeftPicImage = nullptr;
    CommandButton* pbtextCommand2 = nullptr;            // Play
    ControlArray<Label> pbtextLabel2, pbtextLabel2Cover, pbtextLabel3;
    ControlArray<Image> pbtextImage1;
    Shape *pbtextShape1 = nullptr, *pbtextShape2 = nullptr;
    ::Line* pbtextLine1 = nullptr;
    Image *pbtextbigblue = nullptr, *pbtextbigred = nullptr, *pbtextbigball = nullptr;
    Label *pbtextLabel11 = nullptr, *pbtextLabel12 = nullptr, *pbtextLabel13 = nullptr;
    CommandButton *pbtextCommand1 = nullptr, *pbtextCommand7 = nullptr;
    Image *pbtextHelpPic = nullptr, *pbtextResizePic = nullptr;
    Timer* pbtextTimer1 = nullptr;

    // --- the state of a match ---------------------------------------------------------
    // The file's pairs, read where they lie.
    quiz::TextsView FootballAnswers, FootballPrompts;
    football::QuestionDeck Deck;
    int FootballQuestion = -1;
    int FootballChoiceCount = 0;
    std::vector<QByteArray> FootballChoices;
    football::Side BallSide = football::Side::None;
    int BallHolder = 5;
    int PassReceiver = 0, PassChance = 0;
    bool KickOff = true;
    football::Flight Ball;
    football::FlightDesign BallDesignState;
    QByteArray MatchMode;
    int GoalTarget = 5;
    int MatchTimeLeft = 5;
    bool TimeUp = false;
    bool PanelShown = false;
    int BlueGoals = 0, RedGoals = 0;
    int CelebrationTicks = 0, FinalTicks = 0;
    int Difficulty = 3;
    int AnswerClockStep = 0;

    // --- what the user does ----------------------------------------------------------
    void ChooseFirstTo();
    void ChooseMinutes();
    void StartMatch();
    void PlayerClick(football::Side side, int i);
    void GoalClick(football::Side goalOf);
    void SlotClick(int i);
    void PlayClick();
    void PitchHelp();
    void PanelHelp();
    void Restart();
    void Return();

    // --- the game's timers and the panel ---------------------------------------------
    void FlightTick();
    void GoalKickTick();
    void CelebrationTick();
    void FacingTick();
    void MatchClockTick();
    void FinalTick();
    void PauseTick();
    void AnswerClockTick();
    void SoundEnded();
    void NewFootballQuestion();
    void CloseQuestionPanel();

    // The player picture of a side (the normal one).
    Image* PlayerOf(football::Side side, int i) const;
    // Players and goals take clicks or not.
    void EnablePitch(bool on);

protected:
    void Form_Load() override;
    void OnRelayout() override;
    std::vector<Timer*> GameTimers() const override {
        return {Timer1, Timer2, Timer3, Timer4, Timer5, Timer6, Timer7};
    }

private:
    void build();
    void buildPitchMarkings();
    void buildPlayers();
    void buildOptions();
    void buildPanel();
    void putBallBeside(football::Side side, int player);
    void moveControl(Control* c, double left, double top);
    void launchFlight(double toX, double toY, int newHolder);
    void jump(football::Side side, int tick, bool movingShownPicture);
    void placeBigBall();
    void handToTop();
    void moveHand(const football::Point& offset);
    void enableSlots(bool on, bool pictures);
    void hideSlot(int i);
    void passToOtherSide();
    void fitPrompt();
    void fitTextSlots();
    void layOutPictureSlots();
    void placeDifficultyOnPanel();
    void placeDifficultyOnPitch();
    void showFirstToLine();
    QByteArray promptSound() const;
    bool soundPrompt() const;
    bool textPrompt() const;
};
