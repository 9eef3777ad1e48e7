/*
 * Draws the small 25-pixel pictures of the exercise buttons with QPainter: help, resize, and the
 * crossed and open eye for hiding and showing answers. Each picture starts from one rounded,
 * outlined square and adds its symbol on top. The resize picture first tries the front pages'
 * shared file and draws its own arrows only when that file is absent or fails to load.
 * MakeHideShow puts the two eye pictures in one spot, with only the hide picture shown at first.
 */
#include "match/ExercisePictures.h"
#include "platform/Image.h"
#include <QFile>
#include <QPainter>
#include <QPainterPath>

namespace exercisepictures {

namespace {
// 25 x 25 pixels: the 375-twip squares of the button row.
constexpr int Side = 25;

QPixmap blank(const QColor& fill) {
    QPixmap p(Side, Side);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(40, 40, 40), 1));
    g.setBrush(fill);
    // The half-pixel offset centres the one-pixel outline on whole pixels, so the border is sharp
    // and fits inside 25 by 25.
    g.drawRoundedRect(QRectF(0.5, 0.5, Side - 1, Side - 1), 4, 4);
    return p;
}

QPixmap eye(bool crossed) {
    QPixmap p = blank(QColor(255, 255, 255));
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QPainterPath lid;
    lid.moveTo(3, 12.5);
    // Two quadratic curves through (3,12.5) and (22,12.5) bend up and down to control points 9.5
    // pixels from the centre line, forming an almond lid around the 3.2-radius pupil.
    lid.quadTo(12.5, 3, 22, 12.5);
    lid.quadTo(12.5, 22, 3, 12.5);
    g.setPen(QPen(QColor(30, 30, 30), 1.6));
    g.setBrush(Qt::NoBrush);
    g.drawPath(lid);
    g.setBrush(QColor(30, 30, 30));
    g.drawEllipse(QPointF(12.5, 12.5), 3.2, 3.2);
    if (crossed) {
        // The red stroke runs from the lower left to the upper right corner, over the lid and
        // pupil.
        g.setPen(QPen(QColor(200, 30, 30), 2.2));
        g.drawLine(QPointF(4, 21), QPointF(21, 4));
    }
    return p;
}
}

QPixmap Help() {
    QPixmap p = blank(QColor(255, 220, 60));
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(18);
    f.setBold(true);
    g.setFont(f);
    g.setPen(QColor(30, 30, 30));
    g.drawText(QRect(0, 0, Side, Side), Qt::AlignCenter, QStringLiteral("?"));
    return p;
}

QPixmap Resize() {
    // The front pages' full-screen picture when the program carries one.
    const QString shared = QStringLiteral(":/pictures/front_resize.svg");
    if (QFile::exists(shared)) {
        QPixmap p(shared);
        // The file is stretched to 25 by 25 without keeping its aspect ratio; a file that fails to
        // load falls through to the drawn picture.
        if (!p.isNull()) return p.scaled(Side, Side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    QPixmap p = blank(QColor(255, 255, 255));
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(30, 30, 30), 2));
    // four corner arrows
    const QPointF c[4][3] = {{{5, 10}, {5, 5}, {10, 5}},
                             {{15, 5}, {20, 5}, {20, 10}},
                             {{20, 15}, {20, 20}, {15, 20}},
                             {{10, 20}, {5, 20}, {5, 15}}};
    // Each triple is one corner bracket: two 5-pixel strokes meeting at a corner 5 pixels in from
    // the edge.
    for (const auto& k : c) g.drawPolyline(k, 3);
    return p;
}

QPixmap HideAnswers() { return eye(true); }
QPixmap ShowAnswers() { return eye(false); }

void MakeHideShow(Form* form, double left, double top, Image*& hide, Image*& show) {
    hide = new Image(form, "HideStuffImage");
    show = new Image(form, "ShowStuffImage");
    for (Image* img : {hide, show}) {
        img->setStretch(true);
        img->Move(left, top, 375, 375);
    }
    hide->setPicture(HideAnswers());
    show->setPicture(ShowAnswers());
    // Only the hide picture shows at first; the form toggles the two when they are clicked.
    show->setVisible(false);
}

} // namespace exercisepictures
