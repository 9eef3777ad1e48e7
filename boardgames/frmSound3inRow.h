#pragma once
// Three in a row on a sound file: lettered squares play the sounds of the
// chosen pairs, the numbered list shows their answers in random order; a
// square first, then its answer.
#include "boardgames/ThreeInARowForm.h"

class frmSound3inRow : public ThreeInARowForm {
    Q_OBJECT
public:
    frmSound3inRow();

    ControlArray<Label> label1press;  // the cells' squares
    ControlArray<Label> Label1;       // cell letters, later the marks
    Label* selectlabel = nullptr;     // hidden: holds the highlight colour
    ControlArray<Label> CoverLabel2;  // click areas of rows, numbers included

    std::vector<QByteArray> PromptSounds;
    threeinrow::SoundGeometry geometry;

    QByteArray CellOwnTag(int i) const override;
    void CellClick(int i) override;

protected:
    void Form_Load() override;
    void OnRelayout() override;
    QByteArray scoreText(int player) const override;
    void markRow(int j, bool selected) override;
    void claimCell(int cell, int row, int player) override;
    void unmarkCell(int cell) override;

private:
    void build();
};
