#pragma once
// Rules of Picture Reveal without a window: the answer rows, the list of
// answers drawn for a picture, the clock hand's walk, and one game driven by
// the ticks of its timers (highlight, opening, clock) and the pupil's clicks.
// Random draws go through basic::Random.
#include <QByteArray>
#include <array>
#include <vector>

namespace reveal {

constexpr int TileCount = 16;
constexpr int StartPoints = 1000;
constexpr int ClockSteps = 12;
constexpr int TickCost = 5;
constexpr int MissCost = 100;

// The height of an answer row: Int(listHeight / n / 15) x 15 twips.
int RowHeight(double listHeight, int n);
// The font size an answer starts fitting from (before scaling).
inline int AnswerStartSize(int n) { return 31 - n; }
// v with leading zeros to width digits (longer values in full).
QByteArray Digits(long v, int width);

// The clock hand's move at step k (1 to 12), in units of its length; y
// grows downwards. Twelve moves walk the tip once round the face.
struct HandMove {
    double dx = 0, dy = 0;
};
HandMove HandStep(int k);

// The answers listed with a picture: items[i] is the pair drawn for place i
// of the draw, shown[j] the place whose answer row j shows.
struct AnswerList {
    bool ok = false;
    std::vector<int> items;
    std::vector<int> shown;
    bool holds(int item) const;
};
// n distinct pairs of itemCount, drawn again whole until they hold the
// pair `mustHold` (-1: any draw).
AnswerList DrawAnswerList(int itemCount, int n, int mustHold = -1);
// A pair not yet used, by index; -1 when every pair has been used.
int DrawUnusedPicture(const std::vector<bool>& used);
// The first picture: a pair of the list, chosen by index (two pairs with the
// same picture path cannot put a picture under the tiles whose answer is
// missing from the list).
int DrawListedPicture(const AnswerList& list);

class Game {
public:
    enum class Phase {
        ChoosingPlayers,   // the options are offered
        ReadyToStart,      // a choice made: Start shows
        Highlight,         // the highlight hops (Timer1)
        Opening,           // the chosen tile goes (Timer2)
        Clock,             // the answer clock runs (Timer3)
        PictureOver,       // waiting for Next
        GameOver,
    };
    Game() = default;
    Game(int pictureCount, const QByteArray& rightAnswer);

    Phase phase() const { return phase_; }
    int players() const { return players_; }
    int currentPlayer() const { return current_; }
    long score(int p) const { return scores_[size_t(p & 1)]; }
    int points() const { return points_; }
    int savedPoints() const { return saved_; }
    int clockStep() const { return clockStep_; }
    int misses() const { return misses_; }
    int picturesShown() const { return shown_; }
    int pictureCount() const { return pictureCount_; }
    bool covered(int tile) const { return tile >= 0 && tile < TileCount && covered_[size_t(tile)]; }
    int coveredCount() const;
    int highlighted() const { return highlight_; }
    bool revealRequested() const { return requested_; }
    // Answers count only while the clock runs.
    bool answersCount() const { return phase_ == Phase::Clock; }

    void choosePlayers(int n);
    // Two players: the first is drawn at random.
    bool start();
    struct Hop {
        int unlit = -1;      // the tile lit before, back to its colour
        int lit = -1;        // the tile lit now
        bool stopped = false;   // Reveal was asked: the highlight stops
    };
    Hop highlightTick();
    void requestReveal();
    // The tile taken away; the clock starts at step 1.
    int openTick();

    struct Outcome {
        enum class Kind { None, Step, Right, Wrong, TimeUp } kind = Kind::None;
        int step = 0;             // the clock step just taken (1 .. 12)
        bool turnPassed = false;
        bool again = false;       // points left: the highlight starts again
        bool pictureLost = false; // out of points: the picture shows, nothing won
        bool pictureOver = false;
        bool gameOver = false;
    };
    Outcome clockTick();
    Outcome answer(const QByteArray& caption);
    // The next picture; false when there is none to play.
    bool next(const QByteArray& rightAnswer);

private:
    Outcome fail(Outcome o);
    void endPicture(Outcome& o);

    Phase phase_ = Phase::ChoosingPlayers;
    int players_ = 0;
    int current_ = 0;
    std::array<long, 2> scores_{0, 0};
    int points_ = StartPoints;
    int saved_ = StartPoints;
    int clockStep_ = 0;
    int misses_ = 0;
    int shown_ = 1;
    int pictureCount_ = 1;
    bool requested_ = false;
    int highlight_ = -1;
    int candidate_ = -1;
    int toOpen_ = -1;
    std::array<bool, TileCount> covered_{};
    QByteArray right_;
};

} // namespace reveal
