#include "common/TestRegistry.h"
#include "platform/Basic.h"
#include "quizgames/FootballRules.h"
#include <QTest>
#include <cmath>
#include <set>

using namespace football;

class FootballRulesTest : public QObject {
    Q_OBJECT
private slots:
    // The pass table by lines of the team; the long ball from midfield to
    // the striker is harder only at kick-off.
    void passTable_data() {
        QTest::addColumn<int>("holder");
        QTest::addColumn<int>("receiver");
        QTest::addColumn<bool>("kickOff");
        QTest::addColumn<int>("chance");
        QTest::newRow("keeper to defender") << 0 << 2 << false << 90;
        QTest::newRow("keeper to midfield") << 0 << 6 << false << 50;
        QTest::newRow("keeper to forward") << 0 << 7 << false << 25;
        QTest::newRow("keeper to striker") << 0 << 10 << false << 10;
        QTest::newRow("defender to keeper") << 3 << 0 << false << 90;
        QTest::newRow("defender to forward") << 1 << 9 << false << 50;
        QTest::newRow("defender to striker") << 2 << 10 << false << 25;
        QTest::newRow("midfield to keeper") << 4 << 0 << false << 50;
        QTest::newRow("midfield to forward") << 6 << 8 << false << 90;
        QTest::newRow("kick-off long ball") << 5 << 10 << true << 20;
        QTest::newRow("long ball after kick-off") << 5 << 10 << false << 50;
        QTest::newRow("kick-off short pass keeps its chance") << 5 << 6 << true << 90;
        QTest::newRow("forward to keeper") << 8 << 0 << false << 25;
        QTest::newRow("forward to defender") << 7 << 3 << false << 50;
        QTest::newRow("striker to keeper") << 10 << 0 << false << 10;
        QTest::newRow("striker to defender") << 10 << 1 << false << 25;
        QTest::newRow("striker to midfield") << 10 << 4 << false << 50;
        QTest::newRow("striker to forward") << 10 << 9 << false << 90;
    }
    void passTable() {
        QFETCH(int, holder);
        QFETCH(int, receiver);
        QFETCH(bool, kickOff);
        QFETCH(int, chance);
        QCOMPARE(PassChance(holder, receiver, kickOff), chance);
    }

    // Over many seeded passes the share that arrives matches the table,
    // and every interception lands at the opponent 10 - k.
    void seededPassesArriveAtTheirChance_data() {
        QTest::addColumn<int>("holder");
        QTest::addColumn<int>("receiver");
        QTest::addColumn<bool>("kickOff");
        QTest::newRow("kick-off to striker") << 5 << 10 << true;
        QTest::newRow("midfield to striker") << 5 << 10 << false;
        QTest::newRow("keeper to striker") << 0 << 10 << false;
        QTest::newRow("short pass") << 2 << 3 << false;
    }
    void seededPassesArriveAtTheirChance() {
        QFETCH(int, holder);
        QFETCH(int, receiver);
        QFETCH(bool, kickOff);
        basic::Random::seed(2024);
        const int n = 20000;
        int arrived = 0;
        for (int i = 0; i < n; ++i) {
            const PassOutcome o = DrawPass(holder, receiver, kickOff);
            QCOMPARE(o.receiver, o.intercepted ? 10 - receiver : receiver);
            if (!o.intercepted) ++arrived;
        }
        const double share = 100.0 * arrived / n;
        QVERIFY2(std::fabs(share - PassChance(holder, receiver, kickOff)) < 1.5, qPrintable(QString::number(share)));
        // The same seed plays the same passes.
        basic::Random::seed(77);
        std::vector<int> first;
        for (int i = 0; i < 50; ++i) first.push_back(DrawPass(holder, receiver, kickOff).receiver);
        basic::Random::seed(77);
        for (int i = 0; i < 50; ++i) QCOMPARE(DrawPass(holder, receiver, kickOff).receiver, first[size_t(i)]);
    }

