#include "QuizFormSupport.h"
#include "common/TestRegistry.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/ShownColour.h"
#include "platform/Timer.h"
#include "quizgames/MazeRules.h"
#include "quizgames/QuizGameForms.h"
#include "quizgames/frmTextPacMan.h"
#include <QTest>

using namespace quiztest;
using maze::Dir;

Q_DECLARE_METATYPE(maze::Dir)

// Named: the test class keeps members of these types, which a unity batch
// would otherwise warn about as internal-linkage subobjects.
namespace maze_test_local {
// A board of coloured rectangles, later ones on top, black elsewhere.
struct FakeBoard {
    struct Piece { QRectF r; long colour; };
    std::vector<Piece> pieces;
    long at(double x, double y) const {
        long c = maze::Floor;
        for (const Piece& p : pieces)
            if (x >= p.r.left() && x < p.r.right() && y >= p.r.top() && y < p.r.bottom()) c = p.colour;
        return c;
    }
    maze::ColourAt source() const {
        return [this](double x, double y) { return at(x, y); };
    }
};

// A small form with a red wall down its middle, read by what it shows.
class WallForm : public Form {
public:
    WallForm() : Form(QStringLiteral("MazeWallFixture")) {
        Move(0, 0, 8000, 5000);
        setBackColor(LongToColor(maze::Floor));
        auto* wall = new Label(this, "Wall");
        wall->setBackStyle(1);
        wall->setBackColor(LongToColor(maze::Wall));
        wall->Move(3000, 0, 300, 4500);
        auto* square = new Label(this, "Square");
        square->setBackStyle(1);
        square->setBackColor(LongToColor(maze::Green));
        square->Move(5985, 1200, 1695, 1215);   // its left 15 twips into a second wall
        auto* wall2 = new Label(this, "Wall2");
        wall2->setBackStyle(1);
        wall2->setBackColor(LongToColor(maze::Wall));
        wall2->Move(5700, 0, 300, 1200);
        auto* wall3 = new Label(this, "Wall3");
        wall3->setBackStyle(1);
        wall3->setBackColor(LongToColor(maze::Wall));
        wall3->Move(5700, 1200, 300, 3300);
        shown = new ShownColours(this);
    }
    ShownColours* shown;
};

frmTextPacMan* openMaze(int itemsInPlay) {
    ItemsInPlay = itemsInPlay;
    auto* f = open<frmTextPacMan>("frmTextPacMan");
    return f && f->isLoaded() ? f : nullptr;
}
int rightSquare(const frmTextPacMan* f) {
    for (int j = 0; j < 4; ++j)
        if (f->SquareIsRight(j)) return j;
    return -1;
}
int wrongSquare(const frmTextPacMan* f) {
    for (int j = 0; j < 4; ++j)
        if (j != f->HiddenSquare && !f->SquareIsRight(j)) return j;
    return -1;
}
// Puts the box on square j as if steered there, then any key runs the
// arrival test.
void arriveOn(frmTextPacMan* f, int j) {
    const double dx = f->Label3(j)->Left() - f->Label1->Left();
    const double dy = f->Label3(j)->Top() - f->Label1->Top();
    for (Control* c : std::initializer_list<Control*>{f->Label1, f->Label1Text, f->Image2, f->Label20})
        c->Move(c->Left() + dx, c->Top() + dy, c->Width(), c->Height());
    f->MazeKey(65);
}
} // namespace maze_test_local
using namespace maze_test_local;

class MazeTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        ensureQuizTexts();
        for (int n : {140, 156, 157, 127})
            if (LabelText(n).isEmpty()) UiText[size_t(FileLabelBase + n)] = "label" + QByteArray::number(n);
        UiText[size_t(FileLabelBase + 156)] = "You have survived!";
        UiText[size_t(FileLabelBase + 140)] = "Well done!";
        UiText[size_t(FileLabelBase + 157)] = "Game Over!";
        for (int n : {447, 477})
            if (UI(n).isEmpty()) UiText[size_t(LanguageBase + n)] = "ui" + QByteArray::number(n);
        registerQuizForms();
    }
    void init() {
        startQuizFixture("tower20.QDL", 1001, 21);
    }
    void cleanup() {
        unloadQuizForms({"frmTextPacMan", "frmTextFront", "frmPicFront", "frmPSFront", "MazeWallFixture"});
        FullScreen = 0;
        LayoutScaleSnapped = 1;
    }

    // The probe on a form's own colours: a free step, a step that ends 20
    // inside a wall and the block that follows, and a box level with a
    // square going on through the square's overlap with a wall.
    void probeTableOnAFixtureForm_data() {
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        QTest::addColumn<maze::Dir>("dir");
        QTest::addColumn<bool>("squareVisible");
        QTest::addColumn<bool>("steps");
        QTest::newRow("free floor") << 600.0 << 1200.0 << Dir::Right << true << true;
        QTest::newRow("100 from the wall: steps into it") << 1205.0 << 1200.0 << Dir::Right << true << true;
        QTest::newRow("20 inside the wall: blocked") << 1325.0 << 1200.0 << Dir::Right << true << false;
        QTest::newRow("from the far side, 100 away") << 3400.0 << 1200.0 << Dir::Left << true << true;
        QTest::newRow("from the far side, 20 inside") << 3280.0 << 1200.0 << Dir::Left << true << false;
        QTest::newRow("up along the wall's foot") << 1000.0 << 600.0 << Dir::Up << true << true;
        QTest::newRow("level with the square, already in it") << 4400.0 << 1200.0 << Dir::Right << true << true;
        QTest::newRow("the same square hidden") << 4400.0 << 1200.0 << Dir::Right << false << true;
        QTest::newRow("not level with it") << 3960.0 << 1320.0 << Dir::Right << true << false;
        QTest::newRow("red inside the square's box") << 4250.0 << 1200.0 << Dir::Right << false << true;
    }
    void probeTableOnAFixtureForm() {
        QFETCH(double, left);
        QFETCH(double, top);
        QFETCH(maze::Dir, dir);
        QFETCH(bool, squareVisible);
        QFETCH(bool, steps);
        auto* form = new WallForm;
        form->Load();
        form->Show();
        QCoreApplication::processEvents();
        const QRectF box(left, top, maze::BoxWidth, maze::BoxHeight);
        std::vector<maze::Square> squares{{QRectF(5985, 1200, 1695, 1215), squareVisible}};
        const auto colour = [form](double x, double y) { return form->shown->valueAt(x, y); };
        QCOMPARE(colour(3100, 100), maze::Wall);
        QCOMPARE(colour(2900, 100), maze::Floor);
        QCOMPARE(maze::BoxMayStep(dir, box, squares, colour, 1), steps);
        // A second question costs no second render.
        const int renders = form->shown->renders();
        maze::BoxMayStep(dir, box, squares, colour, 1);
        QCOMPARE(form->shown->renders(), renders);
        Forms::unload("MazeWallFixture");
    }

    // 23 points along a side, 33 along the top; 50 ahead of the box.
    void probePoints() {
        const QRectF box(1000, 2000, maze::BoxWidth, maze::BoxHeight);
        const auto left = maze::BoxProbe(Dir::Left, box, 1);
        QCOMPARE(int(left.size()), 23);
        QCOMPARE(left.front(), QPointF(950, 2050));
        QCOMPARE(left.back(), QPointF(950, 3150));
        const auto down = maze::BoxProbe(Dir::Down, box, 1.2);
        QCOMPARE(int(down.size()), 33);
        QCOMPARE(down.back(), QPointF(1000 + 1650 * 1.2, 2000 + 1265 * 1.2));
    }

    void monsterSteps_data() {
        QTest::addColumn<int>("monster");
        QTest::addColumn<double>("dx");   // box centre less monster centre
        QTest::addColumn<double>("dy");
        QTest::addColumn<int>("closed");  // sides closed, as bits 1..4
        QTest::addColumn<maze::Dir>("expected");
        QTest::newRow("0: along x when |4dx| >= |dy|") << 0 << 500.0 << 2000.0 << 0 << Dir::Right;
        QTest::newRow("0: along y otherwise") << 0 << 400.0 << 2000.0 << 0 << Dir::Down;
        QTest::newRow("1: along y unless |dx| >= |4dy|") << 1 << 500.0 << 200.0 << 0 << Dir::Down;
        QTest::newRow("1: along x") << 1 << -900.0 << 200.0 << 0 << Dir::Left;
        QTest::newRow("0: x closed, then y") << 0 << 500.0 << -100.0 << (1 << 2) << Dir::Up;
        QTest::newRow("level box: left") << 0 << 0.0 << 0.0 << 0 << Dir::Left;
        QTest::newRow("level box, left closed: down") << 0 << 0.0 << 0.0 << (1 << 1) << Dir::Down;
        QTest::newRow("boxed in") << 1 << 100.0 << 100.0 << 0b11110 << Dir::None;
    }
    void monsterSteps() {
        QFETCH(int, monster);
        QFETCH(double, dx);
        QFETCH(double, dy);
        QFETCH(int, closed);
        QFETCH(maze::Dir, expected);
        const QRectF m(5000, 4000, 975, 975);
        const QRectF box(m.center().x() + dx - maze::BoxWidth / 2, m.center().y() + dy - maze::BoxHeight / 2,
                         maze::BoxWidth, maze::BoxHeight);
        std::array<bool, 5> open{};
        for (int d = 1; d <= 4; ++d) open[size_t(d)] = !(closed & (1 << d));
        QCOMPARE(maze::MonsterMove(monster, m, box, open), expected);
    }

    // Both chase sides closed: a random open side, never a closed one.
    void monsterTakesARandomOpenSide() {
        const QRectF m(5000, 4000, 975, 975);
        const QRectF box(8000, 4000, maze::BoxWidth, maze::BoxHeight);   // right and down of it
        std::array<bool, 5> open{false, true, false, true, false};        // only left and up
        std::set<Dir> seen;
        for (std::uint64_t seed = 1; seed <= 30; ++seed) {
            basic::Random::seed(seed);
            seen.insert(maze::MonsterMove(0, m, box, open));
        }
        QCOMPARE(seen, (std::set<Dir>{Dir::Left, Dir::Up}));
    }

    // A side is open over black, white and yellow only: walls, squares and
    // the other monster close it.
    void monsterSidesByColour() {
        FakeBoard b;
        const QRectF m(2000, 2000, 975, 975);
        b.pieces.push_back({QRectF(3000, 2500, 100, 100), maze::Green});        // right, near the bottom
        b.pieces.push_back({QRectF(2000, 1900, 400, 60), maze::Yellow});        // the box above
        b.pieces.push_back({QRectF(1940, 2900, 30, 30), maze::Wall});           // left, low
        b.pieces.push_back({QRectF(2500, 3000, 50, 50), maze::White});          // below
        QVERIFY(!maze::MonsterSideOpen(Dir::Right, m, b.source(), 1));
        QVERIFY(maze::MonsterSideOpen(Dir::Up, m, b.source(), 1));
        QVERIFY(!maze::MonsterSideOpen(Dir::Left, m, b.source(), 1));
        QVERIFY(maze::MonsterSideOpen(Dir::Down, m, b.source(), 1));
    }

    void catches_data() {
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        QTest::addColumn<bool>("caught");
        QTest::newRow("on the box") << 5400.0 << 3900.0 << true;
        QTest::newRow("230 over its left edge") << 5040.0 - 975 + 230 << 3900.0 << false;
        QTest::newRow("250 over its left edge") << 5040.0 - 975 + 250 << 3900.0 << true;
        QTest::newRow("110 into its top") << 5400.0 << 3720.0 - 975 + 110 << false;
        QTest::newRow("130 into its top") << 5400.0 << 3720.0 - 975 + 130 << true;
    }
    void catches() {
        QFETCH(double, left);
        QFETCH(double, top);
        QFETCH(bool, caught);
        const QRectF box(5040, 3720, maze::BoxWidth, maze::BoxHeight);
        QCOMPARE(maze::Catches(QRectF(left, top, 975, 975), box, 1), caught);
    }

    void intervalSequence() {
        const int expected[] = {440, 387, 341, 300, 264, 232, 204, 180, 158, 139, 122, 107, 94, 83, 73};
        int ms = 500;
        for (int e : expected) QCOMPARE(ms = maze::FasterInterval(ms), e);
    }

    // On the board: the right square with 42 s left adds 420, hides, the
    // clock is back at 60 and the monsters are faster; the last right
    // answer with 2 lives adds 2000 and ends the game.
    void arrivalAndScoring() {
        frmTextPacMan* f = openMaze(3);
        QVERIFY(f);
        QCOMPARE(f->Label7->Caption(), QByteArray("1/3"));
        QVERIFY(!f->Label3(f->HiddenSquare)->Visible());
        f->SecondsLeft = 42;
        int j = rightSquare(f);
        arriveOn(f, j);
        QCOMPARE(f->MazeScore, 420L);
        QCOMPARE(f->Label5->Caption(), QByteArray("420"));
        QCOMPARE(f->HiddenSquare, j);
        QVERIFY(!f->Label3(j)->Visible());
        QCOMPARE(f->SecondsLeft, 60);
        QCOMPARE(f->Timer1->Interval(), 440);
        QCOMPARE(f->Label7->Caption(), QByteArray("2/3"));
        // A wrong square costs a life; the flash runs, then all starts again.
        arriveOn(f, wrongSquare(f));
        QCOMPARE(f->LivesLeft, 2);
        QVERIFY(f->Timer3->Enabled() && !f->Timer1->Enabled() && !f->Timer2->Enabled());
        const double top = f->Label1->Top();
        f->MazeKey(38);                                  // keys wait for the flash
        QCOMPARE(f->Label1->Top(), top);
        QCOMPARE(runWhileOn(f->Timer3), 31);
        QCOMPARE(f->Label1->Left(), maze::BoxStartLeft);
        QCOMPARE(f->Monster1(1)->Left(), maze::MonsterStarts[1][0]);
        QVERIFY(f->Timer1->Enabled() && f->Timer2->Enabled());
        QVERIFY(!f->Image1(2)->Visible() && f->Image1(1)->Visible());
        QCOMPARE(f->MazeQuestion, 1);
        f->SecondsLeft = 30;
        arriveOn(f, rightSquare(f));
        f->SecondsLeft = 10;
        OwnBoxReplies::queue(QByteArray("Okay"));
        arriveOn(f, rightSquare(f));
        QCOMPARE(f->MazeScore, 420L + 300 + 100 + 2000);
        QCOMPARE(OwnBoxReplies::last.prompt, QByteArray("You have survived!"));
        QCOMPARE(OwnBoxReplies::last.title, QByteArray("Well done!"));
        QVERIFY(f->MazeOver && !f->Timer1->Enabled());
        const double left = f->Label1->Left();
        f->MazeKey(37);
        QCOMPARE(f->Label1->Left(), left);
    }

    // The clock at 0 costs a life at the next monster tick; three lives
    // lost end the game with every life icon gone.
    void livesRunOut() {
        frmTextPacMan* f = openMaze(20);
        QVERIFY(f);
        for (int life = 3; life > 0; --life) {
            f->SecondsLeft = 1;
            f->ClockTick();
            QCOMPARE(f->Label4->Caption(), QByteArray("0"));
            if (life == 1) OwnBoxReplies::queue(QByteArray("Okay"));
            f->MonsterTick();
            QCOMPARE(f->LivesLeft, life - 1);
            runWhileOn(f->Timer3);
        }
        QCOMPARE(OwnBoxReplies::last.prompt, QByteArray("Game Over!"));
        QCOMPARE(OwnBoxReplies::last.title, QByteArray());
        for (int i = 0; i < 3; ++i) QVERIFY(!f->Image1(i)->Visible());
        QVERIFY(f->MazeOver && !f->Timer1->Enabled() && !f->Timer2->Enabled());
    }

    // The arrow keys move the box by 120 on the real board until a wall.
    void keysSteerTheBoxUntilAWall() {
        frmTextPacMan* f = openMaze(20);
        QVERIFY(f);
        f->Show();
        QCoreApplication::processEvents();
        f->Timer1->setEnabled(false);
        const double top = f->Label1->Top();
        QTest::keyClick(f, Qt::Key_Up);
        QCOMPARE(f->Label1->Top(), top - 120);
        QCOMPARE(f->Label1Text->Top() - f->Label1->Top() >= 0, true);
        int steps = 0;
        for (; steps < 60; ++steps) {
            const double before = f->Label1->Top();
            f->MazeKey(38);
            QCoreApplication::processEvents();
            if (f->Label1->Top() == before) break;
        }
        QVERIFY(steps < 60);
        // Stopped by red ahead: some probe point above the box is wall.
        bool red = false;
        for (const QPointF& p : maze::BoxProbe(Dir::Up, f->boxRect(), 1)) red = red || f->ColourAt(p.x(), p.y()) == maze::Wall;
        QVERIFY(red);
    }

    void declines_data() {
        QTest::addColumn<QByteArray>("fixture");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("items");
        QTest::addColumn<bool>("plays");
        QTest::newRow("3 distinct answers") << QByteArray("three9.QDL") << 1001 << 9 << true;
        QTest::newRow("2 in play") << QByteArray("tower8.QDL") << 1001 << 2 << false;
        QTest::newRow("picture and sound, no picture") << QByteArray("binary/ps9.qss3") << 1004 << 9 << true;
    }
    void declines() {
        QFETCH(QByteArray, fixture);
        QFETCH(int, kind);
        QFETCH(int, items);
        QFETCH(bool, plays);
        KindCode = kind;
        readFixture(kind == 1004 ? ActivityKind::PicSound : ActivityKind::TextMatch, fixture.constData());
        QCOMPARE(bool(openMaze(items)), plays);
    }

    void twoDistinctAnswersDecline() {
        for (int i = 0; i < ItemCount; ++i) AnswerItems.set(size_t(i), i % 2 ? "odd" : "even");
        QVERIFY(!openMaze(20));
        QVERIFY(Forms::find("frmTextFront")->Visible());
    }

    // Picture and sound with a missing picture: its square is judged by
    // the choice it shows, so its question can be won.
    void missingPictureQuestionCanBeWon() {
        KindCode = 1004;
        readFixture(ActivityKind::PicSound, "binary/ps9.qss3");
        frmTextPacMan* f = openMaze(9);
        QVERIFY(f);
        QVERIFY(f->Label20->Visible());
        QCOMPARE(f->Label20->Caption(), LabelText(191) + " (X)");
        for (int q = 0; q < 9; ++q) {
            if (q == 8) OwnBoxReplies::queue(QByteArray("Okay"));
            arriveOn(f, rightSquare(f));
        }
        QVERIFY(f->MazeOver);
        QCOMPARE(f->LivesLeft, 3);
    }

    // Help stops the game, shows the kind's text, then the restart notice,
    // and a fresh game follows.
    void helpRestartsTheGame() {
        KindCode = 1002;
        readFixture(ActivityKind::PictureMatch, "pics9.QDP");
        frmTextPacMan* f = openMaze(9);
        QVERIFY(f);
        QVERIFY(f->Image2->Visible() && f->Label1Text->Caption().isEmpty());
        f->MazeScore = 99;
        OwnBoxReplies::queue(QByteArray("Okay"));
        OwnBoxReplies::queue(QByteArray("Okay"));
        const int shown = OwnBoxReplies::shownCount;
        f->HelpPic->fireClick();
        QCOMPARE(OwnBoxReplies::shownCount, shown + 2);
        QCOMPARE(OwnBoxReplies::last.prompt, UI(477));
        QCOMPARE(OwnBoxReplies::last.title, UI(447));
        auto* again = dynamic_cast<frmTextPacMan*>(Forms::find("frmTextPacMan"));
        QVERIFY(again && again->isLoaded());
        QCOMPARE(again->MazeScore, 0L);
        QVERIFY(again->Timer1->Enabled() && again->Timer2->Enabled());
    }

    // "-" and "+" are drawn buttons stepping by eight above 16 pairs.
    void drawnItemButtons() {
        frmTextPacMan* f = openMaze(20);
        QVERIFY(f->cmdLessLabel->Visible());
        f->cmdLessLabel->fireClick();
        QCOMPARE(ItemsInPlay, 16);
        f = dynamic_cast<frmTextPacMan*>(Forms::find("frmTextPacMan"));
        QVERIFY(f && f->isLoaded());
        QCOMPARE(f->Label7->Caption(), QByteArray("1/16"));
        f->cmdLessLabel->fireClick();
        QCOMPARE(ItemsInPlay, 16);
        f->cmdMoreLabel->fireClick();
        QCOMPARE(ItemsInPlay, 20);
    }
};

QL_REGISTER_TEST(MazeTest)
#include "MazeTest.moc"
