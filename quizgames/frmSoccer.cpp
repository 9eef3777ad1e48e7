/*
 * Runs a football game driven by quiz questions. build draws the pitch, two teams of eleven player
 * pictures, the ball, the start options and pbtext, a form-sized question panel. Form_Load reads
 * the file's pairs into FootballPrompts, FootballAnswers and Deck and resets the match state; the
 * player then picks first-to-goals or minutes and StartMatch begins. Clicks on team-mates and
 * goals launch ball flights, whose timers chain into a goal kick, a celebration or a pause.
 * PauseTick asks the next question and re-enables the pitch. BallSide, BallHolder, KickOff and the
 * timers' enabled states gate every click.
 */
#include "quizgames/frmSoccer.h"
#include "match/ExercisePictures.h"
#include "platform/Basic.h"
#include "platform/Colors.h"
#include "platform/CommandButton.h"
#include "platform/Forms.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Line.h"
#include "platform/MediaPlayer.h"
#include "platform/OptionButton.h"
#include "platform/PictureBox.h"
#include "platform/Shape.h"
#include "platform/Timer.h"
#include "quizgames/FootballPictures.h"
#include "shell/CornerControls.h"
#include "shell/LayoutTag.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/TextFitting.h"
#include <QPointer>

using football::Side;

namespace {
constexpr long SoccerOlive = 0x008080;
constexpr long SoccerLines = 0x80FFFF;
constexpr long SoccerSilver = 0xC0C0C0;
constexpr long SoccerWhite = 0xFFFFFF;
QColor soccerColour(long v) { return LongToColor(v); }

// Design places of the players (Left, Top), index 0 the keeper.
constexpr int SoccerBluePlaces[11][2] = {{600, 3360},  {2760, 5280}, {3360, 3480}, {2400, 1560},
                                         {6000, 5520}, {5280, 3480}, {5400, 1320}, {8640, 5400},
                                         {7680, 3240}, {8280, 1920}, {9720, 3840}};
// Red uses the same layout mirrored: its keeper, index 0, stands at the right end by Label2's
// goal, while blue's keeper stands at the left by Label1's.
constexpr int SoccerRedPlaces[11][2] = {{10680, 3120}, {8760, 1320}, {8280, 3600}, {8880, 4680},
                                        {6000, 960},   {6000, 2880}, {5400, 5040}, {2280, 840},
                                        {3960, 2880},  {3240, 4800}, {1680, 2640}};

// A transparent label at the given rectangle; callers set its text and colours.
Label* soccerLabel(Form* f, const QString& name, int index, double l, double t, double w, double h) {
    auto* label = new Label(f, name, index);
    label->setBackStyle(0);
    label->Move(l, t, w, h);
    return label;
}
CommandButton* soccerButton(Form* f, const QString& name, const QByteArray& caption, double l, double t,
                            double w, double h) {
    auto* b = new CommandButton(f, name);
    b->setCaption(caption);
    b->Move(l, t, w, h);
    return b;
}
// Sets a control's record to where it stands now.
void soccerRecord(Control* c) {
    c->Tag = SetTagSize(SetTagLeftTop(c->Tag, c->Left(), c->Top()), c->Width(), c->Height());
}
// Records the font size as well as the place and size, for labels whose font is rescaled when the
// match starts.
void soccerRecordFont(Control* c) {
    soccerRecord(c);
    c->Tag = SetTagFontSize(c->Tag, c->FontSize());
}
} // namespace

// The settings handed to QuizForm include the olive colour and the same 8715 height that the pitch
// covers and pbtext use as the full form height.
frmSoccer::frmSoccer() : QuizForm(QStringLiteral("frmSoccer"), quiz::HelpTexts{9854, 9828, 9850, 9838}, {"Football", SoccerOlive, false, true, true, 8715}) {
    setFrontRule(FrontRule::Football);
    build();
}

// --- building the form ----------------------------------------------------------------

void frmSoccer::build() {
    RestartNoticeText = 478;

    buildPitchMarkings();
    buildPlayers();
    buildOptions();

    Command1 = soccerButton(this, "Command1", "Restart", 10080, 7200, 1215, 375);
    Command7 = soccerButton(this, "Command7", "Return", 10080, 7680, 1215, 375);
    std::tie(HelpPic, ResizePic) =
        MakeCornerPictures(this, {9600, 7200, 9120, 7200, true}, exercisepictures::Help(), exercisepictures::Resize());

    // Every game timer starts disabled. Its tick is skipped while PausedWhileMinimised() is true,
    // so a minimised window freezes flights, jumps and clocks without switching the timers off.
    auto timer = [this](const char* name, int interval, std::function<void()> tick) {
        auto* t = new Timer(this, name);
        t->setEnabled(false);
        t->setInterval(interval);
        t->TimerEvent = [this, tick] {
            if (!PausedWhileMinimised()) tick();
        };
        return t;
    };
    // Timer1 moves the ball every 50 ms, Timer2 waits 3 s before a goal kick, and Timer3 and
    // Timer6 drive the jumps. Timer4 updates which way the players face, Timer5 counts the match
    // clock once a second, and Timer7 is the 1.5 s pause before the next question.
    Timer1 = timer("Timer1", 50, [this] { FlightTick(); });
    Timer2 = timer("Timer2", 3000, [this] { GoalKickTick(); });
    Timer3 = timer("Timer3", 100, [this] { CelebrationTick(); });
    Timer4 = timer("Timer4", 200, [this] { FacingTick(); });
    Timer5 = timer("Timer5", 1000, [this] { MatchClockTick(); });
    Timer6 = timer("Timer6", 100, [this] { FinalTick(); });
    Timer7 = timer("Timer7", 1500, [this] { PauseTick(); });
    // Timer8 serves only as the placement timer and has no minimise check.
    Timer8 = new Timer(this, "Timer8");

    buildPanel();

    attachHelpPic(HelpPic);
    attachResizePic(ResizePic);
    attachRestartButton(Command1);
    attachReturnButton(Command7);
    attachPlacementTimer(Timer8);
    // These are assigned after the attach calls, so these handlers are the ones left in each
    // control's Click.
    HelpPic->Click = [this] { PitchHelp(); };
    Command1->Click = [this] { Restart(); };
    Command7->Click = [this] { Return(); };
    MediaPlayer1->EndOfStream = [this] { SoundEnded(); };
}

