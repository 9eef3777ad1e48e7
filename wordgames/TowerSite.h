#pragma once
// The building site of both Tower Block forms on its form: sky, sun and
// face, clouds, crane and cable, background buildings and a tree, the
// ground, the tower core, the storeys and the hanging block, and the six
// timers that land, wind up, drop, collapse, set the sun and celebrate.
// Each tick runs one of the plain steps of TowerScene on the present
// positions and writes every move back into the layout record, so that a
// relayout carries an animation on at the new scale. The form answers the
// hooks (colour a box, ask the next question, flash the right answer).
#include "platform/ControlArray.h"
#include "wordgames/TowerScene.h"
#include <functional>

#include "platform/ControlsFwd.h"

namespace tower {

class TowerSite {
public:
    // Builds the scene on the form with the given storeys (scale 1).
    TowerSite(Form* form, const StoreyLayout& storeys);

    // --- controls ----------------------------------------------------------------
    Shape* Shape13 = nullptr;       // the sun
    Image* Image5 = nullptr;        // the sun's face
    ControlArray<Shape> Shape5;     // cloud circles
    ControlArray<Label> Label3;     // storeys 0..n-1, the block at index 15
    ControlArray<Image> Label3Image;
    ::Line* Line5 = nullptr;        // the cable
    Shape* Shape10 = nullptr;       // the tower core
    Shape* Shape8 = nullptr;        // the ground
    Image* Image4 = nullptr;        // the rubble
    ControlArray<Shape> Shape11;    // crane mast, jib, cabin
    ControlArray<::Line> Line4;     // crane lattice
    ControlArray<Shape> Shape6;     // background buildings
    ControlArray<Shape> Shape9;     // the tree's foliage
    ControlArray<::Line> Line3;     // the tree's trunk and branches
    Shape* Shape7 = nullptr;        // a heap of sand at the foot of the crane

    Timer* Timer1 = nullptr;  // celebration, 75 ms
    Timer* Timer2 = nullptr;  // collapse, 150 ms
    Timer* Timer5 = nullptr;  // sunset, 500 ms
    Timer* Timer6 = nullptr;  // landing, 50 ms
    Timer* Timer7 = nullptr;  // fall, 50 ms
    Timer* Timer8 = nullptr;  // cable return, 50 ms
    std::vector<Timer*> timers() const { return {Timer1, Timer2, Timer5, Timer6, Timer7, Timer8}; }

    static constexpr int Block = 15;
    int storeyCount() const { return layout_.count(); }

    // The storey being built, and during the collapse the one being removed.
    int storey = 0;
    bool faceUp = true;         // the celebration's stretching direction
    bool borderFlash = false;   // phase of the right answer's flashing border

    // --- hooks the form fills ----------------------------------------------------
    std::function<void()> OnLanded;         // storey built: colour the box, disable the choices
    std::function<void()> OnWound;          // cable back: next question (not after the last storey)
    std::function<void()> OnFallen;         // the dropped storey landed: red box, collapse follows
    std::function<void(bool green)> OnFlash;// sunset tick: the right answer's border
    std::function<void()> OnNight;
    // The form is minimised: every tick does nothing.
    std::function<bool()> Paused;

    // --- what the form starts and calls -------------------------------------------
    void StartLanding();
    void StartFall();
    // The block back at the crane's rest with the picture of storey s.
    void ResetBlock(int s);
    // The ground strip from its top to the bottom of the form, full width.
    void StretchGround();

    // --- one tick each (the timers call these) ------------------------------------
    void LandingTick();
    void CableTick();
    void FallTick();
    void CollapseTick();
    void SunsetTick();
    void CelebrationTick();

    double storeyTop(int s) const;

private:
    void build();
    void buildScenery();
    void moveBlock(double top, bool cableFollows);
    void setCableEnd(double y2);
    void coreTo(int s);
    void showStorey(int s);
    void setSky(Sky sky);

    Form* form_;
    StoreyLayout layout_;
};

} // namespace tower
