/*
 * Small builders used by the board-game forms: labels and shapes with optional looks, the mark of
 * a claimed cell grown to a height, centring, cell pictures with fallbacks, and cell sounds. Each
 * helper works on a control passed in and keeps no state between calls.
 */
#include "boardgames/BoardKit.h"
#include "match/FrontPage.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/Shape.h"
#include <QPainter>

namespace kit {

// Player 0 gets the first colour; any other value gets the second.
QColor PlayerColour(int player) { return player == 0 ? QColor(33, 126, 154) : QColor(98, 133, 24); }

// Only the look fields that hold a value are set, so an empty look leaves the label as the
// platform makes it; the place is applied before any of them.
Label* MakeLabel(Form* form, const QString& name, int index, double left, double top, double width, double height,
                 const LabelLook& look) {
    auto* l = new Label(form, name, index);
    l->Move(left, top, width, height);
    if (look.caption) l->setCaption(*look.caption);
    if (look.font) l->setFontName(*look.font);
    if (look.size) l->setFontSize(*look.size);
    if (look.bold) l->setFontBold(*look.bold);
    if (look.fore) l->setForeColor(*look.fore);
    if (look.back) l->setBackColor(*look.back);
    if (look.align) l->setAlignment(*look.align);
    if (look.backStyle) l->setBackStyle(*look.backStyle);
    if (look.borderStyle) l->setBorderStyle(*look.borderStyle);
    if (look.visible) l->setVisible(*look.visible);
    return l;
}

Shape* MakeShape(Form* form, const QString& name, int index, double left, double top, double width, double height,
                 const ShapeLook& look) {
    auto* s = new Shape(form, name, index);
    s->Move(left, top, width, height);
    if (look.backStyle) s->setBackStyle(*look.backStyle);
    if (look.fillStyle) s->setFillStyle(*look.fillStyle);
    if (look.fill) s->setFillColor(*look.fill);
    if (look.back) s->setBackColor(*look.back);
    if (look.borderStyle) s->setBorderStyle(*look.borderStyle);
    if (look.visible) s->setVisible(*look.visible);
    return s;
}

// Word wrap is turned off before auto-size so that the caption grows the label sideways instead of
// wrapping.
void SetMark(Label* mark, const QByteArray& caption, double points) {
    mark->setWordWrap(false);
    mark->setAutoSize(true);
    mark->setFontName(QStringLiteral("Arial"));
    mark->setFontBold(true);
    mark->setAlignment(2);
    mark->setFontSize(points);
    mark->setCaption(caption);
    mark->setForeColor(White);
}

// Example: starting at 20 points with a limit of 600, if 31 points first gives a height of 610 the
// loop stops at 31, the extra step moves to 32, and 32 is returned.
double GrowMark(Label* mark, double startPoints, double limit) {
    double size = startPoints;
    mark->setFontSize(size);
    // A label that cannot grow must not hold the game up.
    constexpr double Ceiling = 400;
    // The 400-point ceiling bounds both the loop and the extra step, so a label whose height never
    // reaches limit stops at 400.
    while (mark->Height() < limit && size < Ceiling) {
        size += 1;
        mark->setFontSize(size);
    }
    if (mark->Height() > limit && size < Ceiling) {
        size += 1;
        mark->setFontSize(size);
    }
    return size;
}

void CentreOn(Label* label, double left, double top, double width, double height) {
    // Example: a 400-wide label on a 1000-wide box at left 0 is placed at left 300; the same is
    // done down.
    label->Move(left + (width - label->Width()) / 2, top + (height - label->Height()) / 2);
}

namespace {
// A 120-pixel light grey square with a grey border and a bold question mark, drawn anew on each
// call.
QPixmap drawnPlaceholder() {
    QPixmap p(120, 120);
    p.fill(QColor(235, 235, 235));
    QPainter g(&p);
    g.setPen(QPen(QColor(150, 150, 150), 4));
    g.drawRect(2, 2, 116, 116);
    g.setFont(QFont(QStringLiteral("Arial"), 48, QFont::Bold));
    g.drawText(p.rect(), Qt::AlignCenter, QStringLiteral("?"));
    return p;
}
} // namespace

// Three tries in order: the given path, then TempPictureFile, then the drawn placeholder; an empty
// path or a false return from setPictureFile moves on to the next.
void LoadCellPicture(Image* image, const QByteArray& path) {
    if (!path.isEmpty() && image->setPictureFile(QString::fromLocal8Bit(path))) return;
    if (!TempPictureFile.isEmpty() && image->setPictureFile(QString::fromLocal8Bit(TempPictureFile))) return;
    image->setPicture(drawnPlaceholder());
}

// Without a player, as on forms with no sound, nothing happens; setting the file name is the only
// call made.
void PlayCellSound(MediaPlayer* player, const QByteArray& path) {
    if (player) player->setFileName(path);
}

} // namespace kit
