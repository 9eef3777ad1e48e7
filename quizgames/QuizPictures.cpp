/*
 * Renders the quiz games' SVG pictures from a Qt resource bundle, each at a fixed pixel size. The
 * bundle is registered once, on the first picture asked for, and the arrow key is rotated after
 * rendering.
 */
#include "quizgames/QuizPictures.h"
#include "platform/Picture.h"
#include <QPainter>
#include <QTransform>

// Q_INIT_RESOURCE must be used outside any namespace, so this function is kept at file scope.
static void initQuizPictures() { Q_INIT_RESOURCE(QuizPictures); }

namespace quiz::pictures {

namespace {
QPixmap quizSvg(const QString& name, int w, int h) {
    // A static local is initialised only once, and thread-safely, so the bundle is registered
    // before the first render and never registered again.
    static const bool loaded = (initQuizPictures(), true);
    (void)loaded;
    return RenderSvgPicture(QStringLiteral(":/quizgames/pictures/") + name, w, h, false);
}
} // namespace

QPixmap Monster(int which) { return quizSvg(which == 0 ? "monster0.svg" : "monster1.svg", 65, 65); }
QPixmap Life() { return quizSvg("life.svg", 32, 32); }
QPixmap ArrowKey(int quarterTurns) {
    // A positive angle turns clockwise on screen, since Qt's y axis points down: quarterTurns 1
    // points the arrow right.
    return quizSvg("arrow.svg", 17, 17).transformed(QTransform().rotate(90.0 * quarterTurns));
}
QPixmap PaceClock() { return quizSvg("clock.svg", 25, 25); }
QPixmap AimingBall() { return quizSvg("aimball.svg", 71, 71); }

} // namespace quiz::pictures
