#pragma once
// Pelmanism on a picture file: picture cards in up to three rows above the
// lettered answer texts; either side may start an attempt.
#include "boardgames/PelmanismForm.h"

class frmPicPel1 : public PelmanismForm {
    Q_OBJECT
public:
    frmPicPel1();
};
