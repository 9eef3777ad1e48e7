/*
 * Runs the spin game with a sound prompt and a picture on each rock. Form_Load deals sound paths
 * as prompts and picture paths as answers, and places the rocks with spin::LayoutPictureRocks at
 * radius 3100. It loads each answer picture into an image set inside its rock and numbers the
 * visible rocks in order. RockPictures keeps each rock's path, and RockGone marks rocks that are
 * empty or shot; markSelection and markAll skip gone rocks when filling the aimed one. showPrompt
 * hands the prompt sound to the player, and the end-of-stream callback turns Timer4 back on only
 * when game_ accepts that the sound has ended.
 */
#include "actiongames/frmPSAsteroids.h"
#include "actiongames/PicSoundPlayer.h"
#include "boardgames/BoardKit.h"
#include "platform/Basic.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Line.h"
#include "platform/MediaPlayer.h"
#include "platform/Shape.h"
#include "platform/Timer.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"

frmPSAsteroids::frmPSAsteroids() : SpinForm(QStringLiteral("frmPSAsteroids"), 3780, 1455, 1455) {
    setCaption("Spin");
    // Each of the MaxRocks slots gets a hidden stretched picture and a hidden number label.
    // Form_Load shows only the slots in use.
    for (int i = 0; i < spin::MaxRocks; ++i) {
        auto* pic = new Image(this, "Image5", i);
        pic->setStretch(true);
        pic->setVisible(false);
        Image5.add(pic);
        Label2.add(kit::MakeLabel(this, "Label2", i, 0, 0, 375, 255,
                                  {.caption = QByteArray::number(i + 1), .font = "Arial", .size = 10, .bold = true,
                                   .fore = Vb(0x80FF), .align = 2, .backStyle = 0, .visible = false}));
    }
    // Only slot 3 of Label5 is made here. Form_Load gives it the caption for the X key that plays
    // the sound again.
    Label5.add(kit::MakeLabel(this, "Label5", 3, 120, 840, 3000, 240,
                              {.font = "Arial", .size = 9, .bold = true, .fore = Vb(0xFFFFFF), .backStyle = 0}));
    Label5(3)->setAutoSize(true);
    for (Image* f : Image2) f->Move(0, 0, 1500, 1440);
    // The player calls MediaPlayer1_EndOfStream when a sound ends. That call is what lets play go
    // on after each prompt.
    MediaPlayer1 = MakePicSoundPlayer(this, [this] { MediaPlayer1_EndOfStream(); });
    HelpText = -120;
}

