#pragma once
// Key codes of KeyDown/KeyUp (the desktop's virtual-key numbers) and the
// shift mask of key and mouse events.
#include <Qt>

constexpr int vbKeyBack = 8, vbKeyTab = 9, vbKeyReturn = 13, vbKeyShift = 16, vbKeyControl = 17,
              vbKeyMenu = 18, vbKeyPause = 19, vbKeyCapital = 20, vbKeyEscape = 27, vbKeySpace = 32,
              vbKeyPageUp = 33, vbKeyPageDown = 34, vbKeyEnd = 35, vbKeyHome = 36, vbKeyLeft = 37,
              vbKeyUp = 38, vbKeyRight = 39, vbKeyDown = 40, vbKeyInsert = 45, vbKeyDelete = 46,
              vbKey0 = 48, vbKeyA = 65, vbKeyZ = 90, vbKeyNumpad0 = 96, vbKeyF1 = 112, vbKeyF12 = 123;
constexpr int vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4;
constexpr int vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4;

// Qt key -> key code (0 when the key has none).
int keyCodeFromQt(int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier);
// Key code -> Qt key (for tests that type keys).
int qtKeyFromKeyCode(int keyCode);
int shiftFromQt(Qt::KeyboardModifiers mods);
int buttonFromQt(Qt::MouseButton b);
int buttonsFromQt(Qt::MouseButtons b);
