#include "common/TestRegistry.h"
#include "common/StandIns.h"
#include "BoxCheck.h"
#include "common/LinesSeen.h"
#include "common/LayoutCheck.h"
#include "common/OnMinimalPlatform.h"
#include "match/DragMatchForm.h"
#include "match/frmSepSoundOut.h"
#include "match/frmSoundMatchOut.h"
#include "platform/Basic.h"
#include "platform/CommandButton.h"
#include "platform/Forms.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "platform/Shape.h"
#include "platform/Twips.h"
#include "shell/LayoutTag.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include <QScopeGuard>
#include <QTest>
#include <cmath>
#include <set>

using namespace dragmatch;

namespace {
using qltest::FrontStub;

void ensureTexts() {
    qltest::placeholderTexts({101, 102, 106, 118, 133, 140, 141, 150, 186, 191, 192, 268, 341},
                             {80, 284, 362, 444, -155, -160});
}

void fillPairs(int n) {
    ResetMatchState();
    ItemCount = n;
    EnsureEntries(PromptItems, size_t(n));
    EnsureEntries(AnswerItems, size_t(n));
    EnsureEntries(SoundPaths, size_t(n));
    for (int i = 0; i < n; ++i) {
        PromptItems.set(size_t(i), "prompt " + QByteArray::number(i));
        AnswerItems.set(size_t(i), "answer " + QByteArray::number(i));
        SoundPaths[size_t(i)] = "/nowhere/sound" + QByteArray::number(i) + ".wav";
    }
    MatchInstruction = "Match the words.";
}

// Moves answer box `home` so that it lands on slot `row` and releases it.
void dropOnSlot(DragMatchForm* f, int home, int row) {
    Label* box = f->Label3(home);
    const double dx = f->Label2(row)->Left() - box->Left();
    const double dy = f->Label1(row)->Top() - box->Top();
    f->dragAnswer(home, dx, dy);
}
// The answer box that holds `text` at home.
int homeOf(DragMatchForm* f, const QByteArray& text) {
    for (int i = 0; i < f->RowCount; ++i)
        if (f->board().answerText(i) == text && f->board().answerAtHome(i)) return i;
    return -1;
}
} // namespace

class DragMatchFormTest : public QObject {
    Q_OBJECT

    template <class F> F* open(const char* name) {
        Forms::unload(name);
        QCoreApplication::processEvents();
        return dynamic_cast<F*>(Forms::get(name));
    }

    // The text form (or the sound form) on the 16 pairs filled under this
    // title, opened at design size and shown; null when it did not load.
    DragMatchForm* openTitled(const QByteArray& title, bool soundForm = false) {
        MatchInstruction = title;
        ItemsInPlay = 16;
        KindCode = soundForm ? 1003 : 1001;
        FullScreen = 0;
        DragMatchForm* f = soundForm ? static_cast<DragMatchForm*>(open<frmSepSoundOut>("frmSepSoundOut"))
                                     : open<frmSoundMatchOut>("frmSoundMatchOut");
        if (!f || !f->isLoaded()) return nullptr;
        f->Show();
        return f;
    }

private slots:
    void initTestCase() {
        ensureTexts();
        Forms::registerType("frmSoundMatchOut", [] { return new frmSoundMatchOut; });
        Forms::registerType("frmSepSoundOut", [] { return new frmSepSoundOut; });
        qltest::registerFrontStubs({"frmTextFront", "frmVGFront", "frmSoundFront"});
    }
    void init() {
        qltest::freshForm("animals.qdl");
        WindowTop = 0;
        WindowLeft = 0;
    }
    void cleanup() {
        for (const char* n : {"frmSoundMatchOut", "frmSepSoundOut", "frmTextFront", "frmVGFront", "frmSoundFront"})
            Forms::unload(n);
        QCoreApplication::processEvents();
        OwnBoxReplies::clear();
    }

