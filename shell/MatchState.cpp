/*
 * Each function expands the QL_MATCH_STATE list entry by entry, so one new entry reaches all four.
 */
#include "shell/MatchState.h"

QL_MATCH_STATE(QL_STATE_DEFINE)

MatchStateSnapshot SaveMatchState() {
    MatchStateSnapshot s;
    QL_MATCH_STATE(QL_STATE_SAVE)
    return s;
}

void RestoreMatchState(const MatchStateSnapshot& s) {
    QL_MATCH_STATE(QL_STATE_RESTORE)
}

void ResetMatchState() {
    QL_MATCH_STATE(QL_STATE_RESET)
}
