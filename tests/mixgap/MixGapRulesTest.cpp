/*
 * Tests the pure rules behind the mix-and-gap front page: the tile table, the word and section
 * minima that hide tiles, completion of enabled codes, word joining with line marks, grid shapes
 * and geometry, direct-launch decisions, and clearing the shared model. Most tests feed a
 * MixGapFacts or plain numbers to one free function and compare the result. The two helpers build
 * inputs in the form those functions take. The last test writes the shared global model, clears
 * it, and then calls ResetMixGapState so later tests start from defaults.
 */
#include "common/TestRegistry.h"
#include "mixgap/MixGapRules.h"
#include "shell/MixGapState.h"
#include <QTest>

using namespace mixgap;

namespace {
// Builds a 1-based word table: slot 0 stays empty, so the first word sits at index 1, as the
// global tables such as MixGapWords are read.
std::vector<QByteArray> words(const QList<QByteArray>& list) {
    std::vector<QByteArray> v(1);
    for (const QByteArray& w : list) v.push_back(w);
    return v;
}
// Passes the codes through CompleteMixGapCodes with no direct code, so an empty string stands for
// every code, then lists the visible tile indices in ascending order so they compare directly with
// a QList literal.
QList<int> shownTiles(const MixGapFacts& f, const QByteArray& codes) {
    const std::vector<bool> v = VisibleMixGapTiles(f, CompleteMixGapCodes(codes, QByteArray()));
    QList<int> shown;
    for (int i = 0; i < TileCount; ++i)
        if (v[size_t(i)]) shown << i;
    return shown;
}
} // namespace

class MixGapRulesTest : public QObject {
    Q_OBJECT
private slots:
    // Beyond the count and the first and last codes, pins the gap-fill tile's form name and the
    // reasonText ids of tiles 4, 9, 11 and 17, and the showsItself flag on tiles 3 and 11.
    void tileTableHasTheTwentyThreeCodes() {
        const QList<QByteArray> codes = MixGapTileCodes();
        QCOMPARE(codes.size(), TileCount);
        QCOMPARE(codes.first(), QByteArray("_3x3_"));
        QCOMPARE(codes[GapFillTile], QByteArray("_gap_"));
        QCOMPARE(QByteArray(MixGapTiles()[GapFillTile].form), QByteArray("frmGapOutput"));
        QCOMPARE(MixGapTiles()[GapFillTile].reasonText, 345);
        QVERIFY(MixGapTiles()[3].showsItself && MixGapTiles()[11].showsItself);
        QCOMPARE(MixGapTiles()[11].reasonText, 348);
        QCOMPARE(MixGapTiles()[17].reasonText, 346);
        QCOMPARE(MixGapTiles()[9].reasonText, 347);
        QCOMPARE(codes.last(), QByteArray("_com_"));
    }

