/*
 * Tests the jumbled-words form frmTMatchMix. Each shown line is one shuffled pair split into
 * words, and the player puts the words in order by dragging them; slot(r, k) is word k of line r
 * counted from 1. A drop moves a word within its own line, Check locks the leading run of right
 * words, and the number labels play a line's sound in sound files. Forms come either from fixtures
 * through openOn or from lists through jumbleOpenOnPairs, which fills the match state directly.
 * Each test ends by unloading the form and leaving full screen.
 */
#include "ActionFormSupport.h"
#include "actiongames/frmTMatchMix.h"
#include "common/TestRegistry.h"
#include "match/JumbledWords.h"
#include "platform/CodePage.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "shell/MatchState.h"
#include "shell/TextFitting.h"
#include <algorithm>

using namespace actiontest;

namespace {
// Adds this form's labels and language strings to the shared texts; the language strings read "ui"
// plus their number, so a test can tell which help text was shown.
void jumbleFormTexts() {
    setTexts();
    const std::pair<int, const char*> labels[] = {
        {101, "Check"}, {117, "out of"}, {132, "Jumbled Words"}, {140, "Well done!"},
        {141, "Some answers incorrect."}, {144, "Finished!"}, {149, "All Correct!"}, {150, "No correct answers!"},
        {164, "Drag the items below into the correct order."},
        {193, "Click on the number to listen. Then put the items in the right order."}};
    for (const auto& [n, t] : labels) UiText[size_t(FileLabelBase + n)] = t;
    for (int n : {-131, -159, 284}) UiText[size_t(LanguageBase + n)] = "ui" + QByteArray::number(n);
}

// One line of words w1 .. w5 (or whatever is given) as a text file's only pair.
frmTMatchMix* jumbleOpenOnPairs(const TextList& prompts, const TextList& answers, int n, std::uint64_t seed = 3) {
    // Builds a text file in memory: ItemCount pairs, packed into the prompt and answer lists and
    // padded to 16 entries, opened with kind code 1001 and n lines in play.
    ResetMatchState();
    ItemCount = int(prompts.size());
    PromptItems = PackedTexts(prompts);
    AnswerItems = PackedTexts(answers);
    PromptItems.resize(16);
    AnswerItems.resize(16);
    boardtest::freshStart("pairs", seed);
    basic::Random::clockSeedHeld = true;
    KindCode = 1001;
    ItemsInPlay = n;
    return boardtest::open<frmTMatchMix>("frmTMatchMix");
}

// Writes the given captions into slots 1 onward, then drops word 1 back on itself. As dropOutcomes
// shows, that keeps the order but lays the row out again from its start.
void jumbleSetLine(frmTMatchMix* f, int r, const QList<QByteArray>& captions) {
    for (int k = 1; k <= captions.size(); ++k) f->slot(r, k)->setCaption(captions[k - 1]);
    f->dragWordTo(r, 1, f->slot(r, 1)->Left() + f->slot(r, 1)->Width() / 2, f->slot(r, 1)->Top() + 10);
}

// Joins the line's captions with single spaces after trimming the blanks the slots carry, so "
// w1" shows as "w1".
QByteArray jumbleShown(const frmTMatchMix* f, int r) {
    QByteArray s;
    for (const QByteArray& c : f->lineCaptions(r)) s += (s.isEmpty() ? "" : " ") + c.trimmed();
    return s;
}

// Puts every line in order by dropping each right word on the word that
// holds its place (or at the end for the last).
void jumblePlayInOrder(frmTMatchMix* f) {
    // For each position p that holds a wrong word, it finds the right word further along and drops
    // it on slot p. A dropped word lands just before the word it falls on, so positions before p
    // stay as they were. The while loop relies on the right word being somewhere after p.
    for (int r = 0; r < f->JumbleLineCount; ++r) {
        const QList<QByteArray>& right = f->Lines.words[size_t(r)];
        for (int p = 1; p <= right.size(); ++p) {
            if (f->slot(r, p)->Caption() == right[p - 1]) continue;
            int s = p + 1;
            while (f->slot(r, s)->Caption() != right[p - 1]) ++s;
            Label* target = f->slot(r, p);
            f->dragWordTo(r, s, target->Left() + target->Width() / 2, target->Top() + target->Height() / 2);
        }
    }
}
} // namespace

class JumbleFormTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        jumbleFormTexts();
        registerForms();
    }
    void cleanup() {
        Forms::unload("frmTMatchMix");
        // FullScreen is reset because relayoutKeepsTheBoard toggles it.
        FullScreen = 0;
    }

    // The load: the lines are pairs of the file, shuffled; the numbers in
    // play only; the font 30 - N; the whole-file sound in a visible player.
    void loadShowsTheLines_data() {
        QTest::addColumn<QByteArray>("fixture");
        QTest::addColumn<int>("n");
        QTest::newRow("text 3") << QByteArray("jumble.QDL") << 3;
        QTest::newRow("text 16") << QByteArray("jumble.QDL") << 16;
        QTest::newRow("binary 16") << QByteArray("binary/jumble.qdl3") << 16;
    }
    void loadShowsTheLines() {
        QFETCH(QByteArray, fixture);
        QFETCH(int, n);
        auto* f = openOn<frmTMatchMix>("frmTMatchMix", ActivityKind::TextMatch, fixture.constData(), 1001, n);
        QVERIFY(f && f->isLoaded());
        QCOMPARE(f->JumbleLineCount, n);
        QCOMPARE(f->Label18->Caption(), QByteArray("Drag the items below into the correct order."));
        QVERIFY(f->MediaPlayer1->Visible());
        QVERIFY(f->MediaPlayer1->FileName().endsWith("story.wav"));
        QVERIFY(!f->MediaPlayer1->AutoStart());
        QVERIFY(f->cmdless->Visible() && f->cmdmore->Visible());
        // Only the numbers of the lines in play are shown; the others among the 16 stay hidden.
        for (int r = 0; r < 16; ++r) QCOMPARE(f->Label17(r)->Visible(), r < n);
        for (int r = 0; r < n; ++r) {
            const int p = f->Lines.pairs[size_t(r)];
            // A text line holds the words of its prompt and its answer together.
            QCOMPARE(f->lineCaptions(r).size(),
                     jumbled::SplitWords(PromptItems[size_t(p)] + " " + AnswerItems[size_t(p)]).size());
            // Slot 0 is never shown, and the slot after the last word is hidden (a line can hold
            // up to 20 words).
            QVERIFY(!f->slot(r, 0)->Visible());
            if (f->wordCount(r) < 20) QVERIFY(!f->slot(r, f->wordCount(r) + 1)->Visible());
            // Words abut from the line start, on the number's top.
            double x = 800;
            for (int k = 1; k <= f->wordCount(r); ++k) {
                QCOMPARE(f->slot(r, k)->Left(), x);
                QCOMPARE(f->slot(r, k)->Top(), std::round(f->Label17(r)->Top()));
                QVERIFY(f->slot(r, k)->FontSize() <= 30 - n);
                x = std::round(x + f->slot(r, k)->Width());
            }
            // Lines of fewer than eight words keep the full size of 30 - n, e.g. 14 with 16 lines;
            // longer lines may shrink.
            if (f->wordCount(r) < 8) QCOMPARE(f->slot(r, 1)->FontSize(), double(30 - n));
        }
    }

    // Where a released word goes, by its centre.
    void dropOutcomes_data() {
        QTest::addColumn<int>("word");      // dragged slot
        QTest::addColumn<QByteArray>("where");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("w5 on w2") << 5 << QByteArray("on 2") << QByteArray("w1 w5 w2 w3 w4");
        QTest::newRow("w2 on w5") << 2 << QByteArray("on 5") << QByteArray("w1 w3 w4 w2 w5");
        QTest::newRow("w2 on its right neighbour") << 2 << QByteArray("on 3") << QByteArray("w1 w2 w3 w4 w5");
        QTest::newRow("w2 on its left neighbour") << 2 << QByteArray("on 1") << QByteArray("w2 w1 w3 w4 w5");
        QTest::newRow("left of the line start") << 3 << QByteArray("start") << QByteArray("w1 w2 w4 w5 w3");
        QTest::newRow("right of the last word") << 2 << QByteArray("end") << QByteArray("w1 w3 w4 w5 w2");
        QTest::newRow("below its row") << 1 << QByteArray("below") << QByteArray("w2 w3 w4 w5 w1");
        QTest::newRow("on another line") << 4 << QByteArray("other line") << QByteArray("w1 w2 w3 w5 w4");
        QTest::newRow("press and release in place") << 3 << QByteArray("on 3") << QByteArray("w1 w2 w3 w4 w5");
        QTest::newRow("last word off its row") << 5 << QByteArray("below") << QByteArray("w1 w2 w3 w4 w5");
    }
    void dropOutcomes() {
        QFETCH(int, word);
        QFETCH(QByteArray, where);
        QFETCH(QByteArray, after);
        // Prompt "w1 w2" and answer "w3 w4 w5" make one line of five words; the lines are
        // shuffled, so r is the row that shows pair 0.
        auto* f = jumbleOpenOnPairs({"w1 w2", "x1 x2"}, {"w3 w4 w5", "x3"}, 2);
        QVERIFY(f && f->isLoaded());
        const int r = f->Lines.pairs[0] == 0 ? 0 : 1;
        jumbleSetLine(f, r, {"  w1", "  w2", "  w3", "  w4", "  w5"});
        const QByteArray otherBefore = jumbleShown(f, 1 - r);
        Label* last = f->slot(r, 5);
        const double y = f->slot(r, 1)->Top() + f->slot(r, 1)->Height() / 2;
        double x = 0, cy = y;
        // A drop on a word aims at its centre. "start" is left of the line's start at 800, "end"
        // is past the last word, "below" is 2000 under the row, and "other line" is on the other
        // row's first word.
        if (where.startsWith("on ")) {
            Label* t = f->slot(r, where.mid(3).toInt());
            x = t->Left() + t->Width() / 2;
        } else if (where == "start") {
            x = 700;
        } else if (where == "end") {
            x = last->Left() + last->Width() + 300;
        } else if (where == "below") {
            x = f->slot(r, 3)->Left() + 10;
            cy = y + 2000;
        } else {
            x = f->slot(1 - r, 1)->Left() + 10;
            cy = f->slot(1 - r, 1)->Top() + f->slot(1 - r, 1)->Height() / 2;
        }
        f->dragWordTo(r, word, x, cy);
        // A word dropped on another lands just before it: w5 on w2 gives w1 w5 w2 w3 w4, and w2 on
        // w3 changes nothing. Any drop that does not fall on a word of its own row sends the word
        // to that row's end, so the last word stays where it is.
        QCOMPARE(jumbleShown(f, r), after);
        QCOMPARE(jumbleShown(f, 1 - r), otherBefore);
        // The row is laid out again from its start.
        QCOMPARE(f->slot(r, 1)->Left(), 800.0);
        QCOMPARE(f->slot(r, 5)->Top(), f->slot(r, 1)->Top());
    }

    // A Check locks each line's leading run; locked words cannot move and
    // a word dropped on one goes back. Shown C A B for "A B C" and A B D C
    // for "A B C D".
    void checkLocksTheLeadingRun() {
        auto* f = jumbleOpenOnPairs({"A B", "P"}, {"C D", "Q R"}, 2);
        QVERIFY(f && f->isLoaded());
        const int r = f->Lines.pairs[0] == 0 ? 0 : 1;
        // Line r holds A B C D but shows A B D C; the other line holds P Q R but shows Q P R.
        jumbleSetLine(f, r, {"  A", "  B", "  D", "  C"});
        jumbleSetLine(f, 1 - r, {"  Q", "  P", "  R"});
        OwnBoxReplies::clear();
        f->Command2_Click();
        // Neither line is fully right, so 0 of 2. The leading run A B of line r is locked, and
        // nothing of the other line is, because its first word is wrong.
        QCOMPARE(OwnBoxReplies::last.prompt, QByteArray("0 out of 2."));
        QCOMPARE(OwnBoxReplies::last.title, QByteArray("No correct answers!"));
        QVERIFY(f->locked(r, 1) && f->locked(r, 2) && !f->locked(r, 3));
        QVERIFY(!f->locked(1 - r, 1));
        for (int k = 1; k <= 2; ++k) {
            QVERIFY(!f->slot(r, k)->Enabled());
            // A locked word is disabled with an opaque white back (BackStyle 1); unlocked words
            // keep BackStyle 0.
            QCOMPARE(f->slot(r, k)->BackStyle(), 1);
            QCOMPARE(f->slot(r, k)->BackColor(), QColor(255, 255, 255));
        }
        QCOMPARE(f->slot(r, 3)->BackStyle(), 0);
        // A locked word is not picked up; a word dropped on it goes back.
        const double lockedLeft = f->slot(r, 1)->Left();
        f->wordMouseDown(r, 1, 1);
        f->wordMouseMove(r, 1, 1, 900, 900);
        QCOMPARE(f->slot(r, 1)->Left(), lockedLeft);
        Label* b = f->slot(r, 2);
        // C dropped on locked B goes back to where it was, so the line is unchanged.
        f->dragWordTo(r, 4, b->Left() + b->Width() / 2, b->Top() + 10);
        QCOMPARE(jumbleShown(f, r), QByteArray("A B D C"));
        // C on D, then the other line in order: all correct.
        Label* d = f->slot(r, 3);
        f->dragWordTo(r, 4, d->Left() + d->Width() / 2, d->Top() + 10);
        QCOMPARE(jumbleShown(f, r), QByteArray("A B C D"));
        Label* q = f->slot(1 - r, 1);
        f->dragWordTo(1 - r, 2, q->Left() + q->Width() / 2, q->Top() + 10);
        f->Command2_Click();
        QCOMPARE(OwnBoxReplies::last.prompt, QByteArray("Well done! All Correct!"));
        QCOMPARE(OwnBoxReplies::last.title, QByteArray("Finished!"));
        // A finished line's last word gains two blanks once.
        QCOMPARE(f->slot(r, 4)->Caption(), QByteArray("  D  "));
        f->Command2_Click();
        QCOMPARE(f->slot(r, 4)->Caption(), QByteArray("  D  "));
        QCOMPARE(OwnBoxReplies::last.prompt, QByteArray("Well done! All Correct!"));
    }

    // Words compare exactly, and equal words stand for each other.
    void checkComparesExactly() {
        auto* f = jumbleOpenOnPairs({"the cat and"}, {"the Dog"}, 1);
        QVERIFY(f && f->isLoaded());
        // The two "the"s stand for each other, so the line counts as right.
        jumbleSetLine(f, 0, {"  the", "  cat", "  and", "  the", "  Dog"});
        f->Command2_Click();
        QCOMPARE(OwnBoxReplies::last.title, QByteArray("Finished!"));
        f = jumbleOpenOnPairs({"the cat and"}, {"the Dog"}, 1);
        // A capital "The" differs from "the", so the line is wrong and, with its first word wrong,
        // nothing is locked.
        jumbleSetLine(f, 0, {"  The", "  cat", "  and", "  the", "  Dog"});
        f->Command2_Click();
        QCOMPARE(OwnBoxReplies::last.prompt, QByteArray("0 out of 1."));
        QVERIFY(!f->locked(0, 1));
    }

    // Words longer than a tile shows: the tiles show them as the whole
    // words show, and a check still tells unlike words apart (alike words
    // stand for each other).
    void longWordsCheckExactly_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("swapped");   // a word swapped with the next for a wrong order
        // Each word is three characters longer than ShownReachChars. The second row's words are
        // alike up to the cut and differ only in their last letter, and the first and third are
        // equal.
        const QByteArray longer(codepage::ShownReachChars + 3, 'x');
        QTest::newRow("a long word") << longer << 0;
        QTest::newRow("long words unlike past the cut") << longer + "a " + longer + "b " + longer + "a" << 1;
    }
    void longWordsCheckExactly() {
        QFETCH(QByteArray, answer);
        QFETCH(int, swapped);
        auto* f = jumbleOpenOnPairs({"go"}, {answer}, 1);
        QVERIFY(f && f->isLoaded());
        const QList<QByteArray> whole = jumbled::SplitWords("go " + answer, "  ");
        const QList<QByteArray> right = f->Lines.words[0];
        QCOMPARE(right.size(), whole.size());
        // The tiles' words show the same part as the words split from the whole line.
        for (qsizetype i = 0; i < right.size(); ++i) QCOMPARE(codepage::shownPart(right[i]), codepage::shownPart(whole[i]));
        QList<QByteArray> shown = f->lineCaptions(0), words = right;
        std::sort(shown.begin(), shown.end());
        std::sort(words.begin(), words.end());
        // As a multiset the captions equal the full words, so a word longer than the shown part
        // keeps its whole text.
        QCOMPARE(shown, words);
        QList<QByteArray> wrong = right;
        // Swapping words 0 and 1 of "go L" leaves no right word at the start; swapping 1 and 2 of
        // "go La Lb La" leaves only "go" right, so the leading run is 1.
        wrong.swapItemsAt(swapped, swapped + 1);
        jumbleSetLine(f, 0, wrong);
        f->Command2_Click();
        QCOMPARE(f->CorrectLines, 0);
        QCOMPARE(f->RightCounts[0], swapped);
        jumbleSetLine(f, 0, right);
        f->Command2_Click();
        QCOMPARE(f->CorrectLines, 1);
        QCOMPARE(OwnBoxReplies::last.title, QByteArray("Finished!"));
    }

    // A full-screen toggle and back keeps order, locks and colours.
    void relayoutKeepsTheBoard() {
        auto* f = openOn<frmTMatchMix>("frmTMatchMix", ActivityKind::TextMatch, "jumble.QDL", 1001, 16);
        QVERIFY(f && f->isLoaded());
        // A Check first, so that some lines have locked words whose look must survive the toggle.
        f->Command2_Click();
        QList<QByteArray> before;
        QList<int> locks;
        for (int r = 0; r < 16; ++r) {
            before << f->lineCaptions(r).join('|');
            locks << f->RightCounts[size_t(r)];
        }
        f->FullScreenToggle();
        QVERIFY(LayoutScale > 0);
        for (int r = 0; r < 16; ++r) {
            QCOMPARE(f->lineCaptions(r).join('|'), before[r]);
            // In full screen the line starts at the scaled and offset 800, rounded by CLng.
            QCOMPARE(f->slot(r, 1)->Left(), double(basic::CLng(LayoutOffsetX + 800 * LayoutScale)));
            for (int k = 1; k <= f->wordCount(r); ++k)
                QCOMPARE(f->slot(r, k)->BackStyle(), k <= locks[r] ? 1 : 0);
        }
        f->FullScreenToggle();
        for (int r = 0; r < 16; ++r) {
            QCOMPARE(f->lineCaptions(r).join('|'), before[r]);
            QCOMPARE(f->slot(r, 1)->Left(), 800.0);
        }
    }

    // Played by mouse to the end on 16 lines of the text file and 12 of the
    // sound file.
    void playToAllCorrect_data() {
        actiontest::fixtureColumns();
        QTest::newRow("text") << int(ActivityKind::TextMatch) << QByteArray("jumble.QDL") << 1001 << 16;
        // The sound file is played on 12 lines, all its pairs; the binary row reads the same game
        // from the binary format.
        QTest::newRow("sound") << int(ActivityKind::SoundMatch) << QByteArray("jumblesounds12.QDS") << 1003 << 12;
        QTest::newRow("binary sound") << int(ActivityKind::SoundMatch) << QByteArray("binary/jumblesounds12.qds3")
                                      << 1003 << 12;
    }
    void playToAllCorrect() {
        QFETCH(int, kind);
        QFETCH(QByteArray, fixture);
        QFETCH(int, kindCode);
        QFETCH(int, n);
        auto* f = openOn<frmTMatchMix>("frmTMatchMix", ActivityKind(kind), fixture.constData(), kindCode, n);
        QVERIFY(f && f->isLoaded());
        jumblePlayInOrder(f);
        f->Command2_Click();
        QCOMPARE(OwnBoxReplies::last.prompt, QByteArray("Well done! All Correct!"));
        QCOMPARE(f->CorrectLines, n);
    }

    // In a sound file a number plays its line in the hidden player and
    // turns yellow; the others turn red. A text file's numbers stay silent.
    void numbersPlayTheirLines() {
        auto* f = openOn<frmTMatchMix>("frmTMatchMix", ActivityKind::SoundMatch, "jumblesounds12.QDS", 1003, 12);
        QVERIFY(f && f->isLoaded());
        QVERIFY(!f->MediaPlayer1->Visible());
        QVERIFY(f->MediaPlayer1->AutoStart());
        QCOMPARE(f->Label18->Caption(),
                 QByteArray("Click on the number to listen. Then put the items in the right order."));
        // A sound file's line is its answer alone.
        for (int r = 0; r < 12; ++r)
            QCOMPARE(f->Lines.words[size_t(r)], jumblewords::LineWords(AnswerItems[size_t(f->Lines.pairs[size_t(r)])]));
        f->NumberClick(2);
        // Clicking a number loads the sound of that line's pair and colours the number yellow; the
        // number clicked before turns red.
        QCOMPARE(f->MediaPlayer1->FileName(), SoundPaths[size_t(f->Lines.pairs[2])]);
        QCOMPARE(f->Label17(2)->ForeColor(), QColor(255, 255, 0));
        f->NumberClick(4);
        QCOMPARE(f->MediaPlayer1->FileName(), SoundPaths[size_t(f->Lines.pairs[4])]);
        QCOMPARE(f->Label17(2)->ForeColor(), QColor(255, 0, 0));
        QCOMPARE(f->Label17(4)->ForeColor(), QColor(255, 255, 0));
        // Help stops the player first.
        OwnBoxReplies::clear();
        f->HelpPic->Click();
        // The help shown depends on the file: ui-159 for a sound file, ui-131 for a text file.
        QCOMPARE(OwnBoxReplies::last.prompt, QByteArray("ui-159"));
        QVERIFY(f->MediaPlayer1->PlayState() != 2);

        auto* t = openOn<frmTMatchMix>("frmTMatchMix", ActivityKind::TextMatch, "jumble.QDL", 1001, 4);
        const QByteArray before = t->MediaPlayer1->FileName();
        t->NumberClick(1);
        // In a text file a number click leaves the player's file as it was but still turns the
        // number red.
        QCOMPARE(t->MediaPlayer1->FileName(), before);
        QCOMPARE(t->Label17(1)->ForeColor(), QColor(255, 0, 0));
        t->HelpPic->Click();
        QCOMPARE(OwnBoxReplies::last.prompt, QByteArray("ui-131"));
    }

    // A line of twenty-one words declines: the form goes, the front shows.
    void twentyOneWordsDecline() {
        auto* f = openOn<frmTMatchMix>("frmTMatchMix", ActivityKind::TextMatch, "jumble21.QDL", 1001, 3);
        // The form either was not created or unloaded itself, and the text front is shown instead.
        QVERIFY(!f || !f->isLoaded());
        QVERIFY(Forms::find("frmTextFront")->Visible());
    }

    // A row too long even at the floor stops shrinking there and runs on.
    void longRowStopsAtTheFloor() {
        QByteArray longLine;
        // Twenty words of 60 letters each, all in the prompt with an empty answer.
        for (int i = 0; i < 20; ++i) longLine += QByteArray(60, char('a' + i)) + " ";
        auto* f = jumbleOpenOnPairs({longLine}, {""}, 1);
        QVERIFY(f && f->isLoaded());
        // The font shrinks no further than FitFontFloor, and the row runs on past 10500.
        QCOMPARE(f->slot(0, 1)->FontSize(), FitFontFloor);
        QCOMPARE(f->wordCount(0), 20);
        QVERIFY(f->slot(0, 20)->Left() + f->slot(0, 20)->Width() > 10500);
    }

    // "-" and "+" step within 8 .. min(16, pairs); Return goes to the front
    // of the kind.
    void itemButtonsAndReturn() {
        auto* f = openOn<frmTMatchMix>("frmTMatchMix", ActivityKind::SoundMatch, "jumblesounds12.QDS", 1003, 12);
        f->cmdmore->Click();
        // With 12 pairs, "+" cannot go above 12, which is min(16, 12).
        QCOMPARE(ItemsInPlay, 12);
        f->cmdless->Click();
        QCOMPARE(ItemsInPlay, 11);
        // "-" reopens the form with 11 lines, so the pointer is looked up again.
        f = dynamic_cast<frmTMatchMix*>(Forms::find("frmTMatchMix"));
        QVERIFY(f && f->isLoaded());
        QCOMPARE(f->JumbleLineCount, 11);
        // Return unloads the form and shows the sound front, which is then hidden again so that
        // the text front can be checked.
        f->Command1->Click();
        QVERIFY(!Forms::find("frmTMatchMix") || !Forms::find("frmTMatchMix")->isLoaded());
        QVERIFY(Forms::find("frmSoundFront")->Visible());
        Forms::find("frmSoundFront")->Hide();
        auto* t = openOn<frmTMatchMix>("frmTMatchMix", ActivityKind::TextMatch, "jumble.QDL", 1001, 8);
        t->cmdless->Click();
        // "-" cannot go below 8.
        QCOMPARE(ItemsInPlay, 8);
        t->Command1->Click();
        QVERIFY(Forms::find("frmTextFront")->Visible());
    }
};

QL_REGISTER_TEST(JumbleFormTest)
#include "JumbleFormTest.moc"
