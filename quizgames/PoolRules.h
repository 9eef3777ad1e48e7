#pragma once
// The quiz half of Pool without a window: the deal of six answers per
// question, judging an answer against the clock, the clock itself, what a
// pot scores and the shrinking disc of a ball dropping into its pocket.
#include "quizgames/QuizKit.h"
#include <QByteArray>
#include <vector>

namespace pool {

constexpr int PoolChoiceCount = 6;
constexpr int PoolLeastQuestions = 6;
constexpr int PoolStartClock = 30;
constexpr int PoolMissClock = 15;

// The questions of one game in the order asked: question q is a pair of
// the file not asked before, with its six options (option i stands beside
// pocket i), drawn when the question is first looked at. The texts are
// read from the file's pairs where they lie.
struct PoolDeal {
    quiz::QuizPairs pairs;
    quiz::QuestionRun run;
    int count() const { return run.count(); }
    QByteArray prompt(int q) const { return pairs.prompts[size_t(run.pair(q))]; }
    QByteArray right(int q) const { return pairs.answers[size_t(run.pair(q))]; }
    quiz::Choices optionsOf(int q) const { return run.choices(q); }
    int rightPocket(int q) const { return run.right(q); }
};
// `questions` distinct pairs in the order asked, each with six options
// drawn from every pair of the file; declines with too few questions or too
// few distinct answers (an empty answer never counts: no option can show
// it).
quiz::QuizRefusal PoolDealGame(const quiz::QuizPairs& pairs, int questions, PoolDeal& deal);

enum class PoolAnswer { Right, FirstMiss, SecondMiss };
// The clock still shows 30 until the first miss.
PoolAnswer PoolJudgeAnswer(bool right, int clock);

// One second of play: the clock after the tick; 0 means time is up.
int PoolClockTick(int clock);

// The red ball in the marked pocket scores ten a second left; anywhere
// else, like the white ball in any pocket, costs 100.
int PoolPotScore(bool markedPocket, int clock);
constexpr int PoolWhitePotScore = -100;

// Frame n (from 0) of a ball dropping into its pocket: the disc's size and
// its inset from the pocket's corner; the last frame is hidden at once.
struct PoolDisc {
    double size = 0, inset = 0;
    bool last = false;
};
PoolDisc PoolPotDisc(int n, double s);

// The number shown beside pocket i (1 .. 6 in reading order).
int PoolPocketNumber(int pocket);
// The pocket whose number is shown as n, or -1.
int PoolPocketOfNumber(int n);

// The counter under the table: "3/16".
QByteArray PoolCounterText(int questionIndex, int questionCount);

} // namespace pool
