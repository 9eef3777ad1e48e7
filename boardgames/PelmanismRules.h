#pragma once
// The rules of pelmanism without windows: N prompt cards numbered in dealt
// order and N answer cards lettered in an order of their own; an attempt is
// one card of each side; a right pair goes to the player who found it, a
// wrong pair stays face up until the next click that may start an attempt.
// Cards are judged by their value (a text or a picture path), so equal
// answers are interchangeable.
#include <QByteArray>
#include <vector>

namespace boardgames::pelmanism {

constexpr int NoCard = 100;

// Who may start an attempt: either side (text and picture forms), or only
// a prompt card, which is a sound that plays (the two sound forms).
enum class AttemptOrder { EitherSide, PromptFirst };

enum class CardState { Down, Turned, Matched };

// What one click did, for the form to show.
struct ClickOutcome {
    bool ignored = true;          // nothing changed
    int turnedBackPrompt = -1;    // the left-open wrong pair turned face down
    int turnedBackAnswer = -1;
    int turnedPrompt = -1;        // card turned face up by this click
    int turnedAnswer = -1;
    bool playSound = false;       // the prompt card's sound starts (again)
    bool stopSound = false;
    bool judged = false;          // an attempt was completed
    bool right = false;
    int finder = -1;              // the player who found the pair
};

class PelmanismGame {
public:
    // pairAnswers[i]: the value that belongs to prompt card i;
    // answerCards[k]: the value answer card k shows.
    PelmanismGame(std::vector<QByteArray> pairAnswers, std::vector<QByteArray> answerCards, int players,
                  AttemptOrder order);

    ClickOutcome clickPrompt(int i);
    ClickOutcome clickAnswer(int k);

    int pairs() const { return int(pairAnswers_.size()); }
    int players() const { return players_; }
    CardState promptState(int i) const;
    CardState answerState(int k) const;
    // The player who matched the card, -1 when it is not matched.
    int promptOwner(int i) const { return valid(i) ? promptOwner_[size_t(i)] : -1; }
    int answerOwner(int k) const { return valid(k) ? answerOwner_[size_t(k)] : -1; }
    int currentPlayer() const { return current_; }
    int attempts() const { return attempts_; }
    int pairsWon(int player) const { return player == 0 || player == 1 ? won_[size_t(player)] : 0; }
    int pairsLeft() const { return pairs() - won_[0] - won_[1]; }
    bool finished() const { return pairsLeft() == 0; }
    int turnedPrompt() const { return turned1_; }
    int turnedAnswer() const { return turned2_; }
    int missedPrompt() const { return missed1_; }
    int missedAnswer() const { return missed2_; }
    const QByteArray& pairAnswer(int i) const { return pairAnswers_[size_t(i)]; }
    const QByteArray& answerCard(int k) const { return answerCards_[size_t(k)]; }

    // Holding a matched card shows its partners: the matched cards of the
    // other side with the same value. Empty for a card not matched.
    std::vector<int> matchedPartnersOfPrompt(int i) const;
    std::vector<int> matchedPartnersOfAnswer(int k) const;

private:
    bool valid(int i) const { return i >= 0 && i < pairs(); }
    void turnBackMissed(ClickOutcome& out);
    void judge(ClickOutcome& out);
    // A card of one side when either side may start: it opens the attempt
    // (a second card of its own side is ignored) or completes it.
    void turnEitherSide(int card, int& mine, int other, int ClickOutcome::*shown, ClickOutcome& out);

    std::vector<QByteArray> pairAnswers_;
    std::vector<QByteArray> answerCards_;
    std::vector<int> promptOwner_;
    std::vector<int> answerOwner_;
    int players_ = 1;
    AttemptOrder order_;
    int turned1_ = NoCard;
    int turned2_ = NoCard;
    int missed1_ = NoCard;
    int missed2_ = NoCard;
    int current_ = 0;
    int attempts_ = 0;
    int won_[2] = {0, 0};
};

// --- layouts ------------------------------------------------------------------------

struct CardBox {
    double left = 0, top = 0, width = 0, height = 0;
};
struct DividerLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
struct TextBoardLayout {
    bool columns = false;
    int perRow = 0;               // K of the blocks (0 for columns)
    std::vector<CardBox> prompts;
    std::vector<CardBox> answers;
    DividerLine line;
    double cardTextWidth = 0;     // width of a card's text: card width - 120
};
// Whether N pairs stand in two columns (else in two blocks).
bool ColumnsFor(int n);
int BlockColumnsFor(int n);
// The text form's board for N pairs in an area of `areaWidth` x `areaHeight`
// (10800 or 9840 by 7080 at design size). One pair: a prompt card above an
// answer card across the area.
TextBoardLayout LayTextBoard(int n, double areaWidth, double areaHeight);
double CutTo15(double v);
// Numbers and letters: 31 - N points.
inline double MarkPoints(int n) { return 31 - n; }

} // namespace boardgames::pelmanism
