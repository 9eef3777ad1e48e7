/*
 * Runs the Maze II activity. The form builds a grid of letter cells, wall shapes, four chaser
 * images, a bar, lives, on-screen keys and picture buttons, while a maze::MazeGame holds all the
 * rules. Every key press and timer tick takes the same path: it calls a game method (key,
 * chaserTick, lockTick, barTick, flashTick), and then afterGameStep copies the game's board,
 * chasers, bar, score and timer flags back to the controls. syncTimers makes each timer's interval
 * and enabled state match the game, so the game decides which timers run. Form_Load turns the
 * activity down before any frame setup if the game reports an item it cannot use.
 */
#include "spellgames/frmMaze2.h"
#include "boardgames/BoardKit.h"
#include "platform/Basic.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/Shape.h"
#include "platform/Timer.h"
#include "shell/LayoutTag.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/TextFitting.h"
#include "spellgames/SpellGamePictures.h"
#include "spellgames/SpellingKit.h"
#include <QPointer>
#include <cmath>

using maze::CellCount;

const QColor frmMaze2::FormBack = QColor(192, 192, 255);   // &HFFC0C0

namespace {
const QColor MazeCellWhite(255, 255, 255);
const QColor MazeCellGreen(0, 255, 0);
const QColor MazeCellRed(255, 0, 0);
const QColor MazeLetterColour(128, 128, 255);   // &HFF8080
// The flash colours by Int(Rnd x 5): red, yellow, orange, dark red, white.
const QColor MazeFlashColours[5] = {QColor(255, 0, 0), QColor(255, 255, 0), QColor(255, 128, 0), QColor(128, 0, 0),
                                    QColor(255, 255, 255)};
// Design centre of the maze, above which the answer stands.
constexpr double MazeCentreX = 2400 + (480 * 14 + 435) / 2.0;
} // namespace

frmMaze2::frmMaze2() : PictureButtonFrameForm(QStringLiteral("frmMaze2")) { build(); }

