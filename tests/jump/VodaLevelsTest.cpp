/*
 * Checks the built-in level maps and the engine built from them against fixed numbers. It counts
 * in-play pieces by kind and colour, and probes points where pieces overlap to see which one reads
 * in front. It runs the rising and falling water through one period, checks how the water surface
 * sets the air drain, and times the level 5 floor across its range.
 */
#include "common/TestRegistry.h"
#include "jump/VodaEngine.h"
#include "jump/VodaPictures.h"
#include <QTest>

using namespace voda;

namespace {
struct VodaCounts {
    int red = 0, blue = 0, collapse = 0, hanging = 0, standing = 0, parked = 0, boxes = 0;
};
// A Label1 piece that is hidden or transparent counts as parked whatever its colour. A Label2
// piece counts as collapsing only in play and with an index below collapseCount. Spikes count only
// in play, and boxes count whether in play or not.
VodaCounts vodaCount(const LevelMap& map, const LevelValues& v) {
    VodaCounts c;
    for (const MapPiece& p : map.pieces) {
        const bool inPlay = !p.hidden && !p.transparent;
        switch (p.kind) {
        case PieceKind::Label1:
            if (!inPlay) ++c.parked;
            else if (p.colour == Red) ++c.red;
            else if (p.colour == Blue) ++c.blue;
            break;
        case PieceKind::Label2: c.collapse += inPlay && p.index < v.collapseCount; break;
        case PieceKind::Spike: c.hanging += inPlay; break;
        case PieceKind::UpSpike: c.standing += inPlay; break;
        case PieceKind::Box: ++c.boxes; break;
        default: break;
        }
    }
    return c;
}
} // namespace

class VodaLevelsTest : public QObject {
    Q_OBJECT
private slots:
    void maps_matchTheirLevelTables_data() {
        QTest::addColumn<int>("level");
        // Each row lists its counts in the same order as the comparison below builds them.
        QTest::addColumn<QList<int>>("counts");   // red, blue, collapsing, hanging, standing, parked Label1
        QTest::newRow("level 1") << 1 << QList<int>{20, 8, 28, 4, 7, 0};
        QTest::newRow("level 2") << 2 << QList<int>{23, 8, 37, 4, 7, 0};
        QTest::newRow("level 3") << 3 << QList<int>{33, 9, 30, 4, 5, 2};
        QTest::newRow("level 4") << 4 << QList<int>{35, 9, 13, 4, 5, 0};
        QTest::newRow("level 5") << 5 << QList<int>{28, 7, 37, 4, 11, 9};
    }
    void maps_matchTheirLevelTables() {
        QFETCH(int, level);
        QFETCH(QList<int>, counts);
        const LevelMap map = BuiltInMap(level);
        QVERIFY2(map.error.isEmpty(), map.error.constData());
        const LevelValues v = ValuesOfLevel(level);
        const VodaCounts c = vodaCount(map, v);
        QCOMPARE((QList<int>{c.red, c.blue, c.collapse, c.hanging, c.standing, c.parked}), counts);
        // Every level has exactly 48 boxes indexed 0 to 47, plus the man, monsters 1 and 2, and
        // the Label1 pieces named as its lift and floor.
        QCOMPARE(c.boxes, 48);
        for (int i = 0; i < 48; ++i) QVERIFY(map.find(PieceKind::Box, i));
        QVERIFY(map.find(PieceKind::Man));
        QVERIFY(map.find(PieceKind::Monster, 1) && map.find(PieceKind::Monster, 2));
        QVERIFY(map.find(PieceKind::Label1, v.liftIndex) && map.find(PieceKind::Label1, v.floorIndex));
        // Parked pieces stand beyond the right wall, out of reach.
        for (const MapPiece& p : map.pieces)
            if (p.hidden) QVERIFY2(p.left > 10455, qPrintable(QString::number(p.index)));
        // A water piece exists exactly on the levels whose values say they have water.
        QCOMPARE(bool(map.find(PieceKind::Water)), v.water);
    }

