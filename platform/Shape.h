#pragma once
// A drawn figure; the mouse passes through it.
// (The figure is ShapeStyle()/setShape(): a member cannot share the class name.)
#include "platform/Control.h"

class Shape : public Control {
    Q_OBJECT
public:
    Shape(Form* form, const QString& name, int index = -1);

    // 0 rectangle, 1 square, 2 oval, 3 circle, 4 rounded rectangle, 5 rounded square
    int ShapeStyle() const { return shape_; }
    void setShape(int s);
    // 0 solid, 1 transparent, 2 horizontal, 3 vertical, 4 upward diagonal,
    // 5 downward diagonal, 6 cross, 7 diagonal cross
    int FillStyle() const { return fillStyle_; }
    void setFillStyle(int s);
    QColor FillColor() const { return fillColor_; }
    void setFillColor(const QColor& c);
    int BackStyle() const { return backStyle_; }    // 0 transparent, 1 opaque (BackColor)
    void setBackStyle(int s);
    QColor BorderColor() const { return borderColor_; }
    void setBorderColor(const QColor& c);
    int BorderWidth() const { return borderWidth_; } // pixels
    void setBorderWidth(int w);
    // 0 transparent, 1 solid, 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot, 6 inside solid
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int s);

    void copyFrom(const Control& other) override;

private:
    void refresh();
    int shape_ = 0;
    int fillStyle_ = 1;
    QColor fillColor_ = RGB(0, 0, 0);
    int backStyle_ = 0;
    QColor borderColor_ = RGB(0, 0, 0);
    int borderWidth_ = 1;
    int borderStyle_ = 1;
};
