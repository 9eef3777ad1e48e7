#include "common/TestRegistry.h"
#include "shell/ModuleState.h"
#include "shell/MultiChoiceState.h"
#include "shell/OpenActivityFile.h"
#include "worksheets/MChWorksheetRules.h"
#include "worksheets/MultiChoiceRules.h"
#include <QFile>
#include <QTest>

using namespace mcqsheet;

namespace {
// Every character 100 twips wide, every line 200 high.
class FixedMeasure : public SheetMeasure {
public:
    double width(const QByteArray& text) override { return 100.0 * text.size(); }
    double height(const QByteArray&) override { return 200; }
};

// PS 1, the content box of a page with a one-line instruction.
PageBox page(double height = 12000) { return PageBox{1.0, 10500, height}; }

std::vector<QuestionPlan> plans(const QList<int>& rows) {
    std::vector<QuestionPlan> v;
    for (int r : rows) {
        QuestionPlan p;
        p.rows = r;
        v.push_back(p);
    }
    return v;
}
} // namespace

class MChWorksheetRulesTest : public QObject {
    Q_OBJECT
private slots:
    void texts() {
        UiText[size_t(LanguageBase + 229)] = "For each question select the correct answer from the alternatives.";
        QCOMPARE(SheetInstruction("Capitals"), QByteArray("Capitals"));
        QCOMPARE(SheetInstruction(""), QByteArray("For each question select the correct answer from the alternatives."));
        QCOMPARE(SheetFooter("Quillomat Play", "quiz.QDM"), QByteArray("Quillomat Play - quiz.QDM"));
        QCOMPARE(SheetFooter("Quillomat Play", ""), QByteArray("Quillomat Play"));
        QCOMPARE(AnswerPrefix(0), QByteArray("a) "));
        QCOMPARE(AnswerPrefix(9), QByteArray("j) "));
        QVERIFY(AnswerPrefix(10).isEmpty());
    }

    // Limit 9700 (97 characters) without a picture.
    void answerLines_data() {
        QTest::addColumn<QList<int>>("lengths");   // characters of each piece
        QTest::addColumn<int>("lines");
        QTest::newRow("short answers share a line") << QList<int>{10, 10, 10, 10} << 1;   // 14 each with the gap
        QTest::newRow("the fifth would reach the limit") << QList<int>{20, 20, 20, 20, 20} << 2;
        QTest::newRow("exactly at the limit goes down") << QList<int>{93, 3} << 2;
        QTest::newRow("one long answer a line") << QList<int>{60, 60, 60} << 3;
        QTest::newRow("a first answer at the limit leaves the first line empty") << QList<int>{97} << 2;
        QTest::newRow("no answers") << QList<int>{} << 1;
    }
    void answerLines() {
        QFETCH(QList<int>, lengths);
        QFETCH(int, lines);
        std::vector<QByteArray> pieces;
        for (int n : lengths) pieces.push_back(QByteArray(n, 'x'));
        FixedMeasure m;
        QCOMPARE(AnswerLines(m, pieces, WidthLimit(page(), false)), lines);
    }

    void questionRows() {
        FixedMeasure m;
        QCOMPARE(WidthLimit(page(), false), 9700.0);
        QCOMPARE(WidthLimit(page(), true), 8100.0);
        QCOMPARE(WidthLimit(PageBox{0.5, 5250, 6000}, true), 5250 - 400 - 800.0);
        SheetQuestion q;
        q.text = QByteArray(250, 'q');                       // 25000 wide: 3 lines at 9700
        q.answers = {"one", "two", "three"};
        QuestionPlan p = PlanQuestion(m, page(), q);
        QCOMPARE(p.questionLines, 3);
        QCOMPARE(p.answerLines, 1);
        QCOMPARE(p.rows, 4);
        // With a picture the limit is 8100 (4 lines), and the rows grow until
        // 1.25 text heights each cover 1600: 7 rows (1750).
        q.hasPicture = true;
        p = PlanQuestion(m, page(), q);
        QCOMPARE(p.questionLines, 4);
        QCOMPARE(p.rows, 7);
        q.text = QByteArray(1000, 'q');                      // taller than the picture already
        p = PlanQuestion(m, page(), q);
        QCOMPARE(p.questionLines, 13);
        QCOMPARE(p.rows, 14);
    }

