#pragma once
// Mix - Single: the words of a short text dealt one a label in the lower box;
// the pupil drags them into the upper box in the text's order. Check marks
// the words that are right from the first one on.
#include "match/ExerciseFrameForm.h"
#include "mixgap/RebuildRules.h"
#include "platform/ControlArray.h"

#include "platform/ControlsFwd.h"

class frmMixSingle : public ExerciseFrameForm {
    Q_OBJECT
public:
    frmMixSingle();

    Label* Label4 = nullptr;            // the upper box
    Label* Label3 = nullptr;            // the lower box
    Label* Label5 = nullptr;            // instruction
    ControlArray<Label> Label1;         // placed words, slots 1..PlacedCount
    ControlArray<Label> Label2;         // dealt words, slots 1..DealtCount
    ControlArray<Shape> Shape1;
    CommandButton* Command2 = nullptr;  // Check
    CommandButton* Command4 = nullptr;  // Restart
    CommandButton* Command3 = nullptr;  // Return

    QList<QByteArray> MixWords;         // the answer key, marks as "///"
    QList<QByteArray> ShuffledWords;    // dealt order
    std::vector<int> ShuffledWordOrigins;
    int MixWordCount = 0;
    int MixFontSize = 20;
    int PlacedCount = 0;
    int DealtCount = 0;
    rebuild::FlowState TextNext, DealtNext;

    QList<QByteArray> placedWords() const;
    QList<QByteArray> dealtWords() const;
    // Check: the number of leading right words (also shown).
    int Command2_Click();
    // Drags word `slot` of a group (1 placed, 2 dealt) so that its centre lands
    // on (x, y) form twips, and releases it.
    void dragWordTo(int group, int slot, double x, double y);

protected:
    void Form_Load() override;
    void OnRelayout() override;

private:
    Label* word(int group, int slot) const;
    void pressed(int group, int slot, int button);
    void moved(int group, int slot, int button, double x, double y);
    void released(int group, int slot, int button);
    void showGroups(const rebuild::MixBoard& board);
    void flowGroup(int group);
    int GrabX = 0, GrabY = 0;
    long PickLeft = 0, PickTop = 0;
    bool dragging_ = false;
};
