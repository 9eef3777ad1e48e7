#include "common/TestRegistry.h"
#include "mixgap/GapFillRules.h"
#include "platform/Basic.h"
#include "shell/ModuleState.h"
#include "shell/TextFitting.h"
#include <QTest>

using namespace gapfill;
using gapprep::PreparedText;

// Named: the test class keeps members of these types, which a unity batch
// would otherwise warn about as internal-linkage subobjects.
namespace gap_fill_rules_test_local {

// Every character is 10 twips per point wide; "X" is 20 twips per point high.
class FakeMeasurer : public Measurer {
public:
    double width(const QByteArray& text, double points) override { return text.size() * points * 10; }
    double height(const QByteArray&, double points) override { return points * 20; }
};

PreparedText workedExample() {
    std::vector<QByteArray> words{QByteArray(), "The", "big", "house|vbCrLf|", "was", "unhappy."};
    std::vector<QByteArray> texts(61);
    std::vector<int> positions(61, 0);
    texts[1] = "big++";
    positions[1] = 2;
    texts[2] = "++house";
    positions[2] = 3;
    texts[3] = "un|gapleft|happy|gapright|.";
    positions[3] = 5;
    return gapprep::PrepareGapText(words, 5, texts, positions, 0);
}

FlowInput inputFor(const PreparedText& t, double canvasWidth, double canvasHeight = 5000) {
    FakeMeasurer m;
    FlowInput in;
    in.text = &t;
    in.solved = QList<bool>(t.wordCount() + 1, false);
    in.fontSize = 10;
    in.longestGapText = LongestGapText(t, 10, m);
    in.canvasWidth = canvasWidth;
    in.canvasHeight = canvasHeight;
    return in;
}

QList<FlowItem> itemsOf(const FlowResult& r, FlowItem::Kind kind) {
    QList<FlowItem> out;
    for (const FlowItem& it : r.items)
        if (it.kind == kind) out << it;
    return out;
}

PreparedText fourGaps() {
    std::vector<QByteArray> words{QByteArray(), "one", "two", "three", "four", "five"};
    std::vector<QByteArray> texts(61);
    std::vector<int> positions(61, 0);
    for (int i = 1; i <= 4; ++i) {
        texts[size_t(i)] = words[size_t(i)];
        positions[size_t(i)] = i;
    }
    return gapprep::PrepareGapText(words, 5, texts, positions, 0);
}

QByteArray lower(const QByteArray& s) { return LowerCaseText(s); }

// `letters` letters, not one word of the language.
QByteArray longWord(int letters) {
    QByteArray w;
    for (int i = 0; i < letters; ++i) w += char('a' + (i * 7) % 26);
    return w;
}

// A short text with a short gap before a gap on a word of `letters`
// letters; `gapText` marks that gap (the word itself, or a part of it).
PreparedText longGapText(const QByteArray& word, const QByteArray& gapText) {
    std::vector<QByteArray> words{QByteArray(), "The", "hill", "was", word, "today."};
    std::vector<QByteArray> texts(61);
    std::vector<int> positions(61, 0);
    texts[1] = "hill";
    positions[1] = 2;
    texts[2] = gapText;
    positions[2] = 4;
    return gapprep::PrepareGapText(words, 5, texts, positions, 0);
}

// `lines` lines of `perLine` words each, the first word a gap.
PreparedText linesOfWords(int lines, int perLine) {
    std::vector<QByteArray> words(1);
    std::vector<QByteArray> texts(61);
    std::vector<int> positions(61, 0);
    for (int l = 0; l < lines; ++l)
        for (int w = 1; w <= perLine; ++w) words.push_back(w == perLine ? "line|vbCrLf|" : "word");
    texts[1] = "word";
    positions[1] = 1;
    return gapprep::PrepareGapText(words, int(words.size()) - 1, texts, positions, 0);
}

// The layout as it was: a point smaller at a time from the start while the
// canvas would pass its limit. A size fits when the layout keeps it.
FlowResult steppedFlow(FlowInput in, Measurer& m) {
    for (;;) {
        const FlowResult r = FlowGapText(in, m);
        if (r.fontSize == in.fontSize) return r;
        in.fontSize -= 1;
    }
}

} // namespace gap_fill_rules_test_local
using namespace gap_fill_rules_test_local;

