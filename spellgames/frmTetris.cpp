/*
 * Runs the game: build lays out the well, walls, lights, falling blocks, letter tiles and prompt
 * controls, and Form_Load checks every answer before starting the first word. Timer1 drops the bar
 * of blocks; a click on the tile that matches the next hidden letter starts Timer4, which flies
 * the tile to its block, reveals the letter and scores ten points. Wrong clicks turn the lights
 * red one by one, and a fifth makes the bar fall fast. Landed blocks become pile cells whose
 * column tops are kept in ColumnLandingDesign; a won or lost word hands over to Timer5 for the
 * next word, and a landing that reports the end starts Timer6, which builds the end picture from
 * the pile cells.
 */
#include "spellgames/frmTetris.h"
#include "boardgames/BoardKit.h"
#include "platform/Basic.h"
#include "platform/Colors.h"
#include "platform/CommandButton.h"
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
#include "spellgames/SpellingKit.h"
#include <algorithm>
#include <cmath>

namespace tetrisinv = wordgames::invaders;

namespace {
// Colours as long colour values.
enum TetrisColour : long {
    // Colour values go through LongToColor; the light colour is restored for each new word, while
    // red and green mark misses and a lost or won word.
    TetrisLightColour = 0xFFFFC0,
    TetrisRed = 0x0000FF,
    TetrisGreen = 0x00FF00,
    TetrisWhite = 0xFFFFFF,
    TetrisBand = 0x4C4C4C,
    TetrisWellColour = 0xFFC0C0,
    TetrisFormBack = 0x603818,
    TetrisEndBack = 0x404040,
};
// Places are in design units: every use multiplies them by LayoutScale, and horizontal places also
// add LayoutOffsetX.
constexpr double TetrisBarTop = 6960;
constexpr double TetrisBarHeight = 720;
constexpr double TetrisAnswerTop = 1860;
constexpr double TetrisTextCentre = 6000;
} // namespace

frmTetris::frmTetris() : GameFrameForm(QStringLiteral("frmTetris")) { build(); }

