#pragma once
// Spin on the pairs of a text, grid or picture file: the prompt text (or
// picture) at the top, answer texts on the rocks round the ship.
#include "actiongames/SpinForm.h"

class frmAsteroids : public SpinForm {
    Q_OBJECT
public:
    frmAsteroids();

    ControlArray<Label> Label6;   // rock numbers
    Label* l2back = nullptr;      // the prompt's box
    Label* Label2 = nullptr;      // the prompt text
    Image* Image4 = nullptr;      // the prompt picture

protected:
    void Form_Load() override;
    void OnRelayout() override;
    Label* rockNumber(int r) const override { return Label6(r); }
    void markSelection(int previous, int selected) override;
    void markAll() override;
    void hideRock(int r) override;
    void showPrompt() override;
    void onWin() override;
    QPointF beamStart(int r) const override;

private:
    void fitPrompt();
};
