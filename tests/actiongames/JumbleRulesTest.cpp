#include "actiongames/JumbleRules.h"
#include "common/PeakMemory.h"
#include "common/TestRegistry.h"
#include "match/JumbledWords.h"
#include "platform/Basic.h"
#include "platform/CodePage.h"
#include "shell/ModuleState.h"
#include <QTest>

namespace {
void jumbleRulesTexts() {
    if (UiText.size() <= size_t(UiTextMax)) UiText.resize(size_t(UiTextMax) + 1);
    const std::pair<int, const char*> labels[] = {{117, "out of"}, {140, "Well done!"}, {141, "Some answers incorrect."},
                                                  {144, "Finished!"}, {149, "All Correct!"},
                                                  {150, "No correct answers!"}};
    for (const auto& [n, t] : labels) UiText[size_t(FileLabelBase + n)] = t;
}
QByteArray jumbleWordsOf(int n) {
    QByteArray s;
    for (int i = 1; i <= n; ++i) s += (i > 1 ? " w" : "w") + QByteArray::number(i);
    return s;
}
} // namespace

class JumbleRulesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { jumbleRulesTexts(); }

    // Blanks and carriage returns cut words; the character after a carriage
    // return goes with it; runs of separators make no empty words.
    void splitTable_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("words");   // joined by '|'
        QTest::newRow("two words") << QByteArray("the cat") << QByteArray("the|cat");
        QTest::newRow("double blank") << QByteArray("the  cat") << QByteArray("the|cat");
        QTest::newRow("leading and trailing") << QByteArray(" the cat ") << QByteArray("the|cat");
        QTest::newRow("CR LF") << QByteArray("the\r\ncat") << QByteArray("the|cat");
        QTest::newRow("CR eats the next character") << QByteArray("the\rxcat") << QByteArray("the|cat");
        QTest::newRow("line feed alone is a letter") << QByteArray("the\ncat") << QByteArray("the\ncat");
        QTest::newRow("punctuation stays") << QByteArray("Where is the station?") << QByteArray("Where|is|the|station?");
        QTest::newRow("nothing") << QByteArray("   ") << QByteArray();
    }
    void splitTable() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, words);
        QCOMPARE(jumbled::SplitWords(text).join('|'), words);
    }

    // A text file's line is prompt and answer; a sound file's the answer.
    void lineText() {
        QCOMPARE(jumblewords::LineText(1001, "Good", "morning"), QByteArray("Good morning"));
        QCOMPARE(jumblewords::LineText(99, "a", "b"), QByteArray("a b"));
        QCOMPARE(jumblewords::LineText(1003, "s0.wav", "the red apple"), QByteArray("the red apple"));
        QCOMPARE(jumblewords::LineWords("Good  morning"), (QList<QByteArray>{"  Good", "  morning"}));
    }

    // Twenty words play, twenty-one decline; the deal draws distinct pairs.
    void wordLimit_data() {
        QTest::addColumn<int>("words");
        QTest::addColumn<bool>("ok");
        QTest::newRow("20") << 20 << true;
        QTest::newRow("21") << 21 << false;
    }
    // A huge answer (a broken file's): its line's words are the words of
    // prompt + " " + answer as ever, each with its blanks before it, the
    // huge one as far as a tile shows it, without a copy of the line or of
    // the huge word.
    void hugeAnswerIsSplitWithoutCopies_data() {
        QTest::addColumn<QByteArray>("prompt");
        QTest::addColumn<QList<QByteArray>>("promptWords");
        QTest::newRow("word") << QByteArray("Good") << QList<QByteArray>{"  Good"};
        QTest::newRow("line break at the end") << QByteArray("Good\r") << QList<QByteArray>{"  Good"};
        QTest::newRow("blanks") << QByteArray(" a  b ") << QList<QByteArray>{"  a", "  b"};
    }
    void hugeAnswerIsSplitWithoutCopies() {
        QFETCH(QByteArray, prompt);
        QFETCH(QList<QByteArray>, promptWords);
        const qsizetype n = 32'000'000;
        const TextList prompts{prompt};
        const TextList answers{QByteArray(n, 'w')};
        basic::Random::seed(7);
        jumblewords::Deal d;
        const long long rise = peaktest::PeakRise([&] { d = jumblewords::DealLines(1001, 1, 1, prompts, answers); });
        QVERIFY(d.ok);
        const QByteArray tile = "  " + answers[0].left(codepage::ShownReachChars - 2);
        QCOMPARE(d.words[0], promptWords + QList<QByteArray>{tile});
        QCOMPARE(codepage::shownPart(tile), codepage::shownPart("  " + answers[0]));
        QCOMPARE(d.words[0], jumblewords::LineWords(jumblewords::LineText(1001, prompt, answers[0])));
        QL_VERIFY_PEAK_BELOW(rise, n / 4);
    }

    // A huge answer of many words declines as soon as its line has one word
    // too many, without a text made for each of its words.
    void hugeLineOfWordsDeclinesAtOnce() {
        QByteArray answer;
        const int words = 3'000'000;
        answer.reserve(6 * words);
        for (int i = 0; i < words; ++i) answer += "wwwww ";
        const TextList prompts{"go"}, answers{answer};
        basic::Random::seed(7);
        jumblewords::Deal d;
        const long long rise = peaktest::PeakRise([&] { d = jumblewords::DealLines(1001, 1, 1, prompts, answers); });
        QVERIFY(!d.ok);
        QCOMPARE(d.reason, QByteArray("a line has more than twenty words"));
        QCOMPARE(d.words.back().size(), jumbled::MaxWords + 1);
        QL_VERIFY_PEAK_BELOW(rise, answer.size() / 4);
    }

    // Tiles are compared by their captions: words cut to what a tile shows
    // must still read alike exactly when the words are alike.
    void tileWordsTellLongWordsApart_data() {
        QTest::addColumn<QByteArray>("prompt");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QList<QByteArray>>("tiles");
        const qsizetype room = codepage::ShownReachChars - 2;
        const QByteArray cut = "  " + QByteArray(room, 'x');
        const QByteArray longer = QByteArray(room + 5, 'x'), a = longer + "a", b = longer + "b";
        QTest::newRow("a long word is cut") << QByteArray("to") << longer << QList<QByteArray>{"  to", cut};
        QTest::newRow("alike long words both cut") << longer << longer << QList<QByteArray>{cut, cut};
        QTest::newRow("long words unlike past the cut stay whole")
            << QByteArray("go") << a + " " + b << QList<QByteArray>{"  go", "  " + a, "  " + b};
        QTest::newRow("across prompt and answer") << a << b << QList<QByteArray>{"  " + a, "  " + b};
        QTest::newRow("a word the cut's length beside a longer")
            << QByteArray(room, 'x') << longer << QList<QByteArray>{cut, "  " + longer};
    }
    void tileWordsTellLongWordsApart() {
        QFETCH(QByteArray, prompt);
        QFETCH(QByteArray, answer);
        QFETCH(QList<QByteArray>, tiles);
        const QList<QByteArray> got = jumbled::TileWords({prompt, answer}, "  ");
        QCOMPARE(got, tiles);
        const QList<QByteArray> whole = jumbled::SplitWords(prompt + " " + answer, "  ");
        QCOMPARE(got.size(), whole.size());
        for (qsizetype i = 0; i < got.size(); ++i) {
            QCOMPARE(codepage::shownPart(got[i]), codepage::shownPart(whole[i]));
            for (qsizetype j = 0; j < got.size(); ++j) QCOMPARE(got[i] == got[j], whole[i] == whole[j]);
        }
    }

    void wordLimit() {
        QFETCH(int, words);
        QFETCH(bool, ok);
        basic::Random::seed(7);
        const TextList prompts{"a", "b", jumbleWordsOf(words - 1)};
        const TextList answers{"x", "y", "z"};
        const jumblewords::Deal d = jumblewords::DealLines(1001, 3, 3, prompts, answers);
        QCOMPARE(d.ok, ok);
        if (!ok) QVERIFY(d.reason.contains("twenty"));
        else QCOMPARE(std::max_element(d.words.begin(), d.words.end(),
                                       [](auto& a, auto& b) { return a.size() < b.size(); })->size(), 20);
    }

    // Over many seeds: the lines are distinct pairs, every line is a
    // shuffle of its own words, a line of two or more words never starts
    // with its first word, a line of two words always stands reversed.
    void seededShuffles() {
        const TextList prompts{"one", "Good", "The little  dog", "a b c d e f g h i j", "x y", "p q r"};
        const TextList answers{"", "morning", "runs to the park", "k l m n o p q r s t", "", "s"};
        for (std::uint64_t seed = 1; seed <= 200; ++seed) {
            basic::Random::seed(seed);
            const jumblewords::Deal d = jumblewords::DealLines(1001, 6, 6, prompts, answers);
            QVERIFY(d.ok);
            QList<int> pairs(d.pairs.begin(), d.pairs.end());
            std::sort(pairs.begin(), pairs.end());
            QCOMPARE(pairs, (QList<int>{0, 1, 2, 3, 4, 5}));
            for (size_t i = 0; i < d.words.size(); ++i) {
                QList<QByteArray> a = d.words[i], b = d.shown[i];
                if (a.size() >= 2) QVERIFY(b[0] != a[0]);
                if (a.size() == 2) QCOMPARE(b, (QList<QByteArray>{a[1], a[0]}));
                std::sort(a.begin(), a.end());
                std::sort(b.begin(), b.end());
                QCOMPARE(a, b);
            }
        }
        // The same seed deals the same board.
        basic::Random::seed(99);
        const jumblewords::Deal a = jumblewords::DealLines(1001, 6, 4, prompts, answers);
        basic::Random::seed(99);
        const jumblewords::Deal b = jumblewords::DealLines(1001, 6, 4, prompts, answers);
        QCOMPARE(a.pairs, b.pairs);
        QCOMPARE(a.shown, b.shown);
    }

    void fewerPairsThanLinesDecline() {
        QVERIFY(!jumblewords::DealLines(1001, 3, 4, TextList{"a", "b", "c"}, TextList{"d", "e", "f"}).ok);
        QVERIFY(!jumblewords::DealLines(1001, 3, 0, TextList{"a", "b", "c"}, TextList{"d", "e", "f"}).ok);
    }

    // The number band closes in by 120 twips at each end until the rows
    // stand at most two number heights apart, round the middle of 915..7575.
    void numberBand_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("h");
        QTest::addColumn<double>("pitch");
        QTest::addColumn<double>("firstTop");
        // 16 rows: the first pass already qualifies.
        QTest::newRow("16 rows") << 16 << 330.0 << 416.25 << 898.0;
        // 4 rows, h 300: eighteen passes take the band to 585 a row.
        QTest::newRow("4 rows") << 4 << 300.0 << 585.0 << 3158.0;
        QTest::newRow("1 row") << 1 << 450.0 << 900.0 << 3960.0;
    }
    void numberBand() {
        QFETCH(int, n);
        QFETCH(double, h);
        QFETCH(double, pitch);
        QFETCH(double, firstTop);
        const jumblewords::Band b = jumblewords::NumberBand(n, h);
        QCOMPARE(b.fontSize, double(30 - n));
        QCOMPARE(b.pitch, pitch);
        QCOMPARE(b.firstTop, firstTop);
        QVERIFY(b.pitch <= 2 * h);
    }

    // Only whole lines count; the title tells none from some.
    void checkReports_data() {
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QByteArray>("prompt");
        QTest::addColumn<QByteArray>("title");
        QTest::newRow("all") << 3 << 3 << QByteArray("Well done! All Correct!") << QByteArray("Finished!");
        QTest::newRow("some") << 1 << 3 << QByteArray("1 out of 3.") << QByteArray("Some answers incorrect.");
        QTest::newRow("none") << 0 << 1 << QByteArray("0 out of 1.") << QByteArray("No correct answers!");
        QTest::newRow("sixteen") << 15 << 16 << QByteArray("15 out of 16.") << QByteArray("Some answers incorrect.");
    }
    void checkReports() {
        QFETCH(int, right);
        QFETCH(int, lines);
        QFETCH(QByteArray, prompt);
        QFETCH(QByteArray, title);
        const jumblewords::Report r = jumblewords::CheckReport(right, lines);
        QCOMPARE(r.prompt, prompt);
        QCOMPARE(r.title, title);
    }
};

QL_REGISTER_TEST(JumbleRulesTest)
#include "JumbleRulesTest.moc"
