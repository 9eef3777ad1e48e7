#pragma once
// The Jumbled Words and Type sheets: the words of a line and their shuffle,
// the column split of the Type sheet, and the printed pages.
#include "match/JumbledWords.h"
#include "shell/WordRule.h"
#include "worksheets/PrintServices.h"
#include <QByteArray>
#include <QList>

namespace wordsheets {

// --- Jumbled Words ------------------------------------------------------------------
constexpr int MaxJumbledWords = jumbled::MaxWords;
// The words of a text and their places: shared with the game.
using jumbled::SplitWords;
using jumbled::JumblePlaces;
// The line of an item: its prompt, a blank and its answer, a line break
// in either parting words as a blank does.
inline QByteArray JumbledSource(const QByteArray& prompt, const QByteArray& answer) {
    return wordrule::BreaksAsBlanks(prompt + " " + answer);
}
// True when a line has more words than the sheet takes.
bool TooManyWords(const QList<QByteArray>& prompts, const QList<QByteArray>& answers);
// The jumbled line: the words in their new places, three blanks apart.
QByteArray JumbledLine(const QByteArray& source);
// The smallest size the jumbled line shrinks to (points, before scaling).
constexpr double JumbledFloorSize = 6;

struct JumbledSheet {
    QList<QByteArray> lines;
    QList<bool> ofLines;   // made from texts of several lines: wrapped in the row when long
    QList<int> pages;
};
JumbledSheet PrepareJumbled(const QList<QByteArray>& prompts, const QList<QByteArray>& answers);
void PrintJumbledSheet(const JumbledSheet& sheet);

// --- Type ------------------------------------------------------------------------------
// The left column's width: in proportion to the widest prompt and the widest
// pattern, kept within 35 to 65 per cent of the width.
double TypeColumnSplit(double contentWidth, double widestPrompt, double widestPattern);

struct TypeSheet {
    QList<QByteArray> prompts;
    QList<DashPattern> patterns;
    QList<int> pages;
    int itemsToPrint = 0;
};
TypeSheet PrepareType(const QList<QByteArray>& prompts, const QList<QByteArray>& answers, int charset);
void PrintTypeSheet(const TypeSheet& sheet);

} // namespace wordsheets