    // Each row gives the inputs and the expected hidden tiles in ascending index order; the
    // word-count edges follow from neighbouring rows, e.g. 7 versus 8 words, 23 versus 24, 80
    // versus 81.
    void tileMinima_data() {
        QTest::addColumn<int>("wordCount");
        QTest::addColumn<int>("gapCount");
        QTest::addColumn<int>("findPairs");
        QTest::addColumn<int>("sections");
        QTest::addColumn<QList<int>>("hidden");
        QTest::addColumn<bool>("worksheets");
        // With no gaps, pairs or sections, tiles 4 and 17 to 22 hide even at 500 words, and tile 5
        // hides because 500 is over its word limit.
        QTest::newRow("500 words, nothing else") << 500 << 0 << 0 << 0 << QList<int>{4, 5, 17, 18, 19, 20, 21, 22} << true;
        QTest::newRow("7 words") << 7 << 1 << 1 << 1
                                 << QList<int>{0, 1, 2, 3, 9, 11, 15, 16} << false;
        // Going from 7 to 8 words brings tile 0 back and turns worksheets on; 9 words still hide
        // the same set.
        QTest::newRow("8 words") << 8 << 1 << 1 << 1 << QList<int>{1, 2, 3, 9, 11, 15, 16} << true;
        QTest::newRow("2 words") << 2 << 0 << 0 << 0
                                 << QList<int>{0, 1, 2, 3, 4, 9, 11, 15, 16, 17, 18, 19, 20, 21, 22} << false;
        QTest::newRow("80 words keep Mix - Single") << 80 << 1 << 1 << 1 << QList<int>{} << true;
        // One word over 80 hides tile 5 alone, so 80 is the most words that tile allows.
        QTest::newRow("81 words hide it") << 81 << 1 << 1 << 1 << QList<int>{5} << true;
        QTest::newRow("edges 10, 15, 16, 24, 30") << 29 << 1 << 1 << 1 << QList<int>{15, 16} << true;
        QTest::newRow("24 words show Tile 5 x 5") << 24 << 1 << 1 << 1 << QList<int>{15, 16} << true;
        // Tile 2 stays hidden at 23 words and shows at 24, as the row above shows.
        QTest::newRow("23 words") << 23 << 1 << 1 << 1 << QList<int>{2, 15, 16} << true;
        // At 14 words tiles 3 and 11 are shown, while 1 and 9 still need more words (they show at
        // 23).
        QTest::newRow("14 words") << 14 << 1 << 1 << 1 << QList<int>{1, 2, 9, 15, 16} << true;
        QTest::newRow("9 words") << 9 << 1 << 1 << 1 << QList<int>{1, 2, 3, 9, 11, 15, 16} << true;
    }
    void tileMinima() {
        QFETCH(int, wordCount);
        QFETCH(int, gapCount);
        QFETCH(int, findPairs);
        QFETCH(int, sections);
        QFETCH(QList<int>, hidden);
        QFETCH(bool, worksheets);
        MixGapFacts f;
        f.wordCount = wordCount;
        f.gapCount = gapCount;
        f.findPairs = findPairs;
        // One value fills all five section counts, so each row turns every section tile on or off
        // together.
        f.multiGapCount = f.altGapCount = f.promptGapCount = f.longGapCount = f.rCompCount = sections;
        QList<int> got;
        for (int i = 0; i < TileCount; ++i)
            if (TileHiddenByMinimum(i, f)) got << i;
        QCOMPARE(got, hidden);
        QCOMPARE(WorksheetsShown(wordCount), worksheets);
    }

    // Only altGapCount is set, so only tile 19 among the section tiles 18 to 22 shows; the others
    // read counts that are still zero.
    void eachSectionCountShowsItsOwnTile() {
        MixGapFacts f;
        f.wordCount = 40;
        f.gapCount = 1;
        f.findPairs = 1;
        f.altGapCount = 1; // Write Gaps only
        const QList<int> shown = shownTiles(f, QByteArray());
        QVERIFY(shown.contains(19));
        for (int i : {18, 20, 21, 22}) QVERIFY(!shown.contains(i));
    }

    // The word count is clamped at 500, and fewer than two words count as too few.
    void wordCountIsCappedAndTooFewCloses() {
        QCOMPARE(CappedWordCount(501), 500);
        QCOMPARE(CappedWordCount(500), 500);
        QCOMPARE(CappedWordCount(12), 12);
        QVERIFY(TooFewWords(1));
        QVERIFY(TooFewWords(0));
        QVERIFY(!TooFewWords(2));
    }

    // Pairs are counted from slot 1 up to the first pair with an empty or blank-only side, so a
    // gap in pair 2 stops the count at 1.
    void findPairsCountFromPairOneToTheFirstGap() {
        QCOMPARE(CompleteFindPairs(words({"q1", "q2", "q3"}), words({"a1", "a2", "a3"})), 3);
        // Pair 1 lacks its answer: pair 2 does not count.
        QCOMPARE(CompleteFindPairs(words({"q1", "q2"}), words({"  ", "a2"})), 0);
        QCOMPARE(CompleteFindPairs(words({"q1", "", "q3"}), words({"a1", "a2", "a3"})), 1);
        QCOMPARE(CompleteFindPairs(words({}), words({})), 0);
    }

