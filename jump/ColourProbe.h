#pragma once
// The colour a surface shows at a point, worked out from a model of what is
// drawn on it instead of from the screen: games that find walls and floors
// by colour can then run and be tested without a window, and at any scale.
//
// The model is a list of layers, front first. A layer is either a filled box
// (a label with its back colour) or a picture stretched over its box; a
// transparent or hidden layer shows what lies behind it. Boxes are half-open:
// a point on the right or bottom edge lies outside.
//
// Usage:
//   std::vector<colourprobe::Layer> layers = ...;   // front first
//   QColor c = colourprobe::ColourAt(layers, QPointF(x, y), Qt::white);
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <vector>

namespace colourprobe {

struct Layer {
    QRectF box;
    bool visible = true;
    // false: a transparent label; nothing of it is drawn.
    bool opaque = true;
    // The colour of a filled box (used when there is no picture).
    QColor fill;
    // A picture stretched over the box; its fully transparent pixels show
    // what lies behind. Not owned.
    const QImage* picture = nullptr;
};

// The colour that the front-most visible layer shows at p, or background.
QColor ColourAt(const std::vector<Layer>& frontFirst, QPointF p, const QColor& background);

// The colour of a picture stretched over box at p (p inside box); an
// invalid colour where the picture is fully transparent.
QColor PictureColourAt(const QImage& picture, const QRectF& box, QPointF p);

} // namespace colourprobe
