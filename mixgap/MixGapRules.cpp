/*
 * Decides which of the 23 tiles on the mix-and-gap front page show, how the tiles lie in a grid,
 * what text the page shows and what a direct launch does. The tile table fixes each tile's index.
 * TileHiddenByMinimum, VisibleMixGapTiles and DecideMixGapDirectLaunch all address tiles by that
 * index, so the table's order and the switch cases must change together. A tile shows only when
 * its data minimum holds and its code is in the string that CompleteMixGapCodes returns.
 */
#include "mixgap/MixGapRules.h"
#include <algorithm>
#include "platform/Basic.h"
#include "shell/MixGapState.h"
#include "wordgames/FindItRules.h"

using basic::CLng;
using basic::Trim;

namespace mixgap {

// The position in this table is the tile index: 0 to 2 are the sliding tiles, 4 is Gap Fill
// (GapFillTile), 17 is Find it! and 18 to 22 are the gap variants. A reasonText of 0 means the
// tile gives no note.
const std::vector<MixGapTile>& MixGapTiles() {
    static const std::vector<MixGapTile> tiles = {
        {"_3x3_", 196, "frmTile3x3", false, 0},
        {"_4x4_", 197, "frmTile4x4", false, 0},
        {"_5x5_", 198, "frmTile5x5", false, 0},
        {"_in3_", 206, "frmMaG1in3", true, 347},
        {"_gap_", 229, "frmGapOutput", false, 345},
        {"_msi_", 207, "frmMixSingle", false, 0},
        {"_tmx_", 211, "frmTextMix", false, 0},
        {"_nl1_", 251, "frmLetters", false, 0},
        {"_nl2_", 252, "frmLetters2", false, 0},
        {"_tow_", 249, "frmMagMillion", false, 347},
        {"_spa_", 253, "frmSpacedOut", false, 0},
        {"_nwd_", 260, "frmClicker", true, 348},
        {"_wgu_", 325, "frmOneWordGuess", false, 0},
        {"_ana_", 326, "frmOneWordAnag", false, 0},
        {"_clf_", 319, "frmOneWord", false, 0},
        {"_tet_", 310, "frmMagTetris", false, 0},
        {"_sna_", 311, "frmMagSnake", false, 0},
        {"_fin_", 332, "frmFindOutput", false, 346},
        {"_mgp_", 362, "frmMultiGapOutput", false, 345},
        {"_wgp_", 363, "frmAltGapOutput", false, 345},
        {"_pgp_", 364, "frmPromptGapOutput", false, 345},
        {"_lgp_", 365, "frmLongGapOutput", false, 345},
        {"_com_", 361, "frmRCompOutput", false, 346},
    };
    return tiles;
}

QList<QByteArray> MixGapTileCodes() {
    QList<QByteArray> codes;
    for (const MixGapTile& t : MixGapTiles()) codes << QByteArray(t.code);
    return codes;
}

// For example, 620 words give 500 and 120 words stay 120.
int CappedWordCount(int wordCount) { return wordCount > MaxWords ? MaxWords : wordCount; }

bool TooFewWords(int wordCount) { return wordCount < 2; }

int CompleteFindPairs(const std::vector<QByteArray>& questions, const std::vector<QByteArray>& answers) {
    // The tile is offered for the pairs the game plays.
    return int(wordgames::UsableFindPairIndexes(questions, answers).size());
}

// For example, 12 words hide tile 1 (it needs 15) but show tile 0 (it needs 8). Tile 5 is also
// hidden above 80 words. Tiles 6 to 8, 10 and 12 to 14 have no minimum. The default case hides any
// index outside 0 to 22.
bool TileHiddenByMinimum(int tile, const MixGapFacts& f) {
    const int n = f.wordCount;
    switch (tile) {
    case 0: return n < 8;
    case 1: return n < 15;
    case 2: return n < 24;
    case 3: case 11: return n < 10;
    case 4: return f.gapCount == 0;
    case 5: return n > 80 || n < 2;
    case 9: return n < 16;
    case 15: case 16: return n < 30;
    case 17: return f.findPairs < 1;
    case 18: return f.multiGapCount < 1;
    case 19: return f.altGapCount < 1;
    case 20: return f.promptGapCount < 1;
    case 21: return f.longGapCount < 1;
    case 22: return f.rCompCount < 1;
    default: return tile < 0 || tile >= TileCount;
    }
}

bool WorksheetsShown(int wordCount) { return wordCount >= 8; }

// Codes are only ever appended. With a direct code, the enabled codes stay and all 23 follow them,
// so every tile passes the code test. With enabled set to "_gap_" and no direct code, the result
// is just "_gap_".
QByteArray CompleteMixGapCodes(const QByteArray& enabled, const QByteArray& directCode) {
    QByteArray codes = enabled;
    if (!directCode.isEmpty() || enabled.isEmpty())
        for (const MixGapTile& t : MixGapTiles()) codes += t.code;
    return codes;
}

// Entry i of the result belongs to tile i of MixGapTiles.
std::vector<bool> VisibleMixGapTiles(const MixGapFacts& facts, const QByteArray& completedCodes) {
    std::vector<bool> v(TileCount);
    const auto& tiles = MixGapTiles();
    for (int i = 0; i < TileCount; ++i)
        v[size_t(i)] = !TileHiddenByMinimum(i, facts) && fronts::CodeEnabled(completedCodes, tiles[size_t(i)].code);
    return v;
}

// Each pass of a loop counts one, and replace changes every occurrence at once. For example,
// "end|vbCrLf||vbCrLf|" takes one pass to fold the pair into a single mark and one pass to remove
// it, which gives 2 and the plain word "end".
int CountLineMarks(const QByteArray& word, QByteArray* plain) {
    QByteArray w = word;
    int count = 0;
    while (w.contains("|vbCrLf||vbCrLf|")) {
        w.replace("|vbCrLf||vbCrLf|", "|vbCrLf|");
        ++count;
    }
    while (w.contains("|vbCrLf|")) {
        w.replace("|vbCrLf|", "");
        ++count;
    }
    if (plain) *plain = w;
    return count;
}

// Words are read from index 1 and the loop stops at the vector's end. Before each word is added, a
// limit that the text has already reached stops the loop. Each word is cut to the limit, and the
// final truncate drops any overrun. For example, limit 5 with the words "abc" and "defg" builds
// "abc defg " and returns "abc d".
QByteArray JoinWords(const std::vector<QByteArray>& words, int count, qsizetype limit) {
    QByteArray text;
    for (int i = 1; i <= count && size_t(i) < words.size(); ++i) {
        if (limit >= 0 && text.size() >= limit) break;
        QByteArray plain;
        const int k = CountLineMarks(words[size_t(i)], &plain);
        text += limit >= 0 ? QByteArrayView(plain).first(std::min(plain.size(), limit)) : QByteArrayView(plain);
        if (k == 0) text += ' ';
        for (int j = 0; j < k; ++j) text += "\r\n";
    }
    if (limit >= 0 && text.size() > limit) text.truncate(limit);
    return text;
}

fronts::GridShape MixGapGridFor(int n) {
    return fronts::GridShapeFromSteps(n, {{19, 4, 6}, {16, 3, 6}, {13, 3, 5}, {9, 3, 4}, {7, 2, 4}, {5, 2, 3}});
}

// For example, 10 visible tiles drop 600, 3 tiles drop 1800 and 19 or more drop nothing.
double TileAreaDrop(int n) {
    if (n > 18) return 0;
    return n < 5 ? 1800 : 600;
}

// All edges are rounded with CLng first, and the cells split the area evenly. Fewer columns or
// rows widen the gaps: 3 columns give gx 240 and 2 rows give gy 180. A cell flatter than 0.64 lets
// its height set the picture width, and one taller than 0.8 lets its width cap the height. A width
// above 3000 becomes 3000 by 2100, and the offsets centre the picture in its cell.
MixGapGrid ComputeMixGapGrid(int n, double firstTileLeft, double firstTileTop, double rightEdge,
                             double bottomBarTop) {
    MixGapGrid g;
    const fronts::GridShape s = MixGapGridFor(n);
    g.rows = s.rows;
    g.columns = s.columns;
    // With no tiles, only the shape is filled in and every size and position stays 0.
    if (n <= 0) return g;
    const double l0 = static_cast<double>(CLng(firstTileLeft));
    const double t0 = static_cast<double>(CLng(firstTileTop - 60));
    const double right = static_cast<double>(CLng(rightEdge));
    const double bottom = static_cast<double>(CLng(bottomBarTop - 60));
    g.left = l0;
    g.top = t0;
    g.gx = CLng(6.0 / g.columns * 120);
    g.gy = CLng(4.0 / g.rows * 90);
    g.cw = CLng((right - l0) / g.columns);
    g.ch = CLng((bottom - t0) / g.rows);
    const double q = static_cast<double>(g.ch) / static_cast<double>(g.cw);
    g.h = g.ch - g.gy;
    if (q < 0.64) {
        g.w = CLng(g.ch / 0.64 - g.gx);
    } else {
        g.w = g.cw - g.gx;
        if (q > 0.8) g.h = CLng(g.cw * 0.8 - g.gy);
    }
    if (g.w > 3000) {
        g.w = 3000;
        g.h = 2100;
    }
    g.ox = CLng((g.cw - g.w) / 2.0);
    g.oy = CLng((g.ch - g.h) / 2.0);
    return g;
}

fronts::TilePlace PlaceMixGapTile(const MixGapGrid& g, int k) {
    return fronts::PlaceInCells({g.left, g.top, g.cw, g.ch, g.ox, g.oy, g.w, g.h, g.columns}, k);
}

int MixGapCaptionStartSize(double bandHeight) { return static_cast<int>(CLng(bandHeight / 24.0)); }

// A code that matches no tile leaves the default decision. A matched tile launches only when
// tileVisible is set and returns true for that tile; otherwise the front page is unloaded.
fronts::DirectDecision DecideMixGapDirectLaunch(const QByteArray& directCode,
                                                const std::function<bool(int)>& tileVisible) {
    fronts::DirectDecision d;
    if (directCode.isEmpty()) return d;
    const auto& tiles = MixGapTiles();
    for (int i = 0; i < TileCount; ++i) {
        if (directCode != tiles[size_t(i)].code) continue;
        d.tile = i;
        d.action = tileVisible && tileVisible(i) ? fronts::DirectAction::Launch : fronts::DirectAction::UnloadFront;
        return d;
    }
    return d;
}

// ResetMixGapState clears everything, so the two values that must survive are read before it and
// written back after it. AltGapShowSound is then set to "0" explicitly.
void ClearMixGapModel() {
    const int pairCount = MixGapFindPairCount;
    const int listShown = GapWordListShown;
    ResetMixGapState();
    AltGapShowSound = "0";
    MixGapFindPairCount = pairCount;
    GapWordListShown = listShown;
}

} // namespace mixgap
