/*
 * Drives the multiple-choice player window through whole sessions. These cover loading quiz files
 * from the test data folder, showing questions and media, answering by mouse and keyboard, scoring
 * and moving between questions. They also cover fitting the title and instruction, switching to
 * full screen, restarting and closing. Each test gets a fresh form from open(), which unloads any
 * old window and reads an activity file into the shared model before fetching the form; init
 * resets the globals the form reads, and cleanup unloads the forms afterwards. Several tests
 * change MultiChoiceTitle or MultiChoiceInstruction after a load and then recreate the form by
 * name, so the form lays itself out from the edited model.
 */
#include <utility>
#include <QScopeGuard>
#include "common/BuiltInTexts.h"
#include "common/LayoutCheck.h"
#include "common/LinesSeen.h"
#include "common/TestRegistry.h"
#include "common/TempDir.h"
#include "match/VoiceRecorder.h"
#include "platform/Basic.h"
#include "platform/CommandButton.h"
#include "platform/Forms.h"
#include "platform/Image.h"
#include "platform/KeyCodes.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/Shape.h"
#include "platform/TextBox.h"
#include "resources/Resources.h"
#include "shell/LayoutTag.h"
#include "shell/ModuleState.h"
#include "shell/MultiChoiceState.h"
#include "shell/OpenActivityFile.h"
#include "shell/OwnBoxes.h"
#include "shell/Startup.h"
#include "shell/StartupTexts.h"
#include "shell/TextFitting.h"
#include "shell/UnitPageForm.h"
#include "worksheets/MultiChoiceForms.h"
#include "worksheets/frmMultiOutput.h"
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <tuple>
#include <set>

// Declared here for closeInTheUnitEditionShowsTheUnitPage, which needs the unit page form
// registered alongside the quiz forms.
void RegisterShellForms();

namespace {
void loadTexts() {
    // The static flag loads the built-in texts only once per process, even if initTestCase runs
    // again.
    static bool done = false;
    if (done) return;
    done = true;
    qltest::loadBuiltInTexts();
}

// Builds a path inside the test data folder and encodes it as a local file-name byte string.
QByteArray fixture(const char* name) { return QFile::encodeName(QString(QL_TEST_DATA_DIR "/") + name); }

// The answer position on screen of the right (or a wrong) answer.
int positionOf(frmMultiOutput* f, bool right, int skip = 0) {
    // CurrentQuestion is one-based while AnswerOrder is zero-based; each order entry maps a screen
    // position to a model answer index.
    const int q = f->CurrentQuestion;
    const auto& order = f->AnswerOrder[size_t(q - 1)];
    // The post-decrement runs only on matching answers, because && stops at a mismatch first, so
    // skip = 1 returns the second match. The result -1 means there is no such answer.
    for (int i = 0; i < int(order.size()); ++i)
        if (mcq::IsRightAnswer(q, order[size_t(i)]) == right && skip-- == 0) return i;
    return -1;
}
} // namespace

class MultiOutputFormTest : public QObject {
    Q_OBJECT
    qltest::TempDir root_;

    frmMultiOutput* open(const char* file) {
        // Unloading and then pumping events lets the old window go, so each test starts from a new
        // form. Web fetching is off for local files, and a failed read returns nullptr.
        Forms::unload(QStringLiteral("frmMultiOutput"));
        DoEvents();
        ReadActivityOptions o;
        o.webFetch = false;
        if (ReadActivityFile(ActivityKind::MultiChoice, fixture(file), o) != 0) return nullptr;
        return dynamic_cast<frmMultiOutput*>(Forms::get(QStringLiteral("frmMultiOutput")));
    }
    // Steps one question at a time through the form's own navigation, so each move takes the same
    // path as the arrow buttons.
    void goTo(frmMultiOutput* f, int q) {
        while (f->CurrentQuestion < q) f->NextQuestion();
        while (f->CurrentQuestion > q) f->PreviousQuestion();
    }

private slots:
    void initTestCase() {
        loadTexts();
        QVERIFY(root_.isValid());
        RegisterMultiChoiceForms();
    }
    void init() {
        // Earlier tests change these globals, so every test starts from the same edition, language
        // base, program title, two units, design size and an empty reply queue.
        EditionCode = "vazovodid";
        LanguageBase = 10000;
        ProgramTitle = "Quillomat Play";
        UnitCount = 2;
        FullScreen = 0;
        LayoutScale = 1;
        OwnBoxReplies::clear();
    }
    void cleanup() {
        // Both forms a test may have opened are unloaded, and events are pumped so their deletion
        // completes before the next test.
        Forms::unload(QStringLiteral("frmMultiOutput"));
        Forms::unload(QStringLiteral("frmSpecialFront"));
        DoEvents();
    }

