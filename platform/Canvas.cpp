/*
 * Drawing lands in one image that persists between calls. Each drawing method first grows that
 * image to the client size, converts twips to pixels, paints with a QPainter set up from
 * DrawWidth, DrawStyle, FillStyle and FillColor, then moves CurrentX/CurrentY and calls changed().
 * An invalid colour stands for the surface's fore colour. changed() asks for a repaint only
 * outside the paint handler.
 */
#include "platform/Canvas.h"
#include "platform/CodePage.h"
#include "platform/DrawStyles.h"
#include "platform/Twips.h"
#include <QFontMetricsF>
#include <QPainter>

void Canvas::ensureCanvasSize() {
    const QSize want = canvasSizePx();
    // The image never shrinks: each side takes the larger of the wanted size and the current one
    // (at least 1), so drawing beyond a smaller client survives a later grow.
    if (!image_.isNull() && image_.width() >= want.width() && image_.height() >= want.height()) return;
    QImage bigger(std::max(want.width(), std::max(1, image_.width())),
                  std::max(want.height(), std::max(1, image_.height())),
                  QImage::Format_ARGB32_Premultiplied);
    // Starts transparent, so undrawn parts let the background and Picture show through.
    bigger.fill(Qt::transparent);
    if (!image_.isNull()) {
        QPainter p(&bigger);
        p.drawImage(0, 0, image_);
    }
    image_ = bigger;
}

void Canvas::setupPen(QPainter& p, const QColor& c) const {
    QPen pen(c);
    // A DrawWidth of 0 or less, set directly on the field, still draws one pixel wide.
    pen.setWidth(std::max(1, DrawWidth));
    switch (DrawStyle) {
    case 1: pen.setStyle(Qt::DashLine); break;
    case 2: pen.setStyle(Qt::DotLine); break;
    case 3: pen.setStyle(Qt::DashDotLine); break;
    case 4: pen.setStyle(Qt::DashDotDotLine); break;
    // Style 5 draws no outline at all, so lines and box edges vanish.
    case 5: pen.setStyle(Qt::NoPen); break;
    default: pen.setStyle(Qt::SolidLine); break;
    }
    // Wide line ends and box corners come out square rather than rounded.
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
}

void Canvas::setupFill(QPainter& p) const {
    const Qt::BrushStyle s = fillStyleBrush(FillStyle);
    if (s == Qt::NoBrush) p.setBrush(Qt::NoBrush);
    else p.setBrush(QBrush(FillColor, s));
}

void Canvas::Cls() {
    // A canvas never drawn on keeps a null image here; the next drawing call creates it.
    if (!image_.isNull()) image_.fill(Qt::transparent);
    CurrentX = 0;
    CurrentY = 0;
    changed();
}

double Canvas::TextWidth(const QByteArray& text) const { return textmetrics::textWidth(text, canvasFont()); }
double Canvas::TextHeight(const QByteArray& text) const { return textmetrics::textHeight(text, canvasFont()); }

void Canvas::Print(const QByteArray& text, bool newLine) {
    ensureCanvasSize();
    const FontSpec spec = canvasFont();
    const QFont f = textmetrics::font(spec);
    const QStringList lines = textmetrics::splitLines(codepage::toShownUnicode(text, spec.charset));
    const double lh = textmetrics::lineHeight(f);
    QPainter p(&image_);
    p.setFont(f);
    p.setPen(canvasForeColor());
    const double ascent = QFontMetricsF(f).ascent();
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const double x = twipsToPx(CurrentX);
        const double y = twipsToPx(CurrentY);
        // The baseline is the line's top plus the ascent rounded up, with 0.01 slack: an ascent of
        // 12.005 gives 12, and 12.3 gives 13. Empty lines draw nothing but still advance.
        if (!line.isEmpty()) p.drawText(QPointF(x, y + std::ceil(ascent - 0.01)), line);
        const bool last = i == lines.size() - 1;
        // Every line but the last ends in a line break; the last one does only when newLine is
        // set.
        if (!last || newLine) {
            CurrentX = 0;
            CurrentY += lh;
        } else {
            // Width is rounded up to whole pixels, then converted to twips at 15 per pixel: 40.3
            // px becomes 41, which is 615 twips.
            CurrentX += std::ceil(textmetrics::widthPx(f, line) - 0.01) * 15.0;
        }
    }
    p.end();
    changed();
}

