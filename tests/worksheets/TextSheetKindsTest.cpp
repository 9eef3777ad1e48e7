#include "WorksheetTestSupport.h"
#include "CountingPrinter.h"
#include "common/PdfCheck.h"
#include "common/TestRegistry.h"
#include "platform/FakePrinter.h"
#include "match/TileRules.h"
#include "shell/OpenActivityFile.h"
#include "shell/OwnBoxes.h"
#include "shell/TextFitting.h"
#include <QFile>
#include <QMap>
#include "worksheets/BlankGridSheet.h"
#include "worksheets/CardSheets.h"
#include "worksheets/TextSheets.h"
#include "worksheets/WorksheetForms.h"
#include "worksheets/frmTextWS.h"
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

using namespace textsheets;

namespace {
// Twelve Multi-Match items; `answer` is item 2's right answer and a wrong
// option of items 4 and 8, as a long answer of the file stands in rows.
MultiMatchSheet multiMatchWith(const QByteArray& answer, bool inThreeRows) {
    MultiMatchSheet s;
    for (int i = 0; i < 12; ++i) {
        MultiMatchItem item;
        item.prompt = "prompt " + QByteArray::number(i + 1);
        for (int k = 0; k < 3; ++k) item.options[size_t(k)] = "answer " + QByteArray::number((i + k) % 12 + 1);
        if (i == 1) item.options[0] = answer;
        if (inThreeRows && (i == 3 || i == 7)) item.options[2] = answer;
        s.items << item;
    }
    s.pages = ListSheetPages(12);
    return s;
}

QByteArray proseOf(int words) {
    static const QList<QByteArray> prose = QByteArray("the quick brown fox jumps over the lazy dog").split(' ');
    QList<QByteArray> out;
    for (int w = 0; w < words; ++w) out << prose[w % prose.size()];
    return out.join(' ');
}

// What a sheet printed: every text with its place and size, every line.
QList<QByteArray> printedSheet(const FakePrinter& fake) {
    QList<QByteArray> out;
    for (const FakePrinter::Page& page : fake.documents().last().pages) {
        for (const FakePrinter::Text& t : page.texts)
            out << t.text + " @" + QByteArray::number(t.x) + "," + QByteArray::number(t.y) + " " +
                       QByteArray::number(t.font.size);
        for (const FakePrinter::LineRec& l : page.lines)
            out << "line " + QByteArray::number(l.x1) + "," + QByteArray::number(l.y1) + " " +
                       QByteArray::number(l.x2) + "," + QByteArray::number(l.y2);
        out << "-- page";
    }
    return out;
}
} // namespace

// Print runs of the Pelmanism, Dominoes, Jumbled Words, Type, Snake and
// Blank Grid sheets on the fake printer, and through the real dialogs to PDF.
class TextSheetKindsTest : public wstest::SheetFormTest {
    Q_OBJECT
    static frmTextWS* open() { return openForm<frmTextWS>(QStringLiteral("frmTextWS")); }
    // Runs a print of the kind; the form is gone when it printed.
    QPointer<frmTextWS> printKind(int kind, const QByteArray& copies = "1") {
        frmTextWS* f = open();
        QPointer<frmTextWS> guard(f);
        f->Label1(kind)->fireClick();
        printWith(copies);
        f->Command1->fireClick();
        return guard;
    }
    static bool near(double a, double b, double tol = 1.0) { return std::abs(a - b) <= tol; }

private slots:
    void initTestCase() {
        setUpSheets();
    }
    void init() {
        basic::Random::seed(5);
        watchBoxes();
        OpenedFileName = "lesson.qdl";
        FontCharset = 0;
        FileLabelBase = 0;
    }
    void cleanup() {
        closeForm(QStringLiteral("frmTextWS"));
        CardsDialogDriver = nullptr;
    }
    void cleanupTestCase() { basic::Random::clockSeedHeld = false; }

    // --- Multi-Match of a long answer ---------------------------------------------------------
    // An answer standing in three rows is fitted at each size once, not once
    // a row: the sheet measures about what it measures with the answer in
    // one row.
    void multiMatchFitsALongAnswerOnceForItsRows() {
        PrintScale = 1;
        PageInstruction = "Choose the right answer.";
        const QByteArray answer = proseOf(12000);
        long long oneRow = 0, threeRows = 0;
        for (bool three : {false, true}) {
            CountingPrinter fake;
            PrintMultiMatchSheet(multiMatchWith(answer, three));
            fake.EndDoc();
            (three ? threeRows : oneRow) = fake.characters;
        }
        QVERIFY2(threeRows < oneRow * 5 / 4,
                 qPrintable(QStringLiteral("%1 characters measured in three rows, %2 in one").arg(threeRows).arg(oneRow)));
    }

