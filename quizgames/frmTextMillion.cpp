/*
 * Runs a four-choice tower quiz on one form. build creates the prompt controls, the four answer
 * slots and the play-safe faces, then wires the TowerSite callbacks. Form_Load deals the
 * questions, resets the site and lays the controls out for the prompt and answer kinds. A click or
 * key on a choice reaches ChooseTowerAnswer, where the play-safe rules decide whether the site
 * lands the block, the box is removed, or the site starts a fall. The site's OnWound callback then
 * calls ShowNextTowerQuestion. The current question is always the site's storey, so heading,
 * choices, prompt and sound all follow it.
 */
#include "quizgames/frmTextMillion.h"
#include "match/ExercisePictures.h"
#include "platform/Basic.h"
#include "platform/Colors.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Shape.h"
#include "platform/Timer.h"
#include "shell/CornerControls.h"
#include "shell/LayoutTag.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/TextFitting.h"
#include "wordgames/WordGameKit.h"
#include "wordgames/WordGamePictures.h"
#include <algorithm>
#include <cmath>

namespace {
// Every colour on this form goes through LongToColor from a packed long.
QColor towerQuizColour(long v) { return LongToColor(v); }
// Answer boxes A to D sit on a two-by-two grid. A and B are on the upper row at top 5160, C and D
// on the lower row at 6600, and A and C are the left column.
constexpr double TowerQuizBoxLeft[4] = {360, 5040, 360, 5040};
constexpr double TowerQuizBoxTop[4] = {5160, 5160, 6600, 6600};
// ChooseTowerAnswer saves a box's fill before OnLanded repaints it, and ShowNextTowerQuestion puts
// that saved fill back.
constexpr long TowerQuizBoxFill = 0x934444;
} // namespace

using quiz::PromptKind;
using wordgames::TowerJudgement;

// Passes the form name, the help text ids and the site settings to QuizForm, then builds the
// controls once; Form_Load fills them for each game.
frmTextMillion::frmTextMillion()
    : QuizForm(QStringLiteral("frmTextMillion"), quiz::HelpTexts{9858, 9822, 9846, 9833}, {"Tower Block", tower::DaySky, true}) {
    build();
}

