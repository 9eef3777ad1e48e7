/*
 * Sends synthetic wheel and mouse events straight to a form's widgets and checks which handler
 * hears them, and how a vertical scroll bar turns wheel deltas into value steps. WheelForm counts
 * what reaches the form's own handlers. The helpers wheel and mouse build Qt events at a point in
 * widget pixels and deliver them at once. Before each test, init sets the application's wheel
 * lines to 3 and makes a fresh form, which cleanup drops; the original wheel lines are restored
 * after the last test.
 */
#include "common/TestRegistry.h"
#include "platform/CommandButton.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/ScrollBar.h"
#include "platform/Twips.h"
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <memory>

// Named: the test class keeps members of these types, which a unity batch
// would otherwise warn about as internal-linkage subobjects.
namespace mouse_wheel_test_local {
// A form that records what reaches it.
class WheelForm : public Form {
public:
    WheelForm() : Form(QStringLiteral("frmWheel")) {}
    // Counters start at zero on every fresh form; the positions start at -1 so a wheel that never
    // arrived cannot pass as one at the origin.
    int wheelDelta = 0, wheels = 0, moves = 0, downs = 0, clicks = 0;
    double wheelX = -1, wheelY = -1;
    // Only the last wheel's delta and position are kept, while wheels counts every call; the
    // second int is ignored.
    void Form_MouseWheel(int delta, int, double x, double y) override {
        wheelDelta = delta;
        ++wheels;
        wheelX = x;
        wheelY = y;
    }
    void Form_MouseMove(int, int, double, double) override { ++moves; }
    void Form_MouseDown(int, int, double, double) override { ++downs; }
    void Form_Click() override { ++clicks; }
};

void wheel(QWidget* w, QPoint at, int delta) {
    // The delta goes into the vertical angle component with no pixel delta, so 120 is one notch;
    // in these tests negative values scroll down.
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    // sendEvent delivers synchronously, so the counters can be checked right after the call
    // without running an event loop.
    QApplication::sendEvent(w, &e);
}

void mouse(QWidget* w, QEvent::Type type, QPoint at) {
    // A move carries no button; press and release carry the left one, but only a press lists it as
    // held, since nothing is down after a release.
    const Qt::MouseButton b = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent e(type, at, w->mapToGlobal(at), b, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
} // namespace mouse_wheel_test_local
using namespace mouse_wheel_test_local;

// The mouse wheel: where it goes on a form, and how a scroll bar follows it.
class MouseWheelTest : public QObject {
    Q_OBJECT
    std::unique_ptr<WheelForm> form;
    int savedLines = 3;
private slots:
    void initTestCase() { savedLines = QApplication::wheelScrollLines(); }
    void init() {
        // Every expected value below assumes 3 lines per notch; setting it in init keeps a test
        // that changes it from leaking into the next.
        QApplication::setWheelScrollLines(3);
        form.reset(new WheelForm);
    }
    void cleanup() { form.reset(); }
    void cleanupTestCase() { QApplication::setWheelScrollLines(savedLines); }

    void scrollBarSteps_data() {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("small");
        QTest::addColumn<int>("large");
        QTest::addColumn<int>("start");
        QTest::addColumn<QList<int>>("deltas");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("changes");
        // wheel lines 3: a notch is 3 small steps, at most one large step
        QTest::newRow("down a notch") << 7 << 36 << 1 << 7 << 7 << QList<int>{-120} << 10 << 1;
        QTest::newRow("up a notch") << 7 << 36 << 1 << 7 << 20 << QList<int>{120} << 17 << 1;
        // -240 is two notches, 6 small steps: 7 + 6 = 13, yet Change fires once.
        QTest::newRow("two notches at once") << 7 << 36 << 1 << 7 << 7 << QList<int>{-240} << 13 << 1;
        // 11 + 3 would pass Max, so the value clamps to 12.
        QTest::newRow("stops at Max") << 7 << 12 << 1 << 7 << 11 << QList<int>{-120} << 12 << 1;
        QTest::newRow("nothing above Min") << 7 << 12 << 1 << 7 << 7 << QList<int>{120} << 7 << 0;
        // 3 lines of SmallChange 5 would be 15, capped at LargeChange 7.
        QTest::newRow("never more than a page") << 0 << 100 << 5 << 7 << 0 << QList<int>{-120} << 7 << 1;
        // Two half notches add up to one: 7 + 3 = 10, with a single Change.
        QTest::newRow("half notches add up") << 7 << 36 << 1 << 7 << 7 << QList<int>{-60, -60} << 10 << 1;
        // A half notch alone is below a whole one, so the value stays at 7 and no Change fires.
        QTest::newRow("half notch alone waits") << 7 << 36 << 1 << 7 << 7 << QList<int>{-60} << 7 << 0;
        // With Min above Max, scrolling down still moves towards Max: 20 - 3 = 17.
        QTest::newRow("Min above Max: towards Max") << 30 << 0 << 1 << 5 << 20 << QList<int>{-120} << 17 << 1;
    }
    void scrollBarSteps() {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, small);
        QFETCH(int, large);
        QFETCH(int, start);
        QFETCH(QList<int>, deltas);
        QFETCH(int, expected);
        QFETCH(int, changes);
        auto* bar = new VScrollBar(form.get(), "VScroll1");
        bar->setMin(min);
        bar->setMax(max);
        bar->setSmallChange(small);
        bar->setLargeChange(large);
        bar->setValue(start);
        int fired = 0, seen = -1;
        // Change records how often it fired and the value it saw at that moment.
        bar->Change = [&] { ++fired; seen = bar->Value(); };
        bool moved = false;
        // The call comes before the OR, so every delta is applied even after an earlier one moved
        // the bar.
        for (int d : deltas) moved = bar->WheelScroll(d) || moved;
        QCOMPARE(bar->Value(), expected);
        QCOMPARE(fired, changes);
        QCOMPARE(moved, changes > 0);
        if (changes) QCOMPARE(seen, expected);
        // The Qt scroll bar underneath must agree with Value.
        QCOMPARE(bar->scrollWidget()->value(), expected);
    }

    void disabledBarStays() {
        auto* bar = new VScrollBar(form.get(), "VScroll1");
        bar->setMin(0);
        bar->setMax(10);
        bar->setEnabled(false);
        // A disabled bar refuses the wheel and reports that nothing moved.
        QVERIFY(!bar->WheelScroll(-120));
        QCOMPARE(bar->Value(), 0);
    }

    void wheelOverLabelReachesForm() {
        auto* label = new Label(form.get(), "Label1");
        label->Move(600, 900, 3000, 600);
        form->Show();
        // The label sits 600 and 900 twips into the form, so the form must add that offset to the
        // label's pixel point.
        wheel(label->widget(), QPoint(10, 5), -120);
        QCOMPARE(form->wheels, 1);
        QCOMPARE(form->wheelDelta, -120);
        // in the form's twips, not the label's
        QCOMPARE(form->wheelX, 600 + pxToTwips(10));
        QCOMPARE(form->wheelY, 900 + pxToTwips(5));
        wheel(form->clientWidget(), QPoint(3, 4), 240);
        QCOMPARE(form->wheels, 2);
        QCOMPARE(form->wheelDelta, 240);
        QCOMPARE(form->wheelX, pxToTwips(3));
    }

    void controlWithHandlerKeepsWheel() {
        auto* label = new Label(form.get(), "Label1");
        label->Move(600, 900, 3000, 600);
        int got = 0;
        double x = -1;
        // A label with its own MouseWheel handler keeps the event, gets it in its own twips, and
        // the form hears nothing.
        label->MouseWheel = [&](int delta, int, double px, double) { got = delta; x = px; };
        form->Show();
        wheel(label->widget(), QPoint(10, 5), 120);
        QCOMPARE(got, 120);
        QCOMPARE(x, pxToTwips(10));
        QCOMPARE(form->wheels, 0);
    }

    // The mouse over a control is the control's: the form beneath hears nothing.
    void mouseOverControlIsNotTheForm() {
        auto* label = new Label(form.get(), "Label1");
        label->Move(600, 900, 3000, 600);
        auto* button = new CommandButton(form.get(), "Command1");
        button->Move(600, 2000, 1200, 400);
        int labelMoves = 0, labelClicks = 0;
        label->MouseMove = [&](int, int, double, double) { ++labelMoves; };
        label->Click = [&] { ++labelClicks; };
        form->Show();
        // The label has handlers and the button has none; neither passes move, press or release on
        // to the form.
        for (QWidget* w : {label->widget(), button->widget()}) {
            mouse(w, QEvent::MouseMove, QPoint(5, 5));
            mouse(w, QEvent::MouseButtonPress, QPoint(5, 5));
            mouse(w, QEvent::MouseButtonRelease, QPoint(5, 5));
        }
        QCOMPARE(labelMoves, 1);
        QCOMPARE(labelClicks, 1);
        QCOMPARE(form->moves, 0);
        QCOMPARE(form->downs, 0);
        QCOMPARE(form->clicks, 0);
        // The same move sent to the client area itself does reach the form.
        mouse(form->clientWidget(), QEvent::MouseMove, QPoint(1, 1));
        QCOMPARE(form->moves, 1);
    }
};
QL_REGISTER_TEST(MouseWheelTest)
#include "MouseWheelTest.moc"
