#pragma once
// The facts of the on-screen letter keypad of Click + Fill, Word Guess and
// Type: captions, design places (Western and Polish), key colours by group
// and state, what a press hands over, and which keyboard keys stand for
// which keys. No windows here; LetterKeypad puts them on a form.
#include <QByteArray>
#include <QColor>

namespace wordgames {

enum class KeyGroup { Letter, Accent, Digit };
enum class KeyState { Free, Blocked, Bought };

constexpr int LetterKeyCount = 26;
constexpr int AccentKeyCount = 34;
constexpr int DigitKeyCount = 10;
constexpr double KeyCaptionSide = 495;   // caption labels in the design
constexpr double KeyShadowSide = 465;
constexpr double KeyFaceSide = 405;

struct KeyColours {
    QColor face;
    QColor shadow;
};
// Type colours its accent keys yellow; the word games pink.
KeyColours KeyColoursOf(KeyGroup group, KeyState state, bool typeAccents = false);
// The state a face colour stands for.
KeyState KeyStateOfFace(const QColor& face);

// Captions as code-page bytes. Polish: accent keys 1..14 carry the Polish
// letters and umlauts, the rest are hidden.
QByteArray LetterKeyCaption(int index);
QByteArray DigitKeyCaption(int index);
QByteArray AccentKeyCaption(int index, int fontCharset);

struct KeyPlace {
    double left = 0;
    double top = 0;
    bool shown = true;
};
// Caption label places on the Click + Fill design grid.
KeyPlace LetterKeyPlace(int index, int fontCharset);
KeyPlace AccentKeyPlace(int index, int fontCharset);
KeyPlace DigitKeyPlace(int index);
// A key that a key set up later lies on (same place), so it cannot be clicked.
bool AccentKeyCovered(int index, int fontCharset);
int ClickableAccentCount(int fontCharset);

// What a press hands to the game: the character and its partner.
struct KeyPress {
    QByteArray c;
    QByteArray C;
};
KeyPress PressOfKey(KeyGroup group, const QByteArray& caption, int fontCharset);
// The upper-case partner of an accent caption (Polish ą ł ź ż by table).
QByteArray AccentPartner(const QByteArray& caption, int fontCharset);

// The on-screen key a keyboard key stands for: letters 65..90, digits
// 48..57, keypad digits 96..105. Anything else is not a key.
struct KeyRef {
    bool valid = false;
    KeyGroup group = KeyGroup::Letter;
    int index = 0;
};
KeyRef KeypadKeyOfKeyCode(int keyCode);

} // namespace wordgames
