/*
 * Flashcard form: builds its controls in code, then shows a deck's cards one side at a time,
 * flying a card or picture into place and waiting for a sound where the file kind needs it.
 * Command1 drives the deck by its state: Ready asks how to start, LeftStep and RightStep run a
 * step that PlanStep plans from the file kind, the first side chosen and the side due, and
 * Finished restarts. Timer1 moves the flight each tick or waits for the player to stop, then
 * stepComplete reports the step to the deck, which brings up either the next arrow or the tick and
 * cross. Those marks call back into Command1, so the cycle repeats until the deck ends.
 */
#include "trainer/frmTextPres.h"
#include "match/ExercisePictures.h"
#include "match/VoiceRecorder.h"
#include "platform/Basic.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/OptionButton.h"
#include "platform/Shape.h"
#include "platform/Timer.h"
#include "shell/CornerControls.h"
#include "shell/LayoutTag.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/TextFitting.h"
#include <QPointer>
#include <tuple>

using namespace flashcards;
using basic::CLng;

// Registers the Flashcards resource bundle once, before build loads the ":/pictures" files from
// it.
static void initFlashcardPictures() {
    static bool done = false;
    if (!done) {
        Q_INIT_RESOURCE(Flashcards);
        done = true;
    }
}

namespace {
const QColor FormColour = RGB(236, 234, 250);
const QColor Lavender = RGB(0xDB, 0xD8, 0xFE);
const QColor LightBlue = RGB(0x80, 0x80, 0xFF);
const QColor White = RGB(255, 255, 255);
const QColor Red = RGB(255, 0, 0);
const QColor Navy = RGB(0, 0, 0x80);
const QColor CardText = RGB(20, 24, 70);

constexpr double BarTop = 7680;
constexpr double CounterRight = 11640;
constexpr double InstructionTop = 4080;   // the how-to line on text, grid and sound files

// Writes the control's current left and top into its Tag through SetTagLeftTop, so a moved
// control's new place is kept there.
void writeLeftTop(Control* c) { c->Tag = SetTagLeftTop(c->Tag, c->Left(), c->Top()); }
} // namespace

frmTextPres::frmTextPres() : ActivityForm(QStringLiteral("frmTextPres")) {
    initFlashcardPictures();
    build();
}