    // The sheet prints what fitting every option anew prints: an answer that
    // fills its box at the first size, one word more (a line more), the same
    // ending at a line break (which holds no line: it still fills its box at
    // the first size), and a long one; in one row and in three.
    void multiMatchPrintsAsFittingEveryOptionAnew_data() {
        QTest::addColumn<QByteArray>("shape");
        QTest::addColumn<bool>("inThreeRows");
        for (bool three : {false, true}) {
            const char* rows = three ? ", in three rows" : ", in one row";
            QTest::addRow("fills its box%s", rows) << QByteArray("fills") << three;
            QTest::addRow("a line more%s", rows) << QByteArray("line more") << three;
            QTest::addRow("fills its box, a break at the end%s", rows) << QByteArray("break") << three;
            QTest::addRow("long%s", rows) << QByteArray("long") << three;
        }
    }
    void multiMatchPrintsAsFittingEveryOptionAnew() {
        QFETCH(QByteArray, shape);
        QFETCH(bool, inThreeRows);
        PrintScale = 0.97;
        PageInstruction = "Choose the right answer.";
        FakePrinter fake;
        // The option's box at the first size, from the page as printed.
        PrintMultiMatchSheet(multiMatchWith("x", false));
        fake.EndDoc();
        const double PS = PrintScale;
        const double R = std::floor(double(PageContentHeight) / 12), B = std::floor(0.85 * R);
        fake.setFontSize(12 * PS);
        const double width = (PageContentWidth - 1600 * PS) / 3, height = B - fake.TextHeight("X");
        auto fitsAtFirst = [&](const QByteArray& t) {
            return FitPrintLinesCut(t, width, height, 12 * PS, height).whole && fake.FontSize() == 12 * PS;
        };
        int words = 1;
        while (fitsAtFirst(proseOf(words + 1))) ++words;
        QVERIFY(words > 3);
        QByteArray answer = proseOf(words);
        if (shape == "line more") answer = proseOf(words + 1);
        if (shape == "break") answer += "\r\n";
        if (shape == "long") answer = proseOf(12000);
        // A line break at the end holds no line: the answer still fills its box.
        QCOMPARE(fitsAtFirst(answer), shape == "fills" || shape == "break");
        const MultiMatchSheet sheet = multiMatchWith(answer, inThreeRows);
        PrintMultiMatchSheet(sheet, false);
        fake.EndDoc();
        const QList<QByteArray> slow = printedSheet(fake);
        PrintMultiMatchSheet(sheet);
        fake.EndDoc();
        QCOMPARE(printedSheet(fake), slow);
    }

    // --- Pelmanism ---------------------------------------------------------------------------
    void pelmanismRunsOnFromPageToPage() {
        wstest::fillItems(16);
        FakePrinter fake;
        pdfcheck::CardsRun cards;
        cards.steps = -10;   // from 32 down to 8 a page: 4 x 2
        {
            const QPointer<frmTextWS> printed = printKind(Pelmanism);
            QTRY_VERIFY(!printed);
        }
        QCOMPARE(cards.reply, QByteArray("8 4 2 4   "));
        QCOMPARE(int(fake.printed().size()), 1);
        const FakePrinter::Document doc = fake.printed().first();   // a copy: printed() is a temporary
        QCOMPARE(int(doc.pages.size()), 4);
        for (int p = 0; p < 4; ++p) {
            const FakePrinter::Page& page = doc.pages[p];
            QVERIFY(page.find("Page " + QByteArray::number(p + 1) + " / 4"));
            // Cards in the fixed order: prompts 1..16, then answers 1..16.
            for (int k = 0; k < 8; ++k) {
                const int card = p * 8 + k;
                const QByteArray text = card < 16 ? "prompt " + QByteArray::number(card + 1)
                                                  : "answer " + QByteArray::number(card - 16 + 1);
                const FakePrinter::Text* t = page.find(text);
                QVERIFY2(t, text.constData());
                // Centred in its cell (row k / 2, column k % 2).
                const double Cw = std::floor(double(PageContentWidth) / 2);
                const double Ch = std::floor(double(PageContentHeight) / 4);
                QVERIFY(near(t->x + t->width / 2, PageLeftMargin + (k % 2) * Cw + Cw / 2));
                QVERIFY(near(t->y + t->height / 2, PageContentTop + (k / 2) * Ch + Ch / 2));
                QCOMPARE(t->font.size, 24 * PrintScale);
            }
            // The whole grid: 3 row lines and 1 column line.
            const double Ch = std::floor(double(PageContentHeight) / 4);
            for (int r = 1; r < 4; ++r)
                QVERIFY(page.hasLine(PageLeftMargin, PageContentTop + r * Ch, PageRightEdge, PageContentTop + r * Ch));
        }
    }

