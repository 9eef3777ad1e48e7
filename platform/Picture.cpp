#include "platform/Picture.h"
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

QPixmap LoadPicture(const QString& path, bool* ok) {
    if (ok) *ok = false;
    if (path.isEmpty()) {
        if (ok) *ok = true;
        return QPixmap();
    }
    if (!QFileInfo(path).isFile()) return QPixmap();
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    QImage img = reader.read();
    if (img.isNull()) {
        // some files carry a wrong extension; try every format by content
        QImageReader retry(path, QByteArray());
        retry.setDecideFormatFromContent(true);
        img = retry.read();
    }
    if (img.isNull()) return QPixmap();
    if (ok) *ok = true;
    return QPixmap::fromImage(img);
}

double pictureWidthTwips(const QPixmap& p) { return p.isNull() ? 0.0 : p.width() * 15.0; }
double pictureHeightTwips(const QPixmap& p) { return p.isNull() ? 0.0 : p.height() * 15.0; }

QPixmap RenderSvgPicture(const QString& path, int w, int h, bool smooth) {
    QSvgRenderer r(path);
    QPixmap p(w, h);
    p.fill(Qt::transparent);
    if (r.isValid()) {
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing, smooth);
        r.render(&g);
    }
    return p;
}