    void pageCount_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pages");
        // Room 11600, least pitch 250: 46 rows a page.
        QTest::newRow("one row") << 1 << 1;
        QTest::newRow("46 rows fit one page") << 46 << 1;
        QTest::newRow("47 rows need two") << 47 << 2;
        QTest::newRow("100 rows") << 100 << 3;
        QTest::newRow("no rows") << 0 << 1;
    }
    void pageCount() {
        QFETCH(int, rows);
        QFETCH(int, pages);
        QCOMPARE(PageCount(page(), rows, 200), pages);
    }

    void distribution() {
        // 90 rows on 2 pages: a share of 45.5 takes one 30 a page, so the
        // distribution starts again with three pages.
        auto qs = plans({30, 30, 30});
        int pages = PageCount(page(), 90, 200);
        QCOMPARE(pages, 2);
        std::vector<int> used;
        Distribute(qs, 90, pages, used);
        QCOMPARE(pages, 3);
        QCOMPARE(used, (std::vector<int>{30, 30, 30}));
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(qs[size_t(k)].page, k + 1);
            QCOMPARE(qs[size_t(k)].firstRow, 1);
        }
        // Questions share a page in order; first rows follow each other.
        qs = plans({4, 6, 5, 5, 3, 7, 6, 4});
        pages = 2;
        Distribute(qs, 40, pages, used);   // share 20.5
        QCOMPARE(pages, 2);
        QCOMPARE(used, (std::vector<int>{20, 20}));
        QCOMPARE(qs[3].page, 1);
        QCOMPARE(qs[3].firstRow, 16);
        QCOMPARE(qs[4].page, 2);
        QCOMPARE(qs[4].firstRow, 1);
        QCOMPARE(qs[7].firstRow, 17);
        // What does not fit the shares of two pages spills onto a third,
        // the shares staying as they were (25 rows).
        qs = plans({4, 5, 6, 7, 8, 9, 10});
        pages = 2;
        Distribute(qs, 49, pages, used);
        QCOMPARE(pages, 3);
        QCOMPARE(used, (std::vector<int>{22, 17, 10}));
        QCOMPARE(qs[6].page, 3);
        QCOMPARE(qs[6].firstRow, 1);
    }

    void overTallQuestionEnds() {
        // A question of 200 rows can never fit a share; it gets a page of
        // its own and the sheet ends without empty pages.
        auto qs = plans({5, 200, 5});
        int pages = PageCount(page(), 210, 200);
        std::vector<int> used;
        Distribute(qs, 210, pages, used);
        QCOMPARE(pages, 3);
        QCOMPARE(used, (std::vector<int>{5, 200, 5}));
        QCOMPARE(qs[1].page, 2);
        QCOMPARE(qs[1].firstRow, 1);
        QCOMPARE(qs[2].page, 3);
        // Alone on one page.
        qs = plans({500});
        pages = 1;
        Distribute(qs, 500, pages, used);
        QCOMPARE(pages, 1);
        // A whole sheet of over-tall questions through the plan.
        FixedMeasure m;
        std::vector<SheetQuestion> sheet(3);
        for (auto& q : sheet) {
            q.text = QByteArray(20000, 'w');
            q.answers = {"a", "b"};
        }
        const SheetPlan plan = PlanSheet(m, page(), sheet);
        QCOMPARE(plan.pages, 3);
        QCOMPARE(int(plan.rowPitch.size()), 3);
    }

    void rowPitches() {
        // The last page keeps the pitch of the page before it.
        QCOMPARE(RowPitches(page(), {40, 40, 10}), (std::vector<double>{290, 290, 290}));
        QCOMPARE(RowPitches(page(), {40, 10}), (std::vector<double>{290, 290}));
        // A single page spreads its rows over the page.
        QCOMPARE(RowPitches(page(), {10}), (std::vector<double>{1160}));
        // A last page with more rows than its predecessor would run off the
        // page at that pitch: it takes its own.
        QCOMPARE(RowPitches(page(), {20, 29}), (std::vector<double>{580, 400}));
    }

    // The quiz fixture: every question placed once, in order, on consecutive
    // pages, rows of a page adding up, first rows in sequence.
    void fixturePlan() {
        ReadActivityOptions o;
        QCOMPARE(ReadActivityFile(ActivityKind::MultiChoice, QFile::encodeName(QL_TEST_DATA_DIR "/quiz.QDM"), o), 0);
        QCOMPARE(MultiChoiceQuestionCount, 12);
        std::vector<SheetQuestion> sheet;
        for (int q = 1; q <= 12; ++q) {
            SheetQuestion s;
            s.text = mcq::QuestionText(q);
            s.hasPicture = !mcq::QuestionPictureName(q).isEmpty();
            for (int a : mcq::DrawAnswerOrder(mcq::AnswerCount(q))) s.answers.push_back(mcq::AnswerText(q, a));
            sheet.push_back(s);
        }
        FixedMeasure m;
        for (double height : {12000.0, 6000.0, 3000.0}) {
            const SheetPlan plan = PlanSheet(m, page(height), sheet);
            QVERIFY(plan.pages >= 1);
            QCOMPARE(int(plan.rowsOnPage.size()), plan.pages);
            int page = 1, next = 1, total = 0;
            std::vector<int> sum(size_t(plan.pages), 0);
            for (const QuestionPlan& q : plan.questions) {
                QVERIFY(q.page == page || q.page == page + 1);
                if (q.page != page) next = 1;
                page = q.page;
                QCOMPARE(q.firstRow, next);
                next += q.rows;
                sum[size_t(page - 1)] += q.rows;
                total += q.rows;
            }
            QCOMPARE(page, plan.pages);
            QCOMPARE(sum, plan.rowsOnPage);
            QCOMPARE(total, plan.totalRows);
            // Pictures (questions 1, 4, 8 and 11) get rows for 1600 twips.
            for (int k : {0, 3, 7, 10}) QVERIFY(plan.questions[size_t(k)].rows >= 7);
            // The long question takes several lines.
            QVERIFY(plan.questions[4].questionLines >= 4);
        }
        // Less room, more pages.
        QVERIFY(PlanSheet(m, page(12000), sheet).pages < PlanSheet(m, page(3000), sheet).pages);
    }
};

QL_REGISTER_TEST(MChWorksheetRulesTest)
#include "MChWorksheetRulesTest.moc"