    void pelmanismLastPageKeepsItsGrid() {
        wstest::fillItems(7, {"answer 1", "a very long answer that cannot stand on one line of a card at all"});
        FakePrinter fake;
        pdfcheck::CardsRun cards;
        cards.steps = -3;   // 14 -> 8 a page
        {
            const QPointer<frmTextWS> printed = printKind(Pelmanism);
            QTRY_VERIFY(!printed);
        }
        const FakePrinter::Document doc = fake.printed().first();   // a copy: printed() is a temporary
        QCOMPARE(int(doc.pages.size()), 2);
        const FakePrinter::Page& last = doc.pages[1];
        QVERIFY(last.find("Page 2 / 2"));
        QVERIFY(last.find("answer 7"));
        const double Ch = std::floor(double(PageContentHeight) / 4);
        const double Cw = std::floor(double(PageContentWidth) / 2);
        for (int r = 1; r < 4; ++r)
            QVERIFY(last.hasLine(PageLeftMargin, PageContentTop + r * Ch, PageRightEdge, PageContentTop + r * Ch));
        QVERIFY(last.hasLine(PageLeftMargin + Cw, PageContentTop, PageLeftMargin + Cw, PageBottomEdge));
        // The long answer (card 9, the first of page 2) is wrapped inside its
        // cell: several lines, each within it.
        int wrapped = 0;
        for (const FakePrinter::Text& t : doc.pages[1].texts)
            if (QByteArray("a very long answer that cannot stand on one line of a card at all").contains(t.text) &&
                t.text.size() > 3) {
                ++wrapped;
                QVERIFY(t.x >= PageLeftMargin && t.x + t.width <= PageLeftMargin + Cw);
            }
        QVERIFY(wrapped >= 2);
    }

    // A card's one line wider than its cell even at the smallest size
    // starts at the cell's left edge, so that its beginning shows; the card
    // beside it stays centred.
    void aCardsLineWiderThanItsCellStartsAtItsLeft_data() {
        QTest::addColumn<bool>("dominoes");
        QTest::addColumn<int>("piece");   // the card, or half of the domino, with the long word
        QTest::newRow("pelmanism, left column") << false << 0;
        QTest::newRow("pelmanism, right column") << false << 1;
        QTest::newRow("domino, left half") << true << 0;
        QTest::newRow("domino, right half") << true << 1;
    }
    void aCardsLineWiderThanItsCellStartsAtItsLeft() {
        QFETCH(bool, dominoes);
        QFETCH(int, piece);
        const QByteArray word = "Start" + QByteArray("m").repeated(3000);
        const QByteArray beside = "cat";
        FakePrinter fake;
        PrintScale = 1;
        PageInstruction = "Cut out the cards.";
        PageFooter[0] = "Quillomat Play - lesson.qdl";
        const QByteArray texts[2] = {piece == 0 ? word : beside, piece == 0 ? beside : word};
        if (dominoes) {
            cardsheets::PrintDominoSheet({{texts[0], texts[1]}}, {8, 8, 2, 1});
        } else {
            QList<QByteArray> cards = {texts[0], texts[1]};
            for (int k = 2; k < 8; ++k) cards << "card " + QByteArray::number(k);
            cardsheets::PrintPelmanismSheet(cards, {8, 4, 2, 1});
        }
        // Pelmanism: two cards a row; one domino a row, its halves side by side.
        const double cell = dominoes ? double(PageContentWidth) / 2 : std::floor(double(PageContentWidth) / 2);
        const FakePrinter::Page& page = fake.documents().last().pages.first();
        const FakePrinter::Text* longLine = nullptr;
        for (const FakePrinter::Text& t : page.texts)
            if (t.text.startsWith("Startmm")) longLine = &t;
        QVERIFY2(longLine, "the long word's beginning is not printed");
        QVERIFY(near(longLine->x, PageLeftMargin + piece * cell, 0.5));
        QCOMPARE(longLine->font.size, PrintSurface::MinFontSize);
        const FakePrinter::Text* other = page.find(beside);
        QVERIFY(other);
        QVERIFY(near(other->x + other->width / 2, PageLeftMargin + (1 - piece) * cell + cell / 2));
    }

    void cardsDialogCancelled() {
        wstest::fillItems(7);
        FakePrinter fake;
        pdfcheck::CardsRun cards;
        cards.cancel = true;
        for (int kind : {int(Pelmanism), int(Dominoes)}) {
            QVERIFY(printKind(kind));
            QCOMPARE(prompts_.last(), UI(412));
        }
        QVERIFY(fake.documents().isEmpty());
    }

