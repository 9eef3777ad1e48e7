/*
 * Renders the word games' SVG pictures from an embedded resource bundle at fixed pixel sizes,
 * producing a new pixmap on every call. InitPictures registers the bundle only once. The renderer
 * calls it again before every load, so the pictures work even if nothing registered the bundle
 * beforehand.
 */
#include "wordgames/WordGamePictures.h"
#include "platform/Picture.h"
#include <QPainter>

// Q_INIT_RESOURCE cannot be used inside a namespace, so it is wrapped at file level.
static void initWordGamePictures() { Q_INIT_RESOURCE(WordGamePictures); }

namespace wordgames::pictures {

namespace {
// Rendered at twice the pixel size they are shown at, so that scaling up in
// full-screen mode stays sharp.
QPixmap render(const QString& name, int w, int h) {
    InitPictures();
    return RenderSvgPicture(QStringLiteral(":/wordgames/") + name, w, h);
}
} // namespace

void InitPictures() {
    static bool done = false;
    if (!done) {
        initWordGamePictures();
        done = true;
    }
}

QPixmap Token() { return render(QStringLiteral("token.svg"), 64, 64); }
QPixmap Cross() { return render(QStringLiteral("cross.svg"), 66, 66); }
QPixmap FiftyFifty() { return render(QStringLiteral("fiftyfifty.svg"), 66, 66); }
QPixmap ButtonFace(int state) {
    static const char* names[] = {"button_normal.svg", "button_hover.svg", "button_pressed.svg"};
    // A state out of range falls back to the normal face. For example, -1 or 3 both render
    // button_normal.svg at 150 by 50.
    return render(QString::fromLatin1(names[state < 0 || state > 2 ? 0 : state]), 150, 50);
}

QPixmap TowerStorey() { return render(QStringLiteral("tower_storey.svg"), 242, 50); }
QPixmap TowerGroundStorey() { return render(QStringLiteral("tower_ground.svg"), 242, 50); }
QPixmap TowerSunFace() { return render(QStringLiteral("tower_sunface.svg"), 98, 146); }
QPixmap TowerRubble() { return render(QStringLiteral("tower_rubble.svg"), 290, 66); }
QPixmap TowerPlaySafe() { return render(QStringLiteral("tower_playsafe.svg"), 64, 64); }
QPixmap Ring() { return render(QStringLiteral("ring.svg"), 64, 64); }

} // namespace wordgames::pictures
