#include "platform/OptionButton.h"
#include "platform/CodePage.h"
#include <QRadioButton>

OptionButton::OptionButton(Form* form, const QString& name, int index)
    : Control(form, ControlKind::OptionButton, name, index) {
    width_ = 1215;
    height_ = 255;
    foreColor_ = syscolor::ButtonText();
    auto* w = new QRadioButton(parentWidget());
    w->setAutoFillBackground(true);
    connect(w, &QRadioButton::toggled, this, [this](bool on) {
        if (on && Click) Click();
    });
    attachWidget(w);
}

bool OptionButton::Value() const {
    auto* w = static_cast<QRadioButton*>(widget());
    return w && w->isChecked();
}

void OptionButton::setValue(bool v) {
    auto* w = static_cast<QRadioButton*>(widget());
    if (!w) return;
    if (v) {
        w->setChecked(true);
    } else if (w->isChecked()) {
        w->setAutoExclusive(false);
        w->setChecked(false);
        w->setAutoExclusive(true);
    }
}

void OptionButton::refresh() {
    auto* w = static_cast<QRadioButton*>(widget());
    if (!w) return;
    w->setText(codepage::toUnicode(caption_, FontCharset()));
    w->setLayoutDirection(alignment_ == 1 ? Qt::RightToLeft : Qt::LeftToRight);
}

void OptionButton::setCaption(const QByteArray& c) { caption_ = c; refresh(); }
void OptionButton::setAlignment(int a) { alignment_ = a; refresh(); }
void OptionButton::setStyle(int s) { style_ = s; refresh(); }
void OptionButton::fontChanged() { refresh(); }

void OptionButton::applyColors() {
    if (!widget()) return;
    QPalette pal = widget()->palette();
    pal.setColor(QPalette::Window, backColor_);
    pal.setColor(QPalette::Button, backColor_);   // the background role of these buttons
    pal.setColor(QPalette::WindowText, foreColor_);
    pal.setColor(QPalette::ButtonText, foreColor_);
    widget()->setPalette(pal);
}

void OptionButton::copyFrom(const Control& other) {
    if (auto* o = qobject_cast<const OptionButton*>(&other)) {
        caption_ = o->caption_;
        alignment_ = o->alignment_;
        style_ = o->style_;
    }
    Control::copyFrom(other);
    refresh();
}
