#pragma once
// Front page of a mix-and-gap file: the whole text, the 23 activity tiles
// the file's data allows, the text's recording, the voice recorder and the
// worksheets. Closing it empties the mix-and-gap model and returns to the
// unit page in the unit editions.
#include "match/TileRules.h"
#include "match/VoiceRecorder.h"
#include "platform/CommandButton.h"
#include "platform/ControlArray.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/Shape.h"
#include "platform/TextBox.h"
#include "platform/Timer.h"
#include "shell/ActivityFrame.h"

class frmExampPupStart : public ActivityForm {
    Q_OBJECT
public:
    frmExampPupStart();

    ControlArray<Image> Image1;          // tile pictures
    ControlArray<Label> Label10;         // tile captions
    ControlArray<Shape> Label10Shape;    // caption bands
    ControlArray<Label> Label100;        // notes over declined tiles
    ControlArray<Label> Label101;        // covers over the picture area
    ControlArray<Label> Label102;        // strips, always hidden
    ControlArray<Label> Label5;          // 0 title, 1 its box
    ControlArray<Shape> BGShape;         // top and bottom bars
    TextBox* Text1 = nullptr;            // the text
    Shape* Text1LeftBar = nullptr;
    CommandButton* Command2 = nullptr;   // "+" / "-"
    TextBox* Text2 = nullptr;            // description
    Shape* Shape3 = nullptr;             // media bar
    Label* Label6 = nullptr;             // file name
    MediaPlayer* MediaPlayer1 = nullptr;
    Shape* Shape6 = nullptr;             // panel behind the tiles
    CommandButton* Command1 = nullptr;   // Return / Close
    CommandButton* Command4 = nullptr;   // Worksheets
    Image* ResizePic = nullptr;
    Timer* Timer1 = nullptr;
    CommandButton* blankbutton = nullptr;
    VoiceRecorder* Recorder = nullptr;

    long TextDesignHeight = 0;

    // The tile click. True when the activity is on screen afterwards.
    bool LaunchActivity(int tile);
    void LayoutUnavailableMessages();
    void RelayoutForm() override;
    void Command1_Click();
    void Command2_Click();
    void Command4_Click();
    bool tileOffered(int i) const;
    QByteArray tileNote(int i) const;
    int visibleTileCount() const;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;

protected:
    void StopMedia() override;

private:
    void layoutTiles(int visible);
    void fitCaptions();
    void fitTitleAndFileName(bool atLoad);
    void markTileNote(int tile, const QByteArray& note);
    void tileMouse(int tile, bool down);
    void directLaunch();

    bool loadDone_ = false;
};