    void textFormKeepsFileOrderWithAllPairs() {
        fillPairs(4);
        ItemsInPlay = 4;
        KindCode = 1001;
        auto* f = open<frmSoundMatchOut>("frmSoundMatchOut");
        QVERIFY(f && f->isLoaded());
        QCOMPARE(f->RowCount, 4);
        for (int i = 0; i < 4; ++i) QCOMPARE(f->Label1Text(i)->Caption(), PromptItems[size_t(i)]);
        // the answer column is a permutation of the row answers
        std::multiset<QByteArray> col, rows;
        for (int i = 0; i < 4; ++i) {
            col.insert(f->Label3Text(i)->Caption());
            rows.insert(f->RowAnswers[size_t(i)]);
        }
        QVERIFY(col == rows);
        // rows laid out as the worked example: 1100, 2590, 4080, 5570, 1010 high
        const double tops[] = {1100, 2590, 4080, 5570};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(f->Label1(i)->Top(), tops[i]);
            QCOMPARE(f->Label2(i)->Top(), tops[i]);
            QCOMPARE(f->Label3(i)->Height(), 1010.0);
        }
        QVERIFY(!f->Label1(4)->Visible());
        QVERIFY(!f->Label3(15)->Visible());
        // fewer than 9 pairs: no item buttons
        QVERIFY(!f->cmdless->Visible() && !f->cmdmore->Visible() && !f->NoOfItemsLabel->Visible());
        QVERIFY(!f->MediaPlayer1->Visible());
        QCOMPARE(f->Caption(), LabelText(133) + " - " + ProgramTitle + " - " + "animals.qdl");
    }

    // The pairs and the instruction of a file in its own code page, whatever
    // the interface's: a Polish file under English, a French one under Polish.
    void pairsInTheFilesCodePage_data() {
        QTest::addColumn<long>("languageBase");
        QTest::addColumn<long>("labelBase");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Polish file, English interface") << 10000L << 600L << QByteArray("jab\xB3ko") << QString::fromUtf8("jabłko");
        QTest::newRow("French file, Polish interface") << 20000L << 0L << QByteArray("o\xF9 ?") << QString::fromUtf8("où ?");
    }
    void pairsInTheFilesCodePage() {
        QFETCH(long, languageBase);
        QFETCH(long, labelBase);
        QFETCH(QByteArray, text);
        QFETCH(QString, shown);
        const qltest::LanguageScope languages(languageBase, labelBase);
        ensureTexts();
        fillPairs(3);
        PromptItems.set(1, text);
        AnswerItems.set(1, text);
        MatchInstruction = text;
        ItemsInPlay = 3;
        KindCode = 1001;
        auto* f = open<frmSoundMatchOut>("frmSoundMatchOut");
        QStringList prompts, answers;
        for (int i = 0; f && i < f->RowCount; ++i) {
            prompts << f->Label1Text(i)->drawnLines().join(' ');
            answers << f->Label3Text(i)->drawnLines().join(' ');
        }
        QVERIFY(f && f->isLoaded());
        QVERIFY(prompts.contains(shown));
        QVERIFY(answers.contains(shown));
    }

    void dragsFollowTheDropTest() {
        fillPairs(3);
        ItemsInPlay = 3;
        auto* f = open<frmSoundMatchOut>("frmSoundMatchOut");
        QVERIFY(f);
        f->Show();
        const int a0 = homeOf(f, "answer 0");
        dropOnSlot(f, a0, 0);
        QCOMPARE(f->Label2Text(0)->Caption(), QByteArray("answer 0"));
        QCOMPARE(f->Label2(0)->BackStyle(), 1);
        QVERIFY(!f->Label5(0)->Visible());              // row number hidden
        QVERIFY(!f->Label6(a0)->Visible());             // letter hidden
        QCOMPARE(f->Label3(a0)->BackStyle(), 0);         // answer box away
        QCOMPARE(f->Label3(a0)->Left(), double(f->AnswerHomeLeft));
        QCOMPARE(GetOwnTag(f->Label2Text(0)->Tag), QByteArray::number(a0 + 1));
        // another answer onto the filled slot goes home: no swap
        const int a1 = homeOf(f, "answer 1");
        dropOnSlot(f, a1, 0);
        QCOMPARE(f->Label2Text(0)->Caption(), QByteArray("answer 0"));
        QCOMPARE(f->Label3(a1)->BackStyle(), 1);
        QCOMPARE(f->Label3(a1)->Left(), double(f->AnswerHomeLeft));
        QCOMPARE(f->Label3(a1)->Top(), f->Label1(a1)->Top());
        // released with its centre between two rows: home again
        {
            Label* box = f->Label3(a1);
            const double gapCentre = f->Label1(0)->Top() + f->Label1(0)->Height() + 15;
            f->dragAnswer(a1, f->Label2(0)->Left() - box->Left(), gapCentre - box->Height() / 2 - box->Top());
            QVERIFY(f->board().answerAtHome(a1));
        }
        // left edge at the middle of the slot column: home
        {
            Label* box = f->Label3(a1);
            const double middle = f->SlotHomeLeft + f->Label2(0)->Width() / 2;
            f->dragAnswer(a1, middle - box->Left(), f->Label1(1)->Top() - box->Top());
            QVERIFY(f->board().answerAtHome(a1));
            QVERIFY(!f->board().slotFilled(1));
        }
        // slot 0 onto empty slot 2: moves, and row 0's number shows again
        f->dragSlot(0, 0, f->Label1(2)->Top() - f->Label2(0)->Top());
        QCOMPARE(f->Label2Text(2)->Caption(), QByteArray("answer 0"));
        QCOMPARE(f->Label2Text(0)->Caption(), QByteArray());
        QCOMPARE(f->Label2(0)->BackStyle(), 0);
        QVERIFY(f->Label5(0)->Visible());
        QVERIFY(!f->Label5(2)->Visible());
        QCOMPARE(GetOwnTag(f->Label2Text(0)->Tag), QByteArray("-1"));
        // onto its own slot: nothing changes, the slot is back at its place
        f->dragSlot(2, 100, 30);
        QCOMPARE(f->Label2Text(2)->Caption(), QByteArray("answer 0"));
        QCOMPARE(f->Label2(2)->Left(), double(f->SlotHomeLeft));
        // dragged far right out of the slot: back to the answer column
        f->dragSlot(2, 6000, 0);
        QVERIFY(f->board().answerAtHome(a0));
        QCOMPARE(f->Label3Text(a0)->Caption(), QByteArray("answer 0"));
        QVERIFY(f->Label6(a0)->Visible());
        QVERIFY(f->Label5(2)->Visible());
    }

    void realMouseDrag() {
        fillPairs(3);
        ItemsInPlay = 3;
        auto* f = open<frmSoundMatchOut>("frmSoundMatchOut");
        QVERIFY(f);
        f->Show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        const int a2 = homeOf(f, "answer 2");
        QWidget* w = f->Label3(a2)->widget();
        const QPoint grab(10, 10);
        const QPoint delta(twipsToPx(f->Label2(1)->Left() - f->Label3(a2)->Left()),
                           twipsToPx(f->Label1(1)->Top() - f->Label3(a2)->Top()));
        // Positions are relative to the label, which follows the pointer.
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, grab);
        const QPoint half = delta / 2;
        QTest::mouseMove(w, grab + half);
        QTest::mouseMove(w, grab + (delta - half));
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, grab);
        QCOMPARE(f->Label2Text(1)->Caption(), QByteArray("answer 2"));
        // a right-button drag starts nothing
        const int a0 = homeOf(f, "answer 0");
        QWidget* w0 = f->Label3(a0)->widget();
        const double before = f->Label3(a0)->Left();
        QTest::mousePress(w0, Qt::RightButton, Qt::NoModifier, grab);
        QTest::mouseMove(w0, grab + QPoint(-200, 0));
        QTest::mouseRelease(w0, Qt::RightButton, Qt::NoModifier, grab + QPoint(-200, 0));
        QCOMPARE(f->Label3(a0)->Left(), before);
        QVERIFY(f->board().answerAtHome(a0));
    }

    void checkScoresFixesAndSolves() {
        fillPairs(3);
        ItemsInPlay = 3;
        auto* f = open<frmSoundMatchOut>("frmSoundMatchOut");
        QVERIFY(f);
        // nothing placed
        OwnBoxReplies::queueButton(1);
        f->Check_Click();
        QCOMPARE(DragMatchCorrect, 0);
        QCOMPARE(OwnBoxReplies::last.title, LabelText(150));
        QCOMPARE(OwnBoxReplies::last.prompt, LabelText(118) + " = 0%");
        // one right, two wrong: the wrong ones go home, the right row is fixed
        dropOnSlot(f, homeOf(f, "answer 0"), 0);
        dropOnSlot(f, homeOf(f, "answer 2"), 1);
        dropOnSlot(f, homeOf(f, "answer 1"), 2);
        OwnBoxReplies::queueButton(1);
        f->Check_Click();
        QCOMPARE(DragMatchCorrect, 1);
        QCOMPARE(OwnBoxReplies::last.title, LabelText(141));
        QCOMPARE(OwnBoxReplies::last.prompt, LabelText(118) + " = 33%");
        QVERIFY(!f->Label2(0)->Enabled() && !f->Label2Text(0)->Enabled());
        QVERIFY(f->Label2(1)->Enabled() && f->Label2(2)->Enabled());
        QCOMPARE(f->Label2Text(2)->Caption(), QByteArray());
        QCOMPARE(f->Label2(2)->BackStyle(), 0);
        QVERIFY(homeOf(f, "answer 1") >= 0 && homeOf(f, "answer 2") >= 0);
        QVERIFY(f->Label5(1)->Visible() && f->Label5(2)->Visible());
        // a fixed slot takes no more answers
        dropOnSlot(f, homeOf(f, "answer 1"), 0);
        QCOMPARE(f->Label2Text(0)->Caption(), QByteArray("answer 0"));
        // two of three, the fraction dropped
        dropOnSlot(f, homeOf(f, "answer 1"), 1);
        OwnBoxReplies::queueButton(1);
        f->Check_Click();
        QCOMPARE(OwnBoxReplies::last.prompt, LabelText(118) + " = 66%");
        QVERIFY(!f->solvedLayoutDone());
        // the last one right: solved layout, tags keep the new lefts
        dropOnSlot(f, homeOf(f, "answer 2"), 2);
        OwnBoxReplies::queueButton(1);
        f->Check_Click();
        QCOMPARE(DragMatchCorrect, 3);
        QCOMPARE(OwnBoxReplies::last.title, LabelText(140));
        QCOMPARE(OwnBoxReplies::last.prompt, LabelText(118) + " = 100%");
        QCOMPARE(f->Label1(0)->Left(), 2408.0);
        QCOMPARE(f->Label2(1)->Left(), 6068.0);
        QCOMPARE(f->Label2Text(1)->Left(), 6098.0);
        QCOMPARE(GetTagLeft(f->Label1(2)->Tag), 2408L);
        QCOMPARE(GetTagLeft(f->Label2(2)->Tag), 6068L);
        // a second Check: "Well done!" again, nothing moves further
        OwnBoxReplies::queueButton(1);
        f->Check_Click();
        QCOMPARE(OwnBoxReplies::last.title, LabelText(140));
        QCOMPARE(f->Label1(0)->Left(), 2408.0);
    }

    void hideAndShowAnswers() {
        fillPairs(3);
        ItemsInPlay = 3;
        auto* f = open<frmSoundMatchOut>("frmSoundMatchOut");
        QVERIFY(f);
        const int a0 = homeOf(f, "answer 0");
        dropOnSlot(f, a0, 0);
        f->HideStuffImage_Click();
        QVERIFY(!f->HideStuffImage->Visible() && f->ShowStuffImage->Visible());
        for (int i = 0; i < 3; ++i)
            if (i != a0) QVERIFY(!f->Label3(i)->Visible() && !f->Label6(i)->Visible());
        // a hidden answer cannot be dragged in
        const int a1 = homeOf(f, "answer 1");
        f->Label3(a1)->setVisible(false);
        // the answer in the slot comes home: it shows
        f->dragSlot(0, 6000, 0);
        QVERIFY(f->Label3(a0)->Visible());
        // Check shows the column again
        OwnBoxReplies::queueButton(1);
        f->Check_Click();
        QVERIFY(f->HideStuffImage->Visible());
        for (int i = 0; i < 3; ++i) QVERIFY(f->Label3(i)->Visible());
    }

    void fullScreenKeepsTheGame() {
        fillPairs(3);
        ItemsInPlay = 3;
        auto* f = open<frmSoundMatchOut>("frmSoundMatchOut");
        QVERIFY(f);
        f->Show();
        for (int r = 0; r < 3; ++r) dropOnSlot(f, homeOf(f, "answer " + QByteArray::number(r)), r);
        OwnBoxReplies::queueButton(1);
        f->Check_Click();
        f->FullScreenToggle();
        QCOMPARE(FullScreen, 1);
        const double s = LayoutScale;
        QVERIFY(s > 0);
        QVERIFY(qAbs(f->Label1(0)->Left() - (LayoutOffsetX + 2408 * s)) <= 1);
        QCOMPARE(f->Label2Text(0)->Caption(), QByteArray("answer 0"));
        // texts stay inside their boxes
        for (int r = 0; r < 3; ++r) {
            QVERIFY(f->Label2Text(r)->Top() >= f->Label2(r)->Top() - 1);
            QVERIFY(f->Label1Text(r)->Left() > f->Label1(r)->Left());
        }
        f->FullScreenToggle();
        QCOMPARE(FullScreen, 0);
        QCOMPARE(LayoutScale, 1.0);
        QCOMPARE(f->Label1(0)->Left(), 2408.0);
    }

    void selectionAndItemButtons() {
        fillPairs(20);
        ItemsInPlay = 9;
        auto* f = open<frmSoundMatchOut>("frmSoundMatchOut");
        QVERIFY(f);
        QCOMPARE(f->RowCount, 9);
        std::set<QByteArray> prompts;
        for (int i = 0; i < 9; ++i) {
            const QByteArray p = f->Label1Text(i)->Caption();
            prompts.insert(p);
            // each row's answer belongs to its prompt
            QCOMPARE(f->RowAnswers[size_t(i)], "answer " + p.mid(7));
        }
        QCOMPARE(int(prompts.size()), 9);
        QVERIFY(f->cmdless->Visible() && f->cmdmore->Visible());
        QCOMPARE(f->NoOfItemsLabel->Caption(), QByteArray("9 / 20"));
        // "+" restarts with one more row
        f->cmdmore->fireClick();
        QCoreApplication::processEvents();
        QCOMPARE(ItemsInPlay, 10);
        auto* again = dynamic_cast<frmSoundMatchOut*>(Forms::find("frmSoundMatchOut"));
        QVERIFY(again && again->isLoaded());
        QCOMPARE(again->RowCount, 10);
    }

    void wholeFileSoundMovesTheRows() {
        fillPairs(16);
        ItemsInPlay = 16;
        WholeFileSoundPath = "/nowhere/all.wav";
        auto* f = open<frmSoundMatchOut>("frmSoundMatchOut");
        QVERIFY(f);
        QVERIFY(f->MediaPlayer1->Visible());
        QCOMPARE(f->Label1(0)->Top(), 1200.0);
        QCOMPARE(f->Label1(15)->Top(), 1200.0 + 15 * 360);
        QCOMPARE(f->Label1(15)->Height(), 330.0);
        WholeFileSoundPath.clear();
    }

    void returnGoesToTheFrontOfTheKind() {
        fillPairs(3);
        ItemsInPlay = 3;
        KindCode = 99;
        Form* grid = Forms::get("frmVGFront");
        grid->Hide();
        auto* f = open<frmSoundMatchOut>("frmSoundMatchOut");
        QVERIFY(f);
        f->Show();
        f->ReturnButton->fireClick();
        QCoreApplication::processEvents();
        QVERIFY(!Forms::find("frmSoundMatchOut"));
        QVERIFY(grid->Visible());
        KindCode = 1001;
    }

    void soundFormPlaysAndColoursNumbers() {
        fillPairs(5);
        ItemsInPlay = 5;
        KindCode = 1003;
        auto* f = open<frmSepSoundOut>("frmSepSoundOut");
        QVERIFY(f);
        QCOMPARE(f->RowCount, 5);
        // every row plays one of the file's sounds, each once
        std::set<QByteArray> sounds(f->RowPrompts.begin(), f->RowPrompts.end());
        QCOMPARE(int(sounds.size()), 5);
        QCOMPARE(f->Label1Text(2)->Caption(), QByteArray("3"));
        QCOMPARE(f->Label4->ForeColor(), RGB(74, 74, 162));
        QCOMPARE(f->Label1(0)->Top(), soundRowLayout(5).top0);
        f->Play_Click(2);
        f->PlayButtons(4)->fireClick();
        QCOMPARE(f->Label1Text(2)->ForeColor(), RGB(255, 0, 0));
        QCOMPARE(f->Label1Text(4)->ForeColor(), RGB(255, 255, 0));
        QCOMPARE(f->LastPlayedRow, 4);
        QCOMPARE(f->MediaPlayer1->FileName(), f->RowPrompts[4]);
        // solve it: all numbers red, the group centred
        for (int r = 0; r < 5; ++r) {
            const int home = homeOf(f, f->RowAnswers[size_t(r)]);
            dropOnSlot(f, home, r);
        }
        OwnBoxReplies::queueButton(1);
        f->Check_Click();
        QCOMPARE(DragMatchCorrect, 5);
        for (int r = 0; r < 5; ++r) QCOMPARE(f->Label1Text(r)->ForeColor(), RGB(255, 0, 0));
        QCOMPARE(f->Label1(0)->Left(), double(f->SolvedPromptLeft));
        QCOMPARE(f->PlayButtons(0)->Left(), double(f->SolvedPromptLeft) + 600);
        QCOMPARE(f->Label2(0)->Left(), double(f->SolvedSlotLeft));
    }

    // An answer too long for its box at any size (a broken file's) is cut
    // to the box it stands in: at home, dropped on a slot, moved on to
    // another, dragged back home, and sent home by Check. It never spreads
    // over the rows below, and keeps its whole text.
    void aHugeAnswerKeepsToItsBox_data() {
        QTest::addColumn<bool>("textForm");
        QTest::addColumn<QByteArray>("answer");
        QByteArray words;
        while (words.size() < 70000) words += "grandmother ";
        for (bool text : {true, false}) {
            const char* form = text ? "text form" : "sound form";
            QTest::newRow(qPrintable(QStringLiteral("%1, 70,000 characters of words").arg(QLatin1String(form))))
                << text << words;
            QTest::newRow(qPrintable(QStringLiteral("%1, one word of 70,000").arg(QLatin1String(form))))
                << text << QByteArray(70000, 'w');
        }
    }
    void aHugeAnswerKeepsToItsBox() {
        QFETCH(bool, textForm);
        QFETCH(QByteArray, answer);
        fillPairs(8);
        AnswerItems.set(0, answer);
        ItemsInPlay = 8;
        KindCode = textForm ? 1001 : 1003;
        DragMatchForm* f = textForm ? static_cast<DragMatchForm*>(open<frmSoundMatchOut>("frmSoundMatchOut"))
                                    : open<frmSepSoundOut>("frmSepSoundOut");
        QVERIFY(f && f->isLoaded());
        QCOMPARE(f->RowCount, 8);
        int row = -1;
        for (int r = 0; r < f->RowCount; ++r)
            if (f->RowAnswers[size_t(r)] == answer) row = r;
        QVERIFY(row >= 0);
        const int home = homeOf(f, answer);
        QVERIFY(home >= 0);
        auto atHome = [&] {
            QVERIFY(f->board().answerAtHome(home));
            QCOMPARE(f->Label3Text(home)->Caption(), answer);
            const QString out = matchtest::outsideBox(f->Label3Text(home), f->Label3(home), 1);
            QVERIFY2(out.isEmpty(), qPrintable(out));
        };
        auto inSlot = [&](int slot) {
            QCOMPARE(f->Label2Text(slot)->Caption(), answer);
            const QString out = matchtest::outsideBox(f->Label2Text(slot), f->Label2(slot), 1);
            QVERIFY2(out.isEmpty(), qPrintable(out));
        };
        atHome();
        if (QTest::currentTestFailed()) return;
        // Onto a wrong slot, then on to another wrong one.
        const int wrong1 = (row + 1) % 8, wrong2 = (row + 2) % 8;
        dropOnSlot(f, home, wrong1);
        inSlot(wrong1);
        if (QTest::currentTestFailed()) return;
        f->dragSlot(wrong1, 0, f->Label1(wrong2)->Top() - f->Label2(wrong1)->Top());
        inSlot(wrong2);
        if (QTest::currentTestFailed()) return;
        // Dragged out of the slot column: home.
        f->dragSlot(wrong2, 6000, 0);
        atHome();
        if (QTest::currentTestFailed()) return;
        // Wrong at Check: home again.
        dropOnSlot(f, home, wrong1);
        OwnBoxReplies::queueButton(1);
        f->Check_Click();
        atHome();
        if (QTest::currentTestFailed()) return;
        // Right: it stays in its slot, in the box.
        dropOnSlot(f, home, row);
        inSlot(row);
    }

    // The sound form's instruction stands in the light band above the rows:
    // one of several lines is made smaller into the band, or held there when
    // it fits at no size, at design size, at full screen and back. One line
    // keeps its 12 points.
    void instructionKeepsToTheBandAboveTheRows_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("rows");
        for (int rows : {16, 4})
            for (int lines : {1, 2, 6, 20}) QTest::addRow("%d rows, %d lines", rows, lines) << lines << rows;
    }
    void instructionKeepsToTheBandAboveTheRows() {
        QFETCH(int, lines);
        QFETCH(int, rows);
        fillPairs(16);
        QByteArrayList parts;
        for (int k = 1; k <= lines; ++k) parts << "Listen and drag, line " + QByteArray::number(k);
        MatchInstruction = parts.join('\n');
        ItemsInPlay = rows;
        KindCode = 1003;
        FullScreen = 0;
        auto* f = open<frmSepSoundOut>("frmSepSoundOut");
        QVERIFY(f && f->isLoaded());
        f->Show();
        Label* l = f->Label4;
        if (lines == 1) QCOMPARE(l->FontSize(), 12.0);
        if (lines == 2) QVERIFY(!l->Clipped());
        for (const char* step : {"at design size", "at full screen", "back at design size"}) {
            const QString out = matchtest::outsideBox(l, f->Shape1, 15);
            QVERIFY2(out.isEmpty(), qPrintable(QLatin1String(step) + QStringLiteral(": ") + out));
            QVERIFY2(l->Top() + l->Height() <= f->Label1(0)->Top(), step);
            if (!l->Clipped()) QCOMPARE(l->drawnLines().size(), lines);
            if (qstrcmp(step, "back at design size") != 0) f->FullScreenToggle();
        }
        QCOMPARE(FullScreen, 0);
        // Lines that show whole were made smaller to fit.
        if (lines > 1 && !l->Clipped()) QVERIFY(l->FontSize() < 12);
    }

    // The numbers file with one long answer: a short answer dragged into
    // a slot and back, the layout switched, then the long answer dragged
    // into the same slot shows all its lines, inside the slot.
    void aLongAnswerShowsWholeAfterAShortOne_data() {
        QTest::addColumn<bool>("toFullScreen");
        QTest::newRow("short at design size, long at full screen") << true;
        QTest::newRow("short at full screen, long back at design size") << false;
    }
    void aLongAnswerShowsWholeAfterAShortOne() {
        QFETCH(bool, toFullScreen);
        const QByteArray longAnswer = "seven small green apples in the basket by the kitchen door, and seven more on "
                                      "the table next to the window of the old house";
        // The numbers file: sixteen rows, so slots as flat as a line.
        ResetMatchState();
        ItemCount = 16;
        EnsureEntries(PromptItems, 16);
        EnsureEntries(AnswerItems, 16);
        EnsureEntries(SoundPaths, 16);
        for (int i = 0; i < 16; ++i) {
            AnswerItems.set(size_t(i), i == 6 ? longAnswer : QByteArray::number(i + 1));
            SoundPaths[size_t(i)] = "/nowhere/n" + QByteArray::number(i + 1) + ".wav";
        }
        MatchInstruction = "Listen and find the number";
        ItemsInPlay = 16;
        KindCode = 1003;
        FullScreen = 0;
        auto* f = open<frmSepSoundOut>("frmSepSoundOut");
        QVERIFY(f && f->isLoaded());
        f->Show();
        if (!toFullScreen) f->FullScreenToggle();
        const int shortHome = homeOf(f, "2"), longHome = homeOf(f, longAnswer);
        QVERIFY(shortHome >= 0 && longHome >= 0);
        dropOnSlot(f, shortHome, 0);
        QCOMPARE(f->Label2Text(0)->Caption(), QByteArray("2"));
        f->dragSlot(0, 6000, 0);
        QVERIFY(f->board().answerAtHome(shortHome));
        f->FullScreenToggle();
        QCOMPARE(FullScreen, toFullScreen ? 1 : 0);
        dropOnSlot(f, longHome, 0);
        Label* t = f->Label2Text(0);
        QCOMPARE(t->Caption(), longAnswer);
        const QStringList lines = t->drawnLines();
        QVERIFY(lines.size() > 1);
        QCOMPARE(lines.join(QLatin1Char(' ')).simplified(), QString::fromLatin1(longAnswer));
        // Every line is drawn, inside the slot.
        QCOMPARE(t->MostLines(), 0);
        QCOMPARE(t->Height(), pxToTwips(double(lines.size()) * textmetrics::lineHeightPx(t->qfont())));
        QVERIFY(!t->Clipped());
        const QString out = matchtest::outsideBox(t, f->Label2(0), 1);
        QVERIFY2(out.isEmpty(), qPrintable(out));
        if (FullScreen) f->FullScreenToggle();
    }

    // An instruction of several lines shows at full screen every line its
    // room holds there at the readable floor (so never fewer than at design
    // size), and back at design size what it showed at load: it is fitted
    // again at each size, not scaled from what design size found. In the
    // sound form the room is the light band above the rows; in the text
    // form the instruction's own box. The whole file's sound player reaches
    // into that box: short lines (a title broken into a few words a line)
    // end before it and run on down beside it; lines that would reach over
    // it keep above its top. Nothing of the instruction lies over the player.
    void instructionShowsItsLinesAtEverySize_data() {
        QTest::addColumn<bool>("soundForm");
        QTest::addColumn<QByteArray>("instruction");
        QTest::addColumn<bool>("wholeFileSound");
        QTest::addColumn<bool>("besidePlayer");
        const QByteArray three = "LISTEN\nAND\nCLICK";
        QTest::newRow("sound form, three lines, LF") << true << three << false << false;
        QTest::newRow("sound form, three lines, CR LF") << true << QByteArray(three).replace("\n", "\r\n") << false
                                                        << false;
        QTest::newRow("sound form, three lines, lone CR") << true << QByteArray(three).replace('\n', '\r') << false
                                                          << false;
        QTest::newRow("sound form, six lines") << true << QByteArray("Listen\nto\nthe\nsound\nand\ndrag") << false
                                               << false;
        QTest::newRow("text form, five lines, CR LF") << false << QByteArray("Read\r\nthe\r\nword\r\nand\r\ndrag")
                                                      << false << false;
        QByteArrayList twenty;
        for (int k = 1; k <= 20; ++k) twenty << "LINE " + QByteArray::number(k);
        const QList<QPair<QByteArray, QByteArray>> titles{
            {"two lines", "Jumbled lines\nJumbled lines"},
            {"three lines", "MATCH THE\nWORDS WITH\nTHEIR MEANINGS"},
            {"five lines", "MATCH\nTHE\nWORDS\nWITH THEIR\nMEANINGS"},
            {"20 lines", twenty.join('\n')},
        };
        for (const auto& [name, title] : titles) {
            QTest::newRow("text form, " + name) << false << title << false << false;
            QTest::newRow("text form, " + name + ", beside the file's sound") << false << title << true << true;
        }
        QTest::newRow("text form, a long line over a short one, above the file's sound")
            << false
            << QByteArray("Read the word on the left and drag its answer from the right-hand column into the "
                          "empty box beside it\nthen press Check")
            << true << false;
        QTest::newRow("text form, a long line over short ones, above the file's sound")
            << false
            << QByteArray("Read the word on the left and drag its answer from the right-hand column into the "
                          "empty box beside it\nthen\npress\nCheck")
            << true << false;
    }
    void instructionShowsItsLinesAtEverySize() {
        QFETCH(bool, soundForm);
        QFETCH(QByteArray, instruction);
        QFETCH(bool, wholeFileSound);
        QFETCH(bool, besidePlayer);
        fillPairs(16);
        const QByteArray soundBefore = WholeFileSoundPath;
        const auto restore = qScopeGuard([&] { WholeFileSoundPath = soundBefore; });
        WholeFileSoundPath = wholeFileSound ? QByteArray("/nowhere/all.wav")
                                            : QByteArray();
        DragMatchForm* f = openTitled(instruction, soundForm);
        QVERIFY(f);
        Label* l = f->Label4;
        const int lines = int(OwnLines(instruction).size());
        QCOMPARE(f->MediaPlayer1->Visible(), wholeFileSound);
        // The text form's instruction box: 11415 by 495 at design size.
        const auto room = [&] {
            if (soundForm) return f->Shape1->Top() + f->Shape1->Height() - l->Top();
            const double box = 495 * LayoutScale;
            return wholeFileSound && !besidePlayer ? std::min(box, f->MediaPlayer1->Top() - l->Top()) : box;
        };
        // Nothing of the instruction lies over the player.
        const auto clear = [&] {
            const QStringList over = qltest::LiesOver(f, l);
            QVERIFY2(over.isEmpty(), qPrintable(over.join(QLatin1String(", "))));
        };
        // The text form's title is fitted afresh at each size in its room
        // there: the box, or above the player where it keeps above it.
        const auto fittedInItsRoom = [&](const char* when) {
            if (soundForm) return;
            const int fresh = FitFontToBox(instruction, 11415 * LayoutScale, room(), 12 * LayoutScale, 1);
            QVERIFY2(l->FontSize() == fresh, qPrintable(QStringLiteral("%1: %2 points, a fresh fitting in %3 twips %4")
                                                             .arg(QLatin1String(when)).arg(l->FontSize())
                                                             .arg(room()).arg(fresh)));
        };
        clear();
        fittedInItsRoom("at design size");
        qltest::LinesSeenAtLoadFullScreenAndBack(f, l, lines, room, [&] {
            QVERIFY(!(l->Top() + l->Height() > l->Top() + room() + 1));
            clear();
            fittedInItsRoom("at full screen");
        });
        if (QTest::currentTestFailed()) return;
        clear();
        fittedInItsRoom("back at design size");
    }

    // A title of one line, short or wrapped by the label, is fitted in the
    // text form's whole instruction box (11415 by 495 at design size) with
    // or without the whole file's sound: at design size and back at the size
    // a fresh fitting in that box finds, at full screen at that size scaled
    // in the box scaled. Every word shows, and no line reaches over the
    // player.
    void oneLineTitleFillsItsBoxBesideTheFileSound_data() {
        QTest::addColumn<QByteArray>("instruction");
        QTest::addColumn<int>("lines");   // drawn at design size
        QTest::addColumn<bool>("wholeFileSound");
        const QList<QPair<QByteArray, QPair<QByteArray, int>>> titles{
            {"a short title", {"MATCH THE WORDS", 1}},
            {"a wrapped title",
             {"MATCH EACH WORD ON THE LEFT WITH ITS MEANING ON THE RIGHT: DRAG THE MEANING INTO THE BOX BESIDE "
              "THE WORD, THEN PRESS CHECK",
              2}},
        };
        for (const auto& [name, title] : titles) {
            QTest::newRow(name) << title.first << title.second << false;
            QTest::newRow(name + ", with the file's sound") << title.first << title.second << true;
        }
    }
    void oneLineTitleFillsItsBoxBesideTheFileSound() {
        QFETCH(QByteArray, instruction);
        QFETCH(int, lines);
        QFETCH(bool, wholeFileSound);
        fillPairs(16);
        const QByteArray soundBefore = WholeFileSoundPath;
        const auto restore = qScopeGuard([&] { WholeFileSoundPath = soundBefore; });
        WholeFileSoundPath = wholeFileSound ? QByteArray("/nowhere/all.wav") : QByteArray();
        DragMatchForm* f = openTitled(instruction);
        QVERIFY(f);
        QCOMPARE(f->MediaPlayer1->Visible(), wholeFileSound);
        Label* l = f->Label4;
        const QString whole = QString::fromLatin1(instruction).simplified();
        const int atDesignSize = FitFontToBox(instruction, 11415, 495, 12, 1);
        const auto look = [&](const QString& when) {
            QStringList faults;
            const double s = LayoutScale;
            if (std::abs(l->Width() - 11415 * s) > 1 || std::abs(l->Height() - 495 * s) > 1)
                faults << when + QStringLiteral(": a box of %1 by %2 twips").arg(l->Width()).arg(l->Height());
            if (std::abs(l->FontSize() - atDesignSize * s) > 0.01)
                faults << when + QStringLiteral(": %1 points, a fresh fitting %2 at design size, scale %3")
                                     .arg(l->FontSize()).arg(atDesignSize).arg(s);
            const std::vector<qltest::ShownLine> shown = qltest::ShownLines(f, l);
            QStringList texts;
            for (const qltest::ShownLine& line : shown) texts << line.text.trimmed();
            if (texts.join(u' ') != whole) faults << when + QStringLiteral(": shows ") + texts.join(QStringLiteral(" / "));
            if (qltest::LinesSeenWhole(l) != int(shown.size())) faults << when + QStringLiteral(": a line not seen whole");
            if (f->MediaPlayer1->Visible()) {
                QWidget* player = f->MediaPlayer1->widget();
                const QRectF p(player->mapTo(f->clientWidget(), QPoint(0, 0)), player->size());
                for (const qltest::ShownLine& line : shown)
                    if (line.box.intersects(p)) faults << when + QStringLiteral(": ") + line.text + QStringLiteral(" over the player");
            }
            return std::make_pair(faults, int(shown.size()));
        };
        auto [faults, atLoad] = look(QStringLiteral("at design size"));
        QCOMPARE(atLoad, lines);
        qltest::FullScreenOn(f, QSize(1920, 1080));
        QVERIFY(LayoutScale > 1.5);
        faults << look(QStringLiteral("at full screen")).first;
        f->FullScreenToggle();
        QCOMPARE(FullScreen, 0);
        const auto [back, linesBack] = look(QStringLiteral("back at design size"));
        faults << back;
        QCOMPARE(linesBack, lines);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The text form's instruction grows with the window: at full screen,
    // switched there or opened there, it shows at the size it had at design
    // size times the layout's scale. A line of its own (short, or long
    // enough to be made smaller at design size) is scaled as it is, not
    // fitted again; lines of their own are fitted again from the scaled
    // start, so they come within a point of it. Back at design size it
    // shows what it showed at load.
    void instructionGrowsWithTheWindow_data() {
        QTest::addColumn<QByteArray>("instruction");
        QTest::addColumn<bool>("opened");
        const QByteArray longLine = "Drag each answer from the column on the right into the empty box beside the "
                                    "word it belongs to; when every box is full, press Check to see which answers "
                                    "are right, and the wrong ones go back to the column.";
        const QList<QPair<QByteArray, QByteArray>> instructions{
            {"one short line", "Match the words."},
            {"one line of " + QByteArray::number(longLine.size()) + " characters", longLine},
            {"two lines", "Read the word on the left\nand drag its answer into the box"},
        };
        for (const auto& i : instructions) {
            QTest::newRow(i.first + ", switched to full screen") << i.second << false;
            QTest::newRow(i.first + ", opened at full screen") << i.second << true;
        }
    }
    void instructionGrowsWithTheWindow() {
        QFETCH(QByteArray, instruction);
        QFETCH(bool, opened);
        if (opened && !qltest::onWideScreen()) {
            // The form takes the whole screen as it opens: the row runs on
            // a screen wider than the design.
            QByteArray out;
            QVERIFY2(qltest::rowPassesOnWideScreen(this, "instructionGrowsWithTheWindow", &out),
                     out.right(3000).constData());
            return;
        }
        fillPairs(16);
        DragMatchForm* f = openTitled(instruction);
        QVERIFY(f);
        const double atLoad = f->Label4->FontSize();
        const int linesAtLoad = qltest::LinesSeenWhole(f->Label4);
        if (opened) {
            FullScreen = 1;
            f = open<frmSoundMatchOut>("frmSoundMatchOut");
            QVERIFY(f && f->isLoaded());
            f->Show();
        } else {
            qltest::FullScreenOn(f, QSize(1920, 1080));
        }
        QCOMPARE(FullScreen, 1);
        const double s = LayoutScale;
        QVERIFY(s > 1.5);
        Label* l = f->Label4;
        if (OwnLines(instruction).size() == 1) {
            QCOMPARE(l->FontSize(), atLoad * s);
        } else {
            QVERIFY2(std::abs(l->FontSize() - atLoad * s) < 1,
                     qPrintable(QStringLiteral("%1 points at full screen, %2 at design size, scale %3")
                                    .arg(l->FontSize()).arg(atLoad).arg(s)));
        }
        QVERIFY(qltest::LinesSeenWhole(l) >= linesAtLoad);
        f->FullScreenToggle();
        QCOMPARE(FullScreen, 0);
        QCOMPARE(l->FontSize(), atLoad);
        QCOMPARE(qltest::LinesSeenWhole(l), linesAtLoad);
    }
};

QL_REGISTER_TEST(DragMatchFormTest)
#include "DragMatchFormTest.moc"
