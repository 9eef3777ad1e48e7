/*
 * Sets up the Comprehension form on the shared choice-gap base.
 */
#include "mixgap/frmRCompOutput.h"

frmRCompOutput::frmRCompOutput() : ChoiceGapForm("frmRCompOutput", true) {}
