#pragma once
// A straight line between (X1, Y1) and (X2, Y2), twips in its container.
// Left/Top/Width/Height describe its bounding box and cannot be set; the
// mouse passes through it.
// Inside a form class the drawing method Form::Line hides this class name:
// write ::Line there (e.g. `::Line* Line1;`).
#include "platform/Control.h"

class Line : public Control {
    Q_OBJECT
public:
    Line(Form* form, const QString& name, int index = -1);

    double X1() const { return x1_; }
    double Y1() const { return y1_; }
    double X2() const { return x2_; }
    double Y2() const { return y2_; }
    void setX1(double v);
    void setY1(double v);
    void setX2(double v);
    void setY2(double v);
    void setEnds(double x1, double y1, double x2, double y2);
    QColor BorderColor() const { return borderColor_; }
    void setBorderColor(const QColor& c);
    int BorderWidth() const { return borderWidth_; }  // pixels
    void setBorderWidth(int w);
    int BorderStyle() const { return borderStyle_; }  // 0 transparent, 1 solid, 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot
    void setBorderStyle(int s);

    double Left() const override;
    double Top() const override;
    double Width() const override;
    double Height() const override;
    void setLeft(double) override {}
    void setTop(double) override {}
    void setWidth(double) override {}
    void setHeight(double) override {}
    void applyGeometry() override;

    void copyFrom(const Control& other) override;

private:
    friend class LineWidget;
    double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    QColor borderColor_ = RGB(0, 0, 0);
    int borderWidth_ = 1;
    int borderStyle_ = 1;
};
