/*
 * Tests the print dialog and the cards-per-page dialog. Each dialog runs modally through
 * ShowPrintDialog or ShowCardsPerPageDialog. The test sets PrintDialogDriver or CardsDialogDriver
 * to a function that receives the shown form, reads and changes its controls and presses a button;
 * the wrapper's reply is then compared. cleanup clears both drivers and PdfFileQuestion, so no
 * callback reaches into a later test. The cards part also checks cards::Choices, StartChoice,
 * ParseReply and PageCount directly.
 */
#include "WorksheetTestSupport.h"
#include "common/TestRegistry.h"
#include "platform/Forms.h"
#include "platform/Printer.h"
#include "worksheets/CardsPerPage.h"
#include "worksheets/CustomPrintDialog.h"
#include "shell/ModuleState.h"
#include "worksheets/PrintServices.h"
#include "worksheets/WorksheetForms.h"
#include "worksheets/frmPrintBoxes.h"
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <QTimer>

// The print dialog and the cards-per-page dialog, shown modally through
// their wrappers and clicked by a driver inside the modal wait.
class PrintDialogsTest : public QObject {
    Q_OBJECT

    // Runs the print dialog with `act` done on it; returns the reply.
    QByteArray printDialog(const std::function<void(CustomPrintDialog*)>& act) {
        // The driver is removed right after the dialog returns, so a later ShowPrintDialog is not
        // answered by this test's action.
        PrintDialogDriver = [act](Form* f) { act(qobject_cast<CustomPrintDialog*>(f)); };
        const QByteArray reply = ShowPrintDialog(nullptr);
        PrintDialogDriver = nullptr;
        return reply;
    }

private slots:
    void initTestCase() {
        wstest::loadTexts();
        RegisterWorksheetForms();
    }
    void cleanup() {
        PrintDialogDriver = nullptr;
        CardsDialogDriver = nullptr;
        PdfFileQuestion = nullptr;
    }

    void copiesBox_data() {
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<QByteArray>("shown");
        // The box keeps only digits: "3a4" becomes "34" and " 1 2 " becomes "12". With no digits
        // left it shows "1", but "0" stays. The reply is the box's text.
        QTest::newRow("3a4") << QByteArray("3a4") << QByteArray("34");
        QTest::newRow("letters only") << QByteArray("abc") << QByteArray("1");
        QTest::newRow("empty") << QByteArray("") << QByteArray("1");
        QTest::newRow("zero stays") << QByteArray("0") << QByteArray("0");
        QTest::newRow("blanks") << QByteArray(" 1 2 ") << QByteArray("12");
    }
    void copiesBox() {
        QFETCH(QByteArray, typed);
        QFETCH(QByteArray, shown);
        // A named printer that does not exist keeps the PDF-file entry unselected, so OK asks for
        // no file name.
        printing::SelectPrinter(QStringLiteral("no such printer"));
        QByteArray inBox;
        const QByteArray reply = printDialog([&](CustomPrintDialog* d) {
            QCOMPARE(d->Text1->Text(), QByteArray("1"));
            d->Text1->setText(typed);
            inBox = d->Text1->Text();
            d->Command1->fireClick();
        });
        QCOMPARE(inBox, shown);
        QCOMPARE(reply, shown);
    }

    void scrollBarShowsHundredLessItsValue() {
        printing::SelectPrinter(QStringLiteral("no such printer"));
        const QByteArray reply = printDialog([](CustomPrintDialog* d) {
            d->Text1->setText("42");
            // The scroll bar shows 100 minus its value: 97 gives 3 and overrides the typed 42.
            // Lowering the value by one gives 4.
            d->VScroll1->setValue(97);
            QCOMPARE(d->Text1->Text(), QByteArray("3"));
            d->VScroll1->setValue(d->VScroll1->Value() - 1);   // up: one copy more
            QCOMPARE(d->Text1->Text(), QByteArray("4"));
            d->Command1->fireClick();
        });
        QCOMPARE(reply, QByteArray("4"));
    }

    void cancelAndCloseBoxGiveEmptyReply() {
        printing::SelectPrinter(QStringLiteral("no such printer"));
        // Cancel (Command2) and closing the form both give an empty reply, even after 5 was typed.
        QCOMPARE(printDialog([](CustomPrintDialog* d) { d->Command2->fireClick(); }), QByteArray());
        QCOMPARE(printDialog([](CustomPrintDialog* d) {
                     d->Text1->setText("5");
                     d->Unload(0);
                 }),
                 QByteArray());
        // The next dialog starts afresh.
        QByteArray start;
        // The typed 5 does not carry over; the next dialog opens at "1".
        printDialog([&](CustomPrintDialog* d) {
            start = d->Text1->Text();
            d->Command2->fireClick();
        });
        QCOMPARE(start, QByteArray("1"));
    }

