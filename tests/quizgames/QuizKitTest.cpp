/*
 * Exercises the quiz helpers the quiz games share: drawing multiple-choice sets from a file's
 * answers, counting distinct answers and refusing files that are too small, drawing and ordering
 * questions, and reading prompt and answer pairs for a kind code. Every draw goes through
 * basic::Random, so each slot starts from a fixed seed, and several reseed inside loops, either to
 * cover many draws or to show that the same seed gives the same result. Tests that write the
 * shared match state take a snapshot first and restore it afterwards.
 */
#include "boardgames/BoardDeal.h"
#include "common/TestRegistry.h"
#include "platform/Basic.h"
#include "quizgames/QuizKit.h"
#include "shell/MatchState.h"
#include <QTest>
#include <algorithm>
#include <set>

using namespace quiz;

namespace {
// Builds a vector of QByteArray from C strings, so the data rows can list answers as plain
// literals.
std::vector<QByteArray> words(std::initializer_list<const char*> list) {
    std::vector<QByteArray> out;
    for (const char* w : list) out.emplace_back(w);
    return out;
}
// Twenty answers, two pairs sharing "maison" and two differing only in case.
std::vector<QByteArray> twentyAnswers() {
    // Compared byte for byte, these twenty give 19 distinct answers, the count that the last
    // distinctAnswers row expects.
    return words({"chien", "chat", "maison", "maison", "pain", "eau", "pomme", "livre", "arbre", "soleil", "lune",
                  "voiture", "ecole", "ami", "rouge", "Rouge", "lait", "vert", "fromage", "fenetre"});
}
} // namespace

class QuizKitTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before every slot, so a test that never seeds still sees the same random sequence on
    // each run.
    void init() { basic::Random::seed(11); }

    // Every pair gets k different, non-empty choices, its own answer at the
    // drawn place and nowhere else; the wrong ones come from the whole file.
    void choicesHoldOneRightAmongDifferentTexts_data() {
        // k is the number of choices per pair; even the largest, 6, is well below the 19 distinct
        // answers, so every place can be filled.
        QTest::addColumn<int>("k");
        QTest::newRow("three") << 3;
        QTest::newRow("four") << 4;
        QTest::newRow("six") << 6;
    }
    void choicesHoldOneRightAmongDifferentTexts() {
        QFETCH(int, k);
        const std::vector<QByteArray> answers = twentyAnswers();
        std::set<QByteArray> wrongSeen;
        std::set<int> rightPlaces;
        // Five seeds over 20 pairs make 100 draws, enough for the right answer to land on every
        // place and for every answer to turn up as a wrong choice; a single seed might not cover
        // them.
        for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
            basic::Random::seed(seed);
            const ChoiceTable all = DrawChoices(answers, k);
            QCOMPARE(all.pairCount(), int(answers.size()));
            QCOMPARE(all.choiceCount(), k);
            for (size_t i = 0; i < answers.size(); ++i) {
                // at resolves the picks stored for pair i into texts, using the same answers list
                // the table was drawn from.
                const Choices c = all.at(int(i), answers);
                QCOMPARE(int(c.texts.size()), k);
                QVERIFY(c.right >= 0 && c.right < k);
                rightPlaces.insert(c.right);
                QCOMPARE(c.texts[size_t(c.right)], answers[i]);
                // The set is as large as k only if no text repeats within one choice set.
                QCOMPARE(int(std::set<QByteArray>(c.texts.begin(), c.texts.end()).size()), k);
                // For pair 2 ("maison"), the other "maison" at pair 3 must not come back as a
                // wrong choice, so the right text appears exactly once.
                QCOMPARE(int(std::count(c.texts.begin(), c.texts.end(), answers[i])), 1);
                for (int p = 0; p < k; ++p) {
                    QVERIFY(!c.texts[size_t(p)].isEmpty());
                    // Every choice is one of the file's own answers; none is made up.
                    QVERIFY(std::find(answers.begin(), answers.end(), c.texts[size_t(p)]) != answers.end());
                    if (p != c.right) wrongSeen.insert(c.texts[size_t(p)]);
                }
            }
        }
        // The right answer moves among all k places, and wrong choices are
        // drawn from every answer of the file, the last ones included.
        QCOMPARE(int(rightPlaces.size()), k);
        // "fenetre" and "fromage" are the last two entries and "chien" the first, so the draw
        // reaches both ends of the list.
        QVERIFY(wrongSeen.count("fenetre") && wrongSeen.count("fromage") && wrongSeen.count("chien"));
        // 19 wrong texts seen means every distinct answer was offered as a wrong choice somewhere
        // across the five seeds.
        QCOMPARE(int(wrongSeen.size()), DistinctAnswerCount(answers));
    }

    // The same seed must reproduce every set and every right place, and seed 43 must change at
    // least one set, which shows the draw depends on the seed.
    void seededChoicesRepeat() {
        const std::vector<QByteArray> answers = twentyAnswers();
        basic::Random::seed(42);
        const ChoiceTable a = DrawChoices(answers, 4);
        basic::Random::seed(42);
        const ChoiceTable b = DrawChoices(answers, 4);
        for (int i = 0; i < a.pairCount(); ++i) {
            QCOMPARE(a.at(i, answers).texts, b.at(i, answers).texts);
            QCOMPARE(a.right(i), b.right(i));
        }
        basic::Random::seed(43);
        const ChoiceTable c = DrawChoices(answers, 4);
        bool differs = false;
        // differs is OR-ed over all pairs, so one pair with a different set is enough.
        for (int i = 0; i < a.pairCount(); ++i) differs = differs || a.at(i, answers).texts != c.at(i, answers).texts;
        QVERIFY(differs);
    }

    // A missing picture leaves an empty answer: it is never offered as a
    // wrong choice, its own pair still gets its full set, and the draw ends
    // with exactly as many distinct non-empty answers as choices.
    void emptyAnswersAreNeverWrongChoices() {
        // Six pairs, two with no picture and "a.png" twice, leave three distinct non-empty
        // answers, exactly the k of 3 used below.
        const std::vector<QByteArray> answers = words({"a.png", "", "b.png", "c.png", "", "a.png"});
        QCOMPARE(DistinctAnswerCount(answers), 3);
        // Whether an empty answer could slip in as a wrong choice depends on the draw, so twenty
        // seeds are tried.
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            basic::Random::seed(seed);
            const ChoiceTable all = DrawChoices(answers, 3);
            for (size_t i = 0; i < answers.size(); ++i) {
                const Choices c = all.at(int(i), answers);
                QCOMPARE(c.texts[size_t(c.right)], answers[i]);
                for (int p = 0; p < 3; ++p)
                    if (p != c.right) QVERIFY(!c.texts[size_t(p)].isEmpty());
                // IsRightChoice judges a place against c.right; the next place modulo 3 is always
                // a different place and must be rejected.
                QVERIFY(IsRightChoice(c, c.right));
                QVERIFY(!IsRightChoice(c, (c.right + 1) % 3));
            }
            // The pair with no picture shows its own empty box beside two pictures.
            const Choices second = all.at(1, answers);
            for (const QByteArray& t : second.texts)
                QVERIFY(t.isEmpty() || t == "a.png" || t == "b.png" || t == "c.png");
            // The only empty text is the pair's own answer, because wrong choices are never empty.
            QCOMPARE(int(std::count(second.texts.begin(), second.texts.end(), QByteArray())), 1);
        }
    }

    // Too few answers for the choices asked (a caller that did not check):
    // the draw still ends, leaving the place it cannot fill empty.
    void tooFewAnswersEndTheDrawWithAnEmptyPlace() {
        // Only three distinct answers exist for four places: pair 0 ("x") can take "y" and "z" as
        // wrong choices but not the other "x", so one place stays empty.
        const std::vector<QByteArray> answers = words({"x", "y", "z", "x"});
        const ChoiceTable all = DrawChoices(answers, 4);
        for (size_t i = 0; i < answers.size(); ++i) {
            const Choices c = all.at(int(i), answers);
            QCOMPARE(c.texts[size_t(c.right)], answers[i]);
            QCOMPARE(int(std::count(c.texts.begin(), c.texts.end(), QByteArray())), 1);
            // The place that could not be filled names no pair.
            int unfilled = 0;
            // pick returns the pair index drawn for a place, and a negative value where nothing
            // could be drawn.
            for (int p = 0; p < 4; ++p) unfilled += all.pick(int(i), p) < 0 ? 1 : 0;
            QCOMPARE(unfilled, 1);
        }
    }

    // Each row holds the answers, the number of questions asked, the least number of questions and
    // distinct answers the game needs, and the expected refusal as an int.
    void declineCounts_data() {
        QTest::addColumn<std::vector<QByteArray>>("answers");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("leastQuestions");
        QTest::addColumn<int>("leastDistinct");
        QTest::addColumn<int>("refusal");
        // eight4 has 4 distinct answers among 8; eight3 has only 3.
        const auto eight4 = words({"a", "b", "c", "d", "a", "b", "c", "d"});
        const auto eight3 = words({"a", "b", "c", "a", "b", "c", "a", "b"});
        QTest::newRow("8 questions, 4 distinct: plays") << eight4 << 8 << 8 << 4 << int(QuizRefusal::Plays);
        // Seven questions fall short of the 8 needed, so the game refuses even though the answers
        // would do.
        QTest::newRow("7 questions") << eight4 << 7 << 8 << 4 << int(QuizRefusal::TooFewQuestions);
        QTest::newRow("3 distinct of 4 needed") << eight3 << 8 << 8 << 4 << int(QuizRefusal::TooFewDistinctAnswers);
        QTest::newRow("3 distinct of 3 needed") << eight3 << 8 << 3 << 3 << int(QuizRefusal::Plays);
        QTest::newRow("case makes a difference") << words({"a", "A", "b", "b"}) << 4 << 3 << 3
                                                 << int(QuizRefusal::Plays);
        // " " is a real answer, so a, " " and b make the 3 needed.
        QTest::newRow("a blank is an answer") << words({"a", " ", "b"}) << 3 << 3 << 3 << int(QuizRefusal::Plays);
        // The empty answer does not count, which leaves a and b, 2 of the 3 needed.
        QTest::newRow("empty is not") << words({"a", "", "b", "b"}) << 4 << 3 << 3
                                      << int(QuizRefusal::TooFewDistinctAnswers);
        QTest::newRow("all equal") << words({"a", "a", "a", "a", "a", "a"}) << 6 << 6 << 6
                                   << int(QuizRefusal::TooFewDistinctAnswers);
        // "a","a" is also short of distinct answers, but 2 questions below the 3 needed decides
        // first, so the question count is checked before the answers.
        QTest::newRow("questions first") << words({"a", "a"}) << 2 << 3 << 3 << int(QuizRefusal::TooFewQuestions);
    }
    void declineCounts() {
        QFETCH(std::vector<QByteArray>, answers);
        QFETCH(int, questions);
        QFETCH(int, leastQuestions);
        QFETCH(int, leastDistinct);
        QFETCH(int, refusal);
        // The enum is compared as an int, the same way the rows store it.
        QCOMPARE(int(CheckQuizData(answers, questions, leastQuestions, leastDistinct)), refusal);
    }

    // The count of different answers, and the count that stops at what a
    // game needs: the same answers count, whichever way they are counted.
    void distinctAnswers_data() {
        QTest::addColumn<std::vector<QByteArray>>("answers");
        QTest::addColumn<int>("count");
        QTest::newRow("none") << std::vector<QByteArray>{} << 0;
        QTest::newRow("all different") << words({"a", "b", "c", "d", "e", "f", "g"}) << 7;
        QTest::newRow("duplicates count once") << words({"a", "b", "a", "c", "b", "a"}) << 3;
        QTest::newRow("case makes a difference") << words({"rouge", "Rouge", "ROUGE", "rouge"}) << 3;
        // The empty strings do not count, while " " and "  " differ from each other, giving 2.
        QTest::newRow("a blank is an answer, empty is not") << words({"", " ", "", "  ", " "}) << 2;
        QTest::newRow("trailing blank differs") << words({"a", "a ", " a"}) << 3;
        QTest::newRow("all equal") << words({"x", "x", "x", "x", "x", "x", "x", "x"}) << 1;
        QTest::newRow("twenty with two repeats") << twentyAnswers() << 19;
    }
    void distinctAnswers() {
        QFETCH(std::vector<QByteArray>, answers);
        QFETCH(int, count);
        QCOMPARE(DistinctAnswerCount(answers), count);
        // With the limit set to least, DistinctTextsUpTo stops once it reaches it: "duplicates
        // count once" (3) gives 3 for least 5 and 2 for least 2. CheckQuizData, with 10 questions
        // and a minimum of 1 question, plays exactly when the full count reaches least.
        for (int least = 1; least <= 8; ++least) {
            QCOMPARE(boardgames::DistinctTextsUpTo(answers, answers.size(), least, true), std::min(count, least));
            const QuizRefusal r = CheckQuizData(answers, 10, 1, least);
            QCOMPARE(r == QuizRefusal::Plays, count >= least);
        }
    }

    // Whether a file of many pairs has enough different answers is settled
    // with a bounded number of comparisons, not one per pair of answers.
    void distinctCheckStopsWhenSettled_data() {
        QTest::addColumn<int>("shape");   // 0 all different, 1 all equal, 2 the last two differ
        QTest::addColumn<int>("least");
        QTest::addColumn<int>("found");
        QTest::newRow("100,000 different, 6 needed") << 0 << 6 << 6;
        QTest::newRow("100,000 different, 3 needed") << 0 << 3 << 3;
        QTest::newRow("100,000 equal, 4 needed") << 1 << 4 << 1;
        QTest::newRow("different only at the end, 3 needed") << 2 << 3 << 3;
        QTest::newRow("different only at the end, 6 needed") << 2 << 6 << 3;
    }
    void distinctCheckStopsWhenSettled() {
        QFETCH(int, shape);
        QFETCH(int, least);
        QFETCH(int, found);
        // 100,000 answers, all "same" unless the shape changes them; shape 1 keeps them that way.
        const int n = 100000;
        std::vector<QByteArray> answers(size_t(n), QByteArray("same"));
        if (shape == 0)
            for (int i = 0; i < n; ++i) answers[size_t(i)] = QByteArray::number(i);
        // In shape 2 the second and third distinct answers are the last two, so the count cannot
        // stop early and must still find them.
        if (shape == 2) {
            answers[size_t(n - 2)] = "second";
            answers[size_t(n - 1)] = "third";
        }
        // The function reports through this pointer how many comparisons it made.
        long long comparisons = -1;
        QCOMPARE(boardgames::DistinctTextsUpTo(answers, answers.size(), least, true, &comparisons), found);
        // At most one comparison per answer and answer already found.
        QVERIFY2(comparisons <= static_cast<long long>(n) * (least - 1),
                 QByteArray::number(comparisons).constData());
        // When every answer differs, counting stops after least answers: for least 6 that is
        // 0+1+2+3+4+5 = 15 comparisons, within 36.
        if (shape == 0) QVERIFY(comparisons <= least * least);
    }

    // N distinct pairs from anywhere in the file, and an asking order that
    // is a shuffle of the N questions; both repeat under a seed.
    void questionDrawAndOrder() {
        // These flags show that, across the seeds, a drawn index was 15 or above at least once and
        // an asking order differed from 0..14.
        bool beyondFirstN = false;
        bool shuffled = false;
        for (std::uint64_t seed = 1; seed <= 10; ++seed) {
            basic::Random::seed(seed);
            // Draws 15 of 20 pairs; the indices must be distinct and lie in 0..19.
            const std::vector<int> q = DrawQuestions(20, 15);
            QCOMPARE(int(q.size()), 15);
            QCOMPARE(int(std::set<int>(q.begin(), q.end()).size()), 15);
            for (int i : q) {
                QVERIFY(i >= 0 && i < 20);
                beyondFirstN = beyondFirstN || i >= 15;
            }
            const std::vector<int> order = AskingOrder(15);
            std::vector<int> sorted = order;
            std::sort(sorted.begin(), sorted.end());
            // Sorting the order back to 0..14 shows it is a permutation of the questions.
            for (int k = 0; k < 15; ++k) QCOMPARE(sorted[size_t(k)], k);
            for (int k = 0; k < 15; ++k) shuffled = shuffled || order[size_t(k)] != k;
            // Reseeding and repeating both calls in the same order must reproduce both results.
            basic::Random::seed(seed);
            QCOMPARE(DrawQuestions(20, 15), q);
            QCOMPARE(AskingOrder(15), order);
        }
        QVERIFY(beyondFirstN);
        QVERIFY(shuffled);
        // More questions than pairs are cut to the pairs there are.
        QCOMPARE(int(DrawQuestions(5, 9).size()), 5);
        QVERIFY(AskingOrder(0).empty());
    }

    // Each row gives a kind code, the prompt and answer it should read for pair 1, and the kinds
    // of prompt and answer it should report.
    void pairsFollowTheKind_data() {
        QTest::addColumn<int>("kindCode");
        QTest::addColumn<QByteArray>("prompt");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("promptKind");
        QTest::addColumn<int>("answerKind");
        QTest::newRow("text") << 1001 << QByteArray("p1") << QByteArray("a1") << int(PromptKind::Text)
                              << int(AnswerKind::Text);
        QTest::newRow("grid") << 99 << QByteArray("p1") << QByteArray("a1") << int(PromptKind::Text)
                              << int(AnswerKind::Text);
        QTest::newRow("picture") << 1002 << QByteArray("pic1") << QByteArray("a1") << int(PromptKind::Picture)
                                 << int(AnswerKind::Text);
        QTest::newRow("sound") << 1003 << QByteArray("snd1") << QByteArray("a1") << int(PromptKind::Sound)
                               << int(AnswerKind::Text);
        QTest::newRow("picture and sound") << 1004 << QByteArray("ps-snd1") << QByteArray("ps-pic1")
                                           << int(PromptKind::Sound) << int(AnswerKind::Picture);
        QTest::newRow("football from the sound front") << 30 << QByteArray("snd1") << QByteArray("a1")
                                                       << int(PromptKind::Sound) << int(AnswerKind::Text);
    }
    void pairsFollowTheKind() {
        QFETCH(int, kindCode);
        QFETCH(QByteArray, prompt);
        QFETCH(QByteArray, answer);
        QFETCH(int, promptKind);
        QFETCH(int, answerKind);
        // The test overwrites ItemCount and the item lists, so the shared match state is saved
        // here and restored before the kind checks.
        const MatchStateSnapshot saved = SaveMatchState();
        ResetMatchState();
        ItemCount = 3;
        for (int i = 0; i < 3; ++i) {
            const QByteArray n = QByteArray::number(i);
            // Each list holds its own text per index, so pair 1 shows which lists PairsOfKind
            // read, for example "ps-snd1" and "ps-pic1" for picture and sound.
            PromptItems.set(size_t(i), "p" + n);
            AnswerItems.set(size_t(i), "a" + n);
            PicturePaths[size_t(i)] = "pic" + n;
            SoundPaths[size_t(i)] = "snd" + n;
            PicSoundSoundPaths[size_t(i)] = "ps-snd" + n;
            PicSoundPicturePaths[size_t(i)] = "ps-pic" + n;
        }
        const QuizPairs p = PairsOfKind(kindCode);
        QCOMPARE(p.count(), 3);
        QCOMPARE(p.prompts[1], prompt);
        QCOMPARE(p.answers[1], answer);
        RestoreMatchState(saved);
        // PromptKindOf and AnswerKindOf depend only on the kind code, so they are checked after
        // the state is restored.
        QCOMPARE(int(PromptKindOf(kindCode)), promptKind);
        QCOMPARE(int(AnswerKindOf(kindCode)), answerKind);
    }

    // A file longer than its lists reads empty entries past their end.
    void pairsPastTheListsAreEmpty() {
        const MatchStateSnapshot saved = SaveMatchState();
        ResetMatchState();
        // 20 pairs against a prompt list cut to 16 puts index 19 past its end; after the reset the
        // answers are empty there as well.
        ItemCount = 20;
        PromptItems.resize(16);
        const QuizPairs p = PairsOfKind(1001);
        QCOMPARE(p.count(), 20);
        QVERIFY(p.prompts[19].isEmpty() && p.answers[19].isEmpty());
        RestoreMatchState(saved);
    }

    // Each expected value is the matching code passed to HelpTextFor minus 10000. The codes are
    // given in the order text, picture, sound, picture and sound; grid shares the text entry, and
    // any other kind gives 0.
    void helpTextsByKind_data() {
        QTest::addColumn<int>("kindCode");
        QTest::addColumn<int>("uiText");
        QTest::newRow("text") << 1001 << 9858 - 10000;
        QTest::newRow("grid") << 99 << 9858 - 10000;
        QTest::newRow("picture") << 1002 << 9822 - 10000;
        QTest::newRow("sound") << 1003 << 9846 - 10000;
        QTest::newRow("picture and sound") << 1004 << 9833 - 10000;
        QTest::newRow("other") << 10 << 0;
    }
    void helpTextsByKind() {
        QFETCH(int, kindCode);
        QFETCH(int, uiText);
        QCOMPARE(HelpTextFor(kindCode, {9858, 9822, 9846, 9833}), uiText);
    }
};

QL_REGISTER_TEST(QuizKitTest)
#include "QuizKitTest.moc"
