#include "trainer/TrainerForms.h"
#include "platform/Forms.h"
#include "trainer/frmTextPres.h"

// Registers the trainer folder's forms by name; one line per form.
void RegisterTrainerForms() {
    Forms::registerType("frmTextPres", [] { return new frmTextPres; });
}
