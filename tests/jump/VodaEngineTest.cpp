/*
 * Checks voda::Engine, the model of the play area, by parsing small maps from text lines with
 * ParseMap and then calling its tick methods (walk, jump, drop, lift, floor, collapse, monster,
 * spike, air) one at a time. After each step a test reads the man's and the pieces' boxes and the
 * engine's public flags, such as WalkingRight, JumpOn, DropOn, Standing and FlashOn, and some
 * tests set those flags directly to start from a chosen state. vodaEngineOn adds a red floor under
 * every map, so the man always has ground beneath him. Each map line gives a kind, for most kinds
 * a number, a colour for labels, and then left, top, width and height.
 */
#include "common/TestRegistry.h"
#include "jump/VodaEngine.h"
#include "jump/VodaPictures.h"
#include <QTest>

using namespace voda;

namespace {

// A small play area: the man above a red floor, and whatever a case adds
// in front of it.
Engine vodaEngineOn(const QByteArray& pieces, LevelValues v = ValuesOfLevel(1)) {
    // The floor label1 3 is red, has its top at 6360, spans 720 .. 10455 and is 255 high.
    const LevelMap map = ParseMap(pieces + "\nlabel1 3 red 720 6360 9735 255\n");
    // A parse error is only printed, so a bad map line shows up later as a wrong position and not
    // as a failed parse.
    if (!map.error.isEmpty()) qWarning("%s", map.error.constData());
    return Engine(map, v);
}

// Wraps a literal as a QByteArray so it can fill a QByteArray data column.
QByteArray colourWord(const char* c) { return QByteArray(c); }

} // namespace

class VodaEngineTest : public QObject {
    Q_OBJECT
private slots:
    void walking_isBlockedOnlyByRedWithinHisHeight_data() {
        QTest::addColumn<QByteArray>("colour");
        QTest::addColumn<int>("wallLeft");
        QTest::addColumn<int>("wallTop");
        QTest::addColumn<int>("wallHeight");
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("blocked");
        // The man stands at 3000, 5880 (375 wide): right probes at 3435, left at 2940.
        QTest::newRow("red wall right") << colourWord("red") << 3420 << 5000 << 1000 << true << true;
        QTest::newRow("blue wall right") << colourWord("blue") << 3420 << 5000 << 1000 << true << false;
        QTest::newRow("black wall right") << colourWord("black") << 3420 << 5000 << 1000 << true << false;
        // A wall starting exactly on the probe line at 3435 blocks him, and one starting a unit
        // further does not.
        QTest::newRow("red wall at the probe line") << colourWord("red") << 3435 << 5000 << 1000 << true << true;
        QTest::newRow("red wall one past it") << colourWord("red") << 3436 << 5000 << 1000 << true << false;
        // A wall of 15 units from 6330 blocks him and one from 6331 does not, so his lowest probe
        // lies at 6330, 450 below his top.
        QTest::newRow("red only at his lowest probe") << colourWord("red") << 3420 << 6330 << 15 << true << true;
        QTest::newRow("red just under his lowest probe") << colourWord("red") << 3420 << 6331 << 15 << true << false;
        // A wall over 5870 .. 5881 takes in 5880, his top.
        QTest::newRow("red only at his head") << colourWord("red") << 3420 << 5870 << 11 << true << true;
        // This wall runs 2900 .. 2941 and covers the left probe at 2940.
        QTest::newRow("red wall left") << colourWord("red") << 2900 << 5000 << 1000 << false << true;
        // This wall ends exactly at 2940 and does not block him, so a wall's right edge is not
        // part of it.
        QTest::newRow("red wall left, short of the probe") << colourWord("red") << 2800 << 5000 << 1000 << false << false;
    }
    void walking_isBlockedOnlyByRedWithinHisHeight() {
        QFETCH(QByteArray, colour);
        QFETCH(int, wallLeft);
        QFETCH(int, wallTop);
        QFETCH(int, wallHeight);
        QFETCH(bool, right);
        QFETCH(bool, blocked);
        // Right-hand walls are 135 wide; the left-hand widths put the wall's right edge at 2941
        // (over the probe) or at 2940 (just short of it).
        const int width = right ? 135 : (wallLeft == 2800 ? 140 : 41);
        Engine e = vodaEngineOn("man 3000 5880\nlabel1 30 " + colour + " " + QByteArray::number(wallLeft) + " " +
                                QByteArray::number(wallTop) + " " + QByteArray::number(width) + " " +
                                QByteArray::number(wallHeight));
        // A key press moves him one step of 60 at once, to 3060 or 2940 unless he is blocked.
        e.keyDown(right ? KeyRight : KeyLeft);
        const double expected = blocked ? 3000 : (right ? 3060 : 2940);
        QCOMPARE(e.man().left(), expected);
        // The walking flag and the held key are set even when a wall stops the step.
        QCOMPARE(right ? e.WalkingRight : e.WalkingLeft, true);
        QCOMPARE(e.HeldKey, right ? KeyRight : KeyLeft);
    }

