#include "worksheets/FindItSheet.h"

namespace finditsheet {

QList<QByteArray> WrapQuestion(const QByteArray& question, double limit, const Width& width) {
    QList<QByteArray> lines;
    QByteArray running;
    int start = 0;   // 0-based start of the current line
    int blank = -1;  // 0-based last blank inside the current line
    const int n = static_cast<int>(question.size());
    for (int i = 0; i < n; ++i) {
        const char c = question[i];
        if (c == ' ') blank = i;
        if (width(running + c) < limit) {
            running += c;
            continue;
        }
        int b = blank >= start ? blank : i - 1;
        if (b < start) b = i;  // one character wider than the line
        lines << question.mid(start, b - start + 1);
        if (b >= n - 1) {
            running.clear();
            start = n;
        } else if (b == i) {
            running.clear();
            start = b + 1;
        } else {
            start = b + 1;
            running = question.mid(start, i - start + 1);
        }
        blank = -1;
    }
    if (!running.isEmpty()) lines << running;
    return lines;
}

Allotment AllotRows(int textRows, const QList<int>& questionRows, int pages, int rowsPerPage) {
    Allotment a;
    a.rowsPerPage = qMax(1, rowsPerPage);
    pages = qMax(1, pages);
    for (;;) {
        a.pageRows = QList<int>(pages, 0);
        a.pageQuestions = QList<QList<int>>(pages);
        a.pageRows[0] = textRows;
        int p = 0, q = 0;
        while (q < questionRows.size() && p < pages) {
            if (questionRows[q] <= a.rowsPerPage - a.pageRows[p]) {
                a.pageRows[p] += questionRows[q];
                a.pageQuestions[p] << q;
                ++q;
            } else {
                ++p;
            }
        }
        // Ends at the latest when R holds the text and every question on page 1.
        if (q >= questionRows.size()) return a;
        ++a.rowsPerPage;
    }
}

} // namespace finditsheet
