/*
 * Drives the multiple-choice worksheet window through a fake printer and checks what lands on
 * paper. Before each test, init reads a quiz file and resets the edition globals. A test then
 * opens the form, picks a print entry with printWith, clicks Command1 and inspects the documents
 * the fake printer kept. The helpers in the anonymous namespace read the printed runs back.
 * answersOf and textsOfQuestion split runs by their "N." numbers, bodyTexts keeps only the sheet
 * area, and strayTexts measures each run to find one outside the frame or over another. cleanup
 * unloads both forms and clears full screen, so each test opens a fresh window.
 */
#include "WorksheetTestSupport.h"
#include "common/PdfCheck.h"
#include "common/TestRegistry.h"
#include "platform/CommandButton.h"
#include "platform/FakePrinter.h"
#include "platform/Forms.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/TextBox.h"
#include "resources/Resources.h"
#include "shell/ModuleState.h"
#include "shell/MultiChoiceState.h"
#include "shell/OpenActivityFile.h"
#include "shell/OwnBoxes.h"
#include "shell/StartupTexts.h"
#include "worksheets/CustomPrintDialog.h"
#include "worksheets/MChWorksheetRules.h"
#include "worksheets/MultiChoiceForms.h"
#include "worksheets/MultiChoiceRules.h"
#include "worksheets/PrintServices.h"
#include "worksheets/frmMChWS.h"
#include "worksheets/frmMultiOutput.h"
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <set>

using namespace mcqsheet;

using wstest::numbersOn;

