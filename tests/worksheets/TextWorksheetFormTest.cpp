/*
 * Drives the text worksheet form end to end: loading items, how options and the counter react,
 * refusals, and print runs. Print runs are captured by a fake printer or written as PDF through
 * the real print dialog and read back. A test fills the item lists with wstest helpers and opens
 * the form. It then picks a kind through an option button or its description label, sets the
 * dialog's answers with printWith, and fires Command1. The results are checked on the recorded
 * documents, on the message prompts_ and titles_ collected by the base class, and on whether a
 * QPointer guard says the form was destroyed. init reseeds and resets the file name and edition
 * before each test, and cleanup closes the form so the next test opens a fresh one.
 */
#include "WorksheetTestSupport.h"
#include "common/PdfCheck.h"
#include "common/TestRegistry.h"
#include "platform/FakePrinter.h"
#include "match/TileRules.h"
#include "shell/OpenActivityFile.h"
#include "shell/OwnBoxes.h"
#include "worksheets/TextSheets.h"
#include "worksheets/WorksheetForms.h"
#include "worksheets/frmTextWS.h"
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

using namespace textsheets;
using wstest::numbersOn;

// The text worksheet form: its load, its choices, and print runs on the
// fake printer and through the real print dialog to a PDF file.
class TextWorksheetFormTest : public wstest::SheetFormTest {
    Q_OBJECT
    static frmTextWS* open() { return openForm<frmTextWS>(QStringLiteral("frmTextWS")); }

private slots:
    void initTestCase() {
        setUpSheets();
        // For the whole class, the message box hook does nothing; failingPrinter replaces it for
        // its mid-job row.
        OwnBoxReplies::inspect = [this](Form*) {};
    }
    void init() {
        // A fixed seed per test makes shuffles and draws repeat from run to run.
        basic::Random::seed(11);
        watchBoxes();
        // The file name and edition feed the header line, which the Matching tests look for on the
        // page.
        OpenedFileName = "lesson.qdl";
        EditionCode = "qlplayer";
    }
    void cleanup() { closeForm(QStringLiteral("frmTextWS")); }
    void cleanupTestCase() { basic::Random::clockSeedHeld = false; }

    void loadsTextFile() {
        // 40 items, with one empty prompt and one answer of two spaces, so that the load has
        // blanks to fix.
        wstest::fillItems(40);
        PromptItems.set(3, "");
        AnswerItems.set(5, "  ");
        JoinedTextFlag = 0;
        frmTextWS* f = open();
        QVERIFY(f);
        QCOMPARE(f->Caption(), UI(539));
        QCOMPARE(f->Label3->Caption(), QByteArray("40"));
        // No kind is chosen when the form opens.
        QCOMPARE(f->ChosenSheetKind, -1);
        // Blank items become three blanks in the model itself.
        QCOMPARE(PromptItems[3], QByteArray("   "));
        QCOMPARE(AnswerItems[5], QByteArray("   "));
        // Jumbled Words greyed (caption, description, picture), Blank Grid absent.
        QVERIFY(!f->Option1(3)->Enabled());
        QVERIFY(!f->Option1Label(3)->Enabled());
        QVERIFY(!f->Label1(3)->Enabled());
        QVERIFY(!f->Image1(3)->Enabled());
        QVERIFY(f->Option1(3)->Visible());
        QVERIFY(!f->Option1(7)->Visible());
        QVERIFY(!f->Option1Label(7)->Visible());
        QVERIFY(f->Option1(1)->Enabled());
        // Caption labels stand over their narrowed buttons.
        for (int i = 0; i < 7; ++i) {
            // Each option button is narrowed to 200, and its caption label sits 240 to the right
            // of the button with the same text.
            QCOMPARE(f->Option1(i)->Width(), 200.0);
            QCOMPARE(f->Option1Label(i)->Caption(), f->Option1(i)->Caption());
            QCOMPARE(f->Option1Label(i)->Left(), f->Option1(i)->Left() + 240);
        }
        // Snake shows 16 and gives 40 back.
        f->Option1(5)->setValue(true);
        QCOMPARE(f->Label3->Caption(), QByteArray("16"));
        QVERIFY(f->Label4(5)->Visible());
        // Clicking the description label chooses kind 0 as well, restores all 40 items and moves
        // the marker.
        f->Label1(0)->fireClick();
        QCOMPARE(f->Label3->Caption(), QByteArray("40"));
        QVERIFY(f->Option1(0)->Value());
        QVERIFY(!f->Label4(5)->Visible());
        QVERIFY(f->Label4(0)->Visible());
    }

