#include "common/TestRegistry.h"
#include "platform/Basic.h"
#include "platform/CodePage.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/Twips.h"
#include "shell/ModuleState.h"
#include "shell/TextFitting.h"
#include <QTest>
#include <cmath>

using namespace basic;

// Named: the test class keeps members of these types, which a unity batch
// would otherwise warn about as internal-linkage subobjects.
namespace bounded_fitting_test_local {

// A measure that counts its work; it passes measuring on to another one.
class CountingMeasure : public TextMeasure {
public:
    explicit CountingMeasure(TextMeasure& inner) : inner_(inner) {}
    long long calls = 0;
    long long characters = 0;
    void setBold(bool b) override { inner_.setBold(b); }
    void setSize(double s) override { inner_.setSize(s); }
    double width(const QByteArray& t) override {
        ++calls;
        characters += t.size();
        return inner_.width(t);
    }
    double height(const QByteArray& t) override {
        ++calls;
        characters += t.size();
        return inner_.height(t);
    }

private:
    TextMeasure& inner_;
};

// Every character 10 twips per point wide, a line 20 twips per point high.
class PerCharMeasure : public TextMeasure {
public:
    double size = 0;
    void setBold(bool) override {}
    void setSize(double s) override { size = s; }
    double width(const QByteArray& t) override { return t.size() * size * 10; }
    double height(const QByteArray&) override { return size * 20; }
};

// The fitting as it was, one size at a time and every line measured from
// the end of the text: the oracle the bounded search must agree with.
bool blankAtPos(const QByteArray& t, long long pos) { return pos >= 1 && pos <= t.size() && t[pos - 1] == ' '; }

// Whether t fits W by H at the measure's size: on one line, or wrapped at
// the last blank that lets each line fit, every line measured from the end
// of the text.
bool steppedFits(TextMeasure& m, const QByteArray& t, double W, double H) {
    const long long len = Len(t);
    if (m.width(t) < W) return true;
    long long n = 0, start = 1;
    for (;;) {
        long long found = 0;
        for (long long i = len; i >= start; --i)
            if (blankAtPos(t, i) && m.width(Mid(t, start, i - start) + " ") < W) {
                found = i;
                break;
            }
        if (found == 0) return false;
        ++n;
        start = found + 1;
        if (m.width(Mid(t, start)) < W) return !(double(n + 1) * m.height(t) > H);
    }
}

// A field's own lines (CR LF, CR or LF).
QList<QByteArray> ownLines(const QByteArray& t) {
    QList<QByteArray> out;
    QByteArray line;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] != '\r' && t[i] != '\n') {
            line += t[i];
            continue;
        }
        if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
        out << line;
        line.clear();
    }
    out << line;
    return out;
}

// Whether every own line, wrapped at the last blank that lets it fit
// (measured from the end of the line), fits W, and all of them stack no
// higher than H at one "X" a line.
bool steppedLinesFit(TextMeasure& m, const QByteArray& t, double W, double H) {
    long long n = 0;
    for (const QByteArray& line : ownLines(t)) {
        const long long len = Len(line);
        long long start = 1;
        while (!(m.width(Mid(line, start)) < W)) {
            long long found = 0;
            for (long long i = len; i >= start; --i)
                if (blankAtPos(line, i) && m.width(Mid(line, start, i - start) + " ") < W) {
                    found = i;
                    break;
                }
            if (found == 0) return false;
            ++n;
            start = found + 1;
        }
        ++n;
    }
    return !(double(n) * m.height("X") > H);
}

// A one-line text that fits nowhere takes the smallest size. A text of
// several lines is made smaller only down to 7 points, at every size of the
// form (a smaller start is kept), and takes that size where its lines do
// not fit; lines that fit at a half size but not at the whole one it rounds
// to take the whole one below.
int steppedFitFontToBox(TextMeasure& m, QByteArray t, double width, double height, double startSize) {
    // Blank lines before and after the text hold no line of it.
    t = WithoutOuterBlankLines(t);
    t.replace('\x0c', 'X');
    const double W = double(CLng(width)) * 0.9, H = double(CLng(height)) * 0.9;
    const double start = std::max(double(CLng(startSize)), 1.0);
    m.setBold(true);
    if (t.contains('\n') || t.contains('\r')) {
        const double floor = std::min(start, 7.0);
        auto fitsAt = [&](double s) {
            m.setSize(s);
            return steppedLinesFit(m, t, W, H);
        };
        for (double size = start; size >= floor; size -= 0.5)
            if (fitsAt(size)) {
                const int r = CInt(size);
                return r > size && !fitsAt(r) ? int(std::floor(size)) : r;
            }
        return CInt(floor);
    }
    for (double size = start;; size -= 0.5) {
        m.setSize(size);
        if (steppedFits(m, t, W, H)) return CInt(size);
        if (size - 0.5 < 1) break;
    }
    return CInt(start - std::floor((start - 1) / 0.5) * 0.5);
}

