/*
 * Tests the Pelmanism rules engine and its text board layout with Qt Test, mostly through
 * data-driven slots. The helpers build small games with known pairings and replay scripts of
 * prompt and answer clicks. They then render every card's state as one short string, so each row
 * can compare the whole board at once. The click tests cover the either-side and prompt-first
 * attempt orders, exact-text matching, matched-partner lists, and two-player turns and scores. The
 * layout tests check card sizes, overlaps, the divider line and the mark size for 0 to 16 pairs.
 */
#include "boardgames/PelmanismRules.h"
#include "common/TestRegistry.h"
#include <QTest>

namespace boardgames {

namespace {
// Three pairs; prompt card i belongs to answer "a<i>", answer cards lettered
// in the order c, a, b -> values a2, a0, a1.
pelmanism::PelmanismGame pelmanismThree(int players, pelmanism::AttemptOrder order) {
    // Prompt 0 pairs with answer card 1, prompt 1 with answer card 2 and prompt 2 with answer card
    // 0.
    return pelmanism::PelmanismGame({"a0", "a1", "a2"}, {"a2", "a0", "a1"}, players, order);
}
// Four pairs whose answers differ only in letter case, two by two; answer
// cards a0..a3 show "polish", "\xE4rger", "Polish", "\xC4rger".
pelmanism::PelmanismGame pelmanismCased() {
    // One player and either-side order; prompt 0 pairs with answer card 2, 1 with 0, 2 with 3 and
    // 3 with 1.
    return pelmanism::PelmanismGame({"Polish", "polish", "\xC4rger", "\xE4rger"},
                                    {"polish", "\xE4rger", "Polish", "\xC4rger"}, 1,
                                    pelmanism::AttemptOrder::EitherSide);
}
// Runs a click script: "p1" a prompt click, "a0" an answer click.
void pelmanismClicks(pelmanism::PelmanismGame& g, const QList<QByteArray>& script,
                     pelmanism::ClickOutcome* last = nullptr) {
    for (const QByteArray& step : script) {
        // mid(1) drops the side letter, so "a12" means answer card 12.
        const int n = step.mid(1).toInt();
        // Any step that does not start with 'p' counts as an answer click.
        const pelmanism::ClickOutcome o = step[0] == 'p' ? g.clickPrompt(n) : g.clickAnswer(n);
        // Only the outcome of the final click is kept, and an empty script leaves *last as it was.
        if (last) *last = o;
    }
}
QByteArray pelmanismStates(const pelmanism::PelmanismGame& g) {
    // d down, t turned, m matched; prompts, then "|", then answers.
    auto c = [](pelmanism::CardState s) {
        // Any state other than Down or Turned prints as 'm'.
        return s == pelmanism::CardState::Down ? 'd' : s == pelmanism::CardState::Turned ? 't' : 'm';
    };
    QByteArray r;
    // For example, pelmanismThree after p0 then a1 gives "mdd|dmd": prompt 0 and answer card 1 are
    // matched.
    for (int i = 0; i < g.pairs(); ++i) r += c(g.promptState(i));
    r += '|';
    for (int k = 0; k < g.pairs(); ++k) r += c(g.answerState(k));
    return r;
}
} // namespace

// Each slot builds its own game, so no state carries over between rows or slots.
class PelmanismRulesTest : public QObject {
    Q_OBJECT
private slots:
    // Each row holds a click script, the expected state string, the attempts counted and the pairs
    // won by player 0.
    void eitherSideAttempts_data() {
        QTest::addColumn<QList<QByteArray>>("clicks");
        QTest::addColumn<QByteArray>("states");
        QTest::addColumn<int>("attempts");
        QTest::addColumn<int>("won");
        QTest::newRow("prompt first, right") << QList<QByteArray>{"p0", "a1"} << QByteArray("mdd|dmd") << 1 << 1;
        QTest::newRow("answer first, right") << QList<QByteArray>{"a0", "p2"} << QByteArray("ddm|mdd") << 1 << 1;
        // While one card is open, a second card from the same side is ignored and starts no
        // attempt.
        QTest::newRow("second prompt card ignored") << QList<QByteArray>{"p0", "p1"} << QByteArray("tdd|ddd") << 0 << 0;
        QTest::newRow("second answer card ignored") << QList<QByteArray>{"a0", "a1"} << QByteArray("ddd|tdd") << 0 << 0;
        // A miss counts as an attempt but leaves both cards turned until the next click.
        QTest::newRow("wrong pair stays open") << QList<QByteArray>{"p0", "a0"} << QByteArray("tdd|tdd") << 1 << 0;
        // That next click first turns the missed pair down and then acts on its own card, so only
        // p1 ends up turned.
        QTest::newRow("next click turns it back, then its own card")
            << QList<QByteArray>{"p0", "a0", "p1"} << QByteArray("dtd|ddd") << 1 << 0;
        // This holds even when the click lands on a missed card: a0 goes down with p0, then turns
        // up alone.
        QTest::newRow("even one of the two")
            << QList<QByteArray>{"p0", "a0", "a0"} << QByteArray("ddd|tdd") << 1 << 0;
        // Clicking the matched p0 and a1 while the p1/a0 miss is open neither closes the miss nor
        // adds an attempt, so attempts stay at 2.
        QTest::newRow("a matched card changes nothing, the wrong pair stays")
            << QList<QByteArray>{"p0", "a1", "p1", "a0", "p0", "a1"} << QByteArray("mtd|tmd") << 2 << 1;
        // The p0 click turns the miss down and reopens p0, a1 then matches it, and p1 with a2
        // makes the third attempt.
        QTest::newRow("a card matched after a miss is never turned down")
            << QList<QByteArray>{"p0", "a0", "p0", "a1", "p1", "a2"} << QByteArray("mmd|dmm") << 3 << 2;
        QTest::newRow("all pairs") << QList<QByteArray>{"p0", "a1", "a2", "p1", "p2", "a0"} << QByteArray("mmm|mmm") << 3
                                   << 3;
    }
    void eitherSideAttempts() {
        QFETCH(QList<QByteArray>, clicks);
        QFETCH(QByteArray, states);
        QFETCH(int, attempts);
        QFETCH(int, won);
        // There is one player, so currentPlayer must stay 0 whatever the script.
        auto g = pelmanismThree(1, pelmanism::AttemptOrder::EitherSide);
        pelmanismClicks(g, clicks);
        QCOMPARE(pelmanismStates(g), states);
        QCOMPARE(g.attempts(), attempts);
        QCOMPARE(g.pairsWon(0), won);
        // Pairs left must always equal 3 minus the pairs won.
        QCOMPARE(g.pairsLeft(), 3 - won);
        QCOMPARE(g.currentPlayer(), 0);
    }

