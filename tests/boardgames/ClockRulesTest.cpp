/*
 * Checks the against-the-clock rules without a window: the starting seconds per family and pair
 * count, how clicks on prompts and answers are judged, how the clock ticks and stops, the end
 * messages, and the box positions of the text, picture, sound and picture-and-sound layouts. Each
 * data-driven check pairs a _data slot that lists rows with a slot of the same name that fetches
 * one row and compares. Game objects are built fresh in each slot, so no game state passes between
 * rows. The end-message check writes into UiText, which is not local to this class.
 */
#include "boardgames/ClockRules.h"
#include "common/TestRegistry.h"
#include "shell/ModuleState.h"
#include <QTest>

using namespace againstclock;
// Registering the enums as metatypes lets QTest::addColumn and QFETCH carry Family and Order
// values in data rows.
Q_DECLARE_METATYPE(againstclock::Family)
Q_DECLARE_METATYPE(againstclock::Order)

// The against-the-clock rules without a window: clock, clicks, judging and
// the layouts of the four forms.
class ClockRulesTest : public QObject {
    Q_OBJECT

    static std::vector<QByteArray> keys(const QByteArray& list) {
        // Splits a comma list into keys, so "x,y,z" becomes {"x","y","z"}; prompts and answers are
        // judged by these keys.
        std::vector<QByteArray> v;
        for (const QByteArray& k : list.split(',')) v.push_back(k);
        return v;
    }

private slots:
    // Pins the starting seconds for each family and pair count, e.g. text gives 4 for 2 pairs and
    // 60 for 16, while sound gives 31 for 8 pairs and 36 for 9.
    void startSecondsByFormAndPairs_data() {
        QTest::addColumn<Family>("family");
        QTest::addColumn<int>("pairs");
        QTest::addColumn<int>("seconds");
        QTest::newRow("text 2") << Family::Text << 2 << 4;
        QTest::newRow("text 8") << Family::Text << 8 << 28;
        QTest::newRow("text 16") << Family::Text << 16 << 60;
        QTest::newRow("picture 7") << Family::Picture << 7 << 24;
        QTest::newRow("picture 12") << Family::Picture << 12 << 44;
        QTest::newRow("sound 2") << Family::Sound << 2 << 4;
        QTest::newRow("sound 8") << Family::Sound << 8 << 31;
        QTest::newRow("sound 9") << Family::Sound << 9 << 36;
        QTest::newRow("sound 12") << Family::Sound << 12 << 49;
        QTest::newRow("sound 16") << Family::Sound << 16 << 67;
        QTest::newRow("picture and sound 7") << Family::PictureSound << 7 << 27;
        QTest::newRow("picture and sound 16") << Family::PictureSound << 16 << 67;
    }
    // One row per run: StartSeconds must return exactly the listed value, with no tolerance.
    void startSecondsByFormAndPairs() {
        QFETCH(Family, family);
        QFETCH(int, pairs);
        QFETCH(int, seconds);
        QCOMPARE(StartSeconds(family, pairs), seconds);
    }

