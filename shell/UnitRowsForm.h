#pragma once
// What the unit index and the unit page share: the grey title band, the
// numbered rows (frame, key, number, title) with their mouse areas above
// them, the scroll bar, the hidden shapes that hold the frame colours, the
// exit button and the blank button that takes the focus, the window's place
// and the wheel. Each page fills and colours its rows its own way.
#include "platform/CommandButton.h"
#include "platform/ControlArray.h"
#include "platform/Form.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/ScrollBar.h"
#include "platform/Shape.h"

class UnitRowsForm : public Form {
    Q_OBJECT
public:
    UnitRowsForm(const QString& name, int rows);

    Shape* Shape1 = nullptr;
    Label* labTitle = nullptr;
    // Made by each page in its own place and look.
    Label* Label1 = nullptr;
    Image* Image1 = nullptr;
    Image* Image2 = nullptr;
    Shape* Shape2 = nullptr;
    ControlArray<Shape> ExShape;
    ControlArray<Shape> ButShape;
    ControlArray<Label> ButNumber;
    ControlArray<Label> labExTitle;
    ControlArray<Label> CoverLabel;
    VScrollBar* VScroll1 = nullptr;
    Shape* highlight = nullptr;
    Shape* lowlight = nullptr;
    Shape* lowlight2 = nullptr;
    CommandButton* Command1 = nullptr;
    CommandButton* blankbutton = nullptr;

protected:
    // The window centred in full screen, else at the saved place.
    void placeWindow();
    // The white window at design size, the grey title band and its title
    // (white, 20.25 points; each page places and sizes it).
    void buildTitleBand();
    // Row i's frame at top, its key, number and title (titleWidth wide).
    void buildRow(int i, double top, double titleWidth);
    // Row i's mouse area over its frame at top.
    void buildCover(int i, double top);
    void buildColourStores();
    void buildExitButtons();
    // A row in its plain look: white key, grey frame and title.
    void plainRowLook(int i);
    void Form_MouseWheel(int delta, int shift, double x, double y) override;
    virtual void hoverRow(int row) = 0;
    virtual void rowClicked(int row) = 0;

private:
    int rows_;
};
