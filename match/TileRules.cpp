/*
 * Keeps, for each front kind, a fixed table of game tiles (code, label number, form name and
 * flags) and reads it. The readers work out which tiles show for a file's facts and enabled codes,
 * what a chosen tile launches with, whether a direct launch opens or unloads the front, and where
 * tiles sit. The file also builds the grid front's prompt-and-answer pairs and does the preview
 * and strip arithmetic. A tile's number is its index in its kind's table, so it means something
 * only together with that kind. The tables are written with T, a chained builder, and built once.
 */
#include "match/TileRules.h"
#include "platform/Basic.h"
#include "platform/CodePage.h"
#include "platform/Label.h"

using namespace basic;

namespace fronts {

namespace {

// Small builder so that the tables read like their rows.
struct T {
    // Each method sets one TileRow field and returns the builder, so the calls chain. The
    // conversion copies the finished row into the table's initializer list, and fields not set
    // keep TileRow's defaults.
    TileRow r;
    T(const char* code, int label, const char* form) { r.code = code; r.label = label; r.form = form; }
    T& itself() { r.shownBy = ShownBy::Itself; return *this; }
    T& ignored() { r.errorsIgnored = true; return *this; }
    T& reason(int n) { r.reasonText = n; return *this; }
    T& least(int n) { r.leastItems = n; return *this; }
    T& joined() { r.needsJoinedText = true; return *this; }
    T& leastUnjoined(int n) { r.leastItemsWithoutJoined = n; return *this; }
    T& withSound() { r.withWholeFileSound = true; return *this; }
    T& direct() { r.directWhateverVisible = true; return *this; }
    T& kind(int k) { r.kindCode = k; return *this; }
    T& all() { r.allItems = true; return *this; }
    T& side(const char* s) { r.threeInARowSide = s; return *this; }
    T& players(int n) { r.pelmanismPlayers = n; return *this; }
    T& mode(const char* m) { r.gridGameMode = m; return *this; }
    T& trainer() { r.trainer = true; return *this; }
    T& reveal() { r.pictureReveal = true; return *this; }
    T& hangman() { r.hangman = true; return *this; }
    operator TileRow() const { return r; }
};

// A tile's number is its index in this list, so reordering rows changes which tile every index
// names, including what HangmanTile and DecideDirectLaunch return.
std::vector<TileRow> textTable() {
    return {
        T("_fla_", 298, "frmTextPres").itself().ignored().withSound(),
        T("_mat_", 284, "frmSoundMatchOut").withSound(),
        T("_3ir_", 104, "frmText3inRow").least(9).side("left"),
        T("_clo_", 114, "frmTextClock").least(2),
        T("_pl1_", 108, "frmTextPel1").least(1).players(1),
        T("_pl2_", 112, "frmTextPel1").least(1).players(2),
        T("_tof_", 178, "frmTextTorF").all().reason(788),
        T("_mul_", 177, "frmMultiMatch").least(3).all().reason(789),
        T("_inv_", 314, "frmTextInvaders"),
        T("_maz_", 127, "frmTextPacMan").least(3).all().itself().reason(789),
        T("_ast_", 128, "frmAsteroids").itself(),
        T("_tow_", 249, "frmTextMillion").least(8).reason(797),
        T("_poo_", 254, "frmTextPool").least(6).all().itself().reason(798),
        T("_typ_", 255, "frmTextType").itself().ignored().withSound(),
        T("_foo_", 257, "frmSoccer").kind(10).itself().ignored(),
        T("_dor_", 305, "frmDoors").reason(800),
        T("_hng_", 339, "frmHangman").hangman().reason(800),
        T("_mz2_", 309, "frmMaze2").reason(800),
        T("_tet_", 310, "frmTetris").reason(800),
        T("_sna_", 311, "frmSnake").all().reason(800),
        T("_jum_", 132, "frmTMatchMix").joined().withSound().reason(799),
        T("_jmp_", 340, "frmJumping").least(4).all().reason(797),
        T("_tra_", 356, "frmVocabTest").trainer().reason(800),
    };
}

std::vector<TileRow> pictureTable() {
    return {
        T("_fla_", 298, "frmTextPres").itself().ignored(),
        T("_mat_", 283, "frmNewPicOut"),
        T("_3ir_", 104, "frmPic3inRow").least(9),
        T("_clo_", 114, "frmPicClock").least(2),
        T("_pl1_", 108, "frmPicPel1").least(1).players(1),
        T("_pl2_", 112, "frmPicPel1").least(1).players(2),
        T("_tof_", 178, "frmTextTorF").all().reason(801),
        T("_mul_", 177, "frmMultiMatch").least(3).all().reason(802),
        T("_inv_", 314, "frmTextInvaders"),
        T("_maz_", 127, "frmTextPacMan").least(3).all().itself().reason(802),
        T("_ast_", 128, "frmAsteroids").itself(),
        T("_tow_", 249, "frmTextMillion").least(8).reason(803),
        T("_poo_", 254, "frmTextPool").least(6).all().itself().reason(804),
        T("_typ_", 255, "frmPicType").itself().ignored(),
        T("_foo_", 257, "frmSoccer").kind(20).itself().ignored(),
        T("_rev_", 294, "frmPicReveal").reveal(),
        T("_dor_", 305, "frmDoors").reason(800),
        T("_hng_", 339, "frmHangman").hangman().reason(800),
        T("_mz2_", 309, "frmMaze2").reason(800),
        T("_tet_", 310, "frmTetris").reason(800),
        T("_sna_", 311, "frmSnake").all().reason(800),
        T("_jmp_", 340, "frmJumping").least(4).all().reason(797),
        T("_tra_", 356, "frmVocabTest").trainer().reason(800),
    };
}

std::vector<TileRow> gridTable() {
    return {
        T("_fla_", 298, "frmTextPres").itself().ignored(),
        T("_mat_", 284, "frmSoundMatchOut"),
        // Three in a row deals nine distinct pairs and has no way to decline,
        // so a grid of fewer cells must not offer it.
        T("_3ir_", 104, "frmText3inRow").least(9).side("left"),
        T("_clo_", 114, "frmTextClock").least(2),
        T("_pl1_", 108, "frmTextPel1").least(1).players(1),
        T("_pl2_", 112, "frmTextPel1").least(1).players(2),
        T("_tof_", 178, "frmTextTorF").all().reason(788),
        T("_mul_", 177, "frmMultiMatch").all().reason(789),
        T("_inv_", 314, "frmTextInvaders"),
        T("_maz_", 127, "frmTextPacMan").all().itself().reason(789),
        T("_ast_", 128, "frmAsteroids").itself(),
        T("_tow_", 249, "frmTextMillion").reason(797),
        T("_poo_", 254, "frmTextPool").all().itself().reason(798),
        T("_typ_", 255, "frmTextType").itself().ignored(),
        T("_foo_", 257, "frmSoccer").itself().ignored(),
        T("_dor_", 305, "frmDoors").reason(800),
        T("_mz2_", 309, "frmMaze2").all().reason(800),
        T("_tet_", 310, "frmTetris").all().reason(800),
        T("_sna_", 311, "frmSnake").all().reason(800),
        T("_3r2_", 328, "frmVerbGridOut").mode("3inrow").itself().ignored(),
        T("_5cn_", 327, "frmVerbGridOut").mode("5counters").itself().ignored(),
        T("_oxo_", 329, "frmVerbGridOut").mode("0X").itself().ignored(),
        T("_jmp_", 340, "frmJumping").all().reason(797),
        T("_tra_", 356, "frmVocabTest").trainer().reason(800),
    };
}

// This table's order differs from the text table's (doors comes before typing here), so the same
// code sits at different indexes on different fronts.
std::vector<TileRow> soundTable() {
    return {
        T("_fla_", 298, "frmTextPres").itself().ignored(),
        T("_mat_", 284, "frmSepSoundOut").ignored().direct(),
        T("_3ir_", 104, "frmSound3inRow").ignored().least(9).side("right"),
        T("_clo_", 114, "frmSoundClock").ignored().least(2),
        T("_pl1_", 108, "frmSoundPel1").least(1).ignored().players(1).direct(),
        T("_pl2_", 112, "frmSoundPel1").least(1).ignored().players(2).direct(),
        T("_tof_", 178, "frmTextTorF").all().reason(801).direct(),
        T("_mul_", 177, "frmMultiMatch").all().least(3).reason(802),
        T("_tow_", 249, "frmTextMillion").least(8).reason(803),
        T("_poo_", 254, "frmTextPool").all().itself().least(6).reason(804),
        T("_foo_", 257, "frmSoccer").kind(30).itself().ignored(),
        T("_dor_", 305, "frmDoors").leastUnjoined(10).reason(800),
        T("_typ_", 255, "frmPicType").itself().ignored().joined().direct(),
        T("_jum_", 132, "frmTMatchMix").itself().joined().reason(799),
        T("_hng_", 339, "frmHangman").hangman().joined().reason(800),
        T("_mz2_", 309, "frmMaze2").joined().reason(800),
        T("_tet_", 310, "frmTetris").joined().reason(800),
        T("_sna_", 311, "frmSnake").all().joined().reason(800),
        T("_jmp_", 340, "frmJumping").all().least(4).reason(797),
        T("_tra_", 356, "frmVocabTest").trainer().joined().reason(800),
    };
}

// kind(-1) rows leave the kind code unset at launch; kind(1004) sets the same number that
// FrontKindCode gives for this front.
std::vector<TileRow> picSoundTable() {
    return {
        T("_fla_", 298, "frmTextPres").kind(1004).itself().ignored(),
        T("_mat_", 283, "frmPicSoundOut").kind(-1).ignored().direct(),
        T("_3ir_", 104, "frmPS3inRow").kind(-1).ignored().least(9),
        T("_clo_", 114, "frmPSClock").kind(-1).ignored().least(2),
        T("_pl1_", 108, "frmPSPel1").least(1).kind(-1).ignored().players(1).direct(),
        T("_pl2_", 112, "frmPSPel1").least(1).kind(-1).ignored().players(2).direct(),
        T("_tof_", 178, "frmTextTorF").kind(1004).all().itself().reason(806).direct(),
        T("_mul_", 177, "frmMultiMatch").kind(1004).all().itself().least(3).reason(807),
        T("_tow_", 249, "frmTextMillion").kind(1004).least(8).reason(808),
        T("_poo_", 254, "frmTextPool").kind(1004).all().itself().least(6).reason(809),
        T("_foo_", 257, "frmSoccer").kind(1004).itself().ignored(),
        T("_maz_", 127, "frmTextPacMan").kind(1004).all().itself().least(3).reason(807),
        T("_ast_", 128, "frmPSAsteroids").kind(-1).itself().ignored().direct(),
        T("_inv_", 314, "frmPSInvaders").kind(-1).itself().ignored().direct(),
        T("_dor_", 305, "frmDoors").kind(1004).itself().ignored().least(9),
        T("_jmp_", 340, "frmJumping").kind(1004).all().itself().least(4).reason(808),
    };
}

// The dialogue front: nothing is set before the load; Gap Dialogue and the
// word games show themselves, Find it! is shown by the front and its failed
// load is noted with UI 346.
std::vector<TileRow> dialogueTable() {
    return {
        T("_lnj_", 225, "frmDialogueOut").kind(-1).itself(),
        T("_hfl_", 226, "frmDialogueHalves").kind(-1).itself(),
        T("_jum_", 227, "frmDialogueSepMix").kind(-1).itself(),
        T("_g13_", 228, "frmDialogueDDStart").kind(-1).itself(),
        T("_spa_", 253, "frmDialSpace").kind(-1).itself(),
        T("_clf_", 319, "frmDialClickFill").kind(-1).itself(),
        T("_ana_", 326, "frmDialAnag").kind(-1).itself(),
        T("_wgu_", 325, "frmDialGuess").kind(-1).itself(),
        T("_fin_", 332, "frmDialFindOutput").kind(-1).reason(346),
    };
}

} // namespace

// Dialogue and a value outside the enum both give 0.
int FrontKindCode(FrontKind kind) {
    switch (kind) {
    case FrontKind::Text: return 1001;
    case FrontKind::Picture: return 1002;
    case FrontKind::Sound: return 1003;
    case FrontKind::PicSound: return 1004;
    case FrontKind::Grid: return 99;
    case FrontKind::Dialogue: return 0;
    }
    return 0;
}

const char* FrontFormName(FrontKind kind) {
    switch (kind) {
    case FrontKind::Text: return "frmTextFront";
    case FrontKind::Picture: return "frmPicFront";
    case FrontKind::Sound: return "frmSoundFront";
    case FrontKind::PicSound: return "frmPSFront";
    case FrontKind::Grid: return "frmVGFront";
    case FrontKind::Dialogue: return "frmDialFront2";
    }
    return "";
}

int FrontKindNameText(FrontKind kind) {
    switch (kind) {
    case FrontKind::Text: return -100;
    case FrontKind::Picture: return -99;
    case FrontKind::Sound: return -98;
    case FrontKind::PicSound: return -97;
    case FrontKind::Grid: return -93;
    case FrontKind::Dialogue: return -96;
    }
    return 0;
}

int FrontDescriptionLabel(FrontKind kind) {
    switch (kind) {
    case FrontKind::Text: return 293;
    case FrontKind::Picture: return 290;
    case FrontKind::Sound: return 292;
    case FrontKind::PicSound: return 291;
    case FrontKind::Grid: return 331;
    case FrontKind::Dialogue: return 288;
    }
    return 0;
}

// The six tables are function-local statics, built together on the first call and kept for the
// program's life, so the returned references stay valid. An unknown kind falls back to the text
// table.
const std::vector<TileRow>& TileTable(FrontKind kind) {
    static const std::vector<TileRow> text = textTable(), picture = pictureTable(),
        sound = soundTable(), picSound = picSoundTable(), grid = gridTable(),
        dialogue = dialogueTable();
    switch (kind) {
    case FrontKind::Text: return text;
    case FrontKind::Picture: return picture;
    case FrontKind::Sound: return sound;
    case FrontKind::PicSound: return picSound;
    case FrontKind::Grid: return grid;
    case FrontKind::Dialogue: return dialogue;
    }
    return text;
}

// Codes come in table order, so position i in the list is tile i.
QList<QByteArray> TileCodes(FrontKind kind) {
    QList<QByteArray> codes;
    for (const TileRow& r : TileTable(kind)) codes << QByteArray(r.code);
    return codes;
}

// The picture-and-sound, grid and dialogue tables have no hangman row, so they give -1.
int HangmanTile(FrontKind kind) {
    const auto& t = TileTable(kind);
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i].hangman) return static_cast<int>(i);
    return -1;
}

