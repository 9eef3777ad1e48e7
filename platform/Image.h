#pragma once
// A picture drawn on its container. Without Stretch the control takes the
// picture's size; with Stretch the picture fills the control.
#include "platform/PictureControl.h"

class Image : public PictureControl {
    Q_OBJECT
public:
    Image(Form* form, const QString& name, int index = -1);

    bool Stretch() const { return stretch_; }
    void setStretch(bool s);
    int BorderStyle() const { return borderStyle_; }  // 0 none, 1 fixed single
    void setBorderStyle(int s);

    // A stretched picture drawn from a file at the size the control shows
    // it, and again whenever that size changes; pictures of the same file
    // at the same size are shared (PictureCache.h). It is drawn when it is
    // first painted or read, so the sizes a page passes through while it is
    // built and laid out are never drawn.
    void setPictureSource(const QString& path);
    // The size its drawing is still to be drawn at (invalid when it is up to date).
    QSize pendingPictureSize() const;

    void copyFrom(const Control& other) override;
    ~Image() override;

protected:
    void sizeChanged() override;
    void preparePicture() const override;
    void fitToPicture() override;
    // A drawing (SVG) that the control stretches.
    bool drawsFileAtShownSize(const QString& path) const override;
    bool stretch_ = false;
    int borderStyle_ = 0;
};
