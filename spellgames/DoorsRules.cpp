/*
 * Holds the rules of Doors apart from any drawing. The map has rooms 1 to 49 in rows of 7 and
 * wraps at every edge; its doors are built per level, and a skull steps toward the player. Each
 * question uses one of three panels (choice, unscramble or typed), each with its own round and
 * timer logic. World keeps a level's state: startLevel sets a level up and nextLevel moves on,
 * while moveThrough, skullTick and the pass and flash methods change the state during play. The
 * free functions and small classes each compute one rule or one animation step, and their random
 * draws go through basic::Random.
 */
#include "spellgames/DoorsRules.h"
#include "platform/Basic.h"
#include "spellgames/SpellingKit.h"
#include <algorithm>
#include <cmath>

namespace doors {

namespace {
// Rooms with a door in each wall at every level, by direction.
const std::vector<int> DoorsFixedLists[4] = {
    {9, 10, 11, 12, 13, 14, 15, 17, 18, 20, 21, 23, 25, 26, 28, 29, 30, 31, 32, 34, 35, 36, 38, 40, 41, 42, 43, 44,
     45, 46, 47, 48},
    {1, 2, 4, 5, 9, 10, 13, 15, 16, 19, 22, 24, 25, 27, 29, 31, 33, 37, 38, 39, 41, 42, 43, 44, 45, 47, 48},
    {2, 3, 4, 5, 6, 7, 8, 10, 11, 13, 14, 16, 18, 19, 21, 22, 23, 24, 25, 27, 28, 29, 31, 33, 34, 36, 37, 38, 39,
     40, 41},
    {2, 3, 5, 6, 10, 11, 14, 16, 17, 20, 23, 25, 26, 28, 30, 32, 34, 38, 39, 40, 44, 45, 46, 48, 49},
};
// Indexed by 6 minus the room style, so style 1 takes the last entry and style 5 the second.
constexpr long DoorsRoomColours[6] = {0, 0xBDA6B3, 0xAE91A0, 0x99758A, 0x876378, 0x8A6695};

// Round half to even, as the long conversion does.
long doorsCLng(double v) { return long(std::nearbyint(v)); }
} // namespace

// Directions are 0 north, 1 east, 2 south and 3 west, and any other value counts as west. Every
// edge wraps: north from room 3 goes to 45, and east from room 14 goes to 8 in the same row.
int Neighbour(int room, int direction) {
    switch (direction) {
    case 0: return room > 7 ? room - 7 : room + 42;
    case 1: return room % 7 == 0 ? room - 6 : room + 1;
    case 2: return room < 43 ? room + 7 : room - 42;
    default: return (room - 1) % 7 == 0 ? room + 6 : room - 1;
    }
}

bool FixedDoor(int room, int direction) {
    // Only the low two bits of the direction are used.
    const auto& list = DoorsFixedLists[direction & 3];
    return std::find(list.begin(), list.end(), room) != list.end();
}

// Styles cycle 1 to 5 with the room number: room 6 has style 1 and room 10 style 5.
int RoomStyle(int room) { return ((room - 1) % 5) + 1; }
long RoomColour(int room) { return DoorsRoomColours[6 - RoomStyle(room)]; }

DoorTable BuildDoorTable(int level) {
    DoorTable t;
    // The fixed doors are set first. Each wall of each room then also gets a door whenever
    // below(level) gives 0; for a draw in 0..level-1 that is one chance in level, so level 1 opens
    // every wall.
    for (int d = 0; d < 4; ++d)
        for (int r : DoorsFixedLists[d]) t.door[size_t(r)][size_t(d)] = true;
    for (int r = 1; r <= RoomCount; ++r)
        for (int d = 0; d < 4; ++d)
            if (basic::Random::below(level) == 0) t.door[size_t(r)][size_t(d)] = true;
    return t;
}

// --- skull ----------------------------------------------------------------------------

int SkullStep(int skullRoom, int playerRoom, int level) {
    // Distances in squares; more than 1400 twips on 360-twip squares is 4 or more.
    const int cx = ColumnOf(skullRoom), px = ColumnOf(playerRoom);
    const int cy = RowOf(skullRoom), py = RowOf(playerRoom);
    int hDir = -1, hDist = 0;
    if (px != cx) {
        const bool east = px > cx;
        int d = std::abs(px - cx);
        bool goEast = east;
        // From level 3, a gap of 4 or more squares is crossed the other way round the wrapping
        // map, over MapSide - d squares.
        if (level >= 3 && d * 360 > 1400) {
            goEast = !east;
            d = MapSide - d;
        }
        hDir = goEast ? 1 : 3;
        hDist = d;
    }
    int vDir = -1, vDist = 0;
    if (py != cy) {
        const bool south = py > cy;
        int d = std::abs(py - cy);
        bool goSouth = south;
        if (level >= 3 && d * 360 > 1400) {
            goSouth = !south;
            d = MapSide - d;
        }
        vDir = goSouth ? 2 : 0;
        vDist = d;
    }
    int dir = -1;
    // The skull moves along the axis with the greater distance, and horizontally on a tie.
    // Example: 2 columns and 3 rows away, it steps vertically. With no distance on either axis it
    // stays where it is.
    if (hDir >= 0) dir = (vDir >= 0 && hDist < vDist) ? vDir : hDir;
    else dir = vDir;
    return dir < 0 ? skullRoom : Neighbour(skullRoom, dir);
}

bool SlowPromptKind(int kindCode, int joinedTextFlag) {
    return kindCode == 1004 || (kindCode == 1003 && joinedTextFlag == 0);
}

int SkullIntervalAtLoad(int kindCode, int joinedTextFlag) {
    // A sound file whose texts are not one joined text waits longer, whatever the flag's other values.
    if (kindCode == 1004 || (kindCode == 1003 && joinedTextFlag != 1)) return 25000;
    return 30000;
}

int SkullIntervalAfterFind(int interval, int level) {
    // Levels 1 to 4 shorten the interval by 5% on each find, rounded down: 30000 becomes 28500,
    // then 27075.
    if (level >= 1 && level <= 4) return int(std::floor(interval * 0.95));
    return interval;
}

int SkullIntervalForLevel(int newLevel, int interval, int kindCode, int joinedTextFlag) {
    long v;
    switch (newLevel) {
    case 2: v = 21000; break;
    case 3: v = 16000; break;
    case 4: v = 12000; break;
    case 5: v = 10000; break;
    case 6: v = 8000; break;
    // Levels above 6, and any level without its own case, take three quarters of the current
    // interval. Slow prompt kinds then lose another quarter; example: level 3 for a slow kind
    // gives 16000 * 0.75 = 12000. Rounding is half to even, and the result is at least 1.
    default: v = doorsCLng(interval * 0.75); break;
    }
    if (SlowPromptKind(kindCode, joinedTextFlag)) v = doorsCLng(v * 0.75);
    return int(std::max(1L, v));
}

// --- world ----------------------------------------------------------------------------

World::World(int kind, int joined) : kindCode(kind), joinedTextFlag(joined) {
    skullInterval = SkullIntervalAtLoad(kind, joined);
}

void World::startLevel() {
    // A new level rebuilds the doors, puts the player in the start room facing 0, clears the
    // counts and the flash, and places the items anew. Score, lives and the pass timer are kept.
    table = BuildDoorTable(level);
    currentRoom = StartRoom;
    facing = 0;
    keysFound = bagsFound = 0;
    flashTicks = 0;
    placeItems();
}

void World::placeItems() {
    std::vector<int> taken;
    // Each draw repeats until it gets a room that is neither the start room nor already taken, so
    // every item gets a room of its own.
    auto draw = [&taken] {
        int r;
        do r = basic::Random::below(RoomCount) + 1;
        while (r == StartRoom || std::find(taken.begin(), taken.end(), r) != taken.end());
        taken.push_back(r);
        return r;
    };
    for (int k = 0; k < 3; ++k) keyRooms[size_t(k)] = draw();
    skullRoom = draw();
    bagRooms[0] = draw();
    bagRooms[1] = draw();
    if (level > 2) {
        passRoom = draw();
        passLying = true;
    }
    bagRooms[2] = draw();
}

int World::freeRoom() const {
    int r;
    auto used = [this](int room) {
        return room == passRoom || room == skullRoom || room == currentRoom ||
               std::find(keyRooms.begin(), keyRooms.end(), room) != keyRooms.end() ||
               std::find(bagRooms.begin(), bagRooms.end(), room) != bagRooms.end();
    };
    // Draws until the room holds no pass, skull, key, bag or player. Slots of collected items hold
    // -1 and never match a room.
    do r = basic::Random::below(RoomCount) + 1;
    while (used(r));
    return r;
}

void World::findIn(std::array<int, 3>& rooms, int& found, int& which, bool& gone) {
    // Every item in the current room scores 200, shortens the skull interval and moves to a free
    // room. found counts the finds, and which holds the 1-based slot of the last find. At the
    // third find all three slots become -1 and gone is set; the check on slot 0 makes that happen
    // only once.
    for (int k = 0; k < 3; ++k) {
        if (rooms[size_t(k)] != currentRoom) continue;
        score += 200;
        skullInterval = SkullIntervalAfterFind(skullInterval, level);
        rooms[size_t(k)] = freeRoom();
        ++found;
        which = k + 1;
    }
    if (found == 3 && rooms[0] != -1) {
        rooms = {{-1, -1, -1}};
        gone = true;
    }
}

MoveResult World::moveThrough() {
    MoveResult res;
    currentRoom = Neighbour(currentRoom, facing);
    // The door back into the room just left is opened, so the player can always return the way
    // they came.
    table.door[size_t(currentRoom)][size_t((facing + 2) % 4)] = true;
    if (currentRoom == passRoom && !passHeld) {
        passHeld = true;
        passLying = false;
        passTimerRunning = true;
        res.tookPass = true;
    }
    // A held pass travels with the player.
    if (passHeld) passRoom = currentRoom;
    findIn(keyRooms, keysFound, res.keyFound, res.keysGone);
    findIn(bagRooms, bagsFound, res.bagFound, res.bagsGone);
    // When the keys and bags are all gone, the level is complete and scores 1000, and the skull is
    // not checked.
    if (bagRooms[0] == -1 && keyRooms[0] == -1) {
        res.levelComplete = true;
        score += 1000;
        return res;
    }
    res.caught = skullRoom == currentRoom;
    return res;
}

void World::nextLevel() {
    ++level;
    skullInterval = SkullIntervalForLevel(level, skullInterval, kindCode, joinedTextFlag);
    // A held pass is dropped; its own timer runs on into the new level.
    passHeld = false;
    startLevel();
}

bool World::skullTick() {
    // True when the skull's step lands on the player.
    skullRoom = SkullStep(skullRoom, currentRoom, level);
    return skullRoom == currentRoom;
}

void World::passHop() { passRoom = freeRoom(); }

void World::passExpire() {
    passHeld = false;
    passRoom = freeRoom();
    passTimerRunning = false;
    passLying = true;
}

int World::flashTick() {
    // For the first 60 calls it counts up and returns a random value below 5. Every call after
    // that takes a life and returns -1.
    if (flashTicks <= 59) {
        ++flashTicks;
        return basic::Random::below(5);
    }
    --lives;
    return -1;
}

// --- loading ------------------------------------------------------------------------------

LoadVerdict TestAnswers(TextsRef answers, int itemCount, int kindCode, int joinedTextFlag, int fontCharset) {
    // The choice panel draws nine pictures or ten answers of other items.
    if (kindCode == 1004) return itemCount >= 9 ? LoadVerdict::ChoiceOnly : LoadVerdict::Decline;
    // Kind 1003 without joined text needs 10 items, and an empty list is declined. If any answer
    // is unusable with the guessable letters, a file of 10 or more items becomes choice-only and a
    // smaller one is declined. Positions beyond the answer list count as empty answers.
    if (kindCode == 1003 && joinedTextFlag == 0 && itemCount < 10) return LoadVerdict::Decline;
    if (itemCount <= 0) return LoadVerdict::Decline;
    const QByteArray set = spelling::GuessableLetters(fontCharset);
    for (int i = 0; i < itemCount; ++i) {
        const QByteArray a = size_t(i) < answers.size() ? answers[size_t(i)] : QByteArray();
        if (spelling::AnswerUnusable(a, set)) return itemCount <= 9 ? LoadVerdict::Decline : LoadVerdict::ChoiceOnly;
    }
    return LoadVerdict::Play;
}

// --- panels -------------------------------------------------------------------------------

bool ChoiceAlways(int kindCode, int joinedTextFlag, bool choiceOnly) {
    return kindCode == 1004 || (kindCode == 1003 && joinedTextFlag == 0) || choiceOnly;
}

Panel ChoosePanel(int level, int kindCode, int joinedTextFlag, bool choiceOnly, int itemCount) {
    if (ChoiceAlways(kindCode, joinedTextFlag, choiceOnly)) return Panel::Choice;
    // With 10 or more items the choice panel can be used; fewer items use unscramble in its place.
    // Level 1 always uses it. For a draw from below(3): level 2 takes it on 0 and unscramble
    // otherwise; level 3 takes unscramble on 0 and typed otherwise; higher levels map 0, 1 and 2
    // to it, unscramble and typed.
    const Panel choiceStar = itemCount >= 10 ? Panel::Choice : Panel::Unscramble;
    if (level <= 1) return choiceStar;
    const int r = basic::Random::below(3);
    if (level == 2) return r == 0 ? choiceStar : Panel::Unscramble;
    if (level == 3) return r == 0 ? Panel::Unscramble : Panel::Typed;
    return r == 0 ? choiceStar : r == 1 ? Panel::Unscramble : Panel::Typed;
}

// asked_ marks the questions already given in the current cycle. pick draws until it finds an
// unmarked one, and close clears all the marks after count closes, which starts a new cycle.
QuestionCycle::QuestionCycle(int itemCount) : count_(itemCount), asked_(size_t(std::max(0, itemCount)) + 1, false) {}

int QuestionCycle::pick() {
    // With no items, the question is always 0.
    if (count_ <= 0) return 0;
    int q;
    do q = int(std::floor(count_ * basic::Random::Rnd()));
    while (asked_[size_t(q)]);
    asked_[size_t(q)] = true;
    return q;
}

void QuestionCycle::close() {
    if (++closed_ == count_) {
        closed_ = 0;
        std::fill(asked_.begin(), asked_.end(), false);
    }
}

ChoiceDeal DealChoices(int question, int itemCount, int places) {
    ChoiceDeal deal;
    deal.items.assign(size_t(places), -1);
    std::vector<bool> used(size_t(std::max(0, itemCount)) + 1, false);
    // The question sits at rightPlace, and every other place gets a distinct item that is not the
    // question.
    deal.rightPlace = basic::Random::below(places);
    deal.items[size_t(deal.rightPlace)] = question;
    used[size_t(question)] = true;
    // Loading refuses files with too few items, so this draw always ends.
    for (int i = 0; i < places; ++i) {
        if (i == deal.rightPlace) continue;
        int k;
        do k = int(std::floor(itemCount * basic::Random::Rnd()));
        while (used[size_t(k)] || k == question);
        deal.items[size_t(i)] = k;
        used[size_t(k)] = true;
    }
    return deal;
}

namespace {
// Per-step moves of the end of the hand, in twips. Entry 0 is unused, and the twelve steps sum to
// zero on each axis, so a full turn brings the hand back to its start.
constexpr int DoorsClockDx[13] = {0, 250, 300, 50, -50, -300, -250, -250, -300, -50, 50, 300, 250};
constexpr int DoorsClockDy[13] = {0, 50, 300, 250, 250, 300, 50, -50, -300, -250, -250, -300, -50};
} // namespace

void ChoiceClock::resetHand() {
    step = 0;
    handX = 0;
    handY = -600;
}

ChoiceClock::Tick ChoiceClock::tick() {
    // Each of the first 12 ticks moves the hand one step, and the tick after that ends the time.
    // The first time-up sets wrong to 3 and the interval to 250 and restarts the hand; the end of
    // the next full turn returns Close.
    if (step > 0) {
        handX += DoorsClockDx[step];
        handY += DoorsClockDy[step];
    }
    if (step < 12) {
        ++step;
        return Tick::Moved;
    }
    if (wrong >= 3) return Tick::Close;
    wrong = 3;
    resetHand();
    interval = 250;
    return Tick::TimeUp;
}

ChoiceClock::Click ChoiceClock::click(bool right) {
    // Clicks after the third wrong one, or after a time-up, are ignored. Each wrong click restarts
    // the hand, and the third also sets the interval to 250.
    if (wrong >= 3) return Click::Ignored;
    if (right) return Click::Right;
    ++wrong;
    resetHand();
    if (wrong >= 3) {
        interval = 250;
        return Click::WrongLast;
    }
    return Click::Wrong;
}

// --- unscramble -------------------------------------------------------------------------

int UnscrambleHideCount(int level) { return std::min(10, 2 * level + 2); }

UnscrambleSetup UnscrambleAt(const QByteArray& answer, int level, int fontCharset, int offset) {
    UnscrambleSetup s;
    const QByteArray set = spelling::GuessableLetters(fontCharset);
    s.answer = basic::Trim(answer);
    s.guessableCount = spelling::LetterCount(s.answer, set);
    s.hideCount = UnscrambleHideCount(level);
    // There are never more tiles than guessable letters.
    s.tileCount = std::min(s.guessableCount, s.hideCount);
    const spelling::HiddenRun run = spelling::HiddenRunAt(s.answer, set, s.hideCount, offset);
    s.hidden = run.positions;
    s.line = spelling::MaskPositions(s.answer, s.hidden);
    return s;
}

UnscrambleSetup SetUpUnscramble(const QByteArray& answer, int level, int fontCharset) {
    const QByteArray set = spelling::GuessableLetters(fontCharset);
    const QByteArray trimmed = basic::Trim(answer);
    const int g = spelling::LetterCount(trimmed, set);
    const int hide = UnscrambleHideCount(level);
    // When the answer has more guessable letters than are hidden, the hidden run starts at a
    // random offset below g - hide; otherwise it starts at 0.
    const int offset = g > hide ? basic::Random::below(g - hide) : 0;
    UnscrambleSetup s = UnscrambleAt(answer, level, fontCharset, offset);
    // Deal the tiles into random slots.
    const int n = int(s.hidden.size());
    s.slotText.assign(size_t(n) + 1, QByteArray());
    s.slotLetter.assign(size_t(n) + 1, 0);
    // Tile k, the k-th hidden letter in lower case, goes into an empty slot drawn from 1..n. Slots
    // are 1-based, so index 0 stays empty. Each slot text is the letter between two spaces, which
    // clickTile reads at position 1.
    for (int k = 1; k <= n; ++k) {
        int slot;
        do slot = basic::Random::below(n) + 1;
        while (s.slotLetter[size_t(slot)] != 0);
        s.slotLetter[size_t(slot)] = k;
        const char c = spelling::LowerOf(s.answer[s.hidden[size_t(k - 1)]], fontCharset);
        s.slotText[size_t(slot)] = QByteArray(" ") + c + ' ';
    }
    return s;
}

UnscrambleRound::UnscrambleRound(UnscrambleSetup s, int fontCharset) : setup(std::move(s)), charset_(fontCharset) {
    // The first hidden position, or -1 when nothing is hidden.
    nextMark = int(setup.line.indexOf(spelling::HiddenLetterMark));
}

UnscrambleRound::Result UnscrambleRound::clickTile(int slot) {
    const QByteArray& t = setup.slotText[size_t(slot)];
    const char want = nextMark >= 0 ? spelling::LowerOf(setup.answer[nextMark], charset_) : 0;
    // A tile is right when its letter equals the lower-case letter at the first hidden place. The
    // place itself is filled later by land.
    if (nextMark >= 0 && t.size() >= 2 && t[1] == want) {
        redLine = false;
        return Result::Right;
    }
    // Strikes stop at 4, and the fourth wrong click reveals the whole answer.
    if (strikes < 4) ++strikes;
    redLine = true;
    if (strikes >= 4) {
        setup.line = setup.answer;
        return Result::Failed;
    }
    return Result::Wrong;
}

bool UnscrambleRound::land() {
    // Reveals the first hidden letter and moves on to the next; true when none is left.
    if (nextMark < 0) return true;
    setup.line[nextMark] = setup.answer[nextMark];
    nextMark = int(setup.line.indexOf(spelling::HiddenLetterMark));
    return nextMark < 0;
}

bool UnscrambleRound::strikeTick() {
    // A timer strike counts the same as a wrong click; the fourth reveals the answer.
    if (strikes < 4) ++strikes;
    if (strikes >= 4) {
        setup.line = setup.answer;
        redLine = true;
        return true;
    }
    return false;
}

// --- typed ------------------------------------------------------------------------------

int TypedHideCount(int level) { return std::min(12, 2 * level + 2); }

QByteArray TypedDisplayAt(const QByteArray& answer, int level, int fontCharset, int offset) {
    const QByteArray set = spelling::TypedPanelLetters(fontCharset);
    const int hide = TypedHideCount(level);
    int count = 0;
    for (char c : answer)
        if (spelling::InSetCaseBlind(c, set, fontCharset)) ++count;
    QByteArray out = answer;
    int hidden = 0;
    // When the answer has no more typable letters than hide, hiding starts at 0 and every such
    // letter is masked. Otherwise up to hide letters are masked from offset on, and offset counts
    // characters rather than letters.
    for (int i = count <= hide ? 0 : std::max(0, offset); i < out.size() && hidden < hide; ++i)
        if (spelling::InSetCaseBlind(out[i], set, fontCharset)) {
            out[i] = spelling::HiddenLetterMark;
            ++hidden;
        }
    return out;
}

QByteArray SetUpTyped(const QByteArray& answer, int level, int fontCharset) {
    const QByteArray set = spelling::TypedPanelLetters(fontCharset);
    const int hide = TypedHideCount(level);
    int count = 0;
    for (char c : answer)
        if (spelling::InSetCaseBlind(c, set, fontCharset)) ++count;
    // The run starts at a character position from 1 to count - hide.
    const int offset = count > hide ? int(std::floor((count - hide) * basic::Random::Rnd())) : 0;
    return TypedDisplayAt(answer, level, fontCharset, offset);
}

TypedRound::TypedRound(QByteArray a, QByteArray d) : answer(std::move(a)), display(std::move(d)) {}

int TypedRound::firstHidden() const { return int(display.indexOf(spelling::HiddenLetterMark)); }

bool TypedRound::isRed(wordgames::KeyRef key) const {
    return std::find(red_.begin(), red_.end(), std::pair{int(key.group), key.index}) != red_.end();
}

TypedRound::Result TypedRound::press(wordgames::KeyRef key, const wordgames::KeyPress& typed) {
    const int p = firstHidden();
    // Presses are ignored once the round is solved or failed, when nothing is hidden, or for a key
    // already marked red for this letter. A match with either case form fills the first hidden
    // place and clears the red keys. A miss marks the key red and adds a strike, and the fourth
    // reveals the answer.
    if (solvedFlag || failed() || p < 0 || isRed(key)) return Result::Ignored;
    const QByteArray ch(1, answer[p]);
    if (ch == typed.c || ch == typed.C) {
        display[p] = answer[p];
        redLine = false;
        red_.clear();
        if (display == answer) {
            solvedFlag = true;
            return Result::Solved;
        }
        return Result::Right;
    }
    redLine = true;
    red_.push_back({int(key.group), key.index});
    ++strikes;
    if (strikes >= 4) {
        display = answer;
        return Result::Failed;
    }
    return Result::Wrong;
}

bool TypedRound::strikeTick() {
    // After solving, the timer adds no strikes.
    if (solvedFlag) return false;
    if (strikes < 4) ++strikes;
    if (strikes >= 4) {
        display = answer;
        redLine = true;
        return true;
    }
    return false;
}

// --- animations -----------------------------------------------------------------------------

bool RisingKey::tick() {
    // The key rises 100 per tick from 6480 and narrows by 10. Once its top is below 4180 it resets
    // to 6480 and 720 and reports the end. Example: it takes 24 moves to reach 4080, and the 25th
    // tick ends it.
    if (top >= 6480) side = 720;
    if (top < 4180) {
        top = 6480;
        side = 720;
        return true;
    }
    top -= 100;
    side -= 10;
    return false;
}

bool OpeningDoor::tick() {
    // The door widens by 200 per tick while its left moves back 100, so its centre stays put, and
    // the two handles move apart. It reports the end once the width reaches 1800.
    if (width >= 1800) return true;
    left -= 100;
    width += 200;
    handle0 -= 100;
    handle1 += 100;
    return false;
}

} // namespace doors
