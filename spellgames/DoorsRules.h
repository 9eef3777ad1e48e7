#pragma once
// Doors without windows: the 7 x 7 wrapping maze of rooms, its door table,
// the items and their finds, the skull's chase, the free pass and the
// catch; which question panel a door asks, the question cycle, and the
// rules of the three panels (choice with its clock, unscramble tiles,
// typed letters). Every draw goes through basic::Random.
#include "shell/StateLists.h"
#include "wordgames/KeypadRules.h"
#include <QByteArray>
#include <array>
#include <vector>

namespace doors {

constexpr int RoomCount = 49;
constexpr int StartRoom = 25;
constexpr int MapSide = 7;

// --- rooms ------------------------------------------------------------------------
inline int ColumnOf(int room) { return (room - 1) % MapSide; }
inline int RowOf(int room) { return (room - 1) / MapSide; }
// Directions 0 north, 1 east, 2 south, 3 west; the map wraps at its edges.
int Neighbour(int room, int direction);
inline int TurnedLeft(int facing) { return (facing + 3) % 4; }
inline int TurnedRight(int facing) { return (facing + 1) % 4; }
// The doors that every level has (one wall side each).
bool FixedDoor(int room, int direction);
// Room style 1..5 and its colour as a long &HBBGGRR value.
int RoomStyle(int room);
long RoomColour(int room);

struct DoorTable {
    std::array<std::array<bool, 4>, RoomCount + 1> door{};
    bool at(int room, int direction) const { return door[size_t(room)][size_t(direction)]; }
};
// The fixed doors plus each wall with chance 1/level.
DoorTable BuildDoorTable(int level);

// --- the skull ---------------------------------------------------------------------
// One step towards the player: the longer axis first (a tie goes across),
// the way round the map from level 3 when 4 or more squares apart.
int SkullStep(int skullRoom, int playerRoom, int level);
// The step interval at load, after a find, and for a new level.
int SkullIntervalAtLoad(int kindCode, int joinedTextFlag);
int SkullIntervalAfterFind(int interval, int level);
int SkullIntervalForLevel(int newLevel, int interval, int kindCode, int joinedTextFlag);
// Sound prompts in another language and picture-and-sound files are slower to answer.
bool SlowPromptKind(int kindCode, int joinedTextFlag);

// --- the world ---------------------------------------------------------------------
struct MoveResult {
    bool tookPass = false;
    int keyFound = 0;          // 1..3, the key picked up (0 none)
    int bagFound = 0;
    bool keysGone = false;     // the third key was found
    bool bagsGone = false;
    bool levelComplete = false;
    bool caught = false;
};

class World {
public:
    World() = default;
    World(int kindCode, int joinedTextFlag);

    int kindCode = 1001;
    int joinedTextFlag = 1;
    int currentRoom = StartRoom;
    int facing = 0;
    DoorTable table;
    int level = 1;
    long score = 0;
    int lives = 1;
    std::array<int, 3> keyRooms{{-1, -1, -1}};
    std::array<int, 3> bagRooms{{-1, -1, -1}};
    int skullRoom = -1;
    int passRoom = -1;
    bool passHeld = false;
    bool passLying = false;     // the hop timer runs
    bool passTimerRunning = false;
    int keysFound = 0;
    int bagsFound = 0;
    int skullInterval = 30000;
    int flashTicks = 0;

