#pragma once
// Click + Fill: the whole text with every letter hidden; the pupil fills
// the letters in at the caret with the keyboard or the on-screen keypad,
// helped by five Buy a letter tokens, a 50:50 and Next letter. frmOneWord
// plays a mix-and-gap text, frmDialClickFill a dialogue; they differ in the
// text, the recording, the fitting and a few design places.
#include "wordgames/ClickFillRules.h"
#include "wordgames/LetterKeypad.h"
#include "wordgames/WordGameKit.h"
#include <memory>

#include "platform/ControlsFwd.h"

namespace wordgames {

class ClickFillForm : public WordGameForm {
    Q_OBJECT
public:
    ClickFillForm(const QString& name, TextSource source);

    // --- controls -------------------------------------------------------------
    Label* Label10 = nullptr;   // band behind the counter
    Label* Label11 = nullptr;   // counter, then "Finished!"
    Label* Label8 = nullptr;    // band behind the scores
    Label* Label15 = nullptr;   // attempts line
    Label* Label12 = nullptr;   // percentage
    Shape* Shape1 = nullptr;    // frame around the text
    Label* Text1Label = nullptr;
    TextBox* Text1 = nullptr;
    Label* invislabel = nullptr;
    Shape* Shape2 = nullptr;    // tool strip
    ControlArray<Image> Image1; // tokens
    ControlArray<Image> Image2; // crosses over used tokens
    Image* Image3 = nullptr;    // 50:50
    Image* Image4 = nullptr;    // cross over the used 50:50
    Label* Label14 = nullptr;   // green Next letter button
    Label* Label13 = nullptr;   // its caption
    Label* Label6 = nullptr;    // Return (hidden; caption goes to the picture button)
    Label* Label5 = nullptr;    // Restart (hidden)
    std::unique_ptr<LetterKeypad> Keypad;

    ClickFillGame game;

    // --- the pupil's actions (public for scripted play) -----------------------
    void KeyClick(KeyGroup group, int index);
    // The keyboard; true when the key was taken by the game.
    bool KeyboardKey(int keyCode);
    void TokenClick(int token);
    void FiftyFiftyClick();
    void NextLetterClick();
    void TextClicked();

protected:
    void Form_Load() override;
    void Form_KeyDown(int& keyCode, int shift) override;
    void OnRelayout() override;
    void KeepFocus() override;

private:
    void build();
    void buildText();
    void fitText();
    void showText(int caret);
    void showKeyStates();
    void showDisplays(bool percentAndAttempts);
    void placeTokensForScale();
    bool isDialogue() const { return source() == TextSource::Dialogue; }
};

} // namespace wordgames

class frmOneWord : public wordgames::ClickFillForm {
    Q_OBJECT
public:
    frmOneWord();
};

class frmDialClickFill : public wordgames::ClickFillForm {
    Q_OBJECT
public:
    frmDialClickFill();
};