    void listsPrintersAndThePdfFile() {
        QStringList listed;
        int selected = -2;
        // With no path given, the PDF file becomes the current printer.
        printing::SelectPdfFile();
        printDialog([&](CustomPrintDialog* d) {
            for (int i = 0; i < d->List1->ListCount(); ++i) listed << QString::fromLocal8Bit(d->List1->List(i));
            selected = d->List1->ListIndex();
            d->Command2->fireClick();
        });
        const QStringList installed = printing::InstalledPrinters();
        // The list shows the installed printers in their order, with the PDF-file entry appended
        // last.
        QCOMPARE(int(listed.size()), int(installed.size()) + 1);
        QCOMPARE(listed.mid(0, installed.size()), installed);
        QCOMPARE(listed.last(), QString::fromLatin1(CustomPrintDialog::PdfFileEntry()));
        // The PDF file is the current printer: its entry is selected.
        QCOMPARE(selected, int(listed.size()) - 1);
    }

    void pdfEntryAsksForTheFileName() {
        printing::SelectPrinter(QStringLiteral("no such printer"));
        int asked = 0;
        // The question runs once, when OK is pressed on the PDF entry. ".pdf" is appended to the
        // returned name, and the reply is the default copy count "1".
        PdfFileQuestion = [&] {
            ++asked;
            return QStringLiteral("/tmp/print-dialog-test");
        };
        const QByteArray reply = printDialog([](CustomPrintDialog* d) {
            d->List1->setListIndex(d->List1->ListCount() - 1);
            d->Command1->fireClick();
        });
        QCOMPARE(reply, QByteArray("1"));
        QCOMPARE(asked, 1);
        QVERIFY(printing::CurrentIsPdfFile());
        QCOMPARE(printing::CurrentPdfPath(), QStringLiteral("/tmp/print-dialog-test.pdf"));

        // Cancelling the file name is Cancel.
        PdfFileQuestion = [] { return QString(); };
        // An empty file name turns OK into a cancel, with an empty reply.
        QCOMPARE(printDialog([](CustomPrintDialog* d) { d->Command1->fireClick(); }), QByteArray());
    }

    // The first save box of a run offers the opened file's name in the
    // documents folder, or in the home folder when there is none (the
    // start-up's marker "/////" included); a later one the file chosen last.
    // Checked as the save box itself takes the start: its folder and name.
    void pdfSaveBoxOffersAName_data() {
        // Rows cover a documents folder that is the marker, one that exists, one that is gone, no
        // opened file, and a file chosen earlier in the run.
        QTest::addColumn<QByteArray>("documents");   // "temp": a folder that exists
        QTest::addColumn<QByteArray>("stem");
        QTest::addColumn<QString>("chosenBefore");   // in the temporary folder
        QTest::addColumn<bool>("inTemp");
        QTest::addColumn<QString>("name");
        QTest::newRow("no documents folder") << QByteArray("/////") << QByteArray("hill") << QString() << false
                                             << QStringLiteral("hill.pdf");
        QTest::newRow("documents folder") << QByteArray("temp") << QByteArray("hill") << QString() << true
                                          << QStringLiteral("hill.pdf");
        QTest::newRow("documents folder gone") << QByteArray("/no/such/folder") << QByteArray("hill") << QString()
                                               << false << QStringLiteral("hill.pdf");
        QTest::newRow("no file opened") << QByteArray("/////") << QByteArray() << QString() << false
                                        << QStringLiteral("worksheet.pdf");
        QTest::newRow("a later save") << QByteArray("/////") << QByteArray("hill") << QStringLiteral("earlier.pdf")
                                      << true << QStringLiteral("earlier.pdf");
    }
    void pdfSaveBoxOffersAName() {
        QFETCH(QByteArray, documents);
        QFETCH(QByteArray, stem);
        QFETCH(QString, chosenBefore);
        QFETCH(bool, inTemp);
        QFETCH(QString, name);
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        // Canonical paths keep the comparison from failing when the temporary folder sits behind a
        // symbolic link.
        const QString tempPath = QDir(temp.path()).canonicalPath();
        // The globals are saved and restored around PdfStartPath, so only that call sees the row's
        // values.
        const QByteArray documentsBefore = MyDocumentsFolder, pathBefore = OpenedFilePath;
        MyDocumentsFolder = documents == "temp" ? QFile::encodeName(tempPath) : documents;
        OpenedFilePath = stem.isEmpty() ? QByteArray() : "/activities/" + stem + ".QTX";
        printing::SelectPdfFile(chosenBefore.isEmpty() ? QString() : QDir(tempPath).filePath(chosenBefore));
        const QString start = CustomPrintDialog::PdfStartPath();
        MyDocumentsFolder = documentsBefore;
        OpenedFilePath = pathBefore;
        // The chosen PDF file is cleared so later tests start with none.
        printing::SelectPdfFile(QString());
        QFileDialog box(nullptr, QStringLiteral("Save as PDF file"), start);
        // The Qt dialog is forced so the fileNameEdit child exists and the folder and name are
        // split by the dialog itself.
        box.setOption(QFileDialog::DontUseNativeDialog);
        box.setAcceptMode(QFileDialog::AcceptSave);
        QCOMPARE(QDir(box.directory()).canonicalPath(), inTemp ? tempPath : QDir::home().canonicalPath());
        auto* nameBox = box.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(nameBox);
        QCOMPARE(nameBox->text(), name);
    }