void frmSoccer::buildPitchMarkings() {
    const QColor lines = soccerColour(SoccerLines);
    const QColor olive = soccerColour(SoccerOlive);
    // One counter runs across all the marking names, so every circle, cover, box, line and spot
    // gets its own index.
    int n = 0;
    auto circle = [&](double l, double t, double w, double h) {
        auto* s = new Shape(this, "PitchCircle", n++);
        s->setShape(2);
        s->setBorderColor(lines);
        s->setBorderWidth(3);
        s->Move(l, t, w, h);
    };
    auto cover = [&](double l, double t, double w, double h) {
        auto* s = new Shape(this, "PitchCover", n++);
        s->setFillStyle(0);
        s->setFillColor(olive);
        s->setBorderStyle(0);
        s->Move(l, t, w, h);
    };
    auto box = [&](double x1, double y1, double x2, double y2) {
        auto* s = new Shape(this, "PitchBox", n++);
        s->setBorderColor(lines);
        s->setBorderWidth(3);
        s->Move(x1, y1, x2 - x1, y2 - y1);
    };
    // Arcs are circles whose unwanted part an olive box hides; the straight
    // markings are drawn over the boxes.
    circle(4800, 2640, 2175, 1935);
    circle(600, 2640, 2175, 1935);
    circle(9000, 2640, 2175, 1935);
    static const int corners[4][2] = {{120, 240}, {120, 6240}, {10920, 240}, {10920, 6240}};
    for (const auto& c : corners) circle(c[0], c[1], 735, 735);
    // Left arc: the circle spans 600–2775 across and this cover spans 600–2285, so only the part
    // right of the penalty-box line at 2280 stays visible. The right side mirrors this.
    cover(600, 2520, 1685, 2175);
    cover(9510, 2520, 1680, 2175);
    // The edge covers clip each corner circle to the quarter inside the touchlines. The top-left
    // circle spans 120–855 across and 240–975 down, and the covers hide everything left of 480 and
    // above 600.
    cover(0, 0, 480, 8715);
    cover(11280, 0, 720, 8715);
    cover(0, 0, 12000, 600);
    cover(0, 6600, 12000, 2115);
    // Drawn after the covers: the touchline rectangle, then the two penalty boxes and the two goal
    // areas.
    box(480, 600, 11280, 6600);
    box(480, 2160, 2280, 5040);
    box(9480, 2160, 11280, 5040);
    box(480, 2760, 1200, 4440);
    box(10560, 2760, 11280, 4440);
    auto* halfway = new ::Line(this, "PitchLine", n++);
    halfway->setBorderColor(lines);
    halfway->setBorderWidth(3);
    halfway->setEnds(5880, 600, 5880, 6600);
    // The two penalty spots and the centre spot, each 135 wide at top 3540.
    for (int x : {1800, 5820, 9840}) {
        auto* spot = new Shape(this, "PitchSpot", n++);
        spot->setShape(3);
        spot->setFillStyle(0);
        spot->setFillColor(lines);
        spot->setBorderColor(lines);
        spot->Move(x, 3540, 135, 135);
    }
    // The nets.
    const QColor white = soccerColour(SoccerWhite);
    auto net = [&](double x1, double y1, double x2, double y2) {
        auto* l = new ::Line(this, "NetLine", n++);
        l->setBorderColor(white);
        l->setBorderWidth(3);
        l->setEnds(x1, y1, x2, y2);
    };
    // Eleven crossbars per net, 120 apart from 3000 to 4200, followed by four uprights on each
    // side.
    for (int y = 3000; y <= 4200; y += 120) {
        net(0, y, 480, y);
        net(11280, y, 11760, y);
    }
    for (int x : {0, 120, 240, 360, 11400, 11520, 11640, 11760}) net(x, 3000, x, 4200);
}

// Index i is the same player in the places tables and in all four picture arrays. Image1 holds
// blue and Image2 red.
void frmSoccer::buildPlayers() {
    for (int i = 0; i <= 10; ++i) {
        auto make = [this, i](const char* name, bool blue, bool turned, const int (*places)[2]) {
            auto* img = new Image(this, name, i);
            img->setStretch(true);
            img->setPicture(football::pictures::Player(blue, turned));
            img->Move(places[i][0], places[i][1], 450, 705);
            return img;
        };
        Image1.add(make("Image1", true, false, SoccerBluePlaces));
        Image2.add(make("Image2", false, false, SoccerRedPlaces));
    }
    // The turned pictures lie over their players and are hidden until the
    // ball is behind them.
    for (int i = 0; i <= 10; ++i) {
        auto make = [this, i](const char* name, bool blue, const int (*places)[2]) {
            auto* img = new Image(this, name, i);
            img->setStretch(true);
            img->setPicture(football::pictures::Player(blue, true));
            img->Move(places[i][0], places[i][1], 450, 705);
            img->setVisible(false);
            return img;
        };
        Image4.add(make("Image4", true, SoccerBluePlaces));
        Image5.add(make("Image5", false, SoccerRedPlaces));
    }
    // A player's normal and turned pictures both route to the same PlayerClick, so whichever one
    // is showing responds.
    for (int i = 0; i <= 10; ++i) {
        Image1(i)->Click = [this, i] { PlayerClick(Side::Blue, i); };
        Image4(i)->Click = [this, i] { PlayerClick(Side::Blue, i); };
        Image2(i)->Click = [this, i] { PlayerClick(Side::Red, i); };
        Image5(i)->Click = [this, i] { PlayerClick(Side::Red, i); };
    }
    // Transparent labels over the left and right nets serve as the goals' click areas. The left
    // one, Label1, is passed to GoalClick as Side::Blue.
    Label1 = soccerLabel(this, "Label1", -1, 0, 3000, 495, 1215);
    Label2 = soccerLabel(this, "Label2", -1, 11280, 3000, 615, 1215);
    Label1->Click = [this] { GoalClick(Side::Blue); };
    Label2->Click = [this] { GoalClick(Side::Red); };
    Image3 = new Image(this, "Image3");
    Image3->setStretch(true);
    Image3->setPicture(football::pictures::Ball());
    // The ball starts at 5700, 3420, by the centre spot.
    Image3->Move(5700, 3420, 375, 375);
}