void frmTetris::build() {
    setCaption("Tetris");
    Move(0, 0, 12000, 8714);
    setBackColor(LongToColor(TetrisFormBack));
    HelpText = -125;
    TimedGame = true;
    RestartNoticeText = 477;
    setFrontRule(FrontRule::ByKindCode);

    // Every shape made through the lambda gets a solid fill, with its fill and back colours both
    // set to the one colour given.
    const kit::ShapeLook solid = {.backStyle = 1, .fillStyle = 0, .borderStyle = 0};
    auto shape = [this, solid](const char* name, int index, double l, double t, double w, double h, long colour) {
        kit::ShapeLook look = solid;
        look.fill = LongToColor(colour);
        look.back = LongToColor(colour);
        return kit::MakeShape(this, name, index, l, t, w, h, look);
    };
    // The band only gets its design place here; Form_Load and OnRelayout stretch it to the form's
    // full width.
    Shape6 = shape("Shape6", -1, 0, 2520, 12000, 5295, TetrisBand);
    // The lights first, so that as bands beside a picture prompt they lie
    // behind the well and its walls.
    for (int k = 0; k < 5; ++k) {
        // The lights sit 1680 apart: light k's left is 2280 + 1680·k, so light 4 starts at 9000.
        Shape* light = shape("Shape3", k, 2280 + 1680 * k, 240, 495, 495, TetrisLightColour);
        light->setShape(3);
        light->setBorderStyle(1);
        light->setBorderColor(LongToColor(0x808080));
        Shape3.add(light);
    }
    Shape4 = shape("Shape4", -1, 3420, tetrisinv::WellTop, 4935, 3975, TetrisWellColour);
    // The loop runs through FigureCellCount inclusive, giving labels 0..FigureCellCount. Timer1
    // fills them in landing order, and Timer6 moves labels 1..FigureCellCount into the end
    // picture.
    for (int i = 0; i <= tetrisinv::FigureCellCount; ++i) {
        Label* cell = kit::MakeLabel(this, "Label4", i, tetrisinv::ColumnLeft0, tetrisinv::FirstPileTop, 495, 255,
                                     {.back = LongToColor(BlockColour), .backStyle = 1, .visible = false});
        // The cells of the end picture carry their mark in their own tag.
        if (tetrisinv::IsFigureCell(i)) cell->Tag = "1";
        Label4.add(cell);
    }
    // There is one block per column; setUpWord shows only the first blockCount of them and shifts
    // them to start at Word.firstColumn.
    for (int k = 0; k < tetrisinv::Columns; ++k)
        Label3.add(kit::MakeLabel(this, "Label3", k, tetrisinv::ColumnLeft(k), tetrisinv::BlockStartTop, 495, 255,
                                  {.back = LongToColor(BlockColour), .backStyle = 1}));
    // The walls and the floor lie in front of the pile: a landed cell reaches
    // 15 twips into the floor, which must not show as a line of the pile's
    // colour (least of all under the end picture, which leaves cell 0 where
    // it landed).
    const double walls[3][4] = {{3240, 2760, 255, 4095}, {8280, 2760, 255, 4095}, {3240, 6600, 5295, 255}};
    for (int i = 0; i < 3; ++i) Shape5.add(shape("Shape5", i, walls[i][0], walls[i][1], walls[i][2], walls[i][3], 0x808080));
    Label7 = kit::MakeLabel(this, "Label7", -1, 0, TetrisBarTop, 12000, TetrisBarHeight,
                            {.back = LongToColor(0), .backStyle = 1});
    // Tiles are numbered from 1 to match the slot that TileMouseDown expects; each click handler
    // captures its own t.
    for (int t = 1; t <= 10; ++t) {
        Label* tile = kit::MakeLabel(this, "Label6", t, 0, TetrisBarTop, 500, 600,
                                     {.font = "Arial", .size = 28, .bold = true, .fore = LongToColor(0),
                                      .back = LongToColor(TetrisWhite), .backStyle = 1, .visible = false});
        tile->setAutoSize(true);
        tile->MouseDown = [this, t](int, int, double, double) { TileMouseDown(t); };
        Label6.add(tile);
    }
    Label2 = kit::MakeLabel(this, "Label2", -1, 5000, TetrisAnswerTop, 2000, 600,
                            {.font = "Arial", .size = 28, .bold = true, .fore = LongToColor(TetrisWhite),
                             .backStyle = 0});
    // Autosize lets the width follow the caption, which fitAnswer and showDisplay then centre on
    // TetrisTextCentre.
    Label2->setAutoSize(true);
    Label5 = kit::MakeLabel(this, "Label5", -1, 8640, 2760, 2985, 480,
                            {.caption = "0", .font = "Arial", .size = 20, .bold = true,
                             .fore = LongToColor(TetrisWhite), .align = 1, .backStyle = 0});
    // l1cover and Label1 share one box, and fitPrompt sizes and centres the text inside the cover.
    l1cover = kit::MakeLabel(this, "l1cover", -1, 1920, 960, 8055, 735,
                             {.back = LongToColor(TetrisWhite), .backStyle = 1, .visible = false});
    Label1 = kit::MakeLabel(this, "Label1", -1, 1920, 960, 8055, 735,
                            {.font = "Arial", .size = 28, .bold = true, .align = 2, .backStyle = 0,
                             .visible = false});
    Label8 = kit::MakeLabel(this, "Label8", -1, 5063, 90, 1755, 1755,
                            {.back = LongToColor(TetrisWhite), .backStyle = 1, .visible = false});
    Image1 = new Image(this, "Image1");
    Image1->setStretch(true);
    Image1->Move(5093, 120, 1695, 1695);
    Image1->setVisible(false);
    buildMediaPlayer({120, 8000});
    MediaPlayer1->setVisible(false);
    // SoundFinished shows the tiles that layTileBar kept hidden for a sound prompt.
    MediaPlayer1->EndOfStream = [this] { SoundFinished(); };

    buildCommandButtons(Command2, {10560, 5880}, Command1, {10560, 6360});
    buildCornerPictures({11280, 5400}, {10800, 5400});

    // Intervals are in ms. Timer1 is the fall, which drops to 20 after a fifth miss and returns to
    // 100 at the word's end. Timer4 is a tile's flight, Timer5 the pause before the next word, and
    // Timer6 the end picture.
    Timer1 = makeTimer(1, 100, [this] { Timer1_Timer(); });
    Timer4 = makeTimer(4, 5, [this] { Timer4_Timer(); });
    Timer5 = makeTimer(5, 1500, [this] { Timer5_Timer(); });
    Timer6 = makeTimer(6, 10, [this] { Timer6_Timer(); });
    Timer7 = makeTimer(7, 500);

    // Timer7 gets no handler here; it goes to attachPlacementTimer and is left out of GameTimers.
    attachPlacementTimer(Timer7);
}

