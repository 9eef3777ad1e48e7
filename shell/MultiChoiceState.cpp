/*
 * Expands the multiple-choice state list four ways, so one added entry is defined, saved, restored
 * and reset alike.
 */
#include "shell/MultiChoiceState.h"

QL_MULTICHOICE_STATE(QL_STATE_DEFINE)

MultiChoiceStateSnapshot SaveMultiChoiceState() {
    MultiChoiceStateSnapshot s;
    QL_MULTICHOICE_STATE(QL_STATE_SAVE)
    return s;
}

void RestoreMultiChoiceState(const MultiChoiceStateSnapshot& s) {
    QL_MULTICHOICE_STATE(QL_STATE_RESTORE)
}

void ResetMultiChoiceState() {
    QL_MULTICHOICE_STATE(QL_STATE_RESET)
}
