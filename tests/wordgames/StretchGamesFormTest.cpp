/*
 * Plays Snake (frmMagSnake) and Invaders II (frmMagTetris) on the demonstration essay. Each timer
 * is driven by direct TimerEvent calls, and each mouse action by calling the forms' grid and tile
 * handlers. initTestCase sets up the UI text, registers the forms and a bare front form. init
 * reads the activity file before each test, and cleanup unloads the forms and resets the shared
 * globals. openStretchGame reseeds the random generator before loading, so each seed gives the
 * same layout each time.
 */
#include "common/TestRegistry.h"
#include "platform/Basic.h"
#include "platform/CommandButton.h"
#include "platform/Forms.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Shape.h"
#include "platform/Timer.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/OpenActivityFile.h"
#include "shell/OwnBoxes.h"
#include "wordgames/InvadersForm.h"
#include "wordgames/RunningText.h"
#include "wordgames/SnakeForm.h"
#include "wordgames/WordGameForms.h"
#include <QPointer>
#include <QTest>

namespace wordgames {

// Snake and Invaders II played on the demonstration essay, their timers
// driven tick by tick.
namespace {
// A plain Form is registered under the front form's name when no type exists for it, so Return and
// init have a form to show or hide.
class StretchFrontStub : public Form {
public:
    explicit StretchFrontStub(const QString& n) : Form(n) {}
};

// Path to the demonstration essay, relative to the test data directory.
const QByteArray StretchEssayPath = QByteArray(QL_TEST_DATA_DIR) + "/../../../resources/demo/ed_essay1.QTX";

// Ticks the timer until it disables itself, and returns how many ticks that took. The limit ends
// the loop for a timer that never stops.
int stretchRunWhileOn(Timer* t, int limit = 5000) {
    int n = 0;
    while (t->Enabled() && n < limit) {
        t->TimerEvent();
        ++n;
    }
    return n;
}

// Unloading first makes every test load a fresh form. The seed is set before the load, so the
// form's random choices follow from the seed. Returns null when the form is not of type F.
template <class F> F* openStretchGame(const char* name, quint64 seed) {
    Forms::unload(name);
    QCoreApplication::processEvents();
    basic::Random::seed(seed);
    auto* f = dynamic_cast<F*>(Forms::get(name));
    if (f && f->isLoaded() && !f->Visible()) f->Show();
    return f;
}

// Presses the first cell with button 1, moves over each following cell with the button held, then
// releases.
void traceCells(frmMagSnake* f, const std::vector<int>& cells) {
    QPointF p = f->CellCentre(cells.front());
    f->GridMouseDown(1, p.x(), p.y());
    for (size_t i = 1; i < cells.size(); ++i) {
        p = f->CellCentre(cells[i]);
        f->GridMouseMove(1, p.x(), p.y());
    }
    f->GridMouseUp();
}

// Converts the hex colour values used in the checks to QColor with LongToColor.
QColor stretchColour(long v) { return LongToColor(v); }
} // namespace

class StretchGamesFormTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // UiText is grown so that every index up to UiTextMax is valid before any entry is set.
        if (UiText.size() <= size_t(UiTextMax)) UiText.resize(size_t(UiTextMax) + 1);
        // The Game Over text is set so that the checks can compare the box prompt against it.
        UiText[size_t(FileLabelBase + 157)] = "Game Over!";
        // Each UI string the forms use gets a distinct, non-empty "ui<n>" text if it is empty, so
        // the help prompts can be told apart.
        for (int n : {-124, -125, 447, 477, 284})
            if (UI(n).isEmpty()) UiText[size_t(LanguageBase + n)] = "ui" + QByteArray::number(n);
        RegisterWordGameForms();
        if (!Forms::hasType("frmExampPupStart"))
            Forms::registerType("frmExampPupStart", [] { return new StretchFrontStub("frmExampPupStart"); });
        // Held for the whole run and released again in cleanupTestCase.
        basic::Random::clockSeedHeld = true;
        FullScreen = 0;
    }
    void cleanupTestCase() { basic::Random::clockSeedHeld = false; }
    void init() {
        // The essay is read again before every test and must return 0.
        QCOMPARE(ReadActivityFile(ActivityKind::MixAndGap, StretchEssayPath), 0);
        Forms::get("frmExampPupStart")->Hide();
        FontCharset = 0;
    }
    void cleanup() {
        // All three forms are unloaded, so no state carries into the next test.
        for (const char* n : {"frmMagSnake", "frmMagTetris", "frmExampPupStart"}) Forms::unload(n);
        QCoreApplication::processEvents();
        DirectActivityCode.clear();
        FullScreen = 0;
        KindCode = 0;
    }

    // --- Snake -----------------------------------------------------------------

    void snakeLoadLaysTheTurn() {
        // Set before the load; the Snake load resets it to 0.
        KindCode = 1001;
        auto* f = openStretchGame<frmMagSnake>("frmMagSnake", 11);
        QVERIFY(f && f->Visible());
        QCOMPARE(KindCode, 0);
        QVERIFY(f->Timer2->Enabled());
        // A turn starts with a 3:00 clock, 400 points to win and a score of 0.
        QCOMPARE(f->Label6->Caption(), QByteArray("3:00"));
        QCOMPARE(f->Label4->Caption(), QByteArray("400"));
        QCOMPARE(f->Label5->Caption(), QByteArray("0"));
        // The stretch of text is at most 50 bytes and never empty.
        QVERIFY(f->StretchText.size() <= 50 && !f->StretchText.isEmpty());
        QCOMPARE(int(f->SnakeCells.size()), f->SnakeLength);
        // The snake hides at most 15 letters, one per cell, and the masked line carries one hidden
        // mark per snake cell.
        QCOMPARE(f->SnakeLength, std::min(f->LetterCount, 15));
        QCOMPARE(int(f->MaskedStretch.count(HiddenLetterMark)), f->SnakeLength);
        QCOMPARE(f->lines->Label2->Caption(), f->MaskedStretch);
        // The snake's cells show SnakeLetters in order, from the head.
        for (int i = 0; i < f->SnakeLength; ++i)
            QCOMPARE(f->Label1(f->SnakeCells[size_t(i)])->Caption(), f->SnakeLetters.mid(i, 1));
        QVERIFY(f->lines->Label2->Width() <= 11300);
        QVERIFY(f->lines->Label9(1)->Top() > f->lines->Label2->Top() + f->lines->Label2->Height());
        QVERIFY(f->lines->Label9(0)->Left() >= 600 - 1);
        QVERIFY(f->lines->Label9(1)->Left() + f->lines->Label9(1)->Width() <= 11295 + 1);
        // No circle shows until the points fall to 200.
        for (Shape* c : f->Shape1.members()) QVERIFY(!c->Visible());
    }

    void snakeTracedRightAddsThePointsAndCrawlsHome() {
        auto* f = openStretchGame<frmMagSnake>("frmMagSnake", 3);
        QVERIFY(f);
        // Each tick takes 10 points and one second: five ticks give 350 and 2:55.
        for (int i = 0; i < 5; ++i) f->Timer2->TimerEvent();
        QCOMPARE(f->Label4->Caption(), QByteArray("350"));
        QCOMPARE(f->Label6->Caption(), QByteArray("2:55"));
        const std::vector<int> path = f->SnakeCells;
        // Tracing the snake's own cells in order is a right answer.
        traceCells(f, path);
        QCOMPARE(f->lines->Label2->Caption(), f->StretchText);
        // The points left move to the score, the line shows the full text and the crawl timer
        // starts.
        QCOMPARE(f->Label5->Caption(), QByteArray("350"));
        QCOMPARE(f->Label4->Caption(), QByteArray("0"));
        QVERIFY(!f->Timer2->Enabled());
        QVERIFY(f->Timer4->Enabled() && !f->Image1->Enabled());
        QVERIFY(f->Shape2(1)->Visible() && f->Image4->Visible());
        // The crawl's first shape starts on the head cell.
        QCOMPARE(f->Shape2(1)->Left(), f->Label1(path.front())->Left());
        // The crawl drains into the bottom-left cell, then the next turn waits.
        QVERIFY(stretchRunWhileOn(f->Timer4) > 0);
        QVERIFY(f->Timer1->Enabled());
        for (int i = 1; i <= f->SnakeLength; ++i) QVERIFY(!f->Shape2(i)->Visible());
        // After the crawl the snake has gone into snake::DrainCell and Timer1 waits for the next
        // turn.
        QCOMPARE(f->Crawl->cells.front(), snake::DrainCell);
        const QByteArray first = f->StretchText;
        // The next turn resets the points to 400 but not the clock or the score.
        f->Timer1->TimerEvent();
        QVERIFY(!f->Timer1->Enabled() && f->Timer2->Enabled() && f->Image1->Enabled());
        QCOMPARE(f->Label4->Caption(), QByteArray("400"));
        QCOMPARE(f->Label6->Caption(), QByteArray("2:55"));   // the clock carries over
        QCOMPARE(f->Label5->Caption(), QByteArray("350"));
        QVERIFY(!f->StretchText.isEmpty());
        (void)first;
    }

    void snakeDragsOnlyToWhiteNeighbours() {
        auto* f = openStretchGame<frmMagSnake>("frmMagSnake", 5);
        QVERIFY(f);
        if (f->SnakeLength < 3) QSKIP("needs a longer snake");
        const std::vector<int> path = f->SnakeCells;
        QPointF p = f->CellCentre(path[0]);
        f->GridMouseDown(1, p.x(), p.y());
        QCOMPARE(f->SelectedCells.size(), size_t(1));
        // A jump to a cell two away is passed over; the button must be held.
        const int far = path[0] % 10 < 8 ? path[0] + 2 : path[0] - 2;
        p = f->CellCentre(far);
        f->GridMouseMove(1, p.x(), p.y());
        p = f->CellCentre(path[1]);
        // A move with no button held adds nothing.
        f->GridMouseMove(0, p.x(), p.y());
        QCOMPARE(f->SelectedCells.size(), size_t(1));
        f->GridMouseMove(1, p.x(), p.y());
        QCOMPARE(f->SelectedCells.size(), size_t(2));
        // A selected cell turns yellow.
        QCOMPARE(f->Label1(path[1])->BackColor(), stretchColour(0x00FFFF));
        // Back onto a yellow cell: nothing.
        p = f->CellCentre(path[0]);
        f->GridMouseMove(1, p.x(), p.y());
        QCOMPARE(f->SelectedCells.size(), size_t(2));
        // Released early: the drag is undone, no penalty.
        f->GridMouseUp();
        QVERIFY(f->SelectedCells.empty());
        QCOMPARE(f->lines->Label2->Caption(), f->MaskedStretch);
        QCOMPARE(f->Label1(path[1])->BackColor(), stretchColour(0xFFFFFF));
        QCOMPARE(f->Label5->Caption(), QByteArray("0"));
        QVERIFY(f->Timer2->Enabled());
        // The mouse area maps points to cells, bounds included.
        QCOMPARE(f->CellAt(0, 0), 0);
        QCOMPARE(f->CellAt(435, 435), 0);
        QCOMPARE(f->CellAt(450, 10), -1);             // the gap between cells
        QCOMPARE(f->CellAt(4620 - 1, 4620 - 1), 99);
    }

    void snakeReleaseIsJudgedOnTheLettersNotTheCells() {
        // One letter in the whole text: a snake of one cell and fifteen
        // decoys; a decoy, even one with the other case, serves as well.
        MixGapWordCount = 30;
        // Word 1 is "Q" and every other word is "--", so the text has exactly one letter.
        MixGapWords = TextListOf(31);
        MixGapWords[1] = "Q";
        for (int i = 2; i <= 30; ++i) MixGapWords[size_t(i)] = "--";
        auto* f = openStretchGame<frmMagSnake>("frmMagSnake", 21);
        QVERIFY(f);
        QCOMPARE(f->StretchText.left(1), QByteArray("Q"));
        QCOMPARE(f->SnakeLength, 1);
        std::vector<int> decoys;
        for (int c = 0; c < 100; ++c)
            if (c != f->SnakeCells[0] && f->Label1(c)->Caption().toUpper() == "Q") decoys.push_back(c);
        QVERIFY(int(decoys.size()) >= 15);
        // Filler that is not a Q is wrong.
        int other = 0;
        while (f->Label1(other)->Caption().toUpper() == "Q") ++other;
        traceCells(f, {other});
        // A wrong letter starts no crawl and leaves the line masked.
        QVERIFY(!f->Timer4->Enabled());
        QCOMPARE(f->lines->Label2->Caption(), f->MaskedStretch);
        traceCells(f, {decoys.back()});
        QVERIFY(f->Timer4->Enabled());
        // A right decoy replaces the snake's cells with the traced cell.
        QCOMPARE(f->SnakeCells, std::vector<int>{decoys.back()});   // the crawl starts from the traced cell
        // No tick has passed, so the full 400 points are scored.
        QCOMPARE(f->Label5->Caption(), QByteArray("400"));
    }

    void snakePointsRunOutThenTheRevealAndNext() {
        auto* f = openStretchGame<frmMagSnake>("frmMagSnake", 8);
        QVERIFY(f);
        const int head = f->SnakeCells.front();
        // Ten ticks bring the points to 300, where the head flashes with a border and red text.
        for (int i = 0; i < 10; ++i) f->Timer2->TimerEvent();
        QCOMPARE(f->Label1(head)->BorderStyle(), 1);            // 300: flashing
        QCOMPARE(f->Label1(head)->ForeColor(), stretchColour(0x0000FF));
        f->Timer2->TimerEvent();
        // At 290 the flash is off again.
        QCOMPARE(f->Label1(head)->BorderStyle(), 0);            // 290
        // Nine more ticks reach 200. The circles mark exactly the snake's cells, and Shape3 and
        // Image3 appear.
        for (int i = 0; i < 9; ++i) f->Timer2->TimerEvent();
        QCOMPARE(f->Label4->Caption(), QByteArray("200"));
        QVERIFY(f->Shape3->Visible() && f->Image3->Visible());
        for (int c : f->SnakeCells) QVERIFY(f->Shape1(c)->Visible());
        int shownCircles = 0;
        for (Shape* c : f->Shape1.members()) shownCircles += c->Visible() ? 1 : 0;
        QCOMPARE(shownCircles, f->SnakeLength);
        // After twenty more ticks the points read 0, but the timer runs one more tick before the
        // reveal starts.
        for (int i = 0; i < 20; ++i) f->Timer2->TimerEvent();
        QCOMPARE(f->Label4->Caption(), QByteArray("0"));
        QVERIFY(f->Timer2->Enabled());
        f->Timer2->TimerEvent();                                 // the second after
        QVERIFY(!f->Timer2->Enabled() && f->Timer3->Enabled());
        // Pressing during the reveal does nothing.
        const QPointF p = f->CellCentre(f->SnakeCells.front());
        f->GridMouseDown(1, p.x(), p.y());
        QVERIFY(f->SelectedCells.empty());
        // Each reveal tick turns snake cells green; running it out shows the whole line.
        f->Timer3->TimerEvent();
        QCOMPARE(f->Label1(f->SnakeCells[0])->BackColor(), stretchColour(0x00FF00));
        stretchRunWhileOn(f->Timer3);
        QCOMPARE(f->lines->Label2->Caption(), f->StretchText);
        for (int c : f->SnakeCells) QCOMPARE(f->Label1(c)->BackColor(), stretchColour(0x00FF00));
        QVERIFY(f->Command3->Visible());
        // The next-turn button sits 30 below Image1.
        QCOMPARE(f->Command3->Top(), f->Image1->Top() + f->Image1->Height() + 30);
        QCOMPARE(f->Label5->Caption(), QByteArray("0"));        // a revealed turn scores nothing
        // The button hides itself and starts Timer1, whose tick starts the next turn.
        f->Command3->fireClick();
        QVERIFY(!f->Command3->Visible() && f->Timer1->Enabled());
        f->Timer1->TimerEvent();
        QVERIFY(f->Timer2->Enabled());
        QCOMPARE(f->Label6->Caption(), QByteArray("2:20"));
    }

    void snakeClockAtZeroRevealsThenGameOver() {
        auto* f = openStretchGame<frmMagSnake>("frmMagSnake", 9);
        QVERIFY(f);
        // One second is left, so the next tick runs the clock out.
        f->Label6->setCaption("0:01");
        const int boxes = OwnBoxReplies::shownCount;
        f->Timer2->TimerEvent();
        // Time up starts the reveal instead of the next tick.
        QVERIFY(f->TimeUp && f->Timer3->Enabled() && !f->Timer2->Enabled());
        QCOMPARE(f->Label6->Caption(), QByteArray("0:00"));
        stretchRunWhileOn(f->Timer3);
        // When the reveal ends, exactly one box is shown, with the Game Over text. The next-turn
        // button stays hidden and every timer is off.
        QCOMPARE(OwnBoxReplies::shownCount, boxes + 1);
        QCOMPARE(OwnBoxReplies::last.prompt, QByteArray("Game Over!"));
        QVERIFY(!f->Command3->Visible());
        for (Timer* t : {f->Timer1, f->Timer2, f->Timer3, f->Timer4}) QVERIFY(!t->Enabled());
    }

    void snakeTimersPauseWhileMinimisedAndSurviveFullScreen() {
        auto* f = openStretchGame<frmMagSnake>("frmMagSnake", 12);
        QVERIFY(f);
        // Window state 1 makes the tick do nothing; state 0 lets it take the usual 10 points.
        f->setWindowState(1);
        f->Timer2->TimerEvent();
        QCOMPARE(f->Label4->Caption(), QByteArray("400"));
        f->setWindowState(0);
        f->Timer2->TimerEvent();
        QCOMPARE(f->Label4->Caption(), QByteArray("390"));
        const QByteArray line = f->lines->Label2->Caption();
        // Full screen keeps the line text and the running timer, and scales the widths by
        // LayoutScale.
        f->FullScreenToggle();
        QVERIFY(f->Timer2->Enabled() && !f->Timer3->Enabled());
        QCOMPARE(f->lines->Label2->Caption(), line);
        QVERIFY(f->lines->Label2->Width() <= 11300 * LayoutScale + 1);
        QVERIFY(std::abs(f->Image1->Left() - f->Label1(0)->Left()) < 2);
        // Tracing still works at the new size.
        traceCells(f, f->SnakeCells);
        QVERIFY(f->Timer4->Enabled());
        // The trace after the resize scores the 390 points left.
        QCOMPARE(f->Label5->Caption(), QByteArray("390"));
        f->FullScreenToggle();
        // Toggling back resets LayoutScale to 1 without stopping the crawl.
        QCOMPARE(LayoutScale, 1.0);
        QVERIFY(f->Timer4->Enabled());
    }

    void snakeHelpAlwaysRestarts() {
        auto* f = openStretchGame<frmMagSnake>("frmMagSnake", 2);
        QVERIFY(f);
        for (int i = 0; i < 3; ++i) f->Timer2->TimerEvent();
        QList<QByteArray> prompts;
        // The inspect hook records each box's prompt as it is shown, and is cleared so later tests
        // are not affected.
        OwnBoxReplies::inspect = [&](Form*) { prompts << OwnBoxReplies::last.prompt; };
        f->HelpPic->fireClick();
        OwnBoxReplies::inspect = nullptr;
        QCoreApplication::processEvents();
        // Help shows two boxes in this order whatever the replies.
        QCOMPARE(prompts, (QList<QByteArray>{UI(-124), UI(477)}));
        // The form found afterwards is a fresh load, with a full clock and a running timer.
        auto* again = dynamic_cast<frmMagSnake*>(Forms::find("frmMagSnake"));
        QVERIFY(again && again->Visible());
        QCOMPARE(again->Label6->Caption(), QByteArray("3:00"));
        QVERIFY(again->Timer2->Enabled());
    }

    // --- Invaders II ------------------------------------------------------------

    void invadersLoadStandsTheBlocksAndTiles() {
        auto* f = openStretchGame<frmMagTetris>("frmMagTetris", 4);
        QVERIFY(f && f->Visible());
        // The Invaders II load sets KindCode to 1010.
        QCOMPARE(KindCode, 1010);
        QVERIFY(f->Timer1->Enabled());
        // At most ten blocks, one per hidden letter.
        QCOMPARE(f->BlockCount, std::min(f->LetterCount, 10));
        QCOMPARE(int(f->MaskedStretch.count(HiddenLetterMark)), f->BlockCount);
        // The tiles offer exactly the hidden letters.
        QByteArray hidden, offered;
        for (int i = 0; i < f->StretchText.size(); ++i)
            if (f->MaskedStretch[i] == HiddenLetterMark) hidden += f->StretchText[i];
        for (int t = 1; t <= f->BlockCount; ++t) {
            QVERIFY(f->Label6(t)->Visible());
            // Each tile caption has three bytes, with the letter in the middle.
            QCOMPARE(f->Label6(t)->Caption().size(), 3);
            offered += f->Label6(t)->Caption()[1];
        }
        std::sort(hidden.begin(), hidden.end());
        std::sort(offered.begin(), offered.end());
        QCOMPARE(offered, hidden);
        int blocks = 0;
        for (int c = 0; c < 10; ++c)
            if (f->Label3(c)->Visible()) {
                ++blocks;
                // Each visible block stands in column ColumnShift + c.
                QCOMPARE(f->Label3(c)->Left(), invaders::ColumnLeft(f->ColumnShift + c));
            }
        QCOMPARE(blocks, f->BlockCount);
        // The bar is centred under the well.
        QVERIFY(std::abs(f->Label7->Left() + f->Label7->Width() / 2 - 6000) <= 1);
        QVERIFY(f->Label7->Width() <= 12000);
        QVERIFY(f->lines->Label2->Width() <= 11500);
    }

    void invadersShootingEveryLetterWinsTheTurn() {
        auto* f = openStretchGame<frmMagTetris>("frmMagTetris", 6);
        QVERIFY(f);
        const long colour = f->BlockColour;
        const int blocks = f->BlockCount;
        for (int shot = 1; shot <= blocks; ++shot) {
            // RightTile gives the tile with the next right letter; it is never 0 while blocks
            // remain.
            const int t = f->RightTile();
            QVERIFY(t > 0);
            f->TileMouseDown(t);
            QVERIFY(f->Timer4->Enabled());
            // A click during the flight is neither a shot nor a miss.
            f->TileMouseDown(t == 1 ? 2 : 1);
            // The second click comes while the first shot is in flight, so MissCount stays at -1.
            QCOMPARE(f->MissCount, -1);
            stretchRunWhileOn(f->Timer4);
            QVERIFY(!f->Label6(t)->Visible());
            // Each hit adds 10 points.
            QCOMPARE(f->TotalScore, 10 * shot);
            QCOMPARE(f->Label5->Caption(), QByteArray::number(10 * shot));
        }
        QCOMPARE(f->lines->Label2->Caption(), f->StretchText);
        // The last hit ends the turn: Timer5 waits and the fall step is 22.
        QVERIFY(!f->Timer1->Enabled() && f->Timer5->Enabled());
        QCOMPARE(f->BaseFallStep, 22);
        QCOMPARE(f->Shape3(0)->FillColor(), stretchColour(0x00FF00));
        // One Timer5 tick starts the next turn with a new block colour and clears the miss lights.
        f->Timer5->TimerEvent();
        QVERIFY(f->BlockColour != colour);
        QVERIFY(f->Timer1->Enabled() && !f->Timer5->Enabled());
        QCOMPARE(f->Shape3(4)->FillColor(), stretchColour(0xFFFFC0));
        QCOMPARE(f->MissCount, -1);
        QCOMPARE(f->BaseFallStep, 22);
        // Later turns leave out the dots of the long context lines' first build.
        QVERIFY(!f->lines->Label9(0)->Caption().startsWith("...") ||
                f->lines->Label9(0)->Width() > 11745 - 600 - 2000);
    }

    void invadersFiveMissesDropTheBlocksAndLoseTheTurn() {
        auto* f = openStretchGame<frmMagTetris>("frmMagTetris", 7);
        QVERIFY(f);
        if (f->BlockCount < 2) QSKIP("needs two tiles");
        const int right = f->RightTile();
        // The first tile whose caption differs from the right tile's.
        int wrong = 0;
        for (int t = 1; t <= f->BlockCount && !wrong; ++t)
            if (f->Label6(t)->Caption() != f->Label6(right)->Caption()) wrong = t;
        if (!wrong) QSKIP("every tile carries the right letter");
        // Each of four misses lights one more miss shape red, and the wrong tile stays.
        for (int m = 0; m < 4; ++m) {
            f->TileMouseDown(wrong);
            QCOMPARE(f->Shape3(m)->FillColor(), stretchColour(0x0000FF));
            QVERIFY(f->Label6(wrong)->Visible());
        }
        QCOMPARE(f->Shape3(4)->FillColor(), stretchColour(0xFFFFC0));
        // The fifth miss sets MissCount to 4, hides every tile and reveals the line. Timer1 drops
        // to 20 for the fall.
        f->TileMouseDown(wrong);
        QCOMPARE(f->MissCount, 4);
        for (int t = 1; t <= 10; ++t) QVERIFY(!f->Label6(t)->Visible());
        QCOMPARE(f->Timer1->Interval(), 20);
        QCOMPARE(f->lines->Label2->Caption(), f->StretchText);
        // After the fall the interval is back to 100. The line turns red, every block has joined
        // the pile and no points are scored.
        stretchRunWhileOn(f->Timer1);
        QVERIFY(f->Timer5->Enabled());
        QCOMPARE(f->Timer1->Interval(), 100);
        QCOMPARE(f->lines->Label2->ForeColor(), stretchColour(0x0000FF));
        QCOMPARE(f->PileCellCount, f->BlockCount);
        QCOMPARE(f->TotalScore, 0);
        // The pile stays for the next turn.
        f->Timer5->TimerEvent();
        for (int i = 0; i < f->PileCellCount; ++i) QVERIFY(f->Label4(i)->Visible());
        // A lower Top means a higher pile, so the shift column's pile reaches at least
        // FirstPileTop.
        QVERIFY(f->PileTopDesign[size_t(f->ColumnShift)] <= invaders::FirstPileTop);
    }

    void invadersPileAtTheTopDrawsTheFigureThenGameOver() {
        auto* f = openStretchGame<frmMagTetris>("frmMagTetris", 10);
        QVERIFY(f);
        // Each layer is 240 high, so the pile top stands fifteen layers up.
        f->PileTopDesign.fill(invaders::FirstPileTop - 15 * 240);   // fifteen layers stand
        const int boxes = OwnBoxReplies::shownCount;
        stretchRunWhileOn(f->Timer1);
        QVERIFY(f->GameOver);
        QVERIFY(f->Timer6->Enabled() && !f->Timer5->Enabled());
        for (int t = 1; t <= 10; ++t) QVERIFY(!f->Label6(t)->Visible());
        // While the figure is drawn a tile press is neither a shot nor a miss.
        f->TileMouseDown(1);
        QCOMPARE(f->MissCount, -1);
        const int ticks = stretchRunWhileOn(f->Timer6);
        // The figure takes 161 ticks, and then one Game Over box is shown.
        QCOMPARE(ticks, 161);
        QCOMPARE(OwnBoxReplies::shownCount, boxes + 1);
        QCOMPARE(OwnBoxReplies::last.prompt, QByteArray("Game Over!"));
        QCOMPARE(f->Label4(14)->BackColor(), stretchColour(0xFFC0C0));
        QCOMPARE(f->Label4(13)->BackColor(), stretchColour(0x4C4C4C));
        QCOMPARE(f->Label4(14)->Top(), 6600.0 - 510);
        QCOMPARE(f->Shape4->FillColor(), stretchColour(0x4C4C4C));
    }

    // The first turn's blocks land on the floor and reach into it; when the
    // figure is drawn, the first cell stays where it landed and the floor
    // shows below the figure, not a line of the pile's colour.
    void invadersFloorLiesOverTheLandedPile() {
        auto* f = openStretchGame<frmMagTetris>("frmMagTetris", 10);
        QVERIFY(f);
        stretchRunWhileOn(f->Timer1);
        QVERIFY(f->PileCellCount > 0);
        const Label* first = f->Label4(0);
        QCOMPARE(first->Top(), invaders::FirstPileTop);
        // Grabs the form and reads the pixel in the first pile cell's centre column on the row of
        // Shape5(2)'s top edge. The floor shows when that pixel is 0x808080.
        auto floorShows = [f, first] {
            const QPoint c = first->widget()->mapTo(f, QPoint(first->widget()->width() / 2, 0));
            const QPoint top = f->Shape5(2)->widget()->mapTo(f, QPoint(0, 0));
            return f->grab().toImage().pixelColor(c.x(), top.y()) == stretchColour(0x808080);
        };
        QVERIFY(floorShows());
        f->Timer5->TimerEvent();
        // Forces the next fall to end the game, with the first turn's pile still in place.
        f->PileTopDesign.fill(invaders::FirstPileTop - 15 * 240);
        stretchRunWhileOn(f->Timer1);
        QVERIFY(f->GameOver);
        stretchRunWhileOn(f->Timer6);
        QCOMPARE(first->Top(), invaders::FirstPileTop);
        QVERIFY(first->Visible());
        QVERIFY(floorShows());
    }

    void invadersFullScreenKeepsThePileAndTheFall() {
        auto* f = openStretchGame<frmMagTetris>("frmMagTetris", 13);
        QVERIFY(f);
        // Records Label3(0)'s top after five ticks, or -1 if that block is hidden.
        for (int i = 0; i < 5; ++i) f->Timer1->TimerEvent();
        const double top = f->Label3(0)->Visible() ? f->Label3(0)->Top() : -1;
        f->FullScreenToggle();
        const double s = LayoutScale;
        QVERIFY(f->Timer1->Enabled());
        // The first turn's fall step is 20, and full screen keeps it.
        QCOMPARE(f->BaseFallStep, 20);
        if (top >= 0) QVERIFY(std::abs(f->Label3(0)->Top() - top * s) <= 2);
        // The bar stays centred, now at LayoutOffsetX + 6000 × scale.
        QVERIFY(std::abs(f->Label7->Left() + f->Label7->Width() / 2 - (LayoutOffsetX + 6000 * s)) <= 2);
        for (int t = 1; t <= f->BlockCount; ++t) QVERIFY(f->Label6(t)->Visible());
        f->FullScreenToggle();
        QCOMPARE(LayoutScale, 1.0);
    }

    // --- both -------------------------------------------------------------------

    void aTextWithNothingToPlayEndsTheGame_data() {
        QTest::addColumn<QByteArray>("form");
        QTest::newRow("snake") << QByteArray("frmMagSnake");
        QTest::newRow("invaders") << QByteArray("frmMagTetris");
    }
    void aTextWithNothingToPlayEndsTheGame() {
        QFETCH(QByteArray, form);
        MixGapWordCount = 30;
        MixGapWords = TextListOf(31);
        // Every word is "--", so neither game has a letter to hide.
        for (int i = 1; i <= 30; ++i) MixGapWords[size_t(i)] = "--";
        const int boxes = OwnBoxReplies::shownCount;
        Forms::unload(QString::fromLatin1(form));
        Form* f = Forms::get(QString::fromLatin1(form));
        QVERIFY(f && f->isLoaded());
        f->Show();
        QCoreApplication::processEvents();
        // Showing the form shows one Game Over box straight away.
        QCOMPARE(OwnBoxReplies::shownCount, boxes + 1);
        QCOMPARE(OwnBoxReplies::last.prompt, QByteArray("Game Over!"));
        if (auto* s = dynamic_cast<frmMagSnake*>(f)) {
            QVERIFY(!s->Timer2->Enabled());
            // A press and release on the ended snake grid is accepted with no turn running.
            s->GridMouseDown(1, 10, 10);
            s->GridMouseUp();
        }
        if (auto* t = dynamic_cast<frmMagTetris*>(f)) QVERIFY(!t->Timer1->Enabled());
    }

    // Both games are checked with the same two rows.
    void returnShowsTheFront_data() { aTextWithNothingToPlayEndsTheGame_data(); }
    void returnShowsTheFront() {
        QFETCH(QByteArray, form);
        Form* f = nullptr;
        if (form == "frmMagSnake") f = openStretchGame<frmMagSnake>("frmMagSnake", 1);
        else f = openStretchGame<frmMagTetris>("frmMagTetris", 1);
        QVERIFY(f);
        auto* ret = dynamic_cast<CommandButton*>(f->control("Command1"));
        QVERIFY(ret);
        // Command1's caption is LabelText(106).
        QCOMPARE(ret->Caption(), LabelText(106));
        QPointer<Form> alive(f);
        ret->fireClick();
        QCoreApplication::processEvents();
        // Return shows the front form and unloads the game form.
        QVERIFY(Forms::find("frmExampPupStart")->Visible());
        QVERIFY(!Forms::find(QString::fromLatin1(form)));
    }
};

// Registers the class with the shared test registry inside the wordgames namespace.
QL_REGISTER_TEST(StretchGamesFormTest)

} // namespace wordgames

#include "StretchGamesFormTest.moc"
