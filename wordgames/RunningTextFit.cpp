#include "wordgames/RunningTextFit.h"
#include "platform/Label.h"
#include "platform/TextBox.h"
#include "shell/ModuleState.h"
#include "shell/TextFitting.h"
#include "wordgames/RunningText.h"
#include "platform/TextMetrics.h"
#include "platform/Twips.h"
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace wordgames {

namespace {
// The room the box's edit field gives its text, in twips: lines wrap
// inside its frame, scroll bar and document margin, and the margin stands
// above the first line and below the last. The label measures without any.
struct BoxRoom {
    double wrapWidth = 0;
    double margins = 0;
};
BoxRoom roomOf(TextBox* box) {
    BoxRoom r{box->Width(), 0};
    QPlainTextEdit* e = box->plainEdit();
    if (!e) return r;
    const double margin = std::ceil(e->document()->documentMargin());
    const double frame = e->frameWidth();
    const double bar = (box->ScrollBars() & 2)
                           ? e->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, e->verticalScrollBar())
                           : 0;
    r.wrapWidth = box->Width() - pxToTwips(2 * frame + bar + 2 * margin);
    r.margins = pxToTwips(2 * frame + 2 * margin);
    return r;
}

// The box sets its lines a whole line spacing apart (leading included),
// the label only ascent and descent: the label's lines at the box's pitch.
double pitchInBox(TextBox* box, const Label* label) {
    FontSpec f = box->fontSpec();
    f.size = label->FontSize();
    f.bold = label->FontBold();
    return pxToTwips(std::ceil(QFontMetricsF(textmetrics::font(f)).lineSpacing() - 0.01));
}
double heightInBox(TextBox* box, const Label* label) {
    const double labelLine = textmetrics::lineHeight(label->qfont());
    const long lines = std::max(1L, std::lround(label->Height() / labelLine));
    return double(lines) * pitchInBox(box, label) + roomOf(box).margins;
}
// The same for a label that does not size itself, laying out its lines
// only until they pass the box: a text of many lines costs what the box
// shows of it, and a text taller than the box is as tall as it needs to be
// to tell.
double shownHeightInBox(TextBox* box, const Label* label) {
    const double pitch = pitchInBox(box, label);
    const double margins = roomOf(box).margins;
    const auto most = qsizetype(std::max(0.0, (box->Height() - margins) / pitch)) + 2;
    const auto lines = std::max<qsizetype>(1, label->drawnLines(most).size());
    return double(lines) * pitch + margins;
}

// No wider than the box wraps its own lines.
void keepLabelWithinBox(TextBox* text1, Label* invislabel, double width) {
    invislabel->setWidth(std::min(width, roomOf(text1).wrapWidth));
}
} // namespace

void ShrinkTextBoxToLabel(TextBox* text1, Label* invislabel) {
    const BoxTopHeight b = ShrinkBoxToText(text1->Top(), text1->Height(), heightInBox(text1, invislabel));
    text1->Move(text1->Left(), b.top, text1->Width(), b.height);
}

namespace {
// Word wrap goes on before auto-size: a label that sizes itself without
// wrapping would first shrink to its text's width and then wrap there.
void measureOn(Label* invislabel, double size, const QByteArray& masked) {
    invislabel->setWordWrap(true);
    invislabel->setAutoSize(true);
    invislabel->setFontBold(true);
    invislabel->setFontSize(size);
    invislabel->setCaption(MeasuredText(masked));
}
} // namespace

double FitTextBoxByWords(TextBox* text1, Label* invislabel, const QByteArray& masked, int startSize, int floor) {
    double size = FitLongTextToBox(MeasuredText(masked), text1->Width(), text1->Height(),
                                   std::floor(LayoutScale * startSize), 1);
    if (size < floor * LayoutScale) size = floor * LayoutScale;
    text1->setFontSize(size);
    keepLabelWithinBox(text1, invislabel, invislabel->Width());
    measureOn(invislabel, text1->FontSize(), masked);
    ShrinkTextBoxToLabel(text1, invislabel);
    return text1->FontSize();
}

double FitRunningTextFont(TextBox* text1, Label* invislabel, const QByteArray& masked, int wordCount) {
    return FitTextBoxByWords(text1, invislabel, masked, RunningTextStartSize(wordCount), 18);
}

namespace {
// The text before its n-th line end (CR LF, CR or LF), or the whole text:
// it lays out as many lines as the text does, or n at the least.
QByteArray firstOwnLines(const QByteArray& t, qsizetype n) {
    qsizetype i = 0;
    for (qsizetype k = 1;; ++k) {
        while (i < t.size() && t[i] != '\n' && t[i] != '\r') ++i;
        if (i >= t.size()) return t;
        if (k >= n) return t.left(i);
        i += t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n' ? 2 : 1;
    }
}
} // namespace

double FitDialogueRunningTextFont(TextBox* text1, Label* invislabel, const QByteArray& masked,
                                  const TextList& linesA, int countA, const TextList& linesB, int countB) {
    const double lineWidth = text1->Width() - 255 * LayoutScale;
    const QByteArray measured = MeasuredText(masked);
    // The label measures without sizing itself, which would lay its whole
    // text out at every size tried, and only the lines the box could show
    // at the smallest size; it takes the whole text and sizes itself at the
    // size found.
    invislabel->setAutoSize(false);
    keepLabelWithinBox(text1, invislabel, invislabel->Width());
    invislabel->setWordWrap(true);
    invislabel->setFontBold(true);
    invislabel->setFontSize(1);
    const double linesAtSmallest = std::max(0.0, text1->Height() - roomOf(text1).margins) / pitchInBox(text1, invislabel);
    invislabel->setCaption(firstOwnLines(measured, qsizetype(linesAtSmallest) + 2));
    invislabel->setFontSize(text1->FontSize());
    // The size steps down a point while the text is taller than the box,
    // and one below 18 points (scaled) is raised to it: no smaller size
    // need be tried.
    const double start = invislabel->FontSize(), least = 18 * LayoutScale;
    const auto fits = [&](double size) {
        invislabel->setFontSize(size);
        return !(shownHeightInBox(text1, invislabel) > text1->Height());
    };
    double size = least;
    if (start >= least) {
        size = FirstFittingSize(start, 1, StepsDownTo(start, 1, least), fits);
        if (!fits(size)) size = least;
    }
    invislabel->setFontSize(size);
    for (const DialogueLineRef& ref : DialogueRunningOrder(countA, countB)) {
        const int fit = FitFontToBox(MeasuredText(DialogueLineAt(ref, linesA, linesB)), lineWidth, text1->Height(),
                                     std::floor(invislabel->FontSize()), 1);
        if (fit < invislabel->FontSize()) invislabel->setFontSize(fit);
    }
    keepLabelWithinBox(text1, invislabel, lineWidth);
    text1->setFontSize(invislabel->FontSize());
    const double textHeight = shownHeightInBox(text1, invislabel);
    const BoxTopHeight b = ShrinkBoxToText(text1->Top(), text1->Height(), textHeight);
    text1->Move(text1->Left(), b.top, text1->Width(), b.height);
    invislabel->setCaption(measured);
    // A text taller than the box (it scrolls there) is laid out only as far
    // as the box shows it.
    if (textHeight > text1->Height()) Label::noteFitted(measured, invislabel->Width(), text1->Height(), false);
    invislabel->setAutoSize(true);
    return text1->FontSize();
}

} // namespace wordgames
