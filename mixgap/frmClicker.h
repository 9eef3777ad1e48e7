#pragma once
// Next Word: the pupil rebuilds the text by picking the next word among ten
// words of the same text. A wrong choice vanishes; the right one is added to
// the text and ten new choices are dealt. Mouse only: keys choose nothing.
#include "match/ExerciseFrameForm.h"
#include "mixgap/RebuildRules.h"
#include "platform/ControlArray.h"

#include "platform/ControlsFwd.h"

class frmClicker : public ExerciseFrameForm {
    Q_OBJECT
public:
    frmClicker();

    TextBox* Text1 = nullptr;           // the rebuilt text
    ControlArray<Label> Label1;         // the ten choices
    ControlArray<Label> Label2;         // their numbers
    Label* Label6 = nullptr;            // instruction
    Label* Label4 = nullptr;            // share of right clicks
    Label* Label5 = nullptr;            // k out of n / Finished!
    Label* Label7 = nullptr;            // progress track
    Label* Label8 = nullptr;            // progress bar
    Label* Label3 = nullptr;            // panel behind counter and bar
    ControlArray<Shape> Shape1;
    CommandButton* Command2 = nullptr;  // Restart
    CommandButton* Command1 = nullptr;  // Return

    QList<QByteArray> PlayWords, RawWords;
    int NextWordIndex = 0;              // 0-based; WordCount() when complete
    int ClickCount = 0;
    int RightCount = 0;

    int WordCount() const { return int(PlayWords.size()); }
    bool finished() const { return NextWordIndex >= WordCount(); }
    void Label1_Click(int index);

protected:
    void Form_Load() override;
    void OnRelayout() override;

private:
    void dealChoices();
    void fitChoice(int i);
};
