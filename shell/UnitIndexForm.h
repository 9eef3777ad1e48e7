#pragma once
// The unit index of a special edition: the units of the built-in index as
// numbered rows, five at a time with a scroll bar, a description of the
// edition, and for a one-unit demonstration a description page with one
// link. Choosing a unit opens it on the unit page.
#include "platform/Image.h"
#include "shell/UnitRowsForm.h"

class frmSpecialUnitIndex : public UnitRowsForm {
    Q_OBJECT
public:
    frmSpecialUnitIndex();

    Label* Label2 = nullptr;
    Label* label2cover = nullptr;
    Image* Image4 = nullptr;

    int ScrollPosition = 5;
    int SelectedIndexUnit = -1;
    QColor KeyColour;
    bool DemonstrationPage = false;

    // The unit a row shows now.
    int RowUnit(int row) const { return ScrollPosition - 4 + row; }
    // Opens the unit of a row as its click does.
    void OpenRow(int row);
    // The exit question; true when the answer was Yes (the program ends).
    bool AskExit();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_MouseMove(int button, int shift, double x, double y) override;
    void hoverRow(int row) override;
    void rowClicked(int row) override { OpenRow(row); }

private:
    void plainRow(int row);
    void selectedLook(int row, const QColor& frame);
    void fillRows();
    void clearHover();
    void hoverDescription();
    void centreTitle(int row);
    void showDemonstrationPage();
    bool essaySet() const;
    bool squareKeys_ = false;
};
