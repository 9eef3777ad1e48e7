/*
 * Shows a prompt with up to four buttons and puts the caption of the pressed button in Response.
 * Form_Load measures the captions and lets ComputeOwnBoxGeometry place the box from the owner
 * form's rectangle and the full-screen flag. It then moves each button to the left the geometry
 * gives it, if any. Closing the window and pressing Escape both go through closeBox, and Return
 * presses the focused button; each path hides the form rather than unloading it.
 */
#include "shell/frmMsgBox2.h"
#include "platform/Basic.h"
#include "platform/Forms.h"
#include "platform/KeyCodes.h"
#include "shell/ModuleState.h"

using namespace basic;

frmMsgBox2::frmMsgBox2()
    : OwnBoxForm(QStringLiteral("frmMsgBox2"), 4200, 3630) {   // client area 4110 x 3720
    addButtons(0);
}

void frmMsgBox2::Form_Load() {
    const std::array<QByteArray, 4> captions = loadRequest();

    OwnBoxInput in = measuredInput(false, captions);
    in.fullScreen = FullScreen;
    in.ownerTop = DialogOwnerTop;
    in.ownerLeft = DialogOwnerLeft;
    in.ownerWidth = DialogOwnerWidth;
    in.ownerHeight = DialogOwnerHeight;
    geometry_ = ComputeOwnBoxGeometry(in);
    const OwnBoxGeometry& g = geometry_;

    placePrompt();
    for (int k = 0; k < 4; ++k) {
        CommandButton* b = Command1(k);
        b->setTop(g.buttonTop);
        // Buttons the geometry does not place keep their current left.
        if (g.buttonPlaced[static_cast<size_t>(k)]) b->setLeft(g.buttonLeft[static_cast<size_t>(k)]);
    }
    setHeight(g.formHeight);
    setTop(g.formTop);
    setLeft(g.formLeft);

    // The accents palette would sit on top of the box.
    if (Forms::find(QStringLiteral("frmAccents"))) Forms::unload(QStringLiteral("frmAccents"));

    recordShown("msg", captions);
}

void frmMsgBox2::pressButton(int index) {
    CommandButton* b = Command1(index);
    if (!b) return;
    Response = b->Caption();
    Hide();
}

void frmMsgBox2::closeBox() {
    // When the third button carries UI text 52, closing counts as pressing it, so Response gets
    // that caption; otherwise the reply is empty.
    if (Command1(2)->Caption() == UI(52)) {
        pressButton(2);
        return;
    }
    Response = "";
    Hide();
}

void frmMsgBox2::Form_QueryUnload(int& cancel, int unloadMode) {
    if (unloadMode != 0) return;
    // The close box answers like the box's own buttons; the caller unloads.
    closeBox();
    cancel = 1;
}

void frmMsgBox2::Form_KeyDown(int& keyCode, int shift) {
    (void)shift;
    if (keyCode == vbKeyEscape) {
        keyCode = 0;
        closeBox();
    } else if (keyCode == vbKeyReturn) {
        keyCode = 0;
        int index = 0;
        for (CommandButton* b : Command1)
            if (b == ActiveControl() && b->Visible()) index = b->Index;
        pressButton(index);
    }
}

void frmMsgBox2::noShownButton(const QByteArray& caption) {
    qWarning("frmMsgBox2: no button \"%s\"; the reply is returned as it is", caption.constData());
    // Unlike the input box, no button is pressed here: the requested caption itself becomes the
    // reply.
    Response = caption;
    Hide();
}
