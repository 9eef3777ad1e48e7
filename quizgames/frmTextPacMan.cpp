/*
 * Runs a maze quiz in which arrow keys steer a box carrying the prompt toward four squares. One
 * square is hidden and the other three hold the choices, while two monsters move each monster
 * tick. build creates the walls, squares, box, monsters, score, clock, lives, drawn buttons and
 * timers. Form_Load sets up the question run and starts the monster and clock timers. MazeKey
 * moves the box, tests walls through colours sampled from ShownColours, and judges an arrival
 * through rightAnswer or LoseMazeLife. LoseMazeLife stops play and starts the flash timer, whose
 * FlashTick either restarts the round or ends the game. After any visible change, changed marks
 * ShownColours stale before the next sample.
 */
#include "quizgames/frmTextPacMan.h"
#include "match/ExercisePictures.h"
#include "platform/Basic.h"
#include "platform/Colors.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/Shape.h"
#include "platform/ShownColour.h"
#include "platform/Timer.h"
#include "quizgames/QuizPictures.h"
#include "shell/ActivityFrameRules.h"
#include "shell/LayoutTag.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/TextFitting.h"
#include <QPointer>

namespace {
QColor mazeColour(long v) { return LongToColor(v); }
// Fill and border share one colour, so each shape reads as one flat block.
Shape* mazeShape(Form* f, const QString& name, int index, long fill, double l, double t, double w, double h) {
    auto* s = new Shape(f, name, index);
    s->setFillStyle(0);
    s->setFillColor(mazeColour(fill));
    s->setBorderColor(mazeColour(fill));
    s->Move(l, t, w, h);
    return s;
}
} // namespace

using maze::Dir;
using quiz::PromptKind;

frmTextPacMan::frmTextPacMan()
    : QuizForm(QStringLiteral("frmTextPacMan"), quiz::HelpTexts{9860, 9823, 9860, 9879}, {"Maze", maze::Floor, true, true, true}) {
    build();
}

