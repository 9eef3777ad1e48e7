#pragma once
// Pelmanism on a picture-and-sound file: numbered sound cards above lettered
// picture cards in the same grid shape; every attempt starts with a sound.
#include "boardgames/PelmanismForm.h"

class frmPSPel1 : public PelmanismForm {
    Q_OBJECT
public:
    frmPSPel1();
};