namespace {
// Returns true only when ReadActivityFile reports 0. The bare name goes to OpenedFileName, while
// the reader gets the full path under the test data directory, encoded for the file system, with
// web fetching off.
bool readQuiz(const char* name) {
    ReadActivityOptions o;
    o.webFetch = false;
    OpenedFileName = name;
    return ReadActivityFile(ActivityKind::MultiChoice, QFile::encodeName(QString(QL_TEST_DATA_DIR "/") + name), o) == 0;
}

// The answers printed for each question, in print order, over a document:
// every text that starts with a letter and ") ", grouped by the number before it.
std::map<int, QList<QByteArray>> answersOf(const FakePrinter::Document& doc) {
    std::map<int, QList<QByteArray>> out;
    // Matches a run that is nothing but a number and a dot, such as "9.". The pattern is static,
    // so it is compiled once for all calls.
    static const QRegularExpression num(QStringLiteral("^(\\d+)\\.$"));
    // Answer runs met before any number are filed under key 0.
    int current = 0;
    for (const FakePrinter::Page& page : doc.pages)
        for (const FakePrinter::Text& t : page.texts) {
            const auto m = num.match(QString::fromLatin1(t.text));
            // A number run switches the current question. Otherwise a run such as "c) Paris" is
            // kept, trimmed: more than three characters, a letter from a to j, then ") ". A bare
            // "c) " of three characters is not kept.
            if (m.hasMatch()) current = m.captured(1).toInt();
            else if (t.text.size() > 3 && t.text[1] == ')' && t.text[2] == ' ' && t.text[0] >= 'a' && t.text[0] <= 'j')
                out[current] << t.text.trimmed();
        }
    return out;
}
// The sheet's own texts on a page: those below the page template and above
// the footer.
QList<FakePrinter::Text> bodyTexts(const FakePrinter::Page& page) {
    QList<FakePrinter::Text> out;
    // The half-unit slack keeps runs set exactly at the content top despite rounding. Runs at or
    // below PageBottomEdge, the footer among them, are dropped.
    for (const FakePrinter::Text& t : page.texts)
        if (t.y >= PageContentTop - 0.5 && t.y < PageBottomEdge) out << t;
    return out;
}

// What of every sheet text is not inside the frame or lies over another text
// ("" when nothing). Widths leave out the blanks that keep answers apart.
QString strayTexts(FakePrinter& fake, const FakePrinter::Document& doc) {
    // Each text's extent on its page, with its text cut to 40 characters so that failure messages
    // stay short.
    struct Box {
        double x, y, right, bottom;
        QByteArray text;
    };
    // Boxes start empty on every page, so runs on different pages are never compared. The first
    // problem found ends the search.
    for (int p = 0; p < doc.pages.size(); ++p) {
        QList<Box> boxes;
        for (const FakePrinter::Text& t : bodyTexts(doc.pages[p])) {
            // Widths depend on the font, so the fake's font is set to each run's own font before
            // measuring.
            fake.Font = t.font;
            const QByteArray shown = t.text.trimmed();
            // A run of blanks only takes no room and is skipped.
            if (shown.isEmpty()) continue;
            const Box b{t.x, t.y, t.x + fake.TextWidth(shown), t.y + t.height, shown.left(40)};
            if (b.right > PageRightEdge || b.bottom > PageBottomEdge)
                return QStringLiteral("page %1: \"%2\" reaches %3, %4 past the frame's %5, %6")
                    .arg(p + 1).arg(QString::fromLatin1(b.text)).arg(b.right).arg(b.bottom).arg(PageRightEdge).arg(PageBottomEdge);
            // Each box is shrunk by one unit on every side, so runs that touch or overlap by under
            // a unit pass. For example, one ending at x=500 and the next starting at 499.5 gives
            // 499.5 < 499, which is false.
            for (const Box& o : boxes)
                if (b.x < o.right - 1 && o.x < b.right - 1 && b.y < o.bottom - 1 && o.y < b.bottom - 1)
                    return QStringLiteral("page %1: \"%2\" at %3, %4 over \"%5\" at %6, %7")
                        .arg(p + 1).arg(QString::fromLatin1(b.text)).arg(b.x).arg(b.y)
                        .arg(QString::fromLatin1(o.text)).arg(o.x).arg(o.y);
            boxes << b;
        }
    }
    return QString();
}

// The texts printed for question q, in print order: from its number to the next.
QList<FakePrinter::Text> textsOfQuestion(const FakePrinter::Document& doc, int q) {
    QList<FakePrinter::Text> out;
    int current = 0;
    for (const FakePrinter::Page& page : doc.pages)
        for (const FakePrinter::Text& t : bodyTexts(page)) {
            // A run counts as a number when it ends with a dot, has at most four characters (up to
            // "999.") and what precedes the dot parses as a positive int. "12." sets current to
            // 12, while "0." or "Hi." parse to 0 and are treated as text.
            const QByteArray number = t.text;
            if (number.endsWith('.') && number.size() <= 4 && number.left(number.size() - 1).toInt() > 0) {
                current = number.left(number.size() - 1).toInt();
                continue;
            }
            // Runs before the first number belong to question 0.
            if (current == q) out << t;
        }
    return out;
}

// Words of five letters and a blank, n characters in all.
QByteArray longWords(int n) {
    // Each word is "mot", a digit from the length so far modulo 10, "e" and a blank: six
    // characters. For n=10: "mot0e " at size 0, then "mot6e " at size 6, giving 12, which is cut
    // to "mot0e mot6".
    QByteArray t;
    while (t.size() < n) t += "mot" + QByteArray::number(t.size() % 10) + "e ";
    t.truncate(n);
    return t;
}
} // namespace

// The fake printer takes the pages whatever print entry is chosen.
class MChWorksheetFormTest : public wstest::SheetFormTest {
    Q_OBJECT
    static frmMChWS* open() { return openForm<frmMChWS>(QStringLiteral("frmMChWS")); }

