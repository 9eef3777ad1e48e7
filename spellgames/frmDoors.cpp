/*
 * Runs a maze game in which the player walks through coloured rooms and must answer a question
 * from the match file to get each door open. The question is a choice list, an unscrambled word or
 * typed letters. build() creates every control in code. Form_Load checks the answers, sets up the
 * doors::World and question cycle, and draws the first room. Timers drive every animation. Turns
 * chain through prepareFrame and TurnFrameTimer. A door click raises a key (Timer6), then either
 * opens the door at once when a pass is held or shows a panel. Closing a panel with opened set
 * starts the door opening (Timer1) and the pass-through frames that move the player. The skull,
 * the wandering pass and the catch flash run on Timer2 to Timer5, and each panel keeps its round
 * state (clock, unscramble, typed) between its handlers.
 */
#include "spellgames/frmDoors.h"
#include "boardgames/BoardKit.h"
#include "match/ExercisePictures.h"
#include "platform/Basic.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Line.h"
#include "platform/MediaPlayer.h"
#include "platform/PictureBox.h"
#include "platform/Shape.h"
#include "platform/Timer.h"
#include "shell/LayoutTag.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/TextFitting.h"
#include "spellgames/DoorsPictures.h"
#include "spellgames/SpellingKit.h"
#include <QPointer>
#include <cmath>

using wordgames::KeyGroup;

namespace {
// Design size of the form in layout units; the build code places everything in these units, and
// later moves multiply by LayoutScale and add LayoutOffsetX.
constexpr double DoorsFormWidth = 12000;
constexpr double DoorsFormHeight = 8715;
const QColor DoorsWhite(255, 255, 255);
const QColor DoorsBlack(0, 0, 0);
// Backgrounds of the catch flash, indexed by the value world.flashTick() returns while it is
// non-negative, so that value must stay within 0..4.
constexpr long DoorsFlashColours[5] = {0xFF, 0xFFFF, 0x80FF, 0x80, 0xFFFFFF};
// Fill of an unlit strike light; setLights resets all five lights of a panel to it when a round
// starts.
constexpr long DoorsLightOff = 0xFFFFC0;

::Line* doorsLine(Form* f, Control* box, const QString& name, int index, double x1, double y1, double x2, double y2,
                  int width = 4, const QColor& colour = DoorsWhite) {
    // Creates a line on the form, or inside box when one is given, white and 4 wide unless told
    // otherwise.
    auto* l = new ::Line(f, name, index);
    if (box) l->setContainer(box);
    l->setEnds(x1, y1, x2, y2);
    l->setBorderWidth(width);
    l->setBorderColor(colour);
    return l;
}

Shape* doorsBox(Form* f, Control* box, const QString& name, int index, double left, double top, double w, double h,
                const QColor& fill, const QColor& border, int shape = 0, bool filled = true) {
    // With filled set the shape gets a solid fill and an opaque back; with it cleared only the
    // border is drawn, as for the clock face pbqtShape1.
    auto* s = new Shape(f, name, index);
    if (box) s->setContainer(box);
    s->Move(left, top, w, h);
    s->setShape(shape);
    s->setFillStyle(filled ? 0 : 1);
    s->setFillColor(fill);
    s->setBackStyle(filled ? 1 : 0);
    s->setBackColor(fill);
    s->setBorderColor(border);
    return s;
}

Label* doorsLabel(Form* f, Control* box, const QString& name, int index, double left, double top, double w, double h,
                  const kit::LabelLook& look) {
    // The label is made by kit::MakeLabel on the form and then moved into box when one is given.
    Label* l = kit::MakeLabel(f, name, index, left, top, w, h, look);
    if (box) l->setContainer(box);
    return l;
}

Image* doorsImage(Form* f, Control* box, const QString& name, int index, double left, double top, double w, double h,
                  const QString& picture, bool visible = true) {
    // The panels pass an empty source here and load their picture later with kit::LoadCellPicture,
    // so these images start without a drawing.
    auto* img = new Image(f, name, index);
    if (box) img->setContainer(box);
    img->setStretch(true);
    img->Move(left, top, w, h);
    // Drawn when first shown, at its shown size, and shared with the
    // pictures of the same drawing and size.
    img->setPictureSource(picture);
    img->setVisible(visible);
    return img;
}
Image* doorsImage(Form* f, Control* box, const QString& name, int index, double left, double top, double w, double h,
                  const QPixmap& pic, bool visible = true) {
    // For pictures already in memory: the image is built with no source, and the pixmap is set
    // only when it is not null.
    Image* img = doorsImage(f, box, name, index, left, top, w, h, QString(), visible);
    if (!pic.isNull()) img->setPicture(pic);
    return img;
}

// The floor and ceiling of a wall running from a corner to the view's edge.
double doorsAlong(double x, double cx, double cy, double edgeX, double edgeY) {
    // The y on the straight line through (cx, cy) and (edgeX, edgeY) at x. For cx 6000, cy 840,
    // edgeX 0, edgeY 0, x 3840 the fraction is -2160 / -6000 = 0.36, so y = 840 - 840 * 0.36 =
    // 537.6. Divides by edgeX - cx, so the edge must not share the corner's x.
    return cy + (edgeY - cy) * (x - cx) / (edgeX - cx);
}
} // namespace

// Turns the long colour values used throughout this form into a QColor through LongToColor.
QColor frmDoors::Vb(long colour) { return LongToColor(colour); }

// Every control is created here; the game state itself waits for Form_Load, which may still
// decline the data.
frmDoors::frmDoors() : ActivityForm(QStringLiteral("frmDoors")) { build(); }
frmDoors::~frmDoors() = default;

void frmDoors::build() {
    setCaption("Doors");
    Move(0, 0, DoorsFormWidth, DoorsFormHeight);
    HelpText = -128;
    TimedGame = true;
    SteppedLayout = true;
    setFrontRule(FrontRule::ByKindCode);
    // The order matters: the timers must exist before buildFrames, because each turn frame stores
    // its timer. The panels must exist before the button loops below set their Click handlers.
    buildRoom();
    buildMap();

    Command1 = new CommandButton(this, "Command1");
    Command1->Move(10440, 6720, 1095, 375);
    Command2 = new CommandButton(this, "Command2");
    Command2->Move(10440, 7200, 1095, 375);
    ResizePic = doorsImage(this, nullptr, "ResizePic", -1, 9720, 6720, 375, 375, exercisepictures::Resize());
    HelpPic = doorsImage(this, nullptr, "HelpPic", -1, 9720, 7200, 375, 375, exercisepictures::Help());
    blankbutton = new CommandButton(this, "blankbutton");
    // Parked far off the form so it never shows; the shell receives it through attachBlankButton.
    blankbutton->Move(-2000, -2000, 100, 100);
    // The key that rises over the door after a door click; Timer6 moves it and hides it again when
    // the rise ends.
    Image17 = doorsImage(this, nullptr, "Image17", -1, 5760, 6480, 720, 720, doors::pictures::ItemPath("rising_key"),
                         false);

    // Every timer starts disabled. Timer7 gets an empty handler, since it is only handed to
    // attachPlacementTimer.
    auto timer = [this](const char* name, int interval, std::function<void()> fn) {
        auto* t = new Timer(this, name);
        t->setInterval(interval);
        t->setEnabled(false);
        t->TimerEvent = std::move(fn);
        return t;
    };
    // Intervals are in milliseconds. Timer1 opens the door, Timer2 moves the skull (its interval
    // is replaced by world.skullInterval in Form_Load), Timer3 ends a held pass, Timer4 hops a
    // lying pass, Timer5 flashes a catch and Timer6 raises the key.
    Timer1 = timer("Timer1", 25, [this] { Timer1_Timer(); });
    Timer2 = timer("Timer2", 30000, [this] { Timer2_Timer(); });
    Timer3 = timer("Timer3", 30000, [this] { Timer3_Timer(); });
    Timer4 = timer("Timer4", 15000, [this] { Timer4_Timer(); });
    Timer5 = timer("Timer5", 50, [this] { Timer5_Timer(); });
    Timer6 = timer("Timer6", 15, [this] { Timer6_Timer(); });
    Timer7 = timer("Timer7", 500, {});
    pbthroughTimer1 = timer("pbthroughTimer1", 250, [this] { pbthroughTimer1_Timer(); });
    pbthroughTimer2 = timer("pbthroughTimer2", 250, [this] { pbthroughTimer2_Timer(); });
    // The three turn-frame timers share TurnFrameTimer, which tells from the frame's address which
    // one fired.
    pbpreturnTimer1 = timer("pbpreturnTimer1", 150, [this] { TurnFrameTimer(pbpreturn); });
    pbturnTimer1 = timer("pbturnTimer1", 150, [this] { TurnFrameTimer(pbturn); });
    postturnTimer1 = timer("postturnTimer1", 150, [this] { TurnFrameTimer(pbpostturn); });
    pbqtTimer1 = timer("pbqtTimer1", 500, [this] { pbqtTimer1_Timer(); });
    pbqt3Timer1 = timer("pbqt3Timer1", 5000, [this] { pbqt3Timer1_Timer(); });
    // The second and third timers of each panel close it: after 3 s without opening the door
    // (after a failure), or after 0.5 s opening it (after a solve).
    pbqt3Timer2 = timer("pbqt3Timer2", 3000, [this] { ClosePanel(doors::Panel::Unscramble, false); });
    pbqt3Timer3 = timer("pbqt3Timer3", 500, [this] { ClosePanel(doors::Panel::Unscramble, true); });
    pbqt3Timer4 = timer("pbqt3Timer4", 10, [this] { pbqt3Timer4_Timer(); });
    pbqt1Timer2 = timer("pbqt1Timer2", 3000, [this] { ClosePanel(doors::Panel::Typed, false); });
    pbqt1Timer3 = timer("pbqt1Timer3", 500, [this] { ClosePanel(doors::Panel::Typed, true); });
    pbqt1Timer4 = timer("pbqt1Timer4", 5000, [this] { pbqt1Timer4_Timer(); });

    buildFrames();
    buildChoicePanel();
    buildUnscramblePanel();
    buildTypedPanel();

    attachRestartButton(Command1);
    attachReturnButton(Command2);
    attachHelpPic(HelpPic);
    attachResizePic(ResizePic);
    attachPlacementTimer(Timer7);
    attachBlankButton(blankbutton);
    // The restart and return buttons of the three panels act like Command1 and Command2; Form_Load
    // copies those captions onto them.
    for (CommandButton* b : {qtCommand1, qt3Command1, qt2Command1}) b->Click = [this] { RestartActivity(); };
    for (CommandButton* b : {qtCommand2, qt3Command2, qt2Command2}) b->Click = [this] { ReturnToFront(); };
}

