/*
 * Drives the dialogue front page and its exercises through their forms. Each test fills the shared
 * dialogue globals with fillDialogue, opens the front with Forms::get, launches a tile and works
 * the exercise through its own methods. It then checks captions, layout and the prompt that
 * OwnBoxReplies::last recorded. init() clears the shared launch settings before each test, and
 * cleanup() unloads every form, so each test starts with no front loaded. Two stubs stand in for
 * the page the front closes to and for Find It.
 */
#include "common/BuiltInTexts.h"
#include "common/LinesSeen.h"
#include "common/TestRegistry.h"
#include "dialogue/DialogueForms.h"
#include "dialogue/frmDialFront2.h"
#include "dialogue/frmDialogueDDStart.h"
#include "dialogue/frmDialogueHalves.h"
#include "dialogue/frmDialogueOut.h"
#include "dialogue/frmDialogueSepMix.h"
#include "platform/CodePage.h"
#include "platform/CommandButton.h"
#include "platform/Forms.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/TextBox.h"
#include "platform/KeyCodes.h"
#include "shell/ActivityFrame.h"
#include "resources/Resources.h"
#include "shell/DialogueState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include "shell/StartupTexts.h"
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <set>

namespace {

// Registered under frmSpecialFront in initTestCase, so closing the front has a page to show;
// closingTheFrontClearsTheDialogue checks that it is shown.
class UnitPageStub : public Form {
public:
    UnitPageStub() : Form("frmSpecialFront") {}
};

// Find it! stood in for: it finds no usable pair and goes back at once.
class FindItStub : public ActivityForm {
public:
    // Form_Load declines at once, so launching tile 8 fails and the front has to note that on the
    // tile.
    FindItStub() : ActivityForm("frmDialFindOutput") { setFrontRule(FrontRule::Fixed, "frmDialFront2"); }
    void Form_Load() override { DeclineActivity(); }
};

void loadTexts() {
    qltest::loadBuiltInTexts();
}

// Lists are sized to at least DialogueMinLines while the counts keep the real sizes. With two A
// lines and a larger minimum, the list has the minimum number of entries, but DialogueLineCountA
// is 2. The lines are copied from index 0. The instructions and the Find It pair at index 1 give
// every exercise its text.
void fillDialogue(const std::vector<QByteArray>& a, const std::vector<QByteArray>& b) {
    ResetDialogueState();
    DialogueLineCountA = int(a.size());
    DialogueLineCountB = int(b.size());
    DialogueLinesA = TextListOf(std::max<size_t>(a.size(), DialogueMinLines));
    DialogueLinesB = TextListOf(std::max<size_t>(b.size(), DialogueMinLines));
    std::copy(a.begin(), a.end(), DialogueLinesA.begin());
    std::copy(b.begin(), b.end(), DialogueLinesB.begin());
    LineJumbleInstruction = "Put the lines in order.";
    HalfLinesInstruction = "Match the halves.";
    WordJumbleInstruction = "Order the words.";
    DialogueFindQuestions[1] = "Who?";
    DialogueFindAnswers[1] = "Tom";
}

// A and B alternate row by row (A0, B0, A1, B1, A2, B2, A3), so the long third A line is row 4. It
// has twenty words by spaces, which wordCount(4) and the gap test's shrunk font rely on.
void fullDialogue() {
    fillDialogue({"Hello, Anna! How are you today?", "Not bad. Where are you going?",
                  "Well, I usually take the number twelve bus, but on sunny days I walk along the river with my dog.",
                  "Really? Is that far?"},
                 {"I'm fine, thanks. And you?", "I'm going to school. How do you get to work?", "Every day?"});
}

// A form counts as shown only when it is found, loaded and visible at once.
bool shown(const char* name) {
    Form* f = Forms::find(name);
    return f && f->isLoaded() && f->Visible();
}

// Gives "w0 " through "w20 ", which is twenty-one words, each followed by a space.
QByteArray twentyOneWords() {
    QByteArray s;
    for (int i = 0; i < 21; ++i) s += "w" + QByteArray::number(i) + " ";
    return s;
}

} // namespace

class DialogueFormsTest : public QObject {
    Q_OBJECT

    // The dialogue is filled first; cleanup() closed the last front.
    frmDialFront2* openFront() {
        // The dynamic_cast gives null if the form under that name is not a frmDialFront2. When
        // DirectActivityCode is set, opening goes straight on to that exercise, as the
        // direct-launch tests show.
        return dynamic_cast<frmDialFront2*>(Forms::get("frmDialFront2"));
    }
    // Empty activity codes leave all nine tiles offered and no direct launch. The file name gives
    // closing the front something to clear. The reply record is emptied so no earlier prompt can
    // match.
    void resetShared() {
        EnabledActivityCodes.clear();
        DirectActivityCode.clear();
        OpenedFileName = "talk.QDD";
        FullScreen = 0;
        OwnBoxReplies::clear();
        OwnBoxReplies::last = {};
    }

private slots:
    // Runs once for the whole executable. The stub page must be registered here because no other
    // shown registration supplies frmSpecialFront.
    void initTestCase() {
        loadTexts();
        RegisterDialogueForms();
        Forms::registerType("frmSpecialFront", [] { return new UnitPageStub; });
    }
    void init() { resetShared(); }
    // The inspect hook is dropped first because it can capture a finished test's locals by
    // reference, as lineJumbleIsPlayedToItsEnd's does. Processing events afterwards lets the
    // unloads finish before the next test.
    void cleanup() {
        OwnBoxReplies::inspect = nullptr;
        Forms::unloadAll();
        QCoreApplication::processEvents();
    }

    // The A line of two spaces is stored as three spaces and shown as a dash, a space and those
    // three spaces. B lines go on past the last A line, so "Bye." still follows, and the lines are
    // joined by CR LF.
    void frontShowsEveryLineAndTurnsBlankLinesIntoThreeSpaces() {
        fillDialogue({"Hi!", "  "}, {"Hello.", "Sorry?", "Bye."});
        frmDialFront2* f = openFront();
        QVERIFY(f && shown("frmDialFront2"));
        QCOMPARE(f->Text1->Text(), QByteArray("- Hi!\r\n- Hello.\r\n-    \r\n- Sorry?\r\n- Bye."));
        QCOMPARE(DialogueLinesA[1], QByteArray("   "));
        for (int i = 0; i < 9; ++i) QVERIFY(f->tileOffered(i));
    }

    // A broken file's huge line: the front's box holds the dialogue as far
    // as it shows, not a copy of the whole line; the line itself stays
    // whole for the activities.
    void frontBoxHoldsWhatShowsOfAHugeLine() {
        // Sixteen million characters. The box must hold exactly codepage::MostShownChars
        // characters of the joined text, while DialogueLinesA keeps the full line.
        const QByteArray huge(16'000'000, 'w');
        fillDialogue({"Hi!", huge}, {"Hello."});
        frmDialFront2* f = openFront();
        QVERIFY(f && shown("frmDialFront2"));
        const QByteArray held = f->Text1->Text();
        QCOMPARE(held.size(), codepage::MostShownChars);
        QVERIFY(held.startsWith("- Hi!\r\n- Hello.\r\n- www"));
        QCOMPARE(DialogueLinesA[1], huge);
    }