void frmMaze2::build() {
    setCaption("Maze II");
    Move(0, 0, 12000, 8714);
    setBackColor(FormBack);
    KeyPreview = true;
    HelpText = -126;
    TimedGame = true;
    setFrontRule(FrontRule::ByKindCode);

    Shape1 = kit::MakeShape(this, "Shape1", -1, 2370, 2490, 7230, 5310,
                            {.backStyle = 1, .fillStyle = 0, .fill = QColor(224, 224, 224),
                             .back = QColor(224, 224, 224)});
    Shape1->setBorderWidth(2);
    // Each cell label is placed from its index by maze::CellLeft and maze::CellTop, and every cell
    // is the same size.
    for (int i = 0; i < CellCount; ++i) {
        Label* cell = kit::MakeLabel(this, "Label1", i, maze::CellLeft(i), maze::CellTop(i), maze::CellSide,
                                     maze::CellSide,
                                     {.font = "Arial", .size = 18, .bold = true, .fore = MazeLetterColour,
                                      .back = MazeCellWhite, .align = 2, .backStyle = 1});
        Label1.add(cell);
    }
    // Only element 0 of each wall array is made here, hidden and 45 square; Form_Load adds the
    // elements from 1 onward.
    for (const char* name : {"vertline", "horline"}) {
        Shape* s = kit::MakeShape(this, name, 0, 0, 0, 45, 45,
                                  {.backStyle = 1, .fillStyle = 0, .fill = QColor(0, 0, 0), .back = QColor(0, 0, 0),
                                   .visible = false});
        (QByteArray(name) == "vertline" ? vertline : horline).add(s);
    }
    for (int k = 0; k < 4; ++k) {
        auto* img = new Image(this, QStringLiteral("Image%1").arg(k + 1));
        img->setStretch(true);
        img->setPicture(spelling::pictures::Chaser(k + 1));
        const int home = maze::ChaserHomes[size_t(k)];
        img->Move(maze::CellLeft(home), maze::CellTop(home), maze::CellSide, maze::CellSide);
        // Only the first chaser shows at the start; after that placeChasers sets each one's
        // visibility from chaserJoined.
        img->setVisible(k == 0);
        (k == 0 ? Image1 : k == 1 ? Image2 : k == 2 ? Image3 : Image4) = img;
    }
    Shape2 = kit::MakeShape(this, "Shape2", -1, 1920, 2520, 135, 5295,
                            {.backStyle = 1, .fillStyle = 0, .fill = QColor(255, 0, 0), .back = QColor(255, 0, 0),
                             .borderStyle = 0});
    // Shape3 covers the same rectangle as the red Shape2; showBar later resizes it inside Shape2,
    // so the red shows around the bar.
    Shape3 = kit::MakeShape(this, "Shape3", -1, 1920, 2520, 135, 5295,
                            {.backStyle = 1, .fillStyle = 0, .fill = MazeLetterColour, .back = MazeLetterColour,
                             .borderStyle = 0});

    Label2 = kit::MakeLabel(this, "Label2", -1, 2400, 1800, 7155, 600,
                            {.font = "Arial", .size = 28, .bold = true, .align = 2, .backStyle = 0});
    Label2->setAutoSize(true);
    l5cover = kit::MakeLabel(this, "l5cover", -1, 1920, 480, 8055, 735,
                             {.back = MazeCellWhite, .backStyle = 1, .visible = false});
    Label5 = kit::MakeLabel(this, "Label5", -1, 1920, 480, 8055, 735,
                            {.font = "Arial", .size = 18, .bold = true, .align = 2, .backStyle = 0});
    Label8 = kit::MakeLabel(this, "Label8", -1, 5070, 90, 1755, 1695,
                            {.back = MazeCellWhite, .backStyle = 1, .visible = false});
    Image5 = new Image(this, "Image5");
    Image5->setStretch(true);
    Image5->Move(5100, 120, 1695, 1605);
    Image5->setVisible(false);
    for (int i = 0; i < 2; ++i) {
        // The second shape is inset by 30 on each side (4830, 1110, 2235 by 405), so the white
        // shape sits inside the grey one and leaves a 30-wide grey rim.
        Shape* s = kit::MakeShape(this, "Shape4", i, 4800 + 30 * i, 1080 + 30 * i, 2295 - 60 * i, 465 - 60 * i,
                                  {.backStyle = 1, .fillStyle = 0,
                                   .fill = i == 0 ? QColor(128, 128, 128) : MazeCellWhite,
                                   .back = i == 0 ? QColor(128, 128, 128) : MazeCellWhite, .visible = false});
        s->setShape(4);
        Shape4.add(s);
    }
    Label11 = kit::MakeLabel(this, "Label11", -1, 4800, 1140, 2295, 465,
                             {.font = "Arial", .size = 15.75, .bold = true, .align = 2, .backStyle = 0,
                              .visible = false});
    // The sound is set again only for the sound kind (1003) and only while the word index is
    // inside SoundPaths.
    Label11->Click = [this] {
        if (MediaPlayer1 && KindCode == 1003 && size_t(game.wordIndex) < SoundPaths.size())
            MediaPlayer1->setFileName(SoundPaths[size_t(game.wordIndex)]);
    };
    buildMediaPlayer({120, 8000});
    MediaPlayer1->setVisible(false);

    Label6 = kit::MakeLabel(this, "Label6", -1, 10440, 0, 1335, 375,
                            {.caption = "0", .font = "Arial", .size = 18, .bold = true, .fore = QColor(255, 255, 0),
                             .align = 1, .backStyle = 0});
    for (int i = 0; i < 3; ++i) {
        auto* life = new Image(this, "Image6", i);
        life->setStretch(true);
        life->setPicture(spelling::pictures::Life());
        life->Move(120 + 480 * i, 120, 360, 360);
        Image6.add(life);
    }

    // The on-screen keys: a panel, a white square under each, and the key.
    Label10 = kit::MakeLabel(this, "Label10", -1, 10440, 5280, 1215, 1215,
                             {.back = MazeLetterColour, .backStyle = 1});
    struct KeyPlace { double left, top; int code; };
    // The codes are the arrow keys (37 left, 38 up, 39 right, 40 down) and 90 for Z. Up sits above
    // down in the 10920 column, left and right are 360 to either side, and Z sits below.
    const KeyPlace keys[5] = {{10920, 5400, 38}, {10560, 5760, 37}, {10920, 5760, 40}, {11280, 5760, 39},
                              {10920, 6120, 90}};
    for (int i = 0; i < 5; ++i) {
        Label9.add(kit::MakeLabel(this, "Label9", i, keys[i].left, keys[i].top, 255, 255,
                                  {.back = MazeCellWhite, .backStyle = 1}));
    }
    auto arrow = [this](const char* name, const KeyPlace& p) {
        auto* img = new Image(this, name);
        img->setStretch(true);
        img->setPicture(spelling::pictures::Arrow(p.code));
        img->Move(p.left, p.top, 255, 255);
        // A click sends its key code through KeyInput, the same path a real key takes.
        img->Click = [this, code = p.code] { KeyInput(code); };
        return img;
    };
    Image9 = arrow("Image9", keys[0]);
    Image77 = arrow("Image77", keys[1]);
    Image88 = arrow("Image88", keys[2]);
    Image10 = arrow("Image10", keys[3]);
    Label7 = kit::MakeLabel(this, "Label7", -1, keys[4].left, keys[4].top, 255, 255,
                            {.caption = "Z", .font = "Arial", .size = 9.75, .bold = true, .fore = QColor(32, 64, 192),
                             .align = 2, .backStyle = 0});
    Label7->Click = [this] { KeyInput(90); };

    // The lambdas read Label4 and Label3 only when clicked, so it is fine that those labels are
    // created on the next lines.
    buildPictureButtons({10440, 7320}, {10440, 6840}, 1260, 360, QStringLiteral("Arial"),
                        [this] { Label4->Click(); }, [this] { Label3->Click(); });
    Label3 = kit::MakeLabel(this, "Label3", -1, 0, 0, 1215, 255, {.visible = false});
    Label4 = kit::MakeLabel(this, "Label4", -1, 0, 0, 1215, 255, {.visible = false});
    Label3->Click = [this] { RestartActivity(); };
    Label4->Click = [this] { ReturnToFront(); };

    buildCornerPictures({9960, 7320}, {9960, 6840});

    // These intervals are only starting values; syncTimers replaces the chaser intervals with
    // game.intervals.
    Timer1 = makeTimer(1, 800, [this] { Timer1_Timer(); });
    Timer2 = makeTimer(2, 900, [this] { Timer2_Timer(); });
    Timer3 = makeTimer(3, 1000, [this] { Timer3_Timer(); });
    Timer4 = makeTimer(4, 1100, [this] { Timer4_Timer(); });
    Timer5 = makeTimer(5, 1000, [this] { Timer5_Timer(); });
    Timer6 = makeTimer(6, 50, [this] { Timer6_Timer(); });
    Timer7 = makeTimer(7, 100, [this] { Timer7_Timer(); });
    // Timer8 has no tick handler here and is passed to the placement code instead of being a game
    // timer.
    Timer8 = makeTimer(8, 500);

    attachPlacementTimer(Timer8);
}

