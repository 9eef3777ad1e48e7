#pragma once
// Anagrams: every word of three or more letters is hidden; a click on one
// puts it into the strip and its letters into shuffled blocks below, which
// the pupil presses in the word's order. frmOneWordAnag plays a mix-and-gap
// text, frmDialAnag a dialogue; both play AnagramGame and differ in the
// word table, the text fitting, the strip margin and the colours.
#include "wordgames/AnagramRules.h"
#include "wordgames/WordGameKit.h"

#include "platform/ControlsFwd.h"

namespace wordgames {

class AnagramForm : public WordGameForm {
    Q_OBJECT
public:
    AnagramForm(const QString& name, TextSource source);

    // --- controls -------------------------------------------------------------
    TextBox* Text1 = nullptr;
    Label* Text1Label = nullptr;
    Label* invislabel = nullptr;
    Label* blanklab = nullptr;         // the word strip
    ControlArray<Label> blocklab;      // the letter blocks
    Label* Label2 = nullptr;           // hidden measure of the row
    Label* Label11 = nullptr;          // words counter
    Label* Label12 = nullptr;          // percentage
    Label* Label10 = nullptr;
    Label* Label8 = nullptr;
    ControlArray<Label> Label7;        // frame around the text
    Label* Label5 = nullptr;
    Label* Label6 = nullptr;

    AnagramGame game;

    // --- the pupil's actions (public for scripted play) -----------------------
    void TextClicked(int caret);
    void BlockPressed(int block);

protected:
    void Form_Load() override;
    void OnRelayout() override;
    void KeepFocus() override {}
    std::vector<Timer*> GameTimers() const override { return {}; }

private:
    void build();
    void fitText();
    void removeBlocks();
    void layOutBlocks();
    void fitStrip(bool fromStart);
    void placeRow(double left, double size);
    void placeCounters();
    bool isDialogue() const { return source() == TextSource::Dialogue; }
    bool firstWordAfterLoad_ = true;
    bool firstWordAfterRelayout_ = false;
};

} // namespace wordgames

class frmOneWordAnag : public wordgames::AnagramForm {
    Q_OBJECT
public:
    frmOneWordAnag();
};

class frmDialAnag : public wordgames::AnagramForm {
    Q_OBJECT
public:
    frmDialAnag();
};
