/*
 * Wraps a QCheckBox that the user toggles between only two states. Value reads Checked,
 * PartiallyChecked and Unchecked as 1, 2 and 0, and only setValue(2) produces the greyed state.
 */
#include "platform/CheckBox.h"
#include <QCheckBox>

CheckBox::CheckBox(Form* form, const QString& name, int index)
    : ToggleControl(form, ControlKind::CheckBox, name, index) {
    auto* w = new QCheckBox(parentWidget());
    w->setTristate(false);
    // stateChanged also fires for changes made by code, so setValue raises Click whenever the
    // state really changes.
    connect(w, &QCheckBox::stateChanged, this, [this](int) { if (Click) Click(); });
    // a click on a greyed box checks it, as the desktop's box does
    connect(w, &QCheckBox::clicked, this, [w](bool) {
        // A user click on a greyed box leaves it checked.
        if (w->checkState() == Qt::PartiallyChecked) w->setCheckState(Qt::Checked);
    });
    attachButton(w);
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
    // Tristate is on only while the box is greyed. Any other value turns it off again, and values
    // other than 1 or 2 read as unchecked.
    if (v == 2) w->setTristate(true);
    w->setCheckState(v == 1 ? Qt::Checked : v == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    if (v != 2) w->setTristate(false);
}