// These four are the timers Form_Unload stops; the placement timer is not among them.
std::vector<Timer*> frmTetris::GameTimers() const { return {Timer1, Timer4, Timer5, Timer6}; }

// For example, with LayoutScale 0.5 and LayoutOffsetX 100, a design left of 3600 becomes 1900.
double frmTetris::ColumnLeftAt(int column) const { return LayoutOffsetX + tetrisinv::ColumnLeft(column) * LayoutScale; }

void frmTetris::Form_Load() {
    // The count is clamped at zero, so a negative ItemCount gives an empty list before the game is
    // declined below.
    ItemPlayed.assign(size_t(std::max(0, ItemCount)), false);
    // MissCount starts at -1, so the first miss raises it to 0 and reddens light 0.
    MissCount = -1;
    ShotCount = 0;
    CycleCount = 0;
    InvadersScore = 0;
    SoundEnded = false;
    SoundStopped = false;
    basic::Random::randomize();
    const QByteArray alphabet = spelling::GuessableLetters(FileCharset());
    // Declining returns before Timer1 is enabled, so nothing falls. It happens when the file has
    // no pairs, or when any answer is one that AnswerUnusable rejects for the file's guessable
    // letters.
    if (ItemCount <= 0) {
        declined_ = true;
        DeclineActivity("no pairs to play");
        return;
    }
    for (int i = 0; i < ItemCount; ++i) {
        // An index past AnswerItems is tested as an empty answer.
        const QByteArray a = size_t(i) < AnswerItems.size() ? AnswerItems[size_t(i)] : QByteArray();
        if (spelling::AnswerUnusable(a, alphabet)) {
            declined_ = true;
            DeclineActivity("the answer \"" + a + "\" has no letter to shoot");
            return;
        }
    }
    CurrentItem = spelling::tetrisword::FirstTetrisItem(ItemPlayed);
    FrameLoadStart(310);
    showPrompt(true);
    // Every column's landing top starts at FirstPileTop, and landings raise it.
    ColumnLandingDesign.fill(tetrisinv::FirstPileTop);
    PileCount = 0;
    FallStep = spelling::tetrisword::TetrisStartFallStep;
    setUpWord();
    FrameLoadEnd(true);
    // Once the frame has loaded, the band is stretched to the full scale width and sent back with
    // ZOrder(1), and its place is kept.
    Shape6->Move(0, Shape6->Top(), ScaleWidth(), Shape6->Height());
    Shape6->ZOrder(1);
    spelling::KeepPlaceInTag(Shape6);
    Timer1->setEnabled(true);
}

void frmTetris::Form_Unload(int&) {
    for (Timer* t : GameTimers()) t->setEnabled(false);
}

// --- showing a word ------------------------------------------------------------------------

