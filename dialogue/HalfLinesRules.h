#pragma once
// Rules of Half Lines: the box table, where a line is split and how the
// split is rebalanced, the drop rules and Check. No window: widths come from
// a TextMeasure, random numbers from basic::Random.
#include <QByteArray>
#include <QList>
#include <vector>

class TextMeasure;

namespace halflines {

constexpr double AnswerRight = 11295;   // right edge of the answer column
constexpr double FirstHalfLeft = 600;
constexpr double BoxWidth = 3485;
constexpr double MeasureWidth = 3300;   // the halves are tried at 10 pt in this width

// 29 - n, at most 24.
int BaseLineFont(int rows);

struct BoxTable {
    double top0 = 840;
    int pitch = 0;
    double margin = 0;
    double boxTop(int row) const { return top0 + pitch * row + margin; }
    double boxHeight() const { return pitch - 60 - 2 * margin; }
};
BoxTable BoxesFor(int rows);

// Words in the first half before rebalancing: c < 3 → 1; 3..7 → 1 + a
// random 0..c-2; 8 or more → c \ 2 + a random 0..3.
int FirstSplit(int words);

struct Halves {
    QByteArray first, second;
    int firstWords = 0;
    int moves = 0;
};
QByteArray JoinWords(const QList<QByteArray>& words, int from, int to); // [from, to)
// Splits after `firstWords` words and moves the boundary one word at a time
// towards the shorter half until both halves fit at 10 pt or more in a
// 3300-twip box of the row's height, the halves differ by 10 characters or
// less, the longer half has one word, or after 20 moves.
Halves Rebalance(TextMeasure& measure, const QList<QByteArray>& words, int firstWords, double boxHeight,
                 double baseFont);

// A drop counts only when the answer box has moved left of 90 % of its home.
bool MovedTowardRows(double boxLeft, double homeLeft, double offsetX, double scale);
// The row whose first-half box has its vertical centre strictly inside the
// answer box; -1 for none.
struct Span { double top = 0, height = 0; };
int DropRow(double answerTop, double answerHeight, const std::vector<Span>& firstHalfBoxes);

// The message of Check: fixed rows out of the split lines.
struct Message { QByteArray prompt, title; };
Message CheckMessage(int fixed, int splitLines);

} // namespace halflines
