#pragma once
// The worksheet form of a mix-and-gap file: thirteen sheet kinds as option
// buttons with a description and a sample picture each (held down, the
// sample shows enlarged), the optional header and Print.
#include "platform/Line.h"
#include "worksheets/MagSheetRules.h"
#include "worksheets/MagSheets.h"
#include "worksheets/WorksheetFrame.h"

class frmMagWS : public WorksheetFrame {
    Q_OBJECT
public:
    frmMagWS();

    ControlArray<Shape> Shape1;          // sample frames
    ::Line* Line1 = nullptr;
    ::Line* Line4 = nullptr;
    ControlArray<::Line> Line2;
    Timer* Timer2 = nullptr;             // the enlarged sample

    bool SampleHeld = false;
    double SampleDesignBox[magsheets::KindCount][4] = {};

    void Form_Load() override;
    void SampleDown(int i);
    void SampleUp(int i);
    void ShowEnlargedSample();

protected:
    void OnRelayout() override;
    bool PrepareRun(int kind) override;
    QByteArray InstructionFor(int kind) const override;
    bool PrintRun(int kind) override;

private:
    void fitRows();
    bool oneInThreeRepeats() const;
    // The 1 in 3 and section-sheet refusals at the current page scale.
    bool refusedAtThisScale(int kind);
    void refuseOneInThree();
    void refuseTooLong(const QByteArray& why);
    magsheets::SectionSheet section_;   // the run's section sheet, prepared before the dialog
};
