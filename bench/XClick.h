#pragma once
// Mouse moves and clicks sent through the X server (the XTest extension), so
// that a benchmark's click reaches the program as a pupil's does. Kept apart
// from Qt's headers, whose names the X headers' macros would clash with.
namespace xclick {
// Opens the display of $DISPLAY; false without one or without XTest.
bool Open();
void MoveTo(int x, int y);
// A left click at the pointer's place; returns once the server has it.
void Click();
} // namespace xclick
