#pragma once
// What the Find It! sheets of the mix-and-gap and the dialogue worksheets
// share: wrapping a question into lines, and dealing the text's rows and the
// questions' rows onto the pages without splitting a question.
#include <QByteArray>
#include <QList>
#include <functional>

namespace finditsheet {

using Width = std::function<double(const QByteArray&)>;

// A question's lines: broken after the last blank that fits, inside a word
// that has no blank; narrower than limit.
QList<QByteArray> WrapQuestion(const QByteArray& question, double limit, const Width& width);

struct Allotment {
    int rowsPerPage = 0;               // R after any growth
    QList<int> pageRows;               // rows allotted to each page
    QList<QList<int>> pageQuestions;   // question indexes (0-based) on each page
};
// Page 1 starts with the text's rows; the questions go onto the current page
// while their rows fit in R, then onto the next; with questions left after
// the last page R grows by one until they fit. The caller tests the row
// height again with the R that comes back (a larger R only lowers it).
Allotment AllotRows(int textRows, const QList<int>& questionRows, int pages, int rowsPerPage);

} // namespace finditsheet