void frmDoors::buildRoom() {
    // Eight segments outline the room: the back wall is the rectangle from 2880 to 9000 across and
    // 840 to 5640 down, with diagonals running from its corners towards the form's corners.
    const double back[8][4] = {{0, 0, 2880, 840},       {9000, 840, 10200, 480}, {9000, 5640, 11880, 8160},
                               {2880, 840, 9000, 840},  {9000, 840, 9000, 5640}, {2880, 5640, 9000, 5640},
                               {2880, 840, 2880, 5640}, {2880, 5640, 0, 8160}};
    for (int i = 0; i < 8; ++i)
        Line1.add(doorsLine(this, nullptr, "Line1", i, back[i][0], back[i][1], back[i][2], back[i][3]));
    // The door ahead.
    Shape5 = doorsBox(this, nullptr, "Shape5", -1, 6000, 1920, 15, 3735, DoorsBlack, DoorsWhite);
    // The frame of the door ahead; entry 2 is the centre line between the leaves, drawn thinner
    // and black.
    const double front[4][4] = {{4800, 1920, 7200, 1920}, {4800, 1920, 4800, 5640}, {6000, 1920, 6000, 5610},
                                {7200, 1920, 7200, 5640}};
    for (int i = 0; i < 4; ++i)
        Line2.add(doorsLine(this, nullptr, "Line2", i, front[i][0], front[i][1], front[i][2], front[i][3],
                            i == 2 ? 2 : 4, i == 2 ? DoorsBlack : DoorsWhite));
    // The two handles, one on each side of the centre line; Timer1 moves them outward with the
    // opening.
    for (int i = 0; i < 2; ++i)
        Shape2.add(doorsBox(this, nullptr, "Shape2", i, i == 0 ? 5640 : 6120, 3840, 255, 255, DoorsWhite, DoorsWhite));
    // The doors of the side walls.
    const double left[4][4] = {{2160, 1800, 2160, 6240}, {1560, 1680, 1560, 6810}, {840, 1560, 840, 7440},
                               {2160, 1800, 840, 1560}};
    const double right[4][4] = {{9720, 1800, 9720, 6240}, {10320, 1680, 10320, 6810}, {11040, 1680, 11040, 7440},
                                {9720, 1800, 10200, 1680}};
    for (int i = 0; i < 4; ++i) {
        Line3.add(doorsLine(this, nullptr, "Line3", i, left[i][0], left[i][1], left[i][2], left[i][3]));
        Line4.add(doorsLine(this, nullptr, "Line4", i, right[i][0], right[i][1], right[i][2], right[i][3]));
    }
    Shape3.add(doorsBox(this, nullptr, "Shape3", 0, 1200, 4080, 255, 495, DoorsWhite, DoorsWhite));
    Shape3.add(doorsBox(this, nullptr, "Shape3", 1, 1680, 3960, 255, 435, DoorsWhite, DoorsWhite));
    Shape4.add(doorsBox(this, nullptr, "Shape4", 0, 9960, 3960, 255, 435, DoorsWhite, DoorsWhite));
    Shape4.add(doorsBox(this, nullptr, "Shape4", 1, 10440, 4080, 255, 495, DoorsWhite, DoorsWhite));

    // The compass plate, then the turn and door pictures.
    for (int i = 0; i < 3; ++i)
        Shape6.add(doorsBox(this, nullptr, "Shape6", i, 5160, 6000 + 45 * i, 1695, 615, Vb(0x404040), Vb(0x404040)));
    // One compass picture for each facing 0..3, with only facing 0 shown at the start; showCompass
    // keeps exactly one of them showing.
    for (int d = 0; d < 4; ++d)
        Image4.add(doorsImage(this, nullptr, "Image4", d, d == 3 ? 5640 : 5610, 6090, 795, 405,
                              doors::pictures::CompassPath(d), d == 0));
    // The turn and door pictures exist once for each room style 1..5. Only the one for the current
    // room's doors::RoomStyle is ever shown, so every index gets the same click handler.
    for (int s = 1; s <= 5; ++s) {
        Image1.add(doorsImage(this, nullptr, "Image1", s, 3000, 6600, 1800, 1335, doors::pictures::TurnLeftPath(s), false));
        Image2.add(doorsImage(this, nullptr, "Image2", s, 7200, 6600, 1800, 1335, doors::pictures::TurnRightPath(s), false));
        Image3.add(doorsImage(this, nullptr, "Image3", s, 5130, 6840, 1800, 1335, doors::pictures::DoorPath(s), false));
        Image1(s)->Click = [this] { TurnClick(true); };
        Image2(s)->Click = [this] { TurnClick(false); };
        Image3(s)->Click = [this] { DoorClick(); };
    }
}

void frmDoors::buildMap() {
    for (int i = 0; i < 3; ++i) {
        // The three life pictures share one place, and only index 0 shows at first. The key and
        // bag slots stand in three columns 480 apart, with the found key and bag pictures laid
        // over them, hidden until showFound.
        Image16.add(doorsImage(this, nullptr, "Image16", i, 1680, 0, 375, 375, doors::pictures::ItemPath("life"), i == 0));
        Image11.add(doorsImage(this, nullptr, "Image11", i, 120 + 480 * i, 0, 375, 375,
                               doors::pictures::ItemPath("slot_key")));
        Image12.add(doorsImage(this, nullptr, "Image12", i, 120 + 480 * i, 360, 375, 375,
                               doors::pictures::ItemPath("slot_bag")));
        Image13.add(doorsImage(this, nullptr, "Image13", i, 120 + 480 * i, 0, 375, 375, doors::pictures::ItemPath("key"),
                               false));
        Image14.add(doorsImage(this, nullptr, "Image14", i, 120 + 480 * i, 360, 375, 375, doors::pictures::ItemPath("bag"),
                               false));
    }
    // One look for the level caption (Label2) and the score (Label1) in the top bar.
    const kit::LabelLook top{.caption = "0", .font = "Arial", .size = 15.75, .bold = true, .fore = DoorsWhite,
                             .align = 0, .backStyle = 0};
    Label2 = doorsLabel(this, nullptr, "Label2", -1, 3480, 0, 1935, 375, top);
    Label1 = doorsLabel(this, nullptr, "Label1", -1, 6840, 0, 2415, 375, top);
    // White backing behind the map squares.
    Shape9 = doorsBox(this, nullptr, "Shape9", -1, 9330, -15, 2565, 2550, DoorsWhite, DoorsWhite);
    // One map square for each room 1..RoomCount, 360 wide, at its column and row from 9360 across,
    // filled with the room's colour. placeOnSquare and placeFacingLine read these squares'
    // positions.
    for (int r = 1; r <= doors::RoomCount; ++r) {
        Shape* sq = doorsBox(this, nullptr, "Shape1", r, 9360 + 360 * doors::ColumnOf(r), 360 * doors::RowOf(r), 360,
                             360, Vb(doors::RoomColour(r)), DoorsWhite);
        Shape1.add(sq);
    }
    // The keys and bags on the map start at the map's corner; showItems moves each onto its room
    // or hides it.
    for (int k = 1; k <= 3; ++k) {
        Image5.add(doorsImage(this, nullptr, "Image5", k, 9370, 10, 345, 345, doors::pictures::ItemPath("key")));
        Image6.add(doorsImage(this, nullptr, "Image6", k, 9370, 10, 345, 345, doors::pictures::ItemPath("bag")));
    }
    // The skull, the pass (hidden until placed), the marker of the player's room and the red side
    // of that marker that shows the facing.
    Image8 = doorsImage(this, nullptr, "Image8", -1, 9370, 10, 345, 345, doors::pictures::ItemPath("skull"));
    Image7 = doorsImage(this, nullptr, "Image7", -1, 9360, 10, 345, 345, doors::pictures::ItemPath("pass"), false);
    Image15 = doorsImage(this, nullptr, "Image15", -1, 9360, 0, 360, 360, doors::pictures::ItemPath("marker"));
    Line5 = doorsLine(this, nullptr, "Line5", -1, 9360, 0, 9720, 0, 2, Vb(0xFF));
}

frmDoors::TurnFrame frmDoors::buildTurnFrame(const char* name, double cx, double ct, double cb, const double lp[3],
                                             const double rp[3], Timer* timer) {
    // A turn frame is a form-sized picture box parked just below the form and hidden. It shows two
    // walls meeting in a corner at x = cx, from ct to cb, with a door on each wall. The three
    // frames differ only in the corner and post positions, so showing them one after another
    // swings the view. Form_Load moves the boxes onto the form, and prepareFrame shows them.
    TurnFrame f;
    f.timer = timer;
    f.box = new PictureBox(this, name);
    f.box->setBorderStyle(0);
    f.box->Move(0, DoorsFormHeight + 200, DoorsFormWidth, DoorsFormHeight);
    f.box->setVisible(false);
    // The frame's own name prefixes every control inside it, which keeps the three frames'
    // controls apart.
    const QString n = QString::fromLatin1(name);
    // Two walls meeting in the corner.
    const double walls[6][4] = {{cx, ct, cx, cb}, {0, 0, cx, ct}, {cx, ct, 12000, 0},
                                {0, 8160, cx, cb}, {cx, cb, 11880, 8160}, {cx, cb, cx, cb}};
    for (int i = 0; i < 5; ++i) doorsLine(this, f.box, n + "Line1", i, walls[i][0], walls[i][1], walls[i][2], walls[i][3]);
    // A door on each part: three posts from the floor, a lintel, a handle.
    auto doorSet = [&](const double posts[3], double edgeX, const QString& lineName, const QString& shapeName,
                       std::vector<Control*>& set) {
        double tops[3], bottoms[3];
        for (int i = 0; i < 3; ++i) {
            const double ceil = doorsAlong(posts[i], cx, ct, edgeX, 0);
            const double floor = doorsAlong(posts[i], cx, cb, edgeX, 8160);
            bottoms[i] = floor;
            tops[i] = ceil + (floor - ceil) * 0.22;
            set.push_back(doorsLine(this, f.box, lineName, i, posts[i], tops[i], posts[i], bottoms[i], i == 1 ? 2 : 4,
                                    i == 1 ? DoorsBlack : DoorsWhite));
        }
        // The lintel joins the tops of the outer posts 0 and 2.
        set.push_back(doorsLine(this, f.box, lineName, 3, posts[0], tops[0], posts[2], tops[2]));
        // Each handle sits midway between two neighbouring posts, shifted 128 left to centre its
        // 255 width, at the mean height of those posts' tops and bottoms; the second handle is 60
        // taller.
        for (int h = 0; h < 2; ++h) {
            const double x = (posts[h] + posts[h + 1]) / 2 - 128;
            const double y = (tops[h] + bottoms[h] + tops[h + 1] + bottoms[h + 1]) / 4;
            set.push_back(doorsBox(this, f.box, shapeName, h, x, y, 255, 255 + 60 * h, DoorsWhite, DoorsWhite));
        }
    };
    // The left door runs along the wall to the left edge and the right door along the wall to x
    // 12000. The collected sets are what prepareFrame shows or hides.
    doorSet(lp, 0, n + "Line3", n + "Shape3", f.leftSet);
    doorSet(rp, 12000, n + "Line2", n + "Shape2", f.rightSet);
    return f;
}