    // Each click is "p<i>" or "a<j>"; the result of the last click and the
    // state after it.
    void clickSequences_data() {
        QTest::addColumn<Order>("order");
        QTest::addColumn<QByteArray>("prompts");
        QTest::addColumn<QByteArray>("answers");
        QTest::addColumn<QByteArray>("clicks");
        QTest::addColumn<int>("lastEvent");
        QTest::addColumn<int>("matched");
        QTest::addColumn<int>("selPrompt");
        QTest::addColumn<int>("selAnswer");
        // Events are kept as ints because the columns are int; the result is cast with
        // int(r.event) before comparing.
        const int ign = int(Game::Event::Ignored), ps = int(Game::Event::PromptSelected),
                  as = int(Game::Event::AnswerSelected), right = int(Game::Event::Right),
                  wrong = int(Game::Event::Wrong);
        // With these lists prompt 0 "x" matches answer 1, prompt 1 "y" matches answer 2 and prompt
        // 2 "z" matches answer 0, which is why "p0 a1" and "a0 p2" both give Right.
        const QByteArray p = "x,y,z", a = "z,x,y";
        QTest::newRow("prompt then answer") << Order::Either << p << a << QByteArray("p0 a1") << right << 1 << NoSelection << NoSelection;
        QTest::newRow("answer then prompt") << Order::Either << p << a << QByteArray("a0 p2") << right << 1 << NoSelection << NoSelection;
        // In Either order a second prompt click moves the selection to the new prompt, and
        // clicking the same one keeps it; no answer becomes selected.
        QTest::newRow("another prompt moves") << Order::Either << p << a << QByteArray("p0 p1") << ps << 0 << 1 << NoSelection;
        QTest::newRow("same prompt keeps") << Order::Either << p << a << QByteArray("p1 p1") << ps << 0 << 1 << NoSelection;
        QTest::newRow("another answer moves") << Order::Either << p << a << QByteArray("a0 a2") << as << 0 << NoSelection << 2;
        // p0 with a0 pairs "x" with "z", so the result is Wrong and both selections are cleared to
        // NoSelection.
        QTest::newRow("wrong lets go") << Order::Either << p << a << QByteArray("p0 a0") << wrong << 0 << NoSelection << NoSelection;
        // After p0 a1 is matched, prompt 0 is gone, so clicking it again is Ignored and the count
        // stays 1.
        QTest::newRow("gone prompt ignored") << Order::Either << p << a << QByteArray("p0 a1 p0") << ign << 1 << NoSelection << NoSelection;
        // The later p1 still selects prompt 1, but answer 1 is already used, so a1 is Ignored and
        // the prompt selection survives.
        QTest::newRow("gone answer ignored") << Order::Either << p << a << QByteArray("p0 a1 p1 a1") << ign << 1 << 1 << NoSelection;
        // Duplicate keys: with prompts x,x,y and answers y,x,x, p0 takes a2 and p1 takes a1, so
        // any answer with an equal key is accepted and two pairs end matched.
        QTest::newRow("equal answers either way") << Order::Either << QByteArray("x,x,y") << QByteArray("y,x,x")
                                                  << QByteArray("p0 a2 p1 a1") << right << 2 << NoSelection << NoSelection;
        // In TileFirst order an answer clicked with no prompt selected is Ignored and selects
        // nothing.
        QTest::newRow("tile first: answer alone does nothing") << Order::TileFirst << p << a << QByteArray("a1") << ign << 0 << NoSelection << NoSelection;
        // The first a1 is Ignored; after p0 the same a1 is judged and gives Right.
        QTest::newRow("tile first: tile then answer") << Order::TileFirst << p << a << QByteArray("a1 p0 a1") << right << 1 << NoSelection << NoSelection;
        // Clicking the selected tile again reports PromptSelected and leaves prompt 0 selected.
        QTest::newRow("tile first: tile again reselects") << Order::TileFirst << p << a << QByteArray("p0 p0") << ps << 0 << 0 << NoSelection;
        // Prompt 2 "z" against answer 1 "x" is Wrong and releases the tile.
        QTest::newRow("tile first: wrong lets the tile go") << Order::TileFirst << p << a << QByteArray("p2 a1") << wrong << 0 << NoSelection << NoSelection;
    }
    void clickSequences() {
        QFETCH(Order, order);
        QFETCH(QByteArray, prompts);
        QFETCH(QByteArray, answers);
        QFETCH(QByteArray, clicks);
        QFETCH(int, lastEvent);
        QFETCH(int, matched);
        QFETCH(int, selPrompt);
        QFETCH(int, selAnswer);
        // Each game starts with 20 seconds so the clock check at the end has a known value.
        Game g(keys(prompts), keys(answers), order, 20);
        Game::Result r;
        // Clicks are split on spaces; the first character picks prompt or answer and mid(1) gives
        // the index, so "a2" calls clickAnswer(2); only the last result is kept.
        for (const QByteArray& c : clicks.split(' ')) {
            const int i = c.mid(1).toInt();
            r = c.startsWith('p') ? g.clickPrompt(i) : g.clickAnswer(i);
        }
        QCOMPARE(int(r.event), lastEvent);
        QCOMPARE(g.matchedCount(), matched);
        QCOMPARE(g.selectedPrompt(), selPrompt);
        QCOMPARE(g.selectedAnswer(), selAnswer);
        QCOMPARE(g.secondsLeft(), 20);   // judging never touches the clock
    }

