/*
 * Runs the Word Snake spelling game: a ten-column grid of letter cells hides the answer along a
 * path, and the player drags across neighbouring cells to fill the masked answer one mark at a
 * time. Form_Load draws the word order and declines the activity when there are no words or an
 * answer has no letter to hide; setUpWord then lays out each word's letters, prompt and small map
 * of its path. Timer2 ticks each second for the points and may show the map or flash the path's
 * first cell; when it signals a reveal, Timer3 fills the answer along the path and shows the Next
 * button. A correct drag stops Timer2 and starts the crawl on Timer4, and Timer1 loads the next
 * word or ends the game. Live state sits in controls: Label4 holds the points, Label5 the score,
 * Label8 the word counter, and a yellow cell back marks a taken cell.
 */
#include "spellgames/frmSnake.h"
#include "boardgames/BoardKit.h"
#include "platform/Basic.h"
#include "platform/Colors.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/Picture.h"
#include "platform/Shape.h"
#include "platform/Timer.h"
#include "shell/LayoutTag.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "spellgames/SpellingKit.h"
#include "wordgames/SnakeBoard.h"
#include <algorithm>

// Q_INIT_RESOURCE cannot be used inside a namespace, so it sits in this file-level function that
// snakeFace calls.
static void initSnakeFacePicture() { Q_INIT_RESOURCE(SnakeFace); }

namespace snakesnake = wordgames::snake;

namespace {
// Colours as long colour values.
enum SnakeColour : long {
    SnakeWhite = 0xFFFFFF,
    SnakeYellow = 0x00FFFF,
    SnakeGreen = 0x00FF00,
    SnakeLetterColour = 0xFF8080,
    SnakeBand = 0x992D96,
    SnakeFormBack = 0x5E1B63,
};
// Map circle i sits at (480 + 255*(i%10), 4680 + 255*(i/10)), so circle 23 is at (1245, 5190).
constexpr double SnakeMapLeft = 480;
constexpr double SnakeMapTop = 4680;
constexpr double SnakeMapCircle = 255;
constexpr double SnakeTextCentre = 6000;
constexpr double SnakeAnswerTop = 1800;
constexpr double SnakePromptTop = 600;

// The resource is registered on the first call only; every call renders the picture afresh at 64
// by 64.
QPixmap snakeFace() {
    static bool loaded = false;
    if (!loaded) {
        initSnakeFacePicture();
        loaded = true;
    }
    return RenderSvgPicture(QStringLiteral(":/spellgames-snake/face.svg"), 64, 64);
}
} // namespace

frmSnake::frmSnake() : GameFrameForm(QStringLiteral("frmSnake")) { build(); }

