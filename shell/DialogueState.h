#pragma once
// Module state of a dialogue file: the lines of speakers A and B, the
// instructions of the four line exercises, the recording and the Find it!
// pairs (1-based), and the gap-dialogue level kept between its reloads.
#include "shell/StateLists.h"

constexpr int DialogueMinLines = 8;        // line lists keep at least this many entries
constexpr int FindPairSlots = 10000;       // Find it! pairs 1..10000

#define QL_DIALOGUE_STATE(X) \
    X(int, DialogueLineCountA, 0) \
    X(int, DialogueLineCountB, 0) \
    X(TextList, DialogueLinesA, TextListOf(DialogueMinLines))  /* from index 0 */ \
    X(TextList, DialogueLinesB, TextListOf(DialogueMinLines)) \
    X(QByteArray, LineJumbleInstruction, QByteArray()) \
    X(QByteArray, HalfLinesInstruction, QByteArray()) \
    X(QByteArray, WordJumbleInstruction, QByteArray()) \
    X(QByteArray, GapDialogueInstruction, QByteArray()) \
    X(QByteArray, DialogueSoundName, QByteArray()) \
    X(QByteArray, DialogueSoundPath, QByteArray()) \
    X(TextList, DialogueFindQuestions, TextListOf(FindPairSlots + 1))  /* 1..10000 */ \
    X(TextList, DialogueFindAnswers, TextListOf(FindPairSlots + 1)) \
    X(int, DialogueFindKeepOrder, 0)                   /* 1: questions in file order */ \
    X(QByteArray, DialogueFindInstruction, QByteArray()) \
    X(int, DialogueFindPairCount, 0)                   /* set by the binary form only */ \
    X(int, GapLevel, 0)                                /* 0..3 */ \
    X(int, GapLevelZeroHeld, 0)

QL_DIALOGUE_STATE(QL_STATE_DECLARE)

struct DialogueStateSnapshot { QL_DIALOGUE_STATE(QL_STATE_MEMBER) };
DialogueStateSnapshot SaveDialogueState();
void RestoreDialogueState(const DialogueStateSnapshot& s);
void ResetDialogueState();