    // Prints the sheet of the model as it stands; every text of it inside
    // the frame and clear of the others.
    void printInsideTheFrame(FakePrinter& fake, FakePrinter::Document& doc) {
        // The QCOMPARE and QVERIFY2 failures return only from this helper, so callers check
        // QTest::currentTestFailed. The fake is passed in because strayTexts measures with its
        // fonts.
        frmMChWS* f = open();
        printWith("1");
        f->Command1->fireClick();
        QCOMPARE(int(fake.printed().size()), 1);
        doc = fake.printed().first();
        const QString stray = strayTexts(fake, doc);
        QVERIFY2(stray.isEmpty(), qPrintable(stray));
    }

private slots:
    // Texts and form registration are set up once for the whole run.
    void initTestCase() {
        wstest::loadTexts();
        RegisterMultiChoiceForms();
        ProgramTitle = "Quillomat Play";
    }
    // Edition code, title and scale are reset before the quiz is read, so a test that changed them
    // does not leak into the next.
    void init() {
        watchBoxes();
        EditionCode = "qlplayer";
        ProgramTitle = "Quillomat Play";
        LayoutScale = 1;
        QVERIFY(readQuiz("quiz.QDM"));
    }
    // Full screen goes back to 0, since loadsItsWindow turns it on.
    void cleanup() {
        Forms::unload(QStringLiteral("frmMChWS"));
        closeForm(QStringLiteral("frmMultiOutput"));
        FullScreen = 0;
    }

    // The form is unloaded before each global change so that the next open loads again with the
    // new values.
    void loadsItsWindow() {
        PrintHeaderText = "Class 4B";
        frmMChWS* f = open();
        QVERIFY(f);
        QCOMPARE(f->Caption(), UI(332));
        QCOMPARE(f->Label1->Caption(), UI(579));
        QCOMPARE(f->Command1->Caption(), UI(405));
        QCOMPARE(f->Command4->Caption(), UI(449));
        QCOMPARE(f->headerlabel->Caption(), UI(839));
        QCOMPARE(f->headertext->Text(), QByteArray("Class 4B"));
        QVERIFY(f->headertext->Enabled());
        QVERIFY(!f->Image1->Picture().isNull());
        QCOMPARE(f->ScaleWidth(), 7620.0);
        QCOMPARE(f->ScaleHeight(), 4635.0);
        QVERIFY(f->Label1->FontSize() <= 14);
        // The unit editions print the program title as the header, locked.
        Forms::unload(QStringLiteral("frmMChWS"));
        EditionCode = "vazovodid";
        ProgramTitle = "Quiz unit - Unit 1";
        f = open();
        QCOMPARE(f->headertext->Text(), QByteArray("Quiz unit - Unit 1"));
        QVERIFY(!f->headertext->Enabled());
        // Full screen scales the window and its controls.
        Forms::unload(QStringLiteral("frmMChWS"));
        FullScreen = 1;
        f = open();
        const double sw = Screen::Width(), sh = Screen::Height();
        // The scale uses height on screens wider than 1.3 to 1 and width otherwise. A 1920×1080
        // screen (ratio 1.78) gives 1080/9000 = 0.12, so Command1's left of 3120 is expected at
        // 374.4, within one unit.
        const double s = sw / sh > 1.3 ? sh / 9000 : sw / 12000;
        QCOMPARE(f->ScreenFactor, s);
        QVERIFY(qAbs(f->Command1->Left() - 3120 * s) < 1);
        QVERIFY(qAbs(f->Command1->Width() - 1695 * s) < 1);
        QVERIFY(qAbs(f->Command1->FontSize() - 9.75 * s) < 0.01);
    }

    // Events are processed before the check, and the guard accepts a form either deleted or only
    // unloaded.
    void returnCloses() {
        frmMChWS* f = open();
        QPointer<frmMChWS> guard(f);
        f->Command4->fireClick();
        DoEvents();
        QVERIFY(!guard || !guard->isLoaded());
    }

