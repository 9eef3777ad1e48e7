/*
 * Runs a quiz as a game of pool: each question's prompt sits on the cloth and its six choices sit
 * by the six pockets. The pupil picks a pocket by clicking or with a digit key. A right pick marks
 * that pocket's ring, starts the clock and brings the balls out; the pupil then aims, sets the
 * power and strikes the white ball, and table_ moves the balls on each timer tick. Potting the red
 * ball scores by whether it fell in the marked pocket and by the time left. Whether a timer is
 * enabled doubles as game state: Timer6 running means the pause before the next question, and
 * while it runs no choice is taken.
 */
#include "quizgames/frmTextPool.h"
#include "match/ExercisePictures.h"
#include "platform/Basic.h"
#include "platform/Colors.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/Shape.h"
#include "platform/Timer.h"
#include "quizgames/QuizPictures.h"
#include "shell/LayoutTag.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/TextFitting.h"
#include <QPointer>
#include <cmath>

namespace {
// Every colour here is given as a long value and turned into a QColor through LongToColor.
QColor poolColour(long v) { return LongToColor(v); }
constexpr long PoolBackground = 0x322F2C;
constexpr long PoolClothGreen = 0x00C000;
constexpr long PoolBorderGreen = 0x008000;
constexpr long PoolAnswerBack = 0x80FF80;
constexpr long PoolRingYellow = 0x00FFFF;
// One fill per power-bar segment, from segment 0 at the bottom of the bar to segment 9 at the top.
constexpr long PoolPowerColours[10] = {0xFCE97C, 0xADF90F, 0x0CFC60, 0x0EFABF, 0x0FF3F9,
                                       0x0FCAF9, 0x0E96FA, 0x0F73F9, 0x0E43FA, 0x0000FF};
// Per pocket: ring, text answer, number, picture answer, number beside a
// picture answer (design lefts and tops).
struct PoolPocketPlace {
    // Places are in design units. The ring, text, picture and number places are read from this
    // table, each for its own pocket.
    double ringL, ringT, textL, textT, numL, numT, picL, picT, psNumL, psNumT;
};
// The row index is the pocket index used everywhere else: Shape3, Label2, Image3 and Label7 are
// all built in this order. The number shown beside each pocket comes from
// pool::PoolPocketNumber(i), not from i itself.
constexpr PoolPocketPlace PoolPlaces[6] = {
    {600, 5640, 1080, 4560, 780, 5760, 600, 4440, 480, 6120},
    {600, 840, 1080, 1560, 780, 960, 600, 840, 480, 720},
    {9600, 840, 7440, 1560, 9780, 960, 8280, 840, 10080, 720},
    {9600, 5640, 7440, 4560, 9780, 5760, 8280, 4440, 10080, 6120},
    {5100, 5640, 4260, 4560, 5280, 5760, 4440, 4440, 5280, 6120},
    {5100, 840, 4260, 1560, 5280, 960, 4440, 840, 5280, 720},
};

// Makes the Shape for a ring, a ball or a potting disc. A single size is used for both width and
// height.
Shape* poolCircle(Form* f, const QString& name, int index, double l, double t, double size, long fill,
                  long border, int borderWidth) {
    auto* c = new Shape(f, name, index);
    c->setShape(3);
    c->setFillStyle(0);
    c->setFillColor(poolColour(fill));
    c->setBorderColor(poolColour(border));
    c->setBorderWidth(borderWidth);
    c->Move(l, t, size, size);
    return c;
}

// Makes a transparent Label; callers that need a filled back set the back style again.
Label* poolLabel(Form* f, const QString& name, int index, double l, double t, double w, double h) {
    auto* label = new Label(f, name, index);
    label->setBackStyle(0);
    label->Move(l, t, w, h);
    return label;
}

// Writes a moved control's box into its layout record.
void poolKeepBox(Control* c) {
    // Records the new size and then the new left and top in the Tag, so a later relayout starts
    // from where the control now is and not from where it was built.
    c->Tag = SetTagLeftTop(SetTagSize(c->Tag, c->Width(), c->Height()), c->Left(), c->Top());
}
} // namespace

using quiz::PromptKind;

// The number list and the game description are passed to QuizForm unchanged; all controls are made
// in build() before any load runs.
frmTextPool::frmTextPool() : QuizForm(QStringLiteral("frmTextPool"), quiz::HelpTexts{9863, 9826, 9849, 9837}, {"Pool", PoolBackground, true, false, true}) {
    build();
}