void frmDoors::buildFrames() {
    // Post positions for the three frames, whose corners stand at 8160, 6000 and 3720; showing
    // them in turn moves the corner across the view.
    const double preL[3] = {5760, 4440, 3120}, preR[3] = {9240, 10080, 10920};
    const double turnL[3] = {3840, 2760, 1560}, turnR[3] = {8040, 9120, 10320};
    const double postL[3] = {2640, 1800, 960}, postR[3] = {6240, 7560, 8880};
    pbpreturn = buildTurnFrame("pbpreturn", 8160, 960, 5760, preL, preR, pbpreturnTimer1);
    pbturn = buildTurnFrame("pbturn", 6000, 840, 5640, turnL, turnR, pbturnTimer1);
    pbpostturn = buildTurnFrame("pbpostturn", 3720, 960, 5760, postL, postR, postturnTimer1);

    // The view through an open door. pbthroughTimer1 shows the full black cover Shape8 after 250
    // ms, and pbthroughTimer2 then moves the player.
    pbthrough = new PictureBox(this, "pbthrough");
    pbthrough->setBorderStyle(0);
    pbthrough->Move(0, DoorsFormHeight + 200, DoorsFormWidth, DoorsFormHeight);
    pbthrough->setVisible(false);
    const double outer[8][4] = {{720, 240, 11760, 240},  {11760, 240, 11760, 8040}, {720, 8040, 11760, 8040},
                                {720, 240, 720, 8040},   {0, 0, 720, 240},          {12000, 0, 11760, 240},
                                {0, 8715, 720, 8040},    {12000, 8715, 11760, 8040}};
    for (int i = 0; i < 8; ++i)
        doorsLine(this, pbthrough, "pbthroughLine1", i, outer[i][0], outer[i][1], outer[i][2], outer[i][3]);
    doorsBox(this, pbthrough, "pbthroughShape5", -1, 4440, 1320, 3735, 6735, DoorsBlack, DoorsWhite);
    const double frame[3][4] = {{3960, 1320, 8640, 1320}, {3960, 1320, 3960, 8040}, {8640, 1320, 8640, 8040}};
    for (int i = 0; i < 3; ++i)
        doorsLine(this, pbthrough, "pbthroughLine2", i, frame[i][0], frame[i][1], frame[i][2], frame[i][3]);
    doorsBox(this, pbthrough, "pbthroughShape2", 0, 3840, 4920, 495, 495, DoorsWhite, DoorsWhite);
    doorsBox(this, pbthrough, "pbthroughShape2", 1, 8280, 4920, 495, 495, DoorsWhite, DoorsWhite);
    pbthroughShape8 = doorsBox(this, pbthrough, "pbthroughShape8", -1, 0, 0, DoorsFormWidth, DoorsFormHeight,
                               DoorsBlack, DoorsBlack);
    pbthroughShape8->setVisible(false);
}

void frmDoors::buildChoicePanel() {
    // The choice panel holds a text prompt over a white cover, a picture prompt with its white
    // backing, and a sound player. It also has ten rows, each a number label (pbqtLabel3) with an
    // answer label (pbqtLabel2) over it, nine picture cells for picture answers, and a clock face
    // with a hand and a centre.
    pbqt = new PictureBox(this, "pbqt");
    pbqt->setBorderStyle(0);
    pbqt->Move(0, DoorsFormHeight + 200, DoorsFormWidth, DoorsFormHeight);
    pbqt->setVisible(false);
    l1cover = doorsLabel(this, pbqt, "l1cover", -1, 2040, 480, 7815, 735,
                         {.back = DoorsWhite, .backStyle = 1});
    pbqtLabel1 = doorsLabel(this, pbqt, "pbqtLabel1", -1, 2040, 480, 7815, 735,
                            {.caption = "Question", .font = "Arial", .size = 20.25, .bold = true, .align = 2,
                             .backStyle = 0});
    pbqtLabel4 = doorsLabel(this, pbqt, "pbqtLabel4", -1, 4943, 150, 1995, 1995,
                            {.back = DoorsWhite, .backStyle = 1, .visible = false});
    pbqtImage1 = doorsImage(this, pbqt, "pbqtImage1", -1, 4980, 180, 1935, 1935, QString(), false);
    pbqtMediaPlayer1 = new MediaPlayer(this, "pbqtMediaPlayer1");
    pbqtMediaPlayer1->setContainer(pbqt);
    pbqtMediaPlayer1->Move(4800, 600, 2295, 690);
    pbqtMediaPlayer1->setVisible(false);
    // For a sound prompt ShowChoicePanel leaves the clock stopped, and it starts here when the
    // sound ends, but only while the panel is still shown.
    pbqtMediaPlayer1->EndOfStream = [this] {
        if (pbqt->Visible()) pbqtTimer1->setEnabled(true);
    };
    // Row numbers 1 to 9 get a leading space so they line up with "10".
    for (int i = 0; i < 10; ++i) {
        Label* row = doorsLabel(this, pbqt, "pbqtLabel3", i, 3240, 1530 + 630 * i, 5415, 525,
                                {.caption = i < 9 ? " " + QByteArray::number(i + 1) : QByteArray("10"),
                                 .font = "Arial", .size = 9.75, .bold = true, .fore = Vb(0xFF), .back = DoorsWhite,
                                 .backStyle = 1});
        Label* text = doorsLabel(this, pbqt, "pbqtLabel2", i, 3480, 1530 + 630 * i, 5175, 525,
                                 {.font = "Arial", .size = 15.75, .bold = true, .back = DoorsWhite, .align = 2,
                                  .backStyle = 0});
        // A number-label click passes true, and ChoiceClick ignores it for picture answers, where
        // the number only marks a cell's corner.
        row->Click = [this, i] { ChoiceClick(i, true); };
        text->Click = [this, i] { ChoiceClick(i, false); };
        pbqtLabel3.add(row);
        pbqtLabel2.add(text);
    }
    for (int i = 0; i < 9; ++i) {
        // Nine picture cells in a 3 by 3 grid, with columns 2096.5 apart and rows 2040 apart.
        Image* pic = doorsImage(this, pbqt, "pbqtImage2", i, 3000 + 2096.5 * (i % 3), 1560 + 2040 * (i / 3), 1695,
                                1695, QString(), false);
        pic->Click = [this, i] { ChoiceClick(i, false); };
        pbqtImage2.add(pic);
    }
    pbqtShape1 = doorsBox(this, pbqt, "pbqtShape1", -1, 10320, 120, 1335, 1335, DoorsWhite, DoorsWhite, 3, false);
    pbqtShape1->setBorderWidth(4);
    pbqtLine1 = doorsLine(this, pbqt, "pbqtLine1", -1, 10980, 180, 10980, 780, 3);
    pbqtShape2 = doorsBox(this, pbqt, "pbqtShape2", -1, 10920, 720, 135, 135, Vb(0xFF), DoorsWhite, 3);
    qtCommand1 = new CommandButton(this, "qtCommand1");
    qtCommand2 = new CommandButton(this, "qtCommand2");
    for (CommandButton* b : {qtCommand1, qtCommand2}) b->setContainer(pbqt);
    qtCommand1->Move(10440, 6720, 1095, 375);
    qtCommand2->Move(10440, 7200, 1095, 375);
}

void frmDoors::buildUnscramblePanel() {
    pbqt3 = new PictureBox(this, "pbqt3");
    pbqt3->setBorderStyle(0);
    pbqt3->Move(0, DoorsFormHeight + 200, DoorsFormWidth, DoorsFormHeight);
    pbqt3->setVisible(false);
    pbqt3Label3 = doorsLabel(this, pbqt3, "pbqt3Label3", -1, 4890, 1520, 2115, 2115,
                             {.back = DoorsWhite, .backStyle = 1, .visible = false});
    pbqt3Image1 = doorsImage(this, pbqt3, "pbqt3Image1", -1, 4913, 1560, 2055, 2055, QString(), false);
    pbqt3Label1 = doorsLabel(this, pbqt3, "pbqt3Label1", -1, 240, 2160, 11535, 735,
                             {.caption = "Question", .font = "Arial", .size = 27.75, .bold = true, .back = DoorsWhite,
                              .align = 2, .backStyle = 1});
    pbqt3MediaPlayer1 = new MediaPlayer(this, "pbqt3MediaPlayer1");
    pbqt3MediaPlayer1->setContainer(pbqt3);
    pbqt3MediaPlayer1->Move(4800, 2160, 2295, 690);
    pbqt3MediaPlayer1->setVisible(false);
    pbqt3MediaPlayer1->EndOfStream = [this] {
        // The strike timer starts only if the round is still going when the sound ends.
        if (pbqt3->Visible() && !unscramble.failed() && !unscramble.solved()) pbqt3Timer1->setEnabled(true);
    };
    pbqt3Label4 = doorsLabel(this, pbqt3, "pbqt3Label4", -1, 240, 3960, 11535, 735,
                             {.back = DoorsWhite, .backStyle = 1});
    // The answer line built up as tiles land; it sizes itself to its text.
    pbqt3Label2 = doorsLabel(this, pbqt3, "pbqt3Label2", -1, 5865, 3960, 165, 660,
                             {.font = "Arial", .size = 27.75, .bold = true, .align = 2, .backStyle = 0});
    pbqt3Label2->setAutoSize(true);
    // The tray strip behind the tiles; fitUnscrambleTexts sets its width to fit them.
    pbqt3Label7 = doorsLabel(this, pbqt3, "pbqt3Label7", -1, 0, 5880, 11895, 765, {.backStyle = 0});
    // The model tile, index 0, stays hidden; Form_Load loads tiles 1 to 10 from it.
    Label* model = doorsLabel(this, pbqt3, "pbqt3Label6", 0, 360, 4200, 1785, 660,
                              {.caption = "Label6", .font = "Arial", .size = 27.75, .bold = true, .back = DoorsWhite,
                               .align = 2, .backStyle = 1, .visible = false});
    model->setAutoSize(true);
    pbqt3Label6.add(model);
    // Five strike lights; a wrong tile or a lapse of time lights the next one.
    const double lefts[5] = {2520, 4080, 5633, 7200, 8760};
    for (int i = 0; i < 5; ++i)
        pbqt3Shape3.add(doorsBox(this, pbqt3, "pbqt3Shape3", i, lefts[i], 240, 615, 615, Vb(DoorsLightOff), DoorsWhite, 3));
    qt3Command1 = new CommandButton(this, "qt3Command1");
    qt3Command2 = new CommandButton(this, "qt3Command2");
    for (CommandButton* b : {qt3Command1, qt3Command2}) b->setContainer(pbqt3);
    qt3Command1->Move(10440, 6720, 1095, 375);
    qt3Command2->Move(10440, 7200, 1095, 375);
}