    // With this code list, tiles 0 and 4 are offered and 1 and 8 are not. The offered tiles stand
    // right of the text box's right edge, in one column, with tile 4 below tile 0.
    void frontOffersTheEnabledTilesBesideTheText() {
        fullDialogue();
        EnabledActivityCodes = "_lnj__spa_";
        frmDialFront2* f = openFront();
        QVERIFY(f->tileOffered(0) && f->tileOffered(4));
        QVERIFY(!f->tileOffered(1) && !f->tileOffered(8));
        QVERIFY(f->Image1(0)->Left() > f->Text1->Left() + f->Text1->Width());
        QCOMPARE(f->Image1(0)->Left(), f->Image1(4)->Left());
        QVERIFY(f->Image1(4)->Top() > f->Image1(0)->Top());
    }

    // Pair 1 has a blank answer, so tile 8 is withheld even though pair 2 is complete; the other
    // tiles do not depend on it.
    void findItNeedsACompleteFirstPair() {
        fullDialogue();
        DialogueFindAnswers[1] = " ";
        DialogueFindQuestions[2] = "Where?";
        DialogueFindAnswers[2] = "Home";
        frmDialFront2* f = openFront();
        QVERIFY(!f->tileOffered(8));
        QVERIFY(f->tileOffered(0));
    }

    // Tiles 4 and 8 are offered, but LaunchActivity returns false and leaves the NotAvailableYet
    // note on each; the front stays shown throughout. Command4_Click shows that same note in a
    // box.
    void activitiesNotBuiltSayNotAvailableYet() {
        fullDialogue();
        frmDialFront2* f = openFront();
        for (int tile : {4, 8}) {
            QVERIFY(!f->LaunchActivity(tile));
            QCOMPARE(f->tileNote(tile), FrontPage::NotAvailableYetNote);
        }
        QVERIFY(shown("frmDialFront2"));
        f->Command4_Click();
        QCOMPARE(OwnBoxReplies::last.prompt, FrontPage::NotAvailableYetNote);
        QVERIFY(shown("frmDialFront2"));
    }

    // Command2 toggles the enlarged text box, and its caption becomes "-" while enlarged. A
    // relayout must keep the enlarged height within 15 units, and a second click must bring back
    // the first height.
    void enlargedTextSurvivesARelayout() {
        fullDialogue();
        frmDialFront2* f = openFront();
        const double h = f->Text1->Height();
        f->Command2_Click();
        QCOMPARE(f->Command2->Caption(), QByteArray("-"));
        const double big = f->Text1->Height();
        QVERIFY(big > h);
        f->RelayoutFront();
        QVERIFY(qAbs(f->Text1->Height() - big) <= 15);
        f->Command2_Click();
        QVERIFY(qAbs(f->Text1->Height() - h) <= 15);
    }

    void closingTheFrontClearsTheDialogue() {
        fullDialogue();
        // EditionCode is saved because the test changes it, and it is put back only at the end.
        const QByteArray edition = EditionCode;
        EditionCode = "vazovodid";
        DialogueSoundName = "talk.wav";
        frmDialFront2* f = openFront();
        // Command1 closes the front. That must zero both counts and empty the instruction, sound
        // name, Find pairs and opened file name, and the stub page must then show.
        f->Command1_Click();
        QCOMPARE(DialogueLineCountA, 0);
        QCOMPARE(DialogueLineCountB, 0);
        QVERIFY(LineJumbleInstruction.isEmpty());
        QVERIFY(DialogueSoundName.isEmpty());
        QVERIFY(DialogueFindQuestions[1].isEmpty());
        QVERIFY(shown("frmSpecialFront"));
        QVERIFY(OpenedFileName.isEmpty());
        EditionCode = edition;
    }

    void lineJumbleIsPlayedToItsEnd() {
        fullDialogue();
        frmDialFront2* f = openFront();
        QVERIFY(f->LaunchActivity(0));
        auto* lj = dynamic_cast<frmDialogueOut*>(Forms::find("frmDialogueOut"));
        QVERIFY(lj && shown("frmDialogueOut"));
        QVERIFY(!shown("frmDialFront2"));
        // Four A and three B lines make seven rows, and the last row, row 6, is labelled "4 A:".
        const int n = lj->rowCount();
        QCOMPARE(n, 7);
        QCOMPARE(lj->rowLabel(6)->Caption(), QByteArray("4 A:"));
        // Each row in turn gets its line by dragging it up from below.
        for (int r = 0; r < n; ++r) {
            // Search rows r onwards for the one showing row r's right text, then drag it by the
            // difference of the slot tops so it lands on row r. Rows above r are already right, so
            // the search never has to look back.
            int k = r;
            while (lj->rowText(k) != lj->Rows[size_t(r)].text) ++k;
            QVERIFY(k < n);
            if (k != r) lj->dragRow(k, 0, lj->slot(r)->Top() - lj->slot(k)->Top());
            QCOMPARE(lj->rowText(r), lj->Rows[size_t(r)].text);
        }
        int yellow = 0;
        // The hook runs while Check's result box is open, which is the only time the yellow
        // marking can be counted. All seven slots must be yellow then and white again after the
        // box closes.
        OwnBoxReplies::inspect = [&](Form*) {
            for (int r = 0; r < n; ++r) yellow += lj->slot(r)->BackColor() == RGB(255, 255, 128) ? 1 : 0;
        };
        lj->Command2_Click();
        QCOMPARE(OwnBoxReplies::last.prompt, "100% " + LabelText(149));
        QCOMPARE(yellow, n);
        QVERIFY(lj->slot(0)->BackColor() != RGB(255, 255, 128)); // white again once closed
        lj->ReturnToFront();
        QVERIFY(shown("frmDialFront2"));
    }

    void lineJumbleKeyboardMovesLines() {
        fillDialogue({"one", "three"}, {"two"});
        frmDialFront2* f = openFront();
        QVERIFY(f->LaunchActivity(0));
        auto* lj = dynamic_cast<frmDialogueOut*>(Forms::find("frmDialogueOut"));
        const QByteArray a = lj->rowText(0), b = lj->rowText(1), c = lj->rowText(2);
        int key = 40, shiftKey = 1; // Shift+Down on row 0: its line goes one row down
        lj->SelectedRow = 0;
        lj->Form_KeyDown(key, shiftKey);
        QCOMPARE(lj->rowText(0) + "|" + lj->rowText(1) + "|" + lj->rowText(2), b + "|" + a + "|" + c);
        QCOMPARE(lj->SelectedRow, 1);
        // From b|a|c, row 2's line "c" moves up one place to give b|c|a. Moving row 1 down then
        // restores b|a|c.
        lj->moveLineBy(2, -1);
        QCOMPARE(lj->rowText(0) + "|" + lj->rowText(1) + "|" + lj->rowText(2), b + "|" + c + "|" + a);
        lj->moveLineBy(1, 1); // down from the last-but-one row
        QCOMPARE(lj->rowText(0) + "|" + lj->rowText(1) + "|" + lj->rowText(2), b + "|" + a + "|" + c);
    }

