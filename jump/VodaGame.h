#pragma once
// One level of the platform game without a window: the world (VodaEngine),
// the deck, answering by touching oxygen boxes, scoring, the progress, the
// level end and the loss of lives. The carried state lives in the module
// variables of JumpState.h. A view (the form) is told what to show.
#include "jump/VodaEngine.h"
#include "shell/JumpState.h"
#include "shell/StateLists.h"

namespace voda {

class GameView {
public:
    virtual ~GameView() = default;
    virtual void questionShown(int question) { (void)question; }
    virtual void markLit(int mark) { (void)mark; }
    virtual void scoreChanged() {}
    // The level is complete: stop the timers and show the box (modal).
    virtual void levelEnded() {}
    // Level 5: a stage ended (marks dark, score shown, timers stopped, box
    // with the finished number, timers started, caption the next number).
    virtual void stageEnded(int finishedNumber) { (void)finishedNumber; }
};

class Game {
public:
    Game() = default;
    Game(const LevelMap& map, const LevelValues& values, int kindCode, int itemCount);

    Engine world;
    // The choices of the questions dealt so far: a question's choices are
    // dealt when it is first asked.
    DealtChoices LevelChoices;
    OrderList LevelOrder;
    int LevelPosition = 0;
    bool LevelComplete = false;
    int TouchedBoxIndex = -1;
    int RepeatLevelNumber = 6;
    GameView* view = nullptr;

    // The file the game plays: its kind and number of pairs.
    void setPairs(int kindCode, int itemCount) { kindCode_ = kindCode, itemCount_ = itemCount; }
    int kindCode() const { return kindCode_; }
    int itemCount() const { return itemCount_; }
    const LevelValues& values() const { return world.values(); }

    // Level 1: answers, the check of four different answers (false: decline),
    // questions, the order, lives 3 and score 0; no choices yet.
    bool buildDeck();
    // Level 1: the first question, dealt, and its eight boxes.
    void showFirstQuestion();
    // Later levels: the deck, order and position the level before left.
    void takeOverDeck();

    int currentQuestion() const;
    // Deals the current question's choices unless it has them: a question
    // is dealt when it is first asked.
    void dealCurrentQuestion();
    // The text of choice c of question q, as shown and judged; empty when
    // q has not been dealt.
    QByteArray choiceText(int choice, int q) const;
    // The choice c of the current question; right when it equals the answer.
    bool isRight(int choice) const;
    // The answer routine for the touched box's choice.
    void answer(int choice);
    void nextQuestion();
    // The 50 ms scan of the boxes in index order; true when the level ended
    // (the form then unloads and the scan stops).
    bool answerTick();

    enum class LifeLost { GameOver, PlayOn };
    // A life goes: the man stops walking and stands.
    LifeLost loseLife();
    // The bonus that the unload of a completed level adds.
    static void addLevelBonus();

private:
    void placeBoxes(bool refuse);
    void showQuestion();
    void reshuffle();

    int kindCode_ = 1001;
    int itemCount_ = 0;
};

} // namespace voda
