#pragma once
// Write Gaps: the text's gaps answered by typing in five paging rows.
#include "mixgap/TypedGapForm.h"

class frmAltGapOutput : public TypedGapForm {
    Q_OBJECT
public:
    frmAltGapOutput();
};