void frmDoors::buildTypedPanel() {
    pbqt2 = new PictureBox(this, "pbqt2");
    pbqt2->setBorderStyle(0);
    pbqt2->Move(0, DoorsFormHeight + 200, DoorsFormWidth, DoorsFormHeight);
    pbqt2->setVisible(false);
    pbqt1Label7 = doorsLabel(this, pbqt2, "pbqt1Label7", -1, 4890, 1650, 2115, 2115,
                             {.back = DoorsWhite, .backStyle = 1, .visible = false});
    pbqt1Image1 = doorsImage(this, pbqt2, "pbqt1Image1", -1, 4913, 1680, 2055, 2055, QString(), false);
    pbqt1Label1 = doorsLabel(this, pbqt2, "pbqt1Label1", -1, 240, 2160, 11535, 735,
                             {.caption = "Question", .font = "Arial", .size = 27.75, .bold = true, .back = DoorsWhite,
                              .align = 2, .backStyle = 1});
    pbqt1MediaPlayer1 = new MediaPlayer(this, "pbqt1MediaPlayer1");
    pbqt1MediaPlayer1->setContainer(pbqt2);
    pbqt1MediaPlayer1->Move(4800, 2160, 2295, 690);
    pbqt1MediaPlayer1->setVisible(false);
    pbqt1MediaPlayer1->EndOfStream = [this] {
        // The strike timer starts only if the round is neither failed nor solved when the sound
        // ends.
        if (pbqt2->Visible() && !typed.failed() && !typed.solvedFlag) pbqt1Timer4->setEnabled(true);
    };
    pbqt1Label44 = doorsLabel(this, pbqt2, "pbqt1Label44", -1, 240, 4200, 11535, 735,
                              {.back = DoorsWhite, .backStyle = 1});
    // The masked answer the player fills in by typing.
    pbqt1Label5 = doorsLabel(this, pbqt2, "pbqt1Label5", -1, 225, 4320, 11535, 615,
                             {.font = "Arial", .size = 27.75, .bold = true, .fore = DoorsBlack, .align = 2,
                              .backStyle = 0});
    const double lefts[5] = {2520, 4080, 5640, 7200, 8760};
    for (int i = 0; i < 5; ++i)
        pbqt1Shape3.add(doorsBox(this, pbqt2, "pbqt1Shape3", i, lefts[i], 480, 615, 615, Vb(DoorsLightOff), DoorsWhite, 3));
    // The keypad of the word games, moved onto this panel's grid.
    wordgames::KeypadStyle style;
    // The word games' keypad is placed inside the typed panel with this panel's prefix, capital
    // letters and accent keys; every key press goes to TypedKey.
    style.container = pbqt2;
    style.prefix = QStringLiteral("pbqt1");
    style.capitalLetters = true;
    style.typeAccents = true;
    style.shadowDx = -30;
    style.underKeyShift = 30;
    keypad = std::make_unique<wordgames::LetterKeypad>(this, 82, 0, style);
    keypad->Pressed = [this](KeyGroup g, int i) { TypedKey(g, i); };
    qt2Command1 = new CommandButton(this, "qt2Command1");
    qt2Command2 = new CommandButton(this, "qt2Command2");
    for (CommandButton* b : {qt2Command1, qt2Command2}) b->setContainer(pbqt2);
    qt2Command1->Move(9480, 7560, 1095, 375);
    qt2Command2->Move(10680, 7560, 1095, 375);
}

// --- load --------------------------------------------------------------------------------

void frmDoors::Form_Load() {
    // Decline stops here, before any timer, world or keypad is set up, and declined_ records the
    // refusal. The message tells an empty file from one with too few pairs.
    const doors::LoadVerdict verdict = doors::TestAnswers(AnswerItems, ItemCount, KindCode, JoinedTextFlag, FileCharset());
    if (verdict == doors::LoadVerdict::Decline) {
        declined_ = true;
        DeclineActivity(ItemCount <= 0 ? QByteArray("no pairs to play")
                                       : QByteArray("too few pairs for the questions this file needs"));
        return;
    }
    // Picture-and-sound files are asked by pictures only.
    ChoiceOnly = verdict == doors::LoadVerdict::ChoiceOnly && KindCode != 1004;
    // ChoiceOnly is passed on to doors::ChoosePanel at each door.
    FrameLoadStart(305);
    HelpPic->setToolTipText(UI(80));
    ResizePic->setToolTipText(UI(444));
    // Tiles 1 to 10 are loaded from the model, raised above it, and report their slot number on a
    // press.
    for (int i = 1; i <= 10; ++i) {
        Label* tile = pbqt3Label6.Load(i);
        tile->ZOrder(0);
        tile->MouseDown = [this, i](int, int, double, double) { TileMouseDown(i); };
    }
    keypad->Setup(FileCharset());
    for (CommandButton* b : {qtCommand1, qt3Command1, qt2Command1}) b->setCaption(Command1->Caption());
    for (CommandButton* b : {qtCommand2, qt3Command2, qt2Command2}) b->setCaption(Command2->Caption());

    // Randomised before the world and question cycle are built, since both draw random numbers.
    basic::Random::randomize();
    world = doors::World(KindCode, JoinedTextFlag);
    cycle = doors::QuestionCycle(ItemCount);
    world.startLevel();
    // The skull's speed comes from the world's level settings.
    Timer2->setInterval(world.skullInterval);
    RoomColour = Vb(doors::RoomColour(world.currentRoom));
    setBackColor(RoomColour);
    drawRoomView();
    showRoomPictures();
    placeFacingLine();
    placeOnSquare(Image15, world.currentRoom);
    showItems();
    showFound();
    showCompass();
    Label2->setCaption(LabelText(306) + "1");
    Label1->setCaption("0");

    // The frames and panels move from their parking place onto the form but stay hidden. Raising
    // the frames first and then the panels puts every panel above every frame and both above the
    // room view.
    LayoutScale = 1;
    Move(0, 0, DoorsFormWidth, DoorsFormHeight);
    for (TurnFrame* f : {&pbpreturn, &pbturn, &pbpostturn}) f->box->Move(0, 0, DoorsFormWidth, DoorsFormHeight);
    for (PictureBox* b : {pbqt, pbqt2, pbqt3, pbthrough}) b->Move(0, 0, DoorsFormWidth, DoorsFormHeight);
    for (TurnFrame* f : {&pbpreturn, &pbturn, &pbpostturn}) f->box->ZOrder(0);
    for (PictureBox* b : {pbthrough, pbqt, pbqt2, pbqt3}) b->ZOrder(0);
    // The skull moves from the start; the pass hops only when it lies on the map.
    Timer2->setEnabled(true);
    if (world.passLying) Timer4->setEnabled(true);
    FrameLoadEnd(true, true);
}

// --- the room view -------------------------------------------------------------------------

void frmDoors::drawRoomView() {
    // The door ahead, and the doors of the left and right walls, show only where world.doorShown
    // allows them for the facing and its two turns. The door picture shows only for the room's
    // style and only when there is a door ahead.
    const int k = doors::RoomStyle(world.currentRoom);
    const bool ahead = world.doorShown(world.facing);
    for (::Line* l : {Line2(0), Line2(1), Line2(2), Line2(3)}) l->setVisible(ahead);
    Shape2(0)->setVisible(ahead);
    Shape2(1)->setVisible(ahead);
    Shape5->setVisible(ahead);
    for (int s = 1; s <= 5; ++s) Image3(s)->setVisible(ahead && s == k);
    const bool left = world.doorShown(doors::TurnedLeft(world.facing));
    const bool right = world.doorShown(doors::TurnedRight(world.facing));
    for (int i = 0; i < 4; ++i) {
        Line3(i)->setVisible(left);
        Line4(i)->setVisible(right);
    }
    for (int i = 0; i < 2; ++i) {
        Shape3(i)->setVisible(left);
        Shape4(i)->setVisible(right);
    }
}

void frmDoors::showRoomPictures() {
    // The turn pictures for the room's style always show, whatever the doors.
    const int k = doors::RoomStyle(world.currentRoom);
    for (int s = 1; s <= 5; ++s) {
        Image1(s)->setVisible(s == k);
        Image2(s)->setVisible(s == k);
    }
}

void frmDoors::setTurnsEnabled(bool on) {
    for (int s = 1; s <= 5; ++s) {
        Image1(s)->setEnabled(on);
        Image2(s)->setEnabled(on);
    }
}

void frmDoors::placeFacingLine() {
    // The marker line takes one side of the player's square: facing 0 the top, 1 the right, 2 the
    // bottom and any other the left. Its ends go into the Tag so a relayout keeps them.
    const Shape* sq = Shape1(world.currentRoom);
    const double L = sq->Left(), T = sq->Top(), W = sq->Width(), H = sq->Height();
    switch (world.facing) {
    case 0: Line5->setEnds(L, T, L + W, T); break;
    case 1: Line5->setEnds(L + W, T, L + W, T + H); break;
    case 2: Line5->setEnds(L, T + H, L + W, T + H); break;
    default: Line5->setEnds(L, T, L, T + H); break;
    }
    Line5->Tag = SetTagLineEnds(Line5->Tag, Line5->X1(), Line5->X2(), Line5->Y1(), Line5->Y2());
    Line5->ZOrder(0);
}

void frmDoors::placeOnSquare(Control* c, int room, bool passStyle) {
    // A room below 1 hides the control; this is how a key, bag, skull or pass that is not on the
    // map disappears.
    if (room < 1) {
        c->setVisible(false);
        return;
    }
    const Shape* sq = Shape1(room);
    const double s = LayoutScale;
    // The marker fills its square exactly; other pictures sit 10 scaled units in, and the pass
    // keeps only the top inset.
    const double inset = c == Image15 ? 0 : 10 * s;
    c->Move(sq->Left() + (passStyle ? 0 : inset), sq->Top() + inset);
    // The Tag records the new place so a relayout keeps it.
    c->Tag = SetTagLeftTop(c->Tag, c->Left(), c->Top());
    c->setVisible(true);
}

void frmDoors::showItems() {
    // Three keys and three bags, each placed from its slot in keyRooms and bagRooms. The pass and
    // skull are then raised above them, and the marker and its line above all.
    for (int k = 1; k <= 3; ++k) {
        placeOnSquare(Image5(k), world.keyRooms[size_t(k - 1)]);
        placeOnSquare(Image6(k), world.bagRooms[size_t(k - 1)]);
    }
    placeOnSquare(Image8, world.skullRoom);
    placeOnSquare(Image7, world.passRoom, true);
    for (Control* c : {static_cast<Control*>(Image7), static_cast<Control*>(Image8)}) c->ZOrder(0);
    Image15->ZOrder(0);
    Line5->ZOrder(0);
}

void frmDoors::showFound() {
    // The first keysFound key pictures and the first bagsFound bag pictures show in the top bar.
    for (int i = 0; i < 3; ++i) {
        Image13(i)->setVisible(i < world.keysFound);
        Image14(i)->setVisible(i < world.bagsFound);
    }
}

void frmDoors::showCompass() {
    for (int d = 0; d < 4; ++d) Image4(d)->setVisible(d == world.facing);
}

// --- turning ----------------------------------------------------------------------------------

void frmDoors::TurnClick(bool left) {
    // Turns are refused once the game is over or while a catch flashes (Timer5).
    if (world.gameOver() || Timer5->Enabled()) return;
    // The world turns at once, and the map line and compass follow, before the animation plays. A
    // left turn starts at the postturn frame, a right turn at the preturn frame.
    if (left) world.turnLeft();
    else world.turnRight();
    TurnDirection = left ? "left" : "right";
    placeFacingLine();
    showCompass();
    prepareFrame(left ? pbpostturn : pbpreturn);
}

