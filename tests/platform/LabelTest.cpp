#include "common/TestRegistry.h"
#include "platform/CodePage.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/PictureBox.h"
#include "platform/TextMetrics.h"
#include "platform/Twips.h"
#include <QFontInfo>
#include <QFontMetricsF>
#include <QTest>

namespace {
// Word wrap one word at a time, every blank measured: the wrapping the
// labels must agree with.
QStringList wrapWordByWord(const QString& text, const QFont& f, double widthPx) {
    QStringList out;
    QFontMetricsF fm(f);
    for (const QString& para : textmetrics::splitLines(text)) {
        if (fm.horizontalAdvance(para) <= widthPx) {
            out << para;
            continue;
        }
        int start = 0;
        const int n = int(para.size());
        while (start < n) {
            int lastBreak = -1;
            for (int i = start; i <= n; ++i) {
                if (i < n && para[i] != u' ') continue;
                if (fm.horizontalAdvance(para.mid(start, i - start)) > widthPx) break;
                lastBreak = i;
            }
            if (lastBreak < 0) {
                int e = start;
                while (e < n && para[e] != u' ') ++e;
                lastBreak = e;
            }
            out << para.mid(start, lastBreak - start);
            start = lastBreak;
            while (start < n && para[start] == u' ') ++start;
            if (start >= n && lastBreak < n) break;
        }
    }
    return out;
}
} // namespace

// Labels: measuring agrees with drawing, auto size and word wrap, code pages.
namespace {
// The red pixels of rows from..to-1 of a grab (the tests draw red on white).
int redInk(const QImage& img, int from, int to) {
    int ink = 0;
    for (int y = std::max(0, from); y < to && y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            ink += c.red() > 200 && c.green() < 120 && c.blue() < 120;
        }
    return ink;
}

// A word-wrapped label of 14 points, red on white, on a form of 6000 x 4000.
Label* redOnWhiteLabel(Form& f) {
    f.Move(0, 0, 6000, 4000);
    auto* l = new Label(&f, "Label1");
    l->setFontSize(14);
    l->setBackColor(QColor(255, 255, 255));
    l->setForeColor(QColor(255, 0, 0));
    l->setWordWrap(true);
    return l;
}
} // namespace

class LabelTest : public QObject {
    Q_OBJECT
private slots:
    void arialResolvesToAnInstalledFace() {
        const QFont f = textmetrics::arial(12);
        QCOMPARE(f.pixelSize(), 16);
        // Arial is replaced by a metric-compatible face, never a fallback bitmap font
        const QString family = QFontInfo(f).family();
        QVERIFY2(family.contains("Liberation Sans") || family.contains("Arial"), qPrintable(family));
        QVERIFY(textmetrics::lineHeightPx(f) >= 16);
    }

    void autoSizeFitsOneLine_data() {
        QTest::addColumn<QByteArray>("caption");
        QTest::addColumn<double>("size");
        QTest::addColumn<bool>("bold");
        QTest::newRow("short") << QByteArray("Hello") << 12.0 << false;
        QTest::newRow("bold large") << QByteArray("Quillomat Play") << 20.0 << true;
        QTest::newRow("ampersand shows") << QByteArray("Tom & Jerry") << 10.0 << false;
        QTest::newRow("accented") << QByteArray("caf\xE9 cr\xE8me") << 14.0 << false;
    }
    void autoSizeFitsOneLine() {
        QFETCH(QByteArray, caption);
        QFETCH(double, size);
        QFETCH(bool, bold);
        Form f("frmLabels");
        auto* pb = new PictureBox(&f, "Picture1");
        pb->setFontSize(size);
        pb->setFontBold(bold);
        auto* l = new Label(&f, "Label1");
        l->setFontSize(size);
        l->setFontBold(bold);
        l->setAutoSize(true);
        l->setCaption(caption);
        // the label takes exactly what the measuring surface says
        QCOMPARE(l->Width(), pb->TextWidth(caption));
        QCOMPARE(l->Height(), pb->TextHeight(caption));
        QCOMPARE(l->drawnLines(), QStringList{codepage::toUnicode(caption, 0)});
        QVERIFY(l->Width() > 0);
    }

