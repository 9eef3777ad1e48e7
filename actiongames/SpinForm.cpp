/*
 * Builds the controls shared by the Spin forms and turns keys and timer ticks into calls on
 * spin::Game, showing each result on those controls. A load runs spinLoadStart, dealItems and
 * startGame. The Z key shoots: the shot line shows until shottimer's next tick, and a hit starts
 * Timer1 while a wrong shot starts Timer3. Timer4 counts the bonus down and hands over to Timer5
 * when it runs out. Timer1 ends in afterHit, which may win and start the propeltimer fly-off;
 * Timer3 and Timer5 end in lifeLost, which either resumes play or ends the game. Each derived form
 * fills in the virtual hooks that draw its rocks and prompts.
 */
#include "actiongames/SpinForm.h"
#include "actiongames/ActionPictures.h"
#include "boardgames/BoardDeal.h"
#include "boardgames/BoardKit.h"
#include "match/ExercisePictures.h"
#include "platform/Basic.h"
#include "platform/Forms.h"
#include "platform/Image.h"
#include "platform/KeyCodes.h"
#include "platform/Label.h"
#include "platform/Line.h"
#include "platform/MediaPlayer.h"
#include "platform/Shape.h"
#include "platform/Timer.h"
#include "shell/ActivityFrameRules.h"
#include "shell/CornerControls.h"
#include "shell/LayoutTag.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/TextFitting.h"
#include <QPointer>
#include <cmath>

using basic::CInt;

QColor SpinForm::Vb(long bgr) { return LongToColor(bgr); }

