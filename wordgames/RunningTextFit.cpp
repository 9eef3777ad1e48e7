#include "wordgames/RunningTextFit.h"
#include "platform/Label.h"
#include "platform/TextBox.h"
#include "shell/ModuleState.h"
#include "shell/TextFitting.h"
#include "wordgames/RunningText.h"
#include <cmath>

namespace wordgames {

void ShrinkTextBoxToLabel(TextBox* text1, Label* invislabel) {
    const BoxTopHeight b = ShrinkBoxToText(text1->Top(), text1->Height(), invislabel->Height());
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
    measureOn(invislabel, text1->FontSize(), masked);
    ShrinkTextBoxToLabel(text1, invislabel);
    return text1->FontSize();
}

double FitRunningTextFont(TextBox* text1, Label* invislabel, const QByteArray& masked, int wordCount) {
    return FitTextBoxByWords(text1, invislabel, masked, RunningTextStartSize(wordCount), 18);
}

double FitDialogueRunningTextFont(TextBox* text1, Label* invislabel, const QByteArray& masked,
                                  const TextList& linesA, int countA, const TextList& linesB, int countB) {
    measureOn(invislabel, text1->FontSize(), masked);
    const double start = invislabel->FontSize();
    invislabel->setFontSize(FirstFittingSize(start, 1, StepsWhileAbove(start, 1, 1), [&](double size) {
        invislabel->setFontSize(size);
        return !(invislabel->Height() > text1->Height());
    }));
    if (invislabel->FontSize() < 18 * LayoutScale) invislabel->setFontSize(18 * LayoutScale);
    const double lineWidth = text1->Width() - 255 * LayoutScale;
    for (const DialogueLineRef& ref : DialogueRunningOrder(countA, countB)) {
        const int fit = FitFontToBox(MeasuredText(DialogueLineAt(ref, linesA, linesB)), lineWidth, text1->Height(),
                                     std::floor(invislabel->FontSize()), 1);
        if (fit < invislabel->FontSize()) invislabel->setFontSize(fit);
    }
    invislabel->setWidth(lineWidth);
    invislabel->setWordWrap(true);
    text1->setFontSize(invislabel->FontSize());
    ShrinkTextBoxToLabel(text1, invislabel);
    return text1->FontSize();
}

} // namespace wordgames
