#pragma once
// A level form of the platform game. Every level is this one form class on
// its own map and values (VodaMap.h), registered under the level's name:
// frmJumping (level 1) and frmLevel2Jumping .. frmLevel5Jumping. The form
// draws the world of its Game, turns its timers and keys into the world's
// ticks and shows the question panel, the side bar and the boxes.
#include "jump/VodaGame.h"
#include "platform/ControlArray.h"
#include "shell/ActivityFrame.h"

#include "platform/ControlsFwd.h"

class VodaLevelForm : public ActivityForm, public voda::GameView {
    Q_OBJECT
public:
    VodaLevelForm(const QString& name, int level);
    ~VodaLevelForm() override;

    int level() const { return level_; }
    voda::Game& game() { return game_; }
    bool declined() const { return declined_; }

    // --- controls ------------------------------------------------------------
    ControlArray<Label> Label1, Label2, AnswerLabel, waterlabel;
    ControlArray<Image> SpikeImage, UpSpikeImage, Image1, Image3;
    Image* MonsterImage1 = nullptr;
    Image* MonsterImage2 = nullptr;
    Image* FaceImage = nullptr;
    Label* AirLabel = nullptr;
    Label* ScoreLabel = nullptr;
    Label* levellabel = nullptr;
    Label* Label6 = nullptr;
    ControlArray<Label> Label7, Label3, Label5, Label30;
    ControlArray<Shape> Label3Shape;
    Label* Label4 = nullptr;
    Shape* Label4Shape = nullptr;
    Shape* Image2Shape = nullptr;
    Image* Image2 = nullptr;
    Shape* PlayButtonBot = nullptr;
    Label* PlayButtonLabel = nullptr;
    Label* PlayButtonCover = nullptr;
    Shape* Command1ShapeBot = nullptr;
    Shape* Command1ShapeTop = nullptr;
    Label* Command1Label = nullptr;
    Label* CloseLabel = nullptr;
    Shape* Command2ShapeBot = nullptr;
    Shape* Command2ShapeTop = nullptr;
    Label* Command2Label = nullptr;
    Label* RestartLabel = nullptr;
    Image* HelpPic = nullptr;
    Image* ResizePic = nullptr;
    MediaPlayer* MediaPlayer1 = nullptr;
    Timer *Timer1 = nullptr, *JumpTimer = nullptr, *DropTimer = nullptr, *CollapseTimer = nullptr,
          *LiftTimer = nullptr, *SpikeTimer = nullptr, *WalkTimer = nullptr, *Monster1Timer = nullptr,
          *Monster2Timer = nullptr, *FloorMoveTimer = nullptr, *AnswerTimer = nullptr, *AirTimer = nullptr,
          *FlashTimer = nullptr, *floodtimer = nullptr, *formpostimer = nullptr;

    // --- operations (public so that tests drive them) ------------------------
    void StartGameTimers();
    void StopGameTimers();
    void StopAllTimers();
    void LoseLife();
    void KeyDown(int key);
    void KeyUp(int key);
    void Help();
    void Restart();
    void ReplaySound();
    void RelayoutForm() override;
    // Runs one timer's tick as its event would.
    void fire(Timer* timer);
    // Draws the world at the current scale; force: every piece, not only
    // the changed ones.
    void syncWorld(bool force = false);
    // The game's timers (stopped by StopGameTimers).
    std::vector<Timer*> gameTimers() const;

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Form_KeyDown(int& keyCode, int shift) override;
    void Form_KeyUp(int& keyCode, int shift) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void OnRelayout() override;
    void StopMedia() override;

    // GameView
    void questionShown(int question) override;
    void markLit(int mark) override;
    void scoreChanged() override;
    void levelEnded() override;
    void stageEnded(int finishedNumber) override;

private:
    void buildPlayArea();
    void buildSideBar();
    void buildPanel();
    void buildButtons();
    void buildTimers();
    void layoutPanel();
    void fitTexts();
    void centreCaptions();
    void afterTick();
    Control* controlOfSlot(int slot) const;
    double sx(double designLeft) const;
    double sy(double designTop) const;

    int level_;
    voda::Game game_;
    bool declined_ = false;
    bool flashShown_ = false;
    struct Drawn {
        QRectF box;
        bool visible = false;
        int picture = 0;
    };
    std::vector<Control*> slotControls_;
    std::vector<Drawn> drawn_;
};

// Registers frmJumping and the later level forms.
void RegisterVodaForms();
