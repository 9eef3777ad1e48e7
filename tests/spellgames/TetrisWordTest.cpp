/*
 * Tests the spelling Tetris activity in two layers: the pure rules (fall per tick, word set-up,
 * tile matching, landing groups, the sixteen-layer limit and item cycles) and the frmTetris form
 * itself. The form is driven by calling its handlers directly, such as the Timer1, Timer4, Timer5
 * and Timer6 ticks, TileMouseDown and SoundFinished, instead of running an event loop. The outcome
 * of each test therefore depends on the order of those calls. The helpers set the shared globals
 * the form reads on load, pick a seed that puts a known answer in play, and step a timer until it
 * turns itself off. Each test starts from freshStart and ends with the form unloaded, so no form
 * or timer state carries over.
 */
#include "SnakeTetrisSupport.h"
#include "common/PeakMemory.h"
#include "common/TestRegistry.h"
#include "platform/CodePage.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/Shape.h"
#include "platform/Timer.h"
#include "spellgames/SpellingKit.h"
#include "spellgames/TetrisWordRules.h"
#include "spellgames/frmTetris.h"
#include "wordgames/InvadersRules.h"
#include <cmath>
#include <set>

using namespace spelltest;
namespace tw = spelling::tetrisword;
namespace tinv = wordgames::invaders;

namespace {
// Sets the globals before the form opens, because the form reads them on load: KindCode, and
// ItemsInPlay capped at 16 (6 items give 6, 40 give 16). Grid files also need their pairs moved
// into state first. Callers check the result for null or for a form that declined to load.
frmTetris* ttOpen(ActivityKind kind, const char* fixture, int kindCode) {
    readFixture(kind, fixture);
    if (kind == ActivityKind::GridMatch) gridPairsIntoState();
    KindCode = kindCode;
    ItemsInPlay = std::min(16, ItemCount);
    return open<frmTetris>("frmTetris");
}

// Loads until the word in play is the given answer (the order is random).
frmTetris* ttOpenWith(const char* fixture, const QByteArray& answer) {
    // Tries seeds 1 to 199, opening a fresh form each time and unloading any form whose answer
    // differs, so the next try starts clean. It returns null when no seed gives the answer.
    for (std::uint64_t seed = 1; seed < 200; ++seed) {
        basic::Random::seed(seed);
        frmTetris* f = ttOpen(ActivityKind::TextMatch, fixture, 1001);
        if (f && f->Word.answer == answer) return f;
        Forms::unload("frmTetris");
    }
    return nullptr;
}

// Clicks the right tile and flies it home; false when no tile is right.
bool ttShoot(frmTetris* f) {
    // Slots are numbered from 1, so a 0 from RightTile means no tile fits the next letter.
    const int slot = f->RightTile();
    if (slot == 0) return false;
    f->TileMouseDown(slot);
    int ticks = 0;
    while (f->Timer4->Enabled() && ticks++ < 200) f->Timer4_Timer();
    return true;
}

// The wanted letter is the answer byte at NextMarkPosition. The helper returns the first 1-based
// slot whose caption does not match it, or 0 when every tile matches.
int ttWrongSlot(frmTetris* f) {
    const char wanted = f->Word.answer[f->NextMarkPosition];
    for (int t = 1; t <= f->BlockCount(); ++t)
        if (!tw::TetrisTileRight(f->Label6(t)->Caption(), wanted, 0)) return t;
    return 0;
}

// The colour the form shows on the floor's top row, straight below the
// middle of a cell: the floor's own grey unless something lies over it.
QColor floorColourBelow(Form* f, const Control* cell, const Control* floor) {
    // The x is the middle of the cell and the y is the floor's top edge, both mapped into form
    // coordinates. The colour is read from a fresh grab of the rendered form.
    const QPoint c = cell->widget()->mapTo(f, QPoint(cell->widget()->width() / 2, 0));
    const QPoint top = floor->widget()->mapTo(f, QPoint(0, 0));
    return f->grab().toImage().pixelColor(c.x(), top.y());
}

// The well's fall, tick after tick, until the word ends.
void ttFallUntilStopped(frmTetris* f) {
    // Timer1 drives the fall and stops once the word's blocks have landed. The cap of 5000 ticks
    // guards against a fall that never ends.
    int ticks = 0;
    while (f->Timer1->Enabled() && ticks++ < 5000) f->Timer1_Timer();
}
} // namespace

