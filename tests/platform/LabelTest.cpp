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
    // The wrapping finds each line's end by bisection: the lines are those
    // of trying one word at a time.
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
        QCOMPARE(textmetrics::wrap(text, f, width), wrapWordByWord(text, f, width));
    }
};
QL_REGISTER_TEST(LabelTest)
#include "LabelTest.moc"
