#include "platform/PictureCache.h"
#include "platform/Picture.h"
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>
#include <memory>

namespace {
struct ShownPictureKey {
    QString path;
    QSize size;
    bool operator==(const ShownPictureKey& o) const { return path == o.path && size == o.size; }
};
size_t qHash(const ShownPictureKey& k, size_t seed = 0) {
    return ::qHash(k.path, seed) ^ ::qHash(k.size.width() * 65599 + k.size.height(), seed);
}

QHash<ShownPictureKey, QPixmap>& shownPictures() {
    static QHash<ShownPictureKey, QPixmap> cache;
    return cache;
}

// Parsed drawings, kept while a picture drawn from them is cached: a page
// draws each again at a new size when it is laid out again.
QHash<QString, std::shared_ptr<QSvgRenderer>>& parsedDrawings() {
    static QHash<QString, std::shared_ptr<QSvgRenderer>> drawings;
    return drawings;
}

QPixmap drawShownPicture(const QString& path, QSize px) {
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        std::shared_ptr<QSvgRenderer>& parsed = parsedDrawings()[path];
        if (!parsed) parsed = std::make_shared<QSvgRenderer>(path);
        QSvgRenderer& svg = *parsed;
        if (!svg.isValid()) return QPixmap();
        QImage img(px, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        {
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            svg.render(&p, QRectF(0, 0, px.width(), px.height()));
        }
        // Handed over, not copied.
        return QPixmap::fromImage(std::move(img));
    }
    const QPixmap full = LoadPicture(path);
    if (full.isNull() || full.size() == px) return full;
    return full.scaled(px, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
} // namespace

QPixmap ShownSizePicture(const QString& path, QSize pixels) {
    if (path.isEmpty() || pixels.width() <= 0 || pixels.height() <= 0) return QPixmap();
    auto& cache = shownPictures();
    const ShownPictureKey key{path, pixels};
    auto it = cache.find(key);
    if (it != cache.end()) return *it;
    DropUnusedPictures();
    const QPixmap p = drawShownPicture(path, pixels);
    if (!p.isNull()) cache.insert(key, p);
    return p;
}

void DropUnusedPictures() {
    auto& cache = shownPictures();
    QSet<QString> used;
    for (auto it = cache.begin(); it != cache.end();) {
        // Held by the cache alone.
        if (it->isDetached()) {
            it = cache.erase(it);
        } else {
            used.insert(it.key().path);
            ++it;
        }
    }
    auto& drawings = parsedDrawings();
    for (auto it = drawings.begin(); it != drawings.end();) {
        if (used.contains(it.key())) ++it;
        else it = drawings.erase(it);
    }
}

int CachedPictureCount() { return int(shownPictures().size()); }

QSize CachedPictureSize(const QString& path) {
    const auto& cache = shownPictures();
    for (auto it = cache.cbegin(); it != cache.cend(); ++it)
        if (it.key().path == path) return it.key().size;
    return QSize();
}
