#pragma once
// The prompt of the text action games: a word-wrapped label fitted into the
// box drawn behind it.
#include "platform/ControlsFwd.h"

// Sizes the prompt's font to the box (less a margin either side), then lets
// it wrap at the box's width; the caller places it.
void FitPromptToBox(Label* prompt, const Label* box, double scale);