    void dialogCentresOnCallerOrScreen() {
        Form caller(QStringLiteral("callerForm"));
        // The caller covers 3000..9000 by 2000..6000, so its centre is (6000, 4000). The driver
        // records the dialog's centre and cancels.
        caller.Move(3000, 2000, 6000, 4000);
        QPointF centre;
        PrintDialogDriver = [&](Form* f) {
            centre = QPointF(f->Left() + f->Width() / 2, f->Top() + f->Height() / 2);
            qobject_cast<CustomPrintDialog*>(f)->Command2->fireClick();
        };
        ShowPrintDialog(&caller);
        QVERIFY(std::abs(centre.x() - 6000) <= 1);
        QVERIFY(std::abs(centre.y() - 4000) <= 1);
        // Near the edge: centred on the screen instead.
        caller.Move(-5000, -3000, 6000, 4000);
        ShowPrintDialog(&caller);
        QVERIFY(std::abs(centre.x() - Screen::Width() / 2) <= 1);
        QVERIFY(std::abs(centre.y() - Screen::Height() / 2) <= 1);
    }

    // --- Cards per page ------------------------------------------------------------------

    void cardsStartChoice_data() {
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("perPage");
        // Pelmanism starts at the smallest choice that holds two cards per item: 7 items need 14
        // and 15 items need 32. Two items still get 8. Dominoes start at 4, 8, 10 or 16, and 40
        // items also get 16.
        QTest::newRow("pel 6") << QByteArray("pel") << 6 << 12;
        QTest::newRow("pel 7") << QByteArray("pel") << 7 << 14;
        QTest::newRow("pel 8") << QByteArray("pel") << 8 << 16;
        QTest::newRow("pel 15") << QByteArray("pel") << 15 << 32;
        QTest::newRow("pel 16") << QByteArray("pel") << 16 << 32;
        QTest::newRow("pel 2") << QByteArray("pel") << 2 << 8;
        QTest::newRow("dom 3") << QByteArray("dom") << 3 << 4;
        QTest::newRow("dom 7") << QByteArray("dom") << 7 << 8;
        QTest::newRow("dom 9") << QByteArray("dom") << 9 << 10;
        QTest::newRow("dom 16") << QByteArray("dom") << 16 << 16;
        QTest::newRow("dom 40") << QByteArray("dom") << 40 << 16;
    }
    void cardsStartChoice() {
        QFETCH(QByteArray, kind);
        QFETCH(int, items);
        QFETCH(int, perPage);
        QCOMPARE(cards::Choices(kind)[cards::StartChoice(kind, items)].perPage, perPage);
    }