    void loadsGridFile() {
        wstest::fillItems(12);
        // Grid rows and columns mark a grid file; with it the caption is 239 rather than 539, and
        // option 7 takes option 3's place and picture.
        GridRows = 4;
        GridColumns = 3;
        KindCode = 99;
        frmTextWS* f = open();
        QCOMPARE(f->Caption(), UI(239));
        QVERIFY(!f->Option1(3)->Visible());
        QVERIFY(!f->Image1(3)->Visible());
        QVERIFY(!f->Option1Label(3)->Visible());
        QVERIFY(f->Option1(7)->Visible());
        QCOMPARE(f->Option1(7)->Top(), f->Option1(3)->Top());
        QCOMPARE(f->Image1(7)->Left(), f->Image1(3)->Left());
        QCOMPARE(f->Image1(7)->Top(), f->Image1(3)->Top());
        // Blank Grid freezes the counter at the item count.
        f->cmdbigchange(0)->fireClick();
        QCOMPARE(f->Label3->Caption(), QByteArray("4"));
        f->Image1(7)->fireClick();
        QCOMPARE(f->Label3->Caption(), QByteArray("12"));
        f->Command2->fireClick();
        f->cmdbigchange(1)->fireClick();
        QCOMPARE(f->Label3->Caption(), QByteArray("12"));
        // Closing shows the grid front and gives KindCode back.
        Form* front = Forms::get(QStringLiteral("frmVGFront"));
        front->Hide();
        f->Unload(0);
        // The 99 set before opening is given back as 0.
        QCOMPARE(KindCode, 0);
        QVERIFY(front->Visible());
        Forms::unload(QStringLiteral("frmVGFront"));
    }

    void returnShowsTextFront() {
        wstest::fillItems(5);
        Form* front = Forms::get(QStringLiteral("frmTextFront"));
        front->Hide();
        frmTextWS* f = open();
        QPointer<frmTextWS> guard(f);
        f->Command4->fireClick();
        // QTRY_VERIFY keeps processing events until the guard clears, so a deletion queued by the
        // click is caught too.
        QTRY_VERIFY(!guard);
        QVERIFY(front->Visible());
        QCOMPARE(KindCode, 0);
        Forms::unload(QStringLiteral("frmTextFront"));
    }

    void multiMatchGreyedBelowThreeButItsDescriptionChooses() {
        // With two items, Multi-Match is greyed, yet its description label stays enabled and its
        // click still chooses kind 1.
        wstest::fillItems(2);
        frmTextWS* f = open();
        QVERIFY(!f->Option1(1)->Enabled());
        QVERIFY(!f->Option1Label(1)->Enabled());
        QVERIFY(!f->Image1(1)->Enabled());
        QVERIFY(f->Label1(1)->Enabled());
        f->Label1(1)->fireClick();
        QCOMPARE(f->ChosenSheetKind, 1);
        // Printing it is refused with UI 650 / 600, before the print dialog.
        FakePrinter fake;
        // printWith gives the copies answer the dialog will return; here the run stops before any
        // dialog.
        printWith("1");
        f->Command1->fireClick();
        QCOMPARE(printDialogs_, 0);
        QCOMPARE(prompts_, QList<QByteArray>{UI(650)});
        QCOMPARE(titles_, QList<QByteArray>{UI(600)});
        // After the refusal the form falls back to Matching and marks it.
        QCOMPARE(f->ChosenSheetKind, 0);
        QVERIFY(f->Option1(0)->Value());
        QVERIFY(f->Label4(0)->Visible());
        QVERIFY(fake.documents().isEmpty());
    }

