#include "WorksheetTestSupport.h"
#include "common/TestRegistry.h"
#include "platform/FakePrinter.h"
#include "worksheets/PrintServices.h"
#include "shell/TextFitting.h"
#include <QRegularExpression>
#include <QTest>
#include <cmath>
#include "CountingPrinter.h"

// The page template, the page scale and the fitting of texts on the printer,
// measured on the fake printer (which measures as the PDF file does).
class PrintServicesTest : public QObject {
    Q_OBJECT

    // The printed text a long text starts with (what the page shows of it).
    static const FakePrinter::Text* printedStartOf(const FakePrinter::Page& page, const QByteArray& text) {
        for (const FakePrinter::Text& t : page.texts)
            if (t.text.size() > 16 && text.startsWith(t.text)) return &t;
        return nullptr;
    }

    // Greedy wrapping done plainly, word by word, at the printer's size: a
    // line ends at the last blank before which it fits with one blank more;
    // the rest is the last line once it fits whole. Empty when a word alone
    // does not fit.
    static QList<QByteArray> wrappedPlainly(FakePrinter& fake, const QByteArray& text, float w) {
        const QList<QByteArray> words = text.split(' ');
        QList<QByteArray> lines;
        for (qsizetype i = 0; i < words.size();) {
            const QByteArray rest = words.mid(i).join(' ');
            if (fake.TextWidth(rest) < w) return lines << rest;
            QByteArray line;
            qsizetype taken = 0;
            // A blank follows every word but the last.
            for (qsizetype j = i; j + 1 < words.size(); ++j) {
                const QByteArray longer = j == i ? words[j] : line + ' ' + words[j];
                if (!(fake.TextWidth(longer + ' ') < w)) break;
                line = longer;
                taken = j - i + 1;
            }
            if (taken == 0) return {};
            lines << line;
            i += taken;
        }
        return lines;
    }

    void setUpPage(FakePrinter& fake, double ps = 1.0) {
        (void)fake;
        PrintScale = ps;
        PrinterSetUp();
        PageInstruction = "Match the items on the left with the items on the right.";
        PageFooter[0] = "Quillomat Play - lesson.qdl";
        PrintHeaderText.clear();
        ProgramTitle = "Quillomat Play";
    }

private slots:
    void initTestCase() { wstest::loadTexts(); }

    void pageScale_data() {
        QTest::addColumn<double>("w");
        QTest::addColumn<double>("h");
        QTest::addColumn<double>("expected");
        // A4 with quarter-inch margins (the PDF file): tall, width factor.
        QTest::newRow("a4 pdf") << 11185.5 << 16117.8 << 0.971;
        // Exactly the design page: ratio 139 takes the height factor.
        QTest::newRow("design page") << 11518.0 << 16075.0 << 1.0;
        // r = 140 takes the width factor.
        QTest::newRow("r 140") << 10000.0 << 14000.0 << 0.868;
        // r = 138 (138.99...) takes the height factor (14000 / 16075 = 0.87091...).
        QTest::newRow("r 138.99") << 10072.0 << 14000.0 << 0.870;
        // r = 139 (139.5 taken whole, not rounded) still takes the height
        // factor (13950 / 16075 = 0.8678...), not the width factor 0.868.
        QTest::newRow("r 139.5") << 10000.0 << 13950.0 << 0.867;
        // Landscape-like area: height factor, truncated not rounded.
        QTest::newRow("wide") << 16000.0 << 11000.0 << 0.684;
    }
    void pageScale() {
        QFETCH(double, w);
        QFETCH(double, h);
        QFETCH(double, expected);
        const PageScale s = ComputePrintScale(w, h);
        QCOMPARE(s.scale, expected);
        QCOMPARE(s.x, w / 11518);
        QCOMPARE(s.y, h / 16075);
    }

    void pageScaleFromPrinter() {
        FakePrinter fake;
        fake.PageWidth = 11518 * 0.5;
        fake.PageHeight = 16075 * 0.5;
        ApplyPrintScale();
        QCOMPARE(PrintScale, 0.5);
    }