    // In prompt-first order an attempt must open with a prompt card, which sounds; the columns
    // give the last click's playSound and stopSound flags.
    void soundFirstAttempts_data() {
        QTest::addColumn<QList<QByteArray>>("clicks");
        QTest::addColumn<QByteArray>("states");
        QTest::addColumn<bool>("play");
        QTest::addColumn<bool>("stop");
        QTest::newRow("a text card first does nothing") << QList<QByteArray>{"a1"} << QByteArray("ddd|ddd") << false << false;
        QTest::newRow("a sound card plays") << QList<QByteArray>{"p0"} << QByteArray("tdd|ddd") << true << false;
        QTest::newRow("a second click replays") << QList<QByteArray>{"p0", "p0"} << QByteArray("tdd|ddd") << true << false;
        // An ignored click reports no playSound, so the sound of p0 is not restarted.
        QTest::newRow("another sound card is ignored") << QList<QByteArray>{"p0", "p1"} << QByteArray("tdd|ddd") << false
                                                        << false;
        QTest::newRow("right stops the sound") << QList<QByteArray>{"p0", "a1"} << QByteArray("mdd|dmd") << false << true;
        QTest::newRow("wrong: the sound plays on") << QList<QByteArray>{"p0", "a0"} << QByteArray("tdd|tdd") << false
                                                   << false;
        // After a miss an answer click is ignored: both cards stay turned and neither flag is set.
        QTest::newRow("wrong, then a text card: nothing")
            << QList<QByteArray>{"p0", "a0", "a2"} << QByteArray("tdd|tdd") << false << false;
        // A prompt click after a miss turns the pair down, stops the old sound and plays the new
        // one, so both flags are set on one outcome.
        QTest::newRow("wrong, then a sound card: back, stop, play")
            << QList<QByteArray>{"p0", "a0", "p0"} << QByteArray("tdd|ddd") << true << true;
    }
    void soundFirstAttempts() {
        QFETCH(QList<QByteArray>, clicks);
        QFETCH(QByteArray, states);
        QFETCH(bool, play);
        QFETCH(bool, stop);
        auto g = pelmanismThree(1, pelmanism::AttemptOrder::PromptFirst);
        pelmanism::ClickOutcome last;
        pelmanismClicks(g, clicks, &last);
        QCOMPARE(pelmanismStates(g), states);
        QCOMPARE(last.playSound, play);
        QCOMPARE(last.stopSound, stop);
    }