    void multiMatchRefusedWithTwoDifferentAnswers() {
        // Four answers with only two values: the refusal code 649 (see the rules test) comes with
        // title 601, and the option is greyed afterwards.
        wstest::fillItems(4, {"yes", "no", "yes", "no"});
        frmTextWS* f = open();
        f->Option1(1)->setValue(true);
        FakePrinter fake;
        printWith("1");
        f->Command1->fireClick();
        QCOMPARE(printDialogs_, 0);
        QCOMPARE(prompts_, QList<QByteArray>{UI(649)});
        QCOMPARE(titles_, QList<QByteArray>{UI(601)});
        QVERIFY(!f->Option1(1)->Enabled());
        QVERIFY(!f->Option1Label(1)->Enabled());
        QCOMPARE(f->ChosenSheetKind, 0);
        QVERIFY(fake.documents().isEmpty());
    }

    void headerLockedInUnitEditions() {
        wstest::fillItems(5);
        // With this edition code the header is fixed to the program title and cannot be edited.
        // Under the other edition, the saved PrintHeaderText is shown and the header stays
        // editable.
        EditionCode = "vazovodid";
        ProgramTitle = "Unit Player";
        frmTextWS* f = open();
        QCOMPARE(f->headertext->Text(), QByteArray("Unit Player"));
        QVERIFY(!f->headertext->Enabled());
        // The form is unloaded so that the second open reads the new edition and title.
        f->Unload();
        EditionCode = "qlplayer";
        ProgramTitle = "Quillomat Play";
        PrintHeaderText = "Year 7";
        f = open();
        QCOMPARE(f->headertext->Text(), QByteArray("Year 7"));
        QVERIFY(f->headertext->Enabled());
    }

    void refusalsAndCancel() {
        wstest::fillItems(7);
        frmTextWS* f = open();
        QPointer<frmTextWS> guard(f);
        FakePrinter fake;
        // No kind chosen.
        f->Command1->fireClick();
        // Printing with no kind chosen gives message 396.
        QCOMPARE(prompts_, QList<QByteArray>{UI(396)});
        // Cancelling the print dialog keeps the form and the typed header.
        f->Option1(0)->setValue(true);
        f->headertext->setText("Group B");
        // PrintDialogDriver runs while the dialog is shown; its Command2 cancels. The typed header
        // is still saved to PrintHeaderText, and the form stays open.
        PrintDialogDriver = [](Form* d) { qobject_cast<CustomPrintDialog*>(d)->Command2->fireClick(); };
        f->Command1->fireClick();
        QCOMPARE(prompts_.last(), UI(412));
        QVERIFY(guard);
        QCOMPARE(PrintHeaderText, QByteArray("Group B"));
        // The close box of the dialog is Cancel too.
        PrintDialogDriver = [](Form* d) { d->Unload(0); };
        f->Command1->fireClick();
        QCOMPARE(prompts_.last(), UI(412));
        QVERIFY(fake.documents().isEmpty());
        // Cancelling the cards-per-page dialog of Pelmanism.
        f->Label1(2)->fireClick();
        CardsDialogDriver = [](Form* d) { qobject_cast<frmPrintBoxes*>(d)->Command4->fireClick(); };
        f->Command1->fireClick();
        CardsDialogDriver = nullptr;
        QCOMPARE(prompts_.last(), UI(412));
        QVERIFY(fake.documents().isEmpty());
        QVERIFY(guard);
    }