void frmSnake::build() {
    setCaption("Word Snake");
    Move(0, 0, 12000, 8714);
    setBackColor(LongToColor(SnakeFormBack));
    HelpText = -124;
    TimedGame = true;
    RestartNoticeText = 477;
    setFrontRule(FrontRule::ByKindCode);

    // The band behind the grid; Form_Load and OnRelayout stretch it to the full scale width and
    // send it to the back.
    Shape4 = kit::MakeShape(this, "Shape4", -1, 0, 2520, 12000, 5295,
                            {.backStyle = 1, .fillStyle = 0, .fill = LongToColor(SnakeBand),
                             .back = LongToColor(SnakeBand), .borderStyle = 0});
    for (int i = 0; i < snakesnake::GridCells; ++i) {
        // Cells are laid out row by row, ten to a row: cell i is in column i%10 and row i/10.
        Label* cell = kit::MakeLabel(this, "Label1", i, snakesnake::GridLeft + snakesnake::CellPitch * (i % 10),
                                     snakesnake::GridTop + snakesnake::CellPitch * (i / 10), snakesnake::CellSize,
                                     snakesnake::CellSize,
                                     {.font = "Arial", .size = 18, .bold = true, .fore = LongToColor(SnakeLetterColour),
                                      .back = LongToColor(SnakeWhite), .align = 2, .backStyle = 1});
        Label1.add(cell);
    }
    // White frame around the map, shown when Timer2 reports showMap.
    Shape3 = kit::MakeShape(this, "Shape3", -1, 450, 4650, 2600, 2600, {.backStyle = 0, .visible = false});
    Shape3->setBorderColor(LongToColor(SnakeWhite));
    Shape3->setBorderWidth(2);
    for (int i = 0; i < snakesnake::GridCells; ++i) {
        // One map circle per grid cell, all hidden; setUpWord colours the path's circles yellow.
        Shape* map = kit::MakeShape(this, "Shape1", i, SnakeMapLeft + SnakeMapCircle * (i % 10),
                                    SnakeMapTop + SnakeMapCircle * (i / 10), SnakeMapCircle, SnakeMapCircle,
                                    {.fillStyle = 0, .fill = LongToColor(SnakeWhite), .borderStyle = 0,
                                     .visible = false});
        map->setShape(3);
        Shape1.add(map);
    }
    Image3 = new Image(this, "Image3");
    Image3->setStretch(true);
    Image3->setPicture(snakeFace());
    // The face overlaps the first map circle by 25 twips on the top and left.
    Image3->Move(SnakeMapLeft - 25, SnakeMapTop - 25, 300, 300);
    Image3->setVisible(false);
    // Body segments for the crawl, indexed from 1 to SnakeWindow.
    for (int i = 1; i <= spelling::snakeword::SnakeWindow; ++i) {
        Shape* body = kit::MakeShape(this, "Shape2", i, snakesnake::GridLeft, snakesnake::GridTop,
                                     snakesnake::CellSize, snakesnake::CellSize,
                                     {.fillStyle = 0, .fill = LongToColor(SnakeYellow), .visible = false});
        body->setShape(3);
        body->setBorderColor(LongToColor(0x008080));
        Shape2.add(body);
    }
    Image4 = new Image(this, "Image4");
    Image4->setStretch(true);
    Image4->setPicture(snakeFace());
    Image4->Move(snakesnake::GridLeft - 30, snakesnake::GridTop - 30, 495, 495);
    Image4->setVisible(false);

    // Image1 lies over the whole grid and takes all mouse input; CellAt maps its coordinates to a
    // cell, and disabling it blocks drags.
    Image1 = new Image(this, "Image1");
    Image1->Move(snakesnake::GridLeft, snakesnake::GridTop, 4620, 4620);
    Image1->MouseDown = [this](int button, int, double x, double y) { GridMouseDown(button, x, y); };
    Image1->MouseMove = [this](int button, int, double x, double y) { GridMouseMove(button, x, y); };
    Image1->MouseUp = [this](int, int, double, double) { GridMouseUp(); };

    Label2 = kit::MakeLabel(this, "Label2", -1, 5850, SnakeAnswerTop, 300, 600,
                            {.font = "Arial", .size = 28, .bold = true, .fore = LongToColor(SnakeWhite),
                             .backStyle = 0});
    Label2->setAutoSize(true);
    Label3 = kit::MakeLabel(this, "Label3", -1, 5115, SnakePromptTop, 300, 600,
                            {.font = "Arial", .size = 28, .bold = true, .back = LongToColor(SnakeWhite),
                             .backStyle = 1, .visible = false});
    Label3->setAutoSize(true);
    Image2 = new Image(this, "Image2");
    Image2->setStretch(true);
    Image2->Move(5040, 120, 1815, 1815);
    Image2->setVisible(false);
    buildMediaPlayer({120, 8000});
    MediaPlayer1->setVisible(false);

    auto scoreLabel = [this](const char* name, double top, long colour, const QByteArray& text) {
        // Each score label spans from x 9120 to 11535, a width of 2415 twips, right in the
        // right-hand column.
        return kit::MakeLabel(this, name, -1, 9120, top, 11535 - 9120, 435,
                              {.caption = text, .font = "Arial", .size = 18, .bold = true, .fore = LongToColor(colour),
                               .align = 1, .backStyle = 0});
    };
    // Label5 is the score, Label4 the points still on offer for this word, Label8 the counter
    // "word/words".
    Label5 = scoreLabel("Label5", 3240, SnakeWhite, "0");
    Label4 = scoreLabel("Label4", 3840, 0xFFC0FF, "400");
    Label8 = scoreLabel("Label8", 4440, SnakeWhite, "1/1");

    Command3 = new CommandButton(this, "Command3");
    Command3->Move(5280, 7350, 1455, 375);
    Command3->setVisible(false);
    Command3->Click = [this] { NextClick(); };
    // When Command3 loses focus while the form is visible, the focus moves to blankbutton.
    Command3->LostFocus = [this] {
        if (blankbutton && Visible()) blankbutton->SetFocus();
    };
    blankbutton = new CommandButton(this, "blankbutton");
    blankbutton->Move(10445, 7355, 1085, 365);
    cmdless = new CommandButton(this, "cmdless");
    cmdless->setCaption("-");
    cmdless->Move(10440, 6390, 495, 375);
    cmdmore = new CommandButton(this, "cmdmore");
    cmdmore->setCaption("+");
    cmdmore->Move(11040, 6390, 495, 375);
    buildCommandButtons(Command2, {10440, 6870}, Command1, {10440, 7350});
    buildCornerPictures({9840, 7350}, {9360, 7350});

    Timer1 = makeTimer(1, 1500, [this] { Timer1_Timer(); });
    Timer2 = makeTimer(2, 1000, [this] { Timer2_Timer(); });
    Timer3 = makeTimer(3, 300, [this] { Timer3_Timer(); });
    Timer4 = makeTimer(4, 500, [this] { Timer4_Timer(); });
    // Timer5 gets no tick handler here; it is handed over as the placement timer and is not among
    // GameTimers.
    Timer5 = makeTimer(5, 500);

    attachBlankButton(blankbutton);
    attachCaptionButton(Command3, 167);
    attachItemButtons(cmdless, cmdmore, ItemStep::ByEight);
    attachPlacementTimer(Timer5);
}

