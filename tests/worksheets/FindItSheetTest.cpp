#include "common/TestRegistry.h"
#include "worksheets/FindItSheet.h"
#include <QTest>
#include <cmath>

using namespace findit;

namespace {
// Every character 100 twips wide.
double findItCharWidth(const QByteArray& s) { return 100.0 * double(s.size()); }

// A sheet whose text height is 25 twips a point; questions of fixed line
// counts at every size.
struct FindItFixture {
    double size = 0;
    int textRows = 5;
    std::vector<int> lines;
    FindItMeasures measures() {
        FindItMeasures m;
        m.setSize = [this](double s) { size = s; };
        m.textHeight = [this] { return 25 * size; };
        m.textRows = [this] { return textRows; };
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
};

QL_REGISTER_TEST(FindItSheetTest)
#include "FindItSheetTest.moc"
