#pragma once
// Three in a row on the pairs of a text or grid file: the board shows one
// side of the chosen pairs, the numbered list the other in random order, and
// Flip exchanges the sides.
#include "boardgames/ThreeInARowForm.h"

class frmText3inRow : public ThreeInARowForm {
    Q_OBJECT
public:
    frmText3inRow();

    ControlArray<Label> Label1;       // cell texts, later the marks
    ControlArray<Label> Label1Back;   // the cells' boxes
    ControlArray<Label> Label8;       // cell letters A..P
    CommandButton* Command4 = nullptr;   // Flip

    std::vector<QByteArray> PromptTexts;
    threeinrow::TextGeometry geometry;

    QByteArray CellOwnTag(int i) const override;
    void CellClick(int i) override;
    void Flip_Click();

protected:
    void Form_Load() override;
    void OnRelayout() override;
    void markRow(int j, bool selected) override;
    void claimCell(int cell, int row, int player) override;
    void unmarkCell(int cell) override;

private:
    void build();
    void fitCell(int i, bool claimed);
};