// Exact, case-sensitive match; any other style, empty included, picks the other hangman form and
// label.
bool UsesHangmanPicture(const QByteArray& hangmanStyle) { return hangmanStyle == "hang"; }

// Hangman rows ignore their stored label and form; both follow the style instead.
int TileLabel(const TileRow& row, const QByteArray& hangmanStyle) {
    if (row.hangman) return UsesHangmanPicture(hangmanStyle) ? 308 : 339;
    return row.label;
}

QByteArray TileForm(const TileRow& row, const QByteArray& hangmanStyle) {
    if (row.hangman) return UsesHangmanPicture(hangmanStyle) ? "frmOLDHangman" : "frmHangman";
    return row.form;
}

// Tiles out of range count as hidden. With a whole-file sound on the text front, only its four
// withSound rows can show, and the jumbling one still needs joined text. Otherwise three checks
// apply: the item minimum, joined text, and the joined-or-enough-items rule. The sound front's
// doors needs 10 items without joined text, so it hides at 6 items unless the text is joined.
bool TileHiddenByCondition(FrontKind kind, int tile, const FrontFacts& facts) {
    const auto& t = TileTable(kind);
    if (tile < 0 || tile >= static_cast<int>(t.size())) return true;
    const TileRow& r = t[static_cast<size_t>(tile)];
    if (kind == FrontKind::Text && facts.wholeFileSound) {
        // A whole-file sound leaves only the tiles that play it along; the
        // item minimums are not looked at then.
        if (!r.withWholeFileSound) return true;
        return r.needsJoinedText && !facts.joinedText;
    }
    if (r.leastItems > 0 && facts.itemCount < r.leastItems) return true;
    if (r.needsJoinedText && !facts.joinedText) return true;
    if (r.leastItemsWithoutJoined > 0 && !facts.joinedText && facts.itemCount < r.leastItemsWithoutJoined)
        return true;
    return false;
}

