#pragma once
// The question part of the Find It! sheets (of dialogues and of mix-and-gap
// texts): how a question wraps into printed lines, and how the sheet picks
// its font size, its number of pages and the rows of each page so that
// every row is at least one and a quarter text heights tall. The text to
// read stands on page 1 only; each question line is followed by a writing
// row. Measuring comes in through callbacks, so that tests need no printer.
#include <QByteArray>
#include <QList>
#include <functional>
#include <limits>
#include <vector>

namespace findit {

using TextWidth = std::function<double(const QByteArray&)>;

// The lines of a question narrower than `limit`: a line breaks after its
// last blank, or inside a word that has no blank before it on the line;
// each line of a question of several lines starts a line.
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
    std::function<int()> textRows;                 // rows of the text part (with its empty row)
    std::function<int(int question)> questionLines; // text lines of question 0..n-1
};

struct FindItPagePlan {
    double fontSize = 0;
    int pages = 1;
    int rowsPerPage = 0;
    std::vector<int> pageRows;       // rows allotted to each page (page 1 counts the text)
    std::vector<int> firstQuestion;  // first question of each page (questions count from 0)
    std::vector<int> questionRows;   // rows each question takes (two per text line)
    // Questions too tall for a page even at the smallest size: printed
    // alone on their page and cut at its bottom.
    std::vector<bool> cut;
};

// At the size set in `m`: the rows of each question (two per text line, a
// question over pageMost rows cut to pageMost) into plan.questionRows and
// plan.cut; returns the rows of the text and all questions together.
int FindItQuestionRows(const FindItMeasures& m, int questionCount, int pageMost, FindItPagePlan& plan);

// From 16 x scale points one point at a time down to the first size not
// above 9 x scale, then one more page from 16 x scale again, until the
// rows fit; the questions go to the pages in order, never split.
// contentHeight: the page's content height in twips.
FindItPagePlan PlanFindItPages(const FindItMeasures& m, int questionCount, double contentHeight, double printScale);

// The pairs (slots 1 to 16) before the first whose question or answer is
// empty after trimming: what makes the worksheet forms offer the sheet.
int UsableFindPairs(const std::vector<QByteArray>& questions, const std::vector<QByteArray>& answers);

// The questions the sheet prints, in file order: as many as the file
// stored (the binary form), or the usable pairs when it stored none (the
// text form has no count). Both worksheet forms ask this one rule.
QList<QByteArray> SheetFindQuestions(int storedCount, const std::vector<QByteArray>& questions,
                                     const std::vector<QByteArray>& answers);

// The questions in printing order: as given, or drawn one by one at random.
QList<QByteArray> FindItQuestionOrder(const QList<QByteArray>& questions, bool keepOrder);

} // namespace findit
