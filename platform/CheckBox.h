#pragma once
// A check box with Value 0 unchecked, 1 checked, 2 greyed. Click is raised
// when the value changes (by the user or by code).
#include "platform/ToggleControl.h"

class CheckBox : public ToggleControl {
    Q_OBJECT
public:
    CheckBox(Form* form, const QString& name, int index = -1);

    int Value() const;
    void setValue(int v);
};
