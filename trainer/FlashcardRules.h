#pragma once
// The rules of the flashcards without a window: the two sides of every card
// by file kind, the jumbled order, the deck's moves (step, tick, cross,
// restart), what each step shows, hides and loads, and the arithmetic of a
// card flying in. The form only wires these to its controls.
#include <QByteArray>
#include <vector>

namespace flashcards {

enum class Kind { Text, Grid, Picture, Sound, PicSound };
// 99 grid, 1002 picture, 1003 sound, 1004 picture and sound; anything else text.
Kind KindOf(int kindCode);
bool IsSoundKind(Kind k);   // sound and picture-and-sound files

// The two sides of every card, in file order: either the lists given, or
// read from the module state of a kind card by card (a deck of many pairs
// then holds no copy of the file's texts).
struct Sides {
    std::vector<QByteArray> prompts;   // first side
    std::vector<QByteArray> answers;   // second side
    int count() const { return viewCount >= 0 ? viewCount : int(prompts.size()); }
    QByteArray prompt(int card) const;
    QByteArray answer(int card) const;
    // Read in place: the kind code, and the number of cards (-1: the lists).
    int kindCode = 0;
    int viewCount = -1;
};
// Filled from the module state of the kind: texts trimmed; a grid read
// column by column, "[column head] [row head]" and then the cell; media
// sides are the local paths.
Sides CardSides(int kindCode);
// The same sides read in place from the module state when a card is shown.
Sides CardSidesInPlace(int kindCode);

// A uniformly random order of `count` cards through basic::Random: entry
// p is the card shown at position p + 1. Every card is drawn until it hits
// a free place, so the taken flags are as many as the cards.
std::vector<int> JumbleOrder(int count);

enum class Side { Left, Right };
enum class State { Ready, LeftStep, WaitingForNext, RightStep, WaitingForMark, Finished };

// The deck and its six states. Moves outside their state change nothing
// and return false.
class Deck {
public:
    explicit Deck(Sides sides = {});

    State state() const { return state_; }
    int count() const { return sides_.count(); }
    int position() const { return position_; }     // 1-based
    Side nextSide() const { return nextSide_; }
    bool jumbled() const { return !order_.empty(); }
    const std::vector<int>& order() const { return order_; }

    // The card shown at a position (1-based): through the jumbled order
    // when there is one. -1 outside the deck.
    int cardAt(int position) const;
    int currentCard() const { return cardAt(position_); }
    QByteArray prompt(int card) const;
    QByteArray answer(int card) const;
    // "3/12"
    QByteArray counterText() const;

    // Ready: the order (jumbled or the file's) and the first left step.
    bool start(bool jumble);
    // The running step has shown its side.
    bool stepDone();
    // WaitingForNext: the right step.
    bool next();
    // WaitingForMark: the next card's left step, or Finished after the last
    // card (the position goes back to 1).
    bool tick();
    // WaitingForMark: the rest of the deck turns by one through the shown
    // positions, so the card comes back last; then the left step of the card
    // now at this position.
    bool cross();
    // Finished: every side from the file again, ready for a new start.
    bool restart(Sides fresh);

private:
    void beginStep();
    // The card whose sides card c now shows (Cross moves sides on).
    int sidesOf(int card) const { return moved_.empty() ? card : moved_[size_t(card)]; }
    Sides sides_;
    std::vector<int> moved_;   // empty until a first Cross
    std::vector<int> order_;
    State state_ = State::Ready;
    int position_ = 1;
    Side nextSide_ = Side::Left;
};

// --- what a step does ---------------------------------------------------------

// Which side comes first on sound and picture-and-sound files; Text stands
// for the picture on picture-and-sound files.
enum class FirstSide { Sound, Text };
enum class From { Left, Right, Random };
enum class Mover { None, PromptCard, AnswerCard, Picture };

struct StepPlan {
    bool hidePicture = false;     // Image1
    bool hideCards = false;       // both cards (the picture frame with them)
    bool hideRightCard = false;
    bool hidePictureFrame = false;
    bool showPlayer = false;      // the player and its frame
    bool hidePlayer = false;
    bool loadSound = false;       // the card's sound, playing at once
    bool loadPicture = false;     // the card's picture into Image1
    bool preparePrompt = false;   // the prompt text in the left card
    bool prepareAnswer = false;   // the answer text in the right card
    Mover mover = Mover::None;
    From from = From::Left;
    bool frameOnLanding = false;  // the picture's white frame when it lands
    bool waitForSound = false;    // done when the player has stopped
};
StepPlan PlanStep(Kind kind, FirstSide first, Side side);

// Which side of a card holds the picture and the sound (on the kinds that
// have them): the prompt or the answer list.
bool PictureIsPrompt(Kind kind);   // picture files: prompt; picture-and-sound: answer

// --- a card flying in ---------------------------------------------------------

enum class Landing {
    Card,          // within 120 x s of the target
    PictureLeft,   // left + 120 reaches the target (picture files)
};

struct Flight {
    long left = 0, top = 0;
    long targetLeft = 0, targetTop = 0;
    long stepX = 0, stepY = 0;
    Landing landing = Landing::Card;
    int ticks = 0;
    // The start, steps and target at scale 1 (lefts without the offset).
    double designStartLeft = 0, designStartTop = 0;
    double designStepX = 0, designStepY = 0;
    double designTargetLeft = 0, designTargetTop = 0;
};
constexpr int FlightTicks = 15;
constexpr int FlightTickMs = 20;

// Draws the vertical offset (1500 x s x (Int(Rnd x 12) - 5)) and, from a
// random side, the side; the start lies 7200 x s left or right of the target.
Flight StartFlight(double targetLeft, double targetTop, From from, Landing landing, double scale,
                   long offsetX);
// One tick: the steps added; true when the flight has landed, and then it
// sits on its target. A flight lands at the latest on its 15th tick.
bool AdvanceFlight(Flight& f, double scale);
bool HasLanded(const Flight& f, double scale);
// The same flight at a new scale, from its start again.
Flight RescaleFlight(const Flight& f, double scale, long offsetX);

} // namespace flashcards
