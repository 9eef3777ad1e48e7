#pragma once
// The rules of the text worksheets without a window: the item counter, the
// choice and order of the items of a print run, the pages of the list
// sheets, the Matching sheet's per-page answers and answer column, and the
// Multi-Match options. Random draws go through basic::Random.
#include <QByteArray>
#include <QList>
#include <array>

namespace textsheets {

// Sheet kinds of the text worksheet form.
enum SheetKind { Matching = 0, MultiMatch = 1, Pelmanism = 2, JumbledWords = 3, Type = 4, Snake = 5,
                 Dominoes = 6, BlankGrid = 7 };

// --- The counter -------------------------------------------------------------------------
struct Counter {
    int itemsToPrint = 0;
    int snakeSaved = 0;    // what choosing Snake lowered to 16; 0 none
    int itemCount = 0;
    int kind = -1;         // the chosen sheet kind
};
// Choosing a kind: Snake lowers the count to 16 and keeps what it was; any
// other kind gives it back.
void ChooseKind(Counter& c, int kind);
// What the counter label shows.
int CounterShown(const Counter& c);
// The four buttons. The result tells whether "limited to 16 items" is to be
// said. None of them acts while Blank Grid is chosen; none goes above
// itemCount.
void Less(Counter& c);
void BigLess(Counter& c);
bool More(Counter& c);
bool BigMore(Counter& c);

// --- Items of a run ---------------------------------------------------------------------
struct RunItems {
    QList<QByteArray> prompts;    // chosen, in chosen order
    QList<QByteArray> answers;
    QList<QByteArray> shuffled;   // the chosen answers in random order
};
// File order when all items and at most 16 print; otherwise drawn at random.
RunItems ChooseItems(const QList<QByteArray>& prompts, const QList<QByteArray>& answers, int itemCount,
                     int itemsToPrint);

// Empty prompts and answers (after trimming blanks) become three blanks.
void BlankEmptyItems(QList<QByteArray>& items, int itemCount);

// --- Matching ---------------------------------------------------------------------------
// The answers as printed: on a sheet of several pages each page's answers
// are its own prompts' answers, shuffled among themselves.
QList<QByteArray> MatchingAnswersByPage(const RunItems& run, const QList<int>& pages);
// The left of the answer column.
double AnswerColumnX(double widestPrompt, double widestAnswer, long left, long right, double printScale);

// --- Multi-Match ------------------------------------------------------------------------
// 0 when the file can be printed; else the message number (650 fewer than 3
// items, 649 fewer than 3 different answers).
int MultiMatchRefusal(const QList<QByteArray>& answers, int itemCount);
struct MultiMatchItem {
    QByteArray prompt;
    std::array<QByteArray, 3> options;
    int right = 0;           // position of the right answer
};
// Three different options for every item of the file, the right one at a
// random place.
QList<MultiMatchItem> MultiMatchOptions(const QList<QByteArray>& prompts, const QList<QByteArray>& answers,
                                        int itemCount);
// itemsToPrint of them drawn in random order.
QList<MultiMatchItem> MultiMatchDraw(const QList<MultiMatchItem>& all, int itemsToPrint);

} // namespace textsheets
