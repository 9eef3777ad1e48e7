#pragma once
// Captions of the exercises' command buttons come in five label languages;
// a caption that is wider than its button gets a smaller font.
#include "platform/ControlsFwd.h"

void FitButtonCaption(CommandButton* button);
