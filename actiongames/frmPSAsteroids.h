#pragma once
// Spin on a picture-and-sound file: the prompt is a sound (X plays it
// again), the rocks carry answer pictures, the aimed rock is filled red.
// Keys and the countdown wait for the end of each prompt's sound.
#include "actiongames/SpinForm.h"

class frmPSAsteroids : public SpinForm {
    Q_OBJECT
public:
    frmPSAsteroids();

    ControlArray<Label> Label2;   // rock numbers
    ControlArray<Image> Image5;   // the pictures on the rocks
    std::vector<QByteArray> RockPictures;
    std::vector<bool> RockGone;
    bool GameWon() const { return game_.won(); }

    // The end of play of the player (public for tests).
    void MediaPlayer1_EndOfStream();

protected:
    void Form_Load() override;
    Label* rockNumber(int r) const override { return Label2(r); }
    void markSelection(int previous, int selected) override;
    void markAll() override;
    void hideRock(int r) override;
    void showPrompt() override;
    void onWin() override;
    QPointF beamStart(int r) const override;
    bool waitsForSound() const override { return true; }
    void replaySound() override;
    void onGameOver() override;

private:
    void fillRock(int r, bool aimed);
};
