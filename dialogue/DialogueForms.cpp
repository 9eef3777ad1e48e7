/*
 * Registers the five dialogue forms with Forms under their class names, each with a lambda that
 * returns a newly allocated instance of that form, so the form can be created from its name
 * string.
 */
#include "dialogue/DialogueForms.h"
#include "dialogue/frmDialFront2.h"
#include "dialogue/frmDialogueDDStart.h"
#include "dialogue/frmDialogueHalves.h"
#include "dialogue/frmDialogueOut.h"
#include "dialogue/frmDialogueSepMix.h"
#include "platform/Forms.h"

void RegisterDialogueForms() {
    Forms::registerType("frmDialFront2", [] { return new frmDialFront2; });
    Forms::registerType("frmDialogueOut", [] { return new frmDialogueOut; });
    Forms::registerType("frmDialogueHalves", [] { return new frmDialogueHalves; });
    Forms::registerType("frmDialogueSepMix", [] { return new frmDialogueSepMix; });
    Forms::registerType("frmDialogueDDStart", [] { return new frmDialogueDDStart; });
}
