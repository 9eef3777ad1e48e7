/*
 * Builds the controls that the picture and text Type forms share and the helpers that drive them
 * from game_. Keypad presses go to the subclass's TypeKeyClick. buildKeysAndButtons and
 * buildCorner must run before attachFrameButtons, because it hands over Command2, Command3,
 * HelpPic and ResizePic. freeAllKeys needs the keypad, and showCounters needs Label6 and Label7,
 * which this code does not create.
 */
#include "actiongames/TypeForm.h"
#include "match/ExercisePictures.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Timer.h"
#include "shell/CornerControls.h"
#include "shell/ModuleState.h"
#include "wordgames/LetterKeypad.h"

TypeForm::TypeForm(const QString& name) : ActivityForm(name) {}

TypeForm::~TypeForm() = default;

namespace {
// Every button gets the same bold Arial face, and the form owns the button.
CommandButton* typeButton(Form* form, const char* name, double l, double t, double w, double h, const QByteArray& c) {
    auto* b = new CommandButton(form, name);
    b->Move(l, t, w, h);
    b->setCaption(c);
    b->setFontName(QStringLiteral("Arial"));
    b->setFontBold(true);
    return b;
}
} // namespace

void TypeForm::buildKeysAndButtons(double keypadLeft, const FocusButton& focus) {
    Keypad = std::make_unique<wordgames::LetterKeypad>(this, keypadLeft, 0, true);
    // Routes each key to the subclass, which judges it.
    Keypad->Pressed = [this](wordgames::KeyGroup g, int i) { TypeKeyClick(g, i); };
    Command1 = typeButton(this, "Command1", focus.left, focus.top, focus.width, focus.height, "");
    // Puts the focus button first in the tab order.
    Command1->TabIndex = 0;
    Command2 = typeButton(this, "Command2", 9840, 7530, 945, 375, "Restart");
    Command3 = typeButton(this, "Command3", 10830, 7530, 945, 375, "Return");
}

void TypeForm::buildCorner(double lessLeft, double moreLeft, double cornerTop, double helpLeft, double helpTop) {
    cmdless = typeButton(this, "cmdless", lessLeft, cornerTop, 375, 375, "-");
    cmdmore = typeButton(this, "cmdmore", moreLeft, cornerTop, 375, 375, "+");
    std::tie(HelpPic, ResizePic) =
        MakeCornerPictures(this, {helpLeft, helpTop, helpLeft + 480, helpTop},
                           exercisepictures::Help(), exercisepictures::Resize());
}

void TypeForm::buildLightsTimer(std::function<void()> tick) {
    Timer1 = new Timer(this, "Timer1");
    Timer1->setInterval(50);
    Timer1->TimerEvent = std::move(tick);
    // The timer is built stopped; the form enables it when the lights should run.
    Timer1->setEnabled(false);
}

void TypeForm::attachFrameButtons() {
    attachHelpPic(HelpPic);
    attachResizePic(ResizePic);
    attachRestartButton(Command2);
    attachReturnButton(Command3);
}

void TypeForm::freeAllKeys() {
    using wordgames::KeyGroup;
    for (KeyGroup g : {KeyGroup::Accent, KeyGroup::Letter, KeyGroup::Digit}) {
        // Each group has its own key count.
        const int n = g == KeyGroup::Letter ? wordgames::LetterKeyCount
                      : g == KeyGroup::Accent ? wordgames::AccentKeyCount
                                              : wordgames::DigitKeyCount;
        for (int i = 0; i < n; ++i)
            if (Keypad->shown(g, i)) Keypad->setState(g, i, wordgames::KeyState::Free);
    }
}

void TypeForm::showCounters() {
    // Once the game is finished the end text replaces the counts. Otherwise the counter reads
    // right keys, a label text and the total hidden, such as "5 … 12".
    if (game_.finished()) Label6->setCaption(LabelText(144));
    else
        Label6->setCaption(QByteArray::number(game_.rightKeys()) + " " + LabelText(117) + " " +
                           QByteArray::number(game_.totalHidden()));
    Label7->setCaption(LabelText(118) + ": " + QByteArray::number(game_.score()) + "%");
}