void frmTextPacMan::build() {
    // ColourAt samples this for wall and monster tests.
    shown = new ShownColours(this);

    const auto& walls = maze::WallBoxes();
    // Each wall is a label filled with the wall colour, sized from WallBoxes.
    for (int i = 0; i < maze::WallCount; ++i) {
        auto* w = quiz::ClearLabel(this, "Label2", i, walls[size_t(i)][0], walls[size_t(i)][1], walls[size_t(i)][2],
                            walls[size_t(i)][3]);
        w->setBackStyle(1);
        w->setBackColor(mazeColour(maze::Wall));
        Label2.add(w);
    }
    // Margin blocks below and right of the maze and a thin left strip; fillMargins stretches them
    // to the form's size.
    Shape1 = mazeShape(this, "Shape1", -1, maze::Wall, 0, 8160, 11895, 1095);
    Shape2 = mazeShape(this, "Shape2", -1, maze::Wall, 11760, 0, 2055, 11000);
    Shape2copy = mazeShape(this, "Shape2copy", -1, maze::Wall, 0, 0, 15, 11000);

    // Square j gets a coloured label, a hidden picture and a text label, all placed from
    // SquarePlaces.
    for (int j = 0; j < 4; ++j) {
        const double l = maze::SquarePlaces[size_t(j)][0], t = maze::SquarePlaces[size_t(j)][1];
        auto* sq = quiz::ClearLabel(this, "Label3", j, l, t, maze::SquareWidth, maze::SquareHeight);
        sq->setBackStyle(1);
        sq->setBackColor(mazeColour(maze::Green));
        Label3.add(sq);
        auto* pic = new Image(this, "Image3", j);
        pic->setStretch(true);
        // The picture sits 240 in and 120 down from the square's corner; the text below it covers
        // a band 495 high from 360 down.
        pic->Move(l + 240, t + 120, 1215, 975);
        pic->setVisible(false);
        Image3.add(pic);
        auto* text = quiz::ClearLabel(this, "Label3Text", j, l + 60, t + 360, maze::SquareWidth - 120, 495);
        text->setFontBold(true);
        text->setWordWrap(true);
        text->setAlignment(2);
        Label3Text.add(text);
    }

    // Box and riders start at BoxStart; moveBoxTo and FlashTick keep the picture, text and X label
    // at these offsets from Label1.
    const double bl = maze::BoxStartLeft, bt = maze::BoxStartTop;
    Label1 = quiz::ClearLabel(this, "Label1", -1, bl, bt, maze::BoxWidth, maze::BoxHeight);
    Label1->setBackStyle(1);
    Label1->setBackColor(mazeColour(maze::Yellow));
    Image2 = new Image(this, "Image2");
    Image2->setStretch(true);
    Image2->Move(bl + 240, bt + 120, 1215, 975);
    Image2->setVisible(false);
    Label1Text = quiz::ClearLabel(this, "Label1Text", -1, bl + 60, bt + 360, maze::BoxWidth - 120, 495);
    Label1Text->setFontBold(true);
    Label1Text->setWordWrap(true);
    Label1Text->setAlignment(2);
    // Shown only with picture squares; Form_Load sets its caption to a label text plus " (X)",
    // matching the X key in MazeKey.
    Label20 = quiz::ClearLabel(this, "Label20", -1, bl + 120, bt + 480, 1455, 375);
    Label20->setBackStyle(1);
    Label20->setBackColor(mazeColour(maze::Yellow));
    Label20->setAlignment(2);
    Label20->setFontBold(true);
    Label20->setVisible(false);

    // Two monster images start at MonsterStarts, and FlashTick returns them there after a lost
    // life.
    for (int m = 0; m < 2; ++m) {
        auto* img = new Image(this, "Monster1", m);
        img->setStretch(true);
        img->setPicture(quiz::pictures::Monster(m));
        img->Move(maze::MonsterStarts[size_t(m)][0], maze::MonsterStarts[size_t(m)][1], maze::MonsterSize,
                  maze::MonsterSize);
        Monster1.add(img);
    }

    // Score (Label5) and clock (Label4), each on its own backing shape.
    Shape5 = mazeShape(this, "Shape5", -1, 0xFFFFFF, 120, 240, 1695, 615);
    Label5 = quiz::ClearLabel(this, "Label5", -1, 120, 240, 1695, 615);
    Label5->setForeColor(mazeColour(0x00C0C0));
    Label5->setFontBold(true);
    Label5->setFontSize(24);
    Label5->setAlignment(2);
    Shape3 = mazeShape(this, "Shape3", -1, 0xFFFFFF, 120, 2400, 975, 735);
    Label4 = quiz::ClearLabel(this, "Label4", -1, 120, 2400, 975, 735);
    Label4->setFontBold(true);
    Label4->setFontSize(36);
    Label4->setAlignment(2);
    // Three life icons in a row; FlashTick hides those beyond LivesLeft.
    for (int i = 0; i < 3; ++i) {
        auto* life = new Image(this, "Image1", i);
        life->setStretch(true);
        life->setPicture(quiz::pictures::Life());
        life->Move(8640 + 480 * i, 120, 375, 375);
        Image1.add(life);
    }
    // Question counter, placed beside the step buttons by ShowQuestionCounter.
    Label7 = quiz::ClearLabel(this, "Label7", -1, 11160, 6720, 615, 375);
    Label7->setFontBold(true);
    Label7->setForeColor(mazeColour(0xFFFFFF));
    Label7->setAutoSize(true);

    // Step buttons get no cover and take clicks on the caption; Restart and Return get cover
    // labels.
    buildDrawnButton("cmdLess", cmdLessBot, cmdLessTop, cmdLessLabel, nullptr, 10200, 6720, 375, 375);
    buildDrawnButton("cmdMore", cmdMoreBot, cmdMoreTop, cmdMoreLabel, nullptr, 10680, 6720, 375, 375);
    cmdLessLabel->setCaption("-");
    cmdMoreLabel->setCaption("+");
    buildDrawnButton("Command2", Command2ShapeBot, Command2ShapeTop, Command2Label, &Command2Cover, 10680, 7200,
                     1095, 375);
    buildDrawnButton("Command1", Command1ShapeBot, Command1ShapeTop, Command1Label, &Command1Cover, 10680, 7680,
                     1095, 375);
    // An unchanged count means a limit was reached, so nothing restarts.
    cmdLessLabel->Click = [this] {
        const int after = frame::ByEightMinus(ItemsInPlay);
        if (after == ItemsInPlay) return;
        ItemsInPlay = after;
        RestartActivity();
    };
    cmdMoreLabel->Click = [this] {
        const int after = frame::ByEightPlus(ItemsInPlay, ItemCount);
        if (after == ItemsInPlay) return;
        ItemsInPlay = after;
        RestartActivity();
    };
    Command2Cover->Click = [this] { RestartActivity(); };
    Command1Cover->Click = [this] { ReturnToFront(); };

    HelpPic = new Image(this, "HelpPic");
    ResizePic = new Image(this, "ResizePic");
    for (Image* p : {HelpPic, ResizePic}) p->setStretch(true);
    HelpPic->setPicture(exercisepictures::Help());
    ResizePic->setPicture(exercisepictures::Resize());
    HelpPic->Move(10200, 7680, 375, 375);
    ResizePic->Move(10200, 7200, 375, 375);

    // The arrow keys: up, left, down, right.
    const double keys[4][2] = {{360, 5490}, {90, 5760}, {360, 5760}, {630, 5760}};
    // Arrow pictures for the up, left, down and right keys, in that order.
    const int turns[4] = {0, 3, 2, 1};
    for (int i = 0; i < 4; ++i) {
        Shape4.add(mazeShape(this, "Shape4", i, 0x808080, keys[i][0], keys[i][1], 255, 255));
        auto* arrow = new Image(this, "ArrowImage", i);
        arrow->setStretch(true);
        arrow->setPicture(quiz::pictures::ArrowKey(turns[i]));
        arrow->Move(keys[i][0], keys[i][1], 255, 255);
        ArrowImages.add(arrow);
    }

    // Timer1 moves a monster every 500, Timer2 counts seconds, and Timer3 flashes the box every 50
    // after a lost life; Timer4 is the placement timer. All stay off here, and Form_Load starts
    // Timer1 and Timer2 at its end.
    Timer1 = new Timer(this, "Timer1");
    Timer1->setInterval(500);
    Timer1->TimerEvent = [this] { MonsterTick(); };
    Timer2 = new Timer(this, "Timer2");
    Timer2->setInterval(1000);
    Timer2->TimerEvent = [this] { ClockTick(); };
    Timer3 = new Timer(this, "Timer3");
    Timer3->setInterval(50);
    Timer3->setEnabled(false);
    Timer3->TimerEvent = [this] { FlashTick(); };
    Timer4 = new Timer(this, "Timer4");
    for (Timer* t : {Timer1, Timer2}) t->setEnabled(false);

    attachHelpPic(HelpPic);
    attachResizePic(ResizePic);
    attachPlacementTimer(Timer4);
}