    void contentBox_data() {
        QTest::addColumn<int>("inset");
        QTest::addColumn<QByteArray>("kind");
        QTest::newRow("inset 0") << 0 << QByteArray();
        QTest::newRow("inset 1") << 1 << QByteArray();
        QTest::newRow("dom") << 0 << QByteArray("dom");
        QTest::newRow("dom inset 1") << 1 << QByteArray("dom");
    }
    void contentBox() {
        QFETCH(int, inset);
        QFETCH(QByteArray, kind);
        FakePrinter fake;
        setUpPage(fake);
        PrintPageFrame(inset, kind);
        const FakePrinter::Page& page = fake.documents().last().pages.last();
        QVERIFY(!fake.Font.italic);   // left plain for the sheet

        // Brand word and its box.
        const FakePrinter::Text* brand = page.find("Quillomat3 ");
        QVERIFY(brand);
        QCOMPARE(brand->x, 500.0);
        QCOMPARE(brand->y, 500.0);
        QCOMPARE(brand->font.size, 24.0);
        fake.setFontSize(24);
        const double W = std::round(fake.TextWidth("Quillomat3") + 200);
        const double H = std::round(fake.TextHeight("Quillomat3") + 200);
        QVERIFY(page.hasLine(400, 400, 400 + W, 400));
        QVERIFY(page.hasLine(400 + W, 400, 400 + W, 400 + H));

        QCOMPARE(PageLeftMargin, 500L);
        QCOMPARE(PageRightEdge, 11000L);
        QCOMPARE(PageBottomEdge, 15500L);
        QCOMPARE(PageContentWidth, 10500L);
        fake.setFontSize(12);
        fake.setFontItalic(true);
        const double ih = fake.TextHeight(PageInstruction);
        const long top = long(std::lround(400 + H + ih + 400)) + (inset ? 100 : 0);
        QCOMPARE(PageContentTop, top);
        const long height = long(std::lround(15500 - (400 + H) - ih - 400)) - (inset ? 200 : 0);
        QCOMPARE(PageContentHeight, height);

        // Frame and rule only on framed kinds.
        const double frameTop = 400 + H;
        const bool framed = kind != "dom";
        QCOMPARE(page.hasLine(500, frameTop, 11000, frameTop), framed);
        QCOMPARE(page.hasLine(500, 15500, 11000, 15500), framed);
        QCOMPARE(page.hasLine(500, frameTop, 500, 15500), framed);
        const double rule = std::lround(frameTop + ih + 400);
        QCOMPARE(page.hasLine(500, rule, 11000, rule), framed);
        QCOMPARE(int(page.lines.size()), framed ? 9 : 4);

        // Footer and instruction.
        const FakePrinter::Text* footer = page.find(PageFooter[0]);
        QVERIFY(footer);
        QCOMPARE(footer->y, 15550.0);
        QCOMPARE(footer->font.size, 8.0);
        const FakePrinter::Text* instr = page.find(PageInstruction);
        QVERIFY(instr);
        QVERIFY(instr->font.italic);
        QCOMPARE(instr->x, 600.0);
    }

    void headerRightAlignedAndShrunk() {
        FakePrinter fake;
        setUpPage(fake, 0.971);
        PrintHeaderText = "Class 4b";
        PrintPageFrame(0, "");
        const FakePrinter::Page& page = fake.documents().last().pages.last();
        const FakePrinter::Text* h = page.find("Class 4b");
        QVERIFY(h);
        QCOMPARE(h->font.size, 16 * 0.971);
        QVERIFY(std::abs(h->x + h->width - 11000 * 0.971) < 0.01);

        // Too long for 10000 - W: shrunk a point at a time, still right-aligned.
        FakePrinter fake2;
        setUpPage(fake2);
        PrintHeaderText = QByteArray("A very long worksheet header ").repeated(4);
        PrintPageFrame(0, "");
        const FakePrinter::Page& p2 = fake2.documents().last().pages.last();
        const FakePrinter::Text* h2 = p2.find(PrintHeaderText);
        QVERIFY(h2);
        QVERIFY(h2->font.size < 16);
        QCOMPARE(h2->font.size, std::floor(h2->font.size));
        QVERIFY(std::abs(h2->x + h2->width - 11000) < 0.01);
        fake2.setFontSize(24);
        const double W = std::round(fake2.TextWidth("Quillomat3") + 200);
        QVERIFY(h2->width <= 10000 - W);
        fake2.setFontSize(h2->font.size + 1);
        QVERIFY(fake2.TextWidth(PrintHeaderText) > 10000 - W);
        PrintHeaderText.clear();
    }

