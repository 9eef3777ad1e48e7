/*
 * Gives the Doors pictures either as resource paths or as pixmaps rendered from their SVG files at
 * fixed sizes. Every path is built by doorsPath, which registers the resource bundle on its first
 * use. The facing is reduced to 0..3, and room styles outside 1..5 fall back to 1.
 */
#include "spellgames/DoorsPictures.h"
#include "platform/Picture.h"

static void initDoorsPictureResources() { Q_INIT_RESOURCE(DoorsPictures); }

namespace doors::pictures {

namespace {
QString doorsPath(const QString& name) {
    // The static flag limits the resource registration to the first call.
    static bool done = false;
    if (!done) {
        initDoorsPictureResources();
        done = true;
    }
    return QStringLiteral(":/doors/") + name;
}
QPixmap doorsRender(const QString& name, int w, int h) { return RenderSvgPicture(doorsPath(name), w, h); }
int doorsStyle(int s) { return s < 1 || s > 5 ? 1 : s; }
} // namespace

QString ItemPath(const QString& name) { return doorsPath(name + QStringLiteral(".svg")); }
QString CompassPath(int facing) { return doorsPath(QStringLiteral("compass_%1.svg").arg(facing & 3)); }
QString TurnLeftPath(int style) { return doorsPath(QStringLiteral("turn_left_%1.svg").arg(doorsStyle(style))); }
QString TurnRightPath(int style) { return doorsPath(QStringLiteral("turn_right_%1.svg").arg(doorsStyle(style))); }
QString DoorPath(int style) { return doorsPath(QStringLiteral("door_%1.svg").arg(doorsStyle(style))); }

QPixmap Item(const QString& name, int px) { return doorsRender(name + QStringLiteral(".svg"), px, px); }
// Compass pictures render at 212 x 108 pixels, and the arrows and doors at 240 x 178; items are
// square at px.
QPixmap Compass(int facing) { return doorsRender(QStringLiteral("compass_%1.svg").arg(facing & 3), 212, 108); }
QPixmap TurnLeft(int style) { return doorsRender(QStringLiteral("turn_left_%1.svg").arg(doorsStyle(style)), 240, 178); }
QPixmap TurnRight(int style) { return doorsRender(QStringLiteral("turn_right_%1.svg").arg(doorsStyle(style)), 240, 178); }
QPixmap Door(int style) { return doorsRender(QStringLiteral("door_%1.svg").arg(doorsStyle(style)), 240, 178); }

} // namespace doors::pictures
