#pragma once
// Flower: each miss turns one more part of a white flower grey; six lose
// the word and the flower turns black; a solved word makes it grow back
// white.
#include "platform/ControlArray.h"
#include "spellgames/HangmanForm.h"

#include "platform/ControlsFwd.h"

class frmHangman : public spelling::HangmanForm {
    Q_OBJECT
public:
    frmHangman();

    PictureBox* Picture1 = nullptr;        // the flower box
    ControlArray<PictureBox> Picture2;     // the eight stages, kept off screen
    ControlArray<Image> flowerpic;         // the same drawings for the tokens

    // The stage shown: 0 to 6 while a word is in play, 7 after a loss.
    int HangMisses = 0;
    void PaintStage(int stage);
    int paintedStage() const { return painted_; }

    void Timer1_Timer() override;
    void Timer2_Timer() override;
    void Timer3_Timer() override;

protected:
    void PaintFirstPicture() override;
    void OnMiss() override;
    void OnNext() override;
    void OnRelayoutPicture() override;
    QPixmap PendingToken() const override;
    QPixmap WonToken() const override;
    QPixmap LostToken() const override;
    int WinCountdownStart() const override { return spelling::FlowerWinStart; }

private:
    int painted_ = -1;
};