    void matchingSevenItemsOnePage() {
        wstest::fillItems(7);
        frmTextWS* f = open();
        QPointer<frmTextWS> guard(f);
        f->Option1(0)->setValue(true);
        FakePrinter fake;
        // Two copies are asked for and recorded on the document; seven items fit one page,
        // numbered 1 to 7.
        printWith("2");
        f->Command1->fireClick();
        QTRY_VERIFY(!guard);   // printed: the form closes
        QCOMPARE(int(fake.printed().size()), 1);
        const FakePrinter::Document doc = fake.printed().first();   // a copy: printed() is a temporary
        QCOMPARE(doc.copies, 2);
        QCOMPARE(int(doc.pages.size()), 1);
        const FakePrinter::Page& page = doc.pages.first();
        QCOMPARE(numbersOn(page), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
        // File order (all items, at most 16), answers shuffled; no page number.
        for (int i = 0; i < 7; ++i) {
            const FakePrinter::Text* p = page.find("prompt " + QByteArray::number(i + 1));
            QVERIFY(p);
            QVERIFY(page.find("answer " + QByteArray::number(i + 1)));
        }
        // Prompt 1 stands above prompt 7: file order.
        QVERIFY(page.find("prompt 1")->y < page.find("prompt 7")->y);
        // A single page carries no page number.
        for (const QByteArray& t : page.textList()) QVERIFY(!t.startsWith("Page "));
        // The header shows the program title joined to the file name, never the file name alone.
        QVERIFY(page.find("lesson.qdl") == nullptr);
        QVERIFY(page.find("Quillomat Play - lesson.qdl"));
        QVERIFY(page.find(UI(308)));
        // Rows of a seventh of the content height; one 500 x 500 box per answer.
        const double R = std::floor(double(PageContentHeight) / 7);
        const double y1 = page.find("prompt 1")->y, y2 = page.find("prompt 2")->y;
        QVERIFY(std::abs((y2 - y1) - R) < 1);
        int boxes = 0;
        const double side = 500 * PrintScale;
        // A horizontal line of length 500 × PrintScale is the top or the bottom of an answer box.
        for (const FakePrinter::LineRec& l : page.lines)
            if (std::abs(l.x2 - l.x1 - side) < 0.01 && l.y1 == l.y2) ++boxes;
        QCOMPARE(boxes, 14);   // top and bottom of 7 boxes
    }

    void matchingTwentyItemsTwoPages() {
        // 20 items give two pages of ten, numbered 1–10 and 11–20, each with a "Page p / 2" label.
        wstest::fillItems(20);
        frmTextWS* f = open();
        f->Option1(0)->setValue(true);
        FakePrinter fake;
        printWith("1");
        f->Command1->fireClick();
        QCOMPARE(int(fake.printed().size()), 1);
        const QList<FakePrinter::Page> pages = fake.printed().first().pages;
        QCOMPARE(int(pages.size()), 2);
        for (int p = 0; p < 2; ++p) {
            QVERIFY(pages[p].find("Page " + QByteArray::number(p + 1) + " / 2"));
            QList<int> expected;
            for (int i = 1; i <= 10; ++i) expected << p * 10 + i;
            QCOMPARE(numbersOn(pages[p]), expected);
            // Every page holds its own prompts' answers.
            QSet<QByteArray> promptNums, answerNums;
            for (const FakePrinter::Text& t : pages[p].texts) {
                if (t.text.startsWith("prompt ")) promptNums.insert(t.text.mid(7));
                if (t.text.startsWith("answer ")) answerNums.insert(t.text.mid(7));
            }
            QCOMPARE(int(promptNums.size()), 10);
            QCOMPARE(promptNums, answerNums);
        }
    }

    void matchingHundredTwentyRestartsNumbers() {
        // 120 items give eight pages of 15, and the numbers start again at 1 on every page.
        wstest::fillItems(120);
        frmTextWS* f = open();
        f->Option1(0)->setValue(true);
        FakePrinter fake;
        printWith("1");
        f->Command1->fireClick();
        const QList<FakePrinter::Page> pages = fake.printed().first().pages;
        QCOMPARE(int(pages.size()), 8);
        QList<int> fifteen;
        for (int i = 1; i <= 15; ++i) fifteen << i;
        for (int p = 0; p < 8; ++p) {
            QCOMPARE(numbersOn(pages[p]), fifteen);
            QVERIFY(pages[p].find("Page " + QByteArray::number(p + 1) + " / 8"));
        }
    }

    void longTextsSplitTheWidth() {
        // A long answer and a long prompt do not fit side by side, so the proportional split of
        // AnswerColumnX is used.
        wstest::fillItems(3, {"a rather long answer that takes much of the width of the page, really",
                              "short", "another answer"});
        PromptItems.set(0, "a long prompt that also wants much room on the line, more than half");
        frmTextWS* f = open();
        f->Option1(0)->setValue(true);
        FakePrinter fake;
        printWith("1");
        f->Command1->fireClick();
        const FakePrinter::Page page = fake.printed().first().pages.first();   // a copy: printed() is a temporary
        // Every text stays inside the frame and left of the answer boxes or right of them.
        for (const FakePrinter::Text& t : page.texts) {
            if (t.y > 15000 * PrintScale || t.text.endsWith('.')) continue;
            QVERIFY2(t.x + t.width <= PageRightEdge, t.text.constData());
        }
    }

    void multiMatchPrints() {
        wstest::fillItems(7);
        frmTextWS* f = open();
        f->Option1(1)->setValue(true);
        FakePrinter fake;
        printWith("1");
        f->Command1->fireClick();
        QCOMPARE(int(fake.printed().size()), 1);
        const FakePrinter::Page page = fake.printed().first().pages.first();   // a copy: printed() is a temporary
        // Seven items with three labelled options each give 21 labels under instruction 229.
        QVERIFY(page.find(UI(229)));
        int labels = 0;
        for (const QByteArray& t : page.textList()) labels += t == "a) " || t == "b) " || t == "c) ";
        QCOMPARE(labels, 21);
        // Each numbered prompt line once; its right answer among the options.
        int lines = 0;
        for (const QByteArray& t : page.textList())
            if (QRegularExpression(QStringLiteral("^\\d+\\. prompt \\d+$")).match(QString::fromLatin1(t)).hasMatch())
                ++lines;
        QCOMPARE(lines, 7);
    }

    void failingPrinter_data() {
        QTest::addColumn<QByteArray>("copies");
        QTest::addColumn<bool>("failSeveral");
        QTest::addColumn<int>("failAt");
        QTest::addColumn<bool>("printed");
        QTest::addColumn<int>("documents");
        QTest::addColumn<QList<QByteArray>>("messages");
        const QByteArray retry = "The printer could not print several copies. One copy will be printed instead.";
        // Each row gives the copies asked for, whether the fake refuses several copies, the call
        // at which it fails, whether the report says printed, the documents started and the
        // messages. Refused copies are retried with one copy: two documents, one printed.
        QTest::newRow("three copies refused") << QByteArray("3") << true << 0 << true << 2
                                              << QList<QByteArray>{retry};
        QTest::newRow("one copy fails") << QByteArray("1") << false << 5 << false << 1
                                        << QList<QByteArray>{"ui196", "482: Printer error"};
        QTest::newRow("fails mid-job with copies, again with one")
            << QByteArray("2") << false << 5 << false << 1 << QList<QByteArray>{retry, "ui196", "482: Printer error"};
    }
    void failingPrinter() {
        QFETCH(QByteArray, copies);
        QFETCH(bool, failSeveral);
        QFETCH(int, failAt);
        QFETCH(bool, printed);
        QFETCH(int, documents);
        QFETCH(QList<QByteArray>, messages);
        for (QByteArray& m : messages)
            if (m == "ui196") m = UI(196);
        wstest::fillItems(20);
        frmTextWS* f = open();
        QPointer<frmTextWS> guard(f);
        f->Option1(0)->setValue(true);
        FakePrinter fake;
        fake.FailOnSeveralCopies = failSeveral;
        fake.FailAtCall = failAt;
        // The mid-job row needs two failures and is run on its own path.
        if (QByteArray(QTest::currentDataTag()).startsWith("fails mid-job")) {
            // Fails in the first job and again in the second (5 calls later).
            fake.FailAtCall = 5;
            int seen = 0;
            PrintJobObserver = [&](const PrintJobReport&) { ++seen; };
            printWith(copies);
            // Second failure: make the retry fail too.
            OwnBoxReplies::inspect = [&](Form*) {
                prompts_ << MessageBoxPrompt;
                titles_ << MessageBoxTitle;
                if (fake.FailAtCall <= fake.calls()) fake.FailAtCall = fake.calls() + 3;
            };
            f->Command1->fireClick();
            PrintJobObserver = nullptr;
            // The observer hears one report for the whole run, retry included.
            QCOMPARE(seen, 1);
            QCOMPARE(prompts_, messages);
            QVERIFY(fake.printed().isEmpty());
            QCOMPARE(int(fake.documents().size()), 2);
            // Both documents are abandoned, the second with one copy, and the form stays open.
            QVERIFY(fake.documents()[0].abandoned && fake.documents()[1].abandoned);
            QCOMPARE(fake.documents()[1].copies, 1);
            QVERIFY(guard);
            return;
        }
        PrintJobReport report;
        // The last report is kept to check printed, the retry flag and the error number.
        PrintJobObserver = [&](const PrintJobReport& r) { report = r; };
        printWith(copies);
        f->Command1->fireClick();
        PrintJobObserver = nullptr;
        QCOMPARE(prompts_, messages);
        QCOMPARE(int(fake.documents().size()), documents);
        QCOMPARE(report.printed, printed);
        QTRY_COMPARE(bool(guard), !printed);   // the form stays open after a failure
        if (printed) {
            // The failed job was abandoned, never continued: no page printed twice.
            QVERIFY(fake.documents().first().abandoned);
            QCOMPARE(int(fake.printed().size()), 1);
            // The retry printed one copy of both pages after the first document was dropped.
            QCOMPARE(fake.printed().first().copies, 1);
            QCOMPARE(int(fake.printed().first().pages.size()), 2);
            QVERIFY(report.retriedWithOneCopy);
        } else {
            QVERIFY(fake.documents().last().abandoned);
            // The message before the error text carries title 406.
            QCOMPARE(titles_.value(messages.size() - 2), UI(406));
            QCOMPARE(report.errorNumber, 482);
        }
    }

    // The fixtures, text and binary, read and printed as Matching and Multi-Match.
    void fixtures_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("kind");
        // Rows with 0 pages must be refused with a single message.
        QTest::addColumn<int>("pages");   // 0: refused
        for (const bool binary : {false, true}) {
            // The binary copies were written by ql-binarize from the text files.
            auto row = [binary](const char* stem, const char* ext, int items, int kind, int pages) {
                const QString e = QLatin1String(ext);
                // A binary name is built from the stem, "_bin" and the extension in lower case
                // plus "3"; for example, words2.QDL becomes words2_bin.qdl3.
                const QString file = binary ? QStringLiteral("%1_bin.%2").arg(QLatin1String(stem), e.toLower() + "3")
                                            : QStringLiteral("%1.%2").arg(QLatin1String(stem), e);
                QTest::newRow(qPrintable(file + QStringLiteral(" kind ") + QString::number(kind)))
                    << file << items << kind << pages;
            };
            row("words2", "QDL", 2, 0, 1);
            // Multi-Match is refused for words2 (two items) and twoanswers4 (two distinct
            // answers).
            row("words2", "QDL", 2, 1, 0);
            row("words7", "QDL", 7, 0, 1);
            row("words7", "QDL", 7, 1, 1);
            row("words20", "QDL", 20, 0, 2);
            row("words20", "QDL", 20, 1, 2);
            row("words120", "QDL", 120, 0, 8);
            row("words120", "QDL", 120, 1, 8);
            row("twoanswers4", "QDL", 4, 0, 1);
            row("twoanswers4", "QDL", 4, 1, 0);
            row("verbs", "QGR", 12, 0, 1);
            row("verbs", "QGR", 12, 1, 1);
        }
    }
    void fixtures() {
        QFETCH(QString, file);
        QFETCH(int, items);
        QFETCH(int, kind);
        QFETCH(int, pages);
        // readSheetFixture returns 0 when the file loads.
        QCOMPARE(wstest::readSheetFixture(file), 0);
        // The case-insensitive match finds both verbs.QGR and verbs_bin.qgr3.
        const bool grid = file.contains(QStringLiteral(".qgr"), Qt::CaseInsensitive);
        QCOMPARE(ItemCount, items);
        frmTextWS* f = open();
        QCOMPARE(f->Label3->Caption(), QByteArray::number(items));
        f->Label1(kind)->fireClick();
        FakePrinter fake;
        printWith("1");
        f->Command1->fireClick();
        if (pages == 0) {
            QVERIFY(fake.documents().isEmpty());
            QCOMPARE(int(prompts_.size()), 1);
            return;
        }
        QCOMPARE(int(fake.printed().size()), 1);
        QCOMPARE(int(fake.printed().first().pages.size()), pages);
        // Every item once over the sheet.
        int numbered = 0;
        const QList<FakePrinter::Document> printed = fake.printed();
        // Only Matching pages are counted by their numbers; Multi-Match rows add nothing here.
        for (const FakePrinter::Page& pg : printed.first().pages) numbered += kind == 0 ? numbersOn(pg).size() : 0;
        if (kind == 0) QCOMPARE(numbered, items);
        // A grid file gives KindCode back as 0 once printing closes the form.
        if (grid) QCOMPARE(KindCode, 0);
    }

