#include "shell/JumpState.h"

QL_JUMP_STATE(QL_STATE_DEFINE)

void ResetJumpState() {
    QL_JUMP_STATE(QL_STATE_RESET)
}