void frmTextMillion::build() {

    // The storeys fill the same band whatever their number, so the site is
    // laid out for the questions this game will ask.
    const int n = std::clamp(quiz::TowerQuestionCount(ItemsInPlay), quiz::TowerLeastQuestions,
                             quiz::TowerMostQuestions);
    // Clamping keeps n inside the least and most counts, so an out-of-range item count still gives
    // a valid stack of storeys.
    site = std::make_unique<tower::TowerSite>(this, tower::StackedStoreys(n));

    // layOutByKind moves and resizes this prompt box for picture and sound prompts, and fitPrompt
    // sizes the prompt text against it.
    Shape4 = new Shape(this, "Shape4");
    Shape4->setFillStyle(0);
    Shape4->setFillColor(towerQuizColour(TowerQuizBoxFill));
    Shape4->setBorderColor(towerQuizColour(0xFFFFFF));
    Shape4->setBorderWidth(4);
    Shape4->Move(360, 2040, 9135, 1575);
    Label1 = new Label(this, "Label1");
    Label1->setBackStyle(0);
    Label1->setForeColor(towerQuizColour(0xFFFFFF));
    Label1->setFontBold(true);
    Label1->setAlignment(2);
    Label1->setWordWrap(true);
    Label1->Move(480, 2160, 8895, 1335);
    Image3 = new Image(this, "Image3");
    Image3->setStretch(true);
    Image3->Move(1680, 2280, 2415, 2175);
    // Shown only for sound prompts, where it plays the prompt of the live question or of the lost
    // one.
    Command5 = new CommandButton(this, "Command5");
    Command5->Move(1440, 2280, 2535, 1335);
    Command5->Click = [this] { PlayTowerSound(); };
    attachCaptionButton(Command5, 191);

    std::tie(Label5, Shape3) = MakeTowerHeading(this);

    // Each pass builds slot k: a frame behind the box, the box, a picture, a click cover, the
    // choice text, its letter and a play-safe face. Every array uses index k, so index k reaches
    // one slot.
    for (int k = 0; k < 4; ++k) {
        const double left = TowerQuizBoxLeft[k], top = TowerQuizBoxTop[k];
        auto* frame = new Shape(this, "Shape2", k);
        frame->setFillStyle(0);
        frame->setFillColor(towerQuizColour(0x0080FF));
        frame->setBorderStyle(0);
        // The frame extends 120 past the box on each side, so a 4500 by 1095 box gets a 4740 by
        // 1335 frame. It stays hidden until a choice is made, and answerPlaysOut treats any
        // visible frame as a choice in progress.
        frame->Move(left - 120, top - 120, 4500 + 240, 1095 + 240);
        frame->setVisible(false);
        Shape2.add(frame);
        auto* box = new Shape(this, "Shape1", k);
        box->setFillStyle(0);
        box->setFillColor(towerQuizColour(TowerQuizBoxFill));
        box->setBorderColor(towerQuizColour(0xFFFFFF));
        box->setBorderWidth(4);
        box->Move(left, top, 4500, 1095);
        Shape1.add(box);
        auto* picture = new Image(this, "Image4", k);
        picture->setStretch(true);
        // Pictures lie in one row, 2400 apart from 480, not on the box grid; for picture choices
        // layOutByKind fits the boxes around them.
        picture->Move(480 + 2400 * k, 5280, 1695, 1695);
        picture->setVisible(false);
        Image4.add(picture);
        auto* cover = new Label(this, "coverlabel", k);
        cover->setBackStyle(0);
        cover->Move(left, top, 4500, 1095);
        coverlabel.add(cover);
        auto* choice = new Label(this, "Label2", k);
        choice->setBackStyle(0);
        choice->setForeColor(towerQuizColour(0xFFFFFF));
        choice->setFontBold(true);
        choice->setWordWrap(true);
        choice->setAutoSize(true);
        choice->Move(left + 495, top + 120, 3825, 855);
        Label2.add(choice);
        auto* letter = new Label(this, "Label4", k);
        letter->setFontBold(true);
        letter->setFontSize(15.75);
        // Gives k from 0 to 3 the single-letter captions A to D.
        letter->setCaption(QByteArray(1, char('A' + k)));
        letter->Move(left + 15, top + 15, 375, 375);
        Label4.add(letter);

        // ChooseTowerAnswer checks enabled and visible state itself. The letter, cover and picture
        // handlers also test part of that state before they call it.
        choice->Click = [this, k] { ChooseTowerAnswer(k); };
        letter->Click = [this, k] {
            if (Label2(k)->Enabled()) ChooseTowerAnswer(k);
        };
        cover->Click = [this, k] {
            if (Label2(k)->Enabled() && Label2(k)->Visible()) ChooseTowerAnswer(k);
        };
        picture->Click = [this, k] {
            if (Label2(k)->Enabled()) ChooseTowerAnswer(k);
        };

        // Puts face k and its cross into Image1 and Image2 with the two given pictures; the
        // callback arms play-safe k.
        MakePlaySafeFace(this, k, Image1, Image2, {wordgames::pictures::TowerPlaySafe(), wordgames::pictures::Cross()},
                         [this, k] { ArmPlaySafe(k); });
    }

    cmdless = new CommandButton(this, "cmdless");
    cmdless->setCaption("-");
    cmdless->Move(5520, 4200, 375, 375);
    cmdmore = new CommandButton(this, "cmdmore");
    cmdmore->setCaption("+");
    cmdmore->Move(6000, 4200, 375, 375);
    std::tie(Command1, Command4, HelpPic, ResizePic, Timer9) =
        MakeTowerCorner(this, exercisepictures::Help(), exercisepictures::Resize());
    attachRestartButton(Command1);
    attachReturnButton(Command4);
    attachHelpPic(HelpPic);      // the help box stops no timer
    attachResizePic(ResizePic);
    attachPlacementTimer(Timer9);
    // Minus and plus step the item count by one, up to TowerMostQuestions.
    attachItemButtons(cmdless, cmdmore, ItemStep::ByOne, quiz::TowerMostQuestions);

    // The site reads its paused state through this callback.
    site->Paused = [this] { return PausedWhileMinimised(); };
    // After a landing, the storey label below the new one and the chosen box are recoloured. The
    // frame hides and choices lock until ShowNextTowerQuestion.
    site->OnLanded = [this] {
        const int s = site->storey;
        // Storey 0 has no label below it, hence the s > 0 test.
        if (s > 0) site->Label3(s - 1)->setBackColor(towerQuizColour(0xFFFFFF));
        Shape1(ChosenAnswer)->setFillColor(towerQuizColour(0x00FF00));
        Shape2(ChosenAnswer)->setVisible(false);
        setAnswersEnabled(false);
    };
    site->OnWound = [this] { ShowNextTowerQuestion(); };
    // The storey is kept in LostQuestion so RightBox can find the box to flash and PlayTowerSound
    // replays the lost prompt.
    site->OnFallen = [this] {
        MarkFallenAnswer(Shape1, Shape2, ChosenAnswer);
        LostQuestion = site->storey;
        setAnswersEnabled(false);
    };
    // While LostQuestion is still -1, RightBox gives -1.
    site->OnFlash = [this](bool green) { FlashRightAnswer(Shape1, RightBox(LostQuestion), green); };
}