// A button is a bottom shape, an inset top shape 30 and 15 in, and a caption. A non-null cover
// picks the ShapeBot and ShapeTop names, a plain caption, and a cover label on top.
void frmTextPacMan::buildDrawnButton(const QString& stem, Shape*& bot, Shape*& upper, Label*& caption,
                                     Label** cover, double left, double t, double width, double height) {
    const bool named = cover != nullptr;
    bot = mazeShape(this, named ? stem + "ShapeBot" : stem + "Bot", -1, 0xC0C0C0, left, t, width, height);
    upper = mazeShape(this, named ? stem + "ShapeTop" : stem + "Top", -1, 0xFFFFFF, left + 30, t + 15, width - 60,
                    height - 60);
    caption = quiz::ClearLabel(this, stem + "Label", -1, left, t, width, height);
    caption->setAutoSize(true);
    caption->setFontBold(!named);
    if (named) {
        *cover = quiz::ClearLabel(this, stem + "Cover", -1, left, t, width, height);
    }
}

// Centres horizontally on the bottom shape and vertically on the top shape, then stores the new
// place in the tag.
void frmTextPacMan::centreCaption(Label* caption, const Shape* bot, const Shape* top) {
    caption->setAutoSize(true);
    caption->setLeft(bot->Left() + (bot->Width() - caption->Width()) / 2);
    caption->setTop(top->Top() + (top->Height() - caption->Height()) / 2);
    caption->Tag = SetTagLeftTop(caption->Tag, caption->Left(), caption->Top());
}

// Marks sampled colours stale after a visible change.
void frmTextPacMan::changed() { shown->invalidate(); }

long frmTextPacMan::ColourAt(double x, double y) { return shown->valueAt(x, y); }

QRectF frmTextPacMan::boxRect() const { return {Label1->Left(), Label1->Top(), Label1->Width(), Label1->Height()}; }

