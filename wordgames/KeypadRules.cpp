/*
 * Maps each keypad key (letter, accent, digit) to its caption bytes, design place and colours, and
 * maps key codes and presses back to what the game receives. Font charset 238 switches the accent
 * block and the s..z row to a second layout with hidden keys; otherwise the Western cell table
 * applies. AccentKeyCovered and ClickableAccentCount are built on AccentKeyPlace, so moving a key
 * changes which keys count as clickable. KeyStateOfFace reads back the faces KeyColoursOf hands
 * out for blocked and bought keys, so the two must change together.
 */
#include "wordgames/KeypadRules.h"
#include "platform/Basic.h"
#include "platform/CodePage.h"
#include "platform/Colors.h"

namespace wordgames {

namespace {
// Indexed by row 0..2, for all three key groups.
constexpr double RowTops[3] = {6480, 6960, 7440};
constexpr double Pitch = 480;
constexpr double AccentLeft0 = 188;
constexpr double LetterLeft0 = 4988;
constexpr double DigitLeft0 = 9308;

// Western accent places as (row, column) on the accent block; ð/ñ, ÷/ø and
// þ/ÿ share a place, the later key lying on top.
struct Cell { int row; int col; };
// Indexed by accent index, in step with WesternAccents, so both must keep AccentKeyCount entries.
// Column -1 sends ß to the letter block.
constexpr Cell WesternAccentCells[AccentKeyCount] = {
    {2, -1},                                                                  // 0 ß: first letter place
    {0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}, {0, 9}, // à .. é
    {1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 6},           // ê .. ï, ð ñ
    {1, 7}, {1, 8}, {1, 9},                                                   // ò ó ô
    {2, 0}, {2, 1}, {2, 3}, {2, 3}, {2, 4}, {2, 5}, {2, 6}, {2, 7}, {2, 8},   // õ ö ÷ ø ù ú û ü ý
    {2, 9}, {2, 9},                                                           // þ ÿ
    {2, 2},                                                                   // œ
};
const char16_t* const WesternAccents = u"ßàáâãäåæçèéêëìíîïðñòóôõö÷øùúûüýþÿœ";
constexpr int PolishAccentCodes[14] = {185, 230, 234, 179, 241, 243, 156, 159, 191, 228, 235, 246, 252, 223};

QColor keypadVb(long v) { return LongToColor(v); }
} // namespace

// The state is checked first: blocked and bought keys look the same in every group, and only free
// keys fall through to the group colours.
KeyColours KeyColoursOf(KeyGroup group, KeyState state, bool typeAccents) {
    switch (state) {
    case KeyState::Blocked: return {keypadVb(0xFF), keypadVb(0x80)};
    case KeyState::Bought: return {keypadVb(0xFF00), keypadVb(0x8000)};
    case KeyState::Free: break;
    }
    switch (group) {
    case KeyGroup::Letter: return {keypadVb(0xFFFFFF), keypadVb(0xC0C0C0)};
    case KeyGroup::Digit: return {keypadVb(0xFFC0C0), keypadVb(0xBB6C6C)};
    case KeyGroup::Accent: break;
    }
    return typeAccents ? KeyColours{keypadVb(0x80FFFF), keypadVb(0xC0C0)} : KeyColours{keypadVb(0xFFC0FF), keypadVb(0xFF80FF)};
}

// Only the blocked and bought faces are recognised; any group face, or any other colour, reads as
// Free.
KeyState KeyStateOfFace(const QColor& face) {
    if (face == keypadVb(0xFF)) return KeyState::Blocked;
    if (face == keypadVb(0xFF00)) return KeyState::Bought;
    return KeyState::Free;
}

// No range check; index 0..25 gives a..z.
QByteArray LetterKeyCaption(int index) { return QByteArray(1, char('a' + index)); }
QByteArray DigitKeyCaption(int index) { return QByteArray(1, char('0' + index)); }

// An out-of-range index gives an empty caption; under charset 238 indices 1..14 come from the byte
// table instead of the Western string.
QByteArray AccentKeyCaption(int index, int fontCharset) {
    if (index < 0 || index >= AccentKeyCount) return {};
    if (fontCharset == 238 && index >= 1 && index <= 14) return QByteArray(1, char(PolishAccentCodes[index - 1]));
    return codepage::fromUnicode(QString(QChar(WesternAccents[index])), 0);
}

// Nine keys a row. Index 18 (s) is row 2, column 0: left 5468 in the Western layout, 4988 under
// charset 238, top 7440.
KeyPlace LetterKeyPlace(int index, int fontCharset) {
    KeyPlace p;
    const int row = index / 9;
    int col = index % 9;
    // s .. z leave the first place of their row to ß; the Polish pad starts
    // them under a and j.
    if (row == 2 && fontCharset != 238) col += 1;
    p.left = LetterLeft0 + Pitch * col;
    p.top = RowTops[row];
    return p;
}

// Under charset 238, index 10 stands at 188, 7440; indices 0 and 15..33 keep a place but are
// hidden.
KeyPlace AccentKeyPlace(int index, int fontCharset) {
    KeyPlace p;
    if (fontCharset == 238) {
        // ą .. ż along the first row, ä ë ö ü ß along the third, 495 apart.
        if (index >= 1 && index <= 9) {
            p.left = AccentLeft0 + KeyCaptionSide * (index - 1);
            p.top = RowTops[0];
        } else if (index >= 10 && index <= 14) {
            p.left = AccentLeft0 + KeyCaptionSide * (index - 10);
            p.top = RowTops[2];
        } else {
            // ß moves beside the first row's start and hides with the rest.
            const Cell c = WesternAccentCells[index];
            p.left = index == 0 ? AccentLeft0 : AccentLeft0 + Pitch * c.col;
            p.top = RowTops[c.row];
            p.shown = false;
        }
        return p;
    }
    const Cell c = WesternAccentCells[index];
    // Only ß has a negative column; it takes the letter block's row-2 first place, which
    // LetterKeyPlace leaves free by shifting s..z.
    p.left = c.col < 0 ? LetterLeft0 : AccentLeft0 + Pitch * c.col;
    p.top = RowTops[c.row];
    return p;
}

// Five a row: index 7 stands at 10268, 6960.
KeyPlace DigitKeyPlace(int index) {
    KeyPlace p;
    p.left = DigitLeft0 + Pitch * (index % 5);
    p.top = RowTops[index / 5];
    return p;
}

// A hidden key counts as covered; a shown key counts as covered when any later shown key has
// exactly its place. ð (17) and ñ (18) share a place, so 17 is covered and 18 is not.
bool AccentKeyCovered(int index, int fontCharset) {
    const KeyPlace me = AccentKeyPlace(index, fontCharset);
    if (!me.shown) return true;
    for (int j = index + 1; j < AccentKeyCount; ++j) {
        const KeyPlace other = AccentKeyPlace(j, fontCharset);
        if (other.shown && other.left == me.left && other.top == me.top) return true;
    }
    return false;
}

int ClickableAccentCount(int fontCharset) {
    int n = 0;
    for (int i = 0; i < AccentKeyCount; ++i)
        if (!AccentKeyCovered(i, fontCharset)) ++n;
    return n;
}

// The table covers four single-byte captions under charset 238; all else goes to basic::UCase with
// the charset.
QByteArray AccentPartner(const QByteArray& caption, int fontCharset) {
    if (fontCharset == 238 && caption.size() == 1) {
        switch (uchar(caption[0])) {
        case 185: return QByteArray(1, char(165));
        case 179: return QByteArray(1, char(163));
        case 159: return QByteArray(1, char(143));
        case 191: return QByteArray(1, char(175));
        default: break;
        }
    }
    return basic::UCase(caption, fontCharset);
}

KeyPress PressOfKey(KeyGroup group, const QByteArray& caption, int fontCharset) {
    // An accent caption is handed over unchanged as the lower-case character.
    if (group == KeyGroup::Accent) return {caption, AccentPartner(caption, fontCharset)};
    return {basic::LCase(caption), basic::UCase(caption)};
}

KeyRef KeypadKeyOfKeyCode(int keyCode) {
    // Keypad codes land on the same digit keys: 99 becomes 51, digit 3.
    if (keyCode >= 96 && keyCode <= 105) keyCode -= 48;
    if (keyCode >= 65 && keyCode <= 90) return {true, KeyGroup::Letter, keyCode - 65};
    if (keyCode >= 48 && keyCode <= 57) return {true, KeyGroup::Digit, keyCode - 48};
    // Any other code returns the default KeyRef, with valid false.
    return {};
}

} // namespace wordgames
