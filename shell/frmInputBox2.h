#pragma once
// The program's own input box: a prompt, a text field and up to four buttons;
// it opens centred on the screen. Opened only through ShowOwnInputBox.
#include "platform/CommandButton.h"
#include "platform/ControlArray.h"
#include "platform/Form.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/TextBox.h"
#include "shell/OwnBoxes.h"

class frmInputBox2 : public Form {
    Q_OBJECT
public:
    frmInputBox2();

    Label* Label1 = nullptr;
    Label* Label2 = nullptr;
    Image* Image1 = nullptr;
    TextBox* Text1 = nullptr;
    ControlArray<CommandButton> Command1;

    QByteArray Response;       // the trimmed text, or "#cancel#"

    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_KeyDown(int& keyCode, int shift) override;

    void answer(const OwnBoxReply& reply);
    const OwnBoxGeometry& geometry() const { return geometry_; }
    // Centres the visible buttons on the box (when it shows).
    void centreButtons();

private:
    void pressButton(int index);
    OwnBoxGeometry geometry_;
};