// Any index other than 0, 1 or 2 returns the fourth chaser; chaserTimer does the same with Timer4.
Image* frmMaze2::chaserImage(int k) const {
    return k == 0 ? Image1 : k == 1 ? Image2 : k == 2 ? Image3 : Image4;
}
Timer* frmMaze2::chaserTimer(int k) const {
    return k == 0 ? Timer1 : k == 1 ? Timer2 : k == 2 ? Timer3 : Timer4;
}

void frmMaze2::Form_Load() {
    // The random generator is seeded before the game is built, in case the new game draws random
    // numbers while it sets up.
    basic::Random::randomize();
    game = maze::MazeGame(AnswerItems, ItemCount, FileCharset());
    const int bad = game.unusableItem();
    // When a pair cannot be played, the form declines and returns before FrameLoadStart, so no
    // walls, captions or timers are set up.
    if (bad >= 0) {
        declined_ = true;
        DeclineActivity(ItemCount <= 0 ? QByteArray("no pairs to play")
                                       : "the answer \"" + AnswerItems[size_t(bad)] + "\" has no letter to zap");
        return;
    }
    FrameLoadStart(309);
    game.start();
    // The walls: one on the left and one on the top of every cell but the first.
    for (int i = 1; i < CellCount; ++i) {
        Shape* v = vertline.Load(i);
        Shape* h = horline.Load(i);
        // Each wall reaches 45 past the cell on both ends, so it covers the corners where walls
        // meet.
        v->Move(maze::CellLeft(i) - 45, maze::CellTop(i) - 45, 45, maze::CellSide + 90);
        h->Move(maze::CellLeft(i) - 45, maze::CellTop(i) - 45, maze::CellSide + 90, 45);
        v->ZOrder(0);
        h->ZOrder(0);
    }
    // The walls are raised first and the chasers after them, so the chasers draw over the walls
    // and the walls over the cells.
    for (int k = 0; k < 4; ++k) chaserImage(k)->ZOrder(0);
    Label3->setCaption(LabelText(102));
    // The return button's text depends on whether DirectActivityCode is set.
    Label4->setCaption(DirectActivityCode.isEmpty() ? LabelText(106) : LabelText(268));
    Label11->setCaption(LabelText(191) + " (X)");
    Image7Label->setCaption(Label4->Caption());
    Image8Label->setCaption(Label3->Caption());
    centrePictureCaptions();
    showWord(true);
    showWalls();
    showCells();
    placeChasers();
    showLives();
    showBar();
    FrameLoadEnd(true);
    // The timers are synced last, so no chaser moves before the board is on screen.
    syncTimers();
}