QRectF frmTextPacMan::monsterRect(int m) const {
    const Image* img = Monster1(m);
    return {img->Left(), img->Top(), img->Width(), img->Height()};
}

// Each square goes out with its visibility, so the hidden one is distinguishable.
std::vector<maze::Square> frmTextPacMan::squares() const {
    std::vector<maze::Square> out;
    for (int j = 0; j < 4; ++j) {
        const Label* sq = Label3(j);
        out.push_back({QRectF(sq->Left(), sq->Top(), sq->Width(), sq->Height()), sq->Visible()});
    }
    return out;
}

// A hidden square has slot -1 and is never right. Otherwise its slot is compared with the run's
// right index. For example, with HiddenSquare 1, squares 0, 2 and 3 hold slots 0, 1 and 2, so
// right index 2 means square 3.
bool frmTextPacMan::SquareIsRight(int j) const {
    if (j < 0 || j > 3 || SquareSlot[size_t(j)] < 0) return false;
    return SquareSlot[size_t(j)] == MazeRun.right(MazeQuestion);
}

void frmTextPacMan::Form_Load() {
    MonsterTurn = 0;
    promptKind_ = quiz::PromptKindOf(KindCode);
    pictureSquares_ = quiz::AnswerKindOf(KindCode) == quiz::AnswerKind::Picture;
    MazeQuestionCount = ItemsInPlay;
    const quiz::QuizPairs pairs = quiz::PairsOfKind(KindCode);
    // Ends the load when the check declines the pairs for this count.
    if (DeclinesFor(quiz::CheckQuizData(pairs.answers, MazeQuestionCount, 3, 3), 3, 3)) return;
    QuizLoadStart(127);
    for (Label* t : Label3Text.members()) {
        t->setCaption(QByteArray());
        t->setVisible(true);
        t->ZOrder(0);
    }
    Label1->setCaption(QByteArray());
    // Brought to the front in this order, so the box's text, picture and X label lie above it.
    for (Control* c : std::initializer_list<Control*>{Label1, Image2, Label1Text, Label20}) c->ZOrder(0);

    // Fresh pairs asked one by one, each with its choices drawn as it comes:
    // the chances of choices for every pair, a draw of the questions and an
    // asking order, without holding any of them for the whole file.
    basic::Random::randomize();
    MazePairs = pairs;
    MazeRun = quiz::QuestionRun(pairs.answers, MazeQuestionCount, 3);
    // The count is read back from the run, since the run decides how many questions it holds.
    MazeQuestionCount = MazeRun.count();
    // Step buttons show only when ByEightButtonsShown allows them for ItemCount.
    const bool buttons = frame::ByEightButtonsShown(ItemCount);
    for (Control* c : std::initializer_list<Control*>{cmdLessBot, cmdLessTop, cmdLessLabel, cmdMoreBot, cmdMoreTop,
                                                      cmdMoreLabel})
        c->setVisible(buttons);
    // Each game starts with 60 seconds, 3 lives, no score and no flash.
    SecondsLeft = 60;
    LivesLeft = 3;
    MazeScore = 0;
    FlashTicks = 0;
    MazeQuestion = 0;
    MazeOver = false;
    KeysOn = true;
    basic::Random::randomize();
    Label5->setCaption("0");
    Label4->setCaption("60");
    ShowQuestionCounter();

    Command2Label->setCaption(LabelText(102));
    // The Return caption depends on whether a direct activity code is set.
    Command1Label->setCaption(DirectActivityCode.isEmpty() ? LabelText(106) : LabelText(268));
    for (Label* l : {Command2Label, Command1Label}) ShowAsLabel(l);
    centreCaption(Command2Label, Command2ShapeBot, Command2ShapeTop);
    centreCaption(Command1Label, Command1ShapeBot, Command1ShapeTop);
    centreCaption(cmdLessLabel, cmdLessBot, cmdLessTop);
    centreCaption(cmdMoreLabel, cmdMoreBot, cmdMoreTop);

    // The first hidden square is random; later ones are the square last reached, set by
    // rightAnswer.
    HiddenSquare = basic::Random::below(4);
    if (promptKind_ == PromptKind::Picture) Image2->setVisible(true);
    if (pictureSquares_) Label20->setVisible(true);
    Label20->setCaption(LabelText(191) + " (X)");
    ShowMazeQuestion();

    // Movement steps and restart positions scale by LayoutScaleSnapped.
    LayoutScaleSnapped = 1;
    FrameLoadEnd(true);
    placeLifeIcons();
    fillMargins();
    changed();
    Timer1->setEnabled(true);
    Timer2->setEnabled(true);
}

