#pragma once
// Front page of a dialogue file: the whole dialogue as text (which "+"
// enlarges over the tiles), its recording, the pupil's voice recorder, the
// worksheets and up to nine activity tiles laid out around the text.
#include "match/FrontPage.h"
#include "match/VoiceRecorder.h"
#include "platform/MediaPlayer.h"

class frmDialFront2 : public FrontPage {
    Q_OBJECT
public:
    frmDialFront2();

    TextBox* Text1 = nullptr;          // the dialogue
    Label* Label11 = nullptr;          // strip at the text's left edge
    CommandButton* Command2 = nullptr; // "+" / "-"
    CommandButton* Command4 = nullptr; // Worksheets
    MediaPlayer* MediaPlayer1 = nullptr;
    VoiceRecorder* Recorder = nullptr;

    double TextDesignHeight = 0, TextDesignWidth = 0;
    int CompleteFindPairCount = 0;

    void Command2_Click();
    void Command4_Click();
    void Form_Unload(int& cancel) override;

protected:
    void beforeTiles() override;
    void afterTilesChosen() override;
    void setUpPreview() override;
    void relayoutPreview() override;
    void setOwnCaptions() override;
    void stopSound() override;
    std::vector<fronts::TilePlace> visibleTilePlaces(int visibleTiles) const override;
    fronts::Box tilePanelBox(int visibleTiles) const override;
    QByteArray completedActivityCodes() const override;
    fronts::DirectDecision directLaunchDecision() override;
    bool loadActivity(const fronts::LaunchSettings& s, int tile) override;
};
