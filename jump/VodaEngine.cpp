/*
 * Runs the platform level on a colourprobe layer list that mirrors the map pieces, deciding
 * movement by the colours at probe points: red blocks walking and rising, any classified colour
 * under the man ends a fall, and black under him shrinks collapsing pieces. slots_ maps a kind and
 * index to a layer position, so setters on a missing piece do nothing. The constructor builds the
 * layers, water band, patrol limits and saved collapse shapes; then key handlers and tick methods
 * move the man, lift, floor, monsters, water and air bar, calling startFlash on hazards.
 */
#include "jump/VodaEngine.h"
#include "jump/VodaPictures.h"
#include <cmath>

namespace voda {

ProbeClass Classify(const QColor& c) {
    // Alpha is masked off; only exact pure red, blue or black match, and black must come from a
    // valid colour, so everything else is Other.
    const QRgb v = c.rgb() & 0xFFFFFF;
    if (v == 0xFF0000) return ProbeClass::Red;
    if (v == 0x0000FF) return ProbeClass::Blue;
    if (v == 0x000000 && c.isValid()) return ProbeClass::Black;
    return ProbeClass::Other;
}

namespace {
int engineKey(PieceKind k) { return int(k); }
bool strictOverlapX(const QRectF& a, double manLeft) {
    // Positive-width overlap of the man's span with the box; a box ending exactly at manLeft does
    // not overlap.
    return a.left() + a.width() > manLeft && manLeft + ManWidth > a.left();
}
} // namespace

Engine::Engine(const LevelMap& map, const LevelValues& values) : values_(values) {
    // Water goes behind everything, so it never hides a piece.
    for (const MapPiece& p : map.pieces)
        if (p.kind != PieceKind::Water) addLayer(p);
    if (values_.water) {
        if (const MapPiece* w0 = map.find(PieceKind::Water, 0)) {
            // The band is built upwards from the lowest element, 30 apart,
            // up to the level's limit; it starts full and falling.
            std::vector<MapPiece> band{*w0};
            // Tops go up by WaterStep until one is no lower than waterTopLimit, so the last
            // element may sit exactly at the limit.
            while (band.back().top > values_.waterTopLimit) {
                MapPiece next = band.back();
                next.index += 1;
                next.top -= WaterStep;
                band.push_back(next);
            }
            // Water indices double as slot indices, so floodTick can show and hide an element by
            // WaterLevel.
            WaterHighIndex = int(band.size()) - 1;
            WaterLevel = WaterHighIndex;
            // Added highest first, so index 0 ends up as the back-most layer of all.
            for (auto it = band.rbegin(); it != band.rend(); ++it) addLayer(*it);
        }
    }
    if (const MapPiece* m = map.find(PieceKind::Man)) StartLeft = m->left, StartTop = m->top;
    if (const MapPiece* f = map.find(PieceKind::Label1, values_.floorIndex)) {
        FloorLeftLimit = f->left;
        FloorRightLimit = f->left + values_.floorRange;
    }
    if (const MapPiece* m1 = map.find(PieceKind::Monster, 1)) {
        MonsterLeftLimit[0] = m1->left;
        // A negative monster1FixedRight means the right limit is the left plus monster1Range.
        MonsterRightLimit[0] = values_.monster1FixedRight >= 0 ? values_.monster1FixedRight
                                                               : m1->left + values_.monster1Range;
    }
    if (const MapPiece* m2 = map.find(PieceKind::Monster, 2)) {
        // Monster two's map position is its right limit; its range extends leftwards.
        MonsterLeftLimit[1] = m2->left - values_.monster2Range;
        MonsterRightLimit[1] = m2->left;
    }
    // Starting shapes are kept for restartAfterLostLife; indices missing from the map stay 0.
    CollapseHeights.assign(size_t(values_.collapseCount), 0);
    CollapseTops.assign(size_t(values_.collapseCount), 0);
    for (int k = 0; k < values_.collapseCount; ++k)
        if (const MapPiece* p = map.find(PieceKind::Label2, k)) {
            CollapseHeights[size_t(k)] = p->height;
            CollapseTops[size_t(k)] = p->top;
        }
    // Boxes start hidden until showBoxes reveals chosen places.
    for (int i = 0; i < BoxPlaces; ++i) setVisible(PieceKind::Box, i, false);
    setManPicture(ManStanding);
}

// Later layers lie further back, so call order sets drawing depth. A second piece with the same
// kind and index takes over the slot, while the earlier layer stays in the list.
int Engine::addLayer(const MapPiece& p) {
    colourprobe::Layer l;
    l.box = QRectF(p.left, p.top, p.width, p.height);
    l.visible = !p.hidden;
    l.opaque = !p.transparent;
    l.fill = p.colour;
    switch (p.kind) {
    // Only these kinds show a picture; others draw fill. Monster index 1 gets MonsterOne, any
    // other index MonsterTwo.
    case PieceKind::Monster: l.picture = &Picture(p.index == 1 ? MonsterOne : MonsterTwo); break;
    case PieceKind::Spike: l.picture = &Picture(SpikeDown); break;
    case PieceKind::UpSpike: l.picture = &Picture(SpikeUp); break;
    case PieceKind::Man: l.picture = &Picture(ManStanding); break;
    default: break;
    }
    const int s = int(layers_.size());
    layers_.push_back(l);
    pieces_.push_back({p.kind, p.index, l.box});
    slots_[{engineKey(p.kind), p.index}] = s;
    return s;
}

int Engine::slot(PieceKind kind, int index) const {
    auto it = slots_.find({engineKey(kind), index});
    // -1 means no piece of that kind and index was added; callers treat it as absent.
    return it == slots_.end() ? -1 : it->second;
}

QRectF Engine::box(PieceKind kind, int index) const {
    const int s = slot(kind, index);
    return s < 0 ? QRectF() : rect(s);
}

bool Engine::visible(PieceKind kind, int index) const {
    const int s = slot(kind, index);
    return s >= 0 && layers_[size_t(s)].visible;
}

void Engine::setBox(PieceKind kind, int index, const QRectF& r) {
    const int s = slot(kind, index);
    if (s >= 0) rect(s) = r;
}

void Engine::setVisible(PieceKind kind, int index, bool v) {
    const int s = slot(kind, index);
    if (s >= 0) layers_[size_t(s)].visible = v;
}

QColor Engine::colourAt(double x, double y) const {
    // Points outside every visible opaque layer read as White.
    return colourprobe::ColourAt(layers_, QPointF(x, y), White);
}

void Engine::placeMan(double left, double top) {
    const int s = slot(PieceKind::Man);
    if (s >= 0) rect(s).moveTo(left, top);
}

void Engine::setManPicture(int id) {
    manPicture_ = id;
    const int s = slot(PieceKind::Man);
    if (s >= 0) layers_[size_t(s)].picture = &Picture(id);
}

// --- the man ----------------------------------------------------------------

bool Engine::anyRed(double x, double y0, double d, int n, bool down) const {
    // Probes n points d apart, down a column from y0 when down is set, else along a row from x.
    for (int j = 0; j < n; ++j) {
        const double px = down ? x : x + d * j;
        const double py = down ? y0 + d * j : y0;
        if (probe(px, py) == ProbeClass::Red) return true;
    }
    return false;
}

void Engine::keyDown(int key) {
    const QRectF m = man();
    if (key == KeyLeft) {
        WalkingLeft = true;
        HeldKey = KeyLeft;
        // Probes a column Step beyond the man's left side, 11 points 45 apart from his top; any
        // red cancels the move.
        if (!anyRed(m.left() - Step, m.top(), 45, 11, true)) placeMan(m.left() - Step, m.top());
    } else if (key == KeyRight) {
        WalkingRight = true;
        HeldKey = KeyRight;
        if (!anyRed(m.left() + m.width() + Step, m.top(), 45, 11, true)) placeMan(m.left() + Step, m.top());
    } else if (key == KeyUp) {
        // A jump starts only when standing and not already jumping.
        if (!JumpOn && Standing) {
            JumpStep = 0;
            JumpOn = true;
        }
    }
}

void Engine::keyUp(int key) {
    if (key != KeyLeft && key != KeyRight) return;
    // Releasing either arrow stops both directions.
    WalkingLeft = WalkingRight = false;
    setManPicture(ManStanding);
    HeldKey = KeyNone;
}

void Engine::jumpTick() {
    DropOn = false;
    const QRectF m = man();
    // A blocked rise still counts: JumpStep runs 0 to 17, so a jump lasts 18 ticks before DropOn
    // hands over to dropTick.
    if (!anyRed(m.left(), m.top() - Step, 37, 11, false)) {
        placeMan(m.left(), m.top() - Step);
        Standing = false;
    }
    if (JumpStep == 17) {
        JumpStep = 0;
        JumpOn = false;
        DropOn = true;
    } else {
        ++JumpStep;
    }
}

void Engine::dropTick() {
    const QRectF m = man();
    // Past PlayBottom the man stands and stops falling.
    if (m.top() + m.height() > PlayBottom) {
        Standing = true;
        return;
    }
    for (int j = 0; j <= 10; ++j)
        if (probe(m.left() + 37 * j, m.top() + 515) != ProbeClass::Other) {
            Standing = true;
            return;
        }
    placeMan(m.left(), m.top() + Step);
    Standing = false;
}

void Engine::walkTick() {
    WalkTock = !WalkTock;
    if (WalkingLeft) setManPicture(WalkTock ? ManLeft2 : ManLeft1);
    if (WalkingRight) setManPicture(WalkTock ? ManRight2 : ManRight1);
}

// --- moving scenery --------------------------------------------------------

bool Engine::liftCarries(const QRectF& lift, const QRectF& m) const {
    // Carries only while the man's top is between 560 and 400 above the lift's top, exclusive.
    const bool inWindow = m.top() < lift.top() - 400 && m.top() > lift.top() - 560;
    if (!inWindow) return false;
    const bool within = m.left() >= lift.left() && m.left() + m.width() < lift.left() + lift.width();
    switch (values_.liftCarry) {
    case LiftCarry::Overlap: return strictOverlapX(lift, m.left());
    case LiftCarry::Within: return within;
    case LiftCarry::WithinDownStripUp:
        if (!LiftUp) return within;
        // Going up, the test is whether the strip from the man's left plus 175 to plus 200
        // overlaps the lift.
        return m.left() + 200 > lift.left() && m.left() + 175 < lift.left() + lift.width();
    }
    return false;
}

void Engine::liftTick() {
    const int s = slot(PieceKind::Label1, values_.liftIndex);
    if (s < 0) return;
    QRectF& lift = rect(s);
    double moved = 0;
    // At each end the lift turns round and does not move that tick.
    if (LiftUp) {
        if (lift.top() > values_.liftHighTop) moved = -LiftStep;
        else {
            LiftUp = false;
            return;
        }
    } else {
        if (lift.top() < values_.liftLowTop) moved = LiftStep;
        else {
            LiftUp = true;
            return;
        }
    }
    lift.translate(0, moved);
    const QRectF m = man();
    if (liftCarries(lift, m)) {
        placeMan(m.left(), m.top() + moved);
        return;
    }
    // A standing man whose top is off the Step grid, as after a lift ride, settles by SettleStep
    // only when all six points 74 apart, 500 below his top, are white.
    if (Standing && std::fmod(m.top(), Step) != 0) {
        for (int j = 0; j <= 5; ++j)
            if ((colourAt(m.left() + 74 * j, m.top() + 500).rgb() & 0xFFFFFF) != 0xFFFFFF) return;
        placeMan(m.left(), m.top() + SettleStep);
    }
}

void Engine::floorTick() {
    const int s = slot(PieceKind::Label1, values_.floorIndex);
    if (s < 0) return;
    QRectF& f = rect(s);
    const double step = values_.floorStep;
    // The floor turns on the tick after passing a limit and may overshoot it: limits 100 and 250
    // with step 40 give 100, 140, 180, 220, 260, then it turns.
    if (FloorRight) {
        if (f.left() < FloorRightLimit) f.translate(step, 0);
        else FloorRight = false;
    } else {
        if (f.left() > FloorLeftLimit) f.translate(-step, 0);
        else FloorRight = true;
    }
}

std::vector<int> Engine::collapseIndices() const {
    std::vector<int> out;
    // Indices 0 to collapseCount - 1 that have a piece in the map.
    for (int k = 0; k < values_.collapseCount; ++k)
        if (slot(PieceKind::Label2, k) >= 0) out.push_back(k);
    return out;
}

void Engine::collapseTick() {
    const QRectF m = man();
    bool black = false;
    // Probes the same 11 points dropTick does; without black nothing collapses.
    for (int j = 0; j <= 10 && !black; ++j) black = probe(m.left() + 37 * j, m.top() + 515) == ProbeClass::Black;
    if (!black) return;
    Standing = true;
    for (int k : collapseIndices()) {
        const int s = slot(PieceKind::Label2, k);
        if (!layers_[size_t(s)].visible) continue;
        QRectF& p = rect(s);
        // Only visible pieces under the man, in the same height window as a lift, shrink.
        if (!(strictOverlapX(p, m.left()) && m.top() < p.top() - 400 && m.top() > p.top() - 560)) continue;
        p.setTop(p.top() + CollapseStep);   // the bottom edge stays
        // Hidden once shorter than Step; restartAfterLostLife rebuilds it.
        if (p.height() < Step) layers_[size_t(s)].visible = false;
    }
}

// --- hazards -----------------------------------------------------------------

void Engine::monsterTick(int n) {
    const int s = slot(PieceKind::Monster, n);
    if (s < 0) return;
    // n is 1-based: monster 1 uses entry 0.
    const size_t i = size_t(n - 1);
    QRectF& mon = rect(s);
    // As with the floor, a turning tick neither moves nor tests contact.
    if (MonsterRight[i]) {
        if (mon.left() < MonsterRightLimit[i]) mon.translate(Step, 0);
        else {
            MonsterRight[i] = false;
            return;
        }
    } else {
        if (mon.left() > MonsterLeftLimit[i]) mon.translate(-Step, 0);
        else {
            MonsterRight[i] = true;
            return;
        }
    }
    const QRectF m = man();
    // The man's top plus ManFeet serves as his lower edge for this test.
    if (strictOverlapX(mon, m.left()) && m.top() + ManFeet > mon.top() && mon.top() + mon.height() > m.top())
        startFlash();
}

void Engine::spikeTick() {
    const QRectF m = man();
    for (int i = 0; i < values_.hangingSpikes; ++i) {
        const int s = slot(PieceKind::Spike, i);
        if (s < 0) continue;
        const QRectF& k = rect(s);
        // A hanging spike hits when the man's top lies strictly inside its height; a standing
        // spike, below, when his feet do.
        if (strictOverlapX(k, m.left()) && k.top() + k.height() > m.top() && m.top() > k.top()) startFlash();
    }
    const double feet = m.top() + m.height();
    for (int i = 0; i < values_.standingSpikes; ++i) {
        const int s = slot(PieceKind::UpSpike, i);
        if (s < 0) continue;
        const QRectF& k = rect(s);
        if (strictOverlapX(k, m.left()) && k.top() + k.height() > feet && feet > k.top()) startFlash();
    }
}

void Engine::setAir(double width) {
    const int s = slot(PieceKind::Air);
    if (s < 0) return;
    rect(s).setWidth(width);
    // Also reshows a bar that airTick hid.
    layers_[size_t(s)].visible = true;
}

void Engine::airTick() {
    const int s = slot(PieceKind::Air);
    if (s < 0) return;
    // AirDrainFactor comes from floodTick. Once the bar is no wider than one drain it is hidden
    // and startFlash is called on this and every later tick until setAir refills it.
    const double drain = AirStep * AirDrainFactor;
    QRectF& a = rect(s);
    if (a.width() > drain) {
        a.setWidth(a.width() - drain);
    } else {
        layers_[size_t(s)].visible = false;
        startFlash();
    }
}

void Engine::restartAfterLostLife() {
    for (int k : collapseIndices()) {
        const int s = slot(PieceKind::Label2, k);
        QRectF& p = rect(s);
        // Restores the saved top and height, keeping left and width.
        p = QRectF(p.left(), CollapseTops[size_t(k)], p.width(), CollapseHeights[size_t(k)]);
        layers_[size_t(s)].visible = true;
    }
    const int m2 = slot(PieceKind::Monster, 2);
    // Monster two is set so its right edge meets its right limit; monster one stays where it is.
    if (m2 >= 0) rect(m2).moveLeft(MonsterRightLimit[1] - rect(m2).width());
    placeMan(StartLeft, StartTop);
    setAir(AirFull);
}

// --- water --------------------------------------------------------------------

void Engine::floodTick() {
    if (!values_.water) return;
    // Water fills one element per tick up to WaterHighIndex, then drains one per tick; a turning
    // tick only changes direction.
    if (WaterFilling) {
        if (WaterLevel < WaterHighIndex) {
            ++WaterLevel;
            setVisible(PieceKind::Water, WaterLevel, true);
        } else {
            WaterFilling = false;
        }
    } else {
        // The element at waterLowMark stays shown, since draining stops once the level reaches it.
        if (WaterLevel <= values_.waterLowMark) {
            WaterFilling = true;
        } else {
            setVisible(PieceKind::Water, WaterLevel, false);
            --WaterLevel;
        }
    }
    // The drain rises to waterDrain while the man's top is lower than the current water element's
    // top.
    AirDrainFactor = man().top() > box(PieceKind::Water, WaterLevel).top() ? values_.waterDrain : 1;
}

// --- boxes -----------------------------------------------------------------------

void Engine::showBoxes(const std::array<int, 8>& places) {
    for (int i = 0; i < BoxPlaces; ++i) setVisible(PieceKind::Box, i, false);
    for (int j = 0; j < 8; ++j) {
        // Each choice j / 2 gets two boxes: places 0 and 1 take choice 0, places 2 and 3 choice 1,
        // and so on.
        BoxChoice[size_t(places[size_t(j)])] = j / 2;
        setVisible(PieceKind::Box, places[size_t(j)], true);
    }
}

bool Engine::touchesBox(int i) const {
    if (!boxShown(i)) return false;
    const QRectF b = box(PieceKind::Box, i);
    const QRectF m = man();
    // Uses the man's full height, unlike the ManFeet test for monsters.
    return strictOverlapX(b, m.left()) && b.top() + b.height() > m.top() && m.top() + m.height() > b.top();
}

} // namespace voda