    void halfLinesIsPlayedToItsEnd() {
        // "Hi!" and the blank B line fill rows 2 and 3, and these two rows stay unsplit. Rows 0, 1
        // and 4 are the split rows checked at the end.
        fillDialogue({"Hello, Anna! How are you today?", "Hi!", "Really? Is that far?"},
                     {"I'm fine, thanks. And you?", "   "});
        frmDialFront2* f = openFront();
        QVERIFY(f->LaunchActivity(1));
        auto* h = dynamic_cast<frmDialogueHalves*>(Forms::find("frmDialogueHalves"));
        QVERIFY(h && shown("frmDialogueHalves"));
        QCOMPARE(h->UnsplitLineCount, 2);
        // A wrong answer first: Check sends it home.
        int wrongRow = -1, wrongAnswer = -1;
        // Looks for a visible answer p and a split row r whose second half is not p's caption. The
        // break leaves only the inner loop, and the outer condition then ends the search.
        for (int p = 0; p < h->rowCount() && wrongAnswer < 0; ++p) {
            if (!h->Label2(p)->Visible()) continue;
            for (int r = 0; r < h->rowCount(); ++r)
                if (!h->Unsplit[size_t(r)] && h->SecondHalves[size_t(r)] != h->Label2(p)->Caption()) {
                    wrongRow = r;
                    wrongAnswer = p;
                    break;
                }
        }
        QVERIFY(wrongAnswer >= 0);
        h->dragAnswerToRow(wrongAnswer, wrongRow);
        QCOMPARE(h->AnswerRow[size_t(wrongAnswer)], wrongRow);
        // With the single placed answer wrong, Check scores 0% and sends it back home, where
        // AnswerRow is -1.
        h->Command4_Click();
        QCOMPARE(OwnBoxReplies::last.prompt, "0% " + LabelText(150));
        QCOMPARE(h->AnswerRow[size_t(wrongAnswer)], -1);
        // A drop on an unsplit row goes home.
        h->dragAnswerToRow(wrongAnswer, 3);
        QCOMPARE(h->AnswerRow[size_t(wrongAnswer)], -1);
        // Each split row receives the visible, unfixed, unplaced answer whose caption matches its
        // second half.
        for (int r = 0; r < h->rowCount(); ++r) {
            if (h->Unsplit[size_t(r)]) continue;
            for (int p = 0; p < h->rowCount(); ++p)
                if (!h->AnswerFixed[size_t(p)] && h->Label2(p)->Visible() && h->AnswerRow[size_t(p)] < 0
                    && h->Label2(p)->Caption() == h->SecondHalves[size_t(r)]) {
                    h->dragAnswerToRow(p, r);
                    break;
                }
        }
        h->Command4_Click();
        // This prompt has two spaces after 100%, while Line Jumble's has one.
        QCOMPARE(OwnBoxReplies::last.prompt, "100%  " + LabelText(149));
        // Each fixed row shows its whole line, both halves with a space between, in white in
        // Label3.
        for (int r : {0, 1, 4}) {
            QVERIFY(h->FixedRow[size_t(r)]);
            QCOMPARE(h->Label3(r)->ForeColor(), RGB(255, 255, 255));
            QCOMPARE(h->Label3(r)->Caption(), h->FirstHalves[size_t(r)] + " " + h->SecondHalves[size_t(r)]);
        }
        h->ReturnToFront();
        QVERIFY(shown("frmDialFront2"));
    }

    // Rows fixed at an earlier Check keep counting at every later one.
    void halfLinesCountsRowsFixedEarlier_data() {
        // Three split rows (two A lines, one B line). After each Check, the score counts every row
        // fixed so far: one of three gives 33, two give 66, so the percentage is truncated rather
        // than rounded. All three give the full-marks text.
        QTest::addColumn<QList<QList<int>>>("rounds");   // rows placed right before each Check
        QTest::addColumn<QList<QByteArray>>("prompts");
        const QByteArray all = "100%  " + LabelText(149);
        const auto score = [](int p) { return LabelText(118) + " = " + QByteArray::number(p) + "%."; };
        QTest::newRow("one, then the other two") << QList<QList<int>>{{0}, {1, 2}} << QList<QByteArray>{score(33), all};
        QTest::newRow("two, then the last") << QList<QList<int>>{{0, 2}, {1}} << QList<QByteArray>{score(66), all};
        QTest::newRow("one at a time") << QList<QList<int>>{{1}, {2}, {0}}
                                       << QList<QByteArray>{score(33), score(66), all};
        // The empty second round places nothing new, and the row fixed earlier still counts, so 33
        // again.
        QTest::newRow("nothing new after one") << QList<QList<int>>{{2}, {}} << QList<QByteArray>{score(33), score(33)};
    }
    void halfLinesCountsRowsFixedEarlier() {
        QFETCH(QList<QList<int>>, rounds);
        QFETCH(QList<QByteArray>, prompts);
        fillDialogue({"Good morning, class.", "Are we starting now?"}, {"Good morning to you!"});
        frmDialFront2* f = openFront();
        QVERIFY(f->LaunchActivity(1));
        auto* h = dynamic_cast<frmDialogueHalves*>(Forms::find("frmDialogueHalves"));
        QVERIFY(h);
        QCOMPARE(h->UnsplitLineCount, 0);
        for (int i = 0; i < rounds.size(); ++i) {
            // Each listed row gets the unplaced, unfixed answer that shows its second half.
            for (int r : rounds[i])
                for (int p = 0; p < h->rowCount(); ++p)
                    if (!h->AnswerFixed[size_t(p)] && h->AnswerRow[size_t(p)] < 0
                        && h->Label2(p)->Caption() == h->SecondHalves[size_t(r)]) {
                        h->dragAnswerToRow(p, r);
                        break;
                    }
            // A reply is queued before every Check, since each Check here opens a box whose prompt
            // is then compared.
            OwnBoxReplies::queueButton(1);
            h->Command4_Click();
            QCOMPARE(OwnBoxReplies::last.prompt, prompts[i]);
        }
    }

