#include "wordgames/GuessPictures.h"
#include <QPainter>
#include <QSvgRenderer>

static void initGuessPictures() { Q_INIT_RESOURCE(GuessPictures); }

namespace wordgames::pictures {

namespace {
QPixmap renderGuessPicture(const QString& name, int side) {
    static bool done = false;
    if (!done) {
        initGuessPictures();
        done = true;
    }
    QSvgRenderer r(QStringLiteral(":/wordguess/") + name);
    QPixmap p(side, side);
    p.fill(Qt::transparent);
    if (r.isValid()) {
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        r.render(&g);
    }
    return p;
}
} // namespace

QPixmap LookClock() { return renderGuessPicture(QStringLiteral("clock.svg"), 96); }
QPixmap OkTick() { return renderGuessPicture(QStringLiteral("ok.svg"), 68); }

} // namespace wordgames::pictures