    void enabledCodesAreCompletedAndTestedBySubstring() {
        MixGapFacts f;
        f.wordCount = 40;
        f.gapCount = 3;
        // Only two codes enabled: only those two tiles can show.
        QCOMPARE(shownTiles(f, "_gap__msi_ multigap"), (QList<int>{4, 5}));
        // A direct launch appends every code first.
        const QByteArray all = CompleteMixGapCodes("_gap__msi_", "_tmx_");
        // Every tile code has to appear somewhere in the completed string, whatever was enabled.
        for (const QByteArray& c : MixGapTileCodes()) QVERIFY(all.contains(c));
        // Nothing enabled: every code.
        QCOMPARE(CompleteMixGapCodes(QByteArray(), QByteArray()), MixGapTileCodes().join());
        // One enabled code with no direct code comes back unchanged, with no other codes added.
        QCOMPARE(CompleteMixGapCodes("_gap_", QByteArray()), QByteArray("_gap_"));
    }

    void textJoinsWithOneBreakPerLineMarkAndTwoPerParagraph() {
        const std::vector<QByteArray> w = words({"One", "two.|vbCrLf|", "Three", "four.|vbCrLf||vbCrLf|", "Five"});
        // Each |vbCrLf| mark becomes \r\n in place of the blank that follows a plain word, so
        // "four.|vbCrLf||vbCrLf|" gives "four.\r\n\r\n" and "Five" gives "Five ".
        QCOMPARE(JoinWords(w, 5), QByteArray("One two.\r\nThree four.\r\n\r\nFive "));
        QCOMPARE(JoinWords(w, 2), QByteArray("One two.\r\n"));
        // Cut to a limit: whole words, then part of one, never more.
        QCOMPARE(JoinWords(w, 5, 10), QByteArray("One two.\r\n"));
        QCOMPARE(JoinWords(w, 5, 7), QByteArray("One two"));
        QCOMPARE(JoinWords(w, 5, 100), JoinWords(w, 5));
        QByteArray plain;
        // Returns how many marks end the word and writes the word without them to the second
        // argument; a word with no marks gives 0.
        QCOMPARE(CountLineMarks("a|vbCrLf||vbCrLf||vbCrLf|", &plain), 3);
        QCOMPARE(plain, QByteArray("a"));
        QCOMPARE(CountLineMarks("word", &plain), 0);
    }

    // Rows bracket each shape change: 19 to 23 use 4 x 6, 16 to 18 use 3 x 6, 13 to 15 use 3 x 5,
    // 9 to 12 use 3 x 4, 7 and 8 use 2 x 4, 5 and 6 use 2 x 3, 4 uses 1 x 4, and 0 gives an empty
    // grid.
    void gridTable_data() {
        QTest::addColumn<int>("visible");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::newRow("23") << 23 << 4 << 6;
        QTest::newRow("19") << 19 << 4 << 6;
        QTest::newRow("18") << 18 << 3 << 6;
        QTest::newRow("16") << 16 << 3 << 6;
        QTest::newRow("15") << 15 << 3 << 5;
        QTest::newRow("13") << 13 << 3 << 5;
        QTest::newRow("12") << 12 << 3 << 4;
        QTest::newRow("9") << 9 << 3 << 4;
        QTest::newRow("8") << 8 << 2 << 4;
        QTest::newRow("7") << 7 << 2 << 4;
        QTest::newRow("6") << 6 << 2 << 3;
        QTest::newRow("5") << 5 << 2 << 3;
        QTest::newRow("4") << 4 << 1 << 4;
        QTest::newRow("1") << 1 << 1 << 1;
        QTest::newRow("0") << 0 << 0 << 0;
    }
    void gridTable() {
        QFETCH(int, visible);
        QFETCH(int, rows);
        QFETCH(int, columns);
        const fronts::GridShape s = MixGapGridFor(visible);
        QCOMPARE(s.rows, rows);
        QCOMPARE(s.columns, columns);
    }

