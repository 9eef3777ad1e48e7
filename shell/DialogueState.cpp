/*
 * Expands the one field list once for each step, so defining, saving, restoring and resetting
 * always cover the same fields in the same order.
 */
#include "shell/DialogueState.h"

QL_DIALOGUE_STATE(QL_STATE_DEFINE)

DialogueStateSnapshot SaveDialogueState() {
    DialogueStateSnapshot s;
    QL_DIALOGUE_STATE(QL_STATE_SAVE)
    return s;
}

void RestoreDialogueState(const DialogueStateSnapshot& s) {
    QL_DIALOGUE_STATE(QL_STATE_RESTORE)
}

void ResetDialogueState() {
    QL_DIALOGUE_STATE(QL_STATE_RESET)
}
