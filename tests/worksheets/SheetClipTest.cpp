/*
 * Prints every worksheet kind of every activity file kind through a fake printer, after loading a
 * file whose chosen texts are 70,000 characters long, then checks each recorded text against its
 * clip box, the paper and the other texts. loadFile puts one file kind's data into the module-wide
 * activity state, and formOf names the form that prints it. The data-driven test opens that form,
 * picks the sheet kind, fires its command button and hands each recorded page to checkPage.
 * aBoxCutsWhatItHolds tests the clipping service itself with nested PrintBox scopes. init and
 * cleanup reset the shared globals and close the forms, so one row's state does not reach the
 * next.
 */
#include "WorksheetTestSupport.h"
#include "common/PdfCheck.h"
#include "common/TestRegistry.h"
#include "platform/FakePrinter.h"
#include "shell/DialogueState.h"
#include "shell/MixGapState.h"
#include "shell/OpenActivityFile.h"
#include "worksheets/DialogueSheets.h"
#include "worksheets/MagSheetRules.h"
#include "worksheets/PictureSheets.h"
#include "worksheets/TextSheetRules.h"
#include "worksheets/frmDialWS.h"
#include "worksheets/WorksheetForms.h"
#include <QImage>
#include <QPointer>
#include <QTest>

// Every sheet kind of every file kind, printed from a file whose texts are
// 70,000 characters long: every text stays inside its box, on the page, and
// over no other text; nothing is laid out past what the page can show.
class SheetClipTest : public wstest::SheetFormTest {
    Q_OBJECT

    enum FileKind { TextFile, GridFile, PictureFile, DialogueFile, MixGapFile };

    // 70,000 characters of words, or one word of that length.
    static QByteArray longText(bool oneWord) {
        // A 58-character unit of short words with a trailing blank, so repeating it gives
        // breakable text.
        static const QByteArray words = "the quick brown fox jumps over the lazy dog and runs home ";
        // With no blank in it, the letter unit repeats into a single unbreakable word, which tests
        // cutting rather than wrapping.
        static const QByteArray letters = "abcdefghijklmnopqrstuvwxyz";
        const QByteArray& unit = oneWord ? letters : words;
        QByteArray out;
        out.reserve(70000);
        while (out.size() < 70000) out += unit;
        // The loop can overshoot by up to one unit less a character, so the result is cut back to
        // exactly 70,000 before trimming.
        out.truncate(70000);
        // Trimming drops a blank at either end, so the text starts and ends on a character.
        return out.trimmed();
    }
    static QByteArray dataPath(const char* rel) { return QByteArray(QL_TEST_DATA_DIR "/") + rel; }

    QByteArray picturePath(int i) {
        // Pictures live in the test's temp folder, one file per index, and are shared by every row
        // that needs them.
        const QString path = temp_.filePath(QStringLiteral("clip%1.png").arg(i));
        if (!QFile::exists(path)) {
            // Each index gets its own size and hue: index 11 is 51 by 30 pixels with hue (11 * 37)
            // % 360 = 47.
            QImage img(40 + i, 30, QImage::Format_RGB32);
            img.fill(QColor::fromHsv((i * 37) % 360, 200, 220));
            img.save(path);
        }
        return QFile::encodeName(path);
    }

    // The file's data in the module state, one text of each list long.
    void loadFile(int file, bool oneWord) {
        const QByteArray t = longText(oneWord);
        switch (file) {
        case TextFile:
        case PictureFile:
            // Twelve items, then only prompt 0 and answers 1 and 4 made long, so sheets mix long
            // and ordinary texts on one page.
            wstest::fillItems(12);
            PromptItems.set(0, t);
            AnswerItems.set(1, t);
            AnswerItems.set(4, t);
            if (file == PictureFile) {
                EnsureEntries(PicturePaths, 12);
                // The picture file keeps the same items and adds a picture path for each of the
                // twelve.
                for (int i = 0; i < 12; ++i) PicturePaths[size_t(i)] = picturePath(i);
            }
            break;
        case GridFile:
            // A nonzero result means the fixture did not load and the row would print an empty
            // grid.
            QCOMPARE(wstest::readSheetFixture(QStringLiteral("grid3x2.QGR")), 0);
            GridRowHeads[0] = t;
            GridColumnHeads[1] = t;
            break;
        case DialogueFile:
            QCOMPARE(ReadActivityFile(ActivityKind::Dialogue, dataPath("dialws/dialwsfind.QDD")), 0);
            DialogueLinesA[0] = t;
            DialogueLinesB[1] = t;
            DialogueFindQuestions[1] = t;
            break;
        case MixGapFile:
            QCOMPARE(ReadActivityFile(ActivityKind::MixAndGap, dataPath("../../mixgap/data/town.qtx3"), {false}), 0);
            MixGapWords[2] = t;
            MultiGapOptions[1][1] = t;
            AltGapAnswers[1][1] = t;
            PromptGapPrompts[1] = t;
            LongGapAnswers[1] = t;
            RCompQuestions[1] = t;
            RCompOptions[2][1] = t;
            MixGapFindQuestions[1] = t;
            break;
        }
    }

