#pragma once
// The Drag and Match exercise: prompts on the left, empty slots in the
// centre, the answers shuffled on the right. The pupil drags answers into
// slots (and between slots, or back), and Check fixes the right rows and
// sends the wrong answers home. The text form (frmSoundMatchOut) and the
// sound form (frmSepSoundOut) share everything here; they differ in the
// prompt side and a few design places.
#include "match/DragMatchRules.h"
#include "platform/ControlArray.h"
#include "match/ExerciseFrameForm.h"
#include <vector>

#include "platform/ControlsFwd.h"

// The score of the last Check, kept for the program.
extern int DragMatchCorrect;

class DragMatchForm : public ExerciseFrameForm {
    Q_OBJECT
public:
    DragMatchForm(const QString& name, dragmatch::FormKind kind);

    dragmatch::FormKind kind() const { return kind_; }
    bool isTextForm() const { return kind_ == dragmatch::FormKind::Text; }

    // --- controls, named as the exercise names them --------------------------
    ControlArray<Label> Label1;      // prompt boxes (text) / number boxes (sound)
    ControlArray<Label> Label1Text;  // prompt texts / row numbers in red
    ControlArray<Label> Label2;      // slots
    ControlArray<Label> Label2Text;
    ControlArray<Label> Label3;      // answer boxes
    ControlArray<Label> Label3Text;
    ControlArray<Label> Label5;      // text form: row numbers "1." ..
    ControlArray<Label> Label6;      // answer letters "a." ..
    ControlArray<CommandButton> PlayButtons; // sound form: Command1(k)
    CommandButton* CheckButton = nullptr;
    CommandButton* RestartButton = nullptr;
    CommandButton* ReturnButton = nullptr;
    CommandButton* cmdless = nullptr;
    CommandButton* cmdmore = nullptr;
    Label* NoOfItemsLabel = nullptr;
    Label* Label4 = nullptr;          // the instruction
    Label* ColourSample = nullptr;    // sound form: the hidden Label5 "This color for numbers"
    Image* HideStuffImage = nullptr;
    Image* ShowStuffImage = nullptr;
    Shape* Shape1 = nullptr;
    ControlArray<Shape> Shape2;
    ControlArray<Shape> Shape3;

    // --- state ------------------------------------------------------------------
    int RowCount = 0;
    std::vector<QByteArray> RowPrompts, RowAnswers, ShuffledAnswers;
    const dragmatch::DragBoard& board() const { return board_; }
    const dragmatch::RowLayout& rowLayout() const { return layout_; }
    int LastPlayedRow = -1;
    long SlotHomeLeft = 0, AnswerHomeLeft = 0;
    long SolvedPromptLeft = 0, SolvedSlotLeft = 0;
    bool solvedLayoutDone() const { return solved_; }

    // --- operations (the pupil's actions; public for scripted play) -------------
    void Check_Click();
    void HideStuffImage_Click();
    void ShowStuffImage_Click();
    void Play_Click(int row);
    // Drag answer box `home` (or slot `row`) by (dx, dy) twips and release it.
    void dragAnswer(int home, double dx, double dy);
    void dragSlot(int row, double dx, double dy);
    // The row of the answer column or slot column at its home place.
    double rowTop(int row) const;

protected:
    void Form_Load() override;
    void OnRelayout() override;
    void StopMedia() override;

private:
    void build();
    void layoutRows();
    void placeTexts();
    void fitInstruction();
    void fitRowText(Label* text, Label* box, double fitWidth, double width);
    void centreInBox(Label* text, Label* box);
    // Drag handlers
    void pressed(Label* box, Label* text, int button, double x, double y, bool draggable);
    void moved(Label* box, Label* text, int button, double x, double y);
    void answerReleased(int home, int button);
    void slotReleased(int row, int button);
    int hitRow(Label* box) const;
    bool columnOk(Label* box) const;
    // What the answers' moves look like
    void placeAnswerInSlot(int row, int home, Label* source, bool fromSlot, int sourceRow);
    void sendAnswerHome(int home, Label* source, bool fromSlot, int sourceRow);
    void answerAway(int home);
    void emptySlot(int row);
    void slotBackHome(int row);
    void solvedLayout();
    double s() const;
    double x0() const;
    double textWidthFor(Label* box) const;

    dragmatch::FormKind kind_;
    dragmatch::DragBoard board_;
    dragmatch::RowLayout layout_;
    int GrabX = 0, GrabY = 0;
    bool dragging_ = false;
    bool solved_ = false;
};
