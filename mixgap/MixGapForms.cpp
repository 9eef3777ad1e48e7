#include "mixgap/MixGapForms.h"
#include "mixgap/frmExampPupStart.h"
#include "mixgap/frmGapOutput.h"
#include "mixgap/frmAltGapOutput.h"
#include "mixgap/frmLongGapOutput.h"
#include "mixgap/frmMultiGapOutput.h"
#include "mixgap/frmPromptGapOutput.h"
#include "mixgap/frmRCompOutput.h"
#include "platform/Forms.h"

void RegisterMixGapForms() {
    Forms::registerType("frmExampPupStart", [] { return new frmExampPupStart; });
    Forms::registerType("frmGapOutput", [] { return new frmGapOutput; });
    Forms::registerType("frmMultiGapOutput", [] { return new frmMultiGapOutput; });
    Forms::registerType("frmRCompOutput", [] { return new frmRCompOutput; });
    Forms::registerType("frmAltGapOutput", [] { return new frmAltGapOutput; });
    Forms::registerType("frmPromptGapOutput", [] { return new frmPromptGapOutput; });
    Forms::registerType("frmLongGapOutput", [] { return new frmLongGapOutput; });
}
