/*
 * Shows a picture in an Image control. The widget paints whatever Picture() returns inside a
 * one-pixel border when BorderStyle is set, scaled to the inner rectangle with Stretch and at its
 * own size without it. A picture set with setPictureSource is not drawn when set or resized:
 * pendingPictureSize reports the inner size still to be drawn, and preparePicture draws it through
 * the shared picture cache and releases the drawing at the old size.
 */
#include "platform/Image.h"
#include "platform/Twips.h"
#include "platform/PictureCache.h"
#include <QPainter>
#include <QWidget>

namespace {
class ImageWidget : public QWidget {
public:
    ImageWidget(Image* img, QWidget* parent) : QWidget(parent), image_(img) {}
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QPixmap pic = image_->Picture();   // drawn now when it is drawn on demand
        const int b = image_->BorderStyle() ? 1 : 0;
        if (!pic.isNull()) {
            if (image_->Stretch()) {
                p.setRenderHint(QPainter::SmoothPixmapTransform);
                p.drawPixmap(rect().adjusted(b, b, -b, -b), pic);
            } else {
                // Unstretched, a picture larger than the widget is cut off at the widget's edges.
                p.drawPixmap(b, b, pic);
            }
        }
        if (b) {
            p.setPen(QColor(0, 0, 0));
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }
private:
    Image* image_;
};
}

Image::Image(Form* form, const QString& name, int index)
    : PictureControl(form, ControlKind::Image, name, index) {
    width_ = 975;
    height_ = 975;
    attachWidget(new ImageWidget(this, parentWidget()));
}

void Image::fitToPicture() {
    if (stretch_ || picture_.isNull()) return;
    // Two pixels for a border, one each side: a 100 x 50 picture gives a 102 x 52 pixel box,
    // stored in twips.
    const int b = borderStyle_ ? 2 : 0;
    width_ = pxToTwips(picture_.width() + b);
    height_ = pxToTwips(picture_.height() + b);
    applyGeometry();
}

bool Image::drawsFileAtShownSize(const QString& path) const {
    return stretch_ && path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
}

void Image::setStretch(bool s) {
    stretch_ = s;
    // A drawing set as a file and no longer stretched takes its own size.
    if (!s && !shownSource_.isEmpty() && shownSource_ == pictureFile_) {
        // The path is copied first, since the call may change the members it was compared with.
        const QString path = pictureFile_;
        setPictureFile(path);
        return;
    }
    fitToPicture();
    if (widget()) widget()->update();
}

void Image::setBorderStyle(int s) {
    borderStyle_ = s;
    fitToPicture();
    if (widget()) widget()->update();
}

Image::~Image() {
    // Only pictures drawn from a source live in the shared cache; this image's copy is released
    // first so DropUnusedPictures can free it when no other image holds it.
    if (shownSource_.isEmpty()) return;
    picture_ = QPixmap();
    DropUnusedPictures();
}

void Image::setPictureSource(const QString& path) {
    // A source always stretches; the picture is cleared here and drawn later, when painted or
    // read.
    stretch_ = true;
    setPicture(QPixmap());
    shownSource_ = path;
    if (widget()) widget()->update();
}

QSize Image::pendingPictureSize() const {
    if (shownSource_.isEmpty()) return QSize();
    const int b = borderStyle_ ? 2 : 0;
    // Inner size in pixels, clamped at 0: a 200 x 100 pixel control with a border wants 198 x 98.
    const QSize px(std::max(0, twipsToPx(width_) - b), std::max(0, twipsToPx(height_) - b));
    // An invalid QSize means nothing to draw, because the current drawing already has that size.
    return !picture_.isNull() && picture_.size() == px ? QSize() : px;
}

void Image::preparePicture() const {
    const QSize px = pendingPictureSize();
    // Returns when there is no source or the drawing is current.
    if (!px.isValid()) return;
    const bool hadOne = !picture_.isNull();
    picture_ = ShownSizePicture(shownSource_, px);
    // The drawing at the old size may now be unused.
    if (hadOne) DropUnusedPictures();
}

void Image::sizeChanged() {
    // A resize only repaints; the paint reads Picture(), which draws at the new size then.
    if (!shownSource_.isEmpty() && widget()) widget()->update();
}

void Image::copyFrom(const Control& other) {
    // The image fields are copied only from another Image; the common state is copied in every
    // case and the widget then repaints.
    if (auto* o = qobject_cast<const Image*>(&other)) {
        picture_ = o->picture_;
        pictureFile_ = o->pictureFile_;
        shownSource_ = o->shownSource_;
        stretch_ = o->stretch_;
        borderStyle_ = o->borderStyle_;
    }
    Control::copyFrom(other);
    if (widget()) widget()->update();
}
