#pragma once
// Long Gaps: stretches of the text are cut out and listed under it in mixed
// order, lettered, five rows to a page. The pupil selects a gap (its number
// in the text, or "<" and ">") and clicks the row that belongs there; a right
// row is written into the gap with its letter, a wrong one turns red.
#include "mixgap/PagedRowsForm.h"

class frmLongGapOutput : public PagedRowsForm {
    Q_OBJECT
public:
    frmLongGapOutput();

    // promptlabel: the list answers; Label2: letters; Check and Accents hide.
    ControlArray<Label> txtAnswer;       // the gap each answer was last tried on
    Timer* Timer2 = nullptr;             // gives the text its focus back

    QList<QByteArray> GapAnswers;        // by gap, trimmed
    QList<sectiongaps::LongCandidate> Candidates;
    sectiongaps::ChoiceTally Tally;
    int ListOffset = 0;

    void Form_Load() override;
    void Form_Activate() override;
    // Row r's answer tried on the current gap.
    void TryRow(int row);
    void ScrollList();
    void Text1_MouseUp();
    void cmdPrevious_Click() override;
    void cmdNext_Click() override;
    QColor RowColour(const sectiongaps::LongCandidate& c) const;
    void RelayoutForm() override;

protected:
    void OnRelayout() override;
    Control* answerBox(int row) const override;

private:
    void layOutRow(int row);
    void fitNumberFont(int row);
    void focusText();
    bool finishShown_ = false;
};