// QtTest runs these slots in order, wrapping each test in init and cleanup. Rows from the _data
// slots reach their tests through QFETCH.
class TetrisWordTest : public QObject {
    Q_OBJECT
private slots:
    // Fills in missing texts so the caption check ("Invaders II - ") and the help prompts have
    // something to show. It also registers the factory under the name that open and Forms::find
    // look up.
    void initTestCase() {
        ensureTexts();
        if (LabelText(310).isEmpty()) UiText[size_t(FileLabelBase + 310)] = "Invaders II";
        if (UI(-125).isEmpty()) UiText[size_t(LanguageBase - 125)] = "ui-125";
        registerFronts();
        Forms::registerType("frmTetris", [] { return new frmTetris; });
    }
    void init() { freshStart(17); }
    void cleanup() { unloadAll({"frmTetris"}); }

    // --- rules ------------------------------------------------------------------------------

    // Twips a block falls per tick in an empty well at design size: 5 + p.
    void fallStepByAnswerLength_data() {
        // The rows show p falling by 10 per letter up to ten letters (110, 70 and 20 for 1, 5 and
        // 10 letters), then staying at 18 or 17. The last row shows that a fall step of 26 adds 6
        // to p.
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("fallStep");
        QTest::addColumn<double>("p");
        QTest::newRow("1 letter") << QByteArray("a") << 20 << 110.0;
        QTest::newRow("5 letters") << QByteArray("apple") << 20 << 70.0;
        QTest::newRow("10 letters") << QByteArray("strawberry") << 20 << 20.0;
        QTest::newRow("11 letters") << QByteArray("abcdefghijk") << 20 << 18.0;
        QTest::newRow("12 letters, hyphen") << QByteArray("ice-cream cone") << 20 << 18.0;
        QTest::newRow("14 letters") << QByteArray("abcdefghijklmn") << 20 << 18.0;
        QTest::newRow("15 letters") << QByteArray("abcdefghijklmno") << 20 << 17.0;
        QTest::newRow("17 letters") << QByteArray("abcdefgh-ijklmnopq") << 20 << 17.0;
        QTest::newRow("19 letters") << QByteArray("abcdefghijklmnopqrs") << 20 << 17.0;
        QTest::newRow("5 letters after two wins") << QByteArray("apple") << 26 << 76.0;
    }
    void fallStepByAnswerLength() {
        QFETCH(QByteArray, answer);
        QFETCH(int, fallStep);
        QFETCH(double, p);
        basic::Random::seed(3);
        const tw::TetrisWord w = tw::SetUpTetrisWord(answer, 0);
        QCOMPARE(w.blockCount, std::min(w.letterCount, 10));
        // With the pile at FirstPileTop and scale 1, the expected fall is 5 + p. For "apple" that
        // is 75 twips per tick.
        QCOMPARE(tinv::FallPerTick(1, fallStep, w.letterCount, w.blockCount, tinv::FirstPileTop, tinv::WellTop), 5 + p);
        // Half the well filled under column 5 halves the p part; the scale multiplies it all.
        QCOMPARE(tinv::FallPerTick(1, fallStep, w.letterCount, w.blockCount, tinv::WellTop + 1800, tinv::WellTop),
                 5 + p / 2);
        // At scale 2 with both tops doubled, "apple" at fall step 20 expects 10 + (70 + 20) = 100.
        QCOMPARE(tinv::FallPerTick(2, fallStep, w.letterCount, w.blockCount, 2 * tinv::FirstPileTop, 2 * tinv::WellTop),
                 10 + (p + fallStep));
    }

