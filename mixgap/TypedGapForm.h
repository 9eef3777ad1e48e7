#pragma once
// Write Gaps and Prompt Gaps: the text with numbered gaps and five answer
// rows under it that page through the gaps. Check judges every typed gap,
// writes right answers into the text and gives the answer after the third
// wrong attempt. Prompt Gaps shows the author's prompt before each box.
#include "mixgap/PagedRowsForm.h"

class TypedGapForm : public PagedRowsForm {
    Q_OBJECT
public:
    TypedGapForm(const QString& name, bool prompts);

    // Label3: the bands hold the result strip; Label2: gap numbers;
    // promptlabel: Prompt Gaps only.
    ControlArray<TextBox> txtAnswer;
    CommandButton* Command1 = nullptr;   // catches the focus after the last row

    QList<sectiongaps::TypedGap> Gaps;   // 0-based by gap
    sectiongaps::TypedTally Tally;
    int PageOffset = 0;
    int CurrentRow = 0;
    QByteArray BoundaryChars;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyDown(int& keyCode, int shift) override;
    void Form_KeyPress(int& keyAscii) override;
    void Check();
    void SelectGapRow(int gap);
    void ChooseRow(int row);
    void PageRefresh();
    void Text1_MouseUp();
    void cmdPrevious_Click() override;
    void cmdNext_Click() override;
    void Command1_GotFocus();
    void RowChanged(int row);
    QColor ColourOf(sectiongaps::TypedColour c) const;

protected:
    void OnRelayout() override;
    Control* answerBox(int row) const override;

private:
    void layOutRows(bool atLoad);
    void fitAnswerFont(int row);
    void highlightRow(int row);
    void clearRows();
    void lockRows();
    void showScores();
    bool prompts_;
    bool settingRows_ = false;
    bool checking_ = false;
    QColor given_, pink_;
};