    void loadShowsTheFirstQuestion() {
        OpenedFileName = "quiz.QDM";
        // With one unit, the title line carries the mode prefix.
        UnitCount = 1;
        frmMultiOutput* f = open("quiz.QDM");
        QVERIFY(f && f->isLoaded() && f->Visible());
        QCOMPARE(f->Caption(), QByteArray("Multi-Choice - Quillomat Play - quiz.QDM"));
        QCOMPARE(f->Label15(0)->Caption(), QByteArray("Multi-Choice - Quillomat Play "));
        // The title comes from the file's model, with a blank on each side.
        QCOMPARE(f->Label6->Caption(), QByteArray(" Petit quiz de fran\xE7" "ais "));
        QCOMPARE(f->Label4->Caption(), QByteArray("Question 1 of 12"));
        QCOMPARE(f->Label9->Caption(), QByteArray("0"));
        QCOMPARE(f->Label8->Caption(), QByteArray("Score:"));
        QCOMPARE(f->Label7->Caption(), QByteArray("Choose the correct answer for each question."));
        QCOMPARE(f->Command2->Caption(), QByteArray("<<<   Close"));
        QCOMPARE(f->Command7->Caption(), QByteArray("Worksheet"));
        QCOMPARE(f->Command6->Caption(), QByteArray("Restart"));
        QCOMPARE(WorksheetAudience, QByteArray("pupil"));
        // The quiz sound waits on its player; the recorder is uncovered.
        QVERIFY(f->MediaPlayer1->Visible() && f->MediaPlayer1->Enabled());
        QCOMPARE(f->MediaPlayer1->PlayState(), 0);
        // The quiz sound is loaded but not playing, so the play state is 0.
        QVERIFY(f->MediaPlayer1->FileName().endsWith("intro.wav"));
        QVERIFY(!f->CoverLabel->Visible());
        QVERIFY(f->quizlabel->Visible());
        // Question 1: two answers, a picture, no sound.
        QCOMPARE(f->maintextlabel->Caption(), mcq::QuestionText(1));
        QVERIFY(f->maintextlabel->Visible());
        QVERIFY(!f->MainText->Visible());
        QVERIFY(f->Image1->Visible() && !f->Image1->Picture().isNull());
        QVERIFY(!f->MediaPlayer2->Visible());
        QVERIFY(f->Command1(1)->Visible() && !f->Command1(2)->Visible());
        QVERIFY(!f->Label5(0)->Visible() && !f->Label5(1)->Visible());
        // Default feedback went into the model.
        QCOMPARE(MultiChoiceFeedback[2][0], QByteArray("Correct !!"));
        QCOMPARE(MultiChoiceFeedback[2][1], QByteArray("Wrong !!"));
        // Question 3 had no feedback and got the defaults, while answer 0 of question 1 keeps the
        // feedback written in the file.
        QCOMPARE(MultiChoiceFeedback[0][0], QByteArray("Yes, le chat is a cat."));
    }

    // The ordinary player's reader (command line and browse panel) loads the
    // exercise itself, no stand-in window.
    void readerOpensTheExercise() {
        // Changed only for this test; init sets it back before the next test in any case.
        EditionCode = "qlplayer";
        Forms::unload(QStringLiteral("frmMultiOutput"));
        DoEvents();
        // A result of zero means the file opened. The form is then looked up with find, which does
        // not create one.
        QCOMPARE(OpenMultiChoiceFile(fixture("quiz_plain.qdm3")), 0);
        auto* f = dynamic_cast<frmMultiOutput*>(Forms::find(QStringLiteral("frmMultiOutput")));
        QVERIFY(f && f->Visible());
        QCOMPARE(OpenedFileName, QByteArray("quiz_plain.qdm3"));
        QCOMPARE(f->Label4->Caption(), QByteArray("Question 1 of 4"));
        // This file has no title, so the file name is shown in its place.
        QCOMPARE(f->Label6->Caption(), QByteArray(" quiz_plain.qdm3 "));
        // Without a quiz sound, the recorder stays under its cover.
        QVERIFY(f->CoverLabel->Visible());
        EditionCode = "vazovodid";
    }

