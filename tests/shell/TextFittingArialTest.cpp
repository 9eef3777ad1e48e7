#include "common/TestRegistry.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "shell/ModuleState.h"
#include "shell/TextFitting.h"
#include "shell/frmFonts.h"
#include <QTest>
#include <cmath>

namespace {
double arialWidth(const QByteArray& text, double size, bool bold = false) {
    TextMeasure& m = FontsMeasure();
    m.setBold(bold);
    m.setSize(size);
    return m.width(text);
}
} // namespace

// Fitting on the real measuring form: Arial (Liberation Sans) at 96 dpi.
class TextFittingArialTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { FontCharset = 0; }

    void measuringFormStaysHidden() {
        frmFonts* f = frmFonts::instance();
        QVERIFY(f);
        QVERIFY(f->isLoaded());
        QVERIFY(!f->Visible());
        QCOMPARE(frmFonts::instance(), f);
    }

    void measuresWhatLabelsDraw_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("size");
        QTest::addColumn<bool>("bold");
        QTest::newRow("plain") << QByteArray("Hello world") << 12.0 << false;
        QTest::newRow("bold") << QByteArray("Drag and Match") << 9.75 << true;
        QTest::newRow("accents") << QByteArray("\xC9t\xE9 \xE0 la plage") << 14.25 << false;
    }
    void measuresWhatLabelsDraw() {
        QFETCH(QByteArray, text);
        QFETCH(double, size);
        QFETCH(bool, bold);
        Form form(QStringLiteral("frmMeasureProbe"));
        Label label(&form, QStringLiteral("Label1"));
        label.setFontSize(size);
        label.setFontBold(bold);
        label.setAutoSize(true);
        label.setCaption(text);
        const double w = arialWidth(text, size, bold);
        QVERIFY(w > 0);
        // The label sizes itself to whole pixels around the same width.
        QVERIFY2(label.Width() >= w && label.Width() < w + 15,
                 qPrintable(QStringLiteral("%1 vs %2").arg(label.Width()).arg(w)));
        QCOMPARE(FontsMeasure().height(text), label.Height());
    }

    // A fitting is kept for the run: the same text in the same box fits
    // again without a measurement, leaves the measuring form as the search
    // does, and whatever differs (box, start size, weight, the file's code
    // page, the text) is fitted as afresh.
    void keptFittingAnswersAsAFreshOne() {
        const QByteArray text = "\x9C\x9C\x9C \x9C\x9C\x9C\x9C \x9C\x9C";   // oe in 1252, s acute in 1250
        FileLabelBase = 0;
        const int size = FitFontToBox(text, 1500, 400, 14, 1);
        const long long probes = FitProbeCount();
        FontsMeasure().setBold(false);
        FontsMeasure().setSize(30);
        QCOMPARE(FitFontToBox(text, 1500, 400, 14, 1), size);
        QCOMPARE(FitProbeCount(), probes);
        const double keptWidth = FontsMeasure().width(text);
        QCOMPARE(FitFontToBox(FontsMeasure(), text, 1500, 400, 14, 1), size);
        QCOMPARE(FontsMeasure().width(text), keptWidth);

        struct Fit {
            QByteArray text;
            double width, height, start;
            int bold, labelBase;
        };
        auto kept = [](const Fit& f) {
            FileLabelBase = f.labelBase;
            return FitFontToBox(f.text, f.width, f.height, f.start, f.bold);
        };
        auto fresh = [](const Fit& f) {
            FileLabelBase = f.labelBase;
            return FitFontToBox(FontsMeasure(), f.text, f.width, f.height, f.start, f.bold);
        };
        // Pairs that differ in one thing and fit at sizes of their own.
        const QByteArray player = "Pelmanism - One Player";
        const std::pair<Fit, Fit> pairs[] = {
            {{text, 1500, 400, 14, 1, 0}, {text, 1200, 400, 14, 1, 0}},
            {{text, 1300, 400, 14, 1, 0}, {text, 1300, 150, 14, 1, 0}},
            {{text, 1500, 400, 14, 1, 0}, {text, 1500, 400, 6, 1, 0}},
            {{player, 900, 400, 14, 1, 0}, {player, 900, 400, 14, 0, 0}},
            {{text, 1500, 400, 14, 1, 0}, {text, 1500, 400, 14, 1, 600}},
            {{text, 1500, 400, 14, 1, 0}, {text + text, 1500, 400, 14, 1, 0}},
        };
        for (const auto& [first, second] : pairs) {
            QCOMPARE(kept(first), fresh(first));
            QVERIFY(fresh(second) != fresh(first));
            QCOMPARE(kept(second), fresh(second));
        }
        FileLabelBase = 0;
    }

    void fitsAtStartSizeWhenNarrow() {
        QVERIFY(arialWidth("Hello", 12) < 2700);
        QCOMPARE(FitFontToBox("Hello", 3000, 0, 12, 0), 12);
        QCOMPARE(FitFontToBox("Hello", 3000, 0, 12, 1), 12);
    }

    void singleLongWordShrinksUntilItFits() {
        const QByteArray word = "Internationalisation";
        const double W = 1500 * 0.9;
        const int r = FitFontToBox(word, 1500, 5000, 12, 0);
        QVERIFY(r < 12);
        QVERIFY(r >= 1);
        QVERIFY(arialWidth(word, r - 0.5) < W);
        QVERIFY(arialWidth(word, r + 1) >= W);
    }

    void halfPointsRoundToEven() {
        // 9 pt and 8.5 pt are 12 and 11 pixels: a box between the two makes
        // the fit land on 8.5, which gives 8.
        const QByteArray word = "Mmmmmmmm";
        const double at9 = arialWidth(word, 9);
        const double at85 = arialWidth(word, 8.5);
        QVERIFY(at85 < at9);
        int width = int(std::floor(at9 / 0.9));
        QVERIFY(width * 0.9 > at85 && width * 0.9 <= at9);
        QCOMPARE(FitFontToBox(word, width, 5000, 12, 0), 8);
        // 11 pt and 10.5 pt are 15 and 14 pixels: the fit at 10.5 gives 10.
        const double at11 = arialWidth(word, 11);
        const double at105 = arialWidth(word, 10.5);
        width = int(std::floor(at11 / 0.9));
        QVERIFY(width * 0.9 > at105 && width * 0.9 <= at11);
        QCOMPARE(FitFontToBox(word, width, 5000, 12, 0), 10);
    }

    void wrapsBeforeShrinking() {
        const QByteArray text = "The quick brown fox jumps over the lazy dog";
        // Too wide for one line at 12 pt, but three lines of it fit a tall box.
        QVERIFY(arialWidth(text, 12) >= 3000 * 0.9);
        QCOMPARE(FitFontToBox(text, 3000, 3000, 12, 0), 12);
        // A box lower than two lines at 12 pt costs size; a lower one more.
        FontsMeasure().setSize(12);
        const double lineAt12 = FontsMeasure().height(text);
        const int lowBox = int(lineAt12 * 1.5);
        const int low = FitFontToBox(text, 3000, lowBox, 12, 0);
        const int lower = FitFontToBox(text, 3000, lowBox / 2, 12, 0);
        QVERIFY(low < 12);
        QVERIFY(lower <= low);
        QVERIFY(lower >= 1);
        // Bold text never gets a larger size.
        QVERIFY(FitFontToBox(text, 3000, lowBox, 12, 1) <= low);
    }

    void floorForABoxOfWidthZero() {
        QCOMPARE(FitFontToBox("abc", 0, 1000, 12, 0), 1);
        QCOMPARE(FitFontToBox("", 0, 0, 12, 0), 1);
    }

    // A field its author began or ended with Enter: the blank lines before
    // its first line of text and after its last hold no line in any
    // fitting, wrapping or count of its lines, nor in a label that shows
    // it; a text with lines of its own keeps them.
    void blankLinesBeforeAndAfterHoldNoLine_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("without");
        QTest::addColumn<int>("lines");
        const QByteArray one = "Fill in the gaps in the text.";
        const QByteArray two = "Fill in the gaps\nin the text.";
        QTest::newRow("LF after") << one + "\n" << one << 1;
        QTest::newRow("CR LF after") << one + "\r\n" << one << 1;
        QTest::newRow("lone CR after") << one + "\r" << one << 1;
        QTest::newRow("LF before") << "\n" + one << one << 1;
        QTest::newRow("CR LF before") << "\r\n" + one << one << 1;
        QTest::newRow("lone CR before") << "\r" + one << one << 1;
        QTest::newRow("several breaks after") << one + "\n\r\n\r\r\n" << one << 1;
        QTest::newRow("lines of blanks after") << one + "\n   \r\n  " << one << 1;
        QTest::newRow("breaks before and after") << "\r\n\r\n" + one + "\r\n" << one << 1;
        QTest::newRow("two lines, LF after") << two + "\n" << two << 2;
        QTest::newRow("two lines, CR LF before and after") << "\r\n" + two + "\r\n" << two << 2;
        QTest::newRow("breaks only") << QByteArray("\r\n\n\r") << QByteArray() << 1;
    }
    void blankLinesBeforeAndAfterHoldNoLine() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, without);
        QFETCH(int, lines);
        QCOMPARE(HoldsLineBreak(text), lines > 1);
        QCOMPARE(OwnLines(text), OwnLines(without));
        QCOMPARE(int(OwnLines(text).size()), lines);

        // A box that holds the text's own lines at 14 points, and half a
        // line more.
        TextMeasure& m = FontsMeasure();
        m.setBold(false);
        m.setSize(14);
        const double line = m.height("X");
        const double width = 6000, height = std::ceil((lines + 0.5) * line / 0.9);
        QCOMPARE(FitFontToBox(without, width, height, 14, 0), 14);
        QCOMPARE(FitFontToBox(text, width, height, 14, 0), 14);
        QCOMPARE(FitFontToBox(m, text, width, height, 14, 0), 14);
        QCOMPARE(FitLinesFontToBox(text, width, height, 14, 0), 14);
        m.setSize(14);
        QCOMPARE(WrappedTextLines(m, text, 2000, 50), WrappedTextLines(m, without, 2000, 50));

        // A label sizing itself to the text, and one shrunk to a room that
        // only 5 points leave (a text of lines stops at 7).
        Form form(QStringLiteral("frmOuterBreaksProbe"));
        Label shown(&form, QStringLiteral("Label1")), plain(&form, QStringLiteral("Label2"));
        for (Label* l : {&shown, &plain}) {
            l->setFontSize(14);
            l->setAutoSize(true);
        }
        shown.setCaption(text);
        plain.setCaption(without);
        QCOMPARE(shown.Caption(), text);
        QCOMPARE(shown.drawnLines(), plain.drawnLines());
        QCOMPARE(shown.Height(), plain.Height());
        QCOMPARE(shown.Width(), plain.Width());
        const double room = plain.oneLineWidth(without, 5);
        const double shrunk = ShrinkLabelToWidth(&shown, text, room);
        QCOMPARE(shrunk, ShrinkLabelToWidth(&plain, without, room));
        if (without.isEmpty()) QCOMPARE(shrunk, 14.0);
        else if (lines > 1) QCOMPARE(shrunk, 7.0);
        else QVERIFY2(shrunk < 7, qPrintable(QString::number(shrunk)));
    }

    void longText() {
        QByteArray text;
        for (int i = 0; i < 40; ++i) text += "Somewhere a pupil reads a long text. ";
        const int roomy = FitLongTextToBox(text, 11000, 8000, 14, 0);
        const int tight = FitLongTextToBox(text, 6000, 2000, 14, 0);
        QVERIFY(roomy >= tight);
        QVERIFY(tight >= 2);
        QVERIFY(roomy <= 14);
        QCOMPARE(FitLongTextToBox(text, 0, 0, 14, 0), 2);
        QCOMPARE(FitLongTextToBox(text, 100, 100, 2, 0), 2);
    }
};
QL_REGISTER_TEST(TextFittingArialTest)
#include "TextFittingArialTest.moc"
