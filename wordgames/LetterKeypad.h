#pragma once
// The on-screen letter keypad on a form: caption labels Label2 (a-z),
// Label3 (accents) and Label4 (digits), each over a face and a shadow shape
// made when the form loads. Click + Fill, Word Guess and Type use it.
#include "platform/ControlArray.h"
#include "wordgames/KeypadRules.h"
#include <functional>

#include "platform/ControlsFwd.h"

namespace wordgames {

// How a game's keypad differs from the word games' one.
struct KeypadStyle {
    Control* container = nullptr;   // a picture box holding the keys
    QString prefix;                 // put before the control names
    bool capitalLetters = false;    // letter keys read "A" .. "Z"
    bool typeAccents = false;
    double shadowDx = 15;           // shadow from the caption's place
    double shadowDy = 15;
    double underKeyShift = 0;       // ð ÷ þ stand this far left of ñ ø ÿ
};

class LetterKeypad {
public:
    // Builds the design controls on the Click + Fill grid moved by (dx, dy).
    LetterKeypad(Form* form, double dx, double dy, bool typeAccents = false);
    LetterKeypad(Form* form, double dx, double dy, const KeypadStyle& style);

    ControlArray<Label> Label2, Label3, Label4;
    ControlArray<Shape> L2ButtonTop, L2ButtonBot, L3ButtonTop, L3ButtonBot, L4ButtonTop, L4ButtonBot;

    // At load, after the form font: Polish captions and places, then faces
    // and shadows for every shown key, each key in front of those before.
    void Setup(int fontCharset);
    // After every relayout: each caption centred on its face again.
    void Recentre();

    Label* caption(KeyGroup group, int index) const;
    Shape* face(KeyGroup group, int index) const;
    Shape* shadow(KeyGroup group, int index) const;
    bool shown(KeyGroup group, int index) const;
    void setState(KeyGroup group, int index, KeyState state);
    KeyState state(KeyGroup group, int index) const;
    // The character and partner a press of the key hands over.
    KeyPress pressOf(KeyGroup group, int index) const;

    // A click on a caption label.
    std::function<void(KeyGroup group, int index)> Pressed;

private:
    ControlArray<Label>& labels(KeyGroup g);
    ControlArray<Shape>& faces(KeyGroup g);
    ControlArray<Shape>& shadows(KeyGroup g);
    const ControlArray<Label>& labels(KeyGroup g) const;
    const ControlArray<Shape>& faces(KeyGroup g) const;
    const ControlArray<Shape>& shadows(KeyGroup g) const;
    void setUpKey(KeyGroup g, int i);
    void build();

    Form* form_;
    double dx_, dy_;
    bool typeAccents_;
    int charset_ = 0;
    KeypadStyle style_;
};

// Puts a key caption on its face: transparent, borderless, sized to its
// text, as wide as the face and centred on it vertically.
void CentreCaptionOnFace(Label* caption, Shape* face);

} // namespace wordgames
