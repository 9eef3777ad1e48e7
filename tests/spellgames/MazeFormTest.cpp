/*
 * Tests the Maze II form on top of its game rules: it opens on fixture files or hand-set pairs,
 * then checks the board's labels, walls, timers and answer line against the form's own `game`
 * state. Every test starts from `freshStart(23)` and ends with the form unloaded, so no form or
 * score carries over. Timers are driven by calling their handlers directly: `Timer5_Timer` ends
 * the key lock, `Timer7_Timer` drains the bar until a catch, `Timer6_Timer` steps the catch flash
 * and `Timer1_Timer` walks the chasers. Zaps go through `KeyInput(90)` or `Label7`, after
 * `mfPutNeededUnderPlayer` puts the needed letter under the player.
 */
#include "SpellFormSupport.h"
#include "common/TestRegistry.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Shape.h"
#include "platform/Timer.h"
#include "shell/LayoutTag.h"
#include "spellgames/SpellingKit.h"
#include "spellgames/frmMaze2.h"

using namespace spelltest;

namespace {
// Returns whatever `openOnFixture` gives, which may be null or an unloaded form when the fixture
// declines, so callers check `isLoaded()` where that matters.
frmMaze2* mfOpen(ActivityKind kind, const char* fixture, int kindCode) {
    return openOnFixture<frmMaze2>("frmMaze2", kind, fixture, kindCode);
}
// The needed letter put under the player, as a filler would show it.
void mfPutNeededUnderPlayer(frmMaze2* f) {
    // `nextMark` must point at a letter still to zap, so this is only called while the current
    // word is unsolved; the letter is put in upper case because laid letters and fillers show in
    // upper case.
    const maze::WordBoard& b = f->game.board;
    f->game.board.captions[size_t(f->game.playerCell)] =
        QByteArray(1, spelling::UpperOf(b.answer[b.nextMark], FontCharset));
}
} // namespace

class MazeFormTest : public QObject {
    Q_OBJECT
private slots:
    // Registers the fronts and the `frmMaze2` factory once for the whole run; `open` and
    // `openOnFixture` build the form through this factory.
    void initTestCase() {
        ensureTexts();
        registerFronts();
        Forms::registerType("frmMaze2", [] { return new frmMaze2; });
    }
    void init() { freshStart(23); }
    void cleanup() { unloadAll({"frmMaze2"}); }

    // Cell 82 is where the player starts, so it alone is green at load; every other cell is white.
    void loadsTheBoard() {
        frmMaze2* f = mfOpen(ActivityKind::TextMatch, "maze.QDL", 1001);
        QVERIFY(f && f->isLoaded() && f->Visible());
        for (int i = 0; i < maze::CellCount; ++i) {
            QCOMPARE(f->Label1(i)->Caption(), f->game.board.captions[size_t(i)]);
            QCOMPARE(f->Label1(i)->BackColor(), i == 82 ? QColor(0, 255, 0) : QColor(255, 255, 255));
            if (i > 0) {
                QCOMPARE(f->vertline(i)->Visible(), f->game.walls.vert[size_t(i)]);
                QCOMPARE(f->horline(i)->Visible(), f->game.walls.hor[size_t(i)]);
                // Each wall line overhangs its cell by 45 on each side: a vertical line sits 45
                // left of the cell, and a horizontal line is two overhangs wider than `CellSide`.
                QCOMPARE(f->vertline(i)->Left(), f->Label1(i)->Left() - 45);
                QCOMPARE(f->horline(i)->Width(), maze::CellSide + 90);
            }
        }
        QCOMPARE(f->Label2->Caption(), f->game.board.display);
        QVERIFY(f->Label2->Width() <= 11000);
        QCOMPARE(f->Label5->Caption(), PromptItems[size_t(f->game.wordIndex)]);
        QVERIFY(f->Label5->Visible() && f->l5cover->Visible());
        QVERIFY(!f->Label11->Visible() && !f->Image5->Visible());
        QVERIFY(f->Image1->Visible());
        QVERIFY(!f->Image2->Visible() && !f->Image3->Visible() && !f->Image4->Visible());
        // `Image4` is placed over cell 164, the bottom right corner.
        QCOMPARE(f->Image4->Left(), f->Label1(164)->Left());
        // At load the chasers (`Timer1`), the key lock (`Timer5`) and the bar (`Timer7`) run,
        // while the catch flash (`Timer6`) waits.
        QVERIFY(f->Timer1->Enabled() && f->Timer5->Enabled() && f->Timer7->Enabled());
        QVERIFY(!f->Timer2->Enabled() && !f->Timer6->Enabled());
        for (int i = 0; i < 3; ++i) QVERIFY(f->Image6(i)->Visible());
        QCOMPARE(f->Image7Label->Caption(), QByteArray("Return"));
        QCOMPARE(f->Label11->Caption(), QByteArray("Play (X)"));
    }