void frmTetris::fitPrompt() {
    // Word wrap with autosize lets the height follow the text while the width is pinned to the
    // cover. The width is set again after the font changes because autosizing can alter it. The
    // font is the size FitFontToBox fits into the cover less 240·s of side room, with 28·s as its
    // upper bound.
    const double s = LayoutScale;
    Label1->setAutoSize(true);
    Label1->setWordWrap(true);
    Label1->setWidth(l1cover->Width());
    Label1->setFontSize(FitFontToBox(Label1->Caption(), std::round(l1cover->Width() - 240 * s),
                                     std::round(l1cover->Height()), std::round(28 * s), 1));
    Label1->setWidth(l1cover->Width());
    Label1->setLeft(l1cover->Left());
    // The text is centred vertically: in a 735-high cover, text 500 high starts 117.5 below the
    // cover's top.
    Label1->setTop(l1cover->Top() + (l1cover->Height() - Label1->Height()) / 2);
}

void frmTetris::showPrompt(bool firstWord) {
    const size_t i = size_t(CurrentItem);
    const double s = LayoutScale;
    // KindCode chooses the prompt: 1002 shows a picture in Image1 inside its frame Label8, 1003
    // loads a sound into the visible player, and any other kind shows text.
    if (KindCode == 1002) {
        Label1->setVisible(false);
        Label8->setVisible(true);
        Image1->setVisible(true);
        kit::LoadCellPicture(Image1, i < PicturePaths.size() ? PicturePaths[i] : QByteArray());
        // This is done only for the first word, because the lights keep their new shape and place
        // from then on.
        if (firstWord) {
            // The lights give way to the picture: five bands down both sides of the well.
            Shape* floor = Shape5(2);
            Shape* wall = Shape5(0);
            for (int k = 0; k < 5; ++k) {
                Shape* light = Shape3(k);
                light->setShape(0);
                light->setBorderStyle(0);
                // Each band covers a fifth of the wall height plus 50·s, so neighbours overlap
                // with no gap, and it reaches 60·s past each side of the floor. With a 4095-high
                // wall at scale 1, the bands are 869 high and 819 apart.
                light->Move(floor->Left() - 60 * s, wall->Top() + k * wall->Height() / 5, floor->Width() + 120 * s,
                            wall->Height() / 5 + 50 * s);
                spelling::KeepPlaceInTag(light);
            }
        }
    } else if (KindCode == 1003) {
        Label1->setVisible(false);
        MediaPlayer1->setVisible(true);
        MediaPlayer1->setFileName(i < SoundPaths.size() ? SoundPaths[i] : QByteArray());
    } else {
        Label8->setVisible(false);
        Image1->setVisible(false);
        if (!firstWord) Label1->setVisible(false);
        const QByteArray prompt = i < PromptItems.size() ? PromptItems[i] : QByteArray();
        Label1->setCaption(prompt);
        fitPrompt();
        // A prompt that trims to nothing hides both the text and its white cover.
        const bool shown = !basic::Trim(prompt).isEmpty();
        Label1->setVisible(shown);
        l1cover->setVisible(shown);
    }
}

// An answer of several lines keeps above the band of the well.
double frmTetris::answerRoom() const { return Shape6->Top() - Label2->Top(); }

// The answer restarts from its design top and a font of 28·s, shrinks to fit 11000·s wide within
// the answer room, and is centred. Its left, top and font size are then written into its tag.
void frmTetris::fitAnswer() {
    const double s = LayoutScale;
    Label2->setTop(TetrisAnswerTop * s);
    spelling::ShrinkLabelToBox(Label2, 11000 * s, answerRoom(), 28 * s);
    Label2->setLeft(LayoutOffsetX + TetrisTextCentre * s - Label2->Width() / 2);
    Label2->Tag = SetTagFontSize(SetTagLeftTop(Label2->Tag, Label2->Left(), Label2->Top()), Label2->FontSize());
}