// --- showing the game ---------------------------------------------------------------------

void frmMaze2::fitAnswer(double maxWidth) {
    const double s = LayoutScale;
    Label2->setTop(1800 * s);
    // An answer of several lines keeps above the maze.
    spelling::ShrinkLabelToBox(Label2, maxWidth * s, Shape1->Top() - Label2->Top(), 28 * s);
    // The label is centred on MazeCentreX after it has been shrunk, using its final width.
    Label2->setLeft(LayoutOffsetX + MazeCentreX * s - Label2->Width() / 2);
}

void frmMaze2::showWord(bool firstWord) {
    Label2->setCaption(game.board.display);
    // The first word may be up to 11000 wide; later words are held to 10500.
    fitAnswer(firstWord ? 11000 : 10500);
    showPrompt(firstWord);
    // The flag is cleared so that afterGameStep does not show the same word again.
    game.wordChanged = false;
}

void frmMaze2::fitPrompt() {
    const double s = LayoutScale;
    Label5->setAutoSize(true);
    Label5->setWordWrap(true);
    Label5->setWidth(l5cover->Width());
    // The font is fitted to the cover's width less a 240 margin and to its height, with 28 as the
    // largest size.
    Label5->setFontSize(FitFontToBox(Label5->Caption(), std::round(l5cover->Width() - 240 * s),
                                     std::round(l5cover->Height()), std::round(28 * s), 1));
    // The width is set again after the font change, since auto-size may have changed it.
    Label5->setWidth(l5cover->Width());
    Label5->setLeft(l5cover->Left());
    // The prompt is centred vertically in its cover.
    Label5->setTop(l5cover->Top() + (l5cover->Height() - Label5->Height()) / 2);
}