class GapFillRulesTest : public QObject {
    Q_OBJECT
private slots:
    // The worked example drawn: numbers, boxes as wide as the widest gap
    // text, the text around a part-word box, the line end after the run.
    void workedExampleFlows() {
        const PreparedText t = workedExample();
        FakeMeasurer m;
        QCOMPARE(LongestGapText(t, 10, m), QByteArray("big house"));
        const FlowResult r = FlowGapText(inputFor(t, 3000), m);
        const QList<FlowItem> boxes = itemsOf(r, FlowItem::Box);
        const QList<FlowItem> numbers = itemsOf(r, FlowItem::Number);
        const QList<FlowItem> texts = itemsOf(r, FlowItem::Text);
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(numbers.size(), 2);
        QCOMPARE(numbers[0].text, QByteArray("(1)"));
        QCOMPARE(numbers[1].text, QByteArray("(2)"));
        // "The " at 120, then "(1)" 30 further on, then the box.
        QCOMPARE(texts[0].text, QByteArray("The"));
        QCOMPARE(numbers[0].x, 550.0);
        QCOMPARE(boxes[0].x, 760.0);
        QCOMPARE(boxes[0].y, 120.0);
        QCOMPARE(boxes[0].width, 900.0);
        QCOMPARE(boxes[1].width, 900.0);
        QCOMPARE(boxes[0].height, 200.0);
        // The run's line end: "was" starts the next line, 1.3 x 200 lower.
        QCOMPARE(texts[1].text, QByteArray("was"));
        QCOMPARE(texts[1].x, 120.0);
        QCOMPARE(texts[1].y, 380.0);
        // "un" (2) [box] "."
        QCOMPARE(texts[2].text, QByteArray("un"));
        QCOMPARE(numbers[1].x, texts[2].x + 200 + 30);
        QCOMPARE(boxes[1].x, texts[2].x + 200 + 180 + 60);
        QCOMPARE(texts[3].text, QByteArray("."));
        QCOMPARE(texts[3].x, boxes[1].x + 900);
        QCOMPARE(boxes[1].word, 4);
        QCOMPARE(r.endY, 380.0);
        QVERIFY(!r.grew);
    }

    // A box is its text's width and the room its frame and margins need:
    // what follows moves on by as much, and a gap that fits only without
    // that room goes to the next line.
    void boxRoomWidensEveryBox() {
        const PreparedText t = workedExample();
        FakeMeasurer m;
        FlowInput in = inputFor(t, 3000);
        in.boxRoom = 90;
        FlowResult r = FlowGapText(in, m);
        QList<FlowItem> boxes = itemsOf(r, FlowItem::Box);
        const QList<FlowItem> texts = itemsOf(r, FlowItem::Text);
        QCOMPARE(boxes[0].width, 990.0);
        QCOMPARE(boxes[1].width, 990.0);
        QCOMPARE(texts[3].text, QByteArray("."));
        QCOMPARE(texts[3].x, boxes[1].x + 990);
        // Right limit 1700: "The " ends at 520 and the gap needs 1140, or 1230 with the room.
        in = inputFor(t, 2060);
        boxes = itemsOf(FlowGapText(in, m), FlowItem::Box);
        QCOMPARE(boxes[0].y, 120.0);
        in.boxRoom = 90;
        boxes = itemsOf(FlowGapText(in, m), FlowItem::Box);
        QCOMPARE(boxes[0].y, 380.0);
    }

    // A box is the line's height and the room its frame and margins need,
    // half of it above the line, so that its text stands on the line.
    void boxHeightRoomHoldsTheWholeLine() {
        const PreparedText t = workedExample();
        FakeMeasurer m;
        FlowInput in = inputFor(t, 3000);
        in.boxHeightRoom = 90;
        const FlowResult r = FlowGapText(in, m);
        const QList<FlowItem> boxes = itemsOf(r, FlowItem::Box);
        QCOMPARE(boxes.size(), 2);
        for (const FlowItem& b : boxes) QCOMPARE(b.height, 200.0 + 90);
        QCOMPARE(boxes[0].y, 120.0 - 45);
        QCOMPARE(boxes[1].y, 380.0 - 45);
        // The lines keep their pitch: the text after the run's line end.
        QCOMPARE(itemsOf(r, FlowItem::Text)[1].y, 380.0);
    }

