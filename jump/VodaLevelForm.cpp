/*
 * Shows one level of the platform game in a window: it makes a control for every slot of the
 * engine's probe model, plus the side bar, the question panel, the buttons and the timers, and
 * draws the world by copying the engine's boxes at the form's scale. Each game timer runs one
 * engine tick and then afterTick, which switches the jump, drop and flash timers to match the
 * engine's flags and lets syncWorld redraw only what differs from the record in drawn_. As the
 * Game's view it shows questions and choices, lit marks, the score and the level and stage ends.
 * Form_Load builds the deck on level 1 or takes over the one the previous level left, and
 * Form_Unload of a completed level adds the bonus and opens the next level's form.
 */
#include "jump/VodaLevelForm.h"
#include "jump/VodaPictures.h"
#include "boardgames/BoardKit.h"
#include "match/ExercisePictures.h"
#include "platform/Forms.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/Shape.h"
#include "platform/Timer.h"
#include "shell/JumpState.h"
#include "shell/LayoutTag.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/TextFitting.h"
#include <QKeyEvent>
#include <QPointer>
#include <cmath>
#include <map>

using voda::PieceKind;

namespace {

const QColor VodaFrameFill(192, 192, 255);     // &HFFC0C0
const QColor VodaFrameBorder(128, 128, 255);   // &HFF8080
const QColor VodaPanelGrey(224, 224, 224);     // &HE0E0E0
const QColor VodaButtonGrey(192, 192, 192);    // &HC0C0C0
const QColor VodaWaterEdge(0, 128, 160);       // the water's surface line; not a colour the man meets

// Each picture id is converted once and kept for the program's run; the returned reference stays
// valid because a std::map does not move its elements when more are added.
const QPixmap& vodaPixmap(int id) {
    static std::map<int, QPixmap> cache;
    auto it = cache.find(id);
    if (it == cache.end()) it = cache.emplace(id, QPixmap::fromImage(voda::Picture(id))).first;
    return it->second;
}

// The picture is stretched over the design rectangle r.
Image* vodaImage(Form* f, const char* name, int index, const QRectF& r, int picture) {
    auto* img = new Image(f, QString::fromLatin1(name), index);
    img->setStretch(true);
    img->setPicture(vodaPixmap(picture));
    img->Move(r.left(), r.top(), r.width(), r.height());
    return img;
}

// The style goes to setShape; the buttons pass 4, the frames keep 0.
Shape* vodaShape(Form* f, const char* name, int index, double l, double t, double w, double h, const QColor& fill,
                 const QColor& border, int style = 0) {
    Shape* s = kit::MakeShape(f, QString::fromLatin1(name), index, l, t, w, h,
                              {.backStyle = 1, .fillStyle = 0, .fill = fill, .back = fill, .borderStyle = 1});
    s->setBorderColor(border);
    s->setShape(style);
    return s;
}

// The level caption: label text 306 followed by the number.
QByteArray vodaLevelText(int n) { return LabelText(306) + QByteArray::number(n); }

} // namespace

// The form's design size is 12000 by 8714 twips.
VodaLevelForm::VodaLevelForm(const QString& name, int level)
    : ActivityForm(name), level_(level) {
    Move(0, 0, 12000, 8714);
    setBackColor(QColor(255, 255, 255));
    KeyPreview = true;
    TimedGame = true;
    const voda::LevelValues values = voda::ValuesOfLevel(level);
    // The game is made before any building, because the play area reads its layers and the side
    // bar and timers read its level values.
    game_ = voda::Game(voda::BuiltInMap(level), values, KindCode, ItemCount);
    game_.view = this;
    buildPlayArea();
    buildSideBar();
    buildPanel();
    buildButtons();
    buildTimers();
    setFrontRule(FrontRule::ByKindCode);
}

// The game's view pointer is cleared so nothing is sent to the form as it is torn down.
VodaLevelForm::~VodaLevelForm() { game_.view = nullptr; }

// --- building ---------------------------------------------------------------

