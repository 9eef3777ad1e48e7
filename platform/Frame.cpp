/*
 * Draws a Frame control: a widget paints the background, an optional two-tone border and the
 * caption, reading the Frame's fields directly as its friend. The Frame's setters only store a
 * value and schedule a repaint, and copyFrom copies the frame's own fields before the common
 * control state.
 */
#include "platform/Frame.h"
#include "platform/CodePage.h"
#include <QFontMetricsF>
#include <QPainter>
#include <QWidget>

class FrameWidget : public QWidget {
public:
    FrameWidget(Frame* f, QWidget* parent) : QWidget(parent), frame_(f) {
        // paintEvent fills the whole rectangle first, so Qt need not erase the background.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), frame_->BackColor());
        const QFont f = frame_->qfont();
        const QString caption = codepage::toShownUnicode(frame_->caption_, frame_->FontCharset());
        const int lh = textmetrics::lineHeightPx(f);
        // With a caption the border starts half a line down, so its top edge runs through the
        // middle of the text.
        const int top = caption.isEmpty() ? 0 : lh / 2;
        if (frame_->borderStyle_) {
            const QRect r = rect().adjusted(0, top, -1, -1);
            p.setPen(syscolor::ButtonShadow());
            // A shadow rectangle, then a highlight one offset by a pixel, giving the two-tone
            // edge.
            p.drawRect(r.adjusted(0, 0, -1, -1));
            p.setPen(syscolor::ButtonHighlight());
            p.drawRect(r.adjusted(1, 1, 0, 0));
        }
        if (!caption.isEmpty()) {
            p.setFont(f);
            const int w = int(std::ceil(textmetrics::widthPx(f, caption)));
            // Blanks the border behind the caption, with two pixels of margin on each side of the
            // text drawn at x 8.
            p.fillRect(QRect(6, 0, w + 4, lh), frame_->BackColor());
            p.setPen(isEnabled() ? frame_->ForeColor() : syscolor::GrayText());
            // The baseline is the ascent rounded up; subtracting 0.01 keeps an ascent such as
            // 12.004 at 12 rather than 13.
            p.drawText(QPointF(8, std::ceil(QFontMetricsF(f).ascent() - 0.01)), caption);
        }
    }
private:
    Frame* frame_;
};

Frame::Frame(Form* form, const QString& name, int index)
    : Control(form, ControlKind::Frame, name, index) {
    width_ = 2000;
    height_ = 1500;
    attachWidget(new FrameWidget(this, parentWidget()));
}

void Frame::setCaption(const QByteArray& c) { caption_ = c; if (widget()) widget()->update(); }
void Frame::setBorderStyle(int s) { borderStyle_ = s; if (widget()) widget()->update(); }
void Frame::applyColors() { if (widget()) widget()->update(); }

void Frame::copyFrom(const Control& other) {
    if (auto* o = qobject_cast<const Frame*>(&other)) {
        caption_ = o->caption_;
        borderStyle_ = o->borderStyle_;
    }
    Control::copyFrom(other);
}
