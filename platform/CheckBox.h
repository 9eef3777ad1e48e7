#pragma once
// A check box with Value 0 unchecked, 1 checked, 2 greyed. Click is raised
// when the value changes (by the user or by code).
#include "platform/Control.h"

class CheckBox : public Control {
    Q_OBJECT
public:
    CheckBox(Form* form, const QString& name, int index = -1);

    QByteArray Caption() const { return caption_; }
    void setCaption(const QByteArray& c);
    int Value() const;
    void setValue(int v);
    int Alignment() const { return alignment_; }  // 0 box left of caption, 1 right
    void setAlignment(int a);
    int Style() const { return style_; }
    void setStyle(int s);

    void copyFrom(const Control& other) override;

protected:
    void applyColors() override;
    void fontChanged() override;

private:
    void refresh();
    QByteArray caption_;
    int alignment_ = 0;
    int style_ = 0;
    bool settingValue_ = false;
};