void frmSoccer::buildOptions() {
    auto score = [this](const char* name, double l, double w, long colour) {
        Label* s = soccerLabel(this, name, -1, l, 6720, w, 615);
        s->setBackStyle(1);
        s->setBackColor(soccerColour(SoccerWhite));
        s->setForeColor(soccerColour(colour));
        s->setFontSize(26.25);
        s->setFontBold(true);
        s->setAlignment(2);
        return s;
    };
    // Label3 shows blue's goals and Label5 red's, as CelebrationTick updates them, with Label4's
    // ':' between them.
    Label3 = score("Label3", 4920, 855, 0xFF0000);
    Label4 = score("Label4", 5760, 255, 0x000000);
    Label4->setCaption(":");
    Label5 = score("Label5", 6000, 855, 0x0000FF);
    Label10 = soccerLabel(this, "Label10", -1, 4920, 6720, 1935, 615);
    Label10->setBorderStyle(1);
    // Start shares Label10's rectangle and stays hidden until one of the two options is chosen.
    Command2 = soccerButton(this, "Command2", "Start", 4920, 6720, 1935, 615);
    Command2->setFontSize(12);
    Command2->setFontBold(true);
    Command2->setVisible(false);
    Command2->Click = [this] { StartMatch(); };

    auto option = [this](const char* name, double top) {
        auto* o = new OptionButton(this, name);
        o->Move(480, top, 300, 375);
        o->setBackColor(soccerColour(SoccerOlive));
        o->setForeColor(soccerColour(SoccerWhite));
        return o;
    };
    Option1 = option("Option1", 6720);
    Option2 = option("Option2", 7200);
    Option1->Click = [this] { ChooseFirstTo(); };
    Option2->Click = [this] { ChooseMinutes(); };
    auto optionLabel = [this](const char* name, double l, double t, double w) {
        Label* label = soccerLabel(this, name, -1, l, t, w, 375);
        label->setFontSize(14.25);
        label->setFontBold(true);
        label->setForeColor(soccerColour(SoccerSilver));
        return label;
    };
    Label8 = optionLabel("Label8", 840, 6720, 1500);
    Label9 = optionLabel("Label9", 840, 7200, 1500);
    Label8->setAutoSize(true);
    Label9->setAutoSize(true);
    // Both values start at 5, the same defaults Form_Load gives GoalTarget and MatchTimeLeft.
    Label6 = optionLabel("Label6", 2400, 6720, 495);
    Label7 = optionLabel("Label7", 2520, 7200, 495);
    for (Label* v : {Label6, Label7}) {
        v->setAlignment(2);
        v->setCaption("5");
    }
    // Clicking an option's text also selects that option.
    Label8->Click = [this] { Option1->setValue(true); ChooseFirstTo(); };
    Label9->Click = [this] { Option2->setValue(true); ChooseMinutes(); };
    // The arrows are built at left 0; Form_Load places them once the option labels have their
    // widths.
    Command3 = soccerButton(this, "Command3", "<", 0, 6720, 375, 375);
    Command4 = soccerButton(this, "Command4", ">", 0, 6720, 375, 375);
    Command5 = soccerButton(this, "Command5", "<", 0, 7200, 375, 375);
    Command6 = soccerButton(this, "Command6", ">", 0, 7200, 375, 375);
    // Stepping either value also selects its option, so the arrows alone are enough to pick a
    // mode. The value itself comes from football::StepOption.
    auto goals = [this](int delta) {
        Option1->setValue(true);
        ChooseFirstTo();
        GoalTarget = football::StepOption(GoalTarget, delta);
        Label6->setCaption(QByteArray::number(GoalTarget));
    };
    auto minutes = [this](int delta) {
        Option2->setValue(true);
        ChooseMinutes();
        MatchTimeLeft = football::StepOption(MatchTimeLeft, delta);
        Label7->setCaption(QByteArray::number(MatchTimeLeft));
    };
    // Each Click holds its own copy of the lambda, and through it a copy of this.
    Command3->Click = [goals] { goals(-1); };
    Command4->Click = [goals] { goals(1); };
    Command5->Click = [minutes] { minutes(-1); };
    Command6->Click = [minutes] { minutes(1); };

    Label12 = soccerLabel(this, "Label12", -1, 8400, 6720, 1000, 255);
    Label13 = soccerLabel(this, "Label13", -1, 10500, 6720, 255, 255);
    for (Label* l : {Label12, Label13}) {
        l->setForeColor(soccerColour(SoccerWhite));
        l->setFontSize(9.75);
        l->setFontBold(true);
        l->setAutoSize(true);
    }
    Label13->setCaption("3");
    Command8 = soccerButton(this, "Command8", "<", 10320, 6660, 375, 375);
    Command9 = soccerButton(this, "Command9", ">", 10920, 6660, 375, 375);
    auto difficulty = [this](int delta) {
        Difficulty = football::StepDifficulty(Difficulty, delta);
        Label13->setCaption(QByteArray::number(Difficulty));
    };
    Command8->Click = [difficulty] { difficulty(-1); };
    Command9->Click = [difficulty] { difficulty(1); };

    // The match clock stays hidden until MatchClockTick first shows it.
    Label11 = soccerLabel(this, "Label11", -1, 480, 6720, 1560, 615);
    Label11->setBackStyle(1);
    Label11->setBackColor(soccerColour(0));
    Label11->setForeColor(soccerColour(SoccerWhite));
    Label11->setFontSize(24);
    Label11->setFontBold(true);
    Label11->setAlignment(2);
    Label11->setBorderStyle(1);
    Label11->setVisible(false);
}