// Controls are made back to front, so later controls draw over earlier ones; moving a step changes
// what covers what.
void frmTextPool::build() {

    // Back to front, so that each control lies over the ones made before.
    Shape8 = new Shape(this, "Shape8");
    Shape8->setFillStyle(0);
    Shape8->setFillColor(poolColour(0x403C39));
    Shape8->setBorderStyle(0);
    // Band behind the table; bandToBack later stretches it to the form's full width.
    Shape8->Move(0, 480, 12000, 6255);
    Label4 = poolLabel(this, "Label4", -1, 10680, 600, 1095, 855);
    Label4->setBackStyle(1);
    Label4->setBackColor(poolColour(PoolBackground));
    Label4->setForeColor(poolColour(0xFFFFFF));
    Label4->setFontBold(true);
    Label4->setFontSize(36);
    Label4->setAlignment(2);
    Label4->setCaption("30");
    Label1 = poolLabel(this, "Label1", -1, 10680, 2280, 1095, 3375);
    Label1->setBackStyle(1);
    Label1->setBackColor(poolColour(PoolBackground));
    Shape1 = new Shape(this, "Shape1");
    Shape1->setFillStyle(0);
    Shape1->setFillColor(poolColour(0x1E6084));
    Shape1->Move(360, 600, 10215, 6015);
    // Shape2(0) is the outer cloth rectangle. Shape2(1) is the playing area, taken from the
    // pool::PoolCloth bounds that DragAim also checks against.
    for (int i = 0; i < 2; ++i) {
        auto* s = new Shape(this, "Shape2", i);
        s->setFillStyle(0);
        s->setFillColor(poolColour(i == 0 ? 0x00FF00 : PoolClothGreen));
        s->setBorderColor(poolColour(PoolBorderGreen));
        if (i == 0) s->Move(480, 720, 9975, 5775);
        else s->Move(pool::PoolClothLeft, pool::PoolClothTop, pool::PoolClothRight - pool::PoolClothLeft,
                     pool::PoolClothBottom - pool::PoolClothTop);
        Shape2.add(s);
    }
    for (int i = 0; i < 6; ++i)
        Shape3.add(poolCircle(this, "Shape3", i, PoolPlaces[i].ringL, PoolPlaces[i].ringT, 735, PoolBackground,
                              PoolClothGreen, 1));
    // Shape4 is the red ball; placeBalls moves it to table_.red.
    Shape4 = poolCircle(this, "Shape4", -1, 5220, pool::PoolSpotTop, pool::PoolBallSize, 0x0000FF, PoolBorderGreen, 2);
    // Power bar: segment i sits at top 4680 - 240*i, so segment 0 is lowest and each one sits 240
    // higher, with a 15-unit overlap from the 255 height. At power p, segments 0 to p -
    // PoolLeastPower are shown.
    for (int i = 0; i < 10; ++i) {
        auto* seg = new Shape(this, "Shape5", i);
        seg->setFillStyle(0);
        seg->setFillColor(poolColour(PoolPowerColours[i]));
        seg->setBorderColor(poolColour(PoolBackground));
        seg->Move(10920, 4680 - 240 * i, 615, 255);
        seg->setVisible(i <= pool::PoolStartPower - pool::PoolLeastPower);
        Shape5.add(seg);
    }
    // Shape6 and Shape7 are the discs that show the red and the white ball sinking; they stay
    // hidden until a pot starts.
    Shape6 = poolCircle(this, "Shape6", -1, 0, 0, 495, 0x0000FF, 0x0000FF, 1);
    Shape7 = poolCircle(this, "Shape7", -1, 0, 0, 495, 0xFFFFFF, 0xFFFFFF, 1);
    Shape6->setVisible(false);
    Shape7->setVisible(false);
    Label5 = poolLabel(this, "Label5", -1, 360, 120, 1095, 375);
    Label5->setAutoSize(true);
    Label6 = poolLabel(this, "Label6", -1, 1560, 120, 1095, 375);
    for (Label* l : {Label5, Label6}) {
        l->setForeColor(poolColour(0xFFFFFF));
        l->setFontSize(14.25);
    }
    Label6->setCaption("0");
    for (int i = 0; i < 6; ++i) {
        auto* n = poolLabel(this, "Label7", i, PoolPlaces[i].numL, PoolPlaces[i].numT, 375, 375);
        n->setBackStyle(1);
        n->setBackColor(poolColour(PoolBackground));
        n->setForeColor(poolColour(0xFFFFFF));
        n->setFontBold(true);
        n->setFontSize(18);
        n->setAlignment(2);
        n->setCaption(QByteArray::number(pool::PoolPocketNumber(i)));
        Label7.add(n);
    }
    for (int i = 0; i < 6; ++i) {
        auto* p = new Image(this, "Image3", i);
        p->setStretch(true);
        p->Move(PoolPlaces[i].picL, PoolPlaces[i].picT, 2055, 1935);
        p->setVisible(false);
        // The Enabled check keeps the right picture, greyed out after a second miss, from being
        // picked again.
        p->Click = [this, i] {
            if (Image3(i)->Enabled()) ChooseAnswer(i);
        };
        Image3.add(p);
    }
    Image33bg = poolLabel(this, "Image33bg", -1, 4560, 2760, 1815, 1695);
    Image33bg->setBackStyle(1);
    Image33bg->setBackColor(poolColour(0xFFFFFF));
    Image33 = new Image(this, "Image33");
    Image33->setStretch(true);
    Image33->Move(4560, 2760, 1815, 1695);
    Label8 = poolLabel(this, "Label8", -1, 1320, 7080, 4815, 375);
    Label8->setForeColor(poolColour(0xFFFFFF));
    Label8->setFontSize(14.25);
    for (int i = 0; i < 6; ++i) {
        auto* bg = poolLabel(this, "Image3bg", i, PoolPlaces[i].picL, PoolPlaces[i].picT, 2055, 1935);
        bg->setBackStyle(1);
        bg->setBackColor(poolColour(0xFFFFFF));
        bg->setVisible(false);
        Image3bg.add(bg);
    }
    whiteball = poolCircle(this, "whiteball", -1, 8280, pool::PoolSpotTop, pool::PoolBallSize, 0xFFFFFF,
                           PoolBorderGreen, 2);
    // Transparent label laid over the white ball that takes the click to strike; placeBalls keeps
    // it on top of whiteball.
    image2label = poolLabel(this, "image2label", -1, 8280, pool::PoolSpotTop, pool::PoolBallSize, pool::PoolBallSize);
    image2label->Click = [this] { StrikeWhite(); };
    Image1 = new Image(this, "Image1");
    Image1->setStretch(true);
    // Image1 is the aiming ball: the white ball is struck towards its left and top.
    Image1->setPicture(quiz::pictures::AimingBall());
    Image1->Move(2400, pool::PoolSpotTop, pool::PoolBallSize, pool::PoolBallSize);
    // Dragging only starts with button 1, and only while the aim ball is both enabled and shown.
    Image1->MouseDown = [this](int button, int, double, double) {
        if (button == 1 && Image1->Enabled() && Image1->Visible()) aimDragging_ = true;
    };
    Image1->MouseUp = [this](int, int, double, double) { aimDragging_ = false; };
    Image1->MouseMove = [this](int, int, double x, double y) {
        if (!aimDragging_ || !Image1->Enabled() || !Image1->Visible()) return;
        // Subtracting half the size puts the ball's centre on the pointer. For example, with Left
        // 2400, width 300 and the pointer at x 200 inside the image, the new left is 2400 + 200 -
        // 150 = 2450. DragAim then rejects a move that would leave the cloth.
        DragAim(Image1->Left() + x - Image1->Width() / 2, Image1->Top() + y - Image1->Height() / 2);
    };
    // Green back for the text prompt. Label3 is made after it at the same box, so it draws on top,
    // and fitPrompt centres Label3 inside it.
    l3cover = poolLabel(this, "l3cover", -1, 1200, 3120, 8655, 975);
    l3cover->setBackStyle(1);
    l3cover->setBackColor(poolColour(PoolClothGreen));
    Label3 = poolLabel(this, "Label3", -1, 1200, 3120, 8655, 975);
    Label3->setForeColor(poolColour(0xFFFFFF));
    Label3->setFontBold(true);
    Label3->setFontSize(24);
    Label3->setAlignment(2);
    Label3->setWordWrap(true);
    buildAnswers();

    Command2 = new CommandButton(this, "Command2");
    Command2->setCaption("-");
    Command2->Move(10800, 5160, 375, 375);
    Command2->Click = [this] { PowerDown(); };
    Command3 = new CommandButton(this, "Command3");
    Command3->setCaption("+");
    Command3->Move(11280, 5160, 375, 375);
    Command3->Click = [this] { PowerUp(); };
    for (CommandButton* b : {Command2, Command3}) {
        b->setFontBold(true);
        b->setFontSize(11.25);
    }
    Command5 = new CommandButton(this, "Command5");
    Command5->Move(4440, 3240, 2055, 735);
    Command5->setFontBold(true);
    Command5->setFontSize(14.25);
    Command5->Click = [this] { PlayPoolPrompt(); };
    attachCaptionButton(Command5, 191);
    // Hidden behind Return: the new question plays its sound through it.
    Command50 = new CommandButton(this, "Command50");
    Command50->Move(10800, 7140, 255, 255);
    Command50->Click = [this] { PlayPoolPrompt(); };
    // The corner controls get their place list here; Restart and Return are made right after, at
    // the bottom right.
    buildCorner({360, 840, 7080, 8640, 9120, 7080});
    Command4 = new CommandButton(this, "Command4");
    Command4->Move(9600, 7080, 975, 375);
    Command1 = new CommandButton(this, "Command1");
    Command1->Move(10680, 7080, 975, 375);

    // Timer1 moves the white ball and Timer2 the red one. Timer3 and Timer4 animate potting,
    // Timer5 is the one-second clock and Timer6 the pause before the next question. Timer7 is
    // handed to attachPlacementTimer and is left out of the setup loop and out of GameTimers.
    Timer1 = new Timer(this, "Timer1");
    Timer2 = new Timer(this, "Timer2");
    Timer3 = new Timer(this, "Timer3");
    Timer4 = new Timer(this, "Timer4");
    Timer5 = new Timer(this, "Timer5");
    Timer6 = new Timer(this, "Timer6");
    Timer7 = new Timer(this, "Timer7");
    Timer2->setInterval(40);
    Timer3->setInterval(50);
    Timer4->setInterval(50);
    Timer5->setInterval(1000);
    Timer6->setInterval(2000);
    // Unlike the other games, Pool plays on while minimised.
    for (Timer* t : {Timer1, Timer2, Timer3, Timer4, Timer5, Timer6}) {
        t->setEnabled(false);
        t->setRunsWhileMinimised(true);
    }
    // Only the two ball timers are set precise; Timer1 gets its interval from table_ when a shot
    // starts.
    Timer1->setPrecise(true);
    Timer2->setPrecise(true);
    Timer1->TimerEvent = [this] { WhiteTick(); };
    Timer2->TimerEvent = [this] { RedTick(); };
    Timer3->TimerEvent = [this] { RedPotTick(); };
    Timer4->TimerEvent = [this] { WhitePotTick(); };
    Timer5->TimerEvent = [this] { ClockTick(); };
    Timer6->TimerEvent = [this] { NextQuestionTick(); };

    attachHelpPic(HelpPic);
    attachResizePic(ResizePic);
    attachRestartButton(Command4);
    attachReturnButton(Command1);
    attachPlacementTimer(Timer7);
    // The item buttons change the number of items in play in steps of eight.
    attachItemButtons(cmdless, cmdmore, ItemStep::ByEight);
    // Help here replays the sound prompt and restarts only once play began.
    HelpPic->Click = [this] { PoolHelp(); };
}

