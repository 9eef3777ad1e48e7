/*
 * Drives the dialogue worksheet form frmDialWS through the shared dialogue globals. Each test
 * fills lines and questions, opens the form, chooses a kind through Option1 and clicks Command1.
 * It then checks the fake printer's documents, the recorded prompts and titles, GapLevel and which
 * controls are enabled. init reseeds the random source with 7, reloads the fourteen lines and sets
 * GapLevel to 0, and cleanup closes the form. Other tests read fixture files, bound the measuring
 * work of Find It! with a counting printer, or print through the real dialog to a PDF read back
 * with poppler tools.
 */
#include "WorksheetTestSupport.h"
#include "common/PdfCheck.h"
#include "common/TestRegistry.h"
#include "platform/FakePrinter.h"
#include "shell/DialogueState.h"
#include "shell/OpenActivityFile.h"
#include "shell/OwnBoxes.h"
#include "worksheets/DialogueSheets.h"
#include "worksheets/WorksheetForms.h"
#include "worksheets/frmDialWS.h"
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include "CountingPrinter.h"

// The dialogue worksheet form: its load, its choices, the refusals and the
// printed sheets, on the fake printer and through the real dialog to a PDF.
class DialogueWorksheetFormTest : public wstest::SheetFormTest {
    Q_OBJECT

    static void setDialogue(const QList<QByteArray>& a, const QList<QByteArray>& b) {
        ResetDialogueState();
        DialogueLineCountA = int(a.size());
        DialogueLineCountB = int(b.size());
        // The line vectors are sized to the new counts before they are filled by position from 0.
        EnsureEntries(DialogueLinesA, size_t(a.size()));
        EnsureEntries(DialogueLinesB, size_t(b.size()));
        for (int i = 0; i < a.size(); ++i) DialogueLinesA[size_t(i)] = a[i];
        for (int i = 0; i < b.size(); ++i) DialogueLinesB[size_t(i)] = b[i];
    }
    // Questions and answers go to positions 1..n, and each question gets the answer "answer", so
    // every pair is complete and Find It! is offered.
    static void setQuestions(const QList<QByteArray>& q) {
        for (int i = 0; i < q.size(); ++i) {
            DialogueFindQuestions[size_t(i + 1)] = q[i];
            DialogueFindAnswers[size_t(i + 1)] = "answer";
        }
        DialogueFindPairCount = int(q.size());
        DialogueFindKeepOrder = 1;
    }
    static void fourteenLines() {
        // Seven lines a speaker, with commas, a dash, digits, apostrophes and an empty fourth A
        // line, which the form turns into "   " on load.
        setDialogue({"Hello, Tom - how are you?", "I'm fine, thanks.", "It's 5 o'clock.", "", "Yes",
                     "Let's go to the park today.", "See you at 10, then."},
                    {"Hi Ann, I am well.", "Good - very good.", "Is it late?", "OK", "Where shall we go now?",
                     "Fine by me, I think.", "Bye!"});
    }
    static frmDialWS* open() { return openForm<frmDialWS>(QStringLiteral("frmDialWS")); }
    // Chooses the kind of worksheet and prints one copy.
    void printAs(frmDialWS* f, int kind) {
        // Selecting the option is enough to choose the kind; printWith("1") then answers the print
        // dialog with one copy before Command1 prints.
        f->Option1(kind)->setValue(true);
        printWith("1");
        f->Command1->fireClick();
    }
    static QByteArray allText(const FakePrinter::Document& d) {
        // Every text of every page is followed by "|", so a check such as "1.|" matches a whole
        // printed text and not part of a longer one.
        QByteArray out;
        for (const FakePrinter::Page& p : d.pages)
            for (const FakePrinter::Text& t : p.texts) out += t.text + "|";
        return out;
    }

private slots:
    // Questions of many lines spread the Find It! sheet over several pages;
    // its plan tries sizes on one page count after another, and measures
    // what a size lays out once, a few times a question line, not once a
    // character for every page count tried.
    void findItOfManyLinesMeasuresEachSizeOnce() {
        std::vector<dialsheets::SheetLine> lines;
        for (int i = 0; i < 6; ++i) lines.push_back({"Where shall we go today, Tom?", i % 2 == 0});
        QList<QByteArray> questions;
        QByteArray question;
        // Each question is 20 lines of the same 32-character text, separated by "\n"; 16 copies
        // give the 320 question lines.
        for (int l = 1; l <= 20; ++l) question += (l > 1 ? "\n" : "") + QByteArray("where is the cat and the dog now");
        for (int q = 0; q < 16; ++q) questions << question;
        CountingPrinter fake;
        PrintScale = 1;
        PageInstruction = "Answer the questions.";
        dialsheets::PrintDialogueFindItSheet(lines, questions);
        fake.EndDoc();
        // More than two pages show the plan really had to spread the questions before the
        // measuring count is judged.
        QVERIFY(fake.documents().value(0).pages.size() > 2);
        // 8 sizes from 16 points to 9, 320 question lines.
        QVERIFY2(fake.measures < 8 * 320 * 16,
                 qPrintable(QStringLiteral("%1 measures").arg(fake.measures)));
    }

