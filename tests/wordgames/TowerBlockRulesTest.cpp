/*
 * Unit tests for the tower-block word game's pure rules and for the arithmetic of its scene.
 * TowerBlockRulesTest cuts numbered or hand-built word lists with CutTowerText and checks several
 * things: each part's size, the choice text and text-box display each part gets, the summed
 * length, distinct-part counting, the font base, the seeded draw of four choices per part, and the
 * judging of a pick. TowerSceneTest calls each animation helper tick by tick from fixed start
 * values and checks tick counts and end positions. Every draw is preceded by basic::Random::seed,
 * so its outcome repeats.
 */
#include "common/PeakMemory.h"
#include "common/TestRegistry.h"
#include "platform/Basic.h"
#include "platform/CodePage.h"
#include "wordgames/TowerBlockRules.h"
#include "wordgames/TowerScene.h"
#include <QTest>
#include <set>

using namespace wordgames;

namespace {
// Words 1..n named w1, w2, ...; marks may be put on some.
TextList numberedWords(int n) {
    // The list starts with one entry, so the words land at indices 1 to n rather than 0 to n-1.
    TextList list(1);
    for (int i = 1; i <= n; ++i) list.push_back("w" + QByteArray::number(i));
    return list;
}
TextList wordsOf(const QList<QByteArray>& words) {
    TextList list(1);
    for (const QByteArray& w : words) list.push_back(w);
    return list;
}
} // namespace

class TowerBlockRulesTest : public QObject {
    Q_OBJECT
private slots:
    // The first (words % 16) parts take one word more than the rest. For 500 words, 500 = 31 × 16
    // + 4, so 4 parts of 32 and 12 of 31. For 17, one part of 2 and 15 of 1. For 16, longParts is
    // 16, so every part uses firstSize and otherSize is never read.
    void cuttingSizesTheParts_data() {
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("firstSize");
        QTest::addColumn<int>("longParts");
        QTest::addColumn<int>("otherSize");
        QTest::newRow("16 words") << 16 << 1 << 16 << 1;
        QTest::newRow("17 words") << 17 << 2 << 1 << 1;
        QTest::newRow("500 words") << 500 << 32 << 4 << 31;
    }
    void cuttingSizesTheParts() {
        QFETCH(int, words);
        QFETCH(int, firstSize);
        QFETCH(int, longParts);
        QFETCH(int, otherSize);
        // The second argument is the word count; the list itself holds one extra leading entry.
        const TowerText t = CutTowerText(numberedWords(words), words);
        int total = 0;
        long length = 0;
        // Every part must end with a blank, and t.length must equal the summed byte lengths of the
        // part texts.
        for (int k = 0; k < TowerPartCount; ++k) {
            QCOMPARE(t.sizes[size_t(k)], k < longParts ? firstSize : otherSize);
            total += t.sizes[size_t(k)];
            QVERIFY(t.texts[size_t(k)].endsWith(' '));
            length += t.texts[size_t(k)].size();
        }
        QCOMPARE(total, words);
        QCOMPARE(t.length, length);
        // Parts follow one another through the text.
        QVERIFY(t.texts[0].startsWith("w1 "));
        // Index 15 is the last part, so the cut neither drops nor reorders words at either end.
        QVERIFY(t.texts[15].endsWith("w" + QByteArray::number(words) + " "));
        // With 17 words the one extra word goes to the first part.
        if (words == 17) QCOMPARE(t.texts[0], QByteArray("w1 w2 "));
    }

