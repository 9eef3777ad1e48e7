/*
 * Fills the form registry with a factory for each match form, keyed by the form's name, so a form
 * can be made from its name alone. Each factory makes a fresh form with new. The strings must
 * match exactly the names used elsewhere, such as those from FrontFormName, for a lookup to find
 * them.
 */
#include "match/frmPSFront.h"
#include "match/frmPicFront.h"
#include "match/frmSoundFront.h"
#include "match/frmTextFront.h"
#include "match/frmVGFront.h"
#include "match/frmSoundMatchOut.h"
#include "match/frmSepSoundOut.h"
#include "match/frmNewPicOut.h"
#include "match/frmPicSoundOut.h"
#include "match/frmVerbGridOut.h"
#include "platform/Forms.h"

// Registers the match forms by name; one line per form.
void RegisterMatchForms() {
    Forms::registerType("frmTextFront", [] { return new frmTextFront; });
    Forms::registerType("frmPicFront", [] { return new frmPicFront; });
    Forms::registerType("frmSoundFront", [] { return new frmSoundFront; });
    Forms::registerType("frmPSFront", [] { return new frmPSFront; });
    Forms::registerType("frmVGFront", [] { return new frmVGFront; });
    Forms::registerType("frmSoundMatchOut", [] { return new frmSoundMatchOut; });
    Forms::registerType("frmSepSoundOut", [] { return new frmSepSoundOut; });
    Forms::registerType("frmNewPicOut", [] { return new frmNewPicOut; });
    Forms::registerType("frmPicSoundOut", [] { return new frmPicSoundOut; });
    Forms::registerType("frmVerbGridOut", [] { return new frmVerbGridOut; });
}
