/*
 * Builds the spin game on SpinForm with a text or picture prompt and answer texts on the rocks.
 * The constructor makes the rock-number labels, the prompt box and label, and the prompt picture.
 * Form_Load deals the items and places the rocks with spin::LayoutRocks around the ship at radius
 * 2800. It then puts each item's answer text on the rock chosen for it and numbers the visible
 * rocks in order. KindCode 1002 shows prompts as pictures in Image4; any other kind shows them as
 * text fitted into l2back. The other overrides answer SpinForm's calls for the prompt, the aimed
 * rock, a shot rock and the beam start.
 */
#include "actiongames/frmAsteroids.h"
#include "actiongames/PromptBox.h"
#include "boardgames/BoardKit.h"
#include "platform/Basic.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Line.h"
#include "platform/Shape.h"
#include "platform/Timer.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/TextFitting.h"

using basic::CInt;

frmAsteroids::frmAsteroids() : SpinForm(QStringLiteral("frmAsteroids"), 4380, 1935, 975) {
    setCaption("Spin");
    // One hidden number label is made per possible rock, captioned 1 to MaxRocks. Form_Load moves
    // them, shows only the rocks in use and recaptions those.
    for (int i = 0; i < spin::MaxRocks; ++i)
        Label6.add(kit::MakeLabel(this, "Label6", i, 0, 0, 375, 255,
                                  {.caption = QByteArray::number(i + 1), .font = "Arial", .size = 9, .bold = true,
                                   .fore = Vb(0x8080FF), .align = 2, .backStyle = 0, .visible = false}));
    // l2back has a clear back and only marks the prompt's area. Label2 starts on the same
    // rectangle; fitPrompt later resizes it and centres it in l2back.
    l2back = kit::MakeLabel(this, "l2back", -1, 2880, 360, 6015, 855, {.backStyle = 0});
    Label2 = kit::MakeLabel(this, "Label2", -1, 2880, 360, 6015, 855,
                            {.font = "Arial", .size = 20, .bold = true, .fore = Vb(0xFFFF), .align = 2,
                             .backStyle = 0, .visible = false});
    Label2->setWordWrap(true);
    Image4 = new Image(this, "Image4");
    Image4->setStretch(true);
    Image4->Move(5040, 50, 1695, 1335);
    Image4->setVisible(false);
    setFrontRule(FrontRule::ByKindCode, "frmTextFront");
}

void frmAsteroids::Form_Load() {
    // Kind 1002 decides the help text and whether picture paths or prompt texts are dealt.
    // showPrompt and OnRelayout test the same kind again.
    const bool pictures = KindCode == 1002;
    HelpText = pictures ? -181 : -199;
    // When dealing fails, loading stops here, before any layout or FrameLoadEnd.
    if (!dealItems(pictures ? TextsRef(PicturePaths) : TextsRef(PromptItems), AnswerItems)) return;
    spinLoadStart();
    for (Label* l : Label1) l->ZOrder(0);
    Line1->ZOrder(0);
    RockRadius = 2800;
    Shape* rock0 = rockshape(0);
    // All rocks take their size from rock 0, and all numbers from number label 0, so the layout
    // treats every rock as the same size.
    layout = spin::LayoutRocks(RockCount, ShipCentreX, ShipCentreY, RockRadius, rock0->Width(), rock0->Height(),
                               Label6(0)->Width(), Label6(0)->Height());
    for (int r = 0; r < RockCount; ++r) {
        const spin::Box& b = layout.rocks[size_t(r)];
        rockshape(r)->Move(b.left, b.top, b.width, b.height);
        const spin::Box& nb = layout.numbers[size_t(r)];
        Label6(r)->Move(nb.left, nb.top);
    }
    placeKeyHelp();
    Command1Label->setCaption(DirectActivityCode.isEmpty() ? LabelText(106) : LabelText(268));
    Command2Label->setCaption(LabelText(102));
    centreButtonCaptions();
    // All MaxRocks slots are reset to hidden and borderless. Rock 0 gets the colour markSelection
    // uses for the selected rock; the others get its unselected colour.
    for (int i = 0; i < spin::MaxRocks; ++i) {
        Label1(i)->setVisible(false);
        Label6(i)->setVisible(false);
        Label1(i)->setBorderStyle(0);
        Label1(i)->setForeColor(Vb(i == 0 ? 0xFF : 0x80FF));
    }
    for (int i = 0; i < RockCount; ++i) {
        // rockOfItem_ maps item i to the rock that carries its answer, so the answers need not
        // fill rocks in item order.
        const int r = rockOfItem_[size_t(i)];
        Label1(r)->setCaption(AnswerTexts[size_t(i)]);
        Label1(r)->setVisible(true);
        Label6(r)->setVisible(true);
    }
    // Numbers count up over the visible rocks in rock order. For example, with rocks 0, 2 and 5
    // shown, they read 1, 2 and 3, replacing the constructor's captions.
    int number = 0;
    for (int r = 0; r < spin::MaxRocks; ++r)
        if (Label6(r)->Visible()) Label6(r)->setCaption(QByteArray::number(++number));
    // The scale is reset to 1 before the answers are fitted, so the fitting starts from unscaled
    // sizes.
    LayoutScale = 1;
    for (int r = 0; r < RockCount; ++r) fitAnswerLabel(r);
    // The game must be started before the ship is shown, because game_.shipImage() picks which
    // Image1 entry is the ship.
    startGame(true);
    Image1(game_.shipImage())->setVisible(true);
    showLives();
    showPrompt();
    // The width is 2000 times LayoutScale, which is 2000 here since the scale was just set to 1.
    for (Image* f : Image2) f->setWidth(2000 * LayoutScale);
    Timer4->setEnabled(true);
    FrameLoadEnd(true);
}