    // The worked values: design geometry of the page, the first tile after
    // the drop, cells, picture size and the first tile's place.
    void gridWorkedValues_data() {
        QTest::addColumn<int>("visible");
        QTest::addColumn<double>("gridTop");
        QTest::addColumn<int>("cw");
        QTest::addColumn<int>("ch");
        QTest::addColumn<double>("w");
        QTest::addColumn<double>("h");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        // In every row g.top is the top passed in less 60, e.g. 2520 + 0 − 60 = 2460 for 23. ch is
        // the height below the passed top shared among the rows, e.g. (7500 − 2520) / 4 = 1245. cw
        // is 11655 − 240 = 11415 shared among the columns, e.g. 11415 / 4 = 2853.75, which is held
        // as 2854 for 12 visible tiles.
        QTest::newRow("23") << 23 << 2460.0 << 1902 << 1245 << 1782.0 << 1097.25 << 300.0 << 2505.0;
        QTest::newRow("18") << 18 << 3060.0 << 1902 << 1460 << 1782.0 << 1273.0 << 300.0 << 3120.0;
        QTest::newRow("12") << 12 << 3060.0 << 2854 << 1460 << 2101.0 << 1273.0 << 616.0 << 3120.0;
        QTest::newRow("6") << 6 << 3060.0 << 3805 << 2190 << 3000.0 << 1995.0 << 642.0 << 3105.0;
        QTest::newRow("4") << 4 << 4260.0 << 2854 << 3180 << 2674.0 << 1826.85 << 330.0 << 4888.0;
        QTest::newRow("1") << 1 << 4260.0 << 11415 << 3180 << 3000.0 << 1995.0 << 4448.0 << 4800.0;
    }
    void gridWorkedValues() {
        QFETCH(int, visible);
        QFETCH(double, gridTop);
        QFETCH(int, cw);
        QFETCH(int, ch);
        QFETCH(double, w);
        QFETCH(double, h);
        QFETCH(double, left);
        QFETCH(double, top);
        // Arguments are the visible count, left 240, the page top pushed down by the count's drop,
        // width 11655 and height 7500.
        const MixGapGrid g = ComputeMixGapGrid(visible, 240, 2520 + TileAreaDrop(visible), 11655, 7500);
        QCOMPARE(g.top, gridTop);
        QCOMPARE(int(g.cw), cw);
        QCOMPARE(int(g.ch), ch);
        const fronts::TilePlace p = PlaceMixGapTile(g, 0);
        QCOMPARE(p.picture.width, w);
        // Height is compared within a tolerance because the values are fractional, such as
        // 1097.25.
        QVERIFY(qAbs(p.picture.height - h) < 1e-6);
        QCOMPARE(p.picture.left, left);
        QCOMPARE(p.picture.top, top);
        // The band is 0.15 of the tile's height and reaches 0.05 of it below the picture.
        QVERIFY(qAbs(p.band.height - 0.15 * double(g.h)) < 1e-6);
        QVERIFY(qAbs(p.band.top + p.band.height - (p.picture.top + double(g.h))) < 1e-6);
    }

    // Seven tiles use a 2 x 4 grid, so index 3 ends the first row one cw step per column right of
    // index 0, and index 4 starts the second row one ch lower.
    void tilesFillRowsInOrder() {
        const MixGapGrid g = ComputeMixGapGrid(7, 240, 2520 + TileAreaDrop(7), 11655, 7500);
        const fronts::TilePlace first = PlaceMixGapTile(g, 0);
        const fronts::TilePlace fourth = PlaceMixGapTile(g, 3);
        const fronts::TilePlace fifth = PlaceMixGapTile(g, 4);
        QCOMPARE(fourth.picture.top, first.picture.top);
        QCOMPARE(fourth.picture.left, first.picture.left + 3 * double(g.cw));
        QCOMPARE(fifth.picture.left, first.picture.left);
        QCOMPARE(fifth.picture.top, first.picture.top + double(g.ch));
    }

    // The drop is 1800 for 4 tiles, 600 from 5 through 18 and 0 from 19. The caption start size is
    // the argument divided by 24, so 240 gives 10.
    void areaDropsByVisibleCount() {
        QCOMPARE(TileAreaDrop(4), 1800.0);
        QCOMPARE(TileAreaDrop(5), 600.0);
        QCOMPARE(TileAreaDrop(18), 600.0);
        QCOMPARE(TileAreaDrop(19), 0.0);
        QCOMPARE(MixGapCaptionStartSize(240), 10);
        QCOMPARE(MixGapCaptionStartSize(180), 8); // 7.5 goes to the even 8
    }

