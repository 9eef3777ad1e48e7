/*
 * Runs the Word Snake game on a mix-and-gap text. build() makes the grid labels, a hidden hint
 * map, the crawl circles, two rings, the score labels and the timers, and Form_Load builds the
 * first turn. Each turn, BuildSnakeTurn picks a stretch, hides some of its letters and lays them
 * along a path of grid cells. The pupil drags across neighbouring white cells, filling the line's
 * marks in order. A correct trace on mouse-up starts the crawl (Timer4), which hands over to the
 * next-turn timer (Timer1); the clock (Timer2) drains points and may start the reveal (Timer3).
 */
#include "wordgames/SnakeForm.h"
#include "platform/Basic.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Shape.h"
#include "platform/Timer.h"
#include "shell/LayoutTag.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/TextFitting.h"
#include "wordgames/LetterTable.h"
#include "wordgames/SnakeBoard.h"
#include "wordgames/WordGamePictures.h"
#include <QPointer>
#include <QTimer>

namespace wordgames {

namespace {
QColor snakeColour(long v) { return LongToColor(v); }
constexpr long SnakeWhite = 0xFFFFFF;
constexpr long SnakeYellow = 0x00FFFF;
constexpr long SnakeGreen = 0x00FF00;
constexpr long SnakeCellText = 0x404040;
constexpr double SnakeMapLeft = 480;
constexpr double SnakeMapTop = 4680;
// The hint map is a small copy of the grid: circle i sits in column i % GridSide and row i /
// GridSide, one circle size apart.
constexpr double SnakeCircle = 255;
} // namespace

frmMagSnake::frmMagSnake() : WordGameForm(QStringLiteral("frmMagSnake"), TextSource::MixGap) { build(); }

void frmMagSnake::build() {
    setCaption("Word Snake");
    Move(0, 0, 12000, 8714);
    setBackColor(snakeColour(0x188562));
    HelpText = -124;
    TimedGame = true;
    RestartNoticeText = 477;

    Shape4 = new Shape(this, "Shape4");
    Shape4->setFillStyle(0);
    Shape4->setFillColor(snakeColour(0x1DAF80));
    Shape4->setBorderStyle(0);
    Shape4->Move(0, 2280, 12000, 5535);

    for (int i = 0; i < snake::GridCells; ++i) {
        auto* cell = new Label(this, "Label1", i);
        cell->setBackStyle(1);
        cell->setBackColor(snakeColour(SnakeWhite));
        cell->setForeColor(snakeColour(SnakeCellText));
        cell->setAlignment(2);
        cell->setFontBold(true);
        cell->setFontSize(18);
        // Cells go row by row, CellPitch apart: with the 10-wide grid, cell 23 is in row 2, column
        // 3.
        cell->Move(snake::GridLeft + snake::CellPitch * (i % snake::GridSide), snake::GridTop + snake::CellPitch * (i / snake::GridSide), snake::CellSize, snake::CellSize);
        Label1.add(cell);
    }
    for (int i = 0; i < snake::GridCells; ++i) {
        auto* map = new Shape(this, "Shape1", i);
        map->setShape(3);
        map->setFillStyle(0);
        map->setFillColor(snakeColour(SnakeWhite));
        map->setBorderStyle(0);
        map->Move(SnakeMapLeft + SnakeCircle * (i % snake::GridSide), SnakeMapTop + SnakeCircle * (i / snake::GridSide),
                  SnakeCircle, SnakeCircle);
        map->setVisible(false);
        Shape1.add(map);
    }
    Shape3 = new Shape(this, "Shape3");
    Shape3->setBorderColor(snakeColour(SnakeWhite));
    Shape3->setBorderWidth(2);
    Shape3->Move(450, 4650, 2600, 2600);
    Shape3->setVisible(false);
    Image3 = new Image(this, "Image3");
    Image3->setStretch(true);
    Image3->setPicture(pictures::Ring());
    // The map ring starts 25 units up and to the left of the first map circle, the same offset
    // BuildSnakeTurn uses when it moves the ring onto the path's first circle.
    Image3->Move(SnakeMapLeft - 25, SnakeMapTop - 25, 300, 300);
    Image3->setVisible(false);
    for (int i = 0; i < snake::GridCells; ++i) {
        auto* body = new Shape(this, "Shape2", i);
        body->setShape(3);
        body->setFillStyle(0);
        body->setFillColor(snakeColour(SnakeYellow));
        body->setBorderColor(snakeColour(0x008080));
        // Body circles start on their map circles; PlaceCrawl later moves them onto grid cells at
        // cell size.
        body->Move(Shape1(i)->Left(), Shape1(i)->Top(), SnakeCircle, SnakeCircle);
        body->setVisible(false);
        Shape2.add(body);
    }
    Image4 = new Image(this, "Image4");
    Image4->setStretch(true);
    Image4->setPicture(pictures::Ring());
    Image4->Move(0, 2520, 435, 435);
    Image4->setVisible(false);

    Image1 = new Image(this, "Image1");
    // One image covers the whole grid and takes every mouse event, so cells are found from its
    // coordinates by CellAt rather than by the labels.
    Image1->Move(snake::GridLeft, snake::GridTop, 4620, 4620);
    Image1->MouseDown = [this](int button, int, double x, double y) { GridMouseDown(button, x, y); };
    Image1->MouseMove = [this](int button, int, double x, double y) { GridMouseMove(button, x, y); };
    Image1->MouseUp = [this](int, int, double, double) { GridMouseUp(); };

    lines = std::make_unique<StretchLines>(this, SnakeStretchRule, snakeColour(0x8DDAC5));

    auto scoreLabel = [this](const char* name, double top, long colour, const QByteArray& text) {
        auto* l = new Label(this, name);
        l->setBackStyle(0);
        l->setAlignment(1);
        l->setFontBold(true);
        l->setFontSize(18);
        l->setForeColor(snakeColour(colour));
        l->setCaption(text);
        l->Move(9120, top, 11535 - 9120, 435);
        return l;
    };
    Label5 = scoreLabel("Label5", 3240, 0xFFFFFF, "0");
    // Points() reads the turn's points back from this caption, so the caption is their only store.
    Label4 = scoreLabel("Label4", 3840, 0xA4F0D8, QByteArray::number(snake::TurnPoints));
    Label6 = scoreLabel("Label6", 4440, 0xA4F0D8, "3:00");

    Command3 = new CommandButton(this, "Command3");
    Command3->Move(5280, 7320, 1455, 375);
    Command3->setVisible(false);
    Command3->Click = [this] { NextClick(); };
    buildCommandButtons(Command2, {10440, 6870}, Command1, {10440, 7350});
    Command2->setFontBold(true);
    Command2->setFontSize(9.75);
    buildCornerPictures({9840, 7350}, {9360, 7350});

    Timer1 = makeTimer(1, 1500, [this] { NextTurnTick(); });
    Timer2 = makeTimer(2, 1000, [this] { ClockTick(); });
    Timer3 = makeTimer(3, 300, [this] { RevealTick(); });
    Timer4 = makeTimer(4, 500, [this] { CrawlTick(); });
    Timer5 = new Timer(this, "Timer5");

    attachCaptionButton(Command3, 167);
    attachPlacementTimer(Timer5);
}

// The placement timer Timer5 is left out of the game timers.
std::vector<Timer*> frmMagSnake::GameTimers() const { return {Timer1, Timer2, Timer3, Timer4}; }

void frmMagSnake::Form_Load() {
    FrameLoadStart(311);
    LastSelectedCell = -1;
    TimeUp = false;
    Letters = LetterTable(FileCharset());
    basic::Random::randomize();
    FullWords = BuildFullWords(MixGapWords, MixGapWordCount);
    KindCode = 0;
    // The scale is 1 before the first turn is built, so the ring offset there is 25 units
    // unscaled.
    LayoutScale = 1;
    BuildSnakeTurn();
    FrameLoadEnd(false);
    // After the frame load the band is widened to the form and sent behind the grid; OnRelayout
    // repeats these steps.
    Shape4->Move(0, Shape4->Top(), ScaleWidth(), Shape4->Height());
    Shape4->ZOrder(1);
    KeepPlaceInTag(Shape4);
    if (NoStretch) {
        // Nothing in this text can be played: say so once the game is on screen.
        QTimer::singleShot(0, this, [this] { showGameOver(); });
        return;
    }
    // The clock starts only when the text has a stretch to play.
    Timer2->setEnabled(true);
}

// A caption that is not a number reads as 0.
int frmMagSnake::Points() const { return Label4->Caption().toInt(); }

void frmMagSnake::BuildSnakeTurn() {
    const double s = LayoutScale;
    Stretch = ChooseStretch(FullWords, MixGapWordCount, Letters);
    // The last turn's trace, crawl, map and rings are cleared before the stretch is checked, so a
    // text with no stretch still leaves an empty board.
    SelectedCells.clear();
    LastSelectedCell = -1;
    Crawl.reset();
    for (Shape* c : Shape1.members()) {
        c->setVisible(false);
        c->setFillColor(snakeColour(SnakeWhite));
    }
    for (Shape* c : Shape2.members()) c->setVisible(false);
    for (Control* c : std::initializer_list<Control*>{Image3, Shape3, Image4}) c->setVisible(false);
    Label4->setCaption(QByteArray::number(snake::TurnPoints));
    // With no stretch the grid stops taking the mouse; Form_Load and NextTurnTick then show the
    // game-over message.
    if (!Stretch.valid()) {
        NoStretch = true;
        StretchText.clear();
        MaskedStretch.clear();
        SnakeLength = 0;
        SnakeCells.clear();
        NextHiddenPos = -1;
        lines->clear();
        Image1->setEnabled(false);
        return;
    }
    StretchText = Stretch.text;
    lines->showContext(FullWords, MixGapWordCount, Stretch, true);
    LetterCount = int(LetterPositions(StretchText, Letters).size());
    const std::vector<int> hidden = ChooseHiddenPositions(StretchText, Letters, SnakeStretchRule);
    SnakeLength = int(hidden.size());
    SnakeLetters.clear();
    // Hidden positions are 1-based, hence p - 1. Letter i goes with path cell i, as RevealTick
    // pairs SnakeLetters and SnakeCells by the same index.
    for (int p : hidden) SnakeLetters += StretchText[p - 1];
    const snake::SnakeGrid grid = snake::BuildSnakeGrid(SnakeLetters, DecoysPerLetter(LetterCount, 15), Letters);
    SnakeCells = grid.path;
    for (int i = 0; i < snake::GridCells; ++i) Label1(i)->setCaption(QByteArray(1, grid.letters[size_t(i)]));
    MaskedStretch = MaskStretch(StretchText, hidden);
    lines->showStretch(MaskedStretch);
    // The 0-based place of the first mark, or -1 when the line has none.
    NextHiddenPos = NextMarkFrom(MaskedStretch);
    // The path is painted yellow on the hint map, which stays hidden until the clock shows it.
    for (int c : SnakeCells) Shape1(c)->setFillColor(snakeColour(SnakeYellow));
    Shape* first = Shape1(SnakeCells.front());
    Image3->Move(first->Left() - 25 * s, first->Top() - 25 * s, Image3->Width(), Image3->Height());
    KeepPlaceInTag(Image3);
}

int frmMagSnake::CellAt(double x, double y) const { return snake::CellUnder(Label1, Image1, x, y); }

QPointF frmMagSnake::CellCentre(int cell) const { return snake::CellCentreIn(Label1, Image1, cell); }

void frmMagSnake::setStretchLine(const QByteArray& text) { lines->replaceStretch(text); }

// Writes the cell's letter into the line's next mark, marks the cell yellow as traced and records
// it. NextHiddenPos moves on to the following mark, or -1 when none is left, and that stops the
// trace.
void frmMagSnake::FillSelectedCell(int c) {
    QByteArray line = lines->Label2->Caption();
    // Nothing happens when no mark is left or the place lies past the shown line.
    if (NextHiddenPos < 0 || NextHiddenPos >= line.size()) return;
    const QByteArray letter = Label1(c)->Caption();
    if (letter.isEmpty()) return;
    line[NextHiddenPos] = letter[0];
    setStretchLine(line);
    Label1(c)->setBackColor(snakeColour(SnakeYellow));
    SelectedCells.push_back(c);
    LastSelectedCell = c;
    NextHiddenPos = NextMarkFrom(line);
}

void frmMagSnake::clearCellLooks() {
    for (Label* c : Label1.members()) {
        c->setBackColor(snakeColour(SnakeWhite));
        c->setBorderStyle(0);
        c->setForeColor(snakeColour(SnakeCellText));
    }
}

void frmMagSnake::GridMouseDown(int, double x, double y) {
    // Tracing is refused while the next-turn or reveal timer runs, while the grid is disabled, and
    // when there is no stretch; every mouse handler opens with this guard.
    if (Timer1->Enabled() || Timer3->Enabled() || !Image1->Enabled() || NoStretch) return;
    // A drag whose release was lost starts afresh.
    for (int c : SelectedCells) Label1(c)->setBackColor(snakeColour(SnakeWhite));
    SelectedCells.clear();
    LastSelectedCell = -1;
    setStretchLine(MaskedStretch);
    NextHiddenPos = NextMarkFrom(MaskedStretch);
    const int c = CellAt(x, y);
    // Only a white cell starts a trace.
    if (c >= 0 && Label1(c)->BackColor() == snakeColour(SnakeWhite)) FillSelectedCell(c);
}

void frmMagSnake::GridMouseMove(int button, double x, double y) {
    if (Timer1->Enabled() || Timer3->Enabled() || !Image1->Enabled() || NoStretch) return;
    // A move counts only with the left button held, while a mark is left and after a trace has
    // begun.
    if (!(button & 1) || NextHiddenPos < 0 || LastSelectedCell < 0) return;
    const int c = CellAt(x, y);
    if (c < 0 || Label1(c)->BackColor() != snakeColour(SnakeWhite)) return;
    // A cell joins only when it is still white and Orthogonal puts it beside the last traced cell,
    // so no cell is taken twice.
    if (snake::Orthogonal(LastSelectedCell, c)) FillSelectedCell(c);
}

void frmMagSnake::GridMouseUp() {
    if (Timer1->Enabled() || Timer3->Enabled() || !Image1->Enabled() || NoStretch) return;
    const QByteArray shown = LowerCaseText(lines->Label2->Caption().trimmed());
    // The trace is right when the case-folded, trimmed line equals the stretch and exactly
    // SnakeLength cells were traced. Otherwise the cells turn white and the line goes back to its
    // masks.
    if (shown != LowerCaseText(StretchText.trimmed()) || int(SelectedCells.size()) != SnakeLength) {
        for (int c : SelectedCells) Label1(c)->setBackColor(snakeColour(SnakeWhite));
        SelectedCells.clear();
        LastSelectedCell = -1;
        setStretchLine(MaskedStretch);
        NextHiddenPos = NextMarkFrom(MaskedStretch);
        return;
    }
    setStretchLine(StretchText);
    // The points left in the turn go into the total before StartCrawl sets them to 0.
    Label5->setCaption(QByteArray::number(Label5->Caption().toInt() + Points()));
    // Flash 0 clears the head mark, so the first cell shows plain letters during the crawl.
    snake::MarkHead(Label1(SnakeCells.front()), 0, snakeColour(SnakeCellText));
    // The clock stays off through the crawl and restarts only in NextTurnTick.
    Timer2->setEnabled(false);
    // The crawl follows the cells the pupil traced, which may differ from the built path when they
    // spell the same line.
    SnakeCells = SelectedCells;
    snake::StartCrawl(Crawl, SnakeCells, Label1, Label4, Image1, Timer4);
    placeCrawl();
}

void frmMagSnake::placeCrawl() {
    if (Crawl) snake::PlaceCrawl(*Crawl, Shape2, Label1, Image4, LayoutScale);
}

void frmMagSnake::ClockTick() {
    if (PausedWhileMinimised()) return;
    // SnakeTick turns the points and clock text into their next values and tells what this second
    // brings: a reveal (with timeUp when the clock ran out), the hint map, or a head flash when
    // flash is not negative.
    const snake::SnakeSecond r = snake::SnakeTick(Points(), Label6->Caption());
    Label4->setCaption(QByteArray::number(r.points));
    Label6->setCaption(r.clock);
    if (r.reveal) {
        if (r.timeUp) TimeUp = true;
        Timer2->setEnabled(false);
        RevealStep = 0;
        Timer3->setEnabled(true);
        return;
    }
    if (r.showMap) {
        for (int c : SnakeCells) Shape1(c)->setVisible(true);
        for (Shape* b : Shape2.members()) b->setVisible(false);
        Shape3->setVisible(true);
        Image3->setVisible(true);
        Image3->ZOrder(0);
    }
    if (r.flash >= 0 && !SnakeCells.empty()) snake::MarkHead(Label1(SnakeCells.front()), r.flash, snakeColour(SnakeCellText));
}

void frmMagSnake::RevealTick() {
    if (PausedWhileMinimised()) return;
    ++RevealStep;
    QByteArray line = lines->Label2->Caption();
    // The first step disables the grid, wipes any partial trace and goes back to the masked line.
    if (RevealStep == 1) {
        Image1->setEnabled(false);
        clearCellLooks();
        SelectedCells.clear();
        LastSelectedCell = -1;
        line = MaskedStretch;
        NextHiddenPos = NextMarkFrom(line);
    }
    // Steps 1 to SnakeLength each turn one path cell green and write its letter into the next
    // mark; the step after the last ends the reveal.
    if (RevealStep <= SnakeLength) {
        const int c = SnakeCells[size_t(RevealStep - 1)];
        Label1(c)->setBackColor(snakeColour(SnakeGreen));
        if (NextHiddenPos >= 0) line[NextHiddenPos] = SnakeLetters[RevealStep - 1];
        setStretchLine(line);
        NextHiddenPos = NextMarkFrom(line);
        return;
    }
    Timer3->setEnabled(false);
    const double s = LayoutScale;
    // Next goes 30 units, scaled, under the grid, and is 15 units, scaled, wider than it.
    Command3->Move(Image1->Left(), Image1->Top() + Image1->Height() + 30 * s, Image1->Width() + 15 * s,
                   Command3->Height());
    KeepPlaceInTag(Command3);
    // When the clock ran out, the game-over message shows instead of Next.
    if (TimeUp) {
        showGameOver();
        return;
    }
    Command3->setVisible(true);
}

void frmMagSnake::showGameOver() {
    ShowOwnLabelMessageBox(this, LabelText(157), "Quillomat", "Okay");
}

void frmMagSnake::CrawlTick() {
    if (PausedWhileMinimised() || !Crawl) return;
    // Timer1 is the next-turn timer, so the end of the crawl starts the wait before the next turn.
    snake::StepCrawl(*Crawl, Shape2, Label1, Image4, LayoutScale, Timer4, Timer1);
}

void frmMagSnake::NextTurnTick() {
    if (PausedWhileMinimised()) return;
    Timer1->setEnabled(false);
    clearCellLooks();
    // Captions are cleared first, because a turn without a stretch returns before writing new
    // ones.
    for (Label* c : Label1.members()) c->setCaption(QByteArray());
    BuildSnakeTurn();
    if (NoStretch) {
        showGameOver();
        return;
    }
    Timer2->setEnabled(true);
    Image1->setEnabled(true);
}

void frmMagSnake::NextClick() {
    Command3->setVisible(false);
    // Next only starts the next-turn timer; NextTurnTick stops it after one beat and builds the
    // turn.
    Timer1->setEnabled(true);
}

void frmMagSnake::OnRelayout() {
    lines->refit();
    Shape4->Move(0, Shape4->Top(), ScaleWidth(), Shape4->Height());
    Shape4->ZOrder(1);
    KeepPlaceInTag(Shape4);
}

} // namespace wordgames