std::vector<Timer*> frmSnake::GameTimers() const { return {Timer1, Timer2, Timer3, Timer4}; }

// A caption that is not a number reads as 0.
int frmSnake::Points() const { return Label4->Caption().toInt(); }

// word is a position in the play order; SnakeItems maps it to an item, and KindCode picks the
// list: 1002 picture paths, 1003 sound paths, anything else prompt texts. Any index out of range
// gives an empty prompt.
QByteArray frmSnake::SnakePrompt(size_t word) const {
    if (word >= SnakeItems.size()) return QByteArray();
    const size_t i = size_t(SnakeItems[word]);
    const TextsRef list = KindCode == 1002 ? TextsRef(PicturePaths) : KindCode == 1003 ? TextsRef(SoundPaths) : TextsRef(PromptItems);
    return i < list.size() ? list[i] : QByteArray();
}

QByteArray frmSnake::SnakeAnswer(size_t word) const {
    if (word >= SnakeItems.size()) return QByteArray();
    const size_t i = size_t(SnakeItems[word]);
    return i < AnswerItems.size() ? AnswerItems[i] : QByteArray();
}

int frmSnake::WordsUsed() const {
    int n = 0;
    for (bool u : SnakeWordUsed) n += u ? 1 : 0;
    return n;
}

void frmSnake::Form_Load() {
    // ItemsInPlay is held to 0..ItemCount, so 12 in play with 8 items gives 8 words.
    SnakeWordCount = std::clamp(ItemsInPlay, 0, ItemCount);
    basic::Random::randomize();
    SnakeItems = spelling::snakeword::DrawSnakeItems(SnakeWordCount, ItemCount);
    SnakeWordUsed.assign(SnakeItems.size(), false);
    const QByteArray alphabet = spelling::GuessableLetters(FileCharset());
    if (SnakeItems.empty()) {
        declined_ = true;
        DeclineActivity("no pairs to play");
        return;
    }
    // Every answer is checked before any layout starts; the first one with no letter to hide
    // declines the whole activity.
    for (size_t w = 0; w < SnakeItems.size(); ++w)
        if (const QByteArray a = SnakeAnswer(w); spelling::AnswerUnusable(a, alphabet)) {
            declined_ = true;
            DeclineActivity("the answer \"" + a + "\" has no letter to hide");
            return;
        }
    FrameLoadStart(311);
    // No cell traced yet, so the first take needs a mouse down.
    LastTracedCell = -1;
    Label8->setCaption("1/" + QByteArray::number(SnakeWordCount));
    setUpWord(true);
    Label4->setCaption("400");
    FrameLoadEnd(true);
    // The band is stretched only after FrameLoadEnd, and the new place is kept in its Tag.
    Shape4->Move(0, Shape4->Top(), ScaleWidth(), Shape4->Height());
    Shape4->ZOrder(1);
    spelling::KeepPlaceInTag(Shape4);
    // Points start ticking only once the first word is fully set up.
    Timer2->setEnabled(true);
}

void frmSnake::Form_Unload(int&) {
    for (Timer* t : GameTimers()) t->setEnabled(false);
}

