#pragma once
// Three in a row on a picture-and-sound file: numbered squares play the
// sounds of the chosen pairs and the lettered pictures beside and below the
// board are their answers; a square first, then its picture.
#include "boardgames/ThreeInARowForm.h"

class frmPS3inRow : public ThreeInARowForm {
    Q_OBJECT
public:
    frmPS3inRow();

    ControlArray<Label> Label1;        // cell numbers, later the marks
    ControlArray<Label> Label1Image;   // the cells' squares
    Label* label1press = nullptr;      // the square over the selected cell
    ControlArray<Image> Image1;        // the answer pictures
    Label* Label6 = nullptr;           // score box
    // Label2 (inherited) holds the pictures' letters.

    std::vector<QByteArray> PromptSounds, AnswerPictures;
    std::vector<int> PictureOrder;
    threeinrow::PSGeometry geometry;

    QByteArray CellOwnTag(int i) const override;
    void CellClick(int i) override;
    void PictureClick(int a);
    void SelectionSquare_Click();

protected:
    void Form_Load() override;
    void OnRelayout() override;
    void markRow(int, bool) override {}
    void removeRow(int a) override;
    void claimCell(int cell, int row, int player) override;
    void unmarkCell(int cell) override;

private:
    void build();
};