    void autoSizeWithWordWrapGrowsDownKeepingWidth() {
        Form f("frmLabels");
        auto* l = new Label(&f, "Label1");
        l->setFontSize(12);
        l->Move(0, 0, 1500, 100);
        l->setWordWrap(true);
        l->setAutoSize(true);
        l->setCaption("one two three four five six seven eight");
        const double line = textmetrics::lineHeight(l->qfont());
        const int n = int(l->drawnLines().size());
        QVERIFY(n >= 3);
        QCOMPARE(l->Width(), 1500.0);
        QCOMPARE(l->Height(), n * line);
        // every wrapped line fits the width
        for (const QString& s : l->drawnLines())
            QVERIFY2(textmetrics::widthPx(l->qfont(), s) <= twipsToPx(1500), qPrintable(s));
        // a wider label needs fewer lines and shrinks
        l->setWidth(6000);
        QVERIFY(l->drawnLines().size() < n);
        QCOMPARE(l->Height(), l->drawnLines().size() * line);
        // explicit line breaks count
        l->setCaption("a\r\nb\r\nc");
        QCOMPARE(l->drawnLines().size(), 3);
        QCOMPARE(l->Height(), 3 * line);
    }

    // A label told that blank lines before and after its text hold no line
    // lays out and draws the caption as it would without them, in either
    // sizing, and keeps the caption as it was given. Lines of blanks inside
    // the text, and blanks that begin or end a line of it, are the text's own.
    void outerBlankLinesHoldNoLine_data() {
        QTest::addColumn<QByteArray>("caption");
        QTest::addColumn<QByteArray>("shown");
        QTest::newRow("LF after") << QByteArray("Fill in the gaps.\n") << QByteArray("Fill in the gaps.");
        QTest::newRow("CR LF after") << QByteArray("Fill in the gaps.\r\n") << QByteArray("Fill in the gaps.");
        QTest::newRow("CR after") << QByteArray("Fill in the gaps.\r") << QByteArray("Fill in the gaps.");
        QTest::newRow("LF before") << QByteArray("\nFill in the gaps.") << QByteArray("Fill in the gaps.");
        QTest::newRow("blank lines both sides") << QByteArray(" \r\n\r\nFill in\r\n \n") << QByteArray("Fill in");
        QTest::newRow("blanks of the line kept") << QByteArray("\n  Fill in  \n") << QByteArray("  Fill in  ");
        QTest::newRow("blank line inside kept") << QByteArray("Fill\n\nin\n") << QByteArray("Fill\n\nin");
        QTest::newRow("no break") << QByteArray("Fill in") << QByteArray("Fill in");
        QTest::newRow("blank lines only") << QByteArray("\r\n \n") << QByteArray();
        QTest::newRow("blanks only") << QByteArray("   ") << QByteArray("   ");
    }
    void outerBlankLinesHoldNoLine() {
        QFETCH(QByteArray, caption);
        QFETCH(QByteArray, shown);
        QCOMPARE(WithoutOuterBlankLines(caption), shown);
        Form f("frmLabels");
        for (const bool wrap : {false, true}) {
            Label* l = redOnWhiteLabel(f);
            Label* plain = redOnWhiteLabel(f);
            for (Label* x : {l, plain}) {
                x->Move(300, 300, 3000, 100);
                x->setWordWrap(wrap);
                x->setAutoSize(true);
            }
            l->setSkipsOuterBlankLines(true);
            l->setCaption(caption);
            plain->setCaption(shown);
            QCOMPARE(l->Caption(), caption);
            QCOMPARE(l->drawnLines(), plain->drawnLines());
            QCOMPARE(l->Width(), plain->Width());
            QCOMPARE(l->Height(), plain->Height());
            f.Show();
            QCOMPARE(l->widget()->grab().toImage(), plain->widget()->grab().toImage());
            // Told otherwise, it lays the blank lines out as ever.
            l->setSkipsOuterBlankLines(false);
            if (shown != caption) QVERIFY(l->Height() > plain->Height() || l->drawnLines() != plain->drawnLines());
        }
        f.Unload();
    }

