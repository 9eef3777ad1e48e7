#pragma once
// A drawing (SVG text) drawn by QtSvg alone, as the pages draw one at its
// shown size, without the program's loading of the file.
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace svgtest {

inline QImage drawnByQtSvg(const QByteArray& svg, QSize px) {
    QSvgRenderer r(svg);
    QImage img(px, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    r.render(&p, QRectF(QPointF(0, 0), QSizeF(px)));
    return img;
}

} // namespace svgtest
