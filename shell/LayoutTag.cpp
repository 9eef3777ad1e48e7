/*
 * Turns each control's current place, size and font into a text record in its Tag when a form
 * loads, and later places every control again from those records at one scale factor.
 * RecordFormLayout runs BuildLayoutTag on each control that HasLayoutRecord accepts. A relayout
 * gathers the form and screen sizes, gets a factor and a left offset from ComputeLayoutScale, and
 * stores them in the module's LayoutScale and LayoutOffsetX. It then runs ApplyLayoutTag on each
 * such control. Records must be written before any relayout, since a control whose Tag does not
 * parse is left where it is.
 */
#include "shell/LayoutTag.h"
#include "shell/TextFitting.h"
#include "platform/Basic.h"
#include "shell/ModuleState.h"

#include "platform/Control.h"
#include "platform/Form.h"
#include "platform/Forms.h"
#include "platform/Line.h"

#include <cmath>

using namespace basic;

// --- Forms and controls -----------------------------------------------------------

namespace {

// Kinds whose record holds place and size but no font size.
bool isBoxKind(ControlKind k) {
    switch (k) {
    case ControlKind::Image:
    case ControlKind::PictureBox:
    case ControlKind::Shape:
    case ControlKind::MediaPlayer:
    case ControlKind::VScrollBar:
        return true;
    default:
        return false;
    }
}

bool isLabelOrShape(const Control* c) {
    return c->kind() == ControlKind::Label || c->kind() == ControlKind::Shape;
}

// Rounds a record value with CLng before it is scaled, so the design values are whole numbers.
double whole(double v) { return static_cast<double>(CLng(v)); }

} // namespace

// Line is listed apart because isBoxKind does not include it; a null control gives false.
bool HasLayoutRecord(const Control* control) {
    if (!control) return false;
    const ControlKind k = control->kind();
    return IsTextKind(k) || isBoxKind(k) || k == ControlKind::Line;
}

bool IsTagVisible(const Control* control) { return control && IsTagVisible(control->Tag); }

QByteArray SetTagVisible(const Control* control) {
    if (!control) return {};
    return SetTagVisible(control->Tag, control->Visible());
}

QByteArray BuildLayoutTag(Control* c) {
    if (!c) return {};
    // Written to the control itself, so an empty Tag stays "-1" afterwards even for a kind that
    // gets no record.
    if (c->Tag.isEmpty()) c->Tag = "-1";
    // A control recorded before keeps its own value rather than nesting the
    // old record inside the new one.
    QByteArray own = c->Tag;
    // Only a Tag that parses as a whole record is unwrapped; one that merely starts with "gen" is
    // kept as the own value.
    if (own.startsWith("gen") && ParseLayoutTag(own).valid) own = GetOwnTag(own);

    const ControlKind k = c->kind();
    if (IsTextKind(k)) {
        c->setFontName(QStringLiteral("Arial"));
        c->setFontCharset(ControlCharset(c));
        // Every fresh record starts shown ("vis1"); the Hide and Note functions below rewrite that
        // flag later.
        return "gen" + own + "vis1" + "left" + NumText(c->Left()) + "top" + NumText(c->Top()) + "width" +
               NumText(c->Width()) + "height" + NumText(c->Height()) + "font" + NumText(c->FontSize());
    }
    if (isBoxKind(k)) {
        if (k == ControlKind::PictureBox) {
            c->setFontName(QStringLiteral("Arial"));
            c->setFontCharset(ControlCharset(c));
        }
        return "gen" + own + "vis1" + "left" + NumText(c->Left()) + "top" + NumText(c->Top()) + "width" +
               NumText(c->Width()) + "height" + NumText(c->Height());
    }
    if (k == ControlKind::Line) {
        auto* line = static_cast<Line*>(c);
        return "gen" + own + "vis1" + "X1" + NumText(line->X1()) + "X2" + NumText(line->X2()) + "Y1" +
               NumText(line->Y1()) + "Y2" + NumText(line->Y2());
    }
    return {};
}

void RecordFormLayout(Form* form) {
    if (!form) return;
    const std::vector<Control*> controls = form->Controls();
    for (Control* c : controls)
        if (HasLayoutRecord(c)) c->Tag = BuildLayoutTag(c);
    // Only outside full-screen mode is the form moved to WindowTop and WindowLeft.
    if (FullScreen == 0) {
        form->setTop(WindowTop);
        form->setLeft(WindowLeft);
    }
}

