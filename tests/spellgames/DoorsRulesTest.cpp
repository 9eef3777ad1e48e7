/*
 * Checks the maze game's rules as pure logic: how the 49 rooms wrap at their edges, door tables
 * and reachability, item placement, the skull's steps and speed, the free pass, answer-list
 * screening, panel choice, and the timing of the choice, unscramble and typed puzzle rounds. Most
 * tests drive `doors::World` or a round object directly, setting fields by hand to stage a move.
 * Tests that draw random numbers first call `basic::Random::seed`, so their draws repeat from run
 * to run. Data-driven tests pair a `_data` slot, which builds rows, with a slot that fetches each
 * row.
 */
#include "common/TestRegistry.h"
#include "platform/Basic.h"
#include "platform/CodePage.h"
#include "spellgames/DoorsRules.h"
#include "spellgames/SpellingKit.h"
#include <QTest>
#include <set>

using doors::World;

namespace {
// Works on a copy and turns each hidden-letter mark into '#', so expected lines can be written as
// readable literals.
QByteArray doorsShown(const QByteArray& masked) { return QByteArray(masked).replace(spelling::HiddenLetterMark, '#'); }
// Converts Unicode text to bytes in the given charset. Tests pass 0 by default and 238 for the
// Polish cases.
QByteArray doorsCp(const QString& s, int charset = 0) { return codepage::fromUnicode(s, charset); }

// Rooms reachable from 25 through the doors of a table.
std::set<int> doorsReach(const doors::DoorTable& t) {
    std::set<int> seen{25};
    std::vector<int> todo{25};
    while (!todo.empty()) {
        const int r = todo.back();
        todo.pop_back();
        for (int d = 0; d < 4; ++d)
            if (t.at(r, d) && seen.insert(doors::Neighbour(r, d)).second) todo.push_back(doors::Neighbour(r, d));
    }
    return seen;
}

// Rooms are indexed 1 to 49 directly, so row 0 of `door` keeps its default value.
doors::DoorTable doorsFixedOnly() {
    doors::DoorTable t;
    for (int r = 1; r <= 49; ++r)
        for (int d = 0; d < 4; ++d) t.door[size_t(r)][size_t(d)] = doors::FixedDoor(r, d);
    return t;
}

// The key index is the letter's offset from 'A', so 'A' gives 0 and 'C' gives 2. Only A to Z are
// meant here.
wordgames::KeyRef doorsLetterKey(char upper) { return {true, wordgames::KeyGroup::Letter, upper - 'A'}; }
// Adding 32 gives the ASCII lower case, for example 'A' (65) becomes 'a' (97). The press carries
// the lower form first and the upper form second.
wordgames::KeyPress doorsLetterPress(char upper) {
    return {QByteArray(1, char(upper + 32)), QByteArray(1, upper)};
}
} // namespace

class DoorsRulesTest : public QObject {
    Q_OBJECT
private slots:
    // The row names fix direction numbers as 0 north, 1 east, 2 south and 3 west on a grid of
    // seven rooms per row. East from 7 wraps to 1, north from 1 wraps to 43, south from 49 wraps
    // to 7, and west from 8 wraps to 14.
    void neighboursWrapAtTheEdges_data() {
        QTest::addColumn<int>("room");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("next");
        QTest::newRow("7 east") << 7 << 1 << 1;
        QTest::newRow("1 north") << 1 << 0 << 43;
        QTest::newRow("49 south") << 49 << 2 << 7;
        QTest::newRow("43 west") << 43 << 3 << 49;
        QTest::newRow("25 north") << 25 << 0 << 18;
        QTest::newRow("25 west") << 25 << 3 << 24;
        QTest::newRow("8 west") << 8 << 3 << 14;
        QTest::newRow("42 east") << 42 << 1 << 36;
    }
    // `(direction + 2) % 4` is the opposite direction, for example 1 gives 3 and 3 gives 1. A
    // round trip must therefore come back to the start.
    void neighboursWrapAtTheEdges() {
        QFETCH(int, room);
        QFETCH(int, direction);
        QFETCH(int, next);
        QCOMPARE(doors::Neighbour(room, direction), next);
        // Going back the other way returns to the room.
        QCOMPARE(doors::Neighbour(next, (direction + 2) % 4), room);
    }

    // With only the fixed doors every room must still be reachable from 25. A door counts as
    // one-sided when the neighbour has no door facing back. Pairs are collected in order of room,
    // then direction, so the vector comparison also fixes that order.
    void fixedDoorsReachEveryRoomAndThreeAreOneSided() {
        const doors::DoorTable t = doorsFixedOnly();
        QCOMPARE(int(doorsReach(t).size()), 49);
        std::vector<std::pair<int, int>> oneSided;
        for (int r = 1; r <= 49; ++r)
            for (int d = 0; d < 4; ++d)
                if (t.at(r, d) && !t.at(doors::Neighbour(r, d), (d + 2) % 4)) oneSided.push_back({r, d});
        const std::vector<std::pair<int, int>> expected{{41, 1}, {42, 0}, {42, 1}};
        QCOMPARE(oneSided, expected);
    }

