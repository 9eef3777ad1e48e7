#pragma once
// Printing the mix-and-gap sheets on the page template: Space and Anagrams
// (the running text with writing lines) and the five optional-section
// sheets. Each Print... runs inside a print job (RunPrintJob).
#include "worksheets/MagSheetRules.h"

namespace magsheets {

// Space (anagrams false) or Anagrams from the mix-and-gap model.
void PrintRunningTextSheet(bool anagrams);

// Tile 3 x 3, 4 x 4 or 5 x 5: the dealt parts one to a box.
void PrintTileSheet(int kind, const QList<QByteArray>& cards);

// Find It!: the text on page 1, then the questions in the given order, each
// line with a writing row under it.
void PrintFindItSheet(const QList<QByteArray>& questions);

struct SectionSheet {
    int kind = MultiGaps;
    SectionText text;
    QList<QList<QByteArray>> entries;   // per item the shuffled entries (Long Gaps: one list)
};
// Collects the section's items, places the gaps and shuffles the entries.
// False when there is nothing to print.
bool PrepareSectionSheet(int kind, SectionSheet& sheet);
// Why the sheet cannot be laid out (too many lines, blocks or pages), tried
// on a measuring printer before any job starts; empty when it can.
QByteArray SectionSheetTooLong(const SectionSheet& sheet);
// Lays the sheet out on the printer's pages and prints it; a layout that
// cannot be made refuses the sheet (SheetRefusal, the reason why).
void PrintSectionSheet(const SectionSheet& sheet);

} // namespace magsheets
