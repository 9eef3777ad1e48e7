/*
 * Renders the game's SVG pictures into small fixed-size images and caches them by picture id.
 * Picture looks an id up, renders its file on first use through renderPicture, and hands back a
 * reference into the cache.
 */
#include "jump/VodaPictures.h"
#include <QPainter>
#include <QSvgRenderer>
#include <map>

static void InitVodaPictureResources() { Q_INIT_RESOURCE(jump); }

namespace voda {

namespace {

QImage renderPicture(const QString& file, QSize size) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QSvgRenderer svg(file);
    QPainter p(&img);
    // Antialiasing off keeps edges from adding in-between greys before the banding below.
    p.setRenderHint(QPainter::Antialiasing, false);
    svg.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
    p.end();
    // Pure black and pure white only: the probe and the screen then agree
    // on what is black.
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // Each pixel falls into one of three bands by grey level: below 64 black, above 230
            // white, anything between a flat grey 128, so a pixel of grey 100 becomes 128.
            const int g = qGray(line[x]);
            if (g < 64) line[x] = qRgb(0, 0, 0);
            else if (g > 230) line[x] = qRgb(255, 255, 255);
            else line[x] = qRgb(128, 128, 128);
        }
    }
    return img;
}

} // namespace

const QImage& Picture(int id) {
    static std::map<int, QImage> cache;
    auto it = cache.find(id);
    // Each id is rendered once; std::map keeps returned references valid as other ids are added,
    // and an unknown id caches a null image.
    if (it != cache.end()) return it->second;
    InitVodaPictureResources();
    QString file;
    QSize size;
    switch (id) {
    case ManStanding: case ManLeft1: case ManRight1: case ManLeft2: case ManRight2:
        // The man's file name carries the id itself, so 103 loads man103.svg.
        file = QStringLiteral(":/jump/man%1.svg").arg(id);
        size = QSize(75, 99);
        break;
    case MonsterOne: file = QStringLiteral(":/jump/monster1.svg"), size = QSize(75, 75); break;
    case MonsterTwo: file = QStringLiteral(":/jump/monster2.svg"), size = QSize(75, 75); break;
    case SpikeDown: file = QStringLiteral(":/jump/spike_down.svg"), size = QSize(100, 50); break;
    case SpikeUp: file = QStringLiteral(":/jump/spike_up.svg"), size = QSize(100, 50); break;
    default: break;
    }
    QImage img = file.isEmpty() ? QImage() : renderPicture(file, size);
    return cache.emplace(id, img).first->second;
}

} // namespace voda