    void cardsReply_data() {
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QByteArray>("reply");
        // Negative steps press Command2 and positive steps press Command3. Pressing past the end
        // stays there: pel 16 after 20 presses down ends at 8, and dom 3 after 20 presses up ends
        // at 16.
        QTest::newRow("dom 40 at 16") << QByteArray("dom") << 40 << 0 << QByteArray("168 4 3   ");
        QTest::newRow("pel 16 at 32") << QByteArray("pel") << 16 << 0 << QByteArray("328 4 1   ");
        QTest::newRow("pel 16 at 8") << QByteArray("pel") << 16 << -20 << QByteArray("8 4 2 4   ");
        QTest::newRow("pel 6 at 12") << QByteArray("pel") << 6 << 0 << QByteArray("126 2 1   ");
        QTest::newRow("pel 100 at 8") << QByteArray("pel") << 100 << -10 << QByteArray("8 4 2 25  ");
        QTest::newRow("dom 3 up to 16") << QByteArray("dom") << 3 << 20 << QByteArray("168 4 1   ");
    }
    void cardsReply() {
        QFETCH(QByteArray, kind);
        QFETCH(int, items);
        QFETCH(int, steps);
        QFETCH(QByteArray, reply);
        Form caller(QStringLiteral("callerForm"));
        QByteArray sentence;
        bool drawn = false;
        CardsDialogDriver = [&](Form* f) {
            auto* d = qobject_cast<frmPrintBoxes*>(f);
            // The preview is drawn 100 ms after the dialog shows.
            QVERIFY(!d->PreviewDrawn());
            // The preview must not be drawn yet, then must appear within 2 seconds.
            QTRY_VERIFY_WITH_TIMEOUT(d->PreviewDrawn(), 2000);
            drawn = true;
            for (int i = 0; i < std::abs(steps); ++i) (steps < 0 ? d->Command2 : d->Command3)->fireClick();
            sentence = d->Label2->Caption();
            d->Command1->fireClick();
        };
        QCOMPARE(ShowCardsPerPageDialog(&caller, items, kind), reply);
        QVERIFY(drawn);
        const cards::Layout l = cards::ParseReply(reply);
        // The sentence is the item count, text 842, the page count and text 843, and the page
        // count agrees with PageCount for the reply's perPage.
        QCOMPARE(sentence, QByteArray::number(items) + UI(842) + QByteArray::number(l.pages) + UI(843));
        QCOMPARE(l.pages, cards::PageCount(kind, items, l.perPage));
    }

    void cardsCancelAndCloseBox() {
        Form caller(QStringLiteral("callerForm"));
        // Command4 cancels, and unloading the form does the same; both give an empty reply.
        CardsDialogDriver = [](Form* f) { qobject_cast<frmPrintBoxes*>(f)->Command4->fireClick(); };
        QCOMPARE(ShowCardsPerPageDialog(&caller, 10, "pel"), QByteArray());
        CardsDialogDriver = [](Form* f) { f->Unload(0); };
        QCOMPARE(ShowCardsPerPageDialog(&caller, 10, "dom"), QByteArray());
    }

    void cardsPreviewDrawsTheGrid() {
        Form caller(QStringLiteral("callerForm"));
        QImage pel, dom;
        // The driver captures kind by reference, which holds because ShowCardsPerPageDialog runs
        // and returns within the same loop pass.
        for (const QByteArray kind : {QByteArray("pel"), QByteArray("dom")}) {
            CardsDialogDriver = [&](Form* f) {
                auto* d = qobject_cast<frmPrintBoxes*>(f);
                QTRY_VERIFY_WITH_TIMEOUT(d->PreviewDrawn(), 2000);
                (kind == "pel" ? pel : dom) = d->Picture1->canvasImage();
                d->Command4->fireClick();
            };
            ShowCardsPerPageDialog(&caller, 6, kind);
        }
        // Pelmanism 12 a page: 6 x 2 cells, the middle column line runs down
        // the whole box; dominoes 6 a page: one domino a row.
        auto darkIn = [](const QImage& img, int x) {
            int n = 0;
            for (int y = 0; y < img.height(); ++y) n += qAlpha(img.pixel(x, y)) > 0 && qGray(img.pixel(x, y)) < 128;
            return n;
        };
        auto darkNear = [&](const QImage& img, int x) {
            int best = 0;
            for (int dx = -3; dx <= 3; ++dx) best = std::max(best, darkIn(img, x + dx));
            return best;
        };
        QVERIFY(!pel.isNull());
        // At 15 units a pixel, the 2535 x 3855 preview box is 169 x 257 pixels.
        const int w = int(std::lround(2535 / 15.0)), h = int(std::lround(3855 / 15.0));
        // Pelmanism's middle column line covers more than three quarters of the height, more than
        // 192 pixels.
        QVERIFY(darkNear(pel, w / 2) > h * 3 / 4);
        QVERIFY(!dom.isNull());
        // The middle line sits 30 twips (2 pixels) left of the boundary, in
        // every row, short of each row's bottom.
        QVERIFY(darkNear(dom, w / 2 - 2) > h / 2);
    }
};

QL_REGISTER_TEST(PrintDialogsTest)
#include "PrintDialogsTest.moc"
