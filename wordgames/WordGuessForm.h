#pragma once
// Word Guess: the whole text with every letter hidden; the pupil guesses
// whole words in the green box (keyboard or on-screen keys, OK or Enter),
// helped by five bought letters, a 50:50 and three 15-second looks at the
// whole text. frmOneWordGuess plays a mix-and-gap text, frmDialGuess a
// dialogue; they share WordGuessGame and differ in the word table, the
// text fitting and a few design sizes.
#include "wordgames/LetterKeypad.h"
#include "wordgames/WordGameKit.h"
#include "wordgames/WordGuessRules.h"
#include <memory>

#include "platform/ControlsFwd.h"

namespace wordgames {

class WordGuessForm : public WordGameForm {
    Q_OBJECT
public:
    WordGuessForm(const QString& name, TextSource source);

    // --- controls -------------------------------------------------------------
    Label* Label10 = nullptr;   // top bar
    Label* Label13 = nullptr;   // seconds left of a look
    Label* Label11 = nullptr;   // word counter
    Label* Label8 = nullptr;    // score bar
    Label* Label15 = nullptr;   // guess score
    Label* Label12 = nullptr;   // overall score
    Shape* Shape1 = nullptr;    // text panel
    Label* Text1Label = nullptr;
    TextBox* Text1 = nullptr;
    Label* invislabel = nullptr;
    Label* Label9 = nullptr;    // tool strip
    ControlArray<Image> Image1; // buy-a-letter icons
    ControlArray<Image> Image2; // their covers
    Image* Image3 = nullptr;    // 50:50
    Image* Image4 = nullptr;
    ControlArray<Image> Image5; // clocks
    ControlArray<Image> Image6;
    Shape* Shape2 = nullptr;    // green frame of the guess box
    TextBox* Text2 = nullptr;   // the guess box
    Label* Label14 = nullptr;   // "<"
    Shape* OKButtonBot = nullptr;
    Shape* OKButtonTop = nullptr;
    Label* OKButtonLabel = nullptr;
    Label* OKButtonCover = nullptr;
    Image* OKPic = nullptr;
    Label* Label6 = nullptr;    // Return caption holder
    Label* Label5 = nullptr;    // Restart caption holder
    Timer* Timer3 = nullptr;    // the look's countdown, 1000 ms
    std::unique_ptr<LetterKeypad> Keypad;

    WordGuessGame game;

    // --- the pupil's actions (public for scripted play) -----------------------
    void KeyClick(KeyGroup group, int index);
    void DeleteClick();
    void GuessClick();
    void BuyIconClick(int icon);
    void FiftyFiftyClick();
    void ClockClick(int clock);
    void LookTick();
    void HelpClick();

protected:
    void Form_Load() override;
    void Form_KeyDown(int& keyCode, int shift) override;
    void Form_Unload(int& cancel) override;
    void OnRelayout() override;
    void KeepFocus() override;
    std::vector<Timer*> GameTimers() const override;

private:
    void build();
    void fitText();
    void fitGuessBox();
    void showCounterAndScores(bool guessScore, bool overall);
    void placeIconsForScale();
    bool isDialogue() const { return source() == TextSource::Dialogue; }
};

} // namespace wordgames

class frmOneWordGuess : public wordgames::WordGuessForm {
    Q_OBJECT
public:
    frmOneWordGuess();
};

class frmDialGuess : public wordgames::WordGuessForm {
    Q_OBJECT
public:
    frmDialGuess();
};
