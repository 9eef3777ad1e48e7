/*
 * Exercises ActivityForm, the frame shared by the match activities, through TrialActivity. That
 * form builds the usual controls, hands them to the frame's attach calls, and counts loads and
 * callbacks in static fields. init registers the shell forms, the fronts and the trial form, and
 * sets the globals the frame reads (captions, item counts, kind code, window place). launch() then
 * gets the trial form through Forms::get, which runs Form_Load. Each test fires clicks, mouse and
 * timer events, then checks which front is shown, what the globals hold and where the window and
 * controls sit; cleanup unloads every form.
 */
#include "common/StandIns.h"
#include "common/LayoutCheck.h"
#include "common/TestRegistry.h"
#include "NavTestSupport.h"
#include "platform/CommandButton.h"
#include "platform/ControlArray.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Shape.h"
#include "platform/Timer.h"
#include "shell/ActivityFrame.h"
#include "shell/MatchState.h"
#include <QTest>

namespace {
// An activity as the match exercises build it on the frame.
class TrialActivity : public ActivityForm {
public:
    using ActivityForm::Form_MouseMove;
    // These fields are static so that they survive the form being unloaded and created anew on
    // each restart; init resets them before every test.
    static inline bool declineNext = false;
    static inline int loads = 0;
    static inline int unchanged = 0;
    // The constructor reads this rule, so a test must set it before launch().
    static inline FrontRule rule = FrontRule::ByKindCode;
    static inline bool timed = false;

    Image* HelpPic;
    Image* ResizePic;
    CommandButton* RestartButton;
    CommandButton* ReturnButton;
    CommandButton* CheckButton;
    CommandButton* cmdless;
    CommandButton* cmdmore;
    Label* NoOfItemsLabel;
    Timer* Timer1;
    Timer* GameTimer;
    ControlArray<Image> Image7;
    Label* Image7Label;
    Label* HiddenNote;
    Shape* Band;
    // Counts the calls of the action handed to attachPictureButton.
    int pictureClicks = 0;
    // What the form's own refit saw: labels and shapes count as hidden
    // while it runs (forms refit them and restore what they read).
    QList<bool> shownInRelayout;
    // When set, OnRelayout hides HiddenNote again right after showing it.
    bool hideNoteInRelayout = false;