void frmDoors::prepareFrame(TurnFrame& f) {
    // Only the frame's left and top change; its size stays as Form_Load or OnRelayout set it.
    f.box->Move(0, 0);
    const bool ahead = world.doorShown(world.facing);
    const bool left = TurnDirection == "left";
    // world.facing already holds the new direction. On a left turn the frame's left wall carries
    // the door now ahead and its right wall the door to its right, which was ahead before; a right
    // turn mirrors this.
    const bool other = left ? world.doorShown(doors::TurnedRight(world.facing))
                            : world.doorShown(doors::TurnedLeft(world.facing));
    for (Control* c : f.leftSet) c->setVisible(left ? ahead : other);
    for (Control* c : f.rightSet) c->setVisible(left ? other : ahead);
    f.box->setBackColor(RoomColour);
    f.box->setVisible(true);
    f.box->ZOrder(0);
    f.timer->setEnabled(true);
}

void frmDoors::TurnFrameTimer(TurnFrame& f) {
    // Does nothing until a first turn has set TurnDirection.
    if (TurnDirection != "left" && TurnDirection != "right") return;
    f.timer->setEnabled(false);
    f.box->setVisible(false);
    const bool left = TurnDirection == "left";
    TurnFrame* next = nullptr;
    // The chain: left goes postturn, turn, preturn; right goes preturn, turn, postturn. Each frame
    // shows for 150 ms, and the last one, having no next, hands back to drawRoomView.
    if (&f == &pbturn) next = left ? &pbpreturn : &pbpostturn;
    else if (&f == (left ? &pbpostturn : &pbpreturn)) next = &pbturn;
    if (next) prepareFrame(*next);
    else drawRoomView();
}

// --- doors -------------------------------------------------------------------------------------

void frmDoors::DoorClick() {
    const int k = doors::RoomStyle(world.currentRoom);
    // The current style's door and turn pictures are disabled while the key rises, so no second
    // click or turn starts in the meantime.
    Image1(k)->setEnabled(false);
    Image2(k)->setEnabled(false);
    Image3(k)->setEnabled(false);
    rising = doors::RisingKey{};
    Timer6->setEnabled(true);
}

void frmDoors::Timer6_Timer() {
    // Paused while the form is minimised.
    if (PausedWhileMinimised()) return;
    const double s = LayoutScale;
    // tick() reports the end of the rise; until then the key moves to the rise's top and size,
    // scaled and offset, and its Tag follows.
    const bool done = rising.tick();
    Image17->Move(LayoutOffsetX + 5760 * s, rising.top * s, rising.side * s, rising.side * s);
    Image17->Tag = SetTagSize(SetTagLeftTop(Image17->Tag, Image17->Left(), Image17->Top()), Image17->Width(),
                              Image17->Height());
    Image17->setVisible(!done);
    if (!done) {
        Image17->ZOrder(0);
        return;
    }
    Timer6->setEnabled(false);
    // Only the door picture comes back here; the turns return when a panel closes or the door has
    // opened.
    Image3(doors::RoomStyle(world.currentRoom))->setEnabled(true);
    // With a pass held, the door opens without a question.
    if (world.passHeld) {
        opening = doors::OpeningDoor{};
        Timer1->setEnabled(true);
        return;
    }
    // The kind of question depends on the level, the file's kind and joined flag, ChoiceOnly and
    // the item count; lastPanel records which one was shown.
    lastPanel = doors::ChoosePanel(world.level, KindCode, JoinedTextFlag, ChoiceOnly, ItemCount);
    switch (lastPanel) {
    case doors::Panel::Choice: ShowChoicePanel(); break;
    case doors::Panel::Unscramble: ShowUnscramblePanel(); break;
    case doors::Panel::Typed: ShowTypedPanel(); break;
    }
}

void frmDoors::Timer1_Timer() {
    if (PausedWhileMinimised()) return;
    const double s = LayoutScale;
    // While tick() is false the door gap widens and the handles move out, in design units turned
    // into form units.
    if (!opening.tick()) {
        Shape5->Move(LayoutOffsetX + opening.left * s, Shape5->Top(), opening.width * s);
        Shape2(0)->setLeft(LayoutOffsetX + opening.handle0 * s);
        Shape2(1)->setLeft(LayoutOffsetX + opening.handle1 * s);
        return;
    }
    Timer1->setEnabled(false);
    // The pass-through starts before world.doorOpened, and the turns come back once the score
    // shows.
    startPassThrough();
    world.doorOpened();
    Label1->setCaption(QByteArray::number(qlonglong(world.score)));
    const int k = doors::RoomStyle(world.currentRoom);
    Image1(k)->setEnabled(true);
    Image2(k)->setEnabled(true);
}

void frmDoors::startPassThrough() {
    // Every room picture is hidden while the player walks through.
    for (int s = 1; s <= 5; ++s)
        for (Image* img : {Image1(s), Image2(s), Image3(s)}) img->setVisible(false);
    // The black cover is sized to the box and hidden; it appears 250 ms after this.
    pbthroughShape8->Move(0, 0, pbthrough->Width(), pbthrough->Height());
    pbthroughShape8->setVisible(false);
    pbthrough->setBackColor(RoomColour);
    pbthrough->setVisible(true);
    pbthrough->ZOrder(0);
    pbthroughTimer1->setEnabled(true);
}

void frmDoors::pbthroughTimer1_Timer() {
    pbthroughTimer1->setEnabled(false);
    pbthroughShape8->setVisible(true);
    pbthroughTimer2->setEnabled(true);
}

void frmDoors::closeDoorShapes() {
    // Resets the opening and puts the gap and handles back to their built positions at 6000, 5640
    // and 6120.
    const double s = LayoutScale;
    opening = doors::OpeningDoor{};
    Shape5->Move(LayoutOffsetX + 6000 * s, Shape5->Top(), 15 * s);
    Shape2(0)->setLeft(LayoutOffsetX + 5640 * s);
    Shape2(1)->setLeft(LayoutOffsetX + 6120 * s);
}

void frmDoors::pbthroughTimer2_Timer() {
    pbthroughTimer2->setEnabled(false);
    // The door closes here while the screen is black, so the next room shows it closed.
    closeDoorShapes();
    Shape1(world.currentRoom)->setBorderColor(DoorsWhite);
    // The square being left gets a white border again before the world moves the player.
    const doors::MoveResult r = world.moveThrough();
    afterMove(r);
}

void frmDoors::afterMove(const doors::MoveResult& r) {
    // The new room's colour and pictures are drawn first, then the map.
    RoomColour = Vb(doors::RoomColour(world.currentRoom));
    setBackColor(RoomColour);
    showRoomPictures();
    drawRoomView();
    // Taking the pass stops its hopping and starts the timer that ends its hold.
    if (r.tookPass) {
        Timer4->setEnabled(false);
        Timer3->setEnabled(true);
    }
    placeFacingLine();
    placeOnSquare(Image15, world.currentRoom);
    showItems();
    showFound();
    Label1->setCaption(QByteArray::number(qlonglong(world.score)));
    // The skull's interval is set only when the world changed it.
    if (Timer2->Interval() != world.skullInterval) Timer2->setInterval(world.skullInterval);
    if (r.levelComplete) {
        // The skull stops while the level message is up.
        Timer2->setEnabled(false);
        QPointer<frmDoors> self(this);
        ShowOwnMessageBox(this, LabelText(306) + QByteArray::number(world.level) + LabelText(307), "Quillomat", "Okay",
                          " ", " ", " ", "");
        // The message box is modal, so the form may have been destroyed meanwhile; then nothing
        // more is touched.
        if (!self) return;
        // The next level gets a new skull speed, a fresh map and pictures, and every room picture
        // enabled again; pbthrough is hidden last to show the new room.
        world.nextLevel();
        Timer2->setInterval(world.skullInterval);
        Timer2->setEnabled(true);
        Label2->setCaption(LabelText(306) + QByteArray::number(world.level));
        RoomColour = Vb(doors::RoomColour(world.currentRoom));
        setBackColor(RoomColour);
        drawRoomView();
        placeFacingLine();
        showItems();
        if (world.passLying) Timer4->setEnabled(true);
        showFound();
        placeOnSquare(Image15, world.currentRoom);
        showRoomPictures();
        showCompass();
        for (int s = 1; s <= 5; ++s)
            for (Image* img : {Image1(s), Image2(s), Image3(s)}) img->setEnabled(true);
        pbthrough->setVisible(false);
        return;
    }
    // On a catch the pass-through stays up until startCatch hides it along with every other frame
    // and panel.
    if (r.caught) {
        startCatch();
        return;
    }
    pbthrough->setVisible(false);
}

// --- skull, pass, catch -----------------------------------------------------------------------------

void frmDoors::Timer2_Timer() {
    // skullTick moves the skull and reports whether it reached the player.
    const bool caught = world.skullTick();
    placeOnSquare(Image8, world.skullRoom);
    Image8->ZOrder(0);
    if (caught) startCatch();
}

void frmDoors::Timer3_Timer() {
    // The hold is over: the pass goes back to the map and hops again.
    world.passExpire();
    placeOnSquare(Image7, world.passRoom, true);
    Timer3->setEnabled(false);
    Timer4->setEnabled(true);
}

void frmDoors::Timer4_Timer() {
    world.passHop();
    placeOnSquare(Image7, world.passRoom, true);
}

void frmDoors::startCatch() {
    // Every frame and panel is hidden and disabled. Disabling pbthrough also stops ClosePanel from
    // opening a door later.
    for (PictureBox* b : {pbpreturn.box, pbturn.box, pbpostturn.box, pbqt, pbqt2, pbqt3, pbthrough}) {
        b->setVisible(false);
        b->setEnabled(false);
    }
    Timer4->setEnabled(false);
    for (int s = 1; s <= 5; ++s)
        for (Image* img : {Image1(s), Image2(s), Image3(s)}) img->setEnabled(false);
    Timer2->setEnabled(false);
    // Makes the first flash tick hide and disable the boxes once more.
    flashFirst_ = 1;
    Timer5->setEnabled(true);
}

void frmDoors::Timer5_Timer() {
    if (PausedWhileMinimised()) return;
    // Each flash tick hides the room pictures and marker again and stops the other game timers, so
    // nothing started in the meantime runs during the flash.
    for (int s = 1; s <= 5; ++s)
        for (Image* img : {Image1(s), Image2(s), Image3(s)}) img->setVisible(false);
    Image15->setVisible(false);
    for (Timer* t : {Timer1, Timer2, Timer3, Timer4, Timer6}) t->setEnabled(false);
    if (flashFirst_) {
        flashFirst_ = 0;
        for (PictureBox* b : {pbpreturn.box, pbturn.box, pbpostturn.box, pbqt, pbqt2, pbqt3}) {
            b->setVisible(false);
            b->setEnabled(false);
        }
    }
    // A non-negative value picks the next flash colour; a negative one ends the flash.
    const int colour = world.flashTick();
    if (colour >= 0) {
        setBackColor(Vb(DoorsFlashColours[colour]));
        return;
    }
    setBackColor(Vb(0xFF));
    Timer5->setEnabled(false);
    // The life picture at index lives is hidden only when lives is within 0..2.
    if (world.lives >= 0 && world.lives < 3) Image16(world.lives)->setVisible(false);
    if (world.gameOver())
        ShowOwnMessageBox(this, LabelText(157), "Quillomat", "Okay", " ", " ", " ", "");
}