    // The level's table and items (items need distinct rooms other than 25).
    void startLevel();
    void placeItems();
    // Whether the wall ahead, left or right shows a door (all while the pass is held).
    bool doorShown(int direction) const { return passHeld || table.at(currentRoom, direction); }
    void turnLeft() { facing = TurnedLeft(facing); }
    void turnRight() { facing = TurnedRight(facing); }
    // The door ahead has opened.
    void doorOpened() { score += 10; }
    // Through the wall ahead, whatever the table says; finds and catch.
    MoveResult moveThrough();
    // After the level-end box: the next level from room 25.
    void nextLevel();
    // The skull's step; true when it caught the player.
    bool skullTick();
    // The lying pass hops; the held pass runs out and is dropped.
    void passHop();
    void passExpire();
    // The catch's flash: a colour index 0..4 for each of the first 60
    // ticks, then -1 once (a life is lost).
    int flashTick();
    bool gameOver() const { return lives < 1; }

private:
    int freeRoom() const;
    void findIn(std::array<int, 3>& rooms, int& found, int& which, bool& gone);
};

// --- loading -----------------------------------------------------------------------
enum class LoadVerdict { Play, ChoiceOnly, Decline };
// Answers a panel cannot spell make every door a choice question, which
// needs ten pairs; picture-and-sound needs nine, a foreign sound prompt ten.
LoadVerdict TestAnswers(TextsRef answers, int itemCount, int kindCode, int joinedTextFlag, int fontCharset);

// --- the question panels -------------------------------------------------------------
enum class Panel { Choice, Unscramble, Typed };
bool ChoiceAlways(int kindCode, int joinedTextFlag, bool choiceOnly);
// Draws r only at level 2 and above when the level decides.
Panel ChoosePanel(int level, int kindCode, int joinedTextFlag, bool choiceOnly, int itemCount);

// Each item once before any is asked again.
class QuestionCycle {
public:
    explicit QuestionCycle(int itemCount = 0);
    int pick();
    void close();
    int closed() const { return closed_; }
    bool asked(int item) const { return asked_[size_t(item)]; }

private:
    int count_ = 0;
    int closed_ = 0;
    std::vector<bool> asked_;
};

// The choice answers: places 0..9 (nine for pictures) hold distinct items,
// the asked one at a random place.
struct ChoiceDeal {
    int rightPlace = 0;
    std::vector<int> items;
};
ChoiceDeal DealChoices(int question, int itemCount, int places);

// The clock and the three tries.
class ChoiceClock {
public:
    enum class Tick { Moved, TimeUp, Close };
    enum class Click { Ignored, Right, Wrong, WrongLast };
    int step = 0;
    int wrong = 0;
    int interval = 500;
    int handX = 0;      // free end relative to the pivot, y downwards
    int handY = -600;
    Tick tick();
    Click click(bool right);
    bool showingAnswer() const { return wrong >= 3; }

private:
    void resetHand();
};

// --- unscramble ------------------------------------------------------------------------
int UnscrambleHideCount(int level);
struct UnscrambleSetup {
    QByteArray answer;              // trimmed
    int guessableCount = 0;
    int hideCount = 0;
    int tileCount = 0;
    std::vector<int> hidden;        // 0-based positions, in order
    std::vector<QByteArray> slotText;   // slot 1..tileCount: " x "
    std::vector<int> slotLetter;        // slot -> 1-based hidden letter
    QByteArray line;                // the answer line with the marks
};
UnscrambleSetup SetUpUnscramble(const QByteArray& answer, int level, int fontCharset);
UnscrambleSetup UnscrambleAt(const QByteArray& answer, int level, int fontCharset, int offset);

class UnscrambleRound {
public:
    UnscrambleRound() = default;
    UnscrambleRound(UnscrambleSetup setup, int fontCharset);
    UnscrambleSetup setup;
    int strikes = -1;
    int nextMark = -1;      // 0-based, -1 when none is left
    bool redLine = false;
    enum class Result { Right, Wrong, Failed };
    Result clickTile(int slot);
    // The flown tile lands: the letter shows in the answer's case. True when solved.
    bool land();
    // Five idle seconds; true when the question failed.
    bool strikeTick();
    bool failed() const { return strikes >= 4; }
    bool solved() const { return nextMark < 0; }

private:
    int charset_ = 0;
};

// --- typed letters ----------------------------------------------------------------------
int TypedHideCount(int level);
// The answer (untrimmed) with its hidden run marked; offset 0-based from a draw.
QByteArray TypedDisplayAt(const QByteArray& answer, int level, int fontCharset, int offset);
QByteArray SetUpTyped(const QByteArray& answer, int level, int fontCharset);

class TypedRound {
public:
    TypedRound() = default;
    TypedRound(QByteArray answer, QByteArray display);
    QByteArray answer;
    QByteArray display;
    int strikes = -1;
    bool redLine = false;
    bool solvedFlag = false;
    enum class Result { Ignored, Right, Solved, Wrong, Failed };
    // A key, on screen or from the keyboard (its on-screen twin), with what it types.
    Result press(wordgames::KeyRef key, const wordgames::KeyPress& typed);
    bool strikeTick();
    bool isRed(wordgames::KeyRef key) const;
    bool failed() const { return strikes >= 4; }
    int firstHidden() const;

private:
    std::vector<std::pair<int, int>> red_;
};

// --- the rising key, the door, the clock hand ---------------------------------------------
// The lead-in: 24 rises of 100 (shrinking 10) from 6480, the 25th tick ends it.
struct RisingKey {
    double top = 6480, side = 720;
    // True when the lead-in has ended.
    bool tick();
};
// The door widens while narrower than 1800: nine ticks from 15, the tenth ends.
struct OpeningDoor {
    double left = 6000, width = 15, handle0 = 5640, handle1 = 6120;
    bool tick();
};

} // namespace doors
