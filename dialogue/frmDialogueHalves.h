#pragma once
// Half Lines: every line of the dialogue split in two at a word; the second
// halves are dealt into a column on the right and the pupil drags each one
// next to its first half. Check fixes right pairs as whole white lines and
// sends wrong ones home. Keyboard: Left and Right choose an answer, Up and
// Down a row, Space puts the answer on the row (or back home).
#include "dialogue/DialogueRows.h"
#include "dialogue/HalfLinesRules.h"
#include "dialogue/DialogueExercise.h"
#include "platform/ControlArray.h"
#include <vector>

#include "platform/ControlsFwd.h"

class frmDialogueHalves : public DialogueExerciseForm {
    Q_OBJECT
public:
    frmDialogueHalves();

    ControlArray<Label> Label1;       // row labels
    ControlArray<Label> Label3;       // first halves
    ControlArray<Label> label3back;   // their boxes
    ControlArray<Label> Label2;       // answers (second halves) at position p
    ControlArray<Label> label2back;   // their boxes
    Label* Label5 = nullptr;          // instruction
    Shape* Shape1 = nullptr;
    CommandButton* Command4 = nullptr; // Check
    CommandButton* Command3 = nullptr; // Restart
    CommandButton* Command2 = nullptr; // Return

    std::vector<dialogue::DialogueRow> Rows;
    std::vector<QByteArray> FirstHalves, SecondHalves;
    std::vector<bool> Unsplit, FixedRow, AnswerFixed;
    std::vector<int> AnswerOrder;     // the line whose second half is at position p
    std::vector<int> AnswerRow;       // the row an answer stands on, -1 at home
    std::vector<double> HomeLefts;
    int UnsplitLineCount = 0;
    int BaseLineFont = 0;
    halflines::BoxTable Boxes;
    int ChosenAnswer = -1, ChosenRow = 0;

    int rowCount() const { return static_cast<int>(Rows.size()); }

    // The pupil's actions (public for scripted play).
    void Command4_Click();
    // Drags answer p so that its box's centre lands at the vertical centre of
    // row `row` near the first halves, and releases it (row -1: home column).
    void dragAnswerToRow(int p, int row);
    void dragAnswerBy(int p, double dx, double dy);

    // Keys (KeyPreview): the keyboard way to play.
    void Form_KeyDown(int& keyCode, int shift) override;
    void Form_KeyPress(int& keyAscii) override;

protected:
    void Form_Load() override;
    void OnRelayout() override;

private:
    void pressed(int p, int button, double x, double y);
    void moved(int p, int button, double x, double y);
    void released(int p, int button);
    void placeOnRow(int p, int row);
    void sendHome(int p);
    void fitInBox(Label* label, Label* box, const QByteArray& text);
    void fitWhole(int row);
    void fitAnswer(int p);
    void setAnswerAt(int p);
    void fixRow(int row, int p);
    void narrow(Label* label);
    void showChoice();
    bool keysUsed_ = false;
};