// The label is hidden during FitTextToBox and its earlier visibility restored, so a hidden caption
// stays hidden.
void frmTextPacMan::fitCaption(Label* text, const Label* box) {
    const bool was = text->Visible();
    text->setVisible(false);
    FitTextToBox(text, box, 20);
    text->setVisible(was);
}

// Fills the three visible squares in order with choices 0, 1 and 2; the hidden square gets slot -1
// and no picture.
void frmTextPacMan::ShowMazeQuestion() {
    const int q = MazeQuestion;
    const quiz::Choices c = MazeChoicesOf(q);
    int slot = 0;
    for (int j = 0; j < 4; ++j) {
        if (j == HiddenSquare) {
            Label3(j)->setVisible(false);
            Label3Text(j)->setVisible(false);
            Image3(j)->setVisible(false);
            SquarePictures[size_t(j)].clear();
            SquareSlot[size_t(j)] = -1;
            continue;
        }
        SquareSlot[size_t(j)] = slot;
        const QByteArray& choice = c.texts[size_t(slot++)];
        Label3(j)->setVisible(true);
        if (pictureSquares_) {
            ShowPicture(Image3(j), choice);
            Image3(j)->setVisible(true);
            SquarePictures[size_t(j)] = choice;
        } else {
            Label3Text(j)->setCaption(choice);
            Label3Text(j)->setVisible(true);
            fitCaption(Label3Text(j), Label3(j));
        }
    }
    // Picture prompts load Image2, sound prompts play at once, and text prompts hide Image2 and
    // fit the text inside the box.
    switch (promptKind_) {
    case PromptKind::Picture: ShowPicture(Image2, MazePrompt(q)); break;
    case PromptKind::Sound: PlayPrompt(MazePrompt(q)); break;
    case PromptKind::Text:
        Image2->setVisible(false);
        Label1Text->setCaption(MazePrompt(q));
        fitCaption(Label1Text, Label1);
        break;
    }
    changed();
}

// For example, question index 2 of 10 shows "3/10". The font fits 615 scaled by the button height,
// capped at 14 scaled, and the label is centred in a 705-wide band right of the plus button.
void frmTextPacMan::ShowQuestionCounter() {
    const double s = LayoutScale;
    Label7->setVisible(false);
    Label7->setCaption(QByteArray::number(MazeQuestion + 1) + "/" + QByteArray::number(MazeQuestionCount));
    Label7->setFontSize(FitFontToBox(Label7->Caption(), 615 * s, cmdLessBot->Height(), 14 * s, 1));
    Label7->setAutoSize(true);
    Label7->setLeft(cmdMoreBot->Left() + cmdMoreBot->Width() + (705 * s - Label7->Width()) / 2);
    Label7->setTop(cmdLessBot->Top() + (cmdLessBot->Height() - Label7->Height()) / 2);
    Label7->Tag = SetTagLeftTop(SetTagFontSize(Label7->Tag, Label7->FontSize()), Label7->Left(), Label7->Top());
    Label7->setVisible(true);
}

void frmTextPacMan::Form_KeyDown(int& keyCode, int shift) {
    (void)shift;
    const int key = keyCode;
    // Arrow keys 37 to 40 are consumed, but every key still reaches MazeKey.
    if (key >= 37 && key <= 40) keyCode = 0;
    MazeKey(key);
}

// Moves the box and its three riders by the same offset, keeping their places relative to Label1.
void frmTextPacMan::moveBoxTo(double left, double top) {
    const double dx = left - Label1->Left(), dy = top - Label1->Top();
    for (Control* c : std::initializer_list<Control*>{Label1, Label1Text, Image2, Label20})
        c->Move(c->Left() + dx, c->Top() + dy, c->Width(), c->Height());
    changed();
}