// For each pocket it stacks three labels of the same size: the green back, the text, and a clear
// cover on top. Clicks land on the cover but are judged by whether Label2 is enabled.
void frmTextPool::buildAnswers() {
    for (int i = 0; i < 6; ++i) {
        const double l = PoolPlaces[i].textL, t = PoolPlaces[i].textT;
        auto* back = poolLabel(this, "l2back", i, l, t, 2415, 1095);
        back->setBackStyle(1);
        back->setBackColor(poolColour(PoolAnswerBack));
        l2back.add(back);
        auto* text = poolLabel(this, "Label2", i, l, t, 2415, 1095);
        text->setForeColor(poolColour(0x004000));
        text->setFontBold(true);
        text->setAlignment(2);
        text->setWordWrap(true);
        text->Click = [this, i] {
            if (Label2(i)->Enabled()) ChooseAnswer(i);
        };
        Label2.add(text);
        auto* cover = poolLabel(this, "l2cover", i, l, t, 2415, 1095);
        cover->Click = [this, i] {
            if (Label2(i)->Enabled()) ChooseAnswer(i);
        };
        l2cover.add(cover);
    }
}

// Only the game timers are listed, which leaves Timer7 out; PoolHelp pauses and resumes exactly
// these.
std::vector<Timer*> frmTextPool::GameTimers() const { return {Timer1, Timer2, Timer3, Timer4, Timer5, Timer6}; }

