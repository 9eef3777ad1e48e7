#pragma once
// What the two Spin forms share: the ship in 36 pictures, the rocks, the
// bonus, score and lives, the explosion frames, the shot line, the key help,
// the drawn frame buttons, the keys, the timers and the game core they step.
// Each form adds what it shows on its rocks and how its prompt comes.
#include "actiongames/SpinRules.h"
#include "platform/ControlArray.h"
#include "shell/ActivityFrame.h"
#include "shell/StateLists.h"
#include <QPointF>
#include <QColor>

#include "platform/ControlsFwd.h"

class SpinForm : public ActivityForm {
    Q_OBJECT
public:
    SpinForm(const QString& name, double shipTop, double rockWidth, double rockHeight);

    ControlArray<Image> Image1;       // the ship, one picture per 10 degrees
    ControlArray<Shape> rockshape;    // the rocks
    ControlArray<Label> Label1;       // answers on the rocks (text form)
    Label* Label3 = nullptr;          // bonus
    Label* Label4 = nullptr;          // score
    ControlArray<Image> Image3;       // lives
    ControlArray<Image> Image2;       // explosion frames
    ::Line* Line1 = nullptr;          // the shot
    ControlArray<Label> Label5;       // key help
    ControlArray<Shape> Shape1;       // anchors of the arrow pictures
    ControlArray<Image> shape1pic;    // the arrow keys
    Label* Command1Label = nullptr;   // Return, drawn
    Shape* Command1ShapeTop = nullptr;
    Shape* Command1ShapeBot = nullptr;
    Label* Command1Cover = nullptr;
    Label* Command2Label = nullptr;   // Restart, drawn
    Shape* Command2ShapeTop = nullptr;
    Shape* Command2ShapeBot = nullptr;
    Label* Command2Cover = nullptr;
    Label* cmdLessLabel = nullptr;
    Shape* cmdLessTop = nullptr;
    Shape* cmdLessBot = nullptr;
    Label* cmdMoreLabel = nullptr;
    Shape* cmdMoreTop = nullptr;
    Shape* cmdMoreBot = nullptr;
    Image* HelpPic = nullptr;
    Image* ResizePic = nullptr;
    Timer* Timer1 = nullptr;          // hit, 50 ms
    Timer* Timer3 = nullptr;          // wrong shot, 100 ms
    Timer* Timer4 = nullptr;          // bonus countdown, 500 ms
    Timer* Timer5 = nullptr;          // time-out, 100 ms
    Timer* propeltimer = nullptr;     // fly-off, 50 ms
    Timer* shottimer = nullptr;       // hides the shot, 50 ms
    Timer* Timer6 = nullptr;          // placement
    MediaPlayer* MediaPlayer1 = nullptr;

    int RockCount = 0;
    std::vector<QByteArray> PromptTexts, AnswerTexts;
    long ShipCentreX = 0, ShipCentreY = 0;
    double RockRadius = 2800;
    spin::RockLayout layout;
    const spin::Game& game() const { return game_; }
    bool declined() const { return declined_; }

    // The handlers, public so that tests can step them.
    void KeyPressed(int keyCode);
    void Timer1_Timer();
    void Timer3_Timer();
    void Timer4_Timer();
    void Timer5_Timer();
    void propeltimer_Timer();
    void shottimer_Timer();
    void ReturnClick();
    // How many times the time-out beam was drawn on the form.
    int beamsDrawn() const { return beams_; }

    static QColor Vb(long bgr);

protected:
    void Form_KeyDown(int& keyCode, int shift) override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;
    std::vector<Timer*> GameTimers() const override;
    bool GameUnderway(bool) const override { return true; }
    void StopMedia() override;
    void OnRelayout() override;

    // --- what each form adds -------------------------------------------
    virtual Label* rockNumber(int r) const = 0;
    // The selection moved from previous to selected (or everything redrawn).
    virtual void markSelection(int previous, int selected) = 0;
    virtual void markAll() = 0;
    // A hit rock disappears.
    virtual void hideRock(int r) = 0;
    // The prompt of game_.currentItem() shows (or plays).
    virtual void showPrompt() = 0;
    virtual void onWin() = 0;
    // Where the time-out beam starts.
    virtual QPointF beamStart(int r) const = 0;
    virtual bool waitsForSound() const { return false; }
    virtual void replaySound() {}
    virtual void onGameOver() {}

    // --- shared parts of the loads ----------------------------------------
    // Deals the items in play; false when they do not fit, the activity
    // then declined.
    bool dealItems(TextsRef prompts, TextsRef answers);
    // The frame's load start, then "-" and "+" shown where they can act.
    void spinLoadStart();
    void startGame(bool readyAtStart);
    void placeKeyHelp();
    void centreButtonCaptions();
    void placeArrowPictures();
    void showShip(int k, double left, double top);
    void hideShips();
    void showLives();
    void explosionAt(int frame, int hideFrame, double left, double top, double width);
    void lifeLost(int titleLabel);
    void afterHit();
    void fitAnswerLabel(int r);
    void changeItems(bool plus);

    spin::Game game_;
    std::vector<int> rockOfItem_;
    bool declined_ = false;
    bool declineDeal();
    int beams_ = 0;

private:
    void buildFrame();
    Label* drawnButton(const char* prefix, Shape*& top, Shape*& bot, double left, double tp, double w, double h,
                       const QByteArray& caption);
};

