/*
 * Shrinks a button's caption font until it fits: FirstFittingSize gets the current size, step 0.75
 * and a step count from StepsWhileAbove, and returns the first size whose measured caption is no
 * wider than the button less 150.
 */
#include "match/ExerciseButtons.h"
#include "shell/TextFitting.h"
#include "platform/CommandButton.h"
#include "platform/TextMetrics.h"
#include <QWidget>

void FitButtonCaption(CommandButton* button) {
    if (!button) return;
    // Room for the button's own frame on both sides.
    const double room = button->Width() - 150;
    FontSpec spec = button->fontSpec();
    spec.size = FirstFittingSize(spec.size, 0.75, StepsWhileAbove(spec.size, 0.75, 6), [&](double size) {
        FontSpec at = spec;
        at.size = size;
        return !(textmetrics::textWidth(button->Caption(), at) > room);
    });
    // Setting the font only on a change leaves a caption that already fits untouched.
    if (spec.size != button->FontSize()) button->setFontSize(spec.size);
}