// Keeps the index inside the deal. For example, with 5 pairs an index of 7 reads pair 4, and with
// no pairs it reads 0.
int frmTextPool::CurrentPair() const {
    if (deal_.count() == 0) return 0;
    return std::clamp(PoolQuestionIndex, 0, deal_.count() - 1);
}

// With an empty deal it returns -1, which matches no pocket, so every pick is judged wrong.
int frmTextPool::RightPocket() const {
    return deal_.count() == 0 ? -1 : deal_.rightPocket(CurrentPair());
}

// --- load ----------------------------------------------------------------------

void frmTextPool::Form_Load() {
    // The kind code decides how the prompt is shown and whether the answers are pictures; picture
    // answers hide the text backs and covers.
    promptKind_ = quiz::PromptKindOf(KindCode);
    pictureAnswers_ = quiz::AnswerKindOf(KindCode) == quiz::AnswerKind::Picture;
    for (int i = 0; i < 6; ++i) {
        l2back(i)->setVisible(!pictureAnswers_);
        l2cover(i)->setVisible(!pictureAnswers_);
    }
    // The deal is made from the pairs of this kind and the items in play. If DeclinesFor reports
    // true, loading stops here and the form is not shown.
    if (DeclinesFor(pool::PoolDealGame(quiz::PairsOfKind(KindCode), ItemsInPlay, deal_), 6, 6)) return;

    QuizLoadStart(254);
    // With 16 items or fewer the counter moves left to where the less button starts.
    if (ItemCount <= 16) Label8->setLeft(cmdless->Left());
    Label8->setCaption(pool::PoolCounterText(0, deal_.count()));
    PoolQuestionIndex = 0;
    if (pictureAnswers_) layOutPictureAnswers();
    ShowPoolQuestion(false);
    Label5->setCaption(LabelText(118));
    ShowAsLabel(Label5);
    // Label5 is auto-sized, so the score is placed 100 units after its fitted width.
    Label6->setLeft(Label5->Left() + Label5->Width() + 100);

    // Before the first right answer, aiming is off and both balls and the aim ball are hidden;
    // ChooseAnswer turns them on.
    Image1->setEnabled(false);
    ShotPower = pool::PoolStartPower;
    table_.power = ShotPower;
    PoolClock = pool::PoolStartClock;
    Label4->setCaption("30");
    PoolScore = 0;
    for (Control* c : std::initializer_list<Control*>{whiteball, image2label, Shape4, Image1}) c->setVisible(false);
    table_.placeAtStart(1, 0);
    placeBalls();
    bandToBack();
    FrameLoadEnd(false);
    // In full screen the fitting is left to the relayout, which runs fitAnswers and fitPrompt
    // itself.
    if (FullScreen != 1) {
        fitAnswers();
        fitPrompt();
    }
    Show();
}

// Lays each white back exactly under its picture. It then moves the pocket number to the spot for
// picture answers and raises both above the back.
void frmTextPool::layOutPictureAnswers() {
    for (int i = 0; i < 6; ++i) {
        Image3bg(i)->Move(Image3(i)->Left(), Image3(i)->Top(), Image3(i)->Width(), Image3(i)->Height());
        Label2(i)->setVisible(false);
        Image3(i)->setVisible(true);
        Image3bg(i)->setVisible(true);
        Image3(i)->ZOrder(0);
        Label7(i)->setFontSize(14);
        Label7(i)->Move(PoolPlaces[i].psNumL, PoolPlaces[i].psNumT, 375, 375);
        Label7(i)->ZOrder(0);
    }
}

// Stretches the band across the current scaled width and sends it behind everything; its box is
// stored so relayout keeps it.
void frmTextPool::bandToBack() {
    Shape8->Move(0, Shape8->Top(), ScaleWidth(), Shape8->Height());
    Shape8->ZOrder(1);
    poolKeepBox(Shape8);
}

// --- questions -------------------------------------------------------------------

