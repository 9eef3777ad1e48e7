#include "common/TestRegistry.h"
#include "worksheets/FindItSheet.h"
#include <QRandomGenerator>
#include <QTest>
#include <cmath>
#include <limits>

using namespace findit;

namespace {
// Every character 100 twips wide.
double findItCharWidth(const QByteArray& s) { return 100.0 * double(s.size()); }

// A sheet whose text height is 25 twips a point; questions of fixed line
// counts at every size. textRows: the text's rows with the empty row after it.
struct FindItFixture {
    double size = 0;
    int textRows = 5;
    std::vector<int> lines;
    FindItMeasures measures() {
        FindItMeasures m;
        m.setSize = [this](double s) { size = s; };
        m.textHeight = [this] { return 25 * size; };
        m.textRows = [this](int) { return std::vector<bool>(size_t(textRows - 1), true); };
        m.questionLines = [this](int q) { return lines[size_t(q)]; };
        return m;
    }
};

void checkPlan(const FindItPagePlan& plan, int questions, int textRows, double room) {
    QVERIFY(plan.pages >= 1);
    QCOMPARE(int(plan.pageRows.size()), plan.pages);
    QCOMPARE(plan.pageRows[0] >= textRows, true);
    // Rows are tall enough and no page holds more than the plan allows.
    QVERIFY(1.25 * 25 * plan.fontSize <= room / plan.rowsPerPage + 1e-9);
    int next = 0, total = 0;
    for (int p = 0; p < plan.pages; ++p) {
        QVERIFY(plan.pageRows[size_t(p)] <= std::max(plan.rowsPerPage, p == 0 ? textRows : 0));
        if (plan.firstQuestion[size_t(p)] >= 0) {
            QCOMPARE(plan.firstQuestion[size_t(p)], next);   // in order, none left out
            int rows = p == 0 ? textRows : 0;
            while (next < questions && rows + plan.questionRows[size_t(next)] <= plan.pageRows[size_t(p)])
                rows += plan.questionRows[size_t(next++)];
        }
        total += plan.pageRows[size_t(p)];
    }
    QCOMPARE(next, questions);
    QVERIFY(total >= textRows);
}

// The plan as it was made: every size from 16 points down a point at a time
// on one page, then on two, and so on.
bool steppedAllot(FindItPagePlan& plan, int textRows, int rowsPerPage, int pages) {
    plan.pageRows.assign(size_t(pages), 0);
    plan.firstQuestion.assign(size_t(pages), -1);
    plan.pageRows[0] = textRows;
    const int n = int(plan.questionRows.size());
    int q = 0;
    for (int p = 0; p < pages && q < n; ++p)
        while (q < n && plan.questionRows[size_t(q)] <= rowsPerPage - plan.pageRows[size_t(p)]) {
            if (plan.firstQuestion[size_t(p)] < 0) plan.firstQuestion[size_t(p)] = q;
            plan.pageRows[size_t(p)] += plan.questionRows[size_t(q)];
            ++q;
        }
    return q >= n;
}

FindItPagePlan steppedFindItPlan(const FindItMeasures& m, int questionCount, double contentHeight, double ps) {
    FindItPagePlan plan;
    const double room = contentHeight - 400 * ps;
    const double largest = 16 * ps, smallest = 9 * ps;
    // A question is cut at the rows a page holds at the smallest size tried.
    double smallestTried = largest;
    while (smallestTried > smallest + 1e-9) smallestTried -= 1;
    m.setSize(smallestTried);
    const int pageMost = std::max(2, int(std::floor(room / (1.25 * m.textHeight()))));
    double size = largest;
    int pages = 1;
    for (int round = 0; round < 100000; ++round) {
        m.setSize(size);
        const double th = m.textHeight();
        const int textRows = int(m.textRows(std::numeric_limits<int>::max() - 1).size()) + 1;
        const int total = textRows + FindItQuestionRows(m, questionCount, pageMost, plan);
        for (int rowsPerPage = std::max(1, (total + pages - 1) / pages);; ++rowsPerPage) {
            if (1.25 * th > room / rowsPerPage) break;
            if (steppedAllot(plan, textRows, rowsPerPage, pages)) {
                int used = pages;
                while (used > 1 && plan.pageRows[size_t(used - 1)] == 0) --used;
                plan.pageRows.resize(size_t(used));
                plan.firstQuestion.resize(size_t(used));
                plan.fontSize = size;
                plan.pages = used;
                plan.rowsPerPage = rowsPerPage;
                return plan;
            }
        }
        if (size > smallest) size -= 1;
        else {
            ++pages;
            size = largest;
        }
    }
    return plan;
}

// Questions whose lines grow with the size: `chars` characters at 60
// twips a point per character on a 6000 twips line.
struct GrowingFixture {
    double size = 0;
    int textRows = 5;
    std::vector<int> chars;
    FindItMeasures measures() {
        FindItMeasures m;
        m.setSize = [this](double s) { size = s; };
        m.textHeight = [this] { return 25 * size; };
        m.textRows = [this](int) { return std::vector<bool>(size_t(textRows - 1 + int(size) / 4), true); };
        m.questionLines = [this](int q) { return int(std::ceil(chars[size_t(q)] * 60 * size / 6000.0)); };
        return m;
    }
};
// A question wrapped as the sheet first did it, a character at a time: a
// character joins the line while the line with it is narrower than the
// limit; the line then ends after its last blank since the line before
// ended, or before the character.
QList<QByteArray> wrappedCharByChar(const QByteArray& q, double limit, const TextWidth& width) {
    QList<QByteArray> lines;
    const int n = int(q.size());
    QByteArray running;
    int s = 1, b = 0;
    for (int k = 1; k <= n; ++k) {
        const char ch = q[k - 1];
        if (ch == ' ') b = k;
        if (width(running + ch) < limit) {
            running += ch;
            continue;
        }
        if (b == 0) b = k - 1;
        lines.push_back(q.mid(s - 1, std::max(0, b - s + 1)));
        if (b == n) running.clear();
        else if (b == k) {
            running.clear();
            s = b + 1;
        } else {
            s = b + 1;
            running = q.mid(s - 1, k - s + 1);
        }
        b = 0;
    }
    if (!running.isEmpty()) lines.push_back(running);
    return lines;
}

// Text rows given as the sheets give them: "w" a row of words, "-" an
// empty row; a text of more than `most` rows is laid out only until then,
// cut after its last row of words and told as more than `most` by rows of
// words that stand for the rest.
std::vector<bool> rowsAsMeasured(const QByteArray& rows, int most) {
    std::vector<bool> out;
    for (char c : rows) out.push_back(c == 'w');
    if (int(out.size()) <= most) return out;
    out.resize(size_t(most));
    while (!out.empty() && !out.back()) out.pop_back();
    out.resize(size_t(most) + 1, true);
    return out;
}

// Letters of different widths: 60 to 160 twips.
double unevenWidth(const QByteArray& s) {
    double w = 0;
    for (char c : s) w += c == ' ' ? 50 : 60 + 4 * ((c - 'a') % 26);
    return w;
}
// Two plans alike in size, pages and where each row and question goes.
void comparePlans(const FindItPagePlan& got, const FindItPagePlan& want) {
    QCOMPARE(got.fontSize, want.fontSize);
    QCOMPARE(got.pages, want.pages);
    QCOMPARE(got.rowsPerPage, want.rowsPerPage);
    QVERIFY(got.pageRows == want.pageRows);
    QVERIFY(got.firstQuestion == want.firstQuestion);
    QVERIFY(got.questionRows == want.questionRows);
}

} // namespace

