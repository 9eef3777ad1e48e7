#pragma once
// The persistent drawing surface of picture boxes and forms: what is drawn
// stays until Cls, whatever covers or resizes the window. Coordinates are
// twips in the client area. Colours left invalid (QColor()) mean ForeColor.
// Inside a form class the name Line means this drawing method; the control
// class is ::Line there.
#include "platform/TextMetrics.h"
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <cmath>

class Canvas {
public:
    virtual ~Canvas() = default;

    double CurrentX = 0;
    double CurrentY = 0;
    int DrawWidth = 1;         // pixels
    int DrawStyle = 0;         // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 transparent
    int FillStyle = 1;         // for boxes and circles: 0 solid, 1 transparent, 2..7 hatches
    QColor FillColor = QColor::fromRgb(0, 0, 0);
    bool FontTransparent = true;
    void setCurrentX(double x) { CurrentX = x; }
    void setCurrentY(double y) { CurrentY = y; }
    void setDrawWidth(int w) { DrawWidth = w < 1 ? 1 : w; }
    void setFillStyle(int s) { FillStyle = s; }
    void setFillColor(const QColor& c) { FillColor = c; }

    // Clears the drawing (the background and Picture show again); CurrentX/Y = 0.
    void Cls();
    // Draws text at CurrentX/CurrentY in the surface's font. With newLine,
    // CurrentX returns to 0 and CurrentY moves down by the text's height;
    // without (Print "x";), CurrentX moves to the end of the text.
    void Print(const QByteArray& text = QByteArray(), bool newLine = true);
    // Width of the widest line and height of all lines, twips, in the surface's font.
    double TextWidth(const QByteArray& text) const;
    double TextHeight(const QByteArray& text) const;
    // box: 0 line, 1 box outline (B), 2 filled box in the line colour (BF).
    // A box outline is filled by FillStyle/FillColor. CurrentX/Y := (x2, y2).
    void Line(double x1, double y1, double x2, double y2, const QColor& color = QColor(), int box = 0);
    // Line from CurrentX/CurrentY.
    void LineTo(double x2, double y2, const QColor& color = QColor(), int box = 0);
    // Radius in twips; filled by FillStyle/FillColor. CurrentX/Y := centre.
    void Circle(double x, double y, double radius, const QColor& color = QColor());
    void PSet(double x, double y, const QColor& color = QColor());
    QColor Point(double x, double y) const;  // invalid outside the surface
    // Width/height NAN: the picture's own size. Source rectangle in twips of
    // the picture (NAN: all of it).
    void PaintPicture(const QPixmap& picture, double x, double y, double width = NAN, double height = NAN,
                      double srcX = NAN, double srcY = NAN, double srcWidth = NAN, double srcHeight = NAN);

    // The drawing (transparent where nothing was drawn), in pixels.
    const QImage& canvasImage() const { return image_; }
    // True while the surface's own paint event runs: what is drawn then is
    // shown by that paint, so it asks for no other.
    bool inPaintEvent() const { return inPaint_; }

protected:
    virtual FontSpec canvasFont() const = 0;
    virtual QColor canvasForeColor() const = 0;
    virtual QSize canvasSizePx() const = 0;   // current client size
    virtual void canvasChanged() = 0;         // repaint
    // Keeps the drawing when the client grows (never shrinks it).
    void ensureCanvasSize();
    // Runs the surface's Paint handler inside its paint event: drawing there
    // schedules no repaint, or a handler that draws would paint forever.
    template <class F> void runPaintHandler(F&& handler) {
        const bool was = inPaint_;
        inPaint_ = true;
        handler();
        inPaint_ = was;
    }

private:
    QColor resolve(const QColor& c) const { return c.isValid() ? c : canvasForeColor(); }
    void setupPen(class QPainter& p, const QColor& c) const;
    void setupFill(class QPainter& p) const;
    void changed() { if (!inPaint_) canvasChanged(); }
    QImage image_;
    bool inPaint_ = false;
};
