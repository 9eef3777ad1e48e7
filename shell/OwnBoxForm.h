#pragma once
// What the own message box and input box have in common: the window, the
// prompt (shown word-wrapped and measured on one line), the warning icon and
// four buttons, filled from the request and laid out by ComputeOwnBoxGeometry.
#include "platform/CommandButton.h"
#include "platform/ControlArray.h"
#include "platform/Form.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "shell/OwnBoxes.h"

class OwnBoxForm : public Form {
    Q_OBJECT
public:
    Label* Label1 = nullptr;   // the prompt as shown (word-wrapped)
    Label* Label2 = nullptr;   // the prompt on one line, to measure it
    Image* Image1 = nullptr;   // the warning icon
    ControlArray<CommandButton> Command1;

    QByteArray Response;

    // Where everything went when the box laid itself out.
    const OwnBoxGeometry& geometry() const { return geometry_; }

    // Answers the box without a user (queued replies).
    virtual void answer(const OwnBoxReply& reply);

protected:
    // The window and the prompt; both labels are promptWidth wide at first.
    OwnBoxForm(const QString& name, double formWidth, double promptWidth);
    // The four buttons, in tab order from firstTabIndex.
    void addButtons(int firstTabIndex);
    virtual void pressButton(int index) = 0;
    // The close box.
    virtual void closeBox() = 0;
    // A reply named a caption no shown button has.
    virtual void noShownButton(const QByteArray& caption) = 0;

    // Takes the title, prompt and button captions from the request; returns
    // the captions as shown.
    std::array<QByteArray, 4> loadRequest();
    // What both boxes measure for their geometry.
    OwnBoxInput measuredInput(bool inputBox, const std::array<QByteArray, 4>& captions);
    // Shows the buttons, the icon and the prompt where geometry_ puts them,
    // and takes its width.
    void placePrompt();
    // Tells OwnBoxReplies what the box shows.
    void recordShown(const QByteArray& kind, const std::array<QByteArray, 4>& captions) const;

    OwnBoxGeometry geometry_;
};

// The warning icon (a yellow triangle with a black exclamation mark) at a
// size in pixels; the own boxes show it at 32 x 32.
QPixmap WarningIconPixmap(int sizePx);
