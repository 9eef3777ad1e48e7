/*
 * Tests the life of a Form through LifeForm, which counts its event overrides and can cancel
 * unloading. It covers Load running once, cancels in QueryUnload and Unload, the close box, and
 * the Forms registry that makes forms by name. It also covers modal Show, activation, timers and
 * the busy pointer. Forms made with new are never deleted in the slots themselves. cleanup unloads
 * them all and flushes deferred deletes, so each slot starts with no form loaded.
 */
#include "common/TestRegistry.h"
#include "platform/Form.h"
#include "platform/Forms.h"
#include "platform/Timer.h"
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// Named: the test class keeps members of these types, which a unity batch
// would otherwise warn about as internal-linkage subobjects.
namespace form_lifecycle_test_local {
// A form that records what happened to it.
struct LifeForm : Form {
    explicit LifeForm(const QString& n = "frmLife") : Form(n) {}
    // Counters for each override, read by the tests to check how often each event ran.
    int loads = 0, inits = 0, queries = 0, unloads = 0, activates = 0;
    // Mode of the last Form_QueryUnload: 1 when code calls Unload, 0 from the close box, as the
    // tests below check.
    int lastMode = -1;
    int cancelQuery = 0;
    // Copied into Form_Unload's cancel; -1 is used below and keeps the form loaded.
    int cancelUnload = 0;
    // Makes Form_Load call Unload on itself, to check that a form that declines to load is left
    // unloaded.
    bool unloadInLoad = false;
    void Form_Initialize() override { ++inits; }
    void Form_Load() override {
        ++loads;
        if (unloadInLoad) Unload();
    }
    void Form_Activate() override { ++activates; }
    void Form_QueryUnload(int& cancel, int mode) override {
        ++queries;
        lastMode = mode;
        cancel = cancelQuery;
    }
    void Form_Unload(int& cancel) override { ++unloads; cancel = cancelUnload; }
};

// Runs pending DeferredDelete events, so unloaded forms are really gone and QPointer guards turn
// null.
void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace form_lifecycle_test_local
using namespace form_lifecycle_test_local;

// Load once, QueryUnload cancel, modal Show, the close box, the registry, timers.
class FormLifecycleTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        Forms::unloadAll();
        flushDeletes();
        // A form a failing slot left loaded would be found by name in the next slot.
        QVERIFY(Forms::loaded().empty());
    }

    void loadRunsOnce() {
        auto* f = new LifeForm;
        // The second Load, and Show after Hide, must not run Form_Load or Form_Initialize again.
        f->Load();
        f->Load();
        f->Show();
        f->Hide();
        f->Show();
        QCOMPARE(f->loads, 1);
        QCOMPARE(f->inits, 1);
        QVERIFY(f->isLoaded());
        QCOMPARE(Forms::find("frmLife"), f);
        // Lookup by name ignores case.
        QCOMPARE(Forms::find("FRMLIFE"), f);
    }

    void queryUnloadCancelKeepsTheForm_data() {
        QTest::addColumn<int>("cancelQuery");
        QTest::addColumn<int>("cancelUnload");
        QTest::addColumn<bool>("unloaded");
        QTest::addColumn<int>("unloadEvents");
        QTest::newRow("no cancel") << 0 << 0 << true << 1;
        QTest::newRow("query cancels") << 1 << 0 << false << 0;
        // A cancel in Form_Unload still counts one Unload event but keeps the form loaded and
        // visible; a cancel in QueryUnload stops before Form_Unload runs at all.
        QTest::newRow("unload cancels") << 0 << -1 << false << 1;
    }
    void queryUnloadCancelKeepsTheForm() {
        QFETCH(int, cancelQuery);
        QFETCH(int, cancelUnload);
        QFETCH(bool, unloaded);
        QFETCH(int, unloadEvents);
        auto* f = new LifeForm;
        QPointer<Form> guard(f);
        f->cancelQuery = cancelQuery;
        f->cancelUnload = cancelUnload;
        f->Show();
        // Unload returns true only when the form really unloaded.
        QCOMPARE(f->Unload(), unloaded);
        QCOMPARE(f->queries, 1);
        // Mode 1 marks an unload asked for by code.
        QCOMPARE(f->lastMode, 1);
        QCOMPARE(f->unloads, unloadEvents);
        QCOMPARE(f->isLoaded(), !unloaded);
        QCOMPARE(f->isVisible(), !unloaded);
        QCOMPARE(Forms::find("frmLife") == f, !unloaded);
        flushDeletes();
        QCOMPARE(guard.isNull(), unloaded);
        // Clears the cancels so cleanup's unloadAll can remove a form that refused here.
        if (guard) { f->cancelQuery = 0; f->cancelUnload = 0; }
    }

    void closeBoxAsksWithModeZero() {
        auto* f = new LifeForm;
        f->cancelQuery = 1;
        f->Show();
        // close() goes through QueryUnload with mode 0 and returns false when it is cancelled.
        QVERIFY(!f->close());  // refused: still there
        QCOMPARE(f->lastMode, 0);
        QVERIFY(f->isLoaded());
        f->cancelQuery = 0;
        f->close();
        QVERIFY(!f->isLoaded());
        QCOMPARE(f->lastMode, 0);
    }

    void unloadDuringLoadLeavesItNotLoaded() {
        Forms::registerType("frmDecline", [] {
            auto* f = new LifeForm("frmDecline");
            f->unloadInLoad = true;
            return f;
        });
        Form* f = Forms::get("frmDecline");
        QVERIFY(f);
        QVERIFY(!f->isLoaded());
        // get still hands back the form whose load was undone, but find does not see it.
        QVERIFY(!Forms::find("frmDecline"));
        // Show does not reload a form that unloaded itself in Load: it stays hidden, and Load ran
        // once.
        f->Show();             // does not come back
        QVERIFY(!f->isVisible());
        QCOMPARE(static_cast<LifeForm*>(f)->loads, 1);
    }

    void registryGetLoadsOnceAndFinds() {
        int made = 0;
        Forms::registerType("frmRegistered", [&made] { ++made; return new LifeForm("frmRegistered"); });
        QVERIFY(Forms::hasType("frmRegistered"));
        QVERIFY(!Forms::hasType("frmNobody"));
        QVERIFY(!Forms::get("frmNobody"));
        QVERIFY(!Forms::find("frmRegistered"));
        Form* a = Forms::get("frmRegistered");
        // Names match without case, so this is the same instance and the factory ran once.
        Form* b = Forms::get("frmregistered");
        QCOMPARE(a, b);
        QCOMPARE(made, 1);
        QCOMPARE(static_cast<LifeForm*>(a)->loads, 1);
        QVERIFY(a->isLoaded());
        const auto all = Forms::loaded();
        QVERIFY(std::find(all.begin(), all.end(), a) != all.end());
        // Unload by name returns true both when it unloads and when the form was not loaded.
        QVERIFY(Forms::unload("frmRegistered"));
        QVERIFY(!Forms::find("frmRegistered"));
        QVERIFY(Forms::unload("frmRegistered"));  // not loaded: nothing to do
        flushDeletes();
        // a new reference makes a fresh instance
        Form* c = Forms::get("frmRegistered");
        // After an unload, get calls the factory again for a fresh form, whose Load runs anew.
        QCOMPARE(made, 2);
        QCOMPARE(static_cast<LifeForm*>(c)->loads, 1);
    }

    void modalShowReturnsWhenHidden() {
        auto* owner = new LifeForm("frmOwner");
        owner->Show();
        const int ownerActivations = owner->activates;
        auto* dlg = new LifeForm("frmDialog");
        bool ranWhileModal = false;
        // Queued before the modal Show, so it runs inside the loop that Show(1) starts; hiding the
        // dialog ends that loop.
        QTimer::singleShot(0, dlg, [&] {
            ranWhileModal = dlg->isVisible() && dlg->isModal();
            dlg->Hide();
        });
        // Show(1) returns only once the dialog is hidden or unloaded.
        dlg->Show(1);
        QVERIFY(ranWhileModal);
        QVERIFY(!dlg->isVisible());
        QVERIFY(dlg->isLoaded());
        // After Show(1) returns, the form is no longer modal but is still loaded.
        QVERIFY(!dlg->isModal());
        // the owner becomes active again when the dialog has gone
        QCOMPARE(owner->activates, ownerActivations + 1);
        QCOMPARE(Screen::ActiveForm(), owner);
    }

    void modalShowReturnsWhenUnloaded() {
        auto* dlg = new LifeForm("frmDialog");
        QPointer<Form> guard(dlg);
        // Unloading inside the modal loop also ends it; the object lasts until deferred deletes
        // run, so the caller can still read its fields.
        QTimer::singleShot(0, dlg, [dlg] { dlg->Unload(); });
        dlg->Show(1);
        QVERIFY(!Forms::find("frmDialog"));
        // still readable by the code that showed it
        QVERIFY(guard);
        QCOMPARE(dlg->unloads, 1);
        QVERIFY(!dlg->isLoaded());
        flushDeletes();
        QVERIFY(guard.isNull());
    }

    void nestedModalForms() {
        auto* outer = new LifeForm("frmOuter");
        auto* inner = new LifeForm("frmInner");
        QStringList order;
        QTimer::singleShot(0, outer, [&] {
            // The inner timer is queued only once the outer loop runs. The inner Show(1) nests a
            // second loop, so "inner done" comes only after the inner form unloads.
            QTimer::singleShot(0, inner, [&] { order << "inner up"; inner->Unload(); });
            inner->Show(1);
            order << "inner done";
            outer->Hide();
        });
        outer->Show(1);
        order << "outer done";
        QCOMPARE(order, (QStringList{"inner up", "inner done", "outer done"}));
    }

    void activateFollowsTheActiveForm() {
        auto* a = new LifeForm("frmA");
        auto* b = new LifeForm("frmB");
        a->Show();
        QCOMPARE(a->activates, 1);
        QCOMPARE(Screen::ActiveForm(), a);
        b->Show();
        QCOMPARE(b->activates, 1);
        QCOMPARE(Screen::ActiveForm(), b);
        // Showing a again after b became active makes it active once more, so Form_Activate runs a
        // second time.
        a->Show();
        QCOMPARE(a->activates, 2);
    }

    void timerFiresWhileTheLoopRunsAndStopsOnUnload() {
        auto* f = new LifeForm("frmTimer");
        auto* t = new Timer(f, "Timer1");
        int ticks = 0;
        t->TimerEvent = [&] { ++ticks; };
        t->setInterval(10);
        f->Load();
        QVERIFY(t->isRunning());
        // Load starts the timer, but ticks come only from the event loop, so none have arrived
        // yet.
        QCOMPARE(ticks, 0);                     // not without the event loop
        QTRY_VERIFY_WITH_TIMEOUT(ticks >= 3, 5000);
        t->setEnabled(false);
        const int stopped = ticks;
        QTest::qWait(50);
        QCOMPARE(ticks, stopped);
        t->setEnabled(true);
        QTRY_VERIFY_WITH_TIMEOUT(ticks > stopped, 5000);
        t->setInterval(0);                       // interval 0 stops it
        QVERIFY(!t->isRunning());
        t->setInterval(10);
        QVERIFY(t->isRunning());
        // Unloading the form stops its timers.
        f->Unload();
        QVERIFY(!t->isRunning());
    }

    // A precise timer keeps to its interval on average (a coarse one may fire
    // early or bunch up); both options survive being copied into a new
    // member of a control array.
    void preciseTimerKeepsItsPaceAndCopiesItsOptions() {
        auto* f = new LifeForm("frmPrecise");
        auto* t = new Timer(f, "Timer1");
        QVERIFY(!t->Precise() && !t->RunsWhileMinimised());
        t->setPrecise(true);
        t->setRunsWhileMinimised(true);
        int ticks = 0;
        QElapsedTimer clock;
        t->TimerEvent = [&] {
            // The clock starts at the first tick, so 11 ticks span 10 intervals: at least 120 ms,
            // less 2 ms of slack.
            if (ticks++ == 0) clock.start();
        };
        t->setInterval(12);
        f->Load();
        QTRY_VERIFY_WITH_TIMEOUT(ticks >= 11, 5000);
        const qint64 elapsed = clock.elapsed();
        t->setEnabled(false);
        QVERIFY2(elapsed >= 10 * 12 - 2, QByteArray::number(elapsed).constData());
        // A new Timer1 with third argument 1, the new member of the array; copyFrom must carry the
        // interval and both options.
        auto* copy = new Timer(f, "Timer1", 1);
        copy->copyFrom(*t);
        QVERIFY(copy->Precise() && copy->RunsWhileMinimised());
        QCOMPARE(copy->Interval(), 12);
        f->Unload();
    }

    // Only a timer that runs while minimised goes on ticking in a minimised
    // form; every other one skips.
    void minimisedFormSkipsTicksUnlessTheTimerRunsOn() {
        auto* f = new LifeForm("frmMinimised");
        auto* game = new Timer(f, "Timer1");
        auto* pool = new Timer(f, "Timer2");
        pool->setRunsWhileMinimised(true);
        f->Load();
        QVERIFY(!game->SkipsTickNow() && !pool->SkipsTickNow());
        // Window state 1 minimises the form: the plain timer then skips ticks, while pool, set to
        // run while minimised, does not.
        f->setWindowState(1);
        QVERIFY(game->SkipsTickNow());
        QVERIFY(!pool->SkipsTickNow());
        f->setWindowState(0);
        QVERIFY(!game->SkipsTickNow());
        f->Unload();
    }

    void busyPointerOverTheScreen() {
        // Pointer 11 is the wait cursor: on the Screen it sets an application override cursor, and
        // 0 removes it.
        Screen::setMousePointer(11);
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        Screen::setMousePointer(0);
        QVERIFY(!QApplication::overrideCursor());
        Form f("frmBusy");
        // On a form, the same value sets that form's own cursor rather than an override.
        f.setMousePointer(11);
        QCOMPARE(f.cursor().shape(), Qt::WaitCursor);
        QCOMPARE(f.MousePointer(), 11);
    }
};
QL_REGISTER_TEST(FormLifecycleTest)
#include "FormLifecycleTest.moc"
