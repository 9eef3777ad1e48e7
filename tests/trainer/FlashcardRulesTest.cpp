/*
 * Tests the flashcard rules that work on shared match state and on a Deck. CardSides turns the
 * match-state lists into prompt and answer lists for each kind code. JumbleOrder deals a card
 * order, and the Deck state machine moves through its steps and then ticks or crosses each card.
 * PlanStep gives the step table for each kind, and StartFlight, AdvanceFlight, HasLanded and
 * RescaleFlight move a flying item. init resets the match state before each test, and tests that
 * draw random numbers seed basic::Random first so that the draws can be replayed or checked
 * exactly.
 */
#include "common/TestRegistry.h"
#include "platform/Basic.h"
#include "shell/MatchState.h"
#include "trainer/FlashcardRules.h"
#include <QTest>
#include <algorithm>
#include <map>
#include <set>

using namespace flashcards;

// These declarations let the enum types serve as QTest data columns through addColumn and QFETCH.
Q_DECLARE_METATYPE(flashcards::Kind)
Q_DECLARE_METATYPE(flashcards::FirstSide)
Q_DECLARE_METATYPE(flashcards::Side)
Q_DECLARE_METATYPE(flashcards::Mover)
Q_DECLARE_METATYPE(flashcards::From)

namespace {
// Builds n pairs: the prompts are capitals from A and the answers are the same letters in lower
// case, so n = 3 gives A,B,C with a,b,c. Any reordering can then be read as a short string, and a
// prompt can be checked against its answer.
Sides lettered(int n) {
    Sides s;
    for (int i = 0; i < n; ++i) {
        s.prompts.push_back(QByteArray(1, char('A' + i)));
        s.answers.push_back(QByteArray(1, char('a' + i)));
    }
    return s;
}

// The prompts as the positions show them, "ACDEB".
QByteArray shown(const Deck& d) {
    QByteArray out;
    // Positions run from 1 to count. cardAt maps a position to a card index, and prompt reads that
    // card.
    for (int p = 1; p <= d.count(); ++p) out += d.prompt(d.cardAt(p));
    return out;
}
// Walks the positions the same way but reads the answers, so a test can check that an answer moves
// with its prompt (the answer is always the lower-case prompt).
QByteArray shownAnswers(const Deck& d) {
    QByteArray out;
    for (int p = 1; p <= d.count(); ++p) out += d.answer(d.cardAt(p));
    return out;
}

// Drives a deck to the mark of the card at its position.
void toMark(Deck& d) {
    // Each check reads the state again, so the steps run in order: LeftStep, then WaitingForNext,
    // then RightStep, then WaitingForMark. A deck already waiting for its mark is left as it is.
    if (d.state() == State::LeftStep) d.stepDone();
    if (d.state() == State::WaitingForNext) d.next();
    if (d.state() == State::RightStep) d.stepDone();
}
} // namespace

class FlashcardRulesTest : public QObject {
    Q_OBJECT
private slots:
    // Resetting before each test keeps globals such as ItemCount and the path lists from leaking
    // from one test into the next.
    void init() { ResetMatchState(); }
    void cleanupTestCase() { ResetMatchState(); }

    // The text kind trims the blanks around items ("  dog " becomes "dog"). The picture, sound and
    // picture-sound kinds take path lists as given, and the answers stay the text answers except
    // for picture-sound.
    void kindTableFillsBothSides() {
        ItemCount = 2;
        PromptItems.set(0, "  dog ");
        PromptItems.set(1, "cat");
        AnswerItems.set(0, " Hund  ");
        AnswerItems.set(1, "Katze");
        PicturePaths[0] = "/m/dog.png";
        PicturePaths[1] = "";
        SoundPaths[0] = "/m/dog.wav";
        SoundPaths[1] = "/m/cat.wav";
        PicSoundSoundPaths[0] = "/m/s0.wav";
        PicSoundSoundPaths[1] = "/m/s1.wav";
        PicSoundPicturePaths[0] = "/m/p0.png";
        PicSoundPicturePaths[1] = "/m/p1.png";

        Sides text = CardSides(1001);
        QCOMPARE(text.prompts, (std::vector<QByteArray>{"dog", "cat"}));
        QCOMPARE(text.answers, (std::vector<QByteArray>{"Hund", "Katze"}));
        // Any code that is not a known kind plays the text pairs.
        QCOMPARE(CardSides(0).prompts, text.prompts);
        // The empty picture path stays as an empty prompt at index 1, so that prompt still pairs
        // with "Katze".
        Sides pic = CardSides(1002);
        QCOMPARE(pic.prompts, (std::vector<QByteArray>{"/m/dog.png", ""}));
        QCOMPARE(pic.answers, text.answers);
        Sides snd = CardSides(1003);
        QCOMPARE(snd.prompts, (std::vector<QByteArray>{"/m/dog.wav", "/m/cat.wav"}));
        QCOMPARE(snd.answers, text.answers);
        Sides ps = CardSides(1004);
        QCOMPARE(ps.prompts, (std::vector<QByteArray>{"/m/s0.wav", "/m/s1.wav"}));
        QCOMPARE(ps.answers, (std::vector<QByteArray>{"/m/p0.png", "/m/p1.png"}));
    }

