#pragma once
// The one window box all forms share (WindowTop, WindowLeft, WindowWidth,
// WindowHeight in ModuleState.h): each new form opens where the last one
// stood, at its own design size. Nothing is written in full-screen mode, so
// the box always describes the last normal window. Also the special folders
// that start-up asks for.
#include <QByteArray>

#include "platform/ControlsFwd.h"

// Stores a closing form's top and left and the given (design) size.
void SaveWindowPlacement(Form* form, long width, long height);
// Puts the form at the saved top and left with the given (design) size;
// a minimised form is left alone.
void RestoreWindowPlacement(Form* form, long width, long height);
// Stores the form's top and left only.
void SaveWindowPosition(Form* form);
// Grows the form's width to width / ratio, or else its height to
// height / ratio, when that is larger; false when neither grows or the form is
// not in the normal window state. The two middle values are not used.
bool GrowFormToDesignSize(Form* form, long& width, long& height, long unusedA, long unusedB,
                          double& ratio);

// Special folder ids understood by GetSpecialFolder.
constexpr long FolderDesktop = 0;
constexpr long FolderPersonal = 5;           // the user's documents
constexpr long FolderDesktopDirectory = 16;
// The path of a special folder, or "" when there is none (or the id is not
// known). Paths are file-system names (local 8-bit).
QByteArray GetSpecialFolder(long folderId);

// The start values of the shared box: the design area of 12000 x 8714 twips
// centred on a screen of the given size (twips). A screen of exactly 9000
// twips high starts at top -120, one of exactly 12000 wide at left 0.
long WindowStartTop(double screenHeight);
long WindowStartLeft(double screenWidth);
// Sets WindowTop and WindowLeft from the current screen.
void SetWindowStartValues();
