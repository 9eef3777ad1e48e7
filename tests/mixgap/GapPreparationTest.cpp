/*
 * Tests two gap routines. ValidateGaps checks a list of gap texts and word positions in place,
 * compacts what it keeps to the front and returns how many it kept. PrepareGapText validates the
 * same shared lists, then merges linked gaps, cuts part-word gaps and returns the shown words, the
 * gaps and the text around each box. Both routines use 1-based indexing, so the helpers leave slot
 * 0 of the gap arrays and index 0 of the word vector empty. Most cases are table-driven: each
 * `_data` slot adds rows that its same-named slot reads with QFETCH.
 */
#include "common/PeakMemory.h"
#include "common/TestRegistry.h"
#include "mixgap/GapPreparation.h"
#include <QTest>

using namespace gapprep;

// Named: the test class keeps members of these types, which a unity batch
// would otherwise warn about as internal-linkage subobjects.
namespace gap_preparation_test_local {

// Gap arrays in the layout the routines take: 61 slots, slot 0 unused, entries in slots 1 to 60.
// Empty text and position 0 mark an unused slot.
struct Gaps {
    std::vector<QByteArray> texts = std::vector<QByteArray>(61);
    std::vector<int> positions = std::vector<int>(61, 0);
    // Fills the listed gaps into slots 1, 2, … in order. Every other slot keeps its empty text and
    // position 0.
    Gaps(std::initializer_list<std::pair<const char*, int>> list) {
        int i = 1;
        for (const auto& g : list) {
            texts[size_t(i)] = g.first;
            positions[size_t(i)] = g.second;
            ++i;
        }
    }
    // Returns slots 1..v, the gaps validation kept at the front, as a QList so QCOMPARE can print
    // a mismatch.
    QList<QByteArray> keptTexts(int v) const {
        QList<QByteArray> out;
        for (int i = 1; i <= v; ++i) out << texts[size_t(i)];
        return out;
    }
    QList<int> keptPositions(int v) const {
        QList<int> out;
        for (int i = 1; i <= v; ++i) out << positions[size_t(i)];
        return out;
    }
};

// Index 0 is an empty placeholder, so word i of the text sits at index i. Repeated spaces give
// empty pieces, which are skipped. Splitting is on spaces only, so a `|vbCrLf|` mark stays glued
// to its word.
std::vector<QByteArray> wordsOf(const QByteArray& text) {
    std::vector<QByteArray> v(1);
    for (const QByteArray& w : text.split(' '))
        if (!w.isEmpty()) v.push_back(w);
    return v;
}

// A gap as "before[answer]after" on its shown word.
QByteArray shownGap(const PreparedText& t, int i) {
    // g.word is a 1-based shown-word index into textBefore and textAfter. For a gap cut to "happy"
    // inside "unhappy." this gives "un" + "[happy]" + ".".
    const PreparedGap& g = t.gaps[i];
    return t.textBefore.value(g.word) + "[" + g.answer + "]" + t.textAfter.value(g.word);
}

} // namespace gap_preparation_test_local
using namespace gap_preparation_test_local;

// Qt test class: each private slot runs as one test. A slot ending in `_data` supplies the rows
// for the slot without that suffix.
class GapPreparationTest : public QObject {
    Q_OBJECT
private slots:
    // The worked example: a linked pair with a line end and a part word.
    void workedExample() {
        // Words: The(1) big(2) house|vbCrLf|(3) was(4) unhappy.(5).
        const auto words = wordsOf("The big house|vbCrLf| was unhappy.");
        Gaps g{{"big++", 2}, {"++house", 3}, {"un|gapleft|happy|gapright|.", 5}};
        const PreparedText t = PrepareGapText(words, 5, g.texts, g.positions, 0);
        // "big" and "house" merge into one shown word that carries house's line mark. Five words
        // become four, so "unhappy." moves from word 5 to word 4, which is why gaps[1].word is 4.
        QCOMPARE(t.words, (QList<QByteArray>{"The", "big house|vbCrLf|", "was", "unhappy."}));
        QCOMPARE(t.gaps.size(), 2);
        QCOMPARE(t.gaps[0].word, 2);
        QCOMPARE(t.gaps[0].answer, QByteArray("big house"));
        QCOMPARE(t.gaps[1].word, 4);
        QCOMPARE(shownGap(t, 1), QByteArray("un[happy]."));
        // The shared lists keep the validated gaps, marks and all, so that
        // a second preparation finds the same.
        QCOMPARE(g.keptTexts(3), (QList<QByteArray>{"big++", "++house", "un|gapleft|happy|gapright|."}));
        // Three gaps were given and three were kept, so slot 4 must still be empty after
        // compaction.
        QVERIFY(g.texts[4].isEmpty());
        // A second run over the already-validated lists must give the same answers. This holds
        // only because the kept link marks stayed in the texts.
        const PreparedText again = PrepareGapText(words, 5, g.texts, g.positions, 0);
        QCOMPARE(again.gaps.size(), 2);
        QCOMPARE(again.gaps[0].answer, t.gaps[0].answer);
        QCOMPARE(again.gaps[1].answer, t.gaps[1].answer);
    }