    TrialActivity() : ActivityForm(QStringLiteral("frmTrialActivity")) {
        HelpPic = new Image(this, "HelpPic");
        HelpPic->Move(120, 120, 375, 375);
        ResizePic = new Image(this, "ResizePic");
        ResizePic->Move(600, 120, 375, 375);
        RestartButton = new CommandButton(this, "RestartButton");
        RestartButton->Move(8000, 7800, 1500, 495);
        ReturnButton = new CommandButton(this, "ReturnButton");
        ReturnButton->Move(9800, 7800, 1500, 495);
        CheckButton = new CommandButton(this, "CheckButton");
        CheckButton->Move(6000, 7800, 1500, 495);
        cmdless = new CommandButton(this, "cmdless");
        cmdless->Move(240, 7800, 375, 375);
        cmdmore = new CommandButton(this, "cmdmore");
        cmdmore->Move(2000, 7800, 375, 375);
        NoOfItemsLabel = new Label(this, "NoOfItemsLabel");
        NoOfItemsLabel->Move(700, 7800, 1200, 255);
        Timer1 = new Timer(this, "Timer1");
        GameTimer = new Timer(this, "GameTimer");
        GameTimer->setInterval(100000);
        // Image7 holds three images of one picture button at the same place, and only the first
        // starts visible; pictureButton checks the swaps between them.
        for (int i = 0; i < 3; ++i) {
            Image* img = new Image(this, "Image7", i);
            img->setStretch(true);
            img->Move(3000, 7800, 1000, 400);
            img->setVisible(i == 0);
            Image7.add(img);
        }
        Image7Label = new Label(this, "Image7Label");
        Image7Label->Move(3100, 7850, 800, 300);
        HiddenNote = new Label(this, "HiddenNote");
        HiddenNote->Move(3000, 3000, 3000, 600);
        HiddenNote->setVisible(false);
        Band = new Shape(this, "Band");
        Band->Move(0, 6000, 11800, 900);
        // From here on the frame owns these controls: it sets their captions, answers their clicks
        // and shows or hides them. The rule chooses the front to return to, and frmPicFront is the
        // front used by the fixed rule.
        setFrontRule(rule, "frmPicFront");
        attachHelpPic(HelpPic);
        attachResizePic(ResizePic);
        attachRestartButton(RestartButton);
        attachReturnButton(ReturnButton);
        // 101 is the UiText key of the button's caption, set to "Check" in init.
        attachCaptionButton(CheckButton, 101);
        attachPlacementTimer(Timer1);
        // Attaches one-step item buttons capped at 16, with the label showing the counter.
        attachItemButtons(cmdless, cmdmore, ItemStep::ByOne, 16, NoOfItemsLabel);
        attachPictureButton(&Image7, Image7Label, [this] { ++pictureClicks; });
        HelpText = -155;
        // The value is copied at construction, so timed must be set before launch().
        TimedGame = timed;
    }
    // The frame reads these timers. With GameTimer running, opening help in
    // restartNoticeOfTimedGame also shows a restart notice and reloads the activity.
    std::vector<Timer*> GameTimers() const override { return {GameTimer}; }
    // The frame calls this when an item button leaves the count as it was, as cmdmore at the cap
    // does in itemButtons.
    void OnItemCountUnchanged() override { ++unchanged; }
    void OnRelayout() override {
        // Records the visibility the three controls report while the frame's refit runs.
        shownInRelayout = {NoOfItemsLabel->Visible(), Band->Visible(), HiddenNote->Visible()};
        // A refit that shows a note for a moment and hides it again.
        HiddenNote->setVisible(true);
        if (hideNoteInRelayout) HiddenNote->setVisible(false);
    }
    // Runs on every load. A decline returns before the frame's load steps, so FrameLoadStart and
    // FrameLoadEnd are skipped.
    void Form_Load() override {
        ++loads;
        if (declineNext) {
            DeclineActivity();
            return;
        }
        // Passes the UiText key of the activity name that loadCaptionsAndPlace finds at the head
        // of the caption.
        FrameLoadStart(133);
        FrameLoadEnd(true);
        if (timed) GameTimer->setEnabled(true);
    }
};

// Forms::get loads the trial form when needed, which runs Form_Load, and returns it. After a
// restart it returns the new instance, so callers must fetch the form again.
TrialActivity* launch() {
    return static_cast<TrialActivity*>(Forms::get(QStringLiteral("frmTrialActivity")));
}
// Loads a front and hides it, so that a test can tell whether the frame shows it again on return.
void loadHiddenFront(const QString& name) {
    if (Form* f = Forms::get(name)) f->Hide();
}
// Returns false both when the form is not loaded and when it is hidden.
bool shown(const char* name) {
    Form* f = Forms::find(QString::fromLatin1(name));
    return f && f->Visible();
}
} // namespace

class ActivityFrameTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        RegisterShellForms();
        // Each front is registered so that it logs its events, which lets directLaunchClosesFront
        // look for an unload.
        for (const char* f : {"frmTextFront", "frmPicFront", "frmSoundFront", "frmPSFront", "frmVGFront"})
            navtest::registerStubFront(QString::fromLatin1(f));
        Forms::registerType(QStringLiteral("frmTrialActivity"), [] { return new TrialActivity; });
        navtest::StubFront::log().clear();
        TrialActivity::declineNext = false;
        TrialActivity::loads = 0;
        TrialActivity::unchanged = 0;
        TrialActivity::rule = ActivityForm::FrontRule::ByKindCode;
        TrialActivity::timed = false;
        // These are the globals the frame reads on load. Each test starts from them and changes
        // only what it needs before launch().
        EditionCode = "vazovodid";
        LanguageBase = 10000;
        FileLabelBase = 0;
        UiText[133] = "Drag and Match";
        UiText[186] = "Untitled";
        UiText[101] = "Check";
        UiText[102] = "Restart";
        UiText[106] = "Return";
        UiText[268] = "Close";
        UiText[341] = " matching items";
        UiText[10284] = "Instructions";
        UiText[9845] = "Drag the answers onto their prompts.";
        UiText[10477] = "Since you are playing a timed game, your game will now restart from the beginning.";
        UiText[10447] = "Restarting Game.";
        ProgramTitle = "Course - Unit";
        OpenedFileName = "(1.2) Pairs";
        DirectActivityCode = "";
        // Sets the window place the frame applies: top 600 and left 900, as loadCaptionsAndPlace
        // checks.
        qltest::placeWindow(600, 900);
        ItemCount = 20;
        ItemsInPlay = 16;
        KindCode = 1001;
        OwnBoxReplies::clear();
    }
    void cleanup() {
        FullScreen = 0;
        navtest::unloadAllForms();
    }

    void loadCaptionsAndPlace() {
        TrialActivity* a = launch();
        QVERIFY(a->isLoaded() && a->Visible());
        // The caption joins the activity name, the program title and the opened file name with " -
        // ".
        QCOMPARE(a->Caption(), QByteArray("Drag and Match - Course - Unit - (1.2) Pairs"));
        QCOMPARE(a->ReturnButton->Caption(), QByteArray("Return"));
        QCOMPARE(a->RestartButton->Caption(), QByteArray("Restart"));
        QCOMPARE(a->CheckButton->Caption(), QByteArray("Check"));
        QCOMPARE(a->Top(), 600.0);
        QCOMPARE(a->Left(), 900.0);
        QCOMPARE(a->DesignWidth, 12000L);
        QCOMPARE(WindowWidth, 12000L);
        // The frame sets the help picture's tag; only its prefix is checked.
        QVERIFY(a->HelpPic->Tag.startsWith("gen"));
        OpenedFileName = "";
        DirectActivityCode = "_mat_";
        // RestartActivity replaces the form, so launch() is called again to reach the new one.
        a->RestartActivity();
        a = launch();
        QCOMPARE(a->Caption(), QByteArray("Drag and Match - Course - Unit - Untitled"));
        // With no opened file the caption ends in UiText[186]; with a direct activity code set,
        // Return shows UiText[268].
        QCOMPARE(a->ReturnButton->Caption(), QByteArray("Close"));
    }

    void returnByKindCode_data() {
        QTest::addColumn<int>("rule");
        QTest::addColumn<int>("kindCode");
        QTest::addColumn<QByteArray>("front");
        using R = ActivityForm::FrontRule;
        // Columns are front rule, kind code and the front expected on return. The fixed rule
        // returns to frmPicFront even for 1001, TextOrGrid sends 1002 to the text front, and
        // Football sends 20 to the picture front.
        QTest::newRow("text") << int(R::ByKindCode) << 1001 << QByteArray("frmTextFront");
        QTest::newRow("grid") << int(R::ByKindCode) << 99 << QByteArray("frmVGFront");
        QTest::newRow("sound") << int(R::ByKindCode) << 1003 << QByteArray("frmSoundFront");
        QTest::newRow("pic-sound") << int(R::ByKindCode) << 1004 << QByteArray("frmPSFront");
        QTest::newRow("fixed") << int(R::Fixed) << 1001 << QByteArray("frmPicFront");
        QTest::newRow("text or grid") << int(R::TextOrGrid) << 1002 << QByteArray("frmTextFront");
        QTest::newRow("football") << int(R::Football) << 20 << QByteArray("frmPicFront");
    }
    void returnByKindCode() {
        QFETCH(int, rule);
        QFETCH(int, kindCode);
        QFETCH(QByteArray, front);
        TrialActivity::rule = ActivityForm::FrontRule(rule);
        KindCode = kindCode;
        // The expected front is loaded hidden first, so the check after the click proves the frame
        // showed it.
        loadHiddenFront(QString::fromLatin1(front));
        TrialActivity* a = launch();
        a->ReturnButton->fireClick();
        QVERIFY(!Forms::find(QStringLiteral("frmTrialActivity")));
        QVERIFY(shown(front.constData()));
        // Under the football rule, returning also clears KindCode to 0.
        if (rule == int(ActivityForm::FrontRule::Football)) QCOMPARE(KindCode, 0);
    }

    void closeBoxIsReturn() {
        loadHiddenFront(QStringLiteral("frmTextFront"));
        TrialActivity* a = launch();
        // Unload(0) returns true here, and the frame treats it like Return by showing the front
        // again.
        QVERIFY(a->Unload(0));
        QVERIFY(shown("frmTextFront"));
    }

    void directLaunchClosesFront() {
        DirectActivityCode = "_mat_";
        loadHiddenFront(QStringLiteral("frmTextFront"));
        // With a direct activity code, Return unloads the front instead of showing it, and the
        // front logs its unload.
        launch()->ReturnButton->fireClick();
        QVERIFY(!Forms::find(QStringLiteral("frmTextFront")));
        QVERIFY(navtest::StubFront::log().contains("frmTextFront:unload"));
    }

    void itemButtons() {
        ItemCount = 30;
        ItemsInPlay = 16;
        TrialActivity* a = launch();
        QVERIFY(a->cmdless->Visible());
        QCOMPARE(a->NoOfItemsLabel->Caption(), QByteArray("16 / 30"));
        QCOMPARE(a->NoOfItemsLabel->ToolTipText(), QByteArray("30 matching items"));
        // With 30 items capped at 16, plus only calls OnItemCountUnchanged and does not reload.
        a->cmdmore->fireClick();   // already at 16
        QCOMPARE(TrialActivity::unchanged, 1);
        QCOMPARE(TrialActivity::loads, 1);
        // Minus lowers ItemsInPlay to 15 and reloads, so loads reaches 2 and the form must be
        // fetched again.
        a->cmdless->fireClick();   // restarts with one fewer
        QCOMPARE(ItemsInPlay, 15);
        QCOMPARE(TrialActivity::loads, 2);
        TrialActivity* again = launch();
        QCOMPARE(again->NoOfItemsLabel->Caption(), QByteArray("15 / 30"));
        // With 8 items, the one-step buttons and the counter are hidden after the restart, in line
        // with ByOneButtonsShown(8) being false.
        ItemCount = 8;
        again->RestartActivity();
        QVERIFY(!launch()->cmdless->Visible());
        QVERIFY(!launch()->NoOfItemsLabel->Visible());
    }

    void declining() {
        loadHiddenFront(QStringLiteral("frmTextFront"));
        TrialActivity::declineNext = true;
        Form* a = Forms::get(QStringLiteral("frmTrialActivity"));
        // Forms::get may return nothing or an unloaded form; either way the trial form is not left
        // loaded, and the hidden front is shown again.
        QVERIFY(!a || !a->isLoaded());
        QVERIFY(shown("frmTextFront"));
    }

    void fullScreenAndBack() {
        TrialActivity* a = launch();
        // The resize picture toggles FullScreen. In full screen the form takes the screen width
        // and a top of -60.
        a->ResizePic->fireClick();
        QCOMPARE(FullScreen, 1);
        QCOMPARE(a->Width(), Screen::Width());
        QCOMPARE(a->Top(), -60.0);
        QVERIFY(a->Visible());
        // The next activity opens full screen too.
        a->RestartActivity();
        a = launch();
        QCOMPARE(a->Width(), Screen::Width());
        // The second click returns to the 12000-wide window at the saved WindowLeft.
        a->ResizePic->fireClick();
        QCOMPARE(FullScreen, 0);
        QCOMPARE(a->Width(), 12000.0);
        QCOMPARE(a->Left(), double(WindowLeft));
    }

    // A switch to full screen and back keeps the window on screen (no
    // hide of the window), puts every control back where it was and leaves
    // shown what was shown; on the way, labels and shapes count as hidden
    // for the form's own refit and end as it left them.
    void relayoutKeepsTheWindowPlacesAndVisibility_data() {
        QTest::addColumn<bool>("hideNote");
        QTest::newRow("note shown by the refit") << false;
        QTest::newRow("note shown and hidden again") << true;
    }
    void relayoutKeepsTheWindowPlacesAndVisibility() {
        QFETCH(bool, hideNote);
        TrialActivity* a = launch();
        QVERIFY(a && a->Visible());
        a->hideNoteInRelayout = hideNote;
        // Pending events are processed first, so that events left from the launch do not reach the
        // counters installed below.
        QCoreApplication::processEvents();
        // Takes a snapshot of every control's place and visibility, which is compared after the
        // round trip.
        const QList<qltest::ControlSeen> before = qltest::SeenControls(a);
        // One counter watches the window, and the other is shared by the label and the shape; both
        // count Hide events.
        qltest::EventCounter windowHides(QEvent::Hide), controlHides(QEvent::Hide);
        a->installEventFilter(&windowHides);
        a->NoOfItemsLabel->widget()->installEventFilter(&controlHides);
        a->Band->widget()->installEventFilter(&controlHides);
        a->ResizePic->fireClick();
        QCOMPARE(FullScreen, 1);
        QCOMPARE(a->shownInRelayout, (QList<bool>{false, false, false}));
        // The refit's last call decides HiddenNote's state: shown when the row leaves it shown,
        // hidden when the refit hides it again.
        QCOMPARE(a->HiddenNote->Visible(), !hideNote);
        // HiddenNote is hidden by hand after each switch, so that the final comparison with the
        // snapshot taken while it was hidden can hold.
        a->HiddenNote->setVisible(false);
        QCoreApplication::processEvents();
        a->ResizePic->fireClick();
        QCOMPARE(FullScreen, 0);
        a->HiddenNote->setVisible(false);
        QCoreApplication::processEvents();
        // No Hide event reached the window or the watched controls during either switch, although
        // the refit saw the label and the shape as hidden.
        QCOMPARE(windowHides.count, 0);
        QCOMPARE(controlHides.count, 0);
        QVERIFY(a->isVisible());
        QVERIFY(a->updatesEnabled());
        // FirstMoved names the first control whose place changed between the two snapshots; an
        // empty result means none moved.
        QCOMPARE(qltest::FirstMoved(a, before, qltest::SeenControls(a)), QByteArray());
    }

    void placementKeptOnRestart() {
        TrialActivity* a = launch();
        a->Move(1500, 2400);
        // The placement timer copies the window's place into WindowTop and WindowLeft.
        a->Timer1->TimerEvent();
        QCOMPARE(WindowTop, 2400L);
        QCOMPARE(WindowLeft, 1500L);
        a->Move(1800, 2700);
        a->RestartActivity();   // the unload saves the place
        a = launch();
        // The new form opens where the old one was at unload, not at the place saved by the last
        // timer event.
        QCOMPARE(a->Left(), 1800.0);
        QCOMPARE(a->Top(), 2700.0);
    }

    void helpBox() {
        TrialActivity* a = launch();
        OwnBoxReplies::queue("OK");
        a->HelpPic->fireClick();
        // The help box shows UiText[9845] under the title UiText[10284] and does not reload the
        // activity.
        QCOMPARE(OwnBoxReplies::last.prompt, UiText[9845]);
        QCOMPARE(OwnBoxReplies::last.title, QByteArray("Instructions"));
        QCOMPARE(TrialActivity::loads, 1);
    }

    void restartNoticeOfTimedGame() {
        TrialActivity::timed = true;
        TrialActivity* a = launch();
        QVERIFY(a->GameTimer->Enabled());
        OwnBoxReplies::queue("OK");
        OwnBoxReplies::queue("OK");
        // Two replies are queued because a running timed game gets a second box, the restart
        // notice titled UiText[10447], after which the activity reloads.
        const int before = OwnBoxReplies::shownCount;
        a->HelpPic->fireClick();
        QCOMPARE(OwnBoxReplies::shownCount, before + 2);
        QCOMPARE(OwnBoxReplies::last.title, QByteArray("Restarting Game."));
        QCOMPARE(TrialActivity::loads, 2);
    }

    void pictureButton() {
        TrialActivity* a = launch();
        // Moving over the first image shows the second, and pressing the second shows the third.
        a->Image7(0)->MouseMove(0, 0, 100, 100);
        QVERIFY(!a->Image7(0)->Visible());
        QVERIFY(a->Image7(1)->Visible());
        a->Image7(1)->MouseDown(1, 0, 100, 100);
        QVERIFY(a->Image7(2)->Visible());
        a->Image7(2)->MouseUp(1, 0, 5000, 100);   // released outside: no action
        QCOMPARE(a->pictureClicks, 0);
        a->Image7(1)->MouseDown(1, 0, 100, 100);
        a->Image7Label->MouseUp(1, 0, 10, 10);    // the caption passes it on, inside
        QCOMPARE(a->pictureClicks, 1);
        // Moving over the form itself puts the button back to its first image.
        a->Form_MouseMove(0, 0, 10, 10);
        QVERIFY(a->Image7(0)->Visible());
        QVERIFY(!a->Image7(1)->Visible());
    }
};
QL_REGISTER_TEST(ActivityFrameTest)
#include "ActivityFrameTest.moc"