void frmTextPool::ShowPoolQuestion(bool fit) {
    // Shows the prompt for the current pair in the one form its kind uses and hides the other
    // forms. A sound prompt starts playing at once.
    const int j = CurrentPair();
    const QByteArray& prompt = deal_.prompt(j);
    switch (promptKind_) {
    case PromptKind::Text:
        Label3->setCaption(prompt);
        Image33->setVisible(false);
        Image33bg->setVisible(false);
        Command5->setVisible(false);
        break;
    case PromptKind::Picture:
        Label3->setVisible(false);
        l3cover->setVisible(false);
        ShowPicture(Image33, prompt);
        Command5->setVisible(false);
        break;
    case PromptKind::Sound:
        Label3->setVisible(false);
        l3cover->setVisible(false);
        Image33->setVisible(false);
        Image33bg->setVisible(false);
        Command5->setVisible(true);
        PlayPrompt(prompt);
        break;
    }
    const quiz::Choices options = deal_.optionsOf(j);
    for (int i = 0; i < 6; ++i) {
        // The choice texts are read by pocket index, so choice i goes to pocket i; RightPocket
        // says which of them is right.
        if (pictureAnswers_) ShowPicture(Image3(i), options.texts[size_t(i)]);
        else Label2(i)->setCaption(options.texts[size_t(i)]);
    }
    // Only later questions refit here; on the first load, Form_Load does the fitting.
    if (fit) {
        fitAnswers();
        fitPrompt();
    }
}

void frmTextPool::fitAnswers() {
    // Picture answers have no text to fit.
    if (pictureAnswers_) return;
    const double s = LayoutScale;
    for (int i = 0; i < 6; ++i) {
        Label* text = Label2(i);
        const Label* back = l2back(i);
        // Picks the largest font up to 20 (scaled) that fits the back, less 240 units of margin.
        // The label then auto-sizes to find its height, gets back the full width and is centred
        // vertically: for example, a back 1095 high and text 600 high puts the top 247.5 below the
        // back's top.
        const int size = FitFontToBox(text->Caption(), back->Width() - 240 * s, back->Height(), 20 * s, 1);
        text->setFontSize(size);
        text->setWordWrap(true);
        text->setAutoSize(true);
        text->setWidth(back->Width());
        text->setLeft(back->Left());
        text->setTop(back->Top() + (back->Height() - text->Height()) / 2);
        // Stores the chosen font size and box in the Tag, so a relayout keeps this fit.
        text->Tag = SetTagFontSize(text->Tag, text->FontSize());
        poolKeepBox(text);
    }
}

void frmTextPool::fitPrompt() {
    if (promptKind_ != PromptKind::Text) return;
    const double s = LayoutScale;
    // Same fit as the answers, but with a 360-unit margin and a 24 (scaled) largest font, inside
    // the green cover.
    const int size = FitFontToBox(Label3->Caption(), l3cover->Width() - 360 * s, l3cover->Height(), 24 * s, 1);
    Label3->setFontSize(size);
    Label3->setWordWrap(true);
    Label3->setAutoSize(true);
    Label3->setWidth(l3cover->Width());
    Label3->setLeft(l3cover->Left());
    Label3->setTop(l3cover->Top() + (l3cover->Height() - Label3->Height()) / 2);
    Label3->Tag = SetTagFontSize(Label3->Tag, Label3->FontSize());
    poolKeepBox(Label3);
}

// Shows or hides only the controls for the current prompt kind; the others stay as
// ShowPoolQuestion left them.
void frmTextPool::showPrompt(bool on) {
    switch (promptKind_) {
    case PromptKind::Text:
        Label3->setVisible(on);
        l3cover->setVisible(on);
        break;
    case PromptKind::Picture:
        Image33->setVisible(on);
        Image33bg->setVisible(on);
        break;
    case PromptKind::Sound: Command5->setVisible(on); break;
    }
}

void frmTextPool::PlayPoolPrompt() {
    // Does nothing with an empty deal, so the sound buttons are safe to click before a deal
    // exists.
    if (deal_.count() == 0) return;
    PlayPrompt(deal_.prompt(CurrentPair()));
}

// Hides a pocket's answer in the form it is shown in; its number label is left alone.
void frmTextPool::hideAnswer(int i) {
    if (pictureAnswers_) {
        Image3(i)->setVisible(false);
        Image3bg(i)->setVisible(false);
    } else {
        Label2(i)->setVisible(false);
        l2back(i)->setVisible(false);
        l2cover(i)->setVisible(false);
    }
}

// --- answering -----------------------------------------------------------------------

