/*
 * Builds the controls the click-match forms share: the play band, the picture tiles, the item bar
 * and the bar's right end. The free functions only create and place controls at design
 * coordinates; buildBarEnd also wires the buttons to the form.
 */
#include "match/ClickMatchFrame.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Shape.h"

void ClickMatchForm::buildBarEnd(double top, const char* restartName, const char* returnName,
                                 CommandButton*& restart, CommandButton*& ret) {
    // Resize and help go left of the two command buttons, which sit at 9360 and 10560, each 1095
    // wide.
    buildHelpAndResize({8880, top, 8400, top, true});
    restart = new CommandButton(this, restartName);
    restart->Move(9360, top, 1095, 375);
    ret = new CommandButton(this, returnName);
    ret->Move(10560, top, 1095, 375);
    buildPlacementTimer();
    // Both buttons must exist before the attach calls, which take them along with the "-" and "+"
    // made earlier by MakeItemBar.
    attachRestartButton(restart);
    attachReturnButton(ret);
    attachItemButtons(cmdless, cmdmore, ItemStep::ByOne, 16, NoOfItemsLabel);
}

namespace clickmatch {

Shape* MakeBand(Form* form, const QColor& back) {
    auto* band = new Shape(form, "Shape6");
    // Covers the full 12000 width from top 600 down, filled, with no border.
    band->Move(0, 600, 12000, 6975);
    band->setBackStyle(1);
    band->setBackColor(back);
    band->setBorderStyle(0);
    return band;
}

void MakePictureTile(Form* form, int i, const char* frameName, ControlArray<Label>& frames,
                     ControlArray<Image>& pictures, ControlArray<Label>& tags) {
    auto* frame = new Label(form, frameName, i);
    frame->Move(5520, 600, 1695, 1695);
    frame->setBackStyle(0);
    frames.add(frame);
    auto* pic = new Image(form, "Image1", i);
    pic->setStretch(true);
    // The picture is inset 120 from the frame's left and top, and 1695 - 1455 = 240 leaves 120 on
    // the right and bottom too, so it sits centred.
    pic->Move(5640, 720, 1455, 1455);
    pictures.add(pic);
    auto* tag = new Label(form, "Label3", i);
    // The tag is a 330 square on the frame's top-left corner; all three share index i in their
    // arrays.
    tag->Move(5520, 600, 330, 330);
    tag->setAlignment(2);
    tag->setFontBold(true);
    tag->setFontSize(12);
    tags.add(tag);
}

Label* MakeItemBar(Form* form, double top, const QColor& fore, CommandButton*& less, CommandButton*& more) {
    less = new CommandButton(form, "cmdless");
    less->Move(240, top, 375, 375);
    less->setCaption("-");
    more = new CommandButton(form, "cmdmore");
    more->Move(720, top, 375, 375);
    more->setCaption("+");
    auto* count = new Label(form, "NoOfItemsLabel");
    count->Move(1200, top, 1200, 285);
    count->setBackStyle(0);
    count->setAutoSize(true);
    count->setFontBold(true);
    count->setFontSize(10);
    count->setForeColor(fore);
    return count;
}

} // namespace clickmatch
