/*
 * Runs each mix-and-gap state entry through the define, save, restore and reset macros, so one
 * list feeds all four.
 */
#include "shell/MixGapState.h"

QL_MIXGAP_STATE(QL_STATE_DEFINE)

MixGapStateSnapshot SaveMixGapState() {
    MixGapStateSnapshot s;
    QL_MIXGAP_STATE(QL_STATE_SAVE)
    return s;
}

void RestoreMixGapState(const MixGapStateSnapshot& s) {
    QL_MIXGAP_STATE(QL_STATE_RESTORE)
}

void ResetMixGapState() {
    QL_MIXGAP_STATE(QL_STATE_RESET)
}
