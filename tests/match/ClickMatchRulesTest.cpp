/*
 * Tests the rules behind the click-match forms by calling them directly with fixed numbers,
 * without loading a form. picFrames, picGridSpec and textRows give the picture grid and the text
 * column for each pair count. picSoundPass and picSoundPlaces give the sound form's pass search
 * and its places. PicTextPairing and SoundPicPairing are driven through sequences of clicks, and
 * each test checks the event a click returns and the selection or match state it leaves.
 */
#include "common/TestRegistry.h"
#include "match/ClickMatchRules.h"
#include "platform/Basic.h"
#include <QTest>
#include <set>

using namespace clickmatch;

namespace {
// The comparisons are strict, so boxes that only touch (one's right equals the other's left) do
// not count as overlapping.
bool overlaps(const Box& a, const Box& b) {
    return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
}
}

class ClickMatchRulesTest : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the expected first and last frame corners, the frame width and the text
    // column's left edge for one pair count; the row name lists the grid slots left empty.
    void pictureGrid_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("firstLeft");
        QTest::addColumn<double>("firstTop");
        QTest::addColumn<double>("lastLeft");
        QTest::addColumn<double>("lastTop");
        QTest::addColumn<double>("frame");
        QTest::addColumn<int>("textLeft");
        // two pairs: one column of two at 1830
        QTest::newRow("2") << 2 << 1830.0 << 960.0 << 1830.0 << 4140.0 << 3060.0 << 6120;
        QTest::newRow("3 (slot 2 empty)") << 3 << 240.0 << 960.0 << 3420.0 << 4140.0 << 3060.0 << 6720;
        QTest::newRow("5 (slot 4 empty)") << 5 << 420.0 << 720.0 << 2715.0 << 5280.0 << 2175.0 << 5140;
        QTest::newRow("7 (slots 0, 6 empty)") << 7 << 2400.0 << 720.0 << 4680.0 << 5280.0 << 2160.0 << 7080;
        QTest::newRow("10 (slots 0, 9 empty)") << 10 << 2070.0 << 720.0 << 3780.0 << 5850.0 << 1590.0 << 5640;
        QTest::newRow("13 (8, 12, 13 empty)") << 13 << 120.0 << 720.0 << 5250.0 << 5850.0 << 1590.0 << 7080;
        QTest::newRow("14 (0, 12 empty)") << 14 << 1830.0 << 720.0 << 5250.0 << 5850.0 << 1590.0 << 7080;
        QTest::newRow("16") << 16 << 120.0 << 720.0 << 5250.0 << 5850.0 << 1590.0 << 7080;
    }
    // The frame height is not a table column: it must equal the grid pitch height less 120, which
    // ties picFrames to picGridSpec.
    void pictureGrid() {
        QFETCH(int, n);
        const std::vector<Box> f = picFrames(n);
        QCOMPARE(int(f.size()), n);
        QTEST(f.front().left, "firstLeft");
        QTEST(f.front().top, "firstTop");
        QTEST(f.back().left, "lastLeft");
        QTEST(f.back().top, "lastTop");
        QTEST(f.front().width, "frame");
        QCOMPARE(f.front().height, double(picGridSpec(n).pitchHeight - 120));
        QTEST(picGridSpec(n).textLeft, "textLeft");
    }
    // For every count from 1 to 16, each frame starts at or right of 0 and ends at or before the
    // first text row's cover. The inner loop only checks pairs with j after i, so each pair of
    // frames is tested once.
    void pictureGridStaysLeftOfTexts() {
        for (int n = 1; n <= 16; ++n) {
            const std::vector<Box> f = picFrames(n);
            QCOMPARE(int(f.size()), n);
            const std::vector<TextRowPlace> rows = textRows(n);
            for (size_t i = 0; i < f.size(); ++i) {
                QVERIFY2(f[i].left >= 0 && f[i].right() <= rows.front().cover.left,
                         qPrintable(QString("n=%1 picture %2").arg(n).arg(i)));
                for (size_t j = i + 1; j < f.size(); ++j) QVERIFY(!overlaps(f[i], f[j]));
            }
        }
    }
    // At 16 rows the pitch is 405, so the last bar starts at 840 + 15 * 405 = 6915 and ends at
    // 7305; a bar height of 390 leaves 15 twips between bars. The text width works out to 11805 -
    // 7080 - 600 = 4125.
    void textColumn() {
        QCOMPARE(textBarPitch(16), 405);
        QCOMPARE(textBarPitch(2), 3240);
        const std::vector<TextRowPlace> r16 = textRows(16);
        QCOMPARE(r16[0].bar.left, 7560.0);
        QCOMPARE(r16[0].bar.top, 840.0);
        QCOMPARE(r16[0].bar.right(), 11805.0);
        QCOMPARE(r16[15].bar.top, 840.0 + 15 * 405);
        QCOMPARE(r16[15].bar.height, 390.0);
        QCOMPARE(r16[0].text.left, 7620.0);
        QCOMPARE(r16[0].text.width, 11805.0 - 7080 - 600);
        QCOMPARE(r16[0].number.left, 6960.0);
        // two pairs: reserve 960 halves off the right edge
        const std::vector<TextRowPlace> r2 = textRows(2);
        QCOMPARE(r2[0].bar.right(), 11805.0 - 480);
        QCOMPARE(r2[0].cover.left, 6120.0);
        // every bar ends above the band's bottom (600 + 6975)
        for (int n = 1; n <= 16; ++n) QVERIFY(textRows(n).back().bar.bottom() <= 7575);
        QCOMPARE(textStartFontSize(16), 15);
    }
    // These are the expected fields of the pass kept for each count. The row names tell which pass
    // of the search wins, and the expected a for three pairs is written as 1920 - 1440, which is
    // 480.
    void soundPasses_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("f");
        QTest::addColumn<int>("e");
        QTest::addColumn<int>("c");
        QTest::addColumn<int>("a");
        QTest::newRow("16: first pass") << 16 << 6840 << 720 << 825 << 0;
        QTest::newRow("7: third pass") << 7 << 6600 << 840 << 1590 << 0;
        QTest::newRow("4: pitch at the cap") << 4 << 6000 << 1140 << 1440 << 0;
        QTest::newRow("3") << 3 << 6000 << 1140 << 1440 << 1920 - 1440;
        QTest::newRow("6") << 6 << 6840 << 720 << 1100 << 0;
    }
    // Besides the table values, every kept pass must satisfy g - 120 <= 9840.
    void soundPasses() {
        QFETCH(int, n);
        const PicSoundPass p = picSoundPass(n);
        QTEST(p.f, "f");
        QTEST(p.e, "e");
        QTEST(p.c, "c");
        QTEST(p.a, "a");
        QVERIFY(p.g - 120 <= 9840);
    }
    void soundPassSearchTakesFirstFit() {
        // The kept pass fits and the one before it (where there is one) did not.
        for (int n = 1; n <= 16; ++n) {
            const PicSoundPass p = picSoundPass(n);
            QVERIFY(p.g - 120 <= 9840);
            // The search starts at 6000 below five pairs and at 6840 from five up, so a kept f
            // below that start means at least one earlier pass was rejected.
            const int startF = n < 5 ? 6000 : 6840;
            if (p.f < startF) {
                // recompute the width of the previous pass by hand
                const int f = p.f + 120, l = f - 240;
                int c, b;
                // Example for n = 7: the kept f is 6600, so the previous f is 6720 and l is 6480.
                // rows = 4, c = 1620, b = 3240 and d = 6720, so b + d = 9960, which is above 9840
                // and was rightly rejected.
                if (n < 7) { c = int(basic::CLng(double(l) / n)); if (c > 1440) c = 1440; b = c; }
                else { const int rows = (n - 1) / 2 + 1; c = int(basic::CLng(double(l) / rows)); b = 2 * c; }
                // d is f scaled by 2/3 for five or six pairs and by 3/4 for ten to twelve pairs;
                // for every other count it is f itself.
                const int d = (n == 5 || n == 6) ? int(basic::CLng(2.0 * f / 3))
                            : (n >= 10 && n <= 12) ? int(basic::CLng(3.0 * f / 4)) : f;
                QVERIFY2(b + d > 9840, qPrintable(QString::number(n)));
            }
        }
    }
    // The squares are 705 wide, which is the 825 pitch less 120. Since squares[7] is in the first
    // column and squares[8] starts the second, a column of sixteen holds eight squares.
    void soundPlaces() {
        const PicSoundPlaces p16 = picSoundPlaces(16, 11910);
        // g = 1650 + 6840 + 120 = 8610; L = (11910 - 8610) / 2 = 1650
        QCOMPARE(p16.marginLeft, 1650);
        QCOMPARE(p16.squares[0].left, 1710.0);
        QCOMPARE(p16.squares[0].top, 840.0);
        QCOMPARE(p16.squares[0].width, 705.0);
        QCOMPARE(p16.squares[8].left, 1710.0 + 825);   // second column
        QCOMPARE(p16.squares[8].top, 840.0);
        QCOMPARE(p16.squares[7].top, 840.0 + 7 * 825);
        // picture area at b + L + 180 = 3480, pitch 1710
        QCOMPARE(p16.frames[0].left, 3480.0);
        QCOMPARE(p16.frames[0].top, 720.0);
        QCOMPARE(p16.frames[15].left, 3480.0 + 3 * 1710);
        QCOMPARE(p16.frames[15].width, 1590.0);
        // For every count, the number of squares and frames must equal n, each frame must start
        // right of the rightmost square, and each frame must end within the 11910 width.
        for (int n = 1; n <= 16; ++n) {
            const PicSoundPlaces p = picSoundPlaces(n, 11910);
            QCOMPARE(int(p.squares.size()), n);
            QCOMPARE(int(p.frames.size()), n);
            double squaresRight = 0;
            for (const Box& s : p.squares) squaresRight = std::max(squaresRight, s.right());
            for (const Box& f : p.frames) {
                QVERIFY2(f.left > squaresRight, qPrintable(QString::number(n)));
                QVERIFY(f.right() <= 11910);
            }
        }
        // two pairs: one column of pictures shifted by 0.75 of a pitch
        const PicSoundPlaces p2 = picSoundPlaces(2, 11910);
        QCOMPARE(p2.frames[0].left, p2.frames[1].left);
        QVERIFY(p2.frames[1].top > p2.frames[0].top);
    }
    // Picture 0 wants "one", which row 1 shows; picture 1 wants "two" at row 2; picture 2 wants
    // "three" at row 0.
    void picturePairing() {
        // picture i wants answer i; rows show them shuffled
        PicTextPairing m({"one", "two", "three"}, {"three", "one", "two"});
        using E = PicTextPairing::Event;
        // text first, then picture
        QCOMPARE(m.clickRow(1).event, E::Selected);
        QCOMPARE(m.selectedRow(), 1);
        PicTextPairing::Result r = m.clickPicture(0);
        QCOMPARE(r.event, E::Right);
        QCOMPARE(m.found(), 1);
        QCOMPARE(m.matchedRowOf(0), 1);
        QCOMPARE(m.selectedRow(), -1);
        // matched picture and row are ignored
        QCOMPARE(m.clickPicture(0).event, E::Ignored);
        QCOMPARE(m.clickRow(1).event, E::Ignored);
        // picture first, reselected, moved, then a wrong text
        QCOMPARE(m.clickPicture(1).event, E::Selected);
        // Clicking the picture that is already selected still returns Selected, not Ignored.
        QCOMPARE(m.clickPicture(1).event, E::Selected);
        r = m.clickPicture(2);
        QCOMPARE(r.event, E::Selected);
        // When the selection moves to another picture, the result names the picture it left in
        // previous.
        QCOMPARE(r.previous, 1);
        // Row 2 shows "two" but picture 2 wants "three", so the click is Wrong and the selection
        // is cleared.
        QCOMPARE(m.clickRow(2).event, E::Wrong);
        QCOMPARE(m.selectedPicture(), -1);
        QCOMPARE(m.found(), 1);
        QCOMPARE(m.clickPicture(2).event, E::Selected);
        QCOMPARE(m.clickRow(0).event, E::Right);
        // Row 2 is selected from the text side here, and the picture click that follows completes
        // the last pair.
        QCOMPARE(m.clickRow(2).event, E::Selected);
        QCOMPARE(m.clickPicture(1).event, E::Right);
        QVERIFY(m.complete());
        QCOMPARE(m.found(), 3);
    }
    // Pairing is decided by equal texts, not by index, so row 1 can pair with picture 0 when both
    // read "same".
    void pictureTwinsMatchEither() {
        PicTextPairing m({"same", "same"}, {"same", "same"});
        m.clickPicture(0);
        QCOMPARE(m.clickRow(1).event, PicTextPairing::Event::Right);
        m.clickRow(0);
        QCOMPARE(m.clickPicture(1).event, PicTextPairing::Event::Right);
        QVERIFY(m.complete());
    }
    // Texts are compared exactly: a row reading "Red" (or "tree ") is no
    // pair for a picture whose answer is "red" ("tree"), in either order of
    // clicks.
    void pictureTextsCompareExactly_data() {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::newRow("case") << QByteArray("red") << QByteArray("Red");
        QTest::newRow("trailing space") << QByteArray("tree") << QByteArray("tree ");
        QTest::newRow("leading space") << QByteArray(" tree") << QByteArray("tree");
    }
    void pictureTextsCompareExactly() {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        // Picture 0 wants first and picture 1 wants second. The rows show them swapped, so row 0
        // is wrong for picture 0 and row 1 is right.
        PicTextPairing m({first, second}, {second, first});
        using E = PicTextPairing::Event;
        m.clickPicture(0);
        QCOMPARE(m.clickRow(0).event, E::Wrong);
        // After a Wrong nothing stays selected, so this click starts a fresh selection from the
        // text side and tests the other order.
        m.clickRow(0);
        QCOMPARE(m.clickPicture(0).event, E::Wrong);
        QCOMPARE(m.found(), 0);
        m.clickPicture(0);
        QCOMPARE(m.clickRow(1).event, E::Right);
        m.clickRow(0);
        QCOMPARE(m.clickPicture(1).event, E::Right);
        QVERIFY(m.complete());
    }
    // Sound 0 wants p0, which sits at place 1; sound 1's picture is at place 2 and sound 2's at
    // place 0.
    void soundPairing() {
        // sound i wants picture path p<i>; places show p2, p0, p1
        SoundPicPairing m({"p0", "p1", "p2"}, {"p2", "p0", "p1"});
        using E = SoundPicPairing::Event;
        QCOMPARE(m.clickPicture(0).event, E::Ignored);   // no sound selected
        QCOMPARE(m.clickSound(0).event, E::Selected);
        QCOMPARE(m.clickPicture(0).event, E::Wrong);
        QCOMPARE(m.selectedSound(), -1);
        m.clickSound(0);
        QCOMPARE(m.clickPicture(1).event, E::Right);
        QVERIFY(m.soundMatched(0));
        // After the match, place 1 records sound 0 as the sound that took it.
        QCOMPARE(m.soundAtPlace(1), 0);
        // a matched sound can be selected (heard) again; a matched place is closed
        QCOMPARE(m.clickSound(0).event, E::Selected);
        QCOMPARE(m.clickPicture(1).event, E::Ignored);
        m.clickSound(2);
        QCOMPARE(m.clickPicture(0).event, E::Right);
        m.clickSound(1);
        QCOMPARE(m.clickPicture(2).event, E::Right);
        QVERIFY(m.complete());
    }
    void soundTwinsShareAPicture() {
        // two sounds share one picture file: either picture for either sound,
        // and a sound heard again after its match takes no second picture
        SoundPicPairing m({"same", "same"}, {"same", "same"});
        m.clickSound(1);
        QCOMPARE(m.clickPicture(0).event, SoundPicPairing::Event::Right);
        m.clickSound(1);
        // Sound 1 already holds place 0, so its second picture click is Wrong, and place 1 stays
        // open for sound 0.
        QCOMPARE(m.clickPicture(1).event, SoundPicPairing::Event::Wrong);
        m.clickSound(0);
        QCOMPARE(m.clickPicture(1).event, SoundPicPairing::Event::Right);
        QVERIFY(m.complete());
    }
    // Each seed makes the draw repeatable. The check is that sixteen places come out distinct,
    // with 0 as the smallest.
    void permutations() {
        for (int seed = 1; seed <= 10; ++seed) {
            basic::Random::seed(seed);
            const std::vector<int> p = randomPlaces(16);
            QCOMPARE(int(std::set<int>(p.begin(), p.end()).size()), 16);
            QVERIFY(*std::min_element(p.begin(), p.end()) == 0);
        }
    }
};

QL_REGISTER_TEST(ClickMatchRulesTest)
#include "ClickMatchRulesTest.moc"