    void printsTheSheet() {
        frmMChWS* f = open();
        QPointer<frmMChWS> guard(f);
        f->headertext->setText("Class 4B");
        FakePrinter fake;
        printWith("1");
        f->Command1->fireClick();
        DoEvents();
        QVERIFY(!guard || !guard->isLoaded());   // printing closes the window
        QCOMPARE(int(fake.printed().size()), 1);
        const QList<FakePrinter::Document> printed = fake.printed();
        const FakePrinter::Document& doc = printed.first();
        // Layout values are multiplied by PrintScale to compare them with printer positions.
        const double PS = PrintScale;
        QCOMPARE(PageInstruction, QByteArray("Petit quiz de fran\xE7" "ais"));
        QCOMPARE(PageFooter[0], QByteArray("Quillomat Play - quiz.QDM"));
        QCOMPARE(PrintHeaderText, QByteArray("Class 4B"));
        // Every question once, in order, over the pages.
        QList<int> all;
        for (const auto& page : doc.pages) all += numbersOn(page);
        QList<int> expect;
        for (int i = 1; i <= 12; ++i) expect << i;
        QCOMPARE(all, expect);
        const int pages = int(doc.pages.size());
        QVERIFY(pages >= 1);
        // A "page p / n" label appears only when there is more than one page. Each label sits at
        // 15550 layout units down and is right-aligned to PageRightEdge within two units.
        for (int p = 0; p < pages; ++p) {
            const QByteArray label = UI(840) + QByteArray::number(p + 1) + " / " + QByteArray::number(pages);
            const FakePrinter::Text* t = doc.pages[p].find(label);
            if (pages == 1) {
                QVERIFY(!t);
                continue;
            }
            QVERIFY(t);
            QVERIFY(qAbs(t->y - 15550 * PS) < 1);
            QVERIFY(qAbs(t->x + t->width - PageRightEdge) < 2);
        }
        // Answers a) to j): question 9 has all ten, each answer once.
        const auto answers = answersOf(doc);
        QCOMPARE(answers.at(9).size(), 10);
        // The texts after "x) " go into a set, so a duplicated answer would leave fewer than ten.
        std::set<QByteArray> seen;
        for (int i = 0; i < 10; ++i) {
            QVERIFY(answers.at(9)[i].startsWith(QByteArray(1, char('a' + i)) + ") "));
            seen.insert(answers.at(9)[i].mid(3));
        }
        QCOMPARE(int(seen.size()), 10);
        QCOMPARE(answers.at(1).size(), 2);
        // Four pictures, 1500 square at 1050, their questions' text at 2700.
        int pictures = 0;
        for (const auto& page : doc.pages)
            for (const auto& pic : page.pictures) {
                ++pictures;
                QVERIFY(qAbs(pic.x - 1050 * PS) < 1);
                QVERIFY(qAbs(pic.width - 1500 * PS) < 1 && qAbs(pic.height - 1500 * PS) < 1);
            }
        QCOMPARE(pictures, 4);
        const FakePrinter::Text* q1 = nullptr;
        // Question 1's text is searched for over every page, and the first match is kept.
        for (const auto& page : doc.pages)
            if (!q1) q1 = page.find(mcq::QuestionText(1));
        QVERIFY(q1);
        QVERIFY(qAbs(q1->x - 2700 * PS) < 1);
        // The feedback is not printed, but the default texts went into the model.
        for (const auto& page : doc.pages) QVERIFY(!page.textList().contains("Correct !!"));
        // The default feedback is checked in the model after printing, while no page carries it.
        QCOMPARE(MultiChoiceFeedback[2][0], QByteArray("Correct !!"));
    }

    // A quiz with an empty title takes UI(229) as its instruction. Its single page carries no page
    // label.
    void instructionWithoutTitle() {
        QVERIFY(readQuiz("quiz_plain.QDM"));
        QVERIFY(MultiChoiceTitle.isEmpty());
        frmMChWS* f = open();
        FakePrinter fake;
        printWith("1");
        f->Command1->fireClick();
        QCOMPARE(int(fake.printed().size()), 1);
        QCOMPARE(PageInstruction, UI(229));
        QVERIFY(fake.printed().first().pages[0].find(UI(229)));
        QCOMPARE(int(fake.printed().first().pages.size()), 1);
        QVERIFY(!fake.printed().first().pages[0].find(UI(840) + "1 / 1"));
    }

