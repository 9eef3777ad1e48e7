#include "trainer/TrainerForms.h"
#include "platform/Forms.h"
#include "trainer/frmSortOutTestType.h"
#include "trainer/frmTextPres.h"
#include "trainer/frmVocabTest.h"

// Registers the trainer folder's forms by name; one line per form.
void RegisterTrainerForms() {
    Forms::registerType("frmTextPres", [] { return new frmTextPres; });
    Forms::registerType("frmVocabTest", [] { return new frmVocabTest; });
    Forms::registerType("frmSortOutTestType", [] { return new frmSortOutTestType; });
}
