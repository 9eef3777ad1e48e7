#pragma once
// The program's own message box: the prompt, up to four buttons and an
// optional warning icon; it sizes itself to the prompt and sits centred on
// the form that opened it. Opened only through ShowOwnMessageBox.
#include "shell/OwnBoxForm.h"

class frmMsgBox2 : public OwnBoxForm {
    Q_OBJECT
public:
    frmMsgBox2();

    // Response: the caption of the pressed button.

    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_KeyDown(int& keyCode, int shift) override;

private:
    void pressButton(int index) override;
    void closeBox() override;
    void noShownButton(const QByteArray& caption) override;
};
