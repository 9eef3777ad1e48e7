#include "spellgames/SpellGameForms.h"
#include "platform/Forms.h"

// Registers the spelling-game forms by name; one line per form.
void RegisterSpellGameForms() {
}