// A form-sized panel, hidden and disabled, holds the question display; every child is put into it
// through setContainer. It carries its own copies of the clock, the difficulty texts and the
// corner controls, so these stay reachable while the panel covers the pitch.
void frmSoccer::buildPanel() {
    pbtext = new PictureBox(this, "pbtext");
    pbtext->setBorderStyle(0);
    pbtext->setBackColor(soccerColour(SoccerOlive));
    pbtext->Move(0, 0, 12000, 8715);
    pbtext->setVisible(false);
    pbtext->setEnabled(false);
    auto inPanel = [this](Control* c) {
        c->setContainer(pbtext);
        return c;
    };
    pbtextLabel1 = soccerLabel(this, "pbtextLabel1", -1, 2040, 480, 7815, 495);
    inPanel(pbtextLabel1);
    pbtextLabel1->setBackStyle(1);
    pbtextLabel1->setBackColor(soccerColour(SoccerWhite));
    pbtextLabel1->setAlignment(2);
    pbtextLabel1->setFontBold(true);
    pbtextLeftPicImage = new Image(this, "pbtextLeftPicImage");
    inPanel(pbtextLeftPicImage);
    pbtextLeftPicImage->setStretch(true);
    pbtextLeftPicImage->Move(4980, 180, 1935, 1695);
    pbtextLeftPicImage->setVisible(false);
    pbtextCommand2 = soccerButton(this, "pbtextCommand2", "Play", 3240, 600, 5415, 495);
    inPanel(pbtextCommand2);
    pbtextCommand2->setVisible(false);
    pbtextCommand2->Click = [this] { PlayClick(); };

    // There are twelve answer slots. Each has a cover, a text, a picture and a number, and all
    // four route to SlotClick(i). Text rows are 480 apart, so i = 11 sits at top 6720. Pictures
    // use a three-column grid, so i = 4 sits at 5160, 3000.
    for (int i = 0; i < 12; ++i) {
        const double top = 1440 + 480 * i;
        Label* cover = soccerLabel(this, "pbtextLabel2Cover", i, 3240, top, 5415, 375);
        inPanel(cover);
        cover->setBackStyle(1);
        cover->setBackColor(soccerColour(SoccerWhite));
        cover->setVisible(false);
        pbtextLabel2Cover.add(cover);
        Label* text = soccerLabel(this, "pbtextLabel2", i, 3480, top, 5175, 375);
        inPanel(text);
        text->setFontBold(true);
        text->setVisible(false);
        pbtextLabel2.add(text);
        auto* pic = new Image(this, "pbtextImage1", i);
        inPanel(pic);
        pic->setStretch(true);
        pic->Move(3360 + (i % 3) * 1800, 1440 + (i / 3) * 1560, 1455, 1215);
        pic->setVisible(false);
        pbtextImage1.add(pic);
        Label* number = soccerLabel(this, "pbtextLabel3", i, 3240, top, 255, 375);
        inPanel(number);
        number->setBackStyle(1);
        number->setBackColor(soccerColour(SoccerWhite));
        number->setForeColor(soccerColour(0x0000FF));
        number->setFontBold(true);
        number->setAlignment(2);
        number->setCaption(QByteArray::number(i + 1));
        number->setVisible(false);
        pbtextLabel3.add(number);
        text->Click = [this, i] { SlotClick(i); };
        cover->Click = [this, i] { SlotClick(i); };
        number->Click = [this, i] { SlotClick(i); };
        pic->Click = [this, i] { SlotClick(i); };
    }

    pbtextShape1 = new Shape(this, "pbtextShape1");
    inPanel(pbtextShape1);
    pbtextShape1->setShape(3);
    pbtextShape1->setFillStyle(0);
    pbtextShape1->setFillColor(soccerColour(SoccerWhite));
    pbtextShape1->setBorderColor(soccerColour(0xE0E0E0));
    pbtextShape1->setBorderWidth(2);
    pbtextShape1->Move(10320, 120, 1335, 1335);
    pbtextLine1 = new ::Line(this, "pbtextLine1");
    inPanel(pbtextLine1);
    pbtextLine1->setBorderWidth(3);
    pbtextLine1->setEnds(10980, 780, 10980, 180);
    pbtextShape2 = new Shape(this, "pbtextShape2");
    inPanel(pbtextShape2);
    pbtextShape2->setShape(3);
    pbtextShape2->setFillStyle(0);
    pbtextShape2->setFillColor(soccerColour(0x0000FF));
    pbtextShape2->setBorderColor(soccerColour(0x0000FF));
    pbtextShape2->Move(10920, 720, 135, 135);

    pbtextbigblue = new Image(this, "pbtextbigblue");
    pbtextbigred = new Image(this, "pbtextbigred");
    pbtextbigball = new Image(this, "pbtextbigball");
    for (Image* img : {pbtextbigblue, pbtextbigred, pbtextbigball}) {
        inPanel(img);
        img->setStretch(true);
    }
    pbtextbigblue->setPicture(football::pictures::BigPlayer(true));
    pbtextbigred->setPicture(football::pictures::BigPlayer(false));
    pbtextbigball->setPicture(football::pictures::BigBall());
    pbtextbigblue->Move(120, 2040, 2415, 4215);
    pbtextbigred->Move(9360, 2040, 2415, 4215);
    pbtextbigball->Move(1920, 3360, 1215, 1215);

    pbtextLabel11 = soccerLabel(this, "pbtextLabel11", -1, 480, 6720, 1560, 615);
    inPanel(pbtextLabel11);
    pbtextLabel11->setBackStyle(1);
    pbtextLabel11->setBackColor(soccerColour(0));
    pbtextLabel11->setForeColor(soccerColour(SoccerWhite));
    pbtextLabel11->setFontSize(24);
    pbtextLabel11->setFontBold(true);
    pbtextLabel11->setAlignment(2);
    pbtextLabel11->setBorderStyle(1);
    pbtextLabel11->setVisible(false);
    pbtextLabel12 = soccerLabel(this, "pbtextLabel12", -1, 8400, 6720, 1000, 255);
    pbtextLabel13 = soccerLabel(this, "pbtextLabel13", -1, 10800, 6720, 255, 255);
    for (Label* l : {pbtextLabel12, pbtextLabel13}) {
        inPanel(l);
        l->setForeColor(soccerColour(SoccerWhite));
        l->setFontSize(9.75);
        l->setFontBold(true);
        l->setAutoSize(true);
    }
    pbtextCommand1 = soccerButton(this, "pbtextCommand1", "Restart", 10080, 7200, 1215, 375);
    pbtextCommand7 = soccerButton(this, "pbtextCommand7", "Return", 10080, 7680, 1215, 375);
    inPanel(pbtextCommand1);
    inPanel(pbtextCommand7);
    pbtextHelpPic = new Image(this, "pbtextHelpPic");
    pbtextResizePic = new Image(this, "pbtextResizePic");
    for (Image* p : {pbtextHelpPic, pbtextResizePic}) {
        inPanel(p);
        p->setStretch(true);
    }
    pbtextHelpPic->setPicture(exercisepictures::Help());
    pbtextResizePic->setPicture(exercisepictures::Resize());
    pbtextHelpPic->Move(9600, 7200, 375, 375);
    pbtextResizePic->Move(9120, 7200, 375, 375);
    pbtextCommand1->Click = [this] { Restart(); };
    pbtextCommand7->Click = [this] { Return(); };
    pbtextHelpPic->Click = [this] { PanelHelp(); };
    pbtextResizePic->Click = [this] { FullScreenToggle(); };

    // Built separately from the game timers, but with the same check that skips ticks while
    // minimised.
    pbtextTimer1 = new Timer(this, "pbtextTimer1");
    pbtextTimer1->setEnabled(false);
    pbtextTimer1->TimerEvent = [this] {
        if (!PausedWhileMinimised()) AnswerClockTick();
    };
}