void frmTextPres::build() {
    setCaption("Flashcards");
    Move(0, 0, 12000, 8714);
    setBackColor(FormColour);
    SteppedLayout = true;

    // Two rounded panels; the light blue one lies 120 inside the lavender one on every side (600 +
    // 120 = 720, 10695 - 240 = 10455).
    const struct { double l, t, w, h; QColor c; } panels[2] = {
        {600, 480, 10695, 7095, Lavender}, {720, 600, 10455, 6855, LightBlue}};
    for (int i = 0; i < 2; ++i) {
        auto* s = new Shape(this, "Shape1", i);
        s->setShape(4);
        s->setBackStyle(1);
        s->setBackColor(panels[i].c);
        s->setBorderStyle(0);
        s->Move(panels[i].l, panels[i].t, panels[i].w, panels[i].h);
        Shape1.add(s);
    }

    // Boxes first: what is made later lies above.
    for (auto [arr, name, left] : {std::tuple<ControlArray<Label>*, const char*, double>{&Label1, "Label1", 120},
                                   {&Label2, "Label2", 6000}}) {
        // Index 1 is the white bordered box, made before index 0 so that the text, 120 in from
        // each side and 240 narrower, lies over it.
        auto* box = new Label(this, name, 1);
        box->Move(left, 2880, 5775, 855);
        box->setBackStyle(1);
        box->setBackColor(White);
        box->setBorderStyle(1);
        box->setVisible(false);
        auto* text = new Label(this, name, 0);
        text->Move(left + 120, 2880, 5535, 855);
        text->setBackStyle(0);
        text->setAlignment(2);
        text->setWordWrap(true);
        text->setFontSize(36);
        text->setFontBold(true);
        text->setForeColor(CardText);
        text->setVisible(false);
        arr->add(text);
        arr->add(box);
    }

    mpLabel1 = new Label(this, "mpLabel1");
    mpLabel1->Move(4560, 2760, 2775, 975);
    mpLabel1->setBackStyle(1);
    mpLabel1->setBackColor(White);
    mpLabel1->setVisible(false);

    Image1 = new Image(this, "Image1");
    Image1->setStretch(true);
    Image1->Move(4680, 480, 2535, 2535);
    Image1->setVisible(false);

    for (int i = 0; i < 5; ++i) {
        auto* l = new Label(this, "Label3", i);
        l->setFontBold(true);
        if (i == 0) {
            l->Move(1640, 3240, 8600, 285);
            l->setForeColor(Red);
            l->setBackColor(White);
            l->setBackStyle(1);
            l->setAlignment(2);
            l->setFontSize(12);
        } else {
            l->Move(i == 1 ? 1650 : 1635, InstructionTop + 480 * (i - 1), 8595, 285);
            l->setForeColor(White);
            l->setBackStyle(0);
            l->setFontSize(9.75);
            if (i <= 3) {
                l->setWordWrap(true);
                l->setAutoSize(true);
            }
        }
        Label3.add(l);
    }

    countlabel = new Label(this, "countlabel");
    countlabel->Move(CounterRight - 600, 120, 600, 345);
    countlabel->setBackStyle(0);
    countlabel->setAlignment(1);
    countlabel->setFontBold(true);
    countlabel->setFontSize(14.25);
    countlabel->setForeColor(Navy);
    countlabel->setAutoSize(true);

    imgcommand1 = new Image(this, "imgcommand1");
    cmdGotItRight = new Image(this, "cmdGotItRight");
    cmdRepeatLater = new Image(this, "cmdRepeatLater");
    // Stretched before the pictures come, so that they take the button's size.
    for (Image* img : {imgcommand1, cmdGotItRight, cmdRepeatLater}) {
        img->setStretch(true);
        img->setVisible(false);
    }
    imgcommand1->setPictureFile(QStringLiteral(":/pictures/flash_next.svg"));
    cmdGotItRight->setPictureFile(QStringLiteral(":/pictures/flash_tick.svg"));
    cmdRepeatLater->setPictureFile(QStringLiteral(":/pictures/flash_cross.svg"));
    // The next arrow and the tick share one place; stepComplete shows one or the other, never
    // both.
    imgcommand1->Move(5460, 5880, 960, 960);
    cmdGotItRight->Move(5460, 5880, 960, 960);
    // The small cross's bottom, 6360 + 480 = 6840, matches the tick's, 5880 + 960;
    // stackInstructions keeps it so.
    cmdRepeatLater->Move(6600, 6360, 480, 480);

    Option1 = new OptionButton(this, "Option1");
    Option2 = new OptionButton(this, "Option2");
    Option1->Move(4200, 1680, 225, 255);
    Option2->Move(4200, 2040, 225, 255);
    Option1Label = new Label(this, "Option1Label");
    Option2Label = new Label(this, "Option2Label");
    for (Label* l : {Option1Label, Option2Label}) {
        l->Move(4440, 1680, 4095, 345);
        l->setBackStyle(0);
        l->setFontBold(true);
        l->setFontSize(9.75);
        l->setForeColor(White);
        l->setVisible(false);
    }
    for (OptionButton* o : {Option1, Option2}) {
        o->setBackColor(LightBlue);
        o->setVisible(false);
    }

    MediaPlayer1 = new MediaPlayer(this, "MediaPlayer1");
    MediaPlayer1->Move(4800, 2880, 2295, 690);
    MediaPlayer1->setVisible(false);

    Recorder = new VoiceRecorder(this, 8160, 8640, BarTop);

    Command2 = new CommandButton(this, "Command2");
    Command2->Move(5273, BarTop, 1335, 375);
    Command2->setVisible(false);
    // Command1 sits on Command2's spot; Command2 stays hidden, and Form_Load and restartDeck copy
    // its top back into Command1.
    Command1 = new CommandButton(this, "Command1");
    Command1->Move(5273, BarTop, 1335, 375);

    std::tie(HelpPic, ResizePic) =
        MakeCornerPictures(this, {9600, BarTop, 9120, BarTop, true},
                           exercisepictures::Help(), exercisepictures::Resize());

    // Enter presses this one; Return lies over it.
    Command10 = new CommandButton(this, "Command10");
    Command10->Move(10200, 7710, 855, 255);
    Command10->setDefault(true);
    Command5 = new CommandButton(this, "Command5");
    Command5->Move(10080, BarTop, 1215, 375);

    Timer1 = new Timer(this, "Timer1");
    // Timer1 starts disabled; runStep enables it and stepComplete turns it off.
    Timer1->setInterval(FlightTickMs);
    Timer1->setEnabled(false);
    Timer2 = new Timer(this, "Timer2");

    attachHelpPic(HelpPic);
    HelpPic->Click = [this] { ShowHelp(); };
    attachResizePic(ResizePic);
    attachReturnButton(Command5);
    attachPlacementTimer(Timer2);
    setFrontRule(FrontRule::ByKindCode);

    Command1->Click = [this] { Command1_Click(); };
    imgcommand1->Click = [this] { imgcommand1_Click(); };
    cmdGotItRight->Click = [this] { cmdGotItRight_Click(); };
    cmdRepeatLater->Click = [this] { cmdRepeatLater_Click(); };
    Command10->Click = [this] { Command10_Click(); };
    Option1->Click = [this] { Option1_Click(); };
    Option2->Click = [this] { Option2_Click(); };
    // Clicking an option's label selects its button and runs the same handler as a click on the
    // button.
    Option1Label->Click = [this] {
        Option1->setValue(true);
        Option1_Click();
    };
    Option2Label->Click = [this] {
        Option2->setValue(true);
        Option2_Click();
    };
    Timer1->TimerEvent = [this] { Timer1_Timer(); };
    // The recorder's status label goes 120 scaled units right of Command1, and its new place is
    // written to its Tag.
    Recorder->StatusPlaced = [this](Label* status) {
        status->setLeft(Command1->Left() + Command1->Width() + 120 * LayoutScale);
        writeLeftTop(status);
    };
}

