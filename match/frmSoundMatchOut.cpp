/*
 * Drag and Match on text pairs, run entirely by DragMatchForm's Text kind.
 */
#include "match/frmSoundMatchOut.h"

frmSoundMatchOut::frmSoundMatchOut() : DragMatchForm(QStringLiteral("frmSoundMatchOut"), dragmatch::FormKind::Text) {}
