#pragma once
// A drawing surface (see Canvas) with a background Picture; also a container
// for other controls, whose positions are relative to its client area.
#include "platform/Canvas.h"
#include "platform/PictureControl.h"

class PictureBox : public PictureControl, public Canvas {
    Q_OBJECT
public:
    PictureBox(Form* form, const QString& name, int index = -1);

    bool AutoSize() const { return autoSize_; }  // the box takes the picture's size
    void setAutoSize(bool a);
    int BorderStyle() const { return borderStyle_; }  // 0 none, 1 fixed single
    void setBorderStyle(int s);
    int Appearance() const { return appearance_; }    // 0 flat, 1 3D
    void setAppearance(int a);
    bool AutoRedraw = true;     // always persistent
    // Client area (inside the border), twips.
    double ScaleWidth() const;
    double ScaleHeight() const;
    void Refresh() override;
    std::function<void()> Paint, Resize;

    int borderPx() const;
    QPoint clientOrigin() const override;
    QPointF pxToTwipsLocal(const QPointF& p) const override;
    void copyFrom(const Control& other) override;

protected:
    FontSpec canvasFont() const override { return fontSpec(); }
    QColor canvasForeColor() const override { return ForeColor(); }
    QSize canvasSizePx() const override;
    void canvasChanged() override;
    void sizeChanged() override;
    void applyColors() override;

private:
    friend class PictureBoxWidget;
    void fitToPicture() override;
    bool autoSize_ = false;
    int borderStyle_ = 1;
    int appearance_ = 1;
};