void VodaLevelForm::buildPlayArea() {
    const voda::Engine& w = game_.world;
    const auto& layers = w.layers();
    // Both vectors are indexed by slot, as the engine's layers and pieces are.
    slotControls_.assign(layers.size(), nullptr);
    drawn_.assign(layers.size(), Drawn{});
    // Made back to front, so that each piece lies over those behind it.
    for (int s = int(layers.size()) - 1; s >= 0; --s) {
        const colourprobe::Layer& l = layers[size_t(s)];
        const voda::Engine::Piece& p = w.pieces()[size_t(s)];
        Control* c = nullptr;
        switch (p.kind) {
        case PieceKind::Label1:
        case PieceKind::Label2:
        case PieceKind::Air:
        case PieceKind::Water: {
            const char* name = p.kind == PieceKind::Label1 ? "Label1"
                               : p.kind == PieceKind::Label2 ? "Label2"
                               : p.kind == PieceKind::Air ? "AirLabel" : "waterlabel";
            // The air bar is a single control, not an element of an array, hence index -1.
            const int index = p.kind == PieceKind::Air ? -1 : p.index;
            Label* lab = kit::MakeLabel(this, QString::fromLatin1(name), index, l.box.left(), l.box.top(),
                                        l.box.width(), l.box.height(),
                                        {.back = l.fill, .backStyle = l.opaque ? 1 : 0, .borderStyle = 0});
            if (p.kind == PieceKind::Label1) Label1.add(lab);
            else if (p.kind == PieceKind::Label2) Label2.add(lab);
            else if (p.kind == PieceKind::Water) {
                waterlabel.add(lab);
                // The border colour is set once here; syncWorld turns the border on only for the
                // element at the water's surface.
                lab->setBorderColor(VodaWaterEdge);
            } else AirLabel = lab;
            c = lab;
            break;
        }
        case PieceKind::Box: {
            // Every box is made 255 by 255 whatever the slot's box holds, and its caption "A" is
            // replaced by syncWorld with the letter of the box's choice.
            Label* b = kit::MakeLabel(this, QStringLiteral("AnswerLabel"), p.index, l.box.left(), l.box.top(), 255, 255,
                                      {.caption = "A", .font = "Arial", .size = 9, .bold = false,
                                       .fore = voda::LetterColour, .back = voda::BoxColour, .align = 2,
                                       .backStyle = 1, .borderStyle = 1});
            // A drawn line of pure black would carry the man like a platform.
            b->setBorderColor(voda::LetterColour);
            AnswerLabel.add(b);
            c = b;
            break;
        }
        case PieceKind::Spike:
            SpikeImage.add(vodaImage(this, "SpikeImage", p.index, l.box, voda::SpikeDown));
            c = SpikeImage(p.index);
            break;
        case PieceKind::UpSpike:
            UpSpikeImage.add(vodaImage(this, "UpSpikeImage", p.index, l.box, voda::SpikeUp));
            c = UpSpikeImage(p.index);
            break;
        case PieceKind::Monster:
            c = vodaImage(this, p.index == 1 ? "MonsterImage1" : "MonsterImage2", -1, l.box,
                          p.index == 1 ? voda::MonsterOne : voda::MonsterTwo);
            (p.index == 1 ? MonsterImage1 : MonsterImage2) = static_cast<Image*>(c);
            break;
        case PieceKind::Man:
            FaceImage = vodaImage(this, "FaceImage", -1, l.box, voda::ManStanding);
            c = FaceImage;
            break;
        }
        // Each control starts as shown or hidden as its slot is in the model.
        c->setVisible(l.visible);
        slotControls_[size_t(s)] = c;
        // The record of what is drawn; for the man it holds ManStanding, so syncWorld swaps the
        // picture as soon as the engine's picture differs.
        drawn_[size_t(s)] = {l.box, l.visible, p.kind == PieceKind::Man ? int(voda::ManStanding) : 0};
    }
}

void VodaLevelForm::buildSideBar() {
    ScoreLabel = kit::MakeLabel(this, QStringLiteral("ScoreLabel"), -1, 10560, 120, 1215, 255,
                                {.caption = "0", .font = "Arial", .size = 12, .bold = true, .align = 1, .backStyle = 0});
    // Three life icons, 480 apart; LoseLife and the load hide them from the right.
    for (int i = 0; i < 3; ++i)
        Image1.add(vodaImage(this, "Image1", i, QRectF(10560 + 480 * i, 600, 375, 495), voda::ManStanding));
    levellabel = kit::MakeLabel(this, QStringLiteral("levellabel"), -1, 10680, 1200, 975, 255,
                                {.font = "Arial", .size = 9.75, .bold = true, .align = 2, .backStyle = 0});
    const double top = game_.values().marksTop;
    Label6 = kit::MakeLabel(this, QStringLiteral("Label6"), -1, 10680, top, 975, 960,
                            {.back = VodaPanelGrey, .backStyle = 1, .borderStyle = 1});
    // Sixteen marks in four columns, filled from the bottom row up: mark 5 sits in column 1 at
    // left 10920, one row above the bottom at top + 480.
    for (int i = 0; i < 16; ++i)
        Label7.add(kit::MakeLabel(this, QStringLiteral("Label7"), i, 10680 + 240 * (i % 4), top + 720 - 240 * (i / 4),
                                  255, 255, {.back = voda::BoxColour, .backStyle = 1, .borderStyle = 1,
                                             .visible = false}));
    // The help picture is made only for levels whose values ask for it, so HelpPic can be null.
    if (game_.values().help) {
        HelpPic = new Image(this, QStringLiteral("HelpPic"));
        HelpPic->setStretch(true);
        HelpPic->setPicture(exercisepictures::Help());
        HelpPic->Move(11400, 6240, 375, 375);
        HelpPic->Click = [this] { Help(); };
    }
    ResizePic = new Image(this, QStringLiteral("ResizePic"));
    ResizePic->setStretch(true);
    ResizePic->setPicture(exercisepictures::Resize());
    ResizePic->Move(11400, 6720, 375, 375);
    attachResizePic(ResizePic);
}