    // A half too wide for its box at every size is cut where it is drawn,
    // never in its caption: Check finds each row's own half and accepts the
    // line, and no half is drawn outside its box.
    void halfLinesAcceptsHalvesTooLongForTheirBoxes_data() {
        QTest::addColumn<int>("wordLength");
        QTest::newRow("short words") << 5;
        QTest::newRow("every half over 1,024 characters") << 1100;
        QTest::newRow("every half over 4,096 characters") << 4200;
    }
    void halfLinesAcceptsHalvesTooLongForTheirBoxes() {
        QFETCH(int, wordLength);
        // Builds four words of wordLength copies of one letter each; with 5, "abcd" gives "aaaaa
        // bbbbb ccccc ddddd". Each line then splits into two halves of two words.
        auto line = [wordLength](const char* letters) {
            QByteArray l;
            for (const char* c = letters; *c; ++c) l += (l.isEmpty() ? "" : " ") + QByteArray(wordLength, *c);
            return l;
        };
        fillDialogue({line("abcd"), line("efgh")}, {line("ijkl")});
        frmDialFront2* f = openFront();
        QVERIFY(f->LaunchActivity(1));
        auto* h = dynamic_cast<frmDialogueHalves*>(Forms::find("frmDialogueHalves"));
        QVERIFY(h && shown("frmDialogueHalves"));
        QCOMPARE(h->UnsplitLineCount, 0);
        // True only when the text control's rectangle lies wholly inside its backing box's
        // rectangle.
        auto within = [](const Control* text, const Control* box) {
            return box->widget()->geometry().contains(text->widget()->geometry());
        };
        for (int r = 0; r < h->rowCount(); ++r) {
            QCOMPARE(h->Label3(r)->Caption(), h->FirstHalves[size_t(r)]);
            QVERIFY2(within(h->Label3(r), h->label3back(r)), qPrintable(QString::number(r)));
        }
        for (int p = 0; p < h->rowCount(); ++p) {
            // AnswerOrder[p] is the row whose second half answer p shows, so each answer is
            // dropped on its own row.
            QCOMPARE(h->Label2(p)->Caption(), h->SecondHalves[size_t(h->AnswerOrder[size_t(p)])]);
            QVERIFY2(within(h->Label2(p), h->label2back(p)), qPrintable(QString::number(p)));
            h->dragAnswerToRow(p, h->AnswerOrder[size_t(p)]);
        }
        OwnBoxReplies::queueButton(1);
        h->Command4_Click();
        QCOMPARE(OwnBoxReplies::last.prompt, "100%  " + LabelText(149));
        for (int r = 0; r < h->rowCount(); ++r) {
            QVERIFY(h->FixedRow[size_t(r)]);
            QCOMPARE(h->Label3(r)->Caption(), h->FirstHalves[size_t(r)] + " " + h->SecondHalves[size_t(r)]);
            QVERIFY2(within(h->Label3(r), h->label3back(r)), qPrintable(QString::number(r)));
        }
    }

    void halfLinesRowTakesOneAnswerAndNearHomeDropsGoBack() {
        // Gives three split rows. Row 1 takes answer 0, and a second answer dropped on the same
        // row goes home, because a row holds one answer.
        fillDialogue({"Good morning, class.", "Are we starting now?"}, {"Good morning to you!"});
        frmDialFront2* f = openFront();
        QVERIFY(f->LaunchActivity(1));
        auto* h = dynamic_cast<frmDialogueHalves*>(Forms::find("frmDialogueHalves"));
        h->dragAnswerToRow(0, 1);
        QCOMPARE(h->AnswerRow[0], 1);
        h->dragAnswerToRow(1, 1); // the row holds an answer already
        QCOMPARE(h->AnswerRow[1], -1);
        // A small move that stays right of 90 % of its home goes back.
        h->dragAnswerBy(2, -0.05 * h->HomeLefts[2], h->label3back(0)->Top() - h->label2back(2)->Top());
        QCOMPARE(h->AnswerRow[2], -1);
        // Having gone home, answer 2's box ends at its home right edge again.
        QCOMPARE(h->label2back(2)->Left() + h->label2back(2)->Width(), 11295.0);
        // Relaid out, a placed answer stays beside its row's first half.
        h->FullScreenToggle();
        // A placed answer stands 60 scaled units right of its row's first-half box, within 2
        // units, and at the same top.
        const double s = LayoutScale;
        QVERIFY(qAbs(h->label2back(0)->Left() - (h->label3back(1)->Left() + h->label3back(1)->Width() + 60 * s)) < 2);
        QCOMPARE(h->label2back(0)->Top(), h->label3back(1)->Top());
        h->FullScreenToggle();
    }

    void aTwentyFirstWordDeclinesTheWordExercises() {
        for (int tile : {1, 2, 3}) {
            // Closing the last front cleared the dialogue: fill it afresh.
            Forms::unloadAll();
            fillDialogue({"Tell me.", twentyOneWords()}, {"OK."});
            frmDialFront2* f = openFront();
            OwnBoxReplies::last = {};
            // The launch fails with the UI(552) prompt and UI(603) title, yet the tile stays
            // offered. The limit is enforced at launch and does not hide the tile.
            QVERIFY(!f->LaunchActivity(tile));
            QCOMPARE(OwnBoxReplies::last.prompt, UI(552));
            QCOMPARE(OwnBoxReplies::last.title, UI(603));
            QVERIFY(shown("frmDialFront2"));
            QVERIFY(f->tileOffered(tile)); // the tile stays
        }
    }

    void gapDialogueCountsApostropheSplitsTowardsTheLimit() {
        // Twenty words by spaces, twenty-one once the apostrophe splits one.
        QByteArray line = "I'm";
        for (int i = 0; i < 19; ++i) line += " w" + QByteArray::number(i);
        fillDialogue({line}, {"OK."});
        frmDialFront2* f = openFront();
        OwnBoxReplies::last = {};
        QVERIFY(!f->LaunchActivity(3));
        QCOMPARE(OwnBoxReplies::last.prompt, UI(552));
        QCOMPARE(OwnBoxReplies::last.title, UI(603));
        QVERIFY(shown("frmDialFront2"));
        // The refused launch must not leave a Gap Dialogue form loaded.
        QVERIFY(!gapForm());
        // Word Jumble counts by spaces only and plays it.
        QVERIFY(f->LaunchActivity(2));
    }

