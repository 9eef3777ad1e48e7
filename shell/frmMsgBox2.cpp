#include "shell/frmMsgBox2.h"
#include "platform/Basic.h"
#include "platform/Forms.h"
#include "platform/KeyCodes.h"
#include "shell/ModuleState.h"

#include <QPainter>
#include <QPainterPath>

using namespace basic;

QPixmap WarningIconPixmap(int sizePx) {
    QPixmap pm(sizePx, sizePx);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = sizePx;
    const double m = s / 32.0;   // drawn on a 32-unit grid
    QPainterPath tri;
    tri.moveTo(s / 2, 1.5 * m);
    tri.lineTo(s - 1.5 * m, s - 2.5 * m);
    tri.lineTo(1.5 * m, s - 2.5 * m);
    tri.closeSubpath();
    p.setPen(QPen(QColor(96, 72, 0), std::max(1.0, 1.2 * m), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(255, 214, 0));
    p.drawPath(tri);
    // The exclamation mark: a tapering bar and a dot.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    QPainterPath bar;
    bar.moveTo(s / 2 - 2.2 * m, 11 * m);
    bar.lineTo(s / 2 + 2.2 * m, 11 * m);
    bar.lineTo(s / 2 + 1.2 * m, 21 * m);
    bar.lineTo(s / 2 - 1.2 * m, 21 * m);
    bar.closeSubpath();
    p.drawPath(bar);
    p.drawEllipse(QPointF(s / 2, 25 * m), 1.9 * m, 1.9 * m);
    return pm;
}

frmMsgBox2::frmMsgBox2() : Form(QStringLiteral("frmMsgBox2")) {
    BorderStyle = 4;
    ControlBox = true;
    MinButton = false;
    MaxButton = false;
    ShowInTaskbar = false;
    KeyPreview = true;
    setBackColor(RGB(255, 255, 255));
    setFontName(QStringLiteral("Arial"));
    setFontSize(9);
    Move(0, 0, 4200, 4095);   // client area 4110 x 3720

    Label1 = new Label(this, QStringLiteral("Label1"));
    Label1->setFontSize(9);
    Label1->setBackStyle(0);
    Label1->Move(240, 240, 3630, 255);
    Label1->setWordWrap(true);
    Label1->setAutoSize(true);

    Label2 = new Label(this, QStringLiteral("Label2"));
    Label2->setFontSize(9);
    Label2->setBackStyle(0);
    Label2->Move(120, 840, 3630, 255);
    Label2->setAutoSize(true);
    Label2->setVisible(false);

    Image1 = new Image(this, QStringLiteral("Image1"));
    Image1->setStretch(true);
    Image1->setPicture(WarningIconPixmap(32));
    Image1->Move(240, 240, 480, 480);
    Image1->setVisible(false);

    for (int i = 0; i < 4; ++i) {
        auto* b = new CommandButton(this, QStringLiteral("Command1"), i);
        b->setFontSize(9);
        b->Move(120 + 1320 * i, 3000, 1200, 375);
        b->TabIndex = i;
        b->Click = [this, i] { pressButton(i); };
        Command1.add(b);
    }
}

void frmMsgBox2::Form_Load() {
    setFontCharset(::FontCharset);
    for (CommandButton* b : Command1) b->setFontCharset(::FontCharset);
    Label1->setFontCharset(::FontCharset);
    Label2->setFontCharset(::FontCharset);

    setCaption(MessageBoxTitle);
    std::array<QByteArray, 4> captions;
    captions[0] = MessageBoxButtons[1] == "Okay" ? UI(362) : MessageBoxButtons[1];
    for (int k = 1; k < 4; ++k) captions[k] = MessageBoxButtons[static_cast<size_t>(k) + 1];
    for (int k = 0; k < 4; ++k) Command1(k)->setCaption(captions[static_cast<size_t>(k)]);
    Label1->setCaption(MessageBoxPrompt);
    Label2->setCaption(MessageBoxPrompt);

    OwnBoxInput in;
    in.inputBox = false;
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
    in.fullScreen = FullScreen;
    in.ownerTop = DialogOwnerTop;
    in.ownerLeft = DialogOwnerLeft;
    in.ownerWidth = DialogOwnerWidth;
    in.ownerHeight = DialogOwnerHeight;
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
    for (int k = 0; k < 4; ++k) {
        CommandButton* b = Command1(k);
        b->setTop(g.buttonTop);
        if (g.buttonPlaced[static_cast<size_t>(k)]) b->setLeft(g.buttonLeft[static_cast<size_t>(k)]);
    }
    setHeight(g.formHeight);
    setTop(g.formTop);
    setLeft(g.formLeft);

    // The accents palette would sit on top of the box.
    if (Forms::find(QStringLiteral("frmAccents"))) Forms::unload(QStringLiteral("frmAccents"));

    OwnBoxReplies::Shown shown;
    shown.kind = "msg";
    shown.prompt = MessageBoxPrompt;
    shown.title = MessageBoxTitle;
    shown.icon = MessageBoxIcon;
    shown.captions = captions;
    shown.visible = g.buttonVisible;
    shown.geometry = g;
    OwnBoxReplies::last = shown;
    ++OwnBoxReplies::shownCount;
}

void frmMsgBox2::pressButton(int index) {
    CommandButton* b = Command1(index);
    if (!b) return;
    Response = b->Caption();
    Hide();
}

void frmMsgBox2::closeBox() {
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

void frmMsgBox2::answer(const OwnBoxReply& reply) {
    switch (reply.kind) {
    case OwnBoxReply::Close:
        closeBox();
        return;
    case OwnBoxReply::Button:
        if (reply.button < 1 || reply.button > 4 || !Command1(reply.button - 1)->Visible())
            qWarning("frmMsgBox2: reply presses button %d, which is not shown", reply.button);
        pressButton(std::clamp(reply.button, 1, 4) - 1);
        return;
    case OwnBoxReply::Caption:
        for (CommandButton* b : Command1) {
            if (b->Visible() && b->Caption() == reply.caption) {
                pressButton(b->Index);
                return;
            }
        }
        qWarning("frmMsgBox2: no button \"%s\"; the reply is returned as it is", reply.caption.constData());
        Response = reply.caption;
        Hide();
        return;
    }
}
