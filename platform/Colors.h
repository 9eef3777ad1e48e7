#pragma once
// Colours. Controls keep the QColor they were given, so code can recognise a
// control's state by comparing colours.
#include <QColor>

using Color = QColor;

inline QColor RGB(int r, int g, int b) { return QColor::fromRgb(r & 255, g & 255, b & 255); }
// The 16 colours of the classic palette (0 black ... 15 bright white).
QColor QBColor(int i);
// A colour as the packed number &HBBGGRR, and back.
long ColorToLong(const QColor& c);
QColor LongToColor(long value);

// Default colours of the controls (the usual desktop scheme).
namespace syscolor {
inline QColor ButtonFace() { return QColor::fromRgb(240, 240, 240); }
inline QColor ButtonText() { return QColor::fromRgb(0, 0, 0); }
inline QColor WindowBackground() { return QColor::fromRgb(255, 255, 255); }
inline QColor WindowText() { return QColor::fromRgb(0, 0, 0); }
inline QColor Highlight() { return QColor::fromRgb(0, 120, 215); }
inline QColor HighlightText() { return QColor::fromRgb(255, 255, 255); }
inline QColor GrayText() { return QColor::fromRgb(109, 109, 109); }
inline QColor InfoBackground() { return QColor::fromRgb(255, 255, 225); }
inline QColor ButtonShadow() { return QColor::fromRgb(160, 160, 160); }
inline QColor ButtonHighlight() { return QColor::fromRgb(255, 255, 255); }
inline QColor ButtonDarkShadow() { return QColor::fromRgb(105, 105, 105); }
}

inline QColor vbBlack() { return RGB(0, 0, 0); }
inline QColor vbWhite() { return RGB(255, 255, 255); }
inline QColor vbRed() { return RGB(255, 0, 0); }
inline QColor vbGreen() { return RGB(0, 255, 0); }
inline QColor vbBlue() { return RGB(0, 0, 255); }
inline QColor vbYellow() { return RGB(255, 255, 0); }
inline QColor vbMagenta() { return RGB(255, 0, 255); }
inline QColor vbCyan() { return RGB(0, 255, 255); }
