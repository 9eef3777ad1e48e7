/*
 * Builds the controls that the unit index and the unit page share, and places their window. Each
 * build step is a separate call, so a page chooses its own order and positions. buildRow and
 * buildCover add controls to the arrays under the row index, and each cover forwards its click and
 * mouse moves to the page's rowClicked and hoverRow. The hidden colour-store shapes keep colours
 * in their BorderColor, which plainRowLook reads back from lowlight2.
 */
#include "shell/UnitRowsForm.h"
#include "platform/Basic.h"
#include "platform/Forms.h"
#include "shell/ModuleState.h"
#include "shell/UnitPageStyle.h"

using namespace unitpage;

// rows_ bounds the wheel's hit test, so a page must build a cover for every row below it.
UnitRowsForm::UnitRowsForm(const QString& name, int rows) : Form(name), rows_(rows) {}

void UnitRowsForm::placeWindow() {
    if (FullScreen == 1) {
        Move((Screen::Width() - Width()) / 2, (Screen::Height() - Height()) / 2);
        return;
    }
    // A window narrower than the saved width is centred within it: WindowLeft 1000, WindowWidth
    // 14000 and Width 12000 give left 2000. A wider window starts at WindowLeft.
    setLeft(Width() < WindowWidth ? WindowLeft + (WindowWidth - Width()) / 2 : WindowLeft);
    setTop(WindowTop);
}

void UnitRowsForm::buildTitleBand() {
    BorderStyle = 1;
    MaxButton = false;
    setBackColor(RGB(255, 255, 255));
    Move(0, 0, 12000, 8714);

    Shape1 = new Shape(this, "Shape1");
    Shape1->Move(120, 120, 8535, 735);
    Shape1->setFillStyle(0);
    Shape1->setFillColor(Grey);
    Shape1->setBorderColor(LightGrey);

    labTitle = new Label(this, "labTitle");
    labTitle->setBackStyle(0);
    labTitle->setForeColor(RGB(255, 255, 255));
    labTitle->setFontSize(20.25);
}

// The key sits 120 below the frame's top, and the number and title sit 240 below it. The title
// grows from titleWidth through AutoSize.
void UnitRowsForm::buildRow(int i, double top, double titleWidth) {
    Shape* frame = new Shape(this, "ExShape", i);
    frame->Move(120, top, 11655, 735);
    frame->setBorderColor(LightGrey);
    ExShape.add(frame);
    Shape* key = new Shape(this, "ButShape", i);
    key->Move(240, top + 120, 495, 495);
    key->setShape(5);
    key->setFillStyle(0);
    key->setFillColor(RGB(255, 255, 255));
    key->setBorderColor(Grey);
    ButShape.add(key);
    Label* number = new Label(this, "ButNumber", i);
    number->Move(240, top + 240, 495, 285);
    number->setBackStyle(0);
    number->setAlignment(2);
    number->setFontSize(12);
    number->setFontBold(true);
    number->setForeColor(DarkGrey);
    ButNumber.add(number);
    Label* title = new Label(this, "labExTitle", i);
    title->Move(960, top + 240, titleWidth, 285);
    title->setBackStyle(0);
    title->setFontSize(12);
    title->setFontBold(true);
    title->setAutoSize(true);
    title->setForeColor(Grey);
    labExTitle.add(title);
}

void UnitRowsForm::buildCover(int i, double top) {
    Label* cover = new Label(this, "CoverLabel", i);
    cover->Move(120, top, 11655, 735);
    cover->setBackStyle(0);
    CoverLabel.add(cover);
    // Capturing i by value lets each cover report its own row. The cover is transparent and as
    // large as the frame, so the whole row takes the click.
    cover->Click = [this, i] { rowClicked(i); };
    cover->MouseMove = [this, i](int, int, double, double) { hoverRow(i); };
}

void UnitRowsForm::buildColourStores() {
    auto colourStore = [this](const char* name, const QColor& c) {
        Shape* s = new Shape(this, QString::fromLatin1(name));
        s->Move(0, 0, 100, 100);
        s->setBorderColor(c);
        // Kept invisible because these shapes only store colours for code to read back.
        s->setVisible(false);
        return s;
    };
    highlight = colourStore("highlight", RGB(139, 202, 233));
    lowlight = colourStore("lowlight", Grey);
    lowlight2 = colourStore("lowlight2", LightGrey);
}

void UnitRowsForm::buildExitButtons() {
    Command1 = new CommandButton(this, "Command1");
    Command1->Move(10320, 7680, 1455, 375);
    Command1->setFontSize(8.25);
    blankbutton = new CommandButton(this, "blankbutton");
    blankbutton->Move(10560, 7800, 255, 195);
    blankbutton->ZOrder(1);
}

void UnitRowsForm::plainRowLook(int i) {
    ButShape(i)->setFillColor(RGB(255, 255, 255));
    ButShape(i)->setBorderColor(Grey);
    ButNumber(i)->setForeColor(DarkGrey);
    // Reading lowlight2 instead of a constant lets a page recolour every plain frame by changing
    // that one shape.
    ExShape(i)->setBorderColor(lowlight2->BorderColor());
    labExTitle(i)->setForeColor(Grey);
}

// The wheel scrolls the rows through the scroll bar, so its value stays the
// one position; the row that has come under the pointer then takes the hover.
void UnitRowsForm::Form_MouseWheel(int delta, int, double x, double y) {
    // Nothing happens when the bar is hidden or WheelScroll reports no scroll. Otherwise the first
    // visible cover containing the point takes the hover, with its right and bottom edges
    // excluded.
    if (!VScroll1->Visible() || !VScroll1->WheelScroll(delta)) return;
    for (int i = 0; i < rows_; ++i) {
        Label* cover = CoverLabel(i);
        if (cover->Visible() && x >= cover->Left() && x < cover->Left() + cover->Width() &&
            y >= cover->Top() && y < cover->Top() + cover->Height()) {
            hoverRow(i);
            return;
        }
    }
}
