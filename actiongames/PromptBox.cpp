/*
 * Takes a font size from FitFontToBox for the box's width less 240 x scale and its height, then
 * wraps at the full box width so the label's height follows the text.
 */
#include "actiongames/PromptBox.h"
#include "platform/Basic.h"
#include "platform/Label.h"
#include "shell/TextFitting.h"

using basic::CInt;

void FitPromptToBox(Label* prompt, const Label* box, double scale) {
    prompt->setFontSize(FitFontToBox(prompt->Caption(), CInt(box->Width() - 240 * scale), CInt(box->Height()),
                                     CInt(20 * scale), 1));
    prompt->setAutoSize(true);
    prompt->setWordWrap(true);
    prompt->setWidth(box->Width());
}