    // A huge answer (a broken file's): its ten hidden letters lie where the
    // label shows it, and the display holds only that part, masked; the
    // letters are still counted in the whole answer.
    void hugeAnswerHidesWhereItShows() {
        // A single answer of 16 million bytes. The peak memory rise during set-up must stay under
        // n/4, so set-up cannot hold a second full copy of the answer.
        const qsizetype n = 16'000'000;
        const QByteArray answer(n, 'w');
        for (std::uint64_t seed = 1; seed <= 5; ++seed) {
            basic::Random::seed(seed);
            tw::TetrisWord w;
            const long long rise = peaktest::PeakRise([&] { w = tw::SetUpTetrisWord(answer, 0); });
            QCOMPARE(w.letterCount, int(n));
            QCOMPARE(w.blockCount, 10);
            // The masked text is cut to codepage::MostShownChars, yet every hidden position still
            // falls inside it.
            QCOMPARE(w.masked.size(), codepage::MostShownChars);
            QCOMPARE(int(w.masked.count(spelling::HiddenLetterMark)), 10);
            for (int p : w.positions) QCOMPARE(w.masked.at(p), spelling::HiddenLetterMark);
            QL_VERIFY_PEAK_BELOW(rise, n / 4);
        }
    }

    // Blocks, tiles and the window of ten letters.
    void wordSetUpLaysBlocksAndTiles_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("blocks");
        // The number of blocks is the number of letters, capped at ten. The "1999" row shows that
        // digits count as letters to guess.
        QTest::newRow("1") << QByteArray("a") << 1;
        QTest::newRow("5") << QByteArray("Apple") << 5;
        QTest::newRow("10") << QByteArray("strawberry") << 10;
        QTest::newRow("12") << QByteArray("ice-cream cone") << 10;
        QTest::newRow("17") << QByteArray("abcdefgh-ijklmnopq") << 10;
        QTest::newRow("digits") << QByteArray("1999") << 4;
    }
    void wordSetUpLaysBlocksAndTiles() {
        QFETCH(QByteArray, answer);
        QFETCH(int, blocks);
        // The guessable set for charset 0. Between two neighbouring hidden positions no guessable
        // letter may be skipped, so hyphens and spaces are the only gaps in the window.
        const QByteArray set = spelling::GuessableLetters(0);
        std::set<int> columns;
        for (std::uint64_t seed = 1; seed <= 60; ++seed) {
            basic::Random::seed(seed);
            const tw::TetrisWord w = tw::SetUpTetrisWord(answer, 0);
            QCOMPARE(w.blockCount, blocks);
            QCOMPARE(int(w.masked.count(spelling::HiddenLetterMark)), blocks);
            // The bar must fit in the ten columns. A ten-block bar can only start at column 0.
            QVERIFY(w.firstColumn >= 0 && w.firstColumn + blocks <= 10);
            if (blocks == 10) QCOMPARE(w.firstColumn, 0);
            columns.insert(w.firstColumn);
            // The window is ten consecutive letters and always found whole.
            for (size_t k = 1; k < w.positions.size(); ++k)
                for (int p = w.positions[k - 1] + 1; p < w.positions[k]; ++p) QVERIFY(!spelling::InSet(answer[p], set));
            // Each slot shows one letter, every letter once, in lower case between blanks.
            std::multiset<QByteArray> shown, wanted;
            // Each slot maps to a letter through slotLetter, and slots are counted from 1.
            for (int s = 1; s <= blocks; ++s) shown.insert(w.tileTexts[size_t(w.slotLetter[size_t(s)])]);
            // Each hidden letter becomes its lower case between blanks. For example, the "A" of
            // "Apple" becomes " a ".
            for (int p : w.positions) wanted.insert(' ' + basic::LCase(QByteArray(1, answer[p])) + ' ');
            QVERIFY(shown == wanted);
        }
        // Across 60 seeds, a one-block word must start in more than five different columns, so the
        // start column is random.
        if (blocks == 1) QVERIFY(columns.size() > 5);
    }

    void tileMatchesTheLowerCaseOfTheNextLetter_data() {
        QTest::addColumn<QByteArray>("tile");
        QTest::addColumn<char>("next");
        QTest::addColumn<int>("charset");
        QTest::addColumn<bool>("right");
        // A tile matches the lower case of the next letter under the given charset, and an empty
        // tile never matches.
        QTest::newRow("a for A") << QByteArray(" a ") << 'A' << 0 << true;
        QTest::newRow("a for a") << QByteArray(" a ") << 'a' << 0 << true;
        QTest::newRow("b for a") << QByteArray(" b ") << 'a' << 0 << false;
        QTest::newRow("digit") << QByteArray(" 1 ") << '1' << 0 << true;
        QTest::newRow("accent") << QByteArray(" \xE9 ") << '\xC9' << 0 << true;
        QTest::newRow("Polish \xAF by hand") << QByteArray(" \xBF ") << '\xAF' << 238 << true;
        QTest::newRow("empty tile") << QByteArray() << 'a' << 0 << false;
    }
    void tileMatchesTheLowerCaseOfTheNextLetter() {
        QFETCH(QByteArray, tile);
        QFETCH(char, next);
        QFETCH(int, charset);
        QFETCH(bool, right);
        QCOMPARE(tw::TetrisTileRight(tile, next, charset), right);
    }

    void landingTakesTheJoinedBlocksOnly_data() {
        // The expected order is the lander first, then its joined neighbours to the right going
        // outward, then those to the left. For example, lander 2 in "1111100000" gives 2, 3, 4, 1,
        // 0. A hidden column ends the group.
        QTest::addColumn<QByteArray>("shown");   // '1' per shown block, columns 0..9
        QTest::addColumn<int>("lander");
        QTest::addColumn<std::vector<int>>("group");
        QTest::newRow("whole bar") << QByteArray("1111100000") << 2 << std::vector<int>{2, 3, 4, 1, 0};
        QTest::newRow("split by a shot") << QByteArray("1101100000") << 1 << std::vector<int>{1, 0};
        QTest::newRow("right part") << QByteArray("1101100000") << 3 << std::vector<int>{3, 4};
        QTest::newRow("one block") << QByteArray("0000000001") << 9 << std::vector<int>{9};
    }
    void landingTakesTheJoinedBlocksOnly() {
        QFETCH(QByteArray, shown);
        QFETCH(int, lander);
        QFETCH(std::vector<int>, group);
        std::array<bool, tinv::Columns> s{};
        for (int i = 0; i < 10; ++i) s[size_t(i)] = shown[i] == '1';
        QCOMPARE(tinv::LandingGroup(s, lander), group);
    }

    // Each landing puts a two-block group on columns 3 and 4. The cell tops rise 240 twips per
    // layer, and after fifteen layers the top of column 3 is 2760.
    void fifteenLayersStandTheSixteenthEnds() {
        std::array<double, tinv::Columns> tops{};
        tops.fill(tinv::FirstPileTop);
        for (int layer = 1; layer <= 15; ++layer) {
            const tinv::GroupLanding l = tinv::LandBlockGroup(tops, 3, {0, 1}, 0);
            QVERIFY2(!l.gameOver, "a layer below the top ended the game");
            QCOMPARE(l.cells.front().top, tinv::FirstPileTop - 240.0 * (layer - 1));
            QCOMPARE(tops[3], tops[4]);
        }
        QCOMPARE(tops[3], 2760.0);
        // The sixteenth landing reports game over and places just one cell.
        const tinv::GroupLanding last = tinv::LandBlockGroup(tops, 3, {0, 1}, 0);
        QVERIFY(last.gameOver);
        QCOMPARE(int(last.cells.size()), 1);
    }

    // Three items and 30 picks. Every run of three picks must hold all three items, so each item
    // plays once per cycle. The cycle value carries this state between calls.
    void itemsComeInCyclesWithoutEnd() {
        basic::Random::seed(9);
        std::vector<bool> played(3, false);
        int cycle = 0;
        std::vector<int> seen{tw::FirstTetrisItem(played)};
        for (int k = 1; k < 30; ++k) seen.push_back(tw::NextTetrisItem(played, cycle));
        for (int c = 0; c < 10; ++c)
            QCOMPARE(std::set<int>(seen.begin() + 3 * c, seen.begin() + 3 * c + 3).size(), size_t(3));
        // With a single item, both the first pick and every later pick are item 0.
        std::vector<bool> one(1, false);
        cycle = 0;
        QCOMPARE(tw::FirstTetrisItem(one), 0);
        QCOMPARE(tw::NextTetrisItem(one, cycle), 0);
    }

    // --- the form ----------------------------------------------------------------------------

    void loadsTheWellAndTheWord() {
        frmTetris* f = ttOpen(ActivityKind::TextMatch, "tetris-words.QDL", 1001);
        QVERIFY(f && f->isLoaded() && f->Visible());
        // After loading, only the fall timer runs. Timer4 (the tile flight) and Timer5 (the pause
        // between words) are off.
        QVERIFY(f->Timer1->Enabled() && !f->Timer4->Enabled() && !f->Timer5->Enabled());
        QCOMPARE(f->Label2->Caption(), f->Word.masked);
        QVERIFY(f->Label1->Visible() && f->l1cover->Visible());
        QVERIFY(!f->Image1->Visible());
        int blocks = 0;
        for (int k = 0; k < 10; ++k)
            if (f->Label3(k)->Visible()) {
                ++blocks;
                // Block k sits in column firstColumn + k and takes the block colour (192, 0, 192).
                QCOMPARE(f->Label3(k)->Left(), tinv::ColumnLeft(f->Word.firstColumn + k));
                QCOMPARE(f->Label3(k)->BackColor(), QColor(192, 0, 192));
            }
        QCOMPARE(blocks, f->BlockCount());
        double right = 0;
        // The tiles run left to right without overlapping and end inside Label7. Label7's centre
        // must be within 2 twips of 6000.
        for (int t = 1; t <= f->BlockCount(); ++t) {
            QVERIFY(f->Label6(t)->Visible());
            QVERIFY(f->Label6(t)->Left() > right);
            right = f->Label6(t)->Left() + f->Label6(t)->Width();
        }
        QVERIFY(right <= f->Label7->Left() + f->Label7->Width());
        QVERIFY(std::abs(f->Label7->Left() + f->Label7->Width() / 2 - 6000) < 2);
        QVERIFY(f->Caption().startsWith("Invaders II - "));
    }

    void rightTilesShootAndWinTheWord() {
        frmTetris* f = ttOpenWith("tetris-words.QDL", "apple");
        QVERIFY(f);
        // Each right shot adds 10 to the score and reveals the answer from the left.
        for (int i = 0; i < 5; ++i) {
            QVERIFY(ttShoot(f));
            QCOMPARE(f->InvadersScore, 10 * (i + 1));
            QCOMPARE(f->Label2->Caption().left(i + 1), QByteArray("apple").left(i + 1));
        }
        QCOMPARE(f->Label5->Caption(), QByteArray("50"));
        // Winning the word stops the fall, starts the pause, turns the first light green and
        // raises FallStep from 20 to 23. That matches the row where two wins give 26.
        QVERIFY(!f->Timer1->Enabled() && f->Timer5->Enabled());
        QCOMPARE(f->Shape3(0)->FillColor(), QColor(0, 255, 0));
        QCOMPARE(f->FallStep, 23);
        const long colour = f->BlockColour;
        // One pause tick starts the next word with a new block colour and light cyan lights. It
        // also puts the blocks back at top 2520.
        f->Timer5_Timer();
        QVERIFY(f->BlockColour != colour);
        QVERIFY(f->Timer1->Enabled() && !f->Timer5->Enabled());
        QCOMPARE(f->Label2->Caption(), f->Word.masked);
        QCOMPARE(f->Shape3(0)->FillColor(), QColor(192, 255, 255));
        for (int k = 0; k < f->BlockCount(); ++k) QCOMPARE(f->Label3(k)->Top(), 2520.0);
    }

    void theFifthMissGivesTheWordUp() {
        frmTetris* f = ttOpenWith("tetris-words.QDL", "strawberry");
        QVERIFY(f);
        // Each miss turns one more light red, so the lights count the misses.
        for (int miss = 0; miss < 5; ++miss) {
            const int slot = ttWrongSlot(f);
            QVERIFY(slot > 0);
            f->TileMouseDown(slot);
            QCOMPARE(f->MissCount, miss);
            QCOMPARE(f->Shape3(miss)->FillColor(), QColor(255, 0, 0));
        }
        // The fifth miss shows the whole answer and hides every tile, while the fall keeps its
        // interval of 20.
        QCOMPARE(f->Timer1->Interval(), 20);
        QCOMPARE(f->Label2->Caption(), QByteArray("strawberry"));
        for (int t = 1; t <= 10; ++t) QVERIFY(!f->Label6(t)->Visible());
        // Once the given-up bar lands, the interval becomes 100, the answer turns red and all ten
        // blocks join the pile. Every column top is then 6120, one 240-twip layer above 6360.
        // FallStep is 20 after the lost word.
        ttFallUntilStopped(f);
        QVERIFY(f->Timer5->Enabled());
        QCOMPARE(f->Timer1->Interval(), 100);
        QCOMPARE(f->Label2->ForeColor(), QColor(255, 0, 0));
        QCOMPARE(f->PileCount, 10);
        for (int c = 0; c < 10; ++c) QCOMPARE(f->ColumnLandingDesign[size_t(c)], 6360.0 - 240);
        QCOMPARE(f->FallStep, 20);
    }

    // A shot block splits the bar; each part lands by itself.
    void aSplitBarLandsInParts() {
        frmTetris* f = ttOpenWith("tetris-words.QDL", "apple");
        QVERIFY(f);
        // Shoot "a": its tile flies to block slot - 1, whichever that is.
        const int slot = f->RightTile();
        QVERIFY(ttShoot(f));
        QVERIFY(!f->Label3(slot - 1)->Visible());
        ttFallUntilStopped(f);
        // Four of the five blocks land. The shot block's column keeps the empty-floor top of 6360,
        // and the others stack to 6120.
        QCOMPARE(f->PileCount, 4);
        for (int k = 0; k < 5; ++k) {
            const double top = f->ColumnLandingDesign[size_t(f->Word.firstColumn + k)];
            QCOMPARE(top, k == slot - 1 ? 6360.0 : 6120.0);
        }
    }

    void thePileAtTheTopEndsInTheFigure() {
        frmTetris* f = ttOpen(ActivityKind::TextMatch, "tetris-words.QDL", 1001);
        const int before = OwnBoxReplies::shownCount;
        int words = 0;
        // Each round clicks a wrong tile (slot 1 when none is wrong), lets the bar fall and ticks
        // the pause to start the next word. The loop stops after 200 words if the game never ends.
        while (!f->GameOver && words++ < 200) {
            f->TileMouseDown(ttWrongSlot(f) ? ttWrongSlot(f) : 1);
            ttFallUntilStopped(f);
            if (f->Timer5->Enabled()) f->Timer5_Timer();
        }
        QVERIFY(f->GameOver);
        QVERIFY(f->Timer6->Enabled() && !f->Timer1->Enabled() && !f->Timer5->Enabled());
        for (int t = 1; t <= 10; ++t) QVERIFY(!f->Label6(t)->Visible());
        const double pile0Left = f->Label4(0)->Left(), pile0Top = f->Label4(0)->Top();
        // The first 160 ticks of Timer6 lay out the figure and show no message box.
        for (int n = 1; n <= 160; ++n) f->Timer6_Timer();
        QCOMPARE(OwnBoxReplies::shownCount, before);
        const QColor band = f->Shape6->FillColor();
        // The checked cells sit ten to a row: cell 14 is row 2, column 3, and cell 160 is row 16.
        // Of the 160 cells, 82 take the figure colour and the rest take the band colour. The
        // pile's own cell 0 does not move.
        QCOMPARE(f->Label4(14)->BackColor(), QColor(192, 192, 255));
        QCOMPARE(f->Label4(14)->Left(), 3480.0 + 480 * 3);
        QCOMPARE(f->Label4(14)->Top(), 6600.0 - 255 * 2);
        QCOMPARE(f->Label4(13)->BackColor(), band);
        QCOMPARE(f->Label4(160)->Top(), 6600.0 - 255 * 16);
        int figure = 0;
        for (int n = 1; n <= 160; ++n) figure += f->Label4(n)->BackColor() == QColor(192, 192, 255) ? 1 : 0;
        QCOMPARE(figure, 82);
        QCOMPARE(f->Label4(0)->Left(), pile0Left);
        QCOMPARE(f->Label4(0)->Top(), pile0Top);
        // The first cell landed on the floor and reaches into it; below the
        // figure the floor shows, not a line of the pile's colour.
        QCOMPARE(pile0Top, 6360.0);
        QVERIFY(f->Label4(0)->Visible());
        QCOMPARE(floorColourBelow(f, f->Label4(0), f->Shape5(2)), QColor(128, 128, 128));
        // The 161st tick stops Timer6, darkens the form and shows the single "Game Over!" box.
        f->Timer6_Timer();
        QVERIFY(!f->Timer6->Enabled());
        QCOMPARE(f->BackColor(), QColor(64, 64, 64));
        QCOMPARE(OwnBoxReplies::shownCount, before + 1);
        QCOMPARE(OwnBoxReplies::last.prompt, QByteArray("Game Over!"));
    }

    void soundPromptGatesTilesAndFall() {
        // In sound mode the tiles stay hidden until the sound ends. While it plays, a fall tick
        // leaves the blocks in place.
        frmTetris* f = ttOpen(ActivityKind::SoundMatch, "tetris-sounds.QDS", 1003);
        QVERIFY(f && f->isLoaded());
        QVERIFY(f->MediaPlayer1->FileName().endsWith(".wav"));
        for (int t = 1; t <= 10; ++t) QVERIFY(!f->Label6(t)->Visible());
        const double top = f->Label3(0)->Top();
        if (f->MediaPlayer1->PlayState() != MediaPlayer::mpStopped) {
            f->Timer1_Timer();
            QCOMPARE(f->Label3(0)->Top(), top);
            QVERIFY(!f->SoundStopped);
        }
        f->MediaPlayer1->Stop();
        // Once the player is stopped, the tick records SoundStopped and the blocks start to fall.
        f->Timer1_Timer();
        QVERIFY(f->SoundStopped);
        QVERIFY(f->Label3(0)->Top() > top);
        f->SoundFinished();
        for (int t = 1; t <= f->BlockCount(); ++t) QVERIFY(f->Label6(t)->Visible());
        QVERIFY(ttShoot(f));
        // The end of a later play shows no shot tile again.
        f->SoundFinished();
        int shown = 0;
        for (int t = 1; t <= f->BlockCount(); ++t) shown += f->Label6(t)->Visible() ? 1 : 0;
        QCOMPARE(shown, f->BlockCount() - 1);
    }

    void pictureLightsBecomeBands() {
        frmTetris* f = ttOpen(ActivityKind::PictureMatch, "tetris-pics.QDP", 1002);
        QVERIFY(f && f->isLoaded());
        // Pictures show Image1 and Label8 instead of Label1. The five lights become bands 819
        // twips apart from top 2760.
        QVERIFY(f->Image1->Visible() && f->Label8->Visible() && !f->Label1->Visible());
        for (int k = 0; k < 5; ++k) {
            QCOMPARE(f->Shape3(k)->ShapeStyle(), 0);
            QCOMPARE(f->Shape3(k)->Left(), 3180.0);
            QCOMPARE(f->Shape3(k)->Width(), 5415.0);
            QCOMPARE(f->Shape3(k)->Top(), 2760.0 + k * 819);
        }
    }

    void fallStepSurvivesARelayout() {
        frmTetris* f = ttOpenWith("tetris-words.QDL", "apple");
        QVERIFY(f);
        for (int i = 0; i < 5; ++i) QVERIFY(ttShoot(f));
        QCOMPARE(f->FallStep, 23);
        // Toggling full screen keeps FallStep at 23.
        f->FullScreenToggle();
        QCOMPARE(FullScreen, 1);
        QCOMPARE(f->FallStep, 23);
        QVERIFY(f->Timer5->Enabled());
        f->Timer5_Timer();
        const double s = LayoutScale;
        const double top = f->Label3(0)->Top();
        f->Timer1_Timer();
        // The next tick must move the block by FallPerTick at the new LayoutScale, with column 5's
        // pile top scaled to match, within half a twip.
        const double expected = tinv::FallPerTick(s, 23, f->Word.letterCount, f->BlockCount(),
                                                  f->ColumnLandingDesign[5] * s, f->Shape4->Top());
        QVERIFY(std::abs(f->Label3(0)->Top() - top - expected) < 0.5);
        f->FullScreenToggle();
        QCOMPARE(FullScreen, 0);
        QCOMPARE(f->FallStep, 23);
    }

    // Help in a timed game: instructions, then the restart notice, then a new game.
    void helpRestartsTheGame() {
        frmTetris* f = ttOpenWith("tetris-words.QDL", "apple");
        QVERIFY(f);
        QVERIFY(ttShoot(f));
        QCOMPARE(f->InvadersScore, 10);
        const int before = OwnBoxReplies::shownCount;
        // Help in a timed game shows two boxes, the instructions and the restart notice UI(477).
        // processEvents lets the queued reload run before the new form is looked up.
        f->HelpPic->Click();
        QCoreApplication::processEvents();
        QCOMPARE(OwnBoxReplies::shownCount, before + 2);
        QCOMPARE(OwnBoxReplies::last.prompt, UI(477));
        // The reloaded form starts over with a score of 0 and only the fall timer running.
        auto* again = dynamic_cast<frmTetris*>(Forms::find("frmTetris"));
        QVERIFY(again && again->isLoaded());
        QCOMPARE(again->InvadersScore, 0);
        QCOMPARE(again->Label5->Caption(), QByteArray("0"));
        QVERIFY(again->Timer1->Enabled() && !again->Timer4->Enabled());
    }

    void anUnusableAnswerAnywhereDeclines_data() {
        QTest::addColumn<QByteArray>("fixture");
        QTest::newRow("text") << QByteArray("tetris-empty.QDL");
        QTest::newRow("binary") << QByteArray("binary/tetris-empty.qdl3");
    }
    void anUnusableAnswerAnywhereDeclines() {
        QFETCH(QByteArray, fixture);
        // Both file forms must leave no loaded form and show the text front.
        frmTetris* f = ttOpen(ActivityKind::TextMatch, fixture.constData(), 1001);
        QVERIFY(!f || !f->isLoaded());
        QVERIFY(frontShown("frmTextFront"));
    }

    // An answer of several lines (a field may hold line breaks) is made
    // smaller until its lines fit above the well's band, never below 7
    // points at design size, and cut there; a prompt of several lines stays
    // in its white box.
    void linesOfAFieldKeepAboveTheWell_data() { fieldLinesRows(); }
    void linesOfAFieldKeepAboveTheWell() {
        QFETCH(int, lines);
        QFETCH(bool, fullScreen);
        // fieldLinesRows supplies the number of lines and the fullScreen flag for each row.
        auto* f = openOnFieldLines<frmTetris>("frmTetris", "a fruit", "apple", lines, fullScreen);
        QVERIFY(f);
        verifyLinesReadableAbove(f->Label2, f->Shape6->Top());
        // Stops after the first failed check so the prompt check does not add follow-on failures.
        if (QTest::currentTestFailed()) return;
        verifyLinesReadableAbove(f->Label1, f->l1cover->Top() + f->l1cover->Height());
    }

    void gridAndBinaryFilesPlay() {
        frmTetris* f = ttOpen(ActivityKind::GridMatch, "tetris-grid.QGR", 99);
        QVERIFY(f && f->isLoaded());
        QVERIFY(f->Label1->Visible());
        // Leaving a grid game goes back to the grid front once events are processed.
        f->ReturnToFront();
        QCoreApplication::processEvents();
        QVERIFY(frontShown("frmVGFront"));
        f = ttOpen(ActivityKind::TextMatch, "binary/tetris-words.qdl3", 1001);
        QVERIFY(f && f->isLoaded());
        // The binary word file loads, and ItemPlayed holds one flag for each of its 6 items.
        QCOMPARE(int(f->ItemPlayed.size()), 6);
    }
};

QL_REGISTER_TEST(TetrisWordTest)
#include "TetrisWordTest.moc"