    // With 4 seconds one counted tick leaves 3; the first right pair leaves finished false, and
    // the second, made answer-first, sets finished on the result and the game.
    void lastPairStopsTheClock() {
        Game g(keys("x,y"), keys("y,x"), Order::Either, 4);
        QCOMPARE(g.tick(false), Game::Tick::Counted);
        g.clickPrompt(0);
        QVERIFY(!g.clickAnswer(1).finished);
        g.clickAnswer(0);
        const Game::Result r = g.clickPrompt(1);
        QCOMPARE(r.event, Game::Event::Right);
        QVERIFY(r.finished);
        QVERIFY(g.finished());
        QVERIFY(!g.running());
        // Once the last pair is matched the clock no longer runs: the tick is Stopped and the 3
        // remaining seconds are kept for the end message.
        QCOMPARE(g.tick(false), Game::Tick::Stopped);
        QCOMPARE(g.secondsLeft(), 3);
    }

    // From 4 seconds, three ticks count down to 1 and the fourth returns TimeUp at exactly 0;
    // later ticks are Stopped and never go below 0.
    void timeUpAtExactlyZeroThenNothingResponds() {
        Game g(keys("x,y"), keys("y,x"), Order::Either, 4);
        g.clickPrompt(0);
        for (int i = 0; i < 3; ++i) QCOMPARE(g.tick(false), Game::Tick::Counted);
        QCOMPARE(g.secondsLeft(), 1);
        QCOMPARE(g.tick(false), Game::Tick::TimeUp);
        QCOMPARE(g.secondsLeft(), 0);
        QVERIFY(g.timedOut());
        QCOMPARE(g.tick(false), Game::Tick::Stopped);
        QCOMPARE(g.secondsLeft(), 0);
        // The selection stays, and no click is taken any more.
        QCOMPARE(g.selectedPrompt(), 0);
        // After time is up clicks are Ignored even where they would match, as answer 1 would with
        // prompt 0.
        QCOMPARE(g.clickAnswer(1).event, Game::Event::Ignored);
        QCOMPARE(g.clickPrompt(1).event, Game::Event::Ignored);
        QCOMPARE(g.matchedCount(), 0);
    }

    // Passing true makes each tick Skipped and leaves the clock untouched at 4; the next
    // tick(false) counts normally to 3.
    void ticksSkippedWhileMinimised() {
        Game g(keys("x,y"), keys("y,x"), Order::TileFirst, 4);
        QCOMPARE(g.tick(true), Game::Tick::Skipped);
        QCOMPARE(g.tick(true), Game::Tick::Skipped);
        QCOMPARE(g.secondsLeft(), 4);
        QCOMPARE(g.tick(false), Game::Tick::Counted);
        QCOMPARE(g.secondsLeft(), 3);
    }