// Clamps the storey into the deal order, so a storey past the end maps to the last question. For
// example, with 10 questions, storey 12 reads order[9]. An empty order gives 0.
int frmTextMillion::AskedQuestion() const {
    const int i = std::clamp(TowerQuestion(), 0, std::max(0, int(deal.order.size()) - 1));
    return deal.order.empty() ? 0 : deal.order[size_t(i)];
}

// Returns -1 for a place outside the order, otherwise the index of the right choice of the
// question dealt at that place.
int frmTextMillion::RightBox(int asked) const {
    if (asked < 0 || asked >= int(deal.order.size())) return -1;
    return deal.questions[size_t(deal.order[size_t(asked)])].choices.right;
}

void frmTextMillion::Form_Load() {
    // Clearing the lost question makes PlayTowerSound follow the live storey again.
    LostQuestion = -1;
    // The count is capped before dealing, so the deal never asks for more than TowerMostQuestions.
    if (ItemsInPlay > quiz::TowerMostQuestions) ItemsInPlay = quiz::TowerMostQuestions;
    TowerQuestionCount = ItemsInPlay;
    promptKind_ = quiz::PromptKindOf(KindCode);
    pictureChoices_ = quiz::AnswerKindOf(KindCode) == quiz::AnswerKind::Picture;

    basic::Random::randomize();
    deal = quiz::DealTowerQuiz(quiz::PairsOfKind(KindCode), TowerQuestionCount);
    // A deal refused for these pairs ends the load before any control is filled.
    if (DeclinesFor(deal.refusal, 8, 4)) return;

    QuizLoadStart(249);
    for (Image* face : Image1.members()) face->setToolTipText(LabelText(282));
    // Play-safe state is rebuilt per game, and each face shows its cross only if the new state
    // reports it crossed.
    playSafe_ = quiz::TowerPlaySafe(TowerQuestionCount);
    for (int k = 0; k < 4; ++k) Image2(k)->setVisible(playSafe_.crossed(k));
    // Storey 0 points TowerQuestion and AskedQuestion at the first dealt question.
    site->storey = 0;

    // This must run before the letters are moved, because picture choices resize the boxes the
    // letters sit on.
    layOutByKind();
    for (int k = 0; k < 4; ++k) {
        Label* letter = Label4(k);
        // Each letter sits 15 in from its box corner and is raised above it.
        letter->Move(Shape1(k)->Left() + 15, Shape1(k)->Top() + 15, 375, 375);
        letter->setBackStyle(1);
        letter->setBackColor(towerQuizColour(0xFFFFFF));
        letter->setForeColor(towerQuizColour(0));
        letter->setAlignment(2);
        letter->ZOrder(0);
        // The covers act only as click areas, so they carry no text.
        coverlabel(k)->setCaption(QByteArray());
    }

    showChoices();
    // false keeps a sound prompt silent on load; Command5 plays it.
    showPrompt(false);
    // The heading reads question 1 of TowerQuestionCount between two label texts.
    Label5->setCaption(LabelText(173) + "1" + LabelText(174) + QByteArray::number(TowerQuestionCount));
    for (Shape* frame : Shape2.members()) frame->setVisible(false);

    FrameLoadEnd(false);
    site->StretchGround();
    placeIconsForScale();
}

void frmTextMillion::layOutByKind() {
    // For non-text prompts, the face panel and faces move into one row from 6720, 720 apart.
    if (promptKind_ != PromptKind::Text) {
        Shape3->Move(6600, 2760, Shape3->Width(), Shape3->Height());
        for (int k = 0; k < 4; ++k) {
            Image1(k)->Move(6720 + 720 * k, 2880, Image1(k)->Width(), Image1(k)->Height());
            Image2(k)->Move(6720 + 720 * k, 2880, Image2(k)->Width(), Image2(k)->Height());
        }
    }
    Label1->setVisible(promptKind_ == PromptKind::Text);
    Image3->setVisible(promptKind_ == PromptKind::Picture);
    Command5->setVisible(promptKind_ == PromptKind::Sound);
    if (promptKind_ == PromptKind::Picture) Shape4->Move(1440, 2040, 2895, 2655);
    if (promptKind_ == PromptKind::Sound) Shape4->Move(1200, 2040, 3015, 1815);
    // Everything below applies only to picture choices.
    if (!pictureChoices_) return;
    for (int k = 0; k < 4; ++k) {
        Image* p = Image4(k);
        // Each box wraps its picture with a 240 margin, so a 1695 picture gets a 2175 box; the
        // frame is a further 120 out.
        Shape1(k)->Move(p->Left() - 240, p->Top() - 240, p->Width() + 480, p->Height() + 480);
        Shape2(k)->Move(Shape1(k)->Left() - 120, Shape1(k)->Top() - 120, Shape1(k)->Width() + 240,
                        Shape1(k)->Height() + 240);
        p->setVisible(true);
        p->ZOrder(0);
        Label2(k)->setVisible(false);
        coverlabel(k)->setVisible(false);
    }
}