    // The grid file has no form of its own and falls to the default, printing through the same
    // form as the text file.
    static QString formOf(int file) {
        switch (file) {
        case PictureFile: return QStringLiteral("frmPicWS");
        case DialogueFile: return QStringLiteral("frmDialWS");
        case MixGapFile: return QStringLiteral("frmMagWS");
        default: return QStringLiteral("frmTextWS");
        }
    }

    // Keeps failure messages short: a 70,000-character text is shown as its first 24 characters
    // and "...".
    static QByteArray shortly(const QByteArray& t) { return t.size() > 24 ? t.left(24) + "..." : t; }

    // The checks on one printed page.
    static void checkPage(const FakePrinter::Page& page, const QRectF& paper, const QByteArray& where) {
        QList<QRectF> shown;
        QList<QByteArray> names;
        for (const FakePrinter::Text& t : page.texts) {
            const QByteArray name = where + " \"" + shortly(t.text) + "\"";
            QVERIFY2(!t.clip.isEmpty(), (name + ": no box").constData());
            // The half-unit margin on each side lets a box that lands exactly on the paper edge
            // pass despite rounding.
            QVERIFY2(paper.adjusted(-0.5, -0.5, 0.5, 0.5).contains(t.clip), (name + ": box off the paper").constData());
            const QRectF v = t.visible();
            // A text cut away entirely shows nothing, so it can neither overlap nor look squeezed,
            // and the remaining checks are skipped.
            if (v.isEmpty()) continue;
            // A box holds at least half a line: rows packed tighter than
            // their text print slivers, a grey block.
            QVERIFY2(t.clip.height() >= 0.5 * t.height, (name + ": a box lower than its line").constData());
            // No more of a text is laid out than its box shows.
            QVERIFY2(t.x + t.width <= t.clip.right() + t.height * 4 && t.x >= t.clip.left() - t.height * 4,
                     (name + ": laid out past its box").constData());
            // Each visible text is compared with every earlier visible one on the page, so every
            // pair is checked once.
            for (int i = 0; i < shown.size(); ++i) {
                const QRectF both = v & shown[i];
                const double tall = std::min(v.height(), shown[i].height());
                // An overlap counts only if it is more than 2 units wide and more than a quarter
                // of the shorter text's height: with heights 200 and 100, a shared strip 30 high
                // fails, one 20 high passes.
                QVERIFY2(!(both.width() > 2 && both.height() > 0.25 * tall),
                         (name + " over " + names[i]).constData());
            }
            // Only visible rectangles are kept, so cut-away texts never count as overlapping.
            shown << v;
            names << "\"" + shortly(t.text) + "\"";
        }
    }

private slots:
    void initTestCase() {
        setUpSheets({"frmTextFront", "frmVGFront", "frmPicFront", "frmDialFront2", "frmExampPupStart"});
        TempFolder = QFile::encodeName(temp_.path());
    }
    void init() {
        // A fixed seed makes every sheet that shuffles its items print the same layout on each
        // run.
        basic::Random::seed(11);
        watchBoxes();
        OpenedFileName = "long.txt";
        FontCharset = 0;
        FileLabelBase = 0;
        GapLevel = 0;
    }
    void cleanup() {
        // Closes every form a row could have opened, so the next row starts from a freshly opened
        // form.
        for (int f = TextFile; f <= MixGapFile; ++f) closeForm(formOf(f));
        CardsDialogDriver = nullptr;
    }
    void cleanupTestCase() { basic::Random::clockSeedHeld = false; }

