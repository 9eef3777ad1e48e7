#pragma once
// The program's own input box: a prompt, a text field and up to four buttons;
// it opens centred on the screen. Opened only through ShowOwnInputBox.
#include "platform/TextBox.h"
#include "shell/OwnBoxForm.h"

class frmInputBox2 : public OwnBoxForm {
    Q_OBJECT
public:
    frmInputBox2();

    TextBox* Text1 = nullptr;

    // Response: the trimmed text, or "#cancel#".

    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_KeyDown(int& keyCode, int shift) override;

    void answer(const OwnBoxReply& reply) override;
    // Centres the visible buttons on the box (when it shows).
    void centreButtons();

private:
    void pressButton(int index) override;
    void closeBox() override;
    void noShownButton(const QByteArray& caption) override;
};