// Only Timer1 is listed; Timer2 is handed to attachPlacementTimer instead.
std::vector<Timer*> frmTextPres::GameTimers() const { return {Timer1}; }

void frmTextPres::StopMedia() {
    if (MediaPlayer1) MediaPlayer1->Stop();
}

void frmTextPres::Form_Load() {
    // While loading_ is set the option handlers return at once, so setting the options' values
    // below does not act as a choice.
    loading_ = true;
    kind_ = KindOf(KindCode);
    FrameLoadStart(298);
    deck_ = Deck(CardSidesInPlace(KindCode));
    // Instructions, Start/Next/Restart, the options and the pictures' tips are
    // activity labels; the cards show the file's own texts.
    for (Control* c : std::initializer_list<Control*>{Command1, Option1, Option2, Option1Label, Option2Label,
                                                      imgcommand1, cmdGotItRight, cmdRepeatLater})
        ShowAsLabel(c);
    for (Label* l : Label3) ShowAsLabel(l);

    for (Control* c : std::initializer_list<Control*>{Image1, MediaPlayer1, mpLabel1, Label1(0), Label1(1),
                                                      Label2(0), Label2(1)})
        c->setVisible(false);
    Label3(0)->setVisible(true);

    // Text and grid cards grow 1100 upward, keeping their bottom edge where it was.
    if (kind_ == Kind::Text || kind_ == Kind::Grid) {
        for (Label* l : {Label1(0), Label1(1), Label2(0), Label2(1)}) {
            l->setTop(l->Top() - 1100);
            l->setHeight(l->Height() + 1100);
        }
    }
    const bool pictureKind = kind_ == Kind::Picture || kind_ == Kind::PicSound;
    // On picture files Label1(0) stops being prompt text and becomes a white frame 120 wider than
    // Image1 on each side; the first two instruction lines move down below it.
    if (pictureKind) {
        Label* frame = Label1(0);
        frame->setCaption("");
        frame->setBackStyle(1);
        frame->setBackColor(White);
        frame->setBorderStyle(1);
        frame->Move(Image1->Left() - 120, Image1->Top() - 120, Image1->Width() + 240, Image1->Height() + 240);
        Label3(0)->setTop(3600);
        Label3(1)->setTop(4440);
    }
    auto textInBox = [](Label* text, Label* box) {
        text->Move(box->Left() + 120, box->Top(), box->Width() - 240, box->Height());
    };
    if (kind_ == Kind::Picture) {
        Label2(1)->Move(2100, 3360, 7695);
        textInBox(Label2(0), Label2(1));
        for (int i = 1; i <= 4; ++i) {
            Label3(i)->setLeft(2145);
            Label3(i)->setWidth(7605);
        }
    }

    Command1->setTop(Command2->Top());
    Command1->setCaption(LabelText(122));
    Command1->setVisible(true);
    // Label3(4) stays hidden until the deck is finished.
    Label3(4)->setVisible(false);

    Label3(0)->setCaption(LabelText(299));
    Label3(3)->setCaption(LabelText(301));
    Label3(2)->setCaption(LabelText(302));
    Label3(4)->setCaption(LabelText(303));
    switch (kind_) {
    case Kind::Text:
    case Kind::Grid: Label3(1)->setCaption(LabelText(300)); break;
    case Kind::Picture: Label3(1)->setCaption(LabelText(312)); break;
    case Kind::Sound: Label3(1)->setCaption(LabelText(313)); break;
    case Kind::PicSound: Label3(1)->setCaption(LabelText(315)); break;
    }

    const bool soundKind = IsSoundKind(kind_);
    // Sound kinds offer the choice of first side; the other kinds hide the recorder's buttons.
    if (soundKind) {
        Option1->setCaption(LabelText(kind_ == Kind::Sound ? 336 : 317));
        Option2->setCaption(LabelText(kind_ == Kind::Sound ? 337 : 318));
        for (Control* c : std::initializer_list<Control*>{Option1, Option2, Option1Label, Option2Label})
            c->setVisible(true);
        Recorder->LoadTexts();
    } else {
        for (Control* c : std::initializer_list<Control*>{Recorder->recbuttonimage(0), Recorder->playbuttonimage(0),
                                                          Recorder->playbuttoninactive})
            c->setVisible(false);
    }
    if (kind_ == Kind::Sound) {
        if (JoinedTextFlag != 0) {
            Option2->setValue(true);
            Label3(1)->setCaption(LabelText(338));
            FlashFirstSide = FirstSide::Text;
        } else {
            Option1->setValue(true);
            FlashFirstSide = FirstSide::Sound;
        }
        const double left = Label3(0)->Left();
        // The sound file's answer box spans the form with the red line's left margin on both sides
        // and grows 240; with left 1640 its width is 12000 - 3280 = 8720.
        Label2(1)->Move(left, 1440, 12000 - 2 * left, Label2(1)->Height() + 240);
        textInBox(Label2(0), Label2(1));
    } else if (kind_ == Kind::PicSound) {
        // Picture-and-sound files always start with the sound; the player's backdrop sits 120
        // below the picture frame and the player 120 below the backdrop's top.
        FlashFirstSide = FirstSide::Sound;
        Option1->setValue(true);
        mpLabel1->setTop(Label1(0)->Top() + Label1(0)->Height() + 120);
        MediaPlayer1->setTop(mpLabel1->Top() + 120);
    }
    imgcommand1->setToolTipText(LabelText(167));
    cmdRepeatLater->setToolTipText(LabelText(188));
    cmdGotItRight->setToolTipText(LabelText(187));

    // Rest places of the three movers, taken after the layout changes above and unscaled: slot 0
    // the prompt card, 1 the answer card, 2 the picture; startFlight scales them into the landing
    // point.
    restLeft_[0] = Label1(1)->Left();
    restTop_[0] = Label1(1)->Top();
    restLeft_[1] = Label2(1)->Left();
    restTop_[1] = Label2(1)->Top();
    restLeft_[2] = Image1->Left();
    restTop_[2] = Image1->Top();

    placeOptionLabels();
    stackInstructions();
    loading_ = false;
    FrameLoadEnd(true);
}