    // A label keeps the size it last fitted and takes it again while what it
    // is fitted from stays the same; each change below fits it afresh, to
    // what a new label set up the same way takes.
    void refitAfterEachChange_data() {
        QTest::addColumn<int>("change");
        QTest::newRow("caption") << 0;
        QTest::newRow("font size") << 1;
        QTest::newRow("bold") << 2;
        QTest::newRow("code page") << 3;
        QTest::newRow("border") << 4;
        QTest::newRow("wrap width") << 5;
        QTest::newRow("word wrap") << 6;
        QTest::newRow("font name") << 7;
    }
    void refitAfterEachChange() {
        QFETCH(int, change);
        struct Setup {
            QByteArray caption = "Ma\xB3y \xA3\xF3" "d\x9F and a long tail of words to wrap";
            double size = 12, width = 2400;
            bool bold = false, wrap = false;
            int charset = 0, border = 0;
            QString font = QStringLiteral("Arial");
        } a;
        // On one line every letter shows in the width; the wrap width only
        // counts when the lines wrap.
        a.wrap = change == 5;
        auto apply = [](Label* l, const Setup& s) {
            l->setFontName(s.font);
            l->setFontSize(s.size);
            l->setFontBold(s.bold);
            l->setFontCharset(s.charset);
            l->setBorderStyle(s.border);
            l->setWordWrap(s.wrap);
            l->setWidth(s.width);
            l->setCaption(s.caption);
        };
        Form f("frmLabels");
        auto* l = new Label(&f, "Label1");
        l->setAutoSize(true);
        apply(l, a);
        const QSizeF first(l->Width(), l->Height());
        // The same again, step by step, keeps the size.
        apply(l, a);
        QCOMPARE(QSizeF(l->Width(), l->Height()), first);

        Setup b = a;
        switch (change) {
        case 0: b.caption = "Short"; break;
        case 1: b.size = 16; break;
        case 2: b.bold = true; break;
        case 3: b.charset = 238; break;
        case 4: b.border = 1; break;
        case 5: b.width = 1500; break;
        case 6: b.wrap = true; break;
        case 7: b.font = QStringLiteral("Courier New"); break;
        }
        apply(l, b);
        auto* fresh = new Label(&f, "Label2");
        fresh->setAutoSize(true);
        apply(fresh, b);
        QCOMPARE(l->Width(), fresh->Width());
        QCOMPARE(l->Height(), fresh->Height());
        QCOMPARE(l->drawnLines(), fresh->drawnLines());
        QVERIFY(QSizeF(l->Width(), l->Height()) != first);
    }

    void withoutAutoSizeTextWrapsAndSizeStays() {
        Form f("frmLabels");
        auto* l = new Label(&f, "Label1");
        l->Move(0, 0, 900, 300);
        l->setCaption("alpha beta gamma delta");
        QCOMPARE(l->Width(), 900.0);
        QCOMPARE(l->Height(), 300.0);
        QVERIFY(l->drawnLines().size() > 1);
    }

    void polishCaptionShowsThroughCharset() {
        Form f("frmLabels");
        auto* l = new Label(&f, "Label1");
        l->setCaption("\xA3\xF3\xB3"); // Łół in 1250
        l->setAutoSize(true);
        QCOMPARE(l->drawnLines().first(), QString::fromUtf8("\u00A3\u00F3\u00B3"));
        l->setFontCharset(238);
        QCOMPARE(l->drawnLines().first(), QString::fromUtf8("\u0141\u00F3\u0142"));
    }

