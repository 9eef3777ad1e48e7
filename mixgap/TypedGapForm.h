#pragma once
// Write Gaps and Prompt Gaps: the text with numbered gaps and five answer
// rows under it that page through the gaps. Check judges every typed gap,
// writes right answers into the text and gives the answer after the third
// wrong attempt. Prompt Gaps shows the author's prompt before each box.
#include "mixgap/SectionGapForm.h"
#include "platform/ControlArray.h"
#include "platform/ScrollBar.h"

class TypedGapForm : public SectionGapForm {
    Q_OBJECT
public:
    TypedGapForm(const QString& name, bool prompts);

    ControlArray<Label> Label3;          // row bands with the result strip
    ControlArray<TextBox> txtAnswer;
    ControlArray<Label> Label2;          // gap numbers
    ControlArray<Label> promptlabel;     // Prompt Gaps
    VScrollBar* VScroll1 = nullptr;
    Label* Label1 = nullptr;             // "1 - 5 of 16"
    CommandButton* cmdPrevious = nullptr;
    CommandButton* cmdNext = nullptr;
    CommandButton* cmdCheck = nullptr;
    CommandButton* cmdAccents = nullptr;
    CommandButton* Command1 = nullptr;   // catches the focus after the last row

    QList<sectiongaps::TypedGap> Gaps;   // 0-based by gap
    sectiongaps::TypedTally Tally;
    int ItemTotal = 0;
    int PageOffset = 0;
    int CurrentRow = 0;
    bool AllFilled = false;
    bool LoadGuard = true;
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
    void cmdPrevious_Click();
    void cmdNext_Click();
    void Command1_GotFocus();
    void RowChanged(int row);
    QColor ColourOf(sectiongaps::TypedColour c) const;

protected:
    void OnRelayout() override;

private:
    void layOutRows(bool atLoad);
    void fitAnswerFont(int row);
    void highlightRow(int row);
    void clearRows();
    void lockRows();
    void showScores();
    bool scrollShown() const { return VScroll1->Visible(); }
    bool prompts_;
    bool settingRows_ = false;
    bool checking_ = false;
    QColor given_, pink_;
};