void VodaLevelForm::buildPanel() {
    // The question frame and the picture frame share their left and top; layoutPanel hides one or
    // shows the other by the file's kind.
    Label4Shape = vodaShape(this, "Label4Shape", -1, 120, 6720, 10455, 375, VodaFrameFill, VodaFrameBorder);
    Image2Shape = vodaShape(this, "Image2Shape", -1, 120, 6720, 1335, 1335, VodaFrameFill, VodaFrameBorder);
    Image2Shape->setVisible(false);
    Image2 = new Image(this, QStringLiteral("Image2"));
    Image2->setStretch(true);
    Image2->Move(150, 6750, 1275, 1275);
    Image2->setVisible(false);
    // The four choice frames: A and B on the upper row, C and D on the lower, each in the left or
    // right column.
    const double frameLeft[4] = {120, 5400, 120, 5400};
    const double frameTop[4] = {7200, 7200, 7680, 7680};
    for (int c = 0; c < 4; ++c)
        Label3Shape.add(vodaShape(this, "Label3Shape", c, frameLeft[c], frameTop[c], 5175, 375, VodaFrameFill,
                                  VodaFrameBorder));
    for (int c = 0; c < 4; ++c) {
        auto* img = new Image(this, QStringLiteral("Image3"), c);
        img->setStretch(true);
        img->Move(frameLeft[c] + 300, frameTop[c], 375, 375);
        img->setVisible(false);
        Image3.add(img);
    }
    // The play button stays hidden unless layoutPanel shows it for the sound kinds.
    PlayButtonBot = vodaShape(this, "PlayButtonBot", -1, 120, 6720, 1335, 1335, QColor(255, 255, 255), VodaButtonGrey);
    PlayButtonBot->setVisible(false);
    PlayButtonLabel = kit::MakeLabel(this, QStringLiteral("PlayButtonLabel"), -1, 300, 7200, 900, 375,
                                     {.font = "Arial", .size = 14, .bold = true, .align = 2, .backStyle = 0,
                                      .visible = false});
    Label4 = kit::MakeLabel(this, QStringLiteral("Label4"), -1, 240, 6720, 10215, 375,
                            {.font = "Arial", .size = 14, .fore = QColor(0, 0, 0), .align = 2, .backStyle = 0});
    for (int c = 0; c < 4; ++c) {
        Label3.add(kit::MakeLabel(this, QStringLiteral("Label3"), c, frameLeft[c] + 300, frameTop[c], 4815, 375,
                                  {.font = "Arial", .size = 14, .fore = QColor(0, 0, 0), .align = 2, .backStyle = 0}));
        Label5.add(kit::MakeLabel(this, QStringLiteral("Label5"), c, frameLeft[c] + 15, frameTop[c], 255, 375,
                                  {.caption = QByteArray(1, char('A' + c)), .font = "Arial", .size = 15.75,
                                   .bold = true, .fore = voda::Red, .backStyle = 0}));
        Label5(c)->setAutoSize(true);
        Label30.add(kit::MakeLabel(this, QStringLiteral("Label30"), c, 0, 0, 15, 15, {.backStyle = 0, .visible = false}));
        // Clicking one of these labels answers the current question with the choice of its index.
        Label30(c)->Click = [this, c] { game_.answer(c); };
    }
    // Over everything of the button, so a click anywhere on it plays.
    PlayButtonCover = kit::MakeLabel(this, QStringLiteral("PlayButtonCover"), -1, 120, 6720, 1335, 1335,
                                     {.caption = "", .backStyle = 0, .visible = false});
    PlayButtonCover->Click = [this] { ReplaySound(); };
    MediaPlayer1 = new MediaPlayer(this, QStringLiteral("MediaPlayer1"));
    MediaPlayer1->setVisible(false);
}

void VodaLevelForm::buildButtons() {
    // Each button is a grey rounded outer shape, a white inner shape, a caption label and a
    // captionless cover label the size of the whole button that takes the clicks.
    auto button = [this](const char* bot, const char* top, const char* label, const char* cover, double y,
                         Shape*& b, Shape*& t, Label*& l, Label*& c) {
        b = vodaShape(this, bot, -1, 10680, y, 1095, 375, VodaButtonGrey, VodaButtonGrey, 4);
        t = vodaShape(this, top, -1, 10710, y + 15, 1035, 315, QColor(255, 255, 255), QColor(255, 255, 255), 4);
        l = kit::MakeLabel(this, QString::fromLatin1(label), -1, 10710, y + 60, 1035, 255,
                           {.font = "Arial", .size = 9.75, .bold = true, .align = 2, .backStyle = 0});
        l->setAutoSize(true);
        c = kit::MakeLabel(this, QString::fromLatin1(cover), -1, 10680, y, 1095, 375, {.caption = "", .backStyle = 0});
    };
    // Restart sits at 7200, Close beneath it at 7680.
    button("Command2ShapeBot", "Command2ShapeTop", "Command2Label", "RestartLabel", 7200, Command2ShapeBot,
           Command2ShapeTop, Command2Label, RestartLabel);
    button("Command1ShapeBot", "Command1ShapeTop", "Command1Label", "CloseLabel", 7680, Command1ShapeBot,
           Command1ShapeTop, Command1Label, CloseLabel);
    RestartLabel->Click = [this] { Restart(); };
    CloseLabel->Click = [this] { ReturnToFront(); };
}