    void initTestCase() {
        // The front form is loaded here so everyKindPrints can hide it and see it shown again once
        // the worksheet form closes.
        setUpSheets({"frmDialFront2"});
    }
    void init() {
        basic::Random::seed(7);
        watchBoxes();
        // This file name appears in the footer text that the printing tests look for, "Quillomat
        // Play - talk.qdl".
        OpenedFileName = "talk.qdl";
        EditionCode = "qlplayer";
        FontCharset = 0;
        fourteenLines();
        // Starting at 0 lets the tests see which level a gap kind leaves behind after printing,
        // refusing or failing.
        GapLevel = 0;
    }
    void cleanup() { closeForm(QStringLiteral("frmDialWS")); }
    void cleanupTestCase() { basic::Random::clockSeedHeld = false; }

    void loadsAndChooses() {
        setQuestions({"Who?"});
        frmDialWS* f = open();
        QCOMPARE(f->Caption(), UI(165));
        QCOMPARE(f->ChosenSheetKind, -1);
        // Opening the form turns the empty A line into three blanks in DialogueLinesA itself, not
        // just on screen.
        QCOMPARE(DialogueLinesA[3], QByteArray("   "));   // the empty line, in the model itself
        QVERIFY(f->Option1(9)->Enabled());
        for (int i = 0; i < frmDialWS::KindCount; ++i) {
            QCOMPARE(f->Option1(i)->Width(), 200.0);
            QCOMPARE(f->Option1Label(i)->Caption(), f->Option1(i)->Caption());
            // Each Label1 must lie within its own 720-high band, which starts 120 from the top,
            // with 1 of slack at each end.
            QVERIFY(f->Label1(i)->Top() >= 120 + 720 * i - 1);
            QVERIFY(f->Label1(i)->Top() + f->Label1(i)->Height() <= 120 + 720 * (i + 1) + 1);
        }
        // Clicking the image, the description label or the option's label all choose that kind,
        // and only the chosen kind's Label4 is visible.
        f->Image1(5)->fireClick();
        QCOMPARE(f->ChosenSheetKind, 5);
        QVERIFY(f->Option1(5)->Value());
        QVERIFY(f->Label4(5)->Visible());
        f->Label1(2)->fireClick();
        QCOMPARE(f->ChosenSheetKind, 2);
        QVERIFY(!f->Label4(5)->Visible());
        QVERIFY(f->Label4(2)->Visible());
        f->Option1Label(7)->fireClick();
        QCOMPARE(f->ChosenSheetKind, 7);
    }