// The offset shifts horizontal values only, which centres the layout across the width. Example: s
// = 1.5, offset 300, left 100 gives 300 + 150 = 450.
void ApplyLayoutTag(Control* c, double s, long& offsetX) {
    if (!c) return;
    const LayoutRecord r = ParseLayoutTag(c->Tag);
    // A control without a usable record stays where it is.
    if (!r.valid) return;
    const ControlKind k = c->kind();
    const double x0 = offsetX;

    if (k == ControlKind::Line) {
        // A line with a box record, or a box with a line record, is left untouched.
        if (!r.isLine) return;
        auto* line = static_cast<Line*>(c);
        line->setX1(x0 + whole(r.x1) * s);
        line->setX2(x0 + whole(r.x2) * s);
        line->setY1(whole(r.y1) * s);
        line->setY2(whole(r.y2) * s);
        return;
    }
    if (r.isLine) return;

    const double L = whole(r.left), T = whole(r.top), W = whole(r.width), H = whole(r.height);
    // Each control is moved and sized in one step: every step redoes the
    // toolkit's geometry work. The font is set even when unchanged, as
    // setting it is what makes an auto-sized label take its text's size.
    if (IsTextKind(k)) {
        // Option buttons and check boxes keep their current width; only their place and height
        // follow the record.
        const bool keepsWidth = k == ControlKind::OptionButton || k == ControlKind::CheckBox;
        c->Move(x0 + L * s, T * s, keepsWidth ? c->Width() : W * s, H * s);
        // A font of 0 leaves the font size as it is.
        if (r.font != 0) c->setFontSize(r.font * s);
        return;
    }
    switch (k) {
    case ControlKind::Image:
    case ControlKind::PictureBox:
    case ControlKind::Shape:
        c->Move(x0 + L * s, T * s, W * s, H * s);
        break;
    case ControlKind::MediaPlayer:
        // Keeps its own height, centred in its scaled box.
        c->setLeft(x0 + L * s);
        // The height is not changed; the top moves down by half the growth. Example: T = 100, H =
        // 400, s = 1.5 gives 150 + (600 − 400) / 2 = 250.
        c->setTop(T * s + (H * s - H) / 2);
        c->setWidth(W * s);
        break;
    // The scroll bar keeps its width; only its place and height scale.
    case ControlKind::VScrollBar:
        c->setLeft(x0 + L * s);
        c->setTop(T * s);
        c->setHeight(H * s);
        break;
    default:
        break;
    }
}

namespace {

void scaleForm(Form* form, long dW, long dH, long dSW, long dSH, bool stepped) {
    if (!form) return;
    LayoutScaleInput in;
    in.windowState = form->WindowState();
    in.fullScreen = FullScreen;
    in.scaleWidth = form->ScaleWidth();
    in.scaleHeight = form->ScaleHeight();
    in.width = form->Width();
    in.screenWidth = Screen::Width();
    in.screenHeight = Screen::Height();
    in.designWidth = dW;
    in.designHeight = dH;
    in.designScaleWidth = dSW;
    in.designScaleHeight = dSH;

    LayoutOffsetX = 0;
    const LayoutScaleResult r = ComputeLayoutScale(in, stepped);
    // Stored before any control is placed, because the tag setters turn new real values back into
    // design values through LayoutScale and LayoutOffsetX.
    LayoutOffsetX = r.offsetX;
    LayoutScale = r.scale;
    // LayoutScaleSnapped is updated only by the stepped relayout.
    if (stepped) LayoutScaleSnapped = r.scale;
    form->setLayoutScale(r.scale);

    // One placement pass, moving each control where it is shown: a second
    // pass would place everything where it already is, and hiding a control
    // to move it costs a query of the pointer position on every show.
    // Painting waits until every control is in place.
    QWidget* surface = form;
    // Painting is turned back on only if it was on before, so a caller that had it off keeps it
    // off.
    const bool painting = surface && surface->updatesEnabled();
    if (painting) surface->setUpdatesEnabled(false);
    const std::vector<Control*> controls = form->Controls();
    for (Control* c : controls)
        if (HasLayoutRecord(c)) ApplyLayoutTag(c, LayoutScale, LayoutOffsetX);
    if (painting) surface->setUpdatesEnabled(true);
}

} // namespace

void ScaleFormLayout(Form* form, long designWidth, long designHeight, long designScaleWidth,
                     long designScaleHeight) {
    scaleForm(form, designWidth, designHeight, designScaleWidth, designScaleHeight, false);
}

void ScaleFormLayoutStepped(Form* form, long designWidth, long designHeight, long designScaleWidth,
                            long designScaleHeight) {
    scaleForm(form, designWidth, designHeight, designScaleWidth, designScaleHeight, true);
}

void HideLabelsAndShapes(Form* form) {
    if (!form) return;
    for (Control* c : form->Controls()) {
        // Only labels and shapes with a valid record are touched. Each remembers its visibility in
        // the record before it is hidden.
        if (!isLabelOrShape(c) || !ParseLayoutTag(c->Tag).valid) continue;
        c->Tag = SetTagVisible(c->Tag, c->Visible());
        c->setVisible(false);
    }
}

void NoteLabelsAndShapesVisibility(Form* form) {
    if (!form) return;
    for (Control* c : form->Controls()) {
        if (!isLabelOrShape(c) || !ParseLayoutTag(c->Tag).valid) continue;
        c->Tag = SetTagVisible(c->Tag, c->Visible());
    }
}

void ShowLabelsAndShapes(Form* form) {
    if (!form) return;
    for (Control* c : form->Controls()) {
        if (!isLabelOrShape(c) || !ParseLayoutTag(c->Tag).valid) continue;
        // This call never hides anything; a control whose flag says hidden is left as it is.
        if (IsTagVisible(c->Tag)) c->setVisible(true);
    }
}
