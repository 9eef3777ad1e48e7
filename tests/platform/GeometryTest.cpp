/*
 * Checks how forms and controls turn twips into pixels and back, at 15 twips a pixel with halves
 * rounded to even. Each test builds its own form, sets sizes in twips, then compares the twips the
 * form or control reports against the pixel geometry of its widget. The form tests show, maximise
 * or resize the window and check that the twips box kept by the form outlives whatever size the
 * window system gives the window. Forms that are shown are unloaded at the end so no window
 * outlives its test.
 */
#include "common/TestRegistry.h"
#include "platform/CommandButton.h"
#include "platform/Form.h"
#include "platform/Forms.h"
#include "platform/Label.h"
#include "platform/Line.h"
#include "platform/PictureBox.h"
#include "platform/Twips.h"
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <memory>

// Twips and pixels, geometry kept as set, frame and client sizes.
class GeometryTest : public QObject {
    Q_OBJECT
private slots:
    // Each row divides by 15: 157 is 10.47 px and gives 10, 158 is 10.53 px and gives 11, and the
    // exact halves 1.5 and 2.5 both give 2, as does -1.5 give -2, so rounding goes to the even
    // pixel rather than away from zero.
    void twipsToPixels_data() {
        QTest::addColumn<double>("twips");
        QTest::addColumn<int>("px");
        QTest::newRow("whole") << 150.0 << 10;
        QTest::newRow("below half") << 157.0 << 10;
        QTest::newRow("above half") << 158.0 << 11;
        QTest::newRow("half to even down") << 22.5 << 2;   // 1.5 px -> 2
        QTest::newRow("half to even (even below)") << 37.5 << 2; // 2.5 px -> 2
        QTest::newRow("negative") << -22.5 << -2;
        QTest::newRow("zero") << 0.0 << 0;
    }
    void twipsToPixels() {
        QFETCH(double, twips);
        QFETCH(int, px);
        QCOMPARE(twipsToPx(twips), px);
        // Going back from pixels is exact, with no rounding, so every pixel value maps to a whole
        // multiple of 15 twips.
        QCOMPARE(pxToTwips(px), px * 15.0);
    }

    void controlKeepsGeometryAsSet() {
        Form f("frmGeo");
        auto* l = new Label(&f, "Label1");
        // The twips are kept unrounded, while the widget gets 1234.5678/15 = 82.3 -> 82, 487.25/15
        // = 32.48 -> 32, 3000.4/15 = 200.03 -> 200 and 375.6/15 = 25.04 -> 25.
        l->Move(1234.5678, 487.25, 3000.4, 375.6);
        QCOMPARE(l->Left(), 1234.5678);
        QCOMPARE(l->Top(), 487.25);
        QCOMPARE(l->Width(), 3000.4);
        QCOMPARE(l->Height(), 375.6);
        // drawn at the nearest pixel
        QCOMPARE(l->widget()->geometry(), QRect(82, 32, 200, 25));
        l->setLeft(-30);
        QCOMPARE(l->Left(), -30.0);
        // Negative positions convert too: -30 twips is exactly -2 px.
        QCOMPARE(l->widget()->x(), -2);
        // Move with only left keeps the rest
        l->Move(15);
        QCOMPARE(l->Top(), 487.25);
        QCOMPARE(l->Width(), 3000.4);
    }

    void lineGeometryIsItsBoundingBox() {
        Form f("frmGeo");
        auto* ln = new ::Line(&f, "Line1");
        // The ends are given right to left, so Left is the smaller x (1200) and Width is 3000 -
        // 1200 = 1800; Top is 900 and Height is 2400 - 900 = 1500.
        ln->setEnds(3000, 900, 1200, 2400);
        QCOMPARE(ln->Left(), 1200.0);
        QCOMPARE(ln->Top(), 900.0);
        QCOMPARE(ln->Width(), 1800.0);
        QCOMPARE(ln->Height(), 1500.0);
        // Setting Left on a line leaves both its box and its end points unchanged.
        ln->setLeft(0);   // read-only
        QCOMPARE(ln->Left(), 1200.0);
        QCOMPARE(ln->X1(), 3000.0);
    }

