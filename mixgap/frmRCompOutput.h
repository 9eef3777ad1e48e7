#pragma once
// Comprehension: questions on the text answered by choosing among two to four answers.
#include "mixgap/ChoiceGapForm.h"

class frmRCompOutput : public ChoiceGapForm {
    Q_OBJECT
public:
    frmRCompOutput();
};