// A substring search in the concatenated code string; an empty code is never enabled.
bool CodeEnabled(const QByteArray& enabled, const QByteArray& code) {
    return !code.isEmpty() && enabled.contains(code);
}

// When a direct code is given or nothing is enabled, every table code is appended, even ones
// already present. The trainer code then needs a file name ending in '3' and, on the sound front,
// joined text. A named file not ending in '3' gets "_notrainer_", which blocks the last step; that
// step adds "_tra_" when neither marker is present. Text front with nothing enabled: "a.xy3" gets
// all codes with _tra_, "a.xyz" gets all but _tra_ plus _notrainer_, and an empty name gets _tra_
// only at the end.
QByteArray CompleteEnabledCodes(FrontKind kind, const QByteArray& enabled,
                                const QByteArray& directCode, const QByteArray& openedFileName,
                                bool joinedText) {
    QByteArray codes = enabled;
    const bool binaryName = !openedFileName.isEmpty() && openedFileName.endsWith('3');
    const bool trainerNeedsJoined = kind == FrontKind::Sound;
    const bool hasTrainerRule = kind != FrontKind::PicSound;
    const bool trainerAllowed = !trainerNeedsJoined || joinedText;
    if (!directCode.isEmpty() || codes.isEmpty()) {
        for (const TileRow& r : TileTable(kind)) {
            const QByteArray code(r.code);
            if (hasTrainerRule && code == "_tra_") {
                if (binaryName && trainerAllowed) codes += code;
            } else {
                codes += code;
            }
        }
    }
    // The picture-and-sound front has no trainer row, so its codes stay as the loop left them.
    if (!hasTrainerRule) return codes;
    if (!openedFileName.isEmpty() && !binaryName) codes += "_notrainer_";
    if (!codes.contains("_tra_") && !codes.contains("_notrainer_") && trainerAllowed)
        codes += "_tra_";
    return codes;
}

