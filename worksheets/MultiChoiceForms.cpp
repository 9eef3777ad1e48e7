/*
 * Registers both multiple-choice forms by name, each with a factory that makes a new instance.
 */
#include "worksheets/MultiChoiceForms.h"
#include "platform/Forms.h"
#include "worksheets/frmMChWS.h"
#include "worksheets/frmMultiOutput.h"

void RegisterMultiChoiceForms() {
    Forms::registerType("frmMultiOutput", [] { return new frmMultiOutput; });
    Forms::registerType("frmMChWS", [] { return new frmMChWS; });
}
