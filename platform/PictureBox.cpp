/*
 * Shows a picture box and keeps its sizes in step with its border. The widget paints the
 * background colour, then the Picture, then the canvas image, all clipped to the client area, and
 * draws the border last. The border width in pixels depends on BorderStyle and Appearance. The
 * client origin, scale sizes, canvas size and auto-size fitting all subtract that width on each
 * side. A border change therefore refits the box to its picture, places contained controls again
 * and repaints.
 */
#include "platform/PictureBox.h"
#include "platform/DrawStyles.h"
#include "platform/Form.h"
#include "platform/Twips.h"
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

class PictureBoxWidget : public QWidget {
public:
    PictureBoxWidget(PictureBox* pb, QWidget* parent) : QWidget(parent), box_(pb) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::ClickFocus);
    }
protected:
    void paintEvent(QPaintEvent*) override {
        // The form's own drawing first, so that this paint shows it.
        if (box_->Paint) box_->runPaintHandler(box_->Paint);
        QPainter p(this);
        const int b = box_->borderPx();
        // The client area is the widget shrunk by the border width b on every side.
        const QRect client = rect().adjusted(b, b, -b, -b);
        p.fillRect(rect(), box_->BackColor());
        p.setClipRect(client);
        // The picture is drawn at its own size, not stretched; the canvas image is drawn over it,
        // and both are cut at the client edge.
        if (!box_->picture_.isNull()) p.drawPixmap(client.topLeft(), box_->picture_);
        const QImage& img = box_->canvasImage();
        if (!img.isNull()) p.drawImage(client.topLeft(), img);
        p.setClipping(false);
        // A width of 2 arises only from a 3D border, and 1 only from a flat one.
        if (b == 2) {
            // sunken 3D edge
            const QRect o = rect().adjusted(0, 0, -1, -1);
            drawEdge(p, o, syscolor::ButtonShadow(), syscolor::ButtonHighlight());
            drawEdge(p, o.adjusted(1, 1, -1, -1), syscolor::ButtonDarkShadow(), syscolor::ButtonFace());
        } else if (b == 1) {
            p.setPen(QColor(0, 0, 0));
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
    }
private:
    PictureBox* box_;
};

PictureBox::PictureBox(Form* form, const QString& name, int index)
    : PictureControl(form, ControlKind::PictureBox, name, index) {
    width_ = 1215;
    height_ = 1215;
    attachWidget(new PictureBoxWidget(this, parentWidget()));
}

int PictureBox::borderPx() const {
    // With BorderStyle 0 the width is 0. With BorderStyle 1 it is 2 for Appearance 1 and 1 for
    // Appearance 0.
    if (borderStyle_ == 0) return 0;
    return appearance_ == 1 ? 2 : 1;
}

QPoint PictureBox::clientOrigin() const { return QPoint(borderPx(), borderPx()); }

QPointF PictureBox::pxToTwipsLocal(const QPointF& p) const {
    const int b = borderPx();
    return QPointF(pxToTwips(p.x() - b), pxToTwips(p.y() - b));
}

// Width minus the border on both sides, clamped at zero so a tiny box never reports a negative
// client size.
double PictureBox::ScaleWidth() const { return std::max(0.0, width_ - 2 * pxToTwips(borderPx())); }
double PictureBox::ScaleHeight() const { return std::max(0.0, height_ - 2 * pxToTwips(borderPx())); }

QSize PictureBox::canvasSizePx() const {
    const int b = borderPx();
    // Before a widget exists, the size comes from the twips width and height.
    if (!widget()) return QSize(twipsToPx(width_) - 2 * b, twipsToPx(height_) - 2 * b);
    return QSize(std::max(0, widget()->width() - 2 * b), std::max(0, widget()->height() - 2 * b));
}

void PictureBox::canvasChanged() { if (widget()) widget()->update(); }

void PictureBox::Refresh() {
    // repaint paints at once, so it is skipped while inPaintEvent() holds.
    if (widget() && !inPaintEvent()) widget()->repaint();
}

void PictureBox::fitToPicture() {
    if (!autoSize_ || picture_.isNull()) return;
    const int b = borderPx();
    // With a 100x80 pixel picture and a 2 pixel border, the box becomes 104x84 pixels, stored in
    // twips.
    width_ = pxToTwips(picture_.width() + 2 * b);
    height_ = pxToTwips(picture_.height() + 2 * b);
    applyGeometry();
    sizeChanged();
}

void PictureBox::setAutoSize(bool a) { autoSize_ = a; fitToPicture(); }

void PictureBox::setBorderStyle(int s) {
    borderStyle_ = s;
    fitToPicture();
    // Contained controls are placed relative to the client area, so a new border width moves them.
    if (form())
        for (Control* c : form()->Controls())
            if (c->Container() == this) c->applyGeometry();
    if (widget()) widget()->update();
}

void PictureBox::setAppearance(int a) {
    appearance_ = a;
    // The border width depends on appearance_, so the full border update runs again: refit, child
    // placement and repaint.
    setBorderStyle(borderStyle_);
}

void PictureBox::sizeChanged() {
    // An existing canvas is resized; none is created here.
    if (!canvasImage().isNull()) ensureCanvasSize();
    if (widget()) widget()->update();
    if (Resize) Resize();
}

void PictureBox::applyColors() { if (widget()) widget()->update(); }

void PictureBox::copyFrom(const Control& other) {
    // For a control of another kind the cast fails and only the Control part is copied.
    if (auto* o = qobject_cast<const PictureBox*>(&other)) {
        picture_ = o->picture_;
        pictureFile_ = o->pictureFile_;
        autoSize_ = o->autoSize_;
        borderStyle_ = o->borderStyle_;
        appearance_ = o->appearance_;
        DrawWidth = o->DrawWidth;
        DrawStyle = o->DrawStyle;
        FillStyle = o->FillStyle;
        FillColor = o->FillColor;
    }
    Control::copyFrom(other);
    if (widget()) widget()->update();
}