    // Validation with the running mark: positions repaired or slots dropped.
    void validation_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QList<QByteArray>>("gapTexts");
        QTest::addColumn<QList<int>>("gapPositions");
        QTest::addColumn<QList<QByteArray>>("keptTexts");
        QTest::addColumn<QList<int>>("keptPositions");
        // Word numbers: the 1, cat 2, saw 3, the 4, dog 5, and 6, the 7, bird 8.
        const QByteArray text = "the cat saw the dog and the bird";
        QTest::newRow("exact") << text << QList<QByteArray>{"cat", "dog"} << QList<int>{2, 5}
                               << QList<QByteArray>{"cat", "dog"} << QList<int>{2, 5};
        // Position 40 lies past word 8. The gap moves to the first "the" after the running mark 2,
        // which is word 4.
        QTest::newRow("beyond the text: first match after K")
            << text << QList<QByteArray>{"cat", "the"} << QList<int>{2, 40} << QList<QByteArray>{"cat", "the"}
            << QList<int>{2, 4};
        QTest::newRow("beyond the text, no match: dropped")
            << text << QList<QByteArray>{"cat", "fish"} << QList<int>{2, 40} << QList<QByteArray>{"cat"}
            << QList<int>{2};
        // "the" at 4 matches and sets the mark to 4. The second gap names word 2, which is "cat",
        // so it is re-anchored to the next "the" after 4, which is word 7.
        QTest::newRow("wrong word: re-anchored, named words skipped")
            << text << QList<QByteArray>{"the", "the"} << QList<int>{4, 2} << QList<QByteArray>{"the", "the"}
            << QList<int>{4, 7};
        // cat at 2 comes after dog at 5 has set the mark and is dropped. bird then moves up into
        // slot 2 with its position 8 unchanged.
        QTest::newRow("out of order: dropped") << text << QList<QByteArray>{"dog", "cat", "bird"}
                                               << QList<int>{5, 2, 8} << QList<QByteArray>{"dog", "bird"}
                                               << QList<int>{5, 8};
        QTest::newRow("case-sensitive") << QByteArray("The cat") << QList<QByteArray>{"the"} << QList<int>{1}
                                        << QList<QByteArray>{} << QList<int>{};
        // A whitespace-only slot is dropped, and dog closes the hole.
        QTest::newRow("empty slot between") << text << QList<QByteArray>{"cat", "  ", "dog"} << QList<int>{2, 3, 5}
                                            << QList<QByteArray>{"cat", "dog"} << QList<int>{2, 5};
        // Matching ignores the surrounding spaces and the part marks, but the stored text is kept
        // exactly as given.
        QTest::newRow("trimmed, marks ignored")
            << QByteArray("the cat|vbCrLf| saw") << QList<QByteArray>{" c|gapleft|at|gapright| "} << QList<int>{2}
            << QList<QByteArray>{" c|gapleft|at|gapright| "} << QList<int>{2};
        // No later "cat" exists to re-anchor the second gap to, so it is dropped.
        QTest::newRow("second gap on the same word: dropped")
            << text << QList<QByteArray>{"cat", "cat"} << QList<int>{2, 2} << QList<QByteArray>{"cat"}
            << QList<int>{2};
    }
    void validation() {
        QFETCH(QByteArray, text);
        QFETCH(QList<QByteArray>, gapTexts);
        QFETCH(QList<int>, gapPositions);
        QFETCH(QList<QByteArray>, keptTexts);
        QFETCH(QList<int>, keptPositions);
        const auto words = wordsOf(text);
        Gaps g{};
        for (int i = 0; i < gapTexts.size(); ++i) {
            g.texts[size_t(i + 1)] = gapTexts[i];
            g.positions[size_t(i + 1)] = gapPositions[i];
        }
        // The word count passed is one less than the vector size because of the placeholder at
        // index 0.
        const int v = ValidateGaps(words, int(words.size()) - 1, g.texts, g.positions);
        QCOMPARE(v, int(keptTexts.size()));
        QCOMPARE(g.keptTexts(v), keptTexts);
        QCOMPARE(g.keptPositions(v), keptPositions);
        // Every slot after the kept ones must be cleared to empty text and position 0, not left
        // holding stale entries.
        for (int i = v + 1; i <= 60; ++i) {
            QVERIFY(g.texts[size_t(i)].isEmpty());
            QCOMPARE(g.positions[size_t(i)], 0);
        }
    }

    // Links stay only between adjacent gaps marked on both sides and never
    // across a line end.
    void links_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QList<QByteArray>>("gapTexts");
        QTest::addColumn<QList<int>>("gapPositions");
        QTest::addColumn<QList<QByteArray>>("validated");
        QTest::addColumn<QList<QByteArray>>("answers");
        const QByteArray text = "a big house stood here";
        // A trailing "++" links a gap to the next one and a leading "++" links it to the previous
        // one. A link needs both sides on adjacent words.
        QTest::newRow("linked pair") << text << QList<QByteArray>{"big++", "++house"} << QList<int>{2, 3}
                                     << QList<QByteArray>{"big++", "++house"} << QList<QByteArray>{"big house"};
        // When a link is refused, its marks are stripped from the shared texts, so "big++" is
        // stored back as "big".
        QTest::newRow("only one side marked")
            << text << QList<QByteArray>{"big++", "house"} << QList<int>{2, 3} << QList<QByteArray>{"big", "house"}
            << QList<QByteArray>{"big", "house"};
        QTest::newRow("leading mark alone") << text << QList<QByteArray>{"big", "++house"} << QList<int>{2, 3}
                                            << QList<QByteArray>{"big", "house"}
                                            << QList<QByteArray>{"big", "house"};
        QTest::newRow("not adjacent") << text << QList<QByteArray>{"big++", "++stood"} << QList<int>{2, 4}
                                      << QList<QByteArray>{"big", "stood"} << QList<QByteArray>{"big", "stood"};
        // "big" carries the line end, so the link across it is refused and both marks are
        // stripped.
        QTest::newRow("across a line end") << QByteArray("a big|vbCrLf| house stood")
                                           << QList<QByteArray>{"big++", "++house"} << QList<int>{2, 3}
                                           << QList<QByteArray>{"big", "house"}
                                           << QList<QByteArray>{"big", "house"};
        QTest::newRow("three linked") << text << QList<QByteArray>{"big++", "++house++", "++stood"}
                                      << QList<int>{2, 3, 4}
                                      << QList<QByteArray>{"big++", "++house++", "++stood"}
                                      << QList<QByteArray>{"big house stood"};
        QTest::newRow("five linked, all covered")
            << QByteArray("a b c d e f") << QList<QByteArray>{"b++", "++c++", "++d++", "++e++", "++f"}
            << QList<int>{2, 3, 4, 5, 6} << QList<QByteArray>{"b++", "++c++", "++d++", "++e++", "++f"}
            << QList<QByteArray>{"b c d e f"};
        // "++c" has no trailing mark, so "d" stays a separate gap. The kept b–c link keeps its
        // marks in the texts.
        QTest::newRow("a run broken in the middle")
            << QByteArray("a b c d") << QList<QByteArray>{"b++", "++c", "d"} << QList<int>{2, 3, 4}
            << QList<QByteArray>{"b++", "++c", "d"} << QList<QByteArray>{"b c", "d"};
    }
    void links() {
        QFETCH(QByteArray, text);
        QFETCH(QList<QByteArray>, gapTexts);
        QFETCH(QList<int>, gapPositions);
        QFETCH(QList<QByteArray>, validated);
        QFETCH(QList<QByteArray>, answers);
        const auto words = wordsOf(text);
        Gaps g{};
        for (int i = 0; i < gapTexts.size(); ++i) {
            g.texts[size_t(i + 1)] = gapTexts[i];
            g.positions[size_t(i + 1)] = gapPositions[i];
        }
        // PrepareGapText validates through the same lists, so g holds the validated texts
        // afterwards.
        const PreparedText t = PrepareGapText(words, int(words.size()) - 1, g.texts, g.positions, 0);
        QCOMPARE(g.keptTexts(int(validated.size())), validated);
        QList<QByteArray> got;
        for (const PreparedGap& p : t.gaps) got << p.answer;
        QCOMPARE(got, answers);
        // The shown text loses the words a run absorbed, and nothing else.
        int absorbed = 0;
        // A merged answer has one space per absorbed word. "big house stood" has two, so five
        // words show as three.
        for (const QByteArray& a : answers) absorbed += int(a.count(' '));
        QCOMPARE(t.wordCount(), int(words.size()) - 1 - absorbed);
    }

    void runKeepsTheLineEndOfItsLastWord() {
        // The run ends on "house", which carries two line marks.
        const auto words = wordsOf("a big house|vbCrLf||vbCrLf| stood");
        Gaps g{{"big++", 2}, {"++house", 3}};
        const PreparedText t = PrepareGapText(words, 4, g.texts, g.positions, 0);
        // The merged word keeps both line marks of the last word in the run.
        QCOMPARE(t.words, (QList<QByteArray>{"a", "big house|vbCrLf||vbCrLf|", "stood"}));
    }

    // Part words, punctuation, gaps without a letter.
    void cutsAndPunctuation_data() {
        QTest::addColumn<QByteArray>("word");
        QTest::addColumn<QByteArray>("gap");
        QTest::addColumn<QByteArray>("shown");   // before[answer]after, "" when dropped
        QTest::addColumn<QByteArray>("gapText"); // measured text
        QTest::newRow("whole word") << QByteArray("house") << QByteArray("house") << QByteArray("[house]")
                                    << QByteArray("house");
        QTest::newRow("trailing full stop") << QByteArray("house.") << QByteArray("house.")
                                            << QByteArray("[house].") << QByteArray("house.");
        QTest::newRow("leading quote") << QByteArray("\"Hello,") << QByteArray("\"Hello,")
                                       << QByteArray("\"[Hello],") << QByteArray("\"Hello,");
        QTest::newRow("start of a word") << QByteArray("unhappy") << QByteArray("|gapleft|un|gapright|happy")
                                         << QByteArray("[un]happy") << QByteArray("un");
        QTest::newRow("end of a word") << QByteArray("happy") << QByteArray("happ|gapleft|y|gapright|")
                                       << QByteArray("happ[y]") << QByteArray("y");
        QTest::newRow("middle with punctuation") << QByteArray("(unhappy).")
                                                 << QByteArray("(un|gapleft|happ|gapright|y).")
                                                 << QByteArray("(un[happ]y).") << QByteArray("happ");
        QTest::newRow("left mark without right: whole word")
            << QByteArray("unhappy") << QByteArray("un|gapleft|happy") << QByteArray("[unhappy]")
            << QByteArray("unhappy");
        QTest::newRow("stray right mark left out") << QByteArray("happy") << QByteArray("happy|gapright|")
                                                    << QByteArray("[happy]") << QByteArray("happy");
        QTest::newRow("ellipsis: no letter") << QByteArray("...") << QByteArray("...") << QByteArray()
                                             << QByteArray();
        QTest::newRow("dash: no letter") << QByteArray("-") << QByteArray("-") << QByteArray() << QByteArray();
        QTest::newRow("digits count") << QByteArray("1999,") << QByteArray("1999,") << QByteArray("[1999],")
                                      << QByteArray("1999,");
        QTest::newRow("accented letter") << QByteArray("\xE9t\xE9") << QByteArray("\xE9t\xE9")
                                         << QByteArray("[\xE9t\xE9]") << QByteArray("\xE9t\xE9");
    }
    void cutsAndPunctuation() {
        QFETCH(QByteArray, word);
        QFETCH(QByteArray, gap);
        QFETCH(QByteArray, shown);
        QFETCH(QByteArray, gapText);
        // A placeholder at index 0, and the tested word always at position 2 between fixed
        // neighbours.
        std::vector<QByteArray> words{QByteArray(), "The", word, "end"};
        Gaps g{{gap.constData(), 2}};
        const PreparedText t = PrepareGapText(words, 3, g.texts, g.positions, 0);
        // An empty expected result marks a gap without a letter, which leaves no gap at all.
        if (shown.isEmpty()) {
            QVERIFY(!t.hasGaps());
            return;
        }
        QCOMPARE(t.gaps.size(), 1);
        QCOMPARE(shownGap(t, 0), shown);
        // The box is measured on the gap with its punctuation, without the
        // parts of the word outside the marks.
        QCOMPARE(t.gaps[0].text, gapText);
    }

    void onlyGapWithoutALetterLeavesNothing() {
        // "..." is word 2, the only gap's word, and it has no letter.
        std::vector<QByteArray> words{QByteArray(), "Wait", "...", "now"};
        Gaps g{{"...", 2}};
        QVERIFY(!PrepareGapText(words, 3, g.texts, g.positions, 0).hasGaps());
        // All slots empty: a list with no gaps behaves like one whose only gap was dropped.
        Gaps none{};
        QVERIFY(!PrepareGapText(words, 3, none.texts, none.positions, 0).hasGaps());
    }

    // No gap left for play: the words come back whole, with their line marks
    // and no text around any box, so that a sheet can print the text alone.
    void noGapLeftKeepsTheWholeText_data() {
        QTest::addColumn<QByteArray>("gaps");   // "text@word;..."
        QTest::newRow("no gap in the list") << QByteArray();
        QTest::newRow("no gap matches its word") << QByteArray("big@2;house@3;hill@6");
        QTest::newRow("a gap past the last word") << QByteArray("dog@9");
        QTest::newRow("only a gap without a letter") << QByteArray("...@5");
    }
    void noGapLeftKeepsTheWholeText() {
        QFETCH(QByteArray, gaps);
        // Six words. "..." is word 5, which is what the "...@5" row targets.
        const std::vector<QByteArray> words = wordsOf("la la|vbCrLf| la la|vbCrLf||vbCrLf| ... la");
        Gaps g{};
        int i = 1;
        // Splitting an empty spec yields one empty piece, which the next line skips.
        for (const QByteArray& one : gaps.split(';')) {
            if (one.isEmpty()) continue;
            // lastIndexOf means only the final '@' separates the text from the word number.
            const int at = static_cast<int>(one.lastIndexOf('@'));
            g.texts[size_t(i)] = one.left(at);
            g.positions[size_t(i)] = one.mid(at + 1).toInt();
            ++i;
        }
        const PreparedText t = PrepareGapText(words, 6, g.texts, g.positions, 0);
        QVERIFY(!t.hasGaps());
        QCOMPARE(t.words, (QList<QByteArray>{"la", "la|vbCrLf|", "la", "la|vbCrLf||vbCrLf|", "...", "la"}));
        // textBefore and textAfter are indexed by word from 0 to the word count, hence 7 entries
        // for 6 words.
        QCOMPARE(t.textBefore.size(), 7);
        QCOMPARE(t.textAfter.size(), 7);
        for (int w = 0; w <= 6; ++w) {
            QCOMPARE(t.textBefore[w], QByteArray());
            QCOMPARE(t.textAfter[w], QByteArray());
        }
    }

    // A huge word (a broken file's) is checked against the gaps where it
    // lies: no copy of it on the way, and a gap on it is kept as before.
    void hugeWordValidatedWithoutACopy() {
        // A word of 16,000,000 bytes. The n / 4 bound below is far smaller than one copy of it.
        const qsizetype n = 16'000'000;
        const std::vector<QByteArray> words = {QByteArray(), "The", QByteArray(n, 'w'), "cat|vbCrLf|"};
        // cat at 3 matches. dog at 2 points at the huge word, which must be compared without being
        // copied, and no "dog" exists, so only one gap is kept.
        Gaps g{{"cat", 3}, {"dog", 2}};
        int v = 0;
        // PeakRise runs the lambda and returns the rise in peak memory during it, which is checked
        // against n / 4 below.
        const long long rise = peaktest::PeakRise([&] { v = ValidateGaps(words, 3, g.texts, g.positions); });
        QCOMPARE(v, 1);
        QCOMPARE(g.keptTexts(v), QList<QByteArray>{"cat"});
        // A word without line marks comes back equal. A word with marks loses every trailing
        // `|vbCrLf|`, as the next line shows.
        QCOMPARE(PlainWord(words[2]), words[2]);
        QCOMPARE(PlainWord("cat|vbCrLf||vbCrLf|"), QByteArray("cat"));
        QL_VERIFY_PEAK_BELOW(rise, n / 4);
    }

    void polishLettersCount() {
        // 0xB9 is a Polish letter in code page 1250, a superscript in 1252.
        QVERIFY(HasGuessableLetter("\xB9", 238));
        // The same byte, with 0 in place of 238, is not counted as a letter.
        QVERIFY(!HasGuessableLetter("\xB9", 0));
        // The double quote is an edge character under both arguments, so a leading quote stays
        // outside the box.
        QVERIFY(GapEdgeCharacters(0).contains('"'));
        QVERIFY(GapEdgeCharacters(238).contains('"'));
    }
};

// Registers the class with the shared test runner. The moc include after it supplies the Q_OBJECT
// code for a class defined in a .cpp file.
QL_REGISTER_TEST(GapPreparationTest)
#include "GapPreparationTest.moc"
