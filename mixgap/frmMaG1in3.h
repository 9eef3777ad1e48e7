#pragma once
// One in three: the text cut into at least ten parts that fit one line; for
// each part the pupil picks the right one among three parts of the text
// behind the buttons a, b and c. A wrong button is disabled; the right one
// adds the part to the rebuilt text. Mouse only: keys choose nothing.
#include "mixgap/RebuildRules.h"
#include "platform/ControlArray.h"
#include "match/ExerciseFrameForm.h"

#include "platform/ControlsFwd.h"

class frmMaG1in3 : public ExerciseFrameForm {
    Q_OBJECT
public:
    frmMaG1in3();

    Label* Label5 = nullptr;            // the "1/3" badge
    Label* Label6 = nullptr;            // instruction
    Label* Label4 = nullptr;            // part counter
    Label* Label2 = nullptr;            // never shown
    Label* Label3 = nullptr;            // score line
    ControlArray<CommandButton> Command2; // a, b, c
    ControlArray<Label> Label1;         // the candidates
    ControlArray<Shape> Shape1, Shape2, Shape3;
    Shape* Shape4 = nullptr;
    TextBox* Text1 = nullptr;           // the rebuilt text
    CommandButton* Command3 = nullptr;  // Restart
    CommandButton* Command1 = nullptr;  // Return

    rebuild::PartCut Cut;
    QList<QList<QByteArray>> ChoiceTexts; // by part: the three candidates
    int CurrentPart = 0;                // 0-based; PartCount() when finished
    int ClickCount = 0;
    int RightCount = 0;

    int PartCount() const { return int(Cut.parts.size()); }
    bool finished() const { return CurrentPart >= PartCount(); }
    void Command2_Click(int index);

protected:
    void Form_Load() override;
    void OnRelayout() override;

private:
    void showScore(int labelNumber);
    void showPart();
};
