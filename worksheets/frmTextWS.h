#pragma once
// The worksheet form of text-match and grid-match files: the sheet kinds as
// option buttons with a description and a sample picture each, the item
// counter, the optional header and Print. KindCode 99 means a grid file.
#include "platform/Line.h"
#include "worksheets/WorksheetFrame.h"

class frmTextWS : public CountedWorksheetFrame {
    Q_OBJECT
public:
    frmTextWS();

    ::Line* Line1 = nullptr;
    ::Line* Line2 = nullptr;
    ::Line* Line3 = nullptr;
    ::Line* Line4 = nullptr;
    ControlArray<Shape> Shape3;   // frames of the seven picture places

    bool IsGridFile() const { return gridFile_; }

    void Form_Load() override;
    void Form_Unload(int& cancel) override;

protected:
    void OnRelayout() override;
    bool PrepareRun(int kind) override;
    QByteArray InstructionFor(int kind) const override;
    bool PrintRun(int kind) override;

private:
    bool gridFile_ = false;
};
