#pragma once
// Every reader's module variables back to a fresh start: how the reader
// tests and the forms fuzz target begin each file. Header only, so that
// the fuzz build can use it without the test libraries.
#include "shell/DialogueState.h"
#include "shell/MatchState.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/MultiChoiceState.h"

// What every reader sets besides its kind's variables.
inline void resetOpenedFileState() {
    FileLabelBase = 0;
    EnabledActivityCodes.clear();
    DirectActivityCode.clear();
    OpenedFileName.clear();
    OpenedFilePath.clear();
    OpenedFileStem.clear();
    ActivityFolder.clear();
}

inline void resetReaderState() {
    ResetMatchState();
    ResetDialogueState();
    ResetMixGapState();
    ResetMultiChoiceState();
    resetOpenedFileState();
}