// The ship pictures start hidden at one shared position, and only showShip makes one visible. Only
// rock 0 is created here; dealItems loads the others from it, so they inherit its shape and
// border. All timers but Timer6 start disabled.
SpinForm::SpinForm(const QString& name, double shipTop, double rockWidth, double rockHeight) : ActivityForm(name) {
    Move(0, 0, 12000, 8714);
    setBackColor(Vb(0));
    KeyPreview = true;
    TimedGame = true;
    for (int k = 0; k < spin::Slots; ++k) {
        auto* ship = new Image(this, "Image1", k);
        ship->setStretch(true);
        ship->Move(5580, shipTop, 720, 720);
        ship->setPicture(actionpictures::Ship(k));
        ship->setVisible(false);
        Image1.add(ship);
    }
    // Only index 0 exists after construction; dealItems calls Load for rocks 1 to RockCount-1.
    rockshape.add(kit::MakeShape(this, "rockshape", 0, 0, 0, rockWidth, rockHeight,
                                 {.backStyle = 0, .back = Vb(0xFF), .borderStyle = 1}));
    rockshape(0)->setShape(4);
    rockshape(0)->setBorderColor(Vb(0x808080));
    rockshape(0)->setBorderWidth(2);
    // One answer label for each possible rock. The width rockWidth - 120 leaves the 60-twip margin
    // on each side that fitAnswerLabel also uses.
    for (int i = 0; i < spin::MaxRocks; ++i) {
        Label* l = kit::MakeLabel(this, "Label1", i, 0, 0, rockWidth - 120, 375,
                                  {.font = "Arial", .size = 12, .bold = true, .fore = Vb(0x80FF), .align = 2,
                                   .backStyle = 0, .visible = false});
        l->setWordWrap(true);
        Label1.add(l);
    }
    Label3 = kit::MakeLabel(this, "Label3", -1, 10440, 0, 1455, 360,
                            {.caption = "0", .font = "Arial", .size = 14, .bold = true, .fore = Vb(0xFFFFFF),
                             .backStyle = 0});
    Label4 = kit::MakeLabel(this, "Label4", -1, 10440, 360, 1455, 360,
                            {.caption = "0", .font = "Arial", .size = 14, .bold = true, .fore = Vb(0xFF),
                             .backStyle = 0});
    // Three life pictures set 360 twips apart; showLives shows the first game_.lives() of them.
    for (int i = 0; i < 3; ++i) {
        auto* life = new Image(this, "Image3", i);
        life->setStretch(true);
        life->Move(9360 + 360 * i, 120, 375, 375);
        life->setPicture(actionpictures::Life());
        Image3.add(life);
    }
    // Seven explosion frames shared by hits, wrong shots and time-outs. Frame 6 is hidden directly
    // by each timer when its sequence ends.
    for (int i = 0; i < 7; ++i) {
        auto* f = new Image(this, "Image2", i);
        f->setStretch(true);
        f->Move(0, 0, 2000, 1000);
        f->setPicture(actionpictures::Explosion(i));
        f->setVisible(false);
        Image2.add(f);
    }
    Line1 = new ::Line(this, "Line1");
    Line1->setBorderColor(Vb(0xFFFF));
    Line1->setBorderWidth(2);
    Line1->setVisible(false);
    // The key help rows sit 240 twips apart; the two arrow pictures made next are placed after
    // rows 0 and 1 by placeArrowPictures.
    for (int i = 0; i < 3; ++i) {
        Label5.add(kit::MakeLabel(this, "Label5", i, 120, 120 + 240 * i, 3000, 240,
                                  {.font = "Arial", .size = 9, .bold = true, .fore = Vb(0xFFFFFF), .backStyle = 0}));
        Label5(i)->setAutoSize(true);
    }
    for (int i = 0; i < 2; ++i) {
        Shape1.add(kit::MakeShape(this, "Shape1", i, 0, 120 + 240 * i, 240, 240, {.borderStyle = 0}));
        auto* key = new Image(this, "shape1pic", i);
        key->setStretch(true);
        key->Move(0, 120 + 240 * i, 240, 240);
        key->setPicture(i == 0 ? actionpictures::KeyLeft() : actionpictures::KeyRight());
        shape1pic.add(key);
    }
    buildFrame();

    Timer1 = new Timer(this, "Timer1");
    Timer1->setInterval(50);
    Timer1->TimerEvent = [this] { Timer1_Timer(); };
    Timer3 = new Timer(this, "Timer3");
    Timer3->setInterval(100);
    Timer3->TimerEvent = [this] { Timer3_Timer(); };
    Timer4 = new Timer(this, "Timer4");
    Timer4->setInterval(500);
    Timer4->TimerEvent = [this] { Timer4_Timer(); };
    Timer5 = new Timer(this, "Timer5");
    Timer5->setInterval(100);
    Timer5->TimerEvent = [this] { Timer5_Timer(); };
    propeltimer = new Timer(this, "propeltimer");
    propeltimer->setInterval(50);
    propeltimer->TimerEvent = [this] { propeltimer_Timer(); };
    shottimer = new Timer(this, "shottimer");
    shottimer->setInterval(50);
    shottimer->TimerEvent = [this] { shottimer_Timer(); };
    // Game timers wait until the game starts them.
    for (Timer* t : {Timer1, Timer3, Timer4, Timer5, propeltimer, shottimer}) t->setEnabled(false);
    // Timer6 is not in the disabled list above; it is handed to the frame as its placement timer.
    Timer6 = new Timer(this, "Timer6");
    attachPlacementTimer(Timer6);
}

// Draws a button as a dark bottom shape with a lighter top shape inset 15 twips at the left and
// top and made 60 twips smaller in each size, so the bottom shows as an edge. For example, 10560,
// 7380, 1215 x 375 gives a top at 10575, 7395, 1155 x 315. The shapes come back through top and
// bot, and centreButtonCaptions centres the label later.
Label* SpinForm::drawnButton(const char* prefix, Shape*& top, Shape*& bot, double left, double tp, double w,
                             double h, const QByteArray& caption) {
    const QString p = QString::fromLatin1(prefix);
    bot = kit::MakeShape(this, p + "ShapeBot", -1, left, tp, w, h,
                         {.backStyle = 1, .back = Vb(0x606060), .borderStyle = 0});
    bot->setShape(4);
    top = kit::MakeShape(this, p + "ShapeTop", -1, left + 15, tp + 15, w - 60, h - 60,
                         {.backStyle = 1, .back = Vb(0xD8D8D8), .borderStyle = 0});
    top->setShape(4);
    Label* l = kit::MakeLabel(this, p + "Label", -1, left, tp, w, h,
                              {.caption = caption, .font = "Arial", .size = 10, .bold = true, .fore = Vb(0),
                               .backStyle = 0});
    l->setAutoSize(true);
    return l;
}

