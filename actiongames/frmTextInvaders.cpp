/*
 * Runs Invaders on text or picture pairs, with KindCode 1002 taking the picture path throughout.
 * Each tile is made of four stacked parts (frame, answer text, number and a click cover) that
 * share an index: index 0 of frames and covers is built by the constructor and Form_Load loads the
 * rest. StartClick starts the game and drops the first prompt; a click on an enabled tile draws
 * the shot line to the prompt and calls CheckShot. The shared InvadersForm logic reaches the
 * prompt and tiles through the overridden hooks: fallingPrompt, reachedShield, restartPrompt,
 * hideTile and afterRight.
 */
#include "actiongames/frmTextInvaders.h"
#include "actiongames/PromptBox.h"
#include "boardgames/BoardKit.h"
#include "platform/Basic.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/KeyCodes.h"
#include "platform/Label.h"
#include "platform/Line.h"
#include "platform/Shape.h"
#include "platform/Timer.h"
#include "shell/LayoutTag.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/TextFitting.h"

using basic::CInt;

frmTextInvaders::frmTextInvaders()
    : InvadersForm(QStringLiteral("frmTextInvaders"),
                   {120, 11760, {4440, 4320, 4200}, 10320, 1455, 4560, 615, 7080, 7560}) {
    setCaption("Invaders");
    LabelShape1.add(kit::MakeShape(this, "LabelShape1", 0, 120, 4560, 4980, 375,
                                   {.backStyle = 1, .back = LongToColor(0x404040), .borderStyle = 1}));
    LabelShape1(0)->setBorderColor(LongToColor(0x808080));
    for (int i = 0; i < invaders::MaxTiles; ++i) {
        Label* text = kit::MakeLabel(this, "Label1", i, 660, 4560, 4380, 375,
                                     {.font = "Arial", .size = 12, .bold = true, .fore = QColor(255, 255, 255),
                                      .backStyle = 0, .visible = false});
        text->setWordWrap(true);
        Label1.add(text);
        Label4.add(kit::MakeLabel(this, "Label4", i, 120, 4560, 375, 255,
                                  {.caption = QByteArray::number(i + 1), .font = "Arial", .size = 10, .bold = true,
                                   .fore = LongToColor(0xFFFF), .backStyle = 0, .visible = false}));
        Label1(i)->MouseDown = [this, i](int button, int, double, double) { TileMouseDown(i, button); };
    }
    CoverLabel1.add(kit::MakeLabel(this, "CoverLabel1", 0, 120, 4560, 4980, 375, {.backStyle = 0}));
    // The text prompt and its backing start above the top edge of the form.
    l2back = kit::MakeLabel(this, "l2back", -1, 3000, -480, 4995, 735, {.backStyle = 0});
    Label2 = kit::MakeLabel(this, "Label2", -1, 3000, -480, 4995, 735,
                            {.font = "Arial", .size = 20, .bold = true, .fore = LongToColor(0xFFFF), .align = 2,
                             .backStyle = 0, .visible = false});
    Label2->setWordWrap(true);
    Image1 = new Image(this, "Image1");
    Image1->setStretch(true);
    // The picture prompt starts 1400 twips above the top edge, the same height that restartPrompt
    // and afterRight use.
    Image1->Move(4800, -1400, 1500, 1395);
    Image1->setVisible(false);
    shootline = new ::Line(this, "shootline");
    shootline->setBorderColor(LongToColor(0xFFFF));
    shootline->setBorderWidth(2);
    shootline->setVisible(false);
    Label9 = kit::MakeLabel(this, "Label9", -1, 10320, 600, 1455, 255,
                            {.font = "Arial", .size = 10, .bold = true, .fore = QColor(255, 255, 255),
                             .backStyle = 0});
    Label9->setAutoSize(true);
    // The shared form writes the score through ScoreCaption, which is this label.
    ScoreCaption = Label9;
    setFrontRule(FrontRule::ByKindCode, "frmTextFront");
}