// Picture choices load their image from the choice text; text choices are captioned and fitted.
void frmTextMillion::showChoices() {
    const quiz::Choices& c = deal.questions[size_t(AskedQuestion())].choices;
    for (int k = 0; k < 4; ++k) {
        if (pictureChoices_) {
            ShowPicture(Image4(k), c.texts[size_t(k)]);
            continue;
        }
        Label2(k)->setCaption(c.texts[size_t(k)]);
        fitChoice(k);
        Label2(k)->setVisible(true);
    }
}

// Fits the font into 3765 by 855 scaled, capped at 24 scaled. It then centres the label vertically
// in its box, places it 120 scaled right of its letter, and stores size, place and font size in
// the tag.
void frmTextMillion::fitChoice(int k) {
    const double s = LayoutScale;
    Label* l = Label2(k);
    l->setFontSize(FitFontToBox(l->Caption(), 3765 * s, 855 * s, 24 * s, 1));
    l->setAutoSize(true);
    l->setWordWrap(true);
    l->setWidth(3825 * s);
    const Shape* box = Shape1(k);
    l->setTop(box->Top() + (box->Height() - l->Height()) / 2);
    l->setLeft(Label4(k)->Left() + Label4(k)->Width() + 120 * s);
    l->Tag = SetTagFontSize(SetTagLeftTop(SetTagSize(l->Tag, l->Width(), l->Height()), l->Left(), l->Top()),
                            l->FontSize());
}

// Captions the asked prompt and fits it 600 and 240 scaled inside Shape4, capped at 28 scaled. The
// label is centred in the box and its layout stored in the tag.
void frmTextMillion::fitPrompt() {
    const double s = LayoutScale;
    Label* l = Label1;
    l->setCaption(deal.questions[size_t(AskedQuestion())].prompt);
    l->setFontSize(FitFontToBox(l->Caption(), Shape4->Width() - 600 * s, Shape4->Height() - 240 * s, 28 * s, 1));
    l->setAutoSize(true);
    l->setWordWrap(true);
    l->setWidth(Shape4->Width() - 240 * s);
    l->setLeft(Shape4->Left() + (Shape4->Width() - l->Width()) / 2);
    l->setTop(Shape4->Top() + (Shape4->Height() - l->Height()) / 2);
    l->Tag = SetTagFontSize(SetTagLeftTop(SetTagSize(l->Tag, l->Width(), l->Height()), l->Left(), l->Top()),
                            l->FontSize());
}

// Picture prompts reload the image; sound prompts play only when playSound is set.
void frmTextMillion::showPrompt(bool playSound) {
    switch (promptKind_) {
    case PromptKind::Text: fitPrompt(); break;
    case PromptKind::Picture: ShowPicture(Image3, deal.questions[size_t(AskedQuestion())].prompt); break;
    case PromptKind::Sound:
        if (playSound) PlayTowerSound();
        break;
    }
}

// Picture choices lock their images too, since those take clicks.
void frmTextMillion::setAnswersEnabled(bool on) {
    for (Label* l : Label2.members()) l->setEnabled(on);
    if (pictureChoices_)
        for (Image* p : Image4.members()) p->setEnabled(on);
}

void frmTextMillion::setIconsEnabled(bool on) {
    for (Image* face : Image1.members()) face->setEnabled(on);
}

// A visible frame means a choice is still being played out, so ChooseTowerAnswer ignores new ones
// until the frames are hidden.
bool frmTextMillion::answerPlaysOut() const {
    for (const Shape* frame : Shape2.members())
        if (frame->Visible()) return true;
    return false;
}