void frmTetris::showDisplay(const QByteArray& text) {
    // Shown letters are wider than the marks: the line shrinks to stay in
    // view and stays centred.
    const double s = LayoutScale;
    Label2->setCaption(text);
    // Unlike fitAnswer, the text shrinks only when it is too wide and never grows past its current
    // size. Revealed letters can therefore make the line smaller but never larger.
    if (Label2->Width() > 11000 * s) spelling::ShrinkLabelToBox(Label2, 11000 * s, answerRoom(), Label2->FontSize());
    Label2->setLeft(LayoutOffsetX + TetrisTextCentre * s - Label2->Width() / 2);
    Label2->Tag = SetTagFontSize(SetTagLeftTop(Label2->Tag, Label2->Left(), Label2->Top()), Label2->FontSize());
}

void frmTetris::setUpWord() {
    Word = spelling::tetrisword::SetUpTetrisWord(AnswerItems[size_t(CurrentItem)], FileCharset());
    for (int t = 1; t <= 10; ++t) {
        Label* tile = Label6(t);
        tile->setVisible(false);
        // A tile's caption is the tile text for slotLetter[t], so the tiles' order comes from
        // Word.slotLetter and not from the answer. Tiles past blockCount get empty captions.
        tile->setCaption(t <= Word.blockCount ? Word.tileTexts[size_t(Word.slotLetter[size_t(t)])] : QByteArray());
    }
    for (int k = 0; k < tetrisinv::Columns; ++k) {
        Label* b = Label3(k);
        if (k < Word.blockCount) {
            // Block k falls in column firstColumn + k; the tile aimed at it is tile k + 1 (see
            // Timer4).
            b->setLeft(ColumnLeftAt(Word.firstColumn + k));
            spelling::KeepPlaceInTag(b);
            b->setVisible(true);
        } else {
            b->setVisible(false);
        }
    }
    Label2->setCaption(Word.masked);
    fitAnswer();
    // For a sound prompt the tiles stay hidden until SoundFinished.
    layTileBar(KindCode != 1003);
    // This is the first hidden mark in the masked display, or -1 when there is none, which makes
    // TileMouseDown ignore every click.
    NextMarkPosition = int(Word.masked.indexOf(spelling::HiddenLetterMark));
}

void frmTetris::layTileBar(bool showTiles) {
    const double s = LayoutScale;
    const int n = Word.blockCount;
    // With no blocks, the bar and tiles keep their old places.
    if (n <= 0) return;
    // The tiles' font only ever shrinks during a game.
    const tetrisinv::TileBar bar = tetrisinv::LayTileBar(
        n,
        [this](int t, double size) {
            Label6(t)->setFontSize(size);
            return Label6(t)->Width();
        },
        Label6(1)->FontSize(), tetrisinv::BarLimit * s, tetrisinv::BarLimit * s, 60 * s);
    // LayTileBar measures tiles through the callback, which sets a trial size on tile t and
    // returns its width. It returns the bar's left and width, one font size and each tile's left,
    // relative to LayoutOffsetX.
    Label7->Move(LayoutOffsetX + bar.left, TetrisBarTop * s, bar.width, TetrisBarHeight * s);
    spelling::KeepPlaceInTag(Label7);
    // All ten tiles take the bar's font, hidden ones too, so that a later word measures from the
    // same size. Only the first n tiles are placed, each centred vertically on the bar.
    for (int t = 1; t <= 10; ++t) {
        Label* tile = Label6(t);
        tile->setFontSize(bar.fontSize);
        tile->Tag = SetTagFontSize(tile->Tag, tile->FontSize());
        if (t > n) continue;
        tile->setLeft(LayoutOffsetX + bar.tileLefts[size_t(t - 1)]);
        tile->setTop(Label7->Top() + (Label7->Height() - tile->Height()) / 2);
        spelling::KeepPlaceInTag(tile);
        // With showTiles false, as on relayout, the tiles' visibility is left as it was.
        if (showTiles) {
            tile->setVisible(true);
            tile->ZOrder(0);
        }
    }
}

void frmTetris::setLights(long colour) {
    // Used for whole-word results: red for a lost word or the end, green for a win, and the light
    // colour for a new word.
    for (Shape* l : Shape3.members()) l->setFillColor(LongToColor(colour));
}

