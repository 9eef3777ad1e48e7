/*
 * Puts the building site on a form and animates it with six timers, each of which calls one
 * tower:: step function per tick and applies the result to the controls. A caller points storey at
 * the place to fill, calls ResetBlock, then StartLanding or StartFall. A landing is followed by
 * the cable winding back, and the celebration when the top storey lands. A fall is followed by the
 * collapse, the rubble and the sunset to night. The On... callbacks report each stage to the form,
 * and Paused, when set, freezes every timer tick.
 */
#include "wordgames/TowerSite.h"
#include "platform/Basic.h"
#include "platform/Colors.h"
#include "platform/Form.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Line.h"
#include "platform/Shape.h"
#include "platform/Timer.h"
#include "shell/LayoutTag.h"
#include "shell/ModuleState.h"
#include "wordgames/WordGamePictures.h"

namespace tower {

namespace {
// Colour values are written as BGR longs and converted here.
QColor towerSiteVb(long v) { return LongToColor(v); }

// Shape 0 is a rectangle; callers pass 3 for the round cloud, tree and sun shapes and 4 for
// Shape7.
Shape* solid(Form* f, const QString& name, int index, long colour, double l, double t, double w, double h,
             int figure = 0) {
    auto* s = new Shape(f, name, index);
    s->setShape(figure);
    s->setFillStyle(0);
    s->setFillColor(towerSiteVb(colour));
    s->setBorderStyle(0);
    s->Move(l, t, w, h);
    return s;
}

::Line* line(Form* f, const QString& name, int index, long colour, double x1, double y1, double x2, double y2,
             int width = 1) {
    auto* l = new ::Line(f, name, index);
    l->setBorderColor(towerSiteVb(colour));
    l->setBorderWidth(width);
    l->setEnds(x1, y1, x2, y2);
    return l;
}
} // namespace

TowerSite::TowerSite(Form* form, const StoreyLayout& storeys) : form_(form), layout_(storeys) { build(); }

void TowerSite::buildScenery() {
    Form* f = form_;
    // Background buildings, three of them hatched as glass.
    struct B { double l, t, w, h; long c; int hatch; };
    // Each entry is left, top, width, height, colour and a fill style. A non-zero fill style draws
    // a grey hatch over an opaque back in the house colour.
    static const B houses[9] = {
        {0, 4560, 1335, 3000, 0xA0A0C0, 0},    {1215, 5040, 1575, 2520, 0x8090B0, 6},
        {2640, 4680, 1215, 2880, 0xB0B0B0, 0}, {3720, 5280, 1455, 2280, 0x6080A0, 7},
        {5040, 4920, 1095, 2640, 0xC0A080, 0}, {6000, 5160, 1455, 2400, 0x9090A0, 6},
        {7320, 4800, 1215, 2760, 0xA08070, 0}, {8400, 5400, 1335, 2160, 0x70A0A0, 0},
        {11700, 6000, 300, 1560, 0xB0A090, 0},
    };
    for (int i = 0; i < 9; ++i) {
        const B& b = houses[i];
        Shape* s = solid(f, "Shape6", i, b.c, b.l, b.t, b.w, b.h);
        if (b.hatch) {
            s->setBackStyle(1);
            s->setBackColor(towerSiteVb(b.c));
            s->setFillStyle(b.hatch);
            s->setFillColor(towerSiteVb(0x606060));
        }
        Shape6.add(s);
    }
    // The crane: two mast uprights, the jib along the top, the cabin and a
    // lattice between them.
    const long crane = 0xFFC0C0;
    Shape11.add(solid(f, "Shape11", 0, crane, 5280, 120, 60, 7440));
    Shape11.add(solid(f, "Shape11", 1, crane, 6000, 120, 60, 7440));
    Shape11.add(solid(f, "Shape11", 2, crane, 1680, 0, 9975, 60));
    Shape11.add(solid(f, "Shape11", 3, crane, 1680, 435, 9975, 60));
    Shape11.add(solid(f, "Shape11", 4, 0xC08080, 1680, 480, 1575, 1335));
    Shape11.add(solid(f, "Shape11", 5, 0xFFE0E0, 1860, 660, 1215, 495));
    int n = 0;
    // The mast lattice gets one diagonal and one crossbar per 480-twip panel between the uprights.
    // The loop below does the same along the jib. The Line4 indices run on through both loops.
    for (double y = 120; y + 480 <= 7560; y += 480) {
        Line4.add(line(f, "Line4", n++, crane, 5310, y, 6030, y + 480));
        Line4.add(line(f, "Line4", n++, crane, 6030, y + 480, 5310, y + 480));
    }
    for (double x = 1680; x + 480 <= 11655; x += 480) {
        Line4.add(line(f, "Line4", n++, crane, x, 30, x + 480, 465));
        Line4.add(line(f, "Line4", n++, crane, x + 480, 465, x + 480, 30));
    }
    // A tree between the answers and the tower.
    const long bark = 0x004080;
    Line3.add(line(f, "Line3", 0, bark, 9660, 7560, 9660, 6840, 4));
    Line3.add(line(f, "Line3", 1, bark, 9660, 7080, 9540, 6900, 2));
    Line3.add(line(f, "Line3", 2, bark, 9660, 7020, 9780, 6840, 2));
    Shape9.add(solid(f, "Shape9", 0, 0x00A000, 9420, 6480, 375, 375, 3));
    Shape9.add(solid(f, "Shape9", 1, 0x00C000, 9600, 6360, 375, 375, 3));
    Shape9.add(solid(f, "Shape9", 2, 0x008000, 9480, 6660, 375, 375, 3));
    // Clouds: three groups of white circles near the top.
    static const double cloud[20][3] = {
        {3600, 240, 480}, {3960, 120, 600}, {4440, 240, 480}, {4200, 360, 480}, {3840, 360, 360},
        {4680, 360, 360}, {6360, 120, 480}, {6720, 0, 600},   {7200, 120, 480}, {6960, 360, 360},
        {6600, 360, 360}, {7560, 240, 360}, {8880, 240, 480}, {9240, 120, 600}, {9720, 120, 480},
        {10080, 240, 360}, {9480, 360, 360}, {9000, 480, 240}, {10320, 360, 135}, {8760, 360, 240},
    };
    for (int i = 0; i < 20; ++i)
        Shape5.add(solid(f, "Shape5", i, DayCloud, cloud[i][0], cloud[i][1], cloud[i][2], cloud[i][2], 3));
    // The sun starts at SunDesignLeft; SunsetTick moves it from there.
    Shape13 = solid(f, "Shape13", -1, 0x00FFFF, SunDesignLeft, 120, 1215, 1095, 3);
    Image5 = new Image(f, "Image5");
    Image5->setStretch(true);
    Image5->setPicture(wordgames::pictures::TowerSunFace());
    // The face starts hidden and is first shown after a landing.
    Image5->Move(360, 120, 735, 1095);
    Image5->setVisible(false);
}

void TowerSite::build() {
    buildScenery();
    Form* f = form_;
    Shape8 = solid(f, "Shape8", -1, 0xC0C0C0, 0, 7560, 12000, 735);
    Shape7 = solid(f, "Shape7", -1, 0x3080C0, 6240, 7320, 735, 255, 4);
    Shape10 = solid(f, "Shape10", -1, 0x404040, 9960, 7560, 1575, 135);
    Image4 = new Image(f, "Image4");
    Image4->setStretch(true);
    Image4->setPicture(wordgames::pictures::TowerRubble());
    Image4->Move(9720, 7320, 2175, 495);
    Image4->setVisible(false);
    const QPixmap upper = wordgames::pictures::TowerStorey();
    const QPixmap ground = wordgames::pictures::TowerGroundStorey();
    // Indices 0 to Block - 1 are storey places and Block is the hanging block. Index 0 and the
    // block use the ground picture, and ResetBlock repaints the block before each drop.
    for (int i = 0; i <= Block; ++i) {
        auto* l = new Label(f, "Label3", i);
        l->setBackStyle(1);
        l->setCaption(QByteArray());
        auto* p = new Image(f, "Label3Image", i);
        p->setStretch(true);
        p->setPicture(i == 0 || i == Block ? ground : upper);
        if (i < Block) {
            // Places beyond the layout's count are parked at 720 and are never shown by the storey
            // logic.
            const double top = i < storeyCount() ? layout_.tops[size_t(i)] : 720;
            l->Move(9840, top, 1815, layout_.height);
            l->setBackColor(towerSiteVb(0xFFFFFF));
            l->setToolTipText("Level " + QByteArray::number(i + 1));
            l->setVisible(false);
            p->setVisible(false);
        } else {
            l->Move(9840, BlockRestTop, 1815, layout_.height);
            l->setBackColor(towerSiteVb(0xFFC0C0));
        }
        // Each picture is laid exactly over its label, so every move below shifts both.
        p->Move(l->Left(), l->Top(), l->Width(), l->Height());
        Label3.add(l);
        Label3Image.add(p);
    }
    Line5 = line(f, "Line5", -1, 0x000000, 10740, 480, 10740, BlockRestTop, 1);

    Timer1 = new Timer(f, "Timer1");
    Timer2 = new Timer(f, "Timer2");
    Timer5 = new Timer(f, "Timer5");
    Timer6 = new Timer(f, "Timer6");
    Timer7 = new Timer(f, "Timer7");
    Timer8 = new Timer(f, "Timer8");
    struct T { Timer* t; int ms; void (TowerSite::*step)(); };
    for (const T& t : {T{Timer1, 75, &TowerSite::CelebrationTick}, T{Timer2, 150, &TowerSite::CollapseTick},
                       T{Timer5, 500, &TowerSite::SunsetTick}, T{Timer6, 50, &TowerSite::LandingTick},
                       T{Timer7, 50, &TowerSite::FallTick}, T{Timer8, 50, &TowerSite::CableTick}}) {
        t.t->setEnabled(false);
        t.t->setInterval(t.ms);
        auto step = t.step;
        // A paused tick is skipped outright, not deferred, so the animation resumes from where it
        // stood.
        t.t->TimerEvent = [this, step] {
            if (Paused && Paused()) return;
            (this->*step)();
        };
    }
}

// A missing label gives 0, which CraneStep turns into its one-twip minimum.
double TowerSite::storeyTop(int s) const { return Label3(s) ? Label3(s)->Top() : 0; }

void TowerSite::moveBlock(double top, bool cableFollows) {
    for (Control* c : {static_cast<Control*>(Label3(Block)), static_cast<Control*>(Label3Image(Block))}) {
        c->setTop(top);
        // Tag is updated along with the top so that the stored position matches the moved one.
        c->Tag = SetTagTop(c->Tag, top);
    }
    // During the free part of a fall the cable stays put while the block drops away from it.
    if (cableFollows) setCableEnd(top);
}

void TowerSite::setCableEnd(double y2) {
    Line5->setY2(y2);
    Line5->Tag = SetTagLineEnds(Line5->Tag, Line5->X1(), Line5->X2(), Line5->Y1(), y2);
}

void TowerSite::coreTo(int s) {
    const double top = storeyTop(s);
    Shape10->setTop(top);
    // The core shape spans from the storey top down to CoreBottom, so a higher storey gives a
    // taller core.
    Shape10->setHeight(CoreBottom * LayoutScale - top);
    Shape10->Tag = SetTagHeight(SetTagTop(Shape10->Tag, top), Shape10->Height());
}

void TowerSite::showStorey(int s) {
    // The block disappears as the storey appears, which hides the overshoot left by the landing
    // test.
    Label3(Block)->setVisible(false);
    Label3Image(Block)->setVisible(false);
    Label3(s)->setVisible(true);
    Label3Image(s)->setVisible(true);
    coreTo(s);
}

void TowerSite::StartLanding() { Timer6->setEnabled(true); }
void TowerSite::StartFall() { Timer7->setEnabled(true); }

void TowerSite::ResetBlock(int s) {
    // The cable end is left where CableTick wound it, since it already rests at the same place.
    moveBlock(BlockRestTop * LayoutScale, false);
    // The block takes the picture of the storey it is about to become, so a ground storey drops as
    // a ground storey.
    if (Label3Image(s)) Label3Image(Block)->setPicture(Label3Image(s)->Picture());
    Label3(Block)->setVisible(true);
    Label3Image(Block)->setVisible(true);
}

void TowerSite::StretchGround() {
    // The ground band keeps its top and is stretched to the form's present width and remaining
    // height.
    Shape8->Move(0, Shape8->Top(), form_->ScaleWidth(), form_->ScaleHeight() - Shape8->Top());
}

void TowerSite::LandingTick() {
    const double s = LayoutScale;
    const BlockTick t = tower::LandingTick(Label3(Block)->Top(), storeyTop(storey), s);
    moveBlock(t.blockTop, true);
    if (!t.landed) return;
    showStorey(storey);
    Timer6->setEnabled(false);
    // The white back is set explicitly because CelebrationTick and CollapseTick recolour storeys.
    Label3(storey)->setBackColor(towerSiteVb(0xFFFFFF));
    Image5->setLeft(Shape13->Left() + 240 * s);
    // The face sits 240 scaled twips right of the sun, with a random height from SunFaceHeight,
    // and Tag records the new left and height.
    Image5->setHeight(SunFaceHeight(basic::Random::below(360), s));
    Image5->Tag = SetTagHeight(SetTagLeft(Image5->Tag, Image5->Left()), Image5->Height());
    Image5->setVisible(true);
    if (OnLanded) OnLanded();
    // The top storey starts the celebration, and the cable still winds back alongside it.
    if (storey == storeyCount() - 1) Timer1->setEnabled(true);
    Timer8->setEnabled(true);
}

void TowerSite::CableTick() {
    const tower::CableTick t = tower::CableReturnTick(Line5->Y2(), storeyTop(storey), LayoutScale);
    setCableEnd(t.cableEnd);
    if (!t.wound) return;
    Timer8->setEnabled(false);
    // After the top storey OnWound is not called, so no next question is asked while the
    // celebration runs.
    if (storey < storeyCount() - 1) {
        // The face restarts its bounce going up for the next celebration.
        faceUp = true;
        if (OnWound) OnWound();
    }
}

void TowerSite::FallTick() {
    const BlockTick t = tower::FallTick(Label3(Block)->Top(), storeyTop(storey), LayoutScale);
    moveBlock(t.blockTop, t.cableFollows);
    if (!t.landed) return;
    // The wrong block is shown as the storey it fell onto, so the collapse that follows starts
    // from that storey and takes it down first.
    showStorey(storey);
    Timer7->setEnabled(false);
    Image5->setVisible(false);
    if (OnFallen) OnFallen();
    Timer2->setEnabled(true);
}

void TowerSite::CollapseTick() {
    const tower::CollapseTick t = CollapseStep(storey);
    // Each 150 ms tick removes the present top storey and resets its colour, so a rebuilt tower
    // starts white.
    Label3(t.hide)->setVisible(false);
    Label3(t.hide)->setBackColor(towerSiteVb(0xFFFFFF));
    Label3Image(t.hide)->setVisible(false);
    if (t.done) {
        Timer2->setEnabled(false);
        // Once the ground storey is gone, the rubble appears, the core is hidden and the sunset
        // begins.
        Image4->setVisible(true);
        Timer5->setEnabled(true);
        Shape10->setVisible(false);
        return;
    }
    storey = t.nextStorey;
    Label3(storey)->setBackColor(towerSiteVb(0xFFFFFF));
    // The core shrinks to the new top storey.
    coreTo(storey);
}

void TowerSite::setSky(Sky sky) {
    // Unchanged means the sun moved without crossing a stage boundary, so the colours stay as they
    // are.
    if (sky == Sky::Unchanged) return;
    form_->setBackColor(towerSiteVb(SkyColour(sky)));
    for (Shape* c : Shape5.members()) c->setFillColor(towerSiteVb(CloudColour(sky)));
}

void TowerSite::SunsetTick() {
    // The border flash alternates on every 500 ms sunset tick.
    if (OnFlash) OnFlash(!borderFlash);
    borderFlash = !borderFlash;
    const double s = LayoutScale;
    // The sun's way is measured on the design side of the centring offset.
    const double left = Shape13->Left() - LayoutOffsetX;
    const tower::SunsetTick t = SunsetStep(left, s);
    if (t.sky == Sky::Night) {
        setSky(Sky::Night);
        // The last flash is set on, and night ends the sunset: the sun is hidden and its timer
        // stops before OnNight runs.
        if (OnFlash) OnFlash(true);
        Shape13->setVisible(false);
        Timer5->setEnabled(false);
        if (OnNight) OnNight();
        return;
    }
    Shape13->setLeft(t.sunLeft + LayoutOffsetX);
    Shape13->Tag = SetTagLeft(Shape13->Tag, Shape13->Left());
    setSky(t.sky);
}

void TowerSite::CelebrationTick() {
    // Every storey place in the layout, built or not, gets a fresh random colour on each 75 ms
    // tick.
    for (int k = 0; k < storeyCount(); ++k) Label3(k)->setBackColor(towerSiteVb(CelebrationColour(basic::Random::below(8))));
    const FaceTick t = CelebrationFaceStep(Image5->Height(), faceUp, LayoutScale);
    // The direction is kept between ticks so that the face keeps bouncing between its two limits.
    faceUp = t.up;
    Image5->setHeight(t.height);
    Image5->Tag = SetTagHeight(Image5->Tag, t.height);
}

} // namespace tower
