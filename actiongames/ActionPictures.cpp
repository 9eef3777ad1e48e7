/*
 * Produces the action games' pixmaps. Most come from SVG files in the actiongames Qt resource,
 * rendered at a fixed pixel size by RenderSvgPicture; the explosion is painted in code.
 * actionRender registers the resource on its first call, before any ":/actiongames/pictures/" path
 * is read. Ship caches its 36 rotated versions lazily, so each turn is rendered and rotated once
 * per run.
 */
#include "actiongames/ActionPictures.h"
#include "platform/Picture.h"
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <array>

// Q_INIT_RESOURCE may not be used inside a namespace, so it sits in this file-level function that
// the namespaced code calls.
static void initActionGamePictures() { Q_INIT_RESOURCE(actiongames); }

namespace actionpictures {

namespace {
QPixmap actionRender(const char* name, int w, int h) {
    static bool ready = false;
    if (!ready) {
        initActionGamePictures();
        ready = true;
    }
    return RenderSvgPicture(QStringLiteral(":/actiongames/pictures/") + QString::fromLatin1(name), w, h);
}
} // namespace

QPixmap Ship(int k) {
    static std::array<QPixmap, 36> turns;
    // Wraps any integer into 0..35, negatives included: k = -1 gives ((-1 % 36) + 36) % 36 = 35,
    // which is 350 degrees.
    k = ((k % 36) + 36) % 36;
    // A null slot means this turn has not been drawn yet; the rotated result is stored and reused
    // on later calls.
    if (turns[size_t(k)].isNull()) {
        const QPixmap base = actionRender("ship.svg", 96, 96);
        QPixmap p(96, 96);
        p.fill(Qt::transparent);
        QPainter g(&p);
        g.setRenderHint(QPainter::SmoothPixmapTransform);
        // Rotating about the 96x96 canvas centre turns the ship in place; corners that leave the
        // canvas are clipped.
        g.translate(48, 48);
        g.rotate(k * 10.0);   // clockwise on screen
        g.drawPixmap(-48, -48, base);
        turns[size_t(k)] = p;
    }
    return turns[size_t(k)];
}

QPixmap Explosion(int frame) {
    // Out-of-range frames are clamped, so frame 9 draws frame 6.
    frame = qBound(0, frame, 6);
    QPixmap p(120, 120);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.translate(60, 60);
    // grow runs from 0.3 at frame 0 to 1.0 at frame 6; alpha falls from 255 to 105 (255 - 6 x 25).
    const double grow = 0.3 + 0.7 * frame / 6.0;
    const int alpha = 255 - frame * 25;
    QPainterPath star;
    // 24 points 15 degrees apart alternate between radius 56 and 26 (times grow), giving a
    // 12-pointed star that turns 7 degrees further each frame.
    for (int i = 0; i < 24; ++i) {
        const double r = (i % 2 == 0 ? 56 : 26) * grow;
        const double a = qDegreesToRadians(i * 15.0 + frame * 7);
        const QPointF pt(r * std::cos(a), r * std::sin(a));
        if (i == 0) star.moveTo(pt);
        else star.lineTo(pt);
    }
    star.closeSubpath();
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(255, 90, 20, alpha));
    g.drawPath(star);
    g.setBrush(QColor(255, 220, 60, alpha));
    g.drawEllipse(QPointF(0, 0), 24 * grow, 24 * grow);
    g.setBrush(QColor(255, 255, 230, alpha));
    g.drawEllipse(QPointF(0, 0), 10 * grow, 10 * grow);
    return p;
}

QPixmap Life() { return actionRender("life.svg", 50, 50); }
QPixmap KeyLeft() { return actionRender("keyleft.svg", 50, 50); }
QPixmap KeyRight() { return actionRender("keyright.svg", 50, 50); }
QPixmap Invader() { return actionRender("invader.svg", 64, 64); }

} // namespace actionpictures

namespace actionpictures {
QPixmap PageButton(int state) {
    static const char* names[] = {"pagebutton_normal.svg", "pagebutton_hover.svg", "pagebutton_pressed.svg"};
    // Any state outside 0..2 falls back to the normal picture.
    return actionRender(names[state < 0 || state > 2 ? 0 : state], 150, 50);
}

// Only 1 selects player2.svg; every other value gives player1.svg.
QPixmap Player(int p) { return actionRender(p == 1 ? "player2.svg" : "player1.svg", 96, 96); }
} // namespace actionpictures
