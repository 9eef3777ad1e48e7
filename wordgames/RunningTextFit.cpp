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
double heightInBox(TextBox* box, const Label* label) {
    const double labelLine = textmetrics::lineHeight(label->qfont());
    const long lines = std::max(1L, std::lround(label->Height() / labelLine));
    FontSpec f = box->fontSpec();
    f.size = label->FontSize();
    f.bold = label->FontBold();
    const double pitch = pxToTwips(std::ceil(QFontMetricsF(textmetrics::font(f)).lineSpacing() - 0.01));
    return double(lines) * pitch + roomOf(box).margins;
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

double FitDialogueRunningTextFont(TextBox* text1, Label* invislabel, const QByteArray& masked,
                                  const TextList& linesA, int countA, const TextList& linesB, int countB) {
    const double lineWidth = text1->Width() - 255 * LayoutScale;
    keepLabelWithinBox(text1, invislabel, invislabel->Width());
    measureOn(invislabel, text1->FontSize(), masked);
    const double start = invislabel->FontSize();
    invislabel->setFontSize(FirstFittingSize(start, 1, StepsWhileAbove(start, 1, 1), [&](double size) {
        invislabel->setFontSize(size);
        return !(heightInBox(text1, invislabel) > text1->Height());
    }));
    if (invislabel->FontSize() < 18 * LayoutScale) invislabel->setFontSize(18 * LayoutScale);
    for (const DialogueLineRef& ref : DialogueRunningOrder(countA, countB)) {
        const int fit = FitFontToBox(MeasuredText(DialogueLineAt(ref, linesA, linesB)), lineWidth, text1->Height(),
                                     std::floor(invislabel->FontSize()), 1);
        if (fit < invislabel->FontSize()) invislabel->setFontSize(fit);
    }
    keepLabelWithinBox(text1, invislabel, lineWidth);
    invislabel->setWordWrap(true);
    text1->setFontSize(invislabel->FontSize());
    ShrinkTextBoxToLabel(text1, invislabel);
    return text1->FontSize();
}

} // namespace wordgames
