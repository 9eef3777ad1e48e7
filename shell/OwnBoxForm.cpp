/*
 * Holds the shared base of the own message box and input box. The constructor builds the window
 * and two prompt labels, and addButtons adds the four buttons that the other methods index. A
 * derived box then calls loadRequest to copy the request globals into captions and charsets,
 * measuredInput to collect sizes for ComputeOwnBoxGeometry, and placePrompt to apply geometry_,
 * which must already hold that result. recordShown reports the box to OwnBoxReplies, and answer
 * passes a queued reply to the derived box's pressButton, closeBox or noShownButton.
 */
#include "shell/OwnBoxForm.h"
#include "platform/Basic.h"
#include "platform/Forms.h"
#include "shell/ModuleState.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

using namespace basic;

namespace {
// The charset a text of the box shows in: FileCharset when it holds an
// activity label with letters beyond plain ASCII (a game's message made of
// labels), FontCharset otherwise. Only matters when the two differ.
int TextCharset(const QByteArray& text) {
    // When the labels share the interface's charset nothing can differ, so the label scan is
    // skipped.
    const int labels = FileCharset();
    if (labels == ::FontCharset) return ::FontCharset;
    // Plain ASCII reads the same in both code pages.
    auto beyondAscii = [](const QByteArray& t) {
        return std::any_of(t.begin(), t.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    };
    if (!beyondAscii(text)) return ::FontCharset;
    // Only labels 101 to 365 that are at least two characters long after trimming and hold a byte
    // of 0x80 or above can match. This keeps short or ASCII-only labels from matching by chance.
    for (long n = 101; n <= 365; ++n) {
        const QByteArray label = LabelText(n).trimmed();
        if (label.size() >= 2 && beyondAscii(label) && text.contains(label)) return labels;
    }
    return ::FontCharset;
}
} // namespace

QPixmap WarningIconPixmap(int sizePx) {
    QPixmap pm(sizePx, sizePx);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = sizePx;
    // All coordinates scale by m, so at 32 pixels m is 1 and the apex sits 1.5 pixels below the
    // top.
    const double m = s / 32.0;   // drawn on a 32-unit grid
    QPainterPath tri;
    tri.moveTo(s / 2, 1.5 * m);
    tri.lineTo(s - 1.5 * m, s - 2.5 * m);
    tri.lineTo(1.5 * m, s - 2.5 * m);
    tri.closeSubpath();
    // The outline stays at least one pixel wide however small the icon is.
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

OwnBoxForm::OwnBoxForm(const QString& name, double formWidth, double promptWidth) : Form(name) {
    BorderStyle = 4;
    ControlBox = true;
    MinButton = false;
    MaxButton = false;
    ShowInTaskbar = false;
    KeyPreview = true;
    setBackColor(RGB(255, 255, 255));
    setFontName(QStringLiteral("Arial"));
    setFontSize(9);
    Move(0, 0, formWidth, 4095);

    Label1 = new Label(this, QStringLiteral("Label1"));
    Label1->setFontSize(9);
    Label1->setBackStyle(0);
    Label1->Move(240, 240, promptWidth, 255);
    Label1->setWordWrap(true);
    Label1->setAutoSize(true);

    // Label2 does not wrap, so with AutoSize its width is the prompt's width on one line, which
    // measuredInput reads as promptWidth. Label2 stays hidden.
    Label2 = new Label(this, QStringLiteral("Label2"));
    Label2->setFontSize(9);
    Label2->setBackStyle(0);
    Label2->Move(120, 840, promptWidth, 255);
    Label2->setAutoSize(true);
    Label2->setVisible(false);

    Image1 = new Image(this, QStringLiteral("Image1"));
    Image1->setStretch(true);
    Image1->setPicture(WarningIconPixmap(32));
    // The 32-pixel icon is stretched into a 480-twip square, the IconSize the geometry assumes.
    Image1->Move(240, 240, 480, 480);
    Image1->setVisible(false);
}

void OwnBoxForm::addButtons(int firstTabIndex) {
    for (int i = 0; i < 4; ++i) {
        auto* b = new CommandButton(this, QStringLiteral("Command1"), i);
        b->setFontSize(9);
        // The buttons are 1200 wide and 1320 apart, the same spacing as ButtonSpacing in the
        // geometry. Each click passes its zero-based index to pressButton.
        b->Move(120 + 1320 * i, 3000, 1200, 375);
        b->TabIndex = firstTabIndex + i;
        b->Click = [this, i] { pressButton(i); };
        Command1.add(b);
    }
}

std::array<QByteArray, 4> OwnBoxForm::loadRequest() {
    // Buttons are interface texts; a prompt or title made of activity labels
    // (a game's message) shows in the labels' code page.
    setFontCharset(TextCharset(MessageBoxTitle));
    for (CommandButton* b : Command1) b->setFontCharset(::FontCharset);
    // A non-negative MessageBoxPromptCharset, set by ShowOwnLabelMessageBox, overrides the guess
    // made from the prompt's bytes.
    const int promptCharset = MessageBoxPromptCharset >= 0 ? MessageBoxPromptCharset : TextCharset(MessageBoxPrompt);
    Label1->setFontCharset(promptCharset);
    Label2->setFontCharset(promptCharset);

    setCaption(MessageBoxTitle);
    std::array<QByteArray, 4> captions;
    // MessageBoxButtons counts from 1 and captions from 0. Only button 1's literal "Okay" is
    // replaced by interface text 362, so a " " caption stays blank and later hides its button.
    captions[0] = MessageBoxButtons[1] == "Okay" ? UI(362) : MessageBoxButtons[1];
    for (int k = 1; k < 4; ++k) captions[k] = MessageBoxButtons[static_cast<size_t>(k) + 1];
    for (int k = 0; k < 4; ++k) Command1(k)->setCaption(captions[static_cast<size_t>(k)]);
    Label1->setCaption(MessageBoxPrompt);
    Label2->setCaption(MessageBoxPrompt);
    return captions;
}

OwnBoxInput OwnBoxForm::measuredInput(bool inputBox, const std::array<QByteArray, 4>& captions) {
    OwnBoxInput in;
    in.inputBox = inputBox;
    in.captions = captions;
    in.icon = !MessageBoxIcon.isEmpty();
    in.promptWidth = Label2->Width();
    // Each call resizes Label1, so after layout it sits at the last width tried until placePrompt
    // sets the final one.
    in.promptHeightAt = [this](double w) {
        Label1->setWidth(w);
        return Label1->Height();
    };
    in.titleWidth = TextWidth(MessageBoxTitle);
    // Button 0's size stands for all four buttons.
    in.buttonWidth = Command1(0)->Width();
    in.buttonHeight = Command1(0)->Height();
    in.screenWidth = Screen::Width();
    in.screenHeight = Screen::Height();
    return in;
}

void OwnBoxForm::placePrompt() {
    const OwnBoxGeometry& g = geometry_;
    for (int k = 0; k < 4; ++k) Command1(k)->setVisible(g.buttonVisible[static_cast<size_t>(k)]);
    if (!MessageBoxIcon.isEmpty()) {
        Image1->setVisible(true);
        Image1->setTop(g.imageTop);
        // Label2 moves right by the same icon shift as Label1.
        Label2->setLeft(Label2->Left() + (g.labelLeft - 240));
    }
    Label1->setLeft(g.labelLeft);
    Label1->setWidth(g.labelWidth);
    Label1->setTop(g.labelTop);
    setWidth(g.formWidth);
}

void OwnBoxForm::recordShown(const QByteArray& kind, const std::array<QByteArray, 4>& captions) const {
    OwnBoxReplies::Shown shown;
    shown.kind = kind;
    shown.prompt = MessageBoxPrompt;
    shown.title = MessageBoxTitle;
    shown.icon = MessageBoxIcon;
    shown.captions = captions;
    shown.visible = geometry_.buttonVisible;
    shown.geometry = geometry_;
    OwnBoxReplies::last = shown;
    ++OwnBoxReplies::shownCount;
}

void OwnBoxForm::answer(const OwnBoxReply& reply) {
    switch (reply.kind) {
    case OwnBoxReply::Close:
        closeBox();
        return;
    case OwnBoxReply::Button: {
        // A button not shown is pressed anyway, with a warning.
        const int button = reply.button;
        // The range test comes first, so Command1 is never indexed outside 0..3. The clamp then
        // turns 0 into button 1 and 7 into button 4.
        if (button < 1 || button > 4 || !Command1(button - 1)->Visible())
            qWarning("%s: reply presses button %d, which is not shown", qPrintable(Name()), button);
        pressButton(std::clamp(button, 1, 4) - 1);
        return;
    }
    case OwnBoxReply::Caption:
        for (CommandButton* b : Command1)
            if (b->Visible() && b->Caption() == reply.caption) {
                pressButton(b->Index);
                return;
            }
        noShownButton(reply.caption);
        return;
    }
}