// --- layout ---------------------------------------------------------------------

void frmTextPres::placeOptionLabels() {
    // Only sound kinds use the labels; each takes its button's caption and sits 240 scaled right
    // of it, centred on the button's height.
    if (!IsSoundKind(kind_)) return;
    for (auto [o, l] : {std::pair<OptionButton*, Label*>{Option1, Option1Label}, {Option2, Option2Label}}) {
        l->setCaption(o->Caption());
        l->setLeft(o->Left() + 240 * LayoutScale);
        l->setTop(o->Top() + (o->Height() - l->Height()) / 2);
    }
}

void frmTextPres::stackInstructions() {
    const double s = LayoutScale;
    auto bottom = [](const Control* c) { return c->Top() + c->Height(); };
    Label3(3)->setTop(bottom(Label3(1)) + 120 * s);
    Label3(2)->setTop(bottom(Label3(3)) + 120 * s);
    cmdGotItRight->setTop(bottom(Label3(2)) + 180 * s);
    cmdRepeatLater->setTop(bottom(cmdGotItRight) - cmdRepeatLater->Height());
    imgcommand1->setTop(cmdGotItRight->Top());
    Label3(4)->setTop(cmdGotItRight->Top());
}

void frmTextPres::sizeCounter() {
    countlabel->setAutoSize(true);
    // AutoSize sets the width first, then the counter is right-aligned on CounterRight scaled and
    // shifted by LayoutOffsetX.
    countlabel->setLeft(LayoutOffsetX + CounterRight * LayoutScale - countlabel->Width());
}

