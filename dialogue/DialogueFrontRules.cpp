/*
 * Works out the dialogue front page without a window: a fixed grid for each tile count, the twip
 * boxes of tiles and text inside a frame, and which tiles the codes offer or a direct code
 * launches. CompleteDialogueCodes fills out the enabled string, and DialogueTilesAtLoad reads the
 * result together with the Find it! pair count from CompleteFindPairs. DecideDialogueDirectLaunch
 * takes whether Find it! is offered as a plain flag.
 */
#include "dialogue/DialogueFrontRules.h"
#include <algorithm>
#include "platform/Basic.h"
#include "wordgames/FindItRules.h"

using namespace fronts;
using basic::CLng;

namespace dialogue {

// Cells count row-major from 0, and the tiles take the cells right of and below the text block.
// For n = 4 the 4 x 3 grid gives the text the top 4 x 2, and the tiles take cells 8 to 11, the
// whole bottom row. Any n outside 1 to 9 returns the empty grid, whose zero columns the layout
// treats as no tiles.
FrontGrid FrontGridFor(int n) {
    auto range = [](int from, int to) {
        std::vector<int> v;
        for (int i = from; i <= to; ++i) v.push_back(i);
        return v;
    };
    auto join = [](std::vector<int> a, const std::vector<int>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    switch (n) {
    case 1: return {3, 2, {2}, 2, 2};
    case 2: return {3, 2, {2, 5}, 2, 2};
    case 3: return {3, 3, {2, 5, 8}, 2, 3};
    case 4: return {4, 3, range(8, 11), 4, 2};
    case 5: return {5, 3, range(10, 14), 5, 2};
    case 6: return {4, 3, join({3, 7}, range(8, 11)), 3, 2};
    case 7: return {5, 3, join({4}, range(9, 14)), 4, 2};
    case 8: return {5, 4, join({4, 9, 14}, range(15, 19)), 4, 3};
    case 9: return {6, 4, join({5, 11, 17}, range(18, 23)), 5, 3};
    default: return {};
    }
}

FrontLayout DialogueFrontLayout(int n, const FrontFrame& f) {
    FrontLayout out;
    const FrontGrid grid = FrontGridFor(n);
    // Returns before cell % grid.columns could divide by zero; the layout then has no tiles and
    // textPlaced stays false.
    if (grid.columns == 0) return out;
    const TileGeometry g = ComputeTileGeometryOnGrid({grid.rows, grid.columns}, f.area, 360);
    for (int k = 0; k < n && k < static_cast<int>(grid.freeCells.size()); ++k) {
        const int cell = grid.freeCells[static_cast<size_t>(k)];
        const int x = cell % grid.columns, y = cell / grid.columns;
        TilePlace p;
        p.picture.left = f.area.x0 + x * g.cp + g.ox;
        p.picture.top = f.area.y0 + y * g.rp + g.oy;
        p.picture.width = g.w;
        // The band is the bottom 15% of the tile, so it covers the lower tenth of the picture,
        // which takes 95% of the height.
        p.picture.height = 0.95 * g.h;
        p.band.width = g.w;
        p.band.height = 0.15 * g.h;
        p.band.left = p.picture.left;
        p.band.top = p.picture.top + g.h - p.band.height;
        out.tiles.push_back(p);
    }
    out.text.left = f.area.x0 + 420;
    out.text.top = f.textTop;
    out.text.width = grid.textColumns * g.cp - 480;
    out.text.height = grid.textRows * g.rp - 120;
    // With one to three tiles the text runs from textTop down to the bottom bar, less the same gap
    // as lies between the top bar and textTop, so the margins above and below match.
    if (n < 4) out.text.height = f.bottomBarTop - f.topBarHeight - 2 * (f.textTop - f.topBarHeight);
    out.textPlaced = true;
    return out;
}

int CompleteFindPairs(const std::vector<QByteArray>& q, const std::vector<QByteArray>& a) {
    // The tile is offered for the pairs the game plays.
    return static_cast<int>(wordgames::UsableFindPairIndexes(q, a).size());
}

// When a direct code is given or nothing is enabled, every dialogue tile code is appended to what
// is already there; repeats are not removed.
QByteArray CompleteDialogueCodes(const QByteArray& enabled, const QByteArray& directCode) {
    QByteArray codes = enabled;
    if (!directCode.isEmpty() || codes.isEmpty())
        for (const QByteArray& c : TileCodes(FrontKind::Dialogue)) codes += c;
    return codes;
}

std::vector<bool> DialogueTilesAtLoad(const QByteArray& codes, int completeFindPairs) {
    const QList<QByteArray> tileCodes = TileCodes(FrontKind::Dialogue);
    std::vector<bool> v(static_cast<size_t>(tileCodes.size()));
    for (qsizetype i = 0; i < tileCodes.size(); ++i)
        v[static_cast<size_t>(i)] = CodeEnabled(codes, tileCodes[i]);
    // Find it! is withdrawn when no pair is complete, even if its code is enabled; the size check
    // keeps the index inside the vector.
    if (FindItTile < static_cast<int>(v.size()) && completeFindPairs <= 0) v[FindItTile] = false;
    return v;
}

DialogueDirect DecideDialogueDirectLaunch(const QByteArray& code, bool findItOffered) {
    DialogueDirect d;
    auto launch = [&](int tile) {
        d.decision.action = DirectAction::Launch;
        d.decision.tile = tile;
    };
    // An empty code leaves the decision as constructed, with gapLevel -1. The four gap codes all
    // launch Gap Dialogue, and _g23_ and _g33_ first set level 2 or 3. Any other code launches the
    // tile at its place in the dialogue tile codes, but Find it! is launched only through _fin_,
    // and only when it is offered.
    if (code.isEmpty()) return d;
    if (code == "_gap_" || code == "_g13_") {
        launch(GapDialogueTile);
    } else if (code == "_g23_") {
        d.gapLevel = 2;
        launch(GapDialogueTile);
    } else if (code == "_g33_") {
        d.gapLevel = 3;
        launch(GapDialogueTile);
    } else if (code == "_fin_") {
        if (findItOffered) launch(FindItTile);
    } else {
        const QList<QByteArray> codes = TileCodes(FrontKind::Dialogue);
        const int i = static_cast<int>(codes.indexOf(code));
        if (i >= 0 && i != FindItTile) launch(i);
    }
    return d;
}

} // namespace dialogue
