#pragma once
// Printing the mix-and-gap sheets on the page template: Space and Anagrams
// (the running text with writing lines) and the five optional-section
// sheets. Each Print... runs inside a print job (RunPrintJob).
#include "worksheets/MagSheetRules.h"

namespace magsheets {

// Space (anagrams false) or Anagrams from the mix-and-gap model.
void PrintRunningTextSheet(bool anagrams);

struct SectionSheet {
    int kind = MultiGaps;
    SectionText text;
    QList<QList<QByteArray>> entries;   // per item the shuffled entries (Long Gaps: one list)
};
// Collects the section's items, places the gaps and shuffles the entries.
// False when there is nothing to print.
bool PrepareSectionSheet(int kind, SectionSheet& sheet);
// Lays the sheet out on the printer's pages and prints it; a layout that
// cannot be made throws, which abandons the job.
void PrintSectionSheet(const SectionSheet& sheet);

} // namespace magsheets
