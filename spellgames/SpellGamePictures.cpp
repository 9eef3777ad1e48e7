/*
 * Renders the spelling games' SVG pictures from a compiled-in resource folder at fixed pixel
 * sizes. Every render first makes sure the resource file is registered once. Out-of-range numbers
 * fall back to a default picture or to a null pixmap.
 */
#include "spellgames/SpellGamePictures.h"
#include "platform/Picture.h"
#include <QPainter>

// Q_INIT_RESOURCE cannot be used inside a namespace, so the call sits in this file-level function.
static void initSpellGamePictures() { Q_INIT_RESOURCE(SpellGamePictures); }

namespace spelling::pictures {

namespace {
QPixmap spellRender(const QString& name, int w, int h) {
    // Each render registers the resources on demand, so pictures work even before
    // RegisterSpellGameForms runs.
    InitPictures();
    return RenderSvgPicture(QStringLiteral(":/spellgames/") + name, w, h);
}
} // namespace

void InitPictures() {
    static bool done = false;
    if (!done) {
        initSpellGamePictures();
        done = true;
    }
}

QPixmap FlowerStage(int stage) {
    // Stages outside 0..7 draw stage 0.
    if (stage < 0 || stage > 7) stage = 0;
    return spellRender(QStringLiteral("flower_%1.svg").arg(stage), 400, 600);
}
QPixmap WhiteFigure() { return spellRender(QStringLiteral("figure_white.svg"), 126, 237); }
QPixmap RedFigure() { return spellRender(QStringLiteral("figure_red.svg"), 126, 237); }
QPixmap GreyFigureToken() { return spellRender(QStringLiteral("figure_token_grey.svg"), 37, 64); }
QPixmap TokenBitmap(int number) {
    if (number == 111) return spellRender(QStringLiteral("bitmap_111.svg"), 48, 75);
    if (number == 112) return spellRender(QStringLiteral("bitmap_112.svg"), 37, 64);
    return {};
}

QPixmap Chaser(int number) {
    // Numbers outside 1..4 draw chaser 1.
    if (number < 1 || number > 4) number = 1;
    // Drawn at twice the cell's pixel size so that full screen stays sharp.
    return spellRender(QStringLiteral("chaser_%1.svg").arg(number), 66, 66);
}
QPixmap Life() { return spellRender(QStringLiteral("life.svg"), 48, 48); }
QPixmap Arrow(int keyCode) {
    // Any code other than 37, 38 or 39 gets the down arrow.
    const char* name = keyCode == 37 ? "arrow_left.svg" : keyCode == 38 ? "arrow_up.svg"
                     : keyCode == 39 ? "arrow_right.svg" : "arrow_down.svg";
    return spellRender(QString::fromLatin1(name), 34, 34);
}

} // namespace spelling::pictures