// --- play --------------------------------------------------------------------------------------

int frmTetris::RightTile() const {
    // Returns 0 when no mark is pending or the position lies past the answer. Otherwise it returns
    // the lowest visible slot whose caption TetrisTileRight accepts for the answer's letter at the
    // next mark.
    if (NextMarkPosition < 0 || NextMarkPosition >= Word.answer.size()) return 0;
    for (int t = 1; t <= Word.blockCount; ++t)
        if (Label6(t)->Visible() &&
            spelling::tetrisword::TetrisTileRight(Label6(t)->Caption(), Word.answer.at(NextMarkPosition), FileCharset()))
            return t;
    return 0;
}

void frmTetris::TileMouseDown(int slot) {
    // Clicks are ignored while a sound plays, while a tile is in flight (so only one shot runs at
    // a time) and after the end.
    if (MediaPlayer1->PlayState() == MediaPlayer::mpPlaying || Timer4->Enabled() || GameOver) return;
    if (slot < 1 || slot > Word.blockCount || !Label6(slot)->Visible() || NextMarkPosition < 0) return;
    // ShotSlot tells Timer4 which tile to fly and which block to hit; raising the tile keeps it in
    // front during the flight.
    if (spelling::tetrisword::TetrisTileRight(Label6(slot)->Caption(), Word.answer.at(NextMarkPosition), FileCharset())) {
        ShotSlot = slot;
        Label6(slot)->ZOrder(0);
        Label2->setForeColor(LongToColor(TetrisGreen));
        Timer4->setEnabled(true);
        return;
    }
    ++MissCount;
    // Successive misses take MissCount to 0, 1, 2, 3 and 4, reddening lights 0 to 4; the range
    // check keeps the index inside the five lights.
    if (MissCount >= 0 && MissCount <= 4) Shape3(MissCount)->setFillColor(LongToColor(TetrisRed));
    Label2->setForeColor(LongToColor(TetrisRed));
    // The fifth miss hides every tile and shows the answer. The fall interval drops from 100 to 20
    // ms, so the bar falls five times as often until it lands and loseWord restores it.
    if (MissCount == 4) {
        for (Label* t : Label6.members()) t->setVisible(false);
        Timer1->setInterval(20);
        showDisplay(Word.answer);
    }
}

void frmTetris::Timer1_Timer() {
    if (PausedWhileMinimised()) return;
    // For a sound prompt, nothing falls until the player has been seen stopped once; SoundStopped
    // then stays set until Timer5 clears it.
    if (KindCode == 1003) {
        if (MediaPlayer1->PlayState() == MediaPlayer::mpStopped) SoundStopped = true;
        if (!SoundStopped) return;
    }
    const double s = LayoutScale;
    // FallPerTick gives the distance for one tick from the fall step, the letter and block counts,
    // column 5's landing top and the well's top.
    const double step = tetrisinv::FallPerTick(s, FallStep, Word.letterCount, Word.blockCount,
                                               ColumnLandingDesign[5] * s, Shape4->Top());
    for (int k = 0; k < tetrisinv::Columns; ++k) {
        Label* b = Label3(k);
        if (!b->Visible()) continue;
        b->setTop(b->Top() + step);
        spelling::KeepPlaceInTag(b);
        const int column = std::clamp(Word.firstColumn + k, 0, tetrisinv::Columns - 1);
        // Block k lands once its top reaches the landing top of its column, with the column
        // clamped into the well.
        if (b->Top() < ColumnLandingDesign[size_t(column)] * s) continue;
        std::array<bool, tetrisinv::Columns> shown{};
        for (int i = 0; i < tetrisinv::Columns; ++i) shown[size_t(i)] = Label3(i)->Visible();
        // The visible flags let LandingGroup choose the blocks that land together with k.
        // LandBlockGroup turns them into pile cells, each naming its block and design top, and
        // reports whether the game is over.
        const tetrisinv::GroupLanding landing =
            tetrisinv::LandBlockGroup(ColumnLandingDesign, Word.firstColumn, tetrisinv::LandingGroup(shown, k), k);
        for (const tetrisinv::PileCell& cell : landing.cells) {
            // Only labels 0..FigureCellCount exist for the pile; past that, a landed block is just
            // hidden. A pile cell takes BlockColour at landing, so earlier words' cells keep their
            // colour after Timer5 changes it.
            if (PileCount <= tetrisinv::FigureCellCount) {
                Label* pile = Label4(PileCount);
                const Label* block = Label3(cell.block);
                pile->Move(block->Left(), cell.top * s, block->Width(), block->Height());
                pile->setBackColor(LongToColor(BlockColour));
                spelling::KeepPlaceInTag(pile);
                pile->setVisible(true);
                ++PileCount;
            }
            Label3(cell.block)->setVisible(false);
        }
        // Returning stops the other blocks from moving and keeps loseWord from running after the
        // end.
        if (landing.gameOver) {
            endGame();
            return;
        }
    }
    bool any = false;
    for (Label* b : Label3.members()) any = any || b->Visible();
    // Once every block has landed or been shot while the fall still runs, the word is lost.
    if (!any) loseWord();
}

