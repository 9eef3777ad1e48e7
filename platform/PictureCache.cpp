#include "platform/PictureCache.h"
#include "platform/Picture.h"
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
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

// Every drawing task starts here, on the pool that the end empties.
void startDrawingTask(std::function<void()> task) {
    QThreadPool::globalInstance()->start([task = std::move(task)] {
        if (DrawingTaskHook) DrawingTaskHook();
        task();
    });
}

bool isDrawing(const QString& path) { return path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive); }

// Safe off the GUI thread (one renderer in one thread at a time).
QImage drawDrawing(QSvgRenderer& svg, QSize px) {
    if (!svg.isValid()) return QImage();
    QImage img(px, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    svg.render(&p, QRectF(0, 0, px.width(), px.height()));
    return img;
}

QPixmap drawShownPicture(const QString& path, QSize px) {
    if (isDrawing(path)) {
        std::shared_ptr<QSvgRenderer>& parsed = parsedDrawings()[path];
        if (!parsed) {
            parsed = std::make_shared<QSvgRenderer>();
            LoadDrawing(*parsed, path);
        }
        QImage img = drawDrawing(*parsed, px);
        // Handed over, not copied.
        return img.isNull() ? QPixmap() : QPixmap::fromImage(std::move(img));
    }
    const QPixmap full = LoadPicture(path);
    if (full.isNull() || full.size() == px) return full;
    return full.scaled(px, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
} // namespace

std::function<void()> DrawingTaskHook;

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

// One job per file: its renderer is used by one thread only (taken out of
// the parsed drawings while the job runs).
struct ShownPicturesJob {
    struct Job {
        QString path;
        std::shared_ptr<QSvgRenderer> parsed;
        std::vector<QSize> sizes;
        std::vector<QImage> images;
    };
    std::vector<Job> jobs;
    std::atomic<size_t> next{0};
    QSemaphore finished;
    QThread* gui = nullptr;
    bool taken = false;
    void work() {
        for (size_t i; (i = next++) < jobs.size();) {
            Job& j = jobs[i];
            if (!j.parsed) {
                j.parsed = std::make_shared<QSvgRenderer>();
                LoadDrawing(*j.parsed, j.path);
                j.parsed->moveToThread(gui);
            }
            for (QSize px : j.sizes) j.images.push_back(drawDrawing(*j.parsed, px));
            finished.release();
        }
    }
};

std::shared_ptr<ShownPicturesJob> StartShownPictures(const std::vector<std::pair<QString, QSize>>& wanted,
                                                     bool callerHelps) {
    auto shared = std::make_shared<ShownPicturesJob>();
    shared->gui = QThread::currentThread();
    const auto& cache = shownPictures();
    auto& jobs = shared->jobs;
    for (const auto& want : wanted) {
        const QString& path = want.first;
        const QSize& px = want.second;
        if (!isDrawing(path) || px.width() <= 0 || px.height() <= 0 || cache.contains({path, px})) continue;
        auto job = std::find_if(jobs.begin(), jobs.end(), [&](const ShownPicturesJob::Job& j) { return j.path == path; });
        if (job == jobs.end()) {
            jobs.push_back({path, parsedDrawings().take(path), {}, {}});
            job = jobs.end() - 1;
        }
        if (std::find(job->sizes.begin(), job->sizes.end(), px) == job->sizes.end()) job->sizes.push_back(px);
    }
    if (jobs.empty()) return nullptr;
    // Helpers that start after the jobs are gone find none; they hold the
    // state, so the finish need not wait for them.
    const size_t threads = size_t(std::max(1, QThread::idealThreadCount() - (callerHelps ? 1 : 0)));
    const size_t helpers = std::min(jobs.size() - (callerHelps ? 1 : 0), threads);
    for (size_t h = 0; h < helpers; ++h) startDrawingTask([shared] { shared->work(); });
    return shared;
}

std::vector<QPixmap> FinishShownPictures(const std::shared_ptr<ShownPicturesJob>& shared) {
    std::vector<QPixmap> held;
    if (!shared || shared->taken) return held;
    shared->taken = true;
    shared->work();
    shared->finished.acquire(int(shared->jobs.size()));
    auto& cache = shownPictures();
    for (ShownPicturesJob::Job& j : shared->jobs) {
        parsedDrawings()[j.path] = j.parsed;
        for (size_t k = 0; k < j.sizes.size(); ++k) {
            if (j.images[k].isNull()) continue;
            QPixmap p = QPixmap::fromImage(std::move(j.images[k]));
            cache.insert({j.path, j.sizes[k]}, p);
            held.push_back(p);
        }
    }
    return held;
}

void PrepareDrawingThreads() {
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setExpiryTimeout(-1);
    // The drawings' texts are in bold Arial (Liberation Sans here).
    for (int i = 0, n = std::max(1, QThread::idealThreadCount()); i < n; ++i)
        startDrawingTask([] {
            QImage image(64, 32, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            QFont font(QStringLiteral("Arial"));
            font.setBold(true);
            font.setPixelSize(16);
            painter.setFont(font);
            painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Ab"));
        });
}

bool EndDrawingThreads(int waitMs) {
    QThreadPool* pool = QThreadPool::globalInstance();
    // A helper dropped here leaves its share to whoever finishes the job.
    pool->clear();
    // Also ends the idle threads, whose font caches go while the fonts are
    // still there.
    return pool->waitForDone(waitMs);
}

std::vector<QPixmap> PrepareShownPictures(const std::vector<std::pair<QString, QSize>>& wanted) {
    return FinishShownPictures(StartShownPictures(wanted, true));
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
