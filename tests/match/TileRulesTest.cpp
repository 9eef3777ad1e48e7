/*
 * Exercises the tile rules of the match fronts through QTest data-driven slots: the code tables,
 * the grid shape and twip geometry that lay tiles out, the conditions and enabled-code strings
 * that decide which tiles are visible at load, the direct-launch decision, and the settings each
 * tile hands to the form it launches. A second group covers grid data turned into prompt/answer
 * pairs, the preview scroll bars and row boxes, item text clean-up and caption strings. Most slots
 * pair a _data table with a body that fetches one row. The slots share no state, except that the
 * grid deals seed the random generator first so their shuffles repeat.
 */
#include "common/GridPairs.h"
#include "common/TestRegistry.h"
#include "match/TileRules.h"
#include "platform/Basic.h"
#include "platform/CodePage.h"
#include <QSet>
#include <QTest>

using namespace fronts;

// Registers FrontKind with Qt's meta-type system, which QTest::addColumn<FrontKind> and QFETCH
// need before an enum can be a data column.
Q_DECLARE_METATYPE(fronts::FrontKind)

namespace {
// Counts the true entries of a visibility vector, for tests that only need to know how many tiles
// show.
int countVisible(const std::vector<bool>& v) {
    int n = 0;
    for (bool b : v) n += b ? 1 : 0;
    return n;
}
// Finds a code in the front's code table and returns its tile index, or -1 when the front has no
// such code; this is why callers check tile >= 0 or skip a negative index.
int tileOf(FrontKind kind, const char* code) {
    return static_cast<int>(TileCodes(kind).indexOf(QByteArray(code)));
}
// Turns a visibility vector into the ascending list of visible tile indexes, so a failed QCOMPARE
// prints exactly which tiles differ.
QList<int> visibleList(const std::vector<bool>& v) {
    QList<int> l;
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i]) l << static_cast<int>(i);
    return l;
}
}

// Each private slot is one QTest function; a slot named X_data feeds rows to X, which then runs
// once per row.
class TileRulesTest : public QObject {
    Q_OBJECT
private slots:
    // The five fronts have tables of 23, 23, 24, 20 and 16 tiles.
    void tablesHaveTheirSizesAndUniqueCodes_data() {
        QTest::addColumn<FrontKind>("kind");
        QTest::addColumn<int>("tiles");
        QTest::newRow("text") << FrontKind::Text << 23;
        QTest::newRow("picture") << FrontKind::Picture << 23;
        QTest::newRow("grid") << FrontKind::Grid << 24;
        QTest::newRow("sound") << FrontKind::Sound << 20;
        QTest::newRow("pic-sound") << FrontKind::PicSound << 16;
    }
    void tablesHaveTheirSizesAndUniqueCodes() {
        QFETCH(FrontKind, kind);
        QFETCH(int, tiles);
        const QList<QByteArray> codes = TileCodes(kind);
        QCOMPARE(codes.size(), tiles);
        // Building a set from the list and getting the same size shows that no code appears twice.
        QCOMPARE(QSet<QByteArray>(codes.begin(), codes.end()).size(), tiles);
        for (const QByteArray& c : codes) {
            // Every code is five bytes with an underscore at each end, such as "_tra_". Because of
            // this, codes can be run together into one string like "_mat__fla_" and still be found
            // by substring search.
            QCOMPARE(c.size(), 5);
            QVERIFY(c.startsWith('_') && c.endsWith('_'));
        }
        // The trainer closes the list where there is one.
        QCOMPARE(codes.contains("_tra_"), kind != FrontKind::PicSound);
        // Only the pic-sound table lacks a trainer, so the check on the last entry is skipped for
        // it.
        if (kind != FrontKind::PicSound) QCOMPARE(codes.last(), QByteArray("_tra_"));
    }