void frmTextPool::ChooseAnswer(int pocket) {
    // A choice is refused after the game ends, during the pause before the next question (Timer6
    // running), or once a pocket is marked this question. Only NextQuestionTick clears
    // MarkedPocket back to -1.
    if (pocket < 0 || pocket >= 6 || gameOver_ || Timer6->Enabled() || MarkedPocket >= 0) return;
    // A hidden or disabled answer cannot be picked, which also stops number keys from choosing an
    // answer already taken away.
    const bool shown = pictureAnswers_ ? Image3(pocket)->Visible() && Image3(pocket)->Enabled()
                                       : Label2(pocket)->Visible() && Label2(pocket)->Enabled();
    if (!shown) return;
    const int right = RightPocket();
    // The verdict depends only on whether the pocket is right and on the current clock. A first
    // miss sets the clock to PoolMissClock, and that is the clock the next pick is judged with.
    switch (pool::PoolJudgeAnswer(pocket == right, PoolClock)) {
    case pool::PoolAnswer::Right:
        // Right answer: the prompt and all answers go away, the pocket ring turns yellow and
        // thick, and the clock starts. The balls then come out so the pupil can try to pot the red
        // into that pocket.
        MediaPlayer1->Stop();
        Command5->setVisible(false);
        Label3->setVisible(false);
        l3cover->setVisible(false);
        Image33->setVisible(false);
        Image33bg->setVisible(false);
        for (int i = 0; i < 6; ++i) {
            hideAnswer(i);
            Label7(i)->setVisible(false);
        }
        Shape3(pocket)->setBorderColor(poolColour(PoolRingYellow));
        Shape3(pocket)->setBorderWidth(5);
        MarkedPocket = pocket;
        Timer5->setEnabled(true);
        for (Control* c : std::initializer_list<Control*>{whiteball, image2label, Shape4, Image1}) c->setVisible(true);
        image2label->setEnabled(true);
        Image1->setEnabled(true);
        break;
    case pool::PoolAnswer::FirstMiss:
        // The wrong answer is taken away and the clock is reset and shown again.
        hideAnswer(pocket);
        PoolClock = pool::PoolMissClock;
        Label4->setCaption(QByteArray::number(PoolClock));
        break;
    case pool::PoolAnswer::SecondMiss:
        // Second miss: only the right answer stays, whitened and disabled, so it can be read but
        // not picked. Timer6 then moves on to the next question.
        for (int i = 0; i < 6; ++i)
            if (i != right) hideAnswer(i);
        if (pictureAnswers_) {
            Image3(right)->setEnabled(false);
        } else {
            Label2(right)->setBackColor(poolColour(0xFFFFFF));
            l2back(right)->setBackColor(poolColour(0xFFFFFF));
            Label2(right)->setEnabled(false);
        }
        Timer6->setEnabled(true);
        break;
    }
}

// --- playing -------------------------------------------------------------------------------

void frmTextPool::placeBalls() {
    // Both white-ball controls and the red ball take their places and size from table_. Each box
    // is stored, so a relayout does not throw the balls back.
    const long w = table_.size();
    for (Control* c : std::initializer_list<Control*>{image2label, whiteball}) {
        c->Move(double(table_.white.left), double(table_.white.top), double(w), double(w));
        poolKeepBox(c);
    }
    Shape4->Move(double(table_.red.left), double(table_.red.top), double(w), double(w));
    poolKeepBox(Shape4);
}

// Turns each ball timer on or off only when it differs from whether that ball rolls. Timer1's
// interval is set from table_ before it starts, so the white ball's tick rate follows the shot.
void frmTextPool::syncBallTimers() {
    if (table_.white.rolling != Timer1->Enabled()) {
        if (table_.white.rolling) Timer1->setInterval(table_.whiteInterval);
        Timer1->setEnabled(table_.white.rolling);
    }
    if (table_.red.rolling != Timer2->Enabled()) Timer2->setEnabled(table_.red.rolling);
}

void frmTextPool::StrikeWhite() {
    // A shot is refused while the white ball is still moving or while striking is off.
    if (!image2label->Enabled() || !image2label->Visible() || Timer1->Enabled()) return;
    table_.power = ShotPower;
    // The shot aims at the aim ball's current left and top, at the current power. Power and aim
    // stay locked until the white ball stops.
    table_.Strike(basic::CLng(Image1->Left()), basic::CLng(Image1->Top()));
    syncBallTimers();
    Command2->setEnabled(false);
    Command3->setEnabled(false);
    image2label->setEnabled(false);
    Image1->setVisible(false);
}

void frmTextPool::PowerDown() {
    // With power p, segment p - PoolLeastPower is the top one shown. For example, at power
    // PoolLeastPower + 3 it hides segment 3 and drops to PoolLeastPower + 2; it stops at
    // PoolLeastPower.
    if (ShotPower <= pool::PoolLeastPower || !Command2->Enabled()) return;
    Shape5(ShotPower - pool::PoolLeastPower)->setVisible(false);
    --ShotPower;
    table_.power = ShotPower;
}

void frmTextPool::PowerUp() {
    // Shows the next segment up before raising the power, and stops once the power reaches
    // PoolMostPower.
    if (ShotPower > pool::PoolMostPower - 1 || !Command3->Enabled()) return;
    Shape5(ShotPower - pool::PoolLeastPower + 1)->setVisible(true);
    ++ShotPower;
    table_.power = ShotPower;
}

// The cloth bounds are scaled; only the horizontal ones are shifted by the layout offset. A move
// that would touch or cross an edge is refused as a whole and not clamped, so the ball stays where
// it was.
void frmTextPool::DragAim(double left, double top) {
    const double s = LayoutScale, x0 = LayoutOffsetX;
    const double w = Image1->Width(), h = Image1->Height();
    if (!(left > x0 + pool::PoolClothLeft * s && left + w < x0 + pool::PoolClothRight * s &&
          top > pool::PoolClothTop * s && top + h < pool::PoolClothBottom * s))
        return;
    Image1->Move(left, top, w, h);
    Image1->Tag = SetTagLeftTop(Image1->Tag, left, top);
}

void frmTextPool::WhiteTick() {
    // A tick that comes after the ball stopped only turns its timer off.
    if (!table_.white.rolling) {
        Timer1->setEnabled(false);
        return;
    }
    const pool::PoolTickResult r = table_.TickWhite();
    placeBalls();
    switch (r.event) {
    // A pot hands over to the pot animation, which has already stopped both ball timers, so the
    // timer sync is skipped.
    case pool::PoolTickEvent::Potted: whitePotted(r.pocket); return;
    // When the white ball stops, power, striking and aiming come back, and the red ball is shown.
    case pool::PoolTickEvent::Stopped:
        Timer1->setEnabled(false);
        Command2->setEnabled(true);
        Command3->setEnabled(true);
        image2label->setEnabled(true);
        Image1->setVisible(true);
        Shape4->setVisible(true);
        break;
    default: break;
    }
    syncBallTimers();
}

