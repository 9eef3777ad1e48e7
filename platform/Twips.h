#pragma once
// Screen geometry is kept in twips (1/1440 inch, 15 per pixel at 96 dpi).
// Values stay exactly as set; only drawing rounds to the nearest pixel.
#include <cmath>

constexpr double TwipsPerPixel = 15.0;

// Nearest pixel, halves to the even neighbour (like the rest of the program).
inline int twipsToPx(double twips) {
    const double px = twips / TwipsPerPixel;
    const double f = std::floor(px);
    const double diff = px - f;
    double r;
    if (diff > 0.5) r = f + 1;
    else if (diff < 0.5) r = f;
    else r = std::fmod(f, 2.0) == 0.0 ? f : f + 1;
    return static_cast<int>(r);
}
inline double pxToTwips(double px) { return px * TwipsPerPixel; }

// Font points to pixels at the fixed 96 dpi of the design (1 pt = 20 twips).
inline double pointsToPx(double points) { return points * 20.0 / TwipsPerPixel; }
