#pragma once
// Football without a window: the chances of passes and shots and their
// draws, the ball's flight, the question deck and its answer slots, the
// answer clock's hand, the match clock's text, the jumping of players and
// the panel's picture grid. Draws go through basic::Random so that a seeded
// generator repeats a match.
#include "quizgames/QuizKit.h"
#include <QByteArray>
#include <vector>

namespace football {

// The two sides; "blue" attacks to the right, "red" to the left.
enum class Side { None, Blue, Red };
Side OtherSide(Side s);
QByteArray SideName(Side s);

// Per cent that a pass from holder h reaches player k of the same side;
// the long ball from midfield to the striker is harder at kick-off.
int PassChance(int holder, int receiver, bool kickOff);
// Per cent that a shot by the given player goes in.
int ShotChance(int shooter);

// A pass from holder to k: who ends up with the ball. An interception goes
// to the opponent standing near the intended receiver (10 - k).
struct PassOutcome {
    bool intercepted = false;
    int receiver = 0;   // the player of the side that has the ball afterwards
    int chance = 0;
};
PassOutcome DrawPass(int holder, int k, bool kickOff);

enum class ShotResult { Goal, WideBelow, WideAbove, Saved };
struct ShotOutcome {
    ShotResult result = ShotResult::Goal;
    int chance = 0;
};
ShotOutcome DrawShot(int shooter);

// The ball's place beside a player (twips; s the layout scale).
struct Point {
    double x = 0, y = 0;
};
Point BallBeside(Side side, double playerLeft, double playerTop, double s);
// Where a shot at a goal label ends (goal label's Left and Top).
Point ShotTarget(ShotResult r, double goalLeft, double goalTop, double s);

// A flight of ten ticks from (x, y) to the target; the tenth tick lands
// exactly on the target whatever the rounding of the steps.
struct Flight {
    double targetX = 0, targetY = 0;
    double deltaX = 0, deltaY = 0;
    double stepX = 0, stepY = 0;
    int stepCount = 0;
};
constexpr int FlightTicks = 10;
Flight LaunchFlight(double fromX, double fromY, double toX, double toY);
// One tick: moves (x, y); true on arrival.
bool FlightTick(Flight& f, double& x, double& y);
// The flight's interval in ms: shots (a negative holder) by their length,
// passes 50 ms.
int FlightInterval(const Flight& f, int ballHolder);
// The flight in design values (divided by s, the target's x less the
// offset), and back at another scale, for a relayout during a flight.
struct FlightDesign {
    double targetX = 0, targetY = 0, deltaX = 0, deltaY = 0, stepX = 0, stepY = 0;
};
FlightDesign DesignOf(const Flight& f, double s, double x0);
void Rescale(Flight& f, const FlightDesign& d, double s, double x0);

// The pairs asked in random cycles: no pair twice until all were asked.
struct QuestionDeck {
    std::vector<bool> used;
    int asked = 0;
    explicit QuestionDeck(int itemCount = 0) : used(size_t(itemCount), false) {}
    int NextQuestion();
};

// The answer slots of question q: min(12, pairs), the right answer at a
// random slot, the others answers of distinct other pairs.
int ChoiceCountFor(int itemCount);
struct Slots {
    std::vector<QByteArray> choices;
    int right = 0;
};
Slots DrawSlots(const quiz::TextsView& answers, int q);
// Judged by text: pairs that share an answer are all right.
inline bool IsRightAnswer(const QByteArray& chosen, const QByteArray& answer) { return chosen == answer; }

// The answer clock: interval by difficulty, and the hand's move at each
// step (1 .. 12, twips at scale 1; step 12 is time up, back at the top).
int AnswerClockInterval(int difficulty);
Point HandOffset(int step);
constexpr int TimeUpStep = 12;

// "mm:ss" of the seconds left.
QByteArray MatchClockText(int secondsLeft);

// The goal and final celebrations: how far player i moves down (twips at
// scale 1; negative is up) on the given tick.
int JumpOffset(int tick, int player);
// The side ahead at the end of a timed match (None on a draw).
Side Leader(int blueGoals, int redGoals);

// The option arrows: one step within 1 .. 10.
int StepOption(int value, int delta);
// The difficulty arrows: one step within 1 .. 5.
int StepDifficulty(int value, int delta);

// A picture slot of a picture-and-sound question: i of n at scale s.
// available is the height below the prompt (Restart's top less 1440 s),
// design the slot's own design box, playLeft/playWidth the Play button's.
struct Box {
    double left = 0, top = 0, width = 0, height = 0;
};
Box PictureSlotBox(int n, int i, double s, double x0, double available, const Box& design, double playLeft,
                   double playWidth);
// The text rows of a question: the height of a row between T0 and Return.
int TextRowHeight(double returnTop, double listTop, int n, double s);

} // namespace football
