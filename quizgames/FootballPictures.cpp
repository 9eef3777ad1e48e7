#include "quizgames/FootballPictures.h"
#include "platform/Picture.h"
#include <QTransform>

static void initFootballPictures() { Q_INIT_RESOURCE(FootballPictures); }

namespace football::pictures {

namespace {
QPixmap footballSvg(const QString& name, int w, int h) {
    static const bool loaded = (initFootballPictures(), true);
    (void)loaded;
    return RenderSvgPicture(QStringLiteral(":/football/football/") + name, w, h, true);
}
QPixmap footballMirrored(const QPixmap& p) { return p.transformed(QTransform().scale(-1, 1)); }
} // namespace

QPixmap Player(bool blue, bool turned) {
    const QPixmap p = footballSvg(blue ? "player_blue.svg" : "player_red.svg", 90, 141);
    return turned ? footballMirrored(p) : p;
}

QPixmap BigPlayer(bool blue) { return footballSvg(blue ? "player_blue.svg" : "player_red.svg", 322, 562); }

QPixmap Ball() { return footballSvg("ball.svg", 50, 50); }
QPixmap BigBall() { return footballSvg("ball.svg", 162, 162); }

} // namespace football::pictures