    // The text uses "second" only for exactly 1; the title is empty for Text and Picture and "Well
    // done!" for Sound and PictureSound.
    void endMessages_data() {
        QTest::addColumn<Family>("family");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("title");
        QTest::newRow("text, 2 left") << Family::Text << 2 << QByteArray("Finished! And with 2 seconds to spare!") << QByteArray();
        QTest::newRow("text, 1 left") << Family::Text << 1 << QByteArray("Finished! And with 1 second to spare!") << QByteArray();
        QTest::newRow("picture, 12 left") << Family::Picture << 12 << QByteArray("Finished! And with 12 seconds to spare!") << QByteArray();
        QTest::newRow("sound, 1 left") << Family::Sound << 1 << QByteArray("Finished! And with 1 second to spare!") << QByteArray("Well done!");
        QTest::newRow("picture and sound, 2 left") << Family::PictureSound << 2 << QByteArray("Finished! And with 2 seconds to spare!") << QByteArray("Well done!");
    }
    void endMessages() {
        QFETCH(Family, family);
        QFETCH(int, seconds);
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, title);
        // Grows UiText so every index up to UiTextMax exists before the labels are written.
        if (UiText.size() <= size_t(UiTextMax)) UiText.resize(size_t(UiTextMax) + 1);
        // Each label goes to UiText at FileLabelBase plus its offset, so FinishedText and
        // FinishedTitle build their results from these strings and not from any loaded text; the
        // writes stay in UiText after this slot.
        const std::pair<int, const char*> labels[] = {{140, "Well done!"}, {144, "Finished!"}, {145, "And with"},
                                                      {146, "second to spare!"}, {147, "seconds to spare!"}};
        for (const auto& [n, t] : labels) UiText[size_t(FileLabelBase + n)] = t;
        QCOMPARE(FinishedText(seconds), text);
        QCOMPARE(FinishedTitle(family), title);
    }

    // --- layouts against the worked values ------------------------------------------------

    void textRows_data() {
        QTest::addColumn<int>("pairs");
        QTest::addColumn<double>("height");
        // Row height shrinks as pairs grow, from 3375 for 2 pairs to 420 for 16.
        QTest::newRow("2") << 2 << 3375.0;
        QTest::newRow("8") << 8 << 840.0;
        QTest::newRow("9") << 9 << 750.0;
        QTest::newRow("12") << 12 << 555.0;
        QTest::newRow("16") << 16 << 420.0;
    }
    void textRows() {
        QFETCH(int, pairs);
        QFETCH(double, height);
        const TextGeometry g = TextLayout(pairs);
        QCOMPARE(g.rowHeight, height);
        QCOMPARE(int(g.promptRows.size()), pairs);
        // The first prompt row starts at 240,480 and its answer twin at 5280, both 4760 wide, the
        // fourth value being the row height.
        QCOMPARE(g.promptRows[0], (Box{240, 480, 4760, height}));
        QCOMPARE(g.answerRows[0], (Box{5280, 480, 4760, height}));
        // Neighbouring rows share one border line.
        QCOMPARE(g.promptRows[1].top, 480 + height - 15);
        // The starting size falls by one per pair: 31 - 8 = 23 for 8 pairs.
        QCOMPARE(g.startSize, 31 - pairs);
        // The last row ends above the score.
        QVERIFY(g.promptRows.back().top + height <= 7230);
    }

    void pictureGridAndColumn_data() {
        QTest::addColumn<int>("pairs");
        QTest::addColumn<double>("cellW");
        QTest::addColumn<double>("cellH");
        QTest::addColumn<double>("firstLeft");
        QTest::addColumn<double>("firstTop");
        QTest::addColumn<QList<int>>("cells");   // grid cells the tiles take
        QTest::addColumn<double>("wordLeft");
        QTest::addColumn<double>("boxWidth");
        QTest::addColumn<double>("rowHeight");
        // The cells list holds the grid positions the tiles fill in order; for 2 pairs they are 1
        // and 3, and with firstLeft -1350 and width 3180 both land at -1350 + 3180 = 1830.
        QTest::newRow("2") << 2 << 3180.0 << 3180.0 << -1350.0 << 1440.0 << QList<int>{1, 3} << 6120.0 << 5175.0 << 2955.0;
        QTest::newRow("3") << 3 << 3180.0 << 3180.0 << 240.0 << 1440.0 << QList<int>{0, 1, 3} << 6720.0 << 4935.0 << 1980.0;
        QTest::newRow("5") << 5 << 2415.0 << 2415.0 << 420.0 << 600.0 << QList<int>{0, 1, 2, 3, 5} << 5380.0 << 6095.0 << 1185.0;
        QTest::newRow("7") << 7 << 2400.0 << 2415.0 << 120.0 << 600.0 << QList<int>{1, 2, 3, 4, 5, 7, 8} << 7440.0 << 4335.0 << 855.0;
        QTest::newRow("8") << 8 << 2400.0 << 2415.0 << 120.0 << 600.0 << QList<int>{0, 1, 2, 3, 4, 5, 7, 8} << 7440.0 << 4335.0 << 750.0;
        QTest::newRow("10") << 10 << 1800.0 << 1815.0 << 360.0 << 600.0 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 10, 11} << 5880.0 << 5655.0 << 600.0;
        QTest::newRow("12") << 12 << 1800.0 << 1815.0 << 360.0 << 600.0 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11} << 5880.0 << 5655.0 << 495.0;
        QTest::newRow("13") << 13 << 1800.0 << 1815.0 << 120.0 << 600.0 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 14, 15} << 7440.0 << 4335.0 << 465.0;
        QTest::newRow("16") << 16 << 1800.0 << 1815.0 << 120.0 << 600.0 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15} << 7440.0 << 4335.0 << 375.0;
    }
    void pictureGridAndColumn() {
        QFETCH(int, pairs);
        QFETCH(double, cellW);
        QFETCH(double, cellH);
        QFETCH(double, firstLeft);
        QFETCH(double, firstTop);
        QFETCH(QList<int>, cells);
        QFETCH(double, wordLeft);
        QFETCH(double, boxWidth);
        QFETCH(double, rowHeight);
        const PictureGeometry g = PictureLayout(pairs);
        QCOMPARE(g.grid.cellWidth, cellW);
        QCOMPARE(g.grid.cellHeight, cellH);
        QCOMPARE(g.grid.left, firstLeft);
        QCOMPARE(g.grid.top, firstTop);
        QCOMPARE(int(g.grid.cells.size()), pairs);
        for (int i = 0; i < pairs; ++i) {
            const int cell = cells[i];
            // A cell number maps to column cell % columns and row cell / columns, each offset from
            // the first cell by whole cell sizes.
            QCOMPARE(g.grid.cells[size_t(i)].left, firstLeft + cellW * (cell % g.grid.columns));
            QCOMPARE(g.grid.cells[size_t(i)].top, firstTop + cellH * (cell / g.grid.columns));
        }
        QCOMPARE(g.words.left, wordLeft);
        QCOMPARE(g.words.boxWidth, boxWidth);
        QCOMPARE(g.words.rowHeight, rowHeight);
        // Word rows start at 1680 and overlap by 15, so for 8 pairs row 1 starts at 1680 + 750 -
        // 15 = 2415.
        QCOMPARE(g.words.rows[1].top, 1680 + rowHeight - 15);
        // No tile reaches into the word column.
        for (const Box& b : g.grid.cells) QVERIFY(b.left + b.width - 120 <= wordLeft);
    }

    void twoPicturesStandInOneColumn() {
        const PictureGeometry g = PictureLayout(2);
        QCOMPARE(g.grid.cells[0].left, 1830.0);
        QCOMPARE(g.grid.cells[1].left, 1830.0);
        // A lone column still uses the full cell width: 3060 + 120 = 3180.
        QCOMPARE(g.grid.cells[0].width - 120, 3060.0);
    }

    void soundGridAndColumn_data() {
        QTest::addColumn<int>("pairs");
        QTest::addColumn<double>("x0");
        QTest::addColumn<double>("y0");
        QTest::addColumn<double>("pitch");
        QTest::addColumn<double>("block");
        QTest::addColumn<double>("gap");
        QTest::addColumn<int>("firstCell");
        QTest::addColumn<double>("wordLeft");
        QTest::addColumn<double>("boxWidth");
        QTest::addColumn<double>("rowHeight");
        // firstCell is the grid position of the first tile; for 2 pairs it is 1, so it lands at
        // -810 + 2340 = 1530, as the next test expects.
        QTest::newRow("2") << 2 << -810.0 << 1680.0 << 2340.0 << 4680.0 << 960.0 << 1 << 4440.0 << 6855.0 << 2895.0;
        QTest::newRow("4") << 4 << 360.0 << 1680.0 << 2340.0 << 4680.0 << 480.0 << 0 << 5160.0 << 6375.0 << 1455.0;
        QTest::newRow("5") << 5 << 420.0 << 895.0 << 2100.0 << 4213.0 << 600.0 << 0 << 4753.0 << 6722.0 << 1170.0;
        QTest::newRow("7") << 7 << 240.0 << 895.0 << 2100.0 << 6320.0 << 0.0 << 1 << 6560.0 << 5215.0 << 840.0;
        QTest::newRow("8") << 8 << 240.0 << 895.0 << 2100.0 << 6320.0 << 0.0 << 0 << 6560.0 << 5215.0 << 735.0;
        QTest::newRow("10") << 10 << 360.0 << 895.0 << 1575.0 << 4740.0 << 480.0 << 1 << 5220.0 << 6315.0 << 585.0;
        QTest::newRow("12") << 12 << 360.0 << 895.0 << 1575.0 << 4740.0 << 480.0 << 0 << 5220.0 << 6315.0 << 495.0;
        QTest::newRow("13") << 13 << 240.0 << 895.0 << 1575.0 << 6320.0 << 0.0 << 0 << 6560.0 << 5215.0 << 450.0;
        QTest::newRow("16") << 16 << 240.0 << 895.0 << 1575.0 << 6320.0 << 0.0 << 0 << 6560.0 << 5215.0 << 375.0;
    }
    void soundGridAndColumn() {
        QFETCH(int, pairs);
        QFETCH(double, x0);
        QFETCH(double, y0);
        QFETCH(double, pitch);
        QFETCH(double, block);
        QFETCH(double, gap);
        QFETCH(int, firstCell);
        QFETCH(double, wordLeft);
        QFETCH(double, boxWidth);
        QFETCH(double, rowHeight);
        const SoundGeometry g = SoundLayout(pairs);
        QCOMPARE(g.grid.left, x0);
        QCOMPARE(g.grid.top, y0);
        QCOMPARE(g.grid.cellWidth, pitch);
        // Sound cells are square: width and height both equal the pitch.
        QCOMPARE(g.grid.cellHeight, pitch);
        QCOMPARE(g.block, block);
        QCOMPARE(g.gap, gap);
        QCOMPARE(g.grid.cells[0].left, x0 + pitch * (firstCell % g.grid.columns));
        QCOMPARE(g.words.left, wordLeft);
        QCOMPARE(g.words.boxWidth, boxWidth);
        QCOMPARE(g.words.rowHeight, rowHeight);
        // The last word row sits pairs - 1 overlapping steps below 1680; for 16 pairs that is 1680
        // + 15 * 360 = 7080.
        QCOMPARE(g.words.rows.back().top, 1680 + (pairs - 1) * (rowHeight - 15));
        // Here the tile must end strictly left of the word column, unlike the picture check, which
        // allows touching.
        for (const Box& b : g.grid.cells) QVERIFY(b.left + b.width - 120 < wordLeft);
    }

    void soundEightPairsLeaveBottomLeftEmpty() {
        const SoundGeometry g = SoundLayout(8);
        // Tiles G and H take the bottom row's middle and right cells.
        QCOMPARE(g.grid.cells[6].left, 240.0 + 2100);
        QCOMPARE(g.grid.cells[6].top, 895.0 + 2 * 2100);
        QCOMPARE(g.grid.cells[7].left, 240.0 + 2 * 2100);
        // Two pairs: one column at 1530.
        const SoundGeometry two = SoundLayout(2);
        QCOMPARE(two.grid.cells[0].left, 1530.0);
        QCOMPARE(two.grid.cells[1].left, 1530.0);
    }

    void picSoundFitting_data() {
        QTest::addColumn<int>("pairs");
        QTest::addColumn<int>("passes");
        QTest::addColumn<double>("F");
        QTest::addColumn<double>("E");
        QTest::addColumn<double>("C");
        QTest::addColumn<double>("G");
        QTest::addColumn<QList<double>>("columns");
        QTest::addColumn<double>("firstTop");
        QTest::addColumn<double>("gridLeft");
        QTest::addColumn<double>("gridTop");
        QTest::addColumn<double>("A");
        // Up to 6 pairs one tile column is listed; from 7 pairs there are two, such as 660 and
        // 2220.
        QTest::newRow("2") << 2 << 1 << 6120.0 << 1260.0 << 1440.0 << 1500.0 << QList<double>{3255} << 2130.0 << 6030.0 << 1260.0 << 3060.0;
        QTest::newRow("3") << 3 << 1 << 6120.0 << 1260.0 << 1440.0 << 520.0 << QList<double>{2175} << 1640.0 << 3735.0 << 1260.0 << 3060.0;
        QTest::newRow("4") << 4 << 1 << 6120.0 << 1260.0 << 1440.0 << 30.0 << QList<double>{2175} << 1395.0 << 3735.0 << 1260.0 << 3060.0;
        QTest::newRow("5") << 5 << 1 << 7320.0 << 720.0 << 1416.0 << 0.0 << QList<double>{2807} << 840.0 << 4343.0 << 720.0 << 2430.0;
        QTest::newRow("6") << 6 << 1 << 7320.0 << 720.0 << 1180.0 << 0.0 << QList<double>{2925} << 840.0 << 4225.0 << 720.0 << 2430.0;
        QTest::newRow("7") << 7 << 8 << 6480.0 << 1140.0 << 1560.0 << 0.0 << QList<double>{660, 2220} << 1260.0 << 3900.0 << 1140.0 << 2160.0;
        QTest::newRow("8") << 8 << 8 << 6480.0 << 1140.0 << 1560.0 << 0.0 << QList<double>{660, 2220} << 1260.0 << 3900.0 << 1140.0 << 2160.0;
        QTest::newRow("9") << 9 << 4 << 6960.0 << 900.0 << 1344.0 << 0.0 << QList<double>{612, 1956} << 1020.0 << 3420.0 << 900.0 << 2310.0;
        QTest::newRow("10") << 10 << 1 << 7320.0 << 720.0 << 1416.0 << 0.0 << QList<double>{1794, 3210} << 840.0 << 4746.0 << 720.0 << 1830.0;
        QTest::newRow("12") << 12 << 1 << 7320.0 << 720.0 << 1180.0 << 0.0 << QList<double>{2030, 3210} << 840.0 << 4510.0 << 720.0 << 1830.0;
        QTest::newRow("13") << 13 << 1 << 7320.0 << 720.0 << 1011.0 << 0.0 << QList<double>{918, 1929} << 840.0 << 3060.0 << 720.0 << 1830.0;
        QTest::newRow("16") << 16 << 1 << 7320.0 << 720.0 << 885.0 << 0.0 << QList<double>{1170, 2055} << 840.0 << 3060.0 << 720.0 << 1830.0;
    }
    void picSoundFitting() {
        QFETCH(int, pairs);
        QFETCH(int, passes);
        QFETCH(double, F);
        QFETCH(double, E);
        QFETCH(double, C);
        QFETCH(double, G);
        QFETCH(QList<double>, columns);
        QFETCH(double, firstTop);
        QFETCH(double, gridLeft);
        QFETCH(double, gridTop);
        QFETCH(double, A);
        const PSGeometry g = PSLayout(pairs);
        QCOMPARE(g.passes, passes);
        QCOMPARE(g.F, F);
        QCOMPARE(g.E, E);
        QCOMPARE(g.C, C);
        QCOMPARE(g.G, G);
        // tileColumns is compared as a QList so its values can be checked against the row in
        // order.
        QCOMPARE(QList<double>(g.tileColumns.begin(), g.tileColumns.end()), columns);
        QCOMPARE(g.tiles[0].top, firstTop);
        // The tile width is checked as C less 120.
        QCOMPARE(g.tiles[0].width, C - 120);
        QCOMPARE(g.pictures.left, gridLeft);
        QCOMPARE(g.pictures.top, gridTop);
        QCOMPARE(g.pictures.cellWidth, A);
        QCOMPARE(g.pictures.cellHeight, A);
        QCOMPARE(int(g.pictures.cells.size()), pairs);
        // Nothing reaches the clock frame.
        for (const Box& b : g.pictures.cells) QVERIFY(b.left + b.width - 120 <= 10320);
    }

    void picSoundEmptyCells() {
        // 8 pairs: the bottom-right cell of the 3 x 3 grid stays empty.
        const PSGeometry g = PSLayout(8);
        // The eighth picture sits at column 1, row 2 (3900 + 2160, 1140 + 2 * 2160), so the
        // bottom-right cell is left over.
        QCOMPARE(g.pictures.cells[7].left, 3900.0 + 2160);
        QCOMPARE(g.pictures.cells[7].top, 1140.0 + 2 * 2160);
        // 7 pairs: cells 2 and 8 empty, so picture C starts the second row.
        const PSGeometry seven = PSLayout(7);
        // Picture C at left 3900 and top 1140 + 2160 is column 0 of row 1, showing that a cell of
        // the first row is skipped.
        QCOMPARE(seven.pictures.cells[2].left, 3900.0);
        QCOMPARE(seven.pictures.cells[2].top, 1140.0 + 2160);
        // Two columns fill the first from the top: tile 5 heads the second of 8.
        QCOMPARE(g.tiles[4].left, 2220.0);
        QCOMPARE(g.tiles[4].top, 1260.0);
    }
};

// The .moc include after the registration is needed because the Q_OBJECT class is declared in this
// .cpp file, so moc output must be compiled here.
QL_REGISTER_TEST(ClockRulesTest)
#include "ClockRulesTest.moc"
