/*
 * Sets up the Prompt Gaps form on the shared typed-gap base.
 */
#include "mixgap/frmPromptGapOutput.h"

frmPromptGapOutput::frmPromptGapOutput() : TypedGapForm("frmPromptGapOutput", true) {}
