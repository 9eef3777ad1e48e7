#pragma once
// Invaders on the pairs of a text, grid or picture file: the prompt text
// (or picture) falls towards three shields; the pupil clicks the tile with
// its answer.
#include "actiongames/InvadersForm.h"

class frmTextInvaders : public InvadersForm {
    Q_OBJECT
public:
    frmTextInvaders();

    ControlArray<Shape> LabelShape1;   // tile frames
    ControlArray<Label> Label1;        // answer texts
    ControlArray<Label> Label4;        // tile numbers
    ControlArray<Label> CoverLabel1;   // click covers
    Label* l2back = nullptr;
    Label* Label2 = nullptr;           // the falling text
    Image* Image1 = nullptr;           // the falling picture
    ::Line* shootline = nullptr;
    Label* Label9 = nullptr;           // "Score:"
    invaders::TextGrid grid;
    double AnswerTextWidth = 0;

    void StartClick() override;
    // A left-button press on tile t's text.
    void TileMouseDown(int t, int button);
    ::Line* shotLine() const override { return shootline; }

protected:
    void Form_Load() override;
    void OnRelayout() override;
    Control* fallingPrompt() const override;
    int fallFactor() const override;
    bool reachedShield(double shieldY) const override;
    void restartPrompt() override;
    void disableTiles() override;
    void hideTile(int t) override;
    void afterRight(const invaders::Game::Check& c) override;
    void flashEnded() override;

private:
    void fitTile(int t);
    void fitPrompt();
    void showPromptAt(double left, double top);
};
