#pragma once
// The 1 in 3 worksheet: the text cut into 10 to 16 parts, each row offering
// the right part and two other parts of the text.
#include "worksheets/MagSheetRules.h"
#include <QSet>
#include <array>

namespace magsheets {

// Cuts words 1..n (breaks shown as "///") into parts narrower than limit;
// every part begins with a blank; a word wider than the limit makes a part
// of its own.
QList<QByteArray> CutOneInThreeParts(const std::vector<QByteArray>& words, int n, double limit, const Width& width);

struct OneInThreeCut {
    QList<QByteArray> parts;
    double size = 0;        // points, scaled
    double partWidth = 0;
    bool complete = true;   // false when the lowest size or the part bound ended the search
};
// The search for 10 to 16 parts: narrower parts while there are too few,
// a smaller font while there are too many. It ends at the lowest size
// (4·PS) or when more than 50 parts would be needed there; the parts found
// then are kept (at most 50).
OneInThreeCut CutOneInThree(const std::vector<QByteArray>& words, int n, double ps, double contentWidth,
                            const std::function<Width(double)>& widthAt);
// 1 plus the parts whose text equals no earlier part.
int DistinctOneInThreeParts(const QList<QByteArray>& parts);
// Per part the three slots: the right part at a random slot, the others two
// other parts differing from it and from each other. Needs at least three
// different parts. draw(n) gives 0..n-1.
QList<std::array<QByteArray, 3>> OneInThreeChoices(const QList<QByteArray>& parts,
                                                   const std::function<int(int)>& draw);

// The cut's font size, one point smaller when a row of the page (content
// height / parts) is lower than three alternatives of 1.15 text heights;
// textHeight is TH at `size`.
double OneInThreeRowSize(double size, int parts, double contentHeight, double textHeight);

// Of the parts of the Tile and 1 in 3 sheets (" word word ..." of the sheet
// words 1..count in turn, in text order), those that hold a word of several
// lines in the file (fileWords): a line break inside a word reads as a
// blank, but such a part is fitted as a text of several lines is, never
// below the lines' floor.
QSet<QByteArray> PartsOfLines(const QList<QByteArray>& parts, const std::vector<QByteArray>& sheetWords,
                              const std::vector<QByteArray>& fileWords, int count);

// Cut on the current printer; empty parts list when too much of the text is the same.
OneInThreeCut PrepareOneInThreeCut();
// Prints the sheet inside a print job; a cut of too few different parts
// refuses the sheet (SheetRefusal).
void PrintOneInThreeSheet();

} // namespace magsheets