void VodaLevelForm::buildTimers() {
    auto make = [this](const char* name, int interval, std::function<void()> tick) {
        auto* t = new Timer(this, QString::fromLatin1(name));
        // Off until the load starts the game: the flash and the jump only
        // ever run when something starts them.
        t->setEnabled(false);
        t->setInterval(interval);
        t->TimerEvent = [this, tick] {
            // While minimised the ticks are skipped, though the timers stay on.
            if (IsMinimised()) return;
            tick();
        };
        return t;
    };
    voda::Engine& w = game_.world;
    // Timer1 repeats the held key through KeyDown every 20 ms, so a key held down keeps acting on
    // the man; HeldKey is KeyNone when nothing is held.
    Timer1 = make("Timer1", voda::Timer1Interval, [this] { KeyDown(game_.world.HeldKey); });
    // The ticks hold w by reference; it is game_.world, a member of the form, so it lives as long
    // as the timers.
    JumpTimer = make("JumpTimer", voda::JumpInterval, [this, &w] { w.jumpTick(); afterTick(); });
    DropTimer = make("DropTimer", voda::DropInterval, [this, &w] { w.dropTick(); afterTick(); });
    CollapseTimer = make("CollapseTimer", voda::CollapseInterval, [this, &w] { w.collapseTick(); afterTick(); });
    LiftTimer = make("LiftTimer", game_.values().liftInterval, [this, &w] { w.liftTick(); afterTick(); });
    SpikeTimer = make("SpikeTimer", voda::SpikeInterval, [this, &w] { w.spikeTick(); afterTick(); });
    WalkTimer = make("WalkTimer", voda::WalkInterval, [this, &w] { w.walkTick(); afterTick(); });
    Monster1Timer = make("Monster1Timer", voda::MonsterInterval, [this, &w] { w.monsterTick(1); afterTick(); });
    Monster2Timer = make("Monster2Timer", voda::MonsterInterval, [this, &w] { w.monsterTick(2); afterTick(); });
    FloorMoveTimer = make("FloorMoveTimer", voda::FloorInterval, [this, &w] { w.floorTick(); afterTick(); });
    // When the scan ends the level, the form unloads and afterTick is skipped.
    AnswerTimer = make("AnswerTimer", voda::AnswerInterval, [this] {
        if (game_.answerTick()) {
            Unload(1);
            return;
        }
        afterTick();
    });
    AirTimer = make("AirTimer", voda::AirInterval, [this, &w] { w.airTick(); afterTick(); });
    floodtimer = make("floodtimer", voda::FloodInterval, [this, &w] { w.floodTick(); afterTick(); });
    // The flash shows for one tick: the timer turns itself off, the back colour goes back to white
    // and a life is lost.
    FlashTimer = make("FlashTimer", voda::FlashInterval, [this] {
        FlashTimer->setEnabled(false);
        game_.world.FlashOn = false;
        setBackColor(QColor(255, 255, 255));
        LoseLife();
    });
    formpostimer = new Timer(this, QStringLiteral("formpostimer"));
    attachPlacementTimer(formpostimer);
}

// --- timers -------------------------------------------------------------------

std::vector<Timer*> VodaLevelForm::gameTimers() const {
    // The jump and flash timers are left out, since only the engine's flags start them; the flood
    // timer is added only on water levels.
    std::vector<Timer*> t{DropTimer, CollapseTimer, LiftTimer, SpikeTimer, WalkTimer, Monster1Timer,
                          Monster2Timer, FloorMoveTimer, AnswerTimer, AirTimer};
    if (game_.values().water) t.push_back(floodtimer);
    return t;
}

void VodaLevelForm::StartGameTimers() {
    // With no lives left nothing starts. DropOn is set so that the man falls again if nothing
    // holds him, while JumpOn stays false, so a jump stopped by StopGameTimers does not resume.
    if (JumpLives == 0) return;
    Timer1->setEnabled(true);
    for (Timer* t : gameTimers()) t->setEnabled(true);
    game_.world.DropOn = true;
}

void VodaLevelForm::StopGameTimers() {
    Timer1->setEnabled(false);
    // The jump timer is stopped too, and both flags are cleared, so the next afterTick does not
    // turn the jump or drop timers back on while the game is stopped.
    JumpTimer->setEnabled(false);
    for (Timer* t : gameTimers()) t->setEnabled(false);
    game_.world.JumpOn = false;
    game_.world.DropOn = false;
}

