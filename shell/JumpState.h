#pragma once
// The platform game's carried state: the deck, the question order and
// position, the count of right answers, the lives and the score, handed from
// one level form to the next. Tables are sized by the loaded file, so a file
// of any number of pairs fits.
#include "shell/StateLists.h"

#define QL_JUMP_STATE(X) \
    X(TextList, JumpQuestions, TextList())   /* by pair: prompt text, picture or sound path */ \
    X(TextList, JumpAnswers, TextList())     /* by pair: the right answer, " " for an empty one */ \
    X(NumberTable, JumpChoices, NumberTableOf(4, 0)) /* [column 0..3][question]: the pair whose answer is offered, -1 none */ \
    X(NumberList, JumpOrder, NumberList())   /* question asked at each position */ \
    X(int, JumpPosition, 0)                  /* position of the question answered last */ \
    X(int, JumpRightAnswers, 0) \
    X(int, JumpLives, 3) \
    X(long, JumpScore, 0)

QL_JUMP_STATE(QL_STATE_DECLARE)

void ResetJumpState();
