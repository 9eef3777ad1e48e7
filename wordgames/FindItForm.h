#pragma once
// Find it!: the text on top, five question rows below (scrolling through
// more); the pupil selects each answer in the text, which widens to whole
// words, and Check judges the rows. frmFindOutput plays the pairs of a
// mix-and-gap text, frmDialFindOutput those of a dialogue; both play
// FindItGame. Pairs whose answers miss the text are deleted from the file's
// lists; with none left the form declines.
#include "wordgames/FindItRules.h"
#include "wordgames/SpaceForms.h"

#include "platform/ControlsFwd.h"

namespace wordgames {

class FindItForm : public ButtonFrameForm {
    Q_OBJECT
public:
    FindItForm(const QString& name, TextSource source);

    // --- controls -------------------------------------------------------------
    TextBox* Text1 = nullptr;
    Label* leftextender = nullptr;
    Label* invislabel = nullptr;
    Label* lblInstruct = nullptr;
    ControlArray<TextBox> txtQuestion, txtAnswer;
    ControlArray<Label> Label2;       // row numbers
    Label* Label1 = nullptr;          // row counter
    ControlArray<Label> Label4;       // score labels
    VScrollBar* VScroll1 = nullptr;
    CommandButton* cmdCheck = nullptr;
    CommandButton* cmdRestart = nullptr;
    CommandButton* cmdReturn = nullptr;
    Shape* Shape4 = nullptr;

    FindItGame game;
    QByteArray DisplayText;
    bool FormLoading = true;

    // --- the pupil's actions (public for scripted play) -----------------------
    // A selection made in the text (MouseUp).
    void SelectInText(int start, int length);
    void CheckClick();
    void MakeCurrent(int box);
    void ScrollTo(int value);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyDown(int& keyCode, int shift) override;
    void OnRelayout() override;

private:
    void build();
    void placeRows();
    void fillBoxes();
    void fitRowFont(TextBox* box);
    void colourRows();
    void placeScoreLabels();
    bool isDialogue() const { return source() == TextSource::Dialogue; }
    bool filling_ = false;
};

} // namespace wordgames

class frmFindOutput : public wordgames::FindItForm {
    Q_OBJECT
public:
    frmFindOutput();
};

class frmDialFindOutput : public wordgames::FindItForm {
    Q_OBJECT
public:
    frmDialFindOutput();
};
