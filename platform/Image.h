#pragma once
// A picture drawn on its container. Without Stretch the control takes the
// picture's size; with Stretch the picture fills the control.
#include "platform/Control.h"

class Image : public Control {
    Q_OBJECT
public:
    Image(Form* form, const QString& name, int index = -1);

    QPixmap Picture() const { return picture_; }
    void setPicture(const QPixmap& p);
    // LoadPicture into Picture; false (picture unchanged) when the file can't be read.
    bool setPictureFile(const QString& path);
    QString pictureFile() const { return pictureFile_; }
    bool Stretch() const { return stretch_; }
    void setStretch(bool s);
    int BorderStyle() const { return borderStyle_; }  // 0 none, 1 fixed single
    void setBorderStyle(int s);

    void copyFrom(const Control& other) override;

private:
    void fitToPicture();
    QPixmap picture_;
    QString pictureFile_;
    bool stretch_ = false;
    int borderStyle_ = 0;
};