void frmTextMillion::ChooseTowerAnswer(int k) {
    // Indexes outside 0 to 3 and choices made during another one are ignored.
    if (k < 0 || k > 3 || answerPlaysOut()) return;
    if (!Label2(k)->Enabled() || !Shape1(k)->Visible()) return;
    ChosenAnswer = k;
    Shape2(k)->setVisible(true);
    // The fill is saved before any recolour, so ShowNextTowerQuestion can restore this box.
    SavedBoxColour = Shape1(k)->FillColor();
    const quiz::Choices& c = deal.questions[size_t(AskedQuestion())].choices;
    switch (playSafe_.Judge(quiz::IsRightChoice(c, k))) {
    case TowerJudgement::Land:
        setIconsEnabled(false);
        site->StartLanding();
        break;
    // On a protected wrong answer, slot k hides and play goes on with the others. The hidden box
    // then fails the Shape1 visibility test.
    case TowerJudgement::RemoveBox:
        for (Control* ctl : std::initializer_list<Control*>{Shape1(k), Shape2(k), Label2(k), Image4(k), Label4(k)})
            ctl->setVisible(false);
        break;
    case TowerJudgement::Fall:
        setIconsEnabled(false);
        site->StartFall();
        break;
    }
    // Resets the pointer that ArmPlaySafe changed.
    setMousePointer(0);
}

// Does nothing if the face is disabled or the rules refuse k. Otherwise it shows the cross on top
// and switches to the hand cursor.
void frmTextMillion::ArmPlaySafe(int k) {
    if (!Image1(k)->Enabled() || !playSafe_.Arm(k)) return;
    Image2(k)->setVisible(true);
    Image2(k)->ZOrder(0);
    setMouseIcon(wordgames::HandCursorIcon());
    setMousePointer(99);
}

void frmTextMillion::ShowNextTowerQuestion() {
    // The storey advances first, so the heading shows s + 1. For example, moving from storey 2 to
    // 3 shows question 4.
    const int s = ++site->storey;
    Label5->setCaption(LabelText(173) + QByteArray::number(s + 1) + LabelText(174) +
                       QByteArray::number(TowerQuestionCount));
    site->ResetBlock(s);
    for (int k = 0; k < 4; ++k) {
        if (pictureChoices_) {
            Image4(k)->setVisible(true);
            Image4(k)->setEnabled(true);
        } else {
            Label2(k)->setVisible(true);
        }
        // Label2 is enabled even for picture choices, because ChooseTowerAnswer and the click
        // handlers test its enabled state.
        Label2(k)->setEnabled(true);
        Label4(k)->setVisible(true);
        Shape1(k)->setVisible(true);
        Shape2(k)->setVisible(false);
    }
    setIconsEnabled(true);
    playSafe_.NextQuestion();
    setMousePointer(0);
    showChoices();
    // ChosenAnswer still names the box chosen last, whose saved fill is restored here.
    Shape1(ChosenAnswer)->setFillColor(SavedBoxColour);
    showPrompt(true);
}

void frmTextMillion::PlayTowerSound() {
    // After a fall the lost question is replayed rather than the live storey; places outside the
    // order play nothing.
    const int i = LostQuestion >= 0 ? LostQuestion : TowerQuestion();
    if (i < 0 || i >= int(deal.order.size())) return;
    PlayPrompt(deal.questions[size_t(deal.order[size_t(i)])].prompt);
}

void frmTextMillion::Form_KeyPress(int& keyAscii) {
    const int key = keyAscii;
    // Lower-case a to d become A to D. These keys are consumed and choose boxes 0 to 3 only when
    // enabled and visible.
    if (key >= 'a' && key <= 'd') keyAscii = key - 'a' + 'A';
    if (keyAscii >= 'A' && keyAscii <= 'D') {
        const int k = keyAscii - 'A';
        keyAscii = 0;
        if (Label2(k)->Enabled() && Shape1(k)->Visible()) ChooseTowerAnswer(k);
        return;
    }
    // Keys 1 to 4 are consumed and arm faces 0 to 3.
    if (key >= '1' && key <= '4') {
        keyAscii = 0;
        ArmPlaySafe(key - '1');
    }
}

void frmTextMillion::placeIconsForScale() {
    // (Exactly 1.28, short of the last bits a division may leave.)
    if (std::abs(LayoutScale - 1.28) > 1e-9) return;
    // Only at scale 1.28 do the faces get a fixed 632 size.
    for (Image* face : Image1.members()) face->Move(face->Left(), face->Top(), 632, 632);
}

// Redoes the ground, faces, prompt text and text choices after a layout change.
void frmTextMillion::OnRelayout() {
    site->StretchGround();
    placeIconsForScale();
    if (promptKind_ == PromptKind::Text) fitPrompt();
    if (!pictureChoices_)
        for (int k = 0; k < 4; ++k) fitChoice(k);
}

// The game's timers are the site's.
std::vector<Timer*> frmTextMillion::GameTimers() const { return site->timers(); }