    // In a choice text, a run of marks becomes a single "///" before the trailing blank. The
    // display puts the blank first and then one CR LF per mark, so two marks give two line breaks.
    void cuttingMarksBreaksInChoicesAndTextBox() {
        QList<QByteArray> w;
        for (int i = 1; i <= 16; ++i) w << "w" + QByteArray::number(i);
        w[1] = "end.|vbCrLf||vbCrLf|";
        w[2] = "line|vbCrLf|";
        const TowerText t = CutTowerText(wordsOf(w), 16);
        QCOMPARE(t.texts[1], QByteArray("end./// "));
        QCOMPARE(t.texts[2], QByteArray("line/// "));
        QCOMPARE(t.displays[1], QByteArray("end. \r\n\r\n"));
        QCOMPARE(t.displays[2], QByteArray("line \r\n"));
        QCOMPARE(t.displays[3], QByteArray("w4 "));
        // A mark after a plain word of the same part: the text box gets both.
        w << "w17";
        w[1] = "w2";
        w[2] = "w3";
        w[16] = "last|vbCrLf|";
        w.swapItemsAt(1, 16);
        const TowerText u = CutTowerText(wordsOf(w), 17);
        QCOMPARE(u.texts[0], QByteArray("w1 last/// "));
        QCOMPARE(u.displays[0], QByteArray("w1 last \r\n"));
        QCOMPARE(u.displays[1], QByteArray("w3 "));
        // Checks t, not u. The sum is 3 + 2 × 8 + 6 × 3 + 7 × 4 = 65, so the removed marks count
        // only as their "///" replacement.
        QCOMPARE(t.length, 65L);  // "w1 ", two marked words of 8, six of 3, seven of 4
        long sum = 0;
        for (const QByteArray& p : t.texts) sum += p.size();
        QCOMPARE(t.length, sum);
    }

    // A line break a field holds inside a word is a blank: each choice and
    // the text box read it as the text reads.
    void cuttingReadsABreakInAWordAsABlank() {
        QList<QByteArray> w;
        for (int i = 1; i <= 16; ++i) w << "w" + QByteArray::number(i);
        // A lone LF inside a word becomes one blank in both the text and the display.
        w[3] = "very\nhappy";
        // A CR LF pair reads as a single blank, giving "line end" rather than "line  end". The
        // trailing mark still turns into "///" and "\r\n".
        w[5] = "line\r\nend|vbCrLf|";
        const TowerText t = CutTowerText(wordsOf(w), 16);
        QCOMPARE(t.texts[3], QByteArray("very happy "));
        QCOMPARE(t.displays[3], QByteArray("very happy "));
        QCOMPARE(t.texts[5], QByteArray("line end/// "));
        QCOMPARE(t.displays[5], QByteArray("line end \r\n"));
        long sum = 0;
        for (const QByteArray& p : t.texts) {
            // No part text may keep a CR or an LF, whatever the word held.
            QVERIFY(!p.contains('\n') && !p.contains('\r'));
            sum += p.size();
        }
        QCOMPARE(t.length, sum);
    }

    // A broken file's huge word: the choice and the text box of its part
    // share one text, held as far as they show it, with no copy of the word
    // on the way; the text's length still counts the word whole.
    void hugeWordHeldAsFarAsShown() {
        // With 18 words the first two parts take two words each. w[3] is the fourth word, so it
        // lands in part 1 after "w3 ".
        const qsizetype n = 16'000'000;
        QList<QByteArray> w;
        for (int i = 1; i <= 18; ++i) w << "w" + QByteArray::number(i);
        w[3] = QByteArray(n, 'w');
        const TextList words = wordsOf(w);
        TowerText t;
        // PeakRise reports how far peak memory grows while the cut runs.
        const long long rise = peaktest::PeakRise([&] { t = CutTowerText(words, 18); });
        // The part text is cut to codepage::MostShownChars + 1 bytes of "w3 " plus the huge word,
        // and the display is the same bytes.
        QCOMPARE(t.texts[1], ("w3 " + w[3] + ' ').left(codepage::MostShownChars + 1));
        QCOMPARE(t.displays[1], t.texts[1]);
        // The word table still holds the huge word uncut.
        QCOMPARE(t.words[3], w[3]);
        long length = 0;
        // Each word counts its size plus one blank, so the huge word adds all of its n bytes to
        // the length.
        for (const QByteArray& x : w) length += long(x.size()) + 1;
        QCOMPARE(t.length, length);
        // The rise must stay below a quarter of the word's size, so no full copy of the word can
        // have been made.
        QL_VERIFY_PEAK_BELOW(rise, n / 4);
    }

