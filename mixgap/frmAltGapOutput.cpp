/*
 * Names the typed-gap form and builds it without prompt labels.
 */
#include "mixgap/frmAltGapOutput.h"

frmAltGapOutput::frmAltGapOutput() : TypedGapForm("frmAltGapOutput", false) {}
