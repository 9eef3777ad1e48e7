/*
 * Declares the mix-and-gap state as one X-macro list of type, name and start value.
 * MixGapState.cpp expands the same list into the definitions and into the save, restore and reset
 * functions, and the snapshot struct takes one member per entry. Adding an entry to the list is
 * enough to carry it through all of these. Lists and tables are sized one past their largest
 * index, so that counting from 1 reaches the maximum.
 */
#pragma once
// Module state of a mix-and-gap file: the running text (words 1..N), the
// author's gaps (1..60), the Find it! pairs (1..10000) and the five optional
// exercise sections of the binary form (items 1..60, options 1..4).
#include "shell/StateLists.h"

// Gap and section lists get one slot more than these counts: 60 gaps need 61 slots so that index
// 60 exists.
constexpr int MaxGaps = 60;
constexpr int MaxSectionItems = 60;
constexpr int SectionOptions = 4;
// Find it! lists get 10001 entries, one for each pair 1..10000 plus index 0.
constexpr int MixGapFindSlots = 10000;

// Each X(type, name, start) entry names a variable and the start value that the macros are given.
// The table entries are built as TextTableOf(options + 1, items + 1) and indexed [option][item],
// so they take options 1..4 by items 1..60.
#define QL_MIXGAP_STATE(X) \
    X(int, MixGapWordCount, 0) \
    X(TextList, MixGapWords, TextListOf(1))            /* 1..MixGapWordCount; may hold "|vbCrLf|" */ \
    X(NumberList, MixGapWordLengths, NumberListOf(1)) \
    X(QByteArray, TileInstruction, QByteArray()) \
    X(QByteArray, MixInstruction, QByteArray()) \
    X(QByteArray, MixGapSoundName, QByteArray()) \
    X(QByteArray, MixGapSoundPath, QByteArray()) \
    X(int, GapCount, 0) \
    X(TextList, GapTexts, TextListOf(MaxGaps + 1)) \
    X(NumberList, GapPositions, NumberListOf(MaxGaps + 1)) \
    X(QByteArray, GapInstruction, QByteArray()) \
    X(int, GapWordListShown, 1)                        /* 1: Gap Fill shows the word list */ \
    X(TextList, MixGapFindQuestions, TextListOf(MixGapFindSlots + 1)) \
    X(TextList, MixGapFindAnswers, TextListOf(MixGapFindSlots + 1)) \
    X(int, MixGapFindKeepOrder, 0) \
    X(QByteArray, MixGapFindInstruction, QByteArray()) \
    X(int, MixGapFindPairCount, 0) \
    X(int, MultiGapCount, 0) \
    X(TextTable, MultiGapOptions, TextTableOf(SectionOptions + 1, MaxSectionItems + 1))     /* [option][item] */ \
    X(NumberTable, MultiGapOptionRight, NumberTableOf(SectionOptions + 1, MaxSectionItems + 1)) \
    X(NumberList, MultiGapPositions, NumberListOf(MaxSectionItems + 1)) \
    X(int, MultiGapShowSound, 0) \
    X(QByteArray, MultiGapInstruction, QByteArray()) \
    X(int, AltGapCount, 0) \
    X(TextTable, AltGapAnswers, TextTableOf(SectionOptions + 1, MaxSectionItems + 1))       /* [answer][item] */ \
    X(NumberList, AltGapPositions, NumberListOf(MaxSectionItems + 1)) \
    X(QByteArray, AltGapShowSound, QByteArray())       /* a number kept as text */ \
    X(QByteArray, AltGapInstruction, QByteArray()) \
    X(int, PromptGapCount, 0) \
    X(TextTable, PromptGapAnswers, TextTableOf(SectionOptions + 1, MaxSectionItems + 1)) \
    X(NumberList, PromptGapPositions, NumberListOf(MaxSectionItems + 1)) \
    X(TextList, PromptGapPrompts, TextListOf(MaxSectionItems + 1)) \
    X(int, PromptGapShowSound, 0) \
    X(QByteArray, PromptGapInstruction, QByteArray()) \
    X(int, LongGapCount, 0) \
    X(TextList, LongGapAnswers, TextListOf(MaxSectionItems + 1)) \
    X(NumberList, LongGapPositions, NumberListOf(MaxSectionItems + 1)) \
    X(int, LongGapShowSound, 0) \
    X(QByteArray, LongGapInstruction, QByteArray()) \
    X(int, RCompCount, 0) \
    X(TextTable, RCompOptions, TextTableOf(SectionOptions + 1, MaxSectionItems + 1)) \
    X(NumberTable, RCompOptionRight, NumberTableOf(SectionOptions + 1, MaxSectionItems + 1)) \
    X(TextList, RCompQuestions, TextListOf(MaxSectionItems + 1)) \
    X(int, RCompShowSound, 0) \
    X(int, RCompSecondFlag, 0) \
    X(QByteArray, RCompInstruction, QByteArray())

// Declares each entry of the list for the files that include this header; the definitions are in
// MixGapState.cpp.
QL_MIXGAP_STATE(QL_STATE_DECLARE)

struct MixGapStateSnapshot { QL_MIXGAP_STATE(QL_STATE_MEMBER) };
// These work on the whole set at once; these functions give no way to save or restore a single
// variable.
MixGapStateSnapshot SaveMixGapState();
void RestoreMixGapState(const MixGapStateSnapshot& s);
void ResetMixGapState();