    // The pattern repeats over 16 words, one word per part, so the distinct count equals the
    // pattern's size. Fewer than four distinct parts makes the game decline.
    void distinctPartsDecide_data() {
        QTest::addColumn<QList<QByteArray>>("pattern");
        QTest::addColumn<int>("distinct");
        QTest::addColumn<bool>("declines");
        QTest::newRow("three words") << QList<QByteArray>{"a", "b", "c"} << 3 << true;
        QTest::newRow("four words") << QList<QByteArray>{"a", "b", "c", "d"} << 4 << false;
        // "a" and "A" count as different parts, so the comparison is case-sensitive.
        QTest::newRow("case counts") << QList<QByteArray>{"a", "b", "c", "A"} << 4 << false;
        QTest::newRow("one word") << QList<QByteArray>{"x"} << 1 << true;
    }
    void distinctPartsDecide() {
        QFETCH(QList<QByteArray>, pattern);
        QFETCH(int, distinct);
        QFETCH(bool, declines);
        QList<QByteArray> w;
        for (int i = 0; i < 16; ++i) w << pattern[i % pattern.size()];
        const TowerText t = CutTowerText(wordsOf(w), 16);
        QCOMPARE(DistinctPartCount(t), distinct);
        QCOMPARE(TowerDeclines(t), declines);
    }

    void fontBaseByWordCount_data() {
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("base");
        // The base drops at fixed word counts: 17 up to 100 words, 16 from 101 to 150, 15 from 151
        // to 199, and 14 from 200 on.
        for (auto [n, b] : {std::pair{16, 17}, {100, 17}, {101, 16}, {150, 16}, {151, 15}, {199, 15}, {200, 14},
                            {500, 14}})
            QTest::newRow(QByteArray::number(n).constData()) << n << b;
    }
    void fontBaseByWordCount() {
        QFETCH(int, words);
        QFETCH(int, base);
        QCOMPARE(TowerFontBase(words), base);
    }

    void seededChoicesOfferOneRightAmongFourDifferent_data() {
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("seed");
        QTest::newRow("16 words") << 16 << 1;
        QTest::newRow("500 words") << 500 << 7;
        QTest::newRow("16 words again") << 16 << 12345;
    }
    // For each part, the four choices must all differ, exactly one must equal that part's text,
    // and every choice must be some part's text.
    void seededChoicesOfferOneRightAmongFourDifferent() {
        QFETCH(int, words);
        QFETCH(int, seed);
        const TowerText t = CutTowerText(numberedWords(words), words);
        basic::Random::seed(std::uint64_t(seed));
        const TowerChoices a = DrawTowerChoices(t);
        // Tallies, per box position, how many parts had their right answer in that box.
        std::array<int, 4> rightAt{};
        for (int k = 0; k < TowerPartCount; ++k) {
            const auto& c = a[size_t(k)];
            QCOMPARE(std::set<QByteArray>(c.begin(), c.end()).size(), size_t(4));
            int right = 0;
            for (int i = 0; i < 4; ++i) {
                if (c[size_t(i)] == t.texts[size_t(k)]) {
                    ++right;
                    ++rightAt[size_t(i)];
                }
                QVERIFY(std::find(t.texts.begin(), t.texts.end(), c[size_t(i)]) != t.texts.end());
            }
            QCOMPARE(right, 1);
        }
        // The right answer is not always in the same box.
        QVERIFY(std::count(rightAt.begin(), rightAt.end(), 0) < 3);
        // Reseeding with the same value must reproduce the whole draw.
        basic::Random::seed(std::uint64_t(seed));
        QVERIFY(DrawTowerChoices(t) == a);
    }

    // With exactly four distinct parts, every row can only hold those four texts, whatever the
    // seed.
    void exactlyFourDistinctPartsGiveTheSameFourEveryTime() {
        QList<QByteArray> w;
        for (int i = 0; i < 16; ++i) w << QByteArray(1, char('a' + i % 4));
        const TowerText t = CutTowerText(wordsOf(w), 16);
        basic::Random::seed(99);
        const TowerChoices c = DrawTowerChoices(t);
        const std::set<QByteArray> all = {"a ", "b ", "c ", "d "};
        for (int k = 0; k < TowerPartCount; ++k)
            QCOMPARE(std::set<QByteArray>(c[size_t(k)].begin(), c[size_t(k)].end()), all);
    }