    void drawsOpaqueBackAndTransparentBack() {
        Form f("frmLabels");
        f.setBackColor(QColor(0, 0, 255));
        f.Move(0, 0, 6000, 4000);
        auto* l = new Label(&f, "Label1");
        l->Move(300, 300, 1500, 600);
        l->setBackColor(QColor(255, 255, 0));
        l->setCaption("");
        f.Show();
        QImage img = f.clientWidget()->grab().toImage();
        QCOMPARE(img.pixelColor(30, 30), QColor(255, 255, 0));
        l->setBackStyle(0);
        img = f.clientWidget()->grab().toImage();
        QCOMPARE(img.pixelColor(30, 30), QColor(0, 0, 255));
        // text is drawn in ForeColor
        l->setForeColor(QColor(255, 0, 0));
        l->setFontSize(24);
        l->setCaption("MMMM");
        img = f.clientWidget()->grab().toImage();
        bool red = false;
        for (int x = 20; x < 120 && !red; ++x)
            for (int y = 20; y < 60 && !red; ++y)
                red = img.pixelColor(x, y).red() > 200 && img.pixelColor(x, y).blue() < 80;
        QVERIFY(red);
        f.Unload();
    }
    // A label sized to its lines draws every one of them, the last too:
    // each line's band holds letters in the fore colour.
    void everyLineOfAFittedLabelIsDrawn_data() {
        QTest::addColumn<QByteArray>("caption");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("border");
        QTest::newRow("wrapped to three lines") << QByteArray("Hammer Hammer Hammer") << 3 << 0;
        QTest::newRow("wrapped to three lines, bordered") << QByteArray("Hammer Hammer Hammer") << 3 << 1;
        QTest::newRow("three lines broken") << QByteArray("Hm\r\nHm\r\nHm") << 3 << 0;
        QTest::newRow("one line") << QByteArray("Hammer") << 1 << 0;
    }
    void everyLineOfAFittedLabelIsDrawn() {
        QFETCH(QByteArray, caption);
        QFETCH(int, lines);
        QFETCH(int, border);
        Form f("frmLabels");
        Label* l = redOnWhiteLabel(f);
        l->setBorderStyle(border);
        l->setBorderColor(QColor(255, 255, 255));
        // one word a line
        l->Move(300, 300, 1200, 100);
        l->setAutoSize(true);
        l->setCaption(caption);
        f.Show();
        QCOMPARE(l->drawnLines().size(), lines);
        const QImage img = l->widget()->grab().toImage();
        const int lh = textmetrics::lineHeightPx(l->qfont());
        QVERIFY2(img.height() >= lines * lh, qPrintable(QStringLiteral("%1 px for %2 lines of %3 px").arg(img.height()).arg(lines).arg(lh)));
        for (int line = 0; line < lines; ++line) {
            const int ink = redInk(img, l->borderPx() + line * lh, l->borderPx() + (line + 1) * lh);
            QVERIFY2(ink > 5, qPrintable(QStringLiteral("line %1 of %2: %3 pixels of ink").arg(line + 1).arg(lines).arg(ink)));
        }
        f.Unload();
    }

    // A box too low for its lines shows the first ones whole and no half
    // of the next: below the last whole line there is no ink. A first line
    // taller than the box still shows what fits of it.
    void aCutLabelShowsNoHalfLine_data() {
        QTest::addColumn<QByteArray>("caption");
        QTest::addColumn<double>("linesHigh");   // the box's height in lines
        QTest::addColumn<int>("whole");         // lines drawn whole
        QTest::addColumn<int>("lessPx");        // pixels off that height
        QTest::newRow("three lines, two and a half high") << QByteArray("Hm\r\nHm\r\nHm") << 2.5 << 2 << 0;
        QTest::newRow("six lines, four and a half high") << QByteArray("Hm\nHm\nHm\nHm\nHm\nHm") << 4.5 << 4 << 0;
        QTest::newRow("three lines, a little less than three") << QByteArray("Hm\nHm\nHm") << 2.8 << 2 << 0;
        QTest::newRow("wrapped, one and a half high") << QByteArray("Hammer Hammer Hammer") << 1.5 << 1 << 0;
        QTest::newRow("one line, half high") << QByteArray("Hammer") << 0.5 << 0 << 0;
        // A line's last row of pixels (no ink under capitals, the tips of
        // g, p and y) may be cut; a line cut any deeper is not drawn.
        for (const char* caption : {"HAMMER\nHAMMER\nHAMMER", "gjpqy\ngjpqy\ngjpqy", "gjpqy gjpqy gjpqy gjpqy"}) {
            const QByteArray c(caption);
            const QByteArray kind = c.contains('\n') ? (c.startsWith('H') ? "capitals" : "descenders") : "wrapped";
            QTest::newRow(kind + ", two high") << c << 2.0 << 2 << 0;
            QTest::newRow(kind + ", a pixel less than two high") << c << 2.0 << 2 << 1;
            QTest::newRow(kind + ", two pixels less than two high") << c << 2.0 << 1 << 2;
            QTest::newRow(kind + ", three pixels less than two high") << c << 2.0 << 1 << 3;
            QTest::newRow(kind + ", a pixel less than one high") << c << 1.0 << 1 << 1;
        }
    }
    void aCutLabelShowsNoHalfLine() {
        QFETCH(QByteArray, caption);
        QFETCH(double, linesHigh);
        QFETCH(int, whole);
        QFETCH(int, lessPx);
        Form f("frmLabels");
        Label* l = redOnWhiteLabel(f);
        const int lh = textmetrics::lineHeightPx(l->qfont());
        l->Move(300, 300, 1200, pxToTwips(std::round(linesHigh * lh) - lessPx));
        l->setCaption(caption);
        f.Show();
        const QImage img = l->widget()->grab().toImage();
        auto inkIn = [&](int from, int to) { return redInk(img, from, to); };
        for (int line = 0; line < whole; ++line)
            QVERIFY2(inkIn(line * lh, (line + 1) * lh) > 5, qPrintable(QStringLiteral("line %1").arg(line + 1)));
        const int below = std::max(1, whole) * lh;
        QVERIFY2(inkIn(below, img.height()) == 0,
                 qPrintable(QStringLiteral("ink below line %1 of a box %2 px high").arg(whole).arg(img.height())));
        if (whole == 0) QVERIFY(inkIn(0, img.height()) > 5);
        f.Unload();
    }

