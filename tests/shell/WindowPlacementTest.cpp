/*
 * Tests the shared window box (WindowTop, WindowLeft, WindowWidth, WindowHeight) that saving and
 * restoring a form's placement read and write. It also covers the start position for a screen
 * size, the step-by-step growth of a form to its design size of 12000 by 8714, and the
 * special-folder lookup. init gives each test a fresh probe form at a fractional position and a
 * known box. cleanup drops that form and clears FullScreen so one test's state cannot reach the
 * next.
 */
#include "common/StandIns.h"
#include "common/TestRegistry.h"
#include "platform/Form.h"
#include "shell/ModuleState.h"
#include "shell/WindowPlacement.h"
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QResizeEvent>
#include <QStandardPaths>
#include <QTest>
#include <memory>

// The shared window box, its start values and the special folders.
class WindowPlacementTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Form> form;

private slots:
    void init() {
        // Seeds the box that fullScreenLeavesTheBox expects to find untouched: top 100, left 200
        // and width 0.
        qltest::placeWindow(100, 200);
        form = std::make_unique<Form>(QStringLiteral("frmPlacementProbe"));
        // The fractional left and top let saveAndRestore check rounding: 1000.4 becomes 1000, and
        // 2000.5 goes to the even 2000.
        form->Move(1000.4, 2000.5, 9000, 7000);
    }
    void cleanup() {
        form.reset();
        // FullScreen is global, so a test that sets it would otherwise change how every later save
        // behaves.
        FullScreen = 0;
    }

    void startValues_data() {
        QTest::addColumn<double>("screenWidth");
        QTest::addColumn<double>("screenHeight");
        QTest::addColumn<long>("left");
        QTest::addColumn<long>("top");
        // Each row expects about half the margin over 12000 by 8714. For this row, (15360 - 12000)
        // / 2 = 1680 and (11520 - 8714) / 2 = 1403.
        QTest::newRow("1024 x 768") << 15360.0 << 11520.0 << 1680L << 1403L;
        // Not the plain half margin: (9000 - 8714) / 2 would be 143, but this exact screen size is
        // expected to give -120.
        QTest::newRow("exactly 12000 x 9000") << 12000.0 << 9000.0 << 0L << -120L;
        QTest::newRow("design height") << 12000.0 << 8714.0 << 0L << 0L;
        // Halves round to even: (12001 - 12000) / 2 = 0.5 gives 0, while (8717 - 8714) / 2 = 1.5
        // gives 2.
        QTest::newRow("halves go to even") << 12001.0 << 8717.0 << 0L << 2L;
        // A screen smaller than the design gives negative starts: (9600 - 12000) / 2 = -1200 and
        // (7200 - 8714) / 2 = -757.
        QTest::newRow("smaller than the design") << 9600.0 << 7200.0 << -1200L << -757L;
    }
    void startValues() {
        QFETCH(double, screenWidth);
        QFETCH(double, screenHeight);
        QFETCH(long, left);
        QFETCH(long, top);
        QCOMPARE(WindowStartLeft(screenWidth), left);
        QCOMPARE(WindowStartTop(screenHeight), top);
    }

    void saveAndRestore() {
        // The stored size comes from the width and height passed in, not from the form's own 9000
        // by 7000.
        SaveWindowPlacement(form.get(), 12000, 8714);
        QCOMPARE(WindowTop, 2000L);   // 2000.5 to the even neighbour
        QCOMPARE(WindowLeft, 1000L);
        QCOMPARE(WindowWidth, 12000L);
        QCOMPARE(WindowHeight, 8714L);

        Form next(QStringLiteral("frmPlacementNext"));
        next.Move(0, 0, 5000, 5000);
        // Restore takes top and left from the box and the size from its arguments, then writes
        // that size back into the box.
        RestoreWindowPlacement(&next, 11000, 8000);
        QCOMPARE(next.Top(), 2000.0);
        QCOMPARE(next.Left(), 1000.0);
        QCOMPARE(next.Width(), 11000.0);
        QCOMPARE(next.Height(), 8000.0);
        QCOMPARE(WindowWidth, 11000L);
        QCOMPARE(WindowHeight, 8000L);

        form->Move(333, 444);
        // Only the position is saved here; WindowWidth keeps 11000 from the restore above.
        SaveWindowPosition(form.get());
        QCOMPARE(WindowTop, 444L);
        QCOMPARE(WindowLeft, 333L);
        QCOMPARE(WindowWidth, 11000L);
    }

    // Back from full screen the window is moved and resized in one step:
    // one resize of the window, one Resize of the form.
    void restoreResizesOnce() {
        struct Counting : Form {
            Counting() : Form(QStringLiteral("frmPlacementCount")) {}
            int resizes = 0;
            int windowResizes = 0;
            void Form_Resize() override { ++resizes; }
            void resizeEvent(QResizeEvent* e) override {
                ++windowResizes;
                Form::resizeEvent(e);
            }
        };
        // Created on the heap with a guard because Unload may destroy the form itself. Deleting
        // guard.data() is then a no-op on a null pointer.
        auto* f = new Counting;
        QPointer<Form> guard(f);
        f->Load();
        f->Move(0, 0, 19200, 15360);
        f->Show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        // Pending resize events from Show are handled before the counters are zeroed, so only the
        // restore's own resizes get counted.
        QCoreApplication::processEvents();
        f->resizes = f->windowResizes = 0;
        WindowTop = 300;
        WindowLeft = 450;
        RestoreWindowPlacement(f, 12000, 8714);
        QCoreApplication::processEvents();
        QCOMPARE(f->resizes, 1);
        QCOMPARE(f->windowResizes, 1);
        QCOMPARE(f->Left(), 450.0);
        QCOMPARE(f->Top(), 300.0);
        QCOMPARE(f->Width(), 12000.0);
        QCOMPARE(f->Height(), 8714.0);
        f->Unload();
        delete guard.data();
    }

    void fullScreenLeavesTheBox() {
        FullScreen = 1;
        // In full screen neither save may overwrite the box seeded in init.
        SaveWindowPlacement(form.get(), 12000, 8714);
        SaveWindowPosition(form.get());
        QCOMPARE(WindowTop, 100L);
        QCOMPARE(WindowLeft, 200L);
        QCOMPARE(WindowWidth, 0L);
    }

    void minimisedFormIsNotMoved() {
        WindowWidth = 7;
        WindowHeight = 8;
        // Minimises the form (state 1) so the restore below must leave both the box and the form's
        // fractional left alone.
        form->setWindowState(1);
        RestoreWindowPlacement(form.get(), 12000, 8714);
        QCOMPARE(WindowWidth, 7L);
        QCOMPARE(WindowHeight, 8L);
        QCOMPARE(form->Left(), 1000.4);
        form->setWindowState(0);
    }

    void growToDesignSize() {
        long w = 12000, h = 8714;
        double ratio = 1;
        // The width grows first; one size a call.
        QVERIFY(GrowFormToDesignSize(form.get(), w, h, 0, 0, ratio));
        QCOMPARE(form->Width(), 12000.0);
        QCOMPARE(form->Height(), 7000.0);
        QVERIFY(GrowFormToDesignSize(form.get(), w, h, 0, 0, ratio));
        QCOMPARE(form->Height(), 8714.0);
        // Already at the design size, so there is nothing left to grow and the call reports false.
        QVERIFY(!GrowFormToDesignSize(form.get(), w, h, 0, 0, ratio));
        ratio = 2;
        // Neither a ratio of 2 nor, with window state 2 set, a ratio of 0.5 starts any growth.
        QVERIFY(!GrowFormToDesignSize(form.get(), w, h, 0, 0, ratio));
        form->setWindowState(2);
        ratio = 0.5;
        QVERIFY(!GrowFormToDesignSize(form.get(), w, h, 0, 0, ratio));
        form->setWindowState(0);
    }

    void specialFolders() {
        // An id outside the known folder ids yields an empty path rather than an error.
        QCOMPARE(GetSpecialFolder(3), QByteArray());
        QCOMPARE(GetSpecialFolder(-1), QByteArray());
        // Known ids give an existing folder or nothing.
        for (long id : {FolderPersonal, FolderDesktopDirectory, FolderDesktop}) {
            const QByteArray path = GetSpecialFolder(id);
            if (!path.isEmpty()) QVERIFY(QDir(QFile::decodeName(path)).exists());
        }
        // A documents folder that exists is found.
        const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (!docs.isEmpty() && QDir(docs).exists())
            QCOMPARE(QFile::decodeName(GetSpecialFolder(FolderPersonal)), QDir::cleanPath(docs));
    }
};
QL_REGISTER_TEST(WindowPlacementTest)
#include "WindowPlacementTest.moc"