    // Shots: 2, 10, 25, 50, 90 per cent by the shooter's line; the misses
    // go wide below, wide above or to the keeper in about equal shares.
    void seededShots_data() {
        QTest::addColumn<int>("shooter");
        QTest::addColumn<int>("chance");
        QTest::newRow("keeper") << 0 << 2;
        QTest::newRow("defender") << 3 << 10;
        QTest::newRow("midfield") << 4 << 25;
        QTest::newRow("forward") << 9 << 50;
        QTest::newRow("striker") << 10 << 90;
    }
    void seededShots() {
        QFETCH(int, shooter);
        QFETCH(int, chance);
        QCOMPARE(ShotChance(shooter), chance);
        basic::Random::seed(99);
        const int n = 30000;
        int counts[4] = {0, 0, 0, 0};
        for (int i = 0; i < n; ++i) ++counts[int(DrawShot(shooter).result)];
        QVERIFY(std::fabs(100.0 * counts[int(ShotResult::Goal)] / n - chance) < 1.5);
        const int misses = n - counts[int(ShotResult::Goal)];
        for (ShotResult r : {ShotResult::WideBelow, ShotResult::WideAbove, ShotResult::Saved})
            QVERIFY(std::fabs(double(counts[int(r)]) / misses - 1.0 / 3) < 0.05);
    }

    // Ten ticks of the rounded tenth (halves to even), the last one exactly
    // on the target whatever the rounding left over.
    void flightLandsOnTarget_data() {
        QTest::addColumn<double>("fromX");
        QTest::addColumn<double>("fromY");
        QTest::addColumn<double>("toX");
        QTest::addColumn<double>("toY");
        QTest::addColumn<double>("stepX");
        QTest::addColumn<double>("stepY");
        QTest::newRow("pass right and down") << 5600.0 << 3630.0 << 8920.0 << 5550.0 << 332.0 << 192.0;
        QTest::newRow("halves to even") << 1000.0 << 1000.0 << 1025.0 << 965.0 << 2.0 << -4.0;
        QTest::newRow("back to the left") << 9000.0 << 2000.0 << 1440.0 << 2790.0 << -756.0 << 79.0;
        QTest::newRow("standing still") << 500.0 << 500.0 << 500.0 << 500.0 << 0.0 << 0.0;
    }
    void flightLandsOnTarget() {
        QFETCH(double, fromX);
        QFETCH(double, fromY);
        QFETCH(double, toX);
        QFETCH(double, toY);
        QFETCH(double, stepX);
        QFETCH(double, stepY);
        Flight f = LaunchFlight(fromX, fromY, toX, toY);
        QCOMPARE(f.stepX, stepX);
        QCOMPARE(f.stepY, stepY);
        double x = fromX, y = fromY;
        for (int i = 1; i < FlightTicks; ++i) {
            QVERIFY(!FlightTick(f, x, y));
            QCOMPARE(x, fromX + i * stepX);
            QCOMPARE(y, fromY + i * stepY);
        }
        QVERIFY(FlightTick(f, x, y));
        QCOMPARE(x, toX);
        QCOMPARE(y, toY);
    }

    // A pass ticks every 50 ms; a shot by its length across the pitch.
    void flightIntervals() {
        const Flight shot = LaunchFlight(10040, 3990, 11340, 3400);
        QCOMPARE(FlightInterval(shot, -1), 11);   // 1300 / 120 = 10.8
        QCOMPARE(FlightInterval(shot, -2), 11);
        QCOMPARE(FlightInterval(shot, 4), 50);
        const Flight longShot = LaunchFlight(920, 3630, 11340, 3400);
        QCOMPARE(FlightInterval(longShot, -1), 87);  // 10420 / 120 = 86.8
        // A shot with hardly any sideways run still ticks rather than stop.
        QVERIFY(FlightInterval(LaunchFlight(11300, 1000, 11340, 3400), -1) >= 1);
    }