    // --- Dominoes ------------------------------------------------------------------------------
    void dominoesCloseARing_data() {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("columns");
        QTest::newRow("7 on 8 a page, one a row") << 7 << 0 << 1 << 2;
        QTest::newRow("7 on 12 a page, two a row") << 7 << 2 << 1 << 4;
        QTest::newRow("20 on 4 a page") << 20 << -7 << 5 << 2;
    }
    void dominoesCloseARing() {
        QFETCH(int, items);
        QFETCH(int, steps);
        QFETCH(int, pages);
        QFETCH(int, columns);
        wstest::fillItems(items);
        FakePrinter fake;
        pdfcheck::CardsRun cards;
        cards.steps = steps;
        {
            const QPointer<frmTextWS> printed = printKind(Dominoes);
            QTRY_VERIFY(!printed);
        }
        const cards::Layout layout = cards::ParseReply(cards.reply);
        QCOMPARE(layout.columns, columns);
        const FakePrinter::Document doc = fake.printed().first();   // a copy: printed() is a temporary
        QCOMPARE(int(doc.pages.size()), pages);
        int dominoes = 0;
        QSet<int> lefts;
        QMap<int, int> next;
        for (const FakePrinter::Page& page : doc.pages) {
            // No frame, no rule, no page number.
            for (const QByteArray& t : page.textList()) QVERIFY(!t.startsWith("Page "));
            QVERIFY(!page.hasLine(PageLeftMargin, PageBottomEdge, PageRightEdge, PageBottomEdge));
            // Every place has its outline: 2 long and 3 upright lines.
            const int places = columns == 2 ? layout.rows : 2 * layout.rows;
            int uprights = 0;
            for (const FakePrinter::LineRec& l : page.lines)
                if (l.x1 == l.x2 && l.y1 >= PageContentTop) ++uprights;   // not the brand box
            QCOMPARE(uprights, 3 * places);
            // Left halves are answers, right halves the prompt beside them.
            for (const FakePrinter::Text& t : page.texts) {
                if (!t.text.startsWith("answer ")) continue;
                const int i = t.text.mid(7).toInt();
                lefts << i;
                ++dominoes;
                double nearest = 1e9;   // the closest prompt to its right
                for (const FakePrinter::Text& u : page.texts)
                    if (u.text.startsWith("prompt ") && near(u.y, t.y) && u.x > t.x && u.x < nearest) {
                        nearest = u.x;
                        next[i] = u.text.mid(7).toInt();
                    }
                QVERIFY(near(t.font.size, (28 - layout.perPage) * PrintScale, 0.01));
            }
        }
        // Laid end to end the dominoes close into one ring through every item.
        int at = 1, hops = 0;
        do {
            QVERIFY(next.contains(at));
            at = next[at];
            ++hops;
        } while (at != 1 && hops <= items);
        QCOMPARE(hops, items);
        if (items <= 16)   // file order: answer i meets prompt i + 1
            for (int i = 1; i <= items; ++i) QCOMPARE(next[i], i % items + 1);
        QCOMPARE(dominoes, items);
        QCOMPARE(int(lefts.size()), items);
    }

    // --- Jumbled Words ----------------------------------------------------------------------
    void jumbledTwentyItemsTwoPages() {
        wstest::fillItems(20);
        for (int i = 0; i < 20; ++i) PromptItems.set(size_t(i), "one two\r\nthree");
        FakePrinter fake;
        {
            const QPointer<frmTextWS> printed = printKind(JumbledWords);
            QTRY_VERIFY(!printed);
        }
        const FakePrinter::Document doc = fake.printed().first();   // a copy: printed() is a temporary
        QCOMPARE(int(doc.pages.size()), 2);
        int lines = 0;
        for (int p = 0; p < 2; ++p) {
            const FakePrinter::Page& page = doc.pages[p];
            QVERIFY(page.find("Page " + QByteArray::number(p + 1) + " / 2"));
            for (int j = 1; j <= 10; ++j) QVERIFY(page.find(QByteArray::number(p * 10 + j) + ".  "));
            for (const FakePrinter::Text& t : page.texts) {
                if (!t.text.contains("   ")) continue;
                ++lines;
                QList<QByteArray> words;
                for (const QByteArray& w : t.text.split(' '))
                    if (!w.isEmpty()) words << w;
                QCOMPARE(int(words.size()), 5);   // one two three answer n
                QVERIFY(words.first() != "one");
                QVERIFY(t.x + t.width <= PageRightEdge);
            }
        }
        QCOMPARE(lines, 20);
    }

    void jumbledRefusesTwentyOneWords() {
        wstest::fillItems(3);
        PromptItems.set(1, "one two three four five six seven eight nine ten eleven twelve");
        AnswerItems.set(1, "a b c d e f g h i");
        FakePrinter fake;
        QPointer<frmTextWS> f = printKind(JumbledWords);
        QVERIFY(f);
        QVERIFY(fake.documents().isEmpty());
        QCOMPARE(printDialogs_, 0);
        QCOMPARE(prompts_, QList<QByteArray>{UI(551)});
        QCOMPARE(titles_.last(), UI(69));
        QVERIFY(!f->Option1(JumbledWords)->Enabled());
        QVERIFY(!f->Label1(JumbledWords)->Enabled());
        QVERIFY(!f->Image1(JumbledWords)->Enabled());
        QCOMPARE(f->ChosenSheetKind, int(Matching));
        QVERIFY(f->Option1(Matching)->Value());
    }