void frmPSAsteroids::Form_Load() {
    // Sound paths become the prompts and picture paths the answers. showPrompt and the AnswerTexts
    // loop below read them in that order.
    if (!dealItems(PicSoundSoundPaths, PicSoundPicturePaths)) return;
    spinLoadStart();
    Line1->ZOrder(0);
    RockRadius = 3100;
    // The picture layout takes the form's scale size as well as the ship centre, which the text
    // layout does not.
    layout = spin::LayoutPictureRocks(RockCount, ShipCentreX, ShipCentreY, RockRadius, rockshape(0)->Width(),
                                      ScaleWidth(), ScaleHeight(), Label2(0)->Width(), Label2(0)->Height());
    // Both vectors cover every rock slot, not only RockCount, so any rock number can be used as an
    // index.
    RockPictures.assign(spin::MaxRocks, QByteArray());
    RockGone.assign(spin::MaxRocks, false);
    for (int r = 0; r < spin::MaxRocks; ++r) {
        Image5(r)->setVisible(false);
        Label2(r)->setVisible(false);
        Label1(r)->setVisible(false);
        Label1(r)->setCaption("");
    }
    for (int r = 0; r < RockCount; ++r) {
        const spin::Box& b = layout.rocks[size_t(r)];
        rockshape(r)->Move(b.left, b.top, b.width, b.height);
        // The picture sits 60 inside each edge of its rock. A rock at left 500 and 1200 wide gives
        // a picture at left 560 and 1080 wide.
        Image5(r)->Move(b.left + 60, b.top + 60, b.width - 120, b.height - 120);
        Label2(r)->Move(layout.numbers[size_t(r)].left, layout.numbers[size_t(r)].top);
    }
    for (int i = 0; i < RockCount; ++i) {
        const int r = rockOfItem_[size_t(i)];
        const QByteArray path = AnswerTexts[size_t(i)];
        // A picture that cannot be read leaves the rock empty.
        if (!Image5(r)->setPictureFile(QString::fromLocal8Bit(path))) Image5(r)->setPicture(QPixmap());
        // The path is stored even when the picture fails to load, so such a rock still counts as
        // in play.
        RockPictures[size_t(r)] = path;
        Image5(r)->setVisible(true);
        Label2(r)->setVisible(true);
    }
    // A slot with no stored path never got an answer, so it starts as gone and is never filled as
    // aimed.
    for (int r = 0; r < spin::MaxRocks; ++r) RockGone[size_t(r)] = RockPictures[size_t(r)].isEmpty();
    int number = 0;
    for (int r = 0; r < spin::MaxRocks; ++r)
        if (Label2(r)->Visible()) Label2(r)->setCaption(QByteArray::number(++number));
    for (Image* f : Image2) f->ZOrder(0);
    placeKeyHelp();
    Label5(3)->setCaption(LabelText(191) + " = X");
    Command1Label->setCaption(DirectActivityCode.isEmpty() ? LabelText(106) : LabelText(268));
    Command2Label->setCaption(LabelText(102));
    centreButtonCaptions();
    // The aimed rock is filled by markAll before load ends. The prompt sound is handed over only
    // after FrameLoadEnd.
    startGame(false);
    Image1(game_.shipImage())->setVisible(true);
    markAll();
    showLives();
    FrameLoadEnd(true);
    showPrompt();
}

void frmPSAsteroids::fillRock(int r, bool aimed) {
    Shape* s = rockshape(r);
    // A missing shape ends the call without changing anything.
    if (!s) return;
    s->setBorderColor(Vb(0x808080));
    // The aimed rock gets a solid back and is raised together with its picture, so the picture
    // stays on top of the fill. Other rocks get a clear back.
    s->setBackStyle(aimed ? 1 : 0);
    if (aimed) {
        s->ZOrder(0);
        Image5(r)->ZOrder(0);
    }
}

void frmPSAsteroids::markSelection(int previous, int selected) {
    fillRock(previous, false);
    // The previous rock is always cleared. The new one is filled only while it is still in play.
    if (!RockGone[size_t(selected)]) fillRock(selected, true);
}

void frmPSAsteroids::markAll() {
    for (int r = 0; r < RockCount; ++r) fillRock(r, false);
    const int sel = game_.selectedRock();
    if (!RockGone[size_t(sel)]) fillRock(sel, true);
}

void frmPSAsteroids::hideRock(int r) {
    Image5(r)->setVisible(false);
    Label1(r)->setVisible(false);
    Label2(r)->setVisible(false);
    rockshape(r)->setVisible(false);
    // The rock counts as gone from now on, so markSelection and markAll no longer fill it.
    RockGone[size_t(r)] = true;
}

void frmPSAsteroids::showPrompt() {
    // Hands the current item's sound path to the player. replaySound repeats this to play the
    // prompt again.
    MediaPlayer1->setFileName(PromptTexts[size_t(game_.currentItem())]);
}

void frmPSAsteroids::replaySound() { showPrompt(); }

void frmPSAsteroids::MediaPlayer1_EndOfStream() {
    // Timer4 turns back on only when the form is loaded and game_.soundEnded() accepts the end.
    // Otherwise the end of stream changes nothing.
    if (!isLoaded() || !game_.soundEnded()) return;
    Timer4->setEnabled(true);
}

void frmPSAsteroids::onWin() {}

void frmPSAsteroids::onGameOver() {
    // The player is disabled only when no animation is running at game over.
    if (game_.animation() == spin::Game::Anim::None) MediaPlayer1->setEnabled(false);
}

QPointF frmPSAsteroids::beamStart(int r) const {
    const Shape* s = rockshape(r);
    // The beam starts at the centre of the rock's shape, not at a label as in the text form.
    return QPointF(s->Left() + s->Width() / 2, s->Top() + s->Height() / 2);
}