int steppedFitLongTextToBox(TextMeasure& m, QByteArray t, double width, double height, double startSize) {
    t.replace('\x0c', 'X');
    const long long len = Len(t);
    const double W = double(CLng(width)) * 0.95, H = double(CLng(height)) * 0.9;
    double size = double(CLng(startSize));
    m.setBold(true);
    for (;;) {
        m.setSize(size);
        long long n = 0, start = 1;
        bool smaller = false;
        for (;;) {
            long long d = std::min(start + 150, len);
            while (d >= 1 && !blankAtPos(t, d)) --d;
            while (d >= 1 && blankAtPos(t, d)) --d;
            long long found = 0;
            for (long long i = d; i >= start; --i)
                if (blankAtPos(t, i) && m.width(Mid(t, start, i - start) + " ") < W) {
                    found = i;
                    break;
                }
            if (found > 0) {
                ++n;
                start = found + 1;
                if (len - start + 1 < 100 && m.width(Mid(t, start)) < W) {
                    ++n;
                    break;
                }
                continue;
            }
            if (n == 0 && size > 2) {
                smaller = true;
                break;
            }
            if (m.width(Mid(t, start)) < W) {
                ++n;
                break;
            }
            if (size > 2) smaller = true;
            break;
        }
        if (!smaller && double(n) * m.height(t) > H && size > 2) smaller = true;
        if (!smaller) return CInt(size);
        size -= 0.5;
    }
}

QByteArray repeatedWords(int count, const QByteArray& word) {
    QByteArray t;
    for (int i = 0; i < count; ++i) t += (i ? " " : "") + word;
    return t;
}

const QByteArray FoxSentence = "The quick brown fox jumps over the lazy dog, and then it runs away.";

void boundedTextTable(bool longTexts) {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("start");
    QTest::newRow("short, wide box") << QByteArray("Hello") << 9000.0 << 1000.0 << 30.0;
    QTest::newRow("a sentence in a narrow box") << FoxSentence << 3000.0 << 2000.0 << 24.0;
    QTest::newRow("a sentence in a flat box") << FoxSentence << 6000.0 << 400.0 << 30.0;
    QTest::newRow("hidden letters") << QByteArray("\x0c\x0c\x0c  \x0c\x0c \x0c\x0c\x0c\x0c") << 1500.0 << 600.0
                                    << 20.0;
    QTest::newRow("one long word") << QByteArray("internationalisation") << 1200.0 << 3000.0 << 28.0;
    QTest::newRow("lines of a dialogue") << QByteArray("- Excuse me?\r\n- Yes?\r\n- Is this seat free?") << 10000.0
                                         << 3000.0 << 30.0;
    QTest::newRow("60 words") << repeatedWords(60, "word") << 4000.0 << 3000.0 << 30.0;
    QTest::newRow("three lines in a flat slot") << QByteArray("one\ntwo\nthree") << 4425.0 << 380.0 << 14.0;
    QTest::newRow("six lines in a cell") << QByteArray("big\ndog\nred\nsun\nhat\ncup") << 3495.0 << 750.0 << 20.0;
    QTest::newRow("lines of words in a cell")
        << QByteArray("the big dog\nsat on a red mat in the sun\nand ate a cake") << 2000.0 << 1500.0 << 20.0;
    QTest::newRow("lines no height holds") << QByteArray("line\r\n").repeated(300) << 4425.0 << 380.0 << 14.0;
    if (longTexts) {
        // The stepped search is slow on these for the short lines.
        QTest::newRow("200 words") << repeatedWords(200, "word") << 9000.0 << 4000.0 << 18.0;
        QTest::newRow("600 words") << repeatedWords(600, "tree") << 9000.0 << 4600.0 << 18.0;
    }
    QTest::newRow("nothing fits") << repeatedWords(40, "abcdefgh") << 300.0 << 100.0 << 12.0;
    QTest::newRow("empty") << QByteArray() << 1000.0 << 1000.0 << 12.0;
}

} // namespace bounded_fitting_test_local
using namespace bounded_fitting_test_local;