    // A gap that does not fit takes its number and text with it to the next line.
    void gapBreaksWithItsNumber() {
        const PreparedText t = workedExample();
        FakeMeasurer m;
        // Right limit 1500: "The " ends at 520, the gap needs 1140 more.
        const FlowResult r = FlowGapText(inputFor(t, 1860), m);
        const QList<FlowItem> boxes = itemsOf(r, FlowItem::Box);
        const QList<FlowItem> numbers = itemsOf(r, FlowItem::Number);
        QCOMPARE(numbers[0].x, 150.0);
        QCOMPARE(numbers[0].y, 380.0);
        QCOMPARE(boxes[0].y, 380.0);
        QCOMPARE(boxes[0].x, 360.0);
    }

    // Every box is as wide as the widest gap text while that fits a line;
    // a wider one is cut to what the line leaves beside the box's number
    // and the texts around it, so no box, and no caret in it, runs past
    // the canvas; but never below two letters, however little room the
    // texts around it leave.
    void boxesKeepToTheLine_data() {
        QTest::addColumn<QByteArray>("word");
        QTest::addColumn<QByteArray>("gapText");
        const QByteArray huge = longWord(1100);
        QTest::newRow("short gaps") << QByteArray("house") << QByteArray("house");
        QTest::newRow("gap word of 1100 letters") << huge << huge;
        QTest::newRow("1100 letters inside a word")
            << "un" + huge + "ly" << "un|gapleft|" + huge + "|gapright|ly";
        // The letters around the gap fill the line: the box still takes two.
        const QByteArray side = longWord(12);
        QTest::newRow("texts around the gap fill the line")
            << side + "happy" + side << side + "|gapleft|happy|gapright|" + side;
    }
    void boxesKeepToTheLine() {
        QFETCH(QByteArray, word);
        QFETCH(QByteArray, gapText);
        const PreparedText t = longGapText(word, gapText);
        QCOMPARE(t.gaps.size(), 2);
        FakeMeasurer m;
        FlowInput in = inputFor(t, 3000);
        in.boxRoom = 90;
        const double right = in.canvasWidth - 360;
        const double full = m.width(in.longestGapText, 10) + in.boxRoom;
        const FlowResult r = FlowGapText(in, m);
        const QList<FlowItem> boxes = itemsOf(r, FlowItem::Box);
        QCOMPARE(boxes.size(), 2);
        const bool fits = full < right - 120 - 400;
        const double twoLetters = m.width("XX", 10) + in.boxRoom;
        const QList<FlowItem> numbers = itemsOf(r, FlowItem::Number);
        QCOMPARE(numbers.size(), 2);
        for (qsizetype i = 0; i < boxes.size(); ++i) {
            const FlowItem& b = boxes[i];
            const double after = m.width(t.textAfter.value(b.word), 10);
            const double around =
                numbers[i].width + 60 + m.width(t.textBefore.value(b.word), 10) + after;
            if (right - 120 - around < twoLetters) {
                // No room beside its texts: two letters wide, past the line.
                QCOMPARE(b.width, twoLetters);
                continue;
            }
            QVERIFY2(b.x >= 120 && b.x + b.width + after < right,
                     qPrintable(QStringLiteral("box of word %1 at %2, %3 wide, before %4")
                                    .arg(b.word)
                                    .arg(b.x)
                                    .arg(b.width)
                                    .arg(right)));
            if (fits) {
                QCOMPARE(b.width, full);
            } else {
                // Cut to what its line leaves: it ends there, to a twip.
                QVERIFY(b.width < full);
                QVERIFY(b.x + b.width + after >= right - 1.5);
            }
        }
    }