    // One empty answer in the file is enough to decline, and the text front comes back in the
    // form's place.
    void anEmptyAnswerAnywhereDeclines() {
        frmMaze2* f = mfOpen(ActivityKind::TextMatch, "mazeempty.QDL", 1001);
        QVERIFY(!f || !f->isLoaded());
        QVERIFY(frontShown("frmTextFront"));
    }

    void binaryFormsLoadOrDecline() {
        frmMaze2* f = mfOpen(ActivityKind::TextMatch, "binary/maze.qdl3", 1001);
        QVERIFY(f && f->isLoaded());
        QCOMPARE(f->game.itemCount, 6);
        // Unloading between the two opens makes the second open build a fresh form rather than
        // reuse the loaded one.
        Forms::unload("frmMaze2");
        f = mfOpen(ActivityKind::TextMatch, "binary/mazeempty.qdl3", 1001);
        QVERIFY(!f || !f->isLoaded());
    }

    void onScreenKeysAfterTheFirstSecond() {
        frmMaze2* f = mfOpen(ActivityKind::TextMatch, "maze.QDL", 1001);
        // Clearing the walls means no move below is refused, so the cell numbers follow from the
        // clicks alone.
        f->game.walls = maze::Walls{};
        f->Image10->Click();   // locked for the first second
        QCOMPARE(f->game.playerCell, 82);
        f->Timer5_Timer();
        QVERIFY(!f->Timer5->Enabled());
        f->Image10->Click();
        QCOMPARE(f->game.playerCell, 83);
        QCOMPARE(f->Label1(83)->BackColor(), QColor(0, 255, 0));
        QCOMPARE(f->Label1(82)->BackColor(), QColor(255, 255, 255));
        // These three clicks take the player back to cell 82, which the zap below uses.
        f->Image88->Click();
        f->Image77->Click();
        f->Image9->Click();
        QCOMPARE(f->game.playerCell, 82);
        // A right zap through the Z key.
        mfPutNeededUnderPlayer(f);
        const int before = int(f->game.board.display.count(spelling::HiddenLetterMark));
        f->Label7->Click();
        // A zap that finishes the word rebuilds the board, so the hidden-letter count only drops
        // by one while the word is unsolved.
        if (f->game.wordsSolved == 0) {
            QCOMPARE(int(f->game.board.display.count(spelling::HiddenLetterMark)), before - 1);
            QCOMPARE(f->Label2->Caption(), f->game.board.display);
        }
        // A right zap scores at least 10.
        QVERIFY(f->Label6->Caption().toInt() >= 10);
        QCOMPARE(f->Label1(82)->Caption(), QByteArray());
        // A wrong zap on the emptied cell: red, and the keys wait a second.
        f->Label7->Click();
        QCOMPARE(f->Label1(82)->BackColor(), QColor(255, 0, 0));
        QVERIFY(f->Timer5->Enabled());
        f->Image10->Click();
        QCOMPARE(f->game.playerCell, 82);
        f->Timer5_Timer();
        QCOMPARE(f->Label1(82)->BackColor(), QColor(0, 255, 0));
    }

    // After the key lock is released, the needed letter is zapped until `wordsSolved` counts one;
    // the fixture holds more than one pair, so the next board must show a different word.
    void completingAWordRebuildsTheBoard() {
        frmMaze2* f = mfOpen(ActivityKind::TextMatch, "maze.QDL", 1001);
        f->Timer5_Timer();
        const int first = f->game.wordIndex;
        while (f->game.wordsSolved == 0) {
            mfPutNeededUnderPlayer(f);
            f->KeyInput(90);
        }
        QVERIFY(f->game.wordIndex != first);
        QCOMPARE(f->Label2->Caption(), f->game.board.display);
        QVERIFY(f->Label2->Width() <= 10500);
        QCOMPARE(f->Label5->Caption(), PromptItems[size_t(f->game.wordIndex)]);
        for (int i = 1; i < maze::CellCount; ++i) QCOMPARE(f->vertline(i)->Visible(), f->game.walls.vert[size_t(i)]);
        // Finishing a word refills the bar; 5295 is the full height `MazeGame::BarFull` also
        // holds.
        QCOMPARE(double(f->Shape3->Height()), 5295.0);
    }