    // An exercise's instruction of several lines is made smaller until its
    // lines stand above the band of the dialogue's lines (Word Jumble: above
    // the first line), down to 7 points and cut after a whole line: at
    // design size, at full screen (fitted again there, from its design
    // size) and back, it shows as many lines as that room holds at 7 points,
    // over no other control. One line stays as it always was.
    void instructionOfSeveralLinesStandsAboveTheLines_data() {
        // One data row per exercise and per instruction case from InstructionRows. Tiles 0 to 3
        // are the four exercises in names[] order.
        QTest::addColumn<int>("tile");
        QTest::addColumn<int>("lines");
        const char* const names[] = {"Line Jumble", "Half Lines", "Word Jumble", "Gap Dialogue"};
        const std::vector<qltest::InstructionRow> rows = qltest::InstructionRows();
        for (int tile = 0; tile < 4; ++tile)
            for (int r = 0; r < int(rows.size()); ++r)
                QTest::addRow("%s, %s", names[tile], rows[size_t(r)].name.constData()) << tile << r;
    }
    void instructionOfSeveralLinesStandsAboveTheLines() {
        QFETCH(int, tile);
        QFETCH(int, lines);
        const qltest::InstructionRow row = qltest::InstructionRows()[size_t(lines)];
        const QByteArray instruction = qltest::InstructionOf(
            row, {"WRITE THE MISSING WORDS", "OF EVERY LINE", "IN THE BOXES", "THEN CLICK", "CHECK", "OR NEXT"});
        fullDialogue();
        // Every exercise gets the same instruction, so whichever tile is launched shows it.
        for (QByteArray* t : {&LineJumbleInstruction, &HalfLinesInstruction, &WordJumbleInstruction,
                              &GapDialogueInstruction})
            *t = instruction;
        frmDialFront2* front = openFront();
        QVERIFY(front && front->LaunchActivity(tile));
        ActivityForm* f = nullptr;
        Label* l = nullptr;
        Control* below = nullptr;
        double designHeight = 0;   // 0: it sizes itself to one line
        // The loaded exercise decides which label is measured, which control bounds it below, and
        // its design height. Word Jumble is bounded by its first row marker, the others by Shape1.
        if (auto* j = dynamic_cast<frmDialogueOut*>(Forms::find("frmDialogueOut"))) {
            f = j, l = j->Label5, below = j->Shape1, designHeight = 495;
        } else if (auto* h = dynamic_cast<frmDialogueHalves*>(Forms::find("frmDialogueHalves"))) {
            f = h, l = h->Label5, below = h->Shape1, designHeight = 375;
        } else if (auto* w = dynamic_cast<frmDialogueSepMix*>(Forms::find("frmDialogueSepMix"))) {
            f = w, l = w->Board.instruction, below = w->Board.markers(0);
        } else if (auto* g = gapForm()) {
            f = g, l = g->Board.instruction, below = g->Shape1;
        }
        QVERIFY(f && shown(qPrintable(f->Name())));
        QCOMPARE(l->Caption(), instruction);
        // The room is passed as a function, so it is read again at each size the helper tries.
        qltest::InstructionSeenAtEverySize(f, l, row, 9.0, designHeight, [&] { return below->Top() - l->Top(); });
    }

    void aDialogueWithoutLinesDeclinesQuietly() {
        // With no lines at all, each of tiles 0 to 3 must refuse without opening any box, and the
        // front stays shown.
        fillDialogue({}, {});
        frmDialFront2* f = openFront();
        for (int tile : {0, 1, 2, 3}) {
            OwnBoxReplies::shownCount = 0;
            QVERIFY(!f->LaunchActivity(tile));
            QCOMPARE(OwnBoxReplies::shownCount, 0);
            QVERIFY(shown("frmDialFront2"));
        }
    }

    void wordJumbleIsPlayedToItsEnd() {
        fullDialogue();
        frmDialFront2* f = openFront();
        QVERIFY(f->LaunchActivity(2));
        auto* w = dynamic_cast<frmDialogueSepMix*>(Forms::find("frmDialogueSepMix"));
        QVERIFY(w && shown("frmDialogueSepMix"));
        // Row 4 is the twenty-word line. Each row's first tile must differ from its first word
        // after dealing, and each row's last tile must end within the bound.
        QCOMPARE(w->wordCount(4), 20);
        for (int r = 0; r < w->rowCount(); ++r) {
            QVERIFY(w->tile(r, 0)->Caption() != w->LineWords[size_t(r)][0]);
            // Every row lies within the form after the shrink.
            QVERIFY(w->tile(r, w->wordCount(r) - 1)->Left() + w->tile(r, w->wordCount(r) - 1)->Width() <= 10500 + 1000);
        }
        // Row 0 with its first two words put right, then a Check locks them.
        const QList<QByteArray> key0 = w->LineWords[0];
        // Row 0's first two words are found among the tiles and dropped on their places; Check
        // must then lock at least those two.
        for (int p = 0; p < 2; ++p) {
            int k = p;
            while (w->tile(0, k)->Caption() != key0[p]) ++k;
            if (k != p) w->dropWordOn(0, k, p);
        }
        w->Command3_Click();
        QVERIFY(w->LockedWords[0] >= 2);
        // A drop on a locked word changes nothing.
        const QList<QByteArray> before = w->rowCaptions(0);
        // The last tile dropped on locked place 0 must leave every caption in the row as it was.
        w->dropWordOn(0, w->wordCount(0) - 1, 0);
        QCOMPARE(w->rowCaptions(0), before);
        for (int r = 0; r < w->rowCount(); ++r) {
            const QList<QByteArray> key = w->LineWords[size_t(r)];
            // Starts at each row's first unlocked place and brings each right word in, so locked
            // words are never moved.
            for (int p = w->LockedWords[size_t(r)]; p < key.size(); ++p) {
                int k = p;
                while (w->tile(r, k)->Caption() != key[p]) ++k;
                if (k != p) w->dropWordOn(r, k, p);
                QCOMPARE(w->tile(r, p)->Caption(), key[p]);
            }
        }
        w->Command3_Click();
        // The full-marks prompt joins LabelText(140) and LabelText(149), and the box title is
        // LabelText(144).
        QCOMPARE(OwnBoxReplies::last.prompt, LabelText(140) + " " + LabelText(149));
        QCOMPARE(OwnBoxReplies::last.title, LabelText(144));
        QVERIFY(w->tile(0, w->wordCount(0) - 1)->Caption().endsWith("  "));
        // Locks survive a resize.
        w->FullScreenToggle();
        // After the toggle, every word in row 0 is locked, and its first tile still has BackStyle
        // 1.
        QCOMPARE(w->LockedWords[0], w->wordCount(0));
        QCOMPARE(w->tile(0, 0)->BackStyle(), 1);
        w->FullScreenToggle();
        w->ReturnToFront();
        QVERIFY(shown("frmDialFront2"));
    }

    void directLaunchOpensTheExerciseAndReturnClosesTheFront() {
        fullDialogue();
        // With a direct code, opening the front shows Line Jumble at once and the front stays
        // hidden, even though the enabled codes do not include it.
        DirectActivityCode = "_lnj_";
        EnabledActivityCodes = "_spa_";
        openFront();
        QVERIFY(shown("frmDialogueOut"));
        QVERIFY(!shown("frmDialFront2"));
        auto* lj = dynamic_cast<frmDialogueOut*>(Forms::find("frmDialogueOut"));
        // In a direct launch, Return is captioned LabelText(268). It unloads the front, which
        // clears the dialogue, instead of showing the front again.
        QCOMPARE(lj->Command4->Caption(), LabelText(268));
        lj->ReturnToFront();
        QVERIFY(!Forms::find("frmDialFront2") || !Forms::find("frmDialFront2")->isLoaded());
        QCOMPARE(DialogueLineCountA, 0);
        DirectActivityCode.clear();
    }

