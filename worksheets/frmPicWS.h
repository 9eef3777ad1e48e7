#pragma once
// The worksheet form of picture-match files: six sheet kinds as option
// buttons with a description and a sample picture each, the item counter,
// the optional header and Print. Closing it shows the picture front page.
#include "platform/Line.h"
#include "worksheets/PictureSheets.h"
#include "worksheets/WorksheetFrame.h"

class frmPicWS : public CountedWorksheetFrame {
    Q_OBJECT
public:
    frmPicWS();

    ::Line* Line1 = nullptr;
    ::Line* Line2 = nullptr;
    ::Line* Line3 = nullptr;
    ::Line* Line4 = nullptr;
    ::Line* Line5 = nullptr;
    Image* Image2 = nullptr;   // loads each picture before it is printed
    ControlArray<Shape> Shape3;   // sample frames

    void Form_Load() override;

protected:
    void OnRelayout() override;
    int CounterKind(int kind) const override;
    bool PrepareRun(int kind) override;
    QByteArray InstructionFor(int kind) const override;
    bool PrintRun(int kind) override;

private:
    void layoutRows();
};