    // This game has one player and either-side order.
    void equalAnswersAreInterchangeable() {
        // Prompts 0 and 1 share the answer "same"; either answer card serves.
        pelmanism::PelmanismGame g({"same", "same", "x"}, {"x", "same", "same"}, 1, pelmanism::AttemptOrder::EitherSide);
        QVERIFY(g.clickPrompt(0).ignored == false);
        QVERIFY(g.clickAnswer(2).right);
        // Answer card 1 is reported as the turned answer, and prompt 1 then takes it because both
        // carry "same".
        QVERIFY(g.clickAnswer(1).turnedAnswer == 1);
        QVERIFY(g.clickPrompt(1).right);
        // The partner list holds every matched card of the same text on the other side, in index
        // order: answer cards 1 and 2 for prompt 0.
        QCOMPARE(g.matchedPartnersOfPrompt(0), (std::vector<int>{1, 2}));
        QCOMPARE(g.matchedPartnersOfAnswer(1), (std::vector<int>{0, 1}));
        QVERIFY(g.matchedPartnersOfPrompt(2).empty());     // not matched
    }

    // Answers are compared exactly, letter case and all (the texts are in
    // the file's code page: "\xC4rger" and "\xE4rger" differ as "Polish" and
    // "polish" do): each answer card pairs with the prompts of its own text.
    void answersMatchExactly_data() {
        QTest::addColumn<QList<QByteArray>>("clicks");
        QTest::addColumn<QByteArray>("states");
        QTest::addColumn<int>("won");
        // Prompt 0 is "Polish" and answer card 0 is "polish", so this is a miss and both stay
        // turned.
        QTest::newRow("Polish is not polish") << QList<QByteArray>{"p0", "a0"} << QByteArray("tddd|tddd") << 0;
        QTest::newRow("polish is not Polish") << QList<QByteArray>{"a2", "p1"} << QByteArray("dtdd|ddtd") << 0;
        QTest::newRow("Polish is Polish") << QList<QByteArray>{"p0", "a2"} << QByteArray("mddd|ddmd") << 1;
        QTest::newRow("polish is polish") << QList<QByteArray>{"a0", "p1"} << QByteArray("dmdd|mddd") << 1;
        // Prompt 2 and answer card 1 differ only in their first byte and miss; prompt 3 has answer
        // card 1's exact bytes and matches.
        QTest::newRow("capital umlaut is not small") << QList<QByteArray>{"p2", "a1"} << QByteArray("ddtd|dtdd") << 0;
        QTest::newRow("small umlaut is small") << QList<QByteArray>{"p3", "a1"} << QByteArray("dddm|dmdd") << 1;
    }
    void answersMatchExactly() {
        QFETCH(QList<QByteArray>, clicks);
        QFETCH(QByteArray, states);
        QFETCH(int, won);
        auto g = pelmanismCased();
        pelmanismClicks(g, clicks);
        QCOMPARE(pelmanismStates(g), states);
        QCOMPARE(g.pairsWon(0), won);
    }

