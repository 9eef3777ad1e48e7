/*
 * Runs the invaders game with a sound prompt and answer pictures. There is one invader image per
 * item, each starting at a random x along the top, and a grid of framed, numbered pictures below.
 * Each prompt follows a cycle: playPrompt sets WaitingForSound, hides the pictures, blacks out
 * their frames and hands over the sound. MediaPlayer1_EndOfStream clears the flag, starts Timer1
 * and shows the pictures again; while the flag is set, fallingPrompt returns null. A left click
 * draws Line2 from the tile to the current invader and calls CheckShot. afterRight removes
 * answered invaders and either ends the game or plays the next prompt.
 */
#include "actiongames/frmPSInvaders.h"
#include "actiongames/ActionPictures.h"
#include "actiongames/PicSoundPlayer.h"
#include "boardgames/BoardKit.h"
#include "platform/Basic.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/KeyCodes.h"
#include "platform/Label.h"
#include "platform/Line.h"
#include "platform/MediaPlayer.h"
#include "platform/Timer.h"
#include "shell/LayoutTag.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/TextFitting.h"

frmPSInvaders::frmPSInvaders()
    : InvadersForm(QStringLiteral("frmPSInvaders"),
                   {0, 11880, {4200, 4080, 3960}, 10680, 1095, 4440, 615, 7200, 7680}) {
    setCaption("Invaders");
    // shottimer is the same object as InvadersForm::shoottimer, given the name shottimer.
    shottimer = InvadersForm::shoottimer;
    shottimer->Name = "shottimer";
    for (int i = 0; i < invaders::MaxTiles; ++i) {
        Label1.add(kit::MakeLabel(this, "Label1", i, 240, 4440, 1140, 1140,
                                  {.back = QColor(255, 255, 255), .backStyle = 1, .visible = false}));
        auto* pic = new Image(this, "Image2", i);
        pic->setStretch(true);
        pic->setVisible(false);
        Image2.add(pic);
        Label4.add(kit::MakeLabel(this, "Label4", i, 240, 4440, 375, 255,
                                  {.caption = QByteArray::number(i + 1), .font = "Arial", .size = 9, .bold = true,
                                   .fore = QColor(255, 0, 0), .back = QColor(255, 255, 255), .align = 2,
                                   .backStyle = 1, .visible = false}));
        // A click on the picture always goes to TileMouseDown. A click on the number needs the
        // picture to be visible, and a click on the frame needs it visible and enabled, so a
        // hidden tile's frame and number ignore clicks.
        pic->MouseDown = [this, i](int button, int, double, double) { TileMouseDown(i, button); };
        Label4(i)->MouseDown = [this, i](int button, int, double, double) {
            if (Image2(i)->Visible()) TileMouseDown(i, button);
        };
        Label1(i)->MouseDown = [this, i](int button, int, double, double) {
            if (Image2(i)->Visible() && Image2(i)->Enabled()) TileMouseDown(i, button);
        };
    }
    // Only invader 0 is made here. Form_Load creates the others from it with Image1.Load.
    auto* invader = new Image(this, "Image1", 0);
    invader->setStretch(true);
    invader->Move(5040, 0, 480, 480);
    invader->setPicture(actionpictures::Invader());
    Image1.add(invader);
    Line2 = new ::Line(this, "Line2");
    Line2->setBorderColor(LongToColor(0xFFFF));
    Line2->setBorderWidth(2);
    Line2->setVisible(false);
    Label2 = kit::MakeLabel(this, "Label2", -1, 10680, 600, 1095, 255,
                            {.font = "Arial", .size = 10, .bold = true, .fore = QColor(255, 255, 255),
                             .backStyle = 0});
    Label2->setAutoSize(true);
    // ScoreCaption points at Label2, so the base form's score caption is this label.
    ScoreCaption = Label2;
    MediaPlayer1 = MakePicSoundPlayer(this, [this] { MediaPlayer1_EndOfStream(); });
    HelpText = -119;
}

