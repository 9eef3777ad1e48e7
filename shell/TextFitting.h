#pragma once
// Fonts of the player's texts: Arial with the interface's charset on every
// text control, the largest size at which a text fits its box, and lower
// case that is right for Polish text. Every measurement of the program goes
// through one hidden measuring form, frmFonts, so that fitting agrees with
// what the labels draw.
#include <QByteArray>
#include <functional>

class Form;

// Arial and FontCharset on every label, text box, button, option button,
// check box, drive/folder/file list and picture box of the form.
class Control;
void ApplyFormFont(Form* form);
// A control that shows an activity label: the label's own code page
// (LabelCharset), whatever the interface's; the mark stays, so later font
// passes (ApplyFormFont, RecordFormLayout) keep it.
void ShowAsLabel(Control* control);
// The charset a text control shows with: LabelCharset for one marked by
// ShowAsLabel, FontCharset for the others.
int ControlCharset(const Control* control);

// What the fitting needs from a measuring surface: Arial at a size, bold or
// not, in the interface's charset; widths and heights in twips.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual void setBold(bool bold) = 0;
    virtual void setSize(double points) = 0;
    virtual double width(const QByteArray& text) = 0;
    virtual double height(const QByteArray& text) = 0;
};

// The hidden measuring form's surface (loads frmFonts on first use).
TextMeasure& FontsMeasure();

// The smallest size the fitting goes down to: a text that fits nowhere gets
// this size rather than an endless search.
constexpr double FitFontFloor = 1.0;
constexpr double FitLongTextFloor = 2.0;

// The largest size, in steps of 0.5 from startSize down, at which text
// word-wraps into 90 per cent of the box; rounded half to even.
int FitFontToBox(const QByteArray& text, double width, double height, double startSize, int bold);
int FitFontToBox(TextMeasure& measure, const QByteArray& text, double width, double height,
                 double startSize, int bold);

// The same for long running text: lines are made within windows of 150
// characters against 95 per cent of the width; never below size 2.
int FitLongTextToBox(const QByteArray& text, double width, double height, double startSize, int bold);
int FitLongTextToBox(TextMeasure& measure, const QByteArray& text, double width, double height,
                     double startSize, int bold);

// A one-line text shrunk from startSize by one point while widthAt(size) is
// above maxWidth, never below floor: a line too long for any size stops there
// and runs on.
double ShrinkToWidth(const std::function<double(double size)>& widthAt, double maxWidth, double startSize,
                     double floor = FitFontFloor);

// Lower case by the interface's charset (FontCharset): the Polish capitals
// that a Western lower-casing would miss are mapped by their own table.
QByteArray LowerCaseText(const QByteArray& text);