    // dw and dh are the twips the frame takes from the outer size; the tool-window rows take less
    // height than the sizable and fixed ones, and a borderless form has a client as large as the
    // form.
    void frameAndClient_data() {
        QTest::addColumn<int>("borderStyle");
        QTest::addColumn<double>("dw");
        QTest::addColumn<double>("dh");
        QTest::newRow("sizable") << 2 << 90.0 << 479.0;
        QTest::newRow("fixed single") << 1 << 90.0 << 479.0;
        QTest::newRow("tool window") << 4 << 90.0 << 375.0;
        QTest::newRow("sizable tool window") << 5 << 90.0 << 375.0;
        QTest::newRow("none") << 0 << 0.0 << 0.0;
    }
    void frameAndClient() {
        QFETCH(int, borderStyle);
        QFETCH(double, dw);
        QFETCH(double, dh);
        std::unique_ptr<Form> f(new Form("frmFrame"));
        f->BorderStyle = borderStyle;
        f->Move(600, 450, 12000, 8714);
        QCOMPARE(f->Width(), 12000.0);
        QCOMPARE(f->Height(), 8714.0);
        QCOMPARE(f->ScaleWidth(), 12000.0 - dw);
        QCOMPARE(f->ScaleHeight(), 8714.0 - dh);
        f->Show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        // showing does not change the sizes, whatever the window system does
        QCOMPARE(f->Width(), 12000.0);
        QCOMPARE(f->Height(), 8714.0);
        QCOMPARE(f->Left(), 600.0);
        QCOMPARE(f->Top(), 450.0);
        // The client widget's pixel size is the twips client size rounded by the same rule as any
        // other value.
        QCOMPARE(f->clientWidget()->width(), twipsToPx(12000.0 - dw));
        QCOMPARE(f->clientWidget()->height(), twipsToPx(8714.0 - dh));
        // A fractional width is kept as given, and the client width follows it by the same dw.
        f->setWidth(9000.5);
        QCOMPARE(f->Width(), 9000.5);
        QCOMPARE(f->ScaleWidth(), 9000.5 - dw);
        f->Unload();
    }

    void resizeEventFiresOnSizeChange() {
        struct F : Form {
            F() : Form("frmResize") {}
            int resizes = 0;
            // Counts the resize events the form raises.
            void Form_Resize() override { ++resizes; }
        };
        auto* f = new F;
        // If Unload destroys the form, the guard turns null and the delete at the end does
        // nothing.
        QPointer<Form> guard(f);
        f->Load();
        f->Show();
        QVERIFY(f->resizes >= 1);
        const int before = f->resizes;
        f->setWidth(8000);
        QCOMPARE(f->resizes, before + 1);
        // Setting the width it already has must raise no second event.
        f->setWidth(8000);  // no change, no event
        QCOMPARE(f->resizes, before + 1);
        f->Unload();
        delete guard.data();
    }

    void windowState() {
        std::unique_ptr<Form> f(new Form("frmState"));
        f->Move(300, 300, 6000, 4500);
        f->Show();
        QCOMPARE(f->WindowState(), 0);
        // The maximised size comes from the window system later, so the next comparison retries
        // until the client widget has it.
        f->setWindowState(2);
        QCOMPARE(f->WindowState(), 2);
        // maximised, the sizes are those of the maximised window
        QTRY_COMPARE(f->ScaleWidth(), pxToTwips(f->clientWidget()->width()));
        QCOMPARE(f->ScaleHeight(), pxToTwips(f->clientWidget()->height()));
        // Leaving the maximised state restores the twips box that was set before, not the
        // maximised one.
        f->setWindowState(0);
        QCOMPARE(f->WindowState(), 0);
        // back in the normal state the form has its own box again
        QCOMPARE(f->Width(), 6000.0);
        QCOMPARE(f->Height(), 4500.0);
        QCOMPARE(f->Left(), 300.0);
        f->setWindowState(1);
        QCOMPARE(f->WindowState(), 1);
        f->setWindowState(0);
        f->Unload();
    }

    void screenInTwips() {
        QScreen* s = QGuiApplication::primaryScreen();
        QVERIFY(s);
        // Screen sizes are the primary screen's pixel geometry times 15.
        QCOMPARE(Screen::Width(), s->geometry().width() * 15.0);
        QCOMPARE(Screen::Height(), s->geometry().height() * 15.0);
    }

