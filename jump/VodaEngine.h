#pragma once
// The platform game's world without a window: the man walking, jumping,
// falling and riding, the lift, the moving floor, the collapsing platforms,
// the monsters, the spikes, the air bar and the water. Everything is in
// design twips; the form draws it at its current scale. Each tick function
// is one step of the timer that bears its name, so tests step the world
// tick by tick.
//
// What the man meets is found by colour, as on the screen: the engine keeps
// a front-first model of every piece drawn on the play area and reads it
// with the colour probe.
#include "jump/ColourProbe.h"
#include "jump/VodaMap.h"
#include <QRectF>
#include <array>
#include <map>
#include <vector>

namespace voda {

enum class ProbeClass { Red, Blue, Black, Other };
ProbeClass Classify(const QColor& c);

// Key codes the engine takes.
constexpr int KeyLeft = 37, KeyUp = 38, KeyRight = 39, KeyNone = 32, KeyX = 88;

// Timer intervals, ms.
constexpr int Timer1Interval = 20;
constexpr int JumpInterval = 10;
constexpr int DropInterval = 10;
constexpr int LiftIntervalLevel1 = 30;
constexpr int FloorInterval = 30;
constexpr int MonsterInterval = 30;
constexpr int FlashInterval = 30;
constexpr int WalkInterval = 50;
constexpr int SpikeInterval = 50;
constexpr int AnswerInterval = 50;
constexpr int AirInterval = 100;
constexpr int FloodInterval = 100;
constexpr int CollapseInterval = 200;
constexpr int PlacementInterval = 500;

// Sizes and steps, design twips.
constexpr double ManWidth = 370;     // his width in every touch and probe test
constexpr double ManFeet = 495;      // his height in the monster test
constexpr double PlayBottom = 6400;
constexpr double Step = 60;
constexpr double LiftStep = 30;
constexpr double SettleStep = 10;
constexpr double CollapseStep = 10;
constexpr double AirFull = 9495;
constexpr double AirStep = 30;
constexpr double WaterStep = 30;
constexpr int BoxPlaces = 48;

class Engine {
public:
    Engine() = default;
    Engine(const LevelMap& map, const LevelValues& values);

    // One piece as drawn: a slot of the probe model.
    struct Piece {
        PieceKind kind;
        int index;
        QRectF design;          // the design place (for rebuilding)
    };

    // --- the model ----------------------------------------------------------
    const std::vector<colourprobe::Layer>& layers() const { return layers_; }
    const std::vector<Piece>& pieces() const { return pieces_; }
    // The slot of a piece, -1 when the map has none.
    int slot(PieceKind kind, int index = 0) const;
    QRectF box(PieceKind kind, int index = 0) const;
    bool visible(PieceKind kind, int index = 0) const;
    void setBox(PieceKind kind, int index, const QRectF& r);
    void setVisible(PieceKind kind, int index, bool v);
    QColor colourAt(double x, double y) const;
    ProbeClass probe(double x, double y) const { return Classify(colourAt(x, y)); }

    // --- the man -------------------------------------------------------------
    QRectF man() const { return box(PieceKind::Man); }
    void placeMan(double left, double top);
    int manPicture() const { return manPicture_; }
    void setManPicture(int id);
    bool Standing = true;
    int HeldKey = KeyNone;
    bool WalkingLeft = false, WalkingRight = false;
    bool WalkTock = false;      // the walk phase: false "tick", true "tock"
    int JumpStep = 0;
    // The jump and fall timers, switched by the jump itself.
    bool JumpOn = false;
    bool DropOn = true;
    double StartLeft = 0, StartTop = 0;

    void keyDown(int key);
    void keyUp(int key);
    void jumpTick();
    void dropTick();
    void walkTick();

    // --- moving scenery ----------------------------------------------------
    bool LiftUp = true;
    bool FloorRight = true;
    double FloorLeftLimit = 0, FloorRightLimit = 0;
    void liftTick();
    void floorTick();
    void collapseTick();
    std::vector<double> CollapseHeights, CollapseTops;   // by Label2 index
    // Label2 indices the collapse and a lost life go over.
    std::vector<int> collapseIndices() const;

    // --- hazards -------------------------------------------------------------
    std::array<bool, 2> MonsterRight{true, false};
    std::array<double, 2> MonsterLeftLimit{0, 0}, MonsterRightLimit{0, 0};
    void monsterTick(int n);   // n = 1 or 2
    void spikeTick();
    void airTick();
    double air() const { return box(PieceKind::Air).width(); }
    void setAir(double width);
    bool FlashOn = false;       // the flash timer
    void startFlash() { FlashOn = true; }
    // After a lost life: platforms whole, monster 2 at its right end, the man
    // at his start, full air.
    void restartAfterLostLife();

    // --- water ---------------------------------------------------------------
    bool hasWater() const { return values_.water; }
    int WaterLevel = 0, WaterHighIndex = 0;
    bool WaterFilling = false;  // mode "fill"; false "empty"
    int AirDrainFactor = 1;
    void floodTick();
    // The water elements built at load, 0 the lowest.
    int waterCount() const { return WaterHighIndex + 1; }

    // --- oxygen boxes -------------------------------------------------------
    std::array<int, BoxPlaces> BoxChoice{};   // OwnTag: the choice 0..3 of a shown box
    bool boxShown(int i) const { return visible(PieceKind::Box, i); }
    // Hides all boxes and shows the eight places: two each of A, B, C, D.
    void showBoxes(const std::array<int, 8>& places);
    bool touchesBox(int i) const;

    const LevelValues& values() const { return values_; }

private:
    int addLayer(const MapPiece& p);
    bool anyRed(double x, double y0, double dy, int n, bool vertical) const;
    QRectF& rect(int slot) { return layers_[size_t(slot)].box; }
    const QRectF& rect(int slot) const { return layers_[size_t(slot)].box; }
    bool liftCarries(const QRectF& lift, const QRectF& man) const;

    LevelValues values_;
    std::vector<colourprobe::Layer> layers_;
    std::vector<Piece> pieces_;
    std::map<std::pair<int, int>, int> slots_;
    int manPicture_ = 101;
};

} // namespace voda
