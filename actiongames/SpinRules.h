#pragma once
// Spin without a window: the ring of rocks round the ship, the ship's
// heading slotOf, and the game itself as a state machine that the form's
// timers and keys step. Every random draw goes through basic::Random.
#include <QByteArray>
#include <array>
#include <vector>

namespace spin {

// Degrees to radians and back, with the two approximations of pi the game
// has always used (22/7 and 3.142857142857143). They are not exact on
// purpose: with an exact pi the rock straight below the ship sits at
// dx = 0 and lands on the slot pointing left.
constexpr double DegreesPerRadian = 57.27272727272727;
constexpr double PiForSlots = 3.142857142857143;
constexpr int Slots = 36;
constexpr int MaxRocks = 16;

struct Box {
    double left = 0, top = 0, width = 0, height = 0;
    double centreX() const { return left + width / 2; }
    double centreY() const { return top + height / 2; }
};

struct RockLayout {
    std::vector<Box> rocks;             // rock r
    std::vector<Box> numbers;           // its number label (given size)
    std::vector<int> slotOf;             // the ship picture that points at rock r
    std::array<bool, Slots> allowed{};  // a rock lies in that direction
    int startSlot = 0;                  // rock 0's slot
    double gap = 0;                     // the widening of the text layout (0: none)
};

// The arctangent of dy / dx, 0 when dx is nearly 0; no quadrant correction.
double HeadingAngle(double dy, double dx);
// The ship picture (0..35, clockwise from pointing right) that points from
// the ship at a point dx, dy away (screen y grows downward).
int DirectionSlot(double dx, double dy);

// The text form's ring: a circle stretched to an ellipse, nudges for 10 to
// 16 rocks, and the rocks widened into the gap beside rock 0.
RockLayout LayoutRocks(int n, double shipX, double shipY, double radius, double rockWidth, double rockHeight,
                       double numberWidth, double numberHeight);
// The picture form's ring: larger rocks below 11, held inside the client area.
RockLayout LayoutPictureRocks(int n, double shipX, double shipY, double radius, double rockSize,
                              double scaleWidth, double scaleHeight, double numberWidth, double numberHeight);

// The bonus of a new prompt after `hits` rocks of n.
inline int FullBonus(int n, int hits) { return (n - hits) * 500 + 3000; }

// One game. Rocks carry answer values (texts or picture paths); item i's
// answer lies on rock rockOfItem[i]. A shot is judged by value, exactly.
class Game {
public:
    struct Setup {
        std::vector<QByteArray> itemAnswers;   // per item
        std::vector<int> rockOfItem;           // a permutation of 0..n-1
        std::array<bool, Slots> allowed{};
        int startSlot = 0;
        int firstItem = 0;
        bool readyAtStart = true;              // false: waits for the first sound's end
        bool waitsForSound = false;            // each new prompt and lost life plays a sound first
    };
    Game() = default;
    explicit Game(const Setup& s);

    enum class Anim { None, Hit, Wrong, TimeOut };
    enum class Shot { Ignored, LineOnly, Hit, Wrong };
    // The outcome of an animation tick.
    struct Step {
        int showFrame = -1;     // explosion frame to show (0..6)
        int hideFrame = -1;     // the one shown before
        bool beam = false;      // draw the time-out beam now
        bool done = false;      // the animation ended on this tick
    };
    enum class After { Nothing, NextPrompt, Won, LifeLost, GameOver };

    int rocks() const { return n_; }
    int shipImage() const { return ship_; }
    int selectedRock() const { return selected_; }
    int previousRock() const { return previous_; }
    int targetRock() const { return target_; }
    int currentItem() const { return current_; }
    int bonus() const { return bonus_; }
    long score() const { return score_; }
    int lives() const { return lives_; }
    int hits() const { return hits_; }
    bool inputReady() const { return ready_; }
    bool won() const { return won_; }
    bool over() const { return over_; }
    Anim animation() const { return anim_; }
    int animationStep() const { return step_; }
    bool rockHit(int r) const { return r >= 0 && r < n_ && hit_[size_t(r)]; }
    bool itemDone(int i) const { return i >= 0 && i < n_ && done_[size_t(i)]; }
    bool allowed(int slot) const { return allowed_[size_t(((slot % Slots) + Slots) % Slots)]; }
    int rockOfItem(int i) const { return rockOf_[size_t(i)]; }
    QByteArray rockAnswer(int r) const;
    QByteArray itemAnswer(int i) const { return answers_[size_t(i)]; }
    After lastAfter() const { return after_; }
    // The ship's heading in radians.
    double heading() const { return ship_ * 10 / DegreesPerRadian; }

    // Arrow keys: the next allowed heading that way, and the selection one
    // rock further round. False when keys are not accepted.
    bool turn(bool clockwise);
    // The shoot key. LineOnly: the rock was hit before; only the line shows.
    Shot shoot();
    // The 500 ms countdown; true when the bonus ran out (the time-out starts).
    bool bonusTick();
    Step hitTick();      // 50 ms
    Step wrongTick();    // 100 ms
    Step timeOutTick();  // 100 ms
    // The rock whose answer matches the prompt: it fires the time-out beam.
    int beamRock() const;
    // After the box of a lost life (not the last): full bonus again on the
    // same prompt; ready at once, or after its sound.
    void resume();
    // The end of a prompt sound: ready, and the countdown runs. False when
    // nothing waited for it (an explosion runs, or the game has ended).
    bool soundEnded();
    // After the winning box: every heading allowed, the fly-off begins.
    void startFlyOff();
    struct Fly { bool stop = false; bool moved = false; };
    // One fly-off tick: turns the ship, moves its centre 240 x scale along
    // the heading; stops after 200 ticks or once the ship is off the window.
    Fly flyTick(double& centreX, double& centreY, double halfWidth, double halfHeight, double formWidth,
                double formHeight, double scale);
    int flySteps() const { return flySteps_; }

private:
    After finishHit();
    // Frames 0..6 one a tick from step `first`; false once all have shown,
    // the last then hidden and the step done.
    bool nextFrame(Step& s, int first);
    void loseLife();
    void nextPrompt();

    int n_ = 0;
    std::vector<QByteArray> answers_;
    std::vector<int> rockOf_;
    std::vector<int> itemOnRock_;
    std::vector<bool> hit_, done_;
    std::array<bool, Slots> allowed_{};
    int ship_ = 0, selected_ = 0, previous_ = 0, target_ = 0, current_ = 0;
    int bonus_ = 0, lives_ = 3, hits_ = 0;
    long score_ = 0;
    bool ready_ = true, won_ = false, over_ = false, waitsForSound_ = false, waiting_ = false;
    Anim anim_ = Anim::None;
    int step_ = 0;
    After after_ = After::Nothing;
    int flySteps_ = 0, turnRun_ = 0;
    bool turnClockwise_ = false;
};

} // namespace spin