// --- panels: shared ----------------------------------------------------------------------------------

void frmDoors::ClosePanel(doors::Panel panel, bool opened) {
    // Each panel hides, stops its own timers and sound. The typed panel also stops taking form key
    // presses and frees every key.
    switch (panel) {
    case doors::Panel::Choice:
        pbqt->setVisible(false);
        pbqtTimer1->setEnabled(false);
        pbqtMediaPlayer1->Stop();
        break;
    case doors::Panel::Unscramble:
        pbqt3->setVisible(false);
        for (Timer* t : {pbqt3Timer1, pbqt3Timer2, pbqt3Timer3, pbqt3Timer4}) t->setEnabled(false);
        pbqt3MediaPlayer1->Stop();
        break;
    case doors::Panel::Typed:
        pbqt2->setVisible(false);
        KeyPreview = false;
        keysNormal();
        for (Timer* t : {pbqt1Timer2, pbqt1Timer3, pbqt1Timer4}) t->setEnabled(false);
        pbqt1MediaPlayer1->Stop();
        break;
    }
    setTurnsEnabled(true);
    // The turns come back and the question cycle is told the question is over.
    cycle.close();
    // opened starts the door opening only while pbthrough is enabled, which after a catch it is
    // not.
    if (opened && pbthrough->Enabled()) {
        opening = doors::OpeningDoor{};
        Timer1->setEnabled(true);
    }
}

void frmDoors::fitPromptLabel(Label* label) {
    // Bold 28 points, shrinking while wider than 10000.
    const double s = LayoutScale;
    // The label autosizes on one line so its width can be measured, shrinks from 28 points until
    // it is no wider than 10000, and then gets its fixed box back at the same place so its
    // centring spans the panel. The size goes into the Tag for relayouts.
    const double left = label->Left(), top = label->Top();
    label->setAutoSize(true);
    label->setWordWrap(false);
    spelling::ShrinkLabelToWidth(label, 10000 * s, 28 * s);
    label->setAutoSize(false);
    label->Move(left, top, 11535 * s, 735 * s);
    label->Tag = SetTagFontSize(label->Tag, label->FontSize());
}

void frmDoors::setLights(ControlArray<Shape>& lights, const QColor& colour) {
    // All five lights of a panel take the colour as both fill and back.
    for (int i = 0; i < 5; ++i) {
        lights(i)->setFillColor(colour);
        lights(i)->setBackColor(colour);
    }
}

// --- the choice panel ---------------------------------------------------------------------------------

void frmDoors::setHand() {
    const double s = LayoutScale;
    // The hand pivots at 10980, 780 in design units, and its free end is the clock's hand offset,
    // scaled; the ends go into the Tag.
    const double px = LayoutOffsetX + 10980 * s, py = 780 * s;
    pbqtLine1->setEnds(px + clock.handX * s, py + clock.handY * s, px, py);
    pbqtLine1->Tag = SetTagLineEnds(pbqtLine1->Tag, pbqtLine1->X1(), pbqtLine1->X2(), pbqtLine1->Y1(), pbqtLine1->Y2());
}

void frmDoors::ShowChoicePanel() {
    const double s = LayoutScale;
    // Kind 1004 answers with pictures; kinds 1003 and 1004 ask by sound.
    const bool pictures = KindCode == 1004;
    const bool soundPrompt = KindCode == 1003 || KindCode == 1004;
    pbqt->Move(0, 0);
    clock = doors::ChoiceClock{};
    setHand();
    pbqtTimer1->setInterval(500);
    // For a sound prompt the clock waits for the end of the sound.
    pbqtTimer1->setEnabled(!soundPrompt);
    QuestionItem = cycle.pick();
    // Picture answers fill 9 places and text answers 10; DealChoices picks the items for them.
    const int places = pictures ? 9 : 10;
    const doors::ChoiceDeal deal = doors::DealChoices(QuestionItem, ItemCount, places);
    ChoiceTexts.assign(12, QByteArray());
    const TextsRef source = pictures ? TextsRef(PicSoundPicturePaths) : TextsRef(AnswerItems);
    // An item beyond the source list gives an empty choice rather than an index out of range.
    for (int i = 0; i < places; ++i) {
        const size_t item = size_t(deal.items[size_t(i)]);
        ChoiceTexts[size_t(i)] = item < source.size() ? source[item] : QByteArray();
    }
    // Every row is shown again, since the last round may have hidden the wrong ones.
    for (int i = 0; i < 10; ++i) {
        pbqtLabel2(i)->setVisible(true);
        pbqtLabel3(i)->setVisible(true);
    }
    if (!pictures) {
        for (int i = 0; i < 10; ++i) pbqtLabel2(i)->setCaption(ChoiceTexts[size_t(i)]);
    } else {
        // For pictures the tenth row is hidden. Each of the other answer labels becomes a disabled
        // backing frame 120 around its picture, with its number moved to the frame's top-left
        // corner; the Tags record both so relayouts keep them.
        pbqtLabel2(9)->setVisible(false);
        pbqtLabel3(9)->setVisible(false);
        for (int i = 0; i < 9; ++i) {
            Label* frame = pbqtLabel2(i);
            Label* number = pbqtLabel3(i);
            Image* pic = pbqtImage2(i);
            frame->setCaption("");
            frame->setEnabled(false);
            frame->setBackStyle(1);
            frame->Move(pic->Left() - 120 * s, pic->Top() - 120 * s, pic->Width() + 240 * s, pic->Height() + 240 * s);
            frame->Tag = SetTagSize(SetTagLeftTop(frame->Tag, frame->Left(), frame->Top()), frame->Width(), frame->Height());
            number->Move(frame->Left(), frame->Top(), 255 * s, 255 * s);
            number->Tag = SetTagSize(SetTagLeftTop(number->Tag, number->Left(), number->Top()), number->Width(),
                                     number->Height());
            kit::LoadCellPicture(pic, ChoiceTexts[size_t(i)]);
            pic->setVisible(true);
            pic->ZOrder(0);
            number->ZOrder(0);
        }
    }
    const size_t q = size_t(QuestionItem);
    // Kinds 1001 and 99 ask by text: the prompt font is fitted to the cover less its margins from
    // 20 points, then the label wraps to the cover's width and centres in it.
    if (KindCode == 1001 || KindCode == 99) {
        pbqtLabel4->setVisible(false);
        pbqtImage1->setVisible(false);
        l1cover->setVisible(true);
        pbqtLabel1->setVisible(true);
        pbqtLabel1->setCaption(q < PromptItems.size() ? PromptItems[q] : QByteArray());
        pbqtLabel1->setFontSize(FitFontToBox(pbqtLabel1->Caption(), l1cover->Width() - 480 * s, l1cover->Height(),
                                             20 * s, 1));
        pbqtLabel1->setWordWrap(true);
        pbqtLabel1->setAutoSize(true);
        pbqtLabel1->setWidth(l1cover->Width() - 240 * s);
        pbqtLabel1->Move(l1cover->Left() + 120 * s, l1cover->Top() + (l1cover->Height() - pbqtLabel1->Height()) / 2);
    } else if (KindCode == 1002) {
        pbqtLabel4->setVisible(true);
        pbqtImage1->setVisible(true);
        pbqtLabel1->setVisible(false);
        l1cover->setVisible(false);
        kit::LoadCellPicture(pbqtImage1, q < PicturePaths.size() ? PicturePaths[q] : QByteArray());
        const double bottom = pbqtLabel4->Top() + pbqtLabel4->Height();
        for (int i = 0; i < 10; ++i) {
            pbqtLabel2(i)->setTop(bottom + 45 * s + 570 * s * i);
            pbqtLabel3(i)->setTop(bottom + 60 * s + 570 * s * i);
            pbqtLabel3(i)->Tag = SetTagTop(pbqtLabel3(i)->Tag, pbqtLabel3(i)->Top());
        }
    } else {
        // Any other kind asks by sound, from the sound list of its kind.
        pbqtImage1->setVisible(false);
        pbqtLabel4->setVisible(false);
        pbqtLabel1->setVisible(false);
        l1cover->setVisible(false);
        pbqtMediaPlayer1->setVisible(true);
        const TextList& sounds = KindCode == 1003 ? SoundPaths : PicSoundSoundPaths;
        pbqtMediaPlayer1->setFileName(q < sounds.size() ? sounds[q] : QByteArray());
    }
    if (!pictures) fitChoiceAnswers();
    pbqt->setBackColor(RoomColour);
    pbqt->setEnabled(true);
    pbqt->setVisible(true);
    pbqt->ZOrder(0);
}

void frmDoors::fitChoiceAnswers() {
    // Each answer's font is fitted to its row less 360 across, from 16 points scaled and rounded.
    // The label then wraps to the row less 300, stands 240 in from the row's left, and centres on
    // it.
    const double s = LayoutScale;
    for (int i = 0; i < 10; ++i) {
        Label* text = pbqtLabel2(i);
        const Label* row = pbqtLabel3(i);
        text->setFontSize(FitFontToBox(text->Caption(), row->Width() - 360 * s, row->Height(), std::round(16 * s), 1));
        text->setAutoSize(true);
        text->setWordWrap(true);
        text->setWidth(row->Width() - 300 * s);
        text->Move(row->Left() + 240 * s, row->Top() + (row->Height() - text->Height()) / 2);
        text->Tag = SetTagFontSize(text->Tag, text->FontSize());
        // The answer label is made transparent so the row's number and white back show through.
        text->setBackStyle(0);
        text->ZOrder(0);
    }
}

void frmDoors::hideWrongChoices() {
    // Rows are matched by content, so any copy of the right answer stays visible too.
    const size_t q = size_t(QuestionItem);
    if (KindCode == 1004) {
        const QByteArray right = q < PicSoundPicturePaths.size() ? PicSoundPicturePaths[q] : QByteArray();
        for (int i = 0; i < 9; ++i)
            if (ChoiceTexts[size_t(i)] != right)
                for (Control* c : {static_cast<Control*>(pbqtImage2(i)), static_cast<Control*>(pbqtLabel2(i)),
                                   static_cast<Control*>(pbqtLabel3(i))})
                    c->setVisible(false);
        return;
    }
    const QByteArray right = q < AnswerItems.size() ? AnswerItems[q] : QByteArray();
    for (int i = 0; i < 10; ++i)
        if (pbqtLabel2(i)->Caption() != right) {
            pbqtLabel2(i)->setVisible(false);
            pbqtLabel3(i)->setVisible(false);
        }
}

