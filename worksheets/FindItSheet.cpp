#include "worksheets/FindItSheet.h"
#include "shell/TextFitting.h"
#include "worksheets/PrintServices.h"
#include "platform/Basic.h"
#include <algorithm>
#include <cmath>

namespace findit {

QList<QByteArray> WrapFindItQuestion(const QByteArray& q, double limit, const TextWidth& width, int maxLines) {
    QList<QByteArray> lines;
    if (maxLines <= 0) return lines;
    if (HoldsLineBreak(q)) {
        // Each line of a question of several lines starts a line.
        for (const QByteArray& own : OwnLines(q))
            if (lines.size() < maxLines) lines += WrapFindItQuestion(own, limit, width, maxLines - int(lines.size()));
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
} // namespace

int FindItQuestionRows(const FindItMeasures& m, int questionCount, int pageMost, FindItPagePlan& plan) {
    plan.questionRows.assign(size_t(questionCount), 0);
    plan.cut.assign(size_t(questionCount), false);
    int total = m.textRows();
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
    const double largest = 16 * ps, smallest = 9 * ps;
    // The most rows a page takes at the smallest size: a question taller
    // than that is cut at its page's bottom, so that the plan always ends.
    m.setSize(smallest);
    const int pageMost = FindItPageMost(contentHeight, ps, m.textHeight());

    // The plan at one size over `pages` pages, when it fits.
    auto planAt = [&](double size, int pages) {
        m.setSize(size);
        const double th = m.textHeight();
        const int textRows = m.textRows();
        const int total = FindItQuestionRows(m, questionCount, pageMost, plan);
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
    const int steps = StepsWhileAbove(largest, 1, smallest);
    for (long long pages = 1; (pages - 1) * (steps + 1) < 100000; ++pages) {
        const double size =
            FirstFittingSize(largest, 1, steps, [&](double s) { return planAt(s, int(pages)); });
        if (planAt(size, int(pages))) return plan;
    }
    // Not reached for any real sheet: one question a page at the smallest size.
    plan.fontSize = smallest;
    plan.pages = std::max(1, questionCount);
    plan.rowsPerPage = pageMost;
    allotFindItRows(plan, 0, pageMost, plan.pages);
    return plan;
}

int UsableFindPairs(const std::vector<QByteArray>& questions, const std::vector<QByteArray>& answers) {
    for (int i = 1; i <= 16; ++i) {
        const QByteArray q = size_t(i) < questions.size() ? questions[size_t(i)] : QByteArray();
        const QByteArray a = size_t(i) < answers.size() ? answers[size_t(i)] : QByteArray();
        if (basic::Trim(q).isEmpty() || basic::Trim(a).isEmpty()) return i - 1;
    }
    return 16;
}

QList<QByteArray> SheetFindQuestions(int storedCount, const std::vector<QByteArray>& questions,
                                     const std::vector<QByteArray>& answers) {
    const int count = storedCount > 0 ? storedCount : UsableFindPairs(questions, answers);
    QList<QByteArray> out;
    for (int i = 1; i <= count && size_t(i) < questions.size(); ++i) out << questions[size_t(i)];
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