// A tile shows only when no condition hides it and its code is among the completed codes.
std::vector<bool> VisibleTilesAtLoad(FrontKind kind, const FrontFacts& facts,
                                     const QByteArray& completedCodes) {
    const auto& t = TileTable(kind);
    std::vector<bool> v(t.size());
    for (size_t i = 0; i < t.size(); ++i)
        v[i] = !TileHiddenByCondition(kind, static_cast<int>(i), facts)
               && CodeEnabled(completedCodes, t[i].code);
    return v;
}

GridShape TileGridFor(int n) {
    return GridShapeFromSteps(n, {{21, 4, 6}, {19, 4, 5}, {16, 3, 6}, {13, 3, 5}, {9, 3, 4}, {7, 2, 4}, {5, 2, 3}});
}

// The fields read as x0, y0, x1, y1. The sound and picture-and-sound fronts start lower, and the
// default area is 11415 wide and 5190 high.
TileArea FrontTileArea(FrontKind kind) {
    switch (kind) {
    case FrontKind::Sound: return {240, 2175, 11655, 7320};
    case FrontKind::PicSound: return {240, 2295, 11655, 7320};
    default: return {240, 2130, 11655, 7320};
    }
}

// With no tiles, only the grid shape is filled in and the other fields keep their defaults. The
// smaller gap total of 120 applies only with the flag and fewer than 9 or more than 15 tiles;
// otherwise 360 is shared among the rows.
TileGeometry ComputeTileGeometry(int n, const TileArea& area, bool smallGapOutsideMiddle) {
    if (n <= 0) {
        const GridShape s = TileGridFor(n);
        TileGeometry g;
        g.rows = s.rows;
        g.columns = s.columns;
        return g;
    }
    const bool small = smallGapOutsideMiddle && (n < 9 || n > 15);
    return ComputeTileGeometryOnGrid(TileGridFor(n), area, small ? 120.0 : 360.0);
}

