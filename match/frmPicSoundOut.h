#pragma once
// Click and Match on a picture-and-sound file: numbered sound squares on the
// left play their sounds; a click on a picture then tries the pair, and a
// right pair marks the picture with the sound's number.
#include "match/ClickMatchRules.h"
#include "platform/ControlArray.h"
#include "match/ClickMatchFrame.h"
#include <vector>

#include "platform/ControlsFwd.h"

class frmPicSoundOut : public ClickMatchForm {
    Q_OBJECT
public:
    frmPicSoundOut();

    ControlArray<Label> ShapeLabel1;   // sound squares
    ControlArray<Label> Label1;        // numbers on the squares
    ControlArray<Label> CoverLabel1;   // click catchers over the squares
    ControlArray<Label> Label2;        // frames behind the pictures
    Label* Label4 = nullptr;           // instruction
    CommandButton* Command3 = nullptr; // Restart
    CommandButton* Command2 = nullptr; // Return

    std::vector<int> PairOfSound;      // file pair of sound i
    std::vector<int> SoundAtPlace;     // sound whose picture place k shows
    const clickmatch::SoundPicPairing& pairing() const { return pairing_; }

    void SoundClick(int i);
    void PictureClick(int k);

protected:
    void Form_Load() override;
    void OnRelayout() override;
    void StopMedia() override;

private:
    void build();
    void setSquare(int i, const QColor& back, const QColor& number);
    void fitInstruction();

    clickmatch::SoundPicPairing pairing_;
};