void frmPSInvaders::Form_Load() {
    Line2->ZOrder(0);
    // The shot line is raised before the items are dealt, so it is on top even if loading stops
    // here.
    if (!dealItems(PicSoundSoundPaths, PicSoundPicturePaths)) return;
    FrameLoadStart(314);
    Label2->setCaption(LabelText(118) + " :");
    Label5->setCaption(LabelText(120) + " :");
    Label8->setCaption(LabelText(121));
    Command2->setCaption(LabelText(122));
    ShowAsLabel(Command2);
    for (Label* l : {Label2, Label5, Label8}) ShowAsLabel(l);
    fitColumnCaptions({Label5, Label8});
    Label6->setTop(Label5->Top() + Label5->Height() + 60);
    showDifficulty();
    // All pictures start disabled. The first end of sound enables those still in play.
    for (Image* p : Image2) p->setEnabled(false);
    showScore();
    for (int t = 0; t < TileCount; ++t) {
        // A picture that cannot be read leaves the tile empty.
        if (!Image2(t)->setPictureFile(QString::fromLocal8Bit(TileAnswers[size_t(t)])))
            Image2(t)->setPicture(QPixmap());
        // Invader t is loaded for t above 0, so there is one invader per tile. Each starts at the
        // top with a random left below 10000.
        Image* inv = t == 0 ? Image1(0) : Image1.Load(t);
        inv->Move(double(basic::Random::below(10000)), 0);
        inv->setVisible(true);
    }
    // The grid starts at Command2's left and just below Command6, with 4440 as its last argument.
    grid = invaders::PictureGridFor(TileCount, Command2->Left(), Command6->Top() + Command6->Height(),
                                    4440);
    for (int t = 0; t < invaders::MaxTiles; ++t) {
        const bool shown = t < TileCount;
        Label1(t)->setVisible(shown);
        Image2(t)->setVisible(shown);
        Label4(t)->setVisible(shown);
        // Slots past TileCount stay hidden and get no position.
        if (!shown) continue;
        const invaders::Cell& c = grid.cells[size_t(t)];
        Label1(t)->Move(c.left, c.top, c.width, c.height);
        // The picture sits 30 inside its frame on each side. The number label, sized to its
        // caption, is raised over the frame's top-left corner.
        Image2(t)->Move(c.left + 30, c.top + 30, c.width - 60, c.height - 60);
        Label4(t)->setAutoSize(true);
        Label4(t)->Move(c.left, c.top);
        Label4(t)->ZOrder(0);
    }
    LayoutScale = 1;
    FrameLoadEnd(true);
}

void frmPSInvaders::StopMedia() { MediaPlayer1->Stop(); }

void frmPSInvaders::playPrompt() {
    // The flag is set first, so fallingPrompt stops the fall from the moment the prompt begins.
    WaitingForSound = true;
    for (int t = 0; t < TileCount; ++t) {
        Image2(t)->setVisible(false);
        // The frames turn black while the pictures hide, so no answer shows during the sound. The
        // frames stay visible, and that is how MediaPlayer1_EndOfStream tells which tiles are
        // still in play.
        Label1(t)->setBackColor(QColor(0, 0, 0));
    }
    MediaPlayer1->setFileName(PromptTexts[size_t(game_.currentItem())]);
}

void frmPSInvaders::StartClick() {
    // Ignored while Command2 is disabled or a game has started, so more clicks do not restart
    // play.
    if (!Command2->Enabled() || game_.started()) return;
    basic::Random::randomize();
    game_.start();
    lockStartButtons();
    playPrompt();
}