class FindItSheetTest : public QObject {
    Q_OBJECT
private slots:
    void questionWrap_data() {
        QTest::addColumn<QByteArray>("question");
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::newRow("fits") << QByteArray("short one") << QList<QByteArray>{"short one"};
        QTest::newRow("breaks after the last blank") << QByteArray("the cat sat on the mat")
                                                   << QList<QByteArray>{"the cat ", "sat on ", "the mat"};
        QTest::newRow("a blank that does not fit") << QByteArray("abcdefghi jk")
                                                 << QList<QByteArray>{"abcdefghi ", "jk"};
        QTest::newRow("a long word breaks inside") << QByteArray("abcdefghijklmnopqrstuvwxy")
                                                 << QList<QByteArray>{"abcdefghi", "jklmnopqr", "stuvwxy"};
        QTest::newRow("empty") << QByteArray() << QList<QByteArray>{};
    }
    void questionWrap() {
        QFETCH(QByteArray, question);
        QFETCH(QList<QByteArray>, lines);
        const QList<QByteArray> got = WrapFindItQuestion(question, 1000, findItCharWidth);
        QCOMPARE(got, lines);
        QCOMPARE(got.join(), question);   // nothing lost, nothing doubled
        for (const QByteArray& l : got) QVERIFY(findItCharWidth(l) < 1000 || l.endsWith(' '));
    }

