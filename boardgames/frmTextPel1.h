#pragma once
// Pelmanism on the pairs of a text or grid file, for one player or two:
// numbered prompt cards above (or left of) lettered answer cards, face down
// until turned; either side may start an attempt.
#include "boardgames/PelmanismForm.h"

class frmTextPel1 : public PelmanismForm {
    Q_OBJECT
public:
    frmTextPel1();
};
