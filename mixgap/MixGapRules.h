#pragma once
// The rules of the mix-and-gap front page: its 23 tiles with their data
// minima and codes, the tile grid, the text shown on the page, the direct
// launch and the clearing of the model when the page closes. Plain functions
// on plain values, so that they can be checked without a window.
#include "match/TileRules.h"
#include <QByteArray>
#include <QList>
#include <functional>
#include <vector>

namespace mixgap {

constexpr int TileCount = 23;
constexpr int MaxWords = 500;
constexpr int GapFillTile = 4;

struct MixGapTile {
    const char* code = "";
    int label = 0;            // activity label of the caption
    const char* form = "";    // activity form the tile opens
    bool showsItself = false; // the activity shows itself at the end of its load
    int reasonText = 0;       // UI text of the note when the activity declines (0: none)
};

const std::vector<MixGapTile>& MixGapTiles();
QList<QByteArray> MixGapTileCodes();

// What the page knows about its file when it decides which tiles to hide.
struct MixGapFacts {
    int wordCount = 0;        // after the cap
    int gapCount = 0;
    int findPairs = 0;        // complete Find it! pairs from pair 1 (CompleteFindPairs)
    int multiGapCount = 0, altGapCount = 0, promptGapCount = 0, longGapCount = 0, rCompCount = 0;
};

// The word count the page works with: at most 500.
int CappedWordCount(int wordCount);
// The page closes at once below two words.
bool TooFewWords(int wordCount);
// What the page says when it closes on too few words.
constexpr int TooFewWordsNote = 348;
// The Find it! pairs the game plays (wordgames::UsableFindPairIndexes).
// Lists are indexed from 1.
int CompleteFindPairs(const std::vector<QByteArray>& questions, const std::vector<QByteArray>& answers);
// True when the tile's data minimum fails.
bool TileHiddenByMinimum(int tile, const MixGapFacts& facts);
// The Worksheets button needs eight words, as Tile 3 x 3 does.
bool WorksheetsShown(int wordCount);
// The enabled codes after the load: all 23 codes are appended when a direct
// launch is pending or the file enables nothing.
QByteArray CompleteMixGapCodes(const QByteArray& enabled, const QByteArray& directCode);
// Minimum first, then the plain substring test on the codes.
std::vector<bool> VisibleMixGapTiles(const MixGapFacts& facts, const QByteArray& completedCodes);

// --- the text on the page -------------------------------------------------------
// Line marks in a word: a paragraph mark counts twice, a line mark once.
// The word comes back without its marks.
int CountLineMarks(const QByteArray& word, QByteArray* plain = nullptr);
// Words 1..count joined: one blank after a word without marks, k line breaks
// (CR LF) and no blank after a word with k marks; at most `limit` characters
// (the front's box shows no more, and a huge word is not copied whole for it).
QByteArray JoinWords(const std::vector<QByteArray>& words, int count, qsizetype limit = -1);

// --- the tile grid ------------------------------------------------------------------
fronts::GridShape MixGapGridFor(int visibleTiles);
// How far the tile area moves down (and the text grows) for a visible count.
double TileAreaDrop(int visibleTiles);

struct MixGapGrid {
    int rows = 0, columns = 0;
    long gx = 0, gy = 0;      // gaps
    long cw = 0, ch = 0;      // cell
    long w = 0, h = 0;        // picture width and tile height (before the 0.95)
    long ox = 0, oy = 0;      // offsets in the cell
    double left = 0, top = 0; // the grid's top left
};
// firstTileTop: the first tile's top after the drop; bottomBarTop: the top
// of the bottom bar.
MixGapGrid ComputeMixGapGrid(int visibleTiles, double firstTileLeft, double firstTileTop,
                             double rightEdge, double bottomBarTop);
// Picture and band of the tile in slot k.
fronts::TilePlace PlaceMixGapTile(const MixGapGrid& g, int k);
// Start size of a caption's fit: band height / 24, rounded.
int MixGapCaptionStartSize(double bandHeight);

// --- direct launch ----------------------------------------------------------------
fronts::DirectDecision DecideMixGapDirectLaunch(const QByteArray& directCode,
                                                const std::function<bool(int)>& tileVisible);

// --- closing ------------------------------------------------------------------------
// Empties the mix-and-gap model as the page's unload does; the Find it! pair
// count and the word-list option stay.
void ClearMixGapModel();

} // namespace mixgap
