#pragma once
// Fonts of the player's texts: Arial with the right charset on every text
// control, the largest size at which a text fits its box, and lower
// case that is right for Polish text. Every measurement of the program goes
// through one hidden measuring form, frmFonts, so that fitting agrees with
// what the labels draw.
#include <QByteArray>
#include <QList>
#include <functional>

#include "platform/ControlsFwd.h"
#include "shell/WordRule.h"

enum class ControlKind;

// The kinds that show text: labels, text boxes, buttons, option buttons,
// check boxes and drive/folder/file lists.
bool IsTextKind(ControlKind kind);
// Arial on every control of a text kind and every picture box of the form,
// and on every control the charset it shows its texts in (ControlCharset);
// the form's own font takes FormCharset.
void ApplyFormFont(Form* form);

// Which code page a text is shown, typed and compared in is decided here and
// nowhere else. A form that plays the opened file (every activity form and
// front page) shows the file's texts and labels, in FileCharset; the other
// forms (start, unit and index pages, the own boxes, print dialogs) show the
// interface's texts, in FontCharset. A control that shows the other side's
// texts is marked, and the mark stays through later font passes
// (ApplyFormFont, RecordFormLayout).
void ShowsFileTexts(Form* form, bool fileTexts = true);
int FormCharset(const Form* form);
void ShowAsFileText(Control* control);
// An activity label: the file's code page like the file's own texts.
void ShowAsLabel(Control* control);
// An interface text (a tool tip, a note or title from the interface table)
// on a form that plays the file.
void ShowAsInterfaceText(Control* control);
// The charset a control shows with: its mark, else its form's.
int ControlCharset(const Control* control);

// What the fitting needs from a measuring surface: Arial at a size, bold or
// not, in the file's charset; widths and heights in twips.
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

// A text of several lines (a field may hold line breaks) is made smaller
// until its lines fit, but never below 7 points: a reader must still read
// it. On screen that is 7 points at every size of the form (full screen
// draws them as large as design size does, not larger); on paper 7 points
// as printed, the page's scale times 7 taken up to a whole point. A start
// already below the floor is kept. Lines that do not fit there are cut
// after the last whole line the box holds.
constexpr double LinesFloorPoints = 7.0;
double ScreenLinesFloor(double startSize);
double LinesFloor(double startSize, double pageScale);

// The one fitting of a text of several lines, for the screen and the
// paper: sizes from start down by step to floor, the first at which the
// text's own lines (CR LF, CR or LF; a field's text is given without the
// blank lines before and after it), each word-wrapped greedily at blanks
// narrower than W (or kept whole when wrap is false), stack no higher than
// H at m.height("X") a line. The measure is left at the size found. Only
// the lines a box can hold at the floor are ever measured.
struct LinesFit {
    double size = 0;
    bool fits = false;   // else size is the floor and the lines are cut
};
LinesFit FitLinesToBox(TextMeasure& m, const QByteArray& text, double W, double H, double start, double floor,
                       double step = 0.5, bool wrap = true);
// The size a fitting of lines is used at: it is used rounded, a half to
// the even neighbour, so lines that fit only below the rounded size take
// the whole size below. The measure is left at the size returned.
double LinesSizeAsUsed(TextMeasure& m, const QByteArray& text, double W, double H, const LinesFit& fit,
                       bool wrap = true);
// The lines a text of several lines shows at the measure's size, wrapped as
// FitLinesToBox wraps them: no more than `most`. Blank lines before and
// after its text hold none.
QList<QByteArray> WrappedTextLines(TextMeasure& m, const QByteArray& text, double W, qsizetype most,
                                   bool wrap = true);
// Whether a text holds lines of its own: a line break (CR or LF) between
// two lines of text. Blank lines before its first line of text and after
// its last hold no line (a field its author ended with Enter is one line).
// Asked of the whole text, not of the part a label shows (which may end
// amid its lines).
bool HoldsLineBreak(QByteArrayView text);
// The lines a text holds (ended by CR LF, CR or LF), from its first line of
// text to its last (WithoutOuterBlankLines); the text whole when it holds no
// line break.
QList<QByteArray> OwnLines(const QByteArray& text);

// The largest size, in steps of 0.5 from startSize down, at which text
// word-wraps into 90 per cent of the box; rounded half to even (a text of
// several lines: FitLinesToBox, at the screen's floor). Both fittings
// measure what a label shows of the text (codepage::shownPart), no more.
// The measuring form's fitting tells the labels whether the text fits the
// box (Label::noteFitted): the label that shows a text that fits at no size
// keeps to the box and is cut there where it is drawn.
int FitFontToBox(const QByteArray& text, double width, double height, double startSize, int bold);
int FitFontToBox(TextMeasure& measure, const QByteArray& text, double width, double height,
                 double startSize, int bold);