// --- the load -------------------------------------------------------------------------

void frmSoccer::Form_Load() {
    // The pairs come from the file's kind code; their count sizes the question deck.
    const quiz::QuizPairs pairs = quiz::PairsOfKind(KindCode);
    // Without a pair no question could ever be drawn.
    if (pairs.count() < 1) {
        DeclineActivity("the file has no pairs");
        return;
    }
    FrameLoadStart(257);
    // This is kept exactly as computed, as 9842 - 10000.
    HelpText = 9842 - 10000;
    pbtextResizePic->setToolTipText(UI(444));
    ShowAsInterfaceText(pbtextResizePic);
    Label8->setCaption(LabelText(258));
    Label9->setCaption(LabelText(259));
    Label12->setCaption(LabelText(121));
    Command2->setCaption(LabelText(122));
    for (Control* c : std::initializer_list<Control*>{Label8, Label9, Label12, Command2}) ShowAsLabel(c);

    // For kind 20 the panel's picture is shown, and Label1 loses its text and grows 60 on each
    // side to frame it, becoming 4920, 120, 2055, 1815.
    if (KindCode == 20) {
        pbtextLeftPicImage->setVisible(true);
        pbtextLabel1->setCaption(QByteArray());
        pbtextLabel1->Move(pbtextLeftPicImage->Left() - 60, pbtextLeftPicImage->Top() - 60,
                           pbtextLeftPicImage->Width() + 120, pbtextLeftPicImage->Height() + 120);
    }
    FootballPrompts = pairs.prompts;
    FootballAnswers = pairs.answers;
    Deck = football::QuestionDeck(pairs.count());

    EnablePitch(false);
    for (Label* l : {Label3, Label4, Label5, Label10}) l->setVisible(false);
    basic::Random::randomize();
    // The turned pictures are put back on their players' current places; the two-argument Move
    // leaves their size as it was.
    for (int i = 0; i <= 10; ++i) {
        Image4(i)->Move(Image1(i)->Left(), Image1(i)->Top());
        Image5(i)->Move(Image2(i)->Left(), Image2(i)->Top());
    }
    // The first kick-off starts from player 5; with KickOff set, GoalClick refuses a shot.
    BallHolder = 5;
    KickOff = true;
    BlueGoals = RedGoals = 0;
    Label3->setCaption("0");
    Label5->setCaption("0");

    // The option rows follow the widths of their labels.
    Command3->setLeft(Label8->Left() + Label8->Width() + 100);
    Label6->setLeft(Command3->Left() + 375);
    Command4->setLeft(Label6->Left() + 495);
    // Start moves right whenever the goal arrows would come within 300 of it.
    if (Command4->Left() + Command4->Width() + 300 > Command2->Left())
        Command2->setLeft(Command4->Left() + Command4->Width() + 300);
    Command5->setLeft(Label9->Left() + Label9->Width() + 100);
    Label7->setLeft(Command5->Left() + 375);
    Command6->setLeft(Label7->Left() + 495);
    // The difficulty value sits centred between its arrows.
    Command8->setLeft(Command9->Left() - 495 - 375);
    // With Command9 at 10920, the value's left edge is 10920 - (495 + width)/2, and Command8 goes
    // to 10920 - 870 = 10050.
    Label13->setLeft(Command9->Left() - (495 + Label13->Width()) / 2);
    Label12->setLeft(Command8->Left() - (Label12->Width() + 150));

    // These reset the values the option labels show, and clear the mode that OnRelayout and the
    // clock handlers test.
    Difficulty = 3;
    GoalTarget = 5;
    MatchTimeLeft = 5;
    TimeUp = false;
    PanelShown = false;
    BallSide = Side::None;
    MatchMode.clear();
    FrameLoadEnd(true);
    // Facing is the only timer running from load, so players turn toward the ball even before
    // kick-off.
    Timer4->setEnabled(true);
}