    // Matching through the real print dialog into a PDF file, read back.
    void pdfThroughTheRealDialog() {
        // These tests need the tools that read the PDF back, and are skipped without them.
        if (!pdfcheck::toolsPresent()) QSKIP("poppler-utils not installed");
        wstest::fillItems(20);
        frmTextWS* f = open();
        QPointer<frmTextWS> guard(f);
        f->Option1(0)->setValue(true);
        f->headertext->setText("Class 3");
        // PdfRun drives the real dialog to write to this path and records how many dialogs were
        // shown and what entries were listed.
        pdfcheck::PdfRun pdf(temp_.filePath(QStringLiteral("matching20.pdf")));
        f->Command1->fireClick();
        QTRY_VERIFY(!guard);
        QCOMPARE(pdf.dialogsShown, 1);
        // The PDF entry is the last entry of the dialog's printer list.
        QCOMPARE(pdf.listed.last(), QString::fromLatin1(CustomPrintDialog::PdfFileEntry()));
        QCOMPARE(pdfcheck::pageCount(pdf.path), 2);
        for (int p = 1; p <= 2; ++p) {
            const QString text = pdfcheck::pageText(pdf.path, p);
            QVERIFY2(text.contains(QStringLiteral("Page %1 / 2").arg(p)), qPrintable(text));
            QVERIFY(text.contains(QStringLiteral("Quillomat3")));
            QVERIFY(text.contains(QStringLiteral("Class 3")));
            QVERIFY(text.contains(QStringLiteral("Quillomat Play - lesson.qdl")));
            QVERIFY(text.contains(QString::fromLatin1(UI(308))));
            for (int i = (p - 1) * 10 + 1; i <= p * 10; ++i) QVERIFY(text.contains(QStringLiteral("%1.").arg(i)));
            // The frame: long lines across the page and down both sides.
            const QImage img = pdfcheck::renderPage(pdf.path, p, 50);
            QVERIFY(!img.isNull());
            const int frameWidth = int(img.width() * 0.85);
            QVERIFY(pdfcheck::longHorizontalLines(img, frameWidth).size() >= 3);   // top, rule, bottom
            QVERIFY(pdfcheck::longVerticalLines(img, int(img.height() * 0.75)).size() >= 2);
        }
    }