    // A relayout in mid-flight: the design state taken at scale 1 and the
    // flight rebuilt at 1.6 with an offset lands beside the rescaled target.
    void flightRescaled() {
        Flight f = LaunchFlight(5600, 3630, 8920, 5550);
        double x = 5600, y = 3630;
        for (int i = 0; i < 4; ++i) FlightTick(f, x, y);
        const FlightDesign d = DesignOf(f, 1.0, 0);
        const double s = 1.6, x0 = 300;
        x = x0 + x * s;
        y = y * s;
        Rescale(f, d, s, x0);
        QCOMPARE(f.stepX, 332 * s);
        QCOMPARE(f.stepCount, 4);
        while (!FlightTick(f, x, y)) {
        }
        QCOMPARE(f.stepCount, 10);
        QCOMPARE(x, x0 + 8920 * s);
        QCOMPARE(y, 5550 * s);
    }

    // The ball lies right of a blue player's feet and left of a red one's.
    void ballBesideAPlayer() {
        const Point blue = BallBeside(Side::Blue, 5280, 3480, 1);
        QCOMPARE(blue.x, 5600.0);
        QCOMPARE(blue.y, 3630.0);
        const Point red = BallBeside(Side::Red, 6000, 2880, 2);
        QCOMPARE(red.x, 5520.0);
        QCOMPARE(red.y, 3180.0);
    }

    // Pairs are asked in random cycles: each cycle asks every pair once.
    void questionCyclesWithoutRepeats_data() {
        QTest::addColumn<int>("pairs");
        QTest::newRow("one pair") << 1;
        QTest::newRow("five pairs") << 5;
        QTest::newRow("fourteen pairs") << 14;
    }
    void questionCyclesWithoutRepeats() {
        QFETCH(int, pairs);
        basic::Random::seed(5);
        QuestionDeck deck(pairs);
        std::vector<std::vector<int>> cycles;
        for (int c = 0; c < 4; ++c) {
            std::vector<int> cycle;
            for (int i = 0; i < pairs; ++i) cycle.push_back(deck.NextQuestion());
            std::set<int> distinct(cycle.begin(), cycle.end());
            QCOMPARE(int(distinct.size()), pairs);
            QVERIFY(*distinct.begin() >= 0 && *distinct.rbegin() < pairs);
            cycles.push_back(cycle);
        }
        // The order is drawn afresh for each cycle.
        if (pairs >= 5) QVERIFY(cycles[0] != cycles[1] || cycles[1] != cycles[2]);
    }

    // min(12, pairs) slots of distinct pairs, the pair's own answer among
    // them at the slot drawn for it.
    void slotsHoldDistinctPairs_data() {
        QTest::addColumn<int>("pairs");
        QTest::addColumn<int>("slotCount");
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("five") << 5 << 5;
        QTest::newRow("twelve") << 12 << 12;
        QTest::newRow("fourteen") << 14 << 12;
        QTest::newRow("forty") << 40 << 12;
    }
    void slotsHoldDistinctPairs() {
        QFETCH(int, pairs);
        QFETCH(int, slotCount);
        std::vector<QByteArray> answers;
        for (int i = 0; i < pairs; ++i) answers.push_back("answer" + QByteArray::number(i));
        basic::Random::seed(11);
        std::set<int> rightPlaces;
        for (int q = 0; q < pairs; ++q) {
            const Slots s = DrawSlots(answers, q);
            QCOMPARE(int(s.choices.size()), slotCount);
            QCOMPARE(s.choices[size_t(s.right)], answers[size_t(q)]);
            QCOMPARE(int(std::set<QByteArray>(s.choices.begin(), s.choices.end()).size()), slotCount);
            rightPlaces.insert(s.right);
        }
        if (pairs >= 12) QVERIFY(rightPlaces.size() > 3);
        if (pairs == slotCount) {
            // Every pair's answer is offered.
            const Slots s = DrawSlots(answers, 0);
            QCOMPARE(std::set<QByteArray>(s.choices.begin(), s.choices.end()),
                     std::set<QByteArray>(answers.begin(), answers.end()));
        }
    }

