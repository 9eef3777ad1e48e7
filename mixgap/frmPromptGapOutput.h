#pragma once
// Prompt Gaps: Write Gaps with the author's prompt before each answer box.
#include "mixgap/TypedGapForm.h"

class frmPromptGapOutput : public TypedGapForm {
    Q_OBJECT
public:
    frmPromptGapOutput();
};