void frmTetris::loseWord() {
    // A tile still in the air ends with the word.
    if (Timer4->Enabled()) {
        Timer4->setEnabled(false);
        Label6(ShotSlot)->setVisible(false);
    }
    Timer1->setEnabled(false);
    // This restores the normal fall interval that a fifth miss may have shortened.
    Timer1->setInterval(100);
    showDisplay(Word.answer);
    Label2->setForeColor(LongToColor(TetrisRed));
    setLights(TetrisRed);
    for (Label* t : Label6.members()) t->setVisible(false);
    Timer5->setEnabled(true);
}

void frmTetris::endGame() {
    // GameOver blocks tile clicks and SoundFinished. Timer5 is stopped so that no next word starts
    // over the end picture.
    GameOver = true;
    Timer4->setEnabled(false);
    for (Label* t : Label6.members()) t->setVisible(false);
    showDisplay(Word.answer);
    Label2->setForeColor(LongToColor(TetrisRed));
    setLights(TetrisRed);
    // PictureStep restarts from 0 so that Timer6 moves figure cells 1 onward in order.
    PictureStep = 0;
    Timer6->setEnabled(true);
    Timer5->setEnabled(false);
    Timer1->setEnabled(false);
}

void frmTetris::Timer4_Timer() {
    if (PausedWhileMinimised()) return;
    const double s = LayoutScale;
    Label* tile = Label6(ShotSlot);
    // Tiles count from 1 and blocks from 0, so tile t aims at block t - 1.
    Label* block = Label3(ShotSlot - 1);
    if (!tile || !block) {
        Timer4->setEnabled(false);
        return;
    }
    const tetrisinv::ShotStep step =
        tetrisinv::StepShot(tile->Left(), tile->Top(), block->Left(), block->Width(), block->Top(), s);
    if (!step.reached) {
        tile->setLeft(step.left);
        tile->setTop(step.top);
        spelling::KeepPlaceInTag(tile);
        return;
    }
    tile->setVisible(false);
    block->setVisible(false);
    // Copies the answer up to and including the next mark and keeps the rest of the display. Since
    // every earlier mark is already filled, only this mark changes. For example, with answer
    // "cat", its middle letter hidden and NextMarkPosition 1, the display becomes "ca" followed by
    // its own last character.
    showDisplay(Word.answer.left(NextMarkPosition + 1) + Label2->Caption().mid(NextMarkPosition + 1));
    Timer4->setEnabled(false);
    ++ShotCount;
    InvadersScore += 10;
    Label5->setCaption(QByteArray::number(InvadersScore));
    // The word is won when this mark was the answer's last place, or after ten shots (the tile
    // limit), or when every letter has been shot. Each win adds TetrisFallStepPerWin to later
    // falls.
    if (NextMarkPosition + 1 >= Word.answer.size() || ShotCount == 10 || ShotCount == Word.letterCount) {
        Timer1->setEnabled(false);
        setLights(TetrisGreen);
        FallStep += spelling::tetrisword::TetrisFallStepPerWin;
        Timer5->setEnabled(true);
        return;
    }
    // The next mark is searched for after this one; -1 means none is found.
    NextMarkPosition = int(Label2->Caption().indexOf(spelling::HiddenLetterMark, NextMarkPosition + 1));
}

