#pragma once
// The program's own message box: the prompt, up to four buttons and an
// optional warning icon; it sizes itself to the prompt and sits centred on
// the form that opened it. Opened only through ShowOwnMessageBox.
#include "platform/CommandButton.h"
#include "platform/ControlArray.h"
#include "platform/Form.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "shell/OwnBoxes.h"

class frmMsgBox2 : public Form {
    Q_OBJECT
public:
    frmMsgBox2();

    Label* Label1 = nullptr;   // the prompt as shown (word-wrapped)
    Label* Label2 = nullptr;   // the prompt on one line, to measure it
    Image* Image1 = nullptr;   // the warning icon
    ControlArray<CommandButton> Command1;

    QByteArray Response;       // the caption of the pressed button

    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_KeyDown(int& keyCode, int shift) override;

    // Answers the box without a user (queued replies).
    void answer(const OwnBoxReply& reply);
    // Where everything went when the box laid itself out.
    const OwnBoxGeometry& geometry() const { return geometry_; }

private:
    void pressButton(int index);
    void closeBox();
    OwnBoxGeometry geometry_;
};

// The warning icon (a yellow triangle with a black exclamation mark) at a
// size in pixels; the own boxes show it at 32 x 32.
QPixmap WarningIconPixmap(int sizePx);