void frmDoors::ChoiceClick(int i, bool numberLabel) {
    // Clicks are refused while the answer is shown or when the panel is hidden.
    if (clock.showingAnswer() || !pbqt->Visible()) return;
    const bool pictures = KindCode == 1004;
    if (pictures && numberLabel) return;
    const size_t q = size_t(QuestionItem);
    bool right;
    // Right means the clicked choice equals the question's own answer or picture; a question
    // beyond the lists is never right.
    if (pictures) right = q < PicSoundPicturePaths.size() && ChoiceTexts[size_t(i)] == PicSoundPicturePaths[q];
    else right = q < AnswerItems.size() && pbqtLabel2(i)->Caption() == AnswerItems[q];
    switch (clock.click(right)) {
    case doors::ChoiceClock::Click::Ignored: return;
    case doors::ChoiceClock::Click::Right:
        pbqtTimer1->setEnabled(false);
        ClosePanel(doors::Panel::Choice, true);
        return;
    case doors::ChoiceClock::Click::Wrong:
    case doors::ChoiceClock::Click::WrongLast:
        break;
    }
    // A wrong click hides its row and, for pictures, its picture.
    pbqtLabel2(i)->setVisible(false);
    pbqtLabel3(i)->setVisible(false);
    if (pictures) pbqtImage2(i)->setVisible(false);
    // After the last wrong try the right answer is shown and the timer takes the clock's interval
    // for the showing.
    if (clock.showingAnswer()) {
        hideWrongChoices();
        pbqtTimer1->setInterval(clock.interval);
    }
    setHand();
    // A fresh clock for the next try.
    if (pbqtTimer1->Enabled()) {
        pbqtTimer1->setEnabled(false);
        pbqtTimer1->setEnabled(true);
    }
}

void frmDoors::pbqtTimer1_Timer() {
    // Moved only turns the hand. TimeUp shows the answer as a last wrong try does. Close ends the
    // question without opening the door.
    switch (clock.tick()) {
    case doors::ChoiceClock::Tick::Moved: break;
    case doors::ChoiceClock::Tick::TimeUp:
        hideWrongChoices();
        pbqtTimer1->setInterval(clock.interval);
        break;
    case doors::ChoiceClock::Tick::Close:
        setHand();
        ClosePanel(doors::Panel::Choice, false);
        return;
    }
    setHand();
}

// --- the unscramble panel --------------------------------------------------------------------------------

void frmDoors::ShowUnscramblePanel() {
    const double s = LayoutScale;
    QuestionItem = cycle.pick();
    const size_t q = size_t(QuestionItem);
    // The strike timer runs from the start unless the prompt is a sound.
    pbqt3Timer1->setEnabled(true);
    for (Timer* t : {pbqt3Timer2, pbqt3Timer3, pbqt3Timer4}) t->setEnabled(false);
    setLights(pbqt3Shape3, Vb(DoorsLightOff));
    pbqt3Label2->setForeColor(DoorsBlack);
    pbqt3Label2->setCaption("");
    // Centres the answer band between the bottom of whatever is above it and the top of the tray.
    auto band = [&](double above) {
        const double stripTop = pbqt3Label7->Top();
        pbqt3Label4->setTop(above + (stripTop - above) / 2 - pbqt3Label4->Height() / 2);
        pbqt3Label4->Tag = SetTagTop(pbqt3Label4->Tag, pbqt3Label4->Top());
    };
    band(pbqt3Label1->Top() + pbqt3Label1->Height());
    // Kinds 1001 and 99 ask by text, 1002 by picture with the band recentred below the picture,
    // and others by sound, where the strike timer waits for the sound to end.
    if (KindCode == 1001 || KindCode == 99) {
        pbqt3Image1->setVisible(false);
        pbqt3Label3->setVisible(false);
        pbqt3Label1->setVisible(true);
        pbqt3Label1->setCaption(q < PromptItems.size() ? PromptItems[q] : QByteArray());
        fitPromptLabel(pbqt3Label1);
    } else if (KindCode == 1002) {
        pbqt3Label3->setVisible(true);
        pbqt3Image1->setVisible(true);
        pbqt3Label1->setVisible(false);
        kit::LoadCellPicture(pbqt3Image1, q < PicturePaths.size() ? PicturePaths[q] : QByteArray());
        band(pbqt3Image1->Top() + pbqt3Image1->Height());
    } else {
        pbqt3Label1->setVisible(false);
        pbqt3MediaPlayer1->setVisible(true);
        pbqt3Timer1->setEnabled(false);
        pbqt3MediaPlayer1->setFileName(q < SoundPaths.size() ? SoundPaths[q] : QByteArray());
    }
    // The round is built from the question's answer at the world's level; a question beyond the
    // answer list gives an empty answer.
    unscramble = doors::UnscrambleRound(
        doors::SetUpUnscramble(q < AnswerItems.size() ? AnswerItems[q] : QByteArray(), world.level, FileCharset()),
        FileCharset());
    // Slots up to tileCount take their text and are flagged visible in the Tag; the rest are
    // cleared and flagged hidden. All stay hidden until fitUnscrambleTexts places them.
    for (int slot = 1; slot <= 10; ++slot) {
        Label* tile = pbqt3Label6(slot);
        const bool used = slot <= unscramble.setup.tileCount;
        tile->setCaption(used ? unscramble.setup.slotText[size_t(slot)] : QByteArray());
        tile->setVisible(false);
        tile->Tag = SetTagVisible(tile->Tag, used);
    }
    pbqt3Label2->setCaption(unscramble.setup.line);
    fitUnscrambleTexts(false);
    pbqt3->setBackColor(RoomColour);
    pbqt3->setEnabled(true);
    pbqt3->setVisible(true);
    pbqt3->ZOrder(0);
}

void frmDoors::fitUnscrambleTexts(bool relayout) {
    const double s = LayoutScale;
    // The answer line shrinks from 28 points until it is no wider than 10000.
    spelling::ShrinkLabelToWidth(pbqt3Label2, 10000 * s, 28 * s);
    const int n = unscramble.setup.tileCount;
    // The tray: tiles side by side, all shrinking together (never growing again).
    auto trayWidth = [&] {
        double w = 60 * s;
        for (int slot = 1; slot <= n; ++slot) {
            Label* tile = pbqt3Label6(slot);
            tile->setAutoSize(true);
            tile->setFontSize(tileFont * s);
            w += tile->Width() + 60 * s;
        }
        return w;
    };
    double width = trayWidth();
    // The tiles lose a point at a time while the tray is wider than 10500, down to a font of 1.
    while (width > 10500 * s && tileFont > 1) {
        tileFont -= 1;
        width = trayWidth();
    }
    Label* tray = pbqt3Label7;
    // After a relayout the tray centres on 11500 without the offset.
    const double left = relayout ? (11500 * s - width) / 2 : LayoutOffsetX + (12000 * s - width) / 2;
    tray->Move(left, tray->Top(), width);
    tray->Tag = SetTagSize(SetTagLeftTop(tray->Tag, tray->Left(), tray->Top()), tray->Width(), tray->Height());
    // Tiles are laid out left to right, skipping landed (flagged hidden) and empty ones so no gaps
    // remain. After a failure, none are shown.
    double x = left + 60 * s;
    for (int slot = 1; slot <= n; ++slot) {
        Label* tile = pbqt3Label6(slot);
        if (!IsTagVisible(tile->Tag) || (tile->Caption().isEmpty())) continue;
        const bool shown = unscramble.failed() ? false : IsTagVisible(tile->Tag);
        if (relayout && !shown) continue;
        tile->Move(x, tray->Top() + (tray->Height() - tile->Height()) / 2);
        tile->Tag = SetTagFontSize(SetTagLeftTop(tile->Tag, tile->Left(), tile->Top()), tile->FontSize());
        tile->setVisible(shown);
        tile->ZOrder(0);
        x += tile->Width() + 60 * s;
    }
    pbqt3Label2->setAutoSize(true);
    // The answer line centres across the form and in the answer band.
    pbqt3Label2->Move(LayoutOffsetX + (12000 * s - pbqt3Label2->Width()) / 2,
                      pbqt3Label4->Top() + (pbqt3Label4->Height() - pbqt3Label2->Height()) / 2);
    pbqt3Label2->Tag = SetTagTop(pbqt3Label2->Tag, pbqt3Label2->Top());
    pbqt3Label2->ZOrder(0);
}

void frmDoors::unscrambleFailed() {
    // Every tile is hidden and flagged hidden, so a relayout does not bring them back.
    for (int slot = 1; slot <= 10; ++slot) {
        pbqt3Label6(slot)->setVisible(false);
        pbqt3Label6(slot)->Tag = SetTagVisible(pbqt3Label6(slot)->Tag, false);
    }
    // The line shows as the round leaves it, in the strike colour. Strikes and flight stop, and
    // the panel closes without opening the door 3 s later.
    pbqt3Label2->setCaption(unscramble.setup.line);
    pbqt3Label2->setForeColor(Vb(0xFF));
    pbqt3Label2->Move(LayoutOffsetX + (12000 * LayoutScale - pbqt3Label2->Width()) / 2);
    pbqt3Timer1->setEnabled(false);
    pbqt3Timer4->setEnabled(false);
    pbqt3Timer2->setEnabled(true);
}

void frmDoors::TileMouseDown(int slot) {
    // Presses are refused when the panel is hidden or the round is over. The strike timer stops
    // while the press is handled and restarts afterwards with a full interval.
    if (!pbqt3->Visible() || unscramble.failed() || unscramble.solved()) return;
    pbqt3Timer1->setEnabled(false);
    switch (unscramble.clickTile(slot)) {
    // A right tile flies to the line (Timer4). A wrong one lights the light at index strikes. The
    // fifth strike lights the last light and fails the round, and the strike timer stays off.
    case doors::UnscrambleRound::Result::Right:
        FlyingTile = slot;
        pbqt3Label2->setForeColor(DoorsBlack);
        pbqt3Timer4->setEnabled(true);
        break;
    case doors::UnscrambleRound::Result::Wrong:
        pbqt3Shape3(unscramble.strikes)->setFillColor(Vb(0xFF));
        pbqt3Label2->setForeColor(Vb(0xFF));
        break;
    case doors::UnscrambleRound::Result::Failed:
        pbqt3Shape3(4)->setFillColor(Vb(0xFF));
        unscrambleFailed();
        return;
    }
    pbqt3Timer1->setEnabled(true);
}

void frmDoors::pbqt3Timer4_Timer() {
    const double s = LayoutScale;
    Label* tile = pbqt3Label6(FlyingTile);
    // A slot with no tile stops the flight.
    if (!tile) {
        pbqt3Timer4->setEnabled(false);
        return;
    }
    // While below the line the tile moves a fifth of the way to the line's centre each tick and up
    // 360 scaled, never past the line's top. From 1000 with the centre at 6000 it goes to 2000,
    // then 2800, then 3440.
    if (tile->Top() > pbqt3Label2->Top()) {
        const double centre = pbqt3Label2->Left() + pbqt3Label2->Width() / 2;
        tile->Move(tile->Left() + (centre - tile->Left()) / 5, std::max(pbqt3Label2->Top(), tile->Top() - 360 * s));
        tile->Tag = SetTagLeftTop(tile->Tag, tile->Left(), tile->Top());
        return;
    }
    // Landed: the tile is hidden and flagged so layouts skip it, and land() updates the line,
    // which is then recentred.
    tile->setVisible(false);
    tile->Tag = SetTagVisible(tile->Tag, false);
    pbqt3Timer4->setEnabled(false);
    const bool solved = unscramble.land();
    pbqt3Label2->setCaption(unscramble.setup.line);
    pbqt3Label2->Move(LayoutOffsetX + (12000 * s - pbqt3Label2->Width()) / 2);
    // Solved: all lights go green, strikes stop, and the panel closes opening the door 0.5 s
    // later.
    if (solved) {
        setLights(pbqt3Shape3, Vb(0xFF00));
        pbqt3Timer1->setEnabled(false);
        pbqt3Timer3->setEnabled(true);
    }
}