void VodaLevelForm::StopAllTimers() {
    StopGameTimers();
    // The flood timer is stopped here on every level, and the flash timer with it.
    floodtimer->setEnabled(false);
    FlashTimer->setEnabled(false);
}

void VodaLevelForm::fire(Timer* timer) {
    // The handler runs once whether or not the timer is enabled.
    if (timer && timer->TimerEvent) timer->TimerEvent();
}

void VodaLevelForm::afterTick() {
    voda::Engine& w = game_.world;
    // The engine's flags drive the timers: a jump sets JumpOn, and the next afterTick starts
    // JumpTimer.
    if (JumpTimer->Enabled() != w.JumpOn) JumpTimer->setEnabled(w.JumpOn);
    if (DropTimer->Enabled() != w.DropOn) DropTimer->setEnabled(w.DropOn);
    // The flash starts only when the timer is not already on: the back colour turns black, and
    // FlashTimer's tick turns it white again and takes a life.
    if (w.FlashOn && !FlashTimer->Enabled()) {
        setBackColor(QColor(0, 0, 0));
        FlashTimer->setEnabled(true);
    }
    syncWorld();
}

// --- drawing the world --------------------------------------------------------

double VodaLevelForm::sx(double designLeft) const { return LayoutOffsetX + designLeft * LayoutScale; }
double VodaLevelForm::sy(double designTop) const { return designTop * LayoutScale; }

Control* VodaLevelForm::controlOfSlot(int slot) const {
    // A slot outside the controls gives null.
    return slot >= 0 && size_t(slot) < slotControls_.size() ? slotControls_[size_t(slot)] : nullptr;
}

void VodaLevelForm::syncWorld(bool force) {
    const voda::Engine& w = game_.world;
    const auto& layers = w.layers();
    for (size_t s = 0; s < layers.size(); ++s) {
        Control* c = slotControls_[s];
        Drawn& d = drawn_[s];
        const colourprobe::Layer& l = layers[s];
        // With force every control is moved again, as at the load and after a relayout that
        // changed the scale; otherwise only boxes that differ from the record are moved.
        if (force || l.box != d.box) {
            const QRectF& b = l.box;
            c->Move(sx(b.left()), sy(b.top()), b.width() * LayoutScale, b.height() * LayoutScale);
            // A control with a layout tag has the tag's place and size updated to the new ones.
            if (!c->Tag.isEmpty())
                c->Tag = SetTagSize(SetTagLeftTop(c->Tag, c->Left(), c->Top()), c->Width(), c->Height());
            d.box = b;
        }
        if (l.visible != d.visible) {
            c->setVisible(l.visible);
            d.visible = l.visible;
        }
        const voda::Engine::Piece& p = w.pieces()[s];
        if (p.kind == PieceKind::Man && d.picture != w.manPicture()) {
            FaceImage->setPicture(vodaPixmap(w.manPicture()));
            d.picture = w.manPicture();
        } else if (p.kind == PieceKind::Box && l.visible) {
            auto* b = static_cast<Label*>(c);
            // The choice 0..3 shows as a letter: choice 2 becomes "C". The own tag holds the
            // choice's number as text.
            const int choice = w.BoxChoice[size_t(p.index)];
            const QByteArray letter(1, char('A' + choice));
            if (b->Caption() != letter) b->setCaption(letter);
            const QByteArray own = QByteArray::number(choice);
            if (!b->Tag.isEmpty() && GetOwnTag(b->Tag) != own) b->Tag = SetOwnTag(b->Tag, own);
        } else if (p.kind == PieceKind::Water) {
            // The surface element carries the line.
            auto* wl = static_cast<Label*>(c);
            // As the water level changes, the old surface element loses its border and the new one
            // gains it.
            const int border = p.index == w.WaterLevel ? 1 : 0;
            if (wl->BorderStyle() != border) wl->setBorderStyle(border);
        }
    }
}

// --- the load ------------------------------------------------------------------

void VodaLevelForm::Form_Load() {
    // The kind and count are read again here, since they can have changed since the form was made.
    game_.setPairs(KindCode, ItemCount);
    // The world is drawn in design twips until a relayout sets another scale.
    LayoutScale = 1;
    LayoutOffsetX = 0;
    for (int i = 0; i < 16; ++i) Label7(i)->setVisible(false);
    if (level_ == 1) {
        // Fewer than four different answers: the timers stop and the rest of the load is skipped.
        if (!game_.buildDeck()) {
            declined_ = true;
            StopAllTimers();
            DeclineActivity("fewer than four different answers");
            return;
        }
    } else {
        StopAllTimers();
        // Icons for lives already lost are hidden: with one life left, icons 1 and 2 go.
        for (int i = JumpLives; i < 3; ++i)
            if (i >= 0) Image1(i)->setVisible(false);
        game_.takeOverDeck();
    }
    layoutPanel();
    // Only level 1 shows its first question here; later levels get theirs from nextQuestion below,
    // which also moves past the question the last level ended on and refills the air.
    if (level_ == 1) game_.showFirstQuestion();
    FrameLoadStart(340);
    if (HelpPic) HelpPic->setToolTipText(UI(80));
    // The close caption depends on whether DirectActivityCode is empty.
    Command1Label->setCaption(DirectActivityCode.isEmpty() ? LabelText(106) : LabelText(268));
    Command2Label->setCaption(LabelText(102));
    levellabel->setCaption(vodaLevelText(level_));
    fitTexts();
    centreCaptions();
    syncWorld(true);
    if (level_ == 1) {
        StartGameTimers();
        FrameLoadEnd(true);
        return;
    }
    FrameLoadEnd(false);
    game_.nextQuestion();
    // The score is shown here, as no scoreChanged comes from the load.
    ScoreLabel->setCaption(QByteArray::number(qlonglong(JumpScore)));
    syncWorld();
    Show();
    StartGameTimers();
}

