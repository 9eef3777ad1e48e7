/*
 * Drag and Match on sound pairs, run entirely by DragMatchForm's Sound kind.
 */
#include "match/frmSepSoundOut.h"

frmSepSoundOut::frmSepSoundOut() : DragMatchForm(QStringLiteral("frmSepSoundOut"), dragmatch::FormKind::Sound) {}
