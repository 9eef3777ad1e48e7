/*
 * Runs one level's quiz on top of the world: it builds the deck for the first level or takes over
 * the one the previous level left, judges the choice of a touched oxygen box, scores, moves on and
 * counts lives. The carried deck, answers, score, lives and right answers are the JumpState module
 * variables, read and written here, while LevelChoices, LevelOrder and LevelPosition are the
 * level's own copies, handed back to JumpChoices, JumpOrder and JumpPosition when the level
 * completes. answerTick scans the boxes and calls answer. A right choice goes on to nextQuestion,
 * which deals and shows the next question, places fresh boxes and refills the air; a wrong one
 * hides the box and cuts the air. The view, when set, is told each change.
 */
#include "jump/VodaGame.h"
#include "jump/VodaDeck.h"
#include "jump/VodaPictures.h"
#include "platform/Basic.h"
#include "shell/JumpState.h"
#include <algorithm>
#include <cmath>

namespace voda {

Game::Game(const LevelMap& map, const LevelValues& values, int kindCode, int itemCount)
    : world(map, values), kindCode_(kindCode), itemCount_(itemCount) {}

bool Game::buildDeck() {
    JumpAnswers = AnswersOfPairs(kindCode_, itemCount_);
    LevelPosition = 0;
    JumpRightAnswers = 0;
    basic::Random::randomize();
    // False when the answers do not hold four different ones; the caller then declines the
    // activity, and the questions, order, lives and score are left as they were.
    if (!HasDistinctAnswers(JumpAnswers, itemCount_, 4)) return false;
    JumpQuestions = QuestionsOfPairs(kindCode_, itemCount_);
    basic::Random::randomize();
    // The choices are dealt as each question is first asked.
    LevelChoices.clear();
    DrawOrder(itemCount_, LevelOrder);
    JumpLives = 3;
    JumpScore = 0;
    return true;
}

void Game::showFirstQuestion() {
    showQuestion();
    placeBoxes(false);
}

void Game::dealCurrentQuestion() {
    // Dealt before the question shows, so that what is shown is what is judged.
    DealQuestion(currentQuestion(), JumpAnswers, itemCount_, LevelChoices);
}

void Game::showQuestion() {
    dealCurrentQuestion();
    if (view) view->questionShown(currentQuestion());
}

void Game::takeOverDeck() {
    LevelChoices = JumpChoices;
    LevelOrder = JumpOrder;
    LevelPosition = JumpPosition;
    // A carried order shorter than the file would index past its end.
    if (LevelOrder.size() < size_t(std::max(itemCount_, 0))) LevelOrder.resize(size_t(itemCount_));
}

int Game::currentQuestion() const {
    // A position outside the order gives question 0 rather than indexing past the end.
    if (LevelPosition < 0 || size_t(LevelPosition) >= LevelOrder.size()) return 0;
    return LevelOrder.at(size_t(LevelPosition));
}

bool Game::isRight(int choice) const {
    const int q = currentQuestion();
    // A choice outside 0..3, or a question with no answer, is judged wrong.
    if (choice < 0 || choice > 3 || size_t(q) >= JumpAnswers.size()) return false;
    return choiceText(choice, q) == JumpAnswers[size_t(q)];
}

QByteArray Game::choiceText(int choice, int q) const { return ChoiceText(JumpAnswers, LevelChoices, choice, q); }

void Game::answer(int choice) {
    if (isRight(choice)) {
        // The score rises by a tenth of the air bar's width, rounded down: a full bar of 9495 adds
        // 949.
        JumpScore += long(std::floor(world.air() / 10));
        if (view) view->scoreChanged();
        // The mark is lit before nextQuestion raises the count, so the first right answer lights
        // mark progressOffset + 0.
        if (view) view->markLit(JumpRightAnswers + values().progressOffset);
        nextQuestion();
        return;
    }
    // A wrong choice hides that box and takes 3000 off the air, but an air of 3120 or less drops
    // to 60: 5000 becomes 2000, 3121 becomes 121, 3120 becomes 60.
    world.setVisible(PieceKind::Box, TouchedBoxIndex, false);
    world.setAir(world.air() > 3120 ? world.air() - 3000 : 60);
}

void Game::reshuffle() {
    LevelPosition = 0;
    basic::Random::randomize();
    LevelChoices.clear();
    DrawOrder(itemCount_, LevelOrder);
}

void Game::nextQuestion() {
    const LevelValues& v = values();
    // The count is compared before it is raised below, so the end comes on the right answer that
    // finds it already at endCount.
    if (JumpRightAnswers == v.endCount) {
        if (v.nextForm.isEmpty()) {
            // The last level plays on in stages of sixteen.
            JumpScore += 1000L * JumpLives;
            if (view) view->stageEnded(RepeatLevelNumber - 1);
            ++RepeatLevelNumber;
            // Going back 16 lets sixteen more right answers pass before the next stage end: with
            // an endCount of 40 the count becomes 24 here and 25 after the raise below.
            JumpRightAnswers = v.endCount - 16;
        } else {
            LevelComplete = true;
            // Kept for takeOverDeck on the next level's form.
            JumpChoices = LevelChoices;
            JumpOrder = LevelOrder;
            JumpPosition = LevelPosition;
            if (view) view->levelEnded();
            return;
        }
    }
    ++LevelPosition;
    ++JumpRightAnswers;
    // Past the last question in the order, a new order is drawn and every question is dealt
    // afresh.
    if (LevelPosition >= itemCount_) reshuffle();
    showQuestion();
    placeBoxes(true);
    world.setAir(AirFull);
}

void Game::placeBoxes(bool refuse) {
    std::vector<bool> shown(BoxPlaces);
    for (int i = 0; i < BoxPlaces; ++i) shown[size_t(i)] = world.boxShown(i);
    world.showBoxes(DrawBoxPlaces(shown, refuse));
}

bool Game::answerTick() {
    // The scan goes on after an answer unless the level completed, so a second touched box is
    // answered in the same tick, and after a right answer the later indices test the newly placed
    // boxes.
    for (int i = 0; i < BoxPlaces; ++i) {
        if (!world.touchesBox(i)) continue;
        TouchedBoxIndex = i;
        answer(world.BoxChoice[size_t(i)]);
        if (LevelComplete) return true;
    }
    return false;
}

Game::LifeLost Game::loseLife() {
    // Lives never go below zero; at zero the world is left as it is for the form to end the game.
    if (JumpLives > 0) --JumpLives;
    if (JumpLives == 0) return LifeLost::GameOver;
    world.WalkingLeft = world.WalkingRight = false;
    world.HeldKey = KeyNone;
    world.setManPicture(ManStanding);
    return LifeLost::PlayOn;
}

// Each life left is worth 1000: two lives add 2000.
void Game::addLevelBonus() { JumpScore += 1000L * JumpLives; }

} // namespace voda