    // A question is wrapped as a character at a time wraps it (words of
    // every length, runs of blanks, words wider than a line), measuring a
    // few times a line rather than once a character: with the logarithm of
    // a line's length, which lines of thousands of characters tell from
    // strides that grow by one.
    void questionWrapAsCharacterByCharacter_data() {
        QTest::addColumn<int>("seed");
        QTest::addColumn<int>("longest");   // letters of a word at most
        QTest::addColumn<int>("fewest");    // words of a question: from
        QTest::addColumn<int>("words");     // and below
        QTest::addColumn<double>("limit");
        QTest::addColumn<int>("rounds");
        QTest::addColumn<int>("perLine");   // measures a line at most
        QTest::newRow("short words") << 1 << 8 << 1 << 80 << 3000.0 << 40 << 12;
        QTest::newRow("words up to a line and more") << 2 << 40 << 1 << 80 << 3000.0 << 40 << 12;
        QTest::newRow("long words") << 3 << 120 << 1 << 80 << 3000.0 << 40 << 12;
        // Up to 5000 characters a line: 2 x 13 measures and a few.
        QTest::newRow("lines of thousands of characters") << 4 << 8 << 3000 << 6000 << 300000.0 << 6 << 30;
    }
    void questionWrapAsCharacterByCharacter() {
        QFETCH(int, seed);
        QFETCH(int, longest);
        QFETCH(int, fewest);
        QFETCH(int, words);
        QFETCH(double, limit);
        QFETCH(int, rounds);
        QFETCH(int, perLine);
        QRandomGenerator random(static_cast<quint32>(seed));
        for (int round = 0; round < rounds; ++round) {
            QByteArray q;
            const int count = random.bounded(fewest, words);
            for (int w = 0; w < count; ++w) {
                q += QByteArray(random.bounded(0, 3), ' ');
                for (int k = random.bounded(1, longest + 1); k > 0; --k) q += char('a' + random.bounded(26));
            }
            long long measures = 0;
            const TextWidth counted = [&](const QByteArray& t) {
                ++measures;
                return unevenWidth(t);
            };
            const QList<QByteArray> got = WrapFindItQuestion(q, limit, counted);
            QCOMPARE(got, wrappedCharByChar(q, limit, unevenWidth));
            QVERIFY2(measures <= perLine * (got.size() + 1),
                     qPrintable(QStringLiteral("%1 measures for %2 lines of %3 characters")
                                    .arg(measures).arg(got.size()).arg(q.size())));
        }
    }

    // Each line of a question starts a line; a blank line between two keeps
    // its row (the sheet prints a writing line under it); blank lines
    // before the first line and after the last give none.
    void questionOwnLines_data() {
        QTest::addColumn<QByteArray>("question");
        QTest::addColumn<int>("maxLines");
        QTest::addColumn<QList<QByteArray>>("lines");
        const int all = std::numeric_limits<int>::max();
        QTest::newRow("two lines") << QByteArray("Who is Tom?\nWhere?") << all << QList<QByteArray>{"Who is Tom?", "Where?"};
        QTest::newRow("a blank line between, LF")
            << QByteArray("Who is Tom talking to?\n\nSECOND PART") << all
            << QList<QByteArray>{"Who is Tom talking to?", "", "SECOND PART"};
        QTest::newRow("a blank line between, CR LF")
            << QByteArray("Who is Tom?\r\n\r\nWhere?") << all << QList<QByteArray>{"Who is Tom?", "", "Where?"};
        QTest::newRow("a blank line between, CR")
            << QByteArray("Who is Tom?\r\rWhere?") << all << QList<QByteArray>{"Who is Tom?", "", "Where?"};
        QTest::newRow("two blank lines between")
            << QByteArray("Who?\n\n\nWhere?") << all << QList<QByteArray>{"Who?", "", "", "Where?"};
        QTest::newRow("a blank line between wrapped lines")
            << QByteArray("the cat sat on the mat and the dog\n\nsat on the rug") << all
            << QList<QByteArray>{"the cat sat on the mat and ", "the dog", "", "sat on the rug"};
        QTest::newRow("blank lines before and after give none")
            << QByteArray("\r\n\r\nWho?\n\nWhere?\r\n\r\n") << all << QList<QByteArray>{"Who?", "", "Where?"};
        QTest::newRow("a blank line counts to the most lines")
            << QByteArray("Who?\n\nWhere?\nWhen?") << 2 << QList<QByteArray>{"Who?", ""};
    }
    void questionOwnLines() {
        QFETCH(QByteArray, question);
        QFETCH(int, maxLines);
        QFETCH(QList<QByteArray>, lines);
        // Lines of up to 29 characters.
        QCOMPARE(WrapFindItQuestion(question, 3000, findItCharWidth, maxLines), lines);
    }