void frmTextPacMan::MazeKey(int keyCode) {
    // Keys are ignored while the box flashes, after the game ends or while keys are off.
    if (Timer3->Enabled() || MazeOver || !KeysOn) return;
    // With picture squares, X (88) replays the prompt instead of moving.
    if (pictureSquares_ && keyCode == 88) {
        PlayPrompt(MazePrompt(MazeQuestion));
        return;
    }
    const Dir d = maze::DirOfKey(keyCode);
    const double s = LayoutScaleSnapped;
    // The box steps only if BoxMayStep allows direction d against the squares and sampled colours
    // at the snapped scale.
    if (d != Dir::None &&
        maze::BoxMayStep(d, boxRect(), squares(), [this](double x, double y) { return ColourAt(x, y); }, s)) {
        const QRectF to = maze::StepBox(d, boxRect(), s);
        moveBoxTo(to.left(), to.top());
    }
    // Tags record the rounded positions even when no step was taken.
    for (Control* c : std::initializer_list<Control*>{Image2, Label1, Label1Text, Label20})
        c->Tag = SetTagLeftTop(c->Tag, basic::CInt(c->Left()), basic::CInt(c->Top()));
    // Reaching a square judges it at once: right advances, wrong costs a life.
    const int j = maze::ArrivedSquare(boxRect(), squares());
    if (j < 0) return;
    if (SquareIsRight(j)) rightAnswer(j);
    else LoseMazeLife();
}

// The reached square becomes the hidden one, so the next choices fill the other three. Points come
// from the seconds left.
void frmTextPacMan::rightAnswer(int j) {
    HiddenSquare = j;
    MazeScore += maze::RightAnswerPoints(SecondsLeft);
    Label5->setCaption(QByteArray::number(qlonglong(MazeScore)));
    // Before the last question, the monsters speed up, the clock resets to 60 and the next
    // question shows.
    if (MazeQuestion + 1 < MazeQuestionCount) {
        Timer1->setInterval(maze::FasterInterval(Timer1->Interval()));
        ++MazeQuestion;
        ShowQuestionCounter();
        SecondsLeft = 60;
        Label4->setCaption("60");
        ShowMazeQuestion();
        return;
    }
    // On the last right answer, everything stops, a survival bonus for the lives left is added and
    // the end box shows.
    Label3Text(j)->setVisible(false);
    Timer1->setEnabled(false);
    Timer2->setEnabled(false);
    KeysOn = false;
    MazeScore += maze::SurvivalBonus(LivesLeft);
    Label5->setCaption(QByteArray::number(qlonglong(MazeScore)));
    MazeOver = true;
    ShowOwnMessageBox(this, LabelText(156), LabelText(140), "Okay", " ", " ", " ", "");
}

// Only stops play and takes a life; FlashTick, driven by Timer3, decides whether the game goes on.
void frmTextPacMan::LoseMazeLife() {
    Timer1->setEnabled(false);
    Timer2->setEnabled(false);
    KeysOn = false;
    --LivesLeft;
    Timer3->setEnabled(true);
}

void frmTextPacMan::ClockTick() {
    if (PausedWhileMinimised()) return;
    // The clock stops at 0, and the next MonsterTick then costs a life.
    if (SecondsLeft > 0) --SecondsLeft;
    Label4->setCaption(QByteArray::number(SecondsLeft));
}

void frmTextPacMan::MonsterTick() {
    if (PausedWhileMinimised()) return;
    // Only monster MonsterTurn moves per tick, so each monster moves every other tick.
    const int m = MonsterTurn;
    const double s = LayoutScaleSnapped;
    const auto colour = [this](double x, double y) { return ColourAt(x, y); };
    // Indexed by direction 1 to 4; index 0 stays false.
    std::array<bool, 5> open{};
    for (int d = 1; d <= 4; ++d) open[size_t(d)] = maze::MonsterSideOpen(Dir(d), monsterRect(m), colour, s);
    const Dir d = maze::MonsterMove(m, monsterRect(m), boxRect(), open);
    if (d != Dir::None) {
        const QRectF to = maze::StepMonster(d, monsterRect(m), s);
        Image* img = Monster1(m);
        img->Move(to.left(), to.top(), img->Width(), img->Height());
        img->Tag = SetTagLeftTop(img->Tag, img->Left(), img->Top());
        changed();
    }
    // A catch or a clock at 0 each cost a life.
    if (maze::Catches(monsterRect(m), boxRect(), s)) LoseMazeLife();
    if (SecondsLeft == 0) LoseMazeLife();
    MonsterTurn = m == 0 ? 1 : 0;
}

