#include "jump/JumpForms.h"
#include "jump/VodaLevelForm.h"
#include "platform/Forms.h"

// Registers the jumping-game forms by name; one line per form.
void RegisterJumpForms() {
    RegisterVodaForms();
}
