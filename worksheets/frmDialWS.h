#pragma once
// The worksheet form of dialogue files: ten sheet kinds as option buttons,
// each with a description and a sample picture, the optional header and
// Print. Closing it shows the dialogue front page again.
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

class frmDialWS : public ActivityForm {
    Q_OBJECT
public:
    frmDialWS();

    static constexpr int KindCount = 10;

    ControlArray<Label> Label4;
    ControlArray<Shape> Shape1;
    ControlArray<Image> Image1;
    ControlArray<OptionButton> Option1;
    ControlArray<Label> Option1Label;
    ControlArray<Label> Label1;
    ::Line* Line4 = nullptr;
    ::Line* Line1 = nullptr;
    ControlArray<::Line> Line2;
    ::Line* Line14 = nullptr;
    Label* headerlabel = nullptr;
    TextBox* headertext = nullptr;
    CommandButton* Command1 = nullptr;   // Print
    CommandButton* Command4 = nullptr;   // Return
    Image* ResizePic = nullptr;
    Timer* Timer1 = nullptr;

    int ChosenSheetKind = -1;
    int PrintCopies = 1;

    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;

    void ChooseSheetKind(int i);
    void Command1_Click();   // the print run
    void Command4_Click();

protected:
    void OnRelayout() override;

private:
    void fitCaptions();
    void fitDescriptions();
    void refuseKind(int i);
    void message(const QByteArray& text, const QByteArray& title = "Quillomat");
};
