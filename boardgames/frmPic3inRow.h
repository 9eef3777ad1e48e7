#pragma once
// Three in a row on a picture file: the board shows the pictures of the
// chosen pairs, the numbered list their answers in random order.
#include "boardgames/ThreeInARowForm.h"

class frmPic3inRow : public ThreeInARowForm {
    Q_OBJECT
public:
    frmPic3inRow();

    ControlArray<Label> Label1;       // cell frames
    ControlArray<Label> Label1Mark;   // the mark of a claimed cell, centred on its frame
    ControlArray<Image> Image1;       // cell pictures; a claimed cell's owner lives in its record
    ControlArray<Label> Label8;       // cell letters A..P
    Label* Label9 = nullptr;          // hidden: holds the highlight colour
    Label* Label6 = nullptr;          // the list's right edge

    std::vector<QByteArray> PromptPictures;
    threeinrow::PicGeometry geometry;

    QByteArray CellOwnTag(int i) const override;
    void CellClick(int i) override;

protected:
    void Form_Load() override;
    void OnRelayout() override;
    void markRow(int j, bool selected) override;
    void claimCell(int cell, int row, int player) override;
    void unmarkCell(int cell) override;

private:
    void build();
};
