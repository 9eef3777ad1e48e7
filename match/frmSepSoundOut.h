#pragma once
// Drag and Match on sound pairs: every row has a Play button and a red row
// number; the pupil drags the right text beside each sound.
#include "match/DragMatchForm.h"

class frmSepSoundOut : public DragMatchForm {
    Q_OBJECT
public:
    frmSepSoundOut();
};