void SpinForm::buildFrame() {
    // Where the ring of rocks never reaches, for any number of rocks in
    // either form: the right end below 7340, and a block of four right of
    // 11040 between the counters and 1700.
    Command2Label = drawnButton("Command2", Command2ShapeTop, Command2ShapeBot, 10560, 7380, 1215, 375, "Restart");
    Command1Label = drawnButton("Command1", Command1ShapeTop, Command1ShapeBot, 10560, 7815, 1215, 375, "Return");
    // These transparent labels take the clicks over the drawn buttons; centreButtonCaptions sizes
    // them to the bottom shapes and brings them to the front.
    Command2Cover = kit::MakeLabel(this, "Command2Cover", -1, 10560, 7380, 1215, 375, {.backStyle = 0});
    Command1Cover = kit::MakeLabel(this, "Command1Cover", -1, 10560, 7815, 1215, 375, {.backStyle = 0});
    Command2Cover->Click = [this] { RestartActivity(); };
    Command1Cover->Click = [this] { ReturnClick(); };
    // "-" at 11100 and "+" at 11490, each 375 wide, leave a 15-twip gap between them.
    cmdLessLabel = drawnButton("cmdLess", cmdLessTop, cmdLessBot, 11100, 1320, 375, 375, "-");
    cmdMoreLabel = drawnButton("cmdMore", cmdMoreTop, cmdMoreBot, 11490, 1320, 375, 375, "+");
    // The drawn shapes of "-" and "+" keep the names the form always had.
    cmdLessTop->Name = "cmdLessTop";
    cmdLessBot->Name = "cmdLessBot";
    cmdMoreTop->Name = "cmdMoreTop";
    cmdMoreBot->Name = "cmdMoreBot";
    for (Label* l : {cmdLessLabel, cmdMoreLabel}) l->setFontSize(14);
    cmdLessLabel->Click = [this] { changeItems(false); };
    cmdMoreLabel->Click = [this] { changeItems(true); };
    std::tie(HelpPic, ResizePic) =
        MakeCornerPictures(this, {11100, 840, 11490, 840}, exercisepictures::Help(), exercisepictures::Resize());
    attachHelpPic(HelpPic);
    attachResizePic(ResizePic);
}

// The frame helpers bound the count, with ItemCount as the upper bound. An unchanged result means
// a limit was reached, so nothing restarts; any change restarts the activity with the new
// ItemsInPlay.
void SpinForm::changeItems(bool plus) {
    const int after = plus ? frame::ByOnePlus(ItemsInPlay, ItemCount) : frame::ByOneMinus(ItemsInPlay);
    if (after == ItemsInPlay) return;
    ItemsInPlay = after;
    RestartActivity();
}

void SpinForm::ReturnClick() {
    // Opened straight into the game: the kind's basic matching form goes too.
    if (!DirectActivityCode.isEmpty()) {
        // Only kind codes 1001 and 1002 name an extra form to unload, and only when the game was
        // opened directly.
        const char* extra = KindCode == 1001 ? "frmSoundMatchOut" : KindCode == 1002 ? "frmNewPicOut" : nullptr;
        if (extra)
            if (Form* f = Forms::find(QString::fromLatin1(extra))) f->Unload(1);
    }
    ReturnToFront();
}

void SpinForm::Form_QueryUnload(int& cancel, int unloadMode) {
    // Unload mode 0 closes the same extra form as ReturnClick before the base class decides on the
    // unload.
    if (unloadMode == 0 && !DirectActivityCode.isEmpty()) {
        const char* extra = KindCode == 1001 ? "frmSoundMatchOut" : KindCode == 1002 ? "frmNewPicOut" : nullptr;
        if (extra)
            if (Form* f = Forms::find(QString::fromLatin1(extra))) f->Unload(1);
    }
    ActivityForm::Form_QueryUnload(cancel, unloadMode);
}

