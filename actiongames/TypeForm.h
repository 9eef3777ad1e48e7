#pragma once
// What the picture and text Type forms share: the on-screen keys, the focus
// button behind Return, Restart and Return, "-" and "+", the help and resize
// pictures and the finish lights' timer. Each form builds its own items.
#include "actiongames/TypeRules.h"
#include "shell/ActivityFrame.h"
#include "wordgames/KeypadRules.h"
#include <functional>
#include <memory>

#include "platform/ControlsFwd.h"
namespace wordgames { class LetterKeypad; }

class TypeForm : public ActivityForm {
    Q_OBJECT
public:
    explicit TypeForm(const QString& name);
    ~TypeForm() override;

    std::unique_ptr<wordgames::LetterKeypad> Keypad;
    CommandButton* Command1 = nullptr;   // the focus button behind Return
    CommandButton* Command2 = nullptr;   // Restart
    CommandButton* Command3 = nullptr;   // Return
    CommandButton* cmdless = nullptr;
    CommandButton* cmdmore = nullptr;
    Image* HelpPic = nullptr;
    Image* ResizePic = nullptr;
    Timer* Timer1 = nullptr;             // the finish lights, 50 ms
    Label* Label6 = nullptr;             // "n out of total"
    Label* Label7 = nullptr;             // "Score: n%"

    const typing::Game& game() const { return game_; }

    // An on-screen key pressed.
    virtual void TypeKeyClick(wordgames::KeyGroup g, int index) = 0;

protected:
    struct FocusButton {
        double left, top, width, height;
    };
    // The keys (moved keypadLeft across), the focus button, first in the tab
    // order, then Restart and Return.
    void buildKeysAndButtons(double keypadLeft, const FocusButton& focus);
    // "-" and "+" at lessLeft and moreLeft, the help and resize pictures from
    // helpLeft, all in one row.
    void buildCorner(double lessLeft, double moreLeft, double cornerTop, double helpLeft, double helpTop);
    // The finish lights' timer, stopped.
    void buildLightsTimer(std::function<void()> tick);
    // Help, resize, Restart and Return do what they do on every form.
    void attachFrameButtons();
    // Every key shown back to free.
    void freeAllKeys();
    // The counter ("n out of total", or the end text) and the score.
    void showCounters();

    typing::Game game_;
};