    // The full-screen box (the screen's size at its top-left corner, as far
    // up as a title bar would reach) covers the screen's available area,
    // with whatever frame the window really has, and the client fills the
    // window; the twips sizes stay those of the box. A normal box afterwards
    // puts the window back at its place and size.
    void screenSizedBoxCoversTheScreen_data() {
        QTest::addColumn<int>("borderStyle");
        QTest::addColumn<bool>("shownFirst");
        QTest::newRow("sizable, switched when shown") << 2 << true;
        QTest::newRow("sizable, opened full screen") << 2 << false;
        QTest::newRow("fixed single, switched when shown") << 1 << true;
        QTest::newRow("no border, switched when shown") << 0 << true;
    }
    void screenSizedBoxCoversTheScreen() {
        QFETCH(int, borderStyle);
        QFETCH(bool, shownFirst);
        QScreen* s = QGuiApplication::primaryScreen();
        QVERIFY(s);
        std::unique_ptr<Form> f(new Form("frmWhole"));
        f->BorderStyle = borderStyle;
        // The frame sizes are read for the chosen border style before any Move, and are used later
        // to check the restored client size.
        const double dw = f->frameWidth(), dh = f->frameHeight();
        f->Move(600, 450, 6000, 4500);
        if (shownFirst) {
            f->Show();
            QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        }
        // A top of -60 twips is 4 px above the screen, where a title bar would start.
        f->Move(0, -60, Screen::Width(), Screen::Height());
        if (!shownFirst) {
            f->Show();
            QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        }
        // The frame reaches the available area only once the window system has placed the window,
        // hence the retry.
        QTRY_COMPARE(f->frameGeometry(), s->availableGeometry());
        QCOMPARE(f->clientWidget()->geometry(), f->rect());
        QCOMPARE(f->Left(), 0.0);
        QCOMPARE(f->Top(), -60.0);
        QCOMPARE(f->Width(), Screen::Width());
        QCOMPARE(f->Height(), Screen::Height());
        // The client is the window's real inside: what spans ScaleWidth
        // reaches the right edge, whatever frame there is or is not.
        QCOMPARE(f->ScaleWidth(), pxToTwips(f->clientWidget()->width()));
        QCOMPARE(f->ScaleHeight(), pxToTwips(f->clientWidget()->height()));
        f->Move(600, 450, 6000, 4500);
        // Back in a normal box, the window's inside is the twips box minus the frame, and 600 and
        // 450 twips put it at 40 and 30 px.
        QTRY_COMPARE(f->geometry().size(), QSize(twipsToPx(6000 - dw), twipsToPx(4500 - dh)));
        QCOMPARE(f->pos(), QPoint(40, 30));
        QCOMPARE(f->clientWidget()->size(), f->size());
        QCOMPARE(f->Left(), 600.0);
        QCOMPARE(f->Width(), 6000.0);
        f->Unload();
    }

    void containerPlacesChildrenInsideItsBorder() {
        Form f("frmContainer");
        auto* pb = new PictureBox(&f, "Picture1");
        pb->Move(600, 600, 3000, 2000);
        auto* b = new CommandButton(&f, "Command1");
        b->setContainer(pb);
        // Inside the picture box, 150 and 300 twips are 10 and 20 px, moved by the 2 px border to
        // 12 and 22; the 1200 x 450 size gives 80 x 30 px.
        b->Move(150, 300, 1200, 450);
        QCOMPARE(b->widget()->parentWidget(), pb->widget());
        // 3D border of two pixels
        QCOMPARE(b->widget()->geometry(), QRect(12, 22, 80, 30));
        // Two 2 px borders take 4 px, which is 60 twips, from the container's inside width.
        QCOMPARE(pb->ScaleWidth(), 3000.0 - 60);
        // Without a border, the child sits at its plain pixel offset and the container's inside is
        // its full width.
        pb->setBorderStyle(0);
        QCOMPARE(b->widget()->geometry(), QRect(10, 20, 80, 30));
        QCOMPARE(pb->ScaleWidth(), 3000.0);
    }
};
QL_REGISTER_TEST(GeometryTest)
#include "GeometryTest.moc"