void frmAsteroids::fitPrompt() {
    // Fits Label2's font into l2back, then centres Label2 vertically in the box. A box 855 high
    // with a label 400 high puts the label 227.5 below the box top.
    FitPromptToBox(Label2, l2back, LayoutScale);
    Label2->Move(l2back->Left(), l2back->Top() + (l2back->Height() - Label2->Height()) / 2);
}

void frmAsteroids::showPrompt() {
    const QByteArray prompt = PromptTexts[size_t(game_.currentItem())];
    // For picture prompts the prompt entry is a file path, read in the local 8-bit encoding, and
    // the text label stays hidden.
    if (KindCode == 1002) {
        Label2->setVisible(false);
        // A picture that cannot be read leaves the place empty.
        if (!Image4->setPictureFile(QString::fromLocal8Bit(prompt))) Image4->setPicture(QPixmap());
        Image4->setVisible(true);
        return;
    }
    Image4->setVisible(false);
    // Label2 stays hidden while the caption changes and the font is fitted, and appears only once
    // it is placed.
    Label2->setVisible(false);
    Label2->setCaption(prompt);
    fitPrompt();
    Label2->setVisible(true);
}

void frmAsteroids::markSelection(int previous, int selected) {
    // Only two labels change colour, so each move of the aim costs two calls, not a pass over
    // every rock.
    Label1(previous)->setForeColor(Vb(0x80FF));
    Label1(selected)->setForeColor(Vb(0xFF));
}

void frmAsteroids::markAll() {
    for (Label* l : Label1) l->setForeColor(Vb(0x80FF));
    // Every label is reset first, then the game's selected rock is painted, so any stale mark is
    // cleared.
    Label1(game_.selectedRock())->setForeColor(Vb(0xFF));
}

void frmAsteroids::hideRock(int r) {
    Label1(r)->setVisible(false);
    rockshape(r)->setVisible(false);
    Label6(r)->setVisible(false);
}

void frmAsteroids::onWin() { Label2->setVisible(false); }

QPointF frmAsteroids::beamStart(int r) const {
    const Label* l = Label1(r);
    // The beam starts at the middle of the answer label's width and a quarter of the way down. A
    // label at 1000, 2000 that is 600 by 400 gives the point (1300, 2100).
    return QPointF(l->Left() + l->Width() / 2, l->Top() + l->Height() / 4);
}

void frmAsteroids::OnRelayout() {
    for (int r = 0; r < RockCount; ++r) fitAnswerLabel(r);
    // Only text prompts are refitted; a picture prompt relies on Image4's stretching.
    if (KindCode != 1002) fitPrompt();
    SpinForm::OnRelayout();
}
