/*
 * Draws a line control as a small widget that covers only the line's bounding box, padded by the
 * pen width. applyGeometry turns the twip ends into pixels, places the widget in the container's
 * client area and keeps the box's top-left in origin; paintEvent subtracts origin to turn
 * container pixels into widget pixels. Setters that move the ends or widen the pen go through
 * applyGeometry, while colour and style changes only repaint.
 */
#include "platform/Line.h"
#include "platform/DrawStyles.h"
#include "platform/Twips.h"
#include <QPainter>
#include <QWidget>

class LineWidget : public QWidget {
public:
    LineWidget(::Line* l, QWidget* parent) : QWidget(parent), line_(l) {
        // Clicks reach whatever lies under the line.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QPoint origin;   // widget position of the container point (0, 0)
protected:
    void paintEvent(QPaintEvent*) override {
        if (line_->borderStyle_ == 0) return;
        QPainter p(this);
        QPen pen(line_->borderColor_);
        pen.setWidth(std::max(1, line_->borderWidth_));
        // A pen below one pixel is raised to one; thick pens get round caps, which reach past the
        // ends by half the width, inside the margin applyGeometry leaves.
        pen.setCapStyle(line_->borderWidth_ > 1 ? Qt::RoundCap : Qt::FlatCap);
        pen.setStyle(borderStylePen(line_->borderStyle_));
        p.setPen(pen);
        const QPoint a(twipsToPx(line_->x1_) - origin.x(), twipsToPx(line_->y1_) - origin.y());
        const QPoint b(twipsToPx(line_->x2_) - origin.x(), twipsToPx(line_->y2_) - origin.y());
        // Equal ends still show as one dot.
        if (a == b) p.drawPoint(a);
        else p.drawLine(a, b);
    }
private:
    ::Line* line_;
};

Line::Line(Form* form, const QString& name, int index)
    : Control(form, ControlKind::Line, name, index) {
    x1_ = 0; y1_ = 0; x2_ = 1215; y2_ = 0;
    attachWidget(new LineWidget(this, parentWidget()));
}

double Line::Left() const { return std::min(x1_, x2_); }
double Line::Top() const { return std::min(y1_, y2_); }
double Line::Width() const { return std::abs(x2_ - x1_); }
double Line::Height() const { return std::abs(y2_ - y1_); }

void Line::applyGeometry() {
    auto* w = static_cast<LineWidget*>(widget());
    if (!w) return;
    const QPoint o = Container() ? Container()->clientOrigin() : QPoint(0, 0);
    // The margin is at least one pixel, so a thin line along the box's edge is not cut off.
    // Example: ends at pixels (0,0) and (81,0) with width 1 give the box (-1,-1) to (82,1) and
    // origin (-1,-1), and the line is drawn from (1,1) to (82,1) in the widget.
    const int m = std::max(1, borderWidth_);
    const int ax = twipsToPx(x1_), ay = twipsToPx(y1_), bx = twipsToPx(x2_), by = twipsToPx(y2_);
    const QRect r = QRect(QPoint(std::min(ax, bx) - m, std::min(ay, by) - m),
                          QPoint(std::max(ax, bx) + m, std::max(ay, by) + m));
    w->origin = r.topLeft();
    w->setGeometry(r.translated(o));
    w->update();
}

void Line::setX1(double v) { x1_ = v; applyGeometry(); }
void Line::setY1(double v) { y1_ = v; applyGeometry(); }
void Line::setX2(double v) { x2_ = v; applyGeometry(); }
void Line::setY2(double v) { y2_ = v; applyGeometry(); }
void Line::setEnds(double x1, double y1, double x2, double y2) {
    x1_ = x1; y1_ = y1; x2_ = x2; y2_ = y2;
    applyGeometry();
}
void Line::setBorderColor(const QColor& c) { borderColor_ = c; if (widget()) widget()->update(); }
void Line::setBorderWidth(int w) { borderWidth_ = std::max(1, w); applyGeometry(); }
void Line::setBorderStyle(int s) { borderStyle_ = s; if (widget()) widget()->update(); }

void Line::copyFrom(const Control& other) {
    if (auto* o = qobject_cast<const ::Line*>(&other)) {
        x1_ = o->x1_; y1_ = o->y1_; x2_ = o->x2_; y2_ = o->y2_;
        borderColor_ = o->borderColor_;
        borderWidth_ = o->borderWidth_;
        borderStyle_ = o->borderStyle_;
    }
    Control::copyFrom(other);
    applyGeometry();
}
