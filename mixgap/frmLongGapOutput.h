#pragma once
// Long Gaps: stretches of the text are cut out and listed under it in mixed
// order, lettered, five rows to a page. The pupil selects a gap (its number
// in the text, or "<" and ">") and clicks the row that belongs there; a right
// row is written into the gap with its letter, a wrong one turns red.
#include "mixgap/SectionGapForm.h"
#include "platform/ControlArray.h"
#include "platform/ScrollBar.h"

class frmLongGapOutput : public SectionGapForm {
    Q_OBJECT
public:
    frmLongGapOutput();

    ControlArray<Label> Label3;          // row bands
    ControlArray<Label> promptlabel;     // the list answers
    ControlArray<Label> txtAnswer;       // the gap each answer was last tried on
    ControlArray<Label> Label2;          // letters
    VScrollBar* VScroll1 = nullptr;
    Label* Label1 = nullptr;             // "1 - 5 of 16", then "Finished!"
    CommandButton* cmdPrevious = nullptr;
    CommandButton* cmdNext = nullptr;
    CommandButton* cmdCheck = nullptr;   // hidden
    CommandButton* cmdAccents = nullptr; // hidden
    Timer* Timer2 = nullptr;             // gives the text its focus back

    QList<QByteArray> GapAnswers;        // by gap, trimmed
    QList<sectiongaps::LongCandidate> Candidates;
    sectiongaps::ChoiceTally Tally;
    int ItemTotal = 0;
    int ListOffset = 0;
    bool AllFilled = false;
    bool LoadGuard = true;

    void Form_Load() override;
    void Form_Activate() override;
    // Row r's answer tried on the current gap.
    void TryRow(int row);
    void ScrollList();
    void Text1_MouseUp();
    void cmdPrevious_Click();
    void cmdNext_Click();
    QColor RowColour(const sectiongaps::LongCandidate& c) const;

protected:
    void OnRelayout() override;

private:
    void layOutRow(int row);
    void fitNumberFont(int row);
    void focusText();
    bool scrollShown() const { return VScroll1->Visible(); }
    bool finishShown_ = false;
};
