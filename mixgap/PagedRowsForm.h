#pragma once
// The gap exercises that list five rows under the text and page through
// them (Write Gaps, Prompt Gaps, Long Gaps): the rows' bands and marks, the
// scroll bar, the row range, "<" and ">", Check, Accents and "Finished!".
// Each form builds its own rows and decides what a row holds.
#include "mixgap/SectionGapForm.h"
#include "platform/ControlArray.h"
#include "platform/ScrollBar.h"
#include <functional>

class PagedRowsForm : public SectionGapForm {
    Q_OBJECT
public:
    using SectionGapForm::SectionGapForm;

    ControlArray<Label> Label3;          // row bands
    ControlArray<Label> promptlabel;     // a row's text in front of its answer
    ControlArray<Label> Label2;          // row numbers or letters
    VScrollBar* VScroll1 = nullptr;
    Label* Label1 = nullptr;             // "1 - 5 of 16", then "Finished!"
    CommandButton* cmdPrevious = nullptr;
    CommandButton* cmdNext = nullptr;
    CommandButton* cmdCheck = nullptr;
    CommandButton* cmdAccents = nullptr;

    int ItemTotal = 0;
    bool AllFilled = false;
    bool LoadGuard = true;

    virtual void cmdPrevious_Click() = 0;
    virtual void cmdNext_Click() = 0;

protected:
    // The box at the right of a row that shows its answer.
    virtual Control* answerBox(int row) const = 0;

    // A row's number or letter, left of its band.
    Label* addRowMark(int row, double top, const QByteArray& caption, bool visible);
    // The controls under the rows; `paged` runs when the scroll bar moves.
    void buildPager(const std::function<void()>& paged);
    // The recording, the instruction, the score at nothing yet, "<" and ">"
    // under the text's box and the text with its markers.
    void showStart(bool recording, const QByteArray& instruction);
    // The scroll bar once the rows are more than a page.
    void setUpRowScroll();
    // The first page's range, the rows in use, the first-time score, the band;
    // ends the load.
    void finishRowsLoad();
    // The page from offset + 1, unless all gaps are filled ("Finished!" stays).
    void showRowRange(int offset);
    // A row's text at 14 points, wrapped and shrunk when wider than maxWidth,
    // inside the band and centred on the row; a text of several lines taller
    // than the row is shrunk (never below 7 points) and cut after a whole
    // line to stand in it.
    void fitRowText(int row, Label* text, const QByteArray& caption, double maxWidth);
    // The largest size from 20 points down that keeps text within 0.9 of width.
    double answerFontSize(const QByteArray& text, double width) const;
    // A row's answer box and band at the row height of the current scale.
    void fitRowHeight(int row);
    bool scrollShown() const { return VScroll1->Visible(); }
};