    // Rows at design size: 2 answers and 10 answers as the layout rules give.
    void rowsOnTheForm_data() {
        QTest::addColumn<int>("question");
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("button");
        QTest::addColumn<double>("box");
        // These are the same numbers the layout rules give at design size: 495 buttons up to 6
        // answers, and row - 60 after that.
        QTest::newRow("2 answers") << 1 << 2 << 495.0 << 940.0;
        QTest::newRow("4 answers") << 3 << 4 << 495.0 << 904.0;
        QTest::newRow("7 answers") << 6 << 7 << 491.0 << 491.0;
        QTest::newRow("10 answers") << 9 << 10 << 326.0 << 326.0;
    }
    void rowsOnTheForm() {
        QFETCH(int, question);
        QFETCH(int, n);
        QFETCH(double, button);
        QFETCH(double, box);
        frmMultiOutput* f = open("quiz.QDM");
        QVERIFY(f);
        goTo(f, question);
        QCOMPARE(mcq::AnswerCount(question), n);
        // All ten row controls exist, but only the first n are visible.
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(f->Command1(i)->Visible(), i < n);
            QCOMPARE(f->Label2(i)->Visible(), i < n);
            QCOMPARE(f->Label2Shape(i)->Visible(), i < n);
        }
        QCOMPARE(f->Command1(0)->Width(), button);
        QCOMPARE(f->Label2Shape(n - 1)->Height(), box);
        // Button captions are letters from a, so the last of 4 rows shows d.
        QCOMPARE(f->Command1(n - 1)->Caption(), QByteArray(1, char('a' + n - 1)));
        // Every answer label inside its box, fitted from (23 - n) points down.
        for (int i = 0; i < n; ++i) {
            Label* l = f->Label2(i);
            Shape* s = f->Label2Shape(i);
            QVERIFY(l->FontSize() <= 23 - n);
            QVERIFY(l->Left() >= s->Left() && l->Left() + l->Width() <= s->Left() + s->Width());
            // The label text follows the drawn order, not the model order.
            QCOMPARE(l->Caption(), mcq::AnswerText(question, f->AnswerOrder[size_t(question - 1)][size_t(i)]));
        }
    }

    void answeringScoresAndKeepsFeedback() {
        frmMultiOutput* f = open("quiz.QDM");
        QVERIFY(f);
        goTo(f, 9);   // ten answers, one right
        // Finds the screen positions of the first and second wrong answers and of the right one,
        // through the drawn order.
        const int wrong1 = positionOf(f, false, 0), wrong2 = positionOf(f, false, 1), right = positionOf(f, true);
        f->Command1(wrong1)->fireClick();
        QCOMPARE(f->Label9->Caption(), QByteArray("0"));
        f->Command1(wrong2)->fireClick();
        f->Command1(right)->fireClick();
        // Two wrong clicks and one right: 1 of 3 solved shows as 33.
        QCOMPARE(f->Label9->Caption(), QByteArray("33"));
        // A solved question counts nothing more, but still shows feedback.
        const int wrong3 = positionOf(f, false, 2);
        f->Command1(wrong3)->fireClick();
        QCOMPARE(f->Label9->Caption(), QByteArray("33"));
        // The fourth click added no attempt, because the question was already solved.
        QCOMPARE(f->Score.attempts(), 3);
        for (int i : {wrong1, wrong2, right, wrong3}) QVERIFY(f->Label5(i)->Visible());
        QCOMPARE(f->Label5(right)->Caption(), QByteArray("Correct !!"));
        // Away and back: the same order, the same feedback shown.
        const auto order = f->AnswerOrder[8];
        f->NextQuestion();
        // AnswerClicked[9] is question 10, so a label at that position may be visible only because
        // question 10 had that answer clicked.
        QVERIFY(!f->Label5(wrong1)->Visible() || f->AnswerClicked[9][size_t(wrong1)]);
        f->PreviousQuestion();
        // The order is drawn once per load and kept when coming back to a question.
        QCOMPARE(f->AnswerOrder[8], order);
        for (int i = 0; i < 10; ++i)
            QCOMPARE(f->Label5(i)->Visible(), i == wrong1 || i == wrong2 || i == right || i == wrong3);
        // Right at once on two more questions, then a wrong one: 3 of 6 = 50.
        goTo(f, 1);
        f->Command1(positionOf(f, true))->fireClick();
        goTo(f, 2);
        f->Command1(positionOf(f, true))->fireClick();
        goTo(f, 3);
        f->Command1(positionOf(f, false))->fireClick();
        // Attempts are 3 + 3 = 6 and solved questions 1 + 2 = 3, which gives 50.
        QCOMPARE(f->Label9->Caption(), QByteArray("50"));
    }

    void everyQuestionToTheEnd() {
        frmMultiOutput* f = open("quiz.QDM");
        QVERIFY(f);
        // One wrong answer first on every even question, the right one always.
        for (int q = 1; q <= 12; ++q) {
            QCOMPARE(f->CurrentQuestion, q);
            // Six even questions each add a wrong click: 12 right + 6 wrong = 18 attempts with 12
            // solved, and 12 / 18 = 66.7 shows as 66.
            if (q % 2 == 0) f->Command1(positionOf(f, false))->fireClick();
            f->Command1(positionOf(f, true))->fireClick();
            f->NextQuestion();
        }
        QCOMPARE(f->CurrentQuestion, 12);   // ">" stops at the end
        QCOMPARE(f->Label4->Caption(), QByteArray("Question 12 of 12"));
        QCOMPARE(f->Score.attempts(), 18);
        QCOMPARE(f->Label9->Caption(), QByteArray("66"));   // 12 of 18
        // Previous at question 1 does nothing.
        goTo(f, 1);
        f->PreviousQuestion();
        QCOMPARE(f->CurrentQuestion, 1);     // "<" stops at the start
    }

    void arrowsStandBesideTheCounter() {
        frmMultiOutput* f = open("quiz.QDM");
        QVERIFY(f);
        for (int q : {1, 10, 12}) {
            goTo(f, q);
            // The left arrow ends 120 before the counter and the right arrow starts 120 after it,
            // however wide the counter text is on questions 1, 10 and 12.
            QCOMPARE(f->Command3->Left() + f->Command3->Width(), f->Label4->Left() - 120);
            QCOMPARE(f->Command4->Left(), f->Label4->Left() + f->Label4->Width() + 120);
        }
    }

    void keyboardPicksAnswersAndMoves() {
        frmMultiOutput* f = open("quiz.QDM");
        QVERIFY(f);
        // The key is passed as a modifiable int; B picks screen position 1 of question 1.
        int key = 'B';
        f->previewKeyPress(key);
        QVERIFY(f->AnswerClicked[0][1]);
        QVERIFY(f->Label5(1)->Visible());
        key = 'c';   // question 1 has two answers only
        f->previewKeyPress(key);
        // The ignored key added no attempt.
        QCOMPARE(f->Score.attempts(), 1);
        // Arrow keys go through the key-down handler with no shift state.
        int code = vbKeyRight;
        f->previewKeyDown(code, 0);
        QCOMPARE(f->CurrentQuestion, 2);
        code = vbKeyLeft;
        f->previewKeyDown(code, 0);
        QCOMPARE(f->CurrentQuestion, 1);
    }

    void longQuestionScrolls() {
        frmMultiOutput* f = open("quiz.QDM");
        QVERIFY(f);
        goTo(f, 5);
        // Question 5's long text goes into the scrolling text box and the label is hidden.
        // Question 6 uses the label instead, fitted between 16 and 22 points.
        QVERIFY(f->MainText->Visible());
        QVERIFY(!f->maintextlabel->Visible());
        QCOMPARE(f->MainText->Text(), mcq::QuestionText(5));
        goTo(f, 6);
        QVERIFY(!f->MainText->Visible());
        QVERIFY(f->maintextlabel->Visible());
        QVERIFY(f->maintextlabel->FontSize() >= 16 && f->maintextlabel->FontSize() <= 22);
    }

    // A question, an answer or a feedback whose text a teacher began or
    // ended with Enter shows as the same text without the breaks: in the
    // scrolling box of a long question, in the centred label of a short
    // one, in the answers' rows and in the feedback; a feedback of breaks
    // alone gets the default feedback.
    void fieldsWithBreaksRoundThemShowAsWithout_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("LF before") << QByteArray("\n") << QByteArray();
        QTest::newRow("LF after") << QByteArray() << QByteArray("\n");
        QTest::newRow("two LF before, one after") << QByteArray("\n\n") << QByteArray("\n");
        QTest::newRow("CR LF round") << QByteArray("\r\n") << QByteArray("\r\n");
        QTest::newRow("lone CR round") << QByteArray("\r") << QByteArray("\r");
    }
    void fieldsWithBreaksRoundThemShowAsWithout() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        struct Seen {
            QByteArray boxText, labelCaption;
            bool boxShown = false;
            int labelSize = 0;
            QList<QByteArray> answers, feedback;
        };
        // Clicks the first two positions so their feedback shows, redraws the question, and then
        // records what the box, label, answers and feedback show.
        const auto seen = [](frmMultiOutput* f, int q) {
            Seen s;
            for (int i = 0; i < 2; ++i) f->AnswerClick(i);
            f->ShowQuestion();
            s.boxText = f->MainText->Text();
            s.boxShown = f->MainText->Visible();
            s.labelCaption = f->maintextlabel->Caption();
            s.labelSize = int(f->maintextlabel->FontSize());
            for (int i = 0; i < mcq::AnswerCount(q); ++i) {
                s.answers << f->Label2(i)->Caption();
                s.feedback << f->Label5(i)->Caption();
            }
            return s;
        };
        // The flag is set for this test and given back by the scope guard on any return, including
        // a failed check. Seeding 7 before each open then gives both loads the same answer orders.
        const bool held = std::exchange(basic::Random::clockSeedHeld, true);
        const auto giveBack = qScopeGuard([held] { basic::Random::clockSeedHeld = held; });
        for (int q : {1, 5}) {   // a short question and a long one
            basic::Random::seed(7);   // the same answer orders on both
            frmMultiOutput* f = open("quiz.QDM");
            QVERIFY(f);
            goTo(f, q);
            const Seen plain = seen(f, q);
            QVERIFY(plain.answers.size() >= 2);
            basic::Random::seed(7);
            f = open("quiz.QDM");
            QVERIFY(f);
            // The model is edited after the second load but before goTo, so the form picks up the
            // broken texts when it shows the question. Indices are zero-based, hence q - 1.
            QByteArray& question = MultiChoiceQuestions[size_t(q - 1)];
            question = before + question + after;
            for (int a = 0; a < mcq::AnswerCount(q); ++a) {
                QByteArray& answer = MultiChoiceAnswers[size_t(q - 1)][size_t(a)];
                answer = before + answer + after;
                QByteArray& feedback = MultiChoiceFeedback[size_t(q - 1)][size_t(a)];
                feedback = before + feedback + after;
            }
            goTo(f, q);
            const Seen broken = seen(f, q);
            QCOMPARE(broken.boxShown, plain.boxShown);
            QCOMPARE(broken.boxText, plain.boxText);
            QCOMPARE(broken.labelCaption, plain.labelCaption);
            QCOMPARE(broken.labelSize, plain.labelSize);
            QCOMPARE(broken.answers, plain.answers);
            QCOMPARE(broken.feedback, plain.feedback);
        }
        // A feedback of breaks alone is no feedback: the default stands.
        QVERIFY(open("quiz.QDM"));
        // After a fresh load, a feedback made only of the breaks is put back into the model before
        // the defaults are filled.
        MultiChoiceFeedback[0][1] = before + after;
        mcq::FillDefaultFeedback();
        // Label 187 is the default for a right answer and 188 for a wrong one.
        QCOMPARE(MultiChoiceFeedback[0][1], LabelText(mcq::IsRightAnswer(1, 1) ? 187 : 188));
    }

    void questionMedia() {
        frmMultiOutput* f = open("quiz.QDM");
        QVERIFY(f);
        goTo(f, 2);   // a sound, no picture
        QVERIFY(f->MediaPlayer2->Visible() && f->MediaPlayer2->Enabled());
        QVERIFY(f->MediaPlayer2->FileName().endsWith("q2.wav"));
        QCOMPARE(f->MediaPlayer2->PlayState(), 0);
        QVERIFY(f->thisqlabel->Visible());
        QVERIFY(!f->Image1->Visible() && !f->Image1Shape->Visible());
        // Without a picture, the text runs from Shape1's left edge to 120 before the question's
        // player.
        QCOMPARE(f->MainText->Left(), f->Shape1->Left());
        QCOMPARE(f->MainText->Left() + f->MainText->Width(), f->MediaPlayer2->Left() - 120);
        goTo(f, 4);   // a picture, no sound
        QVERIFY(!f->MediaPlayer2->Visible() && !f->thisqlabel->Visible());
        QVERIFY(f->Image1->Visible());
        // With a picture, the text starts 120 to the right of the image and ends at Shape3's right
        // edge.
        QCOMPARE(f->MainText->Left(), f->Image1->Left() + f->Image1->Width() + 120);
        QCOMPARE(f->MainText->Left() + f->MainText->Width(), f->Shape3->Left() + f->Shape3->Width());
        // A picture that cannot be read leaves the frame empty.
        MultiChoiceQuestionPicturePaths[4] = "/nowhere/missing.png";
        f->ShowQuestion();
        QVERIFY(f->Image1->Visible());
        QVERIFY(f->Image1->Picture().isNull());
    }

    // A 20 MB title and instruction: the title line fits with a few
    // measurements, and the labels lay out no more than can show.
    void hugeTitleFitsBounded() {
        // The plain quiz loads the model; the form is then unloaded and recreated by name so that
        // it lays out the huge title and instruction.
        frmMultiOutput* f = open("quiz_plain.QDM");
        QVERIFY(f);
        Forms::unload(QStringLiteral("frmMultiOutput"));
        DoEvents();
        // 20 << 20 gives 20 MiB of a single letter, with no blanks at all.
        MultiChoiceTitle = QByteArray(20 << 20, 'T');
        MultiChoiceInstruction = QByteArray(20 << 20, 'i');
        const long long before = FitProbeCount();
        f = dynamic_cast<frmMultiOutput*>(Forms::get(QStringLiteral("frmMultiOutput")));
        QVERIFY(f && f->isLoaded());
        // Fewer than 40 measurements for the whole load shows the fitting does not grow with the
        // text length. On failure, the message prints the count.
        QVERIFY2(FitProbeCount() - before < 40, QByteArray::number(FitProbeCount() - before).constData());
        QVERIFY(f->Label6->FontSize() < 15.75);
        QVERIFY(f->Label7->FontSize() < 10);
        for (Label* l : {f->Label6, f->Label7}) {
            qsizetype laidOut = 0;
            for (const QString& line : l->drawnLines()) laidOut += line.size();
            // No label lays out more than 65536 characters across its drawn lines.
            QVERIFY(laidOut <= 65536);
        }
        QVERIFY(f->Label6->Caption().startsWith(" TTTT"));
        QVERIFY(f->Label7->Caption().startsWith("iiii"));
        // Cleared so that the next load in this process sees no leftover.
        MultiChoiceTitle.clear();
        MultiChoiceInstruction.clear();
    }

    // A title or an instruction of several lines (a field may hold line
    // breaks) shows inside its room, the title in the title band and the
    // instruction between the bands, made smaller to fit, at design size,
    // full screen and back; one line keeps its size.
    void titleAndInstructionOfSeveralLinesKeepToTheirRooms_data() {
        QTest::addColumn<int>("lines");
        QTest::newRow("one line") << 1;
        QTest::newRow("2 lines") << 2;
        QTest::newRow("6 lines") << 6;
        QTest::newRow("20 lines") << 20;
    }
    void titleAndInstructionOfSeveralLinesKeepToTheirRooms() {
        QFETCH(int, lines);
        QVERIFY(open("quiz_plain.QDM"));
        Forms::unload(QStringLiteral("frmMultiOutput"));
        DoEvents();
        // Each extra line repeats the same text after a line feed.
        QByteArray title = "Capitals", instruction = "Choose the correct answer for each question.";
        for (int i = 1; i < lines; ++i) {
            title += "\nCapitals";
            instruction += "\nChoose the correct answer for each question.";
        }
        MultiChoiceTitle = title;
        MultiChoiceInstruction = instruction;
        auto* f = dynamic_cast<frmMultiOutput*>(Forms::get(QStringLiteral("frmMultiOutput")));
        // Cleared straight after the form is created, so the later full-screen passes work only
        // from what the form took at load.
        MultiChoiceTitle.clear();
        MultiChoiceInstruction.clear();
        QVERIFY(f && f->isLoaded());
        if (lines == 1) {
            // A single line keeps the design sizes of 15.75 and 10 points.
            QCOMPARE(f->Label6->FontSize(), 15.75);
            QCOMPARE(f->Label7->FontSize(), 10.0);
        }
        // Pass 0 is design size, pass 1 full screen and pass 2 design size again. Each pass must
        // keep the title inside the Shape3 band and the instruction between the band's bottom and
        // Shape1's top.
        for (int pass = 0; pass < 3; ++pass) {
            if (pass > 0) f->FullScreenToggle();
            const QString at = QStringLiteral("pass %1").arg(pass);
            const double bandTop = f->Shape3->Top(), bandBottom = bandTop + f->Shape3->Height();
            const Label* t = f->Label6;
            QVERIFY2(!(t->Top() < bandTop) && !(t->Top() + t->Height() > bandBottom), qPrintable(at));
            const Label* i = f->Label7;
            QVERIFY2(!(i->Top() < bandBottom) && !(i->Top() + i->Height() > f->Shape1->Top()),
                     qPrintable(at + QStringLiteral(": %1 + %2 between %3 and %4")
                                         .arg(i->Top()).arg(i->Height()).arg(bandBottom).arg(f->Shape1->Top())));
            // A label that is not clipped draws exactly one line per line of text.
            for (const Label* l : {t, i})
                if (!l->Clipped()) QCOMPARE(l->drawnLines().size(), lines);
        }
        // Two toggles bring the form back to design size.
        QCOMPARE(FullScreen, 0);
    }

    // At full screen a title or an instruction of several lines shows at
    // least the lines it shows at design size (a title of six lines all of
    // them: the band holds them at 7 points there); back at design size it
    // shows what it showed at load.
    void linesOfTheTitleAndInstructionShowAtFullScreen_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("titleWholeAtFullScreen");
        QTest::newRow("6 lines") << 6 << true;
        QTest::newRow("20 lines") << 20 << false;
    }
    void linesOfTheTitleAndInstructionShowAtFullScreen() {
        QFETCH(int, lines);
        QFETCH(bool, titleWholeAtFullScreen);
        QVERIFY(open("quiz_plain.QDM"));
        Forms::unload(QStringLiteral("frmMultiOutput"));
        DoEvents();
        QByteArrayList title, instruction;
        for (int i = 1; i <= lines; ++i) {
            title << "Capitals " + QByteArray::number(i);
            instruction << "Choose the correct answer " + QByteArray::number(i);
        }
        MultiChoiceTitle = title.join('\n');
        MultiChoiceInstruction = instruction.join('\n');
        auto* f = dynamic_cast<frmMultiOutput*>(Forms::get(QStringLiteral("frmMultiOutput")));
        MultiChoiceTitle.clear();
        MultiChoiceInstruction.clear();
        QVERIFY(f && f->isLoaded());
        // The lines a label shows whole, and its size.
        auto shown = [](const Label* l) {
            const qsizetype drawn = l->drawnLines().size();
            // MostLines, when above zero, caps how many lines the label shows whole; otherwise
            // every drawn line counts.
            return std::pair{int(l->MostLines() > 0 ? std::min<qsizetype>(drawn, l->MostLines()) : drawn),
                             l->FontSize()};
        };
        const Label* labels[] = {f->Label6, f->Label7};
        std::vector<std::pair<int, double>> atLoad;
        for (const Label* l : labels) atLoad.push_back(shown(l));
        // A 1920 by 1080 screen gives a layout scale above 1.5.
        qltest::FullScreenOn(f, QSize(1920, 1080));
        QVERIFY(LayoutScale > 1.5);
        for (size_t k = 0; k < 2; ++k) {
            const auto [n, size] = shown(labels[k]);
            const QString what = labels[k]->Name + QStringLiteral(": %1 lines at full screen, %2 at design size")
                                                       .arg(n).arg(atLoad[k].first);
            QVERIFY2(n >= atLoad[k].first, qPrintable(what));
            // Only the six-line title must show whole; twenty lines may still be cut.
            if (titleWholeAtFullScreen && labels[k] == f->Label6) QVERIFY2(n == lines, qPrintable(what));
            QVERIFY(size >= LinesFloorPoints);
        }
        f->FullScreenToggle();
        QCOMPARE(FullScreen, 0);
        // Back at design size, both the line count and the font size equal their values at load.
        for (size_t k = 0; k < 2; ++k) QCOMPARE(shown(labels[k]), atLoad[k]);
    }

    // An instruction of two or three lines, which design size shows at the
    // readable floor: at full screen it is fitted again between the bands
    // there, so that it shows every line the room holds; the fitting starts
    // from 10 points times the scale, so two lines with room to spare are
    // drawn larger than the 10 points design size starts from. Back at
    // design size it shows what it showed at load.
    void instructionOfAFewLinesFitsAgainAtFullScreen_data() {
        QTest::addColumn<QByteArray>("instruction");
        QTest::addColumn<bool>("largerThanTen");
        QTest::newRow("two lines") << QByteArray("Choose the correct answer\nfor each question") << true;
        QTest::newRow("two lines, CR LF") << QByteArray("Choose the correct answer\r\nfor each question") << true;
        QTest::newRow("three lines") << QByteArray("Read\nthen\nchoose") << false;
        QTest::newRow("three lines, CR LF") << QByteArray("Read\r\nthen\r\nchoose") << false;
        QTest::newRow("three lines, lone CR") << QByteArray("Read\rthen\rchoose") << false;
    }
    void instructionOfAFewLinesFitsAgainAtFullScreen() {
        QFETCH(QByteArray, instruction);
        QFETCH(bool, largerThanTen);
        QVERIFY(open("quiz_plain.QDM"));
        Forms::unload(QStringLiteral("frmMultiOutput"));
        DoEvents();
        MultiChoiceInstruction = instruction;
        auto* f = dynamic_cast<frmMultiOutput*>(Forms::get(QStringLiteral("frmMultiOutput")));
        MultiChoiceInstruction.clear();
        QVERIFY(f && f->isLoaded());
        Label* l = f->Label7;
        // OwnLines splits at LF, CR LF or a lone CR, so each row counts 2 or 3 lines.
        const int lines = int(OwnLines(instruction).size());
        // The instruction's room runs from the bottom of the Shape3 band to the top of Shape1.
        const auto between = [f] { return f->Shape1->Top() - (f->Shape3->Top() + f->Shape3->Height()); };
        const int atLoad = qltest::LinesSeenWhole(l);
        const double sizeAtLoad = l->FontSize();
        // The label shows every line the room holds at the floor size, up to the number of lines
        // it has.
        QCOMPARE(atLoad, std::min(lines, qltest::LinesHeldAtTheFloor(l, between())));
        qltest::FullScreenOn(f, QSize(1920, 1080));
        const double s = LayoutScale;
        QVERIFY(s > 1.5);
        const int atFull = qltest::LinesSeenWhole(l);
        QCOMPARE(atFull, std::min(lines, qltest::LinesHeldAtTheFloor(l, between())));
        QVERIFY2(atFull >= atLoad, qPrintable(QStringLiteral("%1 lines at full screen, %2 at design size")
                                                  .arg(atFull).arg(atLoad)));
        QVERIFY(l->FontSize() >= LinesFloorPoints);
        // Two lines with room to spare start from 10 times the scale and end above 10 points;
        // three lines do not have to.
        if (largerThanTen)
            QVERIFY2(l->FontSize() > 10, qPrintable(QStringLiteral("%1 points at full screen").arg(l->FontSize())));
        QVERIFY(!(l->Top() + l->Height() > f->Shape1->Top()));
        f->FullScreenToggle();
        QCOMPARE(FullScreen, 0);
        QCOMPARE(qltest::LinesSeenWhole(l), atLoad);
        // Returning to design size restores both the lines shown and the font size exactly.
        QCOMPARE(l->FontSize(), sizeAtLoad);
    }

    // What the title label shows does not depend on how far a title runs
    // beyond what can show: a long title and the same title run on to
    // megabytes show the same beginning at the same size.
    void longTitleShowsItsBeginning_data() {
        QTest::addColumn<QByteArray>("title");
        // A 30-byte phrase is repeated until the text reaches at least 10000 bytes, so the second
        // row holds 10020.
        QByteArray words;
        while (words.size() < 10000) words += "Capitals and rivers of Europe ";
        QTest::newRow("3000 characters") << words.left(3000);
        QTest::newRow("10000 characters") << words;
    }
    void longTitleShowsItsBeginning() {
        QFETCH(QByteArray, title);
        // Recreates the form with title t and returns the title label's caption, font size and
        // width, or -1 values if no form was created.
        auto shownFor = [&](const QByteArray& t) {
            Forms::unload(QStringLiteral("frmMultiOutput"));
            DoEvents();
            MultiChoiceTitle = t;
            auto* f = dynamic_cast<frmMultiOutput*>(Forms::get(QStringLiteral("frmMultiOutput")));
            return f ? std::make_tuple(f->Label6->Caption(), f->Label6->FontSize(), f->Label6->Width())
                     : std::make_tuple(QByteArray(), -1.0, -1.0);
        };
        QVERIFY(open("quiz_plain.QDM"));
        const auto normal = shownFor(title);
        // The title is repeated until it reaches at least 4 MiB.
        QByteArray huge = title;
        while (huge.size() < (4 << 20)) huge += title;
        const auto cut = shownFor(huge);
        MultiChoiceTitle.clear();
        QVERIFY(std::get<1>(normal) > 0);
        QCOMPARE(std::get<0>(normal), " " + title + " ");
        // The huge title's caption starts like the short one, and its size and width match, so
        // nothing past what shows changes the fit.
        QVERIFY(std::get<0>(cut).startsWith(" " + title));
        QCOMPARE(std::get<1>(cut), std::get<1>(normal));
        QCOMPARE(std::get<2>(cut), std::get<2>(normal));
    }

    // Without any sound the recorder stays covered; the first question with
    // a sound uncovers it for good.
    void recorderPlate() {
        frmMultiOutput* f = open("quiz_plain.QDM");
        QVERIFY(f);
        // The plain quiz has no sounds, so the cover stays on for every question and the quiz
        // player is hidden.
        for (int q = 1; q <= 4; ++q) {
            goTo(f, q);
            QVERIFY(f->CoverLabel->Visible());
        }
        QVERIFY(!f->MediaPlayer1->Visible());
        QCOMPARE(f->Label6->Caption(), QByteArray(" ") + OpenedFileName + " ");

        ReadActivityOptions o;
        QCOMPARE(ReadActivityFile(ActivityKind::MultiChoice, fixture("quiz.QDM"), o), 0);
        // Clearing the quiz sound leaves question 2's sound as the only one that can uncover the
        // recorder. The form is recreated so it starts covered.
        MultiChoiceSoundName.clear();
        Forms::unload(QStringLiteral("frmMultiOutput"));
        f = dynamic_cast<frmMultiOutput*>(Forms::get(QStringLiteral("frmMultiOutput")));
        QVERIFY(f->CoverLabel->Visible());
        f->NextQuestion();   // question 2 has a sound
        QVERIFY(!f->CoverLabel->Visible());
        f->PreviousQuestion();
        // Going back to question 1 keeps the recorder uncovered.
        QVERIFY(!f->CoverLabel->Visible());
        // The plate lies over both pictures.
        const Image* rec = f->Recorder->recbuttonimage(0);
        const Image* play = f->Recorder->playbuttonimage(0);
        // The plate spans from the record picture's left edge to the play picture's right edge.
        QVERIFY(f->CoverLabel->Left() <= rec->Left() && f->CoverLabel->Left() + f->CoverLabel->Width() >= play->Left() + play->Width());
        // Full screen and back keep it uncovered.
        f->FullScreenToggle();
        QVERIFY(!f->CoverLabel->Visible());
        f->FullScreenToggle();
        QVERIFY(!f->CoverLabel->Visible());
        // Recording shows the status line above the record picture, then hides it.
        f->Recorder->StartRecording();
        QVERIFY(f->Recorder->statuslabel->Visible());
        QCOMPARE(f->Recorder->statuslabel->Left(), rec->Left());
        // The status line is left-aligned with the record picture and ends at least 119 above it.
        QVERIFY(f->Recorder->statuslabel->Top() + f->Recorder->statuslabel->Height() <= rec->Top() - 119);
        f->Recorder->StopRecording();
        QVERIFY(!f->Recorder->statuslabel->Visible());
    }

    void fullScreenScalesTheRows() {
        frmMultiOutput* f = open("quiz.QDM");
        QVERIFY(f);
        goTo(f, 9);
        // Shows the feedback at position 0, to check that it survives the rescale.
        f->Command1(0)->fireClick();
        f->FullScreenToggle();
        QCOMPARE(FullScreen, 1);
        const double s = LayoutScale;
        QVERIFY(s > 0);
        // This is the row height at the new scale, with ten rows on question 9. The button follows
        // the layout rule: e - 60 * s below 555 * s, and 495 * s otherwise.
        const double e = double(basic::CLng(f->Shape6->Height() / 10));
        QCOMPARE(f->Command1(0)->Width(), e < 555 * s ? e - 60 * s : 495 * s);
        QVERIFY(f->Label5(0)->Visible());
        QVERIFY(!f->Label5(1)->Visible() || f->AnswerClicked[8][1]);
        QCOMPARE(f->Label4->Caption(), QByteArray("Question 9 of 12"));
        // The arrow gap becomes 120 * s, compared within 1 to allow for rounding.
        QVERIFY(qAbs(f->Command4->Left() - (f->Label4->Left() + f->Label4->Width() + 120 * s)) < 1);
        f->FullScreenToggle();
        QCOMPARE(FullScreen, 0);
        // Back at design size, the ten-answer button is 326 again.
        QCOMPARE(f->Command1(0)->Width(), 326.0);
        QVERIFY(f->Label5(0)->Visible());
    }

    void restartDrawsNewOrders() {
        frmMultiOutput* f = open("quiz.QDM");
        QVERIFY(f);
        // The initial orders are the first entry in the set of orders seen.
        const auto before = f->AnswerOrder;
        goTo(f, 4);
        f->Command1(0)->fireClick();
        f->Command1(1)->fireClick();
        std::set<std::vector<std::vector<int>>> seen{before};
        QPointer<frmMultiOutput> old(f);
        for (int round = 0; round < 3; ++round) {
            QTest::qWait(2);   // a new clock seed
            // Restart replaces the form: the old pointer goes null, and the new form, found by
            // name, is back at question 1 with a score of 0 and no feedback shown.
            f->Restart();
            DoEvents();
            f = dynamic_cast<frmMultiOutput*>(Forms::find(QStringLiteral("frmMultiOutput")));
            QVERIFY(f && f->isLoaded() && f->Visible());
            QCOMPARE(f->CurrentQuestion, 1);
            QCOMPARE(f->Label9->Caption(), QByteArray("0"));
            QCOMPARE(f->Score.attempts(), 0);
            for (int i = 0; i < 10; ++i) QVERIFY(!f->Label5(i)->Visible());
            seen.insert(f->AnswerOrder);
        }
        QVERIFY(!old);
        // The load and the three restarts gave four different sets of orders.
        QCOMPARE(int(seen.size()), 4);
        // Restart keeps the quiz.
        QCOMPARE(MultiChoiceQuestionCount, 12);
    }

    void helpShowsTheInstructions() {
        frmMultiOutput* f = open("quiz.QDM");
        QVERIFY(f);
        // The queued reply answers the message box that the help button opens, and last holds that
        // box's prompt and title.
        OwnBoxReplies::queue("OK");
        f->HelpPic->fireClick();
        QCOMPARE(OwnBoxReplies::last.prompt, UI(-186));
        QCOMPARE(OwnBoxReplies::last.title, UI(284));
    }

    void closeInTheUnitEditionShowsTheUnitPage() {
        RegisterShellForms();
        RegisterMultiChoiceForms();
        // A unit whose one row is the binary quiz.
        const QString program = root_.path() + "/program";
        // Builds a program folder in the temporary root and copies the two quiz files to where the
        // unit expects them.
        QDir().mkpath(program + "/filesetc/quizzes");
        QDir().mkpath(root_.path() + "/temp");
        for (const QString name : {"quiz.qdm3", "quiz_plain.qdm3"}) {
            QFile::remove(program + "/filesetc/quizzes/" + name);
            QVERIFY(QFile::copy(QL_TEST_DATA_DIR "/" + name, program + "/filesetc/quizzes/" + name));
        }
        QByteArray unit;
        QFile uf(QL_TEST_DATA_DIR "/quiz_unit.txt");
        QVERIFY(uf.open(QIODevice::ReadOnly));
        // Loading the unit index sets two units, and UnitActivityPaths[1][1] ends in .qdm3.
        LoadUnitIndex(uf.readAll(), {});
        QCOMPARE(UnitCount, 2);
        QVERIFY(UnitActivityPaths[1][1].endsWith(".qdm3"));
        // The folders are saved here and restored at the end of the test.
        const QByteArray savedProgram = ProgramFolder, savedTemp = TempFolder;
        ProgramFolder = QFile::encodeName(program);
        TempFolder = QFile::encodeName(root_.path() + "/temp");
        ProgramTitle = UnitSetTitle;
        SelectedUnit = 1;
        auto* page = dynamic_cast<frmSpecialFront*>(Forms::get(QStringLiteral("frmSpecialFront")));
        QVERIFY(page);
        page->Show();
        // Opening row 0 shows the quiz and hides the unit page; OpenedFileName then holds the quiz
        // title.
        QCOMPARE(page->OpenRow(0), 0);
        auto* f = dynamic_cast<frmMultiOutput*>(Forms::find(QStringLiteral("frmMultiOutput")));
        QVERIFY(f && f->Visible());
        QVERIFY(!page->Visible());
        QCOMPARE(MultiChoiceQuestionCount, 12);
        QVERIFY(OpenedFileName.contains("Petit quiz"));
        QVERIFY(f->Caption().endsWith(OpenedFileName));
        goTo(f, 4);
        QVERIFY(f->Image1->Visible() && !f->Image1->Picture().isNull());

        // The close button returns to the unit page and clears the model, keeping only the title,
        // as ClearMultiChoiceModel does.
        f->Command2->fireClick();
        DoEvents();
        QVERIFY(!Forms::find(QStringLiteral("frmMultiOutput")));
        QVERIFY(page->Visible());
        QVERIFY(OpenedFileName.isEmpty());
        QCOMPARE(MultiChoiceQuestionCount, 0);
        QVERIFY(MultiChoiceQuestions[0].isEmpty());
        QVERIFY(MultiChoiceQuestionPictures[4].isEmpty());
        QCOMPARE(MultiChoiceTitle, QByteArray("Petit quiz de fran\xE7" "ais"));

        // The close box does the same.
        QCOMPARE(page->OpenRow(1), 0);
        f = dynamic_cast<frmMultiOutput*>(Forms::find(QStringLiteral("frmMultiOutput")));
        QVERIFY(f && f->Visible());
        QCOMPARE(MultiChoiceQuestionCount, 4);
        // Closing the window itself takes the same path as the close button.
        f->close();
        DoEvents();
        QVERIFY(!Forms::find(QStringLiteral("frmMultiOutput")));
        QVERIFY(page->Visible());
        QCOMPARE(MultiChoiceQuestionCount, 0);
        ProgramFolder = savedProgram;
        TempFolder = savedTemp;
    }

    void closeInTheOrdinaryPlayerEndsTheProgram() {
        EditionCode = "qlplayer";
        int ends = 0;
        // The hook counts calls instead of ending the process. It is reset before the checks, so
        // it keeps no reference to the local counter.
        frmMultiOutput::EndProgramHook = [&ends] { ++ends; };
        frmMultiOutput* f = open("quiz.QDM");
        QVERIFY(f);
        f->Command2->fireClick();
        frmMultiOutput::EndProgramHook = nullptr;
        QCOMPARE(ends, 1);
        QVERIFY(!Forms::find(QStringLiteral("frmMultiOutput")));
        // The form is gone and the model is cleared as well.
        QCOMPARE(MultiChoiceQuestionCount, 0);
    }
};

// Registers the class with the shared test runner.
QL_REGISTER_TEST(MultiOutputFormTest)
#include "MultiOutputFormTest.moc"
