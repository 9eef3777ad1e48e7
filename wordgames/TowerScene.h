#pragma once
// The building site of the two Tower Block games (on a running text and on a
// match file's pairs): the storey places and the timed steps of the crane,
// the fall, the collapse, the sunset and the celebration, as plain
// functions over present (scaled) twips so that tests can run them tick by
// tick without a window. TowerSite puts the scene on a form and drives it.
#include <vector>

namespace tower {

// Where the block hangs and the cable's lower end rests, at scale 1.
constexpr double BlockRestTop = 600;
// The tower core reaches down to this line, at scale 1.
constexpr double CoreBottom = 7500;
constexpr double SunDesignLeft = 120;

// The storeys of one game, at scale 1: tops from the ground storey up.
struct StoreyLayout {
    double height = 375;
    std::vector<double> tops;
    int count() const { return int(tops.size()); }
};
// The running-text game: 15 storeys of 375 at 7440 - 480 i.
StoreyLayout FixedStoreys();
// The quiz: n storeys (8 to 15) filling the band from 720 to 7815, 120 apart.
StoreyLayout StackedStoreys(int n);

// The crane's step towards a storey top: a 25th of the way from the rest
// place, and never less than one twip, so that the block still arrives in a
// very small window.
double CraneStep(double storeyTop, double scale);

struct BlockTick {
    double blockTop = 0;
    bool cableFollows = true;  // the cable's lower end goes with the block
    bool landed = false;       // the block passed the storey top: it is built
};
// One tick of the landing of a right storey.
BlockTick LandingTick(double blockTop, double storeyTop, double scale);
// One tick of the fall of a wrong storey: the crane's step while the block
// is in the upper half of the way, then a drop of 600 a tick on its own.
BlockTick FallTick(double blockTop, double storeyTop, double scale);

struct CableTick {
    double cableEnd = 0;
    bool wound = false;  // back at rest: the next question may come
};
CableTick CableReturnTick(double cableEnd, double storeyTop, double scale);

// One collapse tick: the storey to hide now and what remains.
struct CollapseTick {
    int hide = 0;           // storey hidden this tick
    int nextStorey = 0;     // storey on top afterwards (valid while !done)
    bool done = false;      // the ground storey went: rubble and sunset
};
CollapseTick CollapseStep(int storey);

enum class Sky { Unchanged, Dusk, Twilight, Night };
struct SunsetTick {
    double sunLeft = 0;
    Sky sky = Sky::Unchanged;
};
// One sunset tick of the sun (the border flash is the caller's).
SunsetTick SunsetStep(double sunLeft, double scale);
// The sky and cloud colours (&H..., BGR) of each stage; Unchanged has none.
long SkyColour(Sky sky);
long CloudColour(Sky sky);
constexpr long DaySky = 0xFFFF00;
constexpr long DayCloud = 0xFFFFFF;

// One celebration tick of the sun's face: shrinks while going up, grows
// while going down, turning at 855 and 1215 (both halves in one tick).
struct FaceTick {
    double height = 0;
    bool up = true;
};
FaceTick CelebrationFaceStep(double height, bool up, double scale);
// The storey colour for a draw of Int(Rnd * 8).
long CelebrationColour(int draw);
// The sun's face height after a landing, from a draw of Int(Rnd * 360).
double SunFaceHeight(int draw, double scale);

} // namespace tower
