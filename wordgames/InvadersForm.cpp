/*
 * Runs a falling-block game on a stretch of the mix-and-gap text, in which letter blocks fall in
 * columns and the pupil clicks letter tiles in the order of the hidden letters. Timer1 moves the
 * blocks; a correct tile flies to its block under Timer4 and reveals a letter, while misses redden
 * the lights. Landed blocks pile up; a full pile ends the game through Timer6's end figure, while
 * clearing a turn starts the next one through Timer5 with a faster fall. BuildInvadersTurn and
 * LayTileBar lay out each turn, and every moved control records its place with KeepPlaceInTag for
 * relayout.
 */
#include "wordgames/InvadersForm.h"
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
#include "wordgames/LetterTable.h"
#include <QTimer>

namespace wordgames {

namespace {
QColor invadersColour(long v) { return LongToColor(v); }
constexpr long InvadersLightColour = 0xFFFFC0;
constexpr long InvadersRed = 0x0000FF;
constexpr long InvadersGreen = 0x00FF00;
constexpr long InvadersWhite = 0xFFFFFF;
constexpr long InvadersBand = 0x4C4C4C;
constexpr double InvadersTileSize = 27.75;
constexpr double InvadersBarTop = 6960;
constexpr double InvadersBarHeight = 720;

// Each shape is solid and has no border; the lights turn their border back on.
Shape* invadersShape(Form* f, const char* name, int index, long fill) {
    auto* s = new Shape(f, name, index);
    s->setFillStyle(0);
    s->setFillColor(invadersColour(fill));
    s->setBorderStyle(0);
    return s;
}
} // namespace

frmMagTetris::frmMagTetris() : WordGameForm(QStringLiteral("frmMagTetris"), TextSource::MixGap) { build(); }

void frmMagTetris::build() {
    setCaption("Tetris");
    Move(0, 0, 12000, 8714);
    setBackColor(invadersColour(0x404040));
    HelpText = -125;
    TimedGame = true;
    RestartNoticeText = 477;

    Shape6 = invadersShape(this, "Shape6", -1, InvadersBand);
    Shape6->Move(0, 2520, 12000, 5295);
    Shape4 = invadersShape(this, "Shape4", -1, 0xFFC0C0);
    Shape4->Move(3420, invaders::WellTop, 4935, 3975);
    // 161 pile cells are built hidden, and they serve both the landed blocks and the end figure.
    for (int i = 0; i <= 160; ++i) {
        auto* cell = new Label(this, "Label4", i);
        cell->setBackColor(invadersColour(BlockColour));
        cell->Move(invaders::ColumnLeft0, invaders::FirstPileTop, 495, 255);
        cell->setVisible(false);
        Label4.add(cell);
    }
    // One block per column; BuildInvadersTurn shows only the first BlockCount.
    for (int c = 0; c < invaders::Columns; ++c) {
        auto* block = new Label(this, "Label3", c);
        block->setBackColor(invadersColour(BlockColour));
        block->Move(invaders::ColumnLeft(c), invaders::BlockStartTop, 495, 255);
        Label3.add(block);
    }
    // The walls and the floor lie in front of the pile: a landed cell reaches
    // 15 twips into the floor, which must not show as a line of the pile's
    // colour (least of all under the end figure, which leaves cell 0 where
    // it landed).
    const double walls[3][4] = {{3240, 2760, 255, 4095}, {8280, 2760, 255, 4095}, {3240, 6600, 5295, 255}};
    for (int i = 0; i < 3; ++i) {
        Shape* w = invadersShape(this, "Shape5", i, 0x808080);
        w->Move(walls[i][0], walls[i][1], walls[i][2], walls[i][3]);
        Shape5.add(w);
    }
    Label7 = new Label(this, "Label7");
    Label7->setBackColor(invadersColour(0));
    Label7->Move(0, InvadersBarTop, 12000, InvadersBarHeight);
    // Tiles count from 1, and each tile's MouseDown passes its own number.
    for (int t = 1; t <= 10; ++t) {
        auto* tile = new Label(this, "Label6", t);
        tile->setBackColor(invadersColour(InvadersWhite));
        tile->setForeColor(invadersColour(0));
        tile->setFontBold(true);
        tile->setFontSize(InvadersTileSize);
        tile->setAutoSize(true);
        tile->Move(0, InvadersBarTop, 500, 600);
        tile->setVisible(false);
        tile->MouseDown = [this, t](int, int, double, double) { TileMouseDown(t); };
        Label6.add(tile);
    }
    // MissCount starts at -1, so the first miss reddens light 0 and the fifth reddens light 4,
    // which also ends shooting.
    for (int k = 0; k < 5; ++k) {
        Shape* light = invadersShape(this, "Shape3", k, InvadersLightColour);
        light->setShape(3);
        light->setBorderStyle(1);
        light->setBorderColor(invadersColour(0x808080));
        light->Move(2280 + 1680 * k, 240, 495, 495);
        Shape3.add(light);
    }
    Label5 = new Label(this, "Label5");
    Label5->setBackStyle(0);
    Label5->setForeColor(invadersColour(InvadersWhite));
    Label5->setFontBold(true);
    Label5->setFontSize(20.25);
    Label5->setCaption("0");
    Label5->Move(8640, 2760, 2985, 480);
    Label5->setAlignment(1);

    lines = std::make_unique<StretchLines>(this, InvadersStretchRule, invadersColour(0xC0C0C0));

    buildCommandButtons(Command2, {10560, 5880}, Command1, {10560, 6360});
    buildCornerPictures({11280, 5400}, {10800, 5400});

    // Form_Load enables only Timer1; the others are turned on by play.
    Timer1 = makeTimer(1, 100, [this] { FallTick(); });
    Timer4 = makeTimer(4, 5, [this] { FlightTick(); });
    Timer5 = makeTimer(5, 1500, [this] { NextTurnTick(); });
    Timer6 = makeTimer(6, 10, [this] { FigureTick(); });
    // Timer7 goes to the placement handling and is left out of GameTimers.
    Timer7 = new Timer(this, "Timer7");

    attachPlacementTimer(Timer7);
}

std::vector<Timer*> frmMagTetris::GameTimers() const { return {Timer1, Timer4, Timer5, Timer6}; }

// Design position scaled by LayoutScale, then shifted by LayoutOffsetX.
double frmMagTetris::ColumnLeftAt(int c) const {
    return LayoutOffsetX + invaders::ColumnLeft(c) * LayoutScale;
}

void frmMagTetris::Form_Load() {
    FrameLoadStart(310);
    MissCount = -1;
    ShotCount = 0;
    TotalScore = 0;
    BaseFallStep = invaders::StartFallStep;
    basic::Random::randomize();
    KindCode = 1010;
    PileTopDesign.fill(invaders::FirstPileTop);
    FullWords = BuildFullWords(MixGapWords, MixGapWordCount);
    Letters = InvadersLetterTable(FileCharset());
    // The first turn is laid out at scale 1 before FrameLoadEnd.
    LayoutScale = 1;
    BuildInvadersTurn(true);
    FrameLoadEnd(false);
    Shape6->Move(0, Shape6->Top(), ScaleWidth(), Shape6->Height());
    Shape6->ZOrder(1);
    KeepPlaceInTag(Shape6);
    if (NoStretch) {
        // The zero-delay single shot shows the message only after Form_Load has returned.
        QTimer::singleShot(0, this, [this] { showGameOver(); });
        return;
    }
    Timer1->setEnabled(true);
}

void frmMagTetris::BuildInvadersTurn(bool ellipsis) {
    const double s = LayoutScale;
    Stretch = ChooseStretch(FullWords, MixGapWordCount, Letters);
    TileLetter.fill(0);
    TileTexts.fill(QByteArray());
    // Without a usable stretch, the game ends before any block or tile bar shows.
    if (!Stretch.valid()) {
        NoStretch = true;
        GameOver = true;
        StretchText.clear();
        lines->clear();
        for (Label* b : Label3.members()) b->setVisible(false);
        Label7->setVisible(false);
        return;
    }
    StretchText = Stretch.text;
    lines->showContext(FullWords, MixGapWordCount, Stretch, ellipsis);
    LetterCount = int(LetterPositions(StretchText, Letters).size());
    const std::vector<int> hidden = ChooseHiddenPositions(StretchText, Letters, InvadersStretchRule);
    BlockCount = int(hidden.size());
    const std::vector<int> slotOf = invaders::ShuffleTileSlots(BlockCount);
    // Hidden positions count from 1. For example, position 3 of "abcd" gives the tile text " c ",
    // the letter between two blanks.
    for (int i = 1; i <= BlockCount; ++i) TileTexts[size_t(i)] = ' ' + QByteArray(1, StretchText[hidden[size_t(i - 1)] - 1]) + ' ';
    for (int t = 1; t <= 10; ++t) {
        Label* tile = Label6(t);
        if (t <= BlockCount) {
            // Tile t shows the text of slot slotOf[t], and TileLetter keeps that slot so RightTile
            // can read the letter back.
            TileLetter[size_t(t)] = slotOf[size_t(t)];
            tile->setCaption(TileTexts[size_t(slotOf[size_t(t)])]);
        } else {
            tile->setCaption(QByteArray());
            tile->setVisible(false);
        }
    }
    ColumnShift = 0;
    // With fewer than ten letters, the block group starts at a random column offset drawn from 11
    // - LetterCount.
    if (LetterCount < 10) ColumnShift = basic::Random::below(11 - LetterCount);
    for (int i = 0; i < invaders::Columns; ++i) {
        Label* b = Label3(i);
        if (i < BlockCount) {
            b->setLeft(ColumnLeftAt(ColumnShift + i));
            KeepPlaceInTag(b);
            b->setVisible(true);
        } else {
            b->setVisible(false);
        }
    }
    MaskedStretch = MaskStretch(StretchText, hidden);
    lines->showStretch(MaskedStretch);
    NextHiddenPos = NextMarkFrom(MaskedStretch);
    (void)s;
    LayTileBar(true);
}

void frmMagTetris::LayTileBar(bool showTiles) {
    const double s = LayoutScale;
    if (BlockCount <= 0) return;
    // The callback sets a tile's font size and returns its width, so the bar's layout can fit the
    // tiles within BarLimit.
    const invaders::TileBar bar = invaders::LayTileBar(
        BlockCount,
        [this](int t, double size) {
            Label6(t)->setFontSize(size);
            return Label6(t)->Width();
        },
        Label6(1)->FontSize(), invaders::BarLimit * s, invaders::BarLimit * s);
    Label7->Move(LayoutOffsetX + bar.left, InvadersBarTop * s, bar.width, InvadersBarHeight * s);
    KeepPlaceInTag(Label7);
    // Every tile takes the bar's font size, even unused ones. showTiles is false on relayout, so
    // tiles that are already hidden stay hidden.
    for (int t = 1; t <= 10; ++t) {
        Label* tile = Label6(t);
        tile->setFontSize(bar.fontSize);
        if (t > BlockCount) continue;
        tile->setLeft(LayoutOffsetX + bar.tileLefts[size_t(t - 1)]);
        // Each tile is centred vertically in the bar, and its tag keeps the font size for later
        // relayout.
        tile->setTop(Label7->Top() + (Label7->Height() - tile->Height()) / 2);
        tile->Tag = SetTagFontSize(tile->Tag, tile->FontSize());
        KeepPlaceInTag(tile);
        if (showTiles) {
            tile->setVisible(true);
            tile->ZOrder(0);
        }
    }
}

// Returns the first visible tile whose middle letter is the next hidden letter, or 0 when none
// remains.
int frmMagTetris::RightTile() const {
    if (NextHiddenPos < 0 || NextHiddenPos >= StretchText.size()) return 0;
    for (int t = 1; t <= BlockCount; ++t)
        if (Label6(t)->Visible() && TileTexts[size_t(TileLetter[size_t(t)])].mid(1, 1) == StretchText.mid(NextHiddenPos, 1))
            return t;
    return 0;
}

void frmMagTetris::setLights(long colour) {
    for (Shape* l : Shape3.members()) l->setFillColor(invadersColour(colour));
}

void frmMagTetris::setLineColour(long colour) { lines->Label2->setForeColor(invadersColour(colour)); }

void frmMagTetris::TileMouseDown(int slot) {
    // Clicks are ignored while a shot flies, after the game ends, or while the fall is stopped.
    if (Timer4->Enabled() || GameOver || slot < 1 || slot > BlockCount) return;
    Label* tile = Label6(slot);
    if (!tile->Visible() || NextHiddenPos < 0 || !Timer1->Enabled()) return;
    const QByteArray letter = tile->Caption().mid(1, 1);
    if (letter == StretchText.mid(NextHiddenPos, 1)) {
        FlyingTile = slot;
        tile->ZOrder(0);
        setLineColour(InvadersGreen);
        Timer4->setEnabled(true);
        return;
    }
    ++MissCount;
    if (Shape* light = Shape3(std::min(MissCount, 4))) light->setFillColor(invadersColour(InvadersRed));
    setLineColour(InvadersRed);
    // On the fifth miss the tiles go, the fall speeds up to 20 ms and the whole stretch shows; the
    // turn then ends when the blocks land.
    if (MissCount == 4) {
        for (Label* t : Label6.members()) t->setVisible(false);
        Timer1->setInterval(20);
        lines->showStretch(StretchText);
    }
}

void frmMagTetris::FallTick() {
    if (PausedWhileMinimised()) return;
    const double s = LayoutScale;
    for (int k = 0; k < invaders::Columns; ++k) {
        Label* b = Label3(k);
        if (!b->Visible()) continue;
        b->setTop(b->Top() + invaders::FallPerTick(s, BaseFallStep, LetterCount, BlockCount,
                                                   PileTopDesign[5] * s, Shape4->Top()));
        KeepPlaceInTag(b);
        const int col = std::clamp(ColumnShift + k, 0, invaders::Columns - 1);
        // A block keeps falling until its top reaches its column's pile top; the column is clamped
        // to the well.
        if (b->Top() < PileTopDesign[size_t(col)] * s) continue;
        std::array<bool, invaders::Columns> shown{};
        for (int i = 0; i < invaders::Columns; ++i) shown[size_t(i)] = Label3(i)->Visible();
        // LandingGroup picks the blocks that land together. On game over the blocks stay visible
        // where they landed.
        const invaders::GroupLanding landing =
            invaders::LandBlockGroup(PileTopDesign, ColumnShift, invaders::LandingGroup(shown, k), k);
        for (const invaders::PileCell& cell : landing.cells) {
            // Once the pile cells run out, a landing still hides its block but adds no cell.
            if (PileCellCount <= 160) {
                Label* pile = Label4(PileCellCount);
                pile->Move(Label3(cell.block)->Left(), cell.top * s, Label3(cell.block)->Width(),
                           Label3(cell.block)->Height());
                pile->setBackColor(invadersColour(BlockColour));
                KeepPlaceInTag(pile);
                pile->setVisible(true);
                ++PileCellCount;
            }
            if (!landing.gameOver) Label3(cell.block)->setVisible(false);
        }
        if (landing.gameOver) {
            endPlay(true);
            return;
        }
    }
    bool any = false;
    for (Label* b : Label3.members()) any = any || b->Visible();
    // When every block has landed without game over, the turn ends and Timer5 brings the next one.
    if (!any) endPlay(false);
}

void frmMagTetris::endPlay(bool gameOver) {
    // A shot still in the air ends with the turn.
    if (Timer4->Enabled()) {
        Timer4->setEnabled(false);
        if (Label* t = Label6(FlyingTile)) t->setVisible(false);
    }
    Timer1->setEnabled(false);
    Timer1->setInterval(100);
    lines->showStretch(StretchText);
    setLineColour(InvadersRed);
    setLights(InvadersRed);
    for (Label* t : Label6.members()) t->setVisible(false);
    if (gameOver) {
        GameOver = true;
        Timer5->setEnabled(false);
        FigureStep = 0;
        Timer6->setEnabled(true);
    } else {
        Timer5->setEnabled(true);
    }
}

void frmMagTetris::FlightTick() {
    if (PausedWhileMinimised()) return;
    const double s = LayoutScale;
    Label* tile = Label6(FlyingTile);
    // Tiles count from 1 and blocks from 0, so tile t shoots block t - 1.
    Label* b = Label3(FlyingTile - 1);
    if (!tile || !b) {
        Timer4->setEnabled(false);
        return;
    }
    const invaders::ShotStep step = invaders::StepShot(tile->Left(), tile->Top(), b->Left(), b->Width(), b->Top(), s);
    if (!step.reached) {
        tile->setLeft(step.left);
        tile->setTop(step.top);
        KeepPlaceInTag(tile);
        return;
    }
    tile->setVisible(false);
    b->setVisible(false);
    const QByteArray line = lines->Label2->Caption();
    // Reveals the real text up to and including the hidden position and keeps the shown rest. For
    // example, position 3 takes the first four characters from StretchText.
    lines->replaceStretch(StretchText.left(NextHiddenPos + 1) + line.mid(NextHiddenPos + 1));
    Timer4->setEnabled(false);
    ++ShotCount;
    TotalScore += 10;
    Label5->setCaption(QByteArray::number(TotalScore));
    // The turn is won at the text's end, at ten shots, or once the shots reach the letters or the
    // blocks; the next turn falls faster.
    if (NextHiddenPos + 1 == StretchText.size() || ShotCount == 10 || ShotCount == LetterCount ||
        ShotCount >= BlockCount) {
        Timer1->setEnabled(false);
        setLights(InvadersGreen);
        BaseFallStep += invaders::FallStepPerWin;
        Timer5->setEnabled(true);
        return;
    }
    // The next mark is sought after the revealed one, in the line as now shown.
    NextHiddenPos = NextMarkFrom(lines->Label2->Caption(), NextHiddenPos + 1);
}

void frmMagTetris::NextTurnTick() {
    if (PausedWhileMinimised()) return;
    const double s = LayoutScale;
    BlockColour = invaders::NextBlockColour(BlockColour);
    for (Label* b : Label3.members()) b->setBackColor(invadersColour(BlockColour));
    MissCount = -1;
    ShotCount = 0;
    lines->Label2->setCaption(QByteArray());
    for (Label* t : Label6.members()) {
        t->setCaption(QByteArray());
        t->setVisible(false);
    }
    for (Label* b : Label3.members()) {
        // Every block is raised 240 scaled twips above the well's top to fall again.
        b->setTop(Shape4->Top() - 240 * s);
        KeepPlaceInTag(b);
    }
    BuildInvadersTurn(false);
    if (NoStretch) {
        Timer5->setEnabled(false);
        showGameOver();
        return;
    }
    setLineColour(InvadersWhite);
    setLights(InvadersLightColour);
    Timer1->setInterval(100);
    Timer1->setEnabled(true);
    Timer5->setEnabled(false);
}

void frmMagTetris::FigureTick() {
    if (PausedWhileMinimised()) return;
    const double s = LayoutScale;
    ++FigureStep;
    Shape4->setFillColor(invadersColour(InvadersBand));
    // Each tick places one pile cell, in the figure colour or the band colour, until
    // FigureCellCount cells are placed; then the message shows.
    if (FigureStep > invaders::FigureCellCount) {
        Timer6->setEnabled(false);
        showGameOver();
        return;
    }
    const int n = FigureStep;
    Label* cell = Label4(n);
    cell->setBackColor(invadersColour(invaders::IsFigureCell(n) ? 0xFFC0C0 : InvadersBand));
    cell->Move(LayoutOffsetX + invaders::FigureCellLeft(n) * s, invaders::FigureCellTop(n) * s, 495 * s, 255 * s);
    KeepPlaceInTag(cell);
    cell->setVisible(true);
    cell->ZOrder(0);
}

void frmMagTetris::showGameOver() { ShowOwnLabelMessageBox(this, LabelText(157), "Quillomat", "Okay"); }

void frmMagTetris::OnRelayout() {
    lines->refit();
    // Relayout re-lays the bar without showing tiles, then stretches the band to the width and
    // sends it behind everything.
    LayTileBar(false);
    Shape6->Move(0, Shape6->Top(), ScaleWidth(), Shape6->Height());
    Shape6->ZOrder(1);
    KeepPlaceInTag(Shape6);
}

} // namespace wordgames
