/*
 * Loads the splash form through the Forms registry with the edition code and language base set in
 * globals, then checks the texts, unit index, labels and timer that its loading leaves behind. The
 * tests share global state (EditionCode, LanguageBase, FontCharset, UiText and the registry of
 * form factories), so each test registers its own factories and sets its globals first, and the
 * last one restores LanguageBase and FontCharset. Firing Timer1 by hand stands in for the wait,
 * and it is what loads the front page.
 */
#include "common/TestRegistry.h"
#include "platform/Forms.h"
#include "resources/Resources.h"
#include "shell/ModuleState.h"
#include "shell/frmSplash.h"
#include <QPointer>
#include <QTest>

// Start-up as the special edition runs it: every text table and the built-in
// unit index come from the embedded resources.
class SplashTest : public QObject {
    Q_OBJECT
private slots:
    // The texts and the unit index are read from the embedded resources, so they must be
    // registered before any splash loads.
    void initTestCase() { qlInitResources(); }

    void loadsTextsAndIndexAndHandsOver() {
        EditionCode = "vazovodid";
        LanguageBase = 10000;
        QList<QByteArray> errors;
        // Errors are collected rather than shown, so a failed load shows up in the comparison
        // below instead of opening a box.
        frmSplash::showErrorBox = [&](const QByteArray& m) { errors << m; };
        bool frontLoaded = false;
        Forms::registerType("frmSplash", [] { return new frmSplash; });
        // Because this factory sets frontLoaded, the test can tell that the timer, and not the
        // splash's loading, asks for the front page.
        Forms::registerType("frmQLPlayStart", [&] {
            frontLoaded = true;
            return new Form("frmQLPlayStart");
        });
        auto* splash = static_cast<frmSplash*>(Forms::get("frmSplash"));
        QVERIFY(splash);
        QCOMPARE(errors, QList<QByteArray>());
        QCOMPARE(UI(362), QByteArray("OK"));
        QCOMPARE(UiText[101], QByteArray("Check"));
        // One id that holds text and two that stay empty, so the check covers both a filled and an
        // unfilled slot.
        QCOMPARE(UiText[12954].isEmpty(), false);
        QVERIFY(UiText[134].isEmpty());
        QVERIFY(UiText[12594].isEmpty());
        // This is the outcome the demonstration index gives in StartupTextsTest: one unit, with
        // the edition code left as it was set.
        QCOMPARE(UnitCount, 1);
        QCOMPARE(UnitActivityCounts[1], 36);
        QCOMPARE(EditionCode, QByteArray("vazovodid"));
        QCOMPARE(::FontCharset, 0);
        // The caption is text 617 followed by the version, and the next line checks that text 617
        // begins with "Version ".
        QCOMPARE(splash->Label1->Caption(), UI(617) + "3.2.6");
        QVERIFY(splash->Label1->Caption().startsWith("Version "));
        QVERIFY(splash->Label2->Visible());
        QCOMPARE(splash->Label2->Caption(), UnitSetTitle);
        QCOMPARE(splash->Label2->FontSize(), 12.0);
        QVERIFY(!splash->Label2->FontBold());   // a size, nothing more
        QVERIFY(splash->Timer1->Enabled());
        QCOMPARE(splash->Timer1->Interval(), 3000);
        // the timer fires once and loads the front page
        splash->Timer1->TimerEvent();
        QVERIFY(frontLoaded);
        // The timer is disabled once it has fired, so the front page is asked for only once.
        QVERIFY(!splash->Timer1->Enabled());
        QVERIFY(Forms::find("frmQLPlayStart"));
        Forms::unload("frmQLPlayStart");
        splash->Unload();
    }

    // Once the front page shows, the splash steps aside and unloads: no
    // second window stays behind it.
    void handsOverAndUnloads() {
        // A front page that moves and shows itself as it loads, which is what the splash waits for
        // before it unloads.
        struct ShowingPage : Form {
            ShowingPage() : Form("frmQLPlayStart") {}
            void Form_Load() override {
                Move(0, 0, 3000, 2000);
                Show();
            }
        };
        EditionCode = "vazovodid";
        LanguageBase = 10000;
        frmSplash::showErrorBox = [](const QByteArray&) {};
        Forms::registerType("frmSplash", [] { return new frmSplash; });
        Forms::registerType("frmQLPlayStart", [] { return new ShowingPage; });
        // A QPointer turns null if the splash is deleted, so the check below holds whether the
        // splash is deleted or only unloaded.
        QPointer<Form> splash = Forms::get("frmSplash");
        QVERIFY(splash && splash->Visible());
        static_cast<frmSplash*>(splash.data())->Timer1->TimerEvent();
        Form* page = Forms::find("frmQLPlayStart");
        QVERIFY(page && page->Visible());
        // QTRY_VERIFY keeps processing events while it polls, because the splash may unload only
        // after the event loop runs.
        QTRY_VERIFY(!splash || !splash->isLoaded());
        QVERIFY(!Forms::find("frmSplash"));
        Forms::unload("frmQLPlayStart");
    }

    void ordinaryPlayerHidesTitle() {
        EditionCode = "qlplayer";
        LanguageBase = 20000;
        frmSplash::showErrorBox = [](const QByteArray&) {};
        Forms::registerType("frmSplash", [] { return new frmSplash; });
        auto* splash = static_cast<frmSplash*>(Forms::get("frmSplash"));
        QVERIFY(splash);
        QCOMPARE(::FontCharset, 238);
        QVERIFY(!splash->Label2->Visible());
        QCOMPARE(splash->Label1->FontCharset(), 238);
        // The timer is stopped before unloading so that it never fires and loads a front page
        // during a later test.
        splash->Timer1->setEnabled(false);
        splash->Unload();
        // These globals are put back to the values that the other tests set or expect.
        LanguageBase = 10000;
        ::FontCharset = 0;
    }
};
QL_REGISTER_TEST(SplashTest)
#include "SplashTest.moc"
