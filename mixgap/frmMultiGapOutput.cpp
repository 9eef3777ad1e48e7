/*
 * Sets up the Multi Gaps form on the shared choice-gap base.
 */
#include "mixgap/frmMultiGapOutput.h"

frmMultiGapOutput::frmMultiGapOutput() : ChoiceGapForm("frmMultiGapOutput", false) {}