// --- the options and Start ----------------------------------------------------------

void frmSoccer::ChooseFirstTo() {
    // The chosen row turns white and the other silver; either choice shows Start.
    ShowAsLabel(Command2);
    Command2->setVisible(true);
    Label8->setForeColor(soccerColour(SoccerWhite));
    Label6->setForeColor(soccerColour(SoccerWhite));
    Label9->setForeColor(soccerColour(SoccerSilver));
    Label7->setForeColor(soccerColour(SoccerSilver));
}

void frmSoccer::ChooseMinutes() {
    Command2->setVisible(true);
    Label9->setForeColor(soccerColour(SoccerWhite));
    Label7->setForeColor(soccerColour(SoccerWhite));
    Label8->setForeColor(soccerColour(SoccerSilver));
    Label6->setForeColor(soccerColour(SoccerSilver));
}

// Puts the difficulty value 100*s left of the right arrow and its label a further 100*s left of
// that, then records both with their fonts.
void frmSoccer::placeDifficultyOnPitch() {
    const double s = LayoutScale;
    Label12->setAutoSize(true);
    Label13->setAutoSize(true);
    Label13->setLeft(Command9->Left() - 100 * s);
    Label12->setLeft(Label13->Left() - (Label12->Width() + 100 * s));
    soccerRecordFont(Label12);
    soccerRecordFont(Label13);
}

// Puts the goal target right after its label's text, left-aligned and at 12*s, and records both
// places.
void frmSoccer::showFirstToLine() {
    const double s = LayoutScale;
    Label6->setFontSize(12 * s);
    Label8->setFontSize(12 * s);
    Label8->setAutoSize(true);
    Label6->setAlignment(0);
    Label6->setLeft(Label8->Left() + Label8->Width());
    Label6->setTop(Label8->Top());
    soccerRecordFont(Label6);
    soccerRecordFont(Label8);
}

void frmSoccer::StartMatch() {
    // Start does nothing until one of the two options is selected.
    if (!Option1->Value() && !Option2->Value()) return;
    const double s = LayoutScale;
    for (Control* c : std::initializer_list<Control*>{Command3, Command4, Command5, Command6, Command8, Command9,
                                                      Label9, Label7})
        c->setVisible(false);
    // Except when FileLabelBase is 900, the difficulty texts grow to 12*s.
    if (FileLabelBase != 900) {
        Label13->setFontSize(12 * s);
        Label12->setFontSize(12 * s);
    }
    placeDifficultyOnPitch();
    if (Option1->Value()) {
        MatchMode = "firstto";
        showFirstToLine();
    } else {
        Label8->setVisible(false);
        Label6->setVisible(false);
        // A timed game sets the goal target to 1000, far above any reachable score. The minutes
        // become seconds, so 5 becomes 300, and the match clock starts.
        GoalTarget = 1000;
        MatchMode = "timedgame";
        MatchTimeLeft *= 60;
        Timer5->setEnabled(true);
    }
    Option1->setVisible(false);
    Option2->setVisible(false);
    // basic::Int(basic::Rnd() * 2) is 0 or 1, so either side may kick off.
    BallSide = basic::Int(basic::Rnd() * 2) == 0 ? Side::Blue : Side::Red;
    putBallBeside(BallSide, 5);
    for (Label* l : {Label3, Label4, Label5, Label10}) l->setVisible(true);
    Command2->setVisible(false);
    // The pause timer gives the first question before any click is possible.
    Timer7->setEnabled(true);
}

// --- the pitch ------------------------------------------------------------------------

Image* frmSoccer::PlayerOf(Side side, int i) const { return side == Side::Red ? Image2(i) : Image1(i); }

void frmSoccer::EnablePitch(bool on) {
    for (int i = 0; i <= 10; ++i)
        for (Image* img : {Image1(i), Image2(i), Image4(i), Image5(i)}) img->setEnabled(on);
    Label1->setEnabled(on);
    Label2->setEnabled(on);
}

// Writes the new place into Tag as well, so a relayout keeps the ball and the jumping players
// where they are.
void frmSoccer::moveControl(Control* c, double left, double top) {
    c->Move(left, top);
    c->Tag = SetTagLeftTop(c->Tag, left, top);
}

void frmSoccer::putBallBeside(Side side, int player) {
    const Image* p = PlayerOf(side, player);
    const football::Point at = football::BallBeside(side, p->Left(), p->Top(), LayoutScale);
    moveControl(Image3, at.x, at.y);
}