void VodaLevelForm::layoutPanel() {
    const int kind = game_.kindCode();
    // Only kinds 1002, 1003 and 1004 change the panel; every other kind keeps the question line
    // and its four text frames.
    if (kind != 1002 && kind != 1003 && kind != 1004) return;
    Label4->setVisible(false);
    Label4Shape->setVisible(false);
    // The frames start 120 right of the picture frame.
    const double x0 = Image2Shape->Left() + Image2Shape->Width() + 120;
    const double top = Image2Shape->Top(), height = Image2Shape->Height();
    const double right = CloseLabel->Left() - 120;
    if (kind == 1002 || kind == 1003) {
        // Two columns split at the middle plus 60. With the picture frame at left 120 and width
        // 1335 and CloseLabel at 10680, x0 is 1575, right is 10560 and x1 is 6127.5, so both
        // columns are 4432.5 wide; with a height of 1335 each row is 607.5 high and the lower one
        // starts 727.5 down.
        const double x1 = x0 + (right - x0) / 2 + 60;
        for (int c = 0; c < 4; ++c) {
            const double l = c % 2 == 0 ? x0 : x1;
            const double w = c % 2 == 0 ? x1 - x0 - 120 : right - x1;
            const double t = c < 2 ? top : top + height / 2 + 60;
            Label3Shape(c)->Move(l, t, w, height / 2 - 60);
        }
        if (kind == 1002) {
            Image2Shape->setVisible(true);
            Image2->setVisible(true);
        } else {
            // For kind 1003 the play button reaches from the top to 15 below frame C's bottom.
            const Shape* f2 = Label3Shape(2);
            PlayButtonBot->Move(Image2Shape->Left(), top, Image2Shape->Width(), f2->Top() + f2->Height() + 15 - top);
        }
    } else {
        // Kind 1004 has four frames in one row with three gaps of 120: with RestartLabel at 10680
        // and x0 at 1575, each is floor(8625 / 4) = 2156 wide.
        const double w = std::floor((RestartLabel->Left() - 120 - x0 - 360) / 4);
        for (int c = 0; c < 4; ++c) {
            Label3Shape(c)->Move(x0 + c * (w + 120), top, w, height);
            Label3(c)->setVisible(false);
            Label5(c)->Move(x0 + c * (w + 120) + 30, top);
            const double side = height - 60;
            // Each choice picture is a square of side height - 60, centred across its frame and 30
            // below its top.
            Image3(c)->Move(x0 + c * (w + 120) + (w - side) / 2, top + 30, side, side);
            Image3(c)->setVisible(true);
        }
        PlayButtonBot->Move(Image2Shape->Left(), Label3Shape(0)->Top(), Image2Shape->Width(), Label3Shape(0)->Height());
    }
    // The sound kinds show the play button, captioned with text 191 and " (X)"; the X key replays
    // the sound as well.
    if (kind == 1003 || kind == 1004) {
        PlayButtonBot->setVisible(true);
        PlayButtonCover->Move(PlayButtonBot->Left(), PlayButtonBot->Top(), PlayButtonBot->Width(),
                              PlayButtonBot->Height());
        PlayButtonCover->setVisible(true);
        const QByteArray caption = LabelText(191) + " (X)";
        PlayButtonLabel->setCaption(caption);
        PlayButtonLabel->setWordWrap(false);
        PlayButtonLabel->setAutoSize(true);
        PlayButtonLabel->setFontSize(FitFontToBox(caption, PlayButtonBot->Width() - 270, PlayButtonBot->Height() - 360,
                                                  14, 1));
        kit::CentreOn(PlayButtonLabel, PlayButtonBot->Left(), PlayButtonBot->Top(), PlayButtonBot->Width(),
                      PlayButtonBot->Height());
        PlayButtonLabel->setVisible(true);
        // The cover is brought to the front, so a click anywhere on the button replays.
        PlayButtonCover->ZOrder(0);
    }
}

