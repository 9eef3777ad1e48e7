#pragma once
// What the picture-and-sound action games share: the hidden player of the
// sound prompts, and Return to the picture-and-sound front page.
#include <functional>

#include "platform/ControlsFwd.h"
class ActivityForm;

// Makes MediaPlayer1 (hidden, starting on its own; `ended` runs at the end
// of each sound) and sets the form's front page.
MediaPlayer* MakePicSoundPlayer(ActivityForm* form, std::function<void()> ended);
