/*
 * Wraps a radio button as a toggle control: Click fires whenever it becomes checked, and code can
 * also uncheck it.
 */
#include "platform/OptionButton.h"
#include <QRadioButton>

OptionButton::OptionButton(Form* form, const QString& name, int index)
    : ToggleControl(form, ControlKind::OptionButton, name, index) {
    auto* w = new QRadioButton(parentWidget());
    connect(w, &QRadioButton::toggled, this, [this](bool on) {
        if (on && Click) Click();
    });
    attachButton(w);
}

bool OptionButton::Value() const {
    auto* w = button();
    return w && w->isChecked();
}

void OptionButton::setValue(bool v) {
    auto* w = button();
    if (!w) return;
    if (v) {
        w->setChecked(true);
    } else if (w->isChecked()) {
        // A checked auto-exclusive button refuses setChecked(false), so exclusivity is switched
        // off for the uncheck and switched back on afterwards.
        w->setAutoExclusive(false);
        w->setChecked(false);
        w->setAutoExclusive(true);
    }
}