    // Multi-Match into a PDF file; cancelling the file name is Cancel.
    void pdfMultiMatchAndCancelledFileName() {
        if (!pdfcheck::toolsPresent()) QSKIP("poppler-utils not installed");
        wstest::fillItems(7);
        frmTextWS* f = open();
        QPointer<frmTextWS> guard(f);
        f->Option1(1)->setValue(true);
        {
            // The inner block ends this PdfRun before the second one, which prints, is set up.
            pdfcheck::PdfRun pdf(temp_.filePath(QStringLiteral("none.pdf")));
            // Cancelling at the file name is treated as Cancel: message 412, no file, and the form
            // stays open.
            pdf.press = pdfcheck::PdfRun::Press::CancelFileName;
            f->Command1->fireClick();
            QCOMPARE(prompts_.last(), UI(412));
            QVERIFY(!QFile::exists(pdf.path));
            QVERIFY(guard);
        }
        pdfcheck::PdfRun pdf(temp_.filePath(QStringLiteral("multimatch7.pdf")));
        // Three copies asked for still leave one page in the file.
        pdf.copies = "3";
        f->Command1->fireClick();
        QTRY_VERIFY(!guard);
        QCOMPARE(pdfcheck::pageCount(pdf.path), 1);
        const QString text = pdfcheck::pageText(pdf.path, 1);
        QVERIFY(text.contains(QString::fromLatin1(UI(229))));
        QCOMPARE(int(text.count(QStringLiteral("a) "))), 7);
        QCOMPARE(int(text.count(QStringLiteral("c) "))), 7);
        for (int i = 1; i <= 7; ++i) QVERIFY(text.contains(QStringLiteral("prompt %1").arg(i)));
        // One page, so no page label.
        QVERIFY(!text.contains(QStringLiteral("Page 1")));
        const QImage img = pdfcheck::renderPage(pdf.path, 1, 50);
        // Six rules between the seven rows, plus the frame and the rule under the instruction.
        QVERIFY(pdfcheck::longHorizontalLines(img, int(img.width() * 0.85)).size() >= 9);
    }