    // At level 1 every door in the table is open.
    void doorTableChanceFallsWithTheLevel() {
        basic::Random::seed(7);
        const doors::DoorTable one = doors::BuildDoorTable(1);
        for (int r = 1; r <= 49; ++r)
            for (int d = 0; d < 4; ++d) QVERIFY(one.at(r, d));
        // At level 4 about a quarter of the other walls get a door; fixed ones always stay.
        int extra = 0, walls = 0;
        // Twenty tables are pooled so that the share of extra doors is measured over many walls,
        // not one random draw.
        for (int round = 0; round < 20; ++round) {
            const doors::DoorTable t = doors::BuildDoorTable(4);
            // Each random table must still connect all 49 rooms.
            QCOMPARE(int(doorsReach(t).size()), 49);
            for (int r = 1; r <= 49; ++r)
                for (int d = 0; d < 4; ++d) {
                    if (doors::FixedDoor(r, d)) QVERIFY(t.at(r, d));
                    else {
                        ++walls;
                        // `at` is added as 0 or 1, so `extra` counts the non-fixed walls that got
                        // a door.
                        extra += t.at(r, d);
                    }
                }
        }
        // The pooled share must lie strictly between one sixth and one third of the non-fixed
        // walls, around the expected quarter.
        QVERIFY(extra > walls / 6 && extra < walls / 3);
    }

    // Each level is seeded with `level * 31`, giving 31, 62, 93 and 155. Three keys, three bags
    // and the skull fill 7 rooms, and from level 3 the pass adds an 8th. Because the set drops
    // duplicates, its size shows that no two items share a room.
    void itemsTakeDistinctRoomsAwayFromTheStart() {
        for (int level : {1, 2, 3, 5}) {
            basic::Random::seed(std::uint64_t(level) * 31);
            for (int round = 0; round < 50; ++round) {
                World w(1001, 1);
                w.level = level;
                w.startLevel();
                std::set<int> rooms(w.keyRooms.begin(), w.keyRooms.end());
                rooms.insert(w.bagRooms.begin(), w.bagRooms.end());
                rooms.insert(w.skullRoom);
                if (level > 2) rooms.insert(w.passRoom);
                else QCOMPARE(w.passRoom, -1);
                QCOMPARE(int(rooms.size()), level > 2 ? 8 : 7);
                QVERIFY(!rooms.count(25));
                QCOMPARE(w.currentRoom, 25);
            }
        }
    }

    // The lambda reseeds on every call, so two deals see the same random sequence. The tuple
    // compares item rooms and the whole door array in one step.
    void seededDrawsRepeat() {
        auto deal = [] {
            basic::Random::seed(99);
            World w(1001, 1);
            w.level = 3;
            w.startLevel();
            return std::tuple{w.keyRooms, w.bagRooms, w.skullRoom, w.passRoom, w.table.door};
        };
        QVERIFY(deal() == deal());
    }

    // With fixed doors only, north from 42 leads to 35 (42 - 7). Room 35 has no fixed south door
    // until the move opens the wall back toward 42.
    void walkingInOpensTheWallBehind() {
        World w(1001, 1);
        w.table = doorsFixedOnly();
        w.currentRoom = 42;
        w.facing = 0;
        // Items are placed away from rooms 35 and 34, so the moves find nothing.
        w.skullRoom = 1;
        w.keyRooms = {{2, 3, 4}};
        w.bagRooms = {{5, 6, 8}};
        QVERIFY(!w.table.at(35, 2));
        w.moveThrough();
        QCOMPARE(w.currentRoom, 35);
        QVERIFY(w.table.at(35, 2));
        // A move ignores the table: room 35 has no fixed west door.
        w.facing = 3;
        QVERIFY(!w.table.at(35, 3));
        w.moveThrough();
        QCOMPARE(w.currentRoom, 34);
    }

    // Each pass puts the player just south of key 1, facing north, so one move enters the key's
    // room. The expected interval follows the same 0.95 factor with truncation, for example 30000
    // becomes 28500.
    void findsMoveTheItemAndTheThirdClearsTheKind() {
        basic::Random::seed(3);
        World w(1001, 1);
        w.startLevel();
        const int interval0 = w.skullInterval;
        w.skullRoom = 1;
        w.currentRoom = 2;
        int expectInterval = interval0;
        for (int find = 1; find <= 3; ++find) {
            // Stand next to key 1 and walk in.
            const int target = w.keyRooms[0];
            w.currentRoom = doors::Neighbour(target, 2);
            // If the staging room holds the skull, the skull is moved one room east so the move is
            // not a catch.
            if (w.currentRoom == w.skullRoom) w.skullRoom = doors::Neighbour(w.skullRoom, 1);
            w.facing = 0;
            const long score = w.score;
            const doors::MoveResult r = w.moveThrough();
            QCOMPARE(r.keyFound, 1);
            // Each key find is worth 200 points.
            QCOMPARE(w.score, score + 200);
            QCOMPARE(w.keysFound, find);
            expectInterval = int(expectInterval * 0.95);
            QCOMPARE(w.skullInterval, expectInterval);
            if (find < 3) {
                // After the first and second finds the key is placed in another room. The third
                // find sets all three key rooms to -1.
                QVERIFY(w.keyRooms[0] != target);
                QVERIFY(!r.keysGone);
            } else {
                QVERIFY(r.keysGone);
                QCOMPARE(w.keyRooms, (std::array<int, 3>{{-1, -1, -1}}));
            }
        }
    }

