#pragma once
// Front page of a sound-match file: three rows of answers, each with a Play
// button for its sound, the tiles, and the voice recorder. Missing sounds
// play the placeholder sound.
#include "match/FrontPage.h"
#include "match/VoiceRecorder.h"
#include "platform/MediaPlayer.h"

class frmSoundFront : public FrontPage {
    Q_OBJECT
public:
    frmSoundFront();

    ControlArray<Label> Label4;          // the answers
    ControlArray<Shape> Label4Shape;     // row frames
    ControlArray<CommandButton> Command4; // Play buttons
    MediaPlayer* MediaPlayer1 = nullptr;
    VoiceRecorder* Recorder = nullptr;
    QColor PreviewRowColours[3];

    void Command4_Click(int row);
    void VScroll1_Change() override;
    void LoadDataIntoFile(int DataName, const QByteArray& FileName);

protected:
    void beforeTiles() override;
    void previewToolTips(const QByteArray& tip) override;
    void cleanUpItems() override;
    void setUpPreview() override;
    void relayoutPreview() override;
    void setOwnCaptions() override;
    void stopSound() override;
    bool resetsLayoutScale() const override { return false; }

private:
    int rowsInUse() const;
    void fitRow(int row);
    double stripRight() const;
};
