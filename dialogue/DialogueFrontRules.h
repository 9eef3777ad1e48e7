#pragma once
// Rules of the dialogue front page: which tiles it offers, the grid that
// shares the page between the dialogue text and the tiles, the Find it!
// pairs, and the direct launch. Plain functions without a window.
#include "match/TileRules.h"
#include <QByteArray>
#include <vector>

namespace dialogue {

constexpr int FindItTile = 8;
constexpr int GapDialogueTile = 3;

// The grid for n visible tiles: columns x rows, the free cells (row-major
// from 0) the tiles take in order, and the columns x rows of the text at
// the top left.
struct FrontGrid {
    int columns = 0, rows = 0;
    std::vector<int> freeCells;
    int textColumns = 0, textRows = 0;
};
FrontGrid FrontGridFor(int visibleTiles);

// What the page's layout follows from (design twips).
struct FrontFrame {
    fronts::TileArea area;     // media bar's extent; below the top bar, above the bottom bar (120 inside)
    double textTop = 0;        // the enlarge button's top
    double topBarHeight = 0;   // BGShape(0)
    double bottomBarTop = 0;   // BGShape(1)
};
struct FrontLayout {
    std::vector<fronts::TilePlace> tiles;  // one per visible tile, in order
    fronts::Box text;                      // Text1
    bool textPlaced = false;               // false with no tile: Text1 keeps its place
};
FrontLayout DialogueFrontLayout(int visibleTiles, const FrontFrame& frame);

// The Find it! pairs the game plays (wordgames::UsableFindPairIndexes;
// lists 1-based).
int CompleteFindPairs(const std::vector<QByteArray>& questions, const std::vector<QByteArray>& answers);

// EnabledActivityCodes after the load: all nine codes appended when it is
// empty or a direct launch was asked for.
QByteArray CompleteDialogueCodes(const QByteArray& enabled, const QByteArray& directCode);
// Tiles offered at load: code enabled (Gap Dialogue only by "_g13_"), and
// Find it! only with a complete pair.
std::vector<bool> DialogueTilesAtLoad(const QByteArray& completedCodes, int completeFindPairs);

// The direct launch: the tile to click (or show the front) and the Gap
// Dialogue level to set first (-1: unchanged).
struct DialogueDirect {
    fronts::DirectDecision decision;
    int gapLevel = -1;
};
DialogueDirect DecideDialogueDirectLaunch(const QByteArray& directCode, bool findItOffered);

} // namespace dialogue