void SpinForm::Form_Unload(int& cancel) {
    (void)cancel;
    // Stops all six game timers, each checked for null, and then the media player.
    for (Timer* t : {Timer1, Timer3, Timer4, Timer5, propeltimer, shottimer})
        if (t) t->setEnabled(false);
    if (MediaPlayer1) MediaPlayer1->Stop();
}

// The five timers stepped by game state; shottimer, which only hides the shot line, is not in this
// list.
std::vector<Timer*> SpinForm::GameTimers() const { return {Timer1, Timer3, Timer4, Timer5, propeltimer}; }

void SpinForm::StopMedia() {
    if (MediaPlayer1) MediaPlayer1->Stop();
}

// --- the load's shared parts ------------------------------------------------------

void SpinForm::spinLoadStart() {
    FrameLoadStart(128);
    // The "-" and "+" labels and their four shapes are all shown or all hidden, depending on
    // ItemCount.
    const bool buttons = frame::ByOneButtonsShown(ItemCount);
    for (Control* c : std::initializer_list<Control*>{cmdLessLabel, cmdMoreLabel, cmdLessTop, cmdLessBot, cmdMoreTop,
                                                      cmdMoreBot})
        c->setVisible(buttons);
}

// Marks the activity declined so declined() reports it, and returns false so that callers can
// write return declineDeal().
bool SpinForm::declineDeal() {
    declined_ = true;
    DeclineActivity("not enough pairs for the rocks");
    return false;
}

bool SpinForm::dealItems(TextsRef prompts, TextsRef answers) {
    RockCount = ItemsInPlay;
    // The rock count is ItemsInPlay and must lie from 1 to spin::MaxRocks and not exceed
    // ItemCount; otherwise the activity is declined before any deal.
    if (RockCount < 1 || RockCount > spin::MaxRocks || RockCount > ItemCount) return declineDeal();
    basic::Random::randomize();
    const boardgames::PairDeal d = boardgames::DealPairs(ItemCount, RockCount);
    if (!d.ok) return declineDeal();
    PromptTexts.assign(size_t(RockCount), QByteArray());
    AnswerTexts = PromptTexts;
    rockOfItem_.assign(size_t(RockCount), 0);
    // Item i takes its prompt and answer from the i-th dealt pair.
    for (int i = 0; i < RockCount; ++i) {
        PromptTexts[size_t(i)] = boardgames::EntryAt(prompts, d.pairs[size_t(i)]);
        AnswerTexts[size_t(i)] = boardgames::EntryAt(answers, d.pairs[size_t(i)]);
    }
    // The deal's independent order scatters the answers over the rocks.
    for (int r = 0; r < RockCount; ++r) rockOfItem_[size_t(d.order[size_t(r)])] = r;
    for (int r = 1; r < RockCount; ++r) rockshape.Load(r);
    for (int r = 0; r < RockCount; ++r) rockshape(r)->setVisible(true);
    Image* ship0 = Image1(0);
    // The ship centre is read from picture 0 before any layout scaling; KeyPressed scales it by
    // LayoutScale and adds LayoutOffsetX when it draws the shot.
    ShipCentreX = long(basic::CLng(ship0->Left() + ship0->Width() / 2));
    ShipCentreY = long(basic::CLng(ship0->Top() + ship0->Height() / 2));
    return true;
}

// Replaces game_ entirely with a fresh game. The first item is drawn from 0 to RockCount-1, the
// bonus label comes from the new game, and the score label is reset to 0.
void SpinForm::startGame(bool readyAtStart) {
    spin::Game::Setup s;
    s.itemAnswers = AnswerTexts;
    s.rockOfItem = rockOfItem_;
    s.allowed = layout.allowed;
    s.startSlot = layout.startSlot;
    s.firstItem = basic::Random::below(RockCount);
    s.readyAtStart = readyAtStart;
    s.waitsForSound = waitsForSound();
    game_ = spin::Game(s);
    Label3->setCaption(QByteArray::number(game_.bonus()));
    Label4->setCaption("0");
}

void SpinForm::placeKeyHelp() {
    for (int i = 0; i < 3; ++i) Label5(i)->setCaption(LabelText(129 + i));
    placeArrowPictures();
}

