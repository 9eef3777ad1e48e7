#pragma once
// Against the clock on a picture-and-sound file: numbered tiles play the
// sounds, the lettered pictures in random order answer them; a tile first,
// then a picture.
#include "boardgames/ClockForm.h"

class frmPSClock : public ClockForm {
    Q_OBJECT
public:
    frmPSClock();

    ControlArray<Shape> ShapeLabel1;   // tile bodies
    ControlArray<Label> CoverLabel1;   // click catchers over the tiles
    ControlArray<Image> Image1;        // pictures
    // Label2: the pictures' letters; CoverLabel2: click catchers over them.

    std::vector<QByteArray> PromptSounds, AnswerPictures;
    std::vector<int> PictureOrder;     // position -> tile whose picture it shows
    againstclock::PSGeometry geometry;

    void TileClick(int p);
    void PictureClick(int a);

protected:
    Keys layBoard(const boardgames::PairDeal& d) override;
    void OnRelayout() override;
    void disableBoard() override;

private:
    void build();
    void tileLook(int i, bool selected);
};
