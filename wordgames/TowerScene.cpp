/*
 * Pure per-tick arithmetic for the building-site animation, all in twips times the layout scale.
 * TowerSite feeds each function the present positions and applies what it returns, so a landing,
 * fall, cable return, collapse, sunset or celebration advances one tick per call and reports
 * through a flag when it has finished.
 */
#include "wordgames/TowerScene.h"
#include "platform/Basic.h"
#include <algorithm>

namespace tower {

using basic::CInt;
using basic::Int;

StoreyLayout FixedStoreys() {
    StoreyLayout l;
    l.height = 375;
    // The tops run from 7440 for the ground storey up to 7440 - 480 * 14 = 720 for the fifteenth,
    // leaving 105 twips between storeys of 375.
    for (int i = 0; i < 15; ++i) l.tops.push_back(7440 - 480 * i);
    return l;
}

StoreyLayout StackedStoreys(int n) {
    n = std::clamp(n, 1, 15);
    const double bottom = 7440 + 375;
    const double top = 720;
    StoreyLayout l;
    // The band of 7095 less the gaps is shared out evenly: for n = 8, (7095 - 840) / 8 = 781.875,
    // which CInt makes 782, and the top storey lands at 7815 - 840 - 782 * 8 = 719.
    l.height = CInt((bottom - top - 120.0 * (n - 1)) / n);
    for (int k = 0; k < n; ++k) l.tops.push_back(bottom - 120.0 * k - l.height * (k + 1));
    return l;
}

double CraneStep(double storeyTop, double scale) {
    // At scale 1 towards a top of 7440 the step is Int(6840 / 25) = 273. A top at or above the
    // rest place gives zero or less, which the floor of 1 turns into a one-twip crawl.
    return std::max<double>(1, double(Int((storeyTop - BlockRestTop * scale) / 25)));
}

BlockTick LandingTick(double blockTop, double storeyTop, double scale) {
    BlockTick t;
    t.blockTop = blockTop + CraneStep(storeyTop, scale);
    // Landing is tested after the move, so the returned top may lie up to one step below the
    // storey top.
    t.landed = t.blockTop > storeyTop;
    return t;
}

BlockTick FallTick(double blockTop, double storeyTop, double scale) {
    BlockTick t;
    // The test is against half the storey top's own value, not half the distance from the rest
    // place.
    if (blockTop < storeyTop / 2) {
        t.blockTop = blockTop + CraneStep(storeyTop, scale);
    } else {
        t.blockTop = blockTop + std::max(1.0, 600 * scale);
        t.cableFollows = false;
    }
    t.landed = t.blockTop > storeyTop;
    return t;
}

CableTick CableReturnTick(double cableEnd, double storeyTop, double scale) {
    CableTick t;
    const double rest = BlockRestTop * scale;
    if (cableEnd > rest) {
        t.cableEnd = cableEnd - CraneStep(storeyTop, scale);
        // The cable end snaps to rest once a step would reach or pass it, or when it already
        // starts at or above rest.
        if (t.cableEnd > rest) return t;
    }
    t.cableEnd = rest;
    t.wound = true;
    return t;
}

CollapseTick CollapseStep(int storey) {
    CollapseTick t;
    t.hide = storey;
    // Storey 0 is hidden in the same tick that reports done, so every storey down to the ground
    // goes one per call.
    t.done = storey <= 0;
    t.nextStorey = t.done ? 0 : storey - 1;
    return t;
}

SunsetTick SunsetStep(double sunLeft, double scale) {
    SunsetTick t;
    t.sunLeft = sunLeft;
    if (sunLeft > -1200 * scale) {
        t.sunLeft = sunLeft - 30 * scale;
        // The sky is judged on the new position; a position of exactly -600 or -200 scaled leaves
        // it Unchanged. From the design left of 120 at scale 1, eleven ticks reach -210 and the
        // first Dusk.
        if (t.sunLeft > -600 * scale && t.sunLeft < -200 * scale) t.sky = Sky::Dusk;
        else if (t.sunLeft > -1200 * scale && t.sunLeft < -600 * scale) t.sky = Sky::Twilight;
    } else {
        t.sky = Sky::Night;
    }
    return t;
}

long SkyColour(Sky sky) {
    switch (sky) {
    case Sky::Dusk: return 0xC0C000;
    case Sky::Twilight: return 0x808000;
    case Sky::Night: return 0x404040;
    default: return DaySky;
    }
}

long CloudColour(Sky sky) {
    switch (sky) {
    case Sky::Dusk: return 0xE0E0E0;
    case Sky::Twilight: return 0xC0C0C0;
    case Sky::Night: return 0x808080;
    default: return DayCloud;
    }
}

FaceTick CelebrationFaceStep(double height, bool up, double scale) {
    FaceTick t{height, up};
    if (t.up) {
        // When a limit is reached the direction flips and the other branch runs in the same call,
        // so the face never stalls for a tick.
        if (t.height > 855 * scale) t.height -= 30 * scale;
        else t.up = false;
    }
    if (!t.up) {
        if (t.height < 1215 * scale) t.height += 30 * scale;
        else t.up = true;
    }
    return t;
}

long CelebrationColour(int draw) {
    static const long colours[8] = {0xFFFFFF, 0xC0FFFF, 0xFFFF, 0x80FFFF, 0xC0E0FF, 0x8080FF, 0xFF, 0x80FF};
    // Clamping keeps any out-of-range draw on the first or last colour instead of reading past the
    // table.
    return colours[std::clamp(draw, 0, 7)];
}

// A draw of 0 to 359 gives heights of 855 to 1214, scaled.
double SunFaceHeight(int draw, double scale) { return (draw + 855) * scale; }

} // namespace tower