void frmMaze2::showPrompt(bool firstWord) {
    const size_t w = size_t(game.wordIndex);
    // Kinds 1001 and 99 show a text prompt, 1002 a picture and 1003 a sound; any other kind shows
    // no prompt. An index past the end of a list gives an empty value.
    if (KindCode == 1001 || KindCode == 99) {
        Label8->setVisible(false);
        Image5->setVisible(false);
        if (!firstWord) Label5->setVisible(false);
        const QByteArray prompt = w < PromptItems.size() ? PromptItems[w] : QByteArray();
        Label5->setCaption(prompt);
        fitPrompt();
        // A prompt made only of spaces hides both the label and its cover.
        const bool shown = !basic::Trim(prompt).isEmpty();
        Label5->setVisible(shown);
        l5cover->setVisible(shown);
    } else if (KindCode == 1002) {
        Label5->setVisible(false);
        Label8->setVisible(true);
        Image5->setVisible(true);
        kit::LoadCellPicture(Image5, w < PicturePaths.size() ? PicturePaths[w] : QByteArray());
    } else if (KindCode == 1003) {
        Label5->setVisible(false);
        Label11->setVisible(true);
        Shape4(0)->setVisible(true);
        Shape4(1)->setVisible(true);
        MediaPlayer1->setFileName(w < SoundPaths.size() ? SoundPaths[w] : QByteArray());
    } else {
        Label5->setVisible(false);
    }
}

void frmMaze2::showCells() {
    for (int i = 0; i < CellCount; ++i) {
        Label* cell = Label1(i);
        cell->setCaption(game.board.captions[size_t(i)]);
        // The player's cell is green, or red when it is also the red cell; all other cells are
        // white. The colour is set only when it changes.
        const QColor back = i == game.playerCell ? (i == game.redCell ? MazeCellRed : MazeCellGreen) : MazeCellWhite;
        if (cell->BackColor() != back) cell->setBackColor(back);
    }
}

void frmMaze2::showWalls() {
    // Cell 0 has no walls, so the loop starts at 1, to match Form_Load.
    for (int i = 1; i < CellCount; ++i) {
        vertline(i)->setVisible(game.walls.vert[size_t(i)]);
        horline(i)->setVisible(game.walls.hor[size_t(i)]);
    }
}

void frmMaze2::placeChasers() {
    for (int k = 0; k < 4; ++k) {
        Image* img = chaserImage(k);
        const Label* cell = Label1(game.chaserCells[size_t(k)]);
        // A chaser is moved only when its cell changes, and then its Tag gets the new left and top
        // as well.
        if (img->Left() != cell->Left() || img->Top() != cell->Top()) {
            img->Move(cell->Left(), cell->Top(), cell->Width(), cell->Height());
            img->Tag = SetTagLeftTop(img->Tag, img->Left(), img->Top());
        }
        img->setVisible(game.chaserJoined[size_t(k)]);
    }
}

void frmMaze2::showBar() {
    const double s = LayoutScale;
    // The bar's top and height come from the game in design units and are scaled into Shape2's
    // area.
    Shape3->Move(Shape2->Left(), Shape2->Top() + game.barTop * s, Shape2->Width(), game.barHeight * s);
    Shape3->Tag = SetTagSize(SetTagLeftTop(Shape3->Tag, Shape3->Left(), Shape3->Top()), Shape3->Width(),
                             Shape3->Height());
    Shape3->setVisible(game.barShown);
}

void frmMaze2::showLives() {
    // While the flash runs, every life is hidden.
    for (int i = 0; i < 3; ++i) Image6(i)->setVisible(i < game.lives && !game.flashRunning);
}

void frmMaze2::syncTimers() {
    for (int k = 0; k < 4; ++k) {
        Timer* t = chaserTimer(k);
        if (t->Interval() != game.intervals[size_t(k)]) t->setInterval(game.intervals[size_t(k)]);
        if (t->Enabled() != game.chaserRunning[size_t(k)]) t->setEnabled(game.chaserRunning[size_t(k)]);
    }
    if (Timer5->Enabled() != game.lockRunning) Timer5->setEnabled(game.lockRunning);
    if (Timer6->Enabled() != game.flashRunning) Timer6->setEnabled(game.flashRunning);
    if (Timer7->Enabled() != game.barRunning) Timer7->setEnabled(game.barRunning);
}