    // Below four different parts (a text the game declines) the draw still
    // ends: the right part once, every other text once, the rest empty.
    void tooFewDifferentPartsStillEndTheDraw_data() {
        QTest::addColumn<int>("distinct");
        QTest::newRow("three") << 3;
        QTest::newRow("two") << 2;
        QTest::newRow("one") << 1;
    }
    void tooFewDifferentPartsStillEndTheDraw() {
        QFETCH(int, distinct);
        QList<QByteArray> w;
        // i % distinct repeats the first `distinct` letters, so each letter is a whole part.
        for (int i = 0; i < 16; ++i) w << QByteArray(1, char('a' + i % distinct));
        const TowerText t = CutTowerText(wordsOf(w), 16);
        QVERIFY(TowerDeclines(t));
        basic::Random::seed(5);
        const TowerChoices c = DrawTowerChoices(t);
        for (int k = 0; k < TowerPartCount; ++k) {
            const auto& row = c[size_t(k)];
            QCOMPARE(int(std::count(row.begin(), row.end(), t.texts[size_t(k)])), 1);
            // For example, with one distinct part each row is the right text plus three empty
            // entries.
            QCOMPARE(int(std::count(row.begin(), row.end(), QByteArray())), 4 - distinct);
            QCOMPARE(std::set<QByteArray>(row.begin(), row.end()).size(), size_t(distinct + 1));   // and the empty places
        }
    }

    void playSafeRules_data() {
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("armed");
        QTest::addColumn<int>("judgement");
        QTest::newRow("right") << true << false << int(TowerJudgement::Land);
        QTest::newRow("right, armed: lands, arming spent") << true << true << int(TowerJudgement::Land);
        QTest::newRow("wrong, armed: box goes") << false << true << int(TowerJudgement::RemoveBox);
        QTest::newRow("wrong: falls") << false << false << int(TowerJudgement::Fall);
    }
    // JudgeTowerChoice takes the pick, the right text and whether a token is armed. A right pick
    // lands whether or not a token is armed. A wrong pick removes a box when armed and falls
    // otherwise.
    void playSafeRules() {
        QFETCH(bool, right);
        QFETCH(bool, armed);
        QFETCH(int, judgement);
        QCOMPARE(int(JudgeTowerChoice(right ? "w2 " : "w3 ", "w2 ", armed)), judgement);
        // Exact comparison: a different case or a missing blank is wrong.
        QCOMPARE(int(JudgeTowerChoice("W2 ", "w2 ", false)), int(TowerJudgement::Fall));
    }
};

class TowerSceneTest : public QObject {
    Q_OBJECT
private slots:
    // Fixed storeys are 15 tops spaced 480 apart, rising from 7440. Stacked storeys shrink as n
    // grows, and the lowest storey's bottom edge stays at 7815.
    void storeyTables() {
        const tower::StoreyLayout fixed = tower::FixedStoreys();
        QCOMPARE(fixed.count(), 15);
        QCOMPARE(fixed.height, 375.0);
        QCOMPARE(fixed.tops[0], 7440.0);
        QCOMPARE(fixed.tops[14], 7440.0 - 480 * 14);
        const int heights[8] = {782, 682, 602, 536, 481, 435, 395, 361};
        for (int n = 8; n <= 15; ++n) {
            const tower::StoreyLayout l = tower::StackedStoreys(n);
            QCOMPARE(l.count(), n);
            QCOMPARE(l.height, double(heights[n - 8]));
            QCOMPARE(l.tops[0], 7815 - l.height);
        }
        // These two tops imply a spacing of height + 120. For 8 storeys the first top is 7815 −
        // 782 = 7033, and (7033 − 719) / 7 = 902 = 782 + 120.
        QCOMPARE(tower::StackedStoreys(15).tops[14], 720.0);
        QCOMPARE(tower::StackedStoreys(8).tops[7], 719.0);
    }

    // Each LandingTick returns the new top, which is fed back in. The cap of 1000 ticks makes a
    // step that never lands fail the test instead of hanging it.
    void landingAtScaleOneTakesTwentySixTicksToTheGround() {
        double top = tower::BlockRestTop;
        int ticks = 0;
        tower::BlockTick t;
        do {
            t = tower::LandingTick(top, 7440, 1);
            top = t.blockTop;
            QVERIFY(t.cableFollows);
            ++ticks;
        } while (!t.landed && ticks < 1000);
        QCOMPARE(ticks, 26);
        // The crane step for a ground at 7440 at scale 1 is 273 units per tick.
        QCOMPARE(tower::CraneStep(7440, 1), 273.0);
        // The cable winds back in as many ticks and ends at rest exactly.
        double cable = top;
        int wind = 0;
        tower::CableTick c;
        do {
            c = tower::CableReturnTick(cable, 7440, 1);
            cable = c.cableEnd;
            ++wind;
        } while (!c.wound && wind < 1000);
        // The last winding tick must land exactly on BlockRestTop, not overshoot it.
        QCOMPARE(cable, tower::BlockRestTop);
        QCOMPARE(wind, 26);
    }