// Each label is autosized first so that its width matches its caption. The anchor shape then sits
// at the label's right end, and the arrow picture fills a square as tall as the label.
void SpinForm::placeArrowPictures() {
    for (int i = 0; i < 2; ++i) {
        Label5(i)->setAutoSize(true);
        Shape1(i)->Move(Label5(i)->Left() + Label5(i)->Width(), Label5(i)->Top());
        shape1pic(i)->Move(Shape1(i)->Left(), Shape1(i)->Top(), Label5(i)->Height(), Label5(i)->Height());
    }
}

// Each caption is centred horizontally on the bottom shape and vertically on the top shape.
void SpinForm::centreButtonCaptions() {
    struct B { Label* l; Shape* top; Shape* bot; };
    for (const B& b : {B{Command1Label, Command1ShapeTop, Command1ShapeBot},
                       B{Command2Label, Command2ShapeTop, Command2ShapeBot},
                       B{cmdLessLabel, cmdLessTop, cmdLessBot}, B{cmdMoreLabel, cmdMoreTop, cmdMoreBot}}) {
        b.l->setAutoSize(true);
        b.l->Move(b.bot->Left() + (b.bot->Width() - b.l->Width()) / 2,
                  b.top->Top() + (b.top->Height() - b.l->Height()) / 2);
    }
    // The click covers lie over the whole drawn button.
    Command1Cover->Move(Command1ShapeBot->Left(), Command1ShapeBot->Top(), Command1ShapeBot->Width(),
                        Command1ShapeBot->Height());
    Command2Cover->Move(Command2ShapeBot->Left(), Command2ShapeBot->Top(), Command2ShapeBot->Width(),
                        Command2ShapeBot->Height());
    Command1Cover->ZOrder(0);
    Command2Cover->ZOrder(0);
}

// The text gets the rock's width minus 120 scaled twips, and its font is fitted to that width and
// the rock's height, starting from scale x (31 - RockCount); 10 rocks at scale 1 start from 21.
// The width is set again after the font changes because autosize may have altered it, and the
// label is then centred vertically on the rock. A missing rock or label does nothing.
void SpinForm::fitAnswerLabel(int r) {
    const double s = LayoutScale;
    Shape* rock = rockshape(r);
    Label* l = Label1(r);
    if (!rock || !l) return;
    const double width = CInt(rock->Width() - 120 * s);
    l->setAutoSize(true);
    l->setWordWrap(true);
    l->setWidth(width);
    l->setFontSize(FitFontToBox(l->Caption(), width, CInt(rock->Height()), CInt(s * (31 - RockCount)), 1));
    l->setWidth(width);
    l->Move(rock->Left() + 60 * s, rock->Top() + (rock->Height() - l->Height()) / 2);
}

void SpinForm::showShip(int k, double left, double top) {
    Image* ship = Image1(k);
    ship->Move(left, top);
    ship->setVisible(true);
}

void SpinForm::hideShips() {
    for (Image* s : Image1) s->setVisible(false);
}

void SpinForm::showLives() {
    for (int i = 0; i < 3; ++i) Image3(i)->setVisible(i < game_.lives());
}

// --- keys ----------------------------------------------------------------------------

void SpinForm::Form_KeyDown(int& keyCode, int shift) {
    (void)shift;
    KeyPressed(keyCode);
}

