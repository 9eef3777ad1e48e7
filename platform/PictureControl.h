#pragma once
// The Picture property of images and picture boxes, with the file it was
// loaded from. Each kind decides whether it takes the picture's size.
#include "platform/Control.h"

class PictureControl : public Control {
    Q_OBJECT
public:
    QPixmap Picture() const {
        preparePicture();
        return picture_;
    }
    void setPicture(const QPixmap& p);
    // LoadPicture into Picture; false (picture unchanged) when the file can't be read.
    // A drawing the control stretches is not read here: it is drawn at the
    // shown size when first painted (Image).
    bool setPictureFile(const QString& path);
    QString pictureFile() const { return pictureFile_; }

    // The file a picture drawn at the shown size comes from (Image), or "".
    QString pictureSource() const { return shownSource_; }

protected:
    PictureControl(Form* form, ControlKind kind, const QString& name, int index)
        : Control(form, kind, name, index) {}
    // Takes the picture's size where the kind does so.
    virtual void fitToPicture() = 0;
    // Makes a picture that is drawn on demand (Image) before it is read.
    virtual void preparePicture() const {}
    // Whether a file set as the picture is drawn at the shown size instead
    // of being read at its own.
    virtual bool drawsFileAtShownSize(const QString& path) const { (void)path; return false; }

    mutable QPixmap picture_;
    QString pictureFile_;
    QString shownSource_;   // cleared by setPicture
};