    void newOrderEveryPrint() {
        std::set<std::map<int, QList<QByteArray>>> prints;
        for (int run = 0; run < 3; ++run) {
            // A short wait before each run separates the three prints in time.
            QTest::qWait(2);
            frmMChWS* f = open();
            FakePrinter fake;
            printWith("1");
            f->Command1->fireClick();
            QCOMPARE(int(fake.printed().size()), 1);
            const auto answers = answersOf(fake.printed().first());
            QCOMPARE(int(answers.size()), 12);
            // Each question prints as many answers as the model holds, and with the same texts
            // once their "x) " prefixes are dropped.
            for (const auto& [q, list] : answers) {
                QCOMPARE(int(list.size()), mcq::AnswerCount(q));
                std::set<QByteArray> printed, model;
                for (const QByteArray& a : list) printed.insert(a.mid(3));
                for (int k = 0; k < mcq::AnswerCount(q); ++k) model.insert(mcq::AnswerText(q, k).trimmed());
                QCOMPARE(printed, model);
            }
            prints.insert(answers);
        }
        // All three answer maps must differ, so a print that repeats an earlier order fails.
        QCOMPARE(int(prints.size()), 3);
    }

    void cancelPrintsNothing() {
        frmMChWS* f = open();
        QPointer<frmMChWS> guard(f);
        FakePrinter fake;
        // The driver answers the print dialog with its Command2. The window must stay, nothing is
        // printed and exactly the UI(412) prompt is shown.
        PrintDialogDriver = [](Form* d) { qobject_cast<CustomPrintDialog*>(d)->Command2->fireClick(); };
        f->Command1->fireClick();
        QVERIFY(guard && guard->isLoaded());
        QVERIFY(fake.documents().isEmpty());
        QCOMPARE(prompts_, QList<QByteArray>{UI(412)});
    }

    void failingPrinter() {
        // Several copies refused: the job is abandoned and printed anew with one copy.
        {
            frmMChWS* f = open();
            QPointer<frmMChWS> guard(f);
            FakePrinter fake;
            fake.FailOnSeveralCopies = true;
            PrintJobReport report;
            PrintJobObserver = [&](const PrintJobReport& r) { report = r; };
            printWith("3");
            f->Command1->fireClick();
            PrintJobObserver = nullptr;
            QVERIFY(report.printed);
            QVERIFY(report.retriedWithOneCopy);
            QVERIFY(fake.documents().first().abandoned);
            QCOMPARE(int(fake.printed().size()), 1);
            QCOMPARE(fake.printed().first().copies, 1);
            QVERIFY(!prompts_.isEmpty());   // the user was told
            QVERIFY(!guard || !guard->isLoaded());
        }
        // One copy failing: abandoned, "Print Aborted.", the window stays.
        prompts_.clear();
        titles_.clear();
        frmMChWS* f = open();
        QPointer<frmMChWS> guard(f);
        FakePrinter fake;
        // The fake fails at its third call, with one copy requested.
        fake.FailAtCall = 3;
        printWith("1");
        f->Command1->fireClick();
        QVERIFY(fake.printed().isEmpty());
        QVERIFY(fake.documents().last().abandoned);
        QVERIFY(titles_.contains(UI(406)));
        QVERIFY(prompts_.contains(UI(196)));
        QVERIFY(guard && guard->isLoaded());
    }