// Fits a card's text into its box: FitFontToBox picks a size from 36 scaled for a width and height
// 240 short of the box, width is set again after the size changes, AutoSize then takes the height,
// and the text is centred vertically. Its offset from the box top goes to FlyTextOffset[which], 0
// prompt and 1 answer, for placeFlight; a box at 2880 of height 855 with text 455 high gives top
// 3080 and offset 200.
void frmTextPres::prepareCardText(Label* text, Label* box, int which) {
    const double s = LayoutScale;
    const double width = box->Width() - 240 * s;
    text->setAutoSize(false);
    text->setAlignment(2);
    text->setBackStyle(0);
    text->setWordWrap(true);
    text->setFontSize(36 * s);
    text->setWidth(width);
    const int size = FitFontToBox(text->Caption(), width, box->Height() - 240 * s, 36 * s, text->FontBold() ? 1 : 0);
    text->setFontSize(size);
    text->setWidth(width);
    text->setAutoSize(true);
    text->setLeft(box->Left() + 120 * s);
    text->setTop(box->Top() + (box->Height() - text->Height()) / 2);
    FlyTextOffset[which] = int(CLng(text->Top() - box->Top()));
}

void frmTextPres::OnRelayout() {
    placeOptionLabels();
    stackInstructions();
    sizeCounter();
    // Cards are refitted only where they hold text: the prompt on text and grid files, the answer
    // on every kind but picture-and-sound; a flight under way is rescaled so it keeps heading to
    // the new place.
    if (kind_ == Kind::Text || kind_ == Kind::Grid) prepareCardText(Label1(0), Label1(1), 0);
    if (kind_ != Kind::PicSound) prepareCardText(Label2(0), Label2(1), 1);
    if (flying_) flight_ = RescaleFlight(flight_, LayoutScale, LayoutOffsetX);
}

// --- the deck ---------------------------------------------------------------------

QByteArray frmTextPres::mediaOf(bool picture) const {
    // Both the picture path and the sound come from the deck's current card.
    const int card = deck_.currentCard();
    // Sounds are always the first side; pictures the first side of picture files.
    if (!picture || PictureIsPrompt(kind_)) return deck_.prompt(card);
    return deck_.answer(card);
}

void frmTextPres::Command1_Click() {
    // Any other state leaves the button without effect.
    switch (deck_.state()) {
    case State::Ready: startDeck(); break;
    case State::Finished: restartDeck(); break;
    case State::LeftStep:
    case State::RightStep: runStep(); break;
    default: break;
    }
}

void frmTextPres::startDeck() {
    // The message box waits on its own, and meanwhile the form may close or the deck change state;
    // the QPointer and state check then stop the start.
    QPointer<frmTextPres> self(this);
    const QByteArray reply =
        ShowOwnMessageBox(this, LabelText(304), "Quillomat", UI(623), UI(343), " ", " ", "");
    if (!self || deck_.state() != State::Ready) return;
    // start gets true only when the reply equals UI(623), the first button's text.
    deck_.start(reply == UI(623));
    runStep();
}

