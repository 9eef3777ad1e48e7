#pragma once
// The frame every board game has: "-" and "+" for the number of pairs, the
// resize and help pictures, Restart (Command2), Return (Command3), the timer
// that places the form and the hidden sound player of the sound forms.
// Built in one place so that the clock, three-in-a-row and pelmanism forms
// keep one frame.
#include "boardgames/BoardKit.h"
#include "shell/ActivityFrame.h"
#include <QString>
#include <optional>

#include "platform/ControlsFwd.h"

class BoardForm : public ActivityForm {
    Q_OBJECT
public:
    explicit BoardForm(const QString& name) : ActivityForm(name) {}

    CommandButton* cmdless = nullptr;
    CommandButton* cmdmore = nullptr;
    Image* ResizePic = nullptr;
    Image* HelpPic = nullptr;
    CommandButton* Command2 = nullptr;   // Restart
    CommandButton* Command3 = nullptr;   // Return
    Timer* PlacementTimer = nullptr;
    MediaPlayer* MediaPlayer1 = nullptr; // sound forms only

protected:
    // The "-" and "+" buttons' font; what is not given keeps the default.
    struct ItemButtonFont {
        std::optional<QString> name;
        double size = 14.25;
        std::optional<bool> bold;
    };
    // Makes the frame's controls at their places, in this order: "-", "+",
    // resize, help, Restart, Return, the placement timer (timerName); then
    // hands them to the activity frame.
    void buildFrame(const kit::FramePlaces& p, const ItemButtonFont& font, const char* timerName, ItemStep step);
    void StopMedia() override;
};
