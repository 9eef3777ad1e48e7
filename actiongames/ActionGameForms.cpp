#include "actiongames/ActionGameForms.h"
#include "platform/Forms.h"

// Registers the action-game forms by name; one line per form.
void RegisterActionGameForms() {
}
