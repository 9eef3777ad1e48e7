/*
 * Exercises the section-gap routines under QtTest: turning 1-based word lists into running text,
 * placing numbered gap markers at whole-word occurrences, following marker positions as gaps are
 * filled, and scoring multiple-choice, typed and long-gap answers through tally structures.
 * Helpers in the anonymous namespace build word lists and typed gaps, and bind the typed check to
 * the Western punctuation set and plain lowercasing. Each _data slot feeds rows to the slot of the
 * same name without the suffix. Scoring tests call their check routines again and again on the
 * same gaps and tally, so the order of calls inside a test is part of what is checked.
 */
#include "common/TestRegistry.h"
#include "mixgap/SectionGaps.h"
#include "platform/CodePage.h"
#include <QTest>

using namespace sectiongaps;

namespace {

// Builds the 1-based word list RunningText takes: slot 0 stays an empty placeholder, and runs of
// spaces add no empty words, so "a  b" gives {"", "a", "b"}.
std::vector<QByteArray> sectionWords(const QByteArray& text) {
    std::vector<QByteArray> v(1);
    for (const QByteArray& w : text.split(' '))
        if (!w.isEmpty()) v.push_back(w);
    return v;
}

// Tests that pass no set of their own use this Western set, requested with no hash argument.
QByteArray westernPunctuation() { return PunctuationChars(codepage::CharsetWestern); }

// The lowercasing handed to the typed and long-gap checks, which compare answers through it, so
// case does not decide a match there.
QByteArray plainLower(const QByteArray& t) { return t.toLower(); }

// A typed gap with its accepted answers.
TypedGap typedGap(const QList<QByteArray>& accepted, const QByteArray& typed = QByteArray()) {
    TypedGap g;
    g.accepted = accepted;
    g.typed = typed;
    return g;
}

// Unless a test says otherwise, gap 1 is current and the page starts at gap 1; gaps and tally
// change in place, so repeated calls add up attempts.
CheckOutcome check(QList<TypedGap>& gaps, TypedTally& tally, int current = 1, int pageFirst = 1) {
    return CheckTypedGaps(gaps, tally, current, pageFirst, westernPunctuation(), plainLower);
}

// Types text into gap g as the box does: a changed answer is a new attempt.
void typeInto(QList<TypedGap>& gaps, int g, const QByteArray& text) {
    // The list is 0-based while g is a gap number counted from 1.
    TypedGap& t = gaps[g - 1];
    // The colour goes back to Normal only when the text really changes and the gap is not done, so
    // retyping the same text or typing into a finished gap keeps its colour.
    if (t.typed != text && !t.done) t.colour = TypedColour::Normal;
    t.typed = text;
}

} // namespace

class SectionGapsTest : public QObject {
    Q_OBJECT
private slots:
    // Each word gets a trailing space, |vbCrLf| becomes CR LF after that space, square brackets
    // become parentheses, and slot 0 is not emitted; 5 is the last word index used, so "it" is
    // included.
    void runningTextBreaksAfterTheWordsSpaceAndTurnsBrackets() {
        const std::vector<QByteArray> words = {"", "The", "cat|vbCrLf|", "sat.|vbCrLf||vbCrLf|", "[on]", "it"};
        QCOMPARE(RunningText(words, 5), QByteArray("The cat \r\nsat. \r\n\r\n(on) it "));
    }

    // In "The cat \r\nsat. " the word "cat" is at 1-based position 5; the marker replaces it and
    // brackets holds 5, and since mid is 0-based, mid(5, 8) starts just after the '[' and reads
    // the number and dots.
    void theWorkedExamplePlacesOneGapAtFive() {
        const std::vector<QByteArray> words = {"", "The", "cat|vbCrLf|", "sat."};
        const Placement p = PlaceGaps(RunningText(words, 3), {"cat"}, {5}, westernPunctuation());
        QCOMPARE(p.text, QByteArray("The [01......] \r\nsat. "));
        QCOMPARE(p.brackets, QList<int>({5}));
        QCOMPARE(p.text.mid(5, 8), QByteArray("01......"));
    }