    // A PDF file that cannot be written: the job is abandoned and reported.
    void pdfUnwritable() {
        wstest::fillItems(7);
        frmTextWS* f = open();
        QPointer<frmTextWS> guard(f);
        f->Option1(0)->setValue(true);
        // The folder does not exist: messages 196 and 482 under title 406, the form stays open and
        // no file appears.
        pdfcheck::PdfRun pdf(QStringLiteral("/nonexistent-folder-for-tests/sheet.pdf"));
        f->Command1->fireClick();
        QCOMPARE(prompts_, (QList<QByteArray>{UI(196), "482: The PDF file could not be written."}));
        QCOMPARE(titles_.first(), UI(406));
        QVERIFY(guard);
        QVERIFY(!QFile::exists(pdf.path));
    }

    // A sheet saved under a name as long as a folder takes, or nearly, is
    // saved whole: no message, a readable PDF under that name and nothing
    // else left in the folder.
    void pdfOfALongName_data() {
        QTest::addColumn<int>("bytes");
        // The lengths run from 240 up to 255 bytes.
        for (int bytes : {240, 243, 244, 250, 255}) QTest::addRow("%d bytes", bytes) << bytes;
    }
    void pdfOfALongName() {
        if (!pdfcheck::toolsPresent()) QSKIP("poppler-utils not installed");
        QFETCH(int, bytes);
        wstest::fillItems(7);
        frmTextWS* f = open();
        QPointer<frmTextWS> guard(f);
        f->Option1(0)->setValue(true);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The name has bytes − 4 letters plus ".pdf"; for example, 255 gives 251 letters.
        const QString name = QString(bytes - 4, QLatin1Char('w')) + QStringLiteral(".pdf");
        pdfcheck::PdfRun pdf(dir.filePath(name));
        f->Command1->fireClick();
        QTRY_VERIFY(!guard);
        QCOMPARE(prompts_, QList<QByteArray>());
        QCOMPARE(pdfcheck::pageCount(pdf.path), 1);
        QVERIFY(pdfcheck::pageText(pdf.path, 1).contains(QStringLiteral("prompt 7")));
        // Listing hidden files too makes sure that no temporary file is left beside the PDF.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    }

    // Texts reach the page through the code page of the interface: Polish
    // letters (code page 1250) and Western ones (1252) print as themselves.
    void pdfCodePages_data() {
        QTest::addColumn<int>("charset");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("shown");
        QTest::newRow("polish") << 238 << QByteArray("\xBF\xF3\xB3w") << QStringLiteral("\u017C\u00F3\u0142w");
        QTest::newRow("western") << 0 << QByteArray("Stra\xDF" "e") << QStringLiteral("Stra\u00DFe");
    }
    void pdfCodePages() {
        if (!pdfcheck::toolsPresent()) QSKIP("poppler-utils not installed");
        QFETCH(int, charset);
        QFETCH(QByteArray, answer);
        QFETCH(QString, shown);
        wstest::fillItems(3, {answer, "b", "c"});
        // The file's code page, the interface set the other way.
        FileLabelBase = charset == 238 ? 600 : 0;
        FontCharset = charset == 238 ? 0 : 238;
        frmTextWS* f = open();
        f->Option1(0)->setValue(true);
        pdfcheck::PdfRun pdf(temp_.filePath(QStringLiteral("charset%1.pdf").arg(charset)));
        f->Command1->fireClick();
        // Both values are put back before the check, because a failing QVERIFY returns at once and
        // would leave them changed for later tests.
        FontCharset = 0;
        FileLabelBase = 0;
        QVERIFY(pdfcheck::pageText(pdf.path, 1).contains(shown));
    }
};

// Registers the class with the test registry; the .moc include supplies the Q_OBJECT code.
QL_REGISTER_TEST(TextWorksheetFormTest)
#include "TextWorksheetFormTest.moc"
