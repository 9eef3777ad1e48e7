#pragma once
// The printed pages of the text worksheet sheets. Everything random is
// decided before the job starts, so a job printed anew prints the same sheet.
// Each function prints every page on the current printer (the printer set-up
// is made first); the caller runs it inside RunPrintJob.
#include "worksheets/TextSheetRules.h"

namespace textsheets {

struct MatchingSheet {
    QList<QByteArray> prompts;
    QList<QByteArray> answers;    // as printed, page by page
    QList<int> pages;             // items on each page
    int itemsToPrint = 0;
};
MatchingSheet PrepareMatching(const RunItems& run);
void PrintMatchingSheet(const MatchingSheet& sheet);

struct MultiMatchSheet {
    QList<MultiMatchItem> items;
    QList<int> pages;
};
// reuseFits: an option fitted into a box of the same size at the same
// size before (the same answer stands in several rows) is not fitted again;
// false fits every option anew, the slow way the tests compare with.
void PrintMultiMatchSheet(const MultiMatchSheet& sheet, bool reuseFits = true);

} // namespace textsheets
