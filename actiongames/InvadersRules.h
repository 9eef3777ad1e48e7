#pragma once
// Invaders without a window: the two answer grids, the fall step, the
// total possible, and the game (difficulty, shields, shots, score, the end)
// as a state machine that the form's clicks and timer step.
#include <QByteArray>
#include <array>
#include <vector>

namespace invaders {

constexpr int MaxTiles = 16;
constexpr int ShieldCount = 3;
constexpr int ShieldWidth = 6;      // pixels at load
constexpr int FlashTicks = 30;

struct Cell { double left = 0, top = 0, width = 0, height = 0; };

// The text form's grid: left of Start, from Start's top to Return's bottom.
struct TextGrid {
    int columns = 2;
    double columnPitch = 0, rowPitch = 0;   // b - 15, f - 15
    std::vector<Cell> cells;                // frame and click cover of each tile
    double textWidth = 0;                   // b - 660
};
TextGrid TextGridFor(int n, double startLeft = 10320, double startTop = 4560, double returnBottom = 7935);

// The picture-and-sound form's grid: one row below 7 tiles, else two,
// between the shields' line and Return's bottom.
struct PictureGrid {
    int perRow = 1;
    double pitchX = 0, pitchY = 0;          // l and h
    std::vector<Cell> cells;                // frames, (l - 120) x (h - 120)
};
PictureGrid PictureGridFor(int n, double startLeft = 10680, double returnBottom = 8055, double shieldLine = 4440);

// Twips a falling prompt moves in one 50 ms tick at scale 1, with `left`
// items unanswered; factor 4 for a text, 5 for a picture, 6 for an invader.
double FallStep(int left, int difficulty, int factor);
// The best score: every answer right and every shield kept.
inline int TotalPossible(int n, int difficulty) { return n * difficulty * 10 + 90; }

class Game {
public:
    Game() = default;
    // itemAnswers: the answer of each item; tileAnswers: what tile t shows.
    Game(std::vector<QByteArray> itemAnswers, std::vector<QByteArray> tileAnswers);

    int tiles() const { return n_; }
    int difficulty() const { return difficulty_; }
    int shields() const { return shields_; }
    // Width of shield s (0 bottom .. 2 top); 0 once it is gone.
    int shieldWidth(int s) const { return widths_[size_t(s)]; }
    int activeShield() const { return shields_ - 1; }
    int itemsLeft() const { return left_; }
    int score() const { return score_; }
    int currentItem() const { return current_; }
    bool started() const { return started_; }
    bool over() const { return over_; }
    bool won() const { return won_; }
    bool tileGone(int t) const { return t >= 0 && t < n_ && gone_[size_t(t)]; }
    bool itemDone(int i) const { return i >= 0 && i < n_ && done_[size_t(i)]; }
    QByteArray tileAnswer(int t) const { return tiles_[size_t(t)]; }
    QByteArray itemAnswer(int i) const { return answers_[size_t(i)]; }
    int totalPossible() const { return TotalPossible(n_, difficulty_); }

    // "<" and ">" before Start; false when nothing changed.
    bool lower();
    bool higher();
    void start();   // draws the first prompt
    double fallStep(int factor) const { return FallStep(left_, difficulty_, factor); }

    struct Check {
        enum class Kind { Ignored, Wrong, Right } kind = Kind::Ignored;
        bool shieldGone = false;   // a wrong answer wore the top shield away
        bool gameOver = false;
        bool won = false;          // the last item: shields added
    };
    Check check(int tile);
    // The prompt touched the top standing shield: it goes, whatever its
    // width. True when that was the last one.
    bool touch();
    // One tick of the game-over flashing: a colour index 0..4, or -1 when
    // the flashing is done (dark background, the box).
    int flashTick();
    int flashCount() const { return flash_; }

private:
    void wearShield(Check& c);
    int n_ = 0;
    std::vector<QByteArray> answers_, tiles_;
    std::vector<bool> done_, gone_;
    std::array<int, ShieldCount> widths_{ShieldWidth, ShieldWidth, ShieldWidth};
    int difficulty_ = 3, shields_ = ShieldCount, left_ = 0, score_ = 0, current_ = 0, flash_ = 0;
    bool started_ = false, over_ = false, won_ = false;
};

} // namespace invaders