    void solvedGapPrintsItsAnswerInTheMarkingColour() {
        const PreparedText t = workedExample();
        FakeMeasurer m;
        FlowInput in = inputFor(t, 3000);
        in.solved[2] = true;
        const FlowResult r = FlowGapText(in, m);
        QCOMPARE(itemsOf(r, FlowItem::Box).size(), 1);
        const QList<FlowItem> numbers = itemsOf(r, FlowItem::Number);
        // Numbers stay in text order when a gap is solved.
        QCOMPARE(numbers[0].text, QByteArray("(1)"));
        QCOMPARE(numbers[1].text, QByteArray("(2)"));
        bool found = false;
        for (const FlowItem& it : itemsOf(r, FlowItem::Text))
            if (it.text == "big house") {
                found = true;
                QVERIFY(it.solvedColour);
                QCOMPARE(it.x, numbers[0].x - 30 + 180 + 60);
            }
        QVERIFY(found);
    }

    void canvasGrowsAndFontDropsPastTheLimit() {
        std::vector<QByteArray> words(1);
        std::vector<QByteArray> texts(61);
        std::vector<int> positions(61, 0);
        for (int i = 1; i <= 40; ++i) words.push_back("line|vbCrLf|");
        texts[1] = "line";
        positions[1] = 1;
        const PreparedText t = gapprep::PrepareGapText(words, 40, texts, positions, 0);
        FakeMeasurer m;
        FlowInput in = inputFor(t, 5000, 1000);
        FlowResult r = FlowGapText(in, m);
        QVERIFY(r.grew);
        QCOMPARE(r.fontSize, 10.0);
        // Grown in steps of 120 until the last line fits.
        QCOMPARE(int(r.canvasHeight - 1000) % 120, 0);
        QVERIFY(r.endY + 260 <= r.canvasHeight);
        QVERIFY(r.endY + 260 > r.canvasHeight - 120);
        // At a full-screen factor of 10 the canvas may not pass 6550.
        in.fullScreenScale = 10;
        r = FlowGapText(in, m);
        QVERIFY(r.fontSize < 10);
        QVERIFY(r.canvasHeight * 10 <= 65500);
    }

