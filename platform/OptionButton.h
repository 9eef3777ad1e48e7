#pragma once
// A radio button; buttons of one container exclude each other.
// Click is raised when the button becomes selected (by the user or by code).
#include "platform/ToggleControl.h"

class OptionButton : public ToggleControl {
    Q_OBJECT
public:
    OptionButton(Form* form, const QString& name, int index = -1);

    bool Value() const;
    void setValue(bool v);
};