    // An answer of several lines (a field may hold line breaks) is made
    // smaller until its lines fit above the maze, never below 7 points at
    // design size, and cut there; a prompt of several lines stays in its box.
    void linesOfAFieldKeepAboveTheMaze_data() { fieldLinesRows(); }
    // Both the answer line and the prompt are checked; the prompt check is skipped once the first
    // has failed, so only the first failure is reported.
    void linesOfAFieldKeepAboveTheMaze() {
        QFETCH(int, lines);
        QFETCH(bool, fullScreen);
        auto* f = openOnFieldLines<frmMaze2>("frmMaze2", "tall animal", "giraffe", lines, fullScreen);
        QVERIFY(f);
        verifyLinesReadableAbove(f->Label2, f->Shape1->Top());
        if (QTest::currentTestFailed()) return;
        verifyLinesReadableAbove(f->Label5, f->l5cover->Top() + f->l5cover->Height());
    }

    // The answer line of a word too long to show whole at any size is cut
    // to its width: on the form, its start in view, through every zap and
    // onto the next board.
    void aLongAnswerLineStaysInItsWidth_data() {
        // The first row is 1,100 letters with no break; the second is 275 copies of a five-byte
        // piece, 1,375 bytes with spaces where a line could wrap.
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("1,100 letters") << QByteArray(1100, 'w');
        QTest::newRow("1,100 letters in words") << QByteArray("wawa ").repeated(275);
    }
    void aLongAnswerLineStaysInItsWidth() {
        QFETCH(QByteArray, answer);
        onePair(answer);
        frmMaze2* f = open<frmMaze2>("frmMaze2");
        QVERIFY(f && f->isLoaded());
        // The answer line must match the board's display, be no wider than `width`, and lie wholly
        // inside the form's scale width.
        auto lineInView = [&](double width, const char* when) {
            Label* l = f->Label2;
            QCOMPARE(l->Caption(), f->game.board.display);
            QVERIFY2(!(l->Width() > width) && l->Left() >= 0 && l->Left() + l->Width() <= f->ScaleWidth(),
                     qPrintable(QStringLiteral("%1: %2 wide at %3").arg(QLatin1String(when)).arg(l->Width()).arg(l->Left())));
        };
        lineInView(11000, "at load");
        QVERIFY(f->Label2->Clipped());
        f->Timer5_Timer();
        // The last of the `MazeWindow` zaps completes the word, so its check is made on the next
        // board with the 10500 limit.
        for (int zap = 0; zap < spelling::MazeWindow && !QTest::currentTestFailed(); ++zap) {
            mfPutNeededUnderPlayer(f);
            f->KeyInput(90);
            lineInView(zap + 1 < spelling::MazeWindow ? 11000 : 10500, "after a zap");
        }
        if (QTest::currentTestFailed()) return;
        QCOMPARE(f->game.wordsSolved, 1);
    }

    void catchFlashesThenTakesALife() {
        frmMaze2* f = mfOpen(ActivityKind::TextMatch, "maze.QDL", 1001);
        f->Timer5_Timer();
        while (!f->Timer6->Enabled()) f->Timer7_Timer();
        QVERIFY(!f->Shape3->Visible());
        QVERIFY(!f->Timer1->Enabled() && !f->Timer7->Enabled());
        QSet<QRgb> colours;
        int flashes = 0;
        while (f->game.flashRunning && flashes < 100) {
            f->Timer6_Timer();
            colours << f->BackColor().rgb();
            ++flashes;
        }
        // The flash lasts 60 ticks, shows at least three back colours, then restores `FormBack`,
        // hides one of the three life images and restarts the bar and chasers.
        QCOMPARE(flashes, 60);
        QVERIFY(colours.size() >= 3);
        QCOMPARE(f->BackColor(), frmMaze2::FormBack);
        QVERIFY(f->Image6(0)->Visible() && f->Image6(1)->Visible() && !f->Image6(2)->Visible());
        QVERIFY(f->Shape3->Visible());
        QVERIFY(f->Timer1->Enabled() && f->Timer7->Enabled() && !f->Timer6->Enabled());
        QCOMPARE(f->Label1(82)->BackColor(), QColor(0, 255, 0));
    }

