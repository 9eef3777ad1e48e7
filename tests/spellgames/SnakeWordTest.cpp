/*
 * Exercises Word Snake in two layers. The first is the rule functions in the snakeword and snake
 * namespaces: decoy counts, path laying, grid neighbours, answer judging, the crawl and word
 * order. Each is seeded with fixed random seeds so every case repeats. The second is the frmSnake
 * form, driven through its grid mouse handlers and by calling its timer handlers by hand. Timer2
 * is the scoring clock, Timer3 the reveal, Timer4 the crawl and Timer1 the step to the next word.
 * Every assertion therefore follows a known count of ticks, with shared state reset by freshStart
 * before each test and the form unloaded after it.
 */
#include "SnakeTetrisSupport.h"
#include "common/TestRegistry.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/Shape.h"
#include "platform/Timer.h"
#include "spellgames/SnakeWordRules.h"
#include "spellgames/SpellingKit.h"
#include "spellgames/frmSnake.h"
#include "wordgames/TextStretch.h"
#include <cmath>
#include <set>

using namespace spelltest;
namespace sw = spelling::snakeword;
namespace wsn = wordgames::snake;

namespace {
// Cell back colours the form is checked against: white for an untouched cell, yellow for a traced
// cell or a map cell, and green for a letter given away by the reveal.
const QColor SnakeTestWhite(255, 255, 255);
const QColor SnakeTestYellow(255, 255, 0);
const QColor SnakeTestGreen(0, 255, 0);

// Reads the fixture and, for a grid file, turns its grid pairs into state first. It sets KindCode
// and ItemsInPlay before opening, so the form sees them when it loads. A negative itemsInPlay
// means every pair the file holds (ItemCount).
frmSnake* snOpen(ActivityKind kind, const char* fixture, int kindCode, int itemsInPlay = -1) {
    readFixture(kind, fixture);
    if (kind == ActivityKind::GridMatch) gridPairsIntoState();
    KindCode = kindCode;
    ItemsInPlay = itemsInPlay < 0 ? ItemCount : itemsInPlay;
    return open<frmSnake>("frmSnake");
}

// Looks the form up again rather than keeping an old pointer. The dynamic_cast gives null when the
// found form is not a frmSnake.
frmSnake* snCurrent() { return dynamic_cast<frmSnake*>(Forms::find("frmSnake")); }

// Counts hidden-letter marks; a fully hidden eight-letter answer gives 8.
int snMarks(const QByteArray& text) { return int(text.count(spelling::HiddenLetterMark)); }

// Runs the crawl to its end; the number of ticks it took.
int snRunCrawl(frmSnake* f) {
    // The 2000-tick cap keeps a crawl that never disables Timer4 from hanging the run; the
    // returned count then shows the cap was reached.
    int ticks = 0;
    while (f->Timer4->Enabled() && ticks < 2000) {
        f->Timer4_Timer();
        ++ticks;
    }
    return ticks;
}
} // namespace

class SnakeWordTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        ensureTexts();
        // Placeholder file label so the caption check for "Snake - " has a text to find even when
        // the texts lack label 311.
        if (LabelText(311).isEmpty()) UiText[size_t(FileLabelBase + 311)] = "Snake";
        // Same fallback for UI text -124, filled only when it is empty.
        if (UI(-124).isEmpty()) UiText[size_t(LanguageBase - 124)] = "ui-124";
        registerFronts();
        Forms::registerType("frmSnake", [] { return new frmSnake; });
    }
    // Every form test starts from the same reset shared state.
    void init() { freshStart(41); }
    void cleanup() { unloadAll({"frmSnake"}); }

    // --- rules ------------------------------------------------------------------------------

    // Decoys by answer length: 30 / letters, one each beyond the window of 30.
    void decoysByAnswerLength_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("snakeLength");
        QTest::addColumn<int>("decoys");
        // One letter: 30 / 1 = 30 decoys. Eight letters: 30 / 8 = 3, the remainder dropped.
        QTest::newRow("1 letter") << QByteArray("a") << 1 << 30;
        QTest::newRow("8 letters") << QByteArray("seahorse") << 8 << 3;
        // Hyphens are not guessable, so 30 letters remain and 30 / 30 = 1.
        QTest::newRow("30 letters, hyphens") << QByteArray("abcdefghij-klmnopqrst-uvwxyzabcd") << 30 << 1;
        // 33 letters are more than the window of 30. The snake holds 30 of them and the decoy
        // count stays at one.
        QTest::newRow("33 letters: a window") << QByteArray("the quick brown fox jumps over a lazy dog") << 30 << 1;
        // Digits count as guessable letters here: R, 2, D, 2 make 4, and 30 / 4 = 7.
        QTest::newRow("digits hide too") << QByteArray("R2-D2") << 4 << 7;
    }
    void decoysByAnswerLength() {
        QFETCH(QByteArray, answer);
        QFETCH(int, snakeLength);
        QFETCH(int, decoys);
        // Letters are counted with the charset-0 guessable set, the same set the masking below is
        // checked against.
        const int letters = int(spelling::LettersOf(answer, spelling::GuessableLetters(0)).size());
        QCOMPARE(wordgames::DecoysPerLetter(letters, sw::SnakeWindow), decoys);
        // The path and decoy placement are random, so the same expectations are checked over 20
        // seeds.
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            basic::Random::seed(seed);
            // The answer is padded with spaces on both sides; the word must still report the
            // trimmed answer.
            const sw::SnakeWord w = sw::SetUpSnakeWord("  " + answer + " ", 0);
            QCOMPARE(w.answer, answer);
            QCOMPARE(int(w.letters.size()), snakeLength);
            QCOMPARE(int(w.grid.path.size()), snakeLength);
            // Each snake letter is hidden by exactly one mark, so the mark count equals the snake
            // length, never the answer length.
            QCOMPARE(snMarks(w.masked), snakeLength);
            // Hyphens, spaces and the letters outside a window show from the start.
            for (int i = 0; i < answer.size(); ++i) {
                const bool hidden = w.masked[i] == spelling::HiddenLetterMark;
                if (!spelling::InSet(answer[i], spelling::GuessableLetters(0))) QVERIFY(!hidden);
                if (!hidden) QCOMPARE(w.masked[i], answer[i]);
            }
            // The window is consecutive letters of the answer.
            for (size_t k = 1; k < w.positions.size(); ++k)
                for (int p = w.positions[k - 1] + 1; p < w.positions[k]; ++p)
                    QVERIFY(!spelling::InSet(answer[p], spelling::GuessableLetters(0)));
            // Every snake letter lies on its path cell in upper case, with at
            // least its decoys elsewhere (filler may add more).
            for (int k = 0; k < snakeLength; ++k) {
                // The grid shows letters in upper case under charset 0, so each answer letter is
                // raised before comparing.
                const char up = spelling::UpperOf(answer[w.positions[size_t(k)]], 0);
                QCOMPARE(w.letters[k], up);
                QCOMPARE(w.grid.letters[size_t(w.grid.path[size_t(k)])], up);
                // A letter appearing twice in the snake needs twice its own cells plus decoys.
                // Example: with 3 decoys, a letter appearing twice gives 2 * (1 + 3) = 8 cells at
                // least.
                const int wanted = int(w.letters.count(up)) * (1 + decoys);
                QVERIFY2(int(std::count(w.grid.letters.begin(), w.grid.letters.end(), up)) >= wanted,
                         "too few decoys");
            }
            // Every one of the 100 cells holds a letter, and each is already upper case.
            for (char c : w.grid.letters) {
                QVERIFY(c != 0);
                QCOMPARE(spelling::UpperOf(c, 0), c);
            }
        }
    }

    void pathIsAStepwiseWalkForManySeeds() {
        // Lengths cycle from 1 to 30 over 400 seeds, so each length is laid under several seeds.
        for (std::uint64_t seed = 1; seed <= 400; ++seed) {
            basic::Random::seed(seed);
            const int length = int(seed % 30) + 1;
            const wsn::SnakePath p = wsn::LaySnakePath(length);
            QCOMPARE(int(p.cells.size()), length);
            std::set<int> seen;
            for (size_t i = 0; i < p.cells.size(); ++i) {
                // The grid is 10 by 10, so cells run 0 to 99; each path cell appears once and
                // follows the previous one by one orthogonal step.
                QVERIFY(p.cells[i] >= 0 && p.cells[i] < 100);
                QVERIFY2(seen.insert(p.cells[i]).second, "a cell twice");
                if (i > 0) QVERIFY2(wsn::Orthogonal(p.cells[i - 1], p.cells[i]), "not one step");
            }
        }
    }

    void neighboursNeverWrapRows_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("step");
        // Cells 9 and 10 differ by one but sit in different rows of ten, so they are not
        // neighbours.
        QTest::newRow("row end to next row start") << 9 << 10 << false;
        QTest::newRow("row start to row above end") << 10 << 9 << false;
        QTest::newRow("left edge to right edge") << 40 << 49 << false;
        QTest::newRow("right") << 5 << 6 << true;
        QTest::newRow("left") << 6 << 5 << true;
        QTest::newRow("down") << 5 << 15 << true;
        QTest::newRow("up") << 95 << 85 << true;
        QTest::newRow("diagonal") << 5 << 16 << false;
        // 105 is off the grid.
        QTest::newRow("off the bottom") << 95 << 105 << false;
        // A -1 start, as before any cell is held, never counts as a step.
        QTest::newRow("no cell yet") << -1 << 0 << false;
        // Staying on one cell is not a step.
        QTest::newRow("same cell") << 33 << 33 << false;
    }
    void neighboursNeverWrapRows() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, step);
        QCOMPARE(wsn::Orthogonal(from, to), step);
    }

    void spelledAnswerIsJudgedInLowerCase_data() {
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("charset");
        QTest::addColumn<bool>("right");
        // The display is what the player traced in capitals; the judge lowers it before comparing
        // with the stored answer.
        QTest::newRow("traced capitals") << QByteArray("SEAHORSE") << QByteArray("seahorse") << 0 << true;
        QTest::newRow("mixed case answer") << QByteArray("R2-D2") << QByteArray("r2-d2") << 0 << true;
        QTest::newRow("accented") << QByteArray("CAF\xC9") << QByteArray("caf\xE9") << 0 << true;
        // A hidden-letter mark still in the display can never match.
        QTest::newRow("a mark left") << QByteArray("SEAHORS\x0C") << QByteArray("seahorse") << 0 << false;
        QTest::newRow("wrong letter") << QByteArray("SEAHORSA") << QByteArray("seahorse") << 0 << false;
        // Case mapping follows the charset argument, here 238 rather than 0, for letters outside
        // the plain range.
        QTest::newRow("Polish raised by hand") << QByteArray("\xAF\xA3") << QByteArray("\xBF\xB3") << 238 << true;
    }
    void spelledAnswerIsJudgedInLowerCase() {
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, answer);
        QFETCH(int, charset);
        QFETCH(bool, right);
        QCOMPARE(sw::SnakeSpellsAnswer(display, answer, charset), right);
    }

    void crawlDrainsIntoTheBottomLeftCell() {
        for (std::uint64_t seed = 1; seed <= 150; ++seed) {
            basic::Random::seed(seed);
            const int length = int(seed % 30) + 1;
            // The crawl is run over a freshly laid path of each length from 1 to 30.
            wsn::SnakeCrawl crawl(wsn::LaySnakePath(length).cells);
            std::vector<int> intervals;
            int ticks = 0;
            // The 1000-tick cap stops a crawl that never reports it is done; intervals are
            // recorded to check its speed-up.
            while (crawl.tick() && ticks < 1000) {
                intervals.push_back(crawl.interval);
                ++ticks;
                // Any two visible neighbouring segments sit one step apart or on the same cell, as
                // happens when the tail bunches up.
                for (size_t i = 1; i < crawl.cells.size(); ++i)
                    if (crawl.shown[i] && crawl.shown[i - 1]) QVERIFY(wsn::Orthogonal(crawl.cells[i], crawl.cells[i - 1]) || crawl.cells[i] == crawl.cells[i - 1]);
            }
            // When done, the crawl ends on DrainCell with every segment hidden and its interval
            // set back to 500.
            QVERIFY(crawl.finished());
            QCOMPARE(crawl.interval, 500);
            QCOMPARE(crawl.cells.back(), wsn::DrainCell);
            for (bool shown : crawl.shown) QVERIFY(!shown);
            // Short paths can finish in under six ticks, so the opening speed-up 50, 40, 30, 20,
            // 10 is checked only when six intervals were seen.
            if (intervals.size() >= 6) {
                const std::vector<int> start(intervals.begin(), intervals.begin() + 6);
                QCOMPARE(start, (std::vector<int>{50, 40, 30, 20, 10, 10}));
            }
        }
    }

    void wordsComeOnceEachInRandomOrder() {
        basic::Random::seed(5);
        // Picks 16 distinct pair numbers out of 40.
        const std::vector<int> items = sw::ChooseSnakeItems(16, 40);
        QCOMPARE(int(std::set<int>(items.begin(), items.end()).size()), 16);
        std::vector<bool> used(16, false);
        std::set<int> order;
        for (int k = 0; k < 16; ++k) {
            // NextSnakeWord marks its pick in used, so 16 calls give each word once and the 17th
            // returns -1.
            const int w = sw::NextSnakeWord(used);
            QVERIFY(w >= 0 && w < 16);
            QVERIFY(order.insert(w).second);
        }
        QCOMPARE(sw::NextSnakeWord(used), -1);
    }

    // --- the form ----------------------------------------------------------------------------

    void loadsAWordIntoTheGrid() {
        // The fixture holds five pairs, so the counter reads 1/5.
        frmSnake* f = snOpen(ActivityKind::TextMatch, "snake-words.QDL", 1001);
        QVERIFY(f && f->isLoaded() && f->Visible());
        QCOMPARE(f->SnakeWordCount, 5);
        QCOMPARE(f->Label8->Caption(), QByteArray("1/5"));
        // A word starts at 400 points.
        QCOMPARE(f->Label4->Caption(), QByteArray("400"));
        // The buttons for fewer and more pairs stay hidden with only five pairs.
        QVERIFY(!f->cmdless->Visible() && !f->cmdmore->Visible());
        // Cells lie in rows of ten, 465 apart, from 3600 left and 2700 top. Cell 11 is row 1,
        // column 1, so its top is 2700 + 465; cell 99 is column 9, at 3600 + 9 * 465.
        QCOMPARE(f->Label1(0)->Left(), 3600.0);
        QCOMPARE(f->Label1(11)->Top(), 2700.0 + 465);
        QCOMPARE(f->Label1(99)->Left(), 3600.0 + 9 * 465);
        QCOMPARE(f->Label2->Caption(), f->Word.masked);
        // The answer line is kept within 10500 wide while its letters are hidden.
        QVERIFY(f->Label2->Width() <= 10500);
        QVERIFY(f->Label3->Visible());
        QVERIFY(PromptItems.end() != std::find(PromptItems.begin(), PromptItems.end(), f->Label3->Caption()));
        for (int i = 0; i < 100; ++i) QCOMPARE(f->Label1(i)->Caption(), QByteArray(1, f->Word.grid.letters[size_t(i)]));
        // Only the scoring clock runs at the start of a word.
        QVERIFY(f->Timer2->Enabled());
        QVERIFY(!f->Timer1->Enabled() && !f->Timer3->Enabled() && !f->Timer4->Enabled());
        QVERIFY(!f->Shape3->Visible() && !f->Image3->Visible());
        QVERIFY(f->Caption().startsWith("Snake - "));
    }

    // A prompt or an answer of several lines (a field may hold line breaks)
    // is made smaller until its lines fit, the answer above the band and
    // the prompt above the answer, never below 7 points at design size;
    // lines that do not fit there are cut. At design size and full screen.
    void linesOfAFieldKeepAboveWhatFollows_data() {
        QTest::addColumn<int>("promptLines");
        QTest::addColumn<int>("answerLines");
        QTest::addColumn<bool>("fullScreen");
        QTest::newRow("answer of six lines") << 1 << 6 << false;
        QTest::newRow("answer of six lines at full screen") << 1 << 6 << true;
        QTest::newRow("prompt of six lines") << 6 << 1 << false;
        QTest::newRow("prompt of six lines at full screen") << 6 << 1 << true;
        QTest::newRow("both of twenty lines") << 20 << 20 << false;
    }
    void linesOfAFieldKeepAboveWhatFollows() {
        QFETCH(int, promptLines);
        QFETCH(int, answerLines);
        QFETCH(bool, fullScreen);
        textPairs({linesOf("a sea creature", promptLines)}, {linesOf("seahorse", answerLines)});
        frmSnake* f = open<frmSnake>("frmSnake");
        QVERIFY(f && f->isLoaded());
        // Full screen rescales the layout, so the same fit must hold there too.
        if (fullScreen) f->FullScreenToggle();
        verifyLinesReadableAbove(f->Label2, f->Shape4->Top());
        // A QVERIFY failing inside the helper returns only from the helper, so the test stops here
        // to avoid a second check on a failed state.
        if (QTest::currentTestFailed()) return;
        verifyLinesReadableAbove(f->Label3, f->Label2->Top());
    }

    void aDragAlongTheSnakeSolvesAndScores() {
        frmSnake* f = snOpen(ActivityKind::TextMatch, "snake-words.QDL", 1001);
        // Three scoring ticks take 10 points each: 400 - 30 = 370.
        for (int t = 0; t < 3; ++t) f->Timer2_Timer();
        QCOMPARE(f->Points(), 370);
        // Tracing the whole path fills the answer line, adds the remaining 370 to the total
        // (Label5) and zeroes the word's points (Label4).
        snTrace(f, f->PathCells);
        QCOMPARE(f->Label2->Caption(), f->Word.answer);
        QCOMPARE(f->Label5->Caption(), QByteArray("370"));
        QCOMPARE(f->Label4->Caption(), QByteArray("0"));
        // Solving stops the scoring clock, starts the crawl and disables Image1 while the crawl
        // runs.
        QVERIFY(!f->Timer2->Enabled() && f->Timer4->Enabled() && !f->Image1->Enabled());
        QVERIFY(f->Shape2(1)->Visible() && f->Image4->Visible());
        // The first crawl segment starts on the snake's head cell.
        QCOMPARE(f->Shape2(1)->Left(), f->Label1(f->PathCells.front())->Left());
        snRunCrawl(f);
        // Once the crawl ends, Timer1 takes over to step to the next word.
        QVERIFY(!f->Timer4->Enabled() && f->Timer1->Enabled());
        for (int k = 1; k <= 30; ++k) QVERIFY(!f->Shape2(k)->Visible());
        QVERIFY(!f->Image4->Visible());
        // The next word restarts the counter at 2/5 and the points at 400.
        f->Timer1_Timer();
        QCOMPARE(f->Label8->Caption(), QByteArray("2/5"));
        QCOMPARE(f->Label4->Caption(), QByteArray("400"));
        QVERIFY(f->Timer2->Enabled() && f->Image1->Enabled() && !f->Timer1->Enabled());
        // A word solved in its first second keeps all its points.
        snTrace(f, f->PathCells);
        // Solved at once, the second word adds its full 400 to the earlier 370.
        QCOMPARE(f->Label5->Caption(), QByteArray("770"));
    }

    // Found letters are wider than the marks: the line shrinks and stays centred.
    void aLongAnswerStaysInView() {
        frmSnake* f = snOpen(ActivityKind::TextMatch, "snake-words.QDL", 1001);
        // Words are solved one by one until the current answer has more than 30 letters, so its
        // snake covers only a window of it.
        while (f->Word.letterCount < 31) {
            snTrace(f, f->PathCells);
            snRunCrawl(f);
            f->Timer1_Timer();
        }
        const std::vector<int> path = f->PathCells;
        // Partial traces of 1, 8, 15 and more cells are each released short. Every time, the line
        // stays within 11000 wide and centred on 6000, within 2.
        for (size_t n = 1; n <= path.size(); n += 7) {
            snTrace(f, std::vector<int>(path.begin(), path.begin() + long(n)));
            QVERIFY(f->Label2->Width() <= 11000);
            QVERIFY(std::abs(f->Label2->Left() + f->Label2->Width() / 2 - 6000) < 2);
        }
        // The full path is dragged without letting go, to check the line while all found letters
        // show at once.
        QPointF p = f->CellCentre(path.front());
        f->GridMouseDown(1, p.x(), p.y());
        for (size_t i = 1; i < path.size(); ++i) {
            p = f->CellCentre(path[i]);
            f->GridMouseMove(1, p.x(), p.y());
        }
        QVERIFY(f->Label2->Width() <= 11000);
        QVERIFY(f->Label2->Left() >= 0 && f->Label2->Left() + f->Label2->Width() <= 12000);
        // Letting go solves, and the full answer must still lie within the 12000-wide form.
        f->GridMouseUp();
        QCOMPARE(f->Label2->Caption(), f->Word.answer);
        QVERIFY(f->Label2->Left() >= 0 && f->Label2->Left() + f->Label2->Width() <= 12000);
    }

    // A one-letter answer: any of its 30 decoys serves as well as the snake.
    void releaseThroughADecoySolves() {
        // The fixture's answer has a single letter, so its snake is one cell.
        frmSnake* f = snOpen(ActivityKind::TextMatch, "snake-one.QDL", 1001);
        QCOMPARE(f->LetterCount(), 1);
        int decoy = -1;
        // Any other cell showing the same letter is a decoy.
        for (int i = 0; i < 100 && decoy < 0; ++i)
            if (i != f->PathCells.front() && f->Label1(i)->Caption() == "A") decoy = i;
        QVERIFY(decoy >= 0);
        snTrace(f, {decoy});
        QCOMPARE(f->Label2->Caption(), QByteArray("a"));
        QVERIFY(f->Timer4->Enabled());
        // Solving through a decoy makes that cell the path, so the crawl starts there.
        QCOMPARE(f->PathCells, std::vector<int>{decoy});
    }

    void aWrongOrShortDragRestoresTheWord() {
        frmSnake* f = snOpen(ActivityKind::TextMatch, "snake-words.QDL", 1001);
        // Solve words until one has at least two letters, so that dropping the last cell still
        // leaves a real but short trace.
        while (f->LetterCount() < 2) {
            snTrace(f, f->PathCells);
            snRunCrawl(f);
            f->Timer1_Timer();
        }
        const std::vector<int> path = f->PathCells;
        snTrace(f, std::vector<int>(path.begin(), path.end() - 1));
        // A short release puts the masks back, whitens every cell, keeps the scoring clock running
        // and scores nothing.
        QCOMPARE(f->Label2->Caption(), f->Word.masked);
        for (int i = 0; i < 100; ++i) QCOMPARE(f->Label1(i)->BackColor(), SnakeTestWhite);
        QVERIFY(f->Timer2->Enabled() && !f->Timer4->Enabled());
        QCOMPARE(f->Label5->Caption(), QByteArray("0"));
        // A jump that is no single step takes nothing: at a row's end the
        // next row's start is not a neighbour.
        QPointF p = f->CellCentre(9);
        f->GridMouseDown(1, p.x(), p.y());
        p = f->CellCentre(10);
        f->GridMouseMove(1, p.x(), p.y());
        // The move to 10 is ignored; 9 stays the only traced cell and stays highlighted.
        QCOMPARE(f->TracedCells, std::vector<int>{9});
        QCOMPARE(f->Label1(10)->BackColor(), SnakeTestWhite);
        QCOMPARE(f->Label1(9)->BackColor(), SnakeTestYellow);
        // 19 is directly below 9, one step, so it is added.
        p = f->CellCentre(19);
        f->GridMouseMove(1, p.x(), p.y());
        QCOMPARE(f->TracedCells, (std::vector<int>{9, 19}));
        // Only the left button drags.
        p = f->CellCentre(29);
        // A move with button 2 adds nothing.
        f->GridMouseMove(2, p.x(), p.y());
        QCOMPARE(int(f->TracedCells.size()), 2);
        f->GridMouseUp();
        // A press between cells takes nothing.
        f->GridMouseDown(1, 435 + 10, 435 + 10);
        QVERIFY(f->TracedCells.empty());
        QCOMPARE(f->Label2->Caption(), f->Word.masked);
    }

    // Points, head flash, map and reveal, one clock tick at a time.
    void pointsFlashMapAndRevealByTicks() {
        frmSnake* f = snOpen(ActivityKind::TextMatch, "snake-words.QDL", 1001);
        // The head is the cell of the path's first letter.
        Label* head = f->Label1(f->PathCells.front());
        // Nine ticks give 400 - 90 = 310, with no flash yet.
        for (int t = 1; t <= 9; ++t) f->Timer2_Timer();
        QCOMPARE(f->Points(), 310);
        QCOMPARE(head->BorderStyle(), 0);
        // On the tenth tick the head flashes red with a border, and the next tick puts it back
        // without a border.
        f->Timer2_Timer();
        QCOMPARE(f->Points(), 300);
        QCOMPARE(head->BorderStyle(), 1);
        QCOMPARE(head->ForeColor(), QColor(255, 0, 0));
        f->Timer2_Timer();
        QCOMPARE(head->BorderStyle(), 0);
        QCOMPARE(head->ForeColor(), QColor(128, 128, 255));
        for (int t = 12; t <= 19; ++t) f->Timer2_Timer();
        QVERIFY(!f->Shape3->Visible());
        // The twentieth tick leaves 200 points and shows the map, with every path cell yellow.
        f->Timer2_Timer();
        QCOMPARE(f->Points(), 200);
        QVERIFY(f->Shape3->Visible() && f->Image3->Visible());
        for (int c : f->PathCells) {
            QVERIFY(f->Shape1(c)->Visible());
            QCOMPARE(f->Shape1(c)->FillColor(), SnakeTestYellow);
        }
        const Shape* mapHead = f->Shape1(f->PathCells.front());
        // The map marker sits 25 to the left of the head's map cell.
        QCOMPARE(f->Image3->Left(), mapHead->Left() - 25);
        for (int t = 21; t <= 40; ++t) f->Timer2_Timer();
        QCOMPARE(f->Points(), 0);
        QVERIFY(f->Timer2->Enabled());
        // The 41st tick, after points reach 0, stops scoring and starts the reveal.
        f->Timer2_Timer();
        QVERIFY(!f->Timer2->Enabled() && f->Timer3->Enabled());
        const int letters = f->LetterCount();
        // Each reveal tick turns the next path cell green and removes one mark, with Image1
        // disabled throughout.
        for (int k = 1; k <= letters; ++k) {
            f->Timer3_Timer();
            QCOMPARE(f->Label1(f->PathCells[size_t(k - 1)])->BackColor(), SnakeTestGreen);
            QCOMPARE(snMarks(f->Label2->Caption()), letters - k);
            QVERIFY(!f->Image1->Enabled());
        }
        QVERIFY(!f->Command3->Visible());
        // One tick after the last letter the reveal stops and Command3 appears 30 below Image1.
        f->Timer3_Timer();
        QVERIFY(!f->Timer3->Enabled());
        QVERIFY(f->Command3->Visible());
        QCOMPARE(f->Command3->Left(), f->Image1->Left());
        QCOMPARE(f->Command3->Top(), f->Image1->Top() + f->Image1->Height() + 30);
        // A revealed word scores nothing, and the line ends holding the answer's letters in some
        // case.
        QCOMPARE(f->Label5->Caption(), QByteArray("0"));
        QCOMPARE(spelling::LettersOf(basic::LCase(f->Label2->Caption()), spelling::GuessableLetters(0)),
                 spelling::LettersOf(basic::LCase(f->Word.answer), spelling::GuessableLetters(0)));
        // Pressing Command3 hands over to Timer1, which steps to word 2 and hides the map.
        f->Command3->Click();
        QVERIFY(!f->Command3->Visible() && f->Timer1->Enabled());
        f->Timer1_Timer();
        QCOMPARE(f->Label8->Caption(), QByteArray("2/5"));
        QVERIFY(!f->Shape3->Visible() && !f->Image3->Visible());
    }

    void gameOverAfterTheLastWordOnly() {
        frmSnake* f = snOpen(ActivityKind::TextMatch, "snake-words.QDL", 1001);
        const int before = OwnBoxReplies::shownCount;
        for (int w = 1; w <= 5; ++w) {
            QCOMPARE(f->Label8->Caption(), QByteArray::number(w) + "/5");
            snTrace(f, f->PathCells);
            QVERIFY(f->Timer4->Enabled());
            snRunCrawl(f);
            // No message shows while any of the five crawls runs.
            QCOMPARE(OwnBoxReplies::shownCount, before);
            f->Timer1_Timer();
        }
        // Exactly one message, "Game Over!", shows after the fifth word, and the form stays loaded
        // with its clocks stopped.
        QCOMPARE(OwnBoxReplies::shownCount, before + 1);
        QCOMPARE(OwnBoxReplies::last.prompt, QByteArray("Game Over!"));
        QVERIFY(!f->Timer1->Enabled() && !f->Timer2->Enabled());
        QVERIFY(f->isLoaded());
    }

    void itemButtonsStepByEight() {
        // With 40 pairs the fewer and more buttons show.
        frmSnake* f = snOpen(ActivityKind::TextMatch, "snake-40.QDL", 1001);
        QVERIFY(f->cmdless->Visible() && f->cmdmore->Visible());
        QCOMPARE(f->Label8->Caption(), QByteArray("1/40"));
        // Each press lowers the pairs in play by 8, from 40 to 32, 24 and 16, and no lower than
        // 16.
        for (int expected : {32, 24, 16, 16}) {
            snCurrent()->cmdless->Click();
            QCOMPARE(ItemsInPlay, expected);
        }
        // The form is looked up again after the presses, and it now plays 16 words.
        QCOMPARE(snCurrent()->SnakeWordCount, 16);
        QCOMPARE(snCurrent()->Label8->Caption(), QByteArray("1/16"));
        Forms::unload("frmSnake");
        // 21 pairs with 16 in play: 16 + 8 = 24 is held to the file's 21, and a second press stays
        // at 21.
        f = snOpen(ActivityKind::TextMatch, "snake-21.QDL", 1001, 16);
        QCOMPARE(f->Label8->Caption(), QByteArray("1/16"));
        f->cmdmore->Click();
        QCOMPARE(ItemsInPlay, 21);
        QCOMPARE(snCurrent()->Label8->Caption(), QByteArray("1/21"));
        snCurrent()->cmdmore->Click();
        QCOMPARE(ItemsInPlay, 21);
    }

    void anUnusableAnswerDeclines_data() {
        QTest::addColumn<QByteArray>("fixture");
        // An unusable answer is checked in both the text and the binary file form.
        QTest::newRow("text") << QByteArray("snake-empty.QDL");
        QTest::newRow("binary") << QByteArray("binary/snake-empty.qdl3");
    }
    void anUnusableAnswerDeclines() {
        QFETCH(QByteArray, fixture);
        frmSnake* f = snOpen(ActivityKind::TextMatch, fixture.constData(), 1001);
        // The form declines to load and the text front shows instead.
        QVERIFY(!f || !f->isLoaded());
        QVERIFY(frontShown("frmTextFront"));
    }

    void promptsByKind() {
        frmSnake* f = snOpen(ActivityKind::PictureMatch, "snake-pics.QDP", 1002);
        QVERIFY(f && f->isLoaded());
        // With a picture prompt, the prompt label hides and the answer line sits 60 below the
        // picture.
        QVERIFY(f->Image2->Visible() && !f->Label3->Visible());
        QCOMPARE(f->Label2->Top(), f->Image2->Top() + f->Image2->Height() + 60);
        Forms::unload("frmSnake");
        f = snOpen(ActivityKind::SoundMatch, "snake-sounds.QDS", 1003);
        QVERIFY(f && f->isLoaded());
        // With a sound prompt, no prompt label or picture shows; the media player holds a .wav
        // file.
        QVERIFY(!f->Label3->Visible() && !f->Image2->Visible());
        QVERIFY(f->MediaPlayer1->FileName().endsWith(".wav"));
        Forms::unload("frmSnake");
        // A grid file's pairs still give a text prompt.
        f = snOpen(ActivityKind::GridMatch, "snake-grid.QGR", 99);
        QVERIFY(f && f->isLoaded());
        QVERIFY(f->Label3->Visible());
        QVERIFY(!f->Label3->Caption().isEmpty());
        Forms::unload("frmSnake");
        f = snOpen(ActivityKind::TextMatch, "binary/snake-words.qdl3", 1001);
        QVERIFY(f && f->isLoaded());
        QCOMPARE(f->SnakeWordCount, 5);
    }

    void fullScreenKeepsTheWordGoing() {
        frmSnake* f = snOpen(ActivityKind::TextMatch, "snake-words.QDL", 1001);
        // Five ticks give 350 points.
        for (int t = 0; t < 5; ++t) f->Timer2_Timer();
        const QByteArray letters = f->Label1(42)->Caption();
        const QByteArray display = f->Label2->Caption();
        // Going full screen keeps the grid, the answer line and the running clock, and moves cell
        // 0 to the layout offset plus 3600 scaled.
        f->FullScreenToggle();
        QCOMPARE(FullScreen, 1);
        QVERIFY(f->Timer2->Enabled());
        QCOMPARE(f->Points(), 350);
        QCOMPARE(f->Label1(42)->Caption(), letters);
        QCOMPARE(f->Label2->Caption(), display);
        QVERIFY(LayoutScale > 0);
        QVERIFY(std::abs(f->Label1(0)->Left() - (LayoutOffsetX + 3600 * LayoutScale)) < 1);
        snTrace(f, f->PathCells);
        // The solve after the switch still banks 350, and switching back leaves the crawl running.
        QCOMPARE(f->Label5->Caption(), QByteArray("350"));
        f->FullScreenToggle();
        QCOMPARE(FullScreen, 0);
        QVERIFY(f->Timer4->Enabled());
    }

    // Help in a timed game: instructions, then the restart notice, then a new game.
    void helpRestartsTheGame() {
        frmSnake* f = snOpen(ActivityKind::TextMatch, "snake-words.QDL", 1001);
        // Four ticks then a solve bank 360, so the restart's zeroing can be seen.
        for (int t = 0; t < 4; ++t) f->Timer2_Timer();
        snTrace(f, f->PathCells);
        QVERIFY(f->Label5->Caption() != "0");
        const int before = OwnBoxReplies::shownCount;
        f->HelpPic->Click();
        QCoreApplication::processEvents();
        // Help shows two messages, the second the restart notice UI(477). A new game follows with
        // total 0, word points 400 and the scoring clock running.
        QCOMPARE(OwnBoxReplies::shownCount, before + 2);
        QCOMPARE(OwnBoxReplies::last.prompt, UI(477));
        frmSnake* again = snCurrent();
        QVERIFY(again && again->isLoaded());
        QCOMPARE(again->Label5->Caption(), QByteArray("0"));
        QCOMPARE(again->Label4->Caption(), QByteArray("400"));
        QVERIFY(again->Timer2->Enabled() && !again->Timer4->Enabled());
    }

    void returnGoesToTheFrontOfTheKind() {
        frmSnake* f = snOpen(ActivityKind::PictureMatch, "snake-pics.QDP", 1002);
        // Returning from a picture game shows the picture front and unloads the snake form.
        f->ReturnToFront();
        QCoreApplication::processEvents();
        QVERIFY(frontShown("frmPicFront"));
        QVERIFY(!snCurrent() || !snCurrent()->isLoaded());
    }
};

QL_REGISTER_TEST(SnakeWordTest)
#include "SnakeWordTest.moc"