    void overTallQuestionPrints() {
        // A question far taller than a page gets a page of its own.
        // Six questions on two shares of about 28 rows; question 6 takes more.
        MultiChoiceQuestionCount = 6;
        // Question 6 becomes 300 repeats of an 11-character sentence, 3300 characters.
        MultiChoiceQuestions[5] = QByteArray("Read this. ").repeated(300);
        frmMChWS* f = open();
        FakePrinter fake;
        printWith("1");
        f->Command1->fireClick();
        QCOMPARE(int(fake.printed().size()), 1);
        const QList<FakePrinter::Page> pages = fake.printed().first().pages;
        int pageOf6 = -1;
        for (int p = 0; p < pages.size(); ++p)
            if (numbersOn(pages[p]).contains(6)) pageOf6 = p;
        QVERIFY(pageOf6 >= 0);
        QCOMPARE(numbersOn(pages[pageOf6]), QList<int>{6});
    }

    // An answer wider than the column is wrapped inside it, on rows of its
    // own, clear of the other texts.
    void longAnswerWrapsInTheColumn() {
        QVERIFY(mcq::AnswerCount(2) >= 2);
        const QByteArray longAnswer = longWords(125);
        MultiChoiceAnswers[1][1] = longAnswer;
        FakePrinter fake;
        FakePrinter::Document doc;
        printInsideTheFrame(fake, doc);
        if (QTest::currentTestFailed()) return;
        // Question 2's texts: the question, then its answers; the long one
        // on two rows that read as the answer again.
        const QList<FakePrinter::Text> texts = textsOfQuestion(doc, 2);
        int at = -1;
        for (int i = 0; i < texts.size(); ++i)
            if (texts[i].text.contains(") " + longAnswer.left(20))) at = i;
        QVERIFY(at > 0 && at + 1 < texts.size());
        // Its last line ends with the blanks that part it from the next answer.
        QByteArray rejoined = texts[at].text;
        int last = at;
        // Following runs join the answer until one ends with AnswerGap. Each must sit lower than
        // the one before and start at the answer's own x.
        while (!texts[last].text.endsWith(AnswerGap) && last + 1 < texts.size()) {
            ++last;
            QVERIFY(texts[last].y > texts[last - 1].y);
            QCOMPARE(texts[last].x, texts[at].x);
            rejoined += " " + texts[last].text;
        }
        QVERIFY(last > at);
        // mid(3) drops the "b) " prefix, so the rejoined rows must equal the answer exactly.
        QCOMPARE(rejoined.trimmed().mid(3), longAnswer);
        // Every answer of question 2 is printed, each once.
        int prefixes = 0;
        for (const FakePrinter::Text& t : texts)
            if (t.text.size() > 3 && t.text[1] == ')' && t.text[2] == ' ') ++prefixes;
        QCOMPARE(prefixes, mcq::AnswerCount(2));
    }

    // A question or an answer of 70,000 characters is cut to the page it
    // gets, and the pages after it are not printed over.
    void hugeTextsStayInsideThePage_data() {
        // The first two rows keep three questions, so question 2 is printed before the last page.
        // The third row runs all twelve with both texts huge.
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("hugeQuestion");
        QTest::addColumn<bool>("hugeAnswer");
        QTest::newRow("a question before the last page") << 3 << true << false;
        QTest::newRow("an answer before the last page") << 3 << false << true;
        QTest::newRow("both in the whole quiz") << 12 << true << true;
    }
    void hugeTextsStayInsideThePage() {
        QFETCH(int, questions);
        QFETCH(bool, hugeQuestion);
        QFETCH(bool, hugeAnswer);
        MultiChoiceQuestionCount = questions;
        // Index 1 is question 2, and answers[1][0] is its first answer.
        if (hugeQuestion) MultiChoiceQuestions[1] = longWords(70000);
        if (hugeAnswer) MultiChoiceAnswers[1][0] = longWords(70000);
        FakePrinter fake;
        FakePrinter::Document doc;
        printInsideTheFrame(fake, doc);
        if (QTest::currentTestFailed()) return;
        QList<int> all;
        for (const auto& page : doc.pages) all += numbersOn(page);
        QList<int> expect;
        for (int i = 1; i <= questions; ++i) expect << i;
        QCOMPARE(all, expect);
        // Question 2 has its page; the next page holds question 3.
        int pageOf2 = -1;
        for (int p = 0; p < doc.pages.size(); ++p)
            if (numbersOn(doc.pages[p]).contains(2)) pageOf2 = p;
        // Question 2 must be alone on its page, and the very next page must start with question 3.
        QCOMPARE(numbersOn(doc.pages[pageOf2]), QList<int>{2});
        QVERIFY(numbersOn(doc.pages[pageOf2 + 1]).contains(3));
    }