void frmSnake::showPrompt(bool atLoad, size_t word) {
    const double s = LayoutScale;
    const QByteArray prompt = SnakePrompt(word);
    if (KindCode == 1002) {
        Label3->setVisible(false);
        kit::LoadCellPicture(Image2, prompt);
        Image2->setVisible(true);
        // The answer goes 60 scaled twips below the picture.
        Label2->setTop(Image2->Top() + Image2->Height() + 60 * s);
        Label2->Tag = SetTagTop(Label2->Tag, Label2->Top());
        if (atLoad) {
            // The answer sits below the picture: the band gives it room.
            Shape4->Move(Shape4->Left(), Shape4->Top() + 60, Shape4->Width(), Shape4->Height() - 60);
        }
    } else if (KindCode == 1003) {
        Label3->setVisible(false);
        MediaPlayer1->setVisible(true);
        MediaPlayer1->setFileName(prompt);
    } else {
        // A text prompt is shown only when it has something besides blanks.
        Label3->setVisible(false);
        Label3->setCaption(prompt);
        Label3->setVisible(!basic::Trim(prompt).isEmpty());
    }
}

// Height between the answer's top and the band, e.g. 2520 - 1800 = 720 at design size.
double frmSnake::answerRoom() const { return Shape4->Top() - Label2->Top(); }

void frmSnake::fitTexts(bool atLoad) {
    const double s = LayoutScale;
    // Width limit in design twips: 10500 at load and on relayout, 11000 between words.
    const double limit = atLoad ? 10500 : 11000;
    // A prompt or answer of several lines keeps above the next thing down:
    // the answer above the band, the prompt above the answer.
    spelling::ShrinkLabelToBox(Label2, limit * s, answerRoom(), 28 * s);
    Label2->setLeft(LayoutOffsetX + SnakeTextCentre * s - Label2->Width() / 2);
    Label2->Tag = SetTagFontSize(SetTagLeftTop(Label2->Tag, Label2->Left(), Label2->Top()), Label2->FontSize());
    // Only text prompts are fitted, and a prompt may reach down no further than the answer's top.
    if (KindCode == 1001 || KindCode == 99) {
        spelling::ShrinkLabelToBox(Label3, limit * s, Label2->Top() - Label3->Top(), 28 * s);
        Label3->setLeft(LayoutOffsetX + SnakeTextCentre * s - Label3->Width() / 2);
        Label3->Tag = SetTagFontSize(SetTagLeftTop(Label3->Tag, Label3->Left(), Label3->Top()), Label3->FontSize());
    }
}

void frmSnake::setUpWord(bool atLoad) {
    const double s = LayoutScale;
    wordIndex_ = spelling::snakeword::NextSnakeWord(SnakeWordUsed);
    // A negative index means no unused word is left, and the display is left as it is.
    if (wordIndex_ < 0) return;
    Word = spelling::snakeword::SetUpSnakeWord(SnakeAnswer(size_t(wordIndex_)), FileCharset());
    PathCells = Word.grid.path;
    TracedCells.clear();
    Crawl.reset();
    // Each cell shows one byte of the word's grid letters.
    for (int i = 0; i < snakesnake::GridCells; ++i) Label1(i)->setCaption(QByteArray(1, Word.grid.letters[size_t(i)]));
    Label2->setCaption(Word.masked);
    showPrompt(atLoad, size_t(wordIndex_));
    fitTexts(atLoad);
    NextMarkPosition = spelling::snakeword::SnakeNextMark(Word.masked);
    // Every map circle goes back to white and hidden before the new path's circles turn yellow;
    // Timer2 shows them later.
    for (Shape* c : Shape1.members()) {
        c->setFillColor(LongToColor(SnakeWhite));
        c->setVisible(false);
    }
    for (int c : PathCells) Shape1(c)->setFillColor(LongToColor(SnakeYellow));
    if (!PathCells.empty()) {
        Shape* head = Shape1(PathCells.front());
        Image3->Move(head->Left() - 25 * s, head->Top() - 25 * s, Image3->Width(), Image3->Height());
        spelling::KeepPlaceInTag(Image3);
    }
    Image3->setVisible(false);
}

// --- the drag ------------------------------------------------------------------------------

int frmSnake::CellAt(double x, double y) const { return snakesnake::CellUnder(Label1, Image1, x, y); }

QPointF frmSnake::CellCentre(int cell) const { return snakesnake::CellCentreIn(Label1, Image1, cell); }