// hg and vg are the gaps per column and per row, and cp and rp the cell pitches. The tile's
// height-to-width ratio is held between 0.64 and 0.8 by shrinking whichever side is too large. The
// default area on 3 rows by 4 columns with a gap of 360 gives hg 180, vg 120, cp 2854, rp 1730 and
// a ratio of 0.61. That makes h = 1610 and w = CLng(1730/0.64 - 180) = 2523.
TileGeometry ComputeTileGeometryOnGrid(const GridShape& s, const TileArea& area, double verticalGapTotal) {
    TileGeometry g;
    g.rows = s.rows;
    g.columns = s.columns;
    if (g.rows <= 0 || g.columns <= 0) return g;
    g.hg = CLng(720.0 / g.columns);
    g.vg = CLng(verticalGapTotal / g.rows);
    g.cp = CLng((area.x1 - area.x0) / g.columns);
    g.rp = CLng((area.y1 - area.y0) / g.rows);
    const double r = static_cast<double>(g.rp) / static_cast<double>(g.cp);
    if (r < 0.64) {
        g.h = g.rp - g.vg;
        g.w = CLng(g.rp / 0.64 - g.hg);
    } else if (r > 0.8) {
        g.w = g.cp - g.hg;
        g.h = CLng(g.cp * 0.8 - g.vg);
    } else {
        g.h = g.rp - g.vg;
        g.w = g.cp - g.hg;
    }
    // Wide tiles are capped at 3000 by 2250, whatever the ratio step gave.
    if (g.w > 3000) {
        g.w = 3000;
        g.h = 2250;
    }
    // ox and oy centre the tile in its cell.
    g.ox = CLng((g.cp - g.w) / 2.0);
    g.oy = CLng((g.rp - g.h) / 2.0);
    return g;
}

