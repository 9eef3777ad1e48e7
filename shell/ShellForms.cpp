#include "platform/Forms.h"

// Registers the shell's forms by name, so that any form can load them.
void RegisterShellForms() {
}
