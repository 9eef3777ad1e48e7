#pragma once
// Multi Gaps: the text's gaps answered by choosing among two to four words.
#include "mixgap/ChoiceGapForm.h"

class frmMultiGapOutput : public ChoiceGapForm {
    Q_OBJECT
public:
    frmMultiGapOutput();
};