void frmTextPool::RedTick() {
    if (!table_.red.rolling) {
        Timer2->setEnabled(false);
        return;
    }
    const pool::PoolTickResult r = table_.TickRed();
    placeBalls();
    switch (r.event) {
    // Same as for the white ball, but a stopped red ball only gives back power and aim once the
    // white ball has also stopped.
    case pool::PoolTickEvent::Potted: redPotted(r.pocket); return;
    case pool::PoolTickEvent::Stopped:
        Timer2->setEnabled(false);
        // The power and the aim stay locked while the white ball still rolls.
        if (!table_.white.rolling) {
            Command2->setEnabled(true);
            Command3->setEnabled(true);
            Image1->setVisible(true);
        }
        break;
    default: break;
    }
    syncBallTimers();
}

void frmTextPool::redPotted(int pocket) {
    // Both balls stop, the red ball is hidden, and its sinking disc is played in the pocket it
    // fell into. The clock stops, and the score is added at once, by whether that pocket was the
    // marked one and by the clock left. Timer6 runs alongside the animation and then brings the
    // next question.
    Timer1->setEnabled(false);
    Timer2->setEnabled(false);
    Shape4->setVisible(false);
    placeBalls();
    redPotPocket_ = pocket;
    redPotFrame_ = 0;
    Timer3->setEnabled(true);
    image2label->setEnabled(false);
    Image1->setEnabled(false);
    Timer5->setEnabled(false);
    PoolScore += pool::PoolPotScore(pocket == MarkedPocket, PoolClock);
    showScore();
    Timer6->setEnabled(true);
}

void frmTextPool::whitePotted(int pocket) {
    // Potting the white ball stops both balls and hides the white one; the penalty and the move on
    // to the next question come only when its disc animation ends.
    Timer1->setEnabled(false);
    Timer2->setEnabled(false);
    image2label->setVisible(false);
    whiteball->setVisible(false);
    placeBalls();
    whitePotPocket_ = pocket;
    whitePotFrame_ = 0;
    Timer4->setEnabled(true);
}

void frmTextPool::RedPotTick() {
    // Each frame gets a disc size and an inset from PoolPotDisc, so the disc stays centred in the
    // pocket ring as it changes. On the last frame the disc is hidden, the red ball shows again,
    // and the frame count stops.
    const pool::PoolDisc d = pool::PoolPotDisc(redPotFrame_, LayoutScale);
    const Shape* ring = Shape3(redPotPocket_);
    Shape6->Move(ring->Left() + d.inset, ring->Top() + d.inset, d.size, d.size);
    poolKeepBox(Shape6);
    Shape6->setVisible(true);
    if (d.last) {
        Timer3->setEnabled(false);
        Shape6->setVisible(false);
        Shape4->setVisible(true);
        return;
    }
    ++redPotFrame_;
}

void frmTextPool::WhitePotTick() {
    const pool::PoolDisc d = pool::PoolPotDisc(whitePotFrame_, LayoutScale);
    const Shape* ring = Shape3(whitePotPocket_);
    Shape7->Move(ring->Left() + d.inset, ring->Top() + d.inset, d.size, d.size);
    poolKeepBox(Shape7);
    Shape7->setVisible(true);
    // Frames before the last one only move the disc; everything after this runs once.
    if (!d.last) {
        ++whitePotFrame_;
        return;
    }
    Timer4->setEnabled(false);
    Shape7->setVisible(false);
    // The balls and aim ball come back into view, but stopPlay leaves striking disabled.
    // PoolWhitePotScore is then added and Timer6 moves on to the next question.
    for (Control* c : std::initializer_list<Control*>{image2label, whiteball, Image1, Shape4}) c->setVisible(true);
    stopPlay();
    Command2->setEnabled(true);
    Command3->setEnabled(true);
    PoolScore += pool::PoolWhitePotScore;
    showScore();
    Timer6->setEnabled(true);
}

// Stops both balls and the clock, zeroes their motion in table_, and turns striking and aiming
// off. Timer6 is left to each caller.
void frmTextPool::stopPlay() {
    Timer1->setEnabled(false);
    Timer2->setEnabled(false);
    Timer5->setEnabled(false);
    table_.StopBoth();
    image2label->setEnabled(false);
    Image1->setEnabled(false);
}

void frmTextPool::showScore() { Label6->setCaption(QByteArray::number(PoolScore)); }

void frmTextPool::ClockTick() {
    // The clock steps through pool::PoolClockTick. Any value of 0 or less ends the shot time.
    PoolClock = pool::PoolClockTick(PoolClock);
    Label4->setCaption(QByteArray::number(PoolClock));
    if (PoolClock > 0) return;
    // Time is up: both balls stay where they are.
    stopPlay();
    Timer6->setEnabled(true);
}

