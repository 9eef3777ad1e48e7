#pragma once
// Text Mix: the text's words listed in mixed order in the lower box; the
// pupil types the text (or drags words up from the list) into the upper
// box. Check keeps the right words from the first one on, as the text writes
// them, and leaves in the list only the words still to type.
#include "match/ExerciseFrameForm.h"
#include "mixgap/RebuildRules.h"
#include "platform/ControlArray.h"

#include "platform/ControlsFwd.h"

class frmTextMix : public ExerciseFrameForm {
    Q_OBJECT
public:
    frmTextMix();

    TextBox* Text2 = nullptr;           // the upper box: typed text
    TextBox* Text1 = nullptr;           // the lower box: the mixed list
    Label* Label5 = nullptr;            // instruction
    CommandButton* Command2 = nullptr;  // Check
    CommandButton* Command1 = nullptr;  // Accents
    CommandButton* Command3 = nullptr;  // Restart
    CommandButton* Command4 = nullptr;  // Return
    ControlArray<Shape> Shape1;

    rebuild::TextMixWords Words;        // the text's words as cut, with their marks
    QList<QByteArray> PlayWords;        // the same without marks
    QList<QByteArray> ShuffledWords;    // dealt order
    std::vector<int> ShuffledWordOrigins;
    QByteArray MixedListText;
    int RightCount = 0;

    int WordCount() const { return int(PlayWords.size()); }
    // Check: the number of right words (also shown).
    int Command2_Click();

protected:
    void Form_Load() override;
    void OnRelayout() override;

private:
    void fitInstruction();
};