    void findItNeedsACompleteFirstPair_data() {
        QTest::addColumn<QByteArray>("question");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("offered");
        QTest::newRow("complete") << QByteArray("Who?") << QByteArray("Tom") << true;
        QTest::newRow("no answer") << QByteArray("Who?") << QByteArray(" ") << false;
        QTest::newRow("no question") << QByteArray("") << QByteArray("Tom") << false;
    }
    void findItNeedsACompleteFirstPair() {
        QFETCH(QByteArray, question);
        QFETCH(QByteArray, answer);
        QFETCH(bool, offered);
        DialogueFindQuestions[1] = question;
        DialogueFindAnswers[1] = answer;
        frmDialWS* f = open();
        // Find It! (kind 9) is offered only when the first pair has both parts; an answer of a
        // single blank counts as missing, like an empty question.
        QCOMPARE(f->Option1(9)->Enabled(), offered);
        QCOMPARE(f->Option1Label(9)->Enabled(), offered);
        QCOMPARE(f->Label1(9)->Enabled(), offered);
        QCOMPARE(f->Image1(9)->Enabled(), offered);
    }

    void printWithoutChoiceOrCancelled() {
        frmDialWS* f = open();
        FakePrinter fake;
        // With no kind chosen, printing asks for a choice and nothing else happens.
        f->Command1->fireClick();
        QCOMPARE(prompts_, QList<QByteArray>{UI(396)});
        f->Option1(4)->setValue(true);
        GapLevel = 3;
        // The false answer cancels the print dialog: prompt UI(412) follows, no document starts,
        // GapLevel keeps the 3 set just before, and the choice stays.
        printWith("1", false);
        f->Command1->fireClick();
        QCOMPARE(prompts_.last(), UI(412));
        QVERIFY(fake.documents().isEmpty());
        QCOMPARE(GapLevel, 3);   // the sheet never started
        QCOMPARE(f->ChosenSheetKind, 4);
    }