void SpinForm::KeyPressed(int keyCode) {
    // The old picture's rounded position is kept. If the game refuses the turn, nothing changes;
    // otherwise the new picture shows at that spot and the selection is redrawn.
    if (keyCode == vbKeyLeft || keyCode == vbKeyRight) {
        const int before = game_.shipImage();
        Image* old = Image1(before);
        const double left = std::round(old->Left()), top = std::round(old->Top());
        if (!game_.turn(keyCode == vbKeyRight)) return;
        old->setVisible(false);
        showShip(game_.shipImage(), left, top);
        markSelection(game_.previousRock(), game_.selectedRock());
        return;
    }
    // Key code 88 replays the prompt sound only while the game takes input and is not yet won.
    if (keyCode == 88) {
        if (game_.inputReady() && !game_.won()) replaySound();
        return;
    }
    // Only Z shoots. An ignored shot draws nothing. Any other shot draws a line from the scaled
    // ship centre to the target rock's centre, and shottimer hides it 50 ms later. LineOnly stops
    // there; a hit or a miss also stops the bonus countdown and starts its explosion timer.
    if (keyCode != vbKeyZ) return;
    const spin::Game::Shot shot = game_.shoot();
    if (shot == spin::Game::Shot::Ignored) return;
    Shape* rock = rockshape(game_.targetRock());
    Line1->setEnds(LayoutOffsetX + LayoutScale * ShipCentreX, LayoutScale * ShipCentreY,
                   rock->Left() + rock->Width() / 2, rock->Top() + rock->Height() / 2);
    Line1->ZOrder(0);
    Line1->setVisible(true);
    shottimer->setEnabled(true);
    if (shot == spin::Game::Shot::LineOnly) return;
    Timer4->setEnabled(false);
    if (shot == spin::Game::Shot::Hit) Timer1->setEnabled(true);
    else Timer3->setEnabled(true);
}

// --- timers --------------------------------------------------------------------------

void SpinForm::shottimer_Timer() {
    Line1->setVisible(false);
    shottimer->setEnabled(false);
}

void SpinForm::Timer4_Timer() {
    if (PausedWhileMinimised()) return;
    // Each 500 ms tick lowers the bonus. When the game reports it has run out, the countdown stops
    // and the Timer5 time-out sequence begins.
    const bool out = game_.bonusTick();
    Label3->setCaption(QByteArray::number(game_.bonus()));
    if (!out) return;
    Timer4->setEnabled(false);
    Timer5->setEnabled(true);
}

// Hides the previous frame unless it is the one shown now. A negative frame only hides. The new
// left, top and, when given, width are written into the frame's Tag.
void SpinForm::explosionAt(int frame, int hideFrame, double left, double top, double width) {
    if (hideFrame >= 0 && hideFrame != frame) Image2(hideFrame)->setVisible(false);
    if (frame < 0) return;
    Image* f = Image2(frame);
    f->ZOrder(0);
    f->Move(left, top);
    if (width > 0) f->setWidth(width);
    f->Tag = SetTagLeftTop(f->Tag, f->Left(), f->Top());
    if (width > 0) f->Tag = SetTagWidth(f->Tag, f->Width());
    f->setVisible(true);
}

void SpinForm::Timer1_Timer() {
    if (PausedWhileMinimised()) return;
    const int r = game_.targetRock();
    // The target rock is hidden again on every tick until the hit sequence is done. Frames are
    // drawn over the rock at the rock's width.
    hideRock(r);
    const spin::Game::Step st = game_.hitTick();
    if (!st.done) {
        Shape* rock = rockshape(r);
        explosionAt(st.showFrame, st.hideFrame, rock->Left(), rock->Top(), rock->Width());
        return;
    }
    Timer1->setEnabled(false);
    Image2(6)->setVisible(false);
    afterHit();
}

// The score label is updated first. QPointer guards against the form being destroyed while the
// modal box is open; only a form that still exists starts the fly-off. Without a win, the next
// prompt shows, and the countdown restarts unless the form waits for its sound.
void SpinForm::afterHit() {
    Label4->setCaption(QByteArray::number(game_.score()));
    if (game_.lastAfter() == spin::Game::After::Won) {
        Timer4->setEnabled(false);
        onWin();
        QPointer<SpinForm> self(this);
        ShowOwnMessageBox(this, LabelText(156), LabelText(158), "Okay", " ", " ", " ", "");
        if (!self) return;
        game_.startFlyOff();
        propeltimer->setEnabled(true);
        return;
    }
    showPrompt();
    Label3->setCaption(QByteArray::number(game_.bonus()));
    if (!waitsForSound()) Timer4->setEnabled(true);
}

