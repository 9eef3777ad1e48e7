/*
 * Checks the pure rules behind the multiple-choice quiz without opening any window. The rules
 * cover scoring, the row layout of the answer area, random answer orders, default feedback, how
 * the shared model is cleared and kept in range, and the texts shown in the title, the counter and
 * the answer buttons. The rules read the global MultiChoice* arrays and the UiText label table, so
 * initTestCase fills the label slots once and fillModel rebuilds the model for each test that
 * needs one. Each data-driven case pairs a *_data method that adds rows with a test method that
 * reads them through QFETCH.
 */
#include "common/TestRegistry.h"
#include "platform/Basic.h"
#include "shell/ModuleState.h"
#include "shell/MultiChoiceState.h"
#include "worksheets/MultiChoiceRules.h"
#include <QTest>
#include <algorithm>
#include <set>

using namespace mcq;

namespace {
void labels() {
    // With FileLabelBase at 0, these are the slots the rules read: 173 and 174 build the counter,
    // 186 is the title of last resort, and 187 and 188 are the default feedback for a right and a
    // wrong answer.
    UiText[size_t(FileLabelBase + 173)] = "Question ";
    UiText[size_t(FileLabelBase + 174)] = " of ";
    UiText[size_t(FileLabelBase + 186)] = "Untitled";
    UiText[size_t(FileLabelBase + 187)] = "Correct !!";
    UiText[size_t(FileLabelBase + 188)] = "Wrong !!";
}

// A model of `counts.size()` questions; answer 0 of each is the right one.
void fillModel(const QList<int>& counts) {
    // Resetting first keeps leftovers from earlier tests out, so only the first counts.size()
    // questions hold anything.
    ResetMultiChoiceState();
    MultiChoiceTitle = "Quiz";
    MultiChoiceInstruction = "Choose.";
    MultiChoiceQuestionCount = int(counts.size());
    for (int q = 0; q < counts.size(); ++q) {
        // Questions and answers are indexed from 0 here, while pictures and sounds below are
        // stored at q + 1, one-based by question number.
        MultiChoiceQuestions[size_t(q)] = "Question text " + QByteArray::number(q + 1);
        MultiChoiceAnswerCounts[size_t(q)] = counts[q];
        for (int a = 0; a < counts[q]; ++a) {
            MultiChoiceAnswers[size_t(q)][size_t(a)] = "answer " + QByteArray::number(a);
            // The flag is compared as the exact text True, so answer 0 is the only right answer of
            // each question.
            MultiChoiceCorrect[size_t(q)][size_t(a)] = a == 0 ? "True" : "False";
        }
        MultiChoiceQuestionPictures[size_t(q + 1)] = "p.png";
        MultiChoiceQuestionSounds[size_t(q + 1)] = "s.wav";
    }
    MultiChoiceSoundName = "quiz.wav";
    MultiChoiceSoundPath = "/x/quiz.wav";
}
} // namespace

class MultiChoiceRulesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Must be set before labels(), because it offsets every slot written there.
        FileLabelBase = 0;
        labels();
    }

    // Clicks as (question, right) pairs; the score after them.
    void score_data() {
        // Example: 21 is a right click on question 2, and 10 is a wrong click on question 1.
        QTest::addColumn<QList<int>>("clicks");   // 10 * question + (1 right, 0 wrong)
        QTest::addColumn<int>("attempts");
        QTest::addColumn<int>("solved");
        QTest::addColumn<int>("percent");
        QTest::newRow("nothing yet") << QList<int>{} << 0 << 0 << 0;
        QTest::newRow("wrong only") << QList<int>{10, 10} << 2 << 0 << 0;
        // One right in three attempts: 100 / 3 = 33.3 shows as 33. The percent is truncated, just
        // as 66.7 shows as 66 and 14.3 as 14 in the rows below.
        QTest::newRow("wrong wrong right") << QList<int>{10, 10, 11} << 3 << 1 << 33;
        // The right click marks question 1 as solved, so the wrong and right clicks after it add
        // neither attempts nor solved questions; the totals stay at 3 and 1.
        QTest::newRow("solved question counts nothing more") << QList<int>{10, 10, 11, 10, 11} << 3 << 1 << 33;
        QTest::newRow("right right wrong") << QList<int>{11, 21, 30} << 3 << 2 << 66;
        QTest::newRow("same wrong twice") << QList<int>{10, 10} << 2 << 0 << 0;
        QTest::newRow("all right") << QList<int>{11, 21, 31} << 3 << 3 << 100;
        QTest::newRow("one in seven") << QList<int>{10, 10, 10, 10, 10, 10, 11} << 7 << 1 << 14;
    }
    void score() {
        QFETCH(QList<int>, clicks);
        QFETCH(int, attempts);
        QFETCH(int, solved);
        QFETCH(int, percent);
        QuizScore s;
        // One flag per question, kept across every click to that question, so answer() can tell a
        // solved question from an open one. Slot 0 stays unused because clicks name questions from
        // 1.
        bool solvedFlags[10] = {};
        for (int c : clicks) s.answer(c % 10 == 1, solvedFlags[c / 10]);
        QCOMPARE(s.attempts(), attempts);
        QCOMPARE(s.solved(), solved);
        QCOMPARE(s.percent(), percent);
        // The score text is the bare percent, with no sign.
        QCOMPARE(s.text(), QByteArray::number(percent));
    }

    // At scale 1 in the design answer area (3855 high).
    void rows_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<long>("row");
        QTest::addColumn<double>("button");
        QTest::addColumn<double>("box");
        // Row height is 3855 / n rounded. The button stays 495 while the row is at least 555, and
        // is row - 60 below that. The box is row - 60, capped at 940. For n = 4: 963.75 rounds to
        // 964, and the box is 964 - 60 = 904.
        QTest::newRow("1") << 1 << 3855L << 495.0 << 940.0;
        QTest::newRow("2") << 2 << 1928L << 495.0 << 940.0;   // 1927.5 rounds to even
        QTest::newRow("3") << 3 << 1285L << 495.0 << 940.0;
        QTest::newRow("4") << 4 << 964L << 495.0 << 904.0;
        QTest::newRow("5") << 5 << 771L << 495.0 << 711.0;
        QTest::newRow("6") << 6 << 642L << 495.0 << 582.0;    // 642.5 rounds to even
        QTest::newRow("7") << 7 << 551L << 491.0 << 491.0;    // below 555: e - 60
        // 3855 / 8 = 481.9 rounds to 482, so both the button and the box are 482 - 60 = 422.
        QTest::newRow("8") << 8 << 482L << 422.0 << 422.0;
        QTest::newRow("9") << 9 << 428L << 368.0 << 368.0;
        QTest::newRow("10") << 10 << 386L << 326.0 << 326.0;  // 385.5 rounds to even
    }
    void rows() {
        QFETCH(int, n);
        QFETCH(long, row);
        QFETCH(double, button);
        QFETCH(double, box);
        const Box area{240, 3480, 10335, 3855};
        // The last two arguments are the measured widths of the answer and feedback texts; equal
        // values give the plain 1.1 to 0.9 split.
        const QuestionRows r = LayQuestionRows(n, area, 1.0, 2000, 1000);
        QCOMPARE(r.rowHeight, row);
        QCOMPARE(r.buttonSize, button);
        // The starting font size falls one point per answer: 21 for 2 answers, 13 for 10.
        QCOMPARE(r.startFont, double(23 - n));
        QCOMPARE(int(r.buttons.size()), n);
        for (int i = 0; i < n; ++i) {
            // Rows are stacked from the top of the area with no gap between them, one row height
            // apart.
            const double rowTop = area.top + double(row) * i;
            const Box& b = r.buttons[size_t(i)];
            const Box& a = r.answerBoxes[size_t(i)];
            const Box& f = r.feedbackBoxes[size_t(i)];
            QCOMPARE(b.width, button);
            QCOMPARE(a.height, box);
            QCOMPARE(f.height, box);
            // Buttons and boxes inside their row, centred in it.
            QVERIFY(b.top >= rowTop && b.top + b.height <= rowTop + row);
            QVERIFY(qAbs((b.top + b.height / 2) - (rowTop + row / 2.0)) <= 0.5);
            QVERIFY(qAbs((a.top + a.height / 2) - (rowTop + row / 2.0)) <= 0.5);
            // Answer box, button, feedback box from left to right, inside the area.
            QCOMPARE(a.left, area.left);
            QCOMPARE(a.width, double(r.answerWidth));
            // Half a button of space separates the answer box from its button. The feedback box
            // starts a further half button after the button's right edge.
            QCOMPARE(b.left, area.left + a.width + button / 2);
            QCOMPARE(f.left, b.left + 1.5 * button);
            // The 1.1/0.9 shares may pass the 120 margin a little, never the area.
            QVERIFY(f.left + f.width <= area.left + area.width);
        }
    }

    void columnShares() {
        const Box area{0, 0, 10000, 4000};
        // Equal texts: 1.1 to 0.9 of the free width.
        QuestionRows r = LayQuestionRows(4, area, 1.0, 500, 500);
        // The free width is the area less a 120 margin and two button widths: 10000 - 120 - 990 =
        // 8890, shared between the answer and feedback columns.
        const double free = 10000 - 120 - 2 * 495;
        QCOMPARE(r.answerWidth, long(basic::CLng(free * 0.55)));
        QCOMPARE(r.feedbackWidth, long(basic::CLng(free * 0.45)));
        // A very wide feedback cannot squeeze the answers below 1/1.2 of its share.
        r = LayQuestionRows(4, area, 1.0, 10, 6000);
        // The narrow answer's weight is raised to 6000 / 1.2 = 5000. The answer then gets 8890 *
        // 5000 * 1.1 / 11000 = 4445, and the feedback about 8890 * 6000 * 0.9 / 11000 = 4364.
        const double b = 6000 / 1.2;
        QCOMPARE(r.answerWidth, long(basic::CLng(free * b * 1.1 / (b + 6000))));
        QCOMPARE(r.feedbackWidth, long(basic::CLng(free * 6000 * 0.9 / (b + 6000))));
        // And the other way round.
        r = LayQuestionRows(4, area, 1.0, 6000, 0);
        // This time the empty feedback is the side raised to 5000 against 6000, which gives it
        // about 3637.
        const double a = 6000 / 1.2;
        QCOMPARE(r.feedbackWidth, long(basic::CLng(free * a * 0.9 / (a + 6000))));
        // Nothing measured: equal shares, no division by zero.
        r = LayQuestionRows(4, area, 1.0, 0, 0);
        QCOMPARE(r.answerWidth, long(basic::CLng(free * 0.55)));
        // Zero answers lays out no rows at all.
        QVERIFY(LayQuestionRows(0, area, 1.0, 1, 1).buttons.empty());
    }

    void rowsScaleWithTheWindow() {
        // At twice the size the thresholds double too: 10 answers still use e - 60·LS.
        const Box area{480, 6960, 20670, 7710};
        // Scale 2 doubles every threshold. The row is 7710 / 10 = 771, which is below 555 * 2 =
        // 1110, so the button is 771 - 60 * 2 = 651 and the start font is (23 - 10) * 2 = 26.
        const QuestionRows r = LayQuestionRows(10, area, 2.0, 100, 100);
        QCOMPARE(r.rowHeight, 771L);
        QCOMPARE(r.buttonSize, 771.0 - 120);
        QCOMPARE(r.startFont, 26.0);
        // A 651 button centred in a 771 row sits (771 - 651) / 2 = 60 below the row top.
        QCOMPARE(r.buttons[0].top, 6960 + 60.0);
        const QuestionRows two = LayQuestionRows(2, area, 2.0, 100, 100);
        // Two rows of 3855 stay above the doubled threshold, so the button is 495 * 2 and the box
        // 940 * 2.
        QCOMPARE(two.buttonSize, 990.0);
        QCOMPARE(two.answerBoxes[0].height, 1880.0);
    }

    void answerOrdersArePermutations() {
        // The counts run from 1 to 10 answers, covering both a single-answer question and the
        // largest one.
        fillModel({2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 1, 2});
        std::set<std::vector<std::vector<int>>> seen;
        for (int load = 0; load < 8; ++load) {
            // Each load uses a different seed, and every order must be a permutation of 0 .. count
            // - 1.
            basic::Random::seed(1000 + load);
            const auto orders = DrawAnswerOrders();
            QCOMPARE(int(orders.size()), 12);
            for (int q = 0; q < 12; ++q) {
                std::vector<int> sorted = orders[size_t(q)];
                std::sort(sorted.begin(), sorted.end());
                std::vector<int> expect(static_cast<size_t>(MultiChoiceAnswerCounts[size_t(q)]));
                for (size_t i = 0; i < expect.size(); ++i) expect[i] = int(i);
                QCOMPARE(sorted, expect);
            }
            seen.insert(orders);
        }
        // Every load draws again: eight loads give eight different sets of orders.
        QCOMPARE(int(seen.size()), 8);
        // The same seed repeats the orders.
        basic::Random::seed(1000);
        const auto a = DrawAnswerOrders();
        basic::Random::seed(1000);
        QCOMPARE(DrawAnswerOrders(), a);
        // A question with no answers draws an empty order.
        QVERIFY(DrawAnswerOrder(0).empty());
    }

    void defaultFeedbackIsWrittenIntoTheModel() {
        fillModel({3, 2});
        // A feedback that is already written must survive; only empty slots get the defaults.
        MultiChoiceFeedback[0][1] = "Not quite.";
        FillDefaultFeedback();
        QCOMPARE(MultiChoiceFeedback[0][0], QByteArray("Correct !!"));
        QCOMPARE(MultiChoiceFeedback[0][1], QByteArray("Not quite."));
        QCOMPARE(MultiChoiceFeedback[0][2], QByteArray("Wrong !!"));
        QCOMPARE(MultiChoiceFeedback[1][0], QByteArray("Correct !!"));
        QCOMPARE(MultiChoiceFeedback[1][1], QByteArray("Wrong !!"));
        // Beyond the answers nothing is written.
        QVERIFY(MultiChoiceFeedback[1][2].isEmpty());
        QVERIFY(MultiChoiceFeedback[2][0].isEmpty());
    }

    void rightFlagIsTheTextTrue() {
        fillModel({3});
        // Lower-case true does not count, because the comparison is with the exact text. Question
        // numbers are one-based here, while answer indices are zero-based.
        MultiChoiceCorrect[0][1] = "true";
        MultiChoiceCorrect[0][2] = "False";
        QVERIFY(IsRightAnswer(1, 0));
        QVERIFY(!IsRightAnswer(1, 1));
        QVERIFY(!IsRightAnswer(1, 2));
        // A question beyond the count is never right.
        QVERIFY(!IsRightAnswer(7, 0));
    }

    void clearingKeepsTitleAndInstruction() {
        fillModel({4, 10});
        FillDefaultFeedback();
        // Clearing after the defaults were filled checks that feedback is wiped too.
        ClearMultiChoiceModel();
        QCOMPARE(MultiChoiceTitle, QByteArray("Quiz"));
        QCOMPARE(MultiChoiceInstruction, QByteArray("Choose."));
        QCOMPARE(MultiChoiceQuestionCount, 0);
        QVERIFY(MultiChoiceSoundName.isEmpty() && MultiChoiceSoundPath.isEmpty());
        // Both bounds are inclusive, so every slot up to MaxQuestions and MaxAnswers is checked.
        // Correct flags go back to False, not to empty.
        for (int q = 0; q <= MaxQuestions; ++q) {
            QVERIFY(MultiChoiceQuestions[size_t(q)].isEmpty());
            QCOMPARE(MultiChoiceAnswerCounts[size_t(q)], 0);
            QVERIFY(MultiChoiceQuestionPictures[size_t(q)].isEmpty());
            QVERIFY(MultiChoiceQuestionSounds[size_t(q)].isEmpty());
            for (int a = 0; a <= MaxAnswers; ++a) {
                QVERIFY(MultiChoiceAnswers[size_t(q)][size_t(a)].isEmpty());
                QVERIFY(MultiChoiceFeedback[size_t(q)][size_t(a)].isEmpty());
                QCOMPARE(MultiChoiceCorrect[size_t(q)][size_t(a)], QByteArray("False"));
            }
        }
    }

    void modelOutOfRangeIsSafe() {
        fillModel({3});
        // Counts read from the model are clamped: 50 answers read as MaxAnswers, and 5000
        // questions as MaxQuestions.
        MultiChoiceAnswerCounts[0] = 50;         // more than a question can have
        QCOMPARE(AnswerCount(1), MaxAnswers);
        MultiChoiceQuestionCount = 5000;
        QCOMPARE(QuestionCount(), MaxQuestions);
        // Question 0 and numbers far past the end have no answers, and an answer index past the
        // end reads as empty text.
        QCOMPARE(AnswerCount(0), 0);
        QCOMPARE(AnswerCount(500), 0);
        QVERIFY(AnswerText(1, 99).isEmpty());
    }

    void texts_data() {
        QTest::addColumn<QByteArray>("title");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("shown");
        // The title wins, then the file name, then the Untitled label; whichever is used gets one
        // blank on each side.
        QTest::newRow("title") << QByteArray("Capitals") << QByteArray("quiz.QDM") << QByteArray(" Capitals ");
        QTest::newRow("file name") << QByteArray() << QByteArray("quiz.QDM") << QByteArray(" quiz.QDM ");
        QTest::newRow("untitled") << QByteArray() << QByteArray() << QByteArray(" Untitled ");
    }
    void texts() {
        QFETCH(QByteArray, title);
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, shown);
        QCOMPARE(QuizTitleText(title, file), shown);
    }

    // Only the beginning of a huge title can show: it is cut before the
    // blanks are put around it, so the title is never copied whole.
    void titleIsCutBeforeItIsCopied_data() {
        QTest::addColumn<qsizetype>("length");
        QTest::addColumn<qsizetype>("bound");
        QTest::addColumn<qsizetype>("kept");
        // Below the bound the title is kept whole; at or above it, only the first QuizTitleBound
        // bytes remain.
        QTest::newRow("long but within the bound") << qsizetype(3000) << QuizTitleBound << qsizetype(3000);
        QTest::newRow("just at the bound") << QuizTitleBound << QuizTitleBound << QuizTitleBound;
        QTest::newRow("8 MB, default bound") << qsizetype(8 << 20) << QuizTitleBound << QuizTitleBound;
        QTest::newRow("8 MB, a room's bound") << qsizetype(8 << 20) << qsizetype(16384) << qsizetype(16384);
    }
    void titleIsCutBeforeItIsCopied() {
        QFETCH(qsizetype, length);
        QFETCH(qsizetype, bound);
        QFETCH(qsizetype, kept);
        QByteArray title(length, 'T');
        // A blank every eighth byte gives the title word breaks, and the cut must still fall at
        // exactly kept bytes.
        for (qsizetype i = 7; i < title.size(); i += 8) title[i] = ' ';
        // The two-argument call uses the default bound; the three-argument call passes a smaller
        // one.
        const QByteArray shown = bound == QuizTitleBound ? QuizTitleText(title, "quiz.QDM")
                                                         : QuizTitleText(title, "quiz.QDM", bound);
        // The two extra bytes are the blanks.
        QCOMPARE(shown.size(), kept + 2);
        QVERIFY(shown == ' ' + title.left(kept) + ' ');
        // Room for the blanks only: nothing of the huge title is copied twice.
        QVERIFY(shown.capacity() <= kept + 2 + 64);
    }

    void titleLineAndCounter() {
        // The mode prefix appears with one unit or none and is dropped with two. Each result shown
        // ends with a blank.
        QCOMPARE(TitleLineText(1, "Quillomat Play"), QByteArray("Multi-Choice - Quillomat Play "));
        QCOMPARE(TitleLineText(0, "Quillomat Play"), QByteArray("Multi-Choice - Quillomat Play "));
        QCOMPARE(TitleLineText(2, "Quillomat Play"), QByteArray("Quillomat Play "));
        // The counter joins labels 173 and 174 around the question number and the question count.
        QCOMPARE(CounterText(2, 12), QByteArray("Question 2 of 12"));
        QCOMPARE(AnswerLetter(0), QByteArray("a"));
        QCOMPARE(AnswerLetter(9), QByteArray("j"));
        // Positions 0 to 9 get the letters a to j; position 10 gets none.
        QVERIFY(AnswerLetter(10).isEmpty());
    }
};

// Registers the class with the shared test runner; the moc include below supplies the code for
// Q_OBJECT.
QL_REGISTER_TEST(MultiChoiceRulesTest)
#include "MultiChoiceRulesTest.moc"
