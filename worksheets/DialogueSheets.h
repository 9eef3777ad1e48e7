#pragma once
// The printed pages of the dialogue worksheets. Everything random is decided
// before the job (Prepare...), so that a job printed anew with one copy
// prints the same sheet. Each Print... function sets the printer up and
// prints every page; the caller runs it inside RunPrintJob.
#include "worksheets/DialogueSheetRules.h"
#include "worksheets/FindItSheet.h"
#include <QByteArray>
#include <QList>
#include <vector>

namespace dialsheets {

// The sheet kinds of the dialogue worksheet form, by index.
enum DialogueSheetKind {
    LineJumbleKind = 0,
    HalfLinesKind = 1,
    WordJumbleKind = 2,
    Gap0Kind = 3,
    Gap3Kind = 6,
    SpaceKind = 7,
    AnagramsKind = 8,
    FindItKind = 9,
};
// Kinds refused when a line has more than 20 words.
bool KindHasWordLimit(int kind);

// The smallest size the shrinking sheets go down to, points x scale.
constexpr double DialogueSheetFloorSize = 6;

// Line Jumble: the dealt lines, each in a box with a number square.
void PrintLineJumbleSheet(const std::vector<QByteArray>& dealt);

// Half Lines.
struct HalfLinesSheet {
    QList<QByteArray> beginnings;   // in dialogue order
    std::vector<bool> cut;          // whether a beginning has its end among the ends
    QList<QByteArray> ends;         // shuffled, unsplit lines left out
};
// Shown instead of printing when no line has two words to cut between.
inline const QByteArray HalfLinesNothingToCutText =
    "No line of this dialogue has two or more words, so no line can be cut in half.";
HalfLinesSheet PrepareHalfLines(const std::vector<SheetLine>& lines);
void PrintHalfLinesSheet(const HalfLinesSheet& sheet);

// Word Jumble: each line's words in a new order.
struct WordJumbleSheet {
    QList<QByteArray> lines;
    QList<bool> ofLines;   // jumbled from a line of several lines: wrapped in its row when long
};
WordJumbleSheet PrepareWordJumble(const std::vector<SheetLine>& lines);
void PrintWordJumbleSheet(const WordJumbleSheet& sheet);

// Gap Dialogue at a level 0..3: per line the texts in printing order (the
// punctuation before the first word rides on the first item).
std::vector<QList<QByteArray>> PrepareGapDialogue(const std::vector<SheetLine>& lines, int level,
                                                  const QByteArray& letters);
void PrintGapDialogueSheet(const std::vector<QList<QByteArray>>& items);

// Space and Anagrams: per line its items; Anagrams counts five blanks after
// an item and prints four.
struct RewriteSheet {
    std::vector<QList<QByteArray>> items;
    QByteArray countTail;
    QByteArray printTail;
};
RewriteSheet PrepareSpace(const std::vector<SheetLine>& lines, const QByteArray& letters);
RewriteSheet PrepareAnagrams(const std::vector<SheetLine>& lines);
void PrintRewriteSheet(const RewriteSheet& sheet);

// Find It!: the dialogue, then the questions in file order or shuffled.
using findit::FindItQuestionOrder;
void PrintDialogueFindItSheet(const std::vector<SheetLine>& lines, const QList<QByteArray>& questions);

} // namespace dialsheets
