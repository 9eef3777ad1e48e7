#include "boardgames/BoardKit.h"
#include "match/FrontPage.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include <QPainter>

namespace kit {

QColor PlayerColour(int player) { return player == 0 ? QColor(33, 126, 154) : QColor(98, 133, 24); }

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

double GrowMark(Label* mark, double startPoints, double limit) {
    double size = startPoints;
    mark->setFontSize(size);
    // A label that cannot grow must not hold the game up.
    constexpr double Ceiling = 400;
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
    label->Move(left + (width - label->Width()) / 2, top + (height - label->Height()) / 2);
}

namespace {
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

void LoadCellPicture(Image* image, const QByteArray& path) {
    if (!path.isEmpty() && image->setPictureFile(QString::fromLocal8Bit(path))) return;
    if (!TempPictureFile.isEmpty() && image->setPictureFile(QString::fromLocal8Bit(TempPictureFile))) return;
    image->setPicture(drawnPlaceholder());
}

void PlayCellSound(MediaPlayer* player, const QByteArray& path) {
    if (player) player->setFileName(path);
}

} // namespace kit
