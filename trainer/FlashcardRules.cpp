/*
 * Turns the matched items of the loaded activity into flashcards and runs the two-step showing of
 * each card. Sides reads the prompt and answer of each card either straight from the module state
 * or, when viewCount is negative, from its own copied lists; CardSides makes such a copy. Deck
 * goes through the cards in a state cycle: start or next begins a step, stepDone ends it, and
 * after the right step tick moves to the next card, while cross sends the current card's sides to
 * the end of the deck. PlanStep says what each step hides, loads and moves by kind and side. The
 * flight functions move a card in from off screen, keeping design-size copies so that
 * RescaleFlight can restart the flight at another scale.
 */
#include "trainer/FlashcardRules.h"
#include "platform/Basic.h"
#include "platform/Label.h"
#include "shell/MatchState.h"
#include <cmath>

namespace flashcards {

using basic::CLng;

// Every code other than 99, 1002, 1003 and 1004 gives a text card; 0, 10 and 1001 all do.
Kind KindOf(int kindCode) {
    switch (kindCode) {
    case 99: return Kind::Grid;
    case 1002: return Kind::Picture;
    case 1003: return Kind::Sound;
    case 1004: return Kind::PicSound;
    default: return Kind::Text;
    }
}

bool IsSoundKind(Kind k) { return k == Kind::Sound || k == Kind::PicSound; }

// False only for picture-and-sound cards, whose answer side is the picture path.
bool PictureIsPrompt(Kind kind) { return kind != Kind::PicSound; }

namespace {
// An index outside the list gives an empty text, so a list shorter than the card count yields
// empty sides instead of reading past its end.
QByteArray at(TextsRef list, long long i) {
    return i >= 0 && i < static_cast<long long>(list.size()) ? list[size_t(i)] : QByteArray();
}
} // namespace

// A view over the module state, with nothing copied: later changes to the state show in its sides.
// Negative sizes count as 0, so a grid of 3 rows and 2 columns gives 6 cards and one of -1 rows
// gives none.
Sides CardSidesInPlace(int kindCode) {
    Sides s;
    s.kindCode = kindCode;
    if (KindOf(kindCode) == Kind::Grid) s.viewCount = std::max(GridRows, 0) * std::max(GridColumns, 0);
    else s.viewCount = std::max(ItemCount, 0);
    return s;
}

// Grid cards are numbered down the columns: with 3 rows, card 4 is column 4 / 3 = 1 and row 4 % 3
// = 1, and its prompt names both heads.
QByteArray Sides::prompt(int card) const {
    if (card < 0 || card >= count()) return QByteArray();
    if (viewCount < 0) return prompts[size_t(card)];
    switch (KindOf(kindCode)) {
    case Kind::Grid: {
        const int rows = std::max(GridRows, 0);
        // (a break before or after a head's text holds no line inside the brackets)
        return "[" + WithoutOuterBlankLines(at(GridColumnHeads, card / rows)) + "] [" +
               WithoutOuterBlankLines(at(GridRowHeads, card % rows)) + "]";
    }
    // Text prompts are trimmed; picture and sound paths are passed on as they stand.
    case Kind::Text: return basic::Trim(at(PromptItems, card));
    case Kind::Picture: return at(PicturePaths, card);
    case Kind::Sound: return at(SoundPaths, card);
    case Kind::PicSound: return at(PicSoundSoundPaths, card);
    }
    return QByteArray();
}

QByteArray Sides::answer(int card) const {
    if (card < 0 || card >= count()) return QByteArray();
    if (viewCount < 0) return size_t(card) < answers.size() ? answers[size_t(card)] : QByteArray();
    switch (KindOf(kindCode)) {
    case Kind::Grid: {
        const int rows = std::max(GridRows, 0);
        const int r = card % rows, c = card / rows;
        // GridCells is indexed by row, then column; a row missing from GridCells gives an empty
        // answer.
        return r < int(GridCells.size()) ? at(GridCells[size_t(r)], c) : QByteArray();
    }
    case Kind::Text:
    case Kind::Picture:
    case Kind::Sound: return basic::Trim(at(AnswerItems, card));
    case Kind::PicSound: return at(PicSoundPicturePaths, card);
    }
    return QByteArray();
}

// A snapshot of the current view: the returned sides keep their texts when the module state
// changes later.
Sides CardSides(int kindCode) {
    const Sides view = CardSidesInPlace(kindCode);
    Sides s;
    s.prompts.reserve(size_t(view.count()));
    s.answers.reserve(size_t(view.count()));
    for (int i = 0; i < view.count(); ++i) {
        s.prompts.push_back(view.prompt(i));
        s.answers.push_back(view.answer(i));
    }
    return s;
}

// A random order of the cards by rejection: for each i a slot r is drawn until one is free, and
// order[r] = i. E.g. for count 3, draws 2, 0 and 1 give order {1, 2, 0}. The last card may need
// many draws.
std::vector<int> JumbleOrder(int count) {
    if (count <= 0) return {};
    std::vector<int> order(size_t(count), 0);
    std::vector<char> taken(size_t(count), 0);
    for (int i = 0; i < count; ++i) {
        int r = 0;
        do {
            r = basic::Random::below(count);
        } while (taken[size_t(r)]);
        taken[size_t(r)] = 1;
        order[size_t(r)] = i;
    }
    return order;
}

// --- the deck -------------------------------------------------------------------

Deck::Deck(Sides sides) : sides_(std::move(sides)) {
    // Pads the copied answers to the number of prompts, so every card has an answer, an empty one
    // where the copy had none.
    if (sides_.viewCount < 0 && sides_.answers.size() != sides_.prompts.size())
        sides_.answers.resize(sides_.prompts.size());
}

// Positions run from 1 to count(); outside that range it gives -1. Without a jumbled order,
// position p holds card p - 1.
int Deck::cardAt(int position) const {
    if (position < 1 || position > count()) return -1;
    if (order_.empty()) return position - 1;
    return order_[size_t(position - 1)];
}

QByteArray Deck::prompt(int card) const {
    return card >= 0 && card < count() ? sides_.prompt(sidesOf(card)) : QByteArray();
}

QByteArray Deck::answer(int card) const {
    return card >= 0 && card < count() ? sides_.answer(sidesOf(card)) : QByteArray();
}

// E.g. "3/10" while the third of ten cards is shown.
QByteArray Deck::counterText() const {
    return QByteArray::number(position_) + "/" + QByteArray::number(count());
}

void Deck::beginStep() {
    state_ = nextSide_ == Side::Left ? State::LeftStep : State::RightStep;
}

// Only from Ready; it deals a fresh order when jumble is set and always begins with the left side.
bool Deck::start(bool jumble) {
    if (state_ != State::Ready) return false;
    order_ = jumble ? JumbleOrder(count()) : std::vector<int>();
    nextSide_ = Side::Left;
    beginStep();
    return true;
}

// The left step hands on to the right side and waits for next; the right step hands back to the
// left and waits for a tick or a cross. Any other state ignores the call.
bool Deck::stepDone() {
    if (state_ == State::LeftStep) {
        nextSide_ = Side::Right;
        state_ = State::WaitingForNext;
        return true;
    }
    if (state_ == State::RightStep) {
        nextSide_ = Side::Left;
        state_ = State::WaitingForMark;
        return true;
    }
    return false;
}

bool Deck::next() {
    if (state_ != State::WaitingForNext) return false;
    beginStep();
    return true;
}

// After the last card the position goes back to 1 and the deck is Finished; only restart leaves
// that state.
bool Deck::tick() {
    if (state_ != State::WaitingForMark) return false;
    if (position_ < count()) {
        ++position_;
        beginStep();
    } else {
        position_ = 1;
        state_ = State::Finished;
    }
    return true;
}

// The position stays the same while the sides shift down one place. E.g. with 4 cards in order at
// position 2, moved goes from {0, 1, 2, 3} to {0, 2, 3, 1}: position 2 now shows the next card and
// the crossed one comes last. At the last position nothing moves and the same card is shown again.
bool Deck::cross() {
    if (state_ != State::WaitingForMark) return false;
    const int n = count();
    if (position_ < n) {
        // The sides move on as card numbers, not as texts.
        if (moved_.empty()) {
            moved_.resize(size_t(n));
            for (int c = 0; c < n; ++c) moved_[size_t(c)] = c;
        }
        const int kept = moved_[size_t(cardAt(position_))];
        for (int p = position_ + 1; p <= n; ++p) moved_[size_t(cardAt(p - 1))] = moved_[size_t(cardAt(p))];
        moved_[size_t(cardAt(n))] = kept;
    }
    beginStep();
    return true;
}

// Only once Finished; the whole deck, order and moves included, is replaced by one built on fresh
// sides.
bool Deck::restart(Sides fresh) {
    if (state_ != State::Finished) return false;
    *this = Deck(std::move(fresh));
    return true;
}

// --- steps -----------------------------------------------------------------------

StepPlan PlanStep(Kind kind, FirstSide first, Side side) {
    // Sets what one step does for a card of this kind on this side. Which sound step plays the
    // sound depends on first: when first is Sound the left step plays it and the right step flies
    // in the answer from a random side; otherwise the order is swapped.
    StepPlan p;
    const bool left = side == Side::Left;
    switch (kind) {
    case Kind::Text:
    case Kind::Grid:
        if (left) {
            p.hidePicture = p.hideCards = true;
            p.preparePrompt = p.prepareAnswer = true;
            p.mover = Mover::PromptCard;
            p.from = From::Left;
        } else {
            p.mover = Mover::AnswerCard;
            p.from = From::Right;
        }
        break;
    case Kind::Picture:
        if (left) {
            p.hidePicture = p.hideCards = true;
            p.loadPicture = true;
            p.prepareAnswer = true;
            p.mover = Mover::Picture;
            p.from = From::Left;
            p.frameOnLanding = true;
        } else {
            p.mover = Mover::AnswerCard;
            p.from = From::Right;
        }
        break;
    case Kind::Sound: {
        const bool soundNow = (first == FirstSide::Sound) == left;
        if (left) p.prepareAnswer = true;
        if (soundNow) {
            p.hideRightCard = left;
            p.showPlayer = p.loadSound = p.waitForSound = true;
        } else {
            p.hidePlayer = left;
            p.hideRightCard = left;
            p.mover = Mover::AnswerCard;
            p.from = From::Random;
        }
        break;
    }
    case Kind::PicSound: {
        const bool soundNow = (first == FirstSide::Sound) == left;
        if (left) {
            p.hidePicture = p.hidePictureFrame = true;
            p.loadPicture = true;
        }
        if (soundNow) {
            p.showPlayer = p.loadSound = p.waitForSound = true;
        } else {
            p.hidePlayer = left;
            p.mover = Mover::Picture;
            p.from = From::Random;
            p.frameOnLanding = true;
        }
        break;
    }
    }
    return p;
}

// --- flights -----------------------------------------------------------------------

Flight StartFlight(double targetLeft, double targetTop, From from, Landing landing, double scale,
                   long offsetX) {
    // dy is 1500 * s times Int(Rnd * 12) - 5, so between -5 and 6 steps of 1500 * s above or below
    // the target, and the flight starts 7200 * s to one side. From the left at s = 1 with target
    // left 1000, it starts at -6200 and reaches 1000 after 7200 / 480 = 15 steps, unless
    // FlightTicks ends it sooner.
    const double s = scale;
    const double dy = 1500 * s * double(basic::Int(basic::Rnd() * 12) - 5);
    double dx = 0;
    switch (from) {
    case From::Left: dx = -7200 * s; break;
    case From::Right: dx = 7200 * s; break;
    case From::Random: dx = basic::Int(basic::Rnd() * 2) == 0 ? 7200 * s : -7200 * s; break;
    }
    Flight f;
    f.landing = landing;
    f.targetLeft = long(CLng(targetLeft));
    f.targetTop = long(CLng(targetTop));
    f.left = long(CLng(f.targetLeft + dx));
    f.top = long(CLng(f.targetTop + dy));
    switch (from) {
    case From::Left: f.stepX = long(CLng(480 * s)); break;
    case From::Right: f.stepX = -long(CLng(480 * s)); break;
    case From::Random: f.stepX = long(CLng(-dx / FlightTicks)); break;
    }
    f.stepY = long(CLng(-dy / FlightTicks));
    // Design values drop offsetX and the scale, so RescaleFlight can restart the same flight at
    // another scale.
    f.designStartTop = f.top / s;
    f.designStartLeft = (f.left - offsetX) / s;
    f.designStepX = f.stepX / s;
    f.designStepY = f.stepY / s;
    f.designTargetTop = f.targetTop / s;
    f.designTargetLeft = (f.targetLeft - offsetX) / s;
    return f;
}

bool HasLanded(const Flight& f, double scale) {
    // A picture from the left lands once it is within 120 of its target or past it, a distance
    // that is not scaled; any other flight lands within 120 * scale on either side.
    if (f.landing == Landing::PictureLeft) return f.left + 120 >= f.targetLeft;
    return std::abs(double(f.left - f.targetLeft)) <= 120 * scale;
}

// Moves one tick; on landing, or once FlightTicks ticks have passed, it snaps the flight onto its
// target and returns true.
bool AdvanceFlight(Flight& f, double scale) {
    f.left += f.stepX;
    f.top += f.stepY;
    ++f.ticks;
    if (HasLanded(f, scale) || f.ticks >= FlightTicks) {
        f.left = f.targetLeft;
        f.top = f.targetTop;
        return true;
    }
    return false;
}

// Rebuilds the flight from its design values at the new scale and offset, and its tick count
// starts again from 0.
Flight RescaleFlight(const Flight& d, double scale, long offsetX) {
    Flight f = d;
    const double s = scale;
    f.top = long(CLng(d.designStartTop * s));
    f.left = long(CLng(offsetX + d.designStartLeft * s));
    f.stepX = long(CLng(d.designStepX * s));
    f.stepY = long(CLng(d.designStepY * s));
    f.targetTop = long(CLng(d.designTargetTop * s));
    f.targetLeft = long(CLng(offsetX + d.designTargetLeft * s));
    f.ticks = 0;
    return f;
}

} // namespace flashcards
