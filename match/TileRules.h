#pragma once
// The rules that decide what a match front page offers and where it puts it:
// the tile tables of the five fronts, the enabled codes with the trainer rule,
// the least number of items per tile, the tile grid, covers and captions, the
// direct launch, what a tile click sets before it loads its activity, the
// grid's prompt-and-answer pairs and the preview arithmetic. Plain functions
// on plain values, so that every rule can be checked without a window.
#include "shell/PackedTexts.h"   // the items' clean-up: BlankToThreeSpaces, ShortenSpaceRuns
#include "shell/TileFrontRules.h"
#include <QByteArray>
#include <QList>
#include <functional>
#include <vector>

namespace fronts {

enum class FrontKind { Text, Picture, Sound, PicSound, Grid, Dialogue };

// Kind code a front hands its activities (1001, 1002, 1003, 1004, 99).
int FrontKindCode(FrontKind kind);
// Form name of the front ("frmTextFront", ...).
const char* FrontFormName(FrontKind kind);
// UI text number of the kind name (-100, -99, -98, -97, -93).
int FrontKindNameText(FrontKind kind);
// Activity label of the front's description in Text2.
int FrontDescriptionLabel(FrontKind kind);

enum class ShownBy { Front, Itself };

// One row of a front's tile table.
struct TileRow {
    const char* code = "";
    int label = 0;               // activity label (hangman tile: 339, or 308 with "hang")
    const char* form = "";       // activity form (hangman tile: frmHangman, or frmOLDHangman)
    ShownBy shownBy = ShownBy::Front;
    bool errorsIgnored = false;  // the load's errors are passed over and no note is written
    int reasonText = 0;          // UI text written into the note when the activity declines
    int leastItems = 0;          // hidden at load while ItemCount is below this
    bool needsJoinedText = false;   // hidden at load while JoinedTextFlag is 0
    int leastItemsWithoutJoined = 0; // hidden at load when JoinedTextFlag is 0 and ItemCount is below this
    bool withWholeFileSound = false; // text front: still offered while a whole-file sound is attached
    bool directWhateverVisible = false; // a direct launch opens it even when the tile is hidden
    // What the click sets before loading. kindCode: 0 the front's code, -1 untouched, else the value.
    int kindCode = 0;
    bool allItems = false;       // ItemsInPlay := ItemCount
    const char* threeInARowSide = nullptr;
    int pelmanismPlayers = 0;
    const char* gridGameMode = nullptr;
    bool trainer = false;        // TrainerMode := 3
    bool pictureReveal = false;  // PictureRevealCount := ItemCount
    bool hangman = false;        // label and form chosen by HangmanStyle
};

const std::vector<TileRow>& TileTable(FrontKind kind);
QList<QByteArray> TileCodes(FrontKind kind);
// Index of the hangman/flower tile, or -1.
int HangmanTile(FrontKind kind);

bool UsesHangmanPicture(const QByteArray& hangmanStyle); // "hang": the design picture
int TileLabel(const TileRow& row, const QByteArray& hangmanStyle);
QByteArray TileForm(const TileRow& row, const QByteArray& hangmanStyle);

// What the front knows about its file when it decides which tiles to hide.
struct FrontFacts {
    int itemCount = 0;
    bool joinedText = false;       // JoinedTextFlag
    bool wholeFileSound = false;   // text front: WholeFileSoundPath not empty
};
// True when the tile is hidden at load by its own condition (items, flags,
// the text front's whole-file sound), before the codes are looked at.
bool TileHiddenByCondition(FrontKind kind, int tile, const FrontFacts& facts);

// Completes EnabledActivityCodes as the front's load does and returns it.
// (Trainer rule: on the sound front it needs the joined-text flag; the
// picture-and-sound front has no trainer and appends its codes only.)
QByteArray CompleteEnabledCodes(FrontKind kind, const QByteArray& enabled,
                                const QByteArray& directCode, const QByteArray& openedFileName,
                                bool joinedText);
// The exact, case-sensitive substring test.
bool CodeEnabled(const QByteArray& enabled, const QByteArray& code);
// Visible tiles at load: condition first, then the codes.
std::vector<bool> VisibleTilesAtLoad(FrontKind kind, const FrontFacts& facts,
                                     const QByteArray& completedCodes);

// --- tile grid ---------------------------------------------------------------
GridShape TileGridFor(int visibleTiles);

TileArea FrontTileArea(FrontKind kind); // design twips

struct TileGeometry {
    int rows = 0, columns = 0;
    long hg = 0, vg = 0;   // gaps
    long cp = 0, rp = 0;   // column and row pitch
    long w = 0, h = 0;     // tile box before the 0.95 factor
    long ox = 0, oy = 0;   // centring offsets
};
// smallGapOutsideMiddle: the picture-and-sound front's 120/rows vertical gap
// for counts outside 9..15.
TileGeometry ComputeTileGeometry(int visibleTiles, const TileArea& area, bool smallGapOutsideMiddle);
TileGeometry ComputeTileGeometry(FrontKind kind, int visibleTiles);
// The same rule on a given grid of columns x rows, with the vertical gaps
// adding up to verticalGapTotal (360 on most fronts).
TileGeometry ComputeTileGeometryOnGrid(const GridShape& shape, const TileArea& area, double verticalGapTotal);

// Place of the k-th visible tile (k from 0).
TilePlace PlaceTile(const TileGeometry& g, const TileArea& area, int k);
// Shape6 about the tile area: reaching 120 beyond it for fewer than 5 tiles.
Box TileFrameBox(const TileArea& area, int visibleTiles);
// Start size of a caption's fit (whole points): band height / 27.
int CaptionStartSize(double bandHeight);

// --- direct launch -------------------------------------------------------------
DirectDecision DecideDirectLaunch(FrontKind kind, const QByteArray& directCode,
                                  const std::function<bool(int)>& tileVisible);

// --- what a click sets -----------------------------------------------------------
struct LaunchSettings {
    QByteArray form;
    ShownBy shownBy = ShownBy::Front;
    bool errorsIgnored = false;
    int reasonText = 0;
    bool loadsForm = true;        // false: the text front's whole-file sound holds the tile back
    int chosenIndex = 0;
    int itemsInPlay = 0;
    bool setsKindCode = true; int kindCode = 0;
    QByteArray threeInARowSide;   // empty: untouched
    int pelmanismPlayers = 0;     // 0: untouched
    QByteArray gridGameMode;      // empty: untouched
    bool setsTrainerMode = false; int trainerMode = 0;
    bool setsPictureRevealCount = false; int pictureRevealCount = 0;
};
int ItemsInPlayFor(int itemCount); // the smaller of 16 and ItemCount
LaunchSettings TileLaunchSettings(FrontKind kind, int tile, int itemCount,
                                  const QByteArray& hangmanStyle, bool wholeFileSound = false);
// The text, sound and grid fronts re-seed the random generator on a click.
bool ReseedsOnLaunch(FrontKind kind);
// The text, sound and picture-and-sound fronts stop their sound on a click.
bool HasSoundPlayer(FrontKind kind);

// --- grid to pairs -------------------------------------------------------------------
// "[column head] [row head]". A head longer than any control shows is cut
// to what shows (codepage::shownPart): every prompt of its row or column
// holds it, and a broken file's huge head would be copied into each.
QByteArray GridPrompt(const QByteArray& columnHead, const QByteArray& rowHead);
// Pair k belongs to column Int(k / rows) and row k mod rows.
void GridCellOfPair(int k, int gridRows, int& row, int& column);
struct GridData {
    int rows = 0, columns = 0;
    QList<QByteArray> rowHeads, columnHeads;
    QList<QList<QByteArray>> cells; // [row][column]
};
// Empty headings and cells of the used rows and columns, and those of
// line breaks alone, become "-".
void FillGridDashes(GridData& grid);
// Prompts and answers, column by column, row by row within a column.
void GridPairs(const GridData& grid, QList<QByteArray>& prompts, QList<QByteArray>& answers);
// Worksheets: every cell dealt once in random order (basic::Random).
void DealGridPairs(const GridData& grid, QList<QByteArray>& prompts, QList<QByteArray>& answers);

// --- preview -----------------------------------------------------------------------
struct ScrollSetup { bool visible = false; int min = 0, max = 0, smallChange = 1, largeChange = 1, value = 0; };
ScrollSetup PreviewScroll(FrontKind kind, int itemCount);
// Index of the item in the first preview row (slot) for a scroll value.
int PreviewTopFor(FrontKind kind, int scrollValue);
// Rows (slots) the preview shows at load.
int PreviewRowsShown(FrontKind kind, int itemCount);
// The two cells of a text or grid preview row with fewer than 4 items.
struct RowCells { Box prompt; Box answer; };
RowCells FewItemRowCells(int itemCount, int row, const Box& promptLabel, const Box& answerLabel,
                         double shape1Left);
// A sound front row frame and its Play button top/height at load.
struct SoundRow { Box frame; double buttonTop = 0; double buttonHeight = 0; };
SoundRow SoundPreviewRow(int itemCount, int row, const Box& label, double stripRight,
                         double firstLabelHeight);
// Picture-and-sound strip with 5 items or fewer: panel width and slot lefts.
double StripPanelWidth(int slotCount, double frameWidth, double scale = 1.0);
double StripFrameLeft(double panelLeft, int slot, double frameWidth, double scale = 1.0);

// --- texts --------------------------------------------------------------------------
QByteArray ItemCountToolTip(int itemCount, const QByteArray& matchingItemsLabel);

} // namespace fronts