    // The slots are shuffled afresh for every question, even when the
    // answers offered are always the same five.
    void slotOrderChangesFromQuestionToQuestion() {
        const std::vector<QByteArray> answers = {"a", "b", "c", "d", "e"};
        basic::Random::seed(8);
        std::set<std::vector<QByteArray>> orders;
        for (int i = 0; i < 30; ++i) orders.insert(DrawSlots(answers, i % 5).choices);
        QVERIFY(orders.size() > 15);
    }

    // Two pairs with the same answer: both slots carry the text, and a
    // judge by text takes either.
    void sharedAnswersAreBothRight() {
        const std::vector<QByteArray> answers = {"chien", "chien", "chat", "maison", "pain"};
        basic::Random::seed(3);
        const Slots s = DrawSlots(answers, 0);
        QCOMPARE(int(std::count(s.choices.begin(), s.choices.end(), QByteArray("chien"))), 2);
        int right = 0;
        for (const QByteArray& c : s.choices) right += IsRightAnswer(c, answers[0]) ? 1 : 0;
        QCOMPARE(right, 2);
        QVERIFY(!IsRightAnswer("Chien", "chien"));
    }

    // The answer clock: its interval by difficulty, so time up after 13
    // intervals; the hand runs once round a circle of about 600.
    void answerClockByDifficulty_data() {
        QTest::addColumn<int>("difficulty");
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("timeUpMs");
        QTest::newRow("1") << 1 << 1000 << 13000;
        QTest::newRow("2") << 2 << 800 << 10400;
        QTest::newRow("3") << 3 << 600 << 7800;
        QTest::newRow("4") << 4 << 400 << 5200;
        QTest::newRow("5") << 5 << 200 << 2600;
    }
    void answerClockByDifficulty() {
        QFETCH(int, difficulty);
        QFETCH(int, interval);
        QFETCH(int, timeUpMs);
        QCOMPARE(AnswerClockInterval(difficulty), interval);
        QCOMPARE((TimeUpStep + 1) * AnswerClockInterval(difficulty), timeUpMs);
    }
    void answerClockHandGoesRound() {
        double x = 0, y = -600;
        double lastAngle = -M_PI / 2;
        for (int step = 1; step <= TimeUpStep; ++step) {
            const Point o = HandOffset(step);
            x += o.x;
            y += o.y;
            QVERIFY(std::fabs(std::hypot(x, y) - 600) < 6);
            double angle = std::atan2(y, x);
            while (angle <= lastAngle) angle += 2 * M_PI;
            QVERIFY(angle - lastAngle < M_PI / 4);   // clockwise on the screen, small steps
            lastAngle = angle;
        }
        QCOMPARE(x, 0.0);
        QCOMPARE(y, -600.0);
    }

