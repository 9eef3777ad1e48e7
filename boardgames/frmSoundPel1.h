#pragma once
// Pelmanism on a sound file: numbered sound cards above the lettered answer
// texts; every attempt starts with a sound card, which plays.
#include "boardgames/PelmanismForm.h"

class frmSoundPel1 : public PelmanismForm {
    Q_OBJECT
public:
    frmSoundPel1();
};
