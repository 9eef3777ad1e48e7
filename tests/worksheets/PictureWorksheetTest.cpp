/*
 * Tests the picture worksheet form and the layout helpers behind its printing. Generated PNG
 * pictures, whose pixel width encodes the item index, fill the shared item lists. Each test then
 * opens frmPicWS, picks a sheet kind by clicking its sample and presses Print against a
 * FakePrinter, and reads back the recorded pages, pictures and texts. Pure layout functions
 * (PicMatchingGrid, PicMatchingGridLines, PicListLayoutFor, PreparePicSnake) are checked directly,
 * with no form. init reseeds the random source and resets globals before every test, and cleanup
 * closes the form so the next test opens a fresh one.
 */
#include "WorksheetTestSupport.h"
#include "common/PdfCheck.h"
#include "common/TestRegistry.h"
#include "platform/FakePrinter.h"
#include "shell/OpenActivityFile.h"
#include "shell/OwnBoxes.h"
#include "shell/StartupTexts.h"
#include "worksheets/PictureSheets.h"
#include "worksheets/WorksheetForms.h"
#include "worksheets/frmPicWS.h"
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>
#include <QTest>

using namespace picsheets;
using wstest::numbersOn;

// The picture worksheet form and its sheets: layout rules without a printer,
// print runs on the fake printer (pictures told apart by their pixel size),
// and PDF files through the real print dialog.
class PictureWorksheetTest : public wstest::SheetFormTest {
    Q_OBJECT

    // Picture i is (40 + i) pixels wide, so a printed picture names its item;
    // every third is tall, every third wide.
    QByteArray picturePath(int i) {
        // The file is written only when it is absent, so later fill calls in the same test reuse
        // it; a picture renamed away is written again on the next call.
        const QString path = temp_.filePath(QStringLiteral("pic%1.png").arg(i));
        if (!QFile::exists(path)) {
            // The height follows i mod 3. At 0 it is 90 (tall for small i: item 3 is 43 x 90), at
            // 1 it is 20 (wide: item 4 is 44 x 20), and at 2 it equals the width (item 5 is 45 x
            // 45).
            const int h = i % 3 == 0 ? 90 : i % 3 == 1 ? 20 : 40 + i;
            QImage img(40 + i, h, QImage::Format_RGB32);
            // The hue steps 37 degrees per item at high saturation, so every picture is coloured;
            // the PDF test relies on this when it counts mid-grey pixels.
            img.fill(QColor::fromHsv((i * 37) % 360, 200, 220));
            img.save(path);
        }
        // Returned in the local 8-bit file-name encoding because PicturePaths holds byte strings.
        return QFile::encodeName(path);
    }
    // Inverts picturePath's width rule: a source 47 pixels wide is item 7. This works because size
    // is the source image's pixel size, kept apart from the printed width and height.
    static int itemOf(const FakePrinter::Picture& p) { return p.size.width() - 40; }

    // n items: picture i and "answer i+1" (or the given answers).
    void fill(int n, const QList<QByteArray>& answers = {}) {
        // Items get the answers "answer i+1" unless a list is given.
        wstest::fillItems(n, answers);
        // PicturePaths must hold n entries before the loop indexes it.
        EnsureEntries(PicturePaths, size_t(n));
        for (int i = 0; i < n; ++i) PicturePaths[size_t(i)] = picturePath(i);
    }
    static frmPicWS* open() { return openForm<frmPicWS>(QStringLiteral("frmPicWS")); }
    // Chooses a kind as a click on its sample and prints on the fake.
    void printKind(frmPicWS* f, int kind) {
        // The print dialog's reply "1" is arranged before Command1 is clicked, because the dialog
        // appears during that click.
        f->Image1(kind)->fireClick();
        printWith("1");
        f->Command1->fireClick();
    }
    // A set, so order and repeats on the page do not matter; numbers, headings and other texts are
    // left out.
    static QSet<QByteArray> answersOn(const FakePrinter::Page& page) {
        QSet<QByteArray> out;
        for (const FakePrinter::Text& t : page.texts)
            if (t.text.startsWith("answer ")) out << t.text;
        return out;
    }

private slots:
    void initTestCase() {
        setUpSheets({"frmTextFront", "frmVGFront", "frmPicFront"});
    }
    void init() {
        // A fixed seed makes shuffles repeatable in every test; the tests that loop over seeds
        // replace it.
        basic::Random::seed(7);
        watchBoxes();
        OpenedFileName = "pictures.qpm";
        ::FontCharset = 0;
    }
    void cleanup() {
        closeForm(QStringLiteral("frmPicWS"));
        // Clears any cards driver so it cannot answer a cards dialog in a later test.
        CardsDialogDriver = nullptr;
    }
    void cleanupTestCase() { basic::Random::clockSeedHeld = false; }

