/*
 * Tests for the quiz game that plays over a level map, where the man answers a question by
 * touching one of the boxes that carry its four choices. Helpers fill the shared answer and prompt
 * tables, build a seeded level 1 game with its first question shown, find a box whose choice is
 * right or wrong, and place the man on a box before one answer scan. A recording view captures the
 * calls the game makes to its view. Each test then checks the global Jump state (score, lives,
 * right answers, order, choices) alongside the game's own level fields.
 */
#include "common/TestRegistry.h"
#include "jump/VodaGame.h"
#include "platform/Basic.h"
#include "shell/JumpState.h"
#include "shell/MatchState.h"
#include <QSet>
#include <QTest>
#include <algorithm>

using namespace voda;

namespace {

// Appends each view call in the order it arrives, so tests can compare the exact sequence of
// questions shown, marks lit and stages ended, and count the level ends.
struct VodaRecordingView : GameView {
    QList<int> questions, marks;
    int levelEnds = 0;
    QList<int> stages;
    void questionShown(int q) override { questions << q; }
    void markLit(int m) override { marks << m; }
    void levelEnded() override { ++levelEnds; }
    void stageEnded(int n) override { stages << n; }
};

// Resets the match state, then writes each answer with the prompt "q0", "q1", … at the same index,
// growing both tables one entry at a time. ItemCount ends as the number of answers given, so an
// empty list leaves it at 0.
void vodaPairs(std::initializer_list<const char*> answers) {
    ResetMatchState();
    int i = 0;
    for (const char* a : answers) {
        EnsureEntries(AnswerItems, size_t(i) + 1);
        EnsureEntries(PromptItems, size_t(i) + 1);
        AnswerItems.set(size_t(i), a);
        PromptItems.set(size_t(i), "q" + QByteArray::number(i));
        ++i;
    }
    ItemCount = i;
}

// A level 1 game on the real map with its first question and boxes.
Game vodaLevel1(VodaRecordingView& view, std::uint64_t seed = 7) {
    // Seeding before the game is built lets each seed give a repeatable game, which the tests
    // looping over seeds rely on.
    basic::Random::seed(seed);
    Game g(BuiltInMap(1), ValuesOfLevel(1), 1001, ItemCount);
    g.view = &view;
    // The deck is built outside Q_ASSERT, so it is still built in builds where the assertion
    // compiles away.
    const bool built = g.buildDeck();
    Q_ASSERT(built);
    g.showFirstQuestion();
    return g;
}

// Returns the first shown box whose choice is, or is not, right for the current question. It
// returns -1 when there is none, and callers pass that on without checking.
int vodaBoxWith(const Game& g, bool right) {
    for (int i = 0; i < BoxPlaces; ++i)
        if (g.world.boxShown(i) && g.isRight(g.world.BoxChoice[size_t(i)]) == right) return i;
    return -1;
}

// Puts the man on box i and runs one scan.
bool vodaTouch(Game& g, int i) {
    // Puts the man's top-left corner on the box's top-left corner so the scan finds him over it.
    const QRectF b = g.world.box(PieceKind::Box, i);
    g.world.placeMan(b.left(), b.top());
    return g.answerTick();
}

} // namespace

class VodaGameTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // Held for every test and released again in cleanup. The tables are reloaded with five
        // distinct answers, so each test starts from the same match state.
        basic::Random::clockSeedHeld = true;
        vodaPairs({"chien", "chat", "cheval", "vache", "mouton"});
    }
    void cleanup() { basic::Random::clockSeedHeld = false; }

    void deck_declinesUnderFourDifferentAnswers() {
        // Four answers but only three different ones, so the deck is refused.
        vodaPairs({"chien", "chien", "chat", "cheval"});
        Game g(BuiltInMap(1), ValuesOfLevel(1), 1001, ItemCount);
        QVERIFY(!g.buildDeck());
        // Two empty answers beside three distinct ones still let the deck build. The first stored
        // answer reads as a single space.
        vodaPairs({"", "", "chat", "cheval", "vache"});
        Game h(BuiltInMap(1), ValuesOfLevel(1), 1001, ItemCount);
        QVERIFY(h.buildDeck());
        QCOMPARE(JumpAnswers[0], QByteArray(" "));
    }

    void load_showsEightBoxesTwoOfEachLetter() {
        VodaRecordingView view;
        Game g = vodaLevel1(view);
        QCOMPARE(view.questions, QList<int>{g.LevelOrder[0]});
        QList<int> perChoice(4, 0);
        for (int i = 0; i < BoxPlaces; ++i)
            if (g.world.boxShown(i)) ++perChoice[g.world.BoxChoice[size_t(i)]];
        // Four choices, each on two boxes, gives eight boxes shown.
        QCOMPARE(perChoice, (QList<int>{2, 2, 2, 2}));
        QCOMPARE(JumpLives, 3);
        QCOMPARE(JumpScore, 0L);
    }

    // Points are a tenth of the air, truncated: 9495 gives 949, 4321 gives 432, and 60 gives 6.
    void rightAnswer_scoresATenthOfTheAir_data() {
        QTest::addColumn<double>("air");
        QTest::addColumn<long>("points");
        QTest::newRow("full") << 9495.0 << 949L;
        QTest::newRow("after a wrong box") << 60.0 << 6L;
        QTest::newRow("part") << 4321.0 << 432L;
    }
    void rightAnswer_scoresATenthOfTheAir() {
        QFETCH(double, air);
        QFETCH(long, points);
        VodaRecordingView view;
        Game g = vodaLevel1(view);
        g.world.setAir(air);
        const int first = g.currentQuestion();
        vodaTouch(g, vodaBoxWith(g, true));
        QCOMPARE(JumpScore, points);
        // The first right answer lights mark 0.
        QCOMPARE(view.marks, QList<int>{0});
        QCOMPARE(JumpRightAnswers, 1);
        QCOMPARE(g.LevelPosition, 1);
        QVERIFY(g.currentQuestion() != first);
        QCOMPARE(g.world.air(), 9495.0);   // refilled for the next question
    }

    // A wrong box takes 3000 off the air. 9495 leaves 6495 and 3121 leaves 121, while 3120 and 500
    // both leave 60.
    void wrongAnswer_hidesTheBoxAndCutsTheAir_data() {
        QTest::addColumn<double>("air");
        QTest::addColumn<double>("left");
        QTest::newRow("full") << 9495.0 << 6495.0;
        QTest::newRow("just over the cut") << 3121.0 << 121.0;
        QTest::newRow("at the cut") << 3120.0 << 60.0;
        QTest::newRow("low") << 500.0 << 60.0;
    }
    void wrongAnswer_hidesTheBoxAndCutsTheAir() {
        QFETCH(double, air);
        QFETCH(double, left);
        VodaRecordingView view;
        Game g = vodaLevel1(view);
        g.world.setAir(air);
        const int box = vodaBoxWith(g, false);
        vodaTouch(g, box);
        QVERIFY(!g.world.boxShown(box));
        QCOMPARE(g.world.air(), left);
        QCOMPARE(JumpScore, 0L);
        QCOMPARE(JumpRightAnswers, 0);
    }

    void newBoxes_neverTakeAPlaceStillShowing() {
        // Across 40 seeds, after a right answer every one of the eight boxes shown must stand in a
        // place that was hidden before it.
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            VodaRecordingView view;
            Game g = vodaLevel1(view, seed);
            std::vector<bool> before(BoxPlaces);
            for (int i = 0; i < BoxPlaces; ++i) before[size_t(i)] = g.world.boxShown(i);
            // Calls answer directly rather than through a scan, so TouchedBoxIndex has to be set
            // first to the box being answered.
            g.TouchedBoxIndex = vodaBoxWith(g, true);
            g.answer(g.world.BoxChoice[size_t(g.TouchedBoxIndex)]);
            int shown = 0;
            for (int i = 0; i < BoxPlaces; ++i) {
                if (!g.world.boxShown(i)) continue;
                ++shown;
                QVERIFY2(!before[size_t(i)], "a new box took a place that still showed");
            }
            QCOMPARE(shown, 8);
        }
    }

    // With five items, five right answers run the order out. LevelPosition wraps to 0, a sixth
    // question is shown, and the first five shown are 0 to 4 in some order.
    void deck_isDealtAgainWhenTheOrderRunsOut() {
        VodaRecordingView view;
        Game g = vodaLevel1(view);
        for (int k = 0; k < 5; ++k) {
            g.TouchedBoxIndex = vodaBoxWith(g, true);
            g.answer(g.world.BoxChoice[size_t(g.TouchedBoxIndex)]);
        }
        QCOMPARE(g.LevelPosition, 0);
        QCOMPARE(JumpRightAnswers, 5);
        QCOMPARE(view.questions.size(), 6);
        QList<int> firstRound = view.questions.mid(0, 5);
        std::sort(firstRound.begin(), firstRound.end());
        QCOMPARE(firstRound, (QList<int>{0, 1, 2, 3, 4}));
    }

    void twoWrongBoxesInOneScan_costAirTwice() {
        VodaRecordingView view;
        Game g = vodaLevel1(view);
        // Two wrong boxes side by side under the man.
        int a = -1, b = -1;
        // Six wrong boxes show at the start (three wrong choices, two boxes each), so both a and b
        // are found.
        for (int i = 0; i < BoxPlaces && b < 0; ++i) {
            if (!g.world.boxShown(i) || g.isRight(g.world.BoxChoice[size_t(i)])) continue;
            if (a < 0) a = i;
            else b = i;
        }
        // The boxes are 255 wide and 200 apart, so they overlap and the man placed just above at x
        // 3000 touches both in one scan; each costs 3000.
        g.world.setBox(PieceKind::Box, a, QRectF(3000, 3000, 255, 255));
        g.world.setBox(PieceKind::Box, b, QRectF(3200, 3000, 255, 255));
        g.world.placeMan(3000, 2900);
        g.answerTick();
        QCOMPARE(g.world.air(), 9495.0 - 6000);
    }

    void sixteenthRightAnswer_endsTheLevelAndHandsTheDeckOver() {
        VodaRecordingView view;
        Game g = vodaLevel1(view);
        // Fifteen right answers already counted makes this touch the sixteenth. Position 2 is
        // dealt by hand, since moving LevelPosition does not deal its question.
        JumpRightAnswers = 15;
        g.LevelPosition = 2;
        g.dealCurrentQuestion();
        JumpLives = 2;
        const int box = vodaBoxWith(g, true);
        QVERIFY(vodaTouch(g, box));
        QVERIFY(g.LevelComplete);
        QCOMPARE(view.levelEnds, 1);
        QCOMPARE(view.marks, QList<int>{15});
        // The level's order, position and dealt choices are copied into the Jump globals for the
        // next level.
        QCOMPARE(JumpRightAnswers, 15);      // not advanced: the next level does that
        QCOMPARE(JumpPosition, 2);
        QCOMPARE(JumpOrder, g.LevelOrder);
        QCOMPARE(JumpChoices, g.LevelChoices);
        const long before = JumpScore;
        // With JumpLives at 2 the bonus adds 2000.
        Game::addLevelBonus();
        QCOMPARE(JumpScore, before + 2000);
    }

    // A question's choices are dealt when it is first asked: four different
    // answers, one of them right; a new deal starts the table afresh.
    void deck_dealsEachQuestionWhenFirstAsked() {
        VodaRecordingView view;
        Game g = vodaLevel1(view);
        for (int asked = 1; asked <= ItemCount; ++asked) {
            const int q = g.currentQuestion();
            // The choice table grows by one entry per question asked.
            QCOMPARE(int(g.LevelChoices.size()), asked);
            QVERIFY(g.LevelChoices.dealt(q));
            QSet<QByteArray> texts;
            int right = 0;
            for (int c = 0; c < 4; ++c) {
                const QByteArray t = g.choiceText(c, q);
                // Every choice text must be one of the loaded answers.
                QVERIFY(std::find(AnswerItems.begin(), AnswerItems.begin() + ItemCount, t) != AnswerItems.begin() + ItemCount);
                texts.insert(t);
                right += g.isRight(c);
            }
            QCOMPARE(texts.size(), 4);
            QCOMPARE(right, 1);
            // The questions not asked yet have none.
            for (int p = asked; p < ItemCount; ++p) QVERIFY(!g.LevelChoices.dealt(g.LevelOrder.at(p)));
            g.nextQuestion();
        }
        // After the fifth nextQuestion the order wraps and the table starts again, holding only
        // the question now asked.
        QCOMPARE(g.LevelPosition, 0);
        QCOMPARE(int(g.LevelChoices.size()), 1);
        QVERIFY(g.LevelChoices.dealt(g.currentQuestion()));
    }

    // The next level takes over the choices dealt and deals the question it
    // asks next; the dump shows the carried deck.
    void handOver_carriesTheDealtChoices() {
        VodaRecordingView view;
        Game g = vodaLevel1(view);
        // Moving on once means the level-ending answer falls on the second question, so two
        // questions are dealt and position 1 is handed over.
        g.nextQuestion();
        JumpRightAnswers = 15;
        QVERIFY(vodaTouch(g, vodaBoxWith(g, true)));
        QVERIFY(g.LevelComplete);
        QCOMPARE(int(JumpChoices.size()), 2);
        QCOMPARE(JumpPosition, 1);

        const QByteArray dump = DumpJumpState();
        // Dump lines are tab-separated as name, index or "-", and value; answer 3 is the fourth
        // loaded answer.
        QVERIFY(dump.contains("JumpQuestions\t0\tq0\n"));
        QVERIFY(dump.contains("JumpAnswers\t3\tvache\n"));
        QVERIFY(dump.contains("JumpLives\t-\t3\n"));
        // Two dealt questions with four choices each give eight choice lines, each keyed
        // "choice,question" and ending in the pair value.
        QCOMPARE(int(dump.count("JumpChoices\t")), 8);
        for (int p = 0; p <= 1; ++p) {
            const int q = JumpOrder.at(p);
            for (int c = 0; c < 4; ++c)
                QVERIFY(dump.contains("JumpChoices\t" + QByteArray::number(c) + ',' + QByteArray::number(q) + '\t' +
                                      QByteArray::number(JumpChoices.pair(c, q)) + '\n'));
        }

        VodaRecordingView next;
        // A level 2 game takes the deck over. Sixteen right answers are set so its nextQuestion
        // advances to position 2, dealing a third question while keeping both carried entries
        // unchanged.
        Game h(BuiltInMap(2), ValuesOfLevel(2), 1001, ItemCount);
        h.view = &next;
        h.takeOverDeck();
        JumpRightAnswers = 16;
        h.nextQuestion();
        QCOMPARE(h.LevelPosition, 2);
        QCOMPARE(next.questions, QList<int>{JumpOrder.at(2)});
        QCOMPARE(int(h.LevelChoices.size()), 3);
        for (const DealtChoices::Entry& e : JumpChoices.entries())
            QVERIFY(h.LevelChoices.find(e.question) && *h.LevelChoices.find(e.question) == e);
        int right = 0;
        for (int c = 0; c < 4; ++c) right += h.isRight(c);
        QCOMPARE(right, 1);
        // One order, shared by the level handed over and the next.
        QCOMPARE(h.LevelOrder.constData(), JumpOrder.constData());
    }

    void lostLives_endTheGameOnTheThird() {
        VodaRecordingView view;
        Game g = vodaLevel1(view);
        // A key held before a lost life must be released by it: walking stops and HeldKey is
        // cleared.
        g.world.keyDown(KeyRight);
        QCOMPARE(g.loseLife(), Game::LifeLost::PlayOn);
        QVERIFY(!g.world.WalkingRight);
        QCOMPARE(g.world.HeldKey, KeyNone);
        QCOMPARE(g.loseLife(), Game::LifeLost::PlayOn);
        // The third loss from three lives ends the game, and a further loss still reports GameOver
        // with lives held at 0.
        QCOMPARE(g.loseLife(), Game::LifeLost::GameOver);
        QCOMPARE(JumpLives, 0);
        QCOMPARE(g.loseLife(), Game::LifeLost::GameOver);
        QCOMPARE(JumpLives, 0);
    }
};

QL_REGISTER_TEST(VodaGameTest)
#include "VodaGameTest.moc"