void SpinForm::Timer3_Timer() {
    if (PausedWhileMinimised()) return;
    const spin::Game::Step st = game_.wrongTick();
    if (!st.done) {
        const double s = LayoutScale;
        // The explosion is drawn 600 by 300 scaled twips up and to the left of ship picture 0; the
        // time-out sequence below uses the same offset.
        explosionAt(st.showFrame, st.hideFrame, Image1(0)->Left() - 600 * s, Image1(0)->Top() - 300 * s, 0);
        return;
    }
    Timer3->setEnabled(false);
    Image2(6)->setVisible(false);
    lifeLost(162);
}

void SpinForm::Timer5_Timer() {
    if (PausedWhileMinimised()) return;
    const spin::Game::Step st = game_.timeOutTick();
    // A beam tick draws a 2-pixel line straight onto the form from the beaming rock to the ship
    // centre, adds one to beams_ and ends the tick.
    if (st.beam) {
        // The matching rock shoots: drawn on the form, never erased.
        const QPointF from = beamStart(game_.beamRock());
        Image* ship = Image1(0);
        DrawWidth = 2;
        Line(from.x(), from.y(), ship->Left() + ship->Width() / 2, ship->Top() + ship->Height() / 2, Vb(0xFFFF));
        ++beams_;
        return;
    }
    if (!st.done) {
        const double s = LayoutScale;
        explosionAt(st.showFrame, st.hideFrame, Image1(0)->Left() - 600 * s, Image1(0)->Top() - 300 * s, 0);
        return;
    }
    Timer5->setEnabled(false);
    Image2(6)->setVisible(false);
    lifeLost(165);
}

// Ships hide and the lives row is redrawn before either message. On game over, the countdown stops
// and the game ends after the box.
void SpinForm::lifeLost(int titleLabel) {
    hideShips();
    showLives();
    QPointer<SpinForm> self(this);
    if (game_.over()) {
        Timer4->setEnabled(false);
        onGameOver();
        ShowOwnMessageBox(this, LabelText(163), LabelText(157), "Okay", " ", " ", " ", "");
        return;
    }
    const int lives = game_.lives();
    // One life left uses label 159; any other count is written as a number followed by label 160.
    const QByteArray left = lives == 1 ? LabelText(159) : QByteArray::number(lives) + " " + LabelText(160);
    ShowOwnMessageBox(this, left + "\r\r" + LabelText(161), LabelText(titleLabel), "Okay", " ", " ", " ", "");
    // Play resumes only if the form survived the modal box: the ship reappears, all rocks are
    // redrawn, and either the sound replays or the countdown restarts.
    if (!self) return;
    game_.resume();
    Image1(game_.shipImage())->setVisible(true);
    markAll();
    Label3->setCaption(QByteArray::number(game_.bonus()));
    if (waitsForSound()) replaySound();
    else Timer4->setEnabled(true);
}

// The ship's centre is passed to flyTick with its half sizes, the form's scale size and
// LayoutScale. The ship is then centred on cx, cy, possibly with another picture, which it uses
// after the old one is hidden. A tick without a move stops the timer at once; f.stop stops it
// after this move.
void SpinForm::propeltimer_Timer() {
    if (PausedWhileMinimised()) return;
    Image* old = Image1(game_.shipImage());
    double cx = old->Left() + old->Width() / 2;
    double cy = old->Top() + old->Height() / 2;
    const spin::Game::Fly f =
        game_.flyTick(cx, cy, old->Width() / 2, old->Height() / 2, ScaleWidth(), ScaleHeight(), LayoutScale);
    if (!f.moved) {
        propeltimer->setEnabled(false);
        return;
    }
    Image* ship = Image1(game_.shipImage());
    if (ship != old) old->setVisible(false);
    ship->ZOrder(1);
    ship->Move(cx - ship->Width() / 2, cy - ship->Height() / 2);
    ship->Tag = SetTagLeftTop(ship->Tag, ship->Left(), ship->Top());
    ship->setVisible(true);
    if (f.stop) propeltimer->setEnabled(false);
}

// --- relayout ------------------------------------------------------------------------

void SpinForm::OnRelayout() {
    centreButtonCaptions();
    for (int i = 0; i < 3; ++i) Label5(i)->setAutoSize(true);
    placeArrowPictures();
}
