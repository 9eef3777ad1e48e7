#pragma once
// The multiple-choice worksheet without a printer: the answer prefixes, the
// instruction and footer texts, and the page plan (how many rows each
// question takes, how many pages the sheet needs, which question goes on
// which page, the row pitch of every page). Widths are measured through a
// small interface so that tests can plan with a fixed-width font and the
// print run with the printer's.
#include <QByteArray>
#include <vector>

namespace mcqsheet {

// Text widths and heights in printer twips at the size currently set.
class SheetMeasure {
public:
    virtual ~SheetMeasure() = default;
    virtual double width(const QByteArray& text) = 0;
    virtual double height(const QByteArray& text) = 0;
};

// "a) " .. "j) ".
QByteArray AnswerPrefix(int position);
// The quiz title, else UI 229.
QByteArray SheetInstruction(const QByteArray& title);
// Program title, " - " and the file name; the program title alone without one.
QByteArray SheetFooter(const QByteArray& programTitle, const QByteArray& openedFileName);
// Four blanks keep answers that share a line apart.
inline const QByteArray AnswerGap = "    ";

struct SheetQuestion {
    QByteArray text;
    bool hasPicture = false;
    QByteArray picturePath;            // printed beside the question when it loads
    std::vector<QByteArray> answers;   // in print order, without prefixes
};

struct QuestionPlan {
    double widthLimit = 0;    // w
    int questionLines = 0;    // planned lines of the question
    int answerLines = 0;      // rows the answers take, wrapped ones included
    int rows = 0;
    int page = 0;             // from 1
    int firstRow = 0;         // from 1, on its page
};

struct SheetPlan {
    std::vector<QuestionPlan> questions;
    int totalRows = 0;
    int pages = 0;
    std::vector<int> rowsOnPage;      // [page - 1]
    std::vector<double> rowPitch;     // [page - 1], twips
    double share = 0;                 // rows a page takes before the next begins
};

struct PageBox {
    double printScale = 1;
    double contentWidth = 0;    // PageContentWidth
    double contentHeight = 0;   // PageContentHeight (after the template)
};

// A question's answers as printed: each behind its prefix.
std::vector<QByteArray> AnswerPieces(const SheetQuestion& q);
// The width limit of a question's text.
double WidthLimit(const PageBox& box, bool hasPicture);

// One printed piece of a question's answers: on answer row `row` (0 is the
// row after the question's lines), `x` twips into the text column.
struct AnswerPiece {
    int row = 0;
    double x = 0;
    QByteArray text;
};
// The answers (prefix and text each) laid out in a column `widthLimit`
// wide: an answer shares the line while the line stays narrower than the
// limit, four blanks apart; otherwise it starts the next row, and one wider
// than the column is wrapped inside it (at blanks; a word wider than the
// column where it reaches the edge). Rows from maxRows on are left out, and
// no more of a long answer is measured than those rows hold.
std::vector<AnswerPiece> LayOutAnswers(SheetMeasure& m, const std::vector<QByteArray>& pieces, double widthLimit,
                                       int maxRows = 1 << 30);
// How many rows the answers take at the limit (at least one).
int AnswerLines(SheetMeasure& m, const std::vector<QByteArray>& pieces, double widthLimit,
                int maxRows = 1 << 30);
// The start of one line of text that is not wider than room (the whole line
// when it fits; at least one character), measuring no more of a long line
// than it takes to tell.
QByteArray PartWithin(SheetMeasure& m, const QByteArray& line, double room);
// Rows a page holds at the least pitch, 1.25 text heights (at least 2).
int PageRows(const PageBox& box, double textHeight);
// Rows of one question at the text size (the measure is set to it). A
// question that would need more rows than a page holds is cut to a page:
// the answers keep their rows while the question keeps at least half of
// them, and what lies beyond is not printed.
QuestionPlan PlanQuestion(SheetMeasure& m, const PageBox& box, const SheetQuestion& q);
// The smallest page count whose row height reaches 1.25 text heights.
int PageCount(const PageBox& box, int totalRows, double textHeight);
// Puts the questions on pages: each page takes questions in order while they
// fit its share of the rows (from the page count given); leftovers go on one
// page more, as often as needed. A question that exceeds the share on an
// empty page gets that page to itself, so the distribution always ends.
// Returns the share.
double Distribute(std::vector<QuestionPlan>& questions, int totalRows, int& pages, std::vector<int>& rowsOnPage);
// Row pitch of each page: the room over its rows; the last page of a longer
// sheet keeps the pitch of the page before it while its rows fit that way.
// A page before it that holds one question taller than the share lends
// the share's pitch instead.
std::vector<double> RowPitches(const PageBox& box, const std::vector<int>& rowsOnPage, double share);
// The whole plan.
SheetPlan PlanSheet(SheetMeasure& m, const PageBox& box, const std::vector<SheetQuestion>& questions);

} // namespace mcqsheet
