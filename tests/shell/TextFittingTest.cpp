#include "common/TestRegistry.h"
#include "shell/ModuleState.h"
#include "shell/TextFitting.h"
#include <QTest>

namespace {

// Every character 10 twips wide per point; a line 20 twips high per point.
// Simple enough to follow the search by hand.
class EvenMeasure : public TextMeasure {
public:
    double size = 0;
    bool bold = false;
    int rounds = 0;
    QList<QByteArray> measured;
    void setBold(bool b) override { bold = b; }
    void setSize(double points) override {
        size = points;
        ++rounds;
    }
    double width(const QByteArray& text) override {
        measured << text;
        return text.size() * size * 10;
    }
    double height(const QByteArray&) override { return size * 20; }
};

} // namespace

// The fitting searches on a measure that can be followed by hand, and lower case.
class TextFittingTest : public QObject {
    Q_OBJECT
private slots:
    void fitFontToBox_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("start");
        QTest::addColumn<int>("size");

        // 7 characters at 12 pt: 840 < 900, whatever the height.
        QTest::newRow("fits at the start size") << QByteArray("abc def") << 1000.0 << 0.0 << 12.0 << 12;
        // 100 twips per point against 990: first fits at 9.5, which rounds to 10.
        QTest::newRow("fit at 9.5 returns 10") << QByteArray("abcdefghij") << 1100.0 << 1000.0 << 12.0 << 10;
        // against 900: 9 pt is not below it, 8.5 is; 8.5 rounds to 8.
        QTest::newRow("fit at 8.5 returns 8") << QByteArray("abcdefghij") << 1000.0 << 1000.0 << 12.0 << 8;
        QTest::newRow("fit at 11.5 returns 12") << QByteArray("abcdefghij") << 1300.0 << 1000.0 << 14.0 << 12;
        // Two lines of 9 characters fit the width at 9 pt; 2 x 20 x 9 = 360
        // also fits 90 per cent of 1000.
        QTest::newRow("two lines fit") << QByteArray("aaaaaaaa bbbbbbbb") << 1000.0 << 1000.0 << 9.0 << 9;
        // ... but not 90 per cent of 333 (299.7): each 0.5 point costs until 7.
        QTest::newRow("two lines too high") << QByteArray("aaaaaaaa bbbbbbbb") << 1000.0 << 333.0 << 9.0 << 7;
        // A line ends at the last space that still fits: at 7 pt "aa bb cc dd "
        // (840) is the first line and "ee ff" the second.
        QTest::newRow("three lines") << QByteArray("aa bb cc dd ee ff") << 1000.0 << 1000.0 << 7.0 << 7;
        QTest::newRow("box of width 0 stops at the floor") << QByteArray("abc") << 0.0 << 1000.0 << 12.0 << 1;
        QTest::newRow("empty text in no box") << QByteArray("") << 0.0 << 0.0 << 12.0 << 1;
        QTest::newRow("too high for any size") << QByteArray("aaaa bbbb") << 100.0 << 0.0 << 12.0 << 1;
    }
    void fitFontToBox() {
        QFETCH(QByteArray, text);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, start);
        QFETCH(int, size);
        EvenMeasure m;
        QCOMPARE(FitFontToBox(m, text, width, height, start, 0), size);
    }

    void boldAndHiddenLetters() {
        EvenMeasure m;
        FitFontToBox(m, QByteArray("\x0c\x0c" "a"), 10000, 1000, 10, 1);
        QVERIFY(m.bold);
        QCOMPARE(m.measured.first(), QByteArray("XXa"));
        for (const QByteArray& t : m.measured) QVERIFY(!t.contains('\x0c'));
    }

    void floorStopsTheSearch() {
        EvenMeasure m;
        QCOMPARE(FitFontToBox(m, "abc", 0, 0, 12, 0), 1);
        // 12, 11.5, ..., 1: no room at all points the search to the last
        // sizes at once (1.5 does not fit either): 2 sizes tried and the one
        // taken, where a bisection tries 6.
        QCOMPARE(m.rounds, 3);
        QCOMPARE(m.size, 1.0);
    }

    void fitLongTextToBox_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("start");
        QTest::addColumn<int>("size");
        // sizes tried by the bisection, and the one taken
        QTest::addColumn<int>("rounds");

        QTest::newRow("never fits: size 2") << QByteArray("aa bb cc dd") << 0.0 << 0.0 << 12.0 << 2 << 7;
        QTest::newRow("start 2: one round") << QByteArray("aa bb cc dd") << 0.0 << 0.0 << 2.0 << 2 << 1;
        // The window ends at the last letter; the scan starts inside the first
        // word and finds no space, so the size falls to 2 however wide the box.
        QTest::newRow("two words go down to 2") << QByteArray("hello world") << 100000.0 << 100000.0 << 12.0 << 2 << 7;
        QTest::newRow("three words fit at once") << QByteArray("aa bb cc") << 100000.0 << 100000.0 << 12.0 << 12 << 2;
        // No blank at all: nothing to break at.
        QTest::newRow("one word") << QByteArray("internationalisation") << 100000.0 << 100000.0 << 12.0 << 2 << 7;
        QTest::newRow("leading blanks") << QByteArray("   abc") << 100000.0 << 100000.0 << 4.0 << 2 << 4;
        // 12 words of 4 letters against 950: one word a line (12 lines) down
        // to 9.5 pt, two from 9 pt (6 lines); 6 lines of 150 fit 900 at
        // 7.5 pt, which rounds to 8.
        QTest::newRow("height decides") << QByteArray("abcd abcd abcd abcd abcd abcd abcd abcd abcd abcd abcd abcd")
                                        << 1000.0 << 1000.0 << 12.0 << 8 << 7;
    }
    void fitLongTextToBox() {
        QFETCH(QByteArray, text);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, start);
        QFETCH(int, size);
        QFETCH(int, rounds);
        EvenMeasure m;
        QCOMPARE(FitLongTextToBox(m, text, width, height, start, 0), size);
        QCOMPARE(m.rounds, rounds);
    }

    void longTextLinesStayInTheirWindow() {
        // 60 words of 4 letters: 300 characters. Every measured line is
        // shorter than the window of 150 characters.
        QByteArray t;
        for (int i = 0; i < 60; ++i) t += (i ? " " : "") + QByteArray("word");
        EvenMeasure m;
        const int size = FitLongTextToBox(m, t, 1000000, 1000000, 10, 0);
        QCOMPARE(size, 10);
        int longest = 0;
        for (const QByteArray& line : m.measured) longest = std::max<int>(longest, line.size());
        QVERIFY(longest <= 150);
        QVERIFY(longest >= 140);
    }

    void lowerCase_data() {
        QTest::addColumn<int>("charset");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("lower");
        QTest::newRow("Polish A ogonek") << 238 << QByteArray("\xA5") << QByteArray("\xB9");
        QTest::newRow("Polish L stroke") << 238 << QByteArray("\xA3") << QByteArray("\xB3");
        QTest::newRow("Polish Z acute") << 238 << QByteArray("\x8F") << QByteArray("\x9F");
        QTest::newRow("Polish Z dot") << 238 << QByteArray("\xAF") << QByteArray("\xBF");
        QTest::newRow("Polish z acute stays") << 238 << QByteArray("\x9F") << QByteArray("\x9F");
        QTest::newRow("Polish other capitals") << 238 << QByteArray("\xC6\xCA\xD1\xD3\x8C") << QByteArray("\xE6\xEA\xF1\xF3\x9C");
        QTest::newRow("Polish word") << 238 << QByteArray("\xA3\xD3" "D\xAF") << QByteArray("\xB3\xF3" "d\xBF");
        QTest::newRow("Western accents") << 0 << QByteArray("\xC9T\xC9 \xC0") << QByteArray("\xE9t\xE9 \xE0");
        QTest::newRow("Western Y diaeresis") << 0 << QByteArray("\x9F") << QByteArray("\xFF");
        QTest::newRow("plain") << 0 << QByteArray("Hello World") << QByteArray("hello world");
    }
    void lowerCase() {
        QFETCH(int, charset);
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, lower);
        // The file's label language decides, the interface set the other way.
        const int saved = FontCharset;
        const long savedLabels = FileLabelBase;
        FileLabelBase = charset == 238 ? 600 : 0;
        FontCharset = charset == 238 ? 0 : 238;
        const QByteArray got = LowerCaseText(text);
        FontCharset = saved;
        FileLabelBase = savedLabels;
        QCOMPARE(got, lower);
    }
};
QL_REGISTER_TEST(TextFittingTest)
#include "TextFittingTest.moc"