    // Every kind prints one sheet with its instruction and closes the form.
    void everyKindPrints_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("instruction");
        // These are the UI label numbers of the instruction each kind 0..9 prints. Kinds 3 to 6
        // share 218, and kind 9 has 0 because it prints the file's own Find It! instruction after
        // " - " instead.
        const int ins[10] = {361, 307, 615, 218, 218, 218, 218, 455, 453, 0};
        for (int k = 0; k < 10; ++k) QTest::newRow(qPrintable(QString::number(k))) << k << ins[k];
    }
    void everyKindPrints() {
        QFETCH(int, kind);
        QFETCH(int, instruction);
        setQuestions({"Who is late?", "Where do they go?"});
        DialogueFindInstruction = "Find the times";
        Form* front = Forms::get(QStringLiteral("frmDialFront2"));
        front->Hide();
        frmDialWS* f = open();
        QPointer<frmDialWS> guard(f);
        FakePrinter fake;
        printAs(f, kind);
        // QTRY_VERIFY waits until the QPointer clears, that is until the form has been deleted,
        // which means printing closed it.
        QTRY_VERIFY(!guard);
        QVERIFY(front->Visible());
        QCOMPARE(int(fake.printed().size()), 1);
        const FakePrinter::Document doc = fake.printed().first();
        QCOMPARE(int(doc.pages.size()), 1);
        const QByteArray text = allText(doc);
        const QByteArray expected = instruction ? UI(instruction) : QByteArray(" - Find the times");
        QVERIFY2(text.contains(expected + "|"), text.constData());
        QVERIFY(text.contains("Quillomat Play - talk.qdl"));
        QVERIFY(prompts_.isEmpty());
        // After a successful print of any gap kind (3 to 6) the tests expect GapLevel 1, whatever
        // the kind's own level.
        if (kind >= 3 && kind <= 6) QCOMPARE(GapLevel, 1);
    }

    // A line of 21 words: the kinds with the word limit refuse and stay greyed.
    void tooManyWordsRefusal_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("refused");
        // Every kind except 0 and 7 refuses a line of more than 20 words; 9 is left out of this
        // table.
        for (int k = 0; k < 9; ++k) QTest::newRow(qPrintable(QString::number(k))) << k << (k != 0 && k != 7);
    }
    void tooManyWordsRefusal() {
        QFETCH(int, kind);
        QFETCH(bool, refused);
        DialogueLinesB[1] = "one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen "
                            "sixteen seventeen eighteen nineteen twenty twentyone";
        frmDialWS* f = open();
        QPointer<frmDialWS> guard(f);
        FakePrinter fake;
        printAs(f, kind);
        if (!refused) {
            QTRY_VERIFY(!guard);
            QCOMPARE(int(fake.printed().size()), 1);
            return;
        }
        QVERIFY(guard);
        QVERIFY(fake.documents().isEmpty());
        QCOMPARE(printDialogs_, 0);
        QCOMPARE(prompts_, QList<QByteArray>{UI(555)});
        QCOMPARE(titles_, QList<QByteArray>{UI(603)});
        QVERIFY(!f->Option1(kind)->Enabled());
        QVERIFY(!f->Label1(kind)->Enabled());
        QVERIFY(!f->Image1(kind)->Enabled());
        // After a refusal the choice falls back to kind 0: its option is set, its Label4 shows,
        // and the refused kind's controls are greyed out.
        QCOMPARE(f->ChosenSheetKind, 0);
        QVERIFY(f->Option1(0)->Value());
        QVERIFY(f->Label4(0)->Visible());
        // A refused gap kind leaves GapLevel at its own level, kind − 3, unlike a successful
        // print, which leaves 1.
        if (kind >= 3 && kind <= 6) QCOMPARE(GapLevel, kind - 3);
    }

    // A failing printer: one box, the form stays open, the sheet's level stays.
    void printerFailureShowsOneBox() {
        frmDialWS* f = open();
        QPointer<frmDialWS> guard(f);
        FakePrinter fake;
        // The fake printer fails at its fourth call, so printing kind 5 starts and then fails.
        fake.FailAtCall = 4;
        printAs(f, 5);
        QVERIFY(guard);
        QCOMPARE(prompts_, QList<QByteArray>{UI(196)});
        QCOMPARE(titles_, QList<QByteArray>{UI(406)});
        // GapLevel stays at kind 5's level, 5 − 3 = 2, as it does after a refusal.
        QCOMPARE(GapLevel, 2);
        QVERIFY(fake.printed().isEmpty());
    }

    void halfLinesWithNothingToCut() {
        // No line has two or more words, so CutHalfLine has nothing to cut in any of them, and
        // kind 1 is refused before the print dialog.
        setDialogue({"Yes", "No", ""}, {"Maybe", "Well"});
        frmDialWS* f = open();
        QPointer<frmDialWS> guard(f);
        FakePrinter fake;
        printAs(f, 1);
        QVERIFY(guard);
        QCOMPARE(printDialogs_, 0);
        QCOMPARE(prompts_, QList<QByteArray>{dialsheets::HalfLinesNothingToCutText});
        QVERIFY(fake.documents().isEmpty());
    }

    // Half Lines: an answer square after every cut beginning, ends numbered,
    // the one-word lines among the beginnings only.
    void halfLinesSheet() {
        // Only "Good morning to you all" and "Hello there" can be cut; "Yes" and "Fine" go among
        // the beginnings uncut, so two ends are numbered and two squares are drawn.
        setDialogue({"Good morning to you all", "Yes"}, {"Hello there", "Fine"});
        frmDialWS* f = open();
        f->Option1(1)->setValue(true);
        FakePrinter fake;
        printWith("1");
        f->Command1->fireClick();
        const FakePrinter::Page page = fake.printed().first().pages.first();   // a copy: printed() is a temporary
        const QByteArray text = allText(fake.printed().first());
        QVERIFY(text.contains("1.|") && text.contains("2.|") && !text.contains("3.|"));
        // Squares are 400 twips x scale; count their top edges.
        int squares = 0;
        const double side = 400 * PrintScale;
        for (const FakePrinter::LineRec& l : page.lines)
            if (qAbs(l.y1 - l.y2) < 1 && qAbs(qAbs(l.x2 - l.x1) - side) < 1) ++squares;
        QCOMPARE(squares, 4);   // top and bottom of two squares
    }

    // Gap Dialogue 1/3: words 1, 4, 7 of each line; one-letter words stay; a gap
    // is the first letter and one "_" per letter.
    void gapDialogueOneThirdOnPaper() {
        setDialogue({"I think that it is a very good idea."}, {"Yes, it's 10 o'clock."});
        frmDialWS* f = open();
        f->Option1(4)->setValue(true);
        FakePrinter fake;
        printWith("1");
        f->Command1->fireClick();
        const QByteArray text = allText(fake.printed().first());
        QVERIFY2(text.contains(" I  think  that i__  is  a v____  good  idea. "), text.constData());
        // On the B line at level 1 the words are Yes, it, s, 10, o and clock, because an
        // apostrophe ends a word. Words 1 and 4 are gapped: "Y___," keeps its comma and "10"
        // becomes "1__".
        QVERIFY2(text.contains("Y___,  it'  s 1__  o'  clock. "), text.constData());
        QCOMPARE(GapLevel, 1);
    }

    // Space: a dashed writing line under every row, also under a line without letters.
    void spaceRowsHaveWritingLines() {
        // The "?!" line has no letters or digits, yet it still gets a writing line, so three lines
        // give three dashed lines.
        setDialogue({"Hi, Tom!", "?!"}, {"Hello 22"});
        frmDialWS* f = open();
        f->Option1(7)->setValue(true);
        FakePrinter fake;
        printWith("1");
        f->Command1->fireClick();
        const FakePrinter::Page page = fake.printed().first().pages.first();   // a copy: printed() is a temporary
        int dashed = 0;
        for (const FakePrinter::LineRec& l : page.lines) dashed += l.dashed ? 1 : 0;
        QCOMPARE(dashed, 3);
        const QByteArray text = allText(fake.printed().first());
        QVERIFY2(text.contains("H i T o m |"), text.constData());
        QVERIFY2(text.contains("H e l l o 2 2 |"), text.constData());
    }

    // Find It!: many long questions go to a second page with page numbers;
    // a question too tall for any page still lets the sheet end.
    void findItPages_data() {
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("length");
        QTest::newRow("many long") << 16 << 280;
        // A 9000-character question may not fit on any page, but the sheet must still end with
        // exactly one document.
        QTest::newRow("one over-tall") << 1 << 9000;
    }
    void findItPages() {
        QFETCH(int, questions);
        QFETCH(int, length);
        QList<QByteArray> q;
        for (int i = 0; i < questions; ++i) {
            QByteArray s;
            while (s.size() < length) s += "where does the word " + QByteArray::number(i) + " stand ";
            q << s;
        }
        setQuestions(q);
        frmDialWS* f = open();
        f->Option1(9)->setValue(true);
        FakePrinter fake;
        printWith("1");
        f->Command1->fireClick();
        QCOMPARE(int(fake.printed().size()), 1);
        const FakePrinter::Document doc = fake.printed().first();
        QVERIFY(doc.pages.size() >= 2 || length > 5000);
        if (doc.pages.size() > 1) {
            const QByteArray pages = " / " + QByteArray::number(doc.pages.size());
            // The footer of each page reads UI(840), then the page number, " / " and the total
            // page count.
            QVERIFY(doc.pages[0].find(UI(840) + "1" + pages));
            QVERIFY(doc.pages[1].find(UI(840) + "2" + pages));
            // The dialogue on page 1 only.
            int labels = 0;
            // The "A:" speaker label appears only with the dialogue, so a second page must have
            // none.
            for (const FakePrinter::Text& t : doc.pages[1].texts) labels += t.text == "A:" ? 1 : 0;
            QCOMPARE(labels, 0);
        }
        for (int i = 1; i <= questions; ++i) QVERIFY(allText(doc).contains(QByteArray::number(i) + ".|"));
    }

    // The worksheet fixtures are English or Polish files: their last field
    // is a file label base, so the front page finds its labels.
    void fixturesCarryAFileLabelBase_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("base");
        for (const char* stem : {"dialws14", "dialws21", "dialwsfind", "dialwsnopair", "dialwsone"})
            QTest::newRow(stem) << QString::fromLatin1(stem) + QStringLiteral(".QDD") << 0;
        // The Polish fixture alone has base 600; the rest have 0, and in both cases the labels the
        // front page needs must not be empty after reading.
        QTest::newRow("dialwspl") << QStringLiteral("dialwspl.QDD") << 600;
    }
    void fixturesCarryAFileLabelBase() {
        QFETCH(QString, file);
        QFETCH(int, base);
        const QByteArray path = QFile::encodeName(QStringLiteral(QL_TEST_DATA_DIR "/dialws/") + file);
        QCOMPARE(ReadActivityFile(ActivityKind::Dialogue, path), 0);
        QCOMPARE(int(FileLabelBase), base);
        for (long label : {118L, 140L, 149L, 150L}) QVERIFY(!LabelText(label).isEmpty());
    }

    // A text-form file stores no pair count: one left by an earlier binary
    // file does not make the sheet print empty questions.
    void findItOfATextFileAfterABinaryFile() {
        // A pair count of 5 is planted first, so the check that reading the text-form file resets
        // it to 0 has something to catch.
        DialogueFindPairCount = 5;
        const QByteArray path = QFile::encodeName(QStringLiteral(QL_TEST_DATA_DIR "/dialws/dialws14.QDD"));
        QCOMPARE(ReadActivityFile(ActivityKind::Dialogue, path), 0);
        QCOMPARE(DialogueFindPairCount, 0);
        frmDialWS* f = open();
        QPointer<frmDialWS> guard(f);
        FakePrinter fake;
        printAs(f, 9);
        QTRY_VERIFY(!guard);
        const QByteArray text = allText(fake.printed().first());
        // Kind 9 still prints the file's two questions as 1. and 2., with no empty third one, even
        // with a pair count of 0.
        QVERIFY2(text.contains("1.|Who says hello first?|") && text.contains("2.|What time is it?|"), text.constData());
        QVERIFY(!text.contains("3.|"));
    }

    // Gap Dialogue 2/3 into a PDF file through the real print dialog.
    void pdfGapDialogue() {
        // The test is skipped, not failed, when the poppler tools are missing.
        if (!pdfcheck::toolsPresent()) QSKIP("poppler-utils not installed");
        frmDialWS* f = open();
        QPointer<frmDialWS> guard(f);
        f->Option1(5)->setValue(true);
        pdfcheck::PdfRun pdf(temp_.filePath(QStringLiteral("gap23.pdf")));
        f->Command1->fireClick();
        QTRY_VERIFY(!guard);
        QCOMPARE(pdfcheck::pageCount(pdf.path), 1);
        const QString text = pdfcheck::pageText(pdf.path, 1);
        QVERIFY2(text.contains(QString::fromLatin1(UI(218))), qPrintable(text));
        // At level 2 (2/3) the first word "Hello," is gapped as "H" with five "_" for its five
        // letters, its comma kept.
        QVERIFY2(text.contains(QStringLiteral("H_____,")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Quillomat Play - talk.qdl")));
        QCOMPARE(GapLevel, 1);
        // Rendering page 1 to an image must give a non-null result.
        QVERIFY(!pdfcheck::renderPage(pdf.path, 1, 50, QStringLiteral("dialws-gap23.png")).isNull());
    }
};

QL_REGISTER_TEST(DialogueWorksheetFormTest)
#include "DialogueWorksheetFormTest.moc"
