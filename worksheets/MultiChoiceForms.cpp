#include "worksheets/MultiChoiceForms.h"
#include "platform/Forms.h"
#include "worksheets/frmMultiOutput.h"

void RegisterMultiChoiceForms() {
    Forms::registerType("frmMultiOutput", [] { return new frmMultiOutput; });
}