    // --- Type ------------------------------------------------------------------------------------
    void typePatternsAndColumns() {
        wstest::fillItems(3, {"abc-defgh", "abc defg", "it's"});
        PromptItems.set(2, "a very long prompt that cannot possibly stand on one line in the left column of the "
                         "sheet, not even at a smaller size, so it is wrapped");
        FakePrinter fake;
        {
            const QPointer<frmTextWS> printed = printKind(Type);
            QTRY_VERIFY(!printed);
        }
        const FakePrinter::Page page = fake.printed().first().pages.first();   // a copy: printed() is a temporary
        QVERIFY(page.find("_ _ _ - _ _ _ _ _ "));
        QVERIFY(page.find("_ _ _   _ _ _ _ "));
        QVERIFY(page.find("_ _ ' _ "));
        // The upright line at the split; the long prompt never crosses it.
        double split = -1;
        for (const FakePrinter::LineRec& l : page.lines)
            if (l.x1 == l.x2 && l.x1 > PageLeftMargin + 1 && l.x1 < PageRightEdge - 1) split = l.x1;
        QVERIFY(split > PageLeftMargin + 0.35 * PageContentWidth - 1);
        QVERIFY(split < PageLeftMargin + 0.65 * PageContentWidth + 1);
        int promptLines = 0;
        for (const FakePrinter::Text& t : page.texts)
            if (t.x == PageLeftMargin + 500 * PrintScale) {
                ++promptLines;
                QVERIFY(t.x + t.width < split);
            }
        QVERIFY(promptLines >= 4);
    }

    void typeNumbersRestartPerPage() {
        wstest::fillItems(120);
        FakePrinter fake;
        {
            const QPointer<frmTextWS> printed = printKind(Type);
            QTRY_VERIFY(!printed);
        }
        const FakePrinter::Document doc = fake.printed().first();   // a copy: printed() is a temporary
        QCOMPARE(int(doc.pages.size()), 8);
        for (const FakePrinter::Page& page : doc.pages) {
            QVERIFY(page.find("1."));
            QVERIFY(page.find("15."));
            QVERIFY(!page.find("16."));
        }
    }

    // A Polish file prints with its own letters and code page whatever the
    // interface's language.
    void typePolishFile() {
        wstest::fillItems(2, {"\xB9\xBF", "\xE9t\xE9"});
        FileLabelBase = 600;
        FakePrinter fake;
        {
            const QPointer<frmTextWS> printed = printKind(Type);
            QTRY_VERIFY(!printed);
        }
        const FakePrinter::Page page = fake.printed().first().pages.first();   // a copy: printed() is a temporary
        QVERIFY(page.find("_ _ "));                  // Polish letters are letters
        QVERIFY(page.find("\xE9 _ \xE9 "));          // Western accents are not
        for (const FakePrinter::Text& t : page.texts) QCOMPARE(t.font.charset, 238);
    }

    // --- Snake -------------------------------------------------------------------------------
    // The grid's characters (600 one-character texts) in printing order.
    static QByteArray gridOf(const FakePrinter::Page& page) {
        QByteArray g;
        for (const FakePrinter::Text& t : page.texts)
            if (t.text.size() == 1 && t.font.size == 12 * PrintScale && !t.font.italic) g += t.text;
        return g;
    }

    void snakeSolutionIsASecondJob() {
        wstest::fillItems(5, {"abc defg", "it's", "well-known", "dog", "cat"});
        FakePrinter fake;
        OwnBoxReplies::queueButton(1);   // Yes, a solution sheet
        {
            const QPointer<frmTextWS> printed = printKind(Snake, "5");
            QTRY_VERIFY(!printed);
        }
        QCOMPARE(prompts_.first(), UI(845) + "\r\r" + UI(846));
        const QList<FakePrinter::Document> docs = fake.printed();
        QCOMPARE(int(docs.size()), 2);
        QCOMPARE(docs[0].copies, 5);
        QCOMPARE(docs[1].copies, 1);
        QCOMPARE(int(docs[0].pages.size()), 1);
        QCOMPARE(int(docs[1].pages.size()), 1);
        const FakePrinter::Page& sheet = docs[0].pages[0];
        const FakePrinter::Page& solution = docs[1].pages[0];
        QCOMPARE(sheet.textList(), solution.textList());   // same grid and list
        QCOMPARE(gridOf(sheet).size(), 600);
        QVERIFY(sheet.find("_ _ _   _ _ _ _ "));
        QVERIFY(sheet.find("_ _ ' _ "));
        QVERIFY(sheet.find("_ _ _ _ - _ _ _ _ _ "));
        // Four lines for every step of every path: 6 + 2 + 8 + 2 + 2 steps.
        QCOMPARE(int(solution.lines.size() - sheet.lines.size()), 4 * 20);
        // The grid holds the answers upper-cased.
        QVERIFY(!gridOf(sheet).contains('a'));
    }