void frmPSInvaders::MediaPlayer1_EndOfStream() {
    if (!isLoaded()) return;
    // The player is stopped on every end, even when no prompt is waiting.
    MediaPlayer1->Stop();
    // An end with no prompt waiting, or after the game is over or won, does nothing more.
    if (!WaitingForSound || game_.over() || game_.won()) return;
    WaitingForSound = false;
    if (!Timer1->Enabled()) Timer1->setEnabled(true);
    for (int t = 0; t < TileCount; ++t) {
        // Tiles whose frame hideTile has hidden stay out of play.
        if (!Label1(t)->Visible()) continue;
        Image2(t)->setEnabled(true);
        Image2(t)->setVisible(true);
        Label1(t)->setBackColor(QColor(255, 255, 255));
    }
}

Control* frmPSInvaders::fallingPrompt() const {
    // No invader falls while a sound plays or before start. After that, the current item's invader
    // falls.
    if (WaitingForSound || !game_.started()) return nullptr;
    return Image1(game_.currentItem());
}

bool frmPSInvaders::reachedShield(double shieldY) const {
    const Image* inv = Image1(game_.currentItem());
    // The invader reaches the shield when its bottom edge gets to shieldY. For example, top 7000
    // plus height 480 meets a shield at 7480.
    return inv->Top() + inv->Height() >= shieldY;
}

void frmPSInvaders::restartPrompt() {
    Image* inv = Image1(game_.currentItem());
    inv->setTop(0);
    // The layout tag is updated with the new top so it matches where the invader now is.
    inv->Tag = SetTagTop(inv->Tag, inv->Top());
}

void frmPSInvaders::TileMouseDown(int t, int button) {
    // Only a left click counts, and only when no shot line is showing and t names a tile in play.
    if (button != vbLeftButton || Line2->Visible() || t < 0 || t >= TileCount) return;
    if (!Image2(t)->Visible() || !Image2(t)->Enabled()) return;
    const Image* p = Image2(t);
    const Image* inv = Image1(game_.currentItem());
    // The shot runs from the tile's centre to the current invader's centre. Its ends are written
    // into the tag and the line is shown before CheckShot judges the tile.
    Line2->setEnds(p->Left() + p->Width() / 2, p->Top() + p->Height() / 2, inv->Left() + inv->Width() / 2,
                   inv->Top() + inv->Height() / 2);
    Line2->Tag = SetTagLineEnds(Line2->Tag, Line2->X1(), Line2->X2(), Line2->Y1(), Line2->Y2());
    Line2->setVisible(true);
    CheckShot(t);
    shottimer->setEnabled(true);
}

void frmPSInvaders::disableTiles() {
    for (Image* p : Image2) p->setEnabled(false);
}

void frmPSInvaders::hideTile(int t) {
    Image2(t)->setVisible(false);
    Label1(t)->setVisible(false);
    Label4(t)->setVisible(false);
}

void frmPSInvaders::afterRight(const invaders::Game::Check& c) {
    // Timer1 is stopped on a right answer; playPrompt's sound end starts it again.
    Timer1->setEnabled(false);
    // The answered invader leaves; game_ already points at the next item.
    for (int i = 0; i < TileCount; ++i)
        if (game_.itemDone(i)) Image1(i)->setVisible(false);
    // On a win the tiles are disabled, the shot timer still runs, and the message box shows; no
    // further prompt is played.
    if (c.won) {
        disableTiles();
        shottimer->setEnabled(true);
        ShowOwnMessageBox(this, LabelText(156), QByteArray(), "Okay", " ", " ", " ", "");
        return;
    }
    playPrompt();
}

void frmPSInvaders::OnRelayout() {
    Label2->setAutoSize(true);
    fitColumnCaptions({Label5, Label8});
    // The gap under Label5 grows with the layout scale.
    Label6->setTop(Label5->Top() + Label5->Height() + 60 * LayoutScale);
    // Invaders are resized to 632 only when LayoutScale equals 1.28; other scales leave them as
    // they are.
    if (LayoutScale == 1.28)
        for (Image* inv : Image1) {
            inv->setWidth(632);
            inv->setHeight(632);
        }
}
