/*
 * Stores a factory lambda for each action-game form in the platform form registry, keyed by a
 * string equal to the class name. Each factory returns a new, default-built instance.
 * RegisterActionGameForms only records the factories; it builds no form itself.
 */
#include "actiongames/ActionGameForms.h"
#include "actiongames/frmAsteroids.h"
#include "actiongames/frmPSAsteroids.h"
#include "actiongames/frmPSInvaders.h"
#include "actiongames/frmPicReveal.h"
#include "actiongames/frmPicType.h"
#include "actiongames/frmTextInvaders.h"
#include "actiongames/frmTextType.h"
#include "actiongames/frmTMatchMix.h"
#include "platform/Forms.h"

// Registers the action-game forms by name; one line per form.
void RegisterActionGameForms() {
    // The key string is what a caller passes to the registry to get this form; keep it equal to
    // the class name when renaming.
    Forms::registerType("frmAsteroids", [] { return new frmAsteroids; });
    Forms::registerType("frmPSAsteroids", [] { return new frmPSAsteroids; });
    Forms::registerType("frmTextInvaders", [] { return new frmTextInvaders; });
    Forms::registerType("frmPSInvaders", [] { return new frmPSInvaders; });
    Forms::registerType("frmTextType", [] { return new frmTextType; });
    Forms::registerType("frmPicType", [] { return new frmPicType; });
    Forms::registerType("frmTMatchMix", [] { return new frmTMatchMix; });
    Forms::registerType("frmPicReveal", [] { return new frmPicReveal; });
}