    void shortSheetIsOnePageAtSixteen() {
        FindItFixture f;
        f.lines = {1, 2, 1};
        const FindItPagePlan plan = PlanFindItPages(f.measures(), 3, 14000, 1.0);
        QCOMPARE(plan.pages, 1);
        QCOMPARE(plan.fontSize, 16.0);
        QCOMPARE(plan.pageRows[0], 5 + 8);
        QCOMPARE(plan.firstQuestion[0], 0);
        checkPlan(plan, 3, 5, 13600);
    }

    void fontShrinksBeforeAPageIsAdded() {
        FindItFixture f;
        f.lines = std::vector<int>(12, 1);   // 5 + 24 rows
        const FindItPagePlan plan = PlanFindItPages(f.measures(), 12, 14000, 1.0);
        QCOMPARE(plan.pages, 1);
        // 29 rows of 1.25 TH fit 13600 from 15 points down.
        QCOMPARE(plan.fontSize, 15.0);
        checkPlan(plan, 12, 5, 13600);
    }

    void manyLongQuestionsTakeMorePages() {
        FindItFixture f;
        f.lines = std::vector<int>(40, 3);
        const FindItPagePlan plan = PlanFindItPages(f.measures(), 40, 14000, 1.0);
        QVERIFY(plan.pages > 1);
        QVERIFY(plan.fontSize > 9.0);   // a page was added from 16 points again
        checkPlan(plan, 40, 5, 13600);
    }

    void noQuestionsPrintTheTextOnly() {
        FindItFixture f;
        const FindItPagePlan plan = PlanFindItPages(f.measures(), 0, 14000, 1.0);
        QCOMPARE(plan.pages, 1);
        QCOMPARE(plan.pageRows[0], 5);
        QCOMPARE(plan.firstQuestion[0], -1);
    }

    void overTallQuestionIsCutAndTheSheetEnds() {
        FindItFixture f;
        f.lines = {1, 400, 1};   // 800 rows never fit a page at 9 points
        const FindItPagePlan plan = PlanFindItPages(f.measures(), 3, 14000, 1.0);
        QVERIFY(plan.cut[1]);
        QVERIFY(!plan.cut[0] && !plan.cut[2]);
        const int pageMost = int(std::floor(13600 / (1.25 * 25 * 9)));
        QCOMPARE(plan.questionRows[1], pageMost);
        checkPlan(plan, 3, 5, 13600);
    }

    void printScaleScalesTheSizes() {
        FindItFixture f;
        f.lines = {1};
        const FindItPagePlan plan = PlanFindItPages(f.measures(), 1, 7000, 0.5);
        QCOMPARE(plan.fontSize, 8.0);
        QCOMPARE(plan.pages, 1);
    }

