/*
 * Finds the colour shown at a point by scanning layers front to back; hidden, transparent or
 * uncovering layers and fully transparent picture pixels fall through to the background.
 */
#include "jump/ColourProbe.h"
#include <algorithm>
#include <cmath>

namespace colourprobe {

QColor PictureColourAt(const QImage& picture, const QRectF& box, QPointF p) {
    if (picture.isNull() || box.width() <= 0 || box.height() <= 0) return QColor();
    // Maps the offset into the box onto pixels and clamps it: a box 100 wide over 50 pixels maps x
    // offset 99 to column 49.
    const int x = std::clamp(int(std::floor((p.x() - box.left()) / box.width() * picture.width())), 0,
                             picture.width() - 1);
    const int y = std::clamp(int(std::floor((p.y() - box.top()) / box.height() * picture.height())), 0,
                             picture.height() - 1);
    const QRgb px = picture.pixel(x, y);
    if (qAlpha(px) == 0) return QColor();
    // Partial alpha counts as opaque, and the returned colour drops it.
    return QColor(qRed(px), qGreen(px), qBlue(px));
}

QColor ColourAt(const std::vector<Layer>& frontFirst, QPointF p, const QColor& background) {
    for (const Layer& l : frontFirst) {
        if (!l.visible || !l.opaque) continue;
        const QRectF& b = l.box;
        if (p.x() < b.left() || p.y() < b.top() || p.x() >= b.left() + b.width() || p.y() >= b.top() + b.height())
            continue;
        if (!l.picture) return l.fill;
        const QColor c = PictureColourAt(*l.picture, b, p);
        if (c.isValid()) return c;
    }
    return background;
}

} // namespace colourprobe
