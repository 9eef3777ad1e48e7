#pragma once
// Maze II: steer the green cell through a letter maze and zap the letters
// of the hidden answer in order while four chasers hunt you and the time
// bar runs down.
#include "platform/ControlArray.h"
#include "wordgames/GameFrame.h"
#include "spellgames/MazeRules.h"

#include "platform/ControlsFwd.h"

class frmMaze2 : public PictureButtonFrameForm {
    Q_OBJECT
public:
    frmMaze2();

    ControlArray<Label> Label1;     // the 165 cells
    ControlArray<Shape> vertline;   // wall on the left of a cell
    ControlArray<Shape> horline;    // wall on the top of a cell
    Shape* Shape1 = nullptr;        // grey back of the grid
    Image* Image1 = nullptr;        // chasers 1 to 4
    Image* Image2 = nullptr;
    Image* Image3 = nullptr;
    Image* Image4 = nullptr;
    Shape* Shape2 = nullptr;        // time bar track
    Shape* Shape3 = nullptr;        // time bar fill
    Label* Label2 = nullptr;        // the answer with its masks
    Label* l5cover = nullptr;       // white box of the prompt text
    Label* Label5 = nullptr;        // the prompt text
    Label* Label8 = nullptr;        // frame of the prompt picture
    Image* Image5 = nullptr;        // the prompt picture
    Label* Label11 = nullptr;       // "Play (X)"
    ControlArray<Shape> Shape4;     // its rounded back
    Label* Label6 = nullptr;        // score
    ControlArray<Image> Image6;     // lives
    Label* Label10 = nullptr;       // panel of the on-screen keys
    ControlArray<Label> Label9;     // white squares under them
    Image* Image9 = nullptr;        // up
    Image* Image77 = nullptr;       // left
    Image* Image88 = nullptr;       // down
    Image* Image10 = nullptr;       // right
    Label* Label7 = nullptr;        // "Z"
    Label* Label3 = nullptr;        // Restart caption (hidden)
    Label* Label4 = nullptr;        // Return caption (hidden)
    Timer* Timer1 = nullptr;        // chasers 1 to 4
    Timer* Timer2 = nullptr;
    Timer* Timer3 = nullptr;
    Timer* Timer4 = nullptr;
    Timer* Timer5 = nullptr;        // the key lock
    Timer* Timer6 = nullptr;        // the flash after a catch
    Timer* Timer7 = nullptr;        // the time bar
    Timer* Timer8 = nullptr;        // placement

    maze::MazeGame game;
    bool declined() const { return declined_; }
    Image* chaserImage(int k) const;
    Timer* chaserTimer(int k) const;

    // The game's input (the on-screen keys send the same codes).
    void KeyInput(int keyCode);
    void Timer1_Timer() { chaserTimerTick(0); }
    void Timer2_Timer() { chaserTimerTick(1); }
    void Timer3_Timer() { chaserTimerTick(2); }
    void Timer4_Timer() { chaserTimerTick(3); }
    void Timer5_Timer();
    void Timer6_Timer();
    void Timer7_Timer();

    static const QColor FormBack;

protected:
    void Form_Load() override;
    void Form_KeyDown(int& keyCode, int shift) override;
    void Form_Unload(int& cancel) override;
    void OnRelayout() override;
    std::vector<Timer*> GameTimers() const override;

private:
    void build();
    void chaserTimerTick(int k);
    void showWord(bool firstWord);
    void showPrompt(bool firstWord);
    void fitAnswer(double maxWidth);
    void fitPrompt();
    void showCells();
    void showWalls();
    void placeChasers();
    void showBar();
    void showLives();
    void syncTimers();
    void afterGameStep();
    bool declined_ = false;
};