void VodaLevelForm::fitTexts() {
    const double s = LayoutScale;
    const int kind = game_.kindCode();
    // Each text is hidden while it is sized. Its width is set before and after the font fit, so it
    // ends at the frame's width less widthLess, and it is centred in the frame's height before it
    // shows again.
    auto fit = [s](Label* text, const Shape* frame, double inset, double widthLess) {
        const double width = frame->Width() - widthLess * s;
        text->setVisible(false);
        text->setAutoSize(true);
        text->setWordWrap(true);
        text->setWidth(width);
        text->setFontSize(FitFontToBox(text->Caption(), frame->Width() - 480 * s, frame->Height() - 30 * s, 14 * s, 0));
        text->setWidth(width);
        text->setLeft(frame->Left() + inset * s);
        text->setTop(frame->Top() + (frame->Height() - text->Height()) / 2);
        text->setVisible(true);
    };
    // The question line is fitted for every kind other than 1002, 1003 and 1004.
    if (kind == 1001 || kind == 99 || (kind != 1002 && kind != 1003 && kind != 1004)) fit(Label4, Label4Shape, 120, 240);
    for (int c = 0; c < 4; ++c) {
        const Shape* f = Label3Shape(c);
        // Kind 1004's choices are pictures, so no texts are fitted for it.
        if (kind != 1004) {
            fit(Label3(c), f, 300, 360);
            Label5(c)->Move(f->Left() + 15 * s, f->Top() + (f->Height() - Label5(c)->Height()) / 2);
        }
    }
}

void VodaLevelForm::centreCaptions() {
    kit::CentreOn(Command1Label, Command1ShapeBot->Left(), Command1ShapeBot->Top(), Command1ShapeBot->Width(),
                  Command1ShapeBot->Height());
    kit::CentreOn(Command2Label, Command2ShapeBot->Left(), Command2ShapeBot->Top(), Command2ShapeBot->Width(),
                  Command2ShapeBot->Height());
    CloseLabel->ZOrder(0);
    RestartLabel->ZOrder(0);
}

// --- the game's view -----------------------------------------------------------

void VodaLevelForm::questionShown(int q) {
    const int kind = game_.kindCode();
    // A question index outside the questions gives an empty question.
    const QByteArray question = size_t(q) < JumpQuestions.size() ? JumpQuestions[size_t(q)] : QByteArray();
    switch (kind) {
    case 1002:
        if (question.isEmpty()) Image2->setPicture(QPixmap());
        else kit::LoadCellPicture(Image2, question);
        break;
    case 1003:
    case 1004:
        MediaPlayer1->setFileName(question);
        break;
    default:
        // The question line is hidden until fitTexts sizes and shows it again.
        Label4->setVisible(false);
        Label4->setCaption(question);
        break;
    }
    for (int c = 0; c < 4; ++c) {
        const QByteArray choice = game_.choiceText(c, q);
        if (kind == 1004) {
            if (choice.trimmed().isEmpty()) Image3(c)->setPicture(QPixmap());
            else kit::LoadCellPicture(Image3(c), choice);
        } else {
            Label3(c)->setCaption(choice);
        }
    }
    // Before the form is loaded, Form_Load fits the texts itself.
    if (isLoaded()) fitTexts();
}

void VodaLevelForm::markLit(int mark) {
    // A mark lights only if a label exists for its index.
    if (Label* m = Label7(mark)) m->setVisible(true);
}

void VodaLevelForm::scoreChanged() { ScoreLabel->setCaption(QByteArray::number(qlonglong(JumpScore))); }

void VodaLevelForm::levelEnded() {
    // The last state is drawn before the timers stop and the modal box shows.
    syncWorld();
    StopAllTimers();
    ShowOwnLabelMessageBox(this, vodaLevelText(level_) + LabelText(307), "Quillomat", "Okay", " ", " ", " ", "");
}

void VodaLevelForm::stageEnded(int finishedNumber) {
    for (int i = 0; i < 16; ++i) Label7(i)->setVisible(false);
    scoreChanged();
    StopGameTimers();
    // The modal box runs while the form may unload; if it has gone, nothing more is done.
    QPointer<VodaLevelForm> self(this);
    ShowOwnLabelMessageBox(this, vodaLevelText(finishedNumber) + LabelText(307), "Quillomat", "Okay", " ", " ", " ", "");
    if (!self) return;
    StartGameTimers();
    // The caption moves on to the next stage's number.
    levellabel->setCaption(vodaLevelText(finishedNumber + 1));
}

// --- lives ---------------------------------------------------------------------

void VodaLevelForm::LoseLife() {
    // A hidden form of a level without water loses no life.
    if (!Visible() && !game_.values().water) return;
    QPointer<VodaLevelForm> self(this);
    const voda::Game::LifeLost r = game_.loseLife();
    // The icon at the new count is hidden: going from 3 lives to 2 hides icon 2.
    if (Image* icon = Image1(JumpLives)) icon->setVisible(false);
    syncWorld();
    StopGameTimers();
    if (r == voda::Game::LifeLost::GameOver) {
        // On game over the flood stops as well, and the timers stay stopped; the keys and the
        // replay do nothing at zero lives.
        floodtimer->setEnabled(false);
        ShowOwnLabelMessageBox(this, LabelText(157), "Quillomat", "Okay", " ", " ", " ", "");
        return;
    }
    ShowOwnLabelMessageBox(this, LabelText(161), "Quillomat", "Okay", " ", " ", " ", "");
    if (!self) return;
    // The world is reset only after the box is closed, then drawn and the timers started.
    game_.world.restartAfterLostLife();
    syncWorld();
    StartGameTimers();
}