void frmMaze2::afterGameStep() {
    // A new word needs the answer, the prompt and the walls redrawn. Otherwise only a changed
    // answer caption is set and centred again.
    if (game.wordChanged) {
        showWord(false);
        showWalls();
    } else if (Label2->Caption() != game.board.display) {
        // A zapped letter shows in the answer's own case; the line keeps its size.
        Label2->setCaption(game.board.display);
        Label2->setLeft(LayoutOffsetX + MazeCentreX * LayoutScale - Label2->Width() / 2);
    }
    showCells();
    placeChasers();
    showBar();
    Label6->setCaption(QByteArray::number(qlonglong(game.score)));
    syncTimers();
}

// --- input and timers ----------------------------------------------------------------------

void frmMaze2::Form_KeyDown(int& keyCode, int) {
    const int code = keyCode;
    // The code is copied first, so zeroing keyCode (which stops the arrows, X and Z going on to
    // other controls) does not change what KeyInput receives.
    if ((code >= 37 && code <= 40) || code == 88 || code == 90) keyCode = 0;
    KeyInput(code);
}

void frmMaze2::KeyInput(int keyCode) {
    // While the game is not taking keys, all input is ignored, including X.
    if (!game.keysTaken()) return;
    if (keyCode == 88) {
        if (KindCode == 1003) Label11->Click();
        return;
    }
    // Only the arrows and Z reach the game.
    if (!((keyCode >= 37 && keyCode <= 40) || keyCode == 90)) return;
    game.key(keyCode);
    afterGameStep();
}

void frmMaze2::chaserTimerTick(int k) {
    // While the form is minimised, the tick does nothing, so the game does not advance.
    if (PausedWhileMinimised()) return;
    game.chaserTick(k);
    afterGameStep();
}

void frmMaze2::Timer5_Timer() {
    if (PausedWhileMinimised()) return;
    game.lockTick();
    afterGameStep();
}

void frmMaze2::Timer7_Timer() {
    if (PausedWhileMinimised()) return;
    game.barTick();
    afterGameStep();
}

void frmMaze2::Timer6_Timer() {
    if (PausedWhileMinimised()) return;
    // A colour index from 0 to 4 means the flash is still running; a negative value means it has
    // ended.
    const int colour = game.flashTick();
    if (colour >= 0) {
        setBackColor(MazeFlashColours[colour]);
        return;
    }
    // The flash is over: a life is gone.
    setBackColor(FormBack);
    showLives();
    afterGameStep();
    if (game.gameOverNow) {
        // The flag is cleared before the message, so the game-over box shows only once.
        game.gameOverNow = false;
        ShowOwnMessageBox(this, LabelText(157), "Quillomat", "Okay", " ", " ", " ", "");
        return;
    }
    // After a lost life, the sound kind sets the current word's sound again.
    if (KindCode == 1003) {
        const size_t w = size_t(game.wordIndex);
        MediaPlayer1->setFileName(w < SoundPaths.size() ? SoundPaths[w] : QByteArray());
    }
}

// --- frame -----------------------------------------------------------------------------------

void frmMaze2::OnRelayout() {
    // A relayout always refits with the first word's 11000 width.
    fitAnswer(11000);
    if (KindCode == 1001 || KindCode == 99) fitPrompt();
    Image7Label->setAutoSize(true);
    Image8Label->setAutoSize(true);
    centrePictureCaptions();
}

std::vector<Timer*> frmMaze2::GameTimers() const {
    // Timer8 is left out, so stopping the game timers does not stop it.
    return {Timer1, Timer2, Timer3, Timer4, Timer5, Timer6, Timer7};
}

void frmMaze2::Form_Unload(int&) {
    // Closing the form stops every game timer, so no tick can run on a form that is unloading.
    for (Timer* t : GameTimers())
        if (t) t->setEnabled(false);
}
