#include "shell/frmInputBox2.h"
#include "platform/Basic.h"
#include "platform/Forms.h"
#include "platform/KeyCodes.h"
#include "shell/ModuleState.h"
#include "shell/frmMsgBox2.h"

using namespace basic;

frmInputBox2::frmInputBox2() : Form(QStringLiteral("frmInputBox2")) {
    BorderStyle = 4;
    ControlBox = true;
    MinButton = false;
    MaxButton = false;
    ShowInTaskbar = false;
    KeyPreview = true;
    setBackColor(RGB(255, 255, 255));
    setFontName(QStringLiteral("Arial"));
    setFontSize(9);
    Move(0, 0, 4080, 4095);   // client area 3990 x 3720

    Label1 = new Label(this, QStringLiteral("Label1"));
    Label1->setFontSize(9);
    Label1->setBackStyle(0);
    Label1->Move(240, 240, 3510, 255);
    Label1->setWordWrap(true);
    Label1->setAutoSize(true);

    Label2 = new Label(this, QStringLiteral("Label2"));
    Label2->setFontSize(9);
    Label2->setBackStyle(0);
    Label2->Move(120, 840, 3510, 255);
    Label2->setAutoSize(true);
    Label2->setVisible(false);

    Image1 = new Image(this, QStringLiteral("Image1"));
    Image1->setStretch(true);
    Image1->setPicture(WarningIconPixmap(32));
    Image1->Move(240, 240, 480, 480);
    Image1->setVisible(false);

    Text1 = new TextBox(this, QStringLiteral("Text1"));
    Text1->setFontSize(9.75);
    Text1->Move(120, 1440, 3735, 375);
    Text1->TabIndex = 0;

    for (int i = 0; i < 4; ++i) {
        auto* b = new CommandButton(this, QStringLiteral("Command1"), i);
        b->setFontSize(9);
        b->Move(120 + 1320 * i, 3000, 1200, 375);
        b->TabIndex = i + 1;
        b->Click = [this, i] { pressButton(i); };
        Command1.add(b);
    }
    Command1(0)->setDefault(true);
    Response = "#cancel#";
}

void frmInputBox2::Form_Load() {
    setFontCharset(::FontCharset);
    for (CommandButton* b : Command1) b->setFontCharset(::FontCharset);
    Label1->setFontCharset(::FontCharset);
    Label2->setFontCharset(::FontCharset);
    Text1->setFontCharset(::FontCharset);

    setCaption(MessageBoxTitle);
    std::array<QByteArray, 4> captions;
    captions[0] = MessageBoxButtons[1] == "Okay" ? UI(362) : MessageBoxButtons[1];
    for (int k = 1; k < 4; ++k) captions[k] = MessageBoxButtons[static_cast<size_t>(k) + 1];
    for (int k = 0; k < 4; ++k) Command1(k)->setCaption(captions[static_cast<size_t>(k)]);
    Label1->setCaption(MessageBoxPrompt);
    Label2->setCaption(MessageBoxPrompt);
    Text1->setText(InputBoxDefault);

    OwnBoxInput in;
    in.inputBox = true;
    in.captions = captions;
    in.icon = !MessageBoxIcon.isEmpty();
    in.promptWidth = Label2->Width();
    in.promptHeightAt = [this](double w) {
        Label1->setWidth(w);
        return Label1->Height();
    };
    in.titleWidth = TextWidth(MessageBoxTitle);
    in.buttonWidth = Command1(0)->Width();
    in.buttonHeight = Command1(0)->Height();
    in.fieldHeight = Text1->Height();
    in.screenWidth = Screen::Width();
    in.screenHeight = Screen::Height();
    geometry_ = ComputeOwnBoxGeometry(in);
    const OwnBoxGeometry& g = geometry_;

    for (int k = 0; k < 4; ++k) Command1(k)->setVisible(g.buttonVisible[static_cast<size_t>(k)]);
    if (in.icon) {
        Image1->setVisible(true);
        Image1->setTop(g.imageTop);
        Label2->setLeft(Label2->Left() + (g.labelLeft - 240));
    }
    Label1->setLeft(g.labelLeft);
    Label1->setWidth(g.labelWidth);
    Label1->setTop(g.labelTop);
    setWidth(g.formWidth);
    Text1->Move(g.fieldLeft, g.fieldTop, g.fieldWidth);
    for (CommandButton* b : Command1) b->setTop(g.buttonTop);
    setHeight(g.formHeight);
    // Opens centred on the screen.
    setLeft(g.formLeft);
    setTop(g.formTop);
    centreButtons();

    OwnBoxReplies::Shown shown;
    shown.kind = "input";
    shown.prompt = MessageBoxPrompt;
    shown.title = MessageBoxTitle;
    shown.icon = MessageBoxIcon;
    shown.captions = captions;
    shown.visible = g.buttonVisible;
    shown.geometry = g;
    OwnBoxReplies::last = shown;
    ++OwnBoxReplies::shownCount;
}

void frmInputBox2::centreButtons() {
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
    Response = b->Caption() == UI(52) ? QByteArray("#cancel#") : Trim(Text1->Text());
    Hide();
}

void frmInputBox2::Form_QueryUnload(int& cancel, int unloadMode) {
    if (unloadMode != 0) return;
    Response = "#cancel#";
    Hide();
    cancel = 1;
}

void frmInputBox2::Form_KeyDown(int& keyCode, int shift) {
    (void)shift;
    if (keyCode == vbKeyEscape) {
        keyCode = 0;
        Response = "#cancel#";
        Hide();
    }
}

void frmInputBox2::answer(const OwnBoxReply& reply) {
    if (reply.typeText) Text1->setText(reply.text);
    switch (reply.kind) {
    case OwnBoxReply::Close:
        Response = "#cancel#";
        Hide();
        return;
    case OwnBoxReply::Button:
        if (reply.button < 1 || reply.button > 4 || !Command1(reply.button - 1)->Visible())
            qWarning("frmInputBox2: reply presses button %d, which is not shown", reply.button);
        pressButton(std::clamp(reply.button, 1, 4) - 1);
        return;
    case OwnBoxReply::Caption:
        for (CommandButton* b : Command1) {
            if (b->Visible() && b->Caption() == reply.caption) {
                pressButton(b->Index);
                return;
            }
        }
        qWarning("frmInputBox2: no button \"%s\"; pressing button 1", reply.caption.constData());
        pressButton(0);
        return;
    }
}
