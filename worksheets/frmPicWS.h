#pragma once
// The worksheet form of picture-match files: six sheet kinds as option
// buttons with a description and a sample picture each, the item counter,
// the optional header and Print.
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
#include "worksheets/PictureSheets.h"

class frmPicWS : public ActivityForm {
    Q_OBJECT
public:
    frmPicWS();

    ControlArray<OptionButton> Option1;
    ControlArray<Label> Option1Label;
    ControlArray<Label> Label1;
    ::Line* Line1 = nullptr;
    ::Line* Line2 = nullptr;
    ::Line* Line3 = nullptr;
    ::Line* Line4 = nullptr;
    ::Line* Line5 = nullptr;
    Image* Image2 = nullptr;   // loads each picture before it is printed
    ControlArray<Shape> Shape3;
    ControlArray<Label> Label4;
    ControlArray<Image> Image1;
    Shape* Shape1 = nullptr;
    Label* Label2 = nullptr;
    Label* Label3 = nullptr;
    ControlArray<CommandButton> cmdbigchange;
    CommandButton* Command2 = nullptr;   // <
    CommandButton* Command3 = nullptr;   // >
    Shape* Shape2 = nullptr;
    CommandButton* Command1 = nullptr;   // Print
    Label* headerlabel = nullptr;
    TextBox* headertext = nullptr;
    Image* ResizePic = nullptr;
    CommandButton* Command4 = nullptr;   // Return
    Timer* Timer1 = nullptr;

    int ChosenSheetKind = -1;
    int ItemsToPrint = 0;
    int SnakeSavedCount = 0;
    int PrintCopies = 1;

    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;

    void ChooseSheetKind(int i);
    void Command1_Click();   // the print run
    void Command2_Click();
    void Command3_Click();
    void cmdbigchange_Click(int index);
    void Command4_Click();

protected:
    void OnRelayout() override;

private:
    void placeCaptionLabel(int i);
    void fitCaptionLabels();
    void placeHeaderBox();
    void showCounter();
    textsheets::Counter counter() const;
    void takeCounter(const textsheets::Counter& c);
    // Disables a sheet kind after its check refused it; Matching is chosen
    // unless told otherwise (then no kind is chosen).
    void refuseKind(int i, bool chooseMatching);
    void message(const QByteArray& text, const QByteArray& title = "Quillomat");
    void layoutRows();
};