void frmTextPres::runStep() {
    if (deck_.state() != State::LeftStep && deck_.state() != State::RightStep) return;
    // Focus goes to Command10 so Enter presses it, which forwards to the next arrow or the tick.
    Command10->SetFocus();
    for (Control* c : std::initializer_list<Control*>{Label3(0), Option1, Option2, Option1Label, Option2Label})
        c->setVisible(false);
    const Side side = deck_.state() == State::LeftStep ? Side::Left : Side::Right;
    // plan_ is kept so that Timer1_Timer can read frameOnLanding once the flight lands.
    plan_ = PlanStep(kind_, FlashFirstSide, side);
    const int card = deck_.currentCard();
    if (plan_.hidePicture) Image1->setVisible(false);
    if (plan_.hideCards)
        for (Label* l : {Label1(0), Label1(1), Label2(0), Label2(1)}) l->setVisible(false);
    if (plan_.hideRightCard)
        for (Label* l : {Label2(0), Label2(1)}) l->setVisible(false);
    if (plan_.hidePictureFrame) Label1(0)->setVisible(false);
    if (plan_.hidePlayer) {
        MediaPlayer1->Stop();
        MediaPlayer1->setVisible(false);
        mpLabel1->setVisible(false);
    }
    if (plan_.loadPicture) {
        const QByteArray path = mediaOf(true);
        // A missing path or a picture that fails to load leaves an empty picture rather than the
        // last card's.
        if (path.isEmpty() || !Image1->setPictureFile(QString::fromLocal8Bit(path))) Image1->setPicture(QPixmap());
    }
    if (plan_.preparePrompt) {
        Label1(0)->setCaption(deck_.prompt(card));
        prepareCardText(Label1(0), Label1(1), 0);
    }
    if (plan_.prepareAnswer) {
        Label2(0)->setCaption(deck_.answer(card));
        prepareCardText(Label2(0), Label2(1), 1);
    }
    if (plan_.showPlayer) {
        mpLabel1->setVisible(true);
        MediaPlayer1->setVisible(true);
    }
    if (plan_.loadSound) MediaPlayer1->setFileName(mediaOf(false));
    waitingForSound_ = plan_.waitForSound;
    if (plan_.mover != Mover::None) startFlight(plan_.mover, plan_.from);
    countlabel->setCaption(deck_.counterText());
    sizeCounter();
    // From here the timer runs the flight or the sound wait; with neither, its first tick
    // completes the step.
    Timer1->setEnabled(true);
    Command1->setVisible(false);
}

void frmTextPres::startFlight(Mover mover, From from) {
    // Slot 0 is the prompt card, 1 the answer card, and any other mover uses slot 2, the picture's
    // rest place.
    const int slot = mover == Mover::PromptCard ? 0 : mover == Mover::AnswerCard ? 1 : 2;
    const double s = LayoutScale;
    // Only the picture of a picture file lands with PictureLeft; every other mover lands as a
    // card.
    const Landing landing = mover == Mover::Picture && kind_ == Kind::Picture ? Landing::PictureLeft : Landing::Card;
    // The target is the rest place times LayoutScale, with LayoutOffsetX added to the left only.
    flight_ = StartFlight(LayoutOffsetX + restLeft_[slot] * s, restTop_[slot] * s, from, landing, s, LayoutOffsetX);
    mover_ = mover;
    flying_ = true;
}

void frmTextPres::placeFlight() {
    const double s = LayoutScale;
    auto placeCard = [&](Label* box, Label* text, int which) {
        // The box moves to the flight point and the text follows 120 scaled in and at the offset
        // prepareCardText stored.
        box->Move(flight_.left, flight_.top);
        text->Move(flight_.left + 120 * s, flight_.top + FlyTextOffset[which]);
        box->setVisible(true);
        text->setVisible(true);
        writeLeftTop(box);
        writeLeftTop(text);
    };
    switch (mover_) {
    case Mover::PromptCard: placeCard(Label1(1), Label1(0), 0); break;
    case Mover::AnswerCard: placeCard(Label2(1), Label2(0), 1); break;
    case Mover::Picture:
        Image1->Move(flight_.left, flight_.top);
        Image1->setVisible(true);
        writeLeftTop(Image1);
        break;
    case Mover::None: break;
    }
}

void frmTextPres::Timer1_Timer() {
    // Ticks do nothing while minimised, so the flight stays where it is.
    if (PausedWhileMinimised()) return;
    if (flying_) {
        const bool landed = AdvanceFlight(flight_, LayoutScale);
        placeFlight();
        // Until the flight lands each tick only moves it; landing completes the step at once,
        // without the sound wait.
        if (!landed) return;
        flying_ = false;
        if (plan_.frameOnLanding) Label1(0)->setVisible(true);
        stepComplete();
        return;
    }
    if (waitingForSound_) {
        // The step waits tick by tick until the player reports stopped.
        if (MediaPlayer1->PlayState() != MediaPlayer::mpStopped) return;
        waitingForSound_ = false;
    }
    stepComplete();
}

