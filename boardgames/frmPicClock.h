#pragma once
// Against the clock on a picture file: lettered picture tiles in a grid and
// their words in a numbered column; a picture and a word in either order.
#include "boardgames/ClockForm.h"

class frmPicClock : public ClockForm {
    Q_OBJECT
public:
    frmPicClock();

    ControlArray<Image> Image1;        // tile pictures
    ControlArray<Label> Label8;        // tile letters
    // Label2, Label7, Shape1, CoverLabel2: the words' column.

    std::vector<QByteArray> PromptPictures;
    againstclock::PictureGeometry geometry;

    void PictureClick(int i);
    void WordClick(int a);
    // Whether tile i shows its red frame.
    bool TileSelected(int i) const;

protected:
    Keys layBoard(const boardgames::PairDeal& d) override;
    void OnRelayout() override;
    void disableBoard() override;

private:
    void build();
    void fitRows();
    void tileLook(int i, bool selected);
    void judged(const againstclock::Game::Result& r);
};
