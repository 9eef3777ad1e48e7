/*
 * Translates between Qt's key, modifier and mouse-button values and the key codes, shift masks and
 * button masks the event handlers take. Letters and top-row digits have the same numbers in both
 * schemes, and keypad digits and function keys map by offset; every other key goes through one
 * table of pairs that both directions scan, and a key found nowhere gives 0.
 */
#include "platform/KeyCodes.h"

namespace {
struct Pair { int qt; int vk; };
// Several Qt keys share one code; the reverse lookup returns the first pair listed, so vbKeyTab
// gives Qt::Key_Tab and 187 gives Qt::Key_Plus.
const Pair kPairs[] = {
    {Qt::Key_Backspace, vbKeyBack}, {Qt::Key_Tab, vbKeyTab}, {Qt::Key_Backtab, vbKeyTab},
    {Qt::Key_Return, vbKeyReturn}, {Qt::Key_Enter, vbKeyReturn}, {Qt::Key_Shift, vbKeyShift},
    {Qt::Key_Control, vbKeyControl}, {Qt::Key_Alt, vbKeyMenu}, {Qt::Key_Pause, vbKeyPause},
    {Qt::Key_CapsLock, vbKeyCapital}, {Qt::Key_Escape, vbKeyEscape}, {Qt::Key_Space, vbKeySpace},
    {Qt::Key_PageUp, vbKeyPageUp}, {Qt::Key_PageDown, vbKeyPageDown}, {Qt::Key_End, vbKeyEnd},
    {Qt::Key_Home, vbKeyHome}, {Qt::Key_Left, vbKeyLeft}, {Qt::Key_Up, vbKeyUp},
    {Qt::Key_Right, vbKeyRight}, {Qt::Key_Down, vbKeyDown}, {Qt::Key_Insert, vbKeyInsert},
    {Qt::Key_Delete, vbKeyDelete}, {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 187},
    {Qt::Key_Minus, 189}, {Qt::Key_Comma, 188}, {Qt::Key_Period, 190}, {Qt::Key_Slash, 191},
    {Qt::Key_Semicolon, 186}, {Qt::Key_Equal, 187}, {Qt::Key_Apostrophe, 222},
    {Qt::Key_BracketLeft, 219}, {Qt::Key_BracketRight, 221}, {Qt::Key_Backslash, 220},
    {Qt::Key_QuoteLeft, 192},
};
}

int keyCodeFromQt(int qtKey, Qt::KeyboardModifiers mods) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey; // same numbers
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return (mods & Qt::KeypadModifier) ? vbKeyNumpad0 + (qtKey - Qt::Key_0) : qtKey;
    // Function keys by offset: Qt::Key_F3 gives 112 + 2 = 114.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return vbKeyF1 + (qtKey - Qt::Key_F1);
    for (const Pair& p : kPairs)
        if (p.qt == qtKey) return p.vk;
    return 0;
}

int qtKeyFromKeyCode(int keyCode) {
    if (keyCode >= vbKeyA && keyCode <= vbKeyZ) return keyCode;
    if (keyCode >= vbKey0 && keyCode <= vbKey0 + 9) return keyCode;
    // Numpad codes map back to plain digit keys and no keypad modifier is returned, so 101 gives
    // Qt::Key_5.
    if (keyCode >= vbKeyNumpad0 && keyCode <= vbKeyNumpad0 + 9) return Qt::Key_0 + keyCode - vbKeyNumpad0;
    if (keyCode >= vbKeyF1 && keyCode <= vbKeyF1 + 23) return Qt::Key_F1 + keyCode - vbKeyF1;
    for (const Pair& p : kPairs)
        if (p.vk == keyCode) return p.qt;
    return 0;
}

int shiftFromQt(Qt::KeyboardModifiers mods) {
    // Each modifier sets its own bit: Shift with Ctrl gives 1 | 2 = 3; other modifiers, such as
    // the keypad one, are dropped.
    int s = 0;
    if (mods & Qt::ShiftModifier) s |= vbShiftMask;
    if (mods & Qt::ControlModifier) s |= vbCtrlMask;
    if (mods & Qt::AltModifier) s |= vbAltMask;
    return s;
}

int buttonFromQt(Qt::MouseButton b) {
    // Only the left, right and middle buttons have numbers; any other button gives 0.
    switch (b) {
    case Qt::LeftButton: return vbLeftButton;
    case Qt::RightButton: return vbRightButton;
    case Qt::MiddleButton: return vbMiddleButton;
    default: return 0;
    }
}

int buttonsFromQt(Qt::MouseButtons b) {
    // A mask of every button held: left and middle together give 1 | 4 = 5.
    int r = 0;
    if (b & Qt::LeftButton) r |= vbLeftButton;
    if (b & Qt::RightButton) r |= vbRightButton;
    if (b & Qt::MiddleButton) r |= vbMiddleButton;
    return r;
}