void frmTextPres::stepComplete() {
    Timer1->setEnabled(false);
    // When stepDone returns false, no button is shown and the timer stays off.
    if (!deck_.stepDone()) return;
    if (deck_.state() == State::WaitingForNext) {
        imgcommand1->setVisible(true);
    } else {
        cmdGotItRight->setVisible(true);
        cmdRepeatLater->setVisible(true);
    }
}

void frmTextPres::imgcommand1_Click() {
    // The Visible and state checks make a click, or an Enter passed on by Command10, do nothing
    // unless the arrow is offered.
    if (!imgcommand1->Visible() || deck_.state() != State::WaitingForNext) return;
    imgcommand1->setVisible(false);
    deck_.next();
    // Command1_Click then acts on whatever state next leaves the deck in.
    Command1_Click();
}

void frmTextPres::cmdGotItRight_Click() {
    if (!cmdGotItRight->Visible() || deck_.state() != State::WaitingForMark) return;
    cmdGotItRight->setVisible(false);
    cmdRepeatLater->setVisible(false);
    deck_.tick();
    // A finished deck turns Command1 into the restart button and shows Label3(4); otherwise
    // Command1 is captioned and clicked at once to run the next step.
    if (deck_.state() == State::Finished) {
        Command1->setCaption(LabelText(102));
        Command1->setVisible(true);
        Label3(4)->setVisible(true);
        return;
    }
    Command1->setCaption(LabelText(167));
    Command1->setVisible(true);
    Command1_Click();
}

void frmTextPres::cmdRepeatLater_Click() {
    if (!cmdRepeatLater->Visible() || deck_.state() != State::WaitingForMark) return;
    cmdGotItRight->setVisible(false);
    cmdRepeatLater->setVisible(false);
    // A crossed card takes the same path as a ticked one that leaves the deck unfinished: Command1
    // is captioned and clicked at once.
    deck_.cross();
    Command1->setCaption(LabelText(167));
    Command1->setVisible(true);
    Command1_Click();
}

void frmTextPres::Command10_Click() {
    // Enter goes to whichever of the arrow or the tick is offered; the cross is never reached by
    // Enter.
    if (imgcommand1->Visible()) imgcommand1_Click();
    else if (cmdGotItRight->Visible()) cmdGotItRight_Click();
}

void frmTextPres::restartDeck() {
    for (Control* c : std::initializer_list<Control*>{Image1, MediaPlayer1, mpLabel1, Label1(0), Label1(1),
                                                      Label2(0), Label2(1)})
        c->setVisible(false);
    Label3(0)->setVisible(true);
    Label3(4)->setVisible(false);
    if (IsSoundKind(kind_))
        for (Control* c : std::initializer_list<Control*>{Option1, Option2, Option1Label, Option2Label})
            c->setVisible(true);
    Command1->setTop(Command2->Top());
    Command1->setCaption(LabelText(122));
    countlabel->setCaption("");
    // The deck is rebuilt from the file's card sides, and Command1 is back on its start caption
    // for the Ready state.
    deck_.restart(CardSidesInPlace(KindCode));
}

void frmTextPres::Option1_Click() {
    if (loading_) return;
    Label3(0)->setVisible(true);
    Command1->setVisible(true);
    FlashFirstSide = FirstSide::Sound;
    Label3(1)->setCaption(LabelText(kind_ == Kind::Sound ? 313 : 315));
    stackInstructions();
}

void frmTextPres::Option2_Click() {
    if (loading_) return;
    Label3(0)->setVisible(true);
    Command1->setVisible(true);
    FlashFirstSide = FirstSide::Text;
    Label3(1)->setCaption(LabelText(kind_ == Kind::Sound ? 338 : 316));
    stackInstructions();
}

void frmTextPres::ShowHelp() {
    // The cards go on flying behind the box.
    int text = -129;
    switch (kind_) {
    case Kind::Picture: text = -123; break;
    case Kind::Sound: text = -122; break;
    case Kind::PicSound: text = -118; break;
    default: break;
    }
    ShowOwnMessageBox(this, UI(text), UI(284), "Okay", " ", " ", " ", "");
}