    // A text longer than page 1 holds at the smallest size: at that size,
    // every row of words on one page or another, once and in order, each
    // page's rows ending after a row of words and starting with one (rows
    // left empty by line ends between two pages go with the page break),
    // then one empty row, then every question in order on the pages after.
    // rows: "w" a row of words, "-" an empty row. Rows at 9 points: 48 a
    // page, 47 of text and its empty row.
    void longTextRunsOnInWholeRows_data() {
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<QList<int>>("questionLines");
        const QByteArray full(47, 'w');
        QTest::newRow("page 1 full, no question") << full + "w" << QList<int>{};
        QTest::newRow("one row past page 1") << full + "w" << QList<int>{1, 2, 1};
        QTest::newRow("empty rows where page 1 ends") << QByteArray(45, 'w') + "--" + QByteArray(10, 'w') << QList<int>{1};
        QTest::newRow("an empty row first on page 2") << full + "-" + QByteArray(10, 'w') << QList<int>{1, 1};
        QTest::newRow("an empty row last on page 1") << QByteArray(46, 'w') + "-" + QByteArray(10, 'w') << QList<int>{2};
        QTest::newRow("line ends after the text") << full + QByteArray(13, 'w') + "--" << QList<int>{1, 3};
        QTest::newRow("questions fill the last text page")
            << full + QByteArray(40, 'w') << QList<int>{1, 1, 1, 1, 2, 3};
        QByteArray three;
        for (int i = 0; i < 150; ++i) three += i % 10 == 9 ? '-' : 'w';
        QTest::newRow("three pages, paragraphs") << three << QList<int>{2, 2, 2, 2, 2};
        QTest::newRow("three pages of words") << QByteArray(130, 'w') << QList<int>{1, 1};
        QTest::newRow("many questions after") << full + QByteArray(20, 'w') << QList<int>(40, 2);
        // Around the end of the last text page: 47 - k rows left after k
        // rows of text and the empty row on page 2.
        QTest::newRow("a question with a row to spare") << full + QByteArray(42, 'w') << QList<int>{2};
        QTest::newRow("a question exactly fills the rows left") << full + QByteArray(43, 'w') << QList<int>{2};
        QTest::newRow("a question one row over the rows left") << full + QByteArray(44, 'w') << QList<int>{2};
        QTest::newRow("two questions exactly fill the rows left") << full + QByteArray(41, 'w') << QList<int>{1, 2};
        QTest::newRow("a one-line question in the last two rows") << full + QByteArray(45, 'w') << QList<int>{1};
        QTest::newRow("a one-line question and one row left") << full + QByteArray(46, 'w') << QList<int>{1};
    }
    void longTextRunsOnInWholeRows() {
        QFETCH(QByteArray, rows);
        QFETCH(QList<int>, questionLines);
        FindItFixture f;
        f.lines.assign(questionLines.begin(), questionLines.end());
        FindItMeasures m = f.measures();
        std::vector<bool> holds;
        for (char c : rows) holds.push_back(c == 'w');
        m.textRows = [&](int) { return holds; };
        const int count = int(questionLines.size());
        const FindItPagePlan plan = PlanFindItPages(m, count, 14000, 1.0);
        const int pageMost = int(std::floor(13600 / (1.25 * 25 * 9)));
        QCOMPARE(pageMost, 48);
        QCOMPARE(plan.fontSize, 9.0);
        QCOMPARE(plan.pages, int(plan.pageRows.size()));
        QVERIFY(plan.textPages >= 1 && plan.textPages <= plan.pages);
        // The text's rows: every row of words once, in order, whole pages of at most 47.
        int next = 0;   // the row after the last printed
        for (int p = 0; p < plan.textPages; ++p) {
            const int first = plan.firstTextRow[size_t(p)], n = plan.textRowsOn[size_t(p)];
            QVERIFY(n <= pageMost - 1);
            QVERIFY(first >= next);
            for (int r = next; r < first; ++r) QVERIFY2(!holds[size_t(r)], qPrintable(QStringLiteral("row %1 left out").arg(r)));
            if (n > 0) {
                QVERIFY(holds[size_t(first)]);
                QVERIFY(holds[size_t(first + n - 1)]);
            }
            // A page the text runs on from takes every row of words it holds.
            if (p < plan.textPages - 1)
                for (int r = first + n; r < std::min(first + pageMost - 1, int(holds.size())); ++r)
                    QVERIFY2(!holds[size_t(r)], qPrintable(QStringLiteral("row %1 of words left to page %2").arg(r).arg(p + 2)));
            next = first + n;
        }
        for (int r = next; r < int(holds.size()); ++r) QVERIFY2(!holds[size_t(r)], qPrintable(QStringLiteral("row %1 left out").arg(r)));
        // Then the empty row and the questions in order, never over a page.
        int q = 0;
        for (int p = 0; p < plan.pages; ++p) {
            int used = p < plan.textPages ? plan.textRowsOn[size_t(p)] + 1 : 0;
            if (plan.firstQuestion[size_t(p)] >= 0) {
                QVERIFY(p >= plan.textPages - 1);
                QCOMPARE(plan.firstQuestion[size_t(p)], q);
                // A question starts a page after the text's only when the page before has no room for it.
                if (p > 0 && p - 1 >= plan.textPages - 1)
                    QVERIFY2(plan.pageRows[size_t(p - 1)] + plan.questionRows[size_t(q)] > pageMost,
                             qPrintable(QStringLiteral("question %1 on page %2, page %3 holds %4 of %5 rows")
                                            .arg(q + 1).arg(p + 1).arg(p).arg(plan.pageRows[size_t(p - 1)]).arg(pageMost)));
                while (q < count && used + plan.questionRows[size_t(q)] <= plan.pageRows[size_t(p)])
                    used += plan.questionRows[size_t(q++)];
            }
            QCOMPARE(plan.pageRows[size_t(p)], used);
            QVERIFY(used >= 1 && used <= pageMost);
        }
        QCOMPARE(q, count);
        for (int k = 0; k < count; ++k) QCOMPARE(plan.questionRows[size_t(k)], 2 * questionLines[k]);
    }

