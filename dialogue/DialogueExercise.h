#pragma once
// What the dialogue exercises check before they lay out a dialogue.
#include "dialogue/DialogueRows.h"

#include <QColor>

#include "platform/ControlsFwd.h"

namespace dialogue {

// An exercise's window at its design size, with its caption and colour; it
// sees the keys first.
void SetUpExerciseWindow(Form* exercise, const char* caption, const QColor& back);

// The current dialogue's rows into rows. False when the exercise cannot play
// them: no rows, or a line too long (said in a box over the front page the
// pupil sees, as the exercise is not placed yet).
bool RowsToPlay(Form* exercise, std::vector<DialogueRow>& rows);

} // namespace dialogue