    void snakeWithoutSolution() {
        wstest::fillItems(4);
        FakePrinter fake;
        OwnBoxReplies::queueButton(2);   // No
        {
            const QPointer<frmTextWS> printed = printKind(Snake, "2");
            QTRY_VERIFY(!printed);
        }
        QCOMPARE(int(fake.printed().size()), 1);
        QCOMPARE(fake.printed().first().copies, 2);
    }

    void snakeRefusesPunctuation() {
        wstest::fillItems(4, {"dog", "?!...", "cat", "cow"});
        FakePrinter fake;
        OwnBoxReplies::queueButton(2);
        QPointer<frmTextWS> f = printKind(Snake);
        QVERIFY(f);
        QVERIFY(fake.documents().isEmpty());
        QCOMPARE(printDialogs_, 0);
        QCOMPARE(prompts_, QList<QByteArray>{UI(363)});   // the solution question not asked
        QVERIFY(!f->Option1(Snake)->Enabled());
        QVERIFY(!f->Option1(Snake)->Value());
        QVERIFY(!f->Image1(Snake)->Enabled());
        QVERIFY(!f->Label4(Snake)->Visible());
        QCOMPARE(f->ChosenSheetKind, -1);
    }

    void snakeSkipsLongAnswersAndPrintsWithNoneLeft() {
        // Every answer over 30 letters: the grid prints with an empty list.
        wstest::fillItems(2, {QByteArray(31, 'x'), QByteArray(40, 'y')});
        FakePrinter fake;
        OwnBoxReplies::queueButton(2);
        {
            const QPointer<frmTextWS> printed = printKind(Snake);
            QTRY_VERIFY(!printed);
        }
        QCOMPARE(int(fake.printed().size()), 1);
        const FakePrinter::Page page = fake.printed().first().pages.first();   // a copy: printed() is a temporary
        QCOMPARE(gridOf(page).size(), 600);
        QVERIFY(!page.find("prompt 1"));
        QVERIFY(!page.find("prompt 2"));
        QVERIFY(prompts_.size() == 1);   // only the solution question
    }

    // A prompt of several lines in the list under the grid: its first lines
    // printed, as many as its row holds (at the floor at the most: all
    // three of 7 or 13 items, two of 16), and its dashes beside its widest
    // line, as beside a prompt of one line.
    void snakePromptOfLinesStandsBesideItsDashes_data() {
        QTest::addColumn<int>("items");
        QTest::addColumn<QByteArray>("prompt");
        const QByteArray three = "in the house\nwhere we cook\nour food";
        QTest::newRow("7 items, three lines") << 7 << three;
        QTest::newRow("13 items, three lines") << 13 << three;
        QTest::newRow("13 items, three lines, CR LF") << 13 << QByteArray("in the house\r\nwhere we cook\r\nour food");
        QTest::newRow("16 items, three lines") << 16 << three;
        QTest::newRow("16 items, one line") << 16 << QByteArray("in the house");
    }
    void snakePromptOfLinesStandsBesideItsDashes() {
        QFETCH(int, items);
        QFETCH(QByteArray, prompt);
        wstest::fillItems(items, {"kitchen"});
        PromptItems.set(0, prompt);
        FakePrinter fake;
        OwnBoxReplies::queueButton(2);
        {
            const QPointer<frmTextWS> printed = printKind(Snake);
            QTRY_VERIFY(!printed);
        }
        const FakePrinter::Page page = fake.printed().first().pages.first();
        const FakePrinter::Text* dashes = page.find("_ _ _ _ _ _ _ ");
        QVERIFY(dashes);
        double widest = 0;
        int shown = 0;
        double lineHeight = 0;
        const QList<QByteArray> own = OwnLines(prompt);
        for (const QByteArray& line : own) {
            const FakePrinter::Text* t = page.find(line);
            if (!t) break;
            ++shown;
            QVERIFY(near(t->x, 1000 * PrintScale));
            // In the dashes' row.
            QVERIFY(t->clip.top() == dashes->clip.top() && t->clip.height() == dashes->clip.height());
            widest = std::max(widest, t->width);
            lineHeight = t->height;
        }
        QVERIFY(shown >= 1);
        for (int i = shown; i < own.size(); ++i) QVERIFY2(!page.find(own[i]), own[i].constData());
        // Cut only where the row has no room for the next line.
        if (shown < own.size()) QVERIFY((shown + 1) * lineHeight > dashes->clip.height() + 1);
        QVERIFY(near(dashes->x, 1000 * PrintScale + widest + 200 * PrintScale));
    }

    void snakePolishCapitals() {
        wstest::fillItems(2, {"\xBF\xB9\xB3", "\xBF\xB9\xB3\xBF"});
        FileLabelBase = 600;   // a Polish file
        FakePrinter fake;
        OwnBoxReplies::queueButton(2);
        {
            const QPointer<frmTextWS> printed = printKind(Snake);
            QTRY_VERIFY(!printed);
        }
        const QByteArray grid = gridOf(fake.printed().first().pages.first());
        QVERIFY(grid.count('\xAF') >= 3);
        QVERIFY(grid.count('\xA5') >= 2);
        QVERIFY(!grid.contains('\xBF'));
        QVERIFY(!grid.contains('\xB9'));
    }

