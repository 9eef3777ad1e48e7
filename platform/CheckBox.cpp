#include "platform/CheckBox.h"
#include "platform/CodePage.h"
#include <QCheckBox>

CheckBox::CheckBox(Form* form, const QString& name, int index)
    : Control(form, ControlKind::CheckBox, name, index) {
    width_ = 1215;
    height_ = 255;
    foreColor_ = syscolor::ButtonText();
    auto* w = new QCheckBox(parentWidget());
    w->setAutoFillBackground(true);
    w->setTristate(false);
    connect(w, &QCheckBox::stateChanged, this, [this](int) { if (Click) Click(); });
    // a click on a greyed box checks it, as the desktop's box does
    connect(w, &QCheckBox::clicked, this, [w](bool) {
        if (w->checkState() == Qt::PartiallyChecked) w->setCheckState(Qt::Checked);
    });
    attachWidget(w);
}

int CheckBox::Value() const {
    auto* w = static_cast<QCheckBox*>(widget());
    if (!w) return 0;
    switch (w->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void CheckBox::setValue(int v) {
    auto* w = static_cast<QCheckBox*>(widget());
    if (!w) return;
    if (v == 2) w->setTristate(true);
    w->setCheckState(v == 1 ? Qt::Checked : v == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    if (v != 2) w->setTristate(false);
}

void CheckBox::refresh() {
    auto* w = static_cast<QCheckBox*>(widget());
    if (!w) return;
    w->setText(codepage::toUnicode(caption_, FontCharset()));
    w->setLayoutDirection(alignment_ == 1 ? Qt::RightToLeft : Qt::LeftToRight);
}

void CheckBox::setCaption(const QByteArray& c) { caption_ = c; refresh(); }
void CheckBox::setAlignment(int a) { alignment_ = a; refresh(); }
void CheckBox::setStyle(int s) { style_ = s; refresh(); }
void CheckBox::fontChanged() { refresh(); }

void CheckBox::applyColors() {
    if (!widget()) return;
    QPalette pal = widget()->palette();
    pal.setColor(QPalette::Window, backColor_);
    pal.setColor(QPalette::Button, backColor_);   // the background role of these buttons
    pal.setColor(QPalette::WindowText, foreColor_);
    pal.setColor(QPalette::ButtonText, foreColor_);
    widget()->setPalette(pal);
}

void CheckBox::copyFrom(const Control& other) {
    if (auto* o = qobject_cast<const CheckBox*>(&other)) {
        caption_ = o->caption_;
        alignment_ = o->alignment_;
        style_ = o->style_;
    }
    Control::copyFrom(other);
    refresh();
}
