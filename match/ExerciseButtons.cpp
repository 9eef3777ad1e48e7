#include "match/ExerciseButtons.h"
#include "platform/CommandButton.h"
#include "platform/TextMetrics.h"
#include <QWidget>

void FitButtonCaption(CommandButton* button) {
    if (!button) return;
    // Room for the button's own frame on both sides.
    const double room = button->Width() - 150;
    FontSpec spec = button->fontSpec();
    while (spec.size > 6 && textmetrics::textWidth(button->Caption(), spec) > room) spec.size -= 0.75;
    if (spec.size != button->FontSize()) button->setFontSize(spec.size);
}
