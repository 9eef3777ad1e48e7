#pragma once
// Maze II as plain rules: the board of 15 x 11 letter cells and its walls,
// the word of each round laid over the board with fillers, steering and
// zapping, the time bar, a catch and the lives, and the four chasers that
// hunt the player. The form shows what this holds and runs the timers the
// flags below ask for.
#include "shell/StateLists.h"
#include <QByteArray>
#include <array>
#include <vector>

namespace maze {

constexpr int Columns = 15;
constexpr int Rows = 11;
constexpr int CellCount = Columns * Rows;   // 165
constexpr int PlayerHome = 82;
constexpr int LaidLetterLimit = 120;
constexpr std::array<int, 4> ChaserHomes = {0, 14, 150, 164};
constexpr std::array<int, 4> ChaserStartIntervals = {800, 900, 1000, 1100};
// A chaser joins once more words than this are solved.
constexpr std::array<int, 4> ChaserJoinAfter = {-1, 6, 12, 18};

// Design place of a cell (435 x 435 twips).
double CellLeft(int cell);
double CellTop(int cell);
constexpr double CellSide = 435;
inline int ColumnOf(int cell) { return cell % Columns; }
inline int RowOf(int cell) { return cell / Columns; }

// The cells whose left (vertical) or top (horizontal) wall can show.
const std::vector<int>& VerticalWallCells();
const std::vector<int>& HorizontalWallCells();

// Which walls show: vert[i] on the left of cell i, hor[i] on its top.
struct Walls {
    std::array<bool, CellCount> vert{};
    std::array<bool, CellCount> hor{};
    bool canGoRight(int cell) const;
    bool canGoLeft(int cell) const;
    bool canGoUp(int cell) const;
    bool canGoDown(int cell) const;
    int openSides(int cell) const;
};
Walls AllListedWalls();
// The first maze keeps a listed wall when Int(Rnd x 3) = 0; later mazes
// when Int(Rnd x (300 - 3w)) + 1 <= 100, every wall from 67 words on.
Walls BuildFirstMaze();
Walls BuildLaterMaze(int wordsSolved);
// Every cell reachable from cell 0.
bool MazeConnected(const Walls& w);
int OpenPassages(const Walls& w);

// Copies laid of each letter of a whole answer of n letters (1..12).
int CopiesOfEachLetter(int letterCount);

// One word on the board.
struct WordBoard {
    QByteArray answer;                  // trimmed
    std::vector<int> playedPositions;   // 0-based positions hidden and played
    QByteArray display;                 // the answer above the maze as it shows, marks for played letters
    std::array<QByteArray, CellCount> captions;
    std::array<bool, CellCount> taken{};
    int nextMark = -1;                  // 0-based position of the first mark, -1 none
    int copies = 0;                     // copies laid of each played letter
};
// Lays the played letters (upper case) over random cells and fills the
// rest from the alphabet by position, in cell order.
WordBoard SetUpWord(const QByteArray& answer, const QByteArray& alphabet, int fontCharset);

// --- the chasers --------------------------------------------------------------
// The cell a chaser (0..3) moves to on its tick: toward the player by its
// own rule, else a random open step; it stays when another chaser (joined
// or not) stands on the target.
int ChaserStep(int chaser, const std::array<int, 4>& chaserCells, int playerCell, const Walls& walls);
// The interval after a solved word past 25 words; an interval that would
// fall below 1 ms stays as it was.
int SpedUpInterval(int interval, int wordsSolved);

// --- the game ------------------------------------------------------------------
class MazeGame {
public:
    MazeGame() = default;
    // itemCount answers; the alphabet for the charset.
    MazeGame(TextsRef answers, int itemCount, int fontCharset);

    // The first answer that cannot be played, or -1.
    int unusableItem() const;
    // The first word and the first maze; the first second's lock runs.
    void start();

    // What is on the board.
    int charset = 0;
    QByteArray alphabet;
    PackedTexts answers;
    int itemCount = 0;
    std::vector<bool> wordUsed;
    int wordIndex = 0;
    int wordsSolved = 0;
    int wordsSinceReset = 0;
    WordBoard board;
    Walls walls;
    int playerCell = PlayerHome;
    std::array<int, 4> chaserCells = ChaserHomes;
    std::array<bool, 4> chaserJoined = {true, false, false, false};
    std::array<int, 4> intervals = ChaserStartIntervals;
    long score = 0;
    int lives = 3;
    bool gameOver = false;
    int flashTicks = 0;
    int redCell = -1;             // the cell shown red after a wrong zap
    double barTop = 0;            // design offset of the fill from the track's top
    double barHeight = 0;         // design height of the fill
    bool barShown = true;         // hidden from a time-out until the lost life

    // Which timers run.
    bool lockRunning = false;     // the first second and the second after a wrong zap
    bool flashRunning = false;
    bool barRunning = false;
    std::array<bool, 4> chaserRunning = {false, false, false, false};

    static constexpr double BarFull = 5295;
    static constexpr double BarStep = 18;
    static constexpr int FlashTickCount = 59;

    bool keysTaken() const { return !lockRunning && !flashRunning && !gameOver; }

    // A key (37..40 arrows, 90 Z). Returns what happened.
    enum class KeyResult { Ignored, Moved, Refused, RightZap, WrongZap, WordDone, Caught, Other };
    KeyResult key(int keyCode);
    // The lock's tick: the player's cell green again.
    void lockTick();
    // A chaser's tick; true when it caught the player.
    bool chaserTick(int chaser);
    // The time bar's tick; true when the time ran out (a catch started).
    bool barTick();
    // The flash's tick: the colour index drawn (0..4), or -1 when the flash
    // ended this tick (a life is gone; gameOver may now be set).
    int flashTick();

    // The word in play is complete: bonus, bar, chasers, new maze and word.
    // (key() runs it on the last zap; public for the tests.)
    void completeWord();
    // Set by completeWord(): the bonus it gave.
    int lastBonus = 0;
    // True once after a word changed (the form shows the new word and prompt).
    bool wordChanged = false;
    // True once after the game ended (the form shows "Game Over!").
    bool gameOverNow = false;

private:
    void chooseWord();
    void startCatch();
    void joinChasers();
    bool caughtByVisibleChaser() const;
};

} // namespace maze