void frmTextInvaders::Form_Load() {
    const bool pictures = KindCode == 1002;
    HelpText = pictures ? -179 : -143;
    // When dealing fails, nothing further is loaded.
    if (!dealItems(pictures ? TextsRef(PicturePaths) : TextsRef(PromptItems), AnswerItems)) return;
    // Index 0 already exists from the constructor, so loading starts at 1.
    for (int t = 1; t < TileCount; ++t) {
        LabelShape1.Load(t)->setVisible(true);
        CoverLabel1.Load(t)->setVisible(true);
    }
    for (int t = 0; t < TileCount; ++t) {
        LabelShape1(t)->setVisible(true);
        Label1(t)->ZOrder(0);
        Label4(t)->ZOrder(0);
        CoverLabel1(t)->setCaption("");
        CoverLabel1(t)->ZOrder(0);
        CoverLabel1(t)->MouseDown = [this, t](int button, int, double, double) {
            if (Label1(t)->Enabled()) TileMouseDown(t, button);
        };
    }
    // The shot line is raised above every tile part so that it stays visible.
    shootline->ZOrder(0);
    FrameLoadStart(pictures ? 314 : 119);
    Command2->setCaption(LabelText(122));
    Label9->setCaption(LabelText(118) + ":");
    Label5->setCaption(LabelText(120) + ":");
    Label8->setCaption(LabelText(121));
    for (CommandButton* b : {Command2}) ShowAsLabel(b);
    for (Label* l : {Label9, Label5, Label8}) ShowAsLabel(l);
    fitColumnCaptions({Label5, Label8});
    Label6->setTop(Label5->Top() + Label5->Height() + 60 * LayoutScale);
    showDifficulty();
    for (Label* l : Label1) l->setEnabled(false);
    showScore();
    Image1->setVisible(pictures);
    Label2->setVisible(false);
    for (int t = 0; t < TileCount; ++t) Label1(t)->setCaption(TileAnswers[size_t(t)]);
    // The grid is fitted between the Start button's position and the bottom of Command6.
    grid = invaders::TextGridFor(TileCount, Command2->Left(), Command2->Top(), Command6->Top() + Command6->Height());
    for (int t = 0; t < TileCount; ++t) {
        const invaders::Cell& c = grid.cells[size_t(t)];
        LabelShape1(t)->Move(c.left, c.top, c.width, c.height);
        CoverLabel1(t)->Move(c.left, c.top, c.width, c.height);
    }
    AnswerTextWidth = grid.textWidth;
    LayoutScale = 1;
    for (int t = 0; t < TileCount; ++t) {
        Label4(t)->setCaption(QByteArray::number(t + 1));
        Label1(t)->setVisible(true);
        Label4(t)->setVisible(true);
        fitTile(t);
    }
    // Unused tiles up to MaxTiles stay hidden.
    for (int t = TileCount; t < invaders::MaxTiles; ++t) {
        Label1(t)->setVisible(false);
        Label4(t)->setVisible(false);
    }
    FrameLoadEnd(false);
}

void frmTextInvaders::fitTile(int t) {
    const double s = LayoutScale;
    Shape* frame = LabelShape1(t);
    Label* l = Label1(t);
    // Width is rounded to a whole number before it is applied.
    const double width = CInt(AnswerTextWidth * s);
    l->setAutoSize(true);
    l->setWordWrap(true);
    l->setWidth(width);
    // The largest size tried shrinks as tiles are added, e.g. 10 tiles at scale 1 start from 21
    // points.
    l->setFontSize(FitFontToBox(l->Caption(), width, CInt(frame->Height()), CInt(s * (31 - TileCount)), 1));
    // The width is set again because auto-sizing at the new font size may have changed it.
    l->setWidth(width);
    // The text is placed 540 scaled twips in from the frame's left, clear of the number, and
    // centred vertically.
    l->Move(frame->Left() + 540 * s, frame->Top() + (frame->Height() - l->Height()) / 2);
    Label* n = Label4(t);
    n->setAutoSize(true);
    n->Move(frame->Left() + 60 * s, frame->Top() + (frame->Height() - n->Height()) / 2);
}

void frmTextInvaders::fitPrompt() {
    FitPromptToBox(Label2, l2back, LayoutScale);
}

void frmTextInvaders::showPromptAt(double left, double top) {
    const QByteArray prompt = PromptTexts[size_t(game_.currentItem())];
    if (KindCode == 1002) {
        Image1->setVisible(false);
        Image1->Move(left, top);
        // A picture that cannot be read falls as an empty place.
        if (!Image1->setPictureFile(QString::fromLocal8Bit(prompt))) Image1->setPicture(QPixmap());
        Image1->Tag = SetTagLeftTop(Image1->Tag, Image1->Left(), Image1->Top());
        Image1->setVisible(true);
        return;
    }
    // The text is hidden while it is refitted, then centred vertically on its backing before it is
    // shown again.
    Label2->setVisible(false);
    Label2->setCaption(prompt);
    l2back->Move(left, top);
    fitPrompt();
    Label2->Move(l2back->Left(), l2back->Top() + (l2back->Height() - Label2->Height()) / 2);
    Label2->setVisible(true);
    Label2->Tag = SetTagFontSize(Label2->Tag, Label2->FontSize());
    Label2->Tag = SetTagLeftTop(Label2->Tag, Label2->Left(), Label2->Top());
    l2back->Tag = SetTagLeftTop(l2back->Tag, l2back->Left(), l2back->Top());
}

