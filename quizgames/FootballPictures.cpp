/*
 * Renders the football SVGs from the Qt resources, each once per name, size and mirroring, and
 * keeps them in QPixmapCache. The public functions only choose the file and the size.
 */
#include "quizgames/FootballPictures.h"
#include "platform/Picture.h"
#include <QPixmapCache>
#include <QTransform>

static void initFootballPictures() { Q_INIT_RESOURCE(FootballPictures); }

namespace football::pictures {

namespace {
// A pitch shows 22 players and their turned twins: each drawing is rendered
// once at its size and shared.
QPixmap footballSvg(const QString& name, int w, int h, bool mirrored = false) {
    // The resources are registered once, on the first call, through a static initializer.
    static const bool loaded = (initFootballPictures(), true);
    (void)loaded;
    const QString key = QStringLiteral("football/%1/%2x%3/%4").arg(name).arg(w).arg(h).arg(mirrored ? 1 : 0);
    QPixmap p;
    if (QPixmapCache::find(key, &p)) return p;
    p = RenderSvgPicture(QStringLiteral(":/football/football/") + name, w, h, true);
    // The horizontal flip happens after rendering, and the cache key keeps the flipped and
    // unflipped pictures apart.
    if (mirrored) p = p.transformed(QTransform().scale(-1, 1));
    QPixmapCache::insert(key, p);
    return p;
}
} // namespace

QPixmap Player(bool blue, bool turned) {
    return footballSvg(blue ? "player_blue.svg" : "player_red.svg", 90, 141, turned);
}

QPixmap BigPlayer(bool blue) { return footballSvg(blue ? "player_blue.svg" : "player_red.svg", 322, 562); }

QPixmap Ball() { return footballSvg("ball.svg", 50, 50); }
QPixmap BigBall() { return footballSvg("ball.svg", 162, 162); }

} // namespace football::pictures
