/*
 * Implements the push button control. A QPushButton subclass either leaves painting to the desktop
 * style or, for style 1, paints the face itself from the button's private fields, which it reads
 * as a friend. Every setter stores its value first and then calls refresh(), which re-encodes the
 * caption and repaints the widget. Setting Default or Cancel clears that flag on every other
 * command button of the same form, so at most one button per form holds each flag. Click comes
 * from the widget's clicked signal.
 */
#include "platform/CommandButton.h"
#include "platform/CodePage.h"
#include "platform/DrawStyles.h"
#include "platform/Form.h"
#include "platform/Picture.h"
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>

// Standard buttons look like the desktop's; graphical ones draw their own
// face: BackColor, the picture for the state, the caption at the bottom.
class ButtonWidget : public QPushButton {
public:
    ButtonWidget(CommandButton* b, QWidget* parent) : QPushButton(parent), button_(b) {
        setAutoDefault(false);
    }
protected:
    void paintEvent(QPaintEvent* e) override {
        // Only style 1 is drawn by hand; every other style value gets the desktop look.
        if (button_->style_ != 1) { QPushButton::paintEvent(e); return; }
        QPainter p(this);
        const QRect r = rect();
        const bool down = isDown();
        p.fillRect(r, button_->BackColor());
        QPixmap pic = button_->picture_;
        // The disabled picture wins when the button is disabled and one is set, then the down
        // picture while pressed, and otherwise the main picture.
        if (!isEnabled() && !button_->disabledPicture_.isNull()) pic = button_->disabledPicture_;
        else if (down && !button_->downPicture_.isNull()) pic = button_->downPicture_;
        const QString caption = text();
        const QFont f = font();
        // lh is the height reserved for the caption line; it is 0 when there is no caption, so the
        // picture can use the full height.
        const int lh = caption.isEmpty() ? 0 : textmetrics::lineHeightPx(f);
        // Picture and caption move 1 px right and down while pressed, so the face looks pushed in.
        const int shift = down ? 1 : 0;
        if (!pic.isNull()) {
            // With a caption, the picture is centred in the space above the caption line, and
            // never less than 2 px from the top. For example, with height 33, lh 13 and a 16 px
            // picture, availH is 16 and the picture's top is at (16-16)/2+2 = 2.
            const int availH = r.height() - lh - 4;
            QPoint at((r.width() - pic.width()) / 2 + shift,
                      (caption.isEmpty() ? (r.height() - pic.height()) / 2 : std::max(2, (availH - pic.height()) / 2 + 2)) + shift);
            // With no disabled picture, the normal picture is faded to 45% instead, and the
            // opacity is restored right after drawing it.
            if (!isEnabled() && button_->disabledPicture_.isNull()) p.setOpacity(0.45);
            p.drawPixmap(at, pic);
            p.setOpacity(1.0);
        }
        if (!caption.isEmpty()) {
            p.setFont(f);
            p.setPen(isEnabled() ? button_->ForeColor() : syscolor::GrayText());
            // Without a picture, the caption is centred on the whole face; with one, it sits in a
            // one-line strip 3 px above the bottom edge.
            QRect tr = pic.isNull() ? r : QRect(0, r.height() - lh - 3, r.width(), lh);
            tr.translate(shift, shift);
            p.drawText(tr, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextShowMnemonic, caption);
        }
        // 3D edge
        const QColor light = syscolor::ButtonHighlight(), dark = syscolor::ButtonDarkShadow(),
                     shadow = syscolor::ButtonShadow();
        // Two rings of edge colours make the 3D border. Pressing swaps the light and dark sides so
        // the button looks sunken.
        const QRect outer = r.adjusted(0, 0, -1, -1);
        if (down) {
            drawEdge(p, outer, dark, light);
            drawEdge(p, outer.adjusted(1, 1, -1, -1), shadow, button_->BackColor());
        } else {
            drawEdge(p, outer, light, dark);
            drawEdge(p, outer.adjusted(1, 1, -1, -1), button_->BackColor(), shadow);
        }
        if (hasFocus()) {
            p.setPen(QPen(QColor(0, 0, 0), 1, Qt::DotLine));
            // The dotted focus rectangle sits 3 px inside the edge, clear of both edge rings.
            p.drawRect(r.adjusted(3, 3, -4, -4));
        }
    }
private:
    CommandButton* button_;
};

