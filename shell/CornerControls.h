#pragma once
// Groups of controls that activity forms of several folders build alike, so
// that their look is set in one place. The pictures come from the caller:
// the shell knows no folder's picture set.
#include <QPixmap>
#include <functional>
#include <tuple>

#include "platform/ControlsFwd.h"
class Form;
template <class T> class ControlArray;

// The help and full-screen pictures (HelpPic, ResizePic): stretched, 375
// twips square. Made in the order the form's stacking needs; a panel of its
// own puts a prefix before both names.
struct CornerPicturePlaces {
    double helpLeft, helpTop, resizeLeft, resizeTop;
    bool resizeFirst = false;
    const char* prefix = "";
};
std::tuple<Image*, Image*> MakeCornerPictures(Form* form, const CornerPicturePlaces& at, const QPixmap& help,
                                              const QPixmap& resize);

// A tower game's "Question n" label (Label5) and the panel behind its
// play-safe faces (Shape3).
std::tuple<Label*, Shape*> MakeTowerHeading(Form* form);

// A tower game's corner under the question: Restart (Command1), Return
// (Command4), the help and full-screen pictures and the placement timer.
std::tuple<CommandButton*, CommandButton*, Image*, Image*, Timer*> MakeTowerCorner(Form* form, const QPixmap& help,
                                                                                   const QPixmap& resize);

// A tower game's play-safe face k with its cross over it; the cross hides
// until the face is used and then takes its clicks, so that a used face
// cannot be armed again. crossShift moves the cross up and left.
struct PlaySafePictures {
    QPixmap face, cross;
    double crossShift = 0;
};
void MakePlaySafeFace(Form* form, int k, ControlArray<Image>& faces, ControlArray<Image>& crosses,
                      const PlaySafePictures& pictures, std::function<void()> click);

// A tower game's answer boxes (boxes) and the marks behind the chosen one
// (marks) when the tower falls: the chosen box turns red and loses its mark.
void MarkFallenAnswer(ControlArray<Shape>& boxes, ControlArray<Shape>& marks, int chosen);
// The right box's border while it flashes after a fall (none when right < 0).
void FlashRightAnswer(ControlArray<Shape>& boxes, int right, bool green);