// Only a line wider than 11000 scaled twips is shrunk; a smaller font stays until fitTexts runs
// again.
void frmSnake::showDisplay(const QByteArray& text) {
    // Found letters are wider than the marks: the line shrinks to stay in
    // view and stays centred.
    const double s = LayoutScale;
    Label2->setCaption(text);
    if (Label2->Width() > 11000 * s) spelling::ShrinkLabelToBox(Label2, 11000 * s, answerRoom(), Label2->FontSize());
    Label2->setLeft(LayoutOffsetX + SnakeTextCentre * s - Label2->Width() / 2);
    Label2->Tag = SetTagFontSize(SetTagLeftTop(Label2->Tag, Label2->Left(), Label2->Top()), Label2->FontSize());
}

// If NextMarkPosition is 1 and the cell holds 'a', byte 1 of the display becomes 'a' and the
// search for the next mark starts at 2. With no mark left or an empty cell, nothing changes.
void frmSnake::takeCell(int c) {
    QByteArray display = Label2->Caption();
    const QByteArray letter = Label1(c)->Caption();
    if (NextMarkPosition < 0 || NextMarkPosition >= display.size() || letter.isEmpty()) return;
    display[NextMarkPosition] = letter[0];
    showDisplay(display);
    // The yellow back marks the cell as taken, so later moves and mouse downs skip it.
    Label1(c)->setBackColor(LongToColor(SnakeYellow));
    TracedCells.push_back(c);
    LastTracedCell = c;
    NextMarkPosition = spelling::snakeword::SnakeNextMark(display, NextMarkPosition + 1);
}

void frmSnake::restoreDisplay() {
    // Only yellow cells are whitened; green cells from a reveal keep their colour.
    for (Label* c : Label1.members())
        if (c->BackColor() == LongToColor(SnakeYellow)) c->setBackColor(LongToColor(SnakeWhite));
    showDisplay(Word.masked);
    NextMarkPosition = spelling::snakeword::SnakeNextMark(Word.masked);
}

void frmSnake::GridMouseDown(int, double x, double y) {
    // Drags are ignored while Timer1 or Timer3 runs or while Image1 is disabled.
    if (Timer1->Enabled() || Timer3->Enabled() || !Image1->Enabled()) return;
    // A drag starts afresh, also when the release of the last one was lost.
    restoreDisplay();
    TracedCells.clear();
    LastTracedCell = -1;
    const int c = CellAt(x, y);
    // CellAt returns a negative value outside the grid, and only a white cell can be taken.
    if (c >= 0 && Label1(c)->BackColor() == LongToColor(SnakeWhite)) takeCell(c);
}

void frmSnake::GridMouseMove(int button, double x, double y) {
    if (Timer1->Enabled() || Timer3->Enabled() || !Image1->Enabled()) return;
    // Only moves with the left button held count, and only while a mark is still open.
    if (button != 1 || NextMarkPosition < 0) return;
    const int c = CellAt(x, y);
    if (c < 0 || Label1(c)->BackColor() != LongToColor(SnakeWhite)) return;
    // One step left, right, up or down: a row's end and the next row's start are not neighbours.
    if (snakesnake::Orthogonal(LastTracedCell, c)) takeCell(c);
}

void frmSnake::GridMouseUp() {
    if (Timer1->Enabled() || Timer3->Enabled() || !Image1->Enabled()) return;
    // A traced word that does not spell the answer throws away the whole drag.
    if (!spelling::snakeword::SnakeSpellsAnswer(Label2->Caption(), Word.answer, FileCharset())) {
        restoreDisplay();
        TracedCells.clear();
        return;
    }
    showDisplay(Word.answer);
    // The points still on offer are added to the score.
    Label5->setCaption(QByteArray::number(Label5->Caption().toInt() + Points()));
    if (!PathCells.empty()) snakesnake::MarkHead(Label1(PathCells.front()), 0, LongToColor(SnakeLetterColour));
    Timer2->setEnabled(false);
    // The crawl follows the route the player traced, not the grid's own path.
    PathCells = TracedCells;
    snakesnake::StartCrawl(Crawl, PathCells, Label1, Label4, Image1, Timer4);
    placeCrawl();
}

void frmSnake::placeCrawl() {
    if (Crawl) snakesnake::PlaceCrawl(*Crawl, Shape2, Label1, Image4, LayoutScale);
}

// --- timers ----------------------------------------------------------------------------------