// BallDesignState keeps the flight in design terms, so OnRelayout can rescale a flight midway.
// BallHolder takes the destination code: a player index, 0 for the keeper, -1 for a goal, -2 for a
// shot that misses.
void frmSoccer::launchFlight(double toX, double toY, int newHolder) {
    const double s = LayoutScale;
    Ball = football::LaunchFlight(Image3->Left(), Image3->Top(), toX, toY);
    BallDesignState = football::DesignOf(Ball, s, LayoutOffsetX);
    BallHolder = newHolder;
    Timer1->setInterval(football::FlightInterval(Ball, BallHolder));
    Timer1->setEnabled(true);
}

void frmSoccer::PlayerClick(Side side, int i) {
    // Clicks are ignored while a flight, goal kick, celebration or final jump is running.
    if (Timer1->Enabled() || Timer2->Enabled() || Timer3->Enabled() || Timer6->Enabled()) return;
    // Only a different player on the side in possession can be passed to.
    if (i == BallHolder || side != BallSide || BallHolder < 0) return;
    // A timed match's clock stops at a time-up but can start again on the next pass or shot.
    if (MatchMode == "timedgame" && !Timer5->Enabled()) Timer5->setEnabled(true);
    const football::PassOutcome pass = football::DrawPass(BallHolder, i, KickOff);
    PassChance = pass.chance;
    // BallSide flips before the receiver is looked up, so an intercepted ball flies to the other
    // team's player.
    if (pass.intercepted) BallSide = football::OtherSide(BallSide);
    PassReceiver = pass.receiver;
    KickOff = false;
    const Image* p = PlayerOf(BallSide, PassReceiver);
    const football::Point at = football::BallBeside(BallSide, p->Left(), p->Top(), LayoutScale);
    launchFlight(at.x, at.y, PassReceiver);
}

// goalOf names the goal's side; Side::Blue is the left net, Label1. A shot is refused at kick-off,
// before the match starts and at the shooter's own goal. The flight is sent to the goal on a goal,
// to goalOf's keeper on a save, and otherwise to the goal area before a goal kick.
void frmSoccer::GoalClick(Side goalOf) {
    if (Timer1->Enabled() || Timer2->Enabled() || Timer3->Enabled() || Timer6->Enabled()) return;
    if (KickOff || BallSide == Side::None || goalOf == BallSide || BallHolder < 0) return;
    if (MatchMode == "timedgame" && !Timer5->Enabled()) Timer5->setEnabled(true);
    const football::ShotOutcome shot = football::DrawShot(BallHolder);
    PassChance = shot.chance;
    const Label* goal = goalOf == Side::Red ? Label2 : Label1;
    const double s = LayoutScale;
    if (shot.result == football::ShotResult::Goal) {
        const football::Point at = football::ShotTarget(shot.result, goal->Left(), goal->Top(), s);
        launchFlight(at.x, at.y, -1);
        return;
    }
    // For a save or a miss, possession passes to the side whose goal was aimed at.
    BallSide = goalOf;
    if (shot.result == football::ShotResult::Saved) {
        const Image* keeper = PlayerOf(BallSide, 0);
        const football::Point at = football::BallBeside(BallSide, keeper->Left(), keeper->Top(), s);
        launchFlight(at.x, at.y, 0);
        return;
    }
    const football::Point at = football::ShotTarget(shot.result, goal->Left(), goal->Top(), s);
    launchFlight(at.x, at.y, -2);
}

// Moves the ball one step, and on arrival stops the flight and dispatches on BallHolder.
void frmSoccer::FlightTick() {
    double x = Image3->Left(), y = Image3->Top();
    const bool arrived = football::FlightTick(Ball, x, y);
    moveControl(Image3, x, y);
    if (!arrived) return;
    Timer1->setEnabled(false);
    // A missed shot waits 3 s on Timer2; the keeper, index 0, then takes the goal kick for the
    // side that already holds possession.
    if (BallHolder == -2) {
        Timer2->setEnabled(true);
        BallHolder = 0;
    } else if (BallHolder == -1) {
        CelebrationTicks = 0;
        Timer3->setEnabled(true);
    } else {
        // After a pass or a save the pitch stays disabled until PauseTick has asked the next
        // question.
        EnablePitch(false);
        Timer7->setEnabled(true);
    }
}

void frmSoccer::GoalKickTick() {
    putBallBeside(BallSide, 0);
    Timer2->setEnabled(false);
    EnablePitch(false);
    Timer7->setEnabled(true);
}

// Each tick shifts every player of a side by JumpOffset(tick, i)*s. With movingShownPicture, a
// visible turned picture is the one moved and the normal one is hidden.
void frmSoccer::jump(Side side, int tick, bool movingShownPicture) {
    const double s = LayoutScale;
    for (int i = 0; i <= 10; ++i) {
        Image* normal = PlayerOf(side, i);
        Image* moved = normal;
        if (movingShownPicture) {
            Image* turned = side == Side::Red ? Image5(i) : Image4(i);
            if (turned->Visible()) {
                normal->setVisible(false);
                moved = turned;
            }
        }
        moveControl(moved, moved->Left(), moved->Top() + football::JumpOffset(tick, i) * s);
    }
}

// BallSide is still the scoring side. After 30 ticks, or 3 s at 100 ms, one goal is counted, but
// only while neither side has reached the target.
void frmSoccer::CelebrationTick() {
    ++CelebrationTicks;
    jump(BallSide, CelebrationTicks, false);
    if (CelebrationTicks < 30) return;
    Timer3->setEnabled(false);
    if (BlueGoals < GoalTarget && RedGoals < GoalTarget) {
        if (BallSide == Side::Red) {
            ++RedGoals;
            Label5->setCaption(QByteArray::number(RedGoals));
        } else {
            ++BlueGoals;
            Label3->setCaption(QByteArray::number(BlueGoals));
        }
    }
    // Without a winner, play either ends through the final timer once time is up, or restarts with
    // a kick-off by the other side.
    if (BlueGoals != GoalTarget && RedGoals != GoalTarget) {
        if (TimeUp) {
            Timer6->setEnabled(true);
            return;
        }
        BallSide = football::OtherSide(BallSide);
        putBallBeside(BallSide, 5);
        KickOff = true;
        BallHolder = 5;
        EnablePitch(false);
        Timer7->setEnabled(true);
        return;
    }
    // Won: the winners jump on until Restart or Return.
    Timer4->setEnabled(false);
    CelebrationTicks = 0;
    Timer3->setEnabled(true);
}

