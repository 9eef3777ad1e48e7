#pragma once
// The worksheet form of a mix-and-gap file: thirteen sheet kinds as option
// buttons with a description and a sample picture each (held down, the
// sample shows enlarged), the optional header and Print.
#include "platform/CommandButton.h"
#include "platform/ControlArray.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Line.h"
#include "platform/OptionButton.h"
#include "platform/Shape.h"
#include "platform/TextBox.h"
#include "platform/Timer.h"
#include "shell/ActivityFrame.h"
#include "worksheets/MagSheetRules.h"

class frmMagWS : public ActivityForm {
    Q_OBJECT
public:
    frmMagWS();

    ControlArray<OptionButton> Option1;
    ControlArray<Label> Option1Label;
    ControlArray<Label> Label1;          // descriptions
    ControlArray<Label> Label4;          // highlight behind the chosen sample
    ControlArray<Image> Image1;          // samples
    ControlArray<Shape> Shape1;          // sample frames
    ::Line* Line1 = nullptr;
    ::Line* Line4 = nullptr;
    ControlArray<::Line> Line2;
    Label* headerlabel = nullptr;
    TextBox* headertext = nullptr;
    CommandButton* Command1 = nullptr;   // Print
    CommandButton* Command4 = nullptr;   // Return
    Image* ResizePic = nullptr;
    Timer* Timer1 = nullptr;
    Timer* Timer2 = nullptr;             // the enlarged sample

    int ChosenSheetKind = -1;
    int PrintCopies = 1;
    bool SampleHeld = false;
    double SampleDesignBox[magsheets::KindCount][4] = {};

    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void ChooseSheetKind(int i);
    void SampleDown(int i);
    void SampleUp(int i);
    void ShowEnlargedSample();
    void Command1_Click();   // the print run

protected:
    void OnRelayout() override;

private:
    void placeCaptionLabel(int i);
    void fitRows();
    void fitCaptionLabels();
    void message(const QByteArray& text);
    QByteArray instructionFor(int kind) const;
    bool oneInThreeRepeats() const;
};