// --- keys ----------------------------------------------------------------------

void VodaLevelForm::KeyDown(int key) {
    if (JumpLives == 0) return;
    // On the sound kinds, X replays the question's sound before the key goes to the engine.
    if (key == voda::KeyX && (game_.kindCode() == 1003 || game_.kindCode() == 1004)) ReplaySound();
    game_.world.keyDown(key);
    afterTick();
}

void VodaLevelForm::KeyUp(int key) {
    if (JumpLives == 0) return;
    game_.world.keyUp(key);
    afterTick();
}

void VodaLevelForm::Form_KeyDown(int& keyCode, int shift) {
    (void)shift;
    KeyDown(keyCode);
}

void VodaLevelForm::Form_KeyUp(int& keyCode, int shift) {
    (void)shift;
    KeyUp(keyCode);
}

void VodaLevelForm::keyReleaseEvent(QKeyEvent* e) {
    // A held key repeats as release and press pairs; only the real release
    // stops the man.
    if (e->isAutoRepeat()) return;
    ActivityForm::keyReleaseEvent(e);
}

void VodaLevelForm::ReplaySound() {
    if (JumpLives == 0) return;
    const int q = game_.currentQuestion();
    if (size_t(q) < JumpQuestions.size()) {
        // Setting an empty name first makes the repeat a change of file name, even for the same
        // file.
        MediaPlayer1->setFileName(QByteArray());
        MediaPlayer1->setFileName(JumpQuestions[size_t(q)]);
    }
}

void VodaLevelForm::StopMedia() {
    if (MediaPlayer1) MediaPlayer1->Stop();
}

// --- the frame ------------------------------------------------------------------

void VodaLevelForm::Help() {
    // The timers stop while the help shows; with lives left, the second box is followed by a
    // restart of the level, not a resume.
    StopGameTimers();
    QPointer<VodaLevelForm> self(this);
    ShowOwnMessageBox(this, UI(-109), "Quillomat", "Okay", " ", " ", " ", "");
    if (!self || JumpLives <= 0) return;
    ShowOwnMessageBox(this, UI(477), UI(447), "Okay", " ", " ", " ", "");
    if (self) Restart();
}

void VodaLevelForm::Restart() {
    // Level 1 restarts the whole activity; a later level unloads and shows the first level's form
    // if it is still loaded.
    if (level_ == 1) {
        RestartActivity();
        return;
    }
    // An unload that is cancelled leaves the level as it is.
    if (!Unload(1)) return;
    if (Form* first = Forms::get(QStringLiteral("frmJumping")))
        if (first->isLoaded()) first->Show();
}

void VodaLevelForm::RelayoutForm() {
    // The timers are stopped while the form is laid out again.
    StopGameTimers();
    ActivityForm::RelayoutForm();
    StartGameTimers();
}

void VodaLevelForm::OnRelayout() {
    syncWorld(true);
    if (game_.kindCode() == 1003) {
        const Shape* f2 = Label3Shape(2);
        // At the new scale, the 1003 play button again reaches 15 below frame C's bottom.
        PlayButtonBot->setHeight(f2->Top() + f2->Height() + 15 * LayoutScale - PlayButtonBot->Top());
    }
    fitTexts();
    centreCaptions();
}

void VodaLevelForm::Form_Unload(int& cancel) {
    ActivityForm::Form_Unload(cancel);
    // After the base unload, the timers and the media are stopped.
    StopAllTimers();
    StopMedia();
    // Only a completed level adds the bonus and goes on.
    if (!game_.LevelComplete) return;
    voda::Game::addLevelBonus();
    const QString next = game_.values().nextForm;
    // The flag is cleared, so a second unload adds no second bonus.
    game_.LevelComplete = false;
    // The next level's form is made through Forms::get when its type is registered; otherwise the
    // front is shown.
    if (!next.isEmpty() && Forms::hasType(next)) {
        Forms::get(next);
        return;
    }
    // No later level to go on to: back to the front.
    if (Form* f = Forms::find(QString::fromLatin1(FrontName()))) f->Show();
}

// --- registration ----------------------------------------------------------------

void RegisterVodaForms() {
    // Levels 1 to 5; a level whose built-in map reports an error gets no form.
    for (int level = 1; level <= 5; ++level) {
        const voda::LevelValues v = voda::ValuesOfLevel(level);
        if (!voda::BuiltInMap(level).error.isEmpty()) continue;
        Forms::registerType(v.form, [v] { return new VodaLevelForm(v.form, v.level); });
    }
}