    void emptyHeaderPrintsNone() {
        FakePrinter fake;
        setUpPage(fake);
        PrintPageFrame(0, "");
        const QList<QByteArray> texts = fake.documents().last().pages.last().textList();
        QCOMPARE(int(texts.size()), 3);   // brand, footer, instruction
    }

    void practoriumFooter() {
        FakePrinter fake;
        setUpPage(fake);
        ProgramTitle = "Practorium Player";
        UnitSetTitle = "Unit set";
        OpenedFileName = "lesson.qdl";
        PageFooter[0] = "something the sheet set";
        PrintPageFrame(0, "");
        const QByteArray expected = PublisherWebAddress + " - Unit set - lesson.qdl";
        QVERIFY(fake.documents().last().pages.last().find(expected));
        ProgramTitle = "Quillomat Play";
    }

    void endlessShrinkStops() {
        // An instruction that fits at no size stops at the smallest size.
        FakePrinter fake;
        setUpPage(fake);
        PageInstruction = QByteArray("x").repeated(20000);
        PrintPageFrame(0, "");
        const FakePrinter::Text* t = printedStartOf(fake.documents().last().pages.last(), PageInstruction);
        QVERIFY(t);
        QCOMPARE(t->font.size, PrintSurface::MinFontSize);
        // Only what the paper shows of it is printed.
        QVERIFY(t->text.size() < PageInstruction.size());
        QVERIFY(t->clip.right() <= fake.PageWidth);
    }

    void pageNumber() {
        FakePrinter fake;
        setUpPage(fake);
        PrintPageFrame(1, "");
        PrintPageNumber(2, 3);
        const FakePrinter::Text* t = fake.documents().last().pages.last().find("Page 2 / 3");
        QVERIFY(t);
        QCOMPARE(t->y, 15550.0);
        QCOMPARE(t->font.size, 8.0);
        QVERIFY(std::abs(t->x + t->width - PageRightEdge) < 0.01);
    }

    // A row's text is cut to its row, and never below the frame's bottom,
    // where a page's rows end: a tall row that starts less than a row above
    // it prints nothing under the frame.
    void rowHeldToTheFrame_data() {
        QTest::addColumn<double>("above");   // the row's top, above the frame's bottom
        QTest::addColumn<double>("height");
        QTest::newRow("well above the bottom") << 3000.0 << 1000.0;
        QTest::newRow("ends on the bottom") << 1000.0 << 1000.0;
        QTest::newRow("tall row starting near the bottom") << 300.0 << 1500.0;
        QTest::newRow("starts on the bottom") << 0.0 << 1000.0;
    }
    void rowHeldToTheFrame() {
        QFETCH(double, above);
        QFETCH(double, height);
        FakePrinter fake;
        setUpPage(fake);
        PrintPageFrame(0, "");
        const double top = PageBottomEdge - above;
        // Lines enough to run far past the row.
        const QByteArray text = QByteArray("a line of the row\r\n").repeated(12) + "the last line";
        PrintRowAt(700, top, height, text);
        const FakePrinter::Page& page = fake.documents().last().pages.last();
        int shown = 0;
        for (const FakePrinter::Text& t : page.texts) {
            if (!text.contains(t.text) || t.text.size() < 8) continue;
            QCOMPARE(t.clip.left(), 700.0);
            QCOMPARE(t.clip.right(), double(PageRightEdge));
            QVERIFY(t.clip.top() >= top);
            QVERIFY2(t.clip.bottom() <= std::min(top + height, double(PageBottomEdge)),
                     qPrintable(QStringLiteral("cut at %1, frame at %2").arg(t.clip.bottom()).arg(PageBottomEdge)));
            if (!t.visible().isEmpty()) {
                ++shown;
                QVERIFY(t.visible().bottom() <= PageBottomEdge);
            }
        }
        // What the row holds above the frame shows.
        QCOMPARE(shown > 0, above > 0);
    }

