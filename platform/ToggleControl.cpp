/*
 * Holds the caption, alignment and style shared by check boxes and option buttons. refresh writes
 * the caption, converted from the FontCharset code page, and the box's side onto the attached
 * button. Every setter and font change calls refresh, which does nothing until a kind has attached
 * its button.
 */
#include "platform/ToggleControl.h"
#include "platform/CodePage.h"
#include <QAbstractButton>

ToggleControl::ToggleControl(Form* form, ControlKind kind, const QString& name, int index)
    : Control(form, kind, name, index) {
    // The default size of 1215 by 255 twips is 81 by 17 pixels at 15 twips a pixel.
    width_ = 1215;
    height_ = 255;
    foreColor_ = syscolor::ButtonText();
}

void ToggleControl::attachButton(QAbstractButton* w) {
    w->setAutoFillBackground(true);
    attachWidget(w);
}

// This relies on the attached widget being the button given to attachButton.
QAbstractButton* ToggleControl::button() const { return static_cast<QAbstractButton*>(widget()); }

void ToggleControl::refresh() {
    auto* w = button();
    if (!w) return;
    w->setText(codepage::toShownUnicode(caption_, FontCharset()));
    // Only Alignment 1 reverses the layout, putting the box right of the caption; any other value
    // keeps it on the left.
    w->setLayoutDirection(alignment_ == 1 ? Qt::RightToLeft : Qt::LeftToRight);
}

void ToggleControl::setCaption(const QByteArray& c) { caption_ = c; refresh(); }
void ToggleControl::setAlignment(int a) { alignment_ = a; refresh(); }
void ToggleControl::setStyle(int s) { style_ = s; refresh(); }
void ToggleControl::fontChanged() { refresh(); }

void ToggleControl::applyColors() {
    if (!widget()) return;
    QPalette pal = widget()->palette();
    pal.setColor(QPalette::Window, backColor_);
    pal.setColor(QPalette::Button, backColor_);   // the background role of these buttons
    setTextColor(pal, QPalette::WindowText, foreColor_);
    setTextColor(pal, QPalette::ButtonText, foreColor_);
    widget()->setPalette(pal);
}

void ToggleControl::copyFrom(const Control& other) {
    // a check box copies only from a check box, an option button from an option button
    auto* o = qobject_cast<const ToggleControl*>(&other);
    // A source of another kind gives no caption, alignment or style, but the base copy and refresh
    // still run.
    if (o && o->kind() == kind()) {
        caption_ = o->caption_;
        alignment_ = o->alignment_;
        style_ = o->style_;
    }
    Control::copyFrom(other);
    refresh();
}
