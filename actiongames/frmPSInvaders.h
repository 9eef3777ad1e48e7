#pragma once
// Invaders on a picture-and-sound file: a row of invaders waits at the
// top; each prompt's sound plays with the answer pictures hidden, then the
// pictures show and that prompt's invader falls.
#include "actiongames/InvadersForm.h"

class frmPSInvaders : public InvadersForm {
    Q_OBJECT
public:
    frmPSInvaders();

    ControlArray<Label> Label1;    // tile frames
    ControlArray<Image> Image2;    // answer pictures
    ControlArray<Label> Label4;    // tile numbers
    ControlArray<Image> Image1;    // the invaders, one per item
    ::Line* Line2 = nullptr;       // the shot
    Label* Label2 = nullptr;       // "Score :"
    MediaPlayer* MediaPlayer1 = nullptr;
    Timer* shottimer = nullptr;    // the form's name for the shot timer
    invaders::PictureGrid grid;
    bool WaitingForSound = false;

    void StartClick() override;
    void TileMouseDown(int t, int button);
    void MediaPlayer1_EndOfStream();
    ::Line* shotLine() const override { return Line2; }

protected:
    void Form_Load() override;
    void OnRelayout() override;
    void StopMedia() override;
    Control* fallingPrompt() const override;
    int fallFactor() const override { return 6; }
    bool reachedShield(double shieldY) const override;
    void restartPrompt() override;
    void disableTiles() override;
    void hideTile(int t) override;
    void afterRight(const invaders::Game::Check& c) override;

private:
    void playPrompt();
};
