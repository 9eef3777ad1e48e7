#pragma once
// Maze without a window: the board's design places, the probe points that
// find walls by their colour ahead of the box and of a monster, the squares
// the box may enter through a wall's edge, the arrival on a square, the
// monsters' chase, the catch, the score and the speed-up. A colour source
// stands for what the form shows, so that tests run on a fake board.
#include <QByteArray>
#include <QRectF>
#include <array>
#include <functional>
#include <vector>

namespace maze {

// The colour (&HBBGGRR) shown at a point of the form, in present twips.
using ColourAt = std::function<long(double x, double y)>;

constexpr long Wall = 0x0000FF;
constexpr long Floor = 0x000000;
constexpr long White = 0xFFFFFF;
constexpr long Yellow = 0x00FFFF;
constexpr long Green = 0x00FF00;

// Design places (twips at scale 1).
constexpr double BoxStartLeft = 5040, BoxStartTop = 3720, BoxWidth = 1695, BoxHeight = 1215;
constexpr double SquareWidth = 1695, SquareHeight = 1215;
constexpr std::array<std::array<double, 2>, 4> SquarePlaces{{{360, 960}, {120, 6720}, {10080, 240}, {8400, 6840}}};
constexpr double MonsterSize = 975;
constexpr std::array<std::array<double, 2>, 2> MonsterStarts{{{480, 3840}, {10560, 5520}}};
constexpr int WallCount = 44;
// The walls' boxes (left, top, width, height).
const std::array<std::array<double, 4>, WallCount>& WallBoxes();

enum class Dir { None = 0, Left = 1, Right = 2, Up = 3, Down = 4 };
Dir DirOfKey(int keyCode);   // 37 left, 38 up, 39 right, 40 down; None for others

struct Square {
    QRectF box;
    bool visible = true;
};

// The probe points 50s beyond the side the box moves toward: 23 points
// along a left or right side, 33 along the top or bottom.
std::vector<QPointF> BoxProbe(Dir d, const QRectF& box, double s);
// A wall point that does not stop the box: the box is level with visible
// square j and already overlaps it along the move, or the point lies
// strictly inside a square (visible or hidden).
bool SquareLetsThrough(Dir d, const QRectF& box, const QPointF& point, const std::vector<Square>& squares);
// True when the box may step (no blocking wall point on its probe line).
bool BoxMayStep(Dir d, const QRectF& box, const std::vector<Square>& squares, const ColourAt& colour, double s);
// The box one step (120s) further.
QRectF StepBox(Dir d, const QRectF& box, double s);
// The first visible square whose top and left lie within 50 twips of the
// box's, or -1.
int ArrivedSquare(const QRectF& box, const std::vector<Square>& squares);

// Monsters: 19 probe points 50s beyond a side; open while every point is
// black, white or yellow.
bool MonsterSideOpen(Dir d, const QRectF& monster, const ColourAt& colour, double s);
// The chase: monster 0 goes along x first when |4 dx| >= |dy|, monster 1
// when |dx| >= |4 dy| (dx, dy from the box's centre to the monster's,
// dx taken whole); then the other axis; else a random open side drawn
// through basic::Random; None when boxed in.
Dir MonsterMove(int monster, const QRectF& monsterBox, const QRectF& box, const std::array<bool, 5>& open);
QRectF StepMonster(Dir d, const QRectF& monster, double s);
// The monster that just stepped overlaps the box (240s in from its sides
// across, 120s in from its top and bottom).
bool Catches(const QRectF& monster, const QRectF& box, double s);

// Scoring and pace.
inline long RightAnswerPoints(int secondsLeft) { return 10L * secondsLeft; }
inline long SurvivalBonus(int livesLeft) { return 1000L * livesLeft; }
// The monster interval after a right answer: x 0.88, halves to even.
int FasterInterval(int ms);
// The flash colour of a draw of Int(Rnd * 5).
long FlashColour(int draw);
constexpr int FlashTicks = 30;

} // namespace maze