void frmDoors::pbqt3Timer1_Timer() {
    // Each lapse of the strike timer counts as a strike; strikeTick returns true when the strikes
    // run out.
    if (unscramble.strikeTick()) {
        pbqt3Shape3(4)->setFillColor(Vb(0xFF));
        unscrambleFailed();
        return;
    }
    pbqt3Shape3(unscramble.strikes)->setFillColor(Vb(0xFF));
}

// --- the typed-letters panel ---------------------------------------------------------------------------------

void frmDoors::keysNormal() {
    // 26 letter keys, 34 accent keys and 10 digit keys; each one shown goes back to Free, which
    // clears any Blocked key.
    for (KeyGroup g : {KeyGroup::Letter, KeyGroup::Accent, KeyGroup::Digit}) {
        const int n = g == KeyGroup::Letter ? 26 : g == KeyGroup::Accent ? 34 : 10;
        for (int i = 0; i < n; ++i)
            if (keypad->shown(g, i)) keypad->setState(g, i, wordgames::KeyState::Free);
    }
}

void frmDoors::fitTypedLine() {
    // Like fitPromptLabel, except that the box is placed from LayoutOffsetX and centred on the
    // band pbqt1Label44.
    const double s = LayoutScale;
    Label* line = pbqt1Label5;
    line->setAutoSize(true);
    spelling::ShrinkLabelToWidth(line, 10000 * s, 28 * s);
    line->setAutoSize(false);
    line->setWidth(11535 * s);
    line->setLeft(LayoutOffsetX + 225 * s);
    line->Tag = SetTagFontSize(line->Tag, line->FontSize());
    line->setTop(pbqt1Label44->Top() + (pbqt1Label44->Height() - line->Height()) / 2);
    line->Tag = SetTagTop(line->Tag, line->Top());
    line->ZOrder(0);
}

void frmDoors::ShowTypedPanel() {
    // While the panel is up, the form's key presses reach Form_KeyDown; ClosePanel turns this off.
    KeyPreview = true;
    QuestionItem = cycle.pick();
    const size_t q = size_t(QuestionItem);
    // Centres the answer band between the bottom of whatever is above it and the top of the accent
    // keys.
    auto band = [&](double above) {
        const double keysTop = keypad->caption(KeyGroup::Accent, 1)->Top();
        pbqt1Label44->setTop(above + (keysTop - above) / 2 - pbqt1Label44->Height() / 2);
        pbqt1Label44->Tag = SetTagTop(pbqt1Label44->Tag, pbqt1Label44->Top());
    };
    band(pbqt1Label1->Top() + pbqt1Label1->Height());
    const bool sound = KindCode == 1003;
    if (KindCode == 1001 || KindCode == 99) {
        pbqt1Image1->setVisible(false);
        pbqt1Label7->setVisible(false);
        pbqt1Label1->setVisible(true);
        pbqt1Label1->setCaption(q < PromptItems.size() ? PromptItems[q] : QByteArray());
        fitPromptLabel(pbqt1Label1);
    } else if (KindCode == 1002) {
        pbqt1Label7->setVisible(true);
        pbqt1Image1->setVisible(true);
        pbqt1Label1->setVisible(false);
        kit::LoadCellPicture(pbqt1Image1, q < PicturePaths.size() ? PicturePaths[q] : QByteArray());
        band(pbqt1Image1->Top() + pbqt1Image1->Height());
    } else {
        pbqt1Label1->setVisible(false);
        pbqt1MediaPlayer1->setVisible(true);
    }
    keysNormal();
    setLights(pbqt1Shape3, Vb(DoorsLightOff));
    pbqt1Label5->setForeColor(DoorsBlack);
    const QByteArray answer = q < AnswerItems.size() ? AnswerItems[q] : QByteArray();
    // The round keeps the answer and the masked display SetUpTyped makes for the world's level.
    typed = doors::TypedRound(answer, doors::SetUpTyped(answer, world.level, FileCharset()));
    pbqt1Label5->setCaption(typed.display);
    fitTypedLine();
    pbqt2->setBackColor(RoomColour);
    for (Timer* t : {pbqt1Timer2, pbqt1Timer3}) t->setEnabled(false);
    // For a sound prompt the strike timer waits for the sound to end, and the sound is loaded only
    // once the panel shows.
    pbqt1Timer4->setEnabled(!sound);
    pbqt2->setEnabled(true);
    pbqt2->setVisible(true);
    pbqt2->ZOrder(0);
    if (sound) pbqt1MediaPlayer1->setFileName(q < SoundPaths.size() ? SoundPaths[q] : QByteArray());
}

void frmDoors::typedAfterPress(doors::TypedRound::Result r, KeyGroup g, int i) {
    using R = doors::TypedRound::Result;
    // An ignored press leaves the strike timer running; any other press stops it, and it restarts
    // at the end unless the round is over.
    if (r == R::Ignored) return;
    pbqt1Timer4->setEnabled(false);
    switch (r) {
    case R::Right:
    case R::Solved:
        // A right letter redraws the line (hidden while it is refitted) and frees every key, so
        // keys blocked by earlier wrong presses can be used again.
        pbqt1Label5->setVisible(false);
        pbqt1Label5->setCaption(typed.display);
        fitTypedLine();
        pbqt1Label5->setForeColor(DoorsBlack);
        pbqt1Label5->setVisible(true);
        keysNormal();
        if (r == R::Solved) {
            // Solved: all lights go green and the panel closes opening the door 0.5 s later.
            setLights(pbqt1Shape3, Vb(0xFF00));
            pbqt1Timer3->setEnabled(true);
            return;
        }
        break;
    case R::Wrong:
    case R::Failed:
        pbqt1Label5->setForeColor(Vb(0xFF));
        // A wrong letter blocks its key and lights the light at index strikes. A failure also
        // shows the display and closes the panel without opening the door after 3 s.
        keypad->setState(g, i, wordgames::KeyState::Blocked);
        pbqt1Shape3(typed.strikes)->setFillColor(Vb(0xFF));
        if (r == R::Failed) {
            pbqt1Label5->setCaption(typed.display);
            fitTypedLine();
            pbqt1Timer2->setEnabled(true);
            return;
        }
        break;
    case R::Ignored: return;
    }
    pbqt1Timer4->setEnabled(true);
}

void frmDoors::TypedKey(KeyGroup g, int i) {
    // Presses are refused when the panel is hidden or a solved panel is closing.
    if (!pbqt2->Visible() || pbqt1Timer3->Enabled()) return;
    typedAfterPress(typed.press({true, g, i}, keypad->pressOf(g, i)), g, i);
}

void frmDoors::Form_KeyDown(int& keyCode, int) {
    // Also refused after a failure, while the panel waits to close.
    if (!pbqt2->Visible() || pbqt1Timer3->Enabled() || typed.failed()) return;
    int code = keyCode;
    // Numeric keypad codes 96..105 map onto the digit codes 48..57; only digits and A..Z are
    // taken, and those are consumed by zeroing keyCode.
    if (code >= 96 && code <= 105) code -= 48;
    if (!((code >= 48 && code <= 57) || (code >= 65 && code <= 90))) return;
    keyCode = 0;
    if (code == 77) pbqt1MediaPlayer1->setDispatchProperty(1089, true);
    // Each press arrives once here: every key is taken.
    const wordgames::KeyRef ref = wordgames::KeypadKeyOfKeyCode(code);
    typedAfterPress(typed.press(ref, keypad->pressOf(ref.group, ref.index)), ref.group, ref.index);
}

void frmDoors::pbqt1Timer4_Timer() {
    // strikeTick returns true when time has run out: the last light comes on, the display shows in
    // the strike colour, and the panel closes without opening the door after 3 s.
    if (typed.strikeTick()) {
        pbqt1Shape3(4)->setFillColor(Vb(0xFF));
        pbqt1Label5->setCaption(typed.display);
        pbqt1Label5->setForeColor(Vb(0xFF));
        fitTypedLine();
        pbqt1Timer4->setEnabled(false);
        pbqt1Timer2->setEnabled(true);
        return;
    }
    // Otherwise the light at index strikes is lit, when that index is not negative.
    if (typed.strikes >= 0) pbqt1Shape3(typed.strikes)->setFillColor(Vb(0xFF));
}

// --- frame ---------------------------------------------------------------------------------------------

void frmDoors::OnRelayout() {
    const double s = LayoutScale;
    // Prompt labels are refitted only for the text kinds, the tray only once a round has tiles,
    // and choice answers only once some have been dealt as text.
    if (KindCode == 99 || KindCode == 1001) {
        fitPromptLabel(pbqt3Label1);
        fitPromptLabel(pbqt1Label1);
    }
    if (unscramble.setup.tileCount > 0) fitUnscrambleTexts(true);
    fitTypedLine();
    if (KindCode != 1004 && !ChoiceTexts.empty()) fitChoiceAnswers();
    // Frames, panels and the black cover follow the form's new scale size, and the keypad
    // recentres.
    for (TurnFrame* f : {&pbpreturn, &pbturn, &pbpostturn}) f->box->Move(0, 0, ScaleWidth(), ScaleHeight());
    for (PictureBox* b : {pbqt, pbqt2, pbqt3, pbthrough}) b->Move(0, 0, ScaleWidth(), ScaleHeight());
    pbthroughShape8->Move(0, 0, ScaleWidth(), ScaleHeight());
    keypad->Recentre();
    // A door opening goes on from where it was.
    if (Timer1->Enabled() || opening.width > 15) {
        // The gap and handles are redrawn at the new scale from the opening's design values.
        Shape5->Move(LayoutOffsetX + opening.left * s, Shape5->Top(), opening.width * s);
        Shape2(0)->setLeft(LayoutOffsetX + opening.handle0 * s);
        Shape2(1)->setLeft(LayoutOffsetX + opening.handle1 * s);
    }
}

// The six game timers given to the shell; the turn-frame and panel timers are not among them.
std::vector<Timer*> frmDoors::GameTimers() const { return {Timer1, Timer2, Timer3, Timer4, Timer5, Timer6}; }

void frmDoors::StopMedia() {
    for (MediaPlayer* m : {pbqtMediaPlayer1, pbqt3MediaPlayer1, pbqt1MediaPlayer1})
        if (m) m->Stop();
}

void frmDoors::Form_Unload(int&) {
    // All nineteen timers stop, each only when present, and so do the three sound players.
    for (Timer* t : {Timer1, Timer2, Timer3, Timer4, Timer5, Timer6, pbthroughTimer1, pbthroughTimer2,
                     pbpreturnTimer1, pbturnTimer1, postturnTimer1, pbqtTimer1, pbqt3Timer1, pbqt3Timer2, pbqt3Timer3,
                     pbqt3Timer4, pbqt1Timer2, pbqt1Timer3, pbqt1Timer4})
        if (t) t->setEnabled(false);
    StopMedia();
}