    void fitFont_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("start");
        QTest::newRow("fits whole") << QByteArray("short") << 5000.0 << 10.0 << 12;
        QTest::newRow("one long word") << QByteArray("Donaudampfschifffahrtsgesellschaft") << 1500.0 << 3000.0 << 12;
        QTest::newRow("wraps") << QByteArray("the quick brown fox jumps over the lazy dog again and again")
                               << 2500.0 << 3000.0 << 12;
        QTest::newRow("too tall") << QByteArray("the quick brown fox jumps over the lazy dog again and again")
                                  << 2500.0 << 500.0 << 12;
        QTest::newRow("form feed") << QByteArray("ab\x0c\x0c cd \x0c") << 5000.0 << 500.0 << 12;
        QTest::newRow("many lines") << QByteArray("the quick brown fox jumps over the lazy dog ").repeated(40).trimmed()
                                    << 4000.0 << 20000.0 << 12;
        // Lines of very different lengths: one line's length is no guide to the next's.
        QTest::newRow("uneven words")
            << QByteArray("x y z Rindfleischetikettierungsueberwachungsaufgabenuebertragungsgesetz ").repeated(6).trimmed()
            << 4000.0 << 20000.0 << 12;
    }
    void fitFont() {
        QFETCH(QByteArray, text);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(int, start);
        FakePrinter fake;
        fake.setFontName("Arial");
        const int size = FitPrintFontToBox(text, width, height, start, 0);
        QByteArray copy = text;
        copy.replace('\x0c', 'X');
        const double measured = fake.FontSize();   // the last size tried
        QVERIFY(std::abs(measured - size) <= 0.5);
        // Halves to even.
        QCOMPARE(size, int(basic::CInt(measured)));
        const QList<QByteArray> lines = FittedLines();
        if (WrappedLineCount == 0) {
            QCOMPARE(lines, QList<QByteArray>{copy});
            QVERIFY(fake.TextWidth(copy) < float(width) * 0.9f);
        } else {
            QCOMPARE(lines, wrappedPlainly(fake, copy, float(width) * 0.9f));
            QVERIFY(WrappedLineCount * fake.TextHeight(copy) <= height * 0.9);
        }
        // Half a point larger would not have done (unless this is the start):
        // not on one line, and not wrapped into the box.
        if (measured < start) {
            fake.setFontSize(measured + 0.5);
            const QList<QByteArray> larger = wrappedPlainly(fake, copy, float(width) * 0.9f);
            const bool fits = larger.size() == 1 ||
                              (!larger.isEmpty() && larger.size() * fake.TextHeight(copy) <= height * 0.9);
            QVERIFY(!fits);
        }
    }

    void fitFontWholeTextAtStartWhateverTheHeight() {
        FakePrinter fake;
        QCOMPARE(FitPrintFontToBox("fits", 5000, 1, 12, 1), 12);
        QCOMPARE(WrappedLineCount, 0);
        QCOMPARE(WrappedLines[1], QByteArray("fits"));
        QVERIFY(fake.Font.bold);
    }

    void fitFontRoundsHalvesToEven() {
        // Shrink from 12 until the width is right between the sizes.
        FakePrinter fake;
        const QByteArray word = "Mississippi";
        for (double target : {11.5, 10.5}) {
            fake.setFontSize(target);
            const double w = fake.TextWidth(word) / 0.9 + 1;   // fits at target, not at target + 0.5
            fake.setFontSize(target + 0.5);
            if (fake.TextWidth(word) < float(w) * 0.9f) QSKIP("font too coarse for this check");
            const int size = FitPrintFontToBox(word, w, 5000, 12, 0);
            QCOMPARE(fake.FontSize(), target);
            QCOMPARE(size, target == 11.5 ? 12 : 10);
        }
    }

    // A text that fits its box at no size is wrapped no further than the
    // box shows, at every size tried: its lines fill the box and stop, and
    // what is measured is some times what the box shows (each size tried
    // measures the lines it makes a few times over), not the whole text at
    // every size.
    void fitFontMeasuresWhatTheBoxShows() {
        CountingPrinter fake;
        const QByteArray text = QByteArray("the quick brown fox jumps over the lazy dog ").repeated(1600).trimmed();
        const double height = 900;
        const int size = FitPrintFontToBox(text, 3000, height, 12, 0);
        QCOMPARE(double(size), PrintSurface::MinFontSize);
        fake.setFontSize(size);
        const double lh = fake.TextHeight("X");
        QVERIFY(WrappedLineCount > 1);
        QVERIFY(WrappedLineCount * lh > height);
        QVERIFY((WrappedLineCount - 1) * lh <= height);
        // The text's beginning, line by line.
        const QByteArray shown = FittedLines().join(' ');
        QVERIFY(text.startsWith(shown));
        QVERIFY2(fake.characters < 24 * shown.size(),
                 qPrintable(QStringLiteral("%1 measured for %2 shown").arg(fake.characters).arg(shown.size())));
    }

    // Wrapping a long text measures each line a few times, not once for
    // every halving over its blanks: the lines of one text at one size run
    // about as long, and the search starts where the line before ended.
    // The lines are those of wrapping word by word. (Each line is also
    // measured once more to tell whether the rest fits, and the text is
    // wrapped twice: to find the size, and then into the box.)
    void fitFontMeasuresEachLineAFewTimes_data() {
        QTest::addColumn<QByteArray>("words");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("size");
        QTest::newRow("short words, small print") << QByteArray("a bb c dd e ff g hh i jj ") << 9000.0 << 6.0;
        QTest::newRow("short words, wide box") << QByteArray("a bb c dd e ff g hh i jj ") << 11000.0 << 12.0;
        QTest::newRow("words of a few letters")
            << QByteArray("the fox and a dog ran to the big old barn on a hill ") << 9000.0 << 8.0;
    }
    void fitFontMeasuresEachLineAFewTimes() {
        QFETCH(QByteArray, words);
        QFETCH(double, width);
        QFETCH(double, size);
        CountingPrinter fake;
        fake.setFontName("Arial");
        const QByteArray text = words.repeated(200).trimmed();
        // A box that holds the text wrapped at the start size.
        FitPrintFontToBox(text, width, 1e6, size, 0);
        QCOMPARE(fake.FontSize(), size);
        QVERIFY(WrappedLineCount > 10);
        QCOMPARE(FittedLines(), wrappedPlainly(fake, text, float(width) * 0.9f));
        fake.characters = 0;
        FitPrintFontToBox(text, width, 1e6, size, 0);
        QVERIFY2(fake.characters < 11 * text.size(),
                 qPrintable(QStringLiteral("%1 measured for %2").arg(fake.characters).arg(text.size())));
    }

    // A text of several lines in a row of a list sheet (16 rows a page, the
    // box three quarters of the row): made smaller until its own lines fit,
    // one line an element, but not below 7 points at the page's scale;
    // lines the box does not hold there are cut after the last whole one.
    void fitFontOfLines_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("size");    // 0: the floor
        QTest::addColumn<int>("shown");   // lines; 0: as many as the box holds at the floor
        const QByteArray word = "flower";
        auto lines = [&](int n) {
            QList<QByteArray> l(n, word);
            return l.join('\n');
        };
        const double row = 0.75 * 12600 / 16;
        QTest::newRow("3 lines in a row") << lines(3) << row << 1.0 << 0 << 0;
        QTest::newRow("6 lines in a row") << lines(6) << row << 1.0 << 0 << 0;
        QTest::newRow("20 lines in a row") << lines(20) << row << 1.0 << 0 << 0;
        QTest::newRow("6 lines in a row of the PDF page") << lines(6) << row * 0.971 << 0.971 << 0 << 0;
        QTest::newRow("big and dog, both at the size that fits") << QByteArray("big\ndog") << row << 1.0 << -1 << 2;
        QTest::newRow("big and dog at the start") << QByteArray("big\ndog") << 1500.0 << 1.0 << 12 << 2;
        QTest::newRow("lines of CR LF and CR") << QByteArray("big\r\ndog\rcat") << 1500.0 << 1.0 << 12 << 3;
        QTest::newRow("3 lines in a box of two at the start") << lines(3) << 700.0 << 1.0 << -1 << 3;
    }
    void fitFontOfLines() {
        QFETCH(QByteArray, text);
        QFETCH(double, height);
        QFETCH(double, scale);
        QFETCH(int, size);
        QFETCH(int, shown);
        FakePrinter fake;
        fake.setFontName("Arial");
        PrintScale = scale;
        const double width = 4000;
        const int got = FitPrintFontToBox(text, width, height, 12, 0);
        const double floor = std::ceil(7 * scale - 1e-9);
        QCOMPARE(fake.FontSize(), double(got));
        QList<QByteArray> own;
        for (const QString& line : QString::fromLatin1(text).split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
            own << line.toLatin1();
        const double lh = fake.TextHeight("X");
        if (size == 0) {
            // Not at a size above the floor: the box holds fewer lines there.
            QCOMPARE(double(got), floor);
            QCOMPARE(WrappedLineCount, int(std::min<double>(own.size(), std::floor(height / lh))));
        } else if (size > 0) {
            QCOMPARE(got, size);
        } else {
            // Smaller than the start, the largest size whose lines fit nine
            // tenths of the box.
            QVERIFY(got < 12 && got > floor);
            QVERIFY(own.size() * lh <= 0.9 * height);
            fake.setFontSize(got + 1);
            QVERIFY(own.size() * fake.TextHeight("X") > 0.9 * height);
            fake.setFontSize(got);
        }
        if (shown > 0) QCOMPARE(WrappedLineCount, shown);
        // Whole lines, each its own, the first ones, and no more than the box holds.
        QCOMPARE(FittedLines(), own.mid(0, WrappedLineCount));
        QVERIFY(WrappedLineCount * lh <= height);
        PrintScale = 1;
    }

    // Line breaks before a text's first line or after its last (a teacher
    // pressed Enter at the end of a field) hold no line on paper: the text
    // is fitted, wrapped and printed at the size and in the lines of the
    // text without them, by every fitting of the print services.
    void outerLineBreaksHoldNoLine_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<double>("height");
        const QByteArray one = "Fill in the gaps in the text.", two = "Fill in the gaps.\nUse the list.";
        const QList<std::pair<const char*, std::pair<QByteArray, QByteArray>>> breaks = {
            {"LF after", {"", "\n"}},         {"CR LF after", {"", "\r\n"}}, {"CR after", {"", "\r"}},
            {"LF before", {"\n", ""}},        {"CR LF before and after", {"\r\n", "\r\n"}},
            {"two LF after", {"", "\n\n"}}};
        for (const auto& [name, b] : breaks)
            for (double height : {400.0, 1000.0}) {
                const QByteArray box = " in a box " + QByteArray::number(height) + " high";
                QTest::newRow(("one line, " + QByteArray(name) + box).constData()) << one << b.first << b.second << height;
                QTest::newRow(("two lines, " + QByteArray(name) + box).constData()) << two << b.first << b.second << height;
            }
    }
    void outerLineBreaksHoldNoLine() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFETCH(double, height);
        FakePrinter fake;
        fake.setFontName("Arial");
        PrintScale = 1;
        const QByteArray with = before + text + after;
        const double width = 4000;
        const int size = FitPrintFontToBox(text, width, height, 16, 0);
        const QList<QByteArray> lines = FittedLines();
        QCOMPARE(FitPrintFontToBox(with, width, height, 16, 0), size);
        QCOMPARE(FittedLines(), lines);
        QCOMPARE(FitPrintLinesIn(with, width, height, 16), FitPrintLinesIn(text, width, height, 16));
        const QList<QByteArray> fitted = FitPrintLines(text, width, height, 16);
        const double fittedSize = fake.FontSize();
        QCOMPARE(FitPrintLines(with, width, height, 16), fitted);
        QCOMPARE(fake.FontSize(), fittedSize);
        const PrintedLines cut = FitPrintLinesCut(text, width, height, 16, height);
        const double cutSize = fake.FontSize();
        const PrintedLines cutWith = FitPrintLinesCut(with, width, height, 16, height);
        QCOMPARE(cutWith.lines, cut.lines);
        QCOMPARE(cutWith.whole, cut.whole);
        QCOMPARE(fake.FontSize(), cutSize);
        fake.setFontSize(12);
        QCOMPARE(PrintLinesAtSize(with, width, 50), PrintLinesAtSize(text, width, 50));
    }

    // The size of lines that fit only at a half point is used rounded: a
    // half to the even neighbour, or the whole size below when the lines do
    // not fit the rounded size.
    void fitFontOfLinesRoundsAsUsed() {
        FakePrinter fake;
        PrintScale = 1;
        for (double target : {11.5, 10.5}) {
            fake.setFontSize(target);
            const double height = 2 * fake.TextHeight("X") / 0.9 + 1;   // two lines fit at target
            fake.setFontSize(target + 0.5);
            if (2 * fake.TextHeight("X") <= 0.9 * height) QSKIP("font too coarse for this check");
            QCOMPARE(FitPrintFontToBox("big\ndog", 4000, height, 12, 0), target == 11.5 ? 11 : 10);
            QCOMPARE(FittedLines(), (QList<QByteArray>{"big", "dog"}));
        }
    }

    void fitFontStopsAtSmallestSize() {
        FakePrinter fake;
        const int size = FitPrintFontToBox(QByteArray("W").repeated(300), 100, 100, 12, 0);
        QCOMPARE(double(size), PrintSurface::MinFontSize);
        QCOMPARE(WrappedLineCount, 0);
    }

    // A text that fits its box as it is prints as it is: one line at the
    // asked size, even when it is wider than the nine tenths of the box that
    // a text being fitted is wrapped to. One wider than its box is wrapped
    // into it.
    void fitPrintLines_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("boxPerText");   // the box's width over the text's
        QTest::addColumn<double>("start");
        const QList<QByteArray> texts = {"Anna Maria Schmidt-Oberhauser", "the big brown dog and the cat"};
        for (const QByteArray& text : texts)
            for (double start : {12.0, 12 * 0.971})
                for (double box : {1.0, 1 / 0.95, 1.05, 1 / 0.9, 0.8}) {
                    const QByteArray row = "\"" + text.split(' ').first() + "...\" in " + QByteArray::number(box, 'f', 3) +
                                           "x its width at " + QByteArray::number(start) + " pt";
                    QTest::newRow(row.constData()) << text << box << start;
                }
    }
    void fitPrintLines() {
        QFETCH(QByteArray, text);
        QFETCH(double, boxPerText);
        QFETCH(double, start);
        FakePrinter fake;
        fake.setFontName("Arial");
        fake.setFontSize(start);
        const double width = fake.TextWidth(text) * boxPerText;
        fake.setFontSize(start + 3);   // what an earlier text left
        const QList<QByteArray> lines = FitPrintLines(text, width, 5000, start);
        if (boxPerText >= 1) {
            QCOMPARE(lines, QList<QByteArray>{text});
            QCOMPARE(fake.FontSize(), start);
            return;
        }
        QVERIFY(lines.size() > 1);
        QCOMPARE(lines.join(' '), text);
        for (const QByteArray& line : lines) QVERIFY(fake.TextWidth(line) < width);
    }

    void copiesFromReply_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("copies");
        QTest::newRow("1") << QByteArray("1") << 1;
        QTest::newRow("34") << QByteArray("34") << 34;
        QTest::newRow("0") << QByteArray("0") << 1;
        QTest::newRow("00") << QByteArray("00") << 1;
        QTest::newRow("007") << QByteArray("007") << 7;
        QTest::newRow("99") << QByteArray("99") << 99;
        QTest::newRow("100") << QByteArray("100") << 99;
        QTest::newRow("overlong") << QByteArray("99999999999999999999") << 99;
    }
    void copiesFromReply() {
        QFETCH(QByteArray, reply);
        QFETCH(int, copies);
        QCOMPARE(CopiesFromReply(reply), copies);
    }

    void listSheetPages_data() {
        QTest::addColumn<int>("items");
        QTest::addColumn<QList<int>>("pages");
        QTest::newRow("7") << 7 << QList<int>{7};
        QTest::newRow("16") << 16 << QList<int>{16};
        QTest::newRow("17") << 17 << QList<int>{9, 8};
        QTest::newRow("20") << 20 << QList<int>{10, 10};
        QTest::newRow("40") << 40 << QList<int>{14, 13, 13};
        QTest::newRow("120") << 120 << QList<int>{15, 15, 15, 15, 15, 15, 15, 15};
    }
    void listSheetPages() {
        QFETCH(int, items);
        QFETCH(QList<int>, pages);
        QCOMPARE(ListSheetPages(items), pages);
    }

    void dashPattern_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("blankAsTwo");
        QTest::addColumn<QByteArray>("printed");
        QTest::addColumn<QByteArray>("measuring");
        QTest::newRow("hyphen") << QByteArray("abc-defgh") << true
                                << QByteArray("_ _ _ - _ _ _ _ _ ") << QByteArray("XlXlXl-lXlXlXlXlXl");
        QTest::newRow("two words type") << QByteArray("abc defg") << true << QByteArray("_ _ _   _ _ _ _ ")
                                        << QByteArray("XlXlXl  XlXlXlXl");
        QTest::newRow("two words snake") << QByteArray("ab cd") << false << QByteArray("_ _   _ _ ")
                                         << QByteArray("XlXl lXlXl");
        QTest::newRow("accents") << QByteArray("\xE9t\xE9") << true << QByteArray("_ _ _ ") << QByteArray("XlXlXl");
    }
    void dashPattern() {
        QFETCH(QByteArray, answer);
        QFETCH(bool, blankAsTwo);
        QFETCH(QByteArray, printed);
        QFETCH(QByteArray, measuring);
        const DashPattern d = MakeDashPattern(answer, 0, blankAsTwo);
        QCOMPARE(d.printed, printed);
        QCOMPARE(d.measuring, measuring);
        QCOMPARE(PrintedFromMeasuring(d.measuring), d.printed);
    }

    void polishLetters() {
        // z with dot above (191) and its capital (175) are letters only in Polish.
        QVERIFY(IsSheetLetter(char(191), 238));
        QVERIFY(IsSheetLetter(char(175), 238));
        QVERIFY(!IsSheetLetter(char(0xE9), 238));
        QVERIFY(IsSheetLetter(char(0xE9), 0));
        QVERIFY(!IsSheetLetter('-', 0));
        QVERIFY(IsSheetLetter('7', 0));
    }

    // One-line shrinking on the printer: the size a point-by-point loop
    // reaches, whatever the text's length.
    void shrinkToWidthAsStepped_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("room");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("floor");
        QTest::newRow("fits at once") << QByteArray("Short line") << 8000.0 << 12.0 << 1.0;
        QTest::newRow("a few points") << QByteArray("Put the words of each line in the right order, please.")
                                      << 5000.0 << 12.0 << 1.0;
        QTest::newRow("many points") << QByteArray("word ").repeated(60) << 9000.0 << 16.0 << 1.0;
        QTest::newRow("scaled start") << QByteArray("word ").repeated(30) << 6000.0 << 12 * 0.971 << 1.0;
        QTest::newRow("stops at its floor") << QByteArray("word ").repeated(60) << 4000.0 << 16.0 << 8.0;
        QTest::newRow("never fits") << QByteArray("x").repeated(5000) << 9000.0 << 12.0 << 1.0;
        QTest::newRow("floor above the start") << QByteArray("word ").repeated(60) << 4000.0 << 12.0 << 14.0;
    }
    void shrinkToWidthAsStepped() {
        QFETCH(QByteArray, text);
        QFETCH(double, room);
        QFETCH(double, start);
        QFETCH(double, floor);
        FakePrinter fake;
        setUpPage(fake);
        fake.setFontSize(start);
        while (fake.TextWidth(text) > room && fake.FontSize() - 1 >= floor) fake.setFontSize(fake.FontSize() - 1);
        const double want = fake.FontSize();
        fake.setFontSize(start);
        QCOMPARE(ShrinkPrintToWidth(text, room, floor), want);
        QCOMPARE(fake.FontSize(), want);
    }

    // A page frame round an instruction of megabytes measures little more
    // than the one printing of it, not the whole text at every point.
    void hugeInstructionIsMeasuredByWhatShows() {
        CountingPrinter fake;
        setUpPage(fake);
        PageInstruction = QByteArray("many words ").repeated(200000);
        PrintPageFrame(0, "");
        const FakePrinter::Text* t = printedStartOf(fake.documents().last().pages.last(), PageInstruction);
        QVERIFY(t);
        QCOMPARE(t->font.size, PrintSurface::MinFontSize);
        QVERIFY2(fake.characters < 4 * PageInstruction.size(), QByteArray::number(fake.characters).constData());   // stepping measured it 12 times
        PageInstruction.clear();
    }
};

QL_REGISTER_TEST(PrintServicesTest)
#include "PrintServicesTest.moc"
