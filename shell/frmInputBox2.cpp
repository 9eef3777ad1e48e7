/*
 * Shows a prompt, one text field and its buttons, and leaves the reply in Response: the trimmed
 * field text, or "#cancel#" when the box is closed, Escape is pressed or a button captioned with
 * UI text 52 is pressed. Form_Load takes the request's captions from the base class, measures
 * them, computes the geometry, and lays out the prompt, field and buttons before recording the box
 * as shown. Form_Activate centres the buttons again and focuses the field. The exits shown here
 * hide the form rather than unload it, so Response is still there to be read afterwards.
 */
#include "shell/frmInputBox2.h"
#include "platform/Basic.h"
#include "platform/Forms.h"
#include "platform/KeyCodes.h"
#include "shell/ModuleState.h"

using namespace basic;

frmInputBox2::frmInputBox2()
    : OwnBoxForm(QStringLiteral("frmInputBox2"), 4080, 3510) {   // client area 3990 x 3720
    Text1 = new TextBox(this, QStringLiteral("Text1"));
    Text1->setFontSize(9.75);
    Text1->Move(120, 1440, 3735, 375);
    Text1->TabIndex = 0;

    addButtons(1);
    Command1(0)->setDefault(true);
    // Preset so that a box dismissed before any button sets a reply still reads as cancelled.
    Response = "#cancel#";
}

void frmInputBox2::Form_Load() {
    Text1->setFontCharset(::FontCharset);
    const std::array<QByteArray, 4> captions = loadRequest();
    Text1->setText(InputBoxDefault);

    OwnBoxInput in = measuredInput(true, captions);
    // The geometry uses the field's own height rather than a measured one.
    in.fieldHeight = Text1->Height();
    geometry_ = ComputeOwnBoxGeometry(in);
    const OwnBoxGeometry& g = geometry_;

    placePrompt();
    Text1->Move(g.fieldLeft, g.fieldTop, g.fieldWidth);
    for (CommandButton* b : Command1) b->setTop(g.buttonTop);
    setHeight(g.formHeight);
    // Opens centred on the screen.
    setLeft(g.formLeft);
    setTop(g.formTop);
    centreButtons();

    recordShown("input", captions);
}

void frmInputBox2::centreButtons() {
    // Sums the widths of the visible buttons with a 120-twip gap after each, drops the last gap,
    // and starts the row at half the leftover width, truncated by Int. Example: two visible
    // 1215-wide buttons on a 4080 form give group 2550 and x = 765.
    double group = 0;
    for (CommandButton* b : Command1)
        if (b->Visible()) group += b->Width() + 120;
    group -= 120;
    double x = static_cast<double>(Int((Width() - group) / 2));
    for (CommandButton* b : Command1) {
        if (!b->Visible()) continue;
        b->setLeft(x);
        x += b->Width() + 120;
    }
}

void frmInputBox2::Form_Activate() {
    if (WindowState() == 1) return;
    centreButtons();
    Text1->SetFocus();
}

void frmInputBox2::pressButton(int index) {
    CommandButton* b = Command1(index);
    if (!b) return;
    // Any other caption returns the field text trimmed, so an empty field gives an empty reply
    // rather than the cancel marker.
    Response = b->Caption() == UI(52) ? QByteArray("#cancel#") : Trim(Text1->Text());
    Hide();
}

void frmInputBox2::Form_QueryUnload(int& cancel, int unloadMode) {
    // Only unload mode 0 becomes a cancel reply; other modes let the unload go on. For mode 0 the
    // unload itself is cancelled, so the form stays loaded and only hides.
    if (unloadMode != 0) return;
    closeBox();
    cancel = 1;
}

void frmInputBox2::Form_KeyDown(int& keyCode, int shift) {
    (void)shift;
    if (keyCode == vbKeyEscape) {
        // Zeroing the key code consumes Escape.
        keyCode = 0;
        closeBox();
    }
}

void frmInputBox2::answer(const OwnBoxReply& reply) {
    // The field is filled before the base class handles the reply, so anything that handling reads
    // from the field sees the reply's text.
    if (reply.typeText) Text1->setText(reply.text);
    OwnBoxForm::answer(reply);
}

void frmInputBox2::closeBox() {
    Response = "#cancel#";
    Hide();
}

void frmInputBox2::noShownButton(const QByteArray& caption) {
    // When the requested button is not shown, the first button is pressed instead; it answers with
    // the field text unless its caption is UI text 52.
    qWarning("frmInputBox2: no button \"%s\"; pressing button 1", caption.constData());
    pressButton(0);
}