    // A missing code, or one that matches no tile, leaves the front shown with tile −1. A visible
    // tile launches. A hidden tile unloads the front but still reports its index, here 22 for
    // "_com_".
    void directLaunchOutcomes_data() {
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<bool>("tileVisible");
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("tile");
        QTest::newRow("no code") << QByteArray() << true << int(fronts::DirectAction::ShowFront) << -1;
        QTest::newRow("code of no tile") << QByteArray("_mat_") << true << int(fronts::DirectAction::ShowFront) << -1;
        QTest::newRow("visible tile") << QByteArray("_gap_") << true << int(fronts::DirectAction::Launch) << 4;
        QTest::newRow("hidden tile") << QByteArray("_com_") << false << int(fronts::DirectAction::UnloadFront) << 22;
    }
    void directLaunchOutcomes() {
        QFETCH(QByteArray, code);
        QFETCH(bool, tileVisible);
        QFETCH(int, action);
        QFETCH(int, tile);
        // The visibility callback ignores the tile index and returns the row's flag, so only the
        // code decides which tile is looked up.
        const fronts::DirectDecision d = DecideMixGapDirectLaunch(code, [&](int) { return tileVisible; });
        QCOMPARE(int(d.action), action);
        QCOMPARE(d.tile, tile);
    }

    void unloadClearsTheModelButKeepsPairCountAndListOption() {
        // Every field gets a non-default value, with slots set at 1-based indices, so each reset
        // below can be seen.
        MixGapWordCount = 3;
        MixGapWords = words({"a", "b", "c"});
        GapCount = 2;
        GapTexts[1] = "a";
        GapPositions[1] = 1;
        GapInstruction = "Fill";
        TileInstruction = "T";
        MixInstruction = "M";
        MixGapFindQuestions[1] = "q";
        MixGapFindAnswers[1] = "a";
        MixGapFindKeepOrder = 1;
        MixGapSoundName = "s.wav";
        MixGapSoundPath = "/tmp/s.wav";
        MultiGapCount = 2;
        MultiGapOptions[1][1] = "opt";
        MultiGapOptionRight[2][1] = 1;
        AltGapCount = 1;
        AltGapShowSound = "1";
        AltGapAnswers[1][1] = "x";
        PromptGapPrompts[1] = "p";
        LongGapAnswers[1] = "long";
        LongGapPositions[1] = 4;
        RCompCount = 1;
        RCompQuestions[1] = "?";
        RCompSecondFlag = 1;
        MixGapFindPairCount = 7;
        GapWordListShown = 0;

        ClearMixGapModel();

        QCOMPARE(MixGapWordCount, 0);
        QCOMPARE(GapCount, 0);
        QVERIFY(GapTexts[1].isEmpty());
        QCOMPARE(GapPositions[1], 0);
        QVERIFY(GapInstruction.isEmpty() && TileInstruction.isEmpty() && MixInstruction.isEmpty());
        QVERIFY(MixGapFindQuestions[1].isEmpty() && MixGapFindAnswers[1].isEmpty());
        QCOMPARE(MixGapFindKeepOrder, 0);
        QVERIFY(MixGapSoundName.isEmpty() && MixGapSoundPath.isEmpty());
        QCOMPARE(MultiGapCount, 0);
        QVERIFY(MultiGapOptions[1][1].isEmpty());
        QCOMPARE(MultiGapOptionRight[2][1], 0);
        QCOMPARE(AltGapCount, 0);
        // AltGapShowSound is reset to "0", not to an empty array.
        QCOMPARE(AltGapShowSound, QByteArray("0"));
        QVERIFY(AltGapAnswers[1][1].isEmpty());
        QVERIFY(PromptGapPrompts[1].isEmpty());
        QVERIFY(LongGapAnswers[1].isEmpty());
        QCOMPARE(LongGapPositions[1], 0);
        QCOMPARE(RCompCount, 0);
        QVERIFY(RCompQuestions[1].isEmpty());
        QCOMPARE(RCompSecondFlag, 0);
        // Kept as they were.
        QCOMPARE(MixGapFindPairCount, 7);
        QCOMPARE(GapWordListShown, 0);
        // The slot tables stay indexable for the next reader.
        QVERIFY(GapTexts.size() >= size_t(MaxGaps + 1));
        QVERIFY(MixGapFindQuestions.size() >= size_t(MixGapFindSlots + 1));
        // The model is global and shared by the other tests in the process, so it is reset to
        // defaults after the checks.
        ResetMixGapState();
    }
};

QL_REGISTER_TEST(MixGapRulesTest)
#include "MixGapRulesTest.moc"
