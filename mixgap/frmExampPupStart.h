#pragma once
// Front page of a mix-and-gap file: the whole text, the 23 activity tiles
// the file's data allows, the text's recording, the voice recorder and the
// worksheets. Closing it empties the mix-and-gap model and returns to the
// unit page in the unit editions.
#include "match/TileRules.h"
#include "match/VoiceRecorder.h"
#include "platform/MediaPlayer.h"
#include "shell/TileFront.h"

class frmExampPupStart : public TileFront {
    Q_OBJECT
public:
    frmExampPupStart();

    TextBox* Text1 = nullptr;            // the text
    Shape* Text1LeftBar = nullptr;
    CommandButton* Command2 = nullptr;   // "+" / "-"
    MediaPlayer* MediaPlayer1 = nullptr;
    CommandButton* Command4 = nullptr;   // Worksheets
    VoiceRecorder* Recorder = nullptr;

    long TextDesignHeight = 0;

    bool LaunchActivity(int tile) override;
    void LayoutUnavailableMessages() { PlaceTileNotes(); }
    void RelayoutForm() override;
    void Command2_Click();
    void Command4_Click();

    void Form_Load() override;
    void Form_Unload(int& cancel) override;

protected:
    void StopMedia() override;
    void stopSound() override { StopMedia(); }
    int captionStartSize(double bandHeight) const override;
    QColor bandBorderColor() const override;
    QColor coverBackColor() const override;
    QColor noteForeColor() const override;
    fronts::DirectDecision directLaunchDecision() override;

private:
    void layoutTiles(int visible);
    void fitTitleAndFileName(bool atLoad);
};