void frmTextPool::NextQuestionTick() {
    // The clock goes back to its start for whichever way this ends, including the last question.
    PoolClock = pool::PoolStartClock;
    Label4->setCaption("30");
    if (PoolQuestionIndex + 1 >= deal_.count()) {
        // Off before the box: a tick under the modal box would show it again.
        Timer6->setEnabled(false);
        // Setting gameOver_ makes ChooseAnswer refuse every pick from here on.
        gameOver_ = true;
        ShowOwnMessageBox(this, LabelText(118) + " = " + QByteArray::number(PoolScore), LabelText(157), "Okay", " ",
                          " ", " ", "");
        return;
    }
    // Next question: the mark is cleared, the question is shown and refitted, and every pocket
    // gets back its answer, its plain ring and its number.
    ++PoolQuestionIndex;
    MarkedPocket = -1;
    ShowPoolQuestion(true);
    for (int i = 0; i < 6; ++i) {
        if (pictureAnswers_) {
            Image3(i)->setVisible(true);
            Image3(i)->setEnabled(true);
            Image3bg(i)->setVisible(true);
        } else {
            Label2(i)->setVisible(true);
            Label2(i)->setEnabled(true);
            Label2(i)->setBackColor(poolColour(PoolAnswerBack));
            l2back(i)->setBackColor(poolColour(PoolAnswerBack));
            l2back(i)->setVisible(true);
            l2cover(i)->setVisible(true);
        }
        Shape3(i)->setBorderColor(poolColour(PoolClothGreen));
        Shape3(i)->setBorderWidth(1);
        Label7(i)->setVisible(true);
    }
    Command2->setEnabled(true);
    Command3->setEnabled(true);
    // Timer6 is turned off only after the new question is set up, so ChooseAnswer stays blocked
    // until then.
    Timer6->setEnabled(false);
    Label8->setCaption(pool::PoolCounterText(PoolQuestionIndex, deal_.count()));
    // The balls stay hidden until the next right answer.
    for (Control* c : std::initializer_list<Control*>{whiteball, image2label, Shape4, Image1}) c->setVisible(false);
    showPrompt(true);
    // The hidden Command50 plays the new sound prompt through PlayPoolPrompt.
    if (promptKind_ == PromptKind::Sound) Command50->fireClick();
}

// --- frame ------------------------------------------------------------------------------

void frmTextPool::PoolHelp() {
    // A sound prompt is replayed. The game timers that were running are then paused for as long as
    // the help box shows.
    if (promptKind_ == PromptKind::Sound) PlayPoolPrompt();
    std::vector<Timer*> ran;
    for (Timer* t : GameTimers())
        if (t->Enabled()) {
            ran.push_back(t);
            t->setEnabled(false);
        }
    // The message box is modal; the QPointer lets the code see whether the form was closed while
    // it showed, and stop.
    QPointer<frmTextPool> self(this);
    ShowOwnMessageBox(this, UI(HelpText), UI(284), "Okay", " ", " ", " ", "");
    if (!self) return;
    // The prompt shows from a new question until a right answer hides it. In that case only the
    // timers that were paused are resumed.
    const bool promptShows = promptKind_ == PromptKind::Text      ? Label3->Visible()
                             : promptKind_ == PromptKind::Picture ? Image33->Visible()
                                                                  : Command5->Visible();
    if (promptShows) {
        // Still answering, or the pause after a second miss: that pause goes
        // on, or the next question would never come.
        for (Timer* t : ran) t->setEnabled(true);
        return;
    }
    // Otherwise the balls were in play, so a second box is shown and the activity restarts, unless
    // the form closed during it.
    ShowOwnMessageBox(this, UI(477), UI(447), "Okay", " ", " ", " ", "");
    if (self) RestartActivity();
}

void frmTextPool::OnRelayout() {
    // The relayout has already moved the controls, so the text is refitted for the new scale.
    fitAnswers();
    fitPrompt();
    // The balls keep their speed relative to the table.
    table_.rescale(LayoutScale, LayoutOffsetX);
    // The ball positions are read back from the moved controls into table_, so play goes on from
    // where the balls are drawn.
    table_.white.left = basic::CLng(image2label->Left());
    table_.white.top = basic::CLng(image2label->Top());
    table_.red.left = basic::CLng(Shape4->Left());
    table_.red.top = basic::CLng(Shape4->Top());
    bandToBack();
}

// --- keyboard ----------------------------------------------------------------------------

void frmTextPool::Form_KeyPress(int& keyAscii) {
    // Setting keyAscii to 0 takes the key, so nothing else handles it.
    const int key = keyAscii;
    if (key >= '1' && key <= '6') {
        keyAscii = 0;
        // Digits are the numbers shown beside the pockets; PoolPocketOfNumber turns a number back
        // into a pocket index, because the label numbers are not the indexes.
        ChooseAnswer(pool::PoolPocketOfNumber(key - '0'));
    } else if (key == '-') {
        keyAscii = 0;
        PowerDown();
    } else if (key == '+' || key == '=') {
        keyAscii = 0;
        PowerUp();
    } else if (key == ' ' && image2label->Enabled() && image2label->Visible()) {
        keyAscii = 0;
        StrikeWhite();
    }
}

// Arrow keys work only while the aim ball can be moved.
void frmTextPool::Form_KeyDown(int& keyCode, int shift) {
    // The arrows move the aiming ball; with Shift in larger steps.
    if (keyCode < 37 || keyCode > 40 || !Image1->Enabled() || !Image1->Visible()) return;
    // Each press moves 120 units, or 480 with Shift, scaled to the layout. For example, the left
    // arrow gives dx = -120 * LayoutScale and dy = 0. The move goes through DragAim, so a step
    // that would leave the cloth is dropped.
    const double stepTw = ((shift & 1) ? 480 : 120) * LayoutScale;
    const double dx = keyCode == 37 ? -stepTw : keyCode == 39 ? stepTw : 0;
    const double dy = keyCode == 38 ? -stepTw : keyCode == 40 ? stepTw : 0;
    keyCode = 0;
    DragAim(Image1->Left() + dx, Image1->Top() + dy);
}
