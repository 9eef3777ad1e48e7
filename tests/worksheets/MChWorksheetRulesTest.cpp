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

// The same, counting the characters it measures.
class CountingMeasure : public FixedMeasure {
public:
    long long measured = 0;
    double width(const QByteArray& text) override {
        measured += text.size();
        return FixedMeasure::width(text);
    }
};

// Words of five letters and a blank, n characters in all.
QByteArray fiveLetterWords(int n) {
    QByteArray t;
    while (t.size() < n) t += "abcde ";
    t.truncate(n);
    return t;
}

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
        // Wider than the column: wrapped in it (97, 97 and 56 characters),
        // after the empty first line as any answer that does not fit.
        QTest::newRow("an answer wider than the column wraps") << QList<int>{250} << 4;
        QTest::newRow("the next answer shares the wrapped one's last line") << QList<int>{250, 10} << 4;
        QTest::newRow("a wrapped answer starts a new row") << QList<int>{10, 150, 60} << 4;
    }
    void answerLines() {
        QFETCH(QList<int>, lengths);
        QFETCH(int, lines);
        std::vector<QByteArray> pieces;
        for (int n : lengths) pieces.push_back(QByteArray(n, 'x'));
        FixedMeasure m;
        QCOMPARE(AnswerLines(m, pieces, WidthLimit(page(), false)), lines);
    }

    // Short answers keep the places they always had; a long one is wrapped
    // inside the column (limit 9700), each line on its own row.
    void answerLayout_data() {
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QList<double>>("xs");
        QTest::addColumn<QList<QByteArray>>("texts");
        const QByteArray g = AnswerGap;
        QTest::newRow("short answers share a line")
            << QList<QByteArray>{"a) one", "b) two", "c) three"} << QList<int>{0, 0, 0}
            << QList<double>{0, 1000, 2000} << QList<QByteArray>{"a) one" + g, "b) two" + g, "c) three" + g};
        QTest::newRow("one that reaches the limit starts the next row")
            << QList<QByteArray>{"a) " + QByteArray(60, 'x'), "b) " + QByteArray(60, 'y')} << QList<int>{0, 1}
            << QList<double>{0, 0} << QList<QByteArray>{"a) " + QByteArray(60, 'x') + g, "b) " + QByteArray(60, 'y') + g};
        const QByteArray longOne = "b) " + fiveLetterWords(117);   // 120 characters
        QTest::newRow("a long answer wraps at blanks")
            << QList<QByteArray>{"a) one", longOne, "c) two"} << QList<int>{0, 1, 2, 2}
            << QList<double>{0, 0, 0, 3100}
            << QList<QByteArray>{"a) one" + g, longOne.left(92), longOne.mid(93) + g, "c) two" + g};
        const QByteArray word = "a) " + QByteArray(200, 'w');
        QTest::newRow("a word wider than the column breaks at its edge")
            << QList<QByteArray>{word} << QList<int>{1, 2, 3} << QList<double>{0, 0, 0}
            << QList<QByteArray>{word.left(97), word.mid(97, 97), word.mid(194) + g};
        // An answer of several lines takes a row for each, and the next
        // answer starts below it.
        QTest::newRow("answers of two lines, a row a line")
            << QList<QByteArray>{"a) vendredi 1\nvendredi 2", "b) mercredi 1\r\nmercredi 2", "c) jeudi"}
            << QList<int>{0, 1, 2, 3, 4} << QList<double>{0, 0, 0, 0, 0}
            << QList<QByteArray>{"a) vendredi 1", "vendredi 2", "b) mercredi 1", "mercredi 2", "c) jeudi" + g};
        QTest::newRow("an answer of lines after short ones starts below them")
            << QList<QByteArray>{"a) one", "b) two", "c) three\rlines", "d) four"} << QList<int>{0, 0, 1, 2, 3}
            << QList<double>{0, 1000, 0, 0, 0}
            << QList<QByteArray>{"a) one" + g, "b) two" + g, "c) three", "lines", "d) four" + g};
        const QByteArray longLine = "a) " + fiveLetterWords(117) + "\nend";
        QTest::newRow("a long line of an answer wraps on its rows")
            << QList<QByteArray>{longLine, "b) x"} << QList<int>{0, 1, 2, 3} << QList<double>{0, 0, 0, 0}
            << QList<QByteArray>{longLine.left(92), longLine.mid(93, 27), "end", "b) x" + g};
    }
    void answerLayout() {
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(QList<int>, rows);
        QFETCH(QList<double>, xs);
        QFETCH(QList<QByteArray>, texts);
        FixedMeasure m;
        const double w = WidthLimit(page(), false);
        const std::vector<AnswerPiece> laid = LayOutAnswers(m, std::vector<QByteArray>(pieces.begin(), pieces.end()), w);
        QList<int> gotRows;
        QList<double> gotXs;
        QList<QByteArray> gotTexts;
        for (const AnswerPiece& a : laid) {
            gotRows << a.row;
            gotXs << a.x;
            gotTexts << a.text;
            // Nothing but the blanks between answers reaches past the column.
            QVERIFY(a.x + m.width(a.text.trimmed()) <= w);
        }
        QCOMPARE(gotRows, rows);
        QCOMPARE(gotXs, xs);
        QCOMPARE(gotTexts, texts);
    }

    // A long answer is laid out no further than the rows it may take: an
    // answer ten times as long costs not one measurement more.
    void longAnswerWorkIsBounded() {
        const double w = WidthLimit(page(), false);
        long long work[2] = {0, 0};
        int i = 0;
        for (int n : {70000, 700000}) {
            CountingMeasure m;
            const std::vector<AnswerPiece> laid = LayOutAnswers(m, {"a) short", "b) " + fiveLetterWords(n), "c) x"}, w, 10);
            QCOMPARE(laid.back().row, 9);
            QCOMPARE(int(laid.size()), 10);
            work[i++] = m.measured;
            QCOMPARE(PartWithin(m, fiveLetterWords(n), w), fiveLetterWords(n).left(97));
        }
        QCOMPARE(work[0], work[1]);
        QVERIFY(work[0] < 70000);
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

    // Each line of a question of several lines takes the rows its width
    // does, so that the answers start below its last.
    void questionOfLinesTakesItsLinesRows() {
        FixedMeasure m;
        SheetQuestion q;
        q.text = "Quel jour?\n" + QByteArray(150, 'q') + "\r\nfin";   // 1, 2 and 1 rows at 9700
        q.answers = {"lundi\nmardi", "jeudi"};
        const QuestionPlan p = PlanQuestion(m, page(), q);
        QCOMPARE(p.questionLines, 4);
        QCOMPARE(p.answerLines, 3);
        QCOMPARE(p.rows, 7);
    }

    // Line breaks before a question's or an answer's first line or after
    // its last (Enter pressed at the end of a field) hold no row: the
    // question is planned and its answers laid out as without them.
    void outerLineBreaksHoldNoRow_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<bool>("inAnswers");
        QTest::newRow("question, LF after") << QByteArray() << QByteArray("\n") << false;
        QTest::newRow("question, CR LF after") << QByteArray() << QByteArray("\r\n") << false;
        QTest::newRow("question, CR after") << QByteArray() << QByteArray("\r") << false;
        QTest::newRow("question, LF before") << QByteArray("\n") << QByteArray() << false;
        QTest::newRow("question, two LF after") << QByteArray() << QByteArray("\n\n") << false;
        QTest::newRow("answers, LF after") << QByteArray() << QByteArray("\n") << true;
        QTest::newRow("answers, CR LF before and after") << QByteArray("\r\n") << QByteArray("\r\n") << true;
    }
    void outerLineBreaksHoldNoRow() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFETCH(bool, inAnswers);
        FixedMeasure m;
        for (const QByteArray& text : {QByteArray("Quel jour?"), QByteArray("Quel jour?\nEt quand?")}) {
            SheetQuestion plain;
            plain.text = text;
            plain.answers = {"lundi", "mardi\nmercredi", "jeudi"};
            SheetQuestion with = plain;
            if (inAnswers)
                for (QByteArray& a : with.answers) a = before + a + after;
            else
                with.text = before + text + after;
            const QuestionPlan want = PlanQuestion(m, page(), plain), got = PlanQuestion(m, page(), with);
            QCOMPARE(got.questionLines, want.questionLines);
            QCOMPARE(got.answerLines, want.answerLines);
            QCOMPARE(got.rows, want.rows);
            const std::vector<AnswerPiece> a = LayOutAnswers(m, AnswerPieces(plain), want.widthLimit, want.answerLines);
            const std::vector<AnswerPiece> b = LayOutAnswers(m, AnswerPieces(with), got.widthLimit, got.answerLines);
            QCOMPARE(b.size(), a.size());
            for (size_t i = 0; i < a.size(); ++i) {
                QCOMPARE(b[i].row, a[i].row);
                QCOMPARE(b[i].x, a[i].x);
                QCOMPARE(b[i].text, a[i].text);
            }
        }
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
        QCOMPARE(RowPitches(page(), {40, 40, 10}, 40), (std::vector<double>{290, 290, 290}));
        QCOMPARE(RowPitches(page(), {40, 10}, 40.5), (std::vector<double>{290, 290}));
        // A single page spreads its rows over the page.
        QCOMPARE(RowPitches(page(), {10}, 10), (std::vector<double>{1160}));
        // A last page with more rows than its predecessor would run off the
        // page at that pitch: it takes its own.
        QCOMPARE(RowPitches(page(), {20, 29}, 29), (std::vector<double>{580, 400}));
        // After a page given to one question over the share of 20 rows, the
        // last page takes the share's pitch, not that page's.
        QCOMPARE(RowPitches(page(), {20, 40, 5}, 20), (std::vector<double>{580, 290, 580}));
    }

    // A question or an answer far longer than a page holds is cut to one
    // page, and the pages after it keep a pitch their lines fit in.
    void hugeTextsStayOnTheirPage_data() {
        QTest::addColumn<int>("hugeQuestion");   // characters, 0 none
        QTest::addColumn<int>("hugeAnswer");
        QTest::newRow("question") << 70000 << 0;
        QTest::newRow("answer") << 0 << 70000;
        QTest::newRow("both") << 70000 << 70000;
    }
    void hugeTextsStayOnTheirPage() {
        QFETCH(int, hugeQuestion);
        QFETCH(int, hugeAnswer);
        FixedMeasure m;
        std::vector<SheetQuestion> sheet(5);
        for (size_t k = 0; k < sheet.size(); ++k) {
            sheet[k].text = "Question " + QByteArray::number(qulonglong(k + 1));
            sheet[k].answers = {"yes", "no", "maybe"};
        }
        if (hugeQuestion) sheet[1].text = fiveLetterWords(hugeQuestion);
        if (hugeAnswer) sheet[1].answers[1] = fiveLetterWords(hugeAnswer);
        const SheetPlan plan = PlanSheet(m, page(), sheet);
        const int most = PageRows(page(), 200);
        QCOMPARE(most, 46);
        const QuestionPlan& big = plan.questions[1];
        QCOMPARE(big.rows, most);
        QVERIFY(big.questionLines >= 1 && big.answerLines >= 1);
        QVERIFY(!hugeQuestion || big.questionLines >= most / 2);
        // Alone on its page; the rest before and after it.
        QCOMPARE(plan.pages, 3);
        QCOMPARE(big.page, 2);
        QCOMPARE(plan.rowsOnPage[1], most);
        QCOMPARE(plan.questions[2].page, 3);
        // Every page's rows are at least 1.25 text heights apart and fit it.
        QCOMPARE(int(plan.rowPitch.size()), 3);
        for (int p = 0; p < 3; ++p) {
            QVERIFY2(plan.rowPitch[size_t(p)] >= 250, qPrintable(QString::number(plan.rowPitch[size_t(p)])));
            QVERIFY(plan.rowPitch[size_t(p)] * plan.rowsOnPage[size_t(p)] <= 11600);
        }
        // The last page is not packed as the long question's page is.
        QVERIFY(plan.rowPitch[2] > plan.rowPitch[1] * 1.5);
        // The answers the plan counted are the rows the layout fills.
        const std::vector<AnswerPiece> laid = LayOutAnswers(m, AnswerPieces(sheet[1]), big.widthLimit, big.answerLines);
        QVERIFY(!laid.empty());
        QVERIFY(laid.back().row < big.answerLines);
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
