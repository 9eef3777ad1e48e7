#pragma once
// A radio button; buttons of one container exclude each other.
// Click is raised when the button becomes selected (by the user or by code).
#include "platform/Control.h"

class OptionButton : public Control {
    Q_OBJECT
public:
    OptionButton(Form* form, const QString& name, int index = -1);

    QByteArray Caption() const { return caption_; }
    void setCaption(const QByteArray& c);
    bool Value() const;
    void setValue(bool v);
    int Alignment() const { return alignment_; }  // 0 button left of caption, 1 right
    void setAlignment(int a);
    int Style() const { return style_; }          // 0 standard, 1 graphical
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