    void boxAlignmentHugsTheLetters_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<int>("alignment");
        QTest::newRow("whole word") << QByteArray() << QByteArray() << 2;
        QTest::newRow("start of a word") << QByteArray() << QByteArray("happy") << 1;
        QTest::newRow("end of a word") << QByteArray("happ") << QByteArray() << 0;
        QTest::newRow("middle") << QByteArray("un") << QByteArray("y") << 2;
        QTest::newRow("punctuation only") << QByteArray("\"") << QByteArray(".") << 2;
        QTest::newRow("letters before, full stop after") << QByteArray("un") << QByteArray(".") << 0;
    }
    void boxAlignmentHugsTheLetters() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFETCH(int, alignment);
        QCOMPARE(GapBoxAlignment(before, after, 0), alignment);
    }

    void wordListWrapsAndMovesUp() {
        // Four labels of 2500: three to a row from x 1000 (the fourth would pass 10200).
        const WordListPlaces p = PlaceWordList({2500, 2500, 2500, 2500}, 300, 300, 7095);
        QCOMPARE(p.lefts, (QList<double>{1000, 3980, 6960, 1000}));
        // Row two 390 below; then the whole list moved up until its foot + 120 fits 7095.
        QCOMPARE(p.tops[3] - p.tops[0], 390.0);
        QVERIFY(p.tops[3] + 300 + 120 <= 7095);
        QVERIFY(p.tops[3] + 300 + 120 > 7095 - 60);
        QCOMPARE(p.listTop, p.tops[0] - 120);
        const WordListPlaces fits = PlaceWordList({1000}, 300, 300, 7095);
        QCOMPARE(fits.tops[0], 6600.0);
    }

    void shuffledAnswersHoldEveryAnswerOnce() {
        const PreparedText t = fourGaps();
        basic::Random::seed(7);
        QList<QByteArray> a = ShuffledAnswers(t);
        std::sort(a.begin(), a.end());
        QCOMPARE(a, (QList<QByteArray>{"four", "one", "three", "two"}));
    }

    // The four-gap example: 40 after the first check, 80 after the second.
    void scoresOverRepeatedChecks() {
        FontCharset = 0;
        const PreparedText t = fourGaps();
        QList<BoxState> boxes(4);
        boxes[0].text = "One ";
        boxes[1].text = "two";
        boxes[2].text = "tree";
        int wrongTotal = 0;
        CheckResult r = CheckGaps(t, boxes, wrongTotal, lower);
        QCOMPARE(r.right, 2);
        QCOMPARE(r.wrong, 1);
        QCOMPARE(r.percent, 40);
        QVERIFY(boxes[0].solved && boxes[1].solved);
        QVERIFY(boxes[2].rejected);
        QVERIFY(!boxes[3].rejected);
        boxes[2].text = "three";
        boxes[3].text = "four";
        r = CheckGaps(t, boxes, wrongTotal, lower);
        QCOMPARE(r.right, 4);
        QCOMPARE(r.wrong, 0);
        QCOMPARE(r.percent, 80);
        QCOMPARE(wrongTotal, 1);
    }

    // A gap on a word that holds a line break (a field may hold a lone LF):
    // the box takes no break, so the text typed with a blank or a break
    // where the file has it is right; another word is not.
    void gapOnAWordOfTwoLinesTakesItTyped_data() {
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<bool>("right");
        QTest::newRow("with a blank") << QByteArray("very happy") << true;
        QTest::newRow("as the file has it") << QByteArray("very\nhappy") << true;
        QTest::newRow("with an Enter") << QByteArray("Very\r\nHappy") << true;
        QTest::newRow("run together") << QByteArray("veryhappy") << false;
        QTest::newRow("half of it") << QByteArray("very") << false;
    }
    void gapOnAWordOfTwoLinesTakesItTyped() {
        QFETCH(QByteArray, typed);
        QFETCH(bool, right);
        FontCharset = 0;
        std::vector<QByteArray> words{QByteArray(), "I", "am", "the", "very\nhappy", "painter."};
        std::vector<QByteArray> texts(61);
        std::vector<int> positions(61, 0);
        texts[1] = words[4];
        positions[1] = 4;
        const PreparedText t = gapprep::PrepareGapText(words, 5, texts, positions, 0);
        QCOMPARE(t.gaps.size(), 1);
        // The word list, the text and a solved gap show it on one line.
        QCOMPARE(t.gaps[0].answer, QByteArray("very happy"));
        QCOMPARE(t.words, (QList<QByteArray>{"I", "am", "the", "very happy", "painter."}));
        QCOMPARE(ShuffledAnswers(t), QList<QByteArray>{"very happy"});
        QList<BoxState> boxes(1);
        boxes[0].text = typed;
        int wrongTotal = 0;
        const CheckResult r = CheckGaps(t, boxes, wrongTotal, lower);
        QCOMPARE(r.right, right ? 1 : 0);
        QCOMPARE(boxes[0].solved, right);
    }

    void wrongAnswersCostAtEveryCheck() {
        const PreparedText t = fourGaps();
        QList<BoxState> boxes(4);
        int wrongTotal = 0;
        // Nothing typed: zero, and the wrong total stays.
        CheckResult r = CheckGaps(t, boxes, wrongTotal, lower);
        QCOMPARE(r.right, 0);
        QCOMPARE(r.percent, 0);
        QCOMPARE(wrongTotal, 0);
        boxes[0].text = "uno";
        CheckGaps(t, boxes, wrongTotal, lower);
        r = CheckGaps(t, boxes, wrongTotal, lower);
        QCOMPARE(wrongTotal, 2);
        QCOMPARE(r.wrong, 1);
    }

    void polishCapitalsCompareEqual() {
        const long saved = FileLabelBase;
        FileLabelBase = 600;   // a Polish file, whatever the interface
        std::vector<QByteArray> words{QByteArray(), "\xA3\xF3" "d\x9F"};
        std::vector<QByteArray> texts(61);
        std::vector<int> positions(61, 0);
        texts[1] = words[1];
        positions[1] = 1;
        const PreparedText t = gapprep::PrepareGapText(words, 1, texts, positions, 238);
        QList<BoxState> boxes(1);
        boxes[0].text = "\xB3\xF3" "d\x9F ";
        int wrongTotal = 0;
        QCOMPARE(CheckGaps(t, boxes, wrongTotal, lower).right, 1);
        FileLabelBase = saved;
    }

    void percentRoundsHalvesToEven() {
        QCOMPARE(ScorePercent(1, 8, 0), 12);
        QCOMPARE(ScorePercent(3, 8, 0), 38);
        QCOMPARE(ScorePercent(2, 4, 1), 40);
        QCOMPARE(ScorePercent(0, 0, 0), 0);
    }

    void scrollToABoxStaysWithinTheBar() {
        // A box at the very foot of a long text: the steps stop at the maximum.
        const ScrollTo s = ScrollToBox(9900, 300, 0, 4000, 2000, 2030, 1);
        QCOMPARE(s.value, 2030);
        QCOMPARE(s.canvasTop, 4000 - 2.0 * 2030);
        // A box in view: nothing moves.
        const ScrollTo none = ScrollToBox(100, 300, 0, 4000, 2000, 5000, 1);
        QCOMPARE(none.value, 2000);
        QCOMPARE(none.canvasTop, 0.0);
        // Steps of 60 until the box is in view.
        const ScrollTo some = ScrollToBox(4100, 300, 0, 4000, 2000, 5000, 1);
        QCOMPARE(some.value, 2240);
        QVERIFY(4100 + 300 + some.canvasTop <= 4000);
    }

    // The size that keeps the canvas within its limit is the one stepping
    // down a point at a time finds, with the same layout.
    void canvasLimitSizeAsStepped_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("perLine");
        QTest::addColumn<double>("fontSize");
        QTest::addColumn<double>("fullScreenScale");
        QTest::newRow("fits at the start") << 10 << 3 << 10.0 << 1.0;
        QTest::newRow("one point down") << 40 << 2 << 10.0 << 10.0;
        QTest::newRow("several points down") << 120 << 4 << 16.0 << 10.0;
        QTest::newRow("large start") << 200 << 3 << 24.0 << 8.0;
        QTest::newRow("down to one point") << 3000 << 2 << 16.0 << 10.0;
        QTest::newRow("half points") << 300 << 2 << 12.5 << 10.0;
    }
    void canvasLimitSizeAsStepped() {
        QFETCH(int, lines);
        QFETCH(int, perLine);
        QFETCH(double, fontSize);
        QFETCH(double, fullScreenScale);
        const PreparedText t = linesOfWords(lines, perLine);
        FakeMeasurer m;
        FlowInput in = inputFor(t, 5000, 1000);
        in.fontSize = fontSize;
        in.fullScreenScale = fullScreenScale;
        const FlowResult want = steppedFlow(in, m);
        const FlowResult got = FlowGapText(in, m);
        QCOMPARE(got.fontSize, want.fontSize);
        QCOMPARE(got.canvasHeight, want.canvasHeight);
        QCOMPARE(got.grew, want.grew);
        QCOMPARE(got.endY, want.endY);
        QCOMPARE(got.items.size(), want.items.size());
        QCOMPARE(got.items.last().y, want.items.last().y);
    }

    // A text of several megabytes costs a handful of layouts, not one a point.
    void hugeTextLaysOutAFewTimes() {
        const PreparedText t = linesOfWords(200000, 3);
        // Each layout measures a blank once.
        struct LayoutCounter : FakeMeasurer {
            int layouts = 0;
            double width(const QByteArray& text, double points) override {
                if (text == " ") ++layouts;
                return FakeMeasurer::width(text, points);
            }
        } m;
        FlowInput in = inputFor(t, 5000, 1000);
        in.fontSize = 16;
        in.fullScreenScale = 10;
        const FlowResult r = FlowGapText(in, m);
        QVERIFY(m.layouts <= 6);   // 15 sizes bisected, and the layout kept; stepping took 16
        QVERIFY(r.fontSize <= 1);
    }
};

QL_REGISTER_TEST(GapFillRulesTest)
#include "GapFillRulesTest.moc"
