/*
 * Tells which colour shows at a point of a form by rendering the form's client area into an image
 * and reading its pixels. The image is kept until the event filter sees the form repaint, show,
 * hide, resize or re-lay out, and the next lookup then renders again; renders_ counts the renders.
 */
#include "platform/ShownColour.h"
#include "platform/Form.h"
#include "platform/Twips.h"
#include <QEvent>
#include <QPainter>
#include <cmath>

ShownColours::ShownColours(Form* form) : QObject(form), form_(form) { form->installEventFilter(this); }

bool ShownColours::eventFilter(QObject* watched, QEvent* e) {
    if (watched == form_) {
        switch (e->type()) {
        case QEvent::UpdateRequest:
        case QEvent::UpdateLater:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Resize:
        case QEvent::LayoutRequest:
            valid_ = false;
            break;
        default: break;
        }
    }
    return QObject::eventFilter(watched, e);
}

void ShownColours::render() {
    QWidget* client = form_->clientWidget();
    const QSize size = client ? client->size() : QSize();
    // At least 1 by 1 pixel, so a form without a client widget or with zero size still yields a
    // usable image filled with BackColor.
    image_ = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image_.fill(form_->BackColor());
    if (client) {
        QPainter p(&image_);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        client->render(&p, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    valid_ = true;
    ++renders_;
}

QColor ShownColours::at(double x, double y) {
    if (!valid_) render();
    // Flooring maps small negative twips to pixel -1, so they answer black instead of the first
    // pixel.
    const int px = int(std::floor(x / TwipsPerPixel));
    const int py = int(std::floor(y / TwipsPerPixel));
    if (px < 0 || py < 0 || px >= image_.width() || py >= image_.height()) return QColor(0, 0, 0);
    return QColor::fromRgb(image_.pixel(px, py));
}

long ShownColours::valueAt(double x, double y) {
    const QColor c = at(x, y);
    // Red in the low byte, then green, then blue: red 255, green 128, blue 0 gives 33023.
    return long(c.red()) | (long(c.green()) << 8) | (long(c.blue()) << 16);
}