void frmTetris::Timer5_Timer() {
    if (PausedWhileMinimised()) return;
    const double s = LayoutScale;
    // Each new word's blocks take the next colour, while pile cells keep the colour they landed
    // with.
    BlockColour = tetrisinv::NextBlockColour(BlockColour);
    for (Label* b : Label3.members()) b->setBackColor(LongToColor(BlockColour));
    CurrentItem = spelling::tetrisword::NextTetrisItem(ItemPlayed, CycleCount);
    MissCount = -1;
    ShotCount = 0;
    Label2->setCaption(QByteArray());
    if (KindCode == 1003) {
        SoundEnded = false;
        SoundStopped = false;
    }
    showPrompt(false);
    for (int k = 0; k < tetrisinv::Columns; ++k) {
        Label* b = Label3(k);
        // The blocks restart 240·s above the well's top, and setUpWord then spreads them over
        // their columns.
        b->setTop(Shape4->Top() - 240 * s);
        spelling::KeepPlaceInTag(b);
    }
    setUpWord();
    Label2->setForeColor(LongToColor(TetrisWhite));
    setLights(TetrisLightColour);
    Timer1->setInterval(100);
    Timer1->setEnabled(true);
    Timer5->setEnabled(false);
}

void frmTetris::SoundFinished() {
    // Runs once per word: SoundEnded is set here and cleared by Timer5 for sound prompts.
    if (SoundEnded || GameOver) return;
    for (int t = 1; t <= Word.blockCount; ++t) {
        Label6(t)->setVisible(true);
        Label6(t)->ZOrder(0);
    }
    SoundEnded = true;
}

void frmTetris::Timer6_Timer() {
    if (PausedWhileMinimised()) return;
    const double s = LayoutScale;
    ++PictureStep;
    // The well takes the band's colour, so the figure stands on one background.
    Shape4->setFillColor(Shape6->FillColor());
    // One cell moves per tick to FigureCellLeft/Top(n). Cells tagged "1" in build get 0xFFC0C0,
    // the same value as TetrisWellColour, and the rest take the band's colour. Cell 0 never moves,
    // because the step is raised before use.
    if (PictureStep <= tetrisinv::FigureCellCount) {
        const int n = PictureStep;
        Label* cell = Label4(n);
        cell->Move(LayoutOffsetX + tetrisinv::FigureCellLeft(n) * s, tetrisinv::FigureCellTop(n) * s, cell->Width(),
                   cell->Height());
        spelling::KeepPlaceInTag(cell);
        cell->setBackColor(GetOwnTag(cell->Tag) == "1" ? LongToColor(0xFFC0C0) : Shape6->FillColor());
        cell->setVisible(true);
        cell->ZOrder(0);
        return;
    }
    // After the last cell the timer stops, the form's background darkens and the end message is
    // shown.
    Timer6->setEnabled(false);
    setBackColor(LongToColor(TetrisEndBack));
    ShowOwnMessageBox(this, LabelText(157), "Quillomat", "Okay", " ", " ", " ", "");
}

void frmTetris::OnRelayout() {
    // The prompt text is refitted only for KindCode 1001 or 99.
    if (KindCode == 1001 || KindCode == 99) fitPrompt();
    fitAnswer();
    // Passing false keeps a relayout from showing tiles that a sound prompt or a finished word
    // keeps hidden.
    layTileBar(false);
    Shape6->Move(0, Shape6->Top(), ScaleWidth(), Shape6->Height());
    Shape6->ZOrder(1);
    spelling::KeepPlaceInTag(Shape6);
}