CommandButton::CommandButton(Form* form, const QString& name, int index)
    : Control(form, ControlKind::CommandButton, name, index) {
    // The default size is in twips, like all control geometry.
    width_ = 1215;
    height_ = 495;
    // Buttons use the system button-text colour instead of the base class's window text.
    foreColor_ = syscolor::ButtonText();
    // The widget is created under parentWidget() and then adopted by attachWidget, which applies
    // the font, colours, geometry and event filter.
    auto* w = new ButtonWidget(this, parentWidget());
    w->setFocusPolicy(Qt::StrongFocus);
    // Click is raised from the clicked signal because CommandButton is not among the kinds for
    // which the base raises Click on mouse release.
    connect(w, &QPushButton::clicked, this, [this] { if (Click) Click(); });
    attachWidget(w);
}

void CommandButton::refresh() {
    auto* w = static_cast<QPushButton*>(widget());
    if (!w) return;
    // The caption is stored as single bytes and shown through the code page of the current
    // FontCharset.
    w->setText(codepage::toShownUnicode(caption_, FontCharset()));
    if (style_ == 1) {
        // In the graphical style the icon stays empty, because paintEvent draws the picture
        // itself.
        w->setIcon(QIcon());
    }
    w->update();
}

void CommandButton::setCaption(const QByteArray& c) { caption_ = c; refresh(); }
void CommandButton::setStyle(int s) { style_ = s; refresh(); }
void CommandButton::setPicture(const QPixmap& p) { picture_ = p; refresh(); }
bool CommandButton::setPictureFile(const QString& path) {
    bool ok = false;
    QPixmap p = LoadPicture(path, &ok);
    // A failed load keeps the current picture and returns false.
    if (ok) setPicture(p);
    return ok;
}
void CommandButton::setDisabledPicture(const QPixmap& p) { disabledPicture_ = p; refresh(); }
void CommandButton::setDownPicture(const QPixmap& p) { downPicture_ = p; refresh(); }

void CommandButton::setDefault(bool d) {
    // Setting the flag clears it on every other command button of the form first, while setting it
    // false touches only this button.
    if (d && form()) {
        // one Default button per form
        for (Control* c : form()->Controls())
            if (c != this && c->kind() == ControlKind::CommandButton) static_cast<CommandButton*>(c)->default_ = false;
    }
    default_ = d;
}

void CommandButton::setCancel(bool c) {
    if (c && form()) {
        for (Control* o : form()->Controls())
            if (o != this && o->kind() == ControlKind::CommandButton) static_cast<CommandButton*>(o)->cancel_ = false;
    }
    cancel_ = c;
}

void CommandButton::setValue(bool v) {
    // Only true raises Click; false does nothing, and Value always reads false.
    if (v && Click) Click();
}

void CommandButton::applyColors() {
    if (!widget()) return;
    QPalette pal = widget()->palette();
    // Only the caption colour goes into the palette; BackColor is read directly by the graphical
    // paint.
    setTextColor(pal, QPalette::ButtonText, foreColor_);
    widget()->setPalette(pal);
    widget()->update();
}

// A font change can change the charset, so the caption is re-encoded.
void CommandButton::fontChanged() { refresh(); }

void CommandButton::copyFrom(const Control& other) {
    // The kind's own properties are copied only from another CommandButton, and Default and Cancel
    // are not among them; the base copy and a refresh follow in every case.
    if (auto* o = qobject_cast<const CommandButton*>(&other)) {
        caption_ = o->caption_;
        style_ = o->style_;
        picture_ = o->picture_;
        disabledPicture_ = o->disabledPicture_;
        downPicture_ = o->downPicture_;
    }
    Control::copyFrom(other);
    refresh();
}
