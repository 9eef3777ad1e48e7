#include "mixgap/MixGapForms.h"
#include "mixgap/frmExampPupStart.h"
#include "mixgap/frmGapOutput.h"
#include "platform/Forms.h"

void RegisterMixGapForms() {
    Forms::registerType("frmExampPupStart", [] { return new frmExampPupStart; });
    Forms::registerType("frmGapOutput", [] { return new frmGapOutput; });
}
