#pragma once
// Next Letter 1 and 2: the whole mix-and-gap text with letters hidden,
// rebuilt strictly in reading order. frmLetters hides every letter and has
// a QWERTY pad and a Next letter button; frmLetters2 hides the vowels and
// has seven keys.
#include "wordgames/NextLetterRules.h"
#include "wordgames/WordGameKit.h"

#include "platform/ControlsFwd.h"

namespace wordgames {

class NextLetterForm : public WordGameForm {
    Q_OBJECT
public:
    NextLetterForm(const QString& name, bool vowelsOnly);

    TextBox* Label1Text = nullptr;   // the running text
    Label* invislabel = nullptr;
    Shape* Shape2 = nullptr;
    Shape* Shape4 = nullptr;
    ControlArray<Label> Label2;      // keys A..Z
    ControlArray<Shape> L2ButtonBot, L2ButtonTop;
    Label* Label4 = nullptr;         // percentage
    Label* Label13 = nullptr;        // Next letter caption (Next Letter 1)
    Label* Label14 = nullptr;        // Next letter button
    Label* Label3 = nullptr;         // Return (hidden)
    Label* Label5 = nullptr;         // Restart (hidden)
    TextBox* Text1 = nullptr;        // hidden, no role

    NextLetterGame game;
    bool vowelsOnly() const { return vowels_; }

    // The pupil's actions.
    void KeyClick(int letter);
    bool KeyboardKey(int keyCode);
    void NextLetterClick();

protected:
    void Form_Load() override;
    void Form_KeyDown(int& keyCode, int shift) override;
    void OnRelayout() override;
    void KeepFocus() override;

private:
    void build();
    void judged();
    void showKeyStates();
    bool vowels_;
    double faceDx_, faceDy_;
};

} // namespace wordgames

class frmLetters : public wordgames::NextLetterForm {
    Q_OBJECT
public:
    frmLetters();
};

class frmLetters2 : public wordgames::NextLetterForm {
    Q_OBJECT
public:
    frmLetters2();
};