    // Holding a matched card shows the partners of its own text only.
    void matchedPartnersMatchExactly() {
        auto g = pelmanismCased();
        // Matches 0–2, 1–0, 2–3 and 3–1 in turn, so every pair is won after four attempts.
        pelmanismClicks(g, {"p0", "a2", "p1", "a0", "p2", "a3", "p3", "a1"});
        QVERIFY(g.finished());
        // Each list holds a single card, even though another matched card differs from it only in
        // case.
        QCOMPARE(g.matchedPartnersOfPrompt(0), std::vector<int>{2});
        QCOMPARE(g.matchedPartnersOfPrompt(1), std::vector<int>{0});
        QCOMPARE(g.matchedPartnersOfPrompt(3), std::vector<int>{1});
        QCOMPARE(g.matchedPartnersOfAnswer(2), std::vector<int>{0});
        QCOMPARE(g.matchedPartnersOfAnswer(3), std::vector<int>{2});
    }

    // Two players alternate in either-side order.
    void twoPlayersTakeTurnsAndScore() {
        auto g = pelmanismThree(2, pelmanism::AttemptOrder::EitherSide);
        QCOMPARE(g.currentPlayer(), 0);
        pelmanism::ClickOutcome o;
        pelmanismClicks(g, {"p0", "a1"}, &o);                // A right
        QCOMPARE(o.finder, 0);
        QCOMPARE(g.currentPlayer(), 1);                      // passes after a right pair too
        pelmanismClicks(g, {"p1", "a0"}, &o);                // B wrong
        QVERIFY(!o.right);
        QCOMPARE(g.currentPlayer(), 0);
        pelmanismClicks(g, {"p1"});                          // an open attempt keeps the turn
        QCOMPARE(g.currentPlayer(), 0);
        pelmanismClicks(g, {"a2"}, &o);                      // A right
        // The prompt belongs to the player who completed its pair.
        QCOMPARE(g.promptOwner(1), 0);
        pelmanismClicks(g, {"p2", "a0"}, &o);                // B right
        QCOMPARE(g.answerOwner(0), 1);
        QCOMPARE(g.pairsWon(0), 2);
        QCOMPARE(g.pairsWon(1), 1);
        // Four attempts: three right and one wrong; the p1 click after the miss opens the fourth.
        QCOMPARE(g.attempts(), 4);
        QVERIFY(g.finished());
        // Once the game is finished, every click reports ignored.
        QVERIFY(g.clickPrompt(0).ignored && g.clickAnswer(2).ignored);
    }

