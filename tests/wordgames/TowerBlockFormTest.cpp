/*
 * Plays the Tower Block form, frmMagMillion, on the demonstration essay, calling each timer's
 * TimerEvent by hand so its animations can be stepped and counted. Checked are the climb through
 * fifteen storeys, the play-safe images, the fall and collapse after a wrong answer, pausing while
 * minimised, relayout mid-landing, refusing a text of only three different one-letter words, and
 * the return, close and restart buttons. init reads the essay and hides the front form before each
 * test; cleanup unloads both forms and resets DirectActivityCode and FullScreen, so no test sees
 * another's state.
 */
#include "common/TestRegistry.h"
#include "common/StandIns.h"
#include "platform/CommandButton.h"
#include "platform/Forms.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Line.h"
#include "platform/Shape.h"
#include "platform/TextBox.h"
#include "platform/Timer.h"
#include "shell/LayoutTag.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/OpenActivityFile.h"
#include "wordgames/TowerBlockForm.h"
#include "wordgames/WordGameForms.h"
#include <QTest>

using namespace wordgames;

// Tower Block played on the demonstration essay, with its timers driven
// tick by tick.
namespace {

// The essay file, found relative to the test data directory.
const QByteArray EssayPath = QByteArray(QL_TEST_DATA_DIR) + "/../../../resources/demo/ed_essay1.QTX";

// Runs a timer's ticks while it stays on; the number of ticks.
int runWhileOn(Timer* t, int limit = 2000) {
    int n = 0;
    // The limit keeps a timer that never turns itself off from hanging the test.
    while (t->Enabled() && n < limit) {
        t->TimerEvent();
        ++n;
    }
    return n;
}

// The box whose caption equals texts[CurrentStorey() + 1], the part the current question asks for;
// -1 when no caption matches.
int rightBox(frmMagMillion* f) {
    for (int i = 0; i < 4; ++i)
        if (f->Label2(i)->Caption() == f->text.texts[size_t(f->CurrentStorey() + 1)]) return i;
    return -1;
}
// The first box other than the right one that is still shown, so a box already removed is not
// picked again; -1 if none.
int wrongBox(frmMagMillion* f) {
    const int r = rightBox(f);
    for (int i = 0; i < 4; ++i)
        if (i != r && f->Shape1(i)->Visible()) return i;
    return -1;
}

// Forms::get may give a form that is not loaded, or null; it is shown only when loaded, and
// callers check the result.
frmMagMillion* openTower() {
    auto* f = dynamic_cast<frmMagMillion*>(Forms::get("frmMagMillion"));
    if (f && f->isLoaded()) f->Show();
    return f;
}
} // namespace

class TowerBlockFormTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // UiText is grown so index FileLabelBase + 173 exists; that entry supplies the "Question "
        // prefix the question label is compared with.
        if (UiText.size() <= size_t(UiTextMax)) UiText.resize(size_t(UiTextMax) + 1);
        UiText[size_t(FileLabelBase + 173)] = "Question ";
        RegisterWordGameForms();
        qltest::addFrontStubs({"frmExampPupStart"});
        FullScreen = 0;
    }
    void init() {
        // ReadActivityFile returns 0 when the essay was read.
        QCOMPARE(ReadActivityFile(ActivityKind::MixAndGap, EssayPath), 0);
        Forms::get("frmExampPupStart")->Hide();
    }
    void cleanup() {
        for (const char* n : {"frmMagMillion", "frmExampPupStart"}) Forms::unload(n);
        // Lets work queued by the unloads run before the next test.
        QCoreApplication::processEvents();
        DirectActivityCode.clear();
        FullScreen = 0;
    }

    void loadAsksTheFirstPartWithTheTextsEnd() {
        frmMagMillion* f = openTower();
        QVERIFY(f && f->Visible());
        QCOMPARE(f->Label5->Caption(), QByteArray("Question 1"));
        QCOMPARE(f->Text1->Text(), f->text.displays[0]);
        // TowerTextLength is set to the form's text length on load, and cleared again on return or
        // close.
        QCOMPARE(TowerTextLength, f->text.length);
        QCOMPARE(f->Text1->FontSize(), double(TowerFontBase(MixGapWordCount) + 2));
        QVERIFY(rightBox(f) >= 0);
        QCOMPARE(f->Image1(0)->ToolTipText(), LabelText(282));
        for (int i = 0; i < 4; ++i) QVERIFY(f->Label2(i)->FontSize() <= TowerFontBase(MixGapWordCount) + 6);
        // The landing label Label3(15) is shown at first, while Label3(0) stays hidden until
        // storey 0 is built.
        QVERIFY(f->site->Label3(15)->Visible());
        QVERIFY(!f->site->Label3(0)->Visible());
    }

    void playSafeThenRightAnswersBuildToTheCelebration() {
        frmMagMillion* f = openTower();
        for (int s = 0; s < 15; ++s) {
            QCOMPARE(f->CurrentStorey(), s);
            QCOMPARE(f->Label5->Caption(), "Question " + QByteArray::number(s + 1));
            if (s == 2) {
                // Armed: a wrong box only goes; clicking its place does nothing.
                f->PlaySafeClick(0);
                QVERIFY(f->Image2(0)->Visible());
                QCOMPARE(f->MousePointer(), 99);
                // A second play-safe while one is armed is not taken.
                f->PlaySafeClick(1);                      // one at a time
                QVERIFY(!f->Image2(1)->Visible());
                const int w = wrongBox(f);
                // An armed wrong answer removes only that box, disarms and starts no fall timer.
                f->ChoiceClick(w);
                QVERIFY(!f->Shape1(w)->Visible() && !f->Label2(w)->Visible() && !f->Label4(w)->Visible());
                QVERIFY(!f->PlaySafeArmed);
                QVERIFY(!f->site->Timer7->Enabled());
                // Clicking where the removed box was starts neither timer.
                f->coverlabel(w)->fireClick();
                QVERIFY(!f->site->Timer6->Enabled() && !f->site->Timer7->Enabled());
            }
            if (s == 5) f->PlaySafeClick(1);              // spent by a right answer
            const int r = rightBox(f);
            f->ChoiceClick(r);
            QVERIFY(f->site->Timer6->Enabled());
            QVERIFY(!f->Image1(2)->Enabled());
            // A second answer while Timer6 moves the storey is ignored, so no fall starts.
            f->ChoiceClick((r + 1) % 4);                  // ignored while the storey moves
            QVERIFY(!f->site->Timer7->Enabled());
            QVERIFY(runWhileOn(f->site->Timer6) >= 25);
            QVERIFY(f->site->Label3(s)->Visible());
            QCOMPARE(f->Shape1(r)->FillColor(), LongToColor(0xFF00));
            QVERIFY(f->site->Image5->Visible());
            // Shape10 is moved to the storey just built.
            QCOMPARE(f->site->Shape10->Top(), f->site->Label3(s)->Top());
            runWhileOn(f->site->Timer8);
            // Timer8 returns Line5's end to 600, the design value at this scale.
            QCOMPARE(f->site->Line5->Y2(), 600.0);
            if (s < 14) {
                for (int i = 0; i < 4; ++i) QVERIFY(f->Shape1(i)->Visible() && f->Label2(i)->Enabled());
                QVERIFY(!f->PlaySafeArmed);
            }
        }
        // After the fifteenth storey Timer1 runs the celebration, Text1 shows every part and all
        // answer labels are disabled.
        QVERIFY(f->site->Timer1->Enabled());
        QByteArray all;
        for (const QByteArray& d : f->text.displays) all += d;
        QCOMPARE(f->Text1->Text(), all);
        for (Label* l : f->Label2.members()) QVERIFY(!l->Enabled());
        const double face = f->site->Image5->Height();
        for (int i = 0; i < 40; ++i) f->site->Timer1->TimerEvent();
        QVERIFY(f->site->Image5->Height() != face || f->site->Image5->Height() >= 855);
        // Over 40 ticks Image5's height stays between 855 and 1215 within 30 twips.
        QVERIFY(f->site->Image5->Height() >= 855 - 30 && f->site->Image5->Height() <= 1215 + 30);
        // Images 0 and 1 are the two play-safes used at storeys 2 and 5; image 2 was never used.
        QVERIFY(f->Image2(0)->Visible() && f->Image2(1)->Visible() && !f->Image2(2)->Visible());
    }

    void wrongAnswerFallsCollapsesAndNightFalls() {
        frmMagMillion* f = openTower();
        for (int s = 0; s < 3; ++s) {
            f->ChoiceClick(rightBox(f));
            runWhileOn(f->site->Timer6);
            runWhileOn(f->site->Timer8);
        }
        const int r = rightBox(f);
        const int w = wrongBox(f);
        // A wrong answer at storey 3, with no play-safe armed, starts the fall timer.
        f->ChoiceClick(w);
        QVERIFY(f->site->Timer7->Enabled());
        runWhileOn(f->site->Timer7);
        QCOMPARE(f->FailedStorey, 3);
        QCOMPARE(f->Shape1(w)->FillColor(), LongToColor(0xFF));
        QVERIFY(f->site->Timer2->Enabled());
        QCOMPARE(runWhileOn(f->site->Timer2), 4);            // four storeys, four ticks
        QVERIFY(f->site->Image4->Visible());
        QVERIFY(!f->site->Shape10->Visible());
        for (int k = 0; k < 15; ++k) QVERIFY(!f->site->Label3(k)->Visible());
        // Timer5 then flashes the right box's border, switching colour each tick, for 45 ticks
        // counting the two taken by hand.
        QVERIFY(f->site->Timer5->Enabled());
        f->site->Timer5->TimerEvent();
        QCOMPARE(f->Shape1(r)->BorderColor(), LongToColor(0xFF00));
        f->site->Timer5->TimerEvent();
        QCOMPARE(f->Shape1(r)->BorderColor(), LongToColor(0xFFFFFF));
        QCOMPARE(runWhileOn(f->site->Timer5) + 2, 45);
        QCOMPARE(f->BackColor(), LongToColor(0x404040));
        QCOMPARE(f->Shape1(r)->BorderColor(), LongToColor(0xFF00));
        QVERIFY(!f->site->Shape13->Visible());
        // Once the game is over an answer starts no landing.
        f->ChoiceClick(r);
        QVERIFY(!f->site->Timer6->Enabled());
    }

    void minimisedFormPausesEveryAnimation() {
        frmMagMillion* f = openTower();
        f->ChoiceClick(rightBox(f));
        const double top = f->site->Label3(15)->Top();
        // State 1 is minimised: a tick leaves the landing label where it was; after restoring, the
        // next tick moves it.
        f->setWindowState(1);
        f->site->Timer6->TimerEvent();
        QCOMPARE(f->site->Label3(15)->Top(), top);
        f->setWindowState(0);
        f->site->Timer6->TimerEvent();
        QVERIFY(f->site->Label3(15)->Top() > top);
    }

    void relayoutMidLandingCarriesOnAtTheNewScale() {
        frmMagMillion* f = openTower();
        f->ChoiceClick(rightBox(f));
        for (int i = 0; i < 10; ++i) f->site->Timer6->TimerEvent();
        const long designTop = GetTagTop(f->site->Label3(15)->Tag);
        // At the starting scale the label's top equals the design top kept in its Tag.
        QCOMPARE(double(designTop), f->site->Label3(15)->Top());
        f->Move(0, 0, 15360, 11520);
        // The form is made larger and laid out again, so LayoutScale goes above 1.2 while Timer6
        // is still running.
        f->RelayoutForm();
        QVERIFY(LayoutScale > 1.2);
        QVERIFY(f->site->Timer6->Enabled());
        // The landing label is rescaled from its design top, and Line5's end follows it.
        QVERIFY(qAbs(f->site->Label3(15)->Top() - designTop * LayoutScale) < 2);
        QVERIFY(qAbs(f->site->Line5->Y2() - f->site->Label3(15)->Top()) < 2);
        runWhileOn(f->site->Timer6);
        QVERIFY(f->site->Label3(0)->Visible());
        runWhileOn(f->site->Timer8);
        QVERIFY(qAbs(f->site->Line5->Y2() - 600 * LayoutScale) < 1);
        QCOMPARE(f->CurrentStorey(), 1);
        // After landing, Line5 and Text1's font size use the new scale.
        QCOMPARE(f->Text1->FontSize(), (TowerFontBase(MixGapWordCount) + 2) * LayoutScale);
    }

    void threeDifferentPartsDecline() {
        MixGapWordCount = 16;
        MixGapWords = TextListOf(17);
        // Sixteen words using only three different one-letter words, 'b', 'c' and 'a' in turn.
        for (int i = 1; i <= 16; ++i) MixGapWords[size_t(i)] = QByteArray(1, char('a' + i % 3));
        Forms::get("frmExampPupStart")->Show();
        // The launch is refused: no tower form is made, the front form stays shown and
        // TowerTextLength stays 0.
        QVERIFY(!LaunchWordGame("frmMagMillion", Forms::find("frmExampPupStart")));
        QVERIFY(!Forms::find("frmMagMillion"));
        QVERIFY(Forms::find("frmExampPupStart")->Visible());
        QCOMPARE(TowerTextLength, 0L);
    }

    void returnAndCloseBoxClearTheLengthAndShowTheFront() {
        frmMagMillion* f = openTower();
        QVERIFY(TowerTextLength > 0);
        // The return button unloads the form, shows the front form and clears TowerTextLength;
        // processEvents lets the unload run first.
        f->Command4->fireClick();
        QCoreApplication::processEvents();
        QCOMPARE(TowerTextLength, 0L);
        QVERIFY(!Forms::find("frmMagMillion"));
        QVERIFY(Forms::find("frmExampPupStart")->Visible());
        // The front form is hidden again so the second opening matches init.
        Forms::get("frmExampPupStart")->Hide();
        f = openTower();
        QVERIFY(TowerTextLength > 0);
        f->close();
        QCoreApplication::processEvents();
        QCOMPARE(TowerTextLength, 0L);
        QVERIFY(!Forms::find("frmMagMillion"));
        QVERIFY(Forms::find("frmExampPupStart")->Visible());
    }

    void restartDrawsANewGame() {
        frmMagMillion* f = openTower();
        f->ChoiceClick(rightBox(f));
        runWhileOn(f->site->Timer6);
        runWhileOn(f->site->Timer8);
        // Restart: after the queued events run, the form is looked up again by name and must start
        // at storey 0 with the first part.
        f->Command1->fireClick();
        QCoreApplication::processEvents();
        f = dynamic_cast<frmMagMillion*>(Forms::find("frmMagMillion"));
        QVERIFY(f && f->Visible());
        QCOMPARE(f->CurrentStorey(), 0);
        QCOMPARE(f->Text1->Text(), f->text.displays[0]);
    }
};

// Adds this class to the test runner.
QL_REGISTER_TEST(TowerBlockFormTest)
#include "TowerBlockFormTest.moc"