    void worksheetButtonOfTheExercise() {
        OpenedFileName = "quiz.QDM";
        auto* ex = qobject_cast<frmMultiOutput*>(Forms::get(QStringLiteral("frmMultiOutput")));
        QVERIFY(ex && ex->Visible());
        ex->NextQuestion();
        ex->Command1(0)->fireClick();
        const QByteArray score = ex->Label9->Caption();
        const auto order = ex->AnswerOrder;
        bool sawModal = false;
        // The timer fires from the event loop after Command7 is clicked. It finds the open
        // worksheet, records whether it is modal and closes it with Command4.
        QTimer::singleShot(0, [&] {
            auto* ws = qobject_cast<frmMChWS*>(Forms::find(QStringLiteral("frmMChWS")));
            sawModal = ws && ws->isModal();
            if (ws) ws->Command4->fireClick();
        });
        WorksheetAudience.clear();
        ex->Command7->fireClick();
        QVERIFY(sawModal);
        // Opening the worksheet from the exercise sets the pupil audience. It leaves the
        // exercise's question, score, answer order and Label5(0) as they were.
        QCOMPARE(WorksheetAudience, QByteArray("pupil"));
        QCOMPARE(ex->CurrentQuestion, 2);
        QCOMPARE(ex->Label9->Caption(), score);
        QVERIFY(ex->AnswerOrder == order);
        QVERIFY(ex->Label5(0)->Visible());
    }

    void pdfThroughTheRealDialog() {
        // The check runs the form's real print dialog into a PDF, so it is skipped when the PDF
        // tools are absent.
        if (!pdfcheck::toolsPresent()) QSKIP("poppler-utils not installed");
        frmMChWS* f = open();
        pdfcheck::PdfRun pdf(temp_.filePath(QStringLiteral("quiz.pdf")));
        f->Command1->fireClick();
        QCOMPARE(pdf.dialogsShown, 1);
        const int pages = pdfcheck::pageCount(pdf.path);
        QVERIFY(pages >= 2);
        QString all;
        for (int p = 1; p <= pages; ++p) {
            const QString text = pdfcheck::pageText(pdf.path, p);
            QVERIFY2(text.contains(QStringLiteral("Page %1 / %2").arg(p).arg(pages)), qPrintable(text));
            QVERIFY(text.contains(QStringLiteral("Petit quiz de fran\u00e7ais")));
            all += text;
            // Each page is rendered at 50 and saved as a PNG, and the test fails if the image
            // comes back null.
            const QImage img = pdfcheck::renderPage(pdf.path, p, 50, QStringLiteral("mcq-sheet-page%1.png").arg(p));
            QVERIFY(!img.isNull());
        }
        for (int q = 1; q <= 12; ++q) QVERIFY(all.contains(QStringLiteral("%1.").arg(q)));
        for (char c = 'a'; c <= 'j'; ++c) QVERIFY(all.contains(QString(QChar(c)) + QStringLiteral(") ")));
        QVERIFY(all.contains(QStringLiteral("Is \u00ab chat \u00bb a cat or a dog?")));
    }
};

// Registers the class with the shared test registry so the runner picks it up.
QL_REGISTER_TEST(MChWorksheetFormTest)
#include "MChWorksheetFormTest.moc"
