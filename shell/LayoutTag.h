#pragma once
// The layout record every placed control keeps in its Tag: its design
// position, size, font size, a visibility flag and the control's own value,
// as plain text ("gen" OwnTag "vis" V "left" L "top" T "width" W "height" H
// "font" F; lines: "X1" a "X2" b "Y1" c "Y2" d after V). A form writes the
// records when it loads and lays itself out again from them at one scale
// factor whenever its window changes size. Code that moves, resizes or
// refonts a control writes the new value back with a tag setter so that the
// next relayout keeps it.
#include <QByteArray>

#include "platform/ControlsFwd.h"

// --- The record text ------------------------------------------------------------

// The control's own value (the text between "gen" and "vis").
QByteArray GetOwnTag(const QByteArray& tag);
// The record with its own value replaced.
QByteArray SetOwnTag(const QByteArray& tag, const QByteArray& ownTag);

// Tag setters: take the control's new real values (twips, rounded to whole
// twips like the long values they stand for) and return the record with them
// turned back into design values by LayoutScale and LayoutOffsetX. A record
// that lacks the keyword of the part to replace comes back unchanged.
QByteArray SetTagLeft(const QByteArray& tag, double left);
QByteArray SetTagTop(const QByteArray& tag, double top);
QByteArray SetTagWidth(const QByteArray& tag, double width);
QByteArray SetTagHeight(const QByteArray& tag, double height);
QByteArray SetTagLeftTop(const QByteArray& tag, double left, double top);
QByteArray SetTagSize(const QByteArray& tag, double width, double height);
QByteArray SetTagFontSize(const QByteArray& tag, double size);
QByteArray SetTagLineEnds(const QByteArray& tag, double x1, double x2, double y1, double y2);

// Design left and top, rounded half to even.
long GetTagLeft(const QByteArray& tag);
long GetTagTop(const QByteArray& tag);

// The visibility flag of a record.
bool IsTagVisible(const QByteArray& tag);
bool IsTagVisible(const Control* control);
QByteArray SetTagVisible(const QByteArray& tag, bool visible);
// The control's record with the flag taken from the control's visibility.
QByteArray SetTagVisible(const Control* control);

// The values of a record as read by a relayout. Every value is read with a
// leading-number parse; a missing keyword leaves `valid` false.
struct LayoutRecord {
    bool valid = false;
    bool isLine = false;
    QByteArray ownTag;
    QByteArray vis;
    double left = 0, top = 0, width = 0, height = 0; // box and text records
    bool hasFont = false;
    double font = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;            // line records
};
LayoutRecord ParseLayoutTag(const QByteArray& tag);

// --- The scale of a relayout --------------------------------------------------------

struct LayoutScaleInput {
    int windowState = 0;        // 0 normal, 1 minimised, 2 maximised
    int fullScreen = 0;
    double scaleWidth = 0;      // the form's client area now
    double scaleHeight = 0;
    double width = 0;           // the form's outer width now
    double screenWidth = 0;     // the screen, twips
    double screenHeight = 0;
    long designWidth = 0;       // what the form had when it loaded
    long designHeight = 0;      // accepted, not used
    long designScaleWidth = 0;
    long designScaleHeight = 0;
};
struct LayoutScaleResult {
    double scale = 1;
    long offsetX = 0;
};
// The factor and the centring offset of ScaleFormLayout (stepped = false) or
// ScaleFormLayoutStepped (stepped = true: a multiple of 1/15).
LayoutScaleResult ComputeLayoutScale(const LayoutScaleInput& in, bool stepped);

// --- Forms and controls -----------------------------------------------------------

// True for the kinds that carry a record (labels, text boxes, buttons, option
// buttons, check boxes, drive/folder/file lists, images, picture boxes,
// shapes, lines, vertical scroll bars and the media player).
bool HasLayoutRecord(const Control* control);

// The record of a control from its Tag, place, size and font; also puts Arial
// and FontCharset on its font. An empty Tag becomes "-1" first.
QByteArray BuildLayoutTag(Control* control);
// Writes every control's record and moves the form to the saved top and left
// (not in full-screen mode). Called once from a form's load handler.
void RecordFormLayout(Form* form);
// Lays the form out again at its current size from the records.
void ScaleFormLayout(Form* form, long designWidth, long designHeight, long designScaleWidth,
                     long designScaleHeight);
void ScaleFormLayoutStepped(Form* form, long designWidth, long designHeight, long designScaleWidth,
                            long designScaleHeight);
// Places one control from its record at scale s and left offset x0.
void ApplyLayoutTag(Control* control, double scale, long& offsetX);
// Around a relayout: labels and shapes remember whether they were shown and
// are hidden, and afterwards only those that were shown come back.
void HideLabelsAndShapes(Form* form);
void ShowLabelsAndShapes(Form* form);
// HideLabelsAndShapes for a form that stays on screen while it is laid out
// again: writes each label's and shape's visibility into its record but
// leaves it shown, so that ShowLabelsAndShapes afterwards shows what the
// layout hid and nothing that was hidden. Showing controls one by one on
// a shown window is slow (each show asks where the pointer is).
void NoteLabelsAndShapesVisibility(Form* form);