    // --- Layout rules ----------------------------------------------------------------------
    void matchingLayoutByItemsOnAPage_data() {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        // Six items give 0 x 0, meaning the matching sheet uses the list layout, not a grid. Seven
        // to nine items use 3 x 3, ten to twelve use 3 x 4, and thirteen to sixteen use 4 x 4.
        QTest::newRow("6 list") << 6 << 0 << 0;
        QTest::newRow("7") << 7 << 3 << 3;
        QTest::newRow("9") << 9 << 3 << 3;
        QTest::newRow("10") << 10 << 3 << 4;
        QTest::newRow("12") << 12 << 3 << 4;
        QTest::newRow("13") << 13 << 4 << 4;
        QTest::newRow("16") << 16 << 4 << 4;
    }
    void matchingLayoutByItemsOnAPage() {
        QFETCH(int, items);
        QFETCH(int, rows);
        QFETCH(int, columns);
        const PicGrid g = PicMatchingGrid(items);
        QCOMPARE(g.rows, rows);
        QCOMPARE(g.columns, columns);
    }

    // 7 items on 3 x 3: the last row holds one picture. Its bottom line is one
    // cell wide; the first inner upright runs beside it, the second stops
    // above the last row. A full grid has full lines.
    void gridLinesOfShortLastRow() {
        // The grid fills the upper half of H. The half is 6000, so with 3 rows and 3 columns each
        // cell is 2000 high and 3000 wide. Horizontal lines come first in the list, then the
        // uprights.
        const long left = 500, top = 1000, W = 9000, H = 12000;
        const double h = 2000, w = 3000;   // half 6000 / 3 rows, 9000 / 3 columns
        QList<QLineF> lines = PicMatchingGridLines(7, left, top, W, H);
        // Three horizontals plus two uprights. lines[2] is the bottom of the third row and spans
        // only the single picture in it.
        QCOMPARE(int(lines.size()), 5);
        QCOMPARE(lines[0], QLineF(left, top + h, left + W, top + h));
        QCOMPARE(lines[2], QLineF(left, top + 3 * h, left + w, top + 3 * h));
        // The first upright, at x = 3500, is beside the lone last picture, so it runs the full
        // 6000 down. The second, at 6500, stops at top + 4000.
        QCOMPARE(lines[3], QLineF(left + w, top, left + w, top + 6000));
        QCOMPARE(lines[4], QLineF(left + 2 * w, top, left + 2 * w, top + 2 * h));
        // 10 on 3 x 4: last row of two; the second upright runs down, the third stops.
        lines = PicMatchingGridLines(10, left, top, W, H);
        QCOMPARE(int(lines.size()), 6);
        QCOMPARE(lines[2].x2(), double(left + 2 * 2250));
        QCOMPARE(lines[4].y2(), top + 6000.0);
        QCOMPARE(lines[5].y2(), top + 2 * 2000.0);
        // 9 on 3 x 3: nothing short.
        lines = PicMatchingGridLines(9, left, top, W, H);
        // A full last row: every horizontal reaches the right edge and both uprights reach the
        // bottom.
        for (int r = 0; r < 3; ++r) QCOMPARE(lines[r].x2(), double(left + W));
        for (int c = 3; c < 5; ++c) QCOMPARE(lines[c].y2(), top + 6000.0);
    }

    void listLayoutColumnsAndShrink_data() {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::newRow("9 one column") << 9 << 1 << 9;
        QTest::newRow("10 two columns") << 10 << 2 << 5;
        QTest::newRow("16 two columns") << 16 << 2 << 8;
        QTest::newRow("2 one column") << 2 << 1 << 2;
    }
    void listLayoutColumnsAndShrink() {
        QFETCH(int, items);
        QFETCH(int, columns);
        QFETCH(int, rows);
        // Either branch of the shrink rule is accepted, depending on L.band. With one column the
        // picture column would be W / 4 = 2500, and W / 6, about 1667, with two. A 600 * PS number
        // strip is set beside it.
        const long W = 10000, H = 13000;
        const double PS = 1;
        const PicListLayout L = PicListLayoutFor(items, W, H, PS);
        QCOMPARE(L.columns, columns);
        QCOMPARE(L.rows, rows);
        // The row height is truncated to a whole number: with 9 rows it is 13000 / 9 = 1444.
        QCOMPARE(L.rowHeight, double(int(H / rows)));
        const double p0 = columns == 2 ? W / 6.0 : W / 4.0;
        if (L.band < p0 - 600 * PS) {
            // The picture column shrinks to the picture and its number strip.
            QCOMPARE(L.side, L.band);
            // Shrunk: the picture side equals the band and the column is strip plus side. With one
            // column the text column takes the rest of W.
            QCOMPARE(L.pictureColumn, 600 * PS + L.side);
            if (columns == 1) QCOMPARE(L.textColumn, W - L.pictureColumn);
        } else {
            QCOMPARE(L.side, p0 - 600 * PS);
            QCOMPARE(L.pictureColumn, p0);
        }
        // Both columns fit the page.
        QVERIFY(columns * (L.pictureColumn + L.textColumn) <= W + 0.5);
    }

