#include "worksheets/MChWorksheetRules.h"
#include "platform/Basic.h"
#include "shell/ModuleState.h"
#include <algorithm>

namespace mcqsheet {

QByteArray AnswerPrefix(int position) {
    if (position < 0 || position > 9) return {};
    return QByteArray(1, char('a' + position)) + ") ";
}

QByteArray SheetInstruction(const QByteArray& title) { return title.isEmpty() ? UI(229) : title; }

QByteArray SheetFooter(const QByteArray& programTitle, const QByteArray& openedFileName) {
    return openedFileName.isEmpty() ? programTitle : programTitle + " - " + openedFileName;
}

double WidthLimit(const PageBox& box, bool hasPicture) {
    const double ps = box.printScale;
    return box.contentWidth - 800 * ps - (hasPicture ? 1600 * ps : 0);
}

int AnswerLines(SheetMeasure& m, const std::vector<QByteArray>& pieces, double w) {
    int lines = 1;
    QByteArray line;
    for (const QByteArray& piece : pieces) {
        if (m.width(line + piece) < w) {
            line += piece + AnswerGap;
        } else {
            ++lines;
            line = piece + AnswerGap;
        }
    }
    return lines;
}

QuestionPlan PlanQuestion(SheetMeasure& m, const PageBox& box, const SheetQuestion& q) {
    QuestionPlan p;
    p.widthLimit = WidthLimit(box, q.hasPicture);
    const double w = p.widthLimit;
    p.questionLines = w > 0 ? int(basic::Int(m.width(q.text) / w)) + 1 : 1;
    std::vector<QByteArray> pieces;
    for (size_t i = 0; i < q.answers.size(); ++i) pieces.push_back(AnswerPrefix(int(i)) + q.answers[i]);
    p.answerLines = AnswerLines(m, pieces, w);
    p.rows = p.questionLines + p.answerLines;
    if (q.hasPicture) {
        const double th = m.height("X");
        if (th > 0)
            while (1600 * box.printScale > 1.25 * th * p.rows) ++p.rows;
    }
    return p;
}

int PageCount(const PageBox& box, int totalRows, double th) {
    if (totalRows <= 0 || th <= 0) return 1;
    const double room = box.contentHeight - 400 * box.printScale;
    // Past one row a page the pitch cannot grow any more; stop there.
    for (int p = 1; p < totalRows; ++p)
        if (p * room / totalRows >= 1.25 * th) return p;
    return std::max(1, totalRows);
}

void Distribute(std::vector<QuestionPlan>& qs, int totalRows, int& pages, std::vector<int>& rowsOnPage) {
    pages = std::max(1, pages);
    // The share of a page comes from the page count first found; leftovers
    // spill onto pages added at the end (the last page keeps its
    // predecessor's pitch for that reason).
    const double c = double(totalRows + pages - 1) / pages;
    for (;;) {
        rowsOnPage.assign(size_t(pages), 0);
        size_t k = 0;
        for (int page = 1; page <= pages && k < qs.size(); ++page) {
            int& used = rowsOnPage[size_t(page - 1)];
            while (k < qs.size()) {
                QuestionPlan& q = qs[k];
                // An empty page takes the next question whatever its size.
                if (q.rows > c - used && used > 0) break;
                q.page = page;
                q.firstRow = used + 1;
                used += q.rows;
                ++k;
            }
        }
        if (k >= qs.size()) {
            // A page of its own for an over-tall question can leave the
            // last pages empty; they are not printed.
            while (pages > 1 && rowsOnPage[size_t(pages - 1)] == 0) --pages;
            rowsOnPage.resize(size_t(pages));
            return;
        }
        ++pages;
    }
}

std::vector<double> RowPitches(const PageBox& box, const std::vector<int>& rowsOnPage) {
    const double room = box.contentHeight - 400 * box.printScale;
    std::vector<double> pitch;
    const size_t n = rowsOnPage.size();
    for (size_t i = 0; i < n; ++i) {
        int rows = std::max(1, rowsOnPage[i]);
        // The last page keeps its predecessor's spacing, but never runs off
        // the page when it holds more rows than that page did.
        if (n >= 2 && i == n - 1) rows = std::max(rows, std::max(1, rowsOnPage[i - 1]));
        pitch.push_back(room / rows);
    }
    return pitch;
}

SheetPlan PlanSheet(SheetMeasure& m, const PageBox& box, const std::vector<SheetQuestion>& questions) {
    SheetPlan plan;
    for (const SheetQuestion& q : questions) {
        plan.questions.push_back(PlanQuestion(m, box, q));
        plan.totalRows += plan.questions.back().rows;
    }
    plan.pages = PageCount(box, plan.totalRows, m.height("X"));
    Distribute(plan.questions, plan.totalRows, plan.pages, plan.rowsOnPage);
    plan.rowPitch = RowPitches(box, plan.rowsOnPage);
    return plan;
}

} // namespace mcqsheet
