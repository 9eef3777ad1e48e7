#include "worksheets/FindItSheet.h"
#include "shell/TextFitting.h"
#include "worksheets/PrintServices.h"
#include "worksheets/SheetFields.h"
#include "wordgames/FindItRules.h"
#include "platform/Basic.h"
#include <algorithm>
#include <cmath>

namespace findit {

QList<QByteArray> WrapFindItQuestion(const QByteArray& q, double limit, const TextWidth& width, int maxLines) {
    QList<QByteArray> lines;
    if (maxLines <= 0) return lines;
    if (HoldsLineBreak(q)) {
        // Each line of a question of several lines starts a line.
        // A blank line inside it keeps its row, as the lines around it do.
        for (const QByteArray& own : OwnLines(q)) {
            if (lines.size() >= maxLines) break;
            if (own.isEmpty()) lines.push_back(QByteArray());
            else lines += WrapFindItQuestion(own, limit, width, maxLines - int(lines.size()));
        }
        return lines;
    }
    // A line runs on a character at a time while it stays narrower than
    // the limit; where the first character too many lies is found by
    // doubling strides and halving (a line only grows with its characters),
    // so that a line costs a few measures, not one for every character.
    const int n = int(q.size());
    int s = 1;      // first character of the line (1-based)
    int last = 0;   // the character that ended the line before
    int k = 1;      // the next character to add
    auto over = [&](int upTo) { return !(width(q.mid(s - 1, upTo - s + 1)) < limit); };
    while (k <= n) {
        int found = n + 1;   // the first character that does not fit
        if (over(k)) {
            found = k;
        } else {
            int ok = k;
            for (int step = 1; ok < n; step *= 2) {
                const int t = std::min(ok + step, n);
                if (over(t)) {
                    found = t;
                    break;
                }
                ok = t;
            }
            while (found <= n && found - ok > 1) {
                const int mid = ok + (found - ok) / 2;
                (over(mid) ? found : ok) = mid;
            }
        }
        if (found > n) break;
        k = found;
        // The last blank since the character that ended the line before.
        int b = 0;
        for (int i = k; i > last; --i)
            if (q[i - 1] == ' ') {
                b = i;
                break;
            }
        if (b == 0) b = k - 1;
        lines.push_back(q.mid(s - 1, std::max(0, b - s + 1)));
        if (lines.size() >= maxLines) return lines;
        if (b == n) return lines;
        s = b + 1;
        last = k;
        k = k + 1;
    }
    if (s <= n) lines.push_back(q.mid(s - 1));
    return lines;
}

namespace {
// The text's rows up to its last row of words: line ends after its last
// words hold no row. (An empty first row stays: a first word wider than a
// row leaves one, as the text's layout does everywhere.) A text without
// words keeps its first row.
struct TextSpan {
    std::vector<bool> rows;   // as measured, the whole text when it takes more than the rows asked
    int count = 0;
};
TextSpan textSpanAt(const FindItMeasures& m, int most) {
    TextSpan t;
    t.rows = m.textRows(most);
    // Rows past `most` may stand for rows laid out no further, empty ones
    // among them: only the whole text tells how many hold words.
    if (int(t.rows.size()) > most) t.rows = m.textRows(std::numeric_limits<int>::max() - 1);
    const int n = int(t.rows.size());
    int end = n;
    while (end > 0 && !t.rows[size_t(end - 1)]) --end;
    if (end == 0) end = std::min(n, 1);
    t.count = end;
    return t;
}

// Questions in order onto pages of R rows, page 1 starting with the text.
// False when questions are left over after `pages` pages.
bool allotFindItRows(FindItPagePlan& plan, int textRows, int rowsPerPage, int pages) {
    plan.pageRows.assign(size_t(pages), 0);
    plan.firstQuestion.assign(size_t(pages), -1);
    plan.pageRows[0] = textRows;
    const int n = int(plan.questionRows.size());
    int q = 0;
    for (int p = 0; p < pages && q < n; ++p) {
        while (q < n && plan.questionRows[size_t(q)] <= rowsPerPage - plan.pageRows[size_t(p)]) {
            if (plan.firstQuestion[size_t(p)] < 0) plan.firstQuestion[size_t(p)] = q;
            plan.pageRows[size_t(p)] += plan.questionRows[size_t(q)];
            ++q;
        }
    }
    return q >= n;
}

// A text longer than page 1 holds, at the smallest size: its rows over as
// many pages as they take, each page ending after its last row of words
// and then its empty row (rows left empty by line ends at a page's end or
// start go with the page break), the questions after them in order on
// pages of pageMost rows.
void planLongText(FindItPagePlan& plan, const std::vector<bool>& rows, int pageMost) {
    const int textMost = pageMost - 1;
    int n = int(rows.size());
    while (n > 0 && !rows[size_t(n - 1)]) --n;
    plan.pageRows.clear();
    plan.firstQuestion.clear();
    plan.firstTextRow.clear();
    plan.textRowsOn.clear();
    int start = 0;
    while (start < n || plan.pageRows.empty()) {
        int end = std::min(start + textMost, n);
        while (end > start + 1 && !rows[size_t(end - 1)]) --end;
        plan.firstTextRow.push_back(start);
        plan.textRowsOn.push_back(end - start);
        plan.pageRows.push_back(end - start + 1);
        plan.firstQuestion.push_back(-1);
        start = end;
        while (start < n && !rows[size_t(start)]) ++start;
    }
    plan.textPages = int(plan.pageRows.size());
    for (int q = 0; q < int(plan.questionRows.size()); ++q) {
        const int need = plan.questionRows[size_t(q)];
        if (need > pageMost - plan.pageRows.back()) {
            plan.pageRows.push_back(0);
            plan.firstQuestion.push_back(-1);
            plan.firstTextRow.push_back(n);
            plan.textRowsOn.push_back(0);
        }
        if (plan.firstQuestion.back() < 0) plan.firstQuestion.back() = q;
        plan.pageRows.back() += need;
    }
    plan.pages = int(plan.pageRows.size());
    plan.rowsPerPage = pageMost;
}
} // namespace

int FindItQuestionRows(const FindItMeasures& m, int questionCount, int pageMost, FindItPagePlan& plan) {
    plan.questionRows.assign(size_t(questionCount), 0);
    plan.cut.assign(size_t(questionCount), false);
    int total = 0;
    for (int q = 0; q < questionCount; ++q) {
        int rows = 2 * std::max(1, m.questionLines(q));
        if (rows > pageMost) {
            rows = pageMost;
            plan.cut[size_t(q)] = true;
        }
        plan.questionRows[size_t(q)] = rows;
        total += rows;
    }
    return total;
}

double FindItSmallestSize(double printScale) {
    const double largest = 16 * printScale;
    return largest - StepsWhileAbove(largest, 1, 9 * printScale);
}

int FindItPageMost(double contentHeight, double printScale, double smallestTextHeight) {
    const double room = contentHeight - 400 * printScale;
    return std::max(2, int(std::floor(room / (1.25 * smallestTextHeight))));
}

int FindItMostLines(double contentHeight, double printScale, double smallestTextHeight) {
    return FindItPageMost(contentHeight, printScale, smallestTextHeight) / 2 + 1;
}

FindItPagePlan PlanFindItPages(const FindItMeasures& m, int questionCount, double contentHeight, double printScale) {
    FindItPagePlan plan;
    const double ps = printScale;
    const double room = contentHeight - 400 * ps;
    const double largest = 16 * ps, smallest = FindItSmallestSize(ps);
    // The most rows a page takes at the smallest size: a question taller
    // than that is cut at its page's bottom, so that the plan always ends;
    // page 1 holds the text when it is at most one row less (its empty row).
    m.setSize(smallest);
    const int pageMost = FindItPageMost(contentHeight, ps, m.textHeight());
    const int textMost = pageMost - 1;
    {
        const TextSpan text = textSpanAt(m, textMost);
        if (text.count > textMost) {
            FindItQuestionRows(m, questionCount, pageMost, plan);
            plan.fontSize = smallest;
            planLongText(plan, text.rows, pageMost);
            return plan;
        }
    }
    plan.textPages = 1;

    // The plan at one size over `pages` pages, when it fits.
    auto planAt = [&](double size, int pages) {
        m.setSize(size);
        const double th = m.textHeight();
        const TextSpan text = textSpanAt(m, textMost);
        if (text.count > textMost) return false;   // page 1 cannot take the text at this size
        const int textRows = text.count + 1;        // and its empty row
        const int total = textRows + FindItQuestionRows(m, questionCount, pageMost, plan);
        // Page 1 holds the whole text whatever the share: its rows count too.
        int rowsPerPage = std::max({1, (total + pages - 1) / pages, textRows});
        for (;;) {
            if (1.25 * th > room / rowsPerPage) return false;   // rows too low: smaller font or another page
            if (allotFindItRows(plan, textRows, rowsPerPage, pages)) {
                // Pages the questions did not reach are not printed.
                int used = pages;
                while (used > 1 && plan.pageRows[size_t(used - 1)] == 0) --used;
                plan.pageRows.resize(size_t(used));
                plan.firstQuestion.resize(size_t(used));
                plan.firstTextRow.assign(size_t(used), 0);
                plan.textRowsOn.assign(size_t(used), 0);
                plan.textRowsOn[0] = text.count;
                plan.fontSize = size;
                plan.pages = used;
                plan.rowsPerPage = rowsPerPage;
                return true;
            }
            ++rowsPerPage;
        }
    };
    // On each number of pages the size from the largest down a point at a
    // time while above the smallest, then one page more; bounded as before
    // by 100000 sizes tried one by one.
    const int steps = StepsWhileAbove(largest, 1, 9 * ps);
    for (long long pages = 1; (pages - 1) * (steps + 1) < 100000; ++pages) {
        const double size =
            FirstFittingSize(largest, 1, steps, [&](double s) { return planAt(s, int(pages)); });
        if (planAt(size, int(pages))) return plan;
    }
    // Not reached for any real sheet: one question a page at the smallest size.
    m.setSize(smallest);
    FindItQuestionRows(m, questionCount, pageMost, plan);
    plan.fontSize = smallest;
    planLongText(plan, m.textRows(std::numeric_limits<int>::max() - 1), pageMost);
    return plan;
}

void PrintFindItPages(const FindItPagePlan& plan, const std::function<void(int row, double top, double rowHeight)>& textRow,
                      const std::function<QList<QByteArray>(int question)>& questionLines) {
    PrintSurface& p = printing::Printer();
    const double PS = PrintScale;
    const double room = PageContentHeight - 400 * PS;
    const int count = int(plan.questionRows.size());
    for (int pg = 0; pg < plan.pages; ++pg) {
        StartSheetPage(pg + 1, plan.pages);
        p.setFontSize(plan.fontSize);
        const int used = plan.pageRows[size_t(pg)];
        if (used <= 0) continue;
        // The page's rows spread over its whole height.
        const double rh = room / used;
        auto top = [&](int q) { return PageContentTop + 200 * PS + (q - 1) * rh; };
        int q = 1;
        if (pg < plan.textPages) {
            const int first = plan.firstTextRow[size_t(pg)];
            for (int r = first; r < first + plan.textRowsOn[size_t(pg)]; ++r) textRow(r, top(q++), rh);
            ++q;   // the empty row after the text
        }
        const int firstHere = plan.firstQuestion[size_t(pg)];
        if (firstHere < 0) continue;
        int last = count;
        for (int later = pg + 1; later < plan.pages; ++later)
            if (plan.firstQuestion[size_t(later)] >= 0) {
                last = plan.firstQuestion[size_t(later)];
                break;
            }
        for (int k = firstHere; k < last && q <= used; ++k) {
            p.setFontSize(plan.fontSize);
            PrintRowAt(600 * PS, top(q), rh, QByteArray::number(k + 1) + ".");
            const QList<QByteArray> lines = questionLines(k);
            // An empty question keeps the two rows it was counted.
            if (lines.isEmpty()) q += 2;
            for (const QByteArray& line : lines) {
                // A question too tall for any page is cut at the page's bottom.
                if (q + 1 > used) break;
                p.setFontSize(plan.fontSize);
                if (!line.isEmpty()) PrintRowAt(1200 * PS, top(q), rh, line);
                ++q;
                p.Line(1200 * PS, top(q) + 0.8 * rh, PageRightEdge - 200 * PS, top(q) + 0.8 * rh, true);
                ++q;
            }
        }
    }
}

int UsableFindPairs(const std::vector<QByteArray>& questions, const std::vector<QByteArray>& answers) {
    return int(wordgames::UsableFindPairIndexes(questions, answers).size());
}

QList<QByteArray> SheetFindQuestions(int storedCount, const std::vector<QByteArray>& questions,
                                     const std::vector<QByteArray>& answers) {
    QList<QByteArray> out;
    for (int i : wordgames::UsableFindPairIndexes(questions, answers)) {
        // Slots past a binary file's count are not the file's.
        if (storedCount > 0 && i > storedCount) break;
        out << SheetField(questions[size_t(i)]);
    }
    return out;
}

QList<QByteArray> FindItQuestionOrder(const QList<QByteArray>& questions, bool keepOrder) {
    if (keepOrder) return questions;
    const int n = int(questions.size());
    QList<QByteArray> out;
    std::vector<bool> drawn(size_t(n), false);
    for (int i = 0; i < n; ++i) {
        int r;
        do r = basic::Random::below(n);
        while (drawn[size_t(r)]);
        drawn[size_t(r)] = true;
        out << questions[r];
    }
    return out;
}

} // namespace findit
