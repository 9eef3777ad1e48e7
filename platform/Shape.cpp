/*
 * Draws a Shape control through a child widget that lets the mouse pass through and repaints from
 * the Shape's current properties; each setter stores its value and asks for a repaint. A paint
 * picks the figure's box, centring the largest square in the widget for the square kinds, fills it
 * with BackColor when opaque, lays the FillStyle hatch over it, then strokes the border with the
 * BorderStyle pen.
 */
#include "platform/Shape.h"
#include "platform/DrawStyles.h"
#include <QPainter>
#include <QWidget>

namespace {
class ShapeWidget : public QWidget {
public:
    ShapeWidget(Shape* s, QWidget* parent) : QWidget(parent), shape_(s) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // BorderStyle 0 means no border at all; any other style draws at least one pixel.
        const int bw = shape_->BorderStyle() == 0 ? 0 : std::max(1, shape_->BorderWidth());
        QRectF r = QRectF(rect());
        const int kind = shape_->ShapeStyle();
        if (kind == 1 || kind == 3 || kind == 5) {
            const double side = std::min(r.width(), r.height());
            // For a 100 by 60 widget the square is 60 by 60 starting 20 pixels in.
            r = QRectF(r.left() + (r.width() - side) / 2, r.top() + (r.height() - side) / 2, side, side);
        }
        // the outline lies inside the control
        const QRectF inner = r.adjusted(bw / 2.0, bw / 2.0, -bw / 2.0, -bw / 2.0);
        const bool round = kind == 2 || kind == 3;
        const bool rounded = kind == 4 || kind == 5;
        // A sixth of the shorter side, e.g. 10 pixels for a 60-pixel box.
        const double radius = std::min(r.width(), r.height()) / 6.0;
        // Only curved figures are smoothed, so straight edges stay on whole pixels.
        p.setRenderHint(QPainter::Antialiasing, round || rounded);
        auto draw = [&](const QRectF& rr) {
            if (round) p.drawEllipse(rr);
            else if (rounded) p.drawRoundedRect(rr, radius, radius);
            else p.drawRect(rr);
        };
        // without a border the fill covers the whole box, to its last column and row
        const QRectF fillRect = bw ? inner : r;
        p.setPen(Qt::NoPen);
        if (shape_->BackStyle() == 1) {
            p.setBrush(shape_->BackColor());
            draw(fillRect);
        }
        // When FillStyle maps to no brush, the hatch pass is skipped and only the background
        // shows.
        const Qt::BrushStyle hs = fillStyleBrush(shape_->FillStyle());
        if (hs != Qt::NoBrush) {
            p.setBrush(QBrush(shape_->FillColor(), hs));
            draw(fillRect);
        }
        if (bw) {
            QPen pen(shape_->BorderColor());
            pen.setWidth(bw);
            // Mitred joins keep the corners of thick rectangular borders square.
            pen.setJoinStyle(Qt::MiterJoin);
            pen.setStyle(borderStylePen(shape_->BorderStyle()));
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            // A one-pixel rectangle drawn on the full box would reach one pixel past the right and
            // bottom edges; shrinking it by one keeps the line on the last column and row.
            if (bw == 1 && !round && !rounded) p.drawRect(r.adjusted(0, 0, -1, -1));
            else draw(inner);
        }
    }
private:
    Shape* shape_;
};
}

Shape::Shape(Form* form, const QString& name, int index)
    : Control(form, ControlKind::Shape, name, index) {
    width_ = 1215;
    height_ = 1215;
    attachWidget(new ShapeWidget(this, parentWidget()));
}

void Shape::refresh() { if (widget()) widget()->update(); }
void Shape::setShape(int s) { shape_ = s; refresh(); }
void Shape::setFillStyle(int s) { fillStyle_ = s; refresh(); }
void Shape::setFillColor(const QColor& c) { fillColor_ = c; refresh(); }
void Shape::setBackStyle(int s) { backStyle_ = s; refresh(); }
void Shape::setBorderColor(const QColor& c) { borderColor_ = c; refresh(); }
// Widths below 1 are raised to 1.
void Shape::setBorderWidth(int w) { borderWidth_ = std::max(1, w); refresh(); }
void Shape::setBorderStyle(int s) { borderStyle_ = s; refresh(); }

void Shape::copyFrom(const Control& other) {
    // Only another Shape supplies these values; other controls pass on their base properties only.
    if (auto* o = qobject_cast<const Shape*>(&other)) {
        shape_ = o->shape_;
        fillStyle_ = o->fillStyle_;
        fillColor_ = o->fillColor_;
        backStyle_ = o->backStyle_;
        borderColor_ = o->borderColor_;
        borderWidth_ = o->borderWidth_;
        borderStyle_ = o->borderStyle_;
    }
    Control::copyFrom(other);
    refresh();
}
