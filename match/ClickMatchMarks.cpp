/*
 * Turns a matched picture tile into a numbered, white-bordered one: the frame takes the picture's
 * box, the picture shrinks inside it, and the tag shows the match number.
 */
#include "match/ClickMatchMarks.h"
#include <QWidget>
#include "platform/Image.h"
#include "platform/Label.h"
#include "shell/LayoutTag.h"
#include "shell/ModuleState.h"

void MarkMatchedPicture(Image* picture, Label* frame, Label* tag, int number, const QColor& tagTextColour,
                        double tagFontSize) {
    const double s = LayoutScale;
    picture->setEnabled(false);
    frame->setEnabled(false);
    // All three are hidden while they move and restyle, then shown again at the end.
    picture->setVisible(false);
    frame->setVisible(false);
    tag->setVisible(false);
    // The frame takes the picture's box; the picture shrinks inside a white border.
    frame->Move(picture->Left(), picture->Top(), picture->Width(), picture->Height());
    frame->setBackColor(RGB(255, 255, 255));
    frame->setBackStyle(1);
    // The inset scales with LayoutScale: at scale 1 a picture at left 5640 and 1455 wide becomes
    // 5700 and 1335 wide, inside a frame at 5640 and 1455.
    picture->Move(picture->Left() + 60 * s, picture->Top() + 60 * s, picture->Width() - 120 * s,
                  picture->Height() - 120 * s);
    tag->Move(frame->Left(), frame->Top());
    tag->setCaption(QByteArray::number(number));
    tag->setBackColor(RGB(255, 255, 255));
    tag->setBackStyle(1);
    tag->setBorderStyle(0);
    tag->setForeColor(tagTextColour);
    // A size of zero or less keeps the tag's current font.
    if (tagFontSize > 0) {
        tag->setFontSize(tagFontSize);
        tag->setFontBold(true);
        tag->Tag = SetTagFontSize(tag->Tag, tagFontSize);
    }
    // The Tag strings record the new places and sizes, so whatever reads them later sees the moved
    // layout.
    frame->Tag = SetTagSize(SetTagLeftTop(frame->Tag, frame->Left(), frame->Top()), frame->Width(), frame->Height());
    picture->Tag = SetTagSize(SetTagLeftTop(picture->Tag, picture->Left(), picture->Top()), picture->Width(),
                              picture->Height());
    tag->Tag = SetTagLeftTop(tag->Tag, tag->Left(), tag->Top());
    frame->setVisible(true);
    picture->setVisible(true);
    tag->setVisible(true);
    // ZOrder(0) brings the tag to the front so the frame and picture do not cover the number.
    tag->ZOrder(0);
}