    // A line wider than its label shows its beginning whatever the
    // alignment; a narrower one is aligned.
    void aLineWiderThanItsLabelShowsItsStart_data() {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("wider");
        const QByteArray word = "W" + QByteArray(60, 'i') + "M";
        QTest::newRow("right, wider") << 1 << word << true;
        QTest::newRow("centred, wider") << 2 << word << true;
        QTest::newRow("right, narrower") << 1 << QByteArray("W") << false;
        QTest::newRow("centred, narrower") << 2 << QByteArray("W") << false;
    }
    void aLineWiderThanItsLabelShowsItsStart() {
        QFETCH(int, alignment);
        QFETCH(QByteArray, text);
        QFETCH(bool, wider);
        Form f("frmLabels");
        f.Move(0, 0, 6000, 4000);
        auto* l = new Label(&f, "Label1");
        l->Move(300, 300, 600, 600);
        l->setBackColor(QColor(255, 255, 255));
        l->setFontSize(14);
        l->setCaption(text);
        f.Show();
        const QRect r = l->widget()->geometry();
        QCOMPARE(textmetrics::widthPx(l->qfont(), l->drawnLines().first()) > r.width(), wider);
        const QImage left = f.clientWidget()->grab(r).toImage();
        l->setAlignment(alignment);
        const QImage aligned = f.clientWidget()->grab(r).toImage();
        QCOMPARE(aligned == left, wider);
        f.Unload();
    }

