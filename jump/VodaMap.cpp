/*
 * Turns level map text into a list of pieces and gives each level its form names and tuning
 * numbers. ParseMap reads one piece a line and stops at the first bad line, keeping the pieces
 * read so far and an error naming that line; BuiltInMap feeds it the level's map from the Qt
 * resources. LevelMap::find and count then walk the list in order, so where two pieces share a
 * kind and index the first one listed wins.
 */
#include "jump/VodaMap.h"
#include <QFile>
#include <QList>

// Q_INIT_RESOURCE has to be called outside any namespace, so the call sits in this file-scope
// helper that BuiltInMap uses.
static void InitVodaResources() { Q_INIT_RESOURCE(jump); }

namespace voda {

// Linear search returning the first match in list order, or nullptr when no piece has that kind
// and index.
const MapPiece* LevelMap::find(PieceKind kind, int index) const {
    for (const MapPiece& p : pieces)
        if (p.kind == kind && p.index == index) return &p;
    return nullptr;
}

int LevelMap::count(PieceKind kind) const {
    int n = 0;
    for (const MapPiece& p : pieces) n += p.kind == kind;
    return n;
}

namespace {

// Reads n fields from field number from into out; fails when the line has too few fields or any of
// them is not a number. Fields past from + n are left for the caller to check.
bool mapNumbers(const QList<QByteArray>& f, int from, int n, double* out) {
    if (f.size() < from + n) return false;
    for (int i = 0; i < n; ++i) {
        bool ok = false;
        out[i] = f[from + i].toDouble(&ok);
        if (!ok) return false;
    }
    return true;
}

} // namespace

LevelMap ParseMap(const QByteArray& text) {
    LevelMap map;
    int lineNo = 0;
    for (QByteArray line : text.split('\n')) {
        ++lineNo;
        const int hash = line.indexOf('#');
        // Everything from '#' on is dropped, so blank and comment-only lines end with an empty
        // first field and are skipped.
        if (hash >= 0) line.truncate(hash);
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.isEmpty() || f[0].isEmpty()) continue;
        MapPiece p;
        const QByteArray& k = f[0];
        double v[6] = {0, 0, 0, 0, 0, 0};
        bool ok = false;
        // used is the field count a line of this kind must have; an unknown keyword leaves ok
        // false and ends the parse.
        int used = 0;
        if (k == "box") {
            p.kind = PieceKind::Box;
            ok = mapNumbers(f, 1, 3, v);
            // A box's size is fixed at 255 by 255; its line gives only the place number, left and
            // top.
            p.index = int(v[0]), p.left = v[1], p.top = v[2], p.width = 255, p.height = 255;
            p.colour = BoxColour;
            used = 4;
        } else if (k == "man") {
            p.kind = PieceKind::Man;
            ok = mapNumbers(f, 1, 2, v);
            p.left = v[0], p.top = v[1], p.width = 375, p.height = 495;
            used = 3;
        } else if (k == "monster") {
            p.kind = PieceKind::Monster;
            ok = mapNumbers(f, 1, 3, v);
            p.index = int(v[0]), p.left = v[1], p.top = v[2], p.width = 375, p.height = 375;
            used = 4;
        } else if (k == "spike" || k == "upspike" || k == "water") {
            p.kind = k == "spike" ? PieceKind::Spike : k == "upspike" ? PieceKind::UpSpike : PieceKind::Water;
            ok = mapNumbers(f, 1, 5, v);
            p.index = int(v[0]), p.left = v[1], p.top = v[2], p.width = v[3], p.height = v[4];
            if (p.kind == PieceKind::Water) p.colour = AirColour;
            used = 6;
        } else if (k == "air") {
            p.kind = PieceKind::Air;
            ok = mapNumbers(f, 1, 4, v);
            p.left = v[0], p.top = v[1], p.width = v[2], p.height = v[3];
            p.colour = AirColour;
            used = 5;
        } else if (k == "label1" || k == "label2") {
            p.kind = k == "label1" ? PieceKind::Label1 : PieceKind::Label2;
            // The colour word sits in field 2, between the index and the four numbers, so the
            // numbers come from fields 1 and 3 to 6: "label1 3 red 100 200 300 40" gives index 3,
            // red, left 100, top 200, width 300, height 40. Any other colour word fails the line.
            ok = f.size() >= 7 && mapNumbers(f, 1, 1, v) && mapNumbers(f, 3, 4, v + 1);
            p.index = int(v[0]), p.left = v[1], p.top = v[2], p.width = v[3], p.height = v[4];
            const QByteArray& c = f.size() > 2 ? f[2] : QByteArray();
            if (c == "red") p.colour = Red;
            else if (c == "blue") p.colour = Blue;
            else if (c == "black") p.colour = Black;
            else if (c == "white") p.colour = White, p.transparent = true;
            else ok = false;
            used = 7;
        }
        // One extra field is allowed, for any kind, and only if it is the word hidden; two extras
        // or another word fail the line.
        if (ok && f.size() > used) {
            if (f.size() == used + 1 && f[used] == "hidden") p.hidden = true;
            else ok = false;
        }
        if (!ok) {
            // The error keeps the line without its comment, and the map returns with only the
            // pieces read before it.
            map.error = "line " + QByteArray::number(lineNo) + ": " + line.trimmed();
            return map;
        }
        map.pieces.push_back(p);
    }
    return map;
}

