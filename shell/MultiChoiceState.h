#pragma once
// Module state of a multiple-choice file. Question q (from 1) is kept at
// index q - 1 of the question lists and at index q of the per-question media
// lists; answers are indexed 0..10 within a question.
#include "shell/StateLists.h"

constexpr int MaxQuestions = 100;
constexpr int MaxAnswers = 10;

#define QL_MULTICHOICE_STATE(X) \
    X(QByteArray, MultiChoiceTitle, QByteArray()) \
    X(QByteArray, MultiChoiceInstruction, QByteArray()) \
    X(int, MultiChoiceQuestionCount, 0) \
    X(TextList, MultiChoiceQuestions, TextListOf(MaxQuestions + 1))            /* [q - 1] */ \
    X(NumberList, MultiChoiceAnswerCounts, NumberListOf(MaxQuestions + 1)) \
    X(TextTable, MultiChoiceAnswers, TextTableOf(MaxQuestions + 1, MaxAnswers + 1)) /* [q - 1][answer] */ \
    X(TextTable, MultiChoiceFeedback, TextTableOf(MaxQuestions + 1, MaxAnswers + 1)) \
    X(TextTable, MultiChoiceCorrect, TextTableOf(MaxQuestions + 1, MaxAnswers + 1))  /* "True" marks a right answer */ \
    X(QByteArray, MultiChoiceSoundName, QByteArray()) \
    X(QByteArray, MultiChoiceSoundPath, QByteArray()) \
    X(TextList, MultiChoiceQuestionSounds, TextListOf(MaxQuestions + 1))       /* [q] */ \
    X(TextList, MultiChoiceQuestionSoundPaths, TextListOf(MaxQuestions + 1)) \
    X(TextList, MultiChoiceQuestionPictures, TextListOf(MaxQuestions + 1)) \
    X(TextList, MultiChoiceQuestionPicturePaths, TextListOf(MaxQuestions + 1))

QL_MULTICHOICE_STATE(QL_STATE_DECLARE)

struct MultiChoiceStateSnapshot { QL_MULTICHOICE_STATE(QL_STATE_MEMBER) };
MultiChoiceStateSnapshot SaveMultiChoiceState();
void RestoreMultiChoiceState(const MultiChoiceStateSnapshot& s);
void ResetMultiChoiceState();