    void releasingEitherArrow_stopsBothWalkingFlags() {
        Engine e = vodaEngineOn("man 3000 5880");
        e.keyDown(KeyRight);
        e.keyDown(KeyLeft);
        // With both flags set the tick shows the right-walking picture.
        e.walkTick();
        QCOMPARE(e.manPicture(), int(ManRight2));   // right wins when both are set
        // Releasing one arrow clears both walking flags and the held key, and he stands again.
        e.keyUp(KeyLeft);
        QVERIFY(!e.WalkingLeft);
        QVERIFY(!e.WalkingRight);
        QCOMPARE(e.HeldKey, KeyNone);
        QCOMPARE(e.manPicture(), int(ManStanding));
        e.keyUp(KeyUp);   // other keys stop nothing
        e.keyDown(KeyLeft);
        e.keyUp(KeyUp);
        QVERIFY(e.WalkingLeft);
    }

    void walkFrames_alternateWhileWalking() {
        Engine e = vodaEngineOn("man 3000 5880");
        e.keyDown(KeyLeft);
        QList<int> seen;
        for (int i = 0; i < 4; ++i) {
            e.walkTick();
            seen << e.manPicture();
        }
        // The left frames take turns, beginning with ManLeft2.
        QCOMPARE(seen, (QList<int>{ManLeft2, ManLeft1, ManLeft2, ManLeft1}));
    }

    void jump_risesEighteenStepsThenFalls() {
        Engine e = vodaEngineOn("man 3000 5880");
        e.keyDown(KeyUp);
        QVERIFY(e.JumpOn);
        // Seventeen rising ticks keep the jump going; the eighteenth ends it and starts the fall,
        // which leaves his top 18 * 60 = 1080 higher at 4800.
        for (int i = 0; i < 17; ++i) e.jumpTick();
        QVERIFY(e.JumpOn);
        QVERIFY(!e.DropOn);
        e.jumpTick();
        QVERIFY(!e.JumpOn);
        QVERIFY(e.DropOn);
        QCOMPARE(e.man().top(), 5880.0 - 18 * 60);
        QVERIFY(!e.Standing);
        // In the air the up arrow does nothing.
        e.keyDown(KeyUp);
        QVERIFY(!e.JumpOn);
        // Nineteen drop ticks bring him back down the 1080 to the floor at 5880, where he stands
        // again.
        for (int i = 0; i < 19; ++i) e.dropTick();
        QCOMPARE(e.man().top(), 5880.0);
        QVERIFY(e.Standing);
    }

    void jump_underALowRedCeilingLosesTheBlockedSteps() {
        // The ceiling's bottom lies 100 above his head.
        Engine e = vodaEngineOn("man 3000 3000\nlabel1 30 red 2800 2765 800 135\nlabel1 31 red 2800 3515 800 135");
        e.keyDown(KeyUp);
        for (int i = 0; i < 18; ++i) e.jumpTick();
        QCOMPARE(e.man().top(), 2940.0);
        // The jump is over after its 18 ticks even though he rose only once.
        QVERIFY(!e.JumpOn);
    }

    void jump_passesUpThroughBlueAndBlackButNotRed_data() {
        QTest::addColumn<QByteArray>("colour");
        QTest::addColumn<double>("top");
        QTest::newRow("blue") << colourWord("blue") << 5880.0 - 18 * 60;
        QTest::newRow("black") << colourWord("black") << 5880.0 - 18 * 60;
        QTest::newRow("red") << colourWord("red") << 5400.0;   // his head at its bottom
    }
    void jump_passesUpThroughBlueAndBlackButNotRed() {
        QFETCH(QByteArray, colour);
        QFETCH(double, top);
        // A platform 300 above his head: 5580 .. 5715 less 135.
        Engine e = vodaEngineOn("man 3000 5880\nlabel" + QByteArray(colour == "black" ? "2 0 " : "1 30 ") + colour +
                                " 2800 5265 800 135");
        e.keyDown(KeyUp);
        for (int i = 0; i < 18; ++i) e.jumpTick();
        QCOMPARE(e.man().top(), top);
    }