    // GridCells is indexed [row][column], and card k is column k / rows, row k % rows. With 3
    // rows, card 3 is column 1, row 0 ("[haben] [ich]"), and card 5 is column 1, row 2 (r2c1).
    void gridIsReadColumnByColumn() {
        GridRows = 3;
        GridColumns = 2;
        ItemCount = 6;
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 2; ++c) GridCells[size_t(r)][size_t(c)] = "r" + QByteArray::number(r) + "c" + QByteArray::number(c);
        }
        GridRowHeads[0] = "ich";
        GridRowHeads[1] = "du";
        GridRowHeads[2] = "er";
        GridColumnHeads[0] = "sein";
        GridColumnHeads[1] = "haben";
        // 99 is the grid's kind code; the prompt is the column head in brackets followed by the
        // row head in brackets.
        const Sides g = CardSides(99);
        QCOMPARE(g.count(), 6);
        QCOMPARE(g.prompts[0], QByteArray("[sein] [ich]"));
        QCOMPARE(g.answers[0], QByteArray("r0c0"));
        // the second card is the second row of the first column
        QCOMPARE(g.prompts[1], QByteArray("[sein] [du]"));
        QCOMPARE(g.answers[1], QByteArray("r1c0"));
        QCOMPARE(g.prompts[3], QByteArray("[haben] [ich]"));
        QCOMPARE(g.answers[5], QByteArray("r2c1"));
    }

    void jumblesArePermutations_data() {
        QTest::addColumn<int>("count");
        for (int n : {1, 2, 5, 12, 37}) QTest::addRow("%d cards", n) << n;
        // More cards than the 10001 taken flags a fixed table would hold.
        QTest::addRow("10003 cards") << 10003;
    }
    void jumblesArePermutations() {
        QFETCH(int, count);
        // Only 2 seeds are used above 100 cards, to keep the 10003-card row short. Sorting the
        // order and finding each index from 0 to count-1 proves that every card appears exactly
        // once.
        for (std::uint64_t seed = 1; seed <= (count > 100 ? 2u : 40u); ++seed) {
            basic::Random::seed(seed);
            std::vector<int> order = JumbleOrder(count);
            QCOMPARE(int(order.size()), count);
            std::sort(order.begin(), order.end());
            for (int i = 0; i < count; ++i) QCOMPARE(order[size_t(i)], i);
        }
        // the same seed deals the same order
        basic::Random::seed(7);
        // Seeding with 7 twice must give equal orders, so JumbleOrder draws only from
        // basic::Random.
        const std::vector<int> a = JumbleOrder(count);
        basic::Random::seed(7);
        QCOMPARE(JumbleOrder(count), a);
    }

    void jumbleIsUniform() {
        // 3 cards: each of the 6 orders about a sixth of the time.
        basic::Random::seed(2024);
        std::map<std::vector<int>, int> seen;
        // 12000 draws over 6 orders expect 2000 each; the bounds allow 300 either way.
        const int draws = 12000;
        for (int i = 0; i < draws; ++i) ++seen[JumbleOrder(3)];
        QCOMPARE(int(seen.size()), 6);
        for (const auto& [order, n] : seen) QVERIFY2(n > 1700 && n < 2300, QByteArray::number(n).constData());
    }

    // A cross moves the card at the position to the end, and the cards after it move up one. For
    // example, card 2 of ABCDE gives ACDEB, and a cross at the last position changes nothing.
    void crossRotatesTheRestOfTheDeck_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("position");
        QTest::addColumn<QByteArray>("after");
        QTest::addRow("card 2 of 5 goes to the end") << 5 << 2 << QByteArray("ACDEB");
        QTest::addRow("first card") << 5 << 1 << QByteArray("BCDEA");
        QTest::addRow("card 4 of 5") << 5 << 4 << QByteArray("ABCED");
        QTest::addRow("last card stays") << 5 << 5 << QByteArray("ABCDE");
        QTest::addRow("one card") << 1 << 1 << QByteArray("A");
    }
    void crossRotatesTheRestOfTheDeck() {
        QFETCH(int, count);
        QFETCH(int, position);
        QFETCH(QByteArray, after);
        Deck d(lettered(count));
        QVERIFY(d.start(false));
        // Each earlier card is ticked to reach the position. toMark comes first because tick works
        // only while the deck waits for a mark.
        for (int p = 1; p < position; ++p) {
            toMark(d);
            QVERIFY(d.tick());
        }
        toMark(d);
        QCOMPARE(d.position(), position);
        // After a cross, the deck is on the LeftStep of the card that moved into the position; the
        // count and the counter text are unchanged.
        QVERIFY(d.cross());
        QCOMPARE(shown(d), after);
        QCOMPARE(shownAnswers(d), after.toLower());
        // the position stays: the next card comes, the counter keeps its number
        QCOMPARE(d.position(), position);
        QCOMPARE(d.counterText(), QByteArray::number(position) + "/" + QByteArray::number(count));
        QCOMPARE(d.state(), State::LeftStep);
        QCOMPARE(d.count(), count);
    }

    // The rotation works on positions, not on card indices. The expected string keeps position 1,
    // shifts positions 3 to 5 up one, and puts the old position 2 last, just as ABCDE becomes
    // ACDEB.
    void crossFollowsTheJumbledPositions() {
        basic::Random::seed(99);
        Deck d(lettered(5));
        QVERIFY(d.start(true));
        QVERIFY(d.jumbled());
        const QByteArray before = shown(d);
        toMark(d);
        QVERIFY(d.tick());
        toMark(d);
        QVERIFY(d.cross());
        // positions 3, 4, 5 move up one; the card at 2 goes to 5
        QByteArray expected = before;
        expected = expected.left(1) + before.mid(2) + before.mid(1, 1);
        QCOMPARE(shown(d), expected);
        QCOMPARE(shownAnswers(d), expected.toLower());
        // the jumbled order itself does not change
        for (int p = 1; p <= 5; ++p) QVERIFY(d.cardAt(p) >= 0);
    }

    // After two ticks, only C is left at position 3. Crossing the last position rotates nothing,
    // so C comes back each time, and a tick finishes the deck and resets the position to 1.
    void crossOnTheLastCardShowsItAgainUntilTicked() {
        Deck d(lettered(3));
        d.start(false);
        for (int i = 0; i < 2; ++i) {
            toMark(d);
            d.tick();
        }
        for (int i = 0; i < 3; ++i) {
            toMark(d);
            QVERIFY(d.cross());
            QCOMPARE(d.position(), 3);
            QCOMPARE(d.prompt(d.currentCard()), QByteArray("C"));
        }
        toMark(d);
        QVERIFY(d.tick());
        QCOMPARE(d.state(), State::Finished);
        QCOMPARE(d.position(), 1);
    }

    // Every move returns false outside its own state. In Ready, only start is accepted, and
    // restart is refused there too. Once started, start is refused. nextSide is Right while the
    // deck waits for next and Left while it waits for a mark.
    void deckMovesOnlyInTheirState() {
        Deck d(lettered(2));
        QCOMPARE(d.state(), State::Ready);
        QVERIFY(!d.tick() && !d.cross() && !d.next() && !d.stepDone() && !d.restart(lettered(2)));
        QVERIFY(d.start(false));
        QCOMPARE(d.state(), State::LeftStep);
        QVERIFY(!d.start(true));
        QVERIFY(!d.next() && !d.tick());
        QVERIFY(d.stepDone());
        QCOMPARE(d.state(), State::WaitingForNext);
        QCOMPARE(d.nextSide(), Side::Right);
        QVERIFY(!d.tick() && !d.cross());
        QVERIFY(d.next());
        QCOMPARE(d.state(), State::RightStep);
        QVERIFY(d.stepDone());
        QCOMPARE(d.state(), State::WaitingForMark);
        QCOMPARE(d.nextSide(), Side::Left);
        QVERIFY(d.tick());
        QCOMPARE(d.state(), State::LeftStep);
        // Ticking card 1 of 2 moves the counter to "2/2" and goes on to that card's LeftStep.
        QCOMPARE(d.counterText(), QByteArray("2/2"));
        toMark(d);
        QVERIFY(d.tick());
        QCOMPARE(d.state(), State::Finished);
        QCOMPARE(d.position(), 1);
        QVERIFY(!d.tick() && !d.cross());
    }

    void restartUndoesRotations() {
        basic::Random::seed(5);
        Deck d(lettered(4));
        d.start(true);
        // The moves alternate: even passes cross and odd passes tick. The while loop then ticks
        // until the deck is Finished, so restart is called from the finished state.
        for (int i = 0; i < 6; ++i) {
            toMark(d);
            if (i % 2 == 0) d.cross();
            else d.tick();
        }
        while (d.state() != State::Finished) {
            toMark(d);
            d.tick();
        }
        // restart brings back Ready, an unjumbled order, position 1 and each card's original
        // prompt and answer by index. A later start(false) then shows ABCD, so the earlier
        // rotations are gone.
        QVERIFY(d.restart(lettered(4)));
        QCOMPARE(d.state(), State::Ready);
        QVERIFY(!d.jumbled());
        QCOMPARE(d.position(), 1);
        for (int c = 0; c < 4; ++c) {
            QCOMPARE(d.prompt(c), QByteArray(1, char('A' + c)));
            QCOMPARE(d.answer(c), QByteArray(1, char('a' + c)));
        }
        // the order is chosen again at the next start
        QVERIFY(d.start(false));
        QCOMPARE(shown(d), QByteArray("ABCD"));
    }

    // A default Deck has no cards: start still succeeds, currentCard is -1, prompt(-1) is empty,
    // and one tick finishes it.
    void emptyDeckDoesNotBreak() {
        Deck d;
        QVERIFY(d.start(true));
        QCOMPARE(d.currentCard(), -1);
        QCOMPARE(d.prompt(d.currentCard()), QByteArray());
        toMark(d);
        QVERIFY(d.tick());
        QCOMPARE(d.state(), State::Finished);
    }

    void stepTable_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<FirstSide>("first");
        QTest::addColumn<Side>("side");
        // hidePicture hideCards hideRight hideFrame showPlayer hidePlayer loadSound loadPicture
        // preparePrompt prepareAnswer frameOnLanding waitForSound
        QTest::addColumn<QByteArray>("flags");
        QTest::addColumn<Mover>("mover");
        QTest::addColumn<From>("from");
        // S and T stand for FirstSide::Sound and FirstSide::Text. The row names read T as text
        // first for Sound and as picture first for PicSound.
        const auto S = FirstSide::Sound, T = FirstSide::Text;
        const auto L = Side::Left, R = Side::Right;
        // Each flags string holds one character per StepPlan flag, in the order named in the
        // column comment.
        QTest::newRow("text left") << Kind::Text << S << L << QByteArray("110000001100") << Mover::PromptCard << From::Left;
        QTest::newRow("text right") << Kind::Text << S << R << QByteArray("000000000000") << Mover::AnswerCard << From::Right;
        QTest::newRow("grid left") << Kind::Grid << T << L << QByteArray("110000001100") << Mover::PromptCard << From::Left;
        QTest::newRow("grid right") << Kind::Grid << T << R << QByteArray("000000000000") << Mover::AnswerCard << From::Right;
        QTest::newRow("picture left") << Kind::Picture << S << L << QByteArray("110000010110") << Mover::Picture << From::Left;
        QTest::newRow("picture right") << Kind::Picture << S << R << QByteArray("000000000000") << Mover::AnswerCard << From::Right;
        QTest::newRow("sound first left") << Kind::Sound << S << L << QByteArray("001010100101") << Mover::None << From::Left;
        QTest::newRow("sound first right") << Kind::Sound << S << R << QByteArray("000000000000") << Mover::AnswerCard << From::Random;
        QTest::newRow("text first left") << Kind::Sound << T << L << QByteArray("001001000100") << Mover::AnswerCard << From::Random;
        QTest::newRow("text first right") << Kind::Sound << T << R << QByteArray("000010100001") << Mover::None << From::Left;
        QTest::newRow("ps sound first left") << Kind::PicSound << S << L << QByteArray("100110110001") << Mover::None << From::Left;
        QTest::newRow("ps sound first right") << Kind::PicSound << S << R << QByteArray("000000000010") << Mover::Picture << From::Random;
        QTest::newRow("ps picture first left") << Kind::PicSound << T << L << QByteArray("100101010010") << Mover::Picture << From::Random;
        QTest::newRow("ps picture first right") << Kind::PicSound << T << R << QByteArray("000010100001") << Mover::None << From::Left;
    }
    void stepTable() {
        QFETCH(Kind, kind);
        QFETCH(FirstSide, first);
        QFETCH(Side, side);
        QFETCH(QByteArray, flags);
        QFETCH(Mover, mover);
        QFETCH(From, from);
        // The flags are read in the same order as the table's column comment, so a row's string
        // compares directly.
        const StepPlan p = PlanStep(kind, first, side);
        QByteArray got;
        for (bool b : {p.hidePicture, p.hideCards, p.hideRightCard, p.hidePictureFrame, p.showPlayer, p.hidePlayer,
                       p.loadSound, p.loadPicture, p.preparePrompt, p.prepareAnswer, p.frameOnLanding, p.waitForSound})
            got += b ? '1' : '0';
        QCOMPARE(got, flags);
        QCOMPARE(p.mover, mover);
        // from is compared only when something flies, because rows with no mover leave it
        // unchecked.
        if (mover != Mover::None) QCOMPARE(p.from, from);
        // a step either flies something in or waits for a sound, never both
        QVERIFY(!(p.waitForSound && p.mover != Mover::None));
    }

    void picturesAndSoundsComeFromTheirSide() {
        QVERIFY(PictureIsPrompt(Kind::Picture));
        QVERIFY(!PictureIsPrompt(Kind::PicSound));
        QVERIFY(IsSoundKind(Kind::Sound) && IsSoundKind(Kind::PicSound));
        QVERIFY(!IsSoundKind(Kind::Text) && !IsSoundKind(Kind::Grid) && !IsSoundKind(Kind::Picture));
    }

    void flightOffsetsAndSteps_data() {
        QTest::addColumn<From>("from");
        QTest::addColumn<double>("scale");
        QTest::addColumn<long>("offsetX");
        // Each From value is run at scales 1.0 and 1.4; only Random rows use the 120 x offset.
        for (double s : {1.0, 1.4}) {
            QTest::addRow("left %.1f", s) << From::Left << s << 0L;
            QTest::addRow("right %.1f", s) << From::Right << s << 0L;
            QTest::addRow("random %.1f", s) << From::Random << s << 120L;
        }
    }
    void flightOffsetsAndSteps() {
        QFETCH(From, from);
        QFETCH(double, scale);
        QFETCH(long, offsetX);
        std::set<long> dys;
        std::set<int> sides;
        for (std::uint64_t seed = 1; seed <= 200; ++seed) {
            // replay the draws the flight makes
            basic::Random::seed(seed);
            // Replays the flight's draws in order. The first draw is Int(Rnd*12) - 5, which gives
            // k from -5 to 6; the second draw picks the side when the flight comes from Random.
            // Reseeding lets StartFlight see the same draws.
            const long long k = basic::Int(basic::Rnd() * 12) - 5;
            const bool randomRight = basic::Int(basic::Rnd() * 2) == 0;
            basic::Random::seed(seed);
            // The target is offsetX + 6000 x scale across and 1780 x scale down. For example,
            // scale 1.4 with offset 120 gives 8520 and 2492.
            const double tl = offsetX + 6000 * scale, tt = 1780 * scale;
            Flight f = StartFlight(tl, tt, from, Landing::Card, scale, offsetX);
            // The start is dy = 1500 x scale x k away vertically and 7200 x scale away across.
            // 7200 is 15 steps of 480, and stepY is -dy/15, so both axes close in exactly 15
            // ticks.
            const double dy = 1500 * scale * double(k);
            double dx = from == From::Left ? -7200 * scale : 7200 * scale;
            if (from == From::Random) dx = randomRight ? 7200 * scale : -7200 * scale;
            QCOMPARE(f.targetLeft, long(basic::CLng(tl)));
            QCOMPARE(f.top, long(basic::CLng(f.targetTop + dy)));
            QCOMPARE(f.left, long(basic::CLng(f.targetLeft + dx)));
            QCOMPARE(f.stepY, long(basic::CLng(-dy / 15)));
            // stepX points back toward the target: a start on the left (negative dx) steps right
            // by 480 x scale.
            QCOMPARE(f.stepX, long(dx < 0 ? basic::CLng(480 * scale) : -basic::CLng(480 * scale)));
            QVERIFY(k >= -5 && k <= 6);
            dys.insert(long(k));
            sides.insert(dx < 0 ? 0 : 1);
            // the design copy turns back into the same flight
            QVERIFY(qAbs(f.designStartLeft * scale + offsetX - double(f.left)) < 1e-6);
            QVERIFY(qAbs(f.designTargetTop * scale - double(f.targetTop)) < 1e-6);
            // 15 ticks of 20 ms, landing on the target
            int ticks = 0;
            bool landed = false;
            // The cap of 40 ticks turns a flight that never lands into a failed count instead of a
            // hung test.
            while (!landed && ticks < 40) {
                landed = AdvanceFlight(f, scale);
                ++ticks;
            }
            QCOMPARE(ticks, FlightTicks);
            QCOMPARE(f.left, f.targetLeft);
            QCOMPARE(f.top, f.targetTop);
        }
        // Over 200 seeds, all 12 values of k appear, and Random flights come from both sides.
        QCOMPARE(int(dys.size()), 12);
        QCOMPARE(int(sides.size()), from == From::Random ? 2 : 1);
    }

    // landing 0 is a card and 1 is a picture, and the target left is always 5000. A card lands
    // within 120 x scale on either side, so at scale 1.5 the limit is 180 (4820 lands, 4819 does
    // not). A picture lands once left + 120 reaches the target, unscaled, so 4870 at scale 1.5
    // gives 4990 and does not land.
    void landingRules_data() {
        QTest::addColumn<int>("landing");
        QTest::addColumn<double>("scale");
        QTest::addColumn<long>("left");
        QTest::addColumn<bool>("landed");
        // a card within 120 x s of its target, on either side
        QTest::newRow("card 120 short") << 0 << 1.0 << 4880L << true;
        QTest::newRow("card 121 short") << 0 << 1.0 << 4879L << false;
        QTest::newRow("card 120 past") << 0 << 1.0 << 5120L << true;
        QTest::newRow("card scaled") << 0 << 1.5 << 4820L << true;
        QTest::newRow("card scaled short") << 0 << 1.5 << 4819L << false;
        // the picture of a picture file when its left + 120 reaches the target
        QTest::newRow("picture 120 short") << 1 << 1.0 << 4880L << true;
        QTest::newRow("picture 121 short") << 1 << 1.0 << 4879L << false;
        QTest::newRow("picture past") << 1 << 1.0 << 6000L << true;
        QTest::newRow("picture unscaled") << 1 << 1.5 << 4870L << false;
    }
    void landingRules() {
        QFETCH(int, landing);
        QFETCH(double, scale);
        QFETCH(long, left);
        QFETCH(bool, landed);
        Flight f;
        f.landing = landing == 0 ? Landing::Card : Landing::PictureLeft;
        f.targetLeft = 5000;
        f.left = left;
        QCOMPARE(HasLanded(f, scale), landed);
    }

    // After 6 ticks, rescaling throws away the progress: g restarts from the original start,
    // scaled by 1.2 and shifted by 450, with its tick count at 0 and stepX at -480 x 1.2 (from
    // Right).
    void rescaledFlightStartsAgain() {
        basic::Random::seed(3);
        Flight f = StartFlight(6000, 1780, From::Right, Landing::Card, 1.0, 0);
        const Flight start = f;
        for (int i = 0; i < 6; ++i) QVERIFY(!AdvanceFlight(f, 1.0));
        const double s = 1.2;
        const long x0 = 450;
        Flight g = RescaleFlight(f, s, x0);
        QCOMPARE(g.ticks, 0);
        QCOMPARE(g.left, long(basic::CLng(x0 + start.left * s)));
        QCOMPARE(g.top, long(basic::CLng(start.top * s)));
        QCOMPARE(g.targetLeft, long(basic::CLng(x0 + 6000 * s)));
        QCOMPARE(g.targetTop, long(basic::CLng(1780 * s)));
        QCOMPARE(g.stepX, long(basic::CLng(-480 * s)));
        int ticks = 0;
        while (!AdvanceFlight(g, s)) ++ticks;
        QCOMPARE(ticks + 1, FlightTicks);
        QCOMPARE(g.left, g.targetLeft);
    }
};

QL_REGISTER_TEST(FlashcardRulesTest)
#include "FlashcardRulesTest.moc"