    // A label fitted to a box its text does not fit at any size keeps to
    // that box, whatever caption it is given, until it is fitted again; a
    // label given a text so fitted keeps to the text's box.
    void keptToItsBoxThroughANewCaption_data() {
        QTest::addColumn<bool>("wrapped");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("then");
        QByteArray words;
        while (words.size() < 70000) words += "grandmother ";
        const QByteArray letters(1100, 'w');
        for (const auto& [wrapped, text] : {std::pair{true, words}, std::pair{false, letters}}) {
            const QString kind = wrapped ? QStringLiteral("wrapped") : QStringLiteral("one line");
            for (const char* then : {"the same text", "a letter changed", "emptied and the text again",
                                     "another label"})
                QTest::newRow(qPrintable(kind + QStringLiteral(", ") + QLatin1String(then)))
                    << wrapped << text << QByteArray(then);
        }
    }
    void keptToItsBoxThroughANewCaption() {
        QFETCH(bool, wrapped);
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, then);
        const double boxWidth = 3000, boxHeight = wrapped ? 600 : 0;
        Form f("frmLabels");
        auto make = [&] {
            auto* l = new Label(&f, "Label1");
            l->setWordWrap(wrapped);
            l->setAutoSize(true);
            l->setWidth(boxWidth);
            return l;
        };
        Label* fitted = make();
        fitted->setCaption(text);
        Label::noteFitted(text, boxWidth, boxHeight, false);
        fitted->setFontSize(2);
        QVERIFY(fitted->Clipped());
        // Other texts are fitted in the meantime.
        Label::noteFitted("a small cake", 2000, 400, true);
        Label* shown = fitted;
        QByteArray caption = text;
        if (then == "the same text") {
            fitted->setCaption(text);
        } else if (then == "a letter changed") {
            caption[0] = 'M';
            fitted->setCaption(caption);
        } else if (then == "emptied and the text again") {
            fitted->setCaption("");
            fitted->setCaption(text);
        } else {
            shown = make();
            shown->setFontSize(2);
            shown->setCaption(text);
        }
        shown->setFontSize(3);
        QCOMPARE(shown->Caption(), caption);
        QVERIFY2(!(shown->Width() > boxWidth), qPrintable(QString::number(shown->Width())));
        if (wrapped) QVERIFY2(!(shown->Height() > boxHeight), qPrintable(QString::number(shown->Height())));
        QVERIFY(shown->Clipped());
    }

    // A text found to fit nowhere on one form is free on another, which
    // shows it in a box of its own.
    void anotherFormShowsTheTextFree() {
        const QByteArray text(1100, 'w');
        Form one("frmLabels"), other("frmOtherLabels");
        auto* held = new Label(&one, "Label1");
        held->setAutoSize(true);
        held->setCaption(text);
        Label::noteFitted(text, 3000, 0, false);
        held->setFontSize(2);
        QVERIFY(held->Clipped());
        Label::noteFitted("a small cake", 2000, 400, true);
        auto* free = new Label(&other, "Label1");
        free->setAutoSize(true);
        free->setFontSize(2);
        free->setCaption(text);
        QVERIFY(!free->Clipped());
        QCOMPARE(free->Width(), free->oneLineWidth(text, 2));
        QVERIFY(free->Width() > 3000);
    }

    // A held label grows again once a fitting finds its text fits, or fits
    // its new text: the hold never outlasts the next fitting.
    void aFittingThatFitsFreesTheLabel_data() {
        QTest::addColumn<bool>("newText");
        QTest::newRow("the same text in a larger box") << false;
        QTest::newRow("a new text that fits") << true;
    }
    void aFittingThatFitsFreesTheLabel() {
        QFETCH(bool, newText);
        Form f("frmLabels");
        auto* l = new Label(&f, "Label1");
        l->setWordWrap(true);
        l->setAutoSize(true);
        l->setWidth(3000);
        QByteArray text;
        while (text.size() < 2000) text += "grandmother ";
        l->setCaption(text);
        Label::noteFitted(text, 3000, 300, false);
        l->setFontSize(10);
        QVERIFY(l->Clipped());
        const QByteArray next = newText ? QByteArray("a small cake, ").repeated(20) : text;
        Label::noteFitted(next, 3000, 1e6, true);
        l->setCaption(next);
        l->setFontSize(10);
        QVERIFY(!l->Clipped());
        const double lines = l->drawnLines().size();
        QVERIFY(lines > 1);
        QCOMPARE(l->Height(), pxToTwips(lines * textmetrics::lineHeightPx(l->qfont())));
    }

    // The texts found to fit nowhere on a form are kept, the newest 64 of
    // them: a label the form makes later and gives one of them keeps to
    // its box; an older text is forgotten, and its label goes free.
    void textsThatFitNowhereAreKeptPerForm_data() {
        QTest::addColumn<int>("texts");
        QTest::addColumn<bool>("held");
        QTest::newRow("two, the older given to a new label") << 2 << true;
        QTest::newRow("64, the first given to a new label") << 64 << true;
        QTest::newRow("65, the first given to a new label") << 65 << false;
    }
    void textsThatFitNowhereAreKeptPerForm() {
        QFETCH(int, texts);
        QFETCH(bool, held);
        const double boxWidth = 3000, boxHeight = 600;
        Form f("frmLabels");
        auto make = [&] {
            auto* l = new Label(&f, "Label1");
            l->setWordWrap(true);
            l->setAutoSize(true);
            l->setWidth(boxWidth);
            l->setFontSize(10);
            return l;
        };
        QByteArray words;
        while (words.size() < 3000) words += "grandmother ";
        auto text = [&](int i) { return "text " + QByteArray::number(i) + ' ' + words; };
        Label* fitted = make();
        for (int i = 0; i < texts; ++i) {
            Label::noteFitted(text(i), boxWidth, boxHeight, false);
            fitted->setCaption(text(i));
            QVERIFY(fitted->Clipped());
        }
        Label* later = make();
        later->setCaption(text(0));
        QCOMPARE(later->Clipped(), held);
        QCOMPARE(later->Height() > boxHeight, !held);
    }

    // A hold belongs to the text found to fit nowhere and to the box and
    // layout it was found in. Another caption is judged again in the
    // label's box at its font; at another size of the form the box no
    // longer holds, until a fitting there holds it again.
    void aHoldIsJudgedAgain_data() {
        QTest::addColumn<QByteArray>("then");
        QTest::addColumn<bool>("held");
        QTest::newRow("a short text that shows whole in the box") << QByteArray("short") << false;
        QTest::newRow("a long text that does not") << QByteArray("long") << true;
        QTest::newRow("the form laid out larger, the same text") << QByteArray("resized") << true;
        QTest::newRow("the form laid out larger, a long text") << QByteArray("resized long") << true;
        QTest::newRow("the form laid out larger, a short text") << QByteArray("resized short") << false;
        QTest::newRow("the form laid out larger, the text fitted there") << QByteArray("refitted") << true;
    }
    void aHoldIsJudgedAgain() {
        QFETCH(QByteArray, then);
        QFETCH(bool, held);
        const double boxWidth = 3000, boxHeight = 600;
        Form f("frmLabels");
        f.Move(0, 0, 9000, 6000);
        auto* l = new Label(&f, "Label1");
        l->setWordWrap(true);
        l->setAutoSize(true);
        l->setWidth(boxWidth);
        QByteArray text;
        while (text.size() < 70000) text += "grandmother ";
        l->setCaption(text);
        Label::noteFitted(text, boxWidth, boxHeight, false);
        l->setFontSize(2);
        QVERIFY(l->Clipped());
        // Other texts are fitted in the meantime.
        Label::noteFitted("a small cake", 2000, 400, true);
        l->setFontSize(10);
        QByteArray caption = text;
        if (then == "short") {
            caption = "a small cake and two apples";
        } else if (then == "long") {
            caption = QByteArray("a small cake and two apples ").repeated(20);
        } else {
            // Laid out at one and a half times the design: the box is too.
            f.Move(0, 0, 13500, 9000);
            f.setLayoutScale(1.5);
            l->setWidth(boxWidth * 1.5);
            if (then == "resized long") caption = QByteArray("a small cake and two apples ").repeated(20);
            if (then == "resized short") caption = "a small cake and two apples";
            if (then == "refitted") Label::noteFitted(text, boxWidth * 1.5, boxHeight * 1.5, false);
        }
        l->setCaption(caption);
        l->setFontSize(12);
        QCOMPARE(l->Caption(), caption);
        QCOMPARE(l->Clipped(), held);
        const double lines = l->drawnLines().size();
        if (held) {
            QVERIFY2(!(l->Height() > (then.startsWith("re") ? 1.5 : 1) * boxHeight),
                     qPrintable(QString::number(l->Height())));
            // Not held to the box of the smaller layout either.
            if (then.startsWith("re")) QVERIFY2(l->Height() > boxHeight, qPrintable(QString::number(l->Height())));
        } else {
            // Every line is drawn.
            QCOMPARE(l->MostLines(), 0);
            QCOMPARE(l->Height(), pxToTwips(lines * textmetrics::lineHeightPx(l->qfont())));
        }
    }

    // The wrapping finds each line's end by bisection: the lines are those
    // of trying one word at a time (and a bounded wrapping's are the first
    // of them).
    void wrapAgreesWithWordByWord_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("width");
        QString words;
        for (int i = 0; i < 400; ++i) words += QStringLiteral("w%1 ").arg(i * 37 % 1000);
        QTest::newRow("a sentence") << QStringLiteral("The quick brown fox jumps over the lazy dog.") << 12.0 << 90.0;
        QTest::newRow("blanks in runs and at the ends") << QStringLiteral("  one   two three    four  ") << 10.0 << 40.0;
        QTest::newRow("a word wider than the line") << QStringLiteral("a internationalisation b c") << 14.0 << 60.0;
        QTest::newRow("lines and words") << QStringLiteral("- Excuse me?\r\n- Yes, what is it?\n\nGood") << 11.0 << 50.0;
        QTest::newRow("many words, small") << words << 1.0 << 200.0;
        QTest::newRow("many words, narrow") << words << 9.75 << 30.0;
        QTest::newRow("many words, wide") << words << 8.0 << 700.0;
        QTest::newRow("no room") << QStringLiteral("ab cd") << 12.0 << 0.0;
    }
    void wrapAgreesWithWordByWord() {
        QFETCH(QString, text);
        QFETCH(double, size);
        QFETCH(double, width);
        const QFont f = textmetrics::arial(size);
        const QStringList all = wrapWordByWord(text, f, width);
        QCOMPARE(textmetrics::wrap(text, f, width), all);
        // Bounded, the same lines as far as they go.
        for (qsizetype most : {1, 2, 3})
            QCOMPARE(textmetrics::wrap(text, f, width, most), all.mid(0, most));
    }
};
QL_REGISTER_TEST(LabelTest)
#include "LabelTest.moc"