// Only the picture-and-sound front uses the smaller outer gap.
TileGeometry ComputeTileGeometry(FrontKind kind, int visibleTiles) {
    return ComputeTileGeometry(visibleTiles, FrontTileArea(kind), kind == FrontKind::PicSound);
}

TilePlace PlaceTile(const TileGeometry& g, const TileArea& area, int k) {
    return PlaceInCells({area.x0, area.y0, g.cp, g.rp, g.ox, g.oy, g.w, g.h, g.columns}, k);
}

// Fewer than 5 tiles widen the frame by 120 above and 120 below.
Box TileFrameBox(const TileArea& area, int visibleTiles) {
    Box b{area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0};
    if (visibleTiles < 5) {
        b.top -= 120;
        b.height += 240;
    }
    return b;
}

// A band of 1620 starts captions at size 60.
int CaptionStartSize(double bandHeight) { return static_cast<int>(CLng(bandHeight / 27.0)); }

// Returns the default decision for an empty or unknown code. The first row with the code is
// chosen. It launches when the row is flagged to launch whatever is visible or when tileVisible
// says so. An empty tileVisible counts as not visible, so the front is unloaded.
DirectDecision DecideDirectLaunch(FrontKind kind, const QByteArray& directCode,
                                  const std::function<bool(int)>& tileVisible) {
    DirectDecision d;
    if (directCode.isEmpty()) return d;
    const auto& t = TileTable(kind);
    for (size_t i = 0; i < t.size(); ++i) {
        if (directCode != t[i].code) continue;
        d.tile = static_cast<int>(i);
        const bool open = t[i].directWhateverVisible || (tileVisible && tileVisible(d.tile));
        d.action = open ? DirectAction::Launch : DirectAction::UnloadFront;
        return d;
    }
    return d;
}

// More than 16 items play 16; rows flagged all take every item in TileLaunchSettings.
int ItemsInPlayFor(int itemCount) { return itemCount <= 16 ? itemCount : 16; }

bool ReseedsOnLaunch(FrontKind kind) {
    return kind == FrontKind::Text || kind == FrontKind::Sound || kind == FrontKind::Grid;
}

bool HasSoundPlayer(FrontKind kind) {
    return kind == FrontKind::Text || kind == FrontKind::Sound || kind == FrontKind::PicSound
           || kind == FrontKind::Dialogue;
}

// A tile out of range keeps chosenIndex and itemsInPlay but loads no form and sets no kind code.
// For a row, a kindCode below 0 sets nothing and one above 0 is used as is. A row whose kindCode
// is 0 gets the front's own code, 1001 on the text front, while the text soccer row's kind(10)
// gives 10.
LaunchSettings TileLaunchSettings(FrontKind kind, int tile, int itemCount,
                                  const QByteArray& hangmanStyle, bool wholeFileSound) {
    LaunchSettings s;
    const auto& t = TileTable(kind);
    s.chosenIndex = tile;
    s.itemsInPlay = ItemsInPlayFor(itemCount);
    if (tile < 0 || tile >= static_cast<int>(t.size())) {
        s.loadsForm = false;
        s.setsKindCode = false;
        return s;
    }
    const TileRow& r = t[static_cast<size_t>(tile)];
    s.form = TileForm(r, hangmanStyle);
    s.shownBy = r.shownBy;
    s.errorsIgnored = r.errorsIgnored;
    s.reasonText = r.reasonText;
    if (r.kindCode < 0) {
        s.setsKindCode = false;
    } else {
        s.kindCode = r.kindCode > 0 ? r.kindCode : FrontKindCode(kind);
    }
    if (r.allItems) s.itemsInPlay = itemCount;
    if (r.threeInARowSide) s.threeInARowSide = r.threeInARowSide;
    s.pelmanismPlayers = r.pelmanismPlayers;
    if (r.gridGameMode) s.gridGameMode = r.gridGameMode;
    if (r.trainer) { s.setsTrainerMode = true; s.trainerMode = 3; }
    // Picture reveal counts every item, not the capped number.
    if (r.pictureReveal) { s.setsPictureRevealCount = true; s.pictureRevealCount = itemCount; }
    // With a whole-file sound the text front's other tiles set their
    // variables and stop there.
    if (kind == FrontKind::Text && wholeFileSound && !r.withWholeFileSound) s.loadsForm = false;
    return s;
}