    // --- The form --------------------------------------------------------------------------------
    void loadsAndLaysOutRows() {
        fill(12);
        frmPicWS* f = open();
        QVERIFY(f);
        // The caption and the counter show the file's 12 items.
        QCOMPARE(f->Caption(), UI(383));
        QCOMPARE(f->Label3->Caption(), QByteArray("12"));
        for (int i = 0; i < 6; ++i) {
            QVERIFY(f->Option1(i)->Enabled());
            // Rows are 720 apart from 120, and each 495-high option is centred in its row. Row 2's
            // top is 120 + 1440 + 112.5 = 1672.5.
            QCOMPARE(f->Option1(i)->Top(), 120.0 + i * 720 + (720 - 495) / 2.0);
            QCOMPARE(f->Option1(i)->Width(), 200.0);
            // The first two rows have narrower text labels than the other four.
            QCOMPARE(f->Label1(i)->Width(), i < 2 ? 4950.0 : 7230.0);
            QVERIFY(f->Label1(i)->FontSize() <= 9);
            QVERIFY(!f->Label4(i)->Visible());
        }
        // The fifth row's option label carries its own UI text.
        QCOMPARE(f->Option1Label(4)->Caption(), UI(711));
    }

    // The counter's caption stays left of the Print panel, at design size
    // and in full screen, on the picture form and on its text twin: the box
    // it wraps in ends short of the panel.
    void counterCaptionStaysBesideThePrintPanel_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("fullScreen");
        for (const char* form : {"frmPicWS", "frmTextWS"}) {
            QTest::addRow("%s at design size", form) << QString::fromLatin1(form) << 0;
            QTest::addRow("%s in full screen", form) << QString::fromLatin1(form) << 1;
        }
    }
    void counterCaptionStaysBesideThePrintPanel() {
        QFETCH(QString, form);
        QFETCH(int, fullScreen);
        fill(12);
        // Set before openForm so the form is laid out in the mode under test; reset to 0 at the
        // end so later tests open at design size.
        FullScreen = fullScreen;
        // Both forms are opened through CountedWorksheetFrame, so the same Label2 and Shape2
        // members are checked on each.
        auto* f = openForm<CountedWorksheetFrame>(form);
        QVERIFY(f);
        QVERIFY(f->Label2->WordWrap());
        if (fullScreen) QCOMPARE(f->Width(), Screen::Width());
        const double panel = f->Shape2->Left();
        // The caption's right edge must be strictly left of the Print panel's left edge.
        QVERIFY2(f->Label2->Left() + f->Label2->Width() < panel,
                 qPrintable(QStringLiteral("caption ends at %1, the panel begins at %2")
                                .arg(f->Label2->Left() + f->Label2->Width())
                                .arg(panel)));
        QVERIFY(f->Label2->drawnLines().size() <= 2);
        // cleanup closes only frmPicWS, so this form is unloaded here to keep the text twin from
        // staying loaded.
        Forms::unload(form);
        FullScreen = 0;
    }

    void multiMatchGreyedBelowThreeItems() {
        fill(2);
        frmPicWS* f = open();
        // With two items the whole Multi-Match row, index 1, is greyed: option, label, text and
        // sample. Matching stays available.
        for (Control* c : std::initializer_list<Control*>{f->Option1(1), f->Option1Label(1), f->Label1(1), f->Image1(1)})
            QVERIFY(!c->Enabled());
        QVERIFY(f->Option1(0)->Enabled());
    }

    void snakeCounter() {
        fill(20);
        frmPicWS* f = open();
        // With 20 items, choosing Snake caps the count at 16. Command3 at the cap prompts UI(838)
        // instead of going higher.
        f->Option1(PicSnake)->fireClick();
        QCOMPARE(f->ItemsToPrint, 16);
        f->Command3->fireClick();
        QCOMPARE(prompts_, QList<QByteArray>{UI(838)});
        // Matching restores the full 20 while the count has not been changed by hand.
        f->Option1(PicMatching)->fireClick();
        QCOMPARE(f->ItemsToPrint, 20);
        f->Option1(PicSnake)->fireClick();
        // The Command2 step takes Snake's 16 to 15, and the Type kind then keeps 15 rather than
        // the file's 20.
        f->Command2->fireClick();
        f->Option1(PicType)->fireClick();
        QCOMPARE(f->ItemsToPrint, 15);   // "<" forgot the 20
        // Each cmdbigchange(0) click takes the count down, from 15 to 7 and then to 2, and the
        // counter label follows.
        f->cmdbigchange(0)->fireClick();
        QCOMPARE(f->ItemsToPrint, 7);
        f->cmdbigchange(0)->fireClick();
        QCOMPARE(f->ItemsToPrint, 2);
        QCOMPARE(f->Label3->Caption(), QByteArray("2"));
    }

    void returnShowsPictureFront() {
        fill(5);
        // The front is hidden first, so its being visible afterwards can only come from Command4.
        Forms::get(QStringLiteral("frmPicFront"))->Hide();
        frmPicWS* f = open();
        QPointer<frmPicWS> guard(f);
        f->Command4->fireClick();
        // The form is destroyed after the click returns, so the check polls until the QPointer
        // empties.
        QTRY_VERIFY(!guard);
        Form* front = Forms::find(QStringLiteral("frmPicFront"));
        QVERIFY(front && front->Visible());
    }

    // --- Matching ----------------------------------------------------------------------------------
    // 17 items: two pages of 9 and 8, numbered over the sheet, each page with
    // only the answers of its own pictures.
    void matchingPagesHoldTheirOwnAnswers() {
        // With 17 items the pages hold 9 and 8. The numbers run 1 to 17 across both pages and do
        // not restart.
        fill(17);
        frmPicWS* f = open();
        FakePrinter fake;
        printKind(f, PicMatching);
        QCOMPARE(int(fake.printed().size()), 1);
        const QList<FakePrinter::Page> pages = fake.printed().first().pages;
        QCOMPARE(int(pages.size()), 2);
        QSet<int> seen;
        int number = 1;
        for (const FakePrinter::Page& page : pages) {
            QSet<QByteArray> own;
            // Each page prints exactly one number per picture, in the same order as its pictures.
            QCOMPARE(numbersOn(page).size(), page.pictures.size());
            for (int k = 0; k < page.pictures.size(); ++k) {
                const FakePrinter::Picture& p = page.pictures[k];
                // The printed box is square whether the source is tall, wide or square.
                QCOMPARE(p.width, p.height);   // square whatever the picture's shape
                const int item = itemOf(p);
                seen << item;
                own << "answer " + QByteArray::number(item + 1);
                QCOMPARE(numbersOn(page)[k], number++);
            }
            // A page's answers are exactly those of its own pictures, none from the other page.
            QCOMPARE(answersOn(page), own);
        }
        // Seventeen distinct items seen means each item was printed once.
        QCOMPARE(int(seen.size()), 17);
    }

    // Pictures in a folder named in a Windows code page (bytes the locale
    // cannot decode) print like any other.
    void picturesUnderCodePageNamesPrint() {
        fill(6);
        // The folder and file names are raw bytes, so mkdir and rename are called directly on them
        // and not through QString. EEXIST is accepted in case the folder is already there.
        const QByteArray folder = QFile::encodeName(temp_.path()) + "/cours d'\xe9t\xe9";
        QVERIFY(::mkdir(folder.constData(), 0700) == 0 || errno == EEXIST);
        for (int i = 0; i < 6; ++i) {
            const QByteArray moved = folder + "/le\xe7on" + QByteArray::number(i) + ".png";
            QVERIFY(::rename(PicturePaths[size_t(i)].constData(), moved.constData()) == 0);
            // From here on PicturePaths holds the undecodable byte names, which is what the form
            // must print from.
            PicturePaths[size_t(i)] = moved;
        }
        frmPicWS* f = open();
        FakePrinter fake;
        printKind(f, PicMatching);
        QCOMPARE(int(fake.printed().size()), 1);
        const FakePrinter::Page page = fake.printed().first().pages.first();
        QSet<int> items;
        for (const FakePrinter::Picture& p : page.pictures) items << itemOf(p);
        // All six items are recognised by width, so every picture loaded from the renamed paths.
        QCOMPARE(items, (QSet<int>{0, 1, 2, 3, 4, 5}));
        // The temporary folder cannot remove names it cannot decode.
        for (int i = 0; i < 6; ++i) ::remove(PicturePaths[size_t(i)].constData());
        ::rmdir(folder.constData());
    }

    // Six items take the list layout: each picture lies within the left third of the content width
    // and below the one before it.
    void matchingListLayoutAtSixItems() {
        fill(6);
        frmPicWS* f = open();
        FakePrinter fake;
        printKind(f, PicMatching);
        const FakePrinter::Page page = fake.printed().first().pages.first();
        QCOMPARE(int(page.pictures.size()), 6);
        QCOMPARE(numbersOn(page), (QList<int>{1, 2, 3, 4, 5, 6}));
        // All pictures in the left third, under each other.
        for (const FakePrinter::Picture& p : page.pictures) QVERIFY(p.x + p.width < PageLeftMargin + PageContentWidth / 3.0);
        for (int k = 1; k < 6; ++k) QVERIFY(page.pictures[k].y > page.pictures[k - 1].y);
        QCOMPARE(int(answersOn(page).size()), 6);
    }

    // 120 items on the Type sheet fill 8 pages of 15, and the numbers start again at 1 on each
    // page.
    void hundredTwentyItemsRestartNumbers() {
        fill(120);
        frmPicWS* f = open();
        FakePrinter fake;
        printKind(f, PicType);
        const QList<FakePrinter::Page> pages = fake.printed().first().pages;
        QCOMPARE(int(pages.size()), 8);
        for (const FakePrinter::Page& page : pages) {
            QList<int> expected;
            for (int k = 1; k <= 15; ++k) expected << k;
            QCOMPARE(numbersOn(page), expected);
        }
    }

    // --- Multi-Match -------------------------------------------------------------------------------
    void multiMatchRefusals_data() {
        QTest::addColumn<int>("items");
        QTest::addColumn<QList<QByteArray>>("answers");
        QTest::addColumn<int>("message");
        QTest::addColumn<int>("title");
        // Ten items whose answers alternate between two words are refused with message 649 and
        // title 601. A two-item file is refused with 650 and 600.
        QTest::newRow("two different answers in ten")
            << 10 << QList<QByteArray>{"cat", "dog", "cat", "dog", "cat", "dog", "cat", "dog", "cat", "dog"} << 649
            << 601;
        QTest::newRow("two items") << 2 << QList<QByteArray>{} << 650 << 600;
    }
    void multiMatchRefusals() {
        QFETCH(int, items);
        QFETCH(QList<QByteArray>, answers);
        QFETCH(int, message);
        QFETCH(int, title);
        fill(items, answers);
        frmPicWS* f = open();
        QPointer<frmPicWS> guard(f);
        FakePrinter fake;
        // A file of two items cannot choose Multi-Match on the form; the run
        // still refuses it when it comes to print.
        f->ChooseSheetKind(PicMultiMatch);
        printWith("1");
        f->Command1->fireClick();
        // After the refusal the form is still open, no print dialog was shown and no document
        // began. The choice falls back to Matching, and Multi-Match is greyed with its Label4
        // hidden.
        QVERIFY(guard);
        QCOMPARE(printDialogs_, 0);
        QCOMPARE(prompts_, QList<QByteArray>{UI(message)});
        QCOMPARE(titles_, QList<QByteArray>{UI(title)});
        QVERIFY(fake.documents().isEmpty());
        QCOMPARE(f->ChosenSheetKind, int(PicMatching));
        QVERIFY(f->Option1(PicMatching)->Value());
        QVERIFY(!f->Option1(PicMultiMatch)->Enabled());
        QVERIFY(!f->Label4(PicMultiMatch)->Visible());
    }

    // An answer without a letter: the Snake is refused before its solution
    // question and the print dialog, and stays greyed.
    void snakeRefusedBeforeAnyQuestion() {
        // "?!..." contains no letter. Snake is refused with UI(363) before the print dialog,
        // becomes greyed, and leaves no kind chosen (ChosenSheetKind is -1).
        fill(4, {"dog", "?!...", "cat", "cow"});
        frmPicWS* f = open();
        QPointer<frmPicWS> guard(f);
        FakePrinter fake;
        printKind(f, PicSnake);
        QVERIFY(guard);
        QCOMPARE(printDialogs_, 0);
        QCOMPARE(prompts_, QList<QByteArray>{UI(363)});
        QVERIFY(fake.documents().isEmpty());
        QVERIFY(!f->Option1(PicSnake)->Enabled());
        QCOMPARE(f->ChosenSheetKind, -1);
    }

    // Over many seeds: every printed item has three different options, one of
    // them its own answer; and all 8 items of a file do not always come in
    // file order.
    void multiMatchOptionsOverSeeds() {
        // There are six distinct answers among eight items, because red and green each repeat. The
        // three options in a row must still differ.
        fill(8, {"red", "green", "blue", "red", "black", "white", "green", "pink"});
        int inFileOrder = 0;
        for (int seed = 1; seed <= 25; ++seed) {
            basic::Random::seed(seed);
            frmPicWS* f = open();
            FakePrinter fake;
            printKind(f, PicMultiMatch);
            QCOMPARE(int(fake.printed().size()), 1);
            const FakePrinter::Page page = fake.printed().first().pages.first();
            QCOMPARE(int(page.pictures.size()), 8);
            QList<int> order;
            for (const FakePrinter::Picture& p : page.pictures) order << itemOf(p);
            if (order == QList<int>{0, 1, 2, 3, 4, 5, 6, 7}) ++inFileOrder;
            // The texts of row k: those between its picture and the next; options side by side.
            const QList<QByteArray> answers{"red", "green", "blue", "red", "black", "white", "green", "pink"};
            for (int k = 0; k < 8; ++k) {
                // A row's options are the known answer texts whose y lies from 300 above the
                // picture's top down to its bottom.
                const double yTop = page.pictures[k].y - 300, yBottom = page.pictures[k].y + page.pictures[k].height;
                QList<QByteArray> opts;
                for (const FakePrinter::Text& t : page.texts)
                    if (t.y >= yTop && t.y <= yBottom && answers.contains(t.text)) opts << t.text;
                QCOMPARE(int(opts.size()), 3);
                QCOMPARE(int(QSet<QByteArray>(opts.begin(), opts.end()).size()), 3);
                // One of the options is the answer of the item the row's picture shows, found
                // through order[k].
                QVERIFY(opts.contains(answers[order[k]]));
            }
        }
        // Fewer than 3 of the 25 seeds may leave the items in file order, which shows the rows are
        // shuffled.
        QVERIFY(inFileOrder < 3);
    }

    // --- Cards ---------------------------------------------------------------------------------------
    void pelmanismPicturesThenAnswers() {
        fill(12);
        frmPicWS* f = open();
        FakePrinter fake;
        // CardsRun supplies the cards dialog's choice during the print. Its reply is parsed here
        // to learn how many pages were laid out.
        pdfcheck::CardsRun cardsRun;
        printKind(f, PicPelmanism);
        const cards::Layout layout = cards::ParseReply(cardsRun.reply);
        QVERIFY(layout.valid());
        QCOMPARE(int(fake.printed().size()), 1);
        QList<int> pictures;
        QList<QByteArray> texts;
        const QList<FakePrinter::Page> allPages = fake.printed().first().pages;
        for (const FakePrinter::Page& page : allPages) {
            for (const FakePrinter::Picture& p : page.pictures) {
                QCOMPARE(p.width, p.height);
                pictures << itemOf(p);
            }
            for (const FakePrinter::Text& t : page.texts)
                if (t.text.startsWith("answer ")) texts << t.text;
        }
        // Pictures come in item order, each square, and then the answers come in item order.
        QCOMPARE(pictures, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
        QList<QByteArray> expected;
        for (int i = 1; i <= 12; ++i) expected << "answer " + QByteArray::number(i);
        QCOMPARE(texts, expected);
        // The picture cards come first: the last picture lies above or left of the first answer.
        const FakePrinter::Page first = fake.printed().first().pages.first();
        // The first-answer check runs only when everything fits on one page. There, the last
        // picture must lie on or above the first answer's row, or to its left.
        if (layout.pages == 1) {
            const FakePrinter::Text* a1 = first.find("answer 1");
            QVERIFY(a1);
            QVERIFY(first.pictures.last().y <= a1->y + 1 || first.pictures.last().x < a1->x);
        }
    }

    // Answer k sits beside picture k + 1; the last answer beside picture 1.
    void dominoesCloseOneRing_data() {
        QTest::addColumn<int>("items");
        QTest::newRow("3") << 3;
        QTest::newRow("7") << 7;
        QTest::newRow("16") << 16;
    }
    void dominoesCloseOneRing() {
        QFETCH(int, items);
        fill(items);
        frmPicWS* f = open();
        FakePrinter fake;
        pdfcheck::CardsRun cardsRun;
        printKind(f, PicDominoes);
        QCOMPARE(int(fake.printed().size()), 1);
        int dominoes = 0;
        const QList<FakePrinter::Page> allPages = fake.printed().first().pages;
        for (const FakePrinter::Page& page : allPages) {
            // No "Page 1 / 2" text appears on any page.
            QVERIFY(!page.find("Page 1 / 2"));
            for (const FakePrinter::Text& t : page.texts) {
                if (!t.text.startsWith("answer ")) continue;
                // "answer k+1" belongs to item k; mid(7) skips the "answer " prefix.
                const int k = t.text.mid(7).toInt() - 1;
                // The picture in the same row, right of the text.
                const FakePrinter::Picture* right = nullptr;
                // The partner picture is the nearest one to the right whose centre is within a
                // picture height of the text's centre.
                for (const FakePrinter::Picture& p : page.pictures)
                    if (p.x > t.x && std::abs((p.y + p.height / 2) - (t.y + t.height / 2)) < p.height &&
                        (!right || p.x < right->x))
                        right = &p;
                QVERIFY(right);
                // Answer k sits beside picture (k + 1) mod items. With 3 items, "answer 3" (k = 2)
                // sits beside picture 0, which closes the ring.
                QCOMPARE(itemOf(*right), (k + 1) % items);
                ++dominoes;
            }
        }
        QCOMPARE(dominoes, items);
    }

    // --- Snake -----------------------------------------------------------------------------------
    void snakeInvariantsOverSeeds() {
        QList<QByteArray> pictures, answers;
        for (int i = 0; i < 16; ++i) {
            pictures << "p" + QByteArray::number(i);
            // Item 3's answer has 31 letters, more than the 30 columns, so it can never be placed.
            // Item 5 has a space and item 6 a hyphen. The others are "word" followed by i % 7 + 2
            // copies of one letter: item 0 is "wordaa" and item 9 is "wordjjjj".
            answers << (i == 3 ? QByteArray("abcdefghijklmnopqrstuvwxyzabcde") : i == 5 ? QByteArray("ice cream")
                        : i == 6 ? QByteArray("well-known") : "word" + QByteArray(i % 7 + 2, 'a' + char(i)));
        }
        for (int seed = 1; seed <= 60; ++seed) {
            basic::Random::seed(seed);
            const snakesheet::SnakeSheet s = PreparePicSnake(pictures, answers, 0);
            // Every seed yields a 30 x 15 grid of 450 cells.
            QCOMPARE(s.grid.columns, 30);
            QCOMPARE(s.grid.rows, 15);
            QCOMPARE(int(s.grid.cells.size()), 450);
            QSet<int> used;
            for (const snakesheet::PlacedWord& w : s.grid.placed) {
                QVERIFY(w.letters.size() <= 30);
                QCOMPARE(int(w.cells.size()), int(w.letters.size()));
                for (int m = 0; m < w.cells.size(); ++m) {
                    const int c = w.cells[m];
                    QVERIFY(c >= 0 && c < 450);
                    // No cell belongs to two placed words, and each cell holds the letter the word
                    // puts there.
                    QVERIFY(!used.contains(c));
                    used << c;
                    QCOMPARE(s.grid.cells[c], w.letters[m]);
                    if (m > 0) {
                        const int a = w.cells[m - 1];
                        // Consecutive letters are vertical neighbours (30 apart) or horizontal
                        // neighbours in the same row. The row test rejects cells 29 and 30, which
                        // differ by 1 but lie on different rows.
                        const bool nextTo = (std::abs(a - c) == 30) || (std::abs(a - c) == 1 && a / 30 == c / 30);
                        QVERIFY(nextTo);
                    }
                }
            }
            const QByteArray set = snakesheet::SnakeUpper(SheetLetterSet(0), 0);
            // Every cell, filler included, comes from the upper-cased letter set.
            for (char c : s.grid.cells) QVERIFY(set.contains(c));
            // The list: the placed words' pictures and patterns; never the 31-letter word.
            QCOMPARE(s.prompts.size(), s.grid.placed.size());
            QVERIFY(!s.prompts.contains("p3"));
            const int two = int(s.prompts.indexOf("p5"));
            // In "ice cream" each letter prints as "_ " and the space as an extra two blanks:
            // three, a gap, then five.
            if (two >= 0) QCOMPARE(s.patterns[two].printed, QByteArray("_ _ _   _ _ _ _ _ "));
        }
    }


    // The fixture files, text and binary (ql-binarize), read as the reader
    // does and printed; the missing picture prints the placeholder, the
    // damaged one abandons the job and names its file.
    void fixtures_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("kind");
        // Kinds are tested on binary files only for the first three stems; text files also cover
        // the remaining kinds and the refusal.
        QTest::addColumn<int>("pages");   // 0: refused; -1: the job fails
        for (const bool binary : {false, true}) {
            auto row = [binary](const char* stem, int items, int kind, int pages) {
                const QString file = binary ? QStringLiteral("%1_bin.qdp3").arg(QLatin1String(stem))
                                            : QStringLiteral("%1.QDP").arg(QLatin1String(stem));
                // The kind is part of the row name because picsheets12 and picsheets17 appear with
                // two kinds each.
                QTest::newRow(qPrintable(file + QStringLiteral(" kind ") + QString::number(kind)))
                    << file << items << kind << pages;
            };
            row("picsheets6", 6, PicMatching, 1);
            row("picsheets17", 17, PicType, 2);
            row("picsheets_missing", 6, PicPelmanism, 1);
            if (binary) continue;
            row("picsheets7", 7, PicMatching, 1);
            row("picsheets12", 12, PicType, 1);
            row("picsheets17", 17, PicMultiMatch, 2);
            row("picsheets120", 120, PicMatching, 8);
            row("picsheets12", 12, PicSnake, 1);
            row("picsheets_missing", 6, PicMatching, 1);
            row("picsheets_two", 10, PicMultiMatch, 0);
        }
        // Added once, outside the loop, so the damaged file gets no binary row.
        QTest::newRow("picsheets_damaged.QDP kind 0") << QStringLiteral("picsheets_damaged.QDP") << 6 << 0 << -1;
    }
    void fixtures() {
        QFETCH(QString, file);
        QFETCH(int, items);
        QFETCH(int, kind);
        QFETCH(int, pages);
        // Each row starts from a cleared match state, whatever the row before it read.
        ResetMatchState();
        // A binary file unpacks its pictures under the temporary root.
        TempFolder = QFile::encodeName(temp_.path());
        const QByteArray path = QFile::encodeName(QStringLiteral(QL_TEST_DATA_DIR "/") + file);
        QCOMPARE(ReadActivityFile(ActivityKind::PictureMatch, path), 0);
        QCOMPARE(ItemCount, items);
        // What the picture front does on load: the placeholder for missing pictures.
        const QByteArray placeholder = QFile::encodeName(temp_.filePath(QStringLiteral("temppic.ico")));
        int placeholders = 0;
        for (int i = 0; i < ItemCount; ++i) {
            if (PicturePaths[size_t(i)].isEmpty()) {
                // Missing pictures get the placeholder file written under the temporary folder.
                // Only the "missing" fixtures have one, and it is exactly one.
                LoadDataIntoFile(501, placeholder);
                PicturePaths[size_t(i)] = placeholder;
                ++placeholders;
            }
        }
        QCOMPARE(placeholders, file.contains(QStringLiteral("missing")) ? 1 : 0);
        frmPicWS* f = open();
        QPointer<frmPicWS> guard(f);
        FakePrinter fake;
        // Snake asks about a solution sheet during the print, so the reply is queued before the
        // click.
        if (kind == PicSnake) OwnBoxReplies::queue(UI(343));   // no solution sheet
        pdfcheck::CardsRun cardsRun;                          // the cards dialog's start choice
        printKind(f, kind);
        // A refused row prints nothing, shows no print dialog and gives the single prompt UI(649).
        if (pages == 0) {
            QVERIFY(fake.documents().isEmpty());
            QCOMPARE(printDialogs_, 0);
            QCOMPARE(prompts_, QList<QByteArray>{UI(649)});
            return;
        }
        // A failing row keeps the form open, prints nothing, and puts UI(196) first with the
        // damaged file's name second.
        if (pages < 0) {
            QVERIFY(guard);
            QVERIFY(fake.printed().isEmpty());
            QCOMPARE(prompts_.value(0), UI(196));
            QVERIFY(prompts_.value(1).contains("damaged.png"));
            return;
        }
        QCOMPARE(int(fake.printed().size()), 1);
        const QList<FakePrinter::Page> allPages = fake.printed().first().pages;
        QCOMPARE(int(allPages.size()), pages);
        int pictures = 0;
        for (const FakePrinter::Page& pg : allPages) {
            for (const FakePrinter::Picture& p : pg.pictures) QCOMPARE(p.width, p.height);
            pictures += int(pg.pictures.size());
        }
        // Snake prints only the pictures of the words it placed, so it may print fewer than items
        // but never none.
        if (kind != PicSnake) QCOMPARE(pictures, items);
        else QVERIFY(pictures > 0 && pictures <= items);
    }

    // --- Failures and the real dialog ---------------------------------------------------------------
    void unloadablePictureAbandonsTheJob() {
        fill(6);
        const QString bad = temp_.filePath(QStringLiteral("damaged.png"));
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The bytes begin with the PNG signature followed by text, so the file looks like a PNG
        // yet cannot be loaded.
        file.write("\x89PNG\r\n\x1a\nthis is no picture");
        file.close();
        PicturePaths[2] = QFile::encodeName(bad);
        frmPicWS* f = open();
        QPointer<frmPicWS> guard(f);
        FakePrinter fake;
        printKind(f, PicMatching);
        QVERIFY(guard);
        QVERIFY(fake.printed().isEmpty());
        // The job was begun and then abandoned, so nothing counts as printed.
        QVERIFY(!fake.documents().isEmpty() && fake.documents().last().abandoned);
        // Exactly two prompts: UI(196) under title UI(406), then a message naming the bad file.
        QCOMPARE(int(prompts_.size()), 2);
        QCOMPARE(prompts_[0], UI(196));
        QCOMPARE(titles_[0], UI(406));
        QVERIFY2(prompts_[1].contains("damaged.png"), prompts_[1].constData());
    }

    void pdfThroughTheRealDialog_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("pages");
        QTest::newRow("matching 17") << int(PicMatching) << 17 << 2;
        QTest::newRow("type 7") << int(PicType) << 7 << 1;
        QTest::newRow("multi-match 12") << int(PicMultiMatch) << 12 << 1;
        QTest::newRow("snake 12") << int(PicSnake) << 12 << 1;
    }
    void pdfThroughTheRealDialog() {
        // The PDF checks need the poppler tools; without them the row is skipped.
        if (!pdfcheck::toolsPresent()) QSKIP("poppler-utils not installed");
        QFETCH(int, kind);
        QFETCH(int, items);
        QFETCH(int, pages);
        fill(items);
        frmPicWS* f = open();
        QPointer<frmPicWS> guard(f);
        // No printWith here, so the real print dialog runs, with PdfRun steering its output into
        // the named file.
        f->Image1(kind)->fireClick();
        const QString name = QStringLiteral("pic%1_%2.pdf").arg(kind).arg(items);
        pdfcheck::PdfRun pdf(temp_.filePath(name));
        f->Command1->fireClick();
        // The form closes after a successful print, so its disappearance marks the end of the job.
        QTRY_VERIFY(!guard);
        QCOMPARE(pdfcheck::pageCount(pdf.path), pages);
        const QString text = pdfcheck::pageText(pdf.path, 1);
        // Page 1 carries the heading text of the chosen kind.
        QVERIFY2(text.contains(QString::fromLatin1(UI(kind == PicMatching ? 311 : kind == PicType ? 217
                                                        : kind == PicMultiMatch ? 72 : 223))),
                 qPrintable(text));
        const QImage img = pdfcheck::renderPage(pdf.path, 1, 50, QStringLiteral("picws-") + name + ".png");
        QVERIFY(!img.isNull());
        // Pictures print in colour: grey levels between black and white appear.
        int mid = 0;
        // Every second pixel in each direction is sampled. More than 100 samples with grey between
        // 60 and 200 show that the coloured pictures reached the page.
        for (int y = 0; y < img.height(); y += 2)
            for (int x = 0; x < img.width(); x += 2) {
                const int g = qGray(img.pixel(x, y));
                if (g > 60 && g < 200) ++mid;
            }
        QVERIFY(mid > 100);
    }
};

QL_REGISTER_TEST(PictureWorksheetTest)
#include "PictureWorksheetTest.moc"
