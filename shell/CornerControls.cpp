/*
 * Builds the control groups that several activity forms share: corner pictures, a tower game's
 * heading, corner buttons, play-safe faces, and the colour changes of answer boxes after a fall.
 * Each builder creates its controls on the given form and returns the new pointers (in a tuple or
 * added to the caller's control arrays), which the caller keeps. MakeTowerCorner places its
 * pictures through MakeCornerPictures. The last two functions only recolour or hide shapes that
 * the caller already built.
 */
#include "shell/CornerControls.h"
#include "platform/Colors.h"
#include "platform/CommandButton.h"
#include "platform/ControlArray.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Shape.h"
#include "platform/Timer.h"

std::tuple<Image*, Image*> MakeCornerPictures(Form* form, const CornerPicturePlaces& at, const QPixmap& help,
                                              const QPixmap& resize) {
    const QString prefix = QString::fromLatin1(at.prefix);
    Image* helpPic = nullptr;
    Image* resizePic = nullptr;
    // Only the creation order depends on resizeFirst; the names, pictures and places come out the
    // same either way.
    if (at.resizeFirst) resizePic = new Image(form, prefix + QStringLiteral("ResizePic"));
    helpPic = new Image(form, prefix + QStringLiteral("HelpPic"));
    if (!at.resizeFirst) resizePic = new Image(form, prefix + QStringLiteral("ResizePic"));
    for (Image* p : {helpPic, resizePic}) p->setStretch(true);
    helpPic->setPicture(help);
    resizePic->setPicture(resize);
    // Both pictures get the fixed 375-twip square; only their top-left corners come from the
    // places.
    helpPic->Move(at.helpLeft, at.helpTop, 375, 375);
    resizePic->Move(at.resizeLeft, at.resizeTop, 375, 375);
    return {helpPic, resizePic};
}

std::tuple<Label*, Shape*> MakeTowerHeading(Form* form) {
    auto* question = new Label(form, "Label5");
    question->setBackStyle(0);
    question->setForeColor(LongToColor(0x800000));
    question->setFontBold(true);
    question->setFontSize(18);
    question->setAutoSize(true);
    question->Move(240, 1320, 4200, 435);
    auto* panel = new Shape(form, "Shape3");
    panel->setFillStyle(0);
    panel->setFillColor(LongToColor(0x934444));
    panel->setBorderStyle(0);
    panel->Move(1965, 4080, 2895, 735);
    return {question, panel};
}

std::tuple<CommandButton*, CommandButton*, Image*, Image*, Timer*> MakeTowerCorner(Form* form, const QPixmap& help,
                                                                                   const QPixmap& resize) {
    auto* restart = new CommandButton(form, "Command1");
    restart->Move(6480, 4200, 975, 375);
    auto* back = new CommandButton(form, "Command4");
    back->Move(7560, 4200, 975, 375);
    // resizeFirst stays false and prefix stays empty, so HelpPic is made first. The row reads
    // Restart 6480..7455, Return 7560..8535, help 8640..9015 and resize 9120..9495, all at top
    // 4200.
    const auto [helpPic, resizePic] = MakeCornerPictures(form, {8640, 4200, 9120, 4200}, help, resize);
    return {restart, back, helpPic, resizePic, new Timer(form, "Timer9")};
}

void MakePlaySafeFace(Form* form, int k, ControlArray<Image>& faces, ControlArray<Image>& crosses,
                      const PlaySafePictures& pictures, std::function<void()> click) {
    // Faces step 720 twips apart: 480 of face and a 240 gap. k=3 gives left 4245, so the face ends
    // at 4725 and still lies inside the 1965..4860 panel from MakeTowerHeading.
    const double left = 2085 + 720 * k, top = 4200;
    auto* face = new Image(form, "Image1", k);
    face->setStretch(true);
    face->setPicture(pictures.face);
    face->Move(left, top, 480, 480);
    // Only the face takes the click handler; the cross is built with none.
    face->Click = std::move(click);
    faces.add(face);
    auto* cross = new Image(form, "Image2", k);
    cross->setStretch(true);
    cross->setPicture(pictures.cross);
    // The cross is 15 twips wider than the face, so a crossShift of 7.5 centres it exactly.
    cross->Move(left - pictures.crossShift, top - pictures.crossShift, 495, 495);
    cross->setVisible(false);
    crosses.add(cross);
}

void MarkFallenAnswer(ControlArray<Shape>& boxes, ControlArray<Shape>& marks, int chosen) {
    marks(chosen)->setVisible(false);
    // The chosen index must exist in both arrays: the mark is hidden and the box filled with
    // 0x0000FF.
    boxes(chosen)->setFillColor(LongToColor(0x0000FF));
}

void FlashRightAnswer(ControlArray<Shape>& boxes, int right, bool green) {
    // The caller picks the colour for each step: green gives 0x00FF00, otherwise the border is
    // 0xFFFFFF.
    if (right >= 0) boxes(right)->setBorderColor(LongToColor(green ? 0x00FF00 : 0xFFFFFF));
}