    void threeCatchesEndTheGameOnce() {
        frmMaze2* f = mfOpen(ActivityKind::TextMatch, "maze1.QDL", 1001);
        f->Timer5_Timer();
        const int boxes = OwnBoxReplies::shownCount;
        // Each life runs the bar out and then the whole flash, three times in all.
        for (int life = 0; life < 3; ++life) {
            while (!f->Timer6->Enabled()) f->Timer7_Timer();
            while (f->Timer6->Enabled()) f->Timer6_Timer();
        }
        QVERIFY(f->game.gameOver);
        // Only one message box may come from the three catches, the "Game Over!" one.
        QCOMPARE(OwnBoxReplies::shownCount, boxes + 1);
        QCOMPARE(OwnBoxReplies::last.prompt, QByteArray("Game Over!"));
        for (int i = 0; i < 3; ++i) QVERIFY(!f->Image6(i)->Visible());
        const int cell = f->game.playerCell;
        // After game over the right arrow (39) no longer moves the player, and the chaser and bar
        // timers stay stopped.
        f->KeyInput(39);
        QCOMPARE(f->game.playerCell, cell);
        QVERIFY(!f->Timer1->Enabled() && !f->Timer7->Enabled());
    }

    void chasersWalkAndKeepTheirPlaceThroughARelayout() {
        frmMaze2* f = mfOpen(ActivityKind::TextMatch, "maze.QDL", 1001);
        // After five chaser ticks, `Image1` (chaser 1) sits over its cell, and its tag keeps the
        // design-size left given by `CellLeft`.
        for (int i = 0; i < 5; ++i) f->Timer1_Timer();
        const int cell = f->game.chaserCells[0];
        QCOMPARE(f->Image1->Left(), f->Label1(cell)->Left());
        QCOMPARE(double(GetTagLeft(f->Image1->Tag)), maze::CellLeft(cell));
        QList<bool> walls;
        for (int i = 1; i < maze::CellCount; ++i) walls << f->vertline(i)->Visible() << f->horline(i)->Visible();
        // A relayout to a larger size must keep the chaser over the same cell and the same walls
        // visible, and scales the answer line's width limit by `LayoutScale`.
        f->Move(0, 0, 18000, 13071);   // half as large again
        f->RelayoutForm();
        QVERIFY(LayoutScale > 1.2);
        QCOMPARE(f->Image1->Left(), f->Label1(cell)->Left());
        QList<bool> after;
        for (int i = 1; i < maze::CellCount; ++i) after << f->vertline(i)->Visible() << f->horline(i)->Visible();
        QCOMPARE(after, walls);
        QVERIFY(f->Label2->Width() <= 11000 * LayoutScale);
        QVERIFY(f->Timer1->Enabled());
    }

    void promptsByKind() {
        // A sound pair shows `Label11` instead of the text prompt, and X (88) only replays, so the
        // player stays at cell 82.
        frmMaze2* s = mfOpen(ActivityKind::SoundMatch, "hangs.QDS", 1003);
        QVERIFY(s && s->isLoaded());
        QVERIFY(s->Label11->Visible() && !s->Label5->Visible());
        s->Timer5_Timer();
        s->KeyInput(88);   // replays; nothing else changes
        QCOMPARE(s->game.playerCell, 82);
        Forms::unload("frmMaze2");
        ResetMatchState();
        ItemCount = 2;
        // Only the first of the two pairs has a prompt; seed 2 fixes which word comes first, and
        // the prompt label and its cover must show only when that word is item 0.
        PromptItems = {"row one / col one", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""};
        AnswerItems = {"sing", "sang", "", "", "", "", "", "", "", "", "", "", "", "", "", ""};
        KindCode = 99;
        basic::Random::seed(2);
        frmMaze2* g = open<frmMaze2>("frmMaze2");
        QVERIFY(g && g->isLoaded());
        const bool hasPrompt = g->game.wordIndex == 0;
        QCOMPARE(g->Label5->Visible(), hasPrompt);
        QCOMPARE(g->l5cover->Visible(), hasPrompt);
    }
};

QL_REGISTER_TEST(MazeFormTest)
#include "MazeFormTest.moc"