    void stepNeverStopsInATinyWindow() {
        const double s = 0.01;   // the top storey is only a few twips below the rest place
        // The step does not shrink to zero even here, where 1200 × 0.01 leaves only 12 units to
        // cover.
        QCOMPARE(tower::CraneStep(1200 * s, s), 1.0);
        double top = 6 * s;
        int ticks = 0;
        tower::BlockTick t;
        do {
            t = tower::LandingTick(top, 1200 * s, s);
            top = t.blockTop;
        } while (!t.landed && ++ticks < 100);
        QVERIFY(t.landed);
    }

    // While the cable follows, the block stays above half the ground line, 3720. Once it drops
    // alone, each tick moves it exactly 600.
    void fallFollowsTheCraneThenDropsAlone() {
        double top = tower::BlockRestTop;
        int ticks = 0, loose = 0;
        tower::BlockTick t;
        do {
            t = tower::FallTick(top, 7440, 1);
            if (!t.cableFollows) {
                ++loose;
                QCOMPARE(t.blockTop - top, 600.0);
            } else {
                QVERIFY(top < 7440 / 2);
            }
            top = t.blockTop;
            ++ticks;
        } while (!t.landed && ticks < 1000);
        QCOMPARE(ticks, 18);   // 12 crane steps to 3876, then 6 drops past 7440
        QCOMPARE(loose, 6);
    }

    // CollapseStep starts at the top storey index n − 1 and hides one storey per tick. It must
    // hide exactly the storey it was given and finish after n ticks.
    void nStoreysFallInNTicks() {
        for (int n : {1, 5, 15}) {
            int s = n - 1, ticks = 0;
            tower::CollapseTick t;
            do {
                t = tower::CollapseStep(s);
                QCOMPARE(t.hide, s);
                s = t.nextStorey;
                ++ticks;
            } while (!t.done);
            QCOMPARE(ticks, n);
        }
    }

    // The sun moves from SunDesignLeft at scale 1. The tick at which each sky first appears is
    // recorded, and the loop stops at night.
    void nightFallsOnTickFortyFive() {
        double left = tower::SunDesignLeft;
        int firstDusk = 0, firstTwilight = 0, night = 0;
        for (int tick = 1; tick <= 60 && !night; ++tick) {
            const tower::SunsetTick t = tower::SunsetStep(left, 1);
            left = t.sunLeft;
            if (t.sky == tower::Sky::Dusk && !firstDusk) firstDusk = tick;
            if (t.sky == tower::Sky::Twilight && !firstTwilight) firstTwilight = tick;
            if (t.sky == tower::Sky::Night) night = tick;
        }
        QCOMPARE(firstDusk, 11);
        QCOMPARE(firstTwilight, 25);
        QCOMPARE(night, 45);
        QCOMPARE(left, -1200.0);
        QCOMPARE(tower::SkyColour(tower::Sky::Night), 0x404040L);
        QCOMPARE(tower::CloudColour(tower::Sky::Dusk), 0xE0E0E0L);
    }

    // The face height starts at 1095 and grows. Over 200 ticks it must bounce between 855 and
    // 1215, passing either limit by at most 30.
    void celebrationFaceStretchesBetweenLimits() {
        double h = 1095;
        bool up = true;
        double lo = h, hi = h;
        for (int i = 0; i < 200; ++i) {
            const tower::FaceTick t = tower::CelebrationFaceStep(h, up, 1);
            h = t.height;
            up = t.up;
            lo = std::min(lo, h);
            hi = std::max(hi, h);
        }
        QVERIFY(lo >= 855 - 30 && lo <= 855);
        QVERIFY(hi >= 1215 && hi <= 1215 + 30);
        QCOMPARE(tower::CelebrationColour(0), 0xFFFFFFL);
        QCOMPARE(tower::CelebrationColour(7), 0x80FFL);
    }
};

// Both test classes are added to the shared registry that runs them.
QL_REGISTER_TEST(TowerBlockRulesTest)
QL_REGISTER_TEST(TowerSceneTest)
#include "TowerBlockRulesTest.moc"
