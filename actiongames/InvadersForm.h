#pragma once
// What the two Invaders forms share: the three shields, score, total
// possible and difficulty, Start, "<" and ">", the frame, the fall timer
// with its game-over flashing, the shot timer and the game core.
#include "actiongames/InvadersRules.h"
#include "platform/ControlArray.h"
#include "shell/ActivityFrame.h"
#include "shell/StateLists.h"
#include <initializer_list>

#include "platform/ControlsFwd.h"

class InvadersForm : public ActivityForm {
    Q_OBJECT
public:
    struct Places {
        double shieldLeft, shieldRight, shieldTop[3];   // y of Line1(0), (1), (2)
        double column, columnWidth;                      // the right-hand column
        double startTop, startHeight, restartTop, returnTop;
    };
    InvadersForm(const QString& name, const Places& p);

    ControlArray<::Line> Line1;       // shields: 0 red (bottom) .. 2 green (top)
    Label* Label3 = nullptr;          // the score
    Label* Label5 = nullptr;          // "Total Possible:"
    Label* Label6 = nullptr;          // the total possible
    Label* Label7 = nullptr;          // the difficulty
    Label* Label8 = nullptr;          // "Difficulty"
    Label* ScoreCaption = nullptr;    // Label9 (text form) or Label2 (picture-and-sound form)
    CommandButton* Command1 = nullptr;   // "<"
    CommandButton* Command2 = nullptr;   // Start
    CommandButton* Command3 = nullptr;   // ">"
    CommandButton* Command5 = nullptr;   // Restart
    CommandButton* Command6 = nullptr;   // Return
    CommandButton* cmdless = nullptr;
    CommandButton* cmdmore = nullptr;
    Image* HelpPic = nullptr;
    Image* ResizePic = nullptr;
    Timer* Timer1 = nullptr;          // the fall, 50 ms
    Timer* shoottimer = nullptr;      // hides the shot, 50 ms
    Timer* Timer2 = nullptr;          // placement

    int TileCount = 0;
    std::vector<QByteArray> PromptTexts, AnswerTexts, TileAnswers;
    const invaders::Game& game() const { return game_; }
    bool declined() const { return declined_; }

    // Handlers, public so that tests can step them.
    void LowerDifficulty();
    void RaiseDifficulty();
    virtual void StartClick() = 0;
    void Timer1_Timer();
    void shoottimer_Timer();
    void CheckShot(int t);
    // The shot line (for tests: whether a shot is flying).
    virtual ::Line* shotLine() const = 0;

protected:
    std::vector<Timer*> GameTimers() const override;
    bool GameUnderway(bool) const override { return game_.started(); }
    void Form_Unload(int& cancel) override;

    // Deals the items in play; false when they do not fit, the activity
    // then declined.
    bool dealItems(TextsRef prompts, TextsRef answers);
    void showScore();
    // The captions of the right-hand column, on one line each.
    void fitColumnCaptions(std::initializer_list<Label*> captions);
    void showDifficulty();
    void lockStartButtons();

    // --- what each form adds -----------------------------------------
    // The control that falls now; the factor of its fall.
    virtual Control* fallingPrompt() const = 0;
    virtual int fallFactor() const = 0;
    // Whether the prompt has reached the shield at y.
    virtual bool reachedShield(double shieldY) const = 0;
    // After a touch with shields left: the prompt starts again.
    virtual void restartPrompt() = 0;
    virtual void disableTiles() = 0;
    virtual void hideTile(int t) = 0;
    virtual void afterRight(const invaders::Game::Check& c) = 0;
    virtual void flashEnded() {}

    invaders::Game game_;
    bool declined_ = false;
    bool declineDeal();
};