// A column head "Past" and a row head "I" give "[Past] [I]".
QByteArray GridPrompt(const QByteArray& columnHead, const QByteArray& rowHead) {
    // A break before or after a head's text holds no line inside the brackets.
    const QByteArray column = WithoutOuterBlankLines(codepage::shownPart(columnHead));
    const QByteArray row = WithoutOuterBlankLines(codepage::shownPart(rowHead));
    QByteArray prompt;
    prompt.reserve(column.size() + row.size() + 4);
    prompt += '[';
    prompt += column;
    prompt += "] [";
    prompt += row;
    prompt += ']';
    return prompt;
}

// Pairs run down the columns: with 3 grid rows, k = 4 is column 1, row 1, and k = 5 is column 1,
// row 2. A non-positive row count gives cell 0, 0.
void GridCellOfPair(int k, int gridRows, int& row, int& column) {
    if (gridRows <= 0) { row = column = 0; return; }
    column = static_cast<int>(Int(static_cast<double>(k) / gridRows));
    row = k % gridRows;
}

namespace {
// Grows the list with empty entries up to index i, so a write past its end lands in place.
QByteArray& at(QList<QByteArray>& list, int i) {
    while (list.size() <= i) list.append(QByteArray());
    return list[i];
}
// Missing rows, cells and heads read as empty.
QByteArray cellAt(const GridData& g, int r, int c) {
    if (r < 0 || r >= g.cells.size()) return {};
    const auto& row = g.cells[r];
    return c >= 0 && c < row.size() ? row[c] : QByteArray();
}
QByteArray headAt(const QList<QByteArray>& heads, int i) {
    return i >= 0 && i < heads.size() ? heads[i] : QByteArray();
}
}

void FillGridDashes(GridData& grid) {
    // A teacher's Enter in an empty cell leaves line breaks alone: that
    // cell is as empty as one left alone (blanks on one line are kept).
    const auto dashed = [](QByteArray& field) {
        if (WithoutOuterBlankLines(field).isEmpty()) field = "-";
    };
    // Besides the dashes, this grows the head and cell lists to the grid's rows and columns, so
    // later lookups find every cell.
    for (int r = 0; r < grid.rows; ++r) {
        dashed(at(grid.rowHeads, r));
        while (grid.cells.size() <= r) grid.cells.append(QList<QByteArray>());
        for (int c = 0; c < grid.columns; ++c) dashed(at(grid.cells[r], c));
    }
    for (int c = 0; c < grid.columns; ++c) dashed(at(grid.columnHeads, c));
}

// Both lists are resized to count + 1, and the last entry is left empty. Entry k follows
// GridCellOfPair's column-first order, so a 2 x 3 grid makes 7 entries holding pairs 0..5.
void GridPairs(const GridData& grid, QList<QByteArray>& prompts, QList<QByteArray>& answers) {
    const int count = grid.rows * grid.columns;
    prompts = QList<QByteArray>(count + 1);
    answers = QList<QByteArray>(count + 1);
    for (int k = 0; k < count; ++k) {
        int r = 0, c = 0;
        GridCellOfPair(k, grid.rows, r, c);
        prompts[k] = GridPrompt(headAt(grid.columnHeads, c), headAt(grid.rowHeads, r));
        answers[k] = cellAt(grid, r, c);
    }
}

// Cells are drawn at random and redrawn while already used, so each of the rows x columns cells is
// dealt once; the lists grow through at() as needed. An empty grid deals nothing.
void DealGridPairs(const GridData& grid, QList<QByteArray>& prompts, QList<QByteArray>& answers) {
    const int count = grid.rows * grid.columns;
    std::vector<std::vector<bool>> used(static_cast<size_t>(grid.rows),
                                        std::vector<bool>(static_cast<size_t>(grid.columns)));
    for (int i = 0; i < count; ++i) {
        int r = 0, c = 0;
        do {
            c = Random::below(grid.columns);
            r = Random::below(grid.rows);
        } while (used[static_cast<size_t>(r)][static_cast<size_t>(c)]);
        used[static_cast<size_t>(r)][static_cast<size_t>(c)] = true;
        at(prompts, i) = GridPrompt(headAt(grid.columnHeads, c), headAt(grid.rowHeads, r));
        at(answers, i) = cellAt(grid, r, c);
    }
}

