#include "platform/Picture.h"
#include "platform/NativeFiles.h"
#include <QFile>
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
    QImage img;
    if (!HasLostBytes(path)) {
        // An ordinary name: the reader opens it itself, as it always has.
        if (!QFileInfo(path).isFile()) return QPixmap();
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        reader.setAutoTransform(true);
        img = reader.read();
        if (img.isNull()) {
            // some files carry a wrong extension; try every format by content
            QImageReader retry(path, QByteArray());
            retry.setDecideFormatFromContent(true);
            img = retry.read();
        }
    } else {
        QFile file;
        if (!OpenFileForReading(file, path)) return QPixmap();
        // The name's extension is the first guess, as for a reader on the path.
        const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
        const QByteArray suffix =
            dot > path.lastIndexOf(QLatin1Char('/')) ? path.mid(dot + 1).toLower().toLatin1() : QByteArray();
        QImageReader reader(&file, suffix);
        reader.setDecideFormatFromContent(true);
        reader.setAutoTransform(true);
        img = reader.read();
        if (img.isNull() && file.seek(0)) {
            QImageReader retry(&file, QByteArray());
            retry.setDecideFormatFromContent(true);
            img = retry.read();
        }
    }
    if (img.isNull()) return QPixmap();
    if (ok) *ok = true;
    return QPixmap::fromImage(img);
}

double pictureWidthTwips(const QPixmap& p) { return p.isNull() ? 0.0 : p.width() * 15.0; }
double pictureHeightTwips(const QPixmap& p) { return p.isNull() ? 0.0 : p.height() * 15.0; }

QPixmap RenderSvgPicture(const QString& path, int w, int h, bool smooth) {
    QSvgRenderer r;
    LoadDrawing(r, path);
    QPixmap p(w, h);
    p.fill(Qt::transparent);
    if (r.isValid()) {
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing, smooth);
        r.render(&g);
    }
    return p;
}

bool LoadDrawing(QSvgRenderer& renderer, const QString& path) {
    // A name the locale cannot decode is read by its bytes.
    if (HasLostBytes(path)) return renderer.load(ReadWholeFile(path));
    return renderer.load(path);
}
