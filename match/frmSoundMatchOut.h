#pragma once
// Drag and Match on text pairs (text and grid files); a whole-file sound
// plays in a visible player above the rows.
#include "match/DragMatchForm.h"

class frmSoundMatchOut : public DragMatchForm {
    Q_OBJECT
public:
    frmSoundMatchOut();
};