    // Each row holds a pair count, the width the cards may fill (10800 for one player, 9840 for
    // two), the expected column flag and the first card's width and height.
    void textBoardLayouts_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("area");
        QTest::addColumn<bool>("columns");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::newRow("16, one player") << 16 << 10800.0 << false << 2700.0 << 855.0;
        QTest::newRow("16, two players") << 16 << 9840.0 << false << 2460.0 << 855.0;
        QTest::newRow("12") << 12 << 10800.0 << false << 3600.0 << 855.0;
        QTest::newRow("12, two players") << 12 << 9840.0 << false << 3270.0 << 855.0;
        QTest::newRow("8") << 8 << 10800.0 << false << 5400.0 << 855.0;
        QTest::newRow("8, two players") << 8 << 9840.0 << false << 4920.0 << 855.0;
        // Seven pairs or fewer stand in two columns; eight or more, nine included, stand in rows.
        QTest::newRow("7") << 7 << 10800.0 << true << 5280.0 << 1005.0;
        QTest::newRow("7, two players") << 7 << 9840.0 << true << 4800.0 << 1005.0;
        QTest::newRow("2") << 2 << 10800.0 << true << 5280.0 << 3540.0;
        QTest::newRow("5") << 5 << 10800.0 << true << 5280.0 << 1410.0;
        QTest::newRow("9") << 9 << 10800.0 << false << 3600.0 << 1140.0;
    }
    void textBoardLayouts() {
        QFETCH(int, n);
        QFETCH(double, area);
        QFETCH(bool, columns);
        QFETCH(double, width);
        QFETCH(double, height);
        // 7080 is the board height; every answer card's bottom must end within 240 of it.
        const pelmanism::TextBoardLayout l = pelmanism::LayTextBoard(n, area, 7080);
        QCOMPARE(l.columns, columns);
        QCOMPARE(int(l.prompts.size()), n);
        QCOMPARE(l.prompts[0].width, width);
        QCOMPARE(l.prompts[0].height, height);
        // The text area is 120 narrower than its card.
        QCOMPARE(l.cardTextWidth, width - 120);
        // Neighbours overlap by 15; nothing leaves the board.
        if (columns) {
            QCOMPARE(l.prompts[1].top - l.prompts[0].top, height - 15);
            // In columns the answer column starts at width + 480, and the divider sits 120 to its
            // left at width + 360.
            QCOMPARE(l.answers[0].left, width + 480);
            QCOMPARE(l.line.x1, width + 360);
        } else {
            QCOMPARE(l.prompts[1].left - l.prompts[0].left, width - 15);
            // In rows the divider runs between the bottom of the last prompt card and the top of
            // the first answer card.
            QVERIFY(l.line.y1 < l.answers[0].top && l.line.y1 > l.prompts.back().top + l.prompts.back().height);
        }
        for (const auto& b : l.answers) QVERIFY(b.top + b.height <= 7080 + 240);
        // The mark size drops by one point per pair: 16 pairs get 15 points and 2 pairs get 29.
        QVERIFY(pelmanism::MarkPoints(n) == 31 - n);
    }

    void sixteenPairsStandInTwoBlocks() {
        const pelmanism::TextBoardLayout l = pelmanism::LayTextBoard(16, 10800, 7080);
        QCOMPARE(l.perRow, 4);
        // Prompt rows start at 300 and step by 840, which is 855 less the 15 overlap. The last row
        // therefore ends at 300 + 3*840 + 855 = 3675, above the line at 3780 and the answers at
        // 3900.
        QCOMPARE(l.prompts[0].top, 300.0);
        QCOMPARE(l.answers[0].top, 3900.0);
        QCOMPARE(l.line.y1, 3780.0);
        // The line ends at the right edge of the fourth card: 240 + 3*2685 + 2700 = 10995.
        QCOMPARE(l.line.x2, 240 + 3 * 2685.0 + 2700);
        QCOMPARE(l.prompts[15].left, 240 + 3 * 2685.0);
        QCOMPARE(l.prompts[15].top, 300 + 3 * 840.0);
        // One pair: a prompt card above an answer card across the area.
        const pelmanism::TextBoardLayout one = pelmanism::LayTextBoard(1, 10800, 7080);
        QCOMPARE(int(one.prompts.size()), 1);
        QVERIFY(one.prompts[0].top + one.prompts[0].height < one.answers[0].top);
        QCOMPARE(one.prompts[0].width, one.answers[0].width);
        // Zero pairs lays out no prompt cards at all.
        QVERIFY(pelmanism::LayTextBoard(0, 10800, 7080).prompts.empty());
    }
};

QL_REGISTER_TEST(PelmanismRulesTest)

} // namespace boardgames

#include "PelmanismRulesTest.moc"
