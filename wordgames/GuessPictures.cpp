/*
 * Renders Word Guess's pictures from compiled-in SVG resources, registering the resource on first
 * use.
 */
#include "wordgames/GuessPictures.h"
#include "platform/Picture.h"
#include <QPainter>

// Q_INIT_RESOURCE must be called outside a namespace, hence this free function.
static void initGuessPictures() { Q_INIT_RESOURCE(GuessPictures); }

namespace wordgames::pictures {

namespace {
QPixmap renderGuessPicture(const QString& name, int side) {
    static bool done = false;
    if (!done) {
        initGuessPictures();
        done = true;
    }
    return RenderSvgPicture(QStringLiteral(":/wordguess/") + name, side, side);
}
} // namespace

QPixmap LookClock() { return renderGuessPicture(QStringLiteral("clock.svg"), 96); }
QPixmap OkTick() { return renderGuessPicture(QStringLiteral("ok.svg"), 68); }

} // namespace wordgames::pictures