void Canvas::Line(double x1, double y1, double x2, double y2, const QColor& color, int box) {
    ensureCanvasSize();
    const QColor c = resolve(color);
    const QPoint a(twipsToPx(x1), twipsToPx(y1));
    const QPoint b(twipsToPx(x2), twipsToPx(y2));
    QPainter p(&image_);
    // BF fills with the line colour and ignores DrawStyle and DrawWidth.
    if (box == 2) {
        p.fillRect(QRect(a, b).normalized(), c);
    } else if (box == 1) {
        const QRect r = QRect(a, b).normalized();
        setupFill(p);
        // No pen while filling, so the interior gets no second outline.
        p.setPen(Qt::NoPen);
        // Shrinking by one pixel makes a one-pixel pen cover exactly the corner pixels: from (0,0)
        // to (10,10), an 11-pixel-wide rect is drawn as 10 wide, and its pen spans pixels 0..10.
        if (FillStyle != 1) p.drawRect(r.adjusted(0, 0, -1, -1));
        setupPen(p, c);
        p.setBrush(Qt::NoBrush);
        if (DrawWidth <= 1) p.drawRect(r.adjusted(0, 0, -1, -1));
        else p.drawRect(r);
    } else {
        setupPen(p, c);
        p.drawLine(a, b);
    }
    p.end();
    // CurrentX/Y move to the second corner in twips, whatever box was.
    CurrentX = x2;
    CurrentY = y2;
    changed();
}

void Canvas::LineTo(double x2, double y2, const QColor& color, int box) {
    Line(CurrentX, CurrentY, x2, y2, color, box);
}

void Canvas::Circle(double x, double y, double radius, const QColor& color) {
    ensureCanvasSize();
    const QColor c = resolve(color);
    const QPointF centre(twipsToPx(x), twipsToPx(y));
    // A negative radius draws the same circle as its absolute value.
    const double r = std::abs(radius) / TwipsPerPixel;
    QPainter p(&image_);
    setupPen(p, c);
    setupFill(p);
    p.drawEllipse(centre, r, r);
    p.end();
    CurrentX = x;
    CurrentY = y;
    changed();
}

void Canvas::PSet(double x, double y, const QColor& color) {
    ensureCanvasSize();
    const QColor c = resolve(color);
    const QPoint pt(twipsToPx(x), twipsToPx(y));
    if (DrawWidth <= 1) {
        // A thin point sets one pixel directly, and points off the image are dropped. A wider one
        // is a filled disc DrawWidth pixels across.
        if (image_.rect().contains(pt)) image_.setPixelColor(pt, c);
    } else {
        QPainter p(&image_);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(QPointF(pt), DrawWidth / 2.0, DrawWidth / 2.0);
    }
    CurrentX = x;
    CurrentY = y;
    changed();
}

QColor Canvas::Point(double x, double y) const {
    const QPoint pt(twipsToPx(x), twipsToPx(y));
    // Gives an invalid colour before anything has been drawn as well as outside the image.
    if (image_.isNull() || !image_.rect().contains(pt)) return QColor();
    return image_.pixelColor(pt);
}

void Canvas::PaintPicture(const QPixmap& picture, double x, double y, double width, double height,
                          double srcX, double srcY, double srcWidth, double srcHeight) {
    if (picture.isNull()) return;
    ensureCanvasSize();
    QRectF src(0, 0, picture.width(), picture.height());
    // setX/setY move the left and top edges but keep the right and bottom ones. The given source
    // width and height are then measured from the new edges.
    if (!std::isnan(srcX)) src.setX(srcX / TwipsPerPixel);
    if (!std::isnan(srcY)) src.setY(srcY / TwipsPerPixel);
    if (!std::isnan(srcWidth)) src.setWidth(srcWidth / TwipsPerPixel);
    if (!std::isnan(srcHeight)) src.setHeight(srcHeight / TwipsPerPixel);
    // Without a destination size the source is copied unscaled, pixel for pixel.
    const double w = std::isnan(width) ? src.width() : twipsToPx(width);
    const double h = std::isnan(height) ? src.height() : twipsToPx(height);
    QPainter p(&image_);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(QRectF(twipsToPx(x), twipsToPx(y), w, h), picture, src);
    p.end();
    changed();
}