// The same fitting, of a text taken as lines of a field whether or not it
// holds a line break (one line too wide for its box wraps there): never
// below the screen's floor for lines, cut after a whole line.
int FitLinesFontToBox(const QByteArray& text, double width, double height, double startSize, int bold);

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

// The one search of every fitting loop. Of the sizes start, start - step,
// ..., start - steps x step, the first at which fits(size) holds, or the
// last when none does: what stepping down one size at a time gives, found
// by bisection, so that a text that fits nowhere costs a handful of
// measurements rather than one per step.
double FirstFittingSize(double start, double step, int steps, const std::function<bool(double size)>& fits);
// The same search begun near a guess: once the start does not fit, guess()
// (called then, so that it can read what the start measured) names the step
// where the first fitting size likely is, and the search strides away from
// it until the sizes that fit and those that do not are bracketed. Where
// fits(size) holds from some size down, as a text's width grows with its
// size, the result is FirstFittingSize's; a right guess costs three
// measurements.
double FirstFittingSizeNear(double start, double step, int steps, const std::function<int()>& guess,
                            const std::function<bool(double size)>& fits);
// The guess for a text `width` wide at the start that must fit in `room`:
// the first step whose pixel size is less than a pixel above the start's in
// the proportion of room to width (steps when it is no wider).
int StepNearFit(double start, double step, int steps, double width, double room);
// Steps a loop can take from start while the size stays at or above floor
// ("size - step >= floor"), and while the size is above `above` ("size >
// above").
int StepsDownTo(double start, double step, double floor);
int StepsWhileAbove(double start, double step, double above);
// Every size the searches have tried, for tests that keep the work bounded.
long long FitProbeCount();

// A one-line text cut to what a box can show: the shortest of its first
// 1024, 2048, ... characters that is already wider than room at the
// smallest size (the whole text is wider still, at every size), never more
// than 16 characters a pixel of the room (at least 4096), or the whole text
// when it is shorter.
QByteArray ShownOnOneLine(const QByteArray& text, double room,
                          const std::function<double(const QByteArray& piece)>& widthAtSmallest);
// How much of a one-line text the fitting of a label of this room ever looks
// at, with a wide margin: a text cut to this many characters is fitted and
// shown as the whole text is. A caller may cut a huge text there before it
// copies it.
qsizetype FittedLineBound(double room);

// Greedy word wrapping without measuring more than a line can hold:
// whether Mid(text, from) (1-based) is narrower than W, and the last blank
// at or before `last` that ends a line begun at `start` (the text before it
// and one blank narrower than W), 0 when there is none.
bool NarrowerThan(TextMeasure& measure, const QByteArray& text, long long from, double W);
long long LastBlankThatFits(TextMeasure& measure, const QByteArray& text, long long start, long long last, double W);

// Whether one line of text is wider than room, measuring no more of a long
// text than it takes to tell.
bool WiderThan(TextMeasure& measure, const QByteArray& text, double room);

// The loop "while the label is wider than room and its size above `above`,
// lower its size by step" for an auto-sizing label showing text; a long text
// is measured only as far as the room can show. The label's caption is the
// whole text; one too wide at every size is cut to the room where it is
// drawn (Label::Clipped). Returns the size.
double ShrinkLabelToWidth(Label* label, const QByteArray& text, double room, double step = 1, double above = 1);
// The same for "... and its size less one point not below floor".
double ShrinkLabelToWidthAtLeast(Label* label, const QByteArray& text, double room, double floor);

// An auto-sizing label whose text takes more than width by height at its
// size (only a broken file's text does) is held to that box and cut where
// it is drawn; its caption stays whole. A label that fits is left as it is.
// A height of 0 holds the width of a one-line label only.
void HoldLabelToBox(Label* label, double width, double height);
// A label held to a box by an earlier fitting (at another size of the
// form, or of another text) is freed, so that it takes the room its whole
// caption takes at its font: a form that fits the text only when it does
// not fit then judges it in the box of this layout, not in the old one.
void FreeLabelFromBox(Label* label);

// Lower case of a file's text, by FileCharset: the Polish capitals that a
// Western lower-casing would miss are mapped by their own table.
QByteArray LowerCaseText(const QByteArray& text);
