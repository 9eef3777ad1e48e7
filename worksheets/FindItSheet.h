#pragma once
// What the Find It! sheets (of dialogues and of mix-and-gap texts) share:
// how a question wraps into printed lines, how the sheet picks its font
// size, its number of pages and the rows of each page so that every row is
// at least one and a quarter text heights tall, and how it prints them. The
// text to read comes first, then one empty row, then the questions, each
// question line followed by a writing row. A text that page 1 cannot hold
// even at the smallest size runs on over the next pages at that size.
// Measuring comes in through callbacks, so that tests need no printer.
#include <QByteArray>
#include <QList>
#include <functional>
#include <limits>
#include <vector>

namespace findit {

using TextWidth = std::function<double(const QByteArray&)>;

// The lines of a question narrower than `limit`: a line breaks after its
// last blank, or inside a word that has no blank before it on the line;
// each line of a question of several lines starts a line, a blank line
// inside it too (blank lines before its first line and after its last
// give none).
// No more than maxLines lines are made: the rest of a question no page can
// hold is never measured.
QList<QByteArray> WrapFindItQuestion(const QByteArray& question, double limit, const TextWidth& width,
                                     int maxLines = std::numeric_limits<int>::max());
// The smallest size the plan tries: from 16 x scale a point at a time, the
// first size not above 9 x scale (below it when 9 x scale lies between two
// steps).
double FindItSmallestSize(double printScale);
// The most rows a page holds at the smallest size (whose text height is given).
int FindItPageMost(double contentHeight, double printScale, double smallestTextHeight);
// More question lines than any page holds at the smallest size (whose text
// height is given): a question wrapped to this many is cut on its page.
int FindItMostLines(double contentHeight, double printScale, double smallestTextHeight);

// What the page plan measures at a font size.
struct FindItMeasures {
    std::function<void(double size)> setSize;
    std::function<double()> textHeight;            // TH at the size set
    // The rows of the text at the size set (the empty row after it not
    // among them), each true when it holds words. A text of more than
    // `most` rows need not be laid out further: it gives more than `most`.
    // Rows left empty after the last row of words (line ends at the
    // text's end) take no room on the sheet.
    std::function<std::vector<bool>(int most)> textRows;
    std::function<int(int question)> questionLines; // text lines of question 0..n-1
};

struct FindItPagePlan {
    double fontSize = 0;
    int pages = 1;
    int rowsPerPage = 0;
    std::vector<int> pageRows;       // rows allotted to each page (the text's and its empty row too)
    std::vector<int> firstQuestion;  // first question of each page (questions count from 0)
    std::vector<int> questionRows;   // rows each question takes (two per text line)
    // Questions too tall for a page even at the smallest size: printed
    // alone on their page and cut at its bottom.
    std::vector<bool> cut;
    // The pages that carry the text: each prints textRowsOn[p] of its rows
    // from firstTextRow[p] (rows count from 0), then one empty row. Page 1
    // alone, unless the text is longer than page 1 holds.
    int textPages = 1;
    std::vector<int> firstTextRow;
    std::vector<int> textRowsOn;
};

// At the size set in `m`: the rows of each question (two per text line, a
// question over pageMost rows cut to pageMost) into plan.questionRows and
// plan.cut; returns the rows of all questions together.
int FindItQuestionRows(const FindItMeasures& m, int questionCount, int pageMost, FindItPagePlan& plan);

// From 16 x scale points one point at a time down to the first size not
// above 9 x scale, then one more page from 16 x scale again, until the
// rows fit; the text stands on page 1, the questions go to the pages in
// order, never split. A text longer than page 1 holds at the smallest size
// (with its empty row) runs on over as many pages at that size as it
// takes, each page ending after its last row of words, and the questions
// follow it. contentHeight: the page's content height in twips.
FindItPagePlan PlanFindItPages(const FindItMeasures& m, int questionCount, double contentHeight, double printScale);

// Prints the plan's pages on the printer, each on the page template: the
// text's rows (textRow prints row `row` at the row's top), one empty row,
// then the questions numbered from 1, each line of a question followed by
// a dashed writing line, a question too tall for its page cut at its
// bottom. questionLines gives a question's lines at the plan's size.
void PrintFindItPages(const FindItPagePlan& plan, const std::function<void(int row, double top, double rowHeight)>& textRow,
                      const std::function<QList<QByteArray>(int question)>& questionLines);

// The pairs the game plays (wordgames::UsableFindPairIndexes): what makes
// the worksheet forms offer the sheet.
int UsableFindPairs(const std::vector<QByteArray>& questions, const std::vector<QByteArray>& answers);

// The questions the sheet prints, in file order: those of the pairs the
// game plays, within the count a binary file stored (0: the text form,
// which stores none), each as a sheet takes a field (SheetField). Both
// worksheet forms ask this one rule.
QList<QByteArray> SheetFindQuestions(int storedCount, const std::vector<QByteArray>& questions,
                                     const std::vector<QByteArray>& answers);

// The questions in printing order: as given, or drawn one by one at random.
QList<QByteArray> FindItQuestionOrder(const QList<QByteArray>& questions, bool keepOrder);

} // namespace findit
