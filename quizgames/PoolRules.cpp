#include "quizgames/PoolRules.h"
#include "platform/Basic.h"

namespace pool {

quiz::QuizRefusal PoolDealGame(const quiz::QuizPairs& pairs, int questions, PoolDeal& deal) {
    deal = PoolDeal{};
    const quiz::QuizRefusal why =
        quiz::CheckQuizData(pairs.answers, questions, PoolLeastQuestions, PoolChoiceCount);
    if (why != quiz::QuizRefusal::Plays) return why;
    // Asking fresh pairs one by one in a fresh order of their own gives
    // the chances of drawing the questions and then an asking order.
    basic::Random::randomize();
    deal.pairs = pairs;
    deal.run = quiz::QuestionRun(pairs.answers, questions, PoolChoiceCount);
    return why;
}

PoolAnswer PoolJudgeAnswer(bool right, int clock) {
    if (right) return PoolAnswer::Right;
    return clock == PoolStartClock ? PoolAnswer::FirstMiss : PoolAnswer::SecondMiss;
}

int PoolClockTick(int clock) { return clock >= 2 ? clock - 1 : 0; }

int PoolPotScore(bool markedPocket, int clock) { return markedPocket ? 10 * clock : -100; }

PoolDisc PoolPotDisc(int n, double s) {
    // Each frame takes twice the step off the size, the step growing by ten.
    PoolDisc d;
    d.size = (495.0 - 10.0 * n * (n + 1)) * s;
    d.inset = 120.0 * s + 10.0 * n * s;
    d.last = n >= 4;
    return d;
}

namespace {
constexpr int PoolNumbers[6] = {4, 1, 3, 6, 5, 2};
}

int PoolPocketNumber(int pocket) { return pocket >= 0 && pocket < 6 ? PoolNumbers[pocket] : 0; }

int PoolPocketOfNumber(int n) {
    for (int i = 0; i < 6; ++i)
        if (PoolNumbers[i] == n) return i;
    return -1;
}

QByteArray PoolCounterText(int questionIndex, int questionCount) {
    return QByteArray::number(questionIndex + 1) + "/" + QByteArray::number(questionCount);
}

} // namespace pool
