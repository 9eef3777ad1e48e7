#pragma once
// Module state of the five match kinds (text, picture, sound, picture and
// sound, grid), filled by the readers and read by the front pages and
// activities. Lists are indexed from 0; media lists keep at least 16 entries.
#include "shell/PackedTexts.h"
#include "shell/StateLists.h"

constexpr int MatchMediaSlots = 16;   // the picture, sound and pic-sound lists hold at least this many
constexpr int GridMaxRows = 13;       // row indexes 0..12
constexpr int GridMaxColumns = 6;     // column indexes 0..5

#define QL_MATCH_STATE(X) \
    X(int, ItemCount, 0)                               /* pairs of the file; rows x columns for a grid */ \
    X(QByteArray, MatchInstruction, QByteArray())      /* the file's title line */ \
    X(PackedTexts, PromptItems, PackedTexts(MatchMediaSlots)) \
    X(PackedTexts, AnswerItems, PackedTexts(MatchMediaSlots)) \
    X(int, JoinedTextFlag, 0)                          /* 1: prompt and answer of a line form one text */ \
    X(QByteArray, WholeFileSoundName, QByteArray())    /* text match: the sound of the whole file */ \
    X(QByteArray, WholeFileSoundPath, QByteArray()) \
    X(TextList, PictureNames, TextListOf(MatchMediaSlots)) \
    X(TextList, PicturePaths, TextListOf(MatchMediaSlots)) \
    X(TextList, SoundNames, TextListOf(MatchMediaSlots)) \
    X(TextList, SoundPaths, TextListOf(MatchMediaSlots)) \
    X(int, SoundFileOption, 0) \
    X(QByteArray, PicSoundInstruction, QByteArray()) \
    X(TextList, PicSoundSoundNames, TextListOf(MatchMediaSlots)) \
    X(TextList, PicSoundPictureNames, TextListOf(MatchMediaSlots)) \
    X(TextList, PicSoundSoundPaths, TextListOf(MatchMediaSlots)) \
    X(TextList, PicSoundPicturePaths, TextListOf(MatchMediaSlots)) \
    X(int, GridRows, 0) \
    X(int, GridColumns, 0) \
    X(TextList, GridRowHeads, TextListOf(GridMaxRows)) \
    X(TextList, GridColumnHeads, TextListOf(GridMaxColumns)) \
    X(TextTable, GridCells, TextTableOf(GridMaxRows, GridMaxColumns)) /* [row][column] */ \
    X(QByteArray, GridShuffleRowsText, QByteArray()) \
    X(QByteArray, GridShuffleColumnsText, QByteArray()) \
    X(int, GridShuffleRows, 0)                         /* -1 when the text is exactly "True" */ \
    X(int, GridShuffleColumns, 0)

QL_MATCH_STATE(QL_STATE_DECLARE)

struct MatchStateSnapshot { QL_MATCH_STATE(QL_STATE_MEMBER) };
MatchStateSnapshot SaveMatchState();
void RestoreMatchState(const MatchStateSnapshot& s);
void ResetMatchState();   // the values at program start

// -1 when a shuffle option's text is exactly "True" (case as written), else 0.
inline int ShuffleFlagOf(const QByteArray& text) { return text == "True" ? -1 : 0; }