// Picture steps one item at a time from its first item. The picture-and-sound front needs 6 items
// and the others 4 before a bar is set, with windows of 5 and 3, the slot counts of
// PreviewRowsShown. Fewer items leave the default setup.
ScrollSetup PreviewScroll(FrontKind kind, int itemCount) {
    ScrollSetup s;
    switch (kind) {
    case FrontKind::Picture:
        s = {itemCount >= 1, 1, itemCount, 1, 1, 1};
        break;
    case FrontKind::PicSound:
        if (itemCount >= 6) s = {true, 5, itemCount, 1, 5, 5};
        break;
    default:
        if (itemCount >= 4) s = {true, 3, itemCount, 1, 3, 3};
        break;
    }
    return s;
}

// Turns the scroll value into the index of the first item shown: on the text front a value of 3
// starts at item 0.
int PreviewTopFor(FrontKind kind, int scrollValue) {
    switch (kind) {
    case FrontKind::Picture: return scrollValue - 1;
    case FrontKind::PicSound: return scrollValue - 5;
    default: return scrollValue - 3;
    }
}

// Fewer items than slots show that many; a negative count shows none.
int PreviewRowsShown(FrontKind kind, int itemCount) {
    const int slotCount = kind == FrontKind::Picture ? 1 : kind == FrontKind::PicSound ? 5 : 3;
    if (itemCount < 0) return 0;
    return itemCount < slotCount ? itemCount : slotCount;
}

RowCells FewItemRowCells(int itemCount, int row, const Box& promptLabel, const Box& answerLabel,
                         double shape1Left) {
    RowCells c;
    const double width = (shape1Left - promptLabel.left) / 2;
    c.prompt.left = promptLabel.left;
    c.prompt.width = width;
    if (itemCount == 2) {
        c.prompt.top = promptLabel.top + row * promptLabel.height / 2;
        c.prompt.height = 1.5 * promptLabel.height;
        c.answer.top = answerLabel.top + row * answerLabel.height / 2;
        c.answer.height = 1.5 * answerLabel.height;
    } else {
        c.prompt.top = promptLabel.top;
        c.prompt.height = promptLabel.height;
        c.answer.top = answerLabel.top;
        c.answer.height = answerLabel.height;
    }
    c.answer.left = c.prompt.right();
    c.answer.width = width;
    return c;
}

// From 4 items on, the frame stops 375 short of the strip's right edge, otherwise 60 short.
// Buttons step 15 lower per row index. With 2 items, rows grow as in FewItemRowCells and buttons
// are 30 shorter than the frame.
SoundRow SoundPreviewRow(int itemCount, int row, const Box& label, double stripRight,
                         double firstLabelHeight) {
    SoundRow s;
    s.frame.left = label.left + 60;
    s.frame.width = stripRight - (itemCount >= 4 ? 375 : 60) - s.frame.left;
    if (itemCount == 2) {
        s.frame.top = label.top + row * label.height / 2;
        s.frame.height = 1.5 * label.height;
        s.buttonTop = s.frame.top + 15 * (row + 1);
        s.buttonHeight = s.frame.height - 30;
    } else {
        s.frame.top = label.top;
        s.frame.height = label.height;
        s.buttonTop = s.frame.top + 15 * row;
        s.buttonHeight = firstLabelHeight - 30;
    }
    return s;
}

// Slot frames with a scaled gap of 60 before, between and after them: 3 slots of 1000 at scale 1
// take 3240.
double StripPanelWidth(int slotCount, double frameWidth, double scale) {
    return slotCount * frameWidth + (slotCount + 1) * 60 * scale;
}

// At scale 1 with frames of 1000, slot 1 starts 60 + 1060 to the right of the panel's left edge.
double StripFrameLeft(double panelLeft, int slot, double frameWidth, double scale) {
    return panelLeft + 60 * scale + slot * (frameWidth + 60 * scale);
}

// The number goes directly before the label; any blank between them has to come from the label.
QByteArray ItemCountToolTip(int itemCount, const QByteArray& matchingItemsLabel) {
    return NumText(itemCount) + matchingItemsLabel;
}

} // namespace fronts