    // The printed-text service: a box cuts what it holds, boxes nest, and
    // the page is the box of a text printed without one.
    void aBoxCutsWhatItHolds() {
        FakePrinter fake;
        // At scale 1, coordinates passed to PrintTextAt are the same ones the fake printer
        // records, so boxes compare exactly.
        PrintScale = 1;
        PrinterSetUp();
        const QByteArray word = longText(true);
        const QRectF outer(1000, 1000, 3000, 2000);
        {
            const PrintBox box(outer.x(), outer.y(), outer.width(), outer.height());
            PrintTextAt(1500, 1200, word);            // past the right edge
            PrintTextAt(-50000, 1600, word);          // starts far left of the box
            PrintTextAt(1500, outer.bottom() + 10, "under the box");
            {
                // The inner box reaches past the outer one, so its clip is the overlap: x 3000 to
                // 4000 and y 2000 to 3000, the third expected box.
                const PrintBox inner(3000, 2000, 5000, 5000);   // cut to the outer box
                PrintTextAt(3000, 2000, word);
            }
            // Closing the inner scope brings back the outer box as the clip, and closing the outer
            // scope leaves none.
            QCOMPARE(printing::Printer().ClipBox(), outer);
        }
        QVERIFY(printing::Printer().ClipBox().isEmpty());
        PrintTextAt(fake.PageWidth - 500, 100, word);   // no box: the page
        const FakePrinter::Page& page = fake.documents().last().pages.last();
        // Five calls but four texts: the one placed 10 units under the box lies wholly outside it
        // and is not recorded.
        QCOMPARE(int(page.texts.size()), 4);
        const QList<QRectF> boxes = {outer, outer, QRectF(3000, 2000, 1000, 1000),
                                     QRectF(0, 0, fake.PageWidth, fake.PageHeight)};
        for (int i = 0; i < 4; ++i) {
            const FakePrinter::Text& t = page.texts[i];
            QCOMPARE(t.clip, boxes[i]);
            // Each recorded text is a piece of the long word, not the whole of it, so the cut
            // happened before recording.
            QVERIFY(word.contains(t.text));
            // Laid out up to the character the edge cuts, no further.
            QVERIFY(t.x + t.width >= t.clip.right());
            // The last character laid out reaches the right edge but ends no more than one line
            // height past it.
            QVERIFY(t.x + t.width <= t.clip.right() + t.height);
            // The text started at -50000 is exempt here; the check after the loop shows its start
            // was also cut to within one line height of the box.
            QVERIFY(t.x <= t.clip.left() + t.height || i != 1);
        }
        QVERIFY(page.texts[1].x >= outer.left() - page.texts[1].height);
        QVERIFY(!page.find("under the box"));
    }

    void everySheetKeepsLongTextsInTheirBoxes_data() {
        QTest::addColumn<int>("file");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("oneWord");
        struct Kinds {
            int file;
            const char* name;
            int count;
        };
        // Counts are the number of sheet options each form offers; dialogue and mix-and-gap take
        // theirs from their sheet modules.
        for (const Kinds& k : {Kinds{TextFile, "text", 7}, Kinds{GridFile, "grid", 8}, Kinds{PictureFile, "picture", 6},
                               Kinds{DialogueFile, "dialogue", frmDialWS::KindCount},
                               Kinds{MixGapFile, "mix-and-gap", magsheets::KindCount}}) {
            for (int kind = 0; kind < k.count; ++kind) {
                // The grid file adds the blank grid to the text file's kinds.
                if (k.file == GridFile && kind != textsheets::BlankGrid && kind != textsheets::Matching) continue;
                // Each kind runs twice, once with long texts of words and once with a single long
                // word, named for example "text 3, one word".
                for (bool oneWord : {false, true})
                    QTest::addRow("%s %d, %s", k.name, kind, oneWord ? "one word" : "words")
                        << k.file << kind << oneWord;
            }
        }
    }
    void everySheetKeepsLongTextsInTheirBoxes() {
        QFETCH(int, file);
        QFETCH(int, kind);
        QFETCH(bool, oneWord);
        loadFile(file, oneWord);
        FakePrinter fake;
        pdfcheck::CardsRun cards;
        auto* f = openForm<WorksheetFrame>(formOf(file));
        QVERIFY(f);
        QPointer<WorksheetFrame> guard(f);
        // A kind the loaded file cannot print is skipped rather than failed.
        if (!f->Option1(kind)->Enabled()) QSKIP("the file does not offer this sheet");
        f->Option1(kind)->setValue(true);
        // Confirms that setting the option also updated the form's chosen kind, which the print
        // command reads.
        QCOMPARE(f->ChosenSheetKind, kind);
        printWith("1");
        f->Command1->fireClick();
        const QList<FakePrinter::Document> docs = fake.documents();
        // With no document, the form must have refused, and a prompt recorded why.
        if (docs.isEmpty()) {
            // Refused before any printing: the form said why.
            QVERIFY(!prompts_.isEmpty());
            return;
        }
        const QRectF paper(0, 0, fake.PageWidth, fake.PageHeight);
        for (const FakePrinter::Document& d : docs) {
            for (int p = 0; p < d.pages.size(); ++p) {
                checkPage(d.pages[p], paper, "page " + QByteArray::number(p + 1));
                // checkPage's failed checks return only from checkPage, so the loop stops here to
                // keep one bad page from flooding the log.
                if (QTest::currentTestFailed()) return;
            }
        }
    }
};

QL_REGISTER_TEST(SheetClipTest)
#include "SheetClipTest.moc"