    void aFailedFindItLaunchNotesTheTileAndHoldingShowsThePicture() {
        // Puts the stub under Find It's form name, so tile 8's launch is declined.
        Forms::registerType("frmDialFindOutput", [] { return new FindItStub; });
        fullDialogue();
        frmDialFront2* f = openFront();
        QVERIFY(f->tileOffered(8));
        QVERIFY(!f->LaunchActivity(8));
        // The failed launch shows the UI(346) note on tile 8 in place of its picture, and the
        // front stays.
        QCOMPARE(f->tileNote(8), UI(346));
        QVERIFY(!f->Image1(8)->Visible());
        QVERIFY(f->Label100(8)->Visible());
        QVERIFY(shown("frmDialFront2"));
        // Holding the mouse on the note shows the picture; letting go hides it.
        f->Label100(8)->MouseDown(1, 0, 10, 10);
        QVERIFY(f->Image1(8)->Visible());
        f->Label100(8)->MouseUp(1, 0, 10, 10);
        QVERIFY(!f->Image1(8)->Visible());
    }

    void halfLinesKeyboardPlacesAndTakesBackAnswers() {
        fillDialogue({"Good morning, class."}, {"Good morning to you!"});
        frmDialFront2* f = openFront();
        QVERIFY(f->LaunchActivity(1));
        auto* h = dynamic_cast<frmDialogueHalves*>(Forms::find("frmDialogueHalves"));
        // Right arrow chooses an answer and is consumed, setting key to 0. Space then places the
        // chosen answer on row 0, and a second Space takes it back.
        int key = vbKeyRight;
        h->Form_KeyDown(key, 0);
        QCOMPARE(key, 0);
        const int p = h->ChosenAnswer;
        QVERIFY(p >= 0);
        key = vbKeySpace;
        h->Form_KeyDown(key, 0);
        QCOMPARE(h->AnswerRow[size_t(p)], 0);
        int ascii = ' ';
        h->Form_KeyPress(ascii);
        QCOMPARE(ascii, 0); // the focused button does not get the space too
        key = vbKeySpace;
        h->Form_KeyDown(key, 0);
        QCOMPARE(h->AnswerRow[size_t(p)], -1);
    }

    void wordJumbleKeyboardMovesTheChosenWord() {
        fillDialogue({"one two three"}, {});
        frmDialFront2* f = openFront();
        QVERIFY(f->LaunchActivity(2));
        auto* w = dynamic_cast<frmDialogueSepMix*>(Forms::find("frmDialogueSepMix"));
        // dealt is the starting order [d0, d1, d2]. Shift+Right moves the chosen word one place
        // right, giving [d1, d0, d2] and then [d1, d2, d0]. Shift+Left moves it back one, giving
        // [d1, d0, d2].
        const QList<QByteArray> dealt = w->rowCaptions(0);
        int key = vbKeyRight;
        w->Form_KeyDown(key, 0); // shows the choice on word 1
        QCOMPARE(w->ChosenWord, 0);
        key = vbKeyRight;
        w->Form_KeyDown(key, 1); // Shift+Right: word 1 moves one place right
        QCOMPARE(w->ChosenWord, 1);
        QCOMPARE(w->rowCaptions(0), (QList<QByteArray>{dealt[1], dealt[0], dealt[2]}));
        key = vbKeyRight;
        w->Form_KeyDown(key, 1); // and on to the end
        QCOMPARE(w->rowCaptions(0), (QList<QByteArray>{dealt[1], dealt[2], dealt[0]}));
        key = vbKeyLeft;
        w->Form_KeyDown(key, 1);
        QCOMPARE(w->rowCaptions(0), (QList<QByteArray>{dealt[1], dealt[0], dealt[2]}));
    }

    void directLaunchGapCodesSetTheLevel() {
        // Each direct gap code must set GapLevel before the gap form shows: 3, 2, 1 and 1 for
        // these four codes.
        for (const auto& [code, level] : {std::pair<const char*, int>{"_g33_", 3}, {"_g23_", 2}, {"_gap_", 1},
                                          {"_g13_", 1}}) {
            fullDialogue();
            GapLevel = 0;
            DirectActivityCode = code;
            openFront();
            QCOMPARE(GapLevel, level);
            auto* g = gapForm();
            QVERIFY2(g && shown("frmDialogueDDStart"), code);
            QVERIFY(!shown("frmDialFront2"));
            QCOMPARE(g->Command2->Caption(), LabelText(268));
            // Return from a direct launch must unload both the gap form and the front and put
            // GapLevel back to 0.
            g->ReturnClick();
            QCOMPARE(GapLevel, 0);
            QVERIFY(!Forms::find("frmDialFront2") || !Forms::find("frmDialFront2")->isLoaded());
            QVERIFY(!Forms::find("frmDialogueDDStart") || !Forms::find("frmDialogueDDStart")->isLoaded());
            DirectActivityCode.clear();
        }
    }

    // --- Gap Dialogue --------------------------------------------------------------
private:
    frmDialogueDDStart* gapForm() {
        // Null unless the gap form is loaded, so a registered but unloaded form counts as absent.
        Form* f = Forms::find("frmDialogueDDStart");
        return f && f->isLoaded() ? dynamic_cast<frmDialogueDDStart*>(f) : nullptr;
    }
    frmDialogueDDStart* openGap() {
        frmDialFront2* f = openFront();
        // Tile 3 is Gap Dialogue; null if the launch is declined.
        if (!f || !f->LaunchActivity(3)) return nullptr;
        return gapForm();
    }
    // The caret goes to the end first, so the typed keys follow the first letter the box starts
    // with. Keys are sent as Latin-1 characters through real key clicks on the line edit.
    static void type(TextBox* b, const QByteArray& keys) {
        b->SetFocus();
        b->setSelStart(int(b->Text().size()));
        QTest::keyClicks(b->lineEdit(), QString::fromLatin1(keys));
    }

    // Sends only key-press events whose text is the character, with no key code and no release.
    // This lets letters outside Latin-1, which keyClicks cannot type, reach the box.
    static void typeUnicode(TextBox* b, const QString& text) {
        b->SetFocus();
        b->setSelStart(int(b->Text().size()));
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(b->widget(), &press);
        }
    }

