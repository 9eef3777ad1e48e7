#pragma once
// Front page of a picture-and-sound file: a strip of up to five pictures that
// play their sounds when clicked, the tiles, and the voice recorder.
#include "match/FrontPage.h"
#include "match/VoiceRecorder.h"
#include "platform/MediaPlayer.h"

class frmPSFront : public FrontPage {
    Q_OBJECT
public:
    frmPSFront();

    Label* Label8 = nullptr;         // panel of the picture strip
    ControlArray<Label> Label3;      // slot frames
    ControlArray<Image> Image2;      // slot pictures
    MediaPlayer* MediaPlayer1 = nullptr;
    VoiceRecorder* Recorder = nullptr;

    void Image2_Click(int slot);
    void VScroll1_Change() override;
    void Form_Unload(int& cancel) override;

protected:
    void previewToolTips(const QByteArray& tip) override;
    void setUpPreview() override;
    void relayoutPreview() override;
    void setOwnCaptions() override;
    void stopSound() override;
    bool resetsLayoutScale() const override { return false; }

private:
    void showSlotPicture(int slot, int item);
    void placeStrip(int count);
    double stripRight() const;
};
