#pragma once
// A push button. Style 1 (graphical) draws BackColor and Picture (DownPicture
// while pressed, DisabledPicture when disabled) with the caption below.
// Default/Cancel: Enter/Escape anywhere on the form presses it.
#include "platform/Control.h"

class CommandButton : public Control {
    Q_OBJECT
public:
    CommandButton(Form* form, const QString& name, int index = -1);

    QByteArray Caption() const { return caption_; }
    void setCaption(const QByteArray& c);
    int Style() const { return style_; }        // 0 standard, 1 graphical
    void setStyle(int s);
    QPixmap Picture() const { return picture_; }
    void setPicture(const QPixmap& p);
    bool setPictureFile(const QString& path);
    QPixmap DisabledPicture() const { return disabledPicture_; }
    void setDisabledPicture(const QPixmap& p);
    QPixmap DownPicture() const { return downPicture_; }
    void setDownPicture(const QPixmap& p);
    bool Default() const { return default_; }
    void setDefault(bool d);
    bool Cancel() const { return cancel_; }
    void setCancel(bool c);
    bool Value() const { return false; }
    void setValue(bool v);                      // true = Click

    void copyFrom(const Control& other) override;

protected:
    void applyColors() override;
    void fontChanged() override;

private:
    friend class ButtonWidget;
    void refresh();
    QByteArray caption_;
    int style_ = 0;
    QPixmap picture_, disabledPicture_, downPicture_;
    bool default_ = false;
    bool cancel_ = false;
};