private slots:
    // A Polish dialogue under an English interface: its words show, are
    // typed and are judged in code page 1250.
    void gapDialogueOfAPolishFileUnderAnEnglishInterface() {
        // The language base, file label base and font charset are saved because the test changes
        // them for an English interface and charset 0. They are restored after Check.
        const long keptLanguage = LanguageBase, keptLabels = FileLabelBase;
        const int keptCharset = FontCharset;
        LanguageBase = 10000;
        FontCharset = 0;
        FileLabelBase = 600;
        fillDialogue({"Dzie\xF1 dobry! Jak si\xEA masz?", "Id\xEA do szko\xB3y, ale najpierw do sklepu."},
                     {"Dzi\xEAkuj\xEA, dobrze. A ty?"});
        GapLevel = 0;
        frmDialogueDDStart* g = openGap();
        QVERIFY(g && shown("frmDialogueDDStart"));
        int polishWords = 0;
        std::vector<std::pair<int, int>> gaps;
        // Every visible, non-blank word label must draw its byte caption read in charset 238. At
        // least one word needs a byte of 0x80 or above, so the check covers accented letters.
        for (int i = 0; i < g->LineCount(); ++i)
            for (int w = 1; w <= g->LineWordCount(i); ++w) {
                if (g->isOpenGap(i, w)) gaps.emplace_back(i, w);
                const QByteArray caption = g->label(i, w)->Caption();
                if (!g->label(i, w)->Visible() || caption.trimmed().isEmpty()) continue;
                if (std::any_of(caption.begin(), caption.end(), [](char c) { return uchar(c) >= 0x80; })) ++polishWords;
                QCOMPARE(g->label(i, w)->drawnLines().join(' ').trimmed(), codepage::toUnicode(caption, 238).trimmed());
            }
        QVERIFY(polishWords > 0);
        QVERIFY(!gaps.empty());
        bool typedPolish = false;
        for (const auto& gap : gaps) {
            // Each gap's word after its shown first letter is typed as Unicode, and the box must
            // then hold the word's original bytes. At least one typed word must be accented.
            const QByteArray word = g->Lines[size_t(gap.first)].words[gap.second - 1];
            typedPolish = typedPolish || std::any_of(word.begin(), word.end(), [](char c) { return uchar(c) >= 0x80; });
            typeUnicode(g->box(gap.first, gap.second), codepage::toUnicode(word.mid(1), 238));
            QCOMPARE(g->box(gap.first, gap.second)->Text(), word);
        }
        QVERIFY(typedPolish);
        g->Command3_Click();
        LanguageBase = keptLanguage;
        FileLabelBase = keptLabels;
        FontCharset = keptCharset;
        // The globals are restored before this last comparison, so a failure here leaves them as
        // they were.
        QCOMPARE(g->RightGapCount, g->GapTotal);
    }

    void gapDialogueIsPlayedToItsEnd() {
        fullDialogue();
        GapLevel = 0;
        frmDialogueDDStart* g = openGap();
        QVERIFY(g && shown("frmDialogueDDStart"));
        // A GapLevel of 0 opens the exercise at level 1.
        QCOMPARE(GapLevel, 1);
        QVERIFY(!shown("frmDialFront2"));
        // "Hello, Anna! How are you today?": words 1, 4 are gaps at level 1.
        QVERIFY(g->box(0, 1)->Visible());
        QCOMPARE(g->box(0, 1)->Text(), QByteArray("H"));
        QVERIFY(!g->box(0, 2)->Visible());
        QCOMPARE(g->label(0, 2)->Caption(), QByteArray("Anna! "));
        QCOMPARE(g->label(0, 1)->Caption(), QByteArray(", "));
        QVERIFY(g->box(0, 4)->Visible());
        // Every line within the margin, the long one shrunk.
        for (int i = 0; i < g->LineCount(); ++i) {
            const int c = g->LineWordCount(i);
            // Each line's last label must end within the margin, and the long line at row 4 must
            // use a smaller font than row 0.
            QVERIFY(g->label(i, c)->Left() + g->label(i, c)->Width() <= 11000 + 200);
        }
        QVERIFY(g->label(4, 1)->FontSize() < g->label(0, 1)->FontSize());
        // One wrong answer: 1 of the gaps wrong, the box back to its letter.
        std::vector<std::pair<int, int>> gaps;
        for (int i = 0; i < g->LineCount(); ++i)
            for (int w = 1; w <= g->LineWordCount(i); ++w)
                if (g->isOpenGap(i, w)) gaps.emplace_back(i, w);
        QVERIFY(gaps.size() > 3);
        // Each open gap gets the rest of its word typed after the shown first letter, and must
        // then hold the whole word.
        for (const auto& [i, w] : gaps) {
            const QByteArray word = g->Lines[size_t(i)].words[w - 1];
            type(g->box(i, w), word.mid(1));
            QCOMPARE(g->box(i, w)->Text(), word);
        }
        // A word typed in capitals is wrong.
        const auto [wi, ww] = gaps[1];
        const QByteArray wrongWord = g->Lines[size_t(wi)].words[ww - 1];
        g->box(wi, ww)->setText(wrongWord.toUpper());
        // One wrong gap out of all of them gives a right count one below the total and the
        // LabelText(141) title. The wrong box keeps only its first letter.
        g->Command3_Click();
        QCOMPARE(g->GapTotal, int(gaps.size()));
        QCOMPARE(g->RightGapCount, int(gaps.size()) - 1);
        QCOMPARE(OwnBoxReplies::last.title, LabelText(141));
        QVERIFY(OwnBoxReplies::last.prompt.startsWith(LabelText(118) + " = "));
        QCOMPARE(g->box(wi, ww)->Text(), wrongWord.left(1));
        QVERIFY(g->box(wi, ww)->Visible());
        // Right gaps became underlined words, closed up with their neighbours.
        QVERIFY(!g->box(0, 1)->Visible());
        QVERIFY(g->label(0, 1)->FontUnderline());
        QCOMPARE(g->label(0, 1)->Caption(), QByteArray("Hello, "));
        QVERIFY(!g->label(0, 0)->Visible());
        QVERIFY(g->label(0, 2)->Left() > g->label(0, 1)->Left());
        QVERIFY(qAbs(g->label(0, 2)->Left() - (g->label(0, 1)->Left() + g->label(0, 1)->Width())) <= 2);
        // Retyping the rest of the word makes every gap right, and the prompt becomes the
        // full-marks text.
        type(g->box(wi, ww), wrongWord.mid(1));
        g->Command3_Click();
        QCOMPARE(OwnBoxReplies::last.prompt, QByteArray("100%  ") + LabelText(140) + " " + LabelText(149));
        QCOMPARE(OwnBoxReplies::last.title, LabelText(144));
        // Right stays right at every later Check, through a relayout too.
        g->FullScreenToggle();
        QVERIFY(g->label(0, 1)->FontUnderline());
        QVERIFY(!g->box(0, 1)->Visible());
        // After the relayout, the right gaps stay underlined words, and Check still counts all of
        // them.
        g->Command3_Click();
        QCOMPARE(g->RightGapCount, g->GapTotal);
        g->FullScreenToggle();
        g->ReturnClick();
        QVERIFY(shown("frmDialFront2"));
        QCOMPARE(GapLevel, 0);
    }

    void gapTypingSwallowsTheRepeatAndSpaceMovesOn() {
        fillDialogue({"Hello there, Llama friend."}, {"Bye now."});
        // At level 3, every word of two letters or more is a gap, so "Hello", "there", "Llama",
        // "friend", "Bye" and "now" are boxes.
        GapLevel = 3;
        frmDialogueDDStart* g = openGap();
        QVERIFY(g);
        QVERIFY(QTest::qWaitForWindowExposed(g));
        g->activateWindow();
        QTRY_VERIFY(g->ActiveControl() != nullptr); // Check has the focus at the start
        QCOMPARE(g->ActiveControl(), static_cast<Control*>(g->Command3));
        TextBox* hello = g->box(0, 1);
        // The "h" typed after the shown "H" is swallowed. The space after "ello" moves the focus
        // to the next gap, with its caret after that gap's first letter.
        type(hello, "h");
        QCOMPARE(hello->Text(), QByteArray("H"));
        type(hello, "ello ");
        QCOMPARE(hello->Text(), QByteArray("Hello"));
        QCOMPARE(g->ActiveControl(), static_cast<Control*>(g->box(0, 2)));
        QCOMPARE(g->box(0, 2)->SelStart(), 1);
        TextBox* llama = g->box(0, 3);
        // Unlike the "h" in Hello's box, the "l" typed into Llama's box is kept, giving "Ll".
        type(llama, "l");
        QCOMPARE(llama->Text(), QByteArray("Ll"));
        // A space in the middle does not move on.
        type(llama, "ama");
        llama->setSelStart(2);
        QTest::keyClick(llama->lineEdit(), Qt::Key_Space);
        QCOMPARE(llama->Text(), QByteArray("Ll ama"));
        QCOMPARE(g->ActiveControl(), static_cast<Control*>(llama));
        // The last gap keeps the focus after its space.
        TextBox* now = g->box(1, 2);
        // "now" is the last gap, so its space is dropped but the focus stays in its box.
        type(now, "ow ");
        QCOMPARE(now->Text(), QByteArray("now"));
        QCOMPARE(g->ActiveControl(), static_cast<Control*>(now));
        // Tab order: Check, Return, Restart, the gaps, Previous, Next, Free word, Accents.
        QVERIFY(g->Command3->TabIndex < g->Command2->TabIndex);
        QVERIFY(g->Command2->TabIndex < g->Command4->TabIndex);
        QVERIFY(g->Command4->TabIndex < g->box(0, 1)->TabIndex);
        QVERIFY(g->box(0, 4)->TabIndex < g->box(1, 1)->TabIndex);
        QVERIFY(g->box(13, 20)->TabIndex < g->Command5->TabIndex);
        QVERIFY(g->Command5->TabIndex < g->Command6->TabIndex);
        QVERIFY(g->Command6->TabIndex < g->Command7->TabIndex);
        QVERIFY(g->Command7->TabIndex < g->Command1->TabIndex);
    }

    void freeWordGivesAWayTheFirstOpenGapAndCostsFullMarks() {
        fillDialogue({"\xBFQu\xE9 tal, amigo?"}, {"Muy bien."});
        GapLevel = 3;
        frmDialogueDDStart* g = openGap();
        QVERIFY(g);
        // The leading mark has its own label at word 0, before the first box.
        QCOMPARE(g->label(0, 0)->Caption(), QByteArray(" \xBF"));
        QVERIFY(g->label(0, 0)->Visible());
        QVERIFY(g->box(0, 1)->Left() > g->label(0, 0)->Left());
        // Command7 gives away the first open gap. Its box hides, label (0,1) shows the whole word
        // in dark red, and the word-0 label hides.
        g->Command7_Click();
        QVERIFY(!g->box(0, 1)->Visible());
        QCOMPARE(g->label(0, 1)->Caption(), QByteArray(" \xBFQu\xE9 "));
        QCOMPARE(g->label(0, 1)->ForeColor(), RGB(0xC0, 0, 0));
        QVERIFY(!g->label(0, 0)->Visible());
        // Every other gap typed right: the freed one still costs full marks.
        for (int i = 0; i < g->LineCount(); ++i)
            for (int w = 1; w <= g->LineWordCount(i); ++w)
                if (g->isOpenGap(i, w)) g->box(i, w)->setText(g->Lines[size_t(i)].words[w - 1]);
        g->Command7_Click(); // every open gap holds its word: nothing happens
        QVERIFY(g->box(0, 2)->Visible());
        g->Command3_Click();
        // At level 3 there are five gaps, and the freed one never counts as right, so four of five
        // give 80% and the LabelText(222) line.
        QCOMPARE(g->RightGapCount, g->GapTotal - 1);
        QCOMPARE(OwnBoxReplies::last.prompt,
                 LabelText(118) + " = 80%\r" + LabelText(222));
        QCOMPARE(g->label(0, 1)->ForeColor(), RGB(0xC0, 0, 0));
        g->ReturnClick();
    }

    void levelButtonsReloadAndColourTheForm() {
        fullDialogue();
        GapLevel = 0;
        frmDialogueDDStart* g = openGap();
        QVERIFY(g);
        const QColor level1 = g->BackColor();
        // Each level button reloads the form, so g is fetched again afterwards. Level 0 shows no
        // boxes, and its Check gives full marks.
        g->Command5_Click(); // to 0, held
        g = gapForm();
        QVERIFY(g && shown("frmDialogueDDStart"));
        QCOMPARE(GapLevel, 0);
        QCOMPARE(GapLevelZeroHeld, -1);
        QVERIFY(g->BackColor() != level1);
        for (int i = 0; i < g->LineCount(); ++i)
            for (int w = 0; w <= 20; ++w) QVERIFY(!g->box(i, w)->Visible());
        g->Command3_Click();
        QVERIFY(OwnBoxReplies::last.prompt.startsWith("100%  "));
        // Restart reloads at the held level 0, and Command5 at 0 keeps the same form loaded.
        g->RestartActivity();
        g = gapForm();
        QCOMPARE(GapLevel, 0); // Restart keeps the held level
        g->Command5_Click();   // nothing below 0
        QCOMPARE(gapForm(), g);
        std::set<QRgb> colours{g->BackColor().rgb()};
        // Levels 1 to 3 are stepped up one by one. With level 0, four different back colours must
        // appear.
        for (int level = 1; level <= 3; ++level) {
            g->Command6_Click();
            g = gapForm();
            QVERIFY(g && shown("frmDialogueDDStart"));
            QCOMPARE(GapLevel, level);
            colours.insert(g->BackColor().rgb());
        }
        QCOMPARE(colours.size(), size_t(4));
        // Level 3 gaps every word of two letters or more.
        QVERIFY(g->box(0, 2)->Visible());
        // Command6 at level 3 does nothing, and the same form stays loaded.
        g->Command6_Click();
        QCOMPARE(gapForm(), g);
        QCOMPARE(GapLevel, 3);
        // Return resets GapLevel to 0, and a new launch opens at level 1 again.
        g->ReturnClick();
        QCOMPARE(GapLevel, 0);
        g = openGap();
        QCOMPARE(GapLevel, 1);
        // The close box is Return as well.
        g->Command6_Click();
        // Unloading the form behaves like Return: GapLevel goes back to 0 and the front shows.
        gapForm()->Unload(0);
        QCOMPARE(GapLevel, 0);
        QVERIFY(shown("frmDialFront2"));
    }
};

// Adds the class to the shared runner, which runs it with the other test classes of this folder.
QL_REGISTER_TEST(DialogueFormsTest)
#include "DialogueFormsTest.moc"
