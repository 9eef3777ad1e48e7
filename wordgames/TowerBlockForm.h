#pragma once
// Tower Block on a mix-and-gap text (frmMagMillion): the text is rebuilt
// part by part by choosing among four; each right part adds a storey to the
// tower on the building site, a wrong one brings the tower down.
#include "wordgames/TowerBlockRules.h"
#include "wordgames/TowerSite.h"
#include "wordgames/WordGameKit.h"
#include <memory>

#include "platform/ControlsFwd.h"

namespace wordgames {

class frmMagMillion : public WordGameForm {
    Q_OBJECT
public:
    frmMagMillion();

    TextBox* Text1 = nullptr;
    Label* Label5 = nullptr;          // "Question n"
    ControlArray<Shape> Shape1;       // answer boxes A..D
    ControlArray<Shape> Shape2;       // selection marks
    ControlArray<Label> Label2;       // choice texts
    ControlArray<Label> Label4;       // letters
    ControlArray<Label> coverlabel;   // click areas
    ControlArray<Image> Image1;       // play-safe faces
    ControlArray<Image> Image2;       // crosses over used faces
    Shape* Shape3 = nullptr;          // panel behind the faces
    Shape* Shape4 = nullptr;          // frame behind the text
    Label* Label8 = nullptr;          // hidden title
    CommandButton* Command1 = nullptr; // Restart
    CommandButton* Command2 = nullptr; // Next, never shown
    CommandButton* Command3 = nullptr; // confirmation, never shown
    CommandButton* Command4 = nullptr; // Return
    Timer* Timer9 = nullptr;           // placement
    std::unique_ptr<tower::TowerSite> site;

    TowerText text;
    TowerChoices choices;
    int ChosenAnswer = 0;
    bool PlaySafeArmed = false;
    int FailedStorey = -1;
    QColor SavedBoxColour;
    int FontBase = 17;

    int CurrentStorey() const { return site->storey; }
    void ChoiceClick(int i);
    void PlaySafeClick(int i);
    void NextQuestion();
    void TowerReturn();
    // The box that holds the right part of storey s, or -1.
    int RightBox(int s) const;

protected:
    void Form_Load() override;
    void OnRelayout() override;
    void KeepFocus() override {}
    std::vector<Timer*> GameTimers() const override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    void build();
    void FitChoiceLabel(int i);
    void fitTextBox();
    void placeIconsForScale();
    void setChoicesEnabled(bool on);
    void setIconsEnabled(bool on);
    void showQuestion(int s);
};

} // namespace wordgames