    // Line ends after a text's last words take no room: the plan is that
    // of the text without them; a text of line ends only is planned as an
    // empty one. rows: "w" a row of words, "-" an empty row, measured as
    // the sheets measure them (at 16 points a page holds 27 rows, at 9
    // points 48, 47 of them text); after: empty rows added at the text's
    // end.
    void textEndsHoldNoRow_data() {
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<int>("after");
        QTest::addColumn<QList<int>>("questionLines");
        const QByteArray para = "wwwww-wwwwww";
        const QList<int> three = {1, 2, 1};
        QTest::newRow("60 after a short text") << para << 60 << three;
        QTest::newRow("20 after a short text") << para << 20 << three;
        QTest::newRow("one after a short text") << para << 1 << three;
        QTest::newRow("60 after, no question") << para << 60 << QList<int>{};
        QTest::newRow("page 1 full at 9 points, one after") << QByteArray(47, 'w') << 1 << QList<int>{1};
        QTest::newRow("page 1 full at 9 points, 10 after") << QByteArray(47, 'w') << 10 << QList<int>{1};
        QTest::newRow("three pages, 30 after") << QByteArray(130, 'w') << 30 << QList<int>{2, 2};
        QTest::newRow("line ends only") << QByteArray("-") << 59 << QList<int>{1};
    }
    void textEndsHoldNoRow() {
        QFETCH(QByteArray, rows);
        QFETCH(int, after);
        QFETCH(QList<int>, questionLines);
        const QByteArray withEnds = rows + QByteArray(after, '-');
        FindItFixture f;
        f.lines.assign(questionLines.begin(), questionLines.end());
        const int count = int(questionLines.size());
        FindItMeasures plain = f.measures(), ended = f.measures();
        plain.textRows = [&](int most) { return rowsAsMeasured(rows, most); };
        ended.textRows = [&](int most) { return rowsAsMeasured(withEnds, most); };
        const FindItPagePlan want = PlanFindItPages(plain, count, 14000, 1.0);
        const FindItPagePlan got = PlanFindItPages(ended, count, 14000, 1.0);
        comparePlans(got, want);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(got.textPages, want.textPages);
        // A text without words keeps the one row an empty text takes.
        if (!rows.contains('w')) QCOMPARE(got.textRowsOn[0], 1);
        for (int p = 0; p < want.textPages; ++p) {
            QCOMPARE(got.textRowsOn[size_t(p)], want.textRowsOn[size_t(p)]);
            QCOMPARE(got.firstTextRow[size_t(p)], want.firstTextRow[size_t(p)]);
        }
    }

    // The bisected sizes give the plan the point-by-point search gave.
    void planAsStepped_data() {
        QTest::addColumn<QList<int>>("chars");
        QTest::addColumn<double>("contentHeight");
        QTest::addColumn<double>("scale");
        QTest::newRow("short") << QList<int>{20, 30, 10} << 14000.0 << 1.0;
        QTest::newRow("a few points down") << QList<int>{60, 80, 50, 70, 90, 40, 60, 55, 75, 65, 30, 80} << 14000.0
                                           << 1.0;
        QTest::newRow("two pages") << QList<int>(16, 150) << 14000.0 << 1.0;
        QTest::newRow("many pages") << QList<int>(16, 400) << 14000.0 << 1.0;
        QTest::newRow("cut questions") << QList<int>{30, 5000, 40} << 14000.0 << 1.0;
        QTest::newRow("small scale") << QList<int>{60, 80, 50, 70, 90, 40, 60, 55} << 7000.0 << 0.55;
    }
    void planAsStepped() {
        QFETCH(QList<int>, chars);
        QFETCH(double, contentHeight);
        QFETCH(double, scale);
        GrowingFixture f;
        f.chars.assign(chars.begin(), chars.end());
        const FindItPagePlan want = steppedFindItPlan(f.measures(), int(chars.size()), contentHeight, scale);
        const FindItPagePlan got = PlanFindItPages(f.measures(), int(chars.size()), contentHeight, scale);
        comparePlans(got, want);
        if (QTest::currentTestFailed()) return;
        QVERIFY(got.cut == want.cut);
    }
};

QL_REGISTER_TEST(FindItSheetTest)
#include "FindItSheetTest.moc"