    void falling_landsOnEachCarryingColour_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<double>("top");
        // A carrying platform with its top at 3000 stops his fall at 2540.
        QTest::newRow("red") << QByteArray("label1 30 red 2800 3000 800 135") << 2540.0;
        QTest::newRow("blue") << QByteArray("label1 30 blue 2800 3000 800 135") << 2540.0;
        QTest::newRow("black") << QByteArray("label2 0 black 2800 3000 800 135") << 2540.0;
        // A white platform does not carry him, so he falls through it to the floor and stops at
        // 5900.
        QTest::newRow("transparent") << QByteArray("label2 0 white 2800 3000 800 135") << 5900.0;
        // A platform over 3370 .. 3400 still catches his last foot probe at 3370, 370 right of his
        // left; one starting at 3371 misses it.
        QTest::newRow("only under his last probe") << QByteArray("label1 30 red 3370 3000 30 135") << 2540.0;
        QTest::newRow("just beyond his last probe") << QByteArray("label1 30 red 3371 3000 30 135") << 5900.0;
    }
    void falling_landsOnEachCarryingColour() {
        QFETCH(QByteArray, line);
        QFETCH(double, top);
        Engine e = vodaEngineOn("man 3000 2000\n" + line);
        // Two hundred ticks are more than any fall here needs.
        for (int i = 0; i < 200; ++i) e.dropTick();
        QCOMPARE(e.man().top(), top);
        QVERIFY(e.Standing);
    }

    void falling_landsOnAMonstersBlackOutline() {
        Engine e = vodaEngineOn("man 3000 2000\nmonster 1 3000 3000");
        for (int i = 0; i < 200; ++i) e.dropTick();
        QVERIFY(e.Standing);
        // His feet, taken as 515 below his top, must rest within the top 375 of the monster, which
        // starts at 3000.
        const double feet = e.man().top() + 515;
        QVERIFY2(feet >= 3000 && feet < 3375, qPrintable(QString::number(feet)));
        QCOMPARE(e.probe(e.man().left() + 37 * 5, 3000 + 375 / 2.0), ProbeClass::Other);   // its white inside passes
    }

    void falling_stopsAtTheBottomOfThePlayArea() {
        // No floor here: the engine is built straight from ParseMap, so he falls to the bottom
        // edge of the play area.
        Engine e = Engine(ParseMap("man 3000 5000"), ValuesOfLevel(1));
        for (int i = 0; i < 100; ++i) e.dropTick();
        QCOMPARE(e.man().top(), 5960.0);   // first Top whose feet pass 6400
    }

    void lift_carriesHimBothWaysAndTurnsWithATick() {
        // He stands on lift label1 5, with his left at 900 over its span of 720 .. 1455 and his
        // top 480 above its top.
        Engine e = vodaEngineOn("man 900 5280\nlabel1 5 red 720 5760 735 135");
        int up = 0;
        // The lift begins going up and carries him with it until a tick turns it around.
        while (e.LiftUp) {
            e.liftTick();
            ++up;
        }
        // 76 moves of 30 from 5760 to 3480, then the turning tick.
        QCOMPARE(up, 77);
        QCOMPARE(e.box(PieceKind::Label1, 5).top(), 3480.0);
        // He rose the same 2280 as the lift, from 5280 to 3000.
        QCOMPARE(e.man().top(), 3000.0);
        // After the turn each tick moves the lift and him down by 30.
        e.liftTick();
        QCOMPARE(e.box(PieceKind::Label1, 5).top(), 3510.0);
        QCOMPARE(e.man().top(), 3030.0);
    }

    void lift_stepOffOnAnOddHeightSettlesByTen() {
        // The lift spans 720 .. 1455 and is nowhere under him, so only the settling moves him.
        Engine e = vodaEngineOn("man 3000 5250\nlabel1 5 red 720 4000 735 135");
        // Standing is forced on, which makes each lift tick move him down by 10 until his top
        // reaches 5280, after which he stays there.
        e.Standing = true;
        QList<double> tops;
        for (int i = 0; i < 4; ++i) {
            e.liftTick();
            tops << e.man().top();
        }
        QCOMPARE(tops, (QList<double>{5260, 5270, 5280, 5280}));
    }

    void lift_carryRules_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<double>("manLeft");
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("carried");
        // The lift spans 6240 .. 7335.
        QTest::newRow("level 1, overlapping its left end") << 1 << 5900.0 << true << true;
        QTest::newRow("level 1, clear of it") << 1 << 5870.0 << true << false;
        QTest::newRow("level 2 down, wholly on it") << 2 << 6240.0 << false << true;
        QTest::newRow("level 2 down, partly beyond its left") << 2 << 6239.0 << false << false;
        QTest::newRow("level 2 down, partly beyond its right") << 2 << 6960.0 << false << false;
        QTest::newRow("level 2 up, strip over its left end") << 2 << 6041.0 << true << true;
        QTest::newRow("level 2 up, strip off its left end") << 2 << 6040.0 << true << false;
        QTest::newRow("level 2 up, strip over its right end") << 2 << 7159.0 << true << true;
        QTest::newRow("level 2 up, strip off its right end") << 2 << 7160.0 << true << false;
        QTest::newRow("level 4 up, partly beyond its right") << 4 << 6961.0 << true << false;
        QTest::newRow("level 4 up, wholly on it") << 4 << 6959.0 << true << true;
        QTest::newRow("level 5 down, partly beyond its left") << 5 << 6200.0 << false << false;
    }
    void lift_carryRules() {
        QFETCH(int, level);
        QFETCH(double, manLeft);
        QFETCH(bool, up);
        QFETCH(bool, carried);
        LevelValues v = ValuesOfLevel(level);
        // High and low ends of 1000 and 6300 keep the lift at 5000 away from both ends, so every
        // tick here moves it by 30.
        v.liftHighTop = 1000, v.liftLowTop = 6300;
        Engine e = vodaEngineOn("man " + QByteArray::number(manLeft) + " 4520\nlabel1 5 red 6240 5000 1095 135", v);
        // Up moves the lift to 4970 and down to 5030, which puts his top 450 or 510 above it,
        // inside the height window, so the row's horizontal place alone decides the ride.
        e.LiftUp = up;
        // Standing is cleared so that only the carry can move him.
        e.Standing = false;
        e.liftTick();
        QCOMPARE(e.man().top(), carried ? 4520.0 + (up ? -30 : 30) : 4520.0);
    }

    // The height window of the ride: his Top strictly between 560 and 400
    // above the lift's new Top, whichever way it goes.
    void lift_carryWindowEdges_data() {
        QTest::addColumn<bool>("up");
        QTest::addColumn<double>("above");   // the lift's new Top minus his Top
        QTest::addColumn<bool>("carried");
        for (bool up : {true, false}) {
            const QByteArray way = up ? "up, " : "down, ";
            QTest::newRow(way + "560 above") << up << 560.0 << false;
            QTest::newRow(way + "559 above") << up << 559.0 << true;
            QTest::newRow(way + "401 above") << up << 401.0 << true;
            QTest::newRow(way + "400 above") << up << 400.0 << false;
        }
    }
    void lift_carryWindowEdges() {
        QFETCH(bool, up);
        QFETCH(double, above);
        QFETCH(bool, carried);
        LevelValues v = ValuesOfLevel(1);
        v.liftHighTop = 1000, v.liftLowTop = 6300;
        const double liftTop = 5000, newTop = liftTop + (up ? -30 : 30);
        // For example up with 559 above: the lift's new top is 4970, so his top starts at 4411
        // and, if carried, goes to 4381.
        const double manTop = newTop - above;
        Engine e = vodaEngineOn("man 6300 " + QByteArray::number(manTop) + "\nlabel1 5 red 6240 5000 1095 135", v);
        e.LiftUp = up;
        e.Standing = false;
        e.liftTick();
        QCOMPARE(e.box(PieceKind::Label1, 5).top(), newTop);
        QCOMPARE(e.man().top(), carried ? manTop + (up ? -30 : 30) : manTop);
    }

    void movingFloor_turnsAtItsEndsWithoutCarryingHim() {
        LevelValues v = ValuesOfLevel(1);
        // Floor label1 25 spans 3720 .. 5175 and lies 540 under his top, and he is left at 3800
        // while it moves.
        Engine e = vodaEngineOn("man 3800 2460\nlabel1 25 red 3720 3000 1455 135", v);
        for (int i = 0; i < 10; ++i) e.floorTick();
        // Ten ticks of 30 move it 300 to the right.
        QCOMPARE(e.box(PieceKind::Label1, 25).left(), 4020.0);
        QCOMPARE(e.man().left(), 3800.0);
        int ticks = 10;
        while (e.FloorRight) {
            e.floorTick();
            ++ticks;
        }
        // 2000 / 30 + 2 is 68: 67 moves of 30 carry the floor 2010 to the right, and one more tick
        // turns it.
        QCOMPARE(ticks, 2000 / 30 + 2);   // 67 moves, then the turn
        QCOMPARE(e.box(PieceKind::Label1, 25).left(), 3720.0 + 67 * 30);
    }

    void collapsingPlatform_sinksAndIsGoneOnTheEighthTick() {
        Engine e = vodaEngineOn("man 3000 2540\nlabel2 0 black 2800 3000 800 135");
        // Gravity runs twenty times between two collapse ticks.
        auto collapse = [&e] {
            e.collapseTick();
            for (int i = 0; i < 20; ++i) e.dropTick();
        };
        for (int i = 0; i < 7; ++i) collapse();
        QVERIFY(e.visible(PieceKind::Label2, 0));
        // Each collapse tick takes 10 off the platform's height and moves its top down 10, so
        // seven ticks leave it 65 high with its top at 3070.
        QCOMPARE(e.box(PieceKind::Label2, 0), QRectF(2800, 3070, 800, 65));
        // The twenty drop ticks let him follow it down one step of 60.
        QCOMPARE(e.man().top(), 2600.0);   // he followed it down
        e.collapseTick();
        QVERIFY(!e.visible(PieceKind::Label2, 0));
        // With the platform gone, a drop tick lets him fall a further 60.
        e.dropTick();
        QCOMPARE(e.man().top(), 2660.0);
        // A lost life builds it again.
        e.restartAfterLostLife();
        QVERIFY(e.visible(PieceKind::Label2, 0));
        QCOMPARE(e.box(PieceKind::Label2, 0), QRectF(2800, 3000, 800, 135));
    }

    void collapse_sparesPlatformsHeIsNotOn() {
        Engine e = vodaEngineOn("man 3000 2540\nlabel2 0 black 2800 3000 800 135\nlabel2 1 black 5000 3000 800 135");
        e.collapseTick();
        QCOMPARE(e.box(PieceKind::Label2, 1).height(), 135.0);
        // Only the platform under him loses 10; the other one keeps its full 135.
        QCOMPARE(e.box(PieceKind::Label2, 0).height(), 125.0);
    }

    void monster_restsATickAtEachEndWithoutTouching() {
        // Monster 1's range on level 1 is its left to 3750 more.
        Engine e = vodaEngineOn("monster 1 2400 5880\nman 6300 5880");
        int moves = 0;
        // MonsterRight is indexed by monster number less one, so index 0 belongs to monster 1.
        while (e.MonsterRight[0]) {
            e.monsterTick(1);
            ++moves;
        }
        // Sixty-three moves of 60 take it from 2400 to 6180.
        QCOMPARE(e.box(PieceKind::Monster, 1).left(), 6180.0);
        QCOMPARE(moves, 64);    // 63 moves, then the turn
        QVERIFY(e.FlashOn);     // the man at 6300 was met on the way
        // The flash is cleared so that the next tick can show whether meeting him again sets it.
        e.FlashOn = false;
        e.monsterTick(1);
        // On the way back the first move takes it 60 left, still over him at 6300.
        QCOMPARE(e.box(PieceKind::Monster, 1).left(), 6120.0);
        QVERIFY(e.FlashOn);
    }

    void monster_turningTickDoesNotHurt() {
        Engine e = vodaEngineOn("monster 2 7320 5880\nman 7400 5880");
        // Monster 2 uses MonsterRight[1].
        e.MonsterRight[1] = true;   // at its right end, heading right
        // The turning tick neither moves it nor hurts him, even though he stands on it.
        e.monsterTick(2);
        QVERIFY(!e.MonsterRight[1]);
        QCOMPARE(e.box(PieceKind::Monster, 2).left(), 7320.0);
        QVERIFY(!e.FlashOn);
        // The next tick moves it, and that contact sets the flash.
        e.monsterTick(2);
        QVERIFY(e.FlashOn);
    }

    void spikes_hurtTheHeadOrTheFeet_data() {
        QTest::addColumn<QByteArray>("spike");
        QTest::addColumn<double>("manTop");
        QTest::addColumn<bool>("hurt");
        // A hanging spike at 3000 .. 3255 and a standing one at 5000 .. 5255.
        QTest::newRow("head inside a hanging spike") << QByteArray("spike 0 3000 3000 375 255") << 3100.0 << true;
        QTest::newRow("head at a hanging spike's top") << QByteArray("spike 0 3000 3000 375 255") << 3000.0 << false;
        QTest::newRow("feet inside a hanging spike") << QByteArray("spike 0 3000 3000 375 255") << 2600.0 << false;
        // A standing spike hurts only where his feet lie inside it; feet level with its top at
        // 5000 do not count.
        QTest::newRow("feet inside a standing spike") << QByteArray("upspike 0 3000 5000 375 255") << 4600.0 << true;
        QTest::newRow("feet on a standing spike's top") << QByteArray("upspike 0 3000 5000 375 255") << 4505.0 << false;
        QTest::newRow("head inside a standing spike") << QByteArray("upspike 0 3000 5000 375 255") << 5100.0 << false;
    }
    void spikes_hurtTheHeadOrTheFeet() {
        QFETCH(QByteArray, spike);
        QFETCH(double, manTop);
        QFETCH(bool, hurt);
        // At 3100 he is over the spike's width of 3000 .. 3375 in every row.
        Engine e = vodaEngineOn("man 3100 " + QByteArray::number(manTop) + "\n" + spike);
        e.spikeTick();
        QCOMPARE(e.FlashOn, hurt);
    }

    void air_runsOutOnThe317thTick() {
        Engine e = vodaEngineOn("air 720 60 9495 90");
        // The bar is 9495 wide and loses 30 per tick: 316 ticks leave 9495 - 9480 = 15.
        for (int i = 0; i < 316; ++i) e.airTick();
        QVERIFY(!e.FlashOn);
        QCOMPARE(e.air(), 15.0);
        // The 317th tick empties the bar, starts the flash and hides it.
        e.airTick();
        QVERIFY(e.FlashOn);
        QVERIFY(!e.visible(PieceKind::Air));
    }

    // A bar cut to 60 by a wrong answer loses 30 on the next tick and is
    // emptied on the second.
    void air_barOf60EmptiesOnTheSecondTick() {
        Engine e = vodaEngineOn("air 720 60 9495 90");
        e.setAir(60);
        e.airTick();
        QVERIFY(!e.FlashOn);
        QCOMPARE(e.air(), 30.0);
        QVERIFY(e.visible(PieceKind::Air));
        e.airTick();
        QVERIFY(e.FlashOn);
        QVERIFY(!e.visible(PieceKind::Air));
    }

    void air_underWaterRunsOutFaster_data() {
        QTest::addColumn<int>("factor");
        QTest::addColumn<int>("ticks");
        QTest::newRow("out of the water") << 1 << 317;
        QTest::newRow("level 4 water") << 4 << 80;
        // The bar loses 30 times the factor per tick: 9495 / 30 is 316.5, so 317 ticks; 9495 / 120
        // is about 79.1, so 80; 9495 / 90 is 105.5, so 106.
        QTest::newRow("level 5 water") << 3 << 106;
    }
    void air_underWaterRunsOutFaster() {
        QFETCH(int, factor);
        QFETCH(int, ticks);
        Engine e = vodaEngineOn("air 720 60 9495 90");
        e.AirDrainFactor = factor;
        int n = 0;
        // The cap of 1000 ticks stops the loop if the bar never runs out.
        while (!e.FlashOn && n < 1000) {
            e.airTick();
            ++n;
        }
        QCOMPARE(n, ticks);
    }

    void restartAfterLostLife_putsBackManMonster2AndAir() {
        Engine e = vodaEngineOn("man 1800 5880\nmonster 1 2400 1320\nmonster 2 7320 3000\nair 720 60 9495 90");
        // He, both monsters and the air are all moved away from where the map put them before the
        // restart.
        e.placeMan(5000, 1000);
        for (int i = 0; i < 5; ++i) e.monsterTick(1), e.monsterTick(2);
        e.setAir(60);
        const double monster1 = e.box(PieceKind::Monster, 1).left();
        e.restartAfterLostLife();
        // He goes back to his place in the map.
        QCOMPARE(e.man().topLeft(), QPointF(1800, 5880));
        // Monster 2 goes back 375 left of its map place, heading left, while monster 1 stays where
        // it had got to.
        QCOMPARE(e.box(PieceKind::Monster, 2).left(), 7320.0 - 375);
        QVERIFY(!e.MonsterRight[1]);
        QCOMPARE(e.box(PieceKind::Monster, 1).left(), monster1);
        // The air bar is full again at its width in the map.
        QCOMPARE(e.air(), 9495.0);
    }
};

QL_REGISTER_TEST(VodaEngineTest)
#include "VodaEngineTest.moc"