void frmTextPacMan::FlashTick() {
    if (PausedWhileMinimised()) return;
    // For maze::FlashTicks ticks the box takes random flash colours; the next tick ends the flash.
    if (FlashTicks < maze::FlashTicks) {
        ++FlashTicks;
        Label1->setBackColor(mazeColour(maze::FlashColour(basic::Random::below(5))));
        changed();
        return;
    }
    FlashTicks = 0;
    Timer3->setEnabled(false);
    Label1->setBackColor(mazeColour(maze::Yellow));
    changed();
    // No lives left hides every life icon and ends the game with a message.
    if (LivesLeft <= 0) {
        for (Image* life : Image1.members()) life->setVisible(false);
        MazeOver = true;
        ShowOwnMessageBox(this, LabelText(157), "", "Okay", " ", " ", " ", "");
        return;
    }
    // Positions are rebuilt from the start constants times the snapped scale plus the horizontal
    // offset; for example, at scale 1.2 and offset 0 the box goes to BoxStartLeft times 1.2.
    const double s = LayoutScaleSnapped, x0 = LayoutOffsetX;
    Label1->Move(maze::BoxStartLeft * s + x0, maze::BoxStartTop * s, Label1->Width(), Label1->Height());
    Label1Text->setLeft(Label1->Left() + 60 * s);
    Label1Text->setTop(Label1->Top() + (Label1->Height() - Label1Text->Height()) / 2);
    Label20->Move(Label1->Left() + 120 * s, Label1->Top() + 480 * s, Label20->Width(), Label20->Height());
    Image2->Move(5280 * s + x0, 3840 * s, Image2->Width(), Image2->Height());
    for (int m = 0; m < 2; ++m)
        Monster1(m)->Move(maze::MonsterStarts[size_t(m)][0] * s + x0, maze::MonsterStarts[size_t(m)][1] * s,
                          Monster1(m)->Width(), Monster1(m)->Height());
    for (Control* c : std::initializer_list<Control*>{Monster1(0), Monster1(1), Label1, Label1Text, Image2, Label20})
        c->Tag = SetTagLeftTop(c->Tag, c->Left(), c->Top());
    changed();
    Timer1->setEnabled(true);
    SecondsLeft = 60;
    Label4->setCaption("60");
    KeysOn = true;
    Timer2->setEnabled(true);
    // Hides icons from LivesLeft upward; for example, 2 lives hides icon 2.
    for (int i = LivesLeft; i < 3; ++i) Image1(i)->setVisible(false);
    // With picture squares the prompt is replayed for the restarted round.
    if (pictureSquares_) PlayPrompt(MazePrompt(MazeQuestion));
}

void frmTextPacMan::placeLifeIcons() {
    // Only at snapped scale 1.2 do the life icons get size 480.
    if (LayoutScaleSnapped != 1.2) return;
    for (Image* life : Image1.members()) life->Move(life->Left(), life->Top(), 480, 480);
}

// Stretches the bottom and right blocks to the form's edges and sizes the left strip to end 15
// past the first wall's left edge.
void frmTextPacMan::fillMargins() {
    Shape1->Move(Shape1->Left(), Shape1->Top(), ScaleWidth(), ScaleHeight() - Shape1->Top());
    Shape2->Move(Shape2->Left(), Shape2->Top(), ScaleWidth() - Shape2->Left(), ScaleHeight());
    Shape2copy->Move(0, Shape2copy->Top(), Label2(0)->Left() + 15, Shape2copy->Height());
}

void frmTextPacMan::OnRelayout() {
    // Text squares are refitted after a relayout, skipping the hidden one.
    if (!pictureSquares_)
        for (int j = 0; j < 4; ++j)
            if (j != HiddenSquare) fitCaption(Label3Text(j), Label3(j));
    Label7->setAutoSize(true);
    if (promptKind_ == PromptKind::Text) fitCaption(Label1Text, Label1);
    fillMargins();
    centreCaption(Command2Label, Command2ShapeBot, Command2ShapeTop);
    centreCaption(Command1Label, Command1ShapeBot, Command1ShapeTop);
    placeLifeIcons();
    changed();
}

// Only these three count as game timers; Timer4 is the placement timer.
std::vector<Timer*> frmTextPacMan::GameTimers() const { return {Timer1, Timer2, Timer3}; }
