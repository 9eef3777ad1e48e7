#pragma once
// What check boxes and option buttons have in common: a caption beside the
// box, its side (Alignment), Style and the colours of a button. The kinds add
// their own widget and Value.
#include "platform/Control.h"

class QAbstractButton;

class ToggleControl : public Control {
    Q_OBJECT
public:
    QByteArray Caption() const { return caption_; }
    void setCaption(const QByteArray& c);
    int Alignment() const { return alignment_; }  // 0 box left of caption, 1 right
    void setAlignment(int a);
    int Style() const { return style_; }          // 0 standard, 1 graphical
    void setStyle(int s);

    void copyFrom(const Control& other) override;

protected:
    ToggleControl(Form* form, ControlKind kind, const QString& name, int index);
    // Adopts the kind's button widget.
    void attachButton(QAbstractButton* w);
    QAbstractButton* button() const;
    void applyColors() override;
    void fontChanged() override;

private:
    void refresh();
    QByteArray caption_;
    int alignment_ = 0;
    int style_ = 0;
};