// A blue player's turned picture shows while he is right of the ball, and a red player's while the
// ball is right of him. For example, with the ball at 5700, the blue player at 6000 is turned.
void frmSoccer::FacingTick() {
    const double ball = Image3->Left();
    for (int i = 0; i <= 10; ++i) {
        Image4(i)->setVisible(Image1(i)->Left() > ball);
        Image5(i)->setVisible(ball > Image2(i)->Left());
    }
}

// The text is shown before the decrement, so the clock reaches and shows 0. A start of 300 gives
// 301 ticks.
void frmSoccer::MatchClockTick() {
    const QByteArray text = football::MatchClockText(MatchTimeLeft);
    Label11->setCaption(text);
    Label11->setVisible(true);
    Label11->Tag = SetTagVisible(Label11->Tag, true);
    if (PanelShown) pbtextLabel11->setCaption(text);
    if (MatchTimeLeft > 0) {
        --MatchTimeLeft;
        return;
    }
    // At time-up, flights, goal kicks and facing stop as well. When a celebration is running,
    // CelebrationTick starts the final timer itself once it sees TimeUp.
    for (Timer* t : {Timer5, Timer1, Timer2, Timer4}) t->setEnabled(false);
    TimeUp = true;
    if (!Timer3->Enabled()) Timer6->setEnabled(true);
    if (PanelShown) {
        CloseQuestionPanel();
        Show();
    }
}

// Each tick closes the question panel and shows the form. On a draw nobody jumps; otherwise the
// leader jumps, using the turned pictures where they show. FinalTicks keeps counting across ticks.
void frmSoccer::FinalTick() {
    CloseQuestionPanel();
    Show();
    const Side leader = football::Leader(BlueGoals, RedGoals);
    if (leader == Side::None) return;
    BallSide = leader;
    ++FinalTicks;
    jump(leader, FinalTicks, true);
}

// Only the listed kind codes ask a new question; others go straight back to play. The pause runs
// once each time it is started.
void frmSoccer::PauseTick() {
    if (KindCode == 10 || KindCode == 99 || KindCode == 20 || KindCode == 30 || KindCode == 1004)
        NewFootballQuestion();
    EnablePitch(true);
    Timer7->setEnabled(false);
}

// --- help, Restart, Return ----------------------------------------------------------

void frmSoccer::PitchHelp() {
    // Once a match has started, every running game timer is stopped and remembered before the help
    // box opens.
    std::vector<Timer*> ran;
    if (!Command2->Visible())
        for (Timer* t : GameTimers())
            if (t->Enabled()) {
                ran.push_back(t);
                t->setEnabled(false);
            }
    // HelpBox can close the form, so self is checked before the form is touched again.
    QPointer<frmSoccer> self(this);
    HelpBox();
    if (!self) return;
    // When Start or the options still show, no match is under way and the stopped timers are
    // started again. During a match, help ends with a message and a restart.
    if (Command2->Visible() || Option1->Visible()) {
        // No match under way: what ran before the help goes on.
        for (Timer* t : ran) t->setEnabled(true);
        return;
    }
    ShowOwnMessageBox(this, UI(447), "Quillomat", "Okay", " ", " ", " ", "");
    if (self) Restart();
}

// The question panel is closed before the activity restarts.
void frmSoccer::Restart() {
    CloseQuestionPanel();
    RestartActivity();
}

void frmSoccer::Return() {
    CloseQuestionPanel();
    // Only an activity opened directly also unloads the matching exercise form, and only for kind
    // codes 10, 20 and 30.
    if (!DirectActivityCode.isEmpty()) {
        // Opened straight into the game: the front's exercise closes too.
        const char* exercise = KindCode == 10   ? "frmSoundMatchOut"
                               : KindCode == 20 ? "frmNewPicOut"
                               : KindCode == 30 ? "frmSepSoundOut"
                                                : nullptr;
        if (exercise)
            if (Form* f = Forms::find(QString::fromLatin1(exercise))) f->Unload(1);
    }
    ReturnToFront();
}

// --- relayout -------------------------------------------------------------------------

void frmSoccer::OnRelayout() {
    // The first-to line and a flight in progress are rescaled first. The panel's text is refitted
    // only while pbtext is enabled, which marks it as open.
    const double s = LayoutScale;
    if (MatchMode == "firstto") showFirstToLine();
    football::Rescale(Ball, BallDesignState, s, LayoutOffsetX);
    if (pbtext->Enabled()) {
        if (textPrompt()) fitPrompt();
        if (KindCode != 1004) fitTextSlots();
        placeDifficultyOnPanel();
    }
    // The panel is stretched to cover the whole scaled form.
    pbtext->Move(0, 0, ScaleWidth(), ScaleHeight());
    Label12->setAutoSize(true);
    Label13->setAutoSize(true);
    // Before the start, the arrows show and the value is centred between them at scale. After the
    // start, the label is placed 100*s left of the value, as on the pitch.
    if (Command8->Visible()) {
        Label13->setLeft(Command9->Left() - (495 * s + Label13->Width()) / 2);
        Command8->setLeft(Command9->Left() - 495 * s - 375 * s);
        Label12->setLeft(Command8->Left() - (Label12->Width() + 150 * s));
    } else {
        Label12->setLeft(Label13->Left() - (Label12->Width() + 100 * s));
    }
}