void frmTextInvaders::StartClick() {
    // Ignored while Start is disabled or a game is already running.
    if (!Command2->Enabled() || game_.started()) return;
    basic::Random::randomize();
    Timer1->setEnabled(true);
    game_.start();
    // The first prompt falls from wherever the prompt control stands at that moment.
    if (KindCode == 1002) showPromptAt(Image1->Left(), Image1->Top());
    else showPromptAt(l2back->Left(), l2back->Top());
    for (int t = 0; t < TileCount; ++t) Label1(t)->setEnabled(true);
    lockStartButtons();
}

Control* frmTextInvaders::fallingPrompt() const {
    if (KindCode == 1002) return Image1;
    return Label2;
}

bool frmTextInvaders::reachedShield(double shieldY) const {
    if (KindCode == 1002) return Image1->Top() + Image1->Height() >= shieldY;
    // Text must pass the shield by 60 scaled twips, e.g. shieldY 7000 at scale 1 needs a bottom of
    // 7060; a picture needs only to touch it.
    return Label2->Top() + Label2->Height() >= shieldY + 60 * LayoutScale;
}

void frmTextInvaders::restartPrompt() {
    const double s = LayoutScale;
    if (KindCode == 1002) {
        // Pictures restart at a random x offset of 2000 plus below(5000) and above the top edge;
        // text restarts 100 twips down at an offset of 50 plus below(5000).
        Image1->Move(LayoutOffsetX + s * double(basic::Random::below(5000) + 2000), -1400 * s);
        Image1->Tag = SetTagLeftTop(Image1->Tag, Image1->Left(), Image1->Top());
        return;
    }
    Label2->Move(LayoutOffsetX + s * double(basic::Random::below(5000) + 50), 100 * s);
    Label2->Tag = SetTagLeftTop(Label2->Tag, Label2->Left(), Label2->Top());
}

void frmTextInvaders::TileMouseDown(int t, int button) {
    // Only one shot is allowed at a time: clicks are ignored while the shot line is still showing,
    // and also for other buttons, out-of-range tiles and disabled tiles.
    if (button != vbLeftButton || shootline->Visible() || t < 0 || t >= TileCount || !Label1(t)->Enabled()) return;
    Control* prompt = fallingPrompt();
    const Label* l = Label1(t);
    // The shot runs from the tile text's centre to the prompt's centre.
    shootline->setEnds(l->Left() + l->Width() / 2, l->Top() + l->Height() / 2, prompt->Left() + prompt->Width() / 2,
                       prompt->Top() + prompt->Height() / 2);
    shootline->setVisible(true);
    CheckShot(t);
    // The shot timer is started after the check, so CheckShot sees the shot line already visible.
    shoottimer->setEnabled(true);
}

void frmTextInvaders::disableTiles() {
    for (Label* l : Label1) l->setEnabled(false);
}

// All four parts of the tile go, so that neither its text nor its cover can be clicked again.
void frmTextInvaders::hideTile(int t) {
    Label1(t)->setVisible(false);
    Label1(t)->setEnabled(false);
    CoverLabel1(t)->setVisible(false);
    LabelShape1(t)->setVisible(false);
    Label4(t)->setVisible(false);
}

void frmTextInvaders::afterRight(const invaders::Game::Check& c) {
    // A win stops the fall, hides both prompts, disables every tile and still starts the shot
    // timer before showing the message.
    if (c.won) {
        Timer1->setEnabled(false);
        Image1->setVisible(false);
        Label2->setVisible(false);
        disableTiles();
        shoottimer->setEnabled(true);
        ShowOwnMessageBox(this, LabelText(156), QByteArray(), "Okay", " ", " ", " ", "");
        return;
    }
    const double s = LayoutScale;
    if (KindCode == 1002)
        showPromptAt(LayoutOffsetX + s * double(basic::Random::below(5000) + 2000), -1400 * s);
    else
        showPromptAt(LayoutOffsetX + s * double(basic::Random::below(5000) + 50), -400 * s);
}

void frmTextInvaders::flashEnded() {
    Image1->setVisible(false);
    Label2->setVisible(false);
}

void frmTextInvaders::OnRelayout() {
    for (int t = 0; t < TileCount; ++t) fitTile(t);
    // The prompt is refitted only for text, and only once a prompt has been shown.
    if (KindCode != 1002 && !Label2->Caption().isEmpty()) fitPrompt();
    Label9->setAutoSize(true);
    fitColumnCaptions({Label5, Label8});
    Label6->setTop(Label5->Top() + Label5->Height() + 60 * LayoutScale);
}

int frmTextInvaders::fallFactor() const { return KindCode == 1002 ? 5 : 4; }
