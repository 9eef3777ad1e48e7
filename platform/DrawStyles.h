#pragma once
// The numbered line and fill styles of shapes, lines and drawing surfaces,
// and the 3D edges of buttons and boxes.
#include <QPainter>
#include <QRect>
#include <Qt>

// FillStyle: 0 solid, 1 transparent, 2 horizontal, 3 vertical, 4 upward
// diagonal, 5 downward diagonal, 6 cross, 7 diagonal cross.
inline Qt::BrushStyle fillStyleBrush(int fillStyle) {
    switch (fillStyle) {
    case 0: return Qt::SolidPattern;
    case 2: return Qt::HorPattern;
    case 3: return Qt::VerPattern;
    case 4: return Qt::BDiagPattern;
    case 5: return Qt::FDiagPattern;
    case 6: return Qt::CrossPattern;
    case 7: return Qt::DiagCrossPattern;
    default: return Qt::NoBrush;
    }
}

// BorderStyle of shapes and lines: 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot,
// the rest solid (0, transparent, is left to the caller: nothing is drawn).
inline Qt::PenStyle borderStylePen(int borderStyle) {
    switch (borderStyle) {
    case 2: return Qt::DashLine;
    case 3: return Qt::DotLine;
    case 4: return Qt::DashDotLine;
    case 5: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

// One pixel of a 3D edge along the border of r: the top and left lines in
// one colour, the bottom and right lines in the other.
inline void drawEdge(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
    p.setPen(topLeft);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(bottomRight);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}
