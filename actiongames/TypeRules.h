#pragma once
// Type without a window: the answers masked letter by letter, the judging
// of a key against the next hidden character, the counters and score, the
// Enter arming, and the row geometry of the text twin.
#include "wordgames/KeypadRules.h"
#include <QByteArray>
#include <bitset>
#include <set>
#include <utility>
#include <vector>

namespace typing {

// One answer as played: in full, and its hidden count. Its characters
// are found in order, so what is hidden is every hidden character from the
// first one still hidden on: no masked copy of the answer is kept.
struct TypeLine {
    QByteArray full;
    std::bitset<256> hides;   // the characters hidden
    int hidden = 0;
    int revealed = 0;
    bool complete() const { return revealed >= hidden && hidden > 0; }
    int firstHidden() const { return int(next); }
    // The answer as shown, every hidden character as the mark, as far as a
    // label shows it (codepage::shownReach).
    QByteArray masked() const;
    // Shows the first hidden character.
    void revealFirst();

    qsizetype next = -1;   // the first hidden position, -1 for none
};
// Every character of `guessable` (exact, case-sensitive) becomes the mark.
TypeLine MaskAnswer(const QByteArray& answer, const QByteArray& guessable);

// An answer as a label shows it: each hidden character as a bullet, one
// character cell wide (the mark itself has no glyph in the fonts); no more
// of it than a label shows (codepage::shownPart).
QByteArray ShownMask(const QByteArray& masked);

// The text twin's rows for n lines (scale 1).
struct RowGeometry {
    double top0 = 600;
    double pitch = 360;
    int gap = 30;
    double fontSize = 14;
    double boxHeight() const { return pitch - gap; }
    double rowTop(int i) const { return top0 + pitch * i; }
};
RowGeometry RowsFor(int n);

// "Score: 83%": the whole part of right / presses x 100 (0 before any press).
int ScorePercent(int right, int presses);

class Game {
public:
    Game() = default;
    Game(const std::vector<QByteArray>& answers, const QByteArray& guessable);

    enum class Outcome { Ignored, Right, Wrong };
    struct Result {
        Outcome outcome = Outcome::Ignored;
        int line = -1;
        bool lineComplete = false;   // this key completed its line
        bool finished = false;       // every hidden character is found
    };

    int lines() const { return int(lines_.size()); }
    const TypeLine& line(int i) const { return lines_[size_t(i)]; }
    int current() const { return current_; }
    int totalHidden() const { return total_; }
    int rightKeys() const { return right_; }
    int keyPresses() const { return presses_; }
    int score() const { return ScorePercent(right_, presses_); }
    bool finished() const { return total_ > 0 && right_ >= total_; }
    bool armed() const { return armed_; }
    bool blocked(wordgames::KeyGroup g, int index) const { return blocked_.count({int(g), index}) != 0; }
    bool anyBlocked() const { return !blocked_.empty(); }

    // A key on the line in play: `c` and `partner` are the characters it
    // stands for (a letter key stands for both cases). Every accepted key
    // disarms Enter first, also on a complete line.
    Result press(wordgames::KeyGroup g, int index, const QByteArray& c, const QByteArray& partner);
    // A keyboard key (letters and digits only; keypad digits as digits).
    // False when the key is not one the game takes.
    bool keyboardKey(int keyCode, Result& out);
    // Choosing a line: by its prompt arms Enter; by its answer leaves the
    // arming as it was. All keys are freed. Ignored once finished.
    bool select(int i, bool byPrompt);
    // Enter: the next line while armed; false when it does nothing.
    bool next();
    // The picture twin's item moves: keys freed, arming as the caller says.
    void show(int i, bool arm);
    void setArmed(bool a) { armed_ = a; }

private:
    std::vector<TypeLine> lines_;
    int current_ = 0, total_ = 0, right_ = 0, presses_ = 0;
    bool armed_ = true;
    std::set<std::pair<int, int>> blocked_;
};

} // namespace typing