    // Each count maps to a rows-by-columns grid, and the rows mark the break points. 19 to 24
    // tiles use four rows (six columns from 21, five below). 13 to 18 use three rows of five or
    // six, 9 to 12 three rows of four, and 5 to 8 two rows of three or four. 1 to 4 tiles use a
    // single row holding every tile.
    void gridShapeByCount_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        const int table[][3] = {{24, 4, 6}, {21, 4, 6}, {20, 4, 5}, {19, 4, 5}, {18, 3, 6}, {16, 3, 6},
                                {15, 3, 5}, {13, 3, 5}, {12, 3, 4}, {9, 3, 4}, {8, 2, 4}, {7, 2, 4},
                                {6, 2, 3}, {5, 2, 3}, {4, 1, 4}, {3, 1, 3}, {2, 1, 2}, {1, 1, 1}};
        // Each row is tagged with its count, so a failure names the n that broke.
        for (auto& t : table)
            QTest::newRow(QByteArray::number(t[0]).constData()) << t[0] << t[1] << t[2];
    }
    void gridShapeByCount() {
        QFETCH(int, n);
        QFETCH(int, rows);
        QFETCH(int, columns);
        const GridShape s = TileGridFor(n);
        QCOMPARE(s.rows, rows);
        QCOMPARE(s.columns, columns);
        // Every tile finds a cell.
        QVERIFY(s.rows * s.columns >= n);
    }

    // The design area of the text front gives these cells and pictures.
    void geometryOfTheTextFront_data() {
        // Across the rows, hg is 720 / columns and vg is 360 / rows (4x6 gives 120 and 90). cp and
        // rp are 11415 and 5190 divided by columns and rows, with halves going to the even
        // neighbour: 11415 / 6 = 1902.5 gives 1902, and 5190 / 4 = 1297.5 gives 1298.
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("hg");
        QTest::addColumn<int>("vg");
        QTest::addColumn<int>("cp");
        QTest::addColumn<int>("rp");
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("ox");
        QTest::addColumn<int>("oy");
        // Here w and h use the whole cell less the gaps: 1902 - 120 = 1782 and 1298 - 90 = 1208.
        // ox and oy are half the leftover space: (1902 - 1782) / 2 = 60 and (1298 - 1208) / 2 =
        // 45.
        QTest::newRow("4x6") << 23 << 120 << 90 << 1902 << 1298 << 1782 << 1208 << 60 << 45;
        // When w is smaller than the cell allows, the offset centres it, rounding halves to even:
        // (2283 - 1884) / 2 = 199.5 gives 200.
        QTest::newRow("4x5 narrow ratio") << 20 << 144 << 90 << 2283 << 1298 << 1884 << 1208 << 200 << 45;
        QTest::newRow("3x6 tall ratio") << 17 << 120 << 120 << 1902 << 1730 << 1782 << 1402 << 60 << 164;
        QTest::newRow("3x5") << 14 << 144 << 120 << 2283 << 1730 << 2139 << 1610 << 72 << 60;
        QTest::newRow("3x4") << 10 << 180 << 120 << 2854 << 1730 << 2523 << 1610 << 166 << 60;
        QTest::newRow("2x4") << 8 << 180 << 180 << 2854 << 2595 << 2674 << 2103 << 90 << 246;
        // Capped rows hold pictures at 3000 by 2250 however large the cell is. The offset still
        // centres them: (3805 - 3000) / 2 = 402.5 gives 402, and (2595 - 2250) / 2 = 172.5 gives
        // 172.
        QTest::newRow("2x3 capped") << 6 << 240 << 180 << 3805 << 2595 << 3000 << 2250 << 402 << 172;
        QTest::newRow("1x4") << 4 << 180 << 360 << 2854 << 5190 << 2674 << 1923 << 90 << 1634;
        QTest::newRow("1x3 capped") << 3 << 240 << 360 << 3805 << 5190 << 3000 << 2250 << 402 << 1470;
        QTest::newRow("1x2 capped") << 2 << 360 << 360 << 5708 << 5190 << 3000 << 2250 << 1354 << 1470;
        QTest::newRow("1x1 capped") << 1 << 720 << 360 << 11415 << 5190 << 3000 << 2250 << 4208 << 1470;
    }
    void geometryOfTheTextFront() {
        QFETCH(int, n);
        QFETCH(int, hg);
        QFETCH(int, vg);
        QFETCH(int, cp);
        QFETCH(int, rp);
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(int, ox);
        QFETCH(int, oy);
        const TileGeometry g = ComputeTileGeometry(FrontKind::Text, n);
        QCOMPARE(int(g.hg), hg);
        QCOMPARE(int(g.vg), vg);
        QCOMPARE(int(g.cp), cp);
        QCOMPARE(int(g.rp), rp);
        QCOMPARE(int(g.w), w);
        QCOMPARE(int(g.h), h);
        QCOMPARE(int(g.ox), ox);
        QCOMPARE(int(g.oy), oy);
        // No tile leaves the area.
        const TileArea a = FrontTileArea(FrontKind::Text);
        // Each tile is placed in turn. Its band may end one twip past y1, which allows for
        // rounding at the lower edge.
        for (int k = 0; k < n; ++k) {
            const TilePlace p = PlaceTile(g, a, k);
            QVERIFY(p.picture.left >= a.x0 && p.picture.right() <= a.x1);
            QVERIFY(p.picture.top >= a.y0 && p.band.bottom() <= a.y1 + 1);
        }
    }

    // Traces the 4x6 layout of 23 tiles from the area's corner at (240, 2130). Tile k sits in row
    // k / 6 and column k % 6, stepping one pitch (1902 across, 1298 down) per cell, plus the 60/45
    // offset.
    void placesFillRowsLeftToRight() {
        const TileArea a = FrontTileArea(FrontKind::Text);
        const TileGeometry g = ComputeTileGeometry(FrontKind::Text, 23);
        const TilePlace first = PlaceTile(g, a, 0);
        QCOMPARE(first.picture.left, 240.0 + 60);
        QCOMPARE(first.picture.top, 2130.0 + 45);
        QCOMPARE(first.picture.width, 1782.0);
        // The picture takes 95 % of h: 1208 * 0.95 = 1147.6.
        QCOMPARE(first.picture.height, 1208 * 0.95);
        // Index 6 starts the second row, so it keeps the first tile's left edge.
        const TilePlace seventh = PlaceTile(g, a, 6);
        QCOMPARE(seventh.picture.left, first.picture.left);
        QCOMPARE(seventh.picture.top, first.picture.top + 1298);
        // Index 22 is row 3, column 4, since 22 = 3 * 6 + 4.
        const TilePlace last = PlaceTile(g, a, 22);
        QCOMPARE(last.picture.left, 240.0 + 4 * 1902 + 60);
        QCOMPARE(last.picture.top, 2130.0 + 3 * 1298 + 45);
        // The band runs along the lower edge and reaches 5 % of H below the picture.
        QCOMPARE(first.band.left, first.picture.left);
        QCOMPARE(first.band.width, first.picture.width);
        // The band is 15 % of h high (181.2) and ends at picture.top + h. It therefore starts at
        // 1026.8 and overlaps the lowest 120.8 twips, 10 % of h, of the 1147.6-high picture.
        QCOMPARE(first.band.height, 1208 * 0.15);
        QCOMPARE(first.band.bottom(), first.picture.top + 1208);
        QVERIFY(qAbs(first.band.bottom() - first.picture.bottom() - 0.05 * 1208) < 1e-9);
        // A 4 x 6 band is about 181 twips high and starts its caption at 7 points.
        QCOMPARE(qRound(first.band.height), 181);
        QCOMPARE(CaptionStartSize(first.band.height), 7);
    }

    // For pic-sound, the vertical gap does not follow 360 / rows. Three rows of six give 40 and
    // two rows of four give 60. Counts of 15, 9 and 4 all give 120, even the single row, where 360
    // / 1 would be 360.
    void picSoundGapDependsOnCount_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("vg");
        QTest::newRow("16 tiles, 3x6, small gap") << 16 << 40;
        QTest::newRow("15 tiles, large gap") << 15 << 120;
        QTest::newRow("9 tiles, large gap") << 9 << 120;
        QTest::newRow("8 tiles, 2x4, small gap") << 8 << 60;
        QTest::newRow("4 tiles, 1 row") << 4 << 120;
    }
    void picSoundGapDependsOnCount() {
        QFETCH(int, n);
        QFETCH(int, vg);
        QCOMPARE(int(ComputeTileGeometry(FrontKind::PicSound, n).vg), vg);
        // The other fronts keep 360 / rows.
        QCOMPARE(int(ComputeTileGeometry(FrontKind::Sound, n).vg),
                 int(basic::CLng(360.0 / TileGridFor(n).rows)));
    }

    // With no tiles there is nothing to lay out, so rows and width both come back as zero. w is
    // compared with a long zero to match its type.
    void noTilesGiveNoGeometry() {
        const TileGeometry g = ComputeTileGeometry(FrontKind::Text, 0);
        QCOMPARE(g.rows, 0);
        QCOMPARE(g.w, 0L);
    }

    // TileFrameBox widens the frame only for four tiles or fewer, which fit one row. It then
    // starts 120 above the area and grows by 240, 120 at each end. From five tiles on it is
    // exactly the area, 11415 by 5190.
    void frameAndCover() {
        const TileArea a = FrontTileArea(FrontKind::Text);
        const Box few = TileFrameBox(a, 4);
        QCOMPARE(few.top, a.y0 - 120);
        QCOMPARE(few.height, a.y1 - a.y0 + 240);
        const Box many = TileFrameBox(a, 5);
        QCOMPARE(many.top, a.y0);
        QCOMPARE(many.height, 5190.0);
        QCOMPARE(many.width, 11415.0);
        const TileGeometry g = ComputeTileGeometry(FrontKind::Text, 12);
        // Twelve tiles lay out as 3x4, so index 5 sits in the second row, second column.
        const TilePlace p = PlaceTile(g, a, 5);
        // The cover shares the picture's left, width and top and stops 15 twips below the band's
        // top, so it reaches just into the band.
        const Box cover = CoverBox(p.picture, p.band.top);
        QCOMPARE(cover.left, p.picture.left);
        QCOMPARE(cover.width, p.picture.width);
        QCOMPARE(cover.top, p.picture.top);
        QCOMPARE(cover.bottom(), p.band.top + 15);
        // NoteFitFor insets the note by 45 twips on each side, making it 90 narrower than the
        // cover, and with the 1.5 argument it starts at size 15. The height it may fill is the
        // distance from the cover's top to the band's top, rounded.
        const NoteFit f = NoteFitFor(cover, p.band.top, 1.5);
        QCOMPARE(f.width, cover.width - 90);
        QCOMPARE(f.left, cover.left + 45);
        QCOMPARE(f.startSize, 15);
        QCOMPARE(f.fitHeight, int(basic::CLng(p.band.top - cover.top)));
        // NoteTop centres a note of the given height in the cover: a 200-high note starts
        // (cover.height - 200) / 2 below cover.top.
        QCOMPARE(NoteTop(cover, 200), cover.top + (cover.height - 200) / 2);
    }

    // Minimum item counts per front and code, for a file with joined text; 0 means no minimum. The
    // same code can need the same count on several fronts: _3ir_ needs 9 on all five, and each
    // pelmanism row here needs just 1.
    void minimumItems_data() {
        QTest::addColumn<FrontKind>("kind");
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<int>("least");
        QTest::newRow("text 3 in a row") << FrontKind::Text << QByteArray("_3ir_") << 9;
        QTest::newRow("text multi-match") << FrontKind::Text << QByteArray("_mul_") << 3;
        QTest::newRow("text maze") << FrontKind::Text << QByteArray("_maz_") << 3;
        QTest::newRow("text tower") << FrontKind::Text << QByteArray("_tow_") << 8;
        QTest::newRow("text pool") << FrontKind::Text << QByteArray("_poo_") << 6;
        QTest::newRow("text voda") << FrontKind::Text << QByteArray("_jmp_") << 4;
        QTest::newRow("picture 3 in a row") << FrontKind::Picture << QByteArray("_3ir_") << 9;
        QTest::newRow("picture pool") << FrontKind::Picture << QByteArray("_poo_") << 6;
        QTest::newRow("picture voda") << FrontKind::Picture << QByteArray("_jmp_") << 4;
        QTest::newRow("sound 3 in a row") << FrontKind::Sound << QByteArray("_3ir_") << 9;
        QTest::newRow("sound multi-match") << FrontKind::Sound << QByteArray("_mul_") << 3;
        QTest::newRow("sound tower") << FrontKind::Sound << QByteArray("_tow_") << 8;
        QTest::newRow("sound pool") << FrontKind::Sound << QByteArray("_poo_") << 6;
        QTest::newRow("sound voda") << FrontKind::Sound << QByteArray("_jmp_") << 4;
        QTest::newRow("pic-sound 3 in a row") << FrontKind::PicSound << QByteArray("_3ir_") << 9;
        QTest::newRow("pic-sound maze") << FrontKind::PicSound << QByteArray("_maz_") << 3;
        QTest::newRow("pic-sound doors") << FrontKind::PicSound << QByteArray("_dor_") << 9;
        QTest::newRow("pic-sound voda") << FrontKind::PicSound << QByteArray("_jmp_") << 4;
        QTest::newRow("grid 3 in a row") << FrontKind::Grid << QByteArray("_3ir_") << 9;
        QTest::newRow("grid tower has none") << FrontKind::Grid << QByteArray("_tow_") << 0;
        QTest::newRow("text flashcards none") << FrontKind::Text << QByteArray("_fla_") << 0;
        QTest::newRow("text pelmanism, two players") << FrontKind::Text << QByteArray("_pl2_") << 1;
        QTest::newRow("picture pelmanism") << FrontKind::Picture << QByteArray("_pl1_") << 1;
        QTest::newRow("sound pelmanism") << FrontKind::Sound << QByteArray("_pl1_") << 1;
        QTest::newRow("pic-sound pelmanism") << FrontKind::PicSound << QByteArray("_pl2_") << 1;
        QTest::newRow("grid pelmanism") << FrontKind::Grid << QByteArray("_pl1_") << 1;
    }
    void minimumItems() {
        QFETCH(FrontKind, kind);
        QFETCH(QByteArray, code);
        QFETCH(int, least);
        const int tile = tileOf(kind, code.constData());
        QVERIFY(tile >= 0);
        FrontFacts f;
        f.joinedText = true;
        // One item below the minimum must hide the tile; text _tow_, for example, is hidden at 7
        // items and shown at 8. A code with no minimum is tried at one item, which must not hide
        // it.
        f.itemCount = least > 0 ? least - 1 : 1;
        QCOMPARE(TileHiddenByCondition(kind, tile, f), least > 0);
        // Exactly the minimum must be enough to show the tile.
        f.itemCount = least > 0 ? least : 1;
        QVERIFY(!TileHiddenByCondition(kind, tile, f));
    }

    void soundFrontJoinedTextRules() {
        FrontFacts f;
        f.itemCount = 9;
        f.joinedText = false;
        // Empty author codes, direct code and name let completion add only what its own rules add
        // for an unjoined sound file.
        const QByteArray codes = CompleteEnabledCodes(FrontKind::Sound, "", "", "", false);
        const std::vector<bool> v = VisibleTilesAtLoad(FrontKind::Sound, f, codes);
        // Without joined text, a sound file of 9 items shows only tiles 0 to 10 and tile 18.
        QCOMPARE(visibleList(v), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 18}));
        f.itemCount = 10; // doors needs 10 items without the flag
        QVERIFY(!TileHiddenByCondition(FrontKind::Sound, tileOf(FrontKind::Sound, "_dor_"), f));
        // With joined text the doors tile needs far fewer items: two keep it visible.
        f.itemCount = 2;
        f.joinedText = true;
        QVERIFY(!TileHiddenByCondition(FrontKind::Sound, tileOf(FrontKind::Sound, "_dor_"), f));
    }

    // A whole-file sound on the text front limits the tiles shown at load to 0, 1 and 13, and adds
    // tile 20 only when the text is joined.
    void textFrontWholeFileSound() {
        FrontFacts f;
        f.itemCount = 20;
        f.wholeFileSound = true;
        f.joinedText = false;
        // a.qdl is a name the trainer-rule rows treat as text form, so _tra_ is not added and the
        // trainer at 22 stays hidden.
        const QByteArray codes = CompleteEnabledCodes(FrontKind::Text, "", "", "a.qdl", false);
        QCOMPARE(visibleList(VisibleTilesAtLoad(FrontKind::Text, f, codes)), (QList<int>{0, 1, 13}));
        f.joinedText = true;
        QCOMPARE(visibleList(VisibleTilesAtLoad(FrontKind::Text, f, codes)), (QList<int>{0, 1, 13, 20}));
        // Three such tiles make one row of 3000 x 2250 pictures.
        const TileGeometry g = ComputeTileGeometry(FrontKind::Text, 3);
        QCOMPARE(int(g.w), 3000);
        QCOMPARE(int(g.h), 2250);
        // Items below the minimums are not looked at while a sound is attached.
        f.itemCount = 1;
        // Even at a single item the same four tiles show.
        QCOMPARE(countVisible(VisibleTilesAtLoad(FrontKind::Text, f, codes)), 4);
    }

    // The trainer rule: (codes of the file, direct code, file name, joined flag)
    void trainerRule_data() {
        // The trainer and notrainer columns say whether the completed string must contain _tra_
        // and _notrainer_. With no author codes, a binary name (.qdl3, .qgr3) gets _tra_ and a
        // text-form name gets _notrainer_. Author codes that name neither code also get _tra_ on a
        // binary file, and a missing name counts with the binaries.
        QTest::addColumn<FrontKind>("kind");
        QTest::addColumn<QByteArray>("enabled");
        QTest::addColumn<QByteArray>("direct");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("joined");
        QTest::addColumn<bool>("trainer");
        QTest::addColumn<bool>("notrainer");
        QTest::newRow("text form, no codes") << FrontKind::Text << QByteArray() << QByteArray() << QByteArray("u1.qdl") << false << false << true;
        QTest::newRow("binary, no codes") << FrontKind::Text << QByteArray() << QByteArray() << QByteArray("u1.qdl3") << false << true << false;
        QTest::newRow("binary, notrainer only") << FrontKind::Text << QByteArray("_mat__notrainer_") << QByteArray() << QByteArray("u1.qdl3") << false << false << true;
        QTest::newRow("binary, codes name neither") << FrontKind::Text << QByteArray("_mat__fla_") << QByteArray() << QByteArray("u1.qdl3") << false << true << false;
        QTest::newRow("text form, codes name trainer") << FrontKind::Text << QByteArray("_tra_") << QByteArray() << QByteArray("u1.qdl") << false << true << true;
        QTest::newRow("no name, no codes") << FrontKind::Picture << QByteArray() << QByteArray() << QByteArray() << false << true << false;
        // A direct code on a binary file adds _tra_ even though the author listed _notrainer_; on
        // a text-form file it adds nothing.
        QTest::newRow("direct, binary") << FrontKind::Grid << QByteArray("_notrainer_") << QByteArray("_mat_") << QByteArray("g.qgr3") << false << true << true;
        QTest::newRow("direct, text form") << FrontKind::Text << QByteArray("_mat_") << QByteArray("_mat_") << QByteArray("t.qdl") << false << false << true;
        // On the sound front the joined flag decides for binaries: joined files get _tra_ and
        // unjoined ones get neither code. A joined text-form sound file gets _notrainer_.
        QTest::newRow("sound binary joined") << FrontKind::Sound << QByteArray() << QByteArray() << QByteArray("s.qds3") << true << true << false;
        QTest::newRow("sound binary unjoined") << FrontKind::Sound << QByteArray() << QByteArray() << QByteArray("s.qds3") << false << false << false;
        QTest::newRow("sound text form joined") << FrontKind::Sound << QByteArray() << QByteArray() << QByteArray("s.qdS") << true << false << true;
        QTest::newRow("sound author codes joined") << FrontKind::Sound << QByteArray("_mat_") << QByteArray() << QByteArray("s.qds3") << true << true << false;
        // The pic-sound front has no trainer tile and never gets either code.
        QTest::newRow("pic-sound never") << FrontKind::PicSound << QByteArray() << QByteArray() << QByteArray("p.qss") << false << false << false;
    }
    void trainerRule() {
        QFETCH(FrontKind, kind);
        QFETCH(QByteArray, enabled);
        QFETCH(QByteArray, direct);
        QFETCH(QByteArray, name);
        QFETCH(bool, joined);
        QFETCH(bool, trainer);
        QFETCH(bool, notrainer);
        const QByteArray codes = CompleteEnabledCodes(kind, enabled, direct, name, joined);
        // Completion only appends, so the author's codes stay as the prefix.
        QVERIFY(codes.startsWith(enabled));
        QCOMPARE(codes.contains("_tra_"), trainer);
        QCOMPARE(codes.contains("_notrainer_"), notrainer);
        // The trainer tile shows only when its code is named; a named
        // "_notrainer_" alone never hides it once "_tra_" is there.
        FrontFacts f;
        f.itemCount = 20;
        f.joinedText = true;
        const std::vector<bool> v = VisibleTilesAtLoad(kind, f, codes);
        const int t = tileOf(kind, "_tra_");
        // Skipped for pic-sound, whose table has no _tra_.
        if (t >= 0) QCOMPARE(bool(v[size_t(t)]), trainer);
        // Completing twice hides nothing more.
        const QByteArray again = CompleteEnabledCodes(kind, codes, direct, name, joined);
        QCOMPARE(visibleList(VisibleTilesAtLoad(kind, f, again)), visibleList(v));
    }

    void authorCodesHideTheOthers() {
        // A binary text file whose author codes name three games.
        const QByteArray codes = CompleteEnabledCodes(FrontKind::Text, "_mat__fla__typ_", "", "x.qdl3", false);
        FrontFacts f;
        f.itemCount = 12;
        // At 12 items only the tiles of the three named codes and the trainer show; index 22 is
        // the trainer, which closes the 23-entry text table.
        QCOMPARE(visibleList(VisibleTilesAtLoad(FrontKind::Text, f, codes)), (QList<int>{0, 1, 13, 22}));
        // The test is case-sensitive.
        QVERIFY(!CodeEnabled("_MAT_", "_mat_"));
    }

    // Visible counts at load for a front, item count, joined flag and file name, with the grid
    // each count then gets from TileGridFor. For example, 17 or 16 picture tiles both lay out as 3
    // by 6, while 15 text tiles take 3 by 5.
    void visibleCounts_data() {
        QTest::addColumn<FrontKind>("kind");
        QTest::addColumn<int>("items");
        QTest::addColumn<bool>("joined");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("visible");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::newRow("text 9, joined, text form") << FrontKind::Text << 9 << true << QByteArray("a.qdl") << 22 << 4 << 6;
        QTest::newRow("text 2, text form") << FrontKind::Text << 2 << false << QByteArray("a.qdl") << 15 << 3 << 5;
        // The binary picture name shows one tile more than the text-form name at the same two
        // items.
        QTest::newRow("picture 2, binary") << FrontKind::Picture << 2 << false << QByteArray("a.qdp3") << 17 << 3 << 6;
        QTest::newRow("picture 2, text form") << FrontKind::Picture << 2 << false << QByteArray("a.qdp") << 16 << 3 << 6;
        // A joined binary sound file of 20 items shows all 20 sound tiles. The text-form name gets
        // _notrainer_ instead of _tra_, leaving 19.
        QTest::newRow("sound 20 joined binary") << FrontKind::Sound << 20 << true << QByteArray("a.qds3") << 20 << 4 << 5;
        QTest::newRow("sound 20 joined text form") << FrontKind::Sound << 20 << true << QByteArray("a.qdS") << 19 << 4 << 5;
        // Pic-sound counts fall with the items, from 16 tiles at nine items to 9 at two.
        QTest::newRow("pic-sound 9") << FrontKind::PicSound << 9 << false << QByteArray("a.qss") << 16 << 3 << 6;
        QTest::newRow("pic-sound 8") << FrontKind::PicSound << 8 << false << QByteArray("a.qss") << 14 << 3 << 5;
        QTest::newRow("pic-sound 4") << FrontKind::PicSound << 4 << false << QByteArray("a.qss") << 12 << 3 << 4;
        QTest::newRow("pic-sound 3") << FrontKind::PicSound << 3 << false << QByteArray("a.qss") << 11 << 3 << 4;
        QTest::newRow("pic-sound 2") << FrontKind::PicSound << 2 << false << QByteArray("a.qss") << 9 << 3 << 4;
        QTest::newRow("grid 2, binary") << FrontKind::Grid << 2 << false << QByteArray("g.qgr3") << 23 << 4 << 6;
        QTest::newRow("grid 12, text form") << FrontKind::Grid << 12 << false << QByteArray("g.qgr") << 23 << 4 << 6;
    }
    void visibleCounts() {
        QFETCH(FrontKind, kind);
        QFETCH(int, items);
        QFETCH(bool, joined);
        QFETCH(QByteArray, name);
        QFETCH(int, visible);
        QFETCH(int, rows);
        QFETCH(int, columns);
        FrontFacts f;
        f.itemCount = items;
        f.joinedText = joined;
        const QByteArray codes = CompleteEnabledCodes(kind, "", "", name, joined);
        const int n = countVisible(VisibleTilesAtLoad(kind, f, codes));
        QCOMPARE(n, visible);
        QCOMPARE(TileGridFor(n).rows, rows);
        QCOMPARE(TileGridFor(n).columns, columns);
    }

    // Each row expects one of three actions. Launch applies when the code's tile is visible,
    // UnloadFront when this front has the tile but it is hidden at load, and ShowFront when the
    // front has no tile for the code or the code is empty.
    void directLaunch_data() {
        QTest::addColumn<FrontKind>("kind");
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<int>("items");
        QTest::addColumn<bool>("joined");
        QTest::addColumn<int>("action");
        // 8 pairs is one below the 9 that _3ir_ needs, so its tile is hidden.
        QTest::newRow("text 3 in a row, 8 pairs") << FrontKind::Text << QByteArray("_3ir_") << 8 << true << int(DirectAction::UnloadFront);
        QTest::newRow("text drag and match, 8 pairs") << FrontKind::Text << QByteArray("_mat_") << 8 << true << int(DirectAction::Launch);
        QTest::newRow("text, another kind's code") << FrontKind::Text << QByteArray("_gap_") << 8 << true << int(DirectAction::ShowFront);
        QTest::newRow("text, empty code") << FrontKind::Text << QByteArray() << 8 << true << int(DirectAction::ShowFront);
        QTest::newRow("sound type while hidden") << FrontKind::Sound << QByteArray("_typ_") << 12 << false << int(DirectAction::Launch);
        QTest::newRow("sound trainer hidden") << FrontKind::Sound << QByteArray("_tra_") << 12 << false << int(DirectAction::UnloadFront);
        QTest::newRow("sound maze not on this front") << FrontKind::Sound << QByteArray("_maz_") << 12 << true << int(DirectAction::ShowFront);
        QTest::newRow("sound pelmanism") << FrontKind::Sound << QByteArray("_pl2_") << 1 << false << int(DirectAction::Launch);
        QTest::newRow("pic-sound invaders") << FrontKind::PicSound << QByteArray("_inv_") << 2 << false << int(DirectAction::Launch);
        // Doors on pic-sound needs 9 items, so 8 unloads the front.
        QTest::newRow("pic-sound doors, 8 items") << FrontKind::PicSound << QByteArray("_dor_") << 8 << false << int(DirectAction::UnloadFront);
        QTest::newRow("picture true or false") << FrontKind::Picture << QByteArray("_tof_") << 2 << false << int(DirectAction::Launch);
        QTest::newRow("grid game") << FrontKind::Grid << QByteArray("_oxo_") << 9 << false << int(DirectAction::Launch);
    }
    void directLaunch() {
        QFETCH(FrontKind, kind);
        QFETCH(QByteArray, code);
        QFETCH(int, items);
        QFETCH(bool, joined);
        QFETCH(int, action);
        FrontFacts f;
        f.itemCount = items;
        f.joinedText = joined;
        // A direct launch enables every code; the trainer follows its rule.
        const QByteArray codes = CompleteEnabledCodes(kind, "_fla_", code, "f.x", joined);
        const std::vector<bool> v = VisibleTilesAtLoad(kind, f, codes);
        // The lambda answers whether tile i is visible. It reads v by reference, so v must outlive
        // the call.
        const DirectDecision d = DecideDirectLaunch(kind, code, [&](int i) { return bool(v[size_t(i)]); });
        QCOMPARE(int(d.action), action);
        // Only Launch and UnloadFront carry a tile, which must be the code's index.
        if (d.action != DirectAction::ShowFront) QCOMPARE(d.tile, tileOf(kind, code.constData()));
    }

    // ItemsInPlayFor caps the items a game uses at 16: 20 gives 16, while 16 and 7 stay as they
    // are.
    void itemsInPlay_data() {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("inPlay");
        QTest::newRow("20") << 20 << 16;
        QTest::newRow("16") << 16 << 16;
        QTest::newRow("7") << 7 << 7;
    }
    void itemsInPlay() {
        QFETCH(int, items);
        QFETCH(int, inPlay);
        QCOMPARE(ItemsInPlayFor(items), inPlay);
        for (FrontKind k : {FrontKind::Text, FrontKind::Picture, FrontKind::Sound, FrontKind::PicSound, FrontKind::Grid}) {
            // Tile 1 on every front passes the cap through to its launch settings.
            QCOMPARE(TileLaunchSettings(k, 1, items, "flow").itemsInPlay, inPlay);
            // True or False always uses every pair.
            QCOMPARE(TileLaunchSettings(k, tileOf(k, "_tof_"), items, "flow").itemsInPlay, items);
        }
    }

    // One row per tile, giving the launch settings expected at 12 items in the flow style.
    // kindCode depends on the front: 1001 text, 1002 picture, 1003 sound, 1004 pic-sound, 99 grid.
    // Football on text, picture and sound uses 10, 20 and 30 instead, and three pic-sound tiles
    // leave it unset.
    void launchSettings_data() {
        QTest::addColumn<FrontKind>("kind");
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<int>("kindCode"); // -1: untouched
        QTest::addColumn<QByteArray>("side");
        QTest::addColumn<int>("players");
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<bool>("front");
        QTest::addColumn<int>("reason");
        // Only the 3-in-a-row tiles on text and sound set a side, left and right respectively; the
        // picture one sets none.
        QTest::newRow("text 3 in a row") << FrontKind::Text << QByteArray("_3ir_") << QByteArray("frmText3inRow") << 1001 << QByteArray("left") << 0 << QByteArray() << true << 0;
        QTest::newRow("text football") << FrontKind::Text << QByteArray("_foo_") << QByteArray("frmSoccer") << 10 << QByteArray() << 0 << QByteArray() << false << 0;
        QTest::newRow("text pool") << FrontKind::Text << QByteArray("_poo_") << QByteArray("frmTextPool") << 1001 << QByteArray() << 0 << QByteArray() << false << 798;
        QTest::newRow("picture 3 in a row") << FrontKind::Picture << QByteArray("_3ir_") << QByteArray("frmPic3inRow") << 1002 << QByteArray() << 0 << QByteArray() << true << 0;
        QTest::newRow("picture football") << FrontKind::Picture << QByteArray("_foo_") << QByteArray("frmSoccer") << 20 << QByteArray() << 0 << QByteArray() << false << 0;
        QTest::newRow("picture click and match") << FrontKind::Picture << QByteArray("_mat_") << QByteArray("frmNewPicOut") << 1002 << QByteArray() << 0 << QByteArray() << true << 0;
        QTest::newRow("picture multi") << FrontKind::Picture << QByteArray("_mul_") << QByteArray("frmMultiMatch") << 1002 << QByteArray() << 0 << QByteArray() << true << 802;
        QTest::newRow("sound 3 in a row") << FrontKind::Sound << QByteArray("_3ir_") << QByteArray("frmSound3inRow") << 1003 << QByteArray("right") << 0 << QByteArray() << true << 0;
        QTest::newRow("sound football") << FrontKind::Sound << QByteArray("_foo_") << QByteArray("frmSoccer") << 30 << QByteArray() << 0 << QByteArray() << false << 0;
        QTest::newRow("sound pelmanism 2") << FrontKind::Sound << QByteArray("_pl2_") << QByteArray("frmSoundPel1") << 1003 << QByteArray() << 2 << QByteArray() << true << 0;
        QTest::newRow("sound jumbled") << FrontKind::Sound << QByteArray("_jum_") << QByteArray("frmTMatchMix") << 1003 << QByteArray() << 0 << QByteArray() << false << 799;
        QTest::newRow("pic-sound click and match") << FrontKind::PicSound << QByteArray("_mat_") << QByteArray("frmPicSoundOut") << -1 << QByteArray() << 0 << QByteArray() << true << 0;
        QTest::newRow("pic-sound pelmanism 1") << FrontKind::PicSound << QByteArray("_pl1_") << QByteArray("frmPSPel1") << -1 << QByteArray() << 1 << QByteArray() << true << 0;
        QTest::newRow("pic-sound flashcards") << FrontKind::PicSound << QByteArray("_fla_") << QByteArray("frmTextPres") << 1004 << QByteArray() << 0 << QByteArray() << false << 0;
        QTest::newRow("pic-sound football") << FrontKind::PicSound << QByteArray("_foo_") << QByteArray("frmSoccer") << 1004 << QByteArray() << 0 << QByteArray() << false << 0;
        QTest::newRow("pic-sound tower") << FrontKind::PicSound << QByteArray("_tow_") << QByteArray("frmTextMillion") << 1004 << QByteArray() << 0 << QByteArray() << true << 808;
        QTest::newRow("pic-sound spin") << FrontKind::PicSound << QByteArray("_ast_") << QByteArray("frmPSAsteroids") << -1 << QByteArray() << 0 << QByteArray() << false << 0;
        QTest::newRow("grid football stays 99") << FrontKind::Grid << QByteArray("_foo_") << QByteArray("frmSoccer") << 99 << QByteArray() << 0 << QByteArray() << false << 0;
        // Grid games that share frmVerbGridOut are told apart by gridGameMode.
        QTest::newRow("grid 3 in a row II") << FrontKind::Grid << QByteArray("_3r2_") << QByteArray("frmVerbGridOut") << 99 << QByteArray() << 0 << QByteArray("3inrow") << false << 0;
        QTest::newRow("grid 5 counters") << FrontKind::Grid << QByteArray("_5cn_") << QByteArray("frmVerbGridOut") << 99 << QByteArray() << 0 << QByteArray("5counters") << false << 0;
        QTest::newRow("grid OXO") << FrontKind::Grid << QByteArray("_oxo_") << QByteArray("frmVerbGridOut") << 99 << QByteArray() << 0 << QByteArray("0X") << false << 0;
        QTest::newRow("grid trainer") << FrontKind::Grid << QByteArray("_tra_") << QByteArray("frmVocabTest") << 99 << QByteArray() << 0 << QByteArray() << true << 800;
    }
    void launchSettings() {
        QFETCH(FrontKind, kind);
        QFETCH(QByteArray, code);
        QFETCH(QByteArray, form);
        QFETCH(int, kindCode);
        QFETCH(QByteArray, side);
        QFETCH(int, players);
        QFETCH(QByteArray, mode);
        QFETCH(bool, front);
        QFETCH(int, reason);
        const int tile = tileOf(kind, code.constData());
        QVERIFY(tile >= 0);
        // chosenIndex must echo the tile passed in.
        const LaunchSettings s = TileLaunchSettings(kind, tile, 12, "flow");
        QCOMPARE(s.form, form);
        QCOMPARE(s.chosenIndex, tile);
        QCOMPARE(s.setsKindCode, kindCode >= 0);
        if (kindCode >= 0) QCOMPARE(s.kindCode, kindCode);
        QCOMPARE(s.threeInARowSide, side);
        QCOMPARE(s.pelmanismPlayers, players);
        QCOMPARE(s.gridGameMode, mode);
        QCOMPARE(s.shownBy == ShownBy::Front, front);
        QCOMPARE(s.reasonText, reason);
        // Only the _tra_ tile sets a trainer mode, and that mode is 3.
        QCOMPARE(s.setsTrainerMode, code == "_tra_");
        if (s.setsTrainerMode) QCOMPARE(s.trainerMode, 3);
        // At 12 items without a whole-file sound, every one of these tiles loads its form.
        QVERIFY(s.loadsForm);
        // A tile that declines with a reason never ignores its errors.
        if (reason) QVERIFY(!s.errorsIgnored);
    }

    void pictureRevealGetsEveryPicture() {
        // Picture reveal is given all 23 pictures, while the items it plays stay capped at 16.
        const LaunchSettings s = TileLaunchSettings(FrontKind::Picture, tileOf(FrontKind::Picture, "_rev_"), 23, "flow");
        QVERIFY(s.setsPictureRevealCount);
        QCOMPARE(s.pictureRevealCount, 23);
        QCOMPARE(s.itemsInPlay, 16);
    }

    // Index of the hangman tile on each front that has one.
    void hangmanStyle_data() {
        QTest::addColumn<FrontKind>("kind");
        QTest::addColumn<int>("tile");
        QTest::newRow("text") << FrontKind::Text << 16;
        QTest::newRow("picture") << FrontKind::Picture << 17;
        QTest::newRow("sound") << FrontKind::Sound << 14;
    }
    void hangmanStyle() {
        QFETCH(FrontKind, kind);
        QFETCH(int, tile);
        QCOMPARE(HangmanTile(kind), tile);
        // TileLabel and TileForm choose by style: "hang" gives label 308 and frmOLDHangman, "flow"
        // gives label 339 and frmHangman. An empty style also falls to frmHangman.
        const TileRow& r = TileTable(kind)[size_t(tile)];
        QCOMPARE(TileLabel(r, "hang"), 308);
        QCOMPARE(TileForm(r, "hang"), QByteArray("frmOLDHangman"));
        QCOMPARE(TileLabel(r, "flow"), 339);
        QCOMPARE(TileForm(r, "flow"), QByteArray("frmHangman"));
        QCOMPARE(TileForm(r, ""), QByteArray("frmHangman"));
        // TileLaunchSettings passes its style on to the same form choice.
        QCOMPARE(TileLaunchSettings(kind, tile, 10, "hang").form, QByteArray("frmOLDHangman"));
    }
    void noHangmanOnGridOrPicSound() {
        // -1 means the front has no hangman tile.
        QCOMPARE(HangmanTile(FrontKind::Grid), -1);
        QCOMPARE(HangmanTile(FrontKind::PicSound), -1);
    }

    // With the whole-file-sound argument set, only text tiles 0, 1, 13 and 20 load a form, the
    // same tiles VisibleTilesAtLoad keeps for joined text. The kind code is still set on the tiles
    // held back: 10 for tile 14 and 1001 otherwise.
    void wholeFileSoundHoldsTilesBack() {
        for (int tile = 0; tile < 23; ++tile) {
            const LaunchSettings s = TileLaunchSettings(FrontKind::Text, tile, 12, "flow", true);
            const bool offered = tile == 0 || tile == 1 || tile == 13 || tile == 20;
            QCOMPARE(s.loadsForm, offered);
            QCOMPARE(s.kindCode, tile == 14 ? 10 : 1001);
        }
        // Tile 2 still gets its 3-in-a-row side although it loads no form.
        QCOMPARE(TileLaunchSettings(FrontKind::Text, 2, 12, "flow", true).threeInARowSide, QByteArray("left"));
    }

    // Text, sound and grid launches reseed the random generator; picture and pic-sound do not. Of
    // the three fronts checked, only text has a sound player.
    void launchHabitsOfTheFronts() {
        QVERIFY(ReseedsOnLaunch(FrontKind::Text));
        QVERIFY(ReseedsOnLaunch(FrontKind::Sound));
        QVERIFY(ReseedsOnLaunch(FrontKind::Grid));
        QVERIFY(!ReseedsOnLaunch(FrontKind::Picture));
        QVERIFY(!ReseedsOnLaunch(FrontKind::PicSound));
        QVERIFY(HasSoundPlayer(FrontKind::Text));
        QVERIFY(!HasSoundPlayer(FrontKind::Picture));
        QVERIFY(!HasSoundPlayer(FrontKind::Grid));
    }

    // BlankToThreeSpaces turns an empty or all-space item into three spaces and leaves any other
    // item alone. ShortenSpaceRuns cuts each run of more than three spaces to three, so six or
    // nine become three. It leaves shorter runs and empty input unchanged. A tab counts as neither
    // blank nor space.
    void itemCleanUp_data() {
        QTest::addColumn<QByteArray>("in");
        QTest::addColumn<QByteArray>("blank");
        QTest::addColumn<QByteArray>("runs");
        QTest::newRow("empty") << QByteArray() << QByteArray("   ") << QByteArray();
        QTest::newRow("spaces only") << QByteArray("      ") << QByteArray("   ") << QByteArray("   ");
        QTest::newRow("six inside") << QByteArray("a      b") << QByteArray("a      b") << QByteArray("a   b");
        QTest::newRow("nine inside") << QByteArray("a         b") << QByteArray("a         b") << QByteArray("a   b");
        QTest::newRow("three kept") << QByteArray("a   b") << QByteArray("a   b") << QByteArray("a   b");
        QTest::newRow("two runs") << QByteArray("x    y     z") << QByteArray("x    y     z") << QByteArray("x   y   z");
        QTest::newRow("tab is not blank") << QByteArray("\t") << QByteArray("\t") << QByteArray("\t");
    }
    void itemCleanUp() {
        QFETCH(QByteArray, in);
        QFETCH(QByteArray, blank);
        QFETCH(QByteArray, runs);
        QCOMPARE(BlankToThreeSpaces(in), blank);
        QCOMPARE(ShortenSpaceRuns(in), runs);
        // Applied in this order, the two never leave four spaces in a row, whatever the input.
        QVERIFY(!ShortenSpaceRuns(BlankToThreeSpaces(in)).contains("    "));
    }

    // Pairs run down each column in turn, so pair index = column * rows + row. Each prompt reads
    // "[column head] [row head]" and the cell is its answer.
    void gridPairsRunDownTheColumns() {
        GridData g;
        g.rows = 3;
        g.columns = 2;
        g.rowHeads = {"I", "you", "he"};
        g.columnHeads = {"past", "present"};
        g.cells = {{"was", "am"}, {"were", "are"}, {"was", "is"}};
        QList<QByteArray> p, a;
        GridPairs(g, p, a);
        QCOMPARE(p.size(), 7); // room for 0..ItemCount
        QCOMPARE(p.mid(0, 6), (QList<QByteArray>{"[past] [I]", "[past] [you]", "[past] [he]",
                                                  "[present] [I]", "[present] [you]", "[present] [he]"}));
        QCOMPARE(a.mid(0, 6), (QList<QByteArray>{"was", "were", "was", "am", "are", "is"}));
        int r = 0, c = 0;
        // Mapping back with 3 rows, pair 4 is column 4 / 3 = 1 and row 4 % 3 = 1, the "are" cell.
        GridCellOfPair(4, 3, r, c);
        QCOMPARE(r, 1);
        QCOMPARE(c, 1);
    }

    // A huge head (a broken file's) is in every prompt of its row or
    // column only as far as a control shows it; the other heads and the
    // answers are whole.
    void gridPromptsHoldAShownPartOfALongHead() {
        // The head is far longer than MostShownChars, so each prompt that names it must hold only
        // that many characters.
        const QByteArray longHead = QByteArray(16'000'000, 'w');
        GridData g;
        g.rows = 2;
        g.columns = 2;
        g.rowHeads = {longHead, "you"};
        g.columnHeads = {"past", "present"};
        g.cells = {{"was", longHead}, {"were", "are"}};
        QList<QByteArray> p, a;
        GridPairs(g, p, a);
        const QByteArray shown = QByteArray(codepage::MostShownChars, 'w');
        QCOMPARE(p.mid(0, 4), (QList<QByteArray>{"[past] [" + shown + "]", "[past] [you]",
                                                  "[present] [" + shown + "]", "[present] [you]"}));
        // Pair 2 is column 1, row 0, whose cell is the long head; answers keep all of it.
        QCOMPARE(a[2], longHead);
        // Seeding first makes the deal repeatable. After the shuffle, every prompt still fits
        // within two shown heads plus the brackets and space.
        basic::Random::seed(3);
        DealGridPairs(g, p, a);
        for (int i = 0; i < 4; ++i) QVERIFY(p[i].size() <= 2 * codepage::MostShownChars + 4);
    }

    // FillGridDashes puts "-" into empty heads and cells before pairing. With one row the pair
    // index equals the column, so pair 1 has both heads empty.
    void emptyGridPartsBecomeDashes() {
        GridData g;
        g.rows = 1;
        g.columns = 2;
        g.rowHeads = {""};
        g.columnHeads = {"a", ""};
        g.cells = {{"", "x"}};
        FillGridDashes(g);
        QList<QByteArray> p, a;
        GridPairs(g, p, a);
        QCOMPARE(p[0], QByteArray("[a] [-]"));
        QCOMPARE(p[1], QByteArray("[-] [-]"));
        QCOMPARE(a[0], QByteArray("-"));
        QCOMPARE(a[1], QByteArray("x"));
    }

    // A heading or cell of line breaks alone (a teacher's Enter in an empty
    // field) is as empty as one left alone: it reads "-" in the grid and in
    // the pairs. Blanks on one line, and text with breaks round it, stay as
    // stored.
    void gridFieldsOfBreaksAloneBecomeDashes_data() {
        // QFETCH below reads the field and empty columns, so the shared helper declares them; the
        // rows here add the line-break cases.
        qltest::addEmptyGridFieldRows();
        QTest::newRow("CR LF CR LF") << QByteArray("\r\n\r\n") << true;
        QTest::newRow("LF, blanks, CR LF") << QByteArray("\n  \r\n") << true;
        QTest::newRow("three blanks") << QByteArray("   ") << false;
        QTest::newRow("a tab") << QByteArray("\t") << false;
        QTest::newRow("text then LF") << QByteArray("was\n") << false;
        QTest::newRow("CR LF round text") << QByteArray("\r\nwas\r\n") << false;
        QTest::newRow("a dash") << QByteArray("-") << false;
    }
    void gridFieldsOfBreaksAloneBecomeDashes() {
        QFETCH(QByteArray, field);
        QFETCH(bool, empty);
        GridData g;
        g.rows = 2;
        g.columns = 2;
        g.rowHeads = {"I", field};
        g.columnHeads = {field, "present"};
        g.cells = {{"was", field}, {"were", "are"}};
        FillGridDashes(g);
        // Every heading and cell that held the field must now read kept.
        const QByteArray kept = empty ? QByteArray("-") : field;
        QCOMPARE(g.rowHeads, (QList<QByteArray>{"I", kept}));
        QCOMPARE(g.columnHeads, (QList<QByteArray>{kept, "present"}));
        QCOMPARE(g.cells, (QList<QList<QByteArray>>{{"was", kept}, {"were", "are"}}));
        QList<QByteArray> p, a;
        GridPairs(g, p, a);
        // pair 1: column 0, row 1; pair 2: column 1, row 0
        QCOMPARE(a[2], kept);
        QCOMPARE(a[0], QByteArray("was"));
        if (empty) {
            // When emptied, pair 1 shows both heads as dashes and pair 3 keeps "present" with a
            // dashed row head.
            QCOMPARE(p[1], QByteArray("[-] [-]"));
            QCOMPARE(p[3], QByteArray("[present] [-]"));
        }
    }

    // Deals a 4 by 3 grid and compares the first 12 pairs before and after, as sets of
    // "prompt=answer" strings. Equal sets of size 12 show that the deal only reorders pairs: it
    // never splits a prompt from its answer or repeats a cell.
    void worksheetDealUsesEveryCellOnce() {
        GridData g;
        g.rows = 4;
        g.columns = 3;
        for (int r = 0; r < 4; ++r) {
            g.rowHeads << "r" + QByteArray::number(r);
            QList<QByteArray> row;
            for (int c = 0; c < 3; ++c) row << QByteArray::number(r) + "," + QByteArray::number(c);
            g.cells << row;
        }
        g.columnHeads = {"c0", "c1", "c2"};
        QList<QByteArray> p0, a0, p, a;
        GridPairs(g, p0, a0);
        p = p0;
        a = a0;
        // A fixed seed makes the shuffle repeatable between runs.
        basic::Random::seed(7);
        DealGridPairs(g, p, a);
        QSet<QByteArray> dealt, all;
        for (int i = 0; i < 12; ++i) {
            dealt.insert(p[i] + "=" + a[i]);
            all.insert(p0[i] + "=" + a0[i]);
        }
        QCOMPARE(dealt, all);
        QCOMPARE(dealt.size(), 12);
    }

    // Text, grid and sound previews show three rows and need a scroll bar from four items.
    // Pictures show one row and always have a bar, and pic-sound shows five rows and needs a bar
    // from six. With a bar, min and largeChange equal the rows shown and max is the item count.
    void previewScrollBars_data() {
        QTest::addColumn<FrontKind>("kind");
        QTest::addColumn<int>("items");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("large");
        QTest::addColumn<int>("rows");
        QTest::newRow("text 3") << FrontKind::Text << 3 << false << 0 << 1 << 3;
        QTest::newRow("text 4") << FrontKind::Text << 4 << true << 3 << 3 << 3;
        QTest::newRow("text 2") << FrontKind::Text << 2 << false << 0 << 1 << 2;
        // With no items nothing is shown and no bar appears.
        QTest::newRow("text 0") << FrontKind::Text << 0 << false << 0 << 1 << 0;
        QTest::newRow("grid 6") << FrontKind::Grid << 6 << true << 3 << 3 << 3;
        QTest::newRow("sound 4") << FrontKind::Sound << 4 << true << 3 << 3 << 3;
        QTest::newRow("picture 1") << FrontKind::Picture << 1 << true << 1 << 1 << 1;
        QTest::newRow("picture 12") << FrontKind::Picture << 12 << true << 1 << 1 << 1;
        QTest::newRow("pic-sound 5") << FrontKind::PicSound << 5 << false << 0 << 1 << 5;
        QTest::newRow("pic-sound 6") << FrontKind::PicSound << 6 << true << 5 << 5 << 5;
        QTest::newRow("pic-sound 3") << FrontKind::PicSound << 3 << false << 0 << 1 << 3;
    }
    void previewScrollBars() {
        QFETCH(FrontKind, kind);
        QFETCH(int, items);
        QFETCH(bool, visible);
        QFETCH(int, min);
        QFETCH(int, large);
        QFETCH(int, rows);
        const ScrollSetup s = PreviewScroll(kind, items);
        QCOMPARE(s.visible, visible);
        QCOMPARE(PreviewRowsShown(kind, items), rows);
        // Without a bar the range values are not checked.
        if (!visible) return;
        QCOMPARE(s.min, min);
        QCOMPARE(s.max, items);
        QCOMPARE(s.smallChange, 1);
        QCOMPARE(s.largeChange, large);
        QCOMPARE(s.value, min);
        // The first value shows item 0, the last one ends on the last item.
        QCOMPARE(PreviewTopFor(kind, s.min), 0);
        QCOMPARE(PreviewTopFor(kind, s.max) + rows - 1, items - 1);
    }

    // With two items, the prompt and answer cells stretch to the right edge at 11640, each (11640
    // - 4680) / 2 = 3480 wide. They grow to 1.5 times the height, 562.5, and move down half a row,
    // 187.5. With three items the prompt box is used as given.
    void fewItemRowsSpreadForTwo() {
        const Box prompt{4680, 1200, 3375, 375};
        const Box answer{8040, 1200, 3375, 375};
        const RowCells two = FewItemRowCells(2, 1, prompt, answer, 11640);
        QCOMPARE(two.prompt.left, 4680.0);
        QCOMPARE(two.prompt.width, (11640.0 - 4680) / 2);
        QCOMPARE(two.prompt.top, 1200 + 375 / 2.0);
        QCOMPARE(two.prompt.height, 1.5 * 375);
        QCOMPARE(two.answer.left, two.prompt.right());
        QCOMPARE(two.answer.width, two.prompt.width);
        QCOMPARE(two.answer.right(), 11640.0);
        const RowCells three = FewItemRowCells(3, 1, prompt, answer, 11640);
        QCOMPARE(three.prompt.top, 1200.0);
        QCOMPARE(three.prompt.height, 375.0);
    }

    // With four items the frame starts 60 right of the label and stops 375 short of 11655, the two
    // last arguments; the button sits 15 below the row top and is 30 shorter. With two items the
    // frame reaches to 60 from the edge and, like the text rows, drops 187.5 and grows to 562.5,
    // with the button 30 inside it and 30 shorter.
    void soundRows() {
        const Box label{6840, 1200, 4575, 375};
        const SoundRow four = SoundPreviewRow(4, 1, label, 11655, 375);
        QCOMPARE(four.frame.left, 6900.0);
        QCOMPARE(four.frame.right(), 11655.0 - 375);
        QCOMPARE(four.buttonTop, 1215.0);
        QCOMPARE(four.buttonHeight, 345.0);
        const SoundRow two = SoundPreviewRow(2, 1, label, 11655, 375);
        QCOMPARE(two.frame.right(), 11655.0 - 60);
        QCOMPARE(two.frame.top, 1200 + 187.5);
        QCOMPARE(two.frame.height, 562.5);
        QCOMPARE(two.buttonTop, two.frame.top + 30);
        QCOMPARE(two.buttonHeight, 532.5);
    }

    // Three pictures of 1095 with a 60-twip margin before, between and after them: 3285 + 240 =
    // 3525. Placed flush against 11655, frame 0 starts 60 in and frame 2 ends 60 before the right
    // edge.
    void pictureStripForThreeItems() {
        const double width = StripPanelWidth(3, 1095);
        QCOMPARE(width, 3 * 1095.0 + 4 * 60);
        const double left = 11655 - width;
        QCOMPARE(StripFrameLeft(left, 0, 1095), left + 60);
        QCOMPARE(StripFrameLeft(left, 2, 1095) + 1095 + 60, 11655.0);
    }

    // FrontTitleCaption puts the front's name before the title only for zero or one unit, and
    // always ends with a space. The window caption joins front, title and file name with " - ".
    void titles() {
        QCOMPARE(FrontTitleCaption("Text Match", "Quillomat Play", 1), QByteArray("Text Match - Quillomat Play "));
        QCOMPARE(FrontTitleCaption("Text Match", "Unit 3: Food", 4), QByteArray("Unit 3: Food "));
        // Two units already make a unit set: its title alone.
        QCOMPARE(FrontTitleCaption("Text Match", "Unit 3: Food", 2), QByteArray("Unit 3: Food "));
        QCOMPARE(FrontTitleCaption("Text Match", "Quillomat Play", 0), QByteArray("Text Match - Quillomat Play "));
        QCOMPARE(FrontWindowCaption("Grid Match", "Quillomat Play", "verbs.qgr"),
                 QByteArray("Grid Match - Quillomat Play - verbs.qgr"));
        // The tool tip is the count followed directly by the suffix, which brings its own leading
        // space.
        QCOMPARE(ItemCountToolTip(12, " matching items"), QByteArray("12 matching items"));
    }
};

// The .moc include after it supplies the meta-object code Q_OBJECT needs for a class defined in a
// .cpp file, so the private slots can run as test functions.
QL_REGISTER_TEST(TileRulesTest)
#include "TileRulesTest.moc"
