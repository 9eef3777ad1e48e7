/*
 * Drives the true/false quiz form through its widgets and checks what it shows against the game
 * state it exposes through game(). initTestCase sets the captions the form shows and registers the
 * forms once. Before each test, init loads the tower20.QDL fixture, and after each test, cleanup
 * unloads the quiz forms. Each test opens the form with openTorF. It then advances pairs with
 * Timer1->TimerEvent, answers with Command2->fireClick and, for sound kinds, ends each sound with
 * MediaPlayer1->EndOfStream.
 */
#include "QuizFormSupport.h"
#include "common/TestRegistry.h"
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MediaPlayer.h"
#include "quizgames/QuizGameForms.h"
#include "quizgames/frmTextTorF.h"
#include <QTest>

using namespace quiztest;

namespace {
// The form reads the global ItemsInPlay while it opens, so it is set first. The result is null
// both when the open fails and when the form opens but declines to load, which lets the decline
// tests compare it with a bool.
frmTextTorF* openTorF(int itemsInPlay) {
    ItemsInPlay = itemsInPlay;
    auto* f = open<frmTextTorF>("frmTextTorF");
    return f && f->isLoaded() ? f : nullptr;
}
} // namespace

class TrueFalseFormTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        ensureQuizTexts();
        // The form looks these captions up at offsets from FileLabelBase; fixing them here lets
        // the tests compare Label10, the message box prompt and the wait text with exact strings.
        UiText[size_t(FileLabelBase + 144)] = "Finished!";
        UiText[size_t(FileLabelBase + 187)] = "Correct !!";
        UiText[size_t(FileLabelBase + 188)] = "Wrong !!";
        UiText[size_t(FileLabelBase + 194)] = "Please wait while the exercise loads...";
        registerQuizForms();
    }
    void init() {
        // Every test starts from this fixture; a test that needs another kind sets KindCode and
        // reads its own fixture afterwards.
        startQuizFixture("tower20.QDL", 1001, 13);
    }
    void cleanup() {
        unloadQuizForms({"frmTextTorF", "frmTextFront", "frmPicFront", "frmSoundFront", "frmPSFront"});
    }

    // The opening pair is the first item with its false answer: TRUE on it
    // is wrong. A game of true clicks only ends in "Finished!".
    void openingPairThenAGameToTheEnd() {
        frmTextTorF* f = openTorF(20);
        QVERIFY(f && f->Visible());
        QCOMPARE(f->Label1Text->Caption(), f->PairPrompt(0));
        QCOMPARE(f->Label2Text->Caption(), f->PairFalseAnswer(0));
        // 3000 ms is the pace before the speed bar is touched; the speed bar test sees the same
        // value before its release.
        QCOMPARE(f->Timer1->Interval(), 3000);
        QVERIFY(f->Timer1->Enabled());
        // Command2 is the TRUE button. On the opening false pair it counts one wrong, so the score
        // in Label5 is 0 right less 1 wrong, which is -1.
        f->Command2->fireClick();
        QCOMPARE(f->Label10->Caption(), QByteArray("Wrong !!"));
        QCOMPARE(f->Label4->Caption(), QByteArray("1"));
        QCOMPARE(f->Label5->Caption(), QByteArray("-1"));
        // A second click on the same pair is ignored, so wrong stays at 1.
        f->Command2->fireClick();                         // once per pair
        QCOMPARE(f->game().wrong(), 1);
        int guard = 0;
        // The guard makes a game that never ends fail the test instead of hanging it.
        while (!f->game().finished() && guard++ < 100000) {
            f->Timer1->TimerEvent();
            const bool isTrue = f->Label2Text->Caption() == f->PairAnswer(f->game().shown().item);
            QCOMPARE(isTrue, f->game().shown().truePair);
            QCOMPARE(f->Label1Text->Caption(), f->PairPrompt(f->game().shown().item));
            if (f->game().shown().truePair) {
                // With 19 caught, this click catches the last item and ends the game with a
                // message box, so its reply is queued before the click.
                if (f->game().right() == 19) OwnBoxReplies::queue(QByteArray("Okay"));
                f->Command2->fireClick();
            }
        }
        QVERIFY(f->game().finished());
        QCOMPARE(OwnBoxReplies::last.prompt, QByteArray("Finished!"));
        QCOMPARE(OwnBoxReplies::last.title, QByteArray());
        QVERIFY(!f->Timer1->Enabled() && !f->Command2->Enabled());
        // 20 items caught less the opening wrong click: 20 - 1 = 19.
        QCOMPARE(f->Label5->Caption(), QByteArray("19"));
    }

    // A press over the third mark shows three white marks; the pace changes
    // only when the button is released.
    void speedBarSetsThePaceOnRelease() {
        frmTextTorF* f = openTorF(20);
        // The mouse position is relative to the cover, so the third mark's offset from the cover's
        // left edge is taken and 40 is added to land inside that mark.
        const double over3 = f->timlab(2)->Left() - f->timlabcover->Left() + 40;
        f->timlabcover->MouseDown(1, 0, over3, 100);
        QCOMPARE(f->SpeedLevel, 3);
        for (int i = 0; i < 10; ++i)
            QCOMPARE(f->timlab(i)->BackColor(), LongToColor(i < 3 ? 0xFFFFFF : 0x6161CB));
        QCOMPARE(f->Timer1->Interval(), 3000);
        f->timlabcover->MouseUp(1, 0, over3, 100);
        // 2200 ms is the interval for level 3; it only takes effect on release.
        QCOMPARE(f->Timer1->Interval(), 2200);
        f->timlabcover->MouseDown(2, 0, 5, 100);            // the right button does nothing
        QCOMPARE(f->SpeedLevel, 3);
    }

    // Sound kinds: the wait text until the first pair; a pair waits for
    // the end of its sound, then one interval.
    void soundPairsWaitForTheirSound() {
        // KindCode is set before the fixture is read so the form opens as a sound kind.
        KindCode = 1003;
        readFixture(ActivityKind::SoundMatch, "sounds9.QDS");
        frmTextTorF* f = openTorF(9);
        QVERIFY(f);
        QCOMPARE(f->Label2Text->Caption(), QByteArray("Please wait while the exercise loads..."));
        QVERIFY(!f->Command2->Enabled() && !f->Label1->Visible());
        // The first tick plays the shown item's sound and stops the timer. The end of the stream
        // restarts it, so a pair lasts its sound plus one interval.
        f->Timer1->TimerEvent();
        QCOMPARE(f->MediaPlayer1->FileName(), f->PairPrompt(f->game().shown().item));
        QVERIFY(!f->Timer1->Enabled());
        QVERIFY(f->Command2->Enabled());
        f->MediaPlayer1->EndOfStream();
        QVERIFY(f->Timer1->Enabled());
    }

    void declines_data() {
        QTest::addColumn<QByteArray>("fixture");
        QTest::addColumn<bool>("plays");
        QTest::newRow("two items") << QByteArray("tower8.QDL") << true;
        QTest::newRow("3 distinct") << QByteArray("binary/three9.qdl3") << true;
    }
    void declines() {
        QFETCH(QByteArray, fixture);
        QFETCH(bool, plays);
        readFixture(ActivityKind::TextMatch, fixture.constData());
        // ItemCount comes from the fixture just read, so every item is put in play.
        QCOMPARE(bool(openTorF(ItemCount)), plays);
    }

    void allAnswersEqualDecline() {
        // With every answer equal, no item has a differing false answer. The form declines and the
        // front form is shown again.
        for (int i = 0; i < ItemCount; ++i) AnswerItems.set(size_t(i), "same");
        QVERIFY(!openTorF(20));
        QVERIFY(Forms::find("frmTextFront")->Visible());
    }

    // Picture and sound with a picture missing: its part stays empty and
    // the pairs go on.
    void missingPictureLeavesItsPartEmpty() {
        KindCode = 1004;
        readFixture(ActivityKind::PicSound, "binary/ps9.qss3");
        frmTextTorF* f = openTorF(9);
        QVERIFY(f);
        // Before the first tick the TRUE button is hidden.
        QVERIFY(!f->Command2->Visible());
        bool sawEmpty = false;
        for (int k = 0; k < 200; ++k) {
            f->Timer1->TimerEvent();
            QVERIFY(f->Command2->Visible() && !f->Label2->Visible());
            const truefalse::Pair p = f->game().shown();
            // The answer of a picture kind names its picture, so an empty answer is an item
            // without one, and the image must stay empty.
            const QByteArray shown = p.truePair ? f->PairAnswer(p.item) : f->PairFalseAnswer(p.item);
            if (shown.isEmpty()) {
                sawEmpty = true;
                QVERIFY(f->Image1->Picture().isNull());
            }
            // Ending the sound re-enables the timer, as a real pair would before the next tick.
            f->MediaPlayer1->EndOfStream();
        }
        QVERIFY(sawEmpty);
    }
};

QL_REGISTER_TEST(TrueFalseFormTest)
#include "TrueFalseFormTest.moc"