    // Positions are 1-based places in the running text; kept lists, in order, the 0-based indexes
    // of the answers that received a marker.
    void placement_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QList<QByteArray>>("answers");
        QTest::addColumn<QList<int>>("positions");
        QTest::addColumn<QByteArray>("placed");
        QTest::addColumn<QList<int>>("kept");
        QTest::newRow("inside a longer word is no place") << QByteArray("the cats sat") << QList<QByteArray>{"cat"}
                                                          << QList<int>{5} << QByteArray("the cats sat ")
                                                          << QList<int>{};
        QTest::newRow("apostrophe and comma end a word")
            << QByteArray("the cat's toy, a cat, sat") << QList<QByteArray>{"cat", "cat"} << QList<int>{5, 16}
            << QByteArray("the [01......]'s toy, a [02......], sat ") << QList<int>{0, 1};
        QTest::newRow("start of the text") << QByteArray("Cat sat") << QList<QByteArray>{"Cat"} << QList<int>{1}
                                           << QByteArray("[01......] sat ") << QList<int>{0};
        // The break marker makes the text "a dog \r\ncat sat ", putting "cat" at position 9, right
        // after the line feed.
        QTest::newRow("a line start counts") << QByteArray("a dog|vbCrLf| cat sat") << QList<QByteArray>{"cat"}
                                             << QList<int>{9} << QByteArray("a dog \r\n[01......] sat ")
                                             << QList<int>{0};
        QTest::newRow("case-sensitive") << QByteArray("The end of the day") << QList<QByteArray>{"the"}
                                        << QList<int>{1} << QByteArray("The end of [01......] day ")
                                        << QList<int>{0};
        // Candidates for "ab" are 1, 6 and 11; 6 is nearest to 8, then 1 is nearest to 3, which
        // lies before 6, so the second item is dropped.
        QTest::newRow("nearest occurrence; a later item falling before it goes")
            << QByteArray("ab x ab x ab") << QList<QByteArray>{"ab", "ab"} << QList<int>{8, 3}
            << QByteArray("ab x [01......] x ab ") << QList<int>{0};
        // one, three and two resolve to 1, 9 and 5; two falls before the already placed three and
        // is dropped, while four at 15 still follows and gets marker 03.
        QTest::newRow("out of order: the later item goes, the others keep their order")
            << QByteArray("one two three four") << QList<QByteArray>{"one", "three", "two", "four"}
            << QList<int>{1, 9, 5, 15} << QByteArray("[01......] two [02......] [03......] ")
            << QList<int>{0, 1, 3};
        // RunningText turns "[b]" into "(b)", so that answer has no occurrence and only "c" at 7
        // is kept, as index 1.
        QTest::newRow("a bracket in the answer is never found")
            << QByteArray("a [b] c") << QList<QByteArray>{"[b]", "c"} << QList<int>{3, 7}
            << QByteArray("a (b) [01......] ") << QList<int>{1};
        QTest::newRow("empty answers give no gaps") << QByteArray("a b") << QList<QByteArray>{"", ""}
                                                    << QList<int>{1, 3} << QByteArray("a b ") << QList<int>{};
    }
    // The word count minus one is the last index because slot 0 of sectionWords is the empty
    // placeholder.
    void placement() {
        QFETCH(QByteArray, text);
        QFETCH(QList<QByteArray>, answers);
        QFETCH(QList<int>, positions);
        QFETCH(QByteArray, placed);
        QFETCH(QList<int>, kept);
        const Placement p =
            PlaceGaps(RunningText(sectionWords(text), int(sectionWords(text).size()) - 1), answers, positions,
                      westernPunctuation());
        QCOMPARE(p.text, placed);
        QCOMPARE(p.kept, kept);
        // Each recorded bracket, moved back one for the 0-based mid, must land on its '[' followed
        // by that marker's own two-digit number.
        for (int n = 1; n <= p.count(); ++n) QCOMPARE(p.text.mid(p.brackets[n - 1] - 1, 3), "[" + TwoDigits(n));
    }

    void tiesAndTheLineEndEdgeOfTheText() {
        // Candidates 1 and 5 are both 2 away from 3: the earlier wins.
        QCOMPARE(NearestCandidate({1, 5}, 3), 1);
        // Candidate 9 is 1 away from 8 and 5 is 3 away, so 9 wins.
        QCOMPARE(NearestCandidate({1, 5, 9}, 8), 9);
        // An answer ending one character before the end counts without a separator after it.
        QCOMPARE(WholeWordCandidates("a catx", "cat", " "), QList<int>({3}));
        // With two characters after "cat" and no separator following it, there is no candidate.
        QCOMPARE(WholeWordCandidates("a catxy", "cat", " "), QList<int>());
        // A line feed starts a word but does not end one.
        QCOMPARE(WholeWordCandidates("cat\r\nx", "cat", " "), QList<int>());
    }

    // The second PunctuationChars argument decides whether '#' is in the set, and with it whether
    // "a#cat" splits so that "cat" at 3 is a whole word.
    void hashSeparatesExceptInMultiGaps() {
        const QByteArray withHash = PunctuationChars(codepage::CharsetWestern, true);
        const QByteArray without = PunctuationChars(codepage::CharsetWestern, false);
        QVERIFY(withHash.contains('#'));
        QVERIFY(!without.contains('#'));
        QCOMPARE(WholeWordCandidates("a#cat b", "cat", withHash), QList<int>({3}));
        QCOMPARE(WholeWordCandidates("a#cat b", "cat", without), QList<int>());
        // Western: 51 characters and the double quote; Polish drops the pound
        // sign and the inverted question mark and has the one-half sign.
        QCOMPARE(withHash.size(), 52);
        QVERIFY(withHash.endsWith('"') && withHash.startsWith('`'));
        const QByteArray polish = PunctuationChars(codepage::CharsetEastEurope, true);
        QVERIFY(!polish.contains('\xA3'));
        QVERIFY(withHash.contains('\xA3'));
    }

    // In 120 copies of "x " the k-th x sits at 1-based position 2k − 1, so the 100th candidate is
    // 199 and the last 20 occurrences are never returned.
    void onlyTheFirstHundredOccurrencesAreCandidates() {
        QByteArray text;
        for (int i = 0; i < 120; ++i) text += "x ";
        const QList<int> c = WholeWordCandidates(text, "x", " ");
        QCOMPARE(c.size(), 100);
        QCOMPARE(c.last(), 199);
    }

    // With every position 0, each answer takes its single occurrence, and these are already in
    // text order, so all 60 are kept; TwoDigits pads 1 to 9 with a leading zero.
    void markersNumberInTwoDigits() {
        QByteArray text;
        QList<QByteArray> answers;
        QList<int> positions;
        for (int i = 1; i <= 60; ++i) {
            text += "w" + QByteArray::number(i) + " ";
            answers << "w" + QByteArray::number(i);
            positions << 0;
        }
        const Placement p = PlaceGaps(text, answers, positions, " ");
        QCOMPARE(p.count(), 60);
        QVERIFY(p.text.startsWith("[01......] [02......]"));
        QVERIFY(p.text.contains("[09......] [10......]"));
        QVERIFY(p.text.endsWith("[60......] "));
    }

    // Filling gap 1 turns "[01......]" into "[01" + tag + "] " followed by the answer, so gap 2
    // moves by 5 + tag length + answer length − 10: "a" with no tag gives 5 + 0 + 1 − 10 = −4, and
    // "=B" with "on the hill" gives 5 + 2 + 11 − 10 = 8.
    void markerHitsFollowTheFills_data() {
        QTest::addColumn<QByteArray>("tag");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("shift");  // how far gap 2 moves
        QTest::newRow("five letters leave the later markers") << QByteArray() << QByteArray("horse") << 0;
        QTest::newRow("one letter pulls them back") << QByteArray() << QByteArray("a") << -4;
        QTest::newRow("long gap label") << QByteArray("=B") << QByteArray("on the hill") << 8;
        QTest::newRow("two-letter long gap label") << QByteArray("=AB") << QByteArray("xy") << 0;
    }
    // "go a b c " is already running text, so it goes straight to PlaceGaps, and "a" at 4 and "c"
    // at 8 become markers 01 and 02.
    void markerHitsFollowTheFills() {
        QFETCH(QByteArray, tag);
        QFETCH(QByteArray, answer);
        QFETCH(int, shift);
        const Placement p = PlaceGaps("go a b c ", {"a", "c"}, {4, 8}, " ");
        MarkedText m(p);
        QCOMPARE(m.text, QByteArray("go [01......] b [02......] "));
        // Read before the fill so the shift can be measured against it.
        const int before = m.bracket(2);
        m.fill(1, tag, answer);
        // A filled gap's selection covers exactly the answer, while an unfilled gap's covers its
        // number and dots, as the check on gap 2 shows.
        QCOMPARE(m.text.mid(m.selStart(1), m.selLength(1)), answer);
        QCOMPARE(m.text.mid(m.bracket(1) - 1, 3 + tag.size() + 2), "[01" + tag + "] ");
        QCOMPARE(m.bracket(2), before + shift);
        QCOMPARE(m.text.mid(m.selStart(2), 8), QByteArray("02......"));
        // A click on the number of gap 2 selects gap 2, on gap 1's number gap 1.
        QCOMPARE(m.hit(m.bracket(2) + 1, 0), 2);
        QCOMPARE(m.hit(m.bracket(1) + 1, 0), 1);
        // Plain text before the first marker hits nothing.
        QCOMPARE(m.hit(0, 0), 0);
        // A dragged selection reaching past a bracket takes that gap.
        QCOMPARE(m.hit(0, m.bracket(1) + 2), 1);
        // A selection starting at 0 has to reach two characters past gap 1's bracket value to take
        // that gap; one character less hits nothing.
        QCOMPARE(m.hit(0, m.bracket(1) + 1), 0);
    }

    // The one-letter fill shrinks marker 1 by four characters, so gap 2's bracket is read after
    // the fill; both the place right after its '[' and one inside its dots still hit gap 2.
    void aOneLetterFillStillLetsTheNextNumberBeClicked() {
        const Placement p = PlaceGaps("a b c d e f ", {"e", "f"}, {9, 11}, " ");
        MarkedText m(p);
        m.fill(1, "", "e");
        // Caret just after the "[" of gap 2 and in its dots.
        QCOMPARE(m.hit(m.bracket(2), 0), 2);
        QCOMPARE(m.hit(m.bracket(2) + 3, 0), 2);
    }

    // Halves round up: 1 of 8 is 12.5 and gives 13, 2 of 3 is 66.7 and gives 67, and a whole of
    // zero gives 0.
    void percentsTakeHalvesUp_data() {
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("whole");
        QTest::addColumn<int>("percent");
        QTest::newRow("2 of 3") << 2 << 3 << 67;
        QTest::newRow("1 of 8") << 1 << 8 << 13;
        QTest::newRow("1 of 3") << 1 << 3 << 33;
        QTest::newRow("0 of 0") << 0 << 0 << 0;
        QTest::newRow("all") << 6 << 6 << 100;
    }
    // FirstTimeText joins label, part/whole and percent in the form "label : 2/3 = 67%".
    void percentsTakeHalvesUp() {
        QFETCH(int, part);
        QFETCH(int, whole);
        QFETCH(int, percent);
        QCOMPARE(Percent(part, whole), percent);
        QCOMPARE(FirstTimeText("Correct first time", part, whole),
                 "Correct first time : " + QByteArray::number(part) + "/" + QByteArray::number(whole) + " = "
                     + QByteArray::number(percent) + "%");
    }

    // ---- multiple choice ----

    void choiceItemsNeedTwoChoices_data() {
        // Choices that are empty or a lone space are dropped before counting; with fewer than two
        // left MakeChoiceItem returns false, yet item.options still receives what is left.
        QTest::addColumn<QList<QByteArray>>("choices");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QList<QByteArray>>("kept");
        QTest::newRow("blank first choice") << QList<QByteArray>{" ", "b", "c", "d"} << true
                                            << QList<QByteArray>{"b", "c", "d"};
        QTest::newRow("two blanks") << QList<QByteArray>{"a", "", "c", ""} << true << QList<QByteArray>{"a", "c"};
        QTest::newRow("three blanks") << QList<QByteArray>{"a", "", " ", ""} << false << QList<QByteArray>{"a"};
    }
    void choiceItemsNeedTwoChoices() {
        QFETCH(QList<QByteArray>, choices);
        QFETCH(bool, valid);
        QFETCH(QList<QByteArray>, kept);
        ChoiceItem item;
        // One flag per choice; all zero here, so no choice is flagged.
        QCOMPARE(MakeChoiceItem(choices, {0, 0, 0, 0}, item), valid);
        QCOMPARE(item.options, kept);
    }

    // Read as 0-based indexes into the options, the draws 3, 3, 0, 0, 2, 1 give d, a, c, b once
    // the repeated 3 and 0 are passed over, so six draws deal four choices each once.
    void shuffleDealsEveryChoiceOnce() {
        ChoiceItem item;
        QVERIFY(MakeChoiceItem({"a", "b", "c", "d"}, {0, 0, 0, 0}, item));
        QList<int> draws = {3, 3, 0, 0, 2, 1};
        int next = 0;
        ShuffleChoices(item, [&](int) { return draws[next++]; });
        QCOMPARE(item.shown, QList<QByteArray>({"d", "a", "c", "b"}));
    }

    void wrongWrongGivesTheLastAndFillsChoiceOne() {
        ChoiceItem item;
        // The blank fourth choice is dropped, leaving three places, numbered from 1.
        QVERIFY(MakeChoiceItem({"A", "B", "C", ""}, {0, 0, 0, 0}, item));
        ChoiceTally t;
        ChoiceOutcome o = ChooseOption(item, 2, t);
        QVERIFY(o.judged && !o.right && o.fillChoice == 0);
        // The crossed place ignores a second click.
        QVERIFY(!ChooseOption(item, 2, t).judged);
        // A second wrong place leaves only place 1, which is given; the item is then done and
        // fills with choice one.
        o = ChooseOption(item, 3, t);
        QCOMPARE(o.givenPlace, 1);
        QCOMPARE(o.fillChoice, 1);
        QVERIFY(item.done);
        QCOMPARE(item.states, QList<OptionState>({OptionState::Given, OptionState::Wrong, OptionState::Wrong}));
        // A finished item ignores clicks.
        QVERIFY(!ChooseOption(item, 1, t).judged);
        // Only the two judged clicks count: the repeat on the crossed place and the click after
        // the end add nothing.
        QCOMPARE(t.clicks, 2);
        QCOMPARE(Percent(t.rightClicks, t.clicks), 0);
        // The item is done but was not right first time, so the text reads 0 of 1.
        QCOMPARE(FirstTimeText("C", t.firstTimeRight, t.done), QByteArray("C : 0/1 = 0%"));
    }

    void aFlaggedChoiceIsRightAsItselfAndComparisonIsExact() {
        ChoiceItem item;
        // "Big" differs from "big" only in case and is still wrong, so choice comparison keeps
        // case; the flagged "large" is right and fills with its own number, 2.
        QVERIFY(MakeChoiceItem({"big", "large", "Big", "small"}, {0, 1, 0, 0}, item));
        ChoiceTally t;
        ChoiceOutcome wrongCase = ChooseOption(item, 3, t);
        QVERIFY(wrongCase.judged && !wrongCase.right);
        ChoiceOutcome o = ChooseOption(item, 2, t);
        QVERIFY(o.right);
        QCOMPARE(o.fillChoice, 2);
        // Right only on the second click, so it adds a right click but no first-time right.
        QCOMPARE(t.firstTimeRight, 0);
        QCOMPARE(t.rightClicks, 1);
        // The right place shown ends the item: nothing more is judged.
        QVERIFY(!ChooseOption(item, 1, t).judged);

        ChoiceItem first;
        // The same flagged choice picked on the first click counts as right first time.
        QVERIFY(MakeChoiceItem({"big", "large"}, {0, 1}, first));
        ChoiceTally t2;
        QVERIFY(ChooseOption(first, 2, t2).right);
        QCOMPARE(t2.firstTimeRight, 1);
    }

    // All six numbers after n are multiplied by scale in the call, and the expected heights and
    // pitches scale with them: 810 and 900 become 1215 and 1350 at 1.5.
    void optionBoxes_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("pitch");
        QTest::newRow("four") << 4 << 1.0 << 810.0 << 900.0;
        QTest::newRow("three") << 3 << 1.0 << 510.0 << 600.0;
        QTest::newRow("two") << 2 << 1.0 << 810.0 << 900.0;
        QTest::newRow("four at 1.5") << 4 << 1.5 << 1215.0 << 1350.0;
    }
    void optionBoxes() {
        QFETCH(int, n);
        QFETCH(double, scale);
        QFETCH(double, height);
        QFETCH(double, pitch);
        const double s = scale;
        const OptionLayout l = LayOutOptions(n, 5280 * s, 7080 * s, 480 * s, 10935 * s, 840 * s, s);
        QCOMPARE(l.boxes.size(), n);
        for (const Box& b : l.boxes) {
            QCOMPARE(b.height, height);
            QCOMPARE(std::fmod(b.height, 15.0), 0.0);
        }
        // Four options sit in two columns of two: boxes 0 and 1 share a top, box 2 is one pitch
        // lower, and box 1 starts right of box 0's right edge plus its icon's width.
        if (n == 4) {
            QCOMPARE(l.boxes[0].top, l.boxes[1].top);
            QCOMPARE(l.boxes[2].top - l.boxes[0].top, pitch);
            QVERIFY(l.boxes[1].left > l.boxes[0].left + l.boxes[0].width + l.icons[0].width);
        } else {
            // Two or three options form one column, each box sharing box 0's left and stepping
            // down by one pitch.
            for (int p = 1; p < n; ++p) {
                QCOMPARE(l.boxes[p].left, l.boxes[0].left);
                QCOMPARE(l.boxes[p].top - l.boxes[p - 1].top, pitch);
            }
        }
        // The icons of the right-hand column (or the single one) end on the text box's right edge.
        if (s == 1.0) {
            const Box& last = l.icons.last();
            QCOMPARE(last.left + last.width, 480.0 + 10935.0);
        }
        // Letters stand 360 scaled units left of their boxes; only the first is checked.
        QCOMPARE(l.letters[0].left, l.boxes[0].left - 360 * s);
    }

    // ---- typed gaps ----

    void stripAndCompare_data() {
        // Both sides are stripped, line breaks count as blanks, and comparison goes through
        // plainLower, so case and outer punctuation do not decide, but inner blanks must match
        // exactly.
        QTest::addColumn<QList<QByteArray>>("accepted");
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<int>("match");  // accepted answer number, 0 none
        QTest::newRow("Dog. is dog") << QList<QByteArray>{"dog"} << QByteArray("Dog.") << 1;
        QTest::newRow("spaced dog") << QList<QByteArray>{"dog"} << QByteArray(" dog ") << 1;
        QTest::newRow("dogs") << QList<QByteArray>{"dog"} << QByteArray("dogs") << 0;
        QTest::newRow("do g") << QList<QByteArray>{"dog"} << QByteArray("do g") << 0;
        QTest::newRow("new york!") << QList<QByteArray>{"New York", "NYC"} << QByteArray("new york!") << 1;
        QTest::newRow("nyc") << QList<QByteArray>{"New York", "NYC"} << QByteArray("nyc") << 2;
        QTest::newRow("two spaces inside") << QList<QByteArray>{"New York", "NYC"} << QByteArray("New  York") << 0;
        // "!" keeps its one character under the strip rule and so cannot equal "dog".
        QTest::newRow("one punctuation mark stays") << QList<QByteArray>{"dog"} << QByteArray("!") << 0;
        // "?!" loses its trailing run down to "?", which equals the typed "?".
        QTest::newRow("punctuation against punctuation") << QList<QByteArray>{"?!"} << QByteArray("?") << 1;
        // "Cat" and "cat." both match "CAT"; answer 1, the first match, is used.
        QTest::newRow("equal answers take the first") << QList<QByteArray>{"Cat", "cat."} << QByteArray("CAT") << 1;
        // A line break inside an answer (a field may hold one) is a blank.
        QTest::newRow("answer of two lines typed with a blank") << QList<QByteArray>{"NYC", "New\nYork."}
                                                              << QByteArray("new york") << 2;
        QTest::newRow("break and blank in the answer") << QList<QByteArray>{"New \r\nYork"} << QByteArray("New York")
                                                       << 1;
        QTest::newRow("a break typed") << QList<QByteArray>{"New York"} << QByteArray("New\r\nYork") << 1;
        QTest::newRow("answer of two lines typed run together") << QList<QByteArray>{"New\nYork"}
                                                                << QByteArray("NewYork") << 0;
    }
    void stripAndCompare() {
        QFETCH(QList<QByteArray>, accepted);
        QFETCH(QByteArray, typed);
        QFETCH(int, match);
        QList<TypedGap> gaps = {typedGap(accepted, typed)};
        TypedTally t;
        const CheckOutcome o = check(gaps, t);
        QVERIFY(o.judged);
        if (match) {
            QCOMPARE(o.fills.size(), 1);
            QCOMPARE(o.fills[0].second, match);
            // On a match the typed text is replaced by the accepted answer itself and the tally
            // counts the gap as done.
            QCOMPARE(gaps[0].typed, accepted[match - 1]);
            QCOMPARE(t.done, 1);
        } else {
            QVERIFY(o.fills.isEmpty());
            // With no match there is no fill and the gap is marked wrong.
            QVERIFY(gaps[0].wrong);
        }
    }

    // StripAnswer removes the trailing punctuation run first and then the leading one, but never
    // below one character.
    void stripRule_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("stripped");
        QTest::newRow("trailing then leading") << QByteArray("\"dog!\" ") << QByteArray("dog");
        QTest::newRow("one character kept") << QByteArray("!!!") << QByteArray("!");
        QTest::newRow("leading run after a letter") << QByteArray(".a") << QByteArray("a");
        QTest::newRow("trailing run down to one: leading not looked at") << QByteArray("!.") << QByteArray("!");
        QTest::newRow("inner punctuation stays") << QByteArray("(rock-n-roll)") << QByteArray("rock-n-roll");
    }
    void stripRule() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, stripped);
        QCOMPARE(StripAnswer(text, westernPunctuation()), stripped);
    }

    // Check 1 judges three attempts, one right; check 2 changes nothing and counts none; check 3
    // adds gap 2 right and gap 3 wrong; check 4 is gap 3's third wrong attempt, after which its
    // answer is given: 6 clicks, 2 right (33%), and only gap 1 right first time.
    void attemptsAndScoresOfTheThreeGapExample() {
        QList<TypedGap> gaps = {typedGap({"one"}), typedGap({"two"}), typedGap({"three"})};
        TypedTally t;
        typeInto(gaps, 1, "one");
        typeInto(gaps, 2, "x");
        typeInto(gaps, 3, "y");
        CheckOutcome o = check(gaps, t);
        // The first wrong gap becomes the target.
        QCOMPARE(o.target, 2);
        // Checking again unchanged counts no attempt.
        o = check(gaps, t);
        QCOMPARE(t.clicks, 3);
        typeInto(gaps, 2, "two");
        typeInto(gaps, 3, "z");
        o = check(gaps, t);
        QCOMPARE(o.target, 3);
        QVERIFY(!o.allFilled);
        typeInto(gaps, 3, "w");
        o = check(gaps, t);
        QVERIFY(o.allFilled);
        QCOMPARE(o.target, 0);
        // The given answer comes back as a fill of gap 3 with accepted answer 1.
        QCOMPARE(o.fills, (QList<std::pair<int, int>>{{3, 1}}));
        QCOMPARE(t.clicks, 6);
        QCOMPARE(t.rightClicks, 2);
        QCOMPARE(Percent(t.rightClicks, t.clicks), 33);
        QCOMPARE(t.firstTimeRight, 1);
        // Every gap had at least one attempt.
        QCOMPARE(TriedGaps(gaps), 3);
        // ResultStrip shows right attempts over attempts: gap 2 was right once in two tries, gap 3
        // never in three.
        QCOMPARE(ResultStrip(gaps[1]), QByteArray("1/2 "));
        QCOMPARE(ResultStrip(gaps[2]), QByteArray("0/3 "));
        QCOMPARE(gaps[2].typed, QByteArray("three"));
        QVERIFY(gaps[2].colour == TypedColour::Given);
        // After the end a check finds nothing.
        QVERIFY(!check(gaps, t).judged);
    }

    // Gaps 1 and 2 change every round, three attempts each; gap 3 gives one wrong and one right
    // attempt, and its unchanged "a2" in round 3 counts nothing: 3 + 3 + 2 = 8 clicks, 1 right,
    // and 12.5% rounds up to 13.
    void oneRightOutOfEightAttemptsShowsThirteen() {
        QList<TypedGap> gaps;
        for (int i = 0; i < 3; ++i) gaps << typedGap({"a" + QByteArray::number(i)});
        TypedTally t;
        // Gaps 1 and 2 three wrong each, gap 3 wrong once then right.
        for (int round = 0; round < 3; ++round) {
            typeInto(gaps, 1, "x" + QByteArray::number(round));
            typeInto(gaps, 2, "y" + QByteArray::number(round));
            if (round == 0) typeInto(gaps, 3, "z");
            if (round == 1) typeInto(gaps, 3, "a2");
            check(gaps, t);
        }
        QCOMPARE(t.clicks, 8);
        QCOMPARE(t.rightClicks, 1);
        QCOMPARE(Percent(t.rightClicks, t.clicks), 13);
    }

    void nextTargetIsTheFirstWrongWithAttemptsLeftElseTheFirstEmptyFromTheCurrentGap() {
        QList<TypedGap> gaps;
        for (int i = 1; i <= 16; ++i) gaps << typedGap({"g" + QByteArray::number(i)});
        TypedTally t;
        typeInto(gaps, 2, "g2");
        typeInto(gaps, 14, "g14");
        // Gap 12 is current and the page starts at 11; g2 and g14 are right, and the target is 12,
        // the first empty gap counting from the current one.
        CheckOutcome o = check(gaps, t, 12, 11);
        QCOMPARE(o.fills.size(), 2);
        QCOMPARE(o.target, 12);
        typeInto(gaps, 16, "nope");
        typeInto(gaps, 5, "g5");
        o = check(gaps, t, 1, 1);
        // Gap 16 is wrong with attempts left, so it becomes the target although gaps 1 and 3 are
        // still empty.
        QCOMPARE(o.target, 16);
        // Nothing typed anywhere: nothing judged, nothing moves.
        QList<TypedGap> empty = {typedGap({"a"}), typedGap({"b"})};
        TypedTally t2;
        QVERIFY(!check(empty, t2).judged);
        QCOMPARE(t2.clicks, 0);
    }

    // ---- rows ----

    void rowScrollAndRange_data() {
        // More than five rows show the scroll bar with minimum 5 and maximum total; the large
        // change is 1 for 6 rows, 2 for 7 and 5 for 12 and 16; the first page's range never goes
        // past row 5.
        QTest::addColumn<int>("total");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("largeChange");
        QTest::addColumn<QByteArray>("range");
        QTest::newRow("2") << 2 << false << 1 << QByteArray("1 - 2 of 2");
        QTest::newRow("5") << 5 << false << 1 << QByteArray("1 - 5 of 5");
        QTest::newRow("6") << 6 << true << 1 << QByteArray("1 - 5 of 6");
        QTest::newRow("7") << 7 << true << 2 << QByteArray("1 - 5 of 7");
        QTest::newRow("12") << 12 << true << 5 << QByteArray("1 - 5 of 12");
        QTest::newRow("16") << 16 << true << 5 << QByteArray("1 - 5 of 16");
    }
    void rowScrollAndRange() {
        QFETCH(int, total);
        QFETCH(bool, shown);
        QFETCH(int, largeChange);
        QFETCH(QByteArray, range);
        const ScrollSetup s = RowScroll(total);
        QCOMPARE(s.shown, shown);
        if (shown) {
            QCOMPARE(s.min, 5);
            QCOMPARE(s.max, total);
            QCOMPARE(s.largeChange, largeChange);
        }
        QCOMPARE(FirstRowRange(total, " of "), range);
    }

    void selectGapRowBringsTheGapIn_data() {
        // Pages hold five rows and offset counts the rows above the page. A gap below the page
        // lands on its last row (9 from offset 0 gives offset 4, row 4), one above lands on its
        // first row, and one on the page leaves the offset; row is gap − offset − 1, as 7 − 5 − 1
        // = 1.
        QTest::addColumn<int>("gap");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("newOffset");
        QTest::addColumn<int>("row");
        QTest::newRow("gap 9 from 1-5: 5-9, row 4") << 9 << 0 << 4 << 4;
        QTest::newRow("gap 2 from 6-10: 2-6, row 0") << 2 << 5 << 1 << 0;
        QTest::newRow("gap 7 on the page") << 7 << 5 << 5 << 1;
        QTest::newRow("gap 16 from 12-16") << 16 << 11 << 11 << 4;
    }
    void selectGapRowBringsTheGapIn() {
        QFETCH(int, gap);
        QFETCH(int, offset);
        QFETCH(int, newOffset);
        QFETCH(int, row);
        const RowPlace p = SelectGapRow(gap, offset, true);
        QCOMPARE(p.pageOffset, newOffset);
        QCOMPARE(p.row, row);
        // RowRange writes the first and last row numbers with the given joiner; the total is
        // appended after it.
        QCOMPARE(RowRange(p.pageOffset + 1, p.pageOffset + 5, " of ") + "16",
                 QByteArray::number(newOffset + 1) + " - " + QByteArray::number(newOffset + 5) + " of 16");
    }

    // ---- Long Gaps ----

    void listLettersGoOnPastZ() {
        // Letters run with no zero digit: 27 is AA, and 60 = 2 × 26 + 8 gives B followed by the
        // 8th letter, H.
        QCOMPARE(ListLetter(1), QByteArray("A"));
        QCOMPARE(ListLetter(26), QByteArray("Z"));
        QCOMPARE(ListLetter(27), QByteArray("AA"));
        QCOMPARE(ListLetter(28), QByteArray("AB"));
        QCOMPARE(ListLetter(60), QByteArray("BH"));
    }

    void longAnswersScorePerListAnswer() {
        // Candidates are numbered from 1 in the calls, which pass the candidate, the gap number,
        // that gap's answer, whether the gap is already filled, the tally and the lowercasing.
        QList<LongCandidate> list = {{"up the hill"}, {"down"}, {"Up The Hill "}};
        ChoiceTally t;
        // X (down) tried wrongly on gap 1, later placed in gap 2.
        LongOutcome o = TryLongAnswer(list, 2, 1, "up the hill", false, t, plainLower);
        QVERIFY(o.judged && !o.right);
        // A wrong try records the gap in the candidate as a two-digit number.
        QCOMPARE(list[1].gapTried, QByteArray("01"));
        o = TryLongAnswer(list, 2, 2, "down", false, t, plainLower);
        QVERIFY(o.right);
        // Candidate 2 was tried before, so its right placement is not first time; TriedCandidates
        // counts only candidate 2, giving 0/1.
        QCOMPARE(t.firstTimeRight, 0);
        QCOMPARE(FirstTimeText("C", t.firstTimeRight, TriedCandidates(list)), QByteArray("C : 0/1 = 0%"));
        // A placed answer and a filled gap ignore clicks.
        QVERIFY(!TryLongAnswer(list, 2, 3, "x", false, t, plainLower).judged);
        QVERIFY(!TryLongAnswer(list, 1, 2, "down", true, t, plainLower).judged);
        // Case and the trimmed ends do not count.
        QVERIFY(TryLongAnswer(list, 3, 1, "up the hill", false, t, plainLower).right);
        // The two ignored calls add nothing: 3 judged clicks, 2 right, which rounds to 67%.
        QCOMPARE(t.clicks, 3);
        QCOMPARE(t.rightClicks, 2);
        QCOMPARE(Percent(t.rightClicks, t.clicks), 67);
    }
};

QL_REGISTER_TEST(SectionGapsTest)
#include "SectionGapsTest.moc"
