/*
 * Runs Tower Block, a four-choice quiz on the mix-and-gap text in which each right pick lands a
 * storey on a TowerSite scene. Form_Load cuts the text into parts and draws a row of four choices
 * per storey. ChoiceClick judges a pick as Land, RemoveBox or Fall, and the site reports back
 * through OnLanded, OnWound, OnFallen and OnFlash, with OnWound leading to NextQuestion. Storey s
 * is answered by texts[s + 1] and offered choices[s + 1]; ChosenAnswer, PlaySafeArmed and
 * FailedStorey carry the pick between the click and the callbacks.
 */
#include "wordgames/TowerBlockForm.h"
#include "match/ExercisePictures.h"
#include "platform/Basic.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Shape.h"
#include "platform/TextBox.h"
#include "platform/Timer.h"
#include "shell/CornerControls.h"
#include "shell/LayoutTag.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/TextFitting.h"
#include "wordgames/WordGamePictures.h"

namespace wordgames {

namespace {
// Turns a long colour value into a QColor through LongToColor.
QColor towerVb(long v) { return LongToColor(v); }
// Corners of the four boxes in a two-by-two grid: A and B on the top row, C and D below.
constexpr double BoxLeft[4] = {360, 5040, 360, 5040};
constexpr double BoxTop[4] = {5040, 5040, 6480, 6480};
} // namespace

frmMagMillion::frmMagMillion() : WordGameForm(QStringLiteral("frmMagMillion"), TextSource::MixGap) { build(); }

void frmMagMillion::build() {
    setCaption("Tower Block");
    Move(0, 0, 12000, 8714);
    setBackColor(towerVb(tower::DaySky));
    HelpText = -189;

    // The scene lies behind everything the pupil uses.
    site = std::make_unique<tower::TowerSite>(this, tower::FixedStoreys());
    // The form's timer fields point at the scene's own timers.
    Timer1 = site->Timer1;
    Timer2 = site->Timer2;

    Shape4 = new Shape(this, "Shape4");
    Shape4->setFillStyle(0);
    Shape4->setFillColor(towerVb(0xFFFFFF));
    Shape4->setBorderStyle(0);
    Shape4->Move(360, 1860, 9195, 2055);
    Text1 = new TextBox(this, "Text1");
    Text1->setMultiLine(true);
    Text1->setScrollBars(2);
    Text1->setLocked(true);
    Text1->setBackColor(towerVb(0x934444));
    Text1->setForeColor(towerVb(0xFFFFFF));
    Text1->setFontBold(true);
    Text1->Move(480, 1980, 8955, 1815);

    std::tie(Label5, Shape3) = MakeTowerHeading(this);

    // Each choice is a highlight mark behind its box, starting 120 above and left of it, then the
    // box, the choice caption, a transparent cover and a letter tile.
    for (int i = 0; i < 4; ++i) {
        auto* mark = new Shape(this, "Shape2", i);
        mark->setFillStyle(0);
        mark->setFillColor(towerVb(0x80FF));
        mark->setBorderStyle(0);
        mark->Move(BoxLeft[i] - 120, BoxTop[i] - 120, 4695, 1455);
        mark->setVisible(false);
        Shape2.add(mark);
        auto* box = new Shape(this, "Shape1", i);
        box->setFillStyle(0);
        box->setFillColor(towerVb(0x934444));
        box->setBorderColor(towerVb(0xFFFFFF));
        box->setBorderWidth(4);
        box->Move(BoxLeft[i], BoxTop[i], 4500, 1215);
        Shape1.add(box);
        auto* choice = new Label(this, "Label2", i);
        choice->setBackStyle(0);
        choice->setForeColor(towerVb(0xFFFFFF));
        choice->setFontBold(true);
        choice->setAlignment(2);
        choice->setWordWrap(true);
        choice->setAutoSize(true);
        choice->Move(BoxLeft[i] + 495, BoxTop[i] + 120, 3825, 960);
        Label2.add(choice);
        auto* cover = new Label(this, "coverlabel", i);
        cover->setBackStyle(0);
        cover->Move(BoxLeft[i], BoxTop[i], 4455, 1215);
        coverlabel.add(cover);
        auto* letter = new Label(this, "Label4", i);
        letter->setBackStyle(1);
        letter->setBackColor(towerVb(0xFFFFFF));
        letter->setForeColor(towerVb(0));
        letter->setFontBold(true);
        letter->setFontSize(15.75);
        letter->setAlignment(2);
        letter->setCaption(QByteArray(1, char('A' + i)));
        letter->Move(BoxLeft[i] + 15, BoxTop[i] + 15, 375, 375);
        Label4.add(letter);
        choice->Click = [this, i] { ChoiceClick(i); };
        // The cover and the tile pass a click on only while the choice caption is enabled and
        // visible, so a removed or disabled box ignores them.
        auto forward = [this, i] {
            if (Label2(i)->Enabled() && Label2(i)->Visible()) ChoiceClick(i);
        };
        cover->Click = forward;
        letter->Click = forward;

        MakePlaySafeFace(this, i, Image1, Image2, {pictures::TowerPlaySafe(), pictures::Cross(), 8},
                         [this, i] { PlaySafeClick(i); });
    }

    Label8 = new Label(this, "Label8");
    Label8->setVisible(false);
    Label8->Move(6480, 1320, 3000, 375);
    std::tie(Command1, Command4, HelpPic, ResizePic, Timer9) =
        MakeTowerCorner(this, exercisepictures::Help(), exercisepictures::Resize());
    Command2 = new CommandButton(this, "Command2");
    Command2->Move(6480, 4680, 975, 375);
    Command2->setVisible(false);
    Command3 = new CommandButton(this, "Command3");
    Command3->Move(7560, 4680, 1455, 375);
    Command3->setVisible(false);

    attachHelpPic(HelpPic);      // the help box stops no timer
    attachResizePic(ResizePic);
    attachRestartButton(Command1);
    attachPlacementTimer(Timer9);
    Command4->Click = [this] { TowerReturn(); };

    site->Paused = [this] { return PausedWhileMinimised(); };
    // After a landing, the chosen box is filled with 0xFF00, its mark is hidden and the choices
    // stay disabled until NextQuestion; on the last storey displays[15] is appended and the caret
    // goes to the end.
    site->OnLanded = [this] {
        const int c = ChosenAnswer;
        Shape1(c)->setFillColor(towerVb(0xFF00));
        Shape2(c)->setVisible(false);
        setChoicesEnabled(false);
        if (site->storey == site->storeyCount() - 1) {
            Text1->setText(Text1->Text() + text.displays[15]);
            Text1->setSelStart(int(Text1->Text().size()));
        }
    };
    site->OnWound = [this] { NextQuestion(); };
    site->OnFallen = [this] {
        MarkFallenAnswer(Shape1, Shape2, ChosenAnswer);
        // FailedStorey is kept so that OnFlash can find the right box of the storey that fell.
        FailedStorey = site->storey;
        setChoicesEnabled(false);
    };
    site->OnFlash = [this](bool green) { FlashRightAnswer(Shape1, RightBox(FailedStorey), green); };
}

// Finds the box whose caption equals texts[s + 1], the right answer of storey s, taking the first
// match; -1 when s is out of range or no caption matches.
int frmMagMillion::RightBox(int s) const {
    if (s < 0 || s + 1 >= TowerPartCount) return -1;
    for (int i = 0; i < 4; ++i)
        if (Label2(i)->Caption() == text.texts[size_t(s + 1)]) return i;
    return -1;
}

void frmMagMillion::Form_Load() {
    // Cleared first, so a declined load leaves the shared length at 0.
    TowerTextLength = 0;
    text = CutTowerText(MixGapWords, MixGapWordCount);
    if (MixGapWordCount < TowerPartCount || TowerDeclines(text)) {
        DeclineActivity();
        return;
    }
    TowerTextLength = text.length;
    // The generator is randomised before the choices are drawn.
    basic::Random::randomize();
    choices = DrawTowerChoices(text);

    FrameLoadStart(249);
    site->storey = 0;
    FontBase = TowerFontBase(MixGapWordCount);
    for (int i = 0; i < 4; ++i) {
        coverlabel(i)->setCaption(QByteArray());
        // Each tile sits 15 below the box's top-left corner and is brought to the front.
        Label4(i)->Move(Shape1(i)->Left(), Shape1(i)->Top() + 15, 375, 375);
        Label4(i)->ZOrder(0);
        // Choice rows are indexed from 1, so storey 0 shows row 1.
        Label2(i)->setCaption(choices[1][size_t(i)]);
    }
    Text1->setText(text.displays[0]);
    Label5->setCaption(LabelText(173) + QByteArray::number(1));
    Command1->setCaption(LabelText(102));
    Command4->setCaption(DirectActivityCode.isEmpty() ? LabelText(106) : LabelText(268));
    Command2->setCaption(LabelText(167));
    Command3->setCaption(LabelText(250));
    Label8->setCaption(LabelText(249));
    for (Image* face : Image1.members()) face->setToolTipText(LabelText(282));
    // The first fit runs at design size.
    LayoutScale = 1;
    for (int i = 0; i < 4; ++i) FitChoiceLabel(i);
    fitTextBox();
    FrameLoadEnd(false);
    site->StretchGround();
    placeIconsForScale();
    Text1->setSelStart(int(TowerTextLength + 50));
}

// Hides the label while it is refitted: the font comes from FitFontToBox for a 3765 x 960 area
// starting at FontBase + 6, both scaled; the label is then centred vertically in its box and
// placed 120 right of its tile. The label always ends visible.
void frmMagMillion::FitChoiceLabel(int i) {
    const double s = LayoutScale;
    Label* l = Label2(i);
    l->setVisible(false);
    l->setFontSize(FitFontToBox(l->Caption(), 3765 * s, 960 * s, (FontBase + 6) * s, 1));
    l->setAutoSize(true);
    l->setWordWrap(true);
    l->setWidth(3825 * s);
    Shape* box = Shape1(i);
    l->setTop(box->Top() + (box->Height() - l->Height()) / 2);
    l->setLeft(Label4(i)->Left() + Label4(i)->Width() + 120 * s);
    l->Tag = SetTagFontSize(SetTagLeftTop(SetTagSize(l->Tag, l->Width(), l->Height()), l->Left(), l->Top()),
                            l->FontSize());
    l->setVisible(true);
}

void frmMagMillion::fitTextBox() {
    // The text box font is FontBase + 2 at the present scale.
    Text1->setFontSize((FontBase + 2) * LayoutScale);
}

void frmMagMillion::placeIconsForScale() {
    // The face images are resized to 632 square only at a scale of exactly 1.28.
    if (LayoutScale != 1.28) return;
    for (Image* img : Image1.members()) img->Move(img->Left(), img->Top(), 632, 632);
}

void frmMagMillion::OnRelayout() {
    site->StretchGround();
    placeIconsForScale();
    for (int i = 0; i < 4; ++i) {
        // FitChoiceLabel always shows the label, so the box's visibility is read first and
        // reapplied; a removed box stays hidden.
        const bool shown = Shape1(i)->Visible();
        FitChoiceLabel(i);
        Label2(i)->setVisible(shown);
    }
    fitTextBox();
    Text1->setSelStart(int(TowerTextLength + 50));
}

std::vector<Timer*> frmMagMillion::GameTimers() const { return site->timers(); }

void frmMagMillion::setChoicesEnabled(bool on) {
    for (Label* l : Label2.members()) l->setEnabled(on);
}

void frmMagMillion::setIconsEnabled(bool on) {
    for (Image* img : Image1.members()) img->setEnabled(on);
}

void frmMagMillion::ChoiceClick(int i) {
    for (Shape* mark : Shape2.members())
        if (mark->Visible()) return;   // a storey is on its way
    // Ignores a pick on a disabled or removed choice.
    if (!Label2(i)->Enabled() || !Label2(i)->Visible()) return;
    ChosenAnswer = i;
    Shape2(i)->setVisible(true);
    // Restored onto this box by NextQuestion, undoing the landing fill.
    SavedBoxColour = Shape1(i)->FillColor();
    const int s = site->storey;
    switch (JudgeTowerChoice(Label2(i)->Caption(), text.texts[size_t(s + 1)], PlaySafeArmed)) {
    case TowerJudgement::Land:
        PlaySafeArmed = false;
        setIconsEnabled(false);
        site->StartLanding();
        break;
    // The box and its parts are hidden and play-safe is spent, but the choices and icons stay
    // enabled, so the pupil picks again.
    case TowerJudgement::RemoveBox:
        for (Control* c : std::initializer_list<Control*>{Shape1(i), Shape2(i), Label2(i), Label4(i)})
            c->setVisible(false);
        PlaySafeArmed = false;
        break;
    case TowerJudgement::Fall:
        setIconsEnabled(false);
        site->StartFall();
        break;
    }
    // Resets the pointer after every pick, ending the hand cursor set by PlaySafeClick.
    setMousePointer(0);
}

void frmMagMillion::PlaySafeClick(int i) {
    // Ignored while play-safe is armed, when the face is disabled, or when its cross already
    // shows.
    if (PlaySafeArmed || !Image1(i)->Enabled() || Image2(i)->Visible()) return;
    Image2(i)->setVisible(true);
    Image2(i)->ZOrder(0);
    setMouseIcon(HandCursorIcon());
    setMousePointer(99);
    PlaySafeArmed = true;
}

void frmMagMillion::NextQuestion() {
    // The storey is advanced before the heading, which shows it counted from 1.
    const int s = ++site->storey;
    Label5->setCaption(LabelText(173) + QByteArray::number(s + 1));
    site->ResetBlock(s);
    PlaySafeArmed = false;
    setMousePointer(0);
    for (int i = 0; i < 4; ++i) {
        Label2(i)->setVisible(true);
        Label4(i)->setVisible(true);
        Shape1(i)->setVisible(true);
        Label2(i)->setCaption(choices[size_t(s + 1)][size_t(i)]);
        Shape2(i)->setVisible(false);
        Label2(i)->setEnabled(true);
        FitChoiceLabel(i);
    }
    setIconsEnabled(true);
    // The new storey's display text is appended and the caret goes to the end.
    Text1->setText(Text1->Text() + text.displays[size_t(s)]);
    Text1->setSelStart(int(Text1->Text().size()));
    // ChosenAnswer still names the previous storey's box, whose saved colour comes back here.
    Shape1(ChosenAnswer)->setFillColor(SavedBoxColour);
}

void frmMagMillion::TowerReturn() {
    // Tower Block clears the shared length even on a direct launch.
    TowerTextLength = 0;
    WordGameReturn();
}

void frmMagMillion::Form_QueryUnload(int& cancel, int unloadMode) {
    // Only unload mode 0 clears the shared length; other modes leave it as it is.
    if (unloadMode == 0) TowerTextLength = 0;
    WordGameForm::Form_QueryUnload(cancel, unloadMode);
}

} // namespace wordgames