// The bounded search gives the sizes of the search that went one size at a
// time, and stays bounded on texts no box can show.
class BoundedFittingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { FontCharset = 0; }

    void firstFittingSize_data() {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("step");
        QTest::addColumn<int>("steps");
        QTest::addColumn<double>("limit");   // fits at sizes up to this
        QTest::addColumn<double>("size");
        QTest::newRow("fits at the start") << 30.0 << 1.0 << 29 << 40.0 << 30.0;
        QTest::newRow("fits half-way") << 30.0 << 0.5 << 58 << 17.2 << 17.0;
        QTest::newRow("fits one step down") << 30.0 << 1.0 << 29 << 29.0 << 29.0;
        QTest::newRow("fits only at the last") << 30.0 << 1.0 << 29 << 1.0 << 1.0;
        QTest::newRow("fits nowhere: the last") << 30.0 << 1.0 << 29 << 0.0 << 1.0;
        QTest::newRow("no steps") << 8.0 << 1.0 << 0 << 0.0 << 8.0;
        QTest::newRow("quarter steps") << 9.75 << 0.75 << 5 << 7.0 << 6.75;
    }
    void firstFittingSize() {
        QFETCH(double, start);
        QFETCH(double, step);
        QFETCH(int, steps);
        QFETCH(double, limit);
        QFETCH(double, size);
        int tried = 0;
        auto fits = [&](double s) {
            ++tried;
            return s <= limit + 1e-9;
        };
        double stepped = start;
        for (int k = 0; k < steps && !fits(stepped); ++k) stepped -= step;
        QCOMPARE(stepped, size);
        tried = 0;
        QCOMPARE(FirstFittingSize(start, step, steps, fits), size);
        QVERIFY2(tried <= 2 + int(std::ceil(std::log2(steps + 1))), QByteArray::number(tried).constData());
        // Begun at any guess, the search finds the same; begun at the right
        // size (or one below it), it tries three sizes.
        const int right = int(std::lround((start - size) / step));
        for (int guess = -2; guess <= steps + 2; ++guess) {
            tried = 0;
            const double found = FirstFittingSizeNear(start, step, steps, [&] { return guess; }, fits);
            QVERIFY2(found == size, QByteArray::number(guess).constData());
            QVERIFY2(tried <= 2 + 2 * int(std::ceil(std::log2(steps + 2))), QByteArray::number(tried).constData());
            if (right > 1 && right < steps && (guess == right || guess == right - 1))
                QVERIFY2(tried == 3, QByteArray::number(guess).constData());
        }
    }

    // A label shrunk several sizes, and a box fitting of one line, try the
    // start and two sizes beside the fitting one, not a bisection's handful
    // (each size is a font of its own to load).
    void shrinkingTriesFewSizes() {
        Form form("BoundedFittingForm");
        Label stepped(&form, "stepped"), label(&form, "label");
        const QByteArray text = " A rather long quiz title for a small room ";
        for (Label* l : {&stepped, &label}) {
            l->setFontSize(26.25);
            l->setFontBold(true);
            l->setAutoSize(true);
        }
        stepped.setCaption(text);
        while (stepped.Width() > 4000 && stepped.FontSize() > 1) stepped.setFontSize(stepped.FontSize() - 1);
        QVERIFY(stepped.FontSize() < 26.25 - 4);
        const long long before = FitProbeCount();
        QCOMPARE(ShrinkLabelToWidth(&label, text, 4000), stepped.FontSize());
        QVERIFY2(FitProbeCount() - before <= 3, QByteArray::number(FitProbeCount() - before).constData());

        // Every character 8 twips a pixel of the font wide, as a font drawn
        // at whole pixels is.
        class PixelMeasure : public TextMeasure {
        public:
            double px = 0;
            void setBold(bool) override {}
            void setSize(double s) override { px = std::max(1.0, std::round(s * 4 / 3)); }
            double width(const QByteArray& t) override { return t.size() * px * 8; }
            double height(const QByteArray&) override { return px * 15; }
        } m;
        const QByteArray caption = "Pelmanism - One Player";
        const long long boxBefore = FitProbeCount();
        QCOMPARE(FitFontToBox(m, caption, 1500, 200, 7, 1), steppedFitFontToBox(m, caption, 1500, 200, 7));
        QVERIFY2(FitProbeCount() - boxBefore <= 3, QByteArray::number(FitProbeCount() - boxBefore).constData());
    }

    void stepCounts_data() {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("bound");
        QTest::addColumn<int>("downTo");
        QTest::addColumn<int>("whileAbove");
        // 12, 11.5 ... 1: 22 steps to the floor 1; "above 1" stops at 1 too.
        QTest::newRow("half points to 1") << 12.0 << 0.5 << 1.0 << 22 << 22;
        // 10.5 ... 1.5 stays at or above 1 (9 steps); above 1 goes on to 0.5.
        QTest::newRow("half point start") << 10.5 << 1.0 << 1.0 << 9 << 10;
        QTest::newRow("start at the bound") << 2.0 << 0.5 << 2.0 << 0 << 0;
        QTest::newRow("start below") << 1.0 << 1.0 << 2.0 << 0 << 0;
    }
    void stepCounts() {
        QFETCH(double, start);
        QFETCH(double, step);
        QFETCH(double, bound);
        QFETCH(int, downTo);
        QFETCH(int, whileAbove);
        QCOMPARE(StepsDownTo(start, step, bound), downTo);
        QCOMPARE(StepsWhileAbove(start, step, bound), whileAbove);
    }

    void fitFontToBoxAsStepped_data() { boundedTextTable(false); }
    void fitFontToBoxAsStepped() {
        QFETCH(QByteArray, text);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, start);
        PerCharMeasure even;
        QCOMPARE(FitFontToBox(even, text, width, height, start, 1),
                 steppedFitFontToBox(even, text, width, height, start));
        QCOMPARE(FitFontToBox(FontsMeasure(), text, width, height, start, 1),
                 steppedFitFontToBox(FontsMeasure(), text, width, height, start));
    }

    void fitLongTextToBoxAsStepped_data() { boundedTextTable(true); }
    void fitLongTextToBoxAsStepped() {
        QFETCH(QByteArray, text);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, start);
        PerCharMeasure even;
        QCOMPARE(FitLongTextToBox(even, text, width, height, start, 1),
                 steppedFitLongTextToBox(even, text, width, height, start));
        QCOMPARE(FitLongTextToBox(FontsMeasure(), text, width, height, start, 1),
                 steppedFitLongTextToBox(FontsMeasure(), text, width, height, start));
    }

    // 20 MB that no box shows: a few dozen measurements of short pieces.
    void hugeTextIsBounded_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("one word") << QByteArray(20 << 20, 'w');
        QTest::newRow("words") << repeatedWords((20 << 20) / 5, "word");
        QTest::newRow("lines") << QByteArray(20 << 20, 'a').replace(500000, 2, "\r\n");
    }
    void hugeTextIsBounded() {
        QFETCH(QByteArray, text);
        for (TextMeasure* inner : {static_cast<TextMeasure*>(new PerCharMeasure), &FontsMeasure()}) {
            CountingMeasure m(*inner);
            FitFontToBox(m, text, 9000, 3000, 30, 1);
            QVERIFY2(m.calls < 10000, QByteArray::number(m.calls).constData());
            QVERIFY2(m.characters < (2 << 20), QByteArray::number(m.characters).constData());
            CountingMeasure l(*inner);
            QCOMPARE(FitLongTextToBox(l, text, 9000, 3000, 30, 1), 2);
            QVERIFY2(l.calls < 4000, QByteArray::number(l.calls).constData());
            QVERIFY2(l.characters < (2 << 20), QByteArray::number(l.characters).constData());
            if (inner != &FontsMeasure()) delete inner;
        }
    }

    // The fittings measure no more of a text than a label shows of it
    // (codepage::MostShownChars), and fit a long text as its cut.
    void fittingMeasuresWhatShows_data() {
        QTest::addColumn<bool>("longText");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        const qsizetype n = codepage::MostShownChars * 5 / 2;
        const QByteArray narrow(n, 'i'), words = repeatedWords(int(n / 5), "word");
        for (bool longText : {false, true}) {
            const char* fit = longText ? "long text" : "box";
            QTest::newRow(qPrintable(QStringLiteral("%1: one line in a vast box").arg(QLatin1String(fit))))
                << longText << narrow << 1e12 << 1e6;
            QTest::newRow(qPrintable(QStringLiteral("%1: words in a vast box").arg(QLatin1String(fit))))
                << longText << words << 1e9 << 1e9;
            QTest::newRow(qPrintable(QStringLiteral("%1: words in a preview cell").arg(QLatin1String(fit))))
                << longText << words << 3375.0 << 375.0;
            QTest::newRow(qPrintable(QStringLiteral("%1: one word in a preview cell").arg(QLatin1String(fit))))
                << longText << QByteArray(n, 'w') << 3375.0 << 375.0;
        }
    }
    void fittingMeasuresWhatShows() {
        QFETCH(bool, longText);
        QFETCH(QByteArray, text);
        QFETCH(double, width);
        QFETCH(double, height);
        class LongestMeasure : public PerCharMeasure {
        public:
            qsizetype longest = 0;
            double width(const QByteArray& t) override {
                longest = std::max(longest, t.size());
                return PerCharMeasure::width(t);
            }
            double height(const QByteArray& t) override {
                longest = std::max(longest, t.size());
                return PerCharMeasure::height(t);
            }
        };
        auto fit = [&](TextMeasure& m, const QByteArray& t) {
            return longText ? FitLongTextToBox(m, t, width, height, 12, 1) : FitFontToBox(m, t, width, height, 12, 1);
        };
        LongestMeasure whole, cut;
        const int size = fit(whole, text);
        QVERIFY2(whole.longest <= codepage::MostShownChars, QByteArray::number(whole.longest).constData());
        QCOMPARE(size, fit(cut, codepage::shownPart(text)));
    }

    // A one-line label: sizes as stepped; a huge text cut to what shows.
    void labelShrinksAsStepped_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("room");
        QTest::newRow("fits") << QByteArray(" Petit quiz ") << 3000.0;
        QTest::newRow("shrinks") << QByteArray(" A rather long quiz title for a small room ") << 3000.0;
        QTest::newRow("never fits") << FoxSentence + FoxSentence + FoxSentence << 300.0;
        QTest::newRow("2000 characters") << QByteArray(2000, 'm') << 300.0;
        QTest::newRow("2000 that fit") << QByteArray(2000, 'i') << 1e7;
    }
    void labelShrinksAsStepped() {
        QFETCH(QByteArray, text);
        QFETCH(double, room);
        Form form("BoundedFittingForm");
        Label stepped(&form, "stepped"), bisected(&form, "bisected");
        for (Label* l : {&stepped, &bisected}) {
            l->setFontSize(20);
            l->setAutoSize(true);
        }
        stepped.setCaption(text);
        while (stepped.Width() > room && stepped.FontSize() > 1) stepped.setFontSize(stepped.FontSize() - 1);
        QCOMPARE(ShrinkLabelToWidth(&bisected, text, room), stepped.FontSize());
        QCOMPARE(bisected.FontSize(), stepped.FontSize());
        // The label keeps its text; one too wide at every size is cut to
        // the room where it is drawn.
        QCOMPARE(bisected.Caption(), text);
        QCOMPARE(bisected.Clipped(), stepped.Width() > room);
        QVERIFY(!(bisected.Width() > room));
        if (!bisected.Clipped()) QCOMPARE(bisected.Width(), stepped.Width());
    }

    // A label shrunk to a width stops at 7 points, at every size of the
    // form, when its text has several lines, and is cut to the room there;
    // one line keeps shrinking.
    void labelOfSeveralLinesStopsAtTheFloor_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("size");
        const QByteArray wide = "A rather long quiz title for a very small room indeed";
        QTest::newRow("one line") << wide << 1.0 << 0.0;
        QTest::newRow("two lines") << wide + "\nand more" << 1.0 << 7.0;
        QTest::newRow("two CR LF lines at full screen") << wide + "\r\nand more" << 1.6 << 7.0;
    }
    void labelOfSeveralLinesStopsAtTheFloor() {
        QFETCH(QByteArray, text);
        QFETCH(double, scale);
        QFETCH(double, size);
        const double was = LayoutScale;
        LayoutScale = scale;
        Form form("BoundedFittingForm");
        Label label(&form, "label");
        label.setFontSize(20 * scale);
        label.setAutoSize(true);
        const double room = 1500 * scale;
        const double got = ShrinkLabelToWidth(&label, text, room);
        LayoutScale = was;
        QCOMPARE(label.Caption(), text);
        QVERIFY(!(label.Width() > room));
        if (size > 0) {
            QCOMPARE(got, size);
            QVERIFY(label.Clipped());
        } else {
            QVERIFY(got < 7);
        }
    }

    // A text cut at the fitted bound of its room fits and shows as the
    // whole text does.
    void cutAtTheFittedBoundShowsTheSame_data() {
        QTest::addColumn<qsizetype>("length");
        QTest::addColumn<double>("room");
        QTest::newRow("1500 in a narrow room") << qsizetype(1500) << 1500.0;
        QTest::newRow("40000 in a title's room") << qsizetype(40000) << 3775.0;
        QTest::newRow("1 MB in a title's room") << qsizetype(1 << 20) << 3775.0;
        QTest::newRow("1 MB in a full-screen room") << qsizetype(1 << 20) << 90000.0;
        QTest::newRow("30000 that fit") << qsizetype(30000) << 1e9;
    }
    void cutAtTheFittedBoundShowsTheSame() {
        QFETCH(qsizetype, length);
        QFETCH(double, room);
        QByteArray text;
        while (text.size() < length) text += "Capitals and rivers of Europe ";
        text.truncate(length);
        Form form("BoundedFittingForm");
        Label whole(&form, "whole"), cut(&form, "cut");
        for (Label* l : {&whole, &cut}) {
            l->setFontSize(15.75);
            l->setFontBold(true);
            l->setAutoSize(true);
        }
        const double wholeSize = ShrinkLabelToWidth(&whole, text, room);
        QCOMPARE(ShrinkLabelToWidth(&cut, text.left(FittedLineBound(room)), room), wholeSize);
        QCOMPARE(whole.Caption(), text);
        QCOMPARE(cut.Clipped(), whole.Clipped());
        QCOMPARE(cut.Width(), whole.Width());
    }

    void hugeLabelTextIsCutWhereDrawn() {
        const QByteArray title = " " + QByteArray(20 << 20, 'T') + " ";
        Form form("BoundedFittingForm");
        Label label(&form, "title");
        label.setFontSize(14);
        label.setAutoSize(true);
        const long long before = FitProbeCount();
        QCOMPARE(ShrinkLabelToWidth(&label, title, 4000), 1.0);
        QVERIFY(FitProbeCount() - before <= 6);
        QCOMPARE(label.Caption(), title);
        QVERIFY(label.Clipped());
        QCOMPARE(label.Width(), 4000.0);
    }

    // A label fitted to a box and left to size itself, as the forms do it:
    // a text that fits nowhere is cut to the box where it is drawn, and the
    // label never grows past the box; a later fitting that fits, or a new
    // text, frees it again. The caption is always the text.
    void fittedLabelKeepsToItsBox_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("fits");
        QByteArray words;
        while (words.size() < 70000) words += "grandmother ";
        QTest::newRow("a short text") << QByteArray("a small cake") << true;
        QTest::newRow("70,000 characters of words") << words << false;
        QTest::newRow("one word of 70,000 characters") << QByteArray(70000, 'w') << false;
        QTest::newRow("lines") << QByteArray("line\r\n").repeated(3000) << false;
    }
    void fittedLabelKeepsToItsBox() {
        QFETCH(QByteArray, text);
        QFETCH(bool, fits);
        Form form("BoundedFittingForm");
        Label label(&form, "label");
        const double boxWidth = 3375, boxHeight = 375;
        auto fit = [&](const QByteArray& t, double w, double h) {
            label.setCaption(t);
            label.setWordWrap(true);
            label.setAutoSize(true);
            label.setWidth(w - 120);
            label.setFontSize(FitFontToBox(t, w - 180, h, 12, 1));
            label.setWidth(w - 120);
        };
        fit(text, boxWidth, boxHeight);
        QCOMPARE(label.Caption(), text);
        QCOMPARE(label.Clipped(), !fits);
        QVERIFY2(!(label.Height() > boxHeight), qPrintable(QString::number(label.Height())));
        // Nothing more changes that: another fitting, a wider label.
        (void)FitFontToBox("another text", 2000, 400, 12, 1);
        label.setWidth(boxWidth - 60);
        QVERIFY(!(label.Height() > boxHeight));
        // The same text in a box where it fits, and a new text, go free.
        fit(text, 1e7, 1e7);
        QVERIFY(!label.Clipped());
        fit(text, boxWidth, boxHeight);
        fit("a small cake", boxWidth, boxHeight);
        QVERIFY(!label.Clipped());
        QCOMPARE(label.MostLines(), 0);
    }

    // A text that shows whole in its box at some size fits there, even
    // where its one line at the start size is taller than the fitting's
    // share of a flat box: the label showing it is never held, and draws
    // every line. A text that shows whole at no size is held.
    void aTextThatShowsWholeSomewhereIsNotHeld_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("start");
        QTest::addColumn<bool>("wrapped");
        QTest::addColumn<bool>("fits");
        QTest::newRow("a short answer in a flat slot") << QByteArray("2") << 4425.0 << 380.0 << 14.0 << true << true;
        QTest::newRow("two words in a flat slot") << QByteArray("two apples") << 4425.0 << 380.0 << 14.0 << true
                                                  << true;
        QTest::newRow("a tile's caption in its band") << QByteArray("Flashcards") << 1782.0 << 181.0 << 12.0 << false
                                                      << true;
        QTest::newRow("lines, more than the box holds at any size")
            << QByteArray("line\r\n").repeated(3000) << 4425.0 << 380.0 << 14.0 << true << false;
    }
    void aTextThatShowsWholeSomewhereIsNotHeld() {
        QFETCH(QByteArray, text);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, start);
        QFETCH(bool, wrapped);
        QFETCH(bool, fits);
        Form form("BoundedFittingForm");
        Label label(&form, "label");
        label.setCaption(text);
        label.setWordWrap(wrapped);
        label.setAutoSize(true);
        if (wrapped) label.setWidth(width);
        label.setFontSize(FitFontToBox(text, width, height, start, 1));
        QCOMPARE(label.Caption(), text);
        QCOMPARE(label.Clipped(), !fits);
        if (!fits) return;
        // Every line is drawn: the label is as tall as all of them.
        const QStringList lines = label.drawnLines();
        QCOMPARE(lines.join(QString()).remove(QLatin1Char(' ')),
                 QString::fromLatin1(text).remove(QLatin1Char(' ')));
        QCOMPARE(label.Height(), pxToTwips(double(lines.size()) * textmetrics::lineHeightPx(label.qfont())));
    }

    // A field may hold line breaks. Laid out as the forms lay out a fitted
    // text (word-wrapped, sizing itself, a little narrower than its box), a
    // text of several lines is made small enough to show every line inside
    // the box, but never smaller than 7 points at design size (scaled with
    // the layout): lines that do not fit there are cut after the last whole
    // line the box holds, so that six lines and twenty look alike. A
    // one-line text narrow enough keeps the start size, even where its line
    // is taller than the fitting's share of a flat box.
    void linesOfAFieldShowInsideTheBox_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("whole");   // else it is cut after its last whole line
        QByteArray six = "big\ndog\nred\nsun\nhat\ncup", twenty;
        for (int i = 1; i <= 20; ++i) twenty += (i > 1 ? "\n" : "") + QByteArray("line ") + QByteArray::number(i);
        QTest::newRow("one letter in a flat slot") << QByteArray("2") << 4425.0 << 380.0 << 14.0 << 1.0 << 14 << true;
        QTest::newRow("one letter in a flatter slot") << QByteArray("2") << 4425.0 << 300.0 << 14.0 << 1.0 << 14
                                                      << true;
        QTest::newRow("a word in a tile's band") << QByteArray("Flashcards") << 1782.0 << 181.0 << 12.0 << 1.0 << 12
                                                 << true;
        QTest::newRow("two lines in a flat slot") << QByteArray("big\ndog") << 4425.0 << 380.0 << 14.0 << 1.0 << 7
                                                  << true;
        QTest::newRow("three lines in a flat slot") << QByteArray("one\ntwo\nthree") << 4425.0 << 380.0 << 14.0 << 1.0
                                                    << 7 << false;
        QTest::newRow("six lines in a flat slot") << six << 4425.0 << 380.0 << 14.0 << 1.0 << 7 << false;
        QTest::newRow("twenty lines in a flat slot") << twenty << 4425.0 << 380.0 << 14.0 << 1.0 << 7 << false;
        QTest::newRow("three lines in a cell") << QByteArray("one\ntwo\nthree") << 3495.0 << 750.0 << 20.0 << 1.0
                                               << 10 << true;
        QTest::newRow("six lines in a row") << six << 4305.0 << 495.0 << 12.0 << 1.0 << 7 << false;
        QTest::newRow("six CR LF lines at full screen")
            << QByteArray("big\r\ndog\r\nred\r\nsun\r\nhat\r\ncup") << 6900.0 << 790.0 << 19.0 << 1.6 << 7 << false;
        QTest::newRow("six lines in a card") << six << 4425.0 << 2400.0 << 14.0 << 1.0 << 14 << true;
        QTest::newRow("twenty lines in a card") << twenty << 4425.0 << 2400.0 << 14.0 << 1.0 << 7 << false;
        // Full screen shows every line the larger card holds at 7 points.
        QTest::newRow("twenty lines in a card at full screen") << twenty << 7080.0 << 3840.0 << 22.0 << 1.6 << 7
                                                               << true;
        QTest::newRow("twenty lines in a flat slot at full screen")
            << twenty << 7080.0 << 608.0 << 22.0 << 1.6 << 7 << false;
        QTest::newRow("a start below the floor is kept") << six << 4425.0 << 380.0 << 6.0 << 1.0 << 6 << false;
        QTest::newRow("lines that wrap") << QByteArray("the big dog\nsat on a red mat in the sun\nand ate a cake")
                                         << 2000.0 << 900.0 << 14.0 << 1.0 << 8 << true;
        QTest::newRow("lines that wrap, ended by lone CRs")
            << QByteArray("the big dog\rsat on a red mat in the sun\rand ate a cake") << 2000.0 << 900.0 << 14.0 << 1.0
            << 8 << true;
    }
    void linesOfAFieldShowInsideTheBox() {
        QFETCH(QByteArray, text);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, start);
        QFETCH(double, scale);
        QFETCH(int, size);
        QFETCH(bool, whole);
        const double was = LayoutScale;
        LayoutScale = scale;
        Form form("BoundedFittingForm");
        Label label(&form, "label");
        label.setCaption(text);
        label.setWordWrap(true);
        label.setAutoSize(true);
        label.setWidth(width - 120);
        const int fitted = FitFontToBox(text, width - 180, height, start, 1);
        LayoutScale = was;
        label.setFontSize(fitted);
        label.setWidth(width - 120);
        QCOMPARE(fitted, size);
        QCOMPARE(label.Clipped(), !whole);
        const QStringList lines = label.drawnLines();
        const int lh = textmetrics::lineHeightPx(label.qfont());
        if (!whole) {
            // Cut after the last whole line the box holds: the label is no
            // taller than the box and draws whole lines only.
            QVERIFY2(!(label.Height() > height), qPrintable(QString::number(label.Height())));
            QVERIFY(label.MostLines() >= 1);
            QCOMPARE(label.MostLines(), int(std::floor(height / pxToTwips(lh))));
            QCOMPARE(label.Height(), pxToTwips(double(label.MostLines()) * lh));
            return;
        }
        // Every line is drawn, and all of them lie inside the box.
        QString all = QString::fromLatin1(text);
        all.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).remove(QLatin1Char(' '));
        QCOMPARE(lines.join(QString()).remove(QLatin1Char(' ')), all);
        const double drawn = pxToTwips(double(lines.size()) * lh);
        QCOMPARE(label.Height(), drawn);
        if (text.contains('\n'))
            QVERIFY2(!(drawn > height), qPrintable(QStringLiteral("%1 lines at %2 take %3 of %4")
                                                       .arg(lines.size()).arg(fitted).arg(drawn).arg(height)));
        for (const QString& l : lines)
            QVERIFY(!(pxToTwips(std::ceil(textmetrics::widthPx(label.qfont(), l) - 0.01)) > label.Width()));
    }

    // The fitting of a text of several lines agrees with the search that
    // went one size at a time, at design size and full screen, tries few
    // sizes (each a font of its own to load), and on a field of very many
    // lines measures only what the box can hold.
    void linesFitAsStepped_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("start");
        QByteArray twenty;
        for (int i = 1; i <= 20; ++i) twenty += (i > 1 ? "\n" : "") + QByteArray("line ") + QByteArray::number(i);
        QTest::newRow("two lines in a flat slot") << QByteArray("big\ndog") << 4425.0 << 380.0 << 14.0;
        QTest::newRow("three lines in a cell") << QByteArray("one\ntwo\nthree") << 3495.0 << 750.0 << 20.0;
        QTest::newRow("six lines in a card") << QByteArray("big\ndog\nred\nsun\nhat\ncup") << 4425.0 << 2400.0 << 28.0;
        QTest::newRow("twenty lines in a page") << twenty << 9000.0 << 7000.0 << 30.0;
        QTest::newRow("lines that wrap") << QByteArray("the big dog\nsat on a red mat in the sun\nand ate a cake")
                                         << 2000.0 << 900.0 << 14.0;
        QTest::newRow("lines that wrap, ended by lone CRs")
            << QByteArray("the big dog\rsat on a red mat in the sun\rand ate a cake") << 2000.0 << 900.0 << 14.0;
        // The box holds exactly the lines the words wrap into at the floor.
        QTest::newRow("a heading over a paragraph") << "Note:\n" + repeatedWords(60, "word") << 4425.0 << 750.0
                                                    << 14.0;
        QTest::newRow("a long word on a line") << QByteArray("a\ninternationalisation\nb") << 1500.0 << 2000.0 << 24.0;
        QTest::newRow("empty lines") << QByteArray("\n\n\n") << 2000.0 << 1500.0 << 24.0;
    }
    void linesFitAsStepped() {
        QFETCH(QByteArray, text);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, start);
        const double was = LayoutScale;
        for (double scale : {1.0, 1.6}) {
            LayoutScale = scale;
            PerCharMeasure even;
            QCOMPARE(FitFontToBox(even, text, width * scale, height * scale, start * scale, 1),
                     steppedFitFontToBox(even, text, width * scale, height * scale, start * scale));
            const int stepped =
                steppedFitFontToBox(FontsMeasure(), text, width * scale, height * scale, start * scale);
            const long long before = FitProbeCount();
            QCOMPARE(FitFontToBox(FontsMeasure(), text, width * scale, height * scale, start * scale, 1), stepped);
            // The start, and a guess from the height and widths there with a
            // size or two beside it, not a bisection over every half point.
            QVERIFY2(FitProbeCount() - before <= 5, QByteArray::number(FitProbeCount() - before).constData());
        }
        LayoutScale = was;
    }

    void manyLinesAreBounded_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("20,000 short lines") << QByteArray("ab\n").repeated(20000);
        QTest::newRow("200,000 lone LFs") << "w" + QByteArray(200000, '\n') + "w";
        QTest::newRow("200,000 CR LF lines") << QByteArray("line\r\n").repeated(200000);
    }
    void manyLinesAreBounded() {
        QFETCH(QByteArray, text);
        for (TextMeasure* inner : {static_cast<TextMeasure*>(new PerCharMeasure), &FontsMeasure()}) {
            CountingMeasure m(*inner);
            QCOMPARE(FitFontToBox(m, text, 4425, 2400, 14, 1), 7);
            QVERIFY2(m.calls < 200, QByteArray::number(m.calls).constData());
            QVERIFY2(m.characters < 20000, QByteArray::number(m.characters).constData());
            if (inner != &FontsMeasure()) delete inner;
        }
    }
};
QL_REGISTER_TEST(BoundedFittingTest)
#include "BoundedFittingTest.moc"
