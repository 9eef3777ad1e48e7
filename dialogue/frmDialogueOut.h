#pragma once
// Line Jumble: the lines of the dialogue dealt at random over its rows; the
// pupil drags lines up and down until every row holds its own line, and
// Check marks the right rows yellow while it gives the score. The keyboard
// plays it too: Up and Down choose a row, Shift with them moves its line.
#include "dialogue/DialogueRows.h"
#include "dialogue/LineJumbleRules.h"
#include "dialogue/DialogueExercise.h"
#include "platform/ControlArray.h"
#include <vector>

#include "platform/ControlsFwd.h"

class frmDialogueOut : public DialogueExerciseForm {
    Q_OBJECT
public:
    frmDialogueOut();

    ControlArray<Label> Label1, Label2;          // slots of A and of B
    ControlArray<Label> Label3, Label4;          // row labels of A and of B
    ControlArray<Label> Label1Text, Label2Text;  // the lines on the slots
    Label* Label5 = nullptr;                     // instruction
    Shape* Shape1 = nullptr;
    CommandButton* Command2 = nullptr;           // Check
    CommandButton* Command3 = nullptr;           // Restart
    CommandButton* Command4 = nullptr;           // Return

    std::vector<dialogue::DialogueRow> Rows;
    std::vector<QByteArray> ShuffledLines;       // dealt order, by row
    int BaseLineFont = 0;
    linejumble::SlotTable Slots;
    int SelectedRow = 0;
    bool HasFocusedKeys = false;   // the keyboard has been used: the chosen row shows

    int rowCount() const { return static_cast<int>(Rows.size()); }
    Label* slot(int row) const;
    Label* lineText(int row) const;
    Label* rowLabel(int row) const;
    QByteArray rowText(int row) const;

    // The pupil's actions (public for scripted play).
    void Command2_Click();
    // Drags the slot of `row` by dy twips (and dx) and releases it.
    void dragRow(int row, double dx, double dy);
    // Moves the line of `row` one row up (-1) or down (+1).
    void moveLineBy(int row, int step);

    void Form_KeyDown(int& keyCode, int shift) override;

protected:
    void Form_Load() override;
    void OnRelayout() override;

private:
    void pressed(int row, int button, double x, double y);
    void moved(int row, int button, double x, double y);
    void released(int row, int button);
    void dropOnRow(int source, int target);
    void sendHome(int row);
    void fitRow(int row);
    void placeLineText(int row);
    void showSelection();
};
