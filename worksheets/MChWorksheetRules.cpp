#include "worksheets/MChWorksheetRules.h"
#include "platform/Label.h"
#include "platform/Basic.h"
#include "shell/ModuleState.h"
#include "shell/TextFitting.h"
#include "worksheets/PrintServices.h"
#include <algorithm>
#include <cmath>

namespace mcqsheet {

QByteArray AnswerPrefix(int position) {
    if (position < 0 || position > 9) return {};
    return QByteArray(1, char('a' + position)) + ") ";
}

QByteArray SheetInstruction(const QByteArray& title) { return title.isEmpty() ? UI(229) : title; }

QByteArray SheetFooter(const QByteArray& programTitle, const QByteArray& openedFileName) {
    return openedFileName.isEmpty() ? programTitle : programTitle + " - " + openedFileName;
}

std::vector<QByteArray> AnswerPieces(const SheetQuestion& q) {
    std::vector<QByteArray> pieces;
    // A break before or after an answer's text holds no line of it.
    for (size_t i = 0; i < q.answers.size(); ++i)
        pieces.push_back(AnswerPrefix(int(i)) + WithoutOuterBlankLines(q.answers[i]));
    return pieces;
}

double WidthLimit(const PageBox& box, bool hasPicture) {
    const double ps = box.printScale;
    return box.contentWidth - 800 * ps - (hasPicture ? 1600 * ps : 0);
}

namespace {
// The sheet's measure for the shared line search: one font, set by the caller.
class LineMeasure : public TextMeasure {
public:
    explicit LineMeasure(SheetMeasure& m) : m_(m) {}
    void setBold(bool) override {}
    void setSize(double) override {}
    double width(const QByteArray& text) override { return m_.width(text); }
    double height(const QByteArray& text) override { return m_.height(text); }

private:
    SheetMeasure& m_;
};

// How many characters of text from `from` (0-based) are not wider than
// room: bracketed by doubling, then bisected, so that a long text costs
// no more than twice what fits.
qsizetype lengthWithin(SheetMeasure& m, const QByteArray& text, qsizetype from, double room) {
    const qsizetype rest = text.size() - from;
    auto fits = [&](qsizetype n) { return !(m.width(text.mid(from, n)) > room); };
    qsizetype lo = 0, hi = 0;
    for (qsizetype n = 64;; n *= 2) {
        if (n >= rest) {
            if (fits(rest)) return rest;
            hi = rest;
            break;
        }
        if (!fits(n)) {
            hi = n;
            break;
        }
        lo = n;
    }
    while (hi - lo > 1) {
        const qsizetype mid = lo + (hi - lo) / 2;
        if (fits(mid)) lo = mid;
        else hi = mid;
    }
    return lo;
}

// An answer wider than the column in lines narrower than it, at most
// `most` of them: broken at the last blank that lets a line fit, or inside
// a word that alone is wider than the column. The prefix keeps its answer.
std::vector<QByteArray> wrapPiece(SheetMeasure& m, const QByteArray& piece, double w, int most) {
    const long long prefix = AnswerPrefix(0).size();
    LineMeasure lm(m);
    std::vector<QByteArray> lines;
    const long long len = piece.size();
    long long start = 1;   // 1-based, as the line search counts
    while (start <= len && int(lines.size()) < most) {
        if (!lines.empty())
            while (start <= len && piece[qsizetype(start - 1)] == ' ') ++start;
        if (start > len) break;
        if (NarrowerThan(lm, piece, start, w)) {
            lines.push_back(piece.mid(qsizetype(start - 1)));
            break;
        }
        const long long blank = LastBlankThatFits(lm, piece, start, len, w);
        if (blank > (lines.empty() ? prefix : start)) {
            lines.push_back(piece.mid(qsizetype(start - 1), qsizetype(blank - start)));
            start = blank + 1;
            continue;
        }
        const qsizetype n = std::max<qsizetype>(1, lengthWithin(m, piece, qsizetype(start - 1), w));
        lines.push_back(piece.mid(qsizetype(start - 1), n));
        start += n;
    }
    return lines;
}
} // namespace

QByteArray PartWithin(SheetMeasure& m, const QByteArray& line, double room) {
    const qsizetype n = lengthWithin(m, line, 0, room);
    return n >= line.size() ? line : line.left(std::max<qsizetype>(1, n));
}

std::vector<AnswerPiece> LayOutAnswers(SheetMeasure& m, const std::vector<QByteArray>& pieces, double w,
                                       int maxRows) {
    LineMeasure lm(m);
    std::vector<AnswerPiece> out;
    int row = 0;
    QByteArray line;
    // An answer of several lines takes rows of its own: each of its lines
    // starts a row (wrapped inside the column when wider), and the next
    // answer starts below it.
    bool ownRows = false;
    for (const QByteArray& piece : pieces) {
        if (row >= maxRows) break;
        if (ownRows || HoldsLineBreak(piece)) {
            if (!out.empty() && ++row >= maxRows) break;
            ownRows = HoldsLineBreak(piece);
            const QList<QByteArray> own = OwnLines(piece);
            for (qsizetype k = 0; k < own.size() && row < maxRows; ++k) {
                if (k > 0) ++row;
                std::vector<QByteArray> lines{own[k]};
                if (!NarrowerThan(lm, own[k], 1, w)) lines = wrapPiece(m, own[k], w, maxRows - row);
                for (size_t i = 0; i < lines.size(); ++i) {
                    if (i > 0) ++row;
                    out.push_back({row, 0, lines[i]});
                }
            }
            line.clear();
            if (!ownRows && !out.empty()) {
                // One line: the next answer may share it, as after any other.
                out.back().text += AnswerGap;
                line = out.back().text;
            }
            continue;
        }
        const QByteArray joined = line + piece;
        if (NarrowerThan(lm, joined, 1, w)) {
            out.push_back({row, m.width(line), piece + AnswerGap});
            line = joined + AnswerGap;
            continue;
        }
        if (++row >= maxRows) break;
        if (!WiderThan(lm, piece, w)) {
            out.push_back({row, 0, piece + AnswerGap});
            line = piece + AnswerGap;
            continue;
        }
        // Wider than the column: wrapped inside it, the next answer free to
        // share its last line.
        const std::vector<QByteArray> lines = wrapPiece(m, piece, w, maxRows - row);
        for (size_t i = 0; i < lines.size(); ++i) {
            if (i > 0) ++row;
            out.push_back({row, 0, i + 1 == lines.size() ? lines[i] + AnswerGap : lines[i]});
        }
        line = lines.back() + AnswerGap;
    }
    return out;
}

int AnswerLines(SheetMeasure& m, const std::vector<QByteArray>& pieces, double w, int maxRows) {
    const std::vector<AnswerPiece> laid = LayOutAnswers(m, pieces, w, maxRows);
    return laid.empty() ? 1 : laid.back().row + 1;
}

int PageRows(const PageBox& box, double th) {
    if (!(th > 0)) return 1 << 30;
    const double rows = std::floor((box.contentHeight - 400 * box.printScale) / (1.25 * th));
    return rows > double(1 << 30) ? 1 << 30 : std::max(2, int(rows));
}

QuestionPlan PlanQuestion(SheetMeasure& m, const PageBox& box, const SheetQuestion& q) {
    QuestionPlan p;
    p.widthLimit = WidthLimit(box, q.hasPicture);
    const double w = p.widthLimit;
    // Each line of a question of several lines takes the rows its width does.
    p.questionLines = 0;
    for (const QByteArray& line : OwnLines(WithoutOuterBlankLines(q.text)))
        p.questionLines += w > 0 ? int(basic::Int(m.width(line) / w)) + 1 : 1;
    const std::vector<QByteArray> pieces = AnswerPieces(q);
    const double th = m.height("X");
    const int most = PageRows(box, th);
    p.answerLines = AnswerLines(m, pieces, w, most);
    if (p.questionLines + p.answerLines > most) {
        // Taller than a page can ever show: cut to one page.
        p.questionLines = std::min(p.questionLines, std::max(most - p.answerLines, most / 2));
        p.answerLines = std::min(p.answerLines, most - p.questionLines);
    }
    p.rows = p.questionLines + p.answerLines;
    if (q.hasPicture) {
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

double Distribute(std::vector<QuestionPlan>& qs, int totalRows, int& pages, std::vector<int>& rowsOnPage) {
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
            return c;
        }
        ++pages;
    }
}

std::vector<double> RowPitches(const PageBox& box, const std::vector<int>& rowsOnPage, double share) {
    const double room = box.contentHeight - 400 * box.printScale;
    std::vector<double> pitch;
    const size_t n = rowsOnPage.size();
    for (size_t i = 0; i < n; ++i) {
        double rows = std::max(1, rowsOnPage[i]);
        // The last page keeps its predecessor's spacing, but never runs off
        // the page when it holds more rows than that page did. A page given
        // to one question over the share is packed tighter than the sheet:
        // its spacing would print the last page's rows over each other.
        if (n >= 2 && i == n - 1) rows = std::max(rows, std::min(double(std::max(1, rowsOnPage[i - 1])), share));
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
    plan.share = Distribute(plan.questions, plan.totalRows, plan.pages, plan.rowsOnPage);
    plan.rowPitch = RowPitches(box, plan.rowsOnPage, plan.share);
    return plan;
}

} // namespace mcqsheet