    void probe_readsTheFrontPieceWhereMapsOverlap_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<int>("expected");
        // The air bar over the ceiling; a spike lying in the floor shows its
        // white, not the floor; the blue ground of level 3 in front of the red.
        QTest::newRow("air over the ceiling") << 1 << QPointF(1000, 100) << int(ProbeClass::Other);
        QTest::newRow("ceiling beside it") << 1 << QPointF(1000, 200) << int(ProbeClass::Red);
        // A quarter of the way into a 375-wide spike from 720 gives x 813.75; y 6411 is the same
        // height as the plain floor point beside it.
        QTest::newRow("spike in the floor") << 1 << QPointF(720 + 375 * 0.25, 6360 + 51) << int(ProbeClass::Other);
        QTest::newRow("floor beside the spikes") << 1 << QPointF(1600, 6411) << int(ProbeClass::Red);
        QTest::newRow("level 3 blue ground") << 3 << QPointF(5000, 6550) << int(ProbeClass::Blue);
        QTest::newRow("level 3 red ground") << 3 << QPointF(6000, 6550) << int(ProbeClass::Red);
        QTest::newRow("level 3 lift on it") << 3 << QPointF(5000, 6400) << int(ProbeClass::Blue);
        QTest::newRow("level 4 lift on the red ground") << 4 << QPointF(9500, 6400) << int(ProbeClass::Blue);
    }
    void probe_readsTheFrontPieceWhereMapsOverlap() {
        QFETCH(int, level);
        QFETCH(QPointF, at);
        QFETCH(int, expected);
        Engine e(BuiltInMap(level), ValuesOfLevel(level));
        QCOMPARE(int(e.probe(at.x(), at.y())), expected);
    }

    void water_periodAndLowMark_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("low");
        QTest::newRow("level 4") << 4 << 94 << 46 << 0;
        QTest::newRow("level 5") << 5 << 86 << 52 << 10;
    }
    // Water starts at its highest element and is not filling, and element k has its top at 6360
    // minus 30k; for level 4 that puts element 46 at 4980.
    void water_periodAndLowMark() {
        QFETCH(int, level);
        QFETCH(int, period);
        QFETCH(int, high);
        QFETCH(int, low);
        Engine e(BuiltInMap(level), ValuesOfLevel(level));
        QCOMPARE(e.WaterHighIndex, high);
        QCOMPARE(e.WaterLevel, high);
        QVERIFY(!e.WaterFilling);
        QCOMPARE(e.box(PieceKind::Water, high).top(), 6360.0 - 30 * high);
        int lowest = high;
        for (int t = 0; t < period; ++t) {
            e.floodTick();
            lowest = std::min(lowest, e.WaterLevel);
            // The first tick lowers the water, so the highest element is no longer visible.
            if (t == 0) QVERIFY(!e.visible(PieceKind::Water, high));
        }
        QCOMPARE(lowest, low);
        // One period brings the water back to its highest, falling again.
        QCOMPARE(e.WaterLevel, high);
        QVERIFY(!e.WaterFilling);
        // After a full period, every element from 0 up to the highest shows again.
        for (int k = 0; k <= high; ++k) QVERIFY(e.visible(PieceKind::Water, k));
    }

    void water_surfaceBoundaryDecidesTheDrain() {
        Engine e(BuiltInMap(4), ValuesOfLevel(4));
        for (int t = 0; t < 20; ++t) e.floodTick();   // surface falling, at element 26
        const double surface = e.box(PieceKind::Water, e.WaterLevel).top();
        // Each tick moves the falling surface one element, 30 twips, so the man's top ends level
        // with the next surface.
        e.placeMan(3000, surface + 30);   // where the next tick puts the surface
        e.floodTick();
        QCOMPARE(e.box(PieceKind::Water, e.WaterLevel).top(), surface + 30);
        QCOMPARE(e.AirDrainFactor, 1);    // his top level with it: out of the water
        // The next tick lowers the surface to the old one plus 60, leaving the man's top one twip
        // below it.
        e.placeMan(3000, surface + 61);
        e.floodTick();
        QCOMPARE(e.AirDrainFactor, 4);    // one twip below it: under water
        // The water neither carries nor blocks him.
        QCOMPARE(e.colourAt(4000, 6300), AirColour);
        QCOMPARE(e.probe(4000, 6300), ProbeClass::Other);
    }

    void level5_floorCrossesItsRangeIn102Ticks() {
        Engine e(BuiltInMap(5), ValuesOfLevel(5));
        int ticks = 0;
        // Counts ticks until FloorRight clears: 102 moves of 60 carry Label1 25 from 1440 across
        // 6120 twips to 7560, and the 103rd tick turns it.
        while (e.FloorRight) {
            e.floorTick();
            ++ticks;
        }
        QCOMPARE(ticks, 103);   // 102 moves of 60, then the turn
        QCOMPARE(e.box(PieceKind::Label1, 25).left(), 1440.0 + 6120);
    }
};

QL_REGISTER_TEST(VodaLevelsTest)
#include "VodaLevelsTest.moc"