    // --- Blank Grid ----------------------------------------------------------------------------
    void blankGrid_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::newRow("3 x 2") << 3 << 2;
        QTest::newRow("12 x 5") << 12 << 5;
    }
    void blankGrid() {
        QFETCH(int, rows);
        QFETCH(int, columns);
        wstest::fillItems(rows * columns);
        KindCode = 99;
        GridRows = rows;
        GridColumns = columns;
        for (int r = 0; r < rows; ++r) GridRowHeads[size_t(r)] = "row " + QByteArray::number(r + 1);
        for (int c = 0; c < columns; ++c) GridColumnHeads[size_t(c)] = "column " + QByteArray::number(c + 1);
        GridRowHeads[0] = "a row heading far too long to stand on one line of its narrow cell";
        FakePrinter fake;
        frmTextWS* f = open();
        QPointer<frmTextWS> guard(f);
        f->Label1(BlankGrid)->fireClick();
        f->Command2->fireClick();   // the counter is frozen
        QCOMPARE(f->Label3->Caption(), QByteArray::number(rows * columns));
        printWith("1");
        f->Command1->fireClick();
        QTRY_VERIFY(!guard);
        const FakePrinter::Document doc = fake.printed().first();   // a copy: printed() is a temporary
        QCOMPARE(int(doc.pages.size()), 1);
        const FakePrinter::Page& page = doc.pages.first();
        const blankgrid::GridBox b = blankgrid::BlankGridBox(PageContentHeight, PageContentWidth, rows, columns);
        QCOMPARE(b.height % (rows + 1), 0L);
        // Heading row rule three times, other rules once.
        for (int r = 0; r <= rows; ++r) {
            const double y = PageContentTop + r * b.rowHeight;
            QVERIFY(page.hasLine(PageLeftMargin, y, PageRightEdge, y, 0.01));
        }
        const double y1 = PageContentTop + b.rowHeight, x1 = PageLeftMargin + b.columnWidth;
        QVERIFY(page.hasLine(PageLeftMargin, y1 + 10 * PrintScale, PageRightEdge, y1 + 10 * PrintScale, 0.01));
        QVERIFY(page.hasLine(PageLeftMargin, y1 - 10 * PrintScale, PageRightEdge, y1 - 10 * PrintScale, 0.01));
        QVERIFY(page.hasLine(x1 + 10 * PrintScale, PageContentTop, x1 + 10 * PrintScale, PageBottomEdge, 0.01));
        QVERIFY(page.hasLine(x1 - 10 * PrintScale, PageContentTop, x1 - 10 * PrintScale, PageBottomEdge, 0.01));
        // Headings centred in their cells; the long one wrapped inside its cell.
        for (int c = 0; c < columns; ++c) {
            const FakePrinter::Text* t = page.find("column " + QByteArray::number(c + 1));
            QVERIFY(t);
            QVERIFY(near(t->x + t->width / 2, PageLeftMargin + (c + 1.5) * b.columnWidth));
            QVERIFY(near(t->y + t->height / 2, PageContentTop + b.rowHeight / 2));
        }
        for (int r = 1; r < rows; ++r) {
            const FakePrinter::Text* t = page.find("row " + QByteArray::number(r + 1));
            QVERIFY(t);
            QVERIFY(near(t->y + t->height / 2, PageContentTop + (r + 1.5) * b.rowHeight));
        }
        int wrapped = 0;
        for (const FakePrinter::Text& t : page.texts)
            if (QByteArray(GridRowHeads[0]).contains(t.text) && t.text.size() > 3) {
                ++wrapped;
                QVERIFY(t.x >= PageLeftMargin && t.x + t.width <= PageLeftMargin + b.columnWidth);
            }
        QVERIFY(wrapped >= 2);
        for (const QByteArray& t : page.textList()) QVERIFY(!t.startsWith("Page "));
        QCOMPARE(KindCode, 0);
    }
    // --- Fixtures, text and binary ----------------------------------------------------------------
    void fixtures_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("charset");
        QTest::addColumn<int>("listed");   // -1: refused; else items on the sheet (Snake: listed)
        for (const bool binary : {false, true}) {
            auto row = [binary](const char* stem, const char* ext, int kind, int charset, int listed) {
                const QString e = QLatin1String(ext);
                const QString file = binary ? QStringLiteral("%1_bin.%2").arg(QLatin1String(stem), e.toLower() + "3")
                                            : QStringLiteral("%1.%2").arg(QLatin1String(stem), e);
                QTest::newRow(qPrintable(file + QStringLiteral(" kind %1 cs %2").arg(kind).arg(charset)))
                    << file << kind << charset << listed;
            };
            for (int cs : {0, 238}) {
                row("mixed16", "QDL", Pelmanism, cs, 16);
                row("mixed16", "QDL", Dominoes, cs, 16);
                row("mixed16", "QDL", JumbledWords, cs, 16);
                row("mixed16", "QDL", Type, cs, 16);
                row("mixed16", "QDL", Snake, cs, 15);   // the 31-letter answer left out
            }
            row("punct16", "QDL", Snake, 0, -1);
            row("punct16", "QDL", Type, 0, 16);
            row("words21", "QDL", JumbledWords, 0, -1);
            row("words21", "QDL", Type, 0, 16);
            row("grid3x2", "QGR", BlankGrid, 0, 5);     // 3 row and 2 column headings
            row("grid12x5", "QGR", BlankGrid, 0, 16);   // the long 12th heading is wrapped
            row("grid3x2", "QGR", Snake, 0, 6);
        }
    }
    void fixtures() {
        QFETCH(QString, file);
        QFETCH(int, kind);
        QFETCH(int, charset);
        QFETCH(int, listed);
        QCOMPARE(wstest::readSheetFixture(file), 0);
        FontCharset = charset;   // the interface's; the sheet prints in the file's code page
        FakePrinter fake;
        pdfcheck::CardsRun cards;
        if (kind == Snake) OwnBoxReplies::queueButton(2);
        const QPointer<frmTextWS> f = printKind(kind);
        if (listed < 0) {
            QVERIFY(f);
            QVERIFY(fake.documents().isEmpty());
            QCOMPARE(printDialogs_, 0);
            QCOMPARE(prompts_.last(), UI(kind == Snake ? 363 : 551));
            return;
        }
        QTRY_VERIFY(!f);
        QCOMPARE(int(fake.printed().size()), 1);
        int count = 0;
        const QList<FakePrinter::Document> printed = fake.printed();
        for (const FakePrinter::Page& page : printed.first().pages) {
            for (const FakePrinter::Text& t : page.texts) {
                QCOMPARE(t.font.charset, FileCharset());
                if (t.text.size() <= 1) continue;
                switch (kind) {
                case Pelmanism: count += PromptItems.end() != std::find(PromptItems.begin(), PromptItems.end(), t.text); break;
                case Dominoes: count += AnswerItems.end() != std::find(AnswerItems.begin(), AnswerItems.end(), t.text); break;
                case JumbledWords:
                case Type: count += QRegularExpression(QStringLiteral("^\\d+\\.")).match(QString::fromLatin1(t.text)).hasMatch(); break;
                case Snake: count += PromptItems.end() != std::find(PromptItems.begin(), PromptItems.end(), t.text); break;
                case BlankGrid:
                    count += GridRowHeads.end() != std::find(GridRowHeads.begin(), GridRowHeads.end(), t.text) ||
                             GridColumnHeads.end() != std::find(GridColumnHeads.begin(), GridColumnHeads.end(), t.text);
                    break;
                }
            }
        }
        QCOMPARE(count, listed);
    }

    // The Snake through the real print dialog into a PDF file, its solution
    // into a second file beside it; both read back and rendered.
    void pdfSnakeWithSolution() {
        if (!pdfcheck::toolsPresent()) QSKIP("poppler-utils not installed");
        wstest::fillItems(6, {"abc defg", "it's", "well-known", "dog", "cat", "house"});
        frmTextWS* f = open();
        QPointer<frmTextWS> guard(f);
        f->Label1(Snake)->fireClick();
        OwnBoxReplies::queueButton(1);
        pdfcheck::PdfRun pdf(temp_.filePath(QStringLiteral("snake.pdf")));
        const QString solution = temp_.filePath(QStringLiteral("snake solution.pdf"));
        QFile::remove(solution);
        f->Command1->fireClick();
        QTRY_VERIFY(!guard);
        QCOMPARE(pdfcheck::pageCount(pdf.path), 1);
        QCOMPARE(pdfcheck::pageCount(solution), 1);
        const QString text = pdfcheck::pageText(pdf.path, 1);
        for (int i = 1; i <= 6; ++i) QVERIFY2(text.contains(QStringLiteral("prompt %1").arg(i)), qPrintable(text));
        QVERIFY(text.contains(QString::fromLatin1(UI(223))));
        QCOMPARE(pdfcheck::pageText(solution, 1), text);
        const QImage sheet = pdfcheck::renderPage(pdf.path, 1, 50);
        const QImage drawn = pdfcheck::renderPage(solution, 1, 50);
        QVERIFY(!sheet.isNull() && !drawn.isNull());
        // The paths darken the solution's grid.
        auto dark = [](const QImage& img) {
            long n = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) n += qGray(img.pixel(x, y)) < 128;
            return n;
        };
        QVERIFY(dark(drawn) > dark(sheet));
    }
};

QL_REGISTER_TEST(TextSheetKindsTest)
#include "TextSheetKindsTest.moc"