    // The columns are a kind code, a joined flag, and the skull interval expected after level 1.
    // Text and joined sound give 21000, while foreign sound and picture-and-sound give 15750.
    void completingALevelScoresAndStartsAgainFromTheCentre_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("joined");
        QTest::addColumn<int>("afterLevel1");
        QTest::newRow("text") << 1001 << 1 << 21000;
        QTest::newRow("foreign sound") << 1003 << 0 << 15750;
        QTest::newRow("joined sound") << 1003 << 1 << 21000;
        QTest::newRow("picture and sound") << 1004 << 0 << 15750;
    }
    void completingALevelScoresAndStartsAgainFromTheCentre() {
        QFETCH(int, kind);
        QFETCH(int, joined);
        QFETCH(int, afterLevel1);
        basic::Random::seed(5);
        World w(kind, joined);
        w.startLevel();
        // All keys are cleared and two bags are counted as found. The last bag waits in room 18,
        // directly north of 25, so one move completes the level.
        w.keyRooms = {{-1, -1, -1}};
        w.keysFound = 3;
        w.bagRooms = {{18, -1, -1}};
        w.bagsFound = 2;
        w.bagRooms[1] = 30;
        w.bagRooms[2] = 31;
        w.skullRoom = 1;
        w.currentRoom = 25;
        w.facing = 0;
        const doors::MoveResult r = w.moveThrough();
        QVERIFY(r.bagsGone);
        QVERIFY(r.levelComplete);
        QVERIFY(!r.caught);
        // The score is 200 for the bag plus 1000 for finishing the level.
        QCOMPARE(w.score, 200L + 1000L);
        // `nextLevel` raises the level, sets the new interval, returns the player to room 25
        // facing north, clears the counts and deals new item rooms.
        w.nextLevel();
        QCOMPARE(w.level, 2);
        QCOMPARE(w.skullInterval, afterLevel1);
        QCOMPARE(w.currentRoom, 25);
        QCOMPARE(w.facing, 0);
        QCOMPARE(w.keysFound + w.bagsFound, 0);
        QVERIFY(w.keyRooms[0] > 0 && w.bagRooms[0] > 0);
    }

    // The arguments are the new level, the running interval, the kind and the joined flag. Levels
    // 3 to 6 give set values whatever the running interval. At levels 7 and 8 the result follows
    // the running value: 8000 gives 6000, 3/4 of it, and the slow kind at 6000 gives 3375.
    void skullIntervalTable_data() {
        QTest::addColumn<int>("newLevel");
        QTest::addColumn<int>("running");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("joined");
        QTest::addColumn<int>("expected");
        QTest::newRow("level 3") << 3 << 999 << 1001 << 1 << 16000;
        QTest::newRow("level 4") << 4 << 999 << 1001 << 1 << 12000;
        QTest::newRow("level 5") << 5 << 999 << 1001 << 1 << 10000;
        QTest::newRow("level 6") << 6 << 999 << 1001 << 1 << 8000;
        QTest::newRow("level 6 slow") << 6 << 999 << 1004 << 0 << 6000;
        QTest::newRow("level 7") << 7 << 8000 << 1001 << 1 << 6000;
        QTest::newRow("level 7 slow") << 7 << 6000 << 1003 << 0 << 3375;
        // Halves round to the even whole number.
        QTest::newRow("level 8 half") << 8 << 4002 << 1001 << 1 << 3002;
        QTest::newRow("level 8 half down") << 8 << 4006 << 1001 << 1 << 3004;
    }
    void skullIntervalTable() {
        QFETCH(int, newLevel);
        QFETCH(int, running);
        QFETCH(int, kind);
        QFETCH(int, joined);
        QFETCH(int, expected);
        QCOMPARE(doors::SkullIntervalForLevel(newLevel, running, kind, joined), expected);
    }

    // At load the interval is 30000 or 25000 depending on kind and joined. After a find, 30000
    // becomes 28500 and 28500 becomes 27075, each 0.95 times the old value. With a second argument
    // of 5 the value does not change.
    void skullIntervalAtLoadAndAfterFinds() {
        QCOMPARE(doors::SkullIntervalAtLoad(1001, 0), 30000);
        QCOMPARE(doors::SkullIntervalAtLoad(1003, 1), 30000);
        QCOMPARE(doors::SkullIntervalAtLoad(1003, 0), 25000);
        QCOMPARE(doors::SkullIntervalAtLoad(1004, 1), 25000);
        QCOMPARE(doors::SkullIntervalAfterFind(30000, 1), 28500);
        QCOMPARE(doors::SkullIntervalAfterFind(28500, 4), 27075);
        // Fraction dropped.
        QCOMPARE(doors::SkullIntervalAfterFind(27075, 2), 25721);
        QCOMPARE(doors::SkullIntervalAfterFind(8000, 5), 8000);
    }

    // Rooms 22 and 28 share a row; 22 starts it and 28 ends it. From level 3 the skull may wrap:
    // west from 22 lands on 28 at once. It does so when the target is four rooms away, as with 26,
    // but not at three rooms, as with 25.
    void skullSteps_data() {
        QTest::addColumn<int>("skull");
        QTest::addColumn<int>("player");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("next");
        QTest::newRow("row, level 1, walks east") << 22 << 28 << 1 << 23;
        QTest::newRow("row, level 2, never round") << 22 << 28 << 2 << 23;
        QTest::newRow("row, level 3, way round west") << 22 << 28 << 3 << 28;
        QTest::newRow("three apart goes straight") << 22 << 25 << 3 << 23;
        QTest::newRow("four apart goes round") << 22 << 26 << 3 << 28;
        QTest::newRow("column, level 3, way round north") << 4 << 46 << 3 << 46;
        // Room 23 is three rows below room 1 but only one column across, so the skull moves south
        // to 8 first.
        QTest::newRow("longer axis first") << 1 << 23 << 1 << 8;
        // Room 17 is two rows down and two columns across from 1. On a tie the skull moves across,
        // to 2.
        QTest::newRow("tie goes across") << 1 << 17 << 1 << 2;
        QTest::newRow("west and north") << 17 << 1 << 1 << 16;
        QTest::newRow("same room stays") << 9 << 9 << 1 << 9;
    }
    void skullSteps() {
        QFETCH(int, skull);
        QFETCH(int, player);
        QFETCH(int, level);
        QFETCH(int, next);
        QCOMPARE(doors::SkullStep(skull, player, level), next);
    }

    // At level 1 the skull never wraps, so it walks 22 to 28 in six single steps. The cap of 20
    // stops a runaway loop.
    void skullWalksTheRowAtLowLevels() {
        int skull = 22, steps = 0;
        while (skull != 28 && steps < 20) {
            skull = doors::SkullStep(skull, 28, 1);
            ++steps;
        }
        QCOMPARE(steps, 6);
    }

    // During the 60 flash ticks `flashTick` returns colour values from 0 to 4. The 61st tick
    // returns -1, the life is lost, and a fresh World is then over.
    void caughtFlashesSixtyTicksThenLosesTheLife() {
        basic::Random::seed(11);
        World w(1001, 1);
        for (int i = 0; i < 60; ++i) {
            const int c = w.flashTick();
            QVERIFY(c >= 0 && c <= 4);
        }
        QVERIFY(!w.gameOver());
        QCOMPARE(w.flashTick(), -1);
        QVERIFY(w.gameOver());
    }

    // At level 1 the skull in room 24 steps east into the player's room 25, and `skullTick`
    // reports the catch.
    void skullWalkingIntoThePlayerCatches() {
        World w(1001, 1);
        w.currentRoom = 25;
        w.skullRoom = 24;
        w.level = 1;
        QVERIFY(w.skullTick());
        // Walking into the skull's room catches too.
        World v(1001, 1);
        v.table = doorsFixedOnly();
        v.currentRoom = 25;
        v.facing = 0;
        v.skullRoom = 18;
        v.keyRooms = {{1, 2, 3}};
        v.bagRooms = {{4, 5, 6}};
        QVERIFY(v.moveThrough().caught);
    }

    // Level 3 is used so that a pass is placed. The player is staged south of the pass, facing
    // north.
    void freePassOpensEveryWallAndRunsOut() {
        basic::Random::seed(13);
        World w(1001, 1);
        w.level = 3;
        w.startLevel();
        w.table = doorsFixedOnly();
        w.currentRoom = doors::Neighbour(w.passRoom, 2);
        w.facing = 0;
        // Room 0 is off the grid. Moving the skull or a key there keeps the move from being a
        // catch or a key find, so it only takes the pass.
        if (w.skullRoom == w.passRoom || w.skullRoom == w.currentRoom) w.skullRoom = 0;
        for (int& k : w.keyRooms)
            if (k == w.passRoom) k = 0;
        const doors::MoveResult r = w.moveThrough();
        QVERIFY(r.tookPass);
        QVERIFY(w.passHeld && w.passTimerRunning && !w.passLying);
        // While the pass is held every direction shows a door, even though the table has fixed
        // doors only.
        for (int d = 0; d < 4; ++d) QVERIFY(w.doorShown(d));
        // It moves with the player.
        w.moveThrough();
        // A held pass moves with the player.
        QCOMPARE(w.passRoom, w.currentRoom);
        // When the pass expires it is dropped in a room other than the player's.
        w.passExpire();
        QVERIFY(!w.passHeld && w.passLying);
        QVERIFY(w.passRoom != w.currentRoom);
    }

    // The rows screen answer lists by pair count and kind. Text needs 10 pairs to play with one
    // punctuation answer, and then only as a choice game. Digits count as letters. Foreign sound
    // needs 10 pairs, while joined sound plays with 4. Picture-and-sound with an empty answer
    // needs 9 pairs, and then only as a choice game.
    void loadTestDeclinesOrPlaysChoiceOnly_data() {
        QTest::addColumn<int>("pairs");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("joined");
        QTest::addColumn<QByteArray>("odd");
        QTest::addColumn<int>("verdict");
        const int play = int(doors::LoadVerdict::Play), only = int(doors::LoadVerdict::ChoiceOnly),
                  decline = int(doors::LoadVerdict::Decline);
        QTest::newRow("9 pairs, punctuation") << 9 << 1001 << 1 << QByteArray("?!") << decline;
        QTest::newRow("10 pairs, punctuation") << 10 << 1001 << 1 << QByteArray("?!") << only;
        QTest::newRow("9 pairs, blank") << 9 << 1002 << 1 << QByteArray("  ") << decline;
        QTest::newRow("digits only are letters") << 4 << 1001 << 1 << QByteArray("1984") << play;
        QTest::newRow("foreign sound, 9") << 9 << 1003 << 0 << QByteArray("ok") << decline;
        QTest::newRow("foreign sound, 10") << 10 << 1003 << 0 << QByteArray("ok") << play;
        QTest::newRow("joined sound, 4") << 4 << 1003 << 1 << QByteArray("ok") << play;
        QTest::newRow("picture and sound, 8") << 8 << 1004 << 0 << QByteArray("") << decline;
        QTest::newRow("picture and sound, 9") << 9 << 1004 << 0 << QByteArray("") << only;
    }
    void loadTestDeclinesOrPlaysChoiceOnly() {
        QFETCH(int, pairs);
        QFETCH(int, kind);
        QFETCH(int, joined);
        QFETCH(QByteArray, odd);
        QFETCH(int, verdict);
        TextList answers;
        for (int i = 0; i < pairs; ++i) answers.push_back("word" + QByteArray::number(i));
        // One middle answer is replaced by the odd text, at index 4 for 9 pairs and 5 for 10.
        answers[size_t(pairs / 2)] = odd;
        // The last argument is charset 0.
        QCOMPARE(int(doors::TestAnswers(answers, pairs, kind, joined, 0)), verdict);
    }

    // The arguments are level, kind, joined, a flag and the item count. The first two rows and the
    // row with the flag set give Choice at levels 1, 3 and 6. At level 1 with text, 10 items give
    // Choice and 9 give Unscramble.
    void panelRuleTable() {
        using doors::Panel;
        // Always the choice panel for these, whatever the level.
        for (int level : {1, 3, 6}) {
            QCOMPARE(doors::ChoosePanel(level, 1004, 0, false, 9), Panel::Choice);
            QCOMPARE(doors::ChoosePanel(level, 1003, 0, false, 10), Panel::Choice);
            QCOMPARE(doors::ChoosePanel(level, 1001, 1, true, 10), Panel::Choice);
        }
        QCOMPARE(doors::ChoosePanel(1, 1001, 1, false, 10), Panel::Choice);
        QCOMPARE(doors::ChoosePanel(1, 1001, 1, false, 9), Panel::Unscramble);
        // Levels 2 and up draw r: count what each level can show.
        auto seen = [](int level, int items) {
            std::set<Panel> s;
            basic::Random::seed(21);
            for (int i = 0; i < 200; ++i) s.insert(doors::ChoosePanel(level, 1001, 1, false, items));
            return s;
        };
        QCOMPARE(seen(2, 10), (std::set<Panel>{Panel::Choice, Panel::Unscramble}));
        QCOMPARE(seen(2, 9), (std::set<Panel>{Panel::Unscramble}));
        QCOMPARE(seen(3, 10), (std::set<Panel>{Panel::Unscramble, Panel::Typed}));
        QCOMPARE(seen(4, 10), (std::set<Panel>{Panel::Choice, Panel::Unscramble, Panel::Typed}));
        QCOMPARE(seen(7, 4), (std::set<Panel>{Panel::Unscramble, Panel::Typed}));
    }

    // In each round of seven picks, each pick is closed before the next. All seven items come up
    // once, and after the seventh close the closed count is back to 0.
    void questionCycleAsksEveryItemOnceBeforeRepeating() {
        basic::Random::seed(17);
        doors::QuestionCycle cycle(7);
        for (int round = 0; round < 3; ++round) {
            std::set<int> asked;
            for (int i = 0; i < 7; ++i) {
                asked.insert(cycle.pick());
                cycle.close();
            }
            QCOMPARE(int(asked.size()), 7);
            QCOMPARE(cycle.closed(), 0);
        }
    }

    // `DealChoices` fills `places` slots with distinct items, one of them the asked item at
    // `rightPlace`, even when 30 items share 10 places.
    void choiceDealsDistinctItemsWithTheAskedOne_data() {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("places");
        QTest::newRow("ten of ten") << 10 << 10;
        QTest::newRow("ten of thirty") << 30 << 10;
        QTest::newRow("nine pictures of nine") << 9 << 9;
    }
    void choiceDealsDistinctItemsWithTheAskedOne() {
        QFETCH(int, items);
        QFETCH(int, places);
        basic::Random::seed(23);
        for (int q = 0; q < items; ++q) {
            const doors::ChoiceDeal d = doors::DealChoices(q, items, places);
            QCOMPARE(int(d.items.size()), places);
            QCOMPARE(d.items[size_t(d.rightPlace)], q);
            QCOMPARE(int(std::set<int>(d.items.begin(), d.items.end()).size()), places);
        }
    }

    // The hand moves round a circle of radius 600 starting at the top (0, -600), with twelve moved
    // ticks per turn. The 13th tick is TimeUp: the interval drops to 250, the answer shows and
    // clicks are ignored. Twelve more ticks then close the clock.
    void choiceClockCirclesInThirteenTicks() {
        doors::ChoiceClock c;
        const std::pair<int, int> ends[13] = {{0, -600},  {250, -550}, {550, -250}, {600, 0},   {550, 250},
                                              {250, 550}, {0, 600},    {-250, 550}, {-550, 250}, {-600, 0},
                                              {-550, -250}, {-250, -550}, {0, -600}};
        for (int i = 0; i < 12; ++i) {
            QCOMPARE(c.tick(), doors::ChoiceClock::Tick::Moved);
            QCOMPARE((std::pair{c.handX, c.handY}), ends[i]);
        }
        QCOMPARE(c.tick(), doors::ChoiceClock::Tick::TimeUp);
        QCOMPARE(c.interval, 250);
        QVERIFY(c.showingAnswer());
        QCOMPARE(c.click(true), doors::ChoiceClock::Click::Ignored);
        for (int i = 0; i < 12; ++i) QCOMPARE(c.tick(), doors::ChoiceClock::Tick::Moved);
        QCOMPARE(c.tick(), doors::ChoiceClock::Tick::Close);
    }

    // After 8 ticks a wrong click restarts the clock at step 0 with the hand at the top and the
    // interval back at 500.
    void choiceGivesThreeTriesEachWithAFreshClock() {
        doors::ChoiceClock c;
        for (int i = 0; i < 8; ++i) c.tick();
        QCOMPARE(c.click(false), doors::ChoiceClock::Click::Wrong);
        QCOMPARE(c.step, 0);
        QCOMPARE(c.handY, -600);
        QCOMPARE(c.interval, 500);
        // A fresh 13 ticks after the wrong click.
        for (int i = 0; i < 12; ++i) QCOMPARE(c.tick(), doors::ChoiceClock::Tick::Moved);
        QCOMPARE(c.click(false), doors::ChoiceClock::Click::Wrong);
        // The third wrong click is the last one. It sets the fast 250 interval, and clicks after
        // it are ignored.
        QCOMPARE(c.click(false), doors::ChoiceClock::Click::WrongLast);
        QCOMPARE(c.interval, 250);
        QCOMPARE(c.click(true), doors::ChoiceClock::Click::Ignored);
        // A right click on a second try is still accepted.
        doors::ChoiceClock d;
        d.click(false);
        QCOMPARE(d.click(true), doors::ChoiceClock::Click::Right);
    }

    // The arguments are answer, level, charset and start offset. Level 1 hides four letters, level
    // 2 six and level 5 ten. The " ab, cd ef " row is trimmed and starts at offset 1 ('b'). The
    // run hides the letters b, c, d and e, while the comma and blanks inside it stay shown.
    void unscrambleHidesARunByLevel_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("level 1, whole short word") << QByteArray("cat") << 1 << 0 << QByteArray("###");
        QTest::newRow("level 1, four of twelve at 0") << QByteArray("abcdefghijkl") << 1 << 0
                                                       << QByteArray("####efghijkl");
        QTest::newRow("level 1, last start") << QByteArray("abcdefghijkl") << 1 << 7 << QByteArray("abcdefg####l");
        QTest::newRow("blank inside run") << QByteArray(" ab, cd ef ") << 1 << 1 << QByteArray("a#, ## #f");
        QTest::newRow("level 2 six") << QByteArray("abcdefghijkl") << 2 << 2 << QByteArray("ab######ijkl");
        QTest::newRow("level 5 stops at ten") << QByteArray("abcdefghijkl") << 5 << 1 << QByteArray("a##########l");
    }
    void unscrambleHidesARunByLevel() {
        QFETCH(QByteArray, answer);
        QFETCH(int, level);
        QFETCH(int, offset);
        QFETCH(QByteArray, line);
        QCOMPARE(doorsShown(doors::UnscrambleAt(answer, level, 0, offset).line), line);
    }

    // A run of four in twelve letters can start at 1-based positions 1 to 8 (12 - 4 = 8). Three
    // hundred draws must use every one of them.
    void unscrambleRunOfTwelveStartsAtOneToEight() {
        basic::Random::seed(29);
        std::set<int> starts;
        for (int i = 0; i < 300; ++i) {
            const doors::UnscrambleSetup s = doors::SetUpUnscramble("abcdefghijkl", 1, 0);
            QCOMPARE(int(s.hidden.size()), 4);
            QCOMPARE(s.hidden.back() - s.hidden.front(), 3);
            starts.insert(s.hidden.front() + 1);
        }
        QCOMPARE(starts, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    }

    // Slot 0 is unused, so tiles occupy slots 1 to 4. Each tile is " x ", with the lower-case
    // letter at byte 1. `slotLetter` gives each slot's 1-based index into `hidden`.
    void unscrambleTilesAreLowerCaseInRandomSlots() {
        basic::Random::seed(31);
        const doors::UnscrambleSetup s = doors::SetUpUnscramble("Oslo", 1, 0);
        QCOMPARE(s.tileCount, 4);
        std::multiset<QByteArray> tiles(s.slotText.begin() + 1, s.slotText.end());
        QCOMPARE(tiles, (std::multiset<QByteArray>{" o ", " s ", " l ", " o "}));
        for (int slot = 1; slot <= 4; ++slot)
            QCOMPARE(s.slotText[size_t(slot)][1], spelling::LowerOf(s.answer[s.hidden[size_t(s.slotLetter[size_t(slot)] - 1)]], 0));
        // The capital is matched by its tile and shows in its own case.
        doors::UnscrambleRound round(s, 0);
        int oSlot = 0;
        for (int slot = 1; slot <= 4; ++slot)
            if (s.slotText[size_t(slot)] == " o ") oSlot = slot;
        QCOMPARE(round.clickTile(oSlot), doors::UnscrambleRound::Result::Right);
        round.land();
        QCOMPARE(doorsShown(round.setup.line), QByteArray("O###"));
    }

    // Under charset 238 each tile holds the lower-case form of an accented capital. A set is
    // enough here because the two letters differ.
    void unscramblePolishTiles() {
        const QByteArray answer = doorsCp(QStringLiteral(u"Ąź"), 238);
        basic::Random::seed(37);
        const doors::UnscrambleSetup s = doors::SetUpUnscramble(answer, 1, 238);
        std::set<QByteArray> tiles(s.slotText.begin() + 1, s.slotText.end());
        QCOMPARE(tiles, (std::set<QByteArray>{" " + doorsCp(QStringLiteral(u"ą"), 238) + " ",
                                              " " + doorsCp(QStringLiteral(u"ź"), 238) + " "}));
    }

    // With offset 0 all of "dog" is hidden, and the tiles are set by hand as o, d and g in slots 1
    // to 3. Clicking "o" first is wrong, and the strike ticks alone do not end the round.
    void unscrambleFailsOnTheFifthStrike() {
        doors::UnscrambleSetup s = doors::UnscrambleAt("dog", 1, 0, 0);
        s.slotText = {"", " o ", " d ", " g "};
        doors::UnscrambleRound round(s, 0);
        QCOMPARE(round.clickTile(1), doors::UnscrambleRound::Result::Wrong);
        QVERIFY(round.redLine);
        QVERIFY(!round.strikeTick());
        QVERIFY(!round.strikeTick());
        QCOMPARE(round.clickTile(3), doors::UnscrambleRound::Result::Wrong);
        QCOMPARE(round.strikes, 3);
        // The right tile clears the red line.
        QCOMPARE(round.clickTile(2), doors::UnscrambleRound::Result::Right);
        QVERIFY(!round.redLine);
        round.land();
        // The next wrong tile ends the round as Failed, and the line then shows the whole answer.
        QCOMPARE(round.clickTile(3), doors::UnscrambleRound::Result::Failed);
        QCOMPARE(round.setup.line, QByteArray("dog"));
    }

    // Unlike unscramble, the answer is not trimmed, so the blanks around " Rome " stay in place.
    // Level 5 hides twelve letters. Capitals and digits are hidden, while '-' and ':' stay shown.
    void typedHidesUpToTwelveUntrimmed_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("display");
        QTest::newRow("four letters, level 1") << QByteArray(" Rome ") << 1 << 0 << QByteArray(" #### ");
        QTest::newRow("level 1 run") << QByteArray("abcdefgh") << 1 << 2 << QByteArray("ab####gh");
        QTest::newRow("level 5 twelve") << QByteArray("abcdefghijklmn") << 5 << 1 << QByteArray("a############n");
        QTest::newRow("case blind capitals") << QByteArray("Æ-Œ") << 1 << 0 << QByteArray("#-#");
        QTest::newRow("digits") << QByteArray("12:30") << 1 << 0 << QByteArray("##:##");
    }
    void typedHidesUpToTwelveUntrimmed() {
        QFETCH(QByteArray, answer);
        QFETCH(int, level);
        QFETCH(int, offset);
        QFETCH(QByteArray, display);
        // The answer and the expected display are both converted to charset 0 and marked, so bytes
        // are compared on both sides.
        QCOMPARE(doorsShown(doors::TypedDisplayAt(doorsCp(QString::fromUtf8(answer)), level, 0, offset)),
                 doorsShown(doorsCp(QString::fromUtf8(display))));
    }

    // A TypedRound starts from the answer and its fully hidden display.
    void typedKeysFillInEitherCaseAndRedKeysWait() {
        doors::TypedRound r("Ab1", QByteArray(3, spelling::HiddenLetterMark));
        // Either case fills, shown in the answer's case.
        QCOMPARE(r.press(doorsLetterKey('A'), doorsLetterPress('A')), doors::TypedRound::Result::Right);
        QCOMPARE(doorsShown(r.display), QByteArray("A##"));
        // A wrong key turns red and is refused until the next right one.
        QCOMPARE(r.press(doorsLetterKey('C'), doorsLetterPress('C')), doors::TypedRound::Result::Wrong);
        QVERIFY(r.isRed(doorsLetterKey('C')));
        QCOMPARE(r.press(doorsLetterKey('C'), doorsLetterPress('C')), doors::TypedRound::Result::Ignored);
        QCOMPARE(r.strikes, 0);
        QCOMPARE(r.press(doorsLetterKey('B'), doorsLetterPress('B')), doors::TypedRound::Result::Right);
        QVERIFY(!r.isRed(doorsLetterKey('C')));
        // A digit key never matches a letter and only its digit.
        const wordgames::KeyRef one{true, wordgames::KeyGroup::Digit, 1};
        // The digit key fills the '1', completing "Ab1". Presses after the round is solved are
        // ignored.
        QCOMPARE(r.press(one, {"1", "1"}), doors::TypedRound::Result::Solved);
        QCOMPARE(r.press(doorsLetterKey('A'), doorsLetterPress('A')), doors::TypedRound::Result::Ignored);
    }

    // Each wrong press is followed by a strike tick. The third wrong press fails the round, and
    // the answer is then shown in full.
    void typedFailsOnTheFifthStrikeInAnyMix() {
        doors::TypedRound r("xy", QByteArray(2, spelling::HiddenLetterMark));
        QCOMPARE(r.press(doorsLetterKey('A'), doorsLetterPress('A')), doors::TypedRound::Result::Wrong);
        QVERIFY(!r.strikeTick());
        QCOMPARE(r.press(doorsLetterKey('B'), doorsLetterPress('B')), doors::TypedRound::Result::Wrong);
        QVERIFY(!r.strikeTick());
        QCOMPARE(r.press(doorsLetterKey('C'), doorsLetterPress('C')), doors::TypedRound::Result::Failed);
        QCOMPARE(r.display, QByteArray("xy"));
    }

    void typedPolishAccentTakesItsCapital() {
        const QByteArray answer = doorsCp(QStringLiteral(u"Ąk"), 238);
        doors::TypedRound r(answer, doors::TypedDisplayAt(answer, 1, 238, 0));
        const QByteArray a = doorsCp(QStringLiteral(u"ą"), 238);
        // `PressOfKey` builds the press for lower-case "ą" in charset 238. It must match the
        // hidden capital, which shows in its own case.
        const wordgames::KeyRef key{true, wordgames::KeyGroup::Accent, 1};
        QCOMPARE(r.press(key, wordgames::PressOfKey(wordgames::KeyGroup::Accent, a, 238)),
                 doors::TypedRound::Result::Right);
        QCOMPARE(r.display.left(1), answer.left(1));
    }

    // The key rises for 24 ticks before `tick` returns true, and its last position before that is
    // 4080 by 480. The door opens over 9 ticks to width 1815 at left 5100, with its handles 2280
    // apart.
    void risingKeyAndOpeningDoorTiming() {
        doors::RisingKey key;
        int ticks = 0;
        double lastTop = 0, lastSide = 0;
        while (!key.tick()) {
            ++ticks;
            lastTop = key.top;
            lastSide = key.side;
        }
        QCOMPARE(ticks, 24);
        QCOMPARE(lastTop, 4080.0);
        QCOMPARE(lastSide, 480.0);
        doors::OpeningDoor door;
        int opened = 0;
        while (!door.tick()) ++opened;
        QCOMPARE(opened, 9);
        QCOMPARE(door.width, 1815.0);
        QCOMPARE(door.left, 5100.0);
        QCOMPARE(door.handle1 - door.handle0, 480.0 + 1800.0);
    }
};

// The `.moc` include that follows supplies the meta-object code `Q_OBJECT` needs for a class
// declared in a .cpp file.
QL_REGISTER_TEST(DoorsRulesTest)
#include "DoorsRulesTest.moc"