    void matchClockText_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("ten minutes") << 600 << QByteArray("10:00");
        QTest::newRow("five minutes") << 300 << QByteArray("05:00");
        QTest::newRow("a minute and one") << 61 << QByteArray("01:01");
        QTest::newRow("under a minute") << 59 << QByteArray("00:59");
        QTest::newRow("single seconds") << 9 << QByteArray("00:09");
        QTest::newRow("the end") << 0 << QByteArray("00:00");
    }
    void matchClockText() {
        QFETCH(int, seconds);
        QFETCH(QByteArray, text);
        QCOMPARE(MatchClockText(seconds), text);
    }

    // Celebrations: neighbours jump in opposite directions and every player
    // is back in place after an even number of ticks.
    void jumpingComesBack() {
        for (int player = 0; player <= 10; ++player) {
            int y = 0;
            for (int tick = 1; tick <= 30; ++tick) {
                y += JumpOffset(tick, player);
                QCOMPARE(std::abs(y), tick % 2 == 0 ? 0 : 60);
            }
            QCOMPARE(JumpOffset(1, player), player % 2 == 0 ? -60 : 60);
        }
        QCOMPARE(Leader(2, 1), Side::Blue);
        QCOMPARE(Leader(0, 3), Side::Red);
        QCOMPARE(Leader(2, 2), Side::None);
    }

    void optionArrowsStayInRange() {
        QCOMPARE(StepOption(10, 1), 10);
        QCOMPARE(StepOption(9, 1), 10);
        QCOMPARE(StepOption(1, -1), 1);
        QCOMPARE(StepOption(2, -1), 1);
        QCOMPARE(StepDifficulty(5, 1), 5);
        QCOMPARE(StepDifficulty(4, 1), 5);
        QCOMPARE(StepDifficulty(1, -1), 1);
    }

    // The picture slots of a picture-and-sound question: columns and rows
    // by the number of slots, never overlapping, and below the prompt.
    void pictureGridsByCount_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("s");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::newRow("12") << 12 << 1.0 << 3 << 4;
        QTest::newRow("10") << 10 << 1.0 << 3 << 4;
        QTest::newRow("9") << 9 << 1.0 << 3 << 3;
        QTest::newRow("7 scaled") << 7 << 1.4 << 3 << 3;
        QTest::newRow("6") << 6 << 1.0 << 2 << 3;
        QTest::newRow("5") << 5 << 1.0 << 2 << 3;
        QTest::newRow("4") << 4 << 1.0 << 2 << 2;
        QTest::newRow("3") << 3 << 1.0 << 1 << 3;
        QTest::newRow("2 scaled") << 2 << 1.4 << 1 << 2;
        QTest::newRow("1") << 1 << 1.0 << 1 << 1;
    }
    void pictureGridsByCount() {
        QFETCH(int, n);
        QFETCH(double, s);
        QFETCH(int, columns);
        QFETCH(int, rows);
        const double x0 = 200;
        const double restartTop = 7200 * s;
        const double available = restartTop - 1440 * s;
        const double playLeft = x0 + 3240 * s, playWidth = 5415 * s;
        std::vector<Box> boxes;
        std::set<long long> lefts, tops;
        for (int i = 0; i < n; ++i) {
            const Box design{3360.0 + (i % 3) * 1800, 1440.0 + (i / 3) * 1560, 1455, 1215};
            const Box b = PictureSlotBox(n, i, s, x0, available, design, playLeft, playWidth);
            QVERIFY(b.width > 0 && b.height > 0);
            QVERIFY(b.top >= 1440 * s - 1);
            // Within the panel's middle, between the big players.
            QVERIFY(b.left >= x0 + 2535 * s && b.left + b.width <= x0 + 9360 * s);
            if (n <= 9) QVERIFY2(b.top + b.height <= restartTop + 1, qPrintable(QString::number(i)));
            lefts.insert(std::llround(b.left));
            tops.insert(std::llround(b.top));
            boxes.push_back(b);
        }
        QCOMPARE(int(lefts.size()), columns);
        QCOMPARE(int(tops.size()), rows);
        for (size_t a = 0; a < boxes.size(); ++a)
            for (size_t b = a + 1; b < boxes.size(); ++b) {
                const Box& p = boxes[a];
                const Box& q = boxes[b];
                const bool apart = p.left + p.width <= q.left || q.left + q.width <= p.left ||
                                   p.top + p.height <= q.top || q.top + q.height <= p.top;
                QVERIFY2(apart, qPrintable(QString("%1 and %2").arg(a).arg(b)));
            }
        if (n == 2 || n == 3) {
            // Squares centred under the Play button.
            for (const Box& b : boxes) {
                QCOMPARE(b.width, b.height);
                QVERIFY(std::fabs(b.left + b.width / 2 - (playLeft + playWidth / 2)) < 1);
            }
        }
    }

    // The text rows share the height between the list's top and Return.
    void textRowHeights() {
        QCOMPARE(TextRowHeight(7680, 1440, 12, 1), 410);
        QCOMPARE(TextRowHeight(7680, 1440, 5, 1), 1152);
        // The last row ends a gap above Return.
        for (int n : {1, 3, 7, 12}) {
            const int h = TextRowHeight(7680, 1215, n, 1);
            QVERIFY(std::fabs(1215 + n * (h + 120) - 120 - 7680) <= n);
        }
    }
};

QL_REGISTER_TEST(FootballRulesTest)
#include "FootballRulesTest.moc"