LevelMap BuiltInMap(int level) {
    InitVodaResources();
    QFile f(QStringLiteral(":/jump/level%1.map").arg(level));
    if (!f.open(QIODevice::ReadOnly)) {
        LevelMap m;
        m.error = "no map for level " + QByteArray::number(level);
        return m;
    }
    return ParseMap(f.readAll());
}

LevelValues ValuesOfLevel(int level) {
    LevelValues v;
    v.level = level;
    // Level 1 keeps every default but its form names; an unlisted level keeps all defaults with
    // empty form names. Levels 4 and 5 share a case and differ only where the ternaries choose.
    switch (level) {
    case 1:
        v.form = QStringLiteral("frmJumping");
        v.nextForm = QStringLiteral("frmLevel2Jumping");
        break;
    case 2:
        v.form = QStringLiteral("frmLevel2Jumping");
        v.nextForm = QStringLiteral("frmLevel3Jumping");
        v.liftHighTop = 1560, v.liftLowTop = 6240, v.liftInterval = 10;
        v.liftCarry = LiftCarry::WithinDownStripUp;
        v.floorRange = 3960;
        v.endCount = 31, v.progressOffset = -16, v.help = false, v.collapseCount = 37;
        break;
    case 3:
        v.form = QStringLiteral("frmLevel3Jumping");
        v.nextForm = QStringLiteral("frmLevel4Jumping");
        v.liftHighTop = 720, v.liftLowTop = 6360, v.liftInterval = 10;
        v.liftCarry = LiftCarry::WithinDownStripUp;
        v.floorRange = 3960;
        v.monster1FixedRight = 7560, v.monster2Range = 9000;
        v.endCount = 47, v.progressOffset = -32, v.help = false, v.collapseCount = 37;
        v.standingSpikes = 7;
        break;
    case 4:
    case 5:
        v.form = level == 4 ? QStringLiteral("frmLevel4Jumping") : QStringLiteral("frmLevel5Jumping");
        v.nextForm = level == 4 ? QStringLiteral("frmLevel5Jumping") : QString();
        v.liftHighTop = 720, v.liftLowTop = 6360, v.liftInterval = 10;
        v.liftCarry = LiftCarry::Within;
        v.floorRange = level == 5 ? 6120 : 3960, v.floorStep = level == 5 ? 60 : 30;
        v.monster1FixedRight = 8760, v.monster2Range = level == 5 ? 7880 : 8000;
        v.endCount = level == 4 ? 63 : 79, v.progressOffset = level == 4 ? -48 : -64;
        v.help = false, v.collapseCount = 37;
        v.standingSpikes = level == 5 ? 11 : 7;
        v.water = true;
        v.waterTopLimit = level == 4 ? 5000 : 4800;
        v.waterLowMark = level == 4 ? 0 : 10;
        v.waterDrain = level == 4 ? 4 : 3;
        v.marksTop = level == 5 ? 1920 : 1560;
        break;
    default: break;
    }
    return v;
}

} // namespace voda