void frmSnake::Timer2_Timer() {
    if (PausedWhileMinimised()) return;
    // Each second SnakeTick gives the new points and says whether to reveal, show the map or flash
    // the first path cell.
    const snakesnake::SnakeSecond r = snakesnake::SnakeTick(Points(), QByteArray(), false);
    // A reveal stops the points and starts Timer3 from step 0.
    if (r.reveal) {
        Timer2->setEnabled(false);
        RevealStep = 0;
        Timer3->setEnabled(true);
        return;
    }
    Label4->setCaption(QByteArray::number(r.points));
    if (r.showMap) {
        for (int c : PathCells) Shape1(c)->setVisible(true);
        Shape3->setVisible(true);
        Image3->setVisible(true);
        Image3->ZOrder(0);
    }
    if (r.flash >= 0 && !PathCells.empty())
        snakesnake::MarkHead(Label1(PathCells.front()), r.flash, LongToColor(SnakeLetterColour));
}

void frmSnake::Timer3_Timer() {
    if (PausedWhileMinimised()) return;
    // Step 1 clears the board and display; steps 1 to LetterCount each turn the next path cell
    // green and write its letter into the next mark, with '?' for an empty cell.
    ++RevealStep;
    if (RevealStep == 1) {
        Image1->setEnabled(false);
        for (Label* c : Label1.members()) {
            c->setBackColor(LongToColor(SnakeWhite));
            c->setBorderStyle(0);
            c->setForeColor(LongToColor(SnakeLetterColour));
        }
        TracedCells.clear();
        showDisplay(Word.masked);
        NextMarkPosition = spelling::snakeword::SnakeNextMark(Word.masked);
    }
    if (RevealStep <= LetterCount()) {
        const int c = PathCells[size_t(RevealStep - 1)];
        Label1(c)->setBackColor(LongToColor(SnakeGreen));
        QByteArray display = Label2->Caption();
        if (NextMarkPosition >= 0 && NextMarkPosition < display.size()) {
            display[NextMarkPosition] = Label1(c)->Caption().isEmpty() ? '?' : Label1(c)->Caption()[0];
            showDisplay(display);
            NextMarkPosition = spelling::snakeword::SnakeNextMark(display, NextMarkPosition + 1);
        }
        return;
    }
    Timer3->setEnabled(false);
    const double s = LayoutScale;
    // The Next button goes 30 scaled twips below the grid, as wide as the grid plus 15 scaled
    // twips.
    Command3->Move(Image1->Left(), Image1->Top() + Image1->Height() + 30 * s, Image1->Width() + 15 * s,
                   Command3->Height());
    Command3->Tag = SetTagWidth(SetTagLeftTop(Command3->Tag, Command3->Left(), Command3->Top()), Command3->Width());
    Command3->setVisible(true);
    Command3->SetFocus();
}

void frmSnake::NextClick() {
    Command3->setVisible(false);
    // The next word loads on Timer1's next tick, 1500 ms later.
    Timer1->setEnabled(true);
}

void frmSnake::Timer4_Timer() {
    if (PausedWhileMinimised() || !Crawl) return;
    snakesnake::StepCrawl(*Crawl, Shape2, Label1, Image4, LayoutScale, Timer4, Timer1);
}

void frmSnake::Timer1_Timer() {
    if (PausedWhileMinimised()) return;
    // Once every word's flag is set, the game ends with the closing message.
    if (WordsUsed() >= int(SnakeWordUsed.size())) {
        Timer1->setEnabled(false);
        showGameOver();
        return;
    }
    Label8->setCaption(QByteArray::number(WordsUsed() + 1) + "/" + QByteArray::number(SnakeWordCount));
    // Every cell is blanked and set back to white with letter-coloured text before the new word
    // fills it.
    for (Label* c : Label1.members()) {
        c->setCaption(QByteArray());
        c->setBackColor(LongToColor(SnakeWhite));
        c->setBorderStyle(0);
        c->setForeColor(LongToColor(SnakeLetterColour));
    }
    Label2->setCaption(QByteArray());
    for (Shape* b : Shape2.members()) b->setVisible(false);
    setUpWord(false);
    Shape3->setVisible(false);
    Image4->setVisible(false);
    // Each word starts again at 400 points, and Timer2 and dragging resume; Timer1 then stops
    // itself.
    Label4->setCaption("400");
    Timer2->setEnabled(true);
    Image1->setEnabled(true);
    Timer1->setEnabled(false);
}

void frmSnake::showGameOver() { ShowOwnMessageBox(this, LabelText(157), "Quillomat", "Okay", " ", " ", " ", ""); }

void frmSnake::OnRelayout() {
    // Relayout fits the texts with the load width limit and stretches the band to the new scale
    // width.
    fitTexts(true);
    Shape4->Move(0, Shape4->Top(), ScaleWidth(), Shape4->Height());
    Shape4->ZOrder(1);
    spelling::KeepPlaceInTag(Shape4);
}
